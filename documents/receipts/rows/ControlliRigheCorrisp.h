#pragma once
// The checks of a receipt's stored rows: the validity checks the company
// switches on one by one ("ControlloTestoDoc1".."8") with the question
// whether to go on, the VAT code of every amount, and the row number,
// quantity, price and amount of the article rows. They run on the rows as
// stored, after the rows page saved them.
#include <QString>

namespace plat {
class Database;
}

namespace warf {

class TDataModuleLert;
struct TPoliticaControlliTesto;

// The receipt rows as the document checks read them.
const TPoliticaControlliTesto& PoliticaControlliCorrisp();

// True when every check switched on passes, or when some fail and the
// user, asked (`chiedi`), goes on; without asking a failure is false with
// no message. An ID that is not a number passes. Raises plat::DbError.
bool ControlliTestoDocCorrisp(plat::Database& db, TDataModuleLert& dm, const QString& id, bool chiedi);
// No stored row has an amount without a VAT code.
bool ControlloCodIvaCorrisp(plat::Database& db, const QString& id);
// No stored article row lacks its number, nor (by the company switches) its
// quantity, price or amount.
bool ControlloQtaPrezzoImportoCorrisp(plat::Database& db, TDataModuleLert& dm, const QString& id);

} // namespace warf
