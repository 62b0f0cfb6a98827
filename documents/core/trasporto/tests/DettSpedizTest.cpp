// The courier shipment record and its dialog.
#include <gtest/gtest.h>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/core/trasporto/DettSpediz.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;

// Country codes are matched exactly: lower case, empty and three-letter texts count as outside the
// Union.
TEST(Spedizione, MembersOfTheUnionAndTheProposedProduct)
{
    for (const char* c : {"IT", "CY", "AT", "HU"}) EXPECT_TRUE(PaeseUnioneEuropea(QString::fromLatin1(c))) << c;
    for (const char* c : {"GB", "CH", "it", "", "ITA"}) EXPECT_FALSE(PaeseUnioneEuropea(QString::fromLatin1(c))) << c;
    // An empty country is proposed the same product as Italy, another member state gets ECX, and a
    // country outside the Union gets an empty proposal.
    EXPECT_EQ(ProdottoDHLProposto(QString()), QStringLiteral("DSI"));
    EXPECT_EQ(ProdottoDHLProposto(QStringLiteral("IT")), QStringLiteral("DSI"));
    EXPECT_EQ(ProdottoDHLProposto(QStringLiteral("FR")), QStringLiteral("ECX"));
    EXPECT_EQ(ProdottoDHLProposto(QStringLiteral("CH")), QString());
}

namespace {

// Adds transport note 40 and its shipment record 5 to the base archive; the tests open the dialog
// on that record.
class DettSpediz : public DocumentiConArticoli {
protected:
    void SetUp() override
    {
        DocumentiConArticoli::SetUp();
        sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, STATUS_SPEDIZ) VALUES (40, 'DDT1', 'PARTITO')"));
        sql(QStringLiteral("INSERT INTO DATI_SPEDIZ (ID, LINEA, ID_DOC, SHIPMENTREFERENCE, CODICEPRODOTTODHL, MOTIVOESPORTAZIONE, "
                           "IDENTIFICATIVO_EXPORT, SOGGETTO_EXPORT, RIF_ORD_DEST, STATUS_ELAB, VALOREPERDOGANA) VALUES "
                           "(5, 'DDT1', 40, 'DDT000000040', 'XYZ', 'R', 'EXP9', 'Corriere', 'ORD-77', '1', 12.5)"));
    }
    // The argument is pasted into the SELECT as an SQL expression, so a test can pass COALESCE or
    // a concatenation as well as a plain column.
    QString campo(const char* c) { return val(QStringLiteral("SELECT %1 FROM DATI_SPEDIZ WHERE ID = 5").arg(QString::fromLatin1(c))); }
};

} // namespace

TEST_F(DettSpediz, ShowsTheRecordAndSavesItsFieldsNeverTheExportOnes)
{
    plat::ScriptedMessages msgs;
    TDettSpedizForm f(nullptr, QStringLiteral("5"), cella());
    EXPECT_EQ(f.caption(), QStringLiteral("Dettagli spedizione"));
    EXPECT_EQ(f.ComboMotivoExp->currentText(), QStringLiteral("Repair"));
    EXPECT_EQ(f.ComboProdottoDHL->currentIndex(), 0);  // an unknown product shows the empty item
    EXPECT_EQ(f.EditRifOrdDest->text(), QStringLiteral("ORD-77"));
    EXPECT_EQ(f.EditSoggettoExport->text(), QStringLiteral("Corriere"));
    EXPECT_EQ(f.EditStatusSpediz->text(), QStringLiteral("PARTITO"));
    EXPECT_TRUE(f.CheckStatusElab->isChecked());
    EXPECT_FALSE(f.CheckStatusElab->isEnabled());
    testing_support::saveScreenshot(&f, QStringLiteral("DettSpedizForm"));

    // Two refused saves. The trailing letter stops the first at the customs value; with that
    // corrected, the second gets as far as the cash-on-delivery value. Neither closes the dialog.
    f.EditValoreDogana->setText(QStringLiteral("12,5x"));
    f.ButtonOkClick();
    f.EditValoreDogana->setText(QStringLiteral("99,90"));
    f.EditValoreContrassegno->setText(QStringLiteral("abc"));
    f.ButtonOkClick();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Impostare un importo valido per \"Valore per dogana\" (Dati doganali)"),
                                         QStringLiteral("Impostare un importo valido per \"Valore\" (Dati contrassegno)")}));
    EXPECT_EQ(f.modalResult(), plat::mrNone);

    f.EditValoreContrassegno->setText(QStringLiteral("10,5"));
    f.CheckRichiestaContrassegno->setChecked(true);
    f.EditContatto->setText(QStringLiteral("Sig. D'Amico"));
    f.EditShipmentReference->clear();
    f.ProponiClick();
    EXPECT_EQ(f.EditIdConsegna->text(), QString());
    f.ButtonOkClick();
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    (*cella())->Contesto()->IBTransaction1.commitRetaining();
    EXPECT_EQ(campo("MOTIVOESPORTAZIONE"), QStringLiteral("R"));
    // The empty item replaces the unknown 'XYZ' with NULL; COALESCE makes that NULL visible.
    EXPECT_EQ(campo("COALESCE(CODICEPRODOTTODHL, 'NULL')"), QStringLiteral("NULL"));
    // The apostrophe is stored as an acute accent.
    EXPECT_EQ(campo("CONTATTO"), QString::fromUtf8("Sig. D´Amico"));
    EXPECT_EQ(campo("COALESCE(SHIPMENTREFERENCE, 'NULL')"), QStringLiteral("NULL"));
    EXPECT_EQ(numero("SELECT VALOREPERDOGANA FROM DATI_SPEDIZ WHERE ID = 5"), 99.9);
    EXPECT_EQ(numero("SELECT VALORECONTRASSEGNO FROM DATI_SPEDIZ WHERE ID = 5"), 10.5);
    EXPECT_EQ(campo("FLAGRICHIESTACONTRASSEGNO"), QStringLiteral("1"));
    // The four values are joined without separators, so the last 1 is STATUS_ELAB following
    // ORD-77. They equal the inserted ones after a save that changed other columns.
    EXPECT_EQ(campo("IDENTIFICATIVO_EXPORT || SOGGETTO_EXPORT || RIF_ORD_DEST || STATUS_ELAB"),
              QStringLiteral("EXP9CorriereORD-771"));
}

TEST_F(DettSpediz, TheSaveIsNotCommittedByTheDialog)
{
    {
        TDettSpedizForm f(nullptr, QStringLiteral("5"), cella());
        f.EditNote1->setText(QStringLiteral("fragile"));
        f.ButtonOkClick();
        EXPECT_EQ(f.modalResult(), plat::mrOk);
    }
    // The helper reads outside the dialog's open transaction, so the note must still be missing
    // after a successful OK. The rollback that follows then shows that closing the dialog had not
    // committed it either.
    EXPECT_EQ(campo("COALESCE(NOTE1, '-')"), QStringLiteral("-"));
    (*cella())->Contesto()->IBTransaction1.rollback();
    EXPECT_EQ(campo("COALESCE(NOTE1, '-')"), QStringLiteral("-"));
}
