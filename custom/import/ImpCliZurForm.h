#pragma once
// The store network from head office's ";" file: each line a store and
// the billing customer it belongs to. A suspended line only records its
// billing code (PS_CLIENTICODICI, each code committed as it is added);
// every other line writes or replaces the billing customer and the store
// in CLIENTI, committed once at the end of the run. The second command
// rebuilds each portal agent's destinations (P_DEST) from the stores of
// the agent's zones, one agent at a time, all or nothing for each agent.
#include <QGroupBox>

#include "custom/frame/FinestraImport.h"

namespace warf {

// The 33 columns of the file: the billing customer's, the store's.
const std::vector<TColonnaImport>& ColonneFatturazione();
const std::vector<TColonnaImport>& ColonneNegozio();
// The header line of the file.
QString IntestazioneClienti();

class TImpCliZurForm : public TFinestraImport {
    Q_OBJECT
public:
    TImpCliZurForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent = nullptr);

    QGroupBox* GroupSincro;
    QPushButton* ButtonSincronizzaUtentiStore;

    void ButtonSincronizzaUtentiStoreClick();

protected:
    QStringList RigheCampione() const override;
    void Importa(const QString& file, int n, TInfoElabForm& info) override;

private:
    // Pass 1: the codes of suspended lines; false when a read error stopped it.
    bool codiciSospesi(const QString& file, int n);
    void sincronizza();
};

TFinestraModulo* CreaImpCliZurForm(TDataModuleBase** slot, const TStrumentoCliente& s);

} // namespace warf
