#include "ArchivioFTE.h"

#include "einvoicing/tests/ConformitaFTE.h"

#include "accounting/data/SchemaScadenze.h"
#include "documents/core/lert/DMLert.h"
#include "einvoicing/sales/ComposizioneFTE.h"
#include "framework/db/Schema.h"

#include <QDir>
#include <QFile>

namespace fte_prova {

void ArchivioFTE::SetUp()
{
    ArchivioNote::SetUp();
    lineeFatture();
    inst.companyStep(QStringLiteral("ArchivioFTE con TD16"), [&] {
        warf::Schema s;
        warf::DichiaraSchemaScadenze(s);
        inst.applyCompanySchema(s);
        const char* tipi[][2] = {{"T01", ""}, {"T04", "N"}, {"T10", "TD10"}, {"T17", "TD17"},
                                 {"T23", "TD23"}, {"T24", "TD24"}, {"T16", "TD16"}};
        for (const auto& t : tipi)
            sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, "
                               "FATTURANOTACREDITO) VALUES ('%1', 'FT1', 'Tipo %1', 'C', '1', '%2')")
                    .arg(QLatin1String(t[0]), QLatin1String(t[1])));
        sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'N' WHERE TIPODOCUMENTO = 'NCV'"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, DESCRIZIONEESTESA, ESIGIBILITAIVA) "
                           "VALUES (10, 10, 'Iva 10%', 'Aliquota 10%', 'I')"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, DESCRIZIONEESTESA, CLASSSP2017) "
                           "VALUES (15, 0, 'Escl. art.15', 'Escluso art. 15 DPR 633/72', 'N1')"));
        sql(QStringLiteral("UPDATE CODIVA SET DESCRIZIONEESTESA = 'Aliquota ' || CAST(CAST(ALIQUOTA AS INTEGER) AS VARCHAR(3)) "
                           "|| '%' WHERE DESCRIZIONEESTESA IS NULL"));
        sql(QStringLiteral("UPDATE CLIENTI SET PI = '01234567890', CF = '01234567890', INDIRIZZO = 'Via Po', "
                           "NUMEROCIVICO = '1', CAP = '10100', CITTA = 'Torino', PROVINCIA = 'TO', CODICEPAESE = 'IT', "
                           "SDI_PERFATTURAELETTRONICA = 'ABC1234', CODICEIBAN = 'IT60X0542811101000000654321', "
                           "DESCRIZIONEBANCA = 'Banca cliente' WHERE CODICE = '1000'"));
        sql(QStringLiteral("UPDATE FORNITO SET PI = '09876540015', CF = '09876540015', INDIRIZZO = 'Via Roma', "
                           "CAP = '13900', CITTA = 'Biella', PROVINCIA = 'BI', CODICEPAESE = 'IT', REGIMEFISCALE = 'RF01' "
                           "WHERE CODICE = '2000'"));
        sql(QStringLiteral("INSERT INTO BANCHE (CODICE, DESCRIZIONE, IBAN) VALUES (7, 'Nostra banca', "
                           "'IT02A0301503200000003517230')"));
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, CONDIZIONIPAGAMENTO, MODALITAPAGAMENTO) "
                           "VALUES (3, 'Bonifico 30 gg', 'TP02', 'MP05')"));
        const char* imp[][2] = {{"FTE_NazioneCedente", "IT"},       {"FTE_CFCedente", "01122334455"},
                                {"FTE_PICedente", "01122334455"},   {"FTE_RagSocCedente", "Azienda Prova Srl"},
                                {"FTE_RegimeFiscaleCedente", "RF01"}, {"FTE_IndirizzoCedente", "Via Garibaldi"},
                                {"FTE_CivicoCedente", "3"},         {"FTE_CapCedente", "20100"},
                                {"FTE_CittaCedente", "Milano"},     {"FTE_ProvinciaCedente", "MI"}};
        for (const auto& i : imp) impostazione(QLatin1String(i[0]), QLatin1String(i[1]));
    });
}

void ArchivioFTE::TearDown()
{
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
    const qint64 id = testataFattura(false, QString::number(100 + val(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt()), data);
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
    sql(QStringLiteral("UPDATE CLIENTI SET %1 WHERE CODICE = '%2'").arg(altro, codice));
}

void ArchivioFTE::rata(qint64 id, const QString& numero, const QDate& scadenza, double importo, const QString& modalita,
                       int banca)
{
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
    const QString nome = inst.companyFolder() + QStringLiteral("composta.xml");
    QStringList errori;
    EXPECT_TRUE(d.SalvaXMLOrdinaria(nome)) << d.VerificaErrori(errori) << errori.join(QLatin1Char('\n')).toStdString();
    conformita_fte::VerificaSchemiUfficiali(nome, false);
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace fte_prova
