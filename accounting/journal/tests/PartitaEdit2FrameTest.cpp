// The entry page of the journal: the header laid out by the causal, the two
// movement grids (side proposal, VAT rows, empty rows, movements proposed
// by the causal), the header's look-ups and commands, and the withholding
// check of a supplier payment.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "accounting/contab/DMContabF.h"
#include "accounting/journal/LisFtRAForm.h"
#include "accounting/journal/PartitaEdit2Frame.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/ModelloGriglia.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// Answers the prompts of the page in turn (the manual protocol, the tax by
// hand): each answer is typed and confirmed, an empty optional cancels.
struct Risposte {
    // Each modal form that opens runs the lambda: it records the text the prompt proposes, then
    // consumes the next answer. A form of another type, or a prompt after the last answer, fails
    // the test at the ASSERT, which leaves only the lambda and not the test body.
    explicit Risposte(std::vector<std::optional<QString>> testi)
        : testi_(std::move(testi)), driver_([this](plat::Form& f) {
              auto* q = dynamic_cast<TInputQueryForm*>(&f);
              ASSERT_NE(q, nullptr);
              iniziali.push_back(q->EditValore->text());
              ASSERT_LT(prossima_, testi_.size());
              const std::optional<QString>& t = testi_[prossima_++];
              // A cancel uses up an answer as well, so it counts in chieste() like a typed one.
              if (!t) {
                  q->ButtonCancel->click();
                  return;
              }
              q->EditValore->setText(*t);
              q->ButtonOk->click();
          })
    {
    }
    int chieste() const { return int(prossima_); }
    QStringList iniziali;  // what each prompt proposed

private:
    std::vector<std::optional<QString>> testi_;
    size_t prossima_ = 0;
    // Declared last on purpose: the driver's lambda uses testi_ and prossima_ through this, so
    // they must be built before it and destroyed after it.
    plat::ModalDriver driver_;
};

// Stands in for the search library with one answer.
struct RicercaRisposta {
    // Keeps the search function installed at that moment, so that the destructor can put it back.
    explicit RicercaRisposta(const QString& risposta) : prima(RicercaAzinelSostituibile())
    {
        // The query arguments are ignored. The answer goes into the output parameter, and true
        // reports that the user chose something.
        RicercaAzinelSostituibile() = [risposta](const QString&, int, QString& a) {
            a = risposta;
            return true;
        };
    }
    // The replaced function is global to the program. Without this restore, later look-ups would
    // go on receiving the canned answer.
    ~RicercaRisposta() { RicercaAzinelSostituibile() = prima; }
    FunzioneRicercaAzinel prima;
};

// Holds one archive, one accounting module and one page per test. The page works through pointers
// to slot and cella, so both are members whose addresses stay valid for as long as the page lives.
// Tests that change settings or rows the page must see call apri() again.
class PartitaEdit2FrameTest : public ::testing::Test {
protected:
    void SetUp() override { apri(); }
    // The page on a fresh context: it sees the settings as they are now.
    void apri()
    {
        // The page goes before the module, because it reaches the module through ModuloContabile.
        f.reset();
        dm.reset();
        slot = a.contesto(a.utente);
        dm = std::make_unique<TDataModuleContabF>(slot);
        // The page wants the address of a pointer to the module, which a unique_ptr can't supply,
        // hence this raw copy. It must be refreshed each time dm is rebuilt.
        cella = dm.get();
        f = std::make_unique<TPartitaEdit2Frame>();
        f->TabX = slot;
        f->ModuloContabile = &cella;
        // Called last, once the context and the module are both in place for it to use.
        f->Inizializza();
    }
    void TearDown() override { f.reset(); }

    // A header row as the journal window inserts it for a new registration.
    void nuova(int codice, const char* data, const char* causale)
    {
        // The registration number is the code less 500, so code 501 becomes registration 1. A null
        // causale writes SQL NULL, which is the case of a registration still without its causal.
        a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE) "
                             "VALUES (%1, '%2', %1 - 500, 'C', %3)")
                  .arg(codice)
                  .arg(QLatin1String(data), causale ? QStringLiteral("'%1'").arg(QLatin1String(causale))
                                                    : QStringLiteral("NULL")));
        // The page is handed only the code and shows the stored row, so the INSERT has to come
        // first. The controls are enabled afterwards, as a second step that must respect what the
        // causal has already locked.
        f->SettaPerInserimento(QString::number(codice));
        f->AbilitaControlli(true);
    }
    static QString campo(plat::Dataset& t, const char* nome) { return t.fieldByName(QLatin1String(nome)).asString(); }
    // Types a value into the cell of the current grid row, as the grid's editor commits it.
    static bool digita(TModelloGriglia* m, plat::Dataset& t, const char* colonna, const QString& testo)
    {
        // The table's record number serves directly as the model row, since both count from 0.
        // Going through setData runs the page's conversions and proposals for typed cells; tests
        // that write the field directly do not take this path.
        return m->setData(m->index(t.recNo(), m->columnOfField(QLatin1String(colonna))), testo);
    }

    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleContabF> dm;
    TDataModuleContabF* cella = nullptr;
    std::unique_ptr<TPartitaEdit2Frame> f;
};

} // namespace

// ---------------------------------------------------------------- causal layout

TEST_F(PartitaEdit2FrameTest, EachSwitchOfTheCausalShowsItsFieldsAndNoCausalShowsNone)
{
    // One causal per switch (codes 11..19), beside the fixture's.
    const char* switches[] = {"NUMEROPROTOCOLLO", "DATADOCUMENTO", "NUMERODOCUMENTO", "IMPONIBILE", "CLIENTE",
                              "CODICEPAGAMENTO", "DESCRIZIONEAGGIUNTIVA", "DIVISA", "FORNITORE"};
    // Causal 11 + i sets only the switch at index i. Only causal 11 also gets a register type,
    // 'A'; the others get '0', which must show no register fields. So code 11 expects register and
    // protocol together, and code 14 the taxable amount alone.
    for (int i = 0; i < 9; ++i)
        a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NREGISTROIVA, %1) "
                             "VALUES (%2, 'Prova %2', %3, 1, 1)")
                  .arg(QLatin1String(switches[i]))
                  .arg(11 + i)
                  .arg(i == 0 ? QStringLiteral("'A'") : QStringLiteral("'0'")));
    // The counterpart of causal 11: it has a register but its protocol switch is 0, so the
    // register fields must appear without the protocol.
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NUMEROPROTOCOLLO) "
                         "VALUES (20, 'Senza registro', 'V', 0)"));

    // Fields: register (with VAT competence), protocol, document date, document
    // number, taxable, person, payment, description, currency.
    enum { R = 1, P = 2, DD = 4, ND = 8, IM = 16, PE = 32, PA = 64, DS = 128, DI = 256 };
    // One bit per group of controls, so that a case lists its visible groups as a sum: causal 2
    // expects R | P | PE, which is 1 + 2 + 32 = 35, and a tested bit that is absent means the
    // whole group is hidden.
    const struct {
        const char* codice;
        bool trovata;
        int campi;
        const char* persona;  // caption of the person button, when shown
        int tipoPersona;
    } casi[] = {
        {"11", true, R | P, nullptr, 0},
        {"20", true, R, nullptr, 0},
        {"12", true, DD, nullptr, 0},
        {"13", true, ND, nullptr, 0},
        {"14", true, IM, nullptr, 0},
        {"15", true, PE, "&Cliente", 0},
        {"19", true, PE, "&Fornitore", 1},
        {"16", true, PA, nullptr, 1},  // a causal of no person keeps the kind
        {"17", true, DS, nullptr, 1},
        {"18", true, DI, nullptr, 1},
        {"2", true, R | P | PE, "&Fornitore", 1},
        {"7x", false, 0, nullptr, 1},
        {"", false, 0, nullptr, 1},
        {"99", false, 0, nullptr, 1},
    };
    // All cases run on the same page, so each hook must also hide what the previous one showed.
    // The order of the cases matters for the kind of person: causal 19 sets it to 1, and the
    // causals and unknown codes after it must leave it at 1.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(f->AgganciaCausale(QLatin1String(c.codice)), c.trovata);
        const struct {
            int bit;
            std::vector<QWidget*> controlli;
        } gruppi[] = {
            {R, {f->ButtonRegIva, f->EditTipoRegIva, f->EditNRegIva, f->LabelCompLiqIva, f->ButtonAnnoCompLiqIva,
                 f->EditAnnoCompLiqIva, f->ButtonMeseCompLiqIva, f->EditMeseCompLiqIva}},
            {P, {f->ButtonNProtocollo, f->EditNProtocollo}},
            {DD, {f->ButtonDataDoc, f->EditDataDoc}},
            {ND, {f->ButtonNDoc, f->EditNDoc}},
            {IM, {f->ButtonImponibile, f->EditImponibile}},
            {PE, {f->ButtonPersona, f->ButtonEdita, f->EditPersona, f->EditRagSocPersona}},
            {PA, {f->ButtonPagamento, f->EditPagamento, f->EditDescrizionePagamento}},
            {DS, {f->ButtonDescrSuppl, f->EditDescrSuppl}},
            {DI, {f->ButtonDivisa, f->ComboDivisa, f->ButtonCambio, f->EditCambio}},
        };
        // isHidden() tells whether a control was hidden explicitly. isVisible() would not do here,
        // since it is false for every control while the page itself is not on screen.
        for (const auto& g : gruppi)
            for (QWidget* w : g.controlli)
                EXPECT_EQ(!w->isHidden(), bool(c.campi & g.bit)) << w->objectName().toStdString();
        if (c.persona) EXPECT_EQ(f->ButtonPersona->text(), QLatin1String(c.persona));
        EXPECT_EQ(int(f->TipoPersona), c.tipoPersona);
        // A causal that is found locks its own code field and opens the movements button. A code
        // that is not found does the reverse, so that it can be typed again.
        EXPECT_EQ(f->EditCausale->isEnabled(), !c.trovata);
        EXPECT_EQ(f->ButtonMostraMovimenti->isEnabled(), c.trovata);
    }
    f->AgganciaCausale(QStringLiteral("1"));
    EXPECT_EQ(f->EditDescrizioneCausale->text(), QStringLiteral("Fattura di vendita"));
    EXPECT_EQ(f->EditTipoRegIva->text(), QStringLiteral("V"));
    EXPECT_EQ(f->EditNRegIva->text(), QStringLiteral("1"));
}

// The point is the order inside nuova(): the causal is hooked first and the controls are enabled
// after, and the general enabling must not reopen the code field that the hook has locked.
TEST_F(PartitaEdit2FrameTest, ANewRegistrationShowsItsHeaderRowAndKeepsTheHookedCausalsCodeDisabled)
{
    nuova(501, "2025-03-10", "2");
    EXPECT_EQ(f->EditDataRegistrazione->text(), QStringLiteral("10/03/2025"));
    EXPECT_EQ(f->EditNRegistrazione->text(), QStringLiteral("1"));
    EXPECT_EQ(f->EditEsercizio->text(), QStringLiteral("CORRENTE"));
    EXPECT_EQ(f->EditCodiceInterno->text(), QStringLiteral("501"));
    EXPECT_EQ(f->Causale.Codice, QStringLiteral("2"));
    EXPECT_FALSE(f->EditCausale->isEnabled());
    EXPECT_TRUE(f->ButtonCausale->isEnabled()) << "the window's buttons come back with the page";
    EXPECT_TRUE(f->PanelMovimenti->isHidden());
    EXPECT_FALSE(f->PanelMostraMovimenti->isHidden());

    // Without a causal the code is open to typing; Enter hooks what was typed.
    nuova(502, "2025-03-10", nullptr);
    EXPECT_TRUE(f->EditCausale->isEnabled());
    f->EditCausale->setText(QStringLiteral("3"));
    // The handler is called directly with the key code, so the test depends neither on focus nor
    // on the event loop.
    f->EditCausaleKeyUp(Qt::Key_Return);
    EXPECT_EQ(f->EditDescrizioneCausale->text(), QStringLiteral("Incasso immediato"));
    EXPECT_FALSE(f->EditCausale->isEnabled());
}

TEST_F(PartitaEdit2FrameTest, AnEditLoadsTheStoredHeaderByTheCausalAndTheMovementsIntoTheGrids)
{
    // Switches on the optional fields of causal 2, so that the stored values have somewhere to go.
    // IMPONIBILE is left out, which is why the stored 100 must not appear in the header.
    a.sql(QStringLiteral("UPDATE CAUSALI SET DIVISA = 1, DESCRIZIONEAGGIUNTIVA = 1, CODICEPAGAMENTO = 1, "
                         "DATADOCUMENTO = 1, NUMERODOCUMENTO = 1 WHERE CODICE = 2"));
    // The row holds both a customer and a supplier code, and a short and a long note. The checks
    // below can thus tell whether the page read the right column of each pair.
    a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE, "
                         "TIPOREGISTROIVA, NREGISTROIVA, NPROTOCOLLO, DATADOCUMENTO, NDOCUMENTO, IMPORTO, IMPONIBILE, "
                         "CODICEFORNITORE, CODICECLIENTE, PAGAMENTO, DESCRIZIONESUPPLEMENTARE, NOTE, DIVISA, CAMBIO, "
                         "ANNOCOMPLIQIVA, MESECOMPLIQIVA) VALUES (601, '2025-02-05', 3, 'P', '2', 'A', 1, 7, '2025-02-03', "
                         "'B/7', 1234.5, 100, '2000', '1000', 1, 'Nota breve', 'Nota breve e lunga', 2, 1.08, '2025', '02')"));
    // The second row has a VAT code and so belongs to the VAT grid. It enters the balance with its
    // tax and not its taxable amount: 100 + 22 in debit against 122 in credit gives 0,00.
    for (const char* m : {"1, '03001000001', 'D', 100, NULL, 0, 0", "2, '02002000002', 'D', 0, 22, 100, 22",
                          "3, '02001000001', 'A', 122, NULL, 0, 0"})
        a.sql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE, CODICEIVA, "
                             "IMPONIBILE, IMPOSTA) VALUES (601, ") +
              QLatin1String(m) + QLatin1Char(')'));
    TTabXForm& ctx = **slot;
    TransazioneLettura tr(&ctx.IBDatabase1);
    plat::Query q(&ctx.IBDatabase1, tr.get());
    q.setSql(QStringLiteral("SELECT * FROM PNOTA WHERE CODICEINTERNO = 601"));
    q.open();
    // The page reads the header from the query's current record, so the query stays open until the
    // checks are done.
    plat::DataSource sorgente(&q);
    f->SourcePNota = &sorgente;
    f->SettaPerEditazione();
    // Carries out at once the work the page has left to a timer, so that the checks on grids and
    // panels need no waiting.
    f->EseguiTimerInSospeso();

    EXPECT_EQ(f->CodiceInterno, QStringLiteral("601"));
    EXPECT_EQ(f->EditEsercizio->text(), QStringLiteral("PRECEDENTE"));
    EXPECT_EQ(f->EditNProtocollo->text(), QStringLiteral("7"));
    EXPECT_EQ(f->EditDataDoc->text(), QStringLiteral("03/02/2025"));
    EXPECT_EQ(f->EditImporto->text(), QStringLiteral("1234,5"));
    EXPECT_TRUE(f->EditImponibile->text().isEmpty()) << "the causal asks for no taxable amount";
    EXPECT_EQ(f->EditPersona->text(), QStringLiteral("2000")) << "a supplier's causal reads the supplier";
    EXPECT_EQ(f->EditRagSocPersona->text(), QStringLiteral("Fornitori Srl"));
    EXPECT_EQ(f->EditDescrizionePagamento->text(), QStringLiteral("Rimessa diretta"));
    EXPECT_EQ(f->NoteRegistrazione, QStringLiteral("Nota breve e lunga"));
    EXPECT_EQ(f->ComboDivisa->currentText(), QStringLiteral("Dollaro USA"));
    EXPECT_EQ(f->EditCambio->text(), QStringLiteral("1,08"));
    EXPECT_EQ(f->EditMeseCompLiqIva->text(), QStringLiteral("02"));
    EXPECT_EQ(f->TabMovimenti1.recordCount(), 2);
    EXPECT_EQ(f->TabMovimenti2.recordCount(), 1);
    EXPECT_EQ(f->SegnoPrimoMovimento, QStringLiteral("D"));
    EXPECT_FALSE(f->PanelMovimenti->isHidden());
    EXPECT_EQ(f->EditQuadratura->text(), QStringLiteral("0,00"));
    // What the grids give back for the save.
    TMovimenti m;
    // The rows come back main grid first and VAT grid after, not in NRIGA order: the VAT row
    // stored as number 2 is m[2], and the credit row stored as number 3 is m[1].
    f->OttieniMovimentiDaGriglie(m);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[2].CodiceIva, QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(m[2].Imponibile, 100);
    EXPECT_DOUBLE_EQ(m[2].Imposta, 22);
    EXPECT_DOUBLE_EQ(m[1].ImportoTotale, 122);
    q.close();
}

// ---------------------------------------------------------------- grids

TEST_F(PartitaEdit2FrameTest, TypedMainRowsProposeTheSidesAndDeletingThemAllForgetsTheFirst)
{
    nuova(501, "2025-03-10", "3");
    // Checks the model's signals and indexes at each change made below; in Fatal mode an
    // inconsistency stops the program at the point where it arises.
    QAbstractItemModelTester t1(f->ModelloMovimenti1, QAbstractItemModelTester::FailureReportingMode::Fatal);
    plat::MemTable& t = f->TabMovimenti1;
    // Types account and amount but never the side, so the side found afterwards is the one the
    // page proposed. The row is posted at the end because the balance is updated on post.
    auto riga = [&](const char* conto, const char* importo) {
        t.append();
        ASSERT_TRUE(digita(f->ModelloMovimenti1, t, "Conto", QLatin1String(conto)));
        ASSERT_TRUE(digita(f->ModelloMovimenti1, t, "ImportoTotale", QLatin1String(importo)));
        t.post();
    };
    riga("1 2 1", "100.5");  // "." is the decimal comma
    // The typed groups are padded with zeros to 2, 3 and 6 digits: "1 2 1" becomes 01 002 000001.
    EXPECT_EQ(campo(t, "Conto"), QStringLiteral("01002000001"));
    EXPECT_EQ(campo(t, "Descrizione_Conto"), QStringLiteral("Cassa"));
    EXPECT_EQ(campo(t, "DareAvere"), QStringLiteral("D"));
    EXPECT_EQ(f->ModelloMovimenti1->data(f->ModelloMovimenti1->index(0, 3)).toString(), QStringLiteral("100,50"));
    riga("1 1 1", "100,5");
    // Rows after the first are proposed on the side opposite to it: the first is D, so this one is
    // A, and 100,50 against 100,50 balances.
    EXPECT_EQ(campo(t, "DareAvere"), QStringLiteral("A"));
    EXPECT_EQ(f->EditQuadratura->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(f->ModelloMovimenti1->flags(f->ModelloMovimenti1->index(0, 2)) & Qt::ItemIsEditable);

    // A typed side: upper case, anything but D and A dropped; the balance follows each post.
    ASSERT_TRUE(digita(f->ModelloMovimenti1, t, "DareAvere", QStringLiteral("d")));
    EXPECT_EQ(campo(t, "DareAvere"), QStringLiteral("D"));
    t.post();
    // With both rows in debit the difference is 100,50 + 100,50 = 201,00. The sign beside it names
    // the side that is missing, not the one in excess.
    EXPECT_EQ(f->EditQuadratura->text(), QStringLiteral("201,00"));
    EXPECT_EQ(f->EditSegnoQuadratura->text(), QStringLiteral("A"));
    ASSERT_TRUE(digita(f->ModelloMovimenti1, t, "DareAvere", QStringLiteral("x")));
    EXPECT_TRUE(campo(t, "DareAvere").isEmpty());
    t.post();
    EXPECT_EQ(f->EditQuadratura->text(), QStringLiteral("0,00"));

    // Deleting every row forgets the first side: the next first row is debit again.
    while (!t.isEmpty()) t.remove();
    // The remembered side would otherwise outlive its row, and the next first row would be
    // proposed as credit.
    EXPECT_TRUE(f->SegnoPrimoMovimento.isEmpty());
    riga("1 2 2", "5");
    EXPECT_EQ(campo(t, "DareAvere"), QStringLiteral("D"));
    // The only row turned to credit: later rows are proposed as debit.
    ASSERT_TRUE(digita(f->ModelloMovimenti1, t, "DareAvere", QStringLiteral("A")));
    t.post();
    EXPECT_EQ(f->SegnoPrimoMovimento, QStringLiteral("A"));
    riga("1 1 1", "5");
    EXPECT_EQ(campo(t, "DareAvere"), QStringLiteral("D"));
}

TEST_F(PartitaEdit2FrameTest, VatRowsTakeRateAndTaxAndAHandSetTaxStaysWithItsMark)
{
    nuova(501, "2025-03-10", "2");
    QAbstractItemModelTester t2(f->ModelloMovimenti2, QAbstractItemModelTester::FailureReportingMode::Fatal);
    plat::MemTable& t = f->TabMovimenti2;
    TModelloGriglia* m = f->ModelloMovimenti2;
    t.append();
    ASSERT_TRUE(digita(m, t, "CodiceIva", QStringLiteral("7")));
    // A code that does not exist is accepted in the cell but marked with asterisks and given a
    // rate of 0, so no tax can be computed from it.
    EXPECT_EQ(campo(t, "DescrizioneRidotta"), QStringLiteral("***"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Aliquota")).asFloat(), 0);
    ASSERT_TRUE(digita(m, t, "CodiceIva", QStringLiteral("22")));
    EXPECT_EQ(campo(t, "DescrizioneRidotta"), QStringLiteral("Iva 22%"));
    ASSERT_TRUE(digita(m, t, "Imponibile", QStringLiteral("150")));
    // The tax follows the taxable amount at the rate of the code: 150 x 22% = 33.
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Imposta")).asFloat(), 33);
    ASSERT_TRUE(digita(m, t, "Conto", QStringLiteral("2 2 2")));
    EXPECT_EQ(campo(t, "Conto"), QStringLiteral("02002000002"));
    t.post();
    EXPECT_EQ(m->data(m->index(0, m->columnOfField(QStringLiteral("Imposta")))).toString(), QStringLiteral("33,00"));
    // The field has no column in the grid but exists in the table, where it carries the mark of a
    // tax set by hand. That is why it is read with campo() and not through the model.
    EXPECT_EQ(m->columnOfField(QStringLiteral("DescrizioneSupplementare")), -1) << "hidden column";
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cod.Iva"));

    plat::ScriptedMessages msg;
    {
        // A wrong answer, then 33.01 confirmed.
        Risposte r({QStringLiteral("-1"), QStringLiteral("33.01")});
        msg.answer(plat::mrOk);
        msg.answer(plat::mrYes);
        f->ModificaImposta();
        // The second prompt proposes the tax in the row again and not the refused -1.
        EXPECT_EQ(r.iniziali, (QStringList{QStringLiteral("33,00"), QStringLiteral("33,00")}));
    }
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Impostare un valore numerico valido (positivo)"),
                                        QStringLiteral("Confermare modifica imposta?")}));
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Imposta")).asFloat(), 33.01);
    EXPECT_EQ(campo(t, "DescrizioneSupplementare"), QStringLiteral("Arrotondata imposta"));
    // Posts the rounded tax, so that the next change of the taxable amount meets a stored row that
    // already carries the mark.
    t.post();
    msg.clear();
    // At 22% the new taxable amount would give 44, but the mark keeps 33.01 in place and the user
    // is warned.
    ASSERT_TRUE(digita(m, t, "Imponibile", QStringLiteral("200")));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: l'imposta non viene aggiornata in quanto vi sono stati "
                                                      "degli arrotondamenti manuali")});
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Imposta")).asFloat(), 33.01);

    // Setting the computed value by hand clears the mark.
    t.post();
    msg.clear();
    {
        // F4 on the tax column asks for it.
        f->GridMovimenti2->setCurrentIndex(m->index(0, m->columnOfField(QStringLiteral("Imposta"))));
        // 44 is exactly 200 x 22%. Since the tax typed equals the computed one, the row no longer
        // counts as rounded by hand.
        Risposte r({QStringLiteral("44")});
        msg.answer(plat::mrYes);
        f->GridMovimenti2KeyUp(Qt::Key_F4);
        EXPECT_EQ(r.chieste(), 1);
    }
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Imposta")).asFloat(), 44);
    EXPECT_TRUE(campo(t, "DescrizioneSupplementare").isEmpty());

    // F4 on the code of an empty grid: the chosen code goes on a first row.
    while (!t.isEmpty()) t.remove();
    {
        RicercaRisposta r(QStringLiteral("4"));
        f->GridMovimenti2KeyUp(Qt::Key_F4);
    }
    // The new row is left open for the user to complete; the look-up fills the code and its
    // description but does not post.
    EXPECT_EQ(t.state(), plat::Dataset::Insert);
    EXPECT_EQ(campo(t, "DescrizioneRidotta"), QStringLiteral("Iva 4%"));
}

TEST_F(PartitaEdit2FrameTest, KeysOnTheMainGridTakeTheAccountShowItsBalanceAndCopyTheDescription)
{
    nuova(501, "2025-03-10", "3");
    TPNotaMov cassa;
    cassa.Conto = QStringLiteral("01002000001");
    cassa.DareAvere = QStringLiteral("D");
    cassa.ImportoTotale = 100;
    // The movement has no VAT code, so it lands on the main grid.
    f->AggiungiMovimentiSuGriglie({cassa});
    plat::MemTable& t = f->TabMovimenti1;
    TModelloGriglia* m = f->ModelloMovimenti1;
    f->GridMovimenti1->setCurrentIndex(m->index(0, m->columnOfField(QStringLiteral("Conto"))));

    // Enter takes the account as typed.
    t.edit();
    // Written straight to the field, which skips the conversion setData would do. The short form
    // is therefore still there when Enter is pressed, and the key handler has to expand it.
    t.fieldByName(QStringLiteral("Conto")).setValue(QStringLiteral("1 2 2"));
    f->GridMovimenti1KeyUp(Qt::Key_Return);
    EXPECT_EQ(campo(t, "Conto"), QStringLiteral("01002000002"));
    EXPECT_EQ(campo(t, "Descrizione_Conto"), QStringLiteral("Banca c/c"));
    EXPECT_EQ(campo(t, "DareAvere"), QStringLiteral("D")) << "a side already there stays";
    t.post();

    // F7: the account's balance on the button, until the account changes.
    double saldo = 0;
    QString segno;
    // The expected balance comes from the module itself, so the caption is checked without tying
    // the test to the amounts in the fixture.
    dm->CalcolaSaldo(QStringLiteral("01002000002"), saldo, segno);
    // Unlike the other keys in this test, F7 is sent to the grid as a real press and release, so
    // the path from widget to handler is covered too.
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier), rilasciato(QEvent::KeyRelease, Qt::Key_F7, Qt::NoModifier);
    QApplication::sendEvent(f->GridMovimenti1, &premuto);
    QApplication::sendEvent(f->GridMovimenti1, &rilasciato);
    EXPECT_EQ(f->ButtonCalcolaSaldo->text(), QStringLiteral("F7 Calc. saldo (") +
                                                 FormattaNumeroFormato(QStringLiteral("###,###,###,##0.00"), saldo) +
                                                 (segno.isEmpty() ? QString() : QStringLiteral(" in ") + segno) +
                                                 QLatin1Char(')'));
    // The caption must be reset as soon as the field changes, before the post, or it would show
    // the balance of Banca c/c beside the account Cassa.
    t.edit();
    t.fieldByName(QStringLiteral("Conto")).setValue(QStringLiteral("01002000001"));
    EXPECT_EQ(f->ButtonCalcolaSaldo->text(), QStringLiteral("F7 Calc. saldo"));
    t.post();

    // F3 on the description column copies the header's description.
    f->EditDescrSuppl->setText(QStringLiteral("Incasso di marzo"));
    f->GridMovimenti1->setCurrentIndex(m->index(0, m->columnOfField(QStringLiteral("DescrizioneSupplementare"))));
    f->GridMovimenti1KeyUp(Qt::Key_F3);
    EXPECT_EQ(campo(t, "DescrizioneSupplementare"), QStringLiteral("Incasso di marzo"));
}

TEST_F(PartitaEdit2FrameTest, EmptyRowsCountForNothing)
{
    nuova(501, "2025-03-10", "2");
    // One wholly empty row is posted in each grid ahead of the real ones, so a row that is not
    // skipped would change both the count and the positions.
    for (plat::MemTable* t : {&f->TabMovimenti1, &f->TabMovimenti2}) {
        t->append();
        t->post();
    }
    f->TabMovimenti1.append();
    f->TabMovimenti1.fieldByName(QStringLiteral("Conto")).setValue(QStringLiteral("01002000001"));
    f->TabMovimenti1.fieldByName(QStringLiteral("DareAvere")).setValue(QStringLiteral("D"));
    f->TabMovimenti1.fieldByName(QStringLiteral("ImportoTotale")).setValue(10.0);
    f->TabMovimenti1.post();
    f->TabMovimenti2.append();
    // A tax of 0 is a value and not a null, yet with nothing else in the row it must still count
    // as empty.
    f->TabMovimenti2.fieldByName(QStringLiteral("Imposta")).setValue(0.0);
    f->TabMovimenti2.post();
    TMovimenti m;
    f->OttieniMovimentiDaGriglie(m);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Conto, QStringLiteral("01002000001"));
    EXPECT_EQ(f->EditQuadratura->text(), QStringLiteral("10,00"));
    EXPECT_EQ(f->EditSegnoQuadratura->text(), QStringLiteral("A"));
    // Collecting the movements must not move the user's position in the grid. The current record
    // is still the second one, number 1 counting from 0.
    EXPECT_EQ(f->TabMovimenti1.recNo(), 1) << "the current row stays";
}

TEST_F(PartitaEdit2FrameTest, ShowMovementsProposesTheCausalsMovementsOnEmptyGridsOnly)
{
    nuova(501, "2025-03-10", "2");
    // The checks run in the order amount, taxable amount, person, and the first failure stops the
    // command. An empty amount is accepted, as the second case shows, and the third has valid
    // figures so that the person's code is reached. After a refusal the grids stay empty and
    // hidden.
    struct Caso {
        const char* importo;
        const char* imponibile;
        const char* persona;
        const char* messaggio;
    } rifiuti[] = {
        {"12a", "", "", "Inserire un importo valido"},
        {"", "x", "", "Inserire un imponibile valido"},
        {"244", "200", "9999", "Attenzione: il soggetto impostato non è codificato"},
    };
    for (const Caso& c : rifiuti) {
        SCOPED_TRACE(c.messaggio);
        f->EditImporto->setText(QLatin1String(c.importo));
        f->EditImponibile->setText(QLatin1String(c.imponibile));
        f->EditPersona->setText(QLatin1String(c.persona));
        plat::ScriptedMessages msg;
        f->ButtonMostraMovimenti->click();
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_TRUE(f->TabMovimenti1.isEmpty());
        EXPECT_TRUE(f->PanelMovimenti->isHidden());
    }

    f->EditImporto->setText(QStringLiteral("244"));
    f->EditImponibile->setText(QStringLiteral("200"));
    f->EditPersona->setText(QStringLiteral("2000"));
    TMovimenti attesi;
    // The module generates the expected rows from the same causal, person and amounts. The test
    // thus checks what the page passes on and how it spreads the rows over the grids, not the
    // rules of the generation.
    dm->GeneraPNotaMovCausale(f->Causale, QStringLiteral("2000"), 244, 200, attesi);
    ASSERT_FALSE(attesi.empty());
    {
        plat::ScriptedMessages msg;
        f->ButtonMostraMovimenti->click();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Generazione movimenti previsti dalla causale")});
    }
    // The grids give them back main section first, VAT section after.
    std::stable_partition(attesi.begin(), attesi.end(), [](const TPNotaMov& m) { return m.CodiceIva.isEmpty(); });
    TMovimenti avuti;
    f->OttieniMovimentiDaGriglie(avuti);
    ASSERT_EQ(avuti.size(), attesi.size());
    for (size_t i = 0; i < attesi.size(); ++i) {
        EXPECT_EQ(avuti[i].Conto, attesi[i].Conto) << i;
        EXPECT_EQ(avuti[i].DareAvere, attesi[i].DareAvere) << i;
        EXPECT_EQ(avuti[i].CodiceIva, attesi[i].CodiceIva) << i;
        EXPECT_DOUBLE_EQ(avuti[i].ImportoTotale, attesi[i].ImportoTotale) << i;
        EXPECT_DOUBLE_EQ(avuti[i].Imponibile, attesi[i].Imponibile) << i;
        EXPECT_DOUBLE_EQ(avuti[i].Imposta, attesi[i].Imposta) << i;
    }
    EXPECT_FALSE(f->PanelMovimenti->isHidden());
    EXPECT_TRUE(f->PanelMostraMovimenti->isHidden());

    // Grids with rows are left as they are.
    plat::ScriptedMessages msg;
    // The panel with this button is hidden by now, but click() still works on a button that is
    // enabled, so the command itself has to notice the rows.
    f->ButtonMostraMovimenti->click();
    EXPECT_TRUE(msg.texts().isEmpty());
    TMovimenti ancora;
    f->OttieniMovimentiDaGriglie(ancora);
    EXPECT_EQ(ancora.size(), attesi.size());

    // Without a causal nothing is proposed.
    f->AgganciaCausale(QString());
    // Hooking an empty code has disabled the button, and click() does nothing on a disabled one.
    // The grids still hold rows here, so the message also shows that the causal is checked before
    // them.
    f->ButtonMostraMovimenti->setEnabled(true);
    f->ButtonMostraMovimenti->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Impostare prima una causale (esistente)")});
}

TEST_F(PartitaEdit2FrameTest, APointTypedInTheAmountFieldsBecomesTheDecimalComma)
{
    for (QLineEdit* e : {f->EditImporto, f->EditImponibile, f->EditCambio}) {
        e->clear();
        for (const char* c : {"1", ".", "5"}) {
            // The event carries both a key code and its text, as a real key press does. Digits get
            // their code by offset: '5' is Key_1 + 4, that is Key_5.
            QKeyEvent k(QEvent::KeyPress, c[0] == '.' ? Qt::Key_Period : Qt::Key_1 + (c[0] - '1'), Qt::NoModifier,
                        QLatin1String(c));
            QApplication::sendEvent(e, &k);
        }
        EXPECT_EQ(e->text(), QStringLiteral("1,5")) << e->objectName().toStdString();
    }
}

// ---------------------------------------------------------------- header

TEST_F(PartitaEdit2FrameTest, APersonCodeIsPaddedOnEnterAndBringsItsNameAndTerm)
{
    // The code is stored already padded, so typing "37" finds this customer only if the page pads
    // it before the look-up.
    a.sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CODICEPAGAMENTO) VALUES ('0037', 'Verdi Snc', '2')"));
    // Without the setting the width is 4: "37" becomes "0037", while a longer code and one with a
    // letter stay as typed. A setting of "6" gives "000037", and one that is not a number falls
    // back to 4.
    const struct {
        const char* impostazione;  // "CaratteriRiempimentoClienti", null: none
        const char* digitato;
        const char* atteso;
    } casi[] = {
        {nullptr, "37", "0037"}, {nullptr, "12345", "12345"}, {nullptr, "3A", "3A"}, {"6", "37", "000037"},
        {"sei", "37", "0037"},
    };
    int codice = 501;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        // Removes the setting of the previous round; the page is then reopened, because a context
        // already open would not take up the change.
        a.sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'CaratteriRiempimentoClienti'"));
        if (c.impostazione) a.impostazione(QStringLiteral("CaratteriRiempimentoClienti"), QLatin1String(c.impostazione));
        apri();
        nuova(codice++, "2025-03-10", "3");
        f->EditPersonaEnter();
        f->EditPersona->setText(QLatin1String(c.digitato));
        f->EditPersonaKeyUp(Qt::Key_Return);
        EXPECT_EQ(f->EditPersona->text(), QLatin1String(c.atteso));
    }
    // "0037": its name at once and its payment term proposed.
    a.sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'CaratteriRiempimentoClienti'"));
    apri();
    nuova(codice++, "2025-03-10", "3");
    f->EditPersonaEnter();
    f->EditPersona->setText(QStringLiteral("37"));
    // The Enter key of the keypad must work like Return, which the cases above use.
    f->EditPersonaKeyUp(Qt::Key_Enter);
    EXPECT_EQ(f->EditRagSocPersona->text(), QStringLiteral("Verdi Snc"));
    EXPECT_EQ(f->EditPagamento->text(), QStringLiteral("2"));
    EXPECT_EQ(f->EditDescrizionePagamento->text(), QStringLiteral("Ricevuta bancaria 30/60 gg d.f.f.m."));
    // A term already there is kept.
    f->EditPersonaEnter();
    f->EditPersona->setText(QStringLiteral("1000"));
    // Leaving the field does the same look-up as Enter. The name is replaced, while the payment
    // term proposed for the earlier customer stays because the field is not empty.
    f->EditPersonaExit();
    EXPECT_EQ(f->EditPagamento->text(), QStringLiteral("2"));
    EXPECT_EQ(f->EditRagSocPersona->text(), QStringLiteral("Rossi Spa"));
}

TEST_F(PartitaEdit2FrameTest, AManualProtocolIsRefusedWhenTheRegisterAlreadyUsedItThatYear)
{
    // Protocol 5 of register A 1 used in 2025 by another registration, 6 only in 2024.
    a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, TIPOREGISTROIVA, "
                         "NREGISTROIVA, NPROTOCOLLO) VALUES (400, '2025-01-20', 1, 'A', 1, 5)"));
    a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, TIPOREGISTROIVA, "
                         "NREGISTROIVA, NPROTOCOLLO) VALUES (401, '2024-12-20', 1, 'A', 1, 6)"));
    // Causal 2 belongs to register A 1, and the registration date puts the check in 2025, so
    // protocol 5 of the first row is a conflict and protocol 6 of the second is not.
    nuova(501, "2025-03-10", "2");
    plat::ScriptedMessages msg;
    {
        // The prompt returns after each refusal, so a single click uses all four answers: empty,
        // not a number, already taken, and finally accepted.
        Risposte r({QString(), QStringLiteral("5a"), QStringLiteral("5"), QStringLiteral("6")});
        f->ButtonNProtocollo->click();
        EXPECT_EQ(r.chieste(), 4);
    }
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Inserire un numero protocollo"),
                                        QStringLiteral("Inserire un numero protocollo valido"),
                                        QStringLiteral("Attenzione: il numero protocollo inserito è già stato assegnato")}));
    EXPECT_EQ(f->EditNProtocollo->text(), QStringLiteral("6"));
    // The registration's own number is no conflict; a cancel keeps the shown one.
    a.sql(QStringLiteral("UPDATE PNOTA SET TIPOREGISTROIVA = 'A', NREGISTROIVA = 1, NPROTOCOLLO = 8 WHERE CODICEINTERNO = 501"));
    msg.clear();
    {
        // The first click takes the 8, the second is cancelled and must leave the 8 in the field.
        Risposte r({QStringLiteral("8"), std::nullopt});
        f->ButtonNProtocollo->click();
        f->ButtonNProtocollo->click();
    }
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_EQ(f->EditNProtocollo->text(), QStringLiteral("8"));
}

TEST_F(PartitaEdit2FrameTest, AnotherVatRegisterEmptiesTheProtocolAndTheSameKeepsIt)
{
    nuova(501, "2025-03-10", "2");
    f->EditNProtocollo->setText(QStringLiteral("12"));
    {
        // The search returns register type and number joined by a semicolon. A;1 is the register
        // causal 2 has already set, so the protocol stays valid; a number belongs to its register,
        // so V;1 below must discard it.
        RicercaRisposta r(QStringLiteral("A;1"));
        f->ButtonRegIva->click();
    }
    EXPECT_EQ(f->EditNProtocollo->text(), QStringLiteral("12"));
    {
        RicercaRisposta r(QStringLiteral("V;1"));
        f->ButtonRegIva->click();
    }
    EXPECT_TRUE(f->EditNProtocollo->text().isEmpty());
    EXPECT_EQ(f->EditTipoRegIva->text(), QStringLiteral("V"));
}

TEST_F(PartitaEdit2FrameTest, TheTaxableAmountIsDerivedFromTheAmountAtTheCausalsRate)
{
    nuova(501, "2025-03-10", "2");
    // The amount includes VAT at 22%: 244 / 1,22 = 200, and 100 / 1,22 = 81,967, rounded to 81,97.
    // Text that is not a number counts as 0, and a taxable amount already present is not
    // overwritten.
    const struct {
        const char* importo;
        const char* imponibilePrima;
        const char* atteso;
    } casi[] = {{"244", "", "200"}, {"244,00", "", "200"}, {"100", "", "81,97"}, {"abc", "", "0"}, {"244", "5", "5"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.importo);
        f->EditImporto->setText(QLatin1String(c.importo));
        f->EditImponibile->setText(QLatin1String(c.imponibilePrima));
        f->ButtonImponibileClick();
        EXPECT_EQ(f->EditImponibile->text(), QLatin1String(c.atteso));
    }
    // A causal without VAT automation derives nothing.
    f->AgganciaCausale(QStringLiteral("3"));
    f->EditImporto->setText(QStringLiteral("244"));
    f->EditImponibile->clear();
    f->ButtonImponibileClick();
    EXPECT_TRUE(f->EditImponibile->text().isEmpty());
}

// ---------------------------------------------------------------- withholding check

namespace {

// Adds a supplier with withholding, a payment causal and the supplier's instalments, then starts
// each test with registration 501 on that causal. The check is set off by fornitore(), when the
// person field is left.
class RitenutaTest : public PartitaEdit2FrameTest {
protected:
    // The rows are there before the page's context starts its transaction.
    void SetUp() override
    {
        // The check needs both this flag on the supplier and movement type 1 on the causal; the
        // first test below turns them off one at a time.
        a.sql(QStringLiteral("UPDATE FORNITO SET ESISTERITENUTAACC = '1' WHERE CODICE = '2000'"));
        a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOMOVIMENTO, FORNITORE, DATADOCUMENTO, "
                             "NUMERODOCUMENTO) VALUES (30, 'Pagamento parcella', 1, 1, 1, 1)"));
        // 1.000,00 less 200,00 withheld: F/1, F/3, F/4; F/2 in two instalments.
        fattura(1, "2025-01-10", "F/1", 1, 1000, 200);
        // Both instalments share date and number and differ only in RATA, each with 500 - 100 =
        // 400 to pay.
        fattura(2, "2025-02-10", "F/2", 1, 500, 100);
        fattura(3, "2025-02-10", "F/2", 2, 500, 100);
        fattura(4, "2025-01-10", "F/3", 1, 1000, 200);
        fattura(5, "2025-01-10", "F/4", 1, 1000, 200);
        // The base opens the page, so nuova() can only follow it.
        PartitaEdit2FrameTest::SetUp();
        nuova(501, "2025-03-10", "30");
    }
    void fattura(int id, const char* data, const char* numero, int rata, double totale, double ritenuta)
    {
        a.sql(QStringLiteral("INSERT INTO FATTRA (ID, DATAFATTURA, NUMEROFATTURA, FORNITORE, RATA, TOTALEFATTURA, "
                             "IMPORTORITENUTA) VALUES (%1, '%2', '%3', '2000', %4, %5, %6)")
                  .arg(id)
                  .arg(QLatin1String(data), QLatin1String(numero))
                  .arg(rata)
                  .arg(totale)
                  .arg(ritenuta));
    }
    // A registration of the payment causal for that invoice of the supplier.
    void pagamento(int codice, const char* data, const char* numero)
    {
        // The registration refers to the invoice by supplier, document date and number, with no
        // reference to the instalment. The code serves as registration number too.
        a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, DATADOCUMENTO, NDOCUMENTO, "
                             "CAUSALE, CODICEFORNITORE) VALUES (%1, '2025-03-01', %1, '%2', '%3', '30', '2000')")
                      .arg(codice)
                      .arg(QLatin1String(data), QLatin1String(numero)));
    }
    QString dataPagamento(int id)
    {
        // A payment date that is not set comes back as an empty string, and a set one in the form
        // 2025-03-10.
        return a.val(QStringLiteral("SELECT COALESCE(CAST(DATAPAGAMENTO AS VARCHAR(10)), '') FROM FATTRA WHERE ID = %1").arg(id));
    }
    void fornitore()
    {
        f->EditPersonaEnter();
        f->EditPersona->setText(QStringLiteral("2000"));
        f->EditPersonaExit();
    }
};

} // namespace

TEST_F(RitenutaTest, TheAmountPaidIsCheckedAgainstTheInvoiceAndItsPaymentDateStored)
{
    const QString prefisso = QStringLiteral("Attenzione: il fornitore selezionato ha la ritenuta d'acconto, ");
    // The amount due is 1000 - 200 = 800. An empty amount is filled with it, a different one is
    // reported but left as typed, and an equal one is confirmed. An id of 0 marks the invoice that
    // is not in the schedule, which has no payment date to look at.
    const struct {
        const char* numero;
        int id;
        const char* importo;
        QString messaggio;
        const char* importoDopo;
    } casi[] = {
        {"F/1", 1, "", prefisso + QStringLiteral("l'importo da pagare per la fattura: F/1 del 10/01/2025 è di 800,00 euro"),
         "800"},
        {"F/3", 4, "700", prefisso + QStringLiteral("l'importo pagato per la fattura: F/3 del 10/01/2025 NON è corretto; "
                                                    "dallo scadenzario risulta essere di 800,00 euro"),
         "700"},
        {"F/4", 5, "800,00", prefisso + QStringLiteral("l'importo pagato per la fattura: F/4 del 10/01/2025 è corretto"),
         "800,00"},
        {"F/9", 0, "800", QStringLiteral("Attenzione: il fornitore selezionato ha la ritenuta d'acconto ma nello scadenzario "
                                         "non è stata trovata la fattura indicata nella registrazione"),
         "800"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.numero);
        // The person is emptied so that each round enters the supplier anew, with the document and
        // the amount already in the header when the check runs.
        f->EditPersona->clear();
        f->EditDataDoc->setText(QStringLiteral("10/01/2025"));
        f->EditNDoc->setText(QLatin1String(c.numero));
        f->EditImporto->setText(QLatin1String(c.importo));
        plat::ScriptedMessages msg;
        fornitore();
        EXPECT_EQ(msg.texts(), QStringList{c.messaggio});
        EXPECT_EQ(f->EditImporto->text(), QLatin1String(c.importoDopo));
        // The date stored is that of the registration, 10/03/2025, and it is stored even when the
        // amount paid is reported as wrong.
        if (c.id) EXPECT_EQ(dataPagamento(c.id), QStringLiteral("2025-03-10"));
    }
    // One for each of F/1, F/3 and F/4: the unknown F/9 has touched no other row, nor have the
    // instalments of F/2.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM FATTRA WHERE DATAPAGAMENTO IS NOT NULL")), QStringLiteral("3"));
    // Not a payment causal, or a supplier without withholding: no check.
    for (const char* passo : {"UPDATE CAUSALI SET TIPOMOVIMENTO = 0 WHERE CODICE = 30",
                              "UPDATE FORNITO SET ESISTERITENUTAACC = '0' WHERE CODICE = '2000'"}) {
        // Puts the causal back to payment before each step, so that in the second round the
        // supplier's flag is the only thing that stops the check. The header still holds F/9,
        // which would raise a message if the check ran.
        a.sql(QStringLiteral("UPDATE CAUSALI SET TIPOMOVIMENTO = 1 WHERE CODICE = 30"));
        a.sql(QLatin1String(passo));
        // The causal's data are taken when it is hooked, so the changed row needs a new hook.
        f->AgganciaCausale(QStringLiteral("30"));
        f->EditPersona->clear();
        plat::ScriptedMessages msg;
        fornitore();
        EXPECT_TRUE(msg.texts().isEmpty()) << passo;
    }
}

TEST_F(RitenutaTest, WithoutTheDocumentTheUnpaidInstalmentsAreListedAndTheChoiceFillsTheHeader)
{
    // Registrations of the payment causal pay F/2, F/3 and F/4: only F/1 is left.
    pagamento(450, "2025-02-10", "F/2");
    pagamento(452, "2025-01-10", "F/3");
    pagamento(453, "2025-01-10", "F/4");
    // The page was opened in SetUp, before these payments were inserted; a new context is needed
    // to see them.
    apri();
    nuova(502, "2025-03-10", "30");
    // Starts at -1 so that a list that never opens can't be mistaken for an empty one.
    int righe = -1;
    plat::ModalDriver driver([&](plat::Form& w) {
        auto* l = dynamic_cast<TLisFtRAForm*>(&w);
        ASSERT_NE(l, nullptr);
        // The count covers the rows fetched so far, so all of them are fetched before it is read.
        l->QueryAntep.fetchAll();
        righe = l->QueryAntep.recordCount();
        // Confirms the row on which the list opened, which is F/1 as the only one left.
        l->ButtonOk->click();
    });
    {
        plat::ScriptedMessages msg;
        fornitore();
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(righe, 1);
    EXPECT_EQ(f->EditDataDoc->text(), QStringLiteral("10/01/2025"));
    EXPECT_EQ(f->EditNDoc->text(), QStringLiteral("F/1"));
    // The choice brings the net amount, 1000 - 200 = 800, into the empty field.
    EXPECT_EQ(f->EditImporto->text(), QStringLiteral("800"));
    // Choosing from the list stores the payment date just as typing the document does.
    EXPECT_EQ(dataPagamento(1), QStringLiteral("2025-03-10"));

    // With every instalment paid there is nothing to list.
    pagamento(451, "2025-01-10", "F/1");
    apri();
    nuova(503, "2025-03-10", "30");
    plat::ScriptedMessages msg;
    fornitore();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: il fornitore selezionato ha la ritenuta d'acconto ma "
                                                      "nello scadenzario non è stata trovata nessuna fattura da pagare")});
    // The driver is still active here and would have counted a second list; a count of 1 shows
    // that only the message appeared.
    EXPECT_EQ(driver.driven(), 1);
}
