// The invoice rows editor inside a real invoice window: a second user gets
// the rows read-only, changed rows keep the window open, and an exempt
// invoice without the exemption code never loses its stored rows.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "platform/ui/DBControls.h"
#include "testing/documents/FinestraFattureProva.h"

using namespace warf;

namespace {

class FinestraRigheFatture : public testing_support::FinestraFattureProva {
protected:
    int righeMemorizzate(qint64 id)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = %1").arg(id)).toInt();
    }
};

TEST_F(FinestraRigheFatture, ASecondUserGetsTheRowsReadOnly)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
    TFattureForm& primo = righe(id);
    EXPECT_FALSE(primo.TestoSolaLettura());
    TFrameFattureTestoEdit* mio = primo.FrameFattureTestoEdit1;
    ASSERT_TRUE(mio);
    EXPECT_TRUE(mio->EditDescrizione->isEnabled());
    EXPECT_TRUE(mio->LabelSolaLettura->isHidden());

    TFattureForm& secondo = righe(id, false, false, secondoUtente);
    TFrameFattureTestoEdit* suo = secondo.FrameFattureTestoEdit1;
    EXPECT_TRUE(secondo.TestoSolaLettura());
    EXPECT_EQ(suo->LabelSolaLettura->text(), QStringLiteral("TESTO OCCUPATO DA UN ALTRO UTENTE"));
    EXPECT_FALSE(suo->EditDescrizione->isEnabled());
    EXPECT_FALSE(suo->ButtonListino->isEnabled());
    EXPECT_TRUE(suo->ButtonExportFile->isEnabled()) << "tagged to stay usable";
    EXPECT_TRUE(suo->ButtonPrimo->isEnabled());
    EXPECT_EQ(suo->Righe().recordCount(), 1) << "the rows are shown all the same";
}

TEST_F(FinestraRigheFatture, ClosingTheWindowWithChangedRowsIsRefused)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
    TFattureForm& f = righe(id, false, true);
    plat::MemTable& t = f.FrameFattureTestoEdit1->Righe();
    t.edit();
    t.fieldByName(QStringLiteral("DESCRIZIONE")).setAsString(QStringLiteral("Cambiata"));
    t.post();
    EXPECT_TRUE(f.TestoModificato);
    messaggi.clear();
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra")));
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE FROM RIGHE WHERE CODICEFATTURA = %1").arg(id)), QStringLiteral("Uno"));
}

TEST_F(FinestraRigheFatture, AnExemptInvoiceWithoutTheCodeKeepsItsStoredRowsThroughTheWindow)
{
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET PROTOCOLLOESAGENZIAENTRATE = 'P1' WHERE ID = %1").arg(id));
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Uno"), 1, 10);
    rigaFattura(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Due"), 1, 10);
    TFattureForm& f = righe(id, false, true);
    EXPECT_TRUE(messaggi.contains(QString::fromUtf8("Il documento è in regime di esenzione IVA ma non è stato configurato "
                                                    "il Cod. IVA esenzione nelle impostazioni")));
    EXPECT_TRUE(f.TestoSolaLettura());
    EXPECT_EQ(f.FrameFattureTestoEdit1->Righe().recordCount(), 0) << "no empty row offered";
    EXPECT_FALSE(f.TestoModificato);
    f.ChiudiRighe();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(righeMemorizzate(id), 2);
}

} // namespace
