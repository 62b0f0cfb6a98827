// The article register on a large archive: 100,000 articles with a stock row
// each in the current warehouse, one in ten with bill-of-materials rows.
// Measures, in one run, the floor (a plain fetch of ANAMAG's first page),
// the time from creating TMagForm to its first painted rows in the default
// order, and the same after the user sorted the list on CODICE (the sort is
// stored in the grid layout and applied at the next opening).
//
// Usage: bench_magform [articles] (default 100000).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"

namespace {

void esegui(testing_support::ArticoliProva& a, const QString& sql) { a.exec(sql); }

double apriEDipingi(testing_support::ArticoliProva& a, bool ordina)
{
    QElapsedTimer t;
    t.start();
    auto* f = warf::TMagForm::CreateConModulo(a.modulo());
    f->show();
    f->GridMag()->viewport()->repaint();
    testing_support::ProcessaEventi();
    const double s = double(t.elapsed()) / 1000.0;
    if (ordina) f->GridMag()->OrdinaSuTitolo(f->GridMag()->ColonnaDiCampo(QStringLiteral("CODICE")), false);
    f->close();
    delete f;
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int articoli = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    plat::ScriptedMessages messaggi;
    testing_support::ArticoliProva a(false);
    QElapsedTimer t;
    t.start();
    esegui(a, QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                             "INSERT INTO ANAMAG (ID, CODICE, TIPOARTICOLO, DESCRIZIONE1, STATUS, UDM, PREZZOVENDITA) VALUES "
                             "(:i + 1, 'ART' || LPAD(MOD(:i * 7919, %1), 6, '0'), IIF(MOD(:i, 10) = 0, 'F', 'C'), "
                             "'Articolo ' || :i, 0, 'NR', MOD(:i, 97) + 0.5); "
                             "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                             "(:i + 1, 1, 1, 'ART' || LPAD(MOD(:i * 7919, %1), 6, '0'), MOD(:i, 50)); "
                             "IF (MOD(:i, 10) = 0) THEN BEGIN "
                             "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                             "VALUES ('ART' || LPAD(MOD(:i * 7919, %1), 6, '0'), '0', 1, 'ART000001', 2); "
                             "INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                             "VALUES ('ART' || LPAD(MOD(:i * 7919, %1), 6, '0'), '0', 2, 'ART000002', 3); END "
                             "i = i + 1; END END")
                  .arg(articoli));
    std::printf("archive: %d articles with stock rows, %d with bills, generated in %.1f s\n", articoli, articoli / 10,
                double(t.elapsed()) / 1000.0);

    // Floor: a plain fetch of ANAMAG's first page on the same connection kind.
    auto** slot = a.modulo();
    warf::TTabXForm* ctx = (*slot)->Contesto();
    double floor = 0;
    {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT * FROM ANAMAG"));
        t.restart();
        int righe = 0;
        for (st.execQuery(); !st.eof() && righe < 100; st.next()) ++righe;
        floor = double(t.elapsed()) / 1000.0;
        st.close();
        tr.commit();
    }
    std::printf("floor, plain fetch of ANAMAG's first page: %.3f s\n", floor);
    {
        // The list statement alone, first page, default order.
        warf::TStatoListaMag stato;
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        stato.CampiAnaMag = warf::CampiTabella(ctx->IBDatabase1, tr, QStringLiteral("ANAMAG"));
        stato.CampiProgMag = warf::CampiTabella(ctx->IBDatabase1, tr, QStringLiteral("PROGMAG"));
        stato.Magazzino = stato.IDApertura = QStringLiteral("1");
        const warf::TFrammentoSql f = warf::ComponiSqlMag(stato);
        plat::Query q(&ctx->IBDatabase1, &tr);
        warf::ImpostaIstruzione(q, f.Testo, f.Parametri);
        t.restart();
        q.open();
        for (int i = 0; i < 100 && !q.eof(); ++i) q.next();
        std::printf("list statement alone, first page: %.3f s\n", double(t.elapsed()) / 1000.0);
        q.close();
        tr.commit();
    }
    apriEDipingi(a, false);   // warm-up (catalogue, layout rows)
    const double base = apriEDipingi(a, true);
    std::printf("TMagForm to first painted rows, default order: %.3f s (%.1f x floor)\n", base, floor > 0 ? base / floor : 0.0);
    const double ordinata = apriEDipingi(a, false);
    std::printf("TMagForm to first painted rows, stored sort on CODICE: %.3f s (%.1f x floor)\n", ordinata,
                floor > 0 ? ordinata / floor : 0.0);
    return 0;
}
