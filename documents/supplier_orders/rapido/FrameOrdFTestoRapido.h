#pragma once
// The quick-rows page of a supplier order: the rows stored for the order
// (RIGHEORDF) in the quick-rows grid, with the commands that write them
// straight into the archive: import of a row file, labels, "Azzera" (every
// row deleted, the taxable total 0), the three renumberings and "Chiudi"
// (back to the list). Each writing command drops the order lock, works in
// the context's main transaction as a whole (committed, or rolled back
// leaving nothing behind) and takes the lock again; when another user took
// the order meanwhile the page turns read-only.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "documents/core/rows/GrigliaTestoRapido.h"

namespace warf {

class TAmbitoScrittura;
class TComandiTestoRapidoOrdF;
class TOrdFForm;

// The layout situation of the quick-rows grid.
inline constexpr int SituazioneGrigliaTestoRapidoOrdF = 221;

// The three renumberings of the rows.
enum class TOrdinamentoRapido { CodBoxTaglia, CodTaglia, Originale };

class TFrameOrdFTestoRapido : public TGrigliaTestoRapido {
    Q_OBJECT
public:
    explicit TFrameOrdFTestoRapido(QWidget* parent = nullptr);
    ~TFrameOrdFTestoRapido() override;

    QPushButton* ButtonImport = nullptr;
    QPushButton* ButtonStampaEtic = nullptr;
    QPushButton* ButtonAzzera = nullptr;
    QPushButton* ButtonChiudi = nullptr;
    QWidget* PanelPulsanti = nullptr;
    QPushButton* ButtonOrdCodBoxTaglia = nullptr;
    QPushButton* ButtonOrdCodTaglia = nullptr;
    QPushButton* ButtonOrdOriginale = nullptr;

    // The grid on the order rows of the documents data module set before.
    void Inizializza();
    // The ID of the shown order, as text.
    const QString& IDOrdine() const { return IdDocumento(); }

    // The page's commands, once wired to the editor.
    std::unique_ptr<TComandiTestoRapidoOrdF> Comandi;
    // The row-file import, by its own unit; unset, the button says that
    // the window is not available.
    std::function<void()> Importa;
};

// The page on the editor's quick-rows page: made, set up and wired to the
// editor's commands (the buttons, the page shown, Escape). Null for an
// editor without the page.
TFrameOrdFTestoRapido* CollegaTestoRapidoOrdF(TOrdFForm& editor);

// The commands of the page, for the editor `e` and its page `f`.
class TComandiTestoRapidoOrdF {
public:
    TComandiTestoRapidoOrdF(TOrdFForm& e, TFrameOrdFTestoRapido& f) : e_(e), f_(f) {}

    // "Chiudi": the list page, the lock dropped, the list reopened on the order.
    void Chiudi();
    // "Azzera" after the confirmation; true when the rows were deleted.
    bool Azzera();
    // A renumbering after its checks and the confirmation; true when done.
    bool Ordina(TOrdinamentoRapido tipo);
    // After a command that dropped the lock: the lock taken again; when
    // another user took the order meanwhile the warning, and the page (and
    // the editor's rows) read-only. False when the lock was not taken.
    bool Riblocca();
    // The page shown (or another one): buttons, read-only state and rows.
    void PaginaMostrata(int pagina);

private:
    // Drops the lock, runs `lavoro` in one write scope of the main
    // transaction (committed at its end), takes the lock again; a failure
    // shows `titolo` + line break + the engine's text. True when committed.
    bool scrivi(const QString& titolo, const std::function<void(TAmbitoScrittura&)>& lavoro);
    bool righePresenti();
    void ricarica();

    TOrdFForm& e_;
    TFrameOrdFTestoRapido& f_;
};

// The renumbering of the rows of order `id` in the order `tipo`, in the
// scope `a` (all or nothing with it): each row takes its place 1..n, the
// number it had kept where none is kept yet (but for the return to the
// original order). A failed write raises ErroreScrittura.
void RiordinaRigheRapido(TAmbitoScrittura& a, qint64 id, TOrdinamentoRapido tipo);

// The writes that move rows from the numbers `numeri` (in their new order;
// empty: a row without a number) to the numbers 1..n, one after the other,
// so that no two rows ever share a number: each write is (row, number).
// A row already in its place is not moved; a row goes when its place is
// free; when only rings of rows waiting for each other's places are left,
// one row of a ring steps aside to a number below every other and takes
// its place last. Every row is written once, a row stepping aside twice:
// the rows stepping aside are written first, and their places last.
std::vector<std::pair<int, qint64>> PianoRinumerazione(const std::vector<std::optional<qint64>>& numeri);

// The warning of a lock taken by another user while a quick command ran.
QString TestoDocumentoInUso();

} // namespace warf
