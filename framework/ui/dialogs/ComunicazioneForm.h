#pragma once
// The message window: a text the caller changes while it works, with an
// optional progress bar.
#include <QLabel>
#include <QProgressBar>

#include "framework/ui/dialogs/FinestraDialogo.h"

namespace warf {

class TComunicazioneForm : public TFinestraDialogo {
    Q_OBJECT
public:
    TComunicazioneForm(QWidget* owner, const QString& messaggio, bool barraVisibile);

    QLabel* LabelMessaggio;
    QProgressBar* BarraProgresso;

    // Sets the text and paints it at once, so that it shows while the caller
    // keeps the user-interface thread busy.
    void ImpostaMessaggio(const QString& testo);
    // The bar's position (the percentage done).
    void ImpostaAvanzamento(quint8 valore);
};

} // namespace warf
