/*
 * Exercises the documents data module against a test database: rows and settings a case depends on
 * are written first through the fixture's sql() and impostazione(), then modulo() gives the module
 * whose methods are called. The checks look at return values, at arguments the methods fill or
 * change, at the rows left in the tables and at the dialogs asked for. ScriptedMessages stands in
 * for the user: it holds the answers queued before a call and records each message shown, so a
 * test must queue its answers first and can then compare texts, buttons and counts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "framework/db/ErroreSql.h"
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "platform/ui/Messages.h"

using namespace warf;

// Dates go in as ISO text and are asked for as day/month/year, so a hit also proves the
// conversion: the row of '2024-03-05' answers to "05/03/2024".
TEST_F(Documenti, InstalmentsOfADocument)
{
    sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO) VALUES (1, '2024-03-05', '12', 'FT1')"));
    sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO) VALUES (2, '2024-03-06', '13', 'NO LINEA')"));
    // The row has no line of its own, so the check with line FA1 finds it by date, number and
    // supplier. Asking for F2 with the same date and number must fail, since two suppliers can
    // number their documents alike.
    sql(QStringLiteral("INSERT INTO SCADFOR (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, CODICEPERSONA) "
                       "VALUES (1, '2024-03-05', 'A7', 'NO LINEA', 'F1')"));
    sql(QStringLiteral("INSERT INTO SCADCLIO (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO) VALUES (1, '2024-03-05', '1', 'OC1')"));
    sql(QStringLiteral("INSERT INTO SCADFORO (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, CODICEPERSONA) "
                       "VALUES (1, '2024-03-05', '2', 'OF1', 'F1')"));
    TDataModuleLert& dm = modulo();
    const QString f1 = QStringLiteral("F1"), f2 = QStringLiteral("F2");
    struct Caso {
        const char* nome;
        bool ottenuto, atteso;
    };
    // The calls run while the array is being filled, so every result is in before the first
    // expectation. A new case needs its rows inserted above this point.
    const Caso casi[] = {
        {"same line", dm.VerificaEsistenzaScadCli("05/03/2024", "12", "FT1"), true},
        {"other line", dm.VerificaEsistenzaScadCli("05/03/2024", "12", "FT2"), false},
        {"other date", dm.VerificaEsistenzaScadCli("06/03/2024", "12", "FT1"), false},
        {"NO LINEA counts for any line", dm.VerificaEsistenzaScadCli("06/03/2024", "13", "FT9"), true},
        {"not a date", dm.VerificaEsistenzaScadCli("xx", "12", "FT1"), false},
        {"supplier's", dm.VerificaEsistenzaScadFor("05/03/2024", "A7", "FA1", f1), true},
        {"another supplier's", dm.VerificaEsistenzaScadFor("05/03/2024", "A7", "FA1", f2), false},
        {"customer order", dm.VerificaEsistenzaScadOrdCli("05/03/2024", "1", "OC1"), true},
        {"supplier order", dm.VerificaEsistenzaScadOrdFor("05/03/2024", "2", "OF1", f1), true},
        {"supplier order of another", dm.VerificaEsistenzaScadOrdFor("05/03/2024", "2", "OF1", f2), false},
    };
    for (const Caso& c : casi) EXPECT_EQ(c.ottenuto, c.atteso) << c.nome;
}

TEST_F(Documenti, PlaceholdersAndFileNames)
{
    TDataModuleLert& dm = modulo();
    QString r;
    // The date placeholder stands twice in the text to show that every occurrence is replaced, not
    // only the first.
    dm.InterpretaTagInvioDoc(QStringLiteral("Fattura <NUMERODOC> del <DATADOC> (<DATADOC>)"), QStringLiteral("05/03/2024"),
                             QStringLiteral("12"), r);
    EXPECT_EQ(r, QStringLiteral("Fattura 12 del 05/03/2024 (05/03/2024)"));
    try {
        // No value exists for <CLIENTE>, so its angle brackets survive the replacement and the
        // method refuses the text.
        dm.InterpretaTagInvioDoc(QStringLiteral("<NUMERODOC> per <CLIENTE>"), QString(), QStringLiteral("1"), r);
        // Reached only when nothing was thrown; without it a call that accepts the text would let
        // the test pass.
        ADD_FAILURE() << "no error";
    } catch (const ErroreDocumento& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Rilevata presenza di caratteri non validi (\"<\", \">\")"));
    }
    // Placeholders are case-sensitive and replaced in array order.
    dm.InterpretaTag(QStringLiteral("<A> <a> <B>"), {{QStringLiteral("<A>"), QStringLiteral("<B>")}, {QStringLiteral("<B>"), QStringLiteral("b")}}, r);
    // The first pair turns "<A> <a> <B>" into "<B> <a> <B>", and the second then replaces both
    // <B>, the one just produced included. The unmatched <a> stays and raises no error here,
    // unlike in InterpretaTagInvioDoc.
    EXPECT_EQ(r, QStringLiteral("b <a> b"));

    // Every character other than an unaccented letter or a digit becomes one underscore, so the
    // length is kept: "Società - è" has 11 characters and gives "Societ" plus five underscores.
    const std::pair<QString, QString> nomi[] = {
        {QStringLiteral("Fattura n.12/2024"), QStringLiteral("Fattura_n_12_2024")},
        {QStringLiteral("Società - è"), QStringLiteral("Societ_____")},
        {QString(), QString()},
    };
    for (const auto& [testo, atteso] : nomi) {
        // The same string receives each result, so the empty case also proves that the former name
        // is overwritten.
        dm.NormalizzaPerNomeFile(testo, r);
        EXPECT_EQ(r, atteso) << testo.toStdString();
    }
}

TEST_F(Documenti, TransportCostsFromTheCarrier)
{
    impostazione(QStringLiteral("AssCostiTraspAuto"), QStringLiteral("1"));
    impostazione(QStringLiteral("PortoCostiTraspAuto"), QStringLiteral("FR"));
    sql(QStringLiteral("INSERT INTO PORTO (CODICE, DESCRIZIONE) VALUES ('AS', 'Assegnato')"));
    // Three decimals make the rounding visible: 12.346 must come out as 12.35, both in the amount
    // and in the messages.
    sql(QStringLiteral("INSERT INTO VETTORI (CODICE, IMPORTOSPESE) VALUES ('V1', 12.346)"));
    TDataModuleLert& dm = modulo();
    const QString fr = QStringLiteral("FR"), v1 = QStringLiteral("V1"), vett = QStringLiteral("VETTORE");
    {
        // Costs of 0.005 count as none: the carrier's are proposed.
        plat::ScriptedMessages msg;
        long double spese = 0.005L;
        // The amount goes in and comes out through the last argument; the result tells whether it
        // was changed.
        EXPECT_TRUE(dm.CheckSpeseTrasporto(QString(), v1, fr, vett, spese));
        EXPECT_DOUBLE_EQ(double(spese), 12.35);
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: aggiorno spese trasporto euro 12,35")});
        EXPECT_EQ(msg.shown().front().type, plat::MsgType::Information);
        // On another term nothing happens.
        spese = 0;
        // AS differs from the term set in PortoCostiTraspAuto, so nothing is proposed; the count
        // stays at the one message of the call before.
        EXPECT_FALSE(dm.CheckSpeseTrasporto(QString(), v1, QStringLiteral("AS"), vett, spese));
        EXPECT_EQ(msg.shown().size(), 1u);
    }
    {
        // The three removal questions in order; No to all leads to the
        // comparison (no carrier: nothing is due).
        plat::ScriptedMessages msg;
        // Three removal questions plus the comparison that follows them make four answers.
        for (int i = 0; i < 4; ++i) msg.answer(plat::mrNo);
        long double spese = 20;
        EXPECT_FALSE(dm.CheckSpeseTrasporto(QString(), QString(), QStringLiteral("AS"), QStringLiteral("MITTENTE"), spese));
        EXPECT_DOUBLE_EQ(double(spese), 20);
        EXPECT_EQ(msg.texts(),
                  (QStringList{QStringLiteral("Assegnate spese trasporto ma il porto non è \"Assegnato\" - Procedo alla rimozione spese?"),
                               QStringLiteral("Assegnate spese trasporto ma il trasporto non è a cura del vettore - Procedo alla rimozione spese?"),
                               QStringLiteral("Assegnate spese trasporto ma il vettore non è specificato - Procedo alla rimozione spese?"),
                               QStringLiteral("Le spese trasporto assegnate sono 20,00 ma per il trasportatore corrente è previsto 0,00 - Provvedo alla correzione?")}));
        for (const plat::ShownMessage& m : msg.shown()) EXPECT_EQ(m.buttons, plat::mbYesNo);
        // Yes to the second removes the costs; an unknown term is named by its code.
        msg.clear();
        msg.answer(plat::mrNo);
        msg.answer(plat::mrYes);
        // The Yes to the second question sets the costs to zero and ends the questions, which is
        // why two messages are expected and not four.
        EXPECT_TRUE(dm.CheckSpeseTrasporto(QString(), QString(), QStringLiteral("XX"), QString(), spese));
        EXPECT_DOUBLE_EQ(double(spese), 0);
        EXPECT_EQ(msg.shown().size(), 2u);
        EXPECT_TRUE(msg.texts().first().contains(QStringLiteral("\"XX\"")));
    }
    {
        // Different from the carrier's: Yes corrects them.
        plat::ScriptedMessages msg;
        msg.answer(plat::mrYes);
        long double spese = 20;
        // Term, transport and carrier all fit, so no removal question comes up and 20 is compared
        // directly with the carrier's 12.35.
        EXPECT_TRUE(dm.CheckSpeseTrasporto(QString(), v1, fr, vett, spese));
        EXPECT_DOUBLE_EQ(double(spese), 12.35);
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Le spese trasporto assegnate sono 20,00 ma per il trasportatore corrente è previsto 12,35 - Provvedo alla correzione?")});
        msg.clear();
        // The amount is now the 12.35 set by the call before. It must be compared with the rounded
        // cost, since the stored 12.346 would still differ.
        EXPECT_FALSE(dm.CheckSpeseTrasporto(QString(), v1, fr, vett, spese)) << "equal: nothing asked";
        EXPECT_TRUE(msg.texts().isEmpty());
        // Switched off: nothing.
        ASSERT_TRUE(dm.SettaValoreTabX(QStringLiteral("AssCostiTraspAuto"), QStringLiteral("0"), false));
        spese = 0;
        // With the setting on, zero costs and these arguments would propose 12.35, as in the first
        // block.
        EXPECT_FALSE(dm.CheckSpeseTrasporto(QString(), v1, fr, vett, spese));
        EXPECT_TRUE(msg.texts().isEmpty());
    }
}

TEST_F(Documenti, OperatorOfANoteAndExternalCalls)
{
    sql(QStringLiteral("INSERT INTO DDT (ID, OPERATORE) VALUES (5, 1)"));
    sql(QStringLiteral("INSERT INTO DDT (ID, OPERATORE) VALUES (6, 1)"));
    sql(QStringLiteral("CREATE EXCEPTION E_BLOCCO 'DDT bloccato'"));
    // The trigger refuses document 6 only, so one table serves both the update that succeeds and
    // the one that fails.
    sql(QStringLiteral("CREATE TRIGGER T_BLOCCO FOR DDT BEFORE UPDATE AS BEGIN IF (NEW.ID = 6) THEN EXCEPTION E_BLOCCO; END"));
    impostazione(QStringLiteral("ChiamateEsterneAbilitaDDT1"), QStringLiteral("1"));
    impostazione(QStringLiteral("ChiamateEsterneDLLDDT1"), QStringLiteral("Ganci.dll"));
    impostazione(QStringLiteral("ChiamateEsterneFunzioneDDT1"), QStringLiteral("Esporta"));
    impostazione(QStringLiteral("ChiamateEsterneEtichettaDDT1"), QStringLiteral("Esporta DDT"));
    // Number 2 has a DLL but no enabling setting, which must be enough to leave it out.
    impostazione(QStringLiteral("ChiamateEsterneDLLDDT2"), QStringLiteral("Altro.dll"));
    plat::ScriptedMessages msg;
    TDataModuleLert& dm = modulo();
    EXPECT_TRUE(dm.ModificaOperatoreDDT(QStringLiteral("5"), 7));
    EXPECT_EQ(val(QStringLiteral("SELECT OPERATORE FROM DDT WHERE ID = 5")), QStringLiteral("7"));
    // Removed first, so that finding the file afterwards proves that this failure wrote it.
    QFile::remove(QDir(warf::CartellaErroreSql()).filePath(QStringLiteral("Errore.sql")));
    EXPECT_FALSE(dm.ModificaOperatoreDDT(QStringLiteral("6"), 7));
    // One message in all: the successful change of document 5 showed nothing. The assertion also
    // protects the first() calls below from an empty list.
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_TRUE(msg.texts().first().startsWith(QStringLiteral("Fallita assegnazione utente autenticato:\r")));
    EXPECT_TRUE(msg.texts().first().contains(QStringLiteral("DDT bloccato")));
    EXPECT_TRUE(QFile::exists(QDir(warf::CartellaErroreSql()).filePath(QStringLiteral("Errore.sql"))));
    EXPECT_EQ(val(QStringLiteral("SELECT OPERATORE FROM DDT WHERE ID = 6")), QStringLiteral("1"));

    // Recognisable values, so that a refused call which still writes to its arguments is noticed.
    QString dll = QStringLiteral("x"), funzione = QStringLiteral("y"), etichetta = QStringLiteral("z");
    EXPECT_FALSE(dm.ProceduraEsternaPersonalizzata(QStringLiteral("DDT"), QStringLiteral("2"), dll, funzione, etichetta));
    EXPECT_EQ(dll + funzione + etichetta, QStringLiteral("xyz")) << "left as they were";
    EXPECT_TRUE(dm.ProceduraEsternaPersonalizzata(QStringLiteral("DDT"), QStringLiteral("1"), dll, funzione, etichetta));
    EXPECT_EQ(QStringList({dll, funzione, etichetta}),
              (QStringList{QStringLiteral("Ganci.dll"), QStringLiteral("Esporta"), QStringLiteral("Esporta DDT")}));
}
