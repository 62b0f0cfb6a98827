#include "framework/db/TransazioneBreve.h"

namespace warf {

void EseguiInTransazione(plat::Database& db, const std::function<void(plat::Statement&)>& lavoro)
{
    plat::Transaction tr(&db);
    tr.start();
    try {
        plat::Statement st(&db, &tr);
        lavoro(st);
        st.close();
        tr.commit();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

TransazioneLettura::TransazioneLettura(plat::Database* db, bool soloLetture) : tr_(db)
{
    tr_.params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                  QStringLiteral("isc_tpb_nowait")};
    if (soloLetture) tr_.params << QStringLiteral("isc_tpb_read");
    tr_.start();
}

TransazionePropria::TransazionePropria(plat::Database* db) : tr(db)
{
    tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
}

bool LeggiRiga(plat::Database& db, const QString& sql, const ParametriSql& parametri,
               const std::function<void(const plat::Statement&)>& leggi)
{
    // On the attachment's read-only, read-committed transaction, already
    // open: it sees what is committed when the statement runs, as a
    // look-up transaction of its own would, and starts nothing (a
    // read-write start writes the archive's header page). Every caller
    // only selects; none reads what its own open transaction wrote, which
    // no other transaction sees.
    plat::Statement s(&db, &db.readTransaction());
    ImpostaIstruzione(s, sql, parametri);
    s.execQuery();
    if (s.eof()) return false;
    if (leggi) leggi(s);
    return true;
}

std::vector<QVariantList> LeggiRighe(plat::Statement& s, const QString& sql, const ParametriSql& parametri)
{
    ImpostaIstruzione(s, sql, parametri);
    std::vector<QVariantList> out;
    for (s.execQuery(); !s.eof(); s.next()) {
        QVariantList r;
        for (int i = 0; i < s.fieldCount(); ++i) r << (s.field(i).isNull() ? QVariant() : s.field(i).v);
        out.push_back(r);
    }
    s.close();
    return out;
}

std::vector<QVariantList> LeggiRighe(plat::Database& db, plat::Transaction& tr, const QString& sql,
                                     const ParametriSql& parametri)
{
    plat::Statement s(&db, &tr);
    return LeggiRighe(s, sql, parametri);
}

QString TestoCampo(const plat::Statement& s, const char* nome)
{
    const plat::Value v = s.fieldByName(QLatin1String(nome));
    return v.isNull() ? QString() : v.asString().trimmed();
}

} // namespace warf
