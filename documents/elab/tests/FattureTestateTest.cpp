// Headers of invoices, purchase invoices and credit notes made from the
// first transport note of a group.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/elab/DMVelmoElab.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioFatture.h"

namespace {

using warf::TDataModuleVelmoElab;

// Makes invoice and credit note headers from a single note and checks what each column receives. A
// test writes the note, calls one of the Genera functions with the note's ID, a date and a
// document type, and takes a positive result as the new header's ID, while 0 means that no usable
// header was made. Sales invoices and credit notes are read from FATTURE, purchase invoices from
// FATTURECAR. The failure tests plant a database fault or leave the exemption wording incomplete,
// then check the messages and how many headers remain. Rows are not involved, and a note can serve
// for several headers.
class InvoiceHeaders : public testing_support::ArchivioFatture {
protected:
    // Day first: the archive returns it as 2024-08-01.
    const QString kData = QStringLiteral("01/08/2024");

    // The next ID of the table's generator, so that a test knows the ID a
    // header would get.
    qint64 prossimoId(const QString& generatore)
    {
        // Adding 0 reads the generator without moving it, so the header still gets the number
        // foretold here. It must be read before the call, which uses that number up. RDB$DATABASE
        // holds one row, so the query gives one value.
        return val(QStringLiteral("SELECT GEN_ID(%1, 0) + 1 FROM RDB$DATABASE").arg(generatore)).toLongLong();
    }
    int conta(const QString& tabella) { return val(QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt(); }
    void testoEsenzione(const QString& testo)
    {
        // The text goes into the statement as it is, so an apostrophe in it must be doubled by the
        // caller. Here GEN_ID adds 1, because the new row needs a key of its own.
        sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                           "'TestoEsenzione', '%1')")
                .arg(testo));
    }
};

TEST_F(InvoiceHeaders, SalesInvoiceCopiesTheNotesCommercialData)
{
    // Inside its own initialiser the local name already hides the inherited method, hence the
    // this->.
    const qint64 nota = this->nota(false);
    // The doubled apostrophes are SQL quoting; the header is expected with acute accents in their
    // place. The empty account number must arrive as NULL.
    aggiorna("DDT", nota,
             "AGENTE = '4', CODICEBANCA = '1', BANCA = 'Banca d''Italia', CODICEBANCAABI = '01000', "
             "CODICESPORTELLOCAB = '03200', NCONTOCORRENTE = '', CODICEPAGAMENTO = '3', "
             "DECORRENZAPAGAMENTO = '2024-08-31', DIVISA = 'USD', CAMBIO = 1.25, MOSTRAINVALUTA = '1', "
             "PROTOCOLLOESAGENZIAENTRATE = 'P''1', DATAPROTESAGENZIAENTRATE = '2024-01-15'");
    const int id = elab().GeneraTestataFTDaDDTI(QString::number(nota), kData, "FTV");
    ASSERT_GT(id, 0);

    // The line FT1 is the destination set on the note's line, and the number is the first one on
    // it. PERCSCONTO joins the customer's discount of 10 with the payment's 3.
    const struct {
        const char* colonna;
        const char* atteso;
    } casi[] = {
        {"LINEA", "FT1"},           {"TIPODOCUMENTO", "FTV"},      {"DATADOCUMENTO", "2024-08-01"},
        {"NDOCUMENTO", "0001"},     {"CODICECLIENTE", "1000"},     {"CODICEAGENTE", "4"},
        {"CODICEBANCA", "1"},       {"BANCA", "Banca d´Italia"},   {"CODICEBANCAABI", "01000"},
        {"CODICESPORTELLOCAB", "03200"}, {"NCONTOCORRENTE", "<NULL>"}, {"PAGAMENTO", "3"},
        {"DECORRENZAPAGAMENTO", "2024-08-31"}, {"DIVISA", "USD"}, {"CAMBIO", "1.250000"},
        {"MOSTRAINVALUTA", "1"},    {"PERCSCONTO", "12.7000"},     {"NOTE", ""},
        {"PAGATO", "0"},            {"STAMPATO", "0"},             {"REGISTRATO", "0"},
        {"SCARICATO", "0"},         {"SPESETRASPORTO", "0.00"},    {"SPESEIMBALLO", "0.00"},
        {"PROTOCOLLOESAGENZIAENTRATE", "P´1"}, {"DATAPROTESAGENZIAENTRATE", "2024-01-15"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(campo("FATTURE", id, c.colonna), QString::fromUtf8(c.atteso)) << c.colonna;
    // The note itself is left to the row step.
    EXPECT_EQ(campo("DDT", nota, "FATTURATO"), "0");
}

TEST_F(InvoiceHeaders, HolderIsTheNotesInvoiceHolderElseItsParty)
{
    // Two notes of each kind, one naming an invoice holder and one not. Without a holder the code
    // falls back to the note's customer, 1000, or supplier, 2000.
    const qint64 conIntestatario = nota(false, "1");
    aggiorna("DDT", conIntestatario, "CODICEINTESTATARIOFATT = '1500'");
    const qint64 senza = nota(false, "2");
    const qint64 caricoConIntestatario = nota(true, "3");
    aggiorna("DDTCAR", caricoConIntestatario, "CODICEINTESTATARIOFATT = '2100'");
    const qint64 caricoSenza = nota(true, "4");

    TDataModuleVelmoElab& m = elab();
    const int a = m.GeneraTestataFTDaDDTI(QString::number(conIntestatario), kData, "FTV");
    const int b = m.GeneraTestataFTDaDDTI(QString::number(senza), kData, "FTV");
    const int c = m.GeneraTestataFTCarDaDDTCarI(QString::number(caricoConIntestatario), kData, "FTA");
    const int d = m.GeneraTestataFTCarDaDDTCarI(QString::number(caricoSenza), kData, "FTA");
    EXPECT_EQ(campo("FATTURE", a, "CODICECLIENTE"), "1500");
    EXPECT_EQ(campo("FATTURE", b, "CODICECLIENTE"), "1000");
    EXPECT_EQ(campo("FATTURECAR", c, "CODICEFORNITORE"), "2100");
    EXPECT_EQ(campo("FATTURECAR", d, "CODICEFORNITORE"), "2000");
    // Each kind numbers on its own line.
    EXPECT_EQ(campo("FATTURE", b, "NDOCUMENTO"), "0002");
    // This is the second purchase header but the fourth made in the test; one count shared by both
    // kinds would give 0004.
    EXPECT_EQ(campo("FATTURECAR", d, "NDOCUMENTO"), "0002");
    EXPECT_EQ(campo("FATTURECAR", d, "LINEA"), "FCAR1");
}

TEST_F(InvoiceHeaders, DiscountThresholdAndCreditNoteTypes)
{
    // Pure rule: above 0.01 the combined discount, otherwise NULL.
    EXPECT_FALSE(TDataModuleVelmoElab::PercScontoTestata(0.01L).isValid());
    EXPECT_FALSE(TDataModuleVelmoElab::PercScontoTestata(0).isValid());
    // Just over the threshold the value is kept as it is and not rounded down to 0.01.
    EXPECT_DOUBLE_EQ(TDataModuleVelmoElab::PercScontoTestata(0.011L).toDouble(), 0.011);
    EXPECT_DOUBLE_EQ(TDataModuleVelmoElab::PercScontoTestata(12.7L).toDouble(), 12.7);

    const qint64 pagamento = nota(false, "1");
    aggiorna("DDT", pagamento, "CODICEPAGAMENTO = '3'");
    const qint64 soloCliente = nota(false, "2");
    // A discount exactly on the threshold, and no payment code is added to the note, so the
    // header's discount must be NULL.
    sql("INSERT INTO CLIENTI (CODICE, RAGSOC, PERCSCONTO) VALUES ('1700', 'Minimo Srl', 0.01)");
    aggiorna("DDT", soloCliente, "CODICECLIENTE = '1700'");
    TDataModuleVelmoElab& m = elab();
    // 3 on the payment composed with the customer's 10.
    EXPECT_EQ(campo("FATTURE", m.GeneraTestataFTDaDDTI(QString::number(pagamento), kData, "FTV"), "PERCSCONTO"), "12.7000");
    // A credit-note type leaves the customer's discount out; an unknown type
    // counts as an invoice.
    EXPECT_EQ(campo("FATTURE", m.GeneraTestataFTDaDDTI(QString::number(pagamento), kData, "NCV"), "PERCSCONTO"), "3.0000");
    EXPECT_EQ(campo("FATTURE", m.GeneraTestataFTDaDDTI(QString::number(pagamento), kData, "XX"), "PERCSCONTO"), "12.7000");
    EXPECT_EQ(campo("FATTURE", m.GeneraTestataFTDaDDTI(QString::number(soloCliente), kData, "FTV"), "PERCSCONTO"), "<NULL>");
}

TEST_F(InvoiceHeaders, LineWithoutDestinationGivesAHeaderWithoutLine)
{
    const qint64 senzaDestinazione = nota(false, "1");
    // The destination of the note's line supplies the header's line. Without it the header is
    // still made, with the line left empty.
    sql("UPDATE LINEE SET LINEADESTINAZIONE = NULL WHERE NOME = 'DDT1'");
    const qint64 lineaMancante = nota(true, "2");
    // A line that is not on record must have the same effect as one without destination. The
    // missing exchange rate has to stay NULL and not become 0.
    aggiorna("DDTCAR", lineaMancante, "LINEA = 'NOLINEA', CAMBIO = NULL");
    TDataModuleVelmoElab& m = elab();
    const int a = m.GeneraTestataFTDaDDTI(QString::number(senzaDestinazione), kData, "FTV");
    const int b = m.GeneraTestataFTCarDaDDTCarI(QString::number(lineaMancante), kData, "FTA");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // COALESCE lets the check accept either NULL or an empty text as no line.
    EXPECT_EQ(campo("FATTURE", a, "COALESCE(LINEA, '')"), "");
    EXPECT_EQ(campo("FATTURECAR", b, "COALESCE(LINEA, '')"), "");
    EXPECT_EQ(campo("FATTURECAR", b, "CAMBIO"), "<NULL>");
}

TEST_F(InvoiceHeaders, PurchaseInvoicesAndCreditNotesFromIncomingNotes)
{
    const qint64 carico = nota(true, "7");
    // Exemption wording is requested although this test stores no template. A sales invoice would
    // be refused for that; these three calls must go through and leave NOTE empty.
    aggiorna("DDTCAR", carico,
             "CODICECLIENTE = '1000', AGENTE = '5', CODICEPAGAMENTO = '3', GENERARENOTEESENZIONE = '1', "
             "PROTOCOLLOESAGENZIAENTRATE = 'AB1', DATAPROTESAGENZIAENTRATE = '2024-01-15'");
    TDataModuleVelmoElab& m = elab();
    // The number passed in is stored as given, in place of the line's next one. An empty number,
    // as in the next call, becomes NULL.
    const int numerata = m.GeneraTestataFTCarNumDaDDTCarI(QString::number(carico), kData, "A/77", "FTA");
    const int senzaNumero = m.GeneraTestataFTCarNumDaDDTCarI(QString::number(carico), kData, "", "FTA");
    const int credito = m.GeneraTestataNotaCredDaDDTCarI(QString::number(carico), kData, "NCV");
    ASSERT_GT(numerata, 0);
    ASSERT_GT(senzaNumero, 0);
    ASSERT_GT(credito, 0);

    EXPECT_EQ(campo("FATTURECAR", numerata, "NDOCUMENTO"), "A/77");
    EXPECT_EQ(campo("FATTURECAR", senzaNumero, "NDOCUMENTO"), "<NULL>");
    for (int id : {numerata, senzaNumero}) {
        EXPECT_EQ(campo("FATTURECAR", id, "CODICEFORNITORE"), "2000");
        EXPECT_EQ(campo("FATTURECAR", id, "CODICEAGENTE"), "5");
        // The note's payment code 3 brings a discount on sales invoices but none on purchases.
        EXPECT_EQ(campo("FATTURECAR", id, "PERCSCONTO"), "<NULL>");
        EXPECT_EQ(campo("FATTURECAR", id, "NOTE"), "");  // no exemption wording on purchases
    }
    // The credit note is a sales-table document of the incoming note's
    // customer, with the protocol, without wording or discount.
    EXPECT_EQ(campo("FATTURE", credito, "CODICECLIENTE"), "1000");
    // The line comes from the incoming note's line, so a document in the sales table carries the
    // purchase line FCAR1.
    EXPECT_EQ(campo("FATTURE", credito, "LINEA"), "FCAR1");
    EXPECT_EQ(campo("FATTURE", credito, "PERCSCONTO"), "<NULL>");
    EXPECT_EQ(campo("FATTURE", credito, "NOTE"), "");
    EXPECT_EQ(campo("FATTURE", credito, "PROTOCOLLOESAGENZIAENTRATE"), "AB1");
    EXPECT_EQ(campo("FATTURE", credito, "DATAPROTESAGENZIAENTRATE"), "2024-01-15");
}

TEST_F(InvoiceHeaders, ExemptionWordingFromTheCustomersLetter)
{
    // Two numbers with their dates: 12/2024 of 10 January fills VSNR and VSDATA, 5 of 12 January
    // fills NSNR and NSDATA.
    sql("UPDATE CLIENTI SET NUMPROTLETTESIVA = '12/2024', DATALETTESIVA = '2024-01-10', NUMPROTINTLETTESIVA = '5', "
        "DATAREGLETTESIVA = '2024-01-12' WHERE CODICE = '1000'");
    // The first four placeholders are filled from the customer's record, the last two from the
    // note's protocol, AB1 of 15 January. Dates come out day first.
    testoEsenzione("VSNR del VSDATA - NSNR del NSDATA - NRPROTAGEN del DATAPROTAGEN");
    const qint64 nota = this->nota(false);
    // The letter is the delivery customer's, whoever is invoiced.
    aggiorna("DDT", nota,
             "GENERARENOTEESENZIONE = '1', CODICEINTESTATARIOFATT = '1500', PROTOCOLLOESAGENZIAENTRATE = 'AB1', "
             "DATAPROTESAGENZIAENTRATE = '2024-01-15'");
    // The note names 1500 as invoice holder while the letter was stored for 1000, so the expected
    // text can only come from the note's own customer.
    const int id = elab().GeneraTestataFTDaDDTI(QString::number(nota), kData, "FTV");
    ASSERT_GT(id, 0);
    EXPECT_EQ(campo("FATTURE", id, "NOTE"), "12/2024 del 10/01/2024 - 5 del 12/01/2024 - AB1 del 15/01/2024");
}

TEST_F(InvoiceHeaders, MissingExemptionWordingCreatesNoInvoice)
{
    // Both cases give this same text, even the one where the template exists and it is the
    // customer that is not found.
    const QString messaggio = QStringLiteral("Errore: manca la personalizzazione del testo che giustifica l'esenzione. "
                                             "Settarlo in Impostazioni - Inizializzazioni");
    const qint64 senzaTesto = nota(false, "1");
    aggiorna("DDT", senzaTesto, "GENERARENOTEESENZIONE = '1'");
    const qint64 senzaCliente = nota(false, "2");
    aggiorna("DDT", senzaCliente, "GENERARENOTEESENZIONE = '1', CODICECLIENTE = '9999'");
    TDataModuleVelmoElab& m = elab();

    // No template at all, and a template but a customer not on record.
    for (int passo = 0; passo < 2; ++passo) {
        // The template is stored only on the second pass, because once there it would also serve
        // the first case.
        if (passo == 1) testoEsenzione("VSNR del VSDATA");
        const qint64 idNota = passo == 0 ? senzaTesto : senzaCliente;
        plat::ScriptedMessages messaggi;
        EXPECT_EQ(m.GeneraTestataFTDaDDTI(QString::number(idNota), kData, "FTV"), 0);
        EXPECT_EQ(messaggi.texts(), QStringList{messaggio}) << passo;
        // Counts the whole table, so a header created and then left behind would be noticed.
        EXPECT_EQ(conta("FATTURE"), 0) << passo;
    }
}

TEST_F(InvoiceHeaders, FailedHeaderUpdateLeavesNoInvoice)
{
    const qint64 nota = this->nota(false);
    // The fault is on UPDATE, so the header's insertion still succeeds and the failure comes
    // afterwards. The empty table at the end shows that the inserted header was taken away again.
    guasto("FATTURE", "UPDATE");
    // Read before the call because the message names the ID of an invoice that no longer exists
    // afterwards.
    const qint64 id = prossimoId("IDFATTURECOUNTER");
    plat::ScriptedMessages messaggi;
    EXPECT_EQ(elab().GeneraTestataFTDaDDTI(QString::number(nota), kData, "FTV"), 0);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore interno durante la creazione della fattura %1 dal DDT %2")
                                                .arg(id)
                                                .arg(nota)});
    // The sales path writes a file when its statement fails.
    EXPECT_TRUE(QFile::exists(fileErrore()));
    EXPECT_EQ(conta("FATTURE"), 0);
}

TEST_F(InvoiceHeaders, HeaderThatCannotBeDeletedIsNamed)
{
    const qint64 carico = nota(true);
    guasto("FATTURECAR", "UPDATE");
    // With deletion blocked as well, the half-made header cannot be removed: one row stays in
    // FATTURECAR.
    guasto("FATTURECAR", "DELETE");
    const qint64 id = prossimoId("IDFATTURECARCOUNTER");
    plat::ScriptedMessages messaggi;
    EXPECT_EQ(elab().GeneraTestataFTCarDaDDTCarI(QString::number(carico), kData, "FTA"), 0);
    ASSERT_EQ(messaggi.texts().size(), 2);
    EXPECT_EQ(messaggi.texts()[0], QStringLiteral("Errore interno durante la creazione della fattura di carico %1 dal DDT "
                                                  "di carico %2")
                                       .arg(id)
                                       .arg(carico));
    // The second message must give the ID of the header left behind, so that the user knows which
    // one it is.
    EXPECT_TRUE(messaggi.texts()[1].contains(QStringLiteral("fattura di carico %1").arg(id))) << messaggi.texts()[1].toStdString();
    EXPECT_EQ(conta("FATTURECAR"), 1);
    // Only the sales invoice keeps its failed statement.
    EXPECT_FALSE(QFile::exists(fileErrore()));
}

} // namespace
