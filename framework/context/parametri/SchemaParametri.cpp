#include "framework/context/parametri/SchemaParametri.h"

namespace warf {

void DichiaraSchemaParametri(Schema& schema)
{
    // Company settings: general rows have no UTENTE, per-user rows carry the
    // user's code; project-scoped rows have TIPO "TBX".
    TableDecl& tabx = schema.table(QStringLiteral("TABX"));
    tabx.columns = {
        {QStringLiteral("CODICE"), QStringLiteral("INTEGER"), true},
        {QStringLiteral("CODPROGETTO"), QStringLiteral("INTEGER")},
        {QStringLiteral("CODSITUAZIONE"), QStringLiteral("INTEGER")},
        {QStringLiteral("TIPO"), QStringLiteral("VARCHAR(10)")},
        {QStringLiteral("NOME"), QStringLiteral("VARCHAR(64)")},
        {QStringLiteral("NUMERO"), QStringLiteral("DOUBLE PRECISION")},
        {QStringLiteral("TESTO"), QStringLiteral("VARCHAR(255)")},
        {QStringLiteral("DATA"), QStringLiteral("DATE")},
        {QStringLiteral("MEMO"), QStringLiteral("BLOB SUB_TYPE TEXT")},
        {QStringLiteral("LIVELLO1"), QStringLiteral("SMALLINT")},
        {QStringLiteral("LIVELLO2"), QStringLiteral("SMALLINT")},
        {QStringLiteral("UTENTE"), QStringLiteral("INTEGER")},
    };
    tabx.primaryKey = {QStringLiteral("CODICE")};
    tabx.indexes = {{QStringLiteral("TABX_NOME"), {QStringLiteral("NOME"), QStringLiteral("UTENTE")}}};
    schema.generator(QStringLiteral("CODICETABXCOUNTER"));
    // Names of the work tables of prints and exports (TMP_..._<value>).
    schema.generator(QStringLiteral("KWELCOUNTER"));

    // Hooks: no key, the first row of an ID the server returns is used.
    TableDecl& hook = schema.table(QStringLiteral("CHIAMATEESTERNE"));
    hook.columns = {
        {QStringLiteral("ID"), QStringLiteral("INTEGER"), true},
        {QStringLiteral("STATUS"), QStringLiteral("VARCHAR(1)")},
        {QStringLiteral("NOMEDLL"), QStringLiteral("VARCHAR(255)")},
        {QStringLiteral("NOMEFUNZIONE"), QStringLiteral("VARCHAR(100)")},
    };
    hook.indexes = {{QStringLiteral("CHIAMATEESTERNE_ID"), {QStringLiteral("ID")}}};
}

} // namespace warf
