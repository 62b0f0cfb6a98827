#pragma once
// A received electronic invoice, read and prepared by the import wizard,
// written as a purchase invoice: its header, its rows (long descriptions
// spread over continuation rows, the fund contribution as a last row, the
// stamp-duty row given its account) and its instalments, in the archive's
// SCADFOR or in the legacy accounting's SCADFOR.DB.
#include "einvoicing/model/DocumentoFTE.h"

#include <QDate>
#include <QString>

namespace plat {
class Database;
}

namespace warf {

class TDataModuleLert;

// The number as stored: its last 20 characters when the instalments stay
// in the archive (`modoContabScad` "1"), its last 12 otherwise.
QString NumeroDocumentoImportato(const QString& numero, const QString& modoContabScad);

// The header discounts that stand for the file's document adjustments:
// the first adjustment as `PERCSCONTO` (negative for a surcharge), the rest
// as `SCONTO2`, chosen so that the two composed leave the goods of the lines
// where the file's adjustments (their amounts, or their percentages when
// a file gives no amount) leave them.
struct TScontiTestataFTE {
    double PercSconto = 0;
    double Sconto2 = 0;
};
TScontiTestataFTE ScontiTestataImportati(const TFTE_Documento& documento);

// The three figures of a received invoice: the taxable amount of its lines
// (with the fund contribution), the total of its VAT summary (taxable and
// tax) and its `ImportoTotaleDocumento` (the summary's with the rounding
// and the adjustments when the file has none). They agree when the
// summary's taxable is the lines' (before or after the document
// adjustments) and the total is the summary's with the rounding, with or
// without each of the adjustments, the stamp duty and, taken off, the
// withholdings.
struct TCifreFTE {
    double Righe = 0;
    double Riepilogo = 0;
    double Totale = 0;
    double Adeguamenti = 0;     // the document adjustments, positive for a surcharge
    bool Concordano = true;
};
TCifreFTE CifreImportazione(const TFTE_Documento& documento);
// The wizard's question on figures that do not agree (asked with No as
// the default answer).
QString DomandaCifreDiscordanti(const TCifreFTE& cifre);

// Writes the purchase invoice on the context's main transaction, all or
// nothing, and answers its new ID; -1 when nothing was written (no import
// line "FTE_LineaImport" or no supplier, silently; the totals failed; the
// instalments failed, after an error box). Failures of the header, the
// supplier's withholding kind and the rows raise ErroreDocumento with
// their "Errore interno durante ..." text; a file whose format or type is
// not read raises ErroreDocumento with FormatoNonLetto before anything is
// written. The header keeps the file's money: the document adjustments as
// its discounts, the withholdings and funds summed, the VAT slots as the
// file's summary and `TOTALEDOCUMENTO` = `ImportoTotaleDocumento`. Instalments already recorded
// for the document give a notice and none are added. Legacy instalments
// are put in place only after the invoice is committed.
//
// The import holds the supplier's row (no wait) inside its transaction: an
// import of the same supplier by another user still running refuses with
// the mark's text. `acquisitiVisti` is how many purchase invoices of the
// supplier with that date and number the user was told of
// (DocumentiAcquisiti, "Documento già acquisito"): counted again under the
// hold, one more (another user's import meanwhile) refuses with that text.
// Both write nothing and answer -1. A caller that told nothing passes -1:
// no count is compared.
int ImportFTE(TDataModuleLert& dm, const TFTE_Documento& documento, const QString& fornitore, const QString& tipoDoc,
              qint64 acquisitiVisti = -1);

// The purchase invoices of import line `linea` from the supplier with that
// date and number (as NumeroDocumentoImportato stores it), as committed.
qint64 DocumentiAcquisiti(plat::Database& db, const QString& linea, const QString& fornitore, const QDate& data,
                          const QString& numero);

} // namespace warf
