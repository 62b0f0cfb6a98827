/*
 * Adds up to two standard phrases to FRASI, stopping as soon as the table holds four. The count
 * and the highest code are read once and then kept up in memory, so each new phrase takes the next
 * free code.
 */
#include "demo/RicercheCorrispDemo.h"

#include <QVariant>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaRicercheCorrispDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    const auto conta = w.riga(QStringLiteral("SELECT COUNT(*), COALESCE(MAX(CODICE), 0) FROM FRASI"), {});
    int presenti = conta ? (*conta)[0].asInteger() : 0;
    int codice = conta ? (*conta)[1].asInteger() : 0;
    const QString frasi[][2] = {
        {QStringLiteral("Garanzia"),
         QStringLiteral("Garanzia di ventiquattro mesi dalla data dello scontrino per i difetti di fabbricazione, "
                        "con lo scontrino come prova.")},
        {QStringLiteral("Saluti"), QStringLiteral("Grazie per l'acquisto\r\rArrivederci")},
    };
    for (const auto& f : frasi) {
        // With three phrases present only the first is added; with four or more, none. Codes go on
        // from the highest: if that is 7, the next is 8.
        if (presenti >= 4) break;
        w.inserisci("FRASI", {{QStringLiteral("CODICE"), ++codice},
                              {QStringLiteral("TITOLO"), f[0]},
                              {QStringLiteral("MEMOFRASI"), f[1]},
                              {QStringLiteral("DESCAGG"), 0},
                              {QStringLiteral("ESCLFATT"), 0}});
        ++presenti;
    }
    tr.commit();
}

} // namespace warfdemo
