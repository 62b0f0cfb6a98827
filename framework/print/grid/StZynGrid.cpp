/*
 * Prints a grid by writing a text project for the report engine and launching a print request that
 * names it together with the query. The stored column settings of one user, project and situation
 * are read from the database, cut to the width of the page and turned into project lines, which go
 * to a file in a private temporary folder. Esegui drives these steps and removes the file when the
 * launch returns; the destructor removes one left by a direct call to ScriviProgetto. The file
 * name is fixed when the object is made, so writing, request and removal all meet at the same
 * path.
 */
#include "framework/print/grid/StZynGrid.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "framework/db/Schema.h"
#include "framework/print/Kwel.h"
#include "framework/print/RichiestaStampa.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/files/PrivateTemp.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {

// Screen widths are divided by this: 378 pixels are about 100 mm.
constexpr double kPixelPerMillimetro = 3.7795;

// The page as the project describes it for one orientation (1/1000 mm).
struct TPagina {
    int orientamento;   // 1 portrait, 2 landscape
    int larghezza, altezza;
    // Three rectangles, each as left, top, width and height: the table, the two-line heading above
    // it and the page number below it.
    int tabLeft, tabTop, tabWidth, tabHeight;
    int intLeft, intTop, intWidth, intHeight;
    int pagLeft, pagTop, pagWidth, pagHeight;
    int allineaTitoli;  // header columns: 1 centred, 0 left
};

// The table widths go with LarghezzaUtileMillimetri: 195 mm of columns fill the 195000 here, and
// 282 mm fit into the 282600 of the landscape page. Change them together. From top to bottom the
// areas do not overlap: in portrait the heading ends at 18100, the table runs from 21200 to 278800
// and the page number starts at 282500.
const TPagina kVerticale{1, 210000, 296900, 7300, 21200, 195000, 257600, 7400, 7700, 194900, 10400,
                         125300, 282500, 76500, 6000, 1};
const TPagina kOrizzontale{2, 296900, 210000, 7300, 21200, 282600, 173200, 7400, 7700, 282500, 10400,
                           213300, 197500, 76500, 6000, 0};

QString vero(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

QString rettangolo(int l, int t, int w, int h)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(l).arg(t).arg(w).arg(h);
}

// A field name goes into the project as it is; only what would break the
// line-by-line text is left out.
QString campoProgetto(QString campo)
{
    // The name is written without quotes, so a line break in it would start a new project line.
    campo.remove(QLatin1Char('\r'));
    campo.remove(QLatin1Char('\n'));
    return campo.trimmed();
}

// The creation time and random characters: no two jobs share a name, and
// nobody can guess one.
QString nuovoNomeFile()
{
    return QStringLiteral("StZynGrid_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) +
           QLatin1Char('_') + plat::randomNameTag() + QStringLiteral(".LST");
}

} // namespace

// Gives whole millimetres: 300 pixels are 79.4 mm and become 79. As each column is rounded by
// itself, the sum can differ a little from the width of the whole grid.
int MillimetriDaPixel(double pixel)
{
    // std::nearbyint follows the default rounding mode: to nearest, halves
    // to the even neighbour.
    return int(std::nearbyint(pixel / kPixelPerMillimetro));
}

int LarghezzaUtileMillimetri(const QString& orientamento)
{
    // Any text other than Orizzontale counts as portrait. TestoProgetto chooses its page by the
    // same test, and the two must agree for the columns to fit the table.
    return orientamento == TZynGridStampa::Orizzontale ? 282 : 195;
}

// Takes columns in order while they fit and stops at the first that does not, even if a narrower
// one follows. Three columns of 300 pixels are 79 mm each: on 195 mm two fit (158) and the third
// would reach 237. With forzaUltima it gets the remaining 37 mm and is marked as forced; without
// it, it is left out.
std::vector<TColonnaStampaGriglia> ColonneInStampa(const std::vector<TColonnaAspettoStampa>& colonne, int larghezzaUtile,
                                            bool forzaUltima)
{
    std::vector<TColonnaStampaGriglia> prese;
    int totale = 0;
    for (const TColonnaAspettoStampa& c : colonne) {
        const int mm = MillimetriDaPixel(c.Larghezza);
        // A column that ends exactly at the limit still fits.
        if (totale + mm <= larghezzaUtile) {
            prese.push_back({c.Campo, c.Titolo, mm, false});
            totale += mm;
            continue;
        }
        // When the columns before it fill the width exactly, nothing remains and no forced column
        // is added.
        if (forzaUltima && larghezzaUtile - totale > 0) prese.push_back({c.Campo, c.Titolo, larghezzaUtile - totale, true});
        break;
    }
    return prese;
}

// Turns a text into an expression of quoted pieces and character codes joined by plus signs. A"B
// becomes "A"+Chr$(34)+"B", and a line feed becomes Chr$(10), so neither can end the quoted text
// or the project line early.
QString TestoQuotatoProgetto(const QString& testo)
{
    QStringList parti;
    QString corrente;
    bool aperta = false;
    // Closes the current quoted piece, if there is one. Two special characters in a row therefore
    // give two codes with no empty piece between them.
    auto chiudi = [&]() {
        if (aperta) parti << QLatin1Char('"') + corrente + QLatin1Char('"');
        corrente.clear();
        aperta = false;
    };
    for (const QChar ch : testo) {
        if (ch == QLatin1Char('"') || ch.unicode() < 32 || ch.unicode() == 127) {
            chiudi();
            parti << QStringLiteral("Chr$(%1)").arg(ch.unicode());
        } else {
            aperta = true;
            corrente += ch;
        }
    }
    // The last run of ordinary characters has no special character after it to close it.
    chiudi();
    // An empty text still needs an expression after the equals sign, so it becomes a pair of
    // quotes.
    if (parti.isEmpty()) return QStringLiteral("\"\"");
    return parti.join(QLatin1Char('+'));
}

// The name is drawn once per object, so a second run of the same object uses the same file again.
TZynGridStampa::TZynGridStampa() : NomeFile(nuovoNomeFile()) {}

TZynGridStampa::~TZynGridStampa()
{
    // An exception leaving a destructor would end the program, so a failed removal is dropped
    // here.
    try {
        cancellaProgetto();
    } catch (...) {
    }
}

QString TZynGridStampa::PercorsoProgetto() const
{
    // An empty result means that there is no private folder. Callers have to test for it, since
    // the file name alone would point into the current directory.
    const QString cartella = plat::privateTempFolder(DirectoryTemp);
    return cartella.isEmpty() ? QString() : plat::joinPath(cartella, NomeFile);
}

std::vector<TColonnaAspettoStampa> TZynGridStampa::LeggiColonne() const
{
    std::vector<TColonnaAspettoStampa> colonne;
    // Without a connection the list is empty, and the project is then written with a table of zero
    // columns.
    if (!Database || !Database->connected()) return colonne;
    const QString tabella = TabellaAspetto.isEmpty() ? QStringLiteral("STOASP1") : TabellaAspetto;
    // A table name cannot be passed as a parameter and goes into the SQL text itself, so only a
    // plain identifier is accepted. The other values are bound as parameters.
    if (!isPlainIdentifier(tabella))
        throw plat::DbError(QStringLiteral("Nome di tabella non valido: \"%1\"").arg(tabella));
    plat::Transaction tr(Database);
    tr.start();
    try {
        plat::Statement st(Database, &tr);
        // The order by POSIZIONE decides what gets printed: ColonneInStampa keeps the first
        // columns and cuts at the end.
        st.setSql(QStringLiteral("SELECT NOMECAMPO, NOMECOLONNA, LARGHEZZA FROM \"") + tabella +
                  QStringLiteral("\" WHERE CODICEPROGETTO=:PROGETTO AND CODICESITUAZIONE=:SITUAZIONE AND "
                                 "CODICEUTENTE=:UTENTE AND VISIBILE=1 ORDER BY POSIZIONE"));
        st.setParam(QStringLiteral("PROGETTO"), CodiceProgetto);
        st.setParam(QStringLiteral("SITUAZIONE"), Situazione);
        st.setParam(QStringLiteral("UTENTE"), Utente);
        st.execQuery();
        while (!st.eof()) {
            TColonnaAspettoStampa c;
            c.Campo = st.field(0).asString().trimmed();
            c.Titolo = st.field(1).asString();
            // A null width counts as 0, so the column uses up none of the page width.
            c.Larghezza = st.field(2).isNull() ? 0.0 : st.field(2).asFloat();
            colonne.push_back(c);
            st.next();
        }
        st.close();
        tr.commit();
    } catch (...) {
        // The error may come from the commit itself, so the transaction is rolled back only if it
        // is still open. The error then goes on to the caller.
        if (tr.inTransaction()) tr.rollback();
        throw;
    }
    return colonne;
}

// Builds the whole project in memory, one list entry per line, without touching the disk or the
// database. The page number object is written in either case; NumeraPagine only sets its
// condition.
QStringList TZynGridStampa::TestoProgetto(const std::vector<TColonnaAspettoStampa>& stored) const
{
    const bool orizzontale = Orientamento == Orizzontale;
    const TPagina& p = orizzontale ? kOrizzontale : kVerticale;
    const std::vector<TColonnaStampaGriglia> colonne =
        ColonneInStampa(stored, LarghezzaUtileMillimetri(Orientamento), ForzaUltimaColonna);
    const QString font = QStringLiteral("Arial,%1,Bold=False").arg(DimensioneFont);
    const QString font12 = QStringLiteral("Arial,12,Bold=False");

    QStringList t;
    t << QStringLiteral("[List description]")
      << QStringLiteral("FileVersion=6")
      << QStringLiteral("Units=1/1000 mm")
      << QStringLiteral("UnitsPerMillimetre=1000")
      << QStringLiteral("Locale=16")
      << QStringLiteral("DefaultFont=Arial,10,Bold=False")
      << QStringLiteral("Grid=False")
      << QStringLiteral("HelpLines=False")
      << QStringLiteral("Decimals=2")
      << QStringLiteral("LineColor=0")
      << QStringLiteral("BackgroundColor=16777215");

    t << QStringLiteral("[Description]")
      << QStringLiteral("Text=") + TestoQuotatoProgetto(QStringLiteral("Stampa ") + NomeTabella);

    t << QStringLiteral("[Layout]")
      << QStringLiteral("Orientation=%1").arg(p.orientamento)
      << QStringLiteral("PaperFormat=9")
      << QStringLiteral("PaperFormatForced=True")
      << QStringLiteral("PageSize=(%1,%2)").arg(p.larghezza).arg(p.altezza);
    // Both page entries repeat the orientation and size of the layout, so they must take their
    // values from the same TPagina.
    for (const char* pagina : {"P1", "P2"}) {
        const QString k = QString::fromLatin1(pagina);
        t << k + QStringLiteral(".Orientation=%1").arg(p.orientamento)
          << k + QStringLiteral(".PaperFormat=9")
          << k + QStringLiteral(".PaperFormatForced=True")
          << k + QStringLiteral(".PageSize=(%1,%2)").arg(p.larghezza).arg(p.altezza);
    }

    t << QStringLiteral("[UserSection]");
    t << QStringLiteral("[SumVariables]");
    t << QStringLiteral("[Layer]")
      << QStringLiteral("Name=\"Base\"")
      << QStringLiteral("Condition=True");

    // The list: a header line and a data line, one column per printed column.
    t << QStringLiteral("[Object]")
      << QStringLiteral("Type=Table")
      << QStringLiteral("Name=\"Table\"")
      << QStringLiteral("Layer=\"Base\"")
      << QStringLiteral("Condition=True")
      << QStringLiteral("Position=") + rettangolo(p.tabLeft, p.tabTop, p.tabWidth, p.tabHeight)
      << QStringLiteral("DataLinesKeepTogether=True")
      << QStringLiteral("FooterLines=0")
      << QStringLiteral("GroupLines=0");
    // Writes one table line. Header and data use the same code, so that their widths and frames
    // line up; they differ in text and alignment. Titles go in as quoted text, field names as they
    // are, to be replaced by the data. Only portrait titles are centred. A forced column does not
    // wrap, whatever TroncaTesti says.
    auto riga = [&](const QString& nome, bool titoli) {
        t << nome + QStringLiteral(".Columns=%1").arg(colonne.size());
        for (size_t i = 0; i < colonne.size(); ++i) {
            const TColonnaStampaGriglia& c = colonne[i];
            // Columns are numbered from 1 in the project and from 0 in the vector.
            const QString k = nome + QStringLiteral(".Column%1.").arg(i + 1);
            // The project counts in thousandths of a millimetre: 79 mm are written as 79000.
            t << k + QStringLiteral("Width=%1").arg(c.Millimetri * 1000)
              << k + QStringLiteral("Height=10000")
              << k + QStringLiteral("Font=") + font
              << k + QStringLiteral("Fill=False")
              << k + QStringLiteral("FrameLeft=True")
              << k + QStringLiteral("FrameTop=True")
              << k + QStringLiteral("FrameRight=True")
              << k + QStringLiteral("FrameBottom=True")
              << k + QStringLiteral("LineWrap=%1").arg(TroncaTesti || c.Forzata ? 0 : 1)
              << k + QStringLiteral("Align=%1").arg(titoli ? p.allineaTitoli : 0)
              << k + QStringLiteral("Text=") + (titoli ? TestoQuotatoProgetto(c.Titolo) : campoProgetto(c.Campo));
        }
    };
    riga(QStringLiteral("HeaderLine"), true);
    riga(QStringLiteral("DataLine"), false);

    // The heading: two lines.
    t << QStringLiteral("[Object]")
      << QStringLiteral("Type=Text")
      << QStringLiteral("Name=\"Text\"")
      << QStringLiteral("Layer=\"Base\"")
      << QStringLiteral("Condition=True")
      << QStringLiteral("Position=") + rettangolo(p.intLeft, p.intTop, p.intWidth, p.intHeight)
      << QStringLiteral("Paragraphs=2")
      << QStringLiteral("Paragraph1.Font=") + font12
      << QStringLiteral("Paragraph1.Align=%1").arg(AllineamentoIntestazione == 1 ? 1 : 0)
      << QStringLiteral("Paragraph1.LineWrap=%1").arg(TroncaTesti ? 0 : 1)
      << QStringLiteral("Paragraph1.ParagraphSpacing=1")
      << QStringLiteral("Paragraph1.Text=") + TestoQuotatoProgetto(Intestazione1)
      << QStringLiteral("Paragraph2.Font=") + font12
      << QStringLiteral("Paragraph2.Align=%1").arg(AllineamentoIntestazione == 1 ? 1 : 0)
      << QStringLiteral("Paragraph2.LineWrap=%1").arg(TroncaTesti ? 0 : 1)
      << QStringLiteral("Paragraph2.ParagraphSpacing=0")
      << QStringLiteral("Paragraph2.Text=") + TestoQuotatoProgetto(Intestazione2);

    // The page number at the foot.
    t << QStringLiteral("[Object]")
      << QStringLiteral("Type=Text")
      << QStringLiteral("Name=\"Text\"")
      << QStringLiteral("Layer=\"Base\"")
      << QStringLiteral("Condition=") + vero(NumeraPagine)
      << QStringLiteral("Position=") + rettangolo(p.pagLeft, p.pagTop, p.pagWidth, p.pagHeight)
      << QStringLiteral("Paragraphs=1")
      << QStringLiteral("Paragraph1.Font=") + font12
      << QStringLiteral("Paragraph1.Align=2")
      << QStringLiteral("Paragraph1.LineWrap=1")
      << QStringLiteral("Paragraph1.Text=\"Pag. \"+Page$()+\" di \"+TotalPages$()");

    t << QStringLiteral("[UserVariables]");
    t << QStringLiteral("[Parameters]");
    return t;
}

void TZynGridStampa::ScriviProgetto() const
{
    QString errore;
    const QString cartella = plat::privateTempFolder(DirectoryTemp, &errore);
    if (cartella.isEmpty())
        throw ErroreProgettoStampa(QStringLiteral("Errore di I/O nella scrittura del file ") + NomeFile + QStringLiteral(":\n") + errore);
    const QString percorso = plat::joinPath(cartella, NomeFile);
    // A project from an earlier run of this object has the same name and must go before the new
    // file is created.
    cancellaProgetto();
    // The columns are read and the text is built before the file exists, so a database error
    // leaves no file behind.
    const QStringList righe = TestoProgetto(LeggiColonne());
    // A new file only the user can read, never through a link.
    if (!plat::createPrivateFile(percorso, &errore))
        throw ErroreProgettoStampa(QStringLiteral("Errore di I/O nella scrittura del file ") + percorso + QStringLiteral(":\n") + errore);
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw ErroreProgettoStampa(QStringLiteral("Errore di I/O nella scrittura del file ") + percorso +
                                   QStringLiteral(":\n") + f.errorString());
    // The text is collected as UTF-8 and written in one call, so that a single comparison of sizes
    // covers it.
    QByteArray testo;
    for (const QString& r : righe) testo += r.toUtf8() + '\n';
    // QFile buffers what it is given, so a full disk may show only at the flush.
    if (f.write(testo) != testo.size() || !f.flush()) {
        // The message is copied first because close() clears it.
        const QString errore = f.errorString();
        f.close();
        // A partly written project is removed, so that it cannot be taken for a complete one.
        QFile::remove(percorso);
        throw ErroreProgettoStampa(QStringLiteral("Errore di I/O nella scrittura del file ") + percorso +
                                   QStringLiteral(":\n") + errore);
    }
    f.close();
}

namespace {

// The grid print names the query, the project and the title, and the action.
TRichiestaStampa richiestaGriglia(const TZynGridStampa& job, bool design)
{
    TRichiestaStampa r;
    r.Imposta(QStringLiteral("SQLStampa"), job.SQL);
    r.Imposta(QStringLiteral("NomeReport"), job.PercorsoProgetto());
    r.Imposta(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa ") + job.NomeTabella);
    // The same request serves both uses; only the action chooses between editing the layout and
    // showing the preview.
    r.ImpostaAzione(design ? TRichiestaStampa::TAzione::EditaReportDiretto : TRichiestaStampa::TAzione::AnteprimaDiretta);
    return r;
}

} // namespace

// Gives the text of the request that Esegui would launch, without writing the project or starting
// anything.
QString TZynGridStampa::TestoRichiesta(bool design) const { return richiestaGriglia(*this, design).Testo(); }

// Writes the project, then launches the request and returns its answer. Errors from the database
// or from writing pass through to the caller, and nothing is launched then.
bool TZynGridStampa::Esegui(bool design)
{
    // Whatever happens from here on, the project does not stay behind.
    struct Pulizia {
        const TZynGridStampa& job;
        ~Pulizia()
        {
            // This destructor can run while another exception is on its way out; a second one
            // leaving it would end the program.
            try {
                job.cancellaProgetto();
            } catch (...) {
            }
        }
    } pulizia{*this};

    ScriviProgetto();
    // The project is deleted as soon as this call returns, so the file has to be read before then.
    return LanciaRichiestaStampa(Utente, richiestaGriglia(*this, design), TMessaggiKwel::StampaGriglia());
}

void TZynGridStampa::cancellaProgetto() const
{
    const QString percorso = PercorsoProgetto();
    // Without a private folder there is nothing to remove, and a folder that bears the name is
    // left alone. The result of the removal is not reported.
    if (!percorso.isEmpty() && QFileInfo(percorso).isFile()) QFile::remove(percorso);
}

} // namespace warf
