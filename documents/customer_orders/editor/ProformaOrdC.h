#pragma once
// What the pro-forma invoice of an order computes without an archive: the
// stamp duty rule, the conversion mark in the order's notes, and the
// stand-in of the invoice editor's customer hook-up.
#include <QString>
#include <QVariant>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// The company's stamp settings as read: a text that is not a number
// counts as 0.
struct TParametriBollo {
    double MinimoPerBollo = 0;
    double ValBolli = 0;
    QString CodiceIVAEsenzione;
};
TParametriBollo LeggiParametriBollo(const QString& minimo, const QString& valore, const QString& codiceIva);
// Whether the stamp step runs at all: both amounts above 0 and an exempt
// VAT code.
bool BolloDaVerificare(const TParametriBollo& p);
// Whether the invoice gets the stamp: not forbidden ("No Bollo"), none yet
// (ARTICOLO15A 0) and its exempt rows summing strictly more than the minimum.
bool BolloDovuto(const TParametriBollo& p, const QString& statoBollo, double articolo15A, double sommaEsente);

// The text of the mark, and the notes with the mark of invoice `id` on a
// new line (the mark alone when the notes are null).
inline QString TestoRiversamento() { return QStringLiteral("RIVERSATO SU PROFATT ID"); }
QString NoteConRiversamento(const QVariant& note, const QString& idFattura);

// The invoice header takes the customer (invoice holder, agent, payment
// and bank, filling the fields still empty) and is stored: committed
// retaining on `tr`. Raises plat::DbError.
void AgganciaClienteFattura(plat::Database& db, plat::Transaction& tr, const QString& idFattura, const QString& cliente);

} // namespace warf
