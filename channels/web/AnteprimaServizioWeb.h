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
class Transaction;
} // namespace plat

namespace warf {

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
