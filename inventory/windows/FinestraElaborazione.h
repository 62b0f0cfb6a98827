#pragma once
// What the inventory windows built on the batch-run frame share: their
// message boxes, the busy mark of a running command, the command's own
// transaction, and the opening of a window on the current warehouse (its
// checks, its title and the causals it shows).
#include <QPushButton>
#include <QString>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/db/Database.h"
#include "platform/ui/HandlerGuard.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace warf {

class TDataModuleWarf;
class TFinestraModulo;
class TPresaChiusura;
class TPresaMagazzino;
class TTabXForm;

namespace finestra_elaborazione {

// A warning or an error over `w`, with the OK button alone.
void avviso(const QString& testo, QWidget* w);
void errore(const QString& testo, QWidget* w);

// What the user reads of a command that failed and was rolled back whole:
// the cause in words (data another user holds, a row already stored or
// being stored by another user, data a rule of the archive refuses, any
// other failure of the archive) and what to do. Never the engine's text:
// that is Dettaglio's, for the run's log.
QString CausaErrore(const std::exception& e);
// The engine's own text of a failure (the write's, the database's, or
// what() of any other exception), for the log.
QString Dettaglio(const std::exception& e);

// Runs a command of a window. A failure that leaves it, its transactions
// and holds ended with its scope, is told over `w` as "Elaborazione
// interrotta" with its cause, the engine's text written to `log` when
// given: false then. Only exceptions outside std::exception pass (a quiet
// abort).
bool EseguiComando(QWidget* w, QPlainTextEdit* log, const std::function<void()>& comando);

// Marks a window busy for the length of a command: `flag` is true while the
// object lives.
struct InCorso {
    explicit InCorso(bool& f) : flag(f) { flag = true; }
    ~InCorso() { flag = false; }
    InCorso(const InCorso&) = delete;
    InCorso& operator=(const InCorso&) = delete;
    bool& flag;
};

// Connects each button to its command of `finestra`, one command at a time:
// a click that reaches a busy window (`occupata` true) does nothing, and the
// command runs under the busy mark, guarded.
template <class W>
void CollegaComandi(W* finestra, bool& occupata, std::initializer_list<std::pair<QPushButton*, void (W::*)()>> azioni)
{
    for (const auto& [b, azione] : azioni) {
        auto f = azione;
        QObject::connect(b, &QPushButton::clicked, finestra, plat::guarded(
                                                               [finestra, &occupata, f] {
                                                                   if (occupata) return;
                                                                   InCorso mark(occupata);
                                                                   (finestra->*f)();
                                                               },
                                                               finestra));
    }
}

// A command's own transaction: a snapshot without wait, rolled back unless
// committed (a rollback that fails ends it by force).
class TransazioneComando {
public:
    // `snapshot` false: the archive's default transaction, for a read.
    explicit TransazioneComando(plat::Database& db, bool snapshot = true);
    ~TransazioneComando();
    // Rolls it back now unless it has ended: before a message that ends the
    // command, so that nothing of it stays open while the message waits.
    void Termina();
    // Starts it anew once ended: a command that ends its snapshot before a
    // question takes a new one when the question is answered.
    void Riprendi();
    TransazioneComando(const TransazioneComando&) = delete;
    TransazioneComando& operator=(const TransazioneComando&) = delete;
    plat::Transaction tr;
};

// A command button on `padre` with its object name; `autoDefault` makes
// Enter press it while it has the focus.
QPushButton* Pulsante(QWidget* padre, const QString& testo, const char* nome, bool autoDefault = false);

// A read-only field that shows a value and takes no focus.
QLineEdit* CampoStatico(QWidget* padre, const char* nome);

// The checks of a window opening on the current warehouse: a warning when
// there is no valid current warehouse, or when its latest opening cannot be
// read.
void VerificaMagazzinoEApertura(TDataModuleWarf& dm, QWidget* w);

// The window's title followed by " - Magazzino: <code> (<description>)";
// returns the warehouse's description.
QString TitoloSulMagazzino(TFinestraModulo& f, TDataModuleWarf& dm, const QString& titolo);

// The closing and opening causals of the settings ("CausaleChiusura",
// "CausaleApertura"), trimmed, each shown in its field.
void LeggiCausaliChiusuraApertura(TDataModuleWarf& dm, QString& chiusura, QString& apertura, QLineEdit* campoChiusura,
                                  QLineEdit* campoApertura);

// "<code> - <description>" of a stock causal in `edit`; empty when `codice`
// is empty or not in CAUMAG1.
void MostraCausale(TTabXForm& ctx, const QString& codice, QLineEdit* edit);

// The hold of a closing-like command (the closing, its undo, the history
// repairs) on the warehouse, or nullptr after telling over `w` why it was
// refused (a warning) or failed (an error with its cause); never throws.
std::unique_ptr<TPresaChiusura> PresaChiusura(plat::Database& db, int magazzino, QWidget* w);
// The same for a command that writes movements of the warehouse.
std::unique_ptr<TPresaMagazzino> PresaMovimenti(plat::Database& db, int magazzino, QWidget* w);

} // namespace finestra_elaborazione
} // namespace warf
