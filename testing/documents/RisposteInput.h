#pragma once
// Scripted answers to the input boxes (TInputQueryForm) a row command asks:
// each box shown takes the next text and Ok, or Cancel when none is left.
// Every box is recorded as "title|prompt" (titoli) and as
// "title|prompt|proposed value" (viste).
#include <gtest/gtest.h>

#include <QStringList>

#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace testing_support {

struct RisposteInput {
    QStringList testi;
    QStringList titoli;
    QStringList viste;
    plat::ModalDriver drv{[this](plat::Form& f) {
        auto* box = dynamic_cast<warf::TInputQueryForm*>(&f);
        ASSERT_NE(box, nullptr) << f.windowTitle().toStdString();
        const QString titolo = box->windowTitle() + QLatin1Char('|') + box->LabelPrompt->text();
        titoli << titolo;
        viste << titolo + QLatin1Char('|') + box->EditValore->text();
        if (testi.isEmpty()) {
            box->ButtonCancel->click();
            return;
        }
        box->EditValore->setText(testi.takeFirst());
        box->ButtonOk->click();
    }};
    explicit RisposteInput(QStringList t) : testi(std::move(t)) {}
};

} // namespace testing_support
