#pragma once
// The steps a document editor's barcode entry shares: the length rule of
// a serial barcode by the company's serial composition type, the check that
// a serial is on no row of the document yet, the reading of an article
// code that may carry its extension, the look-up of the row and of the
// article register entry of a code, and the import of a list of serial
// barcodes from a text file that stops at the first barcode not decoded.
//
// The rows table and the settings are the caller's; nothing here moves the
// rows' current record or changes a row.
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace plat {
class Dataset;
class Database;
class Transaction;
}

namespace warf {

// The serial barcode's length when its composition type fixes one.
inline constexpr int LunghezzaBarcodeSeriale = 23;

// Composition types 1 and 4 have no fixed length; the others take
// LunghezzaBarcodeSeriale characters.
bool LunghezzaBarcodeSerialeValida(const QString& barcode, int tipoComposizione);

// True when any row of `righe` holds `barcode` in `colonnaSeriale`, the
// row being edited included. The rows are read in place: the current row
// stays current.
bool BarcodeInRighe(plat::Dataset& righe, const QString& barcode, const QString& colonnaSeriale);

// The refusal of a serial scan before it is decoded: the length rule, then
// the uniqueness over every row. Empty when the scan may be decoded.
QString RifiutoBarcodeSeriale(const QString& barcode, int tipoComposizione, plat::Dataset& righe,
                              const QString& colonnaSeriale);

// An article code as scanned: with `deduciEstensione` and more than three
// characters, the extension is the three characters before the last one;
// the code is always the whole scan.
struct TCodiceScansionato {
    QString Codice;
    QString Estensione;
};
TCodiceScansionato LeggiCodiceScansionato(const QString& barcode, bool deduciEstensione);

// The first row (0-based) whose code and extension are those given, an
// empty extension matching an empty or null one; -1 when none.
int RigaDelCodice(plat::Dataset& righe, const TCodiceScansionato& c, const QString& colonnaCodice,
                  const QString& colonnaEstensione);

// Whether the article register holds the code with that extension (no
// extension: ESTENSIONE null). Raises plat::DbError.
bool CodiceInAnagrafica(plat::Database& db, plat::Transaction& tr, const TCodiceScansionato& c);

// The warning of a scanned code the article register does not hold.
QString TestoCodiceNonInAnagrafica(const TCodiceScansionato& c);

// What a file import did.
struct TEsitoImportBarcode {
    bool FileAperto = false;
    int Letti = 0;        // barcodes passed to the decoder
    int Decodificati = 0; // of which the decoder answered true
    bool Interrotto = false;
    QString BarcodeErrato; // the barcode the import stopped at
};

// Reads the file line by line: the barcode is the text before the first
// ";" (the rest of the line is ignored), empty barcodes are skipped, each
// other one goes to `decodifica`. The first false answer stops the reading
// with the error that tells the user to clear the rows before importing
// again; what was decoded before stays. A file that cannot be opened is
// told too. `testoErrore`, when given, makes the stop message of the
// barcode instead of TestoErroreImportBarcode.
TEsitoImportBarcode ImportaBarcodeDaFile(const QString& percorso, const std::function<bool(const QString&)>& decodifica,
                                         const std::function<QString(const QString&)>& testoErrore = {});

// The file of barcodes chosen by the user ("Import barcode da file"), or
// by `scegli` when given (tests); empty when cancelled.
QString ChiediFileBarcode(QWidget* owner, const std::function<QString()>& scegli);

// The barcode box after a scan, whatever happened: emptied and focused
// when the guard ends.
class TCasellaBarcodePronta {
public:
    explicit TCasellaBarcodePronta(QLineEdit* casella) : casella_(casella) {}
    ~TCasellaBarcodePronta();
    TCasellaBarcodePronta(const TCasellaBarcodePronta&) = delete;
    TCasellaBarcodePronta& operator=(const TCasellaBarcodePronta&) = delete;

private:
    QLineEdit* casella_;
};

// The texts of the barcode entry the editors show.
QString TestoLunghezzaBarcodeNonValida(const QString& barcode);
QString TestoBarcodeGiaInserito(const QString& barcode);
QString TestoBarcodeNonDecodificato(const QString& barcode);
QString TestoErroreImportBarcode(const QString& barcode);

} // namespace warf
