#pragma once
// Text files written as a list of lines, each followed by the line end the
// format asks for (the print-request file CR LF, the electronic invoice LF).
#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes every line in UTF-8 followed by `fineRiga`, the last one included,
// as a whole file (ScriviFileIntero: an existing one is replaced in one
// step, a failure or a kill leaves no part of it under the name). Raises
// ErroreIO "Impossibile creare il file <path>: <reason>" when it cannot be
// written (a missing folder, no rights, a full disk).
void ScriviRigheFile(const QString& percorso, const QStringList& righe, const QByteArray& fineRiga);
