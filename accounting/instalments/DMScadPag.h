#pragma once
// The instalment data module: payment terms and the instalments they give,
// the instalments of a document as stored, the customer, supplier and bank
// payment data, the row locks of the instalment tables and of the saved
// instalment queries. Created by a window on its call context and freed by
// it; every read runs on a short transaction of its own on the context's
// company archive.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <array>

#include "accounting/instalments/Scadenza.h"
#include "platform/db/Database.h"

class QWidget;

namespace warf {

class TTabXForm;

// ---- grouping, searches and bank checks: types
// Instalment keys (CODICEINTERNO).
using ArrayOfInteger = QList<qint32>;

// One finding of a bank check on an instalment of an editing session.
struct TSegnalazioniScad {
    QDate DataDocumento;
    QString NumeroDocumento;
    QString CodicePersona;
    qint32 NumeroRata = 0;
    QString Messaggio;
    bool Bloccante = false;  // true: the bank file must not be written
};
using ArrayOfSegnalazioniScad = QList<TSegnalazioniScad>;

// The number of a grouped instalment from the number of the one it starts
// from: "123" gives "123+", "123+" gives "123*", "123*" and "" stay.
QString MarcaNumeroRaggruppamento(const QString& numero);
// ---- end of grouping, searches and bank checks: types

// A customer's payment data (CLIENTI).
struct TCliente {
    QString CODICE, RAGSOC, PI, CF, INDIRIZZO, CITTA;
    qint32 CODICEBANCA = 0;
    QString DESCRIZIONEBANCA, CODICEBANCAABI, CODICESPORTELLOCAB, CODICEIBAN;
    qint32 CODICEPAGAMENTO = 0;
    QString CIN, INFO10, NCONTOCORRENTE;  // INFO10: the customer who pays the instalments instead
    qint32 NSBANCA = 0;                   // our bank preferred for the customer
};

// A supplier's payment data (FORNITO).
struct TFornitore {
    QString CODICE, RAGSOC, PI, CF, INDIRIZZO, CITTA;
    qint32 CODICEBANCA = 0;
    QString DESCRIZIONEBANCA, CODICEBANCAABI, CODICESPORTELLOCAB, CODICEIBAN;
    qint32 CODICEPAGAMENTO = 0;
    QString CIN, NCONTOCORRENTE;
    qint32 NSBANCA = 0;
};

// One of our banks (BANCHE).
struct TBanca {
    qint32 CODICE = 0;
    QString DESCRIZIONE, CODICEBANCAABI, CODICESPORTELLOCAB, AGENZIA, CODICECIN, NSNUMCONTOCORRENTE;
};

class TDataModuleScadPagF : public QObject {
    Q_OBJECT
public:
    // Keeps the context, records the archive and folders among the call
    // parameters when missing and, when the archive exists, connects it and
    // starts the lock transactions; otherwise warns and stays without
    // connection (later operations then fail on it). A module built only to
    // read (`avviaBlocchi` false) starts none: each then starts when it
    // first takes or releases its lock.
    explicit TDataModuleScadPagF(TTabXForm** slotContesto, QObject* owner = nullptr, bool avviaBlocchi = true);
    ~TDataModuleScadPagF() override;

    TTabXForm** TabX;
    TTabXForm* Contesto() const { return *TabX; }
    bool Connesso() const { return connesso_; }

    // The row locks' transactions, concurrency and no wait.
    plat::Transaction TransactionLockScadCli, TransactionLockScadFor, TransactionLockScadCliO, TransactionLockScadForO,
        TransactionLockIntScaC, TransactionLockIntScaF, TransactionLockEditaScaCli, TransactionLockEditaScaFor,
        TransactionLockFrasiSegnalazScad;

    int CodiceProgetto = 0;            // 520 once connected
    std::array<int, 64> Situazione{};  // Situazione[i] = i once connected

    // ---- payment terms and the computation of instalments
    static void ResetPagamento(TPagamento& p) { p = TPagamento(); }
    // True when the term exists (the record filled); false for code 0 or no
    // row, the record reset.
    bool DecodificaPagamento(qint32 codice, TPagamento& p);
    // The start date of the term's instalments; null when the term has no
    // row or its start rule is unknown. Raises EAvviso for a day that does
    // not exist.
    QDate CalcolaDecorrenzaPagamento(qint32 codice, const QDate& dataDocumento);
    // Fills the list (emptied first); raises EAvviso "Pagamento <code> non
    // riconosciuto" for a term with no row, or naming term and date for a
    // date that does not exist, the list left empty.
    void CalcolaScadenze(qint32 codice, qint32 banca, double totale, double iva, const QDate& decorrenza,
                         ArrayOfScadenze& scadenze);
    // Start date from the document date, then CalcolaScadenze with no bank;
    // an empty list (no error) when there is no start date.
    void CalcolaScadenzeLight(qint32 codice, ArrayOfScadenze& scadenze, const QDate& dataDocumento, double totale,
                              double iva);

    // ---- customers, suppliers, banks
    static void ResetCliente(TCliente& c) { c = TCliente(); }
    static void ResetFornitore(TFornitore& f) { f = TFornitore(); }
    static void ResetBanca(TBanca& b) { b = TBanca(); }
    // True when the row exists; false for an empty code / code 0 or no row
    // (record reset). A numeric column holding no number reads as 0.
    bool DecodificaCliente(const QString& codice, TCliente& c);
    bool DecodificaFornitore(const QString& codice, TFornitore& f);
    bool DecodificaBanca(qint32 codice, TBanca& b);

    // ---- the instalments of a document, by NUMERORATA. The date is the
    // text dd/MM/yyyy (no valid date: nothing found). With a line the rows
    // of that line and of "NO LINEA", without one only "NO LINEA"; the
    // supplier ones only the rows of that supplier.
    void CaricaScadCliDocumento(const QString& data, const QString& numero, const QString& linea,
                                ArrayOfScadenze& scadenze);
    void CaricaScadForDocumento(const QString& data, const QString& numero, const QString& linea,
                                const QString& fornitore, ArrayOfScadenze& scadenze);
    void CaricaScadCliODocumento(const QString& data, const QString& numero, const QString& linea,
                                 ArrayOfScadenze& scadenze);
    void CaricaScadForODocumento(const QString& data, const QString& numero, const QString& linea,
                                 const QString& fornitore, ArrayOfScadenze& scadenze);

    // ---- row locks. Each ends its transaction (releasing what it held) and
    // starts it again; with `blocca` false that is all (true); with it the
    // rows are updated onto themselves: true when locked, false when another
    // transaction holds them. No message is shown. The key is a whole
    // number as text (anything else: false when locking).
    bool CheckLockScadCli(const QString& chiave, bool blocca);
    bool CheckLockScadFor(const QString& chiave, bool blocca);
    bool CheckLockScadCliO(const QString& chiave, bool blocca);
    bool CheckLockScadForO(const QString& chiave, bool blocca);
    bool CheckLockIntScaC(const QString& chiave, bool blocca);
    bool CheckLockIntScaF(const QString& chiave, bool blocca);
    // The history locks share the header ones' transactions.
    bool CheckLockStoScaC(const QString& chiave, bool blocca);
    bool CheckLockStoScaF(const QString& chiave, bool blocca);
    // Every instalment of the editing session `chiave` (EDITASCA).
    bool CheckLockEditaScaCli(const QString& chiave, bool blocca);
    bool CheckLockEditaScaFor(const QString& chiave, bool blocca);
    bool CheckLockFrasiSegnalazScad(const QString& chiave, bool blocca);

    // ---- saved query headers by title: the ID of the first row read, 0 when none.
    int IDIntScaC(const QString& titolo);
    int IDIntScaF(const QString& titolo);
    int IDStoScaCliT(const QString& titolo);
    int IDStoScaForT(const QString& titolo);

    // The date prompt: on OK the typed date is stored and true returned;
    // otherwise the date is left and false returned.
    bool InserisciData(const QString& titolo, const QString& etichetta, QDate& data, QWidget* owner = nullptr);

    // ---- grouping, searches and bank checks (editing sessions in EDITASCA)
    // The keys, ascending, of the other instalments of the session that can
    // be merged with `chiave`: same person, due date and banks (a bank of 0
    // or NULL counts as none), neither issued, paid, posted nor merged, and
    // no grouped instalment. Empty when the key has no row in the session.
    void TrovaScadenzeRaggruppabili(qint32 sessione, qint32 chiave, ArrayOfInteger& chiavi);
    // Merges the main instalment and the others of the session into a new
    // grouped instalment (kind 0 customers, 1 suppliers: the key from their
    // generator; any other kind key 0), marks them as merged and commits the
    // context's main transaction retaining it; the new key. A failure rolls
    // the merge back and raises ErroreContabilita (accounting/contab/
    // TipiContab.h) with the engine's message.
    qint32 RaggruppaScadenze(int tipo, qint32 sessione, qint32 principale, const ArrayOfInteger& altre);

    // The universal search on the request text: the chosen row's return
    // values, empty when nothing was chosen or the library cannot be used
    // (told with a warning).
    void RicercaZynForm(const QString& richiesta, QString& risultato);
    // Each opens the search on its table (project 520), positioned on the
    // start value when one is given; the chosen code or ID, empty when
    // cancelled.
    void RicercaFattura(const QString& inizio, QString& risultato);
    void RicercaFatturaCar(const QString& inizio, QString& risultato);
    void RicercaOrdineCli(const QString& inizio, QString& risultato);
    void RicercaOrdineFor(const QString& inizio, QString& risultato);
    void RicercaCliente(const QString& inizio, QString& risultato);
    void RicercaFornitore(const QString& inizio, QString& risultato);
    void RicercaBanca(const QString& inizio, QString& risultato);
    void RicercaPagamento(const QString& inizio, QString& risultato);
    void RicercaFraseSegnalazScad(const QString& inizio, QString& risultato);

    // Warnings where the bank data of the session's instalments differ from
    // their customers' (the findings emptied first, keys in the given order).
    void CheckDiscrepanzeDatiBancari(qint32 sessione, const ArrayOfInteger& chiavi,
                                     ArrayOfSegnalazioniScad& segnalazioni);
    // The checks before a bank-receipt file: raises EAvviso, before any
    // finding, when our bank or the company's data the file needs are
    // missing; otherwise the findings of the payers' fiscal identifiers and
    // of the instalments' ABI and CAB.
    void CheckRiBa(qint32 bancaDitta, qint32 sessione, const ArrayOfInteger& chiavi,
                   ArrayOfSegnalazioniScad& segnalazioni);
    // ---- end of grouping, searches and bank checks

private:
    bool blocca(plat::Transaction& tr, const QString& sql, const QString& chiave, bool lock);
    bool bloccaChiave(plat::Transaction& tr, const char* tabella, const char* colonna, const QString& chiave,
                      bool lock);
    bool bloccaSessione(plat::Transaction& tr, const char* tabella, const QString& sessione, bool lock);
    void carica(const char* tabella, bool giro, const QString& data, const QString& numero, const QString& linea,
                const QString* persona, ArrayOfScadenze& scadenze);
    int idPerTitolo(const char* tabella, const QString& titolo);
    std::array<plat::Transaction*, 9> transazioni();

    bool connesso_ = false;
};

} // namespace warf
