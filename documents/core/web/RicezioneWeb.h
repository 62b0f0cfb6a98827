#pragma once
// The timed reception of documents from the web, shared by the editors
// whose list has a "Ricevi web" button: the hidden receiver that a window
// creates at its start and frees when it closes (its state, destination
// line and type, interval and timer), the checks of the destination, and
// what the window's button does with it (start or stop, the list frame's
// reception state, grid and tabs, the refresh).
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

namespace plat {
class Database;
class Transaction;
} // namespace plat

namespace warf {

// The minutes between two imports from the setting's text: 300 when it is
// empty or not a whole number, never below 60.
int IntervalloRicezioneWeb(const QString& impostazione);

// The warning of a destination that is not usable, empty when the line is
// a LINEE row and the type a TIPIDOC row of that line; `documenti` names
// what is received with its article ("i corrispettivi ricevuti"); the
// warning of a type not of the line names the line in parentheses, or the
// type with `tipoTraParentesi`. The values are bound.
QString VerificaDestinazioneWeb(plat::Database& db, plat::Transaction& tr, const QString& linea, const QString& tipo,
                                const QString& documenti, bool tipoTraParentesi = false);

class TRicezioneWebForm {
public:
    TRicezioneWebForm();
    virtual ~TRicezioneWebForm() = default;
    TRicezioneWebForm(const TRicezioneWebForm&) = delete;
    TRicezioneWebForm& operator=(const TRicezioneWebForm&) = delete;

    // The timed reception is running.
    bool RicezioneAttiva = false;
    // Where received documents go.
    QString LineaDestinazione, TipoDocDestinazione;
    // Minutes between two imports, and their timer (off until a start).
    int IntervalloMinuti = 300;
    QTimer TimerWebIntervallo;

    // True when the reception has started.
    virtual bool InizioRicezioneWeb() = 0;
    // Stops the timer (and whatever the receiver holds for the reception).
    virtual void FineRicezioneWeb() = 0;

protected:
    // The interval from the setting's text, onto the timer.
    void ImpostaIntervallo(const QString& impostazione);
    // Receiving on, the timer switched off and on: its interval starts again.
    void AvviaTimer();
    // Receiving off, the timer stopped.
    void FermaTimer();
};

// What the window's "Ricevi web" button touches besides the receiver.
struct TPassiRicezioneWeb {
    // The list frame enters and leaves its reception state.
    std::function<void()> InizioLista, FineLista;
    // After a start, before the reception state: the list on the
    // destination line and type (may be empty).
    std::function<void()> SelezionaDestinazione;
    // Disabled while receiving.
    QWidget *Griglia = nullptr, *Schede = nullptr;
    // The list refreshed after a stop, and after a start when
    // AggiornaAllAvvio.
    std::function<void()> Aggiorna;
    bool AggiornaAllAvvio = false;
};

// Stops a running reception or starts it; true when it is running after
// the call.
bool AlternaRicezioneWeb(TRicezioneWebForm& ricevitore, const TPassiRicezioneWeb& passi);

} // namespace warf
