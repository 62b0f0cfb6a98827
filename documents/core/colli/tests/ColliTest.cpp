/*
 * Runs the carton calls of the documents data module against a test archive and reads the tables
 * back with SQL. Cartons are made through the module, so their numbers, codes and IDs come from
 * the code under test, while contents and cancelled cartons are inserted by hand to reach states
 * the calls would not produce. Most checks pair the answer of a call with the stored rows, and on
 * failure with the message shown and the SQL error log. The order of calls within a test matters,
 * since each new carton's number depends on the cartons still there.
 */
#include <QFile>

#include "documents/core/colli/tests/ArchivioColli.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace {

// The document's ID, which keys the cartons together with the line. The number "7" that aggiungi
// passes is stored with the carton but plays no part in finding it.
const QString kDoc = QStringLiteral("10");
const QString kLinea = QStringLiteral("DDT1");

class Colli : public ArchivioColli {
protected:
    // Adds a carton with a fixed date and number, total -1 and one copy. A refusal is recorded as
    // a failure but does not stop the test, and the ID returned is then whatever the call left in
    // it.
    QString aggiungi(warf::TDataModuleLert& m, const QString& doc = kDoc)
    {
        QString id;
        EXPECT_TRUE(m.AggiungiEtichettaPkList(doc, kLinea, QStringLiteral("15/03/2024"), QStringLiteral("7"), -1, 1, id));
        return id;
    }
    int numero(const QString& id) { return val(QStringLiteral("SELECT PROGINCOLLIDOC FROM PKLISTCOLLI WHERE ID = ") + id).toInt(); }
    // The article is quoted here, but extension, quantity, dimensions and weight go into the
    // statement as they are. A caller therefore passes SQL text: NULL, a number, or a string with
    // its own quotes such as 'M'. This lets a test tell a NULL from a stored empty string.
    void contenuto(const QString& collo, const QString& articolo, const QString& estensione, const QString& quantita,
                   const QString& dimensioni = QStringLiteral("NULL"), const QString& peso = QStringLiteral("NULL"))
    {
        sql(QStringLiteral("INSERT INTO PKLISTARTICOLI (IDCOLLO, ARTICOLO, ESTENSIONE, QUANTITA, DIMENSIONI, PESO) "
                           "VALUES (%1, '%2', %3, %4, %5, %6)")
                .arg(collo, articolo, estensione, quantita, dimensioni, peso));
    }
};

TEST_F(Colli, CodeIsThePrefixAndTheIdFilledToTheWidthNeverCut)
{
    struct Caso {
        const char* prefisso;
        // As with the prefix, nullptr leaves the setting out of the table, which is a different
        // case from a setting stored as an empty string.
        const char* larghezza;  // nullptr: setting absent
        const char* id;
        const char* codice;
    };
    // An absent width and the unreadable "abc" both give six digits, so 1234 becomes 001234. A
    // width of 8 gives 00001234, and a width of 0 adds no zeros, so 5 stays 5.
    const Caso casi[] = {
        {nullptr, nullptr, "1234", "001234"},
        {"C", nullptr, "1234", "C001234"},
        {"C", "abc", "1234", "C001234"},
        {"C", "8", "1234", "C00001234"},
        // An ID longer than the width keeps every digit: cut to six, 12345678
        // and 12345699 would print the same code.
        {"C", nullptr, "12345678", "C12345678"},
        {"C", "6", "12345699", "C12345699"},
        {"", "0", "5", "5"},
    };
    for (const Caso& c : casi) {
        // Emptied on each round, or the prefix and width of the previous case would still be there
        // for a case that wants them absent.
        sql(QStringLiteral("DELETE FROM TABX"));
        if (c.prefisso) impostazione(QStringLiteral("PrefissoCollo"), QString::fromLatin1(c.prefisso));
        if (c.larghezza) impostazione(QStringLiteral("NCarRiempCollo"), QString::fromLatin1(c.larghezza));
        warf::TDataModuleLert& m = modulo();
        EXPECT_EQ(m.FormattaCodiceCollo(QString::fromLatin1(c.id)), QString::fromLatin1(c.codice)) << c.id;
    }
}

// A new carton takes the highest number in use plus one, and gaps are not filled. Numbers 1, 2, 3
// lose 3 and the next carton is 3 again; then 2 is deleted and the next is 4, because 3 is still
// there. The cartons left are 1, 3 and 4, hence the total of 3.
TEST_F(Colli, CartonsAreNumberedAfterTheHighestLiveOne)
{
    impostazione(QStringLiteral("PrefissoCollo"), QStringLiteral("C"));
    warf::TDataModuleLert& m = modulo();
    const QString c1 = aggiungi(m);
    EXPECT_EQ(numero(c1), 1);
    // The expected code is built from the carton's ID, not from its number within the document:
    // prefix "C" and the ID filled with zeros to six digits.
    EXPECT_EQ(val(QStringLiteral("SELECT CODICE FROM PKLISTCOLLI WHERE ID = ") + c1), QStringLiteral("C") + c1.rightJustified(6, QLatin1Char('0')));
    // Stored as the caller gave it: -1 total, one copy, no second serial or type.
    EXPECT_EQ(val(QStringLiteral("SELECT TOTCOLLIDOC || '/' || COPIEETICHETTA || '/' || COALESCE(SERIALE2CARTONE, 'N') "
                                 "|| '/' || COALESCE(TIPOCARTONE, -9) || '/' || NUMERODOC || '/' || DATADOC || '/' || IDDOC "
                                 "|| '/' || LINEADOC FROM PKLISTCOLLI WHERE ID = ") + c1),
              QStringLiteral("-1/1/N/-9/7/2024-03-15/10/DDT1"));
    const QString c2 = aggiungi(m);
    const QString c3 = aggiungi(m);
    EXPECT_EQ(numero(c2), 2);
    EXPECT_EQ(numero(c3), 3);
    // Another document numbers on its own.
    EXPECT_EQ(numero(aggiungi(m, QStringLiteral("11"))), 1);

    ASSERT_TRUE(m.EliminaEtichettaPkList(kDoc, kLinea, c3));
    EXPECT_EQ(numero(aggiungi(m)), 3);
    ASSERT_TRUE(m.EliminaEtichettaPkList(kDoc, kLinea, c2));
    EXPECT_EQ(numero(aggiungi(m)), 4);
    EXPECT_EQ(m.TotPkListColli(kDoc, kLinea), 3);

    // The long form stores second serial, type and copies; 0 copies is NULL.
    QString id;
    ASSERT_TRUE(m.AggiungiEtichettaPkList2(kDoc, kLinea, QStringLiteral("15/03/2024"), QStringLiteral("7"),
                                           QStringLiteral("BOX9"), QStringLiteral("4"), 5, 0, id));
    EXPECT_EQ(val(QStringLiteral("SELECT SERIALE2CARTONE || '/' || TIPOCARTONE || '/' || TOTCOLLIDOC || '/' || "
                                 "COALESCE(COPIEETICHETTA, -9) FROM PKLISTCOLLI WHERE ID = ") + id),
              QStringLiteral("BOX9/4/5/-9"));
}

// Cancelled cartons share the live one's document and line and hold the same article. A query that
// forgot the ANNULLATO condition would therefore show up as a wrong count, a longer info text or a
// wrong next number.
TEST_F(Colli, CancelledCartonsAreIgnoredEverywhere)
{
    warf::TDataModuleLert& m = modulo();
    const QString vivo = aggiungi(m);
    contenuto(vivo, QStringLiteral("MAGLIA"), QStringLiteral("NULL"), QStringLiteral("2"));
    // Both 1 and 2 mean cancelled, so a test for the value 1 alone would not be enough. The two
    // cartons get IDs 501 and 502 and the same number 9.
    for (const char* annullato : {"1", "2"}) {
        const QString id = QString::number(500 + QString::fromLatin1(annullato).toInt());
        sql(QStringLiteral("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, PROGINCOLLIDOC, ANNULLATO) "
                           "VALUES (%1, 'X%1', 'DDT1', 10, 9, %2)").arg(id, QString::fromLatin1(annullato)));
        contenuto(id, QStringLiteral("MAGLIA"), QStringLiteral("NULL"), QStringLiteral("4"));
    }
    // A live carton may have 0 in ANNULLATO as well as NULL. This one now has 0, and the carton
    // added further down keeps what the module stores.
    sql(QStringLiteral("UPDATE PKLISTCOLLI SET ANNULLATO = 0 WHERE ID = ") + vivo);

    EXPECT_EQ(m.TotPkListColli(kDoc, kLinea), 1);
    EXPECT_EQ(m.TotColliPkListArticoli(kDoc, kLinea), 1);
    // Filled beforehand to show that a failed lookup empties the result, so a caller cannot go on
    // with the code of an earlier carton.
    QString codice = QStringLiteral("vecchio");
    EXPECT_FALSE(m.OttieniCodicePkListColli(kDoc, kLinea, 9, codice));
    EXPECT_TRUE(codice.isEmpty());
    EXPECT_TRUE(m.OttieniCodicePkListColli(kDoc, kLinea, 1, codice));
    EXPECT_EQ(codice, m.FormattaCodiceCollo(vivo));
    QString info;
    m.CaricaInfoPackingList(kDoc, kLinea, QStringLiteral("MAGLIA"), QString(), info);
    EXPECT_EQ(info, QStringLiteral("1=2;"));
    EXPECT_EQ(numero(aggiungi(m)), 2);   // not 10: carton 9 is cancelled
    ASSERT_TRUE(m.AnnullaTotColliDocPkListColli(kDoc, kLinea));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM PKLISTCOLLI WHERE TOTCOLLIDOC = -1")), QStringLiteral("2"));
    // The cancelled cartons were inserted without a total. Their two NULLs show that voiding the
    // totals left them alone.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM PKLISTCOLLI WHERE TOTCOLLIDOC IS NULL")), QStringLiteral("2"));
}

// The text holds items "number=quantity", then D for dimensions and P for weight, each ended by a
// semicolon. Decimals are written with a comma, so 2.25 gives "P=2,25;".
TEST_F(Colli, ArticleInfoListsNumberQuantityDimensionsAndWeight)
{
    warf::TDataModuleLert& m = modulo();
    const QString c1 = aggiungi(m);
    const QString c2 = aggiungi(m);
    contenuto(c2, QStringLiteral("MAGLIA"), QStringLiteral("NULL"), QStringLiteral("5"), QStringLiteral("'40x30x20'"));
    // The dimensions are an empty string here, not NULL, and still produce no D item. The
    // extension 'M' keeps this row apart from the one without extension in the second carton.
    contenuto(c1, QStringLiteral("MAGLIA"), QStringLiteral("'M'"), QStringLiteral("1.5"), QStringLiteral("''"), QStringLiteral("2.25"));
    contenuto(c1, QStringLiteral("GONNA"), QStringLiteral("''"), QStringLiteral("3"));

    struct Caso {
        const char* articolo;
        const char* estensione;
        const char* atteso;
    };
    const Caso casi[] = {
        {"MAGLIA", "", "2=5;D=40x30x20;"},
        {"MAGLIA", "M", "1=1,5;P=2,25;"},
        // The empty extension matches NULL only, not a stored ''.
        {"GONNA", "", ""},
        {"PANTALONE", "", ""},
    };
    for (const Caso& c : casi) {
        QString info = QStringLiteral("vecchio");
        m.CaricaInfoPackingList(kDoc, kLinea, QString::fromLatin1(c.articolo), QString::fromLatin1(c.estensione), info);
        EXPECT_EQ(info, QString::fromLatin1(c.atteso)) << c.articolo << "/" << c.estensione;
    }
    // The carton's pieces are summed over all its articles and the sum is rounded as a whole: 4.5
    // becomes 5. A carton without contents answers 0 further down.
    EXPECT_EQ(m.VerificaColloPkListArticoli(c1), 5);   // 1.5 + 3 rounded
    EXPECT_EQ(m.VerificaColloPkListArticoli(c2), 5);
    EXPECT_EQ(m.VerificaColloPkListArticoli(aggiungi(m)), 0);
}

TEST_F(Colli, DeletingACartonDeletesItsContentAndFreeCartonsGoHighestFirst)
{
    warf::TDataModuleLert& m = modulo();
    std::vector<QString> c;
    for (int i = 0; i < 6; ++i) c.push_back(aggiungi(m));
    contenuto(c[0], QStringLiteral("MAGLIA"), QStringLiteral("NULL"), QStringLiteral("1"));
    contenuto(c[2], QStringLiteral("MAGLIA"), QStringLiteral("NULL"), QStringLiteral("1"));
    contenuto(c[2], QStringLiteral("GONNA"), QStringLiteral("NULL"), QStringLiteral("1"));

    // c[2] holds two articles, so both content rows must go with it. Rows left behind would point
    // to a carton that no longer exists.
    ASSERT_TRUE(m.EliminaEtichettaPkList(kDoc, kLinea, c[2]));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM PKLISTARTICOLI WHERE IDCOLLO = ") + c[2]), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM PKLISTCOLLI WHERE ID = ") + c[2]), QStringLiteral("0"));

    // Empty: c1, c3, c4, c5. Two go, the highest IDs.
    ASSERT_TRUE(m.EliminaEtichetteLiberePkList(kDoc, kLinea, 2));
    // Of the four empty cartons c[5] and c[4] are deleted. c[0] stays because it has contents,
    // c[1] and c[3] because the request for two was already met.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM PKLISTCOLLI ORDER BY ID)")),
              QStringList({c[0], c[1], c[3]}).join(QLatin1Char(',')));
    EXPECT_TRUE(m.EliminaEtichetteLiberePkList(QStringLiteral("99"), kLinea, 5));   // nothing free: true
    EXPECT_EQ(m.TotColliPkListArticoli(kDoc, kLinea), 1);
}

TEST_F(Colli, ALockedCartonIsNotWaitedForAndStaysWithItsContent)
{
    plat::ScriptedMessages msg;
    warf::TDataModuleLert& m = modulo();
    const QString id = aggiungi(m);
    contenuto(id, QStringLiteral("MAGLIA"), QStringLiteral("NULL"), QStringLiteral("1"));
    // The log of an earlier test must go first, otherwise the check that it exists would pass
    // without this test having written it.
    QFile::remove(warf::CartellaErroreSql() + QStringLiteral("/Errore.sql"));

    // Another user holds the carton row.
    warf::TDataModuleLert& altro = modulo();
    warf::TTabXForm* ctx = altro.Contesto();
    // The second module's connection updates the row without changing it and leaves the
    // transaction open, which is enough to hold the row. A delete that waited for it would hang
    // the test, since the rollback comes later on the same thread.
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    plat::Statement s(&ctx->IBDatabase1, &tr);
    s.setSql(QStringLiteral("UPDATE PKLISTCOLLI SET ID = ID WHERE ID = ") + id);
    s.execute();

    EXPECT_FALSE(m.EliminaEtichettaPkList(kDoc, kLinea, id));
    EXPECT_EQ(msg.texts().value(0), QStringLiteral("Errore interno durante l'eliminazione del collo ") + id);
    EXPECT_FALSE(m.AnnullaTotColliDocPkListColli(kDoc, kLinea));
    EXPECT_EQ(msg.texts().size(), 1);   // voiding the totals fails silently
    EXPECT_TRUE(QFile::exists(warf::CartellaErroreSql() + QStringLiteral("/Errore.sql")));
    tr.rollback();
    // Contents and carton are both still there, so a delete that fails on the carton row must not
    // leave its contents already removed.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM PKLISTARTICOLI WHERE IDCOLLO = ") + id), QStringLiteral("1"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM PKLISTCOLLI WHERE ID = ") + id), QStringLiteral("1"));
}

// Each case has one bad value: document ID, date, number, line or carton type. Every one is told
// with its own message, and the carton ID given back is empty even though the caller passed in an
// old value.
TEST_F(Colli, BadInputIsRefusedBeforeAnyStatement)
{
    plat::ScriptedMessages msg;
    warf::TDataModuleLert& m = modulo();
    struct Caso {
        const char* doc;
        const char* linea;
        const char* data;
        const char* numero;
        const char* tipo;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"10x", "DDT1", "15/03/2024", "7", "", "Attenzione: l'ID del documento \"10x\" non è un numero intero"},
        {"10", "DDT1", "31/02/2024", "7", "", "Attenzione: la data del documento \"31/02/2024\" non è una data valida (gg/mm/aaaa)"},
        {"10", "DDT1", "15/03/2024", "1234567890123", "", "Attenzione: il numero del documento \"1234567890123\" supera i 12 caratteri"},
        {"10", "LINEATROPPOLUNGA", "15/03/2024", "7", "", "Attenzione: la linea del documento \"LINEATROPPOLUNGA\" supera i 10 caratteri"},
        {"10", "DDT1", "15/03/2024", "7", "A", "Attenzione: il tipo cartone \"A\" non è un numero intero"},
    };
    for (const Caso& c : casi) {
        msg.clear();
        QString id = QStringLiteral("vecchio");
        EXPECT_FALSE(m.AggiungiEtichettaPkList2(QString::fromLatin1(c.doc), QString::fromLatin1(c.linea),
                                                QString::fromLatin1(c.data), QString::fromLatin1(c.numero), QString(),
                                                QString::fromLatin1(c.tipo), -1, 1, id));
        EXPECT_TRUE(id.isEmpty());
        EXPECT_EQ(msg.texts().value(0), QString::fromUtf8(c.messaggio));
    }
    // Read after all the refused cases together, so a row written by any one of them would be seen
    // here.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM PKLISTCOLLI")), QStringLiteral("0"));
    // No generator value spent on refused input.
    EXPECT_EQ(val(QStringLiteral("SELECT GEN_ID(IDPKLISTCOLLICOUNTER, 0) FROM RDB$DATABASE")), QStringLiteral("0"));

    // A failed insert (no generator) shows the internal error.
    sql(QStringLiteral("DROP SEQUENCE IDPKLISTCOLLICOUNTER"));
    msg.clear();
    QString id;
    EXPECT_FALSE(m.AggiungiEtichettaPkList(kDoc, kLinea, QStringLiteral("15/03/2024"), QStringLiteral("7"), -1, 1, id));
    EXPECT_TRUE(msg.texts().value(0).startsWith(QStringLiteral("Errore interno durante l'aggiunta di un nuovo collo\r")));
}

} // namespace
