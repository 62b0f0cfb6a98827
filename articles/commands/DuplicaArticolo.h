#pragma once
// "Duplica": a new article as a copy of the current one under a code and
// extension the user types, with its second record, bill of materials and
// processing steps, written in one transaction.
#include <QString>
#include <map>

namespace warf {

class TMagForm;

// The statement that inserts into ANAMAG a copy of the row the condition
// selects: every column of the article record is copied from that row
// except those `valori` names, which take the SQL expression given (a
// parameter ":X" the caller binds, CURRENT_DATE, NULL). ID, CODICE and
// ESTENSIONE must be among them.
QString TestoCopiaAnaMag(const QString& condizioneSorgente, const std::map<QString, QString>& valori);

// The copy; the new article's ID, 0 when nothing was written (dialog
// cancelled, source gone, failure reported).
qint64 DuplicaArticolo(TMagForm& f);
// The menu item in the window: the copy, then the list refreshed and
// standing on the copy (on the newest article when none was made).
void FrameMagEdit1_1Duplica1Click(TMagForm& f);

} // namespace warf
