#pragma once
// The text print of a query answer: the answer laid out as pages of fixed
// text lines, a grid with "|" between the columns, stored in the local
// tables TESTATT (one row per page) and RIGHET (one row per line), and the
// two prints over them: the simple list project (one field Descrizione per
// line) and the fast fixed-pitch print of the "TEXT" report.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "framework/util/TabelleLocali.h"
#include "query/print/StampaLST.h"

class QWidget;

namespace plat {
class Dataset;
namespace report { class ReportJob; }
}

namespace warf {

// One line of RIGHET.
struct TRigaT {
    int NumeroPagina = 0;
    double NumeroRiga = 0;
    QString Descrizione;
};

// Lines per page from the setting "RigheStampaQuery": 50 when missing or not
// a number; never fewer than the heading, one line and the footer need.
int RighePerPaginaDa(const QString& impostazione);

// The pages, headings, footers and the two tables of one text print.
class TGenTabStForm {
public:
    // Prepares both tables under workDir + "STAMPE/TEXT/...", empties them
    // and writes page 1 with its heading. Throws std::runtime_error with an
    // Italian text when a table cannot be made.
    TGenTabStForm(const std::array<QString, 5>& intestazione, bool numeraPagine, const QString& ditta,
                  const QString& workDir, int righePerPagina);
    // Removes a numbered copy of a table made because the standard file was
    // in use; the standard tables stay.
    ~TGenTabStForm();
    TGenTabStForm(const TGenTabStForm&) = delete;
    TGenTabStForm& operator=(const TGenTabStForm&) = delete;

    QString Caption;
    int RighePerPagina = 50;

    void AggiungiPagina();
    void AggiungiRiga(const QString& testo);
    // Fills and closes the last page and writes both tables.
    void TerminaUltimaPagina();

    const std::vector<int>& Pagine() const { return pagine_; }
    const std::vector<TRigaT>& Righe() const { return righe_; }
    // The tables' files (folder + "/" + current file name).
    QString PercorsoTestatT() const { return testatt_.Percorso(); }
    QString PercorsoRigheT() const { return righet_.Percorso(); }

private:
    void CreaTestatT();
    void CreaRigheT();
    void prepara(TTabellaLocale& t, const QStringList& campi);
    void scrivi(TTabellaLocale& t, const QStringList& campi, const QList<QStringList>& righe);

    std::array<QString, 5> intestazione_;
    bool numeraPagine_;
    int piede_;
    int pagina_ = 0;
    int righePagina_ = 0;
    TTabellaLocale testatt_, righet_;
    std::vector<int> pagine_;
    std::vector<TRigaT> righe_;
};

// The line layout of the print flow.
constexpr int kLimiteRigaTesto = 137;
// Column widths: the larger of the label's length and the display width (in
// the one-record view the second column takes the value width).
std::vector<int> LarghezzeTesto(const std::vector<TColonnaStampa>& colonne, bool vistaRecordSingolo,
                                int larghezzaDatoRecord);
// Appends a cell padded to `larghezza`, then "|", within the line limit.
void AggiungiCella(QString& riga, const QString& cella, int larghezza);
// The column-name line ("|" then each visible column's name).
QString LineaNomiColonne(const std::vector<TColonnaStampa>& colonne, const std::vector<int>& larghezze);
// Lays out every record of `dati` (and the totals line) into `gen`, then
// closes its last page. The data set's position is kept.
void AggiungiRigheRisposta(TGenTabStForm& gen, plat::Dataset& dati, const std::vector<TColonnaStampa>& colonne,
                           const std::vector<int>& larghezze, TStatoStampa& stato, bool vistaRecordSingolo);

// The simple list print of the text lines (kind 1); mode 512 is the preview.
// True when pages were handed to the destination; failures are shown here.
class TStampaLSTStandard {
public:
    TStampaLSTStandard(QWidget* finestra, const TGenTabStForm& tabelle) : finestra_(finestra), tab_(tabelle) {}
    bool StampaReportLSTStandard(int modo, const QString& progetto);
    void DefineVars1(plat::report::ReportJob& job);
    void DefineFields1(plat::report::ReportJob& job);

private:
    QWidget* finestra_;
    const TGenTabStForm& tab_;
    int pagina_ = 0;
    const TRigaT* riga_ = nullptr;
};

// Writes the fast text print's report (the program folder's
// "report/TEXT.rpt"): one line per row, fixed-pitch font, in the report
// engine's project form. Throws std::runtime_error when it cannot be written.
void CreaReportTesto(const QString& percorso);

// The fast text print (kind 2) of the report `report` over the two tables at
// their locations, into a preview titled "STAMPA QUERY". False when the
// report cannot be opened (with the message) or nothing was printed.
bool StampaTestoVeloce(QWidget* finestra, const QString& report, const QString& tabellaPagine,
                       const QString& tabellaRighe);

} // namespace warf
