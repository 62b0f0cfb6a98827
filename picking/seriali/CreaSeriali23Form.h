#pragma once
// "Creazione seriali" of a supplier order: which rows get their 23-character
// serial barcodes, how rows without quantity are handled, which labels
// (goods, cartons, both, loose goods) are printed where and with which
// layout, or whether the barcodes are exported to a file. The dialog checks
// the choices; its opener generates, prints and exports.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "documents/core/seriali/FinestreSeriali.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TEditData;

class TCreaSeriali23Form : public plat::Dialog {
    Q_OBJECT
public:
    // The per-user choices of the last time are put back; the printer list
    // and the custom reports are loaded.
    TCreaSeriali23Form(QWidget* owner, TDataModuleLert& dm, qint64 idOrdine);
    ~TCreaSeriali23Form() override;

    // Set by the opener before showing.
    bool RigheConSeriale = false;
    bool RigheSenzaSeriale = true;
    bool RigaCorrenteConSeriale = false;
    bool RigheSenzaQuantita = false;
    bool RigheConSerialeCartone = false;
    bool RigaCorrenteConSerialeCartone = false;

    // Read by the opener after OK.
    AzioneSeriali23 Azione = AzioneSeriali23::Genera;
    TSceltaSeriali23 Scelta() const;

    // Validation of the row range of "Sel. righe" (shows its warning).
    bool CheckRangeRighe();
    // The custom label reports, by description; the stored one selected.
    void CaricaReportPersonalizzati();

    // Handlers (callable by tests).
    void ButtonGeneraClick(AzioneSeriali23 azione);   // Genera, GeneraEStampa
    void ButtonStampaClick(AzioneSeriali23 azione);   // Stampa, EditaReport
    void ButtonExportClick();
    void ButtonRigaInizialeClick();
    void ButtonRigaFinaleClick();
    void ButtonReportPersClick();
    void ButtonFornitoreClick();
    void ButtonHelpClick();
    void ButtonHelpTermicaClick();
    void TimerFornitoreTimer();
    // The click rules.
    void TipoGenerazioneCambiato();
    void TipoReportCambiato();
    void StampaSuTermicaCambiata();
    void TipoStampaCambiato();

    // Tests: the row selection instead of its window (empty: cancelled).
    std::function<QString(const QString& proposta)> ScegliRiga;
    // The proposal the last row selection was opened on.
    QString UltimaPropostaRiga;

    TDataModuleLert& DM;
    const qint64 IDOrdine;

    QButtonGroup *RadioTipoGenerazione, *RadioTipoReport, *RadioRigheNoQta, *RadioTipoStampa;
    TEditData* EditDataCreazione;
    QLineEdit *EditFornitore, *EditProduttore, *EditRigaIniziale, *EditRigaFinale;
    QPlainTextEdit* MemoRagSoc;
    QComboBox *ComboStampante, *ComboReportPers;
    QSpinBox* SpinNCopie;
    QCheckBox *CheckStampaSuTermica, *CheckCopiaSuClipboard;
    QPushButton *ButtonFornitore, *ButtonReportPers, *ButtonRigaIniziale, *ButtonRigaFinale;
    QPushButton *ButtonGenera, *ButtonGeneraStampa, *ButtonStampa, *ButtonEditaReport, *ButtonExport, *ButtonChiudi,
        *ButtonHelp, *ButtonHelpTermica;
    QTimer TimerFornitore;

protected:
    void onClose(plat::CloseAction& action) override;

private:
    bool rifiuta(const QString& testo, QWidget* campo = nullptr);
    bool controllaStampante();
    QString scegliRiga(const QString& proposta);
    GenerazioneSeriali23 generazione() const;
    StampaSeriali23 tipoStampa() const;
};

} // namespace warf
