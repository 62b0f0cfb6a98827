// The instalments of one document in their window, on the accounting
// archive: opening, generation from the term, row editing and its keys,
// the checks before the save, and the save that rewrites the document's
// instalments in one transaction of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QKeyEvent>
#include <memory>

#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/ScadPagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;

// Google Test finds this overload by argument-dependent lookup, so it stays in the global
// namespace beside QString and outside the unnamed one below. Without it a failed comparison would
// print the string as a container of characters instead of readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// These texts are compared whole and in the order shown, so a change of wording in the window has
// to be repeated here.
const QString kData = QStringLiteral("Attenzione: tutte le scadenze devono avere la data");
const QString kImporto = QStringLiteral("Attenzione: tutte le scadenze devono avere un importo");
const QString kRaggruppate = QStringLiteral(
    "Attenzione: esistono delle rate raggruppate. Non è pertanto permesso di procedere con il salvataggio delle modifiche");
const QString kConferma = QStringLiteral("Confermi di voler aggiornare lo scadenzario?");
const QString kGenerare = QStringLiteral("Generare le scadenze?");

// Each test gets a fresh fixture. Answers are queued in m before a handler that asks something is
// called; the handler runs directly, without an event loop, and the test then reads the texts
// shown, the grid's rows and the stored tables.
class ScadPagFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before a window is built, because the tests type and expect texts such as 1.220,00
        // and 28/02/2025.
        plat::setLibraryFormats();
        // The invoice record below carries no CIN or IBAN, so finding these two values in the
        // saved rows proves that the save reads them from the supplier's record.
        a.sql("UPDATE FORNITO SET CIN = 'X', CODICEIBAN = 'IT60X0542811101000000123456' WHERE CODICE = '2000'");
        // INFO10 is where the alternative payer of customer 1000 comes from: the kinds test
        // expects this 1001 in CODICEPERSONAALTERNATIVO.
        a.sql("UPDATE CLIENTI SET CIN = 'K', CODICEIBAN = 'IT02L1234512345123456789012', INFO10 = '1001' "
              "WHERE CODICE = '1000'");
    }
    // The windows go while the archive and the scripted messages they work with are still alive.
    void TearDown() override { finestre.clear(); }

    // A purchase invoice of supplier 2000 without instalments: term 2 (two
    // bank receipts from the month's end), 1.220,00 with 220,00 of VAT, our
    // bank 1 proposed.
    static TScadPagInfo fatturaAcquisto()
    {
        // Tests copy this record and change one or two fields. The number A/20 matters: no
        // instalment of it is stored unless a test inserts one, so the window opens on an empty
        // grid.
        TScadPagInfo i;
        i.Tipo = tspFatturaFornitore;
        i.DataDocumento = QDate(2025, 2, 10);
        i.NDocumento = QStringLiteral("A/20");
        i.Linea = QStringLiteral("FCAR1");
        i.ID = 7;
        i.TipoDocumento = QStringLiteral("FTA");
        i.CodicePersona = QStringLiteral("2000");
        i.TipoPersona = QStringLiteral("F");
        i.CodicePagamento = 2;
        i.TipoPagamento = 2;
        // The support bank, 5, differs from our bank, 1, on purpose: the saved rows carry both,
        // and a swap of the two columns would show.
        i.CodiceBanca = 5;
        i.DescrizioneBanca = QStringLiteral("Banca d'appoggio");
        i.ABI = QStringLiteral("05034");
        i.CAB = QStringLiteral("11701");
        i.TotaleIVA = 220;
        i.TotaleDocumento = 1220;
        i.NostraBanca = 1;
        return i;
    }
    TScadPagForm& apri(const TScadPagInfo& info)
    {
        // The vector owns the windows through pointers, so the references handed out stay valid
        // when a later window makes it grow. A test can therefore keep two windows open and
        // compare them.
        finestre.push_back(std::make_unique<TScadPagForm>(nullptr, a.contesto(a.utente), info));
        return *finestre.back();
    }
    // The window with the term's instalments generated.
    TScadPagForm& generata(const TScadPagInfo& info)
    {
        TScadPagForm& f = apri(info);
        // The answer is queued before the click because the handler asks within the call. The
        // question remains in the recorded texts, so tests that check messages call m.clear()
        // first.
        m.answer(plat::mrYes);
        f.ButtonGeneraScadenzeClick();
        return f;
    }
    // A key pressed and released on the widget, as the keyboard sends it.
    static void tasto(QWidget* w, int key, const QString& testo = QString())
    {
        // sendEvent delivers at once and does not take ownership, so both events can live on the
        // stack and their effects are complete when the helper returns.
        QKeyEvent giu(QEvent::KeyPress, key, Qt::NoModifier, testo);
        QApplication::sendEvent(w, &giu);
        QKeyEvent su(QEvent::KeyRelease, key, Qt::NoModifier, testo);
        QApplication::sendEvent(w, &su);
    }
    // The edit's text replaced by typing (key presses alone: the date
    // edit's completion on key release is its own concern).
    static void scrivi(QLineEdit* e, const QString& testo)
    {
        // Focus takes effect only in a window that is shown, which is why tests call show() before
        // typing. Selecting everything makes the first character replace the old text.
        e->setFocus();
        e->selectAll();
        auto premi = [e](int key, const QString& t) {
            QKeyEvent giu(QEvent::KeyPress, key, Qt::NoModifier, t);
            QApplication::sendEvent(e, &giu);
        };
        // With no character to type, Delete on the selection is what empties the edit.
        if (testo.isEmpty()) premi(Qt::Key_Delete, QString());
        // A line edit inserts the event's text, not its key code, so Key_A can stand for every
        // character that is not a digit. "12,5" is sent as Key_1, Key_2, Key_A with the text ",",
        // and Key_5.
        for (const QChar c : testo) premi(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
    }
    static QVariant campo(TScadPagForm& f, const char* nome) { return f.TabScadenze.fieldByName(QLatin1String(nome)).value(); }
    static QString colonna(TScadPagForm& f, const char* nome)
    {
        // Rows are read by index, which leaves the current row where it is, so a test may check
        // recNo() afterwards. Values are raw, not formatted as in the grid: dates come out as
        // 2025-03-31 and an amount of 12,50 as 12.5.
        QStringList v;
        const int c = f.TabScadenze.fieldIndex(QLatin1String(nome));
        for (int r = 0; r < f.TabScadenze.recordCount(); ++r) v << f.TabScadenze.rowValue(r, c).toString();
        return v.join(QLatin1Char(' '));
    }
    // The stored rows of a table, one text per row.
    QString righe(const QString& tabella, const QString& colonne = QStringLiteral(
                                              "CODICEINTERNO || '|' || NUMERODOCUMENTO || '|' || LINEADOCUMENTO || '|' || "
                                              "COALESCE(CODICEPERSONA, '') || '|' || NUMERORATA || '|' || IMPORTORATA"))
    {
        // The table text goes into FROM as it is, so a caller can append a WHERE to it, as the
        // save test does. Ordering by key makes the result comparable between two calls. Nullable
        // columns need a COALESCE, since one NULL would turn the whole row's text into NULL.
        return a.val(QStringLiteral("SELECT LIST(R, ' ; ') FROM (SELECT %1 AS R FROM %2 ORDER BY CODICEINTERNO)")
                         .arg(colonne, tabella));
    }

    testing_support::ArchivioContabilita a;
    plat::ScriptedMessages m;
    // Declared last so that it is destroyed first: the windows hold contexts that come from the
    // archive above.
    std::vector<std::unique_ptr<TScadPagForm>> finestre;
};

} // namespace

// A purchase invoice without instalments opens to choose the bank; the
// generation fills the rows from the term and switches to editing; with
// rows there it only informs.
TEST_F(ScadPagFormTest, APurchaseInvoiceWithoutInstalmentsGeneratesThemFromItsTerm)
{
    TScadPagForm& f = apri(fatturaAcquisto());
    EXPECT_EQ(f.caption(), QStringLiteral("Scadenze pagamenti - Utente: mario - Ditta: ") + (*a.contesto(a.utente))->Ditta);
    EXPECT_EQ(f.ButtonPersona->text(), QStringLiteral("Fornitore"));
    EXPECT_EQ(f.EditRagSoc->text(), QStringLiteral("Fornitori Srl"));
    EXPECT_EQ(f.EditDescrizionePagamento->text(), QStringLiteral("Ricevuta bancaria 30/60 gg d.f.f.m."));
    EXPECT_EQ(f.EditDescrizioneTipoPagamento->text(), QStringLiteral("Ricevuta bancaria"));
    EXPECT_EQ(f.EditTotaleDocumento->text(), QStringLiteral("1.220,00"));
    // The term counts from the end of the month: a document of 10/02/2025 starts on 28/02/2025,
    // and the two instalments expected below fall on 31/03 and 30/04.
    EXPECT_EQ(f.EditDecorrenza->text(), QStringLiteral("28/02/2025"));
    EXPECT_TRUE(f.TabScadenze.isEmpty());
    EXPECT_FALSE(f.InserimentoAbilitato());
    // isVisibleTo tells whether the widget would appear if the window were shown, so the check
    // works on a window that is still hidden. Edit 1 chooses the bank for the generation; edit 2,
    // visible once there are rows, belongs to the current row.
    EXPECT_TRUE(f.EditNsBanca1->isVisibleTo(&f));
    EXPECT_FALSE(f.EditNsBanca2->isVisibleTo(&f));
    EXPECT_TRUE(f.EditImporto->isReadOnly());
    EXPECT_FALSE(f.EditIDGiroEffettoBanca->isVisibleTo(&f)) << "bills to the bank only for sales invoices";
    EXPECT_FALSE(f.LabelCodicePersonaAlternativo->isVisibleTo(&f));
    EXPECT_EQ(f.EditNsBanca1->text(), QStringLiteral("1"));
    // The description is looked up by a timer. Calling its handler directly avoids waiting for the
    // event loop.
    f.TimerNsBanca1Timer();
    EXPECT_EQ(f.EditNsBancaDescr1->text(), QStringLiteral("Banca del Tirreno"));

    m.answer(plat::mrNo);
    f.ButtonGeneraScadenzeClick();
    EXPECT_EQ(m.texts(), QStringList{kGenerare});
    EXPECT_TRUE(f.TabScadenze.isEmpty()) << "No generates nothing";

    m.clear();
    m.answer(plat::mrYes);
    f.ButtonGeneraScadenzeClick();
    EXPECT_EQ(m.texts(), QStringList{kGenerare});
    EXPECT_EQ(colonna(f, "NRata"), QStringLiteral("1 2"));
    EXPECT_EQ(colonna(f, "DataScadenza"), QStringLiteral("2025-03-31 2025-04-30"));
    // The total of 1.220,00, VAT included, is split evenly: 1220 / 2 = 610 for each row.
    EXPECT_EQ(colonna(f, "Importo"), QStringLiteral("610 610"));
    EXPECT_EQ(colonna(f, "CodiceNsBanca"), QStringLiteral("1 1")) << "the generation's bank";
    EXPECT_TRUE(f.InserimentoAbilitato());
    EXPECT_TRUE(f.EditNsBanca2->isVisibleTo(&f));
    EXPECT_FALSE(f.EditNsBanca1->isVisibleTo(&f));
    EXPECT_FALSE(f.EditImporto->isReadOnly());
    // The edit shows the bare value so that it can be typed over, while the grid cell checked
    // below shows the same amount as 610,00.
    EXPECT_EQ(f.EditImporto->text(), QStringLiteral("610"));
    EXPECT_EQ(f.EditNsBancaDescr2->text(), QStringLiteral("Banca del Tirreno"));
    EXPECT_EQ(f.TestoCella(0, 2), QStringLiteral("610,00"));
    EXPECT_EQ(f.TestoCella(0, 6), QStringLiteral("No"));

    m.clear();
    // Nothing is queued here: the handler finds the two rows and informs without asking, so a
    // second click cannot double them.
    f.ButtonGeneraScadenzeClick();
    EXPECT_EQ(m.texts(),
              QStringList{QStringLiteral("Per eseguire la generazione automatica non devono essere già presenti delle scadenze")});
    EXPECT_EQ(f.TabScadenze.recordCount(), 2);

    // A term that does not exist: its warning, the grid stays empty.
    TScadPagInfo senza = fatturaAcquisto();
    // The term is looked up after the Yes, hence the question first and the warning second in the
    // expected texts.
    senza.CodicePagamento = 0;
    TScadPagForm& g = apri(senza);
    m.clear();
    m.answer(plat::mrYes);
    g.ButtonGeneraScadenzeClick();
    EXPECT_EQ(m.texts(), (QStringList{kGenerare, QStringLiteral("Pagamento 0 non riconosciuto")}));
    EXPECT_TRUE(g.TabScadenze.isEmpty());
    EXPECT_FALSE(g.InserimentoAbilitato());
}

// What the record shows: the line ("NO LINEA" without one) and the
// document type choice.
// A read-only profile sees the instalments and changes nothing.
TEST_F(ScadPagFormTest, AReadOnlyProfileConsultsTheInstalments)
{
    const int lettore = a.inst.addUser(QStringLiteral("lettore"), QString(), 150);
    const QString prima = righe(QStringLiteral("SCADFOR"));
    // Built by hand because apri() opens windows for the ordinary user.
    finestre.push_back(std::make_unique<TScadPagForm>(nullptr, a.contesto(lettore), fatturaAcquisto()));
    TScadPagForm& f = *finestre.back();
    for (QPushButton* b : {f.ButtonGeneraScadenze, f.ButtonNuovo, f.ButtonElimina, f.ButtonAzzeraTutto, f.ButtonOk})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f.ButtonCancel->isEnabled());
    // Calling the handlers directly goes past the disabled buttons, so this proves that the
    // handlers themselves refuse to generate and to save for such a profile.
    f.ButtonGeneraScadenzeClick();
    f.ButtonOkClick();
    EXPECT_EQ(0, f.TabScadenze.recordCount());
    EXPECT_EQ(prima, righe(QStringLiteral("SCADFOR")));
}

TEST_F(ScadPagFormTest, TheLineAndTheDocumentTypeAsShown)
{
    // The empty type in the last case hides the choice between document types altogether; with a
    // type, the choice is visible and NC selects the credit note.
    const struct {
        const char *linea, *tipo;
        const char* lineaMostrata;
        bool sceltaVisibile, notaCredito;
    } casi[] = {
        {"FCAR1", "FTA", "FCAR1", true, false},
        {"", "NC", "NO LINEA", true, true},
        {"FCAR1", "", "FCAR1", false, false},
    };
    for (const auto& c : casi) {
        TScadPagInfo i = fatturaAcquisto();
        i.Linea = QLatin1String(c.linea);
        i.TipoDocumento = QLatin1String(c.tipo);
        TScadPagForm& f = apri(i);
        EXPECT_EQ(f.EditLinea->text(), QLatin1String(c.lineaMostrata));
        EXPECT_EQ(f.RadioTipoDoc->isVisibleTo(&f), c.sceltaVisibile) << c.tipo;
        EXPECT_EQ(f.RadioNotaCredito->isChecked(), c.notaCredito) << c.tipo;
    }
}

// Rows added, deleted with the renumbering of those after, and all cleared.
TEST_F(ScadPagFormTest, DeletingARowRenumbersTheOnesAfterIt)
{
    TScadPagForm& f = apri(fatturaAcquisto());
    m.answer(plat::mrOk);
    // On an empty grid the handler informs and leaves without asking for a confirmation.
    f.ButtonEliminaClick();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Nessuna scadenza da eliminare")});
    ArrayOfScadenze cinque;
    for (int n = 1; n <= 5; ++n) {
        TScadenza s;
        s.NUMERORATA = qint16(n);
        // n + 2 gives the first of March to the first of July, and the amounts are 10 to 50, so
        // each row can be recognised by its amount after the renumbering.
        s.DATASCADENZA = QDate(2025, n + 2, 1);
        s.IMPORTORATA = 10 * n;
        cinque << s;
    }
    // A window without rows opens with row editing off. It is switched on here because the rows
    // are loaded directly, without the generation that would do it.
    f.AbilitaInserimento(true);
    f.CaricaScadenze(cinque);
    // Rows count from zero, so this is the third one, number 3 with amount 30. Once it is gone, 40
    // takes number 3 and 50 takes number 4.
    f.TabScadenze.moveTo(2);
    m.clear();
    m.answer(plat::mrYes);
    f.ButtonEliminaClick();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Eliminare la scadenza selezionata?")});
    EXPECT_EQ(colonna(f, "NRata"), QStringLiteral("1 2 3 4"));
    EXPECT_EQ(colonna(f, "Importo"), QStringLiteral("10 20 40 50"));
    EXPECT_EQ(f.TabScadenze.recNo(), 2) << "back on the row that took its place";
    EXPECT_EQ(f.EditImporto->text(), QStringLiteral("40"));

    // Shown before the new row is added, because the focus on the due date is checked.
    f.show();
    f.ButtonNuovoClick();
    // The new row continues the renumbered sequence: four rows are left, so it gets 5.
    EXPECT_EQ(f.EditNRata->text(), QStringLiteral("5"));
    EXPECT_EQ(f.focusWidget(), f.EditDataScadenza);
    scrivi(f.EditDataScadenza, QStringLiteral("15/09/2025"));
    scrivi(f.EditImporto, QStringLiteral("12,5"));
    f.ButtonMemorizzaClick();
    EXPECT_EQ(colonna(f, "Importo"), QStringLiteral("10 20 40 50 12.5"));
    // The row added by hand has 0 here like the loaded ones, not an empty value.
    EXPECT_EQ(colonna(f, "Pagato"), QStringLiteral("0 0 0 0 0"));

    m.clear();
    m.answer(plat::mrNo);
    f.ButtonAzzeraTuttoClick();
    EXPECT_EQ(f.TabScadenze.recordCount(), 5) << "No keeps them";
    // The texts are not cleared between the two clicks, so the question is expected twice.
    // Clearing the grid brings the window back to its opening state, with editing off and the bank
    // chosen in edit 1.
    m.answer(plat::mrYes);
    f.ButtonAzzeraTuttoClick();
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Cancellare tutte le scadenze?"), QStringLiteral("Cancellare tutte le scadenze?")}));
    EXPECT_TRUE(f.TabScadenze.isEmpty());
    EXPECT_FALSE(f.InserimentoAbilitato());
    EXPECT_TRUE(f.EditNsBanca1->isVisibleTo(&f));
}

// A value that is no number or no date is refused when the row is posted,
// the row keeps its values, and the save writes nothing.
TEST_F(ScadPagFormTest, WrongValuesInTheRowAreRefused)
{
    TScadPagForm& f = generata(fatturaAcquisto());
    f.show();
    const QString prima = righe(QStringLiteral("SCADFOR"));
    const struct {
        // A pointer to member names the edit to type in, and f.*c.edit below binds it to the open
        // window.
        QLineEdit* TScadPagForm::*edit;
        const char* testo;
        const char* messaggio;
    } casi[] = {
        {&TScadPagForm::EditImporto, "12a", "Specificare un valore numerico valido"},
        {&TScadPagForm::EditImporto, "1.250", "Specificare un valore numerico valido"},
        {&TScadPagForm::EditImporto, "12,345", "Specificare un valore numerico valido"},
        {&TScadPagForm::EditDataScadenza, "31/04/2025", "Specificare una data valida"},
        {&TScadPagForm::EditDataScadenza, "1/13/2025", "Specificare una data valida"},
        {&TScadPagForm::EditNRata, "x", "Specificare un valore numerico valido"},
        {&TScadPagForm::EditNsBanca2, "ab", "Specificare un valore numerico valido"},
        {&TScadPagForm::EditIDContabilizzato, "-3", "Specificare un valore numerico valido"},
    };
    for (const auto& c : casi) {
        m.clear();
        scrivi(f.*c.edit, QLatin1String(c.testo));
        // Typing alone has to start the row's edit. If it did not, there would be nothing to post
        // and the checks after this would prove nothing.
        ASSERT_TRUE(f.TabScadenze.isEditing()) << c.testo;
        f.ButtonMemorizzaClick();
        EXPECT_EQ(m.texts(), QStringList{QLatin1String(c.messaggio)}) << c.testo;
        EXPECT_TRUE(f.TabScadenze.isEditing()) << "the edit stays for the user to mend";
        m.clear();
        // The save first posts the pending edit. The refusal comes back as the same message and
        // stops it before the confirmation, so the question is not among the texts.
        f.ButtonOkClick();
        EXPECT_EQ(m.texts(), QStringList{QLatin1String(c.messaggio)}) << c.testo;
        EXPECT_NE(f.modalResult(), plat::mrOk);
        // Giving up the edit restores the row, so the next case starts again from 610 and the
        // generated dates.
        f.ButtonAnnullaClick();
        EXPECT_FALSE(f.TabScadenze.isEditing());
        EXPECT_EQ(colonna(f, "Importo"), QStringLiteral("610 610")) << c.testo;
        EXPECT_EQ(colonna(f, "DataScadenza"), QStringLiteral("2025-03-31 2025-04-30"));
    }
    EXPECT_EQ(righe(QStringLiteral("SCADFOR")), prima);

    // The grid does not move off a row that is refused.
    scrivi(f.EditImporto, QStringLiteral("1.000"));
    m.clear();
    // Changing the current index is what a click on the second row does. It has to post the first
    // row before moving, and the refused amount keeps the dataset on row 0.
    f.GridScadenze->setCurrentIndex(f.GridScadenze->model()->index(1, 0));
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Specificare un valore numerico valido")});
    EXPECT_EQ(f.TabScadenze.recNo(), 0);
}

// Enter ends the row's edit and Escape gives it up, before either acts on
// the window; Enter on the grid goes to the row's due date.
TEST_F(ScadPagFormTest, EnterAndEscapeInTheRows)
{
    TScadPagForm& f = generata(fatturaAcquisto());
    f.show();
    m.clear();
    scrivi(f.EditImporto, QStringLiteral("500"));
    // Return posts the row and stops there: no message appears and the window stays open, so the
    // key has not reached the save.
    tasto(f.EditImporto, Qt::Key_Return);
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f.TabScadenze.isEditing());
    EXPECT_EQ(colonna(f, "Importo"), QStringLiteral("500 610"));
    EXPECT_TRUE(f.isVisible());

    scrivi(f.EditImporto, QStringLiteral("1"));
    tasto(f.EditImporto, Qt::Key_Escape);
    EXPECT_FALSE(f.TabScadenze.isEditing());
    // Escape goes back to the last posted amount, 500, not to the generated 610.
    EXPECT_EQ(f.EditImporto->text(), QStringLiteral("500"));
    EXPECT_TRUE(f.isVisible()) << "the first Escape gives up the edit only";

    f.GridScadenze->setFocus();
    tasto(f.GridScadenze, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.EditDataScadenza);
    EXPECT_TRUE(m.texts().isEmpty());

    // With no edit pending, Escape reaches the window and cancels it. The 500 posted above lived
    // in the grid alone, so the table has no row of A/20.
    tasto(f.EditDataScadenza, Qt::Key_Escape);
    EXPECT_EQ(f.modalResult(), plat::mrCancel);
    EXPECT_EQ(a.val("SELECT COUNT(*) FROM SCADFOR WHERE NUMERODOCUMENTO = 'A/20'"), QStringLiteral("0"));
}

// Our bank of a row picked by the search or typed: the description follows,
// a code that does not exist is told on leaving the edit.
TEST_F(ScadPagFormTest, OurBankByTheSearchAndByTyping)
{
    a.sql("INSERT INTO BANCHE (CODICE, DESCRIZIONE) VALUES (2, 'Banca del Sannio')");
    TScadPagForm& f = generata(fatturaAcquisto());
    f.show();
    QApplication::setActiveWindow(&f);  // leaving an edit needs the focus to move
    QString richiesta;
    // The search is reached through a function held by reference, so it can be replaced without
    // opening its window. The old one is put back right after the click, because the replacement
    // captures local variables and must not outlive them.
    auto& ricerca = RicercaAzinelSostituibile();
    const FunzioneRicercaAzinel vecchia = ricerca;
    ricerca = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta = QStringLiteral("2");
        return true;
    };
    f.ButtonNsBanca2Click();
    ricerca = vecchia;
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<NomeTabella>BANCHE</NomeTabella>"))) << richiesta.toStdString();
    EXPECT_TRUE(richiesta.contains(QStringLiteral("<ValoreCampo>1</ValoreCampo>"))) << "positioned on the current code";
    EXPECT_EQ(f.EditNsBanca2->text(), QStringLiteral("2"));
    EXPECT_EQ(f.EditNsBancaDescr2->text(), QStringLiteral("Banca del Sannio"));
    // The picked code enters the row as an edit, just like typing, and reaches the grid when it is
    // posted. Only the current row changes, hence "2 1".
    EXPECT_TRUE(f.TabScadenze.isEditing());
    f.ButtonMemorizzaClick();
    EXPECT_EQ(colonna(f, "CodiceNsBanca"), QStringLiteral("2 1"));

    m.clear();
    // The description empties as soon as the code matches no bank, but the message waits until the
    // focus leaves the edit.
    scrivi(f.EditNsBanca2, QStringLiteral("77"));
    EXPECT_TRUE(f.EditNsBancaDescr2->text().isEmpty());
    f.EditImporto->setFocus();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Attenzione: la ns. banca impostata non esiste")});
    f.ButtonMemorizzaClick();
    // An unknown bank is a warning and does not block the row; the save warns about it again
    // before its question.
    EXPECT_EQ(colonna(f, "CodiceNsBanca"), QStringLiteral("77 1")) << "kept as typed";
}

// The checks before the save: each stops it with the document's rows as
// they were and the window open.
TEST_F(ScadPagFormTest, TheSaveIsRefusedWithoutDateAmountOrWithGroupedInstalments)
{
    // RAGGRUPPATO set to 1 marks this row as merged into a group. It belongs to A/30, so the cases
    // on A/20 are not affected by it.
    a.sql("INSERT INTO SCADFOR (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, CODICEPERSONA, "
          "DATASCADENZA, IMPORTORATA, RAGGRUPPATO, CODICEINTRAGGRUPP) VALUES (40, '2025-02-10', 'A/30', 'FCAR1', 1, '2000', "
          "'2025-03-31', 5, 1, 41)");
    const QString prima = righe(QStringLiteral("SCADFOR"));
    const struct {
        const char* caso;
        const char* numero;  // A/30 has a row merged into a group
        // An emptied date or amount passes the row's own checks, unlike a wrong one, and is caught
        // only by the save. Each refusal is the single message expected, so these checks come
        // before the question.
        std::function<void(TScadPagForm&)> prepara;
        QStringList messaggi;
    } casi[] = {
        {"no date", "A/20", [](TScadPagForm& f) { scrivi(f.EditDataScadenza, QString()); }, {kData}},
        {"no amount", "A/20", [](TScadPagForm& f) { scrivi(f.EditImporto, QString()); }, {kImporto}},
        {"grouped", "A/30", [](TScadPagForm&) {}, {kRaggruppate}},
        {"No to the question", "A/20", [](TScadPagForm&) {}, {kConferma}},
    };
    for (const auto& c : casi) {
        TScadPagInfo i = fatturaAcquisto();
        i.NDocumento = QLatin1String(c.numero);
        TScadPagForm& f = generata(i);
        f.show();
        // The second row is made current so that the return to the first one after a refusal can
        // be seen.
        f.TabScadenze.moveTo(1);
        c.prepara(f);
        m.clear();
        // No answer is queued, not even for the last case: a question left without one does not
        // count as a Yes.
        f.ButtonOkClick();
        EXPECT_EQ(m.texts(), c.messaggi) << c.caso;
        EXPECT_NE(f.modalResult(), plat::mrOk) << c.caso;
        EXPECT_EQ(f.TabScadenze.recNo(), 0) << c.caso << ": back to the first row";
        EXPECT_EQ(righe(QStringLiteral("SCADFOR")), prima) << c.caso;
    }
}

// The saved rows: every grid row with a new key, the register's bank data,
// the credit-note type; rows of another supplier with the same date and
// number stay, the document's rows of "NO LINEA" go.
TEST_F(ScadPagFormTest, TheSaveRewritesTheDocumentsRows)
{
    // Each row differs from the invoice in one respect: 30 in the supplier, 31 in having NO LINEA,
    // 32 in the line. Only 31 counts as the document's own, so 30 and 32 must survive the save.
    const char* altre[] = {"(30, '2025-02-10', 'A/20', 'FCAR1', 1, '2999', 99)",
                           "(31, '2025-02-10', 'A/20', 'NO LINEA', 1, '2000', 98)",
                           "(32, '2025-02-10', 'A/20', 'FCAR2', 1, '2000', 97)"};
    for (const char* r : altre)
        a.sql(QStringLiteral("INSERT INTO SCADFOR (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, "
                             "NUMERORATA, CODICEPERSONA, IMPORTORATA) VALUES ") +
              QLatin1String(r));
    // Fixes the next keys at 41 and 42, above the rows inserted by hand, so the new rows can be
    // told apart by CODICEINTERNO > 40.
    a.sql("SET GENERATOR CODICEINTERNOSCADFORCOUNTER TO 40");
    TScadPagInfo info = fatturaAcquisto();
    info.TipoDocumento = QStringLiteral("NC");
    TScadPagForm& f = apri(info);
    ASSERT_EQ(f.TabScadenze.recordCount(), 1) << "the row of NO LINEA is the document's";
    f.show();
    // The grid is emptied first because the generation refuses to run while it holds the row of NO
    // LINEA.
    m.answer(plat::mrYes);
    f.ButtonAzzeraTuttoClick();
    m.answer(plat::mrYes);
    f.ButtonGeneraScadenzeClick();
    f.TabScadenze.moveTo(1);
    // Bank and note change on the second row alone, so the stored rows also show that each keeps
    // its own values. The quotes in the note check that it survives the write and the reading
    // back.
    scrivi(f.EditNsBanca2, QStringLiteral("77"));
    f.MemoNote->setPlainText(QStringLiteral("Saldo dell'ordine \"B\""));
    f.ButtonMemorizzaClick();
    m.clear();
    // Two answers in the order of the messages: the first closes the warning about bank 77, the
    // second confirms the save.
    m.answer(plat::mrOk);
    m.answer(plat::mrYes);
    f.ButtonOkClick();
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Attenzione: la ns. banca \"77\" non esiste"), kConferma}));
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    // Row 1 is the archive's own instalment of another document, and 31 is gone. The two new rows
    // take fresh keys instead of reusing the old one.
    EXPECT_EQ(righe(QStringLiteral("SCADFOR")),
              QStringLiteral("1|A/15|FCAR1|2000|1|244.00 ; 30|A/20|FCAR1|2999|1|99.00 ; 32|A/20|FCAR2|2000|1|97.00 ; "
                             "41|A/20|FCAR1|2000|1|610.00 ; 42|A/20|FCAR1|2000|2|610.00"));
    // TOTALERATE holds the number of rows, 2, in both. An account number or a note left empty is
    // stored as NULL and read here as "-", and TIPODOC is 1 for the credit note.
    EXPECT_EQ(righe(QStringLiteral("SCADFOR WHERE CODICEINTERNO > 40"),
                    QStringLiteral("TOTALERATE || '|' || DATASCADENZA || '|' || IDDOCUMENTO || '|' || CODICEPAGAMENTO || "
                                   "'|' || TIPOPAGAMENTO || '|' || CODICEBANCAAPPOGGIO || '|' || DESCRIZIONEBANCA || '|' || "
                                   "CODICEBANCAABI || '|' || CODICESPORTELLOCAB || '|' || COALESCE(NCONTOCORRENTE, '-') || "
                                   "'|' || IMPORTODOCUMENTO || '|' || CODICENSBANCA || '|' || COALESCE(NOTE, '-') || '|' || "
                                   "TIPODOC || '|' || CIN || '|' || CODICEIBAN || '|' || PAGATO || CONTABILIZZATO || "
                                   "EMESSARICHIESTAPAGAMENTO || '|' || COALESCE(ID_CONTABILIZZATO, '-')")),
              QStringLiteral("2|2025-03-31|7|2|2|5|Banca d'appoggio|05034|11701|-|1220.00|1|-|1|X|"
                             "IT60X0542811101000000123456|000|- ; "
                             "2|2025-04-30|7|2|2|5|Banca d'appoggio|05034|11701|-|1220.00|77|Saldo dell'ordine \"B\"|1|X|"
                             "IT60X0542811101000000123456|000|-"));

    // Reopened, the note shows again unchanged.
    TScadPagForm& g = apri(info);
    ASSERT_EQ(g.TabScadenze.recordCount(), 2);
    g.TabScadenze.moveTo(1);
    EXPECT_EQ(g.MemoNote->toPlainText(), QStringLiteral("Saldo dell'ordine \"B\""));
    // Since the document now has rows, the window opens with editing on, without a generation.
    EXPECT_TRUE(g.InserimentoAbilitato());

    // An empty grid confirmed deletes the document's rows.
    m.clear();
    m.answer(plat::mrYes);
    g.ButtonAzzeraTuttoClick();
    m.answer(plat::mrYes);
    // The question is asked for an empty grid too. The Yes deletes the stored rows and inserts
    // none.
    g.ButtonOkClick();
    EXPECT_EQ(g.modalResult(), plat::mrOk);
    EXPECT_EQ(a.val("SELECT COUNT(*) FROM SCADFOR WHERE CODICEINTERNO > 40"), QStringLiteral("0"));
}

// Every kind writes its own table with its own generator; the customer's
// alternative payer goes on every row when the company switches it on.
TEST_F(ScadPagFormTest, EachKindWritesItsOwnTable)
{
    const struct {
        quint8 tipo;
        // The last column has three meanings: a code expected on every row, an empty text for a
        // customer whose column must stay NULL, and a null pointer for suppliers, where the column
        // is not read at all.
        const char *tabella, *persona, *tipoPersona, *alternativo;
    } casi[] = {
        {tspFatturaCliente, "SCADCLI", "1000", "C", "1001"},
        {tspFatturaCliente, "SCADCLI", "1000", "", ""},  // a customer, but not marked "C"
        {tspFatturaFornitore, "SCADFOR", "2000", "F", nullptr},
        {tspOrdineCliente, "SCADCLIO", "1000", "C", "1001"},
        {tspOrdineFornitore, "SCADFORO", "2000", "F", nullptr},
    };
    // Set before the windows open, so that they find the option already on.
    a.impostazione(QStringLiteral("AbilitaCodPersAlternativo"), QStringLiteral("1"));
    int numero = 100;
    for (const auto& c : casi) {
        TScadPagInfo i = fatturaAcquisto();
        i.Tipo = c.tipo;
        // A new number for each case, from 101, keeps the two customer invoice cases apart in the
        // table they share.
        i.NDocumento = QString::number(++numero);
        i.CodicePersona = QLatin1String(c.persona);
        i.TipoPersona = QLatin1String(c.tipoPersona);
        TScadPagForm& f = generata(i);
        // Odd kinds are the supplier's and even ones the customer's, which gives the button its
        // text.
        EXPECT_EQ(f.ButtonPersona->text(), c.tipo % 2 ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
        const bool alternativo = c.alternativo && *c.alternativo;
        EXPECT_EQ(f.LabelCodicePersonaAlternativo->isVisibleTo(&f), alternativo) << c.tabella;
        if (c.tipo == tspFatturaCliente) {
            f.show();
            // Typed on the first row alone, so the stored values are expected to be 12 and 0.
            scrivi(f.EditIDGiroEffettoBanca, QStringLiteral("12"));
            f.ButtonMemorizzaClick();
        }
        const QString tabella = QLatin1String(c.tabella);
        const QString generatore = QStringLiteral("CODICEINTERNO") + tabella + QStringLiteral("COUNTER");
        // GEN_ID with a step of 0 reads the generator without advancing it. Subtracting this value
        // from the new keys gives 1 and 2 whatever the starting point, and proves that this
        // table's own generator was used.
        const int chiave = a.val(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generatore)).toInt();
        m.clear();
        m.answer(plat::mrYes);
        f.ButtonOkClick();
        ASSERT_EQ(f.modalResult(), plat::mrOk) << c.tabella << m.texts().join(QLatin1Char('|')).toStdString();
        const QString dove = QStringLiteral(" FROM %1 WHERE NUMERODOCUMENTO = '%2'").arg(tabella, i.NDocumento);
        EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(CODICEINTERNO - %1)").arg(chiave) + dove), QStringLiteral("1,2"))
            << c.tabella;
        if (c.alternativo)
            EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(COALESCE(CODICEPERSONAALTERNATIVO, '-'))") + dove),
                      alternativo ? QStringLiteral("1001,1001") : QStringLiteral("-,-"))
                << c.tabella;
        if (c.tipo == tspFatturaCliente)
            EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(COALESCE(ID_GIRO_EFFETTO_A_BANCA, 0))") + dove), QStringLiteral("12,0"));
    }
}

// A failing delete or insert: its error, every old row kept, the window
// open on its first row; rows held by another session fail at once.
TEST_F(ScadPagFormTest, AFailedWriteKeepsEveryOldRow)
{
    // The invoice is moved onto the archive's stored instalment, so the save has an old row to
    // replace and therefore something to lose.
    TScadPagInfo info = fatturaAcquisto();
    info.NDocumento = QStringLiteral("A/15");
    info.DataDocumento = QDate(2025, 1, 10);
    const QString prima = righe(QStringLiteral("SCADFOR"));
    // Comparing two empty results at the end would prove nothing.
    ASSERT_FALSE(prima.isEmpty());
    // A second session with its own context, able to hold a lock that the window's session runs
    // into.
    TDataModuleScadPagF altro(a.contesto(a.secondoUtente));
    const struct {
        const char* caso;
        // Both return void, as fatal assertions require. An ASSERT inside one of them leaves only
        // the lambda, and the test goes on.
        std::function<void()> prepara, ripristina;
        const char* testo;
    } casi[] = {
        {"insert",
         [&] {
             a.sql("CREATE EXCEPTION SCAD_NO 'scadenze bloccate'");
             // The trigger refuses the new rows, so the old one can be intact afterwards only if
             // the whole rewrite is undone. It is dropped at the end of the case to leave inserts
             // free for the next one.
             a.sql("CREATE TRIGGER SCADFOR_NO FOR SCADFOR BEFORE INSERT AS BEGIN EXCEPTION SCAD_NO; END");
         },
         [&] { a.sql("DROP TRIGGER SCADFOR_NO"); }, "scadenze bloccate"},
        {"held by another user", [&] { ASSERT_TRUE(altro.CheckLockScadFor(QStringLiteral("1"), true)); },
         [&] { altro.CheckLockScadFor(QStringLiteral("1"), false); }, ""},
    };
    for (const auto& c : casi) {
        c.prepara();
        TScadPagForm& f = apri(info);
        // Opening still works while another session holds the row; the conflict shows up in the
        // save.
        ASSERT_EQ(f.TabScadenze.recordCount(), 1);
        f.ButtonNuovoClick();
        f.show();
        // These values are left unposted: the save has to post them before it asks and writes.
        scrivi(f.EditDataScadenza, QStringLiteral("10/02/2025"));
        scrivi(f.EditImporto, QStringLiteral("4"));
        m.clear();
        m.answer(plat::mrYes);
        f.ButtonOkClick();
        // The question and then the error. The text of the failure follows the fixed heading after
        // a carriage return.
        ASSERT_EQ(m.texts().size(), 2) << c.caso;
        EXPECT_TRUE(m.texts()[1].startsWith(QStringLiteral("Errore interno durante il salvataggio delle scadenze:\r")))
            << m.texts()[1].toStdString();
        EXPECT_TRUE(m.texts()[1].contains(QLatin1String(c.testo), Qt::CaseInsensitive)) << m.texts()[1].toStdString();
        EXPECT_NE(f.modalResult(), plat::mrOk);
        EXPECT_EQ(f.TabScadenze.recNo(), 0);
        EXPECT_EQ(f.TabScadenze.recordCount(), 2) << "the grid keeps what was typed";
        // The trigger is dropped or the lock released before the stored rows are read for the
        // final comparison.
        c.ripristina();
        EXPECT_EQ(righe(QStringLiteral("SCADFOR")), prima) << c.caso;
    }
}
