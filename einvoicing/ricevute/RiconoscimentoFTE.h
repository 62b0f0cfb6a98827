#pragma once
// What the import wizard prepares in a received invoice before writing it:
// the company's VAT code of every priced line, chosen among the codes the
// supplier is known to use by rate and nature, and the instalments written
// in the invoice. The recognition log is the text the user reads.
#include "accounting/instalments/Scadenza.h"
#include "einvoicing/model/DocumentoFTE.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace warf {

// The supplier's candidate codes: its priority codes (comma-separated text;
// what is no code is skipped) in their order.
QList<int> CodiciIVAPrioritari(const QString& testo);

// A number as the log shows it: decimal comma, no trailing zeros.
QString TestoNumeroLog(double v);

// Gives each line without a code its VAT code: the first `CODIVA` row among
// `lista` (plus `codice` when missing) of the line's rate and nature. Lines
// already coded take a match too; lines at price 0 are never reported. A
// reverse-charge line (N6, N6.x) without a match takes `codice` when
// `disabilitaVerificaN6`. Answers true when no line is left without a
// code; the log grows by what was tried. A database error is raised with
// the lines before it keeping their codes.
bool RiconoscimentoCodiciIVA(plat::Database& db, TFTE_Documento& documento, int codice, QList<int> lista,
                             bool disabilitaVerificaN6, QStringList& log);

// The fund's VAT code when every line shares the fund's rate and nature:
// the first line's code. Answers whether one was given (a log line either
// way; nothing when the lines differ or there is no contribution).
bool RiconoscimentoCodiceIVACassa(TFTE_Documento& documento, QStringList& log);

// The fund's VAT code typed by the user: the `CODIVA` row of that code with
// the fund's rate (and its nature, for N1 to N7).
bool RiconosciCodiceIVACassa(plat::Database& db, TFTE_Documento& documento, int codice, QStringList& log);

// The instalments written in the invoice, one per payment line in order:
// its amount, its due date or the document's date when it has none.
ArrayOfScadenze ScadenzeFattura(const TFTE_Documento& documento);

} // namespace warf
