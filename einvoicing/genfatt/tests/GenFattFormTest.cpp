// The deferred invoicing window on a real archive: what opening lists and
// pre-selects, the document types it gives the notes, the checks of the
// run, and the notes handed to the processing library itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "ArchivioGenFatt.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "einvoicing/genfatt/RegistraGenFatt.h"
#include "framework/context/DirittiUtente.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/register/ApriFinestre.h"

using namespace warf;
using genfatt_prova::ArchivioGenFatt;

// Adds nothing to the fixture; it only gives the tests their suite name.
class GenFatt : public ArchivioGenFatt {};

// Creates eight notes, of which six must be listed, then checks the window's fields, the invoice
// types written to the archive and the ways of toggling a row.
TEST_F(GenFatt, OpeningListsTheNotesOfTheInvoicePartySortedAndPreselectedByDate)
{
    const qint64 f = fattura();
    // These two notes share a date, so their numbers decide the order: B11 must come before b12
    // although it is inserted later.
    const qint64 aprile = notaRegolare(QStringLiteral("b12"), QDate(2025, 4, 2));
    const qint64 aprileA = notaRegolare(QStringLiteral("B11"), QDate(2025, 4, 2));
    // With LimiteDataDdtFT not set by this test, a note of the month before the invoice's is
    // listed but left out at first.
    const qint64 marzo = notaRegolare(QStringLiteral("9"), QDate(2025, 3, 28));
    // One day after the invoice, so it is listed but left out.
    const qint64 dopo = notaRegolare(QStringLiteral("20"), QDate(2025, 4, 15));
    // A note without rows, to bring out the ERRORE status.
    const qint64 vuota = nota(false, QStringLiteral("30"), QDate(2025, 4, 10));
    // Not candidates: invoiced, of another customer, of a line that does
    // not flow into FT1.
    const qint64 fatturata = notaRegolare(QStringLiteral("40"), QDate(2025, 4, 3));
    sql(QStringLiteral("UPDATE DDT SET FATTURATO = 1 WHERE ID = %1").arg(fatturata));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('1001', 'Altri Srl')"));
    const qint64 altro = notaRegolare(QStringLiteral("41"), QDate(2025, 4, 3));
    sql(QStringLiteral("UPDATE DDT SET CODICECLIENTE = '1001' WHERE ID = %1").arg(altro));
    // The invoice holder counts as the party.
    const qint64 intestata = notaRegolare(QStringLiteral("42"), QDate(2025, 4, 4));
    // The customer is now 1001, so only the invoice holder 1000 can bring this note into the list.
    sql(QStringLiteral("UPDATE DDT SET CODICECLIENTE = '1001', CODICEINTESTATARIOFATT = '1000' WHERE ID = %1").arg(intestata));

    // The data must be complete before this call: the fixture commits and restarts the
    // transaction, and the window builds its list while opening.
    TGenFattForm& w = finestra(f);
    EXPECT_EQ(w.caption(), QStringLiteral("Generazione fatture da DDT - Utente: mario - Ditta: ") + dm().Contesto()->Ditta);
    EXPECT_EQ(w.EditDataFatt->text(), QStringLiteral("14/04/2025"));
    EXPECT_EQ(w.EditPersonaIniziale->text(), QStringLiteral("1000"));
    EXPECT_EQ(w.ComboLineaFatt->currentText(), QStringLiteral("FT1"));
    EXPECT_FALSE(w.ComboLineaFatt->isEnabled());
    EXPECT_TRUE(w.EditDataFatt->isReadOnly());
    EXPECT_FALSE(w.EditNumeroFatt->isVisibleTo(&w));
    EXPECT_EQ(w.LineeDestinazione, QStringList{QStringLiteral("DDT1")});
    // The middle value is Escl, where 1 means left out. Rows go by date and then number. The note
    // without rows keeps 0 although it has an error, because only the date rule sets the initial
    // choice.
    EXPECT_EQ(candidati(w), (QStringList{QStringLiteral("%1|1|").arg(marzo), QStringLiteral("%1|0|").arg(aprileA),
                                         QStringLiteral("%1|0|").arg(aprile), QStringLiteral("%1|0|").arg(intestata),
                                         QStringLiteral("%1|0|ERRORE").arg(vuota), QStringLiteral("%1|1|").arg(dopo)}));
    // The total counts the listed notes, including the two left out by date.
    EXPECT_EQ(w.LabelTotDDT->text(), QStringLiteral("6"));
    // The range comes from the first and last listed notes, not from the invoice's date.
    EXPECT_EQ(w.EditDataIniziale->text(), QStringLiteral("28/03/2025"));
    EXPECT_EQ(w.EditDataFinale->text(), QStringLiteral("15/04/2025"));
    EXPECT_EQ(w.LabelLista->text(), QStringLiteral("Lista bolle:"));
    EXPECT_FALSE(w.ButtonGeneraListaPersone->isEnabled());
    EXPECT_FALSE(w.ButtonDettagli->isEnabled());
    EXPECT_TRUE(w.ButtonGeneraFatture->isEnabled());
    // This is the text VerificaRegolarita returns for an empty set of rows, with the variant's
    // note name in it.
    EXPECT_TRUE(w.MemoInfo->toPlainText().contains(QStringLiteral("Anomalia nel DDT del 10/04/2025 n° 30: manca il testo")));
    EXPECT_EQ(w.GridAntepGen->model()->rowCount(), 6);
    // Opening the window already writes the invoice type into the candidates, here the default of
    // line FT1. A note that is no candidate must stay untouched.
    EXPECT_EQ(campo(QStringLiteral("DDT"), aprile, QStringLiteral("TIPODOCFATTURA")), QStringLiteral("FTV"));
    EXPECT_EQ(campo(QStringLiteral("DDT"), fatturata, QStringLiteral("TIPODOCFATTURA")), QString());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('\n').toStdString();

    // Double click and F3 toggle a row, the error row too; the cell colour follows.
    QTableView* g = w.GridAntepGen;
    // Reads the background through the grid's model, so it checks what the view would paint and
    // not just the table's value.
    auto colore = [&](int r) { return g->model()->index(r, 0).data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(colore(0), ColoreCellaAntepGen(1));
    EXPECT_NE(colore(1), colore(0));
    g->setCurrentIndex(g->model()->index(0, 0));
    w.GridAntepGenDblClick();
    // Row 4 is the note without rows; its ERRORE status must not block the toggle.
    g->setCurrentIndex(g->model()->index(4, 0));
    // The release of the key is sent on its own, so the toggle has to react to the release and not
    // to the press.
    QKeyEvent su(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(g, &su);
    EXPECT_EQ(candidati(w).at(0), QStringLiteral("%1|0|").arg(marzo));
    EXPECT_EQ(candidati(w).at(4), QStringLiteral("%1|1|ERRORE").arg(vuota));
    EXPECT_EQ(colore(0), ColoreCellaAntepGen(0));
    // Deselecting everything means Escl 1 on each row, the reverse of what the button's name may
    // suggest.
    w.ButtonDeselezionaTutto->click();
    for (const QString& c : candidati(w)) EXPECT_EQ(c.section('|', 1, 1), QStringLiteral("1"));
    // Selecting everything sets 0 also on the rows the date rule had left out and on the one in
    // error.
    w.ButtonSelezionaTutto->click();
    for (const QString& c : candidati(w)) EXPECT_EQ(c.section('|', 1, 1), QStringLiteral("0"));
}

TEST_F(GenFatt, TheLimitSettingKeepsLastMonthUntilTheFourteenth)
{
    // The setting has to be in the archive before the window opens, since the initial choice is
    // made then.
    impostazione(QStringLiteral("LimiteDataDdtFT"), QStringLiteral("1"));
    const qint64 marzo = notaRegolare(QStringLiteral("9"), QDate(2025, 3, 28));
    // For a note of 28/03 the threshold is 15/04/2025, so the fixture's default invoice of 14/04
    // is the last day that keeps it.
    EXPECT_EQ(candidati(finestra(fattura())), QStringList{QStringLiteral("%1|0|").arg(marzo)});
    // The same note against an invoice dated on the threshold itself: it stays in the list but is
    // left out.
    EXPECT_EQ(candidati(finestra(fattura(false, QDate(2025, 4, 15)))), QStringList{QStringLiteral("%1|1|").arg(marzo)});
}

// The same opening with the purchase set of names: the tables, captions and party must all switch
// together.
TEST_F(GenFatt, PurchaseVariantReadsIncomingNotesOfTheSupplier)
{
    const qint64 f = fattura(true);
    const qint64 n = notaRegolare(QStringLiteral("5"), QDate(2025, 4, 1), true);
    TGenFattForm& w = finestra(f, true);
    EXPECT_EQ(w.caption(), QStringLiteral("Generazione fatture da DDT carico - Utente: mario - Ditta: ") + dm().Contesto()->Ditta);
    EXPECT_EQ(w.ButtonPersonaIniziale->text(), QStringLiteral("Fornitore &iniziale"));
    EXPECT_EQ(w.ButtonGeneraListaPersone->text(), QStringLiteral("Genera &lista fornitori"));
    // The invoice number is shown for purchases, whereas the sales window hides the field.
    EXPECT_TRUE(w.EditNumeroFatt->isVisibleTo(&w));
    EXPECT_EQ(w.EditNumeroFatt->text(), QStringLiteral("0001"));
    EXPECT_EQ(w.EditPersonaIniziale->text(), QStringLiteral("2000"));
    EXPECT_EQ(candidati(w), QStringList{QStringLiteral("%1|0|").arg(n)});
    // The type goes into DDTCAR and is the default of FCAR1, which shows that the purchase tables
    // and line were used.
    EXPECT_EQ(campo(QStringLiteral("DDTCAR"), n, QStringLiteral("TIPODOCFATTURA")), QStringLiteral("FTA"));
}

// Covers two gaps in the line settings: without a source line no list is built, while without a
// default type the user decides.
TEST_F(GenFatt, AnInvoiceLineWithoutNoteLinesOrDefaultTypeBuildsNoList)
{
    const qint64 f = fattura();
    notaRegolare(QStringLiteral("1"), QDate(2025, 4, 2));
    // With the link removed, no note line flows into FT1 any more.
    sql(QStringLiteral("UPDATE LINEE SET LINEADESTINAZIONE = NULL WHERE NOME = 'DDT1'"));
    {
        TGenFattForm& w = finestra(f);
        const QString testo = QStringLiteral("Attenzione: non è stata impostata nessuna linea DDT con destinazione FT1");
        // The opening gives the same warning twice, and the test fixes that number.
        EXPECT_EQ(messaggi.texts(), (QStringList{testo, testo}));
        EXPECT_TRUE(w.TabAntepGen2.isEmpty());
        EXPECT_FALSE(w.ButtonGeneraFatture->isEnabled());
        EXPECT_FALSE(w.ButtonDettagli->isEnabled());
        EXPECT_FALSE(w.ButtonGeneraListaPersone->isEnabled());
        EXPECT_EQ(w.LabelTotDDT->text(), QStringLiteral("0"));
        // The label falls back to the list of customers; it reads "Lista bolle:" only when notes
        // are listed.
        EXPECT_EQ(w.LabelLista->text(), QStringLiteral("Lista clienti:"));
    }
    // The link is restored first, so that the missing default type is the only gap left.
    sql(QStringLiteral("UPDATE LINEE SET LINEADESTINAZIONE = 'FT1' WHERE NOME = 'DDT1'"));
    sql(QStringLiteral("UPDATE LINEE SET TIPODOCDEFELAB = NULL WHERE NOME = 'FT1'"));
    const QString domanda =
        QStringLiteral("Attenzione: la linea fatture selezionata non presenta un tipo documento di default (1). Continuare?");
    messaggi.clear();
    // Answers must be queued before the window is created, because the question is asked while it
    // opens.
    messaggi.answer(plat::mrNo);
    EXPECT_TRUE(finestra(f).TabAntepGen2.isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList{domanda});
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    // Going on lists the note, but with neither rule nor default its invoice type stays NULL, as
    // the count below confirms.
    EXPECT_EQ(finestra(f).TabAntepGen2.recordCount(), 1);
    EXPECT_EQ(messaggi.texts(), QStringList{domanda});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT WHERE TIPODOCFATTURA IS NULL")), QStringLiteral("1"));
}

// Opens the window twice on the same notes: first while another connection blocks one of them,
// then free, to see which rule gives each its type.
TEST_F(GenFatt, RulesGiveTheDocumentTypeAndANoteHeldByAnotherUserUndoesTheRun)
{
    sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO) VALUES (5, 'Ri.Ba. 30 gg', 2)"));
    sql(QStringLiteral("INSERT INTO GENTIPODOCFATT (TIPODOCDDT, TIPODOCFATT) VALUES ('DDTV', 'FD')"));
    sql(QStringLiteral("INSERT INTO GENTIPODOCFATT (CODICEIVAPREMINENTE, TIPOPAGAMENTO, TIPODOCFATT) VALUES (22, '2', 'FR')"));
    const qint64 f = fattura();
    const qint64 conRighe = nota(false, QStringLiteral("1"), QDate(2025, 4, 2));
    // The amounts are 1 x 5 = 5 at VAT 4 and 2 x 10 = 20 at VAT 22, so 22 prevails and the rule
    // for 22 with payment kind 2 can apply.
    riga(false, conRighe, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 1, 5, 4);
    riga(false, conRighe, 2, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 10, 22);
    const qint64 senzaRighe = nota(false, QStringLiteral("2"), QDate(2025, 4, 3));
    // Gives both notes payment 5, whose kind is 2.
    sql(QStringLiteral("UPDATE DDT SET CODICEPAGAMENTO = '5'"));

    // Another user holds the second note: nothing of the run stays.
    {
        TTabXForm* altro = *contesto(secondoUtente);
        plat::Transaction blocco(&altro->IBDatabase1);
        // With nowait this transaction would fail at once on a conflict instead of hanging the
        // test.
        blocco.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        TAmbitoScrittura tiene(altro->IBDatabase1, blocco);
        // The update changes no value, but in Firebird it creates a new record version that blocks
        // other writers until the transaction ends.
        tiene.Esegui(QStringLiteral("UPDATE DDT SET ID = ID WHERE ID = :ID"), {{QStringLiteral("ID"), senzaRighe}});
        TGenFattForm& w = finestra(f);
        ASSERT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join('\n').toStdString();
        EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Errore interno durante il calcolo dell'anteprima")));
        EXPECT_TRUE(w.TabAntepGen2.isEmpty());
        EXPECT_FALSE(w.ButtonGeneraFatture->isEnabled());
        // The count covers the first note too, which nobody was holding: a failure on one note
        // must leave no type on the other.
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT WHERE TIPODOCFATTURA IS NOT NULL")), QStringLiteral("0"));
    }
    // The inner block has ended, and with it the other user's hold, so the next opening can write
    // both notes.
    messaggi.clear();
    // Step 3 (VAT code and payment kind) before step 4 (the note's type);
    // a note without rows has no VAT code. Two types, two groups.
    TGenFattForm& w = finestra(f);
    EXPECT_EQ(campo(QStringLiteral("DDT"), conRighe, QStringLiteral("TIPODOCFATTURA")), QStringLiteral("FR"));
    // No rule covers payment kind 2 alone, so the note without rows goes on to the rule for its
    // type.
    EXPECT_EQ(campo(QStringLiteral("DDT"), senzaRighe, QStringLiteral("TIPODOCFATTURA")), QStringLiteral("FD"));
    // The first table holds one record per group and the second one per note; here each note forms
    // its own group.
    EXPECT_EQ(w.TabAntepGen.recordCount(), 2);
    EXPECT_EQ(w.TabAntepGen2.recordCount(), 2);
}

// The prevailing VAT code of a note is the one of its largest sum of
// amounts, summed exactly in the amounts' decimals; between equal sums the
// lower code wins, no code before any; a code whose amounts are all NULL
// still counts when it is the only one.
TEST_F(GenFatt, ThePrevailingVatCodeIsTheLargestExactSum)
{
    // One type for each outcome: F4 or F22 when that VAT code prevails, FD when none does and only
    // the note's type is left to match.
    sql(QStringLiteral("INSERT INTO GENTIPODOCFATT (TIPODOCDDT, CODICEIVAPREMINENTE, TIPODOCFATT) VALUES ('DDTV', 4, 'F4')"));
    sql(QStringLiteral("INSERT INTO GENTIPODOCFATT (TIPODOCDDT, CODICEIVAPREMINENTE, TIPODOCFATT) VALUES ('DDTV', 22, 'F22')"));
    sql(QStringLiteral("INSERT INTO GENTIPODOCFATT (TIPODOCDDT, TIPODOCFATT) VALUES ('DDTV', 'FD')"));
    const qint64 f = fattura();
    struct Riga {
        double prezzo;
        int codIva;  // 0: none
    };
    // Decimals such as 10.1 have no exact binary form, so adding them as doubles could break the
    // tie in cases 2 and 3. They hold the same rows in a different order, so that the result
    // cannot depend on which row is read first.
    const struct {
        const char* numero;
        std::vector<Riga> righe;
        const char* tipo;
    } casi[] = {
        {"1", {{5, 4}, {20, 22}}, "F22"},
        {"2", {{10.1, 4}, {20.2, 4}, {30.3, 22}}, "F4"},  // 10,1 + 20,2 = 30,3: equal sums
        {"3", {{30.3, 22}, {10.1, 4}, {20.2, 4}}, "F4"},  // in whatever order of the rows
        {"4", {{40, 22}, {50, 0}}, "FD"},                 // no code prevails: the note's type
        {"5", {{7, 22}}, "F22"},
    };
    std::vector<qint64> note;
    int giorno = 1;
    // The day goes up with each case, from 2 to 6 April, so the dates stay in the invoice's month
    // and before it.
    for (const auto& c : casi) {
        const qint64 id = nota(false, QString::fromLatin1(c.numero), QDate(2025, 4, ++giorno));
        int n = 0;
        // The quantity is 1, so the price is also the row's amount and the sums can be read
        // directly from the table of cases.
        for (const Riga& r : c.righe) riga(false, id, ++n, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 1, r.prezzo, r.codIva);
        note.push_back(id);
    }
    // Clears the amount of the last case, whose single code 22 must then prevail with no sum at
    // all.
    sql(QStringLiteral("UPDATE RIGHEDDT SET IMPORTO = NULL WHERE CODICEDOCUMENTO = %1").arg(note.back()));
    finestra(f);
    // Notes were stored in the order of the cases, so one index serves both; the trace names the
    // case that fails.
    for (size_t i = 0; i < std::size(casi); ++i) {
        SCOPED_TRACE(casi[i].numero);
        EXPECT_EQ(campo(QStringLiteral("DDT"), note[i], QStringLiteral("TIPODOCFATTURA")), QString::fromLatin1(casi[i].tipo));
    }
}

// Values containing an apostrophe must still tie each note to its group, which fails if they are
// pasted unescaped into a query.
TEST_F(GenFatt, GroupsMatchTheirNotesOnTheValuesReadEvenWithQuotes)
{
    const qint64 f = fattura();
    const qint64 a = notaRegolare(QStringLiteral("1"), QDate(2025, 4, 2));
    const qint64 b = notaRegolare(QStringLiteral("2"), QDate(2025, 4, 3));
    const qint64 c = notaRegolare(QStringLiteral("3"), QDate(2025, 4, 4));
    // The doubled quotes are SQL escapes: the stored values are prot. l'1 and Banca d'Italia,
    // shared by the first two notes.
    sql(QStringLiteral("UPDATE DDT SET PROTOCOLLOESAGENZIAENTRATE = 'prot. l''1', BANCA = 'Banca d''Italia' WHERE ID IN (%1, %2)")
            .arg(a)
            .arg(b));
    // A different bank and exchange rate put the third note in a group of its own.
    sql(QStringLiteral("UPDATE DDT SET BANCA = 'Altra banca', CAMBIO = 1.5 WHERE ID = %1").arg(c));
    TGenFattForm& w = finestra(f);
    ASSERT_EQ(w.TabAntepGen.recordCount(), 2);
    // The groups hold 2 notes and 1; adding the totals avoids relying on the order in which the
    // groups come.
    EXPECT_EQ(w.TabAntepGen.rowValue(0, w.TabAntepGen.fieldIndex(QStringLiteral("Tot"))).toInt() +
                  w.TabAntepGen.rowValue(1, w.TabAntepGen.fieldIndex(QStringLiteral("Tot"))).toInt(),
              3);
    EXPECT_EQ(w.TabAntepGen2.recordCount(), 3);
    // The first row is the earliest note, and its value must come back with a single apostrophe.
    EXPECT_EQ(w.TabAntepGen2.rowValue(0, w.TabAntepGen2.fieldIndex(QStringLiteral("ProtEsAgenziaEntrate"))).toString(),
              QStringLiteral("prot. l'1"));
}

// ---------------------------------------------------------------- the run

namespace {
// The last question before the transfer, shared by the tests that reach it.
const QString kConferma = QStringLiteral("Generare le righe della fattura?");
}

// Goes through the checks of the run in turn, changing the data between one and the next: mixed
// notes, nothing selected, an invoice that cannot change, then one that can.
TEST_F(GenFatt, TheRunRefusesMixedSelectionsAndIncompatibleInvoices)
{
    const qint64 f = fattura();
    const qint64 a = notaRegolare(QStringLiteral("1"), QDate(2025, 4, 2));
    const qint64 b = notaRegolare(QStringLiteral("2"), QDate(2025, 4, 3));
    sql(QStringLiteral("UPDATE DDT SET CODICEPAGAMENTO = '1' WHERE ID = %1").arg(a));
    sql(QStringLiteral("UPDATE DDT SET CODICEPAGAMENTO = '2' WHERE ID = %1").arg(b));
    {
        TGenFattForm& w = finestra(f);
        w.ButtonGeneraFatture->click();
        // CodicePagamento is named because it is the first differing field in the order of
        // CampoDisomogeneo; the ones before it are equal in both notes.
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: ci sono dei dati disomogenei nei DDT che sono stati "
                                                               "selezionati per il riversamento in fattura. \r\n(controllare "
                                                               "\"CodicePagamento\")")});
        messaggi.clear();
        // With each row at Escl 1 the run stops for lack of notes, before it can compare their
        // values.
        w.ButtonDeselezionaTutto->click();
        w.ButtonGeneraFatture->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun record selezionato nell'anteprima")});
    }
    // Neither refusal may leave rows in the archive.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHE")), QStringLiteral("0"));

    // An invoice with priced rows refuses notes of another agent; one
    // without takes the notes' agent into its header.
    sql(QStringLiteral("UPDATE DDT SET CODICEPAGAMENTO = NULL, AGENTE = 'A1'"));
    // This row has a price, so the header's values are fixed and the notes' agent A1 is a
    // conflict.
    rigaFattura(false, f, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 1, 10);
    messaggi.clear();
    {
        TGenFattForm& w = finestra(f);
        w.ButtonGeneraFatture->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: i DDT da riversare non sono compatibili con la "
                                                               "fattura. Controllare \"CodiceAgente\"")});
    }
    // The row stays but its price is now 0, so the invoice no longer counts as priced and the
    // header may change.
    sql(QStringLiteral("UPDATE RIGHE SET PREZZOUNITARIO = 0 WHERE CODICEFATTURA = %1").arg(f));
    // Moves the second note to March. The date rule leaves it out on opening, so everything has to
    // be selected again to bring up the date question.
    sql(QStringLiteral("UPDATE DDT SET DATADOCUMENTO = '2025-03-20' WHERE ID = %1").arg(b));
    messaggi.clear();
    TGenFattForm& w = finestra(f);
    w.ButtonSelezionaTutto->click();
    // The answers are used in the order of the messages: date question, notice of the header
    // changes, confirmation, missing library. One too few or out of place would answer the wrong
    // message.
    messaggi.answer(plat::mrYes);  // the note of March
    messaggi.answer(plat::mrOk);
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrOk);
    w.ButtonGeneraFatture->click();
    // The run ends at the missing library because the fixture removes it from the program folder
    // and this test does not call libreria().
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Attenzione: tra i DDT selezionati ci sono uno o più documenti la cui data non è "
                                          "compatibile con quella della fattura. Continuare lo stesso?"),
                           QStringLiteral("Attenzione: in base ai DDT, nella testata verranno cambiati:\r\n- CodiceAgente\r\n"),
                           kConferma, QStringLiteral("Non trovato il file VelmoElab.dll")}));
    // The header keeps the new agent even though the transfer itself did not take place; the notes
    // remain uninvoiced and listed.
    EXPECT_EQ(campo(QStringLiteral("FATTURE"), f, QStringLiteral("CODICEAGENTE")), QStringLiteral("A1"));
    EXPECT_NE(w.modalResult(), 1) << "the window stays open";
    EXPECT_EQ(w.TabAntepGen2.recordCount(), 2);
    EXPECT_EQ(campo(QStringLiteral("DDT"), a, QStringLiteral("FATTURATO")), QStringLiteral("0"));
}

// Runs the same invoice twice with a different SPESEINCASSO on the customer, to see when the
// header gets bank charges and when they are emptied.
TEST_F(GenFatt, TheHeaderTakesTheBankChargesOfThePaymentTerm)
{
    impostazione(QStringLiteral("AssSpeseBancarieAuto"), QStringLiteral("1"));
    // Two instalments at 2.25 each, so the full charge is 2 x 2.25 = 4.5.
    sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, NUMERORATE, SPESEBANCARIE) VALUES (7, 'Due rate', 2, 2.25)"));
    const qint64 f = fattura();
    notaRegolare(QStringLiteral("1"), QDate(2025, 4, 2));
    sql(QStringLiteral("UPDATE DDT SET CODICEPAGAMENTO = '7'"));
    // With 4 the header takes 4.5, which the archive helper returns as "4,5"; with 1 the charge
    // ends up empty.
    for (const auto& [incasso, atteso] : {std::pair{"4", "4,5"}, std::pair{"1", ""}}) {
        sql(QStringLiteral("UPDATE CLIENTI SET SPESEINCASSO = %1 WHERE CODICE = '1000'").arg(QString::fromLatin1(incasso)));
        // Each pass needs a fresh header: payment 7 left by the first would no longer count as a
        // difference. The 9 is a value that must disappear in both passes, so an untouched field
        // would show.
        sql(QStringLiteral("UPDATE FATTURE SET PAGAMENTO = NULL, SPESEBANCARIE = 9 WHERE ID = %1").arg(f));
        messaggi.clear();
        TGenFattForm& w = finestra(f);
        // Queued for the notice of the header changes, the confirmation and the message about the
        // missing library.
        messaggi.answer(plat::mrOk);
        messaggi.answer(plat::mrYes);
        messaggi.answer(plat::mrOk);
        w.ButtonGeneraFatture->click();
        ASSERT_GE(messaggi.texts().size(), 2);
        EXPECT_EQ(messaggi.texts().first(),
                  QStringLiteral("Attenzione: in base ai DDT, nella testata verranno cambiati:\r\n- CodicePagamento\r\n"));
        EXPECT_EQ(campo(QStringLiteral("FATTURE"), f, QStringLiteral("PAGAMENTO")), QStringLiteral("7"));
        EXPECT_EQ(campo(QStringLiteral("FATTURE"), f, QStringLiteral("SPESEBANCARIE")), QString::fromLatin1(atteso)) << incasso;
    }
}

// Follows a complete transfer with the library present: two good notes go in, one left out by hand
// and one in error stay, and the customer's tag decides which rows are copied.
TEST_F(GenFatt, SelectedNotesGoThroughTheLibraryOnceAndTheWindowCloses)
{
    // Must come before the run, since the fixture starts without the library in the program
    // folder.
    libreria();
    const qint64 f = fattura();
    const qint64 a = notaRegolare(QStringLiteral("1"), QDate(2025, 4, 2));
    const qint64 b = notaRegolare(QStringLiteral("2"), QDate(2025, 4, 3));
    const qint64 escluso = notaRegolare(QStringLiteral("3"), QDate(2025, 4, 4));
    const qint64 errata = nota(false, QStringLiteral("4"), QDate(2025, 4, 5));
    // Option 2 from the customer's tag: a free row with the additional
    // description mark goes, one without stays.
    sql(QStringLiteral("UPDATE CLIENTI SET NOTETECNICHE = '<RIBALT. DDT FATTURE=Righe con articoli e desc. agg.>' "
                       "WHERE CODICE = '1000'"));
    riga(false, b, 2, QString(), QStringLiteral("Descrizione aggiunta"), 1, 0);
    riga(false, b, 3, QString(), QStringLiteral("Solo testo"), 1, 0);
    // Turns rows 2 and 3 into plain text. Left with quantity 1 and price 0 they would make the
    // note irregular, because a quantity without a price is an anomaly.
    sql(QStringLiteral("UPDATE RIGHEDDT SET CODICEARTICOLO = NULL, QUANTITAINCIFRE = NULL, PREZZOUNITARIO = NULL "
                       "WHERE CODICEDOCUMENTO = %1 AND NRIGA > 1")
            .arg(b));
    // Only row 2 gets the mark, so rows 2 and 3 differ in nothing else that matters to option 2.
    sql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = '<DESC. AGG.>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(b));
    TGenFattForm& w = finestra(f);
    ASSERT_EQ(w.TabAntepGen2.recordCount(), 4);
    // By date, row 2 is the note of 4 April; the double click turns its Escl from 0 to 1.
    w.GridAntepGen->setCurrentIndex(w.GridAntepGen->model()->index(2, 0));
    w.GridAntepGenDblClick();
    ASSERT_EQ(candidati(w).at(2), QStringLiteral("%1|1|").arg(escluso));
    // The note without rows is still selected here, so what keeps it out of the invoice later is
    // its error and not the choice.
    ASSERT_EQ(candidati(w).at(3), QStringLiteral("%1|0|ERRORE").arg(errata));
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrOk);
    w.ButtonGeneraFatture->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{kConferma, QStringLiteral("Elaborazione completata")}));
    EXPECT_EQ(w.modalResult(), 1);
    // Lists the invoice rows tied to a note, in row order: one of the first note and two of the
    // second. "Solo testo" must be missing, and rows without a note reference are filtered out.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(RIFDDT || ':' || COALESCE(DESCRIZIONE, ''), ';') FROM "
                                 "(SELECT RIFDDT, DESCRIZIONE FROM RIGHE WHERE CODICEFATTURA = %1 AND RIFDDT IS NOT NULL "
                                 "ORDER BY NRIGA)")
                  .arg(f)),
              QStringLiteral("%1:Articolo uno;%2:Articolo uno;%2:Descrizione aggiunta").arg(a).arg(b));
    // Each transferred note is marked as invoiced and points back to the invoice.
    for (qint64 n : {a, b}) {
        EXPECT_EQ(campo(QStringLiteral("DDT"), n, QStringLiteral("FATTURATO")), QStringLiteral("1"));
        EXPECT_EQ(campo(QStringLiteral("DDT"), n, QStringLiteral("IDFATTURA")), QString::number(f));
    }
    for (qint64 n : {escluso, errata}) EXPECT_EQ(campo(QStringLiteral("DDT"), n, QStringLiteral("FATTURATO")), QStringLiteral("0"));
}

// Shows that a refusal halfway keeps what was already transferred, and that repeating the run in
// the same window does not copy it again.
TEST_F(GenFatt, ARefusedNoteStopsTheRunAndASecondRunHandsOnlyTheRest)
{
    libreria();
    const qint64 f = fattura();
    const qint64 a = notaRegolare(QStringLiteral("1"), QDate(2025, 4, 2));
    const qint64 b = notaRegolare(QStringLiteral("2"), QDate(2025, 4, 3));
    const qint64 c = notaRegolare(QStringLiteral("3"), QDate(2025, 4, 4));
    TGenFattForm& w = finestra(f);
    ASSERT_EQ(w.TabAntepGen2.recordCount(), 3);
    // Meanwhile the third note was invoiced elsewhere.
    sql(QStringLiteral("UPDATE DDT SET FATTURATO = 1 WHERE ID = %1").arg(c));
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrOk);
    w.ButtonGeneraFatture->click();
    ASSERT_EQ(messaggi.texts().size(), 2) << messaggi.texts().join('\n').toStdString();
    // The library's own reason follows the carriage return, after the ids of the note and the
    // invoice.
    EXPECT_EQ(messaggi.texts().at(1),
              QStringLiteral("Errore interno di riversamento del DDT %1 nella fattura %2:\rDDT già fatturato").arg(c).arg(f));
    EXPECT_NE(w.modalResult(), 1);
    EXPECT_EQ(candidati(w), QStringList{QStringLiteral("%1|0|").arg(c)}) << "the notes transferred leave the list";
    // Counts the invoice rows that come from one note. Each note here has a single row, so 2 would
    // mean it was transferred twice.
    auto righe = [&](qint64 n) {
        return val(QStringLiteral("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = %1 AND RIFDDT = %2").arg(f).arg(n));
    };
    EXPECT_EQ(righe(a), QStringLiteral("1"));
    EXPECT_EQ(righe(b), QStringLiteral("1"));

    // Makes the third note available again, so the second run can finish.
    sql(QStringLiteral("UPDATE DDT SET FATTURATO = 0 WHERE ID = %1").arg(c));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrOk);
    w.ButtonGeneraFatture->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{kConferma, QStringLiteral("Elaborazione completata")}));
    // Each count must be exactly 1: the first two notes were not handed over again, and the third
    // has now arrived.
    for (qint64 n : {a, b, c}) EXPECT_EQ(righe(n), QStringLiteral("1")) << n;
}

// The invoice editor's entry: a user who reads only is refused before the
// opening writes any note's invoice type; a full user gets the window.
TEST_F(GenFatt, TheEntryRefusesAUserWhoReadsOnly)
{
    // The opening has to be registered before ApriFinestra can find it by its key.
    RegistraGenFatt();
    const qint64 f = fattura();
    const qint64 n = notaRegolare(QStringLiteral("1"), QDate(2025, 4, 2));
    // The refused profile goes first on purpose: the full user's opening writes the type, after
    // which an empty TIPODOCFATTURA could no longer be checked.
    for (const int profilo : {150, 0}) {
        SCOPED_TRACE(profilo);
        const int utente = inst.addUser(QStringLiteral("profilo%1").arg(profilo), QString(), profilo);
        TDataModuleLert modulo(contesto(utente));
        // The request takes the address of this pointer, so the pointer and the module must both
        // outlive the opening.
        TDataModuleBase* base = &modulo;
        TRichiestaApertura r;
        r.SlotModulo = &base;
        r.Codice = QString::number(f);
        bool mostrata = false;
        // The window opens modally and would hold up the test, so the driver closes it, after
        // noting whether it was the expected one.
        plat::ModalDriver chiude([&](plat::Form& w) {
            mostrata = dynamic_cast<TGenFattForm*>(&w) != nullptr;
            w.close();
        });
        messaggi.clear();
        // The result is true for the refused user as well, so it does not tell whether the window
        // appeared; mostrata does.
        EXPECT_TRUE(ApriFinestra(FinestreFatture::GenFatt(), r));
        // Closing the window without a run leaves nothing chosen, the same as a refusal.
        EXPECT_FALSE(r.Scelto);
        EXPECT_EQ(mostrata, profilo == 0);
        EXPECT_EQ(messaggi.texts(), profilo == 0 ? QStringList() : QStringList{kUtenteNonAbilitato});
        // For the refused user the field must still be empty, which proves that the check of
        // rights comes before the opening writes to the notes.
        EXPECT_EQ(campo(QStringLiteral("DDT"), n, QStringLiteral("TIPODOCFATTURA")), profilo == 0 ? QStringLiteral("FTV") : QString());
    }
}
