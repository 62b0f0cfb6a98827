#pragma once
// Report layouts: what a page of a list or a sheet of labels looks like.
//
// Our own layout file is a small INI text (UTF-8, one "key=value" a line,
// values on one line; "\n" inside a value stands for a line break):
//
//   [ReportWarf]
//   Versione=1
//   Tipo=Lista                 ; or Etichetta
//   Pagina=A4                  ; A3, A4, A5, Letter, Legal
//   Orientamento=Verticale     ; or Orizzontale
//   MargineSinistro=10         ; millimetres (also Superiore, Destro, Inferiore)
//   Carattere=Arial
//   DimensioneCarattere=10     ; points, data rows
//   DimensioneTitolo=14        ; points, title line
//   Titolo={TitoloStampa}      ; texts may hold {Name} of a variable or field
//   Intestazione1=...          ; heading lines under the title (up to 4)
//   AllineamentoIntestazione=0 ; 0 left, 1 centred, 2 right
//   PiePagina1=...             ; foot lines (up to 2)
//   NumeraPagine=1             ; "Pag. n di m" at the foot, right
//   AltezzaRiga=6              ; millimetres of a data row (0: from the font)
//   RighePerPagina=0           ; rows at most on a page (0: as many as fit)
//   Griglia=1                  ; lines around the cells
//   TroncaTesti=1              ; 0 wraps texts onto more lines of the row
//   PiedeTabella=...           ; a line after the last row ({Somme.Totali.X})
//   Riepilogo1=...             ; lines after the table and its foot line (up to
//                              ; 24); one whose placeholders all come out
//                              ; empty or zero is left out
//   CondizioneDettaglio=TipoRiga='DETTAGLI'  CondizioneTotali=TipoRiga='TOTALI'
//   TestoNumeroPagina=Pagina n° {Pagina}
//   (columns also: Formato=picture, CampoTotali=field, FormatoTotali=picture)
//
//   [Colonna1] ... [ColonnaN]  ; list columns, in order
//   Campo=CODICE               ; field name (or a text with {Name})
//   Titolo=Codice
//   Larghezza=30               ; millimetres
//   Allineamento=0             ; 0 left, 1 centred, 2 right
//   Decimali=-1                ; numbers: fixed decimals, -1 as they come
//   Condizione=METTIPREZZI='1' ; title and cells left blank unless it holds
//                              ; (a row field or a page variable, as above)
//
//   [Etichetta]                ; label sheets
//   Larghezza=70  Altezza=37   ; one label, millimetres
//   Colonne=3     Righe=8      ; labels across and down a sheet
//   SpazioOrizzontale=0  SpazioVerticale=0
//   Riga1=...  Riga2=...       ; the label's text lines with {Name}
//
// A layout is also read from the text form of a list project written by the
// grid print (sections "[Object]" with a "Table" of header and data lines),
// its columns with their widths and titles.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace plat::report {

enum class LayoutKind { List = 2, Label = 1 };

struct LayoutColumn {
    QString field;       // field name, or a text with {Name} placeholders
    QString title;
    double width = 30;   // mm
    int align = 0;       // 0 left, 1 centre, 2 right
    int decimals = -1;
    bool wrap = false;
    QString picture;       // number picture of the field ("---,---,--&.##"), empty as it comes
    QString totalField;    // the totals row's field of this column, empty for a blank cell
    QString totalPicture;
    QString condition;     // "Name='VALUE'": the column prints only where it holds; empty: always
};

struct LabelGeometry {
    double width = 70, height = 37;   // mm
    int across = 3, down = 8;
    double gapX = 0, gapY = 0;        // mm
    QStringList lines;
};

class ReportLayout {
public:
    LayoutKind kind = LayoutKind::List;
    QString pageName = QStringLiteral("A4");
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10};  // mm
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10;
    double titleSize = 14;
    QString title = QStringLiteral("{TitoloStampa}");
    QStringList headings;
    int headingAlign = 0;
    QStringList footers;
    bool pageNumbers = true;
    double rowHeight = 0;   // mm, 0 = from the font
    int rowsPerPage = 0;
    bool gridLines = true;
    bool truncate = true;
    QString tableFooter;
    QStringList summaryLines;
    // Rows of two kinds: a row prints its detail cells when the detail
    // condition holds (or is empty) and its totals cells, in bold, when the
    // totals condition holds; conditions read "Field='VALUE'".
    QString detailCondition, totalsCondition;
    QString pageNumberText = QStringLiteral("Pag. {Pagina} di {TotalePagine}");
    std::vector<LayoutColumn> columns;
    LabelGeometry label;

    // Page size in millimetres as oriented.
    QSizeF pageSizeMm() const;
    QPageSize pageSize() const;
    QPageLayout pageLayout() const;
    double effectiveRowHeight() const;
    double usableWidth() const;

    // Reads a layout file: our own format or a grid-print list project.
    // False (with `error`) when the file cannot be read or is neither.
    bool load(const QString& path, QString* error = nullptr);
    bool save(const QString& path, QString* error = nullptr) const;
    QString toText() const;
    bool fromText(const QString& text, QString* error = nullptr);
    // The grid print's text project.
    bool fromGridProject(const QString& text, QString* error = nullptr);
    static bool looksLikeGridProject(const QString& text);
    // The query print's list project: the table object "Elenco" with its
    // detail, totals and title columns, and the title, notes and
    // page-number text objects.
    bool fromListProject(const QString& text, QString* error = nullptr);
    static bool looksLikeListProject(const QString& text);

    // A plain list of every field under the title, widths from the field
    // sizes (characters) scaled to fit the page width.
    static ReportLayout plainList(const QStringList& fields, const std::vector<int>& sizes,
                                  const std::vector<bool>& numeric, bool landscape);
};

// "{Name}" placeholders replaced by `lookup(Name)`; "{{" gives "{". (A
// report job reads "{Name:N}" as a number shown with N decimals.)
template <typename F>
QString expandPlaceholders(const QString& text, F lookup)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('{')) { out += c; ++i; continue; }
            const int end = text.indexOf(QLatin1Char('}'), i + 1);
            if (end > i) {
                out += lookup(text.mid(i + 1, end - i - 1).trimmed());
                i = end;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace plat::report
