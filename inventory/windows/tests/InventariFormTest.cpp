// Computed inventories at a date on the warehouse-history archive: the
// opening in force, the rows and the header written, the refusal of a
// second inventory at one date, the deletion, and a cancel that leaves
// nothing behind.
#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "inventory/windows/InventariForm.h"
#include "testing/magazzino/ArchivioInventari.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

using testing_support::ArchivioStoricoMagazzino;
using warf::TInventariForm;

namespace {

// Computes inventories through the window's own buttons and then checks the INVENTARI rows and the
// LISTAINVENTARI header with SQL. nuovo() answers the two modal dialogs in turn, the date first
// and the confirmation second, while ButtonNuovoClick is still running. By the time it returns,
// the run is complete, refused or cancelled, and the tables can be read. One test skips the
// dialogs and calls Calcola directly on an archive of its own.
class Inventari : public ::testing::Test {
protected:
    // Runs after the archive member is constructed and before the test creates its window, so the
    // window opens on data that is already in place.
    void SetUp() override
    {
        plat::setLibraryFormats();
        testing_support::PredisponiAnagrafiche(a);
    }
    std::unique_ptr<TInventariForm> finestra() { return std::make_unique<TInventariForm>(a.Modulo()); }
    // Hands back one value as text, so comparisons depend on how the database writes it. That is
    // why the queries below cast quantities to VARCHAR and expect "15.00" rather than 15.
    QString valore(const QString& sql) { return a.scalare(sql); }

    // "&Nuovo" with the date typed in the first dialog; the second dialog
    // is read into `apertura` and answered with `elabora`.
    void nuovo(TInventariForm& f, const QString& data, bool elabora = true, QStringList* apertura = nullptr)
    {
        // The driver has to exist before the click, because the dialogs open and close inside it.
        // The handler tells them apart by class.
        plat::ModalDriver guida([&](plat::Form& d) {
            if (auto* d1 = qobject_cast<warf::TNInventario1Form*>(&d)) {
                d1->EditData->setText(data);
                d1->ButtonOk->click();
            } else if (auto* d2 = qobject_cast<warf::TNInventario2Form*>(&d)) {
                // The labels are read before a button is pressed, while the dialog is still
                // waiting for its answer.
                if (apertura)
                    *apertura = {d2->LabelIDApertura->text(), d2->LabelDataApertura->text(), d2->LabelMovimenti->text()};
                (elabora ? d2->ButtonElabora : d2->ButtonAnnulla)->click();
            }
        });
        f.ButtonNuovoClick();
    }

    ArchivioStoricoMagazzino a;
    plat::ScriptedMessages messaggi;
};

TEST_F(Inventari, DateBeforeTheFirstOpeningCountsEveryMovementAsOpeningZero)
{
    // The opening is dated 1 January 2023, so 30/06/2022 falls before it and 31/12/2024 after it.
    // The test uses one date on each side.
    a.apertura(1, 1, QDate(2023, 1, 1), QDate(2022, 12, 31));
    auto f = finestra();
    QStringList apertura;
    nuovo(*f, QStringLiteral("30/06/2022"), true, &apertura);
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Elaborazione completata")));
    // Movements of warehouse 1 up to 30/06/2022: six.
    EXPECT_EQ(apertura, (QStringList{QStringLiteral("0"), QString(), QStringLiteral("6")}));
    // An article gets its row whether or not it moved: the rows are as many as the articles, all
    // with opening 0 and no opening date.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM INVENTARI WHERE IDAPERTURA = 0 AND DATAAPERTURA IS NULL")),
              valore(QStringLiteral("SELECT COUNT(*) FROM ANAMAG")));
    // A1 at the date: two loads of 10.
    EXPECT_EQ(valore(QStringLiteral("SELECT QUANTITAPRESENTE || '/' || PREZZOMEDIO FROM INVENTARI WHERE CODICE = 'A1'")),
              QStringLiteral("20.00/6.000"));
    // Rows numbered in article order, extension NULL when empty.
    EXPECT_EQ(valore(QStringLiteral("SELECT LIST(CODICE || COALESCE(ESTENSIONE, '-'), ',') FROM (SELECT CODICE, ESTENSIONE "
                                    "FROM INVENTARI ORDER BY ID)")),
              QStringLiteral("A1-,A2M,A2S,A3-,A4-,A5-,A6-,B1-"));
    // After the opening the count starts at its date.
    nuovo(*f, QStringLiteral("31/12/2024"), false, &apertura);
    // This run is answered with "Annulla", so just the labels are checked. From the opening on
    // there are 4 movements, and the earlier ones are no longer counted.
    EXPECT_EQ(apertura, (QStringList{QStringLiteral("1"), QStringLiteral("01/01/2023"), QStringLiteral("4")}));
    // Four digits take one separator and seven take two, grouped from the right.
    EXPECT_EQ(warf::FormattaIntero(1234), QStringLiteral("1.234"));
    EXPECT_EQ(warf::FormattaIntero(1234567), QStringLiteral("1.234.567"));
    // The sign stays in front, the decimal mark is a comma, and 1234.5 is padded to two decimals.
    EXPECT_EQ(warf::FormattaNumero(-1234.5, 2), QStringLiteral("-1.234,50"));
}

TEST_F(Inventari, SecondInventaryAtADateIsRefusedUntilDeletedAndWarehousesKeepTheirOwn)
{
    auto f = finestra();
    nuovo(*f, QStringLiteral("31/12/2024"));
    // Drops the messages of the first run, so that front() below is the refusal.
    messaggi.clear();
    nuovo(*f, QStringLiteral("31/12/2024"));
    // front() on an empty list would be undefined behaviour, so the test stops here if no message
    // came.
    ASSERT_FALSE(messaggi.shown().empty());
    EXPECT_EQ(messaggi.shown().front().text, QString::fromUtf8("Attenzione: è già presente un inventario in data 31/12/2024"));

    // Warehouse 2 at the same date.
    f->ComboMagazzino->setCurrentIndex(1);
    // The refusal depends on warehouse and date together: the date just refused is accepted for
    // the other warehouse.
    nuovo(*f, QStringLiteral("31/12/2024"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM LISTAINVENTARI")), QStringLiteral("2"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(DISTINCT MAGAZZINO) FROM INVENTARI")), QStringLiteral("2"));
    EXPECT_EQ(valore(QStringLiteral("SELECT CAST(QUANTITAPRESENTE AS VARCHAR(20)) FROM INVENTARI WHERE MAGAZZINO = 2 AND CODICE = 'B1'")),
              QStringLiteral("15.00"));
    EXPECT_EQ(valore(QStringLiteral("SELECT CAST(QUANTITAPRESENTE AS VARCHAR(20)) FROM INVENTARI WHERE MAGAZZINO = 1 AND CODICE = 'B1'")),
              QStringLiteral("0.00"));
    // The table now holds 16 rows, 8 for each warehouse, but the detail query shows only those of
    // the inventory selected in the window.
    EXPECT_EQ(f->QueryInventariDett.recordCount(), 8);

    // Deleting warehouse 2's leaves warehouse 1's; then it computes again.
    messaggi.clear();
    // The answer is queued before the click because the question is asked inside
    // ButtonEliminaClick.
    messaggi.answer(plat::mrYes);
    f->ButtonEliminaClick();
    EXPECT_EQ(messaggi.shown().front().text, QStringLiteral("Eliminare l'inventario selezionato?"));
    EXPECT_EQ(valore(QStringLiteral("SELECT LIST(MAGAZZINO) FROM LISTAINVENTARI")), QStringLiteral("1"));
    // Deleting has to remove the rows along with the header. The next check shows that the other
    // warehouse keeps its 8.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM INVENTARI WHERE MAGAZZINO = 2")), QStringLiteral("0"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM INVENTARI WHERE MAGAZZINO = 1")), QStringLiteral("8"));
    messaggi.clear();
    // Warehouse 2 has no inventory left to select, so the notice comes first and no confirmation
    // is asked.
    f->ButtonEliminaClick();
    EXPECT_EQ(messaggi.shown().front().text, QStringLiteral("Nessun record selezionato"));
    nuovo(*f, QStringLiteral("31/12/2024"));
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Elaborazione completata")));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM LISTAINVENTARI")), QStringLiteral("2"));
}

TEST_F(Inventari, RowsCopyTheProgressiveOrNullAndTheHeaderAddsTheValues)
{
    // A fresh register: X1 10 at 2,50; X2 loaded 1 at 3,00 and sold 3.
    ArchivioStoricoMagazzino b(false);
    // Works on `b`, not on the fixture's archive, so the two articles added below are the only
    // rows expected in the result.
    testing_support::PredisponiAnagrafiche(b, false);
    testing_support::AggiungiArticolo(b, QStringLiteral("X1"), QVariant());
    testing_support::AggiungiArticolo(b, QStringLiteral("X2"), QVariant());
    b.movimento({"X1", "CA", QDate(2024, 2, 1), 10, 2.5});
    b.movimento({"X2", "CA", QDate(2024, 2, 1), 1, 3});
    // 1 loaded and 3 sold leave 1 - 3 = -2, which brings in the negative case.
    b.movimento({"X2", "SV", QDate(2024, 3, 1), 3, 5});
    // Has to come before the two statements below, which alter the progressive rows as the
    // recalculation leaves them.
    b.RicalcoloCompleto();
    // Values set by hand, so that finding 4 and R1 in the inventory shows they were copied from
    // PROGMAG.
    b.esegui(QStringLiteral("UPDATE PROGMAG SET SCORTAMINIMA = 4, UBICAZIONE = 'R1', GIACENZAINIZIALE = 0 WHERE CODICE = 'X1'"));
    // X2 loses its progressive row but keeps its movements, so its computed columns must still be
    // filled while the copied ones stay NULL.
    b.esegui(QStringLiteral("DELETE FROM PROGMAG WHERE CODICE = 'X2'"));
    TInventariForm f(b.Modulo());
    // The date goes in both as a QDate and as text. The test stops on a failure, since everything
    // after it reads the rows written here.
    ASSERT_TRUE(f.Calcola(1, QDate(2024, 12, 31), QStringLiteral("31/12/2024"), nullptr));
    // X1 gives 10 x 2.50 = 25.00 and X2 gives -2 x 3.00 = -6.00, so the total is 19.00. Negative
    // stock lowers the value; it is not left out.
    EXPECT_EQ(b.scalare(QStringLiteral("SELECT CAST(VALORE AS VARCHAR(20)) FROM LISTAINVENTARI")), QStringLiteral("19.00"));
    // Each column as the database writes it as text.
    QStringList colonne;
    // COALESCE turns NULL into the word 'NULL', so a column left empty cannot pass for one holding
    // zero or an empty text.
    for (const char* c : {"QUANTITAPRESENTE", "PREZZOMEDIO", "STATUSNEGATIVITA", "SCORTAMINIMA", "UBICAZIONE",
                          "ULTIMADATAACQUISTO", "GIACENZAINIZIALE", "PREZZOMEDIOINIZIALE", "QUANTITADIRIPRISTINO"})
        colonne << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(20)), 'NULL') AS %1").arg(QLatin1String(c));
    const auto righe = b.Leggi(QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM INVENTARI ORDER BY ID"));
    // Row 0 is X1 and row 1 is X2, in the order of their IDs. The test stops here if the count
    // differs, because both are indexed below.
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].at(QStringLiteral("QUANTITAPRESENTE")), QStringLiteral("10.00"));
    EXPECT_EQ(righe[0].at(QStringLiteral("PREZZOMEDIO")), QStringLiteral("2.500"));
    EXPECT_EQ(righe[0].at(QStringLiteral("STATUSNEGATIVITA")), QStringLiteral("0"));
    EXPECT_EQ(righe[0].at(QStringLiteral("SCORTAMINIMA")), QStringLiteral("4.00"));
    EXPECT_EQ(righe[0].at(QStringLiteral("UBICAZIONE")), QStringLiteral("R1"));
    EXPECT_EQ(righe[0].at(QStringLiteral("ULTIMADATAACQUISTO")), QStringLiteral("2024-02-01"));
    EXPECT_EQ(righe[1].at(QStringLiteral("QUANTITAPRESENTE")), QStringLiteral("-2.00"));
    // The average price comes from the load at 3; the sale at 5 does not enter it.
    EXPECT_EQ(righe[1].at(QStringLiteral("PREZZOMEDIO")), QStringLiteral("3.000"));
    EXPECT_EQ(righe[1].at(QStringLiteral("STATUSNEGATIVITA")), QStringLiteral("1"));
    // Without a progressive row the copied columns stay NULL.
    for (const char* c : {"GIACENZAINIZIALE", "PREZZOMEDIOINIZIALE", "SCORTAMINIMA", "QUANTITADIRIPRISTINO", "UBICAZIONE"})
        EXPECT_EQ(righe[1].at(QString::fromLatin1(c)), QStringLiteral("NULL")) << c;
    // Filled although X2 has no progressive row, so this date comes from the movements. It is the
    // date of the load, not of the later sale.
    EXPECT_EQ(righe[1].at(QStringLiteral("ULTIMADATAACQUISTO")), QStringLiteral("2024-02-01"));
}

TEST_F(Inventari, CancelOrRefusalLeavesNeitherRowsNorHeader)
{
    auto f = finestra();
    // No warehouse chosen.
    f->ComboMagazzino->setCurrentIndex(-1);
    // With no warehouse chosen the window warns first, and the driver inside nuovo() would deal
    // with any dialog that still opened.
    nuovo(*f, QStringLiteral("31/12/2024"));
    EXPECT_EQ(messaggi.shown().front().text, QString::fromUtf8("Attenzione: è necessario specificare un magazzino"));
    f->ComboMagazzino->setCurrentIndex(0);
    // "Annulla" in the second dialog, then Annulla at the half of the
    // articles.
    nuovo(*f, QStringLiteral("31/12/2024"), false);
    int chiamate = 0;
    // Called as the computation advances. Each call also tries to close the window, which must
    // refuse while a run is in progress.
    f->OnAvanza = [&](warf::TElaborazioneFasi& e) {
        EXPECT_FALSE(f->close());
        // Raises the cancel flag on the fourth call, half of the 8 articles. The count checked
        // below must still be 4, so the run stops before another step.
        if (++chiamate == 4) e.Info().Annullato = true;
    };
    messaggi.clear();
    nuovo(*f, QStringLiteral("31/12/2024"));
    EXPECT_EQ(chiamate, 4);
    // A cancel is silent: neither a completion message nor an error.
    EXPECT_TRUE(messaggi.shown().empty());
    // Rows of the articles already handled must be gone too, so a cancelled run undoes its own
    // partial work.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM INVENTARI")), QStringLiteral("0"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM LISTAINVENTARI")), QStringLiteral("0"));
    // The button must be usable again after a cancel, otherwise no new run could be started.
    EXPECT_TRUE(f->ButtonNuovo->isEnabled());
    // A wrong date keeps the first dialog open: nothing is computed.
    f->OnAvanza = nullptr;
    {
        int aperture = 0;
        plat::ModalDriver guida([&](plat::Form& d) {
            auto* d1 = qobject_cast<warf::TNInventario1Form*>(&d);
            // Inside the lambda ASSERT leaves only the lambda. If the second dialog appeared, the
            // cast would give null and the failure would be reported here.
            ASSERT_NE(d1, nullptr);
            ++aperture;
            d1->EditData->setText(QStringLiteral("31/02/2024"));
            d1->ButtonOk->click();
            // 31 February is not a real date, so OK gives the dialog no result and it stays open.
            EXPECT_FALSE(d1->esito());
            // Needed to let ButtonNuovoClick return, since the refused date does not close the
            // dialog.
            d1->ButtonCancel->click();
        });
        f->ButtonNuovoClick();
        // Opened once: the refusal keeps the same dialog and does not start a new one.
        EXPECT_EQ(aperture, 1);
    }
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM INVENTARI")), QStringLiteral("0"));
}

} // namespace
