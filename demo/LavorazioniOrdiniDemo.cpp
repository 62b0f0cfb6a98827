/*
 * Fills a company archive with stock by location, picking weights, settings, vehicles and priced
 * work items, through one Scrittura on one transaction. The steps check for an existing row before
 * they insert, or update only where the value is null, so a second run leaves earlier data and the
 * user's changes alone. Vehicles and groupings are written before the work items that carry their
 * codes. The commit is the last statement, so an error raised on the way skips it and the steps
 * stand or fall together.
 */
#include "demo/LavorazioniOrdiniDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// A null pointer becomes a null variant, so the column is written as NULL and not as an empty
// text.
QVariant t(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

// Adds a setting only when no row of that name has a null UTENTE. A row that belongs to a user
// does not count as present, and an existing general value is kept even when it differs from
// `testo`.
void impostazione(Scrittura& w, const char* nome, const char* testo)
{
    if (w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"), {{QStringLiteral("NOME"), t(nome)}}))
        return;
    w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
             {{QStringLiteral("NOME"), t(nome)}, {QStringLiteral("TESTO"), t(testo)}});
}

} // namespace

void CaricaLavorazioniOrdiniDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    // Declared after the transaction, so it is destroyed first, while `tr` still exists.
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);

    impostazione(w, "GestioneUbicazioni", "1");
    // Vehicles are a choice of the company: off, as a new installation has
    // them (the vehicles and their work items below are there for when the
    // user turns them on).
    impostazione(w, "AbilitaVeicoli", "0");

    // Shelves are picked before the mezzanine, pallets last.
    const struct {
        const char* classe;
        int peso;
    } pesi[] = {{"SC", 5}, {"SO", 2}};
    // The null test keeps a weight the user has already set, and a class missing from the archive
    // simply matches no row.
    for (const auto& p : pesi)
        w.esegui(QStringLiteral("UPDATE UBICAZIONICLASS1 SET PESOPICKING = :PESO WHERE CODICE = :CODICE AND PESOPICKING IS NULL"),
                 {{QStringLiteral("PESO"), p.peso}, {QStringLiteral("CODICE"), t(p.classe)}});

    // MAGL001 is split over two locations, 12 + 30 = 42 pieces, and SCAR040 has 3 + 1 = 4. E-02-01
    // holds both articles, so a location alone does not identify a stock row.
    const struct {
        const char *ubicazione, *articolo, *estensione;
        double quantita;
    } giacenze[] = {{"E-01-01", "MAGL001", "", 12}, {"E-02-01", "MAGL001", "", 30}, {"E-01-02", "CAMI001", "", 4},
                    {"F-BANC-01", "SCAR040", "", 3}, {"E-02-01", "SCAR040", "", 1}};
    for (const auto& g : giacenze) {
        // The order matters: the first two entries identify the location and all four the stock
        // row, and they are picked by index below.
        const ParametriSql chiave{{QStringLiteral("MAGAZZINO"), 1},
                                  {QStringLiteral("CODICEUBICAZIONE"), t(g.ubicazione)},
                                  {QStringLiteral("CODICEARTICOLO"), t(g.articolo)},
                                  {QStringLiteral("ESTENSIONECODICE"), t(g.estensione)}};
        // Skips the row in two cases: the location is not in the archive, or it already has stock
        // of this article and extension. The second query runs only when the location exists, and
        // a quantity changed since the first run is not reset.
        if (!w.riga(QStringLiteral("SELECT 1 FROM UBICAZIONI WHERE MAGAZZINO = :MAGAZZINO AND CODICEUBICAZIONE = :CODICEUBICAZIONE"),
                    {chiave[0], chiave[1]}) ||
            w.riga(QStringLiteral("SELECT 1 FROM UBICAZIONIGIACENZE WHERE MAGAZZINO = :MAGAZZINO AND CODICEUBICAZIONE = "
                                  ":CODICEUBICAZIONE AND CODICEARTICOLO = :CODICEARTICOLO AND ESTENSIONECODICE = "
                                  ":ESTENSIONECODICE"),
                   chiave))
            continue;
        w.inserisci("UBICAZIONIGIACENZE", {chiave[0], chiave[1], chiave[2], chiave[3],
                                           {QStringLiteral("QUANTITAPRESENTE"), g.quantita},
                                           {QStringLiteral("QUANTITAIMPEGNATA"), 0}});
    }

    const struct {
        int codice;
        const char* descrizione;
    } veicoli[] = {{101, "Furgone Ducato AB123CD"}, {102, "Autocarro Daily EF456GH"}};
    for (const auto& v : veicoli)
        if (!w.riga(QStringLiteral("SELECT 1 FROM RET_VEICOLI WHERE CODICE = :C"), {{QStringLiteral("C"), v.codice}}))
            w.inserisci("RET_VEICOLI", {{QStringLiteral("CODICE"), v.codice}, {QStringLiteral("DESCRIZIONE"), t(v.descrizione)}});
    const struct {
        int codice;
        const char* descrizione;
    } raggruppamenti[] = {{1, "CARROZZERIA"}, {2, "MECCANICA"}};
    for (const auto& r : raggruppamenti)
        if (!w.riga(QStringLiteral("SELECT 1 FROM RET_RAGGLAV WHERE CODICE = :C"), {{QStringLiteral("C"), r.codice}}))
            w.inserisci("RET_RAGGLAV", {{QStringLiteral("CODICE"), r.codice}, {QStringLiteral("DESCRIZIONE"), t(r.descrizione)}});

    // Work items of the van: discounted, list price only, discounted price
    // only, and one free of charge.
    const struct {
        const char *codice, *descrizione;
        // Variants, so that a price or machine can be NULL, which is distinct from 0: TAGL01
        // writes 0 as its second machine, while LAVAG01 leaves all three NULL. The discounted
        // price is stored as given and not computed, so it has to agree with the other two: 180
        // less 10% is 162.
        QVariant raggruppamento, listino, sconto, scontato, m1, m2, alt;
    } lavorazioni[] = {
        {"TAGL01", "Tagliando completo", 2, 180.0, 10.0, 162.0, 4, 0, 7},
        {"FRENI01", "Sostituzione pastiglie freni", 2, 95.0, QVariant(), QVariant(), 4, 5, 0},
        {"VERN01", "Verniciatura paraurti anteriore", 1, QVariant(), QVariant(), 240.0, 3, 0, 0},
        {"LAVAG01", "Lavaggio di cortesia", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
    };
    for (const auto& l : lavorazioni) {
        // The code is looked for on vehicle 101 alone; the same code on another vehicle does not
        // stop the insert.
        if (w.riga(QStringLiteral("SELECT 1 FROM RET_LAVORAZ WHERE CODICE = :C AND CODICEVEICOLO = 101"),
                   {{QStringLiteral("C"), t(l.codice)}}))
            continue;
        w.inserisci("RET_LAVORAZ", {{QStringLiteral("CODICE"), t(l.codice)},
                                    {QStringLiteral("DESCRIZIONE"), t(l.descrizione)},
                                    {QStringLiteral("CODICEVEICOLO"), 101},
                                    {QStringLiteral("RAGGRUPPAMENTO"), l.raggruppamento},
                                    {QStringLiteral("PREZZOLISTINO"), l.listino},
                                    {QStringLiteral("PERCSCONTO"), l.sconto},
                                    {QStringLiteral("PREZZOSCONTATO"), l.scontato},
                                    {QStringLiteral("CODICEMACCHINARIO"), l.m1},
                                    {QStringLiteral("CODICEMACCHINARIO2"), l.m2},
                                    {QStringLiteral("CODICEMACCHINARIO_ALT"), l.alt}});
    }
    tr.commit();
}

} // namespace warfdemo
