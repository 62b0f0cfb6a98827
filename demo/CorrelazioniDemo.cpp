/*
 * Writes the setting that enables supplier-order links and three customer orders for one article,
 * all under a single commit. The setting's row also marks the load as done.
 */
#include "demo/CorrelazioniDemo.h"

#include "demo/OrdiniDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaCorrelazioniDemo(plat::Database& ditta, const QDate& data)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    const QString nome = QStringLiteral("AbilitaCorrelazioniOrdFor");
    // A company that already has the setting, whatever its value, gets no demo orders either.
    if (w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME"), {{QStringLiteral("NOME"), nome}})) return;
    w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, '1')"),
             {{QStringLiteral("NOME"), nome}});
    // The link serials come from the serial counter.
    if (!w.riga(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'SERIALE_COUNTER'"), {}))
        w.esegui(QStringLiteral("CREATE SEQUENCE SERIALE_COUNTER"), {});
    // The supplier row holds 12 pieces: 4 and 8 fit in it and together use it up, while 20 exceeds
    // it.
    ScriviOrdineDemo(w, {"ORDC1", "C0001", true, {{"CAMI001", "M", 4}}}, data.addDays(-3));
    ScriviOrdineDemo(w, {"ORDC1", "C0002", true, {{"CAMI001", "M", 8}}}, data.addDays(-2));
    ScriviOrdineDemo(w, {"ORDC1", "C0003", true, {{"CAMI001", "M", 20}}}, data.addDays(-1));
    tr.commit();
}

} // namespace warfdemo
