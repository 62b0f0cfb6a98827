#pragma once
// The first sheet of a workbook as LibreOffice writes it out as CSV
// (separator ",", texts in double quotes, numbers with a decimal point),
// for tests that check what a conversion put into a workbook. Empty when
// the conversion fails. The caller sets HOME to a folder of its own.
#include <QString>

class QWidget;

namespace testing_support {

QString FoglioInCsv(const QString& workbook);
// The first bytes of a file (all of it by default; empty when unreadable).
QByteArray InizioFile(const QString& path, qint64 bytes = -1);
// Saves a grab of `w` as NAME.png in the build folder's "screenshots"
// (beside the program folder WARF_BIN_DIR); nothing when that is unset.
void SalvaSchermata(QWidget* w, const QString& name);
// Delivers the pending events and deletions a few times over, so that what
// a click posted (a closing window, a repaint) has happened.
void ElaboraEventi();

} // namespace testing_support
