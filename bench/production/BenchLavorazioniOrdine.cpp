// The shop floor of a customer order: an order of 200 kit heads of five
// steps each launched (1,000 launch rows, 1,000 step barcodes, 200 article
// serials), and the work units of an order of 300 rows of three components
// each, every component made in three steps (900 units, 2,700 steps); each
// beside its floor, the same rows written by prepared INSERTs (and the
// serial updates) in one transaction with their values known beforehand.
// Each run's rows are deleted outside its time.
//
// Usage: bench_lavorazioni_ordine [runs] (default 5).
#include <QApplication>

#include "articles/bom/TagDistintaDescrizione.h"
#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "production/data/SchemaProduzione.h"
#include "production/lavorazioni/LavorazioniOrdine.h"

namespace {

// The launch side makes 200 × 5 = 1,000 steps. Only the last step of a kit is terminal, so it gets
// 200 serials, one per head.
constexpr int kTeste = 200, kPassiKit = 5;
// The unit side makes 300 × 3 = 900 units and 900 × 3 = 2,700 step rows. verificaUnita derives its
// expected counts from these constants, but the figure's description spells the numbers out and
// has to be changed with them.
constexpr int kRighe = 300, kComponenti = 3, kPassiComponente = 3;

// Runs a prepared statement that gives nothing back and closes it, ready for the next parameters.
// The INSERTs with RETURNING do not go through here, because their field must be read between the
// execution and the close.
void Esegui(plat::Statement& s)
{
    s.execQuery();
    s.close();
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, since Qt picks its platform plugin there. A platform
    // already given in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_lavorazioni_ordine");
    plat::setLibraryFormats();
    // Text that is not a number reads as 0 and is raised to 1, so at least one run is made.
    const int volte = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    misure_documenti::Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaProduzione(s);
        a.inst.applyCompanySchema(s);
    }
    warf::TTabXForm* ctx = *a.contesto(a.utente);
    // The floors write through the same connection that the context hands to the work.
    plat::Database& db = ctx->IBDatabase1;
    // The deleted rows of the run before are collected outside the times.
    const auto spazza = [&] {
        // RIGHEORDC is in the list because setting and clearing SERIALE leaves old row versions
        // behind, just as the deletes do in the other tables.
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); },
                               {"LANCI", "BARCODEUNICILAV", "UNITALAV", "RIGHEORDC", "ORDC"});
    };

    // ---- the launch: kits K001..K200, five steps each, the last terminal.
    const qint64 ordineKit = a.ordine();
    a.sql(QStringLiteral("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('L1', 'Lavoro')"));
    for (int k = 1; k <= kTeste; ++k) {
        const QString kit = QStringLiteral("K%1").arg(k, 3, 10, QLatin1Char('0'));
        // The sequences run 10, 20, 30, 40, 50, and CHECKFINE is 1 only at 50, the fifth step.
        for (int p = 1; p <= kPassiKit; ++p)
            a.sql(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA, CODICELAVORAZIONE, CHECKFINE) VALUES "
                                 "(GEN_ID(IDDISTLAVCOUNTER, 1), '%1', %2, 'L1', '%3')")
                      .arg(kit)
                      .arg(p * 10)
                      .arg(p == kPassiKit ? 1 : 0));
        // The order row number equals the number in the kit's code (K017 is on row 17). The floor
        // relies on this to find the row that takes a serial.
        a.rigaOrdine(ordineKit, k, QString(),
                     warf::distinta::ComponiTestataKit(warf::distinta::TipoTestataKit::SenzaPrezzi, kit, QStringLiteral("0"),
                                                       QStringLiteral("2")),
                     0, 0);
    }
    // Puts the archive back to its state before a launch. The two tables are emptied whole, with
    // no filter on the order, and verificaLancio likewise counts them whole.
    const auto eliminaLancio = [&] {
        a.sql(QStringLiteral("DELETE FROM BARCODEUNICILAV"));
        a.sql(QStringLiteral("DELETE FROM LANCI"));
        a.sql(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = NULL WHERE CODICEDOCUMENTO = %1").arg(ordineKit));
        spazza();
    };
    // The steps as the launch reads them, for the floor.
    struct Passo {
        QString kit;
        qint64 id;
        int terminale;
        // Order row of the kit, taken from its code: K017 without its first letter gives 17.
        int nriga;
    };
    std::vector<Passo> passi;
    {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement s(&db, &tr);
        // Read here, while DISTLAV holds only the kits' steps: the components' steps are added
        // further down and would otherwise enter the floor. The order by sequence puts each kit's
        // terminal step last.
        s.setSql(QStringLiteral("SELECT CODICEARTICOLO, ID, CHECKFINE FROM DISTLAV ORDER BY CODICEARTICOLO, SEQUENZA"));
        for (s.execQuery(); !s.eof(); s.next())
            passi.push_back({s.field(0).asString().trimmed(), s.field(1).asInt64(), s.field(2).asString().trimmed().toInt(),
                             s.field(0).asString().mid(1).toInt()});
        tr.commit();
    }
    // The clean-up comes before the timed part and not after it, so the rows of a run are still
    // there when verificaLancio counts them.
    const auto lancio = [&] {
        eliminaLancio();
        return banco::Cronometra([&] { warf::LanciaOrdine(ctx, ordineKit); });
    };
    // For each step, writes the launch row, then the serial update if the step is terminal, then
    // the step row that carries the launch row's ID. Preparing the statements and the commit fall
    // inside the time.
    const auto pavimentoLancio = [&] {
        eliminaLancio();
        return banco::Cronometra([&] {
            plat::Transaction tr(&db);
            // A snapshot transaction that fails at once on a lock conflict instead of waiting, so
            // no lock wait can slip into the time.
            tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
            tr.start();
            plat::Statement l(&db, &tr), x(&db, &tr), u(&db, &tr);
            // The ID is drawn by the engine and returned, because the step row needs it both as
            // its key and inside its barcode.
            l.setSql(QStringLiteral("INSERT INTO LANCI (ID, ORDINE, CODICEARTICOLO, ESTENSIONECODICE, CODICELAVORAZIONE, "
                                    "LAVORAZIONE, CENTRODICOSTO, QUANTITA) VALUES (GEN_ID(IDLANCICOUNTER, 1), :O, :A, NULL, "
                                    ":L, 'L1', NULL, 2) RETURNING ID"));
            x.setSql(QStringLiteral("INSERT INTO BARCODEUNICILAV (IDLAVORAZIONE, DATAORACREAZIONE, OPERATORECREAZIONE, "
                                    "BARCODELAVORAZIONE, CLIENTE, ORDINE, CODICEARTICOLO, LAVORAZIONE, QUANTITA, "
                                    "QUANTITALAVORATA, STATUS, TERMINALE, BARCODEORDINE, BARCODEARTICOLO) VALUES (:ID, "
                                    "CURRENT_TIMESTAMP, 1, :B, '1000', :O, :A, 'L1', 2, 0, 'DaIniziare', :T, :BO, :BA)"));
            u.setSql(QStringLiteral("UPDATE RIGHEORDC SET SERIALE = :S WHERE CODICEDOCUMENTO = :O AND NRIGA = :N"));
            qint64 seriale = 0;
            for (const Passo& p : passi) {
                l.setParam(QStringLiteral("O"), ordineKit);
                l.setParam(QStringLiteral("A"), p.kit);
                l.setParam(QStringLiteral("L"), p.id);
                l.execQuery();
                const qint64 id = l.field(0).asInt64();
                l.close();
                // Declared anew for each step, so that a step that is not terminal stores NULL in
                // both barcodes and not those of the kit before.
                QVariant bo, ba;
                if (p.terminale) {
                    // Raised before use, so the first kit gets ART000000001. With the steps in kit
                    // order, K017 gets ART000000017, which goes on row 17.
                    ba = QStringLiteral("ART%1").arg(++seriale, 9, 10, QLatin1Char('0'));
                    bo = QStringLiteral("ORD%1").arg(ordineKit, 9, 10, QLatin1Char('0'));
                    u.setParam(QStringLiteral("S"), ba);
                    u.setParam(QStringLiteral("O"), ordineKit);
                    u.setParam(QStringLiteral("N"), p.nriga);
                    Esegui(u);
                }
                x.setParam(QStringLiteral("ID"), id);
                x.setParam(QStringLiteral("B"), QStringLiteral("LAV%1").arg(id, 9, 10, QLatin1Char('0')));
                x.setParam(QStringLiteral("O"), ordineKit);
                x.setParam(QStringLiteral("A"), p.kit);
                x.setParam(QStringLiteral("T"), p.terminale);
                x.setParam(QStringLiteral("BO"), bo);
                x.setParam(QStringLiteral("BA"), ba);
                Esegui(x);
            }
            tr.commit();
        });
    };
    const auto verificaLancio = [&] {
        const QString n = a.val(QStringLiteral("SELECT (SELECT COUNT(*) FROM LANCI) || '/' || (SELECT COUNT(*) FROM BARCODEUNICILAV) "
                                               "|| '/' || (SELECT COUNT(*) FROM RIGHEORDC WHERE SERIALE IS NOT NULL) FROM RDB$DATABASE"));
        // Both places marked %1 take the same number, which gives 1000/1000/200.
        const QString atteso = QStringLiteral("%1/%1/%2").arg(kTeste * kPassiKit).arg(kTeste);
        return n == atteso ? QString() : QStringLiteral("launch rows %1, expected %2").arg(n, atteso);
    };
    b.Figura("bench_lavorazioni_ordine_lancio_200x5", 3,
             "the same 1,000 launch rows, 1,000 step rows and 200 serial updates by prepared INSERTs in one transaction",
             volte, pavimentoLancio, lancio, verificaLancio);
    // The last run's rows go before the second measure, since eliminaUnita does not empty LANCI or
    // clear the serials.
    eliminaLancio();

    // ---- the work units: P with C1..C3, each made in three steps.
    const qint64 ordineUnita = a.ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    for (int c = 1; c <= kComponenti; ++c) {
        a.sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                             "VALUES ('P', '0', %1, 'C%1', 1)")
                  .arg(c));
        for (int p = 1; p <= kPassiComponente; ++p) {
            a.sql(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA, CODICELAVORAZIONE) VALUES "
                                 "(GEN_ID(IDDISTLAVCOUNTER, 1), 'C%1', %2, 'L1')")
                      .arg(c)
                      .arg(p));
            // A GEN_ID step of 0 reads the generator without moving it, so this row names the
            // DISTLAV row just inserted. Nothing else may draw from that generator between the two
            // statements.
            a.sql(QStringLiteral("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE, QUANTITA) VALUES "
                                 "(GEN_ID(IDDISTLAVCOUNTER, 0), 1, 'X%1%2', 1)")
                      .arg(c)
                      .arg(p));
        }
    }
    for (int r = 1; r <= kRighe; ++r) a.rigaOrdine(ordineUnita, r, QStringLiteral("P"), QStringLiteral("P"), 2, 0);
    // Leaves the order and its rows in place, so every run populates the units of the same 300
    // rows.
    const auto eliminaUnita = [&] {
        a.sql(QStringLiteral("DELETE FROM BARCODEUNICILAV"));
        a.sql(QStringLiteral("DELETE FROM UNITALAV"));
        spazza();
    };
    const auto unita = [&] {
        eliminaUnita();
        return banco::Cronometra([&] { warf::PopolaUnitaLav(ctx, ordineUnita, {}); });
    };
    // Writes each unit first, then its three steps with the unit's returned code, all in one
    // transaction as in the launch's floor.
    const auto pavimentoUnita = [&] {
        eliminaUnita();
        return banco::Cronometra([&] {
            plat::Transaction tr(&db);
            tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
            tr.start();
            plat::Statement un(&db, &tr), x(&db, &tr);
            un.setSql(QStringLiteral("INSERT INTO UNITALAV (CODICEUNITALAV, CODICEORDINE, RIGAORDINE, ARTICOLO, COMPONENTE, "
                                     "QUANTITARICHIESTA, PRESENTECATENA) VALUES (GEN_ID(CODICEUNITALAVCOUNTER, 1), :O, :R, 'P', "
                                     ":C, 2, 1) RETURNING CODICEUNITALAV"));
            x.setSql(QStringLiteral("INSERT INTO BARCODEUNICILAV (IDLAVORAZIONE, DATAORACREAZIONE, OPERATORECREAZIONE, "
                                    "BARCODELAVORAZIONE, CLIENTE, ORDINE, CODICEARTICOLO, LAVORAZIONE, QUANTITA, STATUS, "
                                    "IDUNITALAV, ARTICOLOPRECEDENTE) VALUES (GEN_ID(BARCODELAVUNITACOUNTER, 1), "
                                    "CURRENT_TIMESTAMP, 1, :B, '1000', :O, :A, 'L1', 2, 'DaIniziare', :U, :P)"));
            for (int r = 1; r <= kRighe; ++r)
                for (int c = 1; c <= kComponenti; ++c) {
                    un.setParam(QStringLiteral("O"), ordineUnita);
                    un.setParam(QStringLiteral("R"), r);
                    un.setParam(QStringLiteral("C"), QStringLiteral("C%1").arg(c));
                    un.execQuery();
                    const qint64 u = un.field(0).asInt64();
                    un.close();
                    for (int p = 1; p <= kPassiComponente; ++p) {
                        // The unit's code times ten plus the step: unit 47, step 2 gives
                        // LV0000000472. The codes stay distinct while a component has fewer than
                        // ten steps.
                        x.setParam(QStringLiteral("B"), QStringLiteral("LV%1").arg(u * 10 + p, 10, 10, QLatin1Char('0')));
                        x.setParam(QStringLiteral("O"), ordineUnita);
                        // Each step turns its preceding article into the next, and the last one
                        // yields the component itself. For C2 the chain is X21 to X22, X22 to X23,
                        // X23 to C2.
                        x.setParam(QStringLiteral("A"), p < kPassiComponente ? QStringLiteral("X%1%2").arg(c).arg(p + 1)
                                                                             : QStringLiteral("C%1").arg(c));
                        x.setParam(QStringLiteral("U"), u);
                        x.setParam(QStringLiteral("P"), QStringLiteral("X%1%2").arg(c).arg(p));
                        Esegui(x);
                    }
                }
            tr.commit();
        });
    };
    const auto verificaUnita = [&] {
        const QString n = a.val(QStringLiteral("SELECT (SELECT COUNT(*) FROM UNITALAV) || '/' || (SELECT COUNT(*) FROM "
                                               "BARCODEUNICILAV) FROM RDB$DATABASE"));
        // Gives 900/2700. Both tables are counted whole, so rows left from another run would show
        // here as well.
        const QString atteso = QStringLiteral("%1/%2").arg(kRighe * kComponenti).arg(kRighe * kComponenti * kPassiComponente);
        return n == atteso ? QString() : QStringLiteral("unit rows %1, expected %2").arg(n, atteso);
    };
    b.Figura("bench_lavorazioni_ordine_unita_300x3x3", 3,
             "the same 900 units and 2,700 step rows by prepared INSERTs in one transaction", volte, pavimentoUnita, unita,
             verificaUnita);
    a.TearDown();
    return 0;
}
