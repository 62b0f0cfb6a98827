// A transport note of 500 rows, each with four production tags (a material,
// its serial and value, its quantity, a processing), turned into a launch
// (RibaltaComanda: read the rows, scan the tags, write 500 products, 500
// materials and 500 processings in one transaction), beside the floor: the
// same launch rows written by prepared INSERTs in one transaction, their
// values known beforehand. Each run's launch is deleted outside its time.
//
// Usage: bench_ribalta_comanda [runs] (default 5).
#include <QApplication>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "production/data/SchemaProduzione.h"
#include "production/lancio/RibaltaComanda.h"

namespace {

// Sizes the note, the floor's loop and the counts verifica expects, so the three stay in step.
constexpr int kRighe = 500;

// Closes after each execution so the same statement can be bound and run again on the next turn of
// the loop.
void Esegui(plat::Statement& s) { s.execQuery(); s.close(); }

} // namespace

int main(int argc, char** argv)
{
    // A platform already chosen in the environment is kept; the default has to be set before
    // QApplication is constructed, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_ribalta_comanda");
    plat::setLibraryFormats();
    // Text that is not a number, zero or a negative count ends as one run: "abc" gives 0 from
    // atoi, raised to 1.
    const int volte = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    misure_documenti::Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaProduzione(s);
        a.inst.applyCompanySchema(s);
    }
    // The codes must match those used below: P is the article of each note row, A and L are named
    // in its tags and in the floor's literals.
    for (const char* c : {"P", "A", "L"})
        a.sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                             "'%1', 'Articolo %1', 'PZ', 22)")
                  .arg(QLatin1String(c)));
    const qint64 nota = a.nota(false);
    // Row 7, for example, carries <ART:A><SER:SA00007;10><Q UDM2:3><LAV:L;5>, so each row has a
    // serial of its own.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN WHILE (K <= %1) DO BEGIN "
                         "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, UDM, NOTE) VALUES "
                         "(%2, :K, 'P', 2, 'PZ', '<ART:A><SER:SA' || LPAD(:K, 5, '0') || ';10><Q UDM2:3><LAV:L;5>'); "
                         "K = K + 1; END END")
              .arg(kRighe)
              .arg(nota));
    plat::Database& db = (*a.contesto(a.utente))->IBDatabase1;

    // Handed to RibaltaComanda by each work run, then used by verifica as the code of the launch
    // to count.
    QString ultimo;
    // Empties the four tables whole, with no filter on the launch, and takes the header table
    // last. Nothing that must outlive a run can be kept in them.
    const auto elimina = [&] {
        a.sql(QStringLiteral("DELETE FROM STOPRODUZMATER"));
        a.sql(QStringLiteral("DELETE FROM STOPRODUZLAV"));
        a.sql(QStringLiteral("DELETE FROM RSTOPRODUZ"));
        a.sql(QStringLiteral("DELETE FROM STOPRODUZ"));
    };
    // The transaction is handed over unstarted and committed inside the measured time. The launch
    // stays in the tables, because verifica has to count it before removing it.
    const auto lavoro = [&] {
        plat::Transaction tr(&db);
        // Snapshot isolation, with a lock conflict failing at once instead of waiting; the floor
        // uses the same settings, so the two sides stay comparable.
        tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        const double ms = banco::Cronometra([&] {
            warf::RibaltaComanda(db, tr, {QStringLiteral("DDT"), QString(), QString::number(nota), a.utente}, ultimo);
            tr.commit();
        });
        return ms;
    };
    // Joins the three counts into one text, 500/500/500 when the launch is complete. An empty code
    // becomes -1 so the SQL stays well formed. The deletion comes after the count and before the
    // comparison, so a wrong launch is removed too.
    const auto verifica = [&] {
        const QString n = a.val(QStringLiteral("SELECT (SELECT COUNT(*) FROM RSTOPRODUZ WHERE CODICEPRODUZ = %1) || '/' || "
                                               "(SELECT COUNT(*) FROM STOPRODUZMATER WHERE CODICEPRODUZ = %1) || '/' || "
                                               "(SELECT COUNT(*) FROM STOPRODUZLAV WHERE CODICEPRODUZ = %1) FROM RDB$DATABASE")
                                    .arg(ultimo.isEmpty() ? QStringLiteral("-1") : ultimo));
        const QString atteso = QStringLiteral("%1/%1/%1").arg(kRighe);
        elimina();
        return n == atteso ? QString() : QStringLiteral("launch rows %1, expected %2").arg(n, atteso);
    };
    const auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        // Read once, before the timing starts, and shared by every material and processing row.
        const QDateTime ora = QDateTime::currentDateTime();
        const double ms = banco::Cronometra([&] {
            tr.start();
            plat::Statement s(&db, &tr), p(&db, &tr), m(&db, &tr), l(&db, &tr);
            // The generated code comes back through RETURNING and is read before the close; every
            // row written below needs it as CODICEPRODUZ.
            s.setSql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, LINEADOC, IDDOC, OPERATORE) VALUES "
                                    "(GEN_ID(CODICESTOPRODUZCOUNTER, 1), CURRENT_DATE, 'DDT1', :ID, :OP) RETURNING CODICE"));
            s.setParam(QStringLiteral("ID"), nota);
            s.setParam(QStringLiteral("OP"), a.utente);
            s.execQuery();
            const qint64 codice = s.field(0).asInt64();
            s.close();
            p.setSql(QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, ARTICOLO, QUANTITARICHIESTA, IDLANCIOMATER, "
                                    "NRIGADOC, UDM, VALORE_UNITARIO_DA_COMANDA) VALUES (:C, :N, 'P', 2, :G, :N, 'PZ', 20)"));
            m.setSql(QStringLiteral("INSERT INTO STOPRODUZMATER (ID, IDLANCIO, DATAORA, OPERATORE, CODICEMATER, QUANTITA, UDM, "
                                    "CODICEPRODUZ, LOTTO, SERIALE, PRODUZ_MULTI, VALORE) VALUES (GEN_ID(IDSTOPRODUZMATERCOUNTER, 1), "
                                    ":G, :T, :OP, 'A', 3, 'PZ', :C, 'SA000', :S, 1, 10)"));
            l.setSql(QStringLiteral("INSERT INTO STOPRODUZLAV (ID, IDLANCIO, DATAORA, OPERATORE, CODICELAV, QUANTITA, UDM, "
                                    "CODICEPRODUZ, VALORE) VALUES (GEN_ID(IDSTOPRODUZLAVCOUNTER, 1), :G, :T, :OP, 'L', 2, 'PZ', "
                                    ":C, 5)"));
            // The row number also serves as the group: product 7 gets IDLANCIOMATER 7, and its
            // material and processing get IDLANCIO 7.
            for (int k = 1; k <= kRighe; ++k) {
                p.setParam(QStringLiteral("C"), codice);
                p.setParam(QStringLiteral("N"), k);
                p.setParam(QStringLiteral("G"), k);
                Esegui(p);
                // Only the parameters that both statements have are bound here; the serial exists
                // in the material's INSERT alone and is bound after this loop.
                for (plat::Statement* d : {&m, &l}) {
                    d->setParam(QStringLiteral("G"), k);
                    d->setParam(QStringLiteral("T"), ora);
                    d->setParam(QStringLiteral("OP"), a.utente);
                    d->setParam(QStringLiteral("C"), codice);
                }
                // Padded to five digits as in the note's tags: 7 gives SA00007.
                m.setParam(QStringLiteral("S"), QStringLiteral("SA%1").arg(k, 5, 10, QLatin1Char('0')));
                Esegui(m);
                Esegui(l);
            }
            tr.commit();
        });
        // Runs after the clock has stopped, so the next run of either side finds the launch tables
        // empty.
        elimina();
        return ms;
    };
    // The 500 in the name and in the description is plain text: it does not follow kRighe.
    b.Figura("bench_ribalta_comanda_500_righe", 3, "the same header, 500 products, 500 materials and 500 processings written "
                                             "by prepared INSERTs in one transaction",
             volte, pavimento, lavoro, verifica);
    a.TearDown();
    return 0;
}
