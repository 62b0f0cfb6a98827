/*
 * Runs the warehouse data module against a company archive and checks both what the module holds
 * in memory and what it leaves in the tables. The fixture builds the archive and its user first,
 * then opens modules on contexts of that user. Since settings are read when a module is created,
 * rows that must influence them are written before the module is opened. Expected results are
 * mostly read back through the installation's own queries, which stand for another user of the
 * same archive. The later tests start from a PROGMAG of the old structure and follow its rebuild
 * through consent, refusal, failure and resumption, with scripted answers in place of the message
 * boxes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "framework/context/SchemaFramework.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// An installation with a user, the company archive holding the settings
// table and (unless told otherwise) the warehouse tables, and a call
// context connected to it.
class Magazzino : public ::testing::Test {
protected:
    // Has to run before modulo(), which opens its context for the user created here. With false
    // the warehouse tables are left out, so that a test can create PROGMAG in its old structure
    // without a clash of names.
    void prepara(bool tabelleMagazzino = true)
    {
        Schema s;
        DichiaraSchemaParametri(s);
        if (tabelleMagazzino) DichiaraSchemaMagazzino(s);
        inst.applyCompanySchema(s);
        utente = inst.addUser(QStringLiteral("mario"));
    }

    // Each call opens a new module on a context of its own. The fixture keeps it until TearDown,
    // so a test can hold several at once, and a second call is the way to see settings changed
    // after the first.
    TDataModuleWarf& modulo()
    {
        moduli.push_back(std::make_unique<TDataModuleWarf>(inst.openContext(utente)));
        return *moduli.back();
    }

    // The modules are destroyed while the installation still exists, because their contexts are
    // connected to its archive.
    void TearDown() override { moduli.clear(); }

    // Adds a row without UTENTE, that is, a value of the whole company. The text goes into the
    // statement as it stands, so a quote in it would have to be doubled by the caller.
    void tabx(const QString& nome, const QString& testo)
    {
        inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2')")
                             .arg(nome, testo));
    }

    QString sql(const QString& s) { return inst.companyScalar(s); }

    TestInstallation inst;
    int utente = 0;
    // Held by pointer so that the references handed out by modulo() stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<TDataModuleWarf>> moduli;
};

// The ending shared by both refusals of VerificaMagazzinoCorrente, the one for an invalid
// warehouse and the one for a missing one.
const QString kSeguito = QStringLiteral("\r\nAndare in Magazzino - Magazzino corrente");

} // namespace

// The archive exists, but this context is built by hand and never connected to it, so the
// constructor must throw instead of leaving a half-made module. After the throw no destructor of
// the module runs, hence the test deletes the context itself.
TEST_F(Magazzino, CreationFailsWithoutTheCompanyArchive)
{
    prepara();
    auto* ctx = new TTabXForm(nullptr, 0);
    ctx->SetUserPerNum(utente);
    TTabXForm* cella = ctx;
    EXPECT_THROW(TDataModuleWarf dm(&cella), plat::DbError);
    delete ctx;
}

// Warehouse 1 has opening 9 of June 2023 and opening 5 of January 2024: the current one is 5, by
// date, although 9 is the higher id. Opening 40 is later than both but belongs to warehouse 2, so
// it must not count until that warehouse is chosen.
TEST_F(Magazzino, LaterOpeningDateWinsWhateverItsId)
{
    prepara();
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
    inst.companyExec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
    inst.companyExec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 9, '2023-06-01')"));
    inst.companyExec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 5, '2024-01-01')"));
    inst.companyExec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (2, 40, '2025-01-01')"));
    TDataModuleWarf& dm = modulo();
    EXPECT_EQ(dm.MagazzinoCorrente, QStringLiteral("1"));
    EXPECT_EQ(dm.IDAperturaCorrente, QStringLiteral("5"));
    QString d;
    dm.DescrizioneMagazzinoCorrente(d);
    EXPECT_EQ(d, QStringLiteral("Sede"));
    QString msg;
    EXPECT_TRUE(dm.VerificaMagazzinoCorrente(msg));

    // Unchanged: nothing written.
    EXPECT_TRUE(dm.CheckUltimaApertura());
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM TABX WHERE NOME = 'IDAperturaCorrente'")), QStringLiteral("0"));

    // A closing committed elsewhere opens period 12: seen after the restart,
    // and written as the company-wide value.
    inst.companyExec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 12, '2024-07-01')"));
    EXPECT_TRUE(dm.CheckUltimaApertura());
    EXPECT_EQ(dm.IDAperturaCorrente, QStringLiteral("12"));
    // COALESCE turns a missing user into -1, so "12/-1" means opening 12 stored in a row that
    // belongs to no user.
    EXPECT_EQ(sql(QStringLiteral("SELECT TESTO || '/' || COALESCE(UTENTE, -1) FROM TABX WHERE NOME = 'IDAperturaCorrente'")),
              QStringLiteral("12/-1"));

    // Changing warehouse stores the user parameter and follows its opening.
    dm.SettaMagazzinoCorrente(QStringLiteral("2"));
    EXPECT_EQ(dm.IDAperturaCorrente, QStringLiteral("40"));
    EXPECT_EQ(inst.userScalar(QStringLiteral("SELECT VALORE FROM TABQORVINE WHERE UTENTE = %1 AND INTESTAZIONE = 'DITTA' "
                                             "AND PARAMETRO = 'MagazzinoCorrente'")
                                  .arg(utente)),
              QStringLiteral("2"));
    // Warehouse 3 has neither a record nor openings. The change is still carried out: the opening
    // falls to "0", and that zero replaces the stored value, so the 40 of the previous warehouse
    // does not linger.
    dm.SettaMagazzinoCorrente(QStringLiteral("3"));
    EXPECT_EQ(dm.IDAperturaCorrente, QStringLiteral("0")) << "a warehouse without openings";
    EXPECT_EQ(sql(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'IDAperturaCorrente'")), QStringLiteral("0"));
}

// In Firebird a snapshot left open keeps deleted row versions from being collected, for as long as
// the window stays open. The module must therefore have ended its transaction once the event loop
// has run, and start a new one at its next use.
TEST_F(Magazzino, AnOpenModuleHoldsBackNoRowVersionDeletedElsewhereOnceItsWorkIsDone)
{
    prepara();
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
    inst.companyExec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
    inst.companyExec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 5, '2024-01-01')"));
    TDataModuleWarf& dm = modulo();
    // The module's own transaction, started by a read in it.
    EXPECT_TRUE(dm.CheckUltimaApertura());
    plat::Statement s(&dm.Contesto()->IBDatabase1, &dm.Transazione2);
    // The number of the transaction this read runs in, kept to be compared below with the oldest
    // snapshot still active in the database.
    s.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
    s.execQuery();
    const qint64 idModulo = s.field(0).asInt64();
    s.close();

    // Another user deletes and commits while the window waits for its user.
    inst.companyExec(QStringLiteral("DELETE FROM APERTUREMAG"));
    // Stands for the window going idle: by the time the pending events are handled the module's
    // transaction must be over.
    QCoreApplication::processEvents();
    // One more transaction after the module's has ended, so that the oldest snapshot can move past
    // the number noted above.
    inst.companyExec(QStringLiteral("UPDATE MAGAZZINI SET DESCRIZIONE = 'Sede centrale'"));
    EXPECT_FALSE(dm.Transazione2.inTransaction());
    // No transaction as old as the module's keeps the deleted versions.
    EXPECT_GT(sql(QStringLiteral("SELECT MON$OLDEST_SNAPSHOT FROM MON$DATABASE")).toLongLong(), idModulo);

    // The next use sees what was committed meanwhile.
    EXPECT_TRUE(dm.CheckUltimaApertura());
    // The only opening was deleted by the other user, so the new transaction finds none and the id
    // falls from 5 to 0.
    EXPECT_EQ(dm.IDAperturaCorrente, QStringLiteral("0"));
}

// The opening's check, following a closing committed elsewhere, leaves no
// transaction of the module or of the context open, the setting's write
// included: with no use of the main transaction under way that write
// starts none. Within a use it is made there: the use's reads see it, its
// open list stays open, and others see it committed.
TEST_F(Magazzino, TheOpeningsCheckAndTheSettingsWriteLeaveNoTransactionOpen)
{
    prepara();
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
    inst.companyExec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
    TDataModuleWarf& dm = modulo();
    TTabXForm* ctx = dm.Contesto();
    // Lets whatever the creation of the module left open come to its end. The assertion that
    // follows makes sure the checks below start with the main transaction closed, otherwise they
    // would prove nothing about the write.
    QCoreApplication::processEvents();
    ASSERT_FALSE(ctx->IBTransaction1.inTransaction());

    inst.companyExec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 3, '2024-01-01')"));
    EXPECT_TRUE(dm.CheckUltimaApertura());
    EXPECT_EQ(dm.IDAperturaCorrente, QStringLiteral("3"));
    EXPECT_EQ(sql(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'IDAperturaCorrente'")), QStringLiteral("3"));
    EXPECT_FALSE(dm.Transazione2.inTransaction());
    EXPECT_FALSE(ctx->IBTransaction1.inTransaction());

    // An open list on the main transaction plays the part of a use under way. From here on the
    // setting has to be written inside that transaction.
    plat::Query lista;
    lista.setDatabase(&ctx->IBDatabase1);
    lista.setTransaction(&ctx->IBTransaction1);
    lista.setSql(QStringLiteral("SELECT CODICE FROM MAGAZZINI"));
    ctx->IBTransaction1.startIfNeeded();
    lista.open();
    EXPECT_TRUE(dm.SettaValoreTabX(QStringLiteral("Prova"), QStringLiteral("uno"), false));
    // A plain commit or rollback of the transaction would have closed the list, so its being
    // active shows that the write was made permanent without ending the use.
    EXPECT_TRUE(lista.active());
    EXPECT_EQ(dm.ValoreTabX(QStringLiteral("Prova"), false), QStringLiteral("uno"));
    EXPECT_EQ(sql(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'Prova'")), QStringLiteral("uno"));
    lista.close();
}

// A user with no stored warehouse reads as "0", which is a code like any other: it is refused here
// only because MAGAZZINI has no row 0. An empty code is a separate case with a message of its own.
TEST_F(Magazzino, UserWithoutWarehouseGetsZeroAndTheCheckFails)
{
    prepara();
    TDataModuleWarf& dm = modulo();
    EXPECT_EQ(dm.MagazzinoCorrente, QStringLiteral("0"));
    EXPECT_EQ(dm.IDAperturaCorrente, QStringLiteral("0"));
    QString msg;
    QString d = QStringLiteral("x");
    EXPECT_FALSE(dm.VerificaMagazzinoCorrente(msg, &d));
    EXPECT_EQ(msg, QStringLiteral("Attenzione: non è stato impostato un magazzino valido.") + kSeguito);
    EXPECT_EQ(d, QString());
    // Filled again so that the next check proves the call empties the text, rather than finding it
    // already empty.
    d = QStringLiteral("x");
    dm.DescrizioneMagazzinoCorrente(d);
    EXPECT_EQ(d, QString());

    dm.MagazzinoCorrente.clear();
    EXPECT_FALSE(dm.VerificaMagazzinoCorrente(msg));
    EXPECT_EQ(msg, QStringLiteral("Attenzione: non è stato impostato un magazzino.") + kSeguito);

    // Warehouse 0 exists: then "0" is a valid warehouse.
    inst.companyExec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (0, 'Zero')"));
    dm.MagazzinoCorrente = QStringLiteral("0");
    EXPECT_TRUE(dm.VerificaMagazzinoCorrente(msg, &d));
    EXPECT_EQ(d, QStringLiteral("Zero")) << "the description comes with the check";
    dm.MagazzinoCorrente = QStringLiteral("0 OR 1=1");
    EXPECT_FALSE(dm.VerificaMagazzinoCorrente(msg)) << "only a whole number names a warehouse";
}

// The first module finds no settings and shows the defaults, the second is created after the rows
// are in. The first stays alive until TearDown and keeps the values it read.
TEST_F(Magazzino, DecimalsFormatsAndSettingsReadAtCreation)
{
    prepara();
    {
        TDataModuleWarf& dm = modulo();
        EXPECT_EQ(dm.Decimali, 2);
        // Both formats follow the number of decimals: with 2 the display pads to two digits and
        // the editing format allows up to two. With the 3 set below they become ",0.000" and
        // "0.###".
        EXPECT_EQ(dm.FormatoVisualizzazione, QStringLiteral(",0.00"));
        EXPECT_EQ(dm.FormatoEditazione, QStringLiteral("0.##"));
        EXPECT_EQ(dm.ModelloPersonalizzazioni, QStringLiteral("BASE"));
        EXPECT_EQ(dm.ImmaginiCollegateA, 0);
        EXPECT_EQ(dm.TipoQtaVendita, 0);
        EXPECT_FALSE(dm.SommaPrecarichi);
    }
    tabx(QStringLiteral("Decimali"), QStringLiteral("3"));
    // Not a number, so the total amounts must fall back to 2 decimals instead of failing or
    // becoming 0.
    tabx(QStringLiteral("DecimaliImportiTot"), QStringLiteral("due"));
    tabx(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
    tabx(QStringLiteral("DataIniArrotondTestoDoc"), QStringLiteral("01/01/2024"));
    tabx(QStringLiteral("ImmaginiCollegateA"), QStringLiteral("CLASSIFICAZIONE3"));
    tabx(QStringLiteral("TipoQtaVendita"), QStringLiteral("Quantita"));
    tabx(QStringLiteral("SommaPrecarichi"), QStringLiteral("True"));
    // "si" is not among the texts that turn a switch on, so the setting reads as off even though a
    // row exists. The "-1" of the next row is a number other than zero and counts as on.
    tabx(QStringLiteral("SottraiOrdC"), QStringLiteral("si"));
    tabx(QStringLiteral("SommaOrdF"), QStringLiteral("-1"));
    // A user's own row never stands for the company's; a setting only a
    // user's row holds is taken from it.
    for (const char* r : {"'Decimali', '5', %1", "'SottraiDifettosi', '1', %1"})
        inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), ") +
                         QString::fromLatin1(r).arg(utente) + QStringLiteral(")"));
    TDataModuleWarf& dm = modulo();
    // The company's row holds 3 and the user's row 5: the company's wins. SottraiDifettosi,
    // checked at the end, has only the user's row and is taken from there.
    EXPECT_EQ(dm.Decimali, 3);
    EXPECT_EQ(dm.FormatoVisualizzazione, QStringLiteral(",0.000"));
    EXPECT_EQ(dm.FormatoEditazione, QStringLiteral("0.###"));
    EXPECT_EQ(dm.DecimaliImportiTot, 2);
    EXPECT_EQ(dm.ModelloPersonalizzazioni, QStringLiteral("KELV2012"));
    EXPECT_EQ(dm.DataIniArrotondTestoDoc, QStringLiteral("01/01/2024"));
    EXPECT_EQ(dm.ImmaginiCollegateA, 5);
    EXPECT_EQ(dm.TipoQtaVendita, 1);
    EXPECT_TRUE(dm.SommaPrecarichi);
    EXPECT_FALSE(dm.SottraiOrdC);
    EXPECT_TRUE(dm.SommaOrdF);
    EXPECT_FALSE(dm.SottraiPrescarichi);
    EXPECT_TRUE(dm.SottraiDifettosi);
}

// A switch is on for "true" in any of the letter cases tried and for a number other than zero,
// written with a decimal comma: "0,5" is on, "0,0" is off. Other words and the empty text are off.
// Decimals accept zero or a positive whole number, and anything else gives 2.
TEST(MagazzinoLettura, SwitchesAndDecimals)
{
    const struct {
        const char* testo;
        bool acceso;
    } interruttori[] = {{"True", true}, {"TRUE", true}, {"true", true}, {"1", true},    {"2", true},
                        {"0,5", true},  {"-3", true},   {"0", false},   {"0,0", false}, {"False", false},
                        {"si", false},  {"", false},    {"Vero", false}};
    for (const auto& c : interruttori)
        EXPECT_EQ(TDataModuleWarf::LeggiInterruttore(QString::fromUtf8(c.testo)), c.acceso) << c.testo;
    EXPECT_EQ(TDataModuleWarf::LeggiDecimali(QStringLiteral("0")), 0);
    EXPECT_EQ(TDataModuleWarf::LeggiDecimali(QStringLiteral("4")), 4);
    EXPECT_EQ(TDataModuleWarf::LeggiDecimali(QStringLiteral("")), 2);
    EXPECT_EQ(TDataModuleWarf::LeggiDecimali(QStringLiteral("2,5")), 2);
    EXPECT_EQ(TDataModuleWarf::LeggiDecimali(QStringLiteral("-1")), 2);
}

// Each character that a file name cannot hold becomes two dashes, so "A/B:C" gives "A--B--C". A
// single dash already in the name stays single, as "ART-01.jpg" shows.
TEST(MagazzinoLettura, EscapeNomeFile)
{
    const struct {
        const char* da;
        const char* a;
    } casi[] = {{"A/B:C", "A--B--C"},
                {"<X>", "--X--"},
                {"a\\b*c?d\"e|f", "a--b--c--d--e--f"},
                {"ART-01.jpg", "ART-01.jpg"}};
    for (const auto& c : casi) {
        QString r;
        TDataModuleWarf::EscapeNomeFile(QString::fromUtf8(c.da), r);
        EXPECT_EQ(r, QString::fromUtf8(c.a)) << c.da;
    }
}

TEST_F(Magazzino, CompanySettingsOfTheModule)
{
    prepara();
    TDataModuleWarf& dm = modulo();
    // Insert then update, quotes stored as the acute accent.
    EXPECT_TRUE(dm.SettaValoreTabX(QStringLiteral("Prova"), QStringLiteral("l'uno"), false));
    EXPECT_EQ(sql(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'Prova'")), QStringLiteral("l´uno"));
    EXPECT_TRUE(dm.SettaValoreTabX(QStringLiteral("Prova"), QStringLiteral("l'altro"), false));
    // The count is put in front of the text: "1l´altro" is one row with the new text, so the
    // second call updated the row instead of adding another.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) || TESTO FROM TABX WHERE NOME = 'Prova' GROUP BY TESTO")),
              QStringLiteral("1l´altro"));
    EXPECT_EQ(dm.ValoreTabX(QStringLiteral("Prova"), false), QStringLiteral("l´altro"));
    // With the flag only the user's own row is read. There is no fallback to the general value,
    // which exists at this point.
    EXPECT_EQ(dm.ValoreTabX(QStringLiteral("Prova"), true), QString()) << "no row of the user";

    // Per user: a row of its own; the general value stays first without the flag.
    EXPECT_TRUE(dm.SettaValoreTabX(QStringLiteral("Prova"), QStringLiteral("mio"), true));
    EXPECT_EQ(dm.ValoreTabX(QStringLiteral("Prova"), true), QStringLiteral("mio"));
    EXPECT_EQ(dm.ValoreTabX(QStringLiteral("Prova"), false), QStringLiteral("l´altro"));
    // Without the flag every row of the name is updated; empty stores NULL.
    EXPECT_TRUE(dm.SettaValoreTabX(QStringLiteral("Prova"), QString(), false));
    // Two rows, the general one and the user's: the call without the flag has emptied both,
    // including the "mio" written just before.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM TABX WHERE NOME = 'Prova' AND TESTO IS NULL")), QStringLiteral("2"));
    // An empty text on a name not yet stored still inserts a row. Reading it gives the same empty
    // string as a name with no row at all, the case of the last check.
    EXPECT_TRUE(dm.SettaValoreTabX(QStringLiteral("Nuovo"), QString(), false));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM TABX WHERE NOME = 'Nuovo' AND TESTO IS NULL AND UTENTE IS NULL")),
              QStringLiteral("1"));
    EXPECT_EQ(dm.ValoreTabX(QStringLiteral("Manca"), false), QString());
}

TEST_F(Magazzino, OperationNameTerminalScale)
{
    prepara();
    inst.companyExec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, NOMEOPERAZIONE) VALUES "
                                    "('CA', 'Carico DDT <RifNumDoc> del <RifDataDoc> (<RifNumDoc>)')"));
    TDataModuleWarf& dm = modulo();
    QString nome;
    // The document number appears twice in the template and is replaced in both places.
    dm.ComponiNomeOperazione(QStringLiteral("CA"), QStringLiteral("12"), QStringLiteral("03/05/2024"), nome);
    EXPECT_EQ(nome, QStringLiteral("Carico DDT 12 del 03/05/2024 (12)"));
    // For an unknown code the result must be emptied, otherwise the name composed by the previous
    // call would still be in the variable.
    dm.ComponiNomeOperazione(QStringLiteral("XX"), QStringLiteral("12"), QStringLiteral("03/05/2024"), nome);
    EXPECT_EQ(nome, QString());

    // The offscreen screen is larger than a handheld terminal.
    EXPECT_EQ(dm.CoefficienteTerminalino(), 250);
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("CoefficienteTerminalino"), QStringLiteral("120"));
    // The user's parameter takes the place of the 250 derived from the screen. A new module is
    // opened for each value.
    EXPECT_EQ(modulo().CoefficienteTerminalino(), 120);
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("CoefficienteTerminalino"), QStringLiteral("1,5"));
    // A parameter that is present but not a whole number gives 0, not the 250 used when it is
    // missing.
    EXPECT_EQ(modulo().CoefficienteTerminalino(), 0);
}

// ---------------------------------------------------------------- opening structure

namespace {

// PROGMAG as it was before openings: it lacks IDAPERTURA, DATAAPERTURA and STATUSNEGATIVITA, which
// the rebuild has to add. Table and key names are spelled so that two text replacements turn the
// statement into the one for TMPPROGMAG; changing them here would silently stop those replacements
// from matching.
const char* const kVecchiaProgMag =
    "CREATE TABLE PROGMAG (ID INTEGER NOT NULL, MAGAZZINO INTEGER, CODICE VARCHAR(30), ESTENSIONE VARCHAR(3), "
    "QUANTITAPRESENTE DECIMAL(15,2), GIACENZAINIZIALE DECIMAL(15,2), PREZZOMEDIOINIZIALE DECIMAL(15,3), "
    "PREZZOMEDIO DECIMAL(15,3), ORDINICLI DECIMAL(15,2), ORDINIFOR DECIMAL(15,2), QACQUISTATA DECIMAL(15,2), "
    "QVENDUTA DECIMAL(15,2), QALTRICARICHI DECIMAL(15,2), QALTRISCARICHI DECIMAL(15,2), SCORTAMINIMA DECIMAL(15,2), "
    "QUANTITADIRIPRISTINO DECIMAL(15,2), UBICAZIONE VARCHAR(12), QUANTITADIFETT DECIMAL(15,2), "
    "ULTIMOPREZZOACQUISTO DECIMAL(15,3), ULTIMADATAACQUISTO DATE, ULTIMADATAVENDITA DATE, QPRECARICATA DECIMAL(15,2), "
    "QPRESCARICATA DECIMAL(15,2), PREZZOMEDIOPONDERATO DECIMAL(15,2), GIACENZAINIZIALEDIF DECIMAL(15,2), "
    "QNOECOMMERCECLI DECIMAL(15,2), QNOECOMMERCEFOR DECIMAL(15,2), CONSTRAINT PROGMAG_PK_VECCHIA PRIMARY KEY (ID))";

// Three rows chosen to expose losses in copying: a missing extension with decimals in stock and
// price, a negative stock with an extension, and a row of another warehouse with little more than
// a date. The table is a parameter because some tests put the rows in the copy instead.
void righeVecchie(TestInstallation& inst, const QString& tabella = QStringLiteral("PROGMAG"))
{
    inst.companyExec(QStringLiteral("INSERT INTO %1 (ID, MAGAZZINO, CODICE, ESTENSIONE, QUANTITAPRESENTE, PREZZOMEDIO, UBICAZIONE) "
                                    "VALUES (1, 1, 'A1', NULL, 10.5, 2.125, 'S1')").arg(tabella));
    inst.companyExec(QStringLiteral("INSERT INTO %1 (ID, MAGAZZINO, CODICE, ESTENSIONE, QUANTITAPRESENTE) "
                                    "VALUES (2, 1, 'A2', 'XL', -3)").arg(tabella));
    inst.companyExec(QStringLiteral("INSERT INTO %1 (ID, MAGAZZINO, CODICE, ULTIMADATAACQUISTO) "
                                    "VALUES (3, 2, 'A3', '2023-02-01')").arg(tabella));
}

// Puts the whole table into one string, so that before and after can be compared at once. Row 1
// reads "1:1:A1:-:10.50:2.125:S1:-". The COALESCE calls are needed because a single NULL would
// make the joined text NULL, and LIST skips NULLs: the row would vanish from both sides of the
// comparison unnoticed.
const QString kRighe = QStringLiteral(
    "SELECT LIST(R, ';') FROM (SELECT ID || ':' || MAGAZZINO || ':' || CODICE || ':' || COALESCE(ESTENSIONE, '-') || ':' || "
    "COALESCE(QUANTITAPRESENTE, 0) || ':' || COALESCE(PREZZOMEDIO, 0) || ':' || COALESCE(UBICAZIONE, '-') || ':' || "
    "COALESCE(ULTIMADATAACQUISTO, '-') AS R FROM %1 ORDER BY ID)");

} // namespace

// One consent covers the whole run: the copy to TMPPROGMAG, the new PROGMAG with its indexes and
// the creation of APERTUREMAG, which is only announced. The rows are compared as text taken before
// and after.
TEST_F(Magazzino, OldProgressivesRebuiltKeepingEveryRow)
{
    prepara(false);
    inst.companyExec(QString::fromLatin1(kVecchiaProgMag));
    righeVecchie(inst);
    const QString prima = sql(kRighe.arg(QStringLiteral("PROGMAG")));
    TDataModuleWarf& dm = modulo();
    plat::ScriptedMessages msgs;
    msgs.answer(plat::mrYes);
    EXPECT_TRUE(dm.DiagnosticaApertureMag());
    ASSERT_EQ(msgs.shown().size(), 2u) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(msgs.shown()[0].text,
              QStringLiteral("Attenzione: la tabella PROGMAG non è aggiornata. Procedere all'aggiornamento?\r\n"
                             "(Non consentendo l'aggiornamento, non sarà possibile aprire l'anagrafica di magazzino)"));
    EXPECT_EQ(msgs.shown()[0].type, plat::MsgType::Warning);
    EXPECT_EQ(msgs.shown()[0].buttons, plat::mbYesNo);
    EXPECT_EQ(msgs.shown()[1].text, QStringLiteral("Creazione tabella APERTUREMAG"));
    EXPECT_EQ(msgs.shown()[1].type, plat::MsgType::Information);

    EXPECT_EQ(sql(kRighe.arg(QStringLiteral("PROGMAG"))), prima);
    // Rows from before openings existed belong to opening 0, with a zero negativity status and no
    // opening date.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE IDAPERTURA = 0 AND STATUSNEGATIVITA = 0 AND "
                                 "DATAAPERTURA IS NULL")),
              QStringLiteral("3"));
    // Positions count from 0, so "< 11" covers the first eleven columns, among them the three new
    // ones in their places between the old. TRIM is needed because system names come padded with
    // blanks.
    EXPECT_EQ(sql(QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                                 "WHERE RDB$RELATION_NAME = 'PROGMAG' AND RDB$FIELD_POSITION < 11 ORDER BY RDB$FIELD_POSITION)")),
              QStringLiteral("ID,MAGAZZINO,IDAPERTURA,CODICE,ESTENSIONE,QUANTITAPRESENTE,GIACENZAINIZIALE,"
                             "PREZZOMEDIOINIZIALE,DATAAPERTURA,PREZZOMEDIO,STATUSNEGATIVITA"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'PROGMAG' AND RDB$INDEX_NAME IN "
                                 "('PROGMAG_CODEST', 'PROGMAG_UBICAZIONE', 'PROGMAG_RICERCA', 'PROGMAG_CHIAVEPRIMARIA')")),
              QStringLiteral("4"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM TMPPROGMAG")), QStringLiteral("3")) << "the copy stays";
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'APERTUREMAG'")),
              QStringLiteral("5"));

    // Now up to date: asks nothing.
    msgs.clear();
    // The copy left behind must not be taken for an unfinished rebuild: the structure of PROGMAG
    // alone settles that nothing is to be done.
    EXPECT_TRUE(dm.DiagnosticaApertureMag());
    EXPECT_TRUE(msgs.texts().isEmpty());
}

// After a no the run stops at the question: no copy is made, and APERTUREMAG is not created
// either, although it is missing too.
TEST_F(Magazzino, RefusedRebuildChangesNothing)
{
    prepara(false);
    inst.companyExec(QString::fromLatin1(kVecchiaProgMag));
    righeVecchie(inst);
    TDataModuleWarf& dm = modulo();
    plat::ScriptedMessages msgs;
    msgs.answer(plat::mrNo);
    EXPECT_FALSE(dm.DiagnosticaApertureMag());
    EXPECT_EQ(msgs.shown().size(), 1u);
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PROGMAG' "
                                 "AND RDB$FIELD_NAME = 'IDAPERTURA'")),
              QStringLiteral("0"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('TMPPROGMAG', 'APERTUREMAG')")),
              QStringLiteral("0"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM PROGMAG")), QStringLiteral("3"));
}

// No answer is scripted, since a current structure must lead to no question.
TEST_F(Magazzino, UpToDateArchiveAsksNothing)
{
    prepara();
    TDataModuleWarf& dm = modulo();
    plat::ScriptedMessages msgs;
    EXPECT_TRUE(dm.DiagnosticaApertureMag());
    EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST_F(Magazzino, FailedStepPutsTheOldTableBackWithItsRows)
{
    prepara(false);
    inst.companyExec(QString::fromLatin1(kVecchiaProgMag));
    righeVecchie(inst);
    const QString prima = sql(kRighe.arg(QStringLiteral("PROGMAG")));
    // An index of that name elsewhere makes the index step of the rebuild fail.
    inst.companyExec(QStringLiteral("CREATE TABLE ALTRA (U VARCHAR(12))"));
    // Index names are unique in the whole database, not per table. The clash therefore shows up
    // only when the new PROGMAG is being indexed, after the old one has been replaced, which is
    // the point where going back matters.
    inst.companyExec(QStringLiteral("CREATE INDEX PROGMAG_UBICAZIONE ON ALTRA (U)"));
    TDataModuleWarf& dm = modulo();
    plat::ScriptedMessages msgs;
    msgs.answer(plat::mrYes);
    EXPECT_FALSE(dm.DiagnosticaApertureMag());
    ASSERT_EQ(msgs.shown().size(), 2u);
    EXPECT_TRUE(msgs.shown()[1].text.startsWith(QStringLiteral("Errore interno durante la creazione della tabella PROGMAG\r\n\r\n")));
    EXPECT_EQ(msgs.shown()[1].type, plat::MsgType::Error);
    // After the failure the rows are in both tables: PROGMAG is usable again in its old form, and
    // the copy is kept as well.
    EXPECT_EQ(sql(kRighe.arg(QStringLiteral("PROGMAG"))), prima);
    EXPECT_EQ(sql(kRighe.arg(QStringLiteral("TMPPROGMAG"))), prima);
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PROGMAG' "
                                 "AND RDB$FIELD_NAME = 'IDAPERTURA'")),
              QStringLiteral("0"))
        << "the old structure is back";

    // Once the obstacle is gone the rebuild goes through with the same rows.
    inst.companyExec(QStringLiteral("DROP INDEX PROGMAG_UBICAZIONE"));
    msgs.clear();
    msgs.answer(plat::mrYes);
    // The copy from the failed run is still there and holds the same three rows as PROGMAG, so it
    // does not stand in the way of the second attempt, unlike a copy with more rows than the
    // table.
    EXPECT_TRUE(dm.DiagnosticaApertureMag());
    EXPECT_EQ(sql(kRighe.arg(QStringLiteral("PROGMAG"))), prima);
}

// With PROGMAG gone, the routine must not fail for lack of it nor start from an empty table: it
// asks as usual and fills the new PROGMAG from the copy.
TEST_F(Magazzino, InterruptedRebuildResumesFromTheCopy)
{
    prepara(false);
    // An earlier run dropped PROGMAG after copying it: the copy is all there is.
    inst.companyExec(QString::fromLatin1(kVecchiaProgMag).replace(QStringLiteral("TABLE PROGMAG"), QStringLiteral("TABLE TMPPROGMAG"))
                         .replace(QStringLiteral("PROGMAG_PK_VECCHIA"), QStringLiteral("TMPPROGMAG_CHIAVEPRIMARIA")));
    righeVecchie(inst, QStringLiteral("TMPPROGMAG"));
    const QString copia = sql(kRighe.arg(QStringLiteral("TMPPROGMAG")));
    TDataModuleWarf& dm = modulo();
    plat::ScriptedMessages msgs;
    msgs.answer(plat::mrYes);
    EXPECT_TRUE(dm.DiagnosticaApertureMag()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sql(kRighe.arg(QStringLiteral("PROGMAG"))), copia);
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE IDAPERTURA = 0")), QStringLiteral("3"));
}

// The copy has three rows and PROGMAG one, so the copy may be the only place where the other two
// survive. Despite the yes the routine stops with an error before clearing it, and both tables
// keep their rows.
TEST_F(Magazzino, CopyWithMoreRowsThanTheOldTableIsNeverDropped)
{
    prepara(false);
    inst.companyExec(QString::fromLatin1(kVecchiaProgMag));
    inst.companyExec(QString::fromLatin1(kVecchiaProgMag).replace(QStringLiteral("TABLE PROGMAG"), QStringLiteral("TABLE TMPPROGMAG"))
                         .replace(QStringLiteral("PROGMAG_PK_VECCHIA"), QStringLiteral("TMPPROGMAG_CHIAVEPRIMARIA")));
    righeVecchie(inst, QStringLiteral("TMPPROGMAG"));
    inst.companyExec(QStringLiteral("INSERT INTO PROGMAG (ID, CODICE) VALUES (1, 'A1')"));
    TDataModuleWarf& dm = modulo();
    plat::ScriptedMessages msgs;
    msgs.answer(plat::mrYes);
    EXPECT_FALSE(dm.DiagnosticaApertureMag());
    ASSERT_EQ(msgs.shown().size(), 2u);
    EXPECT_TRUE(msgs.shown()[1].text.startsWith(
        QStringLiteral("Errore interno durante l'azzeramento della tabella temporanea TMPPROGMAG\r\n\r\n")));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM TMPPROGMAG")), QStringLiteral("3"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM PROGMAG")), QStringLiteral("1"));
}

TEST_F(Magazzino, ExportOpensNoWindowWhenTheArchiveIsUnreachable)
{
    prepara();
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Archivio"), QStringLiteral("/nessuna/cartella/"));
    // Counts the windows created. The result 0 of EseguiApertura alone would not show that none
    // was built.
    int finestre = 0;
    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    // The cast relies on creaDataModule above, which makes this very type.
    a.diagnostica = [](TDataModuleBase* dm) { return static_cast<TDataModuleWarf*>(dm)->DiagnosticaApertureMag(); };
    a.creaFinestra = [&finestre](TDataModuleBase** slot) {
        ++finestre;
        return new TFinestraModulo(slot);
    };
    plat::ScriptedMessages msgs;
    // Cancels any modal form that comes up, so that the test cannot hang waiting for a user.
    plat::ModalDriver driver([](plat::Form& f) { f.setModalResult(plat::mrCancel); });
    EXPECT_EQ(EseguiApertura(utente, inst.addWindowLog(utente), a), 0);
    EXPECT_EQ(finestre, 0);
    EXPECT_TRUE(msgs.contains(QStringLiteral("Errore apertura archivio")));
}
