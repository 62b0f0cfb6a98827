// The send of a receipt of the archive to the local receipt service and the
// refresh of its status, through the real helper program: the settings'
// checks, the request as written, the receipt's marks, the refusals of a
// receipt already sent, and a send whose receipt could not be marked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <vector>

#include "documents/receipts/ereceipt/OperazioniScontrini.h"
#include "documents/receipts/ereceipt/SchemaOpenAPI.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/util/Avviso.h"
#include "platform/db/Statement.h"
#include "testing/fw/TestInstallation.h"
#include "testing/openapiprova/ImpiantoOpenAPI.h"

using namespace warf;

namespace {

// Runs TScElettrInvia and TScElettrAggiorna against a company database built anew for each test,
// with the local service answering. An operation made by operazione goes through
// CaricaImpostazioni, which raises its failures, then Verifica and Esegui, which answer an outcome
// code, and last conferma, which commits what it wrote on CORRISP. The tests then compare three
// records: the receipt's columns, the rows of OPENAPI_LOG and the requests the service received.
// The log is committed apart from the receipt, and on that difference rests the refusal to send
// twice.
class OperazioniScontrini : public ::testing::Test {
protected:
    // The order matters: the schema must exist before the rows, the users before their contexts,
    // and Installa needs an open context to write the settings into.
    void SetUp() override
    {
        Schema s;
        openapi_prova::DichiaraCorrispMinimo(s);
        inst.applyCompanySchema(s);
        utente = inst.addUser(QStringLiteral("cassa"));
        altroUtente = inst.addUser(QStringLiteral("banco"));
        ctx = *inst.openContext(utente);
        QString errore;
        ASSERT_TRUE(impianto.Installa(inst, *ctx, &errore)) << errore.toStdString();
        // One payment method for each answer of TipoPagamento: 1 is cash, 2 electronic, 3 exists
        // but is neither of the two.
        for (const char* p : {"(1, 'MP01')", "(2, 'MP08')", "(3, 'MP05')"})
            sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, MODALITAPAGAMENTO) VALUES ") + QLatin1String(p));
        // N31 carries a nature for which the service has no code; a row that uses it makes the
        // preparation fail.
        for (const char* c : {"('10', 10, NULL)", "('22', 22, NULL)", "('N4', 0, 'N4')", "('N31', 0, 'N3.1')"})
            sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, CLASSSP2017) VALUES ") + QLatin1String(c));
        // The receipt 1042 of 14/03/2025 number 27, paid electronically.
        corrisp(1042, 2);
        riga(1042, 1, "ART1", "Penna", 2, 10, "10", 10);
        riga(1042, 2, "ART2", "Libro", 1, 5, "N4");
        riga(1042, 3, "ART3", "Omaggio", 1, 0, "22");
    }
    // The operations go first because each holds a bare pointer to its transaction; the
    // transactions follow while the installation and its databases are still there.
    void TearDown() override
    {
        operazioni.clear();
        transazioni.clear();
    }

    void sql(const QString& s) { inst.companyExec(s); }
    QString val(const QString& s) { return inst.companyScalar(s); }
    // A null comes back as "<null>", which keeps it apart from an empty text: the tests rely on
    // the difference between a receipt never marked and a status written empty. The cast lets
    // numbers and timestamps be read in the same way.
    QString colonna(const char* c, int id = 1042)
    {
        return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(64)), '<null>') FROM CORRISP WHERE ID = %2")
                       .arg(QLatin1String(c))
                       .arg(id));
    }
    // Date and number are the same for each receipt made here, so the ID alone tells them apart.
    // An empty lottery code is stored as null. The texts are pasted into the statement and must
    // hold no apostrophe.
    void corrisp(int id, int pagamento, const QString& lotteria = QString())
    {
        sql(QStringLiteral("INSERT INTO CORRISP (ID, DATADOCUMENTO, NDOCUMENTO, CODICEPAGAMENTO, CODICELOTTERIASCONTRINI) "
                           "VALUES (%1, '2025-03-14', '27', %2, %3)")
                .arg(id)
                .arg(pagamento)
                .arg(lotteria.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + lotteria + QLatin1Char('\'')));
    }
    // The price is without VAT, sconto is a percentage, and iva is the key of a CODIVA row, not a
    // rate: 'N31' leads to the nature N3.1.
    void riga(int id, int n, const char* art, const char* desc, double qta, double prezzo, const char* iva,
              double sconto = 0)
    {
        sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                           "PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, CODIVA) VALUES (%1, %2, '%3', '%4', %5, %6, %7, 0, 0, '%8')")
                .arg(id)
                .arg(n)
                .arg(QLatin1String(art), QLatin1String(desc))
                .arg(qta)
                .arg(prezzo)
                .arg(sconto)
                .arg(QLatin1String(iva)));
    }
    // Puts a receipt in the state of one already sent. The COALESCE keeps a print count and moment
    // already there and otherwise sets 1 and 10:00:00; the tests on repeated sends depend on both,
    // on the count going up from 1 and on that moment as the one compared with the log.
    void statoServizio(const char* id, const char* status, int id_ = 1042)
    {
        sql(QStringLiteral("UPDATE CORRISP SET OPENAPI_ID = '%1', OPENAPI_STATUS = '%2', "
                           "NR_STAMPE_SCONTRINO = COALESCE(NR_STAMPE_SCONTRINO, 1), "
                           "DATAORA_ST_SCONTRINO = COALESCE(DATAORA_ST_SCONTRINO, '2025-03-14 10:00:00') WHERE ID = %3")
                .arg(QLatin1String(id), QLatin1String(status))
                .arg(id_));
    }
    // An operation as the window makes it: context, a started no-wait
    // transaction, the receipt.
    template <typename Op>
    Op& operazione(int id = 1042, TTabXForm* contesto = nullptr)
    {
        auto op = std::make_unique<Op>();
        op->SetTabX(contesto ? contesto : ctx);
        // Opened on the database of the context just set, so an operation of another user works on
        // that user's own connection. No-wait means that a row held elsewhere fails at once
        // instead of blocking the test.
        transazioni.push_back(NuovaTransazioneNoWait(op->TabX()->IBDatabase1));
        transazioni.back()->start();
        op->Transazione = transazioni.back().get();
        op->IDCorrisp = id;
        // Taken before the pointer is moved into the vector. The object itself does not move when
        // the vector grows, so references to earlier operations stay valid until TearDown.
        Op& r = *op;
        operazioni.push_back(std::move(op));
        return r;
    }
    // Commits the transaction of the operation made last; it must be called before another
    // operazione, or the earlier writes stay uncommitted.
    void conferma() { transazioni.back()->commit(); }
    // The operation's texts for the failure messages.
    static std::string testo(const TOpenAPIClientWrapper& op) { return op.Messaggio().toStdString(); }
    // Counts without any conferma, since log rows are committed by their own transaction.
    int log() { return val(QStringLiteral("SELECT COUNT(*) FROM OPENAPI_LOG")).toInt(); }
    // Sorted by name, which begins with the digits shared by the two files of one call.
    QStringList fileScambio(const QString& tipo)
    {
        return QDir(impianto.scambi).entryList({QStringLiteral("*_") + tipo + QStringLiteral(".json")}, QDir::Files, QDir::Name);
    }

    testing_support::TestInstallation inst;
    openapi_prova::ImpiantoOpenAPI impianto;
    int utente = 0, altroUtente = 0;
    TTabXForm* ctx = nullptr;
    // Declared before the operations so that, destroyed in reverse order, they also outlive them
    // if TearDown did not run.
    std::vector<std::unique_ptr<plat::Transaction>> transazioni;
    std::vector<std::unique_ptr<TOpenAPIClientWrapper>> operazioni;
};

TEST_F(OperazioniScontrini, ImpostazioniControllateInOrdineSenzaChiamareIlServizio)
{
    const QString helper = inst.programFolder() + QStringLiteral("ZynOpenAPI");
    struct Caso {
        const char* nome;
        std::function<void()> guasto;
        QString atteso;
    } casi[] = {
        {"ambiente", [&] { ctx->SettaValoreTabX(QStringLiteral("OpenAPI_Ambiente"), QString(), false); },
         QStringLiteral("Ambiente OpenAPI non impostato")},
        {"ambiente ignoto", [&] { ctx->SettaValoreTabX(QStringLiteral("OpenAPI_Ambiente"), QStringLiteral("PROVA"), false); },
         QStringLiteral("Ambiente OpenAPI non impostato")},
        // Two settings missing: the first in order is told.
        {"cartella",
         [&] {
             // Folder and token are both taken away: the message about the folder shows that it is
             // checked before the token.
             ctx->SettaValoreTabX(QStringLiteral("OpenAPI_DirJson"), QString(), false);
             sql(QStringLiteral("UPDATE OPENAPI_INI SET APITOKEN_VALORE = NULL"));
         },
         QStringLiteral("Directory scambi Json OpenAPI non impostata")},
        {"cartella assente", [&] { ctx->SettaValoreTabX(QStringLiteral("OpenAPI_DirJson"), QStringLiteral("/nessuna/json"), false); },
         QStringLiteral("Directory scambi Json OpenAPI \"/nessuna/json\" non trovata")},
        {"riga", [&] { ctx->SettaValoreTabX(QStringLiteral("OpenAPI_Ambiente"), QStringLiteral("produzione"), false); },
         QStringLiteral("Configurazione ambiente OpenAPI PRODUZIONE non impostata")},
        {"token", [&] { sql(QStringLiteral("UPDATE OPENAPI_INI SET APITOKEN_VALORE = ''")); },
         QStringLiteral("APIToken OpenAPI non specificato")},
        {"partita iva", [&] { sql(QStringLiteral("UPDATE OPENAPI_INI SET AZIENDA_FISCALID = NULL")); },
         QStringLiteral("PI / CF azienda non specificato (Impostazioni OpenAPI)")},
        {"scadenza", [&] { sql(QStringLiteral("UPDATE OPENAPI_INI SET APITOKEN_SCADENZA = '2020-01-01 00:00:00'")); },
         QStringLiteral("APIToken scaduto")},
        {"programma", [&] { QFile::rename(helper, helper + QStringLiteral(".via")); },
         QStringLiteral("File %1 non trovato").arg(helper)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QString errore;
        // Installs again at each turn, which undoes the settings spoiled by the case before; the
        // fault has to come after it and before CaricaImpostazioni.
        ASSERT_TRUE(impianto.Installa(inst, *ctx, &errore)) << errore.toStdString();
        c.guasto();
        TScElettrInvia& op = operazione<TScElettrInvia>();
        QString messaggio;
        try {
            op.CaricaImpostazioni();
        } catch (const EAvviso& e) {
            // The settings report a failure by raising, unlike Verifica and Esegui, and after it
            // Impostazioni() is still null: no half-filled settings remain.
            messaggio = e.text();
        }
        EXPECT_EQ(messaggio, c.atteso);
        EXPECT_EQ(op.Impostazioni(), nullptr);
        // Brings the helper back after the last case. In the others there is no ".via" file, the
        // rename fails and changes nothing.
        QFile::rename(helper + QStringLiteral(".via"), helper);
    }
    // A token that expires later is good, and the settings load.
    ASSERT_TRUE(impianto.Installa(inst, *ctx));
    sql(QStringLiteral("UPDATE OPENAPI_INI SET APITOKEN_SCADENZA = '2999-01-01 00:00:00'"));
    TScElettrInvia& op = operazione<TScElettrInvia>();
    op.CaricaImpostazioni();
    ASSERT_NE(op.Impostazioni(), nullptr);
    EXPECT_EQ(op.Impostazioni()->AZIENDA_FISCALID, QStringLiteral("01234567897"));
    EXPECT_TRUE(impianto.servizio.Richieste().isEmpty());
    EXPECT_EQ(log(), 0);
}

TEST_F(OperazioniScontrini, RichiestaScrittaComeIlServizioLaLegge)
{
    // The amounts expected below: 10 plus 10 % VAT is 11, two pieces make 22 and the 10 % discount
    // on them is 2.2; Libro adds 5 at rate 0. The payment is 22 - 2.2 + 5 = 24.8, put under
    // electronic because method 2 is electronic. The tags are the date, the number and the ID of
    // the receipt.
    TScElettrInvia& op = operazione<TScElettrInvia>();
    op.CaricaImpostazioni();
    ASSERT_EQ(op.Verifica(), eoFatto) << testo(op);
    ASSERT_EQ(op.Esegui(), eoFatto) << testo(op);
    conferma();
    // The row at 10 % with its price with VAT and its discount, the row at 0
    // with its nature, the free row left out and out of the total.
    const QByteArray atteso =
        "{\"fiscal_id\":\"01234567897\",\"items\":["
        "{\"quantity\":2,\"description\":\"Penna\",\"unit_price\":11,\"vat_rate_code\":\"10\",\"complimentary\":false,"
        "\"discount\":2.2,\"sku\":\"ART1\"},"
        "{\"quantity\":1,\"description\":\"Libro\",\"unit_price\":5,\"vat_rate_code\":\"N4\",\"complimentary\":false,"
        "\"discount\":0,\"sku\":\"ART2\"}],"
        "\"cash_payment_amount\":0,\"electronic_payment_amount\":24.8,\"ticket_restaurant_payment_amount\":0,"
        "\"ticket_restaurant_quantity\":0,\"goods_uncollected_amount\":0,\"services_uncollected_amount\":0,"
        "\"invoice_issuing\":false,\"discount\":0,\"tags\":[\"14\\/03\\/2025\",\"27\",\"1042\"]}";
    const QStringList richieste = fileScambio(QStringLiteral("Request"));
    ASSERT_EQ(richieste.size(), 1);
    QFile f(impianto.scambi + QLatin1Char('/') + richieste.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), atteso);
    const auto ricevute = impianto.servizio.Richieste();
    ASSERT_EQ(ricevute.size(), 1);
    // The same bytes in the file and at the service: the helper passes the request on without
    // rewriting it.
    EXPECT_EQ(ricevute.first().corpo, atteso);
}

TEST_F(OperazioniScontrini, CodiciIvaPrezziEPagamenti)
{
    struct Iva {
        const char* natura;
        double aliquota;
        QString codice;
    } codici[] = {{"", 22, QStringLiteral("22")}, {"", 4, QStringLiteral("4")},   {"", 6.4, QStringLiteral("6.4")},
                  {"", 7.65, QStringLiteral("7.65")}, {"", 12.3, QStringLiteral("12.3")}, {"N1", 0, QStringLiteral("N1")},
                  {"N6", 0, QStringLiteral("N6")}, {"N3.1", 0, QString()}, {"n2", 0, QString()}, {"", 0, QString()},
                  {"N2", 1e-13, QStringLiteral("N2")}, {"", 21, QString()}, {"", 9.994, QString()}, {"", 9.996, QStringLiteral("10")}};
    // The nature counts when the rate is zero, with a tolerance that takes 1e-13 as zero, and its
    // letter case matters: "n2" has no code. Otherwise the rate is matched to the cent: 9.996
    // becomes 10 and is found, 9.994 becomes 9.99 and is not. A rate with no code, such as 21,
    // gives an empty text.
    for (const Iva& c : codici)
        EXPECT_EQ(VatRateCodeText(TScElettrInvia::VatRateCodeDaAliquota(QLatin1String(c.natura), c.aliquota)), c.codice)
            << c.natura << " " << c.aliquota;
    // The rate comes first and the price second: 10 at 22 % is 12.2. Swapping them would still
    // compile.
    EXPECT_DOUBLE_EQ(TScElettrInvia::PrezzoIvato(22, 10), 12.2);
    EXPECT_DOUBLE_EQ(TScElettrInvia::PrezzoIvato(0, 3.333), 3.333);
    EXPECT_DOUBLE_EQ(TScElettrInvia::PrezzoIvato(10, 0.33333), 0.33333 * 1.1);  // not rounded

    TScElettrInvia& op = operazione<TScElettrInvia>();
    const int tipi[] = {TScElettrInvia::tpNessuno, TScElettrInvia::tpContanti, TScElettrInvia::tpElettronico,
                        TScElettrInvia::tpNessuno, TScElettrInvia::tpNessuno};
    // Codes 0 and 4 have no row in PAGAMENT and 3 has a method that is neither cash nor
    // electronic; the three cases give the same tpNessuno.
    for (int codice = 0; codice < 5; ++codice) EXPECT_EQ(op.TipoPagamento(codice), tipi[codice]) << codice;

    // Receipts the preparation refuses, nothing sent.
    corrisp(2001, 2);
    riga(2001, 1, "ART1", "Penna", 1, 10, "10");
    riga(2001, 2, "ART9", "Servizio", 1, 8, "N31");
    corrisp(2002, 3);
    riga(2002, 1, "ART1", "Penna", 1, 10, "10");
    corrisp(2003, 1, QStringLiteral("ABCD1234"));
    riga(2003, 1, "ART1", "Penna", 1, 10, "10");
    sql(QStringLiteral("INSERT INTO CORRISP (ID, NDOCUMENTO) VALUES (2004, '28')"));
    struct Rifiuto {
        int id;
        QString atteso;
    } rifiuti[] = {{2001, QStringLiteral("Riga 2 - impossibile determinare VatRateCode")},
                   {2002, QStringLiteral("Modalità pagamento non specificata o non valida")},
                   {2003, QStringLiteral("Il codice lotteria può essere usato solo con pagamento elettronico")},
                   {2004, QStringLiteral("Modalità pagamento non specificata o non valida")},
                   {9999, QStringLiteral("Corrispettivo ID 9999 non trovato in archivio")}};
    // Each receipt breaks a different step: a row whose nature has no code, a payment of no usable
    // kind, a lottery code paid in cash, no payment at all, and an ID that is not in the archive.
    // Verifica turns the failure into eoErrore and leaves no request behind, which is what makes
    // Esegui refuse.
    for (const Rifiuto& r : rifiuti) {
        TScElettrInvia& o = operazione<TScElettrInvia>(r.id);
        o.CaricaImpostazioni();
        EXPECT_EQ(o.Verifica(), eoErrore) << r.id;
        EXPECT_EQ(o.Messaggio(), r.atteso) << r.id;
        EXPECT_EQ(o.Richiesta(), nullptr);
        // Execution without a built request sends nothing.
        EXPECT_EQ(o.Esegui(), eoErrore);
    }
    EXPECT_TRUE(impianto.servizio.Richieste().isEmpty());
    EXPECT_EQ(log(), 0);
}

TEST_F(OperazioniScontrini, InvioSegnaLoScontrinoEIlRifiutoNonLoSegna)
{
    // The second receipt serves for the refusal: it is paid in cash and is still unmarked when the
    // service turns it down.
    sql(QStringLiteral("INSERT INTO CORRISP (ID, DATADOCUMENTO, NDOCUMENTO, CODICEPAGAMENTO) VALUES (7, '2025-03-14', '8', 1)"));
    riga(7, 1, "ART1", "Penna", 1, 10, "22");
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    TScElettrInvia& op = operazione<TScElettrInvia>();
    op.CaricaImpostazioni();
    ASSERT_EQ(op.Verifica(), eoFatto) << testo(op);
    ASSERT_EQ(op.Esegui(), eoFatto) << testo(op);
    conferma();
    EXPECT_EQ(colonna("OPENAPI_ID"), QStringLiteral("RC000001"));
    EXPECT_EQ(colonna("OPENAPI_STATUS"), QStringLiteral("new"));
    EXPECT_EQ(colonna("NR_STAMPE_SCONTRINO"), QStringLiteral("1"));
    EXPECT_EQ(colonna("OPERATORE_ST_SCONTRINO"), QString::number(utente));
    // The first 19 characters are date and time to the second; the fraction is cut. The moment
    // read may therefore seem earlier than the send by up to a second, hence the margin in the
    // comparison below.
    const QDateTime stampa = QDateTime::fromString(colonna("DATAORA_ST_SCONTRINO").left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    EXPECT_GE(stampa, prima.addSecs(-1));
    EXPECT_LE(stampa, QDateTime::currentDateTime());
    // The receipt, the outcome and the token in one text: the log holds four asterisks and the
    // last four characters of the token, not the token itself.
    EXPECT_EQ(val(QStringLiteral("SELECT CORRISP_ID || '|' || ESITO_CODICE || '|' || APITOKEN FROM OPENAPI_LOG")),
              QStringLiteral("1042|1|****") + QString::fromLatin1(impianto.servizio.Token().right(4)));

    // The service refuses: the error with its message, the receipt unmarked,
    // one log row more, failed.
    impianto.servizio.RispostaSuccessiva(422, "{\"success\":false,\"message\":\"Partita IVA non abilitata\",\"error\":422}");
    TScElettrInvia& rifiutato = operazione<TScElettrInvia>(7);
    rifiutato.CaricaImpostazioni();
    ASSERT_EQ(rifiutato.Verifica(), eoFatto) << testo(rifiutato);
    EXPECT_EQ(rifiutato.Esegui(), eoErrore);
    EXPECT_EQ(rifiutato.Messaggio(), QStringLiteral("Partita IVA non abilitata"));
    // Committed although the operation failed: the columns found null afterwards prove that
    // nothing was written, not that it was rolled back.
    conferma();
    EXPECT_EQ(colonna("OPENAPI_ID", 7), QStringLiteral("<null>"));
    EXPECT_EQ(colonna("NR_STAMPE_SCONTRINO", 7), QStringLiteral("<null>"));
    EXPECT_EQ(log(), 2);
    EXPECT_EQ(val(QStringLiteral("SELECT ESITO_CODICE FROM OPENAPI_LOG WHERE CORRISP_ID = 7")), QStringLiteral("-1"));
    // Refused, it may be sent again.
    TScElettrInvia& ancora = operazione<TScElettrInvia>(7);
    ancora.CaricaImpostazioni();
    // The log now has a row for receipt 7, but with outcome -1; a failed call does not count as a
    // send and does not block the next one.
    EXPECT_EQ(ancora.Verifica(), eoFatto) << testo(ancora);
}

TEST_F(OperazioniScontrini, GiaInviatoRifiutatoFallitoSiReinvia)
{
    statoServizio("RC7", "ready");
    TScElettrInvia& pronto = operazione<TScElettrInvia>();
    pronto.CaricaImpostazioni();
    EXPECT_EQ(pronto.Verifica(), eoErrore);
    EXPECT_EQ(pronto.Messaggio(), QStringLiteral("Scontrino già inviato"));
    // The last status is one the module does not know: it is treated like a pending one and
    // refused, so that doubt does not lead to a second receipt.
    for (const char* sospeso : {"new", "submitted", "boh"}) {
        statoServizio("RC7", sospeso);
        TScElettrInvia& o = operazione<TScElettrInvia>();
        o.CaricaImpostazioni();
        EXPECT_EQ(o.Verifica(), eoErrore) << sospeso;
    }

    struct Caso {
        const char* status;
        QString avviso;
    } casi[] = {{"failed", QStringLiteral("Lo scontrino è già stato inviato ma la ricevuta riporta un feedback di fallimento")},
                {"voided", QStringLiteral("Lo scontrino è già stato inviato ma la ricevuta riporta un feedback di "
                                          "annullamento/rifiuto")}};
    int inviati = 0;
    for (const Caso& c : casi) {
        statoServizio("RC7", c.status);
        TScElettrInvia& o = operazione<TScElettrInvia>();
        o.CaricaImpostazioni();
        // A warning leaves the choice to the caller: the request is built all the same and Esegui
        // goes on, whereas after eoErrore there is none to send.
        EXPECT_EQ(o.Verifica(), eoAvviso);
        EXPECT_EQ(o.Messaggio(), c.avviso);
        ASSERT_NE(o.Richiesta(), nullptr);
        ASSERT_EQ(o.Esegui(), eoFatto) << testo(o);
        conferma();
        ++inviati;
        EXPECT_EQ(colonna("OPENAPI_ID"), QStringLiteral("RC00000%1").arg(inviati));
        EXPECT_EQ(colonna("OPENAPI_STATUS"), QStringLiteral("new"));
        // statoServizio starts the count at 1 and then leaves it alone, so the two sends bring it
        // to 2 and 3.
        EXPECT_EQ(colonna("NR_STAMPE_SCONTRINO"), QString::number(inviati + 1));
    }
    EXPECT_EQ(impianto.servizio.Richieste().size(), 2);
}

TEST_F(OperazioniScontrini, InvioAccettatoMaScontrinoNonSegnatoNonSiRipete)
{
    // A second user holds the receipt while it is sent.
    TTabXForm* altro = *inst.openContext(altroUtente);
    altro->IBTransaction1.startIfNeeded();
    plat::Statement blocco(&altro->IBDatabase1, &altro->IBTransaction1);
    // Setting the column to its own value changes no data but holds the row until the rollback
    // further down, as the transaction stays open.
    blocco.setSql(QStringLiteral("UPDATE CORRISP SET NDOCUMENTO = NDOCUMENTO WHERE ID = 1042"));
    blocco.execQuery();

    TScElettrInvia& op = operazione<TScElettrInvia>();
    op.CaricaImpostazioni();
    ASSERT_EQ(op.Verifica(), eoFatto) << testo(op);
    // The service has already accepted the receipt when the update meets the held row: the error
    // concerns the marking, not the send.
    EXPECT_EQ(op.Esegui(), eoErrore);
    EXPECT_TRUE(op.Messaggio().startsWith(QStringLiteral("Errore durante l'aggiornamento del corrispettivo\r\n"))) << testo(op);
    // The fixed first line takes 50 characters with its line end, so a longer text shows that the
    // cause follows it.
    EXPECT_GT(op.Messaggio().size(), 52);
    conferma();
    // Lets go of the row, so that the later operations fail or succeed for their own reasons and
    // not because of the lock.
    altro->IBTransaction1.rollback();
    EXPECT_EQ(colonna("OPENAPI_ID"), QStringLiteral("<null>"));
    ASSERT_EQ(impianto.servizio.Richieste().size(), 1);

    // The log holds the send: the next one is refused, naming the answer.
    const QString risposta = val(QStringLiteral("SELECT FILEJSON_RESPONSE FROM OPENAPI_LOG"));
    ASSERT_FALSE(risposta.isEmpty());
    TScElettrInvia& ancora = operazione<TScElettrInvia>();
    ancora.CaricaImpostazioni();
    // CORRISP has no trace of the send, so the refusal comes from the log row, which was committed
    // apart and names the response file from which the answer can be recovered.
    EXPECT_EQ(ancora.Verifica(), eoErrore);
    EXPECT_EQ(ancora.Messaggio(), QStringLiteral("Scontrino già inviato (risposta in ") + risposta + QStringLiteral(")"));
    EXPECT_EQ(impianto.servizio.Richieste().size(), 1);

    // Likewise for a send again of a failed receipt: only a send the log holds
    // after the recorded one refuses it.
    statoServizio("RC9", "failed");
    sql(QStringLiteral("UPDATE OPENAPI_LOG SET DATAORA = '2025-03-14 09:59:00'"));
    TScElettrInvia& fallito = operazione<TScElettrInvia>();
    fallito.CaricaImpostazioni();
    // A log row of 09:59:00 comes before the recorded send and is taken as covered by it, so the
    // failed receipt may go again with a warning. Moved to 10:00:01, the same row is a later send
    // that the receipt does not know of, and it refuses.
    EXPECT_EQ(fallito.Verifica(), eoAvviso) << testo(fallito);
    sql(QStringLiteral("UPDATE OPENAPI_LOG SET DATAORA = '2025-03-14 10:00:01'"));
    TScElettrInvia& rifiutato = operazione<TScElettrInvia>();
    rifiutato.CaricaImpostazioni();
    EXPECT_EQ(rifiutato.Verifica(), eoErrore);
    EXPECT_EQ(rifiutato.Messaggio(), QStringLiteral("Scontrino già inviato (risposta in ") + risposta + QStringLiteral(")"));

    // Taken by the service without an id: an error, not a receipt marked
    // with no id, and no second send.
    corrisp(1043, 2);
    riga(1043, 1, "ART1", "Penna", 1, 10, "10");
    impianto.servizio.RispostaSuccessiva(200, "{\"success\":true,\"data\":{\"status\":\"new\"}}");
    TScElettrInvia& senzaId = operazione<TScElettrInvia>(1043);
    senzaId.CaricaImpostazioni();
    ASSERT_EQ(senzaId.Verifica(), eoFatto) << testo(senzaId);
    // Success without an id counts as an error for the operation, yet the log row still stops the
    // attempt that follows: the service may hold the receipt already.
    EXPECT_EQ(senzaId.Esegui(), eoErrore);
    EXPECT_EQ(senzaId.Messaggio(), QStringLiteral("Il servizio non ha restituito l'identificativo dello scontrino"));
    conferma();
    EXPECT_EQ(colonna("NR_STAMPE_SCONTRINO", 1043), QStringLiteral("<null>"));
    TScElettrInvia& dopo = operazione<TScElettrInvia>(1043);
    dopo.CaricaImpostazioni();
    EXPECT_EQ(dopo.Verifica(), eoErrore);
    EXPECT_TRUE(dopo.Messaggio().startsWith(QStringLiteral("Scontrino già inviato (risposta in "))) << testo(dopo);
}

TEST_F(OperazioniScontrini, AggiornamentoDelloStatus)
{
    TScElettrAggiorna& nonInviato = operazione<TScElettrAggiorna>();
    nonInviato.CaricaImpostazioni();
    EXPECT_EQ(nonInviato.Verifica(), eoErrore);
    EXPECT_EQ(nonInviato.Messaggio(), QStringLiteral("Scontrino non ancora inviato"));
    // Esegui after a failed Verifica answers an error as well; no call is made, as the log count
    // at the end confirms.
    EXPECT_EQ(nonInviato.Esegui(), eoErrore);

    TScElettrInvia& invio = operazione<TScElettrInvia>();
    invio.CaricaImpostazioni();
    ASSERT_EQ(invio.Verifica(), eoFatto) << testo(invio);
    ASSERT_EQ(invio.Esegui(), eoFatto) << testo(invio);
    conferma();
    // Kept to show further down that a refresh leaves the print moment as the send wrote it.
    const QString stampa = colonna("DATAORA_ST_SCONTRINO");

    // "new" answered "submitted", refreshed by another user: the status and
    // the operator change, nothing else.
    impianto.servizio.ImpostaStatus(QStringLiteral("RC000001"), QStringLiteral("submitted"));
    TTabXForm* altro = *inst.openContext(altroUtente);
    // Made in the other user's context, from which the operator written on the receipt is taken.
    TScElettrAggiorna& agg = operazione<TScElettrAggiorna>(1042, altro);
    agg.CaricaImpostazioni();
    ASSERT_EQ(agg.Verifica(), eoFatto) << testo(agg);
    ASSERT_EQ(agg.Esegui(), eoFatto) << testo(agg);
    conferma();
    EXPECT_EQ(colonna("OPENAPI_STATUS"), QStringLiteral("submitted"));
    EXPECT_EQ(colonna("OPENAPI_ID"), QStringLiteral("RC000001"));
    EXPECT_EQ(colonna("OPERATORE_ST_SCONTRINO"), QString::number(altroUtente));
    EXPECT_EQ(colonna("NR_STAMPE_SCONTRINO"), QStringLiteral("1"));
    EXPECT_EQ(colonna("DATAORA_ST_SCONTRINO"), stampa);

    // Unchanged at the service: the warning, nothing written.
    TScElettrAggiorna& uguale = operazione<TScElettrAggiorna>();
    uguale.CaricaImpostazioni();
    ASSERT_EQ(uguale.Verifica(), eoFatto) << testo(uguale);
    EXPECT_EQ(uguale.Esegui(), eoAvviso);
    EXPECT_EQ(uguale.Messaggio(), QStringLiteral("Status invariato"));
    conferma();
    // This refresh was run by the first user; the operator still being the second one shows that
    // an unchanged status writes nothing at all.
    EXPECT_EQ(colonna("OPERATORE_ST_SCONTRINO"), QString::number(altroUtente));

    // A status the module does not know is written as an empty text.
    impianto.servizio.ImpostaStatus(QStringLiteral("RC000001"), QStringLiteral("archived"));
    TScElettrAggiorna& ignoto = operazione<TScElettrAggiorna>();
    ignoto.CaricaImpostazioni();
    ASSERT_EQ(ignoto.Verifica(), eoFatto) << testo(ignoto);
    ASSERT_EQ(ignoto.Esegui(), eoFatto) << testo(ignoto);
    conferma();
    // An empty text and not "<null>": the column was written, and the service's own word
    // "archived" is lost.
    EXPECT_EQ(colonna("OPENAPI_STATUS"), QString());

    // Final statuses are not refreshed; the service answers with its error.
    statoServizio("RC000001", "ready");
    TScElettrAggiorna& pronto = operazione<TScElettrAggiorna>();
    pronto.CaricaImpostazioni();
    EXPECT_EQ(pronto.Verifica(), eoAvviso);
    EXPECT_EQ(pronto.Messaggio(), QStringLiteral("Lo status dello scontrino non è di tipo sospeso"));
    // Here a warning does stop the operation, unlike the one given for sending a failed receipt
    // again: Esegui answers an error.
    EXPECT_EQ(pronto.Esegui(), eoErrore);
    // An id the service does not have: Verifica looks at the archive alone and passes, and the
    // refusal arrives with the call, in the service's own words.
    statoServizio("RC404", "new");
    TScElettrAggiorna& sconosciuto = operazione<TScElettrAggiorna>();
    sconosciuto.CaricaImpostazioni();
    ASSERT_EQ(sconosciuto.Verifica(), eoFatto);
    EXPECT_EQ(sconosciuto.Esegui(), eoErrore);
    EXPECT_EQ(sconosciuto.Messaggio(), QStringLiteral("Scontrino RC404 non trovato"));
    // One row per call made: the send, the refreshes to submitted, unchanged and archived, and the
    // one for RC404. The receipt not yet sent and the one already ready never reached the helper.
    EXPECT_EQ(log(), 5);
}

} // namespace
