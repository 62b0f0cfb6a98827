#pragma once
// The courier's customs line of a document row: fourteen fields, each
// closed by "|", kept in the row's notes inside "<INTEGRAZIONI DHL:" ... ">"
// (exact case, first occurrence only). TDHLShipmentFileRecord is one line,
// TDHLShipmentFile the shipment file made of the lines of a document.
#include <QString>
#include <QStringList>
#include <memory>

#include "documents/core/tags/DescrittoriTag.h"

namespace warf {

// The line's tag: upper case matched exactly, the value up to the first
// ">" (none: no line); written only through WriteDHLRecord.
extern const tagnote::DescrittoreTag TagIntegrazioniDHL;

class TDHLShipmentFileRecord {
public:
    // Widths of the limited text fields.
    static constexpr int LunghezzaDescrizione = 70, LunghezzaMateriaPrima = 15, LunghezzaUnita = 3,
                         LunghezzaValuta = 3, LunghezzaNazione = 2, LunghezzaTipoRif = 3, LunghezzaDettagliRif = 35;

    TDHLShipmentFileRecord() { Clear(); }

    // Every field to its default (item number "1", the rest empty or 0).
    void Clear();
    // Reads a line: each "|" closes the next field in order; what follows
    // the last "|" and fields past the fourteenth are ignored. Numbers that
    // do not convert read 0; never fails.
    void LoadFromText(const QString& linea);
    // The line: the fourteen fields each followed by "|"; zero numbers empty.
    QString ToText() const;
    // The first fault of the record, checked in a fixed order; empty when
    // the record is complete.
    QString Errore() const;
    // Raises std::runtime_error with Errore() when there is one.
    void Validate() const;

    // Text fields: setters cut the text to the field's width; TaxPaid keeps
    // only "Y" or "N".
    QString ItemNumber, Article;
    int Quantity = 0;
    double Value = 0, Weight = 0, Weight2 = 0;
    const QString& Description() const { return descrizione_; }
    const QString& RawMaterialCode() const { return materiaPrima_; }
    const QString& Unit() const { return unita_; }
    const QString& Currency() const { return valuta_; }
    const QString& CountryOfOrigin() const { return nazione_; }
    const QString& ReferenceType() const { return tipoRif_; }
    const QString& ReferenceDetails() const { return dettagliRif_; }
    const QString& TaxPaid() const { return taxPaid_; }
    void SetDescription(const QString& s) { descrizione_ = s.left(LunghezzaDescrizione); }
    void SetRawMaterialCode(const QString& s) { materiaPrima_ = s.left(LunghezzaMateriaPrima); }
    void SetUnit(const QString& s) { unita_ = s.left(LunghezzaUnita); }
    void SetCurrency(const QString& s) { valuta_ = s.left(LunghezzaValuta); }
    void SetCountryOfOrigin(const QString& s) { nazione_ = s.left(LunghezzaNazione); }
    void SetReferenceType(const QString& s) { tipoRif_ = s.left(LunghezzaTipoRif); }
    void SetReferenceDetails(const QString& s) { dettagliRif_ = s.left(LunghezzaDettagliRif); }
    void SetTaxPaid(const QString& s);

    // A number of the line: up to six decimals, no thousands separator, the
    // decimal comma; empty for 0.
    static QString TestoNumero(double v);
    // A number read from a line or a dialog: the first "." taken as the
    // decimal comma; false when the text is not a number.
    static bool LeggiNumero(const QString& testo, double& v);

private:
    QString descrizione_, materiaPrima_, unita_, valuta_, nazione_, tipoRif_, dettagliRif_, taxPaid_;
};

// The DHL lines of a document: one text line per record added.
class TDHLShipmentFile {
public:
    // Appends the record's line; its index.
    int Add(const TDHLShipmentFileRecord& r);
    // Writes the lines, each closed by CR LF (an empty file when none).
    // Raises std::runtime_error when the file cannot be written.
    void SaveToFile(const QString& nomeFile) const;
    const QStringList& Righe() const { return righe_; }

private:
    QStringList righe_;
};

// Where the line of the notes starts and how long it is; false when the
// tag is missing, no ">" follows or the line is empty.
bool FindDHLTag(const QString& note, qsizetype& inizio, qsizetype& lunghezza);
// The record of the notes' line; none when the notes hold no line.
std::unique_ptr<TDHLShipmentFileRecord> ReadDHLRecord(const QString& note);
// The notes with the record's line: an existing line replaced in place,
// else the tag appended at the very end, with no separator.
QString WriteDHLRecord(const QString& note, const TDHLShipmentFileRecord& r);

} // namespace warf
