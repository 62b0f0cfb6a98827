#pragma once
// "Barcode Ver": the check, unit by unit, that the goods picked for a
// sales invoice match its rows. By article the scans count the units of
// each article and the situation can be saved in the rows' notes and
// taken up again; by location class (every row located by the proposal)
// each scan opens the article's location list, where the picks are
// confirmed, and the picks go back into the rows' notes on leaving. The
// check rows, the scan match and the notes are the row core's
// (VerificaPicking.h); the window handles "&Fine" and the packing check.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "documents/core/rows/VerificaPicking.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace warf {

class TDataModuleLert;

class TFrameFattureBarcodeVer : public QWidget {
    Q_OBJECT
public:
    explicit TFrameFattureBarcodeVer(QWidget* parent = nullptr);

    // Set by the window before Inizializza.
    bool Acquisto = false;
    TDataModuleLert* ModuloDocumenti = nullptr;
    // The window's lock of the invoice, taken again after the frame's
    // writes, and its release before them.
    std::function<bool()> LockFatture;
    std::function<void()> RilasciaBlocco;
    // Whether the user may write the rows' notes (false after telling why).
    std::function<bool()> ScritturaConsentita;

    void Inizializza();
    // Starts the check of the invoice: by location class when the virtual
    // location is enabled and every article row has a location tag,
    // otherwise by article. Raises nothing: a failed read is told.
    void CaricaAnteprimaVerifica(const QString& id);
    void AbilitaControlli(bool abilita);
    // True when every unit is picked, or the user leaves anyway.
    bool ControlloUscita();
    // The picks of the check rows into the rows' notes (by class), all in
    // one transaction; the lock taken again.
    void RiportaUbicazioni();
    // The whole table shown again, the location kind on "Tutto".
    void AnnullaFiltro();

    // Enter in the scan box.
    void EditBarcodeInvio();
    void LetturaBarcode(const QString& letto);
    // "Imposta &q.tà" on the current row.
    void ButtonImpostaQtaClick();
    // "BSCARUBI": the location list of the current row's article.
    void ButtonBSCARUBIClick();
    // "&Salva situazione" (by article).
    void ButtonSalvaClick();

    // The check rows in the order shown; the current one by index.
    std::vector<TRigaPicking> TabBarcodeVer;
    int RigaCorrente() const;
    void ImpostaRigaCorrente(int riga);
    // Whether the row passes the location-kind filter.
    bool Visibile(int riga) const;

    QString IDDocumento, TabellaRighe;
    int ModalitaVerifica = 1;
    qint64 TotArticoli = 0, TotArticoliSparati = 0, ProssimoNumeroSeq = 1;

    QLineEdit* EditBarcode;
    QPushButton *ButtonBarcode, *ButtonImpostaQta, *ButtonBSCARUBI, *ButtonSalva, *ButtonVerificaImballo, *ButtonFine,
        *ButtonVisualizza;
    QButtonGroup *RadioOrdinamento, *RadioTipoUbicazione;
    QGroupBox *GroupOrdinamento, *GroupTipoUbicazione;
    QTableWidget* GridBarcodeVer;
    QLabel *LabelTotArticoli, *LabelTotArticoliSparati;

private:
    std::vector<TGruppoPicking> leggiGruppi(bool& conInfo);
    void mostra();
    // The check row `riga` drawn again in the grid row `r`; and wherever it
    // is shown, with the picked counter.
    void riempiRiga(int r, int riga);
    void mostraRiga(int riga);
    void ordina();
    int utente() const;
};

} // namespace warf
