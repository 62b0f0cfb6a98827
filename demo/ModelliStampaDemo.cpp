/*
 * Builds the demo's print layouts as sectioned text and stores them in the Report folder under the
 * folder it is given. The two loading functions pair file names with finished texts and hand them
 * to ScriviModelliMancanti, which does the disk work. The invoice layouts come from one shared
 * builder, while the receipt layout is a fixed text. The names in braces go into the files
 * unchanged; only Qt's percent markers are filled in here.
 */
#include "demo/ModelliStampaDemo.h"

#include <QDir>
#include <QFile>

namespace warfdemo {

// A name already present is skipped together with its new text, so a changed layout reaches a
// folder only after the old file is removed. A file that cannot be opened is passed over without
// an error and the next ones are still tried.
void ScriviModelliMancanti(const QString& cartellaBin, const std::vector<std::pair<QString, QByteArray>>& modelli)
{
    const QString report = QDir(cartellaBin).filePath(QStringLiteral("Report"));
    QDir().mkpath(report);
    for (const auto& [nome, testo] : modelli) {
        QFile f(QDir(report).filePath(nome));
        // The existence test comes first because opening with WriteOnly empties a file that is
        // already there.
        if (f.exists() || !f.open(QIODevice::WriteOnly)) continue;
        f.write(testo);
    }
}

// Column 2 with field UDM, title UM and width 10 gives the section Colonna2, those three lines and
// a closing blank line. The width is filled in after the title, so a title must hold no percent
// sign followed by a digit.
QByteArray ColonnaModello(int n, const char* campo, const char* titolo, int larghezza, bool numero, const char* condizione)
{
    QString c = QStringLiteral("[Colonna%1]\nCampo=%2\nTitolo=%3\nLarghezza=%4\n")
                    .arg(n)
                    .arg(QString::fromLatin1(campo), QString::fromUtf8(titolo))
                    .arg(larghezza);
    if (numero) c += QStringLiteral("Allineamento=2\nDecimali=2\n");
    if (condizione) c += QStringLiteral("Condizione=%1\n").arg(QString::fromLatin1(condizione));
    return (c + QLatin1Char('\n')).toUtf8();
}

namespace {

// An invoice page: the party under the title, the rows, and after the last
// row the VAT slots, the totals and the instalments that have a value.
QByteArray modelloFattura(const char* titolo, const char* soggetto, const char* trasporto)
{
    // The markers for title and party wait for the last statement, whose arg call scans the whole
    // text; pieces appended in between must have their own markers resolved first.
    QString t = QStringLiteral(
        "[ReportWarf]\nVersione=1\nTipo=Lista\nPagina=A4\nOrientamento=Verticale\nMargineSinistro=12\n"
        "MargineSuperiore=12\nMargineDestro=12\nCarattere=Arial\nDimensioneCarattere=9\nDimensioneTitolo=13\n"
        "Titolo=%1 n. {NDOCUMENTO} del {DATADOCUMENTO} - {COPIADEL}\n"
        "Intestazione1=%2: {RAGSOC} - {INDIRIZZO} {CAP} {CITTA} {PROVINCIA}\n"
        "Intestazione2=P. IVA {PI}   Cod. fiscale {CF}   Pagamento: {DESCRIZIONEPAGAMENTO}\n"
        "Intestazione3=Destinazione: {RAGSOCDEST} {INDIRIZZODEST} {CITTADEST}\n");
    // An empty text leaves the line out, but the pointer is read and so must not be null.
    if (*trasporto) t += QStringLiteral("Intestazione4=%1\n").arg(QString::fromUtf8(trasporto));
    t += QStringLiteral("NumeraPagine=1\nAltezzaRiga=6\nGriglia=1\nTroncaTesti=1\nRiepilogo1=Riepilogo IVA\n");
    for (int k = 1; k <= 5; ++k)
        t += QStringLiteral("Riepilogo%1=Aliquota {PERCIVA%2:2}%% {ESENZIONE%2}   Imponibile {IMPONIBILE%2:2}   "
                            "Imposta {IMPOSTA%2:2}\n")
                 .arg(k + 1)
                 .arg(k)
                 .replace(QStringLiteral("%%"), QStringLiteral("%"));
    t += QStringLiteral("Riepilogo7=Totale imponibile {TOTALEIMPONIBILE:2}   Totale IVA {TOTALEIVA:2}\n"
                        "Riepilogo8=Bollo {ARTICOLO15A:2}\n"
                        "Riepilogo9=Totale documento {TOTALEDOCUMENTO:2}   Netto a pagare {TOTNETTODAPAGARE:2}\n");
    for (int k = 1; k <= 5; ++k)
        t += QStringLiteral("Riepilogo%1=Scadenza {DATASCADENZA%2}   Importo {IMPORTOSCAD%2:2}\n").arg(k + 9).arg(k);
    // The eight widths add up to 186, what an upright A4 page of 210 mm leaves between two margins
    // of 12.
    t += QStringLiteral(
        "\n[Colonna1]\nCampo=CODICEARTICOLO\nTitolo=Codice\nLarghezza=26\n\n"
        "[Colonna2]\nCampo=DESCRIZIONE\nTitolo=Descrizione\nLarghezza=64\n\n"
        "[Colonna3]\nCampo=UDM\nTitolo=UM\nLarghezza=10\n\n"
        "[Colonna4]\nCampo=QUANTITA\nTitolo=Quantità\nLarghezza=18\nAllineamento=2\nDecimali=2\n\n"
        "[Colonna5]\nCampo=PREZZOUNITARIO\nTitolo=Prezzo\nLarghezza=22\nAllineamento=2\nDecimali=2\n\n"
        "[Colonna6]\nCampo=SCONTO\nTitolo=Sc. %\nLarghezza=12\nAllineamento=2\nDecimali=2\n\n"
        "[Colonna7]\nCampo=IMPORTO\nTitolo=Importo\nLarghezza=24\nAllineamento=2\nDecimali=2\n\n"
        "[Colonna8]\nCampo=CODIVA\nTitolo=IVA\nLarghezza=10\nAllineamento=2\n");
    return t.arg(QString::fromUtf8(titolo), QString::fromUtf8(soggetto)).toUtf8();
}

} // namespace

void CaricaStampaFattureDemo(const QString& cartellaBin)
{
    ScriviModelliMancanti(
        cartellaBin,
        {{QStringLiteral("DOC.LST"), modelloFattura("Fattura", "Cliente", "")},
         {QStringLiteral("DOCACC.LST"),
          modelloFattura("Fattura accompagnatoria", "Cliente",
                         "Vettore: {VETTORE}   Porto: {PORTO}   Colli: {COLLI}   Peso: {PESO}   Aspetto: {ASPETTOBENI}")},
         {QStringLiteral("DOCCAR.LST"), modelloFattura("Fattura di acquisto", "Fornitore", "")}});
}

void CaricaStampaCorrDemo(const QString& cartellaBin)
{
    // No arg call runs over this text, so the percent sign in the last title needs no care.
    ScriviModelliMancanti(
        cartellaBin,
        {{QStringLiteral("CORRISP.LST"),
          QByteArrayLiteral("[ReportWarf]\nVersione=1\nTipo=Lista\nPagina=A4\nOrientamento=Verticale\nMargineSinistro=12\n"
                            "MargineSuperiore=12\nCarattere=Arial\nDimensioneCarattere=9\nDimensioneTitolo=13\n"
                            "Titolo=Corrispettivo n. {NDOCUMENTO} del {DATADOCUMENTO}\n"
                            "Intestazione1=Cliente: {RAGSOC} - {INDIRIZZO} {CAP} {CITTA} {PROVINCIA}\n"
                            "Intestazione2=Intestatario fattura: {RAGSOCDEST} {INDIRIZZODEST} {CITTADEST}\n"
                            "Intestazione3=Pagamento: {PAGAMENTO}   Veicolo: {MARCAVEICOLO} {MODELLOVEICOLO} {TARGAVEICOLO}\n"
                            "PiePagina1=Totale imponibile {TOTALEIMPONIBILE}   Totale ivato {TOTALEIVATO}\n"
                            "NumeraPagine=1\nAltezzaRiga=6\nGriglia=1\nTroncaTesti=1\n\n"
                            "[Colonna1]\nCampo=CODICEARTICOLO\nTitolo=Codice\nLarghezza=30\n\n"
                            "[Colonna2]\nCampo=DESCRIZIONE\nTitolo=Descrizione\nLarghezza=70\n\n"
                            "[Colonna3]\nCampo=QUANTITAINCIFRE\nTitolo=Quantità\nLarghezza=22\nAllineamento=2\nDecimali=2\n\n"
                            "[Colonna4]\nCampo=PREZZOUNITARIO\nTitolo=Prezzo\nLarghezza=22\nAllineamento=2\nDecimali=2\n\n"
                            "[Colonna5]\nCampo=IMPORTO\nTitolo=Importo\nLarghezza=24\nAllineamento=2\nDecimali=2\n\n"
                            "[Colonna6]\nCampo=ALIQUOTA\nTitolo=IVA %\nLarghezza=12\nAllineamento=2\nDecimali=0\n")}});
}

} // namespace warfdemo
