// A kit of 200 components exploded on a receipt row in "CON PREZZI NO
// SCARICO ESPL" (the dialog answered at once, the kit price spread, every
// component row hooked and written), beside a plain fetch of the kit's bill
// rows joined to their components' articles in the same run, kept for
// information (INFO: the command reads more than that); the goal, 3, stands
// beside the reads the command needs at least (`_letture`): the kit's own
// record with its stock, bill count and the customer's default mode, the
// dialog's bill with each component's supplier, and the components joined
// to their articles with the linked article and the stock the hook reads,
// one statement each in one transaction.
//
// Usage: bench_kit_corrisp [components] [runs] (default 200, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/data/SchemaCorrisp.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "documents/receipts/rows/RicercheRigheCorrisp.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "testing/documents/DistintaProva.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_kit_corrisp");
    banco::NomeConta = "bench_kit_corrisp";
    const int componenti = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaCorrisp(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, FATTURATO, STAMPATO, "
                         "SCARICATO) VALUES (1, 'CO1', '2026-03-02', '0500', '1000', 0, '0', 0)"));
    a.sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                         "'AbilitaTagSpecialiDistinte', '1')"));
    a.sql(testing_support::SqlArticoloKit("KBIG", "Kit grande", "PZ", 22, 1000, "K"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA) VALUES "
                         "(GEN_ID(IDANAMAGCOUNTER, 1), 'CB' || :I, 'Componente ' || :I, 'PZ', 22, 7); "
                         "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                         "QUANTITACOMPONENTE, DESCRIZIONECOMPONENTE, PREZZO, NOSTAMPAFT) VALUES ('KBIG', '0', :I, "
                         "'CB' || :I, 1, 'Componente ' || :I, 7, 0); I = I + 1; END END")
              .arg(componenti));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const QString selezione = QStringLiteral("SELECT D.*, A.* FROM DISTINT D LEFT JOIN ANAMAG A ON A.CODICE = "
                                             "D.CODICECOMPONENTE WHERE D.CODICEARTICOLO = 'KBIG' AND D.NRIGA > :ID ORDER BY "
                                             "D.NRIGA");
    int scritte = 0;
    warf::TStatoEditor stato;
    warf::TDataModuleLert dm(slot);
    warf::TFrameCorrispTestoEdit frame;
    frame.ModuloDocumenti = &dm;
    frame.Inizializza(db, (*slot)->IBTransaction1, stato);
    testing_support::RispostaDistinta risposta{8, QStringLiteral("1")};
    plat::ModalDriver drv([&risposta](plat::Form& f) { testing_support::RispondiDistinta(f, risposta); });
    auto esplosione = [&] {
        stato.CaricamentoRighe = true;
        frame.Carica(QStringLiteral("1"));
        stato.CaricamentoRighe = false;
        plat::MemTable& t = frame.Righe();
        frame.NuovaRiga();
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("KBIG"));
        frame.EditCodiceArticolo->setText(QStringLiteral("KBIG"));
        frame.AgganciaArticolo();
        QElapsedTimer cronometro;
        cronometro.start();
        BANCO_CONTA_INIZIO();
        frame.Ricerche()->CercaDistinta();
        BANCO_CONTA_FINE("-lavoro");
        const double ms = millisecondi(cronometro);
        if (t.isEditing()) t.cancel();
        scritte = t.recordCount();
        return ms;
    };
    // The least the command reads: the kit (its record with its stock in the
    // current warehouse, its bill count, the customer's default mode), the
    // dialog's bill with each component's supplier and its name, and the
    // components with their articles, linked articles and stock for the
    // hook, each fetched to the end.
    const QStringList letture{
        QStringLiteral("SELECT A.DESCRIZIONE1, A.UDM, A.NOTE, A.PREZZOVENDITA, A.TIPOARTICOLO, A.CODIVA, A.STATUS, "
                       "P.QUANTITAPRESENTE, (SELECT COUNT(*) FROM DISTINT D WHERE D.CODICEARTICOLO = A.CODICE), "
                       "(SELECT C.NOTETECNICHE FROM CLIENTI C WHERE C.CODICE = '1000') FROM ANAMAG A LEFT JOIN PROGMAG P "
                       "ON P.CODICE = A.CODICE AND P.MAGAZZINO = 1 AND P.IDAPERTURA = 0 WHERE A.CODICE = 'KBIG' AND "
                       "A.ESTENSIONE IS NULL AND :ID = 0"),
        QStringLiteral("SELECT D.NRIGA, D.CODICECOMPONENTE, D.ESTENSIONECODICECOMP, D.QUANTITACOMPONENTE, "
                       "D.DESCRIZIONECOMPONENTE, D.PREZZO, D.NOSTAMPAFT, A.FORNITORE, F.RAGSOC FROM DISTINT D LEFT JOIN "
                       "ANAMAG A ON A.CODICE = D.CODICECOMPONENTE LEFT JOIN FORNITO F ON F.CODICE = A.FORNITORE WHERE "
                       "D.CODICEARTICOLO = 'KBIG' AND D.NRIGA > :ID ORDER BY D.NRIGA"),
        QStringLiteral("SELECT D.*, A.*, P.QUANTITAPRESENTE FROM DISTINT D LEFT JOIN ANAMAG A ON A.CODICE = "
                       "D.CODICECOMPONENTE LEFT JOIN PROGMAG P ON P.CODICE = A.CODICE AND P.MAGAZZINO = 1 AND "
                       "P.IDAPERTURA = 0 WHERE D.CODICEARTICOLO = 'KBIG' AND D.NRIGA > :ID ORDER BY D.NRIGA"),
    };
    banco::PerCorsa unaLettura;   // the single statement's read, by counted iteration
    auto pavimento = [&] {
        unaLettura.Segna(PavimentoLettura(db, selezione, 0, 1));
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        int lette[3] = {}, i = 0;
        for (const QString& sql : letture) lette[i++] = LeggiTutto(db, tr, sql, 0);
        BANCO_CONTA_FINE("-pavimento");
        const double ms = millisecondi(t);
        tr.commit();
        b.Richiedi("bench_kit_corrisp_letture", lette[0] == 1 && lette[1] == componenti && lette[2] == componenti,
                   QStringLiteral("the floor read %1 kits and %2 and %3 bill rows of the kit's %4")
                       .arg(lette[0])
                       .arg(lette[1])
                       .arg(lette[2])
                       .arg(componenti));
        return ms;
    };
    const char* descrizione = "the kit's record with its stock, bill count and the customer's default mode, the dialog's "
                              "bill with each component's supplier, and the components joined to their articles with "
                              "their stock, one statement each in one transaction";
    const auto esito = b.Misure("bench_kit_corrisp_letture", descrizione, volte, pavimento, esplosione, [&]() -> QString {
        return scritte >= componenti ? QString()
                                     : QStringLiteral("%1 rows written for %2 components").arg(scritte).arg(componenti);
    });
    b.Pavimento("bench_kit_corrisp", "the kit's bill rows joined to their components' articles read by one statement");
    b.Informazione("bench_kit_corrisp", esito.Lavori, unaLettura.Valori());
    b.Rapporto("bench_kit_corrisp_letture", esito, 3);
    a.TearDown();
    return 0;
}
