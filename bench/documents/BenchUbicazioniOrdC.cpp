// The locations proposal of a large customer order: 500 article rows
// (100 articles, five rows each, none located) over a warehouse of 10,000
// stock-by-location rows, proposed with the order's reader, beside the least
// read of the same locations (the floor: each distinct article's locations
// once, by the article's key, on the reader's statement prepared once; the
// proposal cannot read less). The rows are emptied of their locations
// outside each measure.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_ubicazioni_ordc [rows] [runs] (default 500, 7).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/customer_orders/rows/UbicazioniRigheOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"

namespace {

using misure_documenti::Archivio;
using misure_documenti::mediana;
using misure_documenti::millisecondi;

// Together with the next constant this gives the stock rows: 2000 articles at 5 locations make
// 10,000. The order names just the first 100 of these articles, so the rest are there to give the
// table its size.
constexpr int kArticoli = 2000;      // articles with stock by location
// The warehouse gets four times as many locations, 20. Article i goes to (i + u * 3) modulo 20 for
// u from 0 to 4: article 0 lies at U0, U3, U6, U9 and U12, article 19 at U19, U2, U5, U8 and U11.
// The largest step, 3 * 4 = 12, stays below 20, so an article never gets the same location twice.
constexpr int kUbicazioni = 5;       // locations holding each of them
constexpr int kArticoliRighe = 100;  // articles of the order's rows

// The index wraps at 100, so rows 0, 100, 200, 300 and 400 all carry A00000. The five padded
// digits must match the LPAD of the stock insert, or no row would find its stock.
QString articolo(int i) { return QStringLiteral("A%1").arg(i % kArticoliRighe, 5, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    banco::Banco b("bench_ubicazioni_ordc");
    banco::NomeConta = "bench_ubicazioni_ordc";
    plat::setLibraryFormats();
    // Text that is not a number gives 0 from atoi and is raised to 1, so a mistyped argument runs
    // one row, not the default 500.
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    Archivio a;
    a.SetUp();
    warf::Schema s;
    s.addColumns(QStringLiteral("UBICAZIONI"), {{QStringLiteral("MAGAZZINO"), QStringLiteral("INTEGER")},
                                                {QStringLiteral("CODICEUBICAZIONE"), QStringLiteral("VARCHAR(10)")},
                                                {QStringLiteral("CLASSIFICAZIONE1"), QStringLiteral("VARCHAR(10)")}});
    s.addIndex(QStringLiteral("UBICAZIONI"),
               {QStringLiteral("UBICAZIONI_MAGCOD"), {QStringLiteral("MAGAZZINO"), QStringLiteral("CODICEUBICAZIONE")}});
    s.addColumns(QStringLiteral("UBICAZIONICLASS1"), {{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(10)")},
                                                      {QStringLiteral("DESCRIZIONE"), QStringLiteral("VARCHAR(50)")},
                                                      {QStringLiteral("PESOPICKING"), QStringLiteral("INTEGER")}});
    // The tables declared above must be applied before the inserts that fill them.
    a.inst.applyCompanySchema(s);
    a.sql(QStringLiteral("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('C0', 'Picking', 5)"));
    a.sql(QStringLiteral("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('C1', 'Scorta', 1)"));
    // Even locations get class C0 and odd ones C1. As an article's locations are 3 apart modulo
    // 20, they alternate between the two: article 0 has three in C0 and two in C1, so weights 5
    // and 1 both occur for every article.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE U INTEGER = 0; BEGIN WHILE (U < %1) DO BEGIN "
                         "INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES "
                         "(1, 'U' || :U, 'C' || MOD(:U, 2)); U = U + 1; END END")
              .arg(kUbicazioni * 4));
    // Article i lies at five locations of warehouse 1, each holding plenty.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE U INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
                         "U = 0; WHILE (U < %2) DO BEGIN "
                         "INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
                         "QUANTITAPRESENTE) VALUES (1, 'U' || MOD(:I + :U * 3, %3), 'A' || LPAD(:I, 5, '0'), '', "
                         "100000 + :U); U = U + 1; END I = I + 1; END END")
              .arg(kArticoli)
              .arg(kUbicazioni)
              .arg(kUbicazioni * 4));

    // The order's rows live in memory only. ESTENSIONECODICE is left unset, in keeping with the
    // empty extension of the stock rows.
    plat::MemTable t;
    t.addField(QStringLiteral("NRIGA"), plat::FieldType::Integer);
    t.addField(QStringLiteral("CODICEARTICOLO"), plat::FieldType::Text, 30);
    t.addField(QStringLiteral("ESTENSIONECODICE"), plat::FieldType::Text, 3);
    t.addField(QStringLiteral("QUANTITAINCIFRE"), plat::FieldType::Double);
    t.addField(QStringLiteral("UBICAZIONE"), plat::FieldType::Text, 20);
    t.open();
    for (int i = 0; i < righe; ++i) {
        t.append();
        t.fieldByName(QStringLiteral("NRIGA")).setValue(i + 1);
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(articolo(i));
        t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(2);
        t.post();
    }
    // Leaves the table's cursor past the last row; every later loop over it starts again with
    // first().
    auto svuota = [&] {
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            t.fieldByName(QStringLiteral("UBICAZIONE")).clear();
            t.post();
        }
    };

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    plat::Transaction& tr = (*slot)->IBTransaction1;
    // Written by each work run and read by the check and the final print, so it holds the count of
    // the latest run.
    int assegnate = 0;
    {
        // Warm the cache once.
        warf::TLettoreUbicazioniMagazzino l(db, tr, QStringLiteral("1"));
        // This reader ends with its block; each measured run builds its own.
        for (int i = 0; i < righe; ++i) l(articolo(i), QString(), QString());
    }
    auto misuraPavimentoProposta = [&] {
        warf::TLettoreUbicazioniMagazzino l(db, tr, QStringLiteral("1"));
        QElapsedTimer c;
        c.start();
        BANCO_CONTA_INIZIO();
        size_t n = 0;
        // With 500 rows this makes 100 reads, with 40 rows 40: below 100 the index never wraps, so
        // no article is read twice.
        for (int i = 0; i < std::min(righe, kArticoliRighe); ++i) n += l(articolo(i), QString(), QString()).size();
        BANCO_CONTA_FINE("-pavimento");
        const double ms = millisecondi(c);
        // Reported after the time is taken; the run still counts.
        if (n == 0) std::fprintf(stderr, "no locations read\n");
        return ms;
    };
    auto misuraLavoroProposta = [&] {
        // Emptying before the proposal, not after it, leaves the proposed locations in the table
        // for the check to read.
        svuota();
        warf::TLettoreUbicazioniMagazzino l(db, tr, QStringLiteral("1"));
        QElapsedTimer c;
        c.start();
        BANCO_CONTA_INIZIO();
        // The proposal reads through l and writes into t, so the reader has to outlive this call.
        const warf::TEsitoUbicazioni e = warf::ProponiUbicazioniRighe(t, l.Lettura());
        BANCO_CONTA_FINE("-lavoro");
        const double ms = millisecondi(c);
        assegnate = e.Assegnate;
        if (!e.Errore.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(e.Errore));
        return ms;
    };
    const banco::Banco::Esito figuraProposta =
        b.Figura("bench_ubicazioni_ordc", 3,
                 "each distinct article's locations read once by its key",
                 volte, misuraPavimentoProposta, misuraLavoroProposta, [&]() -> QString {
                     // Every row's article lies at five locations with stock.
                     int vuote = 0;
                     // Counts the blanks in the table itself, so a proposal that reports 500 rows
                     // but leaves one empty is still caught.
                     for (t.first(); !t.eof(); t.next())
                         if (t.fieldByName(QStringLiteral("UBICAZIONE")).asString().isEmpty()) ++vuote;
                     if (assegnate != righe || vuote > 0)
                         return QStringLiteral("%1 rows located of %2, %3 left without a location").arg(assegnate).arg(righe).arg(vuote);
                     return QString();
                 });
    const double proposta = figuraProposta.Lavoro, pavimento = figuraProposta.Pavimento;
    std::fprintf(stderr, "locations proposal on %d rows (%d located): %.1f ms\n", righe, assegnate, proposta);
    std::fprintf(stderr, "floor, each of the %d articles read once:   %.1f ms\n", std::min(righe, kArticoliRighe), pavimento);
    // A floor of zero prints a ratio of 0.00 instead of dividing by it.
    std::fprintf(stderr, "ratio: %.2f\n", pavimento > 0 ? proposta / pavimento : 0.0);
    a.TearDown();
    return 0;
}
