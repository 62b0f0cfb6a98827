// The column table applied again on the rows a grid shows: titles, formats
// and hidden columns as the table says, the model reset only when the shown
// columns or rows are not those it shows.
#include <QTableView>
#include <gtest/gtest.h>

#include "framework/ui/grid/ModelloGriglia.h"
#include "platform/data/MemTable.h"

namespace warf {
namespace {

class ModelloGrigliaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        righe.addField(QStringLiteral("CODICE"), plat::FieldType::Text, 20);
        righe.addField(QStringLiteral("INTERNO"), plat::FieldType::Text, 20);
        righe.addField(QStringLiteral("IMPORTO"), plat::FieldType::Double);
        righe.addField(QStringLiteral("NOTE"), plat::FieldType::Text, 20);   // not in the table
        righe.open();
        for (int i = 1; i <= 3; ++i) aggiungi(i);
        modello = std::make_unique<TModelloGriglia>(
            &righe,
            TColonneGriglia{{QStringLiteral("CODICE"), QStringLiteral("Codice"), 0, false, {}, {}, false},
                            {QStringLiteral("INTERNO"), QString(), 0, false, {}, {}, true},
                            {QStringLiteral("IMPORTO"), QStringLiteral("Importo"), 0, false, {}, QStringLiteral(",0.00"), false}});
        QObject::connect(modello.get(), &QAbstractItemModel::modelReset, [this] { ++reset; });
        QObject::connect(modello.get(), &QAbstractItemModel::headerDataChanged, [this] { ++titoliCambiati; });
        QObject::connect(modello.get(), &QAbstractItemModel::dataChanged, [this] { ++testiCambiati; });
        vista.setModel(modello.get());
        link = plat::bindTableView(&vista, modello.get());
    }

    void aggiungi(int i)
    {
        righe.append();
        righe.fieldByName(QStringLiteral("CODICE")).setValue(QStringLiteral("A%1").arg(i));
        righe.fieldByName(QStringLiteral("INTERNO")).setValue(QStringLiteral("x"));
        righe.fieldByName(QStringLiteral("IMPORTO")).setValue(10.5 * i);
        righe.fieldByName(QStringLiteral("NOTE")).setValue(QStringLiteral("n%1").arg(i));
        righe.post();
    }

    QStringList titoli() const
    {
        QStringList t;
        for (int c = 0; c < modello->columnCount(); ++c) t << modello->headerData(c, Qt::Horizontal).toString();
        return t;
    }

    QString testo(int riga, int colonna) const { return modello->data(modello->index(riga, colonna)).toString(); }

    plat::MemTable righe;
    std::unique_ptr<TModelloGriglia> modello;
    int reset = 0, titoliCambiati = 0, testiCambiati = 0;
    QTableView vista;
    plat::TableViewLink* link = nullptr;
};

TEST_F(ModelloGrigliaTest, TheSameColumnsAgainShowTheTableWithoutAResetAndOthersResetTheModel)
{
    ASSERT_EQ(titoli(), (QStringList{QStringLiteral("Codice"), QStringLiteral("Importo"), QStringLiteral("NOTE")}));
    vista.setColumnWidth(0, 77);
    reset = titoliCambiati = testiCambiati = 0;

    // The rows read again, the fields' titles and formats given back to
    // the dataset's own (as a new opening makes them), and a title and a
    // format of its window's own on the column the table does not name:
    // the table's again, the window's kept, all told as changed titles and
    // texts.
    for (int i = 0; i < righe.fieldCount(); ++i) {
        righe.field(i)->displayLabel.clear();
        righe.field(i)->displayText = nullptr;
    }
    righe.fieldByName(QStringLiteral("NOTE")).displayLabel = QStringLiteral("Note");
    righe.fieldByName(QStringLiteral("NOTE")).displayText = [](const plat::Value& v) { return v.asString().toUpper(); };
    righe.moveTo(1);
    modello->ApplicaColonne();
    EXPECT_EQ(reset, 0);
    EXPECT_GE(titoliCambiati, 1);
    EXPECT_GE(testiCambiati, 1);
    EXPECT_EQ(titoli(), (QStringList{QStringLiteral("Codice"), QStringLiteral("Importo"), QStringLiteral("Note")}));
    EXPECT_EQ(testo(2, 1), QStringLiteral("31,50"));
    EXPECT_EQ(testo(2, 2), QStringLiteral("N3"));
    EXPECT_EQ(vista.columnWidth(0), 77);
    EXPECT_EQ(vista.currentIndex().row(), 1);

    // Only the window's own title changed: the titles are told as changed.
    righe.fieldByName(QStringLiteral("NOTE")).displayLabel = QStringLiteral("Annotazioni");
    titoliCambiati = 0;
    modello->ApplicaColonne();
    EXPECT_GE(titoliCambiati, 1);
    EXPECT_EQ(modello->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Annotazioni"));

    // Another formatter put on the amount (a window's own): the table's
    // format again, its texts told as changed.
    righe.fieldByName(QStringLiteral("IMPORTO")).displayText = [](const plat::Value&) { return QStringLiteral("?"); };
    testiCambiati = 0;
    modello->ApplicaColonne();
    EXPECT_EQ(testo(2, 1), QStringLiteral("31,50"));
    EXPECT_GE(testiCambiati, 1);
    EXPECT_EQ(reset, 0);

    // A column the table shows hidden by its window (the table's hidden one
    // stays hidden), then shown again, rows the model was not told of, a
    // row being inserted: the model is reset and shows the columns over
    // every row.
    struct Caso {
        const char* nome;
        std::function<void()> prima;
        int righeAttese;
        QStringList titoli;
    };
    const QStringList tutti{QStringLiteral("Codice"), QStringLiteral("Importo"), QStringLiteral("Annotazioni")};
    const std::vector<Caso> casi{
        {"column hidden",
         [&] {
             righe.fieldByName(QStringLiteral("CODICE")).visible = false;
             righe.fieldByName(QStringLiteral("INTERNO")).visible = true;
         },
         3, {QStringLiteral("Importo"), QStringLiteral("Annotazioni")}},
        {"column shown again", [&] { righe.fieldByName(QStringLiteral("CODICE")).visible = true; }, 3, tutti},
        {"rows added untold",
         [&] {
             righe.disableControls();
             aggiungi(4);
         },
         4, tutti},
        {"row in insert", [&] { righe.append(); }, 5, tutti},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        reset = 0;
        c.prima();
        modello->ApplicaColonne();
        if (righe.controlsDisabled()) righe.enableControls();
        EXPECT_GE(reset, 1);
        EXPECT_EQ(titoli(), c.titoli);
        EXPECT_EQ(modello->rowCount(), c.righeAttese);
    }
    righe.cancel();
}

} // namespace
} // namespace warf
