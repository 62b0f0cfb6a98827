// The kit dialog in the narrow form the order transfer shows, on a real X
// display with a window manager, driven as a user drives it: the grid
// first, Tab through the inputs, a mode chosen by the mouse, by Enter on a
// focused button, and Escape. The pictures are kept in the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>

#include "documents/core/distinte/RipDistForm.h"
#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"
#include "testing/core/DisplayX11.h"
#include "testing/core/Schermate.h"
#include "testing/elab/ArchivioRiporto.h"

using namespace warf;
using testing_support::PremiTasto;

// The private display of this executable, shared by its test files.
namespace riporto_schermo
{
testing_support::DisplayX11* g_display = nullptr;
}

namespace
{

using riporto_schermo::g_display;

class RiportoSchermo : public testing_support::ArchivioRiporto
{
protected:
    qint64 nota_ = 0;
    void SetUp() override
    {
        ArchivioRiporto::SetUp();
        abilitaKit();
        nota_ = nota(false);
        const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
        if (!bin.isEmpty()) QDir().mkpath(QDir(bin).absoluteFilePath("../screenshots/riporto"));
    }
    // Carries KIT1 with a dialog walk; the first row written.
    QString riporta(const std::function<void(TRipDistForm&)>& passi)
    {
        sql(QString("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(nota_));
        plat::ModalDriver d([&](plat::Form& form) {
            auto* f = dynamic_cast<TRipDistForm*>(&form);
            ASSERT_NE(f, nullptr);
            passi(*f);
        });
        nuovaVista();
        auto campi = rigaT("KIT1", 2, 100, 0);
        imposta(campi, "SCONTO", 5.0);
        EXPECT_TRUE(elab().RiportaRigaDDTC(QString::number(nota_), sorgente(campi), "T"));
        return val(QString("SELECT DESCRIZIONE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(nota_));
    }
    static void clic(QWidget* w)
    {
        const QPointF p = QRectF(w->rect()).center();
        for (auto [t, tasti] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
            QMouseEvent e(t, p, w->mapToGlobal(p), Qt::LeftButton, tasti, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    }
};

TEST_F(RiportoSchermo, TransferFormByKeyboardAndMouse)
{
    ASSERT_TRUE(!g_display || g_display->ok()) << g_display->error().toStdString();
    plat::ScriptedMessages msg;

    // The mouse on mode 2.
    EXPECT_EQ(riporta([&](TRipDistForm& f) {
                  for (QWidget* w :
                       std::initializer_list<QWidget*>{f.ButtonSelTutto, f.ButtonDeselTutto, f.ButtonSelForn,
                                                       f.ButtonChiudi, f.ButtonFornitori, f.ComboFornitori})
                      EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
                  for (QLineEdit* e : {f.EditSconto1, f.EditSconto2, f.EditSconto3, f.EditQuantita})
                      EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
                  EXPECT_EQ(f.EditSconto1->text(), "5");
                  EXPECT_EQ(f.EditQuantita->text(), "2");
                  EXPECT_EQ(f.focusWidget(), f.GridDistint) << "the grid is first";
                  testing_support::saveScreenshot(&f, "riporto/TRipDistForm_riporto");

                  // Typing into a read-only input changes nothing; a double
                  // click on the grid no longer leaves a component out.
                  f.EditQuantita->setFocus();
                  testing_support::DigitaTesto(f.EditQuantita, "9");
                  EXPECT_EQ(f.EditQuantita->text(), "2");
                  QWidget* vista = f.GridDistint->viewport();
                  const QPointF p = QRectF(f.GridDistint->visualRect(f.GridDistint->model()->index(0, 0))).center();
                  QMouseEvent dc(QEvent::MouseButtonDblClick, p, vista->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                                 Qt::NoModifier);
                  QApplication::sendEvent(vista, &dc);
                  const int sel = f.MemTabDist.fieldIndex("Sel");
                  for (int i = 0; i < f.MemTabDist.recordCount(); ++i)
                      EXPECT_EQ(f.MemTabDist.rowValue(i, sel).toString(), "1");
                  clic(f.ButtonEsplodiSenzaPrezzi);
              }),
              "***KIT1           *   ***2");
    EXPECT_TRUE(msg.texts().isEmpty());

    // Enter on a focused mode button: mode 7 asks nothing more.
    EXPECT_EQ(riporta([&](TRipDistForm& f) {
                  f.ButtonEsplodinoPrScNoEspl->setFocus();
                  testing_support::saveScreenshot(&f, "riporto/TRipDistForm_riporto_invio");
                  PremiTasto(f.ButtonEsplodinoPrScNoEspl, Qt::Key_Return);
              }),
              "<**KIT1           *   **>2");

    // Escape: no mode chosen, the kit as a plant only.
    EXPECT_EQ(riporta([&](TRipDistForm& f) { PremiTasto(f.GridDistint, Qt::Key_Escape); }),
              "***KIT1           *   ---2");
}

} // namespace

int main(int argc, char** argv) { return testing_support::EseguiSuDisplayX11(argc, argv, g_display); }
