// The currency conversion of an invoice's second page: the header, the
// prices and amounts of 500 rows and the totals, written in one
// transaction, beside the floor of the same writes: one prepared update of
// each row by its key and one update of the header storing the flag, the
// charges and the totals as the conversion left them, in one transaction
// (INFO: it reads nothing), beside those writes after the reads the
// conversion needs (`_letture`, INFO: the values it writes were computed
// outside its time): the header's charges with the columns its totals are
// computed from, every row with the columns the totals count it by, and
// their VAT codes' rates; and beside the least work of the result
// (`_calcoli`, the goal): those reads and, from what they read, the
// conversion's arithmetic and the totals, then the same writes.
// The conversion goes there and back each run (the way back untimed), so
// every run converts the same prices. After every run of any side, untimed,
// its rows are checked: every one at the converted price and amount. With WARF_BENCH_RISORSE every timed
// region tells its wall and processor time, page faults, context switches
// and calls (bench/Banco.h), the engine's page writes and what it did with
// row versions (bench/Impronta.h, VersioniCorsa): the time a side spends
// beside its instructions, which both sides' one commit holds alike. With
// the collection before every run neither side collects or steps over a
// version in its time, nor does any other attachment or the engine's
// collector meanwhile; without it each run of either would purge some 230
// versions the way back left and read twice as many back versions.
//
// Usage: bench_conversione_valuta [rows] [runs] (default 500, 5; the goal
// line takes fifteen times the runs).
#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "bench/Precisione.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/dialogs/Pagina2FT.h"
#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using namespace misure_documenti;

namespace {

// Under callgrind started with --collect-atstart=no, each timed region's
// instructions are collected and dumped under the name of its side, so
// that a run's count of the work and of each floor can be read apart; with
// WARF_BENCH_RISORSE it tells what it spent beside its instructions, and
// the engine's page writes, read before the run (outside its time) and
// after it.
qint64 pagineInizio = 0;
std::function<qint64()> pagineScritte;
// The row versions each run met (banco::VersioniCorsa), read outside its time.
std::unique_ptr<banco::VersioniCorsa> versioni;

// The rows of `selezione` (:ID bound by position) fetched to the end, read
// straight from the fetched message: no value made per column, as the
// least work reads them. How many rows it fetched.
int LeggiFinoInFondo(plat::Database& db, plat::Transaction& tr, const QString& selezione, const QVariant& id)
{
    plat::Statement s(&db, &tr);
    s.setSql(selezione);
    s.decodeRows = false;
    s.setParamAt(0, id);
    int n = 0;
    for (s.execQuery(); !s.eof(); s.next()) ++n;
    s.close();
    return n;
}

// Right before a side's clock starts: the row versions so far, and the
// engine's page writes again after that reading's own.
void VersioniPrima()
{
    if (!banco::Risorse::Attive()) return;
    if (versioni) versioni->Inizio();
    if (pagineScritte) pagineInizio = pagineScritte();
}
void ContaDa() { BANCO_CONTA_INIZIO(); }
void ContaFinoA(const char* lato)
{
    BANCO_CONTA_FINE(lato);
    if (versioni) versioni->Fine(lato);
    if (banco::Risorse::Attive() && pagineScritte)
        banco::Banco::Dettaglio("%s: engine page writes %lld", lato, static_cast<long long>(pagineScritte() - pagineInizio));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_conversione_valuta");
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Archivio a;
    a.SetUp();
    a.preparaFatture();
    const qint64 id = a.testataFattura(false);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE, QUANTITA, PREZZOUNITARIO, IMPORTO, CODIVA) "
                         "VALUES (%2, :I, 'Riga ' || :I, 2, 8, 16, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id));
    warf::TTabXForm** slot = a.contesto(a.utente);
    (*slot)->CartellaProgramma = a.inst.programFolder();
    warf::TDataModuleLert dm(slot);
    plat::Database& db = (*slot)->IBDatabase1;

    // Before each run of either side, outside the time, the versions the
    // previous run left (its way back included) are collected, once no
    // older transaction holds them, and the pages the collection changed
    // are written, so that both sides start from the same archive and
    // neither pays for the other's. Each side starts its transaction in its
    // own time, as the conversion does.
    pagineScritte = [&db] { return banco::LeggiPagine(db).Scritte; };
    versioni = std::make_unique<banco::VersioniCorsa>(db);
    auto raccogli = [&] {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"RIGHE", "FATTURE"});
        banco::Banco::AttendiScritture();
        if (banco::Risorse::Attive()) pagineInizio = pagineScritte();
    };
    b.PrimaDiOgniCorsa(raccogli);
    // The two sides take turns at going first in an iteration
    // (Banco::OrdineAlterno): a side run against itself read 0.94 to 1.01
    // second over first, the second's wait for its synchronous writes the
    // shorter in most programs' runs, its thread's time alike; the floor
    // always first gave the work that share.
    b.OrdineAlterno();

    // The header's columns the conversion stores: the flag of the page, the
    // charges it converts and the totals it recalculates; their values
    // before the conversion and as the first conversion left them.
    QStringList colonneTestata{QStringLiteral("MOSTRAINVALUTA"), QStringLiteral("SPESEBANCARIE"),
                               QStringLiteral("SPESETRASPORTO"), QStringLiteral("SPESEIMBALLO"),
                               QStringLiteral("ARTICOLO15A"), QStringLiteral("ARTICOLO15B")};
    for (int k = 1; k <= 5; ++k)
        for (const char* c : {"IMPONIBILE", "CODIVA", "PERCIVA", "IMPOSTA", "ESENZIONE"})
            colonneTestata << QLatin1String(c) + QString::number(k);
    colonneTestata << QStringLiteral("TOTALEMERCE") << QStringLiteral("NETTOMERCE") << QStringLiteral("TOTALEIMPONIBILE")
                   << QStringLiteral("TOTALEIVA") << QStringLiteral("TOTALEDOCUMENTO") << QStringLiteral("TOTNETTODAPAGARE");
    auto leggiTestata = [&] {
        std::vector<QVariant> v;
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT %1 FROM FATTURE WHERE ID = %2").arg(colonneTestata.join(QStringLiteral(", "))).arg(id));
        s.execQuery();
        for (int k = 0; k < colonneTestata.size(); ++k) v.push_back(s.field(k).v);
        s.close();
        tr.commit();
        return v;
    };
    std::vector<QVariant> testataPrima, testataConvertita;
    QStringList assegnazioni;
    for (const QString& c : colonneTestata) assegnazioni << c + QStringLiteral(" = :") + c;

    // The same writes as the conversion's: one prepared update per row by
    // its key and one update of the header with every column the
    // conversion stores there, their values bound by position, on the
    // context's own transaction.
    struct Riga {
        qint64 NRiga;
        double Prezzo, Importo;
    };
    const QString aggiornaTestata =
        QStringLiteral("UPDATE FATTURE SET %1 WHERE ID = :ID").arg(assegnazioni.join(QStringLiteral(", ")));
    auto scrivi = [&](const std::vector<Riga>& nuove, const std::vector<QVariant>& testata) {
        plat::Transaction& tr = (*slot)->IBTransaction1;
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("UPDATE RIGHE SET PREZZOUNITARIO = :P, IMPORTO = :I WHERE CODICEFATTURA = :ID AND NRIGA = :N"));
        s.prepare();
        s.setParamAt(2, id);
        for (const Riga& r : nuove) {
            s.setParamAt(0, r.Prezzo);
            s.setParamAt(1, r.Importo);
            s.setParamAt(3, r.NRiga);
            s.execute();
        }
        plat::Statement h(&db, &tr);
        h.setSql(aggiornaTestata);
        for (size_t k = 0; k < testata.size(); ++k) h.setParamAt(int(k), testata[k]);
        h.setParamAt(int(testata.size()), id);
        h.execute();
        tr.commitRetaining();
    };
    // Every row at a price and amount: as the conversion leaves them (a
    // price of 8 at 1.25 is 10, the amount of two 20) and as they were.
    auto tutte = [&](double prezzo, double importo) {
        std::vector<Riga> v;
        for (int n = 1; n <= righe; ++n) v.push_back({n, prezzo, importo});
        return v;
    };
    const std::vector<Riga> righeConvertite = tutte(10.0, 20.0), righePrima = tutte(8.0, 16.0);
    // The rows at the converted price and amount, as the work's check
    // counts them after each run: a floor's run, untimed, must leave every
    // row there too.
    auto righeAlCambio = [&] {
        return a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = %1 AND PREZZOUNITARIO = 10 AND IMPORTO = 20").arg(id)).toInt();
    };
    auto verificaPavimento = [&](const char* nome) {
        const int scritte = righeAlCambio();
        b.Richiedi(nome, scritte == righe,
                   QStringLiteral("the floor left %1 rows at 10 (amount 20) of %2").arg(scritte).arg(righe));
    };
    // The floor: those writes with the converted values, then the way
    // back, untimed, as the work's.
    auto pavimento = [&] {
        b.Richiedi("bench_conversione_valuta", !testataConvertita.empty() && !testataPrima.empty(),
                   QStringLiteral("the header's stored values were not read"));
        VersioniPrima();
        QElapsedTimer t;
        t.start();
        ContaDa();
        (*slot)->IBTransaction1.startIfNeeded();
        scrivi(righeConvertite, testataConvertita);
        const double ms = millisecondi(t);
        ContaFinoA("pavimento");
        verificaPavimento("bench_conversione_valuta");
        scrivi(righePrima, testataPrima);
        return ms;
    };

    // The digest of what the first conversion there and back stored: the
    // header's columns above and every row's price and amount as text.
    auto impronta = [&](const QString& quando, const std::vector<QVariant>& testata) {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const QVariant& v : testata) h.addData((v.isNull() ? QStringLiteral("~") : v.toString()).toUtf8() + '|');
        h.addData(a.val(QStringLiteral("SELECT LIST(NRIGA || ':' || PREZZOUNITARIO || ':' || IMPORTO, ' ') FROM "
                                       "(SELECT NRIGA, PREZZOUNITARIO, IMPORTO FROM RIGHE WHERE CODICEFATTURA = %1 ORDER "
                                       "BY NRIGA)")
                          .arg(id))
                      .toUtf8());
        banco::Banco::Dettaglio("stored %s: %s", qPrintable(quando), h.result().toHex().left(16).constData());
    };
    const warf::ParametriSql colonne = {{QStringLiteral("MOSTRAINVALUTA"), QStringLiteral("1")}};
    bool andata = false, ritorno = false;
    int convertite = 0;
    auto conversione = [&] {
        VersioniPrima();
        QElapsedTimer t;
        t.start();
        ContaDa();
        andata = warf::SalvaPagina2Fattura(&dm, QString::number(id), false, colonne, warf::TConversioneValuta{1.25, true});
        const double ms = millisecondi(t);
        ContaFinoA("lavoro");
        convertite = righeAlCambio();
        if (testataConvertita.empty()) {
            testataConvertita = leggiTestata();
            impronta(QStringLiteral("converted"), testataConvertita);
        }
        ritorno = warf::SalvaPagina2Fattura(&dm, QString::number(id), false, colonne, warf::TConversioneValuta{1.25, false});
        if (testataPrima.empty()) {
            testataPrima = leggiTestata();
            impronta(QStringLiteral("converted back"), testataPrima);
        }
        return ms;
    };
    auto verifica = [&]() -> QString {
        if (!andata || !ritorno) return QStringLiteral("the conversion was not stored");
        return convertite == righe ? QString() : QStringLiteral("%1 rows converted to 10 (amount 20) of %2").arg(convertite).arg(righe);
    };
    b.Informazione("bench_conversione_valuta",
                   "one prepared UPDATE per row by its key and one UPDATE of the header storing the flag, the charges "
                   "and the totals as the conversion leaves them, one transaction",
                   volte, pavimento, conversione, verifica);
    // The conversion reads what it converts and what its totals need: the
    // header's charges, discounts, withholdings and rounding, every row's
    // price, quantity, discounts, VAT code, amount and the columns a kit
    // group is told by, and the rates of those codes, one statement each,
    // read undecoded to the end as the least work reads them (a value made
    // for every column cost this floor more instructions than the whole
    // conversion), before the same writes.
    auto conLetture = [&] {
        b.Richiedi("bench_conversione_valuta", !testataConvertita.empty() && !testataPrima.empty(),
                   QStringLiteral("the header's stored values were not read"));
        plat::Transaction& tr = (*slot)->IBTransaction1;
        VersioniPrima();
        QElapsedTimer t;
        t.start();
        ContaDa();
        tr.startIfNeeded();
        const int testate = LeggiFinoInFondo(
            db, tr,
            QStringLiteral("SELECT SPESEBANCARIE, SPESETRASPORTO, SPESEIMBALLO, ARTICOLO15A, ARTICOLO15B, PERCSCONTO, "
                           "SCONTO2, RITACC, ENASARCO, ARROTONDAMENTO FROM FATTURE WHERE ID = :ID"),
            id);
        const int lette = LeggiFinoInFondo(
            db, tr,
            QStringLiteral("SELECT NRIGA, PREZZOUNITARIO, QUANTITA, SCONTO, SCONTO2, SCONTO3, CODICEARTICOLO, "
                           "ESTENSIONECODICE, DESCRIZIONE, IMPORTO, CODIVA, NOTE FROM RIGHE WHERE CODICEFATTURA = :ID "
                           "ORDER BY NRIGA"),
            id);
        // The rows just read bear one VAT code: its rate and exemption text
        // read by its key.
        const int codici =
            LeggiFinoInFondo(db, tr, QStringLiteral("SELECT ALIQUOTA, DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :ID"), 22);
        scrivi(righeConvertite, testataConvertita);
        const double ms = millisecondi(t);
        ContaFinoA("pavimento_letture");
        verificaPavimento("bench_conversione_valuta_letture");
        scrivi(righePrima, testataPrima);
        b.Richiedi("bench_conversione_valuta_letture", testate == 1 && lette == righe && codici == 1,
                   QStringLiteral("the floor read %1 headers, %2 rows of %3 and %4 VAT codes")
                       .arg(testate)
                       .arg(lette)
                       .arg(righe)
                       .arg(codici));
        return ms;
    };
    b.Informazione("bench_conversione_valuta_letture",
                   "the header's charges and the columns of its totals, every row with the columns the totals count it "
                   "by, and their VAT codes' rates read undecoded, one statement each, and the same writes as the INFO line's, one "
                   "transaction",
                   volte, conLetture, conversione, verifica);

    // The least work of the result (the goal), over fifteen times the runs
    // (75 by default; about 200 ms an iteration quiet, most of it the
    // collection between the runs): both sides run the same instructions
    // within half a percent and write the same pages (24, each synchronous
    // where writes are forced). Each run of either makes the same 25 write
    // calls, the same fifty-odd waits and no page fault, and no write of
    // the engine's own threads falls in either's time (a system call trace
    // of the regions): the collection and its writes stay between the runs.
    // What tells one run from the next is the disk's wait for those
    // synchronous writes, the same for both sides but for when the disk,
    // shared with every other process, is busy: a quarter of a run quiet (2
    // of 8 ms), up to three fifths beside other builds and tests (9 of 15
    // ms; three quarters of a side's spread loaded, its thread's time the
    // rest), and single runs of either side whose thread takes a third
    // longer. A thousand iterations loaded (load 5 to 15) read 0.997, 0.989
    // to 1.005 at 95 %, the work the slower in half of them in either order
    // and its thread's time equal to the floor's: no residue but the noise,
    // by which the median of 25 runs errs by two percent loaded. So the runs
    // are many, and beside the figure its 95 % interval says whether its
    // second decimal is its own (bench/Precisione.h). The values written
    // computed in the time from the values read, as plainly as the result
    // allows.
    // The same three reads, each statement bound by what the one before it
    // read and its rows read straight from the fetched message; each charge
    // times the rate, rounded as the header keeps it; each row's price
    // times the rate rounded to the warehouse decimals, its amount the
    // rows' rule (price by quantity less the three discounts composed, from
    // the unrounded price) rounded, and rounded again where its scaled
    // value reaches 2^50 as the rows store it (the rows' rule rounds it
    // once; the conversion has always stored the amount rounded twice, and
    // above 2^50 the second rounding may move it); the amounts, each at six
    // decimals as the totals count it (an amount of at most six decimals
    // below a billion is its own rounding), summed by VAT code and the
    // rate of each code read; the slots and totals from those sums, the
    // header's discounts and the converted charges, each rounded to the
    // cent; then the same writes with those values. It handles the rows
    // the bench has (all priced, no kit group, at most one VAT code: the
    // charges' slot then needs no setting); after every run, untimed, what
    // it computed is checked against what the conversion stored.
    const long double cambio = 1.25L;
    const int decimali = dm.ModuloMagazzino->Decimali;
    const double limiteImporto = 1125899906842624.0 / std::pow(10.0, decimali);
    std::vector<Riga> righeCalcolate;
    std::vector<QVariant> testataCalcolata;
    QString fuoriForma;
    struct Gruppo {
        qint64 Codice;
        long double Somma;
    };
    std::vector<Gruppo> gruppi;
    auto conCalcoli = [&] {
        b.Richiedi("bench_conversione_valuta_calcoli", !testataConvertita.empty() && !testataPrima.empty(),
                   QStringLiteral("the header's stored values were not read"));
        b.Richiedi("bench_conversione_valuta_calcoli", decimali <= 4,
                   QStringLiteral("the warehouse rounds to more decimals than the rows keep"));
        plat::Transaction& tr = (*slot)->IBTransaction1;
        righeCalcolate.clear();
        testataCalcolata.clear();
        gruppi.clear();
        VersioniPrima();
        QElapsedTimer t;
        t.start();
        ContaDa();
        tr.startIfNeeded();
        long double spese[5] = {}, sconto = 0, ritenuta = 0, enasarco = 0, arrotondamento = 0;
        {
            plat::Statement h(&db, &tr);
            h.setSql(QStringLiteral("SELECT SPESEBANCARIE, SPESETRASPORTO, SPESEIMBALLO, ARTICOLO15A, ARTICOLO15B, "
                                    "PERCSCONTO, SCONTO2, RITACC, ENASARCO, ARROTONDAMENTO FROM FATTURE WHERE ID = :ID"));
            h.decodeRows = false;
            h.setParamAt(0, id);
            h.execQuery();
            if (!h.eof()) {
                for (int k = 0; k < 5; ++k) spese[k] = Arrotonda(2, h.numberAt(k) * cambio);
                const long double s1 = h.numberAt(5), s2 = h.numberAt(6);
                sconto = s1 + s2 * (100 - s1) / 100;
                ritenuta = h.numberAt(7);
                enasarco = h.numberAt(8);
                arrotondamento = h.numberAt(9);
            }
            h.close();
        }
        {
            plat::Statement r(&db, &tr);
            r.setSql(QStringLiteral("SELECT NRIGA, PREZZOUNITARIO, QUANTITA, SCONTO, SCONTO2, SCONTO3, CODICEARTICOLO, "
                                    "ESTENSIONECODICE, DESCRIZIONE, IMPORTO, CODIVA, NOTE FROM RIGHE WHERE CODICEFATTURA = "
                                    ":ID ORDER BY NRIGA"));
            r.decodeRows = false;
            r.setParamAt(0, id);
            for (r.execQuery(); !r.eof(); r.next()) {
                const QByteArrayView d = r.textAt(8);
                if (r.isNullAt(1) || (!d.isEmpty() && (d[0] == '*' || d[0] == '<'))) {
                    fuoriForma = QStringLiteral("row %1 is not priced or bounds a kit group").arg(r.integerAt(0));
                    continue;
                }
                const long double prezzo = r.numberAt(1) * cambio;
                long double lordo = prezzo * r.numberAt(2);
                if (!std::isfinite(lordo)) lordo = 0;
                long double s = r.numberAt(3);
                s = s + r.numberAt(4) * (100 - s) / 100;
                s = s + r.numberAt(5) * (100 - s) / 100;
                // Rounded again where the scaled amount reaches 2^50, and
                // counted by the totals at six decimals where it reaches a
                // billion, as the rows and the totals keep them.
                double importo = Arrotonda(decimali, lordo - lordo * s / 100);
                if (std::fabs(importo) >= limiteImporto) importo = Arrotonda(decimali, importo);
                righeCalcolate.push_back({r.integerAt(0), Arrotonda(decimali, prezzo), importo});
                if (r.isNullAt(10)) continue;
                const qint64 codice = r.integerAt(10);
                const long double contato = importo < 1e9 && importo > -1e9 ? importo : Arrotonda(6, importo);
                auto g = std::find_if(gruppi.begin(), gruppi.end(), [codice](const Gruppo& x) { return x.Codice == codice; });
                if (g == gruppi.end()) gruppi.push_back({codice, contato});
                else g->Somma += contato;
            }
            r.close();
        }
        if (gruppi.size() > 1) fuoriForma = QStringLiteral("the rows bear more than one VAT code");
        testataCalcolata.push_back(QStringLiteral("1"));
        for (const long double v : spese) testataCalcolata.push_back(double(v));
        long double merce = 0, imponibili = 0, imposte = 0;
        // The rates' statement released before the writes, in the time, as
        // the totals release theirs.
        {
            plat::Statement c(&db, &tr);
            c.setSql(QStringLiteral("SELECT ALIQUOTA, DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :ID"));
            c.decodeRows = false;
            for (size_t k = 0; k < 5; ++k) {
                if (k >= gruppi.size()) {
                    for (int i = 0; i < 5; ++i) testataCalcolata.emplace_back();
                    continue;
                }
                c.setParamAt(0, gruppi[k].Codice);
                c.execQuery();
                const bool conAliquota = !c.eof() && !c.isNullAt(0);
                const long double aliquota = conAliquota ? Arrotonda(2, c.numberAt(0)) : 0;
                const long double somma = Arrotonda(2, gruppi[k].Somma);
                merce += somma;
                long double imponibile = Arrotonda(2, somma - somma / 100 * sconto);
                if (k == 0) imponibile = Arrotonda(2, imponibile + spese[0] + spese[1] + spese[2]);
                imponibili += imponibile;
                testataCalcolata.push_back(double(imponibile));
                testataCalcolata.push_back(gruppi[k].Codice);
                if (aliquota > 0) {
                    const long double imposta = Arrotonda(2, aliquota * imponibile / 100);
                    imposte += imposta;
                    testataCalcolata.push_back(double(aliquota));
                    testataCalcolata.push_back(double(imposta));
                    testataCalcolata.emplace_back();
                } else {
                    const QByteArrayView e = c.eof() ? QByteArrayView() : c.textAt(1);
                    testataCalcolata.emplace_back();
                    testataCalcolata.emplace_back();
                    testataCalcolata.push_back(c.eof() || c.isNullAt(1) ? QVariant()
                                                                         : QVariant(QString::fromUtf8(e).replace(
                                                                               QLatin1Char(','), QLatin1Char('.'))));
                }
                c.close();
            }
        }
        const long double documento = imponibili + imposte + arrotondamento + spese[3] - spese[4];
        for (const long double v : {merce, merce - merce / 100 * sconto, imponibili, imposte, documento,
                                    documento - ritenuta - enasarco})
            testataCalcolata.push_back(Arrotonda(2, v));
        scrivi(righeCalcolate, testataCalcolata);
        const double ms = millisecondi(t);
        ContaFinoA("pavimento_calcoli");
        verificaPavimento("bench_conversione_valuta_calcoli");
        scrivi(righePrima, testataPrima);
        b.Richiedi("bench_conversione_valuta_calcoli", fuoriForma.isEmpty(), fuoriForma);
        // What the floor computed is what the conversion stored.
        bool uguali = righeCalcolate.size() == size_t(righe) && testataCalcolata.size() == testataConvertita.size();
        for (const Riga& r : righeCalcolate) uguali = uguali && r.Prezzo == 10.0 && r.Importo == 20.0;
        for (size_t k = 0; uguali && k < testataCalcolata.size(); ++k) {
            const QVariant &x = testataCalcolata[k], &y = testataConvertita[k];
            uguali = x.isNull() == y.isNull() &&
                     (x.isNull() || x.toString() == y.toString() || x.toDouble() == y.toDouble());
            if (!uguali) fuoriForma = colonneTestata[int(k)] + QStringLiteral(": ") + x.toString() + QStringLiteral(" against ") + y.toString();
        }
        b.Richiedi("bench_conversione_valuta_calcoli", uguali,
                   QStringLiteral("the floor computed other values than the conversion stored ") + fuoriForma);
        return ms;
    };
    const banco::Banco::Esito calcoli = b.Figura(
        "bench_conversione_valuta_calcoli", 1,
        "the INFO line's reads, each bound by what the one before read and its rows read undecoded, the charges, "
        "prices and amounts converted and rounded, the amounts summed by VAT code, the slots and totals computed, "
        "the same writes with the values computed, one transaction",
        15 * volte, conCalcoli, conversione, verifica);
    banco::DettaglioIntervallo("bench_conversione_valuta_calcoli", calcoli, 1);
    // Beside it, what the conversion reads and recalculates on top of those
    // writes, each alone on the context's transaction: the rows' read as
    // the conversion runs it, fetched to the end, and the totals
    // recalculated from the rows as they stand (the same values stored).
    plat::Transaction& tr = (*slot)->IBTransaction1;
    tr.startIfNeeded();
    const double lettura = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        const int lette =
            LeggiTutto(db, tr,
                       QStringLiteral("SELECT NRIGA, PREZZOUNITARIO, QUANTITA, SCONTO, SCONTO2, SCONTO3 FROM RIGHE WHERE "
                                      "CODICEFATTURA = :ID AND PREZZOUNITARIO IS NOT NULL ORDER BY NRIGA"),
                       id);
        const double ms = millisecondi(t);
        b.Richiedi("bench_conversione_valuta", lette == righe,
                   QStringLiteral("the rows' read found %1 priced rows of %2").arg(lette).arg(righe));
        return ms;
    });
    const double totali = mediana(volte, [&] {
        raccogli();
        QElapsedTimer t;
        t.start();
        const bool ok = dm.CalcolaImportiTotaliFatturaInTransazione(QString::number(id), false, &tr);
        const double ms = millisecondi(t);
        tr.commitRetaining();
        b.Richiedi("bench_conversione_valuta", ok, QStringLiteral("the totals were not recalculated"));
        return ms;
    });
    banco::Banco::Dettaglio("alone: the rows' read %.2f ms, the totals' recalculation (header, rows and VAT codes read, "
                            "header written) %.2f ms",
                            lettura, totali);
    versioni.reset();
    a.TearDown();
    return 0;
}
