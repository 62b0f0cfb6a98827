#pragma once
// The packing list of a packing station's notes as a text file for the
// consignee: a header of 29 names, then one line per carton and article
// (an empty carton one line of its own) with the carton's barcode, the
// sizes "0SM" and "LXL" in their position columns, and the carton's weights
// and measures repeated on each of its lines. Fields are joined by ";"
// without quotes, lines end with CR LF, numbers carry the decimal comma and
// the thousands point, and the file is in the Windows-1252 code page. A ";"
// or a line break inside a text becomes a blank, so that every line keeps
// its 29 fields.
#include <QString>
#include <QStringList>
#include <vector>

namespace plat {
class Database;
}

namespace warf {

// One body line before it is written.
struct TDatiExport {
    QString NumeroOrdine;           // the customer's INFO11
    qint64 NumeroCollo = 0;         // the carton's progressive in the note
    QString Udm;                    // the carton's barcode
    QString CodiceArticolo, Colore; // the article's second code and description
    QString Negozio;                // the customer's short description
    qint64 Pos1 = 0, Pos2 = 0;      // pieces of the sizes "0SM" and "LXL"
    double PesoLordo = 0, PesoNetto = 0;
    double Lunghezza = 0, Larghezza = 0, Altezza = 0;  // in mm
    double Volume = 0;              // in m3
    qint64 QuantitaTotale = 0;
    QString RagioneSociale;         // the invoice holder's name
};

// The 29 names of the header line, in their order.
QStringList IntestazionePackingListVyk();
// The 29 fields of a body line as they are written (not yet cleaned).
QStringList CampiPackingListVyk(const TDatiExport& d);
// The export type of the type field's text: 1 (this note; also for 0 and
// for a text that is no whole number) or 2 (every note of its line);
// std::runtime_error("Tipo export pk list non riconosciuto") otherwise.
int TipoExportPackingListVyk(const QString& testo);
// The body lines of note `id` of line `linea`, in a read transaction of
// their own: per carton (by progressive) and per article.
std::vector<TDatiExport> DatiExportPackingListVyk(plat::Database& db, qint64 id, const QString& linea);
// The file `file` (replaced when it exists) for the note, of the type in
// `tipo`. Throws on a type it does not know, a failed read or a file it
// cannot write.
void ExportCSVPackingListVyk(plat::Database& db, qint64 id, const QString& tipo, const QString& file);

} // namespace warf
