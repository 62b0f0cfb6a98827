#pragma once
// A received electronic invoice, read and prepared by the import wizard,
// written as a purchase invoice: its header, its rows (long descriptions
// spread over continuation rows, the fund contribution as a last row, the
// stamp-duty row given its account) and its instalments, in the archive's
// SCADFOR or in the legacy accounting's SCADFOR.DB.
#include "einvoicing/model/DocumentoFTE.h"

#include <QString>

namespace warf {

class TDataModuleLert;

// The number as stored: its last 20 characters when the instalments stay
// in the archive (`modoContabScad` "1"), its last 12 otherwise.
QString NumeroDocumentoImportato(const QString& numero, const QString& modoContabScad);

// Writes the purchase invoice on the context's main transaction, all or
// nothing, and answers its new ID; -1 when nothing was written (no import
// line "FTE_LineaImport" or no supplier, silently; the totals failed; the
// instalments failed, after an error box). Failures of the header, the
// supplier's withholding kind and the rows raise ErroreDocumento with
// their "Errore interno durante ..." text. Instalments already recorded
// for the document give a notice and none are added. Legacy instalments
// are put in place only after the invoice is committed.
int ImportFTE(TDataModuleLert& dm, const TFTE_Documento& documento, const QString& fornitore, const QString& tipoDoc);

} // namespace warf
