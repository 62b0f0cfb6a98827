#pragma once
// The print dialog of one customer order (ORDC/RIGHEORDC): the set-up that
// reads the order's print settings (rows per page, options, sort, copies,
// printers, layout, print tables), the standard filler of its print
// session with the order's QR image, and what it keeps of the user's
// choices when it closes. The actions are the dialog family's
// (printing/core), with the order's archive policy and mail keys, and its
// address labels and its raw QR and notes labels (printing/labels).
#include <QString>
#include <optional>

#include "printing/core/StampaDocumentoForm.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace warf {

class TEtichetteIndirizzi;

// The second-unit quantity of a row's notes: the text after "<Q UDM2=" up
// to the next ">", read with a decimal comma or point; none when the tag is
// missing, unclosed or not a number.
std::optional<double> QuantitaUdm2(const QString& note);

// How a row's quantity becomes whole pieces for the pallets: its whole part
// (customer orders) or rounded, halves to the even number (supplier orders).
enum class TQuantitaPallet { ParteIntera, ArrotondataAlPari };

// The pallets of a row: only with the switch on, article notes holding both
// "<CtPerPallet" and "<PzPerImballo" (each value from the second character
// after its name up to the next ">", a whole number, else 0) and whole
// pieces of at least 1: pieces / (cartons x pieces per carton), when that
// is above 0; none otherwise (a divisor of 0 included).
std::optional<double> NumeroPallet(bool abilitato, const QString& noteArticolo, double quantita,
                                   TQuantitaPallet pezzi = TQuantitaPallet::ParteIntera);

class TStOrdCForm : public TStampaDocumentoForm {
    Q_OBJECT
public:
    // The order `id` on the caller's documents data module; set up at once.
    TStOrdCForm(QWidget* owner, const QString& id, TDataModuleLert* dm);
    ~TStOrdCForm() override;

    // ---- controls of the order kind
    QCheckBox* CheckMettiUbicazioni;
    QPushButton* ButtonStampaEtichetta;
    QPushButton* ButtonStampaQrCode;
    QPushButton* ButtonStampaQrCodeHelp;
    QSpinBox* SpinEditCopieQRCode;
    QPushButton* ButtonStampaEticNote;
    QPushButton* ButtonStampaEticNoteHelp;
    QCheckBox* CheckCopiaSuClipboard;
    // The address labels of the order (its "Stampa Etich." button).
    TEtichetteIndirizzi* Etichette = nullptr;

    // ---- state of the order kind
    // TIPIDOC.ABILITAFOTO of the order's type is 1.
    bool AbilitaFoto = false;

    void Inizializzazione();
    // The layout: ORDU with "Metti ubicazioni", else OrdC or the line's
    // layout named by the type's NRREPORTDEF.
    void UpdateReport();
    // The print tables of the model made and brought up to date; false
    // after a failure's message.
    bool CreaTabelle();

    bool PopolaTabelle() override;
    bool PopolaTabelleStd();
    // The size-grid print of the model KELV2012 (printing/orders/Kelv2012Ordini.h).
    bool PopolaTabelleKelv2012();

    // What the close handler stores.
    void FormClose();

protected:
    void onClose(plat::CloseAction& action) override;
    bool Orizzontale() const override;
    bool SenzaDicitura() const override { return true; }
    // The order's archive ("OrdC", one folder per customer) and mail keys.
    const TPoliticaArchivio* PoliticaArchivioPDF() const override { return &PoliticaArchivioPDFOrdC(); }
    const TChiaviMail* ChiaviMail() const override { return &ChiaviMailOrdC(); }
    // The offset of an existing PDF is a 16-bit number of days (else 0).
    TImpostazioniArchivio ImpostazioniArchivio() const override;
    // The order's attachments (links 'OrdC') go with its mail.
    QStringList AllegatiMail() override;
    void DopoEliminazioneSessione(bool riuscita) override;

private:
    QString tabX(const char* nome, bool perUtente = false);
};

// Registers the order's print window as the opener of FinestreOrdC::StOrdC.
void RegistraStampaOrdC();

} // namespace warf
