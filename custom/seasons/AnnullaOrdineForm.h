#pragma once
// The cancellation of the portal's orders: the season orders (PS_ORDINI)
// and the store orders (P_ORDINI) in one window told apart by a descriptor.
// The list shows the orders not cancelled, filtered by number, date,
// customer text and status; cancelling one copies its row, with the
// operator, the server's time and the reason, into the cancellation table
// and marks it "ANNULLATO", both in one transaction or neither.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "custom/frame/StrumentiCliente.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"

namespace warf {

class TGruppoScelte;

// The customers whose upper-case name matches :CLIENTE.
inline constexpr const char* kClientiPerNome = "SELECT CODICE FROM CLIENTI WHERE UPPER(RAGSOC) LIKE :CLIENTE";

// What tells the two cancellation windows apart.
struct TDescrittoreAnnullamento {
    const char* classe;          // the window's class in the tool table
    const char* sorgente;        // the orders' table
    const char* annullati;       // the cancellation table
    // The order's columns as the source names them, and as the copy names
    // them (same order); STATUS is not among them, the copy writes its own.
    QStringList colonne, colonneCopia;
    const char* nome;            // the joined name shown: "LEFT JOIN ... R" giving R.RAGSOC
    // The customer condition: "%1" stands for the codes of the customers
    // whose name holds the text, either the statement that reads them
    // (kClientiPerNome, on :CLIENTE) or the list of their codes read
    // beforehand, each a bound value.
    const char* filtroCliente;
    bool numeroTesto;            // NUMEROORDINE is a text column
    bool debugSql;               // a failed statement is kept in "debug.sql" of the current folder
    int situazioneGriglia;
};

const TDescrittoreAnnullamento& AnnullamentoStagione();
const TDescrittoreAnnullamento& AnnullamentoStore();

// The list statement with its bound values for the filters: number and
// customer text as typed, the date only when it is a valid one.
// With CodiciCliente given, the customer condition names those codes (the
// customers whose name holds the text, read beforehand) instead of looking
// each order's customer up: the engine has no index from a customer to its
// orders, so the lookup would run once per order of the table.
struct TFiltriAnnullamento {
    QString Numero, Data, Cliente;
    bool SoloParcheggiati = true;
    std::optional<QStringList> CodiciCliente = std::nullopt;
};
QString TestoListaAnnullamento(const TDescrittoreAnnullamento& d, const TFiltriAnnullamento& f, ParametriSql& parametri);
// The customer text as the conditions match it: upper case, contained.
QString PatternCliente(const QString& testo);

class TAnnullaOdineBexoniForm : public TFinestraStrumento {
    Q_OBJECT
public:
    TAnnullaOdineBexoniForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento,
                            const TDescrittoreAnnullamento& descrittore, QWidget* parent = nullptr);
    ~TAnnullaOdineBexoniForm() override;

    const TDescrittoreAnnullamento& Descrittore;
    plat::Query QueryOrdini;
    TZynGrid* GridOrdini;
    QLineEdit *EditData, *EditNumero, *EditCliente, *EditMotivo;
    TGruppoScelte* RadioGroupStatus;
    QPushButton *ButtonAnnulla, *ButtonChiudi;
    QTimer Timer1;

    void Timer1Timer();
    void RadioGroupStatusClick();
    void ButtonAnnullaClick();
    // Closes and reopens the list with the filters as they are now.
    void Riapri();
    // Up to this many customers matching the text, the list names their codes;
    // beyond it the condition looks the customers up itself.
    int LimiteCodiciCliente = 1000;

private:
    TFiltriAnnullamento filtri() const;
    // The filters with the codes of the customers the text names, read now.
    TFiltriAnnullamento filtriConCodici();
};

TFinestraModulo* CreaAnnullaOrdineBexoni(TDataModuleBase** slot, const TStrumentoCliente& s);
TFinestraModulo* CreaAnnullaOrdineBexoniStore(TDataModuleBase** slot, const TStrumentoCliente& s);

} // namespace warf
