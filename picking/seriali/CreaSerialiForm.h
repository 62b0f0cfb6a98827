#pragma once
// "Creazione seriali": how the row serials of an incoming transport note or
// a purchase invoice are to be generated (mode, creation date, lot,
// supplier, year, expiry), whether their labels are printed and where. The
// dialog checks the choices and decides whether the lot is new; its opener
// inserts the lots and serials and prints. "Check" opens the serial check
// of the same document.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TDataModuleWarf;
class TEditData;

// The generation modes, as the items of RadioTipoGenerazione.
enum class ModoGenerazioneSeriali : int {
    RigaCorrente = 0,
    RigaCorrenteSplitta = 1,
    DuplicaEScalaDaRigaCorrente = 2,
    TutteLeRigheSenzaLotto = 3,
    TutteLeRigheConLotto = 4,
};

// What the opener is asked to do.
enum class AzioneSeriali : int { Genera = 0, GeneraEStampa = 1, Stampa = 2 };

// Fills the printer list: an empty entry, then one "name,driver,port"
// entry per printer the label printer knows of.
void CaricaListaStampanti(QComboBox& combo, TDataModuleWarf* moduloMagazzino);

class TCreaSerialiForm : public plat::Dialog {
    Q_OBJECT
public:
    // `numeroRighe`: rows of the document with an article; of them
    // `numeroRigheConSeriale` already hold a serial; `piuArticoli`: they
    // hold more than one article code. The stored printer is preselected
    // when it is in the list.
    TCreaSerialiForm(QWidget* owner, TDataModuleLert& dm, int numeroRighe, int numeroRigheConSeriale,
                     bool piuArticoli);
    ~TCreaSerialiForm() override;

    // Leaves only "Chiudi", "?" and "Check" usable.
    void SetSolaLettura();
    // Whether the lot typed must be inserted: false with no lot code, in
    // mode 3 or for an existing lot of the article; true for a new one.
    // Raises ErroreDocumento for a lot of another article.
    bool ValutaCreazioneLotto();

    ModoGenerazioneSeriali ModoGenerazione() const;
    void ImpostaModoGenerazione(ModoGenerazioneSeriali modo);

    // Handlers (callable by tests).
    void ButtonGeneraClick(AzioneSeriali azione);
    void ButtonStampaClick();
    void ButtonLottoClick();
    void ButtonFornitoreClick();
    void ButtonHelpClick();
    void ButtonCheckClick();
    void TimerFornitoreTimer();

    TDataModuleLert& DM;
    const int NumeroRighe, NumeroRigheConSeriale;
    const bool PiuArticoli;
    // Set by the opener before showing.
    bool RigaCorrenteConArticolo = false, RigaCorrenteConSeriale = false;
    QString CodiceArticolo, EstensioneCodice;
    bool PresentiSerialiConLotto = false, PresentiSerialiSenzaLotto = true;
    QString IDDocumento, TipoDocumento;
    // Read by the opener after OK.
    AzioneSeriali Azione = AzioneSeriali::Genera;
    bool CreaLotto = false;

    QButtonGroup* RadioTipoGenerazione;
    TEditData *EditDataCreazione, *EditDataScadenza;
    QLineEdit *EditCodiceLotto, *EditFornitore, *EditAnnoCreazione, *EditNColli, *EditQtaPerCollo;
    QPlainTextEdit* MemoRagSoc;
    QComboBox* ComboStampante;
    QCheckBox* CheckCopiaSuClipboard;
    QPushButton *ButtonDataCreazione, *ButtonLotto, *ButtonFornitore, *ButtonAnnoCreazione, *ButtonDataScadenza,
        *ButtonStampante, *ButtonNColli, *ButtonQtaPerCollo;
    QPushButton *ButtonGenera, *ButtonGeneraStampa, *ButtonStampa, *ButtonChiudi, *ButtonHelp, *ButtonCheck;
    QTimer TimerFornitore;

protected:
    void onClose(plat::CloseAction& action) override;

private:
    void modoCambiato();
    bool rifiuta(const QString& testo, QWidget* campo = nullptr);
};

} // namespace warf
