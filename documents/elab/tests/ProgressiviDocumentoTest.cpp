// The progressives a document operation leaves behind equal a full
// recalculation, article by article, of every warehouse: a generated archive
// with three warehouses, openings, back-dated movements and documents that
// touch the same article on several rows, through unload, cancellation,
// commitment, its cancellation, the transfer of the order to a note and
// that note's unload and cancellation.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioMovimenti.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

namespace {

constexpr int kArticoli = 12;

class ProgressiviDocumento : public testing_support::ArchivioMovimenti {
protected:
    void SetUp() override
    {
        ArchivioMovimenti::SetUp();
        sql(QStringLiteral("UPDATE CAUORD SET INCORDCLICONQORD = 1 WHERE CODICE = 'OCL'"));
        sql(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (12, 7, '2024-01-01')"));
        sql(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (2, 8, '2024-03-01')"));
        // Articles G01..G12 with movements in every warehouse: some before
        // the openings, some inside the periods, dated before the documents.
        sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                           "'G' || LPAD(CAST(:I AS VARCHAR(2)), 2, '0'), 'Generato ' || :I, 'PZ', 22); "
                           "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO) VALUES "
                           "(GEN_ID(IDMOVMAGCOUNTER, 1), 12, 'ACQ', CAST('2023-11-01' AS DATE) + MOD(:I, 9), 'G' || LPAD(CAST(:I AS VARCHAR(2)), 2, '0'), "
                           ":I + 5, 4 + :I); "
                           "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO) VALUES "
                           "(GEN_ID(IDMOVMAGCOUNTER, 1), 12, 'ACQ', CAST('2024-02-10' AS DATE) + MOD(:I, 9), 'G' || LPAD(CAST(:I AS VARCHAR(2)), 2, '0'), "
                           "2 * :I, 3 + :I); "
                           "IF (MOD(:I, 2) = 0) THEN INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, "
                           "QUANTITA, PREZZO) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 12, 'VEN', CAST('2024-06-20' AS DATE) + MOD(:I, 8), "
                           "'G' || LPAD(CAST(:I AS VARCHAR(2)), 2, '0'), 1, 9); "
                           "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO) VALUES "
                           "(GEN_ID(IDMOVMAGCOUNTER, 1), 2, 'ACQ', CAST('2024-02-15' AS DATE) + 30 * MOD(:I, 6), "
                           "'G' || LPAD(CAST(:I AS VARCHAR(2)), 2, '0'), :I, 5); "
                           "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO) VALUES "
                           "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'VEN', CAST('2024-05-03' AS DATE) + 31 * MOD(:I, 5), "
                           "'G' || LPAD(CAST(:I AS VARCHAR(2)), 2, '0'), 3, 11); "
                           "IF (MOD(:I, 3) = 0) THEN INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, "
                           "QUANTITAORDINATA, QUANTITAEVASA, QUANTITAANNULLATA) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 2, 'OCL', "
                           "'2024-04-01', 'G' || LPAD(CAST(:I AS VARCHAR(2)), 2, '0'), 6, 1, 0); "
                           "I = I + 1; END END")
                .arg(kArticoli));
        for (int m : {1, 2, 12}) ricalcola(m);
    }

    static QString codice(int i) { return QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')); }

    // Every progressive row of the archive, in a stable order.
    QString progressivi()
    {
        return val(QStringLiteral(
            "SELECT LIST(R, ';') FROM (SELECT MAGAZZINO || ':' || IDAPERTURA || ':' || CODICE || ':' || "
            "COALESCE(ESTENSIONE, '-') || ':' || COALESCE(QUANTITAPRESENTE, 0) || ':' || COALESCE(QVENDUTA, 0) || ':' || "
            "COALESCE(QACQUISTATA, 0) || ':' || COALESCE(QALTRICARICHI, 0) || ':' || COALESCE(QALTRISCARICHI, 0) || ':' || "
            "COALESCE(ORDINICLI, 0) || ':' || COALESCE(ORDINIFOR, 0) || ':' || COALESCE(PREZZOMEDIO, 0) || ':' || "
            "COALESCE(PREZZOMEDIOPONDERATO, 0) || ':' || COALESCE(GIACENZAINIZIALE, 0) || ':' || "
            "COALESCE(ULTIMADATAVENDITA, '-') || ':' || COALESCE(ULTIMADATAACQUISTO, '-') AS R FROM PROGMAG "
            "ORDER BY MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE)"));
    }

    // The full recalculation: every generated article of the warehouse, one
    // by one, from the warehouse's newest opening, committed.
    void ricalcola(int magazzino)
    {
        warf::TTabXForm* ctx = *elab().SlotContesto;
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        warf::TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
        r.ImpostaPercorso(warf::TRicalcoloProgMag::Percorso::PerArticolo);
        r.ImpostaAperturaAllaData(magazzino, QDateTime(QDate::currentDate(), QTime(0, 0)));
        for (int i = 1; i <= kArticoli; ++i) r.AggiungiArticolo(codice(i), QString());
        r.AggiungiArticolo(QStringLiteral("ART1"), QString());
        r.AggiungiArticolo(QStringLiteral("ART2"), QString());
        r.EseguiRicalcolo(false);
        tr.commit();
    }
};

TEST_F(ProgressiviDocumento, EveryOperationLeavesTheProgressivesOfAFullRecalculation)
{
    // A note over every generated article, two of them on several rows, and
    // an order over the same articles committed in warehouse 2.
    const qint64 nota = this->nota(false);
    for (int i = 1; i <= kArticoli; ++i) rigaNota(nota, i, codice(i), i % 4 + 1, 10 + i);
    rigaNota(nota, kArticoli + 1, codice(3), 7, 12);
    rigaNota(nota, kArticoli + 2, codice(3), 2, 14);
    rigaNota(nota, kArticoli + 3, codice(8), 5, 9);
    const qint64 ordine = ordineCliente(QStringLiteral("0700"), QDate(2024, 7, 1));
    for (int i = 1; i <= kArticoli; ++i) rigaOrdine(ordine, i, codice(i), QStringLiteral("Riga"), i + 1, 6);
    rigaOrdine(ordine, kArticoli + 1, codice(5), QStringLiteral("Riga"), 4, 6);
    const QString n = QString::number(nota), o = QString::number(ordine);
    QString seconda;

    struct Caso {
        const char* operazione;
        std::function<bool()> esegui;
    };
    const std::vector<Caso> casi{
        {"unload", [&] { return elab().ScaricaArticoliDDTC(n); }},
        {"cancellation", [&] { return elab().AnnullaScaricaArticoliDDTC(n); }},
        {"unload again", [&] { return elab().ScaricaArticoliDDTC(n); }},
        {"commitment", [&] { return elab().ImpegnoArticoliOrdC(o); }},
        {"its cancellation", [&] { return elab().AnnullaImpegnoArticoliOrdC(o); }},
        {"commitment again", [&] { return elab().ImpegnoArticoliOrdC(o); }},
        {"transfer of the order to a new note",
         [&] {
             seconda = QString::number(this->nota(false));
             // The copy reads the order's movements on the context's own
             // snapshot, which must see the commitment just made.
             nuovaVista();
             warf::TTabXForm* ctx = *elab().SlotContesto;
             const bool ok = elab().RiportaTuttoDDTC(seconda, o, false, false);
             if (ok) ctx->IBTransaction1.commitRetaining();
             return ok;
         }},
        {"unload of the transferred note", [&] { return elab().ScaricaArticoliDDTC(seconda); }},
        {"cancellation of the transferred note", [&] { return elab().AnnullaScaricaArticoliDDTC(seconda); }},
    };
    plat::ScriptedMessages messaggi;
    const QString iniziali = progressivi();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.operazione);
        ASSERT_TRUE(c.esegui()) << messaggi.texts().join("|").toStdString();
        const QString dopo = progressivi();
        for (int m : {1, 2, 12}) ricalcola(m);
        EXPECT_EQ(dopo.toStdString(), progressivi().toStdString());
    }
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
    // The operations moved something: the rows are not those of the start.
    EXPECT_NE(progressivi(), iniziali);
    // The transferred note carried the order's rows, each fulfilling its
    // movement (so its unload moved stock of the order's articles).
    EXPECT_EQ(val("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = " + seconda + " AND RIFMOVORD IS NOT NULL"),
              QString::number(kArticoli + 1));
}

} // namespace
