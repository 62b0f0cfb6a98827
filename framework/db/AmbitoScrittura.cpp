/*
 * Composes INSERT and UPDATE texts from checked names and runs write statements on one
 * transaction. The constructor starts the transaction if needed and, for a part, opens a
 * savepoint. Esegui then runs statements and turns a database error into ErroreScrittura after
 * recording it. Conferma releases the savepoint or commits, and sets the flag the destructor reads
 * to decide whether to undo the work.
 */
#include "framework/db/AmbitoScrittura.h"

#include "framework/db/Schema.h"
#include "platform/db/Statement.h"

#include <atomic>

namespace warf {

namespace {

// Hands back the reference it was given, so a name can be checked in the middle of a string
// expression.
const QString& identificatore(const QString& nome)
{
    if (!isPlainIdentifier(nome)) throw plat::DbError(QStringLiteral("Nome non valido: %1").arg(nome));
    return nome;
}

// Serves both SET and WHERE: columns A and B give "A = :A" and "B = :B", and the caller picks the
// separator.
QStringList assegnazioni(const QStringList& colonne)
{
    QStringList r;
    for (const QString& c : colonne) r << identificatore(c) + QStringLiteral(" = :") + c;
    return r;
}

} // namespace

QString TestoInserimento(const QString& tabella, const QStringList& colonne)
{
    QStringList segni;
    for (const QString& c : colonne) segni << QLatin1Char(':') + identificatore(c);
    // The column names can be joined as they are because the loop above has already checked them.
    return QStringLiteral("INSERT INTO ") + identificatore(tabella) + QStringLiteral(" (") +
           colonne.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + segni.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString TestoAggiornamento(const QString& tabella, const QStringList& colonne, const QStringList& chiavi)
{
    // Both lists need at least one name, or SET or WHERE is left with nothing after it.
    return QStringLiteral("UPDATE ") + identificatore(tabella) + QStringLiteral(" SET ") +
           assegnazioni(colonne).join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
           assegnazioni(chiavi).join(QStringLiteral(" AND "));
}

TAmbitoScrittura::TAmbitoScrittura(plat::Database& db, plat::Transaction& tr, const QString& nomeFile,
                                   const QString& cartella, Chiusura chiusura)
    : tr_(tr), istruzione_(std::make_unique<plat::Statement>(&db, &tr)), nomeFile_(nomeFile), cartella_(cartella)
{
    // Must come before the savepoint, which can only be set inside a running transaction.
    tr_.startIfNeeded();
    if (chiusura == Chiusura::Parte) {
        // Parts may nest: each savepoint has a name of its own.
        static std::atomic<quint64> parti{0};
        parte_ = std::make_unique<plat::Savepoint>(tr_, QStringLiteral("AMBITO_%1").arg(++parti));
    }
}

TAmbitoScrittura::~TAmbitoScrittura()
{
    try {
        // Has its own try, so a failing close cannot skip the rollback below.
        istruzione_->close();
    } catch (...) {
    }
    if (confermato_ || !tr_.inTransaction()) return;
    if (parte_) {
        try {
            parte_->rollback();
            return;
        } catch (...) {
            // A savepoint that cannot be rolled back to: the whole
            // transaction's work is undone below, never half of this part.
        }
    }
    try {
        tr_.rollbackRetaining();
    } catch (...) {
        // A transaction that cannot even be rolled back retaining is ended.
        try {
            tr_.forceEnd();
        } catch (...) {
        }
    }
}

qint64 TAmbitoScrittura::Esegui(const QString& sql, const ParametriSql& parametri)
{
    return Esegui(*istruzione_, sql, parametri);
}

qint64 TAmbitoScrittura::Esegui(plat::Statement& istruzione, const QString& sql, const ParametriSql& parametri,
                                QVariant* ritorno)
{
    try {
        ImpostaIstruzione(istruzione, sql, parametri);
        istruzione.execQuery();
        const qint64 n = istruzione.rowsAffected();
        // Read before close, which gives up the row. No row and a NULL both become an invalid
        // QVariant.
        if (ritorno) *ritorno = istruzione.eof() || istruzione.field(0).isNull() ? QVariant() : istruzione.field(0).v;
        istruzione.close();
        return n;
    } catch (const plat::DbError& e) {
        Registra(sql, parametri);
        throw ErroreScrittura(e, sql);
    }
}

void TAmbitoScrittura::Registra(const QString& sql, const ParametriSql& parametri) const
{
    SalvaErroreSql(sql, parametri, cartella_, nomeFile_);
}

void TAmbitoScrittura::Conferma()
{
    try {
        if (parte_) parte_->release();
        else tr_.commitRetaining();
    } catch (const plat::DbError& e) {
        throw ErroreScrittura(e, QStringLiteral("COMMIT RETAIN"));
    }
    // Set last: if the commit or release throws, the flag stays false and the destructor still
    // rolls back.
    confermato_ = true;
}

} // namespace warf
