#pragma once
// The six classification drop-downs of an edit page with their linking
// rules: company parameter "CollegaClass" + n set to "1" makes list n + 1
// hold only the rows whose CODICECOLLEGAMENTO is the code chosen in list n.
// A list linked to the one above starts empty and is rebuilt by each choice
// there; a choice in a linked list locks the list above (and its button)
// until it is blanked again. Each list's item 0 is the empty choice; the
// others read "DESCRIZIONE - DESCRIZIONE1" and keep, at the same positions,
// the DESCRIZIONE an article stores and (levels 1 to 5) the CODICE the
// next level links to. A caption button opens the classification picker on
// its list (only the children of the choice above for a linked list).
#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <array>

#include "platform/db/Database.h"

namespace warf {

class TDataModuleBase;
class TTabXForm;

class TClassificazioniCollegate : public QObject {
public:
    // Lists [1]..[6] (index 0 unused), each with its caption button.
    TClassificazioniCollegate(std::array<QComboBox*, 7> liste, std::array<QPushButton*, 7> pulsanti, QObject* parent);

    // Reads the linking parameters and fills the lists that are not linked
    // to the level above; the links are read on `modulo`'s context.
    void Inizializza(TDataModuleBase* modulo);

    // Every list on its empty choice, enabled; the linked ones emptied.
    void Svuota();
    // Selects the stored value of each list in order (a value no longer in
    // its list leaves it on the empty choice), each choice rebuilding the
    // level below as the user's would.
    void Posiziona(const std::array<QString, 7>& valori);
    // The DESCRIZIONE chosen in list n, empty for the empty choice.
    QString Valore(int n) const;

    // The choice rule of list n (connected to the lists' activation).
    void Scelta(int n);
    // The picker of list n (connected to the buttons).
    void Cerca(int n);

    bool Collegata(int n) const { return n >= 2 && n <= 6 && collega_[size_t(n - 1)]; }

private:
    void riempiFiglio(int n);
    std::array<QComboBox*, 7> liste_;
    std::array<QPushButton*, 7> pulsanti_;
    std::array<QStringList, 7> descrizioni_, codici_;
    std::array<bool, 6> collega_{};
    TDataModuleBase* modulo_ = nullptr;
    plat::Transaction tr_;
};

} // namespace warf
