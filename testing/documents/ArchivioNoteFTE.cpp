// What the electronic invoices of the document archive read and run: the
// company and the customer with their fiscal data, and the sending programs
// in the installation's program folder.
#include "testing/documents/ArchivioNote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "accounting/data/SchemaScadenze.h"
#include "framework/db/Schema.h"

namespace testing_support {

// Builds both parties of an electronic invoice from different places: the seller from the FTE_
// settings, the buyer and the supplier from their register rows. The register rows, the line "FT1"
// and the type "NCV" have to be there already, because an UPDATE that matches no row changes
// nothing and raises no error.
void ArchivioNote::aziendaFTE()
{
    inst.companyStep(QStringLiteral("ArchivioFTE con TD16"), [&] {
        warf::Schema s;
        warf::DichiaraSchemaScadenze(s);
        // The declared tables are applied before the first statement of the step, so the rows
        // below are written on the extended schema.
        inst.applyCompanySchema(s);
        const char* tipi[][2] = {{"T01", ""}, {"T04", "N"}, {"T10", "TD10"}, {"T17", "TD17"},
                                 {"T23", "TD23"}, {"T24", "TD24"}, {"T16", "TD16"}};
        // The type code fills both places of %1, so "T10" is described as 'Tipo T10', and the
        // second item of the pair becomes its FATTURANOTACREDITO. The types are all customer types
        // of FT1.
        for (const auto& t : tipi)
            sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, "
                               "FATTURANOTACREDITO) VALUES ('%1', 'FT1', 'Tipo %1', 'C', '1', '%2')")
                    .arg(QLatin1String(t[0]), QLatin1String(t[1])));
        sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'N' WHERE TIPODOCUMENTO = 'NCV'"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, DESCRIZIONEESTESA, ESIGIBILITAIVA) "
                           "VALUES (10, 10, 'Iva 10%', 'Aliquota 10%', 'I')"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, DESCRIZIONEESTESA, CLASSSP2017) "
                           "VALUES (15, 0, 'Escl. art.15', 'Escluso art. 15 DPR 633/72', 'N1')"));
        // Only the VAT codes still without a long description are filled, so the two inserted
        // above keep theirs. The inner cast drops the decimals from the text: a rate of 22 gives
        // 'Aliquota 22%'. The text of the number has room for three characters, enough for 100.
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
        // Neither this payment nor the bank above is tied to the customer here; a test that needs
        // them on an invoice has to name the codes 3 and 7 itself.
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, CONDIZIONIPAGAMENTO, MODALITAPAGAMENTO) "
                           "VALUES (3, 'Bonifico 30 gg', 'TP02', 'MP05')"));
        const char* imp[][2] = {{"FTE_NazioneCedente", "IT"},       {"FTE_CFCedente", "01122334455"},
                                {"FTE_PICedente", "01122334455"},   {"FTE_RagSocCedente", "Azienda Prova Srl"},
                                {"FTE_RegimeFiscaleCedente", "RF01"}, {"FTE_IndirizzoCedente", "Via Garibaldi"},
                                {"FTE_CivicoCedente", "3"},         {"FTE_CapCedente", "20100"},
                                {"FTE_CittaCedente", "Milano"},     {"FTE_ProvinciaCedente", "MI"}};
        // Without a user argument each value goes in as a setting of the company, not of one user.
        for (const auto& i : imp) impostazione(QLatin1String(i[0]), QLatin1String(i[1]));
    });
}

// Leaves the folder holding a fresh copy of the program and, at most, one settings file. A failed
// ASSERT returns from this helper only: the calling test goes on unless it checks for the fatal
// failure.
void ArchivioNote::installaProgrammaInvio(const QString& cartella, const QString& programma, const QString& servizio)
{
    // The names are joined without a separator, so the program folder must end with a slash, while
    // `cartella` is given without one.
    const QString destinazione = inst.programFolder() + cartella;
    QDir().mkpath(destinazione);
    // WARF_BIN_DIR has to name the folder with the built programs. When it is unset the path
    // starts at the root, as in "/TANZO/Tanzo", and the check below fails showing that path.
    const QString origine = qEnvironmentVariable("WARF_BIN_DIR") + QLatin1Char('/') + cartella + QLatin1Char('/') + programma;
    ASSERT_TRUE(QFileInfo::exists(origine)) << origine.toStdString();
    // QFile::copy does not overwrite, so a copy left by an earlier call has to go first or the
    // copy fails.
    QFile::remove(destinazione + QLatin1Char('/') + programma);
    ASSERT_TRUE(QFile::copy(origine, destinazione + QLatin1Char('/') + programma));
    // Removed even when no service is given, so that the settings of an earlier call cannot keep
    // the program working in a test that expects it to fail.
    QFile::remove(destinazione + QStringLiteral("/Invio.ini"));
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // so the file is on disk on return.
    if (!servizio.isEmpty())
        QSettings(destinazione + QStringLiteral("/Invio.ini"), QSettings::IniFormat).setValue(QStringLiteral("Servizio"), servizio);
}

void ArchivioNote::installaClientBlueNext(const QString& servizio)
{
    // The slash is part of the name here, so the file names below are appended directly.
    const QString destinazione = inst.programFolder() + QStringLiteral("BlueNext/");
    QDir().mkpath(destinazione);
    // The programs are copied one at a time: if one is missing, those before it are already
    // replaced and the settings file is left as it was.
    for (const char* p : {"BlueNextClient", "BN.B2B.Library.Servizi.Pres_B2BInterop", "base64"}) {
        const QString origine = qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/BlueNext/") + QLatin1String(p);
        ASSERT_TRUE(QFileInfo::exists(origine)) << origine.toStdString();
        QFile::remove(destinazione + QLatin1String(p));
        ASSERT_TRUE(QFile::copy(origine, destinazione + QLatin1String(p)));
    }
    // One settings file serves all three programs; as above, it is dropped first so that an empty
    // `servizio` leaves none.
    QFile::remove(destinazione + QStringLiteral("BlueNext.ini"));
    if (!servizio.isEmpty())
        QSettings(destinazione + QStringLiteral("BlueNext.ini"), QSettings::IniFormat).setValue(QStringLiteral("Servizio"), servizio);
}

} // namespace testing_support
