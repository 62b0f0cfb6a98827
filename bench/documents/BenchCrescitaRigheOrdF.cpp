// Growth of the supplier-order row commands with the order's size: the
// currency conversion of the rows, "Raggruppa articoli", the renumbering
// "ORD. COD TAGLIA", "Crea seriali 23" ("Genera", all rows) and the import of
// a supplier's file into the rows page with its store, each on orders of
// 500, 1,000, 2,000 and 4,000 rows. Floor: the command's own time per row on
// the smallest order; each ratio is its time per row on the largest order
// over that floor (goal 1.3: the work grows with the rows, not faster).
// Beside them the conversion of the largest order against its least work:
// the same rows read by one statement with the price, quantity and
// discounts their new amounts need, written by one prepared UPDATE by
// their key, and the header's total, on the same transaction (goal 1,
// the conversion's), over three times the runs; its time is printed
// beside the 200 ms it must stay within. Both sides are undone after each run, and before every run of
// either the row versions the last undo left are collected and their pages
// written, so that each starts from the same archive; each run of the floor
// must leave the prices, amounts and total the conversion leaves. Under
// callgrind (--collect-atstart=no) each side's timed region is counted
// apart (BANCO_CONTA_INIZIO), and with WARF_BENCH_RISORSE it tells what
// it spent beside its instructions (bench/Banco.h) and what it did with row
// versions (bench/Impronta.h, VersioniCorsa): neither side collects or
// steps over one in its time, the undo of each run taking its versions back
// itself, and both fetch and mark the same pages, their attachment alone at
// work in the archive meanwhile.
// A command that leaves other rows than it must, or shows a message, ends
// the program with FAILED and a non-zero exit.
//
// Each sample of a size is the time of as many rows as the largest order
// holds: one run on it, or the runs on as many orders of the smaller size,
// summed (eight on 500 rows). A busy machine takes the processor from a
// long run more often than from a short one, so the median of single short
// runs would fall on an undisturbed one and flatter the floor; equal work
// per sample meets the same share of the machine. Every size runs once
// before its samples, the samples alternate the sizes, and the row
// versions a command's preparation leaves are collected before any time.
//
// Usage: bench_crescita_righe_ordf [runs] [sizes...] (default 5; 500 1000 2000 4000);
// BENCH_COMANDI=valuta,raggruppa,... runs only the commands named.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "bench/Banco.h"
#include "bench/Precisione.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/documents/MisureOrdF.h"
#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/fileio/DialoghiFileOrdF.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "documents/supplier_orders/rows/SerialiRigheOrdF.h"
#include "documents/supplier_orders/rows/StrumentiRigheOrdF.h"
#include "documents/supplier_orders/trasporto/DatiTrasOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/util/Testo.h"
#include "picking/data/SchemaPicking.h"
#include "picking/seriali/CreaSeriali23Form.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

using namespace misure_documenti;

namespace {

struct ArchivioCrescita : Archivio {
    using ArchivioNote::ordineFornitore;
};

[[noreturn]] void fallito(const char* comando, const QString& motivo)
{
    std::printf("FAILED bench_crescita_%s %s\n", comando, qPrintable(motivo));
    std::exit(1);
}

// The rows of a command's orders: `righe` rows of the order `id`, row i of
// the article given by `articolo` (an expression of :I), quantity
// `quantita`, at 10 + i mod 13 less 10 % and 5 %.
QString Righe(qint64 id, int righe, const QString& articolo, const QString& quantita)
{
    return QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                          "INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, "
                          "UDM, QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, SCONTO2, IMPORTO, CODIVA) VALUES (%2, :I, %3, "
                          "'M', 'Riga ' || :I, 'PZ', %4, 10 + MOD(:I, 13), 10, 5, 0, 22); I = I + 1; END END")
        .arg(righe)
        .arg(id)
        .arg(articolo, quantita);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_crescita_righe_ordf");
    plat::setLibraryFormats();
    const int volte = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<int> misure;
    for (int i = 2; i < argc; ++i) misure.push_back(std::max(4, atoi(argv[i])) / 4 * 4);
    if (misure.size() < 2) misure = {500, 1000, 2000, 4000};
    const int massimo = *std::max_element(misure.begin(), misure.end());
    // The runs of a size that make one sample.
    auto corsePerCampione = [&](int n) { return std::max(1, int(std::lround(double(massimo) / n))); };

    ArchivioCrescita a;
    PreparaSerialiOrdF(a);
    // The supplier's articles B1 .. B<largest> the imported file names.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, CODICE2, FORNITORE, DESCRIZIONE1, UDM, CODIVA, "
                         "PREZZOACQUISTONETTO) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'B' || :I, 'F' || :I, '2100', "
                         "'Articolo ' || :I, 'PZ', 22, 10); I = I + 1; END END")
              .arg(massimo));
    QTemporaryDir dir;
    std::map<int, QString> file;
    for (int n : misure) {
        QByteArray testo;
        for (int i = 1; i <= n; ++i) testo += "B" + QByteArray::number(i) + ";;" + QByteArray::number(i % 7 + 1) + "\r\n";
        file[n] = dir.filePath(QStringLiteral("fornitore%1.csv").arg(n));
        QFile f(file[n]);
        f.open(QIODevice::WriteOnly);
        f.write(testo);
    }
    // Every order is made before any window reads the line's list: one for
    // each size of the commands that undo their work, one for each run of
    // the import.
    std::map<int, qint64> ordine;
    std::map<int, std::vector<qint64>> daImportare;
    int numero = 0;
    for (int n : misure) {
        ordine[n] = a.ordineFornitore(QStringLiteral("OFB"), QStringLiteral("C%1").arg(++numero), QDate(2026, 3, 2));
        for (int v = 0; v < (volte + 1) * corsePerCampione(n); ++v)
            daImportare[n].push_back(a.ordineFornitore(QStringLiteral("OFB"), QStringLiteral("C%1").arg(++numero),
                                                       QDate(2026, 3, 2), QStringLiteral("2100")));
    }

    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm* ctx = *slot;
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction& tr = ctx->IBTransaction1;
    plat::ScriptedMessages messaggi;
    auto conta = [&](const QString& sql, qint64 id) {
        tr.startIfNeeded();
        plat::Statement s(&db, &tr);
        s.setSql(sql);
        s.setParam(QStringLiteral("ID"), id);
        s.execQuery();
        const qint64 v = s.field(0).isNull() ? 0 : s.field(0).asInt64();
        s.close();
        return v;
    };
    auto nessunMessaggio = [&](const char* comando) {
        if (!messaggi.texts().isEmpty()) fallito(comando, messaggi.texts().join(QStringLiteral(" | ")));
    };
    // The order's rows made afresh, and the versions of the old ones
    // collected.
    auto riempi = [&](qint64 id, int n, const QString& articolo, const QString& quantita) {
        if (tr.inTransaction()) tr.commit();
        a.sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id));
        a.sql(Righe(id, n, articolo, quantita));
    };
    auto raccogli = [&] {
        if (tr.inTransaction()) tr.commit();
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"RIGHEORDF", "ANASERMAG"});
    };

    // Each command: made ready on an order of n rows, it answers one run
    // on it, in milliseconds.
    struct Comando {
        const char* nome;
        std::function<std::function<double()>(int)> prepara;
    };
    std::vector<Comando> comandi;

    // The milliseconds of `lavoro` in a write scope on the user's
    // transaction; `verifica` then checks what it wrote, and everything is
    // rolled back.
    // While the conversion's figure runs, each timed region of either side
    // is counted alone under callgrind (BANCO_CONTA_INIZIO) and, with
    // WARF_BENCH_RISORSE, tells what it spent beside its instructions.
    bool regioni = false;
    auto inizioRegione = [&] {
        if (regioni) BANCO_CONTA_INIZIO();
    };
    auto fineRegione = [&](const char* lato) {
        if (regioni) BANCO_CONTA_FINE(lato);
    };
    // With WARF_BENCH_RISORSE, the row versions each side's run met, read
    // outside its time on either side of it.
    banco::VersioniCorsa versioni(db);
    auto versioniPrima = [&] {
        if (regioni) versioni.Inizio();
    };
    auto versioniDopo = [&](const char* lato) {
        if (regioni) versioni.Fine(lato);
    };
    auto nellAmbito = [&](const std::function<void(warf::TAmbitoScrittura&)>& lavoro, const std::function<void()>& verifica) {
        tr.startIfNeeded();
        double ms = 0;
        {
            warf::TAmbitoScrittura ambito(db, tr);
            versioniPrima();
            QElapsedTimer t;
            t.start();
            inizioRegione();
            lavoro(ambito);
            ms = millisecondi(t);
            fineRegione("-lavoro");
            versioniDopo("lavoro");
            verifica();
        }
        tr.rollback();
        return ms;
    };
    auto dm = std::make_unique<warf::TDataModuleLert>(slot);
    // What a conversion of an order left, as one number: every row's number,
    // price and amount in row order and the header's total, read on the
    // user's transaction before its undo. While the figure runs, the floor
    // must leave what the conversion leaves.
    auto improntaValuta = [&](qint64 id) {
        return conta(QStringLiteral("SELECT HASH((SELECT LIST(NRIGA || ':' || PREZZOUNITARIO || ':' || IMPORTO, ' ') FROM "
                                    "(SELECT NRIGA, PREZZOUNITARIO, IMPORTO FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID "
                                    "ORDER BY NRIGA)) || '|' || TOTALEIMPONIBILE) FROM ORDF WHERE ID = :ID"),
                     id);
    };
    std::optional<qint64> improntaLavoro, improntaPavimento;
    auto confronta = [&](const char* lato) {
        if (improntaLavoro && improntaPavimento && *improntaLavoro != *improntaPavimento)
            fallito("righe_ordf_valuta", QStringLiteral("the floor left other prices, amounts or total than the "
                                                        "conversion (checked after the %1)")
                                             .arg(QLatin1String(lato)));
    };
    comandi.push_back({"valuta", [&](int n) {
        const qint64 id = ordine[n];
        riempi(id, n, QStringLiteral("'ART1'"), QStringLiteral("MOD(:I, 7) + 1"));
        const QString prezzi = QStringLiteral("SELECT SUM(PREZZOUNITARIO) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID");
        const qint64 prima = conta(prezzi, id);
        return std::function<double()>([&, id, prezzi, prima] {
            return nellAmbito(
                [&](warf::TAmbitoScrittura& ambito) {
                    warf::ConvertiRigheOrdF(*dm, ambito, QString::number(id), 0.8, warf::TVersoCambio::InValuta);
                },
                [&] {
                    // Every row converted: none left at its first price (10 +
                    // its number modulo 13) or without its new amount.
                    const qint64 rimaste = conta(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID "
                                                                "AND (PREZZOUNITARIO = 10 + MOD(NRIGA, 13) OR IMPORTO = 0)"),
                                                 id);
                    if (conta(prezzi, id) >= prima || rimaste != 0)
                        fallito("valuta", QStringLiteral("prezzi non convertiti: %1 righe").arg(rimaste));
                    if (!regioni) return;
                    improntaLavoro = improntaValuta(id);
                    confronta("conversion");
                });
        });
    }});
    comandi.push_back({"raggruppa", [&](int n) {
        const qint64 id = ordine[n];
        // Rows 4k+1 .. 4k+4 of one article and price.
        riempi(id, n, QStringLiteral("'A' || ((:I - 1) / 4)"), QStringLiteral("2"));
        a.sql(QStringLiteral("UPDATE RIGHEORDF SET PREZZOUNITARIO = 10 WHERE CODICEDOCUMENTO = %1").arg(id));
        return std::function<double()>([&, id, n] {
            tr.startIfNeeded();
            QElapsedTimer t;
            t.start();
            warf::RaggruppaRigheOrdF(db, tr, id, warf::GruppiRaggruppabiliOrdF(db, tr, id));
            const double ms = millisecondi(t);
            const QString righe = QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID");
            if (conta(righe, id) != n / 4 || conta(QStringLiteral("SELECT MAX(NRIGA) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID"), id) != n / 4)
                fallito("raggruppa", QStringLiteral("righe rimaste %1 su %2").arg(conta(righe, id)).arg(n / 4));
            tr.rollback();
            return ms;
        });
    }});
    comandi.push_back({"rinumera", [&](int n) {
        const qint64 id = ordine[n];
        riempi(id, n, QStringLiteral("'A' || MOD(:I * 37, 50)"), QStringLiteral("1"));
        return std::function<double()>([&, id, n] {
            return nellAmbito(
                [&](warf::TAmbitoScrittura& ambito) {
                    warf::RiordinaRigheRapido(ambito, id, warf::TOrdinamentoRapido::CodTaglia);
                },
                [&] {
                    // Numbered 1..n in article order.
                    const qint64 fuoriPosto =
                        conta(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF A JOIN RIGHEORDF B ON B.CODICEDOCUMENTO = "
                                             "A.CODICEDOCUMENTO AND B.NRIGA = A.NRIGA + 1 WHERE A.CODICEDOCUMENTO = :ID "
                                             "AND B.CODICEARTICOLO < A.CODICEARTICOLO"),
                              id);
                    if (fuoriPosto != 0 ||
                        conta(QStringLiteral("SELECT COUNT(DISTINCT NRIGA) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND "
                                             "NRIGA BETWEEN 1 AND ") + QString::number(n),
                              id) != n)
                        fallito("rinumera", QStringLiteral("righe non numerate per articolo"));
                });
        });
    }});
    comandi.push_back({"seriali", [&](int n) {
        const qint64 id = ordine[n];
        return std::function<double()>([&, id, n] {
            riempi(id, n, QStringLiteral("'A' || MOD(:I, 50)"), QStringLiteral("1"));
            a.sql(QStringLiteral("DELETE FROM ANASERMAG"));
            raccogli();
            warf::TOrdFForm f(nullptr, slot);
            const double ms = TempoCreaSeriali23(f, id);
            f.close();
            const qint64 registrati = conta(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG A JOIN RIGHEORDF R ON "
                                                           "R.SERIALE = A.CODICEBARCODE WHERE R.CODICEDOCUMENTO = :ID"),
                                            id);
            if (registrati != n) fallito("seriali", QStringLiteral("seriali registrati %1 su %2").arg(registrati).arg(n));
            return ms;
        });
    }});
    plat::ModalDriver guida([&](plat::Form& w) {
        if (auto* o = dynamic_cast<warf::TImportFileOrdFForm*>(&w)) {
            o->RadioOpzioni->SetItemIndex(0);
            o->ButtonAnteprimaClick();
            o->ButtonOkClick();
        }
    });
    comandi.push_back({"import", [&](int n) {
        return std::function<double()>([&, n, k = size_t(0)]() mutable {
            if (k >= daImportare[n].size()) fallito("import", QStringLiteral("nessun ordine vuoto per la corsa %1").arg(k + 1));
            const qint64 id = daImportare[n][k++];
            if (tr.inTransaction()) tr.commit();
            warf::TOrdFForm f(nullptr, slot);
            if (!f.Posiziona(id)) fallito("import", QStringLiteral("ordine %1 non in elenco").arg(id));
            f.FrameOrdFEdit1_1->CheckTestoRapido->setChecked(false);
            f.FrameOrdFEdit1_1ButtonTestoClick();
            warf::TFileRigheOrdF& c = warf::CollegaFileRigheOrdF(f);
            c.ScegliFileImport = [&](const QString&, const QString&) { return file[n]; };
            QElapsedTimer t;
            t.start();
            c.ButtonImportDaFileClick();
            f.FrameOrdFTestoButton1ButtonMemorizzaClick();
            tr.commitRetaining();
            const double ms = millisecondi(t);
            f.close();
            const qint64 memorizzate = conta(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID"), id);
            if (memorizzate != n) fallito("import", QStringLiteral("righe memorizzate %1 su %2").arg(memorizzate).arg(n));
            return ms;
        });
    }});

    const int primo = misure.front(), ultimo = misure.back();
    // The least work of a conversion: the rows read with the columns their
    // new amounts need (price, quantity and the three discounts), their new
    // price and amount written by key, the header's total; rolled back as
    // the command is. The values computed as the stored result needs them:
    // the price times the rate in extended precision, rounded half away
    // from zero to the warehouse decimals as the rows round (Arrotonda: a
    // double's product, or a rounding without its bias, stores another
    // cent at the boundaries ConversioneRigheTest lists, 12.4447 at 0.85217
    // among them), the amount the rows' rule of the unrounded price (the
    // discounts composed, then taken off the gross once), rounded again
    // where its scaled value reaches 2^50 (the conversion has always stored
    // the amount rounded twice, and above 2^50 the second rounding may move
    // it), the total the amounts' sum rounded.
    const int decimaliValuta = dm->ModuloMagazzino->Decimali;
    const long double cambioValuta = 0.8;
    const double limiteImporto = 1125899906842624.0 / std::pow(10.0, decimaliValuta);
    // The rows' new values, kept in one vector from run to run as the
    // conversion keeps its own size: no run grows it row by row.
    struct RigaValuta {
        qint64 n;
        double prezzo, importo;
    };
    std::vector<RigaValuta> righeValuta;
    auto pavimentoValuta = [&](qint64 id) {
        tr.startIfNeeded();
        versioniPrima();
        QElapsedTimer t;
        t.start();
        inizioRegione();
        // Each statement released where it is done with, in the time, as
        // the conversion releases its own.
        std::vector<RigaValuta>& righe = righeValuta;
        righe.clear();
        {
            plat::Statement leggi(&db, &tr);
            leggi.setSql(QStringLiteral("SELECT NRIGA, PREZZOUNITARIO, QUANTITAINCIFRE, SCONTO, SCONTO2, SCONTO3 FROM RIGHEORDF "
                                        "WHERE CODICEDOCUMENTO = :ID AND PREZZOUNITARIO IS NOT NULL"));
            leggi.setParam(QStringLiteral("ID"), id);
            // Read straight from the fetched rows, no value made per column.
            leggi.decodeRows = false;
            for (leggi.execQuery(); !leggi.eof(); leggi.next()) {
                const long double prezzo = leggi.numberAt(1) * cambioValuta;
                long double lordo = prezzo * leggi.numberAt(2);
                if (!std::isfinite(lordo)) lordo = 0;
                long double s = leggi.numberAt(3);
                s = s + leggi.numberAt(4) * (100 - s) / 100;
                s = s + leggi.numberAt(5) * (100 - s) / 100;
                // Rounded again where the scaled amount reaches 2^50, as the
                // rows keep it.
                double importo = Arrotonda(decimaliValuta, lordo - lordo * s / 100);
                if (std::fabs(importo) >= limiteImporto) importo = Arrotonda(decimaliValuta, importo);
                righe.push_back({leggi.integerAt(0), Arrotonda(decimaliValuta, prezzo), importo});
            }
            leggi.close();
        }
        long double totale = 0;
        {
            plat::Statement scrivi(&db, &tr);
            scrivi.setSql(QStringLiteral("UPDATE RIGHEORDF SET PREZZOUNITARIO = :P, IMPORTO = :I WHERE CODICEDOCUMENTO = :ID "
                                         "AND NRIGA = :N"));
            scrivi.prepare();
            // The order's key bound once: only each row's values change.
            scrivi.setParamAt(2, id);
            for (const RigaValuta& r : righe) {
                scrivi.setParamAt(0, r.prezzo);
                scrivi.setParamAt(1, r.importo);
                scrivi.setParamAt(3, r.n);
                scrivi.execute();
                totale += r.importo;
            }
        }
        {
            plat::Statement testata(&db, &tr);
            testata.setSql(QStringLiteral("UPDATE ORDF SET TOTALEIMPONIBILE = :T WHERE ID = :ID"));
            testata.setParam(QStringLiteral("T"), Arrotonda(decimaliValuta, totale));
            testata.setParam(QStringLiteral("ID"), id);
            testata.execute();
        }
        const double ms = millisecondi(t);
        fineRegione("-pavimento");
        versioniDopo("pavimento");
        improntaPavimento = improntaValuta(id);
        confronta("floor");
        tr.rollback();
        return ms;
    };
    const QByteArray floor = QStringLiteral("the command's own time per row on orders of %1 rows (%2 runs summed a "
                                            "sample, the rows of one order of %3), times the rows of %3")
                                 .arg(primo)
                                 .arg(corsePerCampione(primo))
                                 .arg(ultimo)
                                 .toUtf8();
    double conversioneMassima = 0;
    std::vector<std::pair<const char*, double>> rapporti;
    const QStringList soli = qEnvironmentVariable("BENCH_COMANDI").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const Comando& c : comandi) {
        if (!soli.isEmpty() && !soli.contains(QLatin1String(c.nome))) continue;
        // The runs of the sizes alternate, so that a busy moment of the
        // machine falls on every size alike.
        std::vector<std::function<double()>> corse;
        for (int n : misure) corse.push_back(c.prepara(n));
        raccogli();
        auto corsa = [&](size_t i) {
            const double ms = corse[i]();
            nessunMessaggio(c.nome);
            return ms;
        };
        for (size_t i = 0; i < misure.size(); ++i) corsa(i);
        // Per size: the samples (each the sum of its runs) and, beside
        // them, the single runs.
        std::vector<std::vector<double>> campioni(misure.size()), singole(misure.size());
        for (int v = 0; v < volte; ++v)
            for (size_t i = 0; i < misure.size(); ++i) {
                double somma = 0;
                for (int k = 0; k < corsePerCampione(misure[i]); ++k) {
                    singole[i].push_back(corsa(i));
                    somma += singole[i].back();
                }
                campioni[i].push_back(somma);
            }
        // Milliseconds per row: of the samples, and of the single runs.
        std::vector<double> perRiga, perRigaSingola;
        std::fprintf(stderr, "  %-10s", c.nome);
        for (size_t i = 0; i < misure.size(); ++i) {
            const int righe = misure[i] * corsePerCampione(misure[i]);
            perRiga.push_back(banco::Mediana(campioni[i]) / righe);
            perRigaSingola.push_back(banco::Mediana(singole[i]) / misure[i]);
            std::fprintf(stderr, "  %d righe %.1f ms", misure[i], banco::Mediana(singole[i]));
        }
        std::fprintf(stderr, "  (single runs' medians alone: ratio %.2f)\n", perRigaSingola.back() / perRigaSingola.front());
        rapporti.emplace_back(c.nome, perRiga.back() / perRiga.front());
        if (QLatin1String(c.nome) == QLatin1String("valuta")) {
            const qint64 id = ordine[ultimo];
            const QByteArray figura = "bench_crescita_righe_ordf_valuta_" + QByteArray::number(ultimo);
            banco::NomeConta = figura.toStdString();
            regioni = true;
            // Both sides start from the same archive: the row versions the
            // last run's undo left, of either side, collected and their pages
            // written before every run, outside the time. Over nine times the
            // runs, alternated: the two sides run the same instructions
            // within a quarter of a percent, and five medians apart swing by
            // more than that from one run of the program to the next (fifteen
            // runs read 0.98 at load 10, their interval 0.90 to 1.01, the
            // floor's spread 31 %). Each side runs once untimed first, as in
            // every figure: the conversion had run in the samples above, the
            // floor never, and its first timed run met its statements, its
            // code and its rows' memory cold (fifty page faults) where the
            // conversion's met them warm. Neither side commits: each run's
            // one wait is the header page its transaction's first update
            // writes first, synchronously (0.15 ms quiet, 2 to 4 loaded); the
            // rest of the spread is the thread's own time. Beside the figure,
            // its 95 % interval (bench/Precisione.h): passes of 120 runs
            // loaded (load 6 to 13) read 1.006 to 1.017, the work the slower
            // in three iterations of five to three of four, in either order:
            // a residue of the work's own, not noise (its instructions within
            // a quarter of a percent of the floor's, its instruction-cache
            // misses under callgrind 0.8 % more, 90 thousand, most of them in
            // the engine's code per row).
            b.PrimaDiOgniCorsa([&] {
                raccogli();
                banco::Banco::AttendiScritture();
            });
            // Each side goes first in every other iteration
            // (Banco::OrdineAlterno), so that what one leaves the next falls
            // on both alike.
            b.OrdineAlterno();
            const banco::Banco::Esito e = b.Figura(
                figura.constData(), 1,
                "the order's rows read by one statement with their price, quantity and discounts, written by one "
                "prepared UPDATE by their key with the header's total, on the same transaction",
                9 * volte, [&] { return pavimentoValuta(id); }, [&] { return corsa(misure.size() - 1); });
            banco::DettaglioIntervallo(figura.constData(), e, 1);
            regioni = false;
            b.PrimaDiOgniCorsa({});
            b.OrdineAlterno(false);
            conversioneMassima = e.Lavoro;
        }
    }
    for (const auto& [nome, r] : rapporti) {
        const QByteArray figura = QByteArray("bench_crescita_righe_ordf_") + nome;
        b.Pavimento(figura.constData(), floor.constData());
        b.Rapporto(figura.constData(), r, 1.3);
    }
    if (conversioneMassima > 0)
        banco::Banco::Dettaglio("the conversion of %d rows: %.1f ms, to stay within 200 ms", ultimo, conversioneMassima);
    dm.reset();
    plat::setProgramFolder(QString());
    a.TearDown();
    return 0;
}
