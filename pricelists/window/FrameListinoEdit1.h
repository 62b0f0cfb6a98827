#pragma once
// The browse frame of the supplier price list: the window's command column,
// the search edits whose Enter filters the list (the criteria the list's
// statement appends), and the current row read-only, with the supplier's
// name, the VAT rate and description, the currency description and the
// classification descriptions looked up beside their codes.
//
// A caller that uses the price list as a picker fills EditRicercaCodice and
// calls EventoEditKeyPress with Enter: the list reopens on that code.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <array>
#include <vector>

#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"

class QGroupBox;

namespace warf {

class TDataModuleAzinel;
class TDataModuleWarf;
class TTabXForm;

// The conditions of the filled search edits, joined with AND to the list's
// base condition, each value bound (a quote typed becomes "´", as stored),
// and their description for the selection panel:
// code 1 as typed and equal, code 2 upper-cased (letters a-z) and equal,
// code 3 as typed and equal, the description contained anywhere in any case.
struct TCriteriListino {
    QString Codice, Codice2, Codice3, Descrizione;
};
TFrammentoSql CriteriRicercaListino(const TCriteriListino& c);

class TFrameListinoEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameListinoEdit1(QWidget* parent = nullptr);
    ~TFrameListinoEdit1() override;

    // Set by the window before Inizializza.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleWarf* ModuloWarf = nullptr;
    TDataModuleAzinel* ModuloAzinel = nullptr;
    // Binds every display field to the window's list.
    void SetSorgente(plat::DataSource* sorgente);
    plat::DataSource* Sorgente() const { return sorgente_; }

    // Commands (in the column's order: Nuovo, Edit, Duplica, Importa,
    // Elimina, Ricerche, Ricerca Simili, Componi Cod., Agg. Anagrafica,
    // Ritorna, Ritorna mul, Chiudi).
    QPushButton *ButtonDuplica, *ButtonImporta, *ButtonRicerche, *ButtonRicercaSimili, *ButtonComponiCod,
        *ButtonAggAnagrafica, *ButtonRitorna, *ButtonRitornaMul;

    // Search group "Ricerche".
    QGroupBox* GroupRicerche;
    QPushButton *ButtonCodici, *ButtonDescrizione;
    QLineEdit *EditRicercaCodice, *EditRicercaCodice2, *EditRicercaCodice3, *EditRicercaDescrizione;
    // Heading of the alternative suppliers (shown by a hosting window).
    QWidget* PanelFornAlt;
    QLabel* LabelFornAlt;

    // Display of the current row.
    plat::DBEdit *EditCodice, *EditEstensione, *EditCodiceArt2, *EditCodiceArt3, *EditCodiceFornitore,
        *EditPrimaDescrizione, *EditDescrizione1, *EditPrInValuta, *EditCodValuta, *EditCambio,
        *EditPrezzoListinoInLire, *EditPercSconto1, *EditPercSconto2, *EditPercSconto3, *EditPrezzoAcquistoNetto,
        *EditDataInizioValidita, *EditDataFineValidita, *EditPercOneri, *EditNettoPiuOneri,
        *EditPercRicaricoVendita, *EditPrezzoVendita, *EditCodIva, *EditUDM, *EditPeso;
    plat::DBMemo* MemoNote;
    std::array<plat::DBEdit*, 6> EditInfo{};
    std::array<plat::DBEdit*, 6> EditClassificazione{};
    std::array<QPushButton*, 6> ButtonInfo{};
    std::array<QPushButton*, 6> ButtonClassificazione{};
    QLabel *StaticRagSoc, *StaticValuta, *StaticAliquota, *StaticDescrizioneIva;
    std::array<QLabel*, 6> StaticClassificazione{};
    // The currency group: hidden unless "AbilitaValutaListino" is "1".
    QList<QWidget*> ControlliValuta;

    // Look-ups, 400 ms after the field changed.
    QTimer TimerFornitore, TimerCodIVA, TimerValuta;
    plat::Transaction Transazione2;
    plat::Query QueryAux2;

    // On after Enter in a search edit: the list appends this frame's
    // criteria. A hosting window may set it before reopening the list.
    bool FiltroAttivo = false;
    bool SolaLettura = false;
    bool ValutaAbilitata = false;

    void Inizializza();
    // Enter in a search edit: the search switch on, the list closed and
    // opened again; any other key does nothing.
    void EventoEditKeyPress(QLineEdit* sender, int key);
    TCriteriListino Criteri() const;
    // The criteria of the filled edits and the description of the
    // selection panel.
    TFrammentoSql AggiungiSQLCriteriDiFiltro() const { return CriteriRicercaListino(Criteri()); }
    void AnnullaCriteriDiFiltro();
    void AbilitaFiltri();
    void AbilitaControlli(bool on) override;
    void DisabilitaEditazione();
    void FormattaVisualizzazioneCampi();
    // The captions of the classification and info fields and the
    // classification lists (company parameters, CLASSIFICAZIONE1-6).
    void PersonalizzaClassInfo();

    // The looked-up texts for the current row (the timers' work).
    void DecodificaFornitore();
    void DecodificaCodIva();
    void DecodificaValuta();
    void DecodificaClassificazioni();

private:
    TTabXForm* contesto() const { return SlotContesto ? *SlotContesto : nullptr; }
    void rigaCambiata();
    plat::DataSource* sorgente_ = nullptr;
    QList<QMetaObject::Connection> conn_;
    // For each classification: the DESCRIZIONE and DESCRIZIONE1 of its rows.
    std::array<QStringList, 6> classDescrizione_, classDescrizione1_;
};

} // namespace warf
