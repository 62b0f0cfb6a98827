#pragma once
// Test support of the query window: posted events run, and screenshots
// saved to the build folder's "screenshots".
#include <QString>

#include "testing/core/Schermate.h"

class QWidget;

namespace prova_query {

inline void eventi() { testing_support::ProcessaEventi(); }

inline void schermata(QWidget* w, const QString& nome) { testing_support::saveScreenshot(w, nome); }

} // namespace prova_query
