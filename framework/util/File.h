#pragma once
// File and folder operations without state. Paths use "/" as the folder
// delimiter. Failures are reported through the Boolean results only.
#include <QString>

class TFile {
public:
    TFile() = delete;

    // True when the folder exists.
    static bool EsisteDirectory(const QString& cartella);
    // Creates the folder, creating missing parents first. True when the
    // folder was created; false when it already existed or could not be made.
    static bool CreaDirectory(const QString& cartella);
    // The folder with a trailing "/", followed by the name; the name gets a
    // trailing "/" when `delimitatoreFinale` is set and loses one otherwise.
    static QString CombinaPercorso(const QString& cartella, const QString& nome,
                                   bool delimitatoreFinale);
    // The folder part of a file path, with a trailing "/" when asked and
    // without one otherwise.
    static QString EstraiPercorso(const QString& percorsoFile, bool delimitatoreFinale);
    // True when the file exists (a folder is not a file).
    static bool Esiste(const QString& file);
    // The name with every character a file name cannot hold (the codes 0 to
    // 31 and " * / : < > ? \ |) replaced by `carattere`.
    static QString SostituisciCaratteriNonValidi(const QString& nome, QChar carattere);
    // Copies the file, replacing an existing destination. True on success; a
    // file is never copied onto itself (false, nothing touched).
    static bool Copia(const QString& sorgente, const QString& destinazione);
    // Deletes the file. True on success.
    static bool Elimina(const QString& file);
    // When the new name differs from the file's name (ignoring case): copies
    // the file to the new name in the same folder and, when the copy
    // succeeded, deletes the old file. A failed copy leaves the old file.
    static void Rinomina(const QString& percorso, const QString& nuovoNome);
    // True when the file exists and cannot be taken for exclusive use at
    // this moment (another reader or writer of the module holds it).
    static bool InUso(const QString& file);
};
