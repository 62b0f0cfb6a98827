// Matching a purchase invoice: the refresh of the matching window's grids
// (AggiornaGriglie) for an invoice of 500 rows against a profile line whose
// incoming notes hold 5,000 candidate rows, beside the floor measured in
// the same run, a plain fetch of those candidate rows (their notes' headers
// joined, to the last row); and the four pairing passes alone on the rows
// the refresh read. One row in ten of the invoice has its twin among the
// candidates, the others scan every candidate in every pass. Then "Segna
// Status Match" "Tutto" on the invoice against the notes of the first days
// of July (twice as many listed rows as invoice rows), beside the least
// work of what it stores: the header and each listed row updated by their
// keys, the invoice's rows by one UPDATE, and the listed rows read again,
// in one transaction of the command's kind.
//
// Usage: bench_match [invoice rows] [runs] (default 500, 7; candidates ten
// times the invoice rows).
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <algorithm>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <map>
#include <tuple>

#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "einvoicing/match/AbbinamentoMatch.h"
#include "einvoicing/match/DialoghiMatch.h"
#include "einvoicing/match/MatchFattureForm.h"
#include "einvoicing/match/SchemaMatch.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_match");
    const auto [righe, volte] = RigheEVolte(argc, argv, 500, 7);
    const int candidati = righe * 10, righePerNota = 50;

    Archivio a;
    a.SetUp();
    a.preparaFatture();
    {
        warf::Schema s;
        warf::DichiaraSchemaMatch(s);
        a.inst.applyCompanySchema(s);
    }
    const qint64 id = a.testataFattura(true, QStringLiteral("0001"), QDate(2024, 7, 20));
    // Invoice rows: every tenth is the twin of a candidate (code, quantity
    // and amount), the others match nothing.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEFATTURECAR (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITA, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%2, :I, IIF(MOD(:I, 10) = 0, 'ART' || :I, 'FT' || :I), "
                         "'Riga ' || :I, 3, 7 + :I, 3 * (7 + :I) + 0.5 * IIF(MOD(:I, 10) = 0, 0, 1), 22); "
                         "I = I + 1; END END")
              .arg(righe)
              .arg(id));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 0; DECLARE I INTEGER; DECLARE D INTEGER; BEGIN "
                         "WHILE (N < %1) DO BEGIN D = GEN_ID(IDDDTCARCOUNTER, 1); "
                         "INSERT INTO DDTCAR (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICEFORNITORE, "
                         "SCARICATO, FATTURATO) VALUES (:D, 'DCAR1', DATEADD(MOD(:N, 28) DAY TO DATE '2024-07-01'), "
                         ":N, 'DDTA', '2000', 0, 0); I = 1; WHILE (I <= %2) DO BEGIN "
                         "INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (:D, :I, 'ART' || (:N * %2 + :I), 'Riga', 3, "
                         "7 + :N * %2 + :I, 3 * (7 + :N * %2 + :I), 22); I = I + 1; END N = N + 1; END END")
              .arg(candidati / righePerNota)
              .arg(righePerNota));
    a.sql(QStringLiteral("INSERT INTO PROFILIMATCH (ID, NUMEROPROFILO, LINEAFATTURE, LINEADOCPERMATCH, TIPOIMPORTO, DDTCLI) "
                         "VALUES (GEN_ID(IDPROFILIMATCHCOUNTER, 1), 1, 'FCAR1', 'DCAR1', 'ImportoDaRigaDoc', 0)"));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    // The candidate rows of the notes up to the day given, their headers
    // joined.
    auto fetch = [](int giorno) {
        return QStringLiteral("SELECT A.ID, A.DATADOCUMENTO, A.NDOCUMENTO, B.* FROM DDTCAR A INNER JOIN RIGHEDDTCAR B ON "
                              "A.ID = B.CODICEDOCUMENTO WHERE A.LINEA = 'DCAR1' AND A.DATADOCUMENTO >= '2024-07-01' AND "
                              "A.DATADOCUMENTO <= '2024-07-%1' AND :ID > 0 ORDER BY A.DATADOCUMENTO, A.NDOCUMENTO, B.NRIGA")
            .arg(giorno, 2, 10, QLatin1Char('0'));
    };

    warf::TDataModuleLert dm(slot);
    warf::TMatchFattureForm w(nullptr, &dm, QString::number(id));
    w.EditNProfilo->setText(QStringLiteral("1"));
    w.EditDataInizio->setText(QStringLiteral("01/07/2024"));
    w.EditDataFine->setText(QStringLiteral("31/07/2024"));
    w.ButtonElaboraMatch->click();
    b.Controlla("bench_match", 0);
    if (w.Filtri.NumeroProfilo != 1 || int(w.RigheColl().size()) != candidati)
        b.Fallito("bench_match", QStringLiteral("%1 candidate rows listed of %2").arg(w.RigheColl().size()).arg(candidati));
    auto abbinate = [&] {
        int n = 0;
        for (const warf::TRigaCorr& c : w.RigheCorr()) n += c.IDDocMatch != 0;
        return n;
    };
    const int attese = abbinate();
    b.Figura("bench_match", 3, "the candidate rows joined to their notes read by one statement", volte,
             [&] { return PavimentoLettura(db, fetch(31), id, 1); },
             [&] { return banco::Cronometra([&] { w.AggiornaGriglie(); }); },
             [&]() -> QString {
                 if (int(w.RigheColl().size()) != candidati || abbinate() != attese || attese == 0)
                     return QStringLiteral("%1 rows paired of %2").arg(abbinate()).arg(attese);
                 return QString();
             });

    // The passes alone, on the rows as the refresh read them.
    std::vector<warf::TRigaCorr> corr0 = w.RigheCorr();
    std::vector<warf::TRigaColl> coll0 = w.RigheColl();
    for (warf::TRigaCorr& c : corr0) c.LineaDocMatch.clear(), c.IDDocMatch = 0, c.RigaDocMatch = 0;
    for (warf::TRigaColl& d : coll0) d.LineaFattMatch.clear(), d.IDFattMatch = 0, d.RigaFattMatch = 0;
    const double passate = mediana(volte, [&] {
        std::vector<warf::TRigaCorr> corr = corr0;
        std::vector<warf::TRigaColl> coll = coll0;
        QElapsedTimer t;
        t.start();
        warf::AbbinaRighe(corr, coll, warf::TFatturaMatch{QStringLiteral("FCAR1"), id}, 0);
        return millisecondi(t);
    });

    banco::Banco::Dettaglio("%d invoice rows on %d candidates, %d paired; the four pairing passes alone %.1f ms", righe,
                            candidati, attese, passate);

    // "Segna Status Match" "Tutto": the same invoice against the notes of
    // the first days of July (twice as many listed rows as invoice rows),
    // the status confirmed as proposed; the command with its refresh of
    // the grids, beside the least work of what it stores (the floor,
    // below).
    banco::NomeConta = "bench_match_tutto";
    int giorni = 1;
    while (giorni < 28 && a.val(QStringLiteral("SELECT COUNT(*) FROM DDTCAR A JOIN RIGHEDDTCAR B ON A.ID = B.CODICEDOCUMENTO "
                                              "WHERE A.DATADOCUMENTO <= '2024-07-%1'")
                                   .arg(giorni, 2, 10, QLatin1Char('0')))
                                  .toInt() < righe * 2)
        ++giorni;
    w.EditDataFine->setText(QStringLiteral("%1/07/2024").arg(giorni, 2, 10, QLatin1Char('0')));
    w.ButtonElaboraMatch->click();
    const int elencate = int(w.RigheColl().size());
    // What the command stores, from the pairs the window proposes before
    // any mark: the status PART on the header (some of the invoice's rows
    // paired, not all), MATCH = 1 on every row of the invoice, and on every
    // listed row the invoice with the number of the invoice row it was
    // paired with, 1 for a row without a pair.
    std::map<std::pair<qint64, int>, int> marche;
    for (const warf::TRigaColl& c : w.RigheColl()) marche[{c.ID, c.NRiga}] = 1;
    int conPaio = 0;
    for (const warf::TRigaCorr& c : w.RigheCorr())
        if (c.IDDocMatch != 0) {
            marche[{c.IDDocMatch, c.RigaDocMatch}] = c.NRiga;
            ++conPaio;
        }
    if (elencate < righe * 2 || int(marche.size()) != elencate || conPaio == 0 || conPaio >= int(w.RigheCorr().size()))
        b.Fallito("bench_match_tutto", QStringLiteral("%1 rows listed, %2 invoice rows paired of %3")
                                           .arg(elencate)
                                           .arg(conPaio)
                                           .arg(w.RigheCorr().size()));
    // The listed rows in the order shown, each with its value.
    std::vector<std::tuple<qint64, int, int>> chiavi;
    for (const warf::TRigaColl& c : w.RigheColl()) chiavi.emplace_back(c.ID, c.NRiga, marche.at({c.ID, c.NRiga}));
    auto registrate = [&]() -> QString {
        const QString status = a.val(QStringLiteral("SELECT COALESCE(MATCHSTATUS, '-') FROM FATTURECAR WHERE ID = %1").arg(id));
        if (status != QLatin1String("PART")) return QStringLiteral("the invoice's status is %1, not PART").arg(status);
        const int fatt =
            a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEFATTURECAR WHERE CODICEFATTURA = %1 AND MATCH = 1").arg(id)).toInt();
        if (fatt != righe) return QStringLiteral("%1 invoice rows marked of %2").arg(fatt).arg(righe);
        const std::vector<QVariantList> segnate = warf::LeggiRighe(
            db, db.readTransaction(),
            QStringLiteral("SELECT CODICEDOCUMENTO, NRIGA, MATCHRIGDOC FROM RIGHEDDTCAR WHERE MATCHIDDOC = :ID"),
            {{QStringLiteral("ID"), id}});
        int giuste = 0;
        for (const QVariantList& r : segnate) {
            const auto k = marche.find({r[0].toLongLong(), r[1].toInt()});
            giuste += k != marche.end() && !r[2].isNull() && r[2].toInt() == k->second;
        }
        if (giuste != elencate || int(segnate.size()) != elencate)
            return QStringLiteral("%1 listed rows marked with their pair of %2 (%3 rows name the invoice)")
                .arg(giuste)
                .arg(elencate)
                .arg(segnate.size());
        return QString();
    };
    // The work's result is its refresh too: the grids show every listed
    // row as stored with the invoice, and the status given.
    auto mostrate = [&]() -> QString {
        int n = 0;
        for (const warf::TRigaColl& c : w.RigheColl()) n += c.MatchRigDoc == 1 && c.IDFattMatch == id;
        if (n != elencate || int(w.RigheColl().size()) != elencate)
            return QStringLiteral("the grid shows %1 rows stored of %2 listed").arg(n).arg(elencate);
        if (warf::MatchStatusToStr(w.StatusFattura) != QLatin1String("PART"))
            return QStringLiteral("the window shows the status %1, not PART").arg(warf::MatchStatusToStr(w.StatusFattura));
        return registrate();
    };
    // Before every run of either side, outside every time: the marks taken
    // away, then the versions that leaves (and those of the run before)
    // collected and the pages the collection changed written
    // (banco::Riposo): neither side's writes pay for the collection of the
    // rows the other's left.
    auto azzera = [&] {
        a.sql(QStringLiteral("UPDATE FATTURECAR SET MATCHSTATUS = NULL WHERE ID = %1").arg(id));
        a.sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = NULL, MATCHFORZATO = NULL WHERE CODICEFATTURA = %1").arg(id));
        a.sql(QStringLiteral("UPDATE RIGHEDDTCAR SET MATCHIDDOC = NULL, MATCHRIGDOC = NULL, MATCHRIGDOCFORZATO = NULL "
                             "WHERE MATCHIDDOC IS NOT NULL"));
        banco::Riposo(db, {"FATTURECAR", "RIGHEFATTURECAR", "RIGHEDDTCAR"});
    };
    b.PrimaDiOgniCorsa(azzera);
    // With WARF_BENCH_RISORSE, what each run of a side read and wrote (row
    // versions, rows read by index and in sequence, rows updated), and with
    // WARF_BENCH_OGNI_CORSA its pages, each read outside its time.
    banco::VersioniCorsa versioni(db);
    plat::ModalDriver conferma([](plat::Form& f) {
        if (auto* d = dynamic_cast<warf::TMatchFattureStatusForm*>(&f)) d->ButtonOk->click();
    });
    // The grids refreshed on the archive without marks, the rows proposed
    // (outside the time), then the command.
    auto tutto = [&] {
        w.AggiornaGriglie();
        w.RadioTipoAssStatus[0]->setChecked(true);
        versioni.Inizio();
        banco::PagineCorsa pagine(db, "the work");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        w.ButtonSegnaStatus->click();
        BANCO_CONTA_FINE("-lavoro");
        const double ms = millisecondi(t);
        pagine.Fine();
        versioni.Fine("the work");
        return ms;
    };
    azzera();
    tutto();
    b.Controlla("bench_match_tutto", 0, mostrate);
    // The floor: what the command stores by the least work, on a
    // transaction of the command's own kind (concurrency, no wait), started
    // and committed inside the time as the command's is: the header's
    // status by its key; every row of the invoice by one UPDATE, as the
    // command marks them; each listed row by its key with the value the
    // command writes there, by one UPDATE prepared once and bound by
    // position; then the listed rows read by one statement in the same
    // transaction (as the commit leaves them: no transaction of their own
    // to start), and the commit (the command commits retaining, then ends
    // the context it retained: more for the same rows).
    const QString elenco = fetch(giorni);
    auto semplici = [&] {
        versioni.Inizio();
        banco::PagineCorsa pagine(db, "the floor");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        plat::Transaction tr(&db);
        tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement testata(&db, &tr), righeF(&db, &tr), righeC(&db, &tr);
        testata.setSql(QStringLiteral("UPDATE FATTURECAR SET MATCHSTATUS = :STATUS WHERE ID = :ID"));
        testata.setParamAt(0, QStringLiteral("PART"));
        testata.setParamAt(1, id);
        testata.execute();
        righeF.setSql(QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = 1 WHERE CODICEFATTURA = :ID"));
        righeF.setParamAt(0, id);
        righeF.execute();
        righeC.setSql(QStringLiteral("UPDATE RIGHEDDTCAR SET MATCHIDDOC = :F, MATCHRIGDOC = :R WHERE CODICEDOCUMENTO = :ID "
                                     "AND NRIGA = :N"));
        righeC.prepare();
        righeC.setParamAt(0, id);
        for (const auto& [doc, nriga, valore] : chiavi) {
            righeC.setParamAt(1, valore);
            righeC.setParamAt(2, doc);
            righeC.setParamAt(3, nriga);
            righeC.execute();
        }
        const int lette = LeggiTutto(db, tr, elenco, id);
        tr.commit();
        BANCO_CONTA_FINE("-pavimento");
        const double ms = millisecondi(t);
        pagine.Fine();
        versioni.Fine("the floor");
        b.Richiedi("bench_match_tutto", lette == elencate,
                   QStringLiteral("the floor read %1 rows of the %2 listed").arg(lette).arg(elencate));
        const QString manca = registrate();
        if (!manca.isEmpty()) b.Fallito("bench_match_tutto", QStringLiteral("the floor left: ") + manca);
        return ms;
    };
    b.Figura("bench_match_tutto", 3,
             "the header by its key, the invoice's rows by one UPDATE and each listed row by its key (prepared once, "
             "bound by position), then the listed rows read by one statement, in one transaction of the command's kind "
             "started and committed in the time",
             volte, semplici, tutto, mostrate);
    banco::Banco::Dettaglio("\"Tutto\" on %d invoice rows (%d paired) and %d listed rows", righe, conPaio, elencate);
    a.TearDown();
    return 0;
}
