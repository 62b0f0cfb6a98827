#pragma once
// "Stampa catalogo magazzino": the saved catalogue inquiries on the
// register window (a new inquiry takes its number from
// CODICESTOINTCATMAGCOUNTER and is stored at once with stock condition 0
// and warehouse 1; an edit holds the no-wait lock), and the print of the
// current one through a work table of its own run (CatalogoMag.h), handed
// to the report library and dropped afterwards.
#include <QCheckBox>
#include <QGridLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <array>
#include <functional>

#include "framework/ui/register/Registro.h"

namespace warf {

class TCatenaClassificazioni;
class TDataModuleWarf;

// The fields of an inquiry: read only in the browse frame (the lists shown
// as the decoded texts), editable in the edit frame.
class TCampiStampaCatMag : public QWidget {
    Q_OBJECT
public:
    TCampiStampaCatMag(bool modificabile, QWidget* parent = nullptr);
    QLineEdit *EditCodice, *EditTitolo;
    QPushButton *ButtonCodice1, *SpeedButton1;
    QLineEdit *EditCodice1Inizio, *EditEstensione1Inizio, *EditCodice1Fine, *EditEstensione1Fine;
    QLineEdit* EditDescrizione;
    std::array<QPushButton*, 7> ButtonClassificazione{};    // the chain's buttons in the edit frame
    std::array<QComboBox*, 7> ComboClassificazione{};       // edit frame: the chain's lists
    std::array<QLineEdit*, 7> EditClassificazione{};        // browse frame
    // The edit frame: list n of the chain and its button in their place.
    void PosizionaClassificazione(int n, QPushButton* pulsante, QComboBox* lista);
    TGruppoScelte* RadioGroupQuantita;
    QSpinBox* SpinQtaIndicata;
    TGruppoScelte* RadioGroupQuantitaEsposta;
    TGruppoScelte* RadioOrdinamento;
    QComboBox* ComboMagazzino = nullptr;                    // edit frame
    QComboBox* ComboTipoReport = nullptr;
    QLineEdit* EditMagazzino = nullptr;                     // browse frame
    QLineEdit* EditTipoReport = nullptr;
    QPushButton* ButtonCliente;
    QLineEdit* EditCodCliente;
    QLabel* LabelRagSoc;
    QCheckBox* CheckNascondiQuantita;

private:
    QGridLayout* griglia_ = nullptr;
    int rigaClassificazioni_ = 0;
};

class TFrameStampaCatMagEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameStampaCatMagEdit1(QWidget* parent = nullptr);
    TCampiStampaCatMag* Campi;
    QPushButton* ButtonStampa;
    void AbilitaControlli(bool on) override;
};

class TFrameStampaCatMagEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameStampaCatMagEdit2(QWidget* parent = nullptr);
    TCampiStampaCatMag* Campi;
    // The codes of the warehouses and report types, parallel to the lists.
    QStringList CodiciMagazzino, CodiciTipoReport;
    // The six classification lists, linked as the company's "CollegaClass"
    // parameters say (made by the window, which holds the data module).
    TCatenaClassificazioni* Classificazioni = nullptr;
};

class TStampaCatMagForm : public TFinestraRegistro {
    Q_OBJECT
public:
    explicit TStampaCatMagForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TStampaCatMagForm() override;

    TDataModuleWarf* DM() const;
    TFrameStampaCatMagEdit1* FrameStampaCatMagEdit11;
    TFrameStampaCatMagEdit2* FrameStampaCatMagEdit21;

    // "&Stampa": the current inquiry printed.
    void StampaClick();
    // The name of the work table of the last print (for its checks).
    QString UltimaTabella;

    // How the request reaches the report library (tests replace it): by
    // default ShowKwel11UniFormD, a missing library or function silent, an
    // error of the call "Errore nell'accesso alla DLL Kwel".
    using FunzioneStampa = std::function<void(int utente, const QString& richiesta)>;
    static FunzioneStampa& InviaRichiesta();

protected:
    bool ChiediNuovoCodice(QString& codice) override;
    std::vector<std::pair<QString, QVariant>> ValoriSegnaposto() const override;
    void SettaPerInserimento(const QString& codice) override;
    void SettaPerEditazione() override;
    bool Memorizza(const QString& codice, int modo) override;

private:
    void inizializzaListe();
    void mostraCorrente();
    void cercaArticolo(QLineEdit* codice, QLineEdit* estensione);
    void cercaCliente();
    QString ragSoc(const QString& codice);
    QString decodifica(const QString& sql, const QVariant& valore);
    // The classification values and their descriptions, read once for the
    // browse frame.
    std::array<std::map<QString, QString>, 7> descrizioniClass_;
};

} // namespace warf
