// The stock synchronisation's program run through the stand-in program of
// testing/, and what its exit codes and outcome file tell.
#include "channels/web/SincroMagazzino.h"

#include <gtest/gtest.h>

#include <QFile>

#include "testing/core/TempDir.h"

namespace {

using namespace warf;

TEST(SincroMagazzino, ProgrammaAvviatoConGliArgomentiESuoCodiceLetto)
{
    testing_support::TempFolder d;
    // The settings travel through the environment, which the started program inherits. They are
    // removed after the two runs so that later tests in this process do not see them.
    qputenv("EXPORT_PROVA_ARGOMENTI", d.file(QStringLiteral("argomenti.txt")).toLocal8Bit());
    qputenv("EXPORT_PROVA_CODICE", "1002");
    // A code other than zero is a result to hand back here, not an error to throw.
    EXPECT_EQ(AvviaEseguibile(QStringLiteral(WARF_EXPORT_PROVA), ArgomentiSincroTotale(false, true)), 1002);
    qputenv("EXPORT_PROVA_CODICE", "1000");
    EXPECT_EQ(AvviaEseguibile(QStringLiteral(WARF_EXPORT_PROVA), ArgomentiSincroTotale(true, false)), 1000);
    qunsetenv("EXPORT_PROVA_CODICE");
    qunsetenv("EXPORT_PROVA_ARGOMENTI");
    QFile f(d.file(QStringLiteral("argomenti.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One line per run, in order: the flags false and true gave -TOTALE with /f, true and false
    // gave -TOTALEFTP alone.
    EXPECT_EQ(f.readAll(), QByteArray("-TOTALE /f\n-TOTALEFTP\n"));

    // The folder is new and nothing creates this name in it, so the start must fail with an
    // exception that names the program; returning normally fails the test.
    const QString manca = d.file(QStringLiteral("nessuno.exe"));
    try {
        AvviaEseguibile(manca, {});
        ADD_FAILURE() << "started";
    } catch (const ErroreTrasferimento& e) {
        EXPECT_EQ(e.testo(), QStringLiteral("Errore generico durante l'esecuzione di \"%1\"").arg(manca));
    }
}

TEST(SincroMagazzino, CodiciDiUscitaEdEsito)
{
    // Only 1002 and 1005 count as refused and carry a notice. Code 1 is a failure with a line in
    // the summary but no notice, and is not a refusal.
    struct Caso {
        int codice;
        QString riga, avviso;
        bool rifiutato;
    } casi[] = {
        {1000, QStringLiteral("Sincro terminato"), QString(), false},
        {1002, QStringLiteral("Sincro - Impossibile procedere: trovati ordini da scaricare"),
         QStringLiteral("Impossibile effettuare sincro: trovati ordini da scaricare."), true},
        {1005, QStringLiteral("Sincro - Errori dati Velmora"), QStringLiteral("Errori dati Velmora"), true},
        {1, QStringLiteral("Sincro fallito"), QString(), false},
    };
    for (const Caso& c : casi) {
        const ResocontoSincro r = ResocontoUscitaSincro(c.codice);
        EXPECT_EQ(r.righe, QStringList(c.riga)) << c.codice;
        EXPECT_EQ(r.avviso, c.avviso) << c.codice;
        EXPECT_EQ(r.rifiutato, c.rifiutato) << c.codice;
    }

    // The path serves only for the wording here: the outcome is passed in already built, and a
    // default one stands for a file that was not found.
    const QString percorso = QStringLiteral("/srv/zqf/ultimoEsito.txt");
    // A refused start says nothing of a missing file; an accepted one does.
    EXPECT_TRUE(ResocontoEsitoSincro(EsitoSincro{}, percorso, true).righe.isEmpty());
    EXPECT_TRUE(ResocontoEsitoSincro(EsitoSincro{}, percorso, true).avviso.isEmpty());
    const ResocontoSincro manca = ResocontoEsitoSincro(EsitoSincro{}, percorso, false);
    EXPECT_EQ(manca.righe, QStringList(QStringLiteral("Errore impossibile trovare file /srv/zqf/ultimoEsito.txt")));
    EXPECT_EQ(manca.avviso, QStringLiteral("Errore: Impossibile recuperare esito ultimo sincro"));

    // The lines of the file come back unchanged when the outcome is bad, and the trouble goes into
    // the notice. A good outcome instead gets a closing sentence added after its lines.
    EsitoSincro ko{true, {QStringLiteral("riga 1"), QStringLiteral("<ack>KO</ack>")}, true};
    const ResocontoSincro r = ResocontoEsitoSincro(ko, percorso, false);
    EXPECT_EQ(r.righe, ko.righe);
    EXPECT_EQ(r.avviso, QStringLiteral("L'aggiornamento non si è concluso correttamente\nCi sono state anomalie."));
    EsitoSincro ok{true, {QStringLiteral("<ack>OK</ack>")}, false};
    EXPECT_EQ(ResocontoEsitoSincro(ok, percorso, false).righe,
              QStringList({QStringLiteral("<ack>OK</ack>"), QStringLiteral("L'aggiornamento si è concluso correttamente.")}));
}

} // namespace
