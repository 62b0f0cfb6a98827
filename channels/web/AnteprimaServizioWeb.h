#pragma once
// The partner's web-service orders still to receive: the answer fetched
// and read, and the orders left out that are already customer orders of
// the reception series (or of the B series) for the partner's customer,
// their id in INFO1.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "channels/web/ClienteTrasferimento.h"
#include "channels/web/LettoriOrdini.h"

namespace plat {
class Database;
class Statement;
class Transaction;
} // namespace plat

namespace warf {

// The partner's order `id` received already: a customer order holding the
// id in INFO1, for `cliente` on the reception series `linea` or `lineaB`,
// or confirmed from a reception's session of that id on any series. Its
// number and series ("0012 linea ORD"), empty when there is none.
QString OrdineRicevutoGia(plat::Statement& st, const QString& id, const QString& cliente, const QString& linea,
                          const QString& lineaB);

struct AnteprimaOrdiniWeb {
    QList<OrdineWeb> ordini;    // as the answer lists them
    QStringList daRicevere;     // their ids, from the last order of the answer to the first
    // Empty when the answer was read, else the message for the user (the
    // list is then empty).
    QString errore;
};

// `log` gets each line of the reception log (the answer whole, each order
// found).
AnteprimaOrdiniWeb AnteprimaOrdiniServizioWeb(plat::Database& db, plat::Transaction& tr, const RichiestaGet& richiesta,
                                              const QString& cliente, const QString& linea, const QString& lineaB,
                                              const std::function<void(const QString&)>& log);

} // namespace warf
