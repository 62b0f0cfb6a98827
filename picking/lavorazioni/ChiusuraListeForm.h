#pragma once
// The closed work steps of a supplier ("Chiusura liste"): the user selects
// steps (double click or F3) and brings them back to the note's wizard
// ("Riporta") or leaves them out of this list for good.
#include <QList>
#include <vector>

#include "framework/ui/dialogs/FinestraDialogo.h"
#include "picking/lavorazioni/ProposteLavorazioni.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace warf {

class TTabXForm;

class TChiusuraListeForm : public TFinestraDialogo {
    Q_OBJECT
public:
    TChiusuraListeForm(QWidget* owner, TTabXForm* ctx, const QString& fornitore);

    QCheckBox* CheckSospese;
    QPushButton *ButtonSeleziona, *ButtonDeseleziona, *ButtonRiporta, *ButtonAnnulla, *ButtonEscludiDefinitivamente;
    QTableWidget* GridAnteprima;

    enum Colonna { Data, Lavorazione, NDocumento, Articolo, Descrizione, QuantitaLavorata, Bollettato, Stato, QSospesa };

    // Clears the selection and reads the list again on a fresh snapshot.
    void Interroga();
    // Selects or deselects the step of the grid row.
    void Scambia(int riga);
    void ButtonSelezionaClick();
    void ButtonDeselezionaClick();
    void ButtonRiportaClick();
    void ButtonEscludiDefinitivamenteClick();

    // The selection in the order it was made; as text for the caller.
    QList<qint64> Selezione;
    QString SelezioneTesto() const;
    const std::vector<TLavorazioneChiusa>& Lista() const { return lista_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ridisegna();
    TTabXForm* ctx_;
    QString fornitore_;
    std::vector<TLavorazioneChiusa> lista_;
};

} // namespace warf
