/*
 * Adds three articles that form a chain through CODICEARTCOLL, each checked and inserted on its
 * own within one transaction. An article already in the archive is skipped whole, so its link is
 * not restored if it was changed.
 */
#include "demo/LookupOrdiniDemo.h"

#include <QDate>
#include <QVariant>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaLookupOrdiniDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    const QDate oggi = QDate::currentDate();
    struct Articolo {
        const char *codice, *descrizione, *collegato;
        double prezzo;
    };
    // Ordered from the end of the chain, so that a linked article is in the archive before the one
    // that names it: VUOTODAM, then CESTO, then DAMIGIANA.
    const Articolo articoli[] = {
        {"VUOTODAM", "Vuoto a rendere damigiana", nullptr, 2.00},
        {"CESTO", "Cesto in vimini per damigiana", "VUOTODAM", 4.50},
        {"DAMIGIANA", "Damigiana vino 5 l", "CESTO", 18.00},
    };
    for (const Articolo& a : articoli) {
        // The check is by code alone, whatever the extension, while the insert below passes a null
        // extension.
        if (w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = :CODICE"), {{QStringLiteral("CODICE"), QString::fromLatin1(a.codice)}}))
            continue;
        InserisciArticoloDemo(w, QString::fromLatin1(a.codice), QVariant(),
                              {{QStringLiteral("DESCRIZIONE1"), QString::fromUtf8(a.descrizione)},
                               {QStringLiteral("UDM"), QStringLiteral("PZ")},
                               {QStringLiteral("CODIVA"), 22},
                               {QStringLiteral("PREZZOVENDITA"), a.prezzo},
                               {QStringLiteral("CODICEARTCOLL"), a.collegato ? QVariant(QString::fromLatin1(a.collegato)) : QVariant()},
                               {QStringLiteral("STATUS"), 0},
                               {QStringLiteral("DATACREAZIONE"), oggi},
                               {QStringLiteral("DATAULTIMAMODIFICA"), oggi}});
    }
    tr.commit();
}

} // namespace warfdemo
