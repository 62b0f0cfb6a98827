// The VAT summary under the invoice list, on a window of the temporary
// archive: each group shows its tax or, without tax, its exemption text;
// moving the list re-evaluates all five groups; the header's edit hides it.
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QStackedWidget>

#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/list/FrameFattureRiepIVA.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "testing/documents/FinestraFattureProva.h"

using namespace warf;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class RiepilogoIva : public testing_support::FinestraFattureProva {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        FinestraFattureProva::SetUp();
    }
    // The groups of an invoice: tax (SQL value) and exemption text (SQL
    // value) of groups 1 to 5.
    qint64 fattura(const QString& numero, const QStringList& imposte, const QStringList& esenzioni)
    {
        const qint64 id = testataFattura(false, numero);
        QStringList set;
        for (int n = 1; n <= 5; ++n)
            set << QStringLiteral("IMPONIBILE%1 = %2, PERCIVA%1 = 22, IMPOSTA%1 = %3, ESENZIONE%1 = %4")
                       .arg(n)
                       .arg(n * 10)
                       .arg(imposte.value(n - 1, QStringLiteral("NULL")), esenzioni.value(n - 1, QStringLiteral("NULL")));
        sql(QStringLiteral("UPDATE FATTURE SET %1 WHERE ID = %2").arg(set.join(QStringLiteral(", "))).arg(id));
        return id;
    }
    static TFrameFattureRiepIVA& riepilogo(TFattureForm& f)
    {
        auto* r = f.findChild<TFrameFattureRiepIVA*>(QStringLiteral("FrameFattureRiepIVA1"));
        EXPECT_NE(r, nullptr);
        return *r;
    }
    static QStringList mostrate(const TFrameFattureRiepIVA& r)
    {
        QStringList s;
        for (const plat::DBEdit* e : r.EditImpostaEsenzione) s << e->text();
        return s;
    }
};

TEST_F(RiepilogoIva, EachGroupShowsItsTaxOrItsExemptionAndFollowsTheList)
{
    const QString esente = QStringLiteral("'Esente art.10'");
    // Group by group: 8,80; tax 0 with a text; tax 0 without; no tax (NULL)
    // with a text; an empty text with tax 0.
    const qint64 prima = fattura(QStringLiteral("0001"), {"8.8", "0", "0", "NULL", "0"}, {"'x'", esente, "NULL", esente, "''"});
    // The reverse of the first, to see each group evaluated again.
    const qint64 seconda = fattura(QStringLiteral("0002"), {"0", "4.4", "NULL", "1", "0"}, {esente, "NULL", "NULL", "'y'", esente});
    TFattureForm& f = finestra();
    TFrameFattureRiepIVA& r = riepilogo(f);
    ASSERT_TRUE(f.Posiziona(prima));
    EXPECT_EQ(mostrate(r), (QStringList{"8,80", "Esente art.10", "0,00", "Esente art.10", "0,00"}));
    EXPECT_EQ(r.EditImponibile[2]->text(), QStringLiteral("30,00"));
    ASSERT_TRUE(f.Posiziona(seconda));
    EXPECT_EQ(mostrate(r), (QStringList{"Esente art.10", "4,40", "", "1,00", "Esente art.10"}));
    ASSERT_TRUE(f.Posiziona(prima));
    EXPECT_EQ(r.ColonnaImpostaEsenzione(1), QStringLiteral("IMPOSTA1"));
    EXPECT_EQ(r.ColonnaImpostaEsenzione(2), QStringLiteral("ESENZIONE2"));
}

TEST_F(RiepilogoIva, HiddenWhileTheHeaderIsEdited)
{
    const qint64 id = fattura(QStringLiteral("0001"), {"8.8"}, {});
    TFattureForm& f = finestra();
    f.show();
    TFrameFattureRiepIVA& r = riepilogo(f);
    ASSERT_TRUE(f.Posiziona(id));
    EXPECT_TRUE(r.isVisible());
    f.FrameFattureEdit1_1ButtonEditClick();
    EXPECT_EQ(f.NoteBookEdit->currentIndex(), 1);
    EXPECT_FALSE(r.isVisible());
    f.FrameFattureEdit2_1ButtonAnnullaClick();
    EXPECT_TRUE(r.isVisible());

    // Back from the search page, the grid is still above the summary.
    auto* layout = qobject_cast<QBoxLayout*>(r.parentWidget()->layout());
    ASSERT_NE(layout, nullptr);
    f.NoteBook->setCurrentIndex(TEditorDocumento::PaginaRicerche);
    f.NoteBook->setCurrentIndex(TEditorDocumento::PaginaLista);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.GridLista->parentWidget(), r.parentWidget());
    EXPECT_EQ(layout->indexOf(&r), layout->indexOf(f.GridLista) + 1);
}

} // namespace
