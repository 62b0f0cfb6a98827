// Matching a purchase invoice: the refresh of the matching window's grids
// (AggiornaGriglie) for an invoice of 500 rows against a profile line whose
// incoming notes hold 5,000 candidate rows, beside the floor measured in
// the same run, a plain fetch of those candidate rows (their notes' headers
// joined, to the last row); and the four pairing passes alone on the rows
// the refresh read. One row in ten of the invoice has its twin among the
// candidates, the others scan every candidate in every pass. Then "Segna
// Status Match" "Tutto" on the invoice against the notes of the first days
// of July (twice as many listed rows as invoice rows), beside plain
// UPDATEs of the same rows by their keys in one transaction and the listed
// rows read again.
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

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "einvoicing/match/AbbinamentoMatch.h"
#include "einvoicing/match/DialoghiMatch.h"
#include "einvoicing/match/MatchFattureForm.h"
#include "einvoicing/match/SchemaMatch.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/EditData.h"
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
    // the grids, beside plain UPDATEs of the same rows (the header, each
    // invoice row, each listed row) in one transaction of their own. The
    // marks are taken away outside the measure.
    int giorni = 1;
    while (giorni < 28 && a.val(QStringLiteral("SELECT COUNT(*) FROM DDTCAR A JOIN RIGHEDDTCAR B ON A.ID = B.CODICEDOCUMENTO "
                                              "WHERE A.DATADOCUMENTO <= '2024-07-%1'")
                                   .arg(giorni, 2, 10, QLatin1Char('0')))
                                  .toInt() < righe * 2)
        ++giorni;
    w.EditDataFine->setText(QStringLiteral("%1/07/2024").arg(giorni, 2, 10, QLatin1Char('0')));
    auto azzera = [&] {
        a.sql(QStringLiteral("UPDATE FATTURECAR SET MATCHSTATUS = NULL WHERE ID = %1").arg(id));
        a.sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = NULL, MATCHFORZATO = NULL WHERE CODICEFATTURA = %1").arg(id));
        a.sql(QStringLiteral("UPDATE RIGHEDDTCAR SET MATCHIDDOC = NULL, MATCHRIGDOC = NULL, MATCHRIGDOCFORZATO = NULL "
                             "WHERE MATCHIDDOC IS NOT NULL"));
    };
    w.ButtonElaboraMatch->click();
    const int elencate = int(w.RigheColl().size());
    plat::ModalDriver conferma([](plat::Form& f) {
        if (auto* d = dynamic_cast<warf::TMatchFattureStatusForm*>(&f)) d->ButtonOk->click();
    });
    auto tutto = [&] {
        azzera();
        w.AggiornaGriglie();
        w.RadioTipoAssStatus[0]->setChecked(true);
        QElapsedTimer t;
        t.start();
        w.ButtonSegnaStatus->click();
        return millisecondi(t);
    };
    auto segnate = [&] {
        const int n = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR WHERE MATCHIDDOC = %1").arg(id)).toInt();
        return n == elencate && elencate > 0 ? QString() : QStringLiteral("%1 rows marked of %2").arg(n).arg(elencate);
    };
    tutto();
    b.Controlla("bench_match_tutto", 0, segnate);
    std::vector<std::pair<qint64, int>> chiavi;
    for (const warf::TRigaColl& c : w.RigheColl()) chiavi.emplace_back(c.ID, c.NRiga);
    const QString elenco = fetch(giorni);
    auto semplici = [&] {
        azzera();
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement testata(&db, &tr), righeF(&db, &tr), righeC(&db, &tr);
        testata.setSql(QStringLiteral("UPDATE FATTURECAR SET MATCHSTATUS = 'PART' WHERE ID = :ID"));
        testata.setParam(QStringLiteral("ID"), id);
        testata.execQuery();
        righeF.setSql(QStringLiteral("UPDATE RIGHEFATTURECAR SET MATCH = 1 WHERE CODICEFATTURA = :ID AND NRIGA = :N"));
        righeF.prepare();
        for (int i = 1; i <= righe; ++i) {
            righeF.setParam(QStringLiteral("ID"), id);
            righeF.setParam(QStringLiteral("N"), i);
            righeF.execQuery();
            righeF.close();
        }
        righeC.setSql(QStringLiteral("UPDATE RIGHEDDTCAR SET MATCHIDDOC = :F, MATCHRIGDOC = 1 WHERE CODICEDOCUMENTO = :ID AND "
                                     "NRIGA = :N"));
        righeC.prepare();
        for (const auto& [doc, nriga] : chiavi) {
            righeC.setParam(QStringLiteral("F"), id);
            righeC.setParam(QStringLiteral("ID"), doc);
            righeC.setParam(QStringLiteral("N"), nriga);
            righeC.execQuery();
            righeC.close();
        }
        tr.commit();
        const double scrittura = millisecondi(t);
        return scrittura + PavimentoLettura(db, elenco, id, 1);
    };
    b.Figura("bench_match_tutto", 3,
             "the header, each invoice row and each listed row updated by their keys in one transaction, then the listed "
             "rows read by one statement",
             volte, semplici, tutto, segnate, false);
    banco::Banco::Dettaglio("\"Tutto\" on %d invoice rows and %d listed rows", righe, elencate);
    a.TearDown();
    return 0;
}
