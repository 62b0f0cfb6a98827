/*
 * Fills an archive's warehouse tables with a fixed set of sample rows, all inside one transaction.
 * Each insert goes through a small writer object that binds a list of values to the statement's
 * parameters by position. Warehouses, openings, causals, customers and suppliers go in first, then
 * a loop over the articles writes each one's master rows, its opening movement and its progressive
 * row per warehouse. Three local counters hand out the row IDs along the way, and at the end they
 * set the key generators. The commit comes last; an exception before it ends the transaction and
 * goes on to the caller.
 */
#include "warehouse/data/DatiDemo.h"

#include <QDate>
#include <QVariant>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Runs one SQL text with a list of values, preparing a fresh statement at each call. Values are
// matched to parameters by position and not by name, so the list must follow the order in which
// paramNames() reports the placeholders. The transaction has to be started before the first call.
class Scrittore {
public:
    Scrittore(plat::Database& db, plat::Transaction& tr) : db_(db), tr_(tr) {}
    void operator()(const QString& sql, const QVariantList& valori)
    {
        plat::Statement st(&db_, &tr_);
        st.setSql(sql);
        const QStringList nomi = st.paramNames();
        // The loop ends at the shorter of the two lists, so a count that differs raises nothing
        // here. A placeholder added to an SQL text needs its value at the same place in the list.
        for (int i = 0; i < nomi.size() && i < valori.size(); ++i) st.setParam(nomi[i], valori[i]);
        st.execQuery();
        st.close();
    }

private:
    // References only: the database and the transaction must outlive the writer.
    plat::Database& db_;
    plat::Transaction& tr_;
};

// One row of CAUMAG1. The table below fills it by aggregate initialisation, so the order of the
// fields is the order of the values in each row. The seven integers carry a sign: 1 adds to that
// quantity, -1 takes from it, 0 leaves it alone.
struct Causale {
    const char* codice;
    const char* descrizione;
    int presente, acquistata, venduta, altriCarichi, altriScarichi, precaricata, prescaricata;
    // Null for causals that concern neither side, such as the opening stock and the adjustments;
    // otherwise "C" or "F".
    const char* persona;
    const char* proponi;
    const char* prezzoMedio;
    const char* ultimoPrezzo;
    const char* dataAcquisto;
    const char* dataVendita;
    // Stored as written: the marks in angle brackets are not replaced here.
    const char* nomeOperazione;
};

// One article row. Code and extension together tell the rows apart, and a null extension means the
// article has none.
struct Articolo {
    const char* codice;
    const char* estensione;
    const char* descrizione;
    const char* tipo;
    const char* fornitore;
    const char* udm;
    // A giacenza of 0 means that no opening movement is written for the article.
    double acquisto, vendita, giacenza;
};

// A null pointer becomes an invalid QVariant and not an empty text, which keeps "no extension" or
// "no supplier" distinct from an empty string.
QVariant testo(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

} // namespace

void CaricaDatiDemoMagazzino(plat::Database& db)
{
    // IDs start from 1 at every run and the generators are set, not advanced, so the tables are
    // expected to be empty. The start stands outside the try: if it fails there is no transaction
    // to end.
    plat::Transaction tr(&db);
    tr.start();
    try {
        Scrittore w(db, tr);
        // One date serves the openings, the creation dates, the opening movements and the
        // progressive rows, so that they all agree.
        const QDate apertura(2024, 1, 1);

        w(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (:C, :D)"), {1, QStringLiteral("Magazzino sede")});
        w(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (:C, :D)"), {2, QStringLiteral("Deposito esterno")});
        // Both warehouses get opening number 1, the number the progressive rows below carry as a
        // literal.
        for (int m : {1, 2})
            w(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (:M, :I, :D)"),
              {m, 1, apertura});

        // The signs show the direction of each causal: SV has presente -1 and venduta 1, while RC,
        // its return, has 1 and -1. PC and PS leave presente at 0 and touch just their own
        // counter. The code GI must stay in this table, because the opening movements below name
        // it.
        const Causale causali[] = {
            {"GI", "Giacenza iniziale", 1, 0, 0, 1, 0, 0, 0, nullptr, "A", "1", "0", "0", "0", "Giacenza iniziale"},
            {"CA", "Carico da fornitore", 1, 1, 0, 0, 0, 0, 0, "F", "A", "1", "1", "1", "0",
             "Carico DDT <RifNumDoc> del <RifDataDoc>"},
            {"SV", "Scarico per vendita", -1, 0, 1, 0, 0, 0, 0, "C", "V", "0", "0", "0", "1",
             "Vendita DDT <RifNumDoc> del <RifDataDoc>"},
            {"RC", "Reso da cliente", 1, 0, -1, 0, 0, 0, 0, "C", "V", "0", "0", "0", "0", "Reso DDT <RifNumDoc>"},
            {"RF", "Reso a fornitore", -1, -1, 0, 0, 0, 0, 0, "F", "A", "0", "0", "0", "0", "Reso DDT <RifNumDoc>"},
            {"RP", "Rettifica inventariale positiva", 1, 0, 0, 1, 0, 0, 0, nullptr, "A", "0", "0", "0", "0", "Rettifica"},
            {"RN", "Rettifica inventariale negativa", -1, 0, 0, 0, 1, 0, 0, nullptr, "A", "0", "0", "0", "0", "Rettifica"},
            {"PC", "Precarico", 0, 0, 0, 0, 0, 1, 0, "F", "A", "0", "0", "0", "0", "Precarico <RifNumDoc>"},
            {"PS", "Prescarico", 0, 0, 0, 0, 0, 0, 1, "C", "V", "0", "0", "0", "0", "Prescarico <RifNumDoc>"},
        };
        // Nineteen columns and nineteen values in the same order. The three columns without a
        // field in Causale get a constant: 0 for the defective quantity, the text "0" for the two
        // flags near the end.
        for (const Causale& c : causali)
            w(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, "
                             "MOVIMENTAQVENDUTA, MOVIMENTAQALTRICARICHI, MOVIMENTAQALTRISCARICHI, MOVIMENTAQPRECARICATA, "
                             "MOVIMENTAQPRESCARICATA, MOVIMENTAQDIFETTOSA, PERSONA, PROPONIPREZZOACQVEND, "
                             "AGGIORNAPREZZOMEDIO, AGGIORNAULTIMOPACQ, AGGIORNADATAULTIMOACQ, AGGIORNADATAULTIMAVEND, "
                             "NESSUNAOPERAZIONE, MODOCONSSTAT, NOMEOPERAZIONE) VALUES (:C, :D, :P, :A, :V, :AC, :AS, "
                             ":PC, :PS, :DF, :PE, :PR, :PM, :UP, :DA, :DV, :NO, :MC, :NOP)"),
              {testo(c.codice), testo(c.descrizione), c.presente, c.acquistata, c.venduta, c.altriCarichi,
               c.altriScarichi, c.precaricata, c.prescaricata, 0, testo(c.persona), testo(c.proponi),
               testo(c.prezzoMedio), testo(c.ultimoPrezzo), testo(c.dataAcquisto), testo(c.dataVendita),
               QStringLiteral("0"), QStringLiteral("0"), testo(c.nomeOperazione)});

        // The two order causals mirror each other: OC raises the customers' ordered quantity and
        // proposes the sale price, OF raises the suppliers' and proposes the purchase price.
        w(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE, INCORDCLICONQORD, INCORDFORCONQORD, PERSONA, "
                         "PROPONIPREZZOACQVEND) VALUES (:C, :D, :IC, :IF, :P, :PR)"),
          {QStringLiteral("OC"), QStringLiteral("Ordine cliente"), 1, 0, QStringLiteral("C"), QStringLiteral("V")});
        w(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE, INCORDCLICONQORD, INCORDFORCONQORD, PERSONA, "
                         "PROPONIPREZZOACQVEND) VALUES (:C, :D, :IC, :IF, :P, :PR)"),
          {QStringLiteral("OF"), QStringLiteral("Ordine fornitore"), 0, 1, QStringLiteral("F"), QStringLiteral("A")});

        // One unnamed struct serves both arrays. The supplier codes are referred to by the
        // articles below, so a code changed here must change there too.
        const struct {
            const char *codice, *ragsoc, *citta, *pi;
        } clienti[] = {{"C0001", "Bianchi Abbigliamento S.r.l.", "Milano", "01234560892"},
                       {"C0002", "Negozio Rossi di Rossi Mario", "Torino", "09876540213"},
                       {"C0003", "Verdi Moda S.p.A.", "Bologna", "11223340552"}},
          fornitori[] = {{"F0001", "Tessiture Alpine S.r.l.", "Como", "22334450669"},
                         {"F0002", "Calzaturificio Adriatico S.p.A.", "Fermo", "33445560775"},
                         {"F0003", "Forniture Ufficio Centro", "Firenze", "44556670881"}};
        for (const auto& c : clienti)
            w(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CITTA, PI, NAZIONE, CODICEPAESE, TIPOPAESE, "
                             "DATACREAZIONE, OP1) VALUES (:C, :R, :CI, :PI, 'Italia', 'IT', 'C', :D, 1)"),
              {testo(c.codice), testo(c.ragsoc), testo(c.citta), testo(c.pi), apertura});
        for (const auto& f : fornitori)
            w(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, CITTA, PI, NAZIONE, CODICEPAESE, TIPOPAESE, "
                             "DATACREAZIONE, OP1) VALUES (:C, :R, :CI, :PI, 'Italia', 'IT', 'C', :D, 1)"),
              {testo(f.codice), testo(f.ragsoc), testo(f.citta), testo(f.pi), apertura});

        // CAMI001 and SCAR040 appear once per size, with the same code and a different extension.
        // SERV001 is the one row without a supplier and without stock.
        const Articolo articoli[] = {
            {"MAGL001", nullptr, "Maglia girocollo lana", "F", "F0001", "PZ", 18.50, 39.90, 40},
            {"MAGL002", nullptr, "Maglia scollo V cotone", "F", "F0001", "PZ", 12.00, 29.90, 25},
            {"CAMI001", "S", "Camicia popeline bianca", "F", "F0001", "PZ", 14.20, 34.00, 10},
            {"CAMI001", "M", "Camicia popeline bianca", "F", "F0001", "PZ", 14.20, 34.00, 15},
            {"CAMI001", "L", "Camicia popeline bianca", "F", "F0001", "PZ", 14.20, 34.00, 12},
            {"SCAR040", "40", "Scarpa stringata pelle", "F", "F0002", "PA", 38.00, 89.00, 6},
            {"SCAR040", "42", "Scarpa stringata pelle", "F", "F0002", "PA", 38.00, 89.00, 8},
            {"STIV001", nullptr, "Stivaletto camoscio", "F", "F0002", "PA", 45.00, 109.00, 4},
            {"CINT001", nullptr, "Cintura cuoio", "F", "F0002", "PZ", 7.50, 19.90, 30},
            {"FILO001", nullptr, "Filato lana merino (kg)", "C", "F0001", "KG", 22.00, 0, 120},
            {"BOTT001", nullptr, "Bottoni corozo (conf. 100)", "C", "F0003", "CF", 3.20, 0, 50},
            {"SERV001", nullptr, "Riparazione sartoriale", "L", nullptr, "PZ", 0, 15.00, 0},
        };
        // The last ID given in each table. With the twelve articles above they end at id 12,
        // idProg 24 (two warehouses each) and idMov 11, since SERV001 has no movement.
        int id = 0, idProg = 0, idMov = 0;
        for (const Articolo& a : articoli) {
            ++id;
            // The purchase price goes into list price, net price and net plus charges alike, 18.50
            // three times for MAGL001, which fits an article without discounts or charges. Type
            // "L" gets status 2, the others 0.
            w(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, TIPOARTICOLO, FORNITORE, UDM, CODIVA, "
                             "PREZZOLISTINOFORNITORE, PREZZOACQUISTONETTO, NETTOPIUONERI, PREZZOVENDITA, STATUS, "
                             "DATACREAZIONE, DATAULTIMAMODIFICA) VALUES (:ID, :C, :E, :D, :T, :F, :U, 22, :PL, :PA, :PN, "
                             ":PV, :S, :DC, :DM)"),
              {id, testo(a.codice), testo(a.estensione), testo(a.descrizione), testo(a.tipo), testo(a.fornitore),
               testo(a.udm), a.acquisto, a.acquisto, a.acquisto, a.vendita, QString::fromLatin1(a.tipo) == QLatin1String("L") ? 2 : 0,
               apertura, apertura});
            // Same ID as the ANAMAG row just written, so the two rows stay paired.
            w(QStringLiteral("INSERT INTO ANAMAG2 (ID, CODICE, ESTENSIONE) VALUES (:ID, :C, :E)"),
              {id, testo(a.codice), testo(a.estensione)});
            // Opening stock in the main warehouse; an empty row in the other one.
            if (a.giacenza > 0) {
                // Raised only when a row is written, so the movement IDs have no gaps.
                ++idMov;
                w(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, "
                                 "ESTENSIONECODICEART, QUANTITA, PREZZO, MOVINVALUTA, DIFETTOSO, DATAREGISTRAZIONE) "
                                 "VALUES (:ID, 1, 'GI', :D, 'Giacenza iniziale', :C, :E, :Q, :P, '0', '0', :DR)"),
                  {idMov, apertura, testo(a.codice), testo(a.estensione), a.giacenza, a.acquisto, apertura});
            }
            for (int m : {1, 2}) {
                // MAGL001 gets 40 in warehouse 1 and 0 in warehouse 2.
                const double q = m == 1 ? a.giacenza : 0;
                ++idProg;
                // The stock counts as a movement: q goes into both QUANTITAPRESENTE and
                // QALTRICARICHI, the two quantities GI moves, while GIACENZAINIZIALE stays 0.
                // Filling that one too would count the same pieces twice. The average prices equal
                // the purchase price where there is stock and 0 elsewhere.
                w(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
                                 "GIACENZAINIZIALE, PREZZOMEDIOINIZIALE, DATAAPERTURA, PREZZOMEDIO, STATUSNEGATIVITA, "
                                 "ORDINICLI, ORDINIFOR, QACQUISTATA, QVENDUTA, QALTRICARICHI, QALTRISCARICHI, QUANTITADIFETT, "
                                 "QPRECARICATA, QPRESCARICATA, PREZZOMEDIOPONDERATO, QNOECOMMERCECLI, QNOECOMMERCEFOR) "
                                 "VALUES (:ID, :M, 1, :C, :E, :Q, 0, 0, :D, :PM, 0, 0, 0, 0, 0, :AC, 0, 0, 0, 0, :PP, 0, 0)"),
                  {idProg, m, testo(a.codice), testo(a.estensione), q, apertura, q > 0 ? a.acquisto : 0.0, q,
                   q > 0 ? a.acquisto : 0.0});
            }
        }

        // Firebird moves generators outside transaction control, so this step stands after the
        // last insert: a failed insert leaves them as they were.
        for (const auto& [gen, valore] : {std::pair<const char*, int>{"IDANAMAGCOUNTER", id},
                                           {"IDPROGMAGCOUNTER", idProg},
                                           {"IDMOVMAGCOUNTER", idMov}}) {
            plat::Statement g(&db, &tr);
            // Adding the target less the current value sets the generator exactly: at 5 with a
            // target of 12 it adds 7. The first arg() replaces both %1 marks, the second replaces
            // %2.
            g.setSql(QStringLiteral("SELECT GEN_ID(%1, %2 - GEN_ID(%1, 0)) FROM RDB$DATABASE")
                         .arg(QLatin1String(gen))
                         .arg(valore));
            g.execQuery();
            g.close();
        }
        tr.commit();
    } catch (...) {
        // Ends the transaction without a commit, then passes the same exception on.
        tr.forceEnd();
        throw;
    }
}

} // namespace warf
