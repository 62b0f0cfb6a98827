/*
 * Loads statements with their bound values, reads a first row as text, writes a failed statement
 * to disk and sorts exceptions into a few kinds. The two ImpostaIstruzione overloads do the same
 * work for a Query and for a Statement, and PrimaRigaTesti runs on top of the second.
 * SalvaErroreSql takes its folder from CartellaErroreSql when the caller names none. GenereErrore
 * first has ErroreDbDi unwrap the exception, then tests for a lock conflict before it looks at the
 * engine's code.
 */
#include "framework/db/ErroreSql.h"

#include <ibase.h>
#include <iberror.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "framework/db/AmbitoScrittura.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

void ImpostaIstruzione(plat::Query& q, const QString& sql, const ParametriSql& parametri)
{
    q.close();
    q.setSql(sql);
    q.clearParams();
    for (const auto& p : parametri) q.setParam(p.first, p.second);
}

void ImpostaIstruzione(plat::Statement& s, const QString& sql, const ParametriSql& parametri)
{
    s.close();
    s.setSql(sql);
    s.clearParams();
    s.setParams(parametri);
}

QStringList PrimaRigaTesti(plat::Statement& s, const QString& sql, const ParametriSql& parametri)
{
    ImpostaIstruzione(s, sql, parametri);
    s.execQuery();
    QStringList r;
    // A row of nulls gives one empty string per column, so the size of the list tells it from a
    // result without rows.
    if (!s.eof())
        for (int i = 0; i < s.fieldCount(); ++i) r << (s.field(i).isNull() ? QString() : s.field(i).asString().trimmed());
    s.close();
    return r;
}

QString CartellaErroreSql()
{
    QString base = QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME"));
    // XDG base directories: a relative path in the variable is ignored.
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
    const QString cartella = base + QStringLiteral("/warf");
    if (!QDir(cartella).exists()) {
        // mkpath creates missing parents with default permissions and mkdir then makes the last
        // folder with the owner's alone; mkdir by itself would fail without its parent.
        QDir().mkpath(base);
        QDir().mkdir(cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return cartella;
}

void SalvaErroreSql(const QString& sql, const ParametriSql& parametri, const QString& cartella,
                    const QString& nomeFile)
{
    const QDir dir(cartella.isEmpty() ? CartellaErroreSql() : cartella);
    QFile f(dir.filePath(nomeFile.isEmpty() ? QStringLiteral("Errore.sql") : nomeFile));
    // A file that can't be opened ends the call silently, so recording one failure doesn't raise a
    // second. Truncating keeps just the latest statement.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QTextStream out(&f);
    out << sql << '\n';
    for (const auto& p : parametri) {
        const QVariant& v = p.second;
        // The null test comes first because a null QVariant can still carry a type such as QDate.
        // Two bytes 0A FF are written as X'0AFF'.
        const QString testo = v.isNull()                        ? QStringLiteral("NULL")
                              : v.typeId() == QMetaType::QDate  ? plat::dateToStr(v.toDate())
                              : v.typeId() == QMetaType::Double ? plat::floatToStr(v.toDouble())
                              // Bytes (a record key) as the engine's binary literal.
                              : v.typeId() == QMetaType::QByteArray
                                  ? QStringLiteral("X'%1'").arg(QString::fromLatin1(v.toByteArray().toHex().toUpper()))
                                  : v.toString();
        out << "-- :" << p.first << " = " << testo << '\n';
    }
}

QString TestoErroreDb(const plat::DbError& errore)
{
    if (errore.isLockConflict())
        return QStringLiteral("Dati in uso da un altro utente: riprovare dopo che avrà chiuso il documento");
    return errore.text();
}

const plat::DbError* ErroreDbDi(const std::exception& e)
{
    // The caller doesn't own the returned pointer and must not use it after the exception is gone.
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return &s->erroreDb();
    return dynamic_cast<const plat::DbError*>(&e);
}

GenereErroreDb GenereErrore(const std::exception& e)
{
    const plat::DbError* d = ErroreDbDi(e);
    if (!d) return GenereErroreDb::Altro;
    if (d->isLockConflict()) return GenereErroreDb::InUso;
    switch (d->gdsCode()) {
    case isc_unique_key_violation:
    case isc_no_dup:
        return GenereErroreDb::Duplicato;
    case isc_foreign_key:
    case isc_foreign_key_target_doesnt_exist:
    case isc_foreign_key_references_present:
    case isc_check_constraint:
    case isc_not_valid:
    case isc_not_valid_for_var:
    case isc_except:
    case isc_except2:
        return GenereErroreDb::Rifiutato;
    default:
        return GenereErroreDb::Altro;
    }
}

} // namespace warf
