#pragma once
// The rules that tie stock movements to the serial register: how many
// units a movement stands for, which causals a company's causal list
// names, and whether a movement has its serial movements already. Every
// serialising step reads them from here.
#include "framework/db/ErroreSql.h"

#include <QString>
#include <QStringList>

namespace plat {
class Database;
class Transaction;
} // namespace plat

namespace warf {

// The units a movement of quantity `quantita` stands for, one serial each:
// the nearest whole number, an exact half to the even neighbour (2.5 gives
// 2, 3.5 gives 4, 0.4 none). A negative quantity stands for no unit.
int UnitaSeriali(double quantita);

// The causals of a list kept as one setting ("CausaliSerializzazione",
// "CausaliAltriScarichi"): its first 23 fields separated by ";", blanks
// removed from each, empty fields skipped.
QStringList LeggiListaCausali(const QString& lista);

// A condition on `colonna` that selects the movements of the list's
// causals, their values bound as parameters named `prefisso` + 0, 1, ...;
// an empty list selects only the movements without a causal
// (`colonna` IS NULL).
struct CondizioneCausali {
    QString sql;
    ParametriSql parametri;
};
CondizioneCausali CondizioneListaCausali(const QString& lista, const QString& colonna = QStringLiteral("CAUSALE"),
                                         const QString& prefisso = QStringLiteral("CAUSALE"));

// A condition true for a movement (its ID in `colonnaId`) that has no
// serial movement yet; a movement serialised in part counts as serialised.
QString CondizioneNonSerializzato(const QString& colonnaId);

// Whether the movement `idMovimento` has at least one serial movement
// (MOVSERMAG.CODMOVAGGREGATO), read on `tr`.
bool MovimentoGiaSerializzato(plat::Database& db, plat::Transaction& tr, qint64 idMovimento);

} // namespace warf
