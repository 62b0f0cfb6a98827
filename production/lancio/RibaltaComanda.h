#pragma once
// A document whose rows name, in their production tags, what is made of
// what (a "comanda") turned into a new production launch, not yet launched:
// the header copied from the document, a product row per product, and the
// materials and processings of each document row as one launch group, with
// the unit values the tags give. All of it or nothing.
#include <QDateTime>
#include <QString>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// The document to convert.
struct TDocumentoComanda {
    QString TipoLinea;   // LINEE.TIPO of its series: "DDT", "DCAR", "FT", "FCAR", "ORDC", "ORDF", "CORR"
    QString Magazzino;   // the series' MAGAZZINOCOLLEGATO; empty: none
    QString IDDoc;       // the header's ID
    int Operatore = 0;   // the user making the launch
    // The one time written in every material and processing row; null: now.
    QDateTime DataOra = {};
};

// Writes the launch on `tr` (the production window's main transaction) and
// commits it keeping the transaction open; `codiceProduz` receives the new
// launch code. A failure of the header raises plat::DbError with the text
// "Errore interno durante la creazione della produzione:" and the engine's
// message on the next line, nothing written. A failure writing a product,
// material or processing row is shown as an error with the engine's
// message, rolls the whole launch back (header included), empties
// `codiceProduz` and still answers true; so does a launch written whole.
// A row note missing a material serial is warned of once for the row.
bool RibaltaComanda(plat::Database& db, plat::Transaction& tr, const TDocumentoComanda& doc, QString& codiceProduz);

} // namespace warf
