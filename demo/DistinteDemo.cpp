/*
 * Writes a demo kit article, its bill of materials and one customer's technical notes in a single
 * transaction. The bill rows come from a constant table and hang on the kit by its code, "KIT001",
 * while the two article tables share one generated id. Every write goes through the same
 * Scrittura, so all of it becomes permanent together at the final commit.
 */
#include "demo/DistinteDemo.h"

#include <QDate>
#include <QVariant>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// One bill row as literals; the kit's code, the row number and the unit "PZ" are the same for the
// whole bill or counted, so the loop supplies them.
struct ComponenteDemo {
    const char* codice;
    double quantita;
    const char* descrizione;
    double prezzo;
    int noStampaFt;
};

// Three components of two suppliers; the belt is not printed on invoices.
const ComponenteDemo kComponenti[] = {
    {"MAGL001", 1, "Maglia girocollo lana", 39.90, 0},
    {"MAGL002", 2, "Maglia scollo V cotone", 29.90, 0},
    {"CINT001", 1, "Cintura cuoio", 19.90, 1},
};

} // namespace

void CaricaDistinteDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    // Declared after tr and so destroyed before it, on the normal path and when a statement
    // throws.
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Drawn once and used for both ANAMAG and ANAMAG2, which must agree on the id as well as the
    // code.
    const qint64 id = w.generatore("IDANAMAGCOUNTER");
    const QDate oggi = QDate::currentDate();
    // The price of 99.00 is a literal of its own, not a total of the bill; changing a component's
    // price leaves it as it is.
    w.inserisci("ANAMAG", {{QStringLiteral("ID"), id},
                           {QStringLiteral("CODICE"), QStringLiteral("KIT001")},
                           {QStringLiteral("DESCRIZIONE1"), QStringLiteral("Kit regalo maglie e cintura")},
                           {QStringLiteral("TIPOARTICOLO"), QStringLiteral("K")},
                           {QStringLiteral("UDM"), QStringLiteral("PZ")},
                           {QStringLiteral("CODIVA"), 22},
                           {QStringLiteral("PREZZOVENDITA"), 99.00},
                           {QStringLiteral("STATUS"), 0},
                           {QStringLiteral("DATACREAZIONE"), oggi},
                           {QStringLiteral("DATAULTIMAMODIFICA"), oggi}});
    w.inserisci("ANAMAG2", {{QStringLiteral("ID"), id}, {QStringLiteral("CODICE"), QStringLiteral("KIT001")}});
    int nriga = 0;
    // The counter is raised before use, so NRIGA runs 1, 2, 3 in table order: MAGL001, MAGL002,
    // CINT001.
    for (const ComponenteDemo& c : kComponenti)
        w.inserisci("DISTINT", {{QStringLiteral("CODICEARTICOLO"), QStringLiteral("KIT001")},
                                {QStringLiteral("ESTENSIONECODICE"), QStringLiteral("0")},
                                {QStringLiteral("NRIGA"), ++nriga},
                                {QStringLiteral("CODICECOMPONENTE"), QString::fromLatin1(c.codice)},
                                {QStringLiteral("QUANTITACOMPONENTE"), c.quantita},
                                {QStringLiteral("UDM"), QStringLiteral("PZ")},
                                {QStringLiteral("DESCRIZIONECOMPONENTE"), QString::fromLatin1(c.descrizione)},
                                {QStringLiteral("PREZZO"), c.prezzo},
                                {QStringLiteral("NOSTAMPAFT"), c.noStampaFt}});
    // Replaces the whole notes field. The mode tag stands on its own line, after the CR LF.
    w.esegui(QStringLiteral("UPDATE CLIENTI SET NOTETECNICHE = :NOTE WHERE CODICE = :CODICE"),
             {{QStringLiteral("NOTE"), QStringLiteral("Consegna al mattino.\r\n<TIPO ESPLOSIONE DISTINTA=3>")},
              {QStringLiteral("CODICE"), QStringLiteral("C0002")}});
    tr.commit();
}

} // namespace warfdemo
