// The print of a large retail receipt: the click on "Stampa" of a 400-row
// receipt up to the request handed to the report library (printer, session
// code, header rows, the rows with their look-ups, blank rows, the
// VAT-inclusive amounts, commit) beside, in the same run, the same 400 rows
// written into ST_CORR_R (with the values the print gives them) by one
// prepared INSERT in one transaction, on a session code of their own.
//
// Usage: bench_stampa_corr [rows] [runs] (default 400, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/printing/TempoRichiesta.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/data/SchemaCorrisp.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "printing/receipts/StCorrispForm.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_stampa_corr");
    const auto [righe, volte] = RigheEVolte(argc, argv, 400, 7);
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    {
        warf::Schema s;
        warf::DichiaraSchemaCorrisp(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('CO1', 'CORR', 'COV', 4)"));
    a.sql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, FATTURATO, "
                         "STAMPATO, SCARICATO) VALUES (1, 'CO1', '2025-03-03', '0014', 'COV', '1000', 0, '0', 0)"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (1, :I, 'ART3', 'Riga numero ' || :I, 'PZ', 2, 10.5, 21, 22); "
                         "I = I + 1; END END")
              .arg(righe));
    a.impostazione(QStringLiteral("StImportiIvatiCORR"), QStringLiteral("1"));
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    warf::TStCorrispForm f(nullptr, QStringLiteral("1"), &dm);
    f.NumeroCopie = 1;

    // The rows as the print writes them: the receipt row's values, its VAT
    // rate and the VAT-inclusive price and amount.
    // Each run on a session code of its own, drawn as every print draws its
    // own, from the sessions' generator: rows written again under a code
    // just deleted would meet its dead versions, and a code below the
    // print's, at the other end of the session index, splits its pages
    // where the print's growing codes do not (twice the time).
    auto pavimento = [&] {
        const qint64 sessione = a.val(QStringLiteral("SELECT GEN_ID(KWELCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        const QString inserimento = QStringLiteral("INSERT INTO ST_CORR_R (CODICESESSIONE, NPAGINA, NRIGA, CODICEARTICOLO, "
                                                   "DESCRIZIONE, UDM, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, ALIQUOTA) "
                                                   "VALUES (%1, 1, :N, :C, 'Riga numero', 'PZ', 2, 11.55, 23.1, 22, 22)")
                                        .arg(sessione);
        return InserimentoPreparato(db, inserimento, righe, [&] {
            a.sql(QStringLiteral("DELETE FROM ST_CORR_R WHERE CODICESESSIONE = %1").arg(sessione));
        });
    };
    TTempoRichiesta tempo([&](const QString& s) {
        return a.val(QStringLiteral("SELECT COUNT(*) FROM ST_CORR_R WHERE CODICEARTICOLO = 'ART3' AND IMPORTO = 23.1 AND "
                                    "CODICESESSIONE = ") + s).toInt();
    });
    auto stampa = [&] { return tempo.Misura([&] { f.ButtonStampa->click(); }); };
    auto verifica = [&] { return tempo.Verifica(righe, "receipt rows"); };
    b.Figura("bench_stampa_corr", 3, "the same rows written into ST_CORR_R by one prepared INSERT, one transaction", volte,
             pavimento, stampa, verifica);
    a.TearDown();
    return 0;
}
