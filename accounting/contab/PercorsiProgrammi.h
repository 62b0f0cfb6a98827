#pragma once
// Which file an exported content is written to and which program opens it
// (PERCORSIPROGRAMMI), and the conversion of a separated text file into a
// workbook through the sibling library "Foglix.dll".
#include <QString>

#include "accounting/contab/TipiContab.h"

namespace plat {
class Database;
}

namespace warf {

struct TPerProgr_InfoApertura {
    QString PercorsoProgramma;
    QString PercorsoContenuto;
};

class TPercorsiProgrammi {
public:
    // `idUtente`: the user the entries are read for (-1: general rows only).
    TPercorsiProgrammi(int idUtente, plat::Database* database);

    // The entry of (program, content) for the user, else the general one
    // (IDUTENTE -1), checked: a missing entry, a program file or a content
    // folder that does not exist, or an empty content path raise
    // ErroreContabilita naming the entry.
    void LeggiInfoApertura(int programma, const QString& contenuto, TPerProgr_InfoApertura& info, int idUtente);
    void NomeFileContenuto(int programma, const QString& contenuto, QString& nomeFile);
    // Starts the entry's program with the content file as its one argument
    // (no shell); an entry without program opens nothing. A program that
    // fails to start is not reported.
    void ApriFile(int programma, const QString& contenuto);
    // Whether the entry names a program to open the file with.
    bool ProgrammaConfigurato(int programma, const QString& contenuto);

private:
    int idUtente_;
    plat::Database* db_;
};

// CSV to workbook with ";" between fields; `colonneNumeriche` lists the
// zero-based columns written as numbers, each followed by ";". False with
// the reason in `errore` (the library or its function missing, a failed
// conversion); never raises.
bool ConvertiCSVInXLS(const QString& fileCSV, const QString& fileXLS, const QString& colonneNumeriche,
                      QString& errore);
bool ConvertiCSVInXLSSeparatore(const QString& fileCSV, const QString& fileXLS, const QString& separatore,
                                QString& errore, const QString& colonneNumeriche);

} // namespace warf
