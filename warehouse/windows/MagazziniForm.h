#pragma once
// The register of the company's warehouses (MAGAZZINI), the small dialog
// that picks a warehouse's sub-warehouse type, and the modal window with
// which the user chooses his current warehouse.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "framework/entry/Apertura.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"

namespace warf {

class TDataModuleWarf;

// Rows of other tables that name a warehouse: a warehouse they use is
// neither renamed nor deleted.
const std::vector<TUtilizzo>& UtilizziMagazzino();

class TMagazziniForm : public TFinestraModulo {
    Q_OBJECT
public:
    TMagazziniForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TMagazziniForm() override;

    TDataModuleWarf* DM() const;

    QTableView* GridMagazzini;
    plat::DatasetModel* ModelloMagazzini;
    plat::Query QueryMagazzini;            // context's main transaction
    plat::Transaction Transazione2;        // snapshot, no wait: the checks and the row locks
    TColonneTabella Colonne;               // MAGAZZINI as the archive declares it
    QLineEdit* EditCodice;
    QLineEdit* EditDescrizione;
    QLineEdit* EditSubMagTipo;
    QPushButton* ButtonCodice;
    QPushButton* ButtonDescrizione;
    QPushButton* ButtonSubMagTipo;
    QPushButton* ButtonNuovo;
    QPushButton* ButtonElimina;
    QPushButton* ButtonChiudi;
    QToolButton* ButtonAggiorna;           // the list again, with what others committed

    void ButtonCodiceClick();
    void ButtonDescrizioneClick();
    void ButtonNuovoClick();
    void ButtonEliminaClick();
    void ButtonSubMagTipoClick();
    void ButtonAggiornaClick();

    // Reopens the list on a fresh snapshot, standing on the warehouse with
    // that code (or on row `riga` when it is gone).
    void ApriLista(const QVariant& codice = QVariant(), int riga = -1);

protected:
    // Escape that no control took closes the window (its changes are made
    // through their own boxes, nothing is pending here).
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool listaVuota(bool avvisa);
    void mostraCorrente();
    // Every change starts from the committed row, held on Transazione2
    // while the user answers: false (with the warning shown) when another
    // user deleted or holds it.
    bool iniziaModifica(qint64& codice);
    void rilascia();
    // One statement on the main transaction, committed retaining.
    enum Esito { Scritto, RigaAssente, Fallito };
    Esito scrivi(const QString& sql, const std::vector<std::pair<QString, QVariant>>& valori, QString& errore);
    // Asks a text until it fits its column (or the user cancels): a text
    // too long is reported and offered again.
    bool chiediTesto(const QString& titolo, const QString& prompt, const QString& colonna, QString& testo);
};

class TMagazziniSubMagTipoForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TMagazziniSubMagTipoForm(const QString& valore, QWidget* parent = nullptr);
    QComboBox* ComboSubMagTipo;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    // The chosen value, empty for none.
    QString Valore() const { return ComboSubMagTipo->currentText(); }
};

class TSelMagForm : public TFinestraModulo {
    Q_OBJECT
public:
    TSelMagForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TSelMagForm() override;

    TDataModuleWarf* DM() const;

    QTableView* GridMagazzini;
    plat::DatasetModel* ModelloMagazzini;
    plat::Query QueryMagazzini;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void ButtonOkClick();
    void ButtonCancelClick();

protected:
    // Enter confirms the warehouse under the cursor (or presses the focused
    // button), Escape cancels, wherever the focus is.
    bool keyPressed(QKeyEvent* e) override;
};

} // namespace warf
