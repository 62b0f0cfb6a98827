#pragma once
// The accompanying-document data of one invoice ("Dati documento
// accompagnatorio"): the destination, the transport data (port terms, who
// carries, carrier, start date and time, weight, packages, appearance, the
// goods departure or arrival date) and, for sales invoices, cash on
// delivery with the courier's collection mode and the transport mail,
// telephone and services. Read when it opens, written with one UPDATE on
// "Ok" or "Ok Stampa". The lists, defaults, time rule, weight and
// collection mode are those of every transport dialog
// (documents/core/trasporto/RegoleTrasporto.h).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace warf {

class TComboCodici;
class TDataModuleLert;
class TTabXForm;

class TAccForm : public plat::Dialog {
    Q_OBJECT
public:
    // Reads the lists and the invoice `idDocumento` of FATTURE (or
    // FATTURECAR, `acquisto`).
    TAccForm(QWidget* owner, TDataModuleLert* modulo, const QString& idDocumento, bool acquisto);

    TDataModuleLert* ModuloDoc;
    TTabXForm* Contesto;
    bool Acquisto;
    QString IDDocumento, CodiceCliFor;
    // SPESETRASPORTO as read; a carrier change may reset it.
    QString SpeseTrasporto;
    double TotaleDocumento = 0;
    QString VettorePrecedente;
    bool ConfermaConStampa = false;
    // Whether the save wrote a transport charge other than the one read.
    bool SpeseTrasportoCambiate() const { return speseCambiate_; }

    // Validates and saves; false after the message (the dialog stays open).
    bool ChiusuraFinestra();
    void ButtonDefaultClick();
    // "Destinatario &1" and "Destinatario &2".
    void ButtonDestinatarioClick(int n);
    void ButtonPesoClick();
    void ButtonDataInizioTraspClick();
    void ButtonOraClick();
    void ButtonImportoContrassegnoClick();
    void ComboTrasportoACuraChange();
    void ComboVettoreEnter() { VettorePrecedente = ComboVettore->currentText(); }
    void ComboVettoreChange();
    void UpdateModalitaIncasso(const QString& pagamento);

    QPlainTextEdit* MemoRagSocDest;
    QLineEdit *EditIndirizzoDest, *EditCapDest, *EditCittaDest, *EditProvinciaDest, *EditNazioneDest;
    QComboBox *ComboPorto, *ComboTrasportoACura, *ComboVettore, *ComboAspettoBeni;
    TComboCodici *Porto, *Vettore;
    QLineEdit *EditDataInizioTrasp, *EditOraInizioTrasp, *EditPeso, *EditColli, *EditDataMerce;
    QCheckBox* CheckContrassegno;
    QWidget* PanelContrassegno;
    QLineEdit *EditImportoContrassegno, *EditMail, *EditTelefono, *EditServizi;
    QLabel* LabelModalitaIncasso;
    QPushButton *ButtonDataMerce, *ButtonPeso, *ButtonDataInizioTrasp, *ButtonOra, *ButtonImportoContrassegno,
        *ButtonVettore, *ButtonDestinatario1, *ButtonDestinatario2, *ButtonDefault, *ButtonOk, *ButtonOkStampa,
        *ButtonCancel;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void leggi();
    QString tabella() const { return Acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE"); }
    bool speseCambiate_ = false;
    QString speseLette_;
};

// Puts TAccForm in the registry of openers as Finestre::AccFT (and the
// second page, RegistraPagina2Fatture): the invoice
// Codice, Valori["Acquisto"] and Valori["OkStampaDisabilitato"], on the
// editor's documents data module (SlotModulo). On OK the invoice's totals
// are computed again when the save changed its transport charge.
void RegistraDialoghiFatture();

} // namespace warf
