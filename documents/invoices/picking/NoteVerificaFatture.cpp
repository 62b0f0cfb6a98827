#include "documents/invoices/picking/NoteVerificaFatture.h"

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace warf {

std::vector<TRigaNoteFattura> RigheNoteFattura(plat::Query& q, const QString& tabellaRighe, const QString& id)
{
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT NRIGA, CODICEARTICOLO, COALESCE(ESTENSIONECODICE, ''), NOTE FROM ") +
                          checkedIdentifier(tabellaRighe) +
                          QStringLiteral(" WHERE CODICEFATTURA = :ID AND COALESCE(CODICEARTICOLO, '') <> '' ORDER BY NRIGA"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
    q.open();
    std::vector<TRigaNoteFattura> r;
    for (; !q.eof(); q.next())
        r.push_back({q.field(0)->asInt64(), q.field(1)->asString().trimmed(), q.field(2)->asString().trimmed(),
                     q.field(3)->isNull() ? QString() : q.field(3)->asString()});
    q.close();
    return r;
}

bool SalvaSituazioneFattura(TTabXForm* ctx, const QString& tabellaRighe, const QString& id,
                            const std::vector<TTagArticolo>& tag, QString (*componi)(const QString&, const QString&),
                            const std::function<void()>& rilascia, const std::function<bool()>& blocca)
{
    if (!Conferma(QStringLiteral("Salvare la situazione attuale?"))) return false;
    if (rilascia) rilascia();
    QString sql;
    ParametriSql par;
    bool riuscito = true;
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        std::vector<TRigaNoteFattura> righe = RigheNoteFattura(q, tabellaRighe, id);
        for (const TTagArticolo& t : tag) {
            for (TRigaNoteFattura& r : righe) {
                if (r.Codice != t.Codice || r.Estensione != t.Estensione) continue;
                r.Note = componi(r.Note, t.Tag);
                sql = QStringLiteral("UPDATE ") + checkedIdentifier(tabellaRighe) +
                      QStringLiteral(" SET NOTE = :NOTE WHERE CODICEFATTURA = :ID AND NRIGA = :NRIGA");
                par = {{QStringLiteral("NOTE"), r.Note}, {QStringLiteral("ID"), id.toLongLong()},
                       {QStringLiteral("NRIGA"), r.NRiga}};
                ImpostaIstruzione(q, sql, par);
                q.execSQL();
            }
        }
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        riuscito = false;
        SalvaErroreSql(sql, par);
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        Errore(TestoErrore(QStringLiteral("Errore interno durante il salvataggio della situazione"),
                           QString::fromUtf8(e.what())));
    }
    if (blocca) blocca();
    if (riuscito) Informazione(QStringLiteral("Situazione salvata"));
    return riuscito;
}

} // namespace warf
