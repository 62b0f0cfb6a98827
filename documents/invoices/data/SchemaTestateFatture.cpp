#include "documents/invoices/data/SchemaFatture.h"

namespace warf {

void DichiaraSchemaTestateFatture(Schema&) {}

} // namespace warf
