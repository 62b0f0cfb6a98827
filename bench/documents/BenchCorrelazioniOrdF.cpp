// The candidates of one supplier-order row for a serial link: on an archive
// of 200,000 order movements (customer commitments 'OC' of 1,000 articles
// in two warehouses, and as many supplier-order movements) and 50,000
// customer-order rows, the controller loads the candidates of a row of one
// article (its row read, the candidate list built), beside the floor of the
// candidate select alone, prepared once and fetched to its last row in a
// transaction restarted each time.
//
// Every time is the median of 15 runs: the work is the floor's select and
// restart and little more, so the median of fewer runs reads either side
// ahead by the busy machine's noise.
//
// Usage: bench_correlazioni_ordf [rows per run] [runs] (default 50, 15).
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/correlazioni/CorrelazOrdF.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using namespace misure_documenti;

namespace {

const int kOrdini = 5000;       // customer orders of 10 rows
const int kArticoli = 1000;

QString codice(int i) { return QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_correlazioni_ordf");
    plat::setLibraryFormats();
    const auto [righe, volte] = RigheEVolte(argc, argv, 50, 15);
    Archivio a;
    a.SetUp();
    a.ordiniFornitori();
    a.sql(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Deposito')"));
    a.sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('FS1', 'Fornitore uno')"));
    // 5,000 customer orders of 10 rows, each row committed in warehouse 1 or
    // 2 (one in ten with a serial already), and a supplier-order movement
    // beside each commitment, plus 50,000 more commitments on rows that do
    // not exist and another supplier-order movement: 200,000 movements in all.
    a.sql(QStringLiteral(
              "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N INTEGER; DECLARE A VARCHAR(20); BEGIN "
              "WHILE (I <= %1) DO BEGIN "
              "INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE) VALUES (:I, 'ORD2', "
              "DATEADD(-MOD(:I, 400) DAY TO CURRENT_DATE), :I, '1000'); N = 1; "
              "WHILE (N <= 10) DO BEGIN "
              "A = 'B' || LPAD(MOD(:I * 10 + :N, %2), 4, '0'); "
              "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, SERIALE) "
              "VALUES (:I, :N, :A, 5, IIF(MOD(:I, 10) = 0, 'S' || :I || '-' || :N, NULL)); "
              "INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, CODICEARTICOLO, CODICECLIENTE, RIFIDDOC, RIFNRIGADOC, "
              "RIFDATADOC, RIFNUMDOC, QUANTITAORDINATA, QUANTITAEVASA) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), "
              "1 + MOD(:N, 2), 'OC', :A, '1000', :I, :N, DATEADD(-MOD(:I, 400) DAY TO CURRENT_DATE), :I, 5, MOD(:N, 3)); "
              "INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, CODICEARTICOLO, CODICEFORNITORE, RIFIDDOC, RIFNRIGADOC, "
              "QUANTITAORDINATA) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 1, 'OF', :A, 'FS1', :I, :N, 7); "
              "INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, CODICEARTICOLO, CODICECLIENTE, RIFIDDOC, RIFNRIGADOC, "
              "QUANTITAORDINATA) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 1, 'OC', :A, '1000', :I + 100000, :N, 4); "
              "INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, CODICEARTICOLO, CODICEFORNITORE, RIFIDDOC, RIFNRIGADOC, "
              "QUANTITAORDINATA) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 2, 'OF', :A, 'FS1', :I, :N, 7); "
              "N = N + 1; END I = I + 1; END END")
              .arg(kOrdini)
              .arg(kArticoli));
    const int movimenti = a.val(QStringLiteral("SELECT COUNT(*) FROM MOVORD")).toInt();
    const int righeCliente = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC")).toInt();
    // The supplier order: one row of each of `righe` articles.
    a.sql(QStringLiteral("INSERT INTO ORDF (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, FATTURATO, STAMPATO, "
                         "SCARICATO) VALUES (900000, 'OFB', CURRENT_DATE, '9000', 'FS1', 0, '0', 0)"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE) VALUES (900000, :I, "
                         "'B' || LPAD(MOD(:I * 37, %2), 4, '0'), 3); I = I + 1; END END")
              .arg(righe)
              .arg(kArticoli));
    // Index statistics as a restore leaves them.
    for (const char* i : {"MOVORD_ARTCAUMAG", "MOVORD_ARTICOLO", "MOVORD_MAGDATA", "MOVORD_RIFDOC"})
        a.sql(QStringLiteral("SET STATISTICS INDEX %1").arg(QString::fromLatin1(i)));

    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm& ctx = **slot;
    warf::TDataModuleLert dm(slot);

    // The floor: the candidate select alone, prepared once.
    int trovatiPavimento = 0;
    auto tr = AvviaTransazioneNoWait(ctx.IBDatabase1);
    plat::Statement st(&ctx.IBDatabase1, tr.get());
    st.setSql(warf::SelezioneCandidatiCorrelazione());
    st.prepare();
    std::fprintf(stderr, "%s\n", qPrintable(st.plan()));
    auto pavimento = [&] {
        QElapsedTimer t;
        t.start();
        trovatiPavimento = 0;
        for (int i = 1; i <= righe; ++i) {
            tr->restart();
            st.setParam(QStringLiteral("ART"), codice((i * 37) % kArticoli));
            st.setParam(QStringLiteral("MAG"), 1);
            st.setParam(QStringLiteral("EST"), QVariant());
            for (st.execQuery(); !st.eof(); st.next()) ++trovatiPavimento;
            st.close();
        }
        return millisecondi(t);
    };

    // The controller: the row read and the candidates built, row by row.
    int trovati = 0;
    warf::TCorrelazOrdFController c(900000, &dm);
    c.ImpostaTransazioneRighe(&ctx.IBTransaction1);
    auto candidati = [&] {
        QElapsedTimer t;
        t.start();
        trovati = 0;
        for (int i = 1; i <= righe; ++i) {
            c.CaricaCandidati(i);
            trovati += c.NumeroCandidati();
        }
        return millisecondi(t);
    };

    const banco::Banco::Esito esito = b.Figura(
        "bench_correlazioni_ordf", 1.5, "the candidate select alone, prepared once, run for each row", volte, pavimento,
        candidati, [&]() -> QString {
            if (trovatiPavimento != 0 && trovati != trovatiPavimento)
                return QStringLiteral("%1 candidates found, the select alone finds %2").arg(trovati).arg(trovatiPavimento);
            return trovati > 0 ? QString() : QStringLiteral("no candidate found");
        });
    std::fprintf(stderr, "Movimenti: %d, righe ordini clienti: %d, righe dell'ordine fornitore: %d\n", movimenti, righeCliente, righe);
    std::fprintf(stderr, "Candidati: %d (pavimento %d), magazzino %d\n", trovati, trovatiPavimento, c.Magazzino);
    std::fprintf(stderr, "Pavimento (la selezione dei candidati, preparata una volta, %d volte): %.2f ms; candidati di %d righe: "
                "%.2f ms\n",
                righe, esito.Pavimento, righe, esito.Lavoro);
    st.close();
    tr->rollback();
    a.TearDown();
    return 0;
}
