#pragma once
// The print dialog of one document, whatever its kind: the column of
// action buttons, the options group, the state the set-up of a kind fills
// and the frame every action runs in (guard against a second click, the
// document marked printed when the kind's descriptor says, the printer of
// the job, a fresh print session, one request per copy with its wording,
// the labels, the session deleted). A kind derives, fills the state in its
// set-up and gives its filler, its copy wording and its printed mark.
//
// The printer of an action is the document printer, else the default
// document printer, else the system default read at set-up; it is named to
// the in-process report engine for that job only (TStampanteLavoro): the
// user's default printer is never switched.
#include <QString>
#include <functional>
#include <memory>

#include "framework/print/Kwel.h"
#include "framework/print/SessioneStampa.h"
#include "framework/print/StampanteLavoro.h"
#include "platform/ui/Form.h"
#include "printing/core/ArchivioDocumenti.h"
#include "printing/core/DescrittoreStampa.h"
#include "printing/core/MailDocumento.h"

class QCheckBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace warf {

class TDataModuleLert;
class TRadioGroup;
struct TRichiestaApertura;
class TTabXForm;

// How a request reaches the report library: the library call by default;
// a test that stands in for the library replaces it (and puts it back).
using TInvioStampa = std::function<TEsitoKwel(int utente, const QString& richiesta)>;
TInvioStampa& InvioStampaSostituibile();

// A print session's rows deleted (a failure shown to the user) and the
// session freed; nothing without one. False when a delete failed.
bool EliminaSessione(std::unique_ptr<TSessioneStampa>& sessione);

class TStampaDocumentoForm : public plat::Dialog {
    Q_OBJECT
public:
    TStampaDocumentoForm(QWidget* owner, const TDescrittoreStampa& descrittore, TDataModuleLert* dm);
    ~TStampaDocumentoForm() override;

    // ---- the buttons, top to bottom
    QPushButton* ButtonAnteprima;
    QPushButton* ButtonStampa;
    QPushButton* ButtonStampaMultiOpz;
    QPushButton* ButtonEdita;
    QPushButton* ButtonMailConPdf;
    QPushButton* ButtonMailConXls;
    QPushButton* ButtonImpoMail;
    QPushButton* ButtonExportPDF;
    QPushButton* ButtonChiudi;

    // ---- options
    QGroupBox* GroupOpzioni;
    QLabel* LabelRighePerPag;
    QSpinBox* EditRighePerPag;
    QLabel* LabelNCopie;
    QSpinBox* SpinNCopie;
    QCheckBox* CheckRaggruppaArticoli;
    QCheckBox* CheckStampaEtichetta;
    QLabel* LabelNumEtichette;
    QSpinBox* EditNumEtichette;
    QLabel* LabelCopieEticPerCollo;
    QSpinBox* EditCopieEticPerCollo;
    QLabel* LabelPrezziInDDT;
    QCheckBox* CheckMettiPrezzi;
    QCheckBox* CheckNascondiSconti;
    QCheckBox* CheckNascondiIntestazione;
    TRadioGroup* RadioOrdinamento;

    // ---- state (filled by the kind's set-up)
    QString IdDocumento;
    bool Carico = false;
    bool ModalitaStampa2 = false;
    QString TabellaDocumento, TabellaRigheDocumento;
    QString TabellaStampaTestate, TabellaStampaRighe;
    QString PercorsoReport;
    int RighePerPagina = 25;
    int NumeroCopie = 1;
    QString TipoCliFor = QStringLiteral("C");
    // The document's column of the party's code; empty: CODICEFORNITORE
    // for a supplier kind, CODICECLIENTE otherwise.
    QString ColonnaSoggetto;
    QString ModelloPersonalizzazione;
    int DisabilitaStSuVis = 0;
    QString StampanteDocumento, StampanteDefault, StampanteEtichette;
    QString DevicePredefinito;
    QString CodiceSessione;
    bool InElaborazione = false;
    bool ModoInterattivo = false;
    // The user reads only: the layout designer and the mail settings, which
    // write files and settings every user shares, are off; preview, print
    // and export stay.
    bool SolaLettura = false;
    bool EtichettaDiretta = false;

    // The handlers of the buttons.
    void ButtonAnteprimaClick() { Esegui(TAzioneStampa::Anteprima); }
    void ButtonStampaClick() { Esegui(TAzioneStampa::Stampa); }
    void ButtonStampaMultiOpzClick() { Esegui(TAzioneStampa::StampaMultiOpz); }
    void ButtonEditaClick();
    void ButtonMailConPdfClick() { Esegui(TAzioneStampa::MailPDF); }
    void ButtonMailConXlsClick() { Esegui(TAzioneStampa::MailXLS); }
    void ButtonExportPDFClick();
    void ButtonImpoMailClick();
    void ButtonChiudiClick() { close(); }

    // The printer of this dialog's jobs from now until the next call (an
    // empty name, or the system default, gives the engine's own default
    // back); the user's default printer stays as it is.
    void SettaStampantePredefinita(const QString& stampante);
    // True when the archive holds a table (relation) of that name.
    bool VerificaEsistenzaTabella(const QString& nome);
    // The window icon (Grafica/VELMODOC.ICO of the program folder, when
    // there is one).
    void CaricaIcona();
    // A layout of the program's Report folder by name ("OrdC": .../Report/OrdC.LST).
    QString FileReport(const QString& nome) const;
    // The layout of the document's line that its type's NRREPORTDEF names
    // ("2", "3", else the first), `predefinito` when the line names none.
    QString ReportDellaLinea(const QString& predefinito);

    // The position of a weight for copy wording: 4 copies give 1, 3 give
    // 2, 2 give 3, 1 gives 4, any other number 1.
    static int PosizionePeso(int copie);
    // Whether the weight (cut or padded on the left to 4, blanks as "0")
    // names copy n at position p.
    static bool PesoIndicaCopia(const QString& peso, int posizione, int copia);

    // The request of an action from the dialog's state (no session drawn).
    TDatiRichiesta DatiRichiesta(TAzioneStampa azione);
    // The rows of the current session removed from both print tables; the
    // failure shows its message. Nothing without a session.
    void EliminaSessioneStampa();

    // The document's QR image (its SERDOC) in the temporary folder, else the
    // layout's, named by the time; FileQRCode empty when the document has
    // none or it could not be written (after its warning). SERDOC is read on
    // `letture` when given (the print session's transaction), else on the
    // context's main one.
    QString FileQRCode;
    void GeneraFileQRCode(plat::Transaction* letture = nullptr);
    void EliminaFileQRCode();

    // The PDF copy of the document into its archive, without showing the
    // dialog: false when the document has no archive path, the filling
    // failed or the library raised an error; true otherwise, also when the
    // library is missing. Neither the printer nor the printed mark change,
    // unless the kind's descriptor runs it as a print (SoloPDFComeStampa).
    bool GeneraSoloPDFArchivio();

    // ---- PDF archive and mail, with the kind's keys and policy
    // The archive settings of the kind, read at set-up.
    QString AbilitaGenPDF, IDPercorsoPDF, PercorsoParPDF, OffsetPDF;
    int OrganizzazionePDF = 0, RegolaNomePDF = 0;
    // The account read by the last mail check.
    TParametriInvioMail ParametriMail;
    // What the last archive step recorded.
    TRegistrazioneArchivio RegistrazionePDF;
    // The archive path of this print (its records made and committed):
    // false and empty when the document has none.
    bool AbilitaGeneraPDF(QString& percorso);
    QString ComponiOggettoMail();
    QString ComponiTestoMail();
    // The attached file's name from the kind's name key, with the
    // document's number and date when its switch is "1".
    QString NomeFilePDFMail();

    TDataModuleLert* ModuloDocumenti() const { return dm_; }
    TTabXForm* Contesto() const;
    const TDescrittoreStampa& Descrittore() const { return descrittore_; }
    // The session of the running action (null outside one).
    TSessioneStampa* Sessione() const { return sessione_.get(); }

protected:
    // ---- the steps of a kind
    // Fills a new session for the document (NuovaSessione first); false
    // when a write failed (its message shown).
    virtual bool PopolaTabelle() = 0;
    // The wording of copy n on the session's header rows (COPIADEL): the
    // extra line of that number, or the one whose weight names the copy at
    // the position of the copies' count, else "COPIA"; committed. False
    // after its warning.
    virtual bool SettaDicituraCopia(int copia);
    // The document marked printed (STAMPATO '1' on the context's main
    // transaction, committed retaining); false after its message.
    virtual bool SettaCheckStampato();
    // After the rows of a session were deleted (`riuscita`) or a delete
    // failed and they stay.
    virtual void DopoEliminazioneSessione(bool riuscita) { Q_UNUSED(riuscita); }
    // The CSV copy of the document, before the session is filled.
    virtual void CheckGeneraCSV() {}
    // The labels of the document, when "Stampa etichetta" asks for them.
    virtual void StampaEtichetta() {}
    // The kind's archive policy and mail keys (null: none).
    virtual const TPoliticaArchivio* PoliticaArchivioPDF() const { return nullptr; }
    virtual const TChiaviMail* ChiaviMail() const { return nullptr; }
    // The archive settings as the archive reads them.
    virtual TImpostazioniArchivio ImpostazioniArchivio() const;
    TDocumentoArchivio DocumentoArchivio(bool conRagSoc);
    // The name of the file a mail attaches (NomeFilePDFMail by default).
    virtual QString NomeFileAllegato() { return NomeFilePDFMail(); }
    // Whether the mail with PDF may start (the sender account is complete);
    // false after its warning: nothing is done.
    virtual bool ControllaMail();
    // The mail data of a mail action, after the session was filled:
    // recipients, subject, body, account and the attached file.
    virtual void DatiMail(TAzioneStampa azione, TDatiMail& mail);
    // The PDF archive path of a print (its records made), empty when the
    // document has none. Asked only by the actions whose request carries
    // the archive tags, and by the PDF-only archive.
    virtual QString PercorsoPDFStorico(TAzioneStampa azione);
    // After the requests of an action that had an archive path: whether
    // the library wrote the file (it exists and is new or newer). Rows that
    // point at a file the library did not write are taken back.
    virtual void EsitoArchivio(bool scritto);
    // The party's fax number for the fax file of the export: FAX of the
    // document's customer (supplier for TipoCliFor "F").
    virtual QString FaxSoggetto();
    // The document's own attached files the mail with PDF sends along
    // (none by default).
    virtual QStringList AllegatiMail() { return {}; }
    // The layout of an action's request (the dialog's layout by default).
    virtual QString ReportAzione(TAzioneStampa azione) { Q_UNUSED(azione); return PercorsoReport; }
    // The party's code of the document row (see ColonnaSoggetto).
    QString CodiceSoggetto(const QVariantMap& documento) const;
    // The model prints across the page (the request says so).
    virtual bool Orizzontale() const { return false; }
    // The copy wording is skipped by the kind's model.
    virtual bool SenzaDicitura() const { return false; }
    // After the session of an action was filled, before its requests (not
    // for the PDF-only archive).
    virtual void DopoRiempimento(TAzioneStampa azione) { Q_UNUSED(azione); }

    // ---- set-up and closing steps every kind takes with its own keys
    // The rows per page of the key: the user parameter with "SalvaNRigheReport"
    // "qorvine", else the user's setting; 0 or not a number gives 25.
    int LeggiRighePerPagina(const QString& chiave);
    // The rows per page stored where LeggiRighePerPagina reads them.
    void SalvaRighePerPagina(const QString& chiave);
    // The document printer of the key and the default document printer (the
    // user's), checked against those installed: an unknown one is dropped
    // after its warning; the system default as it is now.
    void LeggiStampanti(const QString& chiaveDocumento);

    // Draws a new session for the dialog's print tables (its code in
    // CodiceSessione); raises the engine's error.
    TSessioneStampa& NuovaSessione(TEliminazioneSessione politica = TEliminazioneSessione::UnaTransazione);

    // Where the kind puts its own options (under the common ones).
    QGridLayout* LayoutOpzioni = nullptr;
    QVBoxLayout* LayoutPulsanti = nullptr;

private:
    void Esegui(TAzioneStampa azione);
    void esegui(TAzioneStampa azione);
    // The printer of the job named to the engine; true when it differs
    // from the system default (to be given back afterwards).
    bool scegliStampante();
    void esportaPDF();
    bool invia(const TRichiestaStampa& r, bool* eccezione = nullptr);
    int copieAzione(TAzioneStampa azione) const;
    bool marca(const TRegolaAzione& r) const;

    const TDescrittoreStampa& descrittore_;
    TDataModuleLert* dm_;
    std::unique_ptr<TSessioneStampa> sessione_;
    TStampanteLavoro stampante_;
};

// Registers the print window of a kind as the opener `nome`: Codice the
// document ID on the request's documents data module, the window made by
// `crea` from the request (its mode and values are the kind's to read).
// Modo "Stampa" prints at once (the copies of Valori["NCopie"] when given,
// else the kind's own) without showing the dialog; any other mode shows it
// for the user.
using TCreaStampaDocumento = std::function<std::unique_ptr<TStampaDocumentoForm>(QWidget*, const QString&, TDataModuleLert*,
                                                                                 const TRichiestaApertura&)>;
void RegistraStampaDocumento(const QString& nome, TCreaStampaDocumento crea);

} // namespace warf
