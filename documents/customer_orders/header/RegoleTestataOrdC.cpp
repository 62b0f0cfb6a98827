#include "documents/customer_orders/header/RegoleTestataOrdC.h"

#include <cmath>

#include "framework/util/Testo.h"

namespace warf {

namespace {

void seVuoto(QString& destinazione, const QString& valore, bool sovrastante)
{
    if (destinazione.isEmpty() || sovrastante) destinazione = valore;
}

// The carrier, and "VETTORE" as who carries when there is one.
void vettore(TValoriTestataOrdC& v, const QString& valore, bool sovrastante)
{
    if (!v.Vettore.isEmpty() && !sovrastante) return;
    v.Vettore = valore;
    if (!v.Vettore.isEmpty()) v.TrasportoACura = QStringLiteral("VETTORE");
}

} // namespace

TLetteraIntento LetteraValida(const TDatiClienteOrdC& c, const QDate& dataOrdine)
{
    TLetteraIntento l{c.NumeroLettera, c.Protocollo, c.DataProtocollo};
    if (c.DataFineEsenzione.isValid() && dataOrdine.isValid() && dataOrdine > c.DataFineEsenzione) l = {};
    return l;
}

void ApplicaCliente(TValoriTestataOrdC& v, const TDatiClienteOrdC& c, bool sovrastante, const QString& causaleDefault)
{
    for (size_t i = 0; i < v.Destinazione.size(); ++i) seVuoto(v.Destinazione[i], c.Destinazione[i], sovrastante);
    vettore(v, c.VettoreAbituale, sovrastante);
    seVuoto(v.Porto, c.Porto, sovrastante);
    v.StatoContoTerzi = QStringLiteral("0");
    v.CodicePagamento = c.CodicePagamento;
    v.CodiceBanca = c.CodiceBanca;
    v.Banca = c.DescrizioneBanca;
    v.CodiceBancaAbi = c.Abi;
    v.CodiceSportelloCab = c.Cab;
    v.Agente = c.Agente;
    seVuoto(v.CausaleTrasporto, causaleDefault, sovrastante);
}

void ApplicaIntestatario(TValoriTestataOrdC& v, TLetteraIntento& lettera, const TDatiClienteOrdC& i, bool sovrastante,
                         const QDate& dataOrdine)
{
    vettore(v, i.VettoreAbituale, sovrastante);
    seVuoto(v.Porto, i.Porto, sovrastante);
    seVuoto(v.CodicePagamento, i.CodicePagamento, sovrastante);
    seVuoto(v.CodiceBanca, i.CodiceBanca, sovrastante);
    seVuoto(v.Banca, i.DescrizioneBanca, sovrastante);
    seVuoto(v.CodiceBancaAbi, i.Abi, sovrastante);
    seVuoto(v.CodiceSportelloCab, i.Cab, sovrastante);
    seVuoto(v.Agente, i.Agente, sovrastante);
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
    if (!lettera.Vuota()) {
        if (!noteEsenzione) return TPassoEsenzione::Domanda;
        return protocolloTestata.isEmpty() || sovrastante ? TPassoEsenzione::AggiornaLettera : TPassoEsenzione::Nessuno;
    }
    if (noteEsenzione) return TPassoEsenzione::AvvisoSenzaLettera;
    return sovrastante ? TPassoEsenzione::Svuota : TPassoEsenzione::Nessuno;
}

} // namespace warf
