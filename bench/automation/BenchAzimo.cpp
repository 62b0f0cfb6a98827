// The document robot's chain of a supplier order with new serials and its
// incoming note loaded into stock (actions 1 and 2) on a committed virtual
// order of 500 article rows: from the builder's call to the loaded note,
// with a new serial registered per row and the note loaded by the
// processing library. Beside it the floor: the same 1,000 document rows
// (500 supplier-order rows, 500 note rows) written by one prepared INSERT
// each, committed, kept for information: the chain's own commits exceed
// it. The library's share of the chain (from its phase to the end of the
// run) is printed too, and the robot's own part (up to that phase) beside
// the same floor. The goal stands on a second floor,
// bench_azimo_pavimento, the least the chain's result needs as the robot
// is made to work: its attachments, the rows it writes in every table
// (counted from one run) and its three commits (see bench/Impronta.h);
// that run's phases are printed first. The chain within 2.5 times it.
// BENCH_AZIMO_FASI set prints when each phase began in every run.
//
// Usage: bench_azimo [rows] [runs] (default 500, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "automation/robot/AzimoShow.h"
#include "automation/robot/tests/ArchivioRobot.h"
#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "bench/automation/FasiAzimo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace {

struct Archivio : testing_support::ArchivioRobot {
    void TestBody() override {}
    using ArchivioRobot::SetUp;
    using ArchivioRobot::TearDown;
    using ArchivioRobot::catena;
    using ArchivioRobot::builder;
    using ArchivioRobot::contesto;
    using ArchivioRobot::inst;
    using ArchivioRobot::libreriaElab;
    using ArchivioRobot::rigaVirtuale;
    using ArchivioRobot::sql;
    using ArchivioRobot::utente;
    using ArchivioRobot::val;
    using ArchivioRobot::virtuale;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_azimo");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Archivio a;
    a.SetUp();
    a.libreriaElab(false);
    // The library asks before it loads the serials the order registered,
    // and tells how many it loaded.
    b.Risposta(QStringLiteral("seriali già codificati"), plat::mrYes);
    b.Atteso(QStringLiteral("Totale seriali caricati"));

    a.catena();
    const qint64 id = a.virtuale();
    for (int i = 1; i <= righe; ++i)
        a.rigaVirtuale(id, i, i % 2 ? QStringLiteral("GIACCA") : QStringLiteral("CAPPOTTO"),
                       i % 2 ? QStringLiteral("BLU") : QStringLiteral("050"), 1);
    b.Dettaglio("a virtual order of %d article rows, chain of actions 1 and 2", righe);

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    std::vector<double> quote, propri;
    banco::PerCorsa propriContati;   // the robot's own part, by counted iteration of a figure
    auto ultimo = [&](const char* t) { return a.val(QStringLiteral("SELECT MAX(ID) FROM %1").arg(QLatin1String(t))).toLongLong(); };

    // One run of the chain, from the builder's call to the loaded note;
    // with `fasi` each phase's start is printed.
    auto catena = [&](bool fasi) {
        QElapsedTimer t;
        t.start();
        std::unique_ptr<warf::TAzimoElab> elab;
        QString m;
        if (a.builder().CreaElab(QStringLiteral("VIRTV"), elab, m) != 1) b.Fallito("bench_azimo", m);
        warf::TAzimoShowForm f(nullptr, elab.get());
        banco::FasiAzimo carico(&f, QStringLiteral("Carico magazzino"));
        carico.t = t;
        f.show();
        if (!elab->Verifica(id, m) || !elab->Esegui(id, m)) b.Fallito("bench_azimo", m);
        const double ms = banco::Millisecondi(t);
        if (carico.Inizio >= 0) {
            quote.push_back((ms - carico.Inizio) / ms);
            propri.push_back(carico.Inizio);
            propriContati.Segna(carico.Inizio);
        }
        if (fasi) {
            for (const auto& [fase, inizio] : carico.Fasi) b.Dettaglio("%8.1f ms %s", inizio, qPrintable(fase));
            b.Dettaglio("%8.1f ms end", ms);
        }
        return ms;
    };
    // Each run's whole work, checked after it outside the time: a supplier
    // order and an incoming note of its own, the note loaded with every
    // row's serial, both actions recorded as complete and the chain's mark
    // released. The record is then cleared, so that the next run meets the
    // virtual order as the first did (the robot refuses a chain already
    // run on a document).
    qint64 ordine = ultimo("ORDF"), nota = ultimo("DDTCAR");
    auto caricata = [&]() -> QString {
        const qint64 o = ultimo("ORDF"), n = ultimo("DDTCAR");
        QString manca;
        if (o <= ordine) manca = QStringLiteral("no supplier order was made");
        else if (n <= nota) manca = QStringLiteral("no incoming note was made");
        else {
            const QString fatto = a.val(QStringLiteral("SELECT (SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %2) || '|' || "
                                                       "(SELECT COUNT(*) FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = %1 AND SERIALE IS NOT "
                                                       "NULL) || '|' || (SELECT SCARICATO FROM DDTCAR WHERE ID = %1) || '|' || "
                                                       "(SELECT COUNT(*) FROM ANASERMAG WHERE RIFIDDOCINGRESSO = %1) || '|' || "
                                                       "(SELECT COUNT(*) FROM AZIMOESECUZIONI WHERE ORIGINE = %3 AND COMPLETA = 1) || "
                                                       "'|' || (SELECT COUNT(*) FROM MARCHEINCORSO) FROM RDB$DATABASE")
                                          .arg(n)
                                          .arg(o)
                                          .arg(id));
            const QString atteso = QStringLiteral("%1|%1|1|%1|2|0").arg(righe);
            if (fatto != atteso)
                manca = QStringLiteral("order %1, note %2: order rows|note rows with serial|loaded|serials|actions recorded|"
                                       "marks %3, not %4")
                            .arg(o)
                            .arg(n)
                            .arg(fatto, atteso);
        }
        ordine = o;
        nota = n;
        a.sql(QStringLiteral("DELETE FROM AZIMOESECUZIONI WHERE ORIGINE = %1").arg(id));
        return manca;
    };
    // What one run writes, read from both archives, with its phases.
    b.Dettaglio("one run's phases:");
    const banco::Impronta u0 = banco::LeggiImpronta((*slot)->IBDatabaseUser), d0 = banco::LeggiImpronta(db);
    catena(true);
    const banco::Impronta u = banco::Differenza(banco::LeggiImpronta((*slot)->IBDatabaseUser), u0),
                          d = banco::Differenza(banco::LeggiImpronta(db), d0);
    quote.clear();
    propri.clear();
    // The commits the chain must make: the chain's "in progress" mark, first
    // and on its own; action 1 its supplier order with rows and serials and
    // the records of the runs; action 2 its note, with the record's
    // completion; the library its load (the note's rows and header, the
    // serials, stock and its own locks), and the mark's release with it.
    banco::PavimentoCatena pavimento(db, d,
                                     {{QStringLiteral("MARCHEINCORSO:I")},
                                      {QStringLiteral("ORDF"), QStringLiteral("RIGHEORDF"), QStringLiteral("ANASERMAG:I"),
                                       QStringLiteral("AZIMOESECUZIONI:I")},
                                      {QStringLiteral("DDTCAR:I"), QStringLiteral("RIGHEDDTCAR:I"), QStringLiteral("AZIMOESECUZIONI:U")},
                                      {QStringLiteral("DDTCAR:U"), QStringLiteral("RIGHEDDTCAR:U"), QStringLiteral("ANASERMAG:U"),
                                       QStringLiteral("MOVMAG"), QStringLiteral("PROGMAG"), QStringLiteral("PRESEMAG"),
                                       QStringLiteral("SEMAFORI_LOG"), QStringLiteral("SEMAFORI_SITUAZIONI"),
                                       QStringLiteral("MARCHEINCORSO:D")}},
                                     {{&(*slot)->IBDatabaseUser, u.Attacchi}, {&db, d.Attacchi}});
    b.Dettaglio("one run: user archive %lld attachments, %lld transactions; company archive %lld attachments, %lld "
                "transactions",
                u.Attacchi, u.Transazioni, d.Attacchi, d.Transazioni);
    b.Dettaglio("the rows it wrote: %s", qPrintable(banco::SommaScritture(db, d, d0.Transazioni)));
    if (const QString manca = caricata(); !manca.isEmpty()) b.Fallito("bench_azimo", manca);
    if (!u.Tabelle.empty()) b.Fallito("bench_azimo_pavimento", QStringLiteral("the chain wrote in the user archive"));
    if (const QString manca = pavimento.Controlla(); !manca.isEmpty()) b.Fallito("bench_azimo_pavimento", manca);
    const banco::Banco::Esito e = b.Informazione("bench_azimo",
             "the same 1,000 rows (supplier-order rows, then note rows with their serials) by one prepared INSERT each, "
             "committed",
             volte,
             [&] {
                 plat::Transaction tr(&db);
                 tr.start();
                 QElapsedTimer t;
                 t.start();
                 for (const char* tabella : {"RIGHEORDF", "RIGHEDDTCAR"}) {
                     plat::Statement ins(&db, &tr);
                     ins.setSql(QStringLiteral("INSERT INTO %1 (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                                               "DESCRIZIONE, UDM, QUANTITAINCIFRE, SERIALE) VALUES (-1, :N, :A, :E, :D, "
                                               "'PZ', 1, :S)")
                                    .arg(QLatin1String(tabella)));
                     ins.prepare();
                     for (int i = 1; i <= righe; ++i) {
                         ins.setParamAt(0, i);
                         ins.setParamAt(1, i % 2 ? QStringLiteral("GIACCA") : QStringLiteral("CAPPOTTO"));
                         ins.setParamAt(2, i % 2 ? QStringLiteral("BLU") : QStringLiteral("050"));
                         ins.setParamAt(3, QStringLiteral("Descr articolo"));
                         ins.setParamAt(4, QStringLiteral("UOP4GIACLANA0BLU%1").arg(i, 7, 10, QLatin1Char('0')));
                         ins.execute();
                     }
                 }
                 tr.commit();
                 const double ms = banco::Millisecondi(t);
                 a.sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = -1"));
                 a.sql(QStringLiteral("DELETE FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = -1"));
                 return ms;
             },
             [&] { return catena(qEnvironmentVariableIsSet("BENCH_AZIMO_FASI")); },
             caricata);
    banco::Banco::Dettaglio("the library's share of the chain: %.2f", banco::Mediana(quote));
    // The robot's own part: everything before the library's phase.
    b.Pavimento("bench_azimo_robot", "the floor of bench_azimo, against the chain without the library's phase");
    b.Informazione("bench_azimo_robot", propriContati.Valori(), e.Pavimenti);
    // The chain beside the least its result needs as it is made to work.
    const QString floor = pavimento.Descrizione();
    b.Figura("bench_azimo_pavimento", 2.5, qPrintable(floor), volte, [&] { return pavimento.Esegui(); },
             [&] { return catena(false); }, caricata, false);
    const double ultimaCorsa = pavimento.Esegui();
    b.Dettaglio("the floor's last run: attachments %.1f ms, the rest %.1f ms", pavimento.Attacchi, ultimaCorsa - pavimento.Attacchi);
    a.TearDown();
    return 0;
}
