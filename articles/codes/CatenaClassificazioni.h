#pragma once
// The classification drop-downs of the article pages and dialogs, each with
// its picker button: filled from its table with one empty entry first, or,
// when it is linked to the list before it, only with the children of the
// parent's chosen row. A chosen child locks its parent; choosing a parent
// refills the child and leaves it on its empty entry.
#include <QComboBox>
#include <QObject>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "articles/data/ListeClassificazioni.h"
#include "framework/ui/register/VoceFuoriLista.h"

namespace plat { class Transaction; }

namespace warf {

class TDataModuleWarf;

class TCatenaClassificazioni : public QObject {
    Q_OBJECT
public:
    struct Lista {
        int N = 0;
        QPushButton* Bottone = nullptr;
        QComboBox* Combo = nullptr;
        // One per item of the drop-down; the empty entry has no row.
        std::vector<std::optional<TVoceClassificazione>> Voci;
        bool Riempita = false;
        // The entry of a stored value the list lacks (MostraValore); -1: none.
        int FuoriLista = -1;
    };

    struct Opzioni {
        // The transaction the lists are read on; none: the context's main
        // one. A transaction of the window's own is restarted before each
        // read, so that a refill shows the rows saved since.
        plat::Transaction* Transazione = nullptr;
        // Buttons drawn as the register pages' field captions (flat, left
        // aligned, out of the tab order) rather than as push buttons.
        bool Didascalie = false;
    };

    // Lists `numeri` on `padre`, buttons captioned by `didascalia`; `collegata`
    // tells whether list n is linked to list n-1.
    TCatenaClassificazioni(QWidget* padre, TDataModuleWarf* dm, const std::vector<int>& numeri,
                           const std::function<QString(int)>& didascalia, const std::function<bool(int)>& collegata,
                           Opzioni opzioni);
    TCatenaClassificazioni(QWidget* padre, TDataModuleWarf* dm, const std::vector<int>& numeri,
                           const std::function<QString(int)>& didascalia, const std::function<bool(int)>& collegata)
        : TCatenaClassificazioni(padre, dm, numeri, didascalia, collegata, Opzioni{})
    {
    }

    Lista& lista(int n) { return liste_.at(n); }
    bool Collegata(int n) const { return liste_.count(n - 1) && collegata_(n); }

    // The opening fill of list n: all rows, or nothing while it is linked.
    void Riempi(int n);
    // The opening fill of the lists `numeri` with one statement for all of
    // them, on the context's main transaction (a page showing many lists).
    void Riempi(const std::vector<int>& numeri);
    // What a choice of list n sets off: the parent locked while a child row
    // is chosen, the linked child refilled with the children of the choice.
    void Selezione(int n);
    // The picker of list n (linked to the parent's chosen code when list n
    // is linked); its row chooses the first entry of that DESCRIZIONE, and
    // an answer without a row leaves the list as it was.
    void Picker(int n);
    // The chosen row of list n; none for the empty entry or no entry.
    std::optional<TVoceClassificazione> Scelta(int n) const;
    // The first entry whose DESCRIZIONE is `descrizione` (letter case
    // ignored), without the selection step; no choice when none is.
    void ScegliDescrizione(int n, const QString& descrizione);
    // A stored value shown in list n: chosen as above, then the selection
    // step, so that its child lists its children and its parent is locked.
    // A value the list lacks is added as an entry of its own (marked by
    // TestoValoreFuoriLista, no code, no children) and chosen: a page saved
    // untouched stores it again.
    void MostraValore(int n, const QString& descrizione);

signals:
    // After every selection step of list n, by the user or by MostraValore.
    void Selezionata(int n);

private:
    void carica(Lista& l, const std::vector<TVoceClassificazione>& righe);
    plat::Transaction& transazione();
    QWidget* padre_;
    TDataModuleWarf* dm_;
    std::function<bool(int)> collegata_;
    Opzioni opzioni_;
    std::map<int, Lista> liste_;
};

} // namespace warf
