#pragma once
// The serial commands of the supplier-order rows: the 23-character serials
// of the rows with their goods and carton labels and the barcode file
// ("Crea seriali 23"), the serial look-up and consultation, the virtual
// serials, the barcode mode of the bar with its scans and the import of a
// file of barcodes. Rows change through the in-memory rows and are marked
// changed; a generation ends by storing them in the transaction that
// registered their serials, so register and rows agree. Every message goes
// through plat::messageDlg.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QMenu;

namespace plat {
class Form;
}

namespace warf {

class TEditorDocumento;
class TFrameOrdFTestoButton;
class TFrameOrdFTestoEdit;
class TStampaEticBarcode;
struct TSceltaSeriali23;
enum class StampaSeriali23 : int;

// One label of a print run: a goods label of a serial, or a carton label of
// a carton serial with its carton code.
struct TEtichettaSeriale23 {
    bool Cartone = false;
    QString Seriale, CodiceCartone;
    bool operator==(const TEtichettaSeriale23& o) const
    {
        return Cartone == o.Cartone && Seriale == o.Seriale && CodiceCartone == o.CodiceCartone;
    }
};

// What a visited row holds for the print kinds.
struct TRigaEtichette23 {
    QString Seriale, SerialeCartone, CodiceCartone;
};

// The labels and the exported serials of the visited rows by print kind:
// goods labels of the rows' serials; each carton serial once; a carton
// label whenever the carton serial differs from the previous row's, then
// the row's goods label; only the goods of rows outside cartons.
struct TUscitaEtichette23 {
    std::vector<TEtichettaSeriale23> Etichette;
    QStringList Esportati;
};
TUscitaEtichette23 EtichetteRighe23(const std::vector<TRigaEtichette23>& righe, StampaSeriali23 tipo);

class TSerialiRigheOrdF {
public:
    TSerialiRigheOrdF(TEditorDocumento& editor, TFrameOrdFTestoEdit& frame, TFrameOrdFTestoButton& barra);

    // Seams for the tests and the walk: the dialog shown (OK: true), the
    // label output instead of the label printer (its result and error), the
    // files chosen.
    std::function<bool(plat::Form&)> MostraDialogo;
    std::function<bool(TStampaEticBarcode&, const TSceltaSeriali23&, QString& errore)> Uscita;
    std::function<QString()> ScegliFileExport, ScegliFileImport;

    void CreaSeriali23();
    void CercaSeriale();
    void ConsultaSeriale();
    void SerialiVirtuali();

    // The barcode mode of the bar.
    bool ModoBarcode() const;
    void ButtonBarcodeClick();
    void ImpostaModoBarcode(bool attivo);
    void EditBarcodeInvio();
    void ButtonBarcodeFileClick();
    void ButtonBarcodeFileHelpClick();

private:
    bool senzaRighe() const;
    QString campo(const char* colonna) const;
    QString magazzinoRicerca() const;
    void letturaArticolo(const QString& barcode);
    void letturaSeriale(const QString& barcode);
    bool decodificaKelv(const QString& barcode, bool variante);

    TEditorDocumento& e_;
    TFrameOrdFTestoEdit& f_;
    TFrameOrdFTestoButton& b_;
};

// Wires the serial commands into the window: the pop-up items "Crea seriali
// 23" (also Alt+Z on the rows page), "Cerca seriale" and "Consulta seriale"
// (replacing whatever they were connected to), the bar's "Barcode", its box
// and file buttons and "Seriali virtuali"; leaving the rows page ends the
// barcode mode. Every handler is guarded.
void CollegaSerialiRigheOrdF(TEditorDocumento& editor, TFrameOrdFTestoEdit& frame, TFrameOrdFTestoButton& barra,
                             QMenu& popup);

} // namespace warf
