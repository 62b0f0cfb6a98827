// The rows grid model under Qt's model tester, and a table of edits typed
// into its cells.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "documents/core/rows/ModelloRighe.h"
#include "platform/data/MemTable.h"

using namespace warf;

namespace {

// Drives TModelloRighe over a real in-memory table. Each test builds this fixture first and the
// model on its table second, so the table outlives the model that points to it. An edit enters
// through setData, the Ricalcola callback writes the amount into the same table, and the tests
// read the result back through the model. Every row starts as 1 times 2.5 = 2.5, and the expected
// texts below rely on those values.
struct Righe {
    Righe()
    {
        t.addField(QStringLiteral("NRIGA"), plat::FieldType::Integer);
        t.addField(QStringLiteral("DESCRIZIONE"), plat::FieldType::Text, 50);
        t.addField(QStringLiteral("QUANTITAINCIFRE"), plat::FieldType::Numeric, 0, 4);
        t.addField(QStringLiteral("PREZZOUNITARIO"), plat::FieldType::Numeric, 0, 4);
        t.addField(QStringLiteral("IMPORTO"), plat::FieldType::Numeric, 0, 4);
        t.open();
        for (int n = 1; n <= 3; ++n) {
            t.append();
            // Numbers start at 1 while model rows start at 0, so model row 1 holds number 2.
            t.fieldByName(QStringLiteral("NRIGA")).setValue(n);
            t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Riga %1").arg(n));
            t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(1.0);
            t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(2.5);
            t.fieldByName(QStringLiteral("IMPORTO")).setValue(2.5);
            t.post();
        }
    }
    plat::MemTable t;
};

// The order here fixes the column indexes the tests use: 0 number, 1 description, 2 quantity, 3
// price, 4 amount. Moving an entry shifts every index below.
TColonneRighe colonne()
{
    const QStringList importo{QStringLiteral("IMPORTO")};
    return {
        {QStringLiteral("NRIGA"), QStringLiteral("N."), false, true},
        {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), true},
        {QStringLiteral("QUANTITAINCIFRE"), QStringLiteral("Quantità"), false, false, false, IncSempre, importo},
        {QStringLiteral("PREZZOUNITARIO"), QStringLiteral("Prezzo"), false, false, false, IncSempre, importo},
        {QStringLiteral("IMPORTO"), QStringLiteral("Importo")},
    };
}

// The amount as the row core computes it: price times quantity.
void ricalcola(plat::Dataset& t)
{
    // Reads and writes the table's current row, so the row being edited must be current when the
    // model calls back.
    t.fieldByName(QStringLiteral("IMPORTO"))
        .setValue(t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).asFloat() *
                  t.fieldByName(QStringLiteral("PREZZOUNITARIO")).asFloat());
}

} // namespace

TEST(TModelloRighe, PassesTheModelTesterThroughEditsInsertsAndDeletes)
{
    Righe r;
    TModelloRighe m(&r.t, colonne());
    // Attached before any change, so it checks the signals of each step below; in Fatal mode the
    // first inconsistency aborts the run.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.Ricalcola = [&](const QString&) { ricalcola(r.t); };
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Quantità"));
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable) << "row numbers are the core's";
    EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.setData(m.index(1, 2), QStringLiteral("4")));
    r.t.post();
    // An insertion given up leaves the count at 3, so the removal below brings it to 2.
    r.t.insert();
    r.t.cancel();
    r.t.moveTo(0);
    r.t.remove();
    EXPECT_EQ(m.rowCount(), 2);
    m.SetSolaLettura(true);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable) << "a read-only model edits nothing";
}

TEST(TModelloRighe, TypedValuesAndTheAmountThatFollows)
{
    struct Caso {
        int riga, colonna;
        QString testo;
        bool accettato;
        QString quantita, importo;   // as the grid shows them afterwards
    } casi[] = {
        {0, 2, QStringLiteral("3"), true, QStringLiteral("3"), QStringLiteral("7,5")},
        {1, 2, QStringLiteral("2.5"), true, QStringLiteral("2,5"), QStringLiteral("6,25")},  // "." is the decimal comma
        {2, 3, QStringLiteral("4,2"), true, QStringLiteral("1"), QStringLiteral("4,2")},     // a price change too
        {0, 2, QStringLiteral("tre"), false, QStringLiteral("1"), QStringLiteral("2,5")},    // not a number
        {0, 0, QStringLiteral("9"), false, QStringLiteral("1"), QStringLiteral("2,5")},      // row number: read-only
        {1, 1, QStringLiteral("Altro"), true, QStringLiteral("1"), QStringLiteral("2,5")},   // a text: no recompute
    };
    // A fresh table for each case keeps edits from adding up: a refused text must still show the
    // starting "1" and "2,5".
    for (const Caso& c : casi) {
        Righe r;
        TModelloRighe m(&r.t, colonne());
        int ricalcoli = 0;
        m.Ricalcola = [&](const QString&) {
            ++ricalcoli;
            ricalcola(r.t);
        };
        EXPECT_EQ(m.setData(m.index(c.riga, c.colonna), c.testo), c.accettato) << c.testo.toStdString();
        EXPECT_EQ(m.data(m.index(c.riga, 2)).toString(), c.quantita) << c.testo.toStdString();
        EXPECT_EQ(m.data(m.index(c.riga, 4)).toString(), c.importo) << c.testo.toStdString();
        // Only whether a recompute ran is checked, not how often. "Altro" is accepted in column 1
        // and "tre" is refused in column 2, so neither may trigger one.
        EXPECT_EQ(ricalcoli > 0, c.accettato && c.colonna >= 2) << c.testo.toStdString();
    }
}
