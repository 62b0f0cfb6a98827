// The repositioning window driven as the terminal is: the checks of each
// step, what a move leaves in the archive (log row, the two movements, the
// stock of both locations, the progressive), the non-located stock, a
// destination created on the spot, a move that fails as a whole, the
// closing question and the settings window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "inventory/repositioning/ImpoInventarioRiposizForm.h"
#include "inventory/repositioning/InventarioRiposizForm.h"
#include "inventory/repositioning/tests/ArchivioRiposizionamento.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/PresaMagazzino.h"

using testing_support::ArchivioRiposizionamento;
using warf::TInventarioRiposizForm;

namespace {

// Each test starts with 8 pieces of ART1 in warehouse 1: 5 on L1 and 3 outside every location. The
// quantities expected below all follow from these two loads.
class Riposizionamento : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.ImpostazioniRiposiz();
        a.Articolo(QStringLiteral("ART1"));
        a.CaricoInUbicazione(QStringLiteral("ART1"), 5, QStringLiteral("L1"));
        a.CaricoInUbicazione(QStringLiteral("ART1"), 3, QString());   // outside every location
        // The progressives are recalculated after both loads. The non-located stock is derived
        // from them, so without this step the 3 loose pieces would not be counted.
        a.Ricalcola();
    }
    // Opens a window on the settings as they are now. Tests that blank a setting do so before this
    // call, and drop the old window first.
    TInventarioRiposizForm& apri()
    {
        f = std::make_unique<TInventarioRiposizForm>(a.Modulo());
        f->show();
        return *f;
    }
    // Types the text in the current step's edit and presses Enter.
    void invio(const QString& testo)
    {
        // The edit is looked up from the current step at each call. After a refusal the step has
        // not moved, so the next text goes into the same edit again.
        QLineEdit* e = f->EditPasso(f->Passo());
        e->setText(testo);
        emit e->returnPressed();
    }
    // Walks the first three steps and stops with the destination still to be typed. A failed
    // ASSERT returns from this helper only; the calling test goes on.
    void finoAllaDestinazione(const QString& articolo, const QString& q, const QString& origine)
    {
        invio(articolo);
        ASSERT_EQ(f->Passo(), TInventarioRiposizForm::Quantita);
        invio(q);
        ASSERT_EQ(f->Passo(), TInventarioRiposizForm::PosizioneOrigine);
        invio(origine);
        ASSERT_EQ(f->Passo(), TInventarioRiposizForm::PosizioneDestinazione) << messaggi.texts().join("|").toStdString();
    }
    // Text that is not a number, the empty string included, becomes 0.
    int conta(const QString& sql) { return a.scalare(sql).toInt(); }
    // The movements of the moves: causal:quantity@location, in order.
    QString movimenti()
    {
        // Filtering on the two causals leaves out the loads made in SetUp. Missing customers and
        // suppliers are written as "null", so they can be told from empty codes: "RN:2@L1|C1|null"
        // has a customer and no supplier, "RN:1@L1||null" an empty customer.
        return a.scalare(QStringLiteral("SELECT COALESCE(LIST(CAUSALE || ':' || CAST(QUANTITA AS INTEGER) || '@' || "
                                        "COALESCE(UBICAZIONE, '-') || '|' || COALESCE(CODICECLIENTE, 'null') || '|' || "
                                        "COALESCE(CODICEFORNITORE, 'null'), ' '), '') FROM (SELECT * FROM MOVMAG WHERE "
                                        "CAUSALE IN ('RN', 'RP') ORDER BY ID)"));
    }
    QString log()
    {
        // One entry per move, as name:article:quantity:origin>destination:operator. In SQL a null
        // in any of these columns makes the entry null and LIST skips it, so a row that is
        // expected but absent may exist with a null column.
        return a.scalare(QStringLiteral("SELECT COALESCE(LIST(NOMERIPOSIZIONAMENTO || ':' || ARTICOLO || ':' || QUANTITA || "
                                        "':' || UBICAZIONEORIGINE || '>' || UBICAZIONEDESTINAZIONE || ':' || OPERATORE, ' '), "
                                        "'') FROM (SELECT * FROM LOGRIPOSUBIC ORDER BY ID)"));
    }

    // The window is declared last so that it is destroyed first, while the archive and the
    // messages it uses are still there.
    ArchivioRiposizionamento a;
    plat::ScriptedMessages messaggi;
    std::unique_ptr<TInventarioRiposizForm> f;
};

TEST(RiposizionamentoQuantita, EachRefusalHasItsMessage)
{
    struct Caso {
        const char* testo;
        const char* messaggio;   // empty: accepted
        int quantita;
    };
    // Blanks count as a missing quantity, while "2,5" is refused as not valid because only whole
    // numbers pass. Zero and negative numbers share one message.
    for (const Caso& c : std::vector<Caso>{{"", "È necessario specificare una quantità", 0},
                                           {"  ", "È necessario specificare una quantità", 0},
                                           {"2,5", "Quantità \"2,5\" non valida", 0},
                                           {"abc", "Quantità \"abc\" non valida", 0},
                                           {"0", "Quantità deve essere maggiore di 0", 0},
                                           {"-3", "Quantità deve essere maggiore di 0", 0},
                                           {"12", "", 12}}) {
        int q = 0;
        EXPECT_EQ(warf::ControlloQuantita(QString::fromUtf8(c.testo), q), QString::fromUtf8(c.messaggio)) << c.testo;
        // The output value is checked only for accepted text; on a refusal the test promises
        // nothing about it.
        if (!*c.messaggio) EXPECT_EQ(q, c.quantita);
    }
    QString codice;
    // With the tag in front, the function returns true and gives the rest of the code. Without it,
    // the function returns false and hands the code over unchanged.
    EXPECT_TRUE(warf::SeparaTagNonUbicato("NONUB-", "NONUB-L1", codice));
    EXPECT_EQ(codice, "L1");
    EXPECT_FALSE(warf::SeparaTagNonUbicato("NONUB-", "L1", codice));
    EXPECT_EQ(codice, "L1");
}

TEST_F(Riposizionamento, AMoveWritesLogMovementsLocationStockAndProgressiveTogether)
{
    apri();
    EXPECT_EQ(f->caption(), QStringLiteral("Riposizionamento e inventario - Utente: mario - Ditta: DITTA"));
    finoAllaDestinazione("ART1", "2", "L1");
    // Index 3 is the summary of the destination step, which repeats what the three earlier steps
    // collected.
    EXPECT_EQ(f->LabelRiepilogo[3]->text(), QString::fromUtf8("Art.: ART1\nArticolo ART1\nQ.tà: 2\nOrig.: L1"));
    invio("L2");
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join("|").toStdString();
    // Being back at the article step is the sign that the move was completed. A refused move stays
    // at the destination step.
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::Articolo);
    EXPECT_EQ(log(), QStringLiteral("RIPOS 2025:ART1:2:L1>L2:%1").arg(a.utente));
    // The withdrawal carries the customer and no supplier, the deposit the supplier and no
    // customer.
    EXPECT_EQ(movimenti(), "RN:2@L1|C1|null RP:2@L2|null|F1");
    // 5 less the 2 moved leaves 3 on L1, and L2 receives the 2.
    EXPECT_EQ(a.StockUbicazione("ART1", "L1"), "3");
    EXPECT_EQ(a.StockUbicazione("ART1", "L2"), "2");
    // The decrement and increment cancel out on the article's stock.
    EXPECT_EQ(a.Presente("ART1").toDouble(), 8.0);
    // The total is unchanged, but the withdrawal is still recorded among the other unloads, with
    // its 2 pieces.
    EXPECT_EQ(conta("SELECT QALTRISCARICHI FROM PROGMAG WHERE MAGAZZINO = 1 AND CODICE = 'ART1'"), 2);
}

TEST_F(Riposizionamento, OriginChecksPresenceThenAvailability)
{
    // L2 has a stock row with quantity 0 and L9 has none. This separates the two refusals: L9
    // fails on presence, L2 passes that check and then fails on availability.
    a.GiacenzaUbicazione("ART1", "L2", 0);   // a row holding nothing
    apri();
    invio("ART1");
    invio("2");
    invio("L9");
    EXPECT_EQ(messaggi.texts().last(), QStringLiteral("Articolo corrente non presente nell'ubicazione \"L9\""));
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::PosizioneOrigine);
    invio("L2");
    EXPECT_EQ(messaggi.texts().last(),
              QString::fromUtf8("Attenzione: dalla posizione scelta è possibile prelevare fino a 0 unità per l'articolo "
                                "corrente"));
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::PosizioneOrigine);
    EXPECT_TRUE(f->PosizioneOrigine_Edit->text().isEmpty());
    // Outside every location: the progressive (8) less the located stock (5).
    invio("NONUB-");
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::PosizioneDestinazione);
    // Two steps back lead from the destination through the origin to the quantity, which is then
    // raised from 2 to 4.
    f->Indietro();
    f->Indietro();
    invio("4");
    // 4 is more than the 3 non-located pieces. The text after the tag does not have to be a
    // location that holds the article, since the stock considered is the one outside every
    // location.
    invio("NONUB-X");
    EXPECT_TRUE(messaggi.texts().last().contains("fino a 3 unità")) << messaggi.texts().last().toStdString();
}

TEST_F(Riposizionamento, WrongArticleAndQuantityKeepTheStep)
{
    apri();
    invio("");
    EXPECT_EQ(messaggi.texts().last(), "È necessario specificare un articolo");
    invio("NOPE");
    EXPECT_EQ(messaggi.texts().last(), "Articolo \"NOPE\" non trovato");
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::Articolo);
    invio("ART1");
    // The quantity step proposes 1, and goes back to 1 after a refused value instead of keeping
    // it.
    EXPECT_EQ(f->Quantita_Edit->text(), "1");
    invio("0");
    EXPECT_EQ(messaggi.texts().last(), QString::fromUtf8("Quantità deve essere maggiore di 0"));
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::Quantita);
    EXPECT_EQ(f->Quantita_Edit->text(), "1");
    // Escape goes back one step, as Indietro.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the step can be checked at once.
    QApplication::sendEvent(f->Quantita_Edit, &esc);
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::Articolo);
    EXPECT_TRUE(f->Articolo_Edit->text().isEmpty());
}

TEST_F(Riposizionamento, SameLocationAndNonLocatedStockAndEmptyCustomer)
{
    // The customer is blanked before the window opens. An empty customer does not count as
    // incomplete settings, so the moves still go through.
    a.tabx(QStringLiteral("CliRettDecRiposiz"), QString());
    apri();
    finoAllaDestinazione("ART1", "1", "L1");
    // Origin and destination may be the same: 5 - 1 + 1 leaves 5, and both movements are still
    // written.
    invio("L1");
    EXPECT_EQ(a.StockUbicazione("ART1", "L1"), "5");
    finoAllaDestinazione("ART1", "2", "NONUB-L1");
    invio("L2");
    ASSERT_EQ(f->Passo(), TInventarioRiposizForm::Articolo) << messaggi.texts().join("|").toStdString();
    // The withdrawal has no location; the log keeps the code without the
    // tag; an empty customer is written as an empty code.
    EXPECT_EQ(movimenti(), "RN:1@L1||null RP:1@L1|null|F1 RN:2@-||null RP:2@L2|null|F1");
    EXPECT_EQ(log(), QStringLiteral("RIPOS 2025:ART1:1:L1>L1:%1 RIPOS 2025:ART1:2:L1>L2:%1").arg(a.utente));
    // The second move took its 2 pieces from the 3 loose ones, so L1 keeps 5 although the log
    // names L1 as the origin.
    EXPECT_EQ(a.StockUbicazione("ART1", "L1"), "5");
    EXPECT_EQ(a.StockUbicazione("ART1", "L2"), "2");
    EXPECT_EQ(a.Presente("ART1").toDouble(), 8.0);
}

TEST_F(Riposizionamento, AFailedDepositLeavesNothingAndTheRetryLogsOnce)
{
    a.esegui("CREATE EXCEPTION DEPOSITO_RIFIUTATO 'deposito rifiutato'");
    // Only the deposit is rejected, so the log row and the withdrawal must be undone with it.
    a.esegui("CREATE TRIGGER NO_DEPOSITO FOR MOVMAG BEFORE INSERT AS BEGIN IF (NEW.CAUSALE = 'RP') THEN EXCEPTION "
             "DEPOSITO_RIFIUTATO; END");
    apri();
    finoAllaDestinazione("ART1", "2", "L1");
    invio("L2");
    ASSERT_FALSE(messaggi.texts().isEmpty());
    EXPECT_TRUE(messaggi.texts().last().startsWith(
        "Errore interno durante l'inserimento del movimento di riposizionamento:\n"))
        << messaggi.texts().last().toStdString();
    EXPECT_TRUE(messaggi.texts().last().contains("deposito rifiutato"));
    // The window stays at the destination with an empty edit, so the user can repeat the last step
    // without typing the others again.
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::PosizioneDestinazione);
    EXPECT_TRUE(f->PosizioneDestinazione_Edit->text().isEmpty());
    EXPECT_EQ(log(), "");
    EXPECT_EQ(movimenti(), "");
    EXPECT_EQ(a.StockUbicazione("ART1", "L1"), "5");
    // Empty rather than "0": not even a stock row for L2 was left behind.
    EXPECT_EQ(a.StockUbicazione("ART1", "L2"), "");

    a.esegui("DROP TRIGGER NO_DEPOSITO");
    invio("L2");
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::Articolo);
    // One row in all: the failed attempt left none, and the retry did not log twice.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LOGRIPOSUBIC"), 1);
    EXPECT_EQ(movimenti(), "RN:2@L1|C1|null RP:2@L2|null|F1");
}

TEST_F(Riposizionamento, WhileAClosingHoldsTheWarehouseAMoveIsRefusedAndWritesNothing)
{
    apri();
    finoAllaDestinazione("ART1", "2", "L1");
    // The closing is held on warehouse 1, the one the move works in, for as long as this object
    // lives. It is taken after the first three steps, so the refusal comes when the move is about
    // to be written.
    auto chiusura = std::make_unique<warf::TPresaChiusura>(a.Connessione(), 1);
    messaggi.clear();
    invio("L2");
    // The whole list is compared, so the refusal must be the only message shown since the clear
    // above.
    EXPECT_EQ(messaggi.texts(), QStringList{warf::TestoChiusuraInCorso()});
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::PosizioneDestinazione);
    EXPECT_EQ(log(), "");
    EXPECT_EQ(movimenti(), "");
    EXPECT_EQ(a.StockUbicazione("ART1", "L1"), "5");

    // The closing over, the same move goes through.
    chiusura.reset();
    invio("L2");
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::Articolo);
    EXPECT_EQ(movimenti(), "RN:2@L1|C1|null RP:2@L2|null|F1");
}

TEST_F(Riposizionamento, AnUncodedDestinationIsCreatedWithItsClassOrRefused)
{
    apri();
    finoAllaDestinazione("ART1", "1", "L1");
    messaggi.answer(plat::mrNo);
    invio("NUOVA");
    EXPECT_EQ(messaggi.texts().last(),
              QString::fromUtf8("Attenzione: l'ubicazione \"NUOVA\" non è codificata.\n\nCrearla ora?"));
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::PosizioneDestinazione);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM UBICAZIONI WHERE CODICEUBICAZIONE = 'NUOVA'"), 0);

    // Yes, then Ok without a class (refused), then the second class.
    QStringList classi;
    // Counts the openings of the class dialog. The first presses Ok without a class and then
    // cancels, the second chooses one.
    int giro = 0;
    plat::ModalDriver d([&](plat::Form& form) {
        auto* c = dynamic_cast<warf::TInventarioRiposizNUbicazForm*>(&form);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->caption(), "Class. ubicazione");
        for (int i = 0; i < c->ComboClassificazione1->count(); ++i) classi << c->ComboClassificazione1->itemText(i);
        if (giro++ == 0) {
            c->ButtonOk->click();
            // The message is checked while the dialog is still open: Ok without a class must not
            // close it. The reject that follows ends it, otherwise the Enter that opened it would
            // never return.
            EXPECT_EQ(messaggi.texts().last(), "È necessario selezionare una classificazione");
            c->reject();
            return;
        }
        c->ComboClassificazione1->setCurrentIndex(1);
        c->ButtonOk->click();
    });
    messaggi.answer(plat::mrYes);
    invio("NUOVA");
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::PosizioneDestinazione);
    // Saying Yes to the question is not enough: with the dialog cancelled, the location is not
    // created and the move waits at the same step.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM UBICAZIONI WHERE CODICEUBICAZIONE = 'NUOVA'"), 0);
    messaggi.answer(plat::mrYes);
    invio("NUOVA");
    // The list is filled again at the second opening, so only the first two entries are compared.
    EXPECT_EQ(classi.mid(0, 2), (QStringList{"Pallet", "Scaffale"}));
    // The combo shows the description "Scaffale", while the location stores the code of that
    // class.
    EXPECT_EQ(a.scalare("SELECT CLASSIFICAZIONE1 FROM UBICAZIONI WHERE MAGAZZINO = 1 AND CODICEUBICAZIONE = 'NUOVA'"), "SC");
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::Articolo);
    // The Enter that created the location also completed the move, with its one piece.
    EXPECT_EQ(a.StockUbicazione("ART1", "NUOVA"), "1");
}

TEST_F(Riposizionamento, IncompleteSettingsForbidEveryMoveAndClosingMidwayAsks)
{
    a.tabx(QStringLiteral("TagNonUbicato"), QString());
    apri();
    EXPECT_EQ(messaggi.texts().last(), "Attenzione: manca la parametrizzazione di \"Tag riconoscimento non ubicato\"");
    EXPECT_FALSE(f->ButtonConferma[0]->isEnabled());
    // Enter is refused like the disabled button, so the keyboard offers no way past incomplete
    // settings.
    invio("ART1");
    EXPECT_EQ(f->Passo(), TInventarioRiposizForm::Articolo);
    f.reset();
    // The tag is still blank from above, so two settings are missing now. One missing setting is
    // named; with two the message speaks of the whole section.
    a.tabx(QStringLiteral("CauRettIncRiposiz"), QString());
    apri();
    EXPECT_EQ(messaggi.texts().last(), "Attenzione: sezione \"Impostazioni riposizionamento\" incompleta");
    f.reset();

    // Restores all the settings, because both blanked ones would still stop the window from
    // working.
    a.ImpostazioniRiposiz();
    apri();
    invio("ART1");
    messaggi.answer(plat::mrNo);
    // Index 1 is the close button of the quantity step. With an article already entered, closing
    // asks first, and No keeps the window open.
    f->ButtonChiudi[1]->click();
    EXPECT_EQ(messaggi.texts().last(), "Confermi di voler chiudere senza completare l'operazione?");
    EXPECT_TRUE(f->isVisible());
    messaggi.answer(plat::mrYes);
    f->ButtonChiudi[1]->click();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Riposizionamento, SettingsWindowShowsDecodesAndSavesAsTyped)
{
    warf::TImpoInventarioRiposizForm w(a.Modulo());
    EXPECT_EQ(w.caption(), "Impostazioni riposizionamento - Utente: mario - Ditta: DITTA");
    EXPECT_EQ(w.Edit[2]->text(), "RN");
    EXPECT_EQ(w.Descrizioni[4]->text(), "Cliente rettifiche");
    EXPECT_EQ(w.Descrizioni[5]->text(), "Fornitore rettifiche");
    // Changing the code clears its description at once, so the old name is not left beside a new
    // code. Decoding a code that does not exist leaves it empty.
    w.Edit[4]->setText("NESSUNO");
    EXPECT_TRUE(w.Descrizioni[4]->text().isEmpty());
    w.Decodifica(4);
    EXPECT_TRUE(w.Descrizioni[4]->text().isEmpty());
    w.Edit[0]->setText("RIPOS 2026");
    w.show();
    w.ButtonOk->click();
    EXPECT_FALSE(w.isVisible());
    // The user column is null, so these settings are shared and not tied to the user who saved
    // them.
    EXPECT_EQ(a.scalare("SELECT TESTO FROM TABX WHERE NOME = 'NomeRiposiz' AND UTENTE IS NULL"), "RIPOS 2026");
    // The unknown customer is saved as it was typed; saving does not require the code to exist.
    EXPECT_EQ(a.scalare("SELECT TESTO FROM TABX WHERE NOME = 'CliRettDecRiposiz' AND UTENTE IS NULL"), "NESSUNO");

    // Escape leaves without saving.
    warf::TImpoInventarioRiposizForm x(a.Modulo());
    x.show();
    x.Edit[0]->setText("MAI SALVATO");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(x.Edit[0], &esc);
    EXPECT_FALSE(x.isVisible());
    // The value saved by the first window is still there, so closing with Escape dropped the typed
    // text.
    EXPECT_EQ(a.scalare("SELECT TESTO FROM TABX WHERE NOME = 'NomeRiposiz' AND UTENTE IS NULL"), "RIPOS 2026");
}

} // namespace
