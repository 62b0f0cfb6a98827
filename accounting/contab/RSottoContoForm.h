#pragma once
// The sub-account picker: the sub-accounts of the chart of accounts
// filtered by code parts, description and nature; the caller reads the
// chosen code (RicercaSottoConto).
#include <QString>
#include <functional>

#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace warf {

class TDataModuleContabF;
class TTabXForm;

// Sets up a grid of sub-accounts on the chart of accounts as the account
// pickers show it: the query on the context's company archive and main
// transaction, the grid's project, user, situation and table, the grid's
// own search marked in `ricercaGriglia` (while it runs the statement is
// the grid's: `prepara` is not called and the layout is not saved).
void PreparaGrigliaPConti(TZynGrid* griglia, plat::Query& query, TDataModuleContabF* modulo, TTabXForm* ctx,
                          int situazione, bool& ricercaGriglia, std::function<void()> prepara);

class TRSottoContoForm : public plat::Form {
    Q_OBJECT
public:
    TRSottoContoForm(QWidget* owner, TDataModuleContabF* moduloContabile);
    ~TRSottoContoForm() override;

    TDataModuleContabF* ModuloContabile;

    plat::Query QueryPConti;       // the context's company archive and main transaction
    plat::DataSource SourcePConti;
    // Filters.
    QLineEdit* EditCodice;
    QLineEdit* EditMastro;
    QLineEdit* EditConto;
    QLineEdit* EditSottoconto;
    QLineEdit* EditDescrizione;
    QPushButton *ButtonCodice, *ButtonMastro, *ButtonConto, *ButtonSottoconto, *ButtonDescrizione;
    // The current row.
    plat::DBEdit *EditCodice2, *EditMastro2, *EditConto2, *EditSottoconto2, *EditDescrizione2, *EditNatura;
    QLabel* StaticNatura;
    TZynGrid* GridPConti;
    QPushButton* ButtonAttivaSel;
    QPushButton* ButtonAnnullaSel;
    QPushButton* ButtonRitorna;
    QPushButton* ButtonChiudi;

    void ButtonAttivaSelClick();
    void ButtonAnnullaSelClick();
    void ButtonRitornaClick();
    // Completes the typed code to its normalised form (DecodificaConto).
    void CompletaConto();
    // Stands on the row of the code; false when it is not listed.
    bool RiposizionaSuCodice(const QString& codice);
    // The CODICE of the current row; empty when the list is closed or empty.
    QString CodiceSelezionato();

protected:
    void onClose(plat::CloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void preparaIstruzione();
    void mostraNatura();
    bool ricercaGriglia_ = false;
};

// Clears `codice`, shows the picker positioned on `inizio` and, on OK, gives
// the code of the chosen sub-account.
void RicercaSottoConto(QWidget* owner, TDataModuleContabF* moduloContabile, const QString& inizio, QString& codice);

} // namespace warf
