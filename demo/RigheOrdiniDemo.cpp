/*
 * Writes one customer order with five rows, and a setting for checking them, in one transaction.
 * Two tests come before any write: the order must not be there yet and the ORDC1 line must exist.
 * Either one ends the load with nothing changed.
 */
#include "demo/RigheOrdiniDemo.h"

#include <QDate>

#include "demo/OrdiniDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// Passed to the order as its reference and looked for in NUMEROORDINECLI on the next run; changing
// it would let a second order in.
const QString kRiferimento = QStringLiteral("DEMO RIGHE");

} // namespace

void CaricaRigheOrdiniDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (w.riga(QStringLiteral("SELECT 1 FROM ORDC WHERE NUMEROORDINECLI = :RIF"), {{QStringLiteral("RIF"), kRiferimento}}))
        return;
    if (!w.riga(QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = 'ORDC1'"), {})) return;
    // Closing the rows tells of quantities without a price.
    if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = 'ControlloTestoDoc4'"), {}))
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                "'ControlloTestoDoc4', '1')"),
                 {});
    // MAGL001 comes twice, with quantities 2 and 1, as separate rows. The writer works through w,
    // so the order is kept by the commit below.
    ScriviOrdineDemo(w,
                     {"ORDC1", "C0001", false,
                      {{"MAGL001", nullptr, 2}, {"CAMI001", "M", 1}, {"MAGL002", nullptr, 3, false}, {"CINT001", nullptr, 4},
                       {"MAGL001", nullptr, 1}},
                      kRiferimento},
                     QDate::currentDate());
    tr.commit();
}

} // namespace warfdemo
