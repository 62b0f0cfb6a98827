/*
 * Turns the processing archive into one where documents move stock, and reads the movements back.
 * SetUp gives the causals their effect on quantities and ties them to the document types. Tests
 * then write headers with testata() and rows with rigaDoc() or its shortcut for notes. After the
 * code under test has run, movimenti() and movimento() look into MOVMAG by document ID and line,
 * while presente() reads the resulting quantity from PROGMAG.
 */
#include "testing/elab/ArchivioMovimenti.h"

namespace testing_support {

void ArchivioMovimenti::SetUp()
{
    ArchivioElab::SetUp();
    inst.companyStep(QStringLiteral("ArchivioMovimenti"), [&] {
        // VEN and ACQ were inserted by the base SetUp without these columns. The sign is the
        // direction of the movement: with VEN a sale of 3 lowers the present quantity by 3 and
        // raises the sold quantity by 3.
        sql(QStringLiteral("UPDATE CAUMAG1 SET MOVIMENTAQPRESENTE = -1, MOVIMENTAQVENDUTA = 1 WHERE CODICE = 'VEN'"));
        sql(QStringLiteral("UPDATE CAUMAG1 SET MOVIMENTAQPRESENTE = 1, MOVIMENTAQACQUISTATA = 1 WHERE CODICE = 'ACQ'"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESCARICATA) VALUES ('PRV', 'Prescarico', 1)"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRECARICATA) VALUES ('PRC', 'Precarico', 1)"));
        sql(QStringLiteral("UPDATE TIPIDOC SET CAUPREMAG = 'PRV' WHERE TIPODOCUMENTO = 'DDTV'"));
        sql(QStringLiteral("UPDATE TIPIDOC SET CAUPREMAG = 'PRC' WHERE TIPODOCUMENTO = 'DDTA'"));
        sql(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (12, 'Negozio')"));
        sql(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 12 WHERE NOME = 'DDT1'"));
        // The statements run in list order. The last one sets the note counter to 8; drawing an ID
        // adds one first, so the next note gets 9.
        for (const char* l : {"INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('FT1', 'FT', 'FTV', 4)",
                              "INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('FTA1', 'FTCAR', 'FTA', 4)",
                              "INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('CO1', 'CORR', 'COR', 4)",
                              "INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, CAUMAG) "
                              "VALUES ('FTV', 'FT1', 'Fattura', 'C', '1', 'VEN')",
                              "INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, CAUMAG) "
                              "VALUES ('FTA', 'FTA1', 'Fattura acquisto', 'F', '1', 'ACQ')",
                              "INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, CAUMAG) "
                              "VALUES ('COR', 'CO1', 'Corrispettivo', 'C', '1', 'VEN')",
                              "CREATE TABLE ANASERMAG (CODICEBARCODE VARCHAR(30), RIFIDDOCINGRESSO INTEGER)",
                              "ALTER SEQUENCE IDDDTCOUNTER RESTART WITH 8"})
            sql(QString::fromLatin1(l));
    });
}

// The key column also decides the name of the quantity column: CODICEFATTURA goes with QUANTITA,
// another key with QUANTITAINCIFRE. `chiave` must therefore be the real key of `tabella`, or the
// INSERT names a column the table may lack.
void ArchivioMovimenti::rigaDoc(const QString& tabella, const QString& chiave, qint64 id, int nriga,
                                const QString& codice, double quantita, double prezzo, const QString& altre)
{
    const bool fattura = chiave == QLatin1String("CODICEFATTURA");
    // Fixed notation with four decimals keeps exponents out of the SQL and always uses a point:
    // 2.5 is written as 2.5000, and 1.23456 is rounded to 1.2346.
    sql(QStringLiteral("INSERT INTO %1 (%2, NRIGA, CODICEARTICOLO, DESCRIZIONE, %3, PREZZOUNITARIO, CODIVA) "
                       "VALUES (%4, %5, %6, 'Riga', %7, %8, 22)")
            .arg(tabella, chiave, fattura ? QStringLiteral("QUANTITA") : QStringLiteral("QUANTITAINCIFRE"),
                 QString::number(id), QString::number(nriga),
                 codice.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + codice + QLatin1Char('\''),
                 QString::number(quantita, 'f', 4), QString::number(prezzo, 'f', 4)));
    // The extra columns are set after the INSERT, so they can also replace what it wrote: "CODIVA
    // = 4" overrides the 22 above.
    if (!altre.isEmpty())
        sql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4 AND NRIGA = %5")
                .arg(tabella, altre, chiave, QString::number(id), QString::number(nriga)));
}

// The caller names the generator that belongs to the table. For CORRISP the supplier is left out
// of the column list and of the value list alike; both fragments bring their own comma, so the two
// lists stay the same length.
qint64 ArchivioMovimenti::testata(const QString& tabella, const QString& generatore, const QString& linea,
                                  const QString& tipo)
{
    const qint64 id = val(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generatore)).toLongLong();
    sql(QStringLiteral("INSERT INTO %1 (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, %2 SCARICATO) "
                       "VALUES (%3, '%4', '2024-07-01', '7', '%5', '1000', %6 0)")
            .arg(tabella, tabella == QLatin1String("CORRISP") ? QString() : QStringLiteral("CODICEFORNITORE,"),
                 QString::number(id), linea, tipo,
                 tabella == QLatin1String("CORRISP") ? QString() : QStringLiteral("'2000',")));
    return id;
}

// The line is part of the condition because documents of different tables draw their IDs from
// separate generators, so an invoice and a note can have the same ID.
int ArchivioMovimenti::movimenti(qint64 id, const QString& linea)
{
    return val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = %1 AND RIFLINEADOC = '%2'").arg(id).arg(linea))
        .toInt();
}

// With `nriga` 0 there is no row condition, and the movement with the lowest row number is read;
// with 2, " AND RIFNRIGADOC = 2" is added to the query.
QString ArchivioMovimenti::movimento(qint64 id, const QString& colonna, const QString& linea, int nriga)
{
    return val(QStringLiteral("SELECT FIRST 1 COALESCE(CAST(%1 AS VARCHAR(60)), '<NULL>') FROM MOVMAG WHERE RIFIDDOC = %2 "
                              "AND RIFLINEADOC = '%3'%4 ORDER BY RIFNRIGADOC")
                   .arg(colonna, QString::number(id), linea,
                        nriga ? QStringLiteral(" AND RIFNRIGADOC = %1").arg(nriga) : QString()));
}

// SUM over no rows is NULL, which COALESCE turns into 0, so a result of 0 does not show whether a
// progressive exists. Several progressives of one article are added up: 5 and -2 give 3.
double ArchivioMovimenti::presente(int magazzino, const QString& codice)
{
    return numero(QStringLiteral("SELECT COALESCE(SUM(QUANTITAPRESENTE), 0) FROM PROGMAG WHERE MAGAZZINO = %1 AND CODICE = '%2'")
                      .arg(magazzino)
                      .arg(codice));
}

} // namespace testing_support
