#pragma once
// The information panel of a row editor (TInfoArticoloRiga): the stock row
// of the typed article in the warehouse of the document's line, the
// usable quantity of the current warehouse, the counterparty's open order
// quantity and its last sale (or, on purchases, the last purchase). One
// statement per decoding.
#include <QString>

class QObject;

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TDataModuleLert;
class TDataModuleWarf;
struct TInfoArticoloRiga;

struct TRichiestaInfoRiga {
    // The code and extension as typed (no extension: an empty one).
    QString Codice, Estensione;
    // The document's customer, or its supplier on a purchase.
    QString Parte;
    bool Acquisto = false;
    // The warehouse of the document's line and its opening
    // (MagazzinoInfoRiga).
    QString Magazzino, Apertura;
};

// The warehouse of the line of document `id` of header table `tabella`,
// and its opening: the current one for the current warehouse, else the
// warehouse's latest.
void MagazzinoInfoRiga(TDataModuleLert& modulo, const QString& tabella, const QString& id, QString& magazzino,
                       QString& apertura);

// The panel reset ("0", "N/A"), then filled from the stock row when there
// is one. True when the statement ran (a code, a warehouse and an opening
// that are numbers). Raises plat::DbError. With `proprietario` the
// statement is one it keeps prepared for its text (IstruzioneTenuta): the
// decoding repeated at every row shown prepares it once.
bool DecodificaInfoRiga(TInfoArticoloRiga& info, plat::Database& db, plat::Transaction& tr, const TDataModuleWarf& m,
                        const TRichiestaInfoRiga& r, QObject* proprietario = nullptr);

} // namespace warf
