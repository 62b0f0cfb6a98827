/*
 * Inserts a small table of articles through one transaction and gives the kit a barcode, all
 * sharing the single commit at the end. The presence of PENNA01 stands for the whole load, so a
 * later run leaves before the first write and touches neither the articles nor the kit.
 */
#include "demo/CassaCorrispDemo.h"

#include <QDate>
#include <QVariant>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

const QString S(const char* s) { return QString::fromUtf8(s); }

// The status is copied to ANAMAG unchanged; the torch is the one entry that carries 1.
struct ArticoloCassa {
    const char* codice;
    const char* descrizione;
    const char* barcode;
    double prezzo;
    int status;
};

const ArticoloCassa kArticoli[] = {
    {"PENNA01", "Penna a sfera blu", "8003000000011", 1.50, 0},
    {"QUAD01", "Quaderno A4 a righe", "8003000000028", 2.80, 0},
    {"TORCIA01", "Torcia tascabile (fuori produzione)", "8003000000035", 9.90, 1},
};

} // namespace

void CaricaCassaCorrispDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (w.riga(S("SELECT 1 FROM ANAMAG WHERE CODICE = 'PENNA01'"), {})) return;
    const QDate oggi = QDate::currentDate();
    for (const ArticoloCassa& a : kArticoli) {
        // One generated id goes into both ANAMAG and ANAMAG2, which keeps the two rows of an
        // article paired.
        const qint64 id = w.generatore("IDANAMAGCOUNTER");
        w.inserisci("ANAMAG", {{S("ID"), id},
                               {S("CODICE"), S(a.codice)},
                               {S("CODICE2"), S(a.barcode)},
                               {S("DESCRIZIONE1"), S(a.descrizione)},
                               {S("UDM"), S("PZ")},
                               {S("CODIVA"), 22},
                               {S("PREZZOVENDITA"), a.prezzo},
                               {S("STATUS"), a.status},
                               {S("DATACREAZIONE"), oggi},
                               {S("DATAULTIMAMODIFICA"), oggi}});
        w.inserisci("ANAMAG2", {{S("ID"), id}, {S("CODICE"), S(a.codice)}});
    }
    // The kit's scan offers its explosion.
    w.esegui(S("UPDATE ANAMAG SET CODICE2 = '8003000000042' WHERE CODICE = 'KIT05' AND CODICE2 IS NULL"), {});
    tr.commit();
}

} // namespace warfdemo
