// The field handlers of the invoice header page on a temporary archive: the
// bank search and its name, the payment discount proposal, the net goods
// and the totals marked by a changed charge, the rounding buttons, the
// vehicle and its customer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "documents/core/editor/RicercheTestata.h"
#include "documents/invoices/dialogs/OpzioniPropDatiRegForm.h"
#include "documents/invoices/editor/FattureForm.h"
#include "framework/context/TabXForm.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/format/Format.h"
#include "testing/documents/FinestraFattureProva.h"

using namespace warf;

// Stands in the global namespace, where QString is declared, because googletest finds PrintTo
// through the namespace of the argument; inside the unnamed namespace below it would not be found
// for a QString.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Opens the header page on a stored invoice and calls its handlers directly, without waiting for
// focus changes or timers. The tests type into the boxes, call the handler that leaving or
// clicking would reach, and read the boxes back.
class CampiTestataFattura : public testing_support::FinestraFattureProva {
protected:
    void SetUp() override
    {
        // Set before the base prepares the archive and the windows; the amounts below are typed
        // and expected with a decimal comma.
        plat::setLibraryFormats();
        FinestraFattureProva::SetUp();
    }
    void TearDown() override
    {
        // The replaced search is a lambda holding references to locals of its test, so it has to
        // go before another test could call it.
        RicercaAzinelSostituibile() = {};
        FinestraFattureProva::TearDown();
    }
    // Posiziona has to come first: SettaPerEditazione takes no id and loads the invoice the window
    // stands on. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    TFrameFattureEdit2& modifica(qint64 id, bool acquisto = false)
    {
        TFattureForm& f = finestra(acquisto);
        EXPECT_TRUE(f.Posiziona(id));
        TFrameFattureEdit2& t = testata(f);
        t.SettaPerEditazione();
        t.AbilitaControlli(true);
        return t;
    }
    // The user's settings as the page reads them.
    static TTabXForm& ctx(TFrameFattureEdit2& t) { return **t.SlotContesto; }
    // Writes with the same final `true` that the reads through ValoreTabX pass below, so both
    // address the same setting.
    static void impostazioneUtente(TFrameFattureEdit2& t, const QString& nome, const QString& valore)
    {
        ctx(t).SettaValoreTabX(nome, valore, true);
    }
    // The four totals in one list, so that a test can compare them at once with the loaded ones or
    // with four times kMemorizza.
    QStringList totali(const TFrameFattureEdit2& t) const
    {
        return {t.EditTotaleImponibile->text(), t.EditTotaleIVA->text(), t.EditTotaleDocumento->text(),
                t.EditTotNettoDaPagare->text()};
    }
};

const QString kMemorizza = QStringLiteral("(Memorizza)");

TEST_F(CampiTestataFattura, BankSearchTakesTheChosenBankWithItsAgencyCut)
{
    // The agency makes the full name 60 characters long, which forces the cut; bank 5 has neither
    // agency nor account, for the opposite case.
    sql("INSERT INTO BANCHE (CODICE, DESCRIZIONE, AGENZIA, CODICEBANCAABI, CODICESPORTELLOCAB, CONTO) VALUES "
        "(4, 'Banca Agricola Mantovana', 'Suzzara Centro e Periferie Nord', '05024', '57940', '778')");
    sql("INSERT INTO BANCHE (CODICE, DESCRIZIONE, CODICEBANCAABI) VALUES (5, 'Banca Cinque', '01005')");
    QStringList richieste;
    QString risposta;
    // Stands in for the search dialog. It keeps the request and answers with `risposta`, captured
    // by reference, so assigning that variable later changes the next answer. It returns true even
    // with an empty answer, which is the case of nothing chosen.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& out) {
        richieste << r;
        out = risposta;
        return true;
    };
    TFrameFattureEdit2& t = modifica(testataFattura(false));
    auto banca = [&t] {
        return QStringList{t.EditCodiceBanca->text(), t.EditBanca->text(), t.EditCodiceBancaABI->text(),
                           t.EditCodiceSportelloCAB->text(), t.EditNContoCorrente->text()};
    };
    t.EditCodiceBanca->setText(QStringLiteral("5"));
    // Matches no bank in the table, so it reveals whether the click touched the account.
    t.EditNContoCorrente->setText(QStringLiteral("vecchio"));
    // Nothing chosen: nothing changes.
    t.ButtonBancaClick();
    ASSERT_EQ(richieste.size(), 1);
    // The code in the box travels with the request as the value to search for, next to the table
    // and the two layout numbers.
    for (const char* pezzo : {"<NomeTabella>BANCHE</NomeTabella>", "<SituazioneForm>41</SituazioneForm>",
                              "<SituazioneZynGrid>42</SituazioneZynGrid>", "<ValoreCampo>5</ValoreCampo>"})
        EXPECT_TRUE(richieste[0].contains(QString::fromLatin1(pezzo))) << pezzo << " " << richieste[0].toStdString();
    EXPECT_EQ(banca(), (QStringList{"5", "", "", "", "vecchio"}));

    risposta = QStringLiteral("4");
    t.ButtonBancaClick();
    // 24 characters of name, 5 of " Ag. " and 26 of agency make 55, so the final " Nord" is what
    // gets lost.
    EXPECT_EQ(banca(), (QStringList{"4", "Banca Agricola Mantovana Ag. Suzzara Centro e Periferie", "05024", "57940", "778"}));
    EXPECT_EQ(t.EditBanca->text().size(), 55);
    // The long name shows from its beginning.
    EXPECT_EQ(t.EditBanca->cursorPosition(), 0);
    // A chosen bank without agency nor account empties the account.
    risposta = QStringLiteral("5");
    // The account of bank 4 is still in the box here; keeping it would pair 778 with the wrong
    // bank.
    t.ButtonBancaClick();
    EXPECT_EQ(banca(), (QStringList{"5", "Banca Cinque", "01005", "", ""}));

    // A typed code is not decoded.
    t.EditCodiceBanca->setText(QStringLiteral("4"));
    EXPECT_EQ(t.EditBanca->text(), QStringLiteral("Banca Cinque"));
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

TEST_F(CampiTestataFattura, RoundingButtonsStepByACent)
{
    TFrameFattureEdit2& t = modifica(testataFattura(false));
    struct Caso {
        const char* prima;
        bool piu;
        const char* dopo;
    };
    // Each row is the text before, the button and the text after. An empty or unreadable text
    // starts from 0, so "x" plus a cent is "0,01". "0,015" less a cent leaves 0,005, which is
    // under a cent and becomes "0"; so does "-0,005" plus a cent.
    const Caso casi[] = {
        {"0,02", true, "0,03"}, {"0,01", false, "0"},   {"", false, "-0,01"}, {"", true, "0,01"},
        {"-0,01", true, "0"},   {"x", true, "0,01"},    {"1,10", false, "1,09"},
        // A remainder below a cent is no rounding.
        {"0,015", false, "0"},  {"-0,005", true, "0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.prima) + (c.piu ? " +" : " -"));
        t.EditArrotondamento->setText(QString::fromLatin1(c.prima));
        c.piu ? t.ButtonArrotondamentoPiuClick() : t.ButtonArrotondamentoMenoClick();
        EXPECT_EQ(t.EditArrotondamento->text(), QString::fromLatin1(c.dopo));
    }
    // The step is a change of the rounding: the totals wait for the store.
    EXPECT_EQ(totali(t), QStringList(4, kMemorizza));
}

TEST_F(CampiTestataFattura, PaymentWithADiscountOfItsOwnProposesIt)
{
    // Payment 30 carries a discount of 3 and payment 31 none; the cases below differ by these two
    // codes.
    pagamento(QStringLiteral("30"), 3);
    pagamento(QStringLiteral("31"));
    cliente(QStringLiteral("C0"));
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = 'C0' WHERE ID = %1").arg(id));
    struct Caso {
        const char* pagamento;
        const char* sconto;
        std::vector<int> risposte;
        QStringList messaggi;
        const char* atteso;
    };
    const QString domanda = QStringLiteral("Riassegnare lo sconto?");
    // The outcomes are those of PassoSconto without rows. With 3 proposed, "" and "0,005" count as
    // no discount and are replaced, "3" is equal and asks nothing, "5" asks and follows the
    // answer. Payment 31 proposes nothing, so "5" stays.
    const Caso casi[] = {
        {"30", "", {}, {}, "3"},
        {"30", "0,005", {}, {}, "3"},
        {"30", "3", {}, {}, "3"},
        {"30", "5", {plat::mrNo}, {domanda}, "5"},
        {"30", "5", {plat::mrYes}, {domanda}, "3"},
        {"31", "", {}, {}, ""},
        {"31", "5", {}, {}, "5"},
    };
    TFrameFattureEdit2& t = modifica(id);
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.pagamento) + " / " + c.sconto);
        t.EditPercSconto->setText(QString::fromLatin1(c.sconto));
        // The first five cases keep code 30, so the discount has to be handled again even though
        // UltimoPagamento already holds that code.
        t.EditPagamento->setText(QString::fromLatin1(c.pagamento));
        // Lives for one round, so texts() holds the messages of this case alone.
        plat::ScriptedMessages msg;
        for (int r : c.risposte) msg.answer(r);
        t.EditPagamentoExit();
        EXPECT_EQ(msg.texts(), c.messaggi);
        EXPECT_EQ(t.EditPercSconto->text(), QString::fromLatin1(c.atteso));
        EXPECT_EQ(t.UltimoPagamento, QString::fromLatin1(c.pagamento));
    }
    // The description follows the typed code once the timer fired.
    t.EditPagamento->setText(QStringLiteral("31"));
    // Changing the code clears the old description at once; the new one has to wait for the timer,
    // called by hand on the next line.
    EXPECT_TRUE(t.StaticPagamento->text().isEmpty());
    t.TimerPagamentoTimer();
    EXPECT_EQ(t.StaticPagamento->text(), QStringLiteral("Pagamento 31"));
}

TEST_F(CampiTestataFattura, DiscountShowsTheNetGoodsAndAChangedChargeMarksTheTotals)
{
    const qint64 id = testataFattura(false);
    // Figures that agree with each other: 250 of goods and 10 of transport make 260, VAT of 57,2
    // brings the document to 317,2.
    sql(QStringLiteral("UPDATE FATTURE SET TOTALEMERCE = 250, NETTOMERCE = 250, SPESETRASPORTO = 10, TOTALEIMPONIBILE = 260, "
                       "TOTALEIVA = 57.2, TOTALEDOCUMENTO = 317.2 WHERE ID = %1")
            .arg(id));
    TFrameFattureEdit2& t = modifica(id);
    const QStringList caricati = totali(t);
    // Stops the test if the totals come marked from the start, since the comparisons with
    // `caricati` would then prove nothing.
    ASSERT_NE(caricati[0], kMemorizza);
    t.EditPercSconto->setText(QStringLiteral("10"));
    t.EditPercScontoExit();
    // 250 less 10 per cent. The figure comes from the goods total, not from the net already shown,
    // so leaving the box twice does not discount twice.
    EXPECT_EQ(t.EditNettoMerce->text(), QStringLiteral("225"));
    t.EditPercSconto->setText(QStringLiteral("10%"));
    t.EditPercScontoExit();
    EXPECT_EQ(t.EditNettoMerce->text(), QStringLiteral("225"));   // unreadable: left as it was
    t.EditPercSconto->clear();
    t.EditPercScontoExit();
    EXPECT_EQ(t.EditNettoMerce->text(), t.EditTotaleMerce->text());
    // Leaving the discount box refreshes the net goods but does not mark the totals by itself.
    EXPECT_EQ(totali(t), caricati);
    // Leaving an unchanged charge marks nothing; a changed one all four.
    t.EditSpeseTrasportoExit();
    t.EditSpeseImballoExit();
    EXPECT_EQ(totali(t), caricati);
    // 12 against the 10 loaded from the row: it is the difference from the loaded amount that
    // marks the totals, not the visit to the box.
    t.EditSpeseTrasporto->setText(QStringLiteral("12"));
    t.EditSpeseTrasportoExit();
    EXPECT_EQ(totali(t), QStringList(4, kMemorizza));
}

TEST_F(CampiTestataFattura, VehicleHooksItsCustomerAndAnUnknownOneIsTold)
{
    // Written before the window opens, because the page is expected to have GestioneVeicoli set by
    // the time it is ready.
    impostazione(QStringLiteral("AbilitaGestioneVeicoli"), QStringLiteral("1"));
    cliente(QStringLiteral("C7"));
    // V1 has a customer and V2 has none, which gives the two ways a known vehicle can act on the
    // customer box.
    sql("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, MARCA, TARGA) VALUES ('V1', 'C7', 'Iveco', 'AB123CD')");
    sql("INSERT INTO VEICOLI (CODICEVEICOLO, MARCA) VALUES ('V2', 'Fiat')");
    const qint64 id = testataFattura(false);
    TFrameFattureEdit2& t = modifica(id);
    ASSERT_TRUE(t.GestioneVeicoli);
    t.EditCodiceVeicolo->setText(QStringLiteral("V1"));
    // Called in place of waiting for the timer; it decodes make and plate but does not hook the
    // customer, which happens on leaving the box.
    t.TimerVeicoloTimer();
    EXPECT_EQ(t.StaticMarca->text() + "|" + t.StaticTarga->text(), QStringLiteral("Iveco|AB123CD"));
    t.EditCodiceVeicoloExit();
    EXPECT_EQ(t.EditCodiceCliente->text(), QStringLiteral("C7"));
    EXPECT_EQ(t.CodiceClienteAgganciato, QStringLiteral("C7"));
    EXPECT_EQ(t.StaticRagSoc->text(), QString());   // the display follows on its own timer
    // Leaving the same vehicle again hooks nothing.
    t.EditCodiceCliente->setText(QStringLiteral("altro"));
    t.EditCodiceVeicoloExit();
    EXPECT_EQ(t.EditCodiceCliente->text(), QStringLiteral("altro"));
    // A vehicle without customer empties the customer box.
    t.EditCodiceVeicolo->setText(QStringLiteral("V2"));
    // The make of V1 goes as soon as the code changes, before any decoding of V2.
    EXPECT_TRUE(t.StaticMarca->text().isEmpty());
    // Return in the box hooks just as leaving it does.
    t.EditCodiceVeicoloKeyDown(Qt::Key_Return);
    EXPECT_EQ(t.EditCodiceCliente->text(), QString());
    EXPECT_EQ(t.CodiceVeicoloAgganciato, QStringLiteral("V2"));
    // A code that names no vehicle keeps the customer.
    t.EditCodiceCliente->setText(QStringLiteral("C7"));
    t.EditCodiceVeicolo->setText(QStringLiteral("V9"));
    t.EditCodiceVeicoloExit();
    EXPECT_EQ(t.EditCodiceCliente->text(), QStringLiteral("C7"));
    // The unknown code is remembered as hooked although it changed nothing, so leaving the box
    // again has nothing new to handle.
    EXPECT_EQ(t.CodiceVeicoloAgganciato, QStringLiteral("V9"));

    plat::ScriptedMessages msg;
    t.ButtonEditaVeicoloClick();
    // Told first; the register is asked for all the same (this test has none).
    ASSERT_FALSE(msg.texts().isEmpty());
    // Looks at the first message alone, because the request for the register may add others after
    // it.
    EXPECT_EQ(msg.texts().first(), QStringLiteral("Attenzione: codice veicolo inesistente"));
    EXPECT_EQ(t.EditCodiceVeicolo->text(), QStringLiteral("V9"));
}

// Covers the name without going through the page: no agency adds no " Ag. ", a short one is joined
// whole, and the long one stops at 55 characters.
TEST_F(CampiTestataFattura, BankNameIsCutToTheHeaderColumn)
{
    const struct {
        const char *descrizione, *agenzia, *atteso;
    } casi[] = {
        {"Banca Uno", "", "Banca Uno"},
        {"Banca Uno", "Centro", "Banca Uno Ag. Centro"},
        {"Banca Agricola Mantovana", "Suzzara Centro e Periferie Nord", "Banca Agricola Mantovana Ag. Suzzara Centro e Periferie"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(NomeBancaTestata(QString::fromLatin1(c.descrizione), QString::fromLatin1(c.agenzia)),
                  QString::fromLatin1(c.atteso));
}

} // namespace

namespace {

// ---------------------------------------------------------------- registration data

TEST_F(CampiTestataFattura, RegistrationProposalFillsOnlyEmptyFields)
{
    // The proposal is one above the highest protocol of the invoice's year: 17 in 2024 gives 18.
    // The 40 belongs to 2023; if years were mixed the answer would be 41.
    const qint64 vecchia = testataFattura(true, QStringLiteral("0001"), QDate(2024, 3, 1));
    sql(QStringLiteral("UPDATE FATTURECAR SET NPROTOCOLLO = 17 WHERE ID = %1").arg(vecchia));
    const qint64 altroAnno = testataFattura(true, QStringLiteral("0002"), QDate(2023, 3, 1));
    sql(QStringLiteral("UPDATE FATTURECAR SET NPROTOCOLLO = 40 WHERE ID = %1").arg(altroAnno));
    const qint64 id = testataFattura(true, QStringLiteral("0003"), QDate(2024, 7, 1));
    TFrameFattureEdit2& t = modifica(id, true);
    // With this setting at "0" the proposed registration date is today's, not the 1 July 2024 of
    // the invoice.
    impostazioneUtente(t, QStringLiteral("PropostaDataRegistrazCarico"), QStringLiteral("0"));
    t.ButtonProponiNProtocolloClick();
    EXPECT_EQ(t.EditNProtocollo->text(), QStringLiteral("18"));
    EXPECT_EQ(t.EditDataRegistrazione->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // A filled field keeps its value; the empty ones are proposed.
    t.EditNProtocollo->setText(QStringLiteral("5"));
    // Only the date is emptied, so one click has to leave the 5 alone and still fill its
    // neighbour.
    t.EditDataRegistrazione->clear();
    t.ButtonProponiNProtocolloClick();
    EXPECT_EQ(t.EditNProtocollo->text(), QStringLiteral("5"));
    EXPECT_FALSE(t.EditDataRegistrazione->text().isEmpty());
}

TEST_F(CampiTestataFattura, RegistrationOptionsOpenOnTheUsersSetting)
{
    const qint64 id = testataFattura(true);
    TFrameFattureEdit2& t = modifica(id, true);
    struct Caso {
        const char* memorizzato;
        int voce;            // the item the dialog opens on
        bool conferma;
        const char* atteso;  // stored afterwards
    };
    // "9", "7" and "" name no item, so the dialog opens on item 0. Confirming stores that 0 over
    // the odd value, while leaving without confirming keeps the "7" as it was.
    const Caso casi[] = {
        {"2", 2, true, "2"}, {"1", 1, true, "1"}, {"9", 0, true, "0"}, {"7", 0, false, "7"}, {"", 0, true, "0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.memorizzato);
        impostazioneUtente(t, QStringLiteral("PropostaDataRegistrazCarico"), QString::fromLatin1(c.memorizzato));
        // Set again in each round because a confirmed round stores "0" here, and the next one
        // expects to find the box ticked.
        impostazioneUtente(t, QStringLiteral("AssDatiRegCaricoDaLista"), QStringLiteral("1"));
        // No item has this index, so it would show that the dialog never opened.
        int aperta = -1;
        bool spuntata = false;
        // Runs while the dialog is open, so it has to exist before the click. The cast to a
        // reference throws if another form opens instead.
        plat::ModalDriver d([&](plat::Form& f) {
            auto& o = dynamic_cast<TOpzioniPropDatiRegForm&>(f);
            aperta = o.TipoDataReg();
            spuntata = o.CheckAssDatiRegCaricoDaLista->isChecked();
            // Unticked in confirmed and unconfirmed rounds alike; that is how the unconfirmed one
            // shows that the change on screen was not stored.
            o.CheckAssDatiRegCaricoDaLista->setChecked(false);
            if (c.conferma) o.Buttonok->click();
        });
        t.ButtonOpzioniPropDatiRegistrazioneClick();
        EXPECT_EQ(aperta, c.voce);
        EXPECT_TRUE(spuntata);
        EXPECT_EQ(ctx(t).ValoreTabX(QStringLiteral("PropostaDataRegistrazCarico"), true), QString::fromLatin1(c.atteso));
        EXPECT_EQ(ctx(t).ValoreTabX(QStringLiteral("AssDatiRegCaricoDaLista"), true),
                  c.conferma ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

} // namespace
