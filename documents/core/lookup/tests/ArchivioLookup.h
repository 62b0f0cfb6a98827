#pragma once
// The document archive with the article register, and a documents data
// module working on warehouse 1, opening 5, as the row editors hand it to
// their look-ups.
#include "articles/data/SchemaArticoli.h"
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "warehouse/data/DMWarf.h"

class Lookup : public Documenti {
protected:
    void SetUp() override
    {
        Documenti::SetUp();
        warf::Schema s;
        warf::DichiaraSchemaArticoli(s);
        inst.applyCompanySchema(s);
    }

    // The cell the dialogs are given.
    warf::TDataModuleLert** cella()
    {
        if (!dm_) {
            dm_ = &modulo();
            dm_->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
            dm_->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("5");
        }
        return &dm_;
    }

    warf::TDataModuleLert* dm_ = nullptr;
};
