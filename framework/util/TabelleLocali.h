#pragma once
// Local work tables of the query tool: per-user result tables kept as files
// in a local folder rather than in an archive.
//
// File naming: the table named NAME lives in the file Cartella + "/" + NAME;
// a name without an extension gets ".DB" (the extension ProssimoNomeTabella-
// Locale gives every name it makes). Names are compared exactly. One table is
// one file, in UTF-8 text: the first line holds the field names, every
// further line one row; fields are separated by a tab, and a tab, a line
// break or a backslash inside a value is written as \t, \n, \r or \\.
//
// A table opened for exclusive use holds an exclusive lock on its file; a
// table opened otherwise a shared one. A table held exclusively by one
// object cannot be opened by another (in this process or another).
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QFile;

class TTabellaLocale {
public:
    TTabellaLocale();
    TTabellaLocale(const QString& cartella, const QString& nomeTabella);
    ~TTabellaLocale();
    TTabellaLocale(const TTabellaLocale&) = delete;
    TTabellaLocale& operator=(const TTabellaLocale&) = delete;

    QString Cartella;      // the folder of the table files
    QString NomeTabella;   // the table's name (its file name)
    bool Esclusiva = false;

    // The table's file path, after the naming rule above.
    QString Percorso() const;
    // True when the table's file exists.
    bool Esiste() const;
    // Creates the table with these fields and no rows (replacing an existing
    // file); false when the file cannot be written.
    bool Crea(const QStringList& campi);
    // Opens the existing table, exclusively when Esclusiva is set; false when
    // the file is missing or held by another user.
    bool Apri();
    void Chiudi();
    bool Aperta() const { return bool(file_); }
    // Removes every row of the open table (the fields stay); false when the
    // table is not open or cannot be written.
    bool Svuota();
    // The fields and rows of the table (open or not); false when unreadable.
    bool Leggi(QStringList& campi, QList<QStringList>& righe) const;
    // Replaces the rows of the open table; false when not open or on failure.
    bool Scrivi(const QStringList& campi, const QList<QStringList>& righe);
    // Closes the table and deletes its file; throws ErroreIO on failure.
    void EliminaFile();

private:
    std::unique_ptr<QFile> file_;
};

// Finds the local table to use. The state is "Non Esiste" when the table's
// file is missing; otherwise the table is taken exclusively and emptied:
// "Esiste Libera" when that succeeded at once, "Esiste Occupata" when it did
// not, and then the table is renamed with ProssimoNomeTabellaLocale until
// one is free (taken and emptied) or does not exist yet. After the call the
// table names the table to use.
void StatoTabellaLocale(TTabellaLocale& tabella, QString& stato);

// The next numbered table name: the name upper-cased without a final ".DB";
// when its last two characters are digits, their number plus 1 (at least two
// digits) replaces them, otherwise its first five characters are followed by
// "01"; ".DB" is appended. TMP07.DB gives TMP08.DB, RISULTATI gives
// RISUL01.DB, TMP99 gives TMP100.DB.
QString ProssimoNomeTabellaLocale(const QString& nome);

// Closes the table and deletes its file when its name differs from
// `nomeDaTenere` (exact comparison) and the table exists. Errors of deleting
// come through as ErroreIO.
void EliminaTabellaLocale(TTabellaLocale& tabella, const QString& nomeDaTenere);
