// "Crea seriali 23" ("Genera", all rows) on a supplier order of 1,000 rows
// of quantity 1: every serial composed, checked against the register,
// registered, written into its row and the rows stored with them in one
// commit; beside the floor of 1,000 prepared inserts into ANASERMAG and
// 1,000 row updates in one transaction (goal within 3 times). Each run
// starts from the same rows without serials and an empty register.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_seriali23_ordf [rows] [runs] (default 1000, 3).
#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <cstdio>

#include "bench/documents/MisureDocumenti.h"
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
    const auto [righe, volte] = RigheEVolte(argc, argv, 1000, 3);
    ArchivioOrdF a;
    a.SetUp();
    a.ordiniFornitori();
    {
        warf::Schema s;
        warf::DichiaraSchemaPicking(s);
        a.inst.applyCompanySchema(s);
    }
    plat::setProgramFolder(a.inst.programFolder());
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDF"), QStringLiteral("OFB"));
    a.impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard5"));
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

    plat::ScriptedMessages messaggi;
    int serialiRegistrati = 0;
    const double genera = mediana(volte, [&] {
        prepara();
        warf::TOrdFForm f(nullptr, a.contesto(a.utente));
        f.Posiziona(id);
        f.FrameOrdFEdit1_1ButtonTestoClick();
        warf::TSerialiRigheOrdF s(f, *f.FrameOrdFTestoEdit1, *f.FrameOrdFTestoButton1);
        s.MostraDialogo = [](warf::TCreaSeriali23Form& d) {
            d.RadioTipoGenerazione->button(1)->click();
            d.ButtonGeneraClick(warf::AzioneSeriali23::Genera);
            return d.modalResult() == plat::mrOk;
        };
        QElapsedTimer t;
        t.start();
        s.CreaSeriali23();
        const double ms = millisecondi(t);
        serialiRegistrati = a.val(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG A JOIN RIGHEORDF R ON R.SERIALE = "
                                                 "A.CODICEBARCODE WHERE R.CODICEDOCUMENTO = %1")
                                      .arg(id))
                                .toInt();
        f.close();
        return ms;
    });

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    plat::Transaction& tr = (*slot)->IBTransaction1;
    const double pavimento = mediana(volte, [&] {
        prepara();
        if (tr.inTransaction()) tr.commit();
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement ins(&db, &tr), upd(&db, &tr);
        ins.setSql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, ESTENSIONECODICE, DATACREAZIONE, "
                                  "PRESENTE, CODICEBARCODE) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), :A, :E, :D, 0, :B)"));
        ins.prepare();
        upd.setSql(QStringLiteral("UPDATE RIGHEORDF SET SERIALE = :B WHERE CODICEDOCUMENTO = :ID AND NRIGA = :N"));
        upd.prepare();
        for (int n = 1; n <= righe; ++n) {
            const QString b = QStringLiteral("P%1").arg(n, 12, 10, QLatin1Char('0'));
            ins.setParam(QStringLiteral("A"), QStringLiteral("A%1").arg((n - 1) % 50));
            ins.setParam(QStringLiteral("E"), QStringLiteral("M"));
            ins.setParam(QStringLiteral("D"), QDate::currentDate());
            ins.setParam(QStringLiteral("B"), b);
            ins.execQuery();
            upd.setParam(QStringLiteral("B"), b);
            upd.setParam(QStringLiteral("ID"), id);
            upd.setParam(QStringLiteral("N"), n);
            upd.execQuery();
        }
        tr.commit();
        return millisecondi(t);
    });
    std::printf("Righe dell'ordine: %d, seriali registrati e nelle righe %d, messaggi %d\n", righe, serialiRegistrati,
                int(messaggi.texts().size()));
    std::printf("Genera: pavimento (%d inserimenti in ANASERMAG e %d aggiornamenti di riga, una transazione) %.2f ms, "
                "genera %.2f ms (%.2f volte, limite 3)\n",
                righe, righe, pavimento, genera, genera / pavimento);
    std::printf("RATIO bench_seriali23_ordf %.2f goal 3\n", genera / pavimento);
    plat::setProgramFolder(QString());
    a.TearDown();
    return 0;
}
