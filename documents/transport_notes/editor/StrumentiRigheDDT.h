#pragma once
// The windows of other subsystems the note editor's rows popup opens,
// through the registry of openers (framework/ui/register/ApriFinestre.h).
// Every request carries the editor's context (SlotContesto), its documents
// data module (SlotModulo), the editor as Padre and the note's ID in Codice;
// each window is shown modally by its opener. While none is registered the
// editor says "Finestra non disponibile" and changes nothing.
#include <QString>

namespace warf::Finestre {
// The component wizard of the note's rows: Persona the note's supplier for
// a supplier-kind note (else empty). Scelto on OK, with
// Valori["TipoProposta"] (1 from one article's bill of materials, 2 from
// the open quantities of chosen orders, 3 from the worked quantities of
// chosen work steps), Valori["Righe"] a QVariantList of QVariantMaps
// ("CODICECOMPONENTE", "DESCRIZIONECOMPONENTE", "QUANTITA") and, for kind
// 3, Valori["Lavorazioni"] the chosen work-step IDs in order.
inline const QString WizArtDDT = QStringLiteral("TWizArtDDTForm");
// The charges of an incoming note: Valori["TipoDocumento"] 1.
inline const QString GestioneOneri = QStringLiteral("TGestioneOneriForm");
// The removal of the box data of a document, as for the orders:
// Valori["TipoDocumento"] 1 for a transport note; Modo "Mostra" shows the
// window (Scelto on OK), Modo "EseguiRimozione" then runs the removal, Esito
// false with Valori["Errore"] when it failed.
inline const QString RimozioneDatiBoxDDT = QStringLiteral("TRimozioneDatiBoxForm");
} // namespace warf::Finestre
