// The field choice and the lock of the query window, driven offscreen
// through the advanced menu as a user would; screenshots to the build folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include "platform/ui/Messages.h"
#include "query/comandi/ComandiQuery.h"
#include "query/dialoghi/BloccoQuery.h"
#include "query/dialoghi/CampiVisibili.h"
#include "query/dialoghi/DialoghiDefinizione.h"
#include "query/tests/Finestra.h"

using namespace warf;
using prova_query::Finestra;
using prova_query::schermata;

namespace {

const QString kBloccata = QStringLiteral("Attenzione: operazione non possibile, la Query è bloccata!");

// Opens the advanced menu, presses `bottone` and hands the dialog the
// command opens to `azione`.
void comandoAvanzato(Finestra& w, QPushButton* TElabAvanForm::*bottone, const std::function<void(plat::Form&)>& azione)
{
    // The driver must exist before the click at the end, because both dialogs open and run inside
    // that click. Each modal form reaches this lambda: the advanced menu is known by its type and
    // gets the press on `bottone`, any other form goes to `azione`.
    plat::ModalDriver d([&](plat::Form& f) {
        if (auto* e = dynamic_cast<TElabAvanForm*>(&f)) (e->*bottone)->click();
        else azione(f);
    });
    w.f->ButtonElabAvanzate->click();
}

// Scans column 0 from the top and gives the zero-based index of the first match, or -1 when the
// name is absent. The tests use -1 to prove that a table is not offered.
int riga(plat::MemTable& t, const QString& nome)
{
    for (int r = 0; r < t.recordCount(); ++r)
        if (t.rowValue(r, 0).toString() == nome) return r;
    return -1;
}

// The two toggles take no argument and work on the current record, so the table is first moved to
// the row called `nome`. A failed ASSERT leaves this helper only; the calling lambda goes on with
// its next step.
void commuta(TIBCamVisForm& c, plat::MemTable& t, const QString& nome, bool campo)
{
    const int r = riga(t, nome);
    ASSERT_GE(r, 0) << nome.toStdString();
    t.moveTo(r);
    if (campo) c.CommutaCampo();
    else c.CommutaTabella();
}

} // namespace

// Three visits to the field dialog share one window, and each starts from the rows the one before
// it left: first the main table, then the joined one, then a cancelled change. Reordering them
// changes the expected lists.
TEST(CampiVisibili, KeepsHiddenFieldsWithConditionsWholeAndLeavesRightJoinsOut)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    // 9 characters before the filler, 300 of filler and 2 after it make a condition of 311, long
    // enough to reveal any shortening on the way through the dialog.
    const QString lunga = QStringLiteral("(DESCR<>'") + QString(300, 'x') + QStringLiteral("')");
    // ORDINI without QTA; PREZZO hidden with a condition; a LEFT JOIN of
    // CLIENTI and a RIGHT JOIN of ZONE.
    std::vector<TRigaQuery> righe{
        {1, "CODICE", 1, ""}, {2, "DESCR", 1, lunga}, {3, "PREZZO", 0, "(PREZZO>10)"}, {4, "CODICECLIENTE", 0, ""},
        {5, "CLIENTI = A", mqLeftJoin, ""}, {6, "A.CODICE", mqLink, "CODICECLIENTE"}, {7, "A.RAGSOC", 1, ""},
        {8, "ZONE = B", mqRightJoin, ""}, {9, "B.CODICE", mqLink, "A.ZONA"}, {10, "B.DESCR", 1, ""},
    };
    w.imposta(righe);

    comandoAvanzato(w, &TElabAvanForm::ButtonCampiVisibili, [&](plat::Form& f) {
        auto* c = dynamic_cast<TIBCamVisForm*>(&f);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->caption(), QStringLiteral("Elaborazione Campi Visibili - Ditta: DITTA"));
        ASSERT_EQ(c->TabCVTmp1.recordCount(), 2) << "the right join is not offered";
        EXPECT_EQ(riga(c->TabCVTmp1, "ZONE"), -1);
        // No table is ticked yet, so the button must answer with the message and keep the field
        // grid hidden. isVisibleTo asks about the grid relative to its dialog.
        c->ButtonMostraCampi->click();
        EXPECT_TRUE(m.contains(QStringLiteral("Selezionare almeno una tabella per proseguire")));
        EXPECT_FALSE(c->GridCampi->isVisibleTo(c));
        commuta(*c, c->TabCVTmp1, "ORDINI", false);
        c->ButtonMostraCampi->click();
        ASSERT_TRUE(c->GridCampi->isVisibleTo(c));
        // Grown to show the fields, and still centred on the screen.
        EXPECT_EQ(c->size(), QSize(640, 480));
        // The tolerance of 2 pixels absorbs the rounding of the centre when a frame or a screen
        // has an even size.
        EXPECT_NEAR(c->frameGeometry().center().x(), c->screen()->availableGeometry().center().x(), 2);
        EXPECT_NEAR(c->frameGeometry().center().y(), c->screen()->availableGeometry().center().y(), 2);
        // Looks the row up again on every call, so the same lambda reads the state both before and
        // after the toggles.
        auto stato = [&](const char* n) { return c->TabCVTmp2.rowValue(riga(c->TabCVTmp2, n), 1).toInt(); };
        // The table name heads its fields as a row of its own. PREZZO is hidden but has a
        // condition, which ties it to the query; CODICECLIENTE is hidden without one and counts as
        // a free choice, although the CLIENTI link names it.
        EXPECT_EQ(stato("ORDINI"), scIntestazione);
        EXPECT_EQ(stato("PREZZO"), scNellaQuery);
        EXPECT_EQ(stato("CODICECLIENTE"), scScelto);
        EXPECT_EQ(stato("QTA"), scNonPresente);
        // A field in the query cannot be switched off; QTA is chosen,
        // CODICECLIENTE left out.
        commuta(*c, c->TabCVTmp2, "PREZZO", true);
        commuta(*c, c->TabCVTmp2, "QTA", true);
        commuta(*c, c->TabCVTmp2, "CODICECLIENTE", true);
        EXPECT_EQ(stato("PREZZO"), scNellaQuery);
        EXPECT_EQ(stato("QTA"), scScelto);
        schermata(c, QStringLiteral("query_campi_visibili"));
        c->ButtonAggiorna->click();
    });
    const std::vector<TRigaQuery> dopo = w.righe();
    // QTA takes number 4 from the dropped CODICECLIENTE, so the numbering still runs from 1 to 10
    // without a gap. It enters with 0, in the query but not shown, and the rows of both joins are
    // untouched.
    std::vector<TRigaQuery> attese{
        {1, "CODICE", 1, ""}, {2, "DESCR", 1, lunga}, {3, "PREZZO", 0, "(PREZZO>10)"}, {4, "QTA", 0, ""},
        {5, "CLIENTI = A", mqLeftJoin, ""}, {6, "A.CODICE", mqLink, "CODICECLIENTE"}, {7, "A.RAGSOC", 1, ""},
        {8, "ZONE = B", mqRightJoin, ""}, {9, "B.CODICE", mqLink, "A.ZONA"}, {10, "B.DESCR", 1, ""},
    };
    // A mismatch in size has to stop the test here, because the loop indexes both vectors by the
    // size of the first.
    ASSERT_EQ(dopo.size(), attese.size());
    for (size_t i = 0; i < dopo.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dopo[i].Numero, attese[i].Numero);
        EXPECT_EQ(dopo[i].Nome, attese[i].Nome);
        EXPECT_EQ(dopo[i].Mostra, attese[i].Mostra);
        EXPECT_EQ(dopo[i].Condizione, attese[i].Condizione);
    }
    EXPECT_EQ(dopo[1].Condizione.size(), lunga.size()) << "the condition is kept whole";

    // The joined table only: the main rows stay, its fields are rebuilt.
    comandoAvanzato(w, &TElabAvanForm::ButtonCampiVisibili, [&](plat::Form& f) {
        // ORDINI is left unticked this time, so "tutto visibile" may act on the fields of CLIENTI
        // alone.
        auto* c = dynamic_cast<TIBCamVisForm*>(&f);
        ASSERT_TRUE(c);
        commuta(*c, c->TabCVTmp1, "CLIENTI", false);
        c->ButtonMostraCampi->click();
        c->ButtonTuttoVisibile->click();
        c->ButtonAggiorna->click();
    });
    QStringList nomi;
    for (const TRigaQuery& r : w.righe()) nomi << r.Nome + QLatin1Char('/') + QString::number(r.Mostra);
    // The figure after the slash is Mostra: 9 marks the left join, 8 a link, 3 the right join, 1
    // and 0 a shown and a hidden field. A.CODICE appears twice, as the link row and as a newly
    // added field, while A.RAGSOC keeps its 1.
    EXPECT_EQ(nomi, (QStringList{"CODICE/1", "DESCR/1", "PREZZO/0", "QTA/0", "CLIENTI = A/9", "A.CODICE/8", "A.CODICE/0",
                                 "A.RAGSOC/1", "A.CITTA/0", "A.ZONA/0", "ZONE = B/3", "B.CODICE/8", "B.DESCR/1"}));

    // "Annulla e chiudi" changes nothing.
    const size_t n = w.righe().size();
    comandoAvanzato(w, &TElabAvanForm::ButtonCampiVisibili, [&](plat::Form& f) {
        auto* c = dynamic_cast<TIBCamVisForm*>(&f);
        ASSERT_TRUE(c);
        commuta(*c, c->TabCVTmp1, "ORDINI", false);
        c->ButtonMostraCampi->click();
        c->ButtonTuttoInvisibile->click();
        c->ButtonAnnulla->click();
    });
    // 13 rows before and after. Had the cancelled choice been written back, a row such as QTA,
    // hidden and without a condition, could have gone and lowered the count.
    EXPECT_EQ(w.righe().size(), n);
}

namespace {

// The lock dialog opened from the advanced menu, driven by `azione`.
void blocco(Finestra& w, const std::function<void(TBloccaQForm&)>& azione)
{
    comandoAvanzato(w, &TElabAvanForm::ButtonBlocca, [&](plat::Form& f) {
        auto* b = dynamic_cast<TBloccaQForm*>(&f);
        ASSERT_TRUE(b);
        azione(*b);
    });
}

// Collects the lock rows by their Mostra code and not by name, so the tests can tell one row, a
// duplicate and none apart.
std::vector<TRigaQuery> righeBlocco(Finestra& w)
{
    std::vector<TRigaQuery> r;
    for (const TRigaQuery& x : w.righe())
        if (x.Mostra == mqBlocco) r.push_back(x);
    return r;
}

} // namespace

// Runs the dialog directly on a bare definition table, without the query window, and sends each
// key through Accept and then through OK.
TEST(BloccoQuery, KeyChecksOfAcceptAndOk)
{
    plat::ScriptedMessages m;
    QString t;
    TBloccaQForm::CriptaChiave(QStringLiteral("abc123"), t);
    // Pins the transformed key to a fixed text. Locks are stored in this form, so a change in the
    // transformation would leave keys already saved unable to match.
    EXPECT_EQ(t, QStringLiteral("6ca13d52ca70c883e0f0bb101e425a89e8624de51db2d2392593af6a84118090"));

    struct Caso {
        const char* chiave;
        const char* messaggio;
    };
    // The order of the checks shows in the messages: an empty key is reported as missing and not
    // as too short, "abc" fails on length, and "zzzzzz" has the six characters but fails on their
    // being equal.
    const Caso casi[] = {
        {"", "Inserire una chiave"},
        {"abc", "La chiave inserita deve essere composta da sei caratteri!"},
        {"zzzzzz", "Impossibile inserire una chiave con tutti i caratteri uguali!"},
        {"abc123", "Nuova chiave corretta"},
    };
    // The flag and the table outlive the dialogs and are shared by all the cases. The valid key
    // must stay last, because the refused ones expect the flag still false and the table still
    // empty.
    bool bloccata = false;
    plat::MemTable def;
    TIBFQuerForm::DefinisciTabIntTmp(def);
    def.open();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.chiave);
        TBloccaQForm f(nullptr, bloccata, QStringLiteral("DITTA"), def);
        f.CheckBloccata->setChecked(true);
        f.CheckChiave->setChecked(true);
        f.EditChiave->setText(QString::fromUtf8(c.chiave));
        m.clear();
        f.ButtonAccetta->click();
        // Comparing the whole list also proves that one key yields exactly one message.
        EXPECT_EQ(m.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        // OK puts a keyed lock only with a valid key.
        m.clear();
        f.ButtonOk->click();
        const bool valida = QString::fromUtf8(c.messaggio) == QStringLiteral("Nuova chiave corretta");
        EXPECT_EQ(m.contains(QStringLiteral("Impossibile proseguire: Chiave non valida")), !valida);
        EXPECT_EQ(bloccata, valida);
        EXPECT_EQ(def.recordCount(), valida ? 1 : 0);
    }
}

// Walks one query through the states of its lock: none, simple, keyed, two refused removals,
// simple again and none. Every step relies on the state left by the previous one.
TEST(BloccoQuery, TransitionsThroughTheAdvancedMenu)
{
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    Finestra w(a, QStringLiteral("ORDINI"));
    w.scrivi(QStringLiteral("DESCR"), QStringLiteral("viti"));
    // Taken after the condition is written and before any lock, this count is the base for the row
    // numbers below and for the final check that nothing else was lost.
    const size_t campi = w.righe().size();

    // None to simple: the lock row at the end, the flag set.
    blocco(w, [](TBloccaQForm& b) {
        EXPECT_EQ(b.caption(), QStringLiteral("Elaborazione Blocco/Sblocco query - Ditta: DITTA"));
        EXPECT_FALSE(b.CheckChiave->isVisible());
        b.CheckBloccata->setChecked(true);
        b.ButtonOk->click();
    });
    ASSERT_EQ(righeBlocco(w).size(), 1u);
    EXPECT_TRUE(w.f->QueryBloccata);
    EXPECT_EQ(w.righe().back().Nome, QStringLiteral("QUERY BLOCCATA"));
    EXPECT_EQ(w.righe().back().Numero, int(campi) + 1);
    // Numero counts from 1 and recNo from 0: with 5 field rows the lock row has number 6 and
    // record index 5.
    EXPECT_EQ(w.f->TabIntTmp.recNo(), int(campi)) << "the last row is current";

    // Simple to keyed: the same row, its condition the transformed key.
    blocco(w, [](TBloccaQForm& b) {
        EXPECT_EQ(b.StatoCorrente, TBloccaQForm::Semplice);
        b.CheckChiave->setChecked(true);
        // Ticking the key box freezes the lock box, so a keyed lock cannot be cleared without
        // first dealing with the key.
        EXPECT_FALSE(b.CheckBloccata->isEnabled());
        b.EditChiave->setText(QStringLiteral("pqr789"));
        schermata(&b, QStringLiteral("query_blocco"));
        b.ButtonOk->click();
    });
    ASSERT_EQ(righeBlocco(w).size(), 1u);
    QString cifrata;
    TBloccaQForm::CriptaChiave(QStringLiteral("pqr789"), cifrata);
    // The row holds the transformed key and not the typed one, so a key is checked by transforming
    // it again and comparing.
    EXPECT_EQ(righeBlocco(w)[0].Condizione, cifrata);
    EXPECT_EQ(righeBlocco(w)[0].Numero, int(campi) + 1);

    // Removing the keyed lock without accepting the key, then with a wrong key.
    for (const char* chiave : {"", "pqr780"}) {
        SCOPED_TRACE(chiave);
        m.clear();
        blocco(w, [&](TBloccaQForm& b) {
            EXPECT_EQ(b.StatoCorrente, TBloccaQForm::ConChiave);
            EXPECT_FALSE(b.CheckChiave->isEnabled());
            if (*chiave) {
                b.EditChiave->setText(QString::fromUtf8(chiave));
                b.ButtonAccetta->click();
                EXPECT_TRUE(m.contains(QStringLiteral("Chiave Errata")));
            }
            // setChecked also works on a disabled box, so this reaches a state the user could not
            // click together. It makes OK itself refuse the removal, whatever the boxes show.
            b.CheckChiave->setChecked(false);
            b.CheckBloccata->setChecked(false);
            b.ButtonOk->click();
        });
        EXPECT_TRUE(m.contains(QStringLiteral("Impossibile proseguire: Chiave non valida")));
        EXPECT_EQ(righeBlocco(w).size(), 1u);
        EXPECT_TRUE(w.f->QueryBloccata);
    }

    // The right key weakens the lock to simple.
    blocco(w, [](TBloccaQForm& b) {
        b.EditChiave->setText(QStringLiteral("pqr789"));
        b.ButtonAccetta->click();
        EXPECT_TRUE(b.ChiaveAccettata);
        EXPECT_TRUE(b.EditChiave->isReadOnly());
        EXPECT_TRUE(b.CheckChiave->isEnabled());
        b.CheckChiave->setChecked(false);
        b.ButtonOk->click();
    });
    ASSERT_EQ(righeBlocco(w).size(), 1u);
    // An empty condition is what tells a simple lock from a keyed one; the row itself stays in
    // place.
    EXPECT_TRUE(righeBlocco(w)[0].Condizione.isEmpty());

    // Clearing both boxes removes the row and the flag; conditions stay.
    blocco(w, [](TBloccaQForm& b) {
        // No key is asked for here, because the previous step has already brought the lock down to
        // simple.
        b.CheckBloccata->setChecked(false);
        b.ButtonOk->click();
    });
    EXPECT_TRUE(righeBlocco(w).empty());
    EXPECT_FALSE(w.f->QueryBloccata);
    EXPECT_EQ(w.righe().size(), campi);
    w.vai(QStringLiteral("DESCR"));
    EXPECT_EQ(w.cond(), QStringLiteral("viti"));
}
