// The quick maintenance of the discount lists (filter, delete, group) and
// the test bench of the price procedure, driven through their windows on a
// real company archive; their exports through libWarf.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QKeyEvent>
#include <dlfcn.h>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/ui/Messages.h"
#include "pricelists/discounts/CollaudiForm.h"
#include "pricelists/discounts/ManRapidaLis.h"
#include "pricelists/discounts/ManRapidaLisForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"

// GoogleTest finds PrintTo through the namespace of the argument, so it must stand where QString
// is declared, also when Qt is built inside a namespace of its own. With it, a failed comparison
// prints readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

extern "C" int32_t ShowManRapidaLisFormX(int32_t utente, int32_t idFinestra);
// Declared by hand, so name, linkage and parameters must agree with the exported functions; the
// last test calls both directly and expects 0.
extern "C" int32_t ShowCollaudiFormX(int32_t utente, int32_t idFinestra);

using namespace warf;

namespace {

// sendEvent delivers at once, so whatever the field does on Enter is finished when this returns,
// and the tests can look at the rows without waiting.
void invio(QWidget* w)
{
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A fresh archive for each test, holding the discount tables; the ids are chosen by the tests,
// which count on no other list being there. Messages shown by the windows are gathered in msg in
// order, until msg.clear().
class Sconti : public ::testing::Test {
protected:
    Sconti()
    {
        a.dichiaraTabelleVicine();
        Schema s;
        DichiaraSchemaListiniSconto(s);
        a.inst.applyCompanySchema(s);
    }
    // Name, kind and the remaining values are pieces of SQL, so the caller writes the quotes:
    // "'Estate'" is a name and "NULL" is none. By default listino(4, "'Estate'") inserts 4,
    // 'Estate', 'S', '2024-01-01', 7, 'C', 'K'. The last argument replaces the final four values
    // together, so it must supply all four.
    void listino(int id, const char* nome, const char* tipo = "'S'", const char* altri = "")
    {
        a.exec(QStringLiteral("INSERT INTO LISTSC (ID, NOME, TIPO, DATAINIZIOVALIDITA, LISTSCRIF, CAMPOSEL1, CLASSIFICAZIONE1) "
                              "VALUES (%1, %2, %3, %4)")
                   .arg(id)
                   .arg(QString::fromUtf8(nome), QString::fromUtf8(tipo),
                        *altri ? QString::fromUtf8(altri) : QStringLiteral("'2024-01-01', 7, 'C', 'K'")));
    }
    // The arguments follow the order in which tabelle() prints them: fascia(10, 4, 2) appears as
    // 10:4:2.
    void fascia(int fascia, int listino, int riga)
    {
        a.exec(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (%1, %2, %3)").arg(fascia).arg(listino).arg(riga));
    }
    // Unlike listino(), this puts the quotes round the description itself. The quantity is fixed
    // at 1, so two conditions made here differ by description and discount alone.
    void condizione(int listino, const char* descr, double sconto)
    {
        a.exec(QStringLiteral("INSERT INTO LISTSCDTSCO (IDLISTSC, DESCRIZIONE, SCONTO1, QUANTITASCAGLIONE) VALUES (%1, '%2', %3, 1)")
                   .arg(listino)
                   .arg(QLatin1String(descr))
                   .arg(sconto));
    }
    // The price is fixed at 5; a test that needs another one inserts its own row.
    void netto(int listino, const char* articolo)
    {
        a.exec(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (%1, '%2', '0', 5)")
                   .arg(listino)
                   .arg(QLatin1String(articolo)));
    }
    // Puts the four tables on one line: list ids, lists of the conditions, lists of the net
    // prices, then band:list:row. LIST gives NULL for an empty table and a NULL would swallow the
    // whole concatenation, hence each COALESCE; an empty table shows as nothing between its bars.
    // The inner ORDER BY keeps the text comparable from run to run.
    QString tabelle()
    {
        return a.sql("SELECT COALESCE((SELECT LIST(ID, ',') FROM (SELECT ID FROM LISTSC ORDER BY ID)), '') || ' | ' || "
                     "COALESCE((SELECT LIST(IDLISTSC, ',') FROM (SELECT IDLISTSC FROM LISTSCDTSCO ORDER BY IDLISTSC)), '') || "
                     "' | ' || COALESCE((SELECT LIST(IDLISTSC, ',') FROM (SELECT IDLISTSC FROM LISTSCDTNET ORDER BY "
                     "IDLISTSC)), '') || ' | ' || COALESCE((SELECT LIST(IDFASCIA || ':' || IDLISTINO || ':' || NRIGA, ',') "
                     "FROM (SELECT * FROM FASCESCDT ORDER BY IDFASCIA, NRIGA, IDLISTINO)), '') FROM RDB$DATABASE");
    }
    // Reads the rows the query already holds, without opening it again, so it shows what the
    // window last read and not what the archive holds now. The cursor is left at the end.
    QStringList mostrati(TManRapidaLisForm& f)
    {
        QStringList r;
        for (f.QueryListSc.first(); !f.QueryListSc.eof(); f.QueryListSc.next())
            r << f.QueryListSc.fieldByName("ID").asString();
        return r;
    }
    std::unique_ptr<TManRapidaLisForm> finestra() { return std::make_unique<TManRapidaLisForm>(a.modulo(), nullptr); }

    testing_support::ArticoliProva a{false};
    testing_support::TempStateHome stato;
    plat::ScriptedMessages msg;
};

} // namespace

TEST_F(Sconti, TheEmptyFilterShowsTheUnnamedListsAndTheFilterIsReadAfterAPauseOrOnEnter)
{
    listino(1, "NULL");
    listino(2, "NULL");
    listino(4, "'Estate'");
    // The stored name already has "´", the sign the filter puts in place of a quote: "D'ORO"
    // becomes "D´ORO", which the upper-cased name contains. Its kind is 'V', to show that the
    // filter does not look at the kind.
    listino(5, "'inverno d´oro'", "'V'");
    auto f = finestra();
    EXPECT_EQ(f->caption(), "Manutenzione rapida listini - Utente: mario - Ditta: " + f->Contesto()->Ditta);
    EXPECT_EQ(mostrati(*f), (QStringList{"1", "2"}));
    EXPECT_TRUE(f->ButtonElimina->isEnabled());
    EXPECT_FALSE(f->ButtonOk->isEnabled());
    f->EditNome->setText("%");
    EXPECT_EQ(mostrati(*f), (QStringList{"1", "2"})) << "read only after the pause";
    ASSERT_TRUE(testing_support::AttendiTimer(*f->TimerListSc));
    // No name contains a percent sign, so it works as a wildcard here: it matches every list that
    // has a name, while those with NULL stay out.
    EXPECT_EQ(mostrati(*f), (QStringList{"4", "5"}));
    // Enter reads at once; the filter ignores case and reads a quote as "´".
    f->EditNome->setText("D'ORO");
    invio(f->EditNome);
    EXPECT_EQ(mostrati(*f), QStringList{"5"});
    f->EditNome->setText("est");
    invio(f->EditNome);
    EXPECT_EQ(mostrati(*f), QStringList{"4"});
    testing_support::saveScreenshot(f.get(), "ManRapidaLisForm");
}

// Lists 1 to 3 are unnamed and so shown; between them they have rows in all the linked tables.
// List 4 has a name and a row in each table, and must come through untouched.
TEST_F(Sconti, DeleteRemovesEveryShownListWithItsRowsWhateverTheSelection)
{
    for (int i : {1, 2, 3}) listino(i, "NULL");
    listino(4, "'Tenuto'");
    a.exec("INSERT INTO FASCESC (ID, NOME) VALUES (10, 'Dettaglio')");
    a.exec("INSERT INTO FASCESC (ID, NOME) VALUES (20, 'Ingrosso')");
    // Band 20 is entered before band 10, so the expected summary, Dettaglio then Ingrosso, does
    // not simply repeat the order of insertion.
    fascia(20, 1, 1);
    fascia(10, 2, 1);
    fascia(10, 4, 2);
    condizione(1, "c1", 5);
    condizione(4, "c4", 5);
    netto(3, "VITE");
    netto(4, "VITE");
    auto f = finestra();
    // One row is highlighted on purpose; the counts further down show that all three lists go.
    f->GridListSc->selectRow(1);
    msg.clear();
    f->ButtonElimina->click();
    EXPECT_EQ(f->NotebookManRapidaLis->currentIndex(), TManRapidaLisForm::Riepilogo);
    EXPECT_EQ(f->MemoRiepilogo->toPlainText(), "I listini individuati sono coinvolti nelle seguenti fasce:\nDettaglio\nIngrosso");
    EXPECT_FALSE(f->ButtonElimina->isEnabled());
    // Cancel goes back and deletes nothing.
    f->ButtonCancel->click();
    EXPECT_EQ(f->NotebookManRapidaLis->currentIndex(), TManRapidaLisForm::Anteprima);
    EXPECT_EQ(tabelle(), "1,2,3,4 | 1,4 | 3,4 | 10:2:1,10:4:2,20:1:1");

    // A failure of the third delete keeps all four tables as they were.
    a.exec("CREATE EXCEPTION E_NETTI_PROVA 'netti bloccati dalla prova'");
    // The net price of list 3 sets it off. By then the band rows and the conditions have been
    // deleted, so finding them again proves that the rollback covers the earlier steps.
    a.exec("CREATE TRIGGER T_NETTI_PROVA FOR LISTSCDTNET BEFORE DELETE AS BEGIN EXCEPTION E_NETTI_PROVA; END");
    f->ButtonElimina->click();
    f->ButtonOk->click();
    ASSERT_EQ(msg.texts().size(), 1u);
    EXPECT_TRUE(msg.texts()[0].startsWith("Errore interno durante l'eliminazione dei listini.\nControllare il file Errore.sql"));
    EXPECT_TRUE(msg.texts()[0].contains("netti bloccati dalla prova"));
    EXPECT_EQ(tabelle(), "1,2,3,4 | 1,4 | 3,4 | 10:2:1,10:4:2,20:1:1");
    EXPECT_TRUE(QFileInfo::exists(stato.file("Errore.sql")));
    // After the failure the window is back on the list page with its three lists read again, so
    // the same two clicks can be repeated as soon as the trigger is gone.
    a.exec("DROP TRIGGER T_NETTI_PROVA");

    msg.clear();
    f->ButtonElimina->click();
    f->ButtonOk->click();
    EXPECT_EQ(msg.texts(), QStringList{"Eliminazione effettuata"});
    EXPECT_EQ(tabelle(), "4 | 4 | 4 | 10:4:2");
    EXPECT_TRUE(mostrati(*f).isEmpty());
    // With no list shown, both buttons just warn and the page does not change. The messages were
    // not cleared, so the earlier success still comes first in the comparison.
    f->ButtonElimina->click();
    f->ButtonRaggruppa->click();
    EXPECT_EQ(msg.texts(), (QStringList{"Eliminazione effettuata", "Nessun listino da eliminare", "Nessun listino da raggruppare"}));
    EXPECT_EQ(f->NotebookManRapidaLis->currentIndex(), TManRapidaLisForm::Anteprima);
}

// Band 10 uses both lists and keeps the row of list 1, losing 10:2:2. Band 20 uses list 2 alone,
// so that row is the one it keeps. Band 30 belongs to list 9, which is not shown and must not
// change.
TEST_F(Sconti, GroupingMovesEachBandToTheNewListKeepingTheLowerListsRows)
{
    listino(1, "NULL");
    listino(2, "NULL");
    listino(9, "'Altro'");
    fascia(10, 1, 1);
    fascia(10, 2, 2);
    fascia(20, 2, 1);
    fascia(30, 9, 1);
    // The two conditions differ in description but not in discount, and no warning is expected:
    // the description does not count in the comparison.
    condizione(1, "c1", 10);
    condizione(2, "c2", 10);
    netto(1, "VITE");
    netto(2, "VITE");
    auto f = finestra();
    f->ButtonRaggruppa->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('|').toStdString();
    EXPECT_EQ(f->NotebookManRapidaLis->currentIndex(), TManRapidaLisForm::Nuovo);
    // Without a name nothing is written.
    f->ButtonOk2->click();
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: è necessario specificare il nome da assegnare al listino raggruppato"});
    EXPECT_EQ(f->NotebookManRapidaLis->currentIndex(), TManRapidaLisForm::Anteprima);
    // The missing name sent the window back to the list, where Ok is disabled and would ignore a
    // click, so the page has to be opened again.
    f->ButtonRaggruppa->click();
    f->EditNomeList->setText("Unico");
    msg.clear();
    f->ButtonOk2->click();
    EXPECT_EQ(msg.texts(), QStringList{"Attenzione: è necessario specificare la descrizione da assegnare alla condizione sconto unificata"});
    EXPECT_EQ(tabelle(), "1,2,9 | 1,2 | 1,2 | 10:1:1,10:2:2,20:2:1,30:9:1");

    f->ButtonRaggruppa->click();
    // The name is not typed again: "Unico" has stayed in its field since the attempt before. The
    // quote in the description is there to be found later as "´".
    f->EditDescrSc->setText("Sconto d'estate");
    msg.clear();
    f->ButtonOk2->click();
    EXPECT_EQ(msg.texts(), QStringList{"Raggruppamento effettuato"});
    // The new list is the highest id + 1; the net prices stay.
    EXPECT_EQ(tabelle(), "9,10 | 10 | 1,2 | 10:10:1,20:10:1,30:9:1");
    EXPECT_EQ(a.sql("SELECT NOME || '|' || TIPO || '|' || DATAINIZIOVALIDITA || '|' || LISTSCRIF || '|' || CAMPOSEL1 || '|' "
                    "|| CLASSIFICAZIONE1 FROM LISTSC WHERE ID = 10"),
              "Unico|S|2024-01-01|7|C|K");
    // The casts fix two decimals in the text, whatever the type of the columns; 10 and 1 are the
    // values of the conditions entered above.
    EXPECT_EQ(a.sql("SELECT DESCRIZIONE || '|' || CAST(SCONTO1 AS DECIMAL(15,2)) || '|' || CAST(QUANTITASCAGLIONE AS "
                    "DECIMAL(15,2)) FROM LISTSCDTSCO WHERE IDLISTSC = 10"),
              "Sconto d\u00B4estate|10.00|1.00");
    // The filter is still empty and shows lists without a name; the new list is called "Unico", so
    // the grid ends up with no rows.
    EXPECT_EQ(mostrati(*f), QStringList{});
}

// List 3 is the only one and the highest, so the new list gets id 4. It is of kind 'S' although
// its source was 'V', which shows that the kind is not copied.
TEST_F(Sconti, AListThatIsNoDiscountListWarnsYetGroupsAndAMissingConditionGivesNulls)
{
    listino(3, "NULL", "'V'", "NULL, NULL, '', NULL");
    auto f = finestra();
    f->ButtonRaggruppa->click();
    EXPECT_EQ(msg.texts(), QStringList{"Sono presenti uno o più listini che non sono di tipo sconto"});
    EXPECT_EQ(f->NotebookManRapidaLis->currentIndex(), TManRapidaLisForm::Nuovo);
    f->EditNomeList->setText("Nuovo");
    f->EditDescrSc->setText("Condizione");
    f->ButtonOk2->click();
    // value(1) picks the message after the warning and gives an empty string if there is none, so
    // a failure shows up as a plain mismatch.
    EXPECT_EQ(msg.texts().value(1), "Raggruppamento effettuato");
    EXPECT_EQ(a.sql("SELECT TIPO || '|' || COALESCE(CAMPOSEL1, 'NULL') FROM LISTSC WHERE ID = 4"), "S|NULL");
    // COALESCE returns the first column that is filled, so the word NULL appears only if all seven
    // are empty. List 3 had no condition to hand on.
    EXPECT_EQ(a.sql("SELECT IDLISTSC || '|' || DESCRIZIONE || '|' || COALESCE(DATAINIZIOVALIDITA, QUANTITASCAGLIONE, SCONTO1, "
                    "SCONTO2, SCONTO3, VALORESEL1, PROVVIGIONE, 'NULL') FROM LISTSCDTSCO"),
              "4|Condizione|NULL");
}

// Calls the check directly, so the ids can be chosen freely instead of taken from the grid; the
// window supplies the database and a transaction already started.
TEST_F(Sconti, TheGroupingChecksWarnOnDifferentListsOrConditions)
{
    listino(1, "NULL");
    listino(2, "NULL");
    listino(3, "NULL", "'S'", "'2024-01-01', 7, 'ALTRO', 'K'");
    condizione(1, "c1", 10);
    condizione(2, "c2", 20);
    auto f = finestra();
    TTabXForm* ctx = f->Contesto();
    struct Caso {
        std::vector<int> ids;
        QString avviso;
    } casi[] = {
        {{1}, ""},
        {{1, 3}, "I listini non sono raggruppabili"},
        {{1, 2}, "Le condizioni sconto associate ai listini non sono raggruppabili"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(VerificaRaggruppamento(ctx->IBDatabase1, ctx->IBTransaction1, c.ids), c.avviso) << c.ids.size();
}

// The trigger blocks band 20 and lets band 10 through, so the failure can come when part of the
// work is done. List 2 has no condition, and this gives no warning: the one message expected is
// the error.
TEST_F(Sconti, AFailureWhileMovingTheBandsLeavesNoNewList)
{
    listino(1, "NULL");
    listino(2, "NULL");
    fascia(10, 1, 1);
    fascia(20, 2, 1);
    condizione(1, "c1", 10);
    a.exec("CREATE EXCEPTION E_FASCE_PROVA 'fasce bloccate dalla prova'");
    a.exec("CREATE TRIGGER T_FASCE_PROVA FOR FASCESCDT BEFORE UPDATE AS BEGIN IF (OLD.IDFASCIA = 20) THEN "
           "EXCEPTION E_FASCE_PROVA; END");
    auto f = finestra();
    f->ButtonRaggruppa->click();
    f->EditNomeList->setText("Unico");
    f->EditDescrSc->setText("Tutto");
    f->ButtonOk2->click();
    ASSERT_EQ(msg.texts().size(), 1u);
    EXPECT_TRUE(msg.texts()[0].startsWith(
        "Errore interno durante l'associazione del nuovo listino alle fasce coinvolte dai listini raggruppati"))
        << msg.texts()[0].toStdString();
    EXPECT_TRUE(msg.texts()[0].contains("fasce bloccate dalla prova"));
    // No list 3 has been left behind, both bands are on their old lists and the condition is back;
    // the third part is empty because no net price was entered.
    EXPECT_EQ(tabelle(), "1,2 | 1 |  | 10:1:1,20:2:1");
    EXPECT_EQ(mostrati(*f), (QStringList{"1", "2"}));
}

// ---------------------------------------------------------------- test bench

namespace {

// Adds what the price procedure needs: VITE has a net price of 12.5 in list 1, which belongs to
// band 10, while DADO has just its own price of 3. Customer C1 points to band 10 through
// TIPOPREZZO and C2 to none.
class Collaudi : public Sconti {
protected:
    Collaudi()
    {
        a.aggiungiArticolo("VITE", QString(), "C", "Vite M6");
        a.aggiungiArticolo("DADO", QString(), "C", "Dado M6");
        a.exec("UPDATE ANAMAG SET PREZZOVENDITA = 3 WHERE CODICE = 'DADO'");
        listino(1, "'Dettaglio'");
        fascia(10, 1, 1);
        a.exec("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (1, 'VITE', '0', 12.5)");
        a.exec("INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO) VALUES ('C1', 'Ferramenta Rossi', '10')");
        a.exec("INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO) VALUES ('C2', 'Senza fascia', NULL)");
    }
    std::unique_ptr<TCollaudiForm> banco() { return std::make_unique<TCollaudiForm>(a.modulo(), nullptr); }
};

} // namespace

// One window serves all the cases, so the messages are cleared before each run. The empty result
// box shows that a failed check stops before any article is priced.
TEST_F(Collaudi, TheChecksBeforeARun)
{
    auto f = banco();
    EXPECT_EQ(f->caption(), "Collaudi - Utente: mario - Ditta: " + f->Contesto()->Ditta);
    struct Caso {
        const char *cliente, *articoli, *messaggio;
    } casi[] = {
        {"", "VITE", "Impostare un cliente"},
        {"C'1", "VITE", "Impostare un codice cliente valido"},
        {"C1", "", "Nessun articolo trovato"},
        {"C9", "VITE", "Cliente non codificato"},
    };
    for (const Caso& c : casi) {
        msg.clear();
        f->EditCliente->setText(QString::fromUtf8(c.cliente));
        f->MemoArticoli->setPlainText(QString::fromUtf8(c.articoli));
        f->ButtonElabora->click();
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.messaggio)}) << c.cliente;
        EXPECT_TRUE(f->MemoEsito->toPlainText().isEmpty());
    }
}

// The text has four lines, the second one empty, and a closing line break that does not count as a
// fifth: four results and the time make the five lines expected.
TEST_F(Collaudi, EachLineGivesItsResultAndTheRunEndsWithItsTime)
{
    auto f = banco();
    f->EditCliente->setText("C1");
    // The customer's name is read after a pause, like the filter of the lists, so the test waits
    // for the timer before looking at it.
    ASSERT_TRUE(testing_support::AttendiTimer(*f->TimerCliente));
    EXPECT_EQ(f->MemoRagSoc->toPlainText(), "Ferramenta Rossi");
    f->MemoArticoli->setPlainText("VITE\n\nX'Y\nIGNOTO\n");
    f->ButtonElabora->click();
    EXPECT_EQ(msg.texts(), QStringList{"Elaborazione completata"});
    EXPECT_EQ(f->FasciaUsata, 10);
    const QStringList r = f->MemoEsito->toPlainText().split('\n');
    ASSERT_EQ(r.size(), 5) << f->MemoEsito->toPlainText().toStdString();
    // The number is shown with a decimal comma. Comparing just the beginning leaves the rest of
    // the line free.
    EXPECT_TRUE(r[0].startsWith("VITE - Vite M6 - 1 - 12,5")) << r[0].toStdString();
    EXPECT_EQ(r[1], "Nessun codice trovato");
    EXPECT_EQ(r[2], "Codice \"X'Y\" non valido");
    EXPECT_EQ(r[3], "Codice \"IGNOTO\" non codificato");
    EXPECT_TRUE(QRegularExpression("^Tempo di elaborazione: \\d+(,\\d+)? secondi$").match(r[4]).hasMatch())
        << r[4].toStdString();
    // By the end the bar is hidden and back at 0, so this field is what still tells that the run
    // reached the full percentage.
    EXPECT_EQ(f->UltimaPercentuale, 100);
    EXPECT_FALSE(f->BarraProgresso->isVisible());
    EXPECT_EQ(f->BarraProgresso->value(), 0);
    testing_support::saveScreenshot(f.get(), "CollaudiForm");

    // A customer without a band runs band 0: the article's own price.
    f->EditCliente->setText("C2");
    f->MemoArticoli->setPlainText("DADO");
    f->ButtonElabora->click();
    EXPECT_EQ(f->FasciaUsata, 0);
    EXPECT_TRUE(f->MemoEsito->toPlainText().startsWith("DADO - Dado M6 - 1 - 3")) << f->MemoEsito->toPlainText().toStdString();
    // The stand-in's contract: -1 as discounted price without a price in the band.
    EXPECT_EQ(a.sql("SELECT CAST(PREZZOSCONTATO AS INTEGER) FROM TROVAPREZZICONSCONTI(99, 'VITE', '0', 1, CURRENT_DATE)"),
              "-1");
}

// The unknown code stands between two that fail, which shows that the run goes on after a failure
// and that IGNOTO gets its own message instead of the failure of the procedure.
TEST_F(Collaudi, AFailingProcedureIsReportedOnItsLineAndAnUnknownCodeNeverCallsIt)
{
    a.exec("CREATE EXCEPTION E_PREZZI_PROVA 'procedura bloccata dalla prova'");
    // ALTER PROCEDURE replaces the whole definition, so parameters and results are written out in
    // full and the caller's statement still fits. SUSPEND is never reached, but Firebird needs it
    // in the body to let the procedure be read with SELECT.
    a.exec("ALTER PROCEDURE TROVAPREZZICONSCONTI (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), QUANTITA "
           "DECIMAL(15,3), DATA DATE) RETURNS (PREZZONETTO DECIMAL(15,4), PREZZOSCONTATO DECIMAL(15,4), SCONTOUNO "
           "DECIMAL(15,4), SCONTODUE DECIMAL(15,4), SCONTOTRE DECIMAL(15,4), PROVVIGIONE DECIMAL(15,4), OMA_SOGLIA INTEGER, "
           "OMA_CODICE VARCHAR(30), OMA_ESTENSIONE VARCHAR(3), OMA_QUANTITA INTEGER, OMA_MULTIPLI INTEGER, LISTINO_APP "
           "INTEGER, SCONTO DECIMAL(15,4)) AS BEGIN EXCEPTION E_PREZZI_PROVA; SUSPEND; END");
    auto f = banco();
    f->EditCliente->setText("C1");
    f->MemoArticoli->setPlainText("VITE\nIGNOTO\nDADO");
    f->ButtonElabora->click();
    const QStringList r = f->MemoEsito->toPlainText().split('\n');
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0], "Esecuzione TROVAPREZZICONSCONTI fallita");
    EXPECT_EQ(r[1], "Codice \"IGNOTO\" non codificato");
    EXPECT_EQ(r[2], "Esecuzione TROVAPREZZICONSCONTI fallita");
    // The engine's text is not shown and the run still ends as completed; the failures appear on
    // their own lines alone.
    EXPECT_EQ(msg.texts(), QStringList{"Elaborazione completata"});
}

// ---------------------------------------------------------------- exports

TEST(ListiniScontoEsportazioni, TheExportsOpenTheirWindowsWithTheirCaptions)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    const QString file = bin + QStringLiteral("/libWarf.so");
    // Without the variable or the library the check of the exported names is skipped, and the rest
    // of the test still runs on the functions linked into the program.
    if (!bin.isEmpty() && QFileInfo::exists(file)) {
        // RTLD_NOW resolves the functions at loading, so one that is missing fails here;
        // RTLD_LOCAL keeps the library's symbols from being used to resolve those of libraries
        // loaded later.
        void* lib = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        for (const char* n : {"ShowManRapidaLisFormX", "ShowCollaudiFormX"}) EXPECT_NE(dlsym(lib, n), nullptr) << n;
    }
    testing_support::ArticoliProva a(false);
    a.dichiaraTabelleVicine();
    Schema s;
    DichiaraSchemaListiniSconto(s);
    a.inst.applyCompanySchema(s);
    plat::ScriptedMessages msg;
    struct Caso {
        const char* funzione;
        int32_t (*esporta)(int32_t, int32_t);
        const char* finestra;
        QString titolo;
    };
    const std::vector<Caso> casi{
        {"ShowManRapidaLisFormX", ShowManRapidaLisFormX, "TManRapidaLisForm", "Manutenzione rapida listini - Utente: mario - Ditta: DITTA"},
        {"ShowCollaudiFormX", ShowCollaudiFormX, "TCollaudiForm", "Collaudi - Utente: mario - Ditta: DITTA"},
    };
    for (const Caso& c : casi) {
        const int id = a.inst.addWindowLog(a.utente, QString::fromLatin1(c.funzione));
        EXPECT_EQ(c.esporta(a.utente, id), 0);
        QWidget* w = nullptr;
        // The export answers with a number and not with the window, so the window is looked up by
        // object name among the visible top-level widgets.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(c.finestra) && t->isVisible()) w = t;
        ASSERT_NE(w, nullptr) << c.funzione << msg.texts().join('|').toStdString();
        EXPECT_EQ(w->windowTitle(), c.titolo);
        w->close();
        // Lets the events queued by the closing run before the next window is opened.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('|').toStdString();
}
