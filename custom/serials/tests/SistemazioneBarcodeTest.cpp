// The barcode realignment of one article size: the checks that refuse it
// with nothing changed, the pairing of order and portal rows with the
// notes' rows, the register reset, and the run undone as a whole.
#include "Seriali.h"

#include <QDate>

#include "custom/serials/SistemazioneBarCodeForm.h"

namespace {

using warf::TSistemazioneBarCodeKELVForm;

// The 23-character serial number n of model MOD1, variant VAR1 and size 042.
QString ser(int n) { return QStringLiteral("0001MOD1VAR1X042%1").arg(n, 7, 10, QLatin1Char('0')); }

// Each test starts from the same archive, runs the form through elabora() and compares stato()
// before and after. The three documents hold different serials on purpose (s1 and s2 on the note,
// s5 and s6 on the order, s7 and s8 in the session), so a row that was rewritten can't be mistaken
// for one left alone.
class Sistemazione : public prova::Seriali {
protected:
    // Note 10 (moved) carries s1 and s2 for order 20 ("n. 7 del
    // 28/12/2026", moved, from portal session 9); the order's rows hold s6
    // and s5 (row 2 written first), the session's authorised rows s7 and
    // s8. The register has s1..s8, s5 and s6 shipped on an old note 99.
    void SetUp() override
    {
        // Must come first: the inserts below need the archive and tables that the base class
        // prepares.
        Seriali::SetUp();
        // MOD1, VAR1 and 042 are the texts elabora() types by default and also the ones inside
        // every ser(n), so article, edits and serials agree.
        exec("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, CODICE3, CLASSIFICAZIONE3, CLASSIFICAZIONE4) VALUES "
             "(GEN_ID(IDANAMAGCOUNTER, 1), 'KM1', '042', 'KM1', 'MOD1', 'VAR1')");
        exec("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, SCARICATO) VALUES (10, 'DDT1', '2026-12-30', '5', 1)");
        // Only row 1 carries the order reference; row 2 is left without a description.
        riga("RIGHEDDT", 10, 1, ser(1), "Rif. ordine cliente n. 7 del 28/12/2026");
        riga("RIGHEDDT", 10, 2, ser(2));
        // RIFIDWEB 9 ties the order to the portal session inserted below, which is how the note's
        // serials can reach the portal rows.
        exec("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, SCARICATO, RIFIDWEB) VALUES (20, 'ORDC1', "
             "'2026-12-28', '7', 1, '9')");
        // Row 2 is inserted before row 1 so that insertion order and NRIGA order differ. Pairing
        // by insertion would give 1=s002 2=s001 instead of the expected 1=s001 2=s002. The portal
        // rows below are swapped for the same reason.
        riga("RIGHEORDC", 20, 2, ser(5));
        riga("RIGHEORDC", 20, 1, ser(6));
        exec("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO) VALUES (9, 'AUTORIZZATO', 1)");
        portale(2, 9, ser(8));
        portale(1, 9, ser(7));
        for (int n = 1; n <= 8; ++n) seriale(ser(n), "KM1", "042", n == 5 || n == 6 ? 0 : 1, n == 5 || n == 6 ? 99 : 0);
        // Runs after the register rows exist and reaches s5 and s6 only, the two on note 99. It
        // fills order references that a reset has to clear; without it their emptiness afterwards
        // would prove nothing.
        exec("UPDATE ANASERMAG SET RIFIDORDIMPEGNO = 20, RIFNRIGAORDIMPEGNO = 1, RIFIDORDWEB = 9 WHERE RIFIDDOCUSCITA = 99");
    }
    // An empty description leaves the column out of the INSERT, so it stays NULL. The texts go
    // into the SQL as they are, so callers must pass them without apostrophes.
    void riga(const char* tabella, int documento, int nRiga, const QString& seriale, const QString& descrizione = QString())
    {
        exec(QStringLiteral("INSERT INTO %1 (CODICEDOCUMENTO, NRIGA, SERIALE%2) VALUES (%3, %4, '%5'%6)")
                 .arg(QLatin1String(tabella), descrizione.isEmpty() ? QString() : QStringLiteral(", DESCRIZIONE"))
                 .arg(documento)
                 .arg(nRiga)
                 .arg(seriale, descrizione.isEmpty() ? QString() : QStringLiteral(", '") + descrizione + QLatin1Char('\'')));
    }
    void portale(int inserimento, int sessione, const QString& seriale)
    {
        exec(QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS) VALUES (%1, %2, '%3', 1)")
                 .arg(inserimento)
                 .arg(sessione)
                 .arg(seriale));
    }
    // A portal order of session `sessione` parked on `giorno`, holding s3.
    void parcheggiato(int sessione, const QDate& giorno)
    {
        exec(QStringLiteral("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, DATAORAORDINE) VALUES (%1, 'PARCHEGGIATO', 1, "
                            "'%2 08:00')")
                 .arg(sessione)
                 .arg(giorno.toString(Qt::ISODate)));
        // The row id is the session times ten (session 12 gives 120), which keeps it clear of the
        // fixture's rows 1 and 2 and makes it easy to spot in stato().
        portale(sessione * 10, sessione, ser(3));
    }
    QStringList elabora(const QString& modello = QStringLiteral("MOD1"), const QString& variante = QStringLiteral("VAR1"),
                        const QString& taglia = QStringLiteral("042"))
    {
        return elabora(finestra<TSistemazioneBarCodeKELVForm>("TSistemazioneBarCodeKELVForm"), modello, variante, taglia);
    }
    // Takes a window already open, so a test can run twice in the same one. The result is the log
    // split into lines; an empty log gives one empty string, so last() is always valid.
    static QStringList elabora(TSistemazioneBarCodeKELVForm& f, const QString& modello = QStringLiteral("MOD1"),
                               const QString& variante = QStringLiteral("VAR1"), const QString& taglia = QStringLiteral("042"))
    {
        f.EditModello->setText(modello);
        f.EditVariante->setText(variante);
        f.EditTaglia->setText(taglia);
        f.ButtonElaboraClick();
        return f.MemoLog->toPlainText().split(QLatin1Char('\n'));
    }
    // Order rows, portal rows and register, as one text (serials by number).
    QString stato()
    {
        // Cuts the first 20 of a serial's 23 characters, leaving its last three digits: ser(6)
        // becomes s006. A serial of another size keeps its full text.
        auto n = [](QString s) { return s.replace(QStringLiteral("0001MOD1VAR1X0420000"), QStringLiteral("s")); };
        // Each register row reads barcode=PRESENTE/outgoing note/the six other references run
        // together. For s5 that is 0/99/9201DDT11: web order 9, no web row, order 20, its row 1,
        // line DDT1, note row 1. The COALESCE calls matter because one NULL would turn the whole
        // concatenation NULL and LIST would drop the row.
        return n(sql("SELECT LIST(NRIGA || '=' || SERIALE, ' ') FROM (SELECT NRIGA, SERIALE FROM RIGHEORDC ORDER BY NRIGA)")) +
               " | " +
               n(sql("SELECT LIST(IDINSERIMENTO || '=' || CODICEBARCODE, ' ') FROM (SELECT IDINSERIMENTO, CODICEBARCODE FROM "
                     "P_STOINSCAR ORDER BY IDINSERIMENTO)")) +
               " | " +
               n(sql("SELECT LIST(CODICEBARCODE || '=' || PRESENTE || '/' || COALESCE(RIFIDDOCUSCITA, '') || '/' || "
                     "COALESCE(RIFIDORDWEB, '') || COALESCE(RIFNRIGAORDWEB, '') || COALESCE(RIFIDORDIMPEGNO, '') || "
                     "COALESCE(RIFNRIGAORDIMPEGNO, '') || COALESCE(RIFLINEADOCUSCITA, '') || COALESCE(RIFNRIGADOCUSCITA, ''), "
                     "' ') FROM (SELECT * FROM ANASERMAG ORDER BY CODICEBARCODE)"));
    }
    // What stato() returns right after SetUp(); tests that expect no change compare against it.
    static constexpr const char* kPrima = "1=s006 2=s005 | 1=s007 2=s008 | s001=1// s002=1// s003=1// s004=1// "
                                          "s005=0/99/9201DDT11 s006=0/99/9201DDT11 s007=1// s008=1//";
};

// Each case breaks one condition on otherwise valid data, so the logged line can only come from
// the check it names.
TEST_F(Sistemazione, TheFirstFailingCheckIsLoggedAndNothingChanges)
{
    const QDate oggi = QDate::currentDate();
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* riga;
    } casi[] = {
        {"portal order parked today", [&] { parcheggiato(11, oggi); },
         "Trovati uno o più ordini internet in sospeso. Impossibile proseguire."},
        {"portal order confirmed by an agent",
         [&] {
             // The insert gives no order date: this status blocks by itself, while a parked order
             // blocks only on its own day.
             exec("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO) VALUES (13, 'CONFERMA AGE', 1)");
             portale(130, 13, ser(4));
         },
         "Trovati uno o più ordini internet in sospeso. Impossibile proseguire."},
        {"order not moved", [&] { exec("UPDATE ORDC SET SCARICATO = NULL"); },
         "Trovati uno o più ordini cliente in sospeso. Impossibile proseguire."},
        {"note not moved", [&] { exec("UPDATE DDT SET SCARICATO = 0"); },
         "Trovati uno o più DDT in sospeso. Impossibile proseguire."},
        {"3 authorised portal rows, 2 note rows", [&] { portale(3, 9, ser(3)); },
         "Numero totale righe DDT diverso dal numero totale righe carrello internet. Impossibile proseguire."},
        {"3 note rows, 2 order rows",
         [&] {
             // The extra portal row keeps portal and note rows equal at 3, so the run gets past
             // that comparison and stops at the 2 order rows.
             portale(3, 9, ser(3));
             riga("RIGHEDDT", 10, 3, ser(4));
         },
         "Numero totale righe ordini clienti diverso dal numero totale righe DDT. Impossibile proseguire."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one archive, so what earlier ones added or changed is put back first.
        // The limits 2 and 9 are the highest ids SetUp() uses.
        exec("DELETE FROM P_STOINSCAR WHERE IDINSERIMENTO > 2");
        exec("DELETE FROM P_ORDINI WHERE IDSESSIONE > 9");
        exec("DELETE FROM RIGHEDDT WHERE NRIGA > 2");
        exec("UPDATE ORDC SET SCARICATO = 1");
        exec("UPDATE DDT SET SCARICATO = 1");
        c.prepara();
        // Taken after prepara(), because the portal rows a case adds show up in stato() too.
        const QString prima = stato();
        // The whole log is compared: a refused run writes its reason and nothing else, not even
        // the first counts.
        EXPECT_EQ(elabora(), QStringList{QString::fromUtf8(c.riga)});
        EXPECT_EQ(stato(), prima);
    }
}

TEST_F(Sistemazione, OrdersAndPortalRowsTakeTheNotesSerialsInRowOrderAndTheRegisterIsReset)
{
    // Parked yesterday: holds nothing any more and blocks nothing.
    parcheggiato(12, QDate::currentDate().addDays(-1));
    // Confirms that the parked row 120 is really there, so its later survival as 120=s003 means
    // something.
    ASSERT_EQ(stato(), QString::fromLatin1(kPrima).replace(" | 1=s007 2=s008 |", " | 1=s007 2=s008 120=s003 |"));
    // Before the run s1 to s4, s7 and s8 are present, 6 in all; the authorised session holds s7
    // and s8, leaving 4 for the portal. Afterwards s3 to s8 are present and the session holds s1
    // and s2, already shipped, so both counts are 6. Yesterday's parked s3 is not subtracted.
    EXPECT_EQ(elabora(), (QStringList{"Barcode disponibili in anasermag prima elaborazione: 6",
                                      "Barcode disponibili secondo portale prima elaborazione: 4",
                                      "Barcode disponibili in anasermag dopo elaborazione: 6",
                                      "Barcode disponibili secondo portale dopo elaborazione: 6", "Operazione completata"}));
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join('|').toStdString();
    // On a note: shipped with it, its other references kept; on no note:
    // in stock with all seven references empty.
    EXPECT_EQ(stato(), "1=s001 2=s002 | 1=s001 2=s002 120=s003 | s001=0/10/ s002=0/10/ s003=1// s004=1// s005=1// "
                       "s006=1// s007=1// s008=1//");
    // Repeatable: a second run changes nothing.
    const QString dopo = stato();
    elabora();
    EXPECT_EQ(stato(), dopo);
}

// What another user committed after the window opened counts: a portal
// order parked meanwhile stops the next run.
TEST_F(Sistemazione, ARunSeesWhatOthersCommittedSinceTheWindowOpened)
{
    auto& f = finestra<TSistemazioneBarCodeKELVForm>("TSistemazioneBarCodeKELVForm");
    ASSERT_EQ(elabora(f).last(), "Operazione completata");
    parcheggiato(11, QDate::currentDate());
    // Exactly one line although the first run logged several in this window: the log restarts with
    // each run.
    EXPECT_EQ(elabora(f), QStringList{QString::fromUtf8("Trovati uno o più ordini internet in sospeso. Impossibile proseguire.")});
}

// The first three texts fail to give a reference: a missing word, a different layout, and a date
// that doesn't exist. The fourth reads well but names order 8, which is not in the archive, hence
// the different message. In every case order and portal rows keep their serials.
TEST_F(Sistemazione, ANoteWhoseOrderCannotBeReadOrFoundIsLoggedAndTheRegisterIsStillReset)
{
    struct Caso {
        const char* descrizione;
        const char* riga;
    } casi[] = {
        {"Rif. ordine n. 7 del 28/12/2026", "Errore nel trovare riferimento ordc"},
        {"Rif. ordine cliente n.  7 28/12/2026", "Errore nel trovare riferimento ordc"},
        {"Rif. ordine cliente n. 7 del 31/02/2026", "Errore nel trovare riferimento ordc"},
        {"Rif. ordine cliente n. 8 del 28/12/2026", "Ordine di riferimento non trovato per il DDT ID 10"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        exec(QStringLiteral("UPDATE RIGHEDDT SET DESCRIZIONE = '%1' WHERE NRIGA = 1").arg(QLatin1String(c.descrizione)));
        // Undoes the shipping of s1 and s2 by the previous case, so that 0/10 must come from this
        // run. In the first case s5 and s6 still carry their order references here, and the run
        // must clear them even though they are already present.
        exec("UPDATE ANASERMAG SET PRESENTE = 1, RIFIDDOCUSCITA = NULL");
        const QStringList log = elabora();
        EXPECT_EQ(log.value(2), QString::fromLatin1(c.riga));
        EXPECT_EQ(log.last(), "Operazione completata");
        EXPECT_EQ(stato(), "1=s006 2=s005 | 1=s007 2=s008 | s001=0/10/ s002=0/10/ s003=1// s004=1// s005=1// s006=1// "
                           "s007=1// s008=1//");
    }
}

TEST_F(Sistemazione, TheOrderIsFoundAlsoWhenTheNotesFirstRowIsAnotherArticle)
{
    // Moves the note's rows to 11 and 12, freeing number 1 for the row below, and takes the
    // reference off them.
    exec("UPDATE RIGHEDDT SET NRIGA = NRIGA + 10, DESCRIZIONE = NULL");
    // Size 044 instead of 042: the row supplies the reference but must not count among the note's
    // rows, or 3 against 2 would stop the run.
    riga("RIGHEDDT", 10, 1, "0001MOD1VAR1X0440000001", "Rif. ordine cliente n. 7 del 28/12/2026");
    EXPECT_EQ(elabora().last(), "Operazione completata");
    EXPECT_EQ(stato(), "1=s001 2=s002 | 1=s001 2=s002 | s001=0/10/ s002=0/10/ s003=1// s004=1// s005=1// s006=1// "
                       "s007=1// s008=1//");
}

// Empty edits must not act as a wildcard: matching everything would realign and reset the whole
// archive.
TEST_F(Sistemazione, EmptyEditsMatchNoSerialAndLogZeroCounts)
{
    EXPECT_EQ(elabora(QString(), QString(), QString()),
              (QStringList{"Barcode disponibili in anasermag prima elaborazione: 0",
                           "Barcode disponibili secondo portale prima elaborazione: 0",
                           "Barcode disponibili in anasermag dopo elaborazione: 0",
                           "Barcode disponibili secondo portale dopo elaborazione: 0", "Operazione completata"}));
    EXPECT_EQ(stato(), kPrima);
}

TEST_F(Sistemazione, AFailingRegisterResetLeavesOrdersPortalRowsAndRegisterAsTheyWere)
{
    exec("CREATE EXCEPTION REGISTRO_BLOCCATO 'registro bloccato'");
    // Created after SetUp(), whose own register UPDATE it would otherwise refuse. From here on,
    // every update of a register row fails.
    exec("CREATE TRIGGER BLOCCA_REGISTRO FOR ANASERMAG BEFORE UPDATE AS BEGIN EXCEPTION REGISTRO_BLOCCATO; END");
    const QStringList log = elabora();
    // An ASSERT, since the next check reads the first message and needs it to exist.
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_TRUE(msg.texts()[0].startsWith(QString::fromUtf8("Errore durante la sistemazione dei barcode: nulla è stato "
                                                            "modificato.")))
        << msg.texts()[0].toStdString();
    EXPECT_FALSE(log.contains("Operazione completata"));
    // Order and portal rows are compared too: nothing the run wrote to them may outlive the failed
    // register update.
    EXPECT_EQ(stato(), kPrima);
}

} // namespace
