/*
 * Fills the location register of warehouses 1 and 2 and queues two labels. Each step looks for its
 * own row first, so a repeated run adds only what is missing. The loop over the locations notes
 * whether it created any, and that alone decides if the label queue is touched.
 */
#include "demo/UbicazioniDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaUbicazioniDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (!w.riga(QStringLiteral("SELECT 1 FROM MAGAZZINI WHERE CODICE = 1"), {}) ||
        !w.riga(QStringLiteral("SELECT 1 FROM MAGAZZINI WHERE CODICE = 2"), {})) {
        tr.commit();
        return;
    }
    // Turns a null pointer into a null value, so a missing classification is stored as null rather
    // than as text.
    const auto q = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };

    if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = 'TagNonUbicato' AND UTENTE IS NULL"), {}))
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                "'TagNonUbicato', :TESTO)"),
                 {{QStringLiteral("TESTO"), QStringLiteral("NONUB-")}});

    const struct {
        const char *codice, *descrizione;
    } classi[] = {{"SC", "Scaffale"}, {"PA", "Pallet"}, {"SO", "Soppalco"}};
    // Classes are added one by one, and a description changed by the user is left alone.
    for (const auto& c : classi)
        if (!w.riga(QStringLiteral("SELECT 1 FROM UBICAZIONICLASS1 WHERE CODICE = :C"), {{QStringLiteral("C"), q(c.codice)}}))
            w.inserisci("UBICAZIONICLASS1", {{QStringLiteral("CODICE"), q(c.codice)}, {QStringLiteral("DESCRIZIONE"), q(c.descrizione)}});

    // The same code in both warehouses; the second classification free.
    const struct {
        // A location is identified by warehouse and code together, which is why E-01-01 and
        // F-BANC-01 may each appear twice.
        int magazzino;
        const char *codice, *classe1, *classe2;
    } ubicazioni[] = {{1, "E-01-01", "SC", "Corsia E"}, {1, "E-01-02", "SC", "Corsia E"}, {1, "E-02-01", "SO", nullptr},
                      {1, "F-BANC-01", "PA", "Ricezione"}, {2, "E-01-01", "PA", "Deposito"},
                      {2, "F-BANC-01", nullptr, nullptr}};
    bool nuove = false;
    for (const auto& u : ubicazioni) {
        // The parameter names are also the column names, so the same pairs serve the lookup and,
        // by position, the insert. Keep both names and order.
        const ParametriSql chiave{{QStringLiteral("MAGAZZINO"), u.magazzino}, {QStringLiteral("CODICEUBICAZIONE"), q(u.codice)}};
        if (w.riga(QStringLiteral("SELECT 1 FROM UBICAZIONI WHERE MAGAZZINO = :MAGAZZINO AND CODICEUBICAZIONE = "
                                  ":CODICEUBICAZIONE"),
                   chiave))
            continue;
        // One new location is enough: if a single one had been deleted and is created again here,
        // the queue step runs as well.
        nuove = true;
        w.inserisci("UBICAZIONI", {chiave[0], chiave[1], {QStringLiteral("CLASSIFICAZIONE1"), q(u.classe1)},
                                   {QStringLiteral("CLASSIFICAZIONE2"), q(u.classe2)}});
    }

    // The administrator's label queue: two locations waiting for their labels,
    // queued once with the locations (a queue the user emptied stays empty).
    if (!nuove) {
        // The setting and classes may be new even when no location is, so they are committed here.
        tr.commit();
        return;
    }
    // Picked by position: 0 and 4 are E-01-01 in warehouse 1 and in warehouse 2. Reordering the
    // table changes which labels are queued.
    for (const auto& u : {ubicazioni[0], ubicazioni[4]}) {
        const ParametriSql chiave{{QStringLiteral("UTENTE"), 1},
                                  {QStringLiteral("MAGAZZINO"), u.magazzino},
                                  {QStringLiteral("CODICEUBICAZIONE"), q(u.codice)}};
        // A label already waiting for user 1 is not queued twice.
        if (w.riga(QStringLiteral("SELECT 1 FROM CODASTETICUBICAZIONI WHERE UTENTE = :UTENTE AND MAGAZZINO = :MAGAZZINO "
                                  "AND CODICEUBICAZIONE = :CODICEUBICAZIONE"),
                   chiave))
            continue;
        w.inserisci("CODASTETICUBICAZIONI", {chiave[0], chiave[1], chiave[2],
                                             {QStringLiteral("CLASSIFICAZIONE1"), q(u.classe1)},
                                             {QStringLiteral("CLASSIFICAZIONE2"), q(u.classe2)}});
    }
    tr.commit();
}

} // namespace warfdemo
