#pragma once
// The currency conversion of a document's priced rows: each price times (or
// divided by) the rate, rounded half away from zero to the warehouse
// decimals, its amount the rows' rule (ImportoRigaDocumento, every kind's)
// of the unrounded converted price, both written to the row by its key
// through one prepared update. Shared by every store that converts a
// document.
#include <QString>
#include <QtGlobal>
#include <vector>

#include "documents/core/rows/RigheContateArchivio.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TAmbitoScrittura;

// What tells one kind's conversion from another's.
struct TConversioneRighe {
    QString Tabella;    // the rows' table (RIGHE, RIGHEFATTURECAR, RIGHEORDF ...)
    QString Legame;     // its column naming the document
    QString Quantita;   // its quantity column (QUANTITA, QUANTITAINCIFRE)
    long double Cambio = 1;
    bool Moltiplica = true;   // into the currency; false: divided back
    int Decimali = 2;   // of the prices and of the amounts
    // Every row read and counted as its totals count it
    // (RigheContateInArchivio: a kit once, a row without data never), with
    // its amount as stored after the conversion, and the amounts summed by
    // VAT code (Somme). Otherwise only the priced rows are read.
    bool ValoriContati = false;
    // A failed update is recorded in this scope's statement file and
    // raised as ErroreScrittura; without one the engine's error is raised.
    TAmbitoScrittura* Ambito = nullptr;
};

struct TRigheConvertite {
    // The sum of the new amounts as computed, each rounded to `Decimali`.
    long double SommaImporti = 0;
    // With ValoriContati: the amounts of the rows counted, by VAT code, as
    // an invoice's totals sum them.
    TSommeIva Somme;
};

// Converts the rows of document `documento` in `tr` (started when needed),
// in row order; a row without a price is left as it is. Nothing is
// committed here.
TRigheConvertite ConvertiRigheDocumento(plat::Database& db, plat::Transaction& tr, const TConversioneRighe& c,
                                        qint64 documento);

} // namespace warf
