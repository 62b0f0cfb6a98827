// The size-grid print of a large customer order under the model KELV2012:
// the click on "Anteprima" of a 3,000-row order over 200 articles in 8
// sizes up to the request handed to the report library (totals, VAT,
// session, season, header row, the pieces of every size, one line per
// article with its 24 slots, price and amount, commit) beside, in the same
// run, one aggregate statement over the same rows (pieces per article and
// size), read whole (INFO: it writes no line); and beside the least work of
// the same result, the goal: the order's rows, articles and header fetched,
// the very lines the print wrote inserted again, one commit.
//
// Usage: bench_stampa_ordc_kelv [rows] [runs] (default 3000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/printing/LineeStampa.h"
#include "bench/printing/TempoRichiesta.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "printing/orders/StOrdCForm.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_stampa_ordc_kelv");
    const auto [righe, volte] = RigheEVolte(argc, argv, 3000, 7);
    const int articoli = 200, taglie = 8;
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    // Article k of 200 in the sizes 370 to 405, each size an article row.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, CLASSIFICAZIONE2) VALUES "
                         "(GEN_ID(IDANAMAGCOUNTER, 1), 'CAPO' || LPAD(MOD(:I, %2), 3, '0'), 370 + 5 * (:I / %2), 'Capo', 'PZ', 22, "
                         "'PE25'); I = I + 1; END END")
              .arg(articoli * taglie)
              .arg(articoli));
    const qint64 id = a.ordine(QStringLiteral("ORD2"), QStringLiteral("0901"), QDate(2024, 6, 3));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%2, :I, 'CAPO' || LPAD(MOD(:I, %3), 3, '0'), "
                         "370 + 5 * MOD(:I / %3, %4), 'Capo di prova', 'PZ', 2, 10.5, 21, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id)
              .arg(articoli)
              .arg(taglie));
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    dm.ModelloPersonalizzazioni = QStringLiteral("KELV2012");
    warf::TStOrdCForm f(nullptr, QString::number(id), &dm);

    const QString aggregato = QStringLiteral(
        "SELECT CODICEARTICOLO, ESTENSIONECODICE, SUM(QUANTITAINCIFRE) FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID "
        "GROUP BY CODICEARTICOLO, ESTENSIONECODICE");
    auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        LeggiTutto(db, tr, aggregato, id);
        const double ms = millisecondi(t);
        tr.commit();
        return ms;
    };
    // The lines of the first session that reached the library.
    std::vector<TLineeStampa> linee;
    TTempoRichiesta tempo([&](const QString& s) {
        if (linee.empty())
            for (const char* t : {"ST_ORDC_2_T", "ST_ORDC_2_R"}) linee.push_back(LeggiLineeSessione(db, QLatin1String(t), s));
        return a.val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_2_R WHERE TAGLIA01 = '37' AND T01 IS NOT NULL AND "
                                    "CODICESESSIONE = ") + s)
            .toInt();
    });
    auto anteprima = [&] { return tempo.Misura([&] { f.ButtonAnteprima->click(); }); };
    auto verifica = [&] { return tempo.Verifica(articoli, "article lines"); };
    b.Informazione("bench_stampa_ordc_kelv", "one aggregate statement over the same rows, read whole", volte, pavimento, anteprima,
             verifica);
    const QStringList letture{
        QStringLiteral("SELECT NRIGA, CODICEARTICOLO, CODICECARTONE, ESTENSIONECODICE, QUANTITAINCIFRE, DESCRIZIONE, IMPORTO FROM "
                       "RIGHEORDC WHERE CODICEDOCUMENTO = :ID"),
        QStringLiteral("SELECT A.CODICE, A.ESTENSIONE, A.DESCRIZIONE2, A.CODICEPRECEDENTE, A.CLASSIFICAZIONE1, A.CLASSIFICAZIONE2, "
                       "A.CLASSIFICAZIONE5 FROM (SELECT DISTINCT CODICEARTICOLO FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID) R "
                       "JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO"),
        QStringLiteral("SELECT * FROM ORDC WHERE ID = :ID")};
    b.Figura("bench_stampa_ordc_kelv_scrittura", 3,
             "the order's rows, articles and header fetched, the same lines inserted by one prepared INSERT per table, one commit",
             volte, [&] { return LetturaEScritturaLinee(db, letture, id, linee); }, anteprima, verifica);
    a.TearDown();
    return 0;
}
