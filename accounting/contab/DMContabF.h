#pragma once
// The accounting data module: created by the accounting windows and, from
// other subsystems, through the opener of framework/entry/ModuloContabile.h,
// on a call context; statements run on the company archive of that context.
#include <QDate>
#include <QObject>
#include <QString>
#include <array>

#include "framework/entry/ModuloContabile.h"
#include "platform/db/Database.h"

namespace warf {

class TTabXForm;
class TZynRicerca;

// The debit and credit totals of one account and its balance on either side.
struct TProgrPConti {
    QString Conto;
    double TotDare = 0, TotAvere = 0, SaldoDare = 0, SaldoAvere = 0;
};

// A latest closing and the re-opening that followed it (null when none).
struct TDateChiusura {
    QDate Chiusura, Apertura;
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
    // parameters and, when the archive exists, connects it and starts the
    // lock transactions; otherwise warns and stays without connection.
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

private:
    bool connesso_ = false;
};

// Makes the accounting data module the lower subsystems' accounting opener.
void RegistraModuloContabile();

} // namespace warf
