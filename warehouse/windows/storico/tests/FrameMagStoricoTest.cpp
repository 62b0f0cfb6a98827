// The article history frame on a real archive: listings, tags, the person
// lock, balances, the source-document opening and the print.
#include <gtest/gtest.h>

#include <QDate>

#include "framework/ui/grid/ApriQueryTool.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "warehouse/windows/storico/FrameMagStorico.h"
#include "warehouse/windows/tests/Supporto.h"

using warf::TFrameMagStorico;

namespace {

// Runs the article history frame against a real archive that SetUp fills with a few customers,
// causals, warehouses and articles. A test writes movements through in, calls articolo() so that
// the frame's transaction sees them and the article becomes current, sets the controls directly
// and runs a query. It then reads the result back from the frame's own dataset and its tag.
// Message boxes go through messaggi, which records the texts and gives the queued answers, so a
// test queues its answer before the call that asks.
class StoricoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the tables missing from the base installation are created here; CAUMAG1, CAUORD,
        // MAGAZZINI and the movement tables are filled without being created, so they must already
        // exist.
        for (const char* ddl : {
                 "CREATE TABLE CLIENTI (CODICE VARCHAR(10), RAGSOC VARCHAR(60), INTESTATARIOFATTURA VARCHAR(10))",
                 "CREATE TABLE FORNITO (CODICE VARCHAR(10), RAGSOC VARCHAR(60))",
                 "CREATE TABLE LINEE (NOME VARCHAR(10), TIPO VARCHAR(5))",
                 "CREATE TABLE ORDC (ID INTEGER, DATACONSEGNA DATE)",
                 "CREATE TABLE ANAMAG (ID INTEGER, CODICE VARCHAR(30), ESTENSIONE VARCHAR(3), DESCRIZIONE1 VARCHAR(60),"
                 " CODICEPRECEDENTE VARCHAR(30), ESTCODICEPRECEDENTE VARCHAR(3), CODICESOSTITUENTE VARCHAR(30),"
                 " ESTCODICESOSTITUENTE VARCHAR(3))",
             })
            in.exec(QString::fromLatin1(ddl));
        // The rows are chosen for the tests: D is invoiced to C, ART has the predecessor PREC and
        // no substitute, VUOTO gets no movements, and O'K and A'B carry an apostrophe. The causals
        // cover customer, supplier and no person at all.
        for (const char* dml : {
                 "INSERT INTO CLIENTI VALUES ('C', 'Cliente C', NULL)",
                 "INSERT INTO CLIENTI VALUES ('D', 'Cliente D', 'C')",
                 "INSERT INTO CLIENTI VALUES ('E', 'Cliente E', NULL)",
                 "INSERT INTO CLIENTI VALUES ('O''K', 'Cliente apice', NULL)",
                 "INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA) VALUES ('VEN', 'Vendita', 'C')",
                 "INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA) VALUES ('ACQ', 'Acquisto', 'F')",
                 "INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA) VALUES ('RET', 'Rettifica', NULL)",
                 "INSERT INTO CAUORD (CODICE, DESCRIZIONE, PERSONA) VALUES ('OC', 'Ordine cliente', 'C')",
                 "INSERT INTO CAUORD (CODICE, DESCRIZIONE, PERSONA) VALUES ('OF', 'Ordine fornitore', 'F')",
                 "INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')",
                 "INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Filiale')",
                 "INSERT INTO LINEE VALUES ('CAR', 'DCAR')",
                 "INSERT INTO LINEE VALUES ('ALTRA', 'XYZ')",
                 "INSERT INTO ANAMAG VALUES (1, 'ART', NULL, 'Articolo', 'PREC', NULL, NULL, NULL)",
                 "INSERT INTO ANAMAG VALUES (2, 'A''B', NULL, 'Con apice', NULL, NULL, NULL, NULL)",
                 "INSERT INTO ANAMAG VALUES (3, 'VUOTO', NULL, 'Senza movimenti', NULL, NULL, NULL, NULL)",
             })
            in.exec(QString::fromLatin1(dml));
        slot = in.modulo();
        ctx = in.dm(slot)->Contesto();
        // Uses the same database and transaction as the frame's context, so that restarting that
        // one transaction refreshes the article list and the history together. It is opened after
        // the master rows are written, otherwise its snapshot would lack them.
        articoli = std::make_unique<plat::Query>(&ctx->IBDatabase1, &ctx->IBTransaction1);
        articoli->setSql(QStringLiteral("SELECT * FROM ANAMAG ORDER BY ID"));
        articoli->open();
        // CollegaStorico is not called, so the history goes to the frame's own query, which
        // Storico() returns.
        frame = std::make_unique<TFrameMagStorico>();
        frame->SlotModulo = slot;
        frame->CollegaArticoli(articoli.get());
        frame->Inizializza();
        frame->AbilitaControlli(true);
    }
    void TearDown() override
    {
        // The frame holds a plain pointer to the article list, so it goes first; the list in turn
        // goes before the archive it reads from.
        frame.reset();
        articoli.reset();
    }

    // Shared by movMag and movOrd, so an ID is not repeated across the two tables within a test.
    int idMov = 0;
    void movMag(const QString& art, int mag, const QString& cau, const QString& cli, const QString& forn,
                const QString& data = QStringLiteral("2024-03-10"), const QString& linea = QString(),
                const QString& idDoc = QStringLiteral("NULL"), const QString& prezzo = QStringLiteral("1"))
    {
        // The eight texts are replaced in one arg() call, so a percent sign inside a value is not
        // taken for a placeholder. An empty cli, forn or linea becomes NULL. Apostrophes are
        // doubled in cli and art only, while idDoc and prezzo enter as raw SQL, which lets a
        // caller pass NULL or 12.5.
        in.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEFORNITORE,"
                               " CODICEARTICOLO, QUANTITA, PREZZO, PERCONERI, RIFLINEADOC, RIFIDDOC)"
                               " VALUES (%1, %2, '%3', '%4', %5, %6, '%7', 1, %8, 0, %9, %10)")
                    .arg(++idMov)
                    .arg(mag)
                    .arg(cau, data, cli.isEmpty() ? QStringLiteral("NULL") : "'" + QString(cli).replace("'", "''") + "'",
                         forn.isEmpty() ? QStringLiteral("NULL") : "'" + forn + "'", QString(art).replace("'", "''"),
                         prezzo, linea.isEmpty() ? QStringLiteral("NULL") : "'" + linea + "'", idDoc));
    }
    void movOrd(const QString& art, const QString& cau, const QString& cli, const QString& forn, const QString& qord,
                const QString& qev, const QString& qann)
    {
        // Quantities enter as raw SQL so that a test can pass NULL. Warehouse 1 and the date are
        // fixed, and apostrophes are not doubled here, so codes must not contain any.
        in.exec(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEFORNITORE,"
                               " CODICEARTICOLO, QUANTITAORDINATA, QUANTITAEVASA, QUANTITAANNULLATA)"
                               " VALUES (%1, 1, '%2', '2024-03-10', %3, %4, '%5', %6, %7, %8)")
                    .arg(++idMov)
                    .arg(cau, cli.isEmpty() ? QStringLiteral("NULL") : "'" + cli + "'",
                         forn.isEmpty() ? QStringLiteral("NULL") : "'" + forn + "'", art, qord, qev, qann));
    }
    // Shows the rows written since the frame's snapshot began and makes the
    // article current.
    void articolo(int id)
    {
        // Rows written through in stay invisible to the running snapshot until the restart. The
        // list is reopened if the restart closed it, and only then can the article be located.
        ctx->IBTransaction1.restart();
        if (!articoli->active()) articoli->open();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(articoli->locate(QStringLiteral("ID"), id));
        frame->AbilitaControlli(true);
    }
    QStringList colonna(const QString& nome)
    {
        // Leaves the history past its last row, so a test that needs a current row afterwards must
        // position it again.
        QStringList r;
        plat::Query& q = frame->Storico();
        for (q.first(); !q.eof(); q.next()) r << q.fieldByName(nome).asString();
        return r;
    }
    // Row 0 of the combo stands for no warehouse, hence the + 1: the first code in the list is row
    // 1. An unknown code gives -1 + 1 = 0, that is no restriction.
    int magazzino(int codice) { return frame->CodiciMagazzini.indexOf(QString::number(codice)) + 1; }
    void scegliCausale(const QString& codice)
    {
        const int i = codice.isEmpty() ? 0 : frame->CodiciCausali.indexOf(codice) + 1;
        frame->ComboCausale->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is raised by hand to run the frame's reaction.
        emit frame->ComboCausale->activated(i);
    }

    // Declared first and so destroyed last, after everything that uses its archive.
    prova::Installazione in;
    warf::TDataModuleBase** slot = nullptr;
    warf::TTabXForm* ctx = nullptr;
    std::unique_ptr<plat::Query> articoli;
    std::unique_ptr<TFrameMagStorico> frame;
    plat::ScriptedMessages messaggi;
};

// C is the invoice holder of D, so the stock history of C lists the movements of C and D but not
// of E. The order history of the same customer lists only its own.
TEST_F(StoricoTest, CustomerHistoryIncludesInvoiceHolderOnlyForStock)
{
    movMag("ART", 1, "VEN", "C", "");
    movMag("ART", 1, "VEN", "D", "");
    movMag("ART", 1, "VEN", "E", "");
    movOrd("ART", "OC", "C", "", "5", "0", "0");
    movOrd("ART", "OC", "D", "", "5", "0", "0");
    articolo(1);
    frame->RadioCli->setChecked(true);
    frame->EditPersona->setText(QStringLiteral("C"));
    frame->EseguiInterrogazione();
    EXPECT_EQ(frame->TagStorico, 2);
    EXPECT_EQ(frame->Storico().property("Tag").toInt(), 2);
    EXPECT_EQ(colonna(QStringLiteral("CODICECLIENTE")), (QStringList{"C", "D"}));
    // The customer listing has no supplier column at all, which is why it needs a tag of its own.
    EXPECT_EQ(frame->Storico().findField(QStringLiteral("CODICEFORNITORE")), nullptr);

    // Type and person are set again after the switch to orders, so the result does not depend on
    // what the switch leaves in them. Customer orders without "Solo inevaso" give 9.
    frame->RadioOrdini->setChecked(true);
    frame->RadioCli->setChecked(true);
    frame->EditPersona->setText(QStringLiteral("C"));
    frame->EseguiInterrogazione();
    EXPECT_EQ(frame->TagStorico, 9);
    EXPECT_EQ(colonna(QStringLiteral("CODICECLIENTE")), (QStringList{"C"}));
    EXPECT_TRUE(messaggi.shown().empty());
}

// A causal tied to suppliers forces the supplier type, disables the choice and empties the person,
// since a customer code would make no sense there. Going back to no causal returns to "Tot." and
// frees the choice.
TEST_F(StoricoTest, CausalPersonLocksTypeAndEmptiesPerson)
{
    frame->RadioCli->setChecked(true);
    frame->EditPersona->setText(QStringLiteral("C"));
    scegliCausale(QStringLiteral("ACQ"));
    EXPECT_TRUE(frame->RadioFor->isChecked());
    EXPECT_FALSE(frame->GruppoTipo->isEnabled());
    EXPECT_TRUE(frame->EditPersona->text().isEmpty());
    EXPECT_EQ(frame->ButtonPersona->text(), QStringLiteral("&Fornitore"));

    frame->EditPersona->setText(QStringLiteral("F1"));
    scegliCausale(QString());
    EXPECT_TRUE(frame->RadioTot->isChecked());
    EXPECT_TRUE(frame->GruppoTipo->isEnabled());
    EXPECT_TRUE(frame->EditPersona->text().isEmpty());
    // The frame is not shown in these tests, so isVisible() would be false for every control;
    // isHidden() tells what was hidden explicitly.
    EXPECT_TRUE(frame->EditPersona->isHidden());
    // ACQ is inserted after VEN yet sits on row 1, right below the empty choice.
    EXPECT_EQ(frame->ComboCausale->itemText(1), QStringLiteral("ACQ - Acquisto"));
}

TEST_F(StoricoTest, QuotesInCodesAreBoundValues)
{
    movMag("A'B", 1, "VEN", "O'K", "");
    movMag("A'B", 1, "VEN", "C", "");
    articolo(2);
    frame->RadioCli->setChecked(true);
    frame->EditPersona->setText(QStringLiteral("O'K"));
    frame->EseguiInterrogazione();
    EXPECT_EQ(colonna(QStringLiteral("CODICECLIENTE")), (QStringList{"O'K"}));
    EXPECT_TRUE(messaggi.shown().empty());
    // Called directly, so the test needs neither the delay nor an event loop to have the name
    // looked up.
    frame->TimerPersonaTimer();
    EXPECT_EQ(frame->MemoPersona->toPlainText(), QStringLiteral("Cliente apice"));
    // The code must travel as a parameter; finding it in the text would mean it had been pasted
    // into the statement.
    EXPECT_FALSE(frame->IstruzioneMovMag().Sql.contains(QStringLiteral("O'K")));
}

// With warehouse 1 chosen, ART/2 drops out but PREC/2 stays, because the restriction applies to
// the current article alone.
TEST_F(StoricoTest, WarehouseRestrictsOnlyTheArticleNotItsPredecessor)
{
    movMag("ART", 1, "RET", "", "");
    movMag("ART", 2, "RET", "", "");
    movMag("PREC", 2, "RET", "", "");
    articolo(1);
    EXPECT_FALSE(frame->CheckInclPrecedente->isHidden());
    EXPECT_TRUE(frame->CheckInclSostituente->isHidden());
    frame->ComboMagazzino->setCurrentIndex(magazzino(1));
    frame->CheckInclPrecedente->setChecked(true);
    frame->EseguiInterrogazione();
    QStringList righe;
    plat::Query& q = frame->Storico();
    for (q.first(); !q.eof(); q.next())
        righe << q.fieldByName("CODICEARTICOLO").asString() + "/" + q.fieldByName("MAG").asString();
    // Sorted so that the check does not rest on the order of the query.
    righe.sort();
    EXPECT_EQ(righe, (QStringList{"ART/1", "PREC/2"}));
    EXPECT_EQ(frame->TagStorico, 1);
}

// Of the three orders, the one with all quantities NULL counts as open with an empty remainder, 5
// ordered and 5 delivered is closed, and 5 less 2 with a NULL cancellation leaves 3.
TEST_F(StoricoTest, OpenOrdersAndTags)
{
    movOrd("ART", "OF", "", "F1", "NULL", "NULL", "NULL");
    movOrd("ART", "OF", "", "F1", "5", "5", "0");
    movOrd("ART", "OF", "", "F1", "5", "2", "NULL");
    movMag("ART", 1, "VEN", "C", "", "2024-03-10");
    movMag("ART", 1, "VEN", "C", "", "2024-03-20");
    articolo(1);

    frame->CheckRaggruppaMesi->setChecked(true);
    frame->EseguiInterrogazione();
    EXPECT_EQ(frame->TagStorico, 4);
    // Two movements of quantity 1 in March fold into a single row.
    EXPECT_EQ(colonna(QStringLiteral("TOTALEMESE")), (QStringList{"2"}));
    frame->CheckRaggruppaMesi->setChecked(false);

    frame->RadioOrdini->setChecked(true);
    EXPECT_FALSE(frame->CheckSoloInevaso->isHidden());
    frame->RadioFor->setChecked(true);
    frame->CheckSoloInevaso->setChecked(true);
    frame->EseguiInterrogazione();
    EXPECT_EQ(frame->TagStorico, 7);
    QStringList daEvadere = colonna(QStringLiteral("QTDAEVADERE"));
    daEvadere.sort();
    EXPECT_EQ(daEvadere, (QStringList{"", "3"}));
    frame->CheckRaggruppaMesi->setChecked(true);
    frame->EseguiInterrogazione();
    // Grouping by month decides the tag before the person type does: "For." is still checked, yet
    // the result is 11 and not 7.
    EXPECT_EQ(frame->TagStorico, 11);
    frame->CheckSoloInevaso->setChecked(false);
    frame->EseguiInterrogazione();
    EXPECT_EQ(frame->TagStorico, 12);
    frame->InterrogaSaldiAnnuali();
    EXPECT_EQ(frame->TagStorico, 20);
    EXPECT_TRUE(messaggi.shown().empty());
}

// Both dates are checked before stopping, so two wrong dates give two messages and the dataset
// stays closed.
TEST_F(StoricoTest, InvalidDatesAreReportedAndStopTheQuery)
{
    frame->EditDataIniziale->setText(QStringLiteral("31/02/2024"));
    frame->EditDataFinale->setText(QStringLiteral("xx"));
    frame->EseguiInterrogazione();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Attenzione: specificare una data valida per \"Data Iniziale\"",
                                             "Attenzione: specificare una data valida per \"Data Finale\""}));
    EXPECT_FALSE(frame->Storico().active());

    movMag("ART", 1, "RET", "", "", "2024-01-05");
    movMag("ART", 1, "RET", "", "", "2024-02-05");
    movMag("ART", 1, "RET", "", "", "2024-03-05");
    articolo(1);
    // The controls take day/month/year, while the rows are written in ISO form. The range keeps 5
    // February and drops the movements of January and March.
    frame->EditDataIniziale->setText(QStringLiteral("01/02/2024"));
    frame->EditDataFinale->setText(QStringLiteral("29/02/2024"));
    frame->EseguiInterrogazione();
    EXPECT_EQ(colonna(QStringLiteral("DATA")), (QStringList{"05/02/2024"}));
}

TEST_F(StoricoTest, YearlyBalancesPerWarehouseAndPeriod)
{
    // Years are counted from today because the expected end of the current period depends on the
    // current date.
    const int anno = QDate::currentDate().year();
    in.exec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA, DATACHIUSURACOLLEGATA)"
                           " VALUES (1, 1, '%1-01-01', NULL)").arg(anno - 1));
    in.exec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA, DATACHIUSURACOLLEGATA)"
                           " VALUES (1, 2, '%1-01-01', '%2-12-31')").arg(anno).arg(anno - 1));
    in.exec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (2, 1, '%1-01-01')")
                .arg(anno - 2));
    for (const QString& v : {QStringLiteral("1, 1, 1"), QStringLiteral("2, 1, 2"), QStringLiteral("3, 2, 1")})
        in.exec(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QACQUISTATA) VALUES (") + v +
                QStringLiteral(", 'ART', 4)"));
    articolo(1);
    frame->InterrogaSaldiAnnuali();
    QStringList righe;
    plat::Query& q = frame->Storico();
    for (q.first(); !q.eof(); q.next())
        righe << q.fieldByName("MAG").asString() + "/" + q.fieldByName("IDAPE").asString() + "/" +
                     q.fieldByName("PROGAL").asString();
    // The last part is the end of the period. Opening 1 of warehouse 1 ends on the closing date
    // stored in opening 2, opening 2 began this year and runs to today, and warehouse 2, opened
    // two years ago with no later opening, shows none.
    EXPECT_EQ(righe, (QStringList{QStringLiteral("1/1/31/12/%1").arg(anno - 1),
                                  "1/2/" + QDate::currentDate().toString("dd/MM/yyyy"), "2/1/"}));
}

TEST_F(StoricoTest, DoubleClickOpensTheRegisteredEditor)
{
    std::vector<warf::TRichiestaDocumento> chiamate;
    bool trova = true;
    // The editor reports through Trovato whether it found the document; trova is captured by
    // reference, so the test can change the answer later.
    warf::RegistraEditorDocumento(QStringLiteral("DCAR"), [&](warf::TRichiestaDocumento& r) {
        chiamate.push_back(r);
        r.Trovato = trova;
    });
    // Empty history: nothing asked.
    articolo(3);
    frame->EseguiInterrogazione();
    frame->GridStoricoDblClick();
    EXPECT_TRUE(messaggi.shown().empty());

    // Three rows, visited in date order: a complete reference, one without the document line and
    // one without the document ID.
    movMag("ART", 1, "RET", "", "", "2024-01-01", "CAR", "77");
    movMag("ART", 1, "RET", "", "", "2024-01-02", "", "78");
    movMag("ART", 1, "RET", "", "", "2024-01-03", "CAR", "NULL");
    articolo(1);
    frame->EseguiInterrogazione();
    messaggi.answer(plat::mrYes);
    frame->GridStoricoDblClick();
    // ASSERT, because the checks below read element 0.
    ASSERT_EQ(chiamate.size(), 1u);
    EXPECT_EQ(chiamate[0].Linea, QStringLiteral("CAR"));
    EXPECT_EQ(chiamate[0].ID, 77);
    // The type comes from LINEE, where the line CAR has type DCAR, and it selects the registered
    // editor.
    EXPECT_EQ(chiamate[0].Tipo, QStringLiteral("DCAR"));
    EXPECT_FALSE(chiamate[0].SalvaUltimaLinea);
    EXPECT_EQ(chiamate[0].Proprietario, frame.get());
    EXPECT_EQ(messaggi.texts(), (QStringList{"Aprire il documento di riferimento del movimento?"}));
    EXPECT_TRUE(frame->Storico().active());

    trova = false;
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    frame->GridStoricoDblClick();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Il documento di riferimento non è stato trovato")));

    messaggi.clear();
    frame->Storico().next();
    frame->GridStoricoDblClick();
    // Comparing the whole list also proves that the question is not asked when the reference is
    // incomplete.
    EXPECT_EQ(messaggi.texts(),
              (QStringList{"Attenzione: nel movimento manca il riferimento alla linea documento di riferimento"}));
    messaggi.clear();
    frame->Storico().next();
    frame->GridStoricoDblClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Attenzione: nel movimento manca il riferimento all'ID del documento"}));

    // An empty function removes the editor. This gives the case without an editor, and it also
    // keeps the registry from holding references to this test's local variables after it ends.
    warf::RegistraEditorDocumento(QStringLiteral("DCAR"), {});
    messaggi.clear();
    frame->Storico().first();
    messaggi.answer(plat::mrYes);
    frame->GridStoricoDblClick();
    EXPECT_TRUE(messaggi.contains(warf::TestoFinestraNonDisponibile()));
    EXPECT_EQ(chiamate.size(), 2u);
}

TEST_F(StoricoTest, PrintCopiesTypedRowsAndDropsTheTable)
{
    articolo(3);
    frame->EseguiInterrogazione();
    frame->Stampa();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Attenzione: l'interrogazione effettuata non ha prodotto risultati"}));

    movMag("ART", 1, "RET", "", "", "2024-01-01", "CAR", "77", "12.5");
    articolo(1);
    frame->EseguiInterrogazione();
    QString tabella;
    QVariant prezzo, data;
    int righe = 0;
    bool subito = false;
    // The table exists only while the tool runs, so everything to be checked is read inside the
    // callback.
    warf::RegistraApriQueryTool([&](warf::TRichiestaQueryUtente& r) {
        auto* t = static_cast<plat::Table*>(r.Tabella);
        tabella = t->tableName();
        subito = r.EseguiSubito;
        for (t->first(); !t->eof(); t->next()) ++righe;
        t->first();
        prezzo = t->fieldByName(QStringLiteral("PREZZO")).value();
        data = t->fieldByName(QStringLiteral("DATA")).value();
    });
    messaggi.clear();
    frame->Stampa();
    // Removed at once because the function refers to local variables; the last part of the test
    // also needs no tool registered.
    warf::RegistraApriQueryTool({});
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
    EXPECT_TRUE(tabella.startsWith(QStringLiteral("TMP_ST_USER%1_").arg(in.utente)));
    EXPECT_TRUE(subito);
    EXPECT_EQ(righe, 1);
    // Price and date must arrive as number and date, not as the text shown in the grid.
    EXPECT_DOUBLE_EQ(prezzo.toDouble(), 12.5);
    EXPECT_EQ(data.toDate(), QDate(2024, 1, 1));
    // RDB$RELATIONS is Firebird's own list of tables, so a count of 0 shows that the temporary
    // table was really dropped and not just emptied.
    EXPECT_EQ(in.sql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'TMP_ST_'")),
              QStringLiteral("0"));

    // No tool registered: the table is still dropped.
    frame->Stampa();
    EXPECT_TRUE(messaggi.contains(warf::TestoQueryToolNonDisponibile()));
    EXPECT_EQ(in.sql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'TMP_ST_'")),
              QStringLiteral("0"));
}

} // namespace
