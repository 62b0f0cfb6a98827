// The archive templates of the fixtures: an archive copied from its template
// is the one its fixture builds afresh, metadata and rows; work done on the
// archive outside the template steps is never overwritten by a copy; and
// parallel builders of one template build it once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/AttaccoProva.h"
#include "testing/core/TempArchive.h"
#include "testing/core/TempDir.h"
#include "testing/elab/ArchivioMovimenti.h"
#include "testing/magazzino/ArchivioInventari.h"

using namespace testing_support;

namespace {

// Every row of a select, each as its columns' texts joined by "|".
QStringList righe(plat::Database& db, const QString& sql)
{
    // Each select has a transaction of its own, so nothing stays open on the archive between one
    // call and the next.
    plat::Transaction tr(&db);
    tr.start();
    QStringList r;
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    for (st.execQuery(); !st.eof(); st.next()) {
        QStringList campi;
        for (int i = 0; i < st.fieldCount(); ++i) {
            const plat::Value v = st.field(i);
            // A marker for null keeps it apart from an empty text. Trimming removes the blanks
            // that pad CHAR columns, such as the metadata names.
            campi << (v.isNull() ? QStringLiteral("<NULL>") : v.asString().trimmed());
        }
        r << campi.join(QLatin1Char('|'));
    }
    st.close();
    tr.commit();
    return r;
}

// What an archive holds, as lines: its tables and their columns, indexes
// with their columns, constraints, triggers, procedures and their
// parameters, exceptions, generators with their values, and every row of
// every table; the installation's own folder reads as "<cartella>".
QStringList contenuto(const QString& archivio, const QString& cartella)
{
    // Reads through an attachment of its own, so it sees what the fixture has committed and not
    // what is still pending in another transaction.
    plat::Database db;
    ApriArchivioProva(db, archivio);
    QStringList c;
    auto parte = [&](const QString& titolo, const QString& sql) {
        // The title line marks where each part starts, so a row missing at the end of one part is
        // not mistaken for a row of the next.
        c << QStringLiteral("== ") + titolo;
        c << righe(db, sql);
    };
    // RDB$RELATIONS lists views along with tables, hence the view source. Blob sources are cast to
    // text so that their words are compared. The system flag may be null on user objects, which
    // COALESCE counts as 0.
    parte(QStringLiteral("tabelle"),
          QStringLiteral("SELECT RDB$RELATION_NAME, RDB$RELATION_TYPE, CAST(RDB$VIEW_SOURCE AS VARCHAR(8000)) FROM "
                         "RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    // The type of a column lives in its domain, so RDB$FIELDS is joined. Columns are sorted by
    // name, and their position is compared as a value. Firebird names implicit domains RDB$1,
    // RDB$2 and so on as they are created, so RDB$FIELD_SOURCE also shows a different order of
    // creation.
    parte(QStringLiteral("colonne"),
          QStringLiteral("SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, RF.RDB$FIELD_POSITION, RF.RDB$FIELD_SOURCE, "
                         "RF.RDB$NULL_FLAG, CAST(RF.RDB$DEFAULT_SOURCE AS VARCHAR(2000)), F.RDB$FIELD_TYPE, "
                         "F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, "
                         "F.RDB$CHARACTER_LENGTH, F.RDB$CHARACTER_SET_ID, F.RDB$NULL_FLAG, "
                         "CAST(F.RDB$DEFAULT_SOURCE AS VARCHAR(2000)) FROM RDB$RELATION_FIELDS RF "
                         "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                         "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 2"));
    // One row for each column of an index, in the order of the ninth field, the position. The left
    // join keeps indexes on an expression, which have no segments.
    parte(QStringLiteral("indici"),
          QStringLiteral("SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, I.RDB$UNIQUE_FLAG, I.RDB$INDEX_TYPE, "
                         "I.RDB$INDEX_INACTIVE, I.RDB$FOREIGN_KEY, CAST(I.RDB$EXPRESSION_SOURCE AS VARCHAR(2000)), "
                         "S.RDB$FIELD_NAME, S.RDB$FIELD_POSITION FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S "
                         "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
                         "ORDER BY 1, 9"));
    // Left joins, because only foreign keys have a row in RDB$REF_CONSTRAINTS and primary keys
    // have none in either joined table. A CHECK is carried out by more than one trigger and so
    // gives several rows; the eighth field, the trigger name, puts them in a fixed order.
    parte(QStringLiteral("vincoli"),
          QStringLiteral("SELECT C.RDB$CONSTRAINT_NAME, C.RDB$CONSTRAINT_TYPE, C.RDB$RELATION_NAME, C.RDB$INDEX_NAME, "
                         "R.RDB$CONST_NAME_UQ, R.RDB$UPDATE_RULE, R.RDB$DELETE_RULE, K.RDB$TRIGGER_NAME FROM "
                         "RDB$RELATION_CONSTRAINTS C LEFT JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = "
                         "C.RDB$CONSTRAINT_NAME LEFT JOIN RDB$CHECK_CONSTRAINTS K ON K.RDB$CONSTRAINT_NAME = "
                         "C.RDB$CONSTRAINT_NAME ORDER BY 1, 8"));
    parte(QStringLiteral("trigger"),
          QStringLiteral("SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
                         "RDB$TRIGGER_INACTIVE, CAST(RDB$TRIGGER_SOURCE AS VARCHAR(8000)) FROM RDB$TRIGGERS "
                         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    parte(QStringLiteral("procedure"),
          QStringLiteral("SELECT RDB$PROCEDURE_NAME, CAST(RDB$PROCEDURE_SOURCE AS VARCHAR(8000)) FROM RDB$PROCEDURES "
                         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    // Sorted by procedure, then inputs before outputs, then number: inputs and outputs are
    // numbered separately, so the number alone would not fix the order.
    parte(QStringLiteral("parametri"),
          QStringLiteral("SELECT RDB$PROCEDURE_NAME, RDB$PARAMETER_NAME, RDB$PARAMETER_NUMBER, RDB$PARAMETER_TYPE, "
                         "RDB$FIELD_SOURCE FROM RDB$PROCEDURE_PARAMETERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                         "ORDER BY 1, 4, 3"));
    parte(QStringLiteral("eccezioni"),
          QStringLiteral("SELECT RDB$EXCEPTION_NAME, RDB$MESSAGE FROM RDB$EXCEPTIONS "
                         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    c << QStringLiteral("== generatori");
    // GEN_ID with a step of 0 reads the value without advancing it, so taking the contents does
    // not change the archive. A generator standing at 7 gives a line ending in "=7".
    for (const QString& g : righe(db, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE "
                                                     "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")))
        c << g + QLatin1Char('=') + righe(db, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(g)).value(0);
    for (const QString& t : righe(db, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                                     "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"))) {
        c << QStringLiteral("== righe ") + t;
        QStringList r = righe(db, QStringLiteral("SELECT * FROM %1").arg(t));
        // Without ORDER BY the rows come in no promised order. Sorting the lines makes the
        // comparison depend on the rows and not on where they are stored.
        r.sort();
        c << r;
    }
    db.disconnect();
    // Each installation has a folder of its own, so a path kept in a row or in a source would
    // differ between two otherwise equal archives.
    c.replaceInStrings(cartella, QStringLiteral("<cartella>"));
    return c;
}

// The first line where two contents differ; empty when they are equal.
std::string differenza(const QStringList& a, const QStringList& b)
{
    // Runs to the end of the longer list. With 3 lines against 4 equal up to there, it stops at
    // index 3 and shows "<fine>" against the extra line.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i, QStringLiteral("<fine>")) != b.value(i, QStringLiteral("<fine>")))
            return QStringLiteral("riga %1: \"%2\" / \"%3\"")
                .arg(i)
                .arg(a.value(i, QStringLiteral("<fine>")), b.value(i, QStringLiteral("<fine>")))
                .toStdString();
    return {};
}

// A fixture's archives, read once it is built.
struct Archivi {
    // The price list stays empty for a fixture that has none, and two empty lists compare as
    // equal.
    QStringList ditta, utenti, listino;
};

Archivi leggi(const TestInstallation& inst, const QString& listino = QString())
{
    const QString cartella = inst.programFolder();
    // The same folder is replaced in all the archives, since any of them may hold paths of the
    // installation.
    return {contenuto(inst.companyArchive(), cartella), contenuto(inst.programFolder() + QStringLiteral("user/user.fdb"), cartella),
            listino.isEmpty() ? QStringList() : contenuto(listino, cartella)};
}

// The document-processing fixtures are test fixtures: this builds one
// outside a test.
struct Movimenti : ArchivioMovimenti {
    // Pure virtual in the gtest base class: without a body here the type could not be
    // instantiated.
    void TestBody() override {}
    Archivi costruisci()
    {
        // No test runner handles this object, so SetUp and TearDown are called by hand, and the
        // archives are read between the two while the fixture is still up.
        SetUp();
        Archivi a = leggi(inst);
        TearDown();
        return a;
    }
};

// A named way to build a fixture. Each call makes a new fixture, reads it and destroys it before
// returning, so the result is plain text that outlives the archives.
struct Caso {
    const char* nome;
    std::function<Archivi()> costruisci;
};

// gtest finds this by the type of its argument and prints the name in its messages, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const Caso kCasi[] = {
    {"documenti", [] { return Movimenti().costruisci(); }},
    {"articoli", [] {
         ArticoliProva p;
         p.creaListino();
         p.dichiaraTabelleVicine();
         // The price list is a separate archive in the company folder, so its path is passed for
         // it to be read with the other two.
         return leggi(p.inst, p.inst.companyFolder() + QStringLiteral("listino.fdb"));
     }},
    {"inventari", [] {
         ArchivioStoricoMagazzino a(false);
         PredisponiAnagrafiche(a);
         return leggi(a.inst);
     }},
};

// A templates folder of the test's own while this lives.
struct CartellaModelli {
    // The earlier folder is saved in the initializer list, before the body replaces it.
    CartellaModelli() : precedente(templateFolder()) { setTemplateFolder(cartella.path()); }
    // The destructor body runs before the members are destroyed, so the setting is put back while
    // the temporary folder still exists.
    ~CartellaModelli() { setTemplateFolder(precedente); }
    QStringList modelli() const { return QDir(cartella.path()).entryList({QStringLiteral("*.fdb")}, QDir::Files); }
    TempFolder cartella;
    QString precedente;
};

// gtest makes a new fixture object for each case, so every case starts with an empty templates
// folder and cannot use what another one left there.
class ModelliArchivio : public ::testing::TestWithParam<Caso> {
protected:
    CartellaModelli modelli_;
};

TEST_P(ModelliArchivio, ACopyFromTheTemplatesIsTheArchiveBuiltAfresh)
{
    GetParam().costruisci();  // builds the templates
    const QStringList fatti = modelli_.modelli();
    // Without a template the second build would copy nothing, and the comparison of the two folder
    // listings below would hold for two empty lists.
    ASSERT_FALSE(fatti.isEmpty());
    const Archivi copia = GetParam().costruisci();
    EXPECT_EQ(modelli_.modelli(), fatti) << "the second build copies, it builds no template";

    // Turns away from the folder the first build filled, so that the third build has none of its
    // templates to copy. The destructor of modelli_ still restores the earlier setting.
    setTemplateFolder(QString());
    const Archivi nuovo = GetParam().costruisci();
    // The nine fixed titles are there even for an empty archive, so more than 20 lines shows that
    // real contents are being compared.
    ASSERT_GT(nuovo.ditta.size(), 20);
    // An empty text means equal; otherwise the failure message shows the first line that differs
    // and not two whole archives.
    EXPECT_EQ(differenza(copia.ditta, nuovo.ditta), "");
    EXPECT_EQ(differenza(copia.utenti, nuovo.utenti), "");
    EXPECT_EQ(differenza(copia.listino, nuovo.listino), "");
}

// The name becomes the end of the test's name, as in ".../documenti". gtest accepts only letters,
// digits and underscores there, and no two cases may share one.
INSTANTIATE_TEST_SUITE_P(Fixture, ModelliArchivio, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.nome); });

// Work on the company archive that is no template step (an attachment of the
// test's own, open or closed again) ends the chain: the next schema is
// applied to the archive itself, which keeps that work.
TEST(ModelliArchivioCatena, WorkOutsideTheStepsIsNeverReplacedByACopy)
{
    const CartellaModelli modelli;
    warf::Schema s;
    s.table(QStringLiteral("DICHIARATA")).columns = {warf::Colonna("CODICE", "INTEGER")};
    {
        TestInstallation prima;  // publishes the template of the schema
        // The loop needs this template to exist: with nothing to copy, the archive's own work
        // could not be overwritten and the test would prove nothing.
        prima.applyCompanySchema(s);
    }
    for (const bool resta : {true, false}) {
        SCOPED_TRACE(resta ? "attachment still open" : "attachment closed");
        TestInstallation inst;
        auto propria = std::make_unique<plat::Database>();
        ApriArchivioProva(*propria, inst.companyArchive());
        {
            plat::Transaction tr(propria.get());
            plat::Statement st(propria.get(), &tr);
            st.setSql(QStringLiteral("CREATE TABLE PROPRIA (X INTEGER)"));
            st.execQuery();
            // Other attachments see the new table only after the commit. The block then ends the
            // statement and the transaction before the attachment may be closed.
            tr.commit();
        }
        if (!resta) propria->disconnect();
        // The same schema as the published template, so a copy would be possible here; it would
        // bring DICHIARATA and lose PROPRIA.
        inst.applyCompanySchema(s);
        // Both names must come back from the one archive. A copy in place of the archive would
        // give "DICHIARATA" alone, and a schema not applied "PROPRIA" alone. The inner ORDER BY
        // settles the order in which LIST joins them.
        EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT LIST(TRIM(RDB$RELATION_NAME)) FROM (SELECT RDB$RELATION_NAME "
                                                    "FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('PROPRIA', "
                                                    "'DICHIARATA') ORDER BY 1)"))
                      .toStdString(),
                  "DICHIARATA,PROPRIA");
        if (resta) propria->disconnect();
    }
}

// Parallel builders of one template: one builds it, the others wait for it
// and copy the whole file.
TEST(ModelliArchivioCatena, ParallelBuildersBuildOnceAndCopyTheWholeFile)
{
    const CartellaModelli modelli;
    const TempFolder destinazioni;
    // The threads share one key and one name, so they all ask for the same template, while each
    // has a destination of its own, from "0" to "7".
    const QByteArray chiave = rootTemplateKey(QStringLiteral("prova-parallela"));
    const QByteArray corpo(256 * 1024, 'x');
    std::atomic<int> costruzioni{0};
    std::vector<std::thread> fili;
    for (int i = 0; i < 8; ++i)
        fili.emplace_back([&, i] {
            try {
                archiveFromTemplate(QStringLiteral("parallela"), chiave, destinazioni.file(QString::number(i)),
                                    [&](const QString& percorso) {
                                        // Counted on entry, so a second builder shows even if its
                                        // file turns out right.
                                        ++costruzioni;
                                        QFile f(percorso);
                                        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                        for (int k = 0; k < 8; ++k) {
                                            // 262144 bytes in eight pieces of 32768, each flushed
                                            // and followed by 20 ms. The file is therefore
                                            // incomplete for over 100 ms, long enough for a thread
                                            // that did not wait to copy a short one.
                                            f.write(corpo.mid(k * corpo.size() / 8, corpo.size() / 8));
                                            f.flush();
                                            std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                        }
                                    });
            } catch (const std::exception& e) {
                // An exception that left the thread's function would end the whole test program,
                // so it is turned into a failure of this test.
                ADD_FAILURE() << "builder " << i << ": " << e.what();
            }
        });
    // The threads hold references to the locals of the test, and the counter and the copies are
    // final only when all of them have ended.
    for (auto& t : fili) t.join();
    EXPECT_EQ(costruzioni.load(), 1);
    for (int i = 0; i < 8; ++i) {
        QFile f(destinazioni.file(QString::number(i)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << i;
        // The bytes are all the same, so a copy taken too early shows by its length.
        EXPECT_EQ(f.readAll(), corpo) << i;
    }
    // Counts the .fdb files, so a second template or a leftover work file with that extension
    // would fail here.
    EXPECT_EQ(modelli.modelli().size(), 1);
}

} // namespace
