/*
 * Builds the text of a parameterised row insert, passing table and column names through
 * checkedIdentifier because SQL cannot bind identifiers as values.
 */
#include "warehouse/data/ScritturaMovimenti.h"

#include <QStringList>

#include "framework/db/Schema.h"

namespace warf {

QString TestoInserimentoMovimento(const QString& tabella, const ParametriSql& valori)
{
    QStringList colonne, segnaposti;
    for (const auto& [c, v] : valori) {
        colonne << checkedIdentifier(c);
        // The placeholder reuses the column name, so CODICE gives :CODICE.
        segnaposti << QLatin1Char(':') + c;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(checkedIdentifier(tabella), colonne.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", ")));
}

} // namespace warf
