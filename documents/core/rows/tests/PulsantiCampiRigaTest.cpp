// The row frame's buttons follow its fields' enabling, however the frame's
// widgets change between one opening and the next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "documents/core/rows/CampiRiga.h"
#include "platform/ui/Form.h"

using namespace warf;

TEST(PulsantiCampiRiga, TheButtonsFollowTheFieldsAsTheFrameChanges)
{
    plat::Form finestra;
    auto* frame = new QWidget(&finestra);
    auto* campo = new QLineEdit(frame);
    QPushButton* segue = PulsanteRiga(frame, "ButtonSegue", QStringLiteral("Segue"));
    QPushButton* resta = PulsanteRiga(frame, "ButtonResta", QStringLiteral("Resta"), 1);
    auto* pannello = new QWidget(frame);
    auto* interno = new QPushButton(QStringLiteral("Interno"), pannello);
    auto* l = new QVBoxLayout(frame);
    for (QWidget* w : {static_cast<QWidget*>(campo), static_cast<QWidget*>(segue), static_cast<QWidget*>(resta),
                       pannello})
        l->addWidget(w);
    finestra.show();
    QApplication::processEvents();

    struct Atteso { QWidget* w; bool abilitato; };
    auto verifica = [](std::initializer_list<Atteso> attesi, int riga) {
        for (const Atteso& a : attesi) EXPECT_EQ(a.w->isEnabled(), a.abilitato) << a.w->objectName().toStdString() << " line " << riga;
    };
    interno->setObjectName(QStringLiteral("ButtonInterno"));
    // Opening after opening, read-only and writable.
    for (int volta = 0; volta < 2; ++volta) {
        AbilitaCampiRiga(*frame, {campo}, false);
        verifica({{campo, false}, {segue, false}, {resta, true}, {interno, false}}, __LINE__);
        AbilitaCampiRiga(*frame, {campo}, true);
        verifica({{campo, true}, {segue, true}, {resta, true}, {interno, true}}, __LINE__);
    }

    // A button made after in the frame and one inside a panel of it, one
    // given to the panel, one taken out of the frame, one freed, a tag set.
    auto* dopo = new QPushButton(QStringLiteral("Dopo"), frame);
    dopo->setObjectName(QStringLiteral("ButtonDopo"));
    auto* nelPannello = new QPushButton(QStringLiteral("Nel pannello"), pannello);
    nelPannello->setObjectName(QStringLiteral("ButtonNelPannello"));
    AbilitaCampiRiga(*frame, {campo}, false);
    verifica({{dopo, false}, {nelPannello, false}, {interno, false}}, __LINE__);
    AbilitaCampiRiga(*frame, {campo}, true);

    auto entrato = std::make_unique<QPushButton>(QStringLiteral("Entrato"));
    entrato->setObjectName(QStringLiteral("ButtonEntrato"));
    std::unique_ptr<QPushButton> uscito(interno);
    interno->setParent(nullptr);
    entrato->setParent(pannello);
    QPushButton* dentro = entrato.release();
    delete nelPannello;
    segue->setProperty(kTagPulsanteRiga, 1);
    AbilitaCampiRiga(*frame, {campo}, false);
    verifica({{dentro, false}, {uscito.get(), true}, {segue, true}, {dopo, false}, {resta, true}}, __LINE__);
    AbilitaCampiRiga(*frame, {campo}, true);
    verifica({{dentro, true}, {dopo, true}}, __LINE__);

    // One made inside a field, and the frame moved to another window.
    auto* nelCampo = new QPushButton(QStringLiteral("Nel campo"), campo);
    nelCampo->setObjectName(QStringLiteral("ButtonNelCampo"));
    AbilitaCampiRiga(*frame, {campo}, false);
    verifica({{nelCampo, false}}, __LINE__);
    AbilitaCampiRiga(*frame, {campo}, true);
    plat::Form altra;
    frame->setParent(&altra);
    auto* nellAltra = new QPushButton(QStringLiteral("Nell'altra"), frame);
    nellAltra->setObjectName(QStringLiteral("ButtonNellAltra"));
    AbilitaCampiRiga(*frame, {campo}, false);
    verifica({{nellAltra, false}, {nelCampo, false}, {dopo, false}, {resta, true}}, __LINE__);
}
