#pragma once
// "Verifica barcode" of an incoming transport note: the goods that came in
// are checked row by row against the note, the counted pieces and the
// supplier's amount entered for each; where they differ the note row is
// corrected on the spot (quantity, price before discounts, amount). The
// checked pieces can be saved into the rows' notes and taken up again.
// Every write lets the editor's lock go and takes it again; when another
// user took the note meanwhile the check goes on read-only.
#include <QString>

#include "documents/transport_notes/editor/VerificheDDT.h"
#include "platform/data/MemTable.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace plat {
class DatasetModel;
}

namespace warf {

// The unit price before the cascade discounts (each above 0.01 counted)
// that gives `importo` for `quantita` pieces.
double PrezzoDaImporto(double importo, qint64 quantita, double sconto, double sconto2, double sconto3);

class TFrameDDTCarBarcodeVer : public TFrameVerificaDDT {
    Q_OBJECT
public:
    explicit TFrameDDTCarBarcodeVer(QWidget* parent = nullptr);
    ~TFrameDDTCarBarcodeVer() override;

    // ---- TFrameVerificaDDT
    void Inizializza() override;
    void AbilitaControlli(bool abilita) override;
    void CaricaAnteprimaVerifica(const TNotaVerifica& nota) override;
    bool ControlloUscita() override { return true; }

    // Loads the note's article rows (a saved situation only when the user
    // wants it back); the note's quantities keep their decimals.
    void CaricaAnteprimaVerifica(const QString& id);
    // The current row into the entry boxes, the amount focused.
    void AgganciaArticolo();
    // The entered pieces and amount confirmed on the first row of the code:
    // a difference from the note is written into its row once the user
    // agrees; the pieces must be a positive whole number.
    bool ConfermaArticolo();
    void ButtonAcquisisciClick();
    void ButtonAnnullaConfermaClick();
    void ButtonProponiArticoloClick();
    // The check table in the order of a column ("Codice", "Codice2",
    // "NRiga"), from its first row.
    void Ordina(const QString& campo);
    void EditCodiceChange();
    void EditCodice2Change();
    // Lime when the row's checked pieces are its note's quantity.
    QColor ColoreRiga(int riga) const;

    plat::MemTable TabBarcodeVer;
    QString IdDocumento;

    QLabel* Label1;
    QTableView* GridBarcodeVer;
    QLineEdit *EditCodice, *EditEstensione, *EditCodice2, *EditQuantita, *EditImporto;
    QPushButton *ButtonCodice, *ButtonEstensione, *ButtonCodice2, *ButtonQuantita, *ButtonImporto;
    QPushButton *ButtonProponiArticolo, *ButtonAnnullaConferma, *ButtonAcquisisci, *ButtonOrdPerCodice, *ButtonOrdPerCodice2,
        *ButtonOrdOriginale;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QVariant valore(int riga, const char* campo) const;
    void imposta(int riga, const char* campo, const QVariant& v);
    void trova(const char* campo, const QString& testo);
    plat::DatasetModel* modello_ = nullptr;
};

// Fills the registry's entry of the incoming note's check page.
void RegistraVerificaBarcodeDDTCar();

} // namespace warf
