// The query window driven offscreen: definition rows, settings paths, the
// run and the answer page on the lazy grid, read-only answers, the join
// dialog, the sum dialog, and F8 on a register grid through libWarf.so.
#include <gtest/gtest.h>


#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

#include "framework/context/SchemaFramework.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/ini/IniFile.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/CartellaProgrammi.h"
#include "query/DialoghiQuery.h"
#include "query/IBAgg.h"
#include "query/IBLQuery.h"
#include "query/tests/Archivio.h"
#include "query/tests/Finestra.h"
#include "query/tests/Schermo.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/SchemaMagazzino.h"

using namespace warf;


// Takes a user and a window log entry and returns 0 when the window opened. It is declared outside
// the unnamed namespace, whose names have internal linkage, so that it binds to the exported
// function.
extern "C" int32_t ShowCauMag1FormX(int32_t, int32_t);

namespace {

using prova_query::eventi;
using prova_query::schermata;

// The shared window fixture, with a definition row written by its position.
struct Finestra : prova_query::Finestra {
    using prova_query::Finestra::Finestra;
    // The position counts from 0 while Numero counts from 1: on ORDINI, position 1 is DESCR, whose
    // Numero is 2. A negative `mostra` leaves the row's flag as it was.
    void condizione(int riga, const QString& c, int mostra = -1)
    {
        f->TabIntTmp.moveTo(riga);
        f->TabIntTmp.edit();
        f->TabIntTmp.fieldByName("Condizione").setValue(c);
        if (mostra >= 0) f->TabIntTmp.fieldByName("Mostra").setValue(mostra);
        f->TabIntTmp.post();
    }
};

TEST(Finestra, FiveFieldsGiveFiveShownRowsAndTheCaption)
{
    prova_query::Archivio a;
    // One column for each of several kinds of type, the text blob included, so that a kind left
    // out of the definition would show as a missing row.
    a.archivio.exec(QStringLiteral("CREATE TABLE CINQUE (A INTEGER, B INTEGER, C VARCHAR(5), D DATE, E BLOB SUB_TYPE TEXT)"));
    Finestra w(a, QStringLiteral("CINQUE"));
    EXPECT_EQ(w.f->caption(), QStringLiteral("Query - Ditta: DITTA"));
    const std::vector<TRigaQuery> righe = LeggiRighe(w.f->TabIntTmp);
    ASSERT_EQ(righe.size(), 5u);
    const QStringList nomi{"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(righe[size_t(i)].Numero, i + 1);
        EXPECT_EQ(righe[size_t(i)].Nome, nomi[i]);
        EXPECT_EQ(righe[size_t(i)].Mostra, 1);
        EXPECT_TRUE(righe[size_t(i)].Condizione.isEmpty());
    }
    EXPECT_TRUE(w.f->Motore()->TestQueryCollegate(w.f->TabIntTmp, QString()));
    EXPECT_EQ(w.f->Motore()->DeterminaTipoCampo(QStringLiteral("E"), QString()), plat::FieldType::Memo);
}

TEST(Finestra, SettingsPathsAndEmptyFolders)
{
    prova_query::Archivio a;
    testing_support::TempFolder programma;
    const QString vecchia = plat::programFolder();
    plat::setProgramFolder(programma.path());
    QString p;
    // Without an ini_log_err folder the path is the fixed Windows one, which FileImpostazioni
    // turns into a file in the program folder. Once the folder exists the path points into it, and
    // a path of another form passes through unchanged.
    PercorsoIniQuery(programma.path(), p);
    EXPECT_EQ(p, QStringLiteral("c:\\windows\\qorvine.ini"));
    EXPECT_EQ(FileImpostazioni(p), QDir(programma.path()).filePath(QStringLiteral("qorvine.ini")));
    QDir(programma.path()).mkdir(QStringLiteral("ini_log_err"));
    PercorsoIniQuery(programma.path(), p);
    EXPECT_EQ(p, QDir(programma.path()).filePath(QStringLiteral("ini_log_err/qorvine.ini")));
    EXPECT_EQ(FileImpostazioni(QStringLiteral("/altro/q.ini")), QStringLiteral("/altro/q.ini"));
    // Only the section ALTRA is written, so the first launch finds nothing for DITTA and both its
    // folders fall back to C:\WINDOWS.
    plat::IniFile(p).writeString(QStringLiteral("ALTRA"), QStringLiteral("Directory bin"), QStringLiteral("/x"));

    plat::Table t(&a.archivio.db(), &a.archivio.tr());
    t.setTableName(QStringLiteral("ORDINI"));
    t.open();
    struct Visto { QString bin, lavoro, ini; int righe = 0; bool lettura = false; };
    std::vector<Visto> visti;
    // Each launch blocks in the window's modal loop. The driver copies what it needs while the
    // window exists, then cancels it so that the launch returns; forms of other types are left
    // alone.
    plat::ModalDriver d([&](plat::Form& f) {
        auto* q = dynamic_cast<TIBLQueryForm*>(&f);
        if (!q) return;
        visti.push_back({q->BinDir, q->WorkDir, q->PercorsoIni, int(LeggiRighe(q->TabIntTmp).size()),
                         q->TransazioneRisposta()->params.contains(QStringLiteral("read"))});
        f.setModalResult(plat::mrCancel);
    });
    LanciaQuery(t, a.archivio.db(), QString(), QString(), QStringLiteral("DITTA"), false);
    plat::IniFile(p).writeString(QStringLiteral("DITTA"), QStringLiteral("Directory di lavoro"), QStringLiteral("/lav/"));
    // The fixed Windows path is replaced by the file in ini_log_err, so the working folder written
    // just above is found. The next launch names a different file, which is kept, and so its
    // working folder falls back to C:\WINDOWS.
    LanciaQueryIni(t, a.archivio.db(), QString(), QString(), QStringLiteral("DITTA"), false, QStringLiteral("c:\\windows\\qorvine.ini"));
    LanciaQueryIni(t, a.archivio.db(), QStringLiteral("/b/"), QString(), QStringLiteral("DITTA"), false, QStringLiteral("/altro/q.ini"));
    // Restored before the first ASSERT, which would leave the function at once on failure and let
    // the following tests run with a program folder that no longer exists.
    plat::setProgramFolder(vecchia);
    ASSERT_EQ(visti.size(), 3u);
    EXPECT_EQ(visti[0].bin, QStringLiteral("C:\\WINDOWS"));
    EXPECT_EQ(visti[0].lavoro, QStringLiteral("C:\\WINDOWS"));
    // One definition row for each of the seven columns of ORDINI.
    EXPECT_EQ(visti[0].righe, 7);
    EXPECT_TRUE(visti[0].lettura);
    EXPECT_EQ(visti[1].lavoro, QStringLiteral("/lav/"));
    EXPECT_EQ(visti[1].ini, p);
    EXPECT_EQ(visti[2].ini, QStringLiteral("/altro/q.ini"));
    EXPECT_EQ(visti[2].bin, QStringLiteral("/b/"));
    EXPECT_EQ(visti[2].lavoro, QStringLiteral("C:\\WINDOWS"));
}

TEST(Finestra, RunShowsTheAnswerPageAndBack)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    // The condition is a search within the text, not an equality: it finds both "viti da legno"
    // and "viti", hence the two rows expected in the answer.
    w.condizione(1, QStringLiteral("viti"));
    schermata(w.f.get(), QStringLiteral("query_definizione"));
    w.f->ButtonEsegui->click();
    eventi();
    ASSERT_TRUE(w.f->PaginaRisposta()) << m.texts().join('|').toStdString();
    EXPECT_TRUE(w.f->LegendaRisposta->isVisible());
    EXPECT_FALSE(w.f->PanelComandi->isVisible());
    EXPECT_EQ(w.f->GridRisposta->model()->rowCount(), 2);
    schermata(w.f.get(), QStringLiteral("query_risposta"));
    w.f->ButtonRitorna->click();
    EXPECT_FALSE(w.f->PaginaRisposta());
    EXPECT_TRUE(w.f->GridDefinizione->isVisible());

    // An empty selection: the engine's message, the definition page stays.
    w.f->ButtonDeselTutto->click();
    w.f->ButtonEsegui->click();
    EXPECT_TRUE(m.contains(QStringLiteral("Si prega di verificare la sintassi delle condizioni o dei collegamenti")));
    EXPECT_FALSE(w.f->PaginaRisposta());
}

// Each page is laid out once, with all its widgets in place, before
// anything is drawn: what the switch leaves is what a fresh layout of the
// window gives, also after the window changed size on the other page, and
// the condition's width follows the definition grid as laid out.
TEST(Finestra, EachPageIsLaidOutAsAFreshLayoutWouldBeforeItsFirstPaint)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    // A hidden widget counts as an empty rectangle, so comparing two lists checks which widgets
    // are shown as well as where they stand.
    auto posti = [&] {
        std::vector<QRect> r;
        const std::initializer_list<QWidget*> pagine{w.f->PanelComandi, w.f->ToolbarRisposta, w.f->GridDefinizione,
                                                     w.f->GridRisposta, w.f->LegendaRisposta};
        for (QWidget* x : pagine)
            r.push_back(x->isVisibleTo(w.f.get()) ? x->geometry() : QRect());
        return r;
    };
    // Throws away the cached layout and computes it again at once, without waiting for events. It
    // moves the widgets, so the positions left by the page switch must be read before it is
    // called.
    auto rifatti = [&] {
        w.f->layout()->invalidate();
        w.f->layout()->activate();
        return posti();
    };
    // The second size is set while the definition page is showing, so the answer page, last laid
    // out at 700 by 500, must come up right at 960 by 720.
    for (const QSize dimensione : {QSize(700, 500), QSize(960, 720)}) {
        w.f->resize(dimensione);
        eventi();
        // No event processed between the click and the reading.
        w.f->ButtonEsegui->click();
        ASSERT_TRUE(w.f->PaginaRisposta()) << m.texts().join('|').toStdString();
        const std::vector<QRect> risposta = posti();
        EXPECT_EQ(risposta, rifatti());
        EXPECT_EQ(w.f->GridRisposta->width(), w.f->ToolbarRisposta->width());
        // A row's number, clicked, makes the row current, as a table's own
        // row header does.
        QHeaderView* numeri = w.f->GridRisposta->verticalHeader();
        eventi();
        // The middle of the second row's number: sections count from 0, so section 1 is the row
        // that recNo() later reports as 1.
        const QPointF p(numeri->width() / 2, numeri->sectionViewportPosition(1) + numeri->sectionSize(1) / 2);
        const QPointF g = numeri->viewport()->mapToGlobal(p);
        // The events go to the header's viewport, since that is where a scroll area receives the
        // mouse. The release carries no pressed buttons, because Qt reports the state after the
        // event.
        QMouseEvent premuto(QEvent::MouseButtonPress, p, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(numeri->viewport(), &premuto);
        QMouseEvent lasciato(QEvent::MouseButtonRelease, p, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(numeri->viewport(), &lasciato);
        EXPECT_EQ(w.f->TabRispTmp.recNo(), 1);
        EXPECT_TRUE(w.f->GridRisposta->selectionModel()->isRowSelected(1, QModelIndex()));
        w.f->ButtonRitorna->click();
        ASSERT_FALSE(w.f->PaginaRisposta());
        const std::vector<QRect> definizione = posti();
        EXPECT_EQ(definizione, rifatti());
        // The division drops the remainder: a grid 630 wide gives (630 - 230) / 8 + 1 = 51, and
        // the width stays 51 up to 637.
        EXPECT_EQ(w.f->TabIntTmp.fieldByName(QStringLiteral("Condizione")).displayWidth,
                  (w.f->GridDefinizione->width() - 230) / 8 + 1);
        eventi();
    }
}

TEST(Finestra, ACalculatedColumnCannotWrite)
{
    prova_query::Archivio a;
    // SUSPEND makes the procedure selectable, so an ordinary SELECT is enough to run its INSERT.
    // That is how a calculated column could write to the archive while it only seems to read.
    a.archivio.exec(QStringLiteral("CREATE PROCEDURE SCRIVI RETURNS (R INTEGER) AS BEGIN "
                                   "INSERT INTO REGISTRO VALUES ('scritto'); R = 1; SUSPEND; END"));
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    w.condizione(0, QStringLiteral("(CALC (SELECT R FROM SCRIVI) AS X)"));
    w.f->ButtonEsegui->click();
    EXPECT_TRUE(m.contains(QStringLiteral("Si prega di verificare la sintassi delle condizioni o dei collegamenti")));
    EXPECT_FALSE(w.f->PaginaRisposta());
    // The message alone would not prove that nothing was written, so the table is counted through
    // the archive itself: the procedure's row must not be there.
    EXPECT_EQ(a.archivio.scalar(QStringLiteral("SELECT COUNT(*) FROM REGISTRO")), QStringLiteral("0"));
}

TEST(Finestra, ALargeAnswerPaintsFromAFewBatches)
{
    prova_query::Archivio a;
    a.archivio.exec(QStringLiteral("CREATE TABLE GRANDE (ID INTEGER, DESCR VARCHAR(30))"));
    // A single block makes the 100000 rows on the server, which spares a round trip for each of
    // them.
    a.archivio.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
                                   "INSERT INTO GRANDE VALUES (:I, 'riga ' || :I); I = I + 1; END END"));
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("GRANDE"));
    w.f->ButtonEsegui->click();
    eventi();
    ASSERT_TRUE(w.f->PaginaRisposta());
    // recordCount() gives the rows fetched so far, not the size of the answer. Painting the first
    // page must have read some rows, but fewer than 1000 out of 100000.
    EXPECT_GT(w.f->TabRispTmp.recordCount(), 0);
    EXPECT_LT(w.f->TabRispTmp.recordCount(), 1000);
    EXPECT_FALSE(w.f->TabRispTmp.allFetched());
}

// An answer left at its first page while another user works holds back
// none of the engine's collection; its rows fetched later are read as
// stored then.
TEST(Finestra, AnAnswerLeftAtItsFirstPageHoldsNoSnapshot)
{
    prova_query::Archivio a;
    a.archivio.exec(QStringLiteral("CREATE TABLE GRANDE (ID INTEGER NOT NULL PRIMARY KEY, DESCR VARCHAR(30))"));
    a.archivio.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN "
                                   "INSERT INTO GRANDE VALUES (:I, 'riga ' || :I); I = I + 1; END END"));
    plat::ScriptedMessages m;
    // The table the window is opened on, read as an opener reads it.
    plat::Transaction campi(&a.archivio.db());
    // The window is built by hand here because the shared fixture reads its table in the archive's
    // own transaction. A snapshot held by the opener would keep the oldest snapshot back whatever
    // the answer did, and the check below would measure the wrong transaction.
    campi.params = plat::readOnlyCommittedParams();
    plat::Table tabella(&a.archivio.db(), &campi);
    tabella.setTableName(QStringLiteral("GRANDE"));
    tabella.open();
    warf::TIBLQueryForm f(nullptr, tabella, QStringLiteral("/bin/"), QStringLiteral("/lavoro/"), QStringLiteral("DITTA"),
                          a.archivio.db(), 0);
    f.show();
    eventi();
    f.ButtonEsegui->click();
    eventi();
    ASSERT_TRUE(f.PaginaRisposta()) << m.texts().join('|').toStdString();
    ASSERT_FALSE(f.TabRispTmp.allFetched());

    // A second attachment plays the other user. Each call of the helper runs in a transaction of
    // its own and commits it, so it leaves no snapshot open and moves the transaction counter on.
    auto altro = a.archivio.attachAgain();
    auto valore = [&](const QString& sql) {
        plat::Transaction t(altro.get());
        plat::Statement s(altro.get(), &t);
        s.setSql(sql);
        s.execQuery();
        const QString v = s.eof() ? QString() : s.field(0).asString();
        s.close();
        t.commit();
        return v;
    };
    // Taken after the answer was opened, so a transaction the window already holds has a lower
    // number. If one of them kept a snapshot, the oldest snapshot could not pass this value,
    // however many updates follow.
    const qint64 prima = valore(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong();
    // The IDs run from 0 to 4999, so the row changed is the last one inserted, expected to lie
    // beyond the first page. RETURNING gives the helper a row to read.
    for (int i = 0; i < 20; ++i) valore(QStringLiteral("UPDATE GRANDE SET DESCR = 'cambiata %1' WHERE ID = 4999 RETURNING ID").arg(i));
    eventi();
    EXPECT_GT(valore(QStringLiteral("SELECT MON$OLDEST_SNAPSHOT FROM MON$DATABASE")).toLongLong(), prima);
    // The search has to fetch on until it meets the row. It must find the text of the last update,
    // not "riga 4999", which was stored when the answer was opened.
    ASSERT_TRUE(f.TabRispTmp.locate(QStringLiteral("ID"), 4999));
    EXPECT_EQ(f.TabRispTmp.fieldByName(QStringLiteral("DESCR")).asString(), QStringLiteral("cambiata 19"));
    f.close();
}

// The tool opened by a user reads the user's settings as it opens, then
// waits in its own loop as long as the user keeps it: meanwhile another
// user's settings change and the user database's oldest snapshot moves on.
TEST(Finestra, TheToolOfAUserHoldsNoSnapshotOfTheUserDatabaseWhileItWaits)
{
    prova_query::Archivio a;
    testing_support::TestInstallation inst(false);
    const int utente = inst.addUser(QStringLiteral("mario"));
    const int altro = inst.addUser(QStringLiteral("luigi"));
    plat::ScriptedMessages m;
    plat::Transaction campi(&a.archivio.db());
    campi.params = plat::readOnlyCommittedParams();
    plat::Table tabella(&a.archivio.db(), &campi);
    tabella.setTableName(QStringLiteral("ORDINI"));
    tabella.open();
    warf::TIBLQueryForm f(nullptr, tabella, QStringLiteral("/bin/"), QStringLiteral("/lavoro/"), QStringLiteral("DITTA"),
                          a.archivio.db(), utente);
    qint64 prima = 0, dopo = 0;
    // Queued before showModal(), which does not return until the window closes, so the body runs
    // inside the window's own loop, while the tool is waiting. Closing the window at its end lets
    // the test go on.
    QTimer::singleShot(0, [&] {
        prima = inst.userScalar(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong();
        // Twenty writes for the other user move the transaction counter of the user database on,
        // so that a snapshot held by the open window would fall visibly behind.
        for (int i = 0; i < 20; ++i)
            inst.setUserParameter(altro, QStringLiteral("DITTA"), QStringLiteral("Prova"), QString::number(i));
        eventi();
        dopo = inst.userScalar(QStringLiteral("SELECT MON$OLDEST_SNAPSHOT FROM MON$DATABASE")).toLongLong();
        f.close();
    });
    f.showModal();
    // Both values start at 0, so the check also fails if the timer's body never ran.
    EXPECT_GT(dopo, prima) << "no transaction of the open tool keeps the user database's oldest snapshot";
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join('|').toStdString();
}

TEST(Finestra, CopySqlFillsTheEngineMemo)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    w.condizione(1, QStringLiteral("D'ANGELO"));
    QString testo;
    // The engine's own form comes up modally with the SQL in its memo. The text is copied out
    // before the button ends the form.
    plat::ModalDriver d([&](plat::Form& f) {
        auto* e = dynamic_cast<TIBFQuerForm*>(&f);
        if (!e) return;
        testo = e->MemoPerClipboard->toPlainText();
        e->ButtonOk->click();
    });
    w.f->CopiaSqlClick();
    // The one apostrophe typed in the condition comes out as four, that is, doubled twice.
    EXPECT_TRUE(testo.contains(QStringLiteral("D''''ANGELO")));
    EXPECT_TRUE(m.contains(QStringLiteral("Script SQL copiato!")));
    // Copying the SQL must not run it: the answer table stays closed.
    EXPECT_FALSE(w.f->TabRispTmp.active());
}

TEST(Finestra, JoinDialog)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    // Takes one table through the whole dialog: choice of the table, one pair of linked fields,
    // the fields to show and the kind of join, where 1 is right, 2 is left with conditions and
    // anything else is left. Returns the letter given to the table, or an empty string if the
    // table was refused or the dialog did not end with OK.
    auto riporta = [&](const QString& tabella, const QString& principale, const QString& collegato,
                       const QStringList& campi, int modo) {
        TIBAggForm dlg(w.f.get(), w.f->TabIntTmp, w.tabella, QString(), QString(), QString(), QStringLiteral("DITTA"));
        EXPECT_EQ(dlg.caption(), QStringLiteral("Aggiungi tabella - Ditta: DITTA"));
        dlg.ImpostaTabella(tabella);
        if (!dlg.JoinMostrato()) return QString();
        dlg.ComboPrincipale->setCurrentText(principale);
        dlg.ComboCollegata->setCurrentText(collegato);
        dlg.AggiungiLinkClick();
        for (int r = 0; r < dlg.TabQuTmp2.recordCount(); ++r)
            if (campi.contains(dlg.TabQuTmp2.rowValue(r, 0).toString())) dlg.ScambiaCampo(r);
        (modo == 1 ? dlg.RadioRight : modo == 2 ? dlg.RadioLeftCondizioni : dlg.RadioLeft)->setChecked(true);
        if (tabella == QStringLiteral("ZONE")) {
            dlg.show();
            schermata(&dlg, QStringLiteral("query_aggiungi_tabella"));
        }
        // Read before the rows are written back, while this letter is still the next free one.
        const QString lettera = dlg.ProssimaLettera();
        dlg.RiportaClick();
        return dlg.modalResult() == plat::mrOk ? lettera : QString();
    };
    EXPECT_EQ(riporta(QStringLiteral("CLIENTI"), QStringLiteral("CODICECLIENTE"), QStringLiteral("CODICE"),
                      {QStringLiteral("RAGSOC"), QStringLiteral("CITTA")}, 0),
              QStringLiteral("A"));
    std::vector<TRigaQuery> righe = LeggiRighe(w.f->TabIntTmp);
    // The seven rows of ORDINI, then four for the join: the table's heading, the link and the two
    // chosen fields. Mostra tells them apart: 9 for the heading, 8 for the link, whose Condizione
    // names the field of the main side, and 1 for a shown field.
    ASSERT_EQ(righe.size(), 11u);
    EXPECT_EQ(righe[7].Nome, QStringLiteral("CLIENTI = A"));
    EXPECT_EQ(righe[7].Mostra, 9);
    EXPECT_EQ(righe[7].Numero, 8);
    EXPECT_EQ(righe[8].Nome, QStringLiteral("A.CODICE"));
    EXPECT_EQ(righe[8].Mostra, 8);
    EXPECT_EQ(righe[8].Condizione, QStringLiteral("CODICECLIENTE"));
    EXPECT_EQ(righe[9].Nome, QStringLiteral("A.RAGSOC"));
    EXPECT_EQ(righe[10].Nome, QStringLiteral("A.CITTA"));
    EXPECT_EQ(righe[10].Mostra, 1);

    // The same table as a plain left join is refused; as a right join accepted.
    EXPECT_TRUE(riporta(QStringLiteral("CLIENTI"), QStringLiteral("CODICECLIENTE"), QStringLiteral("CODICE"), {}, 0).isEmpty());
    EXPECT_TRUE(m.contains(QStringLiteral("Tabella gia presente nella Query!")));
    // The main side may be a field of a table joined earlier, here A.CITTA. The letter is B, so
    // the refused attempt before it used none up.
    EXPECT_EQ(riporta(QStringLiteral("ZONE"), QStringLiteral("A.CITTA"), QStringLiteral("DESCR"), {QStringLiteral("DESCR")}, 0),
              QStringLiteral("B"));
    // A table joined as a right join may be joined again.
    EXPECT_EQ(riporta(QStringLiteral("NOTE"), QStringLiteral("CODICE"), QStringLiteral("ID"), {QStringLiteral("TESTO")}, 1),
              QStringLiteral("C"));
    EXPECT_EQ(riporta(QStringLiteral("NOTE"), QStringLiteral("QTA"), QStringLiteral("ID"), {QStringLiteral("TESTO")}, 0),
              QStringLiteral("D"));
    righe = LeggiRighe(w.f->TabIntTmp);
    EXPECT_EQ(righe.back().Nome, QStringLiteral("D.TESTO"));
    // Rows that look right one by one could still make a statement the engine rejects, so the
    // definition with all four joins is run as well.
    w.f->ButtonEsegui->click();
    EXPECT_TRUE(w.f->PaginaRisposta()) << m.texts().join('|').toStdString();

    // A pair added twice is gone; no ticked field is refused.
    TIBAggForm dlg(w.f.get(), w.f->TabIntTmp, w.tabella, QString(), QString(), QString(), QStringLiteral("DITTA"));
    dlg.ImpostaTabella(QStringLiteral("TMP_RSUCC0007_0000"));
    dlg.ComboPrincipale->setCurrentText(QStringLiteral("CODICE"));
    dlg.ComboCollegata->setCurrentText(QStringLiteral("CODICE"));
    dlg.AggiungiLinkClick();
    EXPECT_EQ(dlg.TabQuTmp1.recordCount(), 1);
    dlg.AggiungiLinkClick();
    EXPECT_EQ(dlg.TabQuTmp1.recordCount(), 0);
    dlg.RiportaClick();
    EXPECT_TRUE(m.contains(QStringLiteral("Si prega di creare almeno un collegamento!!")));
    // The pair was taken out by the second click, so this puts it back; the refusal that follows
    // can then only be about the missing fields.
    dlg.AggiungiLinkClick();
    dlg.RiportaClick();
    EXPECT_TRUE(m.contains(QStringLiteral("Si prega di scegliere almeno un campo da visualizzare!!")));
    EXPECT_NE(dlg.modalResult(), plat::mrOk);
}

TEST(Finestra, SumDialogs)
{
    prova_query::Archivio a;
    a.archivio.exec(QStringLiteral("CREATE TABLE VALORI (ID INTEGER, V DOUBLE PRECISION, Z DOUBLE PRECISION)"));
    a.archivio.exec(QStringLiteral("INSERT INTO VALORI VALUES (1, 1.5, 0)"));
    a.archivio.exec(QStringLiteral("INSERT INTO VALORI VALUES (2, 2.25, 0)"));
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("VALORI"));
    w.f->ButtonEsegui->click();
    ASSERT_TRUE(w.f->PaginaRisposta());
    TSommaForm s(w.f.get(), w.f->TabRispTmp, QString(), QString(), QStringLiteral("DITTA"));
    EXPECT_EQ(s.caption(), QStringLiteral("Calcolo somma"));
    s.ComboCampi->setCurrentText(QStringLiteral("V"));
    s.CalcolaClick();
    s.ComboCampi->setCurrentText(QStringLiteral("Z"));
    s.CalcolaClick();
    // 1.5 + 2.25 gives 3.75, shown with a decimal comma. A sum of zero gives an empty text rather
    // than "0", so the second message is blank.
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("3,75"), QString()}));

    TCalcSommaForm c(w.f.get(), a.archivio.db(), QStringLiteral("VALORI"));
    EXPECT_EQ(c.ComboCampo->count(), 3);
    c.EditTitolo->clear();
    c.OkClick();
    EXPECT_EQ(c.modalResult(), plat::mrNone);
    // The title ends up unquoted after "as" in the calculated expression, so one with a space is
    // refused and the dialog stays open, as it does for an empty title.
    c.EditTitolo->setText(QStringLiteral("Tot V"));
    c.OkClick();
    EXPECT_EQ(c.modalResult(), plat::mrNone) << "a title the answer cannot take";
    c.EditTitolo->setText(QStringLiteral("Tot"));
    c.OkClick();
    EXPECT_EQ(c.modalResult(), plat::mrOk);

    // The pop-up item writes the sum into the chosen field's row.
    w.f->ButtonRitorna->click();
    // Set up before the menu item is triggered, because the item opens the dialog modally and
    // would not return without someone to fill it in.
    plat::ModalDriver d([](plat::Form& f) {
        auto* s = dynamic_cast<TCalcSommaForm*>(&f);
        ASSERT_TRUE(s);
        s->ComboCampo->setCurrentText(QStringLiteral("V"));
        s->EditTitolo->setText(QStringLiteral("TOTV"));
        s->OkClick();
    });
    // The item is found by its exact text, so changing the wording of the menu makes the search
    // fail here.
    QAction* voce = nullptr;
    for (QAction* x : w.f->PopupDefinizione->actions())
        if (x->text() == QStringLiteral("Inserisci somma con raggruppamento corrente")) voce = x;
    ASSERT_TRUE(voce);
    voce->trigger();
    QString scritta;
    for (const TRigaQuery& r : LeggiRighe(w.f->TabIntTmp))
        if (r.Nome == QStringLiteral("V")) scritta = r.Condizione;
    // The sum goes into the Condizione of the row of the field it adds up, with the title typed in
    // the dialog as the column's name.
    EXPECT_EQ(scritta, QStringLiteral("(Calc (Sum(V)) as TOTV)"));
}

using Apri = int32_t (*)(int32_t, int32_t);

TEST(Finestra, F8OnTheCausalsGridOpensTheQueryWindowFromTheExport)
{
    testing_support::TestInstallation inst;
    {
        // The parameter and warehouse tables are put in place over a connection that ends with
        // this block, before the causals window is opened.
        plat::Database db;
        db.databaseName = inst.companyArchive();
        db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
        db.connect();
        Schema s;
        DichiaraSchemaParametri(s);
        DichiaraSchemaMagazzino(s);
        applySchema(db, s);
        db.disconnect();
    }
    const int utente = inst.addUser(QStringLiteral("mario"));
    testing_support::CartellaProgrammi cartella(inst.programFolder());
    // As the module does when it loads: the query tool is the grids' F8 opener.
    RegistraQueryTool();
    const Apri apri = ShowCauMag1FormX;
    ASSERT_EQ(apri(utente, inst.addWindowLog(utente, QStringLiteral("ShowCauMag1FormX"))), 0);
    // The export returns only a status, so the window is looked up among the visible top-level
    // widgets, and its grid by the class name in the meta-object.
    QWidget* finestra = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("TCauMag1Form") && w->isVisible()) finestra = w;
    ASSERT_NE(finestra, nullptr);
    QTableView* griglia = nullptr;
    for (QTableView* v : finestra->findChildren<QTableView*>())
        if (QString::fromLatin1(v->metaObject()->className()) == QStringLiteral("warf::TZynGrid")) griglia = v;
    ASSERT_NE(griglia, nullptr);

    QString titolo, primoCampo;
    QStringList messaggi;
    QTimer guardia;
    // F8 opens the query window from within sendEvent(), which comes back only when that window
    // closes. The timer fires in the meantime, notes the title and the first field, and closes it.
    // Message boxes are closed too, as one left open would block the run, and their texts explain
    // a failure.
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (w->objectName() == QStringLiteral("TIBLQueryForm")) {
                titolo = w->windowTitle();
                if (auto* g = w->findChild<QTableView*>(QStringLiteral("GridDefinizione")))
                    primoCampo = g->model()->index(0, 0).data().toString();
                w->close();
            } else if (QString::fromLatin1(w->metaObject()->className()) == QStringLiteral("QMessageBox")) {
                messaggi << w->property("text").toString();
                w->close();
            }
        }
    });
    guardia.start(50);
    griglia->setFocus();
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(griglia, &f8);
    guardia.stop();
    EXPECT_EQ(titolo, QStringLiteral("Query - Ditta: DITTA")) << messaggi.join('|').toStdString();
    // The first definition row names the first field of the grid's table, which shows that the
    // window was opened on that table and not merely opened.
    EXPECT_EQ(primoCampo, QStringLiteral("CODICE"));
    finestra->close();
    eventi();
}

} // namespace

TEST(Finestra, JoinDialogGrownForItsTableStaysOnTheScreen)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    TIBAggForm dlg(w.f.get(), w.f->TabIntTmp, w.tabella, QString(), QString(), QString(), QStringLiteral("DITTA"));
    dlg.show();
    eventi();
    EXPECT_EQ(dlg.focusWidget(), dlg.ButtonTabella) << "the keyboard starts on the table choice";
    // Choosing a table reveals the join part and makes the dialog taller, after it has already
    // been placed on the screen.
    dlg.ImpostaTabella(QStringLiteral("CLIENTI"));
    ASSERT_TRUE(dlg.JoinMostrato());
    const QRect schermo = dlg.screen()->availableGeometry();
    // The frame includes the title bar and the borders, and the available area leaves out panels
    // and docks, so all of the dialog must be within reach, not just its contents.
    EXPECT_TRUE(schermo.contains(dlg.frameGeometry())) << dlg.frameGeometry().y() << "+" << dlg.frameGeometry().height();
}
