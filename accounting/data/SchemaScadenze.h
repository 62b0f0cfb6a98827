#pragma once
// Payment terms (PAGAMENT) and types (TIPIPAG), the instalment tables of
// documents and orders (SCADCLI, SCADFOR, SCADCLIO, SCADFORO), the editing
// sessions of instalments (EDITASCA), the historicised instalment queries
// with their rows (STOSCACLIT/STOSCAFORT, STOSCACLIR/STOSCAFORR), and what
// the instalment module reads or locks of the saved instalment queries and
// the reminder phrases, declared as data, with the demo payment terms.
#include "framework/db/Schema.h"

namespace plat {
class Database;
class Statement;
}

namespace warf {

void DichiaraSchemaScadenze(Schema& schema);
// The editing sessions' work table as declared there (for its work-table
// handle).
TableDecl DichiarazioneEditaSca();
// The generator of an instalment table's keys: CODICEINTERNO<table>COUNTER.
QString GeneratoreScadenze(const QString& tabella);
// Prepares an archive of earlier versions for the declarations; to run
// before the schema is applied. Instalment tables keyed by ID with the
// amount in IMPORTO get those columns renamed CODICEINTERNO and IMPORTORATA
// (every row kept; the schema gives the key again) and the generator
// CODICEINTERNO<table>COUNTER past both the highest key and the old
// ID<table>COUNTER, which goes. The demo payment terms with letter codes
// take their numbers when every other code is a number (the schema then
// makes the code a whole number). An archive already converted is left
// alone; an interrupted run is taken up again.
void ConvertiSegnapostoScadenze(plat::Database& db);
// The demo payment types and terms, on the caller's statement and transaction.
void CaricaPagamentiDemo(plat::Statement& st);

} // namespace warf
