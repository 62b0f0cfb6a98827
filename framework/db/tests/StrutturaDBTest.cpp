/*
 * Checks the functions that read and change the structure of an archive, each against a Firebird
 * archive made for the test. Tables are created with plain SQL, then read back as a TIBTableDef or
 * a TCampoSQLList, two descriptions of the same columns with type codes of their own. Many
 * look-ups take an optional transaction: a given one is used and left open to its owner, and
 * without one the read does not depend on the caller's. The other tests cover generators, row
 * counts, creation races and transaction parameters. Several functions come in pairs that differ
 * in how they report failure, one with -1 and one with DbError.
 */
#include <gtest/gtest.h>

#include "framework/db/tests/PrintQt.h"

#include <QElapsedTimer>

#include "framework/db/StrutturaDB.h"
#include "platform/db/Statement.h"
#include "testing/core/TempArchive.h"

using testing_support::TempArchive;

namespace {

// The columns must stay in the order of kTypes, which is matched to them by position. The primary
// key names C_INT before C_SMALL, the reverse of the column order, and this matters for the check
// on the key list.
void makeTypesTable(TempArchive& a)
{
    a.exec(QStringLiteral(
        "CREATE TABLE TIPI (C_SMALL SMALLINT NOT NULL, C_INT INTEGER NOT NULL, C_FLOAT FLOAT, C_DATE DATE, "
        "C_TIME TIME, C_CHAR CHAR(4), C_DEC DECIMAL(15,3), C_NUM NUMERIC(15,2), C_DOUBLE DOUBLE PRECISION, "
        "C_TS TIMESTAMP, C_VAR VARCHAR(30), C_MEMO BLOB SUB_TYPE TEXT, C_BIN BLOB SUB_TYPE 0, C_BOOL BOOLEAN, "
        "C_BIG BIGINT, CONSTRAINT TIPI_PK PRIMARY KEY (C_INT, C_SMALL))"));
}

// What both descriptions are expected to say of one column.
struct TypeCase {
    const char* column;
    quint8 defCode;     // table-definition group
    const char* text;   // its type text, "" for none
    quint8 listCode;    // utility group
    // Length and scale are compared even when 0. A precision of 0 means that it is not compared.
    int length, precision, scale;
};

// One row per column of TIPI, in the same order. NUMERIC(15,2) reads as BIGINT in both
// descriptions but keeps precision 15 and scale 2, while DECIMAL(15,3) keeps its own type. Both
// kinds of BLOB share one code and the text form, and BOOLEAN has no type text.
const TypeCase kTypes[] = {
    {"C_SMALL", fdSmallint, "SMALLINT", csSmallint, 0, 0, 0},
    {"C_INT", fdInteger, "INTEGER", csInteger, 0, 0, 0},
    {"C_FLOAT", fdFloat, "FLOAT", csFloat, 0, 0, 0},
    {"C_DATE", fdDate, "DATE", csDate, 0, 0, 0},
    {"C_TIME", fdTime, "TIME", csTime, 0, 0, 0},
    {"C_CHAR", fdChar, "CHAR(4)", csChar, 4, 0, 0},
    {"C_DEC", fdDecimal, "DECIMAL(15,3)", csDecimal, 0, 15, 3},
    {"C_NUM", fdBigint, "BIGINT", csBigint, 0, 15, 2},
    {"C_DOUBLE", fdDouble, "DOUBLE PRECISION", csDouble, 0, 0, 0},
    {"C_TS", fdTimestamp, "TIMESTAMP", csTimestamp, 0, 0, 0},
    {"C_VAR", fdVarchar, "VARCHAR(30)", csVarchar, 30, 0, 0},
    {"C_MEMO", fdBlobTesto, "BLOB sub_type text", csBlob, 0, 0, 0},
    {"C_BIN", fdBlobTesto, "BLOB sub_type text", csBlob, 0, 0, 0},
    {"C_BOOL", fdNessuno, "", csAltro, 0, 0, 0},
    {"C_BIG", fdBigint, "BIGINT", csBigint, 0, 0, 0},
};

} // namespace

TEST(StrutturaDB, CatalogueReadsTypesBackByBothTypeTables)
{
    TempArchive a;
    makeTypesTable(a);

    // Read in the transaction of the archive here, while the list below is read without one; both
    // must find the same columns.
    std::unique_ptr<TIBTableDef> def = CaricaDefinizioneTabella(a.db(), QStringLiteral("TIPI"), &a.tr());
    ASSERT_NE(def, nullptr);
    TCampoSQLList list;
    ASSERT_TRUE(CaricaCampiTabella(QStringLiteral("TIPI"), a.db(), list));
    const int n = int(std::size(kTypes));
    // The counts are asserted because the loop indexes both collections up to n.
    ASSERT_EQ(def->Campi.Count(), n);
    ASSERT_EQ(list.Count(), n);
    for (int i = 0; i < n; ++i) {
        const TypeCase& k = kTypes[i];
        // Adds the column name to each failure message of this turn, as the checks themselves show
        // only values.
        SCOPED_TRACE(k.column);
        const TIBFieldDef& f = *def->Campi[i];
        EXPECT_EQ(f.Nome, QString::fromLatin1(k.column));
        EXPECT_EQ(f.Tipo, k.defCode);
        EXPECT_EQ(f.Dimensione, k.length);
        QString text;
        // The return value says whether there is a type text: true for all rows but C_BOOL, whose
        // expected text is empty.
        EXPECT_EQ(TipoSQLCampo(f, text), *k.text != 0);
        EXPECT_EQ(text, QString::fromLatin1(k.text));
        const TCampoSQL& c = list.Campo(i);
        EXPECT_EQ(c.Nome, QString::fromLatin1(k.column));
        EXPECT_EQ(c.Tipo, k.listCode);
        EXPECT_EQ(c.Lunghezza, k.length);
        if (k.precision) {
            EXPECT_EQ(c.Precisione, k.precision);
            EXPECT_EQ(f.Precisione, k.precision);
        }
        EXPECT_EQ(c.Scala, k.scale);
        EXPECT_EQ(f.Scala, k.scale);
        // C_SMALL and C_INT, at positions 0 and 1, form the primary key.
        EXPECT_EQ(c.ChiavePrimaria, i <= 1);
    }
    // The key list follows the order of the columns, not that of the constraint: C_SMALL comes
    // first although the key was declared as (C_INT, C_SMALL).
    ASSERT_EQ(def->Chiavi.Count(), 2);
    EXPECT_EQ(def->Chiavi[0], def->Campi[0]) << "the key list holds the same objects";
    EXPECT_EQ(def->Chiavi[1], def->Campi[1]);

    QString text;
    EXPECT_TRUE(DefinizioneSQLCampo(*def->Campi[10], text));
    EXPECT_EQ(text, QStringLiteral("C_VAR VARCHAR(30)"));
    // Position 13 is C_BOOL, which has no type. The call returns false and also clears the
    // definition of C_VAR left in text, so no stale definition can be taken for a valid one.
    EXPECT_FALSE(DefinizioneSQLCampo(*def->Campi[13], text));
    EXPECT_TRUE(text.isEmpty());

    QStringList names;
    def->ElencoNomiCampi(names);
    EXPECT_EQ(names.size(), n);
    EXPECT_EQ(names.first(), QStringLiteral("C_SMALL"));

    EXPECT_EQ(list.IndiceDi(QStringLiteral("C_VAR")), 10);
    EXPECT_EQ(list.IndiceDi(QStringLiteral("c_var")), -1) << "names are compared exactly";
    EXPECT_EQ(list.IndiceDi(QStringLiteral("NESSUNA")), -1);
}

// A missing table gives a null definition from one reader and false from the other. A table
// without a key is a normal result with an empty key list.
TEST(StrutturaDB, MissingTablesAndTablesWithoutKey)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE SENZACHIAVE (A INTEGER, B VARCHAR(5))"));
    EXPECT_EQ(CaricaDefinizioneTabella(a.db(), QStringLiteral("NONCE"), &a.tr()), nullptr);
    // The table was created as SENZACHIAVE; the lower-case name finds it too.
    std::unique_ptr<TIBTableDef> def = CaricaDefinizioneTabella(a.db(), QStringLiteral("senzachiave"));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->Campi.Count(), 2);
    EXPECT_EQ(def->Chiavi.Count(), 0);

    TCampoSQLList list;
    // NuovoCampo returns a reference to the entry it has added, so the list holds one column
    // before the failed read.
    list.NuovoCampo().Nome = QStringLiteral("VECCHIO");
    EXPECT_FALSE(CaricaCampiTabella(QString(), a.db(), list));
    EXPECT_EQ(list.Count(), 0) << "the list is emptied first";
    EXPECT_FALSE(CaricaCampiTabella(QStringLiteral("NONCE"), a.db(), list));
    EXPECT_TRUE(CaricaCampiTabella(QStringLiteral("SENZACHIAVE"), a.db(), list));
    EXPECT_FALSE(list.Campo(0).ChiavePrimaria);

    // A new entry after a successful read starts from the defaults and takes nothing from the
    // columns before it.
    TCampoSQL& fresh = list.NuovoCampo();
    EXPECT_TRUE(fresh.Nome.isEmpty());
    EXPECT_EQ(fresh.Tipo, csAltro);
    EXPECT_EQ(fresh.Lunghezza, 0);
    EXPECT_FALSE(fresh.ChiavePrimaria);
}

TEST(StrutturaDB, TheColumnsAreReadInTheGivenTransaction)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE DUE (A INTEGER, B VARCHAR(5))"));
    // Concurrency gives a snapshot, fixed when the transaction starts. It has to start before the
    // ALTER TABLE, or it would see column C and both reads would give 3.
    plat::Transaction istantanea(&a.db());
    istantanea.params = {QStringLiteral("concurrency"), QStringLiteral("nowait")};
    istantanea.start();
    a.exec(QStringLiteral("ALTER TABLE DUE ADD C INTEGER"));
    TCampoSQLList list;
    // The snapshot taken before the column was added does not see it; a
    // transaction of the read's own does.
    ASSERT_TRUE(CaricaCampiTabella(QStringLiteral("DUE"), a.db(), list, &istantanea));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(istantanea.inTransaction()) << "the given transaction is left to its owner";
    ASSERT_TRUE(CaricaCampiTabella(QStringLiteral("DUE"), a.db(), list));
    EXPECT_EQ(list.Count(), 3);
    istantanea.rollback();
}

// Copies the columns of TIPI one by one into a table that has only X, then tries definitions that
// must be refused.
TEST(StrutturaDB, AddsACopiedColumnDefinitionToAnotherTable)
{
    TempArchive a;
    makeTypesTable(a);
    a.exec(QStringLiteral("CREATE TABLE COPIA (X INTEGER)"));
    std::unique_ptr<TIBTableDef> def = CaricaDefinizioneTabella(a.db(), QStringLiteral("TIPI"));
    ASSERT_NE(def, nullptr);
    for (int i = 0; i < def->Campi.Count(); ++i) AggiungiCampoTabella(a.db(), QStringLiteral("COPIA"), *def->Campi[i], a.tr());
    // The additions are made in the caller's transaction and are not committed by
    // AggiungiCampoTabella, so the checks that follow need this commit to see them.
    a.tr().commit();
    EXPECT_TRUE(EsisteCampo(a.db(), QStringLiteral("COPIA"), QStringLiteral("C_DEC"), &a.tr()));
    EXPECT_TRUE(EsisteCampo(a.db(), QStringLiteral("copia"), QStringLiteral("c_var")));
    EXPECT_FALSE(EsisteCampo(a.db(), QStringLiteral("COPIA"), QStringLiteral("C_BOOL"))) << "code 0 adds nothing";
    EXPECT_FALSE(EsisteCampo(a.db(), QStringLiteral("NONCE"), QStringLiteral("X")));
    std::unique_ptr<TIBTableDef> copy = CaricaDefinizioneTabella(a.db(), QStringLiteral("COPIA"));
    ASSERT_NE(copy, nullptr);
    QString text;
    // The last column is C_BIG, added after the skipped C_BOOL: a column without a type does not
    // stop the ones that follow.
    TipoSQLCampo(*copy->Campi[copy->Campi.Count() - 1], text);
    EXPECT_EQ(text, QStringLiteral("BIGINT"));

    TIBFieldDef bad;
    // A field name or a table name carrying more SQL raises DbError, as does a table that does not
    // exist. In the last two calls the field itself is a valid Y INTEGER, so the table name is
    // what fails.
    bad.Nome = QStringLiteral("Y INTEGER, Z");
    bad.Tipo = fdInteger;
    EXPECT_THROW(AggiungiCampoTabella(a.db(), QStringLiteral("COPIA"), bad, a.tr()), plat::DbError);
    bad.Nome = QStringLiteral("Y");
    EXPECT_THROW(AggiungiCampoTabella(a.db(), QStringLiteral("COPIA;"), bad, a.tr()), plat::DbError);
    EXPECT_THROW(AggiungiCampoTabella(a.db(), QStringLiteral("NONCE"), bad, a.tr()), plat::DbError);
    a.tr().rollback();
}

// IncrementaGeneratore reports an unknown or malformed name with -1, ValoreGenID with an
// exception.
TEST(StrutturaDB, Generators)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE GENERATOR IDPROVACOUNTER"));
    EXPECT_EQ(IncrementaGeneratore(a.db(), QStringLiteral("NONCE"), 1), -1);
    EXPECT_EQ(IncrementaGeneratore(a.db(), QStringLiteral("IDPROVACOUNTER) FROM X --"), 1), -1);
    // A new generator stands at 0, so advancing by 5 gives 5, then by 1 gives 6, and ValoreGenID
    // with 1 gives 7: both functions return the value after the step. Generators work outside
    // transactions, and a rollback would not take the advance back.
    EXPECT_EQ(IncrementaGeneratore(a.db(), QStringLiteral("IDPROVACOUNTER"), 5), 5);
    EXPECT_EQ(IncrementaGeneratore(a.db(), QStringLiteral("IDPROVACOUNTER"), 1), 6) << "the advance stays";
    EXPECT_EQ(ValoreGenID(QStringLiteral("IDPROVACOUNTER"), a.db(), 1), 7);
    EXPECT_THROW(ValoreGenID(QStringLiteral("NONCE"), a.db(), 1), plat::DbError);
    EXPECT_THROW(ValoreGenID(QStringLiteral("A B"), a.db(), 1), plat::DbError);

    EXPECT_TRUE(EsisteGeneratore(QStringLiteral("IDPROVACOUNTER"), a.db(), &a.tr()));
    EXPECT_TRUE(a.tr().inTransaction()) << "the given transaction is started when needed";
    a.tr().commit();
    EXPECT_TRUE(EsisteGeneratore(QStringLiteral("idprovacounter"), a.db()));
    EXPECT_FALSE(EsisteGeneratore(QStringLiteral("NONCE"), a.db()));
}

TEST(StrutturaDB, TablesOfTheArchive)
{
    TempArchive a;
    // Created in reverse alphabetical order, so that the sorted result below cannot come from the
    // order of creation.
    a.exec(QStringLiteral("CREATE TABLE ZETA (A INTEGER)"));
    a.exec(QStringLiteral("CREATE TABLE ALFA (A INTEGER)"));
    EXPECT_TRUE(EsisteTabella(QStringLiteral("ZETA"), a.db(), &a.tr()));
    EXPECT_TRUE(EsisteTabella(QStringLiteral("alfa"), a.db()));
    EXPECT_FALSE(EsisteTabella(QStringLiteral("BETA"), a.db()));
    // A system table exists for the look-up, but it does not appear in the lists below.
    EXPECT_TRUE(EsisteTabella(QStringLiteral("RDB$RELATIONS"), a.db()));
    // The names found are appended: PRIMA stays in front and only the new ones are sorted among
    // themselves.
    QStringList list{QStringLiteral("PRIMA")};
    ElencoTabelle(list, a.db());
    EXPECT_EQ(list, (QStringList{QStringLiteral("PRIMA"), QStringLiteral("ALFA"), QStringLiteral("ZETA")}));
    QStringList again;
    ElencoTabelleTr(again, a.db(), a.tr());
    EXPECT_EQ(again, (QStringList{QStringLiteral("ALFA"), QStringLiteral("ZETA")}));
}

// Two attachments creating one table at once: the one whose look-up came
// before the other's commit fails to create it and counts it as done.
TEST(StrutturaDB, ATableCreatedMeanwhileByAnotherAttachmentCountsAsCreated)
{
    TempArchive a;
    // A separate attachment, so that its creation is committed independently of the work done
    // through a.db().
    std::unique_ptr<plat::Database> altro = a.attachAgain();
    auto crea = [](plat::Database& db) {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("CREATE TABLE LAVORO (A INTEGER)"));
        st.execQuery();
        st.close();
        tr.commit();
    };
    // Counts the look-ups. The first returns false without asking the archive, which stands for an
    // answer that was out of date; from the second on the archive is really asked.
    int letture = 0;
    // The first look-up answers as it did before the other attachment
    // created the table.
    auto esiste = [&] { return ++letture > 1 && EsisteTabella(QStringLiteral("LAVORO"), a.db()); };
    crea(*altro);
    // The path is: look-up false, creation fails because LAVORO is there already, second look-up
    // true, error dropped. With a second look-up that is false the error goes on to the caller, as
    // the last check shows.
    EXPECT_NO_THROW(CreaSeManca(esiste, [&] { crea(a.db()); }));
    EXPECT_EQ(letture, 2);
    // A failure with nothing created is raised.
    EXPECT_THROW(CreaSeManca([&] { return EsisteTabella(QStringLiteral("MANCANTE"), a.db()); },
                             [] { throw plat::DbError(QStringLiteral("guasto")); }),
                 plat::DbError);
}

TEST(StrutturaDB, CountsRowsOfStatementsWithTheirParameterValues)
{
    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE ART (ID INTEGER, CODICE VARCHAR(30))"));
    // The doubled quote is SQL writing for a single one: the stored value is l'ordine.
    a.exec(QStringLiteral("INSERT INTO ART VALUES (1, 'l''ordine')"));
    a.exec(QStringLiteral("INSERT INTO ART VALUES (2, 'l''ordine')"));
    a.exec(QStringLiteral("INSERT INTO ART VALUES (3, 'altro')"));

    // The entries are lines of one statement and need a break between them, or the text would read
    // ARTWHERE. Rows 2 and 3 have an ID above 1, hence 2.
    EXPECT_EQ(ContaRigheSQL({QStringLiteral("SELECT * FROM ART"), QStringLiteral("WHERE ID > 1")}, a.tr()), 2);
    // Neither an ORDER BY, a closing line comment nor a final semicolon may spoil the count. A
    // line comment hides the rest of its line, so nothing added to the statement may land there.
    EXPECT_EQ(ContaRigheSQL({QStringLiteral("SELECT * FROM ART ORDER BY ID -- all of them;")}, a.tr()), 3);
    EXPECT_EQ(ContaRigheSQL({QStringLiteral("SELECT * FROM ART;")}, a.tr()), 3);
    // On a failing statement ContaRigheSQL answers -1, which differs from the 0 of an empty
    // result, while ContaRecordSQL lets the exception through.
    EXPECT_EQ(ContaRigheSQL({QStringLiteral("SELECT * FROM NONCE")}, a.tr()), -1);
    EXPECT_EQ(ContaRecordSQL({QStringLiteral("SELECT ID FROM ART WHERE CODICE = 'altro'")}, a.tr()), 1);
    EXPECT_THROW(ContaRecordSQL({QStringLiteral("SELECT * FROM NONCE")}, a.tr()), plat::DbError);

    plat::Statement st(&a.db(), &a.tr());
    st.setSql(QStringLiteral("SELECT ID FROM ART WHERE CODICE = :CODICE AND ID >= :DA"));
    // The values are set in the reverse of their order in the text; they are matched by name.
    st.setParam(QStringLiteral("DA"), 2);
    st.setParam(QStringLiteral("CODICE"), QStringLiteral("l'ordine"));
    // Rows 1 and 2 have the code l'ordine and only row 2 has an ID of at least 2, so the count is
    // 1. With DA at 0 further down both match.
    EXPECT_EQ(ContaRigheIBSQL(st), 1) << "unprepared, with the values set";
    st.prepare();
    EXPECT_EQ(ContaRigheIBSQL(st), 1);
    st.setParam(QStringLiteral("DA"), 0);
    EXPECT_EQ(ContaRecordIBSQL(st), 2);
    // The value is compared as a whole and no row has that code. Pasted into the statement text,
    // its OR 1=1 would match all three rows.
    st.setParam(QStringLiteral("CODICE"), QStringLiteral("x' OR 1=1 OR 'a'='a"));
    EXPECT_EQ(ContaRigheIBSQL(st), 0);

    plat::Statement bad(&a.db(), &a.tr());
    bad.setSql(QStringLiteral("SELECT * FROM NONCE"));
    EXPECT_EQ(ContaRigheIBSQL(bad), -1);
    EXPECT_THROW(ContaRecordIBSQL(bad), plat::DbError);
}

// Covers the translation of parameter sets to names, their use on a transaction, and the functions
// that make new ones: those named Avvia return it started, NuovaTransazioneNoWait does not.
TEST(StrutturaDB, TransactionParameterSetsInBitOrder)
{
    EXPECT_EQ(ParametriTransazioneTesto({tpRecVersion, tpReadCommitted}),
              (QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version")}));
    // The numbers are positions in the set: 20, 1, 7 come out as 1, 7, 20, whatever order they
    // were given in.
    EXPECT_EQ(ParametriTransazioneTesto({20, 1, 7}),
              (QStringList{QStringLiteral("isc_tpb_consistency"), QStringLiteral("isc_tpb_nowait"),
                           QStringLiteral("isc_tpb_no_auto_undo")}));
    // Each of the 20 names has to be one that the platform layer can turn into a parameter block;
    // 0 and 21 lie just outside the range and raise.
    for (int bit = 1; bit <= 20; ++bit)
        EXPECT_NO_THROW(plat::transactionParameterBlock(ParametriTransazioneTesto({bit}))) << bit;
    EXPECT_THROW(ParametriTransazioneTesto({0}), plat::DbError);
    EXPECT_THROW(ParametriTransazioneTesto({21}), plat::DbError);

    TempArchive a;
    a.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"));
    plat::Statement ins(&a.db(), &a.tr());
    ins.setSql(QStringLiteral("INSERT INTO T VALUES (1)"));
    // Left uncommitted on purpose of the check below: changing the parameters ends the running
    // transaction, and the row must be gone afterwards.
    ins.execQuery();
    ImpostaParametriTransazione(a.tr(), {tpConcurrency, tpNowait});
    EXPECT_FALSE(a.tr().inTransaction());
    EXPECT_EQ(a.tr().params, (QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")}));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM T")), QStringLiteral("0")) << "what it held is rolled back";
    // An empty set clears the parameters given before, and does not leave them as they were.
    ImpostaParametriTransazione(a.tr(), {});
    EXPECT_TRUE(a.tr().params.isEmpty());

    std::unique_ptr<plat::Transaction> rc = AvviaTransazioneReadCommitted(a.db());
    EXPECT_TRUE(rc->inTransaction());
    EXPECT_EQ(rc->params, (QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version")}));
    std::unique_ptr<plat::Transaction> plain = AvviaTransazione(a.db(), {});
    EXPECT_TRUE(plain->inTransaction());
    EXPECT_TRUE(plain->params.isEmpty());
    std::unique_ptr<plat::Transaction> fresh = NuovaTransazioneNoWait(a.db());
    EXPECT_FALSE(fresh->inTransaction());
    EXPECT_EQ(fresh->params, (QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")}));

    // A no-wait transaction meets a row held by another attachment at once.
    a.exec(QStringLiteral("INSERT INTO T VALUES (1)"));
    // Updating the row to its own value is enough to hold it until the rollback at the end of the
    // test.
    std::unique_ptr<plat::Transaction> holder = AvviaTransazioneNoWait(a.db());
    plat::Statement lock(&a.db(), holder.get());
    lock.setSql(QStringLiteral("UPDATE T SET ID = ID WHERE ID = 1"));
    lock.execQuery();
    auto other = a.attachAgain();
    {
        std::unique_ptr<plat::Transaction> tr = AvviaTransazioneNoWait(*other);
        plat::Statement upd(other.get(), tr.get());
        upd.setSql(QStringLiteral("DELETE FROM T WHERE ID = 1"));
        QElapsedTimer t;
        t.start();
        // The holder ends only after this block, in the same thread, so a waiting DELETE would
        // never return. The refusal has to come as an exception, and quickly.
        EXPECT_THROW(upd.execQuery(), plat::DbError);
        EXPECT_LT(t.elapsed(), 3000);
    }
    holder->rollback();
}

// The codes from dataset types are coarser than those read from the catalogue: Double gives
// csFloat and FixedText gives csAltro, where a DOUBLE PRECISION column reads as csDouble and a
// CHAR column as csChar.
TEST(StrutturaDB, CodesFromDatasetFieldTypes)
{
    using plat::FieldType;
    const std::pair<FieldType, quint8> cases[] = {
        {FieldType::Integer, csInteger}, {FieldType::AutoInc, csInteger}, {FieldType::BigInt, csBigint},
        {FieldType::SmallInt, csSmallint}, {FieldType::Float, csFloat}, {FieldType::Double, csFloat},
        {FieldType::Date, csDate}, {FieldType::Time, csTime}, {FieldType::Numeric, csDecimal},
        {FieldType::Timestamp, csTimestamp}, {FieldType::Text, csVarchar}, {FieldType::FixedText, csAltro},
        {FieldType::Memo, csBlob}, {FieldType::Blob, csBlob}, {FieldType::Boolean, csAltro},
        {FieldType::Unknown, csAltro},
    };
    for (const auto& [type, code] : cases) EXPECT_EQ(TipoCampoSQLDaFieldType(type), code) << int(type);
    // For type 16 the second argument decides: 2 gives the decimal code, 0 and 1 the bigint one.
    // This agrees with kTypes, where DECIMAL(15,3) and NUMERIC(15,2) part in the same way.
    EXPECT_EQ(TipoCampoSQLDaRDB(16, 1), csBigint);
    EXPECT_EQ(TipoCampoSQLDaRDB(16, 0), csBigint);
    EXPECT_EQ(TipoCampoSQLDaRDB(16, 2), csDecimal);
    EXPECT_EQ(TipoCampoSQLDaRDB(23, 0), csAltro);
}
