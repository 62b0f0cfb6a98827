#pragma once
// The vehicle register of the customers: the rows of VEICOLI on the browse
// page (the read-only detail above the list, or the edit page while a
// vehicle is being created or changed), the search page and the history
// page. The document editors pick, edit or consult a vehicle through it
// (Finestre::RicercaVeicolo) and read the chosen row from QueryVeicoli.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <functional>

#include "framework/ui/register/Registro.h"
#include "parties/veicoli/DMAutoM.h"

namespace plat {
class DBEdit;
class DBMemo;
}

namespace warf {

class TFrameVeicoliMStorico;

// The owner's address, town, postcode, province, VAT number and tax code
// (CLIENTI), read in a read transaction of its own; empty texts when the
// customer is not there.
QStringList LeggiIndirizzoCliente(plat::Database& db, const QString& codiceCliente);

// Browse page: the current vehicle, read only, with its commands.
class TFrameVeicoliMEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameVeicoliMEdit1(QWidget* parent = nullptr);
    plat::DataSource SourceVeicoli;
    QLabel* LabelInfo[5];
    QLabel* LabelIndirizzo[6];   // address, town, postcode, province, VAT number, tax code
    QLineEdit* EditScadRev;
    QLabel* LabelControlloRevisione;
    QLabel* ImageQRCode;
    QPushButton *ButtonPdfLibretto, *ButtonVykPhoto;
    QPushButton *ButtonRicerche, *ButtonStampa, *ButtonStorico, *ButtonRitorna;
    QTimer TimerCliente;
    bool Consultazione = false;
    bool EditazioneDisabilitata = false;
    void AbilitaControlli(bool on) override;
};

// Edit page: the inputs of a vehicle.
class TFrameVeicoliMEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameVeicoliMEdit2(QWidget* parent = nullptr);
    QLineEdit *EditCodiceVeicolo, *EditCodiceCliente, *EditRagSoc, *EditCodiceContratto;
    QCheckBox *CheckVetturaNuova, *CheckVetturaImportazione, *CheckGarantita;
    QLineEdit *EditMarca, *EditModello, *EditVersione, *EditTarga, *EditTelaio, *EditPdfLibretto;
    QLineEdit *EditDataImmatricolazione, *EditTipoMotore, *EditColore, *EditUltimaRevInt, *EditUltimaRevEst,
        *EditScadRevMan, *EditDataInizioGaranzia, *EditDurataGaranzia, *EditDataAcquisto;
    QLineEdit* EditInfo[5];
    QLabel* LabelInfo[5];
    QPlainTextEdit* MemoNote;
    QLabel* LabelIndirizzo[6];
    QLineEdit* EditScadRev;
    QPushButton *ButtonCliente, *ButtonEditaCliente, *ButtonPdfLibretto, *ButtonCancellaPdf;
    QTimer TimerCliente;
    QString CodiceClienteIniziale;
    // Empties every input and unticks every box.
    void Pulisci();
    // The date and number texts that the store checks.
    TCampiDataVeicolo CampiDaVerificare() const;
};

// Search page: the criteria of the list, the list below them.
class TFrameVeicoliMRicerche : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameVeicoliMRicerche(QWidget* parent = nullptr);
    QLineEdit *EditCodiceVeicolo, *EditMarca, *EditModello, *EditTarga, *EditContratto, *EditCodiceCliente,
        *EditRagSoc;
    QPushButton *ButtonAttivaSel, *ButtonAnnullaSel, *ButtonRitorna, *ButtonChiudi;
    // The inspection panel (InfoRevisioniRVeicoli "1").
    QWidget* PanelRevisione;
    QLineEdit* EditScadRev;
    QLabel* LabelControlloRevisione;
    QWidget* AreaGriglia;
    TCriteriVeicoli Criteri() const;
    void AnnullaCriteriDiRicerca();
    void AbilitaControlli(bool on);
};

class TVeicoliMForm : public TFinestraRegistro {
    Q_OBJECT
public:
    // On the caller's context: a data module of its own, freed when the
    // window closes (PossiedeModulo).
    TVeicoliMForm(QWidget* owner, TTabXForm** slotContesto);
    // On a data module made by an export's opening sequence (the window
    // frees it as every exported window does).
    explicit TVeicoliMForm(TDataModuleBase** slotDataModule);
    ~TVeicoliMForm() override;

    TDataModuleAutoM* DM() const { return static_cast<TDataModuleAutoM*>(DataModule()); }
    bool PossiedeModulo = true;
    int& StatoInterfaccia;
    QString& CodiceVeicolo;

    plat::Query& QueryVeicoli;
    plat::DataSource& SourceVeicoli;
    TZynGrid* GridVeicoli() const { return Griglia; }
    QStackedWidget* NotebookVeicoli;   // "Pagina1", "Ricerche", "Storico"
    QStackedWidget* NotebookEdit() const { return NoteBook; }
    TFrameVeicoliMEdit1* FrameVeicoliMEdit1;
    TFrameVeicoliMEdit2* FrameVeicoliMEdit2;
    TFrameVeicoliMRicerche* FrameVeicoliMRicerche;
    TFrameVeicoliMStorico* FrameVeicoliMStorico = nullptr;
    QWidget* PaginaStorico;

    // ---- look-up protocol
    void SettaPerRicerca();
    void AbilitaRitorno(bool on);
    bool SettaPerEditazione(const QString& codice);
    bool SettaPerConsultazione(const QString& codice);
    bool SettaFiltroPerCliente(const QString& codiceCliente);
    bool SettaPerInserimento(QString& codice);
    void DisabilitaEditazione() override;

    // ---- the current vehicle
    void CalcolaScadenzaRevisione();
    void UpdateQRCode();
    QString TestoQR() const { return testoQR_; }

    // ---- commands
    void RicercheClick();
    void AttivaSelClick();
    void AnnullaSelClick();
    void RicercheRitornaClick();
    void RicercheChiudiClick();
    void StampaClick();
    void StoricoClick();
    void PdfLibrettoApriClick();
    void PdfLibrettoScegliClick();
    void VykPhotoClick();
    void ClienteClick();
    void EditaClienteClick();
    // Fetches the owner's name into the edit page (empty code: none).
    void AgganciaCliente();
    void MemorizzaClick() override;
    void AnnullaClick() override;
    void SettaggioInterfaccia(int modo) override;

    // The file dialog "Selezione PDF" in the folder (tests replace it):
    // the chosen path, empty when cancelled.
    using FunzioneSceltaPdf = std::function<QString(QWidget* padre, const QString& cartella)>;
    static FunzioneSceltaPdf& SceltaFilePdf();

protected:
    void onClose(plat::CloseAction& action) override;
    void PreparaIstruzioneLista() override;
    bool ChiediNuovoCodice(QString& codice) override;
    bool InserisciSegnaposto(const QString& codice) override;
    void SettaPerInserimento(const QString& codice) override;
    void SettaPerEditazione() override;
    bool Memorizza(const QString& codice, int modo) override;

private:
    void costruisci();
    void Inizializzazione();
    void mettiGriglia(int pagina);
    // The list narrowed on one criterion; false when it is empty.
    bool filtraSu(QLineEdit* criterio, const QString& testo);
    void paginaCambiata();
    void rigaCambiata();
    void mostraIndirizzo(QLabel* const* etichette, const QString& codice);
    QString testoQR_;
    TDataModuleBase** slotProprio_ = nullptr;
};

// Puts the vehicle register in the registry of openers
// (Finestre::RicercaVeicolo).
void RegistraAperturaVeicoli();

} // namespace warf
