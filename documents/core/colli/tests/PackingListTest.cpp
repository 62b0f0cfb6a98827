// The packing list of a document: the assignment texts, the save of the
// cartons' contents and the two prints.
#include <QFile>

#include "documents/core/colli/PackingList.h"
#include "documents/core/colli/StampaPackingList.h"
#include "documents/core/colli/tests/ArchivioColli.h"
#include "documents/core/rows/VerificaPicking.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/KwelProvaSupporto.h"

namespace {

using warf::TArticoloPkList;
using warf::TVocePkList;

// Reads the literals as UTF-8, which the expected texts with "è" and "´" need in order to match
// what the code produces.
QString q(const char* s) { return QString::fromUtf8(s); }

// Reading turns the text into one entry per carton, and a D or P item belongs to the last carton
// before it. In the first case 60x40x40 and 12.5 go to carton 1, and carton 2 has neither.
// Dimensions of 28 characters are cut to 25, while a bad number makes the whole text unreadable.
TEST(InfoPackingList, ItemsAreReadIntoCartonEntries)
{
    struct Caso {
        const char* testo;
        bool letto;
        const char* atteso;  // "prog:qty:dims:weight|..." ("-" no weight)
    };
    const Caso casi[] = {
        {"1=4;D=60x40x40;P=12,5;2=2;", true, "1:4:60x40x40:12.5|2:2::-"},
        {"D=10x10;P=3;1=2;", true, "1:2::-"},                 // before any carton: ignored
        {" 3 = 5 ; P=0.8 ;", true, "3:5::0.8"},               // blanks and a decimal point
        {"1=2;D=1234567890123456789012345678;", true, "1:2:1234567890123456789012345:-"},
        {"", true, ""},
        {"1=2,5;", false, ""},                                 // pieces are whole
        {"A=2;", false, ""},
        {"12;", false, ""},
        {"1=2;P=tre;", false, ""},
    };
    for (const Caso& c : casi) {
        std::vector<TVocePkList> voci;
        QString errata;
        EXPECT_EQ(warf::LeggiInfoPackingList(q(c.testo), voci, &errata), c.letto) << c.testo;
        if (!c.letto) {
            // A refused text must also give back the part that could not be read, so that the
            // message to the user has something to show.
            EXPECT_FALSE(errata.isEmpty()) << c.testo;
            continue;
        }
        QStringList visto;
        for (const TVocePkList& v : voci)
            visto << v.Progressivo + QLatin1Char(':') + QString::number(v.Quantita) + QLatin1Char(':') + v.Dimensioni +
                         QLatin1Char(':') + (v.ConPeso ? QString::number(v.Peso) : QStringLiteral("-"));
        EXPECT_EQ(visto.join(QLatin1Char('|')), q(c.atteso)) << c.testo;
    }
    EXPECT_EQ(warf::ComponiInfoPackingList(q("2"), q("6"), q("40x30x20"), q("3,5")), q("2=6;D=40x30x20;P=3,5;"));
    // Empty dimensions or weight leave out the whole item rather than writing "D=;" or "P=;".
    EXPECT_EQ(warf::ComponiInfoPackingList(q("2"), q("6"), QString(), QString()), q("2=6;"));
    EXPECT_TRUE(warf::InfoPackingListAmmessa(QString(64, QLatin1Char('x'))));
    // The limit is 64 characters inclusive: 64 pass and 65 are refused.
    EXPECT_FALSE(warf::InfoPackingListAmmessa(QString(65, QLatin1Char('x'))));
    EXPECT_EQ(warf::TestoInfoPackingListTroppoLunga(), q("Attenzione: informazioni packing list oltre 64 caratteri"));
}

// The pieces already assigned are summed over all cartons and compared with the required ones
// before one is added. With "1=2;2=1;" and 3 required the sum is complete, so carton 3 gets
// nothing although it is empty.
TEST(InfoPackingList, AScanAddsOnePieceToTheChosenCartonWithinTheRequiredPieces)
{
    struct Caso {
        const char* testo;
        const char* collo;
        qint64 richiesti;
        const char* atteso;  // "!" refused, the text unchanged
    };
    // The odd texts follow from how the sum is read. "1=x;" counts 0, so the scan is accepted but
    // the item stays as it is. In "1=1;;2=5;" reading stops at the empty item, the sum is 1 and
    // below 2, and carton 1 goes to 2 while the rest of the text is kept.
    const Caso casi[] = {
        {"", "1", 2, "1=1;"},
        {"11=4;1=2;", "1", 9, "11=4;1=3;"},          // carton 11 is another carton
        {"1=2;D=40x30;", "2", 9, "1=2;D=40x30;2=1;"},
        {"1=2;2=1;", "3", 3, "!"},                    // complete, even for a carton holding none
        {"1=x;", "1", 1, "1=x;"},                     // not a number: counts 0, left as it is
        {"1=1;;2=5;", "1", 2, "1=2;;2=5;"},           // read up to the first empty item
    };
    for (const Caso& c : casi) {
        QString t = q(c.testo);
        const bool ok = warf::AggiungiPezzoInfoPackingList(t, q(c.collo), c.richiesti);
        EXPECT_EQ(ok ? t : q("!"), q(c.atteso)) << c.testo;
        // A refused scan must leave the text as it was, since the caller goes on using the same
        // string.
        if (!ok) EXPECT_EQ(t, q(c.testo));
    }
}

// A carton's group runs from its "number=quantity" item to the next carton. An existing D or P in
// it is replaced, a missing one is added at the group's end, and a carton not in the text changes
// nothing. For "1=2;2=3;" the weight of carton 1 must land before "2=3;", or it would be read as
// carton 2's.
TEST(InfoPackingList, ADimensionOrWeightIsSetInTheCartonsOwnGroup)
{
    struct Caso {
        const char* testo;
        const char* collo;
        char chiave;
        const char* atteso;
    };
    // The first two cases guard against matching by plain text: "1=" must not be found inside
    // "11=4", and with two equal D items the one to change is that of the chosen carton. The value
    // 50x50 is used for P as well, so it is written without being checked as a number.
    const Caso casi[] = {
        {"11=4;D=20x20;1=2;", "1", 'D', "11=4;D=20x20;1=2;D=50x50;"},
        {"1=2;D=20x20;2=1;D=20x20;", "2", 'D', "1=2;D=20x20;2=1;D=50x50;"},
        {"1=2;D=20x20;P=1;", "1", 'P', "1=2;D=20x20;P=50x50;"},
        {"1=2;2=3;", "1", 'P', "1=2;P=50x50;2=3;"},
        {"2=3;", "1", 'D', "2=3;"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(warf::ImpostaArgomentoInfoPackingList(q(c.testo), q(c.collo), QChar::fromLatin1(c.chiave), q("50x50")),
                  q(c.atteso))
            << c.testo;
}

// The packed quantity is kept as a tag inside the free notes. Adding it must not disturb the text
// around it, and adding it again must replace the old tag rather than leave two different
// quantities.
TEST(InfoVerImb, TheTagIsAddedAfterACarriageReturnAndReplacedInPlace)
{
    const QString tag = warf::TestoInfoVerImb(6);
    EXPECT_EQ(tag, q("<InfoVerImb>Quantita=6;</InfoVerImb>"));
    EXPECT_EQ(warf::NoteConInfoVerImb(QString(), tag), tag);
    const QString una = warf::NoteConInfoVerImb(q("fragile"), tag);
    EXPECT_EQ(una, q("fragile\r<InfoVerImb>Quantita=6;</InfoVerImb>"));
    const QString due = warf::NoteConInfoVerImb(una + q("\rcoda"), warf::TestoInfoVerImb(4));
    EXPECT_EQ(due, q("fragile\r<InfoVerImb>Quantita=4;</InfoVerImb>\rcoda"));
    qint64 n = 0;
    // A picking tag written before the packing one is not read as packed.
    EXPECT_TRUE(warf::LeggiInfoVerImb(q("<InfoPicking>Operatore=1;Quantita=9;Numero seq=2;</InfoPicking>\r") + tag, n));
    EXPECT_EQ(n, 6);
    EXPECT_FALSE(warf::LeggiInfoVerImb(q("<InfoPicking>Quantita=9;</InfoPicking>"), n));
    EXPECT_FALSE(warf::LeggiInfoVerImb(q("<InfoVerImb>Quantita=x;</InfoVerImb>"), n));
}

const QString kDoc = QStringLiteral("10");
const QString kLinea = QStringLiteral("FT1");

// Gives the save tests a documents module, a transaction on that module's database and the
// captured messages. The print tests build on it as well.
class PackingList : public ArchivioColli {
protected:
    void SetUp() override
    {
        ArchivioColli::SetUp();
        m = &modulo();
        tr = std::make_unique<plat::Transaction>(&m->Contesto()->IBDatabase1);
        // No wait: a row held by somebody else makes the save fail at once instead of hanging the
        // test.
        tr->params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    }
    void TearDown() override
    {
        // A test that failed halfway may have left the transaction open. It is ended and destroyed
        // before the base class takes the archive down, because it refers to the module's
        // database.
        if (tr && tr->inTransaction()) tr->forceEnd();
        tr.reset();
        ArchivioColli::TearDown();
    }
    // Cartons are numbered in the order of the calls, so the first one made is carton 1 in the
    // assignment texts and the second is carton 2.
    QString collo()
    {
        QString id;
        EXPECT_TRUE(m->AggiungiEtichettaPkList(kDoc, kLinea, q("15/03/2024"), q("7"), -1, 1, id));
        return id;
    }
    bool salva(const std::vector<TArticoloPkList>& a, int& n)
    {
        return warf::SalvaContenutoPackingList(m->Contesto(), *tr, kDoc, kLinea, a, n);
    }
    // "carton progressive:article:ext:qty:dims:weight" of the stored contents.
    QString contenuto()
    {
        // The left join keeps content rows whose carton is missing and shows them with number 0,
        // so a stray row appears in the comparison. A dash stands for a NULL extension or NULL
        // dimensions, and -1 for a NULL weight.
        return val(q("SELECT LIST(R, '|') FROM (SELECT COALESCE(C.PROGINCOLLIDOC, 0) || ':' || A.ARTICOLO || ':' || "
                     "COALESCE(A.ESTENSIONE, '-') || ':' || CAST(A.QUANTITA AS INTEGER) || ':' || COALESCE(A.DIMENSIONI, '-') "
                     "|| ':' || COALESCE(CAST(A.PESO AS DECIMAL(9,2)), -1) AS R FROM PKLISTARTICOLI A LEFT JOIN PKLISTCOLLI C "
                     "ON C.ID = A.IDCOLLO ORDER BY A.ARTICOLO, C.PROGINCOLLIDOC)"));
    }
    warf::TDataModuleLert* m = nullptr;
    std::unique_ptr<plat::Transaction> tr;
    plat::ScriptedMessages messaggi;
};

// The save deletes the contents of the live cartons and writes them again from the texts. A
// repeated article is stored once: K3 given twice with 6 pieces must not become 12. K5 has no text
// and stores nothing, so two rows are left.
TEST_F(PackingList, TheSaveRewritesTheContentsOfTheLiveCartonsAndStoresAnArticleOnce)
{
    collo();
    collo();
    int n = 0;
    // K3 on two check rows (two locations) carries the same assignment.
    ASSERT_TRUE(salva({{q("K3"), QString(), q("2=6;D=40x30x20;P=3,5;")},
                       {q("K3"), QString(), q("2=6;D=40x30x20;P=3,5;")},
                       {q("K4"), q("XL"), q("1=2;P=1,2;")},
                       {q("K5"), QString(), QString()}},
                      n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(contenuto(), q("2:K3:-:6:40x30x20:3.50|1:K4:XL:2:-:1.20"));
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_NE(val(q("SELECT MIN(ID) FROM PKLISTARTICOLI")), QString());
    // Read back as the page loads it.
    QString info;
    // What was saved must come back as the same text, including the decimal comma, or loading and
    // saving again would alter the packing list.
    m->CaricaInfoPackingList(kDoc, kLinea, q("K3"), QString(), info);
    EXPECT_EQ(info, q("2=6;D=40x30x20;P=3,5;"));

    // Saving again replaces; emptied texts remove the contents.
    ASSERT_TRUE(salva({{q("K3"), QString(), q("1=1;")}}, n));
    EXPECT_EQ(contenuto(), q("1:K3:-:1:-:-1.00"));
    // An article with an empty text is still something to save: it clears the contents and answers
    // true with 0 rows. An empty list of articles, further down, answers false.
    ASSERT_TRUE(salva({{q("K3"), QString(), QString()}}, n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(val(q("SELECT COUNT(*) FROM PKLISTARTICOLI")), q("0"));
    // Nothing to save: false, nothing written, no message.
    EXPECT_FALSE(salva({}, n));
    EXPECT_TRUE(messaggi.shown().empty());
}

// Each carton made here differs from the saved one in one respect: cancelled, another document, or
// another line of the same document ID. The delete that starts a save must match on all three, or
// contents belonging elsewhere would be lost.
TEST_F(PackingList, TheSaveKeepsTheContentsOfOtherDocumentsOtherLinesAndCancelledCartons)
{
    collo();
    const QString annullato = collo();
    QString altroDocumento, altraLinea;
    ASSERT_TRUE(m->AggiungiEtichettaPkList(q("11"), kLinea, q("15/03/2024"), q("8"), -1, 1, altroDocumento));
    ASSERT_TRUE(m->AggiungiEtichettaPkList(kDoc, q("ZZ"), q("15/03/2024"), q("7"), -1, 1, altraLinea));
    sql(q("UPDATE PKLISTCOLLI SET ANNULLATO = 1 WHERE ID = %1").arg(annullato));
    for (const QString& c : {annullato, altroDocumento, altraLinea})
        sql(q("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA) VALUES (GEN_ID(IDPKLISTARTICOLICOUNTER, 1), "
              "%1, 'ALTRO', 3)").arg(c));
    int n = 0;
    ASSERT_TRUE(salva({{q("K3"), QString(), q("1=4;")}}, n));
    ASSERT_TRUE(salva({{q("K3"), QString(), q("1=5;")}}, n));
    EXPECT_EQ(val(q("SELECT COUNT(*) FROM PKLISTARTICOLI WHERE ARTICOLO = 'ALTRO'")), q("3"));
    // A single value shows that the second save replaced the 4 pieces of the first instead of
    // adding a row beside them.
    EXPECT_EQ(val(q("SELECT LIST(QUANTITA) FROM PKLISTARTICOLI WHERE ARTICOLO = 'K3'")), q("5.000"));
}

// Checks which rows are deleted and also how they are found. Both tables must be reached through
// an index, since a full scan would give the same result but slow down and touch rows of other
// documents.
TEST_F(PackingList, TheContentsDeletedAreThoseOfTheDocumentsCartonsReachedByTheirKeys)
{
    // The document's live carton with two rows, its cancelled one, an
    // empty one; the same progressive of another document and of another
    // line; rows of no carton.
    const QString vivo = collo(), annullato = collo();
    collo();
    sql(q("UPDATE PKLISTCOLLI SET ANNULLATO = 1 WHERE ID = %1").arg(annullato));
    QString altroDocumento, altraLinea;
    ASSERT_TRUE(m->AggiungiEtichettaPkList(q("11"), kLinea, q("15/03/2024"), q("8"), -1, 1, altroDocumento));
    ASSERT_TRUE(m->AggiungiEtichettaPkList(kDoc, q("ZZ"), q("15/03/2024"), q("7"), -1, 1, altraLinea));
    // The carton goes into the statement as SQL text, so "NULL" makes a row without a carton.
    // 999999 is an ID that no carton has. Neither row may be deleted in any of the cases.
    const struct {
        int id;
        QString collo;
    } righe[] = {{901, vivo}, {902, vivo}, {903, annullato}, {904, altroDocumento}, {905, altraLinea}, {906, q("999999")},
                 {907, q("NULL")}};
    for (const auto& r : righe)
        sql(q("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA) VALUES (%1, %2, 'X', 1)").arg(r.id).arg(r.collo));
    // The rows each table read sequentially and by an index, by this
    // attachment so far.
    plat::Database& db = m->Contesto()->IBDatabase1;
    // Firebird keeps the monitoring figures fixed within a transaction once they have been read,
    // so each call opens its own transaction to get fresh ones. They are limited to the current
    // attachment, which is why the delete has to run on this same database object.
    auto letture = [&](const char* tabella) {
        plat::Transaction t(&db);
        plat::Statement s(&db, &t);
        s.setSql(q("SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS), 0), COALESCE(SUM(R.MON$RECORD_IDX_READS), 0) FROM "
                   "MON$TABLE_STATS T JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID WHERE "
                   "T.MON$STAT_GROUP = 1 AND T.MON$TABLE_NAME = '%1' AND T.MON$STAT_ID IN (SELECT MON$STAT_ID FROM "
                   "MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION)")
                     .arg(QLatin1String(tabella)));
        s.execQuery();
        const std::pair<qint64, qint64> r{s.field(0).asInt64(), s.field(1).asInt64()};
        s.close();
        t.commit();
        return r;
    };
    // The first two cases differ in the cancelled carton's row 903, which is deleted unless live
    // cartons alone are asked for. The last two find no carton at all, and even then no table may
    // be scanned.
    const struct {
        QString documento, linea;
        bool soloVivi;
        const char* cancellate;
    } casi[] = {
        {kDoc, kLinea, false, "901,902,903"},
        {kDoc, kLinea, true, "901,902"},
        {q("12"), kLinea, false, ""},   // a document with no carton
        {kDoc, q("YY"), true, ""},      // a line with no carton
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.documento.toStdString() + " " + c.linea.toStdString() + (c.soloVivi ? " live" : " all"));
        // What the former condition named.
        EXPECT_EQ(val(q("SELECT COALESCE(LIST(ID), '') FROM (SELECT ID FROM PKLISTARTICOLI WHERE IDCOLLO IN (SELECT ID "
                        "FROM PKLISTCOLLI WHERE IDDOC = %1 AND LINEADOC = '%2' %3) ORDER BY ID)")
                          .arg(c.documento, c.linea, c.soloVivi ? q("AND COALESCE(ANNULLATO, 0) = 0") : QString())),
                  q(c.cancellate));
        tr->start();
        // Taken directly before the delete and again directly after it, so that the difference
        // holds the reads of the delete alone. The query that lists the remaining rows comes later
        // for the same reason.
        const auto prima = letture("PKLISTARTICOLI"), primaColli = letture("PKLISTCOLLI");
        QString testo;
        warf::ParametriSql par;
        const qint64 n = warf::CancellaContenutiCartoni(db, *tr, c.documento.toLongLong(), c.linea, c.soloVivi, testo, par);
        const auto dopo = letture("PKLISTARTICOLI"), dopoColli = letture("PKLISTCOLLI");
        {
            // Read through the transaction of the delete, which is not committed, so another one
            // would still see all seven rows.
            plat::Statement s(&db, tr.get());
            s.setSql(q("SELECT COALESCE(LIST(ID), '') FROM (SELECT ID FROM PKLISTARTICOLI ORDER BY ID)"));
            s.execQuery();
            QStringList restano = s.field(0).asString().split(QLatin1Char(','), Qt::SkipEmptyParts);
            s.close();
            QStringList cancellate;
            for (const auto& r : righe)
                if (!restano.contains(QString::number(r.id))) cancellate << QString::number(r.id);
            EXPECT_EQ(cancellate.join(QLatin1Char(',')), q(c.cancellate));
            // The number given back must equal the rows really gone: 3 in the first case, 2 in the
            // second, 0 in the others.
            EXPECT_EQ(n, cancellate.size());
        }
        // No row of either table read but by its index.
        EXPECT_EQ(dopo.first, prima.first);
        EXPECT_EQ(dopoColli.first, primaColli.first);
        // The index reads must have grown by at least the rows deleted. This shows that the
        // counters are working, since an unchanged sequential count would prove nothing if they
        // stood still.
        EXPECT_GE(dopo.second - prima.second, n);
        // Puts the deleted rows back, so every case starts from the same seven, which the final
        // count confirms.
        tr->rollback();
    }
    EXPECT_EQ(val(q("SELECT COUNT(*) FROM PKLISTARTICOLI")), q("7"));
}

// A text may name a carton number that the document does not have. That part is left out with a
// warning and the rest is saved: of "5=6;1=2;" the 2 pieces in carton 1 are stored, and the save
// still answers true.
TEST_F(PackingList, AProgressiveThatIsNoCartonIsWarnedAndNotStored)
{
    collo();
    int n = 0;
    ASSERT_TRUE(salva({{q("K3"), QString(), q("5=6;1=2;")}}, n));
    EXPECT_EQ(n, 1);
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_EQ(messaggi.texts()[0], q("Attenzione: durante il salvataggio è stato rilevato l'utilizzo di un collo non "
                                     "previsto:\rcollo 5 per l'articolo K3\rcorreggere e rifare il salvataggio"));
    // Saved again: no row without a carton piles up.
    ASSERT_TRUE(salva({{q("K3"), QString(), q("5=6;1=2;")}}, n));
    EXPECT_EQ(contenuto(), q("1:K3:-:2:-:-1.00"));
    EXPECT_EQ(val(q("SELECT COUNT(*) FROM PKLISTARTICOLI WHERE IDCOLLO IS NULL")), q("0"));
}

// By the time an insert fails, the old contents have been deleted and other rows may have been
// written. Everything must be undone together, or the document would lose its packing list to a
// failed save.
TEST_F(PackingList, AFailedInsertOrAnUnreadableTextKeepsTheFormerPackingList)
{
    collo();
    int n = 0;
    ASSERT_TRUE(salva({{q("K3"), QString(), q("1=6;")}}, n));
    const QString prima = contenuto();
    sql(q("CREATE EXCEPTION PK_RIFIUTATO 'riga rifiutata'"));
    // The trigger refuses K9 alone. K3 comes first in the list and is accepted, so the failure
    // arrives in the middle of the save.
    sql(q("CREATE TRIGGER PK_PROVA FOR PKLISTARTICOLI BEFORE INSERT AS BEGIN IF (NEW.ARTICOLO = 'K9') THEN "
          "EXCEPTION PK_RIFIUTATO; END"));
    EXPECT_FALSE(salva({{q("K3"), QString(), q("1=2;")}, {q("K9"), QString(), q("1=1;")}}, n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(contenuto(), prima);
    ASSERT_FALSE(messaggi.texts().isEmpty());
    EXPECT_TRUE(messaggi.texts().last().startsWith(q("Errore interno durante il salvataggio dei dati")));
    EXPECT_TRUE(QFile::exists(warf::CartellaErroreSql() + q("/Errore.sql")));

    messaggi.clear();
    // "P=tre" cannot be read as a weight. The user gets one message that names the article, and
    // the contents stay as they were.
    EXPECT_FALSE(salva({{q("K3"), QString(), q("1=2;P=tre;")}}, n));
    EXPECT_EQ(contenuto(), prima);
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(q("Attenzione: informazioni packing list non valide per l'articolo K3")));
}

// ---------------------------------------------------------------- prints

class StampaPkList : public PackingList {
protected:
    void SetUp() override
    {
        PackingList::SetUp();
        sql(q("INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE) VALUES (10, 'FT1', "
              "'03/15/2024', '7', 'C1')"));
        // The apostrophe in the name is there on purpose: the prints must turn it into "´".
        sql(q("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIRIZZO, NUMEROCIVICO, CAP, CITTA, NAZIONE) VALUES ('C1', "
              "'L''Emporio', 'Via Roma', '12', '20100', 'Milano', 'Italia')"));
        articolo(q("K3"), QString(), q("Maglia"));
        articolo(q("K4"), QString(), q("Felpa"));
        articolo(q("K5"), QString(), q("Sciarpa"));
        impostazione(q("PrefissoCollo"), q("PK"));
        impostazione(q("NCarRiempCollo"), q("5"));
        a = collo();
        b = collo();
        // Fixed codes in place of those derived from the IDs, so the expected rows can be written
        // out as constants.
        sql(q("UPDATE PKLISTCOLLI SET CODICE = 'A' WHERE ID = %1").arg(a));
        sql(q("UPDATE PKLISTCOLLI SET CODICE = 'B' WHERE ID = %1").arg(b));
        int n = 0;
        // Carton A gets 6 pieces of K3, carton B gets 2 of K4 and 1 of K5, so 9 pieces in 2
        // parcels. The print tests count on these figures.
        ASSERT_TRUE(salva({{q("K3"), QString(), q("1=6;D=40x30x20;P=3,5;")},
                           {q("K4"), QString(), q("2=2;P=1,2;")},
                           {q("K5"), QString(), q("2=1;P=0,8;")}},
                          n));
        m->Contesto()->Inserisci(QString(), q("BinDir"), QString(), q("/opt/warf/bin"), QString(), QString(), QString(),
                                 QString(), QString());
        stampa = std::make_unique<warf::TStampaPackingList>(m->Contesto());
        // The tables as the print declares them, made on the test's own
        // attachment so that its reads know them.
        if (!senzaTabelle) {
            warf::Schema t;
            for (const auto& d : {warf::TabellePackingListDettagliata(), warf::TabellePackingListSintetica()})
                for (const warf::TableDecl& x : d) t.table(x.name) = x;
            inst.applyCompanySchema(t);
        }
        // The report step reads what the session holds at the call.
        stampa->Lancia = [this](const QString& r) {
            richiesta = r;
            const QString s = QString::number(stampa->UltimaSessione);
            try {
            righe = val(q("SELECT LIST(R, '|') FROM (SELECT NRIGA || ':' || TIPORIGA || ':' || COALESCE(COLLO, '') || ':' "
                          "|| COALESCE(CODICEARTICOLO, '') || ':' || COALESCE(QTA, '') || ':' || COALESCE(TOTALEPEZZI, '') "
                          "|| ':' || COALESCE(CAST(CAST(PESO AS DECIMAL(9,2)) AS VARCHAR(20)), '') || ':' || COALESCE(DIMENSIONI, '') || ':' || "
                          "COALESCE(DESCRIZIONE, '') AS R FROM ST_PKLIST_DETT_R WHERE CODICESESSIONE = %1 ORDER BY NRIGA)")
                            .arg(s));
            testata = val(q("SELECT TOTALPCS || ':' || TOTALPARCEL || ':' || CAST(GROSSWEIGHTKG AS DECIMAL(9,2)) || ':' || "
                            "RAGSOC || ':' || INDIRIZZO || ':' || EXTRACT(DAY FROM DATADOCUMENTO) FROM ST_PKLIST_DETT_T "
                            "WHERE CODICESESSIONE = %1")
                              .arg(s));
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            return true;
        };
    }
    // Builds the whole request, so an item missing, added or out of order is noticed too. The
    // session number is that of the last print, so this must be called after it. The action is the
    // name of the closing element, used for both its opening and its closing tag.
    QString richiestaAttesa(const char* layout, const char* tabT, const char* tabR, const char* azione)
    {
        return q("<ZynForm><SQLStampa></SQLStampa><NomeReport>%1</NomeReport><TitoloStampa>Stampa packing list"
                 "</TitoloStampa><IndirizzoMail></IndirizzoMail><OggettoMail></OggettoMail><CorpoMail></CorpoMail>"
                 "<CampoVariazioniSaltoPagina></CampoVariazioniSaltoPagina><UsaApplicativoMailDiDefault>"
                 "</UsaApplicativoMailDiDefault><PercorsoTemporaneo></PercorsoTemporaneo><EditaReport></EditaReport>"
                 "<NascondiOpzioniPrint>1</NascondiOpzioniPrint><NascondiForm></NascondiForm><TabellaTestate>%2"
                 "</TabellaTestate><TabellaRighe>%3</TabellaRighe><CodiceSessione>%4</CodiceSessione><%5>1</%5>"
                 "</ZynForm>")
            .arg(q(layout), q(tabT), q(tabR), QString::number(stampa->UltimaSessione), q(azione));
    }
    // Adds up all rows of the four tables, whatever their session, so 0 means that the print left
    // nothing behind. A table that does not exist is skipped, as counting it would raise an error.
    int righeSessione()
    {
        int n = 0;
        for (const char* t : {"ST_PKLIST_DETT_T", "ST_PKLIST_DETT_R", "ST_PKLIST_SINT_T", "ST_PKLIST_SINT_R"})
            if (val(q("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(q(t))) != q("0"))
                n += val(q("SELECT COUNT(*) FROM %1").arg(q(t))).toInt();
        return n;
    }
    bool senzaTabelle = false;
    warf::TDocumentoPkList doc{kDoc, kLinea};
    QString a, b, richiesta, righe, testata;
    std::unique_ptr<warf::TStampaPackingList> stampa;
};

TEST_F(StampaPkList, TheDetailedListHasHeadsArticlesAndTotalsPerCarton)
{
    impostazione(q("TipoStPkList"), q("D"));
    // Without this the context's transaction could go on seeing the settings as they were before
    // the insert, and the print would come out as the summary.
    m->Contesto()->IBTransaction1.restart();   // the context reads the new setting
    ASSERT_TRUE(stampa->Stampa(doc)) << messaggi.texts().join(q(" / ")).toStdString();
    // NRIGA:TIPORIGA:COLLO:article:QTA:TOTALEPEZZI:PESO:DIMENSIONI:description
    EXPECT_EQ(righe.toStdString(), "1:1:A::::3.50:40x30x20:|2:2::K3:6::::Maglia|3:3:A:::6:::|4:1:B::::1.20::|"
                                   "5:2::K4:2::::Felpa|6:2::K5:1::::Sciarpa|7:3:B:::3:::");
    EXPECT_EQ(testata, q("9:2:4.70:L´Emporio:Via Roma, 12:15"));
    EXPECT_EQ(richiesta, richiestaAttesa("/opt/warf/bin/Report/STPACKINGLIST.LST", "ST_PKLIST_DETT_T", "ST_PKLIST_DETT_R",
                                         "AnteprimaDiretta"));
    EXPECT_EQ(righeSessione(), 0);
    EXPECT_TRUE(messaggi.shown().empty());
}

TEST_F(StampaPkList, AnEnglishCustomerALongAddressAndTheEditedReport)
{
    // The leading "2" of the customer code is what selects the English layout.
    sql(q("UPDATE FATTURE SET CODICECLIENTE = '2C' WHERE ID = 10"));
    sql(q("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIRIZZO) VALUES ('2C', 'Export Ltd', '%1')")
            .arg(QString(50, QLatin1Char('x'))));
    // A table made narrower by an older installation is widened.
    sql(q("DROP TABLE ST_PKLIST_DETT_T"));
    // The address column has 32 characters here, while the customer's address has 50. The print
    // must widen the existing table before filling it, and the full 50 characters in the header
    // show that it did.
    sql(q("CREATE TABLE ST_PKLIST_DETT_T (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, DATADOCUMENTO DATE, "
          "RAGSOC VARCHAR(64), INDIRIZZO VARCHAR(32), CAP VARCHAR(5), CITTA VARCHAR(32), PROVINCIA VARCHAR(2), "
          "NAZIONE VARCHAR(32), TOTALPCS INTEGER, TOTALPARCEL INTEGER, GROSSWEIGHTKG DECIMAL(18,6), "
          "CONSTRAINT ST_PKLIST_DETT_T_PK PRIMARY KEY (CODICESESSIONE, NPAGINA))"));
    doc.EditaReport = true;
    ASSERT_TRUE(stampa->StampaDettagliata(doc)) << messaggi.texts().join(q(" / ")).toStdString();
    EXPECT_EQ(testata, q("9:2:4.70:Export Ltd:") + QString(50, QLatin1Char('x')) + q(":15"));
    // The wish to edit shows in the closing action, EditaReportDiretto. The EditaReport element in
    // the middle of the request stays empty in both modes.
    EXPECT_EQ(richiesta, richiestaAttesa("/opt/warf/bin/Report/STPACKINGLISTINGLESE.LST", "ST_PKLIST_DETT_T",
                                         "ST_PKLIST_DETT_R", "EditaReportDiretto"));
    EXPECT_EQ(righeSessione(), 0);
}

TEST_F(StampaPkList, TheSummaryListsEveryCartonAndContentRowAnEmptyCartonAlone)
{
    const QString c = collo();
    sql(q("UPDATE PKLISTCOLLI SET CODICE = 'C' WHERE ID = %1").arg(c));
    // The step set up by the fixture reads the tables of the detailed print, which are empty here,
    // so it is replaced by one for the summary tables.
    stampa->Lancia = [this](const QString& r) {
        richiesta = r;
        righe = val(q("SELECT LIST(R, '|') FROM (SELECT NRIGA || ':' || COLLO || ':' || COALESCE(PROGRESSIVO_COLLO, '') || "
                      "':' || COALESCE(CODICEARTICOLO, '') || ':' || COALESCE(QUANTITA, '') || ':' || "
                      "COALESCE(DESCRIZIONE, '') AS R FROM ST_PKLIST_SINT_R WHERE CODICESESSIONE = %1 ORDER BY NRIGA)")
                        .arg(stampa->UltimaSessione));
        testata = val(q("SELECT RAGSOC FROM ST_PKLIST_SINT_T WHERE CODICESESSIONE = %1").arg(stampa->UltimaSessione));
        return true;
    };
    ASSERT_TRUE(stampa->Stampa(doc)) << messaggi.texts().join(q(" / ")).toStdString();
    // One row per carton and article: carton B appears twice, with its number 2 on both rows.
    // Carton C holds nothing and still gets a row, with article, quantity and description empty.
    EXPECT_EQ(righe, q("1:A:1:K3:6:Maglia|2:B:2:K4:2:Felpa|3:B:2:K5:1:Sciarpa|4:C:3:::"));
    EXPECT_EQ(testata, q("L´Emporio"));
    EXPECT_EQ(richiesta, richiestaAttesa("/opt/warf/bin/Report/STPACKINGLIST.LST", "ST_PKLIST_SINT_T", "ST_PKLIST_SINT_R",
                                         "AnteprimaDiretta"));
    EXPECT_EQ(righeSessione(), 0);
}

TEST_F(StampaPkList, AMissingLibraryOrFunctionIsToldAndNoRowRemains)
{
    // A new print object, because the fixture's has its hand-over step replaced and would not look
    // for the library at all.
    stampa = std::make_unique<warf::TStampaPackingList>(m->Contesto());
    testing_support::TempFolder vuota;
    // An empty program folder makes the library impossible to find. The setting holds for the
    // whole process, so it is put back at the end of the test.
    plat::setProgramFolder(vuota.path());
    EXPECT_FALSE(stampa->StampaDettagliata(doc));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Non trovato il file Kwel.dll")});
    EXPECT_EQ(righeSessione(), 0);

    messaggi.clear();
    // Here a library with the right file name is found but lacks the function, which must give a
    // different message from a missing file.
    QFile::copy(kwelprova::cartellaBin() + q("/testsiblings/SiblingProva.so"), vuota.file(q("Kwel.so")));
    EXPECT_FALSE(stampa->StampaSintetica(doc));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Non trovata funzione ShowKwel11UniFormD nel file Kwel.dll")});
    EXPECT_EQ(righeSessione(), 0);

    // The stand-in library receives the request.
    messaggi.clear();
    testing_support::TempFolder registro;
    qputenv("KWELPROVA_REGISTRO", registro.file(q("registro.txt")).toUtf8());
    plat::setProgramFolder(kwelprova::cartellaBin() + q("/kwelprova"));
    EXPECT_TRUE(stampa->StampaSintetica(doc));
    QFile f(registro.file(q("registro.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<TabellaRighe>ST_PKLIST_SINT_R</TabellaRighe>"));
    qunsetenv("KWELPROVA_REGISTRO");
    plat::setProgramFolder(QString());
    EXPECT_TRUE(messaggi.shown().empty());
}

// Carton A is live with ten serials, carton B is cancelled with one. B counts in the "2" of "Collo
// N.1 di 2" but prints no lines, and its serial is missing from the total of 10. The customer code
// begins with "2", yet the layout stays the Italian one.
TEST_F(StampaPkList, TheListBySerialHasOneHeadingPerLiveCartonCountsEveryCartonAndNeverTurnsEnglish)
{
    // Ten serials of the sweater in one colour in carton A; cancelled
    // carton B still holds one: it counts, it prints nothing.
    sql(q("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, INFO3) VALUES (%1, 'DDT1', '03/15/2024', "
          "'7', '2C', 'Ordine web 55')")
            .arg(kDoc));
    sql(q("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('2C', 'Export Ltd')"));
    sql(q("UPDATE ANAMAG SET CLASSIFICAZIONE2 = 'M2' WHERE CODICE = 'K3'"));
    // Two class-2 entries with the same code: each serial still counts once.
    sql(q("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (1, 'M2', 'Maglieria')"));
    sql(q("INSERT INTO CLASSIFICAZIONE2 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (2, 'M2', 'Maglie')"));
    sql(q("DELETE FROM PKLISTARTICOLI"));
    // Makes the serials 0000P001C0100001 to 0000P001C0100010. The list takes the article P001 and
    // the colour C010 out of them, so the ten fall into one row. The IDs 1 to 10 are free because
    // the table has just been emptied.
    sql(q("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 10) DO BEGIN INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, "
          "ARTICOLO, QUANTITA, SERIALE) VALUES (:I, %1, 'K3', 1, '0000P001C010' || LPAD(:I, 4, '0')); I = I + 1; END END")
            .arg(a));
    sql(q("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA, SERIALE) VALUES (11, %1, 'K3', 1, '0000P001C0109999')")
            .arg(b));
    sql(q("UPDATE PKLISTCOLLI SET ANNULLATO = 1 WHERE ID = %1").arg(b));
    warf::Schema t;
    // The fixture makes the tables of the other two prints, so those of this list are added here,
    // on the test's own attachment.
    for (const warf::TableDecl& x : warf::TabellePackingListSeriali()) t.table(x.name) = x;
    inst.applyCompanySchema(t);
    stampa->Lancia = [this](const QString& r) {
        richiesta = r;
        const QString s = QString::number(stampa->UltimaSessione);
        righe = val(q("SELECT LIST(R, '|') FROM (SELECT NRIGA || ':' || TIPORIGA || ':' || COALESCE(PROGRESSIVOCOLLO, '') || ':' "
                      "|| COALESCE(COLLO, '') || ':' || COALESCE(ARTICOLO, '') || ':' || COALESCE(COLORE, '') || ':' || "
                      "COALESCE(QUANTITA, '') || ':' || COALESCE(TOTPAIA, '') AS R FROM ST_DDT_PKLIST_R WHERE "
                      "CODICESESSIONE = %1 ORDER BY NRIGA)")
                        .arg(s));
        testata = val(q("SELECT RAGSOC || ':' || INFO3 FROM ST_DDT_PKLIST_T WHERE CODICESESSIONE = %1").arg(s));
        return true;
    };
    doc.TabellaTestata = q("DDT");
    ASSERT_TRUE(stampa->StampaSeriali(doc, int(warf::TModoStampaPkList::MultiOpzione)))
        << messaggi.texts().join(q(" / ")).toStdString();
    // Five rows: the carton's heading, the line after it, the article row with 10 serials, the
    // carton's end and the grand total of 10.
    EXPECT_EQ(righe.toStdString(), "1:1:Collo N.1 di 2:A::::|2:4::::::|3:2:::Magl P001:C010:10:|4:3::::::|5:5::::::10");
    EXPECT_EQ(testata.toStdString(), "Export Ltd:Ordine web 55");
    EXPECT_EQ(richiesta, richiestaAttesa("/opt/warf/bin/Report/STPACKINGLIST.LST", "ST_DDT_PKLIST_T", "ST_DDT_PKLIST_R",
                                         "StampaMultiOpzDiretta"));
    // Kept to show that the next print draws a session of its own instead of using this number
    // again.
    const int sessione = stampa->UltimaSessione;
    EXPECT_EQ(val(q("SELECT (SELECT COUNT(*) FROM ST_DDT_PKLIST_T) + (SELECT COUNT(*) FROM ST_DDT_PKLIST_R) FROM RDB$DATABASE")),
              q("0"));
    // A mode outside the three asks for no action.
    ASSERT_TRUE(stampa->StampaSeriali(doc, 3));
    EXPECT_NE(stampa->UltimaSessione, sessione);
    EXPECT_FALSE(richiesta.contains(q("Diretta>"))) << richiesta.toStdString();
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(q(" / ")).toStdString();
}

} // namespace
