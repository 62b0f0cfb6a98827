/*
 * Writes a handful of supplier price rows into the price-list archive, completing each with the
 * description, unit and VAT code read from the company archive. The two archives are separate
 * databases, so each has its own transaction and its own Scrittura. Row IDs are counted here from
 * 1, which needs an empty price list, and the generator is then raised to the last ID so that
 * later inserts do not collide.
 */
#include "demo/ListiniDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// One row: the article, the supplier, its list price and first discount,
// and the validity in days from the demo's date (no end when `fine` is
// false).
struct RigaListinoDemo {
    // `estensione` and `codice2` may be null and are then written as NULL.
    const char *codice, *estensione, *fornitore, *codice2;
    double prezzoListino, sconto1;
    // Days relative to the date passed in; a negative number lies before it.
    int inizio;
    bool conFine;
    int fine;
};

// Rounds to the cent: 21.00 less 8% gives 19.32.
double arrotonda(double v) { return double(qRound64(v * 100)) / 100; }

} // namespace

void CaricaListiniDemo(plat::Database& ditta, plat::Database& listino, const QDate& data)
{
    const RigaListinoDemo righe[] = {
        // The article of two suppliers; the first one's earlier price has
        // ended.
        {"MAGL001", nullptr, "F0001", "TA-GIR-01", 20.50, 10, -90, false, 0},
        {"MAGL001", nullptr, "F0002", "CA-4410", 21.00, 8, -60, false, 0},
        {"MAGL001", nullptr, "F0001", "TA-GIR-01", 19.80, 10, -400, true, -90},
        {"MAGL002", nullptr, "F0001", "TA-SCV-02", 13.40, 10, -120, false, 0},
        {"SCAR040", "40", "F0002", "CA-S40", 42.00, 10, -30, true, 365},
        {"BOTT001", nullptr, "F0003", nullptr, 3.50, 0, -200, false, 0},
    };

    plat::Transaction trDitta(&ditta);
    trDitta.start();
    warf::FineTransazione fineDitta(trDitta);
    Scrittura articoli(ditta, trDitta);

    plat::Transaction tr(&listino);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(listino, tr);
    qint64 id = 0;
    for (const RigaListinoDemo& r : righe) {
        // A missing article is skipped before the ID is advanced, so the numbers stay consecutive:
        // with one of the six rows skipped they run from 1 to 5.
        const auto a = LeggiArticoloDemo(articoli, r.codice, r.estensione);
        if (!a) continue;
        // No charges are added in the demo, so the same net price goes into both PRACQNETTO and
        // NETPIUONER. A discount of 0 is stored as NULL, as for BOTT001.
        const double netto = arrotonda(r.prezzoListino * (100 - r.sconto1) / 100);
        w.inserisci("LISTINO",
                    {{QStringLiteral("ID"), ++id},
                     {QStringLiteral("CODICE"), QString::fromLatin1(r.codice)},
                     {QStringLiteral("ESTENSIONE"), r.estensione ? QVariant(QString::fromLatin1(r.estensione)) : QVariant()},
                     {QStringLiteral("CODICEART2"), r.codice2 ? QVariant(QString::fromLatin1(r.codice2)) : QVariant()},
                     {QStringLiteral("CODICEFORN"), QString::fromLatin1(r.fornitore)},
                     {QStringLiteral("DESCRIZIONE"), a->descrizione},
                     {QStringLiteral("UDM"), a->udm.isEmpty() ? QVariant() : QVariant(a->udm)},
                     {QStringLiteral("CODIVA"), a->codIva},
                     {QStringLiteral("PRLISTINO"), r.prezzoListino},
                     {QStringLiteral("SCONTO1"), r.sconto1 > 0 ? QVariant(r.sconto1) : QVariant()},
                     {QStringLiteral("PRACQNETTO"), netto},
                     {QStringLiteral("NETPIUONER"), netto},
                     {QStringLiteral("DATAINIZIOVALIDITA"), data.addDays(r.inizio)},
                     {QStringLiteral("DATAFINEVALIDITA"), r.conFine ? QVariant(data.addDays(r.fine)) : QVariant()}});
    }
    // The window takes the next ID from the generator.
    const auto corrente = w.riga(QStringLiteral("SELECT GEN_ID(CONTATOREIDLISTINO, 0) FROM RDB$DATABASE"), {});
    // A step of 0 reads the generator without moving it.
    const qint64 valore = corrente ? (*corrente)[0].asInt64() : 0;
    // Advances by the difference only: from 2 with a last ID of 6 the step is 4. A generator
    // already further on is left alone, as lowering it would hand out used IDs. Firebird
    // generators are outside transaction control, so this step survives a rollback.
    if (valore < id)
        w.riga(QStringLiteral("SELECT GEN_ID(CONTATOREIDLISTINO, CAST(:PASSO AS INTEGER)) FROM RDB$DATABASE"),
               {{QStringLiteral("PASSO"), id - valore}});
    tr.commit();
    trDitta.commit();
}

} // namespace warfdemo
