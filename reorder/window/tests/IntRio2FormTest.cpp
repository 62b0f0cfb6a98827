// The consumption reorder window offscreen: the caption and the
// classification-3 values, a new analysis stored and stood on, the close
// while editing, a second user's edit and a delete of a row gone, the
// read-only profile; the parameters dialog and the analysis dialog with its
// filters.
#include <gtest/gtest.h>

#include "articles/data/SchemaArticoli.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "reorder/consumi/Consumi.h"
#include "reorder/window/IntRio2Form.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

// Found by googletest through argument-dependent lookup, so it has to sit in the namespace of
// QString, which is Qt's own when Qt is built with one. Without it a failed comparison would print
// a QString as a container of characters.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace warf;

namespace {

// Each test gets a fresh fixture: the archive `a`, then the state folder, then the scripted
// messages, built in that order before the constructor body runs.
class IntRio2 : public ::testing::Test {
protected:
    // `profilo` is the user profile handed to the archive. The neighbouring tables are declared
    // before the consumption schema is applied, so a window opened by a test finds both.
    explicit IntRio2(int profilo = 0) : a(false, profilo)
    {
        plat::setLibraryFormats();
        a.dichiaraTabelleVicine();
        Schema s;
        DichiaraSchemaConsumi(s);
        a.inst.applyCompanySchema(s);
    }
    // The rights are applied here, after construction, as a separate step; the read-only test
    // relies on it for its disabled buttons. Each call takes its own `a.modulo()`, which lets one
    // test hold two windows as two users.
    std::unique_ptr<TIntRio2Form> finestra()
    {
        auto f = std::make_unique<TIntRio2Form>(a.modulo());
        f->ApplicaDirittiUtente();
        return f;
    }
    // The ID is given outright and draws nothing from the generator. The title goes into the SQL
    // literal as it is, so it must hold no apostrophe.
    void analisi(int id, const QString& titolo)
    {
        a.exec(QStringLiteral("INSERT INTO INTRIO2 (ID, TITOLOELABORAZIONE) VALUES (%1, '%2')").arg(id).arg(titolo));
    }
    // The arguments fill %1 to %7 in column order: clients, quantity to reorder, supplier orders,
    // useful quantity. The filter test depends on these four figures. `codice` must hold neither
    // an apostrophe nor a % marker, which a later arg() would replace.
    void riga(int id, int analisi, const QString& codice, int clienti, double daRiordinare, double ordini, double utile)
    {
        a.exec(QStringLiteral("INSERT INTO RIORDMAG (ID, IDINTRIO2, CODICEARTICOLO, NUMEROCLIENTI, "
                              "QUANTITADARIORDINARE, ORDINIFOR, QUANTITAUTILE) VALUES (%1, %2, '%3', %4, %5, %6, %7)")
                   .arg(id)
                   .arg(analisi)
                   .arg(codice)
                   .arg(clienti)
                   .arg(daRiordinare)
                   .arg(ordini)
                   .arg(utile));
    }
    // Walks the dialog's own query as it stands, without refreshing it, so a filter ticked but not
    // yet applied leaves the result unchanged. Sorted, because the tests compare which rows are
    // listed and not their order. The cursor is left at the end.
    QStringList articoli(TIntRio2AnalizzaForm& f)
    {
        QStringList l;
        plat::Query& q = f.QueryAnalizza;
        for (q.first(); !q.eof(); q.next()) l << q.fieldByName(QStringLiteral("CODICEARTICOLO")).asString();
        l.sort();
        return l;
    }
    QString testi() { return msg.texts().join(QStringLiteral(" | ")); }

    testing_support::ArticoliProva a;
    testing_support::TempStateHome stato;
    plat::ScriptedMessages msg;
};

// Works on the static list builder alone, with no window or archive. The empty entry comes first,
// the descriptions keep their order, and MOVREC is appended just when no description already
// supplies it.
TEST(IntRio2Classif3, MovrecIsOfferedOnceAfterTheDescriptions)
{
    struct Caso {
        QList<QPair<QString, QString>> descrizioni;
        QStringList attese;
    } casi[] = {
        {{}, {"", "MOVREC"}},
        {{{"A", "x"}, {"B", "y"}}, {"", "A", "B", "MOVREC"}},
        {{{"A", "x"}, {"A", "z"}}, {"", "A", "A", "MOVREC"}},   // one description, two texts: twice
        {{{"A", "x"}, {"MOVREC", "recenti"}}, {"", "A", "MOVREC"}},
    };
    for (const Caso& c : casi) EXPECT_EQ(TIntRio2Form::VociClassif3(c.descrizioni), c.attese);
}

TEST_F(IntRio2, CaptionNewAnalysisStoredAndStoodOnAndTheCloseWhileEditingAsks)
{
    a.exec("INSERT INTO CLASSIFICAZIONE3 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'MOVREC', 'recenti')");
    analisi(1, "Prima");
    // Row 1 was inserted with a fixed ID, so the generator is moved up to 1; otherwise the next
    // number drawn could be 1 again.
    a.exec("SET GENERATOR IDINTRIO2COUNTER TO 1");
    auto f = finestra();
    TTabXForm* ctx = f->Contesto();
    EXPECT_EQ(f->windowTitle(), "Riordino - Ditta: " + ctx->Ditta + " - Utente: " + ctx->NomeUtente);
    // Index 0 is the empty entry. MOVREC comes from the table row, so it is not appended a second
    // time and the count stays 2.
    EXPECT_EQ(f->Campi2->ComboBoxClassif3->findText("MOVREC"), 1);
    EXPECT_EQ(f->Campi2->ComboBoxClassif3->count(), 2);

    f->NuovoClick();
    // Modo is 1 while a new record is being entered, 2 while an existing one is edited and 0 when
    // nothing is.
    ASSERT_EQ(f->Modo, 1) << testi().toStdString();
    const QString id = f->Campi2->EditID->text();
    f->Campi2->EditTitolo->setText("Seconda");
    f->Campi2->EditFornitore->setText("F1");
    f->Campi2->ComboBoxClassif3->setCurrentText("MOVREC");
    f->Campi2->EditDataAnalisiInizio->setText("01/01/2024");
    // There is no month 13: storing must be refused with a message naming the field, and the
    // window must stay in entry mode with the typed values, so that correcting this one field is
    // enough below.
    f->Campi2->EditDataAnalisiFine->setText("31/13/2024");
    f->MemorizzaClick();
    EXPECT_EQ(f->Modo, 1);
    EXPECT_TRUE(testi().contains("Data analisi fine")) << testi().toStdString();
    f->Campi2->EditDataAnalisiFine->setText("31/03/2024");
    msg.clear();
    f->MemorizzaClick();
    ASSERT_EQ(f->Modo, 0) << testi().toStdString();
    // Campi1 shows the current record once the entry is over: it must be the new one, not row 1
    // where the window opened.
    EXPECT_EQ(f->Campi1->EditID->text(), id);
    // Joining with || gives NULL as soon as one column is NULL, so this also proves that all five
    // columns were filled. The movement type was never touched and is stored as 0.
    EXPECT_EQ(a.sql("SELECT TITOLOELABORAZIONE || ' ' || CLASSIF3 || ' ' || FORNITORE || ' ' || "
                    "TIPOMOVIMENTIANALIZZATI || ' ' || DATAANALISIFINE FROM INTRIO2 WHERE ID = " + id),
              "Seconda MOVREC F1 0 2024-03-31");

    // Closing while editing: No drops the change.
    f->EditClick();
    ASSERT_EQ(f->Modo, 2) << testi().toStdString();
    f->Campi2->EditTitolo->setText("Cambiata");
    msg.clear();
    // The answer is queued before close(), which puts its question while it runs.
    msg.answer(plat::mrNo);
    f->close();
    EXPECT_EQ(msg.texts(), QStringList{"Salvare le modifiche prima di chiudere la finestra?"});
    EXPECT_EQ(a.sql("SELECT TITOLOELABORAZIONE FROM INTRIO2 WHERE ID = " + id), "Seconda");
    EXPECT_EQ(a.sql("SELECT TESTO FROM TABX WHERE NOME = 'IntRio2ResetTabella'"), "0");
}

// Both windows stand on row 1. The first one's edit makes the second's EditClick fail with Modo
// still 0.
TEST_F(IntRio2, ASecondUserIsRefusedAtOnceAndADeletedRowIsSaid)
{
    analisi(1, "Prima");
    analisi(2, "Seconda");
    auto primo = finestra();
    auto secondo = finestra();
    primo->EditClick();
    ASSERT_EQ(primo->Modo, 2) << testi().toStdString();
    secondo->EditClick();
    EXPECT_EQ(secondo->Modo, 0);
    EXPECT_EQ(msg.texts(), QStringList{secondo->TestoInUso});
    EXPECT_TRUE(secondo->TestoInUso.startsWith("Attenzione: il record selezionato è già soggetto a  modificheda parte"));
    primo->AnnullaClick();

    a.exec("DELETE FROM INTRIO2 WHERE ID = 1");
    msg.clear();
    secondo->EliminaClick();
    // The list holds this text alone, so the missing row is noticed without a confirmation being
    // asked first. The count of 1 below is row 2, left untouched.
    EXPECT_EQ(msg.texts(),
              QStringList{"Questo record è già stato cancellato da un altro utente in un'altra sessione di lavoro"});
    EXPECT_EQ(a.sql("SELECT COUNT(*) FROM INTRIO2"), "1");
}

TEST_F(IntRio2, TheMarkingRunsOnTheCurrentAnalysisAndGivesTheCommandsBack)
{
    analisi(1, "Prima");
    // The marking needs its period. The test adds no movement in January, so P1, marked MOVREC
    // beforehand, must lose the mark: the run clears old marks as well as setting new ones.
    a.exec("UPDATE INTRIO2 SET DATAMOVRECINIZIO = '2024-01-01', DATAMOVRECFINE = '2024-01-31'");
    a.aggiungiArticolo("P1", QString(), "C", "Articolo");
    a.exec("UPDATE ANAMAG SET CLASSIFICAZIONE3 = 'MOVREC'");
    auto f = finestra();
    f->ButtonCalcMovRecCalcolaClick();
    EXPECT_EQ(msg.texts(), QStringList{"Completato"});
    EXPECT_EQ(a.sql("SELECT COUNT(*) FROM ANAMAG WHERE CLASSIFICAZIONE3 = 'MOVREC'"), "0");
    EXPECT_FALSE(f->InElaborazione());
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_TRUE(f->ButtonCalcola->isEnabled());
    EXPECT_TRUE(f->Griglia->isEnabled());
}

// While a marking or a trend run works (its closing message stands), the
// commands and the grid are off, a second press starts nothing and the
// window does not close; afterwards everything is given back.
TEST_F(IntRio2, TheCommandsAreHeldWhileARunWorks)
{
    analisi(1, "Prima");
    a.exec("UPDATE INTRIO2 SET DATAMOVRECINIZIO = '2024-01-01', DATAMOVRECFINE = '2024-01-31', "
           "DATAANALISIINIZIO = '2024-01-01', DATAANALISIFINE = '2024-03-31', FORNITORE = 'F1'");
    a.aggiungiArticolo("P1", QString(), "C", "Articolo");
    auto f = finestra();
    // The trend run is refused while this setting is empty, as the end of the test shows, so it is
    // set before the loop.
    f->Contesto()->SettaValoreTabX(QStringLiteral("IntRio2CausaliDec"), QStringLiteral("SV"), true);
    f->show();
    struct Caso {
        const char* nome;
        void (TIntRio2Form::*comando)();
    } casi[] = {
        {"marking", &TIntRio2Form::ButtonCalcMovRecCalcolaClick},
        {"trend", &TIntRio2Form::ButtonCalcolaClick},
    };
    // The same checks serve both commands through member pointers, first the marking, then the
    // trend.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        msg.clear();
        QStringList durante;
        bool dentro = false;
        // Called while the closing message is on show, that is, from inside the run. `dentro`
        // keeps a further "Completato" raised by the presses below from re-entering here.
        msg.whenShown = [&](const plat::ShownMessage& m) {
            if (m.text != QLatin1String("Completato") || dentro) return;
            dentro = true;
            durante << (f->InElaborazione() ? "running" : "idle") << (f->Frame1->isEnabled() ? "commands" : "held")
                    << (f->Griglia->isEnabled() ? "grid" : "grid held");
            (f.get()->*c.comando)();
            (f.get()->*(c.comando == casi[0].comando ? casi[1].comando : casi[0].comando))();
            // close() answers false when the window refuses to close.
            durante << (f->close() ? "closed" : "open");
            dentro = false;
        };
        (f.get()->*c.comando)();
        // The handler refers to `durante`, `dentro` and `c`, which end with this pass of the loop,
        // so it is removed before they do.
        msg.whenShown = nullptr;
        EXPECT_EQ(durante, (QStringList{"running", "held", "grid held", "open"}));
        EXPECT_EQ(msg.texts(), QStringList{"Completato"}) << "a press during the run starts nothing";
        EXPECT_FALSE(f->InElaborazione());
        EXPECT_TRUE(f->Frame1->isEnabled());
        EXPECT_TRUE(f->Griglia->isEnabled());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->ProgressBar1->value(), 100);
    }
    // A run refused before it starts does not end on a full bar.
    f->Contesto()->SettaValoreTabX(QStringLiteral("IntRio2CausaliDec"), QString(), true);
    msg.clear();
    f->ButtonCalcolaClick();
    EXPECT_EQ(msg.texts(), QStringList{"Impostare prima causali Dec"});
    // The bar stood at 100 after the last run of the loop, so 0 shows that a refused run resets
    // it.
    EXPECT_EQ(f->ProgressBar1->value(), 0);
}

class IntRio2SolaLettura : public IntRio2 {
protected:
    // The profile must be known when the archive is built, before a test body starts, hence a
    // fixture of its own.
    IntRio2SolaLettura() : IntRio2(150) {}
};

TEST_F(IntRio2SolaLettura, AReadOnlyProfileOnlyConsults)
{
    analisi(1, "Prima");
    auto f = finestra();
    for (QPushButton* b : {f->Frame1->ButtonNuovo, f->Frame1->ButtonEdit, f->Frame1->ButtonElimina,
                           f->ButtonCalcMovRecCalcola, f->ButtonCalcola, f->ButtonParamDefault})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(f->ButtonAnalizza->isEnabled());
    // A disabled button would swallow a click, so the handler is called directly: it too must
    // write no rows.
    f->ButtonCalcolaClick();
    EXPECT_EQ(a.sql("SELECT COUNT(*) FROM RIORDMAG"), "0");
}

TEST_F(IntRio2, ParametersAreStoredOnOkOnly)
{
    a.tabx("IntRio2CausaliDec", "SV", true);
    auto slot = a.modulo();
    TDataModuleWarf* dm = a.dm(slot);
    {
        TIntRio2ParamForm p(*dm);
        EXPECT_EQ(p.EditCausaliDec->text(), "SV");
        EXPECT_EQ(p.EditMesiConsegna->text(), "");
        p.EditCausaliDec->setText("XX");
        p.ButtonCancel->click();
    }
    // "XX" was typed and cancelled. The second dialog starts again from the stored "SV", which is
    // why OK below writes "SV" back.
    EXPECT_EQ(dm->Contesto()->ValoreTabX("IntRio2CausaliDec", true), "SV");
    TIntRio2ParamForm p(*dm);
    p.EditMesiConsegna->setText("2");
    p.EditCauMovRec->setText("SV,VE");
    // A months field that is not a whole number: refused, nothing stored.
    for (const char* sbagliato : {"abc", "1,5", "-1"}) {
        msg.clear();
        p.EditMesiMonitorare->setText(QString::fromLatin1(sbagliato));
        p.ButtonOkClick();
        EXPECT_EQ(msg.texts(), QStringList{"Attenzione: specificare per \"Mesi da monitorare\" un numero intero di mesi"})
            << sbagliato;
        // The delivery months hold a valid "2" at this point, yet remain unstored: the fields are
        // checked before the first one is written.
        EXPECT_EQ(dm->Contesto()->ValoreTabX("IntRio2MesiConsegna", true), "");
    }
    p.EditMesiMonitorare->setText(" 3 ");
    p.ButtonOkClick();
    EXPECT_EQ(dm->Contesto()->ValoreTabX("IntRio2MesiConsegna", true), "2");
    EXPECT_EQ(dm->Contesto()->ValoreTabX("IntRio2CauMovRec", true), "SV,VE");
    EXPECT_EQ(dm->Contesto()->ValoreTabX("IntRio2CausaliDec", true), "SV");
}

TEST_F(IntRio2, TheAnalysisListsItsOwnRowsThroughItsFilters)
{
    riga(1, 1, "UNO", 1, 5, 0, 3);
    riga(2, 1, "DUE", 2, -1, 0, 0);
    riga(3, 1, "TRE", 3, 4, 6, -2);
    // Belongs to analysis 2 and must not show up in the lists of analysis 1 below.
    riga(4, 2, "ALTRA", 5, 5, 0, 0);
    auto slot = a.modulo();
    {
        TIntRio2AnalizzaForm f(slot, 1);
        EXPECT_EQ(f.EditEscludiNumeroClienti->text(), "2");
        EXPECT_EQ(f.EditEscludiQDaRiordOrdiniFor->text(), "0");
        EXPECT_EQ(f.EditEscludiQUtile->text(), "0");
        for (QCheckBox* c : {f.CheckBoxEscludiNumeroClienti, f.CheckBoxEscludiQRiordOrdiniFor, f.CheckBoxEscludiQUtile})
            EXPECT_FALSE(c->isChecked());
        EXPECT_EQ(articoli(f), (QStringList{"DUE", "TRE", "UNO"}));
        f.CheckBoxEscludiNumeroClienti->setChecked(true);
        EXPECT_EQ(articoli(f), (QStringList{"DUE", "TRE", "UNO"}));   // not before Aggiorna
        EXPECT_TRUE(f.Aggiorna());
        // UNO has 1 client, below the limit of 2, and goes; DUE has exactly 2 and stays.
        EXPECT_EQ(articoli(f), (QStringList{"DUE", "TRE"}));
        f.CheckBoxEscludiQRiordOrdiniFor->setChecked(true);
        f.EditEscludiQDaRiordOrdiniFor->setText("-1");
        EXPECT_TRUE(f.Aggiorna());
        // DUE, with -1 to reorder and 0 on order, sits exactly on the limit of -1 and stays; TRE,
        // with 4 and 6, goes. UNO is still held out by the clients filter.
        EXPECT_EQ(articoli(f), (QStringList{"DUE"}));
        f.CheckBoxEscludiNumeroClienti->setChecked(false);
        f.CheckBoxEscludiQRiordOrdiniFor->setChecked(false);
        f.CheckBoxEscludiQUtile->setChecked(true);
        EXPECT_TRUE(f.Aggiorna());
        // Useful quantities above 0 are left out: UNO has 3, while DUE with 0 and TRE with -2
        // stay.
        EXPECT_EQ(articoli(f), (QStringList{"DUE", "TRE"}));
        // A filter number that is not one: refused by name, the list kept.
        f.EditEscludiQUtile->setText("1,5x");
        EXPECT_FALSE(f.Aggiorna());
        EXPECT_EQ(msg.texts(), QStringList{"Attenzione: il valore del filtro \"Escludi Q UTILE >\" non è un numero"});
        EXPECT_EQ(articoli(f), (QStringList{"DUE", "TRE"}));
        f.EditEscludiQUtile->setText("3");
        // Closing keeps the filter settings for the next dialog, `g`, even though 3 was never
        // applied with Aggiorna.
        f.close();
    }
    TIntRio2AnalizzaForm g(slot, 1);
    EXPECT_TRUE(g.CheckBoxEscludiQUtile->isChecked());
    EXPECT_EQ(g.EditEscludiQUtile->text(), "3");
    // With the limit at 3, UNO's useful quantity of 3 is not above it, so all three rows are
    // listed although the filter is ticked.
    EXPECT_EQ(articoli(g), (QStringList{"DUE", "TRE", "UNO"}));
}

} // namespace
