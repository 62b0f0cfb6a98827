// Receipt repetitions on a temporary archive: the count asked, the copies
// numbered on the receipt's line and date and committed one by one before
// each print, the copies' columns, the print copies during and after the
// run, and a run stopped by a failing copy that keeps what it printed.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/editor/RipetizioniCorrisp.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "framework/context/TabXForm.h"
#include "testing/documents/RisposteInput.h"

using namespace warf;
using testing_support::RisposteInput;

namespace {

// Each test works on receipt 0014 of line CO1, whose ID is kept in id14. The helpers read the
// archive with SQL rather than through the window, so the tests compare what was stored;
// copieStampa is the exception and reads the window's context.
class RipetizioniCorrispTest : public testing_support::ArchivioCorrisp {
protected:
    void SetUp() override
    {
        ArchivioCorrisp::SetUp();
        id14 = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
        // A receipt already printed, unloaded and issued, with its lottery
        // code, payment and two rows.
        sql(QStringLiteral("UPDATE CORRISP SET CODICEPAGAMENTO = 3, STAMPATO = '1', SCARICATO = 1, FATTURATO = 1, "
                           "CODICELOTTERIASCONTRINI = 'LOTTERIA1', NR_STAMPE_SCONTRINO = 1, NOTE = 'Nota', "
                           "OPENAPI_ID = 'X1' WHERE ID = %1")
                .arg(id14));
        // Row 1 is ART1 with quantity 1 and amount 10, row 2 is ART2 with quantity 2 and amount
        // 20. The values differ so that righeDi shows a copy whose rows were swapped or repeated.
        for (int n = 1; n <= 2; ++n)
            sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
                               "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, %2, 'ART%2', 'Riga %2', "
                               "%2, 10, %2 * 10, 22)")
                    .arg(id14)
                    .arg(n));
        // Set to 3 and not 1, so that the single copy asked of each print can be told from this
        // setting, which must read 3 again after the run.
        impostazione(QStringLiteral("NCopieCorr"), QStringLiteral("3"));
    }
    TCorrispForm& su(qint64 id)
    {
        TCorrispForm& f = finestra();
        EXPECT_TRUE(f.Posiziona(id));
        return f;
    }
    // The receipts of the line at the source's date other than the source.
    QStringList copie()
    {
        // The date is written out, so this finds copies of id14 only while that receipt is dated
        // 2025-03-03. The inner ORDER BY puts the IDs in ascending order, which the tests use as
        // the order of creation: c[0] is the first copy, c[1] the second.
        const QString s = val(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM CORRISP WHERE LINEA = 'CO1' AND "
                                             "DATADOCUMENTO = '2025-03-03' AND ID <> %1 ORDER BY ID)")
                                  .arg(id14));
        // Splitting an empty string would give a list holding one empty text, and a run without
        // copies would count as one copy.
        return s.isEmpty() ? QStringList() : s.split(QLatin1Char(','));
    }
    // The text goes into the SELECT as it is, so it can be a whole expression joining several
    // columns. A NULL makes such a joined text NULL, hence the COALESCE where empty columns are
    // expected.
    QString copia(const QString& id, const char* colonne)
    {
        return val(QStringLiteral("SELECT %1 FROM CORRISP WHERE ID = %2").arg(QString::fromLatin1(colonne), id));
    }
    QString righeDi(const QString& id)
    {
        // Gives the rows as one text in row order, number:article:quantity:amount with ';' between
        // rows, so a copy's rows are compared with the source's in a single check.
        return val(QStringLiteral("SELECT LIST(R, ';') FROM (SELECT NRIGA || ':' || CODICEARTICOLO || ':' || "
                                  "QUANTITAINCIFRE || ':' || IMPORTO AS R FROM RCORRISP WHERE CODICEDOCUMENTO = %1 "
                                  "ORDER BY NRIGA)")
                       .arg(id));
    }
    QString copieStampa(TCorrispForm& f) { return (*f.Contesto()).GetV(QStringLiteral("NCopieCorr")); }

    qint64 id14 = 0;
};

TEST_F(RipetizioniCorrispTest, TheCountIsAskedUntilAPositiveNumberAndOnePrintsOnly)
{
    TCorrispForm& f = su(id14);
    {
        // Three unusable answers are refused and a fourth question follows, hence four titles for
        // three messages. "x" fails as a number, while 0 and -2 are numbers and fail the check for
        // a positive count.
        RisposteInput r({QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("-2")});
        f.FrameCorrispEdit1_1->ButtonRipetizioni->click();
        EXPECT_EQ(r.viste.first(), QStringLiteral("Ripetizione documento|Numero ripetizioni|1"));
        EXPECT_EQ(r.titoli.size(), 4);
    }
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Numero inserito non corretto"),
                           QStringLiteral("Inserire un numero ripetizioni maggiore di 0"),
                           QStringLiteral("Inserire un numero ripetizioni maggiore di 0")}));
    EXPECT_TRUE(stampe.isEmpty());

    messaggi.clear();
    RisposteInput uno({QStringLiteral("1")});
    f.FrameCorrispEdit1_1->ButtonRipetizioni->click();
    // The count includes the receipt itself: 1 prints the source and creates no copy. The last
    // field is the copies asked of the print, 1 although the setting is 3.
    EXPECT_EQ(stampe, QStringList{QStringLiteral("Stampa|%1|1").arg(id14)});
    EXPECT_TRUE(copie().isEmpty());
    EXPECT_EQ(copieStampa(f), QStringLiteral("3"));
    EXPECT_EQ(f.IdListaCorrente(), QString::number(id14));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(RipetizioniCorrispTest, ThreeRepetitionsPrintTheReceiptAndTwoCommittedCopies)
{
    TCorrispForm& f = su(id14);
    // Each print reads the copy from another attachment: it is committed.
    QStringList viste;
    // This handler takes the place of the fixture's for the print window, so it has to fill stampe
    // itself as well as count the rows stored at that moment.
    RegistraApertura(FinestreCorrisp::StCorrisp(), [&](TRichiestaApertura& r) {
        stampe << r.Modo + QLatin1Char('|') + r.Codice + QLatin1Char('|') + r.Valori[QStringLiteral("NCopie")].toString();
        viste << val(QStringLiteral("SELECT COUNT(*) FROM RCORRISP WHERE CODICEDOCUMENTO = %1").arg(r.Codice));
    });
    RisposteInput r({QStringLiteral("3")});
    f.FrameCorrispEdit1_1->ButtonRipetizioni->click();
    const QStringList c = copie();
    // An ASSERT, because c[0] and c[1] are read below.
    ASSERT_EQ(c.size(), 2) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(stampe, (QStringList{QStringLiteral("Stampa|%1|1").arg(id14), QStringLiteral("Stampa|%1|1").arg(c[0]),
                                   QStringLiteral("Stampa|%1|1").arg(c[1])}));
    EXPECT_EQ(viste, (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")}));
    // The next two numbers of the line.
    const int n1 = copia(c[0], "NDOCUMENTO").toInt(), n2 = copia(c[1], "NDOCUMENTO").toInt();
    EXPECT_EQ(n2, n1 + 1);
    // The line already holds number 0020, so the new numbers must come after it and not after the
    // source's 0014.
    EXPECT_GT(n1, 20);
    for (const QString& id : c) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(copia(id, "LINEA || '|' || DATADOCUMENTO || '|' || CODICECLIENTE || '|' || CODICEPAGAMENTO || '|' || "
                            "TIPODOCUMENTO || '|' || NOTE"),
                  QStringLiteral("CO1|2025-03-03|1000|3|COV|Nota"));
        EXPECT_EQ(copia(id, "STAMPATO || '|' || SCARICATO || '|' || FATTURATO"), QStringLiteral("0|0|0"));
        // Three NULL columns give one dash each. A value carried over from the source, such as
        // LOTTERIA1, would show in place of its dash.
        EXPECT_EQ(copia(id, "COALESCE(CODICELOTTERIASCONTRINI, '-') || COALESCE(NR_STAMPE_SCONTRINO, '-') || "
                            "COALESCE(OPENAPI_ID, '-')"),
                  QStringLiteral("---"));
        EXPECT_EQ(righeDi(id), righeDi(QString::number(id14)));
    }
    EXPECT_EQ(copieStampa(f), QStringLiteral("3"));
    EXPECT_EQ(f.IdListaCorrente(), c[1]);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(RipetizioniCorrispTest, AFailingCopyStopsTheRunAndKeepsTheCopiesPrinted)
{
    // The third receipt of the run (its second copy) is refused.
    sql(QStringLiteral("CREATE EXCEPTION E_COPIA 'copia rifiutata'"));
    // The count is taken before the insert. The first copy finds 1 receipt, the source, and
    // passes; the second finds 2 and is refused. Of the 5 repetitions asked, the run therefore
    // prints the source and one copy.
    sql(QStringLiteral("CREATE TRIGGER CORRISP_PROVA FOR CORRISP BEFORE INSERT AS BEGIN "
                       "IF ((SELECT COUNT(*) FROM CORRISP WHERE LINEA = 'CO1' AND DATADOCUMENTO = '2025-03-03') >= 2) "
                       "THEN EXCEPTION E_COPIA; END"));
    TCorrispForm& f = su(id14);
    RisposteInput r({QStringLiteral("5")});
    f.FrameCorrispEdit1_1->ButtonRipetizioni->click();
    const QStringList c = copie();
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(stampe, (QStringList{QStringLiteral("Stampa|%1|1").arg(id14), QStringLiteral("Stampa|%1|1").arg(c[0])}));
    ASSERT_EQ(messaggi.texts().size(), 1);
    const QString m = messaggi.texts().first();
    EXPECT_TRUE(m.startsWith(QStringLiteral("Errore interno durante la ripetizione:\r"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("copia rifiutata"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Copie create prima dell'errore: 1"))) << m.toStdString();
    // The refused statement is kept for support.
    EXPECT_TRUE(QFile::exists(inst.companyFolder() + QStringLiteral("warf/Errore.sql")));
    EXPECT_EQ(righeDi(c[0]), righeDi(QString::number(id14)));
    // The setting has to be put back on the failing path too, or later prints from this window
    // would use the run's value.
    EXPECT_EQ(copieStampa(f), QStringLiteral("3"));
    EXPECT_EQ(f.IdListaCorrente(), c[0]);
    // Nothing of the refused copy is left: no rows without a header.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RCORRISP R WHERE NOT EXISTS "
                                 "(SELECT 1 FROM CORRISP C WHERE C.ID = R.CODICEDOCUMENTO)")),
              QStringLiteral("0"));
}

TEST_F(RipetizioniCorrispTest, AnEmptyListAndAReadOnlyUserAskNothing)
{
    TCorrispForm& f = finestra(utenteRistretto);
    ASSERT_TRUE(f.Posiziona(id14));
    f.FrameCorrispEdit1_1->ButtonRipetizioni->click();
    // A click on a disabled button does nothing in Qt, so the handler is also called directly to
    // show that it prints and copies nothing for this user, whatever the button's state.
    FrameCorrispEdit1_1ButtonRipetizioniClick(f);
    EXPECT_TRUE(stampe.isEmpty());
    EXPECT_TRUE(copie().isEmpty());
    sql(QStringLiteral("DELETE FROM RCORRISP"));
    sql(QStringLiteral("DELETE FROM CORRISP"));
    // A new window, opened after the deletion, has an empty list from the start. The messages are
    // cleared because the restricted user's part may have left some.
    TCorrispForm& g = finestra();
    messaggi.clear();
    FrameCorrispEdit1_1ButtonRipetizioniClick(g);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun corrispettivo selezionato")});
}

} // namespace
