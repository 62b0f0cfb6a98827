#pragma once
// The tables of the document-processing module itself: the history of the
// serial register rows a load replaced, and the log of the serials
// replaced in web orders.
namespace warf {

class Schema;

void DichiaraSchemaElab(Schema& schema);

} // namespace warf
