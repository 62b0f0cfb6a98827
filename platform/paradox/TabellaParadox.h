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
// number, 'I' a whole number (long), 'D' a date (a QDate value).
struct CampoParadox {
    QString nome;
    char tipo = 'A';
    int lunghezza = 0;
};
// Writes a new file with those fields and records; false with the reason.
bool scriviTabellaParadox(const QString& file, const std::vector<CampoParadox>& campi,
                          const std::vector<RecordParadox>& righe, QString& errore);

// The fields of the file in their order (dates as 'D', whole numbers as
// 'I', numbers and currency as 'N', texts as 'A', others as '?'); false
// with the reason.
bool leggiCampiParadox(const QString& file, std::vector<CampoParadox>& campi, QString& errore);

// An append that never leaves a half-written table: `fileNuovo` gets the
// whole table (its fields and every record byte for byte) followed by the
// records `nuove`, each value written in its field's type (a field the
// record does not name stays empty). A record naming a field the table
// does not have is refused before anything is written. `file` itself is
// not touched; sostituisciTabellaParadox then puts the new table in its
// place. False with the reason (and no `fileNuovo`) on any failure.
bool scriviTabellaAccodata(const QString& file, const std::vector<RecordParadox>& nuove, const QString& fileNuovo,
                           QString& errore);
// Puts `fileNuovo` in the place of `file` in one step (a rename on the same
// folder); false with the reason, `file` unchanged.
bool sostituisciTabellaParadox(const QString& fileNuovo, const QString& file, QString& errore);

// An exclusive hold of a table for a read-append-replace: a lock on the
// file "<file>.lck" beside it (the table itself is replaced, so it cannot
// carry the lock), waited for and held until the object ends. Another
// process or thread taking the same hold waits.
class BloccoTabellaParadox {
public:
    explicit BloccoTabellaParadox(const QString& file);
    ~BloccoTabellaParadox();
    BloccoTabellaParadox(const BloccoTabellaParadox&) = delete;
    BloccoTabellaParadox& operator=(const BloccoTabellaParadox&) = delete;
    bool acquisito() const { return fd_ >= 0; }
    const QString& errore() const { return errore_; }

private:
    int fd_ = -1;
    QString errore_;
};

} // namespace plat
