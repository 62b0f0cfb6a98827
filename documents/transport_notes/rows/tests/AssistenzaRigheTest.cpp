// The commands that write rows of a transport note for the user, on a real
// archive with the row editor shown: gift rows, chains, start-up costs, the
// discount and second-unit buttons, phrases, free text and the invoice
// reference, linked articles, cartons, production tags and second code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <memory>

#include "documents/core/eccezioni/IntEccezDocForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lookup/DispCatena.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/transport_notes/rows/CartoniKelv.h"
#include "documents/transport_notes/rows/ComandiRigheAssistite.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/AttaccoProva.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/RigheNotaProva.h"
#include "testing/documents/RisposteInput.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"
#include "warehouse/data/RiversaListino.h"

using namespace warf;

namespace {

// Literals here hold accented letters and the degree sign, so they are read as UTF-8;
// QLatin1String would turn "più" into other characters and the comparisons with message texts
// would fail.
QString q(const char* s) { return QString::fromUtf8(s); }

using Risposte = testing_support::RisposteInput;

// Adds to the base fixture, which supplies the archive, the note and the frame, a few readers of
// the frame's row table. Row numbers passed to them are table indexes from 0, whereas NRIGA and
// the row numbers in user messages count from 1.
class AssistenzaRighe : public testing_support::RigheNotaProva {
protected:
    // The tests register lambdas that capture their own local variables by reference. Those locals
    // are gone when TearDown runs, so the hooks are emptied here, before the base fixture closes
    // the rest; a hook left in place would be called with dangling references by a later test.
    void TearDown() override
    {
        RegistraApertura(Finestre::RicercaArticolo, {});
        RegistraApertura(Finestre::CercaSeriali, {});
        RicercaAzinelSostituibile() = {};
        RigheNotaProva::TearDown();
    }
    plat::MemTable& t() { return frame->TableTesto(); }
    // Formats the value through the type of its field, so a quantity of 2.5 reads "2,5". A null
    // gives an empty string, the same as an empty text; a test that must tell the two apart asks
    // the field's isNull() instead.
    QString campo(int r, const char* c)
    {
        const QVariant v = t().rowValue(r, t().fieldIndex(QString::fromLatin1(c)));
        return v.isNull() ? QString() : plat::Value{v, t().fieldDef(t().fieldIndex(QString::fromLatin1(c))).type}.asString();
    }
    // Reads the raw value without formatting, for prices and discounts compared as numbers. A null
    // gives 0, so an expected 0 does not prove that the field was written.
    double numeroCampo(int r, const char* c) { return t().rowValue(r, t().fieldIndex(QString::fromLatin1(c))).toDouble(); }
    // Gives one "code/quantity" string per row in table order, so a single comparison checks the
    // number of rows, their order and their quantities. A row without article and quantity reads
    // "/".
    QStringList codici()
    {
        QStringList r;
        for (int i = 0; i < t().recordCount(); ++i) r << campo(i, "CODICEARTICOLO") + QLatin1Char('/') + campo(i, "QUANTITAINCIFRE");
        return r;
    }
};

} // namespace

TEST_F(AssistenzaRighe, BandGiftFollowsTheArticlesRowAndWarnsWhenItNoLongerApplies)
{
    // The gift article must exist in the archive: the description expected on the gift row, "Descr
    // OMA", comes from there and not from the band.
    articolo(QStringLiteral("OMA"), QString());
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 1, 10);
    riga(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Altro"), 1, 10);
    apri(false, id);
    // One gift of 2 pieces for every 6 sold, counted at most twice. Quantity 6 gives 2, 13 holds
    // two full sixes and gives 4, and 30 holds five but stops at two, again 4.
    TArticolo banda;
    banda.Codice = QStringLiteral("ART1");
    banda.OmaSoglia = 6;
    banda.OmaQuantita = 2;
    banda.OmaMultipli = 2;
    banda.OmaCodice = QStringLiteral("OMA");
    plat::ScriptedMessages msg;
    // Imitates leaving the quantity box of the first row. The number is put in the edit box and
    // not in the table, which is why ART1 still reads quantity 1 in the lists below while the gift
    // follows the typed one.
    auto esci = [&](const char* quantita) {
        t().first();
        frame->EditQuantita->setText(q(quantita));
        frame->Comandi()->AgganciaOmaggio(banda);
    };
    esci("5");
    EXPECT_EQ(t().recordCount(), 2) << "below the threshold nothing is added";
    esci("6");
    // A second ART1 row stands below, so the position shows that the gift is tied to the current
    // row and is not appended at the end of the note.
    ASSERT_EQ(codici(), (QStringList{q("ART1/1"), q("OMA/2"), q("ART1/1")})) << "inserted right after the article's row";
    EXPECT_DOUBLE_EQ(numeroCampo(1, "PREZZOUNITARIO"), 0.01);
    EXPECT_EQ(campo(1, "DESCRIZIONE"), q("Descr OMA"));
    EXPECT_EQ(t().recNo(), 0) << "the article's row is current again";
    esci("13");
    EXPECT_EQ(codici(), (QStringList{q("ART1/1"), q("OMA/4"), q("ART1/1")})) << "raising updates the gift row";
    esci("30");
    EXPECT_EQ(campo(1, "QUANTITAINCIFRE"), q("4")) << "limited by the multiples";
    EXPECT_TRUE(msg.shown().empty());
    // Going back under the threshold does not delete or change the gift row; the command just
    // warns. Row 2 of the message is table index 1.
    esci("5");
    ASSERT_EQ(msg.texts(), QStringList{q("Attenzione: non ci sono più le condizioni per applicare l'omaggio OMA.\r"
                                         "Eliminare la riga 2")});
    EXPECT_EQ(campo(1, "QUANTITAINCIFRE"), q("4")) << "the user deletes it";
    EXPECT_EQ(t().recNo(), 0);
}

TEST_F(AssistenzaRighe, ManualGiftCancelsTheGiftedValueAndNeedsItsSettings)
{
    const qint64 id = nota(false);
    // Price 4 with a 10 percent discount on 5 pieces gives the stored amount of 18. The extension
    // XL is there to show that both parts of the article reach the prompt and the gift's
    // description.
    sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE, "
                       "PREZZOUNITARIO, SCONTO, IMPORTO) VALUES (%1, 1, 'B2', 'XL', 5, 4, 10, 18)")
            .arg(id));
    QMenu menu;
    QAction* omaggio = nullptr;
    // Reopens the note and rebuilds the menu, because the action's enabled state is settled while
    // the menu is built from the current settings. Clearing the menu deletes the actions it owns,
    // so the pointer has to be found again after each rebuild.
    auto menuDellaNota = [&] {
        apri(false, id);
        menu.clear();
        frame->Comandi()->AggiungiAlMenu(menu);
        for (QAction* a : menu.actions())
            if (a->text() == q("Aggiungi omaggio abbinato ad articolo corrente")) omaggio = a;
    };
    impostazione(QStringLiteral("CodiceArticoloOmaggio"), QStringLiteral("OMG"));
    menuDellaNota();
    ASSERT_NE(omaggio, nullptr);
    EXPECT_FALSE(omaggio->isEnabled()) << "a gift article without its VAT code";
    impostazione(QStringLiteral("CodiceIVAOmaggio"), QStringLiteral("4"));
    menuDellaNota();
    EXPECT_TRUE(omaggio->isEnabled());

    plat::ScriptedMessages msg;
    {
        // The prompt is recorded as "title|question". An answer that is not a number ends the
        // command with a message and without a new row; it is not asked a second time.
        Risposte r({q("tre")});
        omaggio->trigger();
        EXPECT_EQ(r.titoli, QStringList{q("Inserimento omaggio|Quantità omaggi per l'articolo B2 XL")});
    }
    EXPECT_EQ(msg.texts(), QStringList{q("Specificare una quantità numerica valida")});
    EXPECT_EQ(t().recordCount(), 1);
    {
        Risposte r({q("3")});
        omaggio->trigger();
    }
    ASSERT_EQ(t().recordCount(), 2);
    EXPECT_EQ(campo(1, "CODICEARTICOLO"), q("OMG"));
    EXPECT_EQ(campo(1, "DESCRIZIONE"), q("Omaggio su articolo B2 XL"));
    EXPECT_DOUBLE_EQ(numeroCampo(1, "QUANTITAINCIFRE"), 3);
    // The gift row takes the price of the article's row with the sign reversed and keeps its
    // discount, so that it takes back the value of the pieces given away.
    EXPECT_DOUBLE_EQ(numeroCampo(1, "PREZZOUNITARIO"), -4);
    EXPECT_DOUBLE_EQ(numeroCampo(1, "SCONTO"), 10);
    // 3 pieces at -4 make -12, and the 10 percent discount leaves -10.8.
    EXPECT_DOUBLE_EQ(numeroCampo(1, "IMPORTO"), -10.8);
    EXPECT_EQ(campo(1, "CODIVA"), q("4"));
}

TEST_F(AssistenzaRighe, ChainsAreProposedOnlyForAChangedOutgoingCodeAndCancelKeepsTheRow)
{
    // ART1 has no stock; ART3 of its chain has 10.
    sql(QStringLiteral("INSERT INTO CATENECAMBICOD (IDCATENA, CODICEARTICOLO, ESTENSIONE, LIVELLO) VALUES (1, 'ART1', '0', 1)"));
    sql(QStringLiteral("INSERT INTO CATENECAMBICOD (IDCATENA, CODICEARTICOLO, ESTENSIONE, LIVELLO) VALUES (1, 'ART3', '0', 2)"));
    sql(QStringLiteral("UPDATE PROGMAG SET ESTENSIONE = NULL WHERE CODICE = 'ART3'"));
    // The code is typed on a new row: a stored row's article is locked.
    auto rigaNuova = [this] {
        frame->NuovaRiga();
        t().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("ART1"));
        t().fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(2);
    };
    // The same steps run first on an incoming note and then on an outgoing one. The dialog counter
    // and the driver are created anew in each pass, so the expected counts do not add up across
    // the two.
    for (bool carico : {true, false}) {
        const qint64 id = nota(carico);
        apri(carico, id);
        int dialoghi = 0;
        // Answers the modal dialog from inside, since the command does not return while it is
        // open. The cast also checks that the dialog shown is the chain dialog and no other form.
        plat::ModalDriver drv([&](plat::Form& f) {
            ++dialoghi;
            auto* d = dynamic_cast<TDispCatenaForm*>(&f);
            ASSERT_NE(d, nullptr);
            d->ButtonForza->click();
        });
        rigaNuova();
        // False means that the article of the row was not replaced. It is the result both when no
        // dialog opens and when the dialog is left without a choice, so the dialog count is what
        // tells the two cases apart.
        EXPECT_FALSE(frame->Comandi()->AgganciaCatena(TArticolo{}));
        if (carico) {
            EXPECT_EQ(dialoghi, 0) << "an incoming note never proposes a chain";
            continue;
        }
        EXPECT_EQ(dialoghi, 1);
        t().post();
        EXPECT_EQ(codici(), QStringList{q("ART1/2")}) << "Cancel keeps the typed row";
        // With the light chains an unchanged code proposes nothing.
        impostazione(QStringLiteral("CateneLight"), QStringLiteral("1"));
        // The note is opened again after the setting is written, so that the frame works with the
        // new value.
        apri(false, id);
        rigaNuova();
        // Stores ART1 as the value the field had before. The code now in the row is also ART1, so
        // it counts as unchanged and the dialog count stays at 1.
        frame->Sequenza()->RicordaValore(QStringLiteral("CODICEARTICOLO"), QStringLiteral("ART1"));
        EXPECT_FALSE(frame->Comandi()->AgganciaCatena(TArticolo{}));
        EXPECT_EQ(dialoghi, 1);
    }
}

TEST_F(AssistenzaRighe, StartUpCostsAreAddedOnceBelowTheThreshold)
{
    articolo(QStringLiteral("AVV"), QString());
    // On the article, INFO2 names the article that carries the start-up cost and INFO4 the
    // quantity under which it is due, here 5.
    sql(QStringLiteral("UPDATE ANAMAG SET INFO2 = 'AVV', INFO4 = 5 WHERE CODICE = 'ART1'"));
    const struct {
        double quantita;
        bool presente;
        QStringList attese;
    } casi[] = {
        {2, false, {q("ART1/2"), q("ART1/2"), q("/"), q("AVV/1")}},
        {5, false, {q("ART1/5"), q("ART1/5")}},
        {2, true, {q("ART1/2"), q("ART1/2"), q("AVV/1")}},
    };
    for (const auto& c : casi) {
        const qint64 id = nota(false);
        riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), c.quantita, 10);
        riga(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), c.quantita, 10);
        if (c.presente) riga(false, id, 3, QStringLiteral("AVV"), QStringLiteral("Avviamento"), 1, 50);
        apri(false, id);
        plat::ScriptedMessages msg;
        // The answer is prepared in every case, but it is used just where the question appears;
        // the text check below catches a question asked in the other two.
        msg.answer(plat::mrYes);
        frame->VerificaAggiuntaAvviamento();
        EXPECT_EQ(codici(), c.attese) << c.quantita << (c.presente ? " present" : "");
        // Four expected rows mean that the separator and the cost row were added, so the length of
        // the list also tells whether the user had to be asked.
        const bool chiesto = c.attese.size() == 4;
        EXPECT_EQ(msg.texts(), chiesto ? QStringList{q("Il testo del documento verrà rettificato con i costi di avviamento "
                                                       "macchina: procedere con l'aggiunta?")}
                                       : QStringList{});
        if (chiesto) EXPECT_EQ(campo(3, "DESCRIZIONE"), q("Descr AVV"));
    }
}

TEST_F(AssistenzaRighe, DiscountButtonsAndSecondUnit)
{
    const qint64 id = nota(false);
    // The two rows differ in their free discounts: the first has just SCONTO filled, the second
    // has all three, which forces the new discount to be merged into an existing one.
    sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, PREZZOUNITARIO, "
                       "SCONTO, SCONTO2, SCONTO3, IMPORTO) VALUES (%1, 1, 'ART1', 10, 10, 20, 0, 0, 80)")
            .arg(id));
    sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, PREZZOUNITARIO, "
                       "SCONTO, SCONTO2, SCONTO3, IMPORTO) VALUES (%1, 2, 'ART1', 1, 100, 20, 10, 5, 68.4)")
            .arg(id));
    apri(false, id);
    plat::ScriptedMessages msg;
    {
        // One answer serves the whole note: the button changes both rows, not just the current
        // one.
        Risposte r({q("10")});
        frame->ButtonApplicaSconto->click();
    }
    // The new discount takes the first free place, here SCONTO2, and leaves the ones already
    // there.
    EXPECT_EQ((QList<double>{numeroCampo(0, "SCONTO"), numeroCampo(0, "SCONTO2"), numeroCampo(0, "SCONTO3")}),
              (QList<double>{20, 10, 0}));
    // With no place free, the new discount is compounded into the third: 0.95 x 0.90 = 0.855, that
    // is 14.5 percent and not the 15 of a plain sum.
    EXPECT_DOUBLE_EQ(numeroCampo(1, "SCONTO3"), 14.5);
    // 10 x 10 less 20 percent is 80, less 10 percent is 72: discounts apply one after the other.
    EXPECT_DOUBLE_EQ(numeroCampo(0, "IMPORTO"), 72);

    // The amount button works on the current row, so the first one is selected before it is
    // pressed.
    t().first();
    {
        Risposte r({q("90")});
        frame->ButtonImporto->click();
        EXPECT_EQ(r.titoli, QStringList{q("Importo con calcolo sconto|Inserire importo scontato")});
    }
    EXPECT_DOUBLE_EQ(numeroCampo(0, "SCONTO"), 10) << "90 of 10 x 10";
    {
        Risposte r({q("novanta")});
        frame->ButtonImporto->click();
    }
    EXPECT_EQ(msg.texts(), QStringList{q("Inserire un importo valido")});
    msg.clear();

    // Second unit in mode 2 on empty notes; the unit and mode are remembered.
    {
        // The reference cast throws if another form opens, so an unexpected dialog ends the test
        // instead of being filled in by mistake.
        plat::ModalDriver drv([](plat::Form& f) {
            auto& d = dynamic_cast<TInsQUdm2Form&>(f);
            d.EditQta->setText(QStringLiteral("3"));
            d.EditUDM->setText(QStringLiteral("KG"));
            d.RadioTipoOperativita->SetItemIndex(2);
            d.ButtonOk->click();
        });
        frame->ButtonUDM2->click();
    }
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    // In this mode the quantity is written to the notes twice: as a pair of tags for quantity and
    // unit, and on a second line as a tag with an equals sign.
    EXPECT_EQ(frame->TableTesto().fieldByName(QStringLiteral("NOTE")).asString(), q("<Q UDM2:3><UDM2:KG>\r\n<Q UDM2=3>"));
    EXPECT_EQ(dm->ValoreTabX(QStringLiteral("UDM2InsQ"), true), q("KG"));
    EXPECT_EQ(dm->ValoreTabX(QStringLiteral("TipoOperativitaUDM2InsQ"), true), q("2"));
}

TEST_F(AssistenzaRighe, LookUpGuardsAndTheVatCodeRequest)
{
    const qint64 vuota = nota(false);
    // A note without rows: the four look-ups must stop at the message before any of them opens a
    // window. One message per button gives the list of four equal texts.
    apri(false, vuota);
    plat::ScriptedMessages msg;
    for (QPushButton* b : {frame->ButtonCodIVA, frame->ButtonCodiceArticolo, frame->ButtonUDM2, frame->ButtonCodiceArticolo2})
        b->click();
    EXPECT_EQ(msg.texts(), QStringList(4, q("Inserire prima una riga")));
    msg.clear();

    const qint64 id = nota(false);
    // The last argument is the row's VAT code. It starts at 22 so that the null found at the end
    // of the test can come just from the empty answer.
    riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 1, 10, 22);
    apri(false, id);
    // The stored row's article is locked as soon as the row is shown.
    int ricerche = 0;
    // Counts the openings without choosing anything; the counter proves that the refusal comes
    // before the search and does not merely discard its result.
    RegistraApertura(Finestre::RicercaArticolo, [&](TRichiestaApertura&) { ++ricerche; });
    frame->ButtonCodiceArticolo->click();
    EXPECT_EQ(msg.texts(), QStringList{q("Non è possibile modificare l'articolo di una riga già memorizzata")});
    EXPECT_EQ(ricerche, 0) << "refused before the register opens";

    // The VAT request: a value of the request, never statement text; an
    // empty answer empties the code.
    QString richiesta;
    // Stands in for the search window: it keeps the request for the checks and returns true with
    // an empty answer, which means confirmed without a code, as opposed to cancelled.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta.clear();
        return true;
    };
    // The quote, slash and angle brackets would close the value and start a new element if they
    // were copied into the request as typed.
    frame->EditCodIva->setText(QStringLiteral("2\"/><x"));
    frame->ButtonCodIVA->click();
    EXPECT_TRUE(richiesta.contains(QStringLiteral("CODIVA"))) << richiesta.toStdString();
    EXPECT_FALSE(richiesta.contains(QStringLiteral("\"/><x"))) << "the typed code is escaped: " << richiesta.toStdString();
    // Asked of the field itself, because campo() would give the same empty string for a null and
    // for an empty text.
    EXPECT_TRUE(t().fieldByName(QStringLiteral("CODIVA")).isNull());
}

TEST_F(AssistenzaRighe, PriceListWithItsOwnPriorityKeepsTheSupplierRowsDiscounts)
{
    const QString listino = inst.companyFolder() + QStringLiteral("listino.fdb");
    // The list row differs from the note's row wherever a check needs it: list price 0 with net
    // purchase price 7.5, and a discount of 30 against the row's 5. The supplier code is that of
    // the incoming note.
    testing_support::CreaListinoProva(
        listino, {QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, DESCRIZIONE, UDM, CODIVA, PRLISTINO, "
                                 "PRACQNETTO, SCONTO1) VALUES (7, 'ART1', '2000', 'Da listino', 'KG', 4, 0, 7.5, 30)")});
    impostazione(QStringLiteral("PrioritaListino"), QStringLiteral("1"));
    const qint64 id = nota(true);
    // The row is stored without an article, so its code is not locked and the list may still fill
    // it.
    sql(QStringLiteral("INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, QUANTITAINCIFRE, SCONTO) "
                       "VALUES (%1, 1, 'Nuova', 2, 5)")
            .arg(id));
    // The price list is a separate archive; the callback connects it as the second database of the
    // context that the frame works with.
    apri(true, id, [&](TTabXForm& ctx) {
        ctx.IBDatabase2.databaseName = listino;
        ctx.IBDatabase2.params = testing_support::ParametriArchivioProva();
        ctx.IBDatabase2.connect();
    });
    QString cercato;
    // The register returns just the ID of the list row. Code, texts, unit and price must therefore
    // be read from the list archive by that ID.
    RegistraApertura(Finestre::Listino, [&](TRichiestaApertura& r) {
        cercato = r.Codice;
        r.Scelto = true;
        r.Valori[QStringLiteral("ID")] = 7;
    });
    plat::ScriptedMessages msg;
    frame->ButtonListino->click();
    // TearDown does not empty this register, and the lambda refers to a local of this test, so it
    // is released here.
    RegistraApertura(Finestre::Listino, {});
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campo(0, "CODICEARTICOLO"), q("ART1"));
    EXPECT_EQ(campo(0, "DESCRIZIONE"), q("Da listino")) << "the list row's texts, not the register's";
    EXPECT_EQ(campo(0, "UDM"), q("KG"));
    EXPECT_DOUBLE_EQ(numeroCampo(0, "PREZZOUNITARIO"), 7.5) << "no list price: the net purchase price";
    EXPECT_DOUBLE_EQ(numeroCampo(0, "SCONTO"), 5) << "the row keeps its discounts";
    // 2 x 7.5 is 15, less the row's 5 percent is 14.25; the list's 30 percent would have given
    // 10.5.
    EXPECT_DOUBLE_EQ(numeroCampo(0, "IMPORTO"), 14.25);
}

TEST_F(AssistenzaRighe, PhrasesAndFreeTextBecomeDescriptionRows)
{
    // Twenty words of five letters and a full stop: 120 characters.
    QStringList parole;
    // The words par00 to par19 take 100 characters, the 19 spaces between them and the full stop
    // the other 20. At most eight words fit in a row of 50 (47 characters, a ninth makes 53), so
    // three rows are needed.
    for (int i = 0; i < 20; ++i) parole << QStringLiteral("par%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString lunga = parole.join(QLatin1Char(' ')) + QLatin1Char('.');
    ASSERT_EQ(lunga.size(), 120);
    sql(QStringLiteral("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI, DESCAGG, ESCLFATT) VALUES (1, 'Lunga', '%1', '0', '0')")
            .arg(lunga));
    // The second phrase has one placeholder that the customer's record can fill and one naming a
    // field that does not exist, which must vanish from the text. Its two flags set to 1 become
    // the two marks expected in the notes.
    sql(QStringLiteral("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI, DESCAGG, ESCLFATT) VALUES "
                       "(2, 'Cliente', 'Per <CLIENTI.RAGSOC><CLIENTI.NONESISTE>', '1', '1')"));
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 1, 10);
    riga(false, id, 2, QStringLiteral("ART1"), QStringLiteral("Ultima"), 1, 10);
    apri(false, id);
    EXPECT_EQ(frame->PersButton[0]->text(), q("Lunga"));
    // The first of two rows is made current, so that inserting after the current row and appending
    // at the end give different results.
    t().first();
    frame->PersButton[0]->click();
    ASSERT_EQ(t().recordCount(), 5);
    for (int r = 1; r <= 3; ++r) EXPECT_LE(campo(r, "DESCRIZIONE").size(), 50) << r;
    // Joining the pieces with single spaces gives back the phrase, which proves that rows break
    // between words and that no character is lost or doubled.
    EXPECT_EQ((campo(1, "DESCRIZIONE") + QLatin1Char(' ') + campo(2, "DESCRIZIONE") + QLatin1Char(' ') +
               campo(3, "DESCRIZIONE")),
              lunga);
    EXPECT_EQ(campo(4, "DESCRIZIONE"), q("Ultima")) << "the lines follow the current row";

    // From the last of the five rows the next phrase lands at index 5.
    t().last();
    frame->PersButton[1]->click();
    EXPECT_EQ(campo(5, "DESCRIZIONE"), q("Per Rossi Spa"));
    EXPECT_EQ(campo(5, "NOTE"), q("<DESC. AGG.>\r<ESCL. FATT.>"));

    // Free text without wrap, below the last row: 50 and 20 characters.
    {
        plat::ModalDriver drv([](plat::Form& f) {
            auto& d = dynamic_cast<TTestoLiberoForm&>(f);
            // A text without spaces offers no place to break between words, so it can be cut just
            // by length.
            d.MemoTesto->setPlainText(QString(70, QLatin1Char('x')));
            d.RadioRiportaTesto->SetItemIndex(1);
            d.RadioTipoRiporto->SetItemIndex(0);
            d.ButtonOk->click();
        });
        frame->Comandi()->TestoLiberoClick();
    }
    ASSERT_EQ(t().recordCount(), 8);
    EXPECT_EQ(campo(6, "DESCRIZIONE"), QString(50, QLatin1Char('x')));
    EXPECT_EQ(campo(7, "DESCRIZIONE"), QString(20, QLatin1Char('x')));
}

TEST_F(AssistenzaRighe, InvoiceReferenceAndTheVatCodeProposedOnLeavingARow)
{
    const qint64 id = nota(true);
    apri(true, id);
    {
        // The command reuses the dialog for a document's number and date; the window title is what
        // marks it as the invoice reference.
        plat::ModalDriver drv([](plat::Form& f) {
            auto& d = dynamic_cast<TCambioDataNumDocForm&>(f);
            EXPECT_EQ(d.windowTitle(), q("Inserisci riferimento fattura"));
            d.EditNumeroDoc->setText(QStringLiteral("77"));
            d.EditDataDoc->setText(QStringLiteral("02/05/2024"));
            d.ButtonOk->click();
        });
        frame->Comandi()->RiferimentoFatturaClick();
    }
    // The note had no rows at all, so the command had to create the one it writes to.
    ASSERT_EQ(t().recordCount(), 1);
    EXPECT_EQ(campo(0, "DESCRIZIONE"), q("Rif.to a FT n° 77 del 02/05/2024"));

    // A priced row left without a VAT code gets one proposed (the
    // supplier's habitual code).
    stato.RigheModificate = true;
    // The row is filled through its fields and gets neither a VAT code nor an amount, so both
    // values checked below are the program's own work.
    frame->NuovaRiga();
    t().fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Prezzata"));
    t().fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(5.0);
    t().fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(2.0);
    t().post();
    // Moving to the first row is what leaves the priced row and brings the proposal, so this step
    // has to come before the checks.
    t().first();
    EXPECT_EQ(campo(1, "CODIVA"), q("22"));
    EXPECT_DOUBLE_EQ(numeroCampo(1, "IMPORTO"), 10);
}

TEST_F(AssistenzaRighe, LinkedArticleFollowsItsParent)
{
    // Two linked articles that differ in their notes: L has plain text and takes the parent's
    // quantity, while the mark in the notes of LK asks for the parent's quantity in its second
    // unit.
    articolo(QStringLiteral("L"), QString(), QStringLiteral("NOTE"), QStringLiteral("'Cauzione'"));
    articolo(QStringLiteral("LK"), QString(), QStringLiteral("NOTE"), QStringLiteral("'<QUDM2MADRE>'"));
    articolo(QStringLiteral("P"), QString(), QStringLiteral("CODICEARTCOLL, UDM2, COEFFUDM2"),
             QStringLiteral("'L', 'KG', 0.333"));
    articolo(QStringLiteral("PK"), QString(), QStringLiteral("CODICEARTCOLL, UDM2, COEFFUDM2"),
             QStringLiteral("'LK', 'KG', 0.333"));
    const qint64 id = nota(false);
    apri(false, id);
    plat::ScriptedMessages msg;
    for (const char* padre : {"P", "PK"}) {
        frame->NuovaRiga();
        // The code is set both in the edit box and in the field, as it would be after the user
        // typed it.
        frame->EditCodiceArticolo->setText(q(padre));
        t().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(q(padre));
        const int r = t().recNo();
        ASSERT_TRUE(frame->Comandi()->AgganciaArticoloColl(q(padre), QString(), 3));
        // The linked row goes under the parent, but the user continues on the parent, so the
        // current row has to be restored.
        EXPECT_EQ(t().recNo(), r) << "the parent is current again";
    }
    // For quantity 3, L repeats the 3, while LK takes 3 x 0.333 = 0.999, which comes out as 1, and
    // with it the second unit KG.
    EXPECT_EQ(codici(), (QStringList{q("P/3"), q("L/3"), q("PK/3"), q("LK/1")}));
    EXPECT_EQ(campo(3, "UDM"), q("KG"));

    // Quantity 0 asks: 2.5 gives both rows 2,5; Cancel adds nothing.
    frame->NuovaRiga();
    frame->EditCodiceArticolo->setText(QStringLiteral("P"));
    t().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("P"));
    {
        // The question is repeated until the answer is a number: an empty text and a text with two
        // points each bring their own message, then 2.5 is accepted. Three recorded prompts show
        // that the loop stopped there.
        Risposte r({q(""), q("1.000.5"), q("2.5")});
        ASSERT_TRUE(frame->Comandi()->AgganciaArticoloColl(QStringLiteral("P"), QString(), 0));
        EXPECT_EQ(r.titoli.size(), 3);
    }
    EXPECT_EQ(msg.texts(), (QStringList{q("Inserire una quantità"),
                                        q("Si prega di inserire un valore numerico valido per la quantità")}));
    EXPECT_EQ(codici().mid(4), (QStringList{q("P/2,5"), q("L/2,5")}));
    const int righe = t().recordCount();
    {
        // With no prepared answers the input counts as cancelled, which must leave the number of
        // rows as it was.
        Risposte r({});
        EXPECT_FALSE(frame->Comandi()->AgganciaArticoloColl(QStringLiteral("P"), QString(), 0));
    }
    EXPECT_EQ(t().recordCount(), righe);
    EXPECT_FALSE(frame->Comandi()->AgganciaArticoloColl(QStringLiteral("ART1"), QString(), 3)) << "no linked article";
}

TEST_F(AssistenzaRighe, CartonsOfTheKelvModel)
{
    // These objects are not part of the test archive's schema and are created here. A new Firebird
    // generator starts from 0, so the first carton serial taken from it ends in 1.
    sql(QStringLiteral("CREATE TABLE TIPICARTONEDIST (CODICETIPOCARTONE INTEGER, DESCRIZIONETAGLIAOPERATIVA VARCHAR(10), "
                       "QUANTITA INTEGER)"));
    sql(QStringLiteral("CREATE GENERATOR IDSERIALICOUNTER"));
    sql(QStringLiteral("INSERT INTO TIPICARTONI (CODICE, BARCODE) VALUES (1, 'C001')"));
    sql(QStringLiteral("INSERT INTO TIPICARTONI (CODICE, BARCODE) VALUES (2, 'C002')"));
    // Carton C001 holds 2 S, 3 M and 1 L. Carton C002 below holds a size XS for which no variant
    // of the article is created.
    for (const auto& [taglia, n] : {std::pair{"S", 2}, std::pair{"M", 3}, std::pair{"L", 1}})
        sql(QStringLiteral("INSERT INTO TIPICARTONEDIST VALUES (1, '%1', %2)").arg(QString::fromLatin1(taglia)).arg(n));
    sql(QStringLiteral("INSERT INTO TIPICARTONEDIST VALUES (2, 'XS', 1)"));
    for (const char* taglia : {"S", "M", "L"}) articolo(QStringLiteral("MAGLIA001"), QString::fromLatin1(taglia));
    impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard2"));   // mode 1: 9 + the rest
    const qint64 id = nota(false);
    // A row without article is the current one when the carton is entered, ready to be taken over
    // by the first size.
    riga(false, id, 1, QString(), QStringLiteral("Da sostituire"), 0, 0, 0);
    apri(false, id);
    plat::ScriptedMessages msg;
    {
        Risposte r({q("0"), q("2")});
        // The code joins the article and the carton's barcode. Quantity 0 makes the command ask
        // for the number of cartons; the answer 0 is refused and the question comes again, hence
        // two equal prompts.
        frame->Comandi()->AgganciaArtCartone(QStringLiteral("MAGLIA001C001"), 0);
        EXPECT_EQ(r.titoli, QStringList(2, q("Richiesta|Inserire quantità cartoni")));
    }
    EXPECT_EQ(msg.texts(), QStringList{q("Inserire una quantità valida")});
    // Two cartons of three sizes make six rows; seven would mean that the empty row was left
    // behind.
    ASSERT_EQ(t().recordCount(), 6) << "the first size replaces the current row";
    QStringList righe, seriali;
    for (int r = 0; r < 6; ++r) {
        righe << campo(r, "ESTENSIONECODICE") + campo(r, "QUANTITAINCIFRE");
        seriali << campo(r, "SERIALECARTONE");
        EXPECT_EQ(campo(r, "CODICEARTICOLO"), q("MAGLIA001"));
        EXPECT_EQ(campo(r, "CODICECARTONE"), q("MAGLIA001C001"));
    }
    // The rows are grouped by carton, not by size: the quantities are those of one carton and the
    // whole set repeats for the second.
    EXPECT_EQ(righe, (QStringList{q("S2"), q("M3"), q("L1"), q("S2"), q("M3"), q("L1")}));
    // One serial is taken per carton, so its three rows share it and the next carton gets the next
    // number.
    EXPECT_EQ(seriali.mid(0, 3), QStringList(3, q("MAGLIA001C0010000001")));
    EXPECT_EQ(seriali.mid(3, 3), QStringList(3, q("MAGLIA001C0010000002")));

    // A size without its article variant writes nothing.
    msg.clear();
    {
        Risposte r({q("1")});
        frame->Comandi()->AgganciaArtCartone(QStringLiteral("MAGLIA001C002"), 0);
        // The sizes are checked before the user is asked anything, so the prepared answer stays
        // unused and no half-written carton can remain.
        EXPECT_TRUE(r.titoli.isEmpty());
    }
    EXPECT_EQ(msg.texts(), QStringList{q("Articolo \"MAGLIA001\" con taglia \"XS\" non trovato")});
    EXPECT_EQ(t().recordCount(), 6);
}

// Plain functions that need no archive. The mode decides how many leading characters are the
// article: 15, 9, 12, 12 and 16 for modes 0 to 4. Any test string must be longer than 16 for the
// cuts to show, hence the 19 letters.
TEST(CartoniKelv, CodeSplitByCompositionMode)
{
    const QString codice = QStringLiteral("ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(DividiCodiceCartone(QStringLiteral("MAGLIA001C001"), 1), (TPartiCartone{q("MAGLIA001"), q("C001")}));
    EXPECT_EQ(DividiCodiceCartone(codice, 0).Articolo.size(), 15);
    EXPECT_EQ(DividiCodiceCartone(codice, 2).Articolo.size(), 12);
    EXPECT_EQ(DividiCodiceCartone(codice, 3).Articolo.size(), 12);
    EXPECT_EQ(DividiCodiceCartone(codice, 4).Articolo.size(), 16);
    // For a mode outside that list the code is not cut: the article stays empty and the whole text
    // is the carton's part.
    EXPECT_EQ(DividiCodiceCartone(codice, 5), (TPartiCartone{QString(), codice}));
    // The number is padded with zeros to seven digits after the carton code.
    EXPECT_EQ(SerialeCartone(q("X"), 42), q("X0000042"));
}

TEST_F(AssistenzaRighe, ProductionTagsAndTheNotesArticle)
{
    articolo(QStringLiteral("LAV1"), QString(), QStringLiteral("TIPOARTICOLO"), QStringLiteral("'L'"));
    const qint64 id = nota(false);
    // The notes already hold two article tags around a serial tag. New tags must be added at the
    // end, and the last article tag, B2, is the one the serial search uses further down.
    sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, NOTE) VALUES "
                       "(%1, 1, 'ART1', '<ART:A1><SER:x><ART:B2>')")
            .arg(id));
    apri(false, id);
    QString scelto = QStringLiteral("LAV1");
    // The handler reads the chosen code by reference, so changing the variable changes the answer
    // of the next click; the type L marks the article as a processing.
    RegistraApertura(Finestre::RicercaArticolo, [&](TRichiestaApertura& r) {
        r.Scelto = true;
        r.Valori[QStringLiteral("CODICE")] = scelto;
        r.Valori[QStringLiteral("TIPOARTICOLO")] = scelto == QLatin1String("LAV1") ? q("L") : q("A");
    });
    frame->ButtonCodiceArticolo2->click();
    EXPECT_TRUE(t().fieldByName(QStringLiteral("NOTE")).asString().endsWith(q("<ART:B2><LAV:LAV1>")))
        << "a processing writes a processing tag";
    scelto = QStringLiteral("FIN9");
    frame->ButtonCodiceArticolo3->click();
    EXPECT_TRUE(t().fieldByName(QStringLiteral("NOTE")).asString().endsWith(q("<LAV:LAV1><FIN:FIN9>")));
    t().post();

    // "...LAV": the processings of the customer, or with the line's
    // SOGGETTOLAV "A" those of the note's issuer.
    QString persona, tipoPersona;
    // Replaces the earlier handler and just records what is asked. Nothing is marked as chosen, so
    // the clicks below leave the notes alone.
    RegistraApertura(Finestre::RicercaArticolo, [&](TRichiestaApertura& r) {
        persona = r.Persona + QLatin1Char('/') + r.Modo;
        tipoPersona = r.TipoPersona;
    });
    frame->ButtonCodiceArticolo4->click();
    EXPECT_EQ(persona, q("1000/SettaPerRicercaServizio"));
    EXPECT_EQ(tipoPersona, q("C"));
    sql(QStringLiteral("UPDATE LINEE SET SOGGETTOLAV = 'A', MAGAZZINOCOLLEGATO = 3 WHERE NOME = 'DDT1'"));
    sql(QStringLiteral("UPDATE DDT SET CODICEEMITTENTE = 'EMI9' WHERE ID = %1").arg(id));
    // Committing the rows' transaction lets the next click read the changed line and issuer; the
    // same is done again below when the line's warehouse is removed.
    frame->Righe()->Transazione()->commit();
    frame->ButtonCodiceArticolo4->click();
    EXPECT_EQ(persona, q("EMI9/SettaPerRicercaServizio"));
    EXPECT_EQ(tipoPersona, q("C")) << "the linked type's kind, none set";

    // The serial of another article than the note's is refused.
    QString articoloSeriale = QStringLiteral("A1"), filtro, magazzino;
    // Returns a serial with an empty definitive value and a temporary one, so the tag shows which
    // of the two is used when the first is missing.
    RegistraApertura(Finestre::CercaSeriali, [&](TRichiestaApertura& r) {
        filtro = r.Codice;
        magazzino = r.Magazzino;
        r.Scelto = true;
        r.Valori[QStringLiteral("Articolo")] = articoloSeriale;
        r.Valori[QStringLiteral("Seriale")] = QStringLiteral("SN1");
        r.Valori[QStringLiteral("ValoreDefinitivo")] = QString();
        r.Valori[QStringLiteral("ValoreTmp")] = QStringLiteral("3");
    });
    plat::ScriptedMessages msg;
    const QString prima = t().fieldByName(QStringLiteral("NOTE")).asString();
    frame->ButtonSerialeNote->click();
    // The search is limited to the article named in the notes, neither the row's own ART1 nor the
    // earlier tag A1.
    EXPECT_EQ(filtro, q("B2"));
    EXPECT_EQ(magazzino, q("3")) << "the warehouse of the note's line";
    EXPECT_EQ(msg.texts(), QStringList{q("È possibile selezionare solo seriali relativi all'articolo \"B2\" presente nelle "
                                         "note della riga corrente")});
    // A refused serial must leave the notes exactly as they were, so the whole text is compared.
    EXPECT_EQ(t().fieldByName(QStringLiteral("NOTE")).asString(), prima);
    articoloSeriale = QStringLiteral("B2");
    frame->ButtonSerialeNote->click();
    EXPECT_EQ(t().fieldByName(QStringLiteral("NOTE")).asString(), prima + q("<SER:SN1;3>")) << "the temporary value";
    t().post();
    sql(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = NULL WHERE NOME = 'DDT1'"));
    frame->Righe()->Transazione()->commit();
    frame->Comandi()->CercaSerialeClick();
    EXPECT_EQ(magazzino, q("1")) << "without one, the current warehouse";
}

// A serial box that is empty may always be filled. A filled one may be changed while the row is
// being inserted, or while it is being edited if no serial is stored yet; outside both states it
// is closed, even with nothing stored.
TEST(SerialiUsciti, AStoredShippedSerialCannotBeOverwritten)
{
    const struct {
        const char* testo;
        bool inserimento, modifica;
        const char* memorizzato;
        bool modificabile;
    } casi[] = {
        {"", false, false, "S1", true}, {"S1", true, false, "", true},  {"S1", false, true, "S1", false},
        {"S1", false, true, "", true},  {"S1", false, false, "", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(SerialeUscitoModificabile(q(c.testo), c.inserimento, c.modifica, q(c.memorizzato)), c.modificabile)
            << c.testo << c.inserimento << c.modifica << c.memorizzato;
}

TEST_F(AssistenzaRighe, SecondCodeIsLookedUpWithTheStoredQuote)
{
    // The second code is stored with an acute accent, while the user types a plain apostrophe. The
    // search has to convert the typed text in the same way, or A'1 would not find this article.
    articolo(QStringLiteral("ART2"), QString(), QStringLiteral("CODICE2"), QStringLiteral("'A´1'"));
    impostazione(QStringLiteral("CodArt2TestoDDT"), QStringLiteral("1"));
    const qint64 id = nota(false);
    apri(false, id);
    frame->NuovaRiga();
    // The failing search comes first, on a new row, so that a null article code can still be told
    // from one written by the successful search.
    frame->EditCodice2Articolo->setText(QStringLiteral("NIENTE"));
    frame->Comandi()->Codice2Invio();
    EXPECT_TRUE(t().fieldByName(QStringLiteral("CODICEARTICOLO")).isNull()) << "no match changes nothing";
    frame->EditCodice2Articolo->setText(QStringLiteral("A'1"));
    frame->Comandi()->Codice2Invio();
    EXPECT_EQ(t().fieldByName(QStringLiteral("CODICEARTICOLO")).asString(), q("ART2"));
    EXPECT_EQ(t().fieldByName(QStringLiteral("DESCRIZIONE")).asString(), q("Descr ART2"));
}

TEST_F(AssistenzaRighe, CaptionButtonsOnlyMoveTheFocusAndAStoredRowsArticleIsLockedAtOnce)
{
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 1, 10, 22);
    riga(false, id, 2, QString(), QStringLiteral("Solo testo"), 0, 0, 0);
    apri(false, id);
    // Pairs each caption button, found by its object name, with the widget that must receive the
    // focus.
    const struct {
        const char* pulsante;
        QWidget* campo;
    } casi[] = {
        {"ButtonEstCod", frame->EditEstensione},     {"ButtonDescrizione", frame->EditDescrizione},
        {"ButtonUDM", frame->EditUDM},               {"ButtonQuantita", frame->EditQuantita},
        {"ButtonPrezzo", frame->EditPrezzo},         {"ButtonSconto1", frame->EditSconto1},
        {"ButtonSconto2", frame->EditSconto2},       {"ButtonSconto3", frame->EditSconto3},
        {"ButtonAgente", frame->ComboAgente},        {"ButtonProvvigione", frame->EditPercProvvigione},
        {"ButtonNote", frame->MemoNote},
    };
    const QString note = t().fieldByName(QStringLiteral("NOTE")).asString();
    for (const auto& c : casi) {
        auto* b = frame->findChild<QPushButton*>(QString::fromLatin1(c.pulsante));
        ASSERT_NE(b, nullptr) << c.pulsante;
        b->click();
        // focusWidget() gives the child last focused inside the frame, so the check does not
        // depend on the window being active on the desktop.
        EXPECT_EQ(frame->focusWidget(), c.campo) << c.pulsante;
    }
    // ButtonNote is among the buttons pressed, so unchanged notes show that it moves the focus
    // without adding any text.
    EXPECT_EQ(t().fieldByName(QStringLiteral("NOTE")).asString(), note);

    // The current stored row's article is locked before anything is typed;
    // a row without article is free; back on the first, locked again.
    t().first();
    EXPECT_TRUE(frame->EditCodiceArticolo->isReadOnly());
    t().next();
    EXPECT_FALSE(frame->EditCodiceArticolo->isReadOnly());
    t().first();
    EXPECT_TRUE(frame->EditCodiceArticolo->isReadOnly());
    frame->NuovaRiga();
    EXPECT_FALSE(frame->EditCodiceArticolo->isReadOnly()) << "a new row takes its article";
}

TEST_F(AssistenzaRighe, ArticleSearchIsPresetAndSignalsTheSuppliersExceptions)
{
    impostazione(QStringLiteral("AbilitaSegnEcc"), QStringLiteral("1"));
    // The exception is bound to both the article ART1 and the supplier 2000, the one of the
    // incoming note; the search below has to choose that article for it to appear.
    sql(QStringLiteral("INSERT INTO ECCEZIONIF (ID, CODICE, CODICEARTICOLO, CODICEFORNITORE, DATAINIZIOVALIDITA, "
                       "DATAFINEVALIDITA, ATTIVA, DESCRIZIONE) VALUES (1, 'E1', 'ART1', '2000', '2024-01-01', "
                       "'2024-12-31', '1', 'Netto fornitore')"));
    const qint64 id = nota(true);
    apri(true, id);
    // The supplier's exceptions are looked up just for a note of this kind, so the test stops here
    // if the frame did not take it as one.
    ASSERT_EQ(frame->TipoCliForDoc, q("F"));
    QString cercato;
    bool preimpostata = false;
    // The user's part in the register: the search receives the incomplete code AR and the choice
    // returns the full ART1.
    RegistraApertura(Finestre::RicercaArticolo, [&](TRichiestaApertura& r) {
        cercato = r.Codice;
        preimpostata = r.RicercaPreimpostata;
        r.Scelto = true;
        r.Valori[QStringLiteral("CODICE")] = QStringLiteral("ART1");
    });
    int mostrate = 0;
    // The form must offer the button that switches the exceptions off and hide the article grid.
    // isVisibleTo() answers for the form's own layout, whether or not it is on the screen.
    plat::ModalDriver drv([&](plat::Form& f) {
        auto* w = dynamic_cast<TIntEccezDocForm*>(&f);
        ASSERT_NE(w, nullptr) << f.windowTitle().toStdString();
        ++mostrate;
        EXPECT_TRUE(w->ButtonDisabilitaEccezioni->isVisibleTo(w));
        EXPECT_FALSE(w->GridArt->isVisibleTo(w));
        w->ButtonDisabilitaEccezioni->click();
    });
    plat::ScriptedMessages msg;
    frame->NuovaRiga();
    t().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("AR"));
    frame->ButtonCodiceArticolo->click();
    EXPECT_TRUE(preimpostata);
    EXPECT_EQ(cercato, q("AR")) << "the row's code goes into the search";
    EXPECT_EQ(campo(t().recNo(), "CODICEARTICOLO"), q("ART1"));
    EXPECT_EQ(mostrate, 1) << "the supplier's exception of the chosen article";
    EXPECT_TRUE(frame->EccezioniDisabilitate);
    // The same search runs again on an article that still has its exception; the count stays at 1
    // because of the flag set by the button.
    frame->Comandi()->CercaEccArtCorrente();
    EXPECT_EQ(mostrate, 1) << "switched off for the note";
}

TEST_F(AssistenzaRighe, LinkedQuantityKeepsItsDecimals)
{
    impostazione(QStringLiteral("AbilitaRiportoNoteArtDDT"), QStringLiteral("1"));
    articolo(QStringLiteral("L"), QString());
    // The article links L, converts to its second unit with factor 2 and carries a mark in its
    // notes that is replaced by the quantity in that unit.
    articolo(QStringLiteral("PD"), QString(), QStringLiteral("CODICEARTCOLL, UDM2, COEFFUDM2, NOTE"),
             QStringLiteral("'L', 'KG', 2, 'Peso <QUDM2SUNOTE> kg'"));
    const qint64 id = nota(false);
    apri(false, id);
    plat::ScriptedMessages msg;
    frame->NuovaRiga();
    frame->EditCodiceArticolo->setText(QStringLiteral("PD"));
    t().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("PD"));
    {
        Risposte r({q("2.5")});
        // Runs the whole filling of a row from its article, so the question, the linked row and
        // the notes must agree on one quantity; the other test of linked articles calls the
        // linking step alone.
        ASSERT_TRUE(frame->CompilaRigaDaArticolo(QStringLiteral("PD"), QString()));
        EXPECT_EQ(r.titoli, QStringList{q("ATTENZIONE: ARTICOLO COLLEGATO|inserire la quantità")});
    }
    QStringList descrizioni;
    for (int i = 0; i < t().recordCount(); ++i) descrizioni << campo(i, "DESCRIZIONE");
    EXPECT_TRUE(codici().contains(q("PD/2,5"))) << codici().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(codici().contains(q("L/2,5"))) << codici().join(QLatin1Char(' ')).toStdString();
    // 2.5 x 2 gives 5. A quantity cut to 2 on the way would give 4 here, and 2 instead of 2,5 in
    // the rows above.
    EXPECT_TRUE(descrizioni.contains(q("Peso 5 kg"))) << descrizioni.join(QLatin1Char('|')).toStdString();
}
