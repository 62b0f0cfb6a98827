#pragma once
// The statement lines of the universal search window: the condition made
// from a typed search text, the request's fixed filter, and the names of
// column types read from the catalogue.
//
// Only plain identifiers are written into statement text: a line for a
// column whose name is not one is left out. Typed texts go between quotes
// with every single quote replaced by "´", as everywhere in the system, so
// that no typed character can close the quoted value; a "´" typed or stored
// stays that character.
#include <QDate>
#include <QDomElement>
#include <QString>

namespace warf {

// The name of a column type from RDB$FIELDS.RDB$FIELD_TYPE ("VARCHAR",
// "INTEGER", "DATE", ...; "UNKNOWN" for any other code).
QString NomeTipoCampo(int tipoRdb);

// The date as month-day-year with four-digit year: "12-31-2024".
QString ReturnDateSQL(const QDate& data);

// The caller's filter text with every "´" turned into the SQL quote.
QString PrepareSQLString(const QString& testo);

// The text between single quotes, every single quote inside it replaced by
// "´".
QString TestoTraApici(const QString& testo);

// True for the column type names that hold numbers (trimmed first).
bool TipoCampoNumerico(const QString& tipo);

// The condition for a typed search text on a column of the given type
// (trimmed first):
// - "DATE": " AND col = 'MM-DD-YYYY' " for a text in the library's short
//   date format; a text that is not a date gives no line and sets
//   *testoNonValido;
// - numeric types: the text without blanks around it, "," becoming ".",
//   then as text; a text with any character besides digits, "-", "," and
//   "." (and "E", "+" for floating types; "%" and "_" as wildcards) gives
//   no line and sets *testoNonValido;
// - any other: " AND UPPER(col) LIKE '%TEXT%' " with the text upper-cased.
// Empty for a column name that is not a plain identifier.
QString PrepareFilterString(const QString& testo, const QString& tipo, const QString& colonna,
                            bool* testoNonValido = nullptr);

// The line of the request's Filtro element (empty when the element is absent
// or has no children):
// - QueryRaw not empty: " AND (" + QueryRaw + ")";
// - Query not empty: " AND " + CampoFiltro + " IN (" + Query with "´" as
//   quote + ") ";
// - otherwise, with a CampoFiltro: " AND " + CampoFiltro + " CONTAINING " +
//   the value between quotes.
// A CampoFiltro that is not a plain identifier gives " AND 1=0 ": the list
// shows nothing rather than something the caller did not ask for.
QString LineaFiltroRichiesta(const QDomElement& filtro);

// The Query form alone (what the search condition handed to embedding
// windows carries); empty when the filter has no Query.
QString LineaFiltroIn(const QDomElement& filtro);

} // namespace warf
