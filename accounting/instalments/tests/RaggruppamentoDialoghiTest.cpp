// The session's grouping and bank dialogs as a user drives them: grouping
// one instalment (selection keys, the sum check, a failed grouping),
// grouping all (the plan, the sum check, a failure half-way), our bank by
// keyboard with its totals and its commit or rollback, the our-bank
// proposal from the register, and the window's commands that open them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "accounting/instalments/EdBancForm.h"
#include "accounting/instalments/EditaScadFrames.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/IntScadFrames.h"
#include "accounting/instalments/ProponiNsBancForm.h"
#include "accounting/instalments/RaggTuttoForm.h"
#include "accounting/instalments/RaggruppForm.h"
#include "accounting/instalments/tests/SessioneScadenze.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Messages.h"

using namespace warf;

namespace {

// Takes yyyy-MM-dd. Any other text gives an invalid QDate and no error here, so a mistyped literal
// would only show up later, in the row written.
QVariant data(const char* iso) { return QDate::fromString(QLatin1String(iso), Qt::ISODate); }

// sendEvent delivers synchronously: when this returns, the widget's handler has finished,
// including any modal dialog it opened and closed. The tests can therefore check the result on the
// next line without spinning an event loop.
void tasto(QWidget* w, int k)
{
    QKeyEvent giu(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &su);
}

// The grid stands on that row and column (a column by field name).
void cella(TZynGrid* g, plat::Dataset& d, int riga, const char* campo)
{
    // Both positions are set, the dataset's record and then the grid's current index, because a
    // key handler may look at either. The column is the field's index in the dataset, so it fits
    // only a grid whose model keeps the columns in field order. `riga` counts from 0.
    d.moveTo(riga);
    g->setCurrentIndex(g->model()->index(riga, d.fieldIndex(QLatin1String(campo))));
}

// Fixture for the tests that build a dialog directly on a session of EDITASCA rows. Rows are
// written with rata(), the dialog is driven with cella() and tasto(), and the outcome is read back
// from the table with righe() or val().
class DialoghiRaggruppamento : public prova_scadenze::SessioneScadenze {
protected:
    void SetUp() override
    {
        // Must come first: the data module taken on the next line has to exist already.
        SessioneScadenze::SetUp();
        modulo = dm.get();
        // Group keys well above the rows written here.
        a.sql(QStringLiteral("ALTER SEQUENCE CODICEINTERNOSCADCLICOUNTER RESTART WITH 1000"));
    }

    // An open instalment of customer 1000 due 30/06/2025 (document number
    // `numero` of 02/05/2025); `cambi` replace or add columns.
    void rata(qint32 chiave, int numero, double importo, ParametriSql cambi = {}, qint32 altraSessione = 0)
    {
        // The defaults make rows that can be grouped with each other: same customer and due date,
        // invoice type, one instalment of one. A test then names only the column that makes a row
        // differ. NRIGA repeats the key.
        ParametriSql p{{QStringLiteral("CODICEPERSONA"), QStringLiteral("1000")},
                       {QStringLiteral("DATASCADENZA"), data("2025-06-30")},
                       {QStringLiteral("DATADOCUMENTO"), data("2025-05-02")},
                       {QStringLiteral("NUMERODOCUMENTO"), QString::number(numero)},
                       {QStringLiteral("LINEADOCUMENTO"), QStringLiteral("FT1")},
                       {QStringLiteral("NUMERORATA"), 1},
                       {QStringLiteral("TOTALERATE"), 1},
                       {QStringLiteral("NRIGA"), chiave},
                       {QStringLiteral("TIPODOC"), 0},
                       {QStringLiteral("IMPORTORATA"), importo}};
        // A column already in the defaults is overwritten in place and a new one is appended, so
        // no column is named twice in the row. {TIPODOC, 1} turns the default 0 into 1, while
        // CODICENSBANCA, which has no default, is added at the end.
        for (const auto& [c, v] : cambi) {
            auto it = std::find_if(p.begin(), p.end(), [&](const auto& x) { return x.first == c; });
            if (it != p.end())
                it->second = v;
            else
                p.emplace_back(c, v);
        }
        // With `altraSessione` left at 0 the row lands in the fixture's own `sessione`, where
        // righe() and val() look for it.
        riga(chiave, p, altraSessione);
    }
    // Fills the lowest-numbered placeholder of the statement with the session code, so each
    // statement passed in carries %1 where the session belongs.
    QString val(const QString& sql) { return a.val(sql.arg(sessione)); }
    // Those columns of the session rows, by key.
    QString righe(const QString& colonne, const QString& dove = QStringLiteral("1 = 1"))
    {
        // %1 is replaced by the text "%1" itself, so that the session is filled in only by val().
        // The inner ORDER BY makes the list follow the keys. LIST leaves NULLs out, so callers
        // wrap nullable columns in COALESCE; otherwise a row would vanish from the result and the
        // positions would shift.
        return val(QStringLiteral("SELECT LIST(%2, ' ') FROM (SELECT * FROM EDITASCA WHERE CODICESESSIONE = %1 AND %3 "
                                  "ORDER BY CODICEINTERNO)")
                       .arg(QStringLiteral("%1"), colonne, dove));
    }
    // Text as the user sees it: the field's own formatter if it has one, otherwise the plain
    // value. This is how amounts come out as "60,00" or "-75,00" in the expected lists.
    static QString testo(plat::Field& f) { return f.displayText ? f.displayText(f.typed()) : f.asString(); }
    // Works for both grouping dialogs through their common base. It walks the dialog's own table
    // and leaves it past the last row, so a test must place the cursor again with cella() before
    // pressing a key.
    static QStringList anteprima(TAnteprimaRaggruppamento& d)
    {
        QStringList r;
        plat::Dataset& t = d.TabAnteprima;
        for (t.first(); !t.eof(); t.next())
            r << t.fieldByName(QStringLiteral("CodiceInterno")).asString() + QLatin1Char(' ') +
                     t.fieldByName(QStringLiteral("TipoDoc")).asString() + QLatin1Char(' ') +
                     testo(t.fieldByName(QStringLiteral("ImportoRata")));
        return r;
    }

    // Our banks besides 1 of the archive (no receipts): code, NSBANCA,
    // EMISSIONERIBA. Written, as every change of these tests, on the
    // context's own transaction, whose snapshot the dialogs read.
    void banche(std::initializer_list<std::array<int, 3>> righe)
    {
        // arg(codice) fills both occurrences of %1, so code 2 gets the description 'Banca 2', the
        // text that the labels and the totals are checked against.
        for (const auto& [codice, nostra, riba] : righe)
            scrivi(QStringLiteral("INSERT INTO BANCHE (CODICE, DESCRIZIONE, NSBANCA, EMISSIONERIBA) VALUES (%1, 'Banca %1', "
                                  "%2, %3)")
                       .arg(codice)
                       .arg(nostra)
                       .arg(riba));
    }

    // Not owned: it points at what `dm` holds. The dialogs are given the address of this pointer,
    // so it is a member that outlives them and not a temporary.
    TDataModuleScadPagF* modulo = nullptr;
};

} // namespace

// ---------------------------------------------------------------- one group

TEST_F(DialoghiRaggruppamento, GroupingOneChecksTheSelectionAndTheSumThenGroupsTheStartEvenUnselected)
{
    // With TIPODOC 1 counting as negative, the amounts are chosen so that each selection tells a
    // different story: 10 and 11 give 60 - 75 = -15, 11 and 12 give -75 + 100 = 25, all three give
    // 85.
    rata(10, 1, 60);
    rata(11, 2, 75, {{QStringLiteral("TIPODOC"), 1}});
    rata(12, 3, 100);
    TRaggruppForm d(nullptr, &modulo);
    d.CaricaAnteprima(sessione, 10, {11, 12}, 0);
    EXPECT_TRUE(d.caption().startsWith(QStringLiteral("Raggruppa scadenze - Utente: mario - Ditta: "))) << d.caption().toStdString();
    EXPECT_TRUE(d.LabelAiuto->text().startsWith(QStringLiteral("È possibile raggrupare più scadenze di uno stesso cliente.")));
    EXPECT_EQ(d.LabelTasti->text(), QStringLiteral("F3/Doppio click per selezionare/deselezionare"));
    // The credit note is stored as 75 and shown as N with the sign turned. The start of the group
    // is in the preview too, ahead of its candidates.
    EXPECT_EQ(anteprima(d), (QStringList{QStringLiteral("10 F 60,00"), QStringLiteral("11 N -75,00"), QStringLiteral("12 F 100,00")}));

    // Collects the messages from here on, so that their texts can be compared. texts() keeps
    // growing until clear(), which is why the two refusals below are checked as one list.
    plat::ScriptedMessages m;
    TZynGrid* g = d.GridAnteprima;
    cella(g, d.TabAnteprima, 0, "DataDocumento");
    tasto(g, Qt::Key_F3);
    tasto(g, Qt::Key_F3);
    EXPECT_TRUE(d.ScadenzeSelezionate.isEmpty()) << "F3 twice";
    // The signal is emitted directly in place of a mouse event. It has to toggle the row just as
    // F3 does, and finds 10 deselected after the two key presses.
    emit g->doubleClicked(g->currentIndex());
    EXPECT_EQ(d.ScadenzeSelezionate, QStringList{QStringLiteral("10")});
    // Only 10 is selected, so the count check answers before any sum is made. The next OK, with 10
    // and 11, passes the count and stops at the sum of -15,00.
    d.ButtonOk->click();
    cella(g, d.TabAnteprima, 1, "DataDocumento");
    tasto(g, Qt::Key_F3);
    d.ButtonOk->click();
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Per il raggruppamento è necessario selezionare più di una scadenza"),
                                      QStringLiteral("Il raggruppamento deve produrre un importo maggiore di 0.\rL'importo "
                                                     "attualmente risultante è -15,00")}));
    EXPECT_EQ(d.modalResult(), plat::mrNone);
    EXPECT_EQ(righe(QStringLiteral("COALESCE(RAGGRUPPATO, 0)")), QStringLiteral("0 0 0")) << "nothing written";

    // The start deselected: 11 and 12 sum 25,00, and 10 is grouped with them.
    cella(g, d.TabAnteprima, 0, "DataDocumento");
    // Deselects 10, leaving 11 alone until 12 is added two lines below.
    tasto(g, Qt::Key_F3);
    cella(g, d.TabAnteprima, 2, "DataDocumento");
    tasto(g, Qt::Key_F3);
    EXPECT_EQ(d.ScadenzeSelezionate, (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    m.clear();
    d.ButtonOk->click();
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d.modalResult(), plat::mrOk);
    // Fatal, because the group's key goes into every expectation that follows.
    ASSERT_GT(d.CodiceRaggruppamento, 0);
    const QString gruppo = QString::number(d.CodiceRaggruppamento);
    // Three members marked 1 and pointing at the group's key, then the new group row itself: not
    // grouped, and carrying the start's key negated (-10). It comes last because its key is drawn
    // from the sequence restarted at 1000.
    EXPECT_EQ(righe(QStringLiteral("RAGGRUPPATO || ':' || CODICEINTRAGGRUPP")),
              QStringLiteral("1:%1 1:%1 1:%1 0:-10").arg(gruppo));
    // 60 - 75 + 100 = 85, not the 25 of the two selected rows: the start's amount is in the group
    // although it was deselected.
    EXPECT_EQ(val(QStringLiteral("SELECT IMPORTORATA FROM EDITASCA WHERE CODICESESSIONE = %1 AND CODICEINTERNO = ") + gruppo),
              QStringLiteral("85"));
}

// The selection is valid (two rows, 60 + 40 = 100), so both checks of the dialog pass and the
// failure comes from the grouping itself. What matters is the state afterwards: dialog open, no
// group code, and the surviving row still free.
TEST_F(DialoghiRaggruppamento, AFailedGroupingIsToldAndWritesNothing)
{
    rata(10, 1, 60);
    rata(11, 2, 40);
    TRaggruppForm d(nullptr, &modulo);
    d.CaricaAnteprima(sessione, 10, {11}, 0);
    // Selects every row of the preview, the start included.
    d.ButtonSeleziona->click();
    EXPECT_EQ(d.ScadenzeSelezionate, (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
    // Another user's change took the start out of the session meanwhile.
    scrivi(QStringLiteral("DELETE FROM EDITASCA WHERE CODICEINTERNO = 10"));
    plat::ScriptedMessages m;
    d.ButtonOk->click();
    // Fatal, since front() on an empty list would be undefined.
    ASSERT_EQ(m.texts().size(), 1);
    EXPECT_TRUE(m.texts().front().startsWith(QStringLiteral("Impossibile effettuare il raggruppamento.\rErrore interno: ")))
        << m.texts().front().toStdString();
    EXPECT_EQ(d.modalResult(), plat::mrNone) << "the dialog stays for another try";
    EXPECT_EQ(d.CodiceRaggruppamento, 0);
    // Row 10 was deleted by the test, so 11 is the only row expected; a group row left behind by
    // the failed attempt would appear here as a second item.
    EXPECT_EQ(righe(QStringLiteral("CODICEINTERNO || ':' || COALESCE(RAGGRUPPATO, 0)")), QStringLiteral("11:0"));
}

// ---------------------------------------------------------------- all groups

TEST_F(DialoghiRaggruppamento, ThePlanStartsFromTheFirstInvoiceInDocumentOrderAndAgreesWithTheModule)
{
    // A, B, C of customer 1000: keys not in document order.
    rata(23, 1, 10);
    // Key 23 has document number 1 and so opens the group, although 21 and 22 have lower keys. A
    // plan made in key order would start from 21.
    rata(21, 2, 10);
    rata(22, 3, 10);
    rata(24, 4, 5, {{QStringLiteral("TIPODOC"), 1}});  // a credit note never starts a group
    // 25 is already issued and 26 has one of our banks while 23 has none. Neither may appear in
    // the plan, as a start or as a companion, although customer and due date match.
    rata(25, 5, 10, {{QStringLiteral("EMESSARICHIESTAPAGAMENTO"), 1}, {QStringLiteral("TIPODOC"), 1}});
    rata(26, 6, 10, {{QStringLiteral("CODICENSBANCA"), 3}});
    // Customer 1001: a pair, and one that stands alone on another date.
    rata(31, 7, 10, {{QStringLiteral("CODICEPERSONA"), QStringLiteral("1001")}});
    // Again the higher key has the earlier document (31 is number 7, 30 is number 8), so the pair
    // must read 31:30.
    rata(30, 8, 10, {{QStringLiteral("CODICEPERSONA"), QStringLiteral("1001")}});
    rata(32, 9, 10, {{QStringLiteral("CODICEPERSONA"), QStringLiteral("1001")}, {QStringLiteral("DATASCADENZA"), data("2025-07-31")}});
    // The only row of the next session. It must not leak into this session's plan, and alone it
    // provides the case with nothing to group at the end of the test.
    rata(40, 10, 10, {{QStringLiteral("CODICEPERSONA"), QStringLiteral("1002")}}, sessione + 1);

    TRaggTuttoForm d(nullptr, &modulo);
    ASSERT_TRUE(d.CaricaAnteprima(sessione, 0));
    EXPECT_TRUE(d.caption().startsWith(QStringLiteral("Raggruppa tutte scadenze - Utente: mario - Ditta: ")));
    // Writes the plan as "start:companions", one text a group, so that a failed comparison shows
    // the whole plan at once.
    QStringList piano;
    for (const TRaggScadenze& g : d.Raggruppamenti) {
        QStringList c;
        for (qint32 k : g.Compatibili) c << QString::number(k);
        piano << QString::number(g.CodiceInterno) + QLatin1Char(':') + c.join(QLatin1Char(','));
    }
    EXPECT_EQ(piano, (QStringList{QStringLiteral("23:21,22,24"), QStringLiteral("31:30")}));
    // The preview has one row a group, showing its start with the start's own amount and not the
    // group's total.
    EXPECT_EQ(anteprima(d), (QStringList{QStringLiteral("23 F 10,00"), QStringLiteral("31 F 10,00")}));

    // Each planned group holds what the module offers for its start, less
    // what earlier groups took.
    QSet<qint32> prese;
    // The module answers for one start at a time and knows nothing of the groups planned before
    // it, so the rows taken earlier are removed from its offer before comparing. The comparison
    // covers the order of the keys as well as the set.
    for (const TRaggScadenze& g : d.Raggruppamenti) {
        ArrayOfInteger offerte;
        dm->TrovaScadenzeRaggruppabili(sessione, g.CodiceInterno, offerte);
        offerte.removeIf([&](qint32 k) { return prese.contains(k); });
        EXPECT_EQ(offerte, g.Compatibili) << g.CodiceInterno;
        for (qint32 k : g.Compatibili) prese.insert(k);
    }

    // Nothing groupable: no plan, no row.
    TRaggTuttoForm vuoto(nullptr, &modulo);
    // False tells the caller that there is nothing to show; the table stays empty along with it.
    EXPECT_FALSE(vuoto.CaricaAnteprima(sessione + 1, 0));
    EXPECT_TRUE(vuoto.TabAnteprima.isEmpty());
}

// The start of a planned group is never taken into a later group: a later
// candidate that is not free itself (here issued) would otherwise group it
// a second time and count its amount twice.
TEST(PianoRaggruppamenti, AGroupsStartIsNotTakenAgainByALaterCandidate)
{
    // Rows that differ only in key and issued flag. The fields not set here keep the defaults of
    // the struct.
    auto riga = [](qint32 codice, qint64 emessa) {
        TRigaPianoRaggruppamento r;
        r.CodiceInterno = codice;
        r.CodicePersona = QStringLiteral("1000");
        r.DataScadenza = QDate(2025, 3, 31);
        r.Emessa = emessa;
        return r;
    };
    // 1 starts a group and takes 2. 3 is issued, so it cannot join them, but it is still visited
    // as a candidate afterwards. The plan must stop at one group; a second one reading 3:1 would
    // be the double count.
    const ArrayOfRaggScadenze piano = PianificaRaggruppamenti({riga(1, 0), riga(2, 0), riga(3, 1)});
    ASSERT_EQ(piano.size(), 1);
    EXPECT_EQ(piano[0].CodiceInterno, 1);
    EXPECT_EQ(piano[0].Compatibili, QList<qint32>{2});
}

// Three customers give three planned groups: 10 with 11 (60 - 60 = 0), 20 with 21 (25) and 30 with
// 31 (25). The first is refused before anything is written. Of the other two, the second is made
// to fail so that the fate of the first can be seen.
TEST_F(DialoghiRaggruppamento, GroupingAllRefusesAGroupBelowACentAndKeepsTheGroupsMadeBeforeAFailure)
{
    rata(10, 1, 60);
    rata(11, 2, 60, {{QStringLiteral("TIPODOC"), 1}});  // 60 - 60 = 0
    rata(20, 3, 10, {{QStringLiteral("CODICEPERSONA"), QStringLiteral("1001")}});
    rata(21, 4, 15, {{QStringLiteral("CODICEPERSONA"), QStringLiteral("1001")}});
    rata(30, 5, 10, {{QStringLiteral("CODICEPERSONA"), QStringLiteral("1002")}});
    rata(31, 6, 15, {{QStringLiteral("CODICEPERSONA"), QStringLiteral("1002")}});
    TRaggTuttoForm d(nullptr, &modulo);
    ASSERT_TRUE(d.CaricaAnteprima(sessione, 0));
    ASSERT_EQ(d.Raggruppamenti.size(), 3);

    plat::ScriptedMessages m;
    // First OK with nothing selected, then with all three. The sum check runs before the
    // confirmation: the texts below hold no question, and the zero group blocks the other two as
    // well.
    d.ButtonOk->click();
    d.ButtonSeleziona->click();
    d.ButtonOk->click();
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Nessuna scadenza selezionata"),
                                      QStringLiteral("Attenzione: il raggruppamento fatto a partire dalla scadenza con "
                                                     "CodiceInterno 10 non produce un importo maggiore di 0")}));
    EXPECT_EQ(d.modalResult(), plat::mrNone);

    // Without the zero group: No asks again later, nothing grouped.
    cella(d.GridAnteprima, d.TabAnteprima, 0, "DataDocumento");
    // F3 takes 10 out of the full selection. The selection holds only the starts of the groups;
    // their companions follow from the plan.
    tasto(d.GridAnteprima, Qt::Key_F3);
    EXPECT_EQ(d.ScadenzeSelezionate, (QStringList{QStringLiteral("20"), QStringLiteral("30")}));
    m.clear();
    // The answer is queued before the click, because the question is asked and answered inside
    // click().
    m.answer(plat::mrNo);
    d.ButtonOk->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Procedo a raggruppare le scadenze selezionate?")});
    EXPECT_EQ(d.modalResult(), plat::mrNone);
    EXPECT_EQ(righe(QStringLiteral("COALESCE(RAGGRUPPATO, 0)")), QStringLiteral("0 0 0 0 0 0"));

    // The second group's start has gone meanwhile: the first group stays.
    scrivi(QStringLiteral("DELETE FROM EDITASCA WHERE CODICEINTERNO = 30"));
    m.clear();
    d.ButtonOk->click();
    // The confirmation comes first and the error second, so the size is checked before reading
    // position 1.
    ASSERT_EQ(m.texts().size(), 2) << m.texts().join(QLatin1Char('|')).toStdString();
    const QString errore = m.texts().at(1);
    EXPECT_TRUE(errore.startsWith(QStringLiteral(
        "Errore durante il raggruppamento fatto a partire dalla scadenza con CodiceInterno 30:Errore interno: ")))
        << errore.toStdString();
    EXPECT_TRUE(errore.endsWith(QStringLiteral("\r\r(I precedenti raggruppamenti sono comunque validi)")));
    // OK although the run ended in an error: unlike the single grouping, part of the work is
    // already valid here, so the dialog does not stay open.
    EXPECT_EQ(d.modalResult(), plat::mrOk) << "closes so that the window refreshes";
    // Keys from 1000 up are group rows and are left out. Only 20 and 21 are grouped; 31 stays free
    // because its start was gone, and 10 and 11 were never selected.
    EXPECT_EQ(righe(QStringLiteral("CODICEINTERNO || ':' || COALESCE(RAGGRUPPATO, 0)"), QStringLiteral("CODICEINTERNO < 1000")),
              QStringLiteral("10:0 11:0 20:1 21:1 31:0"));
    // Exactly one group row was made from start 20.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM EDITASCA WHERE CODICESESSIONE = %1 AND CODICEINTRAGGRUPP = -20")),
              QStringLiteral("1"));
}

// ---------------------------------------------------------------- our bank by keyboard

namespace {

// The rows as the grid shows them, fields joined by a blank. An empty field still adds its blank,
// so a row without a bank reads "10 ". The query is left past its last row, hence the cella()
// before each later key.
QStringList lista(plat::Query& q, std::initializer_list<const char*> campi)
{
    QStringList r;
    for (q.first(); !q.eof(); q.next()) {
        QStringList c;
        for (const char* x : campi) {
            plat::Field& f = q.fieldByName(QLatin1String(x));
            c << (f.displayText ? f.displayText(f.typed()) : f.asString());
        }
        r << c.join(QLatin1Char(' '));
    }
    return r;
}

} // namespace

// One dialog is taken through the function keys and closed with Cancel, then a second one through
// a single key and OK. The table is read from outside the dialog's transaction each time, so it
// shows only what was committed.
TEST_F(DialoghiRaggruppamento, BanksByKeyboardWithTotalsCommittedByOkAndUndoneByCancel)
{
    // The five quick banks are the first that are both ours and issue receipts. 3 lacks the
    // receipts and 4 is not ours, which leaves 2, 5, 6, 7, 8; 9 would qualify but comes sixth.
    banche({{2, 1, 1}, {3, 1, 0}, {4, 0, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}, {8, 1, 1}, {9, 1, 1}});
    rata(10, 1, 100, {{QStringLiteral("CODICEBANCAAPPOGGIO"), 77}, {QStringLiteral("DESCRIZIONEBANCA"), QStringLiteral("Banca Vs. 77")}});
    rata(11, 2, 30, {{QStringLiteral("TIPODOC"), 1}});
    // A group already made: member 12 points at group row 20, and 20 carries the start's key
    // negated.
    rata(12, 3, 20, {{QStringLiteral("RAGGRUPPATO"), 1}, {QStringLiteral("CODICEINTRAGGRUPP"), 20}});
    rata(20, 4, 20, {{QStringLiteral("CODICEINTRAGGRUPP"), -12}});
    // Already issued and with a bank, so it is listed at first and disappears with the check box
    // further down.
    rata(13, 5, 7, {{QStringLiteral("EMESSARICHIESTAPAGAMENTO"), 1}, {QStringLiteral("CODICENSBANCA"), 5}});

    TEdBancForm d(nullptr, &modulo, sessione, 0);
    EXPECT_TRUE(d.caption().startsWith(QStringLiteral("Edita banche - Utente: mario - Ditta: ")));
    EXPECT_EQ(std::vector<qint32>(d.BancheRapide.begin(), d.BancheRapide.end()), (std::vector<qint32>{2, 5, 6, 7, 8}));
    EXPECT_EQ(d.LabelBanca[4]->text(), QStringLiteral("Banca 8"));
    plat::Query& q = d.QueryAntScadenze;
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODICEPERSONA")).displayLabel, QStringLiteral("Cod. Cli."));
    EXPECT_EQ(lista(q, {"CODICEINTERNO", "RAGSOC", "CODICENSBANCA"}),
              (QStringList{QStringLiteral("10 Rossi Spa "), QStringLiteral("11 Rossi Spa "), QStringLiteral("13 Rossi Spa 5"),
                           QStringLiteral("20 Rossi Spa ")}))
        << "the grouped member 12 is left out, its group shown";

    plat::ScriptedMessages m;
    // With no change made, OK neither closes nor commits; it only tells.
    d.ButtonOk->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Nessuna modifica da salvare")});
    EXPECT_EQ(d.modalResult(), plat::mrNone);

    TZynGrid* g = d.GridAntScadenze;
    cella(g, q, 0, "CODICENSBANCA");
    // F1 gives the row the first quick bank, here 2. The list must still stand on 10 afterwards,
    // otherwise the next key would change another row.
    tasto(g, Qt::Key_F1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger(), 10) << "stays on its row";
    tasto(g, Qt::Key_Down);
    cella(g, q, 1, "CODICENSBANCA");
    tasto(g, Qt::Key_F1);
    cella(g, q, 3, "CODICENSBANCA");
    // F7 is the fifth quick key and gives bank 8, not a seventh bank: F4 and F5 have uses of their
    // own, so the quick keys are F1, F2, F3, F6 and F7.
    tasto(g, Qt::Key_F7);
    EXPECT_EQ(lista(q, {"CODICEINTERNO", "CODICENSBANCA"}),
              (QStringList{QStringLiteral("10 2"), QStringLiteral("11 2"), QStringLiteral("13 5"), QStringLiteral("20 8")}));
    // The totals follow each assignment without a commit. Bank 2 has 100 + 30 = 130, the credit
    // note counted with its stored sign, where the grouping dialogs would subtract it.
    EXPECT_EQ(lista(d.QueryAntBanche, {"CODICENSBANCA", "DESCRIZIONE", "TOT_IMPORTO"}),
              (QStringList{QStringLiteral("2 Banca 2 130,00"), QStringLiteral("5 Banca 5 7,00"), QStringLiteral("8 Banca 8 20,00")}))
        << "the credit note is added";
    // Removes 13 from the list, and with it bank 5 from the totals, since no other listed row had
    // that bank.
    d.CheckScadenzeGiaEmesse->click();
    EXPECT_EQ(lista(q, {"CODICEINTERNO"}), (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("20")}));
    EXPECT_EQ(lista(d.QueryAntBanche, {"CODICENSBANCA"}), (QStringList{QStringLiteral("2"), QStringLiteral("8")}));

    // F4 on the customer's bank shows it; F4 elsewhere does nothing.
    cella(g, q, 0, "CODICEBANCAAPPOGGIO");
    m.clear();
    tasto(g, Qt::Key_F4);
    cella(g, q, 0, "RAGSOC");
    tasto(g, Qt::Key_F4);
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Banca Vs. 77")});

    // F5: a text, an unknown code, then empty (no bank); again, Cancel.
    QStringList risposte{QStringLiteral("abc"), QStringLiteral("999"), QString()};
    QStringList proposte;
    {
        // The handler runs for every modal form opened while the driver lives, here only inside
        // this block. The cast to a reference throws if any form other than the code prompt turns
        // up.
        plat::ModalDriver modali([&](plat::Form& f) {
            auto& r = dynamic_cast<TInputQueryForm&>(f);
            EXPECT_EQ(r.caption(), QStringLiteral("Modifica ns. banca"));
            EXPECT_EQ(r.LabelPrompt->text(), QStringLiteral("Inserisci il codice"));
            // Read before the new text is set, so it records what the prompt proposed by itself.
            proposte << r.EditValore->text();
            if (risposte.isEmpty()) {
                r.setModalResult(plat::mrCancel);
                return;
            }
            r.EditValore->setText(risposte.takeFirst());
            r.setModalResult(plat::mrOk);
        });
        cella(g, q, 0, "CODICENSBANCA");
        m.clear();
        tasto(g, Qt::Key_F5);
        tasto(g, Qt::Key_F5);
        EXPECT_EQ(modali.driven(), 4);
    }
    // The first prompt proposes the row's bank, 2; after a refusal the rejected text is offered
    // again; the second F5 proposes an empty text because the bank has just been cleared.
    EXPECT_EQ(proposte, (QStringList{QStringLiteral("2"), QStringLiteral("abc"), QStringLiteral("999"), QString()}));
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Inserire un codice valido"),
                                      QStringLiteral("Il codice inserito non corrisponde a nessuna banca")}));
    // An empty answer is valid and removes the bank: row 10 had 2 and now has none.
    EXPECT_EQ(lista(q, {"CODICEINTERNO", "CODICENSBANCA"}).front(), QStringLiteral("10 "));

    // Nothing is committed before OK; Cancel undoes every assignment.
    EXPECT_EQ(righe(QStringLiteral("COALESCE(CODICENSBANCA, 0)")), QStringLiteral("0 0 0 5 0"));
    d.ButtonCancel->click();
    EXPECT_EQ(d.modalResult(), plat::mrCancel);
    // Commits whatever might still be pending in the context's transaction. An assignment that
    // Cancel had failed to undo would become visible in the next check.
    Ctx().IBTransaction1.commitRetaining();
    EXPECT_EQ(righe(QStringLiteral("COALESCE(CODICENSBANCA, 0)")), QStringLiteral("0 0 0 5 0"));

    // OK commits them.
    TEdBancForm e(nullptr, &modulo, sessione, 0);
    // A column other than the bank's, to show that the quick keys work on the row wherever the
    // cursor stands. Row 1 is instalment 11 and F2 gives it the second quick bank, 5.
    cella(e.GridAntScadenze, e.QueryAntScadenze, 1, "DATADOCUMENTO");
    tasto(e.GridAntScadenze, Qt::Key_F2);
    m.clear();
    e.ButtonOk->click();
    EXPECT_TRUE(m.texts().isEmpty());
    EXPECT_EQ(e.modalResult(), plat::mrOk);
    // In key order 10, 11, 12, 13, 20: only 11 has changed, and 13 had its 5 from the start.
    EXPECT_EQ(righe(QStringLiteral("COALESCE(CODICENSBANCA, 0)")), QStringLiteral("0 5 0 5 0"));
}

TEST_F(DialoghiRaggruppamento, ASupplierSessionNamesSuppliersAndAKeyWithoutABankDoesNothing)
{
    banche({{2, 1, 1}});
    rata(10, 1, 100, {{QStringLiteral("CODICEPERSONA"), QStringLiteral("2000")}});
    // The last argument, 1 here and 0 in the test before, selects suppliers: the column title
    // changes and the name of 2000 is found among them.
    TEdBancForm d(nullptr, &modulo, sessione, 1);
    plat::Query& q = d.QueryAntScadenze;
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODICEPERSONA")).displayLabel, QStringLiteral("Cod. For."));
    EXPECT_EQ(lista(q, {"RAGSOC"}), QStringList{QStringLiteral("Fornitori Srl")});
    // isVisibleTo, because the dialog is never shown and isVisible() would be false for every
    // child. With one quick bank, only the first of the five slots is displayed.
    EXPECT_TRUE(d.StaticBanca[0]->isVisibleTo(&d));
    EXPECT_FALSE(d.StaticBanca[1]->isVisibleTo(&d));
    cella(d.GridAntScadenze, q, 0, "CODICENSBANCA");
    // Keys whose slot has no bank must neither change the row nor raise the modified flag, which
    // would let OK pass with nothing to save.
    for (int k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F6, Qt::Key_F7}) tasto(d.GridAntScadenze, k);
    EXPECT_FALSE(d.Modificato);
    EXPECT_EQ(lista(q, {"CODICENSBANCA"}), QStringList{QString()});
    tasto(d.GridAntScadenze, Qt::Key_F1);
    EXPECT_TRUE(d.Modificato);
    EXPECT_EQ(lista(q, {"CODICENSBANCA"}), QStringList{QStringLiteral("2")});
}

// ---------------------------------------------------------------- our bank from the register

namespace {

// One item a line, so the blank lines of the summary count as empty items and must be listed in
// the expectations.
QStringList riepilogo(TProponiNsBancForm& d) { return d.MemoRiepilogo->toPlainText().split(QLatin1Char('\n')); }

} // namespace

TEST_F(DialoghiRaggruppamento, TheProposalSummaryCountsRowsAndPersonsAndOffersOkOnlyWithABankToGive)
{
    // Customer 1000 has a bank to give and 1001 has none; the four cases below are built on this
    // difference.
    scrivi(QStringLiteral("UPDATE CLIENTI SET NSBANCA = 1 WHERE CODICE = '1000'"));
    scrivi(QStringLiteral("UPDATE CLIENTI SET NSBANCA = NULL WHERE CODICE = '1001'"));
    const QString persona = QStringLiteral("CODICEPERSONA"), banca = QStringLiteral("CODICENSBANCA");
    // Session +1: every row with our bank. +2: only 1001 without it.
    // +3: 1000, 1001 and a code not in the register, without it.
    rata(10, 1, 10, {{banca, 1}}, sessione + 1);
    rata(11, 2, 10, {{banca, 1}}, sessione + 1);
    rata(20, 1, 10, {{persona, QStringLiteral("1001")}}, sessione + 2);
    rata(21, 2, 10, {{persona, QStringLiteral("1001")}}, sessione + 2);
    rata(22, 3, 10, {{banca, 1}}, sessione + 2);
    rata(30, 1, 12, {{persona, QStringLiteral("1000")}}, sessione + 3);
    rata(31, 2, 12, {{persona, QStringLiteral("1001")}}, sessione + 3);
    rata(32, 3, 12, {{persona, QStringLiteral("9999")}}, sessione + 3);
    rata(33, 4, 12, {{persona, QStringLiteral("9999")}}, sessione + 3);
    const QString nessuna = QStringLiteral("Nessuna assegnazione proposta");
    // The summary stops as soon as there is nothing more to count: no rows gives the first count
    // only, no row lacking a bank gives two. In the last case three persons are involved, but one
    // has a bank and one has none: 9999, missing from the register, is counted in neither line.
    const struct {
        qint32 sessione;
        QStringList righe;
        bool proposta;
    } casi[] = {
        {sessione, {QStringLiteral("Scadenze sessione interrogazione: 0"), QString(), nessuna}, false},
        {sessione + 1,
         {QStringLiteral("Scadenze sessione interrogazione: 2"), QStringLiteral("Scadenze senza Codice Ns. Banca: 0"), QString(),
          nessuna},
         false},
        {sessione + 2,
         {QStringLiteral("Scadenze sessione interrogazione: 3"), QStringLiteral("Scadenze senza Codice Ns. Banca: 2"),
          QStringLiteral("Clienti coinvolti: 1"), QStringLiteral("Clienti con Codice Ns. Banca: 0"),
          QStringLiteral("Clienti senza Codice Ns. Banca: 1"), QStringLiteral("- 1001 Bianchi Srl (2 scad.)"), QString(), nessuna},
         false},
        {sessione + 3,
         {QStringLiteral("Scadenze sessione interrogazione: 4"), QStringLiteral("Scadenze senza Codice Ns. Banca: 4"),
          QStringLiteral("Clienti coinvolti: 3"), QStringLiteral("Clienti con Codice Ns. Banca: 1"),
          QStringLiteral("Clienti senza Codice Ns. Banca: 1"), QStringLiteral("- 1001 Bianchi Srl (1 scad.)"), QString(),
          QStringLiteral("Procedere con l'assegnazione Codice Ns. Banca?"),
          QStringLiteral("(Verranno aggiornate solo le scadenze collegate a clienti con Codice Ns Banca valorizzato)")},
         true},
    };
    // A fresh dialog for each case, as the summary is made on construction. OK and Cancel go
    // together when there is something to assign, and the close button replaces both when there is
    // not. The offset from `sessione` names the failing case.
    for (const auto& c : casi) {
        TProponiNsBancForm d(nullptr, &modulo, c.sessione, 0);
        EXPECT_EQ(riepilogo(d), c.righe) << c.sessione - sessione;
        EXPECT_EQ(d.ButtonOk->isVisibleTo(&d), c.proposta);
        EXPECT_EQ(d.ButtonCancel->isVisibleTo(&d), c.proposta);
        EXPECT_EQ(d.ButtonChiudi->isVisibleTo(&d), !c.proposta);
    }
    TProponiNsBancForm d(nullptr, &modulo, sessione + 3, 0);
    EXPECT_TRUE(d.caption().startsWith(QStringLiteral("Proponi Ns. Banca - Utente: mario - Ditta: ")));
}

TEST_F(DialoghiRaggruppamento, TheProposalGivesTheRegistersBankToEveryRowOfThePersonOrNothingAtAll)
{
    scrivi(QStringLiteral("UPDATE CLIENTI SET NSBANCA = 1 WHERE CODICE = '1000'"));
    scrivi(QStringLiteral("UPDATE CLIENTI SET NSBANCA = 3 WHERE CODICE = '1001'"));
    const QString persona = QStringLiteral("CODICEPERSONA"), banca = QStringLiteral("CODICENSBANCA");
    rata(10, 1, 10);
    // Already has bank 5, yet it belongs to 1000, which also has row 10 without one. It shows that
    // the assignment works by person and overwrites.
    rata(11, 2, 10, {{banca, 5}});
    rata(12, 3, 10, {{persona, QStringLiteral("1001")}});
    rata(13, 4, 10, {{persona, QStringLiteral("9999")}});
    // Kept to compare with the state after the failure: the table must return to exactly this.
    const QString prima = righe(QStringLiteral("COALESCE(CODICENSBANCA, 0)"));
    ASSERT_EQ(prima, QStringLiteral("0 5 0 0"));

    // The update of 1001 fails after 1000's went through.
    a.sql(QStringLiteral("CREATE EXCEPTION E_PROVA_BANCA 'banca rifiutata'"));
    // Lets the updates of 1000 through and refuses those of 1001, so the failure comes with part
    // of the work done. The exception's text must reach the user inside the message.
    a.sql(QStringLiteral("CREATE TRIGGER T_PROVA_BANCA FOR EDITASCA BEFORE UPDATE AS BEGIN "
                         "IF (NEW.CODICEPERSONA = '1001') THEN EXCEPTION E_PROVA_BANCA; END"));
    plat::ScriptedMessages m;
    {
        TProponiNsBancForm d(nullptr, &modulo, sessione, 0);
        d.ButtonOk->click();
        ASSERT_EQ(m.texts().size(), 1);
        EXPECT_TRUE(m.texts().front().startsWith(QStringLiteral("Assegnazione fallita:\r"))) << m.texts().front().toStdString();
        EXPECT_TRUE(m.texts().front().contains(QStringLiteral("banca rifiutata")));
        // The dialog stays open with OK still offered, so the assignment can be tried again.
        EXPECT_EQ(d.modalResult(), plat::mrNone);
        EXPECT_TRUE(d.ButtonOk->isVisibleTo(&d));
    }
    // Nothing waits in the main transaction for the window's next commit.
    Ctx().IBTransaction1.commitRetaining();
    EXPECT_EQ(righe(QStringLiteral("COALESCE(CODICENSBANCA, 0)")), prima);

    // Has to go before the second attempt, which would otherwise be refused in the same way.
    a.sql(QStringLiteral("DROP TRIGGER T_PROVA_BANCA"));
    m.clear();
    TProponiNsBancForm d(nullptr, &modulo, sessione, 0);
    d.ButtonOk->click();
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d.modalResult(), plat::mrOk);
    // 11 goes from 5 to 1 with the rest of customer 1000, 12 takes 3 from its own customer, and 13
    // keeps no bank.
    EXPECT_EQ(righe(QStringLiteral("COALESCE(CODICENSBANCA, 0)")), QStringLiteral("1 1 3 0"))
        << "every row of 1000 takes its bank, the unknown person none";
}

// ---------------------------------------------------------------- from the window

namespace {

// Fixture for the tests that go through the real window: it fills the archive, opens the query
// window on a saved query and starts an editing session from it, so that the dialogs are reached
// by the page's own buttons.
class FinestraDialoghi : public ::testing::Test {
protected:
    void SetUp() override
    {
        slot = a.contesto(a.utente);
        // Leaves only the four instalments written below, so the contents of the session are known
        // exactly.
        a.sql(QStringLiteral("DELETE FROM SCADCLI"));
        a.sql(QStringLiteral("ALTER SEQUENCE CODICEINTERNOSCADCLICOUNTER RESTART WITH 1000"));
        a.sql(QStringLiteral("UPDATE CLIENTI SET NSBANCA = 1 WHERE CODICE = '1000'"));
        // key, customer, due date, number, amount
        const char* righe[] = {
            "20, '1000', '2025-03-31', '0020', 100",
            "21, '1001', '2025-01-31', '0021', 200",
            "22, '1000', '2025-02-28', '0022', 300",
            "23, '1000', '2025-02-28', '0023', 400",
        };
        // Each text supplies the first five columns and the shared tail the other eight, in the
        // order of the column list. 22 and 23 are the only two with the same customer and due
        // date, hence the only pair that can be grouped.
        for (const char* r : righe)
            a.sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, CODICEPERSONA, DATASCADENZA, NUMERODOCUMENTO, "
                                 "IMPORTORATA, DATADOCUMENTO, LINEADOCUMENTO, NUMERORATA, TOTALERATE, PAGATO, "
                                 "EMESSARICHIESTAPAGAMENTO, TIPODOC, RAGGRUPPATO) VALUES (") +
                  QLatin1String(r) + QStringLiteral(", '2025-01-10', 'NO LINEA', 1, 1, 0, 0, 0, 0)"));
        // The saved query covers the whole of 2025, so all four due dates fall inside it.
        a.sql(QStringLiteral("INSERT INTO INTSCAC (ID, TITOLO, DATASCADENZAINIZIALE, DATASCADENZAFINALE, TIPOREPORT, "
                             "SELEZIONE, SELEZIONE1, ORDINAMENTO, NOTECREDITODETR) VALUES (1, 'Anno', '2025-01-01', "
                             "'2025-12-31', 1, 4, 2, 0, 0)"));
        f = std::make_unique<TIntScadForm>(nullptr, slot, 0, false);
        plat::ScriptedMessages m;
        f->IntScad_RiapriSu(QStringLiteral("1"));
        // Queued before the click that starts the session, because the question is answered while
        // click() is still running.
        m.answer(plat::mrYes);
        f->FrameIntScadEdit1_1->ButtonEditaScadenze->click();
        // A fatal failure in SetUp keeps the test body from running, so the test never works on a
        // window without a session.
        ASSERT_TRUE(f->SessioneAperta()) << m.texts().join(QLatin1Char('|')).toStdString();
    }
    // The session page has to be in the window's tree already: findChild returns null when it is
    // not, and the result is dereferenced.
    TEditaScadEdit1Frame& vista() { return *f->findChild<TEditaScadEdit1Frame*>(); }
    qint32 corrente() { return f->EditaScad_Query.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger(); }
    QString banche()
    {
        // Keys below 1000 only, so a group row made during the test does not shift the four
        // positions 20, 21, 22, 23.
        return a.val(QStringLiteral("SELECT LIST(COALESCE(CODICENSBANCA, 0), ' ') FROM (SELECT * FROM EDITASCA WHERE "
                                    "CODICESESSIONE = %1 AND CODICEINTERNO < 1000 ORDER BY CODICEINTERNO)")
                         .arg(f->CodiceSessioneEdit));
    }

    // Declared before the window on purpose of destruction order: members are destroyed in
    // reverse, so the window goes while the archive is still there.
    testing_support::ArchivioContabilita a;
    TTabXForm** slot = nullptr;
    std::unique_ptr<TIntScadForm> f;
};

} // namespace

TEST_F(FinestraDialoghi, TheSessionPageOpensTheDialogsAndFollowsWhatTheyDid)
{
    plat::ScriptedMessages m;
    // Raggr&uppa on 22: the dialog offers 23; both selected, OK.
    QStringList titoli;
    {
        // One handler for every dialog of the test, chosen by type. It is entered again while
        // still inside: F5 in the bank dialog opens the code prompt, which is answered before
        // tasto() returns and the bank dialog is cancelled.
        plat::ModalDriver modali([&](plat::Form& d) {
            titoli << d.caption().section(QStringLiteral(" - "), 0, 0);
            if (auto* r = dynamic_cast<TRaggruppForm*>(&d)) {
                r->ButtonSeleziona->click();
                r->ButtonOk->click();
            } else if (auto* b = dynamic_cast<TEdBancForm*>(&d)) {
                cella(b->GridAntScadenze, b->QueryAntScadenze, 0, "CODICENSBANCA");
                tasto(b->GridAntScadenze, Qt::Key_F5);  // inside: the code prompt, below
                b->ButtonCancel->click();
            } else if (auto* c = dynamic_cast<TInputQueryForm*>(&d)) {
                c->EditValore->setText(QStringLiteral("1"));
                c->setModalResult(plat::mrOk);
            } else if (auto* p = dynamic_cast<TProponiNsBancForm*>(&d)) {
                p->ButtonOk->click();
            }
        });
        f->EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), 22);
        vista().ButtonRaggruppa->click();
        EXPECT_TRUE(f->SessioneModificata);
        // The group row carries the start's key negated, so -22 proves that the list moved to the
        // new group and did not stay on 22.
        EXPECT_EQ(f->EditaScad_Query.fieldByName(QStringLiteral("CODICEINTRAGGRUPP")).asInteger(), -22)
            << "the list stands on the new group";

        // Nothing left to group: told, no dialog.
        vista().ButtonRagruppaTutto->click();
        // 20 has a due date of its own and 21 another customer, so nothing pairs up. It is also
        // the only message so far: the grouping before it raised none.
        EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Non è stata individuata nessuna scadenza raggruppabile")});

        // Edita banche: a bank typed, then Cancel: nothing stays.
        f->EditaScad_Query.locate(QStringLiteral("CODICEINTERNO"), 21);
        // Cleared by hand, since the grouping had set it; otherwise the check after Cancel could
        // not tell whether the bank dialog had touched it.
        f->SessioneModificata = false;
        vista().ButtonEditaBanche->click();
        EXPECT_FALSE(f->SessioneModificata);
        EXPECT_EQ(corrente(), 21) << "back on its row";
        EXPECT_EQ(banche(), QStringLiteral("0 0 0 0"));

        // The proposal: 1000's rows take bank 1.
        vista().ButtonProponiNsBanca->click();
        EXPECT_TRUE(f->SessioneModificata);
        EXPECT_EQ(corrente(), 21);
        // 20, 22 and 23 belong to 1000 and take its bank; 21 belongs to 1001 and stays without.
        EXPECT_EQ(banche(), QStringLiteral("1 0 1 1"));
        // Grouping, banks, code prompt and proposal. Grouping all is not among them, having found
        // nothing to show.
        EXPECT_EQ(modali.driven(), 4);
    }
    // Titles are recorded as each dialog opens, so the nested code prompt follows the bank dialog
    // that called it.
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("Raggruppa scadenze"), QStringLiteral("Edita banche"),
                                   QStringLiteral("Modifica ns. banca"), QStringLiteral("Proponi Ns. Banca")}));
}
