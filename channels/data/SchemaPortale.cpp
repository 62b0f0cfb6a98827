#include "channels/data/SchemaPortale.h"

namespace warf {

void DichiaraSchemaPortale(Schema& s)
{
    s.addColumns(QStringLiteral("P_STOSESSION"), {Colonna("ID", "INTEGER", true), Colonna("DATAORA", "TIMESTAMP")});
    // Who opened the session: the portal user, or the agent's name of an
    // office simulation.
    s.addColumns(QStringLiteral("P_STOSESSION"), {Colonna("IDUTENTE", "VARCHAR(32)")});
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
    // Where the order came from and what an outside management system gave
    // it, read by the confirmation.
    s.addColumns(QStringLiteral("P_ORDINI"),
                 {Colonna("NATURA", "VARCHAR(30)"), Colonna("ID_RIF_ORIG", "VARCHAR(30)"),
                  Colonna("ORDINE_SAP", "VARCHAR(20)"), Colonna("CODCLIENTE_SAP", "VARCHAR(20)"),
                  Colonna("DOCUMENTO_SAP", "VARCHAR(30)"), Colonna("DATADOCUMENTO_SAP", "DATE"),
                  Colonna("CODICEPAGAMENTO", "INTEGER"), Colonna("INFO3", "VARCHAR(100)")});
    s.generator(QStringLiteral("P_ORDINIGEN"));
    s.addIndex(QStringLiteral("P_ORDINI"), {QStringLiteral("P_ORDINI_SESSIONE"), {QStringLiteral("IDSESSIONE")}});
    s.addIndex(QStringLiteral("P_ORDINI"), {QStringLiteral("P_ORDINI_CONFERMA"), {QStringLiteral("RIFIDORDCONFERMA")}});
    // The sessions of a partner's order id: a reception finds what it received.
    s.addIndex(QStringLiteral("P_ORDINI"), {QStringLiteral("P_ORDINI_RIFORIG"), {QStringLiteral("ID_RIF_ORIG")}});

    // Barcodes scanned into a session; STATUS 1 while active.
    s.addColumns(QStringLiteral("P_STOINSCAR"), {Colonna("IDINSERIMENTO", "INTEGER", true), Colonna("IDSESSIONE", "INTEGER"),
                                                 Colonna("CODICEBARCODE", "VARCHAR(40)"), Colonna("STATUS", "SMALLINT")});
    s.addColumns(QStringLiteral("P_STOINSCAR"), {Colonna("DATAORA", "TIMESTAMP"), Colonna("QUANTITA", "DECIMAL(15,4)")});
    // The carton a scanned unit came in (cleared when the carton is undone).
    s.addColumns(QStringLiteral("P_STOINSCAR"), {Colonna("CODICECARTONE", "VARCHAR(30)"), Colonna("SERIALECARTONE", "VARCHAR(40)")});
    s.addColumns(QStringLiteral("P_STOINSCAR"),
                 {Colonna("PREZZOUNITARIO", "DECIMAL(15,4)"), Colonna("SERIALECARTONEASSEGNATO", "VARCHAR(40)")});
    ChiavePrimaria(s, QStringLiteral("P_STOINSCAR"), {QStringLiteral("IDINSERIMENTO")});
    s.generator(QStringLiteral("P_STOINSCAR"));
    s.addIndex(QStringLiteral("P_STOINSCAR"), {QStringLiteral("P_STOINSCAR_BARCODE"), {QStringLiteral("CODICEBARCODE")}});
    // A session's barcodes are read by its ID (the check, the confirmation).
    s.addIndex(QStringLiteral("P_STOINSCAR"), {QStringLiteral("P_STOINSCAR_SESSIONE"), {QStringLiteral("IDSESSIONE")}});
    s.addIndex(QStringLiteral("P_STOINSCAR"), {QStringLiteral("P_STOINSCAR_SESSIONE"), {QStringLiteral("IDSESSIONE")}});

    // The agents' own destinations, listed beside their orders, kept under
    // the agent's portal user name (CODICEAGE) and with the store's country
    // as its file writes it.
    s.addColumns(QStringLiteral("P_DEST"),
                 {Colonna("CODICE", "VARCHAR(20)"), Colonna("CODICEAGE", "VARCHAR(32)"), Colonna("RAGSOC", "VARCHAR(100)"),
                  Colonna("INDIRIZZO", "VARCHAR(100)"), Colonna("CITTA", "VARCHAR(60)"), Colonna("CAP", "VARCHAR(10)"),
                  Colonna("PROVINCIA", "VARCHAR(5)"), Colonna("NAZIONE", "VARCHAR(32)"), Colonna("PI", "VARCHAR(20)"),
                  Colonna("TELEFONO", "VARCHAR(30)"), Colonna("FAX", "VARCHAR(30)"), Colonna("MAIL", "VARCHAR(100)")});
    s.addIndex(QStringLiteral("P_DEST"), {QStringLiteral("P_DEST_CODICE"), {QStringLiteral("CODICE")}});

    // The order series of each warehouse for portal orders (read only): the
    // standard row has no series of origin.
    s.addColumns(QStringLiteral("LINEEORDINI"),
                 {Colonna("LINEA", "VARCHAR(10)"), Colonna("TIPODOC", "VARCHAR(10)"), Colonna("MAGAZZINO", "INTEGER"),
                  Colonna("LINEAORIGINE", "VARCHAR(10)")});

    // The agents' own destinations, listed beside their orders, kept under
    // the agent's portal user name (CODICEAGE) and with the store's country
    // as its file writes it.
    s.addColumns(QStringLiteral("P_DEST"),
                 {Colonna("CODICE", "VARCHAR(20)"), Colonna("CODICEAGE", "VARCHAR(32)"), Colonna("RAGSOC", "VARCHAR(100)"),
                  Colonna("INDIRIZZO", "VARCHAR(100)"), Colonna("CITTA", "VARCHAR(60)"), Colonna("CAP", "VARCHAR(10)"),
                  Colonna("PROVINCIA", "VARCHAR(5)"), Colonna("NAZIONE", "VARCHAR(32)"), Colonna("PI", "VARCHAR(20)"),
                  Colonna("TELEFONO", "VARCHAR(30)"), Colonna("FAX", "VARCHAR(30)"), Colonna("MAIL", "VARCHAR(100)")});
    s.addIndex(QStringLiteral("P_DEST"), {QStringLiteral("P_DEST_CODICE"), {QStringLiteral("CODICE")}});
    // Filled by the portal's office: the store import leaves it empty.
    s.addColumns(QStringLiteral("P_DEST"), {Colonna("CLIDIREZNORM", "VARCHAR(10)")});

    // The order series of each warehouse for portal orders (read only): the
    // standard row has no series of origin.
    s.addColumns(QStringLiteral("LINEEORDINI"),
                 {Colonna("LINEA", "VARCHAR(10)"), Colonna("TIPODOC", "VARCHAR(10)"), Colonna("MAGAZZINO", "INTEGER"),
                  Colonna("LINEAORIGINE", "VARCHAR(10)")});

    s.addColumns(QStringLiteral("RIGHEORDC"), {Colonna("ID_SESS_ORD_EXP", "INTEGER")});
    s.addIndex(QStringLiteral("RIGHEORDC"), {QStringLiteral("RIGHEORDC_SESSEXP"), {QStringLiteral("ID_SESS_ORD_EXP")}});

    // The stations' locks on the web library's operations: one row per
    // library and operation, STATO '1' while a station calls it, '0' free;
    // DATAORA when it was taken (a lock older than 15 minutes is free).
    // DLL 'SIMULARAPIDO': the quick simulation's mark of an article
    // (OPERAZIONE), held by the transaction that gives its units to rows.
    s.addColumns(QStringLiteral("SEMAFORI"), {Colonna("DLL", "VARCHAR(30)", true), Colonna("OPERAZIONE", "VARCHAR(30)", true),
                                              Colonna("DATAORA", "TIMESTAMP"), Colonna("STATO", "VARCHAR(1)")});
    ChiavePrimaria(s, QStringLiteral("SEMAFORI"), {QStringLiteral("DLL"), QStringLiteral("OPERAZIONE")});
}

} // namespace warf
