#include "inventory/data/SchemaInventario.h"

namespace warf {

void DichiaraSchemaInventario(Schema& s)
{
    s.addColumns(QStringLiteral("UBICAZIONI"), {
                                                   {QStringLiteral("MAGAZZINO"), QStringLiteral("INTEGER")},
                                                   {QStringLiteral("CODICEUBICAZIONE"), QStringLiteral("VARCHAR(10)")},
                                                   {QStringLiteral("CLASSIFICAZIONE1"), QStringLiteral("VARCHAR(10)")},
                                                   {QStringLiteral("CLASSIFICAZIONE2"), QStringLiteral("VARCHAR(10)")},
                                               });
    // Uniqueness rests on the check before insertion; the look-ups by
    // warehouse and code use this index.
    s.addIndex(QStringLiteral("UBICAZIONI"),
               {QStringLiteral("UBICAZIONI_MAGCOD"), {QStringLiteral("MAGAZZINO"), QStringLiteral("CODICEUBICAZIONE")}});
}

} // namespace warf
