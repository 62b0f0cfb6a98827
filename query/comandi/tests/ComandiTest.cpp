// The commands of the query window driven offscreen: the definition keys
// as a table of cases, COUNT on a locked definition, the answer keys, the
// ordering lines, the one-record view, the removal of a joined table and
// the advanced menu; screenshots of the dialogs go to the build folder.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "platform/db/Table.h"
#include "platform/ui/Messages.h"
#include "query/DialoghiQuery.h"
#include "query/IBLQuery.h"
#include "query/comandi/ComandiQuery.h"
#include "query/dialoghi/DialoghiDefinizione.h"
#include "query/tests/Archivio.h"
#include "query/tests/Finestra.h"
#include "query/tests/Schermo.h"

using namespace warf;

namespace {

// Drives the query window and its dialogs through their key handlers and buttons, then checks the
// definition rows, the answer's SQL lines and the messages shown. A test typically builds an
// archive, scripted messages and a window, in that order, and registers a ModalDriver before the
// action that opens a dialog, since the driver fills in and closes the dialog while that action is
// still running. ScriptedMessages collects texts until cleared, so tests that look for one
// action's message call clear first. The text functions for ordering and memo lines are checked
// directly, without a window.
const QString kBloccata = QStringLiteral("Attenzione: operazione non possibile, la Query è bloccata!");

using prova_query::eventi;
using prova_query::schermata;

using Finestra = prova_query::Finestra;

} // namespace

TEST(Comandi, DefinitionKeysTableOfCases)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    // For F10 `basso` carries the single typed value and `alto` is not used; for F4 and F5 both
    // stay empty, as no dialog is filled in.
    struct Caso {
        const char* campo;
        const char* prima;
        int tasto;
        const char* basso;
        const char* alto;
        const char* atteso;
    };
    // Bounds 9 and 10 pass and 10 and 9 fail because numeric bounds compare as numbers; as texts
    // "10" would come before "9". The decimal comma of 1,5 becomes a point. A value that does not
    // read as a number, such as 1) OR (1=1, is written as one quoted text even on the numeric QTA,
    // so it cannot add a condition of its own.
    const Caso casi[] = {
        {"DESCR", "", Qt::Key_F4, "", "", "("},
        {"DESCR", "(", Qt::Key_F4, "", "", "()"},
        {"PREZZO", "PREZZO>1", Qt::Key_F4, "", "", "(PREZZO>1"},
        {"DATADOC", "", Qt::Key_F6, "", "31/12/2020", "(DATADOC<='31/12/2020')"},
        {"DATADOC", "", Qt::Key_F6, "1/1/2020", "", "(DATADOC>='01/01/2020')"},
        {"QTA", "", Qt::Key_F6, "1", "9", "(QTA>=1)AND(QTA<=9)"},
        {"PREZZO", "", Qt::Key_F6, "1,5", "9", "(PREZZO>=1.5)AND(PREZZO<=9)"},
        {"QTA", "(QTA=3)", Qt::Key_F6, "", "", "(QTA=3)"},
        {"QTA", "", Qt::Key_F6, "9", "10", "(QTA>=9)AND(QTA<=10)"},
        {"QTA", "(QTA=3)", Qt::Key_F6, "10", "9", "(QTA=3)"},
        {"QTA", "(QTA=3)", Qt::Key_F6, "uno", "", "(QTA=3)"},
        {"DESCR", "", Qt::Key_F10, "D'ANGELO", "", "(DESCR='D''ANGELO')"},
        {"PREZZO", "", Qt::Key_F10, "2,25", "", "(PREZZO=2.25)"},
        {"QTA", "", Qt::Key_F10, "1) OR (1=1", "", "(QTA='1) OR (1=1')"},
        {"DESCR", "X", Qt::Key_F5, "", "", "XDESCR"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.prima + " " + c.basso + "/" + c.alto);
        w.scrivi(QString::fromUtf8(c.campo), QString::fromUtf8(c.prima));
        m.clear();
        // One driver serves both dialogs: the cast tells whether F6 opened the range form or F10
        // the value form.
        plat::ModalDriver d([&](plat::Form& f) {
            if (auto* r = dynamic_cast<TRangeForm*>(&f)) {
                r->EditDa->setText(QString::fromUtf8(c.basso));
                r->EditA->setText(QString::fromUtf8(c.alto));
                r->ButtonOk->click();
            } else if (auto* v = dynamic_cast<TJovIn1Form*>(&f)) {
                v->Edit1->setText(QString::fromUtf8(c.basso));
                f.setModalResult(plat::mrOk);
            }
        });
        EXPECT_TRUE(w.f->TastoDefinizione(c.tasto));
        EXPECT_EQ(w.cond(), QString::fromUtf8(c.atteso));
        // True when F6 leaves the condition as it was although a lower bound was typed, as with
        // 10/9 and "uno". The `*c.basso` test excludes the row with both bounds empty, which also
        // changes nothing but shows no message.
        const bool rifiutato = QString::fromUtf8(c.atteso) == QString::fromUtf8(c.prima) && c.tasto == Qt::Key_F6 &&
                               *c.basso;
        EXPECT_EQ(m.contains(QStringLiteral("Impostare correttamente i valori del range")), rifiutato);
        // F4 on an empty condition leaves its cell open for typing, so the focus goes back to the
        // grid before the next case.
        w.f->GridDefinizione->setFocus();
    }
}

TEST(Comandi, F3TogglesOnlyFieldRowsOfAnUnlockedDefinitionAndCountOnLocked)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    // QTA starts shown, so F3 takes it from 1 to 0 and the double click brings it back to 1,
    // showing that both go through the same toggle.
    w.vai(QStringLiteral("QTA"));
    w.f->TastoDefinizione(Qt::Key_F3);
    EXPECT_EQ(w.mostra(), 0);
    w.f->DoppioClickDefinizione();
    EXPECT_EQ(w.mostra(), 1);
    // A join row keeps its kind under F3, since the kind says what the row is and not whether a
    // field is shown.
    w.scrivi(QStringLiteral("DESCR"), QStringLiteral("CLIENTI = A"), mqLeftJoin);
    w.f->TastoDefinizione(Qt::Key_F3);
    EXPECT_EQ(w.mostra(), mqLeftJoin);
    w.f->QueryBloccata = true;
    w.vai(QStringLiteral("QTA"));
    w.f->TastoDefinizione(Qt::Key_F3);
    EXPECT_EQ(w.mostra(), 1);

    // COUNT is allowed on the locked definition, unlike the F3 just refused. The dialog must
    // already propose the name TOT and the current row's field, so the test changes neither before
    // pressing OK.
    plat::ModalDriver d([&](plat::Form& f) {
        auto* c = dynamic_cast<TQRaggruppamentiForm*>(&f);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->EditNome->text(), QStringLiteral("TOT"));
        EXPECT_EQ(c->EditCampo->text(), QStringLiteral("QTA"));
        c->CheckDeseleziona->setChecked(true);
        schermata(c, QStringLiteral("query_conteggio"));
        c->ButtonOk->click();
    });
    w.f->ButtonCount->click();
    w.vai(QStringLiteral("QTA"));
    EXPECT_EQ(w.cond(), QStringLiteral("(CALC (COUNT(QTA)) AS TOT)"));
    EXPECT_EQ(w.mostra(), 1);
    // The messages were never cleared, so the refusal left by F3 on the locked definition is still
    // found here.
    EXPECT_TRUE(m.contains(kBloccata));
}

TEST(Comandi, OrderingLinesAndStatementWithoutThem)
{
    // Place 1 = third column, place 2 = first, descending.
    const QStringList o = RigheOrdinamento({10200, 0, 100});
    // A code holds the sort place in its hundreds and adds 10000 for descending: 10200 is place 2
    // descending, 100 is place 1. The lines name columns by position counted from 1, so the third
    // column comes first as "3, ", followed by "1".
    EXPECT_EQ(o, (QStringList{"ORDER BY", "3, ", "1", "DESCENDING"}));
    // Codes below 100 hold no sort place, whatever their last two digits are, and so give no ORDER
    // BY at all.
    EXPECT_TRUE(RigheOrdinamento({0, 11, 2}).isEmpty());
    const QStringList sql{"SELECT", "A", "FROM X"};
    EXPECT_EQ(SenzaOrdinamento(sql + o), sql);
    EXPECT_EQ(SenzaOrdinamento(sql), sql);
    // Three lines of 60 characters fit the width of 100, so only the CR LF pairs break the text.
    EXPECT_EQ(RigheTesto(QString(60, 'a') + "\r\n" + QString(60, 'b') + "\r\n" + QString(60, 'c')).size(), 3);
    // The two words and the blank make 111 characters, more than the 100 allowed, so the second
    // word moves down whole and the blank between them is dropped.
    const QStringList parole = RigheTesto(QString(70, 'x') + " " + QString(40, 'y'));
    EXPECT_EQ(parole, (QStringList{QString(70, 'x'), QString(40, 'y')}));
    // A single word of 230 characters has no blank to break at and is cut into pieces of 100, 100
    // and 30.
    EXPECT_EQ(RigheTesto(QString(230, 'z')).size(), 3);
}

TEST(Comandi, AnswerKeysOrderingAndOneRecordView)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    w.f->ButtonEsegui->click();
    eventi();
    ASSERT_TRUE(w.f->PaginaRisposta());
    plat::Dataset& r = w.f->TabRispTmp;
    const int n = r.fieldCount();
    ASSERT_GE(n, 3);

    // F5 three times brings the display back.
    w.f->GridRisposta->setCurrentIndex(w.f->GridRisposta->model()->index(0, 2));
    // The starting kind is remembered rather than assumed, so the check holds whichever of the
    // three steps of the F5 cycle the column begins on.
    const int prima = w.f->Motore()->TipoRaggruppamento(2);
    for (int i = 0; i < 3; ++i) w.f->TastoRisposta(Qt::Key_F5);
    EXPECT_EQ(w.f->Motore()->TipoRaggruppamento(2), prima);

    // Ordering: CODICE descending, then the previous ordering goes.
    plat::ModalDriver d([&](plat::Form& f) {
        auto* o = dynamic_cast<TOrdETotForm*>(&f);
        if (!o) return;
        // The same driver answers both orderings. Row 0 of the list is CODICE the first time; the
        // second time CODICE is already in the key, so row 0 is DESCR.
        o->ListBox1->setCurrentRow(0);
        o->AggiungiAChiave();
        o->RadioDecrescente->setChecked(true);
        schermata(o, QStringLiteral("query_ordinamento"));
        o->AggiornaClick();
    });
    w.f->OrdinaETotaliClick();
    QStringList sql = w.f->TabRispTmp.RigheSql();
    // Checked before the `mid` call below, whose start would be negative with fewer than three
    // lines.
    ASSERT_GE(sql.size(), 3);
    EXPECT_EQ(sql.mid(sql.size() - 3), (QStringList{"ORDER BY", "1", "DESCENDING"}));
    ASSERT_TRUE(r.active());
    r.first();
    // The archive holds four orders, so descending on CODICE puts number 4 first. This proves that
    // the answer was run again and not merely that its text changed.
    EXPECT_EQ(r.fieldByName("CODICE").asInteger(), 4);
    w.f->OrdinaETotaliClick();
    sql = w.f->TabRispTmp.RigheSql();
    // The second ordering adds DESCR to the key and replaces the lines.
    EXPECT_EQ(sql.count(QStringLiteral("ORDER BY")), 1);
    EXPECT_EQ(sql.mid(sql.size() - 4), (QStringList{"ORDER BY", "1, ", "2", "DESCENDING"}));
    eventi();

    // F3 hides down to one column and no further.
    for (int i = 0; i < n + 2; ++i) {
        w.f->GridRisposta->setCurrentIndex(w.f->GridRisposta->model()->index(0, 0));
        w.f->TastoRisposta(Qt::Key_F3);
    }
    int visibili = 0;
    for (int c = 0; c < r.fieldCount(); ++c) visibili += r.field(c)->visible;
    EXPECT_EQ(visibili, 1);
    // F4 shows all the hidden columns at once, bringing the count back to n.
    w.f->TastoRisposta(Qt::Key_F4);
    visibili = 0;
    for (int c = 0; c < r.fieldCount(); ++c) visibili += r.field(c)->visible;
    EXPECT_EQ(visibili, n);

    w.f->NumeroRecordClick();
    EXPECT_TRUE(m.contains(QStringLiteral("Numero record presenti: 4")));
}

TEST(Comandi, OneRecordViewBreaksAMemoIntoRowsNamedByTheColumn)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    a.archivio.exec(QStringLiteral("CREATE TABLE SCHEDE (ID INTEGER, NOTE BLOB SUB_TYPE TEXT)"));
    a.archivio.exec(QStringLiteral("INSERT INTO SCHEDE VALUES (1, '") + QString(60, 'a') + QStringLiteral("' || ASCII_CHAR(13) || ASCII_CHAR(10) || '") +
                    QString(60, 'b') + QStringLiteral("' || ASCII_CHAR(13) || ASCII_CHAR(10) || '") + QString(60, 'c') +
                    QStringLiteral("')"));
    Finestra w(a, QStringLiteral("SCHEDE"));
    w.f->ButtonEsegui->click();
    eventi();
    ASSERT_TRUE(w.f->PaginaRisposta());
    w.f->TastoRisposta(Qt::Key_F7);
    ASSERT_TRUE(w.f->VistaRecordSingolo);
    // One row for ID plus three for NOTE, whose text holds three lines separated by CR LF. Each
    // continuation row repeats the column name, as the next check shows.
    EXPECT_EQ(w.f->TabRecTmp.recordCount(), 4);
    QStringList nomi;
    for (w.f->TabRecTmp.first(); !w.f->TabRecTmp.eof(); w.f->TabRecTmp.next())
        nomi << w.f->TabRecTmp.fieldByName("NomeCampo").asString();
    EXPECT_EQ(nomi, (QStringList{"ID", "NOTE", "NOTE", "NOTE"}));
    // The data width follows the longest line of the memo, 60 characters, not the 184 of the whole
    // text.
    EXPECT_EQ(w.f->LarghezzaDatoRecord, 60);
    EXPECT_FALSE(w.f->ButtonOrdTot->isVisible());
    EXPECT_TRUE(w.f->ButtonChiudiRisposta->isVisible());
    schermata(w.f.get(), QStringLiteral("query_record_singolo"));
    w.f->ButtonFlip->click();
    EXPECT_FALSE(w.f->VistaRecordSingolo);
    EXPECT_TRUE(w.f->ButtonOrdTot->isVisible());
}

TEST(Comandi, RemovalOfAJoinedTable)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    const std::vector<TRigaQuery> base = LeggiRighe(w.f->TabIntTmp);
    std::vector<TRigaQuery> righe = base;
    int n = int(righe.size());
    // ZONE is joined through CLIENTI: the link row of letter B has A.ZONA as its condition.
    // CLIENTI therefore cannot go while ZONE is present, which fixes the order of the removals
    // below.
    righe.push_back({++n, "CLIENTI = A", mqLeftJoin, ""});
    righe.push_back({++n, "A.CODICE", mqLink, "CODICECLIENTE"});
    righe.push_back({++n, "A.RAGSOC", 1, ""});
    righe.push_back({++n, "ZONE = B", mqLeftJoin, ""});
    righe.push_back({++n, "B.CODICE", mqLink, "A.ZONA"});
    righe.push_back({++n, "B.DESCR", 1, ""});
    // Raised around the rewrite just as when a saved definition is loaded, so the window takes the
    // rows as its own update and not as the user's.
    w.f->AggiornamentoInterno = true;
    ScriviRighe(w.f->TabIntTmp, righe);
    w.f->AggiornamentoInterno = false;
    ASSERT_EQ(LeggiRighe(w.f->TabIntTmp).size(), righe.size());

    QString scelta = QStringLiteral("CLIENTI = A");
    int volte = 0;
    plat::ModalDriver d([&](plat::Form& f) {
        auto* e = dynamic_cast<TEliminaForm*>(&f);
        ASSERT_TRUE(e);
        // The dialog opens three times: for CLIENTI with both tables listed (2 - 0), for ZONE with
        // both still listed, and for CLIENTI again once ZONE is gone (2 - 1). `volte` grows only
        // on the CLIENTI turns.
        EXPECT_EQ(e->ComboTabella->count(), scelta.startsWith(QStringLiteral("CLIENTI")) ? 2 - volte++ : 2);
        e->ComboTabella->setCurrentText(scelta);
        e->ButtonOk->click();
    });
    w.f->EliminaTabellaClick();
    // The refused removal must leave the definition whole, with all six added rows in place.
    EXPECT_EQ(LeggiRighe(w.f->TabIntTmp).size(), righe.size());
    EXPECT_GE(m.find(QStringLiteral("Cancellazione Impossibile: la tabella da eliminare")), 0);

    scelta = QStringLiteral("ZONE = B");
    m.answer(plat::mrOk);
    w.f->EliminaTabellaClick();
    EXPECT_TRUE(m.contains(QStringLiteral("Elimino la tabella e gli elementi ad essa collegata?")));
    // Of the six added rows the three of ZONE are gone: its header, its link and B.DESCR. The
    // three of CLIENTI stay until the next removal.
    EXPECT_EQ(LeggiRighe(w.f->TabIntTmp).size(), base.size() + 3);
    scelta = QStringLiteral("CLIENTI = A");
    m.answer(plat::mrOk);
    w.f->EliminaTabellaClick();
    EXPECT_EQ(LeggiRighe(w.f->TabIntTmp).size(), base.size());

    w.f->QueryBloccata = true;
    m.clear();
    w.f->EliminaTabellaClick();
    EXPECT_TRUE(m.contains(kBloccata));
}

TEST(Comandi, AdvancedMenuChecksInOrder)
{
    plat::ScriptedMessages m;
    {
        // Locked and chained: only the lock message.
        TElabAvanForm f(nullptr, 1, true, false, true, QStringLiteral("DITTA"));
        f.show();
        schermata(&f, QStringLiteral("query_elaborazioni_avanzate"));
        f.ButtonCampiVisibili->click();
        EXPECT_EQ(m.texts(), QStringList{kBloccata});
        // A refused command leaves Comando empty, so there is nothing for the window to carry out
        // after the dialog.
        EXPECT_TRUE(f.Comando.isEmpty());
        f.ButtonEliminaSuccessiva->click();
        EXPECT_EQ(m.texts().last(), QStringLiteral("Attenzione: operazione non possibile, query bloccata!"));
        // The lock command is accepted on a definition already locked, unlike the two commands
        // before it.
        f.ButtonBlocca->click();
        EXPECT_EQ(f.Comando, QStringLiteral("BloccaQuery"));
    }
    {
        // Level 0, not locked and without blocks: each of the three buttons meets its own missing
        // precondition, and the messages must come in click order.
        TElabAvanForm f(nullptr, 0, true, false, false, QStringLiteral("DITTA"));
        m.clear();
        f.ButtonPrecedente->click();
        f.ButtonAffianca->click();
        f.ButtonTogliAffiancata->click();
        EXPECT_EQ(m.texts(),
                  (QStringList{"Attenzione: operazione non possibile, nessuna query precedente!",
                               "Attenzione: operazione non possibile, la Query deve essere bloccata!",
                               "Attenzione: operazione non possibile, la Query deve avere almeno un affiancamento!"}));
    }
    prova_query::Archivio a;
    Finestra w(a, QStringLiteral("ORDINI"));
    plat::ModalDriver d([&](plat::Form& f) {
        if (auto* e = dynamic_cast<TElabAvanForm*>(&f)) {
            // Here the menu is opened by the window itself. The chain command passes the menu and
            // is then refused by the window, which is not in history mode.
            EXPECT_EQ(e->ButtonAffianca->text(), QStringLiteral("Affiancamento tramite UNION"));
            e->ButtonSuccessiva->click();
        }
    });
    m.clear();
    w.f->ButtonElabAvanzate->click();
    EXPECT_TRUE(m.contains(QStringLiteral("Operazione possibile solo in modalità Archivio Storico")));
}

TEST(Comandi, SortDialogRefusesThe32ndField)
{
    plat::ScriptedMessages m;
    plat::MemTable t;
    // One field more than the 32 attempts, so the list still has a row to offer when the last one
    // is refused for the limit of 31.
    for (int i = 0; i < 33; ++i) t.addField(QStringLiteral("C%1").arg(i), plat::FieldType::Integer);
    t.open();
    std::array<int, 256> codici{};
    TOrdETotForm f(nullptr, t, codici, QStringLiteral("DITTA"));
    for (int i = 0; i < 32; ++i) {
        f.ListBox1->setCurrentRow(0);
        f.AggiungiAChiave();
    }
    EXPECT_EQ(f.ListBox2->count(), 31);
    EXPECT_TRUE(m.contains(QStringLiteral("Attenzione: Troppi campi in Chiave di ordinamento")));
    // Set after the dialog was built, yet kept in the result: the dialog works on the caller's
    // array, and adds place 1 as 100 to the 5 already there.
    codici[0] = 5;
    f.AggiornaClick();
    EXPECT_EQ(codici[0], 105);
    // Fields were taken in column order, so column index 30 has place 31, written as 3100. Index
    // 31 is the refused field and keeps code 0.
    EXPECT_EQ(codici[30], 3100);
    EXPECT_EQ(codici[31], 0);
}

TEST(Comandi, AnswerPageEventsMakeThePrintWriteItsProjectAgain)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    // Raised by hand before the run, so that finding it false afterwards can only come from
    // showing the answer page.
    w.f->Stampa.ProgettoPronto = true;
    w.f->ButtonEsegui->click();
    eventi();
    ASSERT_TRUE(w.f->PaginaRisposta());
    EXPECT_FALSE(w.f->Stampa.ProgettoPronto) << "showing the answer page";
    struct Caso {
        const char* nome;
        std::function<void()> evento;
    };
    // The order matters for the last two cases: the one-record button opens that view and F7 then
    // leaves it. F4 likewise follows F3, showing again the column just hidden.
    const std::vector<Caso> casi{
        {"F3", [&] { w.f->TastoRisposta(Qt::Key_F3); }},
        {"F4", [&] { w.f->TastoRisposta(Qt::Key_F4); }},
        {"F5", [&] { w.f->TastoRisposta(Qt::Key_F5); }},
        {"one-record button", [&] { w.f->ButtonFlip->click(); }},
        {"F7 back to the list", [&] { w.f->TastoRisposta(Qt::Key_F7); }},
    };
    for (const Caso& c : casi) {
        w.f->GridRisposta->setCurrentIndex(w.f->GridRisposta->model()->index(0, 1));
        // Raised again for each case; otherwise the first event would leave it false and the later
        // ones would pass without doing anything.
        w.f->Stampa.ProgettoPronto = true;
        c.evento();
        EXPECT_FALSE(w.f->Stampa.ProgettoPronto) << c.nome;
    }
    // A key the print does not depend on leaves the project as it is.
    w.f->Stampa.ProgettoPronto = true;
    w.f->TastoRisposta(Qt::Key_F6);
    EXPECT_TRUE(w.f->Stampa.ProgettoPronto);
}

namespace {

using testing_support::DigitaTesto;
using testing_support::PremiTasto;

// The condition cell of the definition's current row.
QModelIndex cellaCondizione(Finestra& w)
{
    // The column is found by its header text, so it does not depend on the column order. The row
    // is recNo() unshifted, which makes that number count from zero.
    auto* m = w.f->GridDefinizione->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Condizione"))
            return m->index(w.f->TabIntTmp.recNo(), c);
    // An invalid index when no column has that header.
    return {};
}

// Types into the condition cell of a row as a user does: the first key
// opens the cell, the rest go to its editor. Answers the editor.
QWidget* digita(Finestra& w, const QString& nome, const QString& testo)
{
    w.vai(nome);
    // Pending events are handled first, so the grid has settled on the new row before its index is
    // taken.
    eventi();
    const QModelIndex i = cellaCondizione(w);
    w.f->GridDefinizione->setCurrentIndex(i);
    DigitaTesto(w.f->GridDefinizione, testo.left(1));
    // Null when the first key did not open the cell; callers use this to tell a cell that can be
    // typed into from one that cannot.
    QWidget* e = w.f->GridDefinizione->indexWidget(i);
    if (e) DigitaTesto(e, testo.mid(1));
    return e;
}

} // namespace

TEST(Comandi, ConditionsAreTypedIntoFieldRowsAndReachTheRowBeforeAnyCommand)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));

    // Typed, then F4 from the open cell: the typed text gets its parenthesis.
    QWidget* e = digita(w, QStringLiteral("QTA"), QStringLiteral("(QTA>1"));
    ASSERT_TRUE(e) << "the condition of a field row opens for typing";
    // The key goes to the open editor, not to the grid. The typed "(QTA>1" begins with a
    // parenthesis, so F4 closes it, which works only if the text reaches the row before the
    // command reads it.
    PremiTasto(e, Qt::Key_F4);
    w.vai(QStringLiteral("QTA"));
    EXPECT_EQ(w.cond(), QStringLiteral("(QTA>1)"));

    // F4 on an empty condition opens the cell with the cursor after "(".
    w.scrivi(QStringLiteral("DESCR"), QString());
    w.f->GridDefinizione->setCurrentIndex(cellaCondizione(w));
    w.f->TastoDefinizione(Qt::Key_F4);
    e = w.f->GridDefinizione->indexWidget(cellaCondizione(w));
    ASSERT_TRUE(e);
    // The cell already holds "(", so the typed text lands after it and the second F4 appends the
    // closing parenthesis.
    DigitaTesto(e, QStringLiteral("DESCR LIKE 'viti%'"));
    PremiTasto(e, Qt::Key_F4);
    w.vai(QStringLiteral("DESCR"));
    EXPECT_EQ(w.cond(), QStringLiteral("(DESCR LIKE 'viti%')"));

    // What is still in an open cell takes part in the run.
    w.scrivi(QStringLiteral("DESCR"), QString());
    // The LIKE condition on DESCR was emptied just before, leaving QTA>1 in its row and PREZZO>10
    // in the open cell. The run is started without closing that cell.
    e = digita(w, QStringLiteral("PREZZO"), QStringLiteral("(PREZZO>10)"));
    ASSERT_TRUE(e);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(e));
    EXPECT_EQ(qobject_cast<QLineEdit*>(e)->maxLength(), 1024) << "no more than the row keeps";
    w.f->ButtonEsegui->click();
    ASSERT_TRUE(w.f->PaginaRisposta()) << m.texts().join(" | ").toStdString();
    w.f->TabRispTmp.fetchAll();
    EXPECT_EQ(w.f->TabRispTmp.recordCount(), 1) << "QTA>1 and PREZZO>10";
    w.f->ButtonRitorna->click();

    // The lock row's condition is the command's alone.
    std::vector<TRigaQuery> r = w.righe();
    r.push_back({int(r.size()) + 1, QStringLiteral("QUERY BLOCCATA"), mqBlocco, QStringLiteral("chiave")});
    w.imposta(r);
    // No editor opens on the lock row, so nothing is typed and its condition "chiave" stays.
    EXPECT_FALSE(digita(w, QStringLiteral("QUERY BLOCCATA"), QStringLiteral("x")));
    EXPECT_EQ(w.cond(), QStringLiteral("chiave"));
}

TEST(Comandi, ColumnNameDialogsRefuseANameTheAnswerCannotTakeAndStayOpen)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    // `nome` fills in what else the dialog needs before OK and answers its name box, or null when
    // another form opened.
    struct Caso {
        const char* campo;
        std::function<void()> apri;
        std::function<QLineEdit*(plat::Form&)> nome;
        const char* atteso;
    };
    const Caso casi[] = {
        {"QTA", [&] { w.f->ButtonCount->click(); },
         [](plat::Form& f) {
             auto* c = dynamic_cast<TQRaggruppamentiForm*>(&f);
             return c ? c->EditNome : nullptr;
         },
         "(CALC (COUNT(QTA)) AS N_RIGHE)"},
        {"PREZZO", [&] { w.f->TastoDefinizione(Qt::Key_F7); },
         [](plat::Form& f) {
             auto* c = dynamic_cast<TFormuleForm*>(&f);
             if (c) c->EditFormula->setText(QStringLiteral("PREZZO*2"));
             return c ? c->EditNomeCampoRisposta : nullptr;
         },
         "(CALC (PREZZO*2) AS N_RIGHE)"},
        {"DATADOC", [&] { w.f->TastoDefinizione(Qt::Key_F8); },
         [](plat::Form& f) {
             auto* c = dynamic_cast<TRaggMesiForm*>(&f);
             if (c) c->RadioAnno->setChecked(true);
             return c ? c->EditNome : nullptr;
         },
         "(EXTRACT (YEAR from DATADOC)) AS N_RIGHE"},
    };
    // One name with a blank, one beginning with a digit and one with a parenthesis.
    const QStringList sbagliati{"NUMERO RIGHE", "1TOT", "TOT)"};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.campo);
        w.vai(QString::fromUtf8(c.campo));
        QStringList rifiutati;
        plat::ModalDriver d([&](plat::Form& f) {
            QLineEdit* nome = c.nome(f);
            ASSERT_TRUE(nome);
            auto* ok = f.findChild<QPushButton*>(QStringLiteral("ButtonOk"));
            ASSERT_TRUE(ok);
            for (const QString& n : sbagliati) {
                m.clear();
                nome->setText(n);
                ok->click();
                // Counted as refused only when the refusal is the first message since the clear
                // and the dialog has no result yet, which means it is still open.
                if (m.find(QStringLiteral(" non valido: usare lettere")) == 0 && f.modalResult() == plat::mrNone)
                    rifiutati << n;
            }
            // The same dialog then takes a good name, proving that the refusals left it usable.
            nome->setText(QStringLiteral("N_RIGHE"));
            ok->click();
        });
        // Returns after the driver has closed the dialog, so `rifiutati` is complete when it is
        // compared.
        c.apri();
        EXPECT_EQ(rifiutati, sbagliati);
        w.vai(QString::fromUtf8(c.campo));
        EXPECT_EQ(w.cond(), QString::fromUtf8(c.atteso));
    }
}

TEST(Comandi, AnswerAndOneRecordViewShowTheirTextsWhole)
{
    prova_query::Archivio a;
    a.archivio.exec(QStringLiteral("UPDATE ORDINI SET DESCR = 'Viti autofilettanti testa svasata 4x40mm' WHERE CODICE = 1"));
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    w.f->ButtonEsegui->click();
    ASSERT_TRUE(w.f->PaginaRisposta());
    QTableView* g = w.f->GridRisposta;
    // Text widths are measured with the grid's own font, the only way they can be compared with
    // its column widths.
    const QFontMetrics fm(g->font());
    auto* mod = g->model();
    for (int c = 0; c < mod->columnCount(); ++c)
        if (mod->headerData(c, Qt::Horizontal).toString() == QStringLiteral("DESCR"))
            for (int r = 0; r < mod->rowCount(); ++r)
                EXPECT_LE(fm.horizontalAdvance(mod->index(r, c).data().toString()), g->columnWidth(c)) << r;

    w.f->MostraUnRecord();
    ASSERT_TRUE(w.f->VistaRecordSingolo);
    // The same model pointer now describes the one-record view, with one column for names and one
    // for data.
    ASSERT_EQ(mod->columnCount(), 2);
    for (int r = 0; r < mod->rowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_LE(fm.horizontalAdvance(mod->index(r, c).data().toString()), g->columnWidth(c)) << r << " " << c;
}
