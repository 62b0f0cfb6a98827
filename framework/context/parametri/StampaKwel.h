#pragma once
// The two entry points of the report library "Kwel.dll" through which the
// call context prints a dataset: each receives the rows to print and the
// slot of the call context, whose call parameters "TitoloStampa" and
// "NomeReport" give the title and the layout. They return when the report
// work is done.
namespace plat {
class Dataset;
class Query;
}

namespace warf {
class TTabXForm;

extern "C" {
// For a query.
using TShowKwel11FormD = void (*)(plat::Query* query, TTabXForm** slotContesto);
// For any other dataset (an in-memory table).
using TShowKwel11MemFormD = void (*)(plat::Dataset* tabella, TTabXForm** slotContesto);
}

} // namespace warf
