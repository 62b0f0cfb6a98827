#include "einvoicing/match/SchemaMatch.h"

#include "framework/db/Schema.h"

namespace warf {

void DichiaraSchemaMatch(Schema& s)
{
    s.addColumns(QStringLiteral("FATTURECAR"), {Colonna("MATCHSTATUS", "VARCHAR(4)")});
    // The invoice's own rows: settled, settled by hand; and what the
    // matching reads of them that the invoices do not declare.
    s.addColumns(QStringLiteral("RIGHEFATTURECAR"),
                 {Colonna("MATCH", "SMALLINT"), Colonna("MATCHFORZATO", "SMALLINT"),
                  Colonna("PREZZOUNITARIO", "DECIMAL(15,4)"), Colonna("SCONTO", "DECIMAL(15,4)"),
                  Colonna("SCONTO2", "DECIMAL(15,4)"), Colonna("SCONTO3", "DECIMAL(15,4)")});
    // Every row that can settle an invoice row: the invoice and row it is
    // matched with, whether by hand, the supplier's code and the serial.
    for (const char* t : {"RIGHEFATTURECAR", "RIGHEDDT", "RIGHEDDTCAR", "RIGHEORDF"}) {
        const QString tabella = QString::fromLatin1(t);
        s.addColumns(tabella, {Colonna("MATCHIDDOC", "INTEGER"), Colonna("MATCHRIGDOC", "INTEGER"),
                               Colonna("MATCHRIGDOCFORZATO", "SMALLINT"), Colonna("CODICEARTICOLOCLIFOR", "VARCHAR(30)"),
                               Colonna("SERIALE", "VARCHAR(30)")});
        s.addIndex(tabella, {tabella + QStringLiteral("_MATCHIDDOC"), {QStringLiteral("MATCHIDDOC")}});
    }

    {
        TableDecl& t = s.table(QStringLiteral("PROFILIMATCH"));
        t.columns = {Colonna("ID", "INTEGER", true),           Colonna("NUMEROPROFILO", "INTEGER"),
                     Colonna("LINEAFATTURE", "VARCHAR(10)"),   Colonna("LINEADOCPERMATCH", "VARCHAR(10)"),
                     Colonna("TIPOIMPORTO", "VARCHAR(20)"),    Colonna("DDTCLI", "SMALLINT")};
        t.primaryKey = {QStringLiteral("ID")};
        t.indexes = {{QStringLiteral("PROFILIMATCH_PROFILO"),
                      {QStringLiteral("NUMEROPROFILO"), QStringLiteral("LINEAFATTURE")}}};
    }
    s.generator(QStringLiteral("IDPROFILIMATCHCOUNTER"));

    // One row per document reference of a window's session, keyed by the
    // time the window was made.
    {
        TableDecl& t = s.table(QStringLiteral("MATCH_AUX"));
        t.columns = {Colonna("SESSIONE", "TIMESTAMP", true), Colonna("TIPO", "VARCHAR(1)"),
                     Colonna("LINEA", "VARCHAR(10)"), Colonna("ID", "INTEGER")};
        t.indexes = {{QStringLiteral("MATCH_AUX_SESSIONE"), {QStringLiteral("SESSIONE")}}};
    }

    // One row per value corrected from the matching window: who, when, on
    // which document row, the value before and after, and when the
    // recalculations that followed ran.
    {
        TableDecl& t = s.table(QStringLiteral("LOG_MATCH"));
        t.columns = {Colonna("ID", "INTEGER", true),           Colonna("DATA", "DATE"),
                     Colonna("ORA", "VARCHAR(5)"),             Colonna("OPERATORE", "INTEGER"),
                     Colonna("IDFATTURA", "INTEGER"),          Colonna("LINEADOCCOLL", "VARCHAR(10)"),
                     Colonna("IDDOCCOLL", "INTEGER"),          Colonna("RIGADOCCOLL", "INTEGER"),
                     Colonna("TIPOVALDOCCOLL", "VARCHAR(20)"), Colonna("VALOREINIZIALE", "DECIMAL(18,4)"),
                     Colonna("VALOREFINALE", "DECIMAL(18,4)"), Colonna("DATARICALCOLO", "DATE"),
                     Colonna("ORARICALCOLO", "VARCHAR(5)")};
        t.primaryKey = {QStringLiteral("ID")};
        t.indexes = {{QStringLiteral("LOG_MATCH_IDFATTURA"), {QStringLiteral("IDFATTURA")}}};
    }
    s.generator(QStringLiteral("IDLOG_MATCHCOUNTER"));
}

} // namespace warf
