#pragma once
// The document robot: chains of configured actions (table AZIMO) that
// create follow-up documents after a customer order has been committed or a
// transport note moved out of stock.
//
// The builder reads the chain of an origin document type for its mode and
// checks it; the run object it creates holds one action object per record,
// each with an origin and a destination context of its own (a call context
// with its own connection and transaction, also for the same user). The
// run verifies every action first, then runs them in order, each on the
// document the previous one created. Messages are returned, never shown:
// each step puts its own line, ending in "\r", in front of the message of
// the step that failed inside it.
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "documents/core/editor/Robot.h"

namespace plat {
class Database;
class Statement;
class Transaction;
}

namespace warf {

class TTabXForm;
class TDataModuleLert;
class TAzimoShowForm;
class TAzimoElab;

// ---- Code tables of the enumerated columns. A text that matches no name
// exactly (case included), and the empty text, give code 0, whose name is
// the empty text.
namespace Azimo {
// TIPOAZIONE
constexpr quint8 OrdFDaOrdCVirt = 1;       // "FASHION-ORDCVIRT-ORDF-CREASERORDF"
constexpr quint8 DDTCarDaOrdF = 2;         // "FASHION-ORDF-DDTCAR-RIPSER"
constexpr quint8 OrdCVirtDaDDT = 3;        // "FASHION-DDT-ORDCVIRT-LIBSER"
constexpr quint8 OrdProdDaOrdCVirt = 4;    // "FASHION-ORDCVIRT-ORDPROD-IMPSER"
constexpr quint8 DDTDaOrdProd = 5;         // "FASHION-ORDCPROD-DDT"
// SOGGETTODEST
constexpr quint8 CliOrig = 1;              // "CLIORIG"
constexpr quint8 ForOrig = 2;              // "FORORIG"
constexpr quint8 CliDestSpecificato = 3;   // "CLIDESTSPECIFICATO"
constexpr quint8 ForDestSpecificato = 4;   // "FORDESTSPECIFICATO"
// TIPOATTIVAZIONE
constexpr quint8 DaAzionePrec = 1;         // "ATTIVADAAZIONEPREC"
constexpr quint8 SuImpMagVirt = 2;         // "ATTIVASUIMPMAGVIRT"
constexpr quint8 SuScarMag = 3;            // "ATTIVASUSCARMAG"
} // namespace Azimo

QString NomeTipoAzione(quint8 codice);
quint8 CodiceTipoAzione(const QString& nome);
QString NomeSoggettoDest(quint8 codice);
quint8 CodiceSoggettoDest(const QString& nome);
QString NomeTipoAttivazione(quint8 codice);
quint8 CodiceTipoAttivazione(const QString& nome);
// The activation that starts a chain in the mode.
quint8 TipoAttivazioneDaModo(TModoAzimo modo);

// ---- One configured action as the robot uses it: a plain value, copied
// into its action object. A new record is all zero and empty.
struct TAzimoInfo {
    qint32 Id = 0;
    qint32 Nr = 0;
    QString TipoDocumentoDest;     // at most 10 characters
    QString Descrizione;           // at most 64
    quint8 TipoAzione = 0;
    qint32 UtenteOrigine = 0;
    qint32 UtenteDestinazione = 0;
    quint8 SoggettoDest = 0;
    QString CodCliDest;            // at most 10
    QString CodForDest;            // at most 10
    quint8 TipoAttivazione = 0;
    QString TipoDocComplementare;  // at most 10
    qint16 Agente = 0;
};

// The records of a chain, owned by the list.
class TAzimoInfoList {
public:
    // Appends a new zeroed record.
    TAzimoInfo& Aggiungi();
    // The record at the index; none outside 0 .. Count-1.
    TAzimoInfo* Info(int indice) const;
    int Count() const { return int(voci_.size()); }
    void Clear() { voci_.clear(); }

private:
    std::vector<std::unique_ptr<TAzimoInfo>> voci_;
};

// ---- The builder: reads and checks the chain of an origin type.
class TAzimoBuilder : public QObject {
public:
    TAzimoBuilder(QObject* owner, TTabXForm** contesto, TModoAzimo modo);

    // Appends the actions configured for the origin type in the mode: the
    // rows with an NR, not disabled, in NR order; a row that starts a chain
    // in the mode, or one that follows a previous action once the list
    // holds one. The origin type is a bound value. An archive without the
    // table has no chains; any other failing read raises.
    void CaricaAzioni(const QString& tipoDocumentoOrig, TAzimoInfoList& lista);
    bool EsistonoAzioni(const QString& tipoDocumentoOrig);
    // What the chain of the type would create, one line per action in its
    // order, as the user reads it ("un ordine fornitore di tipo OFO (...)").
    QStringList DocumentiPrevisti(const QString& tipoDocumentoOrig);
    // One record's checks in order; the first failing check sets the
    // message and answers false, except the chained action numbered 1,
    // which marks the answer false and lets the later checks replace its
    // message.
    static bool VerificaRecord(const TAzimoInfo& info, QString& messaggio);
    // The chain as a whole: distinct NR, one starting action, then only
    // chained ones.
    static bool VerificaSequenza(const TAzimoInfoList& lista, QString& messaggio);
    // 0 when no action is configured (elab untouched, message empty), -1
    // when the configuration is wrong (the message says why), 1 when a run
    // has been created into `elab` (the caller owns it).
    int CreaElab(const QString& tipoDocumentoOrig, std::unique_ptr<TAzimoElab>& elab, QString& messaggio);

    TTabXForm** Contesto;
    TModoAzimo Modo;
};

// The chain of an origin type in a mode, as its records name it.
QString CatenaAzimo(TModoAzimo modo, const QString& tipoDocumentoOrig);

// What an earlier run of a chain recorded for one of its actions and the
// chain's origin document.
struct TEsecuzioneAzimo {
    bool Trovata = false;
    qint64 Creato = 0;     // the document the action made
    bool Completa = false; // its later steps done too
};

// ---- The base of every action.
class TAzimoAzione : public QObject {
public:
    // Keeps the context and a copy of the record, then opens the origin and
    // the destination contexts (the base operations: an override is not
    // reached from the constructor).
    TAzimoAzione(QObject* owner, TTabXForm** contesto, const TAzimoInfo& info);
    // Rolls back what each context still has pending, then frees its data
    // module and the context.
    ~TAzimoAzione() override;

    // Opens a context of the origin (destination) user: its own call
    // context, the user's archive, bin and temporary folders as call
    // parameters, its own connection to the archive and a documents data
    // module on it. A connection that fails is told by the context
    // ("Errore apertura archivio"); the data module is then missing and
    // the action's checks fail.
    virtual void CreaContestoOrigine();
    virtual void CreaContestoDestinazione();
    // The destination type in the destination archive and its line
    // (LineaDest), which must be in LINEE.
    virtual bool VerificaTipoDocDestinazione(QString& messaggio);
    // The check of an action that starts the chain on `idDocumento`.
    virtual bool Verifica(qint64 idDocumento, QString& messaggio);
    // The check of an action that follows another (no document yet).
    virtual bool VerificaDaAzionePrec(QString& messaggio);
    // Creates the action's document from the document `idDocumento`;
    // `idCreato` the new document's id.
    virtual bool Esegui(qint64 idDocumento, qint64& idCreato, QString& messaggio) = 0;

    // Whether the action records its runs (AZIMOESECUZIONI): the record is
    // written with the document it made, in the action's own commit.
    virtual bool Registrata() const { return false; }
    // The record of an earlier run of this action for the chain's origin
    // document, as committed when it is read (the destination attachment's
    // read-committed read transaction, by a statement prepared once per
    // action); none when the action keeps none or its context is not
    // open. Raises when the read fails.
    TEsecuzioneAzimo LeggiEsecuzione();
    // Completes the later steps of a run whose record is not complete (the
    // run was killed, or failed, between its commits) and marks it
    // complete; the message says what failed.
    virtual bool Riprendi(const TEsecuzioneAzimo& esecuzione, QString& messaggio);
    // Makes the table of the records on the destination archive when it
    // lacks it (looked for once per archive in the program).
    void PreparaEsecuzioni();

    QString Descrizione() const { return Info.Descrizione; }
    quint8 TipoAzione() const { return Info.TipoAzione; }
    quint8 TipoAttivazione() const { return Info.TipoAttivazione; }

    TTabXForm** Contesto;
    TAzimoInfo Info;
    // The contexts and their documents data modules (cells the data
    // modules read their context through); none when not opened.
    TTabXForm* ContestoOrigine = nullptr;
    TTabXForm* ContestoDestinazione = nullptr;
    TDataModuleLert* DMOrigine = nullptr;
    TDataModuleLert* DMDestinazione = nullptr;
    TAzimoShowForm* FormAvanzamento = nullptr;
    QString Fase;
    QString LineaDest;
    // The key of the action's record: its chain (CatenaAzimo) and the
    // chain's origin document, set by the run.
    QString Catena;
    qint64 Origine = 0;

protected:
    // The read of the action's record, kept prepared on the destination
    // attachment (LeggiEsecuzione).
    std::unique_ptr<plat::Statement> letturaEsecuzione_;
    // The record of this run, from the document `ingresso` to `creato`,
    // written in the destination transaction (committed with the
    // document). Raises on failure: a run already recorded is a key
    // violation.
    void RegistraEsecuzione(qint64 ingresso, qint64 creato, bool completa);
    // The record marked complete in the destination transaction (the
    // caller commits). Raises on failure.
    void CompletaEsecuzione();
    // Stores the phase and shows it at once on the window, when there is one.
    void SettaFase(const QString& fase);
    // The main transaction and connection of each context.
    plat::Transaction& TransazioneOrigine();
    plat::Transaction& TransazioneDestinazione();
    plat::Database& DatabaseOrigine();
    plat::Database& DatabaseDestinazione();
    // The origin transaction, then the destination one, ended (what was
    // pending is rolled back): the next statement on each starts it again
    // on a fresh snapshot.
    void RiavviaTransazioni();
    // The destination transaction committed keeping it open, when active.
    void ConfermaDestinazione();
    // The destination transaction ended, whatever was not committed rolled
    // back (its next statement starts it again); never raises.
    void RiavviaDestinazione() noexcept;
    // False with "Errore apertura archivio" when the context of the side
    // has no data module (its connection failed).
    bool ContestiAperti(QString& messaggio) const;

    // "INSERT INTO <tabella> (A, B) VALUES (:A, :B)" for the columns.
    static QString TestoInsert(const QString& tabella, const QStringList& colonne);
    // The next value of the generator on the destination archive.
    qint64 ProssimoId(const QString& generatore);
    // A new header of the document table in the destination transaction:
    // its ID from the table's generator (in `idCreato` before the insert),
    // the line LineaDest, the date and number, the type TipoDocumentoDest,
    // the party in `colonnaSoggetto` (NULL when empty), not invoiced,
    // printed nor moved, the destination user as operator, and the header
    // barcode where the table has one. Every value is bound; raises on
    // failure.
    void InserisciTestata(const QString& tabella, const QDate& data, const QString& numero,
                          const QString& colonnaSoggetto, const QString& soggetto, qint64& idCreato);
    // Copies the rows that `lettura` reads on the origin (its :ID bound to
    // `idOrigine`) into `tabella` of the destination transaction as rows 1,
    // 2, ... of the document `idCreato`, each column of `colonne` by its
    // name: the article code and extension as texts (NULL an empty text),
    // the quantity QUANTITAINCIFRE as its whole part, the others as read.
    // The number of rows; raises at the first failure.
    int CopiaRighe(const QString& lettura, qint64 idOrigine, const QString& tabella, qint64 idCreato,
                   const QStringList& colonne);
    // The failure's text as the database layer gives it.
    static QString TestoEccezione(const std::exception& e);

    // Whether the processing library "VelmoElab.dll" can be loaded (freed
    // again at once); false with its message otherwise.
    static bool LibreriaElabPresente(QString& messaggio);
    // Calls `funzione` (user, id, flag) of the processing library with the
    // destination user, loaded for the call and freed in every case. A
    // missing file or function, an exception (its text the message) and an
    // answer of 0 (the library told the user why) are failures.
    bool ChiamaLibreriaElab(const char* funzione, qint64 id, int flag, QString& messaggio);

private:
    void apriContesto(qint32 utente, TTabXForm*& contesto, TDataModuleLert*& modulo);
    void chiudiContesto(TTabXForm*& contesto, TDataModuleLert*& modulo) noexcept;
};

// The action of the record's type; none for a type no action class serves.
// Every action type is created here (one case per type).
std::unique_ptr<TAzimoAzione> CreaAzioneAzimo(TTabXForm** contesto, const TAzimoInfo& info);

// ---- The actions of a run, in chain order, owned.
class TAzimoAzioni : public QObject {
public:
    TAzimoAzioni(TAzimoElab* owner, TTabXForm** contesto);
    ~TAzimoAzioni() override;

    int Count() const { return int(azioni_.size()); }
    // The action at the index; none outside 0 .. Count-1.
    TAzimoAzione* Azione(int indice) const;
    void Svuota();
    // One action per record, in the list's order. Raises when a record's
    // type has no action class.
    void CreaAzioni(const TAzimoInfoList& lista);
    void SettaForm(TAzimoShowForm* form);

    TTabXForm** Contesto;

private:
    std::vector<std::unique_ptr<TAzimoAzione>> azioni_;
};

// ---- One execution of a chain on one origin document.
class TAzimoElab : public QObject {
public:
    TAzimoElab(TTabXForm** contesto, const TAzimoInfoList& lista);
    ~TAzimoElab() override;

    void SettaForm(TAzimoShowForm* form);
    // The check pass: each action in order, a chained one (or one already
    // run on the document) for its destination only; the first failure
    // ends it with that action's message. A chain already run in full on
    // the document is refused first, with a text that says so.
    bool Verifica(qint64 idDocumento, QString& messaggio);
    // The run pass, after the check pass on the same objects: the first
    // action on `idDocumento`, each chained one on the document the
    // previous action created. The first failure ends it; what earlier
    // actions committed stays.
    // The chain's actions that keep a record are run once per origin
    // document: the run pass holds the document's "in progress" mark, skips
    // an action whose record is complete (its document goes to the next
    // action), completes one whose record is not (the message of a
    // successful run then says so), and refuses a chain whose every record
    // is complete, as the check pass does.
    bool Esegui(qint64 idDocumento, QString& messaggio);

    TTabXForm** Contesto;
    // The chain, as its records name it (CatenaAzimo).
    QString Catena;
    TAzimoShowForm* FormAvanzamento = nullptr;
    TAzimoAzioni Azioni;
    // The action being verified or run; after a pass, the last one reached.
    TAzimoAzione* AzioneCorrente = nullptr;

private:
    void mostraAzione();
    // Gives every action the key of its record and makes the table.
    void preparaEsecuzioni(qint64 idDocumento);
    // True, with the refusal's text, when the chain's first action and every
    // action that keeps a record have a complete record for the document.
    bool giaEseguita(qint64 idDocumento, QString& messaggio);
};

} // namespace warf
