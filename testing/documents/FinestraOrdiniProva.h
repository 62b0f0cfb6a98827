#pragma once
// The archive of the customer-order editor's tests with order windows on
// the test user's context, each opened on the rows page of an order and
// kept until the test ends.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "testing/documents/ArchivioNote.h"

namespace testing_support {

class FinestraOrdiniProva : public ArchivioNote {
protected:
    void TearDown() override
    {
        finestre.clear();
        ArchivioNote::TearDown();
    }
    // A window on the rows page of order `id`; `mostra` shows it first (for
    // what needs the focus or a visible page).
    warf::TOrdCForm& righe(qint64 id, bool mostra = false)
    {
        finestre.push_back(std::make_unique<warf::TOrdCForm>(nullptr, contesto(utente)));
        warf::TOrdCForm& f = *finestre.back();
        EXPECT_TRUE(f.Posiziona(id));
        if (mostra) f.show();
        f.VaiAlTesto();
        EXPECT_EQ(f.NoteBook->currentIndex(), warf::TEditorDocumento::PaginaTesto);
        return f;
    }

    std::vector<std::unique_ptr<warf::TOrdCForm>> finestre;
};

} // namespace testing_support
