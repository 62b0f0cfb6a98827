#pragma once
// The functions a shared library exports, read from the dynamic symbol
// table of its ELF file: the host lists the module's windows from it
// without loading the library first.
#include <QString>
#include <QStringList>

namespace warfhost {

// Fills `nomi` with the names of the functions defined and exported by the
// ELF shared object `file` whose names start with `prefisso`, sorted and
// without repetitions. False, with `errore` saying why, when the file cannot
// be read or is not a well-formed little-endian ELF file; nothing outside
// the file's bounds is ever read.
bool LeggiEsportazioniElf(const QString& file, const QString& prefisso, QStringList& nomi, QString& errore);

} // namespace warfhost
