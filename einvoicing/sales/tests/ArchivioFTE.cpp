/*
 * Writes the rows an electronic invoice is composed from straight into the test database with SQL,
 * then composes the document through a documents module built on first use. A test stores its
 * settings and customers, calls fattura, adds rows and instalments under the returned id, and
 * passes that id to componi. The result goes to scriviEValida, which saves it and runs the schema
 * check.
 */
#include "ArchivioFTE.h"

#include "einvoicing/tests/ConformitaFTE.h"

#include "documents/core/lert/DMLert.h"
#include "einvoicing/sales/ComposizioneFTE.h"

#include <QDir>
#include <QFile>

namespace fte_prova {

void ArchivioFTE::SetUp()
{
    ArchivioNote::SetUp();
    lineeFatture();
    aziendaFTE();
}

void ArchivioFTE::TearDown()
{
    // The module goes before the base class takes down the archive it was opened on.
    dm_.reset();
    ArchivioNote::TearDown();
}

warf::TDataModuleLert& ArchivioFTE::dm()
{
    if (!dm_) dm_ = std::make_unique<warf::TDataModuleLert>(contesto(utente));
    return *dm_;
}

qint64 ArchivioFTE::fattura(const QString& tipo, const QString& codiceCliente, const QString& altro, const QDate& data)
{
    // Numbers follow the count of stored invoices: the first of an empty table is 100, the next
    // 101.
    const qint64 id = testataFattura(false, QString::number(100 + val(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt()), data);
    // `altro` enters the SQL as written, so text values bring their own quotes.
    sql(QStringLiteral("UPDATE FATTURE SET TIPODOCUMENTO = '%1', CODICECLIENTE = '%2', PROGRESSIVOFTELETTRONICA = %3%4 "
                       "WHERE ID = %3")
            .arg(tipo, codiceCliente, QString::number(id), altro.isEmpty() ? QString() : QStringLiteral(", ") + altro));
    return id;
}

void ArchivioFTE::rigaFT(qint64 id, int nriga, const QString& descrizione, double prezzo, int codIva, double quantita,
                       const QString& codice)
{
    rigaFattura(false, id, nriga, codice, descrizione, quantita, prezzo, codIva);
}

void ArchivioFTE::cliente(const QString& codice, const QString& altro)
{
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIRIZZO, CITTA, CAP, SDI_PERFATTURAELETTRONICA) "
                       "VALUES ('%1', 'Cliente %1', 'Strada 1', 'Citta', '00100', 'XXXXXXX')")
            .arg(codice));
    // `altro` must not be empty, or the SET clause has no column.
    sql(QStringLiteral("UPDATE CLIENTI SET %1 WHERE CODICE = '%2'").arg(altro, codice));
}

void ArchivioFTE::rata(qint64 id, const QString& numero, const QDate& scadenza, double importo, const QString& modalita,
                       int banca)
{
    // Date and line are fixed to those fattura gives by default; an empty mode or bank 0 is stored
    // as NULL.
    sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, IDDOCUMENTO, "
                       "DATASCADENZA, IMPORTORATA, CODICEPAGAMENTO, MODALITAPAGAMENTO, CODICENSBANCA) "
                       "VALUES (GEN_ID(CODICEINTERNOSCADCLICOUNTER, 1), '2025-03-05', '%1', 'FT1', %2, '%3', %4, 3, %5, %6)")
            .arg(numero, QString::number(id), scadenza.toString(QStringLiteral("yyyy-MM-dd")), QString::number(importo, 'f', 2),
                 modalita.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + modalita + QLatin1Char('\''),
                 banca ? QString::number(banca) : QStringLiteral("NULL")));
}

std::unique_ptr<TFTE_Documento> ArchivioFTE::componi(qint64 id, const QString& sessione)
{
    return warf::ComponiFatturaElettronica(dm(), QString::number(id), sessione);
}

QByteArray ArchivioFTE::scriviEValida(TFTE_Documento& d)
{
    // Each call overwrites the same file.
    const QString nome = inst.companyFolder() + QStringLiteral("composta.xml");
    QStringList errori;
    EXPECT_TRUE(d.SalvaXMLOrdinaria(nome)) << d.VerificaErrori(errori) << errori.join(QLatin1Char('\n')).toStdString();
    conformita_fte::VerificaSchemiUfficiali(nome, false);
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace fte_prova
