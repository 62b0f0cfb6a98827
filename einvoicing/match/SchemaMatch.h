#pragma once
// What the matching of purchase invoices keeps in the company archive: the
// match status of an invoice, the match marks of the invoice rows and of
// the rows of the documents they settle, the match profiles and the
// session table of included and excluded documents.
namespace warf {

class Schema;

void DichiaraSchemaMatch(Schema& schema);

} // namespace warf
