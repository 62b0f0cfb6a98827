/*
 * Loads two new articles, purchases from suppliers, the stock that follows from them, and two
 * discount lists given to one customer through a band. The schema of the discount lists is applied
 * first, outside the data transaction and on every call, while the data goes in once, guarded by
 * the article SCIA001. Small arrays drive the inserts, and the stock quantities are added up from
 * the array of purchases. `data` is the reference day from which the dates are worked out.
 */
#include "demo/SincListiniDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "pricelists/discounts/ManRapidaLis.h"

namespace warfdemo {

void CaricaSincListiniDemo(plat::Database& ditta, const QDate& data)
{
    {
        // Applied before tr starts, so the data transaction begins with the schema in place. It
        // also stands above the SCIA001 check, so an archive loaded earlier still gets it.
        warf::Schema s;
        warf::DichiaraSchemaListiniSconto(s);
        warf::applySchema(ditta, s);
    }
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // SCIA001 is committed together with everything below, so it stands for the whole set. Without
    // this check a second run would add the same loads to the stock again.
    if (w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'SCIA001'"), {})) {
        tr.commit();
        return;
    }
    // Two articles of a usual supplier that the price list does not hold.
    const struct {
        // `netto` is `listino` less the 10.0 percent written as SCONTO1: 16.00 gives 14.40 and
        // 9.50 gives 8.55. Change the three together.
        const char *codice, *descrizione, *fornitore;
        double listino, netto, vendita;
    } articoli[] = {
        {"SCIA001", "Sciarpa lana merino", "F0001", 16.00, 14.40, 32.00},
        {"BERR001", "Berretto lana cotta", "F0002", 9.50, 8.55, 19.00},
    };
    // Creation lies 60 days back, before the oldest purchase at 40 days, so neither article is
    // bought before it exists.
    for (const auto& a : articoli)
        w.inserisci("ANAMAG", {{QStringLiteral("ID"), w.generatore("IDANAMAGCOUNTER")},
                               {QStringLiteral("CODICE"), QString::fromLatin1(a.codice)},
                               {QStringLiteral("TIPOARTICOLO"), QStringLiteral("C")},
                               {QStringLiteral("DESCRIZIONE1"), QString::fromLatin1(a.descrizione)},
                               {QStringLiteral("UDM"), QStringLiteral("PZ")},
                               {QStringLiteral("STATUS"), 0},
                               {QStringLiteral("FORNITORE"), QString::fromLatin1(a.fornitore)},
                               {QStringLiteral("CODIVA"), 22},
                               {QStringLiteral("PREZZOLISTINOFORNITORE"), a.listino},
                               {QStringLiteral("SCONTO1"), 10.0},
                               {QStringLiteral("PREZZOACQUISTONETTO"), a.netto},
                               {QStringLiteral("PREZZOVENDITA"), a.vendita},
                               {QStringLiteral("DATACREAZIONE"), data.addDays(-60)}});
    // Purchases from two suppliers, the latest of each day last, and one
    // of a jumper the list already holds for its supplier.
    const struct {
        // `giorni` is added to `data`, so past days are negative: from 31 March, -10 is 21 March.
        // For SCIA001 the latest purchase of all is the 14.60 from F0001, while the latest from
        // F0002 is 15.20, ten days older.
        const char *articolo, *fornitore;
        int giorni;
        double prezzo;
    } acquisti[] = {
        {"SCIA001", "F0001", -40, 14.10}, {"SCIA001", "F0001", -10, 14.60}, {"SCIA001", "F0002", -20, 15.20},
        {"BERR001", "F0002", -15, 8.40},  {"MAGL002", "F0001", -5, 13.75},
    };
    // Each purchase is of 5 pieces; the stock sum below repeats that 5 and must follow a change
    // here.
    for (const auto& m : acquisti)
        w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                               {QStringLiteral("MAGAZZINO"), 1},
                               {QStringLiteral("CAUSALE"), QStringLiteral("CA")},
                               {QStringLiteral("DATA"), data.addDays(m.giorni)},
                               {QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("Carico da fornitore")},
                               {QStringLiteral("CODICEFORNITORE"), QString::fromLatin1(m.fornitore)},
                               {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(m.articolo)},
                               {QStringLiteral("RIFDATADOC"), data.addDays(m.giorni)},
                               {QStringLiteral("PREZZO"), m.prezzo},
                               {QStringLiteral("QUANTITA"), 5}});
    // The head office's stock follows the loads: the rows it has grow, the
    // new articles get theirs in the current opening.
    const auto apertura = w.riga(QStringLiteral("SELECT FIRST 1 IDAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = 1 ORDER BY "
                                                "DATAAPERTURA DESC"),
                                 {});
    // The most recent opening of warehouse 1, or 1 when there is none. It is used only for stock
    // rows created below; existing ones keep theirs.
    const qint64 idApertura = apertura ? (*apertura)[0].asInt64() : 1;
    for (const char* codice : {"SCIA001", "BERR001", "MAGL002"}) {
        // Adds up the purchases of this code: 15 for SCIA001 with its three loads, 5 each for
        // BERR001 and MAGL002. qstrcmp() compares the texts, where == would compare two addresses.
        int quantita = 0;
        for (const auto& m : acquisti)
            if (qstrcmp(m.articolo, codice) == 0) quantita += 5;
        const ParametriSql chiave{{QStringLiteral("CODICE"), QString::fromLatin1(codice)}};
        if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM PROGMAG WHERE MAGAZZINO = 1 AND CODICE = :CODICE AND "
                                  "COALESCE(ESTENSIONE, '') = ''"),
                   chiave)) {
            // The lookup has no :Q, so the quantity goes into a copy of its parameters, made for
            // the update alone.
            ParametriSql p = chiave;
            p.emplace_back(QStringLiteral("Q"), quantita);
            // COALESCE counts a missing quantity as 0; in SQL null plus 15 is null, and the load
            // would be lost.
            w.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = COALESCE(QUANTITAPRESENTE, 0) + :Q, QACQUISTATA = "
                                    "COALESCE(QACQUISTATA, 0) + :Q WHERE MAGAZZINO = 1 AND CODICE = :CODICE AND "
                                    "COALESCE(ESTENSIONE, '') = ''"),
                     p);
        } else {
            // A new row has no earlier stock, so what is present is exactly what was purchased.
            w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                    {QStringLiteral("MAGAZZINO"), 1},
                                    {QStringLiteral("IDAPERTURA"), idApertura},
                                    {QStringLiteral("CODICE"), QString::fromLatin1(codice)},
                                    {QStringLiteral("QUANTITAPRESENTE"), quantita},
                                    {QStringLiteral("QACQUISTATA"), quantita}});
        }
    }

    // Two unnamed discount lists on one band, each with its condition and
    // a net price; a customer of the band.
    const auto massimo = w.riga(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM LISTSC"), {});
    // MAX returns one row even over an empty table, so it is read without a test, and COALESCE
    // makes the first ID 1. If the highest is 4, the two lists become 5 and 6.
    const int primo = int((*massimo)[0].asInt64()) + 1;
    const auto fasce = w.riga(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM FASCESC"), {});
    const int fascia = int((*fasce)[0].asInt64()) + 1;
    w.inserisci("FASCESC", {{QStringLiteral("ID"), fascia}, {QStringLiteral("NOME"), QStringLiteral("Promozione inverno")}});
    const struct {
        const char* articolo;
        double prezzo;
    } netti[] = {{"SCIA001", 28.00}, {"BERR001", 16.50}};
    // List i goes with netti[i], so the bound must match the length of that array. Each pass
    // writes the header and then, under its ID, the condition, the net price and the link to the
    // band.
    for (int i = 0; i < 2; ++i) {
        const int id = primo + i;
        // The list gets no name here; the numbered DESCRIZIONE of its condition is the text that
        // tells the two apart.
        w.inserisci("LISTSC", {{QStringLiteral("ID"), id},
                               {QStringLiteral("TIPO"), QStringLiteral("S")},
                               {QStringLiteral("DATAINIZIOVALIDITA"), QDate(data.year(), 1, 1)}});
        w.inserisci("LISTSCDTSCO", {{QStringLiteral("IDLISTSC"), id},
                                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Sconto promozione %1").arg(i + 1)},
                                    {QStringLiteral("DATAINIZIOVALIDITA"), QDate(data.year(), 1, 1)},
                                    {QStringLiteral("QUANTITASCAGLIONE"), 1},
                                    {QStringLiteral("SCONTO1"), 5.0}});
        // The net price differs from what the condition alone would give: 5 percent off the 32.00
        // of SCIA001 is 30.40, against 28.00 here.
        w.inserisci("LISTSCDTNET", {{QStringLiteral("IDLISTSC"), id},
                                    {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(netti[i].articolo)},
                                    {QStringLiteral("ESTCODICE"), QStringLiteral("0")},
                                    {QStringLiteral("PREZZO"), netti[i].prezzo}});
        w.inserisci("FASCESCDT",
                    {{QStringLiteral("IDFASCIA"), fascia}, {QStringLiteral("IDLISTINO"), id}, {QStringLiteral("NRIGA"), i + 1}});
    }
    // TIPOPREZZO takes the band's ID as text, which ties the customer to both lists. In an archive
    // without C0003 the update matches no row and the lists stay without a customer.
    w.esegui(QStringLiteral("UPDATE CLIENTI SET TIPOPREZZO = :FASCIA WHERE CODICE = :CODICE"),
             {{QStringLiteral("FASCIA"), QString::number(fascia)}, {QStringLiteral("CODICE"), QStringLiteral("C0003")}});
    tr.commit();
}

} // namespace warfdemo
