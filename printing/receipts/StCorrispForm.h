#pragma once
// The print dialog of one retail receipt (CORRISP/RCORRISP): the set-up
// that reads the receipt's print settings (rows per page, options, copies,
// layout, printers, PDF archive), the filler of its print session and what
// it keeps of the user's choices when it closes. The actions are the dialog
// family's (printing/core), with the receipt's archive policy ("Corr") and
// mail keys; the receipt has no PDF export and no labels.
#include <QString>

#include "printing/core/StampaDocumentoForm.h"

namespace warf {

class TStCorrispForm : public TStampaDocumentoForm {
    Q_OBJECT
public:
    // The receipt `id` on the caller's documents data module; set up at once.
    TStCorrispForm(QWidget* owner, const QString& id, TDataModuleLert* dm);

    // Prices and amounts print VAT included ("StImportiIvatiCORR" "1"):
    // the rows' price and amount times 1.1, whatever the row's rate.
    bool ImportiIvati = false;

    void Inizializzazione();
    // The layout: the line's REPORT1, else CORRISP; the one the type's
    // NRREPORTDEF names when the line has it.
    void UpdateReport();
    // The missing print tables made (those there are used as they are);
    // false after a failure's message.
    bool CreaTabelle();
    bool PopolaTabelle() override;
    // What the close handler stores.
    void FormClose();

protected:
    void onClose(plat::CloseAction& action) override;
    // The receipt's tables have no copy wording.
    bool SenzaDicitura() const override { return true; }
    const TPoliticaArchivio* PoliticaArchivioPDF() const override { return &PoliticaArchivioPDFCorr(); }
    const TChiaviMail* ChiaviMail() const override { return &ChiaviMailCorr(); }
};

// Registers the receipt's print window as the opener of FinestreCorrisp::StCorrisp.
void RegistraStampaCorrisp();

} // namespace warf
