#pragma once
// The article archive of the label queue tests: the article tables (with
// the sample articles when asked), VAT codes, the price-band tables and
// procedure, and the queue table CODASTETIC.
#include <memory>

#include "framework/db/Schema.h"
#include "printing/labels/CodaStEtic.h"
#include "testing/articles/ArticoliProva.h"

namespace testing_support {

inline std::unique_ptr<ArticoliProva> ArchivioCodaStEtic(bool conArticoli)
{
    auto a = std::make_unique<ArticoliProva>(conArticoli);
    a->dichiaraTabelleVicine();
    a->inst.companyStep(conArticoli ? QStringLiteral("CodaStEtic") : QStringLiteral("CodaStEtic vuota"), [&] {
        warf::Schema s;
        warf::DichiaraSchemaCodaStEtic(s);
        a->inst.applyCompanySchema(s);
    });
    return a;
}

} // namespace testing_support
