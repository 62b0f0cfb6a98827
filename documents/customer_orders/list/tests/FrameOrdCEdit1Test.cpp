/*
 * Exercises the order list page on a real archive: a test inserts orders, opens the frame through
 * apri, moves the current row with vaiA and reads widgets, messages and listed ids. Settings and
 * line exclusions are written before apri, because the frame takes them up while it opens.
 * Choosing a line or a type filters the list again, so the ids are read right after the choice.
 * Customer names, information codes and attachments follow the current order through timers, and
 * the tests call the timer handlers themselves instead of waiting for them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <stdexcept>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/ViewQRCode.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/ListaDocumenti.h"

using namespace warf;

namespace {

// The archive helpers and the shared state used below (sql, ordine, vaiA, dm, lista, slot, frame)
// are inherited; this class adds the customer-order opening and the release of the registered
// windows.
class ListaOrdini : public testing_support::ListaDocumenti<TFrameOrdCEdit1> {
protected:
    void TearDown() override
    {
        // Tests register handlers that capture their own local variables by reference. Those
        // locals are gone by now, so empty handlers take their place before the base tears down;
        // otherwise a later opening could call into dead variables.
        RegistraApertura(Finestre::SceltaFoto, {});
        RegistraApertura(Finestre::RicercaCliente, {});
        ListaDocumenti::TearDown();
    }

    // The frame on the user's context; `linea` is the data module's current
    // order line, `allegati` the attachments window the window hands over.
    TFrameOrdCEdit1& apri(const QString& linea, int chi = 0, TAllegatiForm* allegati = nullptr)
    {
        // The lambda hands the frame its starting state: the line goes through the data module,
        // where the frame looks for the last one used, and the attachments window is lent as a
        // bare pointer, so it must outlive the frame. With chi at 0 the choice of user is left to
        // apriFrame.
        return apriFrame(chi, [&](TFrameOrdCEdit1& f, TDataModuleLert& d) {
            d.UltimaLineaORDC = linea;
            f.AllegatiForm = allegati;
        });
    }

    // The ids keep the order they are written in, and list comparison is by position, so a test
    // also fixes the order in which elencati() returns them.
    static QStringList ids(std::initializer_list<qint64> l)
    {
        QStringList s;
        for (qint64 i : l) s << QString::number(i);
        return s;
    }
};

// ---------------------------------------------------------------- lines and types

TEST_F(ListaOrdini, UserWithoutExcludedLinesGetsTheEmptyItemForAllLines)
{
    const qint64 a = ordine(QStringLiteral("ORD"));
    // Three orders separate the two filters: a and b share the line but not the type, while c is
    // on another line.
    const qint64 b = ordine(QStringLiteral("ORD"), QStringLiteral("0002"), QDate(2024, 7, 2), QStringLiteral("1000"),
                            QStringLiteral("ORDP"));
    const qint64 c = ordine(QStringLiteral("ORD2"));

    TFrameOrdCEdit1& f = apri(QString());
    // The empty item at index 0 means all lines. Types belong to a line, so with no line chosen
    // the type combo has no items at all, not even an empty one.
    EXPECT_EQ(voci(f.ComboLinea), (QStringList{QString(), QStringLiteral("ORD"), QStringLiteral("ORD2")}));
    EXPECT_EQ(f.ComboLinea->currentIndex(), 0);
    EXPECT_EQ(f.ComboTipoDoc->count(), 0);
    EXPECT_EQ(elencati(), ids({a, b, c}));
    EXPECT_EQ(lista->fieldByName(QStringLiteral("RAGSOC")).asString(), QStringLiteral("Rossi Spa"));

    // A line narrows the list and offers its types after an empty item.
    f.SettaLinea(QStringLiteral("ORD"));
    // The choice is written back to the data module, which is where the next opening finds its
    // starting line.
    EXPECT_EQ(dm->UltimaLineaORDC, QStringLiteral("ORD"));
    EXPECT_EQ(voci(f.ComboTipoDoc), (QStringList{QString(), QStringLiteral("ORDP"), QStringLiteral("ORDV")}));
    EXPECT_EQ(elencati(), ids({a, b}));

    f.SettaTipoDocumento(QStringLiteral("ORDP"));
    EXPECT_EQ(dm->TipoDocCorrente, QStringLiteral("ORDP"));
    EXPECT_EQ(f.LabelTipoDoc->text(), QStringLiteral("Ordine pronto"));
    EXPECT_EQ(elencati(), ids({b}));

    // The empty type drops only the type condition. The line still holds, so a returns beside b
    // while c stays out.
    f.SettaTipoDocumento(QString());
    EXPECT_EQ(f.LabelTipoDoc->text(), QString());
    EXPECT_EQ(elencati(), ids({a, b}));
}

TEST_F(ListaOrdini, ExcludedLinesAreNeverOfferedAndLeaveNoEmptyItem)
{
    // An exclusion pairs a line with a user code, so it narrows the list for that user alone.
    sql(QStringLiteral("INSERT INTO LINEEUTENTIESCLUSI (LINEA, CODICEUTENTE) VALUES ('ORD2', '%1')").arg(secondoUtente));
    const qint64 visibile = ordine(QStringLiteral("ORD"));
    const qint64 escluso = ordine(QStringLiteral("ORD2"));

    // The last line used is the excluded one: none is current, and the list
    // still shows none of the excluded line's orders.
    TFrameOrdCEdit1& f = apri(QStringLiteral("ORD2"), secondoUtente);
    // An empty item would mean all lines, the excluded one included, so this user gets none. ORD2
    // is not among the items either, which leaves the combo at -1 and the remembered line emptied.
    // The list must then leave out the excluded orders by itself, without help from a chosen line.
    EXPECT_EQ(voci(f.ComboLinea), QStringList{QStringLiteral("ORD")});
    EXPECT_EQ(f.ComboLinea->currentIndex(), -1);
    EXPECT_EQ(dm->UltimaLineaORDC, QString());
    EXPECT_EQ(f.ComboTipoDoc->count(), 0);
    EXPECT_EQ(elencati(), ids({visibile}));

    // Another user is not touched by that exclusion.
    TFrameOrdCEdit1& g = apri(QStringLiteral("ORD2"));
    EXPECT_EQ(voci(g.ComboLinea), (QStringList{QString(), QStringLiteral("ORD"), QStringLiteral("ORD2")}));
    EXPECT_EQ(g.ComboLinea->currentText(), QStringLiteral("ORD2"));
    EXPECT_EQ(elencati(), ids({escluso}));
}

TEST_F(ListaOrdini, LineAndTypeWithQuotesAreBoundNotWrittenIntoTheStatement)
{
    // The doubled quotes are SQL escapes: the stored names are O'X and T'1, each with one
    // apostrophe that would end a literal early if the frame pasted it into its statement.
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF) VALUES ('O''X', 'ORDC', 'T''1')"));
    sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                       "VALUES ('T''1', 'O''X', 'Con apice', 'C', '1')"));
    const qint64 id = ordine(QStringLiteral("O'X"), QStringLiteral("0001"), QDate(2024, 7, 1), QStringLiteral("1000"),
                             QStringLiteral("T'1"));
    // This order on another line shows that the filter works: without the line condition two ids
    // would come back instead of one.
    ordine(QStringLiteral("ORD"));

    TFrameOrdCEdit1& f = apri(QStringLiteral("O'X"));
    EXPECT_EQ(elencati(), ids({id}));
    f.SettaTipoDocumento(QStringLiteral("T'1"));
    EXPECT_EQ(elencati(), ids({id}));

    QStringList sql;
    ParametriSql parametri;
    // SQLSelectColonne fills the text and the values separately, so the test can check that the
    // name is missing from the first and present in the second.
    f.SQLSelectColonne(sql, parametri);
    EXPECT_FALSE(sql.join(QLatin1Char('\n')).contains(QStringLiteral("O'X")));
    // The size is asserted before indexing, because a shorter vector would make the next reads
    // undefined. The line comes first and the type second.
    ASSERT_EQ(parametri.size(), 2u);
    EXPECT_EQ(parametri[0].second.toString(), QStringLiteral("O'X"));
    EXPECT_EQ(parametri[1].second.toString(), QStringLiteral("T'1"));
}

TEST_F(ListaOrdini, TypeChooserSetsTheTypeOrLeavesTheListOnTheSameOrder)
{
    ordine(QStringLiteral("ORD"));
    const qint64 b = ordine(QStringLiteral("ORD"), QStringLiteral("0002"), QDate(2024, 7, 2), QStringLiteral("1000"),
                            QStringLiteral("ORDP"));
    TFrameOrdCEdit1& f = apri(QStringLiteral("ORD"));
    // The list is put on the second order on purpose: if cancelling reopened it on its first row,
    // the id check below would notice.
    vaiA(b);
    {
        // The driver answers the modal form in place of a user, without which the click would
        // block the test. The enclosing block ends this driver before the confirming one is made.
        plat::ModalDriver d([](plat::Form& form) { form.setModalResult(plat::mrCancel); });
        f.ButtonTipoDocClick();
        EXPECT_EQ(d.driven(), 1);
    }
    // Cancelling must leave the query open, on the same order and with no type chosen.
    ASSERT_TRUE(lista->active());
    EXPECT_EQ(lista->fieldByName(QStringLiteral("ID")).asString(), QString::number(b));
    EXPECT_EQ(f.ComboTipoDoc->currentText(), QString());

    // Confirmed on the row the chooser stands on: its type filters the list.
    plat::ModalDriver d([](plat::Form& form) {
        // The cast makes sure the row is moved only in the type chooser; closing with mrOk then
        // takes the type of the row it stands on.
        if (auto* t = qobject_cast<TTipiDocForm*>(&form)) t->QueryLista.locate(QStringLiteral("TIPODOCUMENTO"), QStringLiteral("ORDP"));
        form.setModalResult(plat::mrOk);
    });
    f.ButtonTipoDocClick();
    EXPECT_EQ(f.ComboTipoDoc->currentText(), QStringLiteral("ORDP"));
    EXPECT_EQ(elencati(), ids({b}));
}

// ---------------------------------------------------------------- the current order

// The committed quantity beside the check box is made the first time an
// order that shows it is current, or code reaches it, not with the page;
// shown, it holds the order's value and stands where it always stood on
// the Tab key: after the switches of its row, before the acceptance.
TEST_F(ListaOrdini, TheCommittedValueIsMadeWhenFirstShownAndKeepsItsTabPlace)
{
    const qint64 libero = ordine(QStringLiteral("ORD"));
    const qint64 impegnato = ordine(QStringLiteral("ORD"));
    // A value of 2 makes the order show its committed quantity, and 0 makes the other one hide it.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 2 WHERE ID = %1").arg(impegnato));
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 0 WHERE ID = %1").arg(libero));

    TFrameOrdCEdit1& f = apri(QString());
    f.resize(1000, 600);
    // The frame is really shown here because isVisible() and keyboard focus need a shown window;
    // most checks elsewhere do without.
    f.show();
    vaiA(libero);
    QApplication::processEvents();
    // Costruito() only looks: it returns null while the widget has not been made. The arrow
    // operator would make it and spoil this check.
    EXPECT_EQ(f.DBTextScaricato.Costruito(), nullptr);
    EXPECT_FALSE(f.CheckScaricato->isChecked());

    vaiA(impegnato);
    QApplication::processEvents();
    ASSERT_NE(f.DBTextScaricato.Costruito(), nullptr);
    EXPECT_TRUE(f.DBTextScaricato->isVisible());
    EXPECT_EQ(f.DBTextScaricato->text(), QStringLiteral("2"));
    EXPECT_LE(f.DBTextScaricato->width(), 30);
    EXPECT_TRUE(f.CheckScaricato->isChecked());
    f.CheckGenerareNoteEsenzione->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f.CheckGenerareNoteEsenzione->hasFocus());
    QWidget* dopo = f.CheckGenerareNoteEsenzione->nextInFocusChain();
    // The focus chain also holds hidden, disabled and non-Tab widgets. Skipping them gives the
    // widget that the Tab key would really reach.
    while (dopo && !(dopo->isVisible() && dopo->isEnabled() && (dopo->focusPolicy() & Qt::TabFocus)))
        dopo = dopo->nextInFocusChain();
    EXPECT_EQ(dopo, f.DBTextScaricato.Costruito());
    // The same walk, started from the value itself, checks its other neighbour. Together the two
    // fix its place even though it was made after the rest of the page.
    dopo = f.DBTextScaricato->nextInFocusChain();
    while (dopo && !(dopo->isVisible() && dopo->isEnabled() && (dopo->focusPolicy() & Qt::TabFocus)))
        dopo = dopo->nextInFocusChain();
    EXPECT_EQ(dopo, f.ButtonAccettazione);

    // Moving to an order without it hides it again; reached by code on a
    // fresh page, it is made hidden.
    vaiA(libero);
    // isVisibleTo asks whether the widget would be seen if the frame were. It also works for g
    // below, which is never shown and for which isVisible() would be false in any case.
    EXPECT_FALSE(f.DBTextScaricato->isVisibleTo(&f));
    TFrameOrdCEdit1& g = apri(QString());
    vaiA(libero);
    // Here the arrow makes the widget on an order that does not show it: it is bound to the
    // current order at once, reading 0, yet stays hidden.
    EXPECT_EQ(g.DBTextScaricato->text(), QStringLiteral("0"));
    EXPECT_FALSE(g.DBTextScaricato->isVisibleTo(&g));
}

TEST_F(ListaOrdini, CommitmentStateAndLineButtonsFollowTheCurrentOrder)
{
    // One switch on each line drives its own button: the first for the pro-forma button on ORD,
    // the second for the traceability button on ORD2.
    sql(QStringLiteral("UPDATE LINEE SET CONV_ORDC_TO_FT = 1 WHERE NOME = 'ORD'"));
    sql(QStringLiteral("UPDATE LINEE SET TIPOORDINE = 1 WHERE NOME = 'ORD2'"));
    const qint64 proForma = ordine(QStringLiteral("ORD"));
    const qint64 tracciato = ordine(QStringLiteral("ORD2"));
    struct Caso {
        const char* scaricato;
        bool impegnato;
        qint64 id = 0;
    };
    // Any of these non-zero quantities counts as committed, while zero and a missing value do not.
    // The ids are filled in by the loop below.
    Caso casi[] = {{"0", false}, {"1", true}, {"2", true}, {"NULL", false}};
    for (Caso& c : casi) {
        c.id = ordine(QStringLiteral("ORD"));
        // The value goes into the statement as bare text, so the NULL case stores a real null and
        // not the word.
        sql(QStringLiteral("UPDATE ORDC SET SCARICATO = %1 WHERE ID = %2").arg(QLatin1String(c.scaricato)).arg(c.id));
    }

    // Opening without a line lists the orders of both lines, so vaiA can reach them all without
    // changing the filter.
    TFrameOrdCEdit1& f = apri(QString());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scaricato);
        vaiA(c.id);
        EXPECT_EQ(f.CheckScaricato->isChecked(), c.impegnato);
        EXPECT_EQ(f.DBTextScaricato->isVisibleTo(&f), c.impegnato);
    }
    EXPECT_EQ(f.CheckScaricato->text(), QStringLiteral("Impegn. Mag."));

    // The pro-forma line shows its button, the traced line its own; moving
    // off hides them again.
    vaiA(proForma);
    // The frame is not shown in this test, so isHidden(), which reads the widget's own state, is
    // used instead of isVisible().
    EXPECT_FALSE(f.ButtonProFatt->isHidden());
    EXPECT_TRUE(f.ButtonTracciatura->isHidden());
    vaiA(tracciato);
    EXPECT_TRUE(f.ButtonProFatt->isHidden());
    EXPECT_FALSE(f.ButtonTracciatura->isHidden());
    // The warehouse of the line is named.
    EXPECT_EQ(f.LabelMag->text(), QStringLiteral("MAGAZZINO: 1 (COLLEGATO ALLA LINEA)"));
    // Going back to the first line must also drop the wording about the linked warehouse, so the
    // label is rebuilt for the current order and not left over.
    vaiA(proForma);
    EXPECT_FALSE(f.LabelMag->text().contains(QStringLiteral("COLLEGATO")));
}

TEST_F(ListaOrdini, CustomerDecoderShowsTheBlockOfTheInvoiceHolder)
{
    const qint64 bloccatoDaIntestatario = ordine(QStringLiteral("ORD"), QStringLiteral("0001"), QDate(2024, 7, 1),
                                                 QStringLiteral("1500"));
    const qint64 segnalato = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    // Customer 1000, the default one of ordine, gets a warning with a text; the label is expected
    // to show that text after a fixed prefix.
    sql(QStringLiteral("UPDATE CLIENTI SET SEGNALAZIONE = '1', TESTOSEGNALAZIONE = 'pagamenti in ritardo', "
                       "INDIRIZZO = 'Via Roma', CITTA = 'Torino' WHERE CODICE = '1000'"));
    // The invoice holder is set on the order itself here. The first order has none, which is why
    // its holder name stays hidden.
    sql(QStringLiteral("UPDATE ORDC SET CODICEINTESTATARIOFATT = '1600' WHERE ID = %1").arg(segnalato));

    TFrameOrdCEdit1& f = apri(QStringLiteral("ORD"));
    vaiA(bloccatoDaIntestatario);
    // A change clears the names at once; the timer fills them.
    EXPECT_TRUE(f.TimerCodiceCliente.isActive());
    EXPECT_TRUE(f.StaticRagSoc->text().isEmpty());
    // Calling the handler does the decoding now, without waiting for the timeout.
    f.TimerCodiceClienteTimer();
    EXPECT_EQ(f.StaticRagSoc->text(), QStringLiteral("Bianchi Srl"));
    EXPECT_EQ(f.LabelSegnalazione->text(), QStringLiteral("Cliente bloccato"));
    EXPECT_TRUE(f.StaticRagSocInt->isHidden());

    vaiA(segnalato);
    // The previous order's block message must be gone before the decoder runs, or for a moment it
    // would stand beside a different customer.
    EXPECT_TRUE(f.LabelSegnalazione->text().isEmpty());
    f.TimerCodiceClienteTimer();
    EXPECT_EQ(f.StaticIndirizzo->text(), QStringLiteral("Via Roma"));
    EXPECT_EQ(f.StaticCitta->text(), QStringLiteral("Torino"));
    EXPECT_EQ(f.LabelSegnalazione->text(), QStringLiteral("Segnalazione: pagamenti in ritardo"));
    // The invoice holder of the order is shown and decoded.
    EXPECT_FALSE(f.StaticRagSocInt->isHidden());
    EXPECT_TRUE(f.TimerIntestFatt.isActive());
    f.TimerIntestFattTimer();
    EXPECT_EQ(f.StaticRagSocInt->text(), QStringLiteral("Verdi Snc"));
}

TEST_F(ListaOrdini, DepartureAndInformationCodesAreDecoded)
{
    // The setting comes before the opening because the information row is made, or left out, while
    // the frame is being opened.
    impostazione(QStringLiteral("InfoSuTestataOrdC"), QStringLiteral("1"));
    sql(QStringLiteral("INSERT INTO PARTENZ (CODICE, DESCRIZIONE) VALUES ('P1', 'Sede')"));
    sql(QStringLiteral("INSERT INTO INFO1ORDC (CODICE, DESCRIZIONE) VALUES (7, 'Urgente')"));
    sql(QStringLiteral("INSERT INTO INFO2ORDC (CODICE, DESCRIZIONE) VALUES (3, 'Fiera')"));
    const qint64 id = ordine(QStringLiteral("ORD"));
    const qint64 altro = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    // "007" is the code 7: the codes compare as numbers.
    sql(QStringLiteral("UPDATE ORDC SET LUOGODIPARTENZA = 'P1', INFO1 = '007', INFO2 = 3 WHERE ID = %1").arg(id));
    // Neither value can be decoded: PX has no row in the departures table and x is not a number,
    // though the information codes are compared as numbers.
    sql(QStringLiteral("UPDATE ORDC SET LUOGODIPARTENZA = 'PX', INFO1 = 'x' WHERE ID = %1").arg(altro));

    TFrameOrdCEdit1& f = apri(QStringLiteral("ORD"));
    EXPECT_FALSE(f.EditInfo1->isHidden());
    EXPECT_FALSE(f.ButtonInfo2->isHidden());
    vaiA(id);
    // The departure place is decoded as soon as the order changes, while the two information codes
    // wait for their timers.
    EXPECT_EQ(f.StaticLuogoDiPartenza->text(), QStringLiteral("Sede"));
    f.TimerInfo1Timer();
    f.TimerInfo2Timer();
    EXPECT_EQ(f.StaticInfo1Descr->text(), QStringLiteral("Urgente"));
    EXPECT_EQ(f.StaticInfo2Descr->text(), QStringLiteral("Fiera"));

    vaiA(altro);
    // An unknown code must empty the description; otherwise Sede, from the order before, would
    // remain.
    EXPECT_TRUE(f.StaticLuogoDiPartenza->text().isEmpty());
    // A code that is not a number has to end in an empty description, not in a conversion error.
    f.TimerInfo1Timer();
    EXPECT_TRUE(f.StaticInfo1Descr->text().isEmpty());
}

// The information codes' row is made only with the setting; made, it stands
// in the Tab order where its row is, after the acceptance, and the rest of
// the order is the same as without it.
TEST_F(ListaOrdini, TheInformationCodesRowIsMadeWithTheSettingInItsPlaceOfTheTabOrder)
{
    // Follows the focus chain once round, from the frame back to itself, and keeps the names that
    // Tab would stop on. The ancestor test drops widgets outside the frame, and isVisibleTo lets
    // the walk work on a frame that is not shown.
    auto catena = [](QWidget& f) {
        QStringList nomi;
        for (QWidget* w = f.nextInFocusChain(); w && w != &f; w = w->nextInFocusChain())
            if (f.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&f)) nomi << w->objectName();
        return nomi;
    };
    const qint64 id = ordine(QStringLiteral("ORD"));
    sql(QStringLiteral("UPDATE ORDC SET INFO1 = '7' WHERE ID = %1").arg(id));
    TFrameOrdCEdit1& senza = apri(QStringLiteral("ORD"));
    // Without the setting these members are plain null pointers, so code that uses them has to
    // check first.
    EXPECT_EQ(senza.ButtonInfo1, nullptr);
    EXPECT_EQ(senza.EditInfo2, nullptr);
    // Without the codes their decoders have nothing to do.
    senza.TimerInfo1Timer();
    senza.TimerInfo2Timer();
    QStringList attesa = catena(senza);
    // If the name were missing, indexOf would give -1 and the four insertions would start at the
    // head of the list, so the test stops here instead.
    ASSERT_TRUE(attesa.contains(QStringLiteral("EditAccettazione")));
    qsizetype dopo = attesa.indexOf(QStringLiteral("EditAccettazione"));
    // The index is raised before each insertion, so the names keep their order: with the
    // acceptance at 9 they go to 10, 11, 12 and 13.
    for (const char* n : {"ButtonInfo1", "EditInfo1", "ButtonInfo2", "EditInfo2"}) attesa.insert(++dopo, QString::fromLatin1(n));

    impostazione(QStringLiteral("InfoSuTestataOrdC"), QStringLiteral("1"));
    sql(QStringLiteral("INSERT INTO INFO1ORDC (CODICE, DESCRIZIONE) VALUES (7, 'Urgente')"));
    TFrameOrdCEdit1& con = apri(QStringLiteral("ORD"));
    // The full lists are compared, so a widget that moved anywhere else in the Tab order fails the
    // test as well.
    EXPECT_EQ(catena(con), attesa);
    // Bound to the order the list stands on, its code waits for its decoder.
    EXPECT_EQ(con.EditInfo1->text(), QStringLiteral("7"));
    EXPECT_TRUE(con.TimerInfo1.isActive());
    con.TimerInfo1Timer();
    EXPECT_EQ(con.StaticInfo1Descr->text(), QStringLiteral("Urgente"));
}

// An opening's settings, read at once and lent to the frame: a reader made
// meanwhile reads nothing and answers from them, a name they do not hold is
// read alone, and each reader gives back what the frame held before.
TEST_F(ListaOrdini, TheOpeningsSettingsAreLentToTheFrameAndGivenBack)
{
    impostazione(QStringLiteral("AggregaOrdCli"), QStringLiteral("1"));
    impostazione(QStringLiteral("InfoSuTestataOrdC"), QStringLiteral("0"));
    TFrameOrdCEdit1& f = apri(QStringLiteral("ORD"));
    // Nothing is lent while no reader is alive; the same check after the block proves that the
    // outer reader gave everything back.
    EXPECT_EQ(f.ImpostazioniApertura(), nullptr);
    TTabXForm& c = **slot;
    {
        // This reader plays the window's part: it reads the named setting at once and lends it to
        // the frame for as long as it lives.
        const TFrameListaDocumento::TImpostazioniApertura finestra(f, {QStringLiteral("AggregaOrdCli")});
        ASSERT_NE(f.ImpostazioniApertura(), nullptr);
        EXPECT_EQ(finestra("AggregaOrdCli"), QStringLiteral("1"));
        // This name was not in the reader's list, so it is the case that is read alone.
        EXPECT_EQ(finestra("InfoSuTestataOrdC"), QStringLiteral("0"));
        // The stored value changes while the reader is alive. From here on, 1 means an answer from
        // the lent values and 2 a fresh read.
        ASSERT_TRUE(c.SettaValoreTabX(QStringLiteral("AggregaOrdCli"), QStringLiteral("2"), false));
        {
            // The inner reader finds values already lent and answers 1. Its end must put back the
            // outer reader's values and not clear them, which the check after this block confirms.
            const TFrameListaDocumento::TImpostazioniApertura frame(f, {QStringLiteral("AggregaOrdCli")});
            EXPECT_EQ(frame("AggregaOrdCli"), QStringLiteral("1"));
        }
        EXPECT_EQ(finestra("AggregaOrdCli"), QStringLiteral("1"));
    }
    EXPECT_EQ(f.ImpostazioniApertura(), nullptr);
    // With both readers gone, a new one reads the setting again and sees 2.
    const TFrameListaDocumento::TImpostazioniApertura dopo(f, {QStringLiteral("AggregaOrdCli")});
    EXPECT_EQ(dopo("AggregaOrdCli"), QStringLiteral("2"));
}

TEST_F(ListaOrdini, AttachmentsFollowTheCurrentOrderShowingOnlyTheFile)
{
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0007"), QDate(2024, 7, 3), QStringLiteral("1500"));
    // The window is declared before the frame is opened because the frame keeps a pointer to it.
    TAllegatiForm allegati(nullptr, contesto(utente));
    TFrameOrdCEdit1& f = apri(QStringLiteral("ORD"), 0, &allegati);

    vaiA(id);
    EXPECT_TRUE(f.TimerAllegati.isActive());
    // The link is written by the timer's handler, not by the move itself, so the fields are read
    // only after this call.
    f.TimerAllegatiTimer();
    EXPECT_EQ(allegati.RifCollegamento, int(id));
    EXPECT_EQ(allegati.TipoCollegamento, QStringLiteral("OrdC"));
    EXPECT_EQ(allegati.CodiceCliente, QStringLiteral("1500"));
    // The description is put together from the order: 3 July 2024 and number 0007 give the text
    // expected here.
    EXPECT_EQ(allegati.Descrizione, QStringLiteral("Ord. C del 03/07/2024 n. 0007"));
    // The visible columns are collected from the table, so an extra visible one fails the test
    // just as a missing FILE would.
    QStringList visibili;
    for (int i = 0; i < allegati.TableAllegati.fieldCount(); ++i)
        if (allegati.TableAllegati.field(i)->visible) visibili << allegati.TableAllegati.field(i)->fieldName();
    EXPECT_EQ(visibili, QStringList{QStringLiteral("FILE")});

    // No order: no document.
    f.SettaLinea(QStringLiteral("ORD2"));
    f.TimerAllegatiTimer();
    EXPECT_EQ(allegati.RifCollegamento, -1);
    EXPECT_EQ(allegati.TipoCollegamento, QStringLiteral("OrdC"));
    frame.reset();   // before the attachments window it points at
}

// ---------------------------------------------------------------- QR code and photos

TEST_F(ListaOrdini, QrCodeAndPhotosCheckTheSerDocOfTheOrder)
{
    // Creates an order and then gives it the id the case asks for. A null string is stored as SQL
    // NULL and an empty one as an empty text, so the two cases stay apart.
    auto conId = [&](qint64 nuovo, const QString& serDoc) {
        const qint64 id = ordine(QStringLiteral("ORD"));
        sql(QStringLiteral("UPDATE ORDC SET ID = %1, SERDOC = %2 WHERE ID = %3")
                .arg(nuovo)
                .arg(serDoc.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + serDoc + QLatin1Char('\''))
                .arg(id));
    };
    // The cases are shared with other documents. A case with an empty Avviso is one whose order
    // must pass the check.
    const std::vector<testing_support::TCasoSerDoc> casi = testing_support::CasiSerDoc(QStringLiteral("ORD"));
    for (const auto& c : casi) conId(c.Id, c.SerDoc);

    TFrameOrdCEdit1& f = apri(QStringLiteral("ORD"));
    // Without a warning the QR window and the photo chooser open.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.Id);
        vaiA(c.Id);
        // Messages, driver and captured texts are made anew for each case, so nothing from the one
        // before can satisfy a check.
        plat::ScriptedMessages msg;
        QString testo, chiave, file;
        plat::ModalDriver d([&](plat::Form& form) {
            if (auto* qr = qobject_cast<TViewQRCodeForm*>(&form)) {
                // The key and the file name are copied while the form is open, since it may be
                // gone after the click returns.
                chiave = qr->ChiaveIniExp;
                file = qr->NomeFileExp;
            }
            form.setModalResult(plat::mrOk);
        });
        QString foto;
        // Registered again in each round because the handler captures foto, which lives only for
        // that round.
        RegistraApertura(Finestre::SceltaFoto, [&](TRichiestaApertura& r) { foto = r.Codice; });
        f.ImageQRCodeClick();
        f.ButtonVykPhotoClick();
        if (!c.Avviso.isEmpty()) {
            // The two clicks run the same check, so the same warning comes twice, and neither the
            // QR window nor the photo chooser opens.
            EXPECT_EQ(msg.texts(), (QStringList{c.Avviso, c.Avviso}));
            EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Warning);
            EXPECT_EQ(d.driven(), 0);
            EXPECT_TRUE(foto.isEmpty());
        } else {
            EXPECT_TRUE(msg.texts().isEmpty());
            // Only the QR window is modal and counted by the driver; the photo chooser goes
            // through the registered opening and receives the order's SERDOC.
            EXPECT_EQ(d.driven(), 1);
            EXPECT_EQ(chiave, QStringLiteral("ViewQRCodeIniExp_OrdC"));
            EXPECT_EQ(file, QStringLiteral("qr_ordcli.bmp"));
            EXPECT_EQ(foto, lista->fieldByName(QStringLiteral("SERDOC")).asString());
        }
    }

    // The chooser's failure is shown as an error with its text.
    vaiA(44);
    // The exception leaves the handler inside the click, which must catch it and turn it into one
    // error message.
    RegistraApertura(Finestre::SceltaFoto, [](TRichiestaApertura&) { throw std::runtime_error("Visore non trovato"); });
    {
        plat::ScriptedMessages msg;
        f.ButtonVykPhotoClick();
        ASSERT_EQ(msg.shown().size(), 1u);
        EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Error);
        EXPECT_TRUE(msg.texts()[0].contains(QStringLiteral("Visore non trovato")));
    }

    // An empty list.
    f.SettaLinea(QStringLiteral("ORD2"));
    plat::ScriptedMessages msg;
    f.ImageQRCodeClick();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Selezionare un ordine cliente")});
}

// ---------------------------------------------------------------- buttons

TEST_F(ListaOrdini, CustomerViewWarnsWithoutOrderCodeOrCustomer)
{
    // The empty customer code makes this order the one that has a record but no customer.
    const qint64 senzaCliente = ordine(QStringLiteral("ORD"), QStringLiteral("0001"), QDate(2024, 7, 1), QString());
    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    QString aperto;
    // The handler notes what was asked for and answers that the search failed, which leads to the
    // message about a customer code that does not exist.
    RegistraApertura(Finestre::RicercaCliente, [&](TRichiestaApertura& r) {
        aperto = r.Modo + QLatin1Char(' ') + r.Codice;
        r.Esito = false;
    });

    // The first click finds an empty list, the second an order without a customer, the third an
    // order whose customer is not found: three messages in that order.
    TFrameOrdCEdit1& f = apri(QStringLiteral("ORD2"));
    plat::ScriptedMessages msg;
    f.ButtonConsultaClienteClick();
    f.SettaLinea(QStringLiteral("ORD"));
    vaiA(senzaCliente);
    f.ButtonConsultaClienteClick();
    vaiA(id);
    f.ButtonConsultaClienteClick();
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Nessun record selezionato"),
                                        QStringLiteral("Nessun cliente specificato. Per inserire un cliente premere Edit"),
                                        QStringLiteral("Attenzione: codice cliente inesistente")}));
    EXPECT_EQ(aperto, QStringLiteral("SettaPerConsultazione 1000"));
}

TEST_F(ListaOrdini, SettingsRestrictionsAndWebReceptionShapeTheButtons)
{
    impostazione(QStringLiteral("WEBMODOORDINI"), QStringLiteral("8"), utente);
    impostazione(QStringLiteral("AbilitaScadOrdC"), QStringLiteral("1"));
    impostazione(QStringLiteral("AggregaOrdCli"), QStringLiteral("1"));
    // Instalments are enabled in general but switched off for ORD2, so the button has to change
    // with the line of the current order.
    sql(QStringLiteral("UPDATE LINEE SET DISABILITAPULSANTESCAD = 1 WHERE NOME = 'ORD2'"));
    const qint64 a = ordine(QStringLiteral("ORD"));
    const qint64 b = ordine(QStringLiteral("ORD2"));

    TFrameOrdCEdit1& f = apri(QString());
    EXPECT_EQ(f.ButtonRiceviWeb->text(), QStringLiteral("Esporta web"));
    EXPECT_TRUE(f.ButtonRicaricaWeb->isHidden());
    EXPECT_FALSE(f.ButtonAggrega->isHidden());
    EXPECT_TRUE(f.ButtonProduzione->isHidden());
    // The instalments button follows the switch of the order's line.
    vaiA(a);
    EXPECT_FALSE(f.ButtonScadenze->isHidden());
    vaiA(b);
    EXPECT_TRUE(f.ButtonScadenze->isHidden());

    // The web reception leaves only its own button and locks the combos.
    f.InizioRicezioneWeb();
    EXPECT_EQ(f.ButtonRiceviWeb->text(), QStringLiteral("Fine ricevi &web"));
    EXPECT_TRUE(f.ButtonRiceviWeb->isEnabled());
    // A sample of the controls that must be locked during reception: editing, printing, closing
    // and both combos.
    for (QWidget* w : std::initializer_list<QWidget*>{f.ButtonNuovo, f.ButtonStampa, f.ButtonChiudi, f.ComboLinea, f.ComboTipoDoc})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    f.FineRicezioneWeb();
    EXPECT_EQ(f.ButtonRiceviWeb->text(), QStringLiteral("Ricevi &web"));
    EXPECT_TRUE(f.ButtonNuovo->isEnabled());
    EXPECT_TRUE(f.ComboLinea->isEnabled());

    // Read-only: the editing buttons stay off whatever the window enables.
    f.DisabilitaEditazione();
    // Enabling after the restriction is the point of this step: the restriction has to outlast a
    // later request to enable everything, while printing, which changes nothing, comes back.
    f.AbilitaControlli(true);
    for (QPushButton* b : {f.ButtonNuovo, f.ButtonEdit, f.ButtonElimina, f.ButtonImpegnaMagazzino, f.ButtonRiceviWeb})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f.ButtonStampa->isEnabled());
    EXPECT_FALSE(f.IncollaOrdineClienteDaRitaglio->isEnabled());

    // Without prices the total goes, and so does the command that would write the amount to pay
    // into the notes.
    f.DisabilitaPrezzi();
    EXPECT_TRUE(f.EditTotale->isHidden());
    EXPECT_FALSE(f.MostraTotaleDaPagareNelleNote->isVisible());
}

TEST_F(ListaOrdini, KitTagsLeaveTheCommitmentButtonAloneUnlessOrderKitsAreOff)
{
    impostazione(QStringLiteral("AbilitaTagSpecialiDistinte"), QStringLiteral("1"));
    TFrameOrdCEdit1& f = apri(QStringLiteral("ORD"));
    // Turning the controls off disables the new-order button, but with the kit tags on the
    // commitment button stays usable.
    f.AbilitaControlli(false);
    EXPECT_TRUE(f.ButtonImpegnaMagazzino->isEnabled());
    EXPECT_FALSE(f.ButtonNuovo->isEnabled());

    // The second setting takes that exception away. It is written before a new frame is opened,
    // and there the commitment button goes off with the others.
    impostazione(QStringLiteral("DisabilitaDistinteOrdini"), QStringLiteral("2"));
    TFrameOrdCEdit1& g = apri(QStringLiteral("ORD"));
    g.AbilitaControlli(false);
    EXPECT_FALSE(g.ButtonImpegnaMagazzino->isEnabled());
}

} // namespace
