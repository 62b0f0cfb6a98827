// The quick simulation of an agent's virtual order of one row of 300
// pieces ("Simula impegno", every question answered Yes): the row split into
// 300 rows of one piece and each given a free serial, on a register of
// 100,000 serials (the order's article holding a tenth of them) and as many
// rows of earlier orders (units of other articles, barcodes of their own
// range; three rows in four not gone to production). Beside it
// the floor: the plain indexed fetch of the first 300 free serials of the
// article in barcode order, kept for information: the rows the result
// needs exceed it. The goal, 3, stands beside the least work of its result
// (the fetch, the rows inserted with their serials, the commit).
//
// Usage: bench_simula_rapido [pieces] [register] [runs] [earlier rows]
// (default 300, 100000, 5, as many rows as the register).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "automation/data/SchemaSimulazioni.h"
#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "channels/data/SchemaPortale.h"
#include "channels/web/ordiniweb/SimulaOrdineRapido.h"
#include "framework/db/Schema.h"
#include "inventory/data/SchemaInventario.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_simula_rapido");
    plat::setLibraryFormats();
    const int pezzi = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    const int registro = argc > 2 ? std::max(pezzi * 10, atoi(argv[2])) : 100000;
    const int volte = argc > 3 ? std::max(1, atoi(argv[3])) : 5;
    const int storico = argc > 4 ? std::max(0, atoi(argv[4])) : registro;
    Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaPicking(s);
        warf::DichiaraSchemaPortale(s);
        warf::DichiaraSchemaSimulazioni(s);
        warf::DichiaraSchemaInventario(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('VIRT', 'ORDC', 4, 1)"));
    a.sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('DC1', 'DCAR', 4, 1)"));
    a.sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                         "VALUES ('VIRTV', 'VIRT', 'Ordine virtuale', 'C', '1')"));
    // The register: one unit in ten of ART3, the others of 90 more articles.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, PRESENTE, IMPEGNATOSIMULA, "
                         "RIFLINEADOCINGRESSO) VALUES (:I, 'S' || LPAD(:I, 7, '0'), IIF(MOD(:I, 10) = 0, 'ART3', 'X' || "
                         "MOD(:I, 91)), 1, 0, 'DC1'); I = I + 1; END END")
              .arg(registro));
    // The rows of earlier orders, fifty to an order.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                         "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                         "SERIALE, ID_SESS_ORD_EXP) VALUES (-1 - :I / 50, MOD(:I, 50) + 1, 'X' || MOD(:I * 10 + 1, 91), "
                         "'venduto', 1, 'T' || LPAD(:I, 7, '0'), IIF(MOD(:I, 4) = 0, :I + 1, NULL)); "
                         "I = I + 1; END END")
              .arg(storico));
    for (const char* n : {"WEBMODOORDINI", "WEBPORTQOLTABCLIENTI", "CompilAutoImpOrdVirt"})
        a.impostazione(QString::fromLatin1(n), QString::fromLatin1(QByteArray(n) == "WEBMODOORDINI" ? "3" : "1"), a.utente);
    const qint64 id = a.ordine(QStringLiteral("VIRT"), QStringLiteral("0001"), QDate(2026, 12, 28), QStringLiteral("1000"),
                               QStringLiteral("VIRTV"));
    b.Dettaglio("a virtual order of %d pieces, %d serials in the register, %d rows of earlier orders", pezzi, registro,
                storico);

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    auto ripristina = [&] {
        a.sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id));
        a.rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), pezzi, 10);
    };
    // The first free serials of the article by its index, in one statement.
    auto liberi = [&](plat::Transaction& tr) {
        plat::Query q(&db, &tr);
        q.setSql(QStringLiteral("SELECT FIRST (:K) CODICEBARCODE FROM ANASERMAG WHERE CODICEARTICOLO = 'ART3' "
                                "AND PRESENTE = 1 AND IMPEGNATOSIMULA = 0 ORDER BY CODICEBARCODE"));
        q.setParam(QStringLiteral("K"), pezzi);
        q.open();
        QStringList seriali;
        for (; !q.eof(); q.next()) seriali << q.field(0)->asString();
        q.close();
        return seriali;
    };
    // The order split into rows of one piece, each with a serial of its own.
    auto simulata = [&]() -> QString {
        const QString n = a.val(QStringLiteral("SELECT COUNT(DISTINCT SERIALE) || '/' || COUNT(*) FROM RIGHEORDC WHERE "
                                               "CODICEDOCUMENTO = %1 AND QUANTITAINCIFRE = 1")
                                    .arg(id));
        const QString atteso = QStringLiteral("%1/%1").arg(pezzi);
        if (n != atteso) return QStringLiteral("rows of one piece, serials/rows %1 of %2").arg(n, atteso);
        return QString();
    };
    {
        warf::TSimulaOrdineRapidoForm f(nullptr, slot, QString::number(id));
        b.Informazione("bench_simula_rapido", "the first free serials of the article by its index, fetched in one statement",
                 volte,
                 [&] {
                     plat::Transaction tr(&db);
                     tr.start();
                     QElapsedTimer t;
                     t.start();
                     liberi(tr);
                     const double ms = millisecondi(t);
                     tr.commit();
                     return ms;
                 },
                 [&] {
                     ripristina();
                     QElapsedTimer t;
                     t.start();
                     f.ButtonSimulaImpegnoClick();
                     return millisecondi(t);
                 },
                 simulata);
        // The same simulation beside the least work of its result: the free
        // serials fetched, the 299 copies of the row inserted with their
        // serial by one prepared statement, the first row given its serial
        // and one piece, in one transaction committed.
        b.Figura("bench_simula_rapido_righe", 3,
                 "the free serials fetched and the rows of one piece inserted with them by one prepared statement, "
                 "committed",
                 volte,
                 [&] {
                     ripristina();
                     plat::Transaction tr(&db);
                     tr.start();
                     QElapsedTimer t;
                     t.start();
                     const QStringList seriali = liberi(tr);
                     plat::Statement ins(&db, &tr);
                     ins.setSql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
                                               "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, SERIALE) VALUES (:ID, :N, 'ART3', "
                                               "'giacca', 1, 10, 10, :S)"));
                     ins.prepare();
                     for (int k = 1; k < seriali.size(); ++k) {
                         ins.setParamAt(0, id);
                         ins.setParamAt(1, k + 1);
                         ins.setParamAt(2, seriali[k]);
                         ins.execute();
                     }
                     plat::Statement primo(&db, &tr);
                     primo.setSql(QStringLiteral("UPDATE RIGHEORDC SET QUANTITAINCIFRE = 1, IMPORTO = 10, SERIALE = :S "
                                                 "WHERE CODICEDOCUMENTO = :ID AND NRIGA = 1"));
                     primo.setParam(QStringLiteral("S"), seriali.value(0));
                     primo.setParam(QStringLiteral("ID"), id);
                     primo.execute();
                     tr.commit();
                     return millisecondi(t);
                 },
                 [&] {
                     ripristina();
                     QElapsedTimer t;
                     t.start();
                     f.ButtonSimulaImpegnoClick();
                     return millisecondi(t);
                 },
                 simulata);
    }
    a.TearDown();
    return 0;
}
