/*
 * Turns a layout and the caller's current field values into pages of positioned items, then sends
 * them to a printer, a PDF file or a preview. ReportJob runs as begin(), then for each row the
 * field definitions and printFields(), then printFieldsEnd() and end(); labels take one print()
 * each. All positions are in millimetres, with y_ as the running cursor down a list page and
 * tableBottom_ as its limit. Nothing is drawn until end(): ReportDocument scales the stored items
 * to the device, and only then fills in page numbers, since the page total is not known earlier.
 * AnswerRepeat tells the caller that the row or foot was not printed and must be sent again.
 */
#include "platform/report/ReportEngine.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "platform/files/PrivateTemp.h"
#include "platform/format/Format.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportDialogs.h"
#include "platform/report/ReportPreview.h"

namespace plat::report {

namespace {

// One function for the whole process, shared by all jobs. Being a local static, it exists from its
// first use, whatever the initialization order of other files.
std::function<void(const ReportJob&)>& observer()
{
    static std::function<void(const ReportJob&)> o;
    return o;
}

// Points to millimetres, with 45% added as line spacing: 10 pt is 3.53 mm high and gives a line of
// about 5.12 mm.
double lineHeightMm(double pt) { return pt * 25.4 / 72.0 * 1.45; }

// Width of a text in millimetres at a point size.
double textWidthMm(const QString& family, double pt, bool bold, const QString& text)
{
    static QImage probe = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        i.setDotsPerMeterX(10000);  // 254 dpi: one pixel is 0.1 mm
        i.setDotsPerMeterY(10000);
        return i;
    }();
    QFont f(family);
    // At 254 dpi a pixel size is a height in tenths of a millimetre: 10 pt gives 35.28, rounded to
    // 35. Dividing the measured advance by 10 then gives millimetres, whatever the screen's
    // resolution.
    f.setPixelSize(std::max(1, int(std::lround(pt * 25.4 / 72.0 * 10.0))));
    f.setBold(bold);
    QFontMetricsF fm(f, &probe);
    return fm.horizontalAdvance(text) / 10.0;
}

// 1 is centred, 2 is right, and any other value falls back to left.
int hAlign(int a)
{
    return a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace

// ------------------------------------------------------------- document

QString ReportDocument::resolved(const QString& text, int page) const
{
    if (!text.contains(QLatin1Char('{'))) return text;
    QString t = text;
    // The page index starts at 0 but is shown from 1: on index 0 of three pages,
    // "{Pagina}/{TotalePagine}" becomes "1/3". The match is case sensitive, which is why lookup()
    // returns these two names in exactly this spelling.
    t.replace(QLatin1String("{Pagina}"), QString::number(page + 1));
    t.replace(QLatin1String("{TotalePagine}"), QString::number(pageCount()));
    return t;
}

void ReportDocument::paint(QPainter& p, int page, double ppm) const
{
    if (page < 0 || page >= pageCount()) return;
    p.save();
    for (const PageItem& it : pages[size_t(page)].items) {
        const QRectF r(it.rect.x() * ppm, it.rect.y() * ppm, it.rect.width() * ppm, it.rect.height() * ppm);
        if (it.kind == PageItem::Line) {
            // At least one device pixel, so thin lines do not vanish at low zoom; at 600 dpi, 0.2
            // mm is about 5 pixels.
            p.setPen(QPen(Qt::black, std::max(1.0, 0.2 * ppm)));
            p.drawLine(r.topLeft(), r.bottomRight());
            continue;
        }
        if (it.kind == PageItem::Box) {
            p.setPen(QPen(Qt::black, std::max(1.0, 0.15 * ppm)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            continue;
        }
        QFont f(it.family);
        // The font is sized in pixels from the same scale as the rectangles, so text keeps its
        // proportion to its cell on every device. At 600 dpi, 10 pt becomes 83 pixels.
        f.setPixelSize(std::max(1, int(std::lround(it.pointSize * 25.4 / 72.0 * ppm))));
        f.setBold(it.bold);
        p.setFont(f);
        p.setPen(Qt::black);
        QString text = resolved(it.text, page);
        int flags = hAlign(it.align);
        if (it.wrap) {
            flags |= Qt::AlignTop | Qt::TextWordWrap;
        } else {
            flags |= Qt::AlignVCenter | Qt::TextSingleLine;
            // Elided after the page numbers are filled in, because the final text, not the
            // placeholder, has to fit the width.
            text = QFontMetricsF(f, p.device()).elidedText(text, Qt::ElideRight, r.width());
        }
        p.drawText(r, flags, text);
    }
    p.restore();
}

bool ReportDocument::paintAll(QPagedPaintDevice& device, QPainter& p, int fromPage, int toPage) const
{
    const double ppm = device.logicalDpiX() / 25.4;
    // Pages count from 1 here and both ends are included, while paint() takes an index from 0. A
    // toPage of 0 or less means the last page, and a larger one is cut to the page count.
    const int first = std::max(1, fromPage);
    const int last = toPage > 0 ? std::min(toPage, pageCount()) : pageCount();
    for (int i = first; i <= last; ++i) {
        // The painter's begin() has already opened the first sheet, so a new one is asked for only
        // between pages; asking before the first would put out a blank sheet.
        if (i > first && !device.newPage()) return false;
        paint(p, i - 1, ppm);
    }
    return true;
}

bool ReportDocument::writePdf(const QString& path, QString* error) const
{
    QPdfWriter w(path);
    w.setResolution(600);
    w.setPageLayout(layout);
    w.setCreator(QStringLiteral("Warf"));
    QPainter p;
    if (!p.begin(&w)) {
        if (error) *error = QStringLiteral("Impossibile scrivere il file \"%1\"").arg(path);
        return false;
    }
    const bool ok = paintAll(w, p);
    // Ending the painter completes the PDF, so the check that the file exists has to come after
    // it.
    p.end();
    if (!ok || !QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("Impossibile scrivere il file \"%1\"").arg(path);
        return false;
    }
    return true;
}

QImage ReportDocument::renderPage(int page, double dpi) const
{
    const double ppm = dpi / 25.4;
    // Sizes are cut to whole pixels: a 210 x 297 mm page at 96 dpi gives 793 x 1122.
    QImage img(QSize(int(sizeMm.width() * ppm), int(sizeMm.height() * ppm)), QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(int(ppm * 1000));
    img.setDotsPerMeterY(int(ppm * 1000));
    // A new QImage holds undefined pixels, so it must be filled before painting. A page index out
    // of range therefore returns a plain white image.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p, page, ppm);
    return img;
}

// Gives the texts in the order they were added, with page numbers filled in but without the
// shortening that paint() applies to narrow cells.
QStringList ReportDocument::pageTexts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pageCount()) return out;
    for (const PageItem& it : pages[size_t(page)].items)
        if (it.kind == PageItem::Text) out << resolved(it.text, page);
    return out;
}

// ------------------------------------------------------------------ job

ReportJob::ReportJob(QWidget* parent) : parent_(parent) {}
ReportJob::~ReportJob() = default;

void ReportJob::setFinishedObserver(std::function<void(const ReportJob&)> o) { observer() = std::move(o); }

int ReportJob::begin(const QString& projectFile, int projectType, int destination, const QString& title)
{
    ReportLayout l;
    // Tested before loading so that a missing file and a file that cannot be read as a layout get
    // different answers.
    if (!QFileInfo(projectFile).isFile()) return answer(AnswerFileNotFound);
    if (!l.load(projectFile)) return answer(AnswerNoProject);
    return begin(l, projectType, destination, title);
}

int ReportJob::begin(const ReportLayout& layout, int projectType, int destination, const QString& title)
{
    // The low byte of the type holds the kind and the higher bits may carry flags. Anything other
    // than ProjectLabel is treated as a list.
    projectType_ = (projectType & 0xff) == ProjectLabel ? ProjectLabel : ProjectList;
    if (destination != 0 && destination != DestPrinter && destination != DestPreview && destination != DestExport)
        return answer(AnswerBadParameter);
    layout_ = layout;
    // A project's type is the job's: a list layout started as labels prints
    // one label per print() with the list's columns as lines, and the other
    // way round a label layout prints its lines as a one-column list.
    layout_.kind = projectType_ == ProjectLabel ? LayoutKind::Label : LayoutKind::List;
    // Only a label without lines of its own borrows the columns. A plain field such as Nome
    // becomes the line "{Nome}", while a field that already contains a brace is taken as it
    // stands.
    if (layout_.kind == LayoutKind::Label && layout_.label.lines.isEmpty())
        for (const auto& c : layout_.columns)
            layout_.label.lines << (c.field.contains(QLatin1Char('{')) ? c.field : QStringLiteral("{%1}").arg(c.field));
    destination_ = destination;
    title_ = title;
    // The pages and the print position start afresh, so one job object can run several times.
    // Fields, variables, options and export parameters are not cleared and carry over to the next
    // run.
    doc_ = ReportDocument();
    doc_.sizeMm = layout_.pageSizeMm();
    doc_.landscape = layout_.landscape;
    doc_.layout = layout_.pageLayout();
    pageOpen_ = false;
    labelSlot_ = 0;
    footerDone_ = footerPending_ = false;
    started_ = true;
    return answer(AnswerOk);
}

void ReportJob::setPrintOption(int option, int value) { options_.insert(option, value); }
int ReportJob::printOption(int option) const { return options_.value(option, 0); }
void ReportJob::setPrintOptionString(int option, const QString& value) { optionStrings_.insert(option, value); }

void ReportJob::setExportParameter(int, const QString&, const QString& key, const QString& value)
{
    // Stored in lower case, so setting the same key again in another case replaces the value. The
    // first two arguments are ignored.
    exportParams_.insert(key.toLower(), value);
}

int ReportJob::printOptionsDialog(QWidget* parent, const QString& title)
{
    PrintOptionsForm f(parent ? parent : parent_);
    f.setCaption(title.isEmpty() ? QStringLiteral("Opzioni di stampa") : title);
    f.setShowCopies(printOption(OptionCopies) != OptionHidden);
    f.setShowPages(printOption(OptionStartPage) != OptionHidden);
    f.setPrinter(printerName_);
    f.setCopies(copies_);
    // Cancelling leaves the printer, copies and page range of the job untouched. The range set
    // below is used by end() only when printing, not for export or preview.
    if (!f.exec()) return AnswerCancelled;
    printerName_ = f.printer();
    copies_ = f.copies();
    fromPage_ = f.fromPage();
    toPage_ = f.toPage();
    return AnswerOk;
}

void ReportJob::defineVariable(const QString& name, const QString& text, int type)
{
    const QString k = name.toLower();
    // Values are keyed in lower case, while the order list keeps the first spelling, which the
    // designer shows. Defining a name again, as for each new row, replaces its value without
    // listing it twice.
    if (!vars_.contains(k)) varOrder_ << name;
    vars_.insert(k, Value{text, type});
}

void ReportJob::defineField(const QString& name, const QString& text, int type)
{
    const QString k = name.toLower();
    if (!fields_.contains(k)) fieldOrder_ << name;
    fields_.insert(k, Value{text, type});
}

QString ReportJob::displayText(const QString& text, int type, int decimals)
{
    if (type == TypeNumber) {
        QString t = text.trimmed();
        if (t.isEmpty()) return t;
        bool ok = false;
        // Accepts a comma or a point as the decimal mark, so "3,5" and "3.5" both read as 3.5.
        // Grouped input such as "1.234,5" does not parse and is shown unchanged.
        double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok) return text;
        // A negative count means no fixed number of decimals. With 2, the text "3,5" becomes
        // "3.50" and then takes the configured decimal separator.
        if (decimals >= 0) {
            QString s = QString::number(v, 'f', decimals);
            s.replace(QLatin1Char('.'), formatSettings().decimalSeparator);
            return s;
        }
        return floatToStr(v);
    }
    if (type == TypeDate) {
        const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? dateToStr(d) : text;
    }
    if (type == TypeDateDay) {
        bool ok = false;
        const double n = QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // Counts days from 30 December 1899 and drops the time: "45292,75" is 1 January 2024. Text
        // that is not a number gives an empty result here, while a bad TypeDate keeps its text.
        return ok ? dateToStr(QDate(1899, 12, 30).addDays(qint64(std::floor(n)))) : QString();
    }
    if (type == TypeBoolean) {
        const QString t = text.trimmed().toLower();
        // An empty value stays blank instead of reading as No; any other unrecognized word shows
        // No.
        if (t.isEmpty()) return t;
        return (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("si") ||
                t == QStringLiteral("s\u00ec") || t == QLatin1String("-1"))
                   ? QStringLiteral("S\u00ec") : QStringLiteral("No");
    }
    return text;
}

QString ReportJob::formatPicture(const QString& text, const QString& picture)
{
    bool ok = false;
    const double v = QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) return text;
    const int point = picture.indexOf(QLatin1Char('.'));
    // Only '#' signs after the point count as decimals, and only a comma before it asks for
    // grouping: "#,###.##" means two decimals, grouped.
    const int decimals = point < 0 ? 0 : int(picture.mid(point + 1).count(QLatin1Char('#')));
    const bool group = picture.left(point < 0 ? picture.size() : point).contains(QLatin1Char(','));
    // The sign is left out while the digits are arranged, so it cannot be counted as a digit when
    // grouping, and is put back at the end.
    QString digits = QString::number(std::fabs(v), 'f', decimals);
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    const QString frac = decimals > 0 ? digits.section(QLatin1Char('.'), 1) : QString();
    // Works from the right, so each insertion leaves the positions still to come valid: 1234567
    // gets a separator at 4, then at 1, giving 1.234.567 with a point as separator.
    if (group)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, formatSettings().thousandSeparator);
    QString out = whole;
    if (decimals > 0) out += formatSettings().decimalSeparator + frac;
    // True when rounding left only zeros, so that -0.004 with two decimals shows as 0.00 without a
    // minus sign.
    const bool zero = digits.count(QLatin1Char('0')) + digits.count(QLatin1Char('.')) == digits.size();
    if (v < 0 && !zero) out.prepend(QLatin1Char('-'));
    return out;
}

QString ReportJob::cellText(const QString& field, const QString& picture, int decimals) const
{
    // A field containing a brace is a text with placeholders; it is expanded as a whole and the
    // picture is not applied.
    if (field.contains(QLatin1Char('{'))) return expand(field);
    if (!picture.isEmpty()) {
        // A picture works on the raw text, not on what displayText() would show. Fields come
        // before variables, and a missing or blank value gives an empty cell rather than a
        // formatted zero.
        const QString k = field.toLower();
        auto f = fields_.constFind(k);
        if (f == fields_.constEnd()) f = vars_.constFind(k);
        if (f == vars_.constEnd() || f->text.trimmed().isEmpty()) return QString();
        return formatPicture(f->text, picture);
    }
    return lookup(field, decimals);
}

// "Name='VALUE'" (or with double quotes) against the data's raw text; any
// other condition holds.
bool ReportJob::conditionHolds(const QString& condition) const
{
    static const QRegularExpression eq(QStringLiteral("^\\s*([A-Za-z_][\\w.]*)\\s*=\\s*['\"](.*)['\"]\\s*$"));
    const auto m = eq.match(condition);
    if (!m.hasMatch()) return true;
    // The name ignores case but the value must match exactly, spaces and case included. A field
    // hides a variable of the same name, and a name that is not defined makes the condition fail.
    const QString k = m.captured(1).toLower();
    auto f = fields_.constFind(k);
    if (f != fields_.constEnd()) return f->text == m.captured(2);
    auto v = vars_.constFind(k);
    return v != vars_.constEnd() && v->text == m.captured(2);
}

QString ReportJob::lookup(const QString& name, int decimals) const
{
    // Page numbers cannot be known yet, so the placeholder itself is returned and resolved()
    // replaces it when the page is painted.
    if (name.compare(QLatin1String("Pagina"), Qt::CaseInsensitive) == 0) return QStringLiteral("{Pagina}");
    if (name.compare(QLatin1String("TotalePagine"), Qt::CaseInsensitive) == 0) return QStringLiteral("{TotalePagine}");
    const QString k = name.toLower();
    auto f = fields_.constFind(k);
    if (f != fields_.constEnd()) return displayText(f->text, f->type, decimals);
    auto v = vars_.constFind(k);
    if (v != vars_.constEnd()) return displayText(v->text, v->type, decimals);
    // Checked last, so a field or variable defined under this name wins over the job's title.
    if (k == QLatin1String("titolostampa")) return title_;
    return QString();
}

QString ReportJob::expand(const QString& text) const
{
    // "{Name:2}" shows a number with that many decimals.
    return expandPlaceholders(text, [this](const QString& n) {
        const int due = n.lastIndexOf(QLatin1Char(':'));
        bool cifre = false;
        const int decimali = due > 0 ? n.mid(due + 1).trimmed().toInt(&cifre) : -1;
        // "Prezzo:2" looks up Prezzo with two decimals. If the part after the last colon is not a
        // number from 0 to 10, the whole text is taken as the name, so names may contain a colon.
        return cifre && decimali >= 0 && decimali <= 10 ? lookup(n.left(due).trimmed(), decimali) : lookup(n);
    });
}

void ReportJob::newPage()
{
    doc_.pages.emplace_back();
    pageOpen_ = true;
    labelSlot_ = 0;
    // Titles and headings are expanded now, so they show the values defined at the moment the page
    // opens. Label sheets have no page objects.
    if (layout_.kind == LayoutKind::List) drawPageObjects();
}

// The page objects of a list page: title, headings, column titles, foot
// lines and page number; y_ is left under the column titles.
void ReportJob::drawPageObjects()
{
    Page& pg = doc_.pages.back();
    const ReportLayout& L = layout_;
    const double left = L.margins.left();
    const double width = L.usableWidth();
    y_ = L.margins.top();
    auto text = [&](double y, double h, const QString& t, double pt, bool bold, int align) {
        PageItem it;
        it.rect = QRectF(left, y, width, h);
        it.text = t;
        it.family = L.fontFamily;
        it.pointSize = pt;
        it.bold = bold;
        it.align = align;
        pg.items.push_back(it);
    };
    const QString title = expand(L.title);
    // A title that expands to blanks takes no height, so the headings move up.
    if (!title.trimmed().isEmpty()) {
        const double h = lineHeightMm(L.titleSize);
        text(y_, h, title, L.titleSize, true, L.headingAlign);
        y_ += h;
    }
    for (const QString& hline : L.headings) {
        const double h = lineHeightMm(L.fontSize + 2);
        text(y_, h, expand(hline), L.fontSize + 2, false, L.headingAlign);
        y_ += h;
    }
    y_ += 2;
    // Foot.
    const double fh = lineHeightMm(L.fontSize);
    const int footLines = int(L.footers.size()) + (L.pageNumbers ? 1 : 0);
    // The foot is stacked up from the bottom margin. On a 297 mm page with a 10 mm margin and
    // three 10 pt lines, it starts at about 271.7, and rows must end by 270.7, 1 mm above it.
    double fy = doc_.sizeMm.height() - L.margins.bottom() - footLines * fh;
    tableBottom_ = fy - 1;
    for (const QString& f : L.footers) {
        text(fy, fh, expand(f), L.fontSize, false, 0);
        fy += fh;
    }
    // Not passed through expand(): of the placeholders, only the page number and the page total
    // are filled in, at painting.
    if (L.pageNumbers) text(fy, fh, L.pageNumberText, L.fontSize, false, 2);
    // Column titles.
    if (!L.columns.empty()) {
        const double h = L.effectiveRowHeight();
        double x = left;
        for (const auto& c : L.columns) {
            if (L.gridLines) {
                PageItem b;
                b.kind = PageItem::Box;
                b.rect = QRectF(x, y_, c.width, h);
                pg.items.push_back(b);
            } else {
                PageItem ln;
                ln.kind = PageItem::Line;
                ln.rect = QRectF(x, y_ + h, c.width, 0);
                pg.items.push_back(ln);
            }
            PageItem it;
            // Leaves 1 mm free on each side of the cell; the minimum keeps the width positive in
            // very narrow columns.
            it.rect = QRectF(x + 1, y_, std::max(0.5, c.width - 2), h);
            // A column whose condition fails loses its title but keeps its width, so the columns
            // after it stay in place.
            it.text = c.condition.isEmpty() || conditionHolds(c.condition) ? expand(c.title) : QString();
            it.family = L.fontFamily;
            it.pointSize = L.fontSize;
            it.bold = true;
            it.align = c.align;
            pg.items.push_back(it);
            x += c.width;
        }
        y_ += h;
    }
}

int ReportJob::print()
{
    if (!started_) return answer(AnswerNotStarted);
    if (layout_.kind == LayoutKind::List) {
        // For a list this always starts a new page, which is what a caller needs after
        // printFields() answers AnswerRepeat.
        newPage();
        return answer(AnswerOk);
    }
    // One label at the next place of the sheet.
    const LabelGeometry& g = layout_.label;
    if (!pageOpen_ || labelSlot_ >= g.across * g.down) newPage();
    // Places fill from left to right, then downwards: with 3 across, slot 7 is column 1, row 2,
    // both counted from 0.
    const int col = labelSlot_ % g.across, row = labelSlot_ / g.across;
    const double x = layout_.margins.left() + col * (g.width + g.gapX);
    const double y = layout_.margins.top() + row * (g.height + g.gapY);
    Page& pg = doc_.pages.back();
    if (layout_.gridLines) {
        PageItem b;
        b.kind = PageItem::Box;
        b.rect = QRectF(x, y, g.width, g.height);
        pg.items.push_back(b);
    }
    const double lh = lineHeightMm(layout_.fontSize);
    double ly = y + 1;
    for (const QString& line : g.lines) {
        // Lines that would pass the lower edge are dropped. A 36 mm label with 10 pt text holds
        // six, as 1 + 6 x 5.12 fits and a seventh would not. The 0.01 absorbs rounding.
        if (ly + lh > y + g.height + 0.01) break;
        PageItem it;
        it.rect = QRectF(x + 2, ly, g.width - 4, lh);
        it.text = expand(line);
        it.family = layout_.fontFamily;
        it.pointSize = layout_.fontSize;
        pg.items.push_back(it);
        ly += lh;
    }
    ++labelSlot_;
    ++pg.rows;
    return answer(AnswerOk);
}

double ReportJob::rowHeightFor(double& lines) const
{
    lines = 1;
    const double base = layout_.effectiveRowHeight();
    for (const auto& c : layout_.columns) {
        // With truncation on, only columns marked to wrap can make the row taller; the others are
        // cut to one line.
        if (layout_.truncate && !c.wrap) continue;
        const QString t = c.field.contains(QLatin1Char('{')) ? expand(c.field) : lookup(c.field, c.decimals);
        const double w = textWidthMm(layout_.fontFamily, layout_.fontSize, false, t);
        const double usable = std::max(1.0, c.width - 2);
        // A 70 mm text in a 30 mm column has 28 mm to use, so it needs 3 lines, and the row grows
        // by two line heights. Explicit line breaks are added on top.
        lines = std::max(lines, std::ceil(w / usable) + double(t.count(QLatin1Char('\n'))));
    }
    return base + (lines - 1) * lineHeightMm(layout_.fontSize);
}

int ReportJob::printFields()
{
    if (!started_) return answer(AnswerNotStarted);
    if (layout_.kind == LayoutKind::Label) return print();
    // The empty test matters: conditionHolds() is true for an empty text, so without it every row
    // would count as a totals row. A totals row is printed whatever the detail condition says.
    const bool totals = !layout_.totalsCondition.isEmpty() && conditionHolds(layout_.totalsCondition);
    // A filtered row still answers AnswerOk, so the caller just moves on. This comes before
    // newPage(), so skipped rows alone never open a page.
    if (!totals && !layout_.detailCondition.isEmpty() && !conditionHolds(layout_.detailCondition))
        return answer(AnswerOk);
    if (!pageOpen_) newPage();
    Page& pg = doc_.pages.back();
    double lines = 1;
    const double h = rowHeightFor(lines);
    const bool full = (layout_.rowsPerPage > 0 && pg.rows >= layout_.rowsPerPage) || y_ + h > tableBottom_ + 0.01;
    // A row that does not fit even an empty page is printed there anyway.
    if (full && pg.rows > 0) return answer(AnswerRepeat);
    double x = layout_.margins.left();
    for (const auto& c : layout_.columns) {
        if (layout_.gridLines) {
            PageItem b;
            b.kind = PageItem::Box;
            b.rect = QRectF(x, y_, c.width, h);
            pg.items.push_back(b);
        }
        PageItem it;
        it.rect = QRectF(x + 1, y_, std::max(0.5, c.width - 2), h);
        if (!c.condition.isEmpty() && !conditionHolds(c.condition)) it.text.clear();
        else it.text = totals ? (c.totalField.isEmpty() ? QString() : cellText(c.totalField, c.totalPicture, c.decimals))
                              : cellText(c.field, c.picture, c.decimals);
        it.family = layout_.fontFamily;
        it.pointSize = layout_.fontSize;
        it.bold = totals;
        it.align = c.align;
        // One cell that needs more lines switches the whole row to wrapping from the top; rows of
        // one line are centred vertically and shortened if too long.
        it.wrap = lines > 1;
        pg.items.push_back(it);
        x += c.width;
    }
    y_ += h;
    ++pg.rows;
    return answer(AnswerOk);
}

int ReportJob::printFieldsEnd()
{
    if (!started_) return answer(AnswerNotStarted);
    // Once the foot is drawn, further calls do nothing, so it cannot appear twice.
    if (layout_.kind == LayoutKind::Label || footerDone_) return answer(AnswerOk);
    // The foot line in bold, then the summary lines that have a value.
    std::vector<std::pair<QString, bool>> lines;
    if (!layout_.tableFooter.isEmpty()) lines.emplace_back(expand(layout_.tableFooter), true);
    for (const QString& s : layout_.summaryLines)
        if (hasValue(s)) lines.emplace_back(expand(s), false);
    if (lines.empty()) return answer(AnswerOk);
    if (!pageOpen_) newPage();
    const double h = layout_.effectiveRowHeight();
    // The closing lines stay together: on a new page when they do not fit.
    if (y_ + h * double(lines.size()) > tableBottom_ + 0.01 && doc_.pages.back().rows > 0 && !footerPending_) {
        // Unlike printFields(), this opens the new page itself, so the caller only has to call
        // again. The flag allows this answer once per run, so the next call always draws.
        footerPending_ = true;
        newPage();
        return answer(AnswerRepeat);
    }
    for (const auto& [text, bold] : lines) {
        PageItem it;
        it.rect = QRectF(layout_.margins.left() + 1, y_, layout_.usableWidth() - 2, h);
        it.text = text;
        it.family = layout_.fontFamily;
        it.pointSize = layout_.fontSize;
        it.bold = bold;
        doc_.pages.back().items.push_back(it);
        y_ += h;
    }
    footerDone_ = true;
    return answer(AnswerOk);
}

bool ReportJob::hasValue(const QString& text) const
{
    bool placeholders = false, value = false;
    // Used only to visit the placeholders; the resulting text is thrown away. Each one is expanded
    // with its decimals suffix, so a value is judged as it would be shown.
    expandPlaceholders(text, [&](const QString& n) {
        placeholders = true;
        const QString t = expand(QLatin1Char('{') + n + QLatin1Char('}')).trimmed();
        bool number = false;
        const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
        // Zero counts as no value, so "Totale: {Imp}" is left out when Imp shows 0,00. One
        // placeholder with a value is enough, and a line without placeholders is kept.
        if (!t.isEmpty() && !(number && v == 0)) value = true;
        return QString();
    });
    return !placeholders || value;
}

int ReportJob::end()
{
    if (!started_) return AnswerNotStarted;
    // Cleared first, so a second end() answers AnswerNotStarted instead of putting the report out
    // again.
    started_ = false;
    // A job that printed nothing still gives one (empty) page.
    if (doc_.pages.empty()) newPage();
    int result = AnswerOk;
    if (destination_ == DestExport) {
        QString dir = exportParameter(QStringLiteral("Export.Path"));
        const QString file = exportParameter(QStringLiteral("Export.File"));
        QString path = file;
        // The folder applies only to a relative name; an absolute file name is used as it is.
        if (!dir.isEmpty() && !QFileInfo(file).isAbsolute()) path = QDir(dir).filePath(file);
        if (path.isEmpty()) {
            result = AnswerBadParameter;
        } else if (!doc_.writePdf(path)) {
            result = AnswerBadParameter;
        } else if (exportParameter(QStringLiteral("Export.ShowResult")) == QLatin1String("1") &&
                   QGuiApplication::platformName() != QLatin1String("offscreen")) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        }
    } else if (destination_ == DestPrinter) {
        QPrinter printer(QPrinter::HighResolution);
        if (!printerName_.isEmpty()) printer.setPrinterName(printerName_);
        // Without an installed printer QPrinter can fall back to PDF output, so the printer list
        // is checked as well as isValid().
        if (!printer.isValid() || QPrinterInfo::availablePrinterNames().isEmpty()) {
            result = AnswerNoPrinter;
        } else {
            printer.setDocName(title_.isEmpty() ? QStringLiteral("Stampa") : title_);
            printer.setPageLayout(doc_.layout);
            printer.setCopyCount(copies_);
            QPainter p;
            if (!p.begin(&printer)) result = AnswerNoPrinter;
            else {
                doc_.paintAll(printer, p, fromPage_, toPage_);
                p.end();
            }
        }
    } else if (destination_ == DestPreview) {
        // The preview's file, while the preview is open: a new file only the
        // user can read, in the private folder inside the preview folder.
        QString previewFile;
        if (!previewFolder_.isEmpty() && QFileInfo(previewFolder_).isDir()) {
            previewFile = createPrivateTempFile(QStringLiteral("anteprima_"), QStringLiteral(".pdf"), previewFolder_);
            // The preview is drawn from doc_, not from this file, so it opens even if the file
            // could not be made.
            if (!previewFile.isEmpty()) doc_.writePdf(previewFile);
        }
        ReportPreviewForm f(doc_, parent_);
        f.setCaption(title_.isEmpty() ? QStringLiteral("Anteprima") : title_);
        f.exec();
        if (!previewFile.isEmpty()) QFile::remove(previewFile);
    }
    // Runs for every job that was started, even when its output failed, and for a preview only
    // after the window has closed.
    if (observer()) observer()(*this);
    return result;
}

int ReportJob::selectProjectFile(QWidget* parent, const QString& title, int projectType, QString& path)
{
    ProjectFileForm f(parent, (projectType & ProjectAllowNew) != 0);
    f.setCaption(title.isEmpty() ? QStringLiteral("Scelta report") : title);
    f.setPath(path);
    // path is the starting value and is replaced only by a confirmed, non-blank choice; on cancel
    // it keeps what the caller passed.
    if (!f.exec() || f.path().trimmed().isEmpty()) return AnswerCancelled;
    path = f.path().trimmed();
    return AnswerOk;
}

int ReportJob::designer(QWidget* parent, const QString& title, int projectType, const QString& path)
{
    // Fields come first, then the variables whose name is not already there in any case, since
    // lookup() would find the field first anyway.
    QStringList names = fieldOrder_;
    for (const QString& v : varOrder_)
        if (!names.contains(v, Qt::CaseInsensitive)) names << v;
    ReportDesignerForm f(parent ? parent : parent_);
    f.setCaption(title.isEmpty() ? QStringLiteral("Editazione report") : title);
    f.setAvailableFields(names);
    ReportLayout l;
    // The requested type matters only when the path is not an existing file; the designer then
    // starts from a blank layout of that kind.
    if (QFileInfo(path).isFile()) l.load(path);
    else l.kind = (projectType & 0xff) == ProjectLabel ? LayoutKind::Label : LayoutKind::List;
    f.setReportLayout(l);
    f.setFileName(path);
    f.exec();
    // The answer follows the form's saved flag and not the result of exec(), so it does not matter
    // how the window was closed.
    return f.saved() ? AnswerOk : AnswerCancelled;
}

} // namespace plat::report
