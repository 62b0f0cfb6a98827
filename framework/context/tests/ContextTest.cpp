/*
 * Exercises TTabXForm, the context that holds the user database, the current user, the parameters
 * and the call table, against a temporary installation. The tests change data either through the
 * context or directly with userExec, as another program would, and read it back by the other way.
 * Changing the user comes before reading parameters, because the current user and company decide
 * which value is found. The last test follows the transactions of the context's databases through
 * the event loop.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "framework/context/ParametriUtente.h"
#include "framework/context/TabXForm.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/core/AttaccoProva.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempArchive.h"
#include "testing/core/TempDir.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::TestInstallation;

// Building the context is enough to create user/user.fdb under the program folder, so the folder
// has to be set first. The second context finds the file there and must stay silent.
TEST(Contesto, FirstContextCreatesUserDatabaseAndTabScriptSecondCreatesNothing)
{
    testing_support::TempFolder dir;
    plat::setProgramFolder(dir.path());
    {
        plat::ScriptedMessages msgs;
        TTabXForm ctx(nullptr, 0);
        EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("user/user.fdb"))));
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Effettuata creazione data base")});
        EXPECT_TRUE(ctx.IBDatabaseUser.connected());
        EXPECT_EQ(ctx.FileVerde, dir.path() + QStringLiteral("/Grafica/Verde.bmp"));
        plat::Statement q(&ctx.IBDatabaseUser, &ctx.TransazioneUser);
        // RDB$RELATION_FIELDS has one row for each column of a table, so the 9 expected is the
        // number of columns of TABSCRIPT.
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TABSCRIPT'"));
        q.execQuery();
        EXPECT_EQ(q.field(0).asInteger(), 9);
    }
    {
        plat::ScriptedMessages msgs;
        TTabXForm ctx(nullptr, 0);
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    }
    // The program folder is shared by the whole process and would otherwise go on naming a folder
    // that is removed at the end of this test.
    plat::setProgramFolder(QString());
}

// Rows are told apart by type as well as name, while GetV and GetM search by name alone and take
// the first row found.
TEST(Contesto, CallParameterTable)
{
    TestInstallation inst(false);
    TTabXForm ctx(nullptr, 0);
    ctx.Inserisci(QStringLiteral("QRV"), QStringLiteral("X"), QString(), QStringLiteral("uno"), QString(), QString(), QString(),
                  QString(), QStringLiteral("1"));
    ctx.Inserisci(QStringLiteral("TBX"), QStringLiteral("X"), QString(), QStringLiteral("due"), QString(), QString(), QString(),
                  QString(), QStringLiteral("1"));
    // Updates the first row instead of adding a third. The third argument, 7 here and empty
    // before, takes no part in the match, so the count stays at 2 and the value goes from "uno" to
    // "tre".
    ctx.Inserisci(QStringLiteral("QRV"), QStringLiteral("X"), QStringLiteral("7"), QStringLiteral("tre"),
                  QStringLiteral("05/03/2024"), QStringLiteral("memo"), QString(), QString(), QStringLiteral("1"));
    EXPECT_EQ(ctx.MemTabX.recordCount(), 2) << "same Tipo, Nome and Utente update the row";
    EXPECT_EQ(ctx.GetV(QStringLiteral("X")), QStringLiteral("tre")) << "the first row named X";
    EXPECT_EQ(ctx.GetM(QStringLiteral("X")), QStringLiteral("memo"));
    // SetV only changes rows that exist: for an unknown name it returns false and adds nothing,
    // and GetV then gives an empty string.
    EXPECT_FALSE(ctx.SetV(QStringLiteral("Manca"), QStringLiteral("v")));
    EXPECT_EQ(ctx.MemTabX.recordCount(), 2);
    EXPECT_EQ(ctx.GetV(QStringLiteral("Manca")), QString());
    const QString lungo(200, QLatin1Char('a'));
    ASSERT_TRUE(ctx.SetV(QStringLiteral("X"), lungo));
    // A value is cut to 128 characters without an error: of the 200 given the first 128 are kept,
    // and SetV still returns true.
    EXPECT_EQ(ctx.GetV(QStringLiteral("X")), lungo.left(128));
}

// An empty stored password accepts whatever is typed, a stored one is compared with its case, and
// an unknown name is refused even with an empty password.
TEST(Contesto, UsersPasswordsAndProfiles)
{
    TestInstallation inst(false);
    const int admin = inst.addUser(QStringLiteral("admin"), QString(), 0, QStringLiteral("DEMO"));
    const int lettore = inst.addUser(QStringLiteral("lettore"), QStringLiteral("Segreta"), 150, QStringLiteral("DEMO"));
    TTabXForm ctx(nullptr, 0);
    ctx.SetUserPerNum(lettore);
    EXPECT_EQ(ctx.NomeUtente, QStringLiteral("lettore"));
    EXPECT_EQ(ctx.Ditta, QStringLiteral("DEMO"));
    EXPECT_EQ(ctx.ProfiloSicurezzaUtente(), 150);
    EXPECT_TRUE(ctx.VerificaPasswordUser(QStringLiteral("admin"), QStringLiteral("qualsiasi")));
    EXPECT_TRUE(ctx.VerificaPasswordUser(QStringLiteral("lettore"), QStringLiteral("Segreta")));
    EXPECT_FALSE(ctx.VerificaPasswordUser(QStringLiteral("lettore"), QStringLiteral("segreta")));
    EXPECT_FALSE(ctx.VerificaPasswordUser(QStringLiteral("nessuno"), QString()));
    QStringList nomi;
    ctx.CaricaUser(nomi);
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("admin"), QStringLiteral("lettore")}));
    ctx.SetUserPerNome(QStringLiteral("admin"));
    EXPECT_EQ(ctx.NumUtente, admin);
    // A number that no user has must clear what the previous user left; otherwise the name,
    // company and profile of admin would still be in force.
    ctx.SetUserPerNum(99);
    EXPECT_EQ(ctx.NomeUtente, QString());
    EXPECT_EQ(ctx.Ditta, QString());
    EXPECT_EQ(ctx.ProfiloSicurezzaUtente(), 0);
}

// Guards against values left over from the previous user when one context serves several in turn.
TEST(Contesto, EachUserGetsTheCompanyAndTheParametersOfTheirOwnAsCommittedNow)
{
    TestInstallation inst(false);
    const int mario = inst.addUser(QStringLiteral("mario"), QString(), 0, QStringLiteral("DEMO"));
    const int anna = inst.addUser(QStringLiteral("anna"), QString(), 0, QStringLiteral("DEMO"));
    const int luca = inst.addUser(QStringLiteral("luca"), QString(), 0, QStringLiteral("ALTRA"));
    inst.setUserParameter(mario, QStringLiteral("DEMO"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
    inst.setUserParameter(anna, QStringLiteral("DEMO"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("2"));
    // Luca has a value in two companies. While he belongs to ALTRA the 3 must be found, and this 5
    // must not; once he is moved to DEMO the 5 becomes the right answer.
    inst.setUserParameter(luca, QStringLiteral("DEMO"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("5"));
    inst.setUserParameter(luca, QStringLiteral("ALTRA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("3"));
    // One context passed from user to user, its statements kept: each
    // gets their own name, company and parameter of that company.
    TTabXForm ctx(nullptr, 0);
    struct Caso {
        int utente;
        const char *nome, *ditta, *magazzino;
    } casi[] = {{mario, "mario", "DEMO", "1"}, {luca, "luca", "ALTRA", "3"}, {anna, "anna", "DEMO", "2"}, {99, "", "", ""},
                {mario, "mario", "DEMO", "1"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.utente);
        ctx.SetUserPerNum(c.utente);
        // The number asked for is kept even when no user has it; only the name, company and
        // parameter are empty for 99.
        EXPECT_EQ(ctx.NumUtente, c.utente);
        EXPECT_EQ(ctx.NomeUtente, QString::fromLatin1(c.nome));
        EXPECT_EQ(ctx.Ditta, QString::fromLatin1(c.ditta));
        EXPECT_EQ(ctx.CaricaParametro(QStringLiteral("MagazzinoCorrente")), QString::fromLatin1(c.magazzino));
    }
    // Another program moves a user to another company and commits: the
    // next setting of the user reads it.
    inst.userExec(QStringLiteral("UPDATE UTENTI SET DITTA = 'DEMO' WHERE CODICE = %1").arg(luca));
    ctx.SetUserPerNum(luca);
    EXPECT_EQ(ctx.Ditta, QStringLiteral("DEMO"));
    // No parameter was written since the loop: the answer goes from 3 to 5 only because the
    // company did.
    EXPECT_EQ(ctx.CaricaParametro(QStringLiteral("MagazzinoCorrente")), QStringLiteral("5"));
    // A user whose name went empty has the company of the empty name, as
    // the name is looked up: none here.
    inst.userExec(QStringLiteral("UPDATE UTENTI SET NOMEUTENTE = NULL WHERE CODICE = %1").arg(anna));
    ctx.SetUserPerNum(anna);
    EXPECT_EQ(ctx.NomeUtente, QString());
    EXPECT_EQ(ctx.Ditta, QString());
}

// Each write updates the row in TABQORVINE and also the text in UTENTI.QORVINE, which repeats the
// parameters in ini form, one section for each company.
TEST(Contesto, UserParametersAndTheirIniText)
{
    TestInstallation inst(false);
    const int u = inst.addUser(QStringLiteral("mario"), QString(), 0, QStringLiteral("A"));
    TTabXForm ctx(nullptr, 0);
    ctx.SetUserPerNum(u);
    plat::ScriptedMessages msgs;
    ctx.ScriviParametroQorvine(QStringLiteral("A"), QStringLiteral("P1"), QStringLiteral("v"));
    ctx.ScriviParametroQorvine(QStringLiteral("A"), QStringLiteral("P2"), QStringLiteral("w"));
    ctx.ScriviParametroQorvine(QStringLiteral("B"), QStringLiteral("P3"), QStringLiteral("x"));
    EXPECT_EQ(inst.userScalar(QStringLiteral("SELECT QORVINE FROM UTENTI WHERE CODICE = %1").arg(u)),
              QStringLiteral("[A]\nP1=v\nP2=w\n[B]\nP3=x\n"));
    // PROGRESSIVO counts on through the sections of one user: P3 is the first name in B and still
    // gets 3.
    EXPECT_EQ(inst.userScalar(QStringLiteral("SELECT LIST(PROGRESSIVO, ',') FROM (SELECT PROGRESSIVO FROM TABQORVINE "
                                             "WHERE UTENTE = %1 ORDER BY PARAMETRO)").arg(u)),
              QStringLiteral("1,2,3"));
    // Rewriting keeps the row and its PROGRESSIVO; a quote is stored as typed.
    ctx.SettaParametro(QStringLiteral("P1"), QStringLiteral("l'ordine"));
    EXPECT_EQ(ctx.CaricaParametro(QStringLiteral("P1")), QStringLiteral("l'ordine"));
    EXPECT_EQ(inst.userScalar(QStringLiteral("SELECT PROGRESSIVO FROM TABQORVINE WHERE UTENTE = %1 AND PARAMETRO = 'P1'").arg(u)),
              QStringLiteral("1"));
    EXPECT_EQ(ctx.CaricaParametro(QStringLiteral("P3")), QString()) << "P3 lives in section B";
    // Read together, each name gets what it gets alone, over more names
    // than one statement holds (a statement's places are eight): a name
    // stored with blanks at its end too, as the engine matches it.
    ctx.ScriviParametroQorvine(QStringLiteral("A"), QStringLiteral("P5"), QStringLiteral("z"));
    // Inserted directly, so that the name really is stored with its trailing blanks.
    inst.userExec(QStringLiteral("INSERT INTO TABQORVINE (UTENTE, INTESTAZIONE, PARAMETRO, VALORE, PROGRESSIVO) "
                                 "VALUES (%1, 'A', 'P9  ', 'coda', 9)").arg(u));
    // Ten names, more than one statement's eight places. P5 and P9 stand ninth and tenth, past
    // those places, and P3, P4, P6, P7, P8 and P10 have no value in section A.
    const QStringList nomi{QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P1"), QStringLiteral("P4"),
                           QStringLiteral("P6"), QStringLiteral("P7"), QStringLiteral("P8"), QStringLiteral("P10"),
                           QStringLiteral("P5"), QStringLiteral("P9")};
    const std::map<QString, QString> insieme = CaricaParametriUtente(ctx, nomi);
    // Names without a value must have their entry too, holding an empty string: the lookup with
    // at() in the loop below would throw on a name that is absent.
    ASSERT_EQ(insieme.size(), size_t(nomi.size()));
    for (const QString& n : nomi) EXPECT_EQ(insieme.at(n), ctx.CaricaParametro(n)) << qPrintable(n);
    EXPECT_EQ(insieme.at(QStringLiteral("P5")), QStringLiteral("z"));
    EXPECT_EQ(insieme.at(QStringLiteral("P9")), QStringLiteral("coda"));
    EXPECT_EQ(insieme.at(QStringLiteral("P1")), QStringLiteral("l'ordine"));
    EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST(Contesto, WindowRegistryAndFormScripts)
{
    TestInstallation inst(false);
    const int u = inst.addUser(QStringLiteral("mario"));
    const int id = inst.addWindowLog(u);
    TTabXForm ctx(nullptr, 0);
    ctx.SetUserPerNum(u);
    // True means that the statement ran, not that a row was found, as the call with the unknown id
    // 999 shows.
    EXPECT_TRUE(ctx.ScritturaHandleDiApertura(id, 4711));
    EXPECT_EQ(inst.userScalar(QStringLiteral("SELECT HANDLEFINESTRA FROM VELMOLOGFUNZ WHERE IDFINESTRA = %1").arg(id)),
              QStringLiteral("4711"));
    EXPECT_TRUE(ctx.ScritturaHandleDiApertura(999, 1)) << "an unknown id changes no row";

    // The last argument decides about a script already stored: with 0 the first one stays, so
    // "due" leaves "uno" in place, and with 1 it is overwritten by "tre". The queries have no
    // condition, so they also count on a single row being there.
    ctx.IniScriptForm(QStringLiteral("200"), QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("uno"), QStringLiteral("0"));
    ctx.IniScriptForm(QStringLiteral("200"), QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("due"), QStringLiteral("0"));
    EXPECT_EQ(inst.userScalar(QStringLiteral("SELECT SCRIPT FROM TABSCRIPT")), QStringLiteral("uno"));
    ctx.IniScriptForm(QStringLiteral("200"), QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("tre"), QStringLiteral("1"));
    EXPECT_EQ(inst.userScalar(QStringLiteral("SELECT SCRIPT FROM TABSCRIPT")), QStringLiteral("tre"));
}

// The transactions of the other archives and of the user database end once
// a use that only read is done and control is back in the event loop:
// a context open all day holds back none of the engine's collection there.
TEST(Contesto, TheOtherArchivesAndTheUserDatabaseTransactionsEndOnceAReadIsDone)
{
    TestInstallation inst(false);
    TTabXForm ctx(nullptr, 0);
    testing_support::TempArchive altro;
    // Holds references into the context, so the cases must not outlive ctx.
    struct Caso {
        const char* nome;
        plat::Database& db;
        plat::Transaction& tr;
    };
    const std::vector<Caso> casi{{"IBTransaction2", ctx.IBDatabase2, ctx.IBTransaction2},
                                 {"IBTransaction3", ctx.IBDatabase3, ctx.IBTransaction3},
                                 {"IBTransaction4", ctx.IBDatabase4, ctx.IBTransaction4},
                                 {"IBTransaction5", ctx.IBDatabase5, ctx.IBTransaction5},
                                 {"TransazioneUser", ctx.IBDatabaseUser, ctx.TransazioneUser}};
    for (const Caso& c : casi) {
        // Databases the context has already connected keep their own archive; the others share the
        // temporary one.
        if (!c.db.connected()) {
            c.db.databaseName = altro.path();
            c.db.params = testing_support::ParametriArchivioProva();
            c.db.connect();
        }
        plat::Statement st(&c.db, &c.tr);
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"));
        st.execQuery();
        EXPECT_EQ(st.field(0).asInteger(), 1) << c.nome;
        st.close();
        // Closing the statement does not end the transaction at once. The end waits for the event
        // loop, which runs only in the next line, so both states can be seen.
        EXPECT_TRUE(c.tr.inTransaction()) << c.nome;
        testing_support::ProcessaEventi();
        EXPECT_FALSE(c.tr.inTransaction()) << c.nome << " ends once the read is done";
        // The next use starts it again.
        st.execQuery();
        EXPECT_FALSE(st.eof()) << c.nome;
        st.close();
    }
}
