#pragma once
// The sales network's master data from ";" files: zones into ZONE, agents
// into AGENTI and the zone-agent links of each article classification
// into CLASSZONAAGE. One window class; each member is a row of data: its
// table, its sample header and its columns. Each line inserts one row; a
// row the table refuses (a key already there, a value too long) is
// excluded and the run goes on; the run is committed once, at its end.
#include <vector>

#include "custom/frame/FinestraImport.h"

namespace warf {

struct TMembroRete {
    const char* classe;     // the window's class
    const char* tabella;
    const char* intestazione;
    std::vector<TColonnaImport> colonne;
};

// The three members.
const std::vector<TMembroRete>& MembriRete();
const TMembroRete& MembroRete(const QString& classe);

class TImportReteForm : public TFinestraImport {
    Q_OBJECT
public:
    TImportReteForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent = nullptr);

    const TMembroRete& Membro;

protected:
    QStringList RigheCampione() const override;
    QString TabellaAzzera() const override;
    void Importa(const QString& file, int n, TInfoElabForm& info) override;
};

// The window of the member named by the tool's class.
TFinestraModulo* CreaImportRete(TDataModuleBase** slot, const TStrumentoCliente& s);

} // namespace warf
