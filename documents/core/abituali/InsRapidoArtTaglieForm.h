#pragma once
// The quick size entry of an article sold in sizes: the sizes of its size
// set (TAGLIEOPERATIVE) in their order, a quantity typed beside each; the
// row editor then writes one row per size with a quantity. Both order
// editors open it through the registry of openers
// (Finestre::InsRapidoArtTaglie).
#include <QString>

#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QTableView;

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TModelloGriglia;

class TInsRapidoArtTaglieForm : public plat::Dialog {
    Q_OBJECT
public:
    // The sizes of the set `taglia`, the label after "Art.:" reading
    // `articolo`; read in the caller's transaction. Raises plat::DbError.
    TInsRapidoArtTaglieForm(QWidget* owner, const QString& taglia, const QString& articolo, plat::Database& db,
                            plat::Transaction& tr);

    // One row per size: NRiga, Taglia (the label), Qta (typed, empty at
    // loading) and Estensione (the article extension of the size).
    plat::MemTable TabDistinta;
    QLabel* LabelArticolo = nullptr;
    QTableView* GridDistinta = nullptr;
    TModelloGriglia* ModelloDistinta = nullptr;
    QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;

    void CaricaTaglie(const QString& taglia);
    // A negative quantity or none above 0 is warned about and keeps the
    // dialog open; otherwise the first row becomes current and it closes
    // with OK.
    void ButtonOkClick();
    // The quantity column of the current row selected and focused.
    void VaiAQuantita(int riga);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    plat::Database& db_;
    plat::Transaction& tr_;
};

// Registers the opener of Finestre::InsRapidoArtTaglie (Codice the article,
// Estensione the size set, on the request's context).
void RegistraInsRapidoArtTaglie();

} // namespace warf
