#pragma once
// The order list of the outside cutting system: the article rows of one
// customer order as an XML file in UTF-8 with CR LF line ends, written
// whole or not at all.
#include <QByteArray>
#include <QString>
#include <vector>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// The cutting system's size of a code extension: three digits keep the
// first two, followed by ".5" when the third is 5 ("445" "44.5", "443"
// "44"); anything else is written unchanged.
QString TagliaAtom(const QString& estensione);

// One exported row as read from the order.
struct TRigaAtom {
    QString Codice, Estensione, Materiale;
    double Quantita = 0;
};

// The whole file for the order number and its rows (already filtered to
// those with an article and a quantity above 0, in row order): every row
// of the first row's article takes `codiceSostitutivo` when it is not
// empty; quantities are rounded to whole numbers, in the rows and in the
// total.
QByteArray FileOrdineAtom(const QString& numero, const std::vector<TRigaAtom>& righe, const QString& codiceSostitutivo);

// Reads the order's rows with an article and a quantity above 0 and writes
// the file at `percorso`, replacing one of that name. Raises plat::DbError
// on a failed read and ErroreIO when the file cannot be written.
void EsportaOrdineAtom(plat::Database& db, plat::Transaction& tr, qint64 idOrdine, const QString& percorso,
                       const QString& codiceSostitutivo);

// Fills the order rows' entry of the export.
void RegistraExportAtom();

} // namespace warf
