// The second layout of a large supplier order: the click on "Anteprima" of
// the size-grid print of a 2,000-row order over 150 articles up to the
// request handed to the report library (session code, season, header rows,
// the sizes and sets of every article, one line each with its 24 slots,
// commit) beside, in the same run, one aggregate statement over the same
// rows (pieces per article and size), read whole (INFO: it writes no line);
// and beside the least work of the same result, the goal: the order's rows,
// articles and header fetched, the very lines the print wrote inserted
// again, one commit.
//
// Usage: bench_stampa_ordf [rows] [runs] (default 2000, 7).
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
#include "printing/orders/StOrdFForm.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_stampa_ordf");
    const auto [righe, volte] = RigheEVolte(argc, argv, 2000, 7);
    const int articoli = 150;
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    a.ordiniFornitori();
    const qint64 id = a.ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0901"), QDate(2024, 6, 3), QStringLiteral("2100"));
    // Article k of 150 in sizes 350 to 415, one row per size and repeat.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%2, :I, 'CAPO' || LPAD(MOD(:I, %3), 3, '0'), "
                         "350 + 5 * MOD(:I / %3, 14), 'Capo di prova', 'PZ', 2, 10.5, 21, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id)
              .arg(articoli));
    a.impostazione(QStringLiteral("ReportStampa2ORDF"), QStringLiteral("ORDFTG"));
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    warf::TStOrdFForm f(nullptr, QString::number(id), &dm, warf::TLayoutOrdF::Secondo);

    const QString aggregato = QStringLiteral(
        "SELECT CODICEARTICOLO, ESTENSIONECODICE, SUM(QUANTITAINCIFRE) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID "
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
            for (const char* t : {"ST_ORDF_2_T", "ST_ORDF_2_R"}) linee.push_back(LeggiLineeSessione(db, QLatin1String(t), s));
        return a.val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDF_2_R WHERE TAGLIA01 = '35' AND CODICESESSIONE = ") + s).toInt();
    });
    auto anteprima = [&] { return tempo.Misura([&] { f.ButtonAnteprima->click(); }); };
    auto verifica = [&] { return tempo.Verifica(articoli, "article lines"); };
    b.Informazione("bench_stampa_ordf", "one aggregate statement over the same rows, read whole", volte, pavimento, anteprima,
             verifica);
    const QStringList letture{
        QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, QUANTITAINCIFRE FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID"),
        QStringLiteral("SELECT A.CODICE, A.ESTENSIONE, A.CLASSIFICAZIONE5, A.DESCRIZIONE2, A.CODICEPRECEDENTE FROM (SELECT DISTINCT "
                       "CODICEARTICOLO FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID) R JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO"),
        QStringLiteral("SELECT * FROM ORDF WHERE ID = :ID")};
    b.Figura("bench_stampa_ordf_scrittura", 3,
             "the order's rows, articles and header fetched, the same lines inserted by one prepared INSERT per table, one commit",
             volte, [&] { return LetturaEScritturaLinee(db, letture, id, linee); }, anteprima, verifica);
    a.TearDown();
    return 0;
}
