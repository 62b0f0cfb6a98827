// The register of articles kept in sizes on a large archive: 100,000 size
// rows (12,500 codes in eight sizes, one code in ten with a bill on two of
// its sizes, so listed twice). Measures the time from creating TMagCalzForm
// to its last list row fetched, beside the floor: the same DISTINCT
// statement the window opened, read to its last row by one plain statement.
//
// Usage: bench_magcalz [codes] [runs] (default 12500 codes, 5 runs).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "articles/taglie/MagCalzForm.h"
#include "bench/Banco.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "testing/articles/ArticoliProva.h"

// Generates the archive, opens one window just to copy the SQL of its list, then times that SQL on
// a plain statement against a complete window opening. The floor works on the context of the same
// module slot that the timed windows are given. Each window run leaves its row count in `righe`,
// and the check compares it with a count worked out from the generator's own rules.
int main(int argc, char** argv)
{
    // Must come before QApplication, which chooses its platform plugin when constructed. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int codici = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 12500;
    const int volte = std::max(1, argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 5);
    banco::Banco b("bench_magcalz");
    testing_support::ArticoliProva a(false);
    QElapsedTimer t;
    t.start();
    a.exec("INSERT INTO CLASSIFICAZIONE5 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'ABB8', 'Otto taglie')");
    // Sizes 44 to 58 in steps of two; the second description (T44, T46 and so on) matches the
    // ESTENSIONE values generated below.
    for (int i = 0; i < 8; ++i)
        a.exec(QStringLiteral("INSERT INTO TAGLIEOPERATIVE (ID, CODICE, NRIGA, DESCRIZIONE1, DESCRIZIONE2) "
                              "VALUES (%1, 'ABB8', %1, '%2', 'T%2')").arg(i + 1).arg(44 + 2 * i));
    // Multiplying by 7919, a prime, scatters the codes while using each one once, as long as the
    // number of codes is not a multiple of it. With 12500 codes, i = 1 gives MOD007919 and i = 2
    // gives 15838 - 12500, MOD003338.
    a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE s INTEGER; DECLARE c VARCHAR(30); BEGIN "
                          "WHILE (i < %1) DO BEGIN c = 'MOD' || LPAD(MOD(:i * 7919, %1), 6, '0'); s = 0; "
                          "WHILE (s < 8) DO BEGIN "
                          "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, TIPOARTICOLO, DESCRIZIONE1, STATUS, CLASSIFICAZIONE5, "
                          "FORNITORE, PREZZOVENDITA, NOTE) VALUES (:i * 8 + :s + 1, :c, 'T' || (44 + 2 * :s), "
                          "IIF(MOD(:i, 3) = 0, 'F', 'C'), 'Modello ' || :i, '0', 'ABB8', 'F' || MOD(:i, 40), "
                          "MOD(:i, 97) + 0.5, 'Note del modello ' || :i); "
                          "s = s + 1; END "
                          "IF (MOD(:i, 10) = 0) THEN BEGIN "
                          "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES (:c, 'T44', 1, 'X'); "
                          "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE) VALUES (:c, 'T46', 1, 'X'); "
                          "END i = i + 1; END END")
               .arg(codici));
    // The IDs above were written explicitly, up to codici * 8, so the generator is moved past
    // them; by default it stands at 100001.
    a.exec(QStringLiteral("SET GENERATOR IDANAMAGCOUNTER TO %1").arg(codici * 8 + 1));
    // Rounded up because i = 0 already gets a bill: 25 codes have bills at 0, 10 and 20, and (25 +
    // 9) / 10 = 3, so 28 rows are expected.
    const int attese = codici + (codici + 9) / 10;
    banco::Banco::Dettaglio("archive: %d size rows of %d codes, %d list rows, generated in %.1f s", codici * 8, codici, attese,
                            double(t.elapsed()) / 1000.0);

    auto** slot = a.modulo();
    warf::TTabXForm* ctx = (*slot)->Contesto();
    QString sql;
    {
        warf::TMagCalzForm f(a.modulo());
        sql = f.QueryMagCalz.sql();
    }
    int righe = 0;
    auto pavimento = [&] {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(sql);
        // Started after the transaction and the statement text are set, so the time covers the
        // execution and the reading of the rows.
        QElapsedTimer c;
        c.start();
        int n = 0;
        for (st.execQuery(); !st.eof(); st.next()) ++n;
        const double ms = banco::Millisecondi(c);
        st.close();
        tr.commit();
        return ms;
    };
    auto lavoro = [&] {
        QElapsedTimer c;
        c.start();
        auto* f = new warf::TMagCalzForm(slot);
        // Moving to the last row brings the whole list in within the time, and makes the count
        // below comparable with `attese`.
        f->QueryMagCalz.last();
        const double ms = banco::Millisecondi(c);
        // Read after the time is taken but before the window, which owns the query, is deleted.
        righe = f->QueryMagCalz.recordCount();
        delete f;
        return ms;
    };
    b.Figura("bench_magcalz", 3, "the window's DISTINCT statement read to its last row by one plain statement", volte, pavimento,
             lavoro, [&]() -> QString {
                 return righe == attese ? QString() : QStringLiteral("%1 list rows, expected %2").arg(righe).arg(attese);
             });
    return 0;
}
