/*
 * Sets which document lines may produce and records a launch for the first incoming note, in one
 * transaction. The setting AbilitaProduzSerDoc is both part of the data and the marker of an
 * earlier load.
 */
#include "demo/ProduzioneNoteDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaProduzioneNoteDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM TABX WHERE NOME = 'AbilitaProduzSerDoc'"), {})) return;
    w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
             {{QStringLiteral("NOME"), QStringLiteral("AbilitaProduzSerDoc")}, {QStringLiteral("TESTO"), QStringLiteral("1")}});
    // Both updates rely on the lines being there already; for a missing line they change nothing
    // and raise no error.
    w.esegui(QStringLiteral("UPDATE LINEE SET ABILITAPRODUZIONI = 0 WHERE NOME = :LINEA"),
             {{QStringLiteral("LINEA"), QStringLiteral("DDT1")}});
    w.esegui(QStringLiteral("UPDATE LINEE SET ABILITAPRODUZIONI = 1 WHERE NOME = :LINEA"),
             {{QStringLiteral("LINEA"), QStringLiteral("DCAR1")}});
    // The first incoming note of DCAR1 already has its launch.
    if (w.riga(QStringLiteral("SELECT FIRST 1 ID FROM DDTCAR WHERE LINEA = 'DCAR1' ORDER BY ID"), {})) {
        // Selects the note with the same filter and order as the check above, so both see the same
        // one. Without that check a launch number would be drawn even with no note to attach it
        // to. The launch date is fixed, not the current day.
        w.esegui(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, IDDOC, LINEADOC) "
                                "SELECT FIRST 1 :CODICE, :DATA, ID, LINEA FROM DDTCAR WHERE LINEA = 'DCAR1' ORDER BY ID"),
                 {{QStringLiteral("CODICE"), w.generatore("CODICESTOPRODUZCOUNTER")}, {QStringLiteral("DATA"), QDate(2024, 7, 1)}});
    }
    tr.commit();
}

} // namespace warfdemo
