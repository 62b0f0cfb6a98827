#pragma once
// Registration of a customer or a supplier from the text of a company QR
// code (a JSON object with the fiscal identity and the e-invoicing channels):
// a party already registered gets the report of what differs, an unknown one
// is inserted under a new code.
#include <QString>

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QPlainTextEdit;
class QPushButton;

namespace warf {

class TDataModuleBase;
class TDataModuleCliForF;

// The ten values of a company QR code, in the order of the table they fill.
struct QrCodeAnagrafica {
    QString Cf, PIva, Denom, Prov, Cap, Com, Ind, Naz, Pec, Sdi;
    // False unless the text is a JSON object holding "anag" (with "cf",
    // "piva", "denom" and the object "domFisc" with "prov", "cap", "com",
    // "ind", "naz") and "SDI" (with "pec", "cod"), every value a text.
    static bool Leggi(const QString& testo, QrCodeAnagrafica& dati);
};

class TQrCodeForm : public plat::Dialog {
    Q_OBJECT
public:
    // From a register window: its data module and call context.
    static TQrCodeForm* CreateDaAnagrafica(QWidget* owner, const QString& tipoAnagrafica,
                                           TDataModuleCliForF* dataModule);
    // From a document editor: only the call context of its documents data
    // module is used; the form makes its own party data module on it.
    static TQrCodeForm* CreateDaDocumento(QWidget* owner, const QString& tipoAnagrafica,
                                          TDataModuleBase* dataModuleDocumenti);
    ~TQrCodeForm() override;  // FormDestroy

    QPlainTextEdit* MemoQrCode;
    QPushButton* ButtonNuovo;
    QPushButton* ButtonChiudi;
    plat::Query QueryAux1;  // company archive, the context's main transaction

    QString TipoAnagrafica;  // "clienti" or "fornitori"
    TDataModuleCliForF* DataModule = nullptr;
    bool PossiedeModulo = false;
    QString CodiceInserito;

    void ButtonNuovoClick();
    void ButtonChiudiClick();
    void NuovoCliente();
    void NuovoFornitore();

private:
    TQrCodeForm(QWidget* owner, const QString& tipoAnagrafica, TDataModuleCliForF* dataModule, bool possiede);
    void registra(bool fornitore);
    bool giaRegistrato(const QString& tabella, const QrCodeAnagrafica& d);
};

} // namespace warf
