// The reorder inquiry window offscreen: a new inquiry and its first store,
// an old inquiry's empty months, the calculation from the window and its
// refusals, the proposal edits and deletes, the proposal page's close, the
// row colours and the close refused while a proposal is edited.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "articles/data/SchemaArticoli.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "reorder/data/SchemaRiordino.h"
#include "reorder/window/IntRioForm.h"
#include "testing/core/Schermate.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"

// gtest finds this overload by argument-dependent lookup. QString lives in the global namespace,
// so the function has to stay outside the anonymous one; moved in there, a failed comparison would
// no longer print the text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using testing_support::ArchivioStoricoMagazzino;
using testing_support::OrdineStorico;
using namespace warf;

namespace {

// gtest builds a new fixture object for each test, so the archive and the recorded messages start
// afresh every time. The windows are locals of the test bodies and are therefore destroyed before
// the archive they work on.
class IntRio : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        // The declarations fill the Schema object and applyCompanySchema then brings it to the
        // archive, so the INSERTs have to come after it. F1 and MAG are the supplier and the
        // classification that the tests later type or choose.
        a.PassoModello(QStringLiteral("ArchivioIntRio"), [&] {
            Schema s;
            DichiaraSchemaArticoli(s);
            DichiaraSchemaCliFor(s);
            DichiaraSchemaRiordino(s);
            a.inst.applyCompanySchema(s);
            a.esegui(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F1', 'Verdi Forniture')"));
            a.esegui(QStringLiteral("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'MAG', "
                                    "'Maglieria')"));
            // The causale OC named by this setting is the one articoloConOrdini gives its orders.
            // Change one without the other and the calculations have no matching orders to start
            // from.
            a.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                    "'CauOrdRiordino', 'OC')"));
        });
    }
    // The caller owns the window. Two calls give two independent windows on the same archive,
    // which the test of the second user relies on.
    std::unique_ptr<TIntRioForm> finestra()
    {
        auto f = std::make_unique<TIntRioForm>(a.Modulo());
        f->ApplicaDirittiUtente();
        return f;
    }
    QString valore(const QString& sql) { return a.scalare(sql); }
    // Adds one article and one order of 24 pieces dated three days ago, recent enough for the two
    // months the tests monitor. Without an extension the article's column is NULL, while the order
    // is given an empty string.
    void articoloConOrdini(const QString& codice, const QVariant& estensione = QVariant())
    {
        // The parameter C appears twice, so one binding fills both the code and the description.
        a.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1) VALUES "
                                "(GEN_ID(IDANAMAGCOUNTER, 1), :C, :E, :C)"),
                 {{"C", codice}, {"E", estensione}});
        a.ordine(OrdineStorico{codice, QStringLiteral("OC"), QDate::currentDate().addDays(-3), 24, 0,
                               estensione.toString()});
    }

    ArchivioStoricoMagazzino a{false};
    // The texts pile up until clear() is called, so a test clears them before a step whose
    // messages it compares exactly. Replies to questions are queued with answer() before the click
    // that asks.
    plat::ScriptedMessages messaggi;
};

// Follows one inquiry through both edit modes: Modo is 1 while a new one is entered, 2 while an
// existing one is edited and 0 at rest. The pointer c is taken once and still used in the second
// edit, so the edit frame must keep the same set of fields.
TEST_F(IntRio, NewInquiryStoresItsListsAsShownAndOldEmptyMonthsShowTwo)
{
    auto f = finestra();
    EXPECT_TRUE(f->windowTitle().startsWith(
        QStringLiteral("Interrogazione articoli per riordino - Utente: mario - Ditta: ")));
    EXPECT_TRUE(f->windowTitle().contains(QStringLiteral(" - Magazzino: 1 (Sede)"))) << f->windowTitle().toStdString();
    f->NuovoClick();
    ASSERT_EQ(f->Modo, 1) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    TCampiIntRio* c = f->FrameIntRioEdit2_1->Campi;
    // The straight apostrophe typed here is expected back from the table as an acute accent:
    // d'inverno becomes d´inverno.
    c->EditTitolo->setText(QStringLiteral("Maglie d'inverno"));
    // Item 0 is the empty choice, so the single classification of the fixture, MAG, is item 1.
    c->ComboClassificazione1->setCurrentIndex(1);
    c->EditFornitore->setText(QStringLiteral("F1"));
    // The supplier's name follows the code after its delay.
    ASSERT_TRUE(testing_support::AttendiTimer(*c->TimerFornitore));
    EXPECT_EQ(c->LabelRagSoc->text(), QStringLiteral("Verdi Forniture"));
    f->MemorizzaClick();
    EXPECT_EQ(f->Modo, 0) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    // Testo writes the columns in alphabetical order whatever the SELECT says, as NAME=value; with
    // a line end after each row. The months were not touched in the window, so their 1 is the
    // starting value of a new inquiry, unlike the 2 shown below for a NULL.
    EXPECT_EQ(ArchivioStoricoMagazzino::Testo(a.Leggi(QStringLiteral(
                  "SELECT TITOLO, CLASSIFICAZIONE1, FORNITOREPRINCIPALE, MESIMONITORAGGIOQVENDUTA, "
                  "MESIAUTONOMIACONRIORDINO, LIVELLO, MOSTRAPRFORN FROM INTRIO"))),
              "CLASSIFICAZIONE1=MAG;FORNITOREPRINCIPALE=F1;LIVELLO=0;MESIAUTONOMIACONRIORDINO=1;"
              "MESIMONITORAGGIOQVENDUTA=1;MOSTRAPRFORN=0;TITOLO=Maglie d´inverno;\n");
    // The read-only frame shows code and description joined, while the table keeps the code alone.
    EXPECT_EQ(f->FrameIntRioEdit1_1->Campi->EditClassificazione1->text(), QStringLiteral("MAG Maglieria"));

    // An inquiry of an older version, its months empty: shown as 2.
    a.esegui(QStringLiteral("UPDATE INTRIO SET MESIMONITORAGGIOQVENDUTA = NULL, MESIAUTONOMIACONRIORDINO = NULL"));
    // The UPDATE went past the window, which still holds the row as it was stored. It has to be
    // reloaded before the edit, or the fields would show the old months.
    f->AggiornaClick();
    f->EditClick();
    ASSERT_EQ(f->Modo, 2);
    EXPECT_EQ(c->ComboMesiMonitoraggio->currentText(), QStringLiteral("2"));
    EXPECT_EQ(c->ComboMesiAutonomia->currentText(), QStringLiteral("2"));
    EXPECT_EQ(c->ComboClassificazione1->currentData().toString(), QStringLiteral("MAG"));
    // A month typed out of range is refused before anything is stored.
    c->ComboMesiAutonomia->setCurrentText(QStringLiteral("13"));
    // Modo stays 2, so the user can correct the month. The -1 read next means that the column is
    // still NULL: neither the 13 nor the 2 displayed in its place has reached the table.
    f->MemorizzaClick();
    EXPECT_EQ(f->Modo, 2);
    EXPECT_EQ(valore(QStringLiteral("SELECT COALESCE(MESIAUTONOMIACONRIORDINO, -1) FROM INTRIO")), QStringLiteral("-1"));
    f->AnnullaClick();
    EXPECT_EQ(f->Modo, 0);
}

TEST_F(IntRio, CalculateRefusesAnEmptyListAndAnInquiryDeletedMeanwhile)
{
    auto f = finestra();
    f->CalcolaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{"La tabella è vuota"});
    a.esegui(QStringLiteral("INSERT INTO INTRIO (CODICE) VALUES (7)"));
    // Loads inquiry 7 into the window before it is deleted behind its back. Without this reload
    // the list would still be empty and the second click would repeat the first message.
    f->AggiornaClick();
    a.esegui(QStringLiteral("DELETE FROM INTRIO"));
    messaggi.clear();
    f->CalcolaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{"Il record selezionato è stato cancellato da un altro utente"});
    // Page 0 is the list of inquiries, page 1 the proposals and, in the extended window, page 2
    // the supplier list. A refused calculation must not leave page 0.
    EXPECT_EQ(f->Pagine->currentIndex(), 0);
}

TEST_F(IntRio, ProposalsAreCalculatedEditedDeletedAndEmptiedOnClose)
{
    // A1 exists twice, without extension and with M, so that an edit or a delete that went by the
    // code alone would hit the wrong row too. With A2 this makes the three proposals counted
    // below.
    articoloConOrdini(QStringLiteral("A1"));
    articoloConOrdini(QStringLiteral("A1"), QStringLiteral("M"));
    articoloConOrdini(QStringLiteral("A2"));
    a.esegui(QStringLiteral("INSERT INTO INTRIO (CODICE, MESIMONITORAGGIOQVENDUTA, MESIAUTONOMIACONRIORDINO) VALUES (1, 2, 2)"));
    auto f = finestra();
    f->CalcolaClick();
    ASSERT_EQ(f->Pagine->currentIndex(), 1) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(f->QueryRiordino.recordCount(), 3);
    EXPECT_EQ(f->FrameRiordinoEdit1_1->LabelMesiAnalizzati->text(), QStringLiteral("Mesi analizzati per trend X=2"));

    // The proposal of A1 without extension.
    ASSERT_TRUE(f->QueryRiordino.locate(QStringLiteral("CODICE"), QStringLiteral("A1")));
    ASSERT_TRUE(f->QueryRiordino.fieldByName(QStringLiteral("ESTENSIONECODICE")).isNull());
    // Whole numbers pass, negative ones included. Decimals are refused with a comma as well as
    // with a point, and so are letters and an empty field.
    struct Caso {
        const char* testo;
        bool accettato;
    } casi[] = {{"12,5", false}, {"12.5", false}, {"abc", false}, {"", false}, {"-3", true}};
    for (const Caso& c : casi) {
        // A refused text leaves the edit open and is cancelled below, so the next case opens a new
        // one. The accepted case comes last because it changes the row and ends with Modo at 0.
        f->RiordinoEditClick();
        ASSERT_EQ(f->ModoRiordino, 2);
        messaggi.clear();
        f->FrameRiordinoEdit2_1->EditProposta->setText(QString::fromLatin1(c.testo));
        f->FrameRiordinoEdit2_1->CheckBlocco->setChecked(true);
        f->FrameRiordinoEdit2_1->EditFornitore->setText(QStringLiteral("F1"));
        f->RiordinoMemorizzaClick();
        if (c.accettato) {
            EXPECT_EQ(f->ModoRiordino, 0) << c.testo;
            EXPECT_TRUE(messaggi.texts().isEmpty());
        } else {
            EXPECT_EQ(messaggi.texts(),
                      QStringList{"Attenzione: è necessario specificare un valore numerico per Proposta riordino (PR)"})
                << c.testo;
            f->RiordinoAnnullaClick();
        }
    }
    // Filtering on the blocked flag must give exactly one row. A second one would mean that A1/M,
    // with the same code, was written as well.
    EXPECT_EQ(ArchivioStoricoMagazzino::Testo(a.Leggi(QStringLiteral(
                  "SELECT CODICE, COALESCE(ESTENSIONECODICE, '-') E, PROPOSTARIORDINO, BLOCCATO, "
                  "COALESCE(CODICEFORNITORE, '-') F FROM RIORDIN WHERE BLOCCATO = '1'"))),
              "BLOCCATO=1;CODICE=A1;E=-;F=F1;PROPOSTARIORDINO=-3;\n");
    // The edited row is current again.
    EXPECT_EQ(f->QueryRiordino.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("A1"));
    EXPECT_TRUE(f->QueryRiordino.fieldByName(QStringLiteral("ESTENSIONECODICE")).isNull());

    // Deleting it leaves A1/M in place.
    messaggi.answer(plat::mrYes);
    f->RiordinoEliminaClick();
    EXPECT_EQ(ArchivioStoricoMagazzino::Testo(a.Leggi(QStringLiteral(
                  "SELECT CODICE, COALESCE(ESTENSIONECODICE, '-') E FROM RIORDIN ORDER BY CODICE, ESTENSIONECODICE"))),
              "CODICE=A1;E=M;\nCODICE=A2;E=-;\n");

    // Closing the window while a proposal is edited is refused.
    f->RiordinoEditClick();
    messaggi.clear();
    // QWidget::close returns false when the window refuses the close event.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(messaggi.texts(), QStringList{"Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"});
    f->RiordinoAnnullaClick();

    // Chiudi on the proposal page empties the table.
    f->RiordinoChiudiClick();
    EXPECT_EQ(f->Pagine->currentIndex(), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM RIORDIN")), QStringLiteral("0"));
}

// The lock is taken when the edit opens, not when it is stored: the second window is turned away
// with Modo still 0. Cancelling in the first window frees the record, and the same click in the
// second then succeeds.
TEST_F(IntRio, SecondUserOnTheSameInquiryIsRefusedAtOnce)
{
    a.esegui(QStringLiteral("INSERT INTO INTRIO (CODICE, TITOLO) VALUES (1, 'Prima')"));
    auto primo = finestra();
    auto secondo = finestra();
    primo->EditClick();
    ASSERT_EQ(primo->Modo, 2) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    secondo->EditClick();
    // The messages have not been cleared since the start, so this comparison also proves that
    // opening both windows and the first edit were silent.
    EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione: il record corrente è in uso da un'altro utente"});
    EXPECT_EQ(secondo->Modo, 0);
    primo->AnnullaClick();
    messaggi.clear();
    secondo->EditClick();
    EXPECT_EQ(secondo->Modo, 2) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    secondo->AnnullaClick();
}

TEST_F(IntRio, CreaOrdIsOfferedOnTheProposalsAndChecksItsSettingsFirst)
{
    articoloConOrdini(QStringLiteral("A1"));
    a.esegui(QStringLiteral("INSERT INTO INTRIO (CODICE, MESIMONITORAGGIOQVENDUTA, MESIAUTONOMIACONRIORDINO) VALUES (1, 2, 2)"));
    auto f = finestra();
    f->CalcolaClick();
    ASSERT_EQ(f->Pagine->currentIndex(), 1) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    QPushButton* crea = f->FrameRiordinoEdit1_1->ButtonCreaOrd;
    EXPECT_TRUE(crea->isEnabled());
    messaggi.clear();
    crea->click();
    // The missing order line is the sole message: the check stops the run before it asks whether
    // to create the orders, so no reply is queued here.
    EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione: è necessario impostare una linea ordini fornitori nella quale "
                                            "verranno creati gli ordini"});
}

TEST_F(IntRio, TheSettingChoosesTheCriterion)
{
    articoloConOrdini(QStringLiteral("A1"));
    // B1 has no orders of its own and names A1 as its preceding code. With criterion 1 the order
    // of A1 counts for B1, and A1 itself gets no proposal.
    a.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, CODICEPRECEDENTE) VALUES "
                            "(GEN_ID(IDANAMAGCOUNTER, 1), 'B1', 'B1', 'A1')"));
    a.esegui(QStringLiteral("INSERT INTO INTRIO (CODICE, MESIMONITORAGGIOQVENDUTA, MESIAUTONOMIACONRIORDINO) VALUES (1, 2, 2)"));
    struct Caso {
        const char* criterio;
        const char* proposta;   // the article A1's orders are credited to
    } casi[] = {{nullptr, "A1"}, {"0", "A1"}, {"1", "B1"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.criterio ? c.criterio : "none");
        // The cases share one archive, so the previous setting goes first; the nullptr case then
        // runs with none and must behave like "0".
        a.esegui(QStringLiteral("DELETE FROM TABX WHERE NOME = 'RiordinoCriterio'"));
        if (c.criterio)
            a.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                    "'RiordinoCriterio', :T)"),
                     {{"T", QString::fromLatin1(c.criterio)}});
        auto f = finestra();
        f->CalcolaClick();
        ASSERT_EQ(f->Pagine->currentIndex(), 1) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
        // LIST joins the codes with commas, so a proposal left over from the case before would
        // show up, for example as A1,B1.
        EXPECT_EQ(valore(QStringLiteral("SELECT LIST(CODICE) FROM RIORDIN")), QString::fromLatin1(c.proposta));
    }
}

TEST_F(IntRio, LinkedSecondClassificationFollowsTheFirst)
{
    a.esegui(QStringLiteral("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'CAM', 'Camicie')"));
    a.esegui(QStringLiteral("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES "
                            "(1, 'LANA', 'Lana', '1')"));
    // The link holds the CODICE of the first classification as text: '1' ties LANA to MAG, '2'
    // ties LINO to CAM.
    a.esegui(QStringLiteral("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES "
                            "(2, 'LINO', 'Lino', '2')"));
    a.tabx(QStringLiteral("CollegaClass1"), QStringLiteral("1"));
    auto f = finestra();
    f->NuovoClick();
    ASSERT_EQ(f->Modo, 1);
    TCampiIntRio* c = f->FrameIntRioEdit2_1->Campi;
    EXPECT_EQ(c->ComboClassificazione2->count(), 1);   // nothing chosen first: only the empty item
    c->ComboClassificazione1->setCurrentIndex(c->ComboClassificazione1->findData(QStringLiteral("MAG")));
    // Choosing MAG refills the second list at once: the empty item plus LANA, with LINO left out.
    ASSERT_EQ(c->ComboClassificazione2->count(), 2);
    EXPECT_EQ(c->ComboClassificazione2->itemData(1).toString(), QStringLiteral("LANA"));
    // Once a child is chosen its parent is locked, both list and button, so the stored pair cannot
    // come apart. Going back to the empty item unlocks it, as the end of the test checks.
    c->ComboClassificazione2->setCurrentIndex(1);
    EXPECT_FALSE(c->ComboClassificazione1->isEnabled());
    EXPECT_FALSE(c->ButtonClassificazione1->isEnabled());
    f->MemorizzaClick();
    ASSERT_EQ(f->Modo, 0) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(valore(QStringLiteral("SELECT CLASSIFICAZIONE1 || '/' || CLASSIFICAZIONE2 FROM INTRIO")),
              QStringLiteral("MAG/LANA"));
    // Editing it again: the second list is the first's children, the first locked.
    f->EditClick();
    ASSERT_EQ(f->Modo, 2);
    EXPECT_EQ(c->ComboClassificazione2->currentData().toString(), QStringLiteral("LANA"));
    EXPECT_FALSE(c->ComboClassificazione1->isEnabled());
    c->ComboClassificazione2->setCurrentIndex(0);
    EXPECT_TRUE(c->ComboClassificazione1->isEnabled());
    f->AnnullaClick();
}

TEST_F(IntRio, RowColours)
{
    const QColor giallo(Qt::yellow);
    // With the same numbers, flag "1" gives a valid colour other than yellow. With flag "0",
    // lowering 9.5 to 0 removes the yellow, and so does 10 against 11. An invalid QColor stands
    // for no special colour. The function is static, so no window is needed.
    EXPECT_EQ(TIntRioForm::ColoreRiga(QStringLiteral("0"), 10, 0, 9.5, 0), giallo);
    EXPECT_NE(TIntRioForm::ColoreRiga(QStringLiteral("1"), 10, 0, 9.5, 0), giallo);
    EXPECT_TRUE(TIntRioForm::ColoreRiga(QStringLiteral("1"), 10, 0, 9.5, 0).isValid());
    EXPECT_FALSE(TIntRioForm::ColoreRiga(QStringLiteral("0"), 10, 0, 0, 0).isValid());
    EXPECT_FALSE(TIntRioForm::ColoreRiga(QStringLiteral("0"), 10, 10, 11, 0).isValid());
}

} // namespace

namespace {

// ------------------------------------------------------------------ the extended inquiry

class IntRioE : public IntRio {
protected:
    std::unique_ptr<TIntRioEForm> finestraEstesa()
    {
        auto f = std::make_unique<TIntRioEForm>(a.Modulo());
        f->ApplicaDirittiUtente();
        return f;
    }
    // Written the way the date fields show it, so it can be compared with their text directly.
    static QString ieri() { return QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")); }
};

// The kinds of the extended inquiry: the dates asked for and checked, NULL
// for the first kind whatever the hidden fields hold; a new inquiry starts
// on the second kind, with yesterday's dates only when another was shown.
TEST_F(IntRioE, TheKindsAreStoredAndTheDatesChecked)
{
    auto f = finestraEstesa();
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Interrogazione articoli per riordino - Utente: mario - Ditta: ")));
    f->NuovoClick();
    ASSERT_EQ(f->Modo, 1) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    TCampiIntRio* c = f->FrameIntRioEdit2_1->Campi;
    // The kinds count from 0, so 1 is the second.
    EXPECT_EQ(c->TipoAnalisi(), 1);
    EXPECT_EQ(c->EditDataIniziale->text(), ieri());
    EXPECT_EQ(c->EditDataFinale->text(), ieri());
    struct Caso {
        const char *inizio, *fine;
        QString messaggio;
    } casi[] = {
        {"10/05/2024", "", QStringLiteral("Attenzione: specificare un range date")},
        {"10/05/2024", "09/05/2024",
         QStringLiteral("Attenzione: impostare una data finale che non sia antecedente alla data iniziale")},
        {"31/02/2024", "09/05/2024", QStringLiteral("Specificare una data iniziale valida")},
    };
    // After a refusal Modo is still 1, so the next case types over the same new inquiry without
    // another NuovoClick.
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.inizio + std::string(" ") + k.fine);
        messaggi.clear();
        c->EditDataIniziale->setText(QString::fromLatin1(k.inizio));
        c->EditDataFinale->setText(QString::fromLatin1(k.fine));
        f->MemorizzaClick();
        EXPECT_EQ(f->Modo, 1);
        EXPECT_EQ(messaggi.texts(), QStringList{k.messaggio});
    }
    // A -1 can come only from a row whose kind is NULL: the new inquiry already has its row in the
    // table before the first successful store, and the refusals have written no kind into it.
    EXPECT_EQ(valore(QStringLiteral("SELECT COALESCE(TIPOANALISI, -1) FROM INTRIO")), QStringLiteral("-1"));
    // The first kind: the dates left in the hidden fields are not stored.
    c->EditDataIniziale->setText(QStringLiteral("01/05/2024"));
    c->EditDataFinale->setText(QStringLiteral("09/05/2024"));
    c->SceltaAnalisi(0);
    c->RadioEsposizione[1]->setChecked(true);
    c->RadioVisualizzazione[1]->setChecked(true);
    messaggi.clear();
    f->MemorizzaClick();
    ASSERT_EQ(f->Modo, 0) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(ArchivioStoricoMagazzino::Testo(a.Leggi(QStringLiteral(
                  "SELECT TIPOANALISI, TIPOANALISIDATAINIZIALE, TIPOANALISIDATAFINALE, TIPOESPOSIZIONE, "
                  "TIPOVISUALIZZAZIONE FROM INTRIO"))),
              "TIPOANALISI=0;TIPOANALISIDATAFINALE=NULL;TIPOANALISIDATAINIZIALE=NULL;TIPOESPOSIZIONE=1;"
              "TIPOVISUALIZZAZIONE=1;\n");
    // The second kind stored with its dates; shown as stored.
    f->EditClick();
    ASSERT_EQ(f->Modo, 2);
    // The inquiry was stored without dates, so changing to kind 2 proposes yesterday for both.
    // Just the start is typed over below, which is why the stored end is expected to be yesterday.
    c->SceltaAnalisi(2);
    EXPECT_EQ(c->EditDataIniziale->text(), ieri());
    c->EditDataIniziale->setText(QStringLiteral("01/05/2024"));
    f->MemorizzaClick();
    ASSERT_EQ(f->Modo, 0) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    // Firebird turns a date into yyyy-mm-dd when it is joined to text, hence ISODate for the
    // expected value.
    EXPECT_EQ(valore(QStringLiteral("SELECT TIPOANALISI || ' ' || TIPOANALISIDATAINIZIALE || ' ' || TIPOANALISIDATAFINALE "
                                    "FROM INTRIO")),
              QStringLiteral("2 2024-05-01 ") + QDate::currentDate().addDays(-1).toString(Qt::ISODate));
    // The frame last showed the third kind: a new inquiry gets yesterday.
    f->NuovoClick();
    EXPECT_EQ(c->TipoAnalisi(), 1);
    EXPECT_EQ(c->EditDataFinale->text(), ieri());
    f->AnnullaClick();
    // It last showed the second kind: the dates start empty.
    f->NuovoClick();
    EXPECT_EQ(c->TipoAnalisi(), 1);
    EXPECT_EQ(c->EditDataIniziale->text(), QString());
    // A new inquiry whose save fails is not kept.
    a.esegui(QStringLiteral("CREATE EXCEPTION INTRIO_RIFIUTATA 'rifiutata'"));
    // Created after the stores above so that it does not touch them. It fires on UPDATE and for
    // kind 1 alone, so the new row can be inserted and the failure comes when the inquiry is
    // saved.
    a.esegui(QStringLiteral("CREATE TRIGGER INTRIO_RIFIUTA FOR INTRIO BEFORE UPDATE AS BEGIN "
                            "IF (NEW.TIPOANALISI = 1) THEN EXCEPTION INTRIO_RIFIUTATA; END"));
    // A valid range, so the save passes the date checks and reaches the trigger.
    c->EditDataIniziale->setText(QStringLiteral("01/05/2024"));
    c->EditDataFinale->setText(QStringLiteral("02/05/2024"));
    messaggi.clear();
    f->MemorizzaClick();
    EXPECT_FALSE(messaggi.texts().isEmpty());
    // The one row left is the inquiry stored earlier.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM INTRIO")), QStringLiteral("1"));
}

// The extended calculation from the window: the supplier list of every
// article, or the proposals above 0 only, as the inquiry's kinds ask.
TEST_F(IntRioE, TheCalculationShowsTheSupplierListOrTheProposalsAsTheKindsAsk)
{
    // Both articles belong to F1, so the supplier list shows one supplier with two articles.
    a.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, FORNITORE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                            "'A1', 'A1', 'F1')"));
    a.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, FORNITORE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                            "'A2', 'A2', 'F1')"));
    a.ordine(OrdineStorico{QStringLiteral("A1"), QStringLiteral("OC"), QDate::currentDate().addDays(-3), 24, 0, QString()});
    // A2 sold long ago only: its average gives no proposal above 0.
    a.ordine(OrdineStorico{QStringLiteral("A2"), QStringLiteral("OC"), QDate::currentDate().addMonths(-6), 1, 0, QString()});
    // Fifty pieces in stock against a single one sold six months ago keep A2 from needing a
    // reorder.
    a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                            "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'A2', 50)"));
    a.esegui(QStringLiteral("INSERT INTO INTRIO (CODICE, TIPOANALISI, TIPOESPOSIZIONE, TIPOVISUALIZZAZIONE) VALUES (1, 0, 0, 1)"));
    auto f = finestraEstesa();
    f->CalcolaClick();
    ASSERT_EQ(f->Pagine->currentIndex(), 2) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(f->FrameIntRioEFornArt1->EditFornitore->text(), QStringLiteral("F1"));
    EXPECT_EQ(f->FrameIntRioEFornArt1->EditRagSoc->text(), QStringLiteral("Verdi Forniture"));
    EXPECT_EQ(f->FrameIntRioEFornArt1->EditTotArt->text(), QStringLiteral("2"));
    // With exposure 0 the rows are listed but their proposals stay NULL; they are not worked out
    // as 0.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM RIORDIN WHERE PROPOSTARIORDINO IS NOT NULL")), QStringLiteral("0"));
    f->FornArtChiudiClick();
    EXPECT_EQ(f->Pagine->currentIndex(), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM RIORDIN")), QStringLiteral("0"));
    // Exposure 1: the proposals worked out, only those above 0 counted and listed.
    a.esegui(QStringLiteral("UPDATE INTRIO SET TIPOESPOSIZIONE = 1"));
    // The UPDATE is not followed by a reload of the window, so this expects the calculation to
    // read the inquiry's kinds from the table again.
    f->CalcolaClick();
    ASSERT_EQ(f->Pagine->currentIndex(), 2);
    EXPECT_EQ(f->FrameIntRioEFornArt1->EditTotArt->text(), QStringLiteral("1"));
    f->FornArtChiudiClick();
    // The display kind picks the page: 1 gave the supplier list on page 2, 0 gives the proposals
    // on page 1. A2 stays out here too, leaving A1 as the one record.
    a.esegui(QStringLiteral("UPDATE INTRIO SET TIPOVISUALIZZAZIONE = 0"));
    f->CalcolaClick();
    ASSERT_EQ(f->Pagine->currentIndex(), 1);
    EXPECT_EQ(f->QueryRiordino.recordCount(), 1);
    EXPECT_EQ(f->FrameRiordinoEdit1_1->Campi[QStringLiteral("CODICE")]->text(), QStringLiteral("A1"));
}

} // namespace
