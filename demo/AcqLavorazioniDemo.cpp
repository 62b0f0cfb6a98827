/*
 * Switches on the processing acquisition in the company archive and adds the processing and the
 * work steps to try it with. Each insert is preceded by a lookup of its own key, so a second run
 * adds only what is missing and leaves existing rows as they are. All the writes share one
 * transaction, committed at the end.
 */
#include "demo/AcqLavorazioniDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaAcqLavorazioniDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);

    // The rows bar shows "Ac&q. Lavorazioni".
    if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"),
                {{QStringLiteral("NOME"), QStringLiteral("AbilitaAcqLavDDT")}}))
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, '1')"),
                 {{QStringLiteral("NOME"), QStringLiteral("AbilitaAcqLavDDT")}});

    const QString lavorazione = QStringLiteral("RICAMO");
    if (!w.riga(QStringLiteral("SELECT 1 FROM LAVORAZ WHERE CODICE = :C"), {{QStringLiteral("C"), lavorazione}}))
        w.inserisci("LAVORAZ", {{QStringLiteral("CODICE"), lavorazione},
                                {QStringLiteral("DESCRIZIONE"), QStringLiteral("Ricamo logo aziendale")}});
    // Quantity to work and quantity already worked: the first step has 3 left (4 less 1), the
    // second all 20.
    const struct {
        const char *barcode, *materiale, *prodotto;
        double quantita, lavorata;
    } passi[] = {{"LAV000001", "MAGL001", "MAGL002", 4, 1}, {"LAV000002", "CAMI001", "MAGL002", 20, 0}};
    for (const auto& p : passi) {
        // Both the material and the product must be in the register; otherwise only this step is
        // skipped and the loop goes on.
        if (!LeggiArticoloDemo(w, p.materiale, nullptr) || !LeggiArticoloDemo(w, p.prodotto, nullptr)) continue;
        // The barcode identifies the step, so progress already recorded on it is not reset.
        if (w.riga(QStringLiteral("SELECT 1 FROM BARCODEUNICILAV WHERE BARCODELAVORAZIONE = :B"),
                   {{QStringLiteral("B"), QString::fromLatin1(p.barcode)}}))
            continue;
        w.inserisci("BARCODEUNICILAV", {{QStringLiteral("BARCODELAVORAZIONE"), QString::fromLatin1(p.barcode)},
                                        {QStringLiteral("ARTICOLOPRECEDENTE"), QString::fromLatin1(p.materiale)},
                                        {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(p.prodotto)},
                                        {QStringLiteral("LAVORAZIONE"), lavorazione},
                                        {QStringLiteral("QUANTITA"), p.quantita},
                                        {QStringLiteral("QUANTITALAVORATA"), p.lavorata}});
    }
    tr.commit();
}

} // namespace warfdemo
