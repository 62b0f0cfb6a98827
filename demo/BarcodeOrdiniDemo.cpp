#include "demo/BarcodeOrdiniDemo.h"

#include <QDate>
#include <cmath>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

const QString kRiferimento = QStringLiteral("DEMO BARCODE");
// The third code MAGL002 is scanned by.
const QString kCodice3 = QStringLiteral("8009876543210");

} // namespace

void CaricaBarcodeOrdiniDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (w.riga(QStringLiteral("SELECT 1 FROM ORDC WHERE NUMEROORDINECLI = :RIF"), {{QStringLiteral("RIF"), kRiferimento}}))
        return;
    if (!w.riga(QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = 'ORDC1'"), {})) return;
    w.esegui(QStringLiteral("UPDATE ANAMAG SET CODICE3 = :C3 WHERE CODICE = 'MAGL002' AND ESTENSIONE IS NULL "
                            "AND CODICE3 IS NULL"),
             {{QStringLiteral("C3"), kCodice3}});
    struct Riga {
        const char* codice;
        const char* estensione;
        double quantita;
    };
    const Riga righe[] = {{"MAGL001", nullptr, 4}, {"CAMI001", "M", 3}, {nullptr, nullptr, 0}, {"MAGL002", nullptr, 3}};
    const qint64 id = w.generatore("IDORDCCOUNTER");
    const QStringList numeri =
        w.colonna(QStringLiteral("SELECT NDOCUMENTO FROM ORDC WHERE LINEA = 'ORDC1' AND NDOCUMENTO IS NOT NULL"), {});
    int massimo = 0;
    for (const QString& n : numeri) massimo = std::max(massimo, n.toInt());
    double totale = 0;
    int nriga = 0;
    for (const Riga& r : righe) {
        if (!r.codice) {
            w.inserisci("RIGHEORDC", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                      {QStringLiteral("NRIGA"), ++nriga},
                                      {QStringLiteral("DESCRIZIONE"), QStringLiteral("Consegna al magazzino di Prato")}});
            continue;
        }
        const std::optional<ArticoloDemo> a = LeggiArticoloDemo(w, r.codice, r.estensione);
        if (!a) continue;
        const double importo = std::round(r.quantita * a->prezzoVendita * 100.0) / 100.0;
        totale += importo;
        w.inserisci("RIGHEORDC", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                  {QStringLiteral("NRIGA"), ++nriga},
                                  {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                                  {QStringLiteral("ESTENSIONECODICE"),
                                   r.estensione ? QVariant(QString::fromLatin1(r.estensione)) : QVariant()},
                                  {QStringLiteral("DESCRIZIONE"), a->descrizione},
                                  {QStringLiteral("UDM"), a->udm},
                                  {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
                                  {QStringLiteral("PREZZOUNITARIO"), a->prezzoVendita},
                                  {QStringLiteral("IMPORTO"), importo},
                                  {QStringLiteral("CODIVA"), a->codIva}});
    }
    w.inserisci("ORDC", {{QStringLiteral("ID"), id},
                         {QStringLiteral("LINEA"), QStringLiteral("ORDC1")},
                         {QStringLiteral("DATADOCUMENTO"), QDate::currentDate()},
                         {QStringLiteral("NDOCUMENTO"), QStringLiteral("%1").arg(massimo + 1, 4, 10, QLatin1Char('0'))},
                         {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("OCL")},
                         {QStringLiteral("CODICECLIENTE"), QStringLiteral("C0001")},
                         {QStringLiteral("OPERATORE"), 1},
                         {QStringLiteral("FATTURATO"), 0},
                         {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                         {QStringLiteral("SCARICATO"), 0},
                         {QStringLiteral("NUMEROORDINECLI"), kRiferimento},
                         {QStringLiteral("SERDOC"), QStringLiteral("ORDC1%1").arg(id, 5, 10, QLatin1Char('0'))},
                         {QStringLiteral("TOTALEIMPONIBILE"), std::round(totale * 100.0) / 100.0}});
    tr.commit();
}

} // namespace warfdemo
