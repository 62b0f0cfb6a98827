#pragma once
// The kit explosion of the transport-note row editor: when the article just
// entered on the current row has a bill of materials, the explosion dialog
// asks how the kit stands on the note and the rows are rewritten and
// appended by the shared explosion (articles/bom/EsplosioneRigheKit.h)
// through the row core's writer. Nothing reaches the database until the
// rows are saved.
#include <QString>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TFrameDDTTestoEdit;

// Runs on the frame's current row. Ends silently, changing nothing, when
// kits are off for notes, the article is not a kit (or not of type "K" when
// only those count), it has no bill, or the dialog is cancelled. Raises
// plat::DbError; the caller's handler keeps it from Qt.
void CercaDistinta(TFrameDDTTestoEdit& frame);

// The price band of a customer: its own TIPOPREZZO, else (empty or "0") its
// invoice holder's; "0" when neither has one.
QString FasciaCliente(plat::Database& db, plat::Transaction& tr, const QString& cliente);

// The three special discounts of the band's special-discount list for the
// kit and quantity (APPLICASCONTISPECIALI); false, the discounts untouched,
// when the band lists none.
bool ScontiSpeciali(plat::Database& db, plat::Transaction& tr, const QString& fascia, const QString& codice,
                    const QString& estensione, double quantita, double sconti[3]);

} // namespace warf
