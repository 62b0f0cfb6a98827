// The history of the openings: its counts, its two checks (and the check
// with the previous period recalculated, which keeps nothing when it
// fails), and the seven repairs, each refused, asked and done as a whole.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "inventory/windows/ChiusureForm.h"
#include "inventory/windows/ChiusureStoricoForm.h"
#include "inventory/windows/StoricoAperture.h"
#include "platform/ui/Form.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/core/TransazioniAttive.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

using testing_support::AltroUtente;
using testing_support::ArchivioStoricoMagazzino;
using testing_support::MovimentoStorico;
using warf::TChiusureStoricoForm;

namespace {

// Runs the openings' history window against a test archive, with scripted answers in place of
// message boxes. A test writes openings, movements and progressives through the helpers, opens the
// window on one opening, clicks its buttons, then compares the messages, the log and the archive's
// content with what it expects. The archive and the messages belong to the fixture, while the
// windows are locals of the tests, so a window is destroyed before the data module it works on.
// The larger tests add a second user, to see what the window holds while it works and while it
// waits.
class Storico : public ::testing::Test {
protected:
    Storico() : a(false) {}
    void SetUp() override { plat::setLibraryFormats(); }

    // Opens the window on the archive's own data module and selects the given opening. Zero means
    // "leave the window on the row it chose itself", so the period numbered 0 can't be asked for
    // here, and a test with no openings left must call it without an argument.
    std::unique_ptr<TChiusureStoricoForm> finestra(int idApertura = 0)
    {
        auto f = std::make_unique<TChiusureStoricoForm>(a.Modulo());
        if (idApertura) seleziona(*f, idApertura);
        return f;
    }
    // Kept apart as a void function because ASSERT_TRUE returns from the function it stands in. A
    // missing opening therefore marks the test as failed but doesn't stop it: finestra still
    // returns the window, on another row, and later failures in the same test may be mere
    // consequences.
    static void seleziona(TChiusureStoricoForm& f, int idApertura)
    {
        ASSERT_TRUE(f.QueryStoChiusure.locate({QStringLiteral("IDAPERTURA")}, {idApertura})) << idApertura;
    }
    // The log as a list of lines. An empty log gives one empty string, not an empty list, and
    // tests after a single line use value(n), which returns an empty string where the line is
    // missing.
    static QStringList log(TChiusureStoricoForm& f) { return f.MemoLog->toPlainText().split(QLatin1Char('\n')); }

    // Inserts one PROGMAG row, its ID drawn from the generator. The first two figures are the
    // present stock and its average price, read when the period is closed; the next two are the
    // initial stock and price, read when it is opened. So a test passes zeros for the pair it
    // doesn't care about, as in (2, "A1", 0, 0, 5, 4) for an opening stock of 5 at 4. An empty
    // extension is stored as NULL, and DATAAPERTURA isn't written.
    void progressivo(int apertura, const QString& codice, double presente, double medio, double iniziale = 0,
                     double medioIniziale = 0, const QString& est = QString(), int magazzino = 1)
    {
        a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
                                "PREZZOMEDIO, GIACENZAINIZIALE, PREZZOMEDIOINIZIALE) VALUES (GEN_ID(IDPROGMAGCOUNTER, "
                                "1), :M, :I, :C, :E, :Q, :P, :GI, :PI)"),
                 {{"M", magazzino}, {"I", apertura}, {"C", codice}, {"E", est.isEmpty() ? QVariant() : QVariant(est)},
                  {"Q", presente}, {"P", medio}, {"GI", iniziale}, {"PI", medioIniziale}});
    }
    // One value as text, which is why counts are compared with strings such as "1".
    QString valore(const QString& sql, const std::vector<std::pair<QString, QVariant>>& p = {}) { return a.scalare(sql, p); }

    ArchivioStoricoMagazzino a;
    // Answers are queued before the click and taken in the order the messages appear. A question
    // without a queued answer gets its default button, which the repairs' tests use to stand for
    // the Enter key.
    plat::ScriptedMessages messaggi;
};

// The linked closing falls on the day before the opening. Tests that need an opening without a
// link leave the closing date out when they create it.
const QDate kChiusura(2022, 12, 31), kApertura(2023, 1, 1);

// Checks the three counts and the two congruence checks on lists of different length: four
// progressive rows, three opening movements, two closing movements. As no two totals are equal, a
// count taken from the wrong table or causal shows up.
TEST_F(Storico, OpensFromTheClosingWindowAndCountsTheOpeningsLinks)
{
    a.apertura(1, 1, kApertura, kChiusura);
    for (const char* c : {"A1", "A2", "A3"}) a.movimento({c, "GI", kApertura, 2, 3});
    // Same date and causal but in warehouse 2: were the warehouse ignored, the summary would count
    // 4 opening movements instead of 3.
    a.movimento({"B1", "GI", kApertura, 1, 1, QString(), 2});
    for (const char* c : {"A1", "A2"}) a.movimento({c, "CH", kChiusura, 2, 3});
    for (const char* c : {"A1", "A2", "A3", "A4"}) progressivo(1, QString::fromLatin1(c), 2, 3, 2, 3);

    // The closing window's button opens it on its own data module.
    warf::RegistraStoricoAperture();
    // Filled inside the modal callback and compared after it, because the window that owns the log
    // is gone by then.
    QStringList riepilogo;
    {
        warf::TChiusureForm chiusure(a.Modulo());
        // The callback runs while the button's click below is still waiting on the modal window.
        // It has to close the window at its end, or that click would not return.
        plat::ModalDriver d([&](plat::Form& w) {
            auto& s = static_cast<TChiusureStoricoForm&>(w);
            EXPECT_EQ(s.caption(), QStringLiteral("Storico chiusure - Ditta: DITTA"));
            EXPECT_EQ(s.DataModule(), chiusure.DataModule());
            EXPECT_EQ(s.QueryStoChiusure.recordCount(), 1);
            EXPECT_EQ(s.EditDataChiusura->text(), QStringLiteral("31/12/2022"));
            s.ButtonMostraInfoRiepilogo->click();
            riepilogo = log(s);
            s.ButtonChiudi->click();
        });
        chiusure.ButtonStoricoAperture->click();
        // The expectations in the callback run only if a window really opened, so this count keeps
        // the test from passing when none did.
        EXPECT_EQ(d.driven(), 1);
    }
    // Puts an empty entry in place of the opener registered above, so that the registration
    // doesn't outlast this test.
    warf::RegistraApertura(warf::Finestre::StoricoAperture, {});
    EXPECT_EQ(riepilogo, (QStringList{QStringLiteral("Totale record GI collegati: 3"),
                                      QStringLiteral("Totale record CH collegati: 2"),
                                      QStringLiteral("Totale record in progmag collegati: 4")}));

    // A4 has a progressive row but no opening movement, hence 1 row missing from GI; A3 and A4
    // have no closing movement, hence 2 missing from CH. Nothing is missing the other way round,
    // since the movements of this warehouse all have their row.
    auto f = finestra(1);
    f->ButtonVerificaCongrProgmagApe->click();
    EXPECT_EQ(log(*f), (QStringList{QStringLiteral("Totale record progmag: 4"), QStringLiteral("Totale record GI: 3"),
                                    QStringLiteral("Totale record in progmag ma non in GI: 1"),
                                    QStringLiteral("Totale record in GI ma non in progmag: 0")}));
    f->ButtonVerificaCongrProgMagChiu->click();
    EXPECT_EQ(log(*f), (QStringList{QStringLiteral("Totale record progmag: 4"), QStringLiteral("Totale record CH: 2"),
                                    QStringLiteral("Totale record in progmag ma non in CH: 2"),
                                    QStringLiteral("Totale record in CH ma non in progmag: 0")}));
    // The summary sees what another attachment committed since.
    a.movimento({"A4", "GI", kApertura, 2, 3});
    f->ButtonMostraInfoRiepilogo->click();
    EXPECT_EQ(log(*f).value(0), QStringLiteral("Totale record GI collegati: 4"));
    // The summary and the two congruence checks answer in the log alone when the opening has its
    // linked closing.
    EXPECT_TRUE(messaggi.shown().empty());
}

// An opening can lack its linked closing date, or have the date but no earlier opening. The first
// is refused by the checks before any question; the second can be checked, against period 0, but
// not recalculated.
TEST_F(Storico, AnOpeningWithoutLinkedClosingIsRefusedByTheChecks)
{
    // Opening 1 forced (no linked date), opening 2 with its linked closing.
    a.apertura(1, 1, QDate(2021, 1, 1));
    a.apertura(1, 2, kApertura, kChiusura);
    // A closing movement on the day before opening 1. It must not be counted: the closing of an
    // opening is found through its linked date, and is not worked out from the opening's own date.
    a.movimento({"A1", "CH", QDate(2020, 12, 31), 1, 1});
    auto f = finestra(1);
    f->ButtonMostraInfoRiepilogo->click();
    EXPECT_EQ(log(*f).value(1), QStringLiteral("Totale record CH collegati: 0"));
    // A Yes is ready for each of the three clicks, so a check that wrongly asked its question
    // would go on and leave more texts than the three refusals expected below.
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrYes);
    f->ButtonVerificaCongrProgMagChiu->click();
    f->ButtonCheckChiuApe->click();
    f->ButtonCheckChiuApeConRicalcolo->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Nessuna data chiusura collegata"),
                                             QStringLiteral("Il record selezionato non ha una data chiusura collegata"),
                                             QStringLiteral("Il record selezionato non ha una data chiusura collegata")}));

    // The oldest opening with a linked date: checked against opening 0, and
    // no previous period to recalculate.
    a.esegui(QStringLiteral("DELETE FROM APERTUREMAG WHERE IDAPERTURA = 1"));
    // With opening 1 deleted, the period before opening 2 is number 0. Its row has 5 pieces of A1
    // and there is no closing movement on 31/12/2022, so the check has one thing to report.
    progressivo(0, QStringLiteral("A1"), 5, 2);
    messaggi.clear();
    // The window is opened again because the one before had listed the openings as they were
    // before the deletion.
    f = finestra(2);
    messaggi.answer(plat::mrYes);
    f->ButtonCheckChiuApe->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare il check?"), QStringLiteral("Check terminato")}));
    // The second line, as the first is the heading that announces discrepancies.
    EXPECT_EQ(log(*f).value(1),
              QStringLiteral("Articolo \"A1\" (estensione \"\") presente nel PROGMAG di chiusura ma manca il movimento di "
                             "chiusura"));
    messaggi.clear();
    // Taken after the check, so the comparison below concerns the recalculation alone: it is
    // confirmed, finds no previous closing to start from, and must leave the archive as it was and
    // the buttons enabled.
    const auto prima = a.Istantanea();
    messaggi.answer(plat::mrYes);
    f->ButtonCheckChiuApeConRicalcolo->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare il ricalcolo?"),
                                             QString::fromUtf8("Non è stata trovata la chiusura precedente")}));
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "");
    EXPECT_TRUE(f->ButtonCheckChiuApe->isEnabled());
}

// The check compares the closing progressive of an article with three other sources: the closing
// movement, the initial values of the next opening and the opening movements. A difference up to
// 0,10 in quantity or price passes in silence.
TEST_F(Storico, CheckReportsWhatDiffersByMoreThanATenth)
{
    a.apertura(1, 1, QDate(2022, 1, 1));
    a.apertura(1, 2, kApertura, kChiusura);
    // X1 off by 0,10 everywhere: within the tolerance. X2: its closing
    // movement 0,11 above. X3: no closing movement. X4: a price apart in
    // the opening's row (two opening movements weighed by quantity).
    struct Articolo {
        const char* codice;
        double q, p;     // closing progressive (opening 1)
        double qb, pb;   // closing movement (qb 0: none)
        double qc, pc;   // opening 2's initial values
        double qd, pd;   // opening movement
    };
    // X1 sits on the edge of the tolerance, with 10 against 10,10 and 9,90 in quantity and 5
    // against 5,10 and 4,90 in price. X2 goes past it by a hundredth, 10 against 10,11. X3 agrees
    // wherever it has data, so its missing closing movement is the sole line it gives. X4 differs
    // in one price, 3 against 3,5.
    const Articolo articoli[] = {
        {"X1", 10, 5, 10.10, 5.10, 9.90, 4.90, 10.05, 5},
        {"X2", 10, 5, 10.11, 5, 10, 5, 10, 5},
        {"X3", 4, 2, 0, 0, 4, 2, 4, 2},
        {"X4", 6, 3, 6, 3, 6, 3.5, 4, 3},
    };
    for (const Articolo& x : articoli) {
        const QString c = QString::fromLatin1(x.codice);
        progressivo(1, c, x.q, x.p);
        // A quantity of 0 in the table means no closing movement at all, which is a different case
        // from a movement of quantity 0.
        if (x.qb) a.movimento({c, "CH", kChiusura, x.qb, x.pb});
        progressivo(2, c, 0, 0, x.qc, x.pc);
        a.movimento({c, "GI", kApertura, x.qd, x.pd});
    }
    // The second opening movement of X4: 4 at 3 and 2 at 3 make 6 at 3, equal to its closing
    // progressive. Comparing the movements one by one would find 4 and 2 against 6 and report a
    // false difference.
    a.movimento({"X4", "GI", kApertura, 2, 3});
    auto f = finestra(2);
    messaggi.answer(plat::mrYes);
    f->ButtonCheckChiuApe->click();
    // The whole log is compared, so X1 must be absent and the lines must come in article order
    // after the heading.
    EXPECT_EQ(log(*f),
              (QStringList{QStringLiteral("Rilevate discrepanze"),
                           QString::fromUtf8("Articolo \"X2\" (estensione \"\") presenta nel PROGMAG di chiusura la "
                                             "quantità 10 mentre nel movimento di chiusura c'è 10,11"),
                           QStringLiteral("Articolo \"X3\" (estensione \"\") presente nel PROGMAG di chiusura ma manca il "
                                          "movimento di chiusura"),
                           QString::fromUtf8("Articolo \"X4\" (estensione \"\") presenta nel PROGMAG di chiusura il "
                                             "prezzo 3 mentre nel PROGMAG di apertura c'è 3,5")}))
        << log(*f).join('\n').toStdString();

    // The movements of X2, X3 and X4 stay in the archive, yet the log must report nothing: the
    // check starts from the progressives of the closed period, and articles without a row there
    // are not looked at.
    a.esegui(QStringLiteral("DELETE FROM PROGMAG WHERE CODICE <> 'X1'"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonCheckChiuApe->click();
    EXPECT_EQ(log(*f), QStringList{QStringLiteral("Nussuna discrepanza rilevata")});
}

// The recalculation rebuilds the closed period from its movements, carries the result into the
// initial values of the opening, then offers the check. It is run first with a trigger that makes
// it fail, where nothing may change, and then with the trigger gone.
TEST_F(Storico, CheckWithRecalculationRebuildsThePreviousPeriodOrKeepsNothing)
{
    // Period 1 from 01/01/2022 with stale figures; opening 2 of 01/01/2023
    // whose rows lack their initial values.
    a.apertura(1, 1, QDate(2022, 1, 1));
    a.apertura(1, 2, kApertura, kChiusura);
    // Stock of A1 at the end of 2022: 10 bought less 3 sold is 7. The average price stays 4, as
    // the sale at 9 doesn't enter it. A2, with extension "S", has 5 and no progressive row yet in
    // either period.
    a.movimento({"A1", "CA", QDate(2022, 3, 1), 10, 4});
    a.movimento({"A1", "SV", QDate(2022, 5, 1), 3, 9});
    a.movimento({"A2", "CA", QDate(2022, 6, 1), 5, 2, QStringLiteral("S")});
    a.movimento({"A1", "CA", QDate(2023, 2, 1), 100, 1});   // next period: not counted
    // Figures no movement accounts for, 99 in the closed period and 1 in the opening, so that
    // values left untouched can't be taken for recalculated ones.
    progressivo(1, QStringLiteral("A1"), 99, 1);
    progressivo(2, QStringLiteral("A1"), 0, 0, 1, 1);

    // Made to fail in the recalculation of the previous period.
    a.esegui(QStringLiteral("CREATE EXCEPTION PROVA_GUASTO 'guasto di prova'"));
    // The trigger lets a zero through and fails on a present stock other than zero in period 1, so
    // resetting the rows passes and writing the recalculated figure fails. It has to be created
    // after the rows above, because the insert of 99 would set it off too.
    a.esegui(QStringLiteral("CREATE TRIGGER PROVA_GUASTO_PROGMAG FOR PROGMAG BEFORE UPDATE OR INSERT AS BEGIN IF "
                            "(NEW.IDAPERTURA = 1 AND NEW.QUANTITAPRESENTE <> 0) THEN EXCEPTION PROVA_GUASTO; END"));
    const auto prima = a.Istantanea();
    auto f = finestra(2);
    messaggi.answer(plat::mrYes);
    f->ButtonCheckChiuApeConRicalcolo->click();
    // Stops the test here if the error message is missing, since the next line reads the second
    // text by index.
    ASSERT_EQ(messaggi.texts().size(), 2);
    EXPECT_TRUE(messaggi.texts()[1].startsWith(QStringLiteral("Ricalcolo PROGMAG di chiusura fallito:\r\n\r\n")))
        << messaggi.texts()[1].toStdString();
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "");
    EXPECT_TRUE(f->ButtonCheckChiuApeConRicalcolo->isEnabled());

    a.esegui(QStringLiteral("DROP TRIGGER PROVA_GUASTO_PROGMAG"));
    messaggi.clear();
    // One Yes for the recalculation and one for the check it goes on to.
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrYes);
    f->ButtonCheckChiuApeConRicalcolo->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare il ricalcolo?"), QStringLiteral("Avviare il check?"),
                                             QStringLiteral("Check terminato")}));
    // The closed period from its movements of 2022; the opening's initial
    // values from it (A2 gains a row); no closing movement yet.
    const auto righe = a.Leggi(QStringLiteral("SELECT IDAPERTURA, CODICE, QUANTITAPRESENTE, GIACENZAINIZIALE, "
                                              "PREZZOMEDIOINIZIALE FROM PROGMAG ORDER BY IDAPERTURA, CODICE"));
    // Sorted by opening and then article: A1 and A2 of period 1 come first, then A1 and A2 of
    // opening 2. The indexes below rest on this order, and 4 rows mean that A2 was added in both
    // periods.
    ASSERT_EQ(righe.size(), 4u);
    // 10 less 3; with the purchase of February 2023 counted in it would be 107.
    EXPECT_EQ(righe[0].at("QUANTITAPRESENTE").toDouble(), 7);
    EXPECT_EQ(righe[1].at("QUANTITAPRESENTE").toDouble(), 5);
    EXPECT_EQ(righe[2].at("GIACENZAINIZIALE").toDouble(), 7);
    EXPECT_EQ(righe[2].at("PREZZOMEDIOINIZIALE").toDouble(), 4);
    EXPECT_EQ(righe[3].at("CODICE"), "A2");
    EXPECT_EQ(righe[3].at("GIACENZAINIZIALE").toDouble(), 5);
    // The check ran on the rebuilt figures: A1 now has 7 in stock and the archive has no closing
    // movement for it.
    EXPECT_TRUE(log(*f).contains(
        QStringLiteral("Articolo \"A1\" (estensione \"\") presente nel PROGMAG di chiusura ma manca il movimento di chiusura")));
}

// The check with recalculation holds the warehouse as a repair does, from
// before its reads to its commit: while another user writes movements of
// the warehouse, or closes it, it is refused with the hold's warning and
// writes nothing; while it recalculates, another user's writer and closing
// are refused; under each of its messages nothing of it is open (its hold
// neither) and the other user may take the warehouse.
TEST_F(Storico, CheckWithRecalculationHoldsTheWarehouseFromItsReadsToItsCommit)
{
    a.apertura(1, 1, QDate(2022, 1, 1));
    a.apertura(1, 2, kApertura, kChiusura);
    a.movimento({"A1", "CA", QDate(2022, 3, 1), 10, 4});
    a.movimento({"A1", "SV", QDate(2022, 5, 1), 3, 9});
    progressivo(1, QStringLiteral("A1"), 99, 1);
    progressivo(2, QStringLiteral("A1"), 0, 0, 1, 1);
    AltroUtente altro(a);
    // Two attachments to one archive: this one belongs to the other user, the next to the window.
    // Holds are tried on the first and open transactions counted on the second.
    plat::Database& db2 = altro.Connessione();
    auto f = finestra(2);
    plat::Database& db = f->Contesto()->IBDatabase1;
    // Another user's writer and closing of warehouse 1, taken and let go:
    // empty when both are granted, else the refusals.
    auto altroPrende = [&] {
        QStringList r;
        try {
            // Refusal comes as an exception from the constructor. The hold lives as long as this
            // block, so the writer's has already been let go when the closing is tried below and
            // can't be what refuses it.
            warf::TPresaMagazzino scrittore(db2, 1);
        } catch (const std::exception& e) {
            r << QStringLiteral("writer: ") + QString::fromUtf8(e.what());
        }
        try {
            warf::TPresaChiusura chiusura(db2, 1);
        } catch (const std::exception& e) {
            r << QStringLiteral("closing: ") + QString::fromUtf8(e.what());
        }
        return r.join(QStringLiteral(", "));
    };
    // What goes wrong under a message is collected as text and compared after the click, where a
    // failure can be shown together with the case it belongs to.
    QStringList durante;
    // The window's attachment under a message: nothing but read-only
    // read-committed transactions (a hold is a write of its own).
    auto apertoSotto = [&](const plat::ShownMessage& m) {
        using testing_support::TransazioniContate;
        if (const int n = testing_support::TransazioniAttive(db, TransazioniContate::NonSoloLettura); n > 0)
            durante << QStringLiteral("%1: %2 transactions").arg(m.text).arg(n);
    };
    // The grid's list has ended its transaction, as between two clicks.
    testing_support::AttendiChe([&] { return !f->Contesto()->IBTransaction1.inTransaction(); }, 3000);

    struct Rifiuto {
        const char* nome;
        bool chiusura;   // the other user closes, else writes movements
        QString avviso;
    };
    const Rifiuto rifiuti[] = {
        {"another user writes movements", false, warf::TestoMovimentiInCorso()},
        {"another user closes", true, warf::TestoChiusuraInCorso()},
    };
    // The other user's holds change no data, so one picture of the archive serves both rounds.
    const auto prima = a.Istantanea();
    for (const Rifiuto& r : rifiuti) {
        // One of the two is filled in each round. Both are released at the end of the round, which
        // leaves the warehouse free for the next hold and, after the last round, for the
        // recalculation that must succeed.
        std::unique_ptr<warf::TPresaMagazzino> scrittore;
        std::unique_ptr<warf::TPresaChiusura> chiusura;
        if (r.chiusura)
            chiusura = std::make_unique<warf::TPresaChiusura>(db2, 1);
        else
            scrittore = std::make_unique<warf::TPresaMagazzino>(db2, 1);
        messaggi.clear();
        messaggi.whenShown = apertoSotto;
        messaggi.answer(plat::mrYes);
        f->ButtonCheckChiuApeConRicalcolo->click();
        messaggi.whenShown = nullptr;
        // The question comes first and the refusal after the Yes: the hold is asked for once the
        // user has confirmed, so a question left unanswered on the screen doesn't block other
        // users.
        EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare il ricalcolo?"), r.avviso})) << r.nome;
        EXPECT_EQ(messaggi.shown().back().type, plat::MsgType::Warning) << r.nome;
        EXPECT_EQ(durante.join(QStringLiteral(" | ")).toStdString(), "") << r.nome;
        durante.clear();
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "") << r.nome;
        EXPECT_TRUE(f->ButtonCheckChiuApeConRicalcolo->isEnabled()) << r.nome;
    }

    // The other user gone: while the previous period is recalculated its
    // writer and its closing are refused; under the three messages, the
    // warehouse is free.
    QStringList mentre;
    int passi = 0;
    // Called at the steps of the recalculation, that is while the window has its hold and its
    // transaction open. The other user's two attempts are made from inside it.
    f->OnAvanza = [&](warf::TElaborazioneFasi&) {
        ++passi;
        mentre << altroPrende();
    };
    messaggi.clear();
    // Here the warehouse must also be free under each message, the question between recalculation
    // and check included: by then the recalculation has been committed and its hold let go.
    messaggi.whenShown = [&](const plat::ShownMessage& m) {
        apertoSotto(m);
        if (const QString p = altroPrende(); !p.isEmpty()) durante << m.text + QStringLiteral(": ") + p;
    };
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrYes);
    f->ButtonCheckChiuApeConRicalcolo->click();
    // The callback refers to locals of this test, so it is removed as soon as the click it watches
    // is over.
    messaggi.whenShown = nullptr;
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare il ricalcolo?"), QStringLiteral("Avviare il check?"),
                                             QStringLiteral("Check terminato")}));
    EXPECT_EQ(durante.join(QStringLiteral(" | ")).toStdString(), "");
    // Without this, a recalculation that reported no step would leave the list empty and the loop
    // below would pass having compared nothing.
    ASSERT_GT(passi, 0);
    // Both attempts get the text of a closing in progress, the writer's too: the window takes the
    // warehouse as a closing does, and doesn't share it with those who write movements.
    const QString rifiutate = QStringLiteral("writer: ") + warf::TestoChiusuraInCorso() + QStringLiteral(", closing: ") +
                              warf::TestoChiusuraInCorso();
    for (const QString& m : mentre) EXPECT_EQ(m.toStdString(), rifiutate.toStdString());
    // The progressives of both periods from the movements it held still.
    const auto righe = a.Leggi(QStringLiteral("SELECT IDAPERTURA, QUANTITAPRESENTE, GIACENZAINIZIALE FROM PROGMAG "
                                              "WHERE CODICE = 'A1' ORDER BY IDAPERTURA"));
    ASSERT_EQ(righe.size(), 2u);
    // 10 bought less 3 sold, in place of the 99 written above; the same 7 becomes the initial
    // stock of opening 2.
    EXPECT_EQ(righe[0].at("QUANTITAPRESENTE").toDouble(), 7);
    EXPECT_EQ(righe[1].at("GIACENZAINIZIALE").toDouble(), 7);
    // Once over, the warehouse is free.
    EXPECT_EQ(altroPrende().toStdString(), "");
}

// The seven repairs on one history: opening 1 of 01/01/2022 and opening 2
// of 01/01/2023 linked to the closing of 31/12/2022.
class Riparazioni : public Storico {
protected:
    void SetUp() override
    {
        // The base class sets the formats for dates and numbers that the expected texts rely on,
        // so its part must be kept in an override.
        Storico::SetUp();
        a.apertura(1, 1, QDate(2022, 1, 1));
        a.apertura(1, 2, kApertura, kChiusura);
    }
};

// Runs the seven commands through a table of refusals and questions. A refusal must give its one
// message and write nothing; so must a question answered No. A question answered Yes must end with
// the completion message and a changed archive.
TEST_F(Riparazioni, EachCommandRefusesAsksAndIsKeptOnlyWhenConfirmed)
{
    using Clic = void (TChiusureStoricoForm::*)();
    // The handlers are called directly through a pointer to member function, so this test covers
    // what a command decides and not how its button is connected.
    struct Caso {
        const char* nome;
        Clic comando;
        int apertura;
        QStringList prepara;   // statements run before
        QString atteso;        // the first message
    };
    // The four inserts below are the raw material of the cases: an opening movement and a closing
    // movement on the dates of opening 2, a progressive row of opening 2 with its initial stock,
    // and a row of opening 1 with its present stock. Which of them exist decides whether a command
    // refuses or asks.
    const QString gi = QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO) "
                                      "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'GI', '2023-01-01', 'A1', 2, 3)");
    const QString ch = QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO) "
                                      "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CH', '2022-12-31', 'A1', 2, 3)");
    const QString pm2 = QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, GIACENZAINIZIALE) VALUES "
                                       "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 2, 'A1', 2)");
    const QString pm1 = QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                                       "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 1, 'A1', 2)");
    // Blanks the configured causal, which the commands need to recognise or write their movements.
    // The end of each round puts it back.
    const QString senzaApe = QStringLiteral("UPDATE TABX SET TESTO = '' WHERE NOME = 'CausaleApertura'");
    const QString senzaChi = QStringLiteral("UPDATE TABX SET TESTO = '' WHERE NOME = 'CausaleChiusura'");
    using F = TChiusureStoricoForm;
    // Each command has its refusals first and its question last. The cases without a closing date
    // work on opening 1, which has no link, and still prepare a movement or a row, so the refusal
    // is due to the date and not to a lack of data. The copying commands refuse when their target
    // already has rows, which keeps a second run from doubling them.
    const std::vector<Caso> casi{
        {"progmag to APE: no causal", &F::ButtonRiversaProgmagAPEClick, 2, {senzaApe},
         QStringLiteral("Attenzione: nessuna causale di apertura impostata")},
        {"progmag to APE: movements there", &F::ButtonRiversaProgmagAPEClick, 2, {gi, pm2},
         QString::fromUtf8("Attenzione: ci sono già delle aperture MOVMAG relative all'apertura corrente")},
        {"progmag to APE: no rows", &F::ButtonRiversaProgmagAPEClick, 2, {},
         QStringLiteral("Attenzione: nessun record in PROGMAG individuato")},
        {"progmag to APE", &F::ButtonRiversaProgmagAPEClick, 2, {pm2},
         QStringLiteral("Effettuare il riversamento di PROGMAG sui movimenti di apertura?")},
        {"APE to progmag: no causal", &F::ButtonRiversaAPEProgmagClick, 2, {senzaApe},
         QStringLiteral("Attenzione: nessuna causale di apertura impostata")},
        {"APE to progmag: rows there", &F::ButtonRiversaAPEProgmagClick, 2, {gi, pm2},
         QString::fromUtf8("Attenzione: ci sono già dei record PROGMAG relativi all'apertura corrente")},
        {"APE to progmag: no movements", &F::ButtonRiversaAPEProgmagClick, 2, {},
         QStringLiteral("Attenzione: nessun movimento di apertura individuato")},
        {"APE to progmag", &F::ButtonRiversaAPEProgmagClick, 2, {gi},
         QStringLiteral("Effettuare il riversamento dei movimenti di apertura su PROGMAG?")},
        {"delete progmag: none", &F::ButtonEliminaProgmagClick, 2, {},
         QStringLiteral("Nessun record in PROGMAG per questa apertura")},
        {"delete progmag", &F::ButtonEliminaProgmagClick, 2, {pm2},
         QStringLiteral("Eliminare i record di PROGMAG relativi all'apertura selezionata?")},
        {"delete APE: no causal", &F::ButtonEliminaAPEClick, 2, {senzaApe},
         QStringLiteral("Attenzione: nessuna causale di apertura impostata")},
        {"delete APE: none", &F::ButtonEliminaAPEClick, 2, {}, QStringLiteral("Nessuna apertura MOVMAG per questa apertura")},
        {"delete APE", &F::ButtonEliminaAPEClick, 2, {gi},
         QStringLiteral("Eliminare le aperture MOVMAG relative all'apertura selezionata?")},
        {"delete CHIU: no date", &F::ButtonEliminaCHIUClick, 1, {ch},
         QStringLiteral("Nessuna data di chiusura collegata all'apertura selezionata")},
        {"delete CHIU: no causal", &F::ButtonEliminaCHIUClick, 2, {senzaChi},
         QStringLiteral("Attenzione: nessuna causale di chiusura impostata")},
        {"delete CHIU: none", &F::ButtonEliminaCHIUClick, 2, {}, QStringLiteral("Nessuna chiusura MOVMAG per questa apertura")},
        {"delete CHIU", &F::ButtonEliminaCHIUClick, 2, {ch},
         QStringLiteral("Eliminare le chiusure MOVMAG relative all'apertura selezionata?")},
        {"progmag from CHIU: no date", &F::ButtonAllineaProgmagChiuSuccClick, 1, {ch},
         QStringLiteral("Nessuna data di chiusura collegata all'apertura selezionata")},
        {"progmag from CHIU: no causal", &F::ButtonAllineaProgmagChiuSuccClick, 2, {senzaChi},
         QStringLiteral("Attenzione: nessuna causale di chiusura impostata")},
        {"progmag from CHIU: no movements", &F::ButtonAllineaProgmagChiuSuccClick, 2, {},
         QStringLiteral("Attenzione: nessun movimento di chiusura individuato")},
        {"progmag from CHIU", &F::ButtonAllineaProgmagChiuSuccClick, 2, {ch},
         QStringLiteral("Effettuare l'allineamento di PROGMAG con le chiusure esercizio successivo?")},
        {"CHIU from progmag: no date", &F::ButtonAllineaChiuProgmagPrecClick, 1, {pm1},
         QStringLiteral("Nessuna data di chiusura collegata all'apertura selezionata")},
        {"CHIU from progmag: no causal", &F::ButtonAllineaChiuProgmagPrecClick, 2, {senzaChi},
         QStringLiteral("Attenzione: nessuna causale di chiusura impostata")},
        {"CHIU from progmag: movements there", &F::ButtonAllineaChiuProgmagPrecClick, 2, {ch, pm1},
         QString::fromUtf8("Attenzione: ci sono già delle chiusure MOVMAG relative all'apertura precedente")},
        {"CHIU from progmag: no stock", &F::ButtonAllineaChiuProgmagPrecClick, 2, {},
         QStringLiteral("Attenzione: nessun record in PROGMAG individuato")},
        {"CHIU from progmag", &F::ButtonAllineaChiuProgmagPrecClick, 2, {pm1},
         QStringLiteral("Effettuare l'allineamento delle chiusure con PROGMAGdell'esercizio precedente?")},
    };
    for (const Caso& c : casi) {
        for (const QString& sql : c.prepara) a.esegui(sql);
        auto f = finestra(c.apertura);
        // Taken after the case's own statements, so a difference can come from the command alone.
        const auto prima = a.Istantanea();
        messaggi.clear();
        // Enter: a repair's question answers No.
        (f.get()->*c.comando)();
        // One message means that a refusal doesn't go on to the question, and that a No ends the
        // command without a word. A failure here leaves the whole test, and the remaining cases
        // are not run.
        ASSERT_EQ(messaggi.texts().size(), 1) << c.nome << ": " << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(messaggi.texts()[0], c.atteso) << c.nome;
        // The cases with a question are recognised by the question mark that ends their text. No
        // must be the default, so that an Enter pressed by habit writes nothing.
        if (c.atteso.endsWith(QLatin1Char('?'))) EXPECT_EQ(messaggi.shown()[0].defaultButton, plat::mbNo) << c.nome;
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "") << c.nome;
        // Confirmed, the command completes.
        if (c.atteso.endsWith(QLatin1Char('?'))) {
            messaggi.clear();
            messaggi.answer(plat::mrYes);
            (f.get()->*c.comando)();
            EXPECT_EQ(messaggi.texts().value(1), QStringLiteral("Elaborazione completata")) << c.nome;
            // Still compared with the picture taken before the first call, so the completion
            // message alone isn't enough: the data must have changed.
            EXPECT_NE(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "") << c.nome;
        }
        f.reset();
        // Movements, progressives and both causals go back to the starting point, as a row left
        // behind would turn the next case into another refusal. The openings stay, since the
        // commands don't remove them.
        a.esegui(QStringLiteral("DELETE FROM MOVMAG"));
        a.esegui(QStringLiteral("DELETE FROM PROGMAG"));
        a.tabx(QStringLiteral("CausaleApertura"), QStringLiteral("GI"));
        a.tabx(QStringLiteral("CausaleChiusura"), QStringLiteral("CH"));
    }
    // Without a row in the grid.
    a.esegui(QStringLiteral("DELETE FROM APERTUREMAG"));
    // Called without an opening, because there is none left to select.
    auto f = finestra();
    messaggi.clear();
    f->ButtonEliminaProgmagClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Selezionare un'apertura")});
}

// Follows the figures through the repairs in a chain: progressives to opening movements and back,
// then closing movements to the previous period's stock and back. Later steps use rows written by
// earlier ones, so their order matters.
TEST_F(Riparazioni, WhatTheRepairsWrite)
{
    // Initial quantities 5, -2 and 0 of opening 2.
    progressivo(2, QStringLiteral("A1"), 0, 0, 5, 4);
    progressivo(2, QStringLiteral("A2"), 0, 0, -2, 3, QStringLiteral("S"));
    progressivo(2, QStringLiteral("A3"), 0, 0, 0, 1);
    const QString movimenti = QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICEART, QUANTITA, PREZZO, NOMEOPERAZIONE "
                                             "FROM MOVMAG WHERE CAUSALE = 'GI' ORDER BY CODICEARTICOLO");
    // Without the option the positive quantity alone becomes a movement; with it, the negative one
    // as well. The row with quantity 0 gives none in either round, hence 1 and then 2 movements.
    for (bool negativi : {false, true}) {
        auto f = finestra(2);
        f->CheckNegativi->setChecked(negativi);
        messaggi.answer(plat::mrYes);
        f->ButtonRiversaProgmagAPE->click();
        const auto r = a.Leggi(movimenti);
        ASSERT_EQ(r.size(), negativi ? 2u : 1u) << negativi;
        EXPECT_EQ(r[0].at("QUANTITA").toDouble(), 5);
        EXPECT_EQ(r[0].at("PREZZO").toDouble(), 4);
        // The movements written by the repair carry a name made of the operation and the opening's
        // date.
        EXPECT_EQ(r[0].at("NOMEOPERAZIONE"), "APERTURA 01/01/2023");
        if (negativi) {
            EXPECT_EQ(r[1].at("QUANTITA").toDouble(), -2);
            EXPECT_EQ(r[1].at("ESTENSIONECODICEART"), "S");
        }
        // The command refuses when opening movements exist, so they are removed before the second
        // round and before the copy the other way.
        a.esegui(QStringLiteral("DELETE FROM MOVMAG"));
    }

    // Two opening movements of one article become one row, the price
    // weighed by quantity.
    a.esegui(QStringLiteral("DELETE FROM PROGMAG"));
    // 3 at 4 and 1 at 8 make 4 pieces worth 12 + 8 = 20, so the row expected has quantity 4 and
    // price 5. A plain average of the prices would give 6.
    a.movimento({"A1", "GI", kApertura, 3, 4});
    a.movimento({"A1", "GI", kApertura, 1, 8});
    a.movimento({"A2", "GI", kApertura, 2, 5, QStringLiteral("S")});
    auto f = finestra(2);
    messaggi.answer(plat::mrYes);
    f->ButtonRiversaAPEProgmag->click();
    auto righe = a.Leggi(QStringLiteral("SELECT CODICE, ESTENSIONE, GIACENZAINIZIALE, PREZZOMEDIOINIZIALE, DATAAPERTURA FROM "
                                        "PROGMAG WHERE IDAPERTURA = 2 ORDER BY CODICE"));
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].at("GIACENZAINIZIALE").toDouble(), 4);
    EXPECT_EQ(righe[0].at("PREZZOMEDIOINIZIALE").toDouble(), 5);
    // How Leggi shows a null: an article without extension is stored with NULL, not with an empty
    // text.
    EXPECT_EQ(righe[0].at("ESTENSIONE"), "NULL");
    EXPECT_EQ(righe[0].at("DATAAPERTURA"), "01/01/2023");
    EXPECT_EQ(righe[1].at("ESTENSIONE"), "S");

    // The closing movements of the row into opening 1's present stock:
    // A1 updated, A2 "S" inserted; then back into closing movements.
    a.movimento({"A1", "CH", kChiusura, 4, 5});
    a.movimento({"A2", "CH", kChiusura, 2, 5, QStringLiteral("S")});
    // A1 already has a row in opening 1, with a stock of 1 that must become 4. A2 has none and
    // must be inserted with the date of opening 1, not that of the selected opening.
    progressivo(1, QStringLiteral("A1"), 1, 1);
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f->ButtonAllineaProgmagChiuSucc->click();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Elaborazione completata"));
    righe = a.Leggi(QStringLiteral("SELECT CODICE, QUANTITAPRESENTE, PREZZOMEDIO, DATAAPERTURA FROM PROGMAG WHERE "
                                   "IDAPERTURA = 1 ORDER BY CODICE"));
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].at("QUANTITAPRESENTE").toDouble(), 4);
    EXPECT_EQ(righe[1].at("CODICE"), "A2");
    EXPECT_EQ(righe[1].at("DATAAPERTURA"), "01/01/2022");
    messaggi.clear();
    // Three answers for two clicks: Yes to the deletion, Ok to its completion message, Yes to the
    // second command. The deletion has to come first, since the second command refuses while
    // closing movements exist.
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrOk);
    messaggi.answer(plat::mrYes);
    f->ButtonEliminaCHIU->click();
    f->ButtonAllineaChiuProgmagPrec->click();
    // The closing movements were deleted just before, so these two were written from opening 1's
    // stock, one for A1 and one for A2.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM MOVMAG WHERE CAUSALE = 'CH' AND NOMEOPERAZIONE = 'CHIUSURA 31/12/2022'"), "2");

    // The oldest opening has no previous one, whatever its date.
    a.esegui(QStringLiteral("UPDATE APERTUREMAG SET DATACHIUSURACOLLEGATA = '2021-12-31' WHERE IDAPERTURA = 1"));
    // A new window, to read the closing date just changed. With a date in place the commands get
    // past that refusal and reach the search for the previous opening, which is what is tested
    // here.
    f = finestra(1);
    messaggi.clear();
    f->ButtonAllineaProgmagChiuSucc->click();
    f->ButtonAllineaChiuProgmagPrec->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Nessuna apertura precedente individuata"),
                                             QStringLiteral("Nessuna apertura precedente individuata")}));
}

// An error halfway through a repair: the first row goes in, the second is refused by a trigger.
// The test looks at what is undone, what the user is told, what goes to the log and to the file,
// and whether the window can be used again.
TEST_F(Riparazioni, AFailingStatementKeepsNothingOfTheCommand)
{
    progressivo(2, QStringLiteral("A1"), 0, 0, 5, 4);
    progressivo(2, QStringLiteral("A2"), 0, 0, 3, 4);
    // The second row's insert fails.
    a.esegui(QStringLiteral("CREATE EXCEPTION PROVA_GUASTO 'guasto di prova'"));
    a.esegui(QStringLiteral("CREATE TRIGGER PROVA_GUASTO_MOVMAG FOR MOVMAG BEFORE INSERT AS BEGIN IF "
                            "(NEW.CODICEARTICOLO = 'A2') THEN EXCEPTION PROVA_GUASTO; END"));
    const QString file = warf::CartellaErroreSql() + QStringLiteral("/Errore.sql");
    // Removed first, so that the file read at the end can only have been written by this failure.
    QFile::remove(file);
    const auto prima = a.Istantanea();
    auto f = finestra(2);
    int passi = 0;
    f->OnAvanza = [&](warf::TElaborazioneFasi&) {
        // The window's commands wait for the run.
        EXPECT_FALSE(f->ButtonEliminaAPE->isEnabled());
        // While the repair runs, closing the window is refused, so it can't disappear under the
        // code that is still using it.
        EXPECT_FALSE(f->close());
        ++passi;
    };
    messaggi.answer(plat::mrYes);
    f->ButtonRiversaProgmagAPE->click();
    // One step for A1 and one for A2: the failure came after the first insert, so there was
    // something to undo.
    EXPECT_EQ(passi, 2);
    ASSERT_EQ(messaggi.texts().size(), 2);
    EXPECT_TRUE(messaggi.texts()[1].startsWith(QStringLiteral("Errore interno durante l'elaborazione\r\n\r\n")))
        << messaggi.texts()[1].toStdString();
    // The archive's own text goes to the log, not to the message.
    EXPECT_FALSE(messaggi.texts()[1].contains(QStringLiteral("guasto di prova")));
    EXPECT_TRUE(f->MemoLog->toPlainText().contains(QStringLiteral("guasto di prova")));
    EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "");
    QFile errore(file);
    ASSERT_TRUE(errore.open(QIODevice::ReadOnly));
    // The file keeps the statement that failed, which the user's message doesn't show.
    EXPECT_TRUE(QString::fromUtf8(errore.readAll()).contains(QStringLiteral("INSERT INTO MOVMAG")));
    EXPECT_TRUE(f->ButtonEliminaAPE->isEnabled());
    EXPECT_TRUE(f->close());
}

// A repair, or the recalculation before the check, stopped midway by a
// second user's row (held, or being inserted): the archive stays as it was,
// and while the error stands no transaction of the window is open (its
// snapshot neither) and the warehouse is free; the error gives the cause in
// words and what to do, none of the engine's (the log keeps them); once the
// row is free the same click completes.
TEST_F(Riparazioni, AFailedWriteIsUndoneWholeToldInWordsAndDoneOnceTheRowIsFree)
{
    using F = TChiusureStoricoForm;
    // The expected text says that nothing was saved and what to do next. The picture of the
    // archive taken below checks that the first part is true.
    const QString inUso = QString::fromUtf8("Alcuni dati sono in uso da un altro utente: nessuna modifica è stata "
                                            "salvata. Riprovare quando l'altro utente avrà terminato.");
    const QString elaborazione = QStringLiteral("Errore interno durante l'elaborazione\r\n\r\n");
    struct Caso {
        const char* nome;
        // A pointer to the button's member, so that one loop can click a different button in each
        // case and check that it is enabled again.
        QPushButton* F::*pulsante;
        QString tiene;        // written by the other user, left uncommitted
        QString errore;       // the error's text, or its start
        QStringList riuscita; // the messages of the command done again
    };
    // The four cases fail at different depths: on rows to delete, on a key being inserted by the
    // other user and not yet visible, on the second of two rows to update, and on the opening's
    // rows after the closed period was already rewritten. In the last one the undoing must reach
    // back over both parts.
    const std::vector<Caso> casi{
        {"delete progmag: another user holds one of its rows", &F::ButtonEliminaProgmag,
         QStringLiteral("UPDATE PROGMAG SET SCORTAMINIMA = 1 WHERE IDAPERTURA = 2 AND CODICE = 'A2'"), elaborazione + inUso,
         {QStringLiteral("Eliminare i record di PROGMAG relativi all'apertura selezionata?"),
          QStringLiteral("Elaborazione completata")}},
        // Its first row written: a key with an extension meets the other.
        {"APE to progmag: another user is inserting its second row", &F::ButtonRiversaAPEProgmag,
         QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE) VALUES "
                        "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 2, 'A2', 'S')"),
         elaborazione + QString::fromUtf8("Un dato da scrivere è già presente nell'archivio, o un altro utente lo sta "
                                          "registrando in questo momento"),
         {QStringLiteral("Effettuare il riversamento dei movimenti di apertura su PROGMAG?"),
          QStringLiteral("Elaborazione completata")}},
        {"progmag from CHIU: another user holds its second row", &F::ButtonAllineaProgmagChiuSucc,
         QStringLiteral("UPDATE PROGMAG SET SCORTAMINIMA = 1 WHERE IDAPERTURA = 1 AND CODICE = 'A2'"), elaborazione + inUso,
         {QStringLiteral("Effettuare l'allineamento di PROGMAG con le chiusure esercizio successivo?"),
          QStringLiteral("Elaborazione completata")}},
        // After the closed period was reset and recalculated.
        {"check with recalculation: another user holds a row of the opening", &F::ButtonCheckChiuApeConRicalcolo,
         QStringLiteral("UPDATE PROGMAG SET SCORTAMINIMA = 1 WHERE IDAPERTURA = 2 AND CODICE = 'A2'"),
         QStringLiteral("Reset PROGMAG di apertura fallito:\r\n\r\n") + inUso,
         {QStringLiteral("Avviare il ricalcolo?"), QStringLiteral("Avviare il check?"), QStringLiteral("Check terminato")}},
    };
    for (const Caso& c : casi) {
        // Opening 1 with rows of A1 and A2 and the 2022 movements of A1;
        // opening 2 with rows of A1 and A2 in its PROGMAG (the deletion's,
        // the check's), or none with opening movements (the copy's).
        const bool copia = c.pulsante == &F::ButtonRiversaAPEProgmag;
        a.movimento({"A1", "CA", QDate(2022, 3, 1), 10, 4});
        for (const char* articolo : {"A1", "A2"}) {
            const QString codice = QString::fromLatin1(articolo);
            const QString est = codice == QLatin1String("A2") ? QStringLiteral("S") : QString();
            // Period 1 says 1 and the closing movements say 4, so the command that copies the
            // movements into the progressives has something to change in both rows and reaches A2,
            // the one that is held.
            progressivo(1, codice, 1, 1, 0, 0, est);
            a.movimento({articolo, "CH", kChiusura, 4, 5, est});
            if (copia)
                a.movimento({articolo, "GI", kApertura, 4, 5, est});
            else
                progressivo(2, codice, 0, 0, 4, 5, est);
        }
        AltroUtente altro(a);
        // Done after the rows are written and before the window opens. The change stays
        // uncommitted, so the picture taken next doesn't contain it.
        altro.Tiene(c.tiene);
        const auto prima = a.Istantanea();
        auto f = finestra(2);
        plat::Database& db = f->Contesto()->IBDatabase1;
        QStringList durante;
        messaggi.clear();
        messaggi.whenShown = [&](const plat::ShownMessage& m) {
            // Questions are left out: the claim tested here concerns the error, which may stay on
            // the screen for long while others need to work.
            if (m.type != plat::MsgType::Error) return;
            using testing_support::TransazioniContate;
            if (const int n = testing_support::TransazioniAttive(db, TransazioniContate::NonSoloLettura); n > 0)
                durante << QStringLiteral("%1 transactions").arg(n);
            try {
                // Taken and let go within the block, so the check itself doesn't keep the
                // warehouse from the second attempt.
                warf::TPresaMagazzino scrittore(altro.Connessione(), 1);
            } catch (const std::exception& e) {
                durante << QStringLiteral("the warehouse held: ") + QString::fromUtf8(e.what());
            }
        };
        // The grid's list has ended its transaction, as between two clicks.
        testing_support::AttendiChe([&] { return !f->Contesto()->IBTransaction1.inTransaction(); }, 3000);
        messaggi.answer(plat::mrYes);
        (f.get()->*c.pulsante)->click();
        ASSERT_EQ(messaggi.texts().size(), 2) << c.nome << ": " << messaggi.texts().join(" | ").toStdString();
        const plat::ShownMessage& m = messaggi.shown()[1];
        EXPECT_EQ(m.type, plat::MsgType::Error) << c.nome;
        EXPECT_TRUE(m.text.startsWith(c.errore)) << c.nome << ": " << m.text.toStdString();
        EXPECT_EQ(durante.join(QStringLiteral(" | ")).toStdString(), "") << c.nome;
        EXPECT_EQ(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "") << c.nome;
        // The log has a heading for a failed repair and another for the failed step of the
        // recalculation; which one depends on the case.
        EXPECT_TRUE(log(*f).contains(QStringLiteral("Elaborazione fallita:")) ||
                    log(*f).contains(QStringLiteral("Reset PROGMAG di apertura fallito:")))
            << c.nome;
        EXPECT_TRUE((f.get()->*c.pulsante)->isEnabled()) << c.nome;

        messaggi.whenShown = nullptr;
        // After this the other user's row must not remain: in the case of the insert, a row left
        // in opening 2 would make the command refuse, and the messages expected below would not
        // appear.
        altro.Rilascia();
        messaggi.clear();
        // The check asks two questions. A repair asks one, and its second answer goes to the
        // completion message.
        for (int i = 0; i < 2; ++i) messaggi.answer(plat::mrYes);
        (f.get()->*c.pulsante)->click();
        EXPECT_EQ(messaggi.texts(), c.riuscita) << c.nome;
        EXPECT_NE(ArchivioStoricoMagazzino::Differenza(prima, a.Istantanea()), "") << c.nome;
        f.reset();
        a.esegui(QStringLiteral("DELETE FROM MOVMAG"));
        a.esegui(QStringLiteral("DELETE FROM PROGMAG"));
    }
}

// The window between its commands and under their messages: once it opened
// and after each command, no transaction of its attachment but the
// read-only read-committed ones (its snapshot neither); under a question,
// no snapshot (a repair's hold alone); under a command's last message (a
// repair's completion, a refusal, the end of the check), nothing, and the
// warehouse free for another user's writer. Each command, clicked right
// after the one before, sees what that one committed.
TEST_F(Riparazioni, NothingStaysOpenWhileTheWindowWaitsAndTheNextCommandSeesTheLastOne)
{
    progressivo(2, QStringLiteral("A1"), 0, 0, 5, 4);
    AltroUtente altro(a);
    auto f = finestra(2);
    plat::Database& db = f->Contesto()->IBDatabase1;
    using testing_support::TransazioniContate;
    // Counts the window's transactions of one kind: snapshots, or those that are not read-only.
    // The first would keep showing old data, the second may hold rows or the warehouse.
    auto attive = [&](TransazioniContate quali) { return testing_support::TransazioniAttive(db, quali); };
    QStringList durante;
    messaggi.whenShown = [&](const plat::ShownMessage& m) {
        const int istantanee = attive(TransazioniContate::Istantanee);
        const int aperte = attive(TransazioniContate::NonSoloLettura);
        // Under a question one transaction is allowed, the hold that a repair takes before asking,
        // so that what it verified is still true when the user says Yes. A snapshot isn't allowed,
        // however long the user takes to answer.
        if (m.type == plat::MsgType::Confirmation) {
            if (istantanee > 0 || aperte > 1)
                durante << QStringLiteral("%1: %2 snapshots, %3 transactions").arg(m.text).arg(istantanee).arg(aperte);
            return;
        }
        if (aperte > 0) durante << QStringLiteral("%1: %2 transactions").arg(m.text).arg(aperte);
        try {
            warf::TPresaMagazzino scrittore(altro.Connessione(), 1);
        } catch (const std::exception& e) {
            durante << m.text + QStringLiteral(": the warehouse held: ") + QString::fromUtf8(e.what());
        }
    };
    const QString gi = QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE CAUSALE = 'GI'");
    struct Passo {
        const char* nome;
        QPushButton* TChiusureStoricoForm::*pulsante;   // null: none clicked
        bool si;                                       // its question answered "Sì"
        QStringList messaggi;
        QString movimenti;                             // the opening movements then
        QString riga;                                  // a line of the log then
    };
    using F = TChiusureStoricoForm;
    // The steps form a chain on one open window. The first copy makes 1 movement, the summary
    // counts it, a second copy is refused because of it, the deletion brings the count to 0 and
    // the last check sees 0. A command reading through an old snapshot would break the chain at
    // the next step.
    const std::vector<Passo> passi{
        {"the window opened", nullptr, false, {}, QStringLiteral("0"), {}},
        {"progmag to APE", &F::ButtonRiversaProgmagAPE, true,
         {QStringLiteral("Effettuare il riversamento di PROGMAG sui movimenti di apertura?"),
          QStringLiteral("Elaborazione completata")},
         QStringLiteral("1"), {}},
        {"the summary", &F::ButtonMostraInfoRiepilogo, false, {}, QStringLiteral("1"),
         QStringLiteral("Totale record GI collegati: 1")},
        {"progmag to APE again: refused", &F::ButtonRiversaProgmagAPE, false,
         {QString::fromUtf8("Attenzione: ci sono già delle aperture MOVMAG relative all'apertura corrente")},
         QStringLiteral("1"), {}},
        {"the check", &F::ButtonCheckChiuApe, true,
         {QStringLiteral("Avviare il check?"), QStringLiteral("Check terminato")}, QStringLiteral("1"),
         QStringLiteral("Nussuna discrepanza rilevata")},
        {"delete APE", &F::ButtonEliminaAPE, true,
         {QStringLiteral("Eliminare le aperture MOVMAG relative all'apertura selezionata?"),
          QStringLiteral("Elaborazione completata")},
         QStringLiteral("0"), {}},
        {"the congruence with APE", &F::ButtonVerificaCongrProgmagApe, false, {}, QStringLiteral("0"),
         QStringLiteral("Totale record GI: 0")},
    };
    for (const Passo& p : passi) {
        messaggi.clear();
        if (p.si) messaggi.answer(plat::mrYes);
        // The first step clicks nothing, so the same checks apply to the window as it is just
        // after opening.
        if (p.pulsante) (f.get()->*p.pulsante)->click();
        EXPECT_EQ(messaggi.texts(), p.messaggi) << p.nome << ": " << messaggi.texts().join(" | ").toStdString();
        EXPECT_EQ(durante.join(QStringLiteral(" | ")).toStdString(), "") << p.nome;
        // Emptied at each step, so a problem is reported once, under the step that caused it.
        durante.clear();
        EXPECT_EQ(valore(gi), p.movimenti) << p.nome;
        if (!p.riga.isEmpty())
            EXPECT_TRUE(log(*f).contains(p.riga)) << p.nome << ": " << log(*f).join('\n').toStdString();
        // Back waiting, once the grid's list has ended its own.
        testing_support::AttendiChe([&] { return attive(TransazioniContate::NonSoloLettura) == 0; }, 3000);
        EXPECT_EQ(attive(TransazioniContate::NonSoloLettura), 0) << p.nome << ", back waiting";
    }
    // The messages belong to the fixture and outlive this test's locals, which the callback uses:
    // left in place, a message shown while they are destroyed would reach objects already gone.
    messaggi.whenShown = nullptr;
}

// Checks the lines for one article without window or archive. The closing movement is left unset
// and gives the "missing" line. Against the opening's row the quantity differs by 0,1 and is
// silent, while the price differs by 0,11 and is reported. Against the opening movement the
// quantity differs by 2 and the price is equal. The lines follow the order closing movement,
// opening row, opening movement.
TEST(StoricoRighe, CheckLinesOfAnArticle)
{
    // Outside the fixture the formats must be set here: the expected text has a decimal comma, as
    // in 4,89.
    plat::setLibraryFormats();
    warf::ConfrontoCheck c;
    c.codice = QStringLiteral("A1");
    c.estensione = QStringLiteral("S");
    c.chiusura = {10, 5};
    c.progressivoApertura = warf::ConfrontoCheck::Valori{10.1, 4.89};
    c.movimentoApertura = warf::ConfrontoCheck::Valori{12, 5};
    EXPECT_EQ(warf::RigheConfrontoCheck(c),
              (QStringList{QStringLiteral("Articolo \"A1\" (estensione \"S\") presente nel PROGMAG di chiusura ma manca il "
                                          "movimento di chiusura"),
                           QString::fromUtf8("Articolo \"A1\" (estensione \"S\") presenta nel PROGMAG di chiusura il "
                                             "prezzo 5 mentre nel PROGMAG di apertura c'è 4,89"),
                           QString::fromUtf8("Articolo \"A1\" (estensione \"S\") presenta nel PROGMAG di chiusura la "
                                             "quantità 10 mentre nel movimento di apertura c'è 12")}));
}

} // namespace
