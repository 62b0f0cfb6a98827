// The query history: saves that replace a query's rows as a whole or not
// at all, codes bound as parameters, saved layouts applied only when they
// suit the answer, the table creation statements and linked queries.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>

#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "query/Storico.h"
#include "query/comandi/ComandiQuery.h"
#include "query/tests/Finestra.h"

using namespace warf;

namespace {

// Adds to the shared archive the query tables and one transaction that the tests hand to the save
// and read functions. The base is built before tr, so the database exists when tr takes its
// address, and tr is destroyed first.
struct Archivio : prova_query::Archivio {
    plat::Transaction tr{&archivio.db()};
    Archivio()
    {
        Schema s;
        DichiaraSchemaQuery(s);
        applySchema(archivio.db(), s);
        // With nowait, a row locked by another transaction gives an error at once, so a lock
        // conflict fails the test and does not hang it.
        tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    }
    // Builds n rows numbered from 1: righe(3, "N") gives N1, N2 and N3 with third values 1, 0, 1.
    // The condition holds a doubled quote on purpose, because pasting it into SQL text would turn
    // it into a single one, while a bound parameter keeps both.
    std::vector<TRigaQuery> righe(int n, const QString& prefisso)
    {
        std::vector<TRigaQuery> r;
        for (int i = 1; i <= n; ++i) r.push_back({i, prefisso + QString::number(i), i % 2, QStringLiteral("(X='D''A')")});
        return r;
    }
};

} // namespace

TEST(Storico, SavesReplaceTheRowsOfTheirCodesAsAWholeOrNotAtAll)
{
    Archivio a;
    plat::Database& db = a.archivio.db();
    QString errore;
    struct Caso {
        int c1;
        double c2;
    };
    // Codes of other queries, a fractional second code among them.
    for (const Caso& c : {Caso{5, 3}, Caso{5, 3.5}, Caso{2000, 3}}) {
        SCOPED_TRACE(c.c2);
        // Four rows go under each of 5/3, 5/3.5 and 2000/3. The neighbours differ from 5/3 in one
        // code only, so a delete with too wide a condition, or a second code cut to a whole
        // number, would show in the counts read below.
        ASSERT_TRUE(SalvaRigheStorico(db, a.tr, a.righe(4, "OLD"), c.c1, c.c2, errore)) << errore.toStdString();
    }
    ASSERT_TRUE(SalvaRigheStorico(db, a.tr, a.righe(12, "R"), 5, 3, errore));
    const std::vector<TRigaQuery> salvate = LeggiRigheStorico(db, a.tr, 5, 3);
    // Twelve rows, not sixteen: the four OLD rows saved under 5/3 are gone.
    ASSERT_EQ(salvate.size(), 12u);
    EXPECT_EQ(salvate[11].Numero, 12);
    EXPECT_EQ(salvate[0].Condizione, QStringLiteral("(X='D''A')")) << "stored unchanged";
    EXPECT_EQ(LeggiRigheStorico(db, a.tr, 5, 3.5).size(), 4u);
    EXPECT_EQ(LeggiRigheStorico(db, a.tr, 2000, 3).size(), 4u);

    // A failing insert (two rows numbered alike) keeps the saved rows.
    std::vector<TRigaQuery> doppie = a.righe(3, "N");
    // The numbers become 1, 2, 2, so the clash comes only at the third row, after the old rows
    // have been replaced in part. Reading twelve rows afterwards shows that this work was undone
    // too.
    doppie[2].Numero = 2;
    EXPECT_FALSE(SalvaRigheStorico(db, a.tr, doppie, 5, 3, errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(LeggiRigheStorico(db, a.tr, 5, 3).size(), 12u);
    // A condition longer than the column is refused before any statement.
    std::vector<TRigaQuery> lunga = a.righe(1, "L");
    // 256 characters is one more than the limit. Looking for 255 in the error tells this refusal
    // apart from some other failure.
    lunga[0].Condizione = QString(256, 'x');
    EXPECT_FALSE(SalvaRigheStorico(db, a.tr, lunga, 5, 3, errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("255")));
    EXPECT_EQ(LeggiRigheStorico(db, a.tr, 5, 3).size(), 12u);

    // Changed: a different count even when the common rows are equal.
    std::vector<TRigaQuery> undici = a.righe(12, "R");
    EXPECT_FALSE(RigheStoricoDiverse(undici, salvate));
    undici.pop_back();
    // Eleven rows against twelve, with the first eleven equal: comparing only the common rows
    // would report no change.
    EXPECT_TRUE(RigheStoricoDiverse(undici, salvate));
    EXPECT_TRUE(RigheStoricoDiverse(undici, {}));
    a.tr.commit();
}

TEST(Storico, TablesCreatedByTheWindowsStatements)
{
    // This is the base archive, not the local one with the same name, so the constructor that
    // applies the schema does not run here and the window's two calls have to supply the tables.
    prova_query::Archivio a;
    plat::ScriptedMessages m;
    prova_query::Finestra w(a, QStringLiteral("ORDINI"));
    w.f->CreaTabStoInt();
    w.f->CreaTabStoAsp();
    plat::Transaction tr(&a.archivio.db());
    tr.start();
    plat::Statement s(&a.archivio.db(), &tr);
    // Firebird pads the names in its system tables with blanks, hence TRIM. Sorting puts the
    // STOASP key before the STOINT one, as the expected list has them.
    s.setSql(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE "
                            "RDB$CONSTRAINT_TYPE='PRIMARY KEY' AND RDB$RELATION_NAME IN ('STOINT','STOASP') ORDER BY 1"));
    s.execQuery();
    QStringList chiavi;
    for (; !s.eof(); s.next()) chiavi << s.field(0).asString();
    s.close();
    tr.rollback();
    EXPECT_EQ(chiavi, (QStringList{"STOASP_CHIAVEPRIMARIA", "STOINT_CHIAVEPRIMARIA"}));
    QString errore;
    plat::Transaction t2(&a.archivio.db());
    // A round trip through the new tables. The second code 2.5 also needs a column that keeps
    // fractions, or the row would not be found again.
    EXPECT_TRUE(SalvaAspettoStorico(a.archivio.db(), t2, {{0, "CODICE", 5, 1, 0, 100}}, 1, 2.5, errore));
    EXPECT_EQ(LeggiAspettoStorico(a.archivio.db(), t2, 1, 2.5).size(), 1u);
    t2.commit();
}

TEST(Storico, SavedLayoutsAppliedOnlyWhenTheyFitAndNotRecordedUnderCode1000)
{
    Archivio a;
    plat::ScriptedMessages m;
    // Opens a window in history mode for the given first code, with the second code fixed at 3.
    // The layouts saved below use the same pair, 7 and 3, otherwise the window would not find
    // them.
    auto apri = [&](int c1) {
        return std::make_unique<prova_query::Finestra>(a, QStringLiteral("ORDINI"), 0, [c1](TIBLQueryForm& f) {
            f.ModalitaArchivioStorico = true;
            f.Codice1Storico = c1;
            f.Codice2Storico = 3;
        });
    };
    const QStringList colonne{"CODICE", "DESCR", "PREZZO", "QTA", "CODICECLIENTE", "DATADOC", "QTAMINIMA"};
    struct Caso {
        const char* nome;
        int togli;        // a column left out of the layout, -1 none
        bool applicato;
    };
    // Leaving out index 3, QTA, gives six layout rows for an answer of seven columns. That
    // mismatch alone must make the window ignore the whole layout.
    for (const Caso& c : {Caso{"whole", -1, true}, Caso{"one column less", 3, false}}) {
        SCOPED_TRACE(c.nome);
        std::vector<TRigaAspetto> aspetto;
        for (int i = 0; i < colonne.size(); ++i)
            if (i != c.togli) aspetto.push_back({i, colonne[i], 4, i == 1 ? 0 : 1, i, i == 2 ? 10100 : i == 0 ? 200 : 0});
        QString errore;
        // The layout must be stored before the window runs the query. The second pass saves under
        // the same codes, so its six rows take the place of the seven from the first.
        ASSERT_TRUE(SalvaAspettoStorico(a.archivio.db(), a.tr, aspetto, 7, 3, errore));
        auto w = apri(7);
        w->f->ButtonEsegui->click();
        ASSERT_TRUE(w->f->PaginaRisposta());
        const QStringList sql = w->f->TabRispTmp.RigheSql();
        // The answer grid shows the columns as the layout left them.
        QStringList titoli;
        const QAbstractItemModel* griglia = w->f->GridRisposta->model();
        for (int i = 0; i < griglia->columnCount(); ++i) titoli << griglia->headerData(i, Qt::Horizontal).toString();
        if (c.applicato) {
            // The last four lines of the statement hold the sorting: first column 3, PREZZO,
            // ascending, then column 1, CODICE, descending.
            EXPECT_EQ(sql.mid(sql.size() - 4), (QStringList{"ORDER BY", "3, ", "1", "DESCENDING"}));
            EXPECT_FALSE(w->f->TabRispTmp.fieldByName("DESCR").visible);
            // The layout gives each column a length of 4, so CODICECLIENTE is headed by its first
            // four letters.
            EXPECT_EQ(w->f->TabRispTmp.fieldByName("CODICECLIENTE").displayLabel, QStringLiteral("CODI"));
            EXPECT_FALSE(titoli.contains(QStringLiteral("DESCR"))) << titoli.join(' ').toStdString();
            EXPECT_TRUE(titoli.contains(QStringLiteral("CODI"))) << titoli.join(' ').toStdString();
            const int codi = int(titoli.indexOf(QStringLiteral("CODI")));
            // The width follows the same length: with an average character of 7 pixels, 4 * 7 + 12
            // makes 40.
            EXPECT_EQ(w->f->GridRisposta->columnWidth(codi),
                      4 * w->f->GridRisposta->fontMetrics().averageCharWidth() + 12);
        } else {
            // A refused layout must leave no trace: no sorting, DESCR still shown and all seven
            // columns in the grid.
            EXPECT_FALSE(sql.contains(QStringLiteral("ORDER BY")));
            EXPECT_TRUE(w->f->TabRispTmp.fieldByName("DESCR").visible);
            EXPECT_EQ(titoli.size(), colonne.size()) << titoli.join(' ').toStdString();
        }
    }

    // First code 1000: going back records no layout and asks nothing.
    auto w = apri(1000);
    w->f->ButtonEsegui->click();
    // Drops what running the query may have reported, so the check below sees only the messages of
    // going back.
    m.clear();
    w->f->ButtonRitorna->click();
    EXPECT_FALSE(m.contains(QStringLiteral("Aggiornare lo storico aspetto?")));
    EXPECT_TRUE(LeggiAspettoStorico(a.archivio.db(), a.tr, 1000, 3).empty());
    a.tr.commit();
}

TEST(Storico, ALinkedQueryWhoseTableExistsIsNotRunAgain)
{
    Archivio a;
    plat::ScriptedMessages m;
    // The second row joins to "0012", the table that belongs to saved query 12.
    prova_query::Motore e(a, {{0, "CODICE", 1, ""}, {0, "XXXXXXXX.XXX", mqLeftJoin, "0012"}});
    e.motore->TransazioneStorico = &a.tr;
    // No saved query 12 exists: preparing it fails.
    EXPECT_FALSE(e.motore->TestQueryCollegate(e.definizione, QString()));
    EXPECT_TRUE(m.contains(QStringLiteral("Errore di esecuzione query collegate")));
    // The name starts with a digit, so Firebird takes it only in double quotes.
    a.archivio.exec(QStringLiteral("CREATE TABLE \"0012\" (CODICE INTEGER)"));
    m.clear();
    // The same call as before, and query 12 is still not saved. Only the table's existence can
    // explain the success, and the empty message list shows that preparing the query was not
    // tried.
    EXPECT_TRUE(e.motore->TestQueryCollegate(e.definizione, QString()));
    EXPECT_TRUE(m.texts().isEmpty());
    // The engine works on this transaction and may or may not have left it open, hence the test
    // before the commit.
    if (a.tr.inTransaction()) a.tr.commit();
}
