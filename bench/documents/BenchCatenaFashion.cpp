// The robot's fashion chain on a shipped note of 300 single pieces (30
// articles, 10 pieces each): the virtual order mirroring the note with its
// 300 open production rows released, the production order of 300 serials
// through a portal session committed by the processing library, and the
// note that ships it, from the builder's call to the shipped note. Each run
// has a note, a production order and serials of its own, written before
// its clock starts. Beside it the floor: the rows of the three documents
// the chain writes (300 each, with their headers) inserted by one prepared
// statement each and committed, kept for information: the chain's own
// commits exceed it. So does a second one, the rows it writes in every
// table (counted from one run, see bench/Impronta.h) with its attachments in
// nine commits, each table's writes of a kind in one of them
// (bench_catena_fashion_pavimento, INFO). A third has the same attachments
// and rows in the sixteen commits the chain must make, each with the rows
// it carries (the numbering semaphores' log rows are committed on their
// own when taken and let go), all made on the bench's own attachment,
// whose statements already know their tables
// (bench_catena_fashion_pavimento_commit, INFO): each attachment the
// robot's contexts require prepares its own statements, reading the
// metadata of their tables for itself. The goal stands on the fourth,
// bench_catena_fashion_pavimento_attacchi, the least the chain's result
// needs as the robot is made to work: the same sixteen commits, each on
// the attachment the chain makes it on, each attachment preparing once the
// statements of the tables it writes; that run's phases are printed first.
// The chain within 2.5 times it. The serials of earlier runs are no longer
// present in the warehouse: those runs shipped them.
//
// Usage: bench_catena_fashion [pieces] [runs] (default 300, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

#include "automation/robot/AzimoClasses.h"
#include "automation/robot/tests/ArchivioFashion.h"
#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "bench/automation/FasiAzimo.h"
#include "inventory/data/SchemaInventario.h"
#include "platform/siblings/SiblingLibrary.h"

namespace {

struct Archivio : ArchivioFashion {
    void TestBody() override {}
    using ArchivioFashion::SetUp;
    using ArchivioFashion::TearDown;
    using ArchivioFashion::contesto;
    using ArchivioFashion::inst;
    using ArchivioFashion::nota;
    using ArchivioFashion::sql;
    using ArchivioFashion::utente;
    using ArchivioFashion::val;
};

const int kArticoli = 30;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_catena_fashion");
    const int pezzi = argc > 1 ? std::max(kArticoli, atoi(argv[1])) : 300;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaInventario(s);
        warf::DichiaraSchemaAzimo(s);
        a.inst.applyCompanySchema(s);
    }
    plat::setProgramFolder(a.inst.programFolder());
    QFile::remove(a.inst.programFolder() + QStringLiteral("VelmoElab.so"));
    if (!QFile::link(QStringLiteral(VELMOELAB_SO), a.inst.programFolder() + QStringLiteral("VelmoElab.so")))
        b.Fallito(QStringLiteral("the processing library could not be put in the program folder"));
    a.sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('ENTRA', 'DDTF', 1)"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN INSERT INTO ANAMAG (ID, "
                         "CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'BART' || "
                         "LPAD(:I, 2, '0'), 'M', 'Giacca', 'PZ', 22); I = I + 1; END END")
              .arg(kArticoli));
    // The chain of the outgoing notes of type DDTV: the virtual order, its
    // production order, the note that ships it.
    a.sql(QStringLiteral("INSERT INTO AZIMO (ID, NR, TIPODOCUMENTOORIG, TIPODOCUMENTODEST, DESCRIZIONE, TIPOAZIONE, "
                         "SOGGETTODEST, TIPOATTIVAZIONE, TIPODOCCOMPLEMENTARE) VALUES (31, 1, 'DDTV', 'OVI', 'Ordine "
                         "virtuale', 'FASHION-DDT-ORDCVIRT-LIBSER', 'CLIORIG', 'ATTIVASUSCARMAG', 'OVC')"));
    a.sql(QStringLiteral("INSERT INTO AZIMO (ID, NR, TIPODOCUMENTOORIG, TIPODOCUMENTODEST, DESCRIZIONE, TIPOAZIONE, "
                         "SOGGETTODEST, TIPOATTIVAZIONE, AGENTE) VALUES (32, 2, 'DDTV', 'OPR', 'Ordine produzione', "
                         "'FASHION-ORDCVIRT-ORDPROD-IMPSER', 'CLIORIG', 'ATTIVADAAZIONEPREC', 7)"));
    a.sql(QStringLiteral("INSERT INTO AZIMO (ID, NR, TIPODOCUMENTOORIG, TIPODOCUMENTODEST, DESCRIZIONE, TIPOAZIONE, "
                         "SOGGETTODEST, TIPOATTIVAZIONE) VALUES (33, 3, 'DDTV', 'DDTV', 'DDT di spedizione', "
                         "'FASHION-ORDCPROD-DDT', 'CLIORIG', 'ATTIVADAAZIONEPREC')"));
    b.Dettaglio("a note of %d single pieces of %d articles, as many open production rows", pezzi, kArticoli);

    // The documents of one run: the open production order with its
    // session and the virtual order exported to it, its serials in stock,
    // and the note of the same pieces; the note's ID.
    int corsa = 0;
    auto prepara = [&]() -> qint64 {
        ++corsa;
        // The pieces earlier runs shipped have left the warehouse, as the
        // unload of their notes has them: the register a run searches for
        // free serials does not grow with the runs before it.
        a.sql(QStringLiteral("UPDATE ANASERMAG SET PRESENTE = 0 WHERE PRESENTE = 1 AND CODICEBARCODE STARTING WITH 'F'"));
        a.sql(QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE P INTEGER; DECLARE V INTEGER; DECLARE S INTEGER; "
                  "DECLARE SER VARCHAR(40); DECLARE ART VARCHAR(30); BEGIN "
                  "P = GEN_ID(IDORDCCOUNTER, 1); V = GEN_ID(IDORDCCOUNTER, 1); S = GEN_ID(P_STOSESSIONGEN, 1); "
                  "INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, FATTURATO, "
                  "STAMPATO, SCARICATO) VALUES (:P, 'PROD', '2024-05-02', :P, 'OPR', '1000', 0, '0', 0); "
                  "INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, FATTURATO, "
                  "STAMPATO, SCARICATO) VALUES (:V, 'VIRT', '2024-05-01', :V, 'OVI', '1000', 0, '0', 0); "
                  "INSERT INTO P_STOSESSION (ID) VALUES (:S); "
                  "INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, RIFIDORDCONFERMA) VALUES (:S, 'AUTORIZZATO', "
                  "1, :P); "
                  "WHILE (I <= %1) DO BEGIN "
                  "SER = 'F%2-' || LPAD(I, 5, '0'); ART = 'BART' || LPAD(MOD(I, %3), 2, '0'); "
                  "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, "
                  "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, SERIALE) VALUES (:P, :I, :ART, 'M', 'Giacca', 1, "
                  "10, 10, 22, :SER); "
                  "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE, "
                  "SERIALE, ID_SESS_ORD_EXP) VALUES (:V, :I, :ART, 'M', 1, :SER, :S); "
                  "INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, QUANTITA, STATUS) VALUES "
                  "(GEN_ID(P_STOINSCAR, 1), :S, :SER, 1, 1); "
                  "INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, PRESENTE, "
                  "IMPEGNATOSIMULA, RIFLINEADOCINGRESSO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), :SER, :ART, 'M', "
                  "1, 0, 'ENTRA'); "
                  "I = I + 1; END END")
                  .arg(pezzi)
                  .arg(corsa)
                  .arg(kArticoli));
        const qint64 id = a.nota(false, QStringLiteral("7"), QDate(2024, 5, 20));
        a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                             "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, "
                             "UDM, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%2, :I, 'BART' || "
                             "LPAD(MOD(:I, %3), 2, '0'), 'M', 'Giacca', 'PZ', 1, 50, 50, 22); I = I + 1; END END")
                  .arg(pezzi)
                  .arg(id)
                  .arg(kArticoli));
        return id;
    };

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    qint64 notaCorsa = 0;
    QString esito;
    // One run of the chain on a note of its own, from the builder's call
    // to the shipped note; with `fasi` each phase's start is printed.
    auto catena = [&](bool fasi, const std::function<void()>& preparata = {}) {
        notaCorsa = prepara();
        if (preparata) preparata();
        QElapsedTimer t;
        t.start();
        warf::TAzimoBuilder builder(nullptr, slot, warf::TModoAzimo::MovimentazioneDDT);
        std::unique_ptr<warf::TAzimoElab> elab;
        QString msg;
        esito.clear();
        if (builder.CreaElab(QStringLiteral("DDTV"), elab, msg) != 1) {
            esito = QStringLiteral("no run: ") + msg;
            return banco::Millisecondi(t);
        }
        std::unique_ptr<warf::TAzimoShowForm> f;
        std::unique_ptr<banco::FasiAzimo> orologio;
        if (fasi) {
            f = std::make_unique<warf::TAzimoShowForm>(nullptr, elab.get());
            orologio = std::make_unique<banco::FasiAzimo>(f.get(), QString());
            orologio->t = t;
            f->show();
        }
        if (!elab->Verifica(notaCorsa, msg))
            esito = QStringLiteral("check: ") + msg;
        else if (!elab->Esegui(notaCorsa, msg))
            esito = QStringLiteral("run: ") + msg;
        const std::vector<std::pair<QString, double>> fasiCorsa = orologio ? orologio->Fasi : decltype(orologio->Fasi){};
        orologio.reset();
        f.reset();
        elab.reset();
        const double ms = banco::Millisecondi(t);
        if (fasi) {
            for (const auto& [fase, inizio] : fasiCorsa) b.Dettaglio("%8.1f ms %s", inizio, qPrintable(fase));
            b.Dettaglio("%8.1f ms end", ms);
        }
        return ms;
    };
    // The note of the last run shipped: the production order made of the
    // note's pieces, fulfilled, and a new note with every piece.
    auto spedita = [&]() -> QString {
            if (!esito.isEmpty()) return esito.replace(QLatin1Char('\r'), QStringLiteral(" / "));
        const QString spediti =
            a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT R JOIN DDT D ON D.ID = R.CODICEDOCUMENTO WHERE "
                                 "D.ID > %1 AND R.SERIALE LIKE 'F%2-%%'")
                      .arg(notaCorsa)
                      .arg(corsa));
        if (spediti != QString::number(pezzi))
            return QStringLiteral("%1 pieces shipped of %2").arg(spediti).arg(pezzi);
        // The run recorded as complete, its mark released.
        const QString chiusa = a.val(QStringLiteral("SELECT (SELECT COUNT(*) FROM AZIMOESECUZIONI WHERE ORIGINE = %1 AND "
                                                    "COMPLETA = 1) || '|' || (SELECT COUNT(*) FROM MARCHEINCORSO) FROM "
                                                    "RDB$DATABASE")
                                       .arg(notaCorsa));
        if (chiusa != QStringLiteral("1|0"))
            return QStringLiteral("note %1: runs recorded complete|marks %2, not 1|0").arg(notaCorsa).arg(chiusa);
        return QString();
    };
    // What one run writes, read from both archives, with its phases.
    b.Dettaglio("one run's phases:");
    banco::Impronta u0, d0;
    catena(true, [&] {
        u0 = banco::LeggiImpronta((*slot)->IBDatabaseUser);
        d0 = banco::LeggiImpronta(db);
    });
    if (const QString manca = spedita(); !manca.isEmpty()) b.Fallito("bench_catena_fashion", manca);
    const banco::Impronta u = banco::Differenza(banco::LeggiImpronta((*slot)->IBDatabaseUser), u0),
                          d = banco::Differenza(banco::LeggiImpronta(db), d0);
    b.Dettaglio("one run: user archive %lld attachments, %lld transactions; company archive %lld attachments, %lld "
                "transactions",
                u.Attacchi, u.Transazioni, d.Attacchi, d.Transazioni);
    b.Dettaglio("the rows it wrote: %s", qPrintable(banco::SommaScritture(db, d, d0.Transazioni)));
    // The least writes of the result in nine commits: the chain's "in
    // progress" mark, first and on its own; action 3 its virtual order with
    // the record of its run, the release its own; action 4 the reserved
    // serials, then the marks of the virtual order and the session with the
    // production order, then the library its commitment; action 5 its note,
    // then the fulfilment, and the mark's release with it. Each table's
    // writes of a kind go to one of them: below what the chain must commit.
    banco::PavimentoCatena nove(
        db, d,
        {{QStringLiteral("MARCHEINCORSO:I")},
         {QStringLiteral("ORDC:I"), QStringLiteral("RIGHEORDC:I"), QStringLiteral("AZIMOESECUZIONI")},
         {QStringLiteral("LOGCANCDOC"), QStringLiteral("LOGELIMINAZRIGORDCLI"), QStringLiteral("RIGHEORDC:D"),
          QStringLiteral("P_STOINSCAR:D"), QStringLiteral("P_ORDINI:D"), QStringLiteral("P_STOSESSION:D"), QStringLiteral("ORDC:D")},
         {QStringLiteral("ANASERMAG")},
         {QStringLiteral("RIGHEORDC:U")},
         {QStringLiteral("P_STOSESSION:I"), QStringLiteral("P_ORDINI:IU"), QStringLiteral("P_STOINSCAR:I")},
         {QStringLiteral("MOVORD:I"), QStringLiteral("PRESEMAG"), QStringLiteral("SEMAFORI_LOG"), QStringLiteral("SEMAFORI_SITUAZIONI")},
         {QStringLiteral("DDT"), QStringLiteral("RIGHEDDT")},
         {QStringLiteral("MOVORD:U"), QStringLiteral("PROGMAG"), QStringLiteral("ORDC:U"), QStringLiteral("MARCHEINCORSO:D")}},
        {{&(*slot)->IBDatabaseUser, u.Attacchi}, {&db, d.Attacchi}});
    // The commits the chain must make, each with the rows it carries: the
    // mark's trace first; each numbering of a new document (the virtual
    // order, the production order, the note) holds its series by a
    // semaphore whose log row is committed on its own when it is taken and
    // again when it is let go; action 3 its virtual order with the record
    // of its run, then the release (the production rows, the portal order,
    // the virtual order's serials); action 4 the serials it reserves on the
    // virtual order, the session with the production order, the virtual
    // order's marks, then the library its commitment; action 5 its note,
    // then the fulfilment; last the mark's release.
    const QString p = QString::number(pezzi);
    banco::PavimentoCatena vecchio(
        db, d,
        {{QStringLiteral("MARCHEINCORSO:I")},
         {QStringLiteral("SEMAFORI_LOG:I#1"), QStringLiteral("SEMAFORI_SITUAZIONI")},
         {QStringLiteral("ORDC:I#1"), QStringLiteral("RIGHEORDC:I#") + p, QStringLiteral("AZIMOESECUZIONI")},
         {QStringLiteral("SEMAFORI_LOG:U#1")},
         {QStringLiteral("LOGCANCDOC"), QStringLiteral("LOGELIMINAZRIGORDCLI"), QStringLiteral("RIGHEORDC:D"),
          QStringLiteral("P_STOINSCAR:D"), QStringLiteral("P_ORDINI:D"), QStringLiteral("P_STOSESSION:D"), QStringLiteral("ORDC:D"),
          QStringLiteral("ANASERMAG"), QStringLiteral("RIGHEORDC:U#") + p},
         {QStringLiteral("RIGHEORDC:U#") + p},
         {QStringLiteral("SEMAFORI_LOG:I#1")},
         {QStringLiteral("P_STOSESSION:I"), QStringLiteral("P_ORDINI:IU"), QStringLiteral("P_STOINSCAR:I"), QStringLiteral("ORDC:I#1"),
          QStringLiteral("RIGHEORDC:I#") + p},
         {QStringLiteral("RIGHEORDC:U#") + p},
         {QStringLiteral("SEMAFORI_LOG:U#1")},
         {QStringLiteral("MOVORD:I"), QStringLiteral("PRESEMAG")},
         {QStringLiteral("SEMAFORI_LOG:I#1")},
         {QStringLiteral("DDT"), QStringLiteral("RIGHEDDT")},
         {QStringLiteral("MOVORD:U"), QStringLiteral("PROGMAG"), QStringLiteral("ORDC:U")},
         {QStringLiteral("SEMAFORI_LOG:U#1")},
         {QStringLiteral("MARCHEINCORSO:D")}},
        {{&(*slot)->IBDatabaseUser, u.Attacchi}, {&db, d.Attacchi}});
    // The same commits each made on the attachment the chain makes it on,
    // as the robot's contexts divide the work: the mark on the caller's
    // (-1), then, numbered as the chain opens them, action 3's origin (0,
    // reads only) and destination (1), action 4's origin (2) and
    // destination (3), action 5's origin (4) and destination (5), the
    // processing library's (6); each numbering's semaphore on the
    // attachment that numbers, each update of an order header on the
    // attachment that makes it; the virtual order's rows given their
    // serials in one commit and marked with the session in a later one are
    // the same rows, updated twice. Each attachment prepares the statements
    // of what it writes, once: this is the goal's floor.
    banco::PavimentoCatena pavimento(
        db, d,
        {{QStringLiteral("MARCHEINCORSO:I")},
         {QStringLiteral("SEMAFORI_LOG:I#1"), QStringLiteral("SEMAFORI_SITUAZIONI:IU#1")},
         {QStringLiteral("ORDC:I#1"), QStringLiteral("ORDC:U#1"), QStringLiteral("RIGHEORDC:I#") + p, QStringLiteral("AZIMOESECUZIONI")},
         {QStringLiteral("SEMAFORI_LOG:U#1")},
         {QStringLiteral("LOGCANCDOC"), QStringLiteral("LOGELIMINAZRIGORDCLI"), QStringLiteral("RIGHEORDC:D"),
          QStringLiteral("P_STOINSCAR:D"), QStringLiteral("P_ORDINI:D"), QStringLiteral("P_STOSESSION:D"), QStringLiteral("ORDC:D"),
          QStringLiteral("ANASERMAG"), QStringLiteral("RIGHEORDC:U#") + p},
         {QStringLiteral("RIGHEORDC:U#") + p},
         {QStringLiteral("SEMAFORI_LOG:I#1"), QStringLiteral("SEMAFORI_SITUAZIONI:IU#1")},
         {QStringLiteral("P_STOSESSION:I"), QStringLiteral("P_ORDINI:IU"), QStringLiteral("P_STOINSCAR:I"), QStringLiteral("ORDC:I#1"),
          QStringLiteral("ORDC:U#1"), QStringLiteral("RIGHEORDC:I#") + p},
         {QStringLiteral("RIGHEORDC:U#") + p + QLatin1Char('='), QStringLiteral("ORDC:U#1")},
         {QStringLiteral("SEMAFORI_LOG:U#1")},
         {QStringLiteral("MOVORD:I"), QStringLiteral("PRESEMAG"), QStringLiteral("ORDC:U#2")},
         {QStringLiteral("SEMAFORI_LOG:I#1"), QStringLiteral("SEMAFORI_SITUAZIONI:IU#1")},
         {QStringLiteral("DDT"), QStringLiteral("RIGHEDDT")},
         {QStringLiteral("MOVORD:U"), QStringLiteral("PROGMAG"), QStringLiteral("ORDC:U#1")},
         {QStringLiteral("SEMAFORI_LOG:U#1")},
         {QStringLiteral("MARCHEINCORSO:D")}},
        {{&(*slot)->IBDatabaseUser, u.Attacchi}, {&db, d.Attacchi}}, {-1, 1, 1, 1, 1, 2, 3, 3, 2, 3, 6, 5, 5, 4, 5, -1});
    if (!u.Tabelle.empty()) b.Fallito("bench_catena_fashion_pavimento", QStringLiteral("the chain wrote in the user archive"));
    if (const QString manca = nove.Controlla(); !manca.isEmpty()) b.Fallito("bench_catena_fashion_pavimento", manca);
    if (const QString manca = vecchio.Controlla(); !manca.isEmpty()) b.Fallito("bench_catena_fashion_pavimento_commit", manca);
    if (const QString manca = pavimento.Controlla(); !manca.isEmpty()) b.Fallito("bench_catena_fashion_pavimento_attacchi", manca);
    b.Informazione(
        "bench_catena_fashion",
        "the rows of the virtual order, the production order and the note inserted by one prepared statement each, "
        "committed",
        volte,
        [&] {
            plat::Transaction tr(&db);
            tr.start();
            QElapsedTimer t;
            t.start();
            plat::Statement testata(&db, &tr), righeOrdine(&db, &tr), righeNota(&db, &tr);
            testata.setSql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, TIPODOCUMENTO) VALUES (:ID, "
                                          "'PAVIM', CURRENT_DATE, 'OVI')"));
            righeOrdine.setSql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, "
                                              "ESTENSIONECODICE, DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, "
                                              "CODIVA, SERIALE) VALUES (:ID, :N, :A, 'M', 'Giacca', 1, 50, 50, 22, :S)"));
            righeNota.setSql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, "
                                            "ESTENSIONECODICE, DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, "
                                            "CODIVA, SERIALE) VALUES (:ID, :N, :A, 'M', 'Giacca', 1, 50, 50, 22, :S)"));
            for (qint64 ordine : {-1, -2}) {
                testata.setParam(QStringLiteral("ID"), ordine);
                testata.execute();
                for (int i = 1; i <= pezzi; ++i) {
                    righeOrdine.setParams({{QStringLiteral("ID"), ordine},
                                           {QStringLiteral("N"), i},
                                           {QStringLiteral("A"), QStringLiteral("BART%1").arg(i % kArticoli, 2, 10, QLatin1Char('0'))},
                                           {QStringLiteral("S"), QStringLiteral("X%1").arg(i)}});
                    righeOrdine.execute();
                }
            }
            plat::Statement nota(&db, &tr);
            nota.setSql(QStringLiteral("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, TIPODOCUMENTO) VALUES (-1, 'PAVIM', "
                                       "CURRENT_DATE, 'DDTV')"));
            nota.execute();
            for (int i = 1; i <= pezzi; ++i) {
                righeNota.setParams({{QStringLiteral("ID"), -1},
                                     {QStringLiteral("N"), i},
                                     {QStringLiteral("A"), QStringLiteral("BART%1").arg(i % kArticoli, 2, 10, QLatin1Char('0'))},
                                     {QStringLiteral("S"), QStringLiteral("X%1").arg(i)}});
                righeNota.execute();
            }
            tr.commit();
            const double ms = banco::Millisecondi(t);
            a.sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO < 0"));
            a.sql(QStringLiteral("DELETE FROM ORDC WHERE ID < 0"));
            a.sql(QStringLiteral("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO < 0"));
            a.sql(QStringLiteral("DELETE FROM DDT WHERE ID < 0"));
            return ms;
        },
        [&] { return catena(false); }, spedita);
    // The chain beside its least writes in nine commits and in the sixteen
    // it must make on one attachment, kept for information, and beside the
    // least its result needs as it is made to work, each commit on its
    // attachment.
    b.Informazione("bench_catena_fashion_pavimento", qPrintable(nove.Descrizione()), volte, [&] { return nove.Esegui(); },
                   [&] { return catena(false); }, spedita, false);
    b.Informazione("bench_catena_fashion_pavimento_commit", qPrintable(vecchio.Descrizione()), volte,
                   [&] { return vecchio.Esegui(); }, [&] { return catena(false); }, spedita, false);
    const QString floor = pavimento.Descrizione();
    b.Figura("bench_catena_fashion_pavimento_attacchi", 2.5, qPrintable(floor), volte, [&] { return pavimento.Esegui(); },
             [&] { return catena(false); }, spedita, false);
    const double ultimaCorsa = pavimento.Esegui();
    b.Dettaglio("the floor's last run: attachments %.1f ms, the rest %.1f ms", pavimento.Attacchi, ultimaCorsa - pavimento.Attacchi);
    a.TearDown();
    return 0;
}
