#pragma once
// The picking tables the document windows read (serial registry, lots,
// carton contents and carton types), for the archives of the documents'
// tests.
#include "framework/db/Schema.h"
#include "picking/data/SchemaPicking.h"

namespace testing_support {

inline void DichiaraTabellePicking(warf::Schema& s) { warf::DichiaraSchemaPicking(s); }

} // namespace testing_support
