#pragma once
// The parcel labels of a printed document, one component for the
// transport-note and the invoice print dialogs: the address labels (one per
// parcel and copy) on a sheet of the report engine, the personal queue of
// addresses printed together, the scripted outputs (label service, thermal
// and raw printers), the GLS courier labels, the packing-list check that
// keeps cartons and labels aligned and, for notes, the document's QR label.
// What tells the two documents apart is data (TTipoEtichette).
//
// A label run draws a session code of its own from KWELCOUNTER: the print
// session of the dialog is never touched. Labels go to the printer chosen
// for the job (named to the report engine for that request, or the queue a
// raw job is sent to); the user's default printer is never switched.
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/db/Schema.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace warf {

class TDataModuleBase;
class TDataModuleLert;
struct TRichiestaApertura;
class TRadioGroup;
class TSessioneStampa;
class TStampaDocumentoForm;
class TTabXForm;

// ---------------------------------------------------------------- pieces

// One position of a label run: its number on the sheet run (from 1) and the
// parcel whose label it holds (0: a blank position left on the sheet).
struct TPosizioneEtichetta {
    int Posizione = 0;
    int Collo = 0;
};
// The positions of a document's run: positions 1 to partenza - 1 blank,
// then copie labels for each of the colli parcels. In direct mode only the
// last position (the last parcel's) is written.
std::vector<TPosizioneEtichetta> PosizioniEtichette(int partenza, int colli, int copiePerCollo, bool diretta = false);
// The first free position of the next sheet after `usate` positions: four
// labels a sheet.
int ProssimaPosizione(qint64 usate);

// The text broken into lines of at most `colonne` characters after one of
// the break characters, `aCapo` inserted at each break (an existing `aCapo`
// counts as a break); the break characters stay at the end of their line.
QString WrapText(const QString& testo, const QString& aCapo, const QString& separatori, int colonne);
// The two name lines of a label. Cut: the first 32 characters and the rest.
// Wrapped (transport notes): a name of more than 32 characters loses its
// line feeds and, without a carriage return, is wrapped at 32 columns (31
// when that inserted no break); the lines before and after the first
// carriage return. The first line never exceeds 32 characters.
std::pair<QString, QString> RigheRagioneSociale(const QString& nome, bool avvolgi);
// Postcode, town and "(" province ")", each only when present, blanks
// between, no trailing blank.
QString CittaCapProvincia(const QString& cap, const QString& citta, const QString& provincia);
// The value of a tag of the technical notes ("<INDIRIZZO AGG2="): the text
// after it up to the next ">" or the end; empty without the tag.
QString ValoreTagNoteTecniche(const QString& note, const QString& tag);
// The JSON text of the label: the members given (empty values left out),
// all strings, in Qt's indented layout with CR LF; "{}" without members.
QString TestoJSonEtichetta(const std::vector<std::pair<QString, QString>>& membri);
// Every occurrence of each tag replaced, in order (case-sensitive).
QString SostituisciTag(QString testo, const std::vector<std::pair<QString, QString>>& tag);

// Why the courier's labels of output mode `modo` could not reach the
// printer `stampante` (empty, or no printer of the system), naming the
// printer and its setting; empty when they can (the label service of "QJW"
// finds its own).
QString StampanteCorriereMancante(const QString& modo, const QString& stampante);

// The texts of a label run sent by the labels' output mode (ModoStEticInd):
// "QJW" the label service with its printer number `numeroServizio`, "T24"
// the thermal printer `stampante`, any other value raw jobs on the queue
// `stampante` (with `controllaRaw` refused unless the queue takes raw
// commands). `inviata` is told each text once it went. Throws the
// channel's error (ErroreStampaEtichetta, the service's error).
void InviaEtichetteModo(TDataModuleLert& dm, const QString& modo, const QString& stampante, int numeroServizio,
                        const QStringList& testi, bool controllaRaw, const std::function<void(const QString&)>& inviata = {});

// ---------------------------------------------------------------- kinds

enum class TDocumentoEtichette { DDT, Fattura, OrdC };

struct TTipoEtichette {
    TDocumentoEtichette Documento = TDocumentoEtichette::DDT;
    const TableDecl* Tabella = nullptr;   // the label table of the runs
    bool Info3 = false;                   // outgoing documents write INFO3
    bool AvvolgiNomi = false;             // names wrapped (else cut at 32)
    bool RiferimentoOrdine = false;       // the customer-order reference
    bool Diretta = false;                 // the direct mode of the carton scan
    bool ErroreSql = false;               // failed inserts also saved in "Errore.sql"
    bool TagCompleti = false;             // the script knows every tag of the format
    bool EtichettaQR = false;             // the document QR label
    QString ChiaveTipoEtichetta;          // per-user setting of the label kind
    QString TipoGls;                      // the courier's document kind ("DDT", "FT")
    // Address labels only (customer orders): no queue, courier or packing
    // list; the controls live without "Stampa etichetta"; every mode but
    // the thermal ones prints through the report library ("W" with the
    // sheet layout, others with the text layout); "No anteprima etic."
    // prints at once and says so.
    bool SoloIndirizzi = false;
    // The warning that refuses the thermal modes "T" and "T24".
    QString RifiutoTermica;
    // The document's number and date on every label (NUMEROORDINE,
    // DATAORDINE).
    bool NumeroDataDocumento = false;
};
const TTipoEtichette& TipoEtichetteDDT();
const TTipoEtichette& TipoEtichetteFatture();
const TTipoEtichette& TipoEtichetteOrdC();

// The label tables and the queue, as data.
const TableDecl& TabellaStDDTEtic();
const TableDecl& TabellaStFTEtic();
const TableDecl& TabellaStOrdCEtic();
const TableDecl& TabellaCodaEtichInd();
void DichiaraSchemaEtichetteIndirizzi(Schema& s);

// The courier engine, reached through the registry of openers
// (framework/ui/register/ApriFinestre.h) under the name of its class.
namespace Finestre {
// The GLS courier engine, for the label print of notes and invoices (on the
// caller's context and documents data module). Modo "Parametri": the
// courier settings loaded and checked; Esito true with Valori["ModoStampa"]
// ("QJW", "T24" or another value) and Valori["Stampante"], or Esito false
// with the check's message in Valori["Messaggio"]. Modo "Etichette": the
// shipment of the document whose ID is Codice, Valori["Kind"] "DDT" or "FT",
// prepared and its labels made: Valori["Etichette"] (QStringList, one label
// text a parcel); a preparation refused answers Valori["Rifiuto"], a
// failure of the labels Valori["Errore"], each with its message. Modo
// "Verifica": the same preparation alone, nothing stored or called; a
// refusal in Valori["Rifiuto"].
// A constant the compiler writes (no QString made at load): the module
// registers the engine while its library loads, before a QString of another
// file would be made, and a name still empty there left the entry unfound.
inline constexpr char GlsItaPrint[] = "TGlsItaPrint";
} // namespace Finestre

// ---------------------------------------------------------------- component

// The address of a document's labels.
struct TIndirizzoEtichetta {
    QString Linea, RagSoc, Indirizzo, Cap, Citta, Provincia, Nazione, Info3;
    QString Numero;
    QDate Data;
};

class TEtichetteIndirizzi : public QObject {
public:
    // The controls are made in the dialog's options grid, after its rows.
    TEtichetteIndirizzi(TStampaDocumentoForm& dialogo, const TTipoEtichette& tipo, QGridLayout* layout);
    ~TEtichetteIndirizzi() override;

    // ---- controls (the dialog family owns "Stampa etichetta", the parcels
    // and the copies per parcel)
    QLabel* LabelNEticPartenza;
    QSpinBox* EditNEticPartenza;
    QCheckBox* CheckEditaReportEticInd;
    QCheckBox* CheckEsponiTotColli;
    QCheckBox* CheckCopiaSuClipboard;
    QLabel* LabelTotEtichSt;
    QPushButton* ButtonStampaEtichetta;
    QPushButton* ButtonHelpStampaEtichetta;
    QPushButton* ButtonAggCodaEtich;
    QPushButton* ButtonStampaCodaEtic;
    QPushButton* ButtonAzzeraCodaEtic;
    QLabel* StaticTotEtichCoda;
    QLabel* LabelTotEtichCoda;
    TRadioGroup* RadioTipoEtichetta;
    // The QR label (notes).
    QPushButton* ButtonStampaQrCode = nullptr;
    QPushButton* ButtonStampaQrCodeHelp = nullptr;
    QSpinBox* SpinEditCopieQRCode = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    // "No anteprima etic." (address labels only).
    QCheckBox* CheckNoAnteprimaEtic = nullptr;

    // ---- state
    QString ModoStEticInd = QStringLiteral("W");
    bool AbilitaPackingList = false;
    // A profile above 100 only reads: the queue, the cartons and the next
    // starting position stay as they are (labels still print).
    bool SolaLettura = false;
    // The code of the last label run (0: none yet).
    int CodiceSessioneEtichette = 0;
    bool InElaborazione = false;
    // The packing-list check asked that the total be no longer shown.
    bool TotaleBloccato = false;
    // The positions the last run wrote, blank ones included.
    qint64 PosizioniScritte = 0;

    // Reads the label settings and the document's parcels (after the
    // dialog's set-up read the document); the queue widened, the label
    // table made in mode "W".
    void Inizializza();
    // Stores the label kind for the user (the dialog's close).
    void SalvaTipoEtichetta();

    // ---- printing
    // The labels of the label kind, once the courier took the document
    // (CorriereAccetta): a document the courier refuses prints nothing.
    void StampaEtichetta();
    // For a kind with the courier's labels: its settings, its printer and
    // the shipment the document makes (address, parcels, weight, and what
    // was handed to the courier before) are checked, nothing stored or
    // called; a refusal is shown and answers false. True for the other
    // kinds. It runs before the print is asked for.
    bool CorriereAccetta();
    void StampaEtichettaWindows();
    void StampaEtichettaSireloVykPrint(int numeroStampante);
    void StampaEtichettaTermica(bool termica, const QString& stampante);
    void StampaEtichetteGLS();
    // ---- the label table and the queue
    bool StEtic_CheckTabella();
    // Deletes the last session's rows (a failure shown); false when they
    // stay, and the dialog keeps their code for the next run.
    bool StEtic_SvuotaTabella();
    bool StEtic_PopolaTabella();
    // `prossima` gets 1 + the positions written.
    bool StEtic_PopolaTabellaDaCoda(qint64& prossima);
    void CheckTabCodaEtichInd();
    int ConteggiaEtichetteInCoda();
    void ButtonAggCodaEtichClick();
    void ButtonStampaCodaEticClick();
    void ButtonAzzeraCodaEticClick();
    // ---- packing list
    bool CheckColliPkList();
    // ---- scripts
    QString GetEtichetLBL() const;
    QString GetEticIndCliTXT() const;
    QString GetScriptEtichetta();
    QString GetDatiJSonStEtic();
    void ButtonHelpStampaEtichettaClick();
    // ---- QR label
    void ButtonStampaQrCodeClick();
    void ButtonStampaQrCodeHelpClick();
    // ---- enabling
    void CheckStampaEtichettaClick();
    void TipoEtichettaChange();

    // The address of the document's labels (destination or party, names
    // not split); raises the engine's error.
    TIndirizzoEtichetta LeggiIndirizzo();
    // The customer-order reference of a note's labels (empty when none).
    QString DicituraOrdine();

private:
    // The dispatch of StampaEtichetta by kind and output.
    void stampaPerTipo();
    // The courier's settings read and checked, and its printer, into `p`;
    // a refusal shown (after "Operazione non consentita" unless `soloMessaggio`),
    // false.
    bool parametriCorriere(TRichiestaApertura& p, bool soloMessaggio = false);
    // The context and data module the courier's requests of one print point
    // at; the caller keeps it for as long as those requests live.
    struct TSlotCorriere {
        TTabXForm* Contesto;
        TDataModuleBase* Modulo;
    };
    // A request to the courier's window in `modo`, on the slots of `slot`,
    // with this window's dialog as parent.
    TRichiestaApertura richiestaCorriere(TSlotCorriere& slot, const QString& modo);
    int tipoEtichetta() const;
    TTabXForm* ctx() const;
    // The document's header row, and its party's row (customer, or supplier
    // for the supplier kinds).
    QVariantMap leggiTestata();
    QVariantMap leggiParte(const QVariantMap& testata);
    TDataModuleLert* dm() const;
    QString tabX(const QString& nome, bool perUtente = false) const;
    bool uscente() const;
    QString etichettaPrinter() const;
    // Sends the request of the label table's session; true when sent.
    bool inviaRichiesta(bool diretta);
    void chiediProssima(qint64 usate);
    // A label run of the scripted outputs or the courier's texts.
    void inviaScript(const QString& modo, const QString& stampante, int numeroServizio, const QStringList& testi,
                     bool controllaRaw);
    void aClipboard(const QString& testo);
    void aggiornaCoda();
    QString codiceCollo(const QString& idDoc, const QString& linea, int collo, std::map<std::pair<QString, int>, QString>& cache);

    // A new label session for the kind's table, once the rows of the
    // dialog's earlier runs are deleted (the last one's, and those a failed
    // delete left); false, with the failure shown and no session, when they
    // could not be.
    bool nuovaSessione();
    bool eliminaSessioniRimaste();
    // A failed fill: the statement kept when the kind asks, the session
    // rolled back, the message shown.
    void riempimentoFallito();

    TStampaDocumentoForm& d_;
    const TTipoEtichette& tipo_;
    std::unique_ptr<TSessioneStampa> sessione_;
    // The codes of this dialog's sessions whose rows a delete left.
    QList<int> sessioniRimaste_;
};

} // namespace warf
