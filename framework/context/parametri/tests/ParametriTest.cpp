/*
 * Checks how the call context reads and writes company settings in TABX, and how it handles
 * database generators. A row with no user is the general value and a row with a user number
 * belongs to that user; most tests set up such rows and compare what the context returns with what
 * is stored. Rows inserted through the installation are committed by another attachment, so tests
 * restart the main transaction where the context has to see them. The last test leaves that
 * restart out on purpose, to show that settings are read as committed at that moment.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "framework/context/parametri/tests/DittaProva.h"
#include "platform/db/Statement.h"

using testing_support::DittaProva;

namespace {
// Lists the rows of one setting as user=text, general row first as G, then by user number, for
// example "G=0,1=1" if the user's number is 1. A null text prints as <null>, which keeps it apart
// from an empty one. The name is pasted into the SQL, so it must contain no quote.
QString righe(DittaProva& d, const QString& nome)
{
    return d.inst.companyScalar(QStringLiteral("SELECT LIST(COALESCE(UTENTE, 'G') || '=' || COALESCE(TESTO, '<null>'), ',') "
                                               "FROM (SELECT UTENTE, TESTO FROM TABX WHERE NOME = '") +
                                nome + QStringLiteral("' ORDER BY UTENTE NULLS FIRST)"));
}
} // namespace

TEST(ParametriDitta, QuotesBecomeAcuteAccentsAndMissingSettingsReadEmpty)
{
    DittaProva d;
    auto& c = *d.ctx;
    EXPECT_EQ(c.ValoreTabX(QStringLiteral("Manca"), false), QString());
    // The accent is put in when the value is written, so the text read back differs from the one
    // passed in. Code that compares a setting with its original text must allow for this.
    ASSERT_TRUE(c.SettaValoreTabX(QStringLiteral("Nota"), QStringLiteral("l'ordine"), false));
    EXPECT_EQ(c.ValoreTabX(QStringLiteral("Nota"), false), QStringLiteral("l´ordine"));
    EXPECT_EQ(c.ValoreTabX(QStringLiteral("Nota"), true), QString()) << "only a general row: nothing for the user";
    // Text and memo are two columns of the same row: this write finds the row made above and fills
    // its memo, with the line break kept.
    ASSERT_TRUE(c.SettaValoreMTabX(QStringLiteral("Nota"), QStringLiteral("riga 'uno'\nriga due"), false));
    EXPECT_EQ(c.ValoreMTabX(QStringLiteral("Nota"), false), QStringLiteral("riga ´uno´\nriga due"));
    EXPECT_EQ(c.ValoreTabX(QStringLiteral("Nota"), false), QStringLiteral("l´ordine")) << "the memo write kept the text";

    // Empty texts: a new row with an empty value; an existing value emptied.
    ASSERT_TRUE(c.SettaValoreTabX(QStringLiteral("Vuoto"), QString(), false));
    // An empty text is stored as an empty string, not as null, which would print as "G=<null>".
    EXPECT_EQ(righe(d, QStringLiteral("Vuoto")), QStringLiteral("G="));
    ASSERT_TRUE(c.SettaValoreTabX(QStringLiteral("Nota"), QString(), false));
    EXPECT_EQ(righe(d, QStringLiteral("Nota")), QStringLiteral("G="));

    // Each write is committed: another attachment sees it.
    EXPECT_EQ(d.inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM TABX")), QStringLiteral("2"));
    // Five writes to two names leave two rows, each with its own CODICE, so a repeated write
    // reuses the row.
    EXPECT_EQ(d.inst.companyScalar(QStringLiteral("SELECT COUNT(DISTINCT CODICE) FROM TABX")), QStringLiteral("2"));
}

TEST(ParametriDitta, GeneralAndPerUserRows)
{
    DittaProva d;
    auto& c = *d.ctx;
    const QString u = QString::number(d.utente);
    // Three rows share one name: the current user's, user 77's and the general one. The general
    // row is inserted last, so a read that simply took the first row stored would be caught.
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (101, 'Stampante', 'HP', ") +
                       u + QStringLiteral(")"));
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (102, 'Stampante', 'EPSON', 77)"));
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (103, 'Stampante', 'GENERALE')"));
    d.rileggi();

    EXPECT_EQ(c.ValoreTabX(QStringLiteral("Stampante"), true), QStringLiteral("HP"));
    EXPECT_EQ(c.ValoreTabX(QStringLiteral("Stampante"), false), QStringLiteral("GENERALE"))
        << "a user's own value never stands for the company's";
    // Several settings in one read give what each general read gives, also
    // past the names one statement run takes (a window's opening reads
    // forty): the general row first, else the lowest user's.
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (105, 'SoloUtente', 'U', 77)"));
    // User 90 is inserted before user 40, so the expected QUARANTA can come only from ordering by
    // user number, not from insertion order.
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (106, 'DueUtenti', 'NOVANTA', 90)"));
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (107, 'DueUtenti', 'QUARANTA', 40)"));
    d.rileggi();
    const QStringList pochi = {QStringLiteral("Stampante"), QStringLiteral("SoloUtente"), QStringLiteral("Manca")};
    // Builds 21 names, 20 of them distinct: 16 missing ones, the four set up above and Stampante a
    // second time at the end. The known names sit at positions 9 to 12, so they fall around the
    // middle of the list.
    QStringList molti;
    for (int i = 0; i < 9; ++i) molti << QStringLiteral("Assente%1").arg(i);
    molti << QStringLiteral("SoloUtente") << QStringLiteral("DueUtenti") << QStringLiteral("Manca") << QStringLiteral("Stampante");
    for (int i = 9; i < 16; ++i) molti << QStringLiteral("Assente%1").arg(i);
    molti << QStringLiteral("Stampante");
    for (const QStringList& nomi : {pochi, molti}) {
        // The user's own values come with them from the same rows, as each
        // read for the user gives them.
        std::map<QString, QString> dellUtente;
        const std::map<QString, QString> valori = c.ValoriTabX(nomi, &dellUtente);
        // A name asked for twice gives one entry, and a missing name still gets an entry with an
        // empty value, so at() below cannot throw for a name in the list.
        ASSERT_EQ(valori.size(), size_t(QSet<QString>(nomi.begin(), nomi.end()).size()));
        ASSERT_EQ(dellUtente.size(), valori.size());
        for (const QString& n : nomi) {
            // The single read serves as the reference: reading many names at once must agree with
            // it name by name, both for the company and for the user.
            EXPECT_EQ(valori.at(n), c.ValoreTabX(n, false)) << n.toStdString();
            EXPECT_EQ(dellUtente.at(n), c.ValoreTabX(n, true)) << n.toStdString();
        }
        EXPECT_EQ(dellUtente.at(QStringLiteral("Stampante")), QStringLiteral("HP"));
        EXPECT_EQ(dellUtente.at(QStringLiteral("SoloUtente")), QString()) << "another user's row is not the user's";
        // With no general row the company read falls back to a user's row, here user 77's, while
        // the read for the current user stays empty.
        EXPECT_EQ(valori.at(QStringLiteral("SoloUtente")), QStringLiteral("U"));
        EXPECT_EQ(valori.at(QStringLiteral("Stampante")), QStringLiteral("GENERALE")) << nomi.size();
    }
    EXPECT_EQ(c.ValoriTabX(molti).at(QStringLiteral("DueUtenti")), QStringLiteral("QUARANTA"));
    // A setting is read wherever it stands in the list: at every place of
    // a statement's run, the first run's and the next one's.
    for (int posto = 0; posto <= 16; ++posto) {
        QStringList nomi;
        for (int i = 0; i < posto; ++i) nomi << QStringLiteral("Assente%1").arg(i);
        nomi << QStringLiteral("SoloUtente");
        EXPECT_EQ(c.ValoriTabX(nomi).at(QStringLiteral("SoloUtente")), QStringLiteral("U")) << posto;
    }

    ASSERT_TRUE(c.SettaValoreTabX(QStringLiteral("Stampante"), QStringLiteral("CANON"), true));
    EXPECT_EQ(righe(d, QStringLiteral("Stampante")),
              QStringLiteral("G=GENERALE,") + u + QStringLiteral("=CANON,77=EPSON")) << "only the user's row";
    // A general write also replaces values users had chosen: CANON, set just above, and EPSON of
    // user 77 both become PDF.
    ASSERT_TRUE(c.SettaValoreTabX(QStringLiteral("Stampante"), QStringLiteral("PDF"), false));
    EXPECT_EQ(righe(d, QStringLiteral("Stampante")), QStringLiteral("G=PDF,") + u + QStringLiteral("=PDF,77=PDF"))
        << "a general write sets the general row and every user's row";

    // A per-user write of a name the user lacks adds the user's row.
    ASSERT_TRUE(c.SettaValoreTabX(QStringLiteral("SoloGenerale"), QStringLiteral("0"), false));
    // The general row keeps 0 while the user gets a new row with 1; a per-user write does not
    // touch the company's value.
    ASSERT_TRUE(c.SettaValoreTabX(QStringLiteral("SoloGenerale"), QStringLiteral("1"), true));
    EXPECT_EQ(righe(d, QStringLiteral("SoloGenerale")), QStringLiteral("G=0,") + u + QStringLiteral("=1"));

    // The user's copy is seeded from the general value once.
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (104, 'Colore', 'rosso')"));
    d.rileggi();
    // The first call finds no row for the user, copies the general value into a new one and
    // returns it. The second finds that row, so the list below shows one user row and not two.
    EXPECT_EQ(c.ValoreTabXUserCheckGen(QStringLiteral("Colore")), QStringLiteral("rosso"));
    EXPECT_EQ(c.ValoreTabXUserCheckGen(QStringLiteral("Colore")), QStringLiteral("rosso"));
    EXPECT_EQ(righe(d, QStringLiteral("Colore")), QStringLiteral("G=rosso,") + u + QStringLiteral("=rosso"));
    // This read also writes: with no general value to copy, it still leaves a row for the user,
    // with a null text.
    EXPECT_EQ(c.ValoreTabXUserCheckGen(QStringLiteral("Nessuno")), QString());
    EXPECT_EQ(righe(d, QStringLiteral("Nessuno")), u + QStringLiteral("=<null>"));
}

TEST(ParametriDitta, WritesWithoutTheTableAnswerFalseWithoutMessages)
{
    // Uses the bare installation, not DittaProva, because that fixture would create TABX and the
    // failures tested here need the table to be absent.
    testing_support::TestInstallation inst;
    const int u = inst.addUser(QStringLiteral("mario"));
    plat::ScriptedMessages msgs;
    warf::TTabXForm c(nullptr, 0);
    c.SetUserPerNum(u);
    c.Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(), inst.companyFolder(), QString(), QString(),
                QString(), QString(), QString());
    ASSERT_TRUE(c.ConnettiDatabase1(QStringLiteral("Archivio")));
    // Drops whatever the connection may have shown, so the check below covers the two writes
    // alone.
    msgs.clear();
    EXPECT_FALSE(c.SettaValoreTabX(QStringLiteral("X"), QStringLiteral("1"), false));
    EXPECT_FALSE(c.SettaValoreMTabX(QStringLiteral("X"), QStringLiteral("1"), true));
    EXPECT_TRUE(msgs.texts().isEmpty());
    // Reads and writes fail differently: a write answers false, a read throws. An empty result
    // therefore means a missing or empty setting, not a broken table.
    EXPECT_THROW(c.ValoreTabX(QStringLiteral("X"), false), plat::DbError) << "read errors reach the caller";
}

TEST(ParametriDitta, ProjectScopedParameters)
{
    DittaProva d;
    auto& c = *d.ctx;
    plat::ScriptedMessages msgs;
    const QString p = QStringLiteral("200"), s = QStringLiteral("5");
    // The third argument is the name; without one nothing is added and no message appears.
    EXPECT_FALSE(c.AggiungiParametroInTabX(p, s, QString(), QStringLiteral("1"), QString(), QString(), QString(), QString(),
                                           QString()));
    EXPECT_FALSE(c.VerificaEsistenzaInTabX(p, s, QStringLiteral("Colonne")));
    // The number takes a decimal comma and the date has the day first: 12,5 is stored as 12.5,
    // which times 10 gives 125, and 05/03 gives month 3. The empty last level is stored as null,
    // printed as -1.
    ASSERT_TRUE(c.AggiungiParametroInTabX(p, s, QStringLiteral("Colonne"), QStringLiteral("12,5"), QStringLiteral("l'asse"),
                                          QStringLiteral("05/03/2024"), QStringLiteral("m'emo"), QStringLiteral("1"),
                                          QString()));
    EXPECT_TRUE(c.VerificaEsistenzaInTabX(p, s, QStringLiteral("Colonne")));
    // The situation is part of the key: the same project and name under situation 6 is a different
    // parameter.
    EXPECT_FALSE(c.VerificaEsistenzaInTabX(p, QStringLiteral("6"), QStringLiteral("Colonne")));
    EXPECT_EQ(d.inst.companyScalar(QStringLiteral(
                  "SELECT CODPROGETTO || '|' || CODSITUAZIONE || '|' || TIPO || '|' || CAST(NUMERO * 10 AS INTEGER) || '|' || TESTO || '|' || "
                  "EXTRACT(MONTH FROM DATA) || '|' || CAST(MEMO AS VARCHAR(20)) || '|' || LIVELLO1 || '|' || "
                  "COALESCE(LIVELLO2, -1) || '|' || UTENTE FROM TABX")),
              QStringLiteral("200|5|TBX|125|l´asse|3|m´emo|1|-1|") + QString::number(d.utente));
    // Adding a parameter that exists answers true, so true means that the parameter is there, not
    // that these values were stored.
    ASSERT_TRUE(c.AggiungiParametroInTabX(p, s, QStringLiteral("Colonne"), QStringLiteral("9"), QString(), QString(),
                                          QString(), QString(), QString()))
        << "an existing row is kept";
    EXPECT_EQ(d.inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM TABX")), QStringLiteral("1"));

    // Writing does not create a missing parameter: it answers false silently, so callers must add
    // it first.
    EXPECT_FALSE(c.ScriviParametroInTabX(p, s, QStringLiteral("Manca"), QString(), QStringLiteral("x"), QString(), QString()));
    // All four values are replaced together. The number 12,5 and the date stored earlier are lost
    // because they are passed empty, so a caller must pass again whatever it wants to keep.
    ASSERT_TRUE(c.ScriviParametroInTabX(p, s, QStringLiteral("Colonne"), QString(), QStringLiteral("nuovo"), QString(),
                                        QStringLiteral("memo")));
    EXPECT_EQ(d.inst.companyScalar(QStringLiteral("SELECT COALESCE(CAST(NUMERO AS INTEGER), -1) || '|' || TESTO || '|' || "
                                                  "COALESCE(DATA, 'nessuna') FROM TABX")),
              QStringLiteral("-1|nuovo|nessuna")) << "empty arguments store empty values";
    EXPECT_TRUE(msgs.texts().isEmpty());

    // Failures name the parameter.
    EXPECT_FALSE(c.AggiungiParametroInTabX(p, s, QStringLiteral("Data"), QString(), QString(), QStringLiteral("31/02/2024"),
                                           QString(), QString(), QString()));
    // "dodici" is not a number, so the update fails and shows a message, unlike the silent false
    // for a missing row. The row keeps its earlier values, as the load below still finds "nuovo".
    EXPECT_FALSE(c.ScriviParametroInTabX(p, s, QStringLiteral("Colonne"), QStringLiteral("dodici"), QString(), QString(),
                                         QString()));
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Errore interno di INSERT: impossibile aggiungere il parametro Data"),
                                         QStringLiteral("Errore interno di UPDATE: impossibile settare il parametro Colonne")}));

    // Loading into the call parameters: only a registered parameter.
    EXPECT_FALSE(c.CaricaParametroDaTabX(p, s, QStringLiteral("Colonne")));
    c.Inserisci(QStringLiteral("QRV"), QStringLiteral("Colonne"), QString(), QString(), QString(), QString(), QString(),
                QString(), QString());
    ASSERT_TRUE(c.CaricaParametroDaTabX(p, s, QStringLiteral("Colonne")));
    EXPECT_EQ(c.GetV(QStringLiteral("Colonne")), QStringLiteral("nuovo"));
    EXPECT_EQ(c.GetM(QStringLiteral("Colonne")), QStringLiteral("memo"));
}

TEST(ParametriDitta, ProjectScopedRowsOfTheUserReachTheCallParameters)
{
    DittaProva d;
    auto& c = *d.ctx;
    const QString u = QString::number(d.utente);
    // Each of the five rows stands for one case: a parameter not yet known, a known one with a
    // text but no memo, a known one with no values, another user's row and a row without the TBX
    // type.
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, TIPO, NOME, TESTO, MEMO, UTENTE) VALUES "
                                      "(1, 'TBX', 'Nuovo', 'a', 'ma', ") + u + QStringLiteral(")"));
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, TIPO, NOME, TESTO, UTENTE) VALUES (2, 'TBX', 'Noto', 'b', ") +
                       u + QStringLiteral(")"));
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, TIPO, NOME, UTENTE) VALUES (3, 'TBX', 'Svuotato', ") + u +
                       QStringLiteral(")"));
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, TIPO, NOME, TESTO, UTENTE) VALUES (4, 'TBX', 'Altrui', 'x', 77)"));
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (5, 'Ditta', 'y', ") + u +
                       QStringLiteral(")"));
    d.rileggi();
    c.Inserisci(QStringLiteral("TBX"), QStringLiteral("Noto"), QString(), QStringLiteral("vecchio"), QString(),
                QStringLiteral("memo vecchio"), QString(), QString(), u);
    c.Inserisci(QStringLiteral("TBX"), QStringLiteral("Svuotato"), QString(), QStringLiteral("vecchio"), QString(),
                QStringLiteral("memo vecchio"), QString(), QString(), u);
    // Rows of the current user with type TBX are merged into the call parameters; unknown names
    // are added. The last two rows must not get through: one fails on the user, the other on the
    // type.
    c.AggiornaParametriTabX();
    EXPECT_EQ(c.GetV(QStringLiteral("Nuovo")), QStringLiteral("a"));
    EXPECT_EQ(c.GetM(QStringLiteral("Nuovo")), QStringLiteral("ma"));
    EXPECT_EQ(c.GetV(QStringLiteral("Noto")), QStringLiteral("b"));
    // The row of Noto has a text but a null memo, so the text is replaced and the old memo stays.
    EXPECT_EQ(c.GetM(QStringLiteral("Noto")), QStringLiteral("memo vecchio")) << "empty values do not overwrite";
    // When a row has no value at all the rule turns round: the parameter is cleared, memo
    // included. Otherwise a setting emptied in the archive would keep its old value here.
    EXPECT_EQ(c.GetV(QStringLiteral("Svuotato")), QString()) << "all four empty: emptied";
    EXPECT_EQ(c.GetM(QStringLiteral("Svuotato")), QString());
    EXPECT_EQ(c.GetV(QStringLiteral("Altrui")), QString());
    EXPECT_EQ(c.GetV(QStringLiteral("Ditta")), QString());
}

TEST(Generatori, ConsecutiveValuesAndCheckedNames)
{
    DittaProva d;
    auto& c = *d.ctx;
    d.inst.companyExec(QStringLiteral("CREATE GENERATOR GEN_PROVA"));
    d.rileggi();
    // The starting value is taken as it comes; what matters is that each further call gives
    // exactly one more.
    const qint64 primo = c.ValoreGeneratore(QStringLiteral("GEN_PROVA")).toLongLong();
    // The lower-case name reaches the same generator: it continues the count where a separate one
    // would start its own.
    EXPECT_EQ(c.ValoreGeneratore(QStringLiteral("gen_prova")).toLongLong(), primo + 1);
    EXPECT_EQ(c.ValoreGeneratore(QStringLiteral("GEN_PROVA")).toLongLong(), primo + 2);
    EXPECT_THROW(c.ValoreGeneratore(QStringLiteral("GEN_MANCA")), plat::DbError);
    // Text that is not a plain generator name gives the same DbError as a generator that does not
    // exist.
    EXPECT_THROW(c.ValoreGeneratore(QStringLiteral("GEN_PROVA, 1) FROM RDB$DATABASE --")), plat::DbError);

    // Generators of a dataset's database.
    d.inst.companyExec(QStringLiteral("CREATE TABLE REGISTRO (ID INTEGER NOT NULL PRIMARY KEY)"));
    d.rileggi();
    plat::Query q(&c.IBDatabase1, &c.IBTransaction1);
    q.setSql(QStringLiteral("SELECT ID FROM REGISTRO"));
    q.open();
    warf::TTabXForm::TSegnalibro bm;
    bool conBm = false;
    EXPECT_FALSE(c.CheckGeneratore(q, QStringLiteral("GEN_REGISTRO")));
    // Creating a generator also refreshes the dataset, which is why the bookmark is passed and the
    // query must be open again afterwards.
    EXPECT_TRUE(c.CreaGeneratore(q, bm, conBm, nullptr, QStringLiteral("GEN_REGISTRO")));
    EXPECT_TRUE(q.active()) << "refreshed";
    EXPECT_TRUE(c.CheckGeneratore(q, QStringLiteral("GEN_REGISTRO")));
    EXPECT_FALSE(c.CreaGeneratore(q, bm, conBm, nullptr, QStringLiteral("GEN_REGISTRO"))) << "exists already";
    // Unlike ValoreGeneratore, the create and check calls answer false for a bad name and do not
    // throw.
    EXPECT_FALSE(c.CreaGeneratore(q, bm, conBm, nullptr, QStringLiteral("G; DROP TABLE REGISTRO")));
    EXPECT_FALSE(c.CheckGeneratore(q, QStringLiteral("G'")));
    EXPECT_TRUE(c.SetGeneratore(q, bm, conBm, nullptr, QStringLiteral("GEN_REGISTRO"), 41));
    // The generator is set to the last value used, not to the next one: after 41 the next value is
    // 42.
    EXPECT_EQ(c.ValoreGeneratore(QStringLiteral("GEN_REGISTRO")), QStringLiteral("42"));
    // Setting a missing generator does not create it, and the dataset is still open after the
    // failure.
    EXPECT_FALSE(c.SetGeneratore(q, bm, conBm, nullptr, QStringLiteral("GEN_NESSUNO"), 1));
    EXPECT_TRUE(q.active());
}

TEST(ParametriDitta, ASettingIsReadAsCommittedNowWithoutStartingTheMainTransaction)
{
    // A window's opening reads its settings: they must show what another
    // user committed since the last read, and leave the main transaction
    // (a snapshot) as it was, not started.
    DittaProva d;
    auto& c = *d.ctx;
    // The fixture may leave the main transaction running; it has to be stopped here or the final
    // check would prove nothing.
    if (c.IBTransaction1.inTransaction()) c.IBTransaction1.rollback();
    const QStringList nomi = {QStringLiteral("Colore"), QStringLiteral("Forma")};
    // Reads once before the rows exist. If the settings were read from a snapshot kept open since
    // this point, the rows inserted below would stay hidden.
    EXPECT_EQ(c.ValoreTabX(QStringLiteral("Colore"), false), QString());
    EXPECT_EQ(c.ValoriTabX(nomi).at(QStringLiteral("Forma")), QString());
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (201, 'Colore', 'rosso')"));
    d.inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (202, 'Forma', 'tonda')"));
    // There is no restart between the insert and this read, unlike in the other tests: the read
    // itself must see the new row.
    EXPECT_EQ(c.ValoreTabX(QStringLiteral("Colore"), false), QStringLiteral("rosso"));
    EXPECT_EQ(c.ValoriTabX(nomi).at(QStringLiteral("Forma")), QStringLiteral("tonda"));
    d.inst.companyExec(QStringLiteral("UPDATE TABX SET TESTO = 'blu' WHERE NOME = 'Colore'"));
    EXPECT_EQ(c.ValoriTabX(nomi).at(QStringLiteral("Colore")), QStringLiteral("blu"));
    // Checked after all the reads, single and grouped, so one of either kind that started the main
    // transaction and left it running would be noticed.
    EXPECT_FALSE(c.IBTransaction1.inTransaction()) << "a read of settings started the main transaction";
}
