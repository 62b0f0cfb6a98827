#pragma once
// The consultation frame of the transport-note editor's list page: the
// note the list stands on, shown read-only with its codes decoded into
// names, the line and document-type filters of the list, the button column
// of the page and the frame's popup (total to pay, notes phrase, packing
// list, copy and paste of a note).
//
// The window sets the context, the documents data module, the kind and the
// notes list before Inizializza, and handles most of the buttons itself;
// the frame builds the list's SELECT, fills the combos, follows the moves
// of the list (afterScroll) and runs its own buttons and popup commands.
// The decoders run on one-shot timers, 400 ms after the last change of
// their code; each timer's slot can be called directly.
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "framework/ui/differiti/PannelloDifferito.h"
#include "documents/core/lista/FrameListaDocumento.h"

namespace warf {

class TFrameDDTEdit1 : public TFrameListaDocumento {
    Q_OBJECT
public:
    explicit TFrameDDTEdit1(QWidget* parent = nullptr);
    ~TFrameDDTEdit1() override;

    // Set by the editor before Inizializza, with the context, the data
    // module and the attachments window: the kind and the notes list.
    bool ModoCarico = false;
    bool GestioneVeicoli = false;
    QPointer<plat::Query>& QueryDDT{QueryLista};   // owned by the window
    plat::DataSource*& SourceDDT{SourceLista};

    // Set by the frame.
    QString TabellaTestataDDT, TabellaRigheDDT;
    // Read-only mode (DisabilitaEditazione): AbilitaControlli then leaves
    // the editing buttons alone.
    bool SolaLettura = false;

    // One-time set-up: kind, captions, lines, types, settings; selects the
    // data module's current line of the kind and reopens the list on it.
    void Inizializza();
    // The company settings Inizializza follows, for a window that reads them
    // with its own in one statement (TImpostazioniApertura).
    static QStringList Impostazioni();
    void AbilitaControlli(bool abilita);
    void SQLSelectColonne(QStringList& sql, ParametriSql& parametri) override;
    void FormattaVisualizzazioneCampi();
    // Captions and code field by the kind of the current note.
    void SettaggioCliFor();
    void DisabilitaEditazione();
    void SettaPerArchiLog(bool on);
    void DisabilitaPrezzi();
    // The VAT-inclusive total to pay of the current note (0 without one).
    long double CalcolaTotaleDaPagare();
    // "F" when the current note's type is supplier-kind among the types of
    // the selected line, "C" otherwise (also for a type not listed).
    QString TipoCliForCorrente() const;

    // The current note changed (the list moved).
    void EditIDChange() override;

    // Decoders (timer slots) and the departure place.
    void TimerCodiceClienteTimer() override;
    void TimerIntestFattTimer() override;
    void TimerOperatoreTimer();
    void TimerVeicoloTimer();
    void TimerEmittDestTimer();
    void EditLuogoDiPartenzaChange();

    // The frame's own buttons and popup commands.
    void ButtonConsultaCliClick();
    void ButtonConsultaVeicoloClick();
    void ButtonNoteClick();
    void MostraTotaleDaPagareClick();
    void ImpostaFraseNoteClick();
    void RiportaTotaleNoteClick();
    void CopiaDDTClick();
    void IncollaDDTClick();

    // The total as the messages and the notes show it: the shortest
    // decimal text with the decimal comma.
    static QString TestoTotale(long double totale);
    // The SERDOC a note of the line should carry: the line and the ID with
    // at least five digits.
    static QString SerDocAtteso(const QString& linea, qint64 id);

    // ---- hidden lists
    QStringList ComboLineeEsponiEmittDest;   // lines that show a sender or recipient

    // ---- timers (one-shot, 400 ms)
    QTimer TimerOperatore, TimerVeicolo, TimerEmittDest;

    // ---- filters
    QPushButton* ButtonTipoDocumento;
    QLineEdit* EditRicercaSerDoc;
    QCheckBox* CheckTestoRapido;

    // ---- the current note
    plat::DBEdit* EditSerDoc;
    // ButtonCodiceCliente reads "Cliente" or "Fornitore".
    QLabel *&LabelRagSoc{EtichetteCliente.RagSoc}, *&LabelIndirizzo{EtichetteCliente.Indirizzo},
        *&LabelCap{EtichetteCliente.Cap}, *&LabelCitta{EtichetteCliente.Citta}, *&LabelProvincia{EtichetteCliente.Provincia},
        *&LabelPaese{EtichetteCliente.Paese};
    plat::DBEdit* EditCodiceIntestFatt;
    QLabel *&LabelRagSocIntestFatt{EtichetteIntestatario.RagSoc}, *&LabelIndirizzoIntestFatt{EtichetteIntestatario.Indirizzo},
        *&LabelCapIntestFatt{EtichetteIntestatario.Cap}, *&LabelCittaIntestFatt{EtichetteIntestatario.Citta},
        *&LabelProvinciaIntestFatt{EtichetteIntestatario.Provincia};
    plat::DBEdit* EditRagSocDest;
    QPushButton* ButtonTotImp;
    plat::DBEdit* EditTotaleImponibile;
    plat::FieldWatch* EditLuogoDiPartenza;   // decoded into LabelPartenza
    QLabel* LabelPartenza;
    QLabel* LabelMag;
    QCheckBox* CheckScaricato;   // "Scar. Mag." / "Car. Mag."
    // The SCARICATO beside it, shown while the note is moved: made the
    // first time it is shown or reached, in its panel.
    TFrameDifferito<plat::DBEdit> EditScaricato;
    QWidget* PanelEditScaricato = nullptr;
    plat::DBCheckBox *CheckFatturato, *CheckStampato, *CheckNoteEsenz;
    // The operator's, the vehicle's and the sender's (recipient's) panels,
    // shown by the settings or the line, hold their controls from their
    // first show, or from the first time code reaches one of them.
    TPannelloDifferito<>* PanelOperatore;
    TFrameDifferito<QPushButton> ButtonOperatore;
    TFrameDifferito<plat::DBEdit> EditOperatore;
    TFrameDifferito<QLabel> LabelOperatore;
    TPannelloDifferito<>* PanelVeicolo;
    TFrameDifferito<QPushButton> ButtonConsultaVeicolo;
    TFrameDifferito<plat::DBEdit> EditCodiceVeicolo, EditKM;
    TFrameDifferito<QLabel> LabelVeicolo;
    TPannelloDifferito<>* PanelEmittDest;
    TFrameDifferito<QPushButton> ButtonEmittDest;
    TFrameDifferito<plat::DBEdit> EditEmittDest;
    TFrameDifferito<QPlainTextEdit> MemoEmittDest;
    TFrameDifferito<QLabel> ShapeEmittDest;
    QLabel* LabelPrebolle;   // "Pre-bolle da lavorare"

    // ---- buttons
    QPushButton *ButtonNuovo, *ButtonEdit, *ButtonElimina, *ButtonRicerche, *ButtonScaricaMagazzino,
        *ButtonVisualizza, *ButtonStampa, *ButtonStampa2, *ButtonStampaEticArt, *ButtonClientiConOrdini,
        *ButtonCliConBackOrd, *ButtonTrasporto, *ButtonIntestFatt, *ButtonConsultaCli, *ButtonChiudi,
        *ButtonTesto, *ButtonDataNumero, *ButtonTipoDoc, *ButtonProduzione, *ButtonChiamateEsterneDDT1, *ButtonSerDoc,
        *ButtonAggiorna;

    // ---- popup
    QMenu* PopupMenu;
    QAction *MostraTotaleDaPagare, *ImpostaFraseNote, *RiportaTotaleNote, *StampaPackingList,
        *StampaMultiOpzPackingList, *CopiaDDT, *IncollaDDT;

protected:
    TPoliticaLista Politica() const override;
    // The kind of the chosen type decides captions and decoders.
    void TipoDocumentoScelto() override { SettaggioCliFor(); }

private:
    QString lineaSelezionata() const { return ComboLinea->currentText(); }
    QString tipoSelezionato() const { return ComboTipoDoc->currentText(); }
    bool fornitore() const { return TipoCliForCorrente() == QLatin1String("F"); }
    QString tipoUltimo_;
    bool consentiCambioOp_ = false;
    bool stampa2_ = false;
    bool notePiccole_ = false;
    // The last AbilitaControlli: a panel made later enables its buttons so.
    bool abilitati_ = true;
};

} // namespace warf
