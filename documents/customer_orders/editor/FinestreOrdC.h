#pragma once
// The windows of other subsystems that the order commands open, through
// the registry of openers (framework/ui/register/ApriFinestre.h), named by
// their class. Every request carries the order window's context
// (SlotContesto), its documents data module (SlotModulo) and the window as
// Padre; each window is shown modally by its opener and freed before the
// answer. An opener may raise: the caller shows the error's text.
#include <QString>

#include "documents/core/editor/FinestreDocumenti.h"

namespace warf::FinestreOrdC {

// The instalment window and the production launch, shared with the other
// editors (FinestreDocumenti.h).
using FinestreDocumenti::Produz;
using FinestreDocumenti::ScadPag;

// The quick stock simulation of an order: Codice the order ID.
inline QString SimulaOrdineRapido() { return QStringLiteral("TSimulaOrdineRapidoForm"); }
// The work units of an order: Codice the order ID.
inline QString LancioTuvo() { return QStringLiteral("TLancioTuvoForm"); }
// The launch of an order's kits: Codice the order ID; the opener loads the
// launch (CaricaLancio) and shows it.
inline QString LancioQ9() { return QStringLiteral("TLancioQ9Form"); }
// The invoice editor on the pro-forma, registered by the invoice editor
// and working on the order window's data module (SlotModulo): Modo
// "AgganciaCliente" (Codice the invoice ID, Persona the customer,
// Valori["Linea"] its line: the header takes the customer's data and is
// stored; Esito false when it could not) and Modo "Mostra" (the invoice
// Codice of the line Valori["Linea"] shown in the editor).
inline QString Fatture() { return QStringLiteral("TFattureForm"); }

// The order print: Codice the order ID. Modo "Interattivo" shows the print
// window; Modo "Stampa" prints directly with the copies of the call
// parameter "NCopieOrdC" (also given in Valori["NCopie"]).
inline QString StOrdC() { return QStringLiteral("TStOrdCForm"); }
// The article labels of the order's rows: Codice the order ID.
inline QString StEticDocOrdC() { return QStringLiteral("TStEticDocForm.CreateOrdC"); }
// The loader of a customer order's instalments: Valori["DataDocumento"]
// (a date), ["NDocumento"], ["Linea"]; the answer Valori["Importi"] is the
// list of the instalments' amounts (doubles). No window is shown.
inline QString CaricaScadCliODocumento() { return QStringLiteral("TDataModuleScadPagF.CaricaScadCliODocumento"); }
// Fulfilability, tracing and aggregation of the order Codice. The
// aggregation with Modo "CreateDestinazioneFissa" fixes the destination
// line Valori["Linea"] and type Valori["TipoDocumento"].
inline QString Evadibilita() { return QStringLiteral("TEvadibilitaForm"); }
inline QString TracciaturaOrd() { return QStringLiteral("TTracciaturaOrdForm"); }
inline QString AggregaOrdCli() { return QStringLiteral("TAggregaOrdCliForm"); }
// The removal of the box data of a document (Valori["TipoDocumento"] 2 for
// a customer order, Codice its ID): Modo "Mostra" shows the window, Scelto
// on OK; Modo "EseguiRimozione" then runs the removal, Esito false with
// Valori["Errore"] when it failed.
inline QString RimozioneDatiBox() { return QStringLiteral("TRimozioneDatiBoxForm"); }

} // namespace warf::FinestreOrdC
