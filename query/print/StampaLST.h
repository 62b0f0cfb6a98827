#pragma once
// The advanced print of a query answer through the report engine: the
// answer's rows handed to the engine as fields, one table row each, the
// column totals as a last row marked "TOTALI".
#include <QString>
#include <array>
#include <vector>

#include "query/print/ProgettiLST.h"

class QWidget;

namespace plat {
class Dataset;
namespace report { class ReportJob; }
}

namespace warf {

// The print state the query window keeps between prints.
struct TStatoStampa {
    TFontStampa FontStampa;
    int TipoReportCorrente = 0;       // 0 advanced, 1 standard
    bool ProgettoPronto = false;      // the temporary project matches the options
    QString TitoloStampa, NoteStampa;
    bool NumeraPagine = true;
    bool MemoEstesi = false;
    bool TotaliPresenti = false;
    std::array<long double, 256> TotaliColonna{};
};

// Starts a list print of the project (mode 512: preview) and shows the
// options dialog; the messages of a missing or unusable project are shown
// here. True when the rows can be printed.
bool AvviaStampaLista(plat::report::ReportJob& job, QWidget* finestra, const QString& progetto, int modo);

class TStampaLSTAvanzata {
public:
    TStampaLSTAvanzata(QWidget* finestra, plat::Dataset& dati, const std::vector<TColonnaStampa>& colonne,
                       TStatoStampa& stato, bool vistaRecordSingolo, const QString& workDir);

    // Prints the answer with the project (mode 512: preview). True when
    // pages were handed to the destination; failures are shown here.
    bool StampaReportLstAvanzato(int modo, const QString& progetto);

    // Opens the designer ("Design Lists") on the project, the variables and
    // fields defined as in a print (design mode); the edited project is
    // printed as saved until an option changes.
    void ProgettaReport(const QString& progetto);

    // The definition callbacks: the fields of the current record (or the
    // totals after the last one), and the page variables.
    void ReportDefineFieldsLSTAvanzata(plat::report::ReportJob& job, bool progettazione = false);
    void ReportDefineVariablesLSTAvanzata(plat::report::ReportJob& job);

private:
    QWidget* finestra_;
    plat::Dataset& dati_;
    std::vector<TColonnaStampa> colonne_;
    TStatoStampa& stato_;
    bool vistaRecordSingolo_;
    QString workDir_;
    bool dopoUltimo_ = false;
};

} // namespace warf
