#pragma once
// The user's own parameters (TTabXForm::CaricaParametro) read several at a
// time: a data module reads its folders as it is made, in one statement.
#include <QString>
#include <QStringList>
#include <map>

namespace warf {

class TTabXForm;

// Each name with the value CaricaParametro gives it (empty when it has
// none), through one statement of the user database's shared read
// transaction for every eight names, kept prepared for the attachment.
std::map<QString, QString> CaricaParametriUtente(TTabXForm& contesto, const QStringList& parametri);

} // namespace warf
