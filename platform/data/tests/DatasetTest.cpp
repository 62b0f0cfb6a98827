#include <gtest/gtest.h>

#include "platform/data/Decimal.h"
#include "platform/data/FreeLater.h"
#include "platform/data/MemTable.h"
#include "platform/data/ValoreNullo.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

namespace {
// Values of every kind a cell may hold: none, made null by their type,
// pointers, texts, numbers, dates, a decimal.
std::vector<std::pair<const char*, QVariant>> valoriDiOgniTipo()
{
    static int x = 0;
    return {
        {"none", QVariant()},
        {"null text", QVariant(QMetaType(QMetaType::QString))},
        {"null double", QVariant(QMetaType(QMetaType::Double))},
        {"null integer", QVariant(QMetaType(QMetaType::LongLong))},
        {"null date", QVariant(QMetaType(QMetaType::QDate))},
        {"no type", QVariant(QMetaType())},
        {"null pointer", QVariant::fromValue<void*>(nullptr)},
        {"pointer", QVariant::fromValue<void*>(&x)},
        {"nullptr", QVariant::fromValue(nullptr)},
        {"text without data", QVariant(QString())},
        {"empty text", QVariant(QStringLiteral(""))},
        {"text", QVariant(QStringLiteral("alfa"))},
        {"number text", QVariant(QStringLiteral("1,5"))},
        {"zero", QVariant(0.0)},
        {"double", QVariant(12.5)},
        {"integer", QVariant(qlonglong(-7))},
        {"int", QVariant(int(3))},
        {"bool", QVariant(true)},
        {"invalid date", QVariant(QDate())},
        {"date", QVariant(QDate(2026, 3, 5))},
        {"decimal", QVariant::fromValue(*Decimal::fromText(QStringLiteral("1,25")))},
        {"bytes", QVariant(QByteArray())},
    };
}
} // namespace

TEST(ValoreNullo, AnswersAsQVariantDoesForEveryKindOfValue)
{
    for (const auto& [nome, v] : valoriDiOgniTipo()) {
        EXPECT_EQ(ValoreNullo(v), v.isNull()) << nome;
        EXPECT_EQ(ValoreConTipo(v), v.isValid()) << nome;
    }
}

TEST(Value, AsFloatReadsEveryNumberAsItIsHeld)
{
    // The numbers a statement decodes read as they are held; a value made
    // null reads 0 as none does; texts and decimals as ever.
    const struct {
        const char* nome;
        QVariant v;
        double atteso;
    } casi[] = {
        {"double", QVariant(12.5), 12.5},
        {"negative double", QVariant(-0.25), -0.25},
        {"integer", QVariant(qlonglong(-7)), -7},
        {"large integer", QVariant(qlonglong(1) << 53), double(qlonglong(1) << 53)},
        {"int", QVariant(int(3)), 3},
        {"null double", QVariant(QMetaType(QMetaType::Double)), 0},
        {"null integer", QVariant(QMetaType(QMetaType::LongLong)), 0},
        {"null int", QVariant(QMetaType(QMetaType::Int)), 0},
        {"none", QVariant(), 0},
        {"null text", QVariant(QMetaType(QMetaType::QString)), 0},
        {"text", QVariant(QStringLiteral("1,5")), 1.5},
        {"decimal", QVariant::fromValue(*Decimal::fromText(QStringLiteral("1,25"))), 1.25},
        {"bool", QVariant(true), 1},
    };
    for (const auto& c : casi) {
        for (const FieldType t : {FieldType::Double, FieldType::Numeric, FieldType::BigInt, FieldType::Unknown})
            EXPECT_DOUBLE_EQ((Value{c.v, t}.asFloat()), c.atteso) << c.nome << ", type " << int(t);
    }
    EXPECT_THROW((Value{QVariant(QStringLiteral("x")), FieldType::Double}.asFloat()), DatasetError);
}

TEST(MemTable, AppendedRowsHoldEachValueAsTheirColumnTakesIt)
{
    // Every kind of value appended under each column: a value already of
    // the column's type is kept as it is, any other (made null included)
    // is held as setting it in the column would hold it.
    MemTable t;
    declare(t);
    MemTable attesa;
    declare(attesa);
    for (const auto& [nome, v] : valoriDiOgniTipo()) {
        for (const char* colonna : {"Nome", "Numero", "Prezzo", "Data"}) {
            SCOPED_TRACE(testing::Message() << nome << " in " << colonna);
            const int c = t.fieldIndex(QString::fromLatin1(colonna));
            Dataset::Row riga(size_t(t.fieldCount()));
            riga[size_t(c)] = v;
            bool rifiutato = false;
            QVariant atteso;
            try {
                attesa.append();
                attesa.field(c)->setValue(v);
                atteso = attesa.field(c)->value();
                attesa.cancel();
            } catch (const DatasetError&) {
                rifiutato = true;
                attesa.cancel();
            }
            if (rifiutato) {
                EXPECT_THROW(t.appendRows({riga}), DatasetError);
                continue;
            }
            t.appendRows({riga});
            const QVariant tenuto = t.rowValue(t.recordCount() - 1, c);
            EXPECT_EQ(tenuto.isValid(), atteso.isValid());
            EXPECT_EQ(tenuto.metaType(), atteso.metaType());
            EXPECT_EQ(tenuto, atteso);
        }
    }
}

namespace {

// A table of one row whose only value shares its bytes with `tenuto`: the
// row is still held while `tenuto` is not alone with them.
std::unique_ptr<MemTable> tabellaSu(const QByteArray& tenuto)
{
    auto t = std::make_unique<MemTable>();
    t->addField(QStringLiteral("Dati"), FieldType::Blob);
    t->open();
    t->appendRows({Dataset::Row{QVariant(tenuto)}});
    return t;
}

// Runs `passo` when it is delivered: an event posted as a window's paint is
// (below the normal events).
class Passo : public QObject {
public:
    std::function<void()> passo;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User) return QObject::event(e);
        passo();
        return true;
    }
};

} // namespace

TEST(Dataset, ClosedFreeingLaterItsRowsGoAfterTheEventsWaiting)
{
    QByteArray dati(64, 'x');
    dati.detach();
    auto t = tabellaSu(dati);
    ASSERT_FALSE(dati.isDetached());
    // Closed and empty at once, as any close leaves it.
    closeFreeingLater(*t);
    EXPECT_FALSE(t->active());
    EXPECT_TRUE(t->isEmpty());
    EXPECT_EQ(t->recordCount(), 0);
    // The rows wait for the events already waiting, a paint posted as the
    // window system posts it among them, and go after them.
    bool tenutiAlDisegno = false;
    Passo disegno;
    disegno.passo = [&] { tenutiAlDisegno = !dati.isDetached(); };
    QCoreApplication::postEvent(&disegno, new QEvent(QEvent::User), Qt::LowEventPriority);
    EXPECT_FALSE(dati.isDetached());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(tenutiAlDisegno);
    EXPECT_TRUE(dati.isDetached());
    // Opened again, the table reads as before; a plain close frees at once.
    t->open();
    t->appendRows({Dataset::Row{QVariant(dati)}});
    EXPECT_EQ(t->rowValue(0, 0).toByteArray(), dati);
    t->close();
    EXPECT_TRUE(dati.isDetached());
}

TEST(Dataset, RowsClosedFreeingLaterNeverPileUpNorOutliveTheirDataset)
{
    // A run of closes that never returns to the event loop holds one set:
    // the next close frees the one before at once.
    QByteArray primo(64, 'a'), secondo(64, 'b');
    primo.detach();
    secondo.detach();
    auto t = tabellaSu(primo);
    closeFreeingLater(*t);
    t->open();
    t->appendRows({Dataset::Row{QVariant(secondo)}});
    ASSERT_FALSE(primo.isDetached());
    closeFreeingLater(*t);
    EXPECT_TRUE(primo.isDetached());
    EXPECT_FALSE(secondo.isDetached());
    // A dataset that goes first takes its waiting rows with it.
    t.reset();
    EXPECT_TRUE(secondo.isDetached());
    QCoreApplication::sendPostedEvents();
}
