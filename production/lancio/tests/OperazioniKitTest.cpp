// The kit bookkeeping on the serial register: which unit an unload
// consumes, how many units a bill row asks, what a stitched kit costs, and
// that every operation writes all of itself or nothing.
#include <gtest/gtest.h>

#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "production/lancio/OperazioniKit.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "testing/documents/ArchivioSerialiRighe.h"

using namespace warf;

namespace {

// Runs the kit operations on a transaction of their own while the cases prepare their rows beside
// it through `sql`. The operations do not commit, so what they wrote is read back with `leggi`, on
// the same transaction. The small wrappers fix the arguments the cases do not vary: article "A"
// for unloads, "K" for kits, causals SPR and CPR.
class Kit : public testing_support::ConProduzione<testing_support::ArchivioSerialiRighe> {
protected:
    void SetUp() override
    {
        ConProduzione::SetUp();
        ctx = *contesto(utente);
        tr = std::make_unique<plat::Transaction>(&ctx->IBDatabase1);
        // Read committed: the rows the cases write beside it count.
        tr->params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
        // The parameters go in before the start, since a transaction takes its isolation when it
        // begins. With "nowait" a row locked elsewhere is an error at once, so a conflict fails
        // the case and does not hang it.
        tr->start();
        kit = std::make_unique<TOperazioniKit>(ctx, ctx->IBDatabase1, *tr, 1);
    }
    void TearDown() override
    {
        // The operations object was built on `*tr`, so it goes first; the transaction is then
        // ended and freed before the base fixture takes its archive down.
        kit.reset();
        tr->forceEnd();
        tr.reset();
        ConProduzione::TearDown();
    }
    // A unit of the register; its code.
    qint64 unita(const char* articolo, const char* data, double prezzo, int presente = 1)
    {
        // The code comes from the register's generator, so codes rise in the order of the calls,
        // whatever creation dates the cases give.
        const qint64 c = val(QStringLiteral("SELECT GEN_ID(CODICEANASERMAGCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        // The two texts are passed in one `arg` call and fill %2 and %3 together. `unita("A",
        // "2024-03-10", 3)` becomes VALUES (c, 'A', '2024-03-10', 'C', 1, 3): present unless told
        // otherwise.
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEARTICOLO, DATACREAZIONE, TIPOARTICOLO, PRESENTE, "
                           "PREZZOACQUISTO) VALUES (%1, '%2', '%3', 'C', %4, %5)")
                .arg(c)
                .arg(QString::fromLatin1(articolo), QString::fromLatin1(data))
                .arg(presente)
                .arg(prezzo));
        return c;
    }
    // A unit already consumed by a production unload, at `importo`.
    void consumata(const char* articolo, double importo)
    {
        // Two rows make a consumed unit: the register row with PRESENTE 0 and an SPR movement
        // carrying the amount. The date, 1 March 2024, comes before the stitch date that `cuci`
        // passes, 1 July.
        const qint64 c = unita(articolo, "2024-03-01", importo, 0);
        sql(QStringLiteral("INSERT INTO MOVSERMAG (CODICEMOVIMENTO, CODICESERIALE, CAUSALE, DATA, IMPORTO, CODMOVAGGREGATO) "
                           "VALUES (GEN_ID(CODICEMOVSERMAGCOUNTER, 1), %1, 'SPR', '2024-03-01', %2, 1)")
                .arg(c)
                .arg(importo));
    }
    // A read on the operations' transaction (what they wrote, uncommitted).
    QString leggi(const QString& s)
    {
        // No row and a NULL field both come back as an empty string, so an expected "" in the
        // cases covers either of them.
        plat::Statement st(&ctx->IBDatabase1, tr.get());
        st.setSql(s);
        st.execQuery();
        return st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString();
    }
    bool scarica(QString& seriale, const QDate& data, QString& m, double& importo, const QString& nome = QStringLiteral("op"))
    {
        // `seriale` receives the code of the unit taken. A code left in it by an earlier call does
        // not pin the choice: the date case calls again with the first unit's code still there and
        // gets the second.
        return kit->CreaScaricoComponente(seriale, QStringLiteral("A"), QString(), data, QStringLiteral("SPR"), nome, QString(),
                                          77, QStringLiteral("0"), QStringLiteral("10"), m, importo);
    }
    bool cuci(const QString& serialeKit, double& importo, QString& m)
    {
        return kit->CuciKitConComponenti(QStringLiteral("K"), QString(), serialeKit, QStringLiteral("CPR"),
                                         QStringLiteral("SPR"), QDate(2024, 7, 1), importo, m);
    }
    QString nuovoKit()
    {
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a function that returns one. A failed load therefore still hands back whatever `s`
        // holds.
        QString s, m;
        EXPECT_TRUE(kit->CreaKitAnaSerMagCarico(s, QStringLiteral("K"), QString(), QDate(2024, 7, 1), QStringLiteral("CPR"),
                                                QStringLiteral("GIRO PER KIT "), QString(), 88, m, QStringLiteral("0"),
                                                QStringLiteral("10")))
            << m.toStdString();
        return s;
    }
    TTabXForm* ctx = nullptr;
    // Declared before `kit`, so that member destruction, which runs in reverse, also drops the
    // operations before their transaction.
    std::unique_ptr<plat::Transaction> tr;
    std::unique_ptr<TOperazioniKit> kit;
};

TEST(UnitaQuantita, AHalfGoesToTheEvenNumber)
{
    // Plain rounding up of halves would give 3 for 2.5 and 1 for 0.5; here both go down to the
    // even neighbour, while 1.5 and 3.5 go up to 2 and 4. Halves are exact in binary, so no
    // representation error decides these cases.
    const std::vector<std::pair<double, int>> casi = {{2, 2}, {2.4, 2}, {2.5, 2}, {1.5, 2}, {3.5, 4}, {0.4, 0}, {0.5, 0}};
    for (const auto& [q, n] : casi) EXPECT_EQ(UnitaQuantita(q), n) << q;
}

TEST(ListaCausali, BlanksAndEmptyFieldsAreDroppedAndAnEmptyListMeansNoCausal)
{
    // Split at the semicolons this gives " S1", " ", "S 2" and an empty tail. Blanks go inside a
    // code too, so "S 2" becomes "S2", and the two fields left empty disappear.
    EXPECT_EQ(ListaCausali(QStringLiteral(" S1; ;S 2;")), QStringList({QStringLiteral("S1"), QStringLiteral("S2")}));
    std::vector<std::pair<QString, QVariant>> p;
    // An empty list must not produce "IN ()", which is not valid SQL. The condition becomes IS
    // NULL and adds no parameter, as the count at the end confirms.
    EXPECT_EQ(CondizioneCausali(QStringLiteral("CAUSALE"), {}, QStringLiteral("C"), p), QStringLiteral("CAUSALE IS NULL"));
    // The quote in the causal stays out of the SQL text: the condition names a parameter, built
    // from the prefix "C" and the position 0, and the value goes into `p`.
    EXPECT_EQ(CondizioneCausali(QStringLiteral("CAUSALE"), {QStringLiteral("X'")}, QStringLiteral("C"), p),
              QStringLiteral("CAUSALE IN (:C0)"));
    EXPECT_EQ(p.size(), 1u);
}

TEST_F(Kit, AnUnloadConsumesTheOldestUnitCreatedByItsDate)
{
    // The latest unit is inserted first and so has the lowest code. Picking by code or by
    // insertion order would return it, and the case would fail; the creation date has to decide.
    const qint64 tardi = unita("A", "2024-03-10", 3);
    const qint64 primo = unita("A", "2024-03-01", 1);
    const qint64 secondo = unita("A", "2024-03-05", 2);
    QString s, m;
    double importo = 0;
    // The apostrophe in the operation's name would close an SQL literal. It is stored as an acute
    // accent, which the next read expects.
    ASSERT_TRUE(scarica(s, QDate(2024, 3, 6), m, importo, QStringLiteral("L'operazione"))) << m.toStdString();
    EXPECT_EQ(s.toLongLong(), primo);
    EXPECT_DOUBLE_EQ(importo, 1);
    EXPECT_EQ(leggi(QStringLiteral("SELECT NOMEOPERAZIONE || ' ' || CODMOVAGGREGATO || ' ' || CAST(IMPORTO AS NUMERIC(9,2)) "
                                   "FROM MOVSERMAG")),
              QString::fromUtf8("L´operazione 77 1.00"));
    // The unit leaves the stock and takes the last two values `scarica` passes, "0" in
    // CODICEELABSCAR and "10" in RIFLSCARICAMENTO.
    EXPECT_EQ(leggi(QStringLiteral("SELECT PRESENTE || ' ' || CODICEELABSCAR || ' ' || RIFLSCARICAMENTO FROM ANASERMAG WHERE "
                                   "CODICESERIALE = %1")
                        .arg(primo)),
              "0 0 10");
    ASSERT_TRUE(scarica(s, QDate(2024, 3, 6), m, importo));
    EXPECT_EQ(s.toLongLong(), secondo);
    // The unit of 10 March is never consumed by an unload of the 6th.
    EXPECT_FALSE(scarica(s, QDate(2024, 3, 6), m, importo));
    EXPECT_TRUE(m.startsWith(QStringLiteral("Elaborazione fallita: non è possibile trovare un seriale compatibile con lo scarico "
                                            "del componente A  (codice movimento: 77)")))
        << m.toStdString();
    EXPECT_EQ(leggi(QStringLiteral("SELECT PRESENTE FROM ANASERMAG WHERE CODICESERIALE = %1").arg(tardi)), "1");
}

TEST_F(Kit, AStitchTakesTheBillsWholeUnitsAndCostsTheirSum)
{
    // One attempt to stitch: the bill and the consumed units going in, then the state expected of
    // the kit and its components. An empty string among the expected texts stands for a NULL or
    // for no row.
    struct Caso {
        std::vector<std::pair<const char*, double>> distinta;   // component, quantity
        std::vector<std::pair<const char*, double>> consumate;  // component, consumption amount
        bool riesce;
        const char* prezzoKit;      // the kit's PREZZOACQUISTO after the attempt
        const char* importoCarico;  // the IMPORTO of its load serial movement
        const char* cuciti;         // components bound to the kit
    };
    // In the first case the bill asks for 2 A, 2 B and no C, so 1 + 1 + 2 + 2 = 6 and four units
    // are bound; the third consumed A stays free. In the second, 0.004 + 0.006 gives 0.01, which
    // the kit's price keeps.
    const std::vector<Caso> casi = {
        // 2.5, 1.5 and 0.4 ask for 2, 2 and no units.
        {{{"A", 2.5}, {"B", 1.5}, {"C", 0.4}}, {{"A", 1}, {"A", 1}, {"A", 1}, {"B", 2}, {"B", 2}}, true, "6.00", "6.00", "4"},
        // Amounts adding up to 0.01 leave the load's amount empty.
        {{{"A", 1}, {"B", 1}}, {{"A", 0.004}, {"B", 0.006}}, true, "0.01", "", "2"},
        // An empty bill is stitched at once, at 0.
        {{}, {}, true, "0.00", "", "0"},
        // The second component missing: the first is left free.
        {{{"A", 1}, {"B", 1}}, {{"A", 1}}, false, "", "", "0"},
    };
    for (size_t i = 0; i < casi.size(); ++i) {
        const Caso& c = casi[i];
        SCOPED_TRACE(i);
        // The commit closing the previous round kept its rows, so the bill, the register and the
        // movements are emptied first. Left-over consumed units could otherwise serve the next
        // bill.
        sql(QStringLiteral("DELETE FROM DISTINT"));
        sql(QStringLiteral("DELETE FROM ANASERMAG"));
        sql(QStringLiteral("DELETE FROM MOVSERMAG"));
        int n = 0;
        for (const auto& [a, q] : c.distinta) distinta("K", ++n, a, q);
        for (const auto& [a, importo] : c.consumate) consumata(a, importo);
        const QString k = nuovoKit();
        double importo = -1;
        QString m;
        EXPECT_EQ(cuci(k, importo, m), c.riesce) << m.toStdString();
        if (!c.riesce)
            EXPECT_TRUE(m.startsWith(QStringLiteral("Cucitura fallita: impossibile trovare un seriale adatto del componente B  "
                                                    "per il kit K  (seriale kit: ")))
                << m.toStdString();
        // The inner cast fixes two decimals and the outer one turns the number into text, so the
        // comparison is on "6.00" and not on a binary fraction.
        EXPECT_EQ(leggi(QStringLiteral("SELECT CAST(CAST(PREZZOACQUISTO AS NUMERIC(9,2)) AS VARCHAR(20)) FROM ANASERMAG WHERE CODICESERIALE = ") + k)
                      .toStdString(),
                  c.prezzoKit);
        EXPECT_EQ(leggi(QStringLiteral("SELECT CAST(CAST(IMPORTO AS NUMERIC(9,2)) AS VARCHAR(20)) FROM MOVSERMAG WHERE CODICESERIALE = ") + k)
                      .toStdString(),
                  c.importoCarico);
        // A bound component carries STATUS 1 and the kit's code. In the failing case "A" is found
        // before "B" fails, so a count of 0 shows that its binding did not survive.
        EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE STATUS = 1 AND CODICEKIT = ") + k).toStdString(),
                  c.cuciti);
        // Until this commit the operations' rows are invisible to statements outside `tr`, and the
        // next round's deletes could not remove them. The retaining form keeps the transaction
        // usable for the next round.
        tr->commitRetaining();
    }
}

TEST_F(Kit, AMalformedExclusionDateIsRefusedNamingTheSetting)
{
    distinta("K", 1, "A", 1);
    // The text has the shape of a date, but February has no 31st day, so a check of the pattern
    // alone would let it through.
    impostazione(QStringLiteral("DataEsclSerAltriSca"), QStringLiteral("31/02/2024"));
    QString m;
    EXPECT_FALSE(kit->ElaborazioneAltriConsumi(QStringLiteral("K"), QString(), QDate(2024, 7, 1), QString(),
                                               QStringLiteral("10"), m));
    EXPECT_TRUE(m.contains(QStringLiteral("\"DataEsclSerAltriSca\""))) << m.toStdString();
}

TEST_F(Kit, OtherUnloadsAreServedFromTheExclusionDateOn)
{
    distinta("K", 1, "A", 1);
    impostazione(QStringLiteral("CausaliAltriScarichi"), QStringLiteral("SCA"));
    impostazione(QStringLiteral("DataEsclSerAltriSca"), QStringLiteral("01/01/2024"));
    // Both units are older than both movements, so neither the stock nor a creation date limits
    // the result. What tells the two unloads apart is the exclusion date: 31 December falls before
    // it, 1 February after.
    unita("A", "2023-01-01", 1);
    unita("A", "2023-01-02", 1);
    for (const char* d : {"2023-12-31", "2024-02-01"})
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA) VALUES "
                           "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'SCA', '%1', 'A', 1)")
                    .arg(QString::fromLatin1(d)));
    // Two unloads of 1 exist, but the one before 1 January 2024 is left out, so a single unit is
    // still asked for.
    EXPECT_EQ(kit->VerRichPerAltriConsumi(QStringLiteral("A"), QString(), QDate(2024, 7, 1)), 1);
    QString m;
    ASSERT_TRUE(kit->ElaborazioneAltriConsumi(QStringLiteral("K"), QString(), QDate(2024, 7, 1), QString(),
                                              QStringLiteral("10"), m))
        << m.toStdString();
    // Read on the operations' transaction, since the consumption is not committed. With two units
    // free, a count of 1 shows that the excluded movement took none.
    EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE PRESENTE = 0")), "1");
    // Served: nothing more to serve, and a second run consumes nothing.
    EXPECT_EQ(kit->VerRichPerAltriConsumi(QStringLiteral("A"), QString(), QDate(2024, 7, 1)), 0);
    ASSERT_TRUE(kit->ElaborazioneAltriConsumi(QStringLiteral("K"), QString(), QDate(2024, 7, 1), QString(),
                                              QStringLiteral("10"), m));
    EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE PRESENTE = 0")), "1");
}

} // namespace
