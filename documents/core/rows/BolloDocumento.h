#pragma once
// The stamp duty of an invoice: whether the exempt part of its rows bears
// it. One rule for every writer of invoice rows (the invoice editor's
// store, the pro-forma of an order, the carrying of notes into invoices).
// The caller reads the settings and the header's stamp state, gets the
// exempt sum the totals count (SommaEsenteContata) and, when the stamp is
// due, writes ARTICOLO15A and BOLLO.
#include <QString>
#include <QtGlobal>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// The company's stamp settings as read ("MinimoPerBollo", "ValBolli",
// "CodiceIVAEsenzione").
struct TParametriBollo {
    double MinimoPerBollo = 0;
    double ValBolli = 0;
    QString CodiceIVAEsenzione;
};
// The settings from their texts: a number with decimal comma (or point),
// trimmed; a text that is not a number counts as 0. The code is trimmed.
TParametriBollo LeggiParametriBollo(const QString& minimo, const QString& valore, const QString& codiceIva);

// Whether the stamp step runs at all: both amounts above 0 (more than a
// thousandth) and an exempt VAT code.
bool BolloDaVerificare(const TParametriBollo& p);

// Whether the invoice gets the stamp: the step runs (BolloDaVerificare),
// the header's stamp state is not "No Bollo", it bears no stamp yet
// (ARTICOLO15A 0) and its exempt rows sum more than the minimum: by more
// than a thousandth, so that a sum of stored decimals that meets the
// minimum exactly gives none. The sum is the one the totals count
// (RigheContate in ImportiRighe.h) of the rows with the exempt code.
bool BolloDovuto(const TParametriBollo& p, const QString& statoBollo, double articolo15A, double sommaEsente);

// The exempt sum of the stamp rule from the archive: the IMPORTO of the
// rows of document `id` in `tabellaRighe` (joined by `colonnaLegame`, read
// in NRIGA order) that RigheContate counts and whose CODIVA is
// `codiceEsenzione` (0 when that is empty or no row has it). Reads in `tr`;
// raises plat::DbError.
double SommaEsenteContata(plat::Database& db, plat::Transaction& tr, const QString& tabellaRighe,
                          const QString& colonnaLegame, qint64 id, const QString& codiceEsenzione);

// The texts written to BOLLO.
inline QString TestoBolloApplicato() { return QStringLiteral("Bollo"); }
inline QString TestoBolloEscluso() { return QStringLiteral("No Bollo"); }

} // namespace warf
