#pragma once
// What the launch and the cancel of a production share: statements run
// with exactly their bound values, the failed step with the text the user
// reads, the no-wait write transaction and the lock on the launch row.
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf::lancio {

using Parametri = std::vector<std::pair<QString, QVariant>>;

inline void esegui(plat::Statement& s, const Parametri& p)
{
    s.clearParams();
    for (const auto& [n, v] : p) s.setParam(n, v);
    s.execQuery();
}

inline void esegui(plat::Statement& s, const QString& sql, const Parametri& p)
{
    ImpostaIstruzione(s, sql, p);
    s.execQuery();
}

// A text written as NULL when blank.
inline QVariant TestoONull(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); }

// A stock movement's description as the serial movements keep it: a quote
// as the acute accent, NULL when blank.
inline QVariant NomeOperazioneSeriale(const QString& nome)
{
    QString n = nome;
    n.replace(QLatin1Char('\''), QChar(0x00B4));
    return TestoONull(n);
}

// The extension a movement or a stock row carries: NULL for none or "0".
inline QVariant estensioneMovimento(const QString& e)
{
    return e.trimmed().isEmpty() || e == QLatin1String("0") ? QVariant() : QVariant(e);
}

// A failed step of the launch or the cancel: its text for the user.
struct Passo : std::runtime_error {
    explicit Passo(const QString& t) : std::runtime_error(t.toStdString()), testo(t) {}
    QString testo;
};

// The launch row locked on `tr` before anything is written, so that a second
// user finds it held and nothing moves; its STATUS.
inline QString statoBloccato(plat::Database& db, plat::Transaction& tr, qint64 codice)
{
    plat::Statement blocco(&db, &tr);
    blocco.setSql(QStringLiteral("SELECT STATUS FROM STOPRODUZ WHERE CODICE = :L WITH LOCK"));
    try {
        esegui(blocco, {{QStringLiteral("L"), codice}});
    } catch (const plat::DbError& e) {
        if (!e.isLockConflict()) throw;
        throw Passo(QStringLiteral("Attenzione: il record corrente è in uso da un'altro utente"));
    }
    if (blocco.eof()) throw Passo(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
    return blocco.field(0).asString().trimmed();
}

inline void avviaScrittura(plat::Transaction& tr)
{
    tr.params = {QStringLiteral("write"), QStringLiteral("concurrency"), QStringLiteral("nowait")};
    tr.start();
}

} // namespace warf::lancio
