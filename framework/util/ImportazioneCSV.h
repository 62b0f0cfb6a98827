#pragma once
// The frame of an import from a ";" separated text file: the first line is
// a header and is skipped whatever it holds (unless the caller reads it as
// data); a line that is empty or holds only blanks is skipped and not
// counted (unless the caller hands blank lines to its work too); every
// other line is handed to the caller's work, which answers whether it
// succeeded. The frame counts
// successes and failures, reports the progress over the data lines in whole
// percent, and can run a check pass over the whole file before the write
// pass. Files written by desktop programs come in the Windows code page: a
// line that is not valid UTF-8 is read as Windows-1252.
//
// The frame writes nothing to any archive: the caller keeps its
// transaction. A work that throws ends the run; the frame then answers
// the line number and the error text and has counted nothing further.
#include <QString>
#include <QStringList>
#include <functional>

namespace warf {

struct TEsitoImportazioneCSV {
    int Righe = 0;          // data lines handed to the work
    int Riuscite = 0;
    int Fallite = 0;
    // Set when the run was ended by an error (a file that cannot be read,
    // a check that failed, or a work that threw).
    bool Interrotta = false;
    int RigaErrore = 0;     // the file's line number (the header is line 1); 0 for the file itself
    QString Errore;
};

class TImportazioneCSV {
public:
    QString NomeFile;
    QChar Separatore = QLatin1Char(';');
    // The first line is a header and is not read as data.
    bool SaltaPrimaRiga = true;
    // Blank lines are data lines too: counted and handed to the work.
    bool RigheVuoteComeDati = false;
    // The data lines of the file when the caller has counted them: the run
    // then reads the file once (unless a check pass is asked for).
    int RigheContate = -1;

    // The work of one data line: its fields (from 0) and its line number in
    // the file; true when the line was written. An exception ends the run.
    std::function<bool(const QStringList& campi, int riga)> Elabora;

    // With ControlloPreventivo, every data line passes Controlla before the
    // first line is worked: a line that answers false (with its reason in
    // `errore`) ends the run before anything is written.
    bool ControlloPreventivo = false;
    std::function<bool(const QStringList& campi, int riga, QString& errore)> Controlla;

    // The share of the data lines done, in whole percent (0 at the start,
    // 100 after the last line).
    std::function<void(int percentuale)> Avanzamento;

    TEsitoImportazioneCSV Esegui();

    // The data lines of the file: every line but the header when
    // `saltaPrimaRiga`, and but the blank lines unless `righeVuote`.
    static int ContaRigheDati(const QString& nomeFile, bool saltaPrimaRiga = true, bool righeVuote = false);
    // Whether the fields make a blank line.
    static bool RigaVuota(const QStringList& campi);

    // Writes the lines (header first) into the file, emptied first, in the
    // Windows-1252 code page with CR LF line ends. Throws ErroreIO.
    static void ScriviFileEsempio(const QString& nomeFile, const QStringList& righe);
};

} // namespace warf
