// The rows grid's numbering header measures its texts only when the rows'
// count gains or loses a digit: at every count it is as wide as Qt's own
// header over the same rows, as rows are appended one by one and deleted.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include "platform/data/MemTable.h"
#include "platform/ui/DatasetModel.h"

using namespace plat;

TEST(RowNumberHeader, AsWideAsQtsOwnHeaderAtEveryCount)
{
    MemTable t;
    t.addField(QStringLiteral("Codice"), FieldType::Text, 10);
    t.open();
    DatasetModel modello(&t);
    QTableView griglia, riferimento;
    griglia.setVerticalHeader(new RowNumberHeader(&griglia));
    bindTableView(&griglia, &modello);
    riferimento.setModel(&modello);
    griglia.show();
    riferimento.show();

    auto confronta = [&](int righe) {
        SCOPED_TRACE(righe);
        EXPECT_EQ(griglia.verticalHeader()->sizeHint().width(), riferimento.verticalHeader()->sizeHint().width());
        EXPECT_EQ(griglia.verticalHeader()->count(), righe);
    };
    confronta(0);
    for (int n = 1; n <= 1200; ++n) {
        t.append();
        t.fieldByName(QStringLiteral("Codice")).setValue(QString::number(n));
        t.post();
        if (n < 15 || (n >= 95 && n <= 105) || (n >= 995 && n <= 1005) || n % 97 == 0) confronta(n);
    }
    // Back under a thousand rows and under ten.
    while (t.recordCount() > 5) {
        t.last();
        t.remove();
        const int n = t.recordCount();
        if (n == 999 || n == 998 || n == 9 || n == 5) confronta(n);
    }
    // A new font is measured again.
    QFont grande = griglia.font();
    grande.setPointSize(grande.pointSize() * 3);
    griglia.verticalHeader()->setFont(grande);
    riferimento.verticalHeader()->setFont(grande);
    confronta(5);
}

// Qt's hint looks at the first and the last hundred rows shown: the
// numbering header asks for the same room with rows hidden among them, and
// over row titles that are not numbers.
TEST(RowNumberHeader, AsLargeAsQtsOwnWithHiddenRowsAndTitlesOfText)
{
    // Rows, and the rows hidden [from, to): the widest number hidden, one
    // left in the middle that Qt does not look at, none hidden.
    const struct {
        int righe, da, a;
    } casi[] = {{100, 99, 100}, {1000, 999, 1000}, {1000, 100, 900}, {250, 0, 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.righe << " rows, hidden " << c.da << "-" << c.a);
        MemTable t;
        t.addField(QStringLiteral("Codice"), FieldType::Text, 10);
        t.open();
        for (int n = 1; n <= c.righe; ++n) {
            t.append();
            t.fieldByName(QStringLiteral("Codice")).setValue(QString::number(n));
            t.post();
        }
        DatasetModel modello(&t);
        QTableView griglia, riferimento;
        griglia.setVerticalHeader(new RowNumberHeader(&griglia));
        bindTableView(&griglia, &modello);
        riferimento.setModel(&modello);
        // Hidden, then measured again (the numbering header measures again
        // for a new font, not for a hidden row).
        for (QTableView* v : {&griglia, &riferimento}) {
            for (int r = c.da; r < c.a; ++r) v->setRowHidden(r, true);
            QFont f = v->verticalHeader()->font();
            f.setPointSize(f.pointSize() + 1);
            v->verticalHeader()->setFont(f);
        }
        EXPECT_EQ(griglia.verticalHeader()->sizeHint(), riferimento.verticalHeader()->sizeHint());
    }
    // Titles of text, the longest in the middle.
    QStandardItemModel testi(300, 1);
    QStringList titoli;
    for (int r = 0; r < 300; ++r) titoli << (r == 150 ? QStringLiteral("Riga di mezzo") : QString::number(r + 1));
    testi.setVerticalHeaderLabels(titoli);
    QTableView griglia, riferimento;
    griglia.setVerticalHeader(new RowNumberHeader(&griglia));
    griglia.setModel(&testi);
    riferimento.setModel(&testi);
    EXPECT_EQ(griglia.verticalHeader()->sizeHint(), riferimento.verticalHeader()->sizeHint());
}

// The rows grid's column header measures its titles only when a title, the
// columns or the font change: through rows appended, a title of two lines,
// that column hidden and shown, and a new font, it asks for the room Qt's
// own header asks for over the same columns.
TEST(ColumnTitleHeader, AsTallAsQtsOwnHeaderThroughEveryChange)
{
    MemTable t;
    t.addField(QStringLiteral("Codice"), FieldType::Text, 10);
    t.addField(QStringLiteral("Descrizione"), FieldType::Text, 40);
    t.open();
    DatasetModel modello(&t);
    QTableView griglia, riferimento;
    griglia.setHorizontalHeader(new ColumnTitleHeader(&griglia));
    bindTableView(&griglia, &modello);
    riferimento.setModel(&modello);
    for (QTableView* v : {&griglia, &riferimento}) {
        v->horizontalHeader()->setStretchLastSection(true);
        v->show();
    }
    auto confronta = [&](const char* dopo) {
        SCOPED_TRACE(dopo);
        EXPECT_EQ(griglia.horizontalHeader()->sizeHint(), riferimento.horizontalHeader()->sizeHint());
        EXPECT_EQ(griglia.horizontalHeader()->count(), riferimento.horizontalHeader()->count());
    };
    confronta("the opening");
    for (int n = 1; n <= 50; ++n) {
        t.append();
        t.fieldByName(QStringLiteral("Codice")).setValue(QString::number(n));
        t.post();
    }
    confronta("rows appended");
    t.fieldByName(QStringLiteral("Descrizione")).displayLabel = QStringLiteral("Descrizione\ndell'articolo");
    modello.refreshColumns();
    confronta("a title of two lines");
    const int alta = riferimento.horizontalHeader()->sizeHint().height();
    for (QTableView* v : {&griglia, &riferimento}) v->setColumnHidden(1, true);
    confronta("that column hidden");
    EXPECT_LT(griglia.horizontalHeader()->sizeHint().height(), alta);
    for (QTableView* v : {&griglia, &riferimento}) v->setColumnHidden(1, false);
    confronta("that column shown");
    QFont grande = griglia.font();
    grande.setPointSize(grande.pointSize() * 3);
    for (QTableView* v : {&griglia, &riferimento}) v->horizontalHeader()->setFont(grande);
    confronta("a new font");
}
