#pragma once
// The customer group's tools: one window each, opened by the host through
// an export of its own. One table holds what tells them apart (window
// class, data module, title, icon, stored position); every export is one
// line that opens its row of the table.
#include <QString>
#include <vector>

#include "framework/entry/Apertura.h"

namespace warf {

// The project code under which the tools keep their positions.
constexpr int kProgettoStrumenti = 200;

enum class ModuloStrumento { Warf, Lert };
enum class IconaStrumento {
    Nessuna,
    Finestra,   // loaded by the window's initialisation
    Apertura,   // loaded by the opening, after the window was made
};

struct TStrumentoCliente;
using CreaStrumento = TFinestraModulo* (*)(TDataModuleBase** slot, const TStrumentoCliente& s);

struct TStrumentoCliente {
    const char* esportazione;   // the exported function
    const char* classe;         // the window's class (its object name)
    ModuloStrumento modulo;
    const char* titolo;         // followed by user and company, unless soloDitta
    bool soloDitta;             // the title is followed by the company alone
    IconaStrumento icona;
    int situazione;             // stored position; 0 keeps none
    CreaStrumento crea;         // the window; null: the frame alone
};

// The twelve tools in the order of the suite's menu.
const std::vector<TStrumentoCliente>& StrumentiCliente();
// The row of a window class; throws std::out_of_range for an unknown one.
const TStrumentoCliente& StrumentoCliente(const QString& classe);

// Runs the opening of the tool for the host's user and window id; always 0.
int ApriStrumentoCliente(const QString& classe, int utente, int idFinestra);

// The frame of every tool window: object name, icon, title and the codes
// of its stored position from its row of the table. Closing frees the
// data module and the context when the host opened the window.
class TFinestraStrumento : public TFinestraModulo {
    Q_OBJECT
public:
    TFinestraStrumento(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent = nullptr);

    const TStrumentoCliente& Strumento;

protected:
    // Icon, title and position codes.
    void Inizializzazione();
};

} // namespace warf
