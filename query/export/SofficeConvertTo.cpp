/*
 * Turns a separated text file into a workbook by running soffice, and works out column letters and
 * the row limits of the two formats. Converti runs the checks first and the conversion second;
 * both read the public fields the caller has filled, and a failure leaves as ErroreConversione.
 * soffice names its result after the input file, so the last step renames it to the requested
 * output name.
 */
#include "query/export/SofficeConvertTo.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "framework/util/File.h"
#include "platform/process/LibreOffice.h"

namespace warf {

QString ProgrammaLibreOffice() { return plat::libreOfficeProgram(); }

void PercorsoLibreOffice(QString& cartella)
{
    cartella.clear();
    if (TFile::Esiste(ProgrammaLibreOffice())) cartella = TFile::EstraiPercorso(ProgrammaLibreOffice(), true);
}

// Base 26 without a zero digit, hence the 1 taken off before each remainder and division. 703
// gives A, then 27 gives A, then 1 gives A: "AAA". Zero or a negative number gives an empty text.
void LettereColonna(int numero, QString& lettere)
{
    lettere.clear();
    while (numero > 0) {
        lettere.prepend(QChar(char16_t(65 + (numero - 1) % 26)));
        numero = (numero - 1) / 26;
    }
}

qint64 RigheDatiFoglio(int formato, bool unione)
{
    const qint64 righeFoglio = formato == 0 ? 65536 : 1048576;
    return righeFoglio - 1 - (unione ? 1 : 0);
}

QString DomandaRigheFoglio(int formato, bool unione, qint64 totale)
{
    if (totale <= RigheDatiFoglio(formato, unione)) return QString();
    const QLocale it(QLocale::Italian, QLocale::Italy);
    // The limit quoted is the whole sheet's, header included, so 65.536 records are asked about
    // against 65.536 rows.
    return QStringLiteral("Ci sono %1 record da esportare. Il formato %2 può gestire fino a %3 righe: continuare lo stesso?")
        .arg(it.toString(totale), formato == 0 ? QStringLiteral("XLS") : QStringLiteral("XLSX"),
             it.toString(formato == 0 ? 65536 : 1048576));
}

TSofficeConvertTo::TSofficeConvertTo() { PercorsoLibreOffice(DirectoryBin); }

void TSofficeConvertTo::Converti()
{
    Verifica();
    Esegui();
}

void TSofficeConvertTo::Verifica()
{
    auto errore = [](const QString& t) { throw ErroreConversione(t); };
    if (DirectoryBin.isEmpty()) errore(QStringLiteral("Directory bin LibreOffice non specificata"));
    if (!TFile::EsisteDirectory(DirectoryBin))
        errore(QStringLiteral("Directory bin LibreOffice \"%1\" non trovata").arg(DirectoryBin));
    if (FileInput.isEmpty()) errore(QStringLiteral("File Input non specificato"));
    if (!TFile::Esiste(FileInput)) errore(QStringLiteral("File Input \"%1\" non trovato").arg(FileInput));
    if (TFile::InUso(FileInput)) errore(QStringLiteral("File %1 aperto in un'altra sessione").arg(FileInput));
    if (FileOutput.isEmpty()) errore(QStringLiteral("File Output non specificato"));
    if (TFile::InUso(FileOutput)) errore(QStringLiteral("File %1 aperto in un'altra sessione").arg(FileOutput));
    if (CampiVirgolettatiComeTesto && DelimitatoreTesto == 0) errore(QStringLiteral("Text Delimiter non specificato"));
}

QStringList TSofficeConvertTo::Argomenti() const
{
    return plat::libreOfficeArguments(
        Formato == 0 ? QStringLiteral("xls:MS Excel 97") : QStringLiteral("xlsx:Calc MS Excel 2007 XML"),
        QStringLiteral("Text - txt - csv (StarCalc):%1,%2,%3,%4,0,0,%5")
            .arg(SeparatoreCampi).arg(DelimitatoreTesto).arg(SetCaratteri).arg(PrimaRiga).arg(VirgolettatiComeTesto()),
        TFile::EstraiPercorso(FileOutput, false), FileInput);
}

void TSofficeConvertTo::Esegui()
{
    const QString estensione = Formato == 0 ? QStringLiteral(".xls") : QStringLiteral(".xlsx");
    const QString cartellaOutput = TFile::EstraiPercorso(FileOutput, false);
    // Only the last suffix is dropped: "a.b.csv" becomes "a.b.xlsx".
    const QString convertito =
        cartellaOutput + QStringLiteral("/") + QFileInfo(FileInput).completeBaseName() + estensione;
    QString errore;
    if (!plat::runLibreOffice(QDir(DirectoryBin).filePath(QStringLiteral("soffice")), Argomenti(), convertito, &errore))
        throw ErroreConversione(errore);
    // The extension follows Formato, not FileOutput: with format 0 an output "L.CSV" ends as
    // "L.xls".
    const QString nuovoNome = QFileInfo(FileOutput).completeBaseName() + estensione;
    if (QFileInfo(convertito).fileName().compare(nuovoNome, Qt::CaseInsensitive) != 0) {
        const QString destinazione = cartellaOutput + QStringLiteral("/") + nuovoNome;
        // An earlier workbook of that name must go first; the check after the rename could
        // otherwise take it for the new one.
        TFile::Elimina(destinazione);
        TFile::Rinomina(convertito, nuovoNome);
        // The rename is judged by its effect: the new name must exist and the old one must be
        // gone.
        if (!TFile::Esiste(destinazione) || TFile::Esiste(convertito))
            throw ErroreConversione(QStringLiteral("Impossibile rinominare \"%1\" in \"%2\"").arg(convertito, destinazione));
    }
}

} // namespace warf
