#pragma once
// The current folder, the user list of the older ini-based user scheme and
// the work folder of a setting.
#include <QDir>
#include <QString>
#include <QStringList>

// Creates the folder and its missing parents, then makes it the current
// folder of the process. Throws ErroreIO when the folder cannot be made
// current.
void ImpostaDirectoryCorrente(const QString& cartella);

// Fills the list with the section names of the file "NOMIDIT/UTENTI.INI" in
// the program folder (one section per user); the folder and file names are
// looked up without regard to case. The list is emptied first; it stays
// empty when the file is missing.
void ElencoUtentiIni(QStringList& lista, const QString& cartellaProgramma);

// The entry of `cartella` called `nome` regardless of case (the exact name
// first); empty when none.
QString CercaSenzaMaiuscole(const QString& cartella, const QString& nome,
                            QDir::Filters filtro = QDir::AllEntries);

// The folder a work-folder setting names, as this system can write to it:
// an absolute path of this system stays as it is; the older installations'
// default "C:\WINDOWS", any other drive path, a relative name or none give
// the user's own work folder under the cache location, so that no folder
// named after a Windows path appears wherever the program was started.
QString CartellaLavoroLocale(const QString& cartella);
