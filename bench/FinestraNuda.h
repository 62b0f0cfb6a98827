#pragma once
// What Qt alone takes to put a page of rows on screen: a bare window holding
// one table of `righe` rows by `colonne` columns of short texts, from its
// creation to the table's first painted rows, then closed. A window
// benchmark says it beside its figure, as the part of the work no floor of
// the engine's can show: a window cannot open faster than this.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QAbstractTableModel>
#include <QSize>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <vector>

#include "bench/Banco.h"

namespace banco {

// Stops the clock when a widget (a grid's viewport) has painted for the
// first time: the paint event is delivered from inside the filter, so the
// time is taken when the rows are on screen.
class PrimoDisegno : public QObject {
public:
    PrimoDisegno(QWidget* viewport, const QElapsedTimer& t) : viewport_(viewport), t_(t) { viewport->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != viewport_ || e->type() != QEvent::Paint || ms_ >= 0) return false;
        viewport_->removeEventFilter(this);
        QCoreApplication::sendEvent(viewport_, e);
        ms_ = Millisecondi(t_);
        if (AlDisegno) AlDisegno();
        return true;
    }
    double ms_ = -1;
    std::function<void()> AlDisegno;   // what else a bench reads at that moment

private:
    QWidget* viewport_;
    const QElapsedTimer& t_;
};

namespace dettaglio {

// Rows already in memory: each cell's text made when it is asked for.
class Pagina : public QAbstractTableModel {
public:
    Pagina(int righe, int colonne, QObject* padre) : QAbstractTableModel(padre), righe_(righe), colonne_(colonne) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : righe_; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : colonne_; }
    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        if (ruolo != Qt::DisplayRole) return {};
        return QStringLiteral("R%1C%2").arg(i.row()).arg(i.column());
    }

private:
    int righe_, colonne_;
};

} // namespace dettaglio

// The median milliseconds of `volte` bare windows (at least five) of the
// size `dimensione`.
inline double FinestraNuda(int righe, int colonne, QSize dimensione, int volte = 5)
{
    std::vector<double> v;
    for (int i = 0; i < Banco::Volte(volte); ++i) {
        Banco::Pausa();
        QElapsedTimer t;
        t.start();
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        auto* tabella = new QTableView(w);
        tabella->setModel(new dettaglio::Pagina(righe, colonne, tabella));
        l->addWidget(tabella);
        PrimoDisegno p(tabella->viewport(), t);
        w->resize(dimensione);
        w->show();
        QElapsedTimer attesa;
        attesa.start();
        while (p.ms_ < 0 && attesa.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        v.push_back(p.ms_);
        w->close();
        delete w;
    }
    return Mediana(v);
}

// The bare window's line on the error stream, beside the figure `nome`.
inline void DettaglioFinestraNuda(const char* nome, int righe, int colonne, QSize dimensione, double pavimento)
{
    const double ms = FinestraNuda(righe, colonne, dimensione);
    Banco::Dettaglio("%s: a bare Qt window of %dx%d with one table of %d rows by %d columns, created to its first painted "
                     "rows: %.2f ms (%.2f times the floor)",
                     nome, dimensione.width(), dimensione.height(), righe, colonne, ms, pavimento > 0 ? ms / pavimento : 0.0);
}

} // namespace banco
