// Reading the query print's list project into a layout (see
// ReportLayout::fromListProject).
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "platform/report/ReportLayout.h"

namespace plat::report {

namespace {

// The Text value of a column line may be wrapped in this character; columnLine takes one off each
// end.
const QChar TextQuote(0x00A8);

// The parts of an expression joined by "+" outside double quotes.
QStringList parts(const QString& expr)
{
    // A "+" splits only at depth 0, so one inside a call's brackets stays in its part: A+f(B+C)
    // gives "A" and "f(B+C)". Brackets within quotes are not counted. An empty expression still
    // gives one part, an empty one.
    QStringList out;
    QString cur;
    bool quoted = false;
    int depth = 0;
    for (QChar c : expr) {
        if (c == QLatin1Char('"')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('(')) ++depth;
        if (!quoted && c == QLatin1Char(')')) --depth;
        if (!quoted && depth == 0 && c == QLatin1Char('+')) {
            out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur.trimmed();
    return out;
}

bool isLiteral(const QString& p)
{
    // The size check keeps a lone quote from counting as both the opening and the closing one, and
    // lets callers cut one character off each end.
    return p.size() >= 2 && p.startsWith(QLatin1Char('"')) && p.endsWith(QLatin1Char('"'));
}

// An expression as a text with {Name} placeholders.
QString toTemplate(const QString& expr, bool* usesPage = nullptr)
{
    // Anchored at the start only: what follows Page() in the same part, such as the format
    // arguments of str$, is dropped. So "Foglio "+str$(Page(),0,0) becomes Foglio {Pagina}.
    static const QRegularExpression page(QStringLiteral("^(str\\$\\(\\s*)?Page\\(\\)"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    for (const QString& p : parts(expr)) {
        if (isLiteral(p)) {
            QString t = p.mid(1, p.size() - 2);
            // Doubled so that expandPlaceholders gives back a single "{" and does not take the
            // text after it for a name.
            out += t.replace(QLatin1Char('{'), QStringLiteral("{{"));
        } else if (page.match(p).hasMatch()) {
            out += QStringLiteral("{Pagina}");
            // Only ever set to true, so the caller must start it at false.
            if (usesPage) *usesPage = true;
        } else if (!p.isEmpty()) {
            out += QLatin1Char('{') + p + QLatin1Char('}');
        }
    }
    return out;
}

// A cell expression: a field, a field with a picture (Fstr$), or a text.
struct Cell {
    // Either literal is true and text holds the words without quotes, or field holds a name or a
    // template and picture its number picture, if it has one.
    QString field, picture, text;
    bool literal = false;
};

Cell cellOf(const QString& expr)
{
    Cell c;
    // Fstr$(PREZZO,"---,--&.##",10) gives field PREZZO and picture ---,--&.##. The picture may
    // hold commas because it is matched up to its closing quote; the last number is matched but
    // not kept.
    static const QRegularExpression fstr(QStringLiteral("^Fstr\\$\\(\\s*([^,]+?)\\s*,\\s*\"([^\"]*)\"\\s*,\\s*\\d+\\s*\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString e = expr.trimmed();
    if (isLiteral(e)) {
        c.literal = true;
        c.text = e.mid(1, e.size() - 2);
        return c;
    }
    const auto m = fstr.match(e);
    if (m.hasMatch()) {
        c.field = m.captured(1);
        c.picture = m.captured(2);
        return c;
    }
    // A joined expression is kept as a template: CODICE+" - "+NOME becomes {CODICE} - {NOME}. A
    // single part is kept bare, as a field name.
    if (parts(e).size() > 1) c.field = toTemplate(e);
    else c.field = e;
    return c;
}

struct ColumnLine {
    double width = 30;
    int align = 0;
    bool fit = false;
    QString expr;
};

ColumnLine columnLine(const QString& line)
{
    ColumnLine c;
    // Text is taken up to the end of the line, since an expression may hold commas. The other
    // settings are searched in the part before it, so words within the expression cannot be
    // mistaken for them.
    const int t = line.indexOf(QLatin1String(",Text="));
    const QString head = t < 0 ? line : line.left(t);
    QString expr = t < 0 ? QString() : line.mid(t + 6).trimmed();
    if (expr.startsWith(TextQuote)) expr.remove(0, 1);
    if (expr.endsWith(TextQuote)) expr.chop(1);
    c.expr = expr;
    const auto w = QRegularExpression(QStringLiteral(",Width=(\\d+)")).match(head);
    // Widths are in thousandths of a millimetre: 25000 gives 25 mm. Anything under 1 mm is raised
    // to 1, and without a Width the default of 30 stays.
    if (w.hasMatch()) c.width = std::max(1.0, w.captured(1).toDouble() / 1000.0);
    const auto a = QRegularExpression(QStringLiteral(",Align=(\\d)")).match(head);
    if (a.hasMatch()) c.align = std::clamp(a.captured(1).toInt(), 0, 2);
    c.fit = head.contains(QLatin1String(",Fit=1"));
    return c;
}

// What the first pass of fromListProject gathers of one [Object]. Keys and block names are lowered
// so that lookups do not depend on their case; values keep theirs.
struct Object {
    QHash<QString, QString> entries;                 // key lower case
    QHash<QString, QStringList> blocks;              // sub-section lines, name lower case
    QHash<QString, QString> conditions;              // LCondition of a sub-section
};

} // namespace

bool ReportLayout::looksLikeListProject(const QString& text)
{
    // Both marks are needed: the section name and a whole line naming the object Elenco. The \s*
    // before the line end also takes the "\r" of files with CRLF lines.
    return text.contains(QLatin1String("[List description]"), Qt::CaseInsensitive) &&
           QRegularExpression(QStringLiteral("^\\s*ObjectName=Elenco\\s*$"), QRegularExpression::MultilineOption)
               .match(text).hasMatch();
}

bool ReportLayout::fromListProject(const QString& text, QString* error)
{
    *this = ReportLayout();
    // The defaults would print {TitoloStampa} and page numbers; they are cleared so that these
    // come from the project's own text objects. The reset above also means that a false return
    // does not keep the earlier layout.
    title.clear();
    pageNumbers = false;
    std::vector<Object> objects;
    bool inObject = false;
    QString block;
    for (QString l : text.split(QLatin1Char('\n'))) {
        l.remove(QLatin1Char('\r'));
        const QString t = l.trimmed();
        // A bracket at the very start of a line opens a top section and ends the current object;
        // one after a space is a sub-section of that object.
        if (!l.startsWith(QLatin1Char(' ')) && t.startsWith(QLatin1Char('['))) {
            inObject = t.compare(QLatin1String("[Object]"), Qt::CaseInsensitive) == 0;
            if (inObject) objects.emplace_back();
            block.clear();
            continue;
        }
        // Tested before lines outside objects are skipped, because the orientation may stand in
        // another section.
        if (t.startsWith(QLatin1String("Orientation=")) && t.mid(12) == QLatin1String("2")) landscape = true;
        if (!inObject) continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            block = t.mid(1, t.size() - 2).toLower();
            continue;
        }
        if (t == QLatin1String("{")) continue;
        // After the closing brace, key=value lines belong to the object itself again.
        if (t == QLatin1String("}")) { block.clear(); continue; }
        if (block.isEmpty()) {
            const int eq = t.indexOf(QLatin1Char('='));
            // Cut at the first "=", so a value may hold more of them. A repeated key keeps its
            // last value.
            if (eq > 0) objects.back().entries.insert(t.left(eq).toLower(), t.mid(eq + 1));
        } else if (t.startsWith(QLatin1Char(','))) {
            objects.back().blocks[block] << t;
        } else if (t.startsWith(QLatin1String("LCondition="))) {
            objects.back().conditions.insert(block, t.mid(11));
        }
    }
    // Points into objects, which must not grow from here on.
    const Object* table = nullptr;
    QStringList texts;
    // Stands for "no text object with a position found"; the default top margin then stays.
    double top = 1e9;
    for (const Object& o : objects) {
        const auto r = QRegularExpression(QStringLiteral("\\((\\d+),(\\d+),")).match(o.entries.value(QStringLiteral("rect")));
        if (o.entries.value(QStringLiteral("objectname")) == QLatin1String("Elenco")) {
            table = &o;
            if (r.hasMatch()) margins.setLeft(r.captured(1).toDouble() / 1000.0);
            continue;
        }
        // The highest object other than the table sets the top margin: tops of 8000 and 15000 give
        // 8 mm.
        if (r.hasMatch()) top = std::min(top, r.captured(2).toDouble() / 1000.0);
        for (const QString& line : o.blocks.value(QStringLiteral("lines"))) {
            bool page = false;
            const QString tpl = toTemplate(columnLine(line).expr, &page);
            // A line that calls Page() becomes the page number text and not a heading; if there
            // are several, the last one wins.
            if (page) {
                pageNumbers = true;
                pageNumberText = tpl;
            } else {
                texts << tpl;
            }
        }
    }
    if (!table) {
        if (error) *error = QStringLiteral("Il progetto non contiene la tabella \"Elenco\"");
        return false;
    }
    if (!texts.isEmpty()) title = texts.takeFirst();
    headings = texts;
    if (top < 1e9) margins.setTop(top);
    margins.setRight(10);
    margins.setBottom(10);
    // The font entry: {(r,g,b),size,...,name}.
    const auto f = QRegularExpression(QStringLiteral("^\\{\\(\\d+,\\d+,\\d+\\),(\\d+),.*,([^,}]+)\\}$"))
                       .match(table->entries.value(QStringLiteral("font")));
    if (f.hasMatch()) {
        fontSize = std::clamp(f.captured(1).toDouble(), 4.0, 72.0);
        fontFamily = f.captured(2);
    }
    // The three lists run in parallel by position. The detail columns decide how many there are:
    // missing totals or titles stay blank and surplus ones are ignored.
    const QStringList detail = table->blocks.value(QStringLiteral("columns"));
    const QStringList totals = table->blocks.value(QStringLiteral("columns1"));
    const QStringList heads = table->blocks.value(QStringLiteral("headercolumns"));
    detailCondition = table->conditions.value(QStringLiteral("columns"));
    if (!totals.isEmpty()) totalsCondition = table->conditions.value(QStringLiteral("columns1"));
    for (int i = 0; i < detail.size(); ++i) {
        const ColumnLine d = columnLine(detail.at(i));
        const Cell dc = cellOf(d.expr);
        LayoutColumn c;
        // A fixed text shares the member with field names. The "{}" at its end gives it a
        // placeholder, the form LayoutColumn describes for texts.
        c.field = dc.literal ? QString(dc.text).replace(QLatin1Char('{'), QStringLiteral("{{")) + QStringLiteral("{}") : dc.field;
        c.picture = dc.picture;
        c.width = d.width;
        c.align = d.align;
        c.wrap = d.fit;
        if (i < totals.size()) {
            const Cell tc = cellOf(columnLine(totals.at(i)).expr);
            if (!tc.literal) {
                c.totalField = tc.field;
                c.totalPicture = tc.picture;
            }
        }
        if (i < heads.size()) {
            const Cell hc = cellOf(columnLine(heads.at(i)).expr);
            c.title = hc.literal ? hc.text : hc.field;
        }
        columns.push_back(c);
    }
    // Truncation holds for the whole layout, so a single column with Fit=1 turns it off.
    truncate = std::none_of(columns.begin(), columns.end(), [](const LayoutColumn& c) { return c.wrap; });
    return true;
}

} // namespace plat::report
