// Parcel labels of a transport note on the report engine's sheet: 999
// parcels of 10 labels each (9,990 positions) written to the label table by
// the note dialog's fill, beside in the same run the same rows written by
// the engine in one statement, one commit (the rows of both compared
// whole). Every figure is the median of several runs; the goal is the fill
// within 3 times the floor.
//
// Usage: bench_etichette [runs] (default 7).
#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSpinBox>
#include <cstdio>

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

// The rows of session `sessione` but for its code, in order, as one
// digest.
QByteArray Firma(plat::Database& db, qint64 sessione)
{
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT * FROM ST_DDT_ETIC WHERE CODICESESSIONE = %1 ORDER BY NUMEROPROGRESSIVO").arg(sessione));
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (st.execQuery(); !st.eof(); st.next())
        for (int i = 0; i < st.fieldCount(); ++i)
            if (st.fieldDef(i).name != QLatin1String("CODICESESSIONE"))
                h.addData((st.field(i).isNull() ? QStringLiteral("<null>") : st.field(i).asString() + QLatin1Char('|')).toUtf8());
    st.close();
    tr.rollback();
    return h.result().toHex();
}

// The least the fill writes: its rows written by the engine itself, one
// statement looping over the positions (no call per row), on a session
// code of their own each run drawn as every print draws its own, from the
// sessions' generator (rows written again under a code just deleted would
// meet its dead versions; a code below the print's, at the other end of
// the session index, would split its pages as the print's growing codes do
// not), one commit; taken away outside the time.
double Pavimento(plat::Database& db, int righe, QByteArray* firma = nullptr)
{
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("concurrency"), QStringLiteral("nowait")};
    tr.start();
    const qint64 sessione = [&] {
        plat::Statement g(&db, &tr);
        g.setSql(QStringLiteral("SELECT GEN_ID(KWELCOUNTER, 1) FROM RDB$DATABASE"));
        g.execQuery();
        return g.field(0).asInt64();
    }();
    QElapsedTimer t;
    t.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral(
        "EXECUTE BLOCK (S INTEGER = :S, N INTEGER = :N, COPIE INTEGER = :COPIE, R1 VARCHAR(100) = :R1, I VARCHAR(100) = :I, "
        "CAP VARCHAR(10) = :CAP, C VARCHAR(100) = :C, P VARCHAR(10) = :P, CCP VARCHAR(200) = :CCP, TOT VARCHAR(10) = :TOT) AS "
        "DECLARE K INTEGER = 1; BEGIN WHILE (K <= N) DO BEGIN "
        "INSERT INTO ST_DDT_ETIC (CODICESESSIONE, NUMEROPROGRESSIVO, RAGSOC1, INDIRIZZO, CAP, CITTA, PROVINCIA, "
        "CITTACAPPROVV, DICITURACOPIA) VALUES (:S, :K, :R1, :I, :CAP, :C, :P, :CCP, ((:K - 1) / :COPIE + 1) || ' di ' || :TOT); "
        "K = K + 1; END END"));
    st.setParams({{QStringLiteral("S"), sessione},
                  {QStringLiteral("N"), righe},
                  {QStringLiteral("COPIE"), kCopie},
                  {QStringLiteral("R1"), QStringLiteral("Rossi Spa")},
                  {QStringLiteral("I"), QStringLiteral("Via Roma, 5")},
                  {QStringLiteral("CAP"), QStringLiteral("20100")},
                  {QStringLiteral("C"), QStringLiteral("Milano")},
                  {QStringLiteral("P"), QStringLiteral("MI")},
                  {QStringLiteral("CCP"), QStringLiteral("20100 Milano (MI)")},
                  {QStringLiteral("TOT"), QString::number(kColli)}});
    st.execute();
    tr.commit();
    const double ms = millisecondi(t);
    if (firma) *firma = Firma(db, sessione);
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
    // The floor's rows, the work's in every run.
    QByteArray firmaPavimento, firmaLavoro;
    Pavimento(db, kColli * kCopie, &firmaPavimento);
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
        firmaLavoro = Firma(db, d.Etichette->CodiceSessioneEtichette);
        d.Etichette->StEtic_SvuotaTabella();
        return ms;
    };
    const banco::Banco::Esito figuraRiempimento =
        b.Figura("bench_etichette", 3,
                 "the same label rows written by the engine in one statement looping over the positions, on a session "
                 "code of their own, one commit",
                 volte, misuraPavimentoRiempimento, misuraLavoroRiempimento, [&]() -> QString {
                     if (ok && righe == kColli * kCopie && nellaTabella == righe) {
                         if (firmaLavoro == firmaPavimento) return QString();
                         return QStringLiteral("the labels written differ from the floor's rows");
                     }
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
