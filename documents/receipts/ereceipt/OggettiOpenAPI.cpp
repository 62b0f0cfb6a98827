/*
 * Converts receipts and the service's answers between objects and JSON text. For writing,
 * TestoJSONOpenAPI calls the virtual ToJSON, which goes from the receipt down to its items. For
 * reading, LeggiTestoJSONOpenAPI parses the text and passes the root to FromJSON, which descends
 * from the envelope to the receipt and its items. The Read functions check the kind of each member
 * and throw at the first wrong one, so an object whose read failed may be partly filled. Rounding
 * belongs to the setters: amounts read from JSON are kept as received.
 */
#include "documents/receipts/ereceipt/OggettiOpenAPI.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

#include "framework/util/Avviso.h"

namespace warf {

namespace {

// Indexed by TReceiptStatus, so the order must follow the enum.
const char* const kStatus[] = {"", "new", "retry", "submitted", "ready", "failed", "voided"};
// The position is the index that callers pass: 4 gives "22" and 17 gives "N1". New codes go at the
// end, or existing indexes change meaning.
const char* const kVatRateCode[] = {"",    "4",    "5",    "10",   "22",  "2",   "6.4", "7",
                                    "7.3", "7.5",  "7.65", "7.95", "8.3", "8.5", "8.8", "9.5",
                                    "12.3", "N1",  "N2",   "N3",   "N4",  "N5",  "N6"};
// The extra one is the empty entry at index 0. The check covers the number of entries, not their
// order.
static_assert(sizeof(kVatRateCode) / sizeof(kVatRateCode[0]) == kVatRateCodeCount + 1);

// The tolerance treats the tiny remainders of double arithmetic as zero.
bool zero(double v) { return std::fabs(v) <= 1E-12; }

// Being noreturn, it lets the readers carry on after the call as if the value had the right kind,
// and lets ReadString end without a return.
[[noreturn]] void tipoErrato(const QString& nome, const char* atteso)
{
    throw EAvviso(nome.isEmpty() ? QStringLiteral("Valore JSON non valido: atteso %1").arg(QLatin1String(atteso))
                                 : QStringLiteral("Valore JSON non valido nel membro \"%1\": atteso %2")
                                       .arg(nome, QLatin1String(atteso)));
}

QString S(const char* t) { return QString::fromLatin1(t); }

} // namespace

// Used for the outer object and again for each item, so nested objects are written in the same
// form as the one that holds them.
TFormaJSON FormaJSONOpenAPI()
{
    TFormaJSON f;
    f.barraProtetta = true;
    f.numeriGenerali = true;
    return f;
}

// For 2.675 the nearest integer is then 267 and the result 2.67. The half-to-even rule holds while
// the floating-point rounding mode is the default one, which nearbyintl follows.
double ArrotondaCentesimiOpenAPI(double valore)
{
    // In extended precision, so that the quotient keeps what the double
    // holds: 2.675 is held slightly below and gives 267.4999..., not the
    // 267.5 a double division would round to. nearbyint takes an exact half
    // to the even integer.
    const long double centesimo = 0.01;
    return double(std::nearbyintl(static_cast<long double>(valore) / centesimo) * centesimo);
}

int ReceiptStatusFromText(const QString& testo)
{
    // Index 0 is left out of the search, so an empty or unknown text ends in rsNessuno; "READY"
    // gives 4.
    for (int i = rsVoided; i >= rsNew; --i)
        if (testo.compare(QLatin1String(kStatus[i]), Qt::CaseInsensitive) == 0) return i;
    return rsNessuno;
}

QString ReceiptStatusText(int indice)
{
    return indice >= rsNew && indice <= rsVoided ? S(kStatus[indice]) : QString();
}

// Works as a range because the three pending states are adjacent in the enum; a status inserted
// among them would count as pending too. An unknown status, 0, does not.
bool ReceiptStatusSospeso(int indice) { return indice >= rsNew && indice <= rsSubmitted; }

QString VatRateCodeText(int indice)
{
    return indice >= 1 && indice <= kVatRateCodeCount ? S(kVatRateCode[indice]) : QString();
}

// ---- TDataTransferObject

void TDataTransferObject::FromJSON(const QJsonValue&) {}
// Does nothing, so a class overrides only the directions it uses. TResponseDTO is only read and
// keeps this version, which would write an object without members.
void TDataTransferObject::ToJSON(TOggettoJSON&) const {}

// QJsonObject gives undefined for a missing member, so absent and null are treated alike by the
// readers that ask here.
bool TDataTransferObject::IsNullValue(const QJsonValue& valore) { return valore.isUndefined() || valore.isNull(); }

// The lenient reader: a vat_rate_code sent as the number 22 is accepted as text. Lists and objects
// still fail.
QString TDataTransferObject::ReadString(const QJsonValue& valore, const QString& nome)
{
    if (IsNullValue(valore)) return QString();
    if (valore.isString()) return valore.toString();
    // A number or a switch where a text is expected converts as it reads.
    if (valore.isDouble()) return QString::fromLatin1(TOggettoJSON::NumeroGenerale(valore.toDouble()));
    if (valore.isBool()) return valore.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    tipoErrato(nome, "un testo");
}

double TDataTransferObject::ReadNumber(const QJsonValue& valore, const QString& nome)
{
    if (IsNullValue(valore)) return 0;
    if (!valore.isDouble()) tipoErrato(nome, "un numero");
    return valore.toDouble();
}

qint64 TDataTransferObject::ReadInteger(const QJsonValue& valore, const QString& nome)
{
    if (IsNullValue(valore)) return 0;
    if (!valore.isDouble()) tipoErrato(nome, "un numero intero");
    const double d = valore.toDouble();
    // Up to 2 to the 53rd a double holds every whole number exactly; beyond that the value may
    // already have been altered by parsing. So 12.0 passes and 12.5 fails.
    if (d != std::trunc(d) || std::fabs(d) > 9007199254740992.0) tipoErrato(nome, "un numero intero");
    return qint64(d);
}

bool TDataTransferObject::ReadBoolean(const QJsonValue& valore, const QString& nome)
{
    if (IsNullValue(valore)) return false;
    // No conversion here: 1 or "true" in place of the switch fails the read.
    if (!valore.isBool()) tipoErrato(nome, "true o false");
    return valore.toBool();
}

QJsonObject TDataTransferObject::ReadObject(const QJsonValue& valore, const QString& nome)
{
    // Unlike the other readers it has no default, so a missing or null value fails. Callers for
    // which the object is optional test it first, as TResponseDTO does with "data".
    if (!valore.isObject()) tipoErrato(nome, "un oggetto");
    return valore.toObject();
}

// ---- TReceiptItemDTO

void TReceiptItemDTO::SetQuantity(double valore) { quantity_ = ArrotondaCentesimiOpenAPI(valore); }
void TReceiptItemDTO::SetDiscount(double valore) { discount_ = ArrotondaCentesimiOpenAPI(valore); }
// Index 0 or one outside the table stores an empty text, which ToJSON still writes as an empty
// "vat_rate_code".
void TReceiptItemDTO::SetVatRateCode(int indice) { vatRateCode_ = VatRateCodeText(indice); }

void TReceiptItemDTO::ApplyDiscountPercents(const QList<double>& percentuali)
{
    if (percentuali.isEmpty()) return;
    double composto = percentuali.first();
    // Each percentage applies to what the earlier ones left. With 10 and 5 the total is 10 + 90 *
    // 5 / 100 = 14.5, so two pieces at 50.00 get a discount of 14.50. Only the final amount is
    // rounded.
    for (qsizetype i = 1; i < percentuali.size(); ++i) composto += (100 - composto) * percentuali[i] / 100;
    if (zero(composto)) return;
    SetDiscount(composto * (UnitPrice * quantity_) / 100);
}

void TReceiptItemDTO::FromJSON(const QJsonValue& valore)
{
    const QJsonObject o = ReadObject(valore, QStringLiteral("items"));
    auto v = [&](const char* n) { return o.value(QLatin1String(n)); };
    // The fields are assigned directly, not through the setters, so quantity and discount stay
    // unrounded and a VAT code outside the table is kept.
    quantity_ = ReadNumber(v("quantity"), S("quantity"));
    Description = ReadString(v("description"), S("description"));
    UnitPrice = ReadNumber(v("unit_price"), S("unit_price"));
    vatRateCode_ = ReadString(v("vat_rate_code"), S("vat_rate_code"));
    Complimentary = ReadBoolean(v("complimentary"), S("complimentary"));
    discount_ = ReadNumber(v("discount"), S("discount"));
    Sku = ReadString(v("sku"), S("sku"));
}

void TReceiptItemDTO::ToJSON(TOggettoJSON& o) const
{
    o.Numero(S("quantity"), quantity_);
    // Empty description and sku are left out, while the other members are written even when zero,
    // false or empty.
    if (!Description.isEmpty()) o.Testo(S("description"), Description);
    o.Numero(S("unit_price"), UnitPrice);
    o.Testo(S("vat_rate_code"), vatRateCode_);
    o.Logico(S("complimentary"), Complimentary);
    o.Numero(S("discount"), discount_);
    if (!Sku.isEmpty()) o.Testo(S("sku"), Sku);
}

// ---- TReceiptItemArrayDTO

int TReceiptItemArrayDTO::Add(std::unique_ptr<TReceiptItemDTO> item)
{
    // Items are held by pointer, so one obtained from Items() stays valid while the list grows;
    // Clear() destroys it.
    items_.push_back(std::move(item));
    return int(items_.size()) - 1;
}

void TReceiptItemArrayDTO::FromJSON(const QJsonValue& valore)
{
    if (IsNullValue(valore)) return;
    if (!valore.isArray()) tipoErrato(S("items"), "un elenco");
    for (const QJsonValue& e : valore.toArray()) {
        auto item = std::make_unique<TReceiptItemDTO>();
        item->FromJSON(e);
        // Added only once it has been read, so a malformed element never leaves a half-filled item
        // in the list; those before it remain.
        Add(std::move(item));
    }
}

void TReceiptItemArrayDTO::ToJSON(QList<TOggettoJSON>& elenco) const
{
    for (const auto& item : items_) {
        TOggettoJSON o(FormaJSONOpenAPI());
        item->ToJSON(o);
        elenco.append(o);
    }
}

// ---- TReceiptDTO

void TReceiptDTO::SetCashPaymentAmount(double valore) { cash_ = ArrotondaCentesimiOpenAPI(valore); }
void TReceiptDTO::SetElectronicPaymentAmount(double valore) { electronic_ = ArrotondaCentesimiOpenAPI(valore); }
void TReceiptDTO::SetTicketRestaurantPaymentAmount(double valore) { ticket_ = ArrotondaCentesimiOpenAPI(valore); }

void TReceiptDTO::ValidateLotteryCode() const
{
    if (LotteryCode.isEmpty()) return;
    if (LotteryCode.size() != 8) throw EAvviso(QStringLiteral("Il codice lotteria deve essere da 8 caratteri"));
    // Zero has its own message, so the next test is left with amounts such as 0.50. The setter has
    // already rounded: 0.999 was stored as 1.00 and passes.
    if (zero(electronic_))
        throw EAvviso(QStringLiteral("Il codice lotteria può essere usato solo con pagamento elettronico"));
    if (electronic_ < 1.00)
        throw EAvviso(QStringLiteral("Il codice lotteria non può essere usato per pagamenti inferiori a 1.00 euro"));
}

// Shared by the plain receipt and the returned one, which has already extracted the object and
// reads its own members from it afterwards.
void TReceiptDTO::leggiScontrino(const QJsonObject& o)
{
    auto v = [&](const char* n) { return o.value(QLatin1String(n)); };
    FiscalId = ReadString(v("fiscal_id"), S("fiscal_id"));
    // The list's FromJSON appends, so without this a second read into the same receipt would keep
    // the old items. Tags are cleared below for the same reason.
    Items.Clear();
    Items.FromJSON(v("items"));
    cash_ = ReadNumber(v("cash_payment_amount"), S("cash_payment_amount"));
    electronic_ = ReadNumber(v("electronic_payment_amount"), S("electronic_payment_amount"));
    ticket_ = ReadNumber(v("ticket_restaurant_payment_amount"), S("ticket_restaurant_payment_amount"));
    const qint64 buoni = ReadInteger(v("ticket_restaurant_quantity"), S("ticket_restaurant_quantity"));
    // ReadInteger accepts values far beyond an int; 3000000000 would not survive the cast and is
    // refused first.
    if (buoni < std::numeric_limits<int>::min() || buoni > std::numeric_limits<int>::max())
        tipoErrato(S("ticket_restaurant_quantity"), "un numero intero");
    TicketRestaurantQuantity = int(buoni);
    GoodsUncollectedAmount = ReadNumber(v("goods_uncollected_amount"), S("goods_uncollected_amount"));
    ServicesUncollectedAmount = ReadNumber(v("services_uncollected_amount"), S("services_uncollected_amount"));
    InvoiceIssuing = ReadBoolean(v("invoice_issuing"), S("invoice_issuing"));
    LinkedReceipt = ReadString(v("linked_receipt"), S("linked_receipt"));
    Discount = ReadNumber(v("discount"), S("discount"));
    LotteryCode = ReadString(v("lottery_code"), S("lottery_code"));
    Tags.clear();
    const QJsonValue tags = v("tags");
    if (!IsNullValue(tags)) {
        if (!tags.isArray()) tipoErrato(S("tags"), "un elenco");
        // A null element becomes an empty tag instead of being skipped.
        for (const QJsonValue& t : tags.toArray()) Tags << ReadString(t, S("tags"));
    }
}

void TReceiptDTO::FromJSON(const QJsonValue& valore) { leggiScontrino(ReadObject(valore, S("data"))); }

void TReceiptDTO::ToJSON(TOggettoJSON& o) const
{
    QList<TOggettoJSON> righe;
    Items.ToJSON(righe);
    o.Testo(S("fiscal_id"), FiscalId);
    // The list is written even when the receipt has no items, as are the tags; only linked_receipt
    // and lottery_code are omitted when empty.
    o.Elenco(S("items"), righe);
    o.Numero(S("cash_payment_amount"), cash_);
    o.Numero(S("electronic_payment_amount"), electronic_);
    o.Numero(S("ticket_restaurant_payment_amount"), ticket_);
    o.Intero(S("ticket_restaurant_quantity"), TicketRestaurantQuantity);
    o.Numero(S("goods_uncollected_amount"), GoodsUncollectedAmount);
    o.Numero(S("services_uncollected_amount"), ServicesUncollectedAmount);
    o.Logico(S("invoice_issuing"), InvoiceIssuing);
    if (!LinkedReceipt.isEmpty()) o.Testo(S("linked_receipt"), LinkedReceipt);
    o.Numero(S("discount"), Discount);
    if (!LotteryCode.isEmpty()) o.Testo(S("lottery_code"), LotteryCode);
    o.ElencoTesti(S("tags"), Tags);
}

// ---- TReceiptReturnDTO

void TReceiptReturnDTO::FromJSON(const QJsonValue& valore)
{
    const QJsonObject o = ReadObject(valore, S("data"));
    leggiScontrino(o);
    Id = ReadString(o.value(QLatin1String("id")), S("id"));
    Status = ReadString(o.value(QLatin1String("status")), S("status"));
}

void TReceiptReturnDTO::ToJSON(TOggettoJSON& o) const
{
    o.Testo(S("id"), Id);
    o.Testo(S("status"), Status);
}

// ---- TResponseDTO

void TResponseDTO::FromJSON(const QJsonValue& valore)
{
    const QJsonObject o = ReadObject(valore);
    const QJsonValue data = o.value(QLatin1String("data"));
    // An answer without data, as a refusal may be, still yields its success flag and message, and
    // the data object keeps its previous content. Data is read first, so a wrong member in it
    // fails the read before those are set.
    if (data_ && !IsNullValue(data)) data_->FromJSON(data);
    // A missing "success" counts as false, so the call is reported as failed whatever "error"
    // holds.
    Success = ReadBoolean(o.value(QLatin1String("success")), S("success"));
    Message = ReadString(o.value(QLatin1String("message")), S("message"));
    Error = ReadInteger(o.value(QLatin1String("error")), S("error"));
}

// Data() casts data_ without a check, so a derived class may replace it only with a
// TReceiptReturnDTO or a type derived from it.
TReceiptResponseDTO::TReceiptResponseDTO() { data_ = std::make_unique<TReceiptReturnDTO>(); }

// ---- texts

QByteArray TestoJSONOpenAPI(const TDataTransferObject& oggetto)
{
    TOggettoJSON o(FormaJSONOpenAPI());
    oggetto.ToJSON(o);
    return o.Json();
}

void LeggiTestoJSONOpenAPI(const QByteArray& testo, TDataTransferObject& oggetto)
{
    QByteArray t = testo;
    // Works on a copy, leaving the caller's bytes alone. The position in a parse error counts from
    // after the removed mark.
    if (t.startsWith("\xEF\xBB\xBF")) t.remove(0, 3);
    QJsonParseError errore;
    const QJsonDocument doc = QJsonDocument::fromJson(t, &errore);
    if (errore.error != QJsonParseError::NoError)
        throw EAvviso(QStringLiteral("Testo JSON non valido: %1 (posizione %2)").arg(errore.errorString()).arg(errore.offset));
    // A well-formed list gets past the parser and is refused here, before the object is touched.
    if (!doc.isObject()) throw EAvviso(QStringLiteral("Testo JSON non valido: atteso un oggetto"));
    oggetto.FromJSON(doc.object());
}

} // namespace warf
