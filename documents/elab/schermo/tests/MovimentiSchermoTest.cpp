// A 500-row note unloaded through the processing library on a real X display
// with a window manager, as the editor's movement button does: the progress
// window while it works, then, for a type without stock causal, the error
// box. The pictures are kept in the build folder (screenshots/movimenti).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/WindowFrame.h"
#include "testing/core/DisplayX11.h"
#include "testing/core/Schermate.h"
#include "testing/elab/ArchivioMovimenti.h"

namespace {

testing_support::DisplayX11* g_display = nullptr;

using FnMovimento = int32_t (*)(int32_t, int32_t, int32_t);

// A text of the library's windows copied into this program's memory: the
// library's literals go with it when it is freed after the call.
QString copia(const QString& s) { return QString(s.constData(), s.size()); }

// The window as the screen shows it, with the window manager's frame and
// title, saved as <build>/screenshots/movimenti/<name>.png.
QString schermata(QWidget* w, const QString& nome)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty()) return QString();
    testing_support::ProcessaEventi();
    const QRect r = plat::windowFrame(w);
    const QPixmap p = w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    const QString file = QDir(bin).absoluteFilePath(QStringLiteral("../screenshots/movimenti/") + nome + QStringLiteral(".png"));
    return p.save(file) ? file : QString();
}

class MovimentiSchermo : public testing_support::ArchivioMovimenti {
protected:
    void SetUp() override
    {
        ArchivioMovimenti::SetUp();
        QFile::remove(plat::programFolder() + "VelmoElab.so");
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), plat::programFolder() + "VelmoElab.so"));
        const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
        if (!bin.isEmpty()) QDir().mkpath(QDir(bin).absoluteFilePath(QStringLiteral("../screenshots/movimenti")));
    }
    // The library's function called with the user, the note and the
    // interactive flag, through the module's caller.
    int32_t scarica(qint64 nota)
    {
        int32_t esito = -1;
        EXPECT_TRUE(warf::ChiamaVelmoElab("AnteScaricaArticoliDDTC", "lo scarico di magazzino", [&](void* f) {
            esito = reinterpret_cast<FnMovimento>(f)(utente, int32_t(nota), 1);
        }));
        return esito;
    }
};

TEST_F(MovimentiSchermo, UnloadShowsProgressThenTheMissingCausalBox)
{
    ASSERT_TRUE(!g_display || g_display->ok()) << g_display->error().toStdString();
    const qint64 nota = this->nota(false);
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 500) DO BEGIN "
                       "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                       "PREZZOUNITARIO, CODIVA) VALUES (%1, :I, IIF(MOD(:I, 2) = 0, 'ART1', 'ART2'), 'Riga ' || :I, 1, "
                       "10, 22); I = I + 1; END END")
            .arg(nota));

    // While the library works, the progress window is looked at once.
    QString titolo, etichetta, foto;
    bool annullaVisibile = true;
    QTimer guarda;
    guarda.setInterval(0);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        // No box is expected here: one (the library not loaded, say) is
        // reported and closed rather than left waiting for an answer.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
            box->reject();
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("InfoElabForm") || !w->isVisible() || !foto.isEmpty()) continue;
            auto* barra = w->findChild<QProgressBar*>(QStringLiteral("BarraProgresso"));
            if (!barra || barra->value() < 50) continue;
            titolo = copia(w->windowTitle());
            if (auto* l = w->findChild<QLabel*>(QStringLiteral("Label2"))) etichetta = copia(l->text());
            if (auto* b = w->findChild<QPushButton*>(QStringLiteral("ButtonAnnulla"))) annullaVisibile = b->isVisible();
            foto = schermata(w, QStringLiteral("avanzamento"));
        }
    });
    guarda.start();
    EXPECT_EQ(scarica(nota), 1);
    guarda.stop();
    EXPECT_EQ(movimenti(nota), 500);
    EXPECT_EQ(titolo, QStringLiteral("Elaborazione in corso . . ."));
    EXPECT_EQ(etichetta, QStringLiteral("Avanzamento"));
    EXPECT_FALSE(annullaVisibile);
    EXPECT_FALSE(foto.isEmpty());

    // A type without causal: the real error box, closed with its OK button.
    const qint64 altra = this->nota(false);
    rigaNota(altra, 1, "ART1", 1, 10);
    sql("UPDATE TIPIDOC SET CAUMAG = NULL WHERE TIPODOCUMENTO = 'DDTV'");
    QString testo, fotoErrore;
    QTimer chiudi;
    chiudi.setInterval(20);
    QObject::connect(&chiudi, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Once the window manager has mapped and framed it (BoxSuSchermo:
        // this timer answers it, the focus does not matter).
        if (!box || !testo.isEmpty() || !testing_support::BoxSuSchermo(box)) return;
        testo = copia(box->text());
        fotoErrore = schermata(box, QStringLiteral("causale_mancante"));
        if (QAbstractButton* ok = box->buttons().value(0)) ok->click();
    });
    chiudi.start();
    EXPECT_EQ(scarica(altra), 0);
    chiudi.stop();
    EXPECT_EQ(testo, QStringLiteral("Causale movimentazione magazzino non impostata nel tipo documento \"DDTV\" (ID DDT %1).")
                         .arg(altra));
    EXPECT_FALSE(fotoErrore.isEmpty());
    EXPECT_EQ(movimenti(altra), 0);
}

} // namespace

int main(int argc, char** argv) { return testing_support::EseguiSuDisplayX11(argc, argv, g_display); }
