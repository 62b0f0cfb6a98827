/*
 * Prepares the parameterised insert of an ANAMAG2 row without running it; an empty extension
 * becomes an invalid QVariant, which stands for NULL.
 */
#include "articles/insert/ScritturaAnaMag2.h"

#include <QVariant>

namespace warf {

TIstruzioneAnaMag2 IstruzioneAnaMag2(qint64 id, const QString& codice, const QString& estensione)
{
    return {QStringLiteral("INSERT INTO ANAMAG2(ID,CODICE,ESTENSIONE) VALUES(:ID,:CODICE,:ESTENSIONE)"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("CODICE"), codice},
             {QStringLiteral("ESTENSIONE"), estensione.isEmpty() ? QVariant() : QVariant(estensione)}}};
}

} // namespace warf
