#pragma once
// What the accounting module's tests share: a company archive with the
// settings, the parties and the accounting tables, a small chart of
// accounts, and the accounting data module of a user on it; a second user
// with a connection of its own stands for another workstation.
#include <gtest/gtest.h>

#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/data/SchemaContabilita.h"
#include "framework/context/TabXForm.h"
#include "parties/dm/tests/ProvaCliFor.h"
#include "testing/fw/TestInstallation.h"

namespace prova_contab {

class ArchivioContab : public ::testing::Test {
protected:
    void SetUp() override
    {
        prova_clifor::PreparaArchivio(inst);
        warf::Schema s;
        warf::DichiaraSchemaContabilita(s);
        inst.applyCompanySchema(s);
        inst.companyStep(QStringLiteral("contab-piano-dei-conti"), [&] {
            const char* righe[][4] = {
                {"01", "ATTIVITA", "1", "PA"},
                {"01002", "CREDITI", "2", "PA"},
                {"01002000003", "Cliente d'esempio", "3", "PA"},
                {"04", "RICAVI", "1", "ER"},
                {"04001000001", "Merci c/vendite", "3", "ER"},
                {"05001000001", "Erario c/IVA", "3", "PP"},
                {"06001000001", "Costi indeducibili", "3", "EC"},
            };
            for (const auto& r : righe) {
                const QString c = QString::fromLatin1(r[0]);
                inst.companyExec(
                    QStringLiteral("INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO, MASTRO, CONTO, SOTTOCONTO, NATURA) "
                                   "VALUES ('%1', '%2', %3, '%4', '%5', '%6', '%7')")
                        .arg(c, QString::fromLatin1(r[1]).replace(QLatin1Char('\''), QStringLiteral("´")),
                             QString::fromLatin1(r[2]), c.left(2), c.mid(2, 3), c.mid(5), QString::fromLatin1(r[3])));
            }
            inst.companyExec(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, PERCINDETRAIBILITA) "
                                            "VALUES (10, 10, 'IVA 10%', 40)"));
            inst.companyExec(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) "
                                            "VALUES (22, 22, 'IVA 22%')"));
        });
        utente = inst.addUser(QStringLiteral("mario"));
        slot = inst.openContext(utente);
        dm = std::make_unique<warf::TDataModuleContabF>(slot);
    }
    void TearDown() override
    {
        altro.reset();
        dm.reset();
    }

    // The module of a second user on a connection of its own.
    warf::TDataModuleContabF& Altro()
    {
        if (!altro) altro = std::make_unique<warf::TDataModuleContabF>(inst.openContext(inst.addUser(QStringLiteral("luigi"))));
        return *altro;
    }
    warf::TTabXForm& Ctx() { return **slot; }

    testing_support::TestInstallation inst;
    int utente = 0;
    warf::TTabXForm** slot = nullptr;
    std::unique_ptr<warf::TDataModuleContabF> dm, altro;
};

} // namespace prova_contab
