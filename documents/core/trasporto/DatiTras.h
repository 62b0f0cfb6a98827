#pragma once
// The transport data of a document header ("Dati trasporto"): causal,
// delivery terms, who carries the goods, carrier, start of transport,
// weight and parcels computed from the rows, aspect, costs, dimensions,
// tracking and the goods date; for outgoing notes cash on delivery, the
// courier's contact data and the shipment details.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/trasporto/DettSpediz.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

// The weight of a document's rows on the context's main transaction: each
// row's quantity times its article's weight (ANAMAG.PESO, joined on code and
// extension), a kit component row counting the quantity its head carries;
// rows without an article or weight add nothing. `tabellaRighe` is one of
// RIGHEDDT, RIGHEDDTCAR, RCORRISP, RIGHE, RIGHEFATTURECAR, RIGHEORDF; any
// other name raises std::invalid_argument. Not rounded.
double PesoRigheDocumento(TTabXForm* ctx, const QString& tabellaRighe, const QString& idDocumento);

// A code box filled from a code table: descriptions shown, codes kept in a
// parallel list; a code not in the list leaves the box without selection.
class TComboCodici : public TComboWrapper {
public:
    TComboCodici(QObject* owner, QComboBox* combo) : TComboWrapper(owner, combo) {}
    void Carica(const QStringList& descrizioni, const QStringList& codici) { riempi(descrizioni, codici); }
    QString Valore() const override { return codiceScelto(); }
    void SettaValore(const QString& codice) override;
};

class TDatiTrasForm : public plat::Dialog {
public:
    // The header table is one of DDT, DDTCAR, CORRISP, FATTURE, FATTURECAR
    // and the rows table one of RIGHEDDT, RIGHEDDTCAR, RCORRISP, RIGHE,
    // RIGHEFATTURECAR; any other name raises std::invalid_argument.
    TDatiTrasForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& idDocumento, const QString& tabellaTestata,
                  const QString& tabellaRighe);

    // Set when the dialog was closed with "Ok Stampa".
    bool StampaRichiesta = false;

    QComboBox *ComboCausale, *ComboPorto, *ComboACura, *ComboVettore, *ComboAspetto;
    QLineEdit *EditDataInizio, *EditOra, *EditPeso, *EditColli, *EditSpeseTrasporto, *EditSpeseImballo, *EditDimensioni,
        *EditTracking, *EditDataMerce;
    QPushButton *ButtonDataInizio, *ButtonOra, *ButtonPeso, *ButtonDataMerce;
    // Outgoing notes only.
    QCheckBox* CheckContrassegno;
    QWidget* PanelContrassegno;
    QLineEdit *EditImportoContrassegno, *EditMail, *EditTelefono, *EditServizi;
    QLabel* LabelModalitaIncasso;
    QPushButton* ButtonDettagliSpedizione;

    QPushButton *ButtonDefault, *ButtonOk, *ButtonOkStampa, *ButtonCancel;
    TComboCodici *Causale, *Porto, *Vettore;

    double CalcolaPeso();
    QString CalcolaColli();
    // The ID of the document's shipment record, created when missing.
    // Raises std::runtime_error with the message to show.
    QString CheckRecordDati_Spediz();
    void UpdateModalitaIncasso();

    void ButtonDefaultClick();
    void ButtonDataInizioClick();
    void ButtonOraClick();
    void ButtonPesoClick();
    // "A cura del" changed by the user: a carrier only when it is "VETTORE".
    // On opening (`apertura`) the box only follows it: the stored carrier stays.
    void ComboACuraChange(bool apertura = false);
    void ComboVettoreChange();
    void ButtonDettagliSpedizioneClick();
    // "Ok" and "Ok Stampa".
    bool ChiusuraFinestra();

private:
    void leggi();
    double pesoArrotondato();
    bool verificaCartoni();
    QString impostazione(const char* nome);
    TDataModuleLert** slot_;
    QString id_, testata_, righe_;
    QString linea_, tipoDocumento_, cauTrasTipo_, codicePagamento_;
    QString vettoreRicordato_;
};

} // namespace warf
