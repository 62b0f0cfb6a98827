// The preview of a large customer order: the click on "Anteprima" of a
// 600-row order up to the request handed to the report library (printer,
// session code, header rows, the rows with their look-ups, the second-unit
// total, blank rows, commits) beside, in the same run, the same 600 rows
// written into ST_ORDC_R (with the values the print gives them) by one
// prepared INSERT in one transaction. The second figure, on an order of as
// many rows each of its own article (B1, B2, ..., each in ANAMAG with the
// stock of its number in warehouse 1), the common shape of an order: its
// floor the same rows, each with its own article and stock.
//
// Usage: bench_stampa_ordc [rows] [runs] (default 600, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/printing/TempoRichiesta.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/orders/StOrdCForm.h"
#include "warehouse/data/DMWarf.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_stampa_ordc");
    banco::NomeConta = "bench_stampa_ordc";
    const auto [righe, volte] = RigheEVolte(argc, argv, 600, 7);
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    const qint64 id = a.ordine();
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, NOTE) VALUES (%2, :I, 'ART3', "
                         "'Riga numero ' || :I, 'PZ', 2, 10.5, 21, 22, 'Nota <Q UDM2=1,5>'); I = I + 1; END END")
              .arg(righe)
              .arg(id));
    // The order of different articles: row I of article BI, whose stock
    // in warehouse 1 is I (each row shows its own article's look-ups).
    const qint64 idDiversi = a.ordine();
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                         "(GEN_ID(IDANAMAGCOUNTER, 1), 'B' || :I, 'Articolo ' || :I, 'PZ', 22); "
                         "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, GIACENZAINIZIALE) "
                         "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, 'B' || :I, '', :I, :I); "
                         "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, NOTE) VALUES (%2, :I, 'B' || :I, "
                         "'Riga numero ' || :I, 'PZ', 2, 10.5, 21, 22, 'Nota <Q UDM2=1,5>'); I = I + 1; END END")
              .arg(righe)
              .arg(idDiversi));
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    // The QR image of every print goes to a temporary folder.
    QTemporaryDir temp;
    (*slot)->Inserisci(QStringLiteral("QRV"), QStringLiteral("TempDir"), QString(), temp.path(), QString(), QString(), QString(),
                       QString(), QString());
    warf::TDataModuleLert dm(slot);
    dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    warf::TStOrdCForm f(nullptr, QString::number(id), &dm);
    f.ModoInterattivo = true;

    // The rows as the print writes them: the order row's values, its VAT
    // rate, usable stock and second-unit quantity.
    const QString inserimento = QStringLiteral("INSERT INTO ST_ORDC_R (CODICESESSIONE, NPAGINA, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
                                               "UDM, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, ALIQUOTA, NOTE4, QUANTITAUTILE, "
                                               "QUDM2VALORE, QUDM2DICITURA) VALUES "
                                               "(-1, 1, :N, :C, 'Riga numero', 'PZ', 2, 10.5, 21, 22, 22, 'Nota <Q UDM2=1,5>', 10, 1.5, ' ')");
    auto pavimento = [&] {
        return InserimentoPreparato(db, inserimento, righe,
                                    [&] { a.sql(QStringLiteral("DELETE FROM ST_ORDC_R WHERE CODICESESSIONE = -1")); });
    };
    // The request stands for the library: the time is taken when it comes,
    // with what the session holds for the library to read.
    TTempoRichiesta tempo([&](const QString& s) {
        return a.val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_R WHERE CODICEARTICOLO = 'ART3' AND CODICESESSIONE = ") + s).toInt();
    });
    auto anteprima = [&] { return tempo.Misura([&] { f.ButtonAnteprima->click(); }); };
    // Before each run of either side, outside the time, the row versions
    // the previous run left (the print's earlier sessions it deletes, the
    // floor's own rows) are collected and the pages written: neither side
    // pays for the other's.
    b.PrimaDiOgniCorsa([&] {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"ST_ORDC_T", "ST_ORDC_R"});
        banco::Banco::AttendiScritture();
    });
    auto verifica = [&] { return tempo.Verifica(righe, "order rows"); };
    b.Figura("bench_stampa_ordc", 3, "the same rows written into ST_ORDC_R by one prepared INSERT, one transaction", volte,
             pavimento, anteprima, verifica);

    // The order of different articles, printed the same way beside the same
    // floor: each row written with its own article (:C, B1, B2, ...) and
    // stock (:N).
    {
        warf::TStOrdCForm fd(nullptr, QString::number(idDiversi), &dm);
        fd.ModoInterattivo = true;
        const QString inserimentoDiversi =
            QStringLiteral("INSERT INTO ST_ORDC_R (CODICESESSIONE, NPAGINA, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
                           "UDM, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, ALIQUOTA, NOTE4, QUANTITAUTILE, "
                           "QUDM2VALORE, QUDM2DICITURA) VALUES "
                           "(-1, 1, :N, :C, 'Riga numero', 'PZ', 2, 10.5, 21, 22, 22, 'Nota <Q UDM2=1,5>', :N, 1.5, ' ')");
        auto pavimentoDiversi = [&] {
            return InserimentoPreparato(db, inserimentoDiversi, righe,
                                        [&] { a.sql(QStringLiteral("DELETE FROM ST_ORDC_R WHERE CODICESESSIONE = -1")); });
        };
        // Complete when every row holds its own article's stock and rate.
        TTempoRichiesta tempoDiversi([&](const QString& s) {
            return a.val(QStringLiteral("SELECT COUNT(*) FROM ST_ORDC_R WHERE CODICESESSIONE = %1 AND ALIQUOTA = 22 "
                                        "AND CODICEARTICOLO = 'B' || CAST(QUANTITAUTILE AS INTEGER)")
                             .arg(s))
                .toInt();
        });
        auto anteprimaDiversi = [&] { return tempoDiversi.Misura([&] { fd.ButtonAnteprima->click(); }); };
        auto verificaDiversi = [&] { return tempoDiversi.Verifica(righe, "rows of their own articles"); };
        banco::NomeConta = "bench_stampa_ordc_articoli_diversi";
        b.Figura("bench_stampa_ordc_articoli_diversi", 3,
                 "the same rows, each of its own article and stock, written into ST_ORDC_R by one prepared INSERT, one transaction",
                 volte, pavimentoDiversi, anteprimaDiversi, verificaDiversi);
    }
    a.TearDown();
    return 0;
}
