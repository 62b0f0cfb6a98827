#include "documents/core/rows/RigheContateArchivio.h"

#include <utility>

#include "documents/core/rows/ImportiRighe.h"
#include "documents/core/rows/RigheDocumento.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"

namespace warf {

std::vector<TRigaContataArchivio> RigheContateInArchivio(plat::Database& db, plat::Transaction& tr,
                                                         const QString& tabellaRighe, const QString& colonnaLegame,
                                                         qint64 id)
{
    tr.startIfNeeded();
    plat::Query q(&db, &tr);
    // Every row in row order: the kit groups are read from all of them.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT * FROM %1 WHERE %2 = :ID ORDER BY NRIGA").arg(tabellaRighe, colonnaLegame),
                      {{QStringLiteral("ID"), id}});
    q.open();
    std::vector<TRigaConteggio> conteggi;
    std::vector<std::pair<QString, QString>> articoli;
    std::vector<TRigaContataArchivio> righe;
    for (; !q.eof(); q.next()) {
        auto valore = [&q](const char* c) {
            const plat::Field* f = q.findField(QString::fromLatin1(c));
            return f && !f->isNull() ? f->value() : QVariant();
        };
        auto testo = [&](const char* c) {
            const QVariant v = valore(c);
            return v.isNull() ? QString() : v.toString();
        };
        const QVariant quantita = q.findField(QStringLiteral("QUANTITA")) ? valore("QUANTITA") : valore("QUANTITAINCIFRE");
        TRigaContataArchivio r;
        const QVariant codIva = valore("CODIVA");
        if (!codIva.isNull() && !codIva.toString().trimmed().isEmpty()) r.CodIva = codIva;
        const plat::Field* importo = q.findField(QStringLiteral("IMPORTO"));
        r.Importo = importo && !importo->isNull() ? importo->asFloat() : 0;
        TRigaConteggio c;
        c.Descrizione = testo("DESCRIZIONE");
        c.Importo = r.Importo;
        c.SenzaDati = ValoriSenzaDati({valore("CODICEARTICOLO"), valore("DESCRIZIONE"), quantita, valore("PREZZOUNITARIO"),
                                       valore("IMPORTO"), valore("NOTE")});
        c.SenzaCodiceIva = r.CodIva.isNull();
        conteggi.push_back(std::move(c));
        articoli.emplace_back(testo("CODICEARTICOLO"), testo("ESTENSIONECODICE"));
        righe.push_back(std::move(r));
    }
    q.close();
    const std::vector<bool> contate =
        RigheContate(conteggi, ArticoloKitInArchivio(db, tr, [&articoli](size_t n) { return articoli[n]; }));
    for (size_t n = 0; n < righe.size(); ++n) righe[n].Contata = contate[n];
    return righe;
}

} // namespace warf
