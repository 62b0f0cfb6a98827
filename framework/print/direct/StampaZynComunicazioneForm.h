#pragma once
// The progress window of a direct print: the print's title, what is being
// done, a bar from 0 to 100 and "Annulla", which only sets a stop request
// that the running print reads between two rows or labels.
#include <QString>

#include "framework/ui/dialogs/FinestraDialogo.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace warf {

class TStampaZynComunicazioneForm : public TFinestraDialogo {
    Q_OBJECT
public:
    explicit TStampaZynComunicazioneForm(QWidget* owner = nullptr);

    QLabel* LabelTitolo;
    QLabel* LabelAzione;
    QProgressBar* BarraProgresso;
    QPushButton* ButtonAnnulla;

    void TitoloComunicazione(const QString& testo);
    void AzioneComunicazione(const QString& testo);
    // Sets the bar (0 to 100) and lets the user interface process its events.
    void Avanzamento(int valore);
    int Avanzamento() const;
    bool Annullato() const { return annullato_; }

    void ButtonAnnullaClick() { annullato_ = true; }

private:
    bool annullato_ = false;
};

} // namespace warf
