/*
 * Settles, from strings alone and without touching the database or asking the user, what a header
 * store may do: each function tests its conditions in sequence and the first match decides the
 * result, so the order of the lines is part of the rule.
 */
#include "documents/supplier_orders/header/RegoleTestataOrdF.h"

namespace warf {

namespace {

// The text comes by value, so replace alters only the copy: "d'Alba" becomes "d´Alba", and text
// already stored that way passes unchanged.
QString comeMemorizzato(QString s) { return s.replace(QLatin1Char('\''), QString::fromUtf8("´")); }

} // namespace

TCausaleTestataOrdF CausaleTestataOrdF(TModoTestata modo, const QString& proposta, const QString& memorizzata,
                                       const QString& tipo, const QString& tipoMemorizzato)
{
    if (proposta.isEmpty()) return TCausaleTestataOrdF::Lascia;
    if (modo == TModoTestata::Nuovo || memorizzata.isEmpty()) return TCausaleTestataOrdF::Scrivi;
    // With the type unchanged a differing causal stays silently: proposal A, stored B and T1 on
    // both sides fall through to Lascia.
    if (memorizzata != proposta && tipo != tipoMemorizzato) return TCausaleTestataOrdF::Chiedi;
    return TCausaleTestataOrdF::Lascia;
}

QString CambioVietatoDaScadenze(const TRiferimentiScadOrdF& ora, const TRiferimentiScadOrdF& m)
{
    if (ora.Fornitore != m.Fornitore) return QString::fromUtf8("Per poter cambiare fornitore è necessario azzerare prima le scadenze");
    if (ora.CodiceBanca != m.CodiceBanca || comeMemorizzato(ora.Banca) != comeMemorizzato(m.Banca) || ora.Abi != m.Abi ||
        ora.Cab != m.Cab || ora.ContoCorrente != m.ContoCorrente)
        return QString::fromUtf8("Per poter cambiare riferimenti bancari è necessario azzerare prima le scadenze");
    if (ora.Pagamento != m.Pagamento)
        return QString::fromUtf8("Per poter cambiare il pagamento è necessario azzerare prima le scadenze");
    if (!ora.Decorrenza.isEmpty() && ora.Decorrenza != m.Decorrenza)
        return QString::fromUtf8("Per poter cambiare la decorrenza pagamento è necessario azzerare prima le scadenze");
    return {};
}

} // namespace warf
