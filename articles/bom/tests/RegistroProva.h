#pragma once
// The article register of the bill page tests: the sample article archive,
// scripted messages, a company setting, the window opened on one article
// and one of its tabs.
#include <gtest/gtest.h>

#include <memory>

#include "articles/register/MagForm.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"

struct RegistroProva {
    void tabx(const QString& nome, const QString& valore)
    {
        a.exec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER,1), '%1', '%2')").arg(nome, valore));
    }
    warf::TMagForm& apriScheda(int scheda, const QString& codice, const QString& est)
    {
        slot = a.modulo();
        f.reset(warf::TMagForm::CreateConModulo(slot));
        vai(codice, est);
        f->TabSetMag->setCurrentIndex(scheda);
        return *f;
    }
    void vai(const QString& codice, const QString& est = QString())
    {
        const bool ok = est.isEmpty() ? f->QueryMag.locate("CODICE", codice)
                                      : f->QueryMag.locate(QStringList{"CODICE", "ESTENSIONE"}, QVariantList{codice, est});
        ASSERT_TRUE(ok) << codice.toStdString();
    }
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    warf::TDataModuleBase** slot = nullptr;
    std::unique_ptr<warf::TMagForm> f;
};
