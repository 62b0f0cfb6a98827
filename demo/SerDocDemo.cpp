#include "demo/SerDocDemo.h"

#include <QDate>

#include "demo/OrdiniDemo.h"
#include "demo/ScritturaDemo.h"
#include "documents/core/lista/PaginaLista.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaSerDocDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);

    // The first note of DDT1 gets the barcode its line and ID give it.
    if (!w.riga(QStringLiteral("SELECT 1 FROM DDT WHERE LINEA = 'DDT1' AND SERDOC IS NOT NULL"), {})) {
        if (const auto n = w.riga(QStringLiteral("SELECT FIRST 1 ID FROM DDT WHERE LINEA = 'DDT1' ORDER BY ID"), {})) {
            const qint64 id = (*n)[0].asInt64();
            w.esegui(QStringLiteral("UPDATE DDT SET SERDOC = :SERDOC WHERE ID = :ID"),
                     {{QStringLiteral("SERDOC"), warf::SerDocAtteso(QStringLiteral("DDT1"), id)}, {QStringLiteral("ID"), id}});
        }
    }

    // A committed order of the head-office order line, to become a note by its barcode.
    const OrdineDemo ordine{"ORDC2", "C0001", true, {{"MAGL001", nullptr, 2}, {"CINT001", nullptr, 1}},
                            QStringLiteral("DEMO SERDOC")};
    const bool scritto =
        w.riga(QStringLiteral("SELECT 1 FROM ORDC WHERE NUMEROORDINECLI = :RIF"), {{QStringLiteral("RIF"), ordine.riferimento}})
            .has_value();
    if (!scritto && w.riga(QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = 'ORDC2'"), {}))
        ScriviOrdineDemo(w, ordine, QDate::currentDate());
    tr.commit();
}

} // namespace warfdemo
