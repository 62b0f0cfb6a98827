#include "demo/StampaOrdCDemo.h"

#include <QDate>

#include "demo/ModelliStampaDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

QByteArray layout(const char* titolo, bool ubicazioni)
{
    QString colonne = QStringLiteral(
        "[Colonna1]\nCampo=NRIGA\nTitolo=N.\nLarghezza=10\nAllineamento=2\n\n"
        "[Colonna2]\nCampo=CODICEARTICOLO\nTitolo=Codice\nLarghezza=30\n\n"
        "[Colonna3]\nCampo=DESCRIZIONE\nTitolo=Descrizione\nLarghezza=70\n\n"
        "[Colonna4]\nCampo=UDM\nTitolo=UM\nLarghezza=12\n\n"
        "[Colonna5]\nCampo=QUANTITAINCIFRE\nTitolo=Quantità\nLarghezza=22\nAllineamento=2\nDecimali=2\n\n"
        "[Colonna6]\nCampo=QUDM2VALORE\nTitolo=Q. UDM2\nLarghezza=20\nAllineamento=2\nDecimali=2\n\n");
    colonne += ubicazioni ? QStringLiteral("[Colonna7]\nCampo=UBICAZIONE\nTitolo=Ubicazione\nLarghezza=24\n")
                          : QStringLiteral("[Colonna7]\nCampo=PREZZOUNITARIO\nTitolo=Prezzo\nLarghezza=22\nAllineamento=2\nDecimali=2\n");
    return (QStringLiteral(
                "[ReportWarf]\nVersione=1\nTipo=Lista\nPagina=A4\nOrientamento=Verticale\nMargineSinistro=12\n"
                "MargineSuperiore=12\nCarattere=Arial\nDimensioneCarattere=9\nDimensioneTitolo=13\n"
                "Titolo=%1 n. {NDOCUMENTO} del {DATADOCUMENTO} ({SERDOC})\n"
                "Intestazione1=Cliente: {RAGSOC} - {INDIRIZZO} {CAP} {CITTA} {PROVINCIA}\n"
                "Intestazione2=Destinazione: {RAGSOCDEST} {INDIRIZZODEST} {CITTADEST} (ordine: {RAGSOCDESTMERCE})\n"
                "Intestazione3=Pagamento: {PAGAMENTO}   Consegna: {DATACONSEGNA}\n"
                "PiePagina1=Totale da pagare {TOTALEDAPAGARE}   Totale UDM2 {TOTALEQUDM2}\n"
                "NumeraPagine=1\nAltezzaRiga=6\nGriglia=1\nTroncaTesti=1\n\n") +
            colonne)
        .arg(QString::fromUtf8(titolo))
        .toUtf8();
}

} // namespace

void CaricaStampaOrdCDemo(plat::Database& ditta, const QString& cartellaBin)
{
    ScriviModelliMancanti(cartellaBin, {{QStringLiteral("OrdC.LST"), layout("Ordine cliente", false)},
                                        {QStringLiteral("ORDU.LST"), layout("Ordine cliente (prelievo)", true)}});

    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // The orders' raw labels go to the test label queue, each user's setting.
    for (const int utente : {1, 2, 3})
        if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = 'StampanteEtichetteArt' AND UTENTE = :U"), {{QStringLiteral("U"), utente}}))
            w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                    "'StampanteEtichetteArt', :TESTO, :U)"),
                     {{QStringLiteral("TESTO"), QStringLiteral("ETICHETTE")}, {QStringLiteral("U"), utente}});
    tr.commitRetaining();
    if (!w.riga(QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = 'ORDC1'"), {})) return;
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM RIGHEORDC WHERE DESCRIZIONE = 'Maglia da stampare, riga 30 di 30'"), {})) return;
    const QDate oggi = QDate::currentDate();
    auto ordine = [&](const QString& numero, int righe, bool completo) {
        const auto g = w.riga(QStringLiteral("SELECT GEN_ID(IDORDCCOUNTER, 1) FROM RDB$DATABASE"), {});
        const qint64 id = g ? (*g)[0].asInt64() : 0;
        w.inserisci("ORDC", {{QStringLiteral("ID"), id},
                             {QStringLiteral("LINEA"), QStringLiteral("ORDC1")},
                             {QStringLiteral("DATADOCUMENTO"), oggi},
                             {QStringLiteral("NDOCUMENTO"), numero},
                             {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("OCL")},
                             {QStringLiteral("CODICECLIENTE"), QStringLiteral("C0001")},
                             {QStringLiteral("CODICEINTESTATARIOFATT"), completo ? QVariant(QStringLiteral("C0002")) : QVariant()},
                             {QStringLiteral("RAGSOCDEST"), completo ? QVariant(QStringLiteral("IDEM")) : QVariant()},
                             {QStringLiteral("NOTE"), QStringLiteral("Consegnare al magazzino dell'ingresso B")},
                             {QStringLiteral("OPERATORE"), 1},
                             {QStringLiteral("FATTURATO"), 0},
                             {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                             {QStringLiteral("SCARICATO"), 0},
                             {QStringLiteral("SERDOC"), QStringLiteral("ORDC1%1").arg(id, 5, 10, QLatin1Char('0'))},
                             {QStringLiteral("DATACONSEGNA"), oggi.addDays(7)},
                             {QStringLiteral("TOTALEIMPONIBILE"), 10.0 * righe}});
        for (int n = 1; n <= righe; ++n) {
            QString note;
            if (completo && n % 5 == 0) note = QStringLiteral("<Q UDM2=%1,5>").arg(n / 5);
            if (completo && n == 1) note += QStringLiteral("<fotoanamag: immagini/maglia.jpg>");
            w.inserisci("RIGHEORDC", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                      {QStringLiteral("NRIGA"), n},
                                      {QStringLiteral("CODICEARTICOLO"), QStringLiteral("MAGL001")},
                                      {QStringLiteral("DESCRIZIONE"),
                                       completo ? QStringLiteral("Maglia da stampare, riga %1 di %2").arg(n).arg(righe)
                                                : QStringLiteral("Maglia, riga %1 di %2").arg(n).arg(righe)},
                                      {QStringLiteral("UDM"), QStringLiteral("PZ")},
                                      {QStringLiteral("QUANTITAINCIFRE"), 1.0},
                                      {QStringLiteral("PREZZOUNITARIO"), 10.0},
                                      {QStringLiteral("IMPORTO"), 10.0},
                                      {QStringLiteral("CODIVA"), 22},
                                      {QStringLiteral("NOTE"), note.isEmpty() ? QVariant() : QVariant(note)}});
        }
    };
    ordine(QStringLiteral("9030"), 30, true);
    ordine(QStringLiteral("9003"), 3, false);
    tr.commit();
}

} // namespace warfdemo
