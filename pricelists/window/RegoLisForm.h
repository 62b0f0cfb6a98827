#pragma once
// The price-list regularisation window: counts the rows of LISTINO that
// carry an extension, clears the extension of every row, and ends the
// doubled open rows (same code and supplier, both given, no end date),
// keeping open only the newest row (highest ID) of each pair. All on the
// price-list archive of the window's own context.
#include <QPushButton>

#include "framework/entry/Apertura.h"

namespace warf {

class TDataModuleWarf;
class TElaborazioneFasi;

class TRegoLisForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TRegoLisForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TRegoLisForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonTrovaArticoli;
    QPushButton* ButtonRegolarizza;
    QPushButton* ButtonCessaValidita;
    QPushButton* ButtonChiudi;

    void Inizializzazione();
    void ButtonTrovaArticoliClick();
    void ButtonRegolarizzaClick();
    void ButtonCessaValiditaClick();

    // Called once per group by the closing of doubled rows, after the bar
    // moved (a seam for tests: cancel, or check what is pending).
    std::function<void(TElaborazioneFasi&)> OnAvanza;

protected:
    bool keyPressed(QKeyEvent* e) override;

private:
    bool archivioPronto();
    bool inCorso_ = false;
};

// The body of ShowRegoLisFormX.
int ApriRegoLisFormX(int utente, int idFinestra);

} // namespace warf
