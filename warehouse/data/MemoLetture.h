#pragma once
#include <QString>
#include <functional>

namespace warf {

// A caller's memory of reads that it knows to stay the same for a while
// (a document's rows: see TRigheDocumento::LetturaDelDocumento): the value
// of `chiave`, asking `leggi` only when it has none.
using TMemoLetture = std::function<QString(const QString& chiave, const std::function<QString()>& leggi)>;

} // namespace warf
