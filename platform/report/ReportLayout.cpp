/*
 * Converts a page layout to INI text and back, and also builds layouts from a grid project's text
 * or from a bare list of fields. Reading runs from load(), which decodes the file, to fromText(),
 * which looks at the text and hands it to the matching reader; save() writes what toText()
 * produces. The INI route goes through parseIni() into ordered sections, whose values are then
 * converted, mostly with a fallback and a limit, into the fields of the layout. The readers
 * replace the whole object before filling it, so nothing of an earlier layout survives a load that
 * gets that far. Lengths are millimetres and font sizes are points.
 */
#include "platform/report/ReportLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace plat::report {

namespace {

// Keeps a value on one line, because parseIni() splits the text at line breaks before it looks for
// keys.
QString escapeValue(QString v)
{
    // Backslashes must be doubled first: done after the newline step, this would also double the
    // backslash that step inserts, and the break would come back as a backslash and an "n".
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    v.remove(QLatin1Char('\r'));
    return v;
}

// Reverses escapeValue() in a single left-to-right pass, so an escaped backslash followed by "n"
// stays those two characters and does not become a line break. An unknown pair such as "\t" and a
// lone backslash at the end are kept as they are.
QString unescapeValue(const QString& v)
{
    QString out;
    for (int i = 0; i < v.size(); ++i) {
        if (v.at(i) == QLatin1Char('\\') && i + 1 < v.size()) {
            const QChar n = v.at(i + 1);
            if (n == QLatin1Char('n')) { out += QLatin1Char('\n'); ++i; continue; }
            if (n == QLatin1Char('\\')) { out += n; ++i; continue; }
        }
        out += v.at(i);
    }
    return out;
}

// Sections of an INI text, in order, keys in order.
struct Section {
    QString name;
    std::vector<std::pair<QString, QString>> keys;
    // The first key with this name wins when a section repeats it, and case is ignored. A key
    // present with an empty value returns that empty text, not the default.
    QString value(const QString& key, const QString& def = QString()) const
    {
        for (const auto& k : keys)
            if (k.first.compare(key, Qt::CaseInsensitive) == 0) return k.second;
        return def;
    }
    // Tells a key left empty on purpose from one that is absent, which value() alone cannot do
    // when the default is empty too.
    bool has(const QString& key) const
    {
        for (const auto& k : keys)
            if (k.first.compare(key, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
};

// Sections stay in file order and a repeated name gives a second entry, so callers that want one
// section must choose. Malformed lines are skipped without an error.
std::vector<Section> parseIni(const QString& text)
{
    std::vector<Section> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Trimming the whole line also drops blanks at the end of a value, while those right after
        // "=" stay: "Titolo= Lista " gives " Lista".
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            out.push_back(Section{line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // A line with no key name before "=", or one that comes before the first section, has
        // nowhere to go. Only the first "=" separates, so a value may contain more of them.
        if (eq <= 0 || out.empty()) continue;
        out.back().keys.emplace_back(line.left(eq).trimmed(), unescapeValue(line.mid(eq + 1)));
    }
    return out;
}

// Accepts a decimal comma as well as a point: "12,5" gives 12.5. Text with both, such as
// "1.234,5", turns into "1.234.5", fails to convert and gives the default, as empty text does.
double num(const QString& s, double def)
{
    bool ok = false;
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = t.toDouble(&ok);
    return ok ? v : def;
}

// Whole numbers only: "2.0" does not convert and gives the default.
int inum(const QString& s, int def)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : def;
}

// The size test keeps a lone quote character from counting as both the opening and the closing
// one. Quotes inside the text are left alone.
QString unquote(QString s)
{
    s = s.trimmed();
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"'))) return s.mid(1, s.size() - 2);
    return s;
}

// In a grid project this is what separates a literal title from a field name, so it must accept
// exactly what unquote() strips.
bool isQuoted(const QString& s)
{
    const QString t = s.trimmed();
    return t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'));
}

} // namespace

// An unknown or empty name falls back to A4. The size is the upright one; turning the page is left
// to the callers, which read landscape.
QPageSize ReportLayout::pageSize() const
{
    const QString p = pageName.trimmed().toUpper();
    if (p == QLatin1String("A3")) return QPageSize(QPageSize::A3);
    if (p == QLatin1String("A5")) return QPageSize(QPageSize::A5);
    if (p == QLatin1String("LETTER")) return QPageSize(QPageSize::Letter);
    if (p == QLatin1String("LEGAL")) return QPageSize(QPageSize::Legal);
    return QPageSize(QPageSize::A4);
}

// Swaps the sides for a landscape page, so A4 comes out as 297 by 210 and widths can be computed
// without looking at the orientation again.
QSizeF ReportLayout::pageSizeMm() const
{
    const QSizeF s = pageSize().size(QPageSize::Millimeter);
    return landscape ? QSizeF(s.height(), s.width()) : s;
}

QPageLayout ReportLayout::pageLayout() const
{
    // Takes the unturned size because QPageLayout applies the orientation itself; passing
    // pageSizeMm() here would turn the page twice. The device margins are zero, as the layout's
    // own margins are kept apart and subtracted in usableWidth().
    return QPageLayout(pageSize(), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

double ReportLayout::effectiveRowHeight() const
{
    // Zero means automatic. 0.3528 is the millimetres in one point and 1.7 leaves room around the
    // text: 10 pt gives about 6.0 mm, and sizes up to 5 pt end at the 3 mm minimum.
    if (rowHeight > 0) return rowHeight;
    return std::max(3.0, fontSize * 0.3528 * 1.7);
}

// Width between the side margins, after turning the page: upright A4 with 10 mm on each side
// leaves 190 mm.
double ReportLayout::usableWidth() const
{
    return pageSizeMm().width() - margins.left() - margins.right();
}

// The key names here are a contract with fromText(): a key renamed on one side alone is silently
// read as its default.
QString ReportLayout::toText() const
{
    QString t;
    QTextStream s(&t);
    auto kv = [&](const QString& k, const QString& v) { s << k << '=' << escapeValue(v) << '\n'; };
    // QString::number() writes a decimal point whatever the locale. Ten significant digits also
    // keep ordinary whole numbers free of an exponent, which inum() would refuse when reading them
    // back.
    auto kd = [&](const QString& k, double v) { s << k << '=' << QString::number(v, 'g', 10) << '\n'; };
    s << "[ReportWarf]\n";
    kv(QStringLiteral("Versione"), QStringLiteral("1"));
    kv(QStringLiteral("Tipo"), kind == LayoutKind::Label ? QStringLiteral("Etichetta") : QStringLiteral("Lista"));
    kv(QStringLiteral("Pagina"), pageName);
    kv(QStringLiteral("Orientamento"), landscape ? QStringLiteral("Orizzontale") : QStringLiteral("Verticale"));
    kd(QStringLiteral("MargineSinistro"), margins.left());
    kd(QStringLiteral("MargineSuperiore"), margins.top());
    kd(QStringLiteral("MargineDestro"), margins.right());
    kd(QStringLiteral("MargineInferiore"), margins.bottom());
    kv(QStringLiteral("Carattere"), fontFamily);
    kd(QStringLiteral("DimensioneCarattere"), fontSize);
    kd(QStringLiteral("DimensioneTitolo"), titleSize);
    kv(QStringLiteral("Titolo"), title);
    for (int i = 0; i < headings.size(); ++i) kv(QStringLiteral("Intestazione%1").arg(i + 1), headings.at(i));
    kd(QStringLiteral("AllineamentoIntestazione"), headingAlign);
    for (int i = 0; i < footers.size(); ++i) kv(QStringLiteral("PiePagina%1").arg(i + 1), footers.at(i));
    kv(QStringLiteral("NumeraPagine"), pageNumbers ? QStringLiteral("1") : QStringLiteral("0"));
    kd(QStringLiteral("AltezzaRiga"), rowHeight);
    kd(QStringLiteral("RighePerPagina"), rowsPerPage);
    kv(QStringLiteral("Griglia"), gridLines ? QStringLiteral("1") : QStringLiteral("0"));
    kv(QStringLiteral("TroncaTesti"), truncate ? QStringLiteral("1") : QStringLiteral("0"));
    kv(QStringLiteral("PiedeTabella"), tableFooter);
    for (int i = 0; i < summaryLines.size(); ++i) kv(QStringLiteral("Riepilogo%1").arg(i + 1), summaryLines.at(i));
    kv(QStringLiteral("CondizioneDettaglio"), detailCondition);
    kv(QStringLiteral("CondizioneTotali"), totalsCondition);
    kv(QStringLiteral("TestoNumeroPagina"), pageNumberText);
    for (size_t i = 0; i < columns.size(); ++i) {
        const LayoutColumn& c = columns[i];
        // Section numbers start at 1 and carry the column order, since fromText() sorts by them.
        s << "\n[Colonna" << (i + 1) << "]\n";
        kv(QStringLiteral("Campo"), c.field);
        kv(QStringLiteral("Titolo"), c.title);
        kd(QStringLiteral("Larghezza"), c.width);
        kd(QStringLiteral("Allineamento"), c.align);
        kd(QStringLiteral("Decimali"), c.decimals);
        kv(QStringLiteral("ACapo"), c.wrap ? QStringLiteral("1") : QStringLiteral("0"));
        // These four keys are written only when set; a missing one reads back as empty text, so
        // nothing is lost.
        if (!c.picture.isEmpty()) kv(QStringLiteral("Formato"), c.picture);
        if (!c.totalField.isEmpty()) kv(QStringLiteral("CampoTotali"), c.totalField);
        if (!c.condition.isEmpty()) kv(QStringLiteral("Condizione"), c.condition);
        if (!c.totalPicture.isEmpty()) kv(QStringLiteral("FormatoTotali"), c.totalPicture);
    }
    s << "\n[Etichetta]\n";
    kd(QStringLiteral("Larghezza"), label.width);
    kd(QStringLiteral("Altezza"), label.height);
    kd(QStringLiteral("Colonne"), label.across);
    kd(QStringLiteral("Righe"), label.down);
    kd(QStringLiteral("SpazioOrizzontale"), label.gapX);
    kd(QStringLiteral("SpazioVerticale"), label.gapY);
    for (int i = 0; i < label.lines.size(); ++i) kv(QStringLiteral("Riga%1").arg(i + 1), label.lines.at(i));
    return t;
}

// The two project formats are tested before the INI format, and their readers get the raw text
// because parseIni() would flatten their nested blocks. When no reader matches, the function fails
// before the reset and the present layout stays as it was.
bool ReportLayout::fromText(const QString& text, QString* error)
{
    if (looksLikeListProject(text)) return fromListProject(text, error);
    if (looksLikeGridProject(text)) return fromGridProject(text, error);
    const auto sections = parseIni(text);
    const Section* main = nullptr;
    // The search does not stop at a match, so the last [ReportWarf] section is the one used. The
    // pointer stays good because sections is const and outlives it.
    for (const auto& s : sections)
        if (s.name.compare(QLatin1String("ReportWarf"), Qt::CaseInsensitive) == 0) main = &s;
    if (!main) {
        if (error) *error = QStringLiteral("Formato del report non riconosciuto");
        return false;
    }
    *this = ReportLayout();
    kind = main->value(QStringLiteral("Tipo")).trimmed().compare(QLatin1String("Etichetta"), Qt::CaseInsensitive) == 0
               ? LayoutKind::Label : LayoutKind::List;
    // The fallback is the value the reset just put in place, so a missing key keeps the default
    // declared with the type.
    pageName = main->value(QStringLiteral("Pagina"), pageName);
    landscape = main->value(QStringLiteral("Orientamento")).trimmed().compare(QLatin1String("Orizzontale"), Qt::CaseInsensitive) == 0;
    margins = QMarginsF(num(main->value(QStringLiteral("MargineSinistro")), 10), num(main->value(QStringLiteral("MargineSuperiore")), 10),
                        num(main->value(QStringLiteral("MargineDestro")), 10), num(main->value(QStringLiteral("MargineInferiore")), 10));
    fontFamily = main->value(QStringLiteral("Carattere"), fontFamily);
    // The limits apply to the fallback as well as to the file: 2 becomes 4 and 100 becomes 72.
    fontSize = std::clamp(num(main->value(QStringLiteral("DimensioneCarattere")), 10), 4.0, 72.0);
    titleSize = std::clamp(num(main->value(QStringLiteral("DimensioneTitolo")), 14), 4.0, 96.0);
    // An empty "Titolo=" means no title, while a missing key keeps the default one; hence the test
    // with has().
    if (main->has(QStringLiteral("Titolo"))) title = main->value(QStringLiteral("Titolo"));
    // Gaps in the numbering are allowed: Intestazione1 and Intestazione3 give two headings, which
    // toText() then numbers 1 and 2.
    for (int i = 1; i <= 4; ++i)
        if (main->has(QStringLiteral("Intestazione%1").arg(i))) headings << main->value(QStringLiteral("Intestazione%1").arg(i));
    headingAlign = std::clamp(inum(main->value(QStringLiteral("AllineamentoIntestazione")), 0), 0, 2);
    for (int i = 1; i <= 2; ++i)
        if (main->has(QStringLiteral("PiePagina%1").arg(i))) footers << main->value(QStringLiteral("PiePagina%1").arg(i));
    // A missing key counts as on, but a key that is present must be exactly "1"; an empty value
    // switches numbering off.
    pageNumbers = main->value(QStringLiteral("NumeraPagine"), QStringLiteral("1")).trimmed() == QLatin1String("1");
    rowHeight = std::max(0.0, num(main->value(QStringLiteral("AltezzaRiga")), 0));
    rowsPerPage = std::max(0, inum(main->value(QStringLiteral("RighePerPagina")), 0));
    gridLines = main->value(QStringLiteral("Griglia"), QStringLiteral("1")).trimmed() == QLatin1String("1");
    truncate = main->value(QStringLiteral("TroncaTesti"), QStringLiteral("1")).trimmed() == QLatin1String("1");
    tableFooter = main->value(QStringLiteral("PiedeTabella"));
    for (int i = 1; i <= 24; ++i)
        if (main->has(QStringLiteral("Riepilogo%1").arg(i))) summaryLines << main->value(QStringLiteral("Riepilogo%1").arg(i));
    detailCondition = main->value(QStringLiteral("CondizioneDettaglio"));
    totalsCondition = main->value(QStringLiteral("CondizioneTotali"));
    if (main->has(QStringLiteral("TestoNumeroPagina"))) pageNumberText = main->value(QStringLiteral("TestoNumeroPagina"));
    // Columns in the order of their numbers.
    std::vector<std::pair<int, LayoutColumn>> cols;
    for (const auto& s : sections) {
        if (s.name.startsWith(QLatin1String("Colonna"), Qt::CaseInsensitive)) {
            LayoutColumn c;
            c.field = s.value(QStringLiteral("Campo"));
            // Without a "Titolo" key the field name serves as the heading; an empty title is kept,
            // giving a column without one.
            c.title = s.value(QStringLiteral("Titolo"), c.field);
            c.width = std::max(1.0, num(s.value(QStringLiteral("Larghezza")), 30));
            c.align = std::clamp(inum(s.value(QStringLiteral("Allineamento")), 0), 0, 2);
            c.decimals = std::clamp(inum(s.value(QStringLiteral("Decimali")), -1), -1, 10);
            c.wrap = s.value(QStringLiteral("ACapo")).trimmed() == QLatin1String("1");
            c.picture = s.value(QStringLiteral("Formato"));
            c.totalField = s.value(QStringLiteral("CampoTotali"));
            c.totalPicture = s.value(QStringLiteral("FormatoTotali"));
            c.condition = s.value(QStringLiteral("Condizione"));
            // The number is what follows the seven letters of "Colonna". A name without a valid
            // number takes the next position by count: the third column section read gets 3.
            cols.emplace_back(inum(s.name.mid(7), int(cols.size()) + 1), c);
        } else if (s.name.compare(QLatin1String("Etichetta"), Qt::CaseInsensitive) == 0) {
            label.width = std::max(5.0, num(s.value(QStringLiteral("Larghezza")), 70));
            label.height = std::max(5.0, num(s.value(QStringLiteral("Altezza")), 37));
            label.across = std::max(1, inum(s.value(QStringLiteral("Colonne")), 3));
            label.down = std::max(1, inum(s.value(QStringLiteral("Righe")), 8));
            label.gapX = std::max(0.0, num(s.value(QStringLiteral("SpazioOrizzontale")), 0));
            label.gapY = std::max(0.0, num(s.value(QStringLiteral("SpazioVerticale")), 0));
            for (int i = 1; i <= 40; ++i)
                if (s.has(QStringLiteral("Riga%1").arg(i))) label.lines << s.value(QStringLiteral("Riga%1").arg(i));
        }
    }
    // Stable, so columns with the same number keep their order in the file.
    std::stable_sort(cols.begin(), cols.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& c : cols) columns.push_back(c.second);
    return true;
}

// "[List description]" is enough by itself. "[Object]" counts only without "[ReportWarf]", so an
// INI layout that mentions it in a title is still read as INI.
bool ReportLayout::looksLikeGridProject(const QString& text)
{
    return text.contains(QLatin1String("[List description]"), Qt::CaseInsensitive) ||
           (text.contains(QLatin1String("[Object]"), Qt::CaseInsensitive) &&
            !text.contains(QLatin1String("[ReportWarf]"), Qt::CaseInsensitive));
}

// The grid print's list project: the "Table" object holds a header line and
// a data line, each with one column per printed grid column: a column block
// carries "Width=" (1/1000 mm), "Align=", "LineWrap=" and "Text=" (a quoted
// title on the header line, the field name on the data line). The heading
// object's quoted texts become the heading lines; the page-number object
// (the one using Page$()) tells by its condition whether pages are numbered.
bool ReportLayout::fromGridProject(const QString& text, QString* error)
{
    *this = ReportLayout();
    // Title and page numbering start off here: the project supplies headings instead of a title,
    // and numbering is turned on only by an object that uses Page$().
    title.clear();
    pageNumbers = false;
    struct Block {
        QString width, align, wrap, text, condition;
        bool hasText = false;
    };
    // Objects: each "[Object]" section up to the next top-level section.
    QStringList lines = text.split(QLatin1Char('\n'));
    std::vector<QStringList> objects;
    bool inObject = false;
    for (QString l : lines) {
        l = l.trimmed();
        // The "=" test keeps a bracketed line that holds an assignment from being taken for a
        // section name.
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']')) && !l.contains(QLatin1Char('='))) {
            const QString name = l.mid(1, l.size() - 2).trimmed();
            if (name.compare(QLatin1String("Object"), Qt::CaseInsensitive) == 0) {
                objects.emplace_back();
                inObject = true;
                continue;
            }
            // Section names inside an object (sub-blocks such as lines and
            // columns) are kept; known top-level names end the object.
            static const QStringList top = {QStringLiteral("List description"), QStringLiteral("Description"),
                                            QStringLiteral("Layout"), QStringLiteral("UserSection"),
                                            QStringLiteral("SumVariables"), QStringLiteral("Layer"),
                                            QStringLiteral("UserVariables"), QStringLiteral("Parameters")};
            bool isTop = false;
            for (const auto& t : top) isTop = isTop || name.compare(t, Qt::CaseInsensitive) == 0;
            if (isTop) { inObject = false; }
        }
        // inObject becomes true only after a push, so back() has an element. The "[Object]" line
        // itself is not stored, and a top-level name ends the collecting before it gets here.
        if (inObject) objects.back() << l;
        // Looks at lines inside and outside objects alike, and only ever switches to landscape;
        // another value does not switch it back.
        if (l.contains(QLatin1String("Orientation"), Qt::CaseInsensitive) && l.section(QLatin1Char('='), 1).trimmed() == QLatin1String("2"))
            landscape = true;
    }
    auto blocksOf = [](const QStringList& obj) {
        // A new block starts at "{", "}" or a bracketed sub-section, when a
        // key repeats within the current block (flat column lists), and when
        // the path before a dotted key changes ("HeaderLine.Column1.Width",
        // "DataLine.Column2.Text", "Paragraph1.Text": one block per path).
        std::vector<Block> out;
        Block cur;
        QStringList seen;
        QString path;
        // Blocks with neither a text nor a width are dropped, which also makes it harmless to call
        // this several times in a row.
        auto flush = [&]() {
            if (cur.hasText || !cur.width.isEmpty()) out.push_back(cur);
            cur = Block();
            seen.clear();
        };
        for (const QString& l : obj) {
            if (l == QLatin1String("{") || l == QLatin1String("}") || (l.startsWith(QLatin1Char('[')) && !l.contains(QLatin1Char('=')))) {
                flush();
                continue;
            }
            const int eq = l.indexOf(QLatin1Char('='));
            if (eq <= 0) continue;
            const QString chiave = l.left(eq).trimmed().toLower();
            const int punto = chiave.lastIndexOf(QLatin1Char('.'));
            // "DataLine.Column2.Text" splits into the key "text" and the path "dataline.column2";
            // a key without a dot has an empty path.
            const QString k = chiave.mid(punto + 1);
            const QString v = l.mid(eq + 1).trimmed();
            // Other keys are passed over before the path is compared, so a line such as
            // "Column1.Font.Size=8" does not cut the block of Column1 in two.
            if (k != QLatin1String("width") && k != QLatin1String("align") && k != QLatin1String("linewrap") &&
                k != QLatin1String("text") && k != QLatin1String("condition"))
                continue;
            const QString p = punto < 0 ? QString() : chiave.left(punto);
            if (p != path) {
                flush();
                path = p;
            }
            // Handles flat lists: in Width, Text, Width, Text the second Width closes the first
            // column, giving two blocks. Without it the later values would overwrite the earlier
            // ones.
            if (seen.contains(k)) flush();
            seen << k;
            if (k == QLatin1String("width")) cur.width = v;
            else if (k == QLatin1String("align")) cur.align = v;
            else if (k == QLatin1String("linewrap")) cur.wrap = v;
            else if (k == QLatin1String("condition")) cur.condition = v;
            else { cur.text = v; cur.hasText = true; }
        }
        flush();
        return out;
    };
    bool foundTable = false;
    for (const QStringList& obj : objects) {
        const QString joined = obj.join(QLatin1Char('\n'));
        // An object is the table if a line gives its type or its name as starting with "Table",
        // quoted or not. The multiline option lets "^" match at each line of the joined text.
        const bool isTable = QRegularExpression(QStringLiteral("^\\s*(Obj)?(ect)?Type\\s*=\\s*\"?Table"),
                                                QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption)
                                 .match(joined).hasMatch() ||
                             QRegularExpression(QStringLiteral("^\\s*Name\\s*=\\s*\"?Table"),
                                                QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption)
                                 .match(joined).hasMatch();
        const auto blocks = blocksOf(obj);
        // Only the first table supplies columns.
        if (isTable && !foundTable) {
            foundTable = true;
            std::vector<Block> heads, datas;
            for (const auto& b : blocks) {
                if (!b.hasText) continue;
                (isQuoted(b.text) ? heads : datas).push_back(b);
            }
            for (size_t i = 0; i < datas.size(); ++i) {
                LayoutColumn c;
                c.field = datas[i].text;
                // The data line decides how many columns there are: a field without a header uses
                // its own name, and surplus headers are ignored.
                c.title = i < heads.size() ? unquote(heads[i].text) : c.field;
                // The data line's width comes first, then the header's. With neither, the empty
                // text makes num() return 30000, which is 30 mm; a width of 25400 gives 25.4 mm.
                const Block& wb = !datas[i].width.isEmpty() ? datas[i] : (i < heads.size() ? heads[i] : datas[i]);
                c.width = std::max(1.0, num(wb.width, 30000) / 1000.0);
                c.align = std::clamp(inum(datas[i].align, 0), 0, 2);
                c.wrap = datas[i].wrap.trimmed() == QLatin1String("1");
                columns.push_back(c);
            }
            // Truncating is one setting for the whole layout, so a single wrapping column turns it
            // off.
            if (!datas.empty() || !heads.empty()) truncate = std::none_of(columns.begin(), columns.end(), [](const LayoutColumn& c) { return c.wrap; });
            continue;
        }
        if (joined.contains(QLatin1String("Page$()"), Qt::CaseInsensitive)) {
            const auto m = QRegularExpression(QStringLiteral("^\\s*Condition\\s*=\\s*(\\S+)"),
                                              QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption)
                               .match(joined);
            // No condition means the number is always printed; otherwise only "True" switches it
            // on. The continue keeps this object's texts out of the headings.
            pageNumbers = !m.hasMatch() || m.captured(1).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
            continue;
        }
        QStringList texts;
        for (const auto& b : blocks) {
            if (b.hasText && isQuoted(b.text)) texts << unquote(b.text);
            if (!b.align.isEmpty()) headingAlign = std::clamp(inum(b.align, 0), 0, 2);
        }
        // The first object with quoted texts supplies all the heading lines; later ones do not add
        // to them.
        if (!texts.isEmpty() && headings.isEmpty()) headings = texts;
    }
    // By now the object has been reset and partly filled, so on false a caller can no longer count
    // on its earlier layout.
    if (!foundTable) {
        if (error) *error = QStringLiteral("Il progetto non contiene una tabella");
        return false;
    }
    // Margins and font size are fixed here and not taken from the project. On upright A4 this
    // leaves 210 - 14.6 = 195.4 mm for the columns.
    margins = QMarginsF(7.3, 7.4, 7.3, 10);
    fontSize = 10;
    return true;
}

// Fails with a message when the file cannot be opened, leaving the layout untouched; otherwise the
// result is that of fromText().
bool ReportLayout::load(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Report \"%1\" non trovato").arg(path);
        return false;
    }
    const QByteArray raw = f.readAll();
    QString text = QString::fromUtf8(raw);
    // Bytes that are not valid UTF-8 decode to the replacement character, which marks the file as
    // one in a single-byte encoding. Latin-1 gives every byte a character, so the second decoding
    // cannot fail.
    if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(raw);
    text.remove(QLatin1Char('\r'));
    return fromText(text, error);
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed save
// leaves the previous layout file whole.
bool ReportLayout::save(const QString& path, QString* error) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    f.write(toText().toUtf8());
    // Also reports an error from the write above, whose result is not tested separately.
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

// Builds a list layout from field names alone. sizes (in characters) and numeric run parallel to
// fields but may be shorter.
ReportLayout ReportLayout::plainList(const QStringList& fields, const std::vector<int>& sizes,
                                     const std::vector<bool>& numeric, bool landscape)
{
    ReportLayout l;
    // Has to be set before usableWidth() is called, which reads it to choose the page side.
    l.landscape = landscape;
    l.fontSize = 8;
    const double usable = l.usableWidth();
    std::vector<double> w;
    double total = 0;
    for (int i = 0; i < fields.size(); ++i) {
        // A missing, zero or negative size counts as 10 characters.
        const int chars = size_t(i) < sizes.size() && sizes[size_t(i)] > 0 ? sizes[size_t(i)] : 10;
        // Two millimetres per character, for the longer of the data and the heading, held between
        // 12 and 70: size 4 with a nine-letter name gives 18 mm, and size 50 gives 70.
        const double mm = std::clamp(double(std::max<int>(chars, int(fields.at(i).size()))) * 2.0, 12.0, 70.0);
        w.push_back(mm);
        total += mm;
    }
    // Columns are only ever shrunk, all by the same factor: five of 70 mm on a usable 190 become
    // 38 mm each. With no fields the total is 0, and the test avoids dividing by it.
    const double scale = total > usable ? usable / total : 1.0;
    for (int i = 0; i < fields.size(); ++i) {
        LayoutColumn c;
        c.field = fields.at(i);
        c.title = fields.at(i);
        c.width = std::max(3.0, w[size_t(i)] * scale);
        // Numbers are right-aligned (2); a field beyond the end of numeric counts as text.
        c.align = size_t(i) < numeric.size() && numeric[size_t(i)] ? 2 : 0;
        l.columns.push_back(c);
    }
    return l;
}

} // namespace plat::report
