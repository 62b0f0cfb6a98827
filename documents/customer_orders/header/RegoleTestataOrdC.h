#pragma once
// The rules of the customer hook-up of an order header, as functions of
// values in and values out: what the customer's and the invoice holder's
// data put into the header values the page keeps, which letter of intent
// applies at the order date and what the exemption-notes switch does with
// it. The instalment total under an order is the document core's label
// (EtichettaScadenze).
#include <QDate>
#include <QString>
#include <array>

#include "documents/core/editor/ComandiListaDocumento.h"

namespace warf {

// The header values the customer hook-up fills: the six destination fields
// (company name, address, postcode, town, province, country) and the hidden
// values without a control of their own. A date that is not valid is none.
struct TValoriTestataOrdC {
    std::array<QString, 6> Destinazione;
    QString Vettore, TrasportoACura, Porto, StatoContoTerzi, CodicePagamento, CodiceBanca, Banca, CodiceBancaAbi,
        CodiceSportelloCab, Agente, CausaleTrasporto, Protocollo;
    QDate DataProtocollo;
};

// The customer (or the invoice holder) as CLIENTI gives it.
struct TDatiClienteOrdC {
    std::array<QString, 6> Destinazione;   // DRAGSOC1 ... DNAZIONE1
    QString VettoreAbituale, Porto, IntestatarioFattura, CodicePagamento, CodiceBanca, DescrizioneBanca, Abi, Cab,
        Agente, NumeroLettera, Protocollo;
    QDate DataProtocollo, DataFineEsenzione;
};

// A letter of intent: its number, the revenue office's protocol and date.
struct TLetteraIntento {
    QString Numero, Protocollo;
    QDate Data;
    bool Vuota() const { return Numero.isEmpty() && Protocollo.isEmpty(); }
};

// The party's letter, none when the order date lies after its end date.
TLetteraIntento LetteraValida(const TDatiClienteOrdC& c, const QDate& dataOrdine);

// The customer's own data: destination, carrier and freight terms where
// empty (or always, `sovrastante`), payment, bank and agent always, the
// transport causal of the company where empty (or always).
void ApplicaCliente(TValoriTestataOrdC& v, const TDatiClienteOrdC& c, bool sovrastante, const QString& causaleDefault);

// The invoice holder's data where the customer left them empty (or always,
// `sovrastante`); the letter of intent becomes the holder's, with the
// header's protocol and date, when the customer's has no number or no
// protocol (or always).
void ApplicaIntestatario(TValoriTestataOrdC& v, TLetteraIntento& lettera, const TDatiClienteOrdC& i, bool sovrastante,
                         const QDate& dataOrdine);

// The step of the exemption notes after a hook-up.
enum class TPassoEsenzione {
    Domanda,          // ask whether to generate the notes; Yes ticks the switch and takes the letter
    AggiornaLettera,  // the switch stays ticked: the header takes the letter
    Nessuno,          // ticked with a letter and a protocol of its own: nothing changes
    AvvisoSenzaLettera,  // ticked without a letter: warn, untick, clear the protocol
    Svuota,           // not ticked, no letter, overwriting: clear the protocol
};
TPassoEsenzione PassoEsenzione(const TLetteraIntento& lettera, bool noteEsenzione, bool sovrastante,
                               const QString& protocolloTestata);

} // namespace warf
