#pragma once
// When a serial unit counts as taken by a portal order: a P_STOINSCAR row
// of its barcode with STATUS 1 whose session's order (P_ORDINI of the same
// IDSESSIONE, in the same warehouse) is confirmed by an agent ("CONFERMA
// AGE"), authorised ("AUTORIZZATO") or parked ("PARCHEGGIATO") on the day
// given: an order parked on an earlier day holds nothing any more. The
// free-unit searches of the order rows, the catalogue's stock of units and
// the portal's own checks all ask it through this one condition.
#include <QDate>
#include <QString>

#include "framework/db/ErroreSql.h"

namespace warf {

struct TCondizioneSql {
    QString Testo;
    ParametriSql Parametri;
};

// "EXISTS (...)": true when a live portal session holds the unit whose
// barcode is the expression `barcode`, in the warehouse of the expression
// `magazzino` (compared as a number; empty: in any warehouse); both expressions are the caller's own
// column names or parameters, never outside text. The day's bounds are bound
// as :OGGI_PORTALE and :DOMANI_PORTALE (values in Parametri).
TCondizioneSql SerialeInSessionePortale(const QString& barcode, const QString& magazzino, const QDate& oggi);

} // namespace warf
