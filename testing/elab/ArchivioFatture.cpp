/*
 * Adds the invoice lines, their types, a payment and a customer discount to the processing
 * archive, and gives tests direct access to the resulting documents. A test makes a header with
 * documento(), adjusts it with aggiorna(), and reads the outcome back through campo(), righe() and
 * campoRiga(). The readers turn NULL into the text "<NULL>", so it can be told from an empty
 * string. guasto() plants a trigger that makes a chosen statement fail, for the paths where a step
 * breaks off.
 */
#include "testing/elab/ArchivioFatture.h"

namespace testing_support {

// The base SetUp has to run first: the last statements update the note lines DDT1 and DCAR1 and
// the customer 1000, which must exist by then.
void ArchivioFatture::SetUp()
{
    ArchivioElab::SetUp();
    inst.companyStep(QStringLiteral("ArchivioFatture"), [&] {
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('FT1', 'FT', 'FTV', 4)"));
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('FCAR1', 'FCAR', 'FTA', 4)"));
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                           "VALUES ('FTV', 'FT1', 'Fattura di vendita', 'C', '1')"));
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, "
                           "FATTURANOTACREDITO) VALUES ('NCV', 'FT1', 'Nota credito', 'C', '1', 'N')"));
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                           "VALUES ('FTA', 'FCAR1', 'Fattura di acquisto', 'F', '1')"));
        sql(QStringLiteral("UPDATE LINEE SET LINEADESTINAZIONE = 'FT1' WHERE NOME = 'DDT1'"));
        sql(QStringLiteral("UPDATE LINEE SET LINEADESTINAZIONE = 'FCAR1' WHERE NOME = 'DCAR1'"));
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, PERCSCONTOSULPAGAMENTO) VALUES (3, 'Ri.Ba.', 3)"));
        sql(QStringLiteral("UPDATE CLIENTI SET PERCSCONTO = 10 WHERE CODICE = '1000'"));
    });
}

// Only the exact name FATTURE selects the sales side (customer 1000, line FT1, type FTV). Another
// name takes the purchase side: supplier 2000, line FCAR1, type FTA and the generator
// IDFATTURECARCOUNTER.
qint64 ArchivioFatture::documento(const QString& tabella)
{
    const bool vendita = tabella == QLatin1String("FATTURE");
    const qint64 id = val(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE")
                              .arg(vendita ? QStringLiteral("IDFATTURECOUNTER") : QStringLiteral("IDFATTURECARCOUNTER")))
                          .toLongLong();
    sql(QStringLiteral("INSERT INTO %1 (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, %2, PAGATO, STAMPATO, "
                       "REGISTRATO, SCARICATO, SPESETRASPORTO, SPESEIMBALLO) "
                       "VALUES (%3, '%4', '2024-08-01', '0001', '%5', '%6', '0', '0', '0', 0, 0, 0)")
            .arg(tabella, vendita ? QStringLiteral("CODICECLIENTE") : QStringLiteral("CODICEFORNITORE"),
                 QString::number(id), vendita ? QStringLiteral("FT1") : QStringLiteral("FCAR1"),
                 vendita ? QStringLiteral("FTV") : QStringLiteral("FTA"),
                 vendita ? QStringLiteral("1000") : QStringLiteral("2000")));
    return id;
}

// The assignments are pasted in as SQL, so text values need their own quotes, as in "NOTE = 'x'".
// An ID that matches no row changes nothing and raises no error.
void ArchivioFatture::aggiorna(const QString& tabella, qint64 id, const QString& assegnazioni)
{
    sql(QStringLiteral("UPDATE %1 SET %2 WHERE ID = %3").arg(tabella, assegnazioni, QString::number(id)));
}

// The cast comes before COALESCE so that numeric and date columns can also give way to the text
// "<NULL>".
QString ArchivioFatture::campo(const QString& tabella, qint64 id, const QString& colonna)
{
    return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(2000)), '<NULL>') FROM %2 WHERE ID = %3")
                   .arg(colonna, tabella, QString::number(id)));
}

// val() gives back one value, so the rows are counted first and then fetched one at a time: "ROWS
// 1 TO 1" for i = 0, "ROWS 2 TO 2" for i = 1. Row numbers must be distinct within the document, or
// the order between equal ones is undefined.
QStringList ArchivioFatture::righe(const QString& tabella, qint64 id)
{
    const int n = val(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODICEFATTURA = %2").arg(tabella, QString::number(id))).toInt();
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << val(QStringLiteral("SELECT NRIGA || '|' || COALESCE(DESCRIZIONE, '<NULL>') FROM %1 WHERE CODICEFATTURA = %2 "
                                "ORDER BY NRIGA ROWS %3 TO %3")
                     .arg(tabella, QString::number(id), QString::number(i + 1)));
    return r;
}

QString ArchivioFatture::campoRiga(const QString& tabella, qint64 id, int nriga, const QString& colonna)
{
    return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(2000)), '<NULL>') FROM %2 WHERE CODICEFATTURA = %3 "
                              "AND NRIGA = %4")
                   .arg(colonna, tabella, QString::number(id), QString::number(nriga)));
}

void ArchivioFatture::guasto(const QString& tabella, const QString& evento, const QString& condizione)
{
    // The exception is shared by the triggers and can be created only once per database, hence the
    // look into the system table before a second call.
    if (val(QStringLiteral("SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'GUASTO_PROVA'")) == QLatin1String("0"))
        sql(QStringLiteral("CREATE EXCEPTION GUASTO_PROVA 'guasto di prova'"));
    // The trigger name is built from table and event, so each pair can be used once per archive.
    // With "NEW.NRIGA = 2" on an INSERT, row 1 is written and row 2 raises the exception. NEW has
    // no meaning for a DELETE, nor OLD for an INSERT.
    sql(QStringLiteral("CREATE TRIGGER GUASTO_%1_%2 FOR %1 BEFORE %2 AS BEGIN IF (%3) THEN EXCEPTION GUASTO_PROVA; END")
            .arg(tabella, evento, condizione));
}

} // namespace testing_support
