/*
 * Prepares one customer order to be verified by scanning, and gives one of its articles a third
 * code to scan. The customer's reference is both written on the order and looked for at the start,
 * which keeps a second run from adding another order.
 */
#include "demo/BarcodeOrdiniDemo.h"

#include <QDate>

#include "demo/OrdiniDemo.h"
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
    // Sets the code only on the article without extension and only where none is present, so a
    // code entered by the user stays.
    w.esegui(QStringLiteral("UPDATE ANAMAG SET CODICE3 = :C3 WHERE CODICE = 'MAGL002' AND ESTENSIONE IS NULL "
                            "AND CODICE3 IS NULL"),
             {{QStringLiteral("C3"), kCodice3}});
    // The pieces are 4 + 3 + 3 = 10; the description row between them adds none. kRiferimento must
    // stay the order's reference, or the check above would no longer find it.
    ScriviOrdineDemo(w,
                     {"ORDC1", "C0001", false,
                      {{"MAGL001", nullptr, 4}, {"CAMI001", "M", 3}, {nullptr, nullptr, 0, true, "Consegna al magazzino di Prato"},
                       {"MAGL002", nullptr, 3}},
                      kRiferimento},
                     QDate::currentDate());
    tr.commit();
}

} // namespace warfdemo
