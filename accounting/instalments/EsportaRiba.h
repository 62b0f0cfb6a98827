#pragma once
// The bank-receipt file of a saved instalment query ("Espor&ta" of the
// instalment window): the query's instalments copied into a session of
// their own, the bills (the session's rows not absorbed by a group)
// checked, the file window on them, and, when the bills were marked as
// payment request issued, the session merged back into the live
// instalments. The session lives for the command only.
#include <QList>

#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/RecordRiba.h"

class QWidget;

namespace warf {

class TIntScadForm;

// The bills of a session: the keys of its rows that no group absorbed, in
// NRIGA order.
ArrayOfInteger EffettiSessioneRiba(TTabXForm& ctx, qint64 sessione);

// The bills of the session with their debtor (the customer of the
// instalment, or its alternative payer when the company pays through
// one), in the order of the keys; keys without a row are skipped.
QList<TEffettoRiba> LeggiEffettiRiba(TTabXForm& ctx, qint64 sessione, const ArrayOfInteger& effetti);

// A blocking finding for each bill that is a credit note (TIPODOC 1):
// what the company owes must never be collected as a receipt. Appended.
void CheckNoteCreditoRiba(TTabXForm& ctx, qint64 sessione, const ArrayOfInteger& effetti,
                          ArrayOfSegnalazioniScad& segnalazioni);

// The bank data of the bills `effetti` of the session that differ between
// the customer's master and the instalments, shown in the warning list
// ("Errori banche", "Chiudi" only) when there are any. The export and the
// print show them before they go on.
void MostraErroriBanche(TDataModuleScadPagF** modulo, qint64 sessione, const ArrayOfInteger& effetti, QWidget* owner);

// The checks before the file: our bank and the company's data (a missing
// one told, false), the bank codes and fiscal identifiers of the bills and
// the credit notes in the warning list (a blocking finding: "Chiudi" only,
// false; warnings only: true on "Ok"), then the bank data that differ from
// the customers' (informational). Messages and windows over `owner`.
bool ControlliEsportazioneRiba(TDataModuleScadPagF** modulo, qint32 nsBanca, qint64 sessione,
                               const ArrayOfInteger& effetti, QWidget* owner);

// The command on the window's current header.
void EsportaRiba(TIntScadForm& form);
// Gives the window its "Espor&ta" command.
void CollegaEsportaRiba(TIntScadForm& form);

} // namespace warf
