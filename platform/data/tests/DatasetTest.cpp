#include <gtest/gtest.h>

#include "platform/data/MemTable.h"

using namespace plat;

namespace {
void declare(MemTable& t)
{
    t.addField(QStringLiteral("Codice"), FieldType::AutoInc);
    t.addField(QStringLiteral("Nome"), FieldType::Text, 5);
    t.addField(QStringLiteral("Numero"), FieldType::BigInt);
    t.addField(QStringLiteral("Prezzo"), FieldType::Double);
    t.addField(QStringLiteral("Data"), FieldType::Date);
    t.open();
}

void add(MemTable& t, const QString& nome, qint64 n)
{
    t.append();
    t.fieldByName(QStringLiteral("Nome")).setValue(nome);
    t.fieldByName(QStringLiteral("Numero")).setValue(n);
    t.post();
}
} // namespace

TEST(MemTable, AppendNavigateAndCutTexts)
{
    MemTable t;
    declare(t);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.eof());
    add(t, QStringLiteral("alfa"), 1);
    add(t, QStringLiteral("betagamma"), 2);
    add(t, QStringLiteral("delta"), 3);
    EXPECT_EQ(t.recordCount(), 3);
    t.first();
    EXPECT_EQ(t.fieldByName(QStringLiteral("codice")).asInteger(), 1);
    t.next();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("betag"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Codice")).asInteger(), 2);
    t.next();
    t.next();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.fieldByName(QStringLiteral("Numero")).asInteger(), 3);
    t.prior();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Numero")).asInteger(), 2);
    EXPECT_THROW(t.fieldByName(QStringLiteral("Manca")), DatasetError);
}

TEST(MemTable, EditCancelDeleteLocateAndBookmarks)
{
    MemTable t;
    declare(t);
    add(t, QStringLiteral("a"), 1);
    add(t, QStringLiteral("b"), 2);
    add(t, QStringLiteral("c"), 3);
    ASSERT_TRUE(t.locate(QStringLiteral("Nome"), QStringLiteral("B"), loCaseInsensitive));
    EXPECT_EQ(t.recNo(), 1);
    Dataset::Bookmark bm = t.bookmark();
    t.edit();
    t.fieldByName(QStringLiteral("Numero")).setAsString(QStringLiteral("20"));
    t.fieldByName(QStringLiteral("Prezzo")).setAsString(QStringLiteral("12,5"));
    t.fieldByName(QStringLiteral("Data")).setAsString(QStringLiteral("05/03/2024"));
    t.post();
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Prezzo")).asFloat(), 12.5);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Prezzo")).asString(), QStringLiteral("12,5"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Data")).asDate(), QDate(2024, 3, 5));
    t.edit();
    t.fieldByName(QStringLiteral("Numero")).setValue(99);
    t.cancel();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Numero")).asInteger(), 20);
    t.first();
    t.remove();
    EXPECT_EQ(t.recordCount(), 2);
    ASSERT_TRUE(t.bookmarkValid(bm));
    t.last();
    t.gotoBookmark(bm);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("b"));
    EXPECT_FALSE(t.locate(QStringLiteral("Nome"), QStringLiteral("z")));
}

TEST(MemTable, EmptyTextForNumberStoresNullAndBadNumberIsRefused)
{
    MemTable t;
    declare(t);
    t.append();
    t.fieldByName(QStringLiteral("Numero")).setValue(QStringLiteral(""));
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Numero")).isNull());
    EXPECT_THROW(t.fieldByName(QStringLiteral("Numero")).setValue(QStringLiteral("x")), DatasetError);
    t.post();
    EXPECT_EQ(t.recordCount(), 1);
}

TEST(MemTable, AbortInBeforePostKeepsEditing)
{
    MemTable t;
    declare(t);
    t.beforePost = [](Dataset& d) {
        if (d.fieldByName(QStringLiteral("Nome")).asString().isEmpty()) throw Abort{};
    };
    t.append();
    EXPECT_THROW(t.post(), Abort);
    EXPECT_EQ(t.state(), Dataset::Insert);
    t.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("x"));
    t.post();
    EXPECT_EQ(t.state(), Dataset::Browse);
    EXPECT_EQ(t.recordCount(), 1);
}
