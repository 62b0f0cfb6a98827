#pragma once
// The article register on the sample archive, for the tests of the page's
// commands: scripted messages, the window opened on demand (after the
// settings a test writes) and the list moved to an article.
#include <gtest/gtest.h>

#include <memory>

#include "articles/detail/FrameMagEdit1.h"
#include "articles/register/MagForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"

namespace warf::test {

struct PaginaArticolo {
    explicit PaginaArticolo(int profilo = 0) : a(true, profilo)
    {
        plat::setLibraryFormats();
        a.dichiaraTabelleVicine();
    }
    TMagForm& apri()
    {
        slot = a.modulo();
        f.reset(TMagForm::CreateConModulo(slot));
        return *f;
    }
    TFrameMagEdit1& fr() { return *f->FrameMagEdit1_1; }
    void vai(const QString& codice, const QString& est = QString())
    {
        ASSERT_TRUE(est.isEmpty() ? f->QueryMag.locate("CODICE", codice)
                                  : f->QueryMag.locate(QStringList{"CODICE", "ESTENSIONE"}, QVariantList{codice, est}))
            << codice.toStdString();
    }
    QString codiceCorrente() { return f->QueryMag.fieldByName("CODICE").asString(); }
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
    std::unique_ptr<TMagForm> f;
};

} // namespace warf::test
