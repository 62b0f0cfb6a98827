#pragma once
// Recognition of the serial barcodes read by the quick import of note rows:
// a serial printed by the system's serial creation names its article by the
// positions the company's serial composition mode gives. An article that is
// not in the register yet is created from the classifications the barcode
// encodes, on the context's main transaction (the caller's: it commits or
// rolls back with the import).
#include <QString>
#include <memory>
#include <stdexcept>

#include "framework/util/Avviso.h"

namespace warf {

class TDataModuleLert;

// The barcode is not a serial of this system (or the mode recognises none).
class EDDT_Avviso : public EAvviso {
public:
    using EAvviso::EAvviso;
};

// The barcode names a serial whose article could not be created; the text
// names the barcode (and the engine's message for a failed insert).
class EDDT_Errore : public std::runtime_error {
public:
    explicit EDDT_Errore(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& text() const { return testo_; }

private:
    QString testo_;
};

// One classification row found for a barcode segment; CODICE 0 and empty
// texts when none was found.
struct TDDT_ClassifRecord {
    int CODICE = 0;
    QString DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2;
};

// The serial composition modes ("CompSeriali").
enum class TModoComposizioneSeriali { Standard = 0, Standard2, Standard3, Standard4, Standard5, Standard6 };

class TDDT_RiconosciBarcode {
public:
    // Reads the composition mode and the "CollegaClass1..3" switches once;
    // the module must outlive the object.
    explicit TDDT_RiconosciBarcode(TDataModuleLert& modulo);
    ~TDDT_RiconosciBarcode();
    TDDT_RiconosciBarcode(const TDDT_RiconosciBarcode&) = delete;
    TDDT_RiconosciBarcode& operator=(const TDDT_RiconosciBarcode&) = delete;

    // Fills CodiceRiconosciuto / EstensioneRiconosciuta for the barcode, or
    // raises EDDT_Avviso (not a serial), EDDT_Errore (the article could not
    // be created) or plat::DbError (a look-up failed). May insert one ANAMAG
    // row on the context's main transaction, which it never commits.
    void RiconosciBarcode(const QString& barcode);

    // The classification of the level (1-4) for the barcode being
    // recognised, under the parent CODICE when that level's link switch is
    // on.
    TDDT_ClassifRecord DecodificaClassificazione(int livello, int codiceGenitore);

    TModoComposizioneSeriali ModoComposizione = TModoComposizioneSeriali::Standard;
    bool CollegaClass1 = false, CollegaClass2 = false, CollegaClass3 = false;
    QString CodiceRiconosciuto, EstensioneRiconosciuta;

    // The barcode's search text for a level in a mode (positions from 1);
    // empty when the mode has none or the barcode is too short.
    static QString TestoClassificazione(TModoComposizioneSeriali modo, int livello, const QString& barcode);

private:
    struct Istruzioni;
    TDataModuleLert& modulo_;
    std::unique_ptr<Istruzioni> istruzioni_;
    QString barcode_;
    TDDT_ClassifRecord classif_[4];
};

} // namespace warf
