#pragma once
// The stored rows of a document as its totals count them: read in row
// order, the kit groups and the rows without data judged by RigheContate
// (ImportiRighe.h), the kit question asked of the archive. Read by the
// invoice totals and the stamp sum of every writer of invoice rows.
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <cstddef>
#include <utility>
#include <vector>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

struct TRigaContataArchivio {
    QVariant CodIva;     // null: none
    double Importo = 0;  // 0 for NULL
    bool Contata = false;
};

// The amounts of a document's counted rows summed by VAT code, as an
// invoice's totals sum them: each amount rounded to six decimals and added
// to its code's sum in row order.
class TSommeIva {
public:
    // A counted row of VAT code `codice` and amount `importo` (as stored).
    // `decimali`: the decimals Arrotonda has already rounded it to, when
    // known (-1: not known); at six or fewer, below a billion, the rounding
    // to six gives it back and is not done again.
    void Aggiungi(qint64 codice, double importo, int decimali = -1)
    {
        const long double v =
            decimali >= 0 && decimali <= 6 && importo < 1e9 && importo > -1e9 ? importo : InSeiDecimali(importo);
        if (ultima_ >= somme_.size() || somme_[ultima_].first != codice) ultima_ = posto(codice);
        somme_[ultima_].second += v;
    }
    // A row as the count leaves it: one not counted or without a code is in
    // no sum.
    void Aggiungi(const TRigaContataArchivio& r);
    // Every code with its sum, the codes ascending.
    const std::vector<std::pair<qint64, long double>>& PerCodice() const { return somme_; }

private:
    static long double InSeiDecimali(double importo);
    // The place of `codice`'s sum, made when it is new.
    size_t posto(qint64 codice);
    std::vector<std::pair<qint64, long double>> somme_;
    // The code of the last row summed: the rows of one code mostly follow
    // one another.
    size_t ultima_ = 0;
};

// The rows of document `id` in `tabellaRighe` (joined by `colonnaLegame`,
// ordered by NRIGA). Columns the table lacks read as empty. Reads in `tr`
// (started when needed); raises plat::DbError.
std::vector<TRigaContataArchivio> RigheContateInArchivio(plat::Database& db, plat::Transaction& tr,
                                                         const QString& tabellaRighe, const QString& colonnaLegame,
                                                         qint64 id);

// A stored row as the count reads it, for a writer that has just read or
// written the rows itself.
struct TRigaDaContare {
    QString CodiceArticolo, Estensione;   // for the kit question
    // For the kit groups: a writer may leave it empty where the text
    // cannot bound a group (it starts with neither "*" nor "<").
    QString Descrizione;
    QVariant CodIva;        // as stored; null when empty (CodiceIvaContato)
    double Importo = 0;     // 0 for NULL
    // No code, description, quantity, price, amount or notes
    // (ValoriSenzaDati).
    bool SenzaDati = false;
};
// A stored VAT code as the count keeps it: null when empty or blank.
QVariant CodiceIvaContato(const QVariant& codice);
// The rows given, in row order, counted as RigheContateInArchivio counts
// the stored ones (the kit question asked of the archive in `tr`); their
// descriptions and VAT codes are moved into the count.
std::vector<TRigaContataArchivio> RigheContateDaValori(plat::Database& db, plat::Transaction& tr,
                                                       std::vector<TRigaDaContare> righe);

} // namespace warf
