#pragma once
// A list read around one of its rows. Firebird's cursors move forward only:
// a list opened at a row near its end would read every row before it to get
// there. A list sorted first on a key column is read instead by two
// statements of the same text: the rows from the key on, in the list's
// order, and the rows before it, in the reverse order, a page at a time.
#include <QString>
#include <optional>

namespace plat {

// The parameter names the statements below add to the list's own.
inline constexpr char kWindowKeyParam[] = "WARF_FINESTRA_CHIAVE";
inline constexpr char kWindowRowsParam[] = "WARF_FINESTRA_RIGHE";

struct ListWindowSql {
    // The first sort column as the list's text names it ("T.ID" or "ID"):
    // the table (or alias) when qualified, and the column, upper case.
    QString keyTable, keyColumn;
    bool descending = false;
    // The list from the row whose key is :WARF_FINESTRA_CHIAVE on, in its
    // order.
    QString forward;
    // The rows before it, nearest first, at most :WARF_FINESTRA_RIGHE.
    QString backward;
};

// The two statements of a select, or nothing when its text is not a plain
// select sorted first on a column (a union, a grouping, a distinct or a
// limited select, a sort by an expression or by position, a plan or a lock
// clause): such a list is read from its start. `keyNullable`: the column
// may be null (nulls sort before every value, after them when descending).
std::optional<ListWindowSql> listWindowSql(const QString& sql, bool keyNullable = false);

} // namespace plat
