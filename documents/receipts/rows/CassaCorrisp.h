#pragma once
// The cashier's barcode panel of the receipt rows: the panel shown and
// hidden by "BARCODE", a read code (the article's second code) adding one
// piece to the row of the same article or a new row hooked to it and
// offered to the kit explosion, and the three amount buttons: the
// quantity and the first discount of the current row asked, and the
// current row brought to a wanted total with VAT by an unconditional
// discount row. Kit heads refuse every command. Whatever happens, the
// barcode input ends empty and focused, ready for the next scan.
//
// The arithmetic and the reading of the cashier's answers are free
// functions; the class wires the panel of the row bar to the rows frame.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "documents/core/editor/Aiutante.h"

namespace warf {

class TFrameCorrispTestoButton;
class TFrameCorrispTestoEdit;

// A number typed at the till: the first "." is read as the decimal comma
// ("2.5" is 2,5); false for an empty text or one that is no number.
bool NumeroCassa(const QString& testo, double& valore);

// The value rounded to `decimali` decimals, an exact half going to the
// even neighbour (2,665 to 2 decimals is 2,66; 2,675 is 2,68).
double ArrotondaMetaPari(double valore, int decimali);

// The unit price of the discount row that brings a row of amount
// `importo` (without VAT) at `aliquota` percent to `totale` with VAT:
// totale / (1 + aliquota / 100) - importo, rounded half to even.
double PrezzoScontoIncondizionato(double totale, double aliquota, double importo, int decimali);

// The description of the discount row the total-amount button adds.
QString DescrizioneScontoIncondizionato();

// What becomes of a row once hooked: posted, or left being inserted for
// the next new row to post (a run of rows then shows the fields once per
// row, on the new one; the caller posts the last).
enum class TDopoAggancio { Posta, LasciaInInserimento };

// A new last row of the article `codice` and `estensione` with that
// quantity, hooked to the article as a typed code is (description, unit,
// price, VAT code, amount; the hook tells why it refuses one), then
// posted unless `dopo` leaves it. False, and the new row dropped, when the
// hook refuses it or no row could be added. With `kit` a hooked kit is
// offered to the explosion before the row is posted.
bool AgganciaNuovaRigaCorrisp(TFrameCorrispTestoEdit& righe, const QString& codice, const QString& estensione,
                              double quantita, bool kit = false, TDopoAggancio dopo = TDopoAggancio::Posta);

// The texts of the panel's refusals.
QString TestoCodiceNonInAnagraficaCassa(const QString& barcode);
QString TestoKitNonGestitoCassa();

class TCassaCorrisp : public TAiutante {
    Q_OBJECT
public:
    // Connects the bar's panel to the rows; `solaLettura` tells whether
    // the rows may change now (the window's state). Owned by `parent`.
    TCassaCorrisp(TFrameCorrispTestoEdit& righe, TFrameCorrispTestoButton& barra, std::function<bool()> solaLettura,
                  QObject* parent);

    // "BARCODE": a visible panel is hidden; a hidden one is shown with an
    // empty, focused input.
    void ButtonBarcodeClick();
    // Enter in the input: the code read (nothing for an empty input).
    void EditBarcodeInvio();
    // "Q.ty", "Sconto", "Tot importo".
    void ButtonBarcodeQuantitaClick();
    void ButtonBarcodeScontoClick();
    void ButtonBarcodeImportoClick();

    // The commands this panel handles (the window leaves them to it).
    QList<QObject*> Comandi() const;

private:
    bool rifiutaSolaLettura();
    // The warning of an empty table (no row being inserted either).
    bool senzaRighe();
    bool testataKitCorrente();
    // One value of the current row asked until it is a number; false on Cancel.
    bool chiedi(const QString& titolo, const QString& prompt, const QString& vuoto, const QString& nonValido,
                QString& testo, double& valore);
    void modificaColonna(const char* colonna, const QString& titolo, const QString& prompt, const QString& vuoto,
                         const QString& nonValido);
    void leggiCodice(const QString& barcode);
    // The article of the second code (STATUS 1 left out); false when none.
    bool articoloDaCodice2(const QString& barcode, QString& codice, QString& estensione);
    double aliquotaCodIva(const QString& codice);
    void ricalcolaEPosta();
    void pronto();

    TFrameCorrispTestoEdit& f_;
    TFrameCorrispTestoButton& b_;
    std::function<bool()> solaLettura_;
};

} // namespace warf
