// The supplier-order header page on a temporary archive: the supplier hook
// with its payment and currency proposals, the store's checks, the guard of
// an order with instalments, the transport causal of the type, the date and
// number check and the payment and bank look-ups.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "documents/core/lert/DMLert.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/header/FrameOrdFEdit2.h"
#include "documents/supplier_orders/header/RegoleTestataOrdF.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/dialogs/EditData.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

// GoogleTest finds this printer by argument-dependent lookup, so it stands in the global namespace
// beside QString and not in the unnamed one below. A failed comparison then shows quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Gives each test its own currency, two extra suppliers and the id of order OFB 0017 on top of the
// base fixture. The tests drive the page through handlers of the window and the page, then read
// the outcome from three places: the controls, the ORDF row through colonna, and the recorded
// messages.
class FrameOrdFEdit2Test : public testing_support::FinestraOrdFProva {
protected:
    void SetUp() override
    {
        // The base goes first because the inserts below need its archive.
        FinestraOrdFProva::SetUp();
        sql("INSERT INTO DIVISE (CODICE, DESCRIZIONE, CAMBIO) VALUES (756, 'Franco', 0.95)");
        // The two suppliers differ on purpose: 2200 has payment 7 and no INFO7, while 2300 has
        // payment 8 and carries in INFO7 the code 756 of the currency above. Of the suppliers
        // typed in these tests, only 2300 raises the currency question.
        sql("INSERT INTO FORNITO (CODICE, RAGSOC, CODICEPAGAMENTO) VALUES ('2200', 'Verdi Srl', '7')");
        sql("INSERT INTO FORNITO (CODICE, RAGSOC, CODICEPAGAMENTO, INFO7) VALUES ('2300', 'Berna AG', '8', '756')");
        id17 = idOrdineFornitore(QStringLiteral("OFB"), QStringLiteral("0017"));
    }
    void TearDown() override
    {
        // The replacement look-up outlives the test that sets it, and its lambda refers to that
        // test's local variables. It is emptied here so that a later test cannot call into
        // variables that are gone.
        RicercaAzinelSostituibile() = {};
        FinestraOrdFProva::TearDown();
    }
    // The order on its header page in edit mode.
    TFrameOrdFEdit2& modifica(TOrdFForm& f, qint64 id)
    {
        // EXPECT is used because the fatal ASSERT form cannot stand in a function that returns a
        // value. A failed step is therefore reported and the page is still returned. State 2 is
        // the one these tests see while the header is being edited, and 0 the one after a
        // successful store.
        EXPECT_TRUE(f.Posiziona(id));
        f.FrameOrdFEdit1_1ButtonEditClick();
        EXPECT_EQ(f.StatoTestata(), 2) << testi().toStdString();
        return *f.FrameOrdFEdit2_1;
    }
    QString colonna(qint64 id, const char* c)
    {
        // The cast lets dates, numbers and texts be compared as one kind of string, and the marker
        // '<NULL>' keeps a null column apart from one holding an empty text.
        return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(200)), '<NULL>') FROM ORDF WHERE ID = %2")
                       .arg(QString::fromLatin1(c))
                       .arg(id));
    }
    QString testi() const { return messaggi.texts().join(QStringLiteral(" | ")); }
    // A supplier typed and the box left.
    static void digita(TFrameOrdFEdit2& t, const QString& codice)
    {
        // Setting the text by code does not move the focus, so the exit handler is called by hand
        // to run the hook.
        t.EditCodiceFornitore->setText(codice);
        t.EditCodiceFornitoreExit();
    }

    // Stays 0 until SetUp has looked the order up.
    qint64 id17 = 0;
};

// Compared as a whole, with its \r. "Franco" is the description inserted in SetUp, not the code
// 756, so the currency must have been looked up for the text to match.
const QString kDomandaFranco = QString::fromUtf8(
    "Converto il documento nella valuta Franco (al momento del memorizza)?\r- Vedi anche DISABILITA ASS VALUTA NEI DOC "
    "nelle inizializzazioni clienti fornitori.");

// ---------------------------------------------------------------- supplier hook

TEST_F(FrameOrdFEdit2Test, SupplierHookProposesPaymentAndCurrency)
{
    TOrdFForm& f = finestra();
    TFrameOrdFEdit2& t = modifica(f, id17);
    EXPECT_EQ(t.EditCodiceFornitore->text(), QStringLiteral("2100"));
    t.EditPagamento->setText(QStringLiteral("3"));
    // Leaving the stored supplier unchanged hooks nothing.
    t.EditCodiceFornitoreExit();
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("3"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();

    // A filled payment stays; an empty one takes the supplier's.
    digita(t, QStringLiteral("2200"));
    // Supplier 2200 would propose 7, but the typed 3 is still in the box.
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("3"));
    t.EditPagamento->clear();
    // The detour through 2100 is needed because 2200 is already the supplier hooked last, and
    // leaving the box with the same code proposes nothing. The 7 expected below also relies on
    // 2100 leaving the payment empty, since a filled one would stay.
    digita(t, QStringLiteral("2100"));
    digita(t, QStringLiteral("2200"));
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("7"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();

    // An unknown code: the warning, nothing else changes.
    digita(t, QStringLiteral("9999"));
    // Comparing the full list also shows that the warning came once and that no currency question
    // followed it.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: impostato codice fornitore inesistente")});
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("7"));

    // A supplier in currency: the question; Yes keeps the currency pending,
    // the store writes it and converts nothing.
    messaggi.clear();
    // The answer is prepared before the supplier is typed, because the question comes up inside
    // the exit handler.
    messaggi.answer(plat::mrYes);
    digita(t, QStringLiteral("2300"));
    EXPECT_EQ(messaggi.texts(), QStringList{kDomandaFranco});
    // The payment 8 of supplier 2300 is not taken: the box still holds the 7 of 2200.
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("7"));
    // The sum of the row amounts is read before the store and again after it. Equal values show
    // that the rows were not recalculated at the rate 0.95. COALESCE gives 0 for an order without
    // rows.
    const QString importi = val(QStringLiteral("SELECT COALESCE(SUM(IMPORTO), 0) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id17));
    f.FrameOrdFEdit2_1ButtonMemorizzaClick();
    ASSERT_EQ(f.StatoTestata(), 0) << testi().toStdString();
    // The four columns are joined so that one comparison covers them. The rate inserted as 0.95
    // comes back from the cast as 0.950000, and the supplier code is kept in CODICECLIENTE.
    EXPECT_EQ(colonna(id17, "MOSTRAINVALUTA") + QLatin1Char('|') + colonna(id17, "DIVISA") + QLatin1Char('|') +
                  colonna(id17, "CAMBIO") + QLatin1Char('|') + colonna(id17, "CODICECLIENTE"),
              QStringLiteral("1|756|0.950000|2300"));
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(SUM(IMPORTO), 0) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id17)),
              importi);
}

TEST_F(FrameOrdFEdit2Test, OverridingModeAndTheCurrencySwitch)
{
    impostazione(QStringLiteral("TipoAssCliForDoc"), QStringLiteral("SOVRASTANTE"));
    TOrdFForm& f = finestra();
    TFrameOrdFEdit2& t = modifica(f, id17);
    t.EditPagamento->setText(QStringLiteral("3"));
    digita(t, QStringLiteral("2200"));
    // The same typed 3 that survives in the previous test gives way here to the payment of 2200.
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("7"));

    // A currency already pending is asked again when overriding; No leaves
    // none pending.
    t.Valuta = {QStringLiteral("1"), QStringLiteral("978"), QStringLiteral("1")};
    messaggi.answer(plat::mrNo);
    digita(t, QStringLiteral("2300"));
    EXPECT_EQ(messaggi.texts(), QStringList{kDomandaFranco});
    // Empty fields show that No dropped the 978 set by hand above, and did not merely decline the
    // 756 of the new supplier.
    EXPECT_TRUE(t.Valuta.MostraInValuta.isEmpty() && t.Valuta.Divisa.isEmpty());

    f.FrameOrdFEdit2_1ButtonAnnullaClick();

    // The company's switch: never asked.
    impostazione(QStringLiteral("ForDisabilitaAssValutaDoc"), QStringLiteral("1"));
    // The overriding mode set at the start has not been taken back, so the empty message list
    // below shows that the switch silences the question in that mode too.
    TOrdFForm& g = finestra();
    messaggi.clear();
    digita(modifica(g, id17), QStringLiteral("2300"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    g.FrameOrdFEdit2_1ButtonAnnullaClick();
}

// ---------------------------------------------------------------- store

TEST_F(FrameOrdFEdit2Test, StoreRefusesWrongDatesAndAMissingType)
{
    // Each case holds a single wrong input, so the message expected can come from that input
    // alone.
    struct Caso {
        const char* consegna;
        const char* decorrenza;
        bool senzaTipo;
        const char* messaggio;
    };
    // January has no day 32 and April no day 31. The second and third cases also show that an
    // empty date is accepted, as their messages concern something else.
    const Caso casi[] = {
        {"32/01/2025", "", false, "Specificare una data valida per \"Data Cons.\""},
        {"", "31/04/2025", false, "Specificare una data valida per \"Decorr. Pag.\""},
        {"", "", true, "Attenzione: è necessario specificare un tipo documento"},
    };
    TOrdFForm& f = finestra();
    for (const Caso& c : casi) {
        TFrameOrdFEdit2& t = modifica(f, id17);
        t.EditDataConsegna->setText(QString::fromUtf8(c.consegna));
        t.EditDecorrenzaPagamento->setText(QString::fromUtf8(c.decorrenza));
        // Index 0 is the entry that counts as no type, as the expected message shows.
        if (c.senzaTipo) t.ComboTipoDoc->setCurrentIndex(0);
        // The note is a probe: the header goes out in one UPDATE, so a NOTE column still null
        // after the refusal shows that nothing was written.
        t.MemoNote->setPlainText(QStringLiteral("non scritte"));
        messaggi.clear();
        f.FrameOrdFEdit2_1ButtonMemorizzaClick();
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(f.StatoTestata(), 2);
        EXPECT_EQ(colonna(id17, "NOTE"), QStringLiteral("<NULL>"));
        // Cancelling ends the edit, so the next case enters it afresh on the same window.
        f.FrameOrdFEdit2_1ButtonAnnullaClick();
    }
}

TEST_F(FrameOrdFEdit2Test, StoreWritesEveryHeaderColumnBound)
{
    sql("INSERT INTO OPERATOR (CODICE, DESCRIZIONE) VALUES (4, 'Anna')");
    TOrdFForm& f = finestra();
    TFrameOrdFEdit2& t = modifica(f, id17);
    // The operator is picked by the visible description, while the column must receive the code 4
    // behind it. If Anna were not in the list, findText would give -1 and no operator would be
    // selected.
    t.ComboOperatore->setCurrentIndex(t.ComboOperatore->findText(QStringLiteral("Anna")));
    t.EditDataConsegna->setText(QStringLiteral("03/03/2025"));
    t.EditDecorrenzaPagamento->setText(QStringLiteral("01/04/2025"));
    t.EditBanca->setText(QStringLiteral("Banca dell'Adda"));
    t.EditIBAN->setText(QStringLiteral("IT'60"));
    // The quote, the semicolon and the words after them must reach the column as plain text, with
    // only the quotes changed.
    t.MemoNote->setPlainText(QStringLiteral("l'ordine'; DROP TABLE ORDF"));
    t.CheckNoEcommerce->setChecked(true);
    f.FrameOrdFEdit2_1ButtonMemorizzaClick();
    ASSERT_EQ(f.StatoTestata(), 0) << testi().toStdString();
    QStringList v;
    // The order of these names must match the order of the expected values below, because the two
    // lists are compared position by position.
    for (const char* c : {"OPERATORE", "DATACONSEGNA", "DECORRENZAPAGAMENTO", "BANCA", "CODICEIBAN", "NOTE", "NOECOMMERCE",
                          "CODICEPAGAMENTO", "MOSTRAINVALUTA", "STAMPATO"})
        v << colonna(id17, c);
    // The dates typed as day/month/year return in year-month-day form, and each ' returns as ´.
    // The payment and the currency flag, which this test does not set, are stored as null and not
    // as empty text.
    EXPECT_EQ(v, (QStringList{QStringLiteral("4"), QStringLiteral("2025-03-03"), QStringLiteral("2025-04-01"),
                              QString::fromUtf8("Banca dell´Adda"), QString::fromUtf8("IT´60"),
                              QString::fromUtf8("l´ordine´; DROP TABLE ORDF"), QStringLiteral("1"), QStringLiteral("<NULL>"),
                              QStringLiteral("<NULL>"), QStringLiteral("0")}));
}

TEST_F(FrameOrdFEdit2Test, InstalmentsGuardThePaymentAndBankButNotTheNotes)
{
    impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    impostazione(QStringLiteral("AbilitaScadOrdF"), QStringLiteral("1"));
    // The bank is stored with ´ already, the form a store would give it, so that typing it later
    // with ' differs on the screen but not for the guard.
    sql(QString::fromUtf8("UPDATE ORDF SET CODICEPAGAMENTO = '3', BANCA = 'Banca d´Alba' WHERE ID = %1").arg(id17));
    // The instalment is tied to the order by date, number, line and supplier. Copying them from
    // the order's own row makes the keys match exactly.
    sql(QStringLiteral("INSERT INTO SCADFORO (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, "
                       "CODICEPERSONA) SELECT 1, DATADOCUMENTO, NDOCUMENTO, LINEA, 1, CODICECLIENTE FROM ORDF WHERE ID = %1")
            .arg(id17));
    TOrdFForm& f = finestra();
    TFrameOrdFEdit2& t = modifica(f, id17);
    t.EditPagamento->setText(QStringLiteral("7"));
    f.FrameOrdFEdit2_1ButtonMemorizzaClick();
    // The text has two parts joined by \r: the general notice, then the reason
    // CambioVietatoDaScadenze returns for the payment changed from 3 to 7.
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Attenzione: sono presenti delle scadenze.\rPer poter cambiare il "
                                                              "pagamento è necessario azzerare prima le scadenze")});
    // The refusal leaves the page in edit mode, which lets the steps below correct the values and
    // store again without reopening it.
    EXPECT_EQ(f.StatoTestata(), 2);
    EXPECT_EQ(colonna(id17, "CODICEPAGAMENTO"), QStringLiteral("3"));

    // The notes change; the bank differs only by the quote stored as "´".
    t.EditPagamento->setText(QStringLiteral("3"));
    // The guard normalises both sides, so "Banca d'Alba" equals the stored "Banca d´Alba". With
    // the payment back at 3, no guarded value differs and the store goes through.
    t.EditBanca->setText(QStringLiteral("Banca d'Alba"));
    t.MemoNote->setPlainText(QStringLiteral("consegna al mattino"));
    messaggi.clear();
    f.FrameOrdFEdit2_1ButtonMemorizzaClick();
    EXPECT_EQ(f.StatoTestata(), 0) << testi().toStdString();
    EXPECT_EQ(colonna(id17, "NOTE"), QStringLiteral("consegna al mattino"));

    // The date and number dialog is refused while instalments exist.
    modifica(f, id17);
    messaggi.clear();
    f.FrameOrdFEdit2_1->ButtonDataNumeroClick();
    // The blank at the end belongs to the message.
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Attenzione: sono presenti delle scadenze.\rPer poter effettuare "
                                                              "modifiche a Data / Numero è necessario azzerare prima le scadenze ")});
    f.FrameOrdFEdit2_1ButtonAnnullaClick();
}

// The rule works on plain values, so this test needs neither window nor archive.
TEST(RegoleTestataOrdF, InstalmentGuardChecksInItsOrder)
{
    const TRiferimentiScadOrdF m{QStringLiteral("F1"), QStringLiteral("B1"), QString::fromUtf8("d´Alba"), QStringLiteral("1"),
                                 QStringLiteral("2"),  QStringLiteral("CC"), QStringLiteral("P1"),      QStringLiteral("01/04/2025")};
    struct Caso {
        // Changes a copy of the stored values, so a case states only its difference from them.
        std::function<void(TRiferimentiScadOrdF&)> cambia;
        const char* inizio;   // of the refusal's second line; empty: allowed
    };
    // Cases with two changes fix the order of the checks: supplier and payment together name the
    // supplier, bank and payment together name the bank. The quote written as ' and the emptied
    // start date are the two differences that are let through.
    const Caso casi[] = {
        {[](auto&) {}, ""},
        {[](auto& r) { r.Banca = QStringLiteral("d'Alba"); }, ""},
        {[](auto& r) { r.Decorrenza.clear(); }, ""},
        {[](auto& r) { r.Fornitore = QStringLiteral("F2"); r.Pagamento = QStringLiteral("P2"); }, "Per poter cambiare fornitore"},
        {[](auto& r) { r.Cab = QStringLiteral("9"); }, "Per poter cambiare riferimenti bancari"},
        {[](auto& r) { r.Banca = QStringLiteral("Alba"); r.Pagamento = QStringLiteral("P2"); }, "Per poter cambiare riferimenti bancari"},
        {[](auto& r) { r.Pagamento = QStringLiteral("P2"); }, "Per poter cambiare il pagamento"},
        {[](auto& r) { r.Decorrenza = QStringLiteral("02/04/2025"); }, "Per poter cambiare la decorrenza"},
    };
    for (const Caso& c : casi) {
        TRiferimentiScadOrdF ora = m;
        c.cambia(ora);
        const QString motivo = CambioVietatoDaScadenze(ora, m);
        // The allowed cases need their own branch, since every string starts with the empty one
        // and startsWith would accept any refusal there.
        if (*c.inizio == 0) EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
        else EXPECT_TRUE(motivo.startsWith(QString::fromUtf8(c.inizio))) << motivo.toStdString();
    }
}

TEST(RegoleTestataOrdF, TransportCausalOfTheType)
{
    using M = TModoTestata;
    using C = TCausaleTestataOrdF;
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), t1 = QStringLiteral("T1"), t2 = QStringLiteral("T2");
    struct Caso {
        M modo;
        QString proposta, memorizzata, tipo, tipoMemorizzato;
        C atteso;
    };
    // Without a proposal the column is left alone, even on a new order. A new order takes A over B
    // unasked, and an edited one takes A where nothing is stored. A against B asks only when the
    // type went from T1 to T2, and equal causals ask nothing even then.
    const Caso casi[] = {
        {M::Nuovo, {}, b, t1, t2, C::Lascia},     {M::Modifica, {}, {}, t1, t2, C::Lascia},
        {M::Nuovo, a, b, t1, t1, C::Scrivi},      {M::Modifica, a, {}, t1, t1, C::Scrivi},
        {M::Modifica, a, b, t2, t1, C::Chiedi},   {M::Modifica, a, b, t1, t1, C::Lascia},
        {M::Modifica, a, a, t2, t1, C::Lascia},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CausaleTestataOrdF(c.modo, c.proposta, c.memorizzata, c.tipo, c.tipoMemorizzato), c.atteso)
            << c.proposta.toStdString() << '/' << c.memorizzata.toStdString() << '/' << c.tipo.toStdString();
}

TEST_F(FrameOrdFEdit2Test, TypeCausalTouchesTheColumnOnlyWhenTheRuleSays)
{
    // The new type belongs to the order's line OFB and proposes CV, which differs from the VEN
    // stored below. Both it and the changed type are needed for the question to appear.
    sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, CAUTRASDEF) "
        "VALUES ('OFBC', 'OFB', 'Conto visione', 'F', '1', 'CV')");
    sql(QStringLiteral("UPDATE ORDF SET CAUSALETRASPORTO = 'VEN' WHERE ID = %1").arg(id17));
    TOrdFForm& f = finestra();
    // A type without a default causal leaves the stored one.
    modifica(f, id17);
    f.FrameOrdFEdit2_1ButtonMemorizzaClick();
    ASSERT_EQ(f.StatoTestata(), 0) << testi().toStdString();
    EXPECT_EQ(colonna(id17, "CAUSALETRASPORTO"), QStringLiteral("VEN"));
    // A changed type whose causal differs: the question; No keeps it, Yes writes it.
    for (int risposta : {plat::mrNo, plat::mrYes}) {
        // No is tried before Yes for a reason: once Yes has stored CV, the stored causal equals
        // the proposal and a further round would ask nothing.
        TFrameOrdFEdit2& t = modifica(f, id17);
        t.ComboTipoDoc->setCurrentIndex(t.ComboTipoDoc->findText(QStringLiteral("OFBC")));
        messaggi.clear();
        messaggi.answer(risposta);
        f.FrameOrdFEdit2_1ButtonMemorizzaClick();
        ASSERT_EQ(f.StatoTestata(), 0) << testi().toStdString();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral(
                                        "Attenzione: il tipo documento selezionato propone una causale trasporto differente da "
                                        "quella attualmente associata al documento. Cambiare la causale?")});
        EXPECT_EQ(colonna(id17, "CAUSALETRASPORTO"), risposta == plat::mrYes ? QStringLiteral("CV") : QStringLiteral("VEN"));
        // Takes the order off OFBC again. Otherwise the chosen type would equal the stored one in
        // the second round, the rule would return Lascia and no question would come.
        sql(QStringLiteral("UPDATE ORDF SET TIPODOCUMENTO = 'OFBV' WHERE ID = %1").arg(id17));
        // The row was changed behind the window's back, so its list is read again before the next
        // edit starts from it.
        f.AggiornaLista();
    }
}

// ---------------------------------------------------------------- date and number, look-ups

TEST_F(FrameOrdFEdit2Test, NumberUsedOnTheLineInTheYearNamesItsDate)
{
    // Puts number 0009 on the same line as the order being edited, in January 2025.
    ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0009"), QDate(2025, 1, 14));
    TOrdFForm& f = finestra();
    TFrameOrdFEdit2& t = modifica(f, id17);
    // The dialog is never run: its boxes are filled by code and it is handed straight to the
    // check.
    TCambioDataNumDocForm dialogo(&t);
    struct Caso {
        const char* data;
        const char* numero;
        const char* messaggio;   // empty: the dialog may close
    };
    // The number is taken for the whole year 2025, so 20/03/2025 is refused and the message names
    // the line and the earlier date. On that very date the message leaves the line out. The same
    // number in 2026, or the unused 0010, passes.
    const Caso casi[] = {
        {"20/03/2025", "0009", "Attenzione: esiste già un documento n° 0009 per la linea OFB in data 14/01/2025"},
        {"14/01/2025", "0009", "Attenzione: esiste già un documento n° 0009 in data 14/01/2025"},
        {"20/03/2026", "0009", ""},
        {"14/01/2025", "0010", ""},
    };
    for (const Caso& c : casi) {
        messaggi.clear();
        dialogo.EditDataDoc->setText(QString::fromUtf8(c.data));
        dialogo.EditNumeroDoc->setText(QString::fromUtf8(c.numero));
        // An empty expected text makes the comparison true, which is the result that lets the
        // dialog close.
        EXPECT_EQ(t.VerificaDataNumero(dialogo), *c.messaggio == 0) << c.data;
        EXPECT_EQ(messaggi.texts(), *c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList{}) << c.data;
    }
    f.FrameOrdFEdit2_1ButtonAnnullaClick();
}

TEST_F(FrameOrdFEdit2Test, PaymentAndBankLookUps)
{
    // The order shows the bank's description alone, without its agency.
    sql("INSERT INTO BANCHE (CODICE, DESCRIZIONE, AGENZIA, CODICEBANCAABI, CODICESPORTELLOCAB, CONTO) "
        "VALUES (9, 'Banca nove', 'Centro', '03069', '01600', '1234')");
    QStringList richieste;
    QString risposta;
    // Stands in for the search window: it records the request and hands back whatever `risposta`
    // holds at the time of the call. An empty `risposta` plays the cancelled search, although the
    // function still returns true.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& out) {
        richieste << r;
        out = risposta;
        return true;
    };
    TOrdFForm& f = finestra();
    TFrameOrdFEdit2& t = modifica(f, id17);
    // Cancelled: the typed code stays; the typed text goes escaped into the request.
    t.EditPagamento->setText(QStringLiteral("<7&"));
    t.ButtonPagamentoClick();
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("<7&"));
    // Fatal, because the lines below index the first request and would read past the end of an
    // empty list.
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_TRUE(richieste[0].contains(QStringLiteral("<NomeTabella>PAGAMENT</NomeTabella>"))) << richieste[0].toStdString();
    EXPECT_TRUE(richieste[0].contains(QStringLiteral("<SituazioneForm>53</SituazioneForm>")));
    EXPECT_TRUE(richieste[0].contains(QStringLiteral("<IBDatabase>1</IBDatabase>")));
    // The typed text is sent along as the search value. Its < and & are escaped, as they would
    // otherwise be read as markup in the request.
    EXPECT_TRUE(richieste[0].contains(QStringLiteral("<ValoreCampo>&lt;7&amp;</ValoreCampo>"))) << richieste[0].toStdString();
    risposta = QStringLiteral("7");
    t.ButtonPagamentoClick();
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("7"));

    // The bank: the chosen code and its data.
    t.EditContoCorrente->setText(QStringLiteral("vecchio"));
    risposta = QStringLiteral("9");
    t.ButtonBancaClick();
    EXPECT_TRUE(richieste.last().contains(QStringLiteral("<SituazioneZynGrid>42</SituazioneZynGrid>")));
    // All the bank boxes are overwritten from the chosen row, the old account "vecchio" included.
    // The codes keep their leading zeros because they are handled as text.
    EXPECT_EQ(QStringList({t.EditCodiceBanca->text(), t.EditBanca->text(), t.EditCodiceBancaABI->text(),
                           t.EditCodiceSportelloCAB->text(), t.EditContoCorrente->text()}),
              (QStringList{QStringLiteral("9"), QStringLiteral("Banca nove"), QStringLiteral("03069"), QStringLiteral("01600"),
                           QStringLiteral("1234")}));
    // A typed code that is no number names no bank and no payment.
    t.EditCodiceBanca->setText(QStringLiteral("x'"));
    t.DecodificaBanca();
    t.EditPagamento->setText(QStringLiteral("x'"));
    t.DecodificaPagamento();
    // One comparison covers both boxes: the bank description keeps the text of the earlier choice,
    // and the payment label adds nothing because it is empty.
    EXPECT_EQ(t.EditBanca->text() + t.StaticPagamento->text(), QStringLiteral("Banca nove"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi().toStdString();
    f.FrameOrdFEdit2_1ButtonAnnullaClick();
}

} // namespace
