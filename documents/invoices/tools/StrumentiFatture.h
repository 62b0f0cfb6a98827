#pragma once
// The purchase-row tools and the last list commands of the invoice window:
// the price change carried back into the incoming note, the cost-deviation
// workbook and the charges of the rows popup, the row serials (creation
// and consultation), the grid's default layout; on the list page the
// production launch, the matching, the quick "Info1" marker and its reset,
// and the photo check before a view. The commands live on an object owned
// by the window, which hooks them to its popup and buttons.
#include <QObject>
#include <QString>
#include <functional>

#include "documents/core/editor/Aiutante.h"

namespace plat {
class MemTable;
}

namespace warf {

class TFattureForm;
class TDataModuleLert;

class TStrumentiFatture : public TAiutante {
    Q_OBJECT
public:
    explicit TStrumentiFatture(TFattureForm& finestra);

    TFattureForm& F;

    // ---- The rows popup
    // "Modifica prezzo con aggiornamento mag": the new price and quantity
    // of a purchase row from an incoming note written into the note row and
    // its stock movement first, then into the invoice row with its
    // price-change tag; the rows are stored at once.
    void Modificaprezzoconaggiornamentomag1Click();
    // "Excel scostamenti": the cost-deviation workbook of the stored rows.
    void Excelscostamenti1Click();
    // "Gestione oneri": the rows stored, the charges dialog, the invoice
    // reloaded and locked again.
    void Gestioneoneri1Click();
    // The popup's opening: the items of the mode and of the rows' state.
    void PopupTestoPopup();
    // "Crea seriale" (purchase invoices) and "Consulta seriale".
    void Creaseriale1Click();
    void Consultaseriale1Click();
    // "Reimposta aspetto base": the user's layout of the rows grid dropped.
    void Reimpostaaspettobase1Click();

    // ---- The list page
    void FrameFattureEdit1_1ButtonProduzioneClick();
    void FrameFattureEdit1_1ButtonMatchClick();
    void FrameFattureEdit1_1ButtonResetInfo1Click();
    void FrameFattureEdit1_1CheckInfo1RapidoMouseDown();
    // The photo tags of the rows of sales invoice `id` before it is viewed.
    void CheckFotoNoteRighe(const QString& id);

    // The workbook's name; the save dialog unless a test answers.
    std::function<QString()> ScegliFileScostamenti;

private:
    plat::MemTable& righe() const;
    TDataModuleLert& modulo() const;
    QString campoRiga(const char* nome) const;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Creates the tools on the window (once, while it builds its frames) and
// connects them.
TStrumentiFatture* CollegaStrumentiFatture(TFattureForm& finestra);

} // namespace warf
