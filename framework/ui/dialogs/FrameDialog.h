#pragma once
// The wait overlay laid over a panel during a long operation: a raised
// frame with a bold text and, when asked, a progress bar.
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QString>

namespace warf {

class TFrameDialog : public QFrame {
    Q_OBJECT
public:
    explicit TFrameDialog(QWidget* parent);

    QLabel* LabelTesto;
    QProgressBar* BarraProgresso;

    void SettaTesto(const QString& testo);
    void MostraBarra(bool mostra);
};

// Creates the overlay centred on `genitore` with the text and, when asked,
// the progress bar; the caller frees it when the work ends.
TFrameDialog* CreaFrameDialog(QWidget* genitore, const QString& testo, bool mostraBarra);

} // namespace warf
