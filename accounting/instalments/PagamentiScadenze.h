#pragma once
// The ledger side of an editing session's paid instalments: the posting
// of paid (or issued) instalments through TContPagForm, the paid mark of
// one instalment, the posting of a bank list (a historicised query whose
// session is open) and the hand-over of one due date's bills to our bank,
// with the check that tells, when a session opens, whether it is such a
// portfolio of bills.
#include <QString>

namespace warf {

class TIntScadForm;
class TTabXForm;

// Session rows (members included) of a historicised session that differ
// from their live instalment in what a posting of paid instalments relies
// on; read on a transaction of its own.
int DifferenzeContabilizzazionePagati(TTabXForm& ctx, int tipo, const QString& sessione);
// The same for the hand-over of bills: amount, bank, payment type, due
// date, paid and posted states and the hand-over link.
int DifferenzeGiroEffetti(TTabXForm& ctx, int tipo, const QString& sessione);

// Sets ModoGiroEffetti: a customer session whose bills are all bank
// receipts of one of our banks that posts its receipts at issue.
void CheckGiroCassaEffetti(TIntScadForm& f);

// The session commands (the window's hooks).
void ContabilizzaPagati(TIntScadForm& f);
void SegnaScadPagata(TIntScadForm& f);
void ContabilizzaDistinta(TIntScadForm& f);
void EditaSta_GiroEffettiBanca(TIntScadForm& f);
void EditaSta_GiroEffettiBanca_Sto(TIntScadForm& f);

// Fills the window's hooks of these commands; once, from its constructor.
void CollegaPagamentiScadenze(TIntScadForm& form);

} // namespace warf
