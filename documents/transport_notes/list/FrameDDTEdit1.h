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
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTimer>

#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

namespace warf {

class TAllegatiForm;
class TDataModuleLert;
class TTabXForm;

class TFrameDDTEdit1 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameDDTEdit1(QWidget* parent = nullptr);
    ~TFrameDDTEdit1() override;

    // Set by the editor before Inizializza.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;
    bool ModoCarico = false;
    bool GestioneVeicoli = false;
    TAllegatiForm* FormAllegati = nullptr;
    plat::Query* QueryDDT = nullptr;      // the notes list, owned by the window
    plat::DataSource* SourceDDT;          // the frame's source on QueryDDT

    // Set by the frame.
    QString TabellaTestataDDT, TabellaRigheDDT;
    // Read-only mode (DisabilitaEditazione): AbilitaControlli then leaves
    // the editing buttons alone.
    bool SolaLettura = false;

    // One-time set-up: kind, captions, lines, types, settings; selects the
    // data module's current line of the kind and reopens the list on it.
    void Inizializza();
    void AbilitaControlli(bool abilita);
    // Appends the list's SELECT, one line each, and the values of its
    // line and type filters.
    void SQLSelectColonne(QStringList& sql, ParametriSql& parametri);
    void FormattaVisualizzazioneCampi();
    // The types of the selected line (none for the empty line entry), each
    // with its customer or supplier kind.
    void CaricaTipiDocumento();
    void DecodificaTipoDocumento();
    // Captions and code field by the kind of the current note.
    void SettaggioCliFor();
    void DisabilitaEditazione();
    void SettaPerArchiLog(bool on);
    void DisabilitaPrezzi();
    // The VAT-inclusive total to pay of the current note (0 without one).
    long double CalcolaTotaleDaPagare();
    // Selections of the combos; they reopen the notes list.
    void ComboLineaSelect();
    void ComboTipoDocSelect();
    // "F" when the current note's type is supplier-kind among the types of
    // the selected line, "C" otherwise (also for a type not listed).
    QString TipoCliForCorrente() const;

    // The current note changed (the list moved).
    void EditIDChange();

    // Decoders (timer slots) and the departure place.
    void TimerCodiceClienteTimer();
    void TimerIntestFattTimer();
    void TimerOperatoreTimer();
    void TimerVeicoloTimer();
    void TimerEmittDestTimer();
    void TimerAllegatiTimer();
    void EditLuogoDiPartenzaChange();

    // The frame's own buttons and popup commands.
    void ButtonLineaClick();
    void ButtonConsultaCliClick();
    void ButtonConsultaVeicoloClick();
    void ButtonNoteClick();
    void GridAllegatiDblClick();
    void MostraTotaleDaPagareClick();
    void ImpostaFraseNoteClick();
    void RiportaTotaleNoteClick();
    void ImageQRCodeClick();
    void CopiaDDTClick();
    void IncollaDDTClick();

    // The total as the messages and the notes show it: the shortest
    // decimal text with the decimal comma.
    static QString TestoTotale(long double totale);
    // The SERDOC a note of the line should carry: the line and the ID with
    // at least five digits.
    static QString SerDocAtteso(const QString& linea, qint64 id);

    // ---- own database objects
    plat::Transaction Transazione2;   // concurrency, no wait: the decoders, a snapshot each
    plat::Query QueryAux1;            // main transaction
    plat::Query QueryAux2;            // Transazione2

    // ---- hidden lists
    QStringList ComboTipiDocCliFor;          // kind of each item of ComboTipoDoc
    QStringList ComboLineeEsponiEmittDest;   // lines that show a sender or recipient
    QStringList ComboCodPartenza, ComboPartenza;

    // ---- timers (one-shot)
    QTimer TimerCodiceCliente, TimerIntestFatt, TimerOperatore, TimerVeicolo, TimerEmittDest, TimerAllegati;

    // ---- filters
    QComboBox *ComboLinea, *ComboTipoDoc;
    QPushButton *ButtonLinea, *ButtonTipoDocumento;
    QLabel* LabelTipoDoc;
    QLabel* ImmagineLinea;
    QLineEdit* EditRicercaSerDoc;
    QCheckBox* CheckTestoRapido;

    // ---- the current note
    plat::DBEdit *EditDataDocumento, *EditNDocumento, *EditTipoDocumento, *EditID, *EditSerDoc;
    QPushButton* ButtonCodiceCliente;   // "Cliente" / "Fornitore"
    plat::DBEdit* EditCodiceCliente;
    QLabel *LabelRagSoc, *LabelIndirizzo, *LabelCap, *LabelCitta, *LabelProvincia, *LabelPaese;
    QLabel* LabelSegnalazione;
    plat::DBEdit* EditCodiceIntestFatt;
    QLabel *LabelRagSocIntestFatt, *LabelIndirizzoIntestFatt, *LabelCapIntestFatt, *LabelCittaIntestFatt,
        *LabelProvinciaIntestFatt;
    plat::DBEdit *EditRagSocDest, *EditIndirizzoDest, *EditCapDest, *EditCittaDest, *EditProvinciaDest,
        *EditNazioneDest;
    plat::DBMemo* MemoNote;
    QPushButton* ButtonTotImp;
    plat::DBEdit* EditTotaleImponibile;
    plat::DBEdit *EditLuogoDiPartenza, *EditLinea;   // hidden
    QLabel* LabelPartenza;
    QLabel* LabelMag;
    QCheckBox* CheckScaricato;   // "Scar. Mag." / "Car. Mag."
    plat::DBEdit* EditScaricato;
    plat::DBCheckBox *CheckFatturato, *CheckStampato, *CheckNoteEsenz;
    QWidget* PanelOperatore;
    plat::DBEdit* EditOperatore;
    QLabel* LabelOperatore;
    QWidget* PanelVeicolo;
    plat::DBEdit *EditCodiceVeicolo, *EditKM;
    QLabel* LabelVeicolo;
    QWidget* PanelEmittDest;
    QPushButton* ButtonEmittDest;
    plat::DBEdit* EditEmittDest;
    QPlainTextEdit* MemoEmittDest;
    QLabel* ShapeEmittDest;
    QLabel* LabelPrebolle;   // "Pre-bolle da lavorare"
    QLabel* ImageQRCode;
    QTableView* GridAllegati;
    plat::DatasetModel* ModelloAllegati = nullptr;

    // ---- buttons
    QPushButton *ButtonNuovo, *ButtonEdit, *ButtonElimina, *ButtonRicerche, *ButtonScaricaMagazzino,
        *ButtonVisualizza, *ButtonStampa, *ButtonStampa2, *ButtonStampaEticArt, *ButtonClientiConOrdini,
        *ButtonCliConBackOrd, *ButtonTrasporto, *ButtonIntestFatt, *ButtonConsultaCli, *ButtonOperatore,
        *ButtonChiudi, *ButtonTesto, *ButtonDataNumero, *ButtonTipoDoc, *ButtonProduzione,
        *ButtonConsultaVeicolo, *ButtonNote, *ButtonAllegati, *ButtonChiamateEsterneDDT1, *ButtonSerDoc,
        *ButtonAggiorna;

    // ---- popup
    QMenu* PopupMenu;
    QAction *MostraTotaleDaPagare, *ImpostaFraseNote, *RiportaTotaleNote, *StampaPackingList,
        *StampaMultiOpzPackingList, *CopiaDDT, *IncollaDDT;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TTabXForm* ctx() const { return SlotContesto ? *SlotContesto : nullptr; }
    // The current note's column as text; empty without a current note.
    QString campo(const QString& nome) const;
    bool notaCorrente() const;
    QString lineaSelezionata() const;
    QString tipoSelezionato() const;
    void riapriNote();
    void riparti(QTimer& t);
    void nuovaLettura();
    void svuotaCliente();
    void svuotaIntestFatt();
    QString tipoUltimo_;
    bool consentiCambioOp_ = false;
    bool stampa2_ = false;
    bool notePiccole_ = false;
};

} // namespace warf
