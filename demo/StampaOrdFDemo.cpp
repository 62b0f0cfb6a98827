#include "demo/StampaOrdFDemo.h"

#include <QDate>
#include <cmath>

#include "demo/ModelliStampaDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

QByteArray testa(const char* titolo, const char* orientamento)
{
    return QStringLiteral("[ReportWarf]\nVersione=1\nTipo=Lista\nPagina=A4\nOrientamento=%2\nMargineSinistro=12\n"
                          "MargineSuperiore=12\nCarattere=Arial\nDimensioneCarattere=9\nDimensioneTitolo=13\n"
                          "Titolo=%1 n. {NDOCUMENTO} del {DATADOCUMENTO}\n"
                          "Intestazione1=Fornitore: {RAGSOC} - {INDIRIZZO} {CAP} {CITTA} {PROVINCIA}\n"
                          "Intestazione2=Pagamento: {DESCRIZIONEPAGAMENTO}   Consegna: {DATACONSEGNA}\n"
                          "NumeraPagine=1\nAltezzaRiga=6\nGriglia=1\nTroncaTesti=1\n\n")
        .arg(QString::fromUtf8(titolo), QString::fromLatin1(orientamento))
        .toUtf8();
}

QByteArray ordine(bool ubicazioni)
{
    QByteArray l = testa(ubicazioni ? "Ordine fornitore (ubicazioni)" : "Ordine fornitore", "Verticale");
    int n = 0;
    // 186 mm of the page's 188 between the margins.
    l += ColonnaModello(++n, "CODICEARTICOLO", "Codice", 24);
    l += ColonnaModello(++n, "CODICEARTICOLOCLIFOR", "Cod. forn.", 20);
    l += ColonnaModello(++n, "DESCRIZIONE", "Descrizione", 44);
    l += ColonnaModello(++n, "UDM", "UM", 8);
    l += ColonnaModello(++n, "QUANTITAINCIFRE", "Quantità", 18, true);
    // Prices and amounts as "Metti prezzi" asks.
    const char* prezzi = "METTIPREZZI='1'";
    l += ubicazioni ? ColonnaModello(++n, "UBICAZIONE", "Ubicazione", 18)
                    : ColonnaModello(++n, "PREZZOUNITARIO", "Prezzo", 18, true, prezzi);
    l += ColonnaModello(++n, "IMPORTO", "Importo", 20, true, prezzi);
    l += ColonnaModello(++n, "RAGSOCCLICORRELATO", "Per ordine cliente", 34);
    return l;
}

QByteArray griglia()
{
    QByteArray l = testa("Ordine fornitore per taglie", "Orizzontale");
    int n = 0;
    l += ColonnaModello(++n, "CODICEARTICOLO", "Codice", 28);
    l += ColonnaModello(++n, "DESCRIZIONE", "Descrizione", 40);
    for (int k = 1; k <= 8; ++k) {
        const QByteArray s = QByteArray::number(k).rightJustified(2, '0');
        l += ColonnaModello(++n, ("TAGLIA" + s).constData(), "Tg", 10);
        l += ColonnaModello(++n, ("T" + s).constData(), "Pz", 9);
    }
    l += ColonnaModello(++n, "TOTALEPEZZI", "Totale", 14);
    return l;
}

} // namespace

void CaricaStampaOrdFDemo(plat::Database& ditta, plat::Database& listino, const QString& cartellaBin)
{
    ScriviModelliMancanti(cartellaBin, {{QStringLiteral("OrdF.LST"), ordine(false)},
                                        {QStringLiteral("ORDFU.LST"), ordine(true)},
                                        {QStringLiteral("ORDFTG.LST"), griglia()}});

    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (!w.riga(QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = 'ORDF1'"), {})) return;
    // The order's supplier has a street to print.
    w.esegui(QStringLiteral("UPDATE FORNITO SET INDIRIZZO = 'Via dei Tessitori 8', CAP = '22100', PROVINCIA = 'CO' "
                            "WHERE CODICE = 'F0001' AND COALESCE(INDIRIZZO, '') = ''"),
             {});
    if (w.riga(QStringLiteral("SELECT 1 FROM ORDF WHERE LINEA = 'ORDF1' AND NDOCUMENTO = '9040'"), {})) return;
    const QDate oggi = QDate::currentDate();
    w.impostazione(QStringLiteral("ReportStampa2ORDF"), QStringLiteral("ORDFTG"));
    // The sizes 385 to 400 of a shoe without an operative set.
    for (const char* t : {"385", "390", "395", "400"})
        w.inserisci("ANAMAG", {{QStringLiteral("ID"), w.generatore("IDANAMAGCOUNTER")},
                               {QStringLiteral("CODICE"), QStringLiteral("SCARPA PELLE")},
                               {QStringLiteral("ESTENSIONE"), QString::fromLatin1(t)},
                               {QStringLiteral("TIPOARTICOLO"), QStringLiteral("F")},
                               {QStringLiteral("DESCRIZIONE1"), QStringLiteral("Scarpa in pelle")},
                               {QStringLiteral("STATUS"), 0},
                               {QStringLiteral("UDM"), QStringLiteral("PA")},
                               {QStringLiteral("PREZZOVENDITA"), 120.0},
                               {QStringLiteral("DATACREAZIONE"), oggi}});

    const qint64 id = w.generatore("IDORDFCOUNTER");
    struct Riga {
        const char *codice, *estensione, *descrizione;
        double quantita, prezzo;
        const char *note, *seriale;
    };
    const Riga righe[] = {
        // Bought by the metre as "Calcola UDM2" writes it: 0,85 MT a piece,
        // the metre's price giving the row's own amount.
        {"MAGL001", nullptr, "Maglia girocollo lana (a metri)", 10, 18.5, "<UDM2=MT;QUDM2=8,5;PREZZOUNIT_UDM2=21,7647>", nullptr},
        {"MAGL002", nullptr, "Maglia scollo V per il cliente", 1, 12, nullptr, "DEMO-OF9040"},
        {"SCARPA PELLE", "385", "Scarpa in pelle", 2, 60, nullptr, nullptr},
        {"SCARPA PELLE", "390", "Scarpa in pelle", 4, 60, nullptr, nullptr},
        {"SCARPA PELLE", "395", "Scarpa in pelle", 3, 60, nullptr, nullptr},
        {"SCARPA PELLE", "400", "Scarpa in pelle", 1, 60, nullptr, nullptr},
    };
    double totale = 0;
    int nriga = 0;
    for (const Riga& r : righe) {
        // The row's amount after its discounts (10% and 5% on the first).
        const double importo = std::round(r.quantita * r.prezzo * (nriga == 0 ? 0.9 * 0.95 : 1.0) * 100) / 100;
        totale += importo;
        w.inserisci("RIGHEORDF", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                  {QStringLiteral("NRIGA"), ++nriga},
                                  {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                                  {QStringLiteral("ESTENSIONECODICE"), r.estensione ? QVariant(QString::fromLatin1(r.estensione)) : QVariant()},
                                  {QStringLiteral("DESCRIZIONE"), QString::fromUtf8(r.descrizione)},
                                  {QStringLiteral("UDM"), QStringLiteral("PZ")},
                                  {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
                                  {QStringLiteral("PREZZOUNITARIO"), r.prezzo},
                                  {QStringLiteral("SCONTO"), nriga == 1 ? QVariant(10.0) : QVariant()},
                                  {QStringLiteral("SCONTO2"), nriga == 1 ? QVariant(5.0) : QVariant()},
                                  {QStringLiteral("IMPORTO"), importo},
                                  {QStringLiteral("CODIVA"), 22},
                                  {QStringLiteral("NOTE"), r.note ? QVariant(QString::fromLatin1(r.note)) : QVariant()},
                                  {QStringLiteral("SERIALE"), r.seriale ? QVariant(QString::fromLatin1(r.seriale)) : QVariant()}});
        // Committed: the article's history reaches the order.
        ScriviMovimentoOrdineDemo(w, {1, "OF", QStringLiteral("Ordine fornitore n. 9040 del %1").arg(oggi.toString(QStringLiteral("dd/MM/yyyy"))),
                                      "CODICEFORNITORE", QStringLiteral("F0001"), r.codice, r.estensione, r.quantita, r.prezzo,
                                      QStringLiteral("ORDF1"), QStringLiteral("9040"), oggi, oggi.addDays(14), id, nriga});
    }
    w.inserisci("ORDF", {{QStringLiteral("ID"), id},
                         {QStringLiteral("LINEA"), QStringLiteral("ORDF1")},
                         {QStringLiteral("DATADOCUMENTO"), oggi},
                         {QStringLiteral("NDOCUMENTO"), QStringLiteral("9040")},
                         {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("OFO")},
                         {QStringLiteral("CODICECLIENTE"), QStringLiteral("F0001")},
                         {QStringLiteral("OPERATORE"), 1},
                         {QStringLiteral("FATTURATO"), 0},
                         {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                         {QStringLiteral("SCARICATO"), 1},
                         {QStringLiteral("SERDOC"), QStringLiteral("ORDF1%1").arg(id, 5, 10, QLatin1Char('0'))},
                         {QStringLiteral("DATACONSEGNA"), oggi.addDays(14)},
                         {QStringLiteral("TOTALEIMPONIBILE"), totale}});
    // The customer-order row the second row is bought for.
    w.esegui(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = 'DEMO-OF9040' WHERE NRIGA = 2 AND CODICEDOCUMENTO = "
                            "(SELECT FIRST 1 ID FROM ORDC WHERE NDOCUMENTO = '9030')"),
             {});
    tr.commit();

    // The supplier's own code of MAGL001, valid from a month ago.
    plat::Transaction tl(&listino);
    tl.start();
    warf::FineTransazione fineListino(tl);
    Scrittura l(listino, tl);
    if (!l.riga(QStringLiteral("SELECT 1 FROM LISTINO WHERE CODICEART2 = 'TA-MG01'"), {})) {
        const auto massimo = l.riga(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM LISTINO"), {});
        l.inserisci("LISTINO", {{QStringLiteral("ID"), massimo ? (*massimo)[0].asInt64() : 1},
                                {QStringLiteral("CODICE"), QStringLiteral("MAGL001")},
                                {QStringLiteral("CODICEART2"), QStringLiteral("TA-MG01")},
                                {QStringLiteral("CODICEFORN"), QStringLiteral("F0001")},
                                {QStringLiteral("DESCRIZIONE"), QStringLiteral("Maglia girocollo lana")},
                                {QStringLiteral("PRLISTINO"), 18.5},
                                {QStringLiteral("DATAINIZIOVALIDITA"), oggi.addDays(-30)}});
    }
    tl.commit();
}

} // namespace warfdemo
