#pragma once
// What the tests of the session operations share: the accounting archive,
// the instalment module of its user, and an editing session whose rows are
// written as the session window writes them (on the context's main
// transaction, committed retaining).
#include <gtest/gtest.h>

#include <memory>

#include "accounting/instalments/DMScadPag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"
#include "testing/accounting/ArchivioContabilita.h"

namespace prova_scadenze {

class SessioneScadenze : public ::testing::Test {
protected:
    void SetUp() override
    {
        slot = a.contesto(a.utente);
        dm = std::make_unique<warf::TDataModuleScadPagF>(slot);
        sessione = Ctx().ValoreGeneratore(QStringLiteral("CODICESESSIONEEDITASCACOUNTER")).toInt();
    }
    void TearDown() override { dm.reset(); }

    warf::TTabXForm& Ctx() { return **slot; }

    // A row of the session (or of `altraSessione`) with these columns.
    void riga(qint32 chiave, const warf::ParametriSql& colonne, qint32 altraSessione = 0)
    {
        warf::ParametriSql p{{QStringLiteral("CODICESESSIONE"), altraSessione ? altraSessione : sessione},
                             {QStringLiteral("CODICEINTERNO"), chiave}};
        p.insert(p.end(), colonne.begin(), colonne.end());
        QStringList nomi;
        for (const auto& [n, v] : p) nomi << n;
        scrivi(warf::TestoInserimento(QStringLiteral("EDITASCA"), nomi), p);
    }
    // A statement on the context's main transaction, committed retaining.
    void scrivi(const QString& sql, const warf::ParametriSql& p = {})
    {
        plat::Transaction& tr = Ctx().IBTransaction1;
        tr.startIfNeeded();
        plat::Statement s(&Ctx().IBDatabase1, &tr);
        warf::ImpostaIstruzione(s, sql, p);
        s.execQuery();
        s.close();
        tr.commitRetaining();
    }

    testing_support::ArchivioContabilita a;
    warf::TTabXForm** slot = nullptr;
    std::unique_ptr<warf::TDataModuleScadPagF> dm;
    qint32 sessione = 0;
};

} // namespace prova_scadenze
