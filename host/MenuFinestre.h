#pragma once
// The launcher's menu of the module's windows: each export with the caption
// of the window it opens, in natural order.
#include <QString>
#include <QStringList>

namespace warfhost {

// The caption of the window an export opens, as the suite's menu shows it
// (empty for an export the menu does not know yet).
QString DidascaliaFinestra(const QString& funzione);
// The exports in natural order: the numbers inside names compare as
// numbers (ShowClassList2FormX before ShowClassList10FormX).
void OrdinaNaturale(QStringList& funzioni);

} // namespace warfhost
