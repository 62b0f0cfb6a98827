#pragma once
// The customer's defaults a document header takes when a customer is
// chosen, by the company setting "TipoAssCliForDoc": "SOVRASTANTE" makes
// the customer's values replace what the header holds, any other value
// lets them fill only what is empty. Then the invoice holder proposed for
// the header, and the holder's own defaults where the customer left gaps.
// Values in, values out: the editors read the customers and ask the
// question themselves.
#include <QString>
#include <array>

namespace plat {
class Query;
}

namespace warf {

// The header values the hook-up fills: the six destination fields (name,
// address, postcode, town, province, country) and the values without a
// control of their own.
struct TValoriDefaultCliente {
    std::array<QString, 6> Destinazione;
    QString Vettore, TrasportoACura, Porto, StatoContoTerzi, CodicePagamento, CodiceBanca, Banca, CodiceBancaAbi,
        CodiceSportelloCab, Agente;
};

// A customer (or an invoice holder) as CLIENTI gives it.
struct TDatiDefaultCliente {
    std::array<QString, 6> Destinazione;   // DRAGSOC1 ... DNAZIONE1
    QString VettoreAbituale, Porto, IntestatarioFattura, CodicePagamento, CodiceBanca, DescrizioneBanca, Abi, Cab,
        Agente;
};

// The rule of the company setting's value.
bool AssociazioneSovrastante(const QString& tipoAssCliForDoc);

// Whether the customer's payment follows the rule like its destination
// (receipts) or is always taken (notes, orders, invoices).
enum class TPagamentoCliente { Sempre, SecondoRegola };

// The customer's own values: destination, carrier (and "VETTORE" as who
// carries when a carrier came) and port by the rule, the payment by
// `pagamento`; the bank, its codes and the agent always, the third-party
// state "0".
void ApplicaDefaultCliente(TValoriDefaultCliente& v, const TDatiDefaultCliente& c, bool sovrastante,
                           TPagamentoCliente pagamento = TPagamentoCliente::Sempre);
// The invoice holder's values where the customer left them empty (or
// always, `sovrastante`): carrier, port, payment, bank, its codes, agent.
void ApplicaDefaultIntestatario(TValoriDefaultCliente& v, const TDatiDefaultCliente& i, bool sovrastante);

// The invoice holder the hook-up puts into the header's holder field.
struct TPropostaIntestatario {
    QString Codice;
    // The field held another holder: Codice replaces it only when the user
    // confirms ("Confermare sostituzione intestatario fattura?").
    bool Domanda = false;
};
// `campo` the holder field now, `cliente` the customer's code and
// `intestatario` its INTESTATARIOFATTURA. A filled field, without
// overwriting, is offered the customer's holder (the customer itself when
// it has none) and asked only when that differs; otherwise the field takes
// the customer's holder as it is (empty included).
TPropostaIntestatario ProponiIntestatario(const QString& campo, const QString& cliente, const QString& intestatario,
                                          bool sovrastante);

// Reads the customer `codice` into `d` on `q` (values trimmed, NULL as
// empty); false when no customer has the code. The destination is read
// only with `conDestinazione`.
bool LeggiDefaultCliente(plat::Query& q, const QString& codice, bool conDestinazione, TDatiDefaultCliente& d);
// The warning of a header's customer code that names no customer.
extern const QString kClienteImpostatoInesistente;

} // namespace warf
