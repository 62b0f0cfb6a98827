#pragma once
// The electronic receipt as the receipt service exchanges it: the request
// of a send, the receipt the service returns and the envelope of every
// answer, each with its JSON form. The texts are written member by member
// in the service's order (TOggettoJSON), numbers in the general form with a
// point; they are read with Qt's reader, where a missing or null member
// takes its default and a member of the wrong kind fails the read (EAvviso).
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "framework/util/JsonOrdinato.h"

namespace warf {

// The form of every text written for the receipt service: "/" as "\/",
// numbers in the general form.
TFormaJSON FormaJSONOpenAPI();

// The value rounded to 2 decimals: value / 0.01 to the nearest integer (a
// half to the even one), times 0.01.
double ArrotondaCentesimiOpenAPI(double valore);

// ---- code tables

enum TReceiptStatus : int {
    rsNessuno = 0, rsNew, rsRetry, rsSubmitted, rsReady, rsFailed, rsVoided,
};
// The index of a status text, compared without regard to case; 0 when the
// text is empty or unknown.
int ReceiptStatusFromText(const QString& testo);
// The text of a status index; empty outside 1..6.
QString ReceiptStatusText(int indice);
// "new", "retry", "submitted": the service has not come to a final state.
bool ReceiptStatusSospeso(int indice);

// The texts the service takes in "vat_rate_code": 1..16 rates in percent
// ("4", "5", "10", "22", ...), 17..22 the nature codes "N1".."N6"; 0 and
// any other index the empty text.
QString VatRateCodeText(int indice);
constexpr int kVatRateCodeCount = 22;

// ---- data objects

class TDataTransferObject {
public:
    virtual ~TDataTransferObject() = default;
    // Fills the object from a JSON value (an object; a list for the item list).
    virtual void FromJSON(const QJsonValue& valore);
    // Adds the object's members to a JSON object, in the service's order.
    virtual void ToJSON(TOggettoJSON& oggetto) const;

    // Readers of one member's value, which may be absent (undefined) or
    // null: then the type's default. `nome` names the member in the failure.
    static bool IsNullValue(const QJsonValue& valore);
    static QString ReadString(const QJsonValue& valore, const QString& nome = QString());
    static double ReadNumber(const QJsonValue& valore, const QString& nome = QString());
    static qint64 ReadInteger(const QJsonValue& valore, const QString& nome = QString());
    static bool ReadBoolean(const QJsonValue& valore, const QString& nome = QString());
    // The value as a JSON object; fails for anything else.
    static QJsonObject ReadObject(const QJsonValue& valore, const QString& nome = QString());
};

class TReceiptItemDTO : public TDataTransferObject {
public:
    // Set directly.
    QString Description;
    double UnitPrice = 0;     // VAT included, never rounded
    bool Complimentary = false;
    QString Sku;              // the article code

    double Quantity() const { return quantity_; }
    double Discount() const { return discount_; }  // an amount, not a percentage
    QString VatRateCode() const { return vatRateCode_; }
    // Rounded to 2 decimals.
    void SetQuantity(double valore);
    void SetDiscount(double valore);
    // The text of the index in the VAT rate code table.
    void SetVatRateCode(int indice);
    // The discount from the row's cascade of percentages, on unit price x
    // quantity (set both first); a cascade that composes to zero leaves the
    // discount as it is.
    void ApplyDiscountPercents(const QList<double>& percentuali);

    void FromJSON(const QJsonValue& valore) override;
    void ToJSON(TOggettoJSON& oggetto) const override;

private:
    double quantity_ = 0;
    double discount_ = 0;
    QString vatRateCode_;
};

class TReceiptItemArrayDTO : public TDataTransferObject {
public:
    TReceiptItemDTO* Items(int indice) const { return items_.at(size_t(indice)).get(); }
    int Count() const { return int(items_.size()); }
    // Takes the item over; its index.
    int Add(std::unique_ptr<TReceiptItemDTO> item);
    void Clear() { items_.clear(); }

    // A JSON list whose every element becomes an item, after the ones held.
    void FromJSON(const QJsonValue& valore) override;
    using TDataTransferObject::ToJSON;
    // One object per item, in order.
    void ToJSON(QList<TOggettoJSON>& elenco) const;

private:
    std::vector<std::unique_ptr<TReceiptItemDTO>> items_;
};

class TReceiptDTO : public TDataTransferObject {
public:
    QString FiscalId;         // VAT number or tax code of the issuer
    TReceiptItemArrayDTO Items;
    int TicketRestaurantQuantity = 0;
    double GoodsUncollectedAmount = 0;
    double ServicesUncollectedAmount = 0;
    bool InvoiceIssuing = false;
    QString LinkedReceipt;
    double Discount = 0;      // on the whole receipt, an amount
    QString LotteryCode;
    QStringList Tags;

    double CashPaymentAmount() const { return cash_; }
    double ElectronicPaymentAmount() const { return electronic_; }
    double TicketRestaurantPaymentAmount() const { return ticket_; }
    // Rounded to 2 decimals.
    void SetCashPaymentAmount(double valore);
    void SetElectronicPaymentAmount(double valore);
    void SetTicketRestaurantPaymentAmount(double valore);

    // With a lottery code set: 8 characters, an electronic payment of at
    // least 1.00; fails (EAvviso) with the first rule broken.
    void ValidateLotteryCode() const;

    void FromJSON(const QJsonValue& valore) override;
    void ToJSON(TOggettoJSON& oggetto) const override;

protected:
    void leggiScontrino(const QJsonObject& o);

private:
    double cash_ = 0, electronic_ = 0, ticket_ = 0;
};

// The body of a send.
class TPOSTReceiptRequestDTO : public TReceiptDTO {};

// A receipt as the service returns it.
class TReceiptReturnDTO : public TReceiptDTO {
public:
    QString Id;       // the service's identifier
    QString Status;   // one of the status texts
    int StatusCode() const { return ReceiptStatusFromText(Status); }

    void FromJSON(const QJsonValue& valore) override;
    // "id" and "status" only: this form is never sent.
    void ToJSON(TOggettoJSON& oggetto) const override;
};

// The envelope of an answer: "data", "success", "message", "error".
class TResponseDTO : public TDataTransferObject {
public:
    bool Success = false;
    QString Message;
    qint64 Error = 0;

    TDataTransferObject* DataObject() const { return data_.get(); }
    void FromJSON(const QJsonValue& valore) override;

protected:
    std::unique_ptr<TDataTransferObject> data_;
};

class TReceiptResponseDTO : public TResponseDTO {
public:
    TReceiptResponseDTO();
    TReceiptReturnDTO* Data() const { return static_cast<TReceiptReturnDTO*>(data_.get()); }
};

class TPOSTReceiptResponseDTO : public TReceiptResponseDTO {};
class TGETReceiptResponseDTO : public TReceiptResponseDTO {};

// The object's JSON text as the service reads it (UTF-8, no byte-order mark).
QByteArray TestoJSONOpenAPI(const TDataTransferObject& oggetto);
// Parses a JSON text (a leading UTF-8 byte-order mark skipped) into the
// object; fails (EAvviso) when the text is not a JSON object or a member is
// of the wrong kind.
void LeggiTestoJSONOpenAPI(const QByteArray& testo, TDataTransferObject& oggetto);

} // namespace warf
