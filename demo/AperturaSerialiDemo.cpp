/*
 * Prepares two separate archives: in the company's, opening stock without prices along with
 * purchases and a price list to propose them from; in the list archive, last year's serial
 * registers and the new year's initial stock. Each part has its own transaction and recognises its
 * own earlier run from a row it wrote, then leaves everything alone. The company part is committed
 * before the other begins, so a failure in the second does not undo the first.
 */
#include "demo/AperturaSerialiDemo.h"

#include <QDate>
#include <vector>

#include "demo/ScritturaDemo.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "picking/data/SchemaPicking.h"
#include "platform/db/Database.h"
#include "production/data/SchemaProduzione.h"

namespace warfdemo {

namespace {

// Written on the purchases and searched for to recognise an earlier run: with a different text, an
// archive already loaded would get the purchases and the stock increase again.
const QString kAcquisto = QStringLiteral("Acquisto stivaletti");

// Writes one movement in warehouse 1, using the same date for the movement, its document and its
// registration. It does not touch PROGMAG: the caller must bring the quantities there into line.
void movimento(Scrittura& w, const char* causale, const QDate& data, const char* articolo, double quantita, double prezzo)
{
    w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                           {QStringLiteral("MAGAZZINO"), 1},
                           {QStringLiteral("CAUSALE"), QString::fromLatin1(causale)},
                           {QStringLiteral("DATA"), data},
                           {QStringLiteral("NOMEOPERAZIONE"), kAcquisto},
                           {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(articolo)},
                           {QStringLiteral("QUANTITA"), quantita},
                           {QStringLiteral("PREZZO"), prezzo},
                           {QStringLiteral("RIFDATADOC"), data},
                           {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                           {QStringLiteral("DIFETTOSO"), QStringLiteral("0")},
                           {QStringLiteral("DATAREGISTRAZIONE"), data}});
}

void aperturaSenzaPrezzi(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    const QDate apertura(2024, 1, 1);
    // Nothing to do when the purchases are already there, or when the boot has no opening movement
    // on 1 January 2024 whose price could be cleared.
    if (w.riga(QStringLiteral("SELECT 1 FROM MOVMAG WHERE NOMEOPERAZIONE = :N"), {{QStringLiteral("N"), kAcquisto}}) ||
        !w.riga(QStringLiteral("SELECT 1 FROM MOVMAG WHERE MAGAZZINO = 1 AND CAUSALE = 'GI' AND DATA = :D AND "
                               "CODICEARTICOLO = 'STIV001'"),
                {{QStringLiteral("D"), apertura}})) {
        tr.commit();
        return;
    }
    // The extension is part of the match: SCAR040 loses its price in size 42 alone, the other two
    // on their rows without extension. Those need IS NULL, since a comparison with NULL is never
    // true in SQL.
    w.esegui(QStringLiteral("UPDATE MOVMAG SET PREZZO = 0 WHERE MAGAZZINO = 1 AND CAUSALE = 'GI' AND DATA = :D AND "
                            "((CODICEARTICOLO = 'STIV001' AND ESTENSIONECODICEART IS NULL) OR (CODICEARTICOLO = 'SCAR040' "
                            "AND ESTENSIONECODICEART = '42') OR (CODICEARTICOLO = 'FILO001' AND ESTENSIONECODICEART IS NULL))"),
             {{QStringLiteral("D"), apertura}});
    // The thread is left without a sale price as well as an opening price, and unlike the boot it
    // gets no purchase here.
    w.esegui(QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = 0 WHERE CODICE = 'FILO001'"), {});
    // The boot bought before and after the opening.
    movimento(w, "CA", QDate(2023, 11, 20), "STIV001", 2, 43.00);
    // With the 2 above this makes the 5 added to PROGMAG below; the quantities must change
    // together.
    movimento(w, "CA", QDate(2024, 2, 12), "STIV001", 3, 44.50);
    // Its progressive follows the two loads.
    w.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = COALESCE(QUANTITAPRESENTE, 0) + 5, QACQUISTATA = "
                            "COALESCE(QACQUISTATA, 0) + 5 WHERE MAGAZZINO = 1 AND CODICE = 'STIV001' AND ESTENSIONE IS NULL"),
             {});
    // The computed price comes from the default band.
    if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = 'FasciaDefault'"), {}) &&
        w.riga(QStringLiteral("SELECT 1 FROM FASCESC WHERE ID = 1"), {}))
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                "'FasciaDefault', '1')"),
                 {});
    // The shoe size has a wholesale price: 85,00 less 20% proposes 68,00.
    if (w.riga(QStringLiteral("SELECT 1 FROM FASCESCDT WHERE IDFASCIA = 1 AND IDLISTINO = 901"), {}) &&
        !w.riga(QStringLiteral("SELECT 1 FROM LISTSCDTNET WHERE IDLISTSC = 901 AND CODICEARTICOLO = 'SCAR040'"), {}))
        w.inserisci("LISTSCDTNET", {{QStringLiteral("IDLISTSC"), 901},
                                    {QStringLiteral("CODICEARTICOLO"), QStringLiteral("SCAR040")},
                                    {QStringLiteral("ESTCODICE"), QStringLiteral("42")},
                                    {QStringLiteral("PREZZO"), 85.0},
                                    {QStringLiteral("QUANTITASCAGLIONE"), 0}});
    tr.commit();
}

void registriSeriali(plat::Database& listino)
{
    // The picking schema is declared apart and only ANASERMAG is taken from it, so its other
    // tables are not asked for in the list archive.
    warf::Schema picking;
    warf::DichiaraSchemaPicking(picking);
    warf::Schema s;
    s.table(QStringLiteral("ANASERMAG")) = *picking.findTable(QStringLiteral("ANASERMAG"));
    warf::DichiaraMovimentiSeriali(s);
    // The past year's registers: the same columns in the same order.
    for (const char* nome : {"ANASERMAG", "MOVSERMAG"}) {
        // A copy, so the renaming leaves the current register's declaration as it was.
        warf::TableDecl t = *s.findTable(QString::fromLatin1(nome));
        t.name += QStringLiteral("OLD");
        // The key needs a name of its own beside the current table's: ANASERMAGOLD gets
        // ANASERMAGOLD_CHIAVEPRIMARIA. The copied indexes are dropped, leaving the past year's
        // table with its primary key.
        t.primaryKeyName = t.name + QStringLiteral("_CHIAVEPRIMARIA");
        t.indexes.clear();
        s.table(t.name) = t;
    }
    s.addColumns(QStringLiteral("INISERMAG"),
                 {warf::Colonna("CODICEARTICOLO", "VARCHAR(30)"), warf::Colonna("GIACENZAINIZIALE", "DECIMAL(15,3)")});
    // The tables must exist before the transaction below reads and fills them.
    warf::applySchema(listino, s);

    plat::Transaction tr(&listino);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(listino, tr);
    // Any row here marks an earlier run. It is enough to look at this table because its rows and
    // the serials are committed together.
    if (w.riga(QStringLiteral("SELECT 1 FROM INISERMAG"), {})) {
        tr.commit();
        return;
    }
    // The new year's stock; the belt's 1,5 takes one serial.
    const std::pair<const char*, double> iniziali[] = {{"MAGL001", 3}, {"CINT001", 2}, {"STIV001", 1.5}};
    for (const auto& [codice, q] : iniziali)
        w.inserisci("INISERMAG",
                    {{QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(codice)}, {QStringLiteral("GIACENZAINIZIALE"), q}});
    // First and last serial of each article, and the one no longer present; 0 matches no serial,
    // so all stay present. That leaves 5, 2 and 2 serials present against initial stocks of 3, 2
    // and 1.5.
    const struct {
        const char* codice;
        int primo, ultimo, scaricato;
    } serie[] = {{"MAGL001", 1001, 1005, 0}, {"CINT001", 2001, 2003, 2003}, {"STIV001", 3001, 3002, 0}};
    // Runs on across all the articles, so movement codes do not repeat: the ten serials take codes
    // 1 to 16. The name hides the function above inside this one.
    int movimento = 1;
    for (const auto& a : serie)
        for (int n = a.primo; n <= a.ultimo; ++n) {
            // Serial 1001 gives the barcode MAGL001-1001 and, as 1001 % 28 is 21, the date 22
            // March. The day stays between 1 and 28. PRESENTE depends on scaricato alone, not on
            // the movements below.
            w.inserisci("ANASERMAGOLD", {{QStringLiteral("CODICEBARCODE"), QStringLiteral("%1-%2").arg(QLatin1String(a.codice)).arg(n)},
                                         {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(a.codice)},
                                         {QStringLiteral("CODICESERIALE"), n},
                                         {QStringLiteral("PRESENTE"), n == a.scaricato ? 0 : 1},
                                         {QStringLiteral("DATACREAZIONE"), QDate(2023, 3, 1 + n % 28)}});
            // A load of each serial; every other one also a sale ("SV", not
            // carried into the new year) or a movement without causal.
            std::vector<QVariant> movimentiSeriale{QStringLiteral("CA")};
            // Even serials have the load alone. Among the odd ones, 1001 leaves 1 when divided by
            // 4 and gets a null causal, while 1003 leaves 3 and gets "SV".
            if (n % 2) movimentiSeriale.push_back(n % 4 == 1 ? QVariant() : QVariant(QStringLiteral("SV")));
            // The movements of one serial share date and amount, since both come from its number:
            // 1001 gives 22 April and 10.0.
            for (const QVariant& causale : movimentiSeriale)
                w.inserisci("MOVSERMAGOLD", {{QStringLiteral("CODICEMOVIMENTO"), movimento++},
                                             {QStringLiteral("CODICESERIALE"), n},
                                             {QStringLiteral("CAUSALE"), causale},
                                             {QStringLiteral("DATA"), QDate(2023, 4, 1 + n % 28)},
                                             {QStringLiteral("IMPORTO"), 10.0 + n % 7}});
        }
    tr.commit();
}

} // namespace

void CaricaAperturaSerialiDemo(plat::Database& ditta, plat::Database& listino)
{
    aperturaSenzaPrezzi(ditta);
    registriSeriali(listino);
}

} // namespace warfdemo
