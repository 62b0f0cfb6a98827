#pragma once
// Small helpers shared by the price, code and price-list operations of the
// warehouse data module: statement set-up on a query, the record of a
// failed statement in "Errore.sql", and the readings of list ids, prices
// and extensions.
#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace warf::prezzi {

using Parametri = ParametriSql;

// Sets the text and exactly these parameters (no value left over from the
// statement run before).
inline void prepara(plat::Query& q, const QString& sql, const Parametri& parametri) { ImpostaIstruzione(q, sql, parametri); }
inline void prepara(plat::Statement& s, const QString& sql, const Parametri& parametri) { ImpostaIstruzione(s, sql, parametri); }

// Writes the statement text, followed by its parameter values as comments,
// to "Errore.sql" in its folder (CartellaErroreSql).
using warf::SalvaErroreSql;

// A list id: a whole number, else false.
bool IdListino(const QString& testo, qint64& id);
// A price text with the decimal comma; `vuoto` for an empty text; false
// when it is not a number.
bool LeggiPrezzo(const QString& testo, double& valore, double vuoto = 0);
// The extension as the price histories store it: "0" for none.
inline QString EstCodice(const QString& estensione) { return estensione.isEmpty() ? QStringLiteral("0") : estensione; }
// The first column of the first row as text; empty when there is none.
QString PrimoValore(plat::Query& q);

} // namespace warf::prezzi
