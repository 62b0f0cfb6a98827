// The deletion log of document headers, the row groups of outgoing
// transport notes, the linked copy of a note and the registration proposal
// of purchase invoices.
#include "accounting/contab/DMContabF.h"
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace {

using Manutenzione = Documenti;

TEST_F(Manutenzione, DeletionLogTakesNewestRowCauseOfNotesOnly)
{
    // The note and the invoice share ID 7 on purpose. The row log knows documents only by number,
    // so its causes could be attached to the invoice by mistake.
    sql("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, OPERATORE, CODICECLIENTE) "
        "VALUES (7, 'L1', '2024-03-05', '12', 'DDT', 3, 'C1')");
    sql("INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE) VALUES (7, 'F1', '2024-03-06', '', 'C2')");
    // For document 7 the highest IDELIMINAZIONE is 5, so the cause is 'nuova'. Row 9 is higher but
    // belongs to document 8.
    sql("INSERT INTO LOGELIMINAZRIGDDT (IDELIMINAZIONE, IDDOCUMENTO, CAUANN) VALUES (1, 7, 'vecchia')");
    sql("INSERT INTO LOGELIMINAZRIGDDT (IDELIMINAZIONE, IDDOCUMENTO, CAUANN) VALUES (5, 7, 'nuova')");
    sql("INSERT INTO LOGELIMINAZRIGDDT (IDELIMINAZIONE, IDDOCUMENTO, CAUANN) VALUES (9, 8, 'altro documento')");
    warf::TDataModuleLert& dm = modulo();
    ASSERT_TRUE(dm.AggiornaLogCancDoc("7", "DDT"));
    ASSERT_TRUE(dm.AggiornaLogCancDoc("7", "FATTURE"));
    EXPECT_FALSE(dm.AggiornaLogCancDoc("99", "DDT"));
    // Only the header tables: anything else never reaches a statement.
    EXPECT_FALSE(dm.AggiornaLogCancDoc("7", "CLIENTI"));
    EXPECT_FALSE(dm.AggiornaLogCancDoc("7", "DDT WHERE 1=1 --"));
    // Makes the log rows permanent while keeping the transaction context open, before the reads
    // below check them.
    dm.Contesto()->IBTransaction1.commitRetaining();
    // In SQL a NULL operand turns the whole concatenation into NULL. The supplier, which is
    // expected to be missing, needs COALESCE, and any other missing column would make the
    // comparison fail.
    EXPECT_EQ(val("SELECT LINEA || '|' || TIPODOC || '|' || NUMDOC || '|' || DATADOC || '|' || CODICECLIENTE || '|' || "
                  "OPERATORECREAZIONE || '|' || CAUANN || '|' || COALESCE(CODICEFORNITORE, 'null') FROM LOGCANCDOC "
                  "WHERE TABELLA = 'DDT' AND IDRECORDELIMINATO = 7 AND DATAORA IS NOT NULL"),
              "L1|DDT|12|2024-03-05|C1|3|nuova|null");
    // The invoice's empty number is logged as NULL, and it takes no cause although the row log has
    // entries for ID 7.
    EXPECT_EQ(val("SELECT COUNT(*) FROM LOGCANCDOC WHERE TABELLA = 'FATTURE' AND CAUANN IS NULL AND NUMDOC IS NULL "
                  "AND OPERATORECREAZIONE IS NULL"),
              "1");
    // One row for each successful call: the three refused calls left nothing behind.
    EXPECT_EQ(val("SELECT COUNT(*) FROM LOGCANCDOC"), "2");
}

TEST_F(Manutenzione, GroupsGetOneDescribedHead)
{
    // The last three arguments go into the statement as they are, so callers pass finished SQL
    // literals: NULL bare, texts with their own quotes.
    auto riga = [&](int doc, int n, const char* gruppo, const char* capo, const char* descr) {
        sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, GRUPPO, CAPOGRUPPO, DESCRIZIONE) "
                           "VALUES (%1, %2, %3, %4, %5)")
                .arg(doc)
                .arg(n)
                .arg(QLatin1String(gruppo), QLatin1String(capo), QLatin1String(descr)));
    };
    // Group 1: its only head has no description. Group 2: no head.
    riga(1, 1, "1", "1", "''");
    riga(1, 2, "1", "NULL", "'seconda'");
    riga(1, 3, "1", "NULL", "'terza'");
    riga(1, 4, "2", "NULL", "NULL");
    riga(1, 5, "2", "NULL", "'quinta'");
    riga(1, 6, "NULL", "NULL", "'fuori'");
    // Note 2: two heads, no description. Note 3: a head outside groups.
    riga(2, 1, "4", "1", "NULL");
    riga(2, 2, "4", "1", "''");
    riga(3, 1, "NULL", "1", "'x'");
    riga(4, 1, "1", "-2", "'x'");
    warf::TDataModuleLert& dm = modulo();
    plat::ScriptedMessages m;
    ASSERT_TRUE(dm.VerificaGruppiDDT("1"));
    // Only group 1 causes a message, because its existing head is replaced. Group 2 had no head
    // and receives one silently.
    ASSERT_EQ(m.shown().size(), 1u);
    EXPECT_EQ(m.shown()[0].text, "Attenzione: il gruppo 1 ha la riga capo che è senza descrizione.\r"
                                 "Verrà annullato e ne verrà assegnato uno automaticamente");
    // The new head is the first row of the group with a description: row 2 in group 1, and row 5
    // in group 2 because row 4 has none. Row 6 is outside groups and stays without a head.
    EXPECT_EQ(val("SELECT LIST(NRIGA) FROM RIGHEDDT WHERE CODICEDOCUMENTO = 1 AND CAPOGRUPPO = 1"), "2,5");

    EXPECT_FALSE(dm.VerificaGruppiDDT("2"));
    // The list keeps growing across calls: one message from note 1 and two more from note 2, the
    // last of them at index 2.
    ASSERT_EQ(m.shown().size(), 3u);
    EXPECT_EQ(m.shown()[2].text, "Attenzione: il gruppo 4 non ha righe con descrizione");
    // Both heads of group 4 are cleared even though the check returns false, so a refusal can
    // still change rows.
    EXPECT_EQ(val("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = 2 AND CAPOGRUPPO IS NOT NULL"), "0");

    EXPECT_FALSE(dm.VerificaGruppiDDT("3"));
    EXPECT_EQ(m.shown().back().text, "Attenzione: la colonna Capogruppo va valorizzata solo nei gruppi");
    EXPECT_FALSE(dm.VerificaGruppiDDT("4"));
    EXPECT_EQ(m.shown().back().text, "Attenzione: la colonna Capogruppo, se valorizzata, ammette solo il valore \"1\"");
}

// A copy of an outgoing note as an incoming note of a supplier type: the
// header names the supplier, the source and its total; every row is copied.
TEST_F(Manutenzione, LinkedNoteCopiesHeaderAndRows)
{
    plat::ScriptedMessages m;
    // The document type leads to the line of the copy: DDTF points to LC, whose kind is DCAR. The
    // F in COLLEGATOACLIOFOR makes the code F9 land in CODICEFORNITORE and leaves the customer
    // NULL.
    sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC) VALUES ('LC', 'DCAR', 4)");
    sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, COLLEGATOACLIOFOR) VALUES ('DDTF', 'LC', 'F')");
    sql("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, TOTALEIMPONIBILE) "
        "VALUES (5, 'LV', '2024-03-05', '12', 'DDTV', 150.5)");
    sql("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, "
        "SERIALE) VALUES (5, 1, 'A1', 'prima', 2, 10.5, 'S1')");
    sql("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE) VALUES (5, 2, 'A2', 'seconda')");
    warf::TDataModuleLert& dm = modulo();
    QString nuovo;
    // On success nuovo receives the ID of the new header, which the queries below use to find the
    // copy and its rows.
    ASSERT_TRUE(dm.CreaDocFittizioDaDDT("DDTF", "F9", "5", nuovo, false));
    EXPECT_TRUE(m.shown().empty());
    // The date and total come from the source, the line from the new type. ID_DOC_CREANTE and
    // LINEA_DOC_CREANTE lead back to note 5 on line LV.
    EXPECT_EQ(val("SELECT LINEA || '|' || DATADOCUMENTO || '|' || CODICEFORNITORE || '|' || COALESCE(CODICECLIENTE, "
                  "'null') || '|' || TOTALEIMPONIBILE || '|' || ID_DOC_CREANTE || '|' || LINEA_DOC_CREANTE FROM DDTCAR "
                  "WHERE ID = " + nuovo),
              "LC|2024-03-05|F9|null|150.50|5|LV");
    // The inner query sorts the rows before LIST joins them, since LIST has no ordering of its own
    // here. The second row has no SERIALE and shows a dash.
    EXPECT_EQ(val("SELECT LIST(NRIGA || ':' || CODICEARTICOLO || ':' || DESCRIZIONE || ':' || COALESCE(SERIALE, '-'), "
                  "' ') FROM (SELECT * FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = " + nuovo + " ORDER BY NRIGA)"),
              "1:A1:prima:S1 2:A2:seconda:-");

    // An unknown source note: the message, nothing created.
    const QString prima = val("SELECT COUNT(*) FROM DDTCAR");
    EXPECT_FALSE(dm.CreaDocFittizioDaDDT("DDTF", "F9", "77", nuovo, false));
    ASSERT_FALSE(m.shown().empty());
    EXPECT_TRUE(m.shown().back().text.startsWith("Errore interno durante la creazione del documento collegato"));
    // Compared with the count taken just before, not with zero, because the successful copy above
    // is still there.
    EXPECT_EQ(val("SELECT COUNT(*) FROM DDTCAR"), prima);
}

class RegistrazioneCarico : public Documenti {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the inserts below need the archive it
        // prepares.
        Documenti::SetUp();
        // Invoice 1 is the one to register. In line A the highest protocol of 2024 is 7, on
        // invoice 2, so it should get 8. The 40 on invoice 3 belongs to 2023, and invoice 4 is
        // alone in line C.
        sql("INSERT INTO FATTURECAR (ID, LINEA, DATADOCUMENTO, RECEPTION_TIME, NPROTOCOLLO, DATAREGISTRAZIONE) VALUES "
            "(1, 'A', '2024-05-10', '2024-05-12 10:00:00', NULL, NULL)");
        sql("INSERT INTO FATTURECAR (ID, LINEA, DATADOCUMENTO, RECEPTION_TIME, NPROTOCOLLO, DATAREGISTRAZIONE) VALUES "
            "(2, 'A', '2024-02-01', '2024-02-02 09:00:00', 7, '2024-02-03')");
        sql("INSERT INTO FATTURECAR (ID, LINEA, DATADOCUMENTO, NPROTOCOLLO) VALUES (3, 'A', '2023-12-30', 40)");
        sql("INSERT INTO FATTURECAR (ID, LINEA, DATADOCUMENTO) VALUES (4, 'C', '2024-01-15')");
    }
    void TearDown() override
    {
        // Puts back an empty registration, so that the accounting module registered by one test
        // does not reach the next, which may expect none.
        warf::RegistraApriModuloContabile({});
        Documenti::TearDown();
    }
    // The three texts are kept beside the outcome because they can be filled even when ok is
    // false.
    struct Proposta {
        bool ok;
        QString protocollo, data, numero;
    };
    Proposta proponi(warf::TDataModuleLert& dm, const char* id)
    {
        Proposta p;
        p.ok = dm.ProponiDatiRegistrazioneFtCarico(QLatin1String(id), p.protocollo, p.data, p.numero);
        return p;
    }
};

// Protocol within the line and year, the date by the user's choice, and the
// number from the legacy library: its first n characters, 0 none, failures
// reported with the library's text.
TEST_F(RegistrazioneCarico, LegacyNumberAndProposals)
{
    warf::TDataModuleLert& dm = modulo();
    plat::ScriptedMessages m;
    // Choice 1 proposes the day of reception: invoice 1 is dated 10 May but was received on 12
    // May.
    ASSERT_TRUE(dm.SettaValoreTabX("PropostaDataRegistrazCarico", "1", true));
    Proposta p = proponi(dm, "1");
    // A missing number alone makes the call fail; protocol and date are still proposed.
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.protocollo, "8");
    EXPECT_EQ(p.data, "12/05/2024");
    ASSERT_EQ(m.texts(), QStringList{"Impossibile calcolare il n° registrazione: non trovato il file VelmoPX.dll"});

    // The library is copied only now, so that the proposal above meets its absence. The same
    // module finds it afterwards, so the failed search is not remembered.
    ASSERT_TRUE(inst.copyTestLibrary("VelmoPX.so"));
    // The library is requested by its dll name although the copied file ends in so; the lookup
    // bridges the two.
    plat::SiblingLibrary velmo(QStringLiteral("VelmoPX.dll"));
    auto imposta = velmo.function<void (*)(const char*, int, int)>("VelmoPXImpostaRegistrazione");
    auto ultima = velmo.function<const char* (*)()>("VelmoPXUltimaChiamata");
    ASSERT_TRUE(imposta && ultima);

    // With a length of 1 only the A of A7 is taken as the number.
    imposta("A7", 1, 0);
    p = proponi(dm, "1");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.numero, "A");
    // The library was asked with the user and the proposed date, so the date must be settled
    // before the number is requested.
    EXPECT_EQ(QString::fromUtf8(ultima()), QStringLiteral("Registrazione|%1|12/05/2024").arg(utente));

    // A length of 0 means no number: the call returns false but shows no message, unlike a real
    // failure.
    imposta("", 0, 0);
    m.clear();
    p = proponi(dm, "4");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.protocollo, "1") << "no other invoice of line C in 2024";
    EXPECT_TRUE(m.texts().isEmpty());

    // A negative length signals a failure, and the library's own text follows the module's message
    // after a carriage return.
    imposta("9", -1, 1);
    // Choice 2 takes the date from an invoice already registered. Only invoice 2 has one, 3
    // February.
    ASSERT_TRUE(dm.SettaValoreTabX("PropostaDataRegistrazCarico", "2", true));
    p = proponi(dm, "1");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.data, "03/02/2024") << "the registration of the latest received invoice";
    ASSERT_EQ(m.texts().size(), 1);
    EXPECT_EQ(m.texts()[0], "Impossibile calcolare il n° registrazione: errore nell'accesso alla DLL esterna per la "
                            "ricerca dell'ultima registrazione\rarchivio contabile non disponibile");

    EXPECT_FALSE(proponi(dm, "99").ok);
}

// With the in-house accounting the number of the proposed day (today when
// there is none) comes from the journal.
TEST_F(RegistrazioneCarico, InHouseNumberOfTheDay)
{
    // The first entry is dated on the day of the run, so the case without a proposed date has a
    // known last number, 4.
    sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE) VALUES (1, '%1', 4)")
            .arg(QDate::currentDate().toString(Qt::ISODate)));
    sql("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE) VALUES (2, '2024-05-12', 2)");
    warf::TDataModuleLert& dm = modulo();
    plat::ScriptedMessages m;
    // This setting switches the number from the external library to the journal, which is why no
    // VelmoPX file is copied here.
    ASSERT_TRUE(dm.SettaValoreTabX("ModoContabScad", "1", false));
    ASSERT_TRUE(dm.SettaValoreTabX("PropostaDataRegistrazCarico", "1", true));
    Proposta p = proponi(dm, "1");
    EXPECT_FALSE(p.ok) << "no accounting library registered";
    ASSERT_EQ(m.texts().size(), 1);

    // The same module that has just failed works after the registration, so the accounting library
    // is looked up at each proposal.
    warf::RegistraModuloContabile();
    m.clear();
    p = proponi(dm, "1");
    EXPECT_TRUE(p.ok);
    // The last number on the proposed 12 May is 2, so the next is 3. Numbering is per day and
    // ignores today's 4.
    EXPECT_EQ(p.numero, "3");
    p = proponi(dm, "4");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.data, "") << "no reception time";
    EXPECT_EQ(p.numero, "5") << "today's number";
    // Choice 0 proposes today's date itself, so invoice 4 gets a date even without a reception
    // time.
    ASSERT_TRUE(dm.SettaValoreTabX("PropostaDataRegistrazCarico", "0", true));
    EXPECT_EQ(proponi(dm, "4").data, QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(m.texts().isEmpty());
}

} // namespace
