#pragma once
// The document labels and the serial label reprint of the demo: a customer
// order with the special wordings on its rows (customer reference, carton
// quantity and batch), one article on three of its rows with different
// wordings; a note to the same customer with a row delivered from that
// order and a row without order; and a jacket in sizes whose serials are of
// the old composition (code of 12, size at 14-16), with its Privalia EAN, to
// reprint by scanning "QYGIACCA0001" "0" "440" "0000123".
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// The serial of the jacket's size 440 the reprint is tried with.
inline QString SerialeRistampaDemo() { return QStringLiteral("QYGIACCA000104400000123"); }

// Writes the order, the note, the jacket's sizes and the company setting
// "DicitureSpecialiTestoOrdC" in one transaction, when the order line ORDC1,
// the note line DDT1 and the customer C0001 exist and the order is not
// there yet. Raises plat::DbError when a statement fails (nothing is kept).
void CaricaEticDocumentoDemo(plat::Database& ditta);

} // namespace warfdemo
