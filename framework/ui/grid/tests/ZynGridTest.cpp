#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "framework/context/SchemaFramework.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/ApriQueryTool.h"
#include "framework/ui/grid/PZynGrid.h"
#include <functional>

#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempArchive.h"
#include "testing/core/Schermate.h"

using namespace warf;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

const QString kBase = QStringLiteral("SELECT ARTICOLI.CODICE, ARTICOLI.DESCRIZIONE, ARTICOLI.PREZZO, ARTICOLI.DATAINS\n"
                                     "FROM ARTICOLI");

void premi(QWidget* w, int key, const QString& testo = QString(), Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, m, testo);
    QApplication::sendEvent(w, &e);
}

// A memory table of names: "pera", "Mela", "arancia".
void frutta(plat::MemTable& m)
{
    m.addField(QStringLiteral("NOME"), plat::FieldType::Text, 20);
    m.open();
    for (const char* n : {"pera", "Mela", "arancia"}) {
        m.append();
        m.fieldByName(QStringLiteral("NOME")).setValue(QString::fromLatin1(n));
        m.post();
    }
}

// A company archive with the layout tables, the settings table and a small
// article table; a grid bound to a query on it as a list window binds it.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Schema s;
        DichiaraSchemaFramework(s);
        DichiaraSchemaParametri(s);
        applySchema(arch.db(), s);
        arch.execAll({
            QStringLiteral("CREATE TABLE ARTICOLI (CODICE VARCHAR(20) NOT NULL, DESCRIZIONE VARCHAR(60), "
                           "PREZZO DOUBLE PRECISION, DATAINS DATE, CONSTRAINT PK_ARTICOLI PRIMARY KEY (CODICE))"),
            QStringLiteral("CREATE TABLE CONTA (N INTEGER)"),
            QStringLiteral("INSERT INTO CONTA VALUES (0)"),
            QStringLiteral("CREATE TRIGGER CONTA_ASP FOR STOASP1 AFTER INSERT OR DELETE AS BEGIN UPDATE CONTA SET N = N + 1; END"),
            QStringLiteral("INSERT INTO ARTICOLI VALUES ('A1', 'Bullone', 1.5, '2024-01-10')"),
            QStringLiteral("INSERT INTO ARTICOLI VALUES ('A2', 'Vite dell''officina', 2.0, '2024-02-15')"),
            QStringLiteral("INSERT INTO ARTICOLI VALUES ('A3', 'Dado', 0.3, '2024-03-20')"),
            QStringLiteral("INSERT INTO ARTICOLI VALUES ('A4', 'Rondella L''ORO', 0.1, '2024-04-25')"),
        });
    }

    // Binds and opens the grid as a list window does.
    void apri(int utente = 1, std::function<void(plat::Dataset&)> dopoApertura = {})
    {
        grid = std::make_unique<TZynGrid>();
        grid->resize(600, 300);
        query = std::make_unique<plat::Query>(&arch.db(), &tr);
        query->afterOpen = std::move(dopoApertura);
        query->beforeOpen = [this](plat::Dataset&) {
            if (grid->RicercaInCorso()) return;
            query->setSql(istruzione);
            grid->SQLIniziale = istruzione.split(QLatin1Char('\n'));
            grid->CaricaAspettoGriglia();
        };
        grid->CodiceProgetto = 200;
        grid->SetSituazione(5);
        grid->Utente = utente;
        grid->NomeTabella = QStringLiteral("ARTICOLI");
        grid->SetSorgenteDati(query.get());
        grid->TabellaPiccola = true;
        grid->OnInizioRicerca = [this](TZynGrid&) { ++inizi; };
        grid->OnFineRicerca = [this](TZynGrid&) { ++fini; };
        query->open();
        grid->show();
    }

    int col(const QString& campo) { return grid->ColonnaDiCampo(campo); }
    QStringList righeSql() { return query->sql().split(QLatin1Char('\n')); }
    QString conta() { return arch.scalar(QStringLiteral("SELECT N FROM CONTA")); }
    QString asp(const QString& campo, const QString& colonna, int situazione = 5, int utente = 1)
    {
        return arch.scalar(QStringLiteral("SELECT %1 FROM STOASP1 WHERE CODICEPROGETTO=200 AND CODICESITUAZIONE=%2 AND "
                                          "CODICEUTENTE=%3 AND NOMECAMPO='%4'")
                               .arg(colonna)
                               .arg(situazione)
                               .arg(utente)
                               .arg(campo));
    }
    QString righeAsp(int situazione = 5, int utente = 1)
    {
        return arch.scalar(QStringLiteral("SELECT COUNT(*) FROM STOASP1 WHERE CODICEPROGETTO=200 AND CODICESITUAZIONE=%1 "
                                          "AND CODICEUTENTE=%2")
                               .arg(situazione)
                               .arg(utente));
    }
    void doppioClicTitolo(int colonna, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QHeaderView* h = grid->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(colonna) + 5, h->height() / 2);
        QMouseEvent e(QEvent::MouseButtonDblClick, p, h->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, m);
        QApplication::sendEvent(h->viewport(), &e);
    }

    testing_support::TempArchive arch;
    plat::Transaction tr{&arch.db()};
    std::unique_ptr<TZynGrid> grid;
    std::unique_ptr<plat::Query> query;
    int inizi = 0, fini = 0;
    // The list's statement, composed at every opening.
    QString istruzione = kBase;
};

// The title bar's height follows the titles of the shown columns: a title
// of two lines, wherever it is, makes it taller; the same titles again, or
// that column hidden, give the height of the one-line titles.
TEST_F(GridTest, TheTitleBarsHeightFollowsTheShownTitles)
{
    apri();
    QHeaderView* h = grid->horizontalHeader();
    const int una = h->sizeHint().height();
    for (const char* campo : {"CODICE", "DATAINS"}) {
        SCOPED_TRACE(campo);
        plat::Field& f = query->fieldByName(QString::fromLatin1(campo));
        const QString prima = f.displayLabel;
        f.displayLabel = QStringLiteral("Prima riga\nseconda riga");
        EXPECT_GT(h->sizeHint().height(), una);
        const int c = col(QString::fromLatin1(campo));
        h->hideSection(c);
        EXPECT_EQ(h->sizeHint().height(), una);
        h->showSection(c);
        EXPECT_GT(h->sizeHint().height(), una);
        f.displayLabel = prima;
        EXPECT_EQ(h->sizeHint().height(), una);
    }
}

TEST_F(GridTest, DoubleClickOnTitleOrdersByOriginThenDescending)
{
    apri();
    EXPECT_EQ(righeSql().last(), QStringLiteral("ORDER BY ARTICOLI.CODICE"));   // no stored sort: the primary key
    doppioClicTitolo(col(QStringLiteral("DESCRIZIONE")));
    EXPECT_EQ(righeSql().last(), QStringLiteral("ORDER BY ARTICOLI.DESCRIZIONE"));
    EXPECT_EQ(query->fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("A1"));  // Bullone first
    EXPECT_EQ(asp(QStringLiteral("DESCRIZIONE"), QStringLiteral("ORDINAMENTO")), QStringLiteral("1"));
    EXPECT_EQ(grid->ColoreTitolo(col(QStringLiteral("DESCRIZIONE"))), QColor(255, 0, 0));
    doppioClicTitolo(col(QStringLiteral("DESCRIZIONE")));
    EXPECT_EQ(righeSql().last(), QStringLiteral("ORDER BY ARTICOLI.DESCRIZIONE DESC"));
    EXPECT_EQ(asp(QStringLiteral("DESCRIZIONE"), QStringLiteral("ORDINAMENTO")), QStringLiteral("2"));
    doppioClicTitolo(col(QStringLiteral("DESCRIZIONE")));
    EXPECT_EQ(righeSql().last(), QStringLiteral("ORDER BY ARTICOLI.DESCRIZIONE"));
    // The stored sort comes back in the next window.
    query->close();
    query.reset();
    apri();
    EXPECT_EQ(righeSql().last(), QStringLiteral("ORDER BY ARTICOLI.DESCRIZIONE"));
}

TEST_F(GridTest, CtrlOnThreeTitlesStoresCodesAndColoursTitles)
{
    apri();
    doppioClicTitolo(col(QStringLiteral("CODICE")), Qt::ControlModifier);
    doppioClicTitolo(col(QStringLiteral("DESCRIZIONE")), Qt::ControlModifier);
    doppioClicTitolo(col(QStringLiteral("PREZZO")), Qt::ControlModifier);
    doppioClicTitolo(col(QStringLiteral("PREZZO")), Qt::ControlModifier);
    EXPECT_EQ(asp(QStringLiteral("CODICE"), QStringLiteral("ORDINAMENTO")), QStringLiteral("10"));
    EXPECT_EQ(asp(QStringLiteral("DESCRIZIONE"), QStringLiteral("ORDINAMENTO")), QStringLiteral("20"));
    EXPECT_EQ(asp(QStringLiteral("PREZZO"), QStringLiteral("ORDINAMENTO")), QStringLiteral("-30"));
    const QStringList r = righeSql();
    ASSERT_GE(r.size(), 3);
    EXPECT_EQ(r.mid(r.size() - 3), (QStringList{QStringLiteral("ORDER BY ARTICOLI.CODICE"), QStringLiteral(",ARTICOLI.DESCRIZIONE"),
                                                QStringLiteral(",ARTICOLI.PREZZO DESC")}));
    EXPECT_EQ(grid->ColoreTitolo(col(QStringLiteral("CODICE"))), QColor(255, 0, 0));
    EXPECT_EQ(grid->ColoreTitolo(col(QStringLiteral("DESCRIZIONE"))), QColor(243, 180, 180));
    EXPECT_EQ(grid->ColoreTitolo(col(QStringLiteral("PREZZO"))), QColor(255, 164, 119));
    // Unchanged: the next store writes nothing.
    const QString prima = conta();
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(conta(), prima);
    // Without Ctrl the grid goes back to one column: DESCRIZIONE was not the
    // first entry, so it sorts ascending.
    doppioClicTitolo(col(QStringLiteral("DESCRIZIONE")));
    EXPECT_EQ(righeSql().last(), QStringLiteral("ORDER BY ARTICOLI.DESCRIZIONE"));
    EXPECT_EQ(asp(QStringLiteral("CODICE"), QStringLiteral("ORDINAMENTO")), QString());
}

TEST_F(GridTest, UnchangedLayoutIsNotRewrittenAndWideningRewritesIt)
{
    apri();
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(righeAsp(), QStringLiteral("4"));
    const QString prima = conta();
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(conta(), prima);
    query->close();
    query->open();
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(conta(), prima);

    const int c = col(QStringLiteral("DESCRIZIONE"));
    grid->ImpostaLarghezzaColonna(c, 321);
    grid->horizontalHeader()->moveSection(grid->PosizioneColonna(c), 0);
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(conta().toInt(), prima.toInt() + 8);   // 4 deleted, 4 inserted
    EXPECT_EQ(asp(QStringLiteral("DESCRIZIONE"), QStringLiteral("LARGHEZZA")).toDouble(), 321.0);
    EXPECT_EQ(asp(QStringLiteral("DESCRIZIONE"), QStringLiteral("POSIZIONE")), QStringLiteral("0"));
    EXPECT_EQ(asp(QStringLiteral("DESCRIZIONE"), QStringLiteral("ORIGINE")), QStringLiteral("ARTICOLI.DESCRIZIONE"));

    // A new window applies the stored layout; a row for a field the query
    // no longer has is skipped.
    arch.exec(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, LARGHEZZA, "
                             "POSIZIONE, NOMECOLONNA, VISIBILE) VALUES (200, 5, 1, 'SPARITO', 50, 1, 'X', 1)"));
    arch.exec(QStringLiteral("UPDATE STOASP1 SET NOMECOLONNA='Prezzo di vendita', VISIBILE=0 WHERE NOMECAMPO='PREZZO'"));
    query->close();
    query.reset();
    apri();
    const int d = col(QStringLiteral("DESCRIZIONE"));
    EXPECT_EQ(grid->PosizioneColonna(d), 0);
    EXPECT_EQ(grid->LarghezzaColonna(d), 321);
    EXPECT_EQ(grid->TitoloColonna(col(QStringLiteral("PREZZO"))), QStringLiteral("Prezzo di vendita"));
    EXPECT_FALSE(grid->ColonnaVisibile(col(QStringLiteral("PREZZO"))));
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(righeAsp(), QStringLiteral("4"));
    EXPECT_EQ(asp(QStringLiteral("PREZZO"), QStringLiteral("VISIBILE")), QStringLiteral("0"));
}

// A list's close stores its layout by comparing it with what the grid read
// at its opening or wrote since: closed as it was, it reads and writes
// nothing, so another window's newer layout is not overwritten by an old
// one; what the user changes is still stored, and only once.
TEST_F(GridTest, AListClosedAsItOpenedLeavesTheStoredLayoutAloneAndAChangeIsStoredOnce)
{
    apri();
    grid->SalvaAspettoGriglia();
    query->close();
    query->open();   // opens on the stored layout
    const int prezzo = col(QStringLiteral("PREZZO"));
    const int larghezza = grid->LarghezzaColonna(prezzo);
    // Another window of the same user stores a wider price meanwhile.
    arch.exec(QStringLiteral("UPDATE STOASP1 SET LARGHEZZA = %1 WHERE NOMECAMPO = 'PREZZO'").arg(larghezza + 40));
    const QString prima = conta();
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(conta(), prima);
    EXPECT_EQ(asp(QStringLiteral("PREZZO"), QStringLiteral("LARGHEZZA")).toDouble(), double(larghezza + 40));

    struct Modifica {
        const char* nome;
        std::function<void()> fai;
        const char* campo;
        const char* colonna;
        QString atteso;
    };
    const Modifica modifiche[] = {
        {"a width", [&] { grid->ImpostaLarghezzaColonna(col(QStringLiteral("DESCRIZIONE")), 250); }, "DESCRIZIONE",
         "LARGHEZZA", QStringLiteral("250")},
        {"a column moved", [&] { grid->horizontalHeader()->moveSection(grid->PosizioneColonna(prezzo), 0); }, "PREZZO",
         "POSIZIONE", QStringLiteral("0")},
        {"a sort", [&] { doppioClicTitolo(col(QStringLiteral("CODICE"))); }, "CODICE", "ORDINAMENTO", QStringLiteral("1")},
    };
    for (const Modifica& m : modifiche) {
        SCOPED_TRACE(m.nome);
        const int scritture = conta().toInt();
        m.fai();
        grid->SalvaAspettoGriglia();
        EXPECT_GT(conta().toInt(), scritture);
        EXPECT_EQ(asp(QString::fromLatin1(m.campo), QString::fromLatin1(m.colonna)).toDouble(), m.atteso.toDouble());
        // Stored: the next close writes nothing.
        const QString dopo = conta();
        grid->SalvaAspettoGriglia();
        EXPECT_EQ(conta(), dopo);
    }
    EXPECT_EQ(righeAsp(), QStringLiteral("4"));
}

// A list read again while a page is about to hide its grid (a document's
// rows opened from the list) follows its rows at once and keeps its columns
// as they show; it lays them out as the grid shows again, as a plain
// opening lays them out (what another window stored meanwhile too), and a
// store while they wait compares the grid as that opening shows it. A scope
// that ends with the grid still shown lays them out at once; an opening of
// other columns at once too.
TEST_F(GridTest, AListReadAgainBehindAPageLaysItsColumnsOutAsTheGridShowsAgain)
{
    apri();
    const int descrizione = col(QStringLiteral("DESCRIZIONE"));
    grid->ImpostaLarghezzaColonna(descrizione, 250);
    grid->horizontalHeader()->moveSection(grid->PosizioneColonna(descrizione), 0);
    grid->ImpostaColonnaVisibile(col(QStringLiteral("PREZZO")), false);
    doppioClicTitolo(col(QStringLiteral("CODICE")));   // sorted on the code
    grid->SalvaAspettoGriglia();
    query->close();
    query->open();
    // Each column: its field, width, place, visibility, title, title colour.
    auto colonne = [&] {
        QStringList c;
        for (int i = 0; i < grid->NumeroColonne(); ++i)
            c << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(grid->CampoColonna(i)->fieldName())
                     .arg(grid->LarghezzaColonna(i))
                     .arg(grid->PosizioneColonna(i))
                     .arg(grid->ColonnaVisibile(i))
                     .arg(grid->TitoloColonna(i))
                     .arg(grid->model()->headerData(i, Qt::Horizontal, Qt::ForegroundRole).value<QColor>().name());
        return c.join(QLatin1Char('|'));
    };
    const QString mostrate = colonne();
    ASSERT_TRUE(righeSql().contains(QStringLiteral("ORDER BY ARTICOLI.CODICE")));

    // Meanwhile another window stores a wider description, another user a
    // new article.
    arch.exec(QStringLiteral("UPDATE STOASP1 SET LARGHEZZA = 260 WHERE NOMECAMPO = 'DESCRIZIONE'"));
    arch.exec(QStringLiteral("INSERT INTO ARTICOLI VALUES ('A0', 'Chiodo', 0.2, '2024-05-30')"));
    {
        TZynGrid::TVistaRinviata vista(grid.get());
        tr.restart();
        query->close();
        query->open();
        grid->hide();   // the page hides the grid
        EXPECT_TRUE(grid->VistaInAttesa());
        EXPECT_EQ(colonne(), mostrate);
        EXPECT_EQ(grid->model()->rowCount(), 5);
        EXPECT_EQ(query->fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("A0"));
    }
    // Stored while waiting: nothing written over the other window's layout.
    const QString scritture = conta();
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(conta(), scritture);
    EXPECT_EQ(asp(QStringLiteral("DESCRIZIONE"), QStringLiteral("LARGHEZZA")).toDouble(), 260.0);
    EXPECT_FALSE(grid->VistaInAttesa());   // the store laid them out first

    // Read again behind the page, then shown.
    {
        TZynGrid::TVistaRinviata vista(grid.get());
        query->close();
        query->open();
    }
    EXPECT_TRUE(grid->VistaInAttesa());
    grid->show();
    EXPECT_FALSE(grid->VistaInAttesa());
    const QString dopo = colonne();
    EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("DESCRIZIONE"))), 260);
    EXPECT_EQ(grid->PosizioneColonna(col(QStringLiteral("DESCRIZIONE"))), 0);
    EXPECT_FALSE(grid->ColonnaVisibile(col(QStringLiteral("PREZZO"))));
    EXPECT_EQ(grid->currentIndex().row(), query->recNo());
    // As a plain opening shows them.
    query->close();
    query->open();
    EXPECT_EQ(colonne(), dopo);

    // The scope ends with the grid shown: laid out at once.
    arch.exec(QStringLiteral("UPDATE STOASP1 SET LARGHEZZA = 270 WHERE NOMECAMPO = 'DESCRIZIONE'"));
    {
        TZynGrid::TVistaRinviata vista(grid.get());
        query->close();
        query->open();
        EXPECT_TRUE(grid->VistaInAttesa());
    }
    EXPECT_FALSE(grid->VistaInAttesa());
    EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("DESCRIZIONE"))), 270);

    // Other columns: laid out by the opening itself.
    istruzione = QStringLiteral("SELECT ARTICOLI.CODICE, ARTICOLI.DESCRIZIONE\nFROM ARTICOLI");
    {
        TZynGrid::TVistaRinviata vista(grid.get());
        query->close();
        query->open();
        EXPECT_FALSE(grid->VistaInAttesa());
        EXPECT_EQ(grid->NumeroColonne(), 2);
        EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("DESCRIZIONE"))), 270);
    }
}

TEST_F(GridTest, ColumnMissingFromTheStoredLayoutGetsTheWidthOfItsContent)
{
    apri();
    const int d = col(QStringLiteral("DESCRIZIONE"));
    const int contenuto = grid->LarghezzaDefault(d);
    for (int c = 0; c < grid->NumeroColonne(); ++c) grid->ImpostaLarghezzaColonna(c, 77);
    grid->SalvaAspettoGriglia();
    query->close();
    query.reset();

    // Every column stored: each opens at its stored width.
    apri();
    for (int c = 0; c < grid->NumeroColonne(); ++c) EXPECT_EQ(grid->LarghezzaColonna(c), 77) << c;
    query->close();
    query.reset();

    // A layout without DESCRIZIONE: that column is measured on its texts.
    arch.exec(QStringLiteral("DELETE FROM STOASP1 WHERE NOMECAMPO='DESCRIZIONE'"));
    arch.exec(QStringLiteral("UPDATE STOASP1 SET POSIZIONE = POSIZIONE - 1 WHERE POSIZIONE > 1"));
    apri();
    const int d2 = col(QStringLiteral("DESCRIZIONE"));
    EXPECT_EQ(grid->LarghezzaColonna(d2), contenuto);
    EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("CODICE"))), 77);
}

// A window that composes its list again with other columns (a column taken
// away, one added) shows every column under its own heading, with the width
// and visibility stored for its own field: the stored row of a field the
// list no longer has gives nothing to the column now in its place. So do the
// plain grids.
TEST_F(GridTest, AListComposedWithOtherColumnsShowsEachColumnUnderItsOwnHeading)
{
    apri();
    grid->SalvaAspettoGriglia();
    // The user's titles, the price's width, the date hidden.
    arch.exec(QStringLiteral("UPDATE STOASP1 SET NOMECOLONNA = 'Tit. ' || NOMECAMPO"));
    arch.exec(QStringLiteral("UPDATE STOASP1 SET LARGHEZZA = 123 WHERE NOMECAMPO = 'PREZZO'"));
    arch.exec(QStringLiteral("UPDATE STOASP1 SET VISIBILE = 0 WHERE NOMECAMPO = 'DATAINS'"));
    query->close();

    struct Caso {
        const char* nome;
        QString istruzione;
        QStringList titoli;   // in display order
    };
    const Caso casi[] = {
        {"a column taken away",
         QStringLiteral("SELECT ARTICOLI.CODICE, ARTICOLI.PREZZO, ARTICOLI.DATAINS\nFROM ARTICOLI"),
         {QStringLiteral("Tit. CODICE"), QStringLiteral("Tit. PREZZO"), QStringLiteral("Tit. DATAINS")}},
        {"a column added",
         QStringLiteral("SELECT ARTICOLI.CODICE, ARTICOLI.DESCRIZIONE, ARTICOLI.PREZZO * 2 AS DOPPIO, ARTICOLI.PREZZO, "
                        "ARTICOLI.DATAINS\nFROM ARTICOLI"),
         {QStringLiteral("Tit. CODICE"), QStringLiteral("Tit. DESCRIZIONE"), QStringLiteral("Tit. PREZZO"),
          QStringLiteral("Tit. DATAINS"), QStringLiteral("DOPPIO")}},
    };
    auto titoli = [](QTableView& v) {
        QStringList t;
        for (int p = 0; p < v.model()->columnCount(); ++p)
            t << v.model()->headerData(v.horizontalHeader()->logicalIndex(p), Qt::Horizontal).toString();
        return t;
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        istruzione = c.istruzione;
        query->open();
        EXPECT_EQ(titoli(*grid), c.titoli);
        EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("PREZZO"))), 123);
        EXPECT_FALSE(grid->ColonnaVisibile(col(QStringLiteral("DATAINS"))));
        EXPECT_TRUE(grid->ColonnaVisibile(col(QStringLiteral("CODICE"))));
        EXPECT_TRUE(grid->ColonnaVisibile(col(QStringLiteral("PREZZO"))));
        query->close();

        // A plain grid on the same statement and the same rows.
        plat::Query lista(&arch.db(), &tr);
        lista.setSql(c.istruzione);
        QTableView vista;
        plat::DatasetModel modello(&lista);
        plat::bindTableView(&vista, &modello);
        lista.open();
        CaricaColonneGriglia(arch.db(), 1, 200, 5, &vista);
        EXPECT_EQ(titoli(vista), c.titoli);
        EXPECT_EQ(vista.columnWidth(modello.columnOfField(QStringLiteral("PREZZO"))), 123);
        EXPECT_TRUE(vista.isColumnHidden(modello.columnOfField(QStringLiteral("DATAINS"))));
        EXPECT_FALSE(vista.isColumnHidden(modello.columnOfField(QStringLiteral("CODICE"))));
    }
}

// A list read again behind a page about to hide the grid (a document's
// rows opened from it) takes the layout as the program read it; as the grid
// shows that reading, the layout and the sort another program stored
// meanwhile read the list again, and a layout nobody changed reads nothing.
TEST_F(GridTest, AListReadBehindAPageShowsTheSortAnotherProgramStoredMeanwhile)
{
    int aperture = 0;
    apri(1, [&](plat::Dataset&) { ++aperture; });
    doppioClicTitolo(col(QStringLiteral("CODICE")));   // sorted on the code
    grid->SalvaAspettoGriglia();
    query->close();
    query->open();
    ASSERT_TRUE(righeSql().contains(QStringLiteral("ORDER BY ARTICOLI.CODICE")));
    auto dietro = [&] {
        TZynGrid::TVistaRinviata vista(grid.get());
        tr.restart();
        query->close();
        query->open();
        grid->hide();
    };
    auto codice = [&] { return query->fieldByName(QStringLiteral("CODICE")).asString(); };

    // Nobody changed it: shown again, the list is not read again.
    dietro();
    int prima = aperture;
    grid->show();
    EXPECT_EQ(aperture, prima);
    EXPECT_EQ(codice(), QStringLiteral("A1"));

    // Another program turns the sort round and widens a column.
    std::unique_ptr<plat::Database> altro = arch.attachAgain();
    {
        plat::Transaction t(altro.get());
        t.start();
        plat::Statement st(altro.get(), &t);
        st.setSql(QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO = 2, LARGHEZZA = 222 WHERE CODICEPROGETTO=200 AND "
                                 "CODICESITUAZIONE=5 AND CODICEUTENTE=1 AND NOMECAMPO='CODICE'"));
        st.execQuery();
        t.commit();
    }
    dietro();
    prima = aperture;
    grid->show();
    EXPECT_EQ(aperture, prima + 1);
    EXPECT_TRUE(righeSql().contains(QStringLiteral("ORDER BY ARTICOLI.CODICE DESC"))) << righeSql().join('|').toStdString();
    query->first();
    EXPECT_EQ(codice(), QStringLiteral("A4"));
    EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("CODICE"))), 222);
    // Nothing of the old layout written back over it.
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(asp(QStringLiteral("CODICE"), QStringLiteral("ORDINAMENTO")), QStringLiteral("2"));

    // The scope ends with the grid shown (the page did not hide it): the
    // same, at once.
    arch.exec(QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO = 1 WHERE CODICEPROGETTO=200 AND CODICESITUAZIONE=5 AND "
                             "CODICEUTENTE=1 AND NOMECAMPO='CODICE'"));
    {
        TZynGrid::TVistaRinviata vista(grid.get());
        tr.restart();
        query->close();
        query->open();
    }
    EXPECT_FALSE(righeSql().contains(QStringLiteral("DESC")));
    query->first();
    EXPECT_EQ(codice(), QStringLiteral("A1"));
}

// The program keeps the stored layouts its grids opened on: an opening
// finds what was stored since by another window or another program (the
// same user elsewhere, a tool writing the rows) as it did when it read the
// rows at every opening.
TEST_F(GridTest, AnOpeningShowsTheLayoutAnotherProgramStoredSinceTheLastOne)
{
    apri();
    grid->ImpostaLarghezzaColonna(col(QStringLiteral("DESCRIZIONE")), 250);
    grid->SalvaAspettoGriglia();
    query->close();
    query.reset();
    for (int volta = 0; volta < 2; ++volta) {
        apri();
        EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("DESCRIZIONE"))), 250) << volta;
        query->close();
        query.reset();
    }

    std::unique_ptr<plat::Database> altro = arch.attachAgain();
    auto scrive = [&](const QStringList& istruzioni) {
        plat::Transaction t(altro.get());
        t.start();
        for (const QString& sql : istruzioni) {
            plat::Statement st(altro.get(), &t);
            st.setSql(sql);
            st.execQuery();
        }
        t.commit();
    };
    const QString dove = QStringLiteral(" WHERE CODICEPROGETTO=200 AND CODICESITUAZIONE=5 AND CODICEUTENTE=1");
    struct Caso {
        const char* nome;
        QStringList istruzioni;
        std::function<void()> verifica;
    };
    const Caso casi[] = {
        {"a width",
         {QStringLiteral("UPDATE STOASP1 SET LARGHEZZA=260") + dove + QStringLiteral(" AND NOMECAMPO='DESCRIZIONE'")},
         [&] { EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("DESCRIZIONE"))), 260); }},
        {"the rows stored again, as many as before",
         {QStringLiteral("DELETE FROM STOASP1") + dove,
          QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, LARGHEZZA, "
                         "POSIZIONE, NOMECOLONNA, VISIBILE, ORIGINE) SELECT 200, 5, 1, NOMECAMPO, 90, 3 - POSIZIONE, 'T' || NOMECAMPO, 1, "
                         "ORIGINE "
                         "FROM STOASP1 WHERE CODICEPROGETTO=200 AND CODICESITUAZIONE=5 AND CODICEUTENTE=2")},
         [&] {
             EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("DESCRIZIONE"))), 90);
             EXPECT_EQ(grid->PosizioneColonna(col(QStringLiteral("CODICE"))), 3);
             EXPECT_EQ(grid->TitoloColonna(col(QStringLiteral("PREZZO"))), QStringLiteral("TPREZZO"));
         }},
        {"a sort",
         {QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO=2") + dove + QStringLiteral(" AND NOMECAMPO='CODICE'")},
         [&] { EXPECT_TRUE(righeSql().contains(QStringLiteral("ORDER BY ARTICOLI.CODICE DESC"))) << righeSql().join('|').toStdString(); }},
        {"the rows taken away",
         {QStringLiteral("DELETE FROM STOASP1") + dove},
         [&] {
             EXPECT_EQ(grid->TitoloColonna(col(QStringLiteral("PREZZO"))), QStringLiteral("PREZZO"));
             EXPECT_EQ(grid->PosizioneColonna(col(QStringLiteral("CODICE"))), 0);
             EXPECT_FALSE(righeSql().join(QLatin1Char('\n')).contains(QStringLiteral("CODICE DESC")));
         }},
    };
    // User 2's rows, copied by the second case.
    scrive({QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, POSIZIONE, "
                           "ORIGINE) SELECT 200, 5, 2, NOMECAMPO, POSIZIONE, ORIGINE FROM STOASP1") + dove});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        scrive(c.istruzioni);
        apri();
        c.verifica();
        query->close();
        query.reset();
    }
}

// A window gives the list's own steps back before it goes by binding the
// grid to the same list again: the rows shown, the current row and the
// widths the user set stay as they are, and the grid still follows the list.
TEST_F(GridTest, BindingTheSameListAgainKeepsWhatItShowsAndFollowsTheList)
{
    apri();
    const int d = col(QStringLiteral("DESCRIZIONE"));
    grid->ImpostaLarghezzaColonna(d, 211);
    grid->setCurrentIndex(grid->model()->index(2, d));
    int azzeramenti = 0;
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&] { ++azzeramenti; });

    grid->SetSorgenteDati(nullptr);
    grid->SetSorgenteDati(query.get());
    EXPECT_EQ(azzeramenti, 0);
    EXPECT_EQ(grid->LarghezzaColonna(d), 211);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->model()->rowCount(), 4);

    // Closed and opened again, the grid shows the list again.
    query->close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    query->open();
    EXPECT_GE(azzeramenti, 1);
    EXPECT_EQ(grid->model()->rowCount(), 4);
}

// A list that gives its amounts their display format when it opens shows
// them whole: the widths are measured on the texts shown.
TEST_F(GridTest, WidthsFitTheTextsTheListsOwnOpeningFormats)
{
    const QString mostrato = QStringLiteral("EUR 0.000.001,50 (netto)");
    apri(1, [&](plat::Dataset& ds) {
        ds.fieldByName(QStringLiteral("PREZZO")).displayText = [&](const plat::Value&) { return mostrato; };
    });
    const int prezzo = col(QStringLiteral("PREZZO"));
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, prezzo)).toString(), mostrato);
    EXPECT_GE(grid->LarghezzaColonna(prezzo), QFontMetrics(grid->font()).horizontalAdvance(mostrato));
}

TEST_F(GridTest, LongTitleIsCutToTheColumnSize)
{
    apri();
    query->fieldByName(QStringLiteral("DESCRIZIONE")).displayLabel = QStringLiteral("Descrizione estesa dell'articolo in magazzino");
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(asp(QStringLiteral("DESCRIZIONE"), QStringLiteral("NOMECOLONNA")), QStringLiteral("Descrizione estesa dell'a"));
}

TEST_F(GridTest, LayoutMemoryOffWritesUnderNegativeCode)
{
    arch.exec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (1, 'DisabilitaMemPosGriglie', '1', 1)"));
    arch.exec(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, LARGHEZZA, "
                             "POSIZIONE, NOMECOLONNA, VISIBILE) VALUES (200, 5, 1, 'PREZZO', 77, 0, 'Prezzo', 1)"));
    apri();
    EXPECT_TRUE(grid->MemoriaDisabilitata());
    EXPECT_EQ(grid->SituazioneInterna(), -5);
    EXPECT_EQ(grid->Situazione(), 5);
    EXPECT_EQ(righeAsp(-5), QStringLiteral("4"));
    EXPECT_EQ(asp(QStringLiteral("PREZZO"), QStringLiteral("LARGHEZZA"), -5).toDouble(), 77.0);
    grid->ImpostaLarghezzaColonna(col(QStringLiteral("PREZZO")), 200);
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(asp(QStringLiteral("PREZZO"), QStringLiteral("LARGHEZZA"), -5).toDouble(), 200.0);
    EXPECT_EQ(righeAsp(5), QStringLiteral("1"));   // the positive rows are never written
    query->close();
    query.reset();
    apri();
    EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("PREZZO"))), 77);
}

TEST_F(GridTest, SearchLikeUpperWithPastedQuoteGivesExactLines)
{
    apri();
    grid->SelezionaColonna(col(QStringLiteral("DESCRIZIONE")));
    QString caption;
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = dynamic_cast<TRZynGridForm*>(&f);
        ASSERT_NE(d, nullptr);
        caption = d->caption();
        EXPECT_TRUE(d->EditGenerica->isEnabled());
        d->EditTipoRicerca->setItemIndex(1);
        d->EditUpper->setChecked(true);
        d->EditStringa->setText(QStringLiteral("l'o"));   // pasted
        premi(d->EditStringa, Qt::Key_Return, QStringLiteral("\r"));
    });
    EXPECT_FALSE(grid->RicercaApplicata());
    grid->RicercaSuCampoCorrente();
    EXPECT_EQ(caption, QStringLiteral("Ricerca su DESCRIZIONE"));
    EXPECT_TRUE(grid->RicercaApplicata());
    const QStringList r = righeSql();
    ASSERT_GE(r.size(), 2);
    EXPECT_EQ(r[r.size() - 2], QStringLiteral("WHERE(UPPER(ARTICOLI.DESCRIZIONE) LIKE '%L''O%')"));
    EXPECT_EQ(r.last(), QStringLiteral("ORDER BY UPPER(ARTICOLI.DESCRIZIONE)"));
    query->fetchAll();
    EXPECT_EQ(query->recordCount(), 2);   // "Rondella L'ORO", "Vite dell'officina"
    query->first();
    EXPECT_EQ(query->fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("A4"));
    EXPECT_EQ(inizi, 1);
    EXPECT_EQ(fini, 2);   // Enter, then the closed dialog
    EXPECT_FALSE(grid->RicercaInCorso());
    EXPECT_EQ(grid->UltimaCondizione(), QStringLiteral("WHERE(UPPER(ARTICOLI.DESCRIZIONE) LIKE '%L''O%')"));
    // The dialog's choices are kept for the user and grid.
    EXPECT_EQ(arch.scalar(QStringLiteral("SELECT INFO3 FROM STOPOS1 WHERE CODICEPROGETTO=200 AND CODICESITUAZIONE=5 AND CODICEUTENTE=1")),
              QStringLiteral("1"));
    // A title sort keeps the condition; F6 drops it.
    doppioClicTitolo(col(QStringLiteral("CODICE")));
    EXPECT_TRUE(query->sql().contains(QStringLiteral("LIKE '%L''O%'")));
    EXPECT_EQ(righeSql().last(), QStringLiteral("ORDER BY ARTICOLI.CODICE"));
    EXPECT_TRUE(grid->RicercaApplicata());
    grid->AnnullaRicerca();
    EXPECT_EQ(query->sql(), kBase + QStringLiteral("\nORDER BY ARTICOLI.CODICE"));
    EXPECT_FALSE(grid->RicercaApplicata()) << "a sort alone narrows nothing";
    EXPECT_EQ(fini, 3);
}

TEST_F(GridTest, TypedQuoteBecomesAcuteAccentAndEscRestoresData)
{
    apri();
    grid->SelezionaColonna(col(QStringLiteral("DESCRIZIONE")));
    QString testo;
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = dynamic_cast<TRZynGridForm*>(&f);
        ASSERT_NE(d, nullptr);
        d->EditStringa->setFocus();
        premi(d->EditStringa, Qt::Key_L, QStringLiteral("l"));
        premi(d->EditStringa, Qt::Key_Apostrophe, QStringLiteral("'"));
        testo = d->EditStringa->text();
        premi(d->EditStringa, Qt::Key_Escape);
    });
    grid->RicercaSuCampoCorrente();
    EXPECT_EQ(testo, QStringLiteral("l\u00B4"));
    EXPECT_EQ(query->sql(), kBase);
    EXPECT_EQ(fini, 1);
    EXPECT_TRUE(grid->RicercaInCorso());   // cleared only by Enter and F6
}

TEST_F(GridTest, DateSearchGivesRangeLines)
{
    apri();
    grid->SelezionaColonna(col(QStringLiteral("DATAINS")));
    bool tipoNascosto = false;
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = dynamic_cast<TRZynGridForm*>(&f);
        ASSERT_NE(d, nullptr);
        tipoNascosto = d->EditTipoRicerca->isHidden();
        d->EditData1->setText(QStringLiteral("01/02/2024"));
        d->EditData2->setText(QStringLiteral("31/03/2024"));
        premi(d->EditData2, Qt::Key_Return, QStringLiteral("\r"));
    });
    grid->RicercaSuCampoCorrente();
    EXPECT_TRUE(tipoNascosto);
    const QStringList r = righeSql();
    ASSERT_GE(r.size(), 4);
    EXPECT_EQ(r[2], QStringLiteral("WHERE(ARTICOLI.DATAINS >= '02/01/2024')"));
    EXPECT_EQ(r[3], QStringLiteral("AND(ARTICOLI.DATAINS <= '03/31/2024')"));
    query->fetchAll();
    EXPECT_EQ(query->recordCount(), 2);
}

TEST_F(GridTest, NumberFieldOffersTwoSearchTypesAndTimerSearchesAfterPause)
{
    arch.exec(QStringLiteral("INSERT INTO STOPOS1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, POSX, POSY, INFO1, INFO3, INFO4) "
                             "VALUES (200, 5, 1, 10, 20, 0, 2, 0)"));
    apri();
    grid->SelezionaColonna(col(QStringLiteral("PREZZO")));
    QStringList voci;
    int scelto = -1;
    QString dopoPausa, primaPausa;
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = dynamic_cast<TRZynGridForm*>(&f);
        ASSERT_NE(d, nullptr);
        voci = d->EditTipoRicerca->items();
        scelto = d->EditTipoRicerca->itemIndex();
        d->EditStringa->setText(QStringLiteral("1"));
        primaPausa = query->sql();
        ASSERT_TRUE(testing_support::AttendiTimer(*grid->TimerRicerca())) << "the search waits for a pause";
        dopoPausa = query->sql();
        d->setModalResult(plat::mrOk);
    });
    grid->RicercaSuCampoCorrente();
    EXPECT_EQ(voci, (QStringList{QStringLiteral(">="), QStringLiteral("LIKE %%")}));
    EXPECT_EQ(scelto, 0);
    EXPECT_FALSE(primaPausa.contains(QStringLiteral("WHERE")));
    EXPECT_TRUE(dopoPausa.contains(QStringLiteral("WHERE(ARTICOLI.PREZZO >= '1')"))) << dopoPausa.toStdString();
}

TEST_F(GridTest, SearchOverAllFields)
{
    apri();
    grid->SelezionaColonna(col(QStringLiteral("DESCRIZIONE")));
    QString caption;
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = dynamic_cast<TRZynGridForm*>(&f);
        ASSERT_NE(d, nullptr);
        d->EditGenerica->setChecked(true);
        caption = d->caption();
        d->EditStringa->setText(QStringLiteral("dad"));
        d->ButtonEsegui->click();
        d->setModalResult(plat::mrOk);
    });
    grid->RicercaSuCampoCorrente();
    EXPECT_EQ(caption, QStringLiteral("Ricerca su TUTTI i campi"));
    EXPECT_TRUE(grid->RicercaApplicata());
    EXPECT_TRUE(query->sql().contains(QStringLiteral("WHERE(\n(ARTICOLI.CODICE CONTAINING 'DAD')\nOR(ARTICOLI.DESCRIZIONE CONTAINING 'DAD')")));
    query->fetchAll();
    EXPECT_EQ(query->recordCount(), 1);
}

TEST_F(GridTest, PrimaryKeyOrderFollowsKeySegments)
{
    arch.exec(QStringLiteral("CREATE TABLE MOVPROVA (NUMERO INTEGER NOT NULL, ANNO INTEGER NOT NULL, NOTE VARCHAR(10), "
                             "CONSTRAINT PK_MOVPROVA PRIMARY KEY (ANNO, NUMERO))"));
    auto g = std::make_unique<TZynGrid>();
    plat::Query q(&arch.db(), &tr);
    const QString sql = QStringLiteral("SELECT * FROM MOVPROVA");
    q.beforeOpen = [&](plat::Dataset&) {
        q.setSql(sql);
        g->SQLIniziale = QStringList{sql};
    };
    g->CodiceProgetto = 200;
    g->SetSituazione(9);
    g->Utente = 1;
    g->NomeTabella = QStringLiteral("MOVPROVA");
    g->SetSorgenteDati(&q);
    q.open();
    EXPECT_EQ(q.sql(), sql + QStringLiteral("\nORDER BY MOVPROVA.ANNO,MOVPROVA.NUMERO"));
    q.close();
    g->OrdinaPerChiavePrimaria = false;
    q.open();
    EXPECT_EQ(q.sql(), sql);
}

TEST_F(GridTest, BaseLayoutRemovesUserRowsAndStoresDefault)
{
    apri();
    const int c = col(QStringLiteral("DESCRIZIONE"));
    const int larghezzaBase = grid->LarghezzaColonna(c);
    grid->ImpostaLarghezzaColonna(c, 400);
    grid->SalvaAspettoGriglia();
    arch.exec(QStringLiteral("INSERT INTO STOPOS1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, POSX) VALUES (200, 5, 1, 1)"));
    {
        plat::ModalDriver driver([&](plat::Form& f) { f.setModalResult(plat::mrCancel); });
        grid->RipristinaAspettoBase();
    }
    EXPECT_EQ(asp(QStringLiteral("DESCRIZIONE"), QStringLiteral("LARGHEZZA")).toDouble(), 400.0);
    QString testo;
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* av = dynamic_cast<TAvZynGrForm*>(&f);
        ASSERT_NE(av, nullptr);
        EXPECT_EQ(av->caption(), QStringLiteral("Avviso"));
        av->ButtonOK->click();
    });
    grid->RipristinaAspettoBase();
    EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("DESCRIZIONE"))), larghezzaBase);
    EXPECT_EQ(asp(QStringLiteral("DESCRIZIONE"), QStringLiteral("LARGHEZZA")).toInt(), larghezzaBase);
    EXPECT_EQ(righeAsp(), QStringLiteral("4"));
    EXPECT_EQ(arch.scalar(QStringLiteral("SELECT COUNT(*) FROM STOPOS1 WHERE CODICESITUAZIONE=5")), QStringLiteral("0"));
    EXPECT_FALSE(grid->AspettoInModifica());
}

// "Aspetto Base" gives back the whole layout of a fresh grid: every column
// shown, in the table's order, with its default width, title and colour,
// and no sort; also after the window is opened again.
TEST_F(GridTest, BaseLayoutRestoresEveryPropertyOfAFreshGrid)
{
    struct Colonna {
        bool visibile;
        int posizione;
        int larghezza;
        QString titolo;
        qint32 colore;
        bool operator==(const Colonna&) const = default;
    };
    auto aspetto = [this] {
        std::vector<Colonna> r;
        for (int c = 0; c < grid->NumeroColonne(); ++c)
            r.push_back({grid->ColonnaVisibile(c), grid->PosizioneColonna(c), grid->LarghezzaColonna(c),
                         grid->TitoloColonna(c), grid->ColoreColonna(c)});
        return r;
    };
    apri();
    const std::vector<Colonna> base = aspetto();
    const QString ordineBase = grid->Ordinamento().Campo;
    ASSERT_GE(grid->NumeroColonne(), 3);

    const int prezzo = col(QStringLiteral("PREZZO")), descrizione = col(QStringLiteral("DESCRIZIONE"));
    grid->ImpostaColonnaVisibile(prezzo, false);
    grid->ImpostaColoreColonna(descrizione, 255);
    grid->ImpostaLarghezzaColonna(descrizione, 333);
    grid->horizontalHeader()->moveSection(grid->PosizioneColonna(descrizione), 0);
    query->fieldByName(QStringLiteral("DESCRIZIONE")).displayLabel = QStringLiteral("Nome");
    grid->OrdinaSuTitolo(descrizione, false);
    grid->SalvaAspettoGriglia();
    ASSERT_NE(aspetto(), base);

    plat::ModalDriver driver([](plat::Form& f) { dynamic_cast<TAvZynGrForm&>(f).ButtonOK->click(); });
    grid->RipristinaAspettoBase();
    for (int c = 0; c < grid->NumeroColonne(); ++c) {
        SCOPED_TRACE(grid->TitoloColonna(c).toStdString());
        EXPECT_TRUE(aspetto()[size_t(c)] == base[size_t(c)]);
    }
    EXPECT_EQ(grid->Ordinamento().Campo, ordineBase);

    query->close();
    query.reset();
    apri();
    for (int c = 0; c < grid->NumeroColonne(); ++c) {
        SCOPED_TRACE("reopened " + grid->TitoloColonna(c).toStdString());
        EXPECT_TRUE(aspetto()[size_t(c)] == base[size_t(c)]);
    }

    // The same from the customisation window, as a user presses it there.
    grid->ImpostaColonnaVisibile(col(QStringLiteral("PREZZO")), false);
    grid->ImpostaColoreColonna(col(QStringLiteral("DESCRIZIONE")), 255);
    grid->SalvaAspettoGriglia();
    {
        plat::ModalDriver dialogo([](plat::Form& f) {
            if (auto* av = dynamic_cast<TAvZynGrForm*>(&f)) {
                av->ButtonOK->click();
                return;
            }
            auto& pz = dynamic_cast<TPZynGridForm&>(f);
            pz.ButtonAspettoBase->click();
            pz.ButtonChiudi->click();
        });
        grid->PersonalizzaGriglia();
    }
    for (int c = 0; c < grid->NumeroColonne(); ++c) {
        SCOPED_TRACE("from the window " + grid->TitoloColonna(c).toStdString());
        EXPECT_TRUE(aspetto()[size_t(c)] == base[size_t(c)]);
    }
    query->close();
    query.reset();
    apri();
    for (int c = 0; c < grid->NumeroColonne(); ++c) {
        SCOPED_TRACE("from the window, reopened " + grid->TitoloColonna(c).toStdString());
        EXPECT_TRUE(aspetto()[size_t(c)] == base[size_t(c)]);
    }
}

TEST_F(GridTest, CopyAnotherUsersLayout)
{
    apri(2);
    grid->ImpostaLarghezzaColonna(col(QStringLiteral("PREZZO")), 155);
    query->fieldByName(QStringLiteral("PREZZO")).displayLabel = QStringLiteral("Listino");
    grid->SalvaAspettoGriglia();
    query->close();
    query.reset();
    apri(1);
    grid->SalvaAspettoGriglia();
    QStringList offerti;
    int avvisi = 0;
    plat::ScriptedMessages msg;
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = dynamic_cast<TAcqAspettoDaZynGridForm*>(&f);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < d->ComboUtenti->count(); ++i) offerti << d->ComboUtenti->itemText(i);
        d->ButtonConferma->click();   // nothing chosen yet
        avvisi = int(msg.shown().size());
        d->ComboUtenti->setCurrentIndex(0);
        d->ButtonConferma->click();
    });
    grid->AcquisisciAspettoDa();
    EXPECT_EQ(offerti, QStringList{QStringLiteral("2")});
    EXPECT_EQ(avvisi, 1);
    EXPECT_TRUE(msg.contains(QStringLiteral("È necessario inserire l'id utente")));
    EXPECT_EQ(asp(QStringLiteral("PREZZO"), QStringLiteral("LARGHEZZA")).toDouble(), 155.0);
    EXPECT_EQ(asp(QStringLiteral("PREZZO"), QStringLiteral("NOMECOLONNA")), QStringLiteral("Listino"));
    EXPECT_EQ(righeAsp(5, 1), QStringLiteral("4"));
    EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("PREZZO"))), 155);
    EXPECT_EQ(grid->TitoloColonna(col(QStringLiteral("PREZZO"))), QStringLiteral("Listino"));
}

// The layout the user made (a column hidden, one coloured, one moved and
// one widened) and what the base layout and the copy bring back, on the
// screen and in STOASP1.
struct AspettoVisto {
    QStringList ordine;
    QList<int> larghezze;
    QList<bool> visibili;
    QList<qint32> colori;
    bool operator==(const AspettoVisto&) const = default;
};

void PrintTo(const AspettoVisto& a, std::ostream* os)
{
    for (int i = 0; i < a.ordine.size(); ++i)
        *os << a.ordine[i].toStdString() << ":" << a.larghezze[i] << (a.visibili[i] ? "" : ",nascosta") << ",colore "
            << a.colori[i] << " ";
}

AspettoVisto aspettoVisto(TZynGrid& g)
{
    AspettoVisto a;
    for (int p = 0; p < g.NumeroColonne(); ++p) {
        const int c = g.ColonnaInPosizione(p);
        a.ordine << g.CampoColonna(c)->fieldName();
        a.larghezze << g.LarghezzaColonna(c);
        a.visibili << g.ColonnaVisibile(c);
        a.colori << g.ColoreColonna(c);
    }
    return a;
}

void personalizza(TZynGrid& g)
{
    g.ImpostaColonnaVisibile(g.ColonnaDiCampo(QStringLiteral("DATAINS")), false);
    g.ImpostaColoreColonna(g.ColonnaDiCampo(QStringLiteral("PREZZO")), 0x00FF00);
    g.ImpostaLarghezzaColonna(g.ColonnaDiCampo(QStringLiteral("DESCRIZIONE")), 333);
    QHeaderView* h = g.horizontalHeader();
    h->moveSection(h->visualIndex(g.ColonnaDiCampo(QStringLiteral("CODICE"))), 2);
    g.SalvaAspettoGriglia();
}

TEST_F(GridTest, BaseLayoutBringsBackVisibilityColoursWidthsAndOrder)
{
    apri();
    const AspettoVisto base = aspettoVisto(*grid);
    personalizza(*grid);
    ASSERT_EQ(asp(QStringLiteral("DATAINS"), QStringLiteral("VISIBILE")), QStringLiteral("0"));
    ASSERT_NE(aspettoVisto(*grid), base);
    // From the column settings dialog, as the user reaches it.
    plat::ModalDriver driver([&](plat::Form& f) {
        if (auto* av = dynamic_cast<TAvZynGrForm*>(&f)) {
            av->ButtonOK->click();
            return;
        }
        auto* d = dynamic_cast<TPZynGridForm*>(&f);
        ASSERT_NE(d, nullptr);
        d->ButtonAspettoBase->click();
        // The list shows the base layout at once.
        plat::Query& q = d->Query();
        ASSERT_TRUE(q.locate(QStringLiteral("NOMECAMPO"), QStringLiteral("DATAINS")));
        EXPECT_EQ(q.fieldByName(QStringLiteral("VISIBILE")).asInteger(), 1);
        d->ButtonChiudi->click();
    });
    grid->PersonalizzaGriglia();
    EXPECT_EQ(aspettoVisto(*grid), base);
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(col(QStringLiteral("DATAINS"))), base.larghezze.value(3));
    for (int p = 0; p < base.ordine.size(); ++p) {
        const QString& campo = base.ordine[p];
        EXPECT_EQ(asp(campo, QStringLiteral("POSIZIONE")), QString::number(p)) << campo.toStdString();
        EXPECT_EQ(asp(campo, QStringLiteral("VISIBILE")), QStringLiteral("1")) << campo.toStdString();
        EXPECT_EQ(asp(campo, QStringLiteral("LARGHEZZA")).toInt(), base.larghezze[p]) << campo.toStdString();
        EXPECT_EQ(asp(campo, QStringLiteral("COLORECOLONNA")).toLongLong(), qint64(grid->Colore)) << campo.toStdString();
    }
    // Reopening the window gives the same base layout.
    query->close();
    query->open();
    EXPECT_EQ(aspettoVisto(*grid), base);
}

TEST_F(GridTest, CopyBringsTheOtherUsersVisibilityColoursWidthsAndOrder)
{
    apri(2);
    personalizza(*grid);
    const AspettoVisto suo = aspettoVisto(*grid);
    query->close();
    query.reset();
    apri(1);
    const AspettoVisto base = aspettoVisto(*grid);
    ASSERT_NE(suo, base);
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = dynamic_cast<TAcqAspettoDaZynGridForm*>(&f);
        ASSERT_NE(d, nullptr);
        d->ComboUtenti->setCurrentIndex(0);
        d->ButtonConferma->click();
    });
    grid->AcquisisciAspettoDa();
    EXPECT_EQ(aspettoVisto(*grid), suo);
    EXPECT_EQ(asp(QStringLiteral("DATAINS"), QStringLiteral("VISIBILE")), QStringLiteral("0"));
    EXPECT_EQ(asp(QStringLiteral("CODICE"), QStringLiteral("POSIZIONE")), QStringLiteral("2"));
    // The copied layout is the user's own from now on: closing stores it
    // unchanged.
    const QString prima = conta();
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(conta(), prima);
}

TEST_F(GridTest, WithoutStoredLayoutColumnsShowTheirContentWithinALimit)
{
    arch.exec(QStringLiteral("INSERT INTO ARTICOLI VALUES ('A5', '%1', 1234567.25, '2024-05-30')").arg(QString(60, QLatin1Char('W'))));
    apri();
    const QFontMetrics fm(grid->font());
    const QFontMetrics hfm(grid->horizontalHeader()->font());
    // The code column is as wide as its title needs; the price shows its
    // longest figure; the long description stops at the limit.
    EXPECT_GE(grid->LarghezzaColonna(col(QStringLiteral("CODICE"))), hfm.horizontalAdvance(QStringLiteral("CODICE")));
    EXPECT_LT(grid->LarghezzaColonna(col(QStringLiteral("CODICE"))), 120);
    EXPECT_GE(grid->LarghezzaColonna(col(QStringLiteral("PREZZO"))), fm.horizontalAdvance(QStringLiteral("1234567,25")));
    EXPECT_GE(grid->LarghezzaColonna(col(QStringLiteral("DATAINS"))), fm.horizontalAdvance(QStringLiteral("30/05/2024")));
    EXPECT_EQ(grid->LarghezzaColonna(col(QStringLiteral("DESCRIZIONE"))), TZynGrid::LarghezzaMassimaDefault);
    // The widths shown are the widths stored.
    grid->SalvaAspettoGriglia();
    EXPECT_EQ(asp(QStringLiteral("PREZZO"), QStringLiteral("LARGHEZZA")).toInt(), grid->LarghezzaColonna(col(QStringLiteral("PREZZO"))));
}

TEST_F(GridTest, SettingsDialogShowsWholeFieldNamesAndGrowsWithTheWindow)
{
    arch.execAll({QStringLiteral("CREATE TABLE CAUSALI (CODICE VARCHAR(3), MOVIMENTAQPRESENTE SMALLINT, "
                                 "MOVIMENTAQACQUISTATA SMALLINT, MOVIMENTAQALTRISCARICHI SMALLINT)"),
                  QStringLiteral("INSERT INTO CAUSALI VALUES ('CA', 1, 1, 0)")});
    grid = std::make_unique<TZynGrid>();
    query = std::make_unique<plat::Query>(&arch.db(), &tr);
    query->setSql(QStringLiteral("SELECT * FROM CAUSALI"));
    grid->CodiceProgetto = 200;
    grid->SetSituazione(7);
    grid->Utente = 1;
    grid->NomeTabella = QStringLiteral("CAUSALI");
    grid->SetSorgenteDati(query.get());
    query->open();
    grid->show();
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = dynamic_cast<TPZynGridForm*>(&f);
        ASSERT_NE(d, nullptr);
        d->show();
        QApplication::processEvents();
        QTableView* lista = d->DBGrid1;
        const QFontMetrics fm(lista->font());
        const int nome = d->Modello()->columnOfField(QStringLiteral("NOMECAMPO"));
        for (const QString& campo : {QStringLiteral("MOVIMENTAQPRESENTE"), QStringLiteral("MOVIMENTAQACQUISTATA"),
                                     QStringLiteral("MOVIMENTAQALTRISCARICHI")}) {
            EXPECT_GT(lista->columnWidth(nome), fm.horizontalAdvance(campo)) << campo.toStdString();
            EXPECT_GT(lista->columnWidth(d->Modello()->columnOfField(QStringLiteral("NOMECOLONNA"))), fm.horizontalAdvance(campo));
        }
        // The whole list fits in the window as it opens.
        EXPECT_LE(lista->horizontalHeader()->length(), lista->viewport()->width());
        const int prima = lista->width();
        const int primaAltezza = lista->height();
        d->resize(d->width() + 200, d->height() + 150);
        QApplication::processEvents();
        EXPECT_EQ(lista->width(), prima + 200);
        EXPECT_EQ(lista->height(), primaAltezza + 150);
        d->ButtonChiudi->click();
    });
    grid->PersonalizzaGriglia();
    EXPECT_EQ(driver.driven(), 1);
}

TEST_F(GridTest, SettingsDialogChangesTitleColourAndVisibility)
{
    apri();
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = dynamic_cast<TPZynGridForm*>(&f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral("Personalizzazione Griglia"));
        plat::Query& q = d->Query();
        ASSERT_TRUE(q.locate(QStringLiteral("NOMECAMPO"), QStringLiteral("PREZZO")));
        TModelloModificabile* m = d->Modello();
        const int titolo = m->columnOfField(QStringLiteral("NOMECOLONNA"));
        EXPECT_EQ(m->columnOfField(QStringLiteral("POSIZIONE")), -1);
        ASSERT_TRUE(m->setData(m->index(q.recNo(), titolo), QStringLiteral("Prezzo unitario")));
        d->ScegliColore = [](QColor& c) { c = QColor(0x10, 0x20, 0x30); return true; };
        d->SpeedButton1Click();
        q.post();
        ASSERT_TRUE(q.locate(QStringLiteral("NOMECAMPO"), QStringLiteral("DATAINS")));
        q.edit();
        q.fieldByName(QStringLiteral("VISIBILE")).setValue(0);
        EXPECT_THROW(q.append(), plat::Abort);
        d->ButtonChiudi->click();
    });
    grid->PersonalizzaGriglia();
    EXPECT_EQ(asp(QStringLiteral("PREZZO"), QStringLiteral("NOMECOLONNA")), QStringLiteral("Prezzo unitario"));
    EXPECT_EQ(asp(QStringLiteral("PREZZO"), QStringLiteral("COLORECOLONNA")), QString::number(0x302010));
    EXPECT_EQ(grid->TitoloColonna(col(QStringLiteral("PREZZO"))), QStringLiteral("Prezzo unitario"));
    EXPECT_EQ(grid->ColoreColonna(col(QStringLiteral("PREZZO"))), 0x302010);
    EXPECT_FALSE(grid->ColonnaVisibile(col(QStringLiteral("DATAINS"))));
}

TEST_F(GridTest, LargeTableRefusesColumnsThatAreNotIndexed)
{
    apri();
    grid->TabellaPiccola = false;
    grid->CampiIndicizzati = QStringLiteral("CODICE");
    plat::ScriptedMessages msg;
    const QString prima = query->sql();
    doppioClicTitolo(col(QStringLiteral("DESCRIZIONE")));
    EXPECT_TRUE(msg.contains(TestoCampoNonIndicizzato()));
    EXPECT_EQ(query->sql(), prima);
    EXPECT_EQ(grid->Ordinamento().Campo, QString());
    grid->SelezionaColonna(col(QStringLiteral("DESCRIZIONE")));
    grid->RicercaSuCampoCorrente();
    EXPECT_EQ(msg.shown().size(), 2u);
    doppioClicTitolo(col(QStringLiteral("CODICE")));
    EXPECT_EQ(righeSql().last(), QStringLiteral("ORDER BY ARTICOLI.CODICE"));
    EXPECT_EQ(grid->ColoreTitolo(col(QStringLiteral("CODICE"))), QColor(255, 0, 0));
}

TEST_F(GridTest, PopupKeysAndQueryTool)
{
    apri();
    grid->PreparaPopup();
    EXPECT_FALSE(grid->Voce(QStringLiteral("Ricerca su chiave "))->isEnabled());
    EXPECT_FALSE(grid->Voce(QStringLiteral("Ricerca su chiave "))->isVisible());
    EXPECT_TRUE(grid->Voce(QStringLiteral("Query"))->isEnabled());
    const int c = col(QStringLiteral("CODICE"));
    grid->SelezionaColonna(c);
    grid->ImpostaLarghezzaColonna(c, 1);
    premi(grid.get(), Qt::Key_F9);
    EXPECT_EQ(grid->LarghezzaColonna(c), 0);
    {
        plat::ScriptedMessages msg;
        premi(grid.get(), Qt::Key_F8);
        EXPECT_TRUE(msg.contains(TestoQueryToolNonDisponibile()));
    }
    QString tabella;
    bool conUtente = false;
    int righe = 0;
    RegistraApriQueryTool([&](TRichiestaQueryUtente& r) {
        tabella = static_cast<plat::Table*>(r.Tabella)->tableName();
        conUtente = r.ConUtente;
        r.Tabella->fetchAll();
        righe = r.Tabella->recordCount();
    });
    premi(grid.get(), Qt::Key_F8);
    RegistraApriQueryTool(nullptr);
    EXPECT_EQ(tabella, QStringLiteral("ARTICOLI"));
    EXPECT_TRUE(conUtente);
    EXPECT_EQ(righe, 4);
    query->close();
    grid->PreparaPopup();
    EXPECT_FALSE(grid->Voce(QStringLiteral("Query"))->isEnabled());
    EXPECT_FALSE(grid->Voce(QStringLiteral("Stampa"))->isEnabled());
}

TEST_F(GridTest, TableAndMemoryKinds)
{
    plat::Table t(&arch.db(), &tr);
    t.setTableName(QStringLiteral("ARTICOLI"));
    TZynGrid g;
    g.CodiceProgetto = 200;
    g.SetSituazione(6);
    g.Utente = 1;
    g.SetSorgenteDati(&t);
    g.TabellaPiccola = true;
    EXPECT_EQ(g.TipoTabella, 1);
    t.open();
    EXPECT_EQ(t.primaryKey(), QStringList{QStringLiteral("CODICE")});
    EXPECT_EQ(g.CampiIndicizzati, QStringLiteral("CODICE"));
    EXPECT_EQ(g.ColoreTitolo(g.ColonnaDiCampo(QStringLiteral("CODICE"))), QColor(255, 255, 0));
    g.OrdinaSuTitolo(g.ColonnaDiCampo(QStringLiteral("DESCRIZIONE")), false);
    EXPECT_EQ(t.indexFieldNames(), QStringLiteral("DESCRIZIONE"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("A1"));
    // The table is editable through its key.
    t.locate(QStringLiteral("CODICE"), QStringLiteral("A3"));
    t.edit();
    t.fieldByName(QStringLiteral("PREZZO")).setValue(9.5);
    t.post();
    EXPECT_EQ(arch.db().connected(), true);
    {
        plat::ScriptedMessages msg;
        g.StampaGriglia();
        EXPECT_TRUE(msg.contains(QStringLiteral("Funzionalità non disponibile per questo tipo di vista")));
    }
    // The search filters the table on the field.
    g.SelezionaColonna(g.ColonnaDiCampo(QStringLiteral("DESCRIZIONE")));
    plat::ModalDriver driver([&](plat::Form& f) {
        auto* d = dynamic_cast<TRZynGridForm*>(&f);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->EditGenerica->isEnabled());
        d->EditTipoRicerca->setItemIndex(2);
        d->EditStringa->setText(QStringLiteral("d"));
        premi(d->EditStringa, Qt::Key_Return, QStringLiteral("\r"));
    });
    g.RicercaSuCampoCorrente();
    t.fetchAll();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODICE")).asString(), QStringLiteral("A3"));
    EXPECT_TRUE(g.RicercaApplicata());
    g.AnnullaRicerca();
    EXPECT_FALSE(g.RicercaApplicata());
    t.fetchAll();
    EXPECT_EQ(t.recordCount(), 4);

    plat::MemTable m;
    frutta(m);
    TZynGrid gm;
    gm.SetSorgenteDati(&m);
    EXPECT_EQ(gm.TipoTabella, 2);
    gm.OrdinaSuTitolo(0, false);
    m.first();
    EXPECT_EQ(m.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("arancia"));
    gm.OrdinaSuTitolo(0, false);
    m.first();
    EXPECT_EQ(m.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("pera"));
}

// F5 on a memory list searches it; a text no row holds
// gives the whole list back on Enter and says so, one that some rows hold
// keeps just those.
TEST_F(GridTest, AMemorySearchThatWouldEmptyTheListSaysSoAndShowsItAll)
{
    plat::MemTable m;
    frutta(m);
    TZynGrid g;
    g.SetSorgenteDati(&m);
    g.show();
    g.SelezionaColonna(0);
    auto visibili = [&] {
        QStringList v;
        for (int r = 0; r < g.model()->rowCount(); ++r)
            if (!g.isRowHidden(r)) v << g.model()->index(r, 0).data().toString();
        v.sort();
        return v;
    };
    const struct {
        const char* testo;
        QStringList righe;
        bool avviso;
    } casi[] = {{"abc", {"Mela", "arancia", "pera"}, true}, {"ra", {"arancia", "pera"}, false}};
    for (const auto& c : casi) {
        plat::ScriptedMessages msg;
        plat::ModalDriver driver([&](plat::Form& f) {
            auto* d = dynamic_cast<TRZynGridForm*>(&f);
            ASSERT_NE(d, nullptr);
            d->EditTipoRicerca->setItemIndex(1);
            d->EditStringa->setText(QString::fromLatin1(c.testo));
            premi(d->EditStringa, Qt::Key_Return, QStringLiteral("\r"));
        });
        premi(&g, Qt::Key_F5);
        EXPECT_EQ(visibili(), c.righe) << c.testo;
        if (c.avviso) {
            EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nessuna riga trovata per \"abc\" su NOME: l'elenco mostra di "
                                                              "nuovo tutte le righe")});
        } else {
            EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('|').toStdString();
        }
        g.AnnullaRicerca();
    }
}

// F8 on a memory table copies it into its support table; a copy that fails
// half-way leaves the support table as it was, with nothing left pending.
TEST_F(GridTest, FailedCopyIntoTheSupportTableIsUndone)
{
    arch.execAll({
        QStringLiteral("CREATE TABLE APPOGGIO (NOME VARCHAR(20) NOT NULL PRIMARY KEY)"),
        QStringLiteral("INSERT INTO APPOGGIO VALUES ('vecchia')"),
        QStringLiteral("CREATE EXCEPTION APPOGGIO_NO 'riga rifiutata'"),
        QStringLiteral("CREATE TRIGGER APPOGGIO_BI FOR APPOGGIO BEFORE INSERT AS BEGIN "
                       "IF (NEW.NOME = 'arancia') THEN EXCEPTION APPOGGIO_NO; END"),
    });
    plat::Transaction trAppoggio(&arch.db());
    plat::Table appoggio(&arch.db(), &trAppoggio);
    appoggio.setTableName(QStringLiteral("APPOGGIO"));
    plat::MemTable m;
    m.addField(QStringLiteral("NOME"), plat::FieldType::Text, 20);
    m.open();
    for (const char* n : {"pera", "arancia"}) {
        m.append();
        m.fieldByName(QStringLiteral("NOME")).setValue(QString::fromLatin1(n));
        m.post();
    }
    TZynGrid g;
    g.SetSorgenteDati(&m);
    g.TabellaAppoggio = &appoggio;
    int aperture = 0;
    RegistraApriQueryTool([&](TRichiestaQueryUtente&) { ++aperture; });
    {
        plat::ScriptedMessages msg;
        g.ApriQuery();
        ASSERT_EQ(msg.shown().size(), 1u);
        EXPECT_TRUE(msg.shown().front().text.contains(QStringLiteral("riga rifiutata")));
    }
    EXPECT_EQ(aperture, 0);
    trAppoggio.commit();
    EXPECT_EQ(arch.scalar(QStringLiteral("SELECT LIST(NOME) FROM APPOGGIO")), QStringLiteral("vecchia"));
    // Once the rows are accepted the copy replaces the table's content.
    arch.exec(QStringLiteral("DROP TRIGGER APPOGGIO_BI"));
    {
        plat::ScriptedMessages msg;
        g.ApriQuery();
        EXPECT_TRUE(msg.shown().empty()) << msg.shown().front().text.toStdString();
    }
    RegistraApriQueryTool(nullptr);
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(arch.scalar(QStringLiteral("SELECT LIST(NOME, ',') FROM (SELECT NOME FROM APPOGGIO ORDER BY NOME)")),
              QStringLiteral("arancia,pera"));
}

TEST_F(GridTest, LargeTableOpensWithoutFetchingEveryRow)
{
    arch.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
                             "INSERT INTO ARTICOLI (CODICE, DESCRIZIONE, PREZZO) VALUES ('X' || :I, 'Riga ' || :I, :I); "
                             "I = I + 1; END END"));
    apri();
    QApplication::processEvents();
    // The opening reads one page: enough rows to fill the view, no batch
    // of a thousand behind them.
    EXPECT_GT(query->recordCount(), 0);
    EXPECT_LE(query->recordCount(), 256);
    EXPECT_GE(grid->rowViewportPosition(query->recordCount() - 1) + grid->rowHeight(query->recordCount() - 1),
              grid->viewport()->height());
    EXPECT_FALSE(query->allFetched());
    const int prima = query->recordCount();
    grid->scrollToBottom();
    QApplication::processEvents();
    grid->scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(query->recordCount(), prima);
    EXPECT_FALSE(query->allFetched());
}

} // namespace

namespace {

TEST_F(GridTest, DocumentGridKeepsStoredSortAndCutsLongTitles)
{
    apri();
    query->close();
    QTableView vista;
    plat::DatasetModel modello(query.get());
    plat::bindTableView(&vista, &modello);
    query->open();
    arch.exec(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, LARGHEZZA, "
                             "POSIZIONE, ORDINAMENTO, VISIBILE) VALUES (200, 40, 1, 'PREZZO', 10, 0, 2, 1)"));
    query->fieldByName(QStringLiteral("DESCRIZIONE")).displayLabel = QStringLiteral("Descrizione estesa dell'articolo in magazzino");
    SalvaColonneGriglia(arch.db(), 1, 200, 40, &vista);
    EXPECT_EQ(righeAsp(40), QStringLiteral("4"));
    EXPECT_EQ(asp(QStringLiteral("PREZZO"), QStringLiteral("ORDINAMENTO"), 40), QStringLiteral("2"));
    EXPECT_EQ(asp(QStringLiteral("DESCRIZIONE"), QStringLiteral("NOMECOLONNA"), 40), QStringLiteral("Descrizione estesa dell'a"));
    const QString prima = conta();
    SalvaColonneGriglia(arch.db(), 1, 200, 40, &vista);
    EXPECT_EQ(conta(), prima);
    arch.exec(QStringLiteral("UPDATE STOASP1 SET LARGHEZZA=99, POSIZIONE=3 WHERE CODICESITUAZIONE=40 AND NOMECAMPO='CODICE'"));
    arch.exec(QStringLiteral("UPDATE STOASP1 SET POSIZIONE=0 WHERE CODICESITUAZIONE=40 AND NOMECAMPO='DATAINS'"));
    CaricaColonneGriglia(arch.db(), 1, 200, 40, &vista);
    EXPECT_EQ(vista.horizontalHeader()->visualIndex(modello.columnOfField(QStringLiteral("CODICE"))), 3);
    EXPECT_EQ(vista.columnWidth(modello.columnOfField(QStringLiteral("CODICE"))), 99);
    AzzeraColonneGriglia(arch.db(), 1, 200, 40, &vista);
    EXPECT_EQ(righeAsp(40), QStringLiteral("0"));
    EXPECT_EQ(vista.horizontalHeader()->visualIndex(modello.columnOfField(QStringLiteral("CODICE"))), 0);
}

// A plain grid's store compares its columns with the layout stored now:
// what the program read of it stands only while nobody has stored it since.
// Unchanged, nothing is written; a width another program stored since is
// written back as the grid shows it, however the program read the layout
// before (its own store, an opening's load).
TEST_F(GridTest, APlainGridsStoreComparesWithWhatIsStoredNow)
{
    apri();
    query->close();
    QTableView vista;
    plat::DatasetModel modello(query.get());
    plat::bindTableView(&vista, &modello);
    query->open();
    const int codice = modello.columnOfField(QStringLiteral("CODICE"));
    SalvaColonneGriglia(arch.db(), 1, 200, 42, &vista);
    ASSERT_EQ(asp(QStringLiteral("CODICE"), QStringLiteral("LARGHEZZA"), 42), QString::number(vista.columnWidth(codice)));
    for (const bool caricata : {false, true}) {
        SCOPED_TRACE(caricata);
        if (caricata) CaricaColonneGriglia(arch.db(), 1, 200, 42, &vista);
        const QString prima = conta();
        SalvaColonneGriglia(arch.db(), 1, 200, 42, &vista);
        EXPECT_EQ(conta(), prima) << "nothing changed, nothing written";
        arch.exec(QStringLiteral("UPDATE STOASP1 SET LARGHEZZA = 7 WHERE CODICEPROGETTO = 200 AND CODICESITUAZIONE = 42 "
                                 "AND NOMECAMPO = 'CODICE'"));
        SalvaColonneGriglia(arch.db(), 1, 200, 42, &vista);
        EXPECT_EQ(asp(QStringLiteral("CODICE"), QStringLiteral("LARGHEZZA"), 42), QString::number(vista.columnWidth(codice)));
    }
}

// A stored row whose name is not the field's as a store writes it (another
// field, the name in small letters, a name cut short) is a layout to store
// again, even with every position and width the same.
TEST_F(GridTest, AStoredRowOfAnotherNameIsStoredAgain)
{
    for (const char* nome : {"CODICEX", "codice", "CODIC"}) {
        SCOPED_TRACE(nome);
        arch.exec(QStringLiteral("DELETE FROM STOASP1"));
        apri();
        grid->SalvaAspettoGriglia();
        ASSERT_EQ(righeAsp(), QStringLiteral("4"));
        const QString larghezza = asp(QStringLiteral("CODICE"), QStringLiteral("LARGHEZZA"));
        query->close();
        arch.exec(QStringLiteral("UPDATE STOASP1 SET NOMECAMPO = '%1' WHERE NOMECAMPO = 'CODICE'").arg(QLatin1String(nome)));
        query->open();
        grid->setColumnWidth(col(QStringLiteral("CODICE")), larghezza.toInt());
        grid->SalvaAspettoGriglia();
        EXPECT_EQ(asp(QStringLiteral("CODICE"), QStringLiteral("LARGHEZZA")), larghezza);
        EXPECT_EQ(righeAsp(), QStringLiteral("4"));
    }
}

// A plain data grid laid out at every opening of its rows (a document's
// rows grid) takes the layout the program read while nobody stored it
// since, and finds at once what another program, another window of this
// one or a reset of the layout stored meanwhile.
TEST_F(GridTest, DocumentGridShowsTheLayoutStoredSinceByAnyone)
{
    apri();
    query->close();
    QTableView vista, altraVista;
    plat::DatasetModel modello(query.get()), altroModello(query.get());
    plat::bindTableView(&vista, &modello);
    plat::bindTableView(&altraVista, &altroModello);
    query->open();
    const int codice = modello.columnOfField(QStringLiteral("CODICE"));
    auto riga = [&](const char* campo, int larghezza, int posizione) {
        arch.exec(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, LARGHEZZA, "
                                 "POSIZIONE, VISIBILE) VALUES (200, 41, 1, '%1', %2, %3, 1)")
                      .arg(QLatin1String(campo))
                      .arg(larghezza)
                      .arg(posizione));
    };
    riga("CODICE", 50, 0);
    riga("DESCRIZIONE", 60, 1);
    riga("PREZZO", 70, 2);
    riga("DATAINS", 80, 3);
    CaricaColonneGriglia(arch.db(), 1, 200, 41, &vista);
    ASSERT_EQ(vista.columnWidth(codice), 50);

    // Another program widens and moves a column.
    std::unique_ptr<plat::Database> altro = arch.attachAgain();
    auto altroProgramma = [&](const QString& sql) {
        plat::Transaction t(altro.get());
        t.start();
        plat::Statement st(altro.get(), &t);
        st.setSql(sql);
        st.execQuery();
        t.commit();
    };
    altroProgramma(QStringLiteral("UPDATE STOASP1 SET LARGHEZZA = 111, POSIZIONE = 3 WHERE CODICESITUAZIONE = 41 AND "
                                  "NOMECAMPO = 'CODICE'"));
    vista.setColumnWidth(codice, 40);
    CaricaColonneGriglia(arch.db(), 1, 200, 41, &vista);
    EXPECT_EQ(vista.columnWidth(codice), 111);
    // A row of the layout taken away by another program: the rest as stored.
    altroProgramma(QStringLiteral("DELETE FROM STOASP1 WHERE CODICESITUAZIONE = 41 AND NOMECAMPO = 'PREZZO'"));
    altroProgramma(QStringLiteral("UPDATE STOASP1 SET LARGHEZZA = 112 WHERE CODICESITUAZIONE = 41 AND NOMECAMPO = 'CODICE'"));
    CaricaColonneGriglia(arch.db(), 1, 200, 41, &vista);
    EXPECT_EQ(vista.columnWidth(codice), 112);

    // Another window of this program stores its own widths: this grid's
    // next layout shows them.
    CaricaColonneGriglia(arch.db(), 1, 200, 41, &altraVista);
    altraVista.setColumnWidth(altroModello.columnOfField(QStringLiteral("CODICE")), 133);
    SalvaColonneGriglia(arch.db(), 1, 200, 41, &altraVista);
    CaricaColonneGriglia(arch.db(), 1, 200, 41, &vista);
    EXPECT_EQ(vista.columnWidth(codice), 133);

    // Nobody changed it: the same layout again, the columns as stored.
    vista.setColumnWidth(codice, 40);
    CaricaColonneGriglia(arch.db(), 1, 200, 41, &vista);
    EXPECT_EQ(vista.columnWidth(codice), 133);

    // The layout reset by another window: no row is left to apply.
    AzzeraColonneGriglia(arch.db(), 1, 200, 41, &altraVista);
    vista.setColumnWidth(codice, 40);
    CaricaColonneGriglia(arch.db(), 1, 200, 41, &vista);
    EXPECT_EQ(vista.columnWidth(codice), 40);
}

// A stored sort is written into the list's statement when its columns are
// read by the statement; a column the statement does not read (one the
// table has, one the engine does not know) is left out, the rest kept.
TEST_F(GridTest, StoredSortKeepsOnlyColumnsTheStatementReads)
{
    arch.exec(QStringLiteral("ALTER TABLE ARTICOLI ADD EXTRA INTEGER"));
    struct Caso {
        QStringList righe;   // NOMECAMPO, ORDINAMENTO, ORIGINE of the stored rows
        QString ordine;      // the statement's last line
        QString primo;       // first description listed
    };
    const std::vector<Caso> casi = {
        {{QStringLiteral("'DESCRIZIONE', 1, 'ARTICOLI.DESCRIZIONE'")}, QStringLiteral("ORDER BY ARTICOLI.DESCRIZIONE"),
         QStringLiteral("Bullone")},
        {{QStringLiteral("'DESCRIZIONE', 10, 'ARTICOLI.DESCRIZIONE'"), QStringLiteral("'EXTRA', 20, 'ARTICOLI.EXTRA'")},
         QStringLiteral("ORDER BY ARTICOLI.DESCRIZIONE"), QStringLiteral("Bullone")},
        {{QStringLiteral("'ALTRO', 10, 'NESSUNA.COLONNA'"), QStringLiteral("'DESCRIZIONE', -20, 'ARTICOLI.DESCRIZIONE'")},
         QStringLiteral("ORDER BY ARTICOLI.DESCRIZIONE DESC"), QStringLiteral("Vite dell'officina")},
        {{QStringLiteral("'EXTRA', 2, 'ARTICOLI.EXTRA'")}, QStringLiteral("FROM ARTICOLI"), QStringLiteral("Bullone")},
    };
    for (const Caso& c : casi) {
        arch.exec(QStringLiteral("DELETE FROM STOASP1"));
        int pos = 0;
        for (const QString& r : c.righe)
            arch.exec(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, "
                                     "ORDINAMENTO, ORIGINE, POSIZIONE, LARGHEZZA, VISIBILE) VALUES (200, 5, 1, %1, %2, 80, 1)")
                          .arg(r)
                          .arg(pos++));
        apri();
        EXPECT_EQ(righeSql().last(), c.ordine) << c.righe.join(QLatin1Char(';')).toStdString();
        ASSERT_TRUE(query->active());
        query->first();
        EXPECT_EQ(query->fieldByName(QStringLiteral("DESCRIZIONE")).asString(), c.primo);
        query->close();
    }
}

} // namespace
