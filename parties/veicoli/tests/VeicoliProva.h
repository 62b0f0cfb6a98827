/*
 * Gives each vehicle test a fresh fixture whose SetUp builds the archive and user first, since the
 * modules a test then opens work in that user's context.
 */
#pragma once
// The company archive of the vehicle tests: settings, parties, vehicles and
// contacts, and a user.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/Registro.h"
#include "parties/data/SchemaCliFor.h"
#include "parties/veicoli/ContattLog.h"
#include "parties/veicoli/DMAutoM.h"
#include "parties/veicoli/SchemaVeicoli.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"

namespace prova_veicoli {

using namespace warf;
using testing_support::TestInstallation;

class Veicoli : public ::testing::Test {
protected:
    void SetUp() override
    {
        Schema s;
        DichiaraSchemaParametri(s);
        DichiaraSchemaCliFor(s);
        DichiaraSchemaVeicoli(s);
        inst.applyCompanySchema(s);
        utente = inst.addUser(QStringLiteral("mario"));
    }
    // Destroys the modules while inst, which opened their contexts, still exists.
    void TearDown() override { moduli.clear(); }

    // Each call opens another module with its own context, so a test can hold several at once; the
    // reference stays valid when the vector grows, because the vector moves only the pointers, and
    // ends at TearDown.
    TDataModuleAutoM& modulo()
    {
        moduli.push_back(std::make_unique<TDataModuleAutoM>(inst.openContext(utente)));
        return *moduli.back();
    }
    // Sets the code alone; the row's other columns keep their defaults or null.
    void veicolo(const QString& codice)
    {
        inst.companyExec(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO) VALUES ('%1')").arg(codice));
    }

    TestInstallation inst;
    int utente = 0;
    std::vector<std::unique_ptr<TDataModuleAutoM>> moduli;
};

} // namespace prova_veicoli
