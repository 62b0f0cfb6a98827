// A supplier's file of 5,000 lines read into a supplier order, on an archive
// of 5,000 articles of one supplier and a price list of 20,000 rows:
// - the preview (code 1, and code 2 through the price list) beside the
//   option's look-up run 5,000 times alone (the floor, goal within 2 times);
// - the quick-rows import (every line stored in one transaction with the
//   total) and the rows-page import with its store, each beside the keyed
//   reads a row needs (its article, its supplier's price-list row) and
//   5,000 prepared inserts in one transaction (goal within 6 for the quick
//   rows; the rows page's figure against them is kept for information,
//   its goal within 3 of them plus a bare form of as many fields shown as
//   many values a line, `_nuda`). The rows-page import says its phases
//   (the preview, the rows, the store) and a print of the rows it stored,
//   the same at every run.
//
// Usage: bench_file_ordf [lines] [runs] (default 5000, 5).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/Banco.h"
#include "bench/DigitazioneNuda.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/fileio/DialoghiFileOrdF.h"
#include "documents/supplier_orders/fileio/ImportRapidoOrdF.h"
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "testing/core/AttaccoProva.h"
#include "warehouse/data/RiversaListino.h"

using namespace misure_documenti;

namespace {

// The look-up of the option run for the codes alone, prepared once.
double pavimentoRicerca(plat::Database& db, const QString& sql, int righe, bool fornitore)
{
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    QElapsedTimer t;
    t.start();
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.prepare();
    for (int i = 1; i <= righe; ++i) {
        st.setParam(QStringLiteral("CODICE"), QStringLiteral("B%1").arg(i));
        st.setParam(QStringLiteral("ESTENSIONE"), QVariant());
        if (fornitore) st.setParam(QStringLiteral("FORNITORE"), QStringLiteral("2100"));
        st.execQuery();
        st.close();
    }
    const double ms = millisecondi(t);
    tr.rollback();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_file_ordf");
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Archivio a;
    a.SetUp();
    a.ordiniFornitori();
    plat::setProgramFolder(a.inst.programFolder());
    for (int u : {a.utente})
        a.inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDF"), QStringLiteral("OFB"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, CODICE2, FORNITORE, DESCRIZIONE1, UDM, CODIVA, "
                         "PREZZOACQUISTONETTO) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'B' || :I, 'F' || :I, '2100', "
                         "'Articolo ' || :I, 'PZ', 22, 10); I = I + 1; END END")
              .arg(righe));
    QTemporaryDir dir;
    const QString listino = dir.filePath(QStringLiteral("listino.fdb"));
    {
        plat::Database lis;
        lis.databaseName = listino;
        lis.params = testing_support::ParametriArchivioProva();
        lis.create();
        warf::Schema s;
        warf::DichiaraSchemaListinoFornitori(s);
        warf::applySchema(lis, s);
        plat::Transaction tr(&lis);
        tr.start();
        plat::Statement st(&lis, &tr);
        // Four rows an article: the supplier's and three others'.
        st.setSql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO LISTINO (ID, CODICE, CODICEART2, CODICEFORN) VALUES (:I, "
                                 "'B' || (MOD(:I - 1, %2) + 1), 'B' || (MOD(:I - 1, %2) + 1), "
                                 "IIF(:I <= %2, '2100', 'X' || :I)); I = I + 1; END END")
                      .arg(righe * 4)
                      .arg(righe));
        st.execute();
        tr.commit();
        lis.disconnect();
    }
    QByteArray testo;
    for (int i = 1; i <= righe; ++i) testo += "B" + QByteArray::number(i) + ";;" + QByteArray::number(i % 7 + 1) + "\r\n";
    const QString file = dir.filePath(QStringLiteral("fornitore.csv"));
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(testo);
    }

    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm* ctx = *slot;
    ctx->IBDatabase2.databaseName = listino;
    ctx->IBDatabase2.params = testing_support::ParametriArchivioProva();
    ctx->IBDatabase2.connect();
    const QString estensione = QStringLiteral(" AND ESTENSIONE IS NOT DISTINCT FROM :ESTENSIONE");
    const QString ricerca1 = QStringLiteral("SELECT FIRST 1 1 FROM ANAMAG WHERE CODICE = :CODICE") + estensione;
    const QString ricerca2 = QStringLiteral("SELECT FIRST 1 1 FROM LISTINO WHERE CODICEART2 = :CODICE") + estensione +
                             QStringLiteral(" AND CODICEFORN = :FORNITORE");
    int riconosciute = 0;
    auto anteprima = [&](warf::TOpzioneImportOrdF opzione) {
        plat::Transaction t1(&ctx->IBDatabase1), t2(&ctx->IBDatabase2);
        QElapsedTimer t;
        t.start();
        warf::TRiconoscimentoOrdF r(ctx->IBDatabase1, t1, ctx->IBDatabase2, t2, opzione, QStringLiteral("2100"));
        warf::TAnteprimaOrdF esito;
        QString messaggio;
        warf::CalcolaAnteprimaOrdF(
            file, false, [&](const QString& c, const QString& e) { return r.Riconosciuto(c, e); }, {}, esito, messaggio);
        const double ms = millisecondi(t);
        riconosciute = int(esito.Riconosciute.size());
        return ms;
    };
    auto tutteRiconosciute = [&]() -> QString {
        return riconosciute == righe ? QString() : QStringLiteral("%1 lines recognised of %2").arg(riconosciute).arg(righe);
    };
    b.Figura("bench_file_ordf_anteprima", 2, "each line's article read by its code through one prepared statement", volte,
             [&] { return pavimentoRicerca(ctx->IBDatabase1, ricerca1, righe, false); },
             [&] { return anteprima(warf::TOpzioneImportOrdF::Codice1); }, tutteRiconosciute);
    b.Figura("bench_file_ordf_anteprima_listino", 2,
             "each line's price-list row read by its second code and supplier through one prepared statement", volte,
             [&] { return pavimentoRicerca(ctx->IBDatabase2, ricerca2, righe, true); },
             [&] { return anteprima(warf::TOpzioneImportOrdF::Codice2Listino); }, tutteRiconosciute);

    // The window on an order of the line, the dialog answered at once.
    double msAnteprima = 0;
    auto scelta = [&](warf::TImportFileOrdFForm& o) {
        o.RadioOpzioni->SetItemIndex(0);
        QElapsedTimer t;
        t.start();
        o.ButtonAnteprimaClick();
        msAnteprima = millisecondi(t);
        o.ButtonOkClick();
    };
    plat::ModalDriver guida([&](plat::Form& w) {
        if (auto* o = dynamic_cast<warf::TImportFileOrdFForm*>(&w)) scelta(*o);
    });
    // The floor of both imports: each line's article read by its code, its
    // price-list row (the supplier's code, the prices) by its code and
    // supplier, and the order's rows written by one prepared INSERT, one
    // transaction on each archive.
    const qint64 altro = a.ordineFornitore(QStringLiteral("OFB"), QStringLiteral("9000"), QDate(2026, 3, 2));
    auto scrittura = [&] {
        plat::Database& db = ctx->IBDatabase1;
        plat::Transaction tr(&db), trl(&ctx->IBDatabase2);
        tr.start();
        trl.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        trl.start();
        QElapsedTimer t;
        t.start();
        plat::Statement cerca(&db, &tr), ins(&db, &tr), listinoRiga(&ctx->IBDatabase2, &trl);
        cerca.setSql(QStringLiteral("SELECT DESCRIZIONE1, UDM, CODIVA, PREZZOACQUISTONETTO FROM ANAMAG WHERE CODICE = "
                                    ":CODICE AND ESTENSIONE IS NULL"));
        cerca.prepare();
        listinoRiga.setSql(QStringLiteral("SELECT CODICEART2, PRACQNETTO, PRLISTINO, SCONTO1, SCONTO2, SCONTO3 FROM LISTINO "
                                          "WHERE CODICE = :CODICE AND CODICEFORN = '2100' AND ESTENSIONE IS NULL"));
        listinoRiga.prepare();
        static bool detto = false;
        if (!detto) b.Dettaglio("floor plans: %s; %s", qPrintable(cerca.plan()), qPrintable(listinoRiga.plan()));
        detto = true;
        ins.setSql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                                  "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, :N, :C, 'Articolo', 'PZ', 2, "
                                  "10, 20, 22)")
                       .arg(altro));
        ins.prepare();
        for (int i = 1; i <= righe; ++i) {
            cerca.setParam(QStringLiteral("CODICE"), QStringLiteral("B%1").arg(i));
            cerca.execQuery();
            cerca.close();
            listinoRiga.setParam(QStringLiteral("CODICE"), QStringLiteral("B%1").arg(i));
            listinoRiga.execQuery();
            listinoRiga.close();
            ins.setParam(QStringLiteral("N"), i);
            ins.setParam(QStringLiteral("C"), QStringLiteral("B%1").arg(i));
            ins.execQuery();
            ins.close();
        }
        tr.commit();
        trl.commit();
        const double ms = millisecondi(t);
        a.sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(altro));
        return ms;
    };
    // The orders the imports fill, made before any window reads the list.
    std::vector<qint64> ordini;
    for (int i = 0; i < 2 * (banco::Banco::Volte(volte) + 1) + 1; ++i)
        ordini.push_back(a.ordineFornitore(QStringLiteral("OFB"), QStringLiteral("R%1").arg(i), QDate(2026, 3, 2),
                                           QStringLiteral("2100")));
    if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
    int n = 0;
    qint64 id = 0;
    auto memorizzate = [&]() -> QString {
        const int stored = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id)).toInt();
        return stored == righe ? QString() : QStringLiteral("%1 rows stored of %2").arg(stored).arg(righe);
    };
    // The rows-page import's rows, every value but the order's key: one
    // print for every run.
    QString impronta;
    auto stesseRighe = [&]() -> QString {
        const QString mancante = memorizzate();
        if (!mancante.isEmpty()) return mancante;
        const QString questa = ImprontaRighe(ctx->IBDatabase1, QStringLiteral("RIGHEORDF"),
                                             QStringLiteral("CODICEDOCUMENTO = %1").arg(id), QStringLiteral("NRIGA"),
                                             {QStringLiteral("CODICEDOCUMENTO")});
        if (impronta.isEmpty()) impronta = questa;
        return questa == impronta ? QString() : QStringLiteral("rows stored %1, an earlier run %2").arg(questa, impronta);
    };
    const char* floor = "each line's article read by its code, its price-list row by its code and supplier, and the "
                        "order's rows written by one prepared INSERT, one transaction";
    b.Figura("bench_file_ordf_rapido", 6, floor, volte, scrittura, [&] {
        id = ordini[size_t(n++)];
        warf::TOrdFForm f(nullptr, slot);
        f.Posiziona(id);
        f.FrameOrdFEdit1_1->CheckTestoRapido->setChecked(true);
        f.FrameOrdFEdit1_1ButtonTestoClick();
        QElapsedTimer t;
        t.start();
        warf::ImportaTestoRapidoOrdF(f, *f.FrameOrdFTestoRapido1, [&](const QString&, const QString&) { return file; });
        return millisecondi(t);
    }, memorizzate);
    std::vector<double> anteprime, importazioni, memorizzazioni;
    // One import into the rows page and its store; `prima`, when given, is
    // handed the rows page before the click.
    QSize dimensione;
    auto importaPagina = [&](const std::function<void(QWidget&)>& prima) {
        id = ordini[size_t(n++)];
        warf::TOrdFForm f(nullptr, slot);
        if (!f.Posiziona(id)) b.Fallito("bench_file_ordf_pagina", QStringLiteral("the order is not in the list"));
        f.FrameOrdFEdit1_1->CheckTestoRapido->setChecked(false);
        f.FrameOrdFEdit1_1ButtonTestoClick();
        warf::TFileRigheOrdF& c = warf::CollegaFileRigheOrdF(f);
        c.ScegliFileImport = [&](const QString&, const QString&) { return file; };
        dimensione = f.FrameOrdFTestoEdit1->size();
        if (prima) prima(*f.FrameOrdFTestoEdit1);
        QElapsedTimer t;
        t.start();
        c.ButtonImportDaFileClick();
        const double importazione = millisecondi(t);
        f.FrameOrdFTestoButton1ButtonMemorizzaClick();
        ctx->IBTransaction1.commitRetaining();
        const double ms = millisecondi(t);
        anteprime.push_back(msAnteprima);
        importazioni.push_back(importazione - msAnteprima);
        memorizzazioni.push_back(ms - importazione);
        return ms;
    };
    // The values the rows page's fields show per imported line, shown as
    // many in a bare form: the page's least work beside the floor's.
    int valori = 0, campi = 0;
    {
        std::unique_ptr<banco::CambiMostrati> cambi;
        importaPagina([&](QWidget& righePagina) { cambi = std::make_unique<banco::CambiMostrati>(righePagina); });
        campi = cambi->Campi();
        valori = (cambi->Pieni + righe / 2) / righe;
    }
    const QString mancante = stesseRighe();
    if (!mancante.isEmpty()) b.Fallito("bench_file_ordf_pagina", mancante);
    anteprime.clear();
    importazioni.clear();
    memorizzazioni.clear();
    banco::FiguraDigitazioneNuda(
        b, "bench_file_ordf_pagina", 3, floor, "a new row a line and as many values shown", campi, dimensione, righe, volte,
        scrittura,
        [&](banco::DigitazioneNuda& nudo) {
            const double ms = banco::RiempimentoNudo(nudo, righe, valori);
            b.Richiedi("bench_file_ordf_pagina", nudo.Righe() == size_t(righe),
                       QStringLiteral("the bare form took %1 rows").arg(nudo.Righe()));
            return ms;
        },
        [&] { return importaPagina({}); }, stesseRighe);
    b.Dettaglio("bench_file_ordf_pagina phases (medians): the preview %.1f ms, the rows into the page %.1f ms, the store "
                "%.1f ms; rows stored: %s",
                banco::Mediana(anteprime), banco::Mediana(importazioni), banco::Mediana(memorizzazioni), qPrintable(impronta));
    banco::Banco::Dettaglio("values shown per line: %d", valori);
    ctx->IBDatabase2.disconnect();
    a.TearDown();
    return 0;
}
