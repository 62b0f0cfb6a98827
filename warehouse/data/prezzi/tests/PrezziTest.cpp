/*
 * Runs the warehouse data module against real databases built for each test: band prices and free
 * goods, sale-price histories, check digits and random codes, and the copying of supplier
 * price-list rows into articles. The fixture creates a company archive and a separate price-list
 * archive, and hands out modules that each have their own connection. A test commits its rows and
 * settings through the installation, opens a module, calls it, then reads the result back outside
 * that module's transaction. What a module has written is therefore visible to these checks once
 * it is committed. Settings are rows of TABX, and a test that changes one usually opens a new
 * module to have it read again.
 */
#include <QHash>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <memory>
#include <stdexcept>

#include "framework/context/TabXForm.h"
#include "testing/core/TempDir.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/Codici.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"
#include "warehouse/data/RiversaListino.h"
#include "warehouse/data/SchemaMagazzino.h"

// Lets gtest print a QString as quoted text in a failure message. It sits in Qt's own namespace,
// which a Qt build can rename, because gtest finds PrintTo through the namespace of the argument's
// type.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace warf;
using testing_support::TestInstallation;

namespace {

// Short form for a column declaration; the third and fourth members stay false and empty for the
// columns declared with it.
ColumnDecl c(const char* n, const char* t) { return ColumnDecl{QString::fromLatin1(n), QString::fromLatin1(t), false, QString()}; }

// The article, customer, house and bill-of-materials columns these
// operations read and write (their own declarations live in higher layers).
void DichiaraTabelleVicine(Schema& s)
{
    std::vector<ColumnDecl> a = {c("ID", "INTEGER"),          c("CODICE", "VARCHAR(30)"),   c("ESTENSIONE", "VARCHAR(3)"),
                                 c("CODICE2", "VARCHAR(30)"), c("CODICE3", "VARCHAR(30)"),  c("TIPOARTICOLO", "VARCHAR(1)"),
                                 c("FORNITORE", "VARCHAR(10)"), c("DESCRIZIONE1", "VARCHAR(50)")};
    // Gives CLASSIFICAZIONE1 to CLASSIFICAZIONE6. Their length of 10 matters: the range-copy test
    // relies on a 32-character classification not fitting.
    for (int n = 1; n <= 6; ++n)
        a.push_back(ColumnDecl{QStringLiteral("CLASSIFICAZIONE%1").arg(n), QStringLiteral("VARCHAR(10)"), false, QString()});
    // INFO1 to INFO3 hold text, while INFO4 to INFO6 below hold numbers, so the two groups need
    // separate loops.
    for (const char* n : {"INFO1", "INFO2", "INFO3"}) a.push_back(c(n, "VARCHAR(15)"));
    for (const char* n : {"INFO4", "INFO5", "INFO6"}) a.push_back(c(n, "DECIMAL(15,4)"));
    a.push_back(c("UDM", "VARCHAR(2)"));
    a.push_back(c("CODIVA", "INTEGER"));
    a.push_back(c("NOTE", "BLOB SUB_TYPE TEXT"));
    a.push_back(c("CODICEPRECEDENTE", "VARCHAR(30)"));
    for (const char* n : {"PREZZOLISTINOFORNITORE", "SCONTO1", "SCONTO2", "SCONTO3", "PREZZOACQUISTONETTO", "PERCONERI",
                          "NETTOPIUONERI", "PERCRICARICOVENDITA", "PREZZOVENDITA"})
        a.push_back(c(n, "DECIMAL(15,4)"));
    a.push_back(c("DATACREAZIONE", "DATE"));
    a.push_back(c("DATAULTIMAMODIFICA", "DATE"));
    a.push_back(c("STATUS", "SMALLINT"));
    s.addColumns(QStringLiteral("ANAMAG"), a);
    // articolo() draws the ID of its rows from this generator, so it has to exist before a test
    // adds an article.
    s.generator(QStringLiteral("IDANAMAGCOUNTER"));
    s.addColumns(QStringLiteral("CLIENTI"), {c("CODICE", "VARCHAR(10)"), c("TIPOPREZZO", "VARCHAR(10)"),
                                             c("INTESTATARIOFATTURA", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("CASEFORN"), {c("CODICEFORNITORE", "VARCHAR(10)"), c("CASA", "VARCHAR(3)")});
    s.addColumns(QStringLiteral("DISTLAV"), {c("ID", "INTEGER"), c("CODICEARTICOLO", "VARCHAR(30)"), c("SEQUENZA", "INTEGER")});
    s.addColumns(QStringLiteral("DISTART"),
                 {c("IDDISTLAV", "INTEGER"), c("SEQUENZA", "INTEGER"), c("CODICECOMPONENTE", "VARCHAR(30)")});
}

// Date as yyyy-MM-dd, the form spliced into SQL literals and the form in which the database gives
// a date back inside a concatenated string. A negative argument gives a past day: data(-1) is
// yesterday.
QString data(int giorniDaOggi) { return QDate::currentDate().addDays(giorniDaOggi).toString(QStringLiteral("yyyy-MM-dd")); }
// The same day in the program's own text form, which PrezzoArticolo takes as its date and the
// confirmation question shows.
QString testoData(int giorniDaOggi) { return plat::dateToStr(QDate::currentDate().addDays(giorniDaOggi)); }

// Fixture with a new company archive, a new price-list archive and one user for each test. It owns
// the modules that modulo() creates and keeps them open until TearDown, so a test can hold several
// at once as if they were several users.
class Prezzi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The declarations are gathered into one schema and applied together. The neighbouring
        // tables are added here because the shared declarations leave their columns to other
        // layers.
        Schema s;
        DichiaraSchemaParametri(s);
        DichiaraSchemaMagazzino(s);
        DichiaraTabelleVicine(s);
        DichiaraProcedurePrezziDimostrative(s);
        DichiaraSchemaCodiciRandom(s);
        inst.applyCompanySchema(s);

        // The price list lives in a database of its own. It is created and filled with its schema
        // here, then disconnected; each module attaches to it again through its own IBDatabase2.
        plat::Database lis;
        lis.databaseName = archivioListino();
        lis.params = QStringList{QStringLiteral("user_name=SYSDBA")};
        lis.create();
        Schema sl;
        DichiaraSchemaListinoFornitori(sl);
        applySchema(lis, sl);
        lis.disconnect();

        utente = inst.addUser(QStringLiteral("mario"));
    }

    QString archivioListino() const { return inst.companyFolder() + QStringLiteral("listino.fdb"); }

    // Opens a new module with its own context, its own attachments to both archives and the
    // fixture's user. Earlier modules stay open. The returned reference remains valid when further
    // modules are added, because the vector holds pointers and moves those, not the modules.
    TDataModuleWarf& modulo()
    {
        // The module is given the address of a context pointer, not the context. That pointer is
        // allocated on the heap so its address stays the same after this function returns and
        // while celle grows.
        auto** slot = new TTabXForm*(new TTabXForm(nullptr, 0));
        (*slot)->SetUserPerNum(utente);
        // A non-fatal check, because gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE((*slot)->ConnettiDatabase0(inst.companyArchive()));
        plat::Database& lis = (*slot)->IBDatabase2;
        lis.databaseName = archivioListino();
        lis.params = QStringList{QStringLiteral("user_name=SYSDBA")};
        lis.connect();
        celle.push_back(slot);
        moduli.push_back(std::make_unique<TDataModuleWarf>(slot));
        return *moduli.back();
    }

    void TearDown() override
    {
        // Modules go first, since they were built on the context slots. After them each context is
        // deleted, and last the slot that pointed to it.
        moduli.clear();
        for (TTabXForm** s : celle) {
            delete *s;
            delete s;
        }
    }

    // Adds one setting. It does not replace an existing row of the same name, so a test that
    // changes a setting deletes or updates the old row. Both texts go in with a single arg call,
    // so a percent sign in the name is not taken for a placeholder.
    void tabx(const QString& nome, const QString& testo)
    {
        exec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2')")
                 .arg(nome, testo));
    }
    // Runs a statement on the company archive apart from the modules' transactions. The tests use
    // it for what another user would have committed.
    void exec(const QString& s) { inst.companyExec(s); }
    // Reads one value apart from the modules' transactions, so it does not show their uncommitted
    // work. A number selected on its own comes back with a decimal comma and without trailing
    // zeros, as in 10,2773 or 14; one concatenated in SQL keeps its four decimals and a point, as
    // in 8.5000.
    QString sql(const QString& s) { return inst.companyScalar(s); }

    // Band 3: net prices in list 10, discounts and commission in list 11.
    void bandaTre()
    {
        exec(QStringLiteral("INSERT INTO FASCESC (ID, NOME) VALUES (3, 'Rivenditori')"));
        exec(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 10, 1)"));
        exec(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 11, 2)"));
        // The price has four decimals so that rounding shows: 12.3456 becomes 12.35 at two places.
        // It starts on 2020-01-01, so a request for an earlier date finds the band without a
        // price.
        exec(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, DATAINIZIOVALIDITA, "
                            "QUANTITASCAGLIONE) VALUES (10, 'ART1', '0', 12.3456, '2020-01-01', 0)"));
        // This row names no article and is applied to ART1 all the same. The discounts are taken
        // one after the other: 12.3456 less 10.125 % is 11.0956, less 5 % is 10.5408, less 2.5 %
        // is 10.2773, the discounted price the first test expects.
        exec(QStringLiteral("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1, SCONTO2, SCONTO3, PROVVIGIONE) "
                            "VALUES (11, 10.125, 5, 2.5, 3.3333)"));
        // Three kinds of customer: C1 has band 3 itself, C2 has no band and is priced through its
        // invoice holder C1, and C9 has band 9, for which no rows exist.
        exec(QStringLiteral("INSERT INTO CLIENTI (CODICE, TIPOPREZZO) VALUES ('C1', '3')"));
        exec(QStringLiteral("INSERT INTO CLIENTI (CODICE, INTESTATARIOFATTURA) VALUES ('C2', 'C1')"));
        exec(QStringLiteral("INSERT INTO CLIENTI (CODICE, TIPOPREZZO) VALUES ('C9', '9')"));
    }

    // Adds an article with a generated ID. campi and valori must both be empty or list the same
    // number of entries in the same order, and text values bring their own quotes. For example
    // "A", "ESTENSIONE" and "'01'" give (ID, CODICE, ESTENSIONE) and the values (GEN_ID(...), 'A',
    // '01').
    void articolo(const QString& codice, const QString& campi = QString(), const QString& valori = QString())
    {
        exec(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE%1) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%2'%3)")
                 .arg(campi.isEmpty() ? QString() : QStringLiteral(", ") + campi, codice,
                      valori.isEmpty() ? QString() : QStringLiteral(", ") + valori));
    }

    TestInstallation inst;
    // Set by SetUp from addUser; modulo() gives it to each context before connecting.
    int utente = 0;
    // Heap slots that each hold a context pointer. TearDown frees both levels.
    std::vector<TTabXForm**> celle;
    std::vector<std::unique_ptr<TDataModuleWarf>> moduli;
};

// A document row that already carries values. The price 99, discount 7, threshold 4 and free-goods
// code X match nothing the band tests return, so a check can tell a field that was overwritten or
// reset from one left alone.
TArticolo articoloDiRiga(const QString& codice)
{
    TArticolo a;
    a.Codice = codice;
    a.PrezzoVendita = 99;
    a.Sconto1 = 7;
    a.OmaSoglia = 4;
    a.OmaCodice = QStringLiteral("X");
    return a;
}

} // namespace

// ---------------------------------------------------------------- band price

TEST_F(Prezzi, BandPriceAndDiscountsRoundedToTheCompanyDecimals)
{
    bandaTre();
    tabx(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    tabx(QStringLiteral("Decimali"), QStringLiteral("2"));
    // With both agent variants gone, the price has to come from TROVAPREZZICONSCONTI. That also
    // explains the commission below: this procedure returns it although no agent is given.
    exec(QStringLiteral("DROP PROCEDURE TROVAPREZZICONSCONTIAGEPV"));
    exec(QStringLiteral("DROP PROCEDURE TROVAPREZZICONSCONTIAGE"));
    TDataModuleWarf& dm = modulo();

    // C2 has no band of its own: its invoice holder C1's band 3 prices it.
    for (const char* cliente : {"C1", "C2"}) {
        SCOPED_TRACE(cliente);
        TArticolo a = articoloDiRiga(QStringLiteral("ART1"));
        ASSERT_TRUE(dm.PrezzoArticolo(QString::fromLatin1(cliente), testoData(0), QStringLiteral("0"), QString(), a));
        // The two decimals come from the Decimali setting above: 12.3456 gives 12.35, the half in
        // 10.125 goes up to 10.13, and the commission 3.3333 gives 3.33.
        EXPECT_DOUBLE_EQ(a.PrezzoVendita, 12.35);
        EXPECT_DOUBLE_EQ(a.Sconto1, 10.13);
        EXPECT_DOUBLE_EQ(a.Sconto2, 5);
        EXPECT_DOUBLE_EQ(a.Sconto3, 2.5);
        EXPECT_DOUBLE_EQ(a.Provvigione, 3.33);
        EXPECT_EQ(a.OmaSoglia, -1) << "free goods reset, none returned";
        EXPECT_EQ(a.OmaCodice, QString());
    }

    // The same procedure selected as a table: the discounted price, and -1
    // for a band without anything for the article.
    EXPECT_EQ(sql(QStringLiteral("SELECT PREZZOSCONTATO FROM TROVAPREZZICONSCONTI(3, 'ART1', '0', 1, CURRENT_DATE)")),
              QStringLiteral("10,2773"));
    // -1 is kept apart from 0: band 9 has neither price nor discounts for the article, while the
    // check that follows has discounts but no price yet and answers 0.
    EXPECT_EQ(sql(QStringLiteral("SELECT PREZZOSCONTATO FROM TROVAPREZZICONSCONTI(9, 'ART1', '0', 1, CURRENT_DATE)")),
              QStringLiteral("-1"));
    // Before the price row starts, the band has only its discounts.
    EXPECT_EQ(sql(QStringLiteral("SELECT PREZZONETTO || '/' || PREZZOSCONTATO FROM "
                                 "TROVAPREZZICONSCONTI(3, 'ART1', '0', 1, '2019-06-01')")),
              QStringLiteral("0.0000/0.0000"));
}

// Of the values tried, 1 alone switches the bands on. With a missing row, 0, S or True the call
// answers false and the row keeps its price and discount.
TEST_F(Prezzi, BandsDisabledAnswerFalseAndLeaveThePrices)
{
    bandaTre();
    for (const char* valore : {"", "0", "S", "True"}) {
        SCOPED_TRACE(valore);
        exec(QStringLiteral("DELETE FROM TABX"));
        // The empty entry stands for a setting that is absent, not for one with empty text, so no
        // row is written for it.
        if (*valore) tabx(QStringLiteral("DocAbilitaFasce"), QString::fromLatin1(valore));
        TDataModuleWarf& dm = modulo();
        TArticolo a = articoloDiRiga(QStringLiteral("ART1"));
        EXPECT_FALSE(dm.PrezzoArticolo(QStringLiteral("C1"), testoData(0), QStringLiteral("1"), QString(), a));
        EXPECT_DOUBLE_EQ(a.PrezzoVendita, 99);
        EXPECT_DOUBLE_EQ(a.Sconto1, 7);
        // The free-goods fields are cleared even when the answer is false, so a row cannot keep
        // the free goods of an earlier calculation. The price and discount above keep their 99 and
        // 7.
        EXPECT_EQ(a.OmaSoglia, -1);
        EXPECT_EQ(a.OmaCodice, QString());
    }
    // Enabled, but no customer: false as well.
    exec(QStringLiteral("DELETE FROM TABX"));
    tabx(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    TDataModuleWarf& dm = modulo();
    TArticolo a = articoloDiRiga(QStringLiteral("ART1"));
    EXPECT_FALSE(dm.PrezzoArticolo(QString(), testoData(0), QStringLiteral("1"), QString(), a));
    EXPECT_DOUBLE_EQ(a.PrezzoVendita, 99);
}

TEST_F(Prezzi, StandInProceduresAnswerTheBandsFreeGoods)
{
    bandaTre();
    tabx(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    // The extension is NULL here, and the row still applies to ART1 priced without an extension.
    exec(QStringLiteral("INSERT INTO FASCESCOMA (IDFASCIA, CODICEARTICOLO, ESTCODICE, DATAINIZIOVALIDITA, SOGLIA, "
                        "CODICEOMAGGIO, ESTOMAGGIO, QUANTITAOMAGGIO, MULTIPLI) "
                        "VALUES (3, 'ART1', NULL, '2020-01-01', 10, 'OMA1', 'X', 1, 12)"));
    // This row would match the extension exactly but starts in 2099. Its values 99, OMA9 and 9
    // differ from those of the first row, so choosing it by mistake would show.
    exec(QStringLiteral("INSERT INTO FASCESCOMA (IDFASCIA, CODICEARTICOLO, ESTCODICE, DATAINIZIOVALIDITA, SOGLIA, "
                        "CODICEOMAGGIO, QUANTITAOMAGGIO, MULTIPLI) VALUES (3, 'ART1', '0', '2099-01-01', 99, 'OMA9', 9, 9)"));
    // Through the agent variant and through the promotional one (by customer).
    tabx(QStringLiteral("DocAbilitaFascePromoVeloci"), QStringLiteral("0"));
    for (const char* promo : {"0", "1"}) {
        SCOPED_TRACE(promo);
        exec(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'DocAbilitaFascePromoVeloci'").arg(QLatin1String(promo)));
        // A new module for each round, opened after the update, so that the changed setting
        // decides which variant is used.
        TDataModuleWarf& dm = modulo();
        TArticolo a = articoloDiRiga(QStringLiteral("ART1"));
        ASSERT_TRUE(dm.PrezzoArticolo(QStringLiteral("C2"), testoData(0), QStringLiteral("1"), QString(), a));
        EXPECT_EQ(a.OmaSoglia, 10) << "the row valid today";
        EXPECT_EQ(a.OmaCodice, QStringLiteral("OMA1"));
        EXPECT_EQ(a.OmaEstensione, QStringLiteral("X"));
        EXPECT_EQ(a.OmaQuantita, 1);
        EXPECT_EQ(a.OmaMultipli, 12);
    }
    // Another band: none.
    TDataModuleWarf& dm = modulo();
    TArticolo a = articoloDiRiga(QStringLiteral("ART1"));
    // True means that the band calculation was carried out, not that a price was found: C9's band
    // 9 has no rows and the call still succeeds.
    ASSERT_TRUE(dm.PrezzoArticolo(QStringLiteral("C9"), testoData(0), QStringLiteral("1"), QString(), a));
    EXPECT_EQ(a.OmaSoglia, -1);
    EXPECT_EQ(a.OmaCodice, QString());
}

TEST_F(Prezzi, TheAgentVariantIsChosenWhenTheArchiveHasIt)
{
    bandaTre();
    // No Decimali row is written in this test, and the results still come to two places, 12.35 and
    // 3.33.
    tabx(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    {
        // The stand-in agent variant pays no commission without an agent.
        TDataModuleWarf& dm = modulo();
        TArticolo a = articoloDiRiga(QStringLiteral("ART1"));
        ASSERT_TRUE(dm.PrezzoArticolo(QStringLiteral("C1"), testoData(0), QStringLiteral("1"), QString(), a));
        EXPECT_DOUBLE_EQ(a.PrezzoVendita, 12.35);
        EXPECT_DOUBLE_EQ(a.Provvigione, 0);
        // The same row is priced again, now with an agent; the commission goes from 0 to the 3.33
        // of list 11, so the earlier value is replaced.
        ASSERT_TRUE(dm.PrezzoArticolo(QStringLiteral("C1"), testoData(0), QStringLiteral("1"), QStringLiteral("AG1"), a));
        EXPECT_DOUBLE_EQ(a.Provvigione, 3.33);
    }

    // The promotional variant: a probe that echoes what it was given, with
    // its inputs declared in an order of its own and free-goods outputs.
    exec(QStringLiteral(
        "ALTER PROCEDURE TROVAPREZZICONSCONTIAGEPV (AGENTE VARCHAR(10), DATA DATE, QUANTITA DECIMAL(15,3), "
        "ESTENSIONE VARCHAR(3), ARTICOLO VARCHAR(30), CLIENTE VARCHAR(10)) "
        "RETURNS (PREZZONETTO DECIMAL(15,4), SCONTOUNO DECIMAL(15,4), SCONTODUE DECIMAL(15,4), SCONTOTRE DECIMAL(15,4), "
        "PROVVIGIONE DECIMAL(15,4), OMA_SOGLIA INTEGER, OMA_CODICE VARCHAR(30), OMA_ESTENSIONE VARCHAR(3), "
        "OMA_QUANTITA INTEGER, OMA_MULTIPLI INTEGER) AS BEGIN "
        "PREZZONETTO = QUANTITA; SCONTOUNO = EXTRACT(DAY FROM DATA); SCONTODUE = EXTRACT(MONTH FROM DATA); "
        "SCONTOTRE = 0; PROVVIGIONE = 0; OMA_SOGLIA = 5; OMA_CODICE = CLIENTE || '-' || ARTICOLO; "
        "OMA_ESTENSIONE = ESTENSIONE; OMA_QUANTITA = NULL; OMA_MULTIPLI = CAST(AGENTE AS INTEGER) * 10; SUSPEND; END"));
    tabx(QStringLiteral("DocAbilitaFascePromoVeloci"), QStringLiteral("1"));
    // Opened after the procedure and the setting have changed, so the call below goes to the
    // probe.
    TDataModuleWarf& dm = modulo();
    TArticolo a = articoloDiRiga(QStringLiteral("ART1"));
    // The probe gets customer C2 itself rather than its holder or band, article ART1, 10 March
    // 2024, quantity 1 in place of "abc", and agent -1. Its outputs carry these back: price 1,
    // discounts 10 and 3, code C2-ART1 and multiple -1 * 10 = -10. Inputs matched by position
    // would end up in the wrong outputs, because the agent is declared first.
    ASSERT_TRUE(dm.PrezzoArticolo(QStringLiteral("C2"), QStringLiteral("10/03/2024"), QStringLiteral("abc"), QString(), a));
    EXPECT_DOUBLE_EQ(a.PrezzoVendita, 1) << "a quantity that is not a number asks for 1";
    EXPECT_DOUBLE_EQ(a.Sconto1, 10) << "the date reaches the procedure day first";
    EXPECT_DOUBLE_EQ(a.Sconto2, 3);
    EXPECT_EQ(a.OmaSoglia, 5);
    EXPECT_EQ(a.OmaCodice, QStringLiteral("C2-ART1"));
    // An article without an extension reaches the procedure as "0", the same value the price rows
    // use for it.
    EXPECT_EQ(a.OmaEstensione, QStringLiteral("0"));
    EXPECT_EQ(a.OmaQuantita, -1) << "an empty output leaves the field as none";
    EXPECT_EQ(a.OmaMultipli, -10) << "no agent is passed as -1";
}

// Checks the memo a document can pass so that its rows share one reading of the settings and of
// each customer's band. Prices themselves are not what the memo holds; they still come from the
// database.
TEST_F(Prezzi, ABandPriceAsksItsMemoForTheSettingsAndTheCustomersBand)
{
    bandaTre();
    tabx(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    TDataModuleWarf& dm = modulo();
    // What the memo has kept, by key. The test looks inside to see which key the band was stored
    // under.
    QHash<QString, QString> tenute;
    int letture = 0;
    // Calls the reader at the first request for a key and answers from the stored text afterwards.
    // letture counts the first requests, so an unchanged count proves that nothing was read again.
    // A key has to name everything its value depends on, which is why the band's key contains the
    // customer code.
    const TMemoLetture memo = [&](const QString& chiave, const std::function<QString()>& leggi) {
        if (!tenute.contains(chiave)) {
            ++letture;
            tenute.insert(chiave, leggi());
        }
        return tenute.value(chiave);
    };
    // Prices ART1 for a customer and turns a false answer into -1. This keeps bands switched off
    // (-1) apart from a band without a price (0). The optional last argument prices through
    // another module.
    auto prezzo = [&](const char* cliente, const TMemoLetture& m, TDataModuleWarf* altro = nullptr) {
        TArticolo a = articoloDiRiga(QStringLiteral("ART1"));
        const bool ok = (altro ? *altro : dm).PrezzoArticolo(QString::fromLatin1(cliente), testoData(0),
                                                             QStringLiteral("1"), QString(), a, m);
        return ok ? a.PrezzoVendita : -1.0;
    };
    EXPECT_DOUBLE_EQ(prezzo("C1", memo), 12.35);
    const int primaRiga = letture;
    EXPECT_EQ(tenute.value(QStringLiteral("CLIENTI.TIPOPREZZO C1")), QStringLiteral("3"));
    // The band moved and the bands switched off: the memo's document still
    // prices by what it read; a row of another customer reads its own band.
    exec(QStringLiteral("UPDATE CLIENTI SET TIPOPREZZO = '9' WHERE CODICE = 'C1'"));
    exec(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME = 'DocAbilitaFasce'"));
    EXPECT_DOUBLE_EQ(prezzo("C1", memo), 12.35);
    EXPECT_EQ(letture, primaRiga) << "a second row reads nothing again";
    // C2's band is not in the memo yet, so it is read now and follows C1's move to band 9. The
    // enabled setting does come from the memo; otherwise the result would be -1, since the bands
    // are off in the archive by this time.
    EXPECT_DOUBLE_EQ(prezzo("C2", memo), 0) << "C2 priced by its holder's band as it is now (9: no price)";
    // The holder's band is stored under C2's own key, and the "3" kept for C1 was not reused for
    // it.
    EXPECT_EQ(tenute.value(QStringLiteral("CLIENTI.TIPOPREZZO C2")), QStringLiteral("9"));
    // Without a memo, and with a fresh one, everything is read afresh (by
    // a module whose transaction sees the settings as they are now).
    TDataModuleWarf& nuovo = modulo();
    EXPECT_DOUBLE_EQ(prezzo("C1", {}, &nuovo), -1) << "bands off";
    // The memo works on this map by reference, so emptying it is enough to make the same memo a
    // fresh one.
    tenute.clear();
    EXPECT_DOUBLE_EQ(prezzo("C1", memo, &nuovo), -1);
}

// Keeps one module open while other users change prices and bands, and expects each call to see
// what is committed at that moment. A module that priced from an old snapshot would keep answering
// 12.35.
TEST_F(Prezzi, ABandPriceReadsWhatIsCommittedNowAlsoFromAProcedureThatWrites)
{
    bandaTre();
    tabx(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    tabx(QStringLiteral("Decimali"), QStringLiteral("2"));
    // Only the plain procedure is left, the one this test later replaces with a version that
    // writes.
    exec(QStringLiteral("DROP PROCEDURE TROVAPREZZICONSCONTIAGEPV"));
    exec(QStringLiteral("DROP PROCEDURE TROVAPREZZICONSCONTIAGE"));
    // A pointer, so that the lambda below, which captures it by reference, follows when dm is set
    // to a second module.
    TDataModuleWarf* dm = &modulo();
    auto prezzo = [&] {
        TArticolo a = articoloDiRiga(QStringLiteral("ART1"));
        EXPECT_TRUE(dm->PrezzoArticolo(QStringLiteral("C1"), testoData(0), QStringLiteral("1"), QString(), a));
        return a.PrezzoVendita;
    };
    EXPECT_DOUBLE_EQ(prezzo(), 12.35);
    // A price and a band committed by another user after the first call.
    exec(QStringLiteral("UPDATE LISTSCDTNET SET PREZZO = 20 WHERE IDLISTSC = 10"));
    EXPECT_DOUBLE_EQ(prezzo(), 20);
    exec(QStringLiteral("UPDATE CLIENTI SET TIPOPREZZO = '9' WHERE CODICE = 'C1'"));
    EXPECT_DOUBLE_EQ(prezzo(), 0) << "band 9 has no price for the article";
    exec(QStringLiteral("UPDATE CLIENTI SET TIPOPREZZO = '3' WHERE CODICE = 'C1'"));

    // A procedure that writes cannot run read-only: it still prices, every
    // time, its writes never committed.
    exec(QStringLiteral("CREATE TABLE LOGPREZZI (N INTEGER)"));
    // The replacement records a row in LOGPREZZI at each run and answers a fixed price of 7,
    // whatever band or article it is given.
    exec(QStringLiteral(
        "ALTER PROCEDURE TROVAPREZZICONSCONTI (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), "
        "QUANTITA DECIMAL(15,3), DATA DATE) RETURNS (PREZZONETTO DECIMAL(15,4), SCONTOUNO DECIMAL(15,4), "
        "SCONTODUE DECIMAL(15,4), SCONTOTRE DECIMAL(15,4), PROVVIGIONE DECIMAL(15,4), PREZZOSCONTATO DECIMAL(15,4)) AS "
        "BEGIN INSERT INTO LOGPREZZI (N) VALUES (1); PREZZONETTO = 7; SCONTOUNO = 0; SCONTODUE = 0; SCONTOTRE = 0; "
        "PROVVIGIONE = 0; PREZZOSCONTATO = 7; SUSPEND; END"));
    // The second module is opened after the procedure was altered, and prezzo() uses it from here
    // on.
    dm = &modulo();
    EXPECT_DOUBLE_EQ(prezzo(), 7);
    // Called twice on purpose: the first run with a write must leave the module able to price
    // again.
    EXPECT_DOUBLE_EQ(prezzo(), 7);
    // Two runs inserted rows, yet none is visible here, because the work of a price request is not
    // committed.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM LOGPREZZI")), QStringLiteral("0"));
}

// ---------------------------------------------------------------- histories

TEST_F(Prezzi, ANewPriceClosesTheCurrentRowOnTheDayBeforeAndEndsBeforeTheNextOne)
{
    // The article has no extension, so its rows carry '0' while the calls below pass an empty
    // text. This row starts 60 days ago without an end date and is the one the new price must
    // close.
    exec(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, DATAINIZIOVALIDITA) "
                        "VALUES (5, 'ART1', '0', 10, '%1')")
             .arg(data(-60)));
    exec(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, DATAINIZIOVALIDITA) "
                        "VALUES (5, 'ART1', '0', 30, '%1')")
             .arg(data(30)));
    // Collects the messages that the module would show. A new start date needs no confirmation, so
    // the list must stay empty.
    plat::ScriptedMessages msg;
    TDataModuleWarf& dm = modulo();
    // The starting point: today's price is still the 10 of the open row, not the 30 that begins in
    // 30 days.
    EXPECT_DOUBLE_EQ(dm.PrezzoDaListSc(QStringLiteral("ART1"), QString(), QStringLiteral("5"), QDate::currentDate()), 10);
    // The new row runs from today to day 29, because the next one starts on day 30, and the old
    // row now ends yesterday. The three periods then follow each other without a gap or an
    // overlap.
    ASSERT_TRUE(dm.AggiornaStoricoPrezziVendita(QStringLiteral("ART1"), QString(), QStringLiteral("5"),
                                                QStringLiteral("12,5"), true));
    EXPECT_TRUE(msg.shown().empty());
    // Committed: another attachment sees the three rows.
    EXPECT_EQ(sql(QStringLiteral("SELECT LIST(PREZZO || ':' || DATAINIZIOVALIDITA || ':' || "
                                 "COALESCE(DATAFINEVALIDITA, 'aperta'), ' ') FROM (SELECT * FROM LISTSCDTNET "
                                 "ORDER BY DATAINIZIOVALIDITA)")),
              QStringLiteral("10.0000:%1:%2 12.5000:%3:%4 30.0000:%5:aperta")
                  .arg(data(-60), data(-1), data(0), data(29), data(30)));
    EXPECT_DOUBLE_EQ(dm.PrezzoDaListSc(QStringLiteral("ART1"), QString(), QStringLiteral("5"), QDate::currentDate()), 12.5);
    // Yesterday is the last day of the closed row, end date included, so it still gives the old
    // price.
    EXPECT_DOUBLE_EQ(dm.PrezzoDaListSc(QStringLiteral("ART1"), QString(), QStringLiteral("5"), QDate::currentDate().addDays(-1)), 10);
    EXPECT_DOUBLE_EQ(dm.PrezzoDaListSc(QStringLiteral("ART1"), QString(), QStringLiteral("x"), QDate::currentDate()), 0)
        << "a list id that is not a number names no list";
}

TEST_F(Prezzi, ASecondPriceOnTheSameDayAsksAndFollowsTheAnswer)
{
    // The answer to the question, then the price expected in the history and on the article. Yes
    // puts 14 in both; No keeps 12 in the history and brings the article to 12 as well, so the two
    // agree either way.
    struct Caso {
        int risposta;
        const char* storico;
        const char* articolo;
    } casi[] = {{plat::mrYes, "14", "14"}, {plat::mrNo, "12", "12"}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.risposta);
        // Both tables are emptied for each answer, since a row left from the first round would
        // itself start today and change what the next call finds.
        exec(QStringLiteral("DELETE FROM LISTSCDTNET"));
        exec(QStringLiteral("DELETE FROM ANAMAG"));
        articolo(QStringLiteral("ART1"), QStringLiteral("PREZZOVENDITA, NETTOPIUONERI"), QStringLiteral("14, 10"));
        TDataModuleWarf& dm = modulo();
        ASSERT_TRUE(dm.AggiornaStoricoPrezziVendita(QStringLiteral("ART1"), QString(), QStringLiteral("5"),
                                                    QStringLiteral("12"), true));
        // Created after the first price is stored, so the count below covers the second call
        // alone.
        plat::ScriptedMessages msg;
        msg.answer(k.risposta);
        ASSERT_TRUE(dm.AggiornaStoricoPrezziVendita(QStringLiteral("ART1"), QString(), QStringLiteral("5"),
                                                    QStringLiteral("14"), true));
        ASSERT_EQ(msg.shown().size(), 1u);
        EXPECT_EQ(msg.shown()[0].text, QStringLiteral("Nel listino è già presente il prezzo vendita 12 con data inizio "
                                                      "validità %1. Confermi cambio prezzo?")
                                           .arg(testoData(0)));
        EXPECT_EQ(sql(QStringLiteral("SELECT PREZZO FROM LISTSCDTNET")), QString::fromLatin1(k.storico));
        EXPECT_EQ(sql(QStringLiteral("SELECT PREZZOVENDITA FROM ANAMAG")), QString::fromLatin1(k.articolo));
    }
}

TEST_F(Prezzi, ChangingARowByItsStartDateAndDeletingItWithPriceZero)
{
    exec(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, DATAINIZIOVALIDITA) "
                        "VALUES (5, 'ART1', 'AB', 10, '2024-03-10')"));
    TDataModuleWarf& dm = modulo();
    const QDate inizio(2024, 3, 10);
    EXPECT_TRUE(dm.ModificaPrezzoInListSc(QStringLiteral("ART1"), QStringLiteral("AB"), QStringLiteral("5"),
                                          QStringLiteral("7,25"), inizio));
    EXPECT_DOUBLE_EQ(dm.PrezzoDaListSc(QStringLiteral("ART1"), QStringLiteral("AB"), QStringLiteral("5"), inizio), 7.25);
    // Text that is not a number is refused with false, whereas the plain "0" that follows is a
    // valid request and deletes the row.
    EXPECT_FALSE(dm.ModificaPrezzoInListSc(QStringLiteral("ART1"), QStringLiteral("AB"), QStringLiteral("5"),
                                           QStringLiteral("sette"), inizio));
    EXPECT_TRUE(dm.ModificaPrezzoInListSc(QStringLiteral("ART1"), QStringLiteral("AB"), QStringLiteral("5"),
                                          QStringLiteral("0"), inizio));
    // A missing row also reads as price 0. This check therefore cannot tell a deleted row from one
    // priced at zero, and the row count below settles it.
    EXPECT_DOUBLE_EQ(dm.PrezzoDaListSc(QStringLiteral("ART1"), QStringLiteral("AB"), QStringLiteral("5"), inizio), 0);
    // The count is read outside this module's transaction, so the deletion has to be committed
    // before it can be seen there.
    dm.Contesto()->IBTransaction1.commitRetaining();
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM LISTSCDTNET")), QStringLiteral("0"));
}

// Compares the price on the article with the history's price for today. The history starts from
// the article when it has none, and from then on the history decides.
TEST_F(Prezzi, SynchronisingFromTheArticle)
{
    articolo(QStringLiteral("ART1"), QStringLiteral("PREZZOVENDITA, NETTOPIUONERI"), QStringLiteral("0, 5"));
    TDataModuleWarf& dm = modulo();
    // No history price today and a sale price of 0: nothing is written.
    EXPECT_TRUE(dm.SincStoricoVendita(QStringLiteral("ART1"), QString(), QStringLiteral("0"), QStringLiteral("5"), true));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM LISTSCDTNET")), QStringLiteral("0"));
    // A price of the article starts the history today.
    EXPECT_TRUE(dm.SincStoricoVendita(QStringLiteral("ART1"), QString(), QStringLiteral("8,5"), QStringLiteral("5"), true));
    EXPECT_EQ(sql(QStringLiteral("SELECT PREZZO || ':' || DATAINIZIOVALIDITA FROM LISTSCDTNET")),
              QStringLiteral("8.5000:%1").arg(data(0)));
    // A different article price: the history wins, with markup on the cost.
    EXPECT_TRUE(dm.SincStoricoVendita(QStringLiteral("ART1"), QString(), QStringLiteral("9"), QStringLiteral("5"), true));
    // The call offered 9, but the article gets the history's 8.5. The markup follows from the cost
    // of 5: (8.5 - 5) / 5 = 70 %.
    EXPECT_EQ(sql(QStringLiteral("SELECT PREZZOVENDITA || ':' || PERCRICARICOVENDITA FROM ANAMAG")),
              QStringLiteral("8.5000:70.0000"));
}

TEST_F(Prezzi, SupplierListPriceGivesNetCostAndSalePrice)
{
    // From a list price of 100: less 10 % is 90, less 5 % is the net 85.50, plus 2 % charges is
    // 87.21, plus 20 % markup is the sale price 104.652.
    articolo(QStringLiteral("ART1"), QStringLiteral("ESTENSIONE, SCONTO1, SCONTO2, PERCONERI, PERCRICARICOVENDITA"),
             QStringLiteral("'AB', 10, 5, 2, 20"));
    articolo(QStringLiteral("ART1"), QStringLiteral("PREZZOVENDITA"), QStringLiteral("1"));   // no extension: untouched
    TDataModuleWarf& dm = modulo();
    EXPECT_TRUE(dm.RiassegnaPrezzoListinoForn(QStringLiteral("ART1"), QStringLiteral("AB"), QStringLiteral("100")));
    // Makes the recalculated article visible to the reads below, which run outside this module's
    // transaction.
    dm.Contesto()->IBTransaction1.commitRetaining();
    EXPECT_EQ(sql(QStringLiteral("SELECT PREZZOACQUISTONETTO || ':' || NETTOPIUONERI || ':' || PREZZOVENDITA "
                                 "FROM ANAMAG WHERE ESTENSIONE = 'AB'")),
              QStringLiteral("85.5000:87.2100:104.6520"));
    EXPECT_EQ(sql(QStringLiteral("SELECT PREZZOVENDITA FROM ANAMAG WHERE ESTENSIONE IS NULL")), QStringLiteral("1"));

    // With the base band's discounts the sale price is the list price less
    // them, and the markup follows.
    exec(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (4, 20, 1)"));
    // The setting below leads to band 4, band 4 to list 20, and list 20 to this 40 % discount.
    exec(QStringLiteral("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1) VALUES (20, 40)"));
    tabx(QStringLiteral("IDFasciaScoBase"), QStringLiteral("4"));
    TDataModuleWarf& dm2 = modulo();
    // The sale price is now 200 less 40 % = 120. The cost goes as before: 200 to 180, 171 and,
    // with the charges, 174.42. The markup is worked out backwards, (120 - 174.42) / 174.42 =
    // -31.20 %, and may be negative.
    EXPECT_TRUE(dm2.RiassegnaPrezzoListinoForn(QStringLiteral("ART1"), QStringLiteral("AB"), QStringLiteral("200")));
    dm2.Contesto()->IBTransaction1.commitRetaining();
    EXPECT_EQ(sql(QStringLiteral("SELECT PREZZOVENDITA || ':' || NETTOPIUONERI || ':' || CAST(PERCRICARICOVENDITA AS "
                                 "DECIMAL(15,2)) FROM ANAMAG WHERE ESTENSIONE = 'AB'")),
              QStringLiteral("120.0000:174.4200:-31.20"));
}

// ---------------------------------------------------------------- codes

TEST_F(Prezzi, EanCheckDigits)
{
    TDataModuleWarf& dm = modulo();
    // Each pair is the input and the full code. For 400638133393 the digits weighted 1 and 3 in
    // turn add up to 89, and 1 brings that to 90. For 100000000003 the sum is 1 + 3 * 3 = 10,
    // already a multiple of ten, so the digit is 0 and not 10.
    const std::pair<const char*, const char*> casi[] = {
        {"400638133393", "4006381333931"}, {"590123412345", "5901234123457"}, {"978030640615", "9780306406157"},
        {"123456789012", "1234567890128"}, {"100000000003", "1000000000030"}, {"000000000000", "0000000000000"},
        {"8711253001202", "8711253001202"},   // characters after the twelfth are ignored
    };
    for (const auto& k : casi) {
        QString codice;
        EXPECT_EQ(dm.ApplicaDigitEAN(QString::fromLatin1(k.first), codice), QString::fromLatin1(k.second)) << k.first;
    }
    QString d;
    // Fewer than twelve characters, or a letter among the first twelve as in the next check, raise
    // an exception instead of giving a digit.
    EXPECT_THROW(dm.CalcolaDigitEAN(QStringLiteral("12345"), d), std::invalid_argument);
    EXPECT_THROW(dm.CalcolaDigitEAN(QStringLiteral("12345678901A"), d), std::invalid_argument);
}

// One-character codes make the supply small enough to exhaust: 36 possible codes, 34 of them
// already issued. Collisions that would be rare with longer codes are then certain to happen.
TEST_F(Prezzi, RandomCodesAreNeverIssuedTwiceAlsoWithTwoDrawersAtOnce)
{
    const QString alfabeto = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Every one-character code but "K" and "Q" is already issued.
    for (QChar ch : alfabeto)
        if (ch != QLatin1Char('K') && ch != QLatin1Char('Q'))
            exec(QStringLiteral("INSERT INTO RANDOMCODE (ID, CODICE) VALUES (GEN_ID(IDRANDOMCODE, 1), '%1')").arg(ch));

    // Two modules with separate connections act as two users drawing from the same table.
    TDataModuleWarf& primo = modulo();
    TDataModuleWarf& secondo = modulo();

    // A third user is issuing "K" right now (not committed yet).
    plat::Database altro;
    altro.databaseName = inst.companyArchive();
    altro.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    altro.connect();
    plat::Transaction tr(&altro);
    tr.start();
    plat::Statement st(&altro, &tr);
    st.setSql(QStringLiteral("INSERT INTO RANDOMCODE (ID, CODICE) VALUES (GEN_ID(IDRANDOMCODE, 1), 'K')"));
    st.execQuery();

    plat::ScriptedMessages msg;
    QString a, b;
    // K collides with the insert still pending in the third user's transaction, which leaves Q as
    // the one code this draw can obtain.
    ASSERT_TRUE(primo.GeneraCodiceRandom(1, a));
    EXPECT_EQ(a, QStringLiteral("Q"));
    EXPECT_FALSE(secondo.GeneraCodiceRandom(1, b)) << "every code is issued or being issued";
    EXPECT_EQ(b, QString()) << "a code that was not recorded is never handed out";
    // Index 0 means that this error is the first message shown, so the successful draw before it
    // displayed nothing.
    EXPECT_EQ(msg.find(QStringLiteral("Errore interno durante l'inserimento del RANDOMCODE")), 0);

    // The third user gives up: "K" is free again.
    tr.rollback();
    ASSERT_TRUE(secondo.GeneraCodiceRandom(1, b));
    EXPECT_EQ(b, QStringLiteral("K"));
    // The 34 codes from the start plus Q and K give 36 rows; an equal distinct count shows that no
    // code was stored twice.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) || '/' || COUNT(DISTINCT CODICE) FROM RANDOMCODE")),
              QStringLiteral("36/36"));
    altro.disconnect();

    // Draws in quick succession differ.
    QSet<QString> visti;
    // With ten characters a repeat among 40 draws by chance is next to impossible; one here would
    // suggest draws that start from the same state.
    for (int i = 0; i < 40; ++i) {
        QString c;
        primo.CreaCodiceRandom(10, c);
        EXPECT_EQ(c.size(), 10);
        visti.insert(c);
    }
    EXPECT_EQ(visti.size(), 40);
}

// Draws a code inside the transaction of a longer run. The code must become issued or free again
// together with that run, and other users must neither receive it nor wait for it in the meantime.
TEST_F(Prezzi, ACodeDrawnInARunsTransactionIsIssuedWithItsCommitAndHeldFromOthersMeanwhile)
{
    const QString alfabeto = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Only "K" and "Q" are free.
    for (QChar ch : alfabeto)
        if (ch != QLatin1Char('K') && ch != QLatin1Char('Q'))
            exec(QStringLiteral("INSERT INTO RANDOMCODE (ID, CODICE) VALUES (GEN_ID(IDRANDOMCODE, 1), '%1')").arg(ch));
    TDataModuleWarf& corsa = modulo();
    TDataModuleWarf& altro = modulo();
    // The run's transaction is the module's main one. It is passed to the draws, so the test
    // decides when their codes are committed or given back.
    plat::Transaction& tr = corsa.Contesto()->IBTransaction1;
    plat::ScriptedMessages msg;

    QString a, b, c;
    ASSERT_TRUE(corsa.GeneraCodiceRandom(1, a, &tr));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM RANDOMCODE")), QStringLiteral("34")) << "not issued before the commit";
    // Another user, drawing meanwhile, is never given the run's code, and
    // is not kept waiting for the run either.
    ASSERT_TRUE(altro.GeneraCodiceRandom(1, b));
    // One of K and Q is held by the run and the other has just been issued here, in whichever
    // order they were drawn. That is why the next two draws both find nothing.
    EXPECT_NE(a, b);
    EXPECT_FALSE(altro.GeneraCodiceRandom(1, c));
    EXPECT_FALSE(corsa.GeneraCodiceRandom(1, c, &tr)) << "the run's failed draws leave its code in place";
    EXPECT_EQ(msg.find(QStringLiteral("Errore interno durante l'inserimento del RANDOMCODE")), 0);

    // A run cancelled gives its code back.
    tr.rollback();
    ASSERT_TRUE(altro.GeneraCodiceRandom(1, c));
    // The other free code was already issued, so the one given back by the rollback is all that
    // can be drawn.
    EXPECT_EQ(c, a);
    // Frees the code again for the last step, where the run draws it and commits.
    exec(QStringLiteral("DELETE FROM RANDOMCODE WHERE CODICE = '%1'").arg(c));
    // A run committed issues it.
    ASSERT_TRUE(corsa.GeneraCodiceRandom(1, c, &tr));
    tr.commit();
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) || '/' || COUNT(DISTINCT CODICE) FROM RANDOMCODE")), QStringLiteral("36/36"));
}

TEST_F(Prezzi, ThirdCodeSerialModeAndChains)
{
    tabx(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
    articolo(QStringLiteral("A"), QStringLiteral("ESTENSIONE"), QStringLiteral("'01'"));
    // The third code is on a different extension of the same article code. A request by code alone
    // must find it there and return it instead of drawing a new one.
    articolo(QStringLiteral("A"), QStringLiteral("ESTENSIONE, CODICE3"), QStringLiteral("'02', 'ZZ9'"));
    // C derives from B, B from A; C and B have one processing step each.
    articolo(QStringLiteral("B"), QStringLiteral("CODICEPRECEDENTE"), QStringLiteral("'A'"));
    articolo(QStringLiteral("C"), QStringLiteral("CODICEPRECEDENTE"), QStringLiteral("'B'"));
    articolo(QStringLiteral("D"), QStringLiteral("CODICEPRECEDENTE"), QStringLiteral("'C'"));
    exec(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA) VALUES (1, 'B', 1)"));
    exec(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA) VALUES (2, 'C', 1)"));
    // Stored with sequence 2 before the component with sequence 1, so the expected order B, VITE
    // proves that the components are sorted by SEQUENZA.
    exec(QStringLiteral("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE) VALUES (2, 2, 'VITE')"));
    exec(QStringLiteral("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE) VALUES (2, 1, 'B')"));
    // D has two steps.
    exec(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA) VALUES (3, 'D', 2)"));
    // Here too the step with the higher ID comes first in sequence, so IdDistLav 4 is expected
    // ahead of 3.
    exec(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA) VALUES (4, 'D', 1)"));
    TDataModuleWarf& dm = modulo();

    QString terzo;
    ASSERT_TRUE(dm.GeneraCodice3RandomDaCodice1(QStringLiteral("A"), terzo));
    EXPECT_EQ(terzo, QStringLiteral("ZZ9"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM RANDOMCODE")), QStringLiteral("0")) << "nothing issued";
    ASSERT_TRUE(dm.GeneraCodice3RandomDaCodice1(QStringLiteral("B"), terzo));
    EXPECT_EQ(terzo.size(), 5);
    // B has no third code, so a five-character one is drawn. It can be read here, which means it
    // was also recorded and committed.
    EXPECT_EQ(sql(QStringLiteral("SELECT CODICE FROM RANDOMCODE")), terzo);

    TCatenaTuvo catena;
    // The walk goes back from C to B and then to A, which has no processing step and is left out.
    // The result is turned round, so the earliest article stands first.
    dm.ComponiCatenaTuvo(QStringLiteral("C"), catena);
    ASSERT_EQ(catena.size(), 2u);
    EXPECT_EQ(catena[0].Codice, QStringLiteral("B"));
    EXPECT_EQ(catena[1].Codice, QStringLiteral("C"));
    ASSERT_EQ(catena[1].Lavorazioni.size(), 1u);
    EXPECT_EQ(catena[1].Lavorazioni[0].IdDistLav, 2);
    EXPECT_EQ(catena[1].Lavorazioni[0].Componenti, (QStringList{QStringLiteral("B"), QStringLiteral("VITE")}));
    // The same list is passed again without being emptied. Its size of 1 shows that a call
    // replaces the earlier chain and does not append to it.
    dm.ComponiCatenaTuvo(QStringLiteral("D"), catena);
    ASSERT_EQ(catena.size(), 1u) << "two steps end the chain at once";
    EXPECT_EQ(catena[0].Codice, QStringLiteral("D"));
    ASSERT_EQ(catena[0].Lavorazioni.size(), 2u);
    EXPECT_EQ(catena[0].Lavorazioni[0].IdDistLav, 4);
    dm.ComponiCatenaTuvo(QStringLiteral("A"), catena);
    EXPECT_TRUE(catena.empty());

    // The number after Standard less one is the result: Standard2 gives 1 and Standard6 gives 5.
    // An absent setting, a different letter case and Standard7 give 0, the same as Standard1.
    for (const auto& k : std::vector<std::pair<const char*, int>>{
             {"", 0}, {"Standard1", 0}, {"Standard2", 1}, {"standard2", 0}, {"Standard6", 5}, {"Standard7", 0}}) {
        exec(QStringLiteral("DELETE FROM TABX WHERE NOME = 'CompSeriali'"));
        if (*k.first) tabx(QStringLiteral("CompSeriali"), QString::fromLatin1(k.first));
        EXPECT_EQ(modulo().ValoreStdCompSeriali(), k.second) << k.first;
    }
}

// ---------------------------------------------------------------- articles from the price list

namespace {
// Adds one price-list row and commits it. valori is SQL text with eleven values in the order of
// the columns below, NULL included, and a quote inside a text is written twice.
void rigaListino(plat::Database& lis, const QString& valori)
{
    plat::Transaction tr(&lis);
    tr.start();
    plat::Statement st(&lis, &tr);
    st.setSql(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEFORN, DESCRIZIONE, INFO1, NOTE, "
                             "CLASSIFICAZIONE1, PRLISTINO, PREZZOVEN, CODIVA) VALUES (") +
              valori + QLatin1Char(')'));
    st.execQuery();
    tr.commit();
}
} // namespace

TEST_F(Prezzi, APriceListRowBecomesAnArticleWithTheHouseAsExtension)
{
    exec(QStringLiteral("INSERT INTO CASEFORN (CODICEFORNITORE, CASA) VALUES ('F1', 'ABC')"));
    // Names list 5 as the place for the sale-price history, which is where the new article's first
    // price is expected.
    tabx(QStringLiteral("IDListStoPrVen"), QStringLiteral("5"));
    TDataModuleWarf& dm = modulo();
    rigaListino(dm.Contesto()->IBDatabase2,
                QStringLiteral("7, 'L1', NULL, 'F1', '', 'dell''uomo', '', NULL, 50.5, 80.25, 22"));

    // The return message starts with a text so that the check below shows a successful copy
    // empties it.
    QString est, msgRitorno = QStringLiteral("x");
    qint64 id = 0;
    plat::ScriptedMessages msg;
    // The article takes the code NUOVO and the type L from the caller, not the row's own code L1.
    // The row has no extension, so supplier F1's house ABC is used. Its empty description and note
    // become NULL, and the read that follows sees the article without a commit by the test.
    ASSERT_TRUE(dm.RiversaArtListinoInAnaMag(7, QStringLiteral("NUOVO"), QStringLiteral("L"), est, id, msgRitorno));
    EXPECT_EQ(msgRitorno, QString());
    EXPECT_EQ(est, QStringLiteral("ABC"));
    EXPECT_GT(id, 0);
    EXPECT_EQ(sql(QStringLiteral("SELECT ID || '|' || CODICE || '|' || ESTENSIONE || '|' || TIPOARTICOLO || '|' || "
                                 "FORNITORE || '|' || COALESCE(DESCRIZIONE1, 'null') || '|' || INFO1 || '|' || "
                                 "IIF(NOTE IS NULL, 'nulla', 'testo') || '|' || PREZZOLISTINOFORNITORE || '|' || "
                                 "PREZZOVENDITA || '|' || CODIVA || '|' || STATUS || '|' || "
                                 "IIF(DATACREAZIONE = CURRENT_DATE, 'si', 'no') FROM ANAMAG")),
              QStringLiteral("%1|NUOVO|ABC|L|F1|null|dell'uomo|nulla|50.5000|80.2500|22|2|si").arg(id));
    // The sale-price history starts today with the row's sale price.
    EXPECT_EQ(sql(QStringLiteral("SELECT IDLISTSC || ':' || CODICEARTICOLO || ':' || ESTCODICE || ':' || PREZZO || ':' || "
                                 "DATAINIZIOVALIDITA FROM LISTSCDTNET")),
              QStringLiteral("5:NUOVO:ABC:80.2500:%1").arg(data(0)));
    EXPECT_TRUE(msg.shown().empty());

    // A row that does not exist creates nothing.
    EXPECT_FALSE(dm.RiversaArtListinoInAnaMag(99, QStringLiteral("ALTRO"), QStringLiteral("M"), est, id, msgRitorno));
    EXPECT_EQ(msgRitorno, QStringLiteral("Errore interno SQL. Ribaltamento articolo fallito."));
}

// Copies a range as one unit: when a row fails, the articles already inserted from the range are
// undone, but the caller's own pending work in the same transaction is kept.
TEST_F(Prezzi, ARangeWhoseSecondRowFailsLeavesNoArticle)
{
    TDataModuleWarf& dm = modulo();
    plat::Database& lis = dm.Contesto()->IBDatabase2;
    rigaListino(lis, QStringLiteral("1, 'R1', 'E1', NULL, 'uno', NULL, NULL, 'CL', 1, 2, NULL"));
    // A classification longer than the article's column: this insert fails.
    rigaListino(lis, QStringLiteral("2, 'R2', NULL, NULL, 'due', NULL, NULL, 'UNA CLASSIFICAZIONE TROPPO LUNGA', 1, 2, NULL"));
    rigaListino(lis, QStringLiteral("3, 'R3', NULL, NULL, 'tre', NULL, NULL, NULL, 1, 2, NULL"));
    rigaListino(lis, QStringLiteral("4, 'R4', NULL, NULL, 'quattro', NULL, NULL, NULL, 1, 2, NULL"));

    // A pending change of the caller made before the copy survives its
    // failure.
    TTabXForm* ctx = dm.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    {
        // The block ends the statement's life before the copy begins, while its insert stays
        // pending in the transaction.
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st.setSql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'Prima', 'x')"));
        st.execQuery();
    }

    // The failing statement is saved in the folder of "Errore.sql".
    testing_support::TempStateHome stato;
    QString msgRitorno;
    qint64 ultimo = 0;
    // Row 1 can be copied and row 2 cannot, so the zero articles counted below show that R1 was
    // taken back as well.
    EXPECT_FALSE(dm.RiversaArtMulListinoInAnaMag(1, 3, QStringLiteral("M"), ultimo, msgRitorno));
    EXPECT_EQ(msgRitorno, QStringLiteral("Errore interno SQL. Ribaltamento articolo fallito."));
    QFile errore(stato.file(QStringLiteral("Errore.sql")));
    ASSERT_TRUE(errore.open(QIODevice::ReadOnly));
    const QString testoErrore = QString::fromUtf8(errore.readAll());
    EXPECT_TRUE(testoErrore.startsWith(QStringLiteral("INSERT INTO ANAMAG ("))) << testoErrore.toStdString();
    // The saved text holds the parameter values besides the statement, so the row that failed, R2,
    // can be recognised from the file.
    EXPECT_TRUE(testoErrore.contains(QStringLiteral(":CODICE = R2"))) << testoErrore.toStdString();
    // Commits what is left of the caller's transaction. The setting Prima must come through and no
    // article with it; a full rollback by the copy would have lost both.
    dm.Contesto()->IBTransaction1.commitRetaining();
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG")), QStringLiteral("0"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM TABX WHERE NOME = 'Prima'")), QStringLiteral("1"));

    // A range that copies: code and extension from the rows, no status.
    EXPECT_TRUE(dm.RiversaArtMulListinoInAnaMag(3, 4, QStringLiteral("M"), ultimo, msgRitorno));
    EXPECT_EQ(msgRitorno, QString());
    EXPECT_EQ(sql(QStringLiteral("SELECT LIST(CODICE || ':' || COALESCE(STATUS, 'null'), ' ') FROM "
                                 "(SELECT * FROM ANAMAG ORDER BY ID)")),
              QStringLiteral("R3:null R4:null"));
    // The last ID handed back is that of the final article of the range, R4.
    EXPECT_EQ(sql(QStringLiteral("SELECT MAX(ID) FROM ANAMAG")), QString::number(ultimo));
}
