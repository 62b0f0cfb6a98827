#pragma once
// The demo's invoicing: the sales-note line flows into the demo invoice
// line and the purchase-note line into the purchase-invoice line, each with
// the reference a note's block opens with in its invoice, so that the
// demo's open sales note can be invoiced from the start; and the demo
// invoices of both kinds for the invoice editor.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// Gives the demo note lines ("DDT1", "DCAR1") their invoice line
// (LINEADESTINAZIONE) and reference wording (RIFINFATT) where they hold
// none; a line the user has set keeps its own. Committed; running it again
// changes nothing. Raises plat::DbError when a statement fails.
void PreparaFattureDemo(plat::Database& ditta);

// The demo invoices dated `data`, numbered on their lines after what the
// line used that year (invoices and instalments), in one transaction: a
// sales invoice moved out of stock with a kit whose components carry its
// price ("<**" group); an exempt sales invoice with its stamp duty, not
// moved, to type on, under the letter of intent of the first customer that
// holds one (else C0002, the invoice carrying a protocol of its own); a
// purchase invoice loaded into stock with the supplier's codes and
// registration data. The invoice
// types get the demo's sale and purchase causals where they have none; the
// transport dialog and the second page get a second carrier, the port terms
// "F" and "A", an appearance of goods, the company's transport defaults,
// a currency (2, rate 1,25) and the kits printed as kits ("StampaDistinteDDT"),
// each only where it is missing.
// Writes nothing once the archive holds purchase-invoice rows. Raises
// plat::DbError when a statement fails (nothing is kept then).
void CaricaFattureDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
