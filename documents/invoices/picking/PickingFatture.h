#pragma once
// The picking commands of the invoice window's rows page: the location
// proposal, the location list of the current row, the duplication and
// split of a row, the split of all rows by their picked locations (on its
// own and as a step of the closing of the rows), the row copy of a new
// serial, and the barcode picking check of page 3. The algorithms are the
// row core's (UbicazioniRighe.h, CopiaRiga.h); here the invoice's
// warehouse, its rows' save and the lock around them.
//
// Made by the window once its closing steps exist: it takes over the
// pop-up item, the closing step and the bar's buttons (these when the rows
// page is made).
#include <QObject>
#include <QString>

#include "documents/core/editor/Aiutante.h"
#include "framework/ui/differiti/FrameDifferito.h"

namespace plat {
class MemTable;
}

namespace warf {

class TFattureForm;
class TFrameFattureBarcodeVer;
class TFrameFattureImballoVer;

class TPickingFatture : public TAiutante {
    Q_OBJECT
public:
    explicit TPickingFatture(TFattureForm& finestra);
    // The bar's location, duplication and barcode buttons on this helper's
    // commands; the window calls it once its rows page is made.
    void CollegaBarra();

    // "Proponi &Ubicazioni": the rows saved, then the proposal on the
    // invoice's warehouse and opening; the rows left without location are
    // counted in a warning. A failed statement is shown, the rows' controls
    // enabled again.
    void FrameFattureTestoButton1ButtonProponiUbicazioniClick();
    // "Mostra ubicazioni articolo riga corrente".
    void Mostraubicazioniarticolorigacorrente1Click();
    // "&Duplica / Splitta": with locations managed the choice of
    // TDDTDuplicaForm, otherwise a plain duplication.
    void FrameFattureTestoButton1ButtonDuplicaClick();
    // The copy right below the current row without quantity, order and
    // stock links and serial.
    void Duplica();
    // The current row less `quantita`, and a new row of `quantita` below it
    // with the same links but the stock movement and the serial; a text
    // that is no number changes nothing.
    void Splitta(const QString& quantita);
    // Every row at one picked location: the rows saved, the split computed
    // whole, then the new rows stored in one save (NUMERATA with them). A
    // refusal is told and changes nothing; the lock is taken again.
    void SplittaUbicazioni();
    // The current row copied into a new last row without quantity, serial
    // and links, left in edit for the serial's caller.
    void CopiaRigaPerSeriale();
    // The closing step: when every article row is located and picked and
    // none is split yet, the question, then the split. Always true.
    bool ProponiSplitInChiusura();
    // "BARCODE VER.": with locations managed every article row must be
    // located; then the rows closed, the invoice locked, page 3 loaded.
    void FrameFattureTestoButton1ButtonBarcodeVerClick();
    // Page 3's "&Fine": the picks written back (by location class) when the
    // check lets the user leave, then the rows page under the lock.
    void FrameFattureBarcodeVer1ButtonFineClick();

    // Page 3's "Verifica &imballo": the picks written back (by location
    // class), the lock released, page 4 loaded from the picking check.
    void FrameFattureBarcodeVer1ButtonVerificaImballoClick();
    // Page 4's "&Fine": the packing list saved (a failed save keeps the
    // page), then the rows page under the lock.
    void FrameFattureImballoVer1ButtonFineClick();

    // The frames of pages 3 and 4, made the first time their page is shown
    // or code reaches them.
    TFrameDifferito<TFrameFattureBarcodeVer> FrameFattureBarcodeVer1;
    TFrameDifferito<TFrameFattureImballoVer> FrameFattureImballoVer1;

private:
    void creaVerificaBarcode();
    void creaVerificaImballo();
    // The signal of `mittente` on `h` in place of the window's own handler.
    template <class Mittente, class Segnale>
    void prendi(Mittente* mittente, Segnale segnale, void (TPickingFatture::*h)());
    // The rows saved when changed, the lock taken again; false when the
    // save refused.
    bool righeSalvate();
    bool gestioneUbicazioni() const;
    // The rows may be written: a read-only user or rows are told.
    bool righeScrivibili();
    plat::MemTable& righe();

    TFattureForm& f_;
};

} // namespace warf
