#pragma once
// The VAT summary under the invoice list: for the invoice the list stands
// on, the five VAT groups of its header, each with its taxable amount, its
// rate and either the tax or, for a group without tax, its exemption text.
// Read-only, bound to the list's data source; hidden while the header is
// inserted or edited.
#include <QFrame>
#include <array>

class QStackedWidget;

namespace plat {
class DataSource;
class DBEdit;
class FieldWatch;
} // namespace plat

namespace warf {

class TFrameFattureRiepIVA : public QFrame {
    Q_OBJECT
public:
    explicit TFrameFattureRiepIVA(QWidget* parent = nullptr);

    // Binds the edits to `sorgente` (the window's invoice list).
    void Inizializza(plat::DataSource* sorgente);
    // The current invoice changed: each group's last edit shows the tax,
    // or the exemption text when the tax is missing or zero and the text
    // is not empty.
    void EditIDChange();
    // The column group `n` (1 to 5) shows in its last edit.
    QString ColonnaImpostaEsenzione(int n) const;

    std::array<plat::DBEdit*, 5> EditImponibile{}, EditPercIva{}, EditImpostaEsenzione{};
    // The invoice's ID, followed for its changes (the summary never shows it).
    plat::FieldWatch* EditID = nullptr;

private:
    plat::DataSource* sorgente_ = nullptr;
};

// The summary under the list grid `griglia` of an invoice window, bound to
// `sorgente` and shown only while `noteBookEdit` shows its first page (the
// consultation of the list). Owned by the grid's page.
TFrameFattureRiepIVA* AggiungiRiepilogoIva(QWidget* griglia, plat::DataSource* sorgente, QStackedWidget* noteBookEdit);

} // namespace warf
