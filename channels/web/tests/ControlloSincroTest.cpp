// The checks before a synchronisation, on a temporary archive: each kind
// of pending work refuses it, its switch lets it through.
#include "channels/web/ControlloSincro.h"

#include <gtest/gtest.h>

#include "framework/context/TabXForm.h"
#include "testing/documents/ArchivioNote.h"

namespace {

using namespace warf;

// Fills a temporary archive with orders and DDT rows, runs ControlloOrdiniSincro over it and
// compares both the outcome and the log lines. ordine writes the order rows; controllo restarts
// the shared transaction before each check and hands over a fixed number of orders still to
// receive. The one test adds pending work step by step, so each check sees all that the steps
// before it left.
class ControlloSincroTest : public testing_support::ArchivioNote {
protected:
    void ordine(int id, const char* linea, const char* scaricato, const char* aggregazione = "NULL")
    {
        // scaricato and aggregazione go into the statement without quotes, so that the word NULL
        // becomes a database null. The id serves as the document number too.
        sql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, SCARICATO, "
                           "ID_DOC_AGGREGAZIONE) VALUES (%1, '%2', '2026-12-30', '%1', '1000', %3, %4)")
                .arg(id)
                .arg(QLatin1String(linea), QLatin1String(scaricato), QLatin1String(aggregazione)));
    }
    EsitoControlloSincro controllo(const ImpostazioniControlloSincro& imp, int daRicevere, QStringList* log = nullptr)
    {
        TTabXForm** ctx = contesto(utente);
        (*ctx)->IBTransaction1.restart();
        return ControlloOrdiniSincro((*ctx)->IBDatabase1, (*ctx)->IBTransaction1, imp, [=] { return daRicevere; },
                                     [log](const QString& t) { if (log) *log << t.trimmed(); });
    }
    ImpostazioniControlloSincro imp{QStringLiteral("ORD"), QStringLiteral("ORD2"), QStringLiteral("DDT1")};
};

TEST_F(ControlloSincroTest, OgniLavoroInSospesoFermaIlSincroSalvoIlSuoInterruttore)
{
    // Committed orders, an uncommitted one of another series and a B-series
    // one gathered into an aggregation hold nothing back.
    ordine(1, "ORD", "1");
    ordine(2, "ORD2", "1");
    ordine(3, "ORDX", "0");
    ordine(4, "ORD2", "NULL", "9");
    const qint64 ddt = nota(false);
    sql(QStringLiteral("UPDATE DDT SET SCARICATO = 1 WHERE ID = %1").arg(ddt));
    EXPECT_EQ(controllo(imp, 0), EsitoControlloSincro::Libero);
    QStringList log;
    EXPECT_EQ(controllo(imp, 2, &log), EsitoControlloSincro::OrdiniDaRicevere);
    EXPECT_EQ(log, QStringList(QStringLiteral("ExportZQF: Trovati ordini da scaricare")));

    const qint64 ferma = nota(false, QStringLiteral("2"));
    log.clear();
    // Two orders are still to receive here as well, yet the DDT is the outcome: it takes
    // precedence over them.
    EXPECT_EQ(controllo(imp, 2, &log), EsitoControlloSincro::DDTNonMovimentati);
    EXPECT_EQ(log, QStringList(QStringLiteral("ExportZQF: Trovati DDT non impegnati %1").arg(ferma)));
    ImpostazioniControlloSincro senzaDDT = imp;
    senzaDDT.senzaControlloDDT = true;
    EXPECT_EQ(controllo(senzaDDT, 0), EsitoControlloSincro::Libero);

    ordine(5, "ORD2", "NULL");   // never committed: no warehouse at all
    log.clear();
    // All three kinds of work are pending now, and the uncommitted order wins over the DDT and the
    // orders to receive.
    EXPECT_EQ(controllo(imp, 2, &log), EsitoControlloSincro::OrdiniNonImpegnati);
    EXPECT_EQ(log, QStringList(QStringLiteral("ExportZQF: Trovati ordini non impegnati")));
    ImpostazioniControlloSincro forza = imp;
    forza.forzaConOrdini = true;
    // forzaConOrdini lets order 5 through but not the DDT of ferma, which needs its own switch.
    EXPECT_EQ(controllo(forza, 0), EsitoControlloSincro::DDTNonMovimentati);
}

} // namespace
