#pragma once
// Reads of the print fillers on the context's main transaction: one row as
// a map of its columns by name (empty when there is none), every value
// bound by name.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <utility>
#include <vector>

namespace warf {

class TTabXForm;

using TParametriLettura = std::vector<std::pair<QString, QVariant>>;

// The first row of the statement; raises the engine's error.
QVariantMap LeggiRiga(TTabXForm* ctx, const QString& sql, const TParametriLettura& parametri);

} // namespace warf
