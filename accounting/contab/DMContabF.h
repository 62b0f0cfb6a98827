#pragma once
// The accounting data module: created by the accounting windows and, from
// other subsystems, through the opener of framework/entry/ModuloContabile.h,
// on a call context; statements run on the company archive of that context.
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <QList>
#include <QPair>
#include <QVariant>

#include "accounting/contab/Registrazioni.h"
#include "accounting/contab/TipiContab.h"
#include "framework/entry/ModuloContabile.h"
#include "platform/db/Database.h"

namespace warf {

class TTabXForm;
class TZynRicerca;
struct TPartitario;

// The debit and credit totals of one account and its balance on either side.
struct TProgrPConti {
    QString Conto;
    double TotDare = 0, TotAvere = 0, SaldoDare = 0, SaldoAvere = 0;
};

// A latest closing and the re-opening that followed it (null when none).
struct TDateChiusura {
    QDate Chiusura, Apertura;
};

// One proposed movement of a causal: account, side ("D" or "A") and the
// kind of amount it takes (0 none, 1 to 11: see GeneraPNotaMovCausale).
struct TRigaCausale {
    QString Conto;
    QString DA;
    qint16 TipoImporto = 0;
};

// An accounting causal (CAUSALI); a flag is true only for a stored 1.
struct TCausale {
    QString Codice;
    QString Descrizione;
    qint16 TipoMovimento = 0;
    QString TipoRegistroIva;
    qint16 NRegistroIva = 0;
    bool NumeroProtocollo = false;
    bool Divisa = false;
    bool CodicePagamento = false;
    bool DataDocumento = false;
    bool NumeroDocumento = false;
    bool NumeroFattura = false;
    TCliFor CliFor = cfNessuno;  // CLIENTE = 1 wins over FORNITORE = 1
    QString IvaAutomazioni;      // VAT code of the proposed movements
    QString DaCliFor;            // side of the customer or supplier movement
    bool DescrizioneAggiuntiva = false;
    bool ControlloImporti = false;
    bool Imponibile = false;
    std::array<TRigaCausale, 8> Righe{};  // Righe[1..7]; element 0 unused
    qint16 MovimentaCPartita = 0;         // 0 none, 1 taxable, 2 total
    QString DescrizioneSintetica;
    bool CliForMovPrincipale = false;
    QString PulsanteScadenzario;
    bool AutoCompDescrSint = false;
    bool AutoCompNumDoc = false;
    QString AutoCompSepNumData;
    bool AutoCompDataDoc = false;
};

// The two lines of a print header (INTSTMP).
struct TIntestazioneStampa {
    QString Intestazione1;
    QString Intestazione2;
};

class TDataModuleContabF;

// The totals of an account over a date range, from the journal movements:
// a movement counts its tax when its VAT code names a CODIVA row, its total
// otherwise; each amount to 2 decimals.
class TCalcoloProgrPConti {
public:
    explicit TCalcoloProgrPConti(TDataModuleContabF* modulo);
    ~TCalcoloProgrPConti();
    // Fills the four amounts of Progr.Conto; a null start means 01/01/1900,
    // a null end 31/12/2100. Every call sees what is committed at that time;
    // a failing read throws.
    void Calcola(TProgrPConti& progr, const QDate& inizio = QDate(), const QDate& fine = QDate());

private:
    TDataModuleContabF* modulo_;
    plat::Transaction tr_;
};

// Whether a is greater than b beyond the floating tolerance (10^-12 of the
// smaller absolute value; a total of 0 compares exactly).
bool MaggioreContabile(double a, double b);

class TDataModuleContabF : public QObject, public TModuloContabile {
    Q_OBJECT
public:
    // Keeps the context, records the archive and folders among the call
    // parameters and, when the archive exists, connects it and binds the
    // lock transactions (each starts at its first lock, none stands open
    // while the window waits); otherwise warns and stays without connection.
    explicit TDataModuleContabF(TTabXForm** slotContesto, QObject* owner = nullptr);
    ~TDataModuleContabF() override;

    TTabXForm** TabX;
    TTabXForm* Contesto() const { return *TabX; }

    // One lock transaction per lockable table, concurrency and no wait.
    plat::Transaction TransactionLockPNota, TransactionLockTipoReg, TransactionLockRegIva, TransactionLockCausali,
        TransactionLockPConti, TransactionLockIniFtInt, TransactionLockCauPagC, TransactionLockCauPagF,
        TransactionLockCauRita, TransactionLockFattRa;

    int CodiceProgetto = 0;              // 519 once connected
    std::array<int, 64> Situazione{};    // Situazione[i] = i for i = 1..63 once connected

    // Whether the company archive was found and connected at creation.
    bool Connesso() const { return connesso_; }

    // The highest NREGISTRAZIONE of the day plus 1 (1 when there is none),
    // read from committed rows; a failing read raises to the caller.
    void CalcolaNRegistrazione(QString& numero, const QDate& data) override;

    // Chart of accounts. The typed text is split into group (2), account (3)
    // and sub-account (6) at blanks and points, each part left-padded with
    // "0"; the code becomes the sub-account's 11 characters (with its
    // description), an account's 5 + "******" or a group's 2 + "***" when
    // only that level exists; "**" and false when none does.
    bool DecodificaConto(QString& codice, QString& descrizione) override;
    // The nature codes and their display texts, both ways; empty for any
    // other value.
    static void DecodificaNatConto(const QString& codice, QString& testo);
    static void CodificaNatConto(const QString& testo, QString& codice);

    // The sub-account picker on this module (TRSottoContoForm).
    void RicercaSottoConto(QWidget* owner, const QString& inizio, QString& codice) override;

    // Balances. The balance since the day after the last closing, on the
    // side "ColonnaRiportoSaldo" "1" names as its own (by default a debit
    // balance is given as "A" and a credit one as "D").
    void CalcolaSaldo(const QString& conto, double& saldo, QString& segno) override;
    // The latest closing before `prima` (any when `prima` is null).
    void LeggiUltimaChiusura(TDateChiusura& date, const QDate& prima = QDate());
    QDate DataUltimaChiusuraPrima(const QDate& prima);
    QDate DataUltimaChiusura() { return DataUltimaChiusuraPrima(QDate()); }
    static void ResetProgrPConti(TProgrPConti& progr) { progr = TProgrPConti(); }
    // Empties the ledger record: no account, cfNessuno, no totals, no rows.
    static void ResetPartitario(TPartitario& partitario);

    bool EsisteConto(const QString& conto) override;
    // TContoForm on this module.
    bool ContoPersona(QWidget* owner, const QString& persona, const QString& contoCorrente, int tipo,
                      QString& conto) override;
    // The universal search for a request: a missing library or function is
    // told ("Attenzione: file "Azinel.dll" mancante", "Attenzione: funzione
    // "ShowZynRicercheFormY" non trovata nel file "Azinel.dll"") and leaves
    // the result empty, as does a failure of the call ("Errore nell'accesso
    // alla DLL Azinel"); an empty result means nothing was chosen.
    void RicercaZynForm(const TZynRicerca& richiesta, QString& risultato);
    // The search of the accounting causals (CAUSALI, situations 3 and 4),
    // positioned on the start value when one is given.
    void RicercaCausale(const QString& inizio, QString& codice) override;

    // ------------------------------------------------------------ causals
    static void ResetCausale(TCausale& causale);
    // Resets the record, then reads the CAUSALI row of the code: false for
    // an empty or unknown code (nothing read for an empty one).
    bool DecodificaCausale(const QString& codice, TCausale& causale);

    // ------------------------------------------------------------ look-ups
    // Each asks the universal search (project 519) for a code, positioned on
    // the start value when one is given; an empty result means cancelled.
    // RicercaConto filters on the level unless tcTutti.
    void RicercaConto(const QString& inizio, TTipoConto tipo, QString& risultato);
    void RicercaPagamento(const QString& inizio, QString& risultato);
    void RicercaCliente(const QString& inizio, QString& risultato);
    void RicercaFornitore(const QString& inizio, QString& risultato);
    void RicercaCodiceIva(const QString& inizio, QString& risultato);
    void RicercaCauPagC(const QString& inizio, QString& risultato);
    void RicercaCauPagF(const QString& inizio, QString& risultato);
    void RicercaIvaMesi(const QString& inizio, QString& risultato);
    // A VAT register (type and number): positioned only when both are
    // given; true with both filled from the answer, false with both empty.
    bool RicercaRegIva(QString& tipo, QString& numero);

    // ------------------------------------------------------------ locks
    // Releases this module's lock on the table; with `blocca` takes it on
    // the row of the key (a missing row is no failure). False at once when
    // another user holds the row.
    bool CheckLockPNota(const QString& chiave, bool blocca);
    bool CheckLockTipoReg(const QString& chiave, bool blocca);
    bool CheckLockRegIva(const QString& codice, const QString& numero, bool blocca);
    bool CheckLockCausali(const QString& chiave, bool blocca);
    bool CheckLockPConti(const QString& chiave, bool blocca);
    bool CheckLockIniFtInt(const QString& chiave, bool blocca);
    bool CheckLockCauPagC(const QString& chiave, bool blocca);
    bool CheckLockCauPagF(const QString& chiave, bool blocca);
    bool CheckLockFattRa(const QString& chiave, bool blocca);
    bool CheckLockCauRita(const QString& chiave, bool blocca);

    // The date a new registration proposes, by the company setting
    // "DataRegistrazione"; an empty journal proposes today.
    QDateTime ProponiDataRegistrazione(const QDateTime& predefinita);

    // ------------------------------------------------------------ print headers
    void LeggiIntestazioneStampa(TTipoIntestazioneStampa tipo, TIntestazioneStampa& intestazione);
    // Stores both lines (an empty one as NULL, a quote as "´") and commits.
    void ScriviIntestazioneStampa(const TIntestazioneStampa& intestazione, TTipoIntestazioneStampa tipo);

    // ------------------------------------------------------------ exported files
    // The configured entry of PERCORSIPROGRAMMI for the current user
    // (perUtente) or the general one; every failure is shown as a warning.
    void CaricaNomeFileExport(bool perUtente, TProgramma programma, const QString& contenuto, QString& nomeFile);
    bool ApriFile(bool perUtente, TProgramma programma, const QString& contenuto);
    bool FileDaAprireDopoExport(bool perUtente, TProgramma programma, const QString& contenuto);

    // ------------------------------------------------------------ registrations
    static void ResetPNota(TPNota& pnota) { pnota = TPNota(); }
    // Appends an empty movement.
    static void AggiungiMovimento(TMovimenti& movimenti) { movimenti.emplace_back(); }
    // Appends the causal's rows of kinds 1, 3 and 6 with the given amounts.
    static void AggiungiMovimentiCausale(TMovimenti& movimenti, const TCausale& causale, double importo6,
                                         double importo3, double importo1);
    // Replaces the movements with those the causal proposes for the person
    // (a customer or supplier code), the total and the taxable amount.
    void GeneraPNotaMovCausale(const TCausale& causale, const QString& codicePersona, double importo,
                               double imponibile, TMovimenti& movimenti);
    // The stored movements of a registration, in line order.
    void OttieniMovimentiPNota(const QString& codiceRegistrazione, TMovimenti& movimenti);
    // Side and account of the causal's first VAT row (kinds 2, 4, 5); both
    // empty when there is none.
    static void OttieniSegnoContoCParCausale(const TCausale& causale, QString& segno, QString& conto);
    static void CalcolaQuadratura(const TMovimenti& movimenti, TQuadratura& quadratura);
    // Assigns the VAT protocol of a stored registration on `transazione`
    // (committing retaining it) and returns it: one more than the highest
    // of its register in its year among the other registrations. With
    // `aggiornaRegistro` the register's last protocol follows. Raises
    // ErroreContabilita ("Registrazione non trovata" when the registration
    // or its register is missing).
    int AssegnaNProtocolloPNota(const QString& codiceInterno, bool aggiornaRegistro, plat::Transaction& transazione);
    // NUMEROULTIMOPROTOCOLLO + 1 of the register; 1 without one.
    int CalcolaNumProtocolloDaRegistro(const QString& tipo, const QString& numero);
    // One more than the highest protocol of the register in the year of
    // `data` ("dd/MM/yyyy"; empty: this year), over committed rows.
    int CalcolaNProtocolloDaPNota(const QString& tipo, const QString& numero, const QString& data);
    // The leading decimal digits of the text as a number; 0 for none.
    static int EstraiNProtocolloDaNDocumento(const QString& nDocumento);

    // Run inside AssegnaNProtocolloPNota after its update and before its
    // check for a concurrent assignment: lets a test interleave another
    // user's work at that point.
    std::function<void()> DuranteAssegnazioneProtocollo;

private:
    bool checkLock(plat::Transaction& tr, const QString& sql, const QVariant& chiave, const QVariant& secondo,
                   bool blocca);
    void ricerca(const QString& tabella, int sitForm, int sitGriglia, const QList<QPair<QString, QString>>& campi,
                 const QString& focus, const QString& ritorno, const QString& inizio, QString& risultato);
    int calcolaProtocollo(const QString& tipo, int numero, int anno, qint64 escluso);

    bool connesso_ = false;
};

// Makes the accounting data module the lower subsystems' accounting opener
// and the journal window their ledger window.
void RegistraModuloContabile();

} // namespace warf
