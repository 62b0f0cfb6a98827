#pragma once
// The purchase-order references an incoming note's notes name for the
// serial check against the supplier orders: the text between the first
// "<PO:" (matched as written) and the next ">", upper-cased, one reference
// per ";"-separated item.
#include <QString>
#include <QStringList>
#include <optional>

#include "documents/core/tags/DescrittoriTag.h"

namespace warf::tagnote {

extern const DescrittoreTag TagPO;

struct RiferimentiPO {
    QString Testo;           // the tag's value as read, upper-cased
    QStringList Riferimenti; // its non-empty items, in order
};

// The references of the tag's first occurrence; nothing when the notes
// hold no "<PO:" or no ">" after it. A tag with nothing inside gives an
// empty list.
std::optional<RiferimentiPO> LeggiRiferimentiPO(const QString& note);

} // namespace warf::tagnote
