/*
 * Seeds two unrelated tables, the deletion causes and the standard phrases, in one transaction.
 * Each table is tested on its own, so one that has even a single row is left alone while the other
 * can still be filled.
 */
#include "demo/ComandiRigheDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaComandiRigheDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (!w.riga(QStringLiteral("SELECT FIRST 1 1 FROM CAUSALIELIMINAZIONE"), {})) {
        const struct {
            const char *codice, *descrizione;
        } cause[] = {
            {"ERR", "Errore di inserimento"},
            {"ANN", "Annullata dal cliente"},
            {"SOS", "Articolo sostituito"},
        };
        // The texts are read as Latin-1, which is enough while they stay plain ASCII; an accented
        // letter in a UTF-8 source would be stored as two characters.
        for (const auto& c : cause)
            w.inserisci("CAUSALIELIMINAZIONE", {{QStringLiteral("CODICE"), QString::fromLatin1(c.codice)},
                                                {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(c.descrizione)}});
    }
    if (!w.riga(QStringLiteral("SELECT FIRST 1 1 FROM FRASI"), {})) {
        // The CLIENTI.RAGSOC marker is stored as it stands, since nothing here replaces it. The
        // two phrases have opposite flags, so both values of each flag occur.
        const struct {
            int codice;
            const char *titolo, *testo;
            int descrizioneAggiuntiva, esclusaFattura;
        } frasi[] = {
            {1, "Consegna", "Merce consegnata a <CLIENTI.RAGSOC> e controllata al ricevimento: nessun danno visibile "
                            "agli imballi.", 1, 0},
            {2, "Reso", "Merce resa in conto visione, da restituire entro trenta giorni dalla data del documento.", 0, 1},
        };
        for (const auto& f : frasi)
            w.inserisci("FRASI", {{QStringLiteral("CODICE"), f.codice},
                                  {QStringLiteral("TITOLO"), QString::fromLatin1(f.titolo)},
                                  {QStringLiteral("MEMOFRASI"), QString::fromLatin1(f.testo)},
                                  {QStringLiteral("DESCAGG"), f.descrizioneAggiuntiva},
                                  {QStringLiteral("ESCLFATT"), f.esclusaFattura}});
    }
    tr.commit();
}

} // namespace warfdemo
