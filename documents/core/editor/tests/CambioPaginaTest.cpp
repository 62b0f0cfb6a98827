// The document editors' notebook turned between the list and the rows by
// every way a user turns it (the keys, the tabs, the code): each turn tells
// the page change once, leaves every widget of the notebook taking updates,
// and has every widget the new page shows painted before the window waits;
// the list comes back on the document with its neighbours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QHeaderView>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

using namespace warf;

namespace {

// The widgets painted from the moment it is made: each visible widget of a
// page (the page too) watched for its paint.
class Dipinti : public QObject {
public:
    explicit Dipinti(QWidget* pagina)
    {
        watch(pagina);
        for (QWidget* w : pagina->findChildren<QWidget*>()) watch(w);
    }
    // The widgets the page shows (a visible region of their own) that got
    // no paint, by name.
    QStringList Mancanti(QWidget* pagina) const
    {
        QStringList m;
        std::vector<QWidget*> tutti{pagina};
        for (QWidget* w : pagina->findChildren<QWidget*>()) tutti.push_back(w);
        for (QWidget* w : tutti)
            if (!dipinti_.count(w) && !daDipingere(w).isEmpty())
                m << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
        return m;
    }
    // What of `w` a repaint paints itself: what shows of it, but its
    // children that paint the whole of their own area.
    static QRegion daDipingere(const QWidget* w)
    {
        if (!w->isVisible()) return {};
        QRegion r = w->visibleRegion();
        for (const QObject* o : w->children())
            if (const auto* c = qobject_cast<const QWidget*>(o))
                if (c->isVisible() && !c->isWindow() &&
                    (c->testAttribute(Qt::WA_OpaquePaintEvent) || c->autoFillBackground()))
                    r -= c->geometry();
        return r;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) dipinti_.insert(o);
        return false;
    }

private:
    void watch(QWidget* w) { w->installEventFilter(this); }
    std::set<const QObject*> dipinti_;
};

struct Genere {
    const char* Nome;
    QString Parametro, Linea;
    std::function<TEditorDocumento*(TTabXForm**)> Crea;
};

class CambioPaginaTest : public testing_support::ArchivioCorrisp {
protected:
    void SetUp() override
    {
        ArchivioCorrisp::SetUp();
        lineeFatture();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFT"), QStringLiteral("FT1"));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
    }
    // Kinds with a document of two rows among others: the window and the
    // document's ID.
    struct Caso {
        Genere g;
        std::function<qint64()> Documento;
    };
    std::vector<Caso> casi()
    {
        return {
            {{"transport notes", QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"),
              [](TTabXForm** c) -> TEditorDocumento* { return new TDDTForm(nullptr, false, c); }},
             [this] {
                 for (int n = 60; n < 70; ++n) nota(false, QString::number(n));
                 const qint64 id = nota(false, QStringLiteral("71"));
                 riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 5);
                 riga(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Due"), 2, 5);
                 for (int n = 72; n < 80; ++n) nota(false, QString::number(n));
                 return id;
             }},
            {{"invoices", QStringLiteral("UltimaLineaFT"), QStringLiteral("FT1"),
              [](TTabXForm** c) -> TEditorDocumento* { return new TFattureForm(nullptr, c, false); }},
             [this] {
                 for (int n = 60; n < 70; ++n) testataFattura(false, QStringLiteral("00%1").arg(n));
                 const qint64 id = testataFattura(false, QStringLiteral("0071"));
                 rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 5);
                 rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Due"), 2, 5);
                 for (int n = 72; n < 80; ++n) testataFattura(false, QStringLiteral("00%1").arg(n));
                 return id;
             }},
        };
    }
    static void giri()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    static void tasto(QWidget* w, int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    // Every widget of the notebook takes updates: none left held by the turn.
    static QStringList fermi(QStackedWidget* n)
    {
        QStringList m;
        if (!n->updatesEnabled()) m << QStringLiteral("the notebook");
        for (QWidget* w : n->findChildren<QWidget*>())
            if (!w->updatesEnabled()) m << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
        return m;
    }
};

TEST_F(CambioPaginaTest, EveryWayToTheRowsAndBackTellsTheTurnOnceAndPaintsThePageWhole)
{
    // The ways to the rows from the list (after a step of their own), and
    // from the rows back: each leaves the page named, through the pages
    // told (F12 on the rows returns to the list, then to the searches).
    struct Via {
        const char* Nome;
        std::function<void(TEditorDocumento&)> Prima, Esegui;
        int Pagina;
        std::vector<int> Cambi{};
    };
    const std::vector<Via> andate{
        {"F12 on the list", {}, [](TEditorDocumento& f) { tasto(f.GridLista, Qt::Key_F12); }, TEditorDocumento::PaginaTesto},
        {"the rows tab", {}, [](TEditorDocumento& f) { f.TabSet->setCurrentIndex(1); }, TEditorDocumento::PaginaTesto},
        {"the code", {}, [](TEditorDocumento& f) { f.VaiAlTesto(false); }, TEditorDocumento::PaginaTesto},
        {"F11 on the searches", [](TEditorDocumento& f) { f.MostraPagina(TEditorDocumento::PaginaRicerche); },
         [](TEditorDocumento& f) { tasto(f.GridLista, Qt::Key_F11); }, TEditorDocumento::PaginaTesto},
    };
    const std::vector<Via> ritorni{
        {"F11 on the rows", {}, [](TEditorDocumento& f) { tasto(&*f.GridTesto, Qt::Key_F11); }, TEditorDocumento::PaginaLista},
        {"the list tab", {}, [](TEditorDocumento& f) { f.TabSet->setCurrentIndex(0); }, TEditorDocumento::PaginaLista},
        {"F12 on the rows", {}, [](TEditorDocumento& f) { tasto(&*f.GridTesto, Qt::Key_F12); },
         TEditorDocumento::PaginaRicerche, {TEditorDocumento::PaginaLista, TEditorDocumento::PaginaRicerche}},
        {"the code", {},
         [](TEditorDocumento& f) {
             f.ChiudiRighe();
             f.MostraPagina(TEditorDocumento::PaginaLista);
         },
         TEditorDocumento::PaginaLista},
    };
    for (const Caso& c : casi()) {
        SCOPED_TRACE(c.g.Nome);
        const qint64 id = c.Documento();
        plat::ScriptedMessages messaggi;
        std::unique_ptr<TEditorDocumento> f(c.g.Crea(contesto(utente)));
        f->resize(1200, 800);
        f->show();
        giri();
        // The rows page made and shown once, as a window in use has it (the
        // window grows to what the page needs).
        ASSERT_TRUE(f->Posiziona(id));
        tasto(f->GridLista, Qt::Key_F12);
        giri();
        f->ChiudiRighe();
        giri();
        std::vector<int> cambi;
        QObject::connect(f->NoteBook, &QStackedWidget::currentChanged, f.get(), [&cambi](int p) { cambi.push_back(p); });
        // One turn by `via`: told once, with the page; nothing left without
        // updates; every widget the page shows painted once the window waits.
        auto gira = [&](const Via& via) {
            SCOPED_TRACE(via.Nome);
            if (via.Prima) {
                via.Prima(*f);
                giri();
            }
            cambi.clear();
            via.Esegui(*f);
            ASSERT_EQ(f->NoteBook->currentIndex(), via.Pagina) << messaggi.texts().join(" | ").toStdString();
            EXPECT_EQ(cambi, via.Cambi.empty() ? std::vector<int>{via.Pagina} : via.Cambi);
            EXPECT_TRUE(fermi(f->NoteBook).isEmpty()) << fermi(f->NoteBook).join(", ").toStdString();
            QWidget* pagina = f->NoteBook->currentWidget();
            // The keyboard on the page shown.
            EXPECT_TRUE(f->focusWidget() && pagina->isAncestorOf(f->focusWidget()))
                << (f->focusWidget() ? f->focusWidget()->objectName().toStdString() : std::string("none"));
            Dipinti dipinti(pagina);
            giri();
            EXPECT_TRUE(dipinti.Mancanti(pagina).isEmpty()) << dipinti.Mancanti(pagina).join(", ").toStdString();
        };
        for (size_t k = 0; k < std::max(andate.size(), ritorni.size()); ++k) {
            const Via& andata = andate[k % andate.size()];
            const Via& ritorno = ritorni[k % ritorni.size()];
            SCOPED_TRACE(std::string(andata.Nome) + ", back by " + ritorno.Nome);
            if (f->NoteBook->currentIndex() != TEditorDocumento::PaginaLista) f->MostraPagina(TEditorDocumento::PaginaLista);
            ASSERT_TRUE(f->Posiziona(id));
            giri();
            // The list grid as it shows: its headers, its rows' area and its bars.
            auto geometria = [&f] {
                TZynGrid* g = f->GridLista;
                return std::vector<QVariant>{g->geometry(), g->viewport()->geometry(), g->horizontalHeader()->geometry(),
                                             g->verticalHeader()->geometry(), g->verticalScrollBar()->maximum(),
                                             g->horizontalScrollBar()->maximum(), g->verticalScrollBar()->isVisible()};
            };
            const std::vector<QVariant> prima = geometria();
            gira(andata);
            ASSERT_NE(f->GridTesto->model(), nullptr);
            EXPECT_EQ(f->GridTesto->model()->rowCount(), 2);
            gira(ritorno);
            // The list back on the document, among its neighbours, laid out
            // as it was.
            EXPECT_EQ(f->IdListaCorrente(), QString::number(id));
            EXPECT_GT(f->QueryLista.recNo(), 0);
            if (ritorno.Pagina == TEditorDocumento::PaginaLista) EXPECT_EQ(geometria(), prima);
        }
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        f->close();
    }
}

} // namespace
