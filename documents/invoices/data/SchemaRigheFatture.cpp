#include "documents/invoices/data/SchemaFatture.h"

namespace warf {

void DichiaraSchemaRigheFatture(Schema&) {}

} // namespace warf
