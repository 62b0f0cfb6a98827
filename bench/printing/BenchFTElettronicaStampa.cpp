// The electronic invoice at print time: a 1,000-row sales invoice printed
// with "Genera ft. elett." ticked (the session filled, the electronic step,
// the session rendered to a PDF by the report engine) beside the
// composition of its electronic invoice and the write of the file alone,
// the floor of what the step must do at least, measured after each print
// in the same run. The step regenerates on every run (the regeneration box
// ticked), so each measure writes the file anew. Every figure is the median
// of several runs.
//
// Usage: bench_fte_stampa [rows] [runs] (default 1000, 7).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSpinBox>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/printing/ArchivioStampaFatture.h"
#include "bench/printing/RenderingSessione.h"
#include "documents/core/lert/DMLert.h"
#include "einvoicing/model/DocumentoFTE.h"
#include "einvoicing/sales/ComposizioneFTE.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/invoices/TabelleStampaFatture.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using namespace misure_documenti;

namespace {

struct ArchivioFTE : Archivio {
    using testing_support::ArchivioNote::aziendaFTE;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_fte_stampa");
    plat::setLibraryFormats();
    const auto [righe, volte] = RigheEVolte(argc, argv, 1000, 7);
    ArchivioFTE a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    plat::ScriptedMessages messaggi;
    bench_stampa::PreparaStampaFatture(a);
    a.aziendaFTE();
    const testing_support::TempFolder cartella;
    a.impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    a.impostazione(QStringLiteral("FTE_Percorso"), cartella.path());
    a.impostazione(QStringLiteral("FTE_AbilitaFTElettroniche"), QStringLiteral("1"), a.utente);
    a.impostazione(QStringLiteral("GeneraFTElettronica"), QStringLiteral("1"), a.utente);
    a.sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'TD01' WHERE TIPODOCUMENTO = 'FTV'"));

    // A sales invoice of customer 1000 with `righe` rows of ART1.
    const qint64 id = a.testataFattura(false);
    RigheFatturaNumerate(a, id, righe);
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    warf::TStFattureForm f(nullptr, false, QString::number(id), &dm);
    f.EditRighePerPag->setValue(25);
    bool ok = !f.CheckGeneraFTElettronica->isHidden() && f.CheckGeneraFTElettronica->isChecked();

    // The print with the step: fill, step, rendering; the step alone timed
    // within. Beside each step, in the same run so that the machine's load
    // weighs on both alike, the floor: the composition and the write alone
    // (under the progressive the step took).
    const QString pdf = cartella.path() + QStringLiteral("/stampa.pdf");
    const QString soloFile = cartella.path() + QStringLiteral("/solo.xml");
    double riempimento = 0, rendering = 0;
    std::vector<double> passi, pavimenti, composizioni, scritture;
    auto medianaDi = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double stampa = mediana(volte, [&] {
        f.CheckRigeneraFTElettronica->setChecked(true);
        f.FTElettronicaElaborata = false;
        QElapsedTimer t;
        t.start();
        ok = f.PopolaTabelle() && ok;
        riempimento = millisecondi(t);
        QElapsedTimer s;
        s.start();
        f.GestisciFTElettronica();
        passi.push_back(millisecondi(s));
        ok = f.FTElettronicaElaborata && ok;
        QElapsedTimer r;
        r.start();
        bench_stampa::RenderingSessione(db, QStringLiteral("ST_FT_R"), f.CodiceSessione, pdf, QStringLiteral("Stampa fattura"));
        rendering = millisecondi(r);
        const double ms = millisecondi(t);
        f.EliminaSessioneStampa();
        QElapsedTimer p;
        p.start();
        std::unique_ptr<TFTE_Documento> d = warf::ComponiFatturaElettronica(dm, QString::number(id), QString());
        composizioni.push_back(millisecondi(p));
        QElapsedTimer w;
        w.start();
        ok = d->SalvaXML(soloFile) && ok;
        scritture.push_back(millisecondi(w));
        pavimenti.push_back(millisecondi(p));
        return ms;
    });
    const double passo = medianaDi(passi), pavimento = medianaDi(pavimenti);
    const double composizione = medianaDi(composizioni), scrittura = medianaDi(scritture);
    const QString stato = a.val(QStringLiteral("SELECT STATUSGENINVFTELETTRONICA || '|' || LIVELLORIPETIZIONEEXPXML FROM FATTURE "
                                               "WHERE ID = %1")
                                    .arg(id));
    ok = ok && messaggi.texts().isEmpty() && stato == QStringLiteral("XML_GENERATO|%1").arg(volte);
    const double rapporto = passo / pavimento;
    std::fprintf(stderr, "righe %d, %d misure (mediane)\n", righe, volte);
    std::fprintf(stderr, "composizione              %8.1f ms\n", composizione);
    std::fprintf(stderr, "scrittura del file        %8.1f ms\n", scrittura);
    std::fprintf(stderr, "pavimento (insieme)       %8.1f ms\n", pavimento);
    std::fprintf(stderr, "stampa con il passo       %8.1f ms  (riempimento %.1f, rendering %.1f)\n", stampa, riempimento, rendering);
    std::fprintf(stderr, "passo elettronico         %8.1f ms  (%.2f volte il pavimento, obiettivo 1,5)%s\n", passo, rapporto,
                rapporto <= 1.5 ? "" : "  OLTRE L'OBIETTIVO");
    if (!(ok)) b.Fallito(QStringLiteral("the work did not complete (see the error stream)"));
    b.Pavimento("bench_fte_stampa", "the composition of the electronic invoice and the write of its file alone");
    b.Rapporto("bench_fte_stampa", rapporto, 1.5);
    if (!ok)
        std::fprintf(stderr, "PASSO FALLITO: stato %s; %s\n", qPrintable(stato), qPrintable(messaggi.texts().join(QStringLiteral(" | "))));
    a.TearDown();
    return 0;
}
