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
#include <functional>

#include "documents/core/seriali/CreazioneSeriali.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TDataModuleWarf;
class TEditData;
class TTabXForm;

// Fills the printer list: an empty entry, then one "name,driver,port"
// entry per printer the label printer knows of.
void CaricaListaStampanti(QComboBox& combo, TDataModuleWarf* moduloMagazzino);
// The printer list with the user's stored "StampanteSeriali" selected when
// it is listed (none selected otherwise).
void CaricaStampanteSeriali(QComboBox& combo, TDataModuleLert& dm);
// The supplier's name under its code: emptied at each change of the code,
// read by `leggi` 400 ms after the last one (guarded).
void CollegaNomeFornitore(QWidget* dialogo, QLineEdit& codice, QPlainTextEdit& nome, QTimer& timer,
                          const std::function<void()>& leggi);
// The name of the supplier, read on a fresh snapshot; empty for an empty
// or unknown code.
QString RagioneSocialeFornitore(TTabXForm& ctx, const QString& codice);
// The supplier picked in the supplier register's look-up into `campo`;
// nothing when the look-up is left without a choice.
void ScegliFornitore(QWidget* padre, TDataModuleLert& dm, QLineEdit& campo);
// The warning of a refused choice, the focus on its field when it can take
// it; always false.
bool RifiutaScelta(const QString& testo, QWidget* campo);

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

    // What the opener tells the dialog of document `id` on `linea` (kind
    // "DCAR", "FCAR"): the rows counted, the supplier and the current year
    // proposed where their fields are open, whether the document already
    // has serials with and without a lot; read-only rows make it read-only.
    void Prepara(TTabXForm& ctx, const TConteggioSeriali& righe, const QString& fornitore, qint64 id,
                 const QString& linea, const QString& tipoDocumento, bool solaLettura);
    // The choices after OK, dates that are not dates left empty.
    TSceltaSeriali Scelta() const;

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
