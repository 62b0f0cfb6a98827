// The reorder inquiry window offscreen: a new inquiry and its first store,
// an old inquiry's empty months, the calculation from the window and its
// refusals, the proposal edits and deletes, the proposal page's close, the
// row colours and the close refused while a proposal is edited.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include "articles/data/SchemaArticoli.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "reorder/data/SchemaRiordino.h"
#include "reorder/window/IntRioForm.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using testing_support::ArchivioStoricoMagazzino;
using testing_support::OrdineStorico;
using namespace warf;

namespace {

class IntRio : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.PassoModello(QStringLiteral("ArchivioIntRio"), [&] {
            Schema s;
            DichiaraSchemaArticoli(s);
            DichiaraSchemaCliFor(s);
            DichiaraSchemaRiordino(s);
            a.inst.applyCompanySchema(s);
            a.esegui(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F1', 'Verdi Forniture')"));
            a.esegui(QStringLiteral("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'MAG', "
                                    "'Maglieria')"));
            a.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                    "'CauOrdRiordino', 'OC')"));
        });
    }
    std::unique_ptr<TIntRioForm> finestra()
    {
        auto f = std::make_unique<TIntRioForm>(a.Modulo());
        f->ApplicaDirittiUtente();
        return f;
    }
    QString valore(const QString& sql) { return a.scalare(sql); }
    void articoloConOrdini(const QString& codice, const QVariant& estensione = QVariant())
    {
        a.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1) VALUES "
                                "(GEN_ID(IDANAMAGCOUNTER, 1), :C, :E, :C)"),
                 {{"C", codice}, {"E", estensione}});
        a.ordine(OrdineStorico{codice, QStringLiteral("OC"), QDate::currentDate().addDays(-3), 24, 0,
                               estensione.toString()});
    }

    ArchivioStoricoMagazzino a{false};
    plat::ScriptedMessages messaggi;
};

TEST_F(IntRio, NewInquiryStoresItsListsAsShownAndOldEmptyMonthsShowTwo)
{
    auto f = finestra();
    EXPECT_TRUE(f->windowTitle().startsWith(
        QStringLiteral("Interrogazione articoli per riordino - Utente: mario - Ditta: ")));
    EXPECT_TRUE(f->windowTitle().contains(QStringLiteral(" - Magazzino: 1 (Sede)"))) << f->windowTitle().toStdString();
    f->NuovoClick();
    ASSERT_EQ(f->Modo, 1) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    TCampiIntRio* c = f->FrameIntRioEdit2_1->Campi;
    c->EditTitolo->setText(QStringLiteral("Maglie d'inverno"));
    c->ComboClassificazione1->setCurrentIndex(1);
    c->EditFornitore->setText(QStringLiteral("F1"));
    // The supplier's name follows the code after its delay.
    QElapsedTimer attesa;
    attesa.start();
    while (attesa.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(c->LabelRagSoc->text(), QStringLiteral("Verdi Forniture"));
    f->MemorizzaClick();
    EXPECT_EQ(f->Modo, 0) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(ArchivioStoricoMagazzino::Testo(a.Leggi(QStringLiteral(
                  "SELECT TITOLO, CLASSIFICAZIONE1, FORNITOREPRINCIPALE, MESIMONITORAGGIOQVENDUTA, "
                  "MESIAUTONOMIACONRIORDINO, LIVELLO, MOSTRAPRFORN FROM INTRIO"))),
              "CLASSIFICAZIONE1=MAG;FORNITOREPRINCIPALE=F1;LIVELLO=0;MESIAUTONOMIACONRIORDINO=1;"
              "MESIMONITORAGGIOQVENDUTA=1;MOSTRAPRFORN=0;TITOLO=Maglie d´inverno;\n");
    EXPECT_EQ(f->FrameIntRioEdit1_1->Campi->EditClassificazione1->text(), QStringLiteral("MAG Maglieria"));

    // An inquiry of an older version, its months empty: shown as 2.
    a.esegui(QStringLiteral("UPDATE INTRIO SET MESIMONITORAGGIOQVENDUTA = NULL, MESIAUTONOMIACONRIORDINO = NULL"));
    f->AggiornaClick();
    f->EditClick();
    ASSERT_EQ(f->Modo, 2);
    EXPECT_EQ(c->ComboMesiMonitoraggio->currentText(), QStringLiteral("2"));
    EXPECT_EQ(c->ComboMesiAutonomia->currentText(), QStringLiteral("2"));
    EXPECT_EQ(c->ComboClassificazione1->currentData().toString(), QStringLiteral("MAG"));
    // A month typed out of range is refused before anything is stored.
    c->ComboMesiAutonomia->setCurrentText(QStringLiteral("13"));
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
    f->AggiornaClick();
    a.esegui(QStringLiteral("DELETE FROM INTRIO"));
    messaggi.clear();
    f->CalcolaClick();
    EXPECT_EQ(messaggi.texts(), QStringList{"Il record selezionato è stato cancellato da un altro utente"});
    EXPECT_EQ(f->Pagine->currentIndex(), 0);
}

TEST_F(IntRio, ProposalsAreCalculatedEditedDeletedAndEmptiedOnClose)
{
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
    struct Caso {
        const char* testo;
        bool accettato;
    } casi[] = {{"12,5", false}, {"12.5", false}, {"abc", false}, {"", false}, {"-3", true}};
    for (const Caso& c : casi) {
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
    EXPECT_FALSE(f->close());
    EXPECT_EQ(messaggi.texts(), QStringList{"Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"});
    f->RiordinoAnnullaClick();

    // Chiudi on the proposal page empties the table.
    f->RiordinoChiudiClick();
    EXPECT_EQ(f->Pagine->currentIndex(), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM RIORDIN")), QStringLiteral("0"));
}

TEST_F(IntRio, SecondUserOnTheSameInquiryIsRefusedAtOnce)
{
    a.esegui(QStringLiteral("INSERT INTO INTRIO (CODICE, TITOLO) VALUES (1, 'Prima')"));
    auto primo = finestra();
    auto secondo = finestra();
    primo->EditClick();
    ASSERT_EQ(primo->Modo, 2) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    secondo->EditClick();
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
    EXPECT_EQ(messaggi.texts(), QStringList{"Attenzione: è necessario impostare una linea ordini fornitori nella quale "
                                            "verranno creati gli ordini"});
}

TEST_F(IntRio, TheSettingChoosesTheCriterion)
{
    articoloConOrdini(QStringLiteral("A1"));
    a.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, CODICEPRECEDENTE) VALUES "
                            "(GEN_ID(IDANAMAGCOUNTER, 1), 'B1', 'B1', 'A1')"));
    a.esegui(QStringLiteral("INSERT INTO INTRIO (CODICE, MESIMONITORAGGIOQVENDUTA, MESIAUTONOMIACONRIORDINO) VALUES (1, 2, 2)"));
    struct Caso {
        const char* criterio;
        const char* proposta;   // the article A1's orders are credited to
    } casi[] = {{nullptr, "A1"}, {"0", "A1"}, {"1", "B1"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.criterio ? c.criterio : "none");
        a.esegui(QStringLiteral("DELETE FROM TABX WHERE NOME = 'RiordinoCriterio'"));
        if (c.criterio)
            a.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                    "'RiordinoCriterio', :T)"),
                     {{"T", QString::fromLatin1(c.criterio)}});
        auto f = finestra();
        f->CalcolaClick();
        ASSERT_EQ(f->Pagine->currentIndex(), 1) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(valore(QStringLiteral("SELECT LIST(CODICE) FROM RIORDIN")), QString::fromLatin1(c.proposta));
    }
}

TEST_F(IntRio, LinkedSecondClassificationFollowsTheFirst)
{
    a.esegui(QStringLiteral("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'CAM', 'Camicie')"));
    a.esegui(QStringLiteral("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES "
                            "(1, 'LANA', 'Lana', '1')"));
    a.esegui(QStringLiteral("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES "
                            "(2, 'LINO', 'Lino', '2')"));
    a.tabx(QStringLiteral("CollegaClass1"), QStringLiteral("1"));
    auto f = finestra();
    f->NuovoClick();
    ASSERT_EQ(f->Modo, 1);
    TCampiIntRio* c = f->FrameIntRioEdit2_1->Campi;
    EXPECT_EQ(c->ComboClassificazione2->count(), 1);   // nothing chosen first: only the empty item
    c->ComboClassificazione1->setCurrentIndex(c->ComboClassificazione1->findData(QStringLiteral("MAG")));
    ASSERT_EQ(c->ComboClassificazione2->count(), 2);
    EXPECT_EQ(c->ComboClassificazione2->itemData(1).toString(), QStringLiteral("LANA"));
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
    EXPECT_EQ(TIntRioForm::ColoreRiga(QStringLiteral("0"), 10, 0, 9.5, 0), giallo);
    EXPECT_NE(TIntRioForm::ColoreRiga(QStringLiteral("1"), 10, 0, 9.5, 0), giallo);
    EXPECT_TRUE(TIntRioForm::ColoreRiga(QStringLiteral("1"), 10, 0, 9.5, 0).isValid());
    EXPECT_FALSE(TIntRioForm::ColoreRiga(QStringLiteral("0"), 10, 0, 0, 0).isValid());
    EXPECT_FALSE(TIntRioForm::ColoreRiga(QStringLiteral("0"), 10, 10, 11, 0).isValid());
}

} // namespace
