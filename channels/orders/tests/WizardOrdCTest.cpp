// The wizard of the customer's own articles on a temporary archive: the
// list, the quantities typed and the refusals of its Ok.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <memory>

#include "channels/orders/WizardOrdC.h"
#include "documents/core/lert/DMLert.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class WizardOrdCTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        dm = std::make_unique<TDataModuleLert>(contesto(utente));
        // CLI2 is stored before CLI1, so finding CLI1 in the first row shows that the list is
        // sorted. ALTRO belongs to customer 1500 and must not appear among the two rows of
        // customer 1000.
        articolo("CLI2", "", "CLIENTE", "'1000'");
        articolo("CLI1", "42", "CLIENTE", "'1000'");
        articolo("ALTRO", "", "CLIENTE", "'1500'");
        id = ordine(QStringLiteral("ORD"), "0009", QDate(2024, 6, 3));
    }
    void TearDown() override
    {
        // The form in each test is a local, already gone when the data module is released; the
        // archive closes last.
        dm.reset();
        ArchivioNote::TearDown();
    }
    std::unique_ptr<TDataModuleLert> dm;
    plat::ScriptedMessages messaggi;
    qint64 id = 0;
};

TEST_F(WizardOrdCTest, TheCustomersArticlesWithAQuantityBecomeTheRows)
{
    TWOrdCForm f(nullptr, dm.get(), id);
    EXPECT_EQ(f.EditNDoc->text(), "0009");
    EXPECT_EQ(f.EditDataDoc->text(), "03/06/2024");
    ASSERT_EQ(f.TabAnteprima->rowCount(), 2);
    EXPECT_EQ(f.TabAnteprima->item(0, 0)->text(), "CLI1");
    EXPECT_FALSE(f.TabAnteprima->item(0, 0)->flags() & Qt::ItemIsEditable);

    f.ButtonOkClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Indicare almeno una quantità o annullare l'operazione")});
    // Column 3 holds the typed quantity. The text "tre" is refused with the article's name and the
    // dialog stays usable, so the same cell can be corrected and Ok pressed again.
    f.TabAnteprima->item(1, 3)->setText("tre");
    f.ButtonOkClick();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(messaggi.texts().last().startsWith(QString::fromUtf8("Quantità non valida per l'articolo CLI2")));
    f.TabAnteprima->item(1, 3)->setText("3");
    f.ButtonOkClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const auto righe = f.RigheScelte();
    // CLI1 was left without a quantity, so it is not among the chosen rows.
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].Articolo, "CLI2");
    EXPECT_EQ(righe[0].Quantita, 3);
}

TEST_F(WizardOrdCTest, ACustomerWithoutArticlesIsToldOnOk)
{
    // The customer is changed before the form is built. With an empty list Ok gives a message of
    // its own instead of asking for a quantity.
    sql(QStringLiteral("UPDATE ORDC SET CODICECLIENTE = '1600' WHERE ID = %1").arg(id));
    TWOrdCForm f(nullptr, dm.get(), id);
    f.ButtonOkClick();
    EXPECT_EQ(messaggi.texts(), QStringList{"Nessun articolo in anteprima"});
}

} // namespace
