#pragma once
// Conversion of a separated UTF-8 text file into an .xls or .xlsx workbook
// by LibreOffice's soffice, run without a window.
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace warf {

// A conversion or export error; its text is shown to the user.
class ErroreConversione : public std::runtime_error {
public:
    explicit ErroreConversione(const QString& t) : std::runtime_error(t.toStdString()), text_(t) {}
    const QString& text() const { return text_; }
private:
    QString text_;
};

// The LibreOffice program of this system ("/usr/lib/libreoffice/program/soffice").
QString ProgrammaLibreOffice();
// The LibreOffice program folder with a trailing "/" when the program
// exists, else empty.
void PercorsoLibreOffice(QString& cartella);
// Spreadsheet column letters of a 1-based column number (27 gives AA).
void LettereColonna(int numero, QString& lettere);

// The data rows a sheet of the format (0 .xls, 1 .xlsx) holds: every sheet
// row counts, the header and, for the merge, its range row.
qint64 RigheDatiFoglio(int formato, bool unione);
// The question asked when `totale` records exceed those rows; empty when
// they fit.
QString DomandaRigheFoglio(int formato, bool unione, qint64 totale);

class TSofficeConvertTo {
public:
    TSofficeConvertTo();

    QString DirectoryBin;
    int Formato = 0;                 // 0 .xls, 1 .xlsx
    int SeparatoreCampi = 59;
    int DelimitatoreTesto = 34;
    int PrimaRiga = 1;
    bool CampiVirgolettatiComeTesto = true;
    int DimensioneBuffer = 4096;
    int SetCaratteri = 76;
    QString FileInput, FileOutput;

    QString Separatore() const { return QString::number(SeparatoreCampi); }
    QString Delimitatore() const { return QString::number(DelimitatoreTesto); }
    QString VirgolettatiComeTesto() const
    {
        return CampiVirgolettatiComeTesto ? QStringLiteral("true") : QStringLiteral("false");
    }

    void Converti();
    // Throws ErroreConversione with the first failed check's message.
    void Verifica();
    void Esegui();
    // The arguments soffice is started with.
    QStringList Argomenti() const;
};

} // namespace warf
