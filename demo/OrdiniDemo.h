#pragma once
// The demo's customer orders: a second order line with a warehouse and
// its type, the order causal on the order types that lack one, orders of
// the demo customers with their rows on both lines, and one order
// committed to stock with its order movements, so that an article's
// history lists it and opens it in the order editor.
#include <QDate>
#include <QString>
#include <vector>

namespace plat {
class Database;
}

namespace warfdemo {

// Writes the demo orders dated `data`, numbered on their lines after the
// orders of that year, in one transaction (committed; nothing is kept when
// a statement fails, and plat::DbError is raised). Rows take description,
// price and VAT code from the articles; an article the archive lacks
// leaves its row out. The caller calls it only on an archive without
// order rows.
void CaricaOrdiniDemo(plat::Database& ditta, const QDate& data);

class Scrittura;

// One demo order: line, customer and rows (code, extension or nullptr,
// quantity; without a code, a description row of `descrizione`; an article
// row without its price when `conPrezzo` is false); `impegnato` commits it
// to stock (SCARICATO 1 and an order movement of warehouse 1 per article
// row); the customer's reference when given.
struct RigaOrdineDemo {
    const char* codice;
    const char* estensione;
    double quantita;
    bool conPrezzo = true;
    const char* descrizione = nullptr;
};
struct OrdineDemo {
    const char* linea;
    const char* cliente;
    bool impegnato;
    std::vector<RigaOrdineDemo> righe;
    QString riferimento = {};
};

// Writes the order dated `data`, numbered on its line after the orders of
// that year, with the SERDOC of its line and ID, on the caller's
// transaction; its ID.
qint64 ScriviOrdineDemo(Scrittura& w, const OrdineDemo& o, const QDate& data);

} // namespace warfdemo
