/*
 * Gives the DDT lines a sequence of field steps and one article a sales unit, in a single
 * transaction. The two parts are independent: an archive that has its own sequence can still
 * receive the unit, and values already set are not overwritten.
 */
#include "demo/RigheDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaRigheDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // A single DDT step counts as a sequence, so the new steps are not mixed with existing ones.
    if (!w.riga(QStringLiteral("SELECT 1 FROM SEQINVIO WHERE TIPOLINEA = :TIPO"), {{QStringLiteral("TIPO"), QStringLiteral("DDT")}})) {
        const struct {
            const char *origine, *destinazione, *decodifica, *nuovo;
        } passi[] = {
            {"CODICEARTICOLO", "QUANTITAINCIFRE", "1", "0"},
            {"QUANTITAINCIFRE", "PREZZOUNITARIO", "0", "0"},
            {"PREZZOUNITARIO", "CODICEARTICOLO", "0", "1"},
        };
        // Each step starts from the field where the one before it ends, and the last returns to
        // CODICEARTICOLO with NUOVORECORD set, which closes the circle on a new row.
        for (const auto& p : passi)
            w.inserisci("SEQINVIO", {{QStringLiteral("TIPOLINEA"), QStringLiteral("DDT")},
                                     {QStringLiteral("CAMPOORIGINE"), QString::fromLatin1(p.origine)},
                                     {QStringLiteral("CAMPODESTINAZIONE"), QString::fromLatin1(p.destinazione)},
                                     {QStringLiteral("DECODIFICAARTICOLO"), QString::fromLatin1(p.decodifica)},
                                     {QStringLiteral("NUOVORECORD"), QString::fromLatin1(p.nuovo)},
                                     {QStringLiteral("ABILITAECC"), QStringLiteral("0")}});
    }
    // Sold by boxes of 6.
    w.esegui(QStringLiteral("UPDATE ANAMAG SET UNITADIVENDITA = 6 WHERE CODICE = :CODICE AND UNITADIVENDITA IS NULL"),
             {{QStringLiteral("CODICE"), QStringLiteral("BOTT001")}});
    tr.commit();
}

} // namespace warfdemo
