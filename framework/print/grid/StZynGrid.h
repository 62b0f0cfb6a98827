#pragma once
// The print of a configurable grid: the visible columns of the grid's stored
// layout, in their order and widths, with their titles, over the rows of the
// window's current query.
//
// The module draws nothing itself: TZynGridStampa writes a list project for
// the report library as a text file ("report" folder of the program folder),
// hands the library a print request naming the query, the project and the
// title, and deletes the project once the library returned (also when the
// call failed, and when the job is destroyed).
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace plat {
class Database;
}

namespace warf {

// A column of the stored layout, as the print reads it.
struct TColonnaAspettoStampa {
    QString Campo;         // NOMECAMPO
    QString Titolo;        // NOMECOLONNA
    double Larghezza = 0;  // LARGHEZZA, pixels
};

// A column as it goes into the project.
struct TColonnaStampaGriglia {
    QString Campo;
    QString Titolo;
    int Millimetri = 0;
    bool Forzata = false;  // the last column, cut to the remaining width
};

// Pixels to whole millimetres: divided by 3.7795, rounded to the nearest
// whole number with halves to the even neighbour.
int MillimetriDaPixel(double pixel);

// The usable width of the page in millimetres: 195 portrait, 282 landscape.
int LarghezzaUtileMillimetri(const QString& orientamento);

// The columns that fit in `larghezzaUtile` millimetres, taken in order while
// their running total stays within it. The first column that does not fit
// ends the list; with `forzaUltima` it is taken too, with the width that is
// left (a column with no width left at all is not written).
std::vector<TColonnaStampaGriglia> ColonneInStampa(const std::vector<TColonnaAspettoStampa>& colonne, int larghezzaUtile,
                                            bool forzaUltima);

// A text as a quoted constant of the project's expressions: "..." as it is;
// a double quote or a control character inside it is joined in as Chr$(n),
// so that no title or heading can end the constant early or break the line.
QString TestoQuotatoProgetto(const QString& testo);

// Writing the project failed (missing folder, no write access, ...).
class ErroreProgettoStampa : public std::runtime_error {
public:
    explicit ErroreProgettoStampa(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& testo() const { return testo_; }
private:
    QString testo_;
};

class TZynGridStampa {
public:
    static inline const QString Verticale = QStringLiteral("VERTICALE");
    static inline const QString Orizzontale = QStringLiteral("ORIZZONTALE");

    // The project file name is fixed here: "StZynGrid_" + the creation time
    // as yyyyMMddhhmmsszzz + "_" + random characters + ".LST" (two jobs of
    // the same millisecond never share it).
    TZynGridStampa();
    // Deletes the project file when it is still there.
    ~TZynGridStampa();
    TZynGridStampa(const TZynGridStampa&) = delete;
    TZynGridStampa& operator=(const TZynGridStampa&) = delete;

    // ------------------------------------------------ filled by the grid
    QString NomeFile;
    int CodiceProgetto = 0;
    int Situazione = 0;
    int Utente = 0;
    QString NomeTabella;
    QString SQL;
    QString DirectoryBin;
    // Where the private folder of the project is made: empty for the
    // system's temporary folder.
    QString DirectoryTemp;
    plat::Database* Database = nullptr;
    // The layout table the grid stores its columns in.
    QString TabellaAspetto = QStringLiteral("STOASP1");

    // ------------------------------------------------ from the dialog
    QString Intestazione1, Intestazione2;
    int AllineamentoIntestazione = 0;   // 0 left, 1 centred
    QString Orientamento = Verticale;
    int DimensioneFont = 10;            // 6, 8, 10, 12
    bool NumeraPagine = false;
    bool TroncaTesti = false;
    bool ForzaUltimaColonna = false;

    // The full path of the project: the user's private temporary folder
    // (plat::privateTempFolder of DirectoryTemp) and NomeFile; empty when
    // there is no such folder. The file is created there with mode 0600.
    QString PercorsoProgetto() const;

    // The visible columns of the stored layout, in order of position.
    std::vector<TColonnaAspettoStampa> LeggiColonne() const;
    // The project text for these stored columns, one entry per line.
    QStringList TestoProgetto(const std::vector<TColonnaAspettoStampa>& colonne) const;
    // Reads the columns and writes the project (replacing a file of that
    // name). Throws ErroreProgettoStampa when the file cannot be written and
    // plat::DbError when the layout cannot be read.
    void ScriviProgetto() const;

    // The request text for the preview or the designer.
    QString TestoRichiesta(bool design) const;

    // Writes the project, sends the request with the preview or the
    // designer, then deletes the project whatever happened. The library's
    // errors are shown as the grid print shows them (a missing library is
    // silent); errors writing the project are thrown as above, after the
    // file is removed. True when the library did the request.
    bool Anteprima() { return Esegui(false); }
    bool EditaReport() { return Esegui(true); }
    bool Esegui(bool design);

private:
    void cancellaProgetto() const;
};

} // namespace warf
