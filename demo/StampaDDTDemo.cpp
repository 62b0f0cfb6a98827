#include "demo/StampaDDTDemo.h"

#include <QDate>

#include "demo/ModelliStampaDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

QByteArray layout(const char* titolo, const char* soggetto)
{
    return QStringLiteral(
               "[ReportWarf]\nVersione=1\nTipo=Lista\nPagina=A4\nOrientamento=Verticale\nMargineSinistro=12\n"
               "MargineSuperiore=12\nCarattere=Arial\nDimensioneCarattere=9\nDimensioneTitolo=13\n"
               "Titolo=%1 n. {NDOCUMENTO} del {DATADOCUMENTO} - {COPIADEL}\n"
               "Intestazione1=%2: {RAGSOC} - {INDIRIZZO} {CAP} {CITTA} {PROVINCIA}\n"
               "Intestazione2=Destinazione: {RAGSOCDEST} {INDIRIZZODEST} {CITTADEST}\n"
               "Intestazione3=Vettore: {DESCRIZIONEVETTORE}   Colli: {COLLI}   Peso: {PESO}\n"
               "PiePagina1=Totale {NOMEPRIMAUDM} {TOTALEPRIMAUDM}  {NOMESECONDAUDM} {TOTALESECONDAUDM}\n"
               "NumeraPagine=1\nAltezzaRiga=6\nGriglia=1\nTroncaTesti=1\n\n"
               "[Colonna1]\nCampo=NRIGA\nTitolo=N.\nLarghezza=10\nAllineamento=2\n\n"
               "[Colonna2]\nCampo=CODICEARTICOLO\nTitolo=Codice\nLarghezza=30\n\n"
               "[Colonna3]\nCampo=DESCRIZIONE\nTitolo=Descrizione\nLarghezza=80\n\n"
               "[Colonna4]\nCampo=UDM\nTitolo=UM\nLarghezza=12\n\n"
               "[Colonna5]\nCampo=QUANTITAINCIFRE\nTitolo=Quantità\nLarghezza=22\nAllineamento=2\nDecimali=2\n\n"
               "[Colonna6]\nCampo=PREZZOUNITARIO\nTitolo=Prezzo\nLarghezza=22\nAllineamento=2\nDecimali=2\n")
        .arg(QString::fromUtf8(titolo), QString::fromUtf8(soggetto))
        .toUtf8();
}

// The packing lists of a note (detailed, summary, by carton and serial)
// share a layout: each column shows the fields its table has.
QByteArray layoutPackingList(const char* titolo)
{
    return QStringLiteral(
               "[ReportWarf]\nVersione=1\nTipo=Lista\nPagina=A4\nOrientamento=Verticale\nMargineSinistro=12\n"
               "MargineSuperiore=12\nCarattere=Arial\nDimensioneCarattere=9\nDimensioneTitolo=13\n"
               "Titolo=%1 - {RAGSOC} {INFO3}\n"
               "Intestazione1={TOTALPCS} {TOTALPARCEL} {GROSSWEIGHTKG}\n"
               "NumeraPagine=1\nAltezzaRiga=6\nGriglia=1\nTroncaTesti=1\n\n"
               "[Colonna1]\nCampo={NRIGA}\nTitolo=N.\nLarghezza=10\nAllineamento=2\n\n"
               "[Colonna2]\nCampo={PROGRESSIVOCOLLO} {COLLO} {PROGRESSIVO_COLLO}\nTitolo=Collo\nLarghezza=40\n\n"
               "[Colonna3]\nCampo={CODICEARTICOLO}{ARTICOLO} {COLORE}\nTitolo=Articolo\nLarghezza=36\n\n"
               "[Colonna4]\nCampo={ESTENSIONE}{ESTENSIONECODICE}{TAGLIA}\nTitolo=Taglia\nLarghezza=14\n\n"
               "[Colonna5]\nCampo={DESCRIZIONE} {DIMENSIONI}\nTitolo=Descrizione\nLarghezza=60\n\n"
               "[Colonna6]\nCampo={QTA}{QUANTITA}{TOTALEPEZZI}{TOTPAIA}\nTitolo=Pezzi\nLarghezza=18\nAllineamento=2\n")
        .arg(QString::fromUtf8(titolo))
        .toUtf8();
}

} // namespace

void CaricaStampaDDTDemo(plat::Database& ditta, const QString& cartellaBin)
{
    ScriviModelliMancanti(cartellaBin, {{QStringLiteral("DDT.LST"), layout("Documento di trasporto", "Destinatario")},
                                        {QStringLiteral("DDTV.LST"), layout("Documento di trasporto (vettore)", "Destinatario")},
                                        {QStringLiteral("DDTCAR.LST"), layout("DDT di carico", "Fornitore")},
                                        {QStringLiteral("STPACKINGLIST.LST"), layoutPackingList("Packing list")},
                                        {QStringLiteral("STPACKINGLISTINGLESE.LST"), layoutPackingList("Packing list (English)")}});

    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM RIGHEDDT WHERE DESCRIZIONE = 'Maglia, riga 40 di 40'"), {})) return;
    // The line's next number of the year, as a note typed today would take.
    const QDate oggi = QDate::currentDate();
    const auto ultimo = w.riga(QStringLiteral("SELECT MAX(CAST(NDOCUMENTO AS INTEGER)) FROM DDT WHERE LINEA = 'DDT1' "
                                              "AND DATADOCUMENTO BETWEEN :DAL AND :AL AND NDOCUMENTO SIMILAR TO '[0-9]{1,9}'"),
                               {{QStringLiteral("DAL"), QDate(oggi.year(), 1, 1)},
                                {QStringLiteral("AL"), QDate(oggi.year(), 12, 31)}});
    const qint64 numero = (ultimo && !(*ultimo)[0].isNull() ? (*ultimo)[0].asInt64() : 0) + 1;
    const auto g = w.riga(QStringLiteral("SELECT GEN_ID(IDDDTCOUNTER, 1) FROM RDB$DATABASE"), {});
    const qint64 id = g ? (*g)[0].asInt64() : 0;
    w.inserisci("DDT", {{QStringLiteral("ID"), id},
                        {QStringLiteral("LINEA"), QStringLiteral("DDT1")},
                        {QStringLiteral("DATADOCUMENTO"), oggi},
                        {QStringLiteral("NDOCUMENTO"), QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'))},
                        {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("DDTV")},
                        {QStringLiteral("CODICECLIENTE"), QStringLiteral("C0001")},
                        {QStringLiteral("COLLI"), 4},
                        {QStringLiteral("SCARICATO"), 0},
                        {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                        {QStringLiteral("FATTURATO"), 0},
                        {QStringLiteral("TOTALEIMPONIBILE"), 400.0}});
    for (int n = 1; n <= 40; ++n)
        w.inserisci("RIGHEDDT", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                 {QStringLiteral("NRIGA"), n},
                                 {QStringLiteral("CODICEARTICOLO"), QStringLiteral("MAGL001")},
                                 {QStringLiteral("DESCRIZIONE"), QStringLiteral("Maglia, riga %1 di 40").arg(n)},
                                 {QStringLiteral("UDM"), QStringLiteral("PZ")},
                                 {QStringLiteral("QUANTITAINCIFRE"), 1.0},
                                 {QStringLiteral("PREZZOUNITARIO"), 10.0},
                                 {QStringLiteral("IMPORTO"), 10.0},
                                 {QStringLiteral("CODIVA"), 22},
                                 {QStringLiteral("NUMERATA"), 1}});
    tr.commit();
}

} // namespace warfdemo
