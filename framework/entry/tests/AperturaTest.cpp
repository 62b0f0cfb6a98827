/*
 * Drives EseguiApertura against a TestInstallation and checks what is left in memory and in the
 * database afterwards. The factories built by aperturaProva record each object they create in a
 * Registro, whose pointers turn null when that object dies. ScriptedMessages collects the messages
 * and ModalDriver answers modal windows, so both are set up before the opening they serve. A
 * modeless host window frees itself through deferred deletion, so those tests run processaEventi
 * before looking for null pointers. The rights table at DirittiDaProfilo is checked on its own,
 * without a window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include "framework/entry/Apertura.h"
#include "platform/format/Format.h"
#include "platform/handles/HandleTable.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// A window with a writing button, a writing action and a button that only reads. It counts its
// writes, so a refused command can be told from one that ran.
class TFinestraProva : public TFinestraModulo {
public:
    explicit TFinestraProva(TDataModuleBase** slot) : TFinestraModulo(slot)
    {
        // Together with the user code, these two numbers select the window's row in STOPOS1, which
        // the closing test reads back.
        CodiceProgetto = 200;
        CodiceSituazione = 77;
        ImpostaTitolo(QStringLiteral("Prova"));
        resize(300, 200);
        Scrivi = new QPushButton(QStringLiteral("Scrivi"), this);
        Leggi = new QPushButton(QStringLiteral("Leggi"), this);
        Cancella = new QAction(QStringLiteral("Cancella"), this);
        // Registered once as a widget and once as an action, since the two are disabled by
        // different means in Qt. Leggi stays out, so that a reader can be shown to keep it.
        ComandiScrittura({Scrivi});
        ComandiScrittura({Cancella});
    }
    // Called during the opening for a user without write rights. Recording it is enough: the two
    // commands are blocked through ComandiScrittura, not here.
    void DisabilitaEditazione() override { solaLettura = true; }
    // A command that writes, as its handler guards it.
    void ScriviClick()
    {
        // A refusal already shows kUtenteNonAbilitato, so the handler returns without a message of
        // its own.
        if (!ModificaConsentita()) return;
        ++scritture;
    }
    bool solaLettura = false;
    int scritture = 0;
    QPushButton *Scrivi, *Leggi;
    QAction* Cancella;
};

// The pointers show whether an object is still alive, while finestreCreate keeps its value after
// the window dies. A null pointer with a count of 1 means created and freed; with 0, never
// created.
struct Registro {
    QPointer<TFinestraModulo> finestra;
    QPointer<QObject> dataModule, contesto;
    int finestreCreate = 0;
};

// Both factories hold a reference to the Registro, so it must outlive the description returned
// here.
AperturaFinestra aperturaProva(Registro& r)
{
    AperturaFinestra a;
    // The opening puts the Archivio row before these, so two names here give the three MemTabX
    // rows counted in the first test.
    a.parametri = {ParametriChiamata::TempDirFile, ParametriChiamata::BinDir};
    a.creaDataModule = [&r](TTabXForm** slot) {
        // The context exists before its data module, so the slot is already filled when this
        // factory runs.
        r.contesto = *slot;
        auto* dm = new TDataModuleBase(slot);
        r.dataModule = dm;
        return dm;
    };
    a.creaFinestra = [&r](TDataModuleBase** slot) {
        ++r.finestreCreate;
        auto* w = new TFinestraProva(slot);
        r.finestra = w;
        return w;
    };
    return a;
}

// Qt's processEvents does not by itself deliver every deferred delete, so these are sent
// explicitly. Several rounds let a deletion that posts another one be followed to its end.
void processaEventi()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

} // namespace

// Follows a modeless host window through its whole life: number format, rights, caption, call
// parameters and logged handle, then a close that frees all three objects and stores one position
// row.
TEST(Apertura, OpensRegistersAndFreesEverythingOnClose)
{
    TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"), QString(), 150, QStringLiteral("DITTA"));
    inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("Directory bin"), QStringLiteral("/opt/bin/"));
    const int id = inst.addWindowLog(u);
    // Starting from a dot means that the comma found after the call can only come from the
    // opening.
    plat::formatSettings().decimalSeparator = QLatin1Char('.');
    Registro r;
    plat::ScriptedMessages msgs;
    EXPECT_EQ(EseguiApertura(u, id, aperturaProva(r)), 0);
    EXPECT_EQ(plat::formatSettings().decimalSeparator, QLatin1Char(','));
    ASSERT_TRUE(r.finestra);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.finestra->isVisible());
    EXPECT_TRUE(r.finestra->ApertaDaHost);
    EXPECT_TRUE(static_cast<TFinestraProva*>(r.finestra.data())->solaLettura) << "profile 150 is read-only";
    EXPECT_EQ(r.finestra->caption(), QStringLiteral("Prova - Utente: mario - Ditta: DITTA"));

    TTabXForm* ctx = r.finestra->Contesto();
    ASSERT_NE(ctx, nullptr);
    // Call parameters in order, as "QRV" rows with the user code as text.
    plat::MemTable& t = ctx->MemTabX;
    ASSERT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.rowValue(0, t.fieldIndex(QStringLiteral("Nome"))).toString(), QStringLiteral("Archivio"));
    EXPECT_EQ(t.rowValue(0, t.fieldIndex(QStringLiteral("Tipo"))).toString(), QStringLiteral("QRV"));
    EXPECT_EQ(t.rowValue(0, t.fieldIndex(QStringLiteral("Utente"))).toInt(), u);
    EXPECT_EQ(t.rowValue(1, t.fieldIndex(QStringLiteral("Nome"))).toString(), QStringLiteral("TempDir"));
    EXPECT_EQ(t.rowValue(1, t.fieldIndex(QStringLiteral("Testo"))).toString(), QString());
    EXPECT_EQ(ctx->GetV(QStringLiteral("BinDir")), QStringLiteral("/opt/bin/"));
    EXPECT_EQ(ctx->GetV(QStringLiteral("Archivio")), inst.companyFolder());
    EXPECT_TRUE(ctx->IBDatabase1.connected());

    // The log row created by addWindowLog must end up holding the number the handle table gives
    // this window.
    const int handle = plat::HandleTable::instance().handleOf(r.finestra);
    EXPECT_EQ(inst.userScalar(QStringLiteral("SELECT HANDLEFINESTRA FROM VELMOLOGFUNZ WHERE IDFINESTRA = %1").arg(id)),
              QString::number(handle));

    r.finestra->close();
    // Until the deferred deletes have run, the three pointers may still be set after close().
    processaEventi();
    EXPECT_FALSE(r.finestra);
    EXPECT_FALSE(r.dataModule);
    EXPECT_FALSE(r.contesto);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM STOPOS1 WHERE CODICEPROGETTO = 200 AND "
                                                 "CODICESITUAZIONE = 77 AND CODICEUTENTE = %1").arg(u)),
              QStringLiteral("1"));
}

// The user's Archivio points to a folder that cannot be opened, so the opening stops before the
// window factory. The return value is 0 here as on success: the failure shows only in the
// messages.
TEST(Apertura, UnreachableArchiveOpensNoWindowAndKeepsNothing)
{
    TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"));
    inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("Archivio"), QStringLiteral("/nessuna/cartella/"));
    Registro r;
    plat::ScriptedMessages msgs;
    // Cancels a modal form raised on the way, which would otherwise wait for a user.
    plat::ModalDriver driver([](plat::Form& f) { f.setModalResult(plat::mrCancel); });
    EXPECT_EQ(EseguiApertura(u, inst.addWindowLog(u), aperturaProva(r)), 0);
    EXPECT_EQ(r.finestreCreate, 0);
    EXPECT_TRUE(msgs.contains(QStringLiteral("Errore apertura archivio")));
    // More detailed messages may come before; the general one must close the series.
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Errore apertura archivio"));
    processaEventi();
    EXPECT_FALSE(r.contesto);
}

// User 42 was never added to the installation. The opening ends with exactly one message.
TEST(Apertura, UnknownUserNeverCreatesAnArchive)
{
    TestInstallation inst;
    Registro r;
    plat::ScriptedMessages msgs;
    EXPECT_EQ(EseguiApertura(42, 1, aperturaProva(r)), 0);
    EXPECT_EQ(r.finestreCreate, 0);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Errore apertura archivio")});
}

// The diagnosis runs when the data module exists but the window does not. No events are pumped
// before the checks, so both objects must already be gone when the call returns.
TEST(Apertura, FailedDiagnosisFreesContextAndDataModuleAtOnce)
{
    TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"));
    Registro r;
    AperturaFinestra a = aperturaProva(r);
    a.diagnostica = [](TDataModuleBase*) { return false; };
    plat::ScriptedMessages msgs;
    EXPECT_EQ(EseguiApertura(u, inst.addWindowLog(u), a), 0);
    EXPECT_EQ(r.finestreCreate, 0);
    EXPECT_FALSE(r.dataModule);
    EXPECT_FALSE(r.contesto);
}

// With liberaDopoModale the opening deletes the window itself, but only after dopoChiusura, which
// can therefore still read the modal result.
TEST(Apertura, ModalWindowFreedByTheExportAfterItCloses)
{
    TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"));
    Registro r;
    AperturaFinestra a = aperturaProva(r);
    a.modale = true;
    a.apertaDaHost = false;
    a.liberaDopoModale = true;
    // With no log entry to write, the window id passed below can be 0.
    a.scriviRegistro = false;
    bool chiusa = false;
    a.dopoChiusura = [&](TFinestraModulo* w) { chiusa = w->modalResult() == plat::mrOk; };
    plat::ScriptedMessages msgs;
    plat::ModalDriver driver([](plat::Form& f) { f.setModalResult(plat::mrOk); });
    EXPECT_EQ(EseguiApertura(u, 0, a), 0);
    EXPECT_TRUE(chiusa);
    EXPECT_FALSE(r.finestra);
    EXPECT_FALSE(r.dataModule);
    EXPECT_FALSE(r.contesto);
}

TEST(Apertura, ModalWindowOfTheHostIsGoneWithItsContextWhenTheCallReturns)
{
    // A host may end right after a modal window: nothing of the window may
    // be left for a loop that will not run again.
    TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"));
    Registro r;
    AperturaFinestra a = aperturaProva(r);
    a.modale = true;
    plat::ScriptedMessages msgs;
    plat::ModalDriver driver([](plat::Form& f) { f.close(); });
    EXPECT_EQ(EseguiApertura(u, inst.addWindowLog(u), a), 0);
    // Without this count, the null pointers below would also pass if no window had been created at
    // all.
    EXPECT_EQ(r.finestreCreate, 1);
    EXPECT_FALSE(r.finestra);
    EXPECT_FALSE(r.dataModule);
    EXPECT_FALSE(r.contesto);
}

// Closing writes the position only when it differs from the stored one: the first close writes,
// the second does not, and the third writes again after setBounds.
TEST(Apertura, WindowClosedTwiceWithoutMovingWritesItsPositionOnce)
{
    TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"));
    inst.companyExec(QStringLiteral("CREATE TABLE SCRITTURE (N INTEGER)"));
    // The trigger adds a row for each insert or update, so a rewrite of the same values is counted
    // too. Counting STOPOS1 itself would show one row in either case.
    inst.companyExec(QStringLiteral("CREATE TRIGGER STOPOS1_CONTA FOR STOPOS1 AFTER INSERT OR UPDATE AS "
                                    "BEGIN INSERT INTO SCRITTURE (N) VALUES (1); END"));
    Registro r;
    AperturaFinestra a = aperturaProva(r);
    // A window not opened by the host survives close(), which lets the test show it and close it
    // again.
    a.apertaDaHost = false;
    plat::ScriptedMessages msgs;
    EseguiApertura(u, inst.addWindowLog(u), a);
    ASSERT_TRUE(r.finestra);
    r.finestra->close();
    r.finestra->show();
    r.finestra->close();
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM SCRITTURE")), QStringLiteral("1"));
    r.finestra->setBounds(10, 20, 400, 300);
    r.finestra->show();
    r.finestra->close();
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM SCRITTURE")), QStringLiteral("2"));
    // The window was not opened by the host: it frees nothing itself.
    TDataModuleBase** slot = r.finestra->SlotDataModule;
    // Both slots are read before anything is deleted, since each is reached through an object that
    // goes next.
    TTabXForm** slotCtx = (*slot)->SlotContesto;
    // The order is the reverse of creation: the window stands on the data module, and that on the
    // context. Each slot is a heap cell of its own, deleted after the object it points to.
    delete r.finestra.data();
    delete *slot;
    delete slot;
    delete *slotCtx;
    delete slotCtx;
}

// Expected values are written out, not computed. The level changes between 100 and 101 and again
// between 200 and 201, while movements stay allowed for 109, 199 and 209. Profile 102 is the one
// row with hidden costs.
TEST(DirittiUtente, OneRuleForEveryProfile)
{
    struct Caso {
        int profilo;
        TLivelloAccesso livello;
        bool costiNascosti, movimenti;
    };
    const Caso casi[] = {
        {0, TLivelloAccesso::Modifica, false, true},       {100, TLivelloAccesso::Modifica, false, true},
        {101, TLivelloAccesso::SolaLettura, false, false}, {102, TLivelloAccesso::SolaLettura, true, false},
        {109, TLivelloAccesso::SolaLettura, false, true},  {150, TLivelloAccesso::SolaLettura, false, false},
        {199, TLivelloAccesso::SolaLettura, false, true},  {200, TLivelloAccesso::SolaLettura, false, false},
        {201, TLivelloAccesso::SolaLetturaStretta, false, false},
        {209, TLivelloAccesso::SolaLetturaStretta, false, true},
        {250, TLivelloAccesso::SolaLetturaStretta, false, false},
    };
    for (const Caso& c : casi) {
        const TDirittiUtente d = DirittiDaProfilo(c.profilo);
        EXPECT_EQ(d.Livello, c.livello) << c.profilo;
        // True for both restricted levels: 101 and 201 give true, 100 gives false.
        EXPECT_EQ(d.SolaLettura(), c.profilo > 100) << c.profilo;
        EXPECT_EQ(d.CostiNascosti(), c.costiNascosti) << c.profilo;
        EXPECT_EQ(d.ModificaMovimenti(), c.movimenti) << c.profilo;
    }
}

// The same steps run for a reader and for a full user, so a command that was dead for everybody
// would fail the second round.
TEST(Apertura, AReadOnlyUserFindsTheWriteCommandsDisabledForGood)
{
    TestInstallation inst;
    const int lettore = inst.addUser(QStringLiteral("lettore"), QString(), 150);
    const int mario = inst.addUser(QStringLiteral("mario"));
    for (const auto& [u, solaLettura] : {std::pair{lettore, true}, std::pair{mario, false}}) {
        SCOPED_TRACE(u);
        Registro r;
        plat::ScriptedMessages msgs;
        EseguiApertura(u, inst.addWindowLog(u), aperturaProva(r));
        ASSERT_TRUE(r.finestra);
        auto* w = static_cast<TFinestraProva*>(r.finestra.data());
        EXPECT_EQ(w->solaLettura, solaLettura);
        EXPECT_EQ(w->Scrivi->isEnabled(), !solaLettura);
        EXPECT_EQ(w->Cancella->isEnabled(), !solaLettura);
        EXPECT_TRUE(w->Leggi->isEnabled());
        // The window's own state logic enabling them changes nothing.
        w->Scrivi->setEnabled(true);
        w->Cancella->setEnabled(true);
        // Disabling and enabling the parent makes Qt pass the state down to its children again;
        // that must not revive a blocked button.
        w->setEnabled(false);
        w->setEnabled(true);
        EXPECT_EQ(w->Scrivi->isEnabled(), !solaLettura);
        EXPECT_EQ(w->Cancella->isEnabled(), !solaLettura);
        // Reached anyway, the command refuses and writes nothing.
        w->ScriviClick();
        // A direct call goes past the disabled button, so only the handler's own guard is left:
        // the reader gets 0 writes and one message, mario one write and no message.
        EXPECT_EQ(w->scritture, solaLettura ? 0 : 1);
        EXPECT_EQ(msgs.texts(), solaLettura ? QStringList{kUtenteNonAbilitato} : QStringList{});
        w->close();
        processaEventi();
        EXPECT_FALSE(r.finestra);
    }
}
