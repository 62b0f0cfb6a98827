// The receipt header page on a temporary archive, through the window: the
// store's refusals, the customer's defaults by "TipoAssCliForDoc" and its
// invoice holder, a blocked customer typed, a company QR code captured in
// the customer box, a vehicle's customer, and the date and number dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "documents/core/soggetti/DefaultCliente.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/header/FrameCorrispEdit2.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/ui/dialogs/EditData.h"

using namespace warf;

namespace {

// Builds the JSON text that a company QR code yields, with `piva` in the place of %1. The tax code
// is left empty and the rest is constant, so the cases differ only in the VAT number. The two raw
// literals are joined at compile time: the first ends with a comma and the second goes on with the
// next key, so neither can be cut elsewhere without breaking the JSON.
QString codiceQr(const QString& piva)
{
    return QStringLiteral(R"({"anag":{"cf":"","piva":"%1","denom":"Bar Po","domFisc":{"prov":"MI","cap":"20100",)"
                          R"("com":"Milano","ind":"Via Po 3","naz":"IT"}},"SDI":{"pec":"bar@pec.it","cod":"ABC1234"}})")
        .arg(piva);
}

// Works through the fixture's window and not on a page of its own, because "&Memorizza" and
// "&Annulla" are handled by the window.
class FrameCorrispEdit2Test : public testing_support::ArchivioCorrisp {
protected:
    // The window shown, its header page open on a new receipt of CO1 (or,
    // with `numero`, on that receipt of CO1).
    TFrameCorrispEdit2& testata(const QString& numero = QString())
    {
        TCorrispForm& f = finestra();
        // Must come before the checks: isVisible() holds only when the ancestors are shown too.
        f.show();
        if (numero.isEmpty()) {
            f.FrameCorrispEdit1_1->ButtonNuovo->click();
        } else {
            // The header edits the current row of the window's list, so the list has to stand on
            // the receipt before Modifica is clicked. EXPECT and not ASSERT, since a fatal
            // assertion cannot be used in a function that returns a value.
            EXPECT_TRUE(f.Posiziona(idCorrisp(QStringLiteral("CO1"), numero)));
            f.FrameCorrispEdit1_1->ButtonEdit->click();
        }
        EXPECT_NE(f.StatoTestata(), 0);
        return *f.FrameCorrispEdit2_1;
    }
    // The customer typed into the box and the box left.
    void digitaCliente(TFrameCorrispEdit2& t, const QString& codice)
    {
        // setText() does not emit editingFinished, so the exit handler is called by hand on the
        // next line.
        t.EditCodiceCliente->setText(codice);
        t.EditCodiceClienteExit();
    }
};

// Spoils one field at a time and expects one message, the focus on that field and no write at all;
// the last part then stores good values through the same button, which shows that the refusals
// came from the values and not from the receipt.
TEST_F(FrameCorrispEdit2Test, StoreRefusesWhatItsColumnsCannotTakeWithTheFocusOnTheField)
{
    // Written before the page is opened, since the vehicle panel is expected to be visible
    // straight after the opening.
    impostazione(QStringLiteral("AbilitaGestioneVeicoli"), QStringLiteral("1"));
    const qint64 id = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    TFrameCorrispEdit2& t = testata(QStringLiteral("0014"));
    ASSERT_TRUE(t.PanelVeicoli->isVisible());
    const struct Caso {
        const char* nome;
        std::function<void(TFrameCorrispEdit2&)> digita;
        const char* messaggio;
        // Each case pairs the edit that spoils a field with the control that must hold the focus
        // after the refusal.
        std::function<QWidget*(TFrameCorrispEdit2&)> campo;
    } casi[] = {
        {"no type", [](TFrameCorrispEdit2& t) { t.ComboTipoDoc->setCurrentIndex(0); },
         "Attenzione: è necessario specificare un tipo documento", [](TFrameCorrispEdit2& t) { return t.ComboTipoDoc; }},
        {"Km with decimals", [](TFrameCorrispEdit2& t) { t.EditKm->setText(QStringLiteral("12,5")); },
         "Inserire un valore numerico valido per i Km", [](TFrameCorrispEdit2& t) { return t.EditKm; }},
        {"payment not a whole number", [](TFrameCorrispEdit2& t) { t.EditPagamento->setText(QStringLiteral("3a")); },
         "Attenzione: il codice pagamento deve essere un numero intero",
         [](TFrameCorrispEdit2& t) { return t.EditPagamento; }},
        {"another customer's vehicle", [](TFrameCorrispEdit2& t) { t.EditCodiceVeicolo->setText(QStringLiteral("AUTO2")); },
         "Attenzione: il veicolo è collegato ad un altro cliente",
         [](TFrameCorrispEdit2& t) { return t.EditCodiceVeicolo; }},
        {"a vehicle code that names none", [](TFrameCorrispEdit2& t) { t.EditCodiceVeicolo->setText(QStringLiteral("AUTO9")); },
         "Attenzione: codice veicolo inesistente", [](TFrameCorrispEdit2& t) { return t.EditCodiceVeicolo; }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Loads the receipt again, so that the bad value of the case before does not stay and
        // raise its own message in place of the one expected here.
        t.SettaPerEditazione();
        c.digita(t);
        // A valid change beside the bad one. If the UPDATE ran in spite of the message, the
        // country would reach NAZIONEDEST; the column still being empty proves that nothing was
        // written.
        t.EditNazioneDest->setText(QStringLiteral("Nuova"));
        messaggi.clear();
        t.ButtonMemorizza->click();
        // Compares the whole list, so a second message fails the case as well as a wrong one.
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(t.window()->focusWidget(), c.campo(t));
        EXPECT_EQ(colonna(id, "NAZIONEDEST"), QString());
    }
    // Whole numbers are stored as numbers, quotes in texts as accents.
    t.SettaPerEditazione();
    // The leading blank is intended: " 3" has to be accepted and stored as 3, while "3a" above is
    // refused.
    t.EditPagamento->setText(QStringLiteral(" 3"));
    t.EditKm->setText(QStringLiteral("120"));
    // AUTO1 passes the check that refuses AUTO2 for this same receipt, whose customer is not the
    // one tied to AUTO2.
    t.EditCodiceVeicolo->setText(QStringLiteral("AUTO1"));
    t.EditCittaDest->setText(QStringLiteral("Sant'Anna"));
    messaggi.clear();
    t.ButtonMemorizza->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(colonna(id, "CODICEPAGAMENTO") + QLatin1Char('|') + colonna(id, "KM") + QLatin1Char('|') +
                  colonna(id, "CODICEVEICOLO") + QLatin1Char('|') + colonna(id, "CITTADEST"),
              QString::fromUtf8("3|120|AUTO1|Sant´Anna"));
}

// Both rules start from the same typed values: an address and a payment are there, the city is
// empty. Filling the gaps keeps "Via Mia 9" and 7 and takes only the city; replacing takes "Via Po
// 1" and the payment too. The city becomes Torino in both runs.
TEST_F(FrameCorrispEdit2Test, CustomerDefaultsFillTheGapsOrReplaceAllByTheCompanyRule)
{
    // The invoice holder of 1700.
    sql(QStringLiteral("UPDATE CLIENTI SET CODICEPAGAMENTO = '4', VETTOREABITUALE = 'V2', AGENTE = 'AG2' WHERE CODICE = '1000'"));
    for (const bool sovrastante : {false, true}) {
        SCOPED_TRACE(sovrastante);
        // Without the row the rule is to fill the gaps, which is the first run. The delete also
        // clears any setting left by a run before.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'TipoAssCliForDoc'"));
        if (sovrastante) impostazione(QStringLiteral("TipoAssCliForDoc"), QStringLiteral("SOVRASTANTE"));
        TFrameCorrispEdit2& t = testata();
        t.EditIndirizzoDest->setText(QStringLiteral("Via Mia 9"));
        t.EditPagamento->setText(QStringLiteral("7"));
        digitaCliente(t, QStringLiteral("1700"));
        EXPECT_EQ(t.MemoRagSocDest->toPlainText(), QStringLiteral("Neri magazzino"));
        EXPECT_EQ(t.EditIndirizzoDest->text(), sovrastante ? QStringLiteral("Via Po 1") : QStringLiteral("Via Mia 9"));
        EXPECT_EQ(t.EditCittaDest->text(), QStringLiteral("Torino"));
        // The holder's values come last, by the same rule.
        EXPECT_EQ(t.EditPagamento->text(), sovrastante ? QStringLiteral("4") : QStringLiteral("7"));
        // An empty holder field takes the customer's holder.
        EXPECT_EQ(t.EditCodiceIntestatarioFattura->text(), QStringLiteral("1000"));
        // When only gaps are filled, customer 1700 comes first and sets V1 and AG1, so the holder
        // finds no gap left. When all is replaced, the holder comes after the customer and V2 and
        // AG2 win.
        EXPECT_EQ(t.Valori.Vettore + QLatin1Char('|') + t.Valori.TrasportoACura + QLatin1Char('|') + t.Valori.Agente,
                  sovrastante ? QStringLiteral("V2|VETTORE|AG2") : QStringLiteral("V1|VETTORE|AG1"));
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
        // Leaves the header, so that the next run can click Nuovo from the list again.
        t.ButtonAnnulla->click();
    }
}

// The holder typed is 1500 while customer 1700 has 1000, so the page has to ask. Yes puts 1000 in
// the box, No keeps 1500; an empty box, as in the test before, is filled without a question.
TEST_F(FrameCorrispEdit2Test, AnotherHolderIsReplacedOnlyWhenConfirmed)
{
    for (const bool si : {false, true}) {
        SCOPED_TRACE(si);
        TFrameCorrispEdit2& t = testata();
        t.EditCodiceIntestatarioFattura->setText(QStringLiteral("1500"));
        messaggi.clear();
        // Set before the box is left, because the question is asked inside the exit handler.
        messaggi.answer(si ? plat::mrYes : plat::mrNo);
        digitaCliente(t, QStringLiteral("1700"));
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Confermare sostituzione intestatario fattura?")});
        EXPECT_EQ(t.EditCodiceIntestatarioFattura->text(), si ? QStringLiteral("1000") : QStringLiteral("1500"));
        t.ButtonAnnulla->click();
    }
}

// Beyond the message, nothing of customer 1600 may remain. The hooked code must stay empty:
// leaving the box with the code hooked last takes nothing again, so a refused code recorded there
// would pass when typed a second time.
TEST_F(FrameCorrispEdit2Test, ABlockedCustomerTypedIsRefusedBeforeItsDefaults)
{
    TFrameCorrispEdit2& t = testata();
    digitaCliente(t, QStringLiteral("1600"));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: cliente Verdi Snc bloccato")});
    EXPECT_TRUE(t.EditCodiceCliente->text().isEmpty());
    EXPECT_EQ(t.window()->focusWidget(), t.EditCodiceCliente);
    EXPECT_TRUE(t.EditCodiceIntestatarioFattura->text().isEmpty());
    EXPECT_TRUE(t.ClienteAgganciato.isEmpty());
}

// A typed code that names no customer is told; the code stays to be
// mended and nothing of a customer is taken.
TEST_F(FrameCorrispEdit2Test, ATypedUnknownCustomerIsTold)
{
    // Here the hook is not looked at: what counts is that the code stays in the box, unlike the
    // blocked customer's, which is removed.
    TFrameCorrispEdit2& t = testata();
    messaggi.clear();
    digitaCliente(t, QStringLiteral("ZZZZ"));
    EXPECT_EQ(messaggi.texts(), QStringList{kClienteImpostatoInesistente});
    EXPECT_EQ(t.EditCodiceCliente->text(), QStringLiteral("ZZZZ"));
    EXPECT_TRUE(t.EditCodiceIntestatarioFattura->text().isEmpty());
    t.ButtonAnnulla->click();
}

// Each text typed into the box is one outcome of the capture: one customer found, several found, a
// blocked one, and a text that is not JSON. In all four the box ends empty and one message is
// shown.
TEST_F(FrameCorrispEdit2Test, AQrTextLeavesTheBoxWithTheCaptureAnswer)
{
    const QString piva = QStringLiteral("00743110157");
    sql(QStringLiteral("UPDATE CLIENTI SET PI = '%1' WHERE CODICE = '1700'").arg(piva));
    // The VAT numbers are spread to force the outcomes: one belongs to 1700 alone, one is shared
    // by 1000 and 1500, one belongs to the blocked 1600.
    sql(QStringLiteral("UPDATE CLIENTI SET PI = '11111111111' WHERE CODICE IN ('1000', '1500')"));
    sql(QStringLiteral("UPDATE CLIENTI SET PI = '22222222222' WHERE CODICE = '1600'"));
    const struct {
        QString testo;
        const char* messaggio;
    } casi[] = {
        // One free customer: the registration compares the code with it.
        {codiceQr(piva), "Ragione sociale trovata: Neri Sas"},
        {codiceQr(QStringLiteral("11111111111")), "Attenzione: cliente presente più volte. Effettuare selezione manuale"},
        {codiceQr(QStringLiteral("22222222222")), "Attenzione: cliente bloccato. Non è ammessa la produzione di documenti"},
        {QStringLiteral("{non è json}"), "Formato QR Code non valido"},
    };
    // One page serves all the cases, as each must leave the customer box empty for the next.
    TFrameCorrispEdit2& t = testata();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.messaggio);
        messaggi.clear();
        digitaCliente(t, c.testo);
        EXPECT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(" | ").toStdString();
        EXPECT_GE(messaggi.find(QString::fromUtf8(c.messaggio)), 0) << messaggi.texts().join(" | ").toStdString();
        EXPECT_TRUE(t.EditCodiceCliente->text().isEmpty());
    }
    // The archive starts with four customers; the same count at the end shows that no capture
    // registered a new one.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM CLIENTI")), QStringLiteral("4"));
}

// Only the vehicle is typed. Its customer has to arrive in the box already hooked, with the
// destination defaults, as if the code had been typed there.
TEST_F(FrameCorrispEdit2Test, AVehicleBringsItsCustomerAndItsDefaults)
{
    impostazione(QStringLiteral("AbilitaGestioneVeicoli"), QStringLiteral("1"));
    TFrameCorrispEdit2& t = testata();
    t.EditCodiceVeicolo->setText(QStringLiteral("AUTO2"));
    t.EditCodiceVeicoloExit();
    EXPECT_EQ(t.EditCodiceCliente->text(), QStringLiteral("1700"));
    EXPECT_EQ(t.ClienteAgganciato, QStringLiteral("1700"));
    EXPECT_EQ(t.MemoRagSocDest->toPlainText(), QStringLiteral("Neri magazzino"));
    // The plate and the other labels are filled by the timer's handler; calling it directly spares
    // the test from waiting for the delay.
    t.TimerVeicoloTimer();
    EXPECT_EQ(t.StaticTarga->text(), QStringLiteral("EF456GH"));
}

TEST_F(FrameCorrispEdit2Test, PaymentLookUpAsksTheUniversalSearchOnTheCompanyArchive)
{
    QStringList richieste;
    QString risposta;
    // Declared after the two strings that the replacement captures by reference, so it is
    // destroyed before them: the hook is removed while they still exist, even when an ASSERT
    // leaves the test early.
    struct Ripristina {
        ~Ripristina() { RicercaAzinelSostituibile() = {}; }
    } ripristina;
    // Stands in for the universal search: it records the request and answers with `risposta`. True
    // with an empty answer is the case of a search closed without a choice.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& out) {
        richieste << r;
        out = risposta;
        return true;
    };
    TFrameCorrispEdit2& t = testata();
    t.EditPagamento->setText(QStringLiteral("3"));
    t.ButtonPagamentoClick();
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("3")) << "nothing chosen leaves the code typed";
    ASSERT_EQ(richieste.size(), 1);
    // Looks for parts of the request and not for the whole text, so other elements may change
    // freely. The last part shows that the code already in the box is passed on as the starting
    // value.
    for (const char* parte : {"<NomeTabella>PAGAMENT</NomeTabella>", "<IBDatabase>1</IBDatabase>",
                              "<SituazioneForm>53</SituazioneForm>", "<SituazioneZynGrid>54</SituazioneZynGrid>",
                              "<ValoreCampo>3</ValoreCampo>"})
        EXPECT_TRUE(richieste[0].contains(QString::fromLatin1(parte))) << parte << " in " << richieste[0].toStdString();
    risposta = QStringLiteral("4");
    t.ButtonPagamentoClick();
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("4"));
}

// Two different clashes: 0020 takes both the number and the date of 0014, then 0014 takes the
// number of 0020 on another date. The second message names the date of the receipt found,
// 10/01/2025, and not the one typed.
TEST_F(FrameCorrispEdit2Test, ANumberTakenOnTheLineKeepsTheDialogOpen)
{
    const struct {
        const char* receipt;
        const char* data;
        const char* numero;
        const char* messaggio;
    } casi[] = {
        {"0020", "03/03/2025", "0014", "Attenzione: esiste già un documento n° 0014 in data 03/03/2025"},
        {"0014", "03/03/2025", "0020", "Attenzione: esiste già un documento n° 0020 per la linea CO1 in data 10/01/2025"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.messaggio);
        TFrameCorrispEdit2& t = testata(QString::fromLatin1(c.receipt));
        const QString prima = t.EditNDocumento->text();
        bool apertoDopo = false;
        messaggi.clear();
        {
            // Set up before the click, because the click opens a modal dialog and does not return
            // until it is closed.
            plat::ModalDriver d([&](plat::Form& w) {
                auto& dlg = static_cast<TCambioDataNumDocForm&>(w);
                dlg.EditDataDoc->setText(QString::fromLatin1(c.data));
                dlg.EditNumeroDoc->setText(QString::fromLatin1(c.numero));
                dlg.ButtonOk->click();
                // mrNone after OK means that the check refused and the dialog is still open.
                // Cancel then closes it; without that the click on the header's button would never
                // return.
                apertoDopo = dlg.modalResult() == plat::mrNone;
                dlg.ButtonCancel->click();
            });
            t.ButtonDataDocumento->click();
        }
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_TRUE(apertoDopo);
        EXPECT_EQ(t.EditNDocumento->text(), prima);
        t.ButtonAnnulla->click();
    }
    // A number free on the line: taken by the header, stored by Memorizza.
    TFrameCorrispEdit2& t = testata(QStringLiteral("0020"));
    {
        plat::ModalDriver d([&](plat::Form& w) {
            auto& dlg = static_cast<TCambioDataNumDocForm&>(w);
            // The date is left as it stands, so only the number is changed.
            dlg.EditNumeroDoc->setText(QStringLiteral("0099"));
            dlg.ButtonOk->click();
        });
        t.ButtonDataDocumento->click();
    }
    // The dialog changes the header alone; the receipt can be found under 0099 only once the
    // header has been stored.
    t.ButtonMemorizza->click();
    EXPECT_NE(idCorrisp(QStringLiteral("CO1"), QStringLiteral("0099")), 0);
}

} // namespace
