#include "automation/data/SchemaSimulazioni.h"

namespace warf {

namespace {

// The names of the keys stay within the 31 characters of an identifier.
void chiave(Schema& s, const QString& tabella)
{
    ChiavePrimaria(s, tabella, {QStringLiteral("ID")}, tabella + QStringLiteral("_PK"));
}

} // namespace

void DichiaraSchemaSimulazioni(Schema& s)
{
    s.addColumns(QStringLiteral("SIMULAEVASIONIAT"),
                 {Colonna("ID", "INTEGER", true), Colonna("STATUS", "VARCHAR(20)"), Colonna("STATUS2", "VARCHAR(20)")});
    chiave(s, QStringLiteral("SIMULAEVASIONIAT"));
    // The order series of the simulated orders, which their portal sessions
    // are confirmed into.
    s.addColumns(QStringLiteral("SIMULAEVASIONIAT"), {Colonna("LINEASIMULAZIONE", "VARCHAR(10)")});

    s.addColumns(QStringLiteral("SIMULAEVASIONIAR"),
                 {Colonna("ID", "INTEGER", true), Colonna("IDSIMULAZIONE", "INTEGER"), Colonna("ORDCID", "INTEGER"),
                  Colonna("ORDCNRIGA", "INTEGER"), Colonna("BARCODECONSERIALE", "VARCHAR(40)"),
                  Colonna("CODICEPRODOTTO", "VARCHAR(30)"), Colonna("TAGLIA", "VARCHAR(10)"), Colonna("QTA", "DECIMAL(15,3)")});
    chiave(s, QStringLiteral("SIMULAEVASIONIAR"));
    // The carton of a simulated unit (cleared when the carton is undone).
    s.addColumns(QStringLiteral("SIMULAEVASIONIAR"), {Colonna("SERIALECARTONE", "VARCHAR(40)")});
    s.addIndex(QStringLiteral("SIMULAEVASIONIAR"),
               {QStringLiteral("SIMULAEVASIONIAR_ORDC"), {QStringLiteral("ORDCID"), QStringLiteral("ORDCNRIGA")}});

    s.addColumns(QStringLiteral("SIMULAEVASIONIORD"),
                 {Colonna("ID", "INTEGER", true), Colonna("IDSIMULA", "INTEGER"), Colonna("CODICECLIENTE", "VARCHAR(10)"),
                  Colonna("DOCUMENTO", "VARCHAR(30)"), Colonna("NUMERORDINE", "VARCHAR(30)"), Colonna("DATADOC", "DATE"),
                  Colonna("EXPORTAVVENUTO", "SMALLINT"), Colonna("NUMERCOLLIORDINE", "INTEGER"),
                  Colonna("NUMEROCOLLISIMULA", "INTEGER"), Colonna("NUMEROCOLLIORIGINALE", "INTEGER"),
                  Colonna("NCOLLIPASSATIINPROD", "INTEGER")});
    chiave(s, QStringLiteral("SIMULAEVASIONIORD"));
}

} // namespace warf
