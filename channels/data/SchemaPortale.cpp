#include "channels/data/SchemaPortale.h"

namespace warf {

void DichiaraSchemaPortale(Schema& s)
{
    s.addColumns(QStringLiteral("P_STOSESSION"), {Colonna("ID", "INTEGER", true), Colonna("DATAORA", "TIMESTAMP")});
    ChiavePrimaria(s, QStringLiteral("P_STOSESSION"), {QStringLiteral("ID")});

    // One order per session; STATUS "AUTORIZZATO" or "CONFERMA AGE", and
    // the customer order that confirmed it.
    s.addColumns(QStringLiteral("P_ORDINI"), {Colonna("IDSESSIONE", "INTEGER"), Colonna("STATUS", "VARCHAR(20)"),
                                              Colonna("MAGAZZINO", "INTEGER"), Colonna("RIFIDORDCONFERMA", "INTEGER")});
    // Who ordered (IDUTENTE -1: a customer order of the office), for which
    // destination, when, the mail and notes, and the processing fields.
    s.addColumns(QStringLiteral("P_ORDINI"),
                 {Colonna("IDUTENTE", "INTEGER"), Colonna("CODDEST", "VARCHAR(20)"), Colonna("DATAORAORDINE", "TIMESTAMP"),
                  Colonna("EMAILUTENTE", "VARCHAR(100)"), Colonna("TESTOMAIL", "VARCHAR(1000)"),
                  Colonna("NOTEORDINE", "VARCHAR(1000)"), Colonna("NUMEROORDINE", "VARCHAR(20)"),
                  Colonna("ERRORE", "VARCHAR(1000)"), Colonna("SESSIONERIPR", "INTEGER"), Colonna("IDAGENTE", "INTEGER")});
    s.generator(QStringLiteral("P_STOSESSIONGEN"));
    s.addIndex(QStringLiteral("P_ORDINI"), {QStringLiteral("P_ORDINI_SESSIONE"), {QStringLiteral("IDSESSIONE")}});
    s.addIndex(QStringLiteral("P_ORDINI"), {QStringLiteral("P_ORDINI_CONFERMA"), {QStringLiteral("RIFIDORDCONFERMA")}});

    // Barcodes scanned into a session; STATUS 1 while active.
    s.addColumns(QStringLiteral("P_STOINSCAR"), {Colonna("IDINSERIMENTO", "INTEGER", true), Colonna("IDSESSIONE", "INTEGER"),
                                                 Colonna("CODICEBARCODE", "VARCHAR(40)"), Colonna("STATUS", "SMALLINT")});
    s.addColumns(QStringLiteral("P_STOINSCAR"), {Colonna("DATAORA", "TIMESTAMP"), Colonna("QUANTITA", "DECIMAL(15,4)")});
    // The carton a scanned unit came in (cleared when the carton is undone).
    s.addColumns(QStringLiteral("P_STOINSCAR"), {Colonna("CODICECARTONE", "VARCHAR(30)"), Colonna("SERIALECARTONE", "VARCHAR(40)")});
    ChiavePrimaria(s, QStringLiteral("P_STOINSCAR"), {QStringLiteral("IDINSERIMENTO")});
    s.generator(QStringLiteral("P_STOINSCAR"));
    s.addIndex(QStringLiteral("P_STOINSCAR"), {QStringLiteral("P_STOINSCAR_BARCODE"), {QStringLiteral("CODICEBARCODE")}});
    s.addIndex(QStringLiteral("P_STOINSCAR"), {QStringLiteral("P_STOINSCAR_SESSIONE"), {QStringLiteral("IDSESSIONE")}});

    s.addColumns(QStringLiteral("RIGHEORDC"), {Colonna("ID_SESS_ORD_EXP", "INTEGER")});
    s.addIndex(QStringLiteral("RIGHEORDC"), {QStringLiteral("RIGHEORDC_SESSEXP"), {QStringLiteral("ID_SESS_ORD_EXP")}});
}

} // namespace warf
