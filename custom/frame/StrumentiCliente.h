#pragma once
// The customer group's tools: one window each, opened by the host through
// an export of its own. One table holds what tells them apart (window
// class, data module, title, icon, stored position); every export is one
// line that opens its row of the table.
#include <QString>
#include <functional>
#include <vector>

#include "framework/entry/Apertura.h"

namespace plat {
class Database;
class Transaction;
}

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

// The "in progress" mark a tool's run takes (job and id of MARCHEINCORSO),
// and what a second user is told while it is held.
inline const QString kMarcaStrumento = QStringLiteral("STRUMENTO");
qint64 IdMarcaStrumento(const TStrumentoCliente& s);
QString TestoStrumentoOccupato();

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

    // A run goes on: no command works and the window does not close.
    bool InCorso() const { return inCorso_; }

protected:
    // Icon, title and position codes.
    void Inizializzazione();

    // A command of the window's own that waits while a run goes on.
    void ComandoOccupato(QWidget* w) { occupabili_.push_back(w); }
    // Runs `lavoro` with every such command disabled and the window kept
    // open, on a main transaction that sees every commit made before it.
    void Occupato(const std::function<void()>& lavoro);
    // Rolls back what the main transaction holds; never throws.
    void Annulla();
    // The main transaction of the company archive.
    plat::Transaction& Transazione();
    plat::Database& Archivio();

    bool canClose() override { return !inCorso_; }

private:
    bool inCorso_ = false;
    std::vector<QWidget*> occupabili_;
};

} // namespace warf
