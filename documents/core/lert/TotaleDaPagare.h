#pragma once
// The total to pay of an order (or note) read on a transaction the caller
// names: the print session reads it on its own snapshot, with the rest of
// the document, instead of starting the context's main transaction.
#include <QVariant>
#include <QtGlobal>
#include <vector>

#include "documents/core/rows/ImportiRighe.h"

namespace plat { class Transaction; }

namespace warf {

class TDataModuleLert;

// As TDataModuleLert::CalcolaTotaleDaPagareOrdC and its siblings: the rows
// of `righe` (counted as RigheContate counts them) with their VAT by rate,
// and the transport and packing charges of `testata` with the highest rate,
// rounded to 2 decimals; `testata` and `righe` are the caller's own names.
// The statements are kept by `dm`; `tr` starts when it is not running.
long double TotaleDaPagareDocumento(TDataModuleLert& dm, const char* testata, const char* righe, qint64 id, plat::Transaction& tr);

// One stored row of a document as its total to pay counts it, made by
// RigaTotaleDaPagare from its columns.
struct TRigaTotaleDaPagare {
    TRigaConteggio Conteggio;   // the description only where it may bound a kit group
    long double Aliquota = 0;   // its VAT code's rate, 0 without one
    QString CodiceArticolo, Estensione;   // for the kit question
};
// The row of the columns as read (NULL: a null or invalid value) and its
// VAT code's rate. The notes count only for a row whose quantity, price
// and amount are all NULL: a caller may give them always or only then.
TRigaTotaleDaPagare RigaTotaleDaPagare(const QVariant& codiceArticolo, const QVariant& estensione, const QVariant& descrizione,
                                       const QVariant& quantita, const QVariant& prezzo, const QVariant& importo,
                                       const QVariant& note, const QVariant& codIva, long double aliquota);

// The same total from rows a caller has just read itself, in row order
// (NRIGA), and the header's SPESETRASPORTO and SPESEIMBALLO as read: the
// figure TotaleDaPagareDocumento gives for the document stored so. The kit
// question of a closing without an open head is asked of the archive in
// `tr` (started when needed).
long double TotaleDaPagareDaRighe(TDataModuleLert& dm, std::vector<TRigaTotaleDaPagare> righe, const QVariant& speseTrasporto,
                                  const QVariant& speseImballo, plat::Transaction& tr);

} // namespace warf
