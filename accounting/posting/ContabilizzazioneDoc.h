#pragma once
// The posting of one sales or purchase invoice to the ledger: preparation
// builds, without writing, the document registration (VAT registration of
// the invoice under its type's causal) and the effects registration (bills
// to transfer or the immediate collection of its instalments), with the
// blocking errors and the warnings the user may accept; writing stores a
// registration together with the marks that name it, in one commit.
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/Registrazioni.h"
#include "accounting/instalments/Scadenza.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

class TTabXForm;
class TDataModuleScadPagF;

// What preparation tells the caller about the invoice.
struct TInfoAnteprima {
    QString Linea;
    QDate DataDocumento;
    QDate DataRegistrazione;   // sales: the document date; purchases: the invoice's registration date
    QDateTime ReceptionTime;   // purchases only
    qint32 NProtocollo = 0;    // purchases only
    QString NDocumento;
    QString TipoDocumento;
    QString CodicePersona;
    QString RagioneSociale;
    qint32 CausaleContabile = 0;
    qint32 CausaleEffetti = 0;  // 0 when none
    bool RigheConConto = false;
    double TotaleDaPagare = 0;
    double TotaleRate = 0;
    // 0 no effects causal from the document type, 1 bills to transfer,
    // 2 immediate collection.
    quint8 TipoEffetti = 0;
    qint16 Pagamento = 0;
};

// One counter-entry of the rows: an account and the rounded sum of its rows.
struct TControPartita {
    QString Conto;
    QString Secondo;  // left empty by the posting
    double Importo = 0;
};
using TControPartite = std::vector<TControPartita>;

// One effect: a due date and its amount.
struct TEffetto {
    QDate DataScadenza;
    double Importo = 0;
};
using TEffetti = std::vector<TEffetto>;

class TContabilizzazioneDoc : public QObject {
    Q_OBJECT
public:
    enum TTipoFattura : quint8 { tfVendita = 0, tfAcquisto = 1 };
    enum TTipoSoggetto : quint8 { tsCliente = 0, tsFornitore = 1, tsNessuno = 2 };
    enum TModo : quint8 { tcDocumentiEdEffetti = 0, tcSoloDocumenti = 1, tcSoloEffetti = 2 };

    // Creates its own accounting data module on the context, then Inizializza.
    // Its statements are kept, each prepared at its first execution, by
    // `custode` when given (a window that posts one document after another:
    // the next engine it builds prepares them no more), else by the engine.
    TContabilizzazioneDoc(QObject* owner, TTabXForm** tabX, QObject* custode = nullptr);
    ~TContabilizzazioneDoc() override;

    // Resets the switches and registrations, reads the company settings and
    // creates the instalment module, the queries, the write transaction
    // (started) and the registration writer.
    void Inizializza();
    // Sales (0) or purchase (1) invoices: composes every statement for that
    // kind, and sets the person kind to the same value. Each statement is
    // prepared when the engine first executes it, once for the engine: one
    // this posting never runs costs nothing. Must run before
    // PreparaRegistrazioni.
    void ImpostaTipoDocumento(quint8 tipo);
    // Customers (0), suppliers (1), none (2).
    void ImpostaTipoSoggetto(quint8 tipo);
    void ImpostaTipoContabilizzazione(quint8 modo) { TipoContabilizzazione = modo; }

    // Builds both registrations of the invoice in memory, the summary, the
    // errors (the posting is refused) and the warnings; writes nothing.
    // Database failures raise.
    void PreparaRegistrazioni(const QString& idFattura, QStringList& errori, QStringList& avvisi, TInfoAnteprima& info);

    // Marks the invoice posted (only when it is not yet: a second posting
    // of it is refused) with the link to the registration, then writes the
    // registration: both in one commit, or neither. Raises on failure.
    bool ScriviRegistrazioneDocumento(TRegistrazione& reg, const QString& idFattura);
    // Marks the instalments posted by the registration (and, when asked,
    // paid), then writes it: one commit, or nothing. Raises on failure.
    bool ScriviRegistrazioneEffetti(TRegistrazione& reg, const ArrayOfScadenze& scadenze, bool segnaPagate);

    TTabXForm** TabX;
    TDataModuleContabF* ModuloContabile = nullptr;
    bool PossiedeModuloContabile = true;
    std::unique_ptr<TDataModuleScadPagF> ModuloScadenze;

    quint8 TipoFattura = tfVendita;
    quint8 TipoSoggetto = tsCliente;
    quint8 TipoContabilizzazione = tcDocumentiEdEffetti;
    QString CodIvaBollo;
    bool EffettiSommaUniti = false, EffettiNoCheckCont = false, EffettiCliMultipli = false, EffettiCliConScad = false;
    bool ControlloTotaleRate = true;
    bool SquadraturaBloccante = true;

    TRegistrazione RegistrazioneDocumento;
    TRegistrazione RegistrazioneEffetti;
    ArrayOfScadenze ScadenzeEffetti;

    // The transaction the registrations and marks are written on.
    plat::Transaction& TransazioneScrittura() { return *trScrittura_; }
    TScriviDBRegistrazione& Scrittore() { return *scrittore_; }

private:
    // A read statement, held by the keeper, run on the engine's read
    // transaction.
    struct Lettura {
        plat::Transaction* tr = nullptr;
        plat::Statement* st = nullptr;
        void apri();
    };
    Lettura lettura();
    // What holds the statements: a child of the keeper, else the engine.
    QObject& tenitore();
    // The keeper's statement for `sql`, set on `tr`; prepared when first run.
    plat::Statement& tenuta(plat::Transaction& tr, const QString& sql);
    void componi(Lettura& l, const QString& sql);
    void esegui(plat::Statement& st, const QString& messaggio);
    // The causal `codice` decoded as the accounting module decodes it, by
    // a statement prepared once for the engine: false when there is none.
    bool decodificaCausale(const QString& codice, TCausale& causale);

    TTabXForm* ctx() const { return *TabX; }
    bool vendite() const { return TipoFattura == tfVendita; }
    QString tabellaTestata() const;
    QString tabellaScadenze() const;

    Lettura qTestata_, qConti_, qProtocollo_, qEccezioni_, qTipoDoc_, qTipoRata_, qGruppo_, qPConti_, qReverse_, qPersona_, qCausale_;
    std::unique_ptr<plat::Transaction> trLettura_, trScrittura_;
    plat::Statement *updFattura_ = nullptr, *updNumeroFattura_ = nullptr, *updContabilizzata_ = nullptr,
                    *updPagata_ = nullptr;
    QObject* custode_ = nullptr;
    std::unique_ptr<TScriviDBRegistrazione> scrittore_;
};

} // namespace warf
