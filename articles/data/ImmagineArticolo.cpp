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
    nome.replace(QChar(0x00B4), QLatin1Char('\''));
    return nome;
}

QString CampoDelModo(int modo)
{
    switch (modo) {
    case 1: return QStringLiteral("CODICE2");
    case 2: return QStringLiteral("CODICE3");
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
    if (h == w) return QSize(H, H);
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
    tela.fill(area->palette().color(QPalette::Base));
    bool disegnata = false;
    if (EsisteFile(percorso)) {
        QImageReader lettore(PercorsoLocale(percorso));
        lettore.setDecideFormatFromContent(true);
        const QImage img = lettore.read();
        if (!img.isNull()) {
            const QSize d = DimensioniDisegno(img.size(), dim);
            if (!d.isEmpty()) {
                // Centred as the system centres it: half sizes by integer
                // division on both sides of the centre.
                const int cx = dim.width() / 2, cy = dim.height() / 2;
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
        percorso = cartella + NomeLibero(valore);
        percorso.replace(QChar(0x00B4), QLatin1Char('\''));
    } else {
        percorso = cartella + TDataModuleWarf::EscapeNomeFile(valore) + QStringLiteral(".JPG");
    }
    if (!EsisteFile(percorso) && !cartella2.isEmpty()) percorso.replace(cartella, cartella2);
    return EsisteFile(percorso) ? percorso : QString();
}

} // namespace warf::immagine
