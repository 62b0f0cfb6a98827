#pragma once
// The reads behind the whole-note checks of the transport-note editor that
// other frames share: the catalogue check of a column named by a setting,
// and the last sale of an article to a customer.
#include <QDate>
#include <QString>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// True when `colonna` is a plain (stored, not computed) column of the
// table, read from the archive's catalogue; any other text, a name that is
// not an identifier included, is false and never reaches a statement.
bool ColonnaSemplice(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QString& colonna);

// The last sale of an article to a customer on a warehouse: among the
// movements whose causal updates the last sale date, the newest document
// date and, on equal dates, the highest document ID; the price is that
// document's movement price for the same customer and article.
struct TUltimaVendita {
    bool Trovata = false;
    QDate Data;
    bool ConPrezzo = false;
    double Prezzo = 0;
};
TUltimaVendita UltimaVendita(plat::Database& db, plat::Transaction& tr, const QString& cliente, const QString& codice,
                             const QString& estensione, const QString& magazzino);

} // namespace warf
