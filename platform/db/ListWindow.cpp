/*
 * Rewrites a select as text alone, without asking the database, so that it can be read in both
 * directions from a key. A scan first gives the top-level words with their offsets; the clauses
 * are found among those words, and the statement is then cut at the offsets and joined again
 * around a key condition. The same scan runs a second time over the sort list, to find where its
 * first item ends. A form that is not recognised gives nullopt rather than a guess, and the caller
 * then reads the list from its start.
 */
#include "platform/db/ListWindow.h"

#include <QRegularExpression>
#include <vector>

namespace plat {

namespace {

// A half-open range of offsets into the scanned text, so sql.mid(end) starts right after the word.
struct Word {
    QString text;  // upper case
    int start = 0, end = 0;
};

bool wordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The words of the text outside parentheses, strings, quoted names and
// comments; false when the text holds a quoted name (not read here) or
// leaves something open.
bool topWords(const QString& s, std::vector<Word>& words, std::vector<int>* commas = nullptr)
{
    int depth = 0;
    const int n = int(s.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'')) {
            int j = i + 1;
            for (; j < n; ++j) {
                if (s[j] != QLatin1Char('\'')) continue;
                // A doubled quote is part of the string: in 'it''s' the scan goes past the pair
                // and stops at the last quote.
                if (j + 1 < n && s[j + 1] == QLatin1Char('\'')) { ++j; continue; }
                break;
            }
            if (j >= n) return false;
            i = j;
        } else if (c == QLatin1Char('"')) {
            return false;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            const int j = s.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int j = s.indexOf(QStringLiteral("*/"), i + 2);
            if (j < 0) return false;
            // Leaves i on the closing slash, which the loop's own step then passes.
            i = j + 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (--depth < 0) return false;
        } else if (c == QLatin1Char(',') && depth == 0) {
            if (commas) commas->push_back(i);
        } else if (c == QLatin1Char(':') && i + 1 < n && wordChar(s[i + 1])) {
            // A parameter is not a word of the statement.
            int j = i + 1;
            while (j < n && wordChar(s[j])) ++j;
            i = j - 1;
        } else if (wordChar(c)) {
            int j = i;
            while (j < n && wordChar(s[j])) ++j;
            // A word that starts with a digit is passed whole but not recorded, so 1E5 does not
            // leave a word E5 behind.
            if (depth == 0 && !c.isDigit()) words.push_back(Word{s.mid(i, j - i).toUpper(), i, j});
            i = j - 1;
        }
    }
    return depth == 0;
}

} // namespace

std::optional<ListWindowSql> listWindowSql(const QString& sql, bool keyNullable)
{
    std::vector<Word> w;
    if (!topWords(sql, w) || w.size() < 2 || w[0].text != QLatin1String("SELECT")) return std::nullopt;
    static const QStringList inizio{QStringLiteral("FIRST"), QStringLiteral("SKIP"), QStringLiteral("DISTINCT"),
                                    QStringLiteral("ALL")};
    if (inizio.contains(w[1].text)) return std::nullopt;
    static const QStringList esclusi{
        QStringLiteral("UNION"),  QStringLiteral("GROUP"), QStringLiteral("HAVING"), QStringLiteral("PLAN"),
        QStringLiteral("ROWS"),   QStringLiteral("FOR"),   QStringLiteral("WITH"),   QStringLiteral("INTO"),
        QStringLiteral("FETCH"),  QStringLiteral("OFFSET"), QStringLiteral("WINDOW"), QStringLiteral("COLLATE"),
        QStringLiteral("SELECT")};
    int from = -1, where = -1, order = -1, orderBy = -1;
    for (size_t i = 1; i < w.size(); ++i) {
        const QString& t = w[i].text;
        // Up to FROM only a second SELECT or a UNION refuses the text: a column named like one of
        // the excluded words does no harm in the select list.
        if (from < 0) {
            if (t == QLatin1String("FROM")) from = int(i);
            else if (t == QLatin1String("SELECT") || t == QLatin1String("UNION")) return std::nullopt;
            continue;
        }
        // Only top-level words get here, so a subselect in parentheses may have its own grouping
        // or union.
        if (esclusi.contains(t)) return std::nullopt;
        if (t == QLatin1String("WHERE")) {
            if (where >= 0 || order >= 0) return std::nullopt;
            where = int(i);
        } else if (t == QLatin1String("ORDER") && i + 1 < w.size() && w[i + 1].text == QLatin1String("BY")) {
            if (order >= 0) return std::nullopt;
            order = int(i);
            orderBy = int(i) + 1;
            ++i;
        }
    }
    if (from < 0 || order < 0) return std::nullopt;

    // The first sort item: a column, maybe qualified, maybe with its direction.
    const int inizioOrdine = w[size_t(orderBy)].end;
    QString ordine = sql.mid(inizioOrdine);
    std::vector<Word> wo;
    std::vector<int> virgole;
    // The comma offsets count from the start of ordine, hence the cut below is made before
    // trimming. A comma inside a function call does not split the item.
    if (!topWords(ordine, wo, &virgole)) return std::nullopt;
    const QString primo = (virgole.empty() ? ordine : ordine.left(virgole.front())).trimmed();
    // A position (ORDER BY 2) or an expression (UPPER(NAME)) does not match, since the item must
    // be a plain name to be compared with the key.
    static const QRegularExpression voce(
        QStringLiteral("^(?:([A-Za-z_][A-Za-z0-9_$]*)\\s*\\.\\s*)?([A-Za-z_][A-Za-z0-9_$]*)"
                       "(?:\\s+(ASC|ASCENDING|DESC|DESCENDING))?(?:\\s+NULLS\\s+(FIRST|LAST))?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = voce.match(primo);
    if (!m.hasMatch()) return std::nullopt;
    ListWindowSql r;
    r.keyTable = m.captured(1).toUpper();
    r.keyColumn = m.captured(2).toUpper();
    static const QStringList parole{QStringLiteral("ASC"), QStringLiteral("ASCENDING"), QStringLiteral("DESC"),
                                    QStringLiteral("DESCENDING"), QStringLiteral("NULLS")};
    // With the column missing, the pattern would take the direction word itself as the column.
    if (parole.contains(r.keyColumn)) return std::nullopt;
    r.descending = m.captured(3).toUpper().startsWith(QLatin1String("DESC"));
    // Nulls elsewhere than where the engine puts them by default (first,
    // last when descending) are not read here.
    const QString nulli = m.captured(4).toUpper();
    // Refuses NULLS LAST on an ascending sort and NULLS FIRST on a descending one; the other two
    // pairs only spell out the default.
    if (!nulli.isEmpty() && (nulli == QLatin1String("FIRST")) == r.descending) return std::nullopt;

    const QString colonna = r.keyTable.isEmpty() ? r.keyColumn : r.keyTable + QLatin1Char('.') + r.keyColumn;
    const QString chiave = QLatin1Char(':') + QLatin1String(kWindowKeyParam);
    const QString testa = sql.left(w[size_t(where >= 0 ? where : order)].start).trimmed();
    const QString condizione = where >= 0 ? sql.mid(w[size_t(where)].end, w[size_t(order)].start - w[size_t(where)].end).trimmed()
                                          : QString();
    // The parentheses keep an OR in the list's own condition from escaping the key's: A = 1 OR B =
    // 2 becomes (A = 1 OR B = 2) AND (ID >= key).
    auto conCondizione = [&](const QString& c) {
        return condizione.isEmpty() ? testa + QStringLiteral("\nWHERE ") + c
                                    : testa + QStringLiteral("\nWHERE (") + condizione + QStringLiteral(")\nAND (") + c +
                                          QLatin1Char(')');
    };
    // Nulls come before every value, after them when descending.
    const QString nulls = keyNullable ? QStringLiteral(" OR ") + colonna + QStringLiteral(" IS NULL") : QString();
    // The key itself belongs to this side and the other comparison is strict, so no row is read
    // twice. For ORDER BY ID DESC this gives ID <= key, and the nulls, which sort last there, come
    // along.
    const QString avanti = colonna + (r.descending ? QStringLiteral(" <= ") : QStringLiteral(" >= ")) + chiave +
                           (r.descending ? nulls : QString());
    const QString indietro = colonna + (r.descending ? QStringLiteral(" > ") : QStringLiteral(" < ")) + chiave +
                             (r.descending ? QString() : nulls);
    r.forward = conCondizione(avanti) + QStringLiteral("\nORDER BY ") + ordine.trimmed();
    // Sorted on the key column alone, in the opposite direction, so that the row limit keeps the
    // rows nearest the key: before 50 in an ascending list, 49 and 48 rather than 1 and 2.
    r.backward = conCondizione(indietro) + QStringLiteral("\nORDER BY ") + colonna +
                 (r.descending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")) + QStringLiteral("\nROWS :") +
                 QLatin1String(kWindowRowsParam);
    return r;
}

} // namespace plat
