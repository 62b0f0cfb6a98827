#pragma once
// Stand-ins of the windows of subsystems not built yet that the document
// editors open: each names the call it received in an information box, so
// that a user walking the editor's commands sees what would open. A
// subsystem that registers its own window replaces its stand-in; a stand-in
// never replaces a window already registered.
#include <QString>

#include "framework/ui/register/ApriFinestre.h"

namespace warf {

// Registers, when `nome` has no opener yet, one that shows
// `nome` + ": " + `cosa` + " dell'ordine ID " + the request's Codice; with
// `opera` the stand-in runs it instead (its own text and answers).
void RegistraProvvisoria(const QString& nome, const QString& cosa, TApertura opera = {});

} // namespace warf
