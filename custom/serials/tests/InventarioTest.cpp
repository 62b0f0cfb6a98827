// The serial inventory check: the counts, flags and lists of an inbound
// note against the register, the swap of a shipped counted serial with a
// free uncounted one, and the removal of an in-stock mark.
#include "Seriali.h"

#include <QHeaderView>
#include <QTableView>

#include "custom/serials/InventarioKelvForm.h"
#include "custom/serials/SistemazioneBarCodeForm.h"
#include "testing/fw/ProfiliProva.h"

extern "C" {
// Written out by hand, so they have to match the definitions: C linkage carries no parameter
// types, and a difference would not show up when linking. Only the read-only profile test uses
// them.
int32_t ShowInventarioKELVFormX(int32_t, int32_t);
int32_t ShowSistBarCodeKELVFormX(int32_t, int32_t);
}

namespace {

using warf::TInventarioKelvForm;

// The inputs a check refuses (code, note) and what it says.
struct Rifiuto {
    // Code and note are the texts typed into the window; the message is UTF-8 and is compared
    // whole.
    const char* codice;
    const char* nota;
    const char* messaggio;
};
// The second row fixes the order of the tests: with code and note both missing, only the code is
// asked for. The note in the last row is a 5 followed by the letter O, so it is filled in but not
// a whole number.
constexpr Rifiuto kRifiuti[] = {
    {"", "50", "Devi inserire un codice articolo!"},
    {"", "", "Devi inserire un codice articolo!"},
    {"ART1", "", "Devi inserire un ID di un documento di carico!"},
    {"ART1", "5O", "L'ID del documento di carico deve essere un numero intero"},
};

class Inventario : public prova::Seriali {
protected:
    // Note 50 counts S1 and S2 of ART1/M and S3 of ART1/L, all present;
    // note 318 went out with nothing yet. The swap's lines, order 200 and
    // portal session 9 are there for when a test ships S2 on note 318.
    void SetUp() override
    {
        // The base fixture comes first, as the inserts below already need its database.
        Seriali::SetUp();
        exec("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('DDT1', 'DDT', 1)");
        exec("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('DCAR1', 'DCAR', 1)");
        exec("INSERT INTO DDTCAR (ID, LINEA, DATADOCUMENTO, NDOCUMENTO) VALUES (50, 'DCAR1', '2026-12-31', '1')");
        int riga = 1;
        // Each fragment carries the serial and the size with their quotes, so the first round ends
        // in VALUES (50, 1, 'ART1', 'S1', 'M').
        for (const char* r : {"'S1', 'M'", "'S2', 'M'", "'S3', 'L'"})
            exec(QStringLiteral("INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, SERIALE, ESTENSIONECODICE) "
                                "VALUES (50, %1, 'ART1', %2)")
                     .arg(riga++)
                     .arg(QLatin1String(r)));
        seriale("S1", "ART1", "M", 1);
        seriale("S2", "ART1", "M", 1);
        seriale("S3", "ART1", "L", 1);
    }
    // S2 shipped on note 318 (row 1, order 200 row 1, portal insertion 1)
    // and S4, of the same size, present and counted nowhere.
    void spedisciS2()
    {
        // The register's references have to agree with the rows inserted below, since the swap
        // test expects S2 replaced in all of them: note 318, order 200, movement 500 and the
        // portal row.
        exec("UPDATE ANASERMAG SET PRESENTE = 0, RIFLINEADOCUSCITA = 'DDT1', RIFIDDOCUSCITA = 318, RIFNRIGADOCUSCITA = 1, "
             "RIFIDORDIMPEGNO = 200, RIFNRIGAORDIMPEGNO = 1 WHERE CODICEBARCODE = 'S2'");
        seriale("S4", "ART1", "M", 1);
        exec("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, SCARICATO) VALUES (318, 'DDT1', '2026-12-30', '318', 0)");
        // RIFMOVORD 500 ties the note row to the MOVORD row below, which in turn points to row 1
        // of order 200.
        exec("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, SERIALE, RIFMOVORD) VALUES (318, 1, 'ART1', 'S2', 500)");
        exec("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO) VALUES (200, 'ORDC1', '2026-12-29', '7')");
        exec("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (200, 1, 'S2')");
        exec("INSERT INTO MOVORD (ID, MAGAZZINO, NUMEROSERIALE, RIFIDDOC, RIFLINEADOC, RIFDATADOC, RIFNUMDOC, RIFNRIGADOC) "
             "VALUES (500, 1, 'S2', 200, 'ORDC1', '2026-12-29', '7', 1)");
        exec("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO) VALUES (9, 'AUTORIZZATO', 1)");
        exec("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS) VALUES (1, 9, 'S2', 1)");
    }
    // Fills in the inputs but does not run the check, so a test can also look at the window before
    // its first check.
    TInventarioKelvForm& apri(const QString& codice = QStringLiteral("ART1"), const QString& taglia = QString(),
                              const QString& nota = QStringLiteral("50"))
    {
        auto& f = finestra<TInventarioKelvForm>("TInventarioKelvForm");
        f.EditCodiceArticolo->setText(codice);
        f.EditEstensione->setText(taglia);
        f.EditIDDoc->setText(nota);
        return f;
    }
    // Counted, flagged present and not shipped, then the agreement of totals and of barcodes. Five
    // empty labels join into four blanks, the text that the refusal tests expect.
    static QString esito(TInventarioKelvForm& f)
    {
        return QStringList{f.LabelColliInventario->text(), f.LabelColliFlag->text(), f.LabelColliNonUsciti->text(),
                           f.LabelCongruenzaTotali->text(), f.LabelCongruenzaBarcode->text()}
            .join(' ');
    }
    // The barcodes of a list, with the column asked, in the list's order.
    static QString lista(plat::Query& q, const char* colonna = "CODICEBARCODE")
    {
        // Leaves the query at its end, so a test that goes on to act on the current row has to
        // call moveTo first. An empty list gives an empty text.
        QStringList r;
        for (q.first(); !q.eof(); q.next()) r << q.fieldByName(QString::fromLatin1(colonna)).asString();
        return r.join(' ');
    }
};

TEST_F(Inventario, MissingInputsAreNamedAndTheCheckEndsCompleted)
{
    for (const Rifiuto& c : kRifiuti) {
        SCOPED_TRACE(c.messaggio);
        // Each case must see only its own message, since the whole list of texts is compared.
        msg.clear();
        auto& f = apri(QString::fromLatin1(c.codice), QString(), QString::fromLatin1(c.nota));
        f.ButtonVerificaClick();
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(f.LabelElaborazione->text(), "Verifica completata");
        EXPECT_EQ(esito(f), "    ");
        // The refusal comes before any list is opened, so the query is still inactive, unlike an
        // agreeing check, whose list is open but empty.
        EXPECT_FALSE(f.QueryAux1.active());
    }
}

TEST_F(Inventario, ANoteCountingThePresentSerialsAgreesEverywhere)
{
    auto& f = apri();
    f.ButtonVerificaClick();
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join('|').toStdString();
    EXPECT_EQ(esito(f), "3 3 3 SI SI");
    EXPECT_TRUE(f.QueryAux1.isEmpty());
    EXPECT_TRUE(f.QueryAux2.isEmpty());
    EXPECT_EQ(f.LabelElaborazione->text(), "Verifica completata");
}

TEST_F(Inventario, AShippedCountedSerialAndAFreeUncountedOneAreListed)
{
    spedisciS2();
    auto& f = apri();
    f.ButtonVerificaClick();
    // The totals agree by coincidence: the note counts S1, S2 and S3, the register has S1, S3 and
    // S4 in stock. Only the comparison barcode by barcode tells the difference, hence SI followed
    // by NO.
    EXPECT_EQ(esito(f), "3 3 3 SI NO");
    EXPECT_EQ(lista(f.QueryAux1), "S2");
    EXPECT_EQ(lista(f.QueryAux1, "RIFIDDOCUSCITA"), "318");
    EXPECT_EQ(lista(f.QueryAux2), "S4");

    // A size typed limits every count and list.
    f.EditEstensione->setText("L");
    f.ButtonVerificaClick();
    // Only S3 has size L, and it is both counted and present, so the disagreement over S2 and S4
    // disappears.
    EXPECT_EQ(esito(f), "1 1 1 SI SI");
    f.EditEstensione->setText("M");
    f.ButtonVerificaClick();
    EXPECT_EQ(esito(f), "2 2 2 SI NO");
    EXPECT_EQ(lista(f.QueryAux1) + '|' + lista(f.QueryAux2), "S2|S4");
    // List 3 follows the register and not the note: S4 is in it although nobody counted it, and
    // the shipped S2 is not.
    EXPECT_EQ(lista(f.QueryInt3), "S1 S4");
}

// A check refused after one that listed serials leaves none of its lists
// beside the emptied counts, whatever the refusal; the next check lists
// again.
TEST_F(Inventario, ARefusedCheckLeavesNoEarlierListBesideItsEmptyCounts)
{
    spedisciS2();
    auto& f = apri();
    for (const Rifiuto& c : kRifiuti) {
        SCOPED_TRACE(c.messaggio);
        // Each round starts with a check that fills the lists again; otherwise only the first
        // refusal would have something to clear.
        f.EditCodiceArticolo->setText("ART1");
        f.EditIDDoc->setText("50");
        f.ButtonVerifica->click();
        ASSERT_EQ(esito(f), "3 3 3 SI NO");
        // Makes sure there are rows on show, without which the later test for zero rows would
        // prove nothing.
        ASSERT_GT(f.ZynGrid1->model()->rowCount(), 0);
        msg.clear();
        f.EditCodiceArticolo->setText(QString::fromLatin1(c.codice));
        f.EditIDDoc->setText(QString::fromLatin1(c.nota));
        f.ButtonVerifica->click();
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(esito(f), "    ");
        for (plat::Query* q : {&f.QueryAux1, &f.QueryAux2, &f.QueryInt3, &f.QueryInt4}) EXPECT_FALSE(q->active());
        // The list names the common base class because the grids are of two types. A view whose
        // model was taken away counts as empty.
        for (QAbstractItemView* g : std::initializer_list<QAbstractItemView*>{f.ZynGrid1, f.ZynGrid2, f.GridInt3, f.GridInt4})
            EXPECT_EQ(g->model() ? g->model()->rowCount() : 0, 0);
        // Nothing to swap any more.
        msg.clear();
        // The click goes through the button's own connection, and the swap must refuse because it
        // finds lists 1 and 2 closed, not just empty.
        f.ButtonSwap->click();
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8("Non puoi effetuare operazioni di swap perchè 1 e/o 2 non hanno record")});
    }
}

// The register lists show their headings whole after a check.
TEST_F(Inventario, TheRegisterListsShowTheirHeadingsWhole)
{
    auto& f = apri();
    f.show();
    f.ButtonVerifica->click();
    for (QTableView* g : {f.GridInt3, f.GridInt4}) {
        SCOPED_TRACE(g->objectName().toStdString());
        const QFontMetrics fm(g->horizontalHeader()->font());
        // Guards against a loop that passes because there are hardly any columns to measure.
        ASSERT_GT(g->model()->columnCount(), 2);
        // The width is measured with the header's own font, which may differ from that of the
        // cells. A hidden column would have width 0 and fail here.
        for (int c = 0; c < g->model()->columnCount(); ++c)
            EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(g->model()->headerData(c, Qt::Horizontal).toString()))
                << c;
    }
}

TEST_F(Inventario, ACodeWithAQuoteIsLookedUpWithTheAcuteAccentInTheRegisterLists)
{
    // Q1 and Q2 are stored with the acute accent and Q3 with a plain apostrophe. The code is typed
    // with the apostrophe, so finding Q1 and Q2 but not Q3 shows that it was converted for the
    // register lists.
    seriale("Q1", "D\u00B4ARC", "M", 1);
    seriale("Q2", "D\u00B4ARC", "M", 0, 77);
    exec("UPDATE ANASERMAG SET RIFIDORDWEB = 9, RIFIDORDIMPEGNO = 200 WHERE CODICEBARCODE = 'Q2'");
    seriale("Q3", "D'ARC", "M", 1);
    auto& f = apri(QStringLiteral("D'ARC"));
    f.ButtonVerificaClick();
    // Also shows that the apostrophe typed in the code does not break any of the statements.
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join('|').toStdString();
    EXPECT_EQ(lista(f.QueryInt3), "Q1 Q2");
    EXPECT_EQ(lista(f.QueryInt4), "Q2");
}

TEST_F(Inventario, TheSwapExchangesTheTwoSerialsAndTheNextCheckListsNeither)
{
    spedisciS2();
    // Starts with size L, where both lists are empty, to show that the swap then refuses and
    // leaves S2 on note 318.
    auto& f = apri(QStringLiteral("ART1"), QStringLiteral("L"));
    f.ButtonVerificaClick();
    f.ButtonSwapClick();
    EXPECT_EQ(msg.texts().last(), QString::fromUtf8("Non puoi effetuare operazioni di swap perchè 1 e/o 2 non hanno record"));
    EXPECT_EQ(registro("S2"), "0;318");

    f.EditEstensione->clear();
    f.ButtonVerificaClick();
    msg.clear();
    f.ButtonSwapClick();
    // value(0) gives an empty text when no message was shown, so the test fails cleanly instead of
    // reading past the end of the list.
    ASSERT_EQ(msg.texts().value(0), "Swap eseguito Correttamente") << msg.texts().join('|').toStdString();
    // S4 has to replace S2 in the four tables that name the serial, and the register rows trade
    // places: S4 takes over note 318, S2 is present with no note.
    EXPECT_EQ(sql("SELECT SERIALE FROM RIGHEDDT WHERE CODICEDOCUMENTO = 318"), "S4");
    EXPECT_EQ(sql("SELECT SERIALE FROM RIGHEORDC WHERE CODICEDOCUMENTO = 200"), "S4");
    EXPECT_EQ(sql("SELECT NUMEROSERIALE FROM MOVORD WHERE ID = 500"), "S4");
    EXPECT_EQ(sql("SELECT CODICEBARCODE FROM P_STOINSCAR WHERE IDINSERIMENTO = 1"), "S4");
    EXPECT_EQ(registro("S4"), "0;318");
    EXPECT_EQ(registro("S2"), "1;");
    // The check ran again.
    EXPECT_EQ(esito(f), "3 3 3 SI SI");
    EXPECT_TRUE(f.QueryAux1.isEmpty());
    EXPECT_TRUE(f.QueryAux2.isEmpty());
}

TEST_F(Inventario, TheInStockMarkIsRemovedAfterTheConfirmationNamingTheNote)
{
    // Nothing counted on note 51: every serial with no outgoing note is in
    // list 2.
    exec("INSERT INTO DDT (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, SCARICATO) VALUES (318, 'DDT1', '2026-12-30', '318', 1)");
    // The note row holds S2 while the register has no reference to it. So S2 stays in list 2, and
    // the ID 318 in the confirmation can only come from this row.
    exec("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, SERIALE) VALUES (318, 1, 'ART1', 'S2')");
    exec("UPDATE ANASERMAG SET PRESENTE = 0 WHERE CODICEBARCODE = 'S3'");
    auto& f = apri(QStringLiteral("ART1"), QString(), QStringLiteral("51"));
    // No check has run yet, so there is no current row to act on.
    f.ButtonTogliPresenteClick();
    EXPECT_EQ(msg.texts(), QStringList{"Selezionare un seriale"});
    f.ButtonVerificaClick();
    ASSERT_EQ(lista(f.QueryAux2), "S1 S2 S3");
    msg.clear();
    // Positions count from 0, so 2 is S3, which is listed for lack of an outgoing note although
    // its mark is already off.
    f.QueryAux2.moveTo(2);
    f.ButtonTogliPresenteClick();
    EXPECT_EQ(msg.texts(), QStringList{"Il seriale selezionato non risulta essere presente"});

    // No answers No: nothing changes.
    msg.clear();
    f.QueryAux2.moveTo(1);
    // The answer is queued before the click, because the confirmation is asked for while the
    // handler runs.
    msg.answer(plat::mrNo);
    f.ButtonTogliPresenteClick();
    EXPECT_EQ(msg.texts(), QStringList{"Il seriale risulta uscito con il documento ID: 318\nTogliere il flag PRESENTE?"});
    EXPECT_EQ(registro("S2"), "1;");

    msg.clear();
    msg.answer(plat::mrYes);
    // The position is not set again: the refused removal must have left the list on S2.
    f.ButtonTogliPresenteClick();
    // Message 0 is the confirmation, message 1 the outcome. The register then reads "0;": the mark
    // is gone, but no note has been written into the reference.
    EXPECT_EQ(msg.texts().value(1), "Operazione effettuata");
    EXPECT_EQ(registro("S2"), "0;");
    // Reopened on the same position: S2 is still listed (no outgoing
    // reference), now not present.
    EXPECT_EQ(f.QueryAux2.recNo(), 1);
    EXPECT_EQ(f.QueryAux2.fieldByName("CODICEBARCODE").asString(), "S2");
    EXPECT_EQ(f.QueryAux2.fieldByName("PRESENTE").asString(), "0");

    // A serial no note holds: the confirmation names no note.
    msg.clear();
    f.QueryAux2.moveTo(0);
    msg.answer(plat::mrNo);
    f.ButtonTogliPresenteClick();
    EXPECT_EQ(msg.texts(), QStringList{"Il seriale risulta uscito con il documento ID: \nTogliere il flag PRESENTE?"});
}

TEST_F(Inventario, AFailedMarkRemovalSaysSoAndLeavesTheSerialPresent)
{
    exec("CREATE EXCEPTION REGISTRO_BLOCCATO 'registro bloccato'");
    // Blocks every update of the register but not the inserts, which the fixture has already made,
    // so the check still works and only the removal fails.
    exec("CREATE TRIGGER BLOCCA_REGISTRO FOR ANASERMAG BEFORE UPDATE AS BEGIN EXCEPTION REGISTRO_BLOCCATO; END");
    auto& f = apri(QStringLiteral("ART1"), QString(), QStringLiteral("51"));
    f.ButtonVerificaClick();
    msg.answer(plat::mrYes);
    f.ButtonTogliPresenteClick();
    EXPECT_EQ(msg.texts().value(1), "Errore durante il settaggio del flag presente");
    // No row was chosen after the check, so the removal acted on the first one, S1. The unchanged
    // list shows that the failure did not upset the window either.
    EXPECT_EQ(registro("S1"), "1;");
    EXPECT_EQ(lista(f.QueryAux2), "S1 S2 S3");
}

// A read-only profile neither swaps nor removes a mark, nor realigns.
TEST_F(Inventario, AReadOnlyProfileChangesNoSerial)
{
    spedisciS2();
    testing_support::UtentiProfili utenti(inst);
    auto istantanea = [this] {
        // One entry for each serial, such as S2=0/318 or S1=1/. The COALESCE matters: joining a
        // null gives null, and LIST leaves nulls out, so serials without a note would be missing
        // from the comparison.
        return sql("SELECT LIST(CODICEBARCODE || '=' || PRESENTE || '/' || COALESCE(RIFIDDOCUSCITA, ''), ' ') FROM "
                   "ANASERMAG")
            .toStdString();
    };
    testing_support::VerificaProfili(
        inst, std::ref(utenti), istantanea,
        {{"ShowInventarioKELVFormX", ShowInventarioKELVFormX, "TInventarioKelvForm",
          {QStringLiteral("ButtonSwap"), QStringLiteral("ButtonTogliPresente")}, {},
          [](QWidget* w) {
              auto* f = static_cast<TInventarioKelvForm*>(w);
              f->EditCodiceArticolo->setText("ART1");
              f->EditIDDoc->setText("50");
              f->ButtonVerificaClick();
              // Yes is queued beforehand so that an unanswered confirmation cannot be what keeps
              // the register unchanged.
              plat::ScriptedMessages::current()->answer(plat::mrYes);
              // The handlers are called directly and not through their buttons, so each has to
              // refuse by itself even if its button is disabled.
              f->ButtonTogliPresenteClick();
              f->ButtonSwapClick();
          }},
         {"ShowSistBarCodeKELVFormX", ShowSistBarCodeKELVFormX, "TSistemazioneBarCodeKELVForm",
          {QStringLiteral("ButtonElabora")}, {},
          [](QWidget* w) { static_cast<warf::TSistemazioneBarCodeKELVForm*>(w)->ButtonElaboraClick(); }}});
}

TEST(LarghezzeInventario, ListsShareTheWidthLeftBesideTheSwapButton)
{
    const auto l = warf::LarghezzeInventario(1198, 101);
    EXPECT_EQ(l.Lista, 514);  // (1198 - 101 - 70) / 2 = 513.5
    EXPECT_EQ(l.SinistraSwap, 544);
    // Swap button at 514 + 30 = 544; right-hand lists at 544 + 101 + 15 = 660.
    EXPECT_EQ(l.SinistraDestra, 660);
    // (1000 - 100 - 70) / 2 is exactly 415, the case without rounding.
    EXPECT_EQ(warf::LarghezzeInventario(1000, 100).Lista, 415);
}

} // namespace
