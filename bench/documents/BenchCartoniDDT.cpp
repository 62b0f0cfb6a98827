// The packing list of a packing station's note saved from its carton
// check: 300 cartons holding 2,000 content rows (one article row of the
// note each), the former contents deleted and the check table's rows
// inserted in one transaction of their own. Beside it the floor: as many
// plain inserts into the contents table by one prepared statement in one
// transaction. The goal is the save within 3 times the floor. With `others`
// the contents table also holds that many rows of other notes' cartons (7
// a carton), as an archive of many notes does: the save must not read them.
//
// Usage: bench_cartoni_ddt [rows] [cartons] [runs] [others] (default 2000,
// 300, 7, 0).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/verifiche/FrameDDTBarcodeVer.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_cartoni_ddt");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int colli = argc > 2 ? std::max(1, atoi(argv[2])) : 300;
    const int volte = argc > 3 ? std::max(1, atoi(argv[3])) : 7;
    const int altri = argc > 4 ? std::max(0, atoi(argv[4])) : 0;
    Archivio a;
    a.SetUp();
    a.preparaNotePicking();
    a.impostazione(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("VYK"));
    const qint64 id = a.notaConRighe(righe, QStringLiteral("1"));
    // The cartons, and each article row's two pieces in one of them.
    a.cartoniNota(id, colli);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA) VALUES "
                         "(GEN_ID(IDPKLISTARTICOLICOUNTER, 1), MOD(:I, %2) + 1, 'A' || LPAD(:I, 5, '0'), 2); "
                         "I = I + 1; END END")
              .arg(righe)
              .arg(colli));
    if (altri > 0)
        a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
                             "C = 100000 + I / 7; IF (MOD(I, 7) = 0) THEN INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, "
                             "IDDOC, PROGINCOLLIDOC, SERIALE2CARTONE) VALUES (:C, 'PK' || :C, 'DDT1', %2 + 1 + MOD(:C, "
                             "5000), 1, 'CT' || :C); INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA) VALUES "
                             "(GEN_ID(IDPKLISTARTICOLICOUNTER, 1), :C, 'A' || LPAD(MOD(:I, %3) + 1, 5, '0'), 1); "
                             "I = I + 1; END END")
                  .arg(altri)
                  .arg(id)
                  .arg(righe));
    warf::RegistraVerificaBarcodeDDT();
    b.Risposta(QStringLiteral("Uscire lo stesso?"), plat::mrYes);

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    {
        warf::TDDTForm f(nullptr, false, slot);
        if (!righeNota(f, id)) b.Fallito(QStringLiteral("the note is not in the list"));
        f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
        auto* v = dynamic_cast<warf::TFrameDDTBarcodeVer*>(f.FrameDDTBarcodeVer1);
        if (!v || v->Layout != warf::TFrameDDTBarcodeVer::TLayout::Cartone)
            b.Fallito(QStringLiteral("the carton check did not load"));
        bool salvata = false;
        b.Figura("bench_cartoni_ddt", 3, "the same contents by one prepared INSERT in one transaction", volte,
                 [&] {
                     return InserimentoPreparato(db,
                                                 QStringLiteral("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA) "
                                                                "VALUES (1000000 + :N, 1, 'A' || :N, 2)"),
                                                 righe, [&] { a.sql(QStringLiteral("DELETE FROM PKLISTARTICOLI WHERE ID > 999999")); });
                 },
                 [&] {
                     QElapsedTimer t;
                     t.start();
                     salvata = v->SalvaDatiPackingListColliVyk();
                     return millisecondi(t);
                 },
                 [&]() -> QString {
                     if (!salvata) return QStringLiteral("the save failed");
                     const QString n = a.val(QStringLiteral("SELECT COUNT(*) FROM PKLISTARTICOLI A JOIN PKLISTCOLLI C ON "
                                                            "C.ID = A.IDCOLLO WHERE C.IDDOC = %1 AND A.QUANTITA = 2")
                                                 .arg(id));
                     if (n != QString::number(righe)) return QStringLiteral("%1 contents of %2").arg(n).arg(righe);
                     const QString o = altri > 0 ? a.val(QStringLiteral("SELECT COUNT(*) FROM PKLISTARTICOLI WHERE IDCOLLO >= 100000"))
                                                 : QStringLiteral("0");
                     return o == QString::number(altri) ? QString()
                                                        : QStringLiteral("%1 other notes' contents of %2").arg(o).arg(altri);
                 });
        v->ButtonFine->click();
    }
    warf::RegistraApertura(warf::Finestre::VerificaBarcodeDDT, {});
    a.TearDown();
    return 0;
}
