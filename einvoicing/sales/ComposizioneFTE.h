#pragma once
// The electronic invoice of a stored sales invoice or credit note: the
// header, the parties and the document data, the lines with the added
// ones, the VAT summary, the total and the payments, read in one pass on a
// read-only transaction of its own on the company archive; nothing is
// written.
#include "einvoicing/model/DocumentoFTE.h"

#include <QString>
#include <memory>

namespace warf {

class TDataModuleLert;

// The invoice `id` (FATTURE.ID as text) as a filled model, owned by the
// caller. With `sessioneStampa` the rows and the VAT summary come from the
// print rows table ST_FT_R of that session (by page and row) in place of
// RIGHE. A failing statement raises plat::DbError and no model is given.
std::unique_ptr<TFTE_Documento> ComponiFatturaElettronica(TDataModuleLert& dm, const QString& id,
                                                         const QString& sessioneStampa = QString());

// The statement that reads an invoice's header for its electronic invoice
// (bound by :ID).
QString IstruzioneTestataFTE();

} // namespace warf
