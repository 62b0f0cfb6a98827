#pragma once
// The note archive of the print tests with customer-order print dialogs on
// the test user's documents data module (the report library stood in for
// as in StampaDDTProva).
#include <memory>
#include <vector>

#include "printing/notes/tests/StampaDDTProva.h"
#include "printing/orders/StOrdCForm.h"

namespace testing_support {

class StampaOrdCProva : public StampaDDTProva {
protected:
    void TearDown() override
    {
        ordini.clear();
        StampaDDTProva::TearDown();
    }
    warf::TStOrdCForm& dialogoOrdC(qint64 id)
    {
        ordini.push_back(std::make_unique<warf::TStOrdCForm>(nullptr, QString::number(id), modulo()));
        return *ordini.back();
    }
    std::vector<std::unique_ptr<warf::TStOrdCForm>> ordini;
};

} // namespace testing_support
