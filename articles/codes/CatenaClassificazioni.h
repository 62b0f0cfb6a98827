#pragma once
// The classification drop-downs of the code dialogs, each with its picker
// button: filled from its table with one empty entry first, or, when it is
// linked to the list before it, only with the children of the parent's
// chosen row. A chosen child locks its parent; choosing a parent refills
// the child and loses its choice.
#include <QComboBox>
#include <QObject>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "articles/data/ListeClassificazioni.h"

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
    };

    // Lists `numeri` on `padre`, buttons captioned by `didascalia`; `collegata`
    // tells whether list n is linked to list n-1.
    TCatenaClassificazioni(QWidget* padre, TDataModuleWarf* dm, const std::vector<int>& numeri,
                           const std::function<QString(int)>& didascalia, const std::function<bool(int)>& collegata);

    Lista& lista(int n) { return liste_.at(n); }
    bool Collegata(int n) const { return liste_.count(n - 1) && collegata_(n); }

    // The opening fill of list n: all rows, or nothing while it is linked.
    void Riempi(int n);
    // What a choice of list n sets off: the parent locked while a child row
    // is chosen, the linked child refilled with the children of the choice.
    void Selezione(int n);
    // The picker of list n (linked to the parent's chosen code when list n
    // is linked); its row chooses the first entry of that DESCRIZIONE.
    void Picker(int n);
    // The chosen row of list n; none for the empty entry or no entry.
    std::optional<TVoceClassificazione> Scelta(int n) const;
    // The first entry whose DESCRIZIONE is `descrizione` (letter case
    // ignored), without the selection step; no choice when none is.
    void ScegliDescrizione(int n, const QString& descrizione);

private:
    void carica(Lista& l, const std::vector<TVoceClassificazione>& righe);
    QWidget* padre_;
    TDataModuleWarf* dm_;
    std::function<bool(int)> collegata_;
    std::map<int, Lista> liste_;
};

} // namespace warf
