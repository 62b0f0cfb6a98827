// The cancellation of one article's launch: its launch rows and work steps
// go together, an empty extension matching none, other articles stay; a
// failed delete keeps both.
#include <gtest/gtest.h>

#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioRiporto.h"

namespace {

// Plants launches straight into the tables, cancels them through the processing module and reads
// back what is left. Each planted launch has one work step tied to it by the same number, so one
// text of "launch:steps" pairs shows both tables at once.
class AnnullaLancio : public testing_support::ArchivioRiporto {
protected:
    // A null extension pointer is written as SQL NULL, anything else as a quoted text. The id
    // serves as both LANCI.ID and BARCODEUNICILAV.IDLAVORAZIONE, which is the link that resti()
    // counts on.
    void lancio(qint64 ordine, int id, const char* articolo, const char* estensione)
    {
        const QString e = estensione ? QStringLiteral("'%1'").arg(QString::fromLatin1(estensione)) : QStringLiteral("NULL");
        sql(QStringLiteral("INSERT INTO LANCI (ID, ORDINE, CODICEARTICOLO, ESTENSIONECODICE, QUANTITA) VALUES (%1, %2, '%3', %4, 1)")
                .arg(id)
                .arg(ordine)
                .arg(QString::fromLatin1(articolo), e));
        sql(QStringLiteral("INSERT INTO BARCODEUNICILAV (IDLAVORAZIONE, ORDINE, CODICEARTICOLO, ESTENSIONECODICEARTICOLO) "
                           "VALUES (%1, %2, '%3', %4)")
                .arg(id)
                .arg(ordine)
                .arg(QString::fromLatin1(articolo), e));
    }
    // Gives the remaining launches in id order, each with its number of steps: "3:1,4:1" means
    // launches 3 and 4 with one step each. A launch that had lost its step would read "3:0".
    QString resti()
    {
        return val(QStringLiteral("SELECT LIST(L.ID || ':' || (SELECT COUNT(*) FROM BARCODEUNICILAV B WHERE B.IDLAVORAZIONE = L.ID)) "
                                  "FROM (SELECT * FROM LANCI ORDER BY ID) L"));
    }
};

TEST_F(AnnullaLancio, TheArticleStepsGoTogetherAndTheOthersStay)
{
    const qint64 o = ordineCliente("0401", QDate(2024, 7, 10));
    const qint64 altro = ordineCliente("0402", QDate(2024, 7, 10));
    lancio(o, 1, "KIT1", nullptr);
    lancio(o, 2, "KIT1", nullptr);
    lancio(o, 3, "KIT1", "ROS");
    lancio(o, 4, "KIT2", nullptr);
    lancio(altro, 5, "KIT1", nullptr);
    plat::ScriptedMessages messaggi;
    // The empty extension takes launches 1 and 2, whose extension is NULL. Launch 3 has an
    // extension, 4 is another article and 5 belongs to another order.
    ASSERT_TRUE(elab().AnnullaLancio(QString::number(o), QStringLiteral("KIT1"), QString()));
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_EQ(resti(), QStringLiteral("3:1,4:1,5:1"));
    ASSERT_TRUE(elab().AnnullaLancio(QString::number(o), QStringLiteral("KIT1"), QStringLiteral("ROS")));
    EXPECT_EQ(resti(), QStringLiteral("4:1,5:1"));
}

TEST_F(AnnullaLancio, AFailedDeleteKeepsBoth)
{
    const qint64 o = ordineCliente("0401", QDate(2024, 7, 10));
    lancio(o, 1, "KIT1", nullptr);
    sql(QStringLiteral("CREATE EXCEPTION E_PROVA 'passo in lavorazione'"));
    // The trigger refuses the delete of the steps alone; nothing blocks the delete of the launch
    // row itself. A result of "1:1" therefore means that the launch was not removed on its own.
    sql(QStringLiteral("CREATE TRIGGER T_PROVA FOR BARCODEUNICILAV BEFORE DELETE AS BEGIN EXCEPTION E_PROVA; END"));
    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().AnnullaLancio(QString::number(o), QStringLiteral("KIT1"), QString()));
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().front().startsWith(QStringLiteral("Errore interno durante l'annullamento del lancio\r")));
    EXPECT_TRUE(messaggi.texts().front().contains(QStringLiteral("passo in lavorazione")));
    EXPECT_EQ(resti(), QStringLiteral("1:1"));
    EXPECT_TRUE(QFile::exists(fileErrore()));
}

} // namespace
