#pragma once
// "Check seriali": the serials written on the rows of an incoming transport
// note ("DCAR") or a purchase invoice (any other kind) against the row
// serials: rows with a quantity and no serial, a serial on several rows,
// and serials whose quantity or initial value differs from the row's. The
// initial values found different can then be set to the rows' unit values.
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;

struct TInfoQtaSeriale {
    int NRiga = 0;
    QString Seriale;
    double QtaRiga = 0, QtaSeriale = 0;
};

struct TInfoValoreSeriale {
    int NRiga = 0;
    QString Seriale;
    double ValoreRiga = 0, ValoreSeriale = 0;
    bool ValoriChiusi = false;   // V_CHIUSO is 1
};

// The rows table of a document kind, the column of the header id and the
// column of the row quantity.
struct TRigheDocumentoSeriali {
    const char* Tabella;
    const char* ColonnaDocumento;
    const char* ColonnaQuantita;
};
TRigheDocumentoSeriali RigheDocumentoSeriali(const QString& tipoDocumento);

class TCheckSerialiForm : public plat::Dialog {
    Q_OBJECT
public:
    // Nothing is read until "Check".
    TCheckSerialiForm(QWidget* owner, TDataModuleLert& dm, const QString& idDocumento, const QString& tipoDocumento);
    ~TCheckSerialiForm() override;

    // Handlers (callable by tests). A failure of the archive raises; the
    // buttons show it and leave the window usable.
    void ButtonCheckClick();
    void ButtonRegolarizzaClick();

    TDataModuleLert& DM;
    QString IDDocumento, TipoDocumento;
    std::vector<TInfoQtaSeriale> AnomalieQuantita;
    std::vector<TInfoValoreSeriale> AnomalieValore;
    QPlainTextEdit* MemoRiepilogo;
    QPushButton *ButtonCheck, *ButtonRegolarizza, *ButtonChiudi;

protected:
    void onClose(plat::CloseAction& action) override;

private:
    void svuota();
    void riga(const QString& testo);
};

} // namespace warf
