// The web exports of a register of 100,000 articles, each from its button
// to the file written whole:
// - the web catalogue ("&Export": the file, no server to upload to, the
//   site's helper a program that ends at once, the history row), beside a
//   plain fetch of the same ANAMAG columns and rows (the floor);
// - the sales file for a price band ("Esporta": stock rows of the current
//   warehouse, usable quantity, the band's net price by the price
//   procedure), beside a plain fetch of the same ANAMAG and PROGMAG rows
//   with the procedure's price of each, which every line needs (the
//   floor); the procedure's share of the work is printed, and the work
//   against the fetch without it.
//
// Usage: bench_export_web [articles] [runs] (default 100,000, 5).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <memory>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "channels/web/export/ExportVenditaWeb.h"
#include "channels/web/export/ExportWeb.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

namespace {

using misure_documenti::Archivio;

// Every row of the statement fetched, each column read; the rows.
qint64 leggiTutto(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    // Read-committed and read-only: the fetch sees what other transactions have committed up to
    // then and takes no write locks on the rows it reads.
    tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                            QStringLiteral("isc_tpb_read")};
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    qint64 n = 0;
    for (st.execQuery(); !st.eof(); st.next()) {
        // Turning each non-null value into text makes the floor pay for decoding the columns, not
        // just for moving the cursor; the text itself is dropped.
        for (int i = 0; i < st.fieldCount(); ++i)
            if (!st.field(i).isNull()) (void)st.field(i).asString();
        ++n;
    }
    // The statement runs inside this transaction, so its cursor is closed before the commit.
    st.close();
    tr.commit();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is built, so this must come first.
    // A platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_export_web");
    plat::setLibraryFormats();
    const auto [articoli, volte] = misure_documenti::RigheEVolte(argc, argv, 100000, 5);
    Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraProcedurePrezziDimostrative(s);
        warf::DichiaraSchemaExportWeb(s);
        a.inst.applyCompanySchema(s);
    }
    // Both tables start empty because the checks below compare exact line counts: an article left
    // from the setup would add a line to the exports.
    a.sql("DELETE FROM ANAMAG");
    a.sql("DELETE FROM PROGMAG");
    // One article and one stock row for each number, written in a single block on the server.
    // Article 6, for example, gets code W6, second code BG96, class C6, supplier price 16, sale
    // price 21, status 2 and quantity 6. Status cycles through 0 to 3, so only half of the
    // articles pass the catalogue's filter.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, CODICE2, CODICE3, DESCRIZIONE1, DESCRIZIONE2, UDM, CLASSIFICAZIONE1, "
                         "CLASSIFICAZIONE2, PREZZOLISTINOFORNITORE, PREZZOVENDITA, STATUS) VALUES (:I, 'W' || :I, "
                         "IIF(MOD(:I, 3) = 0, 'BG9' || :I, NULL), '80' || :I, 'Articolo; numero ' || :I, 'Seconda riga', 'PZ', "
                         "'C' || MOD(:I, 50), 'G' || MOD(:I, 20), 10 + MOD(:I, 7), 15 + MOD(:I, 11), MOD(:I, 4)); "
                         "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, QNOECOMMERCECLI) "
                         "VALUES (:I, 1, 0, 'W' || :I, '', MOD(:I, 9), MOD(:I, 2)); I = I + 1; END END")
              .arg(articoli));
    a.sql("INSERT INTO CLASSIFICAZIONE1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'C1', 'Ferramenta')");
    // Band 1 leads to price list 900, which has a discount of 10. The sales export below is run
    // for this band.
    a.sql("INSERT INTO FASCESC (ID, NOME) VALUES (1, 'Web')");
    a.sql("INSERT INTO LISTSC (ID, NOME) VALUES (900, 'Listino web')");
    a.sql("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (1, 900, 1)");
    a.sql("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1) VALUES (900, 10)");
    // Only odd articles get a net price in list 900 (W1, W3, W5 and so on), so the price procedure
    // meets articles with a net row and articles without one.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (900, 'W' || :I, '0', 9); "
                         "I = I + 2; END END")
              .arg(articoli));
    // The trailing slash matters: file names are appended to this folder as plain text.
    const QString cartella = a.inst.programFolder() + QStringLiteral("web/");
    QDir().mkpath(cartella);
    plat::setProgramFolder(a.inst.programFolder());
    // Linking fails when the name is already taken, so a link left by an earlier run is removed
    // first.
    QFile::remove(a.inst.programFolder() + QStringLiteral("Pingora"));
    if (!QFile::link(QStringLiteral("/bin/true"), a.inst.programFolder() + QStringLiteral("Pingora")))
        b.Fallito(QStringLiteral("cannot link the helper's stand-in"));
    a.impostazione(QStringLiteral("EW_HOSTFTP"), QStringLiteral("127.0.0.1:1"));
    a.impostazione(QStringLiteral("EW_DESTINAZFILE"), cartella + QStringLiteral("catalogo.csv"));
    a.impostazione(QStringLiteral("EW_ACQFILE"), QStringLiteral("http://127.0.0.1:1/aggCatalogo.php"));

    auto* dm = new warf::TDataModuleWarf(a.contesto(a.utente));
    // The generated stock rows all belong to warehouse 1, so it has to be the current one for the
    // sales file to find them.
    dm->SettaMagazzinoCorrente(QStringLiteral("1"));
    // The forms receive the address of this pointer, so it is declared outside their blocks and
    // outlives both of them.
    warf::TDataModuleBase* slot = dm;
    warf::TTabXForm& ctx = *dm->Contesto();
    // The same status filter as the catalogue's floor: with 10 articles, numbers 3, 4, 7 and 8
    // pass, so 4 lines are expected.
    const qint64 inVendita =
        a.val(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE STATUS IS NULL OR STATUS IN (0, 3)")).toLongLong();
    // Lines are counted by their newline characters. A file that cannot be opened gives -1, which
    // matches no expected count, so a missing export fails the check.
    auto righeFile = [](const QString& f) {
        QFile x(f);
        if (!x.open(QIODevice::ReadOnly)) return qint64(-1);
        return qint64(x.readAll().count('\n'));
    };

    // ---------------------------------------------------------------- catalogue
    {
        warf::TExportWebForm f(&slot);
        b.Risposta(QStringLiteral("Effettuare l'esportazione?"), plat::mrYes);
        b.Atteso(QStringLiteral("Export effettuato"));
        // The upload has no server to reach here: the transfer form says so.
        b.Atteso(QStringLiteral("Connessione Internet non riuscita"));
        // After the goal come the floor, the work and the check, in that order; the check returns
        // an empty text when the result is right.
        b.Figura(
            "bench_export_web_catalogo", 3, "a plain fetch of the same ANAMAG columns and rows", volte,
            [&] {
                return banco::Cronometra([&] {
                    leggiTutto(ctx.IBDatabase1,
                               QStringLiteral("SELECT CODICE, ESTENSIONE, CODICE2, DESCRIZIONE1, DESCRIZIONE2, UDM, "
                                              "CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4, "
                                              "CLASSIFICAZIONE5, CLASSIFICAZIONE6, PREZZOLISTINOFORNITORE, PREZZOVENDITA, "
                                              "CODICEPRECEDENTE, ESTCODICEPRECEDENTE, CODICESOSTITUENTE, ESTCODICESOSTITUENTE "
                                              "FROM ANAMAG WHERE STATUS IS NULL OR STATUS IN (0, 3) ORDER BY CODICE, ESTENSIONE"));
                });
            },
            [&] {
                // Removed before the clock starts, so the deletion is not timed and the check
                // cannot count the lines of an earlier run.
                QFile::remove(cartella + QStringLiteral("catalogo.csv"));
                return banco::Cronometra([&] { f.ButtonExportClick(); });
            },
            [&]() -> QString {
                const qint64 n = righeFile(cartella + QStringLiteral("catalogo.csv"));
                return n == inVendita ? QString() : QStringLiteral("%1 catalogue lines of %2").arg(n).arg(inVendita);
            });
    }

    // ---------------------------------------------------------------- sales file
    {
        warf::TExportVenditaWebForm f(&slot);
        f.EditFileExport->setText(cartella + QStringLiteral("vendita.csv"));
        f.EditFasciaNetto->setText(QStringLiteral("1"));
        b.Atteso(QStringLiteral("Operazione completata"));
        // ANAMAG's extension is null here while PROGMAG's is an empty string. A plain equality
        // would never hold against null and the join would return no rows, hence the COALESCE on
        // both sides.
        const QString unione = QStringLiteral(
            " FROM ANAMAG A JOIN PROGMAG P ON P.MAGAZZINO = 1 AND P.IDAPERTURA = 0 AND P.CODICE = A.CODICE AND "
            "COALESCE(P.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '')");
        const QString colonne = QStringLiteral(
            "SELECT A.CODICE, A.ESTENSIONE, A.CODICE2, A.UDM, A.PREZZOLISTINOFORNITORE, A.CODICE3, A.DESCRIZIONE1, "
            "P.QNOECOMMERCECLI, P.QUANTITAPRESENTE");
        // It starts with a comma so that it can be put between the columns and the join, or left
        // out. FIRST 1 keeps the subquery to a single value, as a column requires.
        const QString procedura = QStringLiteral(
            ", (SELECT FIRST 1 X.PREZZOSCONTATO FROM TROVAPREZZICONSCONTI(1, A.CODICE, '0', 1, CURRENT_DATE) X)");
        const banco::Banco::Esito e = b.Figura(
            "bench_export_web_vendita", 3,
            "a plain fetch of the same ANAMAG and PROGMAG rows with the band's net price of each by the price procedure",
            volte, [&] { return banco::Cronometra([&] { leggiTutto(ctx.IBDatabase1, colonne + procedura + unione); }); },
            [&] {
                QFile::remove(cartella + QStringLiteral("vendita.csv"));
                return banco::Cronometra([&] { f.ButtonEsportaClick(); });
            },
            [&]() -> QString {
                const qint64 n = righeFile(cartella + QStringLiteral("vendita.csv"));
                // No status filter applies here: the file must have a line for each article and
                // one more, 100,001 for 100,000 articles.
                return n == articoli + 1 ? QString() : QStringLiteral("%1 sales lines of %2").arg(n).arg(articoli + 1);
            });
        std::vector<double> con, senza;
        // The two fetches alternate, so a slow spell of the machine tends to weigh on both medians
        // rather than on one.
        for (int i = 0; i < banco::Banco::Volte(volte); ++i) {
            senza.push_back(banco::Cronometra([&] { leggiTutto(ctx.IBDatabase1, colonne + unione); }));
            con.push_back(banco::Cronometra([&] { leggiTutto(ctx.IBDatabase1, colonne + procedura + unione); }));
        }
        // The procedure's time is taken as the difference between the two medians. With 900 ms
        // with it, 300 ms without and a work of 1,200 ms, its share is 600 / 1,200, or 50%, and
        // the work is 4.00 times the plain fetch.
        const double quota = (banco::Mediana(con) - banco::Mediana(senza)) / e.Lavoro;
        std::fprintf(stderr, "  export_web_vendita: the price procedure takes %.0f%% of the work (%.0f ms of %.0f ms); "
                             "the work is %.2f times the fetch without it\n",
                     100.0 * quota, banco::Mediana(con) - banco::Mediana(senza), e.Lavoro, e.Lavoro / banco::Mediana(senza));
    }
    // Deleted by hand once both forms are gone, since they use it through the slot, and before the
    // archive is torn down. The context reference taken from it ends here too.
    delete dm;
    a.TearDown();
    return 0;
}
