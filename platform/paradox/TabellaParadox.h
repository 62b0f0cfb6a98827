#pragma once
// Tables in the Paradox file format (".DB"), read whole through pxlib: the
// legacy accounting files of the suite are kept in it. Texts are taken as
// the files' single-byte code page (Windows-1252). Writing exists for the
// fixtures and the demo.
#include <QString>
#include <QVariant>
#include <map>
#include <vector>

namespace plat {

// One record: its values by field name (a text, a number or null).
using RecordParadox = std::map<QString, QVariant>;

// Reads every record of the file; false with the reason when it cannot be
// opened or read.
bool leggiTabellaParadox(const QString& file, std::vector<RecordParadox>& righe, QString& errore);

// A field of a table to write: 'A' text of `lunghezza` characters, 'N' a
// number, 'I' a whole number (long).
struct CampoParadox {
    QString nome;
    char tipo = 'A';
    int lunghezza = 0;
};
// Writes a new file with those fields and records; false with the reason.
bool scriviTabellaParadox(const QString& file, const std::vector<CampoParadox>& campi,
                          const std::vector<RecordParadox>& righe, QString& errore);

} // namespace plat
