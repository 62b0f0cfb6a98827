#pragma once
// The manual inventory: an operator counts stock article by article (typed,
// scanned, taken from the article register or proposed by the virtual
// list), enters the counted quantity on a keypad or the keyboard and
// confirms; each count goes through the count writer (log row, adjustment
// movement, progressive). With it the "already counted" question and the
// virtual-list settings.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

#include "framework/entry/Apertura.h"
#include "inventory/windows/ScritturaInventario.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;
class TZynGrid;

// "Attenzione: articolo già inventariato. Proseguire?" with "Si" (OK) and
// "No" (Cancel), in large type.
class TInfoInventarioForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TInfoInventarioForm(QWidget* owner = nullptr);
    QLabel* LabelMessaggio;
    QPushButton *ButtonSi, *ButtonNo;
};

// The virtual list's per-user settings: none, by article code from a start
// article, by location from a start location.
class TListaVirtForm : public plat::Dialog {
    Q_OBJECT
public:
    TListaVirtForm(TDataModuleBase** slotModulo, QWidget* owner = nullptr);

    QGroupBox* RadioOpzioni;
    QButtonGroup* GruppoOpzioni;
    QPushButton* ButtonValorePartenza;
    QLineEdit *EditPartenza, *EditPartenzaEst;
    QPushButton *ButtonConferma, *ButtonChiudi;

    // 0 none, 1 by code, 2 by location.
    int Opzione() const;
    void ImpostaOpzione(int opzione);
    void ButtonConfermaClick();

private:
    void mostraCampi();
    TDataModuleBase** slot_;
};

class TInventarioForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TInventarioForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TInventarioForm() override;

    TDataModuleWarf* DM() const;

    QPushButton *ButtonArticolo, *ButtonQuantita;
    QLineEdit *EditArticolo, *EditEstensione, *EditDescrizione, *EditQuantita;
    QLabel *LabelBarcode, *LabelQtaPresente, *LabelQtaUtile;
    // "1".."9", "0", ".", "DEL".
    QList<QPushButton*> Tastierino;
    TZynGrid* GridLogInventario;
    QPushButton *ButtonConferma, *ButtonChiudi, *ButtonListaVirt, *ButtonGenera, *ButtonAnaMag;
    QTimer TimerArticolo;

    plat::Query QueryLogInventario;
    // Counts and the reads of the window: read committed, so that each read
    // sees what other operators committed.
    plat::Transaction TransazioneInventario;
    plat::Transaction TransazioneLog;

    // The stock of the selected article, kept at selection.
    double QtaPresente = 0;
    TPuliziaCodice Pulizia;

    void Inizializzazione();
    QString FiltraEditArticolo() const;
    bool AgganciaCodice();
    void VerificaInventario();
    bool VerificaEsistenzaArticolo(const QString& codice, const QString& estensione);
    double VerificaQtaPresenteArticolo(const QString& codice, const QString& estensione);
    bool VerificaPresenzaNelLog(const QString& codice, const QString& estensione);
    void ButtonConfermaClick();
    void ButtonGeneraClick();
    void ButtonListaVirtClick();
    void ButtonAnaMagClick();
    void ButtonChiudiClick();
    // Enter in the code field: the article is selected, the focus moves on.
    void EditArticoloInvio();
    // Leaving the code field: recognition then selection, once per change.
    void EditArticoloExit();
    void TimerArticoloTimer();
    // A keypad key: a digit, "." or "DEL".
    void TastoClick(const QString& tasto);
    // Reopens the log grid on the article in the fields.
    void RiapriLog(int posizionaId = 0);

protected:
    bool keyPressed(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void onClose(plat::CloseAction& action) override;

private:
    plat::Database& db() const;
    // The current warehouse the counts are written under.
    QVariant magazzino() const;
    bool letturaSingola(const QString& sql, const ParametriSql& p, QVariantList* riga = nullptr);
    std::unique_ptr<TScritturaInventario> scrittura_;
    bool daVerificare_ = true;
    bool articoloValido_ = false;
    bool inVerifica_ = false;
    bool ricercaInCorso_ = false;
};

} // namespace warf
