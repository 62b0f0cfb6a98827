/*
 * Sets up stock by location for one article, so that picking has a choice between a shelf and a
 * pallet. It builds on the locations and classes that CaricaUbicazioniDemo writes and has to run
 * after it. Each step leaves existing values as they are, so it can be repeated.
 */
#include "demo/UbicazioniNoteDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// A null pointer becomes a null value, any other string its text.
QVariant t(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

} // namespace

void CaricaUbicazioniNoteDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // The pallet location in warehouse 1 stands for the whole register. Without it there is
    // nowhere to put the stock, and nothing is written.
    if (!w.riga(QStringLiteral("SELECT 1 FROM UBICAZIONI WHERE MAGAZZINO = 1 AND CODICEUBICAZIONE = 'F-BANC-01'"), {})) {
        tr.commit();
        return;
    }

    // Pallets are the bulk stock, picked last.
    if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = 'ClassUbicazioniPesanti' AND UTENTE IS NULL"), {}))
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                "'ClassUbicazioniPesanti', :TESTO)"),
                 {{QStringLiteral("TESTO"), t("PA")}});
    // Only a missing weight is filled in, so one chosen by the user survives.
    w.esegui(QStringLiteral("UPDATE UBICAZIONICLASS1 SET PESOPICKING = 10 WHERE CODICE = 'PA' AND PESOPICKING IS NULL"), {});

    // The belt of the sales note to complete: 2 on a shelf, 10 on a pallet.
    const struct {
        // Together 12 pieces of CINT001. E-01-01 is of class SC and F-BANC-01 of class PA, the one
        // weighted above, so the 2 on the shelf come before the 10 on the pallet.
        const char *ubicazione, *articolo;
        double quantita;
    } giacenze[] = {{"E-01-01", "CINT001", 2}, {"F-BANC-01", "CINT001", 10}};
    for (const auto& g : giacenze) {
        // Four columns identify a stock row. The extension is passed as a non-null value because
        // the lookup compares it with =, which in SQL never matches null.
        const ParametriSql chiave{{QStringLiteral("MAGAZZINO"), 1},
                                  {QStringLiteral("CODICEUBICAZIONE"), t(g.ubicazione)},
                                  {QStringLiteral("CODICEARTICOLO"), t(g.articolo)},
                                  {QStringLiteral("ESTENSIONECODICE"), t("")}};
        if (w.riga(QStringLiteral("SELECT 1 FROM UBICAZIONIGIACENZE WHERE MAGAZZINO = :MAGAZZINO AND CODICEUBICAZIONE = "
                                  ":CODICEUBICAZIONE AND CODICEARTICOLO = :CODICEARTICOLO AND ESTENSIONECODICE = "
                                  ":ESTENSIONECODICE"),
                   chiave))
            continue;
        // Takes the four key pairs by position, with nothing committed yet. A row already there
        // was skipped above, so its quantities are not reset.
        w.inserisci("UBICAZIONIGIACENZE", {chiave[0], chiave[1], chiave[2], chiave[3],
                                           {QStringLiteral("QUANTITAPRESENTE"), g.quantita},
                                           {QStringLiteral("QUANTITAIMPEGNATA"), 0}});
    }

    // The yarn's default location in the head office, which the incoming
    // notes' proposal takes.
    w.esegui(QStringLiteral("UPDATE PROGMAG SET UBICAZIONE = 'E-02-01' WHERE MAGAZZINO = 1 AND CODICE = 'FILO001' AND "
                            "COALESCE(UBICAZIONE, '') = ''"),
             {});
    tr.commit();
}

} // namespace warfdemo
