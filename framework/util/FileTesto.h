#pragma once
// Text files written as a list of lines, each followed by the line end the
// format asks for (the print-request file CR LF, the electronic invoice LF).
#include <QByteArray>
#include <QString>
#include <QStringList>

// Creates the file (replacing an existing one) and writes every line in
// UTF-8 followed by `fineRiga`, the last one included. Raises ErroreIO
// "Impossibile creare il file <path>: <reason>" when the file cannot be
// created (a missing folder, no rights) and "Impossibile scrivere il file
// <path>: <reason>" when writing fails; a partly written file is removed.
void ScriviRigheFile(const QString& percorso, const QStringList& righe, const QByteArray& fineRiga);
