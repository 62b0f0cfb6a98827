/*
 * Draws charts from a small text template and a local table, through numbered jobs. A job is
 * opened from a template, receives its table path, formulas and window data in any order, is
 * started and is then closed. Starting it turns the long table into a matrix of series by
 * categories and builds a window with Qt Charts. The window keeps nothing of the job, so the job
 * can be closed while the window stays open.
 */
#include "query/chart/MotoreGrafici.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QHorizontalBarSeries>
#include <QHorizontalPercentBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPercentBarSeries>
#include <QPieSeries>
#include <QStackedBarSeries>
#include <QBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>

#include "framework/util/TabelleLocali.h"

namespace warf {

namespace {

// A template with any other kind is refused by Leggi. A kind added here needs its own branch in
// the window's constructor or in serieBarre, otherwise it is drawn as plain grouped bars.
const QStringList tipiNoti{QStringLiteral("Colonne"), QStringLiteral("Barre"), QStringLiteral("Linee"),
                           QStringLiteral("Area"), QStringLiteral("Torta"), QStringLiteral("Pila"),
                           QStringLiteral("Percentuali"), QStringLiteral("TorteFisse"),
                           QStringLiteral("TorteProporzionali")};

// The common beginning "Tort" covers Torta, TorteFisse and TorteProporzionali; a new kind starting
// that way would be treated as a pie too.
bool aTorta(const QString& tipo) { return tipo.startsWith(QLatin1String("Tort")); }

// The orientation is that of the template, not of the bars: "Verticale" puts the categories on the
// left axis, so the bars run horizontally. "Barre" does so whatever the orientation. The result
// has no owner until the caller adds it to the chart.
QAbstractBarSeries* serieBarre(const TModelloGrafico& m, bool& orizzontali)
{
    orizzontali = m.Tipo == QLatin1String("Barre") || m.Orientamento == QLatin1String("Verticale");
    if (m.Tipo == QLatin1String("Pila"))
        return orizzontali ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries) : new QStackedBarSeries;
    if (m.Tipo == QLatin1String("Percentuali"))
        return orizzontali ? static_cast<QAbstractBarSeries*>(new QHorizontalPercentBarSeries) : new QPercentBarSeries;
    return orizzontali ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries) : new QBarSeries;
}

} // namespace

// Starts from defaults, so an object can be read into again without keeping old values. Returns
// false for a file that cannot be opened and for a missing or unknown kind. An orientation other
// than "Verticale" is not refused and counts as horizontal when drawing.
bool TModelloGrafico::Leggi(const QString& percorso)
{
    Tipo.clear();
    Orientamento = QStringLiteral("Orizzontale");
    TreD = false;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    while (!f.atEnd()) {
        const QString riga = QString::fromUtf8(f.readLine()).trimmed();
        // The split is at the first equals sign and both sides are trimmed, so "Tipo = Torta"
        // gives the key "Tipo" and the value "Torta". Keys and values are case-sensitive, unknown
        // keys are ignored, and the last of several equal keys wins.
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        if (riga.startsWith(QLatin1Char('#')) || uguale < 0) continue;
        const QString chiave = riga.left(uguale).trimmed(), valore = riga.mid(uguale + 1).trimmed();
        if (chiave == QLatin1String("Tipo")) Tipo = valore;
        else if (chiave == QLatin1String("Orientamento")) Orientamento = valore;
        else if (chiave == QLatin1String("3D")) TreD = valore == QLatin1String("Si");
    }
    return tipiNoti.contains(Tipo);
}

QString TestoFormula(const QString& formula)
{
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one. Text that is not quoted comes back unchanged.
    if (formula.size() >= 2 && formula.startsWith(QLatin1Char('\'')) && formula.endsWith(QLatin1Char('\'')))
        return formula.mid(1, formula.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return formula;
}

// valori must hold one list for each series, each with one value for each category, because the
// loops index it without checks. The chart is assembled first and then placed in a view above a
// footer line.
TFinestraGrafico::TFinestraGrafico(const TModelloGrafico& m, const QStringList& categorie, const QStringList& serie,
                                   const QList<QList<double>>& valori, const QMap<QString, QString>& formule)
    : QWidget(nullptr)
{
    // The window frees itself on closing, so holders need a guarded pointer such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FinestraGrafico"));
    // The formula "' '" stands for an empty description; trimming turns it into an empty string,
    // which gives no axis title and is dropped from the footer.
    const QString x = TestoFormula(formule.value(QStringLiteral("DescrizioneX"))).trimmed();
    const QString y = TestoFormula(formule.value(QStringLiteral("DescrizioneY"))).trimmed();
    const QString z = TestoFormula(formule.value(QStringLiteral("DescrizioneZ"))).trimmed();

    grafico_ = new QChart;
    grafico_->setTitle(TestoFormula(formule.value(QStringLiteral("Titolo"))));
    grafico_->legend()->setVisible(serie.size() > 1 || aTorta(m.Tipo));
    grafico_->legend()->setAlignment(Qt::AlignRight);

    if (aTorta(m.Tipo)) {
        // One pie per series (only the first for a plain pie), side by side;
        // proportional pies have areas in the ratio of their totals.
        const qsizetype n = m.Tipo == QLatin1String("Torta") ? std::min<qsizetype>(1, serie.size()) : serie.size();
        double massimo = 0;
        QList<double> totali;
        for (qsizetype s = 0; s < n; ++s) {
            double t = 0;
            // Slices are drawn by size, so a negative value counts with its absolute value both
            // here and in the slices below.
            for (double v : valori[s]) t += std::abs(v);
            totali << t;
            massimo = std::max(massimo, t);
        }
        for (qsizetype s = 0; s < n; ++s) {
            auto* torta = new QPieSeries;
            torta->setName(serie[s]);
            for (qsizetype c = 0; c < categorie.size(); ++c) torta->append(categorie[c], std::abs(valori[s][c]));
            // Sizes are fractions of the plot area: one or two pies get 0.8, four get 0.4, so that
            // they fit side by side.
            double misura = std::min(0.8, 1.6 / double(n));
            // The area grows with the square of the diameter, hence the root: a total of 25
            // against a largest of 100 gives half the diameter and a quarter of the area. The test
            // on massimo avoids 0 / 0 when all the values are zero.
            if (m.Tipo == QLatin1String("TorteProporzionali") && massimo > 0) misura *= std::sqrt(totali[s] / massimo);
            torta->setPieSize(misura);
            // Centres each pie in its own equal strip: two pies stand at 0.25 and 0.75 of the
            // width.
            torta->setHorizontalPosition((double(s) + 0.5) / double(n));
            grafico_->addSeries(torta);
        }
    } else {
        auto* assiCategorie = new QBarCategoryAxis;
        assiCategorie->append(categorie);
        assiCategorie->setTitleText(x);
        auto* assiValori = new QValueAxis;
        assiValori->setTitleText(y);
        // Holds for lines and areas; for bars serieBarre sets it anew, as "Barre" is horizontal in
        // either orientation.
        bool orizzontali = m.Orientamento == QLatin1String("Verticale");
        QList<QAbstractSeries*> aggiunte;
        if (m.Tipo == QLatin1String("Linee") || m.Tipo == QLatin1String("Area")) {
            // Both limits start at 0, so the zero line is always within the range, also when all
            // values have the same sign.
            double minimo = 0, massimo = 0;
            for (qsizetype s = 0; s < serie.size(); ++s) {
                auto* linea = new QLineSeries;
                auto* base = new QLineSeries;
                for (qsizetype c = 0; c < categorie.size(); ++c) {
                    const double v = valori[s][c];
                    minimo = std::min(minimo, v);
                    massimo = std::max(massimo, v);
                    // A category axis places its categories at 0, 1, 2 and so on, so the
                    // category's index serves as the coordinate. In a horizontal chart the two
                    // coordinates change places.
                    linea->append(orizzontali ? QPointF(v, double(c)) : QPointF(double(c), v));
                    base->append(orizzontali ? QPointF(0, double(c)) : QPointF(double(c), 0));
                }
                QAbstractSeries* fatta = linea;
                if (m.Tipo == QLatin1String("Area")) {
                    // The area only refers to its two lines: they go with it.
                    fatta = new QAreaSeries(linea, base);
                    linea->setParent(fatta);
                    base->setParent(fatta);
                } else {
                    // Only an area needs the zero line; here it has no owner and must be freed.
                    delete base;
                }
                fatta->setName(serie[s]);
                grafico_->addSeries(fatta);
                aggiunte << fatta;
            }
            // A range needs some extent: if all values are 0 it becomes 0 to 1, while values from
            // -5 to -2 give -5 to 0.
            assiValori->setRange(minimo, massimo > minimo ? massimo : minimo + 1);
        } else {
            QAbstractBarSeries* barre = serieBarre(m, orizzontali);
            for (qsizetype s = 0; s < serie.size(); ++s) {
                auto* insieme = new QBarSet(serie[s]);
                for (double v : valori[s]) insieme->append(v);
                barre->append(insieme);
            }
            grafico_->addSeries(barre);
            aggiunte << barre;
        }
        // Axes and series must both be in the chart before attachAxis can join them, so the
        // attaching comes last.
        grafico_->addAxis(assiCategorie, orizzontali ? Qt::AlignLeft : Qt::AlignBottom);
        grafico_->addAxis(assiValori, orizzontali ? Qt::AlignBottom : Qt::AlignLeft);
        for (QAbstractSeries* s : aggiunte) {
            s->attachAxis(assiCategorie);
            s->attachAxis(assiValori);
        }
    }

    vista_ = new QChartView(grafico_, this);
    vista_->setRenderHint(QPainter::Antialiasing);
    LabelDescrizioneZ = new QLabel(this);
    LabelDescrizioneZ->setObjectName(QStringLiteral("LabelDescrizioneZ"));
    // Pies have no axes to carry the x and y descriptions, so these move to the footer in front of
    // z. Empty ones are removed so that no stray gap is left by the join.
    QStringList piede;
    if (aTorta(m.Tipo)) piede << x << y;
    piede << z;
    piede.removeAll(QString());
    LabelDescrizioneZ->setText(piede.join(QStringLiteral("    ")));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 2);
    l->addWidget(vista_, 1);
    l->addWidget(LabelDescrizioneZ, 0, Qt::AlignHCenter);
}

// The template is read before a number is assigned, so a failed opening uses up none. 0 is the
// failure answer and numbers are not used again after a job is closed.
int TMotoreGrafici::ApriLavoro(const QString& percorsoModello)
{
    Lavoro l;
    if (!l.modello.Leggi(percorsoModello)) return 0;
    lavori_.insert(++ultimo_, l);
    return ultimo_;
}

// Only stores the path; whether the table can be read shows in Avvia. An unknown job gives false,
// and a later call replaces the earlier path.
bool TMotoreGrafici::ImpostaTabella(int lavoro, const QString& percorsoTabella)
{
    if (!lavori_.contains(lavoro)) return false;
    lavori_[lavoro].tabella = percorsoTabella;
    return true;
}

// The text is stored as passed, quotes included, and is unquoted when the window is built. The
// window uses only Titolo, DescrizioneX, DescrizioneY and DescrizioneZ.
bool TMotoreGrafici::ImpostaFormula(int lavoro, const QString& nome, const QString& testo)
{
    if (!lavori_.contains(lavoro)) return false;
    lavori_[lavoro].formule.insert(nome, testo);
    return true;
}

// The rectangle is a request: Avvia may enlarge the window and move it to the centre of the
// screen.
bool TMotoreGrafici::UscitaSuFinestra(int lavoro, const QString& titolo, int sinistra, int alto, int larghezza,
                                      int altezza)
{
    if (!lavori_.contains(lavoro)) return false;
    lavori_[lavoro].titolo = titolo;
    lavori_[lavoro].posizione = QRect(sinistra, alto, larghezza, altezza);
    return true;
}

namespace {
// A size at which every category of the chart can be read: each one's label
// side by side along the category axis (the bars' axis of a horizontal
// chart, the left axis of a vertical one), at least `richiesta`, at most
// nine tenths of the screen.
QSize dimensioneLeggibile(const QWidget* w, const QStringList& categorie, QSize richiesta)
{
    const QFontMetrics fm(w->font());
    int etichetta = 0;
    for (const QString& c : categorie) etichetta = std::max(etichetta, fm.horizontalAdvance(c));
    const int n = int(categorie.size());
    // With 20 categories, labels 100 pixels wide and a font height of 16, the width is 20 * 140 +
    // 300 = 3100 and the height max(600, 20 * 26 + 220) = 740. The screen limit is applied last
    // and so wins over all minimums.
    QSize s(std::max({richiesta.width(), 900, n * (etichetta + 40) + 300}),
            std::max({richiesta.height(), 600, n * (fm.height() + 10) + 220}));
    if (const QScreen* schermo = w->screen() ? w->screen() : QGuiApplication::primaryScreen()) {
        const QRect disponibile = schermo->availableGeometry();
        s = s.boundedTo(QSize(disponibile.width() * 9 / 10, disponibile.height() * 9 / 10));
    }
    return s;
}
} // namespace

// Returns null, without any window, for an unknown job, an unreadable table or a missing column.
// Otherwise the window is already shown when it is returned, and it belongs to proprietario if one
// is given.
TFinestraGrafico* TMotoreGrafici::Avvia(int lavoro, QWidget* proprietario)
{
    if (!lavori_.contains(lavoro)) return nullptr;
    const Lavoro& l = lavori_[lavoro];
    const QFileInfo fi(l.tabella);
    TTabellaLocale tabella(fi.path(), fi.fileName());
    QStringList campi;
    QList<QStringList> righe;
    if (!tabella.Leggi(campi, righe)) return nullptr;
    const qsizetype c1 = campi.indexOf(QStringLiteral("Descrizione1")), c2 = campi.indexOf(QStringLiteral("Descrizione2")),
                    cv = campi.indexOf(QStringLiteral("Valore"));
    if (c1 < 0 || c2 < 0 || cv < 0) return nullptr;

    QStringList categorie, serie;
    for (const QStringList& r : righe) {
        // Rows too short for the three columns are skipped. The second loop must use the same
        // test, or indexOf could return -1 there and index outside the matrix.
        if (r.size() <= std::max({c1, c2, cv})) continue;
        if (!categorie.contains(r[c1])) categorie << r[c1];
        if (!serie.contains(r[c2])) serie << r[c2];
    }
    // Categories are ordered as text, which is what the padded row numbers of the original
    // ordering rely on. Series keep the order in which the table first names them.
    categorie.sort();
    QList<QList<double>> valori(serie.size(), QList<double>(categorie.size(), 0.0));
    for (const QStringList& r : righe) {
        if (r.size() <= std::max({c1, c2, cv})) continue;
        // Rows with the same category and series add up: "Milano" with 10 and then 5 gives 15.
        // Empty text converts to 0, and a combination with no row stays at 0.
        valori[serie.indexOf(r[c2])][categorie.indexOf(r[c1])] += r[cv].toDouble();
    }

    auto* w = new TFinestraGrafico(l.modello, categorie, serie, valori, l.formule);
    if (proprietario) {
        // Qt::Window keeps it a window of its own despite the parent. The font is set before the
        // sizing below, which measures the labels with it.
        w->setParent(proprietario, Qt::Window);
        w->setFont(proprietario->font());
    }
    w->setWindowTitle(l.titolo);
    w->resize(dimensioneLeggibile(w, categorie, l.posizione.size()));
    // Where the job asked when the window fits there with its frame, else
    // in the middle of the screen (the size leaves room for the frame).
    QRect g(l.posizione.topLeft(), w->size());
    if (const QScreen* schermo = w->screen() ? w->screen() : QGuiApplication::primaryScreen()) {
        const QRect d = schermo->availableGeometry();
        // The margins stand for the frame: 8 pixels at the sides and below, 32 above for the title
        // bar. A window of 900 by 600 at (80, 100) therefore needs free space from (72, 68) to
        // about (988, 708), or it is centred.
        if (!d.contains(g.adjusted(-8, -32, 8, 8))) g.moveCenter(d.center());
    }
    w->move(g.topLeft());
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// An unknown number is ignored. Windows already started are not affected.
void TMotoreGrafici::ChiudiLavoro(int lavoro) { lavori_.remove(lavoro); }

} // namespace warf
