#pragma once
// The chart engine of the query tool: print jobs on chart templates, each a
// small text file of the program's "report" folder naming the kind of chart
// and its orientation ("Tipo=", "Orientamento=", optional "3D=Si": drawn
// flat), drawing the rows of a chart table (Descrizione1: the category,
// Descrizione2: the series, Valore: the value) in a window of its own.
//
// A job follows the steps of a report print: open on a template, point its
// table at the chart table, set the four formulas, choose the output window,
// start, close. Categories are ordered by their text (a sequence prefix keeps
// the answer's order); the values of one category and series are summed.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace warf {

// A chart template as read from its file.
struct TModelloGrafico {
    QString Tipo;          // Colonne, Barre, Linee, Area, Torta, Pila, Percentuali, TorteFisse, TorteProporzionali
    QString Orientamento;  // Orizzontale or Verticale
    bool TreD = false;
    // False when the file is missing or names no known kind.
    bool Leggi(const QString& percorso);
};

// The text a formula stands for: "'a''b'" gives "a'b"; an unquoted text is
// taken as it is.
QString TestoFormula(const QString& formula);

// The window of a started job ("STAMPA GRAFICO"): a top-level window that
// frees itself when closed.
class TFinestraGrafico : public QWidget {
    Q_OBJECT
public:
    TFinestraGrafico(const TModelloGrafico& modello, const QStringList& categorie, const QStringList& serie,
                     const QList<QList<double>>& valori, const QMap<QString, QString>& formule);
    QChart* Grafico() const { return grafico_; }
    QLabel* LabelDescrizioneZ = nullptr;

private:
    QChart* grafico_ = nullptr;
    QChartView* vista_ = nullptr;
};

class TMotoreGrafici {
public:
    // The job number, 0 when the template cannot be read.
    int ApriLavoro(const QString& percorsoModello);
    bool ImpostaTabella(int lavoro, const QString& percorsoTabella);
    bool ImpostaFormula(int lavoro, const QString& nome, const QString& testo);
    bool UscitaSuFinestra(int lavoro, const QString& titolo, int sinistra, int alto, int larghezza, int altezza);
    // Reads the chart table and shows the window; nullptr when the table
    // cannot be read or the job is unknown. The window belongs to
    // `proprietario` when given: it stands in front of it, takes input while
    // that is modal, and goes with it. It opens at least at the size the job
    // asked, larger when its categories need it to be read, and whole on
    // the screen.
    TFinestraGrafico* Avvia(int lavoro, QWidget* proprietario = nullptr);
    void ChiudiLavoro(int lavoro);

private:
    struct Lavoro {
        TModelloGrafico modello;
        QString tabella, titolo;
        QRect posizione;
        QMap<QString, QString> formule;
    };
    QMap<int, Lavoro> lavori_;
    int ultimo_ = 0;
};

} // namespace warf
