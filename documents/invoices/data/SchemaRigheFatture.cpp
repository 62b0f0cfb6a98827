#include "documents/invoices/data/SchemaFatture.h"

namespace warf {

// The rows of both invoice kinds hold NRIGA, the article code and its
// extension, the supplier's code, description, unit, quantity, price, the
// three discounts, amount, VAT code, commission and agent, notes, the
// transport-note mark, the stock and order movement links, serial,
// location, expiry, the note the row comes from, the numbered mark and the
// account; the document core, the ledger and the picking declare all of
// them but the delivery date.
void DichiaraSchemaRigheFatture(Schema& s)
{
    for (const char* t : {"RIGHE", "RIGHEFATTURECAR"})
        s.addColumns(QString::fromLatin1(t), {ColumnDecl{QStringLiteral("DATACONSEGNA"), QStringLiteral("DATE"), false, QString()}});
    // Lines: 1 on a pro-forma invoice line, whose rows never freeze their
    // article code.
    s.addColumns(QStringLiteral("LINEE"), {ColumnDecl{QStringLiteral("LINEAFTPROFORMA"), QStringLiteral("INTEGER"), false, QString()}});
}

} // namespace warf
