// The equivalent-article notice: the group it lists, when it is raised by
// the article window's detail frame, and its guard while it is open.
#include <gtest/gtest.h>

#include "articles/detail/FrameMagEdit1.h"
#include "articles/equivalents/SegnalazEquivalenzeForm.h"
#include "articles/equivalents/tests/ProvaEquivalenze.h"
#include "articles/register/EsportazioniArticoli.h"
#include "articles/register/MagForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/grid/ZynGrid.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

using Prova = warf::test::ProvaEquivalenze;

// TAVOLO heads a group of itself, SEDIA (no stock row) and VITE M6; the
// catalogue names KIT1 beside TAVOLO, outside the group.
void gruppoTavolo(Prova& p)
{
    // membro writes the group key and CODICE3 but leaves INFO3 alone, so the three articles share
    // the key TAVOLO and a main article without an extension. TAVOLO carries its own code as key,
    // which is what makes it the head.
    for (const char* c : {"TAVOLO", "SEDIA", "VITE M6"}) p.membro(c, "TAVOLO");
    p.a.exec("UPDATE ANAMAG SET PREZZOVENDITA = 40, FORNITORE = 'F1' WHERE CODICE = 'TAVOLO'");
    p.a.exec("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F1', 'Mobili Srl')");
    p.comparazione("TAVOLO", "KIT1", "Altra marca");
}

// Reads the notice's rows as text, moving the query's cursor to the end on the way. Seven fields
// give six bars, and an empty field leaves nothing between two of them: a member with stock 0 and
// nothing else reads SEDIA||0||||.
QStringList righe(TSegnalazEquivalenzeForm& n)
{
    QStringList l;
    for (n.QueryEquivalenti.first(); !n.QueryEquivalenti.eof(); n.QueryEquivalenti.next()) {
        QStringList campi;
        for (int i = 0; i < n.QueryEquivalenti.fieldCount(); ++i) campi << n.QueryEquivalenti.field(i)->asString();
        l << campi.join('|');
    }
    return l;
}

} // namespace

TEST(SegnalazEquivalenze, ListsEveryMemberOrderedByCodeWithTheArticleOnLime)
{
    Prova p;
    gruppoTavolo(p);
    TSegnalazEquivalenzeForm n(nullptr, p.modulo(), "SEDIA", "");
    EXPECT_TRUE(n.Trovati);
    EXPECT_EQ(n.caption(), "Segnalazioni equivalenti articolo SEDIA ");
    testing_support::saveScreenshot(&n, "SegnalazEquivalenzeForm");
    // Stock 0 for SEDIA, which has no stock row; never the comparison KIT1.
    EXPECT_EQ(righe(n), (QStringList{"SEDIA||0||||", "TAVOLO||5||40|F1|Mobili Srl", "VITE M6||100||||"}));
    QStringList colonne;
    for (int i = 0; i < n.QueryEquivalenti.fieldCount(); ++i) colonne << n.QueryEquivalenti.field(i)->fieldName();
    EXPECT_EQ(colonne, (QStringList{"CODICE", "ESTENSIONE", "QUANTITAPRESENTE", "PREZZOACQUISTONETTO", "PREZZOVENDITA", "FORNITORE",
                                    "RAGSOC"}));
    const auto* m = n.GridEquivalenti->model();
    ASSERT_EQ(m->rowCount(), 3);
    // The rows follow the code order checked above, so row 0 is SEDIA, the article the notice was
    // opened for. Qt::green is the full #00ff00, the lime of the test's name.
    for (int r = 0; r < 3; ++r) {
        const bool lime = n.GridEquivalenti->OnColoreCella(m->index(r, 2)) == QColor(Qt::green);
        EXPECT_EQ(lime, r == 0) << r;
    }
}

TEST(SegnalazEquivalenze, NoGroupNoNotice)
{
    Prova p;
    gruppoTavolo(p);
    // Written by hand because membro filters on the code alone and would bring every extension of
    // MAGLIA into the group.
    p.a.exec("UPDATE ANAMAG SET INFO2 = 'MAGLIA', INFO3 = 'S' WHERE CODICE = 'MAGLIA' AND ESTENSIONE = 'S'");
    // SCATOLA is an article without a group and NON ESISTE is no article at all. Both simply leave
    // Trovati false.
    for (const char* c : {"SCATOLA", "NON ESISTE"}) {
        TSegnalazEquivalenzeForm n(nullptr, p.modulo(), c, "");
        EXPECT_FALSE(n.Trovati) << c;
    }
    // An extension is part of the article: MAGLIA M is not MAGLIA S.
    TSegnalazEquivalenzeForm s(nullptr, p.modulo(), "MAGLIA", "S");
    EXPECT_TRUE(s.Trovati);
    EXPECT_TRUE(s.RigaArticolo(0));
    TSegnalazEquivalenzeForm m(nullptr, p.modulo(), "MAGLIA", "M");
    EXPECT_FALSE(m.Trovati);
}

TEST(SegnalazEquivalenze, RaisedByTheDetailFrameOnlyWithTheSwitchAndAGroupArticle)
{
    struct Caso {
        const char* nome;
        const char* interruttore;   // "SegnalazioneEquivalenze"
        const char* articolo;       // empty: the list is empty
        int mostrate;
    };
    // Each case after the first changes one condition of it: the article's group, the switch, or
    // the presence of a current article.
    const std::vector<Caso> casi = {
        {"member", "1", "SEDIA", 1},
        {"outside any group", "1", "SCATOLA", 0},
        {"switch off", "0", "SEDIA", 0},
        {"empty list", "1", "", 0},
    };
    for (const Caso& c : casi) {
        Prova p;
        gruppoTavolo(p);
        p.a.tabx("SegnalazioneEquivalenze", c.interruttore);
        p.a.tabx("RitardoSegnalazioneEquivalenze", "300", true);
        // The settings come before this line because modulo() makes the data module on its first
        // call.
        std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(p.modulo()));
        TFrameMagEdit1& fr = *f->FrameMagEdit1_1;
        if (*c.articolo) {
            ASSERT_TRUE(f->QueryMag.locate("CODICE", c.articolo)) << c.nome;
            fr.EditIDChange();
            // The change of article starts the timer on the switch alone, so SCATOLA starts it
            // too. Whether there is a group to show is found out when the handler runs. The
            // interval is 300 even with the switch off.
            EXPECT_EQ(fr.TimerSegnalazEquivalenze.isActive(), QString(c.interruttore) == "1") << c.nome;
            EXPECT_EQ(fr.TimerSegnalazEquivalenze.interval(), 300);
        } else {
            f->QueryMag.close();
        }
        QStringList captions;
        plat::ModalDriver d([&](plat::Form& w) { captions << w.caption(); });
        // Called directly instead of waiting 300 ms. The handler has to stop the timer in every
        // case, even when it shows nothing, or it would fire again at each interval.
        fr.TimerSegnalazEquivalenzeTimer();
        EXPECT_FALSE(fr.TimerSegnalazEquivalenze.isActive()) << c.nome;
        EXPECT_EQ(d.driven(), c.mostrate) << c.nome;
        if (c.mostrate) EXPECT_EQ(captions.value(0), QString("Segnalazioni equivalenti articolo ") + c.articolo + " ");
    }
}

TEST(SegnalazEquivalenze, TheTimerHandlerDoesNotReenterWhileTheNoticeIsOpen)
{
    Prova p;
    gruppoTavolo(p);
    p.a.tabx("SegnalazioneEquivalenze", "1");
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(p.modulo()));
    TFrameMagEdit1& fr = *f->FrameMagEdit1_1;
    ASSERT_TRUE(f->QueryMag.locate("CODICE", "TAVOLO"));
    int dentro = 0;
    plat::ModalDriver d([&](plat::Form&) {
        // While the notice is open the list moves on and the timer fires:
        // nothing is raised over it.
        ++dentro;
        // These four lines run inside the notice's modal loop and try each way to it: the change
        // of article, the timer and the direct call.
        f->QueryMag.locate("CODICE", "SEDIA");
        fr.EditIDChange();
        fr.TimerSegnalazEquivalenzeTimer();
        fr.SegnalazioneEquivalenze();
    });
    fr.SegnalazioneEquivalenze();
    // A second notice would have run the callback again, so both counters would exceed 1.
    EXPECT_EQ(d.driven(), 1);
    EXPECT_EQ(dentro, 1);
    // Once it closed, the next call raises it again (for SEDIA now).
    fr.SegnalazioneEquivalenze();
    EXPECT_EQ(d.driven(), 2);
    EXPECT_EQ(d.captions().value(1), "Segnalazioni equivalenti articolo SEDIA ");
}

TEST(SegnalazEquivalenze, ADocumentRowsArticleShowsTheNoticeBeforeTheArticleWindow)
{
    for (const char* interruttore : {"1", "0"}) {
        Prova p;
        gruppoTavolo(p);
        p.a.tabx("SegnalazioneEquivalenze", interruttore);
        RegistraAperturaArticoli();
        QStringList captions;
        bool timerSpento = true;
        plat::ModalDriver d([&](plat::Form& w) {
            // The text before the first " - " is kept, so whatever follows it in a window's
            // caption does not enter the comparison.
            captions << w.caption().section(" - ", 0, 0);
            // The cast gives null for the notice, so the timer is looked at while the article
            // window is open. Were it running there, the notice already shown for SEDIA would come
            // up a second time.
            if (auto* f = dynamic_cast<TMagForm*>(&w)) timerSpento = !f->FrameMagEdit1_1->TimerSegnalazEquivalenze.isActive();
        });
        TRichiestaApertura r;
        r.SlotModulo = p.modulo();
        r.SlotContesto = (*p.modulo())->SlotContesto;
        r.Modo = "ConsultazioneConRitorna";
        r.Codice = "SEDIA";
        ASSERT_TRUE(ApriFinestra(Finestre::RicercaArticolo, r));
        QStringList attese{"Anagrafica magazzino"};
        // The notice goes in front because the captions are recorded in the order the windows
        // open.
        if (QString(interruttore) == "1") attese.prepend("Segnalazioni equivalenti articolo SEDIA ");
        EXPECT_EQ(captions, attese) << interruttore;
        EXPECT_TRUE(timerSpento) << interruttore;
    }
}
