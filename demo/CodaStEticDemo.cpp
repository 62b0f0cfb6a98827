/*
 * Fills the label queue of user 1 once: in a single transaction it stops if CODASTETIC holds any
 * row, and otherwise queues up to three articles of type C.
 */
#include "demo/CodaStEticDemo.h"

#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "printing/labels/CodaStEtic.h"

namespace warfdemo {

void CaricaCodaStEticDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    QList<int> articoli;
    {
        plat::Statement st(&ditta, &tr);
        st.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CODASTETIC"));
        st.execQuery();
        if (!st.eof()) return;
        st.close();
        st.setSql(QStringLiteral("SELECT FIRST 3 ID FROM ANAMAG WHERE TIPOARTICOLO = 'C' ORDER BY ID"));
        for (st.execQuery(); !st.eof(); st.next()) articoli << st.field(0).asInteger();
    }
    warf::TCodaStEtic coda(&ditta, 1);
    coda.Magazzino = 1;
    int n = 0;
    // The counter rises before the doubling, so three articles get 2, 4 and 6; with none found
    // nothing is queued.
    for (int id : articoli) coda.Accoda(id, ++n * 2);
    tr.commit();
}

} // namespace warfdemo
