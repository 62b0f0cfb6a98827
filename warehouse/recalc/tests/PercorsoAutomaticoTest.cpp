// The path a batch takes by itself over a small warehouse: whichever it
// chooses (the set path when the listed articles are most of the period's
// rows, the chunks otherwise or when the period has no rows yet), the rows
// stored are those of article by article, new ids drawn in the same order.
#include <gtest/gtest.h>

#include <algorithm>

#include "warehouse/recalc/RicalcolatoreProgressivi.h"
#include "warehouse/recalc/RicalcoloProgMag.h"
#include "warehouse/recalc/tests/ArchivioRicalcolo.h"

namespace {

using namespace ricalcolo_test;
using warf::TRicalcoloProgMag;
using warf::TRicalcolatoreProgressivi;
using P = TRicalcoloProgMag::Percorso;

class PercorsoAutomatico : public ArchivioRicalcolo {
protected:
    static constexpr int kArticoli = 12;

    void SetUp() override
    {
        ArchivioRicalcolo::SetUp();
        causale("CAR", "MOVIMENTAQPRESENTE=1;MOVIMENTAQACQUISTATA=1;AGGIORNAPREZZOMEDIO='1';AGGIORNAULTIMOPACQ='1';"
                       "AGGIORNADATAULTIMOACQ='1'");
        causale("VEN", "MOVIMENTAQPRESENTE=-1;MOVIMENTAQVENDUTA=1;AGGIORNADATAULTIMAVEND='1'");
        causale("APE", "MOVIMENTAQPRESENTE=1;MOVIMENTAQALTRICARICHI=1;AGGIORNAPREZZOMEDIO='1'");
        causaleOrdini("OF", 1, 0);
        causaleOrdini("OC", 0, 1);
        apertura(1, 1, "2024-01-01");
        tabx("CausaleApertura", "APE");
        for (int a = 1; a <= kArticoli; ++a) {
            const QString c = codice(a);
            movimento({c, "APE", "2024-01-01", QString::number(a), "2"});
            movimento({c, "CAR", "2023-12-20", "4", "1"});   // before the period
            movimento({c, "CAR", "2024-02-01", QString::number(a + 3), QString::number(a % 4 + 1)});
            movimento({c, "VEN", "2024-02-10", "2", "9"});
            ordine({c, "OC", "2024-02-15", QString::number(a), "1", "0", a % 3 == 0 ? "1" : ""});
            ordine({c, "OF", "2024-02-16", "5", "0", "0", ""});
        }
    }

    static QString codice(int a) { return QStringLiteral("P%1").arg(a, 2, 10, QLatin1Char('0')); }

    // The rows after a batch of the listed articles on the given path; the
    // batch is rolled back and the id generator put back.
    Righe dopo(P percorso, const QStringList& codici)
    {
        const QString generatore = scalare("SELECT GEN_ID(IDPROGMAGCOUNTER, 0) FROM RDB$DATABASE");
        warf::TTabXForm* ctx = contesto();
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        Righe r;
        {
            TRicalcolatoreProgressivi ricalcolo(nullptr, ctx, &tr);
            ricalcolo.ImpostaPercorso(percorso);
            ricalcolo.ImpostaApertura(1, 1, QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
            for (const QString& c : codici) ricalcolo.AggiungiArticolo(c, QString());
            ricalcolo.EseguiRicalcolo(false);
            r = righeProgMag(&tr);
        }
        tr.rollback();
        esegui(QStringLiteral("ALTER SEQUENCE IDPROGMAGCOUNTER RESTART WITH ") + generatore);
        return r;
    }
};

TEST_F(PercorsoAutomatico, StoresTheRowsOfArticleByArticleWhateverThePeriodHolds)
{
    struct Caso {
        const char* nome;
        int righe;      // articles 1..righe have a row of the period
        int elencati;   // articles 1..elencati are listed, the last first
    };
    const Caso casi[] = {
        {"every article listed, every row there", kArticoli, kArticoli},
        {"every article listed, some rows missing", 5, kArticoli},
        {"every article listed, no row yet", 0, kArticoli},
        {"too few listed for the set path", kArticoli, 8},
    };
    for (const Caso& c : casi) {
        esegui("DELETE FROM PROGMAG");
        for (int a = 1; a <= c.righe; ++a) progressivo(1, codice(a), a % 2 ? "UBICAZIONE='S1';GIACENZAINIZIALEDIF=1" : "");
        QStringList codici;
        for (int a = c.elencati; a >= 1; --a) codici << codice(a);
        const Righe attese = dopo(P::PerArticolo, codici);
        ASSERT_EQ(attese.size(), size_t(std::max(c.righe, c.elencati))) << c.nome;
        EXPECT_EQ(differenza(attese, dopo(P::Automatico, codici)), "") << c.nome;
    }
}

} // namespace
