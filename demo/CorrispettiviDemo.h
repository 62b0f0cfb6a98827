#pragma once
// The demo's retail receipts: the receipt line's second type, the
// counter's line (negative stock warned, receipts unloaded as their rows
// are left, provisional unloads of its type) with a receipt selling more
// candles than are in stock, receipts of two customers (one with its van, moved out of stock with its rows and an
// attachment, so that an article's history lists it and opens it in the
// receipt editor; one whose invoice holder is blocked), the receipt
// channel of the fiscal-printer file ("TipoScontrini" "0", with the
// printer's departments, two payments with its key, a receipts folder and
// one receipt issued before) and vehicle
// management on ("AbilitaGestioneVeicoli" "1") where the company has not
// set them.
#include <QDate>

namespace plat {
class Database;
}

namespace warfdemo {

// Writes the demo receipts dated `data` on the lines "CORR1" and "CORR2", numbered after
// the receipts of that year, in one transaction (committed; nothing is
// kept when a statement fails, and plat::DbError is raised). Rows take
// description, sale price and VAT code from the articles; an article the
// archive lacks leaves its row out. The caller calls it only on an archive
// without receipt rows.
void CaricaCorrispettiviDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
