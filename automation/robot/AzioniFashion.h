#pragma once
// What the robot's fashion actions (the virtual order from a shipped note,
// the production order from a virtual order, the note that ships a
// production order) share: rows read by column name, the copy of a
// document's columns with empty texts stored as NULL, and the message of a
// failed statement.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// A row read by column name (upper case, as the statement names them).
using TRigaAzimo = std::map<QString, QVariant>;

// The rows of `sql`, bound values only, read on the transaction.
std::vector<TRigaAzimo> LeggiRigheAzimo(plat::Database& db, plat::Transaction& tr, const QString& sql,
                                        const ParametriSql& parametri = {});
// The first row of `sql`; none when it gives none.
std::optional<TRigaAzimo> LeggiRigaAzimo(plat::Database& db, plat::Transaction& tr, const QString& sql,
                                         const ParametriSql& parametri = {});

// A value as a document column stores it: an empty or blank text is NULL,
// anything else stays as read.
QVariant ValoreONull(const QVariant& v);
// The value of `colonna` in the row, as ValoreONull gives it.
QVariant ValoreColonna(const TRigaAzimo& riga, const QString& colonna);
// Each of `colonne` bound under its own name with the row's value.
void CopiaColonne(const TRigaAzimo& riga, const QStringList& colonne, QStringList& nomi, ParametriSql& valori);
// A column's value with a name of the caller's.
void AggiungiColonna(const QString& nome, const QVariant& valore, QStringList& nomi, ParametriSql& valori);

// The party columns a document made from another copies from it when its
// customer is the origin's ("CLIORIG"); GENERARENOTEESENZIONE is added
// apart (1 when the origin's is 1, else 0).
const QStringList& ColonneClienteOrigine();
// The party columns of the origin row, as ColonneClienteOrigine names them,
// with GENERARENOTEESENZIONE.
void CopiaClienteOrigine(const TRigaAzimo& origine, QStringList& nomi, ParametriSql& valori);

// A statement failure caught inside a step: the step's line ("Passaggio
// ..." or the step's own words), then the database's text.
QString MessaggioPassaggio(const QString& passaggio, const std::exception& e);

// The text of an error raised by the database layer or by the write scope.
QString TestoErroreAzimo(const std::exception& e);

// An integer read from a text, 0 when the text is not a whole number.
int InteroOZero(const QString& testo);

} // namespace warf
