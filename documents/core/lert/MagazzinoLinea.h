#pragma once
// The line of a document and the warehouse that line links, the one read
// behind the warehouse look-ups of the documents data module and of the
// document-processing module.
#include <QString>

namespace plat {
class Query;
}

namespace warf {

// The line is `linea`, or, when that is empty, the LINEA of the header
// `tabella`.ID = id (one of the seven header tables; another name or an
// unknown header: no line). `collegato` is the MAGAZZINOCOLLEGATO of that
// line in LINEE, trimmed; empty when the line links none or does not exist.
// Reads through `q`, on whatever transaction it is bound to (started by
// the caller); a line given by name is a committed setting, read on the
// archive of `q` by its shared read transaction with the statement kept
// prepared. False when there is no line. A failed read raises
// plat::DbError.
bool LeggiMagazzinoCollegato(plat::Query& q, const QString& linea, const QString& tabella, const QString& id,
                             QString& collegato);

} // namespace warf
