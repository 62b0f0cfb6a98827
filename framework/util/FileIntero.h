#pragma once
// Output files that appear whole or not at all: the content is written to
// a temporary name in the destination's own folder, flushed to the disk and
// only then given its final name, so that a process killed half way leaves
// no final name half written (at most a hidden partial file, removed by the
// next write of the same name). A final name that exists is replaced only
// when the caller asks for it.
#include <QByteArray>
#include <QString>
#include <functional>

enum class TSostituzione {
    Sostituisci,   // an existing file of that name is replaced (in one step)
    MaiSostituire, // an existing file of that name is an error; it stays as it was
};

// Writes `contenuto` under `percorso`. Raises ErroreIO "Impossibile creare il
// file <path>: <reason>" when the file cannot be written, and "Il file <path>
// esiste già" when it exists and `modo` is MaiSostituire.
void ScriviFileIntero(const QString& percorso, const QByteArray& contenuto,
                      TSostituzione modo = TSostituzione::Sostituisci);
// As ScriviFileIntero; false instead of raising, with the text in `errore`.
bool ProvaScriviFileIntero(const QString& percorso, const QByteArray& contenuto, TSostituzione modo,
                           QString* errore = nullptr);

// Test seam: called with the partial file's path once it is written whole
// and before it takes the final name (a test kills its process there).
std::function<void(const QString&)>& PrimaDelNomeFinale();
// Test seam: called with the final path once the file has its name (a test
// stops its process there, right after a hand-over).
std::function<void(const QString&)>& DopoNomeFinale();
