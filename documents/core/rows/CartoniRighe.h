#pragma once
// Articles that put one row per size on a document: the carton articles of
// the "KELV2012" model (an article of type "B" whose code is an article
// code followed by the barcode of a carton type) and the size-grid articles
// entered through the quick size dialog. Picking a carton writes, for each
// carton asked, one row per size of the carton type with that size's
// pieces, the carton code and a new carton serial shared by the rows of
// the carton; a size grid writes one row per size typed. The first row
// written replaces the current row, the others are appended.
#include <QString>
#include <vector>

class QWidget;

namespace plat {
class Database;
class Transaction;
}

namespace warf {

struct TScritturaRighe;

// How a chosen article is hooked to the rows.
enum class TTipoAggancio { Articolo = 0, Cartone = 1, Taglie = 2 };

// The hook kind of an article: plain unless the model is "KELV2012"; a
// carton for type "B"; a size grid when it names a grid, quick size entry
// is on and the grid exists in TAGLIEOPERATIVE; a grid that does not exist
// is warned about and hooked plainly. Raises plat::DbError.
TTipoAggancio TipoAggancioArt(plat::Database& db, plat::Transaction& tr, bool kelv, bool insRapidoTaglie,
                              const QString& tipoArticolo, const QString& tagliaOperativa, QWidget* genitore);

// The article part and the carton barcode part of a carton article code,
// by the serial composition mode.
struct TPartiCartone {
    QString Articolo, Barcode;
    bool operator==(const TPartiCartone&) const = default;
};
TPartiCartone DividiCodiceCartone(const QString& codice, int modo);
// Whether a carton code of the serial composition mode splits into its
// article and barcode: modes 0 to 4 have a length of the article part; in
// any other mode ("Standard6" included) a carton article is hooked alone.
bool CartoneDivisibile(int modo);

// The serial of a carton: the carton code and the counter in 7 digits.
QString SerialeCartone(const QString& codiceCartone, qint64 contatore);

// Writes the rows of the carton article into the rows: nothing when a size
// of the carton type has no article variant (warning), or when the carton
// count is cancelled; a negative count writes none. A unit price above
// 0,009 replaces the one of the article's decoding. `modo` is the serial
// composition mode. Raises plat::DbError.
void AgganciaArtCartone(const TScritturaRighe& s, const QString& codiceCartone, double prezzo, int modo);

// One size of a size-grid article as typed in the quick size dialog.
struct TTagliaDigitata {
    QString Estensione;
    double Qta = 0;
};
// The rows of a size-grid article: one per size with a quantity other than
// 0, in order, with the article code, the size as extension and the
// quantity; the price rule of the cartons. False when no row was written.
bool AgganciaArtTaglie(const TScritturaRighe& s, const QString& codice, const std::vector<TTagliaDigitata>& taglie,
                       double prezzo);
// The quick size dialog (Finestre::InsRapidoArtTaglie) for the article's
// size grid, then its rows as above; false when it was cancelled or wrote
// none.
bool ChiediArtTaglie(const TScritturaRighe& s, const QString& codice, const QString& griglia, double prezzo);

} // namespace warf
