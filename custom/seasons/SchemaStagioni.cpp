#include "custom/seasons/SchemaStagioni.h"

namespace warf {

namespace {

// The season order's portal columns, as the order and its cancelled copy
// both hold them (the copy's key is NOT NULL).
std::vector<ColumnDecl> ColonneOrdine(bool chiave)
{
    return {Colonna("IDSESSIONE", "INTEGER", chiave), Colonna("IDUTENTE", "SMALLINT"), Colonna("CODCLI", "VARCHAR(10)"),
            Colonna("CODDEST", "VARCHAR(10)"), Colonna("DATAORAORDINE", "TIMESTAMP"), Colonna("EMAILUTENTE", "VARCHAR(128)"),
            Colonna("TESTOEMAIL", "BLOB SUB_TYPE 1"), Colonna("NOTEORDINE", "BLOB SUB_TYPE 1"),
            Colonna("NUMEROORDINE", "INTEGER"), Colonna("RIFIFORDCONFERMA", "INTEGER"), Colonna("STATUS", "VARCHAR(64)"),
            Colonna("ERRORE", "VARCHAR(128)"), Colonna("SESSIONERIPR", "INTEGER"), Colonna("MARCHIO", "VARCHAR(64)"),
            Colonna("STAGIONE", "INTEGER"), Colonna("NRSCAGLIONE", "INTEGER"), Colonna("AGENTECOMP", "INTEGER"),
            Colonna("NRFINESTRA", "INTEGER"), Colonna("LUOGOCONTRATTO", "VARCHAR(250)"), Colonna("DATACONTRATTO", "DATE"),
            Colonna("LINGUACONTRATTO", "VARCHAR(2)")};
}

} // namespace

void DichiaraSchemaStagioni(Schema& s)
{
    s.addColumns(QStringLiteral("PS_STAGIONI"), {Colonna("ID", "INTEGER", true), Colonna("STAGIONE", "VARCHAR(20)"),
                                                 Colonna("DESCRIZIONE", "VARCHAR(100)")});
    ChiavePrimaria(s, QStringLiteral("PS_STAGIONI"), {QStringLiteral("ID")});

    s.addColumns(QStringLiteral("PS_SCAGLIONIACCORDINI"),
                 {Colonna("IDSTAGIONE", "INTEGER", true), Colonna("NRSCAGLIONE", "INTEGER", true), Colonna("DATALIMITE", "DATE"),
                  Colonna("DESCRIZIONE", "VARCHAR(100)")});
    ChiavePrimaria(s, QStringLiteral("PS_SCAGLIONIACCORDINI"), {QStringLiteral("IDSTAGIONE"), QStringLiteral("NRSCAGLIONE")},
                   QStringLiteral("PS_SCAGLIONIACCORDINI_PK"));

    // One delivery window of a season's tier: the key refuses a second
    // window of the same number.
    s.addColumns(QStringLiteral("PS_FINESTRESTAGIONI"),
                 {Colonna("IDSTAGIONE", "INTEGER", true), Colonna("NRSCAGLIONE", "INTEGER", true),
                  Colonna("NRFINESTRA", "INTEGER", true), Colonna("DATAINIZIOCONSEGNEFINESTRA", "DATE"),
                  Colonna("DATAFINECONSEGNAFINESTRE", "DATE"), Colonna("DESCRIZIONE", "VARCHAR(64)")});
    ChiavePrimaria(s, QStringLiteral("PS_FINESTRESTAGIONI"),
                   {QStringLiteral("IDSTAGIONE"), QStringLiteral("NRSCAGLIONE"), QStringLiteral("NRFINESTRA")},
                   QStringLiteral("PS_FINESTRESTAGIONI_PK"));

    s.addColumns(QStringLiteral("PS_FINESTRESTANDARD"), {Colonna("CODICE", "INTEGER", true), Colonna("DATAINIZIO", "DATE"),
                                                         Colonna("DATAFINE", "DATE"), Colonna("DESCRIZIONE", "VARCHAR(64)")});
    ChiavePrimaria(s, QStringLiteral("PS_FINESTRESTANDARD"), {QStringLiteral("CODICE")}, QStringLiteral("PS_FINESTRESTANDARD_PK"));

    // The season orders: IDSESSIONE and the acquisition columns are the
    // customer orders' own; these are the portal's.
    s.addColumns(QStringLiteral("PS_ORDINI"), ColonneOrdine(false));
    s.addIndex(QStringLiteral("PS_ORDINI"), {QStringLiteral("PS_ORDINI_SESSIONE"), {QStringLiteral("IDSESSIONE")}});
    s.addIndex(QStringLiteral("PS_ORDINI"), {QStringLiteral("PS_ORDINI_NUMERO"), {QStringLiteral("NUMEROORDINE")}});
    s.addIndex(QStringLiteral("PS_ORDINI"), {QStringLiteral("PS_ORDINI_CODCLI"), {QStringLiteral("CODCLI")}});

    // A cancelled season order: its row as it was, with who cancelled it,
    // when and why. The key keeps one copy per order.
    TableDecl& a = s.table(QStringLiteral("PS_ORDANNULLATI"));
    a.columns = ColonneOrdine(true);
    a.columns.insert(a.columns.end(), {Colonna("IDOPERATORE", "INTEGER"), Colonna("DATAORAANNULLAMENTO", "TIMESTAMP"),
                                       Colonna("MOTIVOANNULLAMENTO", "VARCHAR(250)")});
    a.primaryKey = {QStringLiteral("IDSESSIONE")};
    a.primaryKeyName = QStringLiteral("PS_ORDANNULLATI_PK");

    // A cancelled store order. The destination, the error and the number
    // are as wide as the store orders' own, so that every order's copy fits.
    TableDecl& n = s.table(QStringLiteral("P_ORDANNULLATISTORE"));
    n.columns = {Colonna("IDSESSIONE", "INTEGER", true), Colonna("IDUTENTE", "VARCHAR(150)"), Colonna("CODDEST", "VARCHAR(20)"),
                 Colonna("DATAORAORDINE", "TIMESTAMP"), Colonna("EMAILUTENTE", "VARCHAR(128)"),
                 Colonna("TESTOEMAIL", "BLOB SUB_TYPE 1"), Colonna("NOTEORDINE", "BLOB SUB_TYPE 1"),
                 Colonna("NUMEROORDINE", "VARCHAR(20)"), Colonna("RIFIFORDCONFERMA", "INTEGER"), Colonna("STATUS", "VARCHAR(64)"),
                 Colonna("ERRORE", "VARCHAR(1000)"), Colonna("SESSIONERIPR", "INTEGER"), Colonna("IDAGENTE", "INTEGER"),
                 Colonna("MAGAZZINO", "INTEGER"), Colonna("IDOPERATORE", "INTEGER"), Colonna("DATAORAANNULLAMENTO", "TIMESTAMP"),
                 Colonna("MOTIVOANNULLAMENTO", "VARCHAR(250)")};
    n.primaryKey = {QStringLiteral("IDSESSIONE")};
    n.primaryKeyName = QStringLiteral("P_ORDANNULLATISTORE_PK");
}

} // namespace warf
