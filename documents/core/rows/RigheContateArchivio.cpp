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
    std::vector<TValoriRigaArchivio> valori;
    for (; !q.eof(); q.next()) {
        auto valore = [&q](const char* c) {
            const plat::Field* f = q.findField(QString::fromLatin1(c));
            return f && !f->isNull() ? f->value() : QVariant();
        };
        TValoriRigaArchivio v;
        v.CodiceArticolo = valore("CODICEARTICOLO");
        v.Estensione = valore("ESTENSIONECODICE");
        v.Descrizione = valore("DESCRIZIONE");
        v.Quantita = q.findField(QStringLiteral("QUANTITA")) ? valore("QUANTITA") : valore("QUANTITAINCIFRE");
        v.Prezzo = valore("PREZZOUNITARIO");
        v.Importo = valore("IMPORTO");
        v.CodIva = valore("CODIVA");
        v.Note = valore("NOTE");
        valori.push_back(std::move(v));
    }
    q.close();
    return RigheContateDaValori(db, tr, valori);
}

std::vector<TRigaContataArchivio> RigheContateDaValori(plat::Database& db, plat::Transaction& tr,
                                                       const std::vector<TValoriRigaArchivio>& righe)
{
    std::vector<TRigaConteggio> conteggi;
    std::vector<TRigaContataArchivio> contate;
    conteggi.reserve(righe.size());
    contate.reserve(righe.size());
    auto testo = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    for (const TValoriRigaArchivio& v : righe) {
        TRigaContataArchivio r;
        if (!v.CodIva.isNull() && !v.CodIva.toString().trimmed().isEmpty()) r.CodIva = v.CodIva;
        r.Importo = v.Importo.isNull() ? 0 : v.Importo.toDouble();
        TRigaConteggio c;
        c.Descrizione = testo(v.Descrizione);
        c.Importo = r.Importo;
        c.SenzaDati = ValoriSenzaDati({v.CodiceArticolo, v.Descrizione, v.Quantita, v.Prezzo, v.Importo, v.Note});
        c.SenzaCodiceIva = r.CodIva.isNull();
        conteggi.push_back(std::move(c));
        contate.push_back(std::move(r));
    }
    const std::vector<bool> si = RigheContate(conteggi, ArticoloKitInArchivio(db, tr, [&righe, &testo](size_t n) {
        return std::pair<QString, QString>(testo(righe[n].CodiceArticolo), testo(righe[n].Estensione));
    }));
    for (size_t n = 0; n < contate.size(); ++n) contate[n].Contata = si[n];
    return contate;
}

} // namespace warf
