#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/quantita/tests/ArchivioMovimenti.h"

using namespace quantita_test;

namespace {

// Locations of warehouse 1, with "NU" marking goods not yet located.
// A1: a load of 5.125, a sale of 3 and a pre-unload of 2 (stock 0.125);
// customer orders of 10 with 3 fulfilled and 1 cancelled; a supplier order
// and a customer order at another location commit nothing here.
// C1: loads of 2 without extension and 1 with an empty extension.
class Ubicazioni : public ArchivioMovimenti {
protected:
    void SetUp() override
    {
        ArchivioMovimenti::SetUp();
        tabx(QStringLiteral("TagNonUbicato"), QStringLiteral("NU"));
        causale(QStringLiteral("CAR"), QStringLiteral("MOVIMENTAQPRESENTE=1"));
        causale(QStringLiteral("VEN"), QStringLiteral("MOVIMENTAQPRESENTE=-1"));
        causale(QStringLiteral("PRC"), QStringLiteral("MOVIMENTAQPRECARICATA=1"));
        causale(QStringLiteral("PSC"), QStringLiteral("MOVIMENTAQPRESCARICATA=1"));
        causaleOrdini(QStringLiteral("OC"), QStringLiteral("1"), QStringLiteral("0"));
        causaleOrdini(QStringLiteral("OF"), QStringLiteral("0"), QStringLiteral("1"));

        movimento({.causale = "CAR", .data = "2024-01-10", .quantita = "5.125", .ubicazione = "A1"});
        movimento({.causale = "VEN", .data = "2024-02-10", .quantita = "3", .ubicazione = "A1"});
        movimento({.causale = "PSC", .data = "2024-03-10", .quantita = "2", .ubicazione = "A1"});
        movimento({.causale = "CAR", .data = "2024-04-10", .quantita = "99", .ubicazione = "B1"});
        movimento({.causale = "CAR", .data = "2024-04-10", .quantita = "99", .estensione = QStringLiteral("X"), .ubicazione = "A1"});
        movimento({.causale = "CAR", .data = "2024-04-10", .quantita = "99", .ubicazione = "A1", .magazzino = 2});
        ordine({.causale = "OC", .data = "2024-02-01", .ordinata = "10", .evasa = "3", .annullata = "1", .ubicazione = "A1"});
        ordine({.causale = "OF", .data = "2024-02-01", .ordinata = "7", .ubicazione = "A1"});
        ordine({.causale = "OC", .data = "2024-02-01", .ordinata = "8", .ubicazione = "B1"});

        movimento({.causale = "CAR", .data = "2024-01-05", .quantita = "2", .ubicazione = "C1"});
        movimento({.causale = "CAR", .data = "2024-01-06", .quantita = "1", .estensione = QStringLiteral(""), .ubicazione = "C1"});
        movimento({.causale = "PRC", .data = "2024-01-07", .quantita = "5", .ubicazione = "NU-01"});
    }

    // The row of a location as "stock|commitment|last load|last unload".
    QString riga(const QString& ubicazione, const QString& estensione = QString())
    {
        return valore(QStringLiteral("SELECT QUANTITAPRESENTE || '|' || QUANTITAIMPEGNATA || '|' || "
                                     "COALESCE(CAST(DATAULTIMOCARICO AS VARCHAR(10)), '') || '|' || COALESCE(CAST(DATAULTIMOSCARICO AS VARCHAR(10)), '') "
                                     "FROM UBICAZIONIGIACENZE WHERE MAGAZZINO = 1 AND CODICEUBICAZIONE = '%1' "
                                     "AND CODICEARTICOLO = 'ART1' AND ESTENSIONECODICE = '%2'")
                          .arg(ubicazione, estensione));
    }
    QString righe() { return valore(QStringLiteral("SELECT COUNT(*) FROM UBICAZIONIGIACENZE")); }
};

} // namespace

// The routine on the caller's transaction: the row changes with the
// caller's work and is seen by others only when the caller commits; stock
// and commitment are rounded to 2 decimals; a pre-unload does not count as
// an unload by its date; an empty extension matches empty and missing ones.
TEST_F(Ubicazioni, OnTheCallersTransaction)
{
    warf::TDataModuleWarf& dm = modulo();
    plat::Transaction tr(&dm.Contesto()->IBDatabase1);
    tr.start();
    EXPECT_TRUE(dm.CalcoloUbicazioneGiacenzeV2("1", "A1", "ART1", "", tr));
    EXPECT_TRUE(dm.CalcoloUbicazioneGiacenzeV2("1", "C1", "ART1", "", tr));
    EXPECT_TRUE(dm.CalcoloUbicazioneGiacenzeV2("1", "NU-01", "ART1", "", tr));
    EXPECT_TRUE(dm.CalcoloUbicazioneGiacenzeV2("1", "Z9", "ART1", "", tr));
    EXPECT_EQ(righe(), QStringLiteral("0")) << "nothing is committed by the routine";
    tr.commit();
    EXPECT_EQ(riga(QStringLiteral("A1")), QStringLiteral("0.13|6.00|2024-01-10|2024-02-10"));
    EXPECT_EQ(riga(QStringLiteral("C1")), QStringLiteral("3.00|0.00|2024-01-06|"));
    EXPECT_EQ(riga(QStringLiteral("Z9")), QStringLiteral("0.00|0.00||")) << "no movement: zeros and no dates";
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM UBICAZIONIGIACENZE WHERE CODICEUBICAZIONE STARTING WITH 'NU'")),
              QStringLiteral("0"));
    EXPECT_EQ(righe(), QStringLiteral("3"));

    // A later movement updates the same row.
    movimento({.causale = "CAR", .data = "2024-05-01", .quantita = "1.5", .ubicazione = "A1"});
    plat::Transaction tr2(&dm.Contesto()->IBDatabase1);
    tr2.start();
    EXPECT_TRUE(dm.CalcoloUbicazioneGiacenzeV2("1", "A1", "ART1", "", tr2));
    tr2.commit();
    EXPECT_EQ(riga(QStringLiteral("A1")), QStringLiteral("1.63|6.00|2024-05-01|2024-02-10"));
}

// The routine on the main transaction, through the recalculation of every
// location of the article: pre-unloads count as unloads, an empty
// extension matches only movements without one, pseudo-locations and
// movements without location get no row, and the work is committed.
TEST_F(Ubicazioni, EveryLocationOfTheArticle)
{
    movimento({.causale = "CAR", .data = "2024-01-08", .quantita = "4"});   // no location
    warf::TDataModuleWarf& dm = modulo();
    EXPECT_TRUE(dm.CalcoloGiacenze("1", "ART1", ""));
    EXPECT_EQ(riga(QStringLiteral("A1")), QStringLiteral("0.13|6.00|2024-01-10|2024-03-10"));
    EXPECT_EQ(riga(QStringLiteral("C1")), QStringLiteral("2.00|0.00|2024-01-05|"));
    EXPECT_EQ(riga(QStringLiteral("B1")), QStringLiteral("99.00|8.00|2024-04-10|"));
    EXPECT_EQ(righe(), QStringLiteral("3"));

    EXPECT_TRUE(dm.CalcoloGiacenze("1", "ART1", "X"));
    EXPECT_EQ(riga(QStringLiteral("A1"), QStringLiteral("X")), QStringLiteral("99.00|0.00|2024-04-10|"));
    EXPECT_TRUE(dm.CalcoloUbicazioneGiacenze("1", "NU-01", "ART1", ""));
    EXPECT_TRUE(dm.CalcoloUbicazioneGiacenze("1", "", "ART1", ""));
    EXPECT_EQ(righe(), QStringLiteral("4"));
}

// A row that cannot be written: the message of each routine, false, the
// statement kept in "Errore.sql" by the main-transaction routine.
TEST_F(Ubicazioni, FailedWriteIsReported)
{
    testing_support::TempStateHome stato;
    warf::TDataModuleWarf& dm = modulo();
    const QString lunga = QStringLiteral("UBICAZIONE-TROPPO-LUNGA-1");   // longer than the column
    plat::ScriptedMessages msgs;
    plat::Transaction tr(&dm.Contesto()->IBDatabase1);
    tr.start();
    EXPECT_FALSE(dm.CalcoloUbicazioneGiacenzeV2("1", lunga, "ART1", "", tr));
    tr.rollback();
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_TRUE(msgs.texts()[0].startsWith(QStringLiteral("Ricalcolo giacenza ubicazione fallito\r\n")));
    EXPECT_GT(msgs.texts()[0].size(), QStringLiteral("Ricalcolo giacenza ubicazione fallito\r\n").size());

    msgs.clear();
    EXPECT_FALSE(dm.CalcoloUbicazioneGiacenze("1", lunga, "ART1", ""));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Errore interno SQL. Ricalcolo Ubicazioni Giacenze fallito.")});
    EXPECT_TRUE(QFile::exists(stato.file(QStringLiteral("Errore.sql"))));
    EXPECT_EQ(righe(), QStringLiteral("0"));
}

// The location carried from the latest earlier opening that has one.
TEST_F(Ubicazioni, LocationFromAnEarlierOpening)
{
    apertura(1, 1, QStringLiteral("2022-01-01"));
    apertura(1, 2, QStringLiteral("2023-01-01"));
    apertura(1, 3, QStringLiteral("2024-01-01"));
    progressivo(1, 1, QStringLiteral("ART1"), QStringLiteral("UBICAZIONE='A'"));
    progressivo(1, 2, QStringLiteral("ART1"), QStringLiteral("UBICAZIONE=''"));
    progressivo(1, 3, QStringLiteral("ART1"), QStringLiteral("UBICAZIONE='C'"));
    progressivo(1, 2, QStringLiteral("ART1"), QStringLiteral("ESTENSIONE='X';UBICAZIONE='XB'"));
    warf::TDataModuleWarf& dm = modulo();
    struct Caso {
        QString apertura, data, estensione, atteso;
    } casi[] = {
        {"3", "", "", "A"},              // 2023 has none: 2022's
        {"3", "", "X", "XB"},
        {"0", "15/06/2023", "", "A"},
        {"0", "", "", "C"},              // no bound: the latest of all
        {"1", "", "", ""},               // nothing before 2022
        {"0", "01/01/2022", "", ""},
    };
    for (const Caso& c : casi) {
        QString u = QStringLiteral("?");
        dm.RecuperaUbicazione("1", c.apertura, c.data, "ART1", c.estensione, u);
        EXPECT_EQ(u, c.atteso) << c.apertura.toStdString() << " " << c.data.toStdString();
    }
}
