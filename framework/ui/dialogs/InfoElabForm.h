#pragma once
// The progress window of long work: two text lines, a bar and a cancel
// button. The window stops nothing itself: the running work reads Annullato
// between its steps and lets the user interface process its events there
// (Avanza does both the bar and the events).
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "framework/ui/dialogs/FinestraDialogo.h"

class QFrame;

namespace warf {

class TInfoElabForm : public TFinestraDialogo {
    Q_OBJECT
public:
    explicit TInfoElabForm(QWidget* owner = nullptr);

    QFrame* PanelElab;
    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* BarraProgresso;
    QPushButton* ButtonAnnulla;

    // True once the user has confirmed the cancel; stays true.
    bool Annullato = false;

    // Sets the bar to the percentage done and lets the user interface
    // process its pending events (paint, the cancel button). With `ogniMs`
    // above 0 it does so only once that many milliseconds have passed since
    // it last did (work of many quick steps, which a repaint at each would
    // slow down), and always at 100.
    void Avanza(int percentuale, int ogniMs = 0);
    // True the first time and then once `ogniMs` milliseconds have passed
    // since it last was (always with `ogniMs` 0): when work of many quick
    // steps shows where it is and lets the events through (the cancel
    // button is heard there).
    bool DaMostrare(int ogniMs);
    // Lets the user interface process its pending events.
    static void ElaboraEventi();
    // Shows the window with only `testo`, centred: no bar, no cancel.
    void MostraSoloTesto(const QString& testo);

    void ButtonAnnullaClick();

private:
    QElapsedTimer ultimoAvanzamento_;
};

} // namespace warf
