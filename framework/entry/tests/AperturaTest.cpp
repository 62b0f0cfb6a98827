#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "framework/entry/Apertura.h"
#include "platform/format/Format.h"
#include "platform/handles/HandleTable.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

class TFinestraProva : public TFinestraModulo {
public:
    explicit TFinestraProva(TDataModuleBase** slot) : TFinestraModulo(slot)
    {
        CodiceProgetto = 200;
        CodiceSituazione = 77;
        ImpostaTitolo(QStringLiteral("Prova"));
        resize(300, 200);
    }
    void DisabilitaEditazione() override { solaLettura = true; }
    bool solaLettura = false;
};

struct Registro {
    QPointer<TFinestraModulo> finestra;
    QPointer<QObject> dataModule, contesto;
    int finestreCreate = 0;
};

AperturaFinestra aperturaProva(Registro& r)
{
    AperturaFinestra a;
    a.parametri = {ParametriChiamata::TempDirFile, ParametriChiamata::BinDir};
    a.solaLetturaSopra100 = true;
    a.creaDataModule = [&r](TTabXForm** slot) {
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

void processaEventi()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

} // namespace

TEST(Apertura, OpensRegistersAndFreesEverythingOnClose)
{
    TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"), QString(), 150, QStringLiteral("DITTA"));
    inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("Directory bin"), QStringLiteral("/opt/bin/"));
    const int id = inst.addWindowLog(u);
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

    const int handle = plat::HandleTable::instance().handleOf(r.finestra);
    EXPECT_EQ(inst.userScalar(QStringLiteral("SELECT HANDLEFINESTRA FROM VELMOLOGFUNZ WHERE IDFINESTRA = %1").arg(id)),
              QString::number(handle));

    r.finestra->close();
    processaEventi();
    EXPECT_FALSE(r.finestra);
    EXPECT_FALSE(r.dataModule);
    EXPECT_FALSE(r.contesto);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM STOPOS1 WHERE CODICEPROGETTO = 200 AND "
                                                 "CODICESITUAZIONE = 77 AND CODICEUTENTE = %1").arg(u)),
              QStringLiteral("1"));
}

TEST(Apertura, UnreachableArchiveOpensNoWindowAndKeepsNothing)
{
    TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"));
    inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("Archivio"), QStringLiteral("/nessuna/cartella/"));
    Registro r;
    plat::ScriptedMessages msgs;
    plat::ModalDriver driver([](plat::Form& f) { f.setModalResult(plat::mrCancel); });
    EXPECT_EQ(EseguiApertura(u, inst.addWindowLog(u), aperturaProva(r)), 0);
    EXPECT_EQ(r.finestreCreate, 0);
    EXPECT_TRUE(msgs.contains(QStringLiteral("Errore apertura archivio")));
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Errore apertura archivio"));
    processaEventi();
    EXPECT_FALSE(r.contesto);
}

TEST(Apertura, UnknownUserNeverCreatesAnArchive)
{
    TestInstallation inst;
    Registro r;
    plat::ScriptedMessages msgs;
    EXPECT_EQ(EseguiApertura(42, 1, aperturaProva(r)), 0);
    EXPECT_EQ(r.finestreCreate, 0);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Errore apertura archivio")});
}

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

TEST(Apertura, ModalWindowFreedByTheExportAfterItCloses)
{
    TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"));
    Registro r;
    AperturaFinestra a = aperturaProva(r);
    a.modale = true;
    a.apertaDaHost = false;
    a.liberaDopoModale = true;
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

TEST(Apertura, WindowClosedTwiceWithoutMovingWritesItsPositionOnce)
{
    TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"));
    inst.companyExec(QStringLiteral("CREATE TABLE SCRITTURE (N INTEGER)"));
    inst.companyExec(QStringLiteral("CREATE TRIGGER STOPOS1_CONTA FOR STOPOS1 AFTER INSERT OR UPDATE AS "
                                    "BEGIN INSERT INTO SCRITTURE (N) VALUES (1); END"));
    Registro r;
    AperturaFinestra a = aperturaProva(r);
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
    TTabXForm** slotCtx = (*slot)->SlotContesto;
    delete r.finestra.data();
    delete *slot;
    delete slot;
    delete *slotCtx;
    delete slotCtx;
}
