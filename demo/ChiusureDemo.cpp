/*
 * Prepares an archive for a year-end closing: it adds the closing cause, names the opening and
 * closing causes in the settings, and records a year of movements for warehouse 1. Each movement
 * is written together with the matching change to the article's progressives, so the two stay in
 * step. Everything runs in one transaction, and the cause CH marks the load as done.
 */
#include "demo/ChiusureDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaChiusureDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // The movements below are all dated in 2024, so the load needs the opening of warehouse 1 on
    // the first day of that year. Without it, or with CH already present, the transaction ends
    // with nothing written.
    const QDate apertura(2024, 1, 1);
    if (w.riga(QStringLiteral("SELECT 1 FROM CAUMAG1 WHERE CODICE = 'CH'"), {}) ||
        !w.riga(QStringLiteral("SELECT 1 FROM APERTUREMAG WHERE MAGAZZINO = 1 AND DATAAPERTURA = :D"),
                {{QStringLiteral("D"), apertura}})) {
        tr.commit();
        return;
    }
    // Of the quantity columns only two are not zero: the present quantity with -1 and the other
    // unloads with 1. Purchases and sales stay at 0, so the closing is kept apart from the year's
    // trade.
    w.inserisci("CAUMAG1", {{QStringLiteral("CODICE"), QStringLiteral("CH")},
                            {QStringLiteral("DESCRIZIONE"), QStringLiteral("Chiusura di fine anno")},
                            {QStringLiteral("MOVIMENTAQPRESENTE"), -1},
                            {QStringLiteral("MOVIMENTAQACQUISTATA"), 0},
                            {QStringLiteral("MOVIMENTAQVENDUTA"), 0},
                            {QStringLiteral("MOVIMENTAQALTRICARICHI"), 0},
                            {QStringLiteral("MOVIMENTAQALTRISCARICHI"), 1},
                            {QStringLiteral("MOVIMENTAQPRECARICATA"), 0},
                            {QStringLiteral("MOVIMENTAQPRESCARICATA"), 0},
                            {QStringLiteral("MOVIMENTAQDIFETTOSA"), 0},
                            {QStringLiteral("PROPONIPREZZOACQVEND"), QStringLiteral("A")},
                            {QStringLiteral("AGGIORNAPREZZOMEDIO"), QStringLiteral("0")},
                            {QStringLiteral("AGGIORNAULTIMOPACQ"), QStringLiteral("0")},
                            {QStringLiteral("AGGIORNADATAULTIMOACQ"), QStringLiteral("0")},
                            {QStringLiteral("AGGIORNADATAULTIMAVEND"), QStringLiteral("0")},
                            {QStringLiteral("NESSUNAOPERAZIONE"), QStringLiteral("0")},
                            {QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("Chiusura")}});
    // A setting is looked for among the rows without a user and added only when missing, so a
    // value chosen earlier is kept. The first pair spells out its type because the list takes its
    // element type from it.
    for (const auto& [nome, valore] : {std::pair<const char*, const char*>{"CausaleApertura", "GI"}, {"CausaleChiusura", "CH"}})
        if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"),
                    {{QStringLiteral("NOME"), QString::fromLatin1(nome)}}))
            w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                     {{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("TESTO"), QString::fromLatin1(valore)}});

    // The year's purchases and sales of the main warehouse; an article the
    // archive lacks is left out.
    const struct {
        // A null size marks an article without sizes. Quantities are positive for both causes, CA
        // for a load and SV for a sale.
        const char *causale, *articolo, *estensione;
        int mese, giorno;
        double quantita, prezzo;
    } movimenti[] = {
        {"CA", "MAGL001", nullptr, 3, 15, 10, 18.50}, {"SV", "MAGL001", nullptr, 4, 20, 12, 39.90},
        {"SV", "MAGL002", nullptr, 5, 10, 5, 29.90},  {"CA", "CAMI001", "M", 10, 2, 6, 14.20},
        {"SV", "CAMI001", "S", 11, 5, 3, 34.00},      {"SV", "CINT001", nullptr, 9, 20, 8, 19.90},
    };
    for (const auto& m : movimenti) {
        // The same missing size takes two forms: null in the movement row, and an empty text in
        // the search, where COALESCE makes null and empty equal.
        const QVariant est = m.estensione ? QVariant(QString::fromLatin1(m.estensione)) : QVariant();
        const ParametriSql articolo{{QStringLiteral("C"), QString::fromLatin1(m.articolo)},
                                    {QStringLiteral("E"), QString::fromLatin1(m.estensione ? m.estensione : "")}};
        // An article without a progressive row is passed over before the movement is inserted;
        // otherwise the movement would have no totals to agree with.
        if (!w.riga(QStringLiteral("SELECT 1 FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = 1 AND CODICE = :C AND "
                                   "COALESCE(ESTENSIONE, '') = :E"),
                    articolo))
            continue;
        const QDate data(2024, m.mese, m.giorno);
        const bool carico = QLatin1String(m.causale) == QLatin1String("CA");
        w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                               {QStringLiteral("MAGAZZINO"), 1},
                               {QStringLiteral("CAUSALE"), QString::fromLatin1(m.causale)},
                               {QStringLiteral("DATA"), data},
                               {QStringLiteral("NOMEOPERAZIONE"), carico ? QStringLiteral("Carico da fornitore")
                                                                         : QStringLiteral("Scarico per vendita")},
                               {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(m.articolo)},
                               {QStringLiteral("ESTENSIONECODICEART"), est},
                               {QStringLiteral("QUANTITA"), m.quantita},
                               {QStringLiteral("PREZZO"), m.prezzo},
                               {QStringLiteral("RIFDATADOC"), data},
                               {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                               {QStringLiteral("DIFETTOSO"), QStringLiteral("0")},
                               {QStringLiteral("DATAREGISTRAZIONE"), data}});
        // Starts from the search parameters, so the update reaches the same article and size that
        // the check found.
        ParametriSql p = articolo;
        // The sign is applied here and not in the movement. For MAGL001 the load adds 10 to the
        // present quantity and to the purchases, then the sale takes 12 off the present quantity
        // and adds 12 to the sales: a net change of -2.
        p.push_back({QStringLiteral("Q"), carico ? m.quantita : -m.quantita});
        p.push_back({QStringLiteral("A"), carico ? m.quantita : 0.0});
        p.push_back({QStringLiteral("V"), carico ? 0.0 : m.quantita});
        w.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = COALESCE(QUANTITAPRESENTE, 0) + :Q, QACQUISTATA = "
                                "COALESCE(QACQUISTATA, 0) + :A, QVENDUTA = COALESCE(QVENDUTA, 0) + :V WHERE MAGAZZINO = 1 "
                                "AND IDAPERTURA = 1 AND CODICE = :C AND COALESCE(ESTENSIONE, '') = :E"),
                 p);
    }
    tr.commit();
}

} // namespace warfdemo
