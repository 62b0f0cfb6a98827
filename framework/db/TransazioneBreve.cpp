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
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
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
