#pragma once
// An installation whose company archive holds the settings, warehouse,
// party, accounting and document tables, a user, and documents data
// modules on contexts of their own (each context is a separate attachment
// of the archive). The current folder is the company folder, where
// "Errore.sql" lands.
#include <gtest/gtest.h>

#include <QDir>
#include <memory>
#include <vector>

#include "accounting/data/SchemaContabilita.h"
#include "articles/data/SchemaArticoli.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "parties/data/SchemaCliFor.h"
#include "warehouse/data/DMWarf.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/SchemaMagazzino.h"

class Documenti : public ::testing::Test {
protected:
    void SetUp() override
    {
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::DichiaraSchemaMagazzino(s);
        warf::DichiaraSchemaCliFor(s);
        warf::DichiaraSchemaContabilita(s);
        warf::DichiaraSchemaDocumenti(s);
        inst.applyCompanySchema(s);
        utente = inst.addUser(QStringLiteral("mario"));
        vecchiaCartella = QDir::currentPath();
        QDir::setCurrent(inst.companyFolder());
    }

    void TearDown() override
    {
        moduli.clear();
        QDir::setCurrent(vecchiaCartella);
    }

    warf::TDataModuleLert& modulo()
    {
        moduli.push_back(std::make_unique<warf::TDataModuleLert>(inst.openContext(utente)));
        moduli.back()->AttesaNumerazioneMs = 300;
        return *moduli.back();
    }

    void sql(const QString& s) { inst.companyExec(s); }
    QString val(const QString& s) { return inst.companyScalar(s); }
    // A number read back (written with the library's decimal comma).
    double numero(const QString& s) { return val(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }
    // A company setting (general row).
    void impostazione(const QString& nome, const QString& testo)
    {
        sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2')").arg(nome, testo));
    }

    testing_support::TestInstallation inst;
    int utente = 0;
    QString vecchiaCartella;
    std::vector<std::unique_ptr<warf::TDataModuleLert>> moduli;
};

// The same archive with the article register, and one documents data module
// working on warehouse 1 (and, unless a test clears it, opening 5), as the
// row editors hand it to their look-ups and decoders.
class DocumentiConArticoli : public Documenti {
protected:
    void SetUp() override
    {
        Documenti::SetUp();
        warf::Schema s;
        warf::DichiaraSchemaArticoli(s);
        inst.applyCompanySchema(s);
    }

    warf::TDataModuleLert& dm()
    {
        if (!dm_) {
            dm_ = &modulo();
            dm_->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
            if (!aperturaCorrente.isNull()) dm_->ModuloMagazzino->IDAperturaCorrente = aperturaCorrente;
        }
        return *dm_;
    }

    // The cell the dialogs are given.
    warf::TDataModuleLert** cella()
    {
        dm();
        return &dm_;
    }

    QString aperturaCorrente = QStringLiteral("5");
    warf::TDataModuleLert* dm_ = nullptr;
};
