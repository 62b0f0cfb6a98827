#include "demo/CambioLineaDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaCambioLineaDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Once: the mark of the incoming line goes with the picking list, so
    // that a list the user converted is not written again.
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM LINEE WHERE NOME = 'DCAR1' AND "
                              "COALESCE(MODELLOPERSONALIZZAZIONI, '') <> ''"),
               {}))
        return;
    // The incoming line of the leather supplier: "Stampa Etic. Art." opens
    // the leather labels.
    w.esegui(QStringLiteral("UPDATE LINEE SET MODELLOPERSONALIZZAZIONI = 'ZEPPOLINAKS' WHERE NOME = 'DCAR1'"), {});

    // A picking list: an outgoing note dated 1 January 1900, not moved.
    const qint64 id = w.generatore("IDDDTCOUNTER");
    const struct {
        const char *codice, *descrizione;
        double quantita, prezzo;
    } righe[] = {{"MAGL001", "Maglia da prelevare", 2, 25}, {"CINT001", "Cintura da prelevare", 1, 18}};
    double totale = 0;
    for (const auto& r : righe) totale += r.quantita * r.prezzo;
    w.inserisci("DDT", {{QStringLiteral("ID"), id},
                        {QStringLiteral("LINEA"), QStringLiteral("DDT1")},
                        {QStringLiteral("DATADOCUMENTO"), QDate(1900, 1, 1)},
                        {QStringLiteral("NDOCUMENTO"), QStringLiteral("9101")},
                        {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("DDTV")},
                        {QStringLiteral("CODICECLIENTE"), QStringLiteral("C0001")},
                        {QStringLiteral("SCARICATO"), 0},
                        {QStringLiteral("FATTURATO"), 0},
                        {QStringLiteral("TOTALEIMPONIBILE"), totale}});
    int n = 0;
    for (const auto& r : righe)
        w.inserisci("RIGHEDDT", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                 {QStringLiteral("NRIGA"), ++n},
                                 {QStringLiteral("CODICEARTICOLO"), QString::fromUtf8(r.codice)},
                                 {QStringLiteral("DESCRIZIONE"), QString::fromUtf8(r.descrizione)},
                                 {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
                                 {QStringLiteral("PREZZOUNITARIO"), r.prezzo},
                                 {QStringLiteral("IMPORTO"), r.quantita * r.prezzo},
                                 {QStringLiteral("CODIVA"), 22}});

    tr.commit();
}

} // namespace warfdemo
