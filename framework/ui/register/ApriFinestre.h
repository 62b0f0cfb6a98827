#pragma once
// The registry of openers: how a window reaches a window of a higher
// subsystem (a movement window the article look-up, the article window the
// supplier look-up) without depending on it. The subsystem that owns the
// window fills its entry when the library is initialised; an empty entry
// makes the caller tell the user that the window is not available. The
// grid's query tool (ApriQueryTool.h) is the first such entry.
#include <QString>
#include <QVariant>
#include <functional>
#include <map>

class QWidget;

namespace warf {

class TDataModuleBase;
class TTabXForm;

// The names of the entries.
namespace Finestre {
inline const QString RicercaArticolo = QStringLiteral("RicercaArticolo");
inline const QString RicercaFornitore = QStringLiteral("RicercaFornitore");
// The customer register in the three forms of its look-up: Modo
// "SettaPerRicerca" (pick), "SettaPerEditazione" (edit the customer Codice;
// Esito false when it is not listed) and "SettaPerConsultazione" (show it
// read-only; Esito false when it is not there). Scelto with the row's
// columns in Valori when it closed with OK.
inline const QString RicercaCliente = QStringLiteral("RicercaCliente");
// The vehicle register of the customers, for the document editors: Modo
// "SettaPerRicerca" (pick), "SettaPerEditazione" (edit the vehicle Codice;
// Esito false when there is none), "SettaPerConsultazione" (show it
// read-only, shown only when Esito is true), "SettaFiltroPerCliente" (the
// vehicles of the customer Persona; Esito false when it has none, and the
// window is not shown) and "SettaPerInserimento" (a new vehicle; Esito false
// when none was begun). Scelto with the row's columns in Valori when it
// closed with OK.
inline const QString RicercaVeicolo = QStringLiteral("RicercaVeicolo");
// The photo chooser of the document core: Codice is the item code (an
// article code, "CLI"/"AUT" + a code, a document's SERDOC), Estensione the
// code extension; the answer is Scelto with Valori["PercorsoFoto"]. A
// failure of the chooser is thrown as an exception whose text the caller
// shows in an error box.
inline const QString SceltaFoto = QStringLiteral("SceltaFoto");
// The customer price exceptions of an article (document core): Codice and
// Estensione name the article. Modo "ContaEccezioni" answers the number of
// active exceptions valid today, without customer, in
// Valori["Eccezioni"]; Modo "MostraEccezioni" counts them too and, when
// there are any, shows the window of those exceptions modally. While no
// opener is registered no exception is counted.
inline const QString EccezioniPrezzi = QStringLiteral("EccezioniPrezzi");
// The supplier price list embedded in a page of another window: the opener
// builds the window borderless inside Padre on the first request and
// answers it in Finestra; every request (the first and each later one, with
// the same Finestra) makes Codice the article the list serves and reopens
// the list. Modo "ConRitorno" when the hosting window is a modal look-up;
// Torna is what the list's return button does in the hosting window.
inline const QString ListinoIncorporato = QStringLiteral("ListinoIncorporato");
// The supplier price list as a picker (Modo "SettaPerRicerca"), opened on
// the rows of the article Codice when it is not empty. Scelto when a row was
// returned: Valori["Ritorno"] is "mul" for a range ("Ritorna &mul") and
// empty for one row, whose "ID", "CODICE" and "CODICEFORN" are in Valori.
inline const QString Listino = QStringLiteral("Listino");
// The quick size entry of a size-grid article, modal: Codice the article,
// Estensione the size grid. Scelto when confirmed, with the sizes in
// order: Valori["Estensione"] (QStringList) and Valori["Qta"] (QVariantList
// of numbers, 0 for a size left empty).
inline const QString InsRapidoArtTaglie = QStringLiteral("InsRapidoArtTaglie");
// The duplication of a price-list row and the supplier file import, opened
// by the price-list window: Codice is the ID of the row to duplicate;
// Scelto with Valori["ID"], the row made, when one was made. The import
// window reloads nothing itself: the price list reopens after it.
inline const QString DuplicaListino = QStringLiteral("DuplicaListino");
inline const QString ImportaListino = QStringLiteral("ImportaListino");
// The notes dialog of the document core: Valori["Testo"] the text,
// ["Caption"] and ["Etichetta"] its caption and label; Modo "Modifica"
// edits it (Scelto with the new Valori["Testo"] on OK), any other mode shows
// it read-only.
inline const QString Note = QStringLiteral("Note");
// The article page's tools owned by higher subsystems, each for the article
// Codice and Estensione: the serial-number search of picking, the
// highlighted net price lists and the finished-product wizard of the
// article codes (the wizard answers Scelto with Valori["Codice"], the new
// finished product, on OK; Valori["Descrizione"] is the article's).
inline const QString CercaSeriali = QStringLiteral("CercaSeriali");
inline const QString ListiniNettiInEvidenza = QStringLiteral("ListiniNettiInEvidenza");
inline const QString WizardDistELav = QStringLiteral("WizardDistELav");
// The equivalent articles of the article register. "GestioneEquivalenze":
// the wizard on the article whose ID is Codice, with the caller's
// warehouse data module; Scelto on OK with Valori["IDRitorno"], the ID of
// the article created, linked or chosen. "SegnalazioneEquivalenze": the
// notice listing the group of the article Codice / Estensione, shown
// modally only when the article belongs to a group (Esito true then).
inline const QString GestioneEquivalenze = QStringLiteral("GestioneEquivalenze");
inline const QString SegnalazioneEquivalenze = QStringLiteral("SegnalazioneEquivalenze");
// The verification frames of a transport note's pages (barcode, packing,
// incoming barcode): the opener builds the frame inside Padre and answers
// it in Finestra; Codice is "1" for an incoming note, "0" otherwise. While
// none is registered the pages stay empty.
inline const QString VerificaBarcodeDDT = QStringLiteral("VerificaBarcodeDDT");
inline const QString VerificaImballoDDT = QStringLiteral("VerificaImballoDDT");
inline const QString VerificaBarcodeDDTCar = QStringLiteral("VerificaBarcodeDDTCar");
// The history of the warehouse openings of the closing window, modal,
// owned by Padre and bound to the caller's warehouse data module
// (SlotModulo).
inline const QString StoricoAperture = QStringLiteral("StoricoAperture");
// The journal window of the in-house accounting on the caller's context,
// Modo "CaricaPartitario": the ledger of the account Codice, shown modally
// only when it has movements (Esito true then).
inline const QString PartitaForm = QStringLiteral("TPartitaForm");
// The windows the invoice editor opens, each on the request's data module
// (SlotModulo) for the invoice whose ID is Codice, Valori["Acquisto"] the
// purchase flag; shown modally, freed before the answer.
// The invoice print dialog: Modo "Interattivo" shows it; Modo "Stampa"
// prints at once, without the electronic invoice, with the copies of the
// call parameter Valori["ParametroCopie"] ("NCopieFT" or "NCopieFTAcc",
// their number in Valori["NCopie"]). Once the dialog is made, before it
// shows or prints, the opener puts Valori["ModelloPersonalizzazione"] and
// Valori["DiscrepanzeImporti"] and calls PrimaDiMostrare; afterwards
// Valori["FTElettronicaElaborata"] says whether a view produced the
// electronic invoice.
inline const QString StFatture = QStringLiteral("TStFattureForm");
// Page 2 of an invoice; Valori["SolaLettura"] true disables its page and
// its OK. Scelto when closed with OK.
inline const QString Pagina2FT = QStringLiteral("TPagina2FTForm");
// The accompanying data of an invoice; Valori["OkStampaDisabilitato"] true
// turns its "Ok Stampa" off. Scelto when closed with OK, with
// Valori["ConfermaConStampa"] true when that was "Ok Stampa".
inline const QString AccFT = QStringLiteral("TAccForm");
} // namespace Finestre

// One look-up request: the caller's context (and, when it has one, its
// warehouse data module), the mode and its arguments; the answer is the
// chosen row's values by column name.
struct TRichiestaApertura {
    TTabXForm** SlotContesto = nullptr;
    TDataModuleBase** SlotModulo = nullptr;   // may be null: the window makes its own
    QWidget* Padre = nullptr;
    QString Modo;                             // the window's mode, e.g. "SettaPerRicerca"
    QString Codice, Estensione, Persona, TipoPersona;
    // The article register in "SettaPerRicerca": Codice and Estensione go
    // into its search fields and, when either is not empty, the search runs
    // before the window shows.
    bool RicercaPreimpostata = false;
    // The serial search: the warehouse whose serials it lists (empty: the
    // window's own choice).
    QString Magazzino;
    // Answer.
    bool Scelto = false;
    bool Esito = true;                        // the mode's own answer (false: article not found)
    std::map<QString, QVariant> Valori;
    // An embedded window: built by the opener, kept and freed by the host.
    QWidget* Finestra = nullptr;
    std::function<void()> Torna;
    // For the windows whose entry says so: called by the opener once the
    // window is made and its first answers are in Valori, before it shows.
    std::function<void(TRichiestaApertura&)> PrimaDiMostrare;
};

using TApertura = std::function<void(TRichiestaApertura&)>;

// Sets (or, with an empty function, removes) the opener of the name.
void RegistraApertura(const QString& nome, TApertura apri);
// The opener; empty while none is registered.
TApertura Apertura(const QString& nome);
// Runs the opener; with none registered shows "Finestra non disponibile"
// and answers false (nothing else happens).
bool ApriFinestra(const QString& nome, TRichiestaApertura& richiesta);

// The document editors, by the kind of their line (LINEE.TIPO: "DDT",
// "DCAR", "FT", "FCAR", "ORDC", "ORDF", "CORR"): the subsystem of each
// editor fills its kind when initialised. The editor is created with the
// owner and the caller's context, opens its list on Linea, looks for the
// document ID there and, when found, shows it modally (Trovato true);
// SalvaUltimaLinea false keeps the user's last used line as it was.
struct TRichiestaDocumento {
    QWidget* Proprietario = nullptr;
    TTabXForm** SlotContesto = nullptr;
    QString Tipo;
    QString Linea;
    qint64 ID = 0;
    bool SalvaUltimaLinea = false;
    // Answer.
    bool Trovato = false;
};

using TAperturaDocumento = std::function<void(TRichiestaDocumento&)>;

// Sets (or, with an empty function, removes) the editor of the kind.
void RegistraEditorDocumento(const QString& tipo, TAperturaDocumento apri);
// The editor of the kind; empty while none is registered.
TAperturaDocumento EditorDocumento(const QString& tipo);

// A register in search mode (the request's Modo, "SettaPerRicerca" when
// empty): true with the chosen row's CODICE in `codice` when one was
// chosen; false when nothing was (or no opener is registered, after its
// message).
bool ScegliCodice(const QString& nome, TRichiestaApertura& richiesta, QString& codice);

inline QString TestoFinestraNonDisponibile() { return QStringLiteral("Finestra non disponibile"); }

} // namespace warf
