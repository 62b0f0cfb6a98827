// The chart dialog of the query window: choice of the columns, the chart
// table and its ordering, the templates and the chart window.
#include <gtest/gtest.h>
#include <QPointer>
#include <QLineSeries>
#include <QAreaSeries>

#include <QScreen>

#include <QAbstractBarSeries>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractAxis>

#include "framework/util/TabelleLocali.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Messages.h"
#include "query/IBLQuery.h"
#include "query/chart/Grafico.h"
#include "query/tests/Archivio.h"
#include "testing/core/FoglioCsv.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"

using namespace warf;

namespace {

// The folder whose "report" subfolder holds the chart templates. An unset variable gives an empty
// text, so the templates would then be looked for in /report and the template count in
// EveryKindHasATemplateItDraws would not match.
QString cartellaProgramma() { return qEnvironmentVariable("WARF_BIN_DIR"); }

void eventi() { testing_support::ProcessaEventi(); }

// An answer of `n` rows: ARTICOLO text, QTA integer, PREZZO and COSTO floating.
struct Risposta {
    plat::MemTable t;
    // Each value follows from the row number, so a test can work out what the chart table must
    // hold: row 10 has QTA 10, PREZZO 15 and COSTO 5. Without `numeri` only a text and a memo
    // column are left, which gives an answer with nothing to offer for y.
    explicit Risposta(int n, bool numeri = true)
    {
        t.addField(QStringLiteral("ARTICOLO"), plat::FieldType::Text, 40);
        if (numeri) {
            t.addField(QStringLiteral("QTA"), plat::FieldType::Integer);
            t.addField(QStringLiteral("PREZZO"), plat::FieldType::Double);
            t.addField(QStringLiteral("COSTO"), plat::FieldType::Double);
        }
        t.addField(QStringLiteral("NOTE"), plat::FieldType::Memo);
        t.open();
        for (int i = 1; i <= n; ++i) {
            t.append();
            // Row 1 gives 23 characters, longer than the 20 the tests expect in Descrizione1, so
            // the cut shows in every category: "articolo numero 1 lu".
            t.fieldByName(QStringLiteral("ARTICOLO")).setValue(QStringLiteral("articolo numero %1 lungo").arg(i));
            if (numeri) {
                t.fieldByName(QStringLiteral("QTA")).setValue(i);
                t.fieldByName(QStringLiteral("PREZZO")).setValue(i * 1.5);
                t.fieldByName(QStringLiteral("COSTO")).setValue(i * 0.5);
            }
            t.post();
        }
        // Back on the first row, so that recNo() is 0 before the dialog reads the answer; the
        // first test checks that it is 0 again afterwards.
        t.first();
    }
};

// The order of the members matters: `lavoro` is built before `dlg`, which takes its path in the
// constructor, and is destroyed after it. The tests declare the Risposta first for the same
// reason, since the dialog is handed it by reference.
struct Dialogo {
    testing_support::TempFolder lavoro;
    TGraficoForm dlg;
    Dialogo(plat::Dataset& r, const QString& programma = cartellaProgramma())
        : dlg(nullptr, r, lavoro.path(), programma, QStringLiteral("DITTA"))
    {
        dlg.show();
    }
    ~Dialogo()
    {
        // The chart windows free themselves on closing, so the events are run here, while the
        // dialog and its work folder still exist.
        for (TFinestraGrafico* f : dlg.Finestre()) f->close();
        eventi();
    }
    void scegli(QComboBox* c, const QString& testo)
    {
        c->setCurrentIndex(c->findText(testo));
        // Qt emits activated() for a choice of the user and not for setCurrentIndex(), so it is
        // sent by hand; the dialog's reactions to a choice, such as filling ComboY, are what the
        // tests look at. A text that is not in the list selects index -1.
        emit c->activated(c->currentIndex());
    }
    void aggiunti(const QStringList& campi)
    {
        // Needs x and y chosen beforehand, otherwise the button answers with a message instead of
        // opening the list. Every item is set one way or the other, so an earlier selection does
        // not survive, and a name missing from the list is passed over silently.
        dlg.ButtonCampiAggiunti->click();
        for (int i = 0; i < dlg.ListAggiunti->count(); ++i)
            dlg.ListAggiunti->item(i)->setSelected(campi.contains(dlg.ListAggiunti->item(i)->text()));
        dlg.ButtonOk->click();
    }
    QList<QStringList> righe(const QString& nome = QStringLiteral("GRAFTMP.DB"))
    {
        // Reads the table from disk through an object of its own rather than the dialog's
        // TabellaGrafico, so the tests see what was really written. The column names read into
        // `campi` are dropped.
        TTabellaLocale t(lavoro.path() + QStringLiteral("/QUERY/RISPTMP/GRAFTMP"), nome);
        QStringList campi;
        QList<QStringList> r;
        t.Leggi(campi, r);
        return r;
    }
};

} // namespace

TEST(Grafico, ColumnChoicesAndExtraColumns)
{
    // Five columns, of which four can be x: ARTICOLO, QTA, PREZZO and COSTO.
    Risposta r(10);
    Dialogo d(r.t);
    EXPECT_EQ(d.dlg.caption(), QStringLiteral("Elaborazione grafici"));
    // The memo is no x column; nothing is chosen at first.
    ASSERT_EQ(d.dlg.ComboX->count(), 4);
    EXPECT_EQ(d.dlg.ComboX->currentIndex(), -1);
    {
        plat::ScriptedMessages m;
        d.dlg.ButtonCampiAggiunti->click();
        EXPECT_TRUE(m.contains(QStringLiteral("Impostare prima i Campi relativi alle coordinate X e Y")));
    }
    d.scegli(d.dlg.ComboX, QStringLiteral("ARTICOLO"));
    // The y list depends on the x choice: the text column is not offered, the three numeric ones
    // are. Choosing QTA as x at the end of this test takes it out of the y list.
    EXPECT_EQ(d.dlg.ComboY->count(), 3);
    EXPECT_EQ(d.dlg.EditDescrX->text(), QStringLiteral("ARTICOLO"));
    d.scegli(d.dlg.ComboY, QStringLiteral("QTA"));
    EXPECT_EQ(d.dlg.EditDescrY->text(), QStringLiteral("QTA"));

    // The extra-column layout, then Cancel keeps nothing.
    d.dlg.ButtonCampiAggiunti->click();
    EXPECT_FALSE(d.dlg.ButtonVisualizza->isVisible());
    EXPECT_TRUE(d.dlg.ButtonOk->isVisible());
    EXPECT_FALSE(d.dlg.ComboY->isEnabled());
    EXPECT_EQ(d.dlg.ListAggiunti->geometry(), QRect(8, 91, 225, 200));
    // Of the three numeric columns QTA is already the y, which leaves PREZZO and COSTO.
    EXPECT_EQ(d.dlg.ListAggiunti->count(), 2);
    d.dlg.ListAggiunti->item(0)->setSelected(true);
    d.dlg.ButtonCancel->click();
    EXPECT_TRUE(d.dlg.CampiAggiunti.isEmpty());
    EXPECT_EQ(d.dlg.ListAggiunti->geometry(), QRect(280, 48, 225, 65));
    EXPECT_FALSE(d.dlg.ListAggiunti->isEnabled());
    EXPECT_TRUE(d.dlg.ButtonVisualizza->isVisible());

    // A kind of the x/y group is chosen before the columns are added, so that the check on
    // checkedButton() below proves it was cleared and not merely never set.
    TGraficoForm::Scegli(d.dlg.TipoXY, QStringLiteral("A torta"));
    d.aggiunti({QStringLiteral("COSTO"), QStringLiteral("PREZZO")});
    // The names were passed as COSTO, PREZZO and come back as PREZZO, COSTO: the order is that of
    // the list, and it decides the order of the series in the chart table.
    EXPECT_EQ(d.dlg.CampiAggiunti, (QStringList{QStringLiteral("PREZZO"), QStringLiteral("COSTO")}));
    EXPECT_FALSE(d.dlg.GroupXY->isEnabled());
    EXPECT_EQ(d.dlg.TipoXY->checkedButton(), nullptr);
    EXPECT_TRUE(d.dlg.GroupXYZ->isEnabled());
    TGraficoForm::Scegli(d.dlg.TipoXYZ, QStringLiteral("In pila 3D"));
    d.dlg.EditTitolo->setText(QStringLiteral("Vendite dell'anno"));
    d.dlg.EditDescrZ->setText(QStringLiteral("prezzi"));
    d.dlg.ButtonVisualizza->click();
    testing_support::saveScreenshot(&d.dlg, QStringLiteral("query_grafico_dialogo"));

    // 10 rows for y and 10 for each extra column, sorted by x text in the chart.
    const QList<QStringList> righe = d.righe();
    ASSERT_EQ(righe.size(), 30);
    EXPECT_EQ(righe[0], (QStringList{QStringLiteral("articolo numero 1 lu"), QStringLiteral("QTA"), QStringLiteral("1")}));
    // The table is written one series after another: rows 0 to 9 are QTA, 10 to 19 PREZZO, 20 to
    // 29 COSTO. Row 29 is therefore the tenth article with 10 * 0.5 = 5.
    EXPECT_EQ(righe[10][1], QStringLiteral("PREZZO"));
    EXPECT_EQ(righe[29], (QStringList{QStringLiteral("articolo numero 10 l"), QStringLiteral("COSTO"), QStringLiteral("5")}));
    // Filling the table walks through the whole answer; its cursor must come back to the row where
    // it stood, because the query window shows the same dataset.
    EXPECT_EQ(r.t.recNo(), 0);

    ASSERT_EQ(d.dlg.Finestre().size(), 1);
    TFinestraGrafico* f = d.dlg.Finestre().first();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("STAMPA GRAFICO"));
    // Larger than the template's 550 x 350: ten categories to read.
    EXPECT_GT(f->width(), 550);
    EXPECT_GT(f->height(), 350);
    EXPECT_EQ(f->Grafico()->title(), QStringLiteral("Vendite dell'anno"));
    EXPECT_EQ(f->LabelDescrizioneZ->text(), QStringLiteral("Asse Z: prezzi"));
    ASSERT_EQ(f->Grafico()->series().size(), 1);
    auto* barre = qobject_cast<QAbstractBarSeries*>(f->Grafico()->series().first());
    ASSERT_TRUE(barre);
    EXPECT_EQ(barre->type(), QAbstractSeries::SeriesTypeStackedBar);
    // A bar series counts its sets and not its categories: one set each for QTA, PREZZO and COSTO.
    EXPECT_EQ(barre->count(), 3);
    const QList<QAbstractAxis*> assi = f->Grafico()->axes();
    ASSERT_EQ(assi.size(), 2);
    EXPECT_EQ(assi[0]->titleText(), QStringLiteral("Asse X: ARTICOLO"));
    EXPECT_EQ(assi[1]->titleText(), QStringLiteral("Asse Y: QTA"));
    testing_support::saveScreenshot(f, QStringLiteral("query_grafico"));

    // A new x drops the extra columns and brings back the x/y kinds.
    d.scegli(d.dlg.ComboX, QStringLiteral("QTA"));
    EXPECT_TRUE(d.dlg.CampiAggiunti.isEmpty());
    EXPECT_TRUE(d.dlg.GroupXY->isEnabled());
    EXPECT_FALSE(d.dlg.GroupXYZ->isEnabled());
    EXPECT_EQ(d.dlg.TipoXYZ->checkedButton(), nullptr);
    EXPECT_EQ(d.dlg.ComboY->findText(QStringLiteral("QTA")), -1);
}

TEST(Grafico, OriginalOrderingPrefixesPerSeries)
{
    // `prima` and `ultima` are the prefixes of the first and last row. Their width follows the
    // number of rows: 150 rows need three digits, 99 rows two, so that ordering by text gives the
    // same result as ordering by number.
    struct Caso {
        int righe;
        QString prima, ultima;
    };
    for (const Caso& c : {Caso{150, QStringLiteral("001."), QStringLiteral("150.")},
                          Caso{99, QStringLiteral("01."), QStringLiteral("99.")}}) {
        Risposta r(c.righe);
        Dialogo d(r.t);
        d.scegli(d.dlg.ComboX, QStringLiteral("ARTICOLO"));
        d.scegli(d.dlg.ComboY, QStringLiteral("PREZZO"));
        d.aggiunti({QStringLiteral("QTA")});
        TGraficoForm::Scegli(d.dlg.TipoXYZ, QStringLiteral("A linee"));
        d.dlg.RadioOriginale->setChecked(true);
        plat::ScriptedMessages m;
        d.dlg.ButtonVisualizza->click();
        EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('|')).toStdString();
        const QList<QStringList> righe = d.righe();
        ASSERT_EQ(righe.size(), 2 * c.righe);
        // The prefix counts towards the 20 characters. With 150 rows the text becomes "001." and
        // the 16 characters of "articolo numero ", so the article's own number is cut off and the
        // prefix alone keeps the categories apart; without it their values would be summed into
        // one.
        EXPECT_EQ(righe[0][0], (c.prima + QStringLiteral("articolo numero 1 lungo")).left(20));
        EXPECT_TRUE(righe[c.righe - 1][0].startsWith(c.ultima)) << righe[c.righe - 1][0].toStdString();
        // The numbering starts again with the second series. The same answer row thus has the same
        // category text in both series, and the two lines share their points on the x axis;
        // numbering on from 151 would double the categories.
        EXPECT_TRUE(righe[c.righe][0].startsWith(c.prima));
        EXPECT_EQ(righe[c.righe][1], QStringLiteral("QTA"));
        // Two line series over the answer's rows in their order.
        TFinestraGrafico* f = d.dlg.Finestre().value(0);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Grafico()->series().size(), 2);
        EXPECT_EQ(f->Grafico()->series().first()->type(), QAbstractSeries::SeriesTypeLine);
        // The title given to a chart when EditTitolo is left empty, with its trailing blank. An
        // empty z description leaves its label empty too, without the "Asse Z: " in front.
        EXPECT_EQ(f->Grafico()->title(), QStringLiteral("Senza titolo "));
        EXPECT_TRUE(f->LabelDescrizioneZ->text().isEmpty());
    }
}

TEST(Grafico, RefusalsAndMissingTemplates)
{
    {
        // A text x and no numeric column: no y, no chart.
        Risposta r(3, false);
        Dialogo d(r.t);
        d.scegli(d.dlg.ComboX, QStringLiteral("ARTICOLO"));
        EXPECT_EQ(d.dlg.ComboY->count(), 0);
        // A kind is chosen so that the missing y is the only reason left for the refusal.
        TGraficoForm::Scegli(d.dlg.TipoXY, QStringLiteral("Normale"));
        plat::ScriptedMessages m;
        d.dlg.ButtonVisualizza->click();
        EXPECT_TRUE(m.contains(QStringLiteral("Dati non sufficienti per la creazione del grafico!\rVerificare e correggere")));
        EXPECT_TRUE(d.dlg.Finestre().isEmpty());
    }
    Risposta r(3);
    // An empty folder stands in as the program folder, so no template can be found there although
    // the columns are well chosen.
    testing_support::TempFolder vuota;
    Dialogo d(r.t, vuota.path());
    d.scegli(d.dlg.ComboX, QStringLiteral("ARTICOLO"));
    d.scegli(d.dlg.ComboY, QStringLiteral("QTA"));
    plat::ScriptedMessages m;
    d.dlg.ButtonVisualizza->click();
    EXPECT_TRUE(m.contains(QStringLiteral("Selezionare il tipo grafico da visualizzare!")));
    TGraficoForm::Scegli(d.dlg.TipoXY, QStringLiteral("Normale"));
    // Drops the message about the missing kind: the next check compares the whole list and so also
    // proves that a missing template is reported once and with nothing else.
    m.clear();
    d.dlg.ButtonVisualizza->click();
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("ATTENZIONE: directory bin errata o CRW non inizializzato")});
    EXPECT_TRUE(d.dlg.Finestre().isEmpty());
}

TEST(Grafico, TableInUseGoesToTheNextNumberedOneDeletedOnClosing)
{
    Risposta r(4);
    Dialogo d(r.t);
    const QString cartella = d.lavoro.path() + QStringLiteral("/QUERY/RISPTMP/GRAFTMP");
    QDir().mkpath(cartella);
    TTabellaLocale altrove(cartella, QStringLiteral("GRAFTMP.DB"));
    ASSERT_TRUE(altrove.Crea({QStringLiteral("Descrizione1"), QStringLiteral("Descrizione2"), QStringLiteral("Valore")}));
    // Set before Apri(), so the table is opened exclusively. This second object plays another
    // program holding the table and forces the dialog to move on to GRAFT01.DB.
    altrove.Esclusiva = true;
    ASSERT_TRUE(altrove.Apri());

    d.scegli(d.dlg.ComboX, QStringLiteral("ARTICOLO"));
    d.scegli(d.dlg.ComboY, QStringLiteral("QTA"));
    TGraficoForm::Scegli(d.dlg.TipoXY, QStringLiteral("A torta"));
    d.dlg.ButtonVisualizza->click();
    EXPECT_EQ(d.dlg.TabellaGrafico.NomeTabella, QStringLiteral("GRAFT01.DB"));
    EXPECT_EQ(d.righe(QStringLiteral("GRAFT01.DB")).size(), 4);
    // The held table was created without rows and must stay so: the dialog may not have written a
    // part of its rows before moving on.
    EXPECT_TRUE(d.righe().isEmpty());
    TFinestraGrafico* f = d.dlg.Finestre().value(0);
    ASSERT_TRUE(f);
    auto* torta = qobject_cast<QPieSeries*>(f->Grafico()->series().value(0));
    ASSERT_TRUE(torta);
    EXPECT_EQ(torta->count(), 4);
    d.dlg.ButtonChiudi->click();
    // Only the numbered table goes with the dialog; GRAFTMP.DB stays on disk, here and in the
    // second dialog below.
    EXPECT_FALSE(QFileInfo::exists(cartella + QStringLiteral("/GRAFT01.DB")));
    EXPECT_TRUE(QFileInfo::exists(cartella + QStringLiteral("/GRAFTMP.DB")));

    // Free again: the chart goes to GRAFTMP.DB, which stays after closing.
    altrove.Chiudi();
    Dialogo e(r.t);
    QDir().mkpath(e.lavoro.path());
    e.scegli(e.dlg.ComboX, QStringLiteral("ARTICOLO"));
    e.scegli(e.dlg.ComboY, QStringLiteral("QTA"));
    TGraficoForm::Scegli(e.dlg.TipoXY, QStringLiteral("Normale"));
    e.dlg.ButtonVisualizza->click();
    e.dlg.ButtonVisualizza->click();
    // Two displays of 4 rows leave 4 rows and not 8: the second does not add to what the first
    // wrote.
    EXPECT_EQ(e.righe().size(), 4);
    e.dlg.ButtonChiudi->click();
    EXPECT_EQ(e.righe().size(), 4);
}

TEST(Grafico, EveryKindHasATemplateItDraws)
{
    struct Caso {
        bool xyz;
        QString tipo;
        bool verticale;
        QString modello;
        QAbstractSeries::SeriesType serie;
    };
    using S = QAbstractSeries;
    // The orientation reads the other way round from Qt's names: `verticale` false expects upright
    // bars (SeriesTypeBar), true expects lying ones (SeriesTypeHorizontalBar). "A barre" lies down
    // even with `verticale` false. The 3D kinds expect the ordinary flat series types.
    const QList<Caso> casi{
        {false, QStringLiteral("Normale"), false, QStringLiteral("QGr01N.RPT"), S::SeriesTypeBar},
        {false, QStringLiteral("Normale"), true, QStringLiteral("QGr01VN.RPT"), S::SeriesTypeHorizontalBar},
        {false, QStringLiteral("Normale 3D"), true, QStringLiteral("QGr02VN3.RPT"), S::SeriesTypeHorizontalBar},
        {false, QStringLiteral("A barre"), false, QStringLiteral("QGr04B3.RPT"), S::SeriesTypeHorizontalBar},
        {false, QStringLiteral("A torta"), true, QStringLiteral("QGr05T.RPT"), S::SeriesTypePie},
        {true, QStringLiteral("In pila"), true, QStringLiteral("QGr13VP.RPT"), S::SeriesTypeHorizontalStackedBar},
        {true, QStringLiteral("Percentuali 3D"), false, QStringLiteral("QGr16P3.RPT"), S::SeriesTypePercentBar},
        {true, QStringLiteral("A linee"), true, QStringLiteral("QGr17VL.RPT"), S::SeriesTypeLine},
        {true, QStringLiteral("Area"), true, QStringLiteral("QGr18VA.RPT"), S::SeriesTypeArea},
        {true, QStringLiteral("A barre 3D"), true, QStringLiteral("QGr19B.RPT"), S::SeriesTypeHorizontalBar},
        {true, QStringLiteral("A torta con torte a dim. proporz."), false, QStringLiteral("QGr21TP.RPT"), S::SeriesTypePie},
    };
    Risposta r(5);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo.toStdString());
        // The name of the template is checked apart from the drawing, so a wrong choice of file
        // and a wrong content of the file fail on different lines.
        EXPECT_EQ(ModelloGrafico(c.xyz, c.tipo, c.verticale), c.modello);
        Dialogo d(r.t);
        d.scegli(d.dlg.ComboX, QStringLiteral("ARTICOLO"));
        d.scegli(d.dlg.ComboY, QStringLiteral("PREZZO"));
        // The kinds of the x/y/z group are enabled only once there is an extra column, and the
        // extra columns need x and y first; hence this order of steps.
        if (c.xyz) d.aggiunti({QStringLiteral("COSTO")});
        TGraficoForm::Scegli(c.xyz ? d.dlg.TipoXYZ : d.dlg.TipoXY, c.tipo);
        (c.verticale ? d.dlg.RadioVerticale : d.dlg.RadioOrizzontale)->setChecked(true);
        d.dlg.ButtonVisualizza->click();
        TFinestraGrafico* f = d.dlg.Finestre().value(0);
        ASSERT_TRUE(f);
        ASSERT_FALSE(f->Grafico()->series().isEmpty());
        EXPECT_EQ(f->Grafico()->series().first()->type(), c.serie);
        // An area's two lines are freed with the chart.
        if (auto* area = qobject_cast<QAreaSeries*>(f->Grafico()->series().first())) {
            // The pointers turn null by themselves when the lines are destroyed, so they can still
            // be asked after the window is gone.
            QPointer<QLineSeries> sopra = area->upperSeries(), sotto = area->lowerSeries();
            ASSERT_TRUE(sopra && sotto);
            // Deleted directly and not closed, so the lines must be gone at once without waiting
            // for events. The destructor of `d` still walks Finestre() afterwards, which therefore
            // must no longer hold this window.
            delete f;
            EXPECT_TRUE(sopra.isNull() && sotto.isNull());
            // `f` no longer exists, so the checks further down must be skipped.
            continue;
        }
        // Proportional pies: one per series, the smaller total the smaller pie.
        if (c.tipo.endsWith(QLatin1String("proporz."))) {
            ASSERT_EQ(f->Grafico()->series().size(), 2);
            // The first series is the y column: PREZZO totals 1.5 * (1+2+3+4+5) = 22.5, COSTO 0.5
            // * 15 = 7.5, so the first pie must be the larger.
            EXPECT_GT(qobject_cast<QPieSeries*>(f->Grafico()->series()[0])->pieSize(),
                      qobject_cast<QPieSeries*>(f->Grafico()->series()[1])->pieSize());
        }
    }
    // All 27 template files are delivered and read.
    const QStringList file = QDir(cartellaProgramma() + QStringLiteral("/report")).entryList({QStringLiteral("QGr*.RPT")}, QDir::Files);
    // The count also guards the loop: with a wrong or empty folder it would run over nothing and
    // pass. The eleven cases above open at most one template each; the others are read only here.
    EXPECT_EQ(file.size(), 27);
    for (const QString& n : file) {
        TModelloGrafico m;
        EXPECT_TRUE(m.Leggi(cartellaProgramma() + QStringLiteral("/report/") + n)) << n.toStdString();
    }
}

TEST(GraficoFinestra, ButtonOpensTheDialogOnTheAnswer)
{
    prova_query::Archivio a;
    plat::Table tabella(&a.archivio.db(), &a.archivio.tr());
    tabella.setTableName(QStringLiteral("ORDINI"));
    tabella.open();
    testing_support::TempFolder lavoro;
    // Filled inside the block and checked after it, when the query window is gone.
    QList<QStringList> righe;
    QString titolo;
    {
        TIBLQueryForm f(nullptr, tabella, cartellaProgramma() + QLatin1Char('/'), lavoro.path() + QLatin1Char('/'),
                        QStringLiteral("DITTA"), a.archivio.db(), 0);
        f.resize(900, 600);
        f.show();
        eventi();
        f.ButtonEsegui->click();
        eventi();
        ASSERT_TRUE(f.ButtonGrafico->isEnabled());
        // A row other than the first, so that finding recNo() at 2 afterwards shows the cursor was
        // put back where it stood and not simply at the start.
        f.TabRispTmp.moveTo(2);
        // Must exist before the click on ButtonGrafico, which opens the dialog modally and comes
        // back only when it is closed. The function may be handed other forms as well, so it
        // leaves alone whatever is not the chart dialog.
        plat::ModalDriver driver([&](plat::Form& form) {
            auto* g = dynamic_cast<TGraficoForm*>(&form);
            if (!g) return;
            EXPECT_EQ(g->font(), f.font());
            EXPECT_TRUE(g->screen()->availableGeometry().contains(g->frameGeometry())) << "whole on the screen";
            g->ComboX->setCurrentIndex(g->ComboX->findText(QStringLiteral("DESCR")));
            emit g->ComboX->activated(g->ComboX->currentIndex());
            g->ComboY->setCurrentIndex(g->ComboY->findText(QStringLiteral("PREZZO")));
            emit g->ComboY->activated(g->ComboY->currentIndex());
            TGraficoForm::Scegli(g->TipoXY, QStringLiteral("A linee"));
            g->ButtonVisualizza->click();
            ASSERT_EQ(g->Finestre().size(), 1);
            titolo = g->Finestre().first()->windowTitle();
            g->Finestre().first()->close();
            // Ends the modal dialog, and with it the click that opened it.
            g->ButtonChiudi->click();
        });
        f.ButtonGrafico->click();
        eventi();
        EXPECT_EQ(f.TabRispTmp.recNo(), 2);
        TTabellaLocale t(lavoro.path() + QStringLiteral("/QUERY/RISPTMP/GRAFTMP"), QStringLiteral("GRAFTMP.DB"));
        QStringList campi;
        t.Leggi(campi, righe);
    }
    if (a.archivio.tr().inTransaction()) a.archivio.tr().commit();
    EXPECT_EQ(titolo, QStringLiteral("STAMPA GRAFICO"));
    ASSERT_EQ(righe.size(), 4);
    // The last of the four orders; the apostrophe in its text must reach the chart table
    // unchanged, neither doubled nor cut.
    EXPECT_EQ(righe[3], (QStringList{QStringLiteral("D'ANGELO dadi"), QStringLiteral("PREZZO"), QStringLiteral("20")}));
}

TEST(Grafico, ChartOpensReadableWholeOnTheScreenAndInFrontOfItsDialog)
{
    Risposta r(6);
    Dialogo d(r.t);
    d.scegli(d.dlg.ComboX, QStringLiteral("ARTICOLO"));
    d.scegli(d.dlg.ComboY, QStringLiteral("QTA"));
    TGraficoForm::Scegli(d.dlg.TipoXY, QStringLiteral("Normale"));
    d.dlg.ButtonVisualizza->click();
    TFinestraGrafico* f = d.dlg.Finestre().value(0);
    ASSERT_TRUE(f);
    // A window of the dialog's own: in front of it, and not blocked while
    // the dialog is modal.
    EXPECT_TRUE(f->isWindow());
    // A widget can have a parent and still be a window of its own; both facts are needed for it to
    // stay in front of the dialog and take input.
    EXPECT_EQ(f->parentWidget(), &d.dlg);
    // Larger than the 550 x 350 the template asks, and all of it on the screen.
    EXPECT_GT(f->width(), 550);
    EXPECT_GT(f->height(), 350);
    EXPECT_TRUE(f->screen()->availableGeometry().contains(f->geometry()))
        << f->geometry().x() << "," << f->geometry().y() << " " << f->width() << "x" << f->height() << " on "
        << f->screen()->availableGeometry().width() << "x" << f->screen()->availableGeometry().height();
}

TEST(GraficoFinestra, ChartStaysAfterTheDialogAndClosesWithItsQuery)
{
    prova_query::Archivio a;
    plat::Table tabella(&a.archivio.db(), &a.archivio.tr());
    tabella.setTableName(QStringLiteral("ORDINI"));
    tabella.open();
    testing_support::TempFolder lavoro;
    // Declared outside the block so that it outlives the query window and can tell, by turning
    // null, that the chart went with it.
    QPointer<TFinestraGrafico> grafico;
    {
        TIBLQueryForm f(nullptr, tabella, cartellaProgramma() + QLatin1Char('/'), lavoro.path() + QLatin1Char('/'),
                        QStringLiteral("DITTA"), a.archivio.db(), 0);
        f.show();
        eventi();
        f.ButtonEsegui->click();
        eventi();
        plat::ModalDriver driver([&](plat::Form& form) {
            auto* g = dynamic_cast<TGraficoForm*>(&form);
            if (!g) return;
            g->ComboX->setCurrentIndex(g->ComboX->findText(QStringLiteral("DESCR")));
            emit g->ComboX->activated(g->ComboX->currentIndex());
            g->ComboY->setCurrentIndex(g->ComboY->findText(QStringLiteral("PREZZO")));
            emit g->ComboY->activated(g->ComboY->currentIndex());
            TGraficoForm::Scegli(g->TipoXY, QStringLiteral("Normale"));
            g->ButtonVisualizza->click();
            // Taken while the dialog is still open, before ButtonChiudi ends it.
            grafico = g->Finestre().value(0);
            g->ButtonChiudi->click();
        });
        f.ButtonGrafico->click();
        eventi();
        ASSERT_TRUE(grafico);
        EXPECT_TRUE(grafico->isVisible());
        // The chart was opened as a child of the dialog and would be destroyed with it; by now it
        // must have been handed over to the query window, which then takes it along at the end of
        // the block.
        EXPECT_EQ(grafico->parentWidget(), &f);
    }
    EXPECT_TRUE(grafico.isNull());
    if (a.archivio.tr().inTransaction()) a.archivio.tr().commit();
}
