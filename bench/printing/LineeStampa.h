#pragma once
// The floor of a filler whose result is its lines written into a shared
// table and committed (a print session's tables, a user's label queue): the
// same source rows fetched by plain statements, the very lines the work
// wrote inserted again by one prepared INSERT per table (every value bound
// by position), one commit. The lines are those the work committed, read
// once afterwards; the floor writes them under a key of its own.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "bench/documents/MisureDocumenti.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace misure_documenti {

// The lines of one key (a session, a user) in one table, every column in
// its order.
struct TLineeStampa {
    QString Tabella, Chiave;   // our constants
    QStringList Colonne;
    std::vector<std::vector<QVariant>> Righe;
};

// The lines whose column `chiave` holds `valore` in `tabella`, on a
// transaction of their own.
inline TLineeStampa LeggiLinee(plat::Database& db, const QString& tabella, const QString& chiave, const QVariant& valore)
{
    TLineeStampa l{tabella, chiave, {}, {}};
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :K").arg(tabella, chiave));
    st.setParam(QStringLiteral("K"), valore);
    for (st.execQuery(); !st.eof(); st.next()) {
        if (l.Colonne.isEmpty())
            for (int i = 0; i < st.fieldCount(); ++i) l.Colonne << st.fieldDef(i).name;
        std::vector<QVariant> r;
        for (int i = 0; i < st.fieldCount(); ++i) r.push_back(st.field(i).v);
        l.Righe.push_back(std::move(r));
    }
    st.close();
    tr.commit();
    return l;
}

// The lines of print session `sessione` in `tabella`.
inline TLineeStampa LeggiLineeSessione(plat::Database& db, const QString& tabella, const QString& sessione)
{
    return LeggiLinee(db, tabella, QStringLiteral("CODICESESSIONE"), sessione.toLongLong());
}

// The session code the floor writes print lines under: never one the
// archive's counter draws.
constexpr int kSessionePavimento = -1;

// What the floor does with the lines it wrote before: delete them
// afterwards, outside the measure (a print session, emptied after the
// request), or replace them first, inside it (a queue the work replaces).
enum class TLineePrecedenti { EliminateDopo, SostituitePrima };

// One run of the floor: each of `letture` (binding :ID to `id`) fetched to
// its last row, then every line of `linee` inserted with `chiave` in its
// key column, one commit. Its milliseconds.
inline double LetturaEScritturaLinee(plat::Database& db, const QStringList& letture, qint64 id,
                                     const std::vector<TLineeStampa>& linee, const QVariant& chiave = kSessionePavimento,
                                     TLineePrecedenti precedenti = TLineePrecedenti::EliminateDopo)
{
    auto elimina = [&](plat::Transaction& tr) {
        for (const TLineeStampa& l : linee) {
            plat::Statement st(&db, &tr);
            st.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :K").arg(l.Tabella, l.Chiave));
            st.setParam(QStringLiteral("K"), chiave);
            st.execQuery();
            st.close();
        }
    };
    plat::Transaction tr(&db);
    tr.start();
    QElapsedTimer t;
    t.start();
    if (precedenti == TLineePrecedenti::SostituitePrima) elimina(tr);
    for (const QString& l : letture) LeggiTutto(db, tr, l, id);
    for (const TLineeStampa& l : linee) {
        if (l.Righe.empty()) continue;
        QStringList segni;
        for (int i = 0; i < l.Colonne.size(); ++i) segni << QStringLiteral(":P%1").arg(i);
        const int k = int(l.Colonne.indexOf(l.Chiave));
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(l.Tabella, l.Colonne.join(QStringLiteral(", ")), segni.join(QStringLiteral(", "))));
        st.prepare();
        for (const std::vector<QVariant>& r : l.Righe) {
            for (int i = 0; i < int(r.size()); ++i) st.setParamAt(i, i == k ? chiave : r[size_t(i)]);
            st.execQuery();
            st.close();
        }
    }
    tr.commit();
    const double ms = millisecondi(t);
    if (precedenti == TLineePrecedenti::EliminateDopo) {
        tr.start();
        elimina(tr);
        tr.commit();
    }
    return ms;
}

} // namespace misure_documenti
