// Two tools of the customer-order window on an archive of about 200,000
// document rows (order, note and invoice rows):
// - "Crea ord. aggreg." merging 40 orders of 100 rows of one customer into
//   one (checks, header, 4,000 rows copied, the 40 marked, one commit),
//   beside one INSERT ... SELECT of the same rows with the header and the
//   40 marks in one transaction (the floor); the merge is undone between
//   runs, outside the time;
// - the tracing of an order of 500 serials, from the window's creation to
//   its three bands with the rows of each band's first document (the window
//   loads them as it opens), beside two statements on one snapshot: the
//   same documents of the three bands with their serial matches and
//   quantities, then the matching rows of each band's first document (the
//   floor).
//
// Usage: bench_strumenti_ordc [runs] (default 5).
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <array>
#include <memory>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "channels/orders/AggregaOrdCli.h"
#include "channels/orders/TracciaturaOrd.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "inventory/data/SchemaInventario.h"
#include "picking/data/SchemaPicking.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace {

using misure_documenti::Archivio;

constexpr int kOrdiniAggregati = 40;
constexpr int kRigheAggregate = 100;
constexpr int kSeriali = 500;

// `documenti` headers of `tabella` and `righeOgni` rows each, by one block:
// the headers' columns and values (`:I` the header's count from 1, `:ID`
// its id), then the rows' (`:J` the row's number in its header, `:K` its
// count over all the rows from 1).
void documenti(Archivio& a, const QString& tabella, const QString& generatore, int documenti, const QString& testata,
               const QString& valoriTestata, const QString& righe, const QString& chiave, int righeOgni,
               const QString& colonneRighe, const QString& valoriRighe)
{
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; DECLARE K INTEGER = 0; "
                         "DECLARE ID INTEGER; BEGIN WHILE (I <= %1) DO BEGIN ID = GEN_ID(%3, 1); "
                         "INSERT INTO %2 (ID, %4) VALUES (:ID, %5); J = 1; WHILE (J <= %6) DO BEGIN K = K + 1; "
                         "INSERT INTO %7 (%8, NRIGA, %9) VALUES (:ID, :J, %10); J = J + 1; END I = I + 1; END END")
              .arg(documenti)
              .arg(tabella, generatore, testata, valoriTestata)
              .arg(righeOgni)
              .arg(righe, chiave, colonneRighe, valoriRighe));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_strumenti_ordc");
    plat::setLibraryFormats();
    const int volte = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaPicking(s);
        warf::DichiaraSchemaInventario(s);
        warf::DichiaraSchemaAggregazioneOrdC(s);
        a.inst.applyCompanySchema(s);
    }
    plat::setProgramFolder(a.inst.programFolder());
    QFile::remove(a.inst.programFolder() + QStringLiteral("VelmoElab.so"));
    if (!QFile::link(QStringLiteral(VELMOELAB_SO), a.inst.programFolder() + QStringLiteral("VelmoElab.so")))
        b.Fallito(QStringLiteral("cannot link " VELMOELAB_SO));
    a.lineeFatture();
    a.sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CODICE2, DESCRIZIONE1, UDM, CODIVA) "
                         "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'TR1', '042', '8001', 'Giacca', 'PZ', 22)"));
    // The traced order is a sales order; the orders of ORD2 are production orders.
    a.sql(QStringLiteral("UPDATE LINEE SET TIPOORDINE = 1 WHERE NOME = 'ORD'"));
    const QString righeOrdC = QStringLiteral("CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, QUANTITAINCIFRE, "
                                             "PREZZOUNITARIO, IMPORTO, CODIVA, SERIALE");
    const QString testataOrdC = QStringLiteral("LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, FATTURATO, "
                                               "STAMPATO, SCARICATO, OPERATORE, SERDOC");

    // The traced order: 500 rows, serials S1 ... S500.
    documenti(a, "ORDC", "IDORDCCOUNTER", 1, testataOrdC,
              QStringLiteral("'ORD', '2024-09-01', '0001', 'ORDV', '1000', 0, '0', 0, %1, 'ORD' || :ID").arg(a.utente),
              "RIGHEORDC", "CODICEDOCUMENTO", kSeriali, righeOrdC,
              "'TR1', '042', 'Giacca', 1, 10, 10, 22, 'S' || :K");
    const qint64 tracciato = a.val(QStringLiteral("SELECT MAX(ID) FROM ORDC")).toLongLong();
    // 955 production orders of 100 rows; in the first 50 ten rows each
    // carry a traced serial, the others serials of their own.
    documenti(a, "ORDC", "IDORDCCOUNTER", 955, testataOrdC,
              QStringLiteral("'ORD2', '2024-09-02', LPAD(:I, 4, '0'), 'ORD2V', '1000', 0, '0', 0, %1, 'ORD2' || :ID")
                  .arg(a.utente),
              "RIGHEORDC", "CODICEDOCUMENTO", 100, righeOrdC,
              "'TR1', '042', 'Giacca', 1, 10, 10, 22, IIF(:I <= 50 AND :J <= 10, 'S' || ((:I - 1) * 10 + :J), 'P' || :K)");
    // 40 orders of 100 rows of customer 1500 to merge, without serials.
    documenti(a, "ORDC", "IDORDCCOUNTER", kOrdiniAggregati, testataOrdC,
              QStringLiteral("'ORD2', DATEADD(:I DAY TO DATE '2024-03-01'), 'A' || :I, 'ORD2V', '1500', 0, '0', 0, %1, "
                             "'ORD2' || :ID")
                  .arg(a.utente),
              "RIGHEORDC", "CODICEDOCUMENTO", kRigheAggregate,
              "CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA",
              "IIF(MOD(:J, 2) = 0, 'ART3', 'ART4'), 'Riga ' || :J, 2, 5, 10, 22");
    // 600 notes of 100 rows: each traced serial once, on a stock movement
    // of its own (its number in RIFMOVMAG), the others serials of their own.
    documenti(a, "DDT", "IDDDTCOUNTER", 600,
              "LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, SCARICATO, FATTURATO",
              "'DDT1', '2024-09-05', LPAD(:I, 4, '0'), 'DDTV', '1000', 0, 0", "RIGHEDDT", "CODICEDOCUMENTO", 100,
              "CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, SERIALE, "
              "RIFMOVMAG",
              "'TR1', '042', 'Giacca', 1, 10, 10, 22, IIF(:K <= 500, 'S' || :K, 'D' || :K), :K");
    // 400 invoices of 100 rows, each row on a movement of the notes: the
    // first 500 reach the traced serials.
    documenti(a, "FATTURE", "IDFATTURECOUNTER", 400,
              "LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, SCARICATO, PAGATO, STAMPATO, REGISTRATO, "
              "SPESETRASPORTO, SPESEIMBALLO",
              "'FT1', '2024-09-06', LPAD(:I, 4, '0'), 'FTV', '1000', 0, '0', '0', '0', 0, 0", "RIGHE", "CODICEFATTURA", 100,
              "CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, QUANTITA, PREZZOUNITARIO, IMPORTO, CODIVA, RIFMOVMAG",
              "'TR1', '042', 'Giacca', 1, 10, 10, 22, :K");
    const qint64 righeTotali =
        a.val("SELECT (SELECT COUNT(*) FROM RIGHEORDC) + (SELECT COUNT(*) FROM RIGHEDDT) + (SELECT COUNT(*) FROM RIGHE) "
              "FROM RDB$DATABASE")
            .toLongLong();
    banco::Banco::Dettaglio("%lld document rows", righeTotali);

    warf::TDataModuleLert dm(a.contesto(a.utente));
    warf::TTabXForm& ctx = *dm.Contesto();
    plat::SiblingLibrary libreria;
    if (!libreria.load(QStringLiteral("VelmoElab.dll"))) b.Fallito(libreria.errorText());

    // ---------------------------------------------------------------- aggregation
    const QString primo = a.val(QStringLiteral("SELECT MIN(ID) FROM ORDC WHERE CODICECLIENTE = '1500'"));
    // The ids of the 40 orders, as a list for the statements.
    const QString origini = a.val(QStringLiteral("SELECT LIST(ID, ', ') FROM ORDC WHERE CODICECLIENTE = '1500'"));
    auto annullaAggregazione = [&] {
        a.sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO IN (SELECT ID FROM ORDC WHERE CODICECLIENTE = "
                             "'1500' AND ID NOT IN (%1))")
                  .arg(origini));
        a.sql(QStringLiteral("DELETE FROM ORDC WHERE CODICECLIENTE = '1500' AND ID NOT IN (%1)").arg(origini));
        a.sql(QStringLiteral("UPDATE ORDC SET ID_DOC_AGGREGAZIONE = NULL WHERE ID IN (%1)").arg(origini));
    };
    auto f = std::make_unique<warf::TAggregaOrdCliForm>(nullptr, &dm, primo.toLongLong(), QStringLiteral("ORD2"),
                                                        QStringLiteral("ORD2V"));
    b.Risposta(QStringLiteral("Effettuare l'aggregazione?"), plat::mrYes);
    b.Atteso(QStringLiteral("Aggregazione effettuata"));
    auto pavimentoAggregazione = [&] {
        plat::Transaction tr(&ctx.IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        QElapsedTimer t;
        t.start();
        tr.start();
        plat::Statement st(&ctx.IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT GEN_ID(IDORDCCOUNTER, 1) FROM RDB$DATABASE"));
        st.execQuery();
        const qint64 nuovo = st.field(0).asInteger();
        st.close();
        st.setSql(QStringLiteral("INSERT INTO ORDC (ID, %1) SELECT %2, LINEA, CURRENT_DATE, 'N' || %2, TIPODOCUMENTO, "
                                 "CODICECLIENTE, 0, '0', 0, OPERATORE, SERDOC FROM ORDC WHERE ID = %3")
                      .arg(testataOrdC)
                      .arg(nuovo)
                      .arg(primo));
        st.execute();
        st.setSql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
                                 "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, NOTE) SELECT %1, ROW_NUMBER() OVER "
                                 "(ORDER BY R.CODICEDOCUMENTO, R.NRIGA), R.CODICEARTICOLO, R.DESCRIZIONE, "
                                 "R.QUANTITAINCIFRE, R.PREZZOUNITARIO, R.IMPORTO, R.CODIVA, O.NOTE FROM RIGHEORDC R "
                                 "JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO WHERE R.CODICEDOCUMENTO IN (%2)")
                      .arg(nuovo)
                      .arg(origini));
        st.execute();
        st.setSql(QStringLiteral("UPDATE ORDC SET ID_DOC_AGGREGAZIONE = %1 WHERE ID IN (%2)").arg(nuovo).arg(origini));
        st.execute();
        tr.commit();
        const double ms = banco::Millisecondi(t);
        annullaAggregazione();
        return ms;
    };
    auto lavoroAggregazione = [&] {
        annullaAggregazione();
        f->AggiornaAnteprima();
        if (f->Selezione().size() != kOrdiniAggregati)
            b.Fallito("bench_strumenti_ordc_aggrega", QStringLiteral("%1 orders selected of %2").arg(f->Selezione().size()).arg(kOrdiniAggregati));
        return banco::Cronometra([&] { f->ButtonAggregaClick(); });
    };
    b.Figura("bench_strumenti_ordc_aggrega", 3, "the header, the 4,000 rows by one INSERT ... SELECT and the 40 marks, one commit", volte,
             pavimentoAggregazione, lavoroAggregazione, [&]() -> QString {
                 const qint64 nuovo = f->UltimoOrdineAggregato();
                 const int righe = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(nuovo)).toInt();
                 const int marcati =
                     a.val(QStringLiteral("SELECT COUNT(*) FROM ORDC WHERE ID_DOC_AGGREGAZIONE = %1").arg(nuovo)).toInt();
                 if (righe != kOrdiniAggregati * kRigheAggregate || marcati != kOrdiniAggregati)
                     return QStringLiteral("%1 rows copied and %2 orders marked").arg(righe).arg(marcati);
                 return QString();
             });
    f.reset();

    // ---------------------------------------------------------------- tracing
    // The floor: what the three bands show, read by two statements on one
    // snapshot: the documents of the three bands with their date, number,
    // quantities and serial matches, ordered as the bands list them, then
    // the matching rows of each band's first document with their article's
    // EAN.
    // The rows of each band's first document: the first production order
    // carries 10 traced serials, the first note and invoice 100.
    const std::array<int, 3> righeAttese{10, 100, 100};
    auto pavimentoTracciatura = [&] {
        plat::Transaction tr(&ctx.IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        QElapsedTimer t;
        t.start();
        tr.start();
        plat::Statement st(&ctx.IBDatabase1, &tr);
        st.setSql(QStringLiteral(
            "SELECT 0, O.DATADOCUMENTO, O.NDOCUMENTO, (SELECT SUM(ROUND(Q.QUANTITAINCIFRE, 0)) FROM RIGHEORDC Q "
            "WHERE Q.CODICEDOCUMENTO = O.ID), M.EVASO, O.ID "
            "FROM (SELECT R.CODICEDOCUMENTO AS IDD, COUNT(*) AS EVASO FROM RIGHEORDC T JOIN RIGHEORDC R ON "
            "R.SERIALE = T.SERIALE WHERE T.CODICEDOCUMENTO = :ID AND T.SERIALE IS NOT NULL GROUP BY R.CODICEDOCUMENTO) M "
            "JOIN ORDC O ON O.ID = M.IDD LEFT JOIN LINEE L ON L.NOME = O.LINEA WHERE COALESCE(L.TIPOORDINE, 0) = 0 "
            "UNION ALL "
            "SELECT 1, D.DATADOCUMENTO, D.NDOCUMENTO, (SELECT SUM(ROUND(Q.QUANTITAINCIFRE, 0)) FROM RIGHEDDT Q "
            "WHERE Q.CODICEDOCUMENTO = D.ID), M.EVASO, D.ID "
            "FROM (SELECT R.CODICEDOCUMENTO AS IDD, COUNT(*) AS EVASO FROM RIGHEORDC T JOIN RIGHEDDT R ON "
            "R.SERIALE = T.SERIALE WHERE T.CODICEDOCUMENTO = :ID AND T.SERIALE IS NOT NULL GROUP BY R.CODICEDOCUMENTO) M "
            "JOIN DDT D ON D.ID = M.IDD "
            "UNION ALL "
            "SELECT 2, X.DATADOCUMENTO, X.NDOCUMENTO, (SELECT SUM(ROUND(Q.QUANTITA, 0)) FROM RIGHE Q "
            "WHERE Q.CODICEFATTURA = X.ID), M.EVASO, X.ID "
            "FROM (SELECT F.CODICEFATTURA AS IDD, COUNT(*) AS EVASO FROM RIGHEORDC T JOIN RIGHEDDT N ON "
            "N.SERIALE = T.SERIALE JOIN RIGHE F ON F.RIFMOVMAG = N.RIFMOVMAG WHERE T.CODICEDOCUMENTO = :ID AND "
            "T.SERIALE IS NOT NULL GROUP BY F.CODICEFATTURA) M JOIN FATTURE X ON X.ID = M.IDD "
            "ORDER BY 1, 2, 3"));
        st.setParam(QStringLiteral("ID"), tracciato);
        qint64 n = 0;
        std::array<qint64, 3> primi{-1, -1, -1};
        for (st.execQuery(); !st.eof(); st.next()) {
            n += st.field(4).asInteger();
            qint64& primo = primi[size_t(st.field(0).asInteger())];
            if (primo < 0) primo = st.field(5).asInt64();
        }
        st.close();
        st.setSql(QStringLiteral(
            "SELECT 0, R.CODICEARTICOLO, R.ESTENSIONECODICE, A.CODICE2, R.DESCRIZIONE, R.SERIALE, R.IMPORTO "
            "FROM RIGHEORDC R JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND A.ESTENSIONE = R.ESTENSIONECODICE "
            "WHERE R.CODICEDOCUMENTO = :H0 AND R.SERIALE IS NOT NULL AND EXISTS (SELECT 1 FROM RIGHEORDC T WHERE "
            "T.CODICEDOCUMENTO = :ID AND T.SERIALE = R.SERIALE) "
            "UNION ALL "
            "SELECT 1, R.CODICEARTICOLO, R.ESTENSIONECODICE, A.CODICE2, R.DESCRIZIONE, R.SERIALE, R.IMPORTO "
            "FROM RIGHEDDT R JOIN RIGHEORDC T ON T.SERIALE = R.SERIALE AND T.CODICEDOCUMENTO = :ID "
            "JOIN ANAMAG A ON A.CODICE = T.CODICEARTICOLO AND A.ESTENSIONE = T.ESTENSIONECODICE "
            "WHERE R.CODICEDOCUMENTO = :H1 AND R.SERIALE IS NOT NULL "
            "UNION ALL "
            "SELECT 2, F.CODICEARTICOLO, F.ESTENSIONECODICE, A.CODICE2, F.DESCRIZIONE, N.SERIALE, F.IMPORTO "
            "FROM RIGHE F JOIN RIGHEDDT N ON N.RIFMOVMAG = F.RIFMOVMAG "
            "JOIN RIGHEORDC T ON T.SERIALE = N.SERIALE AND T.CODICEDOCUMENTO = :ID "
            "JOIN ANAMAG A ON A.CODICE = F.CODICEARTICOLO AND A.ESTENSIONE = F.ESTENSIONECODICE "
            "WHERE F.CODICEFATTURA = :H2"));
        st.setParam(QStringLiteral("ID"), tracciato);
        st.setParam(QStringLiteral("H0"), primi[0]);
        st.setParam(QStringLiteral("H1"), primi[1]);
        st.setParam(QStringLiteral("H2"), primi[2]);
        std::array<int, 3> righe{};
        for (st.execQuery(); !st.eof(); st.next()) ++righe[size_t(st.field(0).asInteger())];
        st.close();
        tr.commit();
        const double ms = banco::Millisecondi(t);
        if (n != 3 * kSeriali) b.Fallito("bench_strumenti_ordc_tracciatura", QStringLiteral("the floor found %1 matches").arg(n));
        if (righe != righeAttese)
            b.Fallito("bench_strumenti_ordc_tracciatura",
                      QStringLiteral("the floor read %1, %2, %3 first rows").arg(righe[0]).arg(righe[1]).arg(righe[2]));
        return ms;
    };
    // The window loads each band's first rows as it opens: the work is its
    // creation alone.
    std::unique_ptr<warf::TTracciaturaOrdForm> g;
    auto lavoroTracciatura = [&] {
        g.reset();
        return banco::Cronometra([&] { g = std::make_unique<warf::TTracciaturaOrdForm>(nullptr, &dm, tracciato); });
    };
    b.Figura("bench_strumenti_ordc_tracciatura", 3,
             "two statements on one snapshot: the three bands' documents with their serial matches and quantities, "
             "then the matching rows of each band's first document",
             volte, pavimentoTracciatura, lavoroTracciatura, [&]() -> QString {
                 const QStringList attesi = {QStringLiteral("Tot. seriali: 500"), QStringLiteral("Tot. seriali ddt: 500"),
                                             QStringLiteral("Tot. seriali fatture: 500")};
                 for (int i = 0; i < 3; ++i) {
                     const auto& banda = g->Bande[size_t(i)];
                     if (banda.TotSeriali->text() != attesi[i]) return banda.TotSeriali->text();
                     if (banda.Righe->rowCount() != righeAttese[size_t(i)])
                         return QStringLiteral("%1 rows in band %2 of %3").arg(banda.Righe->rowCount()).arg(i).arg(righeAttese[size_t(i)]);
                     if (banda.Caricamenti != 1) return QStringLiteral("band %1's rows loaded %2 times").arg(i).arg(banda.Caricamenti);
                 }
                 return QString();
             });
    g.reset();
    libreria.unload();
    a.TearDown();
    return 0;
}
