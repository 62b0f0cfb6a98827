// The copy of an order into a customer's e-commerce database, against a
// MariaDB server started by the test and the completion page served by the
// tests' HTTP service: the rows written with the references of the
// description rows, the mark, the questions, and a failure that leaves
// nothing online.
#include <gtest/gtest.h>

#include <memory>

#include "channels/orders/EsportaWebLunaro.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/servers/ServerHttp.h"
#include "testing/servers/ServerMariaDB.h"

using namespace warf;

// Runs the export on an archive order and then looks at what it can touch: the rows in the MariaDB
// table, the INFO1 mark on the local order, the requests received by the completion page and the
// messages shown. The fixture rebuilds the remote table before each test, because the server is
// shared, and points the user's settings at the local servers. Answers to questions are queued
// before the export starts, and messages are cleared between two exports whose texts are compared.
// The rule test at the top needs no server.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(WebExportRules, DatesAndTheReferencesOfDescriptionRows)
{
    // Day/month/year becomes year-month-day and a time is kept. A date already in the remote form
    // is not recognised and gives an empty text.
    EXPECT_EQ(DataRemota("30/09/2024"), "2024-09-30");
    EXPECT_EQ(DataRemota("30/09/2024 10:15:00"), "2024-09-30 10:15:00");
    EXPECT_EQ(DataRemota(""), "");
    EXPECT_EQ(DataRemota("2024-09-30"), "");

    // One structure is passed from row to row, and a recognised text replaces just its own field.
    // Of "Factory B2" the first letter counts, "Articolo" changes nothing, and neither case nor
    // extra blanks matter: "FACTORY  c" turns B into c while 4471 stays.
    TRiferimentiRiga r;
    AggiornaRiferimenti("Factory B2", r);
    AggiornaRiferimenti("Articolo", r);
    EXPECT_EQ(r.Fabbrica, "B");
    EXPECT_EQ(r.RifOrdine, "");
    AggiornaRiferimenti("  rif. ord. 4471 ", r);
    AggiornaRiferimenti("FACTORY  c", r);
    EXPECT_EQ(r.RifOrdine, "4471");
    EXPECT_EQ(r.Fabbrica, "c");
}

class EsportaWebLunaroTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        // A machine without MariaDB skips the tests, while an installed server that does not start
        // is a failure. Skipping leaves SetUp here, and the test body is not run.
        if (!db().Installato()) GTEST_SKIP() << db().Motivo().toStdString();
        ASSERT_TRUE(db().Avviato()) << db().Motivo().toStdString();
        // The customer's table may refuse NULLs: what is empty goes as an empty text.
        db().Esegui("DROP TABLE IF EXISTS ArticoliOrdini; CREATE TABLE ArticoliOrdini (dataOrdine VARCHAR(20), "
                    "numeroOrdine VARCHAR(20), dataConsegna VARCHAR(20), nRiga VARCHAR(10), nomeCliente VARCHAR(100) NOT NULL, "
                    "ordineCliente VARCHAR(60) NOT NULL, codiceArticolo VARCHAR(30), f VARCHAR(1) NOT NULL, descrizione VARCHAR(200), "
                    "mqOrdinati DECIMAL(15,4)) ENGINE=InnoDB");
        impostazione("HOSTDB", QStringLiteral("127.0.0.1:%1").arg(db().Porta()), utente);
        impostazione("COMMERCEDB", db().Database(), utente);
        impostazione("USERDB", db().Utente(), utente);
        impostazione("HOSTWEBORDINI", web.Indirizzo(), utente);
        TTabXForm* ctx = *contesto(utente);
        ASSERT_TRUE(SettaValoreTabXProtetto(ctx, "PWDDB", db().Password(), true));
        sql("UPDATE CLIENTI SET RAGSOC = 'Rossi Spa' WHERE CODICE = '1000'");
        id = ordine(QStringLiteral("ORD"), "0031", QDate(2024, 9, 2));
        sql(QStringLiteral("UPDATE ORDC SET DATACONSEGNA = '2024-09-30' WHERE ID = %1").arg(id));
        // Rows 1 and 2 have no article: they carry the factory and the customer's reference for
        // the article rows 3 and 4, so they must come before them.
        rigaOrdine(id, 1, QString(), "Factory B2", 0, 0);
        rigaOrdine(id, 2, QString(), "Rif. Ord. 4471", 0, 0);
        rigaOrdine(id, 3, "ART3", "Articolo tre", 2.5, 10);
        rigaOrdine(id, 4, "ART4", "Articolo quattro", 1, 10);
    }
    // One server for the whole suite: starting one costs seconds.
    static testing_support::ServerMariaDB& db()
    {
        static testing_support::ServerMariaDB s;
        return s;
    }
    bool esporta()
    {
        TEsportaWebLunaro e(contesto(utente));
        return e.EsportaOrdine(QString::number(id));
    }
    QString online() { return db().Esegui("SELECT COUNT(*) FROM ArticoliOrdini"); }
    QString info1() { return val(QStringLiteral("SELECT COALESCE(INFO1, '') FROM ORDC WHERE ID = %1").arg(id)); }

    testing_support::ServerHttp web;
    plat::ScriptedMessages messaggi;
    qint64 id = 0;
};

TEST_F(EsportaWebLunaroTest, TheArticleRowsGoOnlineWithTheReferencesOfTheRowsBeforeThem)
{
    ASSERT_TRUE(esporta()) << messaggi.texts().join(" / ").toStdString();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" / ").toStdString();
    // Rows 1 and 2 are not written themselves, but their B and 4471 stand in both article rows,
    // which keep their numbers 3 and 4. CONCAT_WS leaves out NULL columns, so a NULL would show as
    // a shorter line.
    EXPECT_EQ(db().Esegui("SELECT CONCAT_WS('|', dataOrdine, numeroOrdine, dataConsegna, nRiga, nomeCliente, ordineCliente, "
                          "codiceArticolo, f, descrizione, mqOrdinati) FROM ArticoliOrdini ORDER BY nRiga"),
              "2024-09-02|0031|2024-09-30|3|Rossi Spa|4471|ART3|B|Articolo tre|2.5000\n"
              "2024-09-02|0031|2024-09-30|4|Rossi Spa|4471|ART4|B|Articolo quattro|1.0000");
    EXPECT_EQ(info1(), "1");
    const auto richieste = web.Richieste();
    // The page is called once for the order, not once for each of its 2 rows.
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_EQ(richieste[0].metodo, "GET");
    EXPECT_EQ(richieste[0].percorso, "/esportaWebCompletato.php?rifOrdine=4471");
}

TEST_F(EsportaWebLunaroTest, WithoutAReferenceNoWritesNothing)
{
    sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    // Without row 2 no reference is found and the user is asked. No stops the export before the
    // remote table, the mark or the page is touched.
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(esporta());
    EXPECT_EQ(messaggi.texts(), QStringList{"Manca Rif. Ord. nel testo del documento. Proseguo lo stesso?"});
    EXPECT_EQ(online(), "0");
    EXPECT_EQ(info1(), "");
    EXPECT_TRUE(web.Richieste().isEmpty());
}

TEST_F(EsportaWebLunaroTest, WithoutReferenceFactoryOrCustomerYesWritesEmptyTexts)
{
    sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND NRIGA < 3").arg(id));
    sql(QStringLiteral("UPDATE ORDC SET CODICECLIENTE = NULL WHERE ID = %1").arg(id));
    messaggi.answer(plat::mrYes);
    ASSERT_TRUE(esporta()) << messaggi.texts().join(" / ").toStdString();
    // CONCAT gives NULL as soon as one part is NULL, so the bracketed text proves that the
    // customer, reference and factory columns hold empty texts.
    EXPECT_EQ(db().Esegui("SELECT CONCAT(nRiga, '[', nomeCliente, '|', ordineCliente, '|', f, ']') FROM ArticoliOrdini ORDER BY nRiga"),
              "3[||]\n4[||]");
    EXPECT_EQ(info1(), "1");
    const auto richieste = web.Richieste();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_EQ(richieste[0].percorso, "/esportaWebCompletato.php?rifOrdine=");
}

// The remote table knows an order by date and number: rows there of an
// order of another line exported with both are not this order's.
TEST_F(EsportaWebLunaroTest, RowsOnlineOfAnotherLinesOrderOfTheSameNumberAndDateAreLeftAlone)
{
    // Same number and date as the fixture's order but line ORD2, with one article row: the remote
    // table now holds 1 row that the fixture's order could take for its own.
    const qint64 altro = ordine(QStringLiteral("ORD2"), "0031", QDate(2024, 9, 2));
    sql(QStringLiteral("UPDATE ORDC SET DATACONSEGNA = '2024-09-30' WHERE ID = %1").arg(altro));
    rigaOrdine(altro, 1, QString(), "Rif. Ord. 9000", 0, 0);
    rigaOrdine(altro, 2, "ART9", "Articolo nove", 1, 10);
    ASSERT_TRUE(TEsportaWebLunaro(contesto(utente)).EsportaOrdine(QString::number(altro)));
    ASSERT_EQ(online(), "1");

    // The clash must be found with and without the mark: unmarked, the row could pass for an
    // export whose mark was lost; marked, for an earlier export to delete.
    for (const QString& mark : {QString(), QStringLiteral("1")}) {
        SCOPED_TRACE(mark.toStdString());
        sql(QStringLiteral("UPDATE ORDC SET INFO1 = %1 WHERE ID = %2").arg(mark.isEmpty() ? "NULL" : "'1'").arg(id));
        messaggi.clear();
        // Yes is queued in case the deletion is asked: a question wrongly put would then remove
        // the other order's row, and online() would show it.
        messaggi.answer(plat::mrYes);
        EXPECT_FALSE(esporta());
        ASSERT_EQ(messaggi.texts().size(), 1);
        EXPECT_EQ(messaggi.texts()[0],
                  QString::fromUtf8("Online ci sono righe con numero ordine 0031 e data 02/09/2024, ma con lo stesso numero e la "
                                    "stessa data è già stato esportato l'ordine della linea ORD2: il database web non distingue i "
                                    "due ordini. Esportazione non effettuata: verificare online a quale ordine appartengono "
                                    "quelle righe."));
        EXPECT_EQ(online(), "1");
        EXPECT_EQ(info1(), mark);
    }
}

TEST_F(EsportaWebLunaroTest, ASecondUserExportingTheOrderMeanwhileIsToldAndWritesNothing)
{
    // Held as another job would hold it, under the export's own name and order id; with a
    // different name or id the two would not meet.
    TMarcaInCorso marca(contesto(utente)[0]->IBDatabase1, QStringLiteral("EXPORTWEB_ORDC"), id, 2);
    ASSERT_EQ(marca.Prendi(), TMarcaInCorso::TEsito::Presa);
    EXPECT_FALSE(esporta());
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Esportazione dell'ordine già in corso da parte di un altro "
                                                              "utente: riprovare quando sarà terminata")});
    EXPECT_EQ(online(), "0");
    EXPECT_EQ(info1(), "");
    EXPECT_TRUE(web.Richieste().isEmpty());
    marca.Rilascia();
    messaggi.clear();
    EXPECT_TRUE(esporta()) << "the mark is released with its holder's job";
    EXPECT_EQ(online(), "2");
}

// Wrong settings are told by the setting to check, never by the client
// library's text; nothing is marked.
TEST_F(EsportaWebLunaroTest, WrongSettingsNameTheSettingToCheck)
{
    const QString server = QStringLiteral("127.0.0.1:%1").arg(db().Porta());
    struct Caso {
        const char* nome;
        QString valore, atteso;
    };
    // Each case spoils one setting and leaves the others valid, so the message can be tied to it.
    const std::vector<Caso> casi = {
        {"HOSTDB", "", "Impostare il server del database web (HOSTDB) nelle impostazioni dell'utente"},
        {"HOSTWEBORDINI", "",
         "Impostare l'indirizzo della pagina di completamento degli ordini web (HOSTWEBORDINI) nelle impostazioni "
         "dell'utente"},
        {"HOSTDB", "127.0.0.1:1",
         "Server del database web 127.0.0.1:1 non raggiungibile: controllare l'indirizzo (HOSTDB) nelle impostazioni "
         "dell'utente e la connessione di rete"},
        {"USERDB", "nessuno",
         "Accesso al database web rifiutato: controllare l'utente (USERDB) e la password (PWDDB) nelle impostazioni "
         "dell'utente"},
        {"COMMERCEDB", "altro",
         "Il database web \"altro\" non esiste sul server " + server +
             " o l'utente non vi può accedere: controllare il nome (COMMERCEDB) nelle impostazioni dell'utente"},
    };
    TTabXForm* ctx = *contesto(utente);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        // The old value is put back after the case; otherwise the next one could fail on this
        // setting instead of its own.
        const QString prima = ctx->ValoreTabX(nome, true);
        ctx->SettaValoreTabX(nome, c.valore, true);
        messaggi.clear();
        EXPECT_FALSE(esporta());
        EXPECT_EQ(messaggi.texts(), QStringList{c.atteso});
        ctx->SettaValoreTabX(nome, prima, true);
    }
    EXPECT_EQ(online(), "0");
    // A completion page that cannot be reached: the order is online and marked, and the user is told.
    ctx->SettaValoreTabX(QStringLiteral("HOSTWEBORDINI"), QStringLiteral("127.0.0.1:1"), true);
    messaggi.clear();
    // False does not mean that nothing was written: both rows stay online and INFO1 is 1. The page
    // is called after the order is saved, so its failure undoes nothing.
    EXPECT_FALSE(esporta());
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(
                                    "Ordine esportato, ma la pagina di completamento non è stata chiamata:\r\rServer "
                                    "127.0.0.1:1 non raggiungibile: controllare l'indirizzo nelle impostazioni internet e "
                                    "la connessione di rete")});
    EXPECT_EQ(online(), "2");
    EXPECT_EQ(info1(), "1");
    // The mark is removed so that the last check shows the result of the next export alone. The
    // table is dropped at the end because online() cannot count without it; SetUp creates it
    // again.
    sql(QStringLiteral("UPDATE ORDC SET INFO1 = NULL WHERE ID = %1").arg(id));

    db().Esegui("DROP TABLE ArticoliOrdini");
    messaggi.clear();
    EXPECT_FALSE(esporta());
    EXPECT_EQ(messaggi.texts(), QStringList{"Il database web \"commercio\" non ha la tabella ArticoliOrdini: controllare il "
                                            "nome (COMMERCEDB) nelle impostazioni dell'utente"});
    EXPECT_EQ(info1(), "");
}

TEST_F(EsportaWebLunaroTest, AReadOnlyUserExportsNothing)
{
    TEsportaWebLunaro e(contesto(utenteRistretto));
    // The refusal is the single message: the user's right is checked before anything is asked or
    // sent.
    EXPECT_FALSE(e.EsportaOrdine(QString::number(id)));
    EXPECT_EQ(messaggi.texts(), QStringList{kUtenteNonAbilitato});
    EXPECT_EQ(online(), "0");
    EXPECT_EQ(info1(), "");
}

TEST_F(EsportaWebLunaroTest, WithoutADeliveryDateNothingIsAskedOfTheRemoteDatabase)
{
    sql(QStringLiteral("UPDATE ORDC SET DATACONSEGNA = NULL WHERE ID = %1").arg(id));
    // A server that does not exist: reaching it would be told.
    impostazione("HOSTDB", "127.0.0.1:1", utente);
    EXPECT_FALSE(esporta());
    EXPECT_EQ(messaggi.texts(), QStringList{"Impostare prima la data consegna"});
}

TEST_F(EsportaWebLunaroTest, AnExportedOrderAsksBeforeDeletingItsRowsAndAMissingMarkIsRealigned)
{
    ASSERT_TRUE(esporta());
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    // Marked and online: Yes deletes both rows, and the call returns false because it has exported
    // nothing itself. The next call writes the rows again.
    EXPECT_FALSE(esporta()) << "the user exports again afterwards";
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(
                                    "Ordine già esportato. Elimino i dati già esportati online? (ripetere poi l'export nuovamente)")});
    EXPECT_EQ(online(), "0");

    ASSERT_TRUE(esporta());
    // With rows online and no mark, the export sets INFO1 back to 1, tells the user and returns
    // true. The count stays at 2, where writing again would give 4.
    sql(QStringLiteral("UPDATE ORDC SET INFO1 = NULL WHERE ID = %1").arg(id));
    messaggi.clear();
    EXPECT_TRUE(esporta());
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Info1 non è allineato con il web procedo all'allineamento")});
    EXPECT_EQ(info1(), "1");
    EXPECT_EQ(online(), "2") << "nothing written twice";
}

TEST_F(EsportaWebLunaroTest, ARemoteFailureOnTheThirdRowLeavesNoRowOnline)
{
    // Rows 3 and 4 are accepted before row 5 is refused, so a count of 0 proves that the 2 rows
    // already written were taken back.
    rigaOrdine(id, 5, "ART3", "Articolo tre", 1, 10);
    // The remote table refuses the third article row.
    db().Esegui("ALTER TABLE ArticoliOrdini ADD CONSTRAINT riga_rifiutata CHECK (nRiga <> '5')");
    EXPECT_FALSE(esporta());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QString::fromUtf8("Esportazione non effettuata: nessuna riga dell'ordine è stata scritta online.")));
    // The constraint's name can come from the server's error alone, so that text must reach the
    // user after the plain sentence.
    EXPECT_TRUE(messaggi.texts()[0].contains("riga_rifiutata")) << messaggi.texts()[0].toStdString();
    EXPECT_EQ(online(), "0");
    EXPECT_EQ(info1(), "");
    EXPECT_TRUE(web.Richieste().isEmpty());
}

} // namespace
