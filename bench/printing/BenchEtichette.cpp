// Parcel labels of a transport note on the report engine's sheet: 999
// parcels of 10 labels each (9,990 positions) written to the label table by
// the note dialog's fill, beside in the same run the same rows written by
// one prepared insert in one transaction, one commit. Every figure is the
// median of several runs; the goal is the fill within 3 times the floor.
//
// Usage: bench_etichette [runs] (default 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QSpinBox>
#include <cstdio>
#include <iterator>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/labels/EtichetteIndirizzi.h"
#include "printing/notes/StDDTForm.h"
#include "printing/notes/TabelleStampaDDT.h"
#include "warehouse/data/DMWarf.h"

using namespace misure_documenti;

namespace {

constexpr int kColli = 999, kCopie = 10;

// The least the fill writes: its rows by one prepared INSERT bound by
// position, on a session code of their own each run (as every print draws
// a new one: rows written again under a code just deleted would meet its
// dead versions), one commit; taken away outside the time.
double Pavimento(plat::Database& db, int righe)
{
    static qint64 sessione = 0;
    --sessione;
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("concurrency"), QStringLiteral("nowait")};
    tr.start();
    QElapsedTimer t;
    t.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("INSERT INTO ST_DDT_ETIC (CODICESESSIONE, NUMEROPROGRESSIVO, RAGSOC1, RAGSOC2, INDIRIZZO, CAP, CITTA, "
                             "PROVINCIA, NAZIONE, CITTACAPPROVV, CODICECOLLO, DICITURAORDINE, DICITURACOPIA, INFO3) VALUES "
                             "(:S, :N, :R1, :R2, :I, :CAP, :C, :P, :NAZ, :CCP, :CC, :DO, :DC, :I3)"));
    st.prepare();
    for (int i = 1; i <= righe; ++i) {
        const QVariant valori[] = {sessione,
                                   i,
                                   QStringLiteral("Rossi Spa"),
                                   QVariant(),
                                   QStringLiteral("Via Roma, 5"),
                                   QStringLiteral("20100"),
                                   QStringLiteral("Milano"),
                                   QStringLiteral("MI"),
                                   QVariant(),
                                   QStringLiteral("20100 Milano (MI)"),
                                   QVariant(),
                                   QVariant(),
                                   QStringLiteral("%1 di 999").arg((i - 1) / kCopie + 1),
                                   QVariant()};
        for (int k = 0; k < int(std::size(valori)); ++k) st.setParamAt(k, valori[k]);
        st.execQuery();
        st.close();
    }
    tr.commit();
    const double ms = millisecondi(t);
    plat::Transaction pulizia(&db);
    pulizia.start();
    plat::Statement del(&db, &pulizia);
    del.setSql(QStringLiteral("DELETE FROM ST_DDT_ETIC WHERE CODICESESSIONE = :S"));
    del.setParam(QStringLiteral("S"), sessione);
    del.execQuery();
    pulizia.commit();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_etichette");
    plat::setLibraryFormats();
    const int volte = argc > 1 ? qMax(1, std::atoi(argv[1])) : 7;
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    plat::ScriptedMessages messaggi;
    {
        warf::Schema s;
        warf::DichiaraSchemaStampaDDT(s);
        warf::DichiaraSchemaEtichetteIndirizzi(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("UPDATE CLIENTI SET INDIRIZZO = 'Via Roma', NUMEROCIVICO = '5', CAP = '20100', CITTA = 'Milano', "
                         "PROVINCIA = 'MI' WHERE CODICE = '1000'"));
    const qint64 nota = a.nota(false);
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    warf::TStDDTForm d(nullptr, false, QString::number(nota), &dm);
    d.EditNumEtichette->setValue(kColli);
    d.EditCopieEticPerCollo->setValue(kCopie);
    d.Etichette->EditNEticPartenza->setValue(1);
    bool ok = true;
    qint64 righe = 0, nellaTabella = 0;
    // The versions the other side's deleted rows left, collected before
    // each run outside its time: the next rows written would pay for them.
    auto raccogli = [&] {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"ST_DDT_ETIC"});
    };
    Pavimento(db, kColli * kCopie);
    auto misuraPavimentoRiempimento = [&] {
        raccogli();
        return Pavimento(db, kColli * kCopie);
    };
    auto misuraLavoroRiempimento = [&] {
        raccogli();
        QElapsedTimer t;
        t.start();
        ok = d.Etichette->StEtic_PopolaTabella() && ok;
        const double ms = millisecondi(t);
        righe = d.Etichette->PosizioniScritte;
        nellaTabella = a.val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_ETIC WHERE CODICESESSIONE = %1")
                                 .arg(d.Etichette->CodiceSessioneEtichette))
                           .toLongLong();
        d.Etichette->StEtic_SvuotaTabella();
        return ms;
    };
    const banco::Banco::Esito figuraRiempimento =
        b.Figura("bench_etichette", 3,
                 "the same label rows by one prepared INSERT bound by position, on a session code of their own, one "
                 "commit",
                 volte, misuraPavimentoRiempimento, misuraLavoroRiempimento, [&]() -> QString {
                     if (ok && righe == kColli * kCopie && nellaTabella == righe) return QString();
                     return QStringLiteral("%1 labels counted, %2 in the table of %3").arg(righe).arg(nellaTabella).arg(kColli * kCopie);
                 });
    const double riempimento = figuraRiempimento.Lavoro, pavimento = figuraRiempimento.Pavimento;
    std::fprintf(stderr, "%d colli x %d copie = %lld etichette, %d misure (mediane)\n", kColli, kCopie, righe, volte);
    std::fprintf(stderr, "  inserimenti preparati, una transazione: %9.1f ms\n", pavimento);
    std::fprintf(stderr, "  riempimento tabella etichette:          %9.1f ms   rapporto %.2f (obiettivo <= 3)%s\n", riempimento,
                riempimento / pavimento, riempimento / pavimento <= 3 ? "" : "  OLTRE L'OBIETTIVO");
    if (!(ok && messaggi.texts().isEmpty())) b.Fallito(QStringLiteral("the work did not complete (see the error stream)"));
    if (!ok || righe != kColli * kCopie || !messaggi.texts().isEmpty())
        std::fprintf(stderr, "RIEMPIMENTO FALLITO: %s\n", qPrintable(messaggi.texts().join(QStringLiteral(" | "))));
    a.TearDown();
    return 0;
}
