#pragma once
// Journal registrations in memory (a PNOTA header with its PNOTAMOV
// movements) and the writer every posting stores them with.
#include <QDate>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "accounting/contab/TipiContab.h"

namespace plat {
class Database;
class Statement;
class Transaction;
} // namespace plat

namespace warf {

class TDataModuleContabF;

// A registration header; each field goes to the PNOTA column of its name.
struct TPNota {
    QDate DataRegistrazione;
    qint32 NRegistrazione = 0;  // within its day; 0: assigned by the writer
    QString Esercizio;          // "C" current, "P" previous
    QString Causale;
    QString DescrizioneSupplementare;  // 30 characters stored, the whole in NOTE
    QString NDocumento;
    QDate DataDocumento;
    QString LineaDocumento;
    qint32 IdDocumento = 0;
    QString TipoRegistroIva;
    qint16 NRegistroIva = 0;
    qint32 NProtocollo = 0;
    QString CodiceCliente;
    QString CodiceFornitore;
    double Importo = 0;
    double Imponibile = 0;
    qint16 Divisa = 0;
    double Cambio = 0;
    qint16 Pagamento = 0;
    qint32 NRigaBollato = 0;
    qint32 CodiceInterno = 0;  // key; 0: taken from PNOTACODICEINTERNO by the writer
    TCliFor FlagCliFor = cfNessuno;
    QString NumeroPartita;
    qint32 AnnoCompLiqIva = 0;
    qint32 MeseCompLiqIva = 0;
};

// One movement: an account movement (no VAT code, amount ImportoTotale) or
// a VAT movement (Imponibile and Imposta; its account, when named, takes
// the tax). The side carries the sign: "D" debit, "A" credit.
struct TPNotaMov {
    QString Conto;
    QString DescrizioneConto;  // display only
    QString DareAvere;
    double Imponibile = 0;
    QString CodiceIva;
    QString DescrizioneIva;  // display only
    double Aliquota = 0;     // display only
    double Imposta = 0;
    double ImportoTotale = 0;
    QString DescrizioneSupplementare;
};

using TMovimenti = std::vector<TPNotaMov>;

struct TRegistrazione {
    TPNota PNota;
    TMovimenti Movimenti;
};

// The squaring of a set of movements (CalcolaQuadratura).
struct TQuadratura {
    double SaldoConti = 0;
    double SaldoIva = 0;
    double Differenza = 0;
    QString Segno;  // "A" when Differenza > 0, "D" when < 0, empty at 0
    double TotaleIva = 0;
};

// Stores registrations on the caller's transaction. Each ScriviRegistrazione
// inserts the header and its movements, runs PrimaDellaConferma when set,
// and commits retaining the transaction: everything the caller wrote on it
// before becomes durable with the registration. A failure rolls the
// transaction back to its last commit (the caller's uncommitted work goes
// too) and raises ErroreContabilita.
//
// The key and the day number are assigned only when 0. A caller that must
// name the registration in its own rows before the writer runs takes them
// with ProssimoCodiceInterno and ProssimoNRegistrazione; or it writes those
// rows in PrimaDellaConferma, where both numbers are final. A number of the
// day taken meanwhile by another user moves an assigned number on to the
// next free one; a number the caller gave is refused instead.
//
// Between IniziaLotto and ConfermaLotto the registrations of a run share one
// commit: each is written under its own savepoint, so that a failure takes
// back that registration alone (and what PrimaDellaConferma wrote for it)
// and leaves the earlier ones of the run for ConfermaLotto to commit.
class TScriviDBRegistrazione {
public:
    // `moduloContabile`: the cell holding the accounting data module; the
    // transaction must be on its company archive. With `custode`, the
    // writer's statements are those it keeps (IstruzioneTenuta), each
    // prepared at its first run and left prepared for the next writer;
    // without, the writer's own.
    TScriviDBRegistrazione(TDataModuleContabF** moduloContabile, plat::Transaction& transazione,
                           QObject* custode = nullptr);
    ~TScriviDBRegistrazione();
    TScriviDBRegistrazione(const TScriviDBRegistrazione&) = delete;
    TScriviDBRegistrazione& operator=(const TScriviDBRegistrazione&) = delete;

    // Writes one registration; fills NRegistrazione and CodiceInterno when
    // they were 0 (the record keeps them after a failure too).
    void ScriviRegistrazione(TRegistrazione& registrazione);

    // Run after the movements, before the commit, on the writer's
    // transaction, with the final numbers; what it throws rolls everything
    // back and reaches the caller.
    std::function<void(const TRegistrazione& registrazione, plat::Transaction& transazione)> PrimaDellaConferma;

    // The next registration key (the generator PNOTACODICEINTERNO).
    qint32 ProssimoCodiceInterno();
    // The next number of the day: one more than the highest the writer's
    // transaction sees (committed, or written earlier in a run).
    qint32 ProssimoNRegistrazione(const QDate& data);

    // A run of registrations committed together (see above). ConfermaLotto
    // commits retaining and ends the run; a failing commit rolls the run back
    // and raises ErroreContabilita. AnnullaLotto rolls the whole run back.
    void IniziaLotto();
    void ConfermaLotto();
    void AnnullaLotto();
    bool InLotto() const { return lotto_; }

    plat::Transaction& Transazione() const { return tr_; }

private:
    void inserisciTestata(TRegistrazione& r, bool numeroAssegnato);
    void eseguiPunto(std::unique_ptr<plat::Statement>& s, const char* sql);
    plat::Statement* istruzione(const QString& sql);
    void annullaTransazione();
    TDataModuleContabF& modulo() const { return **modulo_; }

    TDataModuleContabF** modulo_;
    plat::Transaction& tr_;
    QObject* custode_ = nullptr;
    plat::Statement *testata_ = nullptr, *movimento_ = nullptr, *numero_ = nullptr, *generatore_ = nullptr;
    std::vector<std::unique_ptr<plat::Statement>> proprie_;   // without a keeper
    std::unique_ptr<plat::Statement> puntoInizio_, puntoRitorno_;
    bool lotto_ = false;
    // The last number given to each day during a run: the next one of a day
    // is taken from here rather than read again (another user's number is
    // still moved past on insert).
    std::map<QDate, qint32> ultimiNumeri_;
};

} // namespace warf
