// The packing list of a note saved from its packing check: a note of
// 2,000 articles (the VORNA model's check, loaded from the note's rows),
// each packed into one of 300 cartons with its dimensions and weight, the
// former contents deleted and every entry inserted in one transaction of
// the page's own. Beside it the floor: as many plain inserts into the
// contents table by one prepared statement in one transaction. The goal is
// the save within 3 times the floor.
//
// Usage: bench_imballo_ddt [rows] [cartons] [runs] (default 2000, 300, 7).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/verifiche/FrameDDTImballoVer.h"
#include "platform/format/Format.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_imballo_ddt");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int colli = argc > 2 ? std::max(1, atoi(argv[2])) : 300;
    const int volte = argc > 3 ? std::max(1, atoi(argv[3])) : 7;
    Archivio a;
    a.SetUp();
    a.preparaNotePicking();
    a.impostazione(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("VORNA"));
    a.impostazione(QStringLiteral("AbilitaPackingList"), QStringLiteral("1"));
    const qint64 id = a.notaConRighe(righe, QStringLiteral("1"));
    a.cartoniNota(id, colli);

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::RegistraVerificaImballoDDT();
    {
        warf::TDDTForm f(nullptr, false, slot);
        if (!righeNota(f, id)) b.Fallito(QStringLiteral("the note is not in the list"));
        f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
        auto* v = dynamic_cast<warf::TFrameDDTImballoVer*>(f.FrameDDTImballoVer1);
        if (!v || int(v->Imballo->TabImballoVer.size()) != righe || v->Imballo->ComboColloPkList->count() != colli + 1)
            b.Fallito(QStringLiteral("the packing check did not load"));
        warf::TFrameImballoVer& p = *v->Imballo;
        // Every article's two pieces in one carton, with its measures.
        for (size_t r = 0; r < p.TabImballoVer.size(); ++r)
            p.TabImballoVer[r].InfoPackingList = QStringLiteral("%1=2;D=40x30x20;P=1,5;").arg(r % size_t(colli) + 1);
        // Before each run of either side, outside the time, the contents the
        // previous run deleted are collected once no older transaction
        // holds them, and the pages the collection changed are written: the
        // work's delete does not pay for the floor's rows, nor for its own
        // last save's, which the engine collects between two saves.
        b.PrimaDiOgniCorsa([&] {
            banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"PKLISTARTICOLI"});
            banco::Banco::AttendiScritture();
        });
        bool salvata = false;
        int articoli = 0;
        banco::NomeConta = "bench_imballo_ddt";
        b.Figura("bench_imballo_ddt", 3, "the same contents by one prepared INSERT in one transaction", volte,
                 [&] {
                     return InserimentoPreparato(db,
                                                 QStringLiteral("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA, "
                                                                "DIMENSIONI, PESO) VALUES (1000000 + :N, 1, 'A' || :N, 2, "
                                                                "'40x30x20', 1.5)"),
                                                 righe, [&] { a.sql(QStringLiteral("DELETE FROM PKLISTARTICOLI WHERE ID > 999999")); });
                 },
                 [&] {
                     QElapsedTimer t;
                     t.start();
                     BANCO_CONTA_INIZIO();
                     salvata = p.SalvaDatiPackingListColli(articoli);
                     BANCO_CONTA_FINE("-lavoro");
                     return millisecondi(t);
                 },
                 [&]() -> QString {
                     if (!salvata) return QStringLiteral("the save failed");
                     const QString n = a.val(QStringLiteral("SELECT COUNT(*) FROM PKLISTARTICOLI A JOIN PKLISTCOLLI C ON "
                                                            "C.ID = A.IDCOLLO WHERE C.IDDOC = %1 AND A.QUANTITA = 2 AND "
                                                            "A.PESO = 1.5 AND A.DIMENSIONI = '40x30x20'")
                                                 .arg(id));
                     if (n != QString::number(righe) || articoli != righe)
                         return QStringLiteral("%1 contents of %2 (%3 articles)").arg(n).arg(righe).arg(articoli);
                     return QString();
                 });
        p.TabImballoVer.clear();
        p.ButtonFine->click();
    }
    warf::RegistraApertura(warf::Finestre::VerificaImballoDDT, {});
    a.TearDown();
    return 0;
}
