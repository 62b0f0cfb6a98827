/*
 * Declares the invoice columns by running the header, row and tool declarations on one schema.
 */
#include "documents/invoices/data/SchemaFatture.h"

namespace warf {

void DichiaraSchemaFatture(Schema& s)
{
    DichiaraSchemaTestateFatture(s);
    DichiaraSchemaRigheFatture(s);
    DichiaraSchemaStrumentiFatture(s);
}

} // namespace warf
