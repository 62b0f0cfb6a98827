// The receipt's JSON as the service reads it, written against texts built by
// hand; the answers read back; the amounts, discounts and lottery rules.
#include <gtest/gtest.h>

#include "documents/receipts/ereceipt/OggettiOpenAPI.h"
#include "framework/util/Avviso.h"

using namespace warf;

namespace {

// Checks the receipt objects without any helper or service: built objects are written by
// TestoJSONOpenAPI and compared byte by byte, so member order and escaping count, and texts are
// read back by LeggiTestoJSONOpenAPI into fresh objects. The last test runs tables of values
// through the setters and rules. Here errore turns a raised EAvviso into its text and gives an
// empty string when nothing is raised; an exception of another type passes through and fails the
// test.
QString errore(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EAvviso& e) {
        return e.text();
    }
    return QString();
}

TEST(OggettiOpenAPI, ScontrinoVuotoScriveSoloIMembriFissi)
{
    // An empty fiscal_id is still written, whereas linked_receipt and lottery_code are left out
    // while empty. The zero amounts, the empty lists and the false flag are written too.
    TPOSTReceiptRequestDTO r;
    EXPECT_EQ(TestoJSONOpenAPI(r),
              QByteArray("{\"fiscal_id\":\"\",\"items\":[],\"cash_payment_amount\":0,\"electronic_payment_amount\":0,"
                         "\"ticket_restaurant_payment_amount\":0,\"ticket_restaurant_quantity\":0,"
                         "\"goods_uncollected_amount\":0,\"services_uncollected_amount\":0,\"invoice_issuing\":false,"
                         "\"discount\":0,\"tags\":[]}"));
}

TEST(OggettiOpenAPI, ScontrinoCompletoNellOrdineDelServizio)
{
    TPOSTReceiptRequestDTO r;
    r.FiscalId = QStringLiteral("01234567897");
    // An item without a VAT code still writes vat_rate_code, as an empty text, while its empty
    // description and article are dropped.
    auto nuda = std::make_unique<TReceiptItemDTO>();  // no description, no article, no VAT code
    nuda->SetQuantity(3);
    nuda->UnitPrice = 1.2;
    r.Items.Add(std::move(nuda));
    auto caffe = std::make_unique<TReceiptItemDTO>();
    caffe->SetQuantity(2.5);
    caffe->Description = QString::fromUtf8("Caff\u00E8 \"lungo\" 1/2");
    caffe->UnitPrice = 1.22;
    // The setter takes the position in the table of codes, not the rate: 4 stands for "22", as the
    // expected text shows.
    caffe->SetVatRateCode(4);
    caffe->Complimentary = true;
    caffe->SetDiscount(0.5);
    caffe->Sku = QStringLiteral("CAF01");
    r.Items.Add(std::move(caffe));
    // Rounded to the cent by the setter, so 10.004 is written as 10.
    r.SetElectronicPaymentAmount(10.004);
    r.TicketRestaurantQuantity = 2;
    r.InvoiceIssuing = true;
    r.LinkedReceipt = QStringLiteral("RC000001");
    r.Discount = 0.3;
    r.LotteryCode = QStringLiteral("AB12CD34");
    r.Tags = QStringList{QStringLiteral("03/02/2026"), QStringLiteral("17"), QStringLiteral("42")};
    EXPECT_EQ(TestoJSONOpenAPI(r),
              QByteArray("{\"fiscal_id\":\"01234567897\",\"items\":["
                         "{\"quantity\":3,\"unit_price\":1.2,\"vat_rate_code\":\"\",\"complimentary\":false,\"discount\":0},"
                         "{\"quantity\":2.5,\"description\":\"Caff\xC3\xA8 \\\"lungo\\\" 1\\/2\",\"unit_price\":1.22,"
                         "\"vat_rate_code\":\"22\",\"complimentary\":true,\"discount\":0.5,\"sku\":\"CAF01\"}],"
                         "\"cash_payment_amount\":0,\"electronic_payment_amount\":10,"
                         "\"ticket_restaurant_payment_amount\":0,\"ticket_restaurant_quantity\":2,"
                         "\"goods_uncollected_amount\":0,\"services_uncollected_amount\":0,\"invoice_issuing\":true,"
                         "\"linked_receipt\":\"RC000001\",\"discount\":0.3,\"lottery_code\":\"AB12CD34\","
                         "\"tags\":[\"03\\/02\\/2026\",\"17\",\"42\"]}"));

    // What the service returns reads back whole.
    TReceiptReturnDTO letto;
    QByteArray testo = TestoJSONOpenAPI(r);
    // Position 1 is just after the opening brace: the request's own text, with an id and a status
    // put in front, plays the service's answer.
    testo.insert(1, "\"id\":\"RC9\",\"status\":\"Submitted\",");
    // The three bytes in front are the UTF-8 byte order mark, which the reader must skip. The
    // status is matched without regard to case.
    LeggiTestoJSONOpenAPI("\xEF\xBB\xBF" + testo, letto);
    EXPECT_EQ(letto.Id, QStringLiteral("RC9"));
    EXPECT_EQ(letto.StatusCode(), rsSubmitted);
    ASSERT_EQ(letto.Items.Count(), 2);
    EXPECT_EQ(letto.Items.Items(1)->Description, QString::fromUtf8("Caff\u00E8 \"lungo\" 1/2"));
    EXPECT_EQ(letto.Items.Items(1)->VatRateCode(), QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(letto.Items.Items(1)->Quantity(), 2.5);
    EXPECT_TRUE(letto.Items.Items(1)->Complimentary);
    EXPECT_DOUBLE_EQ(letto.ElectronicPaymentAmount(), 10);
    EXPECT_EQ(letto.TicketRestaurantQuantity, 2);
    EXPECT_EQ(letto.Tags, r.Tags);
    EXPECT_EQ(letto.LotteryCode, r.LotteryCode);
    // The returned receipt reads every member checked above but writes back just its id and
    // status, so it cannot be used to rebuild a request.
    EXPECT_EQ(TestoJSONOpenAPI(letto), QByteArray("{\"id\":\"RC9\",\"status\":\"Submitted\"}"));
}

TEST(OggettiOpenAPI, RispostaSenzaDatiEMembriNulli)
{
    TPOSTReceiptResponseDTO r;
    LeggiTestoJSONOpenAPI("{\"success\": false, \"message\": \"Token non valido\", \"error\": 403}", r);
    EXPECT_FALSE(r.Success);
    EXPECT_EQ(r.Message, QStringLiteral("Token non valido"));
    EXPECT_EQ(r.Error, 403);
    // Data() is an empty object even when the answer has no data member, so code handling a
    // refusal can read it without a null test.
    ASSERT_NE(r.Data(), nullptr);
    EXPECT_TRUE(r.Data()->Id.isEmpty());
    EXPECT_EQ(r.Data()->Items.Count(), 0);

    // Null or missing members take their defaults, lists included.
    TGETReceiptResponseDTO n;
    LeggiTestoJSONOpenAPI("{\"success\":true,\"message\":null,\"data\":{\"id\":\"X1\",\"items\":null,\"tags\":null,"
                          "\"fiscal_id\":null,\"cash_payment_amount\":null,\"invoice_issuing\":null,"
                          "\"ticket_restaurant_quantity\":null,\"status\":null}}",
                          n);
    EXPECT_TRUE(n.Success);
    EXPECT_TRUE(n.Message.isEmpty());
    EXPECT_EQ(n.Error, 0);
    EXPECT_EQ(n.Data()->Id, QStringLiteral("X1"));
    EXPECT_EQ(n.Data()->StatusCode(), rsNessuno);
    EXPECT_EQ(n.Data()->Items.Count(), 0);
    EXPECT_TRUE(n.Data()->Tags.isEmpty());
    EXPECT_FALSE(n.Data()->InvoiceIssuing);
}

TEST(OggettiOpenAPI, UnMembroDelTipoSbagliatoFallisceLaLettura)
{
    // Numbers given as texts are not converted, not even "2", and 4.5 is refused for the integer
    // error. A list where an object is due, an object where a list is due, a top level that is no
    // object and a cut text fail as well.
    const char* testi[] = {
        "{\"success\":true,\"data\":{\"cash_payment_amount\":\"12,50\"}}",
        "{\"success\":true,\"data\":{\"items\":[{\"quantity\":\"2\"}]}}",
        "{\"success\":\"si\"}",
        "{\"error\":4.5}",
        "{\"data\":{\"items\":{}}}",
        "{\"data\":[]}",
        "[1,2]",
        "{\"success\":true",
    };
    for (const char* t : testi) {
        TPOSTReceiptResponseDTO r;
        EXPECT_FALSE(errore([&] { LeggiTestoJSONOpenAPI(t, r); }).isEmpty()) << t;
    }
    TPOSTReceiptResponseDTO r;
    // The message carries the name of the member alone, without the path through data.
    EXPECT_EQ(errore([&] { LeggiTestoJSONOpenAPI("{\"data\":{\"cash_payment_amount\":\"1\"}}", r); }),
              QStringLiteral("Valore JSON non valido nel membro \"cash_payment_amount\": atteso un numero"));
}

TEST(OggettiOpenAPI, RegoleDiImportiScontiStatusELotteria)
{
    // Amounts to the cent, an exact half to even.
    struct Arrotondamento {
        double valore, atteso;
    } arrotondamenti[] = {{2.675, 2.67}, {2.5, 2.5}, {0.125, 0.12}, {1.125, 1.12}, {0.135, 0.14}, {-1.005, -1.0}, {3, 3}};
    // The value as held in binary decides: 2.675 is held slightly below the half and gives 2.67,
    // 0.135 slightly above and gives 0.14. 0.125 and 1.125 are held exactly, so they are true
    // halves and go to the even cent, 0.12 and 1.12.
    for (const auto& c : arrotondamenti) {
        TReceiptItemDTO i;
        i.SetQuantity(c.valore);
        EXPECT_DOUBLE_EQ(i.Quantity(), c.atteso) << c.valore;
    }

    struct Sconto {
        QList<double> percentuali;
        double prezzo, quantita, prima, atteso;
    } sconti[] = {
        {{20, 10}, 12.50, 4, 0, 14.00},
        {{10, 5, 0}, 20, 2, 0, 5.80},
        {{0, 0, 0}, 20, 2, 0, 0},
        {{0, 0}, 20, 2, 1.5, 1.5},   // nothing composed: the discount stays
        {{}, 20, 2, 1.5, 1.5},
        {{33.333}, 10, 1, 0, 3.33},
    };
    // The percentages apply one after the other and the result is the amount for the whole row.
    // With 20 and 10 on 12.50 x 4 = 50, what remains is 0.8 x 0.9 = 0.72, so the discount is 28 %
    // of 50 = 14.00. With 10 and 5 on 40 it is 14.5 %, that is 5.80.
    for (const auto& c : sconti) {
        TReceiptItemDTO i;
        i.UnitPrice = c.prezzo;
        i.SetQuantity(c.quantita);
        i.SetDiscount(c.prima);
        i.ApplyDiscountPercents(c.percentuali);
        EXPECT_DOUBLE_EQ(i.Discount(), c.atteso) << c.prezzo << " x " << c.quantita;
    }

    struct Status {
        const char* testo;
        int indice;
    } status[] = {{"Ready", rsReady}, {"SUBMITTED", rsSubmitted}, {"voided", rsVoided}, {"ok", rsNessuno}, {"", rsNessuno}};
    // An unknown or empty status gives rsNessuno instead of failing.
    for (const auto& c : status) EXPECT_EQ(ReceiptStatusFromText(QString::fromLatin1(c.testo)), c.indice) << c.testo;
    EXPECT_EQ(VatRateCodeText(10), QStringLiteral("7.65"));
    EXPECT_EQ(VatRateCodeText(22), QStringLiteral("N6"));
    // A position without a code answers an empty text.
    EXPECT_EQ(VatRateCodeText(23), QString());

    const QString otto = QStringLiteral("Il codice lotteria deve essere da 8 caratteri");
    const QString elettronico = QStringLiteral("Il codice lotteria può essere usato solo con pagamento elettronico");
    const QString minimo = QStringLiteral("Il codice lotteria non può essere usato per pagamenti inferiori a 1.00 euro");
    struct Lotteria {
        const char* codice;
        double contanti, elettronico;
        QString atteso;
    } lotterie[] = {
        {"AB12CD34", 0, 0.99, minimo}, {"AB12CD34", 5, 0, elettronico}, {"ABC", 0, 50, otto},
        {"AB12CD345", 0, 50, otto},    {"AB12CD34", 0, 1.00, QString()}, {"", 5, 0, QString()},
        {"AB12CD34", 0, 0.995, minimo},  // held below 0.995: 0.99 once set
    };
    // The amounts pass through the setters first, so the rule sees them rounded. With 5 in cash
    // and nothing electronic the message is the one on the kind of payment, not the one on the
    // minimum; exactly 1.00 is accepted, and without a code no rule applies.
    for (const auto& c : lotterie) {
        TReceiptDTO r;
        r.LotteryCode = QString::fromLatin1(c.codice);
        r.SetCashPaymentAmount(c.contanti);
        r.SetElectronicPaymentAmount(c.elettronico);
        EXPECT_EQ(errore([&] { r.ValidateLotteryCode(); }), c.atteso) << c.codice << " " << c.elettronico;
    }
}

} // namespace
