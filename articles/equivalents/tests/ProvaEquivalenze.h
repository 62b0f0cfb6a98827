#pragma once
// The sample article archive with the catalogue comparisons declared, the
// equivalent-article openers registered, a warehouse data module and the
// scripted messages, for the tests of the wizard and the notice.
#include <gtest/gtest.h>

#include "articles/equivalents/RegistraEquivalenze.h"
#include "articles/equivalents/SchemaEquivalenze.h"
#include "framework/search/tests/PrintQString.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"

namespace warf::test {

struct ProvaEquivalenze {
    explicit ProvaEquivalenze(int profilo = 0) : a(true, profilo)
    {
        plat::setLibraryFormats();
        a.dichiaraTabelleVicine();
        Schema s;
        DichiaraSchemaEquivalenze(s);
        a.inst.applyCompanySchema(s);
        RegistraAperturaEquivalenze();
    }
    // The data module, made on first use (after the settings a test wrote).
    TDataModuleBase** modulo()
    {
        if (!slot) slot = a.modulo();
        return slot;
    }
    TTabXForm* ctx() { return (*modulo())->Contesto(); }
    QString id(const QString& codice, const QString& est = QString())
    {
        return a.sql(QStringLiteral("SELECT ID FROM ANAMAG WHERE CODICE = '%1' AND COALESCE(ESTENSIONE,'') = '%2'").arg(codice, est));
    }
    // Puts the article into the group headed by `principale` (no extension).
    void membro(const QString& codice, const QString& principale)
    {
        a.exec(QStringLiteral("UPDATE ANAMAG SET INFO2 = '%1', CODICE3 = '%1' WHERE CODICE = '%2'").arg(principale, codice));
    }
    void comparazione(const QString& codice, const QString& originale, const QString& marca)
    {
        a.exec(QStringLiteral("INSERT INTO CAT_COMPARAZIONI (CODICE, CODICEORIGINALE, MARCA) VALUES ('%1', '%2', '%3')")
                   .arg(codice, originale, marca));
    }
    void percorsoImmagini(const QString& cartella)
    {
        ctx()->Inserisci("QRV", "PercorsoImmagini", "", cartella, "", "", "", "", QString::number(ctx()->GetNumUser()));
    }

    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
};

} // namespace warf::test
