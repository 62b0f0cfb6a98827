/*
 * Gathers the purchase and stock figures of one article through the data module, which does the
 * calculating. The first function takes the warehouse and the opening from the module's current
 * ones; the second lists the warehouses itself, passes each one explicitly and adds up the
 * answers. Neither catches errors, so a failed read leaves the caller without a result.
 */
#include "articles/data/InformazioniAcquisto.h"

#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/util/Orologio.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/data/Dataset.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

TInformazioniAcquisto LeggiInformazioniAcquisto(TDataModuleWarf& dm, const QString& codice, const QString& est,
                                                plat::Dataset* articolo)
{
    TInformazioniAcquisto i;
    dm.CalcolaInformazioniAggiuntive(codice, est, i.PercOneri, i.PrezzoPiuOneri, i.Valuta);
    // The tiny limit stands in for a comparison with zero, so a rounding remainder or a negative
    // price takes the fallback too. The price is then 0 when the article row is null, closed,
    // empty or lacks the column.
    if (i.PrezzoPiuOneri < 0.0000001) {
        plat::Field* f = articolo && articolo->active() && !articolo->isEmpty()
                             ? articolo->findField(QStringLiteral("NETTOPIUONERI"))
                             : nullptr;
        i.PrezzoPiuOneri = f ? f->asFloat() : 0;
    }
    dm.DecodificaQUtile(codice, est, i.QUtile);
    i.GiacenzaIniziale = Arrotonda(dm.Decimali, dm.DecodificaGiacenzaIniziale(codice, est, dm.MagazzinoCorrente,
                                                                              dm.IDAperturaCorrente, QString()));
    i.PrezzoMedioIniziale = Arrotonda(dm.Decimali, dm.DecodificaPrezzoMedioIniziale(codice, est, dm.MagazzinoCorrente,
                                                                                    dm.IDAperturaCorrente, QString()));
    return i;
}

TQuantitaTuttiMag LeggiQuantitaTuttiMagazzini(TDataModuleWarf& dm, const QString& codice, const QString& est)
{
    TTabXForm* ctx = dm.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The inner SELECT finds the newest date of each warehouse, and the second join fetches that
    // opening's number. Both are left joins, so a warehouse without openings still gives a row.
    // The totals rely on one opening per warehouse and date.
    q.setSql(QStringLiteral("SELECT\n  AA.CODICE AS MAGAZZINO,\n  BB.DATAAPERTURA,\n  COALESCE(CC.IDAPERTURA,0) AS IDAPERTURA\n"
                            "FROM\n  MAGAZZINI AA\n  LEFT JOIN (\n    SELECT\n      A.MAGAZZINO,\n"
                            "      MAX(A.DATAAPERTURA) AS DATAAPERTURA\n    FROM\n      APERTUREMAG A\n    GROUP BY\n"
                            "      A.MAGAZZINO\n  ) BB ON BB.MAGAZZINO = AA.CODICE\n"
                            "  LEFT JOIN APERTUREMAG CC ON CC.MAGAZZINO = BB.MAGAZZINO AND CC.DATAAPERTURA = BB.DATAAPERTURA\n"
                            "ORDER BY\n  AA.CODICE"));
    struct Riga {
        QString magazzino, apertura, data;
    };
    // The rows are copied and the query closed first, so this cursor is not open while the module
    // calculates.
    std::vector<Riga> righe;
    for (q.open(); !q.eof(); q.next())
        righe.push_back({q.fieldByName(QStringLiteral("MAGAZZINO")).asString(), q.fieldByName(QStringLiteral("IDAPERTURA")).asString(),
                         q.fieldByName(QStringLiteral("DATAAPERTURA")).asString()});
    q.close();
    TQuantitaTuttiMag t;
    // Taken once, so that every warehouse is counted up to the same day even if midnight passes
    // during the loop.
    const QString oggi = plat::dateToStr(DataOdierna());
    for (const Riga& r : righe) {
        t.Presente += dm.CalcolaQuantitaPresente(r.magazzino, r.apertura, r.data, oggi, codice, est);
        QString u;
        dm.DecodificaQUtileMag(codice, est, r.magazzino, r.apertura, u);
        double v = 0;
        if (plat::strToFloat(u, v)) t.Utile += v;
    }
    return t;
}

} // namespace warf
