#pragma once
// Whether a value is null, as QVariant::isNull answers (no value, a value
// made null, a null pointer), read inline: for the loops that ask it of
// every cell of many rows, where the library's call costs more than the
// test itself.
#include <QMetaType>
#include <QVariant>

namespace plat {

inline bool ValoreNullo(const QVariant& v)
{
    if (v.data_ptr().is_null) return true;
    const QMetaType t = v.metaType();
    if (!t.iface()) return true;
    return (t.flags() & QMetaType::IsPointer) && v.isNull();
}

// Whether a value has a type (QVariant::isValid), read inline.
inline bool ValoreConTipo(const QVariant& v) { return v.metaType().iface() != nullptr; }

} // namespace plat
