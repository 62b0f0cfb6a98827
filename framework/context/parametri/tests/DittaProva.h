#pragma once
// A test installation with one user and a call context connected to the
// company archive, which holds the settings and hook tables.
#include <QString>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"

namespace testing_support {

struct DittaProva {
    TestInstallation inst;
    int utente = 0;
    std::unique_ptr<warf::TTabXForm> ctx;

    DittaProva()
    {
        utente = inst.addUser(QStringLiteral("mario"));
        inst.addUser(QStringLiteral("luigi"));
        plat::ScriptedMessages quiet;
        ctx = std::make_unique<warf::TTabXForm>(nullptr, 0);
        ctx->SetUserPerNum(utente);
        ctx->Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(), inst.companyFolder(), QString(),
                       QString(), QString(), QString(), QString());
        ctx->ConnettiDatabase1(QStringLiteral("Archivio"));
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::applySchema(ctx->IBDatabase1, s);
    }

    // A second attachment to the company archive, as another user's program.
    std::unique_ptr<plat::Database> altraConnessione()
    {
        auto db = std::make_unique<plat::Database>();
        db->databaseName = inst.companyArchive();
        db->params = QStringList{QStringLiteral("user_name=SYSDBA")};
        db->connect();
        return db;
    }

    // Ends the context's main transaction so that its next read sees what
    // other attachments committed.
    void rileggi() { ctx->IBTransaction1.restart(); }
};

} // namespace testing_support
