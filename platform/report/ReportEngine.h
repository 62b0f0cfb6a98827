#pragma once
// The report engine: a print job that lays data out on pages with a layout
// (platform/report/ReportLayout.h) and sends the pages to the printer, to a
// preview window or to a PDF file.
//
// A job is driven the way the module's direct printing drives it: begin the
// job for a project (label or list) and a destination, define variables
// (page data) and fields (row data) by name with a text and a type, then
// print(): the page objects (a list page's title, headings, column titles
// and foot; in a label project one label), printFields(): one table row,
// printFieldsEnd(): the table's closing line, and end() to output.
//
// Answers: 0 done; -99 the user cancelled; -998 the page is full and the
// same data must be printed again after print() has moved to a new page.
// In a list project every print() after the first starts a new page.
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/ReportLayout.h"

class QPainter;
class QPagedPaintDevice;
class QWidget;

namespace plat::report {

// Project types.
constexpr int ProjectLabel = 1;
constexpr int ProjectList = 2;
constexpr int ProjectAllowNew = 0x8000;
// Destinations.
constexpr int DestPrinter = 256;
constexpr int DestPreview = 512;
constexpr int DestExport = 2048;
// Answers.
constexpr int AnswerOk = 0;
constexpr int AnswerCancelled = -99;
constexpr int AnswerRepeat = -998;
constexpr int AnswerNoProject = -1005;   // the file is not a project
constexpr int AnswerFileNotFound = -22;   // the project file does not exist
constexpr int AnswerNoPrinter = -11;
constexpr int AnswerBadParameter = -18;
constexpr int AnswerNotStarted = -2;
// Value types of variables and fields.
constexpr int TypeNumber = 134217728;
constexpr int TypeDate = 67108871;    // text "yyyymmdd"
constexpr int TypeText = 268435456;
constexpr int TypeBoolean = 0x02000000;  // "1"/"0", "True"/"False"
constexpr int TypeDateDay = 0x04000002;  // the day number (days from 30/12/1899) as text
// Print options.
constexpr int OptionCopies = 0;
constexpr int OptionStartPage = 1;
constexpr int OptionHidden = -32768;
constexpr int OptionStringExportFormat = 2;

// One thing drawn on a page, in millimetres from the page's top left.
struct PageItem {
    enum Kind { Text, Line, Box };
    Kind kind = Text;
    QRectF rect;
    QString text;        // "{Pagina}" and "{TotalePagine}" resolved when painted
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    int align = 0;       // 0 left, 1 centre, 2 right
    bool wrap = false;
};

struct Page {
    std::vector<PageItem> items;
    int rows = 0;        // table rows (list) or labels on the page
};

// The pages a job produced.
class ReportDocument {
public:
    QSizeF sizeMm{210, 297};
    bool landscape = false;
    QPageLayout layout;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    void paint(QPainter& p, int page, double pixelsPerMm) const;
    // Every page in order onto a paged device (printer or PDF writer).
    bool paintAll(QPagedPaintDevice& device, QPainter& p, int fromPage = 1, int toPage = 0) const;
    bool writePdf(const QString& path, QString* error = nullptr) const;
    QImage renderPage(int page, double dpi = 96) const;
    // The texts of a page as printed, in drawing order.
    QStringList pageTexts(int page) const;
    QString resolved(const QString& text, int page) const;
};

class ReportJob {
public:
    explicit ReportJob(QWidget* parent = nullptr);
    ~ReportJob();
    ReportJob(const ReportJob&) = delete;
    ReportJob& operator=(const ReportJob&) = delete;

    // Starts the job on a layout file (or a given layout); 0 or an error.
    int begin(const QString& projectFile, int projectType, int destination, const QString& title = QString());
    int begin(const ReportLayout& layout, int projectType, int destination, const QString& title = QString());
    bool started() const { return started_; }

    void setPreviewFolder(const QString& folder) { previewFolder_ = folder; }
    QString previewFolder() const { return previewFolder_; }
    void setPrintOption(int option, int value);
    int printOption(int option) const;
    // The printer-options dialog (printer, copies, pages); 0 or -99.
    int printOptionsDialog(QWidget* parent, const QString& title);
    void setPrintOptionString(int option, const QString& value);
    void setExportParameter(int extensionType, const QString& extension, const QString& key, const QString& value);
    QString exportParameter(const QString& key) const { return exportParams_.value(key.toLower()); }
    void setPrinterName(const QString& name) { printerName_ = name; }
    void setCopies(int copies) { copies_ = copies < 1 ? 1 : copies; }

    // Data. Names are matched without regard to case.
    void defineVariable(const QString& name, const QString& text, int type = TypeText);
    void defineField(const QString& name, const QString& text, int type = TypeText);
    void clearVariables() { vars_.clear(); }
    void clearFields() { fields_.clear(); }
    QStringList variableNames() const { return varOrder_; }
    QStringList fieldNames() const { return fieldOrder_; }

    int print();
    int printFields();
    int printFieldsEnd();
    // Sends the pages to the destination; 0, -99 or an error.
    int end();

    const ReportLayout& layout() const { return layout_; }
    const ReportDocument& document() const { return doc_; }
    const std::vector<int>& answers() const { return answers_; }
    int destination() const { return destination_; }

    // Called with every job as it ends (tests read pages and answers).
    static void setFinishedObserver(std::function<void(const ReportJob&)> observer);

    // The project-file dialog: `path` in and out; 0 chosen, -99 cancelled.
    static int selectProjectFile(QWidget* parent, const QString& title, int projectType, QString& path);
    // The layout designer on `path` (created when missing); the names
    // defined so far are offered as fields. 0, or -99 when closed unsaved.
    int designer(QWidget* parent, const QString& title, int projectType, const QString& path);

    // The text a value shows: numbers with the library's decimal
    // separator, dates "dd/MM/yyyy".
    static QString displayText(const QString& text, int type, int decimals = -1);
    // A number formatted after a picture: "," groups thousands, the "#"
    // after "." are the decimals ("---,---,--&.##"); the library's
    // separators; no padding.
    static QString formatPicture(const QString& text, const QString& picture);

private:
    struct Value { QString text; int type = TypeText; };
    QString lookup(const QString& name, int decimals = -1) const;
    QString cellText(const QString& field, const QString& picture, int decimals) const;
    bool conditionHolds(const QString& condition) const;
    QString expand(const QString& text) const;
    // A text without placeholders, or one of whose placeholders gives a
    // text other than empty or zero.
    bool hasValue(const QString& text) const;
    void newPage();
    void drawPageObjects();
    double rowHeightFor(double& textLines) const;
    int answer(int a) { answers_.push_back(a); return a; }

    QWidget* parent_;
    ReportLayout layout_;
    ReportDocument doc_;
    bool started_ = false;
    int projectType_ = ProjectList;
    int destination_ = 0;
    QString title_;
    QString previewFolder_;
    QHash<int, int> options_;
    QHash<int, QString> optionStrings_;
    QHash<QString, QString> exportParams_;
    QString printerName_;
    int copies_ = 1;
    int fromPage_ = 1, toPage_ = 0;
    QHash<QString, Value> vars_, fields_;
    QStringList varOrder_, fieldOrder_;
    std::vector<int> answers_;
    // Cursor on the current page.
    bool pageOpen_ = false;
    double y_ = 0;
    double tableBottom_ = 0;
    bool footerPending_ = false;
    bool footerDone_ = false;
    int labelSlot_ = 0;
};

} // namespace plat::report
