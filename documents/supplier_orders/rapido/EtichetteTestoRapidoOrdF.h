#pragma once
// The piece labels of the quick-rows page: every article row of the order
// becomes one row per piece with a serial of its own, and the labels are
// printed or the serials exported. Rows without quantity are removed or
// given 1, rows of quantity N split into N rows of quantity 1, the serials
// written: all in the context's main transaction, committed together once
// every row has its serial, or rolled back so that an interrupted command
// leaves the rows and the serial register as they were.
#include <QString>
#include <functional>

namespace warf {

class TAmbitoScrittura;
class TCreaSeriali23Form;
class TExportFileBarcode;
class TFrameOrdFTestoRapido;
class TOrdFForm;
class TTabXForm;

// The row routines of the command, on the write scope of the main
// transaction and never committed; each shows its own error and answers
// false after it.
// Article rows without quantity removed, the rows numbered again from 1.
bool EliminaRigheSenzaQuantita(TAmbitoScrittura& ambito, TTabXForm& ctx, qint64 idOrdine);
// Quantity 1 on every row without quantity (text rows too).
bool QuantitaUnoSenzaQuantita(TAmbitoScrittura& ambito, TTabXForm& ctx, qint64 idOrdine);
// Every row of quantity N > 1 split into N rows of quantity 1 (copies of
// the row right after it, the following rows moved up). A quantity above
// 1 with decimals refuses before anything changes, naming the row.
bool EsplodiQuantita(TAmbitoScrittura& ambito, TTabXForm& ctx, qint64 idOrdine);

// "&Stampa etic." of the page: the checks, the dialog, the rows, the
// serials, the labels or the export; the rows reloaded on the same row and
// the order locked again afterwards.
void StampaEtichetteTestoRapidoOrdF(TOrdFForm& editor, TFrameOrdFTestoRapido& pagina);

// What a caller sets on the barcode exporter before it runs (its file
// choice, for a caller that already knows the file).
struct TSupportoEtichetteOrdF {
    std::function<void(TExportFileBarcode&)> PreparaExport;
};
TSupportoEtichetteOrdF& SupportoEtichetteOrdF();

} // namespace warf
