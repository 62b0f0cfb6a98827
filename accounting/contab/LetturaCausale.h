#pragma once
// The decoding of an accounting causal from its row, one for the module's
// look-up and for a reader that keeps its statement prepared across calls
// (the posting engine's).
#include <QString>

#include "accounting/contab/DMContabF.h"

namespace plat {
class Statement;
}

namespace warf {

// The statement that reads a causal's row whole by its code, bound as
// :CODICE (an integer).
QString IstruzioneCausale();
// The key `codice` binds as; false when it is empty or no number.
bool ChiaveCausale(const QString& codice, int& chiave);
// `causale` filled from the current row of `s` (IstruzioneCausale's, on a
// row), its code `codice` as given.
void CausaleDaRiga(const plat::Statement& s, const QString& codice, TCausale& causale);

} // namespace warf
