/*
 * Builds warehouse 2's history in one transaction, from the oldest movements to the half-finished
 * closing. The 2023 opening movements have their own guard and come first, so they may be written
 * even when the rest is skipped. The 2024 part then depends on opening 1 and its progressives
 * being there already: each article found gets its movements, an updated progressive for opening 1
 * and a new one for opening 2. The row of opening 2 in APERTUREMAG comes last and is also what
 * stops a second run. Every read and write goes through the one Scrittura bound to the
 * transaction.
 */
#include "demo/StoricoApertureDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"

namespace warfdemo {

namespace {

// Opening movements of the depot loaded on 01/07/2023 and never opened:
// the forced first opening starts its history there (once its openings'
// ids have been shifted to free id 1).
void caricaAperturaDimenticata(Scrittura& w)
{
    const QDate data(2023, 7, 1);
    // A single GI movement of this date in warehouse 2 counts as the whole set. If only one of the
    // two articles existed on the first run, the other is therefore not added later.
    if (w.riga(QStringLiteral("SELECT 1 FROM MOVMAG WHERE MAGAZZINO = 2 AND CAUSALE = 'GI' AND DATA = :D"),
               {{QStringLiteral("D"), data}}))
        return;
    const struct {
        const char* articolo;
        double quantita, prezzo;
    } movimenti[] = {{"MAGL001", 2, 18.50}, {"CINT001", 4, 7.50}};
    for (const auto& m : movimenti) {
        // An article missing from ANAMAG is skipped, so no movement refers to an unknown code. If
        // both are missing nothing is written, and the next run tries again.
        if (!w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = :C"), {{QStringLiteral("C"), QString::fromLatin1(m.articolo)}}))
            continue;
        w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                               {QStringLiteral("MAGAZZINO"), 2},
                               {QStringLiteral("CAUSALE"), QStringLiteral("GI")},
                               {QStringLiteral("DATA"), data},
                               {QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("APERTURA ") + plat::dateToStr(data)},
                               {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(m.articolo)},
                               {QStringLiteral("QUANTITA"), m.quantita},
                               {QStringLiteral("PREZZO"), m.prezzo},
                               {QStringLiteral("RIFDATADOC"), data},
                               {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                               {QStringLiteral("DIFETTOSO"), QStringLiteral("0")},
                               {QStringLiteral("DATAREGISTRAZIONE"), data}});
    }
}

} // namespace

void CaricaStoricoApertureDemo(plat::Database& ditta)
{
    // The guard object is declared after the transaction, so it is destroyed first, while the
    // transaction still exists. Keep this order.
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    const QDate primaApertura(2024, 1, 1), chiusura(2024, 12, 31), apertura(2025, 1, 1);
    caricaAperturaDimenticata(w);
    // All three conditions must hold: opening 1 dated 01/01/2024 present, opening 2 absent, causal
    // CH present. The first gives the progressives to update, the second prevents a duplicate run,
    // the third is the causal the closing movements use.
    if (!w.riga(QStringLiteral("SELECT 1 FROM APERTUREMAG WHERE MAGAZZINO = 2 AND IDAPERTURA = 1 AND DATAAPERTURA = :D"),
                {{QStringLiteral("D"), primaApertura}}) ||
        w.riga(QStringLiteral("SELECT 1 FROM APERTUREMAG WHERE MAGAZZINO = 2 AND IDAPERTURA = 2"), {}) ||
        !w.riga(QStringLiteral("SELECT 1 FROM CAUMAG1 WHERE CODICE = 'CH'"), {})) {
        // Commits instead of just returning, because the 2023 movements may have been written a
        // moment ago and have to be kept.
        tr.commit();
        return;
    }
    // The depot's year: loads and one sale; each article's stock and
    // average price at the closing.
    const struct {
        // A null extension marks an article without one. The sold quantity must not exceed the
        // load, since their difference becomes the closing stock.
        const char *articolo, *estensione;
        double carico, prezzo, venduta;
    } articoli[] = {
        {"MAGL001", nullptr, 12, 18.50, 2},
        {"CAMI001", "M", 5, 14.20, 0},
        {"CINT001", nullptr, 8, 7.50, 3},
    };
    for (const auto& a : articoli) {
        // Two forms of the same extension: this one is null when there is none and goes into the
        // inserted rows, while the E parameter below is never null, because in SQL a comparison
        // with null matches no row.
        const QVariant est = a.estensione ? QVariant(QString::fromLatin1(a.estensione)) : QVariant();
        const ParametriSql articolo{{QStringLiteral("C"), QString::fromLatin1(a.articolo)},
                                    {QStringLiteral("E"), QString::fromLatin1(a.estensione ? a.estensione : "")}};
        // Only articles that already have a progressive in opening 1 go on, so the UPDATE further
        // down has a row to change. A skipped article gets no movements either, which keeps
        // movements and progressives in step.
        if (!w.riga(QStringLiteral("SELECT 1 FROM PROGMAG WHERE MAGAZZINO = 2 AND IDAPERTURA = 1 AND CODICE = :C AND "
                                   "COALESCE(ESTENSIONE, '') = :E"),
                    articolo))
            continue;
        // Takes article and extension from the current loop element by reference, so it is valid
        // only within this iteration. Each call draws a new ID from the generator and uses the one
        // date for the movement, the document reference and the registration.
        auto movimento = [&](const char* causale, const QDate& data, const QString& nome, double q, double p) {
            w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                                   {QStringLiteral("MAGAZZINO"), 2},
                                   {QStringLiteral("CAUSALE"), QString::fromLatin1(causale)},
                                   {QStringLiteral("DATA"), data},
                                   {QStringLiteral("NOMEOPERAZIONE"), nome},
                                   {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(a.articolo)},
                                   {QStringLiteral("ESTENSIONECODICEART"), est},
                                   {QStringLiteral("QUANTITA"), q},
                                   {QStringLiteral("PREZZO"), p},
                                   {QStringLiteral("RIFDATADOC"), data},
                                   {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                                   {QStringLiteral("DIFETTOSO"), QStringLiteral("0")},
                                   {QStringLiteral("DATAREGISTRAZIONE"), data}});
        };
        movimento("CA", QDate(2024, 4, 8), QStringLiteral("Carico da fornitore"), a.carico, a.prezzo);
        // Sales go out at twice the purchase price: MAGL001 is loaded at 18.50 and sold at 37.00.
        // CAMI001 has nothing sold and gets no SV movement.
        if (a.venduta > 0) movimento("SV", QDate(2024, 10, 14), QStringLiteral("Scarico per vendita"), a.venduta, a.prezzo * 2);
        // What is left at the closing: MAGL001 12 - 2 = 10, CAMI001 5 - 0 = 5, CINT001 8 - 3 = 5.
        // The same figure goes into the old progressive, the CH movement and the new progressive,
        // so the three agree.
        const double giacenza = a.carico - a.venduta;
        // Starts from a copy of the article key, so C and E are already bound for the WHERE clause
        // and only the new values are added.
        ParametriSql p = articolo;
        p.push_back({QStringLiteral("Q"), giacenza});
        p.push_back({QStringLiteral("A"), a.carico});
        p.push_back({QStringLiteral("V"), a.venduta});
        p.push_back({QStringLiteral("P"), a.prezzo});
        // With a single load in the year, the average, the weighted average and the last purchase
        // price are all that load's price, hence the one parameter P for the three columns.
        w.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = :Q, QACQUISTATA = :A, QVENDUTA = :V, PREZZOMEDIO = "
                                ":P, PREZZOMEDIOPONDERATO = :P, ULTIMOPREZZOACQUISTO = :P WHERE MAGAZZINO = 2 AND "
                                "IDAPERTURA = 1 AND CODICE = :C AND COALESCE(ESTENSIONE, '') = :E"),
                 p);
        // The closing got as far as its closing movements and the new
        // opening's first progressives.
        movimento("CH", chiusura, QStringLiteral("CHIUSURA ") + plat::dateToStr(chiusura), giacenza, a.prezzo);
        // Opening 2 starts with the closing stock both as initial and as present quantity, for
        // example 10 and 10 for MAGL001 at 18.50. No movement is written to match it.
        w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                {QStringLiteral("MAGAZZINO"), 2},
                                {QStringLiteral("IDAPERTURA"), 2},
                                {QStringLiteral("CODICE"), QString::fromLatin1(a.articolo)},
                                {QStringLiteral("ESTENSIONE"), est},
                                {QStringLiteral("GIACENZAINIZIALE"), giacenza},
                                {QStringLiteral("PREZZOMEDIOINIZIALE"), a.prezzo},
                                {QStringLiteral("DATAAPERTURA"), apertura},
                                {QStringLiteral("QUANTITAPRESENTE"), giacenza},
                                {QStringLiteral("PREZZOMEDIO"), a.prezzo}});
    }
    // Written once, after the loop, even if every article was skipped. It ties the opening of
    // 01/01/2025 to the closing of the day before.
    w.inserisci("APERTUREMAG", {{QStringLiteral("MAGAZZINO"), 2},
                                {QStringLiteral("IDAPERTURA"), 2},
                                {QStringLiteral("DATAAPERTURA"), apertura},
                                {QStringLiteral("DATACHIUSURACOLLEGATA"), chiusura},
                                {QStringLiteral("NOTE"), QStringLiteral("Chiusura interrotta: mancano i movimenti di apertura")}});
    tr.commit();
}

} // namespace warfdemo
