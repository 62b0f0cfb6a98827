// "Crea seriali 23" ("Genera", all rows) on a supplier order of 1,000 rows
// of quantity 1: every serial composed, checked against the register,
// registered, written into its row and the rows stored with them in one
// commit; beside the floor of the serial counter moved once by as many,
// the same serials by 1,000 prepared inserts into ANASERMAG and each row
// given its serial by its key, in one transaction (goal within 3 times). Each
// run starts from the same rows without serials and an empty register.
//
// Usage: bench_seriali23_ordf [rows] [runs] (default 1000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/documents/MisureOrdF.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "documents/supplier_orders/rows/SerialiRigheOrdF.h"
#include "framework/context/TabXForm.h"
#include "picking/data/SchemaPicking.h"
#include "picking/seriali/CreaSeriali23Form.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

using namespace misure_documenti;

namespace {

struct ArchivioOrdF : Archivio {
    using ArchivioNote::ordineFornitore;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_seriali23_ordf");
    const auto [righe, volte] = RigheEVolte(argc, argv, 1000, 5);
    ArchivioOrdF a;
    PreparaSerialiOrdF(a);
    const qint64 id = a.ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0800"), QDate(2026, 3, 2));
    const QString riempi =
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                       "INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, "
                       "UDM, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%2, :I + 1, 'A' || MOD(:I, 50), "
                       "'M', 'Riga ' || :I, 'PZ', 1, 10, 10, 22); I = I + 1; END END")
            .arg(righe)
            .arg(id);
    auto prepara = [&] {
        a.sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id));
        a.sql(QStringLiteral("DELETE FROM ANASERMAG"));
        a.sql(riempi);
    };

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    plat::Transaction& tr = (*slot)->IBTransaction1;
    int serialiRegistrati = 0;
    // The barcodes the first run composed, row by row: the floor writes
    // the same.
    QStringList composti;
    auto genera = [&] {
        prepara();
        warf::TOrdFForm f(nullptr, slot);
        const double ms = TempoCreaSeriali23(f, id);
        serialiRegistrati = a.val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG A JOIN RIGHEORDF R ON R.SERIALE = "
                                                 "A.CODICEBARCODE WHERE R.CODICEDOCUMENTO = %1")
                                      .arg(id))
                                .toInt();
        if (composti.isEmpty()) {
            plat::Transaction lettura(&db);
            lettura.start();
            plat::Statement st(&db, &lettura);
            st.setSql(QStringLiteral("SELECT SERIALE FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"));
            st.setParam(QStringLiteral("ID"), id);
            for (st.execQuery(); !st.eof(); st.next()) composti << st.field(0).asString();
            st.close();
            lettura.commit();
        }
        f.close();
        return ms;
    };

    // The floor: the serial counter moved past the run's numbers at once,
    // the same serials registered and each row given its serial by one
    // prepared update by the rows' key, in one transaction.
    auto pavimento = [&] {
        b.Richiedi("bench_seriali23_ordf", composti.size() == righe, QStringLiteral("the work composed no serials to write again"));
        prepara();
        if (tr.inTransaction()) tr.commit();
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement contatore(&db, &tr), ins(&db, &tr), riga(&db, &tr);
        contatore.setSql(QStringLiteral("SELECT GEN_ID(IDSERIALICOUNTER, %1) FROM RDB$DATABASE").arg(righe));
        contatore.execQuery();
        contatore.close();
        ins.setSql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, ESTENSIONECODICE, DATACREAZIONE, "
                                  "PRESENTE, CODICEBARCODE) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), :A, :E, :D, 0, :B)"));
        ins.prepare();
        riga.setSql(QStringLiteral("UPDATE RIGHEORDF SET SERIALE = :B WHERE CODICEDOCUMENTO = :ID AND NRIGA = :N"));
        riga.prepare();
        for (int n = 1; n <= righe; ++n) {
            const QString& b = composti[n - 1];
            const QString articolo = QStringLiteral("A%1").arg((n - 1) % 50);
            ins.setParam(QStringLiteral("A"), articolo);
            ins.setParam(QStringLiteral("E"), QStringLiteral("M"));
            ins.setParam(QStringLiteral("D"), QDate::currentDate());
            ins.setParam(QStringLiteral("B"), b);
            ins.execQuery();
            riga.setParam(QStringLiteral("ID"), id);
            riga.setParam(QStringLiteral("N"), n);
            riga.setParam(QStringLiteral("B"), b);
            riga.execQuery();
        }
        tr.commit();
        return millisecondi(t);
    };
    b.Figura("bench_seriali23_ordf", 3,
             "the serial counter moved once by the run's serials, the same serials by prepared INSERTs into ANASERMAG "
             "and each row given its serial by a prepared update by the rows' key, one transaction",
             volte, pavimento, genera, [&]() -> QString {
                 return serialiRegistrati == righe ? QString()
                                                   : QStringLiteral("%1 serials registered and in the rows of %2")
                                                         .arg(serialiRegistrati)
                                                         .arg(righe);
             });
    plat::setProgramFolder(QString());
    a.TearDown();
    return 0;
}
