/*
 * Loads sample data for reorder calculations: settings, saved inquiries and the movements they are
 * run on. The tables are applied first, outside the transaction, and all rows then go through the
 * writer w on one transaction. The work has two halves, parted by the test on INTRIO: the first
 * checks each setting or table before writing and so can complete an older archive, while the
 * second runs only when INTRIO is empty. Dates are counted back from the current day. In the
 * second half order matters, because movements are written only for articles that ANAMAG already
 * holds.
 */
#include "demo/RiordinoDemo.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "demo/NoteDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "reorder/consumi/Consumi.h"
#include "reorder/data/SchemaRiordino.h"

namespace warfdemo {

void CaricaRiordinoDemo(plat::Database& ditta)
{
    {
        // The schema comes before tr.start() so that the statements below can count on the tables
        // being there. The block also ends the life of s before the data work begins.
        warf::Schema s;
        warf::DichiaraSchemaRiordino(s);
        warf::DichiaraSchemaConsumi(s);
        warf::applySchema(ditta, s);
    }
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // A company setting in its column (TESTO or MEMO), unless it is there.
    auto impostazione = [&w](const char* nome, const char* colonna, const char* valore) {
        // The test looks only at the name and at UTENTE IS NULL: a user's own row does not count,
        // and a company row counts even when its value sits in the other column. The column name
        // is put in with arg() because SQL cannot bind a column as a parameter.
        if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :N AND UTENTE IS NULL"),
                    {{QStringLiteral("N"), QString::fromLatin1(nome)}}))
            w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, %1) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :N, :V)")
                         .arg(QString::fromLatin1(colonna)),
                     {{QStringLiteral("N"), QString::fromLatin1(nome)}, {QStringLiteral("V"), QString::fromLatin1(valore)}});
    };
    // The series and type of the supplier orders made from the proposals,
    // purchases of the last year as a price source, and the carriage.
    impostazione("LineaRiordOrdF", "TESTO", "ORDF1");
    impostazione("TipoDocRiordOrdF", "TESTO", "OFO");
    impostazione("AggancioOrdFValiditaData", "TESTO", "365");
    impostazione("PortoRiordOrdF", "TESTO", "Franco");
    // The purchases the criterion with supplier prices reads.
    impostazione("CauMagFornRiordino", "TESTO", "CA");
    // The consumption analyses: the counter sales as consumption, for the
    // demo's two users, and the order-planning months of one supplier.
    for (int utente : {1, 2})
        for (const auto& [nome, valore] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"IntRio2CausaliDec", "SV"}, {"IntRio2CausaliInc", "CA"}, {"IntRio2CauMovRec", "SV"},
                 {"IntRio2MesiConsegna", "1"}, {"IntRio2MesiRipOrdine", "1"}, {"IntRio2MesiAutonomiaDopoRio", "1"},
                 {"IntRio2MesiAutonomiaMin", "1"}, {"IntRio2MesiMonitorare", "3"}})
            if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :N AND UTENTE = :U"),
                        {{QStringLiteral("N"), QString::fromLatin1(nome)}, {QStringLiteral("U"), utente}}))
                w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, UTENTE, TESTO) VALUES "
                                        "(GEN_ID(CODICETABXCOUNTER, 1), :N, :U, :V)"),
                         {{QStringLiteral("N"), QString::fromLatin1(nome)},
                          {QStringLiteral("U"), utente},
                          {QStringLiteral("V"), QString::fromLatin1(valore)}});
    // Tested on the whole table, not on F0002: a single row of any supplier keeps this one out.
    if (!w.riga(QStringLiteral("SELECT 1 FROM FORNITOMESIORD"), {}))
        w.inserisci("FORNITOMESIORD", {{QStringLiteral("CODICEFORNITORE"), QStringLiteral("F0002")},
                                       {QStringLiteral("MESICONSEGNA"), 2},
                                       {QStringLiteral("MESIRIPETIZIONEORDINE"), 3},
                                       {QStringLiteral("MESIAUTONOMIAMINIMA"), 1},
                                       {QStringLiteral("MESIAUTONOMIADOPORIORDINO"), 2}});
    // INTRIO2 has its own emptiness test, apart from the one on INTRIO, so an archive that already
    // holds inquiries but no analyses still gets these three.
    if (!w.riga(QStringLiteral("SELECT 1 FROM INTRIO2"), {})) {
        const QDate giorno = QDate::currentDate();
        struct Analisi {
            const char *titolo, *fornitore, *classif3, *tipo;
        } analisi[] = {{"Consumi Tessiture Alpine", "F0001", nullptr, "0"},
                       {"Consumi calzature (mesi del fornitore)", "F0002", nullptr, "0"},
                       {"Movimentati di recente da ordini", nullptr, "MOVREC", "1"}};
        for (const Analisi& a : analisi)
            w.inserisci("INTRIO2", {{QStringLiteral("ID"), w.generatore("IDINTRIO2COUNTER")},
                                    {QStringLiteral("TITOLOELABORAZIONE"), QString::fromUtf8(a.titolo)},
                                    {QStringLiteral("DATA"), giorno},
                                    {QStringLiteral("FORNITORE"), a.fornitore ? QVariant(a.fornitore) : QVariant()},
                                    {QStringLiteral("CLASSIF3"), a.classif3 ? QVariant(a.classif3) : QVariant()},
                                    {QStringLiteral("DATAMOVRECINIZIO"), giorno.addMonths(-3)},
                                    {QStringLiteral("DATAMOVRECFINE"), giorno},
                                    {QStringLiteral("TIPOMOVIMENTIANALIZZATI"), QString::fromLatin1(a.tipo)},
                                    {QStringLiteral("DATAANALISIINIZIO"), giorno.addMonths(-6)},
                                    {QStringLiteral("DATAANALISIFINE"), giorno}});
    }
    // From here on the inserts into INTRIO and MOVORD have no test of their own, so running them
    // on an archive with inquiries would double them. The commit is needed before the return, for
    // the settings and analyses that may have been added above.
    if (w.riga(QStringLiteral("SELECT 1 FROM INTRIO"), {})) {
        tr.commit();
        return;
    }
    impostazione("CauOrdRiordino", "MEMO", "OC");
    // The same row has to hold the value twice, in MEMO and in TESTO. A second call with TESTO
    // would find the name and write nothing, so the update that follows fills TESTO, and only
    // where it is still NULL.
    impostazione("CauMagRiordino", "MEMO", "SV");
    // The criterion with code mapping reads the same setting as text.
    w.esegui(QStringLiteral("UPDATE TABX SET TESTO = 'SV' WHERE NOME = 'CauMagRiordino' AND UTENTE IS NULL AND TESTO IS NULL"), {});
    struct Inchiesta {
        const char* titolo;
        const char* fornitore;
        int monitoraggio, autonomia;
        const char* classe1 = nullptr;
        const char* classe2 = nullptr;
    } inchieste[] = {{"Tutti gli articoli", nullptr, 2, 2},
                     {"Riordino trimestrale", nullptr, 3, 3},
                     {"Tessiture Alpine", "F0001", 2, 2},
                     {"Blocchi in legno rosso", nullptr, 2, 2, "LEGNO", "ROSSO"}};
    for (const Inchiesta& i : inchieste)
        w.inserisci("INTRIO", {{QStringLiteral("CODICE"), w.generatore("CODICEINTRIOCOUNTER")},
                               {QStringLiteral("TITOLO"), QString::fromUtf8(i.titolo)},
                               {QStringLiteral("CLASSIFICAZIONE1"), i.classe1 ? QVariant(i.classe1) : QVariant()},
                               {QStringLiteral("CLASSIFICAZIONE2"), i.classe2 ? QVariant(i.classe2) : QVariant()},
                               {QStringLiteral("FORNITOREPRINCIPALE"), i.fornitore ? QVariant(i.fornitore) : QVariant()},
                               {QStringLiteral("MESIMONITORAGGIOQVENDUTA"), i.monitoraggio},
                               {QStringLiteral("MESIAUTONOMIACONRIORDINO"), i.autonomia},
                               {QStringLiteral("LIVELLO"), 0}});
    const QDate oggi = QDate::currentDate();
    // Extended inquiries of each analysis kind, and one that lists the
    // suppliers of the articles under minimum stock.
    struct Estesa {
        const char* titolo;
        // analisi also decides the dates: 0 leaves the initial and final date NULL, any other
        // value gives the last three months up to today.
        int analisi, esposizione, visualizzazione;
    } estese[] = {{"Estesa: tutti gli articoli", 0, 0, 0},
                  {"Estesa: venduti nell'ultimo trimestre", 1, 0, 0},
                  {"Estesa: ordinati nell'ultimo trimestre", 2, 1, 0},
                  {"Estesa: fornitori sotto scorta", 0, 1, 1}};
    // Titles are stored with the acute accent (0xB4) in place of the apostrophe: "nell'ultimo"
    // becomes "nell´ultimo". Code that looks an inquiry up by title must use the same form.
    for (const Estesa& e : estese)
        w.inserisci("INTRIO", {{QStringLiteral("CODICE"), w.generatore("CODICEINTRIOCOUNTER")},
                               {QStringLiteral("TITOLO"), QString::fromUtf8(e.titolo).replace(QLatin1Char('\''), QChar(0xB4))},
                               {QStringLiteral("TIPOANALISI"), e.analisi},
                               {QStringLiteral("TIPOANALISIDATAINIZIALE"), e.analisi ? QVariant(oggi.addMonths(-3)) : QVariant()},
                               {QStringLiteral("TIPOANALISIDATAFINALE"), e.analisi ? QVariant(oggi) : QVariant()},
                               {QStringLiteral("TIPOESPOSIZIONE"), e.esposizione},
                               {QStringLiteral("TIPOVISUALIZZAZIONE"), e.visualizzazione},
                               {QStringLiteral("LIVELLO"), 0}});
    // Customer orders of the last months for the articles the demo sells
    // most, so that a calculation finds rising and falling trends.
    struct Ordine {
        const char* articolo;
        // Months back from today. The movement is dated three days after that point: on 20 June a
        // value of 4 gives 23 February. With 1 as the smallest value the date stays in the past.
        int mesiFa;
        double quantita;
    } ordini[] = {{"MAGL001", 1, 18}, {"MAGL001", 4, 6}, {"MAGL001", 8, 6}, {"MAGL002", 1, 2},
                  {"MAGL002", 6, 12}, {"CINT001", 2, 5}, {"CINT001", 10, 7}, {"MAGL001V", 5, 9},
                  {"MAGL001V", 11, 4}};
    // The old code of the round-neck sweater, replaced by it: its orders
    // count for the new code.
    if (w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'MAGL001'"), {}) &&
        !w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'MAGL001V'"), {})) {
        // One generated id serves both ANAMAG and ANAMAG2. The article has to be in place before
        // the loop on ordini, which skips codes missing from ANAMAG and would leave out the two
        // MAGL001V orders.
        const qint64 id = w.generatore("IDANAMAGCOUNTER");
        w.inserisci("ANAMAG", {{QStringLiteral("ID"), id},
                               {QStringLiteral("CODICE"), QStringLiteral("MAGL001V")},
                               {QStringLiteral("DESCRIZIONE1"), QStringLiteral("Maglia girocollo lana (vecchio codice)")},
                               {QStringLiteral("FORNITORE"), QStringLiteral("F0001")},
                               {QStringLiteral("UDM"), QStringLiteral("PZ")},
                               {QStringLiteral("STATUS"), 3},
                               {QStringLiteral("CODICESOSTITUENTE"), QStringLiteral("MAGL001")}});
        w.inserisci("ANAMAG2", {{QStringLiteral("ID"), id}, {QStringLiteral("CODICE"), QStringLiteral("MAGL001V")}});
        // The new code names the old one as its previous code, for the
        // criterion that maps movements to the article that follows.
        w.esegui(QStringLiteral("UPDATE ANAMAG SET CODICEPRECEDENTE = 'MAGL001V' WHERE CODICE = 'MAGL001' AND "
                                "CODICEPRECEDENTE IS NULL"),
                 {});
    }
    for (const Ordine& o : ordini) {
        if (!w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = :C"), {{QStringLiteral("C"), QString::fromLatin1(o.articolo)}}))
            continue;
        const QDate data = oggi.addMonths(-o.mesiFa).addDays(3);
        // Ordered and delivered quantities are equal and nothing is cancelled, so these orders
        // serve as history and leave no quantity open.
        w.inserisci("MOVORD", {{QStringLiteral("ID"), w.generatore("IDMOVORDCOUNTER")},
                               {QStringLiteral("MAGAZZINO"), 1},
                               {QStringLiteral("CAUSALE"), QStringLiteral("OC")},
                               {QStringLiteral("DATA"), data},
                               {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(o.articolo)},
                               {QStringLiteral("QUANTITAORDINATA"), o.quantita},
                               {QStringLiteral("QUANTITAEVASA"), o.quantita},
                               {QStringLiteral("QUANTITAANNULLATA"), 0}});
    }
    // Twelve months of counter sales and of purchases from the article's
    // supplier, each movement with its progressive row brought up to date
    // as a document row's is: sales that rise, fall or hold, so that both
    // criteria find every trend class.
    struct Vendite {
        const char *articolo, *estensione, *fornitore;   // fornitore null: bought from F0003
        // The pair draws a straight line over the year: MAGL001 starts at 4 and gains 1 a month,
        // ending at 15; MAGL002 starts at 10 and loses 0.5, ending at 4.5, which rounds to 5. A
        // change of 0 gives a flat year.
        double primoMese, aumento;   // the sale of twelve months ago, and its change a month
        double prezzoVendita, prezzoAcquisto;
    } vendite[] = {{"MAGL001", nullptr, "F0001", 4, 1, 39.90, 19.50},  {"MAGL002", nullptr, "F0001", 10, -0.5, 29.90, 13.20},
                   {"SCAR040", "42", "F0002", 6, 0, 59.90, 28.40},   {"CAMI001", "M", "F0001", 3, 0.5, 34.00, 14.20},
                   {"FILO001", nullptr, "F0001", 2, 0.25, 4.50, 1.80}, {"STIV001", nullptr, "F0002", 5, -0.25, 89.00, 41.00},
                   {"BLOC001", nullptr, nullptr, 8, 1, 6.50, 2.10},    {"BLOC002", "L", nullptr, 3, 0, 6.50, 2.10}};
    for (const Vendite& v : vendite) {
        const QString codice = QString::fromLatin1(v.articolo);
        const QString estensione = v.estensione ? QString::fromLatin1(v.estensione) : QString();
        // The extension is part of the key: SCAR040 is used only if its extension 42 exists. An
        // article the archive lacks is passed over with all its movements.
        if (!w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = :C AND COALESCE(ESTENSIONE, '') = :E"),
                    {{QStringLiteral("C"), codice}, {QStringLiteral("E"), estensione}}))
            continue;
        // The article's progressive row of the opening in force, when it
        // has none yet, as a first load makes it (its figures follow).
        const auto apertura = w.riga(QStringLiteral("SELECT FIRST 1 IDAPERTURA, DATAAPERTURA FROM APERTUREMAG WHERE "
                                                    "MAGAZZINO = 1 AND DATAAPERTURA <= :D ORDER BY DATAAPERTURA DESC"),
                                     {{QStringLiteral("D"), oggi.addMonths(-12)}});
        // The opening is the latest one not after the day twelve months ago, and the earliest
        // movement is dated five days after that day, so no movement precedes it. When there is no
        // such opening the progressive row is left out, but the movements are still written.
        if (apertura &&
            !w.riga(QStringLiteral("SELECT 1 FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = :A AND CODICE = :C AND "
                                   "COALESCE(ESTENSIONE, '') = :E"),
                    {{QStringLiteral("A"), (*apertura)[0].asInt64()}, {QStringLiteral("C"), codice}, {QStringLiteral("E"), estensione}}))
            w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                    {QStringLiteral("MAGAZZINO"), 1},
                                    {QStringLiteral("IDAPERTURA"), (*apertura)[0].asInt64()},
                                    {QStringLiteral("CODICE"), codice},
                                    {QStringLiteral("ESTENSIONE"), estensione.isEmpty() ? QVariant() : QVariant(estensione)},
                                    {QStringLiteral("DATAAPERTURA"), (*apertura)[1].asDate()},
                                    {QStringLiteral("QUANTITAPRESENTE"), 0},
                                    {QStringLiteral("GIACENZAINIZIALE"), 0},
                                    {QStringLiteral("PREZZOMEDIOINIZIALE"), 0},
                                    {QStringLiteral("STATUSNEGATIVITA"), 0}});
        for (int mesiFa = 12; mesiFa >= 1; --mesiFa) {
            const QDate data = oggi.addMonths(-mesiFa).addDays(10);
            // Quantities are whole and at least 1: FILO001 in the last month is 2 + 0.25 * 11 =
            // 4.75, sold as 5. The floor of 1 is for a row that falls steeply; none of the present
            // rows reaches it.
            const double quantita = std::max(1.0, std::round(v.primoMese + v.aumento * (12 - mesiFa)));
            // A purchase every quarter, of what the next three months sell.
            if (mesiFa % 3 == 0)
                MovimentaRigaDemo(w, {QStringLiteral("DDTA"), {}, {}, data.addDays(-5), 0, 0, QStringLiteral("CODICEFORNITORE"),
                                      QString::fromLatin1(v.fornitore ? v.fornitore : "F0003"), codice, estensione, 3 * (quantita + 2 * std::max(0.0, v.aumento)) + 2,
                                      v.prezzoAcquisto, QStringLiteral("Carico fornitore")});
            // The quarter's purchase, at mesiFa 12, 9, 6 and 3, is written first and dated five
            // days earlier, so the goods are in before they are sold. For MAGL001 at 12 it is 3 *
            // (4 + 2 * 1) + 2 = 20, against sales of 4, 5 and 6. The customer changes with the
            // month: 12 gives C0001, 11 gives C0003, 10 gives C0002.
            MovimentaRigaDemo(w, {QStringLiteral("DDTV"), {}, {}, data, 0, 0, QStringLiteral("CODICECLIENTE"),
                                  QStringLiteral("C000%1").arg(1 + mesiFa % 3), codice, estensione, quantita,
                                  v.prezzoVendita, QStringLiteral("Vendita al banco")});
        }
    }
    // Reached only when the whole second half has succeeded. The test on INTRIO relies on that,
    // since a part-filled archive would be taken as complete at the next run.
    tr.commit();
}

} // namespace warfdemo
