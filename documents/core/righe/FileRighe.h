#pragma once
// Document rows in and out of files: the ";" text file of rows (code,
// extension, quantity and, optionally, price and three discounts) read and
// written, the rows of any archive table read by column position, the
// workbooks and the logistic text file of the row export, and the command
// line of the desktop's mail program. The document's tables are given by
// the caller, so every document kind with rows uses the same functions. No
// widget: the editors ask for files and show messages.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

namespace plat {
class Database;
class Dataset;
class Transaction;
}

namespace warf {

// The formats of the row export, in the order of the export dialog's items.
enum class TTipoExportRighe {
    Csv = 0,
    Excel = 1,
    ExcelEsteso = 2,
    CsvLogistica1 = 3,
    CsvLogistica2 = 4,
    ExcelSeriali = 5,
    XmlAtom = 6,
    DhlShipment = 7,
    // Offered by the incoming note's export only, after the dialog's own.
    UbicazioniCodici = 8,
};

// The extension of the file a format writes (".csv", ".xls", ".xml"); the
// formats that write nothing answer ".csv" (the name is still asked for).
QString EstensioneExportRighe(TTipoExportRighe tipo);
// The chosen file name with the extension of the format, replacing any
// other ("ordine.txt" becomes "ordine.csv" for a csv).
QString NomeFileExportRighe(const QString& scelto, TTipoExportRighe tipo);

// The row columns the files read and write.
namespace ColonneFileRighe {
inline const QString Codice = QStringLiteral("CODICEARTICOLO");
inline const QString Estensione = QStringLiteral("ESTENSIONECODICE");
inline const QString Quantita = QStringLiteral("QUANTITAINCIFRE");
inline const QString Prezzo = QStringLiteral("PREZZOUNITARIO");
inline const QString Sconto = QStringLiteral("SCONTO");
inline const QString Sconto2 = QStringLiteral("SCONTO2");
inline const QString Sconto3 = QStringLiteral("SCONTO3");
inline const QString Seriale = QStringLiteral("SERIALE");
inline const QString Descrizione = QStringLiteral("DESCRIZIONE");
inline const QString Importo = QStringLiteral("IMPORTO");
} // namespace ColonneFileRighe

// One row read from a file or a table, as texts (numbers with the decimal
// comma). Prices and discounts only when they were asked for.
struct TRigaFileRighe {
    QString Codice, Estensione, Quantita;
    QString Prezzo, Sconto, Sconto2, Sconto3;
    int NumeroRiga = 0;   // the line of the file (from 1) or record of the table
};

// The fields of one line of the row file (fields counted from 1 in the
// file, missing ones empty): false when the line is to be skipped, that is
// when the code or the quantity is empty.
bool LeggiRigaFileRighe(const QStringList& campi, bool prezziSconti, TRigaFileRighe& riga);

// Every line of the row file, in order, skipped lines left out. Raises
// ErroreIO when the file cannot be opened or read.
std::vector<TRigaFileRighe> LeggiFileRighe(const QString& percorso, bool prezziSconti);

// A number of the row file: digits with an optional sign and decimal
// comma; a point (decimal or grouping) makes it no number.
bool NumeroFileRighe(const QString& testo, double& valore);
// The refusal of a text that is no number, as the row fields word it.
QString TestoNumeroNonValido(const QString& testo);

// The records of the archive table `tabella`, its first three columns by
// position as code, extension and quantity; records whose first or third
// column is empty are skipped. The name must be one of the archive's user
// tables (ElencoTabelle) and is written quoted; any other name raises
// plat::DbError before a statement is run. Raises plat::DbError.
std::vector<TRigaFileRighe> LeggiTabellaRighe(plat::Database& db, plat::Transaction& tr, const QString& tabella);

// The plain text of a row value (decimal comma, no grouping; empty for null).
QString TestoValoreRiga(const plat::Dataset& righe, int riga, const QString& colonna);

// The records of the base text file of the rows that have an article code,
// in row order: code, extension, quantity and, with prices, price and the
// three discounts. Each value is followed by ";" when written.
// `colonnaQuantita`: the kind's quantity column.
std::vector<QStringList> RecordCsvRighe(const plat::Dataset& righe, bool prezziSconti,
                                        const QString& colonnaQuantita = ColonneFileRighe::Quantita);
// Writes the records, each value followed by ";", one line each (CR LF),
// in UTF-8 or, with `windows1252`, in that code page (a character it
// cannot hold written "?"). Raises ErroreIO.
void ScriviCsvRighe(const QString& percorso, const std::vector<QStringList>& record, bool windows1252 = false);

// A worksheet: column titles and records (texts or numbers).
struct TFoglioRighe {
    QStringList Titoli;
    // The number format of each column's numbers ("0.00"), empty for none.
    QStringList Formati;
    std::vector<std::vector<QVariant>> Record;
};
// The base workbook of the rows that have an article code: code, extension,
// quantity (2 decimals), with prices the price (6) and the three discounts
// (3), with `seriali` the serial. `titolo` gives each column's heading from
// its name (the name itself when it answers empty).
TFoglioRighe FoglioBaseRighe(const plat::Dataset& righe, bool prezziSconti, bool seriali,
                             const std::function<QString(const QString&)>& titolo,
                             const QString& colonnaQuantita = ColonneFileRighe::Quantita);
// The headings of the rows grid `modello` (when given) for FoglioBaseRighe,
// else the field's label.
class TModelloRighe;
std::function<QString(const QString&)> TitoliGrigliaRighe(plat::Dataset& righe, TModelloRighe* modello);
// The extended workbook of every row: document number and date, the codes
// by `codiceEsportazione` (0 the second code, 1 code and extension, 2 all
// three, the second code from `codice2`), serial, description, the ordered
// quantity as a whole number, gross price, the discounts and the amount as
// texts with two decimals. A fractional quantity raises plat::DatasetError
// with the conversion text.
TFoglioRighe FoglioEstesoRighe(const plat::Dataset& righe, const QString& numero, const QString& data,
                               int codiceEsportazione,
                               const std::function<QString(const QString&, const QString&)>& codice2);
// The header values of a transport note's extended workbook.
struct TNotaFoglioEsteso {
    QString Numero, Commenti;
    QDate Data, Invio;   // the note's date and the day of the export
    // The kind's quantity column.
    QString ColonnaQuantita = ColonneFileRighe::Quantita;
};
// The extended workbook of a transport note, one record per row
// (descriptive rows too): the note's number, the counterparty's code
// (`codiceCliFor` of the row's position, asked only with `codiceEsportazione`
// 0 "Codice 2" or 2 "Codice + Codice 2"; the article code when it answers
// empty or with 1 "Codice"), description, the quantity as a whole number
// (a fraction rounded half away from zero), price and
// discounts as texts with two decimals and no grouping, the dates, the
// article code and the note's comments; texts cut to their columns.
TFoglioRighe FoglioEstesoNotaRighe(const plat::Dataset& righe, const TNotaFoglioEsteso& nota, int codiceEsportazione,
                                   const std::function<QString(int riga)>& codiceCliFor);
// The second code of the article of that code and extension (an empty
// extension matching an article without one); empty when none matches.
// Raises plat::DbError.
QString Codice2Articolo(plat::Database& db, plat::Transaction& tr, const QString& codice, const QString& estensione);
// The second code and the location an article has in the warehouse.
struct TArticoloUbicazione {
    QString Codice2, Ubicazione;
};
// The workbook of locations and codes, one record per row: location,
// article code, the counterparty's code, description, unit and quantity
// (2 decimals); a row without the counterparty's code or the location
// takes the article's second code or its location from `articolo` (code
// and extension). With `ordinaCodice2` the records are sorted by the
// second code, regardless of case.
TFoglioRighe FoglioUbicazioniRighe(const plat::Dataset& righe, bool ordinaCodice2,
                                   const std::function<TArticoloUbicazione(const QString&, const QString&)>& articolo);
// The second code of the article (an empty extension matching an article
// without one) and its location in the warehouse's progressives of that
// opening. Raises plat::DbError.
TArticoloUbicazione ArticoloUbicazione(plat::Database& db, plat::Transaction& tr, const QString& codice,
                                       const QString& estensione, const QString& magazzino, const QString& apertura);
// Saves the worksheet "Foglio1" as a workbook at `percorso` (the name is
// kept as given). Raises ErroreIO.
void ScriviFoglioRighe(const QString& percorso, const TFoglioRighe& foglio);

// The tables of a document for the logistic file.
struct TTabelleLogistica {
    QString Testata;                // e.g. "ORDC"
    QString Righe;                  // e.g. "RIGHEORDC"
    QString ColonnaDocumento;       // the rows' link to the header's ID
    QString Persone = QStringLiteral("CLIENTI");
    QString ColonnaPersona = QStringLiteral("CODICECLIENTE");
};
// The logistic text file of the stored rows with an article code of the
// document `id`: the heading line, then one line per row of the 14 values
// (document date and number, customer code and name, address with its
// house number, postcode, town, province, country, the two phones, mail,
// article code and quantity), each followed by ";". Table names are
// checked identifiers; the ID is bound. Raises plat::DbError.
QStringList RigheLogistica(plat::Database& db, plat::Transaction& tr, const TTabelleLogistica& tabelle, qint64 id);
// Writes the lines as they are, each ended CR LF, in UTF-8 or in the
// Windows-1252 code page. Raises ErroreIO.
void ScriviRigheTesto(const QString& percorso, const QStringList& righe, bool windows1252 = false);

// ---- mail through the desktop's mail program

// The program of a mail-client command line: one leading double quote is
// dropped; when a double quote remains the text before it is the program,
// otherwise the first word.
QString ProgrammaMail(const QString& comando);
// The parameters of the composition, as one text: -compose "to='...',
// subject='...',attachment='...'" (no "to" without an address).
QString ParametriMail(const QString& indirizzo, const QString& numero, const QString& data, const QString& allegato);
// The same as an argument list: "-compose" and the quoted part without
// its double quotes.
QStringList ArgomentiMail(const QString& indirizzo, const QString& numero, const QString& data,
                          const QString& allegato);
// The command line of the desktop's default handler of mailto links (its
// desktop entry's Exec, field codes removed); false when there is none.
bool ComandoMailtoDesktop(QString& comando);

// The help text of the row file layout; `tabellaPrezzi`: with the notes
// on the import from a table and on the price and discount columns.
QString TestoAiutoFileRighe(bool tabellaPrezzi = true);

} // namespace warf
