// The whole-note checks of the transport-note editor: negative stock, the
// second unit, the administrative charge, the validity checks of the rows
// and the last sale; the pending processings, the exclusion from
// invoicing, the delete padlock, the customer's notice and the photo tags.
#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "documents/core/righe/AutNeg.h"
#include "documents/transport_notes/editor/ControlliDDT.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "testing/documents/FinestraNoteProva.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "platform/data/MemTable.h"

using namespace warf;

namespace {

using TModo = TDDTForm::TModoNegativita;

// The helpers write straight to the test database through the inherited sql(), so they set up what
// a window will read when it opens the note. They go round the window's own code: no total or
// stock figure follows from them unless a test writes it.
class ControlliDDTTest : public testing_support::FinestraNoteProva {
protected:
    // The extra argument is one COLUMN=value pair, split at its first equals sign. "UDM2='KG'"
    // adds ", UDM2" to the column list and ", 'KG'" to the values, so a text value must bring its
    // own quotes. An empty extension is stored as NULL in ANAMAG but as an empty string in
    // PROGMAG.
    void articolo(const char* codice, const char* est, double presente = -1, const char* extra = "")
    {
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA%1) VALUES "
                           "(GEN_ID(IDANAMAGCOUNTER, 1), '%2', %3, 'Articolo %2', 'PZ', 22%4)")
                .arg(*extra ? QStringLiteral(", ") + QString::fromLatin1(extra).section(QLatin1Char('='), 0, 0) : QString(),
                     QString::fromLatin1(codice),
                     *est ? QLatin1Char('\'') + QString::fromLatin1(est) + QLatin1Char('\'') : QStringLiteral("NULL"),
                     *extra ? QStringLiteral(", ") + QString::fromLatin1(extra).section(QLatin1Char('='), 1) : QString()));
        // The default of -1 leaves the article without a stock row. Zero is different: it inserts
        // a row with a stock of zero.
        if (presente >= 0)
            sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) VALUES "
                               "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', '%2', %3)")
                    .arg(QString::fromLatin1(codice), QString::fromLatin1(est))
                    .arg(presente));
    }
    // riga() takes no extension, so it is set afterwards on the row found by note and row number.
    // Call riga() first: an UPDATE that matches no row is no error in SQL, and the extension would
    // be lost without a word.
    void estensione(bool carico, qint64 id, int nriga, const char* est)
    {
        sql(QStringLiteral("UPDATE %1 SET ESTENSIONECODICE = '%2' WHERE CODICEDOCUMENTO = %3 AND NRIGA = %4")
                .arg(carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT"), QString::fromLatin1(est))
                .arg(id)
                .arg(nriga));
    }
    // Opens the note's rows and leaves them again, returning what ChiudiRighe() answers: false
    // means the closing was refused. The checks inside are EXPECT because the ASSERT macros return
    // without a value and so cannot stand in a function that returns bool.
    bool chiudi(TDDTForm& f, qint64 id)
    {
        EXPECT_TRUE(f.Posiziona(id));
        f.VaiAlTesto();
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        return f.ChiudiRighe();
    }
    // A note of B1/01 x 6 over a stock of 4, on a line that warns.
    qint64 notaNegativa()
    {
        // A stock of 4 against a row of 6 leaves the article 2 short. The authorisation in the
        // covered case below is for exactly that quantity.
        articolo("B1", "01", 4);
        sql("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1 WHERE NOME = 'DDT1'");
        const qint64 id = nota(false);
        riga(false, id, 1, "B1", "Articolo B1", 6, 10);
        estensione(false, id, 1, "01");
        return id;
    }
};

// The tests compare the whole text, so the code and extension parted by a space and the \r\n
// before the second sentence count too.
const QString kDomandaB1 =
    QStringLiteral("Attenzione: l'articolo B1 01 non è autorizzato per quantità negative.\r\nContinuare lo stesso?");

TEST_F(ControlliDDTTest, NegativeStockAsksAtClosingAndNoKeepsTheRowsPage)
{
    const qint64 id = notaNegativa();
    TDDTForm& f = finestra();
    // The answer has to be ready before the closing, because the question comes up inside
    // ChiudiRighe().
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(chiudi(f, id));
    EXPECT_EQ(messaggi.texts(), QStringList{kDomandaB1});
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);

    messaggi.clear();
    messaggi.answer(plat::mrYes);
    // After the No the rows are still open, so the same window can try again without going through
    // chiudi(). With Yes the shortage is accepted and the list page comes back.
    EXPECT_TRUE(f.ChiudiRighe());
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);
}

TEST_F(ControlliDDTTest, AReaderLeavingTheRowsOfAHeldNoteIsAskedNothingAndTheHolderStillIs)
{
    const qint64 id = notaNegativa();
    // The two windows belong to different users. The first to open the rows holds the note, so the
    // order of the two VaiAlTesto() calls decides which one is the reader.
    TDDTForm& primo = finestra(false, utente);
    TDDTForm& secondo = finestra(false, secondoUtente);
    ASSERT_TRUE(primo.Posiziona(id));
    primo.VaiAlTesto();
    ASSERT_TRUE(secondo.Posiziona(id));
    secondo.VaiAlTesto();
    // If the second window were not read-only, the silence checked below would prove nothing, so
    // the test stops here.
    ASSERT_TRUE(secondo.TestoSolaLettura());
    messaggi.clear();
    // The reader gets a No as its answer too. A question asked by mistake would then show twice:
    // as a text in the list and as a refused closing.
    messaggi.answer(plat::mrNo);
    EXPECT_TRUE(secondo.ChiudiRighe());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(secondo.NoteBook->currentIndex(), TEditorDocumento::PaginaLista);

    messaggi.clear();
    messaggi.answer(plat::mrNo);
    // The holder is still asked about the same rows, which shows that the reader's silence came
    // from its read-only state and not from a shortage that had gone away.
    EXPECT_FALSE(primo.ChiudiRighe());
    EXPECT_EQ(messaggi.texts(), QStringList{kDomandaB1});
}

TEST_F(ControlliDDTTest, NegativeStockAsksNothingWhenCoveredOrNotConcerned)
{
    const qint64 id = notaNegativa();
    // Each case changes one condition that should silence the question, and undoes it before the
    // next case. A case left in place would hide a failure in those after it.
    struct Caso {
        const char* nome;
        std::function<void()> imposta, ripristina;
    };
    const Caso casi[] = {
        {"authorisation covering it",
         [&] {
             // The authorisation names line, type, date, number, article and extension of the
             // note. Its quantity of 2 just covers the shortage: 4 in stock less 6 on the row.
             sql("INSERT INTO NEGATIVI (ID, LINEADOC, TIPODOC, DATADOC, NUMERODOC, CODICEARTICOLO, ESTENSIONECODICEARTICOLO, "
                 "QNEGAUTORIZZATA) VALUES (1, 'DDT1', 'DDTV', '07/01/2024', '1', 'B1', '01', 2)");
         },
         [&] { sql("DELETE FROM NEGATIVI"); }},
        {"supplier-kind type", [&] { sql("UPDATE TIPIDOC SET COLLEGATOACLIOFOR = 'F' WHERE TIPODOCUMENTO = 'DDTV'"); },
         [&] { sql("UPDATE TIPIDOC SET COLLEGATOACLIOFOR = 'C' WHERE TIPODOCUMENTO = 'DDTV'"); }},
        {"moved note", [&] { sql(QStringLiteral("UPDATE DDT SET SCARICATO = 1 WHERE ID = %1").arg(id)); },
         [&] { sql(QStringLiteral("UPDATE DDT SET SCARICATO = 0 WHERE ID = %1").arg(id)); }},
        {"excluded classification",
         [&] {
             sql("UPDATE ANAMAG SET CLASSIFICAZIONE1 = 'SRV' WHERE CODICE = 'B1'");
             // The setting holds a list parted by semicolons. SRV stands second, so a check that
             // compared the whole value or stopped at the first entry would still ask.
             impostazione("Class1EsclSegnalazNeg", "XX;SRV");
         },
         [&] { sql("DELETE FROM TABX"); }},
        {"line without warnings", [&] { sql("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 0 WHERE NOME = 'DDT1'"); },
         [&] { sql("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1 WHERE NOME = 'DDT1'"); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.imposta();
        messaggi.clear();
        // The note is opened after the case has changed the data, so the window works on the
        // changed state and not on something read before.
        TDDTForm& f = su(id);
        // The check is called directly, without closing the rows. True means that the user may go
        // on.
        EXPECT_TRUE(f.VerificaNegativita(TModo::Domanda));
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        // Where a case writes a setting, its restore step empties TABX, so settings made before
        // the loop would be lost as well.
        c.ripristina();
    }
    // The same note as it stands asks again.
    TDDTForm& f = su(id);
    // This is the control for the loop: with the conditions put back the question returns, so each
    // silence came from its own case.
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(f.VerificaNegativita(TModo::Domanda));
}

TEST_F(ControlliDDTTest, SavingTheRowsShowsTheAuthorisationDialogInstead)
{
    const qint64 id = notaNegativa();
    // The second row has the same article and extension, which brings the demand to 7 against a
    // stock of 4. It is there to show that the dialog comes once for the article and not once for
    // each row.
    riga(false, id, 2, "B1", "Articolo B1", 1, 10);
    estensione(false, id, 2, "01");
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    f.VaiAlTesto();
    QStringList articoli;
    {
        // The driver handles modal forms while it is in scope, so it must exist before the save
        // that opens them. The cast picks out the authorisation dialog, notes its article and
        // cancels it.
        plat::ModalDriver drv([&](plat::Form& d) {
            if (auto* a = dynamic_cast<TInsAutNegForm*>(&d)) {
                articoli << a->EditCodiceArt->text() + QLatin1Char('/') + a->EditEstensione->text();
                a->ButtonAnnulla->click();
            }
        });
        // The rows were written by SQL and not edited in the window, so the mark of changed rows
        // is set by hand before saving.
        f.Stato.RigheModificate = true;
        f.MemorizzaRigheClick();
    }
    // Two rows of the article over the stock: one dialog for the article.
    EXPECT_EQ(articoli, QStringList{QStringLiteral("B1/01")});
    // The dialog takes the place of the yes/no question: saving must not ask both.
    EXPECT_FALSE(messaggi.contains(kDomandaB1));
}

TEST_F(ControlliDDTTest, SecondUnitNamesTheFirstRowWithoutItsQuantity)
{
    articolo("U2", "", -1, "UDM2='KG'");
    sql("UPDATE LINEE SET UDM2OBBLIGATORIA = 1 WHERE NOME = 'DDT1'");
    // The setting gives the name of the ANAMAG column that holds the second unit. articolo() has
    // filled that same column for U2.
    impostazione("InfoUDM2", "UDM2");
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Senza seconda unità", 1, 10);
    riga(false, id, 2, "U2", "Con quantità", 1, 10);
    // The second quantity is kept as a tag in the row's notes. Row 2 has it and passes, although
    // its article is the one that requires it.
    sql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = '<Q UDM2=3>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    riga(false, id, 3, "ART1", "Senza seconda unità", 1, 10);
    riga(false, id, 4, "U2", "Manca", 1, 10);
    riga(false, id, 5, "U2", "Manca anche", 1, 10);
    TDDTForm& f = finestra();
    EXPECT_FALSE(chiudi(f, id));
    // Row 5 lacks the quantity as well, but the message names row 4 alone: the user is told of the
    // first faulty row. Rows 1 and 3 pass because the requirement does not concern ART1.
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Attenzione: alla riga 4 l'articolo U2 richiede la quantità UDM 2 obbligatoria")});
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
}

TEST_F(ControlliDDTTest, ASecondUnitSettingThatIsNoColumnPassesAndIsToldOnce)
{
    sql("UPDATE LINEE SET UDM2OBBLIGATORIA = 1 WHERE NOME = 'DDT1'");
    // The value comes from a setting and is meant as a column name. This one is no plain
    // identifier, so the check must not put it into a query.
    impostazione("InfoUDM2", "X;DROP");
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo", 1, 10);
    TDDTForm& f = su(id);
    EXPECT_TRUE(f.VerificaUDM2());
    // The second call is on the same window. It passes like the first and adds no message, which
    // the count of one below confirms.
    EXPECT_TRUE(f.VerificaUDM2());
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("X;DROP"))) << messaggi.texts()[0].toStdString();
    // A wrong setting is told to the user as such and is not recorded as an internal error, so no
    // error file may appear.
    EXPECT_FALSE(QFile::exists(fileErrore()));
    // A column of the catalogue but not of articles is no column either.
    TTabXForm* ctx = *contesto(utente);
    TransazioneLettura tr(&ctx->IBDatabase1);
    EXPECT_FALSE(ColonnaSemplice(ctx->IBDatabase1, *tr.get(), QStringLiteral("ANAMAG"), QStringLiteral("RAGSOC")));
    // The name is given in lower case and still found, so a setting may be written in either case.
    EXPECT_TRUE(ColonnaSemplice(ctx->IBDatabase1, *tr.get(), QStringLiteral("ANAMAG"), QStringLiteral("udm2")));
}

// Starts each test from a note that is due the charge: its total of 80 is below the threshold of
// 100. Tests then change one condition at a time.
class SpeseAmministrative : public ControlliDDTTest {
protected:
    void SetUp() override
    {
        ControlliDDTTest::SetUp();
        impostazione("SogliaSpeseAmm", "100");
        // The amount is written with a decimal comma, as a user would enter it. The charge row
        // must come out with a price of 7.5.
        impostazione("SupplSpeseAmm", "7,50");
        impostazione("CodArtSpeseAmm", "AMM");
        // The charge article exists without an extension and with two. The charge must take the
        // one without, so the other two are there to be picked by mistake.
        articolo("AMM", "");
        articolo("AMM", "01");
        articolo("AMM", "02");
        id = nota(false);
        riga(false, id, 1, "ART1", "Uno", 1, 20);
        riga(false, id, 2, "ART1", "Due", 1, 30);
        riga(false, id, 3, "ART1", "Tre", 1, 30);
        // The total is written by hand to agree with the rows: 20 + 30 + 30 = 80.
        sql(QStringLiteral("UPDATE DDT SET TOTALEIMPONIBILE = 80 WHERE ID = %1").arg(id));
    }
    // Counts the charge rows of the note by their article code. The count comes back as text, so
    // the tests compare it with "0" or "1".
    QString addebiti() { return t(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND CODICEARTICOLO = 'AMM'").arg(id)); }
    qint64 id = 0;
};

TEST_F(SpeseAmministrative, ASmallNoteGetsOneChargeRowAfterItsRowsAndTheNewTotalOnce)
{
    TDDTForm& f = su(id);
    EXPECT_TRUE(f.CheckSpeseAmministrative());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Al documento corrente verranno addebitate le spese amministrative")});
    EXPECT_EQ(addebiti(), "1");
    // The note has rows 1 to 3, so the charge takes the next number, 4.
    EXPECT_EQ(t(QStringLiteral("SELECT NRIGA FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND CODICEARTICOLO = 'AMM'").arg(id)), "4");
    EXPECT_EQ(t(QStringLiteral("SELECT COALESCE(ESTENSIONECODICE, '-') FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND "
                               "CODICEARTICOLO = 'AMM'")
                    .arg(id)),
              "-");
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT PREZZOUNITARIO FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 4").arg(id)), 7.5);
    // The total in the note's header grows by the charge: 80 + 7.50 = 87.50. The row and the
    // header have to change together.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDT WHERE ID = %1").arg(id)), 87.5);

    // Printed again: the charge row is there, nothing more.
    messaggi.clear();
    {
        // The print's copies are refused: only the charge matters here.
        plat::ModalDriver no([](plat::Form& w) { w.setModalResult(plat::mrCancel); });
        f.FrameDDTEdit1_1->ButtonStampa->click();
    }
    // The new total of 87.50 is still below 100, so the threshold alone would let a second charge
    // through. The row already there has to stop it.
    EXPECT_EQ(addebiti(), "1");
    EXPECT_FALSE(messaggi.contains(QStringLiteral("Al documento corrente verranno addebitate le spese amministrative")));
}

// Only a total below the threshold is charged: one that reaches it exactly
// is not.
TEST_F(SpeseAmministrative, ATotalEqualToTheThresholdIsNotCharged)
{
    const struct {
        const char* totale;
        const char* addebiti;
    } casi[] = {{"100", "0"}, {"99.99", "1"}};
    // The cases share one note, so their order matters. The total of 100 comes first and adds
    // nothing; 99.99 then adds the row. The other way round, the row would already be there when
    // 100 is tried.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.totale);
        sql(QStringLiteral("UPDATE DDT SET TOTALEIMPONIBILE = %1 WHERE ID = %2").arg(QLatin1String(c.totale)).arg(id));
        messaggi.clear();
        su(id).CheckSpeseAmministrative();
        EXPECT_EQ(addebiti(), c.addebiti) << messaggi.texts().join(" | ").toStdString();
    }
}

TEST_F(SpeseAmministrative, ACustomerFreeOfChargesNeverGetsThem)
{
    // The exemption is a flag on the customer. The total is still 80, so without the flag this
    // note would be charged.
    sql("UPDATE CLIENTI SET INFO4 = '1' WHERE CODICE = '1000'");
    TDDTForm& f = su(id);
    EXPECT_FALSE(f.CheckSpeseAmministrative());
    EXPECT_EQ(addebiti(), "0");
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

TEST_F(SpeseAmministrative, AChargeArticleOnlyWithExtensionsChargesNothingAndSaysSo)
{
    // The variants 01 and 02 stay in the catalogue. Finding the code alone is therefore not
    // enough: the article must exist without an extension.
    sql("DELETE FROM ANAMAG WHERE CODICE = 'AMM' AND ESTENSIONE IS NULL");
    TDDTForm& f = su(id);
    EXPECT_FALSE(f.CheckSpeseAmministrative());
    EXPECT_EQ(addebiti(), "0");
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDT WHERE ID = %1").arg(id)), 80);
    // The reason comes as the second message, after the user has already been told something about
    // the charge. Neither a row nor a new total is left behind.
    ASSERT_EQ(messaggi.texts().size(), 2);
    EXPECT_TRUE(messaggi.texts()[1].contains(QStringLiteral("non è in anagrafica")));
}

TEST_F(SpeseAmministrative, AFailingTotalUpdateLeavesNoChargeRow)
{
    sql("CREATE EXCEPTION TOTALE_BLOCCATO 'totale bloccato'");
    // The trigger raises its exception just when the taxable total changes, so other updates of
    // the note still work. It makes one half of the charge fail.
    sql("CREATE TRIGGER DDT_TOTALE FOR DDT BEFORE UPDATE AS BEGIN "
        "IF (NEW.TOTALEIMPONIBILE IS DISTINCT FROM OLD.TOTALEIMPONIBILE) THEN EXCEPTION TOTALE_BLOCCATO; END");
    TDDTForm& f = su(id);
    EXPECT_FALSE(f.CheckSpeseAmministrative());
    // Row and total must stand or fall together. A row left with the old total of 80 would make
    // the note disagree with its own rows, and would also stop a later charge.
    EXPECT_EQ(addebiti(), "0");
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDT WHERE ID = %1").arg(id)), 80);
    ASSERT_EQ(messaggi.texts().size(), 2);
    // Just the start of the text is compared here, because the database's own message follows it.
    // The next check looks for the trigger's text in that part.
    EXPECT_TRUE(messaggi.texts()[1].startsWith(
        QStringLiteral("Errore interno durante l'applicazione del supplemento spese amministrative\r")));
    EXPECT_TRUE(messaggi.texts()[1].contains(QStringLiteral("totale bloccato")));
    // The window goes on: the list still reads the note.
    EXPECT_TRUE(f.AggiornaLista(QString::number(id)));
}

TEST_F(ControlliDDTTest, APriceWithoutQuantityStopsTheClosingUntilTheUserProceeds)
{
    impostazione("ControlloTestoDoc3", "1");
    const qint64 id = nota(false);
    // A quantity of 0 with a price of 5 is the fault looked for. Row 2 also has no quantity, but
    // its price becomes NULL in the update below.
    riga(false, id, 1, "ART1", "Articolo", 0, 5);
    riga(false, id, 2, "ART1", "Senza prezzo", 0, 0);
    sql(QStringLiteral("UPDATE RIGHEDDT SET PREZZOUNITARIO = NULL WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
    TDDTForm& f = finestra();
    messaggi.answer(plat::mrNo);
    EXPECT_FALSE(chiudi(f, id));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione. Il testo non supera i controlli di validità:\n"
                                                           "- Inseriti dei prezzi senza quantità\n\nProcedere lo stesso?")});
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    // A row without a price is not found by that check.
    sql(QStringLiteral("DELETE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    // With row 1 gone, the row with a NULL price is left on its own and the check passes. A
    // missing price does not count as a price.
    EXPECT_TRUE(f.ControlliTestoDoc(QString::number(id), false));
}

TEST_F(ControlliDDTTest, ASupplierKindNoteIsNeverCheckedForAgentOrCommission)
{
    impostazione("ControlloTestoDoc6", "1");
    impostazione("ControlloTestoDoc7", "1");
    // Both checks are switched on for both notes. The outgoing one fails them, which proves that
    // they are active; the incoming one passes because its type is of the supplier kind.
    for (bool carico : {true, false}) {
        SCOPED_TRACE(carico ? "incoming, supplier kind" : "outgoing, customer kind");
        const qint64 id = nota(carico);
        riga(carico, id, 1, "ART1", "Articolo", 1, 5);
        TDDTForm& f = finestra(carico);
        ASSERT_TRUE(f.Posiziona(id));
        f.VaiAlTesto();
        // The expected result is the loop variable itself: true for the incoming note, false for
        // the outgoing one.
        EXPECT_EQ(f.ControlliTestoDoc(QString::number(id), false), carico);
    }
}

TEST_F(ControlliDDTTest, LinkedArticlesMissingOrAtAnotherQuantityAreListed)
{
    impostazione("ControlloTestoDoc8", "1");
    // P is linked to L, which is on the note with quantity 3 against 2 for P. Q is linked to M,
    // which has no row at all. So each of the two faults occurs once.
    articolo("P", "", -1, "CODICEARTCOLL='L'");
    articolo("Q", "", -1, "CODICEARTCOLL='M'");
    articolo("L", "");
    const qint64 id = nota(false);
    riga(false, id, 1, "P", "Principale", 2, 5);
    riga(false, id, 2, "L", "Collegato", 3, 5);
    riga(false, id, 3, "Q", "Senza collegato", 1, 5);
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    f.VaiAlTesto();
    messaggi.answer(plat::mrYes);
    // The rows do fail the check, but the user answers Yes, so the result is true.
    EXPECT_TRUE(f.ControlliTestoDoc(QString::number(id), true));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione. Il testo non supera i controlli di validità:\n"
                                                           "- Mancano gli articoli collegati a: Q\n"
                                                           "- Differenza di quantità negli articoli collegati a: P\n\n"
                                                           "Procedere lo stesso?")});
}

TEST_F(ControlliDDTTest, TheLastSaleIsTheNewestDocumentAndOnEqualDatesTheHigherID)
{
    // The flag on the movement's cause decides whether it counts as a sale. VEN has it, RES does
    // not.
    sql("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, AGGIORNADATAULTIMAVEND) VALUES ('VEN', 'Vendita', '1')");
    sql("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, AGGIORNADATAULTIMAVEND) VALUES ('RES', 'Reso', '0')");
    // The document number goes into RIFIDDOC, while the movement's own ID comes from the generator
    // and so grows in the order of the calls. Dates are written month first: "01/05/2024" is 5
    // January.
    auto movimento = [&](int doc, const char* data, double prezzo, const char* causale = "VEN") {
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, QUANTITA, PREZZO, "
                           "RIFIDDOC, RIFDATADOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, '%1', '%2', '1000', 'ART1', 1, %3, %4, '%2')")
                .arg(QString::fromLatin1(causale), QString::fromLatin1(data))
                .arg(prezzo)
                .arg(doc));
    };
    // This document has a higher ID than 12 and 11 but an older date, so the date must be compared
    // before the ID.
    movimento(20, "01/01/2024", 9);
    // Document 12 is written before 11 on the same date, so 11 has the higher movement ID. The
    // expected price of 4 therefore shows that a tie is settled by the document's ID and not by
    // the movement's.
    movimento(12, "01/05/2024", 4);
    movimento(11, "01/05/2024", 3);
    // This is the newest movement of all, but its cause does not count as a sale. If it were
    // taken, the price would be 99.
    movimento(30, "02/01/2024", 99, "RES");
    TTabXForm* ctx = *contesto(utente);
    TransazioneLettura tr(&ctx->IBDatabase1);
    const TUltimaVendita v = UltimaVendita(ctx->IBDatabase1, *tr.get(), QStringLiteral("1000"), QStringLiteral("ART1"), QString(),
                                           QStringLiteral("1"));
    ASSERT_TRUE(v.Trovata);
    EXPECT_EQ(v.Data, QDate(2024, 1, 5));
    ASSERT_TRUE(v.ConPrezzo);
    EXPECT_DOUBLE_EQ(v.Prezzo, 4);
    // An article without movements gives a result that says so in Trovata, not an error.
    EXPECT_FALSE(UltimaVendita(ctx->IBDatabase1, *tr.get(), QStringLiteral("1000"), QStringLiteral("ART9"), QString(),
                               QStringLiteral("1"))
                     .Trovata);
}

TEST_F(ControlliDDTTest, PendingProcessingsShowOnlyForTheConfiguredOutgoingLineAndClose)
{
    impostazione("AbilitaSegnalazPrebol", "1");
    impostazione("LineaSegnalazPrebol", "DDT1");
    const qint64 id = nota(false, QStringLiteral("0005"));
    const qint64 lavorata = nota(false, QStringLiteral("0006"));
    // The incoming note has the same number as the outgoing one that has a pending notice. A match
    // by number alone would show the button here too.
    const qint64 carico = nota(true, QStringLiteral("0005"));
    auto avviso = [&](const char* numero, const char* stato, const char* linea = "DDT1") {
        sql(QStringLiteral("INSERT INTO SEGNALAZPREBOL (ID, LINEAPREBOLLA, DATAPREBOLLA, NUMEROPREBOLLA, STATUS) VALUES "
                           "(1, '%1', '07/01/2024', '%2', '%3')")
                .arg(QString::fromLatin1(linea), QString::fromLatin1(numero), QString::fromLatin1(stato)));
    };
    avviso("0005", "INSERITO");
    // This notice has the number of the outgoing note but belongs to another line. It must neither
    // be shown nor be closed along with the DDT1 one.
    avviso("0005", "INSERITO", "DCAR1");
    avviso("0006", "LAVORATO");
    struct Caso {
        qint64 id;
        bool carico, visibile;
    };
    for (const Caso& c : {Caso{carico, true, false}, Caso{lavorata, false, false}, Caso{id, false, true}}) {
        SCOPED_TRACE(c.id);
        TDDTForm& f = finestra(c.carico);
        ASSERT_TRUE(f.Posiziona(c.id));
        f.VaiAlTesto();
        // isHidden() reads the button's own state. isVisible() would also be false whenever a
        // parent widget is not shown.
        EXPECT_EQ(!f.FrameDDTTestoEdit1->ButtonChiudiLavorazioni->isHidden(), c.visibile);
        if (!c.visibile) continue;
        EXPECT_EQ(f.FrameDDTTestoEdit1->ButtonChiudiLavorazioni->text(), QStringLiteral("Chiudi lavoraz."));
        messaggi.answer(plat::mrYes);
        f.FrameDDTTestoEdit1->ButtonChiudiLavorazioni->click();
        EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Chiudere le lavorazioni in sospeso relative al documento corrente?"),
                                                 QStringLiteral("Chiusura effettuata")}));
        EXPECT_TRUE(f.FrameDDTTestoEdit1->ButtonChiudiLavorazioni->isHidden());
    }
    // The statuses are read by line and then by number: DCAR1 0005 is still pending, DDT1 0005 has
    // just been closed and DDT1 0006 was closed from the start.
    EXPECT_EQ(t("SELECT LIST(STATUS, ',') FROM (SELECT STATUS FROM SEGNALAZPREBOL ORDER BY LINEAPREBOLLA, NUMEROPREBOLLA)"),
              "INSERITO,LAVORATO,LAVORATO");
}

TEST_F(ControlliDDTTest, ExclusionFromInvoicingAppendsTheTagAndReadOnlyRowsRefuse)
{
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo", 1, 10);
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(id));
    f.VaiAlTesto();
    ASSERT_TRUE(f.ButtonEscFT);
    f.ButtonEscFT->click();
    // The second click adds the tag again on a new line, so the command appends to the notes and
    // does not look for a tag already there.
    f.ButtonEscFT->click();
    plat::MemTable& righe = f.FrameDDTTestoEdit1->TableTesto();
    // The tag is first checked in the window's table in memory and, after saving, in the database.
    EXPECT_EQ(righe.fieldByName(QStringLiteral("NOTE")).asString(), QStringLiteral("<ESCL. FATT.>\r\n<ESCL. FATT.>"));
    f.MemorizzaRigheClick();
    EXPECT_EQ(t(QStringLiteral("SELECT NOTE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(id)),
              QStringLiteral("<ESCL. FATT.>\r\n<ESCL. FATT.>"));
    EXPECT_TRUE(f.ChiudiRighe());

    sql(QStringLiteral("UPDATE DDT SET SCARICATO = 1 WHERE ID = %1").arg(id));
    // The change was made behind the window's back, so the list is read again before the rows are
    // opened. They then open read-only.
    f.AggiornaLista(QString::number(id));
    f.VaiAlTesto();
    // The button is disabled with the rows; its command refuses too.
    EXPECT_FALSE(f.ButtonEscFT->isEnabled());
    messaggi.clear();
    // Qt ignores a click on a disabled button, so the handler is called directly to reach its own
    // refusal.
    f.ButtonEscFTClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non è consentito apportare modifiche")});
}

TEST_F(ControlliDDTTest, ThePadlockIsPresetFromPrintOrdersSerialsAndCartons)
{
    // The field aperto holds the expected padlock state, and righe the number of rows the note
    // gets before imposta changes them. It stays 1 where a case gives no number.
    struct Caso {
        const char* nome;
        bool carico;
        std::function<void(qint64)> imposta;
        bool aperto;
        int righe = 1;
    };
    const Caso casi[] = {
        {"plain outgoing", false, [](qint64) {}, true},
        {"three plain rows", false, [](qint64) {}, true, 3},
        {"printed", false, [&](qint64 id) { sql(QStringLiteral("UPDATE DDT SET STAMPATO = '1' WHERE ID = %1").arg(id)); }, false},
        {"row from an order", false,
         [&](qint64 id) { sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 7 WHERE CODICEDOCUMENTO = %1").arg(id)); }, false},
        {"shipped serial", false,
         [&](qint64 id) { sql(QStringLiteral("UPDATE RIGHEDDT SET SERIALEUSCITO = 'S9' WHERE CODICEDOCUMENTO = %1").arg(id)); },
         false},
        // Found among several rows: on the last one, on a middle one.
        {"the last row from an order", false,
         [&](qint64 id) {
             sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 7 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(id));
         },
         false, 3},
        {"a middle row's shipped serial", false,
         [&](qint64 id) {
             sql(QStringLiteral("UPDATE RIGHEDDT SET SERIALEUSCITO = 'S9' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2").arg(id));
         },
         false, 3},
        {"packing-list carton", false,
         [&](qint64 id) { sql(QStringLiteral("INSERT INTO PKLISTCOLLI (ID, LINEADOC, IDDOC) VALUES (1, 'DDT1', %1)").arg(id)); }, false},
        {"unprinted incoming with order rows", true,
         [&](qint64 id) { sql(QStringLiteral("UPDATE RIGHEDDTCAR SET RIFMOVORD = 7 WHERE CODICEDOCUMENTO = %1").arg(id)); }, true},
        {"printed incoming", true,
         [&](qint64 id) { sql(QStringLiteral("UPDATE DDTCAR SET STAMPATO = '1' WHERE ID = %1").arg(id)); }, false},
    };
    // Every note made first, then one window per mode opening note after
    // note as a user does.
    std::vector<qint64> note;
    // The rows are inserted before imposta runs, because several cases update rows that must
    // already exist. The notes keep the order of the cases, so the index i finds both in the
    // second loop.
    for (const Caso& c : casi) {
        note.push_back(nota(c.carico));
        for (int n = 1; n <= c.righe; ++n) riga(c.carico, note.back(), n, "ART1", "Articolo", 1, 10);
        c.imposta(note.back());
    }
    std::map<bool, TDDTForm*> perModo;
    for (size_t i = 0; i < std::size(casi); ++i) {
        const Caso& c = casi[i];
        SCOPED_TRACE(c.nome);
        const qint64 id = note[i];
        // The reference is to the map's own slot, which starts as a null pointer for a new key.
        // Storing the window through it keeps it for later notes of the same mode.
        TDDTForm*& w = perModo[c.carico];
        if (!w) w = &finestra(c.carico);
        TDDTForm& f = *w;
        ASSERT_TRUE(f.Posiziona(id));
        // The padlock is first put in the state opposite to the expected one. If opening the rows
        // did not preset it, the value left over would make the check fail.
        f.FrameDDTTestoButton1->ImpostaLucchetto(!c.aperto);
        f.VaiAlTesto();
        EXPECT_EQ(f.FrameDDTTestoButton1->LucchettoChiuso(), !c.aperto);
        // The rows are closed so that the next note can be chosen in the same window.
        f.ChiudiRighe();
    }
}

TEST_F(ControlliDDTTest, TheCustomerNoticeFallsBackOnTheInvoiceHolder)
{
    // avviso is the text expected as a plain message, sveglia the text expected in the notice
    // dialog. An empty text means that nothing of that kind may appear.
    struct Caso {
        const char* nome;
        const char* cliente;
        QString avviso, sveglia;
    };
    sql("UPDATE CLIENTI SET SEGNALAZIONE = '1', TESTOSEGNALAZIONE = 'Chiamare il titolare' WHERE CODICE = '1600'");
    // Customer 1700 has no notice of its own and names 1800 as its invoice holder. The text of
    // 1800 is what must come up for a note of 1700.
    sql("INSERT INTO CLIENTI (CODICE, RAGSOC, INTESTATARIOFATTURA) VALUES ('1700', 'Gialli Srl', '1800')");
    sql("INSERT INTO CLIENTI (CODICE, RAGSOC, SEGNALAZIONE, TESTOSEGNALAZIONE) VALUES ('1800', 'Neri Srl', '1', 'Pagamento anticipato')");
    const Caso casi[] = {
        {"holder blocked", "1500", QStringLiteral("Cliente bloccato"), QString()},
        {"holder's notice", "1700", QString(), QStringLiteral("Pagamento anticipato")},
        {"nothing", "1000", QString(), QString()},
    };
    // Every note made first, then one window opening note after note as a
    // user does.
    std::vector<qint64> note;
    for (const Caso& c : casi) {
        note.push_back(nota(false));
        sql(QStringLiteral("UPDATE DDT SET CODICECLIENTE = '%1' WHERE ID = %2")
                .arg(QString::fromLatin1(c.cliente))
                .arg(note.back()));
        riga(false, note.back(), 1, "ART1", "Articolo", 1, 10);
    }
    TDDTForm& f = finestra();
    for (size_t i = 0; i < std::size(casi); ++i) {
        const Caso& c = casi[i];
        SCOPED_TRACE(c.nome);
        const qint64 id = note[i];
        ASSERT_TRUE(f.Posiziona(id));
        messaggi.clear();
        QStringList sveglie;
        {
            // The driver is limited to the opening of the rows, where the notice comes up. It
            // notes the text and presses OK, since a modal dialog left open would hold up the
            // test.
            plat::ModalDriver drv([&](plat::Form& d) {
                if (auto* s = dynamic_cast<TSegnalazSvegliaForm*>(&d)) {
                    sveglie << s->LabelAvviso->text();
                    s->ButtonOk->click();
                }
            });
            f.VaiAlTesto();
        }
        EXPECT_EQ(messaggi.texts(), c.avviso.isEmpty() ? QStringList() : QStringList{c.avviso});
        EXPECT_EQ(sveglie, c.sveglia.isEmpty() ? QStringList() : QStringList{c.sveglia});
        // Even the message about a blocked customer is just a warning: the rows open all the same.
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
        f.ChiudiRighe();
    }
}

TEST_F(ControlliDDTTest, PhotoTagsAreCommittedTogetherOrRolledBack)
{
    const QString immagini = inst.companyFolder() + QStringLiteral("immagini");
    ASSERT_TRUE(QDir().mkpath(immagini));
    QFile foto(immagini + QStringLiteral("/ART1.jpg"));
    // An empty file is enough, since the test looks for the file's name in the notes and not for
    // its contents.
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    foto.close();
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("PercorsoImmagini"), immagini);
    sql("UPDATE TIPIDOC SET ABILITAFOTO = 1 WHERE TIPODOCUMENTO = 'DDTV'");
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Primo", 1, 10);
    riga(false, id, 2, "ART1", "Secondo", 1, 10);
    const QString conFoto = QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NOTE CONTAINING 'ART1.jpg'").arg(id);

    sql("CREATE EXCEPTION NOTE_BLOCCATE 'note bloccate'");
    // The trigger fails when the notes of row 2 change and lets row 1 through. A tag already
    // written to row 1 must then be undone, so the count has to be 0 and not 1.
    sql("CREATE TRIGGER RIGHEDDT_NOTE FOR RIGHEDDT BEFORE UPDATE AS BEGIN "
        "IF (NEW.NRIGA = 2 AND NEW.NOTE IS DISTINCT FROM OLD.NOTE) THEN EXCEPTION NOTE_BLOCCATE; END");
    TDDTForm& f = su(id);
    f.CheckFotoNoteRighe(QString::number(id));
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Errore interno durante l'assegnazione delle foto alle note righe\r")));
    EXPECT_EQ(t(conFoto), "0");

    // With the trigger gone the same rows can be tagged. This time the tagging is reached through
    // the view button, and both rows get the photo's name.
    sql("DROP TRIGGER RIGHEDDT_NOTE");
    messaggi.clear();
    f.FrameDDTEdit1_1->ButtonVisualizza->click();
    EXPECT_EQ(t(conFoto), "2");
}

TEST_F(ControlliDDTTest, AnIncomingNoteFromSupplierOrdersOpensReadOnlyWhereLocked)
{
    const qint64 id = nota(true);
    riga(true, id, 1, "ART1", "Articolo", 1, 10);
    TDDTForm& f = su(id, true);
    // The same window is asked before and after the row gets its order reference, so the answer
    // has to come from the current rows.
    EXPECT_FALSE(f.EsistonoRigheDaOrdini(QString::number(id)));
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET RIFMOVORD = 3 WHERE CODICEDOCUMENTO = %1").arg(id));
    EXPECT_TRUE(f.EsistonoRigheDaOrdini(QString::number(id)));

    struct Caso {
        const char* nome;
        std::function<void()> imposta;
        bool solaLettura;
    };
    // The settings add up from case to case, so the order matters. The third case leaves the
    // general lock on and adds the user's exception, which must win over it.
    const Caso casi[] = {
        {"not locked", [] {}, false},
        {"locked", [&] { impostazione("BloccoModDDTCar", "1"); }, true},
        {"user's exception", [&] { impostazione("EccBloccoModDDTCar", "1", utente); }, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.imposta();
        TDDTForm& g = finestra(true);
        ASSERT_TRUE(g.Posiziona(id));
        g.VaiAlTesto();
        EXPECT_EQ(g.TestoSolaLettura(), c.solaLettura);
        // The reason is empty when the rows can be changed, so the text and the read-only state
        // must agree.
        EXPECT_EQ(g.MotivoSolaLettura(), c.solaLettura ? QStringLiteral("DDT RIBALTATO DA ORD.FOR.") : QString());
        // The rows can be cleared and taken from the orders again.
        EXPECT_TRUE(g.FrameDDTTestoButton1->ButtonAzzera->isEnabled());
        EXPECT_TRUE(g.FrameDDTTestoEdit1->ButtonOrdini->isEnabled());
        // Adding a row follows the lock, unlike the two commands checked just before, which stay
        // enabled in all three cases.
        EXPECT_EQ(g.FrameDDTTestoButton1->ButtonNuovo->isEnabled(), !c.solaLettura);
        g.ChiudiRighe();
    }
}

TEST_F(ControlliDDTTest, TheTransportDataOfACustomerNoteShowItsBlockFirstWhereAsked)
{
    impostazione("AmplificaSegnalazCliDDTTrasp", "1");
    const qint64 id = nota(false);
    sql(QStringLiteral("UPDATE DDT SET CODICECLIENTE = '1500' WHERE ID = %1").arg(id));
    TDDTForm& f = su(id);
    {
        // The transport form is modal, so the driver closes it at once; otherwise the click below
        // would not return.
        plat::ModalDriver drv([](plat::Form& d) { d.close(); });
        f.FrameDDTEdit1_1->ButtonTrasporto->click();
    }
    // The block is told once and nothing else is said on the way to the transport data.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Cliente bloccato")});
}

} // namespace
