#pragma once
// A value's null test, type test and type id as QVariant answers them (a
// value made null by its type and a null pointer are null), read inline:
// for the loops that ask them of every cell of many rows, where the
// library's calls cost more than the tests themselves.
#include <QMetaType>
#include <QVariant>

namespace plat {

inline bool ValoreNullo(const QVariant& v)
{
    const auto& d = v.data_ptr();
    if (d.is_null || !d.typeInterface()) return true;
    return (d.type().flags() & QMetaType::IsPointer) && v.isNull();
}

// QVariant::isValid.
inline bool ValoreConTipo(const QVariant& v) { return v.data_ptr().typeInterface() != nullptr; }

// QVariant::typeId.
inline int TipoValore(const QVariant& v) { return v.data_ptr().typeId(); }

} // namespace plat
