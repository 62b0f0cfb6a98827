// The address labels of a customer order: the rows of a run (blank
// positions, the name on two columns, destination or customer), the modes
// and the request of the report library.
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "printing/labels/EtichetteIndirizzi.h"
#include "printing/orders/StOrdCForm.h"
#include "printing/orders/tests/StampaOrdCProva.h"
#include "testing/core/TempDir.h"

using namespace warf;

namespace {

// Prints address labels through the customer order dialog and checks what the label table held
// while the report library was being asked. SetUp installs the `durante` hook, which copies
// ST_ORDC_ETIC into `righe` when a request text names that table; the rows are gone after the
// click, so the tests compare this copy. The tests create an order with ordineCon, open its
// dialog, click the label button, then look at `righe`, the recorded requests and the messages.
// Settings and rows changed by SQL need rinfresca() before the dialog is used.
class EtichetteOrdC : public testing_support::StampaOrdCProva {
protected:
    void SetUp() override
    {
        StampaOrdCProva::SetUp();
        parametro(QStringLiteral("TempDir"), temp.path());
        // This address has a province, so it prints as "20121 Milano (MI)", which tells it apart
        // from the order's own destination, where the province is NULL.
        sql(QStringLiteral("UPDATE CLIENTI SET INDIRIZZO = 'Via Roma', NUMEROCIVICO = '12', CAP = '20121', CITTA = 'Milano', "
                           "PROVINCIA = 'MI', NAZIONE = 'Italia' WHERE CODICE = '1000'"));
        // What the label table held when the library was asked.
        durante = [this](const QString& testo) {
            // A request that does not name the label table leaves `righe` as it was.
            if (!testo.contains(QStringLiteral("ST_ORDC_ETIC"))) return;
            // Row fields are joined by "/" and rows by "|". Joining a NULL in SQL gives NULL and
            // LIST skips NULLs, so without COALESCE a blank position would vanish; with it,
            // position 1 reads "1:-/-/-/-/-/-/-".
            righe = val(QStringLiteral("SELECT LIST(X, '|') FROM (SELECT NUMEROPROGRESSIVO || ':' || COALESCE(RAGSOC1, '-') || '/' || "
                                       "COALESCE(RAGSOC2, '-') || '/' || COALESCE(INDIRIZZO, '-') || '/' || COALESCE(CITTACAPPROVV, '-') "
                                       "|| '/' || COALESCE(NUMEROORDINE, '-') || '/' || COALESCE(CAST(DATAORDINE AS VARCHAR(10)), '-') || "
                                       "'/' || COALESCE(DICITURACOPIA, '-') AS X FROM ST_ORDC_ETIC ORDER BY NUMEROPROGRESSIVO)"));
        };
    }
    // Returns the id of a new order with the given destination name. A null string is stored as
    // SQL NULL; other text goes between quotes as it is, so it must hold no apostrophe.
    qint64 ordineCon(const QString& dest)
    {
        const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("7/B"), QDate(2024, 3, 12));
        sql(QStringLiteral("UPDATE ORDC SET RAGSOCDEST = %1, INDIRIZZODEST = 'Via Po 3', CAPDEST = '10121', CITTADEST = 'Torino', "
                           "PROVINCIADEST = NULL WHERE ID = %2")
                .arg(dest.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + dest + QLatin1Char('\''))
                .arg(id));
        return id;
    }
    // Rows of the setting are deleted first, whatever their user, so that a mode set earlier in
    // the same test cannot remain beside the new one.
    void modo(const char* m)
    {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'ModoStEticInd'"));
        impostazione(QStringLiteral("ModoStEticInd"), QString::fromLatin1(m));
        rinfresca();
    }
    // Counts the rows of all sessions, so 0 means that no run has left labels behind.
    int righeRimaste() { return val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_ETIC")).toInt(); }

    testing_support::TempFolder temp;
    QString righe;
};

TEST_F(EtichetteOrdC, ParcelsCopiesAndStartGiveBlankPositionsThenTheAddress)
{
    const QString nome = QStringLiteral("Trasporti e Logistica Lombarda Srl unipersonale");   // 45 characters... and more
    // The 47 characters are cut to 45. Split after 32, the first column ends in "Lombarda S" and
    // the second holds the other 13, "rl unipersona": the cut takes no notice of words.
    const QString nome45 = nome.left(45);
    // `atteso` covers the two name columns, the street and the town; the order's number and date
    // are the same in the three cases and are added in the loop.
    const struct {
        QString dest;
        QString atteso;
    } casi[] = {
        // The destination, without province.
        {nome45, nome45.left(32) + QLatin1Char('/') + nome45.mid(32) + QStringLiteral("/Via Po 3/10121 Torino")},
        // "idem" (any case) and none: the customer's address.
        {QStringLiteral("Idem"), QStringLiteral("Rossi Spa/-/Via Roma, 12/20121 Milano (MI)")},
        {QString(), QStringLiteral("Rossi Spa/-/Via Roma, 12/20121 Milano (MI)")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dest.toStdString());
        const qint64 id = ordineCon(c.dest);
        rinfresca();
        TStOrdCForm& d = dialogoOrdC(id);
        // Three parcels by one copy make three labels, and starting at position 2 puts one blank
        // row before them: rows 1 to 4.
        d.EditNumEtichette->setValue(3);
        d.EditCopieEticPerCollo->setValue(1);
        d.Etichette->EditNEticPartenza->setValue(2);
        // The last two cases expect the same text, so without this a click that filled nothing
        // would still match the previous pass.
        righe.clear();
        d.ButtonStampaEtichetta->click();
        const QString indirizzo = c.atteso + QStringLiteral("/7/B/2024-03-12/-");
        // One arg() call fills all three "%1" places, so the three labels must be identical apart
        // from their number.
        EXPECT_EQ(righe, QStringLiteral("1:-/-/-/-/-/-/-|2:%1|3:%1|4:%1").arg(indirizzo));
        EXPECT_EQ(tag(richieste.last(), "AnteprimaDiretta"), QStringLiteral("1"));
        EXPECT_TRUE(tag(richieste.last(), "NomeReport").endsWith(QStringLiteral("Report/Etichet.LBL")));
        EXPECT_EQ(righeRimaste(), 0);
        // Printing labels must not mark the order itself as printed; NULL counts as not printed.
        EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(STAMPATO, 0) FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("0"));
    }
    // The messages pile up over the three passes: one question for each and nothing else.
    EXPECT_EQ(messaggi.texts(), QStringList(3, QStringLiteral("Stampare le etichette?")));
}

TEST_F(EtichetteOrdC, ANameOverTwoColumnsIsCutInsteadOfFailingTheRun)
{
    // An archive whose destination holds longer names.
    sql(QStringLiteral("ALTER TABLE ORDC ALTER RAGSOCDEST TYPE VARCHAR(100)"));
    rinfresca();
    // Of the 70 letters, 32 go to the first column, 32 to the second, and the last 6 are dropped.
    const qint64 id = ordineCon(QString(70, QLatin1Char('N')));
    rinfresca();
    dialogoOrdC(id).ButtonStampaEtichetta->click();
    // section() from 0 to 1 keeps the text up to the second "/", that is the row number with both
    // name columns.
    EXPECT_EQ(righe.section(QLatin1Char('/'), 0, 1), QStringLiteral("1:") + QString(32, QLatin1Char('N')) + QLatin1Char('/') +
                                                         QString(32, QLatin1Char('N')));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Stampare le etichette?")});
}

TEST_F(EtichetteOrdC, ModesAndThePrintWithoutPreview)
{
    const qint64 id = ordineCon(QString());
    // Both thermal modes ask first and refuse afterwards. As neither sends a request, the count of
    // exactly one further down belongs to the mode that follows.
    for (const char* termica : {"T", "T24"}) {
        SCOPED_TRACE(termica);
        modo(termica);
        messaggi.clear();
        dialogoOrdC(id).ButtonStampaEtichetta->click();
        EXPECT_TRUE(richieste.isEmpty());
        EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Stampare le etichette?"),
                                                 QStringLiteral("Stampa termica non disponibile negli ordini clienti")}));
        EXPECT_EQ(righeRimaste(), 0);
    }
    // Another mode: the report library with the text layout.
    modo("QJW");
    dialogoOrdC(id).ButtonStampaEtichetta->click();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_TRUE(tag(richieste[0], "NomeReport").endsWith(QStringLiteral("Report/EticIndCli.TXT")));
    // "W" without preview: printed at once, and said; stored for the user.
    modo("W");
    impostazione(QStringLiteral("StOrdC_NoAnteprimaEtic"), QStringLiteral("1"), utente);
    rinfresca();
    messaggi.clear();
    TStOrdCForm& d = dialogoOrdC(id);
    // The box starts checked because of the setting stored for the user; the test has not touched
    // it.
    ASSERT_TRUE(d.Etichette->CheckNoAnteprimaEtic->isChecked());
    d.ButtonStampaEtichetta->click();
    EXPECT_EQ(tag(richieste.last(), "NascondiOpzioniPrint"), QStringLiteral("1"));
    EXPECT_EQ(tag(richieste.last(), "StampaDiretta"), QStringLiteral("1"));
    // Forty characters end inside the column name of the condition, so the value after it, which
    // changes from run to run, is not compared.
    EXPECT_EQ(tag(richieste.last(), "SQLStampa").left(40), QStringLiteral("SELECT * FROM ST_ORDC_ETIC WHERE CODICES"));
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Stampare le etichette?"), QStringLiteral("Stampa effettuata")}));
    // Editing the layout wins, without the message.
    d.Etichette->CheckEditaReportEticInd->setChecked(true);
    messaggi.clear();
    // The box for no preview is still checked here, so this click has both options on and shows
    // which one prevails.
    d.ButtonStampaEtichetta->click();
    EXPECT_EQ(tag(richieste.last(), "EditaReportDiretto"), QStringLiteral("1"));
    // The tag must be missing from the request altogether, not merely be 0.
    EXPECT_FALSE(richieste.last().contains(QStringLiteral("StampaDiretta")));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Stampare le etichette?")});
    d.EditNumEtichette->setValue(4);
    d.Etichette->CheckNoAnteprimaEtic->setChecked(false);
    // The values are read back after close(): the 4 labels, and the unchecked box as "0".
    d.close();
    EXPECT_EQ(modulo()->ValoreTabX(QStringLiteral("StOrdCNumEtic"), true), QStringLiteral("4"));
    EXPECT_EQ(modulo()->ValoreTabX(QStringLiteral("StOrdC_NoAnteprimaEtic"), true), QStringLiteral("0"));
    EXPECT_EQ(righeRimaste(), 0);
}

} // namespace
