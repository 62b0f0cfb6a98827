#pragma once
// The supplier-order window with an order's rows open, for the tests of the
// row tools, the wizard and the reorder proposals.
#include <QString>
#include <string>

#include <gtest/gtest.h>

#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "platform/data/MemTable.h"
#include "testing/documents/FinestraOrdFProva.h"

namespace testing_support {

class RigheOrdFProva : public FinestraOrdFProva {
protected:
    // A window of the user (the test user when 0) on the rows of `id`.
    warf::TOrdFForm& righe(qint64 id, int chi = 0)
    {
        warf::TOrdFForm& f = finestra(chi);
        EXPECT_TRUE(f.Posiziona(id));
        f.FrameOrdFEdit1_1ButtonTestoClick();
        EXPECT_EQ(f.NoteBook->currentIndex(), int(warf::TEditorDocumento::PaginaTesto));
        return f;
    }
    qint64 ordine(const QString& fornitore = QStringLiteral("2000"))
    {
        return ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0040"), QDate(2026, 3, 2), fornitore);
    }
    // The open rows standing on the row number.
    static void vaiA(warf::TOrdFForm& f, int nriga)
    {
        plat::MemTable& t = f.FrameOrdFTestoEdit1->Righe();
        for (t.first(); !t.eof() && t.fieldByName("NRIGA").asInteger() != nriga; t.next()) {
        }
    }
    std::string testi() { return messaggi.texts().join(" | ").toStdString(); }
};

} // namespace testing_support
