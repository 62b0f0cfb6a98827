#pragma once
// Supplier-order rows in and out of files, without widgets: the supplier's
// ";" file read for the preview (code recognised by one of three look-ups)
// or in the brand layout, the logistic files and the extended workbook of
// the row export, and the order export as a workbook or as the supplier's
// fixed-width text. The base row file and workbooks are the document core's
// (documents/core/righe/FileRighe.h). Files are in the Windows-1252 code
// page with CR LF.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "documents/core/righe/FileRighe.h"

namespace plat {
class Database;
class Dataset;
class Statement;
class Transaction;
}

namespace warf {

// ---------------------------------------------------------------- reading

// How the code of the file is read: the article's code, or the supplier's
// code 2 resolved through the price list or through the article register.
enum class TOpzioneImportOrdF { Codice1 = 0, Codice2Listino = 1, Codice2AnaMag = 2 };

// The first two lines of a file hold the brand layout: the second line has
// a fifth field. Raises ErroreIO.
bool FileMarchioOrdF(const QString& percorso);

// One line of the brand layout: fields 1-3, trimmed, behind the brand;
// field 4 trimmed and padded with "0" to three characters; field 5 the
// quantity, 1 when it is not a whole number.
struct TRigaMarchioOrdF {
    QString Codice, Estensione;
    int Quantita = 1;
};
TRigaMarchioOrdF RigaMarchioOrdF(const QStringList& campi, const QString& marchio);
// Every line after the first. Raises ErroreIO.
std::vector<TRigaMarchioOrdF> LeggiFileMarchioOrdF(const QString& percorso, const QString& marchio);

// A line the preview recognised; prices and discounts only with the price
// option (null when empty), and the price field as written.
struct TRigaAnteprimaOrdF {
    QString Articolo, Estensione;
    double Quantita = 0;
    QVariant Prezzo, Sconto, Sconto2, Sconto3;
    QString TestoPrezzo;
};
struct TAnteprimaOrdF {
    std::vector<TRigaAnteprimaOrdF> Riconosciute;
    std::vector<std::pair<QString, QString>> NonRiconosciute;   // code, extension
};

// The look-up of the preview: one statement prepared for the option and
// run once per line, code and extension bound (an empty extension as
// null, matched by IS NOT DISTINCT FROM), the supplier too. Each
// transaction is started when needed. Raises plat::DbError.
class TRiconoscimentoOrdF {
public:
    TRiconoscimentoOrdF(plat::Database& azienda, plat::Transaction& trAzienda, plat::Database& listini,
                        plat::Transaction& trListini, TOpzioneImportOrdF opzione, const QString& fornitore);
    ~TRiconoscimentoOrdF();
    // A code over 20 characters or an extension over 3 is never recognised.
    bool Riconosciuto(const QString& codice, const QString& estensione);

private:
    std::unique_ptr<plat::Statement> st_;
    bool fornitore_ = false;
    QString codiceFornitore_;
};

enum class TEsitoAnteprimaOrdF { Calcolata, Interrotta, NonNumerico };
// Reads the file from its first line: lines without code or quantity are
// skipped, the others recognised or not. `avanza` gets the number of lines
// read and answers false to stop. A quantity or (with `prezziSconti`)
// price field that is not a number stops with NonNumerico and `messaggio`
// "Valore non numerico alla riga N del file". Raises ErroreIO.
TEsitoAnteprimaOrdF CalcolaAnteprimaOrdF(const QString& percorso, bool prezziSconti,
                                         const std::function<bool(const QString&, const QString&)>& riconosci,
                                         const std::function<bool(int)>& avanza, TAnteprimaOrdF& esito,
                                         QString& messaggio);
// The summary of a computed preview, one line each.
QStringList TestoAnteprimaOrdF(const TAnteprimaOrdF& a);

// ---------------------------------------------------------------- row export

// The extended workbook of every row: order number and date, the codes by
// `codiceEsportazione` (0 the supplier's, 1 ours, 2 ours then the
// supplier's), serial, description, the quantity as a number (exact, a
// fraction kept), price, discounts and amount with two decimals.
TFoglioRighe FoglioEstesoOrdF(const plat::Dataset& righe, const QString& numero, const QString& data,
                              int codiceEsportazione);

// What the logistic files take from the article register.
struct TArticoloLogisticaOrdF {
    bool Trovato = false;
    QString Descrizione1, Codice2, Classificazione2;
};
// The article of that code and extension (an empty one meaning none).
// Raises plat::DbError.
TArticoloLogisticaOrdF ArticoloLogisticaOrdF(plat::Database& db, plat::Transaction& tr, const QString& codice,
                                             const QString& estensione);
// The line of the first logistic file for the row `riga` (without "BAG":
// empty, description, serial, code 2; with it: code, serial, description,
// band price), each followed by ";".
QString RigaLogistica1OrdF(const plat::Dataset& righe, int riga, const TArticoloLogisticaOrdF& articolo, bool bag,
                           double prezzoFascia);
// The title line and a row's line of the second logistic file.
QString TitoloLogistica2OrdF();
QString RigaLogistica2OrdF(const plat::Dataset& righe, int riga, const TArticoloLogisticaOrdF& articolo,
                           const QString& marca, const QString& depositante);
// The serials' file beside the chosen one: "x.csv" and "x" give "xSER.csv".
QString NomeFileSerialiOrdF(const QString& percorso);
// A band price as a plain number (decimal comma, no grouping).
QString TestoPrezzoFasciaOrdF(double prezzo);

// ---------------------------------------------------------------- order export

struct TRigaExportOrdF {
    QString Codice, CodiceCliFor, Descrizione;
    QVariant Quantita, Prezzo, Sconto, Sconto2, Sconto3;
};
struct TOrdineExportOrdF {
    QString NDocumento, Note;
    QDate Data;
    std::vector<TRigaExportOrdF> Righe;
};
// The order `id` with its rows by NRIGA, in one statement. Raises plat::DbError.
TOrdineExportOrdF LeggiOrdineExportOrdF(plat::Database& db, plat::Transaction& tr, qint64 id);
// The fixed-width text: the header ("T", the date, two blanks, the number)
// and one line per row ("R", the code in 14, a blank, the quantity in 5,
// a blank, the description); `codice2` takes the supplier's code.
QStringList ComponiOrdineTXT(const TOrdineExportOrdF& o, bool codice2, bool conT, bool conR);
// The workbook of the order, one record per row, titles with blanks for
// "_", "0.00" on the price and discounts.
TFoglioRighe GeneraExcelOrdF(const TOrdineExportOrdF& o, bool codice2, const QDate& consegna, const QDate& oggi);
// The column names of that workbook, as the dialog's grid shows them.
QStringList ColonneExcelOrdF();

} // namespace warf
