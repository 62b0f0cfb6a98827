/*
 * Builds the text of a report project line by line and writes it to disk as Windows-1252. Both
 * project kinds share the same helpers, which append their blocks to one Righe object, so the
 * order of the calls is the order of the sections in the file. The advanced text then adds one
 * entry per fitting column to the detail, totals and title blocks, while the standard text adds a
 * single fixed column. The text is complete before scrivi touches the disk, and scrivi reports
 * failure by throwing.
 */
#include "query/print/ProgettiLST.h"

#include "platform/data/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "framework/util/TestoFTE.h"

namespace warf {

namespace {

using plat::FieldType;

// Must stay equal to the TextQuote.Start and TextQuote.End values that descrizione writes, because
// the expressions below are enclosed in this character. It is one byte in Windows-1252, 0xA8.
const QChar Virgolette(0x00A8);   // the text quote, byte 168

bool eFloat(FieldType t) { return t == FieldType::Float || t == FieldType::Double; }
bool eNumeric(FieldType t) { return t == FieldType::Numeric; }
// Gives the colour as decimal red, green and blue from 0 to 255, so black becomes (0,0,0). Alpha
// is not written.
QString colore(const QColor& c)
{
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The font entry of the table object.
QString voceFont(const TFontStampa& f)
{
    // The leading space makes this a line of its own at the indent of the object's entries. Weight
    // is 700 or 400, and italic is written as 255 rather than 1.
    return QStringLiteral(" Font={") + colore(f.Colore) + QLatin1Char(',') + QString::number(f.Dimensione) +
           QStringLiteral(",-16,0,0,0,") + (f.Grassetto ? QStringLiteral("700") : QStringLiteral("400")) +
           QLatin1Char(',') + (f.Corsivo ? QStringLiteral("255") : QStringLiteral("0")) + QLatin1Char(',') +
           (f.Sottolineato ? QStringLiteral("1") : QStringLiteral("0")) + QLatin1Char(',') +
           (f.Barrato ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(",0,0,0,0,0,") + f.Nome +
           QLatin1Char('}');
}

// Has no leading space because the entry is embedded in the middle of a column line, between
// commas. The weight is fixed at 700, so totals come out bold whatever Grassetto says; colour,
// size, name and the other styles still follow the print font.
QString fontTotali(const TFontStampa& f)
{
    return QStringLiteral("Font={") + colore(f.Colore) + QLatin1Char(',') + QString::number(f.Dimensione) +
           QStringLiteral(",-11,0,0,0,700,") + (f.Corsivo ? QStringLiteral("255") : QStringLiteral("0")) +
           QLatin1Char(',') + (f.Sottolineato ? QStringLiteral("1") : QStringLiteral("0")) + QLatin1Char(',') +
           (f.Barrato ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(",0,3,2,1,34,") + f.Nome +
           QLatin1Char('}');
}

// Collects the project text. Each << appends one whole line with its CR LF, so a caller passes
// lines without an ending and the text finishes with one. Since + binds tighter than <<, a line
// can be joined from pieces without brackets, but a ?: choice needs them.
class Righe {
public:
    Righe& operator<<(const QString& r) { testo_ += r + QStringLiteral("\r\n"); return *this; }
    Righe& operator<<(const char* r) { return *this << QString::fromUtf8(r); }
    QString testo() const { return testo_; }
private:
    QString testo_;
};

// Opens the project, so it has to be the first block called. The flag selects between two fixed
// sets of header lines; nothing here is computed, not even the dates.
void descrizione(Righe& r, bool avanzato)
{
    r << "[List description]" << "[Description]";
    r << (avanzato ? " Text=Report" : " Text=Stampa Query");
    r << " FileVersion=3" << " Units=SCM-Units" << " TextQuote.Start=168" << " TextQuote.End=168";
    if (avanzato) {
        r << " Created=08/09/1999, 08:59:15" << " CreatedByApp=WARF [1.00]" << " CreatedByDLL=CMBTL6.DLL [6.042]"
          << " LastModified=09/09/1999, 10:37:37" << " LastModifiedByApp=VEVEZ.EXE []"
          << " LastModifiedByDLL=CMBTL6.DLL [6.042]";
    } else {
        r << " Created=20/09/1999, 15:48:25" << " CreatedByApp=WARF [1.00]" << " CreatedByDLL=CMBTL6.DLL [6.042]"
          << " CreatedByUser=warf on warf" << " LastModified=20/01/2000, 17:46:46"
          << " LastModifiedByApp=FINDRO.EXE []" << " LastModifiedByDLL=CM32L6.DLL [6.042]"
          << " LastModifiedByUser=warf on warf";
    }
}

// Writes the page size and orientation three times, once in general and once each for P1 and P2,
// so the three stay equal. The caller must pass a size that agrees with the orientation: the
// advanced landscape page is 296300 by 210000 with orientation 2, the portrait one 210000 by
// 296300 with 1.
void impaginazione(Righe& r, const QString& x, const QString& y, const QString& orientamento)
{
    r << "[Layout]" << " P1.Template=" << " P2.Template=" << " xOffset=0" << " yOffset=0";
    r << QStringLiteral(" xSize=") + x << QStringLiteral(" ySize=") + y;
    r << " P1.xOffset=0" << " P1.yOffset=0" << QStringLiteral(" P1.xSize=") + x << QStringLiteral(" P1.ySize=") + y;
    r << " P2.xOffset=0" << " P2.yOffset=0" << QStringLiteral(" P2.xSize=") + x << QStringLiteral(" P2.ySize=") + y;
    r << " xGrid=1000" << " yGrid=1000" << " GridShow=FALSE" << " GridSnap=FALSE" << " PhysicalPage=TRUE"
      << " P1.PhysicalPage=TRUE" << " P2.PhysicalPage=TRUE";
    r << QStringLiteral(" Orientation=") + orientamento << QStringLiteral(" P1.Orientation=") + orientamento
      << QStringLiteral(" P2.Orientation=") + orientamento;
    r << " EnhancedExpressions=TRUE" << " EnhancedOldExpressions=FALSE" << " Decimals=2"
      << " DefFont={(0,0,0),12,-16,0,0,0,400,0,0,0,0,0,0,0,0,Arial}";
}

void sommeELivelli(Righe& r, bool avanzato)
{
    r << "[UserSection]" << "[SumVariables]";
    for (int i = 1; i <= 50; ++i) {
        // The number is padded to two digits on the right side only: 7 gives Sum7=@Sum07. In the
        // standard project the names change from 26 on, so 26 gives Sum26=@Summe26.
        const QString nome = (!avanzato && i >= 26) ? QStringLiteral("@Summe") : QStringLiteral("@Sum");
        r << QStringLiteral(" Sum%1=%2%3;F;").arg(i).arg(nome).arg(i, 2, 10, QLatin1Char('0'));
    }
    r << "[Layer]" << " Name=Base" << " Condition=" << " WorkspaceColor=(0,0,0)" << " Visible=TRUE" << " LayerID=0";
    r << "[Layer]" << " Name=First Page" << " Condition=Page() = 1" << " WorkspaceColor=(0,128,64)"
      << " Visible=TRUE" << " LayerID=1";
    r << "[Layer]" << " Name=Following Pages" << " Condition=Page() <> 1" << " WorkspaceColor=(0,0,255)"
      << " Visible=TRUE" << " LayerID=2";
}

// Starts the table object and leaves it open: the caller must follow with the column blocks before
// it starts another object.
void testataTabella(Righe& r, bool avanzato, const TOpzioniProgetto& o)
{
    r << "[Object]" << " ObjectID=6" << " ObjectName=Elenco" << " Identifier=";
    if (avanzato) {
        // Right edge minus left edge is the width available to the columns: 269400 - 11600 =
        // 257800 in landscape and 193600 - 11600 = 182000 in portrait. TestoLSTAvanzato uses these
        // two numbers as its limit, so change them together.
        r << (o.Orizzontale ? " Rect=(11600,27400,269400,193600)" : " Rect=(11600,27400,193600,269400)");
        r << " FgColor=(0,0,0)" << " BkColor=(255,255,128)" << " Locked=FALSE" << " UserLocked=FALSE"
          << " Condition=" << " LinkID=4" << " LinkToID=0" << " LinkMode=32" << " LinkTest=-1948" << " LayerID=0"
          << " GroupID=0";
    } else {
        r << " Rect=(12000,6000,196700,276700)" << " FgColor=(255,255,255)" << " BkColor=(255,255,255)"
          << " Locked=FALSE" << " UserLocked=FALSE" << " Condition=" << " LinkID=14" << " LinkToID=0"
          << " LinkMode=32" << " LinkTest=-26860" << " LayerID=0" << " GroupID=0";
    }
    r << voceFont(o.Font) << " bFooterOnBottom=FALSE" << " bFillBottom=FALSE" << " bTransparent=TRUE";
    r << " [ColumnsX]" << "  {" << "  bStripes=FALSE";
    if (avanzato) r << "  StripesRaster=2" << "  StripesRasterColor=(255,255,0)";
    else r << "  StripesRaster=1" << "  StripesRasterColor=(192,192,192)";
    r << "  bWrapAllowed=FALSE" << "  }";
}

// Closes a column block with frame lines numbered from 0 to n - 1, then the condition under which
// the row applies. An empty condition is written as an empty entry. The closing brace is left to
// the caller.
void cornici(Righe& r, int n, const QString& condizione)
{
    for (int i = 0; i < n; ++i) r << QStringLiteral("  Frame%1=,Show=TRUE,Width=0,SpaceOut=0").arg(i);
    r << "  LFont=default" << QStringLiteral("  LCondition=") + condizione << "  IgnoreEmpty=1";
}

// Here rect is a complete " Rect=..." line, not just the numbers. The text is placed between the
// text quotes as an expression, so literal words need their own double quotes, as in the page
// number, while Titolo and Note go in bare.
void oggettoTesto(Righe& r, const char* rect, const QString& testo)
{
    r << "[Object]" << " ObjectID=1" << " ObjectName=Testo" << " Identifier=" << rect;
    r << " FgColor=(0,0,0)" << " BkColor=(255,255,255)" << " Locked=FALSE" << " UserLocked=FALSE" << " Condition="
      << " LinkID=3" << " LinkToID=0" << " LinkMode=32" << " LinkTest=-15880" << " LayerID=0" << " GroupID=0"
      << " bWYSIWYGDialog=TRUE" << " bPageWrap=FALSE";
    r << " [Lines]" << "  {" << QStringLiteral("  ,OptimSpaces=TRUE,Text=") + Virgolette + testo + Virgolette << "  }";
}

void variabiliUtente(Righe& r)
{
    r << "[UserVariables]";
    for (int i = 1; i <= 50; ++i) r << QStringLiteral(" User%1=@User%2").arg(i).arg(i, 2, 10, QLatin1Char('0'));
    // The second half restarts its numbering: User51 is @Utente01 and User100 is @Utente50.
    for (int i = 51; i <= 100; ++i)
        r << QStringLiteral(" User%1=@Utente%2").arg(i).arg(i - 50, 2, 10, QLatin1Char('0'));
}

void scrivi(const QString& percorso, const QString& testo)
{
    const QFileInfo fi(percorso);
    // Creates missing parent folders too, and succeeds when the folder already exists.
    if (!QDir().mkpath(fi.absolutePath()))
        throw std::runtime_error(("Attenzione: impossibile creare la cartella " + fi.absolutePath()).toStdString());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier project file as it was.
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(CodificaWindows1252(testo)) < 0 || !f.commit())
        throw std::runtime_error(
            ("Attenzione: impossibile scrivere il file " + percorso + "\n\n" + f.errorString()).toStdString());
}

} // namespace

bool ETipoMemo(plat::FieldType t) { return t == FieldType::Memo || t == FieldType::Blob; }

bool CalcolaTotaliPresenti(const std::vector<TColonnaStampa>& colonne, bool vistaRecordSingolo)
{
    if (vistaRecordSingolo) return false;
    for (const auto& c : colonne)
        if (c.Visibile && c.Totali) return true;
    return false;
}

// Sets espressione in every case, overwriting what the caller had in it. Non-numeric columns keep
// the bare name, with the prefix Totale. in a totals row; numeric ones may be wrapped in Fstr$
// with a mask chosen by Raggruppamento. An unlisted Raggruppamento also leaves the bare name.
void FormattazioneCampoReportLSTAvanzato(const TColonnaStampa& c, const QString& tipoRiga, QString& espressione)
{
    const QString nome = tipoRiga == QLatin1String("TOTALI") ? QStringLiteral("Totale.") + c.Nome : c.Nome;
    espressione = nome;
    if (!plat::isNumericType(c.Tipo)) return;
    auto fstr = [&](const QString& schema) { return QStringLiteral("Fstr$(") + nome + QStringLiteral(",\"") + schema + QStringLiteral("\",1)"); };
    switch (c.Raggruppamento) {
    case 0:
        // Numeric types that are neither floating point nor Numeric get no mask here and show the
        // bare name.
        if (eFloat(c.Tipo)) espressione = fstr(QStringLiteral("---,---,---,--&.######"));
        else if (eNumeric(c.Tipo)) {
            const int d = c.Decimali;
            // The scale sets the number of # places only for 1 and 3 to 6; anything else, 0
            // included, gives 2. Scale 4 ends the mask in .#### and scale 0 in .##.
            const int n = (d == 1 || (d >= 3 && d <= 6)) ? d : 2;
            espressione = fstr(QStringLiteral("---,---,---,--&.") + QString(n, QLatin1Char('#')));
        }
        break;
    case 1: espressione = fstr(QStringLiteral("---,---,---,--&.##")); break;
    case 2: espressione = fstr(QStringLiteral("---,---,---,---")); break;
    default: break;
    }
}

QString LarghezzaColonnaLST(int w)
{
    // Two thousand units per character, done by appending three zeros: 15 gives 30000. Widths
    // below 3, zero and negatives included, get the same 20000 as a width of 10.
    return w < 3 ? QStringLiteral("20000") : QString::number(w * 2) + QStringLiteral("000");
}

QString TestoLSTAvanzato(const std::vector<TColonnaStampa>& colonne, const TOpzioniProgetto& o)
{
    const bool totaliPresenti = CalcolaTotaliPresenti(colonne, o.VistaRecordSingolo);
    const long limite = o.Orizzontale ? 257800 : 182000;
    const int n = int(colonne.size());
    Righe r;
    descrizione(r, true);
    impaginazione(r, o.Orizzontale ? QStringLiteral("296300") : QStringLiteral("210000"),
                  o.Orizzontale ? QStringLiteral("210000") : QStringLiteral("296300"),
                  o.Orizzontale ? QStringLiteral("2") : QStringLiteral("1"));
    sommeELivelli(r, true);
    testataTabella(r, true, o);
    const QString spazio = QStringLiteral("Space=(1000,500,1000,500),bRTF=FALSE,Text=") + Virgolette;
    // The columns that fit the page, in order, as (column, width text).
    auto perColonna = [&](auto&& scriviRiga) {
        long somma = 0;
        for (const auto& c : colonne) {
            if (!c.Visibile) continue;
            const QString w = LarghezzaColonnaLST(c.Larghezza);
            somma += w.toLong();
            // Stops at the first column that reaches the limit, and later ones are dropped even if
            // narrower. With columns of 20000 in portrait, nine fit (180000) and the tenth would
            // make 200000. Hidden columns use no width.
            if (somma >= limite) break;
            scriviRiga(c, w);
        }
    };
    auto allinea = [](const TColonnaStampa& c) { return plat::isNumericType(c.Tipo) ? QStringLiteral(",Align=2") : QString(); };

    r << " [Columns]" << "  {";
    perColonna([&](const TColonnaStampa& c, const QString& w) {
        QString e;
        FormattazioneCampoReportLSTAvanzato(c, QStringLiteral("DETTAGLI"), e);
        // Only memo and BLOB columns, and only with MemoEstesi set, get the extra Fit=1.
        const bool intero = o.MemoEstesi && ETipoMemo(c.Tipo);
        r << QStringLiteral("  ,Width=") + w + allinea(c) +
                 (intero ? QStringLiteral(",Separator=TRUE,Fit=1,SepWidth=0,Expression=TRUE,")
                         : QStringLiteral(",Separator=TRUE,SepWidth=0,Expression=TRUE,")) +
                 spazio + e + Virgolette;
    });
    cornici(r, n, QStringLiteral("TipoRiga='DETTAGLI'"));
    r << "  }";

    if (!o.VistaRecordSingolo) {
        r << " [Columns1]" << "  {";
        perColonna([&](const TColonnaStampa& c, const QString& w) {
            // A column without a total still gets an entry, showing a blank, so the cells after it
            // stay under their own columns.
            QString e = QStringLiteral("\" \"");
            if (c.Totali && totaliPresenti) FormattazioneCampoReportLSTAvanzato(c, QStringLiteral("TOTALI"), e);
            r << QStringLiteral("  ,Width=") + w + allinea(c) + QStringLiteral(",Separator=TRUE,SepWidth=0,Expression=TRUE,") +
                     fontTotali(o.Font) + QLatin1Char(',') + spazio + e + Virgolette;
        });
        cornici(r, n, QStringLiteral("TipoRiga='TOTALI'"));
        r << "  }";
    }

    r << " [HeaderColumns]" << "  {";
    int visibili = 0;
    for (const auto& c : colonne) visibili += c.Visibile ? 1 : 0;
    perColonna([&](const TColonnaStampa& c, const QString& w) {
        // The inner double quotes make the title a literal; without them the name would be read as
        // the field itself.
        r << QStringLiteral("  ,Width=") + w + QStringLiteral(",Separator=TRUE,SepWidth=0,Expression=TRUE,") + spazio +
                 QLatin1Char('"') + c.Nome + QLatin1Char('"') + Virgolette;
    });
    cornici(r, visibili, QString());
    r << "  }";
    r << " [GroupColumnsX]" << "  {" << "  DataLineMustFollow=TRUE" << "  }";

    if (o.NumeraPagine)
        oggettoTesto(r, o.Orizzontale ? " Rect=(242500,196700,269400,204100)" : " Rect=(161600,276700,188500,284100)",
                     QStringLiteral("\"Pagina n\u00b0 \"+str$(Page(),2,0)"));
    oggettoTesto(r, " Rect=(12200,7900,194400,13400)", QStringLiteral("Titolo"));
    oggettoTesto(r, " Rect=(12200,17000,194400,25400)", QStringLiteral("Note"));
    variabiliUtente(r);
    return r.testo();
}

// Of the options only Font has an effect: page size, orientation and table rectangle are fixed.
QString TestoLSTStandard(const TOpzioniProgetto& o)
{
    Righe r;
    descrizione(r, false);
    impaginazione(r, QStringLiteral("210000"), QStringLiteral("296900"), QStringLiteral("1"));
    sommeELivelli(r, false);
    testataTabella(r, false, o);
    r << " [Columns]" << "  {"
      << QStringLiteral("  ,Width=269000,Separator=TRUE,SepWidth=0,Expression=TRUE,Space=(1000,500,1000,500),bRTF=FALSE,Text=") +
             Virgolette + QStringLiteral("Descrizione") + Virgolette;
    cornici(r, 4, QString());
    r << "  }";
    r << " [GroupColumnsX]" << "  {" << "  DataLineMustFollow=TRUE" << "  }";
    variabiliUtente(r);
    return r.testo();
}

void CreaFileLSTAvanzato(const QString& percorso, const std::vector<TColonnaStampa>& colonne,
                         const TOpzioniProgetto& opzioni)
{
    scrivi(percorso, TestoLSTAvanzato(colonne, opzioni));
}

void CreaFileLSTStandard(const QString& percorso, const TOpzioniProgetto& opzioni)
{
    scrivi(percorso, TestoLSTStandard(opzioni));
}

} // namespace warf
