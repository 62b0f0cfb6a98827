#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "platform/data/MemTable.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/FieldWatch.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"

using namespace plat;

namespace {

// A dataset that makes its rows when asked, like a query over a large table.
class GeneratedRows : public Dataset {
public:
    explicit GeneratedRows(int total) : total_(total) {}
    int produced = 0;

protected:
    void openData(std::vector<FieldDef>& defs) override
    {
        produced = 0;
        defs.clear();
        auto add = [&defs](const char* name, FieldType type, int size = 0) {
            FieldDef d;
            d.name = QString::fromLatin1(name);
            d.type = type;
            d.size = size;
            defs.push_back(d);
        };
        add("ID", FieldType::Integer);
        add("NOME", FieldType::Text, 20);
        add("PREZZO", FieldType::Double);
        add("DATA", FieldType::Date);
        add("NASCOSTO", FieldType::Text, 5);
    }
    int fetchRows(int n, std::deque<Row>& into, bool* exhausted) override
    {
        int k = 0;
        for (; k < n && produced < total_; ++k, ++produced) {
            into.push_back(Row{qint64(produced + 1), QStringLiteral("Riga %1").arg(produced + 1),
                               produced + 1.5, QDate(2024, 3, 1).addDays(produced), QStringLiteral("x")});
        }
        *exhausted = produced >= total_;
        return k;
    }

private:
    int total_;
};

void typeText(QWidget* w, const QString& text) { testing_support::DigitaTesto(w, text); }
void pressKey(QWidget* w, int key) { testing_support::PremiTasto(w, key); }

void freeDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Articles: codice, descrizione, prezzo, switch, tipo.
void articles(MemTable& t)
{
    t.addField(QStringLiteral("CODICE"), FieldType::AutoInc);
    t.addField(QStringLiteral("DESCRIZIONE"), FieldType::Text, 10);
    t.addField(QStringLiteral("PREZZO"), FieldType::Double);
    t.addField(QStringLiteral("ATTIVO"), FieldType::Text, 1);
    t.addField(QStringLiteral("TIPO"), FieldType::Text, 1);
    t.addField(QStringLiteral("NOTE"), FieldType::Memo);
    t.open();
    const char* rows[][3] = {{"Vite", "1", "D"}, {"Bullone", "0", "T"}, {"Dado", "1", "X"}};
    for (auto& r : rows) {
        t.append();
        t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QString::fromUtf8(r[0]));
        t.fieldByName(QStringLiteral("ATTIVO")).setValue(QString::fromUtf8(r[1]));
        t.fieldByName(QStringLiteral("TIPO")).setValue(QString::fromUtf8(r[2]));
        t.post();
    }
    t.first();
}

} // namespace

// ---------------------------------------------------------------- grid model

TEST(DatasetModel, OpensLargeDatasetLazilyAndFetchesWhileScrolling)
{
    GeneratedRows ds(100000);
    ds.open();
    ds.fieldByName(QStringLiteral("NASCOSTO")).visible = false;
    ds.fieldByName(QStringLiteral("PREZZO")).displayLabel = QStringLiteral("Prezzo unitario");
    DatasetModel model(&ds);
    QTableView view;
    view.resize(500, 300);
    bindTableView(&view, &model);
    view.show();
    QCoreApplication::processEvents();

    const int opened = ds.recordCount();
    EXPECT_LT(opened, 1000);
    EXPECT_FALSE(ds.allFetched());
    EXPECT_EQ(model.rowCount(), opened);
    EXPECT_TRUE(model.canFetchMore(QModelIndex()));

    // Columns: visible fields only, label or name as title.
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Prezzo unitario"));
    EXPECT_EQ(model.columnOfField(QStringLiteral("nascosto")), -1);
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("1,5"));
    EXPECT_EQ(model.index(1, 3).data().toString(), QStringLiteral("02/03/2024"));
    EXPECT_EQ(model.index(0, 2).data(Qt::EditRole).toDouble(), 1.5);

    // Scrolling to the end of what is fetched pulls the next batch only.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_GT(ds.recordCount(), opened);
    EXPECT_LE(ds.recordCount(), opened + 2 * model.fetchBatch());
    EXPECT_EQ(model.rowCount(), ds.recordCount());
    EXPECT_EQ(ds.produced, ds.recordCount());
}

TEST(DatasetModel, CurrentRowFollowsBothWays)
{
    GeneratedRows ds(1000);
    ds.open();
    DatasetModel model(&ds);
    QTableView view;
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    bindTableView(&view, &model);
    view.show();
    EXPECT_EQ(view.currentIndex().row(), 0);

    view.setCurrentIndex(model.index(5, 1));
    EXPECT_EQ(ds.recNo(), 5);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).asInteger(), 6);

    ds.moveTo(20);
    EXPECT_EQ(view.currentIndex().row(), 20);
    EXPECT_EQ(view.currentIndex().column(), 1);  // the column stays

    // A row beyond those fetched: the dataset fetches, the model follows.
    ds.last();
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(view.currentIndex().row(), 999);
}

TEST(DatasetModel, FollowsInsertCancelPostEditAndDelete)
{
    MemTable t;
    articles(t);
    DatasetModel model(&t);
    QTableView view;
    bindTableView(&view, &model);
    ASSERT_EQ(model.rowCount(), 3);
    const int desc = model.columnOfField(QStringLiteral("DESCRIZIONE"));

    // The insert buffer is a row of its own until cancelled or posted.
    t.moveTo(1);
    t.insert();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(view.currentIndex().row(), 1) << "the grid highlights the row being inserted";
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Nuovo"));
    EXPECT_EQ(model.index(1, desc).data().toString(), QStringLiteral("Nuovo"));
    EXPECT_EQ(model.index(2, desc).data().toString(), QStringLiteral("Bullone"));
    t.cancel();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, desc).data().toString(), QStringLiteral("Bullone"));

    t.append();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(view.currentIndex().row(), 3) << "and the row being appended";
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Rondella"));
    t.post();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(3, desc).data().toString(), QStringLiteral("Rondella"));
    EXPECT_EQ(view.currentIndex().row(), 3);

    // The edit buffer shows while editing; a cancel shows the stored row.
    t.moveTo(0);
    t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Vitone"));
    EXPECT_EQ(model.index(0, desc).data().toString(), QStringLiteral("Vitone"));
    t.cancel();
    EXPECT_EQ(model.index(0, desc).data().toString(), QStringLiteral("Vite"));

    t.moveTo(2);
    t.remove();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(2, desc).data().toString(), QStringLiteral("Rondella"));

    // Rows changed while controls are disabled come in with one reset.
    t.disableControls();
    t.append();
    t.post();
    t.first();
    t.remove();
    t.enableControls();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0, desc).data().toString(), QStringLiteral("Bullone"));

    t.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(DatasetModel, RefusedPostKeepsTheViewOnTheEditedRow)
{
    MemTable t;
    articles(t);
    DatasetModel model(&t);
    QTableView view;
    bindTableView(&view, &model);
    t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QString());
    t.beforePost = [](Dataset& d) {
        if (d.fieldByName(QStringLiteral("DESCRIZIONE")).asString().isEmpty())
            throw DatasetError(QStringLiteral("Attenzione: descrizione mancante"));
    };
    ScriptedMessages msgs;
    view.setCurrentIndex(model.index(2, 0));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Attenzione: descrizione mancante")});
    EXPECT_EQ(t.state(), Dataset::Edit);
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_EQ(view.currentIndex().row(), 0);
}

// ---------------------------------------------------------------- bound controls

TEST(DBControls, EditWritesIntoTheBufferAndFollowsScrolling)
{
    MemTable t;
    articles(t);
    DataSource src(&t);
    DBEdit desc;
    desc.setDataSource(&src);
    desc.setDataField(QStringLiteral("descrizione"));
    DBEdit prezzo;
    prezzo.setDataSource(&src);
    prezzo.setDataField(QStringLiteral("PREZZO"));
    DBText label;
    label.setDataSource(&src);
    label.setDataField(QStringLiteral("DESCRIZIONE"));
    EXPECT_EQ(desc.text(), QStringLiteral("Vite"));
    EXPECT_EQ(desc.maxLength(), 10);
    EXPECT_FALSE(desc.isReadOnly());

    desc.setCursorPosition(4);
    typeText(&desc, QStringLiteral("ria"));
    EXPECT_EQ(t.state(), Dataset::Edit);
    EXPECT_EQ(desc.text(), QStringLiteral("Viteria"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("DESCRIZIONE")).asString(), QStringLiteral("Viteria"));
    EXPECT_EQ(label.text(), QStringLiteral("Viteria"));

    // A number goes in with the decimal comma once confirmed, not while typed.
    prezzo.clear();
    typeText(&prezzo, QStringLiteral("12,5"));
    EXPECT_TRUE(t.fieldByName(QStringLiteral("PREZZO")).isNull());
    pressKey(&prezzo, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("PREZZO")).asFloat(), 12.5);
    t.post();

    t.next();
    EXPECT_EQ(desc.text(), QStringLiteral("Bullone"));
    EXPECT_EQ(prezzo.text(), QString());
    t.prior();
    EXPECT_EQ(desc.text(), QStringLiteral("Viteria"));
    EXPECT_EQ(prezzo.text(), QStringLiteral("12,5"));

    // Text that never becomes a number is refused when the input ends.
    {
        ScriptedMessages msgs;
        prezzo.selectAll();
        typeText(&prezzo, QStringLiteral("x"));
        EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("PREZZO")).asFloat(), 12.5);
        src.updateRecord();
        ASSERT_EQ(msgs.shown().size(), 1u);
        EXPECT_EQ(msgs.shown()[0].type, MsgType::Error);
        EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("PREZZO")).asFloat(), 12.5);
        EXPECT_EQ(prezzo.selectedText(), QStringLiteral("x")) << "the user's text, to be typed over";
    }
    t.cancel();

    // Without autoEdit, or with the dataset closed, the edits are read-only.
    src.setAutoEdit(false);
    EXPECT_TRUE(desc.isReadOnly());
    t.edit();
    EXPECT_FALSE(desc.isReadOnly());
    t.cancel();
    src.setAutoEdit(true);
    t.close();
    EXPECT_TRUE(desc.isReadOnly());
    EXPECT_EQ(desc.text(), QString());
}

// A number is written when the field is confirmed or left; a text that
// does not convert is refused there and then: the record keeps the value it
// had before the edit, the focus stays in the field with the user's text
// selected, and nothing after the edit (its exit step, the next field)
// hears of it. Written, the exit step reads the new value.
TEST(DBControls, ANumberEntersTheRecordOnlyWhenConfirmedAndARefusedOneStaysTheUsers)
{
    struct Caso {
        const char* caso;
        std::function<void(QWidget& altro)> esci;
    };
    const Caso casi[] = {
        {"Enter", [](QWidget&) { pressKey(QApplication::focusWidget(), Qt::Key_Return); }},
        {"Tab", [](QWidget&) { pressKey(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"click", [](QWidget& altro) { altro.setFocus(Qt::MouseFocusReason); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.caso);
        MemTable t;
        articles(t);
        t.edit();
        t.fieldByName(QStringLiteral("PREZZO")).setValue(23.2);
        DataSource src(&t);
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* prezzo = new DBEdit(&w);
        prezzo->setDataSource(&src);
        prezzo->setDataField(QStringLiteral("PREZZO"));
        auto* altro = new QLineEdit(&w);
        l->addWidget(prezzo);
        l->addWidget(altro);
        QStringList uscite;
        struct Uscita : QObject {
            QStringList* uscite;
            MemTable* t;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::FocusOut) *uscite << t->fieldByName(QStringLiteral("PREZZO")).asString();
                return false;
            }
        } filtro;
        filtro.uscite = &uscite;
        filtro.t = &t;
        prezzo->installEventFilter(&filtro);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        prezzo->setFocus();
        prezzo->selectAll();

        ScriptedMessages msgs;
        typeText(prezzo, QStringLiteral("2,5023,2"));
        EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("PREZZO")).asFloat(), 23.2) << "nothing while typing";
        c.esci(*altro);
        ASSERT_EQ(msgs.texts(), QStringList{QStringLiteral("'2,5023,2' non \u00e8 un valore numerico valido")});
        EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("PREZZO")).asFloat(), 23.2);
        EXPECT_EQ(QApplication::focusWidget(), prezzo);
        EXPECT_EQ(prezzo->selectedText(), QStringLiteral("2,5023,2"));
        EXPECT_TRUE(uscite.isEmpty()) << "the field was not left";

        // Typed over and confirmed the same way: the value goes in before
        // anything else hears the field was left.
        typeText(prezzo, QStringLiteral("2,50"));
        c.esci(*altro);
        EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("PREZZO")).asFloat(), 2.5);
        EXPECT_EQ(msgs.texts().size(), 1);
        // Enter confirms in place; Tab and the click leave, the exit reading 2,5.
        const bool lascia = std::string(c.caso) != "Enter";
        EXPECT_EQ(QApplication::focusWidget() != prezzo, lascia);
        EXPECT_EQ(uscite, lascia ? QStringList{QStringLiteral("2,5")} : QStringList{});
    }
}

TEST(DBControls, ReadOnlyEditShowsTheStartOfALongText)
{
    MemTable t;
    t.addField(QStringLiteral("DESCRIZIONE"), FieldType::Text, 200);
    t.open();
    for (const QString& d : {QStringLiteral("Corto"), QStringLiteral("Vite a testa esagonale zincata M8 x 40, classe 8.8, "
                                                                     "confezione da cento pezzi")}) {
        t.append();
        t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(d);
        t.post();
    }
    t.first();
    DataSource src(&t);
    DBEdit e;
    e.setReadOnly(true);
    e.resize(120, e.sizeHint().height());
    e.setDataSource(&src);
    e.setDataField(QStringLiteral("DESCRIZIONE"));
    e.show();
    t.next();
    EXPECT_TRUE(e.text().startsWith(QStringLiteral("Vite a testa")));
    EXPECT_EQ(e.cursorPosition(), 0) << "the start of the text is in view";
}

// A field shown again with the value it shows (a post, the same value set
// again) keeps where it stands: a long text out of focus still shows its
// start, and a field entered with its text selected still has it selected,
// so that what the user types replaces it.
TEST(DBControls, AValueShownAgainUnchangedKeepsTheCaretAndTheSelection)
{
    const QString lunga = QStringLiteral("Vite a testa esagonale zincata M8 x 40, classe 8.8, confezione da cento pezzi");
    MemTable t;
    t.addField(QStringLiteral("DESCRIZIONE"), FieldType::Text, 200);
    t.addField(QStringLiteral("UDM"), FieldType::Text, 4);
    t.open();
    t.append();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(lunga);
    t.fieldByName(QStringLiteral("UDM")).setValue(QStringLiteral("PZ"));
    DataSource src(&t);
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* descrizione = new DBEdit(&w);
    auto* udm = new DBEdit(&w);
    descrizione->setDataSource(&src);
    descrizione->setDataField(QStringLiteral("DESCRIZIONE"));
    udm->setDataSource(&src);
    udm->setDataField(QStringLiteral("UDM"));
    l->addWidget(descrizione);
    l->addWidget(udm);
    descrizione->setFixedWidth(120);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    udm->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(udm->selectedText(), QStringLiteral("PZ"));
    ASSERT_EQ(descrizione->cursorPosition(), 0);

    const std::pair<const char*, std::function<void()>> casi[] = {
        {"the same values set again",
         [&] {
             t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(lunga);
             t.fieldByName(QStringLiteral("UDM")).setValue(QStringLiteral("PZ"));
         }},
        {"the row posted", [&] { t.post(); }},
        {"the row edited again", [&] { t.edit(); }},
    };
    for (const auto& [caso, mostra] : casi) {
        SCOPED_TRACE(caso);
        mostra();
        EXPECT_EQ(descrizione->cursorPosition(), 0) << "the start of the text is in view";
        EXPECT_EQ(udm->selectedText(), QStringLiteral("PZ"));
    }
    typeText(udm, QStringLiteral("KG"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("UDM")).asString(), QStringLiteral("KG"));
}

TEST(DBControls, EditRefusedByBeforeEditHandlerKeepsTheStoredText)
{
    MemTable t;
    articles(t);
    t.beforeEdit = [](Dataset&) { throw Abort{}; };
    DataSource src(&t);
    DBEdit desc;
    desc.setDataSource(&src);
    desc.setDataField(QStringLiteral("DESCRIZIONE"));
    desc.setCursorPosition(4);
    typeText(&desc, QStringLiteral("z"));
    EXPECT_EQ(t.state(), Dataset::Browse);
    EXPECT_EQ(desc.text(), QStringLiteral("Vite"));
}

TEST(DBControls, MemoWritesItsText)
{
    MemTable t;
    articles(t);
    DataSource src(&t);
    DBMemo memo;
    memo.setDataSource(&src);
    memo.setDataField(QStringLiteral("NOTE"));
    EXPECT_EQ(memo.toPlainText(), QString());
    typeText(&memo, QStringLiteral("ab"));
    EXPECT_EQ(t.state(), Dataset::Edit);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOTE")).asString(), QStringLiteral("ab"));
    t.post();
    t.next();
    EXPECT_EQ(memo.toPlainText(), QString());
}

TEST(DBControls, CheckBoxStoresSwitchTexts)
{
    MemTable t;
    articles(t);
    DataSource src(&t);
    DBCheckBox cb(QStringLiteral("Attivo"));
    cb.setDataSource(&src);
    cb.setDataField(QStringLiteral("ATTIVO"));
    EXPECT_TRUE(cb.isChecked());
    cb.click();
    EXPECT_FALSE(cb.isChecked());
    EXPECT_EQ(t.state(), Dataset::Edit);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ATTIVO")).asString(), QStringLiteral("0"));
    cb.click();
    EXPECT_EQ(t.fieldByName(QStringLiteral("ATTIVO")).asString(), QStringLiteral("1"));
    t.post();
    t.next();
    EXPECT_FALSE(cb.isChecked());

    // Other texts: "S"/"N"; a value that is neither shows unchecked.
    cb.setValueChecked(QStringLiteral("S"));
    cb.setValueUnchecked(QStringLiteral("N"));
    cb.click();
    EXPECT_EQ(t.fieldByName(QStringLiteral("ATTIVO")).asString(), QStringLiteral("S"));
    t.post();
    t.first();
    EXPECT_FALSE(cb.isChecked());  // "1" is not "S"

    // Without autoEdit a click is undone.
    src.setAutoEdit(false);
    cb.click();
    EXPECT_FALSE(cb.isChecked());
    EXPECT_EQ(t.state(), Dataset::Browse);
}

TEST(DBControls, ComboStoresTheCodeOfTheChosenItem)
{
    MemTable t;
    articles(t);
    DataSource src(&t);
    DBComboBox combo;
    combo.addItems({QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")});
    combo.setCodes({QStringLiteral("U"), QStringLiteral("D"), QStringLiteral("T")});
    combo.setDataSource(&src);
    combo.setDataField(QStringLiteral("TIPO"));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Due"));

    pressKey(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(t.state(), Dataset::Edit);
    EXPECT_EQ(t.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("T"));
    t.post();

    t.next();
    EXPECT_EQ(combo.currentIndex(), 2);
    t.next();  // "X" is no code: no item
    EXPECT_EQ(combo.currentIndex(), -1);

    // Without codes the item text is stored.
    DBComboBox plain;
    plain.addItems({QStringLiteral("Vite"), QStringLiteral("Dado")});
    plain.setDataSource(&src);
    plain.setDataField(QStringLiteral("DESCRIZIONE"));
    EXPECT_EQ(plain.currentText(), QStringLiteral("Dado"));
    pressKey(&plain, Qt::Key_Up);
    EXPECT_EQ(t.fieldByName(QStringLiteral("DESCRIZIONE")).asString(), QStringLiteral("Vite"));
    t.cancel();
}

TEST(DBControls, DisabledSourceShowsNothingUntilEnabled)
{
    MemTable t;
    articles(t);
    DataSource src(&t);
    DBEdit desc;
    desc.setDataSource(&src);
    desc.setDataField(QStringLiteral("DESCRIZIONE"));
    src.setEnabled(false);
    EXPECT_EQ(desc.text(), QString());
    EXPECT_TRUE(desc.isReadOnly());
    t.next();
    src.setEnabled(true);
    EXPECT_EQ(desc.text(), QStringLiteral("Bullone"));
}

// A field followed without a control shows what a hidden edit on the same
// field would show, and tells each change of it once (none when the text
// stays): the rows moved to, a value written, a display format, another
// field, the dataset closed and opened, the source gone.
TEST(DBControls, AFollowedFieldShowsWhatAHiddenEditOnItWouldAndTellsEachChangeOnce)
{
    MemTable t;
    articles(t);
    auto src = std::make_unique<DataSource>(&t);
    DBEdit edit;
    FieldWatch watch;
    QStringList detti;
    QObject::connect(&watch, &FieldWatch::textChanged, [&](const QString& s) { detti << s; });
    edit.setDataSource(src.get());
    watch.setDataSource(src.get());
    edit.setDataField(QStringLiteral("DESCRIZIONE"));
    watch.setDataField(QStringLiteral("DESCRIZIONE"));
    EXPECT_EQ(detti, QStringList{QStringLiteral("Vite")});
    const std::vector<std::pair<const char*, std::function<void()>>> passi = {
        {"next", [&] { t.next(); }},
        {"the same row told again", [&] {
             t.edit();
             t.cancel();
         }},
        {"a value written", [&] {
             t.edit();
             t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Perno"));
             t.post();
         }},
        {"a display format", [&] {
             t.fieldByName(QStringLiteral("DESCRIZIONE")).displayText = [](const Value& v) {
                 return QStringLiteral("<%1>").arg(v.asString());
             };
             t.next();
         }},
        {"another field", [&] {
             edit.setDataField(QStringLiteral("TIPO"));
             watch.setDataField(QStringLiteral("TIPO"));
         }},
        {"the same field again", [&] {
             edit.setDataField(QStringLiteral("TIPO"));
             watch.setDataField(QStringLiteral("TIPO"));
         }},
        {"closed", [&] { t.close(); }},
        {"opened", [&] {
             t.open();
             t.first();
         }},
        {"the source gone", [&] { src.reset(); }},
    };
    for (const auto& [nome, passo] : passi) {
        const QString prima = watch.text();
        const qsizetype detteprima = detti.size();
        passo();
        EXPECT_EQ(watch.text(), edit.text()) << nome;
        EXPECT_EQ(detti.size() - detteprima, watch.text() == prima ? 0 : 1) << nome;
        if (watch.text() != prima) EXPECT_EQ(detti.last(), watch.text()) << nome;
    }
    EXPECT_EQ(watch.text(), QString());
}

// Held, the bound controls hear a row posted and a new one appended as
// one change, shown once as the hold ends; the grid hears each at once.
TEST(DBControls, HeldControlsShowOnlyWhatTheHoldLeaves)
{
    MemTable t;
    articles(t);
    DataSource src(&t);
    src.setAutoEdit(false);   // read-only while browsing: the state shows
    DBEdit desc, prezzo;
    desc.setDataSource(&src);
    desc.setDataField(QStringLiteral("DESCRIZIONE"));
    prezzo.setDataSource(&src);
    prezzo.setDataField(QStringLiteral("PREZZO"));
    DatasetModel griglia(&t);
    QStringList visti, prezzi;
    QObject::connect(&desc, &QLineEdit::textChanged, [&](const QString& s) { visti << s; });
    QObject::connect(&prezzo, &QLineEdit::textChanged, [&](const QString& s) { prezzi << s; });
    int stati = 0, inserite = 0;
    QObject::connect(&src, &DataSource::stateChanged, [&] { ++stati; });
    QObject::connect(&griglia, &QAbstractItemModel::rowsInserted, [&] { ++inserite; });

    t.last();
    visti.clear();
    {
        ControlsHeld una(t);
        t.edit();
        t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Dado M6"));
        t.post();
        {
            ControlsHeld dentro(t);   // an inner hold sends nothing as it ends
            t.append();
        }
        EXPECT_EQ(inserite, 1) << "the grid hears the new row at once";
        t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Rondella"));
        EXPECT_TRUE(visti.isEmpty());
        EXPECT_EQ(desc.text(), QStringLiteral("Dado"));
        EXPECT_EQ(stati, 0);
    }
    EXPECT_EQ(visti, QStringList{QStringLiteral("Rondella")}) << "neither the posted row nor the empty one shown";
    EXPECT_EQ(stati, 1);
    EXPECT_FALSE(desc.isReadOnly()) << "the controls know the state the hold left";
    t.post();
    EXPECT_TRUE(desc.isReadOnly());

    // Only fields changed: each shown once, with its last value; a hold
    // ended by a failure still shows what it left.
    prezzi.clear();
    t.edit();
    try {
        ControlsHeld una(t);
        t.fieldByName(QStringLiteral("PREZZO")).setValue(1.5);
        t.fieldByName(QStringLiteral("PREZZO")).setValue(2.5);
        throw std::runtime_error("fine");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(prezzi, QStringList{QStringLiteral("2,5")});
    EXPECT_EQ(visti.size(), 1);
    t.cancel();
}

// Controls enabled again after rows were filled while disabled: the bound
// controls show the new current row and state by one refresh, already
// shown when the scroll tells the other listeners of the current row; the
// grid shows the new rows.
TEST(DBControls, ControlsEnabledAgainShowTheNewRowsByOneRefreshBeforeTheScroll)
{
    MemTable t;
    articles(t);
    DataSource src(&t);
    src.setAutoEdit(false);
    DBEdit desc;
    desc.setDataSource(&src);
    desc.setDataField(QStringLiteral("DESCRIZIONE"));
    DatasetModel griglia(&t);
    int aggiornamenti = 0, stati = 0;
    QObject::connect(&src, &DataSource::dataChanged, [&](int col) { aggiornamenti += col < 0; });
    QObject::connect(&src, &DataSource::stateChanged, [&] { ++stati; });
    QStringList alloScorrere;
    QObject::connect(&t, &Dataset::afterScroll, [&] { alloScorrere << desc.text(); });

    t.disableControls();
    t.emptyTableUntold();
    for (const char* d : {"Chiodo", "Perno"}) {
        t.append();
        t.fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QString::fromUtf8(d));
        t.post();
    }
    t.first();
    EXPECT_EQ(desc.text(), QStringLiteral("Vite")) << "nothing heard while disabled";
    EXPECT_EQ(aggiornamenti + stati, 0);
    t.enableControls();
    EXPECT_EQ(desc.text(), QStringLiteral("Chiodo"));
    EXPECT_TRUE(desc.isReadOnly()) << "the state after the enable: browsing";
    EXPECT_EQ(alloScorrere, QStringList{QStringLiteral("Chiodo")});
    EXPECT_EQ(aggiornamenti, 2) << "the rows and state as one refresh, then the scroll";
    EXPECT_EQ(stati, 1);
    EXPECT_EQ(griglia.rowCount(), 2);

    // Enabled again on a new row being typed: the controls take its state.
    t.disableControls();
    t.append();
    t.enableControls();
    EXPECT_FALSE(desc.isReadOnly());
    EXPECT_EQ(desc.text(), QString());
    t.cancel();
    EXPECT_EQ(desc.text(), QStringLiteral("Perno"));
}

// ---------------------------------------------------------------- forms

namespace {
class TestForm : public Form {
public:
    bool allowClose = true;
    CloseAction forced = CloseAction::Hide;
    bool forceAction = false;
    int closeHooks = 0;
    QList<int> keys;
    QLineEdit* edit = nullptr;
    QPushButton* ok = nullptr;

    TestForm()
    {
        auto* lay = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        lay->addWidget(edit);
        lay->addWidget(ok);
        setButtonModalResult(ok, mrOk);
    }

protected:
    bool canClose() override { return allowClose; }
    void onClose(CloseAction& a) override
    {
        ++closeHooks;
        if (forceAction) a = forced;
    }
    bool keyPressed(QKeyEvent* e) override
    {
        keys << e->key();
        return e->key() == Qt::Key_F5;
    }
};
} // namespace

TEST(Form, CloseQueryCanRefuseAndCloseHookDecides)
{
    TestForm f;
    f.show();
    f.allowClose = false;
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.closeHooks, 0);

    f.allowClose = true;
    f.forceAction = true;
    f.forced = CloseAction::None;
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.closeHooks, 1);

    f.forced = CloseAction::Hide;
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
}

// While the program quits, a window opened as modal (a summary shown while
// the windows close) answers Cancel at once instead of holding the stop.
TEST(Form, ModalWindowOpenedWhileQuittingAnswersCancelAtOnce)
{
    TestForm f;
    plat::Form::beginShutdown();
    const int r = f.showModal();
    plat::Form::endShutdown();
    EXPECT_EQ(r, plat::mrCancel);
    EXPECT_FALSE(f.isVisible());

    // Once the stop is given up, the same window runs its loop again.
    QTimer::singleShot(0, &f, [&f] { f.setModalResult(plat::mrOk); });
    EXPECT_EQ(f.showModal(), plat::mrOk);
}

TEST(Form, FreeOnCloseDeletesTheForm)
{
    QPointer<TestForm> f = new TestForm;
    f->setFreeOnClose(true);
    f->show();
    f->allowClose = false;
    f->close();
    freeDeferred();
    ASSERT_FALSE(f.isNull());  // refused: still there

    f->allowClose = true;
    f->close();
    EXPECT_FALSE(f.isNull());  // freed later, not under the caller's feet
    freeDeferred();
    EXPECT_TRUE(f.isNull());

    // The close hook may keep a form that would free itself.
    QPointer<TestForm> g = new TestForm;
    g->setFreeOnClose(true);
    g->forceAction = true;
    g->forced = CloseAction::Hide;
    g->show();
    g->close();
    freeDeferred();
    ASSERT_FALSE(g.isNull());
    delete g.data();
}

TEST(Form, ModalDriverReturnsTheResultTheCallbackSets)
{
    TestForm f;
    f.setCaption(QStringLiteral("Prova"));
    {
        ModalDriver driver([](Form& form) {
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(form.isModal());
            static_cast<TestForm&>(form).ok->click();
        });
        EXPECT_EQ(f.showModal(), mrOk);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(driver.driven(), 1);
        EXPECT_EQ(driver.captions(), QStringList{QStringLiteral("Prova")});
    }
    {
        // A refused close keeps the result at none; a form left open is put away.
        ModalDriver driver([](Form& form) {
            static_cast<TestForm&>(form).allowClose = false;
            form.setModalResult(mrYes);
            EXPECT_EQ(form.modalResult(), mrNone);
            EXPECT_TRUE(form.isVisible());
        });
        EXPECT_EQ(f.showModal(), mrNone);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.isModal());
    }
    {
        // Closed without a result answers mrCancel; nested modal forms reach
        // the same callback.
        f.allowClose = true;
        int inner = -1;
        ModalDriver driver([&](Form& form) {
            if (&form == &f) {
                TestForm child;
                child.setCaption(QStringLiteral("Interna"));
                inner = child.showModal();
                form.close();
            } else {
                form.setModalResult(mrNo);
            }
        });
        EXPECT_EQ(f.showModal(), mrCancel);
        EXPECT_EQ(inner, mrNo);
        EXPECT_EQ(driver.captions(), (QStringList{QStringLiteral("Prova"), QStringLiteral("Interna")}));
    }
}

TEST(Form, KeyPreviewSeesKeysBeforeTheControls)
{
    TestForm f;
    f.setKeyPreview(true);
    f.show();
    typeText(f.edit, QStringLiteral("a"));
    pressKey(f.edit, Qt::Key_F5);  // consumed by the form
    pressKey(f.edit, Qt::Key_F6);  // seen, then up to the form again: once
    EXPECT_EQ(f.edit->text(), QStringLiteral("a"));
    EXPECT_EQ(f.keys, (QList<int>{0, Qt::Key_F5, Qt::Key_F6}));

    f.setKeyPreview(false);
    pressKey(f.edit, Qt::Key_F5);
    EXPECT_EQ(f.keys.size(), 3);
}

TEST(Form, KeyPreviewSeesANewKeyAtTheAddressOfTheOneBefore)
{
    // Real input may deliver the next key in the same event object: after
    // its release, a key for the form itself is a key of its own.
    TestForm f;
    f.setKeyPreview(true);
    f.show();
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_F6, Qt::NoModifier);
    QApplication::sendEvent(f.edit, &premuto);
    QApplication::sendEvent(f.edit, &rilasciato);
    QApplication::sendEvent(&f, &premuto);
    EXPECT_EQ(f.keys, (QList<int>{Qt::Key_F6, Qt::Key_F6}));
}

TEST(Form, PositionRoundTripsAndIconFromFile)
{
    TestForm f;
    f.setBounds(40, 30, 320, 240);
    f.show();
    EXPECT_EQ(f.left(), 40);
    EXPECT_EQ(f.top(), 30);
    EXPECT_EQ(f.width(), 320);
    EXPECT_EQ(f.height(), 240);
    TestForm g;
    g.setBounds(f.left(), f.top(), f.width(), f.height());
    g.show();
    EXPECT_EQ(g.geometry(), f.geometry());

    testing_support::TempFolder dir;
    QDir().mkpath(dir.file(QStringLiteral("Grafica")));
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.file(QStringLiteral("Grafica/Mag.ico")), "ICO"));
    EXPECT_TRUE(f.setIconFile(dir.file(QStringLiteral("Grafica/MAG.ICO"))));
    EXPECT_FALSE(f.windowIcon().isNull());
    EXPECT_FALSE(g.setIconFile(dir.file(QStringLiteral("Grafica/Manca.ico"))));
    EXPECT_TRUE(g.windowIcon().isNull() || g.windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
}

TEST(Form, DialogEscapeCancelsAndStatusButtonCarriesTagAndPicture)
{
    Dialog d;
    ModalDriver driver([](Form& form) { pressKey(&form, Qt::Key_Escape); });
    EXPECT_FALSE(d.exec());
    EXPECT_EQ(d.modalResult(), mrCancel);

    testing_support::TempFolder dir;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(dir.file(QStringLiteral("Verde.bmp")), "BMP"));
    SpeedButton b;
    b.setGlyphFile(dir.file(QStringLiteral("Verde.bmp")));
    EXPECT_FALSE(b.icon().isNull());
    b.setGlyphFile(dir.file(QStringLiteral("Rosso.bmp")));  // missing: no picture
    EXPECT_TRUE(b.icon().isNull());
    EXPECT_EQ(b.glyphFile(), dir.file(QStringLiteral("Rosso.bmp")));
    b.setProperty("tag", 1);
    EXPECT_EQ(b.tag(), 1);
}

// Scripted answers: a rule answers every message that contains its text,
// whenever it comes; the queue answers the others in order, then the
// default button does.
TEST(Messages, ScriptedRulesAnswerByTextBeforeTheQueue)
{
    ScriptedMessages m;
    m.answerWhen(QStringLiteral("Avviare"), mrYes);
    m.answer(mrCancel);
    EXPECT_EQ(messageDlg(QStringLiteral("Avviare l'elaborazione?"), MsgType::Confirmation, mbYesNo, mbNo), mrYes);
    EXPECT_EQ(messageDlg(QStringLiteral("Elaborazione terminata"), MsgType::Information, mbOK | mbCancel), mrCancel);
    EXPECT_EQ(messageDlg(QStringLiteral("Continuare?"), MsgType::Confirmation, mbYesNo, mbNo), mrNo);
    EXPECT_EQ(messageDlg(QStringLiteral("Avviare di nuovo?"), MsgType::Confirmation, mbYesNo, mbNo), mrYes);
    EXPECT_EQ(m.shown().size(), 4u);
}

// A real box with a short text is wide enough for its whole caption in the
// title bar.
TEST(Messages, AShortBoxIsWideEnoughForItsCaption)
{
    int larghezza = 0;
    QString titolo;
    QTimer::singleShot(50, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            larghezza = box->width();
            titolo = box->windowTitle();
            box->close();
        }
    });
    QTimer::singleShot(3000, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    messageDlg(QStringLiteral("30 record aggiunti"), MsgType::Information, mbOK);
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    EXPECT_EQ(titolo, QStringLiteral("Informazione"));
    EXPECT_GE(larghezza, QFontMetrics(grassetto).horizontalAdvance(titolo) + 100);
}

// A real message box (no scripted answers): it takes the keyboard even when
// another window is active, and Enter presses its default button: the one
// the caller names, else the first.
TEST(Messages, EnterPressesTheDefaultButtonOfARealBox)
{
    struct Caso { int pulsanti; int predefinito; int attesa; };
    const Caso casi[] = {
        {mbOK, 0, mrOk},
        {mbYes | mbNo, 0, mrYes},
        {mbYes | mbNo | mbCancel, mbNo, mrNo},
        {mbOK | mbCancel, mbCancel, mrCancel},
    };
    QWidget altra;   // holds the focus when the box comes up
    auto* campo = new QLineEdit(&altra);
    altra.show();
    altra.activateWindow();
    campo->setFocus();
    testing_support::ProcessaEventi();
    for (const Caso& c : casi) {
        bool attiva = false;
        QString testoPredefinito;
        // Once the box runs: Enter goes where the keyboard is.
        QTimer::singleShot(50, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            attiva = QApplication::activeWindow() == box;
            if (auto* mb = qobject_cast<QMessageBox*>(box); mb && mb->defaultButton())
                testoPredefinito = mb->defaultButton()->text();
            QWidget* dove = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            QKeyEvent giu(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QKeyEvent su(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(dove, &giu);
            QApplication::sendEvent(dove, &su);
        });
        // A box left open would hang the test: close it after a while.
        QTimer::singleShot(3000, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        const int r = messageDlg(QStringLiteral("Prova"), MsgType::Warning, c.pulsanti, c.predefinito, &altra);
        EXPECT_TRUE(attiva) << c.pulsanti;
        EXPECT_FALSE(testoPredefinito.isEmpty()) << c.pulsanti;
        EXPECT_EQ(r, c.attesa) << c.pulsanti;
    }
}

// A box without a default (over a field a scanner types into): Enter, on
// the box or wherever the keyboard is, leaves it open; Esc closes it.
TEST(Messages, EnterLeavesABoxWithoutADefaultOpen)
{
    QWidget altra;
    auto* campo = new QLineEdit(&altra);
    altra.show();
    altra.activateWindow();
    campo->setFocus();
    testing_support::ProcessaEventi();
    for (const int pulsanti : {int(mbOK), int(mbYes | mbNo)}) {
        bool apertaDopoInvio = false, predefinito = true;
        auto tasto = [](Qt::Key k) {
            QWidget* box = QApplication::activeModalWidget();
            for (QWidget* dove : {QApplication::focusWidget(), box}) {
                if (!dove) continue;
                QKeyEvent giu(QEvent::KeyPress, k, Qt::NoModifier);
                QKeyEvent su(QEvent::KeyRelease, k, Qt::NoModifier);
                QApplication::sendEvent(dove, &giu);
                QApplication::sendEvent(dove, &su);
            }
        };
        QTimer::singleShot(50, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            tasto(Qt::Key_Return);
            tasto(Qt::Key_Enter);
            testing_support::ProcessaEventi();
            apertaDopoInvio = QApplication::activeModalWidget() == box && box->isVisible();
            predefinito = false;
            for (auto* b : box->findChildren<QPushButton*>()) predefinito = predefinito || b->isDefault() || b->hasFocus();
            tasto(Qt::Key_Escape);
        });
        QTimer::singleShot(3000, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        const int r = messageDlg(QStringLiteral("Prova"), MsgType::Error, pulsanti, mbNoDefault, &altra);
        EXPECT_TRUE(apertaDopoInvio) << pulsanti;
        EXPECT_FALSE(predefinito) << pulsanti;
        EXPECT_EQ(r, pulsanti == mbOK ? mrOk : mrNo) << pulsanti;
    }
}

// A shown form near the screen's right edge whose page grows wider comes
// back whole into the screen: its right-hand buttons stay reachable.
TEST(Form, AShownFormThatGrowsStaysInsideTheScreen)
{
    Form f;
    auto* l = new QVBoxLayout(&f);
    auto* pagina = new QWidget(&f);
    l->addWidget(pagina);
    const QRect schermo = f.screen()->availableGeometry();
    f.setBounds(schermo.right() - 420, schermo.top() + 10, 400, 200);
    f.show();
    // The checks of the first showing are over before the page grows.
    ASSERT_TRUE(testing_support::AttendiControlliSchermo(&f));
    ASSERT_LE(f.geometry().right(), schermo.right());
    pagina->setMinimumWidth(schermo.width() / 2 + 100);
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    EXPECT_GT(f.width(), 400);
    // Within the frame's few pixels, which this platform does not report.
    EXPECT_LE(f.geometry().right(), schermo.right() + 4) << f.geometry().x() << "," << f.geometry().width();
}

TEST(Form, CentredFormsAndUnplacedDialogsStandOnTheScreenAndOverTheirOwner)
{
    // A form narrower than its controls is centred with the width it shows with.
    Form f;
    auto* l = new QVBoxLayout(&f);
    auto* largo = new QWidget(&f);
    largo->setMinimumWidth(700);
    l->addWidget(largo);
    f.resize(300, 200);
    f.setCentredOnScreen(true);
    f.show();
    const QRect schermo = f.screen()->availableGeometry();
    EXPECT_GE(f.width(), 700);
    EXPECT_NEAR(f.frameGeometry().center().x(), schermo.center().x(), 2);

    // A dialog no one placed stands over the middle of its owner.
    Dialog d(&f);
    d.resize(200, 100);
    d.show();
    EXPECT_NEAR(d.frameGeometry().center().x(), f.frameGeometry().center().x(), 2);
    EXPECT_NEAR(d.frameGeometry().center().y(), f.frameGeometry().center().y(), 2);
    // One placed by its caller stays where it was put.
    Dialog e(&f);
    e.setBounds(5, 6, 100, 80);
    e.show();
    EXPECT_EQ(e.left(), 5);

    // A message of a hidden form goes over the shown window that owns it.
    Form nascosta(&f);
    EXPECT_EQ(messageOwner(&nascosta), &f);
    EXPECT_EQ(messageOwner(largo), largo);

    // A dialog without an owner (a print's choice, its preview) stands over
    // the window the user works in, whole on the screen even when it asks
    // for more than the screen has.
    f.move(schermo.left() + 10, schermo.top() + 10);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(QApplication::activeWindow(), &f);
    for (const QSize richiesta : {QSize(200, 100), QSize(schermo.width() + 300, schermo.height() + 400)}) {
        Dialog g;
        g.resize(richiesta);
        g.show();
        EXPECT_LE(g.width(), schermo.width());
        EXPECT_LE(g.height(), schermo.height());
        EXPECT_TRUE(schermo.contains(g.frameGeometry().topLeft()));
        if (richiesta.width() < schermo.width())
            EXPECT_NEAR(g.frameGeometry().center().x(), f.frameGeometry().center().x(), 2);
    }
    // With no window of the application standing, in the middle of the screen.
    f.hide();
    d.hide();
    e.hide();
    QApplication::processEvents();
    Dialog h;
    h.resize(200, 100);
    h.show();
    EXPECT_NEAR(h.frameGeometry().center().x(), schermo.center().x(), 2);
    EXPECT_NEAR(h.frameGeometry().center().y(), schermo.center().y(), 2);
}
