#pragma once
// The reads behind the whole-note checks of the transport-note editor that
// other frames share: the last sale of an article to a customer (the
// catalogue check of a column named by a setting is the document core's).
#include <QDate>
#include <QString>

#include "documents/core/controlli/ControlliRigheDocumento.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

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
