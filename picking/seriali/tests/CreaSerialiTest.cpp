// The serial generation dialog: the checks of each button in each mode,
// the lot decision, the printer list and its stored choice, the supplier's
// name, the lot look-up, the help text, the read-only state and the check
// it opens.
#include <gtest/gtest.h>

#include "framework/search/RicercaAzinel.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/seriali/CheckSerialiForm.h"
#include "picking/seriali/CreaSerialiForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioSerialiRighe.h"
#include "warehouse/windows/etichette/StampanteEtichette.h"

using namespace warf;

namespace {

// Checks what the serial dialog refuses, what it decides about the lot and what it stores, without
// a printer or search library at work. The fixture swaps in this printer and saves the search
// function, which a test may replace; TearDown puts everything back. apri() builds a form from row
// counts and flags, a test sets the mode and fields, and the real buttons are clicked. Results are
// read from the scripted messages, modalResult(), Azione and CreaLotto. The lots are real rows in
// the archive, because the lot decision looks them up.
class StampanteProva : public TStampanteEtichetteArticolo {
public:
    using TStampanteEtichetteArticolo::TStampanteEtichetteArticolo;
    // With the empty entry in front, Zebra is index 1 of the combo and Ufficio index 2; the tests
    // select them by these positions.
    void RitornaStampanti(QStringList& s) override { s << "Zebra,ZDesigner,USB001" << "Ufficio,HP,LPT1"; }
    bool StampaSuTermica(const QString&, const QString&, const QString&, bool) override { return false; }
    bool StampaEtichettaArticolo(const QString&, const QString&, const QString&, bool) override { return false; }
    void ElencoVariabiliEtichetta(QStringList&) override {}
};

class CreaSeriali : public testing_support::ArchivioSerialiRighe {
protected:
    void SetUp() override
    {
        ArchivioSerialiRighe::SetUp();
        // Saved before a test can replace it. The function is reached through a reference, so a
        // replacement would otherwise last beyond the test.
        ricercaOriginale = RicercaAzinelSostituibile();
        RegistraStampanteEtichette([](QObject* o, TDataModuleWarf*) { return new StampanteProva(o); });
    }
    void TearDown() override
    {
        RegistraStampanteEtichette({});
        // The look-up test installs a lambda that refers to its own local variables. Restoring the
        // saved function here keeps that lambda from being called once they are gone.
        RicercaAzinelSostituibile() = ricercaOriginale;
        RegistraApertura(Finestre::RicercaFornitore, {});
        ArchivioSerialiRighe::TearDown();
    }
    // The dialog for a current row with an article and no serial, of the
    // article ART1 without extension.
    std::unique_ptr<TCreaSerialiForm> apri(int righe = 1, int conSeriale = 0, bool piuArticoli = false)
    {
        // The form is told the counts instead of finding them: righe rows with an article,
        // conSeriale of them with a serial. The cases can thus describe a document that the
        // archive does not hold.
        auto f = std::make_unique<TCreaSerialiForm>(nullptr, modulo(), righe, conSeriale, piuArticoli);
        // Set after construction and before the form is returned, so a case can still overwrite
        // them, as "row without article" does.
        f->RigaCorrenteConArticolo = true;
        f->CodiceArticolo = QStringLiteral("ART1");
        return f;
    }
    // Writes a lot that expires on 31 March 2026, the date the look-up test later expects in the
    // expiry field. An article without extension is given as an empty text.
    void lotto(const QString& codice, const QString& articolo, const QString& estensione, const QString& fornitore,
               const QString& anno)
    {
        // The year goes in as a bare number, so an empty one is written as NULL; left empty it
        // would leave a gap between two commas and break the statement.
        sql(QStringLiteral("INSERT INTO LOTTI (ID, CODICELOTTO, CODICEARTICOLO, ESTENSIONE, CODICEFORNITORE, ANNOCREAZIONE, "
                           "DATASCADENZA) VALUES (GEN_ID(IDLOTTICOUNTER, 1), %1, %2, %3, %4, %5, '2026-03-31')")
                .arg(t(codice), t(articolo), t(estensione), t(fornitore), anno.isEmpty() ? QStringLiteral("NULL") : anno));
    }
    FunzioneRicercaAzinel ricercaOriginale;
    plat::ScriptedMessages msg;
};

} // namespace

// Each case opens its own form and clicks a real button, so it covers the way from the button to
// its check. The cases vary the mode, the counts and one or two fields.
TEST_F(CreaSeriali, EachButtonRefusesWhatItsModeCannotTake)
{
    using M = ModoGenerazioneSeriali;
    const struct {
        const char* caso;
        M modo;
        // A pointer to member, because no form exists yet when the table is built; the loop
        // applies it to the form of each case.
        QPushButton* TCreaSerialiForm::*pulsante;
        std::function<void(TCreaSerialiForm&)> prepara;
        // Passed on to apri(). "no rows with articles" gives 0 rows, while "print, not every row"
        // gives 2 rows with 1 serial.
        int righe, conSeriale;
        bool piuArticoli;
        // Matched to the letter. For several articles Genera says "con articoli diversi", while
        // Genera e stampa and the lot look-up say "con più articoli diversi"; both wordings must
        // stay as they are.
        QString messaggio;
    } casi[] = {
        {"row with a serial", M::RigaCorrente, &TCreaSerialiForm::ButtonGenera,
         [](TCreaSerialiForm& f) { f.RigaCorrenteConSeriale = true; }, 1, 1, false,
         "Per la riga corrente è già presente il seriale"},
        {"row without article", M::RigaCorrenteSplitta, &TCreaSerialiForm::ButtonGenera,
         [](TCreaSerialiForm& f) { f.RigaCorrenteConArticolo = false; }, 1, 0, false,
         "Per la riga corrente non è stato inserito l'articolo"},
        {"parcels missing", M::RigaCorrenteSplitta, &TCreaSerialiForm::ButtonGenera, {}, 1, 0, false,
         "È necessario impostare il N° colli"},
        {"parcels not an integer", M::RigaCorrenteSplitta, &TCreaSerialiForm::ButtonGenera,
         [](TCreaSerialiForm& f) { f.EditNColli->setText("2,5"); }, 1, 0, false,
         "È necessario impostare un N° colli valido"},
        {"quantity per parcel missing", M::DuplicaEScalaDaRigaCorrente, &TCreaSerialiForm::ButtonGenera,
         [](TCreaSerialiForm& f) { f.EditNColli->setText("2"); }, 1, 0, false,
         "È necessario impostare la quantità per collo"},
        {"quantity per parcel not a number", M::DuplicaEScalaDaRigaCorrente, &TCreaSerialiForm::ButtonGenera,
         [](TCreaSerialiForm& f) { f.EditNColli->setText("2"); f.EditQtaPerCollo->setText("tre"); }, 1, 0, false,
         "È necessario impostare una quantità per collo valida"},
        {"no rows with articles", M::TutteLeRigheSenzaLotto, &TCreaSerialiForm::ButtonGenera, {}, 0, 0, false,
         "Non sono state rilevate righe con articoli"},
        {"rows with serials", M::TutteLeRigheConLotto, &TCreaSerialiForm::ButtonGenera, {}, 3, 1, false,
         "Sono state rilevate delle righe con seriali già assegnati"},
        {"several articles, Genera", M::TutteLeRigheConLotto, &TCreaSerialiForm::ButtonGenera, {}, 3, 0, true,
         "Hai scelto di generare i seriali di più righe con articoli diversi. Non possono avere lo stesso lotto. Per "
         "assegnare il lotto passa al modo riga corrente"},
        {"several articles, Genera e stampa", M::TutteLeRigheConLotto, &TCreaSerialiForm::ButtonGeneraStampa, {}, 3, 0,
         true,
         "Hai scelto di generare i seriali di più righe con più articoli diversi. Non possono avere lo stesso lotto. "
         "Per assegnare il lotto passa al modo riga corrente"},
        {"several articles, lot look-up", M::TutteLeRigheConLotto, &TCreaSerialiForm::ButtonLotto, {}, 3, 0, true,
         "Hai scelto di generare i seriali di più righe con più articoli diversi. Non possono avere lo stesso lotto. "
         "Per assegnare il lotto passa al modo riga corrente"},
        {"creation date", M::RigaCorrente, &TCreaSerialiForm::ButtonGenera,
         [](TCreaSerialiForm& f) { f.EditDataCreazione->setText("32/01/2024"); }, 1, 0, false,
         "Attenzione: la data creazione non è valida"},
        {"year", M::TutteLeRigheSenzaLotto, &TCreaSerialiForm::ButtonGenera,
         [](TCreaSerialiForm& f) { f.EditAnnoCreazione->setText("2O24"); }, 2, 0, true,
         "Attenzione: l'anno creazione non è valido"},
        {"expiry", M::RigaCorrente, &TCreaSerialiForm::ButtonGenera,
         [](TCreaSerialiForm& f) { f.EditDataScadenza->setText("31/02/2024"); }, 1, 0, false,
         "Attenzione: la data scadenza non è valida"},
        {"no printer", M::RigaCorrente, &TCreaSerialiForm::ButtonGeneraStampa, {}, 1, 0, false,
         "Attenzione: è necessario impostare la stampante di appoggio"},
        {"print, row without serial", M::RigaCorrente, &TCreaSerialiForm::ButtonStampa, {}, 1, 0, false,
         "La riga corrente non ha il seriale"},
        {"print in mode 1", M::RigaCorrenteSplitta, &TCreaSerialiForm::ButtonStampa, {}, 1, 1, false,
         "Operazione non disponibile per questo modo"},
        {"print, no serials", M::TutteLeRigheSenzaLotto, &TCreaSerialiForm::ButtonStampa, {}, 2, 0, false,
         "Non sono state rilevate righe con seriali"},
        {"print, not every row", M::TutteLeRigheConLotto, &TCreaSerialiForm::ButtonStampa, {}, 2, 1, false,
         "Non tutte le righe hanno il seriale"},
        {"print without printer", M::RigaCorrente, &TCreaSerialiForm::ButtonStampa,
         [](TCreaSerialiForm& f) { f.RigaCorrenteConSeriale = true; }, 1, 1, false,
         "Attenzione: è necessario impostare la stampante di appoggio"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        auto f = apri(c.righe, c.conSeriale, c.piuArticoli);
        // The mode is set before prepara, so the fields are filled in the mode in which the button
        // is then clicked.
        f->ImpostaModoGenerazione(c.modo);
        if (c.prepara) c.prepara(*f);
        msg.clear();
        ((*f).*(c.pulsante))->click();
        // The whole list is compared, so a second message fails the case too. In "parcels missing"
        // the quantity per parcel is empty as well, yet only the parcels are mentioned: the check
        // stops at the first problem.
        EXPECT_EQ(msg.texts(), QStringList({c.messaggio}));
        EXPECT_NE(f->modalResult(), plat::mrOk);
    }
}

// An accepted choice closes the form with the action and sets CreaLotto to say whether a lot has
// to be created; an incompatible lot leaves the form open.
TEST_F(CreaSeriali, ValidChoicesCloseWithTheActionAndTheLotDecision)
{
    // L1 fits the article of apri(), L2 belongs to another article with an extension, and L3 has
    // neither supplier nor year.
    lotto("L1", "ART1", "", "2000", "2024");
    lotto("L2", "ART2", "42", "2000", "2024");
    lotto("L3", "ART1", "", "", "");
    const struct {
        const char* caso;
        // The three values are looked up together. L1 with 2000 and 2024 exists, so nothing is
        // created; L1 with 2025 matches no row, so a lot is. L3 with supplier 2000 does not match
        // the L3 stored without one, and again a lot is created.
        QString codice, fornitore, anno;
        ModoGenerazioneSeriali modo;
        // creaLotto is compared only when ok is true; for the refused case its value plays no
        // part.
        bool ok, creaLotto;
        // The accepted cases leave it out, which makes it an empty QString, and the loop then
        // expects no message.
        QString messaggio;
    } casi[] = {
        {"no lot code", "", "2000", "2024", ModoGenerazioneSeriali::RigaCorrente, true, false},
        {"unknown triple", "NUOVO", "2000", "2024", ModoGenerazioneSeriali::RigaCorrente, true, true},
        {"lot of the article", "L1", "2000", "2024", ModoGenerazioneSeriali::RigaCorrente, true, false},
        {"same code, another year", "L1", "2000", "2025", ModoGenerazioneSeriali::RigaCorrente, true, true},
        {"lot without supplier and year", "L3", "", "", ModoGenerazioneSeriali::RigaCorrente, true, false},
        {"the supplier must match a null one too", "L3", "2000", "", ModoGenerazioneSeriali::RigaCorrente, true, true},
        {"mode 3 has no lot", "L2", "2000", "2024", ModoGenerazioneSeriali::TutteLeRigheSenzaLotto, true, false},
        {"lot of another article", "L2", "2000", "2024", ModoGenerazioneSeriali::RigaCorrente, false, false,
         "Il lotto scelto non è compatibile con l'articolo \"ART2\", est. \"42\""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Two rows without serials, so that the case in mode 3 has rows to work on and is not
        // refused for their absence.
        auto f = apri(2);
        f->ImpostaModoGenerazione(c.modo);
        f->EditCodiceLotto->setText(c.codice);
        f->EditFornitore->setText(c.fornitore);
        f->EditAnnoCreazione->setText(c.anno);
        // Generating with print is refused without a printer, so one is chosen to let the lot
        // alone decide the outcome.
        f->ComboStampante->setCurrentIndex(1);
        msg.clear();
        f->ButtonGeneraStampa->click();
        EXPECT_EQ(f->modalResult() == plat::mrOk, c.ok);
        EXPECT_EQ(msg.texts(), c.messaggio.isEmpty() ? QStringList() : QStringList({c.messaggio}));
        if (c.ok) {
            EXPECT_EQ(f->Azione, AzioneSeriali::GeneraEStampa);
            // In mode 3 the lot fields have no effect: L2 belongs to ART2 and is refused in the
            // current-row mode, but here it passes and no lot is created.
            EXPECT_EQ(f->CreaLotto, c.creaLotto);
        }
    }
    // The decision itself, for a lot of another article without extension
    // written by another user while the dialog is open (the dialog's
    // context already holds a snapshot).
    auto f = apri();
    // The order matters. If the transaction started after the insert, L4 would be visible anyway
    // and the case would prove nothing about a lot written later.
    f->DM.Contesto()->IBTransaction1.startIfNeeded();
    lotto("L4", "ART3", "", "", "");
    f->EditCodiceLotto->setText("L4");
    try {
        f->ValutaCreazioneLotto();
        // Reached only when no exception came; without this line a lot wrongly accepted would pass
        // unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const ErroreDocumento& e) {
        // L4 has no extension, so the text ends after the article, without the "est." part that L2
        // gets.
        EXPECT_EQ(e.text(), "Il lotto scelto non è compatibile con l'articolo \"ART3\"");
    }
}

TEST_F(CreaSeriali, PrintInAllRowsModesNoticesLotsAndGoesOn)
{
    // Both rows have a serial, which gets past the refusals for no serials and for rows still
    // without one.
    auto f = apri(2, 2);
    f->PresentiSerialiConLotto = true;
    f->ImpostaModoGenerazione(ModoGenerazioneSeriali::TutteLeRigheSenzaLotto);
    f->ComboStampante->setCurrentIndex(2);
    f->ButtonStampa->click();
    // A notice, not a refusal: the same click shows it and still closes the form with OK.
    EXPECT_EQ(msg.texts(), QStringList({"Sono state rilevate righe con lotto"}));
    EXPECT_EQ(f->modalResult(), plat::mrOk);
    EXPECT_EQ(f->Azione, AzioneSeriali::Stampa);
}

TEST_F(CreaSeriali, PrinterListStartsEmptyAndTheStoredPrinterComesBackOnlyWhenListed)
{
    {
        auto f = apri();
        // The empty entry plus the two printers of the stub.
        ASSERT_EQ(f->ComboStampante->count(), 3);
        EXPECT_EQ(f->ComboStampante->itemText(0), "");
        EXPECT_EQ(f->ComboStampante->itemText(1), "Zebra,ZDesigner,USB001");
        // Nothing is selected at first, not even the empty entry, which would be index 0.
        EXPECT_EQ(f->ComboStampante->currentIndex(), -1);
        f->ComboStampante->setCurrentIndex(2);
        f->close();   // stored on every close, whatever the result
    }
    EXPECT_EQ(apri()->ComboStampante->currentText(), "Ufficio,HP,LPT1");
    // Replaces the stored name with one the printer does not list. The form must then select
    // nothing instead of adding the name or falling back on another printer.
    modulo().SettaValoreTabX(QStringLiteral("StampanteSeriali"), QStringLiteral("Sparita,X,LPT9"), true);
    EXPECT_EQ(apri()->ComboStampante->currentIndex(), -1);
    // Without a label printer only the empty entry is there.
    RegistraStampanteEtichette({});
    auto f = apri();
    // One and not zero: the empty entry does not depend on a printer being registered.
    EXPECT_EQ(f->ComboStampante->count(), 1);
}

TEST_F(CreaSeriali, ModesEnableTheParcelFieldsAndReadOnlyLeavesCloseHelpAndCheck)
{
    auto f = apri();
    EXPECT_EQ(f->ModoGenerazione(), ModoGenerazioneSeriali::RigaCorrente);
    EXPECT_EQ(f->EditDataCreazione->text(), plat::dateToStr(QDate::currentDate()));
    EXPECT_FALSE(f->EditNColli->isEnabled());
    // Item 2 is a mode that needs both the number of parcels and the quantity for each, so both
    // fields open.
    f->RadioTipoGenerazione->button(2)->click();
    EXPECT_TRUE(f->EditNColli->isEnabled());
    EXPECT_TRUE(f->EditQtaPerCollo->isEnabled());
    f->EditQtaPerCollo->setFocus();
    f->EditQtaPerCollo->insert(QString());
    // Qt sends textEdited only for edits by the user, not for setText(), so it is emitted by hand.
    // Nothing wrote "1.5" into the field itself: the "1,5" expected next has to come from the
    // argument of the signal, with the point turned into a comma.
    emit f->EditQtaPerCollo->textEdited("1.5");
    EXPECT_EQ(f->EditQtaPerCollo->text(), "1,5");
    // Item 4 covers all rows with a lot, so the parcel quantity closes while the lot code stays
    // open.
    f->RadioTipoGenerazione->button(4)->click();
    EXPECT_FALSE(f->ButtonQtaPerCollo->isEnabled());
    EXPECT_TRUE(f->EditCodiceLotto->isEnabled());

    f->SetSolaLettura();
    QStringList attivi;
    // Gathers the enabled buttons and input fields at any depth, leaving out those without an
    // object name. A control added to the form and forgotten by SetSolaLettura() would turn up in
    // this list.
    for (QWidget* w : f->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && w->isEnabled() &&
            (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
             qobject_cast<QPlainTextEdit*>(w)))
            attivi << w->objectName();
    // findChildren() gives no alphabetical order, so the names are sorted before they are
    // compared.
    attivi.sort();
    EXPECT_EQ(attivi, QStringList({"ButtonCheck", "ButtonChiudi", "ButtonHelp"}));

    f->ButtonHelp->click();
    EXPECT_EQ(msg.texts(), QStringList({"Report di stampa: \"Seriale-lotto.txt\"\r\rTag riconosciuti:\r<ARTICOLO>\r"
                                        "<ESTENSIONE>\r<DESCRIZIONE>\r<SERIALE>\r<DATACREAZIONE>\r<LOTTO>\r<DATASCADENZA>"}));
}

TEST_F(CreaSeriali, CheckOpensTheSerialCheckOfTheDocument)
{
    // Written with this-> because the new variable already hides the method of the same name
    // inside its own initialiser.
    const qint64 nota = this->nota(true);
    auto f = apri();
    f->IDDocumento = QString::number(nota);
    f->TipoDocumento = QStringLiteral("DCAR");
    QString documento;
    // Installed before the click, as the check window is modal and the click returns only once it
    // is closed. The lambda therefore has to read the window's fields and close it as well.
    plat::ModalDriver d([&](plat::Form& w) {
        auto* c = qobject_cast<TCheckSerialiForm*>(&w);
        // In a lambda ASSERT_NE leaves only the lambda, not the test; it still keeps the lines
        // below from using a null pointer.
        ASSERT_NE(c, nullptr);
        documento = c->IDDocumento + QLatin1Char('/') + c->TipoDocumento;
        c->ButtonCheck->click();
        c->ButtonChiudi->click();
    });
    f->ButtonCheck->click();
    EXPECT_EQ(d.captions(), QStringList({"Check seriali"}));
    EXPECT_EQ(documento, QString::number(nota) + "/DCAR");
    // This text comes from the ButtonCheck click inside the check window, which shows that the
    // note really was examined there.
    EXPECT_EQ(msg.texts(), QStringList({"Non sono state trovate righe con quantità"}));
}

TEST_F(CreaSeriali, SupplierAndLotLookUpsFillTheFields)
{
    lotto("L1", "ART1", "", "2000", "2023");
    // The id comes from a generator, so it is read back; the replaced search answers with an id,
    // not with the lot code.
    const QString idLotto = val(QStringLiteral("SELECT ID FROM LOTTI WHERE CODICELOTTO = 'L1'"));
    QString richiesta;
    // Keeps the request for the checks below and answers as if the user had picked L1.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta = idLotto;
        return true;
    };
    RegistraApertura(Finestre::RicercaFornitore, [](TRichiestaApertura& r) {
        // The supplier counts as chosen only in this mode, so opening the window in another one
        // would leave the field unfilled.
        r.Scelto = r.Modo == QLatin1String("SettaPerRicerca");
        r.Valori[QStringLiteral("CODICE")] = QStringLiteral("2000");
    });
    auto f = apri();
    f->ButtonFornitore->click();
    EXPECT_EQ(f->EditFornitore->text(), "2000");
    // The name follows once the timer fires; a code that is not there
    // leaves it empty.
    EXPECT_TRUE(f->MemoRagSoc->toPlainText().isEmpty());
    EXPECT_TRUE(f->TimerFornitore.isActive());
    // Called directly instead of waiting for the timer to fire.
    f->TimerFornitoreTimer();
    EXPECT_EQ(f->MemoRagSoc->toPlainText(), "Fornitori Srl");
    f->EditFornitore->setText("9999");
    f->TimerFornitoreTimer();
    EXPECT_TRUE(f->MemoRagSoc->toPlainText().isEmpty());

    // L1 was stored without an extension; this one serves only to show up in the request.
    f->EstensioneCodice = QStringLiteral("XL");
    f->ButtonLotto->click();
    EXPECT_TRUE(richiesta.contains("<NomeTabella>LOTTI</NomeTabella>")) << richiesta.toStdString();
    // The article code and the extension are joined without a separator, ART1 and XL giving
    // ART1XL, between acute accents and not apostrophes.
    EXPECT_TRUE(richiesta.contains(QString::fromUtf8("´ART1XL´"))) << richiesta.toStdString();
    EXPECT_EQ(f->EditCodiceLotto->text(), "L1");
    // The field held 9999 before the look-up, so 2000 must come from the lot. Year and expiry
    // follow from the same row, with 2026-03-31 shown day first.
    EXPECT_EQ(f->EditFornitore->text(), "2000");
    EXPECT_EQ(f->EditAnnoCreazione->text(), "2023");
    EXPECT_EQ(f->EditDataScadenza->text(), "31/03/2026");

    // A failure inside the search library is told in its own words.
    RicercaAzinelSostituibile() = [](const QString&, int, QString&) -> bool { throw std::runtime_error("rotto"); };
    msg.clear();
    f->ButtonLotto->click();
    // The text of the exception, "rotto", does not reach the user, and the exception does not
    // leave the click.
    EXPECT_EQ(msg.texts(), QStringList({"Errore nell'accesso alla DLL Azinel"}));
}
