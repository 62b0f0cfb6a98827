#pragma once
// The header page of the transport-note editor: the user completes the
// header of a note the editor has just inserted, or changes the header of
// an existing one, and saves it with one UPDATE of the header table (DDT or
// DDTCAR by the kind). Besides its controls the frame keeps the header
// values that have no control of their own (carrier, freight terms,
// payment, bank, agent, currency, letter-of-intent data, transport costs,
// transport mail and telephone): the customer or supplier link fills them,
// the save writes them back.
//
// The editor sets the references and flags before Inizializza, drives the
// frame through the operations below and handles the frame's Memorizza,
// Annulla, Testo, Trasporto, Int.Fatt. and Cli con Ord buttons itself.
#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "documents/core/editor/FrameTestataDocumento.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/DataSource.h"

namespace warf {

class TCambioDataNumDocForm;

class TFrameDDTEdit2 : public TFrameTestataDocumento {
    Q_OBJECT
public:
    // What Memorizza is saving.
    enum ModoMemorizzazione : int { Inserimento = 1, Modifica = 2 };

    explicit TFrameDDTEdit2(QWidget* parent = nullptr);
    ~TFrameDDTEdit2() override;

    // Set by the editor before Inizializza (with SlotContesto and
    // ModuloDocumenti); not owned.
    bool ModoCarico = false;
    bool GestioneVeicoli = false;
    QPointer<plat::Query> QueryDDT;   // the editor's notes list; its current row is the note
    plat::DataSource* SourceDDT = nullptr;  // the frame's own source on QueryDDT

    // Set by Inizializza.
    QString TabellaTestataDDT, TabellaRigheDDT;

    // Kept header values: emptied when insertion starts, loaded from the
    // note when editing starts, filled by the customer or supplier link
    // (which also sets CodiceClienteAgganciato).
    QString Vettore, Porto, StatoContoTerzi, CodicePagamento, CodiceBanca, Banca,
        CodiceBancaAbi, CodiceSportelloCab, Agente, TrasportoACura, AspettoBeni, CausaleTrasportoCliente,
        MostraInValuta, Divisa, Cambio, CodiceVeicoloAgganciato, ProtocolloEsAgenziaEntrate, TrasportoMail,
        TrasportoTelefono;
    QDate DataProtEsAgenziaEntrate;   // null: none
    long double SpeseTrasporto = 0;

    // Once, after the references and flags are set.
    void Inizializza();
    // The editor has just inserted the note with this ID.
    void SettaPerInserimento(const QString& id);
    // Editing of the current row of SourceDDT.
    void SettaPerEditazione();
    void AbilitaControlli(bool abilita);
    // Runs every check and then the one UPDATE of the header; true when the
    // header was saved. A note another user deleted meanwhile is warned
    // about; a failed UPDATE shows the engine's text. Either leaves an
    // edited note as it was and removes a note being inserted (modo
    // Inserimento).
    bool Memorizza(const QString& id, int modo);
    // True when a note of the line already carries the number (the message
    // is shown here); with the line's soft mode the message is shown and
    // the answer is false.
    bool VerificaDuplicazioneDoc(const QString& data, const QString& numero, const QString& linea, const QString& id);
    // True when the number is acceptable: its leading digits match the
    // line's count (or the user goes on anyway) and it is not a duplicate.
    bool VerificaRegolaritaDataNumeroDoc(const QString& data, const QString& numero, const QString& linea,
                                         const QString& id);
    // The partner and its kind ("F" supplier) that the number checks use in
    // place of the frame's fields, for a note the header page does not show
    // (the numbering at the closing of the rows); until AnnullaPartnerControllo.
    void ImpostaPartnerControllo(const QString& codice, const QString& tipoCliFor);
    void AnnullaPartnerControllo() { partnerControllo_ = false; }
    void DisabilitaPrezzi();
    void SettaPerArchiLog(bool attiva);
    // The types of the line in EditLinea, with their default causal and
    // partner kind; selects the data module's current type when listed.
    void CaricaTipiDocumento();
    void DecodificaTipoDocumento();
    // Captions by the partner kind of the selected type.
    void SettaggioCliFor();
    // "F" when the selected type is supplier-kind, "C" otherwise.
    QString TipoCliForCorrente() const;

    // Handlers of the frame's own controls.
    void ComboTipoDocSelect();
    void ButtonDataDocumentoClick();
    // The date and number dialog's check before it closes with OK.
    bool CambioDataNumDocFormClose(TCambioDataNumDocForm& dialogo);
    void ButtonHelpClick();
    void ButtonTipoDocClick() {}

    // ---- customer or supplier link
    // Link the partner whose code is in EditCodiceCliente: its defaults go
    // into the header fields and kept values (overwriting them in the
    // "SOVRASTANTE" mode, else only where empty). The editor calls them
    // after putting a code into the field itself.
    void AgganciaCliente();
    void AgganciaFornitore();
    // Typing: the partner display is emptied and its decoding restarted,
    // unless the text looks like a company QR code.
    void EditCodiceClienteChange();
    void TimerCodiceClienteTimer();
    // Leaving the field (also Enter, and the save when the field has the
    // focus): a QR text is resolved into a code, a code not yet linked is
    // linked by the partner kind of the type.
    void EditCodiceClienteExit();
    void ButtonCodiceClienteClick();
    void ButtonEditaClienteClick();
    void EditCodiceIntestatarioFatturaChange();
    void TimerIntestFattTimer();

    // ---- destination, operator, sender or recipient, vehicle
    void ButtonDestinazioneClick();
    // The operator search of the sibling search library, positioned on the
    // operator typed.
    void ButtonOperatoreClick();
    void EditOperatoreChange();
    void TimerOperatoreTimer();
    // Shows or hides the sender or recipient by the line, and the line's picture.
    void EditLineaChange();
    void EditEmittDestChange();
    void TimerEmittDestTimer();
    void ButtonEmittDestClick();
    // The sender or recipient decoding, restarted when the type changes.
    void RiavviaDecodificaEmittDest();
    void EditCodiceVeicoloChange();
    void TimerVeicoloTimer();
    void EditCodiceVeicoloExit();
    void ButtonCodiceVeicoloClick();
    void ButtonEditaVeicoloClick();
    // Links the vehicle in the field: its customer (empty when it has none)
    // becomes the note's customer and is linked.
    void AgganciaVeicolo();

    // ---- header notes
    void ButtonNoteClick();
    void ButtonInsPercOneriClick();

    // ---- hidden lists, index for index with their visible list
    QStringList ComboTipoDocCauTrasDef;     // default causal of each type
    QStringList ComboTipiDocCliFor;         // partner kind of each type
    QStringList ComboCodLuogoDiPartenza;    // code of each departure place
    QStringList ComboLineeEsponiEmittDest;  // lines that show a sender or recipient

    // ---- controls
    QPushButton *ButtonHelp, *ButtonDataDocumento, *ButtonLinea, *ButtonDatiTrasporto, *ButtonCodiceIntestatarioFattura,
        *ButtonClientiConOrdini, *ButtonDestinazione, *ButtonOperatore, *ButtonVeicolo, *ButtonEditaVeicolo,
        *ButtonEmittDest, *ButtonTotale, *ButtonInsPercOneri, *ButtonNote;
    QPushButton *ButtonPartenza, *ButtonRagSoc, *ButtonIndirizzo, *ButtonCap, *ButtonCitta, *ButtonProv, *ButtonNazione;
    QLineEdit *EditCodiceIntestatarioFattura, *EditIndirizzoDest, *EditCapDest, *EditCittaDest, *EditProvinciaDest,
        *EditNazioneDest, *EditOperatore, *EditCodiceVeicolo, *EditKm, *EditEmittDest, *EditTotale;
    QPlainTextEdit *MemoRagSocDest, *MemoNote;
    QComboBox* ComboLuogoDiPartenza;
    // Display of the partner (with the page's own) and of the invoice holder.
    QLabel* StaticSiglaNazione;
    QLabel *StaticRagSocInt, *StaticIndirizzoInt, *StaticCapInt, *StaticCittaInt, *StaticProvInt;
    QLineEdit* StaticOperatore;
    QPlainTextEdit* MemoEmittDest;
    QFrame* ShapeEmittDest;
    QLineEdit *StaticMarca, *StaticModello, *StaticVersione, *StaticTarga, *StaticTelaio, *StaticTipoMotore,
        *StaticInizioGaranzia;
    QPushButton* ButtonKm;
    QTimer TimerIntestFatt, TimerOperatore, TimerEmittDest, TimerVeicolo;
    QCheckBox *CheckGenerareNoteEsenzione, *CheckFatturato, *CheckTestoRapido;
    QWidget *PanelOperatore, *PanelVeicoli, *PanelEmittDest;

protected:
    plat::Query* ListaDocumenti() const override { return QueryDDT; }

private:
    QString tipoSelezionato() const;
    QString causaleDefaultSelezionata() const;
    bool lineaConEmittDest() const;   // EditLinea is a line whose notes show a sender or recipient
    void nuovaLettura();              // restarts Transazione2
    void svuotaValoriTenuti();
    bool decidiCausale(int modo, bool& scriviCausale);
    bool verificaVeicolo();
    bool scrivi(const QString& id, int modo, bool scriviCausale);
    bool sovrastante() const;
    // The company setting, read through the context.
    QString impostazioneDitta(const QString& nome) const;
    QString tipoPersonaLinea();   // the line's sender or recipient kind
    // The six destination fields by position: company name, address, CAP,
    // city, province, country.
    QString destinazione(int i) const;
    void impostaDestinazione(int i, const QString& valore);
    std::array<QLineEdit*, 6> campiDestinazione() const;
    void svuotaPartner();
    void applicaTagNoteTecniche(const QString& fonte);
    void segnalaPrebolla();

    bool consentiCambioOp_ = false;
    bool consentiManAvanz_ = false;
    bool notePiccole_ = false;
    bool partnerControllo_ = false;
    QString codiceControllo_, tipoCliForControllo_;
};

} // namespace warf
