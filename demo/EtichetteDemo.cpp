/*
 * Keeps the texts of the demo's label templates in a table and passes them to
 * ScriviModelliMancanti, which puts them in the installation. There are two kinds: the .LBL
 * layouts are sections of key=value lines with their fields in braces, while the .TXT files are
 * raw ZPL with their fields in angle brackets. The field names are plain text here, so a misspelt
 * one goes unnoticed when this code is compiled or run.
 */
#include "demo/EtichetteDemo.h"

#include "demo/ModelliStampaDemo.h"

namespace warfdemo {

// Works on files alone and touches no archive. A new template needs only a new pair in the table,
// since the loop below takes whatever the table holds.
void CaricaEtichetteDemo(const QString& cartellaBin)
{
    // Adjacent literals are joined by the compiler, so every template line needs its own \n. In
    // ZPL, ^FO gives a field's position in dots: StEtic2DArt13 prints the same article twice side
    // by side, at 20 and at 420. ^BY sets the width of the narrow bar: a Code 128 of 20 characters
    // takes about 20 x 11 + 35 = 255 modules, that is 255 dots with the BY1 of StEticArt20 but 510
    // with the BY2 of StEticArt13. In Etichet.LBL two labels of 100 and a margin of 5 take 205 of
    // the 210 mm of an A4 sheet.
    const std::pair<const char*, const char*> file[] = {
        // Four labels a sheet, two across and two down.
        {"Etichet.LBL",
         "[ReportWarf]\nVersione=1\nTipo=Etichetta\nPagina=A4\nMargineSinistro=5\nMargineSuperiore=10\n"
         "Carattere=Arial\nDimensioneCarattere=12\n\n"
         "[Etichetta]\nLarghezza=100\nAltezza=135\nColonne=2\nRighe=2\nSpazioOrizzontale=0\nSpazioVerticale=5\n"
         "Riga1={RAGSOC1}\nRiga2={RAGSOC2}\nRiga3={INDIRIZZO}\nRiga4={CITTACAPPROVV}\nRiga5={NAZIONE}\n"
         "Riga6={DICITURACOPIA}\nRiga7={CODICECOLLO}\nRiga8={DICITURAORDINE} {INFO3}\n"},
        // A ZPL address label.
        {"EticIndCli.TXT",
         "^XA\n^CF0,40\n^FO40,40^FD<DESTINATARIO1>^FS\n^FO40,90^FD<DESTINATARIO2>^FS\n^CF0,30\n"
         "^FO40,150^FD<INDIRIZZO1>^FS\n^FO40,190^FD<INDIRIZZO2>^FS\n^FO40,230^FD<INDIRIZZO3>^FS\n"
         "^FO40,290^FDDDT <NDOC> del <DATADOC> - <VETTORE>^FS\n^XZ\n"},
        // The note's QR label.
        {"ETICDDT.TXT",
         "^XA\n^FO40,40^BQN,2,6^FDMA,<SERDOC>^FS\n^CF0,30\n^FO260,50^FDDDT <NUMDOC> del <DATADOC>^FS\n"
         "^FO260,90^FD<CODCLIFOR> <RAGSOCCLIFOR>^FS\n^XZ\n"},
        // A packing station's carton label.
        {"CARTONIVYK.TXT",
         "^XA\n^CF0,40\n^FO40,40^FDCartone <UDM> - <NRCARTONE> di <TOTCARTONIDOC>^FS\n^CF0,30\n"
         "^FO40,100^FDOrdine <ORDERREF> - <STOREOFDESTINATION>^FS\n^FO40,140^FDArticoli <ARTICLE> (<MADEIN>)^FS\n"
         "^FO40,180^FDPezzi <TOTALQUANTITY>  Netto <NETWEIGHT>  Lordo <GROSSWEIGHT>  <BOXDIMENSION> mm^FS\n"
         "^FO40,220^FD<MAGDESTINATION> <MAGCOLOURS>^FS\n^XZ\n"},
        // Article labels of the label queue: raw ZPL by code length and
        // with the document reference, and the report library's article
        // and shelf layouts on the print work table.
        {"StEticArt13.TXT",
         "^XA\n^CF0,30\n^FO30,20^FD<DESCRIZIONETRUNC1>^FS\n^FO30,55^FD<DESCRIZIONETRUNC2>^FS\n"
         "^FO30,95^BY2^BCN,60,Y,N,N^FD<CODICE>^FS\n^FO30,190^FDEuro <PREZZOVENDITA>^FS\n^FO300,190^FD<DATAST>^FS\n^XZ\n"},
        {"StEticArt20.TXT",
         "^XA\n^CF0,25\n^FO20,20^FD<DESCRIZIONETRUNC1>^FS\n^FO20,50^FD<DESCRIZIONETRUNC2>^FS\n"
         "^FO20,85^BY1^BCN,60,Y,N,N^FD<CODICE>^FS\n^FO20,180^FDEuro <PREZZOVENDITA>^FS\n^FO300,180^FD<DATAST>^FS\n^XZ\n"},
        {"StEtic2DArt13.TXT",
         "^XA\n^CF0,25\n^FO20,20^FD<CODICE> <DESCRIZIONETRUNC1>^FS\n^FO20,55^FDDoc. <NDOC> del <DATA> - <CODFOR>^FS\n"
         "^FO20,90^FDQFC <QFC> Lotto <LOTTO>^FS\n^FO420,20^FD<CODICE> <DESCRIZIONETRUNC1>^FS\n"
         "^FO420,55^FDDoc. <NDOC> del <DATA> - <CODFOR>^FS\n^FO420,90^FDQFC <QFC> Lotto <LOTTO>^FS\n^XZ\n"},
        {"StEtArt.LBL",
         "[ReportWarf]\nVersione=1\nTipo=Etichetta\nPagina=A4\nMargineSinistro=5\nMargineSuperiore=10\n"
         "Carattere=Arial\nDimensioneCarattere=10\n\n"
         "[Etichetta]\nLarghezza=70\nAltezza=37\nColonne=3\nRighe=8\nSpazioOrizzontale=0\nSpazioVerticale=0\n"
         "Riga1={DESCRIZIONE1}\nRiga2={CODICE} {ESTENSIONE}\nRiga3={CODICE3}\nRiga4=Euro {PREZZOVENDITAIVATO}\n"},
        {"EticScaEAN.LBL",
         "[ReportWarf]\nVersione=1\nTipo=Etichetta\nPagina=A4\nMargineSinistro=5\nMargineSuperiore=10\n"
         "Carattere=Arial\nDimensioneCarattere=12\n\n"
         "[Etichetta]\nLarghezza=100\nAltezza=30\nColonne=2\nRighe=9\nSpazioOrizzontale=0\nSpazioVerticale=0\n"
         "Riga1={DESCRIZIONE1}\nRiga2={CODICE3}\nRiga3={UBICAZIONE}\nRiga4=Euro {PREZZOVENDITAIVATO}\n"},
        {"ETICDDTCAR.TXT",
         "^XA\n^FO40,40^BQN,2,6^FDMA,<SERDOC>^FS\n^CF0,30\n^FO260,50^FDCarico <NUMDOC> del <DATADOC>^FS\n"
         "^FO260,90^FD<CODCLIFOR> <RAGSOCCLIFOR>^FS\n^XZ\n"},
        // The orders' raw QR labels and the customer order's notes label.
        {"ETICORDCLI.TXT",
         "^XA\n^FO40,40^BQN,2,6^FDMA,<SERDOC>^FS\n^CF0,30\n^FO260,50^FDOrdine <NUMDOC> del <DATADOC>^FS\n"
         "^FO260,90^FD<CODCLI> <RAGSOCCLI>^FS\n^XZ\n"},
        {"ETICORDFOR.TXT",
         "^XA\n^FO40,40^BQN,2,6^FDMA,<SERDOC>^FS\n^CF0,30\n^FO260,50^FDOrdine fornitore <NUMDOC> del <DATADOC>^FS\n"
         "^FO260,90^FD<CODFOR> <RAGSOCFOR>^FS\n^XZ\n"},
        // The serial label reprint: the size without its final "0".
        {"RistampaBarcode23.txt",
         "^XA\n^CF0,30\n^FO30,20^FD<DESCRIZIONE>^FS\n^FO30,60^FDMod. <MODELLO> Var. <VARIANTE> Tg. <TAGLIA>^FS\n"
         "^FO30,100^BY2^BEN,60,Y,N^FD<CODICEEANPRIVALIA>^FS\n^FO30,200^BY1^BCN,50,Y,N,N^FD<BARCODE23>^FS\n^XZ\n"},
        {"ETICNOTEORDCLI.TXT", "^XA\n^CF0,30\n^FO40,40^FD<NOTE1>^FS\n^FO40,80^FD<NOTE2>^FS\n^FO40,120^FD<NOTE3>^FS\n^XZ\n"},
    };
    std::vector<std::pair<QString, QByteArray>> modelli;
    // QByteArray copies the text up to its terminating zero, so a template cannot contain a zero
    // byte. The texts are plain ASCII and need no conversion.
    for (const auto& [nome, testo] : file) modelli.emplace_back(QString::fromLatin1(nome), QByteArray(testo));
    // Templates already in the folder are left alone, so a text changed above does not reach an
    // installation that has the file; the old file must be removed first.
    ScriviModelliMancanti(cartellaBin, modelli);
}

} // namespace warfdemo
