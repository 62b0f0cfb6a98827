// Pre-movements of documents, the pre-test of a document's movements, the
// goods dates and the serial load check.
#include <gtest/gtest.h>

#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioMovimenti.h"

namespace {

// Drives the processing module directly, without the exported functions, on provisional movements
// and on checks made around a document's load. A pre-movement is created for the eligible rows,
// linked to its row through RIFMOVMAG, and counted in the progressive's QPRESCARICATA; removing it
// undoes all three. PreTestMovElab then compares movements with article rows, and the remaining
// tests cover the goods dates and the serial register. Tests change settings or document types in
// the archive by SQL, and read results back through the fixture's helpers.
class PreMovements : public testing_support::ArchivioMovimenti {
protected:
    QString id(qint64 n) { return QString::number(n); }
    // Returns '<NULL>' for a row without a link, so that a missing link is not confused with an
    // empty text.
    QString rifMovMag(qint64 nota, int nriga)
    {
        return val(QStringLiteral("SELECT COALESCE(CAST(RIFMOVMAG AS VARCHAR(20)), '<NULL>') FROM RIGHEDDT WHERE "
                                  "CODICEDOCUMENTO = %1 AND NRIGA = %2")
                       .arg(nota)
                       .arg(nriga));
    }
    // A note with a row of quantity 0, one of an article of STATUS 2 and 2
    // pieces of ART1 at 100 less 10 and 5.
    qint64 notaTipica()
    {
        // STATUS 2 marks an article whose rows are not moved, although it is present in the
        // register.
        sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, STATUS) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'SOSP', 'Sospeso', 2)");
        const qint64 nota = this->nota(false);
        rigaNota(nota, 1, "ART2", 0, 10);
        rigaNota(nota, 2, "SOSP", 1, 10);
        // Discounts apply one after the other: 100 less 10 % is 90, less 5 % is 85.5, the price
        // the movement must carry. Added together they would give 85.
        rigaNota(nota, 3, "ART1", 2, 100, "SCONTO = 10, SCONTO2 = 5");
        return nota;
    }
};

// Of the three rows of notaTipica the third alone qualifies: the first has quantity 0 and the
// second an article of STATUS 2.
TEST_F(PreMovements, OneLinkedPreMovementPerEligibleRowThenRemoved)
{
    const qint64 nota = notaTipica();
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().CreaPreMovElab("DDT", id(nota)));
    EXPECT_EQ(movimenti(nota), 1);
    EXPECT_EQ(movimento(nota, "PREZZO"), "85.5000");
    EXPECT_EQ(movimento(nota, "CAUSALE"), "PRV");
    EXPECT_EQ(movimento(nota, "NOMEOPERAZIONE"), "DDT 1");
    EXPECT_EQ(rifMovMag(nota, 3), movimento(nota, "ID"));
    EXPECT_EQ(rifMovMag(nota, 1), "<NULL>");
    // Pre-movements are counted apart in the progressive row: the 2 pieces of row 3 appear here
    // and return to 0 on removal.
    EXPECT_DOUBLE_EQ(numero("SELECT QPRESCARICATA FROM PROGMAG WHERE MAGAZZINO = 12 AND CODICE = 'ART1'"), 2);

    // Row 1 gets a link to 555, though no pre-movement was written for it. The removal must clear
    // it as well, so it works on the document's rows and not just on those whose movement it
    // deletes.
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVMAG = 555 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(nota));
    ASSERT_TRUE(elab().AzzeraPreMovElab("DDT", id(nota)));
    EXPECT_EQ(movimenti(nota), 0);
    EXPECT_EQ(rifMovMag(nota, 1), "<NULL>");
    EXPECT_EQ(rifMovMag(nota, 3), "<NULL>");
    EXPECT_DOUBLE_EQ(numero("SELECT QPRESCARICATA FROM PROGMAG WHERE MAGAZZINO = 12 AND CODICE = 'ART1'"), 0);
    // Nothing left: True, nothing changed.
    EXPECT_TRUE(elab().AzzeraPreMovElab("DDT", id(nota)));
    EXPECT_TRUE(messaggi.shown().empty());
}

// A table that has no pre-movements and a document type without its causal both answer False with
// no message, so the caller can't learn the reason from the user's side. Without the causal the
// removal is refused too.
TEST_F(PreMovements, RefusedSilently)
{
    const qint64 nota = notaTipica();
    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().CreaPreMovElab("ORDC", id(nota)));
    sql("UPDATE TIPIDOC SET CAUPREMAG = NULL WHERE TIPODOCUMENTO = 'DDTV'");
    EXPECT_FALSE(elab().CreaPreMovElab("DDT", id(nota)));
    EXPECT_FALSE(elab().AzzeraPreMovElab("DDT", id(nota)));
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_EQ(movimenti(nota), 0);
}

// The answer is 1 when movements and article rows agree, 0 when they differ and -1 when the
// document type has no pre-movement causal. The last argument chooses between definitive movements
// (true) and pre-movements (false).
TEST_F(PreMovements, PreTestComparesMovementsWithTheArticleRows)
{
    const qint64 nota = this->nota(false);
    rigaNota(nota, 1, "ART1", 2, 100, "SCONTO = 10, SCONTO2 = 5");
    rigaNota(nota, 2, "ART2", 1, 10);
    plat::ScriptedMessages messaggi;
    EXPECT_EQ(elab().PreTestMovElab("DDT", id(nota), false), 0);  // no movement yet
    ASSERT_TRUE(elab().CreaPreMovElab("DDT", id(nota)));
    EXPECT_EQ(elab().PreTestMovElab("DDT", id(nota), false), 1);
    EXPECT_EQ(elab().PreTestMovElab("DDT", id(nota), true), 0);   // no definitive movement

    struct Caso {
        const char* nome;
        const char* modifica;
        int atteso;
    };
    // Quantity has a tolerance and price a narrower one: 1.005 against 1 still agrees, 10.001
    // against 10 does not. A movement must also name the number of its own row, so 7 in place of 2
    // fails even with equal figures.
    const Caso casi[] = {
        {"quantity 0.005 apart", "UPDATE MOVMAG SET QUANTITA = 1.005 WHERE CODICEARTICOLO = 'ART2'", 1},
        {"price 0.001 apart", "UPDATE MOVMAG SET PREZZO = 10.001 WHERE CODICEARTICOLO = 'ART2'", 0},
        {"row number not its row's", "UPDATE MOVMAG SET RIFNRIGADOC = 7 WHERE CODICEARTICOLO = 'ART2'", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Puts the movement of ART2 back in agreement first, so that each case differs from its
        // row in one value.
        sql("UPDATE MOVMAG SET QUANTITA = 1, PREZZO = 10, RIFNRIGADOC = 2 WHERE CODICEARTICOLO = 'ART2'");
        sql(QString::fromLatin1(c.modifica));
        EXPECT_EQ(elab().PreTestMovElab("DDT", id(nota), false), c.atteso);
    }
    sql("UPDATE MOVMAG SET QUANTITA = 1, PREZZO = 10, RIFNRIGADOC = 2 WHERE CODICEARTICOLO = 'ART2'");

    // An article row of quantity 0 has no pre-movement but is expected.
    rigaNota(nota, 3, "ART1", 0, 10);
    // Three article rows now stand against two movements. Creation skips a row of quantity 0 but
    // the comparison counts it.
    EXPECT_EQ(elab().PreTestMovElab("DDT", id(nota), false), 0);
    sql(QStringLiteral("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(nota));
    EXPECT_EQ(elab().PreTestMovElab("DDT", id(nota), false), 1);
    // A second creation doubles the set.
    ASSERT_TRUE(elab().CreaPreMovElab("DDT", id(nota)));
    // Four movements for two rows: CreaPreMovElab does not remove an earlier set, so a caller that
    // repeats it must clear the first one.
    EXPECT_EQ(elab().PreTestMovElab("DDT", id(nota), false), 0);
    EXPECT_TRUE(messaggi.shown().empty());

    sql("UPDATE TIPIDOC SET CAUPREMAG = '' WHERE TIPODOCUMENTO = 'DDTV'");
    // The causal is looked at before the movements, which here are still the doubled set that
    // answered 0 just above.
    EXPECT_EQ(elab().PreTestMovElab("DDT", id(nota), false), -1);
    // A table name outside the five: 0, with an internal error.
    EXPECT_EQ(elab().PreTestMovElab("ORDC", id(nota), false), 0);
    // One message in all: the -1 before it was silent.
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_TRUE(messaggi.texts()[0].startsWith("Errore interno"));
}

// A date is written when the setting is on and the document has none. With the setting off the
// check still answers True and leaves NULL, so True does not mean that a date was filled.
TEST_F(PreMovements, GoodsDatesAreFilledOnceWhenTheSettingIsOn)
{
    const qint64 nota = this->nota(false);
    const qint64 carico = this->nota(true);
    const QString oggi = QDate::currentDate().toString(Qt::ISODate);
    auto data = [&](const char* tabella, const char* colonna, qint64 n) {
        return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(10)), '<NULL>') FROM %2 WHERE ID = %3")
                       .arg(QString::fromLatin1(colonna), QString::fromLatin1(tabella))
                       .arg(n));
    };
    plat::ScriptedMessages messaggi;
    EXPECT_TRUE(elab().CheckDataPartenzaDDT(id(nota)));
    EXPECT_EQ(data("DDT", "DATAPARTENZAMERCE", nota), "<NULL>");

    impostazione("CriteriDataArrivo", "1");
    // Called after the archive is changed by SQL and before the module reads it again.
    nuovaVista();
    EXPECT_TRUE(elab().CheckDataArrivoDDTCar(id(carico)));
    EXPECT_EQ(data("DDTCAR", "DATAARRIVOMERCE", carico), oggi);
    sql(QStringLiteral("UPDATE DDTCAR SET DATAARRIVOMERCE = '2024-01-02' WHERE ID = %1").arg(carico));
    nuovaVista();
    EXPECT_TRUE(elab().CheckDataArrivoDDTCar(id(carico)));
    // Today's date would show here if the check overwrote a date already entered.
    EXPECT_EQ(data("DDTCAR", "DATAARRIVOMERCE", carico), "2024-01-02");
    EXPECT_TRUE(messaggi.shown().empty());
}

// Compares the serials on the note's rows with the register rows whose RIFIDDOCINGRESSO is this
// note. Equal counts answer True, and a note without serials passes with 0 and 0; the totals are
// shown in either case.
TEST_F(PreMovements, SerialLoadCheckCountsTheRegisterRowsOfTheNote)
{
    const qint64 nota = this->nota(true);
    const qint64 altra = this->nota(true);
    plat::ScriptedMessages messaggi;
    EXPECT_TRUE(elab().CheckCaricoAnaSerMagDDTCar(id(nota)));
    EXPECT_EQ(messaggi.texts(), QStringList{"Totale seriali caricati: 0\rTotale seriali aggiunti/aggiornati su Ana.Ser.Mag.: 0"});

    // Writes 1234 rows with serials S1 to S1234 and as many register rows in one statement. A
    // number above 999 is needed to see the thousands separator in the message, and both %1 take
    // the note's id.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1234) DO BEGIN "
                       "INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, SERIALE) "
                       "VALUES (%1, :I, 'ART1', 1, 'S' || :I); "
                       "INSERT INTO ANASERMAG (CODICEBARCODE, RIFIDDOCINGRESSO) VALUES ('S' || :I, %1); I = I + 1; END END")
            .arg(nota));
    messaggi.clear();
    EXPECT_TRUE(elab().CheckCaricoAnaSerMagDDTCar(id(nota)));
    EXPECT_EQ(messaggi.texts(),
              QStringList{"Totale seriali caricati: 1.234\rTotale seriali aggiunti/aggiornati su Ana.Ser.Mag.: 1.234"});

    // A serial the register holds for another note counts on the rows only.
    sql(QStringLiteral("UPDATE ANASERMAG SET RIFIDDOCINGRESSO = %1 WHERE CODICEBARCODE = 'S1'").arg(altra));
    messaggi.clear();
    // The rows still count 1234 serials, the register 1233 for this note, so the check fails and
    // the message asks to cancel and repeat the load.
    EXPECT_FALSE(elab().CheckCaricoAnaSerMagDDTCar(id(nota)));
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_TRUE(messaggi.texts()[0].endsWith("1.233\r\rAnnullare e ripetere il carico"));
}

} // namespace
