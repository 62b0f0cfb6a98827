#pragma once
// "Elaborazioni kit": the history of the kit elaborations (STOKIT), a new
// one made with its kind, run, cancelled or deleted; the runs fill the log.
// The kit operations themselves are TOperazioniKit's, the runs
// TElaborazioniKit's, both on the window's own no-wait transaction.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleWarf;
class TGruppoScelte;
class TZynGrid;

// Page "Consultazione": the selected record, read-only, its commands and the log.
class TFrameElabKitEdit1 : public QWidget {
    Q_OBJECT
public:
    explicit TFrameElabKitEdit1(QWidget* parent = nullptr);
    QLineEdit *EditCodice, *EditData, *EditStatus, *EditTotCompCreati, *EditTotKitCreati, *EditTotCompMovimentati;
    TGruppoScelte* RadioTipoElab;
    QCheckBox* CheckCorreggiImporti;
    QPushButton *ButtonNuovo, *ButtonElimina, *ButtonElabora, *ButtonAnnullaElab, *ButtonSerialArt, *ButtonChiudi,
        *ButtonRefresh;
    QPlainTextEdit* MemoLog;
    void AbilitaControlli(bool on);
    // "Correggi importi movimenti" only for the amount analysis.
    void RadioTipoElabChange();
};

// Page "Inserimento": the record being made.
class TFrameElabKitEdit2 : public QWidget {
    Q_OBJECT
public:
    explicit TFrameElabKitEdit2(QWidget* parent = nullptr);
    QLineEdit *EditCodice, *EditData;
    TGruppoScelte* RadioTipoElab;
    QCheckBox* CheckCorreggiImporti;
    QPushButton *ButtonMemorizza, *ButtonAnnulla;
    void SettaPerInserimento(const QString& codice);
    void AbilitaControlli(bool on);
    void RadioTipoElabClick();
};

class TElabKitForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TElabKitForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TElabKitForm() override;

    static constexpr int CodiceProgettoGriglia = 200;
    static constexpr int SituazioneGriglia = 109;
    static constexpr int SituazioneFinestra = 108;

    TDataModuleWarf* DM() const;
    plat::Transaction Transazione2;
    plat::Query QueryStoKit;
    QTabWidget* NotebookEdit;
    TFrameElabKitEdit1* FrameElabKitEdit1_1;
    TFrameElabKitEdit2* FrameElabKitEdit2_1;
    TZynGrid* GridStoKit;
    QString CodiceInLavoro;
    enum class Modo { Consultazione, Inserimento } ModoCorrente = Modo::Consultazione;

    void SettaggioInterfaccia(Modo modo);
    // The list read again and placed on the code (the first row otherwise).
    void ApriLista(const QString& codice = QString());
    QString CodiceSelezionato() const;

    void FrameElabKitEdit1_1ButtonNuovoClick();
    void FrameElabKitEdit1_1ButtonEliminaClick();
    void FrameElabKitEdit1_1ButtonElaboraClick();
    void FrameElabKitEdit1_1ButtonAnnullaElabClick();
    void FrameElabKitEdit1_1ButtonSerialArtClick();
    void FrameElabKitEdit1_1ButtonRefreshClick();
    void FrameElabKitEdit2_1ButtonMemorizzaClick();
    void FrameElabKitEdit2_1ButtonAnnullaClick();

protected:
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostraRecord();
    void elabora(const QString& tipo);
    // The record read again by code on the window's restarted transaction.
    bool esisteOra(const QString& codice);
    QString campo(const char* nome) const;
};

// The host's opener "ShowElabKitFormX": the window on a context and
// warehouse data module of its own, modeless.
int ApriElabKitFormX(int utente, int idFinestra);

} // namespace warf
