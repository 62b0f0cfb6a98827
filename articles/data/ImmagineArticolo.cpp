/*
 * Finds, scales and draws an article's picture, and maintains the tag in the notes that can name
 * its file. FileImmagine turns a mode and a value into an existing path, which DisegnaImmagine
 * loads, fits through DimensioniDisegno and paints on a label. For writing, ScriviTagImmagine
 * relies on the positions from TagImmagine and reports an outcome that MessaggioTagImmagine puts
 * into words. The functions share the tag's opening text and no changing state.
 */
#include "articles/data/ImmagineArticolo.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "platform/files/Files.h"
#include "warehouse/data/DMWarf.h"

namespace warf::immagine {

namespace {
const QString kTag = QStringLiteral("<Immagine=");

// A tenth off, rounded to the nearest whole number (halves to even, as the
// system's rounding does).
int menoUnDecimo(int v) { return int(std::nearbyint(double(v) - double(v) * 0.1)); }
} // namespace

QString NomeLibero(const QString& note, bool* trovato)
{
    const int inizio = note.indexOf(kTag);
    if (trovato) *trovato = inizio >= 0;
    if (inizio < 0) return QString();
    const int da = inizio + kTag.size();
    const int fine = note.indexOf(QLatin1Char('>'), da);
    QString nome = fine >= 0 ? note.mid(da, fine - da) : note.mid(da, note.size() - da - 1);
    // Stored notes carry "´" in place of the apostrophe, so the real character is put back before
    // the name is used for a file.
    nome.replace(QChar(0x00B4), QLatin1Char('\''));
    return nome;
}

QString CampoDelModo(int modo)
{
    switch (modo) {
    case 1: return QStringLiteral("CODICE2");
    case 2: return QStringLiteral("CODICE3");
    // Modes 3 to 8 map to CLASSIFICAZIONE1 to CLASSIFICAZIONE6. Mode 9 has no column of its own
    // because FileImmagine takes the name from the tag in the notes.
    case 3: case 4: case 5: case 6: case 7: case 8: return QStringLiteral("CLASSIFICAZIONE%1").arg(modo - 2);
    case 9: return QString();
    default: return QStringLiteral("CODICE");
    }
}

QString PercorsoLocale(const QString& percorso)
{
    return plat::findPathNoCase(plat::toLocalPath(percorso));
}

bool EsisteFile(const QString& percorso)
{
    if (percorso.isEmpty()) return false;
    return QFileInfo(PercorsoLocale(percorso)).isFile();
}

QSize DimensioniDisegno(const QSize& immagine, const QSize& area)
{
    const int W = area.width(), H = area.height();
    int w = immagine.width(), h = immagine.height();
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0) return QSize();
    if (h <= H && w <= W) return QSize(w, h);
    // A square picture that is too large skips the loop and takes the area's height: 500x500 in
    // 300x200 becomes 200x200.
    if (h == w) return QSize(H, H);
    // Both sides must end strictly below the area, and each is rounded by itself, so proportions
    // are kept only approximately. A 400x200 picture in 300x200 goes through 360x180 and 324x162
    // to 292x146.
    while (!(h < H && w < W)) {
        const int h2 = menoUnDecimo(h), w2 = menoUnDecimo(w);
        // A side of a pixel or two no longer shrinks: stop rather than spin.
        if (h2 == h && w2 == w) break;
        h = h2;
        w = w2;
    }
    return QSize(w, h);
}

bool DisegnaImmagine(QLabel* area, const QString& percorso)
{
    const QSize dim = area->size();
    if (dim.width() <= 0 || dim.height() <= 0) return false;
    QPixmap tela(dim);
    // The background is painted first and set on the label even when no picture can be read, so
    // the previous article's picture does not stay visible.
    tela.fill(area->palette().color(QPalette::Base));
    bool disegnata = false;
    if (EsisteFile(percorso)) {
        QImageReader lettore(PercorsoLocale(percorso));
        // The content decides the format, since a file ending in .JPG may hold another kind of
        // image.
        lettore.setDecideFormatFromContent(true);
        const QImage img = lettore.read();
        if (!img.isNull()) {
            const QSize d = DimensioniDisegno(img.size(), dim);
            if (!d.isEmpty()) {
                // Centred as the system centres it: half sizes by integer
                // division on both sides of the centre.
                const int cx = dim.width() / 2, cy = dim.height() / 2;
                // The second point belongs to the rectangle, hence the -1: a width of 292 in an
                // area of 300 covers columns 4 to 295. An odd size loses one pixel, 101 being
                // drawn as 100.
                const QRect r(QPoint(cx - d.width() / 2, cy - d.height() / 2),
                              QPoint(cx + d.width() / 2 - 1, cy + d.height() / 2 - 1));
                QPainter p(&tela);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(r, img);
                disegnata = true;
            }
        }
    }
    area->setPixmap(tela);
    return disegnata;
}

QString FileImmagine(const QString& cartella, const QString& cartella2, int modo, const QString& valore)
{
    if (cartella.isEmpty()) return QString();
    QString percorso;
    if (modo == 9) {
        // Folder and name are simply joined, so `cartella` must bring its own final separator.
        // Here `valore` is the whole notes text; without a tag the path is just the folder, which
        // EsisteFile refuses because it is not a file.
        percorso = cartella + NomeLibero(valore);
        percorso.replace(QChar(0x00B4), QLatin1Char('\''));
    } else {
        percorso = cartella + TDataModuleWarf::EscapeNomeFile(valore) + QStringLiteral(".JPG");
    }
    // The second folder is tried only when the first has no such file, and the new path is checked
    // again before it is returned.
    if (!EsisteFile(percorso) && !cartella2.isEmpty()) percorso.replace(cartella, cartella2);
    return EsisteFile(percorso) ? percorso : QString();
}

// ---------------------------------------------------------------- the free-name tag

std::vector<std::pair<int, int>> TagImmagine(const QString& note, bool* aperto)
{
    std::vector<std::pair<int, int>> tag;
    if (aperto) *aperto = false;
    int da = 0;
    for (;;) {
        const int inizio = note.indexOf(kTag, da);
        if (inizio < 0) break;
        const int fine = note.indexOf(QLatin1Char('>'), inizio + kTag.size());
        if (fine < 0) {
            if (aperto) *aperto = true;
            break;
        }
        // Each pair holds the positions of "<" and ">", both part of the tag: "ab<Immagine=X>"
        // gives 2 and 13. The search resumes after ">", so pairs are in order and never overlap.
        tag.emplace_back(inizio, fine);
        da = fine + 1;
    }
    return tag;
}

EsitoTagImmagine ScriviTagImmagine(const QString& note, const QString& nome, bool sovrascrivi, QString& risultato)
{
    // An angle bracket inside the name would make TagImmagine find the wrong end when the notes
    // are read back.
    if (nome.trimmed().isEmpty() || nome.contains(QLatin1Char('<')) || nome.contains(QLatin1Char('>')))
        return EsitoTagImmagine::NomeNonValido;
    bool aperto = false;
    const auto tag = TagImmagine(note, &aperto);
    const QString nuovo = kTag + nome + QLatin1Char('>');
    if (tag.empty()) {
        // A "<Immagine=" still open would swallow the tag appended after it.
        if (aperto) return EsitoTagImmagine::TagAperto;
        risultato = note + nuovo;
        return EsitoTagImmagine::Aggiunto;
    }
    // Permission to overwrite is checked before the number of tags, and `risultato` is written
    // only when a tag is added or replaced; on a refusal it keeps its earlier content.
    if (!sovrascrivi) return EsitoTagImmagine::NonSovrascrivibile;
    if (tag.size() > 1) return EsitoTagImmagine::TroppiTag;
    const auto [inizio, fine] = tag.front();
    risultato = note.left(inizio) + nuovo + note.mid(fine + 1);
    return EsitoTagImmagine::Sostituito;
}

QString MessaggioTagImmagine(EsitoTagImmagine esito)
{
    switch (esito) {
    case EsitoTagImmagine::NonSovrascrivibile:
        return QStringLiteral("All'articolo risulta già associata un´immagine e non risulta abilitato il flag di sovrascrittura");
    case EsitoTagImmagine::TroppiTag:
        return QStringLiteral("Ci sono tante immagini già specificate nelle note dell´articolo. Non posso decidere quale "
                              "sovrascrivere");
    case EsitoTagImmagine::TagAperto:
        return QStringLiteral("Attenzione: nelle note dell'articolo c'è un tag <Immagine= senza la chiusura \">\": correggere le "
                              "note prima di associare l'immagine");
    case EsitoTagImmagine::NomeNonValido:
        return QStringLiteral("Attenzione: il nome dell'immagine non può essere vuoto né contenere i caratteri < e >");
    default: return QString();
    }
}

QString NomeRelativoImmagine(const QString& cartella, const QString& scelto)
{
    auto normale = [](QString p) { return p.replace(QLatin1Char('\\'), QLatin1Char('/')).toUpper(); };
    // The closing separator keeps a folder "C:\Foto" from matching "C:\Foto2\a.jpg". Slashes and
    // case are levelled for the comparison only; "c:/foto/sub/a.jpg" gives "SUB/A.JPG", with the
    // separators as chosen.
    const QString base = normale(plat::withTrailingSeparator(cartella));
    const QString percorso = normale(scelto);
    if (base.isEmpty() || !percorso.startsWith(base)) return QString();
    const QString relativo = scelto.mid(base.size()).toUpper();
    if (!plat::staysInsideFolder(relativo)) return QString();
    return relativo;
}

bool NomeFileImmagineSicuro(const QString& nome)
{
    if (!plat::staysInsideFolder(nome)) return false;
    // Stricter than NomeRelativoImmagine, which accepts subfolders: "SUB/A.JPG" is refused here
    // because the name may contain no separator of either kind.
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) && nome.trimmed() != QLatin1String(".");
}

} // namespace warf::immagine
