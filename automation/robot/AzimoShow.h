#pragma once
// The robot's progress window: the current action's description and type
// above, its phase below. The run updates it synchronously, repainting
// the labels at once while it goes on.
#include <QLabel>

#include "framework/ui/dialogs/FinestraDialogo.h"

class QFrame;

namespace warf {

class TAzimoElab;

class TAzimoShowForm : public TFinestraDialogo {
    Q_OBJECT
public:
    // Attaches itself to the run and shows its current action and phase.
    TAzimoShowForm(QWidget* owner, TAzimoElab* elab);
    ~TAzimoShowForm() override;

    QFrame* Panel1;
    QLabel* Label1;
    QLabel* LabelDescrizione;
    QLabel* LabelTipoAzione;
    QLabel* LabelFase;
    TAzimoElab* Elab;

    // The current action's description and "(" type name ")"; empty
    // without one.
    void MostraAzione();
    // The current action's phase; empty without one.
    void MostraFase();
};

} // namespace warf
