#pragma once
// Reader and writer of the module's separated-value text files: one record
// per line, fields separated by one character (";" by default), no quoting
// and no escaping. The writer cleans each value so that it cannot break the
// format (a separator inside a value becomes ",", a line break a blank).
//
// Files are read and written as UTF-8 unless `Codifica` says otherwise.
// The reader shares the file with other readers; the writer holds it alone
// (advisory locks, also seen by TFile::InUso). Failures to open, read or
// write a file throw ErroreIO; a missing file to read throws "File non
// trovato".
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <memory>

class QFile;

class TFileCSV {
public:
    TFileCSV();
    virtual ~TFileCSV();
    TFileCSV(const TFileCSV&) = delete;
    TFileCSV& operator=(const TFileCSV&) = delete;

    // Closes and frees the file, when open.
    virtual void Chiudi();

    QString NomeFile;
    QChar Separatore = QLatin1Char(';');
    QStringConverter::Encoding Codifica = QStringConverter::Utf8;
    // Reading UTF-8: a line that is not valid UTF-8 is read as Windows-1252
    // (files written by desktop programs of the warehouse).
    bool Windows1252SeNonUtf8 = false;

protected:
    QStringList riga_;              // fields of the current row, from 0
    std::unique_ptr<QFile> file_;   // the open file
};

class TFileCSVRead : public TFileCSV {
public:
    TFileCSVRead();
    ~TFileCSVRead() override;

    // Opens NomeFile for reading, sets NumeroRiga to 0 and reads the first
    // row. A missing file throws ErroreIO("File non trovato").
    void Apri();
    // Reads the next row into the current row; at the end Fine becomes true
    // and the row is empty.
    void Successiva();
    // The field at that index of the current row (from 0); empty beyond the
    // last field.
    QString Campo(int indice) const;
    // Number of fields of the current row.
    int NumeroCampi() const { return int(riga_.size()); }

    void Chiudi() override;

    bool Fine = true;       // no current row (end of file or not opened)
    int NumeroRiga = 0;     // rows read so far

    static constexpr int DimensioneBuffer = 4096;  // bytes read at a time
    // The most fields a long line is made room for before they are read.
    static constexpr int MassimoCampiPrevisti = 1 << 20;

private:
    void leggiAncora();
    // A long line's fields can be decoded while it is read: UTF-8, a
    // separator of one byte other than a line break, no Windows-1252
    // reading of a line found not UTF-8 (that needs the whole line).
    bool campiDecodificatiLeggendo() const;

    QList<QByteArray> righePronte_;  // complete lines not yet handed out
    QByteArray incompleta_;          // a line cut by the end of the last chunk
    // The fields of a long line decoded while it is read, its bytes up to
    // its last separator so far dropped from incompleta_: that line's, and
    // once it is complete the first ready line's, before its bytes.
    QStringList campiIniziati_;
    QStringDecoder decoderIniziato_;  // the decoder of that line, when begun
    bool finito_ = false;            // the file's end was reached
};

class TFileCSVWrite : public TFileCSV {
public:
    TFileCSVWrite();
    ~TFileCSVWrite() override;

    // With `sovrascrivi`, or when the file does not exist, creates the file
    // (emptying an existing one); otherwise opens it and moves to its end, so
    // rows are appended. Sets NumeroRighe to 0.
    void Apri(bool sovrascrivi);
    // Stores the cleaned value at that field position of the current row,
    // adding empty fields before it when the row is shorter.
    void ImpostaCampo(int indice, const QString& valore);
    // Clears the current row.
    void SvuotaRiga();
    // Writes the current row (fields joined by the separator, then CR LF) and
    // counts it; the row is kept until SvuotaRiga.
    void ScriviRiga();

    int NumeroRighe = 0;
    QString SostitutoSeparatore = QStringLiteral(",");
    QString SostitutoACapo = QStringLiteral(" ");
    // Rows written in the Windows-1252 code page in place of `Codifica`
    // (a character it cannot hold becomes "?").
    bool Windows1252 = false;
};
