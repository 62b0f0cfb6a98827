// The header page of the invoice editor on a temporary archive: the checks
// of the store, what it writes and when it recomputes the totals, a write
// that fails, the instalments that forbid a change, and the hook of a
// customer (invoice holder, discount, letter of intent, QR code) or of a
// supplier (currency).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/header/FrameFattureEdit2.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/format/Format.h"
#include "testing/documents/FinestraFattureProva.h"

using namespace warf;

namespace {

// Shared by the QR text and by the customers QX and QL, so that one code finds a blocked customer
// and a free one.
const QString kPiva = QStringLiteral("00743110157");

// Builds the text a scanner would type into the code box. The VAT number is the one part that
// varies and takes the place of %1; the two raw strings join into a single JSON object.
QString codiceQr(const QString& piva)
{
    return QStringLiteral(R"({"anag":{"cf":"","piva":"%1","denom":"Bar Po","domFisc":{"prov":"MI","cap":"20100",)"
                          R"("com":"Milano","ind":"Via Po 3","naz":"IT"}},"SDI":{"pec":"bar@pec.it","cod":"ABC1234"}})")
        .arg(piva);
}

// Gives the tests a header page on a new or a stored invoice and reads back from the archive what
// the store wrote. Most tests set the page, type into it, queue the answers to its questions and
// then compare messages, boxes and row.
class TestataFatture : public testing_support::FinestraFattureProva {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        FinestraFattureProva::SetUp();
    }
    // The header page of a new window on the invoice `id`: as the window
    // shows it for a new header, or for the list's current one.
    TFrameFattureEdit2& nuova(qint64 id, bool acquisto = false)
    {
        // No Posiziona is needed here, unlike in modifica, because SettaPerInserimento is given
        // the id.
        TFrameFattureEdit2& t = testata(finestra(acquisto));
        t.SettaPerInserimento(QString::number(id));
        t.AbilitaControlli(true);
        return t;
    }
    TFrameFattureEdit2& modifica(qint64 id, bool acquisto = false)
    {
        // The window is moved to the invoice first, as SettaPerEditazione loads the one it stands
        // on.
        TFattureForm& f = finestra(acquisto);
        EXPECT_TRUE(f.Posiziona(id));
        TFrameFattureEdit2& t = testata(f);
        t.SettaPerEditazione();
        t.AbilitaControlli(true);
        return t;
    }
    // What the store writes of a header, as one text.
    QString scritto(qint64 id, const QString& tabella = QStringLiteral("FATTURE"))
    {
        // In SQL a NULL joined to a text makes the whole text NULL, so one empty column would hide
        // the other five. The "~" avoids that and also keeps NULL apart from an empty text.
        return val(QStringLiteral("SELECT COALESCE(NDOCUMENTO, '~') || '|' || COALESCE(CAST(DATADOCUMENTO AS VARCHAR(12)), "
                                  "'~') || '|' || COALESCE(TIPODOCUMENTO, '~') || '|' || COALESCE(CAST(PERCSCONTO AS "
                                  "VARCHAR(20)), '~') || '|' || COALESCE(BOLLO, '~') || '|' || COALESCE(PAGAMENTO, '~') "
                                  "FROM %1 WHERE ID = %2")
                       .arg(tabella)
                       .arg(id));
    }
    // Stores the way the window does, with the id as text. The mode matters when the write fails:
    // a new header is then removed, an edited one stays.
    static bool salva(TFrameFattureEdit2& t, qint64 id, TModoTestata modo)
    {
        return t.Memorizza(QString::number(id), modo);
    }
};

// Each refusal shows its own messages and writes nothing: the header stays
// as the window inserted it.
TEST_F(TestataFatture, StoreChecksRefuseWithTheirMessageAndWriteNothing)
{
    impostazione(QStringLiteral("AbilitaGestioneVeicoli"), QStringLiteral("1"));
    // Makes line FT1 expect six digits, so "00045" and "0031" raise the question and "123456-X"
    // does not.
    sql("UPDATE LINEE SET NCIFRENUMDOC = 6 WHERE NOME = 'FT1'");
    // Takes number 0031 on the same line and in the same year as the invoice under test, though on
    // another day.
    testataFattura(false, QStringLiteral("0031"), QDate(2024, 2, 3));
    const qint64 id = testataFattura(false, QStringLiteral("123456-X"), QDate(2024, 10, 14));
    // The vehicle belongs to C9, which is not the customer of the header; V9 in a later case is
    // left out of the table.
    sql("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE) VALUES ('V1', 'C9')");
    const QString prima = scritto(id);
    // Counted as well as compared: a refused new header must neither vanish nor leave a second one
    // behind.
    const QString fatture = val("SELECT COUNT(*) FROM FATTURE");

    const QString domandaCifre = QStringLiteral("Attenzione: la linea corrente prevede 6 cifre per il numero documento.\r"
                                                "Continuare lo stesso?");
    struct Caso {
        const char* nome;
        std::function<void(TFrameFattureEdit2&)> pagina;
        std::vector<int> risposte;
        QStringList messaggi;
    };
    // Each case spoils one value, answers the questions it expects and lists all the messages in
    // order. For "0031" the Yes to the digits question leads on to the search for the same number,
    // hence two messages; for "00045" the No ends the store at once.
    const std::vector<Caso> casi = {
        {"no type", [](TFrameFattureEdit2& t) { t.ComboTipoDoc->setCurrentIndex(0); }, {},
         {QStringLiteral("Attenzione: è necessario specificare un tipo documento")}},
        {"digits the line does not expect",
         [](TFrameFattureEdit2& t) { t.EditNDocumento->setText(QStringLiteral("00045")); }, {plat::mrNo}, {domandaCifre}},
        {"number of the line in the same year",
         [](TFrameFattureEdit2& t) { t.EditNDocumento->setText(QStringLiteral("0031")); }, {plat::mrYes},
         {domandaCifre, QStringLiteral("Attenzione: esiste già un documento n° 0031 per la linea FT1 in data 03/02/2024")}},
        // "123456-X" has the six digits: no question before the refusals below.
        {"km", [](TFrameFattureEdit2& t) { t.EditKm->setText(QStringLiteral("7x")); }, {},
         {QStringLiteral("Inserire un valore numerico valido per i Km")}},
        {"vehicle of another customer", [](TFrameFattureEdit2& t) { t.EditCodiceVeicolo->setText(QStringLiteral("V1")); },
         {}, {QStringLiteral("Attenzione: il veicolo è collegato ad un altro cliente")}},
        {"unknown vehicle", [](TFrameFattureEdit2& t) { t.EditCodiceVeicolo->setText(QStringLiteral("V9")); }, {},
         {QStringLiteral("Attenzione: codice veicolo inesistente")}},
        {"discount", [](TFrameFattureEdit2& t) { t.EditPercSconto->setText(QStringLiteral("5%")); }, {},
         {QStringLiteral("Inserire un valore numerico valido per % Sconto")}},
        {"start date", [](TFrameFattureEdit2& t) { t.EditDecorrenzaPagamento->setText(QStringLiteral("31/02/2024")); }, {},
         {QStringLiteral("Inserire una data valida per Decorr. Pag.")}},
    };
    TFrameFattureEdit2& t = nuova(id);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Loads the page afresh, since the value spoiled in the previous round would otherwise be
        // refused before the new one.
        t.SettaPerInserimento(QString::number(id));
        t.EditPagamento->setText(QStringLiteral("21"));
        c.pagina(t);
        // A new script for each case, so that neither answers nor messages pass from one to the
        // next.
        plat::ScriptedMessages msg;
        for (int r : c.risposte) msg.answer(r);
        EXPECT_FALSE(salva(t, id, TModoTestata::Nuovo));
        EXPECT_EQ(msg.texts(), c.messaggi);
        EXPECT_EQ(scritto(id), prima);
        EXPECT_EQ(val("SELECT COUNT(*) FROM FATTURE"), fatture);
    }
}

TEST_F(TestataFatture, PurchaseProtocolAndRegistrationMustBeWholeNumbers)
{
    const qint64 id = testataFattura(true);
    TFrameFattureEdit2& t = nuova(id, true);
    // Pointers to boxes of the page stay good through the loop because the same page is set again,
    // not replaced.
    const std::pair<QLineEdit*, QString> casi[] = {
        {t.EditNProtocollo, QStringLiteral("Inserire un valore numerico valido per N. Protocollo")},
        {t.EditNRegistrazione, QStringLiteral("Inserire un valore numerico valido per N. Registrazione")},
    };
    for (const auto& [campo, messaggio] : casi) {
        t.SettaPerInserimento(QString::number(id));
        campo->setText(QStringLiteral("12a"));
        plat::ScriptedMessages msg;
        EXPECT_FALSE(salva(t, id, TModoTestata::Nuovo));
        EXPECT_EQ(msg.texts(), QStringList{messaggio});
        // Counts 1 when the header is still there and has no protocol, so it catches both a
        // removal and a partial write.
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR WHERE ID = %1 AND NPROTOCOLLO IS NULL").arg(id)),
                  QStringLiteral("1"));
    }
    t.SettaPerInserimento(QString::number(id));
    // The blanks around the number are accepted and dropped: 12 is what reaches the column.
    t.EditNProtocollo->setText(QStringLiteral(" 12 "));
    t.EditNRegistrazione->setText(QStringLiteral("7"));
    plat::ScriptedMessages msg;
    // The messages are printed on failure, since the refusal text tells which check stopped the
    // store.
    EXPECT_TRUE(salva(t, id, TModoTestata::Nuovo)) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT NPROTOCOLLO || '/' || NREGISTRAZIONE FROM FATTURECAR WHERE ID = %1").arg(id)),
              QStringLiteral("12/7"));
}

// Texts are bound as typed (quotes of names as accents), the stamp follows
// the amounts outside the VAT base, and the totals are recomputed only when
// one of the seven amounts that feed them was given.
TEST_F(TestataFatture, StoredValuesAndTheTotalsOfANewHeader)
{
    const qint64 conSconto = testataFattura(false, QStringLiteral("0001"));
    const qint64 senzaImporti = testataFattura(false, QStringLiteral("0002"));
    for (qint64 id : {conSconto, senzaImporti}) {
        rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Descr ART1"), 1, 100);
        // A total that one row of 100 cannot give. If it is still 999 after the store the totals
        // were not recomputed; if it is 90 they were.
        sql(QStringLiteral("UPDATE FATTURE SET TOTALEIMPONIBILE = 999 WHERE ID = %1").arg(id));
    }
    TFrameFattureEdit2& t = nuova(conSconto);
    t.EditCodiceCliente->setText(QStringLiteral("1000"));
    t.EditPercSconto->setText(QStringLiteral("10"));
    // The one amount outside the VAT base. Having left the stamp choice empty, the page is
    // expected to store "Bollo", as BolloDaImporti answers for a B amount above 0.
    t.EditArticolo15B->setText(QStringLiteral("1,50"));
    // The apostrophe of the bank name is stored as an accent, while the one in the ABI code on the
    // next line is stored as it is; the query below expects both forms.
    t.EditBanca->setText(QStringLiteral("Banca dell'Adda"));
    t.EditCodiceBancaABI->setText(QStringLiteral("1' OR '1"));
    // Index 0 is RAGSOCDEST. The destination has no box on the page, so the test writes to the
    // values the store reads.
    t.Valori.Destinazione[0] = QStringLiteral("Sant'Anna");
    plat::ScriptedMessages msg;
    ASSERT_TRUE(salva(t, conSconto, TModoTestata::Nuovo)) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT BOLLO || '|' || BANCA || '|' || CODICEBANCAABI || '|' || "
                                 "RAGSOCDEST || '|' || TIPOREGIMPOSTAADEBITOTD22 || '|' || ACC || '|' || PAGATO || '|' || "
                                 "CODICECLIENTE FROM FATTURE WHERE ID = %1")
                      .arg(conSconto)),
              QStringLiteral("Bollo|Banca dell´Adda|1' OR '1|Sant´Anna|Da assegnare|0|0|1000"));
    EXPECT_EQ(numero(QStringLiteral("SELECT ARTICOLO15B FROM FATTURE WHERE ID = %1").arg(conSconto)), 1.5);
    // 100 less the 10 per cent discount. The 1,50 does not enter, being outside the VAT base.
    EXPECT_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM FATTURE WHERE ID = %1").arg(conSconto)), 90);
    EXPECT_TRUE(msg.texts().isEmpty());

    // The same page passes to the second invoice, so this also shows that the discount and the
    // stamp of the first do not stay behind.
    t.SettaPerInserimento(QString::number(senzaImporti));
    t.EditCodiceCliente->setText(QStringLiteral("1000"));
    ASSERT_TRUE(salva(t, senzaImporti, TModoTestata::Nuovo));
    // A customer code alone feeds no total, so the invented 999 has to survive the store.
    EXPECT_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM FATTURE WHERE ID = %1").arg(senzaImporti)), 999);
    // Empty choices reach the table as NULL, not as an empty stamp or a discount of 0.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(BOLLO, 'NULL') || IIF(PERCSCONTO IS NULL, 'NULL', 'X') FROM FATTURE WHERE ID = %1")
                      .arg(senzaImporti)),
              QStringLiteral("NULLNULL"));
}

// Under the module's own ledger the dialog takes a number of twenty
// characters, which the header stores; a number of the line in the same
// year keeps the dialog open.
TEST_F(TestataFatture, DateAndNumberDialogChecksBeforeItCloses)
{
    // Comes before the window opens; the limit of twenty characters expected further down depends
    // on this mode.
    impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    // The number the dialog has to refuse: same line and year as the invoice under test.
    testataFattura(false, QStringLiteral("0031"), QDate(2024, 2, 3));
    const qint64 id = testataFattura(false, QStringLiteral("0032"), QDate(2024, 10, 14));
    // 5 characters up to the slash and 15 letters, exactly the twenty allowed.
    const QString lungo = QStringLiteral("0033/ABCDEFGHIJKLMNO");
    TFrameFattureEdit2& t = nuova(id);
    plat::ScriptedMessages msg;
    // The click further down does not return until the dialog closes, so what is done inside it
    // has to be prepared here.
    plat::ModalDriver drv([&](plat::Form& m) {
        auto* d = dynamic_cast<TCambioDataNumDocForm*>(&m);
        // An ASSERT leaves just this lambda, but that is enough to avoid using a null pointer.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->EditNumeroDoc->maxLength(), 20);
        EXPECT_EQ(d->EditNumeroDoc->text(), QStringLiteral("0032"));
        d->EditNumeroDoc->setText(QStringLiteral("0031"));
        d->ButtonOk->click();
        // No result means that the dialog is still open after the refusal, so the next number can
        // be typed into it.
        EXPECT_EQ(m.modalResult(), plat::mrNone);
        d->EditNumeroDoc->setText(lungo);
        d->ButtonOk->click();
    });
    t.ButtonDataDocumento->click();
    EXPECT_EQ(msg.texts(),
              QStringList{QStringLiteral("Attenzione: esiste già un documento n° 0031 per la linea FT1 in data 03/02/2024")});
    EXPECT_EQ(t.EditNDocumento->text(), lungo);
    // Confirming the dialog changes the box and nothing else; the row keeps 0032 until the header
    // is stored.
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO FROM FATTURE WHERE ID = %1").arg(id)), QStringLiteral("0032"));
    ASSERT_TRUE(salva(t, id, TModoTestata::Nuovo));
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO FROM FATTURE WHERE ID = %1").arg(id)), lungo);
}

// A write the engine refuses rolls an edited header back and removes a new
// one; a header another user deleted touches no row and is told so.
TEST_F(TestataFatture, AFailedWriteKeepsAnEditedHeaderAndRemovesANewOne)
{
    const qint64 nuovo = testataFattura(false, QStringLiteral("0001"));
    const qint64 esistente = testataFattura(false, QStringLiteral("0002"));
    const qint64 cancellato = testataFattura(false, QStringLiteral("0003"));
    const QString prima = scritto(esistente);
    // The new header goes first and the stored one second, with the same bad value, so the two
    // outcomes can be compared after the loop.
    for (const auto& [id, modo] : {std::pair{nuovo, TModoTestata::Nuovo}, std::pair{esistente, TModoTestata::Modifica}}) {
        SCOPED_TRACE(int(modo));
        // The page is opened to suit the mode, because the store is told the same mode and acts on
        // it when the write fails.
        TFrameFattureEdit2& t = modo == TModoTestata::Nuovo ? nuova(id) : modifica(id);
        // A good value sent with the bad one: if any part of the write stayed, the payment of the
        // edited header would differ from `prima`.
        t.EditPagamento->setText(QStringLiteral("22"));
        t.Valori.Destinazione[2] = QString(30, QLatin1Char('9'));   // wider than CAPDEST
        plat::ScriptedMessages msg;
        EXPECT_FALSE(salva(t, id, modo));
        ASSERT_EQ(msg.texts().size(), 1);
        EXPECT_TRUE(msg.texts().first().startsWith(QStringLiteral("Errore interno: impossibile memorizzare le modifiche\r")))
            << msg.texts().first().toStdString();
        // The fixed beginning is 53 characters long, so a text of more than 55 carries something
        // after it on the cause.
        EXPECT_GT(msg.texts().first().size(), 55);
        EXPECT_EQ(msg.shown().front().type, plat::MsgType::Error);
    }
    // The new header is gone after its failed write, while the edited one on the next line has all
    // its old values.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE ID = %1").arg(nuovo)), QStringLiteral("0"));
    EXPECT_EQ(scritto(esistente), prima);

    // The page is loaded while the header still exists; deleting it afterwards plays the part of
    // the other user.
    TFrameFattureEdit2& t = modifica(cancellato);
    sql(QStringLiteral("DELETE FROM FATTURE WHERE ID = %1").arg(cancellato));
    // A new transaction for the window, begun after the deletion, so that its write finds no row.
    finestre.back()->Contesto()->IBTransaction1.restart();
    plat::ScriptedMessages msg;
    EXPECT_FALSE(salva(t, cancellato, TModoTestata::Modifica));
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Il record selezionato è già stato cancellato da un altro utente")});
}

// Under the module's own instalments the payment and the amounts, the
// discount among them, stay as stored unless the user may change them.
TEST_F(TestataFatture, InstalmentsForbidAPaymentOrDiscountChangeUnlessAllowed)
{
    impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    const qint64 id = testataFattura(false, QStringLiteral("0001"), QDate(2024, 7, 1));
    // The stored values that the page will be compared with: payment 21, discount 5, total 122.
    sql(QStringLiteral("UPDATE FATTURE SET PAGAMENTO = '21', PERCSCONTO = 5, TOTALEDOCUMENTO = 122 WHERE ID = %1").arg(id));
    // The instalment belongs to the invoice through date, number and line, which repeat those of
    // the header.
    sql("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO) VALUES (1, '2024-07-01', '0001', 'FT1')");
    const QString avviso = QStringLiteral("Attenzione: sono presenti delle scadenze.\r");
    struct Caso {
        const char* nome;
        // A pointer to a member rather than to a box, because the cases are built before the page
        // is opened.
        QLineEdit* TFrameFattureEdit2::*campo;
        const char* testo;
        QString messaggio;
    };
    const Caso casi[] = {
        {"payment", &TFrameFattureEdit2::EditPagamento, "22",
         avviso + QStringLiteral("Per poter cambiare il pagamento è necessario azzerare prima le scadenze")},
        {"discount", &TFrameFattureEdit2::EditPercSconto, "6",
         avviso + QStringLiteral("Per poter cambiare importi è necessario azzerare prima le scadenze")},
    };
    TFrameFattureEdit2& t = modifica(id);
    const QString prima = scritto(id);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Needed between the cases: DifferenzaConScadenze stops at the first difference and looks
        // at the payment before the discount, so a leftover "22" would give the payment message in
        // the discount round.
        t.SettaPerEditazione();
        (t.*c.campo)->setText(QString::fromLatin1(c.testo));
        plat::ScriptedMessages msg;
        EXPECT_FALSE(salva(t, id, TModoTestata::Modifica));
        EXPECT_EQ(msg.texts(), QStringList{c.messaggio});
        EXPECT_EQ(scritto(id), prima);
    }
    // Unchanged, it stores.
    t.SettaPerEditazione();
    // The instalments are still there, so it is the change and not their presence that gets
    // refused.
    EXPECT_TRUE(salva(t, id, TModoTestata::Modifica));

    // Given to the user and not to the whole archive, and followed by a newly opened window rather
    // than by setting the old page again.
    impostazione(QStringLiteral("ModificaFTConScad"), QStringLiteral("1"), utente);
    TFrameFattureEdit2& concesso = modifica(id);
    concesso.EditPagamento->setText(QStringLiteral("22"));
    plat::ScriptedMessages msg;
    EXPECT_TRUE(salva(concesso, id, TModoTestata::Modifica)) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT PAGAMENTO FROM FATTURE WHERE ID = %1").arg(id)), QStringLiteral("22"));
}

// The party of the code box is shown once its decoding timer fires, also
// when the page is set again on the same invoice; a customer whose invoice
// holder is blocked shows the block.
TEST_F(TestataFatture, CodeBoxShowsTheStoredPartyAndTheHoldersBlock)
{
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = '1500' WHERE ID = %1").arg(id));
    TFrameFattureEdit2& t = modifica(id);
    // The second round loads the same code into a box that already holds it. The name must be
    // cleared and the timer started all the same, although the text of the box does not change.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        if (volta) t.SettaPerEditazione();
        EXPECT_TRUE(t.StaticRagSoc->text().isEmpty());
        EXPECT_TRUE(t.TimerCodiceCliente.isActive());
        // Called by hand, so the test does not depend on the delay of the timer.
        t.TimerCodiceClienteTimer();
        EXPECT_EQ(t.StaticRagSoc->text(), QStringLiteral("Bianchi Srl"));
        EXPECT_EQ(t.LabelSegnalazione->text(), QStringLiteral("Cliente bloccato"));
    }
    // Leaving the unchanged box hooks nothing again.
    plat::ScriptedMessages msg;
    // The code in the box equals the hooked one, so the hook and its questions are skipped, and
    // with them any message on the block.
    t.EditCodiceClienteExit();
    EXPECT_TRUE(msg.texts().isEmpty());
    // Eleven characters without "{" are neither decoded nor hooked.
    t.EditCodiceCliente->setText(QStringLiteral("12345678901"));
    // No timer means that the text will not be looked up; the name shown for 1500 is cleared at
    // once.
    EXPECT_FALSE(t.TimerCodiceCliente.isActive());
    EXPECT_TRUE(t.StaticRagSoc->text().isEmpty());
    t.AgganciaCliente();
    EXPECT_TRUE(msg.texts().isEmpty());
    // The hook leaves without effect for such a text, and the last party hooked is still the
    // stored one.
    EXPECT_EQ(t.CodiceClienteAgganciato, QStringLiteral("1500"));
}

// A customer invoiced to its holder: Yes hooks the holder's code, payment
// and bank and sends the goods to the customer's own address; No hooks the
// customer with its first destination.
TEST_F(TestataFatture, HookOfACustomerWithAnInvoiceHolder)
{
    pagamento(QStringLiteral("31"));
    pagamento(QStringLiteral("32"));
    // Holder and customer differ in payment, bank and destination, so each value on the page tells
    // whose data were taken.
    cliente(QStringLiteral("H2"), QStringLiteral("CODICEPAGAMENTO, CODICEBANCA, DESCRIZIONEBANCA, DRAGSOC1"),
            QStringLiteral("'32', 'BH', 'Banca H', 'Magazzino H'"));
    // H1 names H2 as its invoice holder. It also has an address of its own and a first
    // destination, which are the two places the goods may go to.
    cliente(QStringLiteral("H1"),
            QStringLiteral("INTESTATARIOFATTURA, CODICEPAGAMENTO, CODICEBANCA, DESCRIZIONEBANCA, INDIRIZZO, NUMEROCIVICO, "
                           "CAP, CITTA, PROVINCIA, NAZIONE, DRAGSOC1"),
            QStringLiteral("'H2', '31', 'BC', 'Banca C', 'Via Roma', '3', '20100', 'Milano', 'MI', 'Italia', "
                           "'Deposito C'"));
    const qint64 id = testataFattura(false);
    TFrameFattureEdit2& t = nuova(id);
    struct Caso {
        int risposta;
        const char *codice, *pagamento, *banca;
        std::array<QString, 6> destinazione;
    };
    // Yes takes code, payment and bank of H2 but the address of H1, with street and house number
    // joined as "Via Roma, 3". No takes all from H1 and its destination, which has a name alone,
    // so the other five parts are empty. "Magazzino H" must appear in neither case.
    const Caso casi[] = {
        {plat::mrYes, "H2", "32", "BH",
         {QStringLiteral("Cliente H1"), QStringLiteral("Via Roma, 3"), QStringLiteral("20100"), QStringLiteral("Milano"),
          QStringLiteral("MI"), QStringLiteral("Italia")}},
        {plat::mrNo, "H1", "31", "BC", {QStringLiteral("Deposito C"), {}, {}, {}, {}, {}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        // Sets the page on the new header again, so that what the first answer filled in does not
        // count for the second.
        t.SettaPerInserimento(QString::number(id));
        t.EditCodiceCliente->setText(QStringLiteral("H1"));
        plat::ScriptedMessages msg;
        // Queued before the hook, which asks its question while it runs.
        msg.answer(c.risposta);
        t.AgganciaCliente();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Verranno agganciati i dati dell'intestatario")});
        EXPECT_EQ(t.EditCodiceCliente->text(), QString::fromLatin1(c.codice));
        EXPECT_EQ(t.EditPagamento->text(), QString::fromLatin1(c.pagamento));
        EXPECT_EQ(t.EditCodiceBanca->text(), QString::fromLatin1(c.banca));
        EXPECT_EQ(t.Valori.Destinazione, c.destinazione);
        // Follows the code put into the box and not the one typed, so leaving the box afterwards
        // does not ask about the holder again.
        EXPECT_EQ(t.CodiceClienteAgganciato, QString::fromLatin1(c.codice));
    }
    // The holder hooked is the code stored.
    t.SettaPerInserimento(QString::number(id));
    t.EditCodiceCliente->setText(QStringLiteral("H1"));
    plat::ScriptedMessages msg;
    msg.answer(plat::mrYes);
    t.AgganciaCliente();
    ASSERT_TRUE(salva(t, id, TModoTestata::Nuovo));
    // After a Yes the row keeps H2 as customer, while name and street of the destination are those
    // of H1.
    EXPECT_EQ(val(QStringLiteral("SELECT CODICECLIENTE || '|' || RAGSOCDEST || '|' || INDIRIZZODEST FROM FATTURE WHERE ID = %1")
                      .arg(id)),
              QStringLiteral("H2|Cliente H1|Via Roma, 3"));
}

// The discount of payment 2 and customer 5 is 6,9: taken by a header
// without one, asked for over another, and left to the user once the
// invoice has rows.
TEST_F(TestataFatture, HookProposesTheDiscountOfPaymentAndCustomer)
{
    // The two discounts are applied one after the other: 100 less 2 per cent is 98, less 5 per
    // cent is 93,1, so the whole discount is 6,9 and not 7.
    pagamento(QStringLiteral("33"), 2);
    cliente(QStringLiteral("S5"), QStringLiteral("CODICEPAGAMENTO, PERCSCONTO"), QStringLiteral("'33', 5"));
    const qint64 vuota = testataFattura(false, QStringLiteral("0001"));
    const qint64 conRighe = testataFattura(false, QStringLiteral("0002"));
    // One row is enough to make the invoice count as having a text already, which turns the
    // proposal into a warning.
    rigaFattura(false, conRighe, 1, QStringLiteral("ART1"), QStringLiteral("Descr ART1"), 1, 10);
    const QString domanda = QStringLiteral("Riassegnare lo sconto?");
    struct Caso {
        qint64 id;
        const char* sconto;
        std::vector<int> risposte;
        QStringList messaggi;
        const char* atteso;
    };
    // With 6,9 to propose, an empty discount takes it, "4" asks and follows the answer, and "6,9"
    // is equal within the tolerance and asks nothing. With rows the warning comes whatever the
    // header holds, and the discount stays empty.
    const Caso casi[] = {
        {vuota, "", {}, {}, "6,9"},
        {vuota, "4", {plat::mrYes}, {domanda}, "6,9"},
        {vuota, "4", {plat::mrNo}, {domanda}, "4"},
        {vuota, "6,9", {}, {}, "6,9"},
        {conRighe, "",
         {},
         {QStringLiteral("ATTENZIONE: CLIENTE CON SCONTO\rEssendo già presente un testo lo sconto va gestito manualmente!")},
         ""},
    };
    TFrameFattureEdit2& t = nuova(vuota);
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.sconto) + "/" + std::to_string(c.id));
        // Moves the page to the invoice of the case; whether it has rows depends on this id.
        t.SettaPerInserimento(QString::number(c.id));
        // Typed after the page is set, which would replace it, and before the hook, which compares
        // it with the proposal.
        t.EditPercSconto->setText(QString::fromLatin1(c.sconto));
        t.EditCodiceCliente->setText(QStringLiteral("S5"));
        plat::ScriptedMessages msg;
        for (int r : c.risposte) msg.answer(r);
        t.AgganciaCliente();
        EXPECT_EQ(msg.texts(), c.messaggi);
        EXPECT_EQ(t.EditPercSconto->text(), QString::fromLatin1(c.atteso));
        // The payment is taken in all the cases, also when the discount is refused or left to the
        // user.
        EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("33"));
    }
}

// A customer with a letter of intent, hooked onto a header without notes:
// Yes takes its protocol and date and writes the company's wording with
// them into the notes.
TEST_F(TestataFatture, HookWritesTheExemptionNotesOfTheLetterOfIntent)
{
    // The company's wording with two marks in it, NRPROTAGEN for the protocol and DATAPROTAGEN for
    // its date, which the hook has to replace.
    sql("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'TestoEsenzione', "
        "'Esente prot. NRPROTAGEN del DATAPROTAGEN')");
    // The customer has a protocol and no letter number; ConLettera accepts either of the two.
    cliente(QStringLiteral("E1"), QStringLiteral("PROTOCOLLOESAGENZIAENTRATE, DATAPROTESAGENZIAENTRATE"),
            QStringLiteral("'QW7', '2024-03-11'"));
    const qint64 id = testataFattura(false);
    TFrameFattureEdit2& t = nuova(id);
    t.EditCodiceCliente->setText(QStringLiteral("E1"));
    plat::ScriptedMessages msg;
    // The new header has no notes, so they are shorter than 3 characters and PassoLettera gives
    // the question; Yes is what writes them.
    msg.answer(plat::mrYes);
    t.AgganciaCliente();
    // An ASSERT, because first() on the next lines needs a list that is not empty.
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts().first().startsWith(QStringLiteral("Attenzione: cliente con lettera di esenzione.\r\r")));
    EXPECT_TRUE(msg.texts().first().endsWith(QStringLiteral("\rGenerare note di esenzione in fattura?")));
    // The date stored as 2024-03-11 enters the notes as day, month and year.
    EXPECT_EQ(t.Valori.Note, QStringLiteral("Esente prot. QW7 del 11/03/2024"));
    ASSERT_TRUE(salva(t, id, TModoTestata::Nuovo));
    // Protocol and date have columns of their own besides the notes, and the store has to fill all
    // three.
    EXPECT_EQ(val(QStringLiteral("SELECT CAST(NOTE AS VARCHAR(100)) || '|' || PROTOCOLLOESAGENZIAENTRATE || '|' || "
                                 "CAST(DATAPROTESAGENZIAENTRATE AS VARCHAR(12)) FROM FATTURE WHERE ID = %1")
                      .arg(id)),
              QStringLiteral("Esente prot. QW7 del 11/03/2024|QW7|2024-03-11"));
}

// A company QR code in the code box: refused when it is no JSON object or
// names only a blocked customer; one free customer among blocked ones is
// hooked without a registration.
TEST_F(TestataFatture, QrCodeInTheCodeBoxHooksTheOneFreeCustomer)
{
    pagamento(QStringLiteral("34"));
    // The one customer with this number is blocked, so its QR code leaves nobody to hook.
    cliente(QStringLiteral("QB"), QStringLiteral("PI, BLOCCO"), QStringLiteral("'99999999999', '1'"));
    // QX and QL have the same number and differ in the block. Payment 34 belongs to QL, so finding
    // it on the page confirms which one was hooked.
    cliente(QStringLiteral("QX"), QStringLiteral("PI, BLOCCO"), QStringLiteral("'") + kPiva + QStringLiteral("', '1'"));
    cliente(QStringLiteral("QL"), QStringLiteral("PI, BLOCCO, CODICEPAGAMENTO"),
            QStringLiteral("'") + kPiva + QStringLiteral("', '0', '34'"));
    const qint64 id = testataFattura(false);
    TFrameFattureEdit2& t = nuova(id);
    // Fails the test if a form opens, since a known customer needs no registration, and cancels
    // the form so that the test does not hang on it.
    plat::ModalDriver registrazione([](plat::Form& m) {
        ADD_FAILURE() << "registration opened: " << m.caption().toStdString();
        m.setModalResult(plat::mrCancel);
    });
    struct Caso {
        QString testo;
        QString messaggio;
    };
    // The first text begins like a QR code but is no JSON object; the second is well formed and
    // finds only a blocked customer. Both are refused, each with its own message.
    const Caso casi[] = {
        {QStringLiteral("{non è un codice"), QStringLiteral("Formato QR Code non valido")},
        {codiceQr(QStringLiteral("99999999999")),
         QStringLiteral("Attenzione: cliente bloccato. Non è ammessa la produzione di documenti")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString());
        t.SettaPerInserimento(QString::number(id));
        t.EditCodiceCliente->setText(c.testo);
        plat::ScriptedMessages msg;
        // Leaving the box is what reads the code, with no timer in between.
        t.EditCodiceClienteExit();
        EXPECT_EQ(msg.texts(), QStringList{c.messaggio});
        // The refused text does not stay in the box, where it could be stored as a customer code,
        // and the page takes nothing from the blocked customer.
        EXPECT_TRUE(t.EditCodiceCliente->text().isEmpty());
        EXPECT_TRUE(t.EditPagamento->text().isEmpty());
    }
    t.SettaPerInserimento(QString::number(id));
    t.EditCodiceCliente->setText(codiceQr(kPiva));
    plat::ScriptedMessages msg;
    t.EditCodiceClienteExit();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    // The long text in the box gives way to the code of the customer found.
    EXPECT_EQ(t.EditCodiceCliente->text(), QStringLiteral("QL"));
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("34"));
}

// A supplier with a currency: Yes converts the document to it, stored with
// its exchange rate.
TEST_F(TestataFatture, SupplierHookOffersItsCurrency)
{
    // Rate 1.0835 is expected in the invoice at the end; the description "Dollaro" is what the
    // question shows in place of the code.
    sql("INSERT INTO DIVISE (CODICE, DESCRIZIONE, CAMBIO) VALUES ('840', 'Dollaro', 1.0835)");
    // The supplier's currency code is kept in INFO7; the payment is set as well, to see that the
    // rest of the hook goes on.
    sql("UPDATE FORNITO SET INFO7 = '840', CODICEPAGAMENTO = '21' WHERE CODICE = '2000'");
    const qint64 id = testataFattura(true);
    TFrameFattureEdit2& t = nuova(id, true);
    // On a purchase page the box called EditCodiceCliente holds the supplier.
    t.EditCodiceCliente->setText(QStringLiteral("2000"));
    plat::ScriptedMessages msg;
    msg.answer(plat::mrYes);
    t.AgganciaFornitore();
    // Yes converts nothing yet: as the question says, the change of currency takes effect when the
    // header is stored.
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Converto il documento nella valuta Dollaro (al momento del memorizza)?\r"
                                                      "- Vedi anche DISABILITA ASS VALUTA NEI DOC nelle inizializzazioni "
                                                      "clienti fornitori.")});
    EXPECT_EQ(t.EditPagamento->text(), QStringLiteral("21"));
    ASSERT_TRUE(salva(t, id, TModoTestata::Nuovo));
    // The first two columns are joined without a separator: "1" for showing the currency and then
    // "840", its code.
    EXPECT_EQ(val(QStringLiteral("SELECT MOSTRAINVALUTA || DIVISA || '|' || CODICEFORNITORE FROM FATTURECAR WHERE ID = %1").arg(id)),
              QStringLiteral("1840|2000"));
    // Compared with a tolerance because the rate comes back as a floating-point number.
    EXPECT_NEAR(numero(QStringLiteral("SELECT CAMBIO FROM FATTURECAR WHERE ID = %1").arg(id)), 1.0835, 1e-9);
}

} // namespace
