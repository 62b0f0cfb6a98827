// The electronic invoice at print time: a 1,000-row sales invoice printed
// with "Genera ft. elett." ticked (the session filled, the electronic step,
// the session rendered to a PDF by the report engine) beside the
// composition of its electronic invoice and the write of the file alone,
// the floor of what the step must do at least, alternated with the print.
// The step regenerates on every run (the regeneration box ticked), so each
// measure writes the file anew.
//
// Usage: bench_fte_stampa [rows] [runs] (default 1000, 7).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSpinBox>
#include <cstdio>
#include <stdexcept>

#include "bench/Banco.h"
#include "bench/Impronta.h"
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
    banco::NomeConta = "bench_fte_stampa";
    plat::setLibraryFormats();
    const auto [righe, volte] = RigheEVolte(argc, argv, 1000, 7);
    ArchivioFTE a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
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

    if (!ok) b.Fallito(QStringLiteral("the print dialog offers no electronic invoice"));

    // The print with the step: the fill, then the step timed, then the
    // session rendered; alternated with the floor, the composition and the
    // write alone (under the progressive the step took).
    const QString pdf = cartella.path() + QStringLiteral("/stampa.pdf");
    const QString soloFile = cartella.path() + QStringLiteral("/solo.xml");
    std::vector<double> riempimenti, rendering, stampe, composizioni, scritture;
    bool completato = false;
    // Before every run of either side, outside the time, the row versions
    // the last print left (its session's rows deleted, the invoice's state,
    // the job's mark and the box's setting written again) are collected and
    // the pages the collection changed written: the floor, reading the same
    // invoice, would otherwise pay for them. Between the fill and the step,
    // the pages the fill left to the engine's writer are written too, so
    // that the step pays for its own writes alone.
    const auto raccogli = [&a] {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); },
                               {"ST_FT_R", "ST_FT_T", "FATTURE", "MARCHEINCORSO", "TABX"});
        banco::Banco::AttendiScritture();
    };
    b.PrimaDiOgniCorsa(raccogli);
    const auto passo = [&] {
        f.CheckRigeneraFTElettronica->setChecked(true);
        f.FTElettronicaElaborata = false;
        QElapsedTimer t;
        t.start();
        completato = f.PopolaTabelle();
        riempimenti.push_back(millisecondi(t));
        banco::Banco::Pausa();
        banco::Banco::AttendiScritture();
        banco::PagineCorsa pagine(db, "bench_fte_stampa work");
        QElapsedTimer s;
        s.start();
        BANCO_CONTA_INIZIO();
        f.GestisciFTElettronica();
        const double ms = millisecondi(s);
        BANCO_CONTA_FINE("-lavoro");
        pagine.Fine();
        completato = completato && f.FTElettronicaElaborata;
        QElapsedTimer r;
        r.start();
        bench_stampa::RenderingSessione(db, QStringLiteral("ST_FT_R"), f.CodiceSessione, pdf, QStringLiteral("Stampa fattura"));
        rendering.push_back(millisecondi(r));
        stampe.push_back(riempimenti.back() + ms + rendering.back());
        f.EliminaSessioneStampa();
        return ms;
    };
    const auto pavimento = [&] {
        banco::PagineCorsa pagine(db, "bench_fte_stampa floor");
        QElapsedTimer p;
        p.start();
        BANCO_CONTA_INIZIO();
        std::unique_ptr<TFTE_Documento> d = warf::ComponiFatturaElettronica(dm, QString::number(id), QString());
        composizioni.push_back(millisecondi(p));
        QElapsedTimer w;
        w.start();
        if (!d->SalvaXML(soloFile)) throw std::runtime_error("the electronic invoice's file was not written");
        scritture.push_back(millisecondi(w));
        const double ms = millisecondi(p);
        BANCO_CONTA_FINE("-pavimento");
        pagine.Fine();
        return ms;
    };
    // The least work of the step's result: beside the composition and the
    // file, the writes the step must make around them, each by one plain
    // statement: the job's "in progress" mark taken (its hold inserted on a
    // no-wait transaction kept open, its trace inserted and committed),
    // the invoice's state written and committed once the file is, and the
    // mark released (both rows deleted on the hold's transaction, committed).
    const int utente = (*slot)->GetNumUser();
    const auto esegui = [&db](plat::Transaction& tr, const QString& sql, qint64 documento, int chi) {
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        st.setParam(QStringLiteral("ID"), documento);
        if (chi) st.setParam(QStringLiteral("U"), chi);
        st.execute();
        st.close();
    };
    const QStringList breve = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                               QStringLiteral("isc_tpb_nowait")};
    const QString marca = QStringLiteral("INSERT INTO MARCHEINCORSO (LAVORO, IDDOCUMENTO, TIPO, ATTACCO, UTENTE, DATAORA) "
                                         "VALUES ('FTE', :ID, '%1', CURRENT_CONNECTION, :U, CURRENT_TIMESTAMP)");
    const auto pavimentoIntero = [&] {
        banco::PagineCorsa pagine(db, "bench_fte_stampa_scritture floor");
        QElapsedTimer p;
        p.start();
        BANCO_CONTA_INIZIO();
        plat::Transaction blocco(&db);
        blocco.params = breve;
        blocco.start();
        esegui(blocco, marca.arg(QLatin1Char('B')), id, utente);
        {
            plat::Transaction traccia(&db);
            traccia.params = breve;
            traccia.start();
            esegui(traccia, marca.arg(QLatin1Char('T')), id, utente);
            traccia.commit();
        }
        std::unique_ptr<TFTE_Documento> d = warf::ComponiFatturaElettronica(dm, QString::number(id), QString());
        if (!d->SalvaXML(soloFile)) throw std::runtime_error("the electronic invoice's file was not written");
        {
            plat::Transaction stato(&db);
            stato.start();
            // The same row and columns written, the run's count kept: the
            // work's check counts its own runs by it.
            esegui(stato,
                   QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = 'XML_GENERATO', OPFATTURAELETTRONICA = :U, "
                                  "LIVELLORIPETIZIONEEXPXML = LIVELLORIPETIZIONEEXPXML WHERE ID = :ID"),
                   id, utente);
            stato.commit();
        }
        esegui(blocco, QStringLiteral("DELETE FROM MARCHEINCORSO WHERE LAVORO = 'FTE' AND IDDOCUMENTO = :ID"), id, 0);
        blocco.commit();
        const double ms = millisecondi(p);
        BANCO_CONTA_FINE("-pavimento_scritture");
        pagine.Fine();
        return ms;
    };
    int livello = 0;
    const auto verifica = [&]() -> QString {
        const QString stato = a.val(QStringLiteral("SELECT STATUSGENINVFTELETTRONICA || '|' || LIVELLORIPETIZIONEEXPXML FROM "
                                                   "FATTURE WHERE ID = %1")
                                        .arg(id));
        ++livello;
        if (completato && stato == QStringLiteral("XML_GENERATO|%1").arg(livello)) return {};
        return QStringLiteral("the electronic step did not complete (state %1, run %2)").arg(stato).arg(livello);
    };
    // The composition and the file alone lie below what the step must do:
    // kept for information beside the least work that holds the goal.
    b.Informazione("bench_fte_stampa", "the composition of the electronic invoice and the write of its file alone", volte,
                   pavimento, passo, verifica);
    b.Figura("bench_fte_stampa_scritture", 1.5,
             "the composition and the file, the job's mark taken before them (its hold inserted and kept, its trace "
             "inserted and committed), the invoice's state written and committed after them and the mark released, each "
             "write by one plain statement",
             volte, pavimentoIntero, passo, verifica);
    banco::Banco::Dettaglio("%d rows: composition %.1f ms, file written %.1f ms", righe, banco::Mediana(composizioni),
                            banco::Mediana(scritture));
    banco::Banco::Dettaglio("print with the step %.1f ms (fill %.1f, rendering %.1f)", banco::Mediana(stampe),
                            banco::Mediana(riempimenti), banco::Mediana(rendering));
    a.TearDown();
    return 0;
}
