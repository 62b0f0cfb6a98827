// The supplier-order serial dialog: the click rules, the refusals of each
// button, the row range and its check, the per-user choices kept from one
// opening to the next, the custom reports and the row selection.
#include <gtest/gtest.h>

#include "framework/ui/dialogs/EditData.h"
#include "picking/seriali/CreaSeriali23Form.h"
#include "picking/seriali/CreaSeriali23SelRigaForm.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioSerialiRighe.h"
#include "warehouse/windows/etichette/StampanteEtichette.h"

using namespace warf;

namespace {

// Runs the dialog with a label printer that offers one name and prints nothing, so the tests see
// which choices the dialog accepts, what it says and what it remembers. The fixture adds rows and
// custom reports to the base archive and registers this printer before a test opens a form. A test
// then sets fields, clicks, and reads the last scripted message, modalResult() and Scelta(). Forms
// opened one after another in a test share the same modulo(), through which the stored choices
// come back.
class StampanteProva23 : public TStampanteEtichetteArticolo {
public:
    using TStampanteEtichetteArticolo::TStampanteEtichetteArticolo;
    // One entry with commas inside its name. The tests pick it with index 1, as index 0 of the
    // combo is the case without a printer.
    void RitornaStampanti(QStringList& s) override { s << "Zebra,ZDesigner,USB001"; }
    bool StampaSuTermica(const QString&, const QString&, const QString&, bool) override { return false; }
    bool StampaEtichettaArticolo(const QString&, const QString&, const QString&, bool) override { return false; }
    void ElencoVariabiliEtichetta(QStringList&) override {}
};

class CreaSeriali23 : public testing_support::ArchivioSerialiRighe {
protected:
    // The base set-up comes first, then the orders, then their ids: the rows added in the step
    // below need both ids to be known.
    void SetUp() override
    {
        ArchivioSerialiRighe::SetUp();
        ordiniFornitori();
        // Order "0003" has rows 1 and 2; rows 3 to 12 are added.
        ordine = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0003"));
        // Second order, used to show that the row range remembered for one order is not proposed
        // for another.
        altro = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"));
        inst.companyStep(QStringLiteral("CreaSeriali23"), [&] {
            // These rows make 12 the highest row number, which is why the range check refuses 13
            // and the selection grid counts 12 rows.
            for (int n = 3; n <= 12; ++n) rigaOrdineFornitore(ordine, n, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 1);
            rigaOrdineFornitore(altro, 4, QStringLiteral("ART1"), QStringLiteral("Altra"), 1, 1);
            // Zeta is inserted before Alfa, so a combo left in insertion order would fail the
            // check that item 0 is Alfa. Index 1 is then Zeta, the name ChoicesAreKeptPerUser
            // expects.
            sql(QStringLiteral("INSERT INTO REPORTETICPERS (ID, DESCRIZIONE) VALUES (GEN_ID(IDREPORTETICPERSCOUNTER, 1), 'Zeta')"));
            sql(QStringLiteral("INSERT INTO REPORTETICPERS (ID, DESCRIZIONE) VALUES (GEN_ID(IDREPORTETICPERSCOUNTER, 1), 'Alfa')"));
        });
        RegistraStampanteEtichette([](QObject* o, TDataModuleWarf*) { return new StampanteProva23(o); });
    }
    void TearDown() override
    {
        // The registration is not a member of the fixture, so it has to be taken back by hand or
        // it would still be there for the next test.
        RegistraStampanteEtichette({});
        ArchivioSerialiRighe::TearDown();
    }
    // Builds the form without showing it. ScegliRiga answers the row choice: with risposta empty
    // it hands back the proposal p, otherwise it returns risposta, so a proposal of "3" with
    // risposta "9" gives "9". The lambda holds this, so the form must not outlive the fixture.
    std::unique_ptr<TCreaSeriali23Form> apri(qint64 id)
    {
        auto f = std::make_unique<TCreaSeriali23Form>(nullptr, modulo(), id);
        f->ScegliRiga = [this](const QString& p) { return risposta.isEmpty() ? p : risposta; };
        return f;
    }
    // Clicks the radio item of the group as the user would.
    static void scegli(QButtonGroup* g, int i) { g->button(i)->click(); }
    // Only the last text counts, and earlier ones go unnoticed. The empty test is needed because
    // last() must not be called on an empty list.
    QString ultimo() const
    {
        const QStringList t = msg.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    qint64 ordine = 0, altro = 0;
    // Row the user is taken to pick. It stays set from one form to the next until a test clears
    // it.
    QString risposta;
    plat::ScriptedMessages msg;
};

} // namespace

// One form goes through a chain of clicks, so each block starts from the state the previous one
// left. Moving a block changes what the later ones test.
TEST_F(CreaSeriali23, ClickRules)
{
    auto f = apri(ordine);
    // In Qt isVisible() is true only when the window is shown too; without this call the positive
    // visibility checks below would fail.
    f->show();
    // Start: current row, goods labels, report 0, no thermal.
    EXPECT_FALSE(f->EditRigaIniziale->isVisible());
    EXPECT_TRUE(f->ButtonGenera->isEnabled());
    EXPECT_FALSE(f->ComboReportPers->isVisible());
    EXPECT_FALSE(f->CheckCopiaSuClipboard->isEnabled());
    EXPECT_EQ(f->EditProduttore->text(), QStringLiteral("0"));
    EXPECT_EQ(f->EditProduttore->maxLength(), 1);
    // Item 2 is the row range: its fields appear and both generating buttons go off. Item 1 then
    // brings Genera back.
    scegli(f->RadioTipoGenerazione, 2);
    EXPECT_TRUE(f->EditRigaIniziale->isVisible());
    EXPECT_TRUE(f->ButtonRigaFinale->isVisible());
    EXPECT_FALSE(f->ButtonGenera->isEnabled());
    EXPECT_FALSE(f->ButtonGeneraStampa->isEnabled());
    scegli(f->RadioTipoGenerazione, 1);
    EXPECT_TRUE(f->ButtonGenera->isEnabled());
    scegli(f->RadioTipoReport, 2);
    EXPECT_TRUE(f->ComboReportPers->isVisible());
    EXPECT_TRUE(f->ButtonReportPers->isVisible());
    EXPECT_EQ(f->ComboReportPers->count(), 2);
    EXPECT_EQ(f->ComboReportPers->itemText(0), QStringLiteral("Alfa"));
    // The switch works in both directions: report editing and the report types go off, while the
    // clipboard copy, disabled at the start, comes on.
    f->CheckStampaSuTermica->click();
    EXPECT_FALSE(f->ButtonEditaReport->isEnabled());
    EXPECT_FALSE(f->RadioTipoReport->button(0)->isEnabled());
    EXPECT_TRUE(f->CheckCopiaSuClipboard->isEnabled());
    // Reached anyway, "Edita report" is refused.
    f->ButtonStampaClick(AzioneSeriali23::EditaReport);
    // A disabled button ignores click() in Qt, so the handler is called directly and the refusal
    // has to come from the handler itself.
    EXPECT_EQ(ultimo(), QStringLiteral("Editazione report non possibile per la stampa su termica"));
    // The thermal switch is still on here. Printing cartons takes away export, generation and the
    // choice for rows without quantity; going back to item 0 returns export.
    scegli(f->RadioTipoStampa, 1);
    EXPECT_FALSE(f->ButtonExport->isEnabled());
    EXPECT_FALSE(f->ButtonGenera->isEnabled());
    EXPECT_FALSE(f->RadioRigheNoQta->button(0)->isEnabled());
    scegli(f->RadioTipoStampa, 0);
    EXPECT_TRUE(f->ButtonExport->isEnabled());
}

// Each case gets a fresh form, so no state leaks from one refusal to the next. The flags about
// serials are set straight on the form, and the archive needs no rows that match them.
TEST_F(CreaSeriali23, ButtonsRefuseWhatTheRowsCannotTake)
{
    using A = AzioneSeriali23;
    const struct {
        const char* caso;
        // Radio ids. For modo, 0 is the current row and 1 all rows; for stampa, 0 is goods, 1
        // cartons, 2 cartons followed by goods and 3 loose goods.
        int modo, stampa;
        A azione;
        // Runs after the two radio clicks, so the clicks cannot undo what it sets. An empty one
        // means that the mode and print type alone are enough for the refusal.
        std::function<void(TCreaSeriali23Form&)> prepara;
        QString messaggio;
    } casi[] = {
        {"all rows, a row with serial", 1, 0, A::Genera, [](auto& f) { f.RigheConSeriale = true; },
         "Nel testo c'è almeno una riga con il seriale già assegnato"},
        {"current row with serial", 0, 0, A::Genera, [](auto& f) { f.RigaCorrenteConSeriale = true; },
         "La riga corrente ha il seriale già assegnato"},
        {"creation date", 0, 0, A::Genera, [](auto& f) { f.EditDataCreazione->setText("31/02/2026"); },
         "Attenzione: la data creazione non è valida"},
        {"no printer", 0, 0, A::GeneraEStampa, [](auto& f) { f.ComboStampante->setCurrentIndex(0); },
         "Attenzione: è necessario impostare la stampante di appoggio"},
        {"no custom report", 0, 0, A::GeneraEStampa,
         [](auto& f) { f.ComboStampante->setCurrentIndex(1); f.RadioTipoReport->button(2)->click(); f.ComboReportPers->setCurrentIndex(-1); },
         "Attenzione: è necessario impostare il report personalizzato"},
        {"all rows, goods, a row without serial", 1, 0, A::Stampa, {}, "Nel testo c'è almeno una riga senza seriale"},
        {"all rows, loose goods, a row without serial", 1, 3, A::Stampa, {}, "Nel testo c'è almeno una riga senza seriale"},
        {"all rows, cartons, none", 1, 1, A::Stampa, [](auto& f) { f.RigheSenzaSeriale = false; },
         "Nel testo non c'è nessuna riga con seriale cartone"},
        {"all rows, both, a row without serial", 1, 2, A::Stampa, [](auto& f) { f.RigheConSerialeCartone = true; },
         "Nel testo c'è almeno una riga senza seriale"},
        {"current row, goods", 0, 0, A::Stampa, {}, "La riga corrente non ha il seriale"},
        {"current row, cartons", 0, 1, A::Stampa, {}, "La riga corrente non ha il seriale cartone"},
        {"current row, both", 0, 2, A::Stampa, {},
         "Il Tipo stampa \"Etichette cartoni seguite da etichette merce\" non è disponibile per la stampa della sola "
         "riga corrente"},
        {"current row, loose goods in a carton", 0, 3, A::Stampa,
         [](auto& f) { f.RigaCorrenteConSerialeCartone = true; f.RigaCorrenteConSeriale = true; },
         "La riga corrente non è di merce sfusa"},
        {"current row, loose goods without serial", 0, 3, A::Stampa, {}, "La riga corrente non ha il seriale"},
        {"export of loose goods", 0, 3, A::ExportFile, {},
         "Operazione disponibile solo per:\r- Solo etichette merce\r- Solo etichette cartoni"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        auto f = apri(ordine);
        scegli(f->RadioTipoGenerazione, c.modo);
        scegli(f->RadioTipoStampa, c.stampa);
        // Calling an empty std::function throws, hence the test for the cases that give {}.
        if (c.prepara) c.prepara(*f);
        // Drops anything said while opening and clicking, so a button that stays silent leaves
        // ultimo() empty and the case fails.
        msg.clear();
        if (c.azione == A::Genera || c.azione == A::GeneraEStampa) f->ButtonGeneraClick(c.azione);
        else if (c.azione == A::ExportFile) f->ButtonExportClick();
        else f->ButtonStampaClick(c.azione);
        // The text also shows which check wins. In mode 0 with loose goods, a row with both its
        // own and a carton serial is refused as not loose; with neither flag set, the same choice
        // reports the missing serial.
        EXPECT_EQ(ultimo(), c.messaggio);
        EXPECT_NE(f->modalResult(), plat::mrOk);
    }
    // Rows without quantity: the question of the chosen handling; No stops.
    auto f = apri(ordine);
    scegli(f->RadioTipoGenerazione, 1);
    scegli(f->RadioRigheNoQta, 1);
    f->RigheSenzaQuantita = true;
    // Answers are given before the click because the question is asked inside it. The same form is
    // used for No and then Yes, so a No must leave it usable.
    msg.answer(plat::mrNo);
    f->ButtonGeneraClick(A::Genera);
    EXPECT_EQ(ultimo(), QStringLiteral("Trovate righe con codice senza quantità, proseguo assegnando quantità 1?"));
    EXPECT_NE(f->modalResult(), plat::mrOk);
    msg.answer(plat::mrYes);
    f->ButtonGeneraClick(A::Genera);
    EXPECT_EQ(f->modalResult(), plat::mrOk);
    EXPECT_EQ(f->Scelta().RigheNoQta, RigheNoQtaSeriali23::MettiUno);
}

// The blocks destroy each form before the next one opens, so what the second form proposes can
// only come from what was stored, not from a live form.
TEST_F(CreaSeriali23, RowRangeIsCheckedAndTheNextOneProposed)
{
    {
        auto f = apri(ordine);
        scegli(f->RadioTipoGenerazione, 2);
        // With both fields empty the message is about the start. "1,5" is refused as a row number,
        // and the limits are 1 and 12, so "0" and "13" are each one step outside.
        const struct {
            const char *inizio, *fine, *messaggio;
        } casi[] = {
            {"", "", "Specificare una riga iniziale"},
            {"x", "", "Specificare una riga iniziale valida"},
            {"1", "", "Specificare una riga finale"},
            {"1", "1,5", "Specificare una riga finale valida"},
            {"0", "3", "Valore minimo ammesso per riga iniziale: 1"},
            {"1", "13", "Valore massimo ammesso per riga finale: 12"},
        };
        for (const auto& c : casi) {
            SCOPED_TRACE(c.messaggio);
            f->EditRigaIniziale->setText(QString::fromUtf8(c.inizio));
            f->EditRigaFinale->setText(QString::fromUtf8(c.fine));
            msg.clear();
            EXPECT_FALSE(f->CheckRangeRighe());
            EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
        }
        // A start after the end is accepted.
        f->EditRigaIniziale->setText(QStringLiteral("7"));
        f->EditRigaFinale->setText(QStringLiteral("5"));
        EXPECT_TRUE(f->CheckRangeRighe());
        // The end needs a start.
        f->EditRigaIniziale->clear();
        f->ButtonRigaFinaleClick();
        EXPECT_EQ(ultimo(), QStringLiteral("Prima è necessario impostare la riga iniziale"));
        // A range up to row 9, printed.
        risposta = QStringLiteral("3");
        // The start just chosen becomes the proposal for the end: UltimaPropostaRiga is "3" while
        // the answer "9" fills the field.
        f->ButtonRigaInizialeClick();
        EXPECT_EQ(f->EditRigaIniziale->text(), QStringLiteral("3"));
        risposta = QStringLiteral("9");
        f->ButtonRigaFinaleClick();
        EXPECT_EQ(f->UltimaPropostaRiga, QStringLiteral("3"));
        EXPECT_EQ(f->EditRigaFinale->text(), QStringLiteral("9"));
        // Clears two conditions that the table of refusals stops on: a row without serial and no
        // printer.
        f->RigheSenzaSeriale = false;
        f->ComboStampante->setCurrentIndex(1);
        f->ButtonStampaClick(AzioneSeriali23::Stampa);
        // ASSERT, because the next block relies on the range 3 to 9 having been accepted.
        ASSERT_EQ(f->modalResult(), plat::mrOk);
        EXPECT_EQ(f->Scelta().RigaIniziale, 3);
        EXPECT_EQ(f->Scelta().RigaFinale, 9);
    }
    risposta.clear();
    {
        // Same order: row 10 proposed, and the mode kept.
        auto f = apri(ordine);
        EXPECT_EQ(f->Scelta().Generazione, GenerazioneSeriali23::SelRighe);
        f->ButtonRigaInizialeClick();
        // The accepted range ended at 9, so the proposal is 9 + 1 = 10.
        EXPECT_EQ(f->UltimaPropostaRiga, QStringLiteral("10"));
    }
    {
        auto f = apri(altro);
        f->ButtonRigaInizialeClick();
        EXPECT_EQ(f->UltimaPropostaRiga, QString());
    }
}

TEST_F(CreaSeriali23, ChoicesAreKeptPerUser)
{
    {
        auto f = apri(ordine);
        f->ComboStampante->setCurrentIndex(1);
        scegli(f->RadioTipoReport, 1);
        f->CheckStampaSuTermica->click();
        scegli(f->RadioRigheNoQta, 1);
        scegli(f->RadioTipoGenerazione, 1);
        // Closed without OK: the choices must be stored all the same, since the next form is
        // expected to show them.
        f->close();
    }
    {
        auto f = apri(ordine);
        EXPECT_EQ(f->ComboStampante->currentText(), QStringLiteral("Zebra,ZDesigner,USB001"));
        EXPECT_TRUE(f->CheckStampaSuTermica->isChecked());
        // The disabled button shows that the restored thermal switch also applies its click rule,
        // not just its tick.
        EXPECT_FALSE(f->ButtonEditaReport->isEnabled());
        EXPECT_EQ(f->RadioTipoReport->checkedId(), 1);
        EXPECT_EQ(f->RadioRigheNoQta->checkedId(), 1);
        EXPECT_EQ(f->RadioTipoGenerazione->checkedId(), 1);
        // A custom report chosen with OK is kept.
        f->CheckStampaSuTermica->click();
        // The thermal switch had to go off first, since it disables the report types and a
        // disabled radio button would ignore this click.
        scegli(f->RadioTipoReport, 2);
        f->ComboReportPers->setCurrentIndex(1);
        f->RigheSenzaSeriale = false;
        f->ButtonStampaClick(AzioneSeriali23::Stampa);
        ASSERT_EQ(f->modalResult(), plat::mrOk);
        EXPECT_EQ(f->Scelta().ReportPersonalizzato, QStringLiteral("Zeta"));
    }
    EXPECT_EQ(modulo().ValoreTabX(QStringLiteral("CreaSeriali23_ReportPers"), true), QStringLiteral("Zeta"));
    // A stored mode that is not a number selects the current row.
    modulo().SettaValoreTabX(QStringLiteral("TipoGenSeriali23"), QStringLiteral("x"), true);
    auto f = apri(ordine);
    // The mode used before was 1, so 0 shows the fallback and not a leftover.
    EXPECT_EQ(f->RadioTipoGenerazione->checkedId(), 0);
}

TEST_F(CreaSeriali23, CustomReportsWithoutTheLibraryAndHelp)
{
    plat::setProgramFolder(inst.programFolder());
    auto f = apri(ordine);
    f->ButtonReportPersClick();
    EXPECT_EQ(ultimo(), QStringLiteral("Attenzione: file \"Azinel.dll\" mancante"));
    f->ButtonHelpClick();
    EXPECT_EQ(ultimo(), QStringLiteral("Contatore per generare i seriali: IDSERIALICOUNTER"));
    f->ButtonHelpTermicaClick();
    const QStringList righe = ultimo().split('\r');
    // Guards the indexes below, as righe[22] needs all 23 lines. Index 3 is the blank line between
    // two parts of the text.
    ASSERT_EQ(righe.size(), 23);
    EXPECT_EQ(righe[1], QStringLiteral("- \"StampaBarcode23.txt\" (etichetta collo standard)"));
    EXPECT_EQ(righe[3], QString());
    EXPECT_EQ(righe[22], QStringLiteral("- <TagliaOperativa>"));
    plat::setProgramFolder(QString());
}

TEST_F(CreaSeriali23, RowSelectionListsTheOrdersRows)
{
    TCreaSeriali23SelRigaForm f(nullptr, modulo(), ordine);
    // Rows 1 and 2 of the order plus the ten added in SetUp.
    EXPECT_EQ(f.Griglia->rowCount(), 12);
    EXPECT_EQ(f.NRigaSelezionata(), QStringLiteral("1"));
    f.ProponiNRigaSel(QStringLiteral("7"));
    EXPECT_EQ(f.NRigaSelezionata(), QStringLiteral("7"));
    // An empty proposal, which is what an order without a remembered range gets, leaves the
    // selection where it was.
    f.ProponiNRigaSel(QString());
    EXPECT_EQ(f.NRigaSelezionata(), QStringLiteral("7"));
    // "Ok" closes it with OK.
    f.show();
    f.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    // An order id without rows: the selection must come back as an empty text, not as a row
    // number.
    TCreaSeriali23SelRigaForm vuota(nullptr, modulo(), 999999);
    EXPECT_EQ(vuota.NRigaSelezionata(), QString());
}
