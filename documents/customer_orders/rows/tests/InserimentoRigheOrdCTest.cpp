// Typing order rows with the keyboard: the Enter sequence, the article
// hook-up, the price rules on leaving the quantity (band proposal, gift
// row, sale unit), "Applica sconto", the information panel, and the fields
// laid out under their captions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "articles/register/MagForm.h"
#include "warehouse/windows/storico/FrameMagStorico.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/tests/TastieraRighe.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/RigheOrdineProva.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// Typing order rows with the keyboard in the shown frame.
class InserimentoRigheOrdC : public testing_support::RigheOrdineProva {
protected:
    // Opens the order and, unless told otherwise, adds a row with the focus in its code field.
    // Pending events are processed before returning, so the focus change has taken effect when the
    // first key is sent.
    TFrameOrdCTestoEdit& apri(qint64 id, bool nuovaRiga = true)
    {
        apriOrdine(id);
        if (!nuovaRiga) return *frame;
        frame->NuovaRiga();
        frame->EditCodiceArticolo->setFocus();
        QApplication::processEvents();
        return *frame;
    }
    static QString fuoco() { return tastiera_righe::Fuoco(); }
    // Returns void because ASSERT_TRUE needs it. A failure leaves this helper but not the calling
    // test, which runs on with the failure recorded.
    static void tasto(int key, const QString& testo = QString()) { ASSERT_TRUE(tastiera_righe::Tasto(key, testo)); }
    static void scrivi(const QString& testo) { ASSERT_TRUE(tastiera_righe::Scrivi(testo)); }
    // Reads the current row as field text, with a decimal comma: 12.5 comes back as "12,5".
    // Compare riga(), which reads raw values.
    QString campo(const char* nome) { return frame->Righe().fieldByName(QString::fromLatin1(nome)).asString(); }
};

// Adds price bands, a gift rule and a sale unit to the keyboard fixture. The setup ends before a
// test opens the frame, so the frame finds the data and the setting in place.
class RegolePrezziOrdC : public InserimentoRigheOrdC {
protected:
    void SetUp() override
    {
        // The base setup comes first because it prepares the archive; the demonstration price
        // procedures are then applied to its company schema before the band data goes in.
        InserimentoRigheOrdC::SetUp();
        warf::Schema s;
        warf::DichiaraProcedurePrezziDimostrative(s);
        inst.applyCompanySchema(s);
        // Band 1 of customer 1000: ART1 at 8 from 10 pieces, one ART4 free
        // every 10 ART1, three at most.
        sql(QStringLiteral("INSERT INTO FASCESC (ID, NOME) VALUES (1, 'Ingrosso')"));
        sql(QStringLiteral("INSERT INTO LISTSC (ID, NOME) VALUES (900, 'Listino')"));
        sql(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (1, 900, 1)"));
        // QUANTITASCAGLIONE is the quantity from which the price holds: 10 or more ART1 get 8,
        // while 2 pieces get no band price.
        sql(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, QUANTITASCAGLIONE) "
                           "VALUES (900, 'ART1', '0', 8, 10)"));
        // One ART4 for each full 10 ART1, with MULTIPLI as the cap: 25 pieces earn 2, and 45 would
        // earn 4 but stop at 3.
        sql(QStringLiteral("INSERT INTO FASCESCOMA (IDFASCIA, CODICEARTICOLO, SOGLIA, CODICEOMAGGIO, QUANTITAOMAGGIO, "
                           "MULTIPLI) VALUES (1, 'ART1', 10, 'ART4', 1, 3)"));
        // Ties customer 1000 to the band with ID 1; the tests' orders are priced through this
        // link.
        sql(QStringLiteral("UPDATE CLIENTI SET TIPOPREZZO = '1' WHERE CODICE = '1000'"));
        // ART3 sells in threes, which the sale-unit tests use: 6 passes and 7 warns.
        sql(QStringLiteral("UPDATE ANAMAG SET UNITADIVENDITA = 3 WHERE CODICE = 'ART3'"));
        impostazione(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    }
    // A new row of the article, linked, with the focus in the quantity.
    void nuovaRiga(const QString& codice)
    {
        // Writes the code straight into the row and links it by a direct call, so these tests
        // don't depend on the Enter sequence to get an article in place.
        frame->NuovaRiga();
        frame->Righe().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        ASSERT_TRUE(frame->AgganciaArticolo());
        quantita();
    }
    void quantita()
    {
        frame->EditQuantita->setFocus();
        // Lets the focus change be handled before the caller types.
        QApplication::processEvents();
    }
    // Types the quantity over the field's text and leaves the field with Enter.
    static void scriviEInvio(const QString& testo)
    {
        // Works on whatever field has the focus, so the caller must have placed it, for example
        // with quantita(). The assertion stops the helper if the focus is not in a line edit.
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr);
        // Selecting the old text makes the typed one replace it: 45 over 25 gives 45, not 2545.
        e->selectAll();
        scrivi(testo);
        tasto(Qt::Key_Return);
        // Leaving the field can start work that waits in the event queue; it is run here so that
        // callers can check rows and messages at once.
        QApplication::processEvents();
    }
    // Reads a row by index without making it current, so checking the gift row doesn't disturb the
    // focus or the edited row. The raw value is turned into text with a decimal dot, such as
    // "0.01".
    QString riga(int r, const char* colonna)
    {
        plat::MemTable& t = frame->Righe();
        return t.rowValue(r, t.fieldIndex(QString::fromLatin1(colonna))).toString();
    }

};


} // namespace

TEST_F(InserimentoRigheOrdC, EnterWalksTheFallbackChainAndLinksOnLeavingTheExtension)
{
    // The customer's habitual code goes on the new row over the article's.
    sql(QStringLiteral("UPDATE CLIENTI SET CODIVAABITUALE = '4' WHERE CODICE = '1000'"));
    // Opened after the update above, so the frame finds the customer's VAT code when it fills the
    // new row.
    apri(ordine());
    plat::ScriptedMessages msg;
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), QStringLiteral("EditCodiceArticolo")) << "empty code: Enter does nothing";

    scrivi(QStringLiteral("ART1"));
    QStringList giro;
    // Enter number 1 goes from the code to the extension, and number 2 (i = 1) leaves the
    // extension, which is when the article is linked. Number 14 reaches the notes, and number 15
    // shows that Enter stays there.
    for (int i = 0; i < 15; ++i) {
        tasto(Qt::Key_Return);
        giro << fuoco();
        if (i == 1) EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Articolo uno")) << "linked on leaving the extension";
    }
    EXPECT_EQ(giro, (QStringList{QStringLiteral("EditEstCod"), QStringLiteral("EditDescrizione"), QStringLiteral("EditUDM"),
                                 QStringLiteral("EditQuantita"), QStringLiteral("EditPrezzo"),
                                 QStringLiteral("EditSconto1"), QStringLiteral("EditSconto2"),
                                 QStringLiteral("EditSconto3"), QStringLiteral("EditImporto"),
                                 QStringLiteral("EditCodIVA"), QStringLiteral("EditDataConsegna"),
                                 QStringLiteral("ComboAgente"), QStringLiteral("EditPercProvvigione"),
                                 QStringLiteral("MemoNote"), QStringLiteral("MemoNote")}));
    // ART1 itself carries code 22, as the hook-up test shows, so 4 can only have come from the
    // customer.
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("4"));
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(InserimentoRigheOrdC, TabLinksInTheCodeFieldAndADotStaysInTheVatCode)
{
    // One step of a company sequence: from the code straight to the quantity, with the article
    // linked on the way. It is stored before the frame opens.
    sql(QStringLiteral("INSERT INTO SEQINVIO (TIPOLINEA, CAMPOORIGINE, CAMPODESTINAZIONE, DECODIFICAARTICOLO, "
                       "NUOVORECORD, ABILITAECC) VALUES ('ORDC', 'CODICEARTICOLO', 'QUANTITAINCIFRE', '1', '0', '0')"));
    apri(ordine());
    plat::ScriptedMessages msg;
    scrivi(QStringLiteral("ART1"));
    // Tab moves to the neighbouring field in spite of the stored sequence, which takes effect on
    // Enter further down.
    tasto(Qt::Key_Tab);
    EXPECT_EQ(fuoco(), QStringLiteral("EditEstCod"));
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Articolo uno")) << "Tab runs the link as Enter does";
    // Back to the code field, to leave it a second time with Enter and follow the stored step to
    // the quantity.
    frame->EditCodiceArticolo->setFocus();
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), QStringLiteral("EditQuantita")) << "the company's sequence";

    frame->EditCodIVA->setFocus();
    frame->EditCodIVA->clear();
    // The VAT code is text, so its dot must survive; in the quantity below, the same key is turned
    // into the decimal comma.
    scrivi(QStringLiteral("2."));
    EXPECT_EQ(frame->EditCodIVA->text(), QStringLiteral("2."));
    // Left so, the code is refused and keeps the focus; typed over, it goes.
    msg.clear();
    // The focus move itself triggers the check. The refused code takes the focus back, gives one
    // message and is selected whole, so the next typing replaces it.
    frame->EditQuantita->setFocus();
    EXPECT_EQ(fuoco(), QStringLiteral("EditCodIVA"));
    EXPECT_EQ(msg.texts().size(), 1);
    EXPECT_EQ(frame->EditCodIVA->selectedText(), QStringLiteral("2."));
    // Typed over the selected "2.", so the field holds "22" and not "2.22", and this time the
    // focus may leave.
    scrivi(QStringLiteral("22"));
    frame->EditQuantita->setFocus();
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("22"));
    frame->EditQuantita->clear();
    scrivi(QStringLiteral("2.5"));
    EXPECT_EQ(frame->EditQuantita->text(), QStringLiteral("2,5"));
}

TEST_F(InserimentoRigheOrdC, HookUpFillsTheNewRowAndAFreedCodeKeepsItsValues)
{
    impostazione(QStringLiteral("Qta1Auto"), QStringLiteral("1"));
    impostazione(QStringLiteral("AbilitaRiportoNoteArtOrdC"), QStringLiteral("1"));
    impostazione(QStringLiteral("AbilitaTagRiportoNoteArt"), QStringLiteral("1"));
    // The tags differ in case on purpose: the match ignores it. The text between them becomes the
    // extra row, while the x before and the y after are left out.
    sql(QStringLiteral("UPDATE ANAMAG SET NOTE = 'x<descragg>Colore rosso</DESCRAGG>y', PREZZOVENDITA = 7 "
                       "WHERE CODICE = 'ART1'"));
    apri(ordine());
    plat::ScriptedMessages msg;
    plat::MemTable& t = frame->Righe();
    // A quantity put in beforehand shows that Qta1Auto overwrites it: 5 becomes 1 on linking.
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(5);
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("ART1"));
    ASSERT_TRUE(frame->AgganciaArticolo());
    EXPECT_EQ(campo("QUANTITAINCIFRE"), QStringLiteral("1")) << "Qta1Auto on a new row";
    EXPECT_EQ(campo("PREZZOUNITARIO"), QStringLiteral("7"));
    EXPECT_EQ(campo("SCONTO"), QStringLiteral("0")) << "no bands: no discounts";
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("22"));
    // Linking can leave the table in edit, so the row is posted before the rows are counted.
    if (t.isEditing()) t.post();
    ASSERT_EQ(t.recordCount(), 2) << "one descriptive row from the tagged notes";
    EXPECT_EQ(t.rowValue(1, t.fieldIndex(QStringLiteral("DESCRIZIONE"))).toString(), QStringLiteral("Colore rosso"));
    EXPECT_EQ(t.rowValue(1, t.fieldIndex(QStringLiteral("NOTE"))).toString(), QStringLiteral("<DESC. AGG.>"));

    // Freed, a new code keeps quantity, price, discounts and VAT code.
    t.moveTo(0);
    // These values differ from what a fresh link would give (quantity 1, price 7, discount 0, VAT
    // 22), so a value replaced by the link would show up below.
    t.edit();
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(3);
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(9);
    t.fieldByName(QStringLiteral("SCONTO")).setValue(5);
    t.fieldByName(QStringLiteral("CODIVA")).setValue(4);
    t.post();
    // Unlocks the article of the current row and sets CodiceLiberato, which makes the next link
    // keep the row's own values.
    frame->ArticoloRiga()->LiberaCodiceArticolo();
    EXPECT_TRUE(frame->CodiceLiberato);
    // The code goes into both the row and the edit, so the link finds ART3 whichever of the two it
    // reads.
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("ART3"));
    frame->EditCodiceArticolo->setText(QStringLiteral("ART3"));
    ASSERT_TRUE(frame->AgganciaArticolo());
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Articolo tre"));
    // Still 3 although Qta1Auto is on: the automatic quantity is for new rows, not for a freed
    // one.
    EXPECT_EQ(campo("QUANTITAINCIFRE"), QStringLiteral("3"));
    EXPECT_EQ(campo("PREZZOUNITARIO"), QStringLiteral("9"));
    EXPECT_EQ(campo("SCONTO"), QStringLiteral("5"));
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("4"));
}

TEST_F(RegolePrezziOrdC, TheQuantityProposesTheBandPriceAndKeepsTheGiftRowUpToDate)
{
    apri(ordine(), false);
    plat::ScriptedMessages msg;
    nuovaRiga(QStringLiteral("ART1"));
    // The answer is queued beforehand, because the question opens while Enter is being handled
    // inside scriviEInvio.
    msg.answer(plat::mrYes);
    // 25 is above the band's 10, so 8 is proposed. It also holds two full tens, so accepting leads
    // to a second row with 2 free ART4.
    scriviEInvio(QStringLiteral("25"));
    ASSERT_EQ(msg.shown().size(), 1u) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(msg.shown()[0].text.toStdString(), std::string("Attenzione: per l'articolo ART1  viene proposto il prezzo 8 (sc1.: 0; "
                                                  "sc2: 0; sc3: 0) a fronte della quantità 25.\r\nSostituire il prezzo?"));
    plat::MemTable& t = frame->Righe();
    ASSERT_EQ(t.recordCount(), 2);
    EXPECT_EQ(riga(0, "PREZZOUNITARIO"), QStringLiteral("8"));
    EXPECT_EQ(riga(1, "CODICEARTICOLO"), QStringLiteral("ART4"));
    EXPECT_EQ(riga(1, "DESCRIZIONE"), QStringLiteral("Articolo quattro"));
    EXPECT_EQ(riga(1, "QUANTITAINCIFRE"), QStringLiteral("2"));
    // The gift carries a token price of 0.01 rather than zero.
    EXPECT_EQ(riga(1, "PREZZOUNITARIO"), QStringLiteral("0.01"));
    // Adding the gift row must not move the user away from the row being typed.
    EXPECT_EQ(t.recNo(), 0) << "the priced row stays current";

    // More thresholds update the gift row; at most three.
    quantita();
    // 45 / 10 gives 4 gifts, capped at 3. The existing gift row is changed in place, so the count
    // stays at two rows.
    scriviEInvio(QStringLiteral("45"));
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(riga(1, "QUANTITAINCIFRE"), QStringLiteral("3"));

    // Below the threshold the gift row stays and the user is told to delete it.
    quantita();
    // Takes the message count so far, so that the next check sees just what the quantity 9 brings
    // up.
    const size_t prima = msg.shown().size();
    // 9 is below the threshold of 10. The gift row is left to the user to delete and keeps its
    // last quantity, 3.
    scriviEInvio(QStringLiteral("9"));
    ASSERT_EQ(msg.shown().size(), prima + 1) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(msg.shown().back().text,
              QStringLiteral("Attenzione: non ci sono più le condizioni per applicare l'omaggio ART4.\rEliminare la riga 2"));
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(riga(1, "QUANTITAINCIFRE"), QStringLiteral("3"));
}

TEST_F(RegolePrezziOrdC, AQuantityNotAMultipleOfTheSaleUnitWarns)
{
    // 7 leaves a remainder when divided by 3 and warns; 6 doesn't. 2,5 is no multiple either, yet
    // a fractional quantity is expected to pass without a warning.
    const struct {
        const char* quantita;
        bool avviso;
    } casi[] = {{"7", true}, {"6", false}, {"2,5", false}};
    apri(ordine(), false);
    for (const auto& c : casi) {
        // New for each case, so the number of messages starts again from zero.
        plat::ScriptedMessages msg;
        nuovaRiga(QStringLiteral("ART3"));
        scriviEInvio(QString::fromLatin1(c.quantita));
        ASSERT_EQ(msg.shown().size(), c.avviso ? 1u : 0u) << c.quantita << msg.texts().join(QLatin1Char('|')).toStdString();
        if (c.avviso)
            EXPECT_EQ(msg.shown()[0].text,
                      QStringLiteral("Attenzione: la quantità dovrebbe essere multipla dell'unità di vendita (3)"));
    }
}

// The price the walk enters holds a proposed value: what is typed replaces
// it, also at speed while the sales-unit warning is open.
TEST_F(RegolePrezziOrdC, TypingOverAProposedPriceReplacesIt)
{
    apri(ordine(), false);
    // The second pass repeats the typing with the warning open: 7 is no multiple of 3 and brings
    // it up, while 6 in the first pass does not.
    for (const bool riquadro : {false, true}) {
        SCOPED_TRACE(riquadro);
        plat::ScriptedMessages msg;
        nuovaRiga(QStringLiteral("ART3"));
        // Stands in for a proposed price. If typing were added to it instead of replacing it, the
        // digits of 23.2 would show in the result.
        frame->Righe().fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(23.2);
        frame->EditQuantita->selectAll();
        // The lambda reads the price back from the row, so the check covers the stored value and
        // not just the text in the edit.
        tastiera_righe::PrezzoSopraIlProposto(*frame->window(), *frame->EditPrezzo,
                                              riquadro ? QStringLiteral("7") : QStringLiteral("6"), riquadro,
                                              [this] { return campo("PREZZOUNITARIO"); });
    }
}

TEST_F(RegolePrezziOrdC, ApplyDiscountCompoundsIntoTheThirdAndRefusesText)
{
    const qint64 id = ordine();
    // The amount matches the three discounts in sequence: 100 less 10% is 90, less 20% is 72, less
    // 30% is 50.4.
    sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, PREZZOUNITARIO, "
                       "SCONTO, SCONTO2, SCONTO3, IMPORTO) VALUES (%1, 1, 'ART1', 1, 100, 10, 20, 30, 50.4)")
            .arg(id));
    // A text row with a discount but no article, to show which rows the command passes over.
    sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, SCONTO) VALUES (%1, 2, 'Testo', 7)")
            .arg(id));
    apri(id, false);
    // Used up in order, one per dialog: the first click gets "abc" and the second gets 5.
    QStringList risposte{QStringLiteral("abc"), QStringLiteral("5")};
    plat::ModalDriver drv([&](plat::Form& f) {
        // The reference cast throws if a different form opens, so the driver can't fill in the
        // wrong dialog.
        auto& q = dynamic_cast<TInputQueryForm&>(f);
        EXPECT_EQ(q.windowTitle(), QStringLiteral("Applica sconto"));
        q.EditValore->setText(risposte.takeFirst());
        q.ButtonOk->click();
    });
    plat::ScriptedMessages msg;
    frame->ButtonApplicaSconto->click();
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_EQ(msg.shown()[0].text, QStringLiteral("Lo sconto inserito non è un valore numerico valido"));
    // A refused value changes nothing: the third discount is still 30.
    EXPECT_EQ(riga(0, "SCONTO3"), QStringLiteral("30"));

    frame->ButtonApplicaSconto->click();
    // The new 5% is compounded into the third discount: 0.70 x 0.95 = 0.665 remains, so SCONTO3
    // becomes 33.5 and not 35. The first two discounts take no part.
    EXPECT_DOUBLE_EQ(frame->Righe().rowValue(0, frame->Righe().fieldIndex(QStringLiteral("SCONTO3"))).toDouble(), 33.5);
    EXPECT_EQ(riga(1, "SCONTO"), QStringLiteral("7")) << "a row without an article keeps its discounts";
    EXPECT_EQ(frame->LabelTotIvato->text(), QStringLiteral("(Memorizza)"));
}

TEST_F(RegolePrezziOrdC, ThePanelShowsTheStockAndTheCustomersLastSaleInOneRefresh)
{
    // Stock figures that all differ, so a value shown under the wrong label would be noticed.
    sql(QStringLiteral("UPDATE PROGMAG SET ORDINICLI = 4, ORDINIFOR = 2, QUANTITADIFETT = 1 WHERE CODICE = 'ART3'"));
    apri(ordine(), false);
    frame->NuovaRiga();
    frame->EditCodiceArticolo->setFocus();
    // An article without a stock row: zeros and "N/A".
    frame->EditCodiceArticolo->setText(QStringLiteral("ART1"));
    // Called directly, so this part doesn't wait for the timer.
    frame->DecodificaInfo();
    for (QLabel* l : {frame->ValInfoOrdinato, frame->ValInfoDisponibili, frame->ValInfoUtile, frame->ValInfoOrdinatoCorrente})
        EXPECT_EQ(l->text(), QStringLiteral("0")) << l->objectName().toStdString();
    EXPECT_EQ(frame->ValInfoUltimoPrezzo->text(), QStringLiteral("N/A"));
    EXPECT_EQ(frame->ValInfoUltimaData->text(), QStringLiteral("N/A"));

    // Typing a code key by key starts one refresh 400 ms after the first key.
    frame->EditCodiceArticolo->clear();
    // The text changes above may have started the timer; it is stopped so that the keys below
    // start from rest.
    frame->TimerInfo->Ferma();
    int giri = 0;
    // Sets the text one character longer at a time, as typing would. The timer must be found
    // running after each of the four keys.
    for (QChar c : QStringLiteral("ART3")) {
        frame->EditCodiceArticolo->setText(frame->EditCodiceArticolo->text() + c);
        if (frame->TimerInfo->Attivo()) ++giri;
    }
    EXPECT_EQ(giri, 4) << "the running timer keeps its schedule";
    // The timer going idle marks the end of the single refresh, after which the panel must show
    // ART3's figures.
    ASSERT_TRUE(testing_support::AttendiChe([this] { return !frame->TimerInfo->Attivo(); }));
    EXPECT_EQ(frame->ValInfoDisponibili->text(), QStringLiteral("10"));
    EXPECT_EQ(frame->ValInfoOrdinato->text(), QStringLiteral("4"));
    EXPECT_EQ(frame->ValInfoOrdinatoFor->text(), QStringLiteral("2"));
    EXPECT_EQ(frame->ValInfoDifettosi->text(), QStringLiteral("1"));
}

TEST_F(RegolePrezziOrdC, EachFieldSitsUnderItsWholeCaption)
{
    apri(ordine());
    for (auto [b, e] : {std::pair<QPushButton*, QWidget*>{frame->ButtonCodiceArticolo, frame->EditCodiceArticolo},
                        {frame->ButtonCodiceArticoloCliFor, frame->EditCodiceArticoloCliFor},
                        {frame->ButtonDescrizione, frame->EditDescrizione},
                        {frame->ButtonUDM, frame->EditUDM},
                        {frame->ButtonQuantita, frame->EditQuantita},
                        {frame->ButtonCodIVA, frame->EditCodIVA}}) {
        // The & marks the shortcut letter and is not drawn, so it is removed before the caption is
        // measured.
        const QString testo = b->text().remove(QLatin1Char('&'));
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(testo)) << testo.toStdString() << " is cut";
        // Same left edge and same width: the caption button and its field form one column.
        EXPECT_EQ(b->x(), e->x()) << testo.toStdString();
        EXPECT_EQ(b->width(), e->width()) << testo.toStdString();
    }
    // No field overlaps its neighbour.
    const QWidget* campi[] = {frame->EditCodiceArticolo, frame->EditEstCod, frame->EditCodiceArticoloCliFor,
                              frame->EditDescrizione, frame->EditUDM, frame->EditQuantita, frame->EditPrezzo};
    // QRect's right() is x + width - 1, so a field at 0 with width 100 ends at 99, and a neighbour
    // starting at 100 passes.
    for (size_t i = 1; i < std::size(campi); ++i)
        EXPECT_LE(campi[i - 1]->geometry().right(), campi[i]->x()) << campi[i]->objectName().toStdString();
}

TEST_F(InserimentoRigheOrdC, TheArticleOfAStoredRowLocksAsItBecomesCurrentAndAFreedOneTakesANewCode)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 10);
    apri(id, false);
    plat::MemTable& t = frame->Righe();
    // No click is needed: loading makes the stored row current, and that alone locks its article.
    EXPECT_TRUE(frame->EditCodiceArticolo->isReadOnly()) << "the stored row's article is locked";
    EXPECT_FALSE(frame->ArticoloRiga()->ArticoloModificabile());
    // While the article is locked the captions have no shortcut letter; "C&odice Articolo 2" below
    // shows it back once the code is freed.
    EXPECT_EQ(frame->ButtonCodiceArticolo->text(), QStringLiteral("Codice Articolo"));
    EXPECT_EQ(frame->ButtonCodiceArticoloCliFor->text(), QStringLiteral("Codice Articolo 2"));

    // A new row takes a code, also while it is typed.
    frame->NuovaRiga();
    EXPECT_FALSE(frame->EditCodiceArticolo->isReadOnly());
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("ART3"));
    EXPECT_EQ(frame->EditCodiceArticolo->text(), QStringLiteral("ART3"));
    EXPECT_FALSE(frame->EditCodiceArticolo->isReadOnly());
    t.post();
    // The new row is posted first, then the stored one is made current to see the lock return.
    t.moveTo(0);
    EXPECT_TRUE(frame->EditCodiceArticolo->isReadOnly()) << "back on the stored row";

    // Freed, the row keeps taking its new code key after key; then it
    // shows the same code as the row after it.
    frame->ArticoloRiga()->LiberaCodiceArticolo();
    EXPECT_FALSE(frame->EditCodiceArticolo->isReadOnly());
    EXPECT_EQ(frame->ButtonCodiceArticoloCliFor->text(), QStringLiteral("C&odice Articolo 2"));
    // Half-typed codes must not lock the row again. The last one, ART3, equals the code of the
    // following row, so the state can't hang on telling rows apart by their code.
    for (const QString& s : {QStringLiteral("A"), QStringLiteral("AR"), QStringLiteral("ART3")}) {
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(s);
        EXPECT_FALSE(frame->EditCodiceArticolo->isReadOnly()) << s.toStdString();
    }
    // Another row becoming current forgets the freed code.
    t.post();
    // Two moves are needed: row 0 is already current, so it has to be left and entered again for
    // the freed state to be dropped.
    t.moveTo(1);
    t.moveTo(0);
    EXPECT_FALSE(frame->CodiceLiberato);
    EXPECT_TRUE(frame->EditCodiceArticolo->isReadOnly());
}

TEST_F(InserimentoRigheOrdC, HistoryPriceReplacesTheRowPriceAndClearsItsDiscounts)
{
    // A sales cause for customers that takes goods out of stock (-1); the movement inserted next
    // refers to it.
    sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA, MOVIMENTAQPRESENTE) "
                       "VALUES ('VZ', 'Vendita', 'C', -1)"));
    // The sale the history must find: same customer and same article as the order row, at 12.5
    // where the row has 10.
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, QUANTITA, "
                       "PREZZO, PERCONERI) VALUES (90, 1, 'VZ', '2024-05-02', '1000', 'ART1', 3, 12.5, 0)"));
    const qint64 id = ordine();
    rigaOrdine(id, 1, QStringLiteral("ART1"), QStringLiteral("Articolo uno"), 2, 10);
    // A row without an article, used at the end to show that the history is refused there.
    rigaOrdine(id, 2, QString(), QStringLiteral("Solo testo"), 0, 0);
    apri(id, false);
    plat::MemTable& t = frame->Righe();
    t.edit();
    // Discounts are put on the row so that there is something to clear: the history price is taken
    // as it is.
    t.fieldByName(QStringLiteral("SCONTO")).setValue(10);
    t.fieldByName(QStringLiteral("SCONTO2")).setValue(5);
    t.post();

    plat::ScriptedMessages msg;
    int storici = 0;
    {
        // Acts as the user in the register window that the click opens. It lives in its own block,
        // so it is gone before the second driver is set up.
        plat::ModalDriver d([&](plat::Form& w) {
            auto* m = qobject_cast<TMagForm*>(&w);
            ASSERT_NE(m, nullptr);
            ++storici;
            ASSERT_TRUE(m->QueryStorico.active());
            EXPECT_EQ(m->QueryStorico.recordCount(), 1) << "the customer's sales of the article";
            // Hands the price of the current history row back to the order row, the step this test
            // is about.
            m->FrameMagStorico1->ButtonRitornaPrezzo->click();
        });
        ASSERT_TRUE(frame->ButtonStoricoArt->isEnabled());
        frame->ButtonStoricoArt->click();
    }
    // Shows that the driver ran: without a window the checks inside it would have been skipped
    // unnoticed.
    EXPECT_EQ(storici, 1);
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campo("PREZZOUNITARIO"), QStringLiteral("12,5"));
    for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3"}) EXPECT_EQ(campo(c), QStringLiteral("0")) << c;
    // 2 pieces at 12.5 with no discount left make 25; the text row adds nothing to the total.
    EXPECT_EQ(campo("IMPORTO"), QStringLiteral("25"));
    EXPECT_EQ(frame->LabelTotImp->text(), QStringLiteral("25"));

    // A row without an article: nothing opens.
    if (t.isEditing()) t.post();
    // Moves to the text row after posting, so the pending price change isn't carried along.
    t.moveTo(1);
    plat::ModalDriver d([&](plat::Form&) { ++storici; });
    frame->ButtonStoricoArt->click();
    // Still 1: the refusal comes before a window opens.
    EXPECT_EQ(storici, 1);
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_EQ(msg.shown()[0].text, QStringLiteral("Nessun articolo agganciato in questa riga"));
}

TEST_F(RegolePrezziOrdC, TheRowPriceFromTheBandFillsOnlyARowWithoutPrice)
{
    apri(ordine(), false);
    plat::ScriptedMessages msg;
    nuovaRiga(QStringLiteral("ART1"));
    plat::MemTable& t = frame->Righe();
    if (!t.isEditing()) t.edit();
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(25);
    // An empty QVariant makes the price null, which is what counts as a row without price.
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(QVariant());
    // Returns the band price and also writes it: 25 pieces at 8 give an amount of 200.
    EXPECT_DOUBLE_EQ(frame->OttieniPrezzoRiga(), 8);
    EXPECT_EQ(campo("PREZZOUNITARIO"), QStringLiteral("8"));
    EXPECT_EQ(campo("IMPORTO"), QStringLiteral("200"));

    // A row with its own price keeps it; the band's price is still answered.
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(9);
    // The return value is the band's 8 although the row keeps 9, so callers can't take it for the
    // row's price. The amount follows the row: 25 x 9 = 225.
    EXPECT_DOUBLE_EQ(frame->OttieniPrezzoRiga(), 8);
    EXPECT_EQ(campo("PREZZOUNITARIO"), QStringLiteral("9"));
    EXPECT_EQ(campo("IMPORTO"), QStringLiteral("225"));

    // Below the band's quantity, or without an article, no band price.
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(2);
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(QVariant());
    // 2 pieces are below the band's 10: the answer is 0, and the price stays null instead of being
    // set to zero.
    EXPECT_DOUBLE_EQ(frame->OttieniPrezzoRiga(), 0);
    EXPECT_TRUE(t.fieldByName(QStringLiteral("PREZZOUNITARIO")).isNull());
    t.post();
    // A new row has no article yet, so there is nothing to price and the answer is again 0,
    // without a message.
    frame->NuovaRiga();
    EXPECT_DOUBLE_EQ(frame->OttieniPrezzoRiga(), 0);
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}
