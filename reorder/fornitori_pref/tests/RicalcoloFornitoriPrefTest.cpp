// The preferred suppliers recomputed from purchases, present suppliers and
// the price list: the ranking rule as a table, then runs of the window and
// of the engine on real company and price-list archives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <dlfcn.h>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "reorder/fornitori_pref/RicFornitoriPrefForm.h"
#include "reorder/fornitori_pref/RicalcoloFornitoriPref.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/AttaccoProva.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

// GoogleTest finds PrintTo through the namespace of the argument's type, so the overload must
// stand where Qt declares QString. With it a failed comparison shows readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

extern "C" int32_t ShowRicFornPrefFormX(int32_t utente, int32_t idFinestra);

using namespace warf;

namespace {

// An empty slot prints as "-", so the expected texts always have four parts and a gap or a shifted
// supplier shows up.
std::string slotTesto(const SlotFornitori& s)
{
    QStringList l;
    for (const QString& f : s) l << (f.isEmpty() ? QStringLiteral("-") : f);
    return l.join(QLatin1Char(' ')).toStdString();
}

} // namespace

// ---------------------------------------------------------------- the rule

TEST(FornitoriPrefRegola, SlotsFromLatestPurchaseQuantityPresentSuppliersAndPriceList)
{
    // The braces follow CandidatiFornitori's field order: the tick, purchases (code, quantity,
    // latest date, ID), present suppliers, prices (code, price, whether there is one). In the
    // first two rows A has 5 on the later day, B 10 and C 7. Quantity alone gives B C A, while the
    // tick moves A to the front and leaves B C behind it.
    const QDate d1(2026, 2, 1), d2(2026, 3, 1);
    struct Caso {
        const char* nome;
        CandidatiFornitori c;
        const char* atteso;
    } casi[] = {
        {"by quantity, largest first", {false, {{"A", 5, d2, 9}, {"B", 10, d1, 1}, {"C", 7, d1, 2}}, {}, {}}, "B C A -"},
        {"latest purchase first", {true, {{"A", 5, d2, 9}, {"B", 10, d1, 1}, {"C", 7, d1, 2}}, {}, {}}, "A B C -"},
        {"latest and largest the same: S2 is the next by quantity",
         {true, {{"A", 50, d2, 9}, {"B", 10, d1, 1}, {"C", 7, d1, 2}}, {}, {}}, "A B C -"},
        {"latest on the same day: the last movement recorded",
         {true, {{"A", 1, d2, 4}, {"B", 1, d2, 7}}, {}, {}}, "B A - -"},
        {"equal quantities: the later purchase, then the code",
         {false, {{"C", 5, d1, 1}, {"B", 5, d1, 2}, {"A", 5, d2, 3}}, {}, {}}, "A B C -"},
        {"present suppliers after the purchases, each once",
         {false, {{"B", 3, d1, 1}}, {"X", "B", "Y"}, {}}, "B X Y -"},
        {"price list by lowest price, unpriced last, ties by code",
         {false, {}, {}, {{"P3", 0, false}, {"P2", 4.5, true}, {"P9", 2, true}, {"P1", 4.5, true}}}, "P9 P1 P2 P3"},
        {"four slots whatever is offered",
         {true, {{"A", 1, d1, 1}, {"B", 2, d1, 2}}, {"C", "D"}, {{"E", 1, true}}}, "B A C D"},
        {"taken supplier passed over from every source, trailing blanks equal",
         {false, {{"A", 1, d1, 1}}, {"A ", "B"}, {{"B", 1, true}, {"A", 0.5, true}}}, "A B - -"},
        {"empty codes never offered", {false, {}, {"", "  "}, {{"", 1, true}}}, "- - - -"},
        {"no candidate: four empty slots", {true, {}, {}, {}}, "- - - -"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's name
    // tells which one failed.
    for (const Caso& k : casi) EXPECT_EQ(slotTesto(ClassificaFornitori(k.c)), k.atteso) << k.nome;
}

// Covers both stored forms, the numbers and the words. "-1" is what the window itself saves for a
// tick, so it must read back as one, and "si" shows that unknown text clears.
TEST(FornitoriPrefRegola, StoredTick)
{
    struct {
        const char* v;
        bool spunta;
    } casi[] = {{"-1", true}, {"1", true}, {"True", true}, {"0", false}, {"False", false}, {"", false}, {"si", false}};
    for (const auto& k : casi) EXPECT_EQ(TRicFornitoriPrefForm::LeggiSpunta(QString::fromLatin1(k.v)), k.spunta) << k.v;
}

// ---------------------------------------------------------------- runs

namespace {

// A null QString becomes the SQL NULL and an empty one becomes ''. The helpers rely on that
// difference. Quotes are not doubled, so the text must not contain an apostrophe.
QString q(const QString& t) { return t.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + t + QLatin1Char('\''); }

// GoogleTest builds a new fixture object for each test, so articles, movements and ID counters
// start afresh. A test fills the tables with the helpers, runs the window from finestra() or the
// engine, then reads the result back with fornitori().
class FornitoriPref : public ::testing::Test {
protected:
    explicit FornitoriPref(int profilo = 0) : a(false, profilo)
    {
        a.creaListino();
        a.dichiaraTabelleVicine();
        // The column must exist before the supplier rows below, which fill it.
        a.exec("ALTER TABLE FORNITO ADD BLOCCO SMALLINT");
        for (const char* c : {"CF", "AQ", "VE"})
            a.exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE) VALUES ('%1', 'Causale %1')").arg(c));
        // F1..F5 usable (F5 with BLOCCO 0), FB blocked, FX blocked otherwise (2).
        for (const auto& [codice, blocco] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"F1", "NULL"}, {"F2", "NULL"}, {"F3", "NULL"}, {"F4", "NULL"}, {"F5", "0"}, {"FB", "1"}, {"FX", "2"}})
            a.exec(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, BLOCCO) VALUES ('%1', 'Fornitore %1', %2)")
                       .arg(QLatin1String(codice), QLatin1String(blocco)));
    }
    // QStringList::value gives a null string past the end, so {"F4"} sets FORNITORE to F4 and the
    // three INFO columns to NULL.
    void articolo(const QString& codice, const QString& est, const QStringList& attuali = {},
                  const QString& class1 = QString())
    {
        // The article is created first and then updated by its ID, since aggiungiArticolo takes no
        // suppliers or classification.
        const int id = a.aggiungiArticolo(codice, est, "C", "Descr " + codice);
        QStringList v;
        for (int i = 0; i < 4; ++i) v << q(attuali.value(i));
        a.exec(QStringLiteral("UPDATE ANAMAG SET FORNITORE = %1, INFO1 = %2, INFO2 = %3, INFO3 = %4, CLASSIFICAZIONE1 = %5 "
                              "WHERE ID = %6")
                   .arg(v[0], v[1], v[2], v[3], q(class1))
                   .arg(id));
    }
    // Movements are numbered in the order of the calls, so of two on the same date the later call
    // is the later purchase. They are booked on warehouse 2 although the opening is that of
    // warehouse 1: the engine's purchase statement does not filter by warehouse.
    void acquisto(const QString& codice, const QString& est, const QString& forn, const QString& causale,
                  const QString& data, double qta)
    {
        // Each arg call fills the lowest placeholders still left: the ID takes %1, the five texts
        // %2 to %6 and the quantity %7.
        a.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, "
                              "CODICEFORNITORE, QUANTITA) VALUES (%1, 2, %2, '%3', %4, %5, %6, %7)")
                   .arg(++idMov)
                   .arg(q(causale), data, q(codice), q(est), q(forn))
                   .arg(qta));
    }
    // The price goes in unquoted, so it must be a number written with a point, or NULL.
    void listino(const QString& codice, const QString& est, const QString& forn, const QString& prezzo)
    {
        a.execListino(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEFORN, PRLISTINO) "
                                     "VALUES (%1, %2, %3, %4, %5)")
                          .arg(++idLis)
                          .arg(q(codice), q(est), q(forn), prezzo));
    }
    // FORNITORE, INFO1, INFO2, INFO3 of the article, NULL as "null".
    std::string fornitori(const QString& codice, const QString& est = QString())
    {
        // An empty FORNITORE differs from a null one here: it leaves a leading blank, as in " null
        // null null". A null extension is turned into '' because a comparison with NULL would
        // match no row.
        return a
            .sql(QStringLiteral("SELECT COALESCE(FORNITORE, 'null') || ' ' || COALESCE(INFO1, 'null') || ' ' || "
                                "COALESCE(INFO2, 'null') || ' ' || COALESCE(INFO3, 'null') FROM ANAMAG "
                                "WHERE CODICE = %1 AND COALESCE(ESTENSIONE, '') = %2")
                     .arg(q(codice), q(est.isNull() ? QString("") : est)))
            .toStdString();
    }
    // Builds the window without the exported function and applies the user's rights explicitly;
    // the read-only test checks their effect on the run button.
    std::unique_ptr<TRicFornitoriPrefForm> finestra()
    {
        auto f = std::make_unique<TRicFornitoriPrefForm>(a.modulo(), nullptr);
        f->ApplicaDirittiUtente();
        return f;
    }
    // Skipping empty parts makes an empty memo an empty list instead of a list with one blank
    // line.
    QStringList memo(TRicFornitoriPrefForm& f) { return f.MemoLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    testing_support::ArticoliProva a;
    testing_support::TempStateHome stato;
    // The tests compare the whole list of texts, so an unexpected extra message fails them too.
    plat::ScriptedMessages msg;
    int idMov = 0, idLis = 0;
};

// The same archives under profile 150, for which the test below expects neither a run nor a saved
// setting.
class FornitoriPrefSolaLettura : public FornitoriPref {
protected:
    FornitoriPrefSolaLettura() : FornitoriPref(150) {}
};

} // namespace

// VITE counts 5 from F3 and 3 from F2. Of its present suppliers F4 and F5 remain, because FB is
// blocked and NOFOR is not in the register. That fills F3 F2 F4 F5.
TEST_F(FornitoriPref, RunRanksPurchasesSinceTheOpeningThenPresentSuppliersThenThePriceList)
{
    // The opening of warehouse 1 is 1 January 2026.
    articolo("VITE", QString(), {"F4", "FB", "F5", "NOFOR"});
    acquisto("VITE", QString(), "F1", "CF", "2026-01-01", 500);  // on the opening date: not counted
    acquisto("VITE", QString(), "F2", "CF", "2026-01-02", 3);    // the day after: counted
    acquisto("VITE", QString(), "F3", "AQ", "2026-01-10", 5);
    acquisto("VITE", QString(), "F3", "VE", "2026-01-11", 100);  // another causal: not a purchase
    acquisto("VITE", QString(), "FB", "CF", "2026-01-12", 900);  // blocked supplier
    acquisto("VITE", QString(), "ZZ", "CF", "2026-01-12", 900);  // supplier missing from FORNITO
    acquisto("VITE", "S", "F1", "CF", "2026-01-12", 900);        // another extension
    // Added after its purchase on purpose or not, the order makes no difference: the engine
    // matches movements to articles by code and extension when it runs.
    articolo("VITE", "S");
    // Neither present supplier is usable, so DADO is ranked from prices alone: FX at 1.00, then F1
    // and F2 tied at 3.50 and ordered by code.
    articolo("DADO", QString(), {"FB", "FX"});
    listino("DADO", QString(), "F2", "3.50");
    listino("DADO", QString(), "FB", "0.10");  // blocked: left out
    listino("DADO", QString(), "FX", "1.00");  // blocked otherwise: not on the blocked list
    listino("DADO", QString(), "F1", "3.50");
    listino("DADO", QString(), "F2", "9.00");  // F2's lowest price places it
    // Blocked, otherwise blocked, unknown and null: no candidate is left, and there is no purchase
    // or price either.
    articolo("NULLA", QString(), {"FB", "FX", "ZZ", QString()});

    auto f = finestra();
    f->EditCausaliMagazzino->setText("CF, AQ");
    // The index is one less than the number of suppliers, so 3 asks for all four slots.
    f->ComboBoxNumFornitPref->setCurrentIndex(3);
    f->ButtonElaboraClick();

    EXPECT_EQ(fornitori("VITE"), "F3 F2 F4 F5");
    EXPECT_EQ(fornitori("VITE", "S"), "F1 null null null");
    EXPECT_EQ(fornitori("DADO"), "FX F1 F2 null");
    // The old suppliers are cleared, not kept: FORNITORE becomes an empty text and the others
    // null.
    EXPECT_EQ(fornitori("NULLA"), " null null null");
    // The two blanks surround the empty extension.
    EXPECT_EQ(memo(*f), QStringList({"Articolo: NULLA estensione:  nessun fornitore trovato"}));
    EXPECT_EQ(msg.texts(), QStringList({"Operazione completata"}));
    EXPECT_EQ(f->UltimoEsito.articoli, 4);
    // NULLA is included, because an article without suppliers is still updated.
    EXPECT_EQ(f->UltimoEsito.aggiornati, 4);
    EXPECT_EQ(f->ProgressBar->value(), 100);
    EXPECT_EQ(a.sql("SELECT COUNT(*) FROM LOGRICFORNPREF"), QStringLiteral("1"));
    EXPECT_EQ(a.sql("SELECT NUMFORNPREF || ' ' || CAUSALIMAG || ' ' || COALESCE(CLASS1, 'null') || ' ' || "
                    "IIF(DATA = CURRENT_DATE, 'oggi', DATA) FROM LOGRICFORNPREF"),
              QStringLiteral("4 CF, AQ null oggi"));
    // The run also refreshes the window's own list of past runs.
    EXPECT_EQ(f->QueryLog.recordCount(), 1);

    // The latest purchase first.
    f->CheckBoxPrimoUltimoAcq->setChecked(true);
    // F2 now totals 4 against 5 for F3, so by quantity it would stay second; only the tick brings
    // it to the front.
    acquisto("VITE", QString(), "F2", "AQ", "2026-01-20", 1);
    f->ButtonElaboraClick();
    EXPECT_EQ(fornitori("VITE"), "F2 F3 F4 F5");
    EXPECT_EQ(a.sql("SELECT LIST(ID) FROM (SELECT ID FROM LOGRICFORNPREF ORDER BY ID)"), QStringLiteral("1,2"));
    // The list shows the newest run first.
    f->QueryLog.first();
    EXPECT_EQ(f->QueryLog.fieldByName("ID").asInteger(), 2);
    // The memo keeps the lines of every run.
    EXPECT_EQ(memo(*f).size(), 2);
}

// The totals are F1 4 + 4 = 8, F3 7 and F2 3 + 3 = 6. F1 and F2 both bought last on 3 February,
// with movements 4 and 5, so the tick puts F2 first although its total is the smallest.
TEST_F(FornitoriPref, ASuppliersPurchasesAddUpAndTheLatestIsTheLastMovementOfTheLatestDay)
{
    articolo("P", QString());
    acquisto("P", QString(), "F1", "CF", "2026-02-01", 4);
    acquisto("P", QString(), "F3", "CF", "2026-02-02", 7);
    acquisto("P", QString(), "F2", "CF", "2026-02-03", 3);
    acquisto("P", QString(), "F1", "AQ", "2026-02-03", 4);
    acquisto("P", QString(), "F2", "CF", "2026-02-03", 3);
    auto f = finestra();
    f->EditCausaliMagazzino->setText("CF,AQ");
    f->ComboBoxNumFornitPref->setCurrentIndex(3);
    f->ButtonElaboraClick();
    EXPECT_EQ(fornitori("P"), "F1 F3 F2 null");  // 8, 7, 6
    // The second run starts from the suppliers the first one wrote. They are all purchase
    // suppliers already, so none is added and the fourth slot stays null.
    f->CheckBoxPrimoUltimoAcq->setChecked(true);
    f->ButtonElaboraClick();
    EXPECT_EQ(fornitori("P"), "F2 F1 F3 null");
}

TEST_F(FornitoriPref, OnlyTheFirstNSlotsAreWrittenAndEmptySlotsBecomeNull)
{
    // The names old1 to old3 are not in FORNITO. They can survive only in columns the run does not
    // write, which makes them markers for untouched slots.
    articolo("A1", QString(), {"F3", "old1", "old2", "old3"});
    acquisto("A1", QString(), "F2", "CF", "2026-02-01", 1);
    listino("A1", QString(), "F1", "2");
    articolo("A2", QString(), {"FB", "FB", "ZZ", "old3"});
    auto f = finestra();
    f->EditCausaliMagazzino->setText("CF");
    f->ComboBoxNumFornitPref->setCurrentIndex(0);  // N = 1
    f->ButtonElaboraClick();
    EXPECT_EQ(fornitori("A1"), "F2 old1 old2 old3");
    // FB is blocked, so the only slot written is emptied, while FB and ZZ stay in the columns
    // beyond N.
    EXPECT_EQ(fornitori("A2"), " FB ZZ old3");

    f->ComboBoxNumFornitPref->setCurrentIndex(2);  // N = 3
    f->ButtonElaboraClick();
    // F2 comes from the purchase and F1 from the price list. Nothing is left for the third slot,
    // so INFO2 becomes null, and INFO3 keeps old3.
    EXPECT_EQ(fornitori("A1"), "F2 F1 null old3");
    EXPECT_EQ(fornitori("A2"), " null null old3");
}

// F2 has a purchase that would rank first. With no opening date to count from it is ignored, and
// the run goes on with the present supplier F4 and then F1 from the price list.
TEST_F(FornitoriPref, WithoutAnOpeningRowNoPurchaseCounts)
{
    a.exec("DELETE FROM APERTUREMAG");
    articolo("A1", QString(), {"F4"});
    acquisto("A1", QString(), "F2", "CF", "2026-02-01", 1);
    listino("A1", QString(), "F1", "2");
    auto f = finestra();
    f->EditCausaliMagazzino->setText("CF");
    f->ComboBoxNumFornitPref->setCurrentIndex(3);
    f->ButtonElaboraClick();
    EXPECT_EQ(fornitori("A1"), "F4 F1 null null");
}

// The second text holds separators only and yields no causal. The window must stop before the
// engine in both cases, so there is neither a log row nor a change to the article.
TEST_F(FornitoriPref, AnEmptyCausalTextRunsNothing)
{
    articolo("A1", QString(), {"F4"});
    auto f = finestra();
    for (const char* t : {"", " , ,"}) {
        // Cleared in each round, so the comparison sees only the message of the current text.
        msg.clear();
        f->EditCausaliMagazzino->setText(QString::fromLatin1(t));
        f->ButtonElaboraClick();
        EXPECT_EQ(msg.texts(), QStringList({"Specificare una causale magazzino"})) << t;
    }
    EXPECT_EQ(a.sql("SELECT COUNT(*) FROM LOGRICFORNPREF"), QStringLiteral("0"));
    EXPECT_EQ(fornitori("A1"), "F4 null null null");
}

TEST_F(FornitoriPref, ClassificationFiltersLinkedListsAndTheLoggedFilter)
{
    a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'VITI', 'Viteria')");
    // The doubled quote is SQL escaping: the table holds DAD'I with a plain apostrophe, while the
    // article below carries DAD´I. The run has to bridge the two.
    a.exec("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'DAD''I', 'Dadi')");
    a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES (5, 'INOX', 'Inox', '1')");
    a.exec("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) VALUES (6, 'OTTONE', 'Ott', '2')");
    a.exec("INSERT INTO CLASSIFICAZIONE3 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (9, 'X', 'Tre')");
    // Links list 2 to the choice in list 1. The link from list 2 to list 3 is not set, so list 3
    // shows its whole table from the start.
    a.tabx("CollegaClass1", "1");
    a.tabx("Classificazione1", "Famiglia");
    articolo("V1", QString(), {"F4"}, "VITI");
    articolo("D1", QString(), {"F4"}, QString::fromUtf8("DAD´I"));
    listino("V1", QString(), "F1", "1");
    listino("D1", QString(), "F1", "1");

    auto f = finestra();
    EXPECT_EQ(f->ButtonClassificazione[0]->text(), QStringLiteral("Famiglia"));
    EXPECT_EQ(f->ButtonClassificazione[1]->text(), QStringLiteral("Classificazione 2"));
    // The empty entry plus two rows. VITI stands last although its CODICE is 1, so the list does
    // not follow the codes.
    EXPECT_EQ(f->ComboClassificazione[0]->count(), 3);
    EXPECT_EQ(f->ComboClassificazione[0]->itemText(2), QStringLiteral("VITI       - Viteria"));
    EXPECT_EQ(f->ComboClassificazione[1]->count(), 1);  // linked: waits for classification 1
    EXPECT_EQ(f->ComboClassificazione[2]->count(), 2);  // not linked: whole table
    f->ComboClassificazione[0]->setCurrentIndex(2);
    // The handler is called directly, so the test does not depend on which signal of the combo box
    // leads to it.
    f->ComboClassificazione1Select();
    // ASSERT, because the next line reads entry 1. VITI has CODICE 1, and only INOX carries that
    // value in CODICECOLLEGAMENTO.
    ASSERT_EQ(f->ComboClassificazione[1]->count(), 2);
    EXPECT_EQ(f->ComboClassificazione[1]->itemText(1), QStringLiteral("INOX       - Inox"));
    EXPECT_EQ(f->ComboClassificazione[2]->count(), 2);  // classification 3 unchanged

    // The quote of a classification is matched as stored ("´").
    f->ComboClassificazione[0]->setCurrentIndex(1);
    f->ComboClassificazione1Select();
    EXPECT_EQ(f->Descrizione(1), QStringLiteral("DAD'I"));
    f->EditCausaliMagazzino->setText("CF");
    f->ComboBoxNumFornitPref->setCurrentIndex(1);
    f->ButtonElaboraClick();
    EXPECT_EQ(fornitori("D1"), "F4 F1 null null");
    // F1 is on the price list for V1 as well, so its absence shows that the filter kept V1 out of
    // the run.
    EXPECT_EQ(fornitori("V1"), "F4 null null null");
    // The log holds the filter as it was matched, with the replaced quote, and an unused filter as
    // null.
    EXPECT_EQ(a.sql("SELECT CLASS1 || ' ' || COALESCE(CLASS2, 'null') FROM LOGRICFORNPREF"), QString::fromUtf8("DAD´I null"));
}

// The engine's transaction does not wait for locks, so the update of A2 fails at once instead of
// hanging until the other user finishes. The loop then goes on to A3, and the commit covers A1, A3
// and the log row.
TEST_F(FornitoriPref, ARefusedUpdateIsReportedAndTheOthersAreCommitted)
{
    articolo("A1", QString(), {"F4"});
    articolo("A2", QString(), {"F4"});
    articolo("A3", QString(), {"F4"});
    listino("A1", QString(), "F1", "1");
    listino("A2", QString(), "F1", "1");
    listino("A3", QString(), "F1", "1");
    // Another user holds A2 with a change not yet committed.
    plat::Database altro;
    altro.databaseName = a.inst.companyArchive();
    altro.params = testing_support::ParametriArchivioProva();
    altro.connect();
    plat::Transaction tr(&altro);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    plat::Statement s(&altro, &tr);
    // Another column is changed, yet the conflict still arises because the engine locks whole
    // rows.
    s.setSql(QStringLiteral("UPDATE ANAMAG SET DESCRIZIONE2 = 'altro' WHERE CODICE = 'A2'"));
    s.execute();

    auto f = finestra();
    f->EditCausaliMagazzino->setText("CF");
    f->ComboBoxNumFornitPref->setCurrentIndex(1);
    f->ButtonElaboraClick();
    // Released only after the run: a rollback before it would free the row and the update would
    // succeed.
    tr.rollback();
    const QStringList m = memo(*f);
    // ASSERT guards the two index accesses below.
    ASSERT_GE(m.size(), 2);
    // The logged statement keeps its parameter names instead of values; two suppliers mean
    // FORNITORE and INFO1.
    EXPECT_TRUE(m[0].startsWith("Errore: UPDATE ANAMAG SET FORNITORE = :FORNITORE, INFO1 = :INFO1 WHERE")) << m[0].toStdString();
    EXPECT_TRUE(m[1].startsWith("Articolo: A2 estensione:  - ")) << m[1].toStdString();
    EXPECT_EQ(fornitori("A1"), "F4 F1 null null");
    // F1 is missing here because the refused update left the row as it was.
    EXPECT_EQ(fornitori("A2"), "F4 null null null");
    EXPECT_EQ(fornitori("A3"), "F4 F1 null null");
    EXPECT_EQ(f->UltimoEsito.errori, 1);
    EXPECT_EQ(a.sql("SELECT COUNT(*) FROM LOGRICFORNPREF"), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(QDir(CartellaErroreSql()).filePath("Errore.sql")));
    EXPECT_EQ(msg.texts(), QStringList({"Operazione completata"}));
}

TEST_F(FornitoriPref, AFailedLogRowKeepsTheUpdatesACancelKeepsNothing)
{
    articolo("A1", QString(), {"F4"});
    listino("A1", QString(), "F1", "1");
    auto f = finestra();  // creates the log table
    TTabXForm* ctx = f->Contesto();
    // The engine is called directly from here on, because the test needs its own Avanzamento and
    // Registra. The window stays open, as its context provides both archives.
    ParametriRicalcolo p;
    p.numeroFornitori = 2;
    p.causali = QStringLiteral("CF");
    p.magazzino = QStringLiteral("1");
    p.idApertura = QStringLiteral("1");
    p.data = QDate(2026, 3, 1);

    // A cancel after the first article: nothing written, no log row.
    {
        TRicalcoloFornitoriPref r(ctx->IBDatabase1, &ctx->IBDatabase2);
        // A1 is the only article, so the cancel arrives when all the work is done. Even then
        // everything is rolled back.
        r.Avanzamento = [](qint64, qint64) { return false; };
        EXPECT_TRUE(r.Esegui(p).annullato);
        EXPECT_EQ(fornitori("A1"), "F4 null null null");
        EXPECT_EQ(a.sql("SELECT COUNT(*) FROM LOGRICFORNPREF"), QStringLiteral("0"));
    }
    // The log row cannot be written (its generator is gone): the updates
    // stay.
    a.exec("DROP GENERATOR IDLogRicFornPrefCOUNTER");
    QStringList righe;
    TRicalcoloFornitoriPref r(ctx->IBDatabase1, &ctx->IBDatabase2);
    r.Registra = [&](const QString& t) { righe << t; };
    const EsitoRicalcolo e = r.Esegui(p);
    EXPECT_FALSE(e.logScritto);
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_TRUE(righe[0].startsWith("Errore: INSERT INTO LOGRICFORNPREF")) << righe[0].toStdString();
    EXPECT_EQ(fornitori("A1"), "F4 F1 null null");
    EXPECT_EQ(a.sql("SELECT COUNT(*) FROM LOGRICFORNPREF"), QStringLiteral("0"));

    // A filter longer than the log column, and a causal longer than the
    // causal column: no article, the log insert fails, no read fails.
    a.exec("CREATE GENERATOR IDLogRicFornPrefCOUNTER");
    righe.clear();
    p.causali = QStringLiteral("CF, LUNGACAUSALE");
    // The filter has 11 characters for a log column of 10. The casts in the reads accept both long
    // texts, so the article list is just empty and only the log insert fails.
    p.classificazioni[1] = QStringLiteral("LUNGHISSIMA");
    // The engine keeps no results between runs, so the same object can be used again with changed
    // choices.
    const EsitoRicalcolo e2 = r.Esegui(p);
    EXPECT_EQ(e2.articoli, 0);
    EXPECT_FALSE(e2.logScritto);
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_TRUE(righe[0].startsWith("Errore: INSERT INTO LOGRICFORNPREF")) << righe[0].toStdString();
}

// The tick is stored as text: "True" is accepted on opening, but closing writes "0" or "-1". The
// number of suppliers starts at 1.
TEST_F(FornitoriPref, SettingsLoadWhenTheWindowOpensAndAreSavedWhenItCloses)
{
    a.tabx("RicFornitoPrefCauMag", "CF,AQ");
    a.tabx("RicFornitoPrefPrimoPref", "True");
    {
        auto f = finestra();
        EXPECT_EQ(f->EditCausaliMagazzino->text(), QStringLiteral("CF,AQ"));
        EXPECT_TRUE(f->CheckBoxPrimoUltimoAcq->isChecked());
        EXPECT_EQ(f->ComboBoxNumFornitPref->currentText(), QStringLiteral("1"));
        EXPECT_TRUE(f->windowTitle().startsWith("Ricalcolo fornitori preferenziali - Utente: mario - Ditta: "));
        EXPECT_TRUE(f->windowTitle().endsWith(" - Magazzino: 1 (Sede)")) << f->windowTitle().toStdString();
        f->EditCausaliMagazzino->setText("VE");
        f->CheckBoxPrimoUltimoAcq->setChecked(false);
        f->close();
    }
    // LIST would join several rows with a bar, so the plain "VE" also shows that the old row was
    // replaced and not joined by a second one.
    EXPECT_EQ(a.sql("SELECT LIST(TESTO, '|') FROM TABX WHERE NOME = 'RicFornitoPrefCauMag'"), QStringLiteral("VE"));
    EXPECT_EQ(a.sql("SELECT LIST(TESTO, '|') FROM TABX WHERE NOME = 'RicFornitoPrefPrimoPref'"), QStringLiteral("0"));
    {
        auto f = finestra();
        f->CheckBoxPrimoUltimoAcq->setChecked(true);
        f->close();
    }
    EXPECT_EQ(a.sql("SELECT TESTO FROM TABX WHERE NOME = 'RicFornitoPrefPrimoPref'"), QStringLiteral("-1"));
}

// With two suppliers asked for, a run would add F1 from the price list to INFO1, so an unchanged
// article shows that nothing ran.
TEST_F(FornitoriPrefSolaLettura, AReadOnlyProfileCannotRunNorChangeTheSettings)
{
    a.tabx("RicFornitoPrefCauMag", "CF");
    articolo("A1", QString(), {"F4"});
    listino("A1", QString(), "F1", "1");
    auto f = finestra();
    EXPECT_FALSE(f->ButtonElabora->isEnabled());
    f->ComboBoxNumFornitPref->setCurrentIndex(1);
    // Calling the handler directly gets past the disabled button, so the handler must refuse by
    // itself.
    f->ButtonElaboraClick();
    EXPECT_EQ(fornitori("A1"), "F4 null null null");
    f->EditCausaliMagazzino->setText("VE");
    // Closing normally saves the causal text; under this profile the stored "CF" has to survive
    // the edited "VE".
    f->close();
    EXPECT_EQ(a.sql("SELECT TESTO FROM TABX WHERE NOME = 'RicFornitoPrefCauMag'"), QStringLiteral("CF"));
}

// The library check runs only where WARF_BIN_DIR points to a built library. The rest calls the
// function linked into the test, with archives set up by hand instead of through the fixture.
TEST(FornitoriPrefEsportazione, TheExportOpensTheWindowOnBothArchives)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    const QString file = bin + QStringLiteral("/libWarf.so");
    if (!bin.isEmpty() && QFileInfo::exists(file)) {
        // RTLD_LOCAL keeps the library's symbols out of the test's own lookups; dlsym finds the
        // export through the handle alone.
        void* lib = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        EXPECT_NE(dlsym(lib, "ShowRicFornPrefFormX"), nullptr);
    }
    testing_support::ArticoliProva a(false);
    a.creaListino();
    a.dichiaraTabelleVicine();
    // The exported function finds the price list through this user parameter, so it must be set
    // before the call.
    a.inst.setUserParameter(a.utente, "DITTA", "Directory listino", a.inst.companyFolder() + "listino.fdb");
    a.aggiungiArticolo("A1", QString(), "C", "Articolo");
    // No BLOCCO column is added here, unlike in the fixture; the window has to cope with a
    // supplier table that lacks it.
    a.exec("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F1', 'Uno')");
    a.execListino("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, PRLISTINO) VALUES (1, 'A1', 'F1', 2)");
    testing_support::TempStateHome stato;
    plat::ScriptedMessages msg;
    const int id = a.inst.addWindowLog(a.utente, "ShowRicFornPrefFormX");
    EXPECT_EQ(ShowRicFornPrefFormX(a.utente, id), 0);
    // The function returns only a number, so the window is looked up among the visible top-level
    // widgets.
    TRicFornitoriPrefForm* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<TRicFornitoriPrefForm*>(t); x && x->isVisible()) w = x;
    // On failure the collected messages are printed, which usually tell why the window did not
    // open.
    ASSERT_NE(w, nullptr) << msg.texts().join('|').toStdString();
    EXPECT_EQ(w->windowTitle(), "Ricalcolo fornitori preferenziali - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)");
    w->EditCausaliMagazzino->setText("CF");
    // A click on the real button, so its connection to the run is tested as well.
    w->ButtonElabora->click();
    EXPECT_EQ(msg.texts(), QStringList{"Operazione completata"});
    // One supplier is the default, and F1 on the price list is the only candidate.
    EXPECT_EQ(a.sql("SELECT FORNITORE FROM ANAMAG WHERE CODICE = 'A1'"), QStringLiteral("F1"));
    EXPECT_EQ(w->QueryLog.recordCount(), 1);
    w->close();
    // Handles the events still queued after the close before the saved setting is read.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(a.sql("SELECT TESTO FROM TABX WHERE NOME = 'RicFornitoPrefCauMag'"), QStringLiteral("CF"));
}
