/*
 * Works out what a customer and an invoice holder put into the order header, without touching
 * controls or the database. ApplicaIntestatario may replace the letter of intent, so
 * PassoEsenzione must judge the letter left after it.
 */
#include "documents/customer_orders/header/RegoleTestataOrdC.h"

#include <cmath>

#include "framework/util/Testo.h"

namespace warf {

namespace {

void seVuoto(QString& destinazione, const QString& valore, bool sovrastante)
{
    if (destinazione.isEmpty() || sovrastante) destinazione = valore;
}

} // namespace

TLetteraIntento LetteraValida(const TDatiClienteOrdC& c, const QDate& dataOrdine)
{
    TLetteraIntento l{c.NumeroLettera, c.Protocollo, c.DataProtocollo};
    // The end date itself still counts: with an end of 31 December, an order of that day keeps the
    // letter and one of 1 January loses it. If either date is invalid, the letter stays.
    if (c.DataFineEsenzione.isValid() && dataOrdine.isValid() && dataOrdine > c.DataFineEsenzione) l = {};
    return l;
}

void ApplicaCliente(TValoriTestataOrdC& v, const TDatiClienteOrdC& c, bool sovrastante, const QString& causaleDefault)
{
    ApplicaDefaultCliente(v, c, sovrastante);
    seVuoto(v.CausaleTrasporto, causaleDefault, sovrastante);
}

void ApplicaIntestatario(TValoriTestataOrdC& v, TLetteraIntento& lettera, const TDatiClienteOrdC& i, bool sovrastante,
                         const QDate& dataOrdine)
{
    ApplicaDefaultIntestatario(v, i, sovrastante);
    // One missing part is enough: a letter with a number but no protocol is dropped, and if the
    // holder has none, the header's protocol and date are emptied too.
    if (lettera.Numero.isEmpty() || lettera.Protocollo.isEmpty() || sovrastante) {
        // The holder's letter replaces the customer's as a whole, so that
        // the exemption step that follows keeps the holder's protocol.
        lettera = LetteraValida(i, dataOrdine);
        v.Protocollo = lettera.Protocollo;
        v.DataProtocollo = lettera.Data;
    }
}

TPassoEsenzione PassoEsenzione(const TLetteraIntento& lettera, bool noteEsenzione, bool sovrastante,
                               const QString& protocolloTestata)
{
    // A letter with only a number or only a protocol still enters here, since Vuota needs both
    // empty.
    if (!lettera.Vuota()) {
        if (!noteEsenzione) return TPassoEsenzione::Domanda;
        return protocolloTestata.isEmpty() || sovrastante ? TPassoEsenzione::AggiornaLettera : TPassoEsenzione::Nessuno;
    }
    if (noteEsenzione) return TPassoEsenzione::AvvisoSenzaLettera;
    return sovrastante ? TPassoEsenzione::Svuota : TPassoEsenzione::Nessuno;
}

} // namespace warf
