// The work list of a vehicle and the processing barcode prompt.
#include "documents/core/lookup/Lavorazioni.h"
#include "documents/core/lookup/tests/ArchivioLookup.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using warf::RigaLavorazione;
using warf::TAcqLavorazDDTForm;
using warf::TRLavorazioniForm;

namespace {

// The line is 71 characters whatever the input: 10 for the code, a blank, 50 for the description,
// a blank, 9 for the price. A missing price leaves nine blanks, while a price of zero is printed
// as 0,00.
TEST(WorkListLine, CodeDescriptionAndPriceInFixedColumns)
{
    // Characters 1-10 the code, 12-61 the description, 63-71 the price.
    const struct {
        const char* codice;
        const char* descrizione;
        QVariant prezzo;
        const char *colCodice, *colPrezzo;
        // How many characters of the description survive: its own length when short, 50 when it is
        // cut.
        int lunghezzaDescrizione;
    } casi[] = {
        {"FRENI", "Freni", 1234.5, "FRENI     ", " 1.234,50", 5},
        {"OLIO", "Olio", QVariant(), "OLIO      ", "         ", 4},
        {"X", "", 0.0, "X         ", "     0,00", 0},
        // Cut to the column widths; a price too wide keeps its first 9.
        {"LAVORAZIONE1", "Descrizione lunga che supera la colonna di cinquanta caratteri", 12345678.9, "LAVORAZION",
         "12.345.67", 50},
    };
    for (const auto& c : casi) {
        const QString descrizione = QString::fromLatin1(c.descrizione);
        const QString riga = RigaLavorazione(QString::fromLatin1(c.codice), descrizione, c.prezzo);
        // Stops here on a wrong length, since the checks below read fixed positions.
        ASSERT_EQ(riga.size(), 71) << c.codice;
        EXPECT_EQ(riga.mid(0, 10), QString::fromLatin1(c.colCodice)) << c.codice;
        EXPECT_EQ(riga.mid(10, 1), QStringLiteral(" "));
        // Trimmed because a short description is padded with blanks up to its 50 characters.
        EXPECT_EQ(riga.mid(11, 50).trimmed(), descrizione.left(c.lunghezzaDescrizione).trimmed()) << c.codice;
        EXPECT_EQ(riga.mid(61, 1), QStringLiteral(" "));
        // The price is right-aligned: 1234.5 gives "1.234,50", 8 characters after one blank.
        // 12345678.9 would be "12.345.678,90", 13 characters, of which the first 9 remain.
        EXPECT_EQ(riga.mid(62, 9), QString::fromLatin1(c.colPrezzo)) << c.codice;
    }
}

// Vehicle 7 has three work items, stored out of alphabetical order; vehicle 8 has none. ALTRO
// belongs to vehicle 9 and must stay out of the list of 7.
class Lavorazioni : public Lookup {
protected:
    void SetUp() override
    {
        Lookup::SetUp();
        sql("INSERT INTO RET_VEICOLI (CODICE, DESCRIZIONE) VALUES (7, 'Furgone bianco')");
        sql("INSERT INTO RET_VEICOLI (CODICE, DESCRIZIONE) VALUES (8, 'Auto senza lavori')");
        sql("INSERT INTO RET_LAVORAZ (CODICE, DESCRIZIONE, CODICEVEICOLO, PREZZOSCONTATO) VALUES ('TAGLIANDO', 'Tagliando', 7, NULL)");
        sql("INSERT INTO RET_LAVORAZ (CODICE, DESCRIZIONE, CODICEVEICOLO, PREZZOSCONTATO) VALUES ('FRENI', 'Freni', 7, 1234.5)");
        // Twelve characters, two more than the code column shows, so the displayed text cannot be
        // mistaken for the full code.
        sql("INSERT INTO RET_LAVORAZ (CODICE, DESCRIZIONE, CODICEVEICOLO, PREZZOSCONTATO) VALUES ('LAVORAZIONE1', 'Lunga', 7, 10)");
        sql("INSERT INTO RET_LAVORAZ (CODICE, DESCRIZIONE, CODICEVEICOLO, PREZZOSCONTATO) VALUES ('ALTRO', 'Altro', 9, 10)");
    }
};

// The items come in alphabetical order, not in the order stored: FRENI, LAVORAZIONE1, TAGLIANDO.
TEST_F(Lavorazioni, TheVehicleItemsAreListedAndTheChosenFullCodesHandedBack)
{
    TRLavorazioniForm f(nullptr, cella(), 7);
    EXPECT_EQ(f.caption(), QStringLiteral("Lista lavorazioni - Utente: mario - Ditta: DITTA"));
    EXPECT_GE(f.minimumWidth(), 615);
    EXPECT_GE(f.minimumHeight(), 300);
    EXPECT_EQ(f.EditVeicolo->text(), QStringLiteral("7"));
    EXPECT_EQ(f.MemoDescrVeicolo->toPlainText(), QStringLiteral("Furgone bianco"));
    ASSERT_EQ(f.ListLavorazioni->count(), 3);
    EXPECT_TRUE(f.ListLavorazioni->item(0)->text().startsWith(QStringLiteral("FRENI      Freni")));
    EXPECT_TRUE(f.ListLavorazioni->item(0)->text().endsWith(QStringLiteral(" 1.234,50")));
    EXPECT_TRUE(f.ListLavorazioni->item(1)->text().startsWith(QStringLiteral("LAVORAZION Lunga")));
    // TAGLIANDO has no price: the separator and the nine blanks of the price column make ten.
    EXPECT_TRUE(f.ListLavorazioni->item(2)->text().endsWith(QString(10, QLatin1Char(' '))));
    f.ListLavorazioni->item(0)->setSelected(true);
    f.ListLavorazioni->item(1)->setSelected(true);
    testing_support::saveScreenshot(&f, QStringLiteral("TRLavorazioniForm"));
    f.hide();
    plat::ModalDriver d([](plat::Form& x) { static_cast<TRLavorazioniForm&>(x).ButtonOk->click(); });
    EXPECT_EQ(f.showModal(), plat::mrOk);
    // The second line shows only "LAVORAZION", yet the whole code comes back, so the answer cannot
    // be taken from the list's text.
    EXPECT_EQ(f.CodiciSelezionati(), (QStringList{QStringLiteral("FRENI"), QStringLiteral("LAVORAZIONE1")}));
    plat::ModalDriver annulla([](plat::Form& x) { static_cast<TRLavorazioniForm&>(x).ButtonCancel->click(); });
    EXPECT_EQ(f.showModal(), plat::mrCancel);
}

// The refusal is the same for a vehicle without items (8), one whose items are not selected (7)
// and one not in the archive (12345). The result stays mrNone because the click does not close the
// form.
TEST_F(Lavorazioni, OkWithNothingChosenStaysOpen)
{
    for (int veicolo : {8, 7, 12345}) {
        TRLavorazioniForm f(nullptr, cella(), veicolo);
        plat::ScriptedMessages msg;
        plat::ModalDriver d([](plat::Form& x) {
            static_cast<TRLavorazioniForm&>(x).ButtonOk->click();
            EXPECT_TRUE(x.isVisible());
        });
        EXPECT_EQ(f.showModal(), plat::mrNone) << veicolo;
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessuna lavorazione selezionata")}) << veicolo;
        EXPECT_TRUE(f.CodiciSelezionati().isEmpty());
    }
    // An unknown vehicle still opens the form, with an empty list and no description.
    TRLavorazioniForm ignoto(nullptr, cella(), 12345);
    EXPECT_EQ(ignoto.ListLavorazioni->count(), 0);
    EXPECT_EQ(ignoto.MemoDescrVeicolo->toPlainText(), QString());
}

// One form serves all the cases, so each sets its own text once the dialog is open. The accepted
// barcode has to be the last case, because the field is read again after the loop.
TEST(ProcessingBarcode, EmptyOrQuotedBarcodesAreRefused)
{
    TAcqLavorazDDTForm f;
    EXPECT_EQ(f.caption(), QStringLiteral("Acquisizione lavorazione"));
    EXPECT_EQ(f.size(), QSize(300, 180));
    testing_support::saveScreenshot(&f, QStringLiteral("TAcqLavorazDDTForm"));
    f.hide();
    const struct {
        const char* testo;
        int esito;
        const char* messaggio;
    } casi[] = {
        {"", plat::mrNone, "Inserire una lavorazione"},
        {"AB'12", plat::mrNone, "Inserire un barcode valido (non può contenere il carattere \" '' \")"},
        {"'", plat::mrNone, "Inserire un barcode valido (non può contenere il carattere \" '' \")"},
        {"LAV-0042", plat::mrOk, nullptr},
    };
    for (const auto& c : casi) {
        plat::ScriptedMessages msg;
        plat::ModalDriver d([&](plat::Form&) {
            f.EditLavorazione->setText(QString::fromUtf8(c.testo));
            f.ButtonOk->click();
        });
        EXPECT_EQ(f.showModal(), c.esito) << c.testo;
        // A case without a message expects none at all, so an accepted barcode must pass in
        // silence.
        EXPECT_EQ(msg.texts(), c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList()) << c.testo;
    }
    // The form keeps the text after OK; this is where the accepted barcode is read from.
    EXPECT_EQ(f.EditLavorazione->text(), QStringLiteral("LAV-0042"));
    plat::ModalDriver annulla([](plat::Form& x) { static_cast<TAcqLavorazDDTForm&>(x).ButtonCancel->click(); });
    EXPECT_EQ(f.showModal(), plat::mrCancel);
}

} // namespace
