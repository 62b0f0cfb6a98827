#pragma once
// How the module calls a function of the processing library "VelmoElab.dll":
// loaded by name from the program folder for the one call and freed after
// it, or, within a run (TLottoVelmoElab), loaded once for the run's calls.
// A missing file or function, an exception during the call and a failure to
// free the library are each shown with the caller's texts, and nothing else
// happens.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace warf {

// Runs `chiamata` with the function's address; `scopo` completes the texts
// ("lo scarico di magazzino": "Errore nell'accesso alla DLL esterna per lo
// scarico di magazzino"). False when the call did not run to its end.
bool ChiamaVelmoElab(const char* funzione, const QString& scopo, const std::function<void(void*)>& chiamata);

// The texts of a caller whose messages are its own, and how it shows them.
struct TTestiVelmoElab {
    QString FileMancante, FunzioneMancante;
    // The message of a call that raised, from the failure's text (empty
    // when it carries none).
    std::function<QString(const QString&)> Fallita;
    // The message of a library that could not be freed; none when empty.
    QString LiberazioneFallita;
    std::function<void(const QString&)> Mostra;
};
bool ChiamaVelmoElab(const char* funzione, const TTestiVelmoElab& testi, const std::function<void(void*)>& chiamata);

// The same for a window that calls the library again and again, such as the
// order window from one commitment to the next: the window holds the
// library from its first call to its end, and its calls run on the library
// it holds instead of loading and freeing one each; the library keeps the
// user's context with its attachment, its statements and its recalculation
// engine from one of these calls to the next (it says so through
// TieniContestiVelmoElab/LasciaContestiVelmoElab; a library without them
// opens a context for each call as always). Unlike a run, each call still
// holds its warehouses and shows its progress for itself, and the library
// checks at each call that the user's parameters still lead to the context
// it kept. Within a run the run's library answers. A library the window
// could not load at its first call leaves every call to load it itself,
// with its messages; a failure to free the held library, when the window
// ends, is shown as "Errore interno nella DLL esterna per " + `scopo`.
bool ChiamaVelmoElab(QObject& finestra, const char* funzione, const QString& scopo,
                     const std::function<void(void*)>& chiamata);

// Whether the library and its function are there, before a command does the
// work that only makes sense with them; a missing one is shown with the same
// texts as a call's, and the library is freed at once. A command whose
// variants share one message names `nomeNelMessaggio` instead.
bool VelmoElabOffre(const char* funzione, const char* nomeNelMessaggio = nullptr);

// A run of calls of the library, such as a reception committing one order
// after another: while it lives, ChiamaVelmoElab calls the functions of the
// library it loaded instead of loading and freeing one for each call, and
// the library keeps the user's context with its attachment from one call to
// the next (it says so through ApriLottoVelmoElab/ChiudiLottoVelmoElab; a
// library without them opens a context for each call as always). The
// library is freed when the run ends, in every case; a failure to free it is
// shown as "Errore interno nella DLL esterna per " + `scopo`. A library that
// cannot be loaded leaves every call to load it itself, with its messages.
// One run at a time: a run opened within another leaves the calls to it.
class TLottoVelmoElab {
public:
    explicit TLottoVelmoElab(const QString& scopo);
    ~TLottoVelmoElab();
    TLottoVelmoElab(const TLottoVelmoElab&) = delete;
    TLottoVelmoElab& operator=(const TLottoVelmoElab&) = delete;
    // The library is loaded for this run.
    bool Attivo() const;

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
};

} // namespace warf
