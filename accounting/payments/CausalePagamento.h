#pragma once
// Payment causals (CAUPAGC for collections from customers, CAUPAGF for
// payments to suppliers) and the registration of one payment: the causal
// field every posting window shows, the check that turns a typed causal
// into the accounts, sides and expenses of a payment, the composition of
// the registration and the group description of an instalment. Every
// posting window calls these; what a window adds is passed as data.
#include <QDate>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/Registrazioni.h"

class QLineEdit;
class QToolButton;
class QWidget;

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// Who pays: a customer (CAUPAGC, SCADCLI, CLIENTI) or a supplier (CAUPAGF,
// SCADFOR, FORNITO). The values are those the tables store as FLAGCLIFOR.
enum class TSoggettoPagamento : quint8 { Cliente = 0, Fornitore = 1 };

// A payment causal that passed VerificaCausalePagamento.
struct TCausalePagamento {
    QString Id;                // as typed
    TCausale CausaleContabile;
    QString ContoPredefinito1, SegnoPredefinito1;
    QString ContoPredefinito2, SegnoPredefinito2;  // both empty: one predefined account
    QString SegnoSpese, ContoSpese;
    double ImportoSpese = 0;
    bool RiportaDataNumero = false;
    bool RiportaDescrizione = false;

    // Whether the expenses take part in a registration (amount above 0).
    bool ConSpese() const { return ImportoSpese > 0; }
};

// Checks the typed payment causal of the kind against its accounting causal
// and the chart of accounts (TDataModuleContabF::EsisteConto). On a failure it has shown its warning (owner
// `padre`) and answers nothing; a text that is no whole number counts as a
// causal that is not coded. Reads on the context's main transaction (or on
// `transazione` when given); writes nothing.
std::optional<TCausalePagamento> VerificaCausalePagamento(TSoggettoPagamento tipo, const QString& testo,
                                                          TDataModuleContabF& modulo, QWidget* padre = nullptr,
                                                          plat::Transaction* transazione = nullptr);

// The party's own ledger account, for a causal with one predefined account:
// empty after the warning for a party that is not coded, has no account or
// an account that is not in the chart.
QString ContoSoggettoPagamento(TSoggettoPagamento tipo, const QString& codice, TDataModuleContabF& modulo,
                               QWidget* padre = nullptr);

// What one payment registration is made of, beside its causal.
struct TDatiPagamento {
    QDate DataRegistrazione;
    double Importo = 0;  // positive
    QDate DataDocumento;
    QString NDocumento;
    QString CodiceSoggetto;
    QString ContoSoggetto;  // second movement when the causal gives one account
    QString Descrizione;    // used when the causal asks for a description
    // What the collection window adds: the registration names its kind as
    // FLAGCLIFOR, and with the document date and number also the series
    // line and the document id.
    bool SegnaSoggetto = false;
    QString LineaDocumento;
    qint32 IdDocumento = 0;
};

// The registration of one payment: header and two or three movements
// (account, side and total only); number and key are left to the writer.
TRegistrazione ComponiRegistrazionePagamento(const TCausalePagamento& causale, TSoggettoPagamento tipo,
                                             const TDatiPagamento& dati);

// "EF.FT. n." + the documents grouped under the instalment (or its own) +
// " sc." + its due date, for the instalment `codiceInterno` of the editing
// session; read on a short transaction of its own. Empty when the session
// holds no such row.
QString ComponiDescrSupplStd2(plat::Database& db, TSoggettoPagamento tipo, qint32 codiceSessione,
                              qint32 codiceInterno);

// The causal field: a search button, the id edit and the title and
// description of the typed causal, looked up 200 ms after the last change.
// The controls are children of `padre`; the window lays them out.
class TCampoCausalePag : public QObject {
    Q_OBJECT
public:
    TCampoCausalePag(QWidget* padre, TDataModuleContabF** moduloContabile, TSoggettoPagamento tipo,
                     const QString& didascalia = QStringLiteral("C&ausale contabilizzazione"));

    QToolButton* ButtonCausalePag;
    QLineEdit* EditCausalePag;
    QLineEdit* StaticCausalePagTitolo;
    QLineEdit* StaticCausalePagDescrizione;
    QTimer TimerCausalePag;

    void ButtonCausalePagClick();
    void EditCausalePagChange();
    void TimerCausalePagTimer();

private:
    TDataModuleContabF** modulo_;
    TSoggettoPagamento tipo_;
};

// "CAUPAGC" or "CAUPAGF".
QString TabellaCausaliPagamento(TSoggettoPagamento tipo);

} // namespace warf
