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
#include "documents/core/soggetti/DefaultCliente.h"

namespace warf {

// The header values the customer hook-up fills: those of every document
// header (TValoriDefaultCliente), the transport causal and the letter of
// intent's protocol. A date that is not valid is none.
struct TValoriTestataOrdC : TValoriDefaultCliente {
    QString CausaleTrasporto, Protocollo;
    QDate DataProtocollo;
};

// The customer (or the invoice holder) as CLIENTI gives it, with its letter
// of intent.
struct TDatiClienteOrdC : TDatiDefaultCliente {
    QString NumeroLettera, Protocollo;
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

// The customer's own data (ApplicaDefaultCliente, the payment always) and
// the transport causal of the company where empty (or always,
// `sovrastante`).
void ApplicaCliente(TValoriTestataOrdC& v, const TDatiClienteOrdC& c, bool sovrastante, const QString& causaleDefault);

// The invoice holder's data (ApplicaDefaultIntestatario); the letter of
// intent becomes the holder's, with the header's protocol and date, when
// the customer's has no number or no protocol (or always, `sovrastante`).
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
