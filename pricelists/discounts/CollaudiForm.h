#pragma once
// The test bench of the price procedure: for a customer and a list of
// article codes, the net price that TROVAPREZZICONSCONTI gives each code in
// the customer's price band, and the time the whole list took.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "framework/entry/Apertura.h"

namespace warf {

class TDataModuleWarf;

class TCollaudiForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TCollaudiForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TCollaudiForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonCliente;
    QLineEdit* EditCliente;
    QPlainTextEdit* MemoRagSoc;
    QPlainTextEdit* MemoArticoli;
    QPlainTextEdit* MemoEsito;
    QProgressBar* BarraProgresso;
    QPushButton* ButtonElabora;
    QPushButton* ButtonChiudi;
    QTimer* TimerCliente;

    void Inizializzazione();
    void EditClienteChange();
    void TimerClienteTimer();
    void ButtonClienteClick();
    void ButtonElaboraClick();

    // The last position the bar took in the last run, and the band it ran
    // with (for tests and support).
    int UltimaPercentuale = 0;
    int FasciaUsata = -1;

protected:
    bool keyPressed(QKeyEvent* e) override;
    bool canClose() override { return !inCorso_; }

private:
    bool inCorso_ = false;
};

// The lines of a memo as the run reads them: a final line break opens no
// further line; an empty memo has none.
QStringList RigheMemo(const QString& testo);

// The body of ShowCollaudiFormX.
int ApriCollaudiFormX(int utente, int idFinestra);

} // namespace warf
