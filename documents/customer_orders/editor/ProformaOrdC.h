#pragma once
// What the pro-forma invoice of an order computes without an archive: the
// conversion mark in the order's notes, and the stand-in of the invoice
// editor's customer hook-up. The stamp duty rule is the documents' own
// (BolloDocumento.h).
#include <QString>
#include <QVariant>

#include "documents/core/rows/BolloDocumento.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// The text of the mark, and the notes with the mark of invoice `id` on a
// new line (the mark alone when the notes are null).
inline QString TestoRiversamento() { return QStringLiteral("RIVERSATO SU PROFATT ID"); }
QString NoteConRiversamento(const QVariant& note, const QString& idFattura);

// The invoice header takes the customer (invoice holder, agent, payment
// and bank, filling the fields still empty) and is stored: committed
// retaining on `tr`. Raises plat::DbError.
void AgganciaClienteFattura(plat::Database& db, plat::Transaction& tr, const QString& idFattura, const QString& cliente);

} // namespace warf
