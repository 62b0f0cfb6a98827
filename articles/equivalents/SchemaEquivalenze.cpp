#include "articles/equivalents/SchemaEquivalenze.h"

namespace warf {

void DichiaraSchemaEquivalenze(Schema& s)
{
    TableDecl& t = s.table(QStringLiteral("CAT_COMPARAZIONI"));
    t.columns = {Colonna("CODICE", "VARCHAR(30)"), Colonna("CODICEORIGINALE", "VARCHAR(30)"), Colonna("MARCA", "VARCHAR(40)")};
    // Both look-ups of the wizard: by the article's code and by the
    // comparable code typed in its search field.
    s.addIndex(QStringLiteral("CAT_COMPARAZIONI"), {QStringLiteral("CAT_COMPARAZIONI_CODICE"), {QStringLiteral("CODICE")}});
    s.addIndex(QStringLiteral("CAT_COMPARAZIONI"),
               {QStringLiteral("CAT_COMPARAZIONI_CODORIG"), {QStringLiteral("CODICEORIGINALE")}});
    // The members of a group are read by their group key.
    s.addIndex(QStringLiteral("ANAMAG"), {QStringLiteral("ANAMAG_INFO2"), {QStringLiteral("INFO2")}});
}

} // namespace warf
