// The currency conversion of an invoice's second page: the header, the
// prices and amounts of 500 rows and the totals, written in one
// transaction, beside the floor of one prepared update of each row by its
// key and one of the header, in one transaction. The conversion goes there
// and back each run (the way back untimed), so every run converts the same
// prices.
//
// Usage: bench_conversione_valuta [rows] [runs] (default 500, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/dialogs/Pagina2FT.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_conversione_valuta");
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Archivio a;
    a.SetUp();
    a.preparaFatture();
    const qint64 id = a.testataFattura(false);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE, QUANTITA, PREZZOUNITARIO, IMPORTO, CODIVA) "
                         "VALUES (%2, :I, 'Riga ' || :I, 2, 8, 16, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id));
    warf::TTabXForm** slot = a.contesto(a.utente);
    (*slot)->CartellaProgramma = a.inst.programFolder();
    warf::TDataModuleLert dm(slot);
    plat::Database& db = (*slot)->IBDatabase1;

    // Before each run of either side, outside the time, the rows are read
    // once: the versions the previous run left (the way back included) are
    // collected there, so that neither side pays for the other's.
    auto raccogli = [&] { a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = %1").arg(id)); };

    // The floor: one prepared update per row by its key and the header's,
    // on the context's own transaction, as the conversion writes.
    auto pavimento = [&] {
        plat::Transaction& tr = (*slot)->IBTransaction1;
        tr.startIfNeeded();
        raccogli();
        QElapsedTimer t;
        t.start();
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("UPDATE RIGHE SET PREZZOUNITARIO = :P, IMPORTO = :I WHERE CODICEFATTURA = :ID AND NRIGA = :N"));
        s.prepare();
        for (int n = 1; n <= righe; ++n) {
            s.setParam(QStringLiteral("P"), 8.0);
            s.setParam(QStringLiteral("I"), 16.0);
            s.setParam(QStringLiteral("ID"), id);
            s.setParam(QStringLiteral("N"), n);
            s.execute();
        }
        plat::Statement h(&db, &tr);
        h.setSql(QStringLiteral("UPDATE FATTURE SET MOSTRAINVALUTA = '1', TOTALEDOCUMENTO = :T WHERE ID = :ID"));
        h.setParam(QStringLiteral("T"), 16.0 * righe);
        h.setParam(QStringLiteral("ID"), id);
        h.execute();
        tr.commitRetaining();
        return millisecondi(t);
    };

    const warf::ParametriSql colonne = {{QStringLiteral("MOSTRAINVALUTA"), QStringLiteral("1")}};
    bool andata = false, ritorno = false;
    int convertite = 0;
    auto conversione = [&] {
        raccogli();
        QElapsedTimer t;
        t.start();
        andata = warf::SalvaPagina2Fattura(&dm, QString::number(id), false, colonne, warf::TConversioneValuta{1.25, true});
        const double ms = millisecondi(t);
        convertite = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = %1 AND PREZZOUNITARIO <> 8").arg(id)).toInt();
        ritorno = warf::SalvaPagina2Fattura(&dm, QString::number(id), false, colonne, warf::TConversioneValuta{1.25, false});
        return ms;
    };
    auto verifica = [&]() -> QString {
        if (!andata || !ritorno) return QStringLiteral("the conversion was not stored");
        return convertite == righe ? QString() : QStringLiteral("%1 rows converted of %2").arg(convertite).arg(righe);
    };
    b.Figura("bench_conversione_valuta", 1,
             "one prepared UPDATE per row by its key and one of the header, one transaction", volte, pavimento,
             conversione, verifica);
    a.TearDown();
    return 0;
}
