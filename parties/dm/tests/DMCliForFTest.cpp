/*
 * Runs the customer and supplier data module, and the new-code dialog it opens, against a company
 * archive built afresh for each test. A test first writes settings and rows through the
 * installation's own connection, then opens a module with a user's context and checks what it
 * proposes, stores or reports. Dialogs are modal, so a ModalDriver has to exist before the call
 * that opens one; its callback presses the buttons while that call waits. Message texts are caught
 * by a ScriptedMessages object, which likewise has to be alive before the action that shows them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/Registro.h"
#include "parties/data/SchemaCliFor.h"
#include "parties/dm/DMCliForF.h"
#include "parties/dm/NuovoCliFor.h"
#include "platform/ui/Messages.h"
#include "parties/dm/tests/ProvaCliFor.h"
#include "testing/fw/TestInstallation.h"
#include "testing/core/AttaccoProva.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// Modules work on the archive held by `inst`, so they have to go first: TearDown empties `moduli`
// while the installation still stands.
class CliFor : public ::testing::Test {
protected:
    void SetUp() override
    {
        prova_clifor::PreparaArchivio(inst);
        utente = inst.addUser(QStringLiteral("mario"));
    }
    void TearDown() override { moduli.clear(); }

    // Opens a further module on a context of its own; 0 stands for the user made in SetUp. The
    // reference holds until `moduli` is cleared. Opening more modules doesn't move earlier ones,
    // since the vector holds pointers.
    TDataModuleCliForF& modulo(int u = 0)
    {
        moduli.push_back(std::make_unique<TDataModuleCliForF>(inst.openContext(u ? u : utente)));
        return *moduli.back();
    }
    // The values go into the SQL text as given, so an apostrophe in them would end the literal
    // early. The row names no user, unlike one written by SettaValoreTabX with its last argument
    // true.
    void tabx(const QString& nome, const QString& testo)
    {
        inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2')")
                             .arg(nome, testo));
    }
    // Fills in the key alone, which is enough for the tests of codes; the table has to accept a
    // row without its other columns.
    void codici(const QString& tabella, const QStringList& l)
    {
        for (const QString& c : l)
            inst.companyExec(QStringLiteral("INSERT INTO %1 (CODICE) VALUES ('%2')").arg(tabella, c));
    }
    // Both ends are included and each number is padded to four digits: serie(1, 41) gives "0001"
    // to "0041". An end below the start gives an empty list.
    static QStringList serie(int da, int a)
    {
        QStringList l;
        for (int i = da; i <= a; ++i) l << QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        return l;
    }

    TestInstallation inst;
    int utente = 0;
    // Declared after `inst`, so it is also destroyed before it.
    std::vector<std::unique_ptr<TDataModuleCliForF>> moduli;
};

// One row of the code table: the codes already stored, the TABX settings as name and value, and
// the criterion asked for. Criterion 0 uses no range, 1 to 3 the range of that number; `fornitori`
// chooses both the table filled and the method called.
struct CasoCodice {
    const char* nome;
    bool fornitori;
    QStringList codici;
    QList<QPair<QString, QString>> impostazioni;
    int criterio;
    QString atteso;
};

} // namespace

// Pins the numbers themselves, so that a renumbering of the constants shows up here.
TEST_F(CliFor, LayoutCodesAreTheStoredKeys)
{
    TDataModuleCliForF& dm = modulo();
    EXPECT_EQ(dm.CodiceProgetto, 201);
    EXPECT_EQ(dm.SitFormClienti, 3);
    EXPECT_EQ(dm.SitGrigliaFornitori, 37);
    EXPECT_EQ(dm.SitGrigliaClienteDaFornitore, 66);
    EXPECT_EQ(dm.ModuloAzinel, nullptr);
    // Opening a module leaves this transaction idle; the failed bank link below finds it active.
    EXPECT_FALSE(dm.Transazione2.inTransaction()) << "started at its first use";
}

TEST_F(CliFor, ProposedCodesFollowWidthRangesAndTheGreatestCode)
{
    using P = QPair<QString, QString>;
    // Settings are found by name, built from the party kind and the range number; both ends are
    // needed for a usable range.
    const QList<P> range2{P{"InizioRangeClienti2", "5000"}, P{"FineRangeClienti2", "5999"}};
    // The greatest code is the greatest as text: "12A" beats "0041" because '1' sorts after '0',
    // and being no number it yields "0000", not "0042". In the same way "00500" beats "0041" and
    // gives 501, padded to "0501"; quick mode looks only at codes of the set width, so 41 leads to
    // "0042". After "9999" comes 10000, which a customer code cuts to its first four characters,
    // "1000", while a supplier code keeps all five.
    const std::vector<CasoCodice> casi = {
        {"empty table", false, {}, {}, 0, "0001"},
        {"0001 to 0041", false, serie(1, 41), {}, 0, "0042"},
        {"12A is greatest and no number", false, {"0041", "12A"}, {}, 0, "0000"},
        {"underscore codes never count", false, {"0041", "9_99"}, {}, 0, "0042"},
        {"range 2 empty", false, {"0041"}, range2, 2, "5000"},
        {"range 2 holding 5000-5007", false, serie(5000, 5007) << "0041", range2, 2, "5008"},
        {"range 3 holding 7000-7002", false, serie(7000, 7002) << "5001" << "0041",
         {P{"InizioRangeClienti3", "7000"}, P{"FineRangeClienti3", "7999"}}, 3, "7003"},
        {"underscore codes in a range never count", false, serie(5000, 5003) << "59_9", range2, 2, "5004"},
        {"9999 cut to the width", false, {"9999"}, {}, 0, "1000"},
        {"9999 supplier keeps 10000", true, {"9999"}, {}, 0, "10000"},
        {"customer 0000 stays 0000", false, {"0000"}, {P{"InizioRangeClienti1", "0"}, P{"FineRangeClienti1", "999"}}, 1, "0000"},
        {"supplier 0000 gives 0001", true, {"0000"}, {P{"InizioRangeFornitori1", "0"}, P{"FineRangeFornitori1", "999"}}, 1, "0001"},
        {"width 0 customer: empty", false, {}, {P{"CaratteriRiempimentoClienti", "0"}}, 0, ""},
        {"width 0 supplier: plain number", true, {}, {P{"CaratteriRiempimentoFornitori", "0"}}, 0, "1"},
        {"longer code without quick mode", false, {"0041", "00500"}, {}, 0, "0501"},
        {"quick mode keeps the width", false, {"0041", "00500"}, {P{"ModoRapidoCarRiempiCliFor", "1"}}, 0, "0042"},
        {"width not a number: 4", true, {"0007"}, {P{"CaratteriRiempimentoFornitori", "x"}}, 0, "0008"},
    };
    for (const CasoCodice& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one archive, so codes and settings of the case before have to go, or
        // they would change the greatest code or the width.
        inst.companyExec(QStringLiteral("DELETE FROM CLIENTI"));
        inst.companyExec(QStringLiteral("DELETE FROM FORNITO"));
        inst.companyExec(QStringLiteral("DELETE FROM TABX"));
        codici(c.fornitori ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI"), c.codici);
        for (const auto& [n, v] : c.impostazioni) tabx(n, v);
        TDataModuleCliForF& dm = modulo();
        // A value no case expects, so the width 0 case, which wants an empty code, passes only if
        // the call really clears the argument.
        QString codice = QStringLiteral("?");
        if (c.fornitori)
            dm.NuovoCodiceFornitoreTipo(c.criterio, codice);
        else
            dm.NuovoCodiceClienteTipo(c.criterio, codice);
        EXPECT_EQ(codice, c.atteso);
        // The next case gets a new module, so nothing the old one may have read from TABX can
        // reach it.
        moduli.clear();
    }
}

// The module is open before the rows arrive, and the same question is asked before and after. A
// check reading from a snapshot taken at the first question would still answer false at the
// second.
TEST_F(CliFor, CodeInUseSeesRowsCommittedByAnotherAttachment)
{
    TDataModuleCliForF& dm = modulo();
    EXPECT_FALSE(dm.CodiceClienteGiaInUso(QStringLiteral("0100")));
    inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES ('0100')"));
    EXPECT_TRUE(dm.CodiceClienteGiaInUso(QStringLiteral("0100")));
    // Customers and suppliers are numbered apart: 0100 taken in CLIENTI is still free in FORNITO.
    EXPECT_FALSE(dm.CodiceFornitoreGiaInUso(QStringLiteral("0100")));
    inst.companyExec(QStringLiteral("INSERT INTO FORNITO (CODICE) VALUES ('0100')"));
    EXPECT_TRUE(dm.CodiceFornitoreGiaInUso(QStringLiteral("0100")));
}

// The first write of a name inserts and turns the apostrophe into an acute accent; the second
// finds the row and stores the apostrophe unchanged. Code that compares a stored value with the
// typed one has to allow for this difference.
TEST_F(CliFor, SettingsInsertWithTheQuoteRuleAndUpdateAsGiven)
{
    TDataModuleCliForF& dm = modulo();
    ASSERT_TRUE(dm.SettaValoreTabX(QStringLiteral("Nome1"), QStringLiteral("l'ora"), false));
    EXPECT_EQ(dm.ValoreTabX(QStringLiteral("Nome1")), QStringLiteral("l´ora"));
    ASSERT_TRUE(dm.SettaValoreTabX(QStringLiteral("Nome1"), QStringLiteral("d'oro"), false));
    EXPECT_EQ(dm.ValoreTabX(QStringLiteral("Nome1")), QStringLiteral("d'oro"));
    // An empty text is stored as NULL, not as an empty string, which matters to SQL that compares
    // TESTO.
    ASSERT_TRUE(dm.SettaValoreTabX(QStringLiteral("Vuoto"), QString(), false));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COALESCE(TESTO, 'NULL') FROM TABX WHERE NOME = 'Vuoto'")),
              QStringLiteral("NULL"));
    // With the last argument true the row carries the number of the module's user.
    ASSERT_TRUE(dm.SettaValoreTabX(QStringLiteral("Mio"), QStringLiteral("2"), true));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT UTENTE FROM TABX WHERE NOME = 'Mio'")), QString::number(utente));
}

// An empty element, an absent tag and a tag never closed all give an empty string, so the caller
// can't tell them apart. The ampersand comes back as it stands: the text is not treated as XML.
TEST_F(CliFor, ClipboardValueIsTheTextBetweenTheFirstTags)
{
    const QString t = QStringLiteral("<CODICE>0001</CODICE>\r\n<RAGSOC>Rossi & Figli S.r.l.</RAGSOC>\r\n<PI></PI>");
    EXPECT_EQ(TDataModuleCliForF::EstraiValoreAppunti(t, QStringLiteral("RAGSOC")), QStringLiteral("Rossi & Figli S.r.l."));
    EXPECT_EQ(TDataModuleCliForF::EstraiValoreAppunti(t, QStringLiteral("PI")), QString());
    EXPECT_EQ(TDataModuleCliForF::EstraiValoreAppunti(t, QStringLiteral("CF")), QString());
    EXPECT_EQ(TDataModuleCliForF::EstraiValoreAppunti(QStringLiteral("<CF>abc"), QStringLiteral("CF")), QString());
}

TEST_F(CliFor, BankLinkedByAbiAndCabWithTheQuoteRule)
{
    // The doubled apostrophe is SQL escaping: the bank's name is stored with a single one, and
    // only the copy in the customer row gets the acute accent.
    inst.companyExec(QStringLiteral("INSERT INTO BANCHE (CODICE, DESCRIZIONE, CODICEBANCAABI, CODICESPORTELLOCAB) "
                                    "VALUES (1, 'Banca dell''Adda', '05428', '11101')"));
    codici(QStringLiteral("CLIENTI"), {QStringLiteral("0001")});
    TDataModuleCliForF& dm = modulo();
    dm.AgganciaBancaDaAbiECab(QStringLiteral("0001"), QStringLiteral("05428"), QStringLiteral("11101"), QStringLiteral("CLIENTI"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT CODICEBANCA || '|' || DESCRIZIONEBANCA FROM CLIENTI")),
              QStringLiteral("1|Banca dell´Adda"));
    // No bank with those codes: nothing changes.
    dm.AgganciaBancaDaAbiECab(QStringLiteral("0001"), QStringLiteral("99999"), QStringLiteral("11101"), QStringLiteral("CLIENTI"));
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT CODICEBANCA FROM CLIENTI")), QStringLiteral("1"));
}

// Provokes a database error inside the link, to check that it ends in one message and a saved SQL
// file, with no exception reaching the caller.
TEST_F(CliFor, FailedBankLinkIsSavedAndReported)
{
    // Widened so that BANCHE accepts a name too long for the description column of the supplier;
    // the lookup then succeeds and the update is what fails.
    inst.companyExec(QStringLiteral("ALTER TABLE BANCHE ALTER DESCRIZIONE TYPE VARCHAR(100)"));
    inst.companyExec(QStringLiteral("INSERT INTO BANCHE (CODICE, DESCRIZIONE, CODICEBANCAABI, CODICESPORTELLOCAB) "
                                    "VALUES (1, 'Una banca dal nome lunghissimo che non entra nella colonna della descrizione', '1', '2')"));
    codici(QStringLiteral("FORNITO"), {QStringLiteral("F1")});
    TDataModuleCliForF& dm = modulo();
    // A file left by an earlier run would make the existence check below pass without proof.
    QFile::remove(QDir(CartellaErroreSql()).filePath(QStringLiteral("DMCliForF.sql")));
    plat::ScriptedMessages msg;
    dm.AgganciaBancaDaAbiECab(QStringLiteral("F1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("FORNITO"));
    ASSERT_EQ(msg.texts(), QStringList{QStringLiteral(
                               "Errore nell'associazione della banca per il fornitore F1, verifica il file DMCliForF.sql")});
    EXPECT_TRUE(QFile::exists(QDir(CartellaErroreSql()).filePath(QStringLiteral("DMCliForF.sql"))));
    EXPECT_TRUE(dm.Transazione2.inTransaction());
}

// ---------------------------------------------------------------- new-code dialog

TEST_F(CliFor, DialogRefusesAnUnconfiguredRangeAndAnEmptyCode)
{
    // Only the start of range 3 is set. Without its end the range is refused, and without a name
    // the choice is labelled "Range 3".
    tabx(QStringLiteral("InizioRangeClienti3"), QStringLiteral("7000"));
    TDataModuleCliForF& dm = modulo();
    {
        plat::ScriptedMessages msg;
        QString codice = QStringLiteral("?");
        plat::ModalDriver drv([&](plat::Form& f) {
            auto& d = static_cast<TNuovoCliForForm&>(f);
            // The choice without a range at index 0, then the three ranges, so the index equals
            // the criterion number.
            EXPECT_EQ(d.RadioCriterio->Count(), 4);
            EXPECT_EQ(d.RadioCriterio->Voce(3)->text(), QStringLiteral("Range 3"));
            d.RadioCriterio->SetItemIndex(3);
            d.ButtonOk->click();
            // No result set means that the refused OK leaves the dialog open for another choice.
            EXPECT_EQ(f.modalResult(), plat::mrNone);
        });
        dm.NuovoCliente(codice);
        EXPECT_EQ(codice, QString());
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione\rIl Range 3 non è configurato correttamente")});
    }
    // Width 0 with no customers stored gives an empty code, as in the table of cases above; the
    // dialog has to report it instead of closing with nothing.
    tabx(QStringLiteral("CaratteriRiempimentoClienti"), QStringLiteral("0"));
    plat::ScriptedMessages msg;
    plat::ModalDriver drv([&](plat::Form& f) { static_cast<TNuovoCliForForm&>(f).ButtonOk->click(); });
    QString codice;
    modulo().NuovoCliente(codice);
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Operazione fallita (impossibile determinare il nuovo codice)")});
}

// Three dialogs in turn: mario picks range 2, mario opens again, anna opens. Only the second may
// start on range 2.
TEST_F(CliFor, ChosenRangeIsRememberedForTheSameUserOnly)
{
    tabx(QStringLiteral("InizioRangeFornitori2"), QStringLiteral("500"));
    tabx(QStringLiteral("FineRangeFornitori2"), QStringLiteral("599"));
    tabx(QStringLiteral("NomeRangeFornitori2"), QStringLiteral("Esteri"));
    const int altro = inst.addUser(QStringLiteral("anna"));
    {
        TDataModuleCliForF& dm = modulo();
        plat::ModalDriver drv([&](plat::Form& f) {
            auto& d = static_cast<TNuovoCliForForm&>(f);
            EXPECT_EQ(d.RadioCriterio->ItemIndex(), 0);
            EXPECT_EQ(d.RadioCriterio->Voce(2)->text(), QStringLiteral("Esteri"));
            // NuovoFornitore offers no VAT step, so its check box stays hidden.
            EXPECT_TRUE(d.CheckNuovoDaPI->isHidden());
            d.RadioCriterio->SetItemIndex(2);
            d.ButtonOk->click();
        });
        QString codice;
        dm.NuovoFornitore(codice);
        // Range 2 is still empty, so its start, 500, is proposed, padded to the width of four.
        EXPECT_EQ(codice, QStringLiteral("0500"));
    }
    // Neither value is a valid choice, so a driver callback that never ran would fail the checks
    // at the end.
    int indiceStesso = -1, indiceAltro = -1;
    {
        plat::ModalDriver drv([&](plat::Form& f) {
            indiceStesso = static_cast<TNuovoCliForForm&>(f).RadioCriterio->ItemIndex();
            f.setModalResult(plat::mrCancel);
        });
        QString codice = QStringLiteral("?");
        // Both start with values that Cancel has to overwrite: no code, and no VAT step done.
        bool viaPI = true;
        modulo().NuovoFornitoreConPI(false, viaPI, codice);
        EXPECT_EQ(codice, QString());
        EXPECT_FALSE(viaPI);
    }
    {
        plat::ModalDriver drv([&](plat::Form& f) {
            indiceAltro = static_cast<TNuovoCliForForm&>(f).RadioCriterio->ItemIndex();
            f.setModalResult(plat::mrCancel);
        });
        QString codice;
        modulo(altro).NuovoFornitore(codice);
    }
    EXPECT_EQ(indiceStesso, 2);
    EXPECT_EQ(indiceAltro, 0);
}

TEST_F(CliFor, DemoRangesContinueTheDemoParties)
{
    {
        // The demo data goes in over an attachment of its own, whose scope ends before the module
        // opens.
        plat::Database db;
        testing_support::ApriArchivioProva(db, inst.companyArchive());
        CaricaDatiDemoCliFor(db);
    }
    // No range is set in this test: the four proposals rest on what the demo load wrote, so
    // changing the demo codes or ranges means changing the expected list too.
    TDataModuleCliForF& dm = modulo();
    QString c1, c2, f1, f2;
    dm.NuovoCodiceClienteTipo(1, c1);
    dm.NuovoCodiceClienteTipo(2, c2);
    dm.NuovoCodiceFornitoreTipo(1, f1);
    dm.NuovoCodiceFornitoreTipo(2, f2);
    EXPECT_EQ(QStringList({c1, c2, f1, f2}), QStringList({"1002", "5001", "2001", "3001"}));
}
