// The barcode realignment of one article size on a generated archive: by
// default 20,000 serials of the size, shipped on 2,000 moved notes of 10
// rows each, ordered by 2,000 moved orders from 2,000 authorised portal
// sessions, everything in agreement (a run checks, pairs and resets, and
// finds nothing to write but the register rows out of line). Alternated
// with the floor: one aggregate statement over the same register rows and
// the note rows they stand on (INFO: the run must read the portal's and the
// orders' rows too); and a second figure whose floor reads, each by one
// aggregate, the rows the run reads: the size's portal, order and note rows
// with their headers, and the register. Expected within 3 times that floor.
//
// Usage: bench_sistemazione_barcode [serials] (default 20000).
#include <QApplication>
#include <QDate>

#include "articles/data/SchemaArticoli.h"
#include "bench/Banco.h"
#include "channels/data/SchemaPortale.h"
#include "custom/data/SchemaStrumenti.h"
#include "custom/serials/SistemazioneBarCodeForm.h"
#include "framework/db/ErroreSql.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/customer_orders/data/SchemaOrdC.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "parties/data/SchemaCliFor.h"
#include "picking/data/SchemaPicking.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/SchemaMagazzino.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_sistemazione_barcode");
    plat::setLibraryFormats();
    const int seriali = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 20000;
    const int note = seriali / 10;

    testing_support::TestInstallation inst;
    {
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::DichiaraSchemaMagazzino(s);
        warf::DichiaraSchemaCliFor(s);
        warf::DichiaraSchemaArticoli(s);
        warf::DichiaraSchemaDocumenti(s);
        warf::DichiaraSchemaOrdC(s);
        warf::DichiaraSchemaPicking(s);
        warf::DichiaraSchemaPortale(s);
        warf::DichiaraSchemaStrumenti(s);
        inst.applyCompanySchema(s);
    }
    // Serial i: '0001MOD1VAR1X042' and i on 7 digits; note, order and
    // session i / 10 + 1, row i mod 10 + 1. Other sizes beside it, as many.
    inst.companyExec(QStringLiteral(
                         "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE S VARCHAR(23); DECLARE N INTEGER; BEGIN "
                         "WHILE (I < %1) DO BEGIN N = I / 10 + 1; S = '0001MOD1VAR1X042' || LPAD(I, 7, '0'); "
                         "IF (MOD(I, 10) = 0) THEN BEGIN "
                         "INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, SCARICATO) VALUES (:N, 'DDT1', '2026-12-30', :N, 1); "
                         "INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, SCARICATO, RIFIDWEB) VALUES (:N, 'ORDC1', "
                         "'2026-12-28', :N, 1, :N); "
                         "INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO) VALUES (:N, 'AUTORIZZATO', 1); END "
                         "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, SERIALE, DESCRIZIONE) VALUES (:N, MOD(:I, 10) + 1, :S, "
                         "IIF(MOD(:I, 10) = 0, 'Rif. ordine cliente n. ' || :N || ' del 28/12/2026', NULL)); "
                         "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (:N, MOD(:I, 10) + 1, :S); "
                         "INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS) VALUES (:I + 1, :N, :S, 1); "
                         "INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, PRESENTE, "
                         "RIFIDDOCUSCITA) VALUES (:I + 1, :S, 'KM1', '042', 0, :N); "
                         "INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, PRESENTE) "
                         "VALUES (:I + 1 + %1, '0001MOD1VAR1X044' || LPAD(:I, 7, '0'), 'KM1', '044', 1); "
                         "I = I + 1; END END")
                         .arg(seriali));
    inst.companyExec(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CODICE3, CLASSIFICAZIONE3, CLASSIFICAZIONE4) "
                                    "VALUES (1, 'KM1', '042', 'KM1', 'MOD1', 'VAR1')"));

    plat::Database db;
    db.databaseName = inst.companyArchive();
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db.connect();
    const QString floor = QStringLiteral(
        "SELECT COUNT(*), COUNT(R.SERIALE) FROM ANASERMAG A LEFT JOIN RIGHEDDT R ON R.SERIALE = A.CODICEBARCODE WHERE "
        "SUBSTRING(A.CODICEBARCODE FROM 5 FOR 4) = :MODELLO AND SUBSTRING(A.CODICEBARCODE FROM 9 FOR 4) = :VARIANTE AND "
        "SUBSTRING(A.CODICEBARCODE FROM 14 FOR 3) = :TAGLIA");
    qint64 contati = 0;
    const auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        return banco::Cronometra([&] {
            warf::ImpostaIstruzione(st, floor,
                                    {{QStringLiteral("MODELLO"), QStringLiteral("MOD1")},
                                     {QStringLiteral("VARIANTE"), QStringLiteral("VAR1")},
                                     {QStringLiteral("TAGLIA"), QStringLiteral("042")}});
            st.execQuery();
            contati = st.field(0).asInt64();
            st.close();
        });
    };
    // The second floor reads what the run must read: the size's rows of the
    // portal, the orders and the notes, each with its header, and the
    // register's rows with their note rows, each table counted by one
    // aggregate (the run also brings them out and pairs them).
    const QStringList righe{
        QStringLiteral("SELECT COUNT(*), COUNT(O.STATUS) FROM P_STOINSCAR P LEFT JOIN P_ORDINI O ON O.IDSESSIONE = P.IDSESSIONE "
                       "WHERE SUBSTRING(P.CODICEBARCODE FROM 5 FOR 4) = :MODELLO AND SUBSTRING(P.CODICEBARCODE FROM 9 FOR 4) = "
                       ":VARIANTE AND SUBSTRING(P.CODICEBARCODE FROM 14 FOR 3) = :TAGLIA"),
        QStringLiteral("SELECT COUNT(*), COUNT(O.SCARICATO) FROM RIGHEORDC R LEFT JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO WHERE "
                       "SUBSTRING(R.SERIALE FROM 5 FOR 4) = :MODELLO AND SUBSTRING(R.SERIALE FROM 9 FOR 4) = :VARIANTE AND "
                       "SUBSTRING(R.SERIALE FROM 14 FOR 3) = :TAGLIA"),
        QStringLiteral("SELECT COUNT(*), COUNT(D.SCARICATO) FROM RIGHEDDT R LEFT JOIN DDT D ON D.ID = R.CODICEDOCUMENTO WHERE "
                       "SUBSTRING(R.SERIALE FROM 5 FOR 4) = :MODELLO AND SUBSTRING(R.SERIALE FROM 9 FOR 4) = :VARIANTE AND "
                       "SUBSTRING(R.SERIALE FROM 14 FOR 3) = :TAGLIA"),
        floor};
    const auto pavimentoRighe = [&] {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        return banco::Cronometra([&] {
            for (const QString& sql : righe) {
                warf::ImpostaIstruzione(st, sql,
                                        {{QStringLiteral("MODELLO"), QStringLiteral("MOD1")},
                                         {QStringLiteral("VARIANTE"), QStringLiteral("VAR1")},
                                         {QStringLiteral("TAGLIA"), QStringLiteral("042")}});
                st.execQuery();
                st.close();
            }
        });
    };
    QStringList log;
    const auto lavoro = [&] {
        plat::Transaction tr(&db);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        log.clear();
        const double ms = banco::Cronometra([&] {
            warf::SistemaBarcode(db, tr, QStringLiteral("MOD1"), QStringLiteral("VAR1"), QStringLiteral("042"),
                                 QDate::currentDate(), log);
        });
        tr.commit();
        return ms;
    };
    const auto verifica = [&]() -> QString {
        if (log.value(log.size() - 1) != QStringLiteral("Operazione completata")) return log.join(QStringLiteral(" / "));
        if (log.value(2) != QStringLiteral("Barcode disponibili in anasermag dopo elaborazione: 0"))
            return log.join(QStringLiteral(" / "));
        return {};
    };
    b.Informazione("bench_sistemazione_barcode", "one aggregate over the size's register rows joined to their note rows", 5,
             pavimento, lavoro, verifica);
    b.Richiedi("bench_sistemazione_barcode", contati == seriali, QStringLiteral("the floor counted %1 serials").arg(contati));
    b.Figura("bench_sistemazione_barcode_righe", 3,
             "one aggregate over each table's rows of the size with their headers, and over the register", 5, pavimentoRighe,
             lavoro, verifica);
    banco::Banco::Dettaglio("serials: %d, notes: %d", seriali, note);
    db.disconnect();
    return 0;
}
