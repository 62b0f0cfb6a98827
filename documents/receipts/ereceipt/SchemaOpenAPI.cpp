/*
 * Declares, in the schema the caller passes, the tables from which the receipt module reads its
 * settings and to which it logs its calls.
 */
#include "documents/receipts/ereceipt/SchemaOpenAPI.h"

#include "framework/db/Schema.h"

namespace warf {

void DichiaraTabelleOpenAPI(Schema& schema)
{
    TableDecl& ini = schema.table(QStringLiteral("OPENAPI_INI"));
    // One row per environment; AMBIENTE holds the text AmbienteText gives, by which LeggiAmbiente
    // looks it up.
    ini.columns = {
        Colonna("AMBIENTE", "VARCHAR(10)", true),   Colonna("AZIENDA_NOME", "VARCHAR(100)"),
        Colonna("AZIENDA_FISCALID", "VARCHAR(16)"), Colonna("AZIENDA_MAIL", "VARCHAR(100)"),
        Colonna("AZIENDA_ADE_TAXCODE", "VARCHAR(16)"), Colonna("AZIENDA_ADE_PASSWORD", "VARCHAR(64)"),
        Colonna("AZIENDA_ADE_PIN", "VARCHAR(16)"),  Colonna("ACCOUNT_MAIL", "VARCHAR(100)"),
        Colonna("ACCOUNT_APIKEY", "VARCHAR(128)"),  Colonna("APITOKEN_VALORE", "VARCHAR(1024)"),
        Colonna("APITOKEN_SCADENZA", "TIMESTAMP"),
    };
    ini.primaryKey = {QStringLiteral("AMBIENTE")};

    TableDecl& log = schema.table(QStringLiteral("OPENAPI_LOG"));
    // The text widths are repeated in TOpenAPILogData::Lunghezza, which cuts values to fit, so a
    // change to one needs the other.
    log.columns = {
        Colonna("ID", "INTEGER", true),           Colonna("CORRISP_ID", "INTEGER"),
        Colonna("FISCAL_ID", "VARCHAR(16)"),      Colonna("APITOKEN", "VARCHAR(32)"),
        Colonna("DATAORA", "TIMESTAMP"),          Colonna("OPERATORE", "INTEGER"),
        Colonna("AMBIENTE", "VARCHAR(10)"),       Colonna("OPERAZIONE", "VARCHAR(32)"),
        Colonna("FILEJSON_REQUEST", "VARCHAR(128)"), Colonna("FILEJSON_RESPONSE", "VARCHAR(128)"),
        Colonna("ESITO_CODICE", "INTEGER"),       Colonna("ESITO_MESSAGGIO", "BLOB SUB_TYPE TEXT"),
    };
    log.primaryKey = {QStringLiteral("ID")};
    // Inserisci draws the ID of a new log row from here.
    schema.generator(QStringLiteral("ID_OPENAPI_LOG_COUNTER"));
}

} // namespace warf
