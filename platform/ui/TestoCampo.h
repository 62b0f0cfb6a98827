#pragma once
// The text a data-aware edit shows for its field: the field's display text
// while its dataset browses, its stored text while it is edited, empty
// without a field. DBEdit shows it; FieldWatch follows it.
#include <QString>

namespace plat {

class FieldLink;

QString TestoCampoLegato(const FieldLink& link);

} // namespace plat
