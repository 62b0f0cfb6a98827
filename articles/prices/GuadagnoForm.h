#pragma once
// "Calcolo guadagno di un articolo": for one article of the current
// warehouse, the average price of what was loaded (with, on request, the
// opening stock at its opening average price), the average price of what
// was unloaded and the margin between them as a percentage of the selling
// price, over an optional period. Movements are classified by their causal
// (CAUMAG1.MOVIMENTAQPRESENTE 1 loads, -1 unloads); the causals listed in
// "Causali escluse" are left out, and that list is kept for the company
// (TABX "CAUSALI_ESCLUSE_SU_GUADAGNO") when the dialog closes.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;
class TEditData;
class TTabXForm;

class TGuadagnoForm : public plat::Dialog {
    Q_OBJECT
public:
    // The caller's data module is not owned.
    TGuadagnoForm(QWidget* owner, TDataModuleWarf* modulo, const QString& idArticolo);
    ~TGuadagnoForm() override;

    QLineEdit *EditCodice1, *EditEstensione1, *EditCodice2, *EditDescrizione1, *EditDescrizione2;
    TEditData *EditDataIniziale, *EditDataFinale;
    QCheckBox* CheckGiacenzeIniziali;
    QLineEdit* EditCausaliEscluse;
    QLineEdit *EditQTotaleCar, *EditPTotaleCar, *EditPMedioCar, *EditQTotaleScar, *EditPTotaleScar, *EditPMedioScar,
        *EditGuadagnoFinale;
    QPushButton *ButtonRicerca, *ButtonCalcola, *ButtonImportUbicazioniHelp, *ButtonChiudi, *ButtonDataIniziale,
        *ButtonDataFinale, *ButtonCausaliEscluse;

    QString IDArticolo;
    plat::Transaction Transazione2;
    plat::Query QueryAux1;

    void CaricaArticolo();
    void ButtonRicercaClick();
    // Answers false when a date was refused (the previous results stay).
    bool ButtonCalcolaClick();
    void ButtonImportUbicazioniHelpClick();

    // The figures of the last calculation, unrounded.
    struct Valori {
        double QC = 0, VC = 0, PMC = 0, QS = 0, VS = 0, PMS = 0, G = 0;
    };
    Valori Ultimi;
    // Averages and margin from the totals: an average over a quantity of
    // 0.01 or less is 0, and so is the margin over a selling price of 0.01
    // or less.
    static Valori Medie(double qc, double vc, double qs, double vs);
    static QString TestoNote();

protected:
    void onClose(plat::CloseAction& action) override;

private:
    void CaricaIcona();
    // Adds the sums of one direction (1 loads, -1 unloads) to q and v.
    void Somma(int verso, const QString& codice, const QString& estensione, const QDate& inizio, const QDate& fine,
               const QStringList& escluse, double& q, double& v);
    TTabXForm* ctx() const;
    TDataModuleWarf* modulo_;
    QString codice_, estensione_;
};

// "&Guadagno" of the article window: "Nessun articolo selezionato" without
// an article, otherwise the dialog on it, modal.
void ApriGuadagno(QWidget* owner, TDataModuleWarf* modulo, const QString& idArticolo);

} // namespace warf
