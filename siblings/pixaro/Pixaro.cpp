// Pixaro: the image helper program of the article pictures.
//
//   Pixaro WATERMARK O=<picture> W=<watermark> [D=<destination>] Q=<1-100> [H=<pixels>]
//     the picture, brought to a height of H pixels when given, with the
//     watermark stretched over it and blended, written as a JPEG of quality Q
//     to D, or over the picture when D is absent.
//     Exit codes: 0 done; 401 the watermark could not be read or fitted to the
//     picture; 402 it could not be applied; 403 the output file could not be
//     written; 404 the picture could not be read or resized.
//   Pixaro PNG_TO_JPG O=<png> D=<jpeg>
//     the JPEG file D from the PNG O, which stays in place. Exit codes: 0
//     done; 301 the conversion failed.
//
// An exit status keeps eight bits: 401 .. 404 and 301 reach the caller as
// 145 .. 148 and 45, which the module's runner reads back. Any other
// command or a missing argument exits with 2. Output files are
// written under a temporary name beside the destination and renamed into
// place, so that a failure never leaves half a picture under its name.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QSaveFile>

namespace {

QMap<QString, QString> argomenti(const QStringList& args)
{
    QMap<QString, QString> m;
    for (int i = 2; i < args.size(); ++i) {
        const int uguale = int(args[i].indexOf(QLatin1Char('=')));
        if (uguale > 0) m.insert(args[i].left(uguale).toUpper(), args[i].mid(uguale + 1));
    }
    return m;
}

QImage leggi(const QString& percorso)
{
    QImageReader r(percorso);
    r.setAutoTransform(true);
    return r.read();
}

bool scriviJpeg(const QImage& img, const QString& destinazione, int qualita)
{
    QSaveFile f(destinazione);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (!img.save(&f, "JPG", qualita)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

int watermark(const QMap<QString, QString>& a)
{
    const QString origine = a.value(QStringLiteral("O")), segno = a.value(QStringLiteral("W"));
    if (origine.isEmpty() || segno.isEmpty()) return 2;
    bool ok = true;
    const int qualita = a.contains(QStringLiteral("Q")) ? a.value(QStringLiteral("Q")).toInt(&ok) : 100;
    if (!ok || qualita < 1 || qualita > 100) return 2;
    const int altezza = a.value(QStringLiteral("H")).toInt();

    QImage img = leggi(origine);
    if (img.isNull()) return 404;
    if (altezza > 0 && altezza != img.height()) {
        img = img.scaledToHeight(altezza, Qt::SmoothTransformation);
        if (img.isNull()) return 404;
    }
    img = img.convertToFormat(QImage::Format_RGB32);
    QImage filigrana = leggi(segno);
    if (filigrana.isNull()) return 401;
    filigrana = filigrana.scaled(img.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (filigrana.isNull()) return 401;
    {
        QPainter p;
        if (!p.begin(&img)) return 402;
        // A watermark with transparency is laid on as it is; a solid one is
        // blended at a third of its strength.
        if (!filigrana.hasAlphaChannel()) p.setOpacity(0.35);
        p.drawImage(0, 0, filigrana);
        if (!p.end()) return 402;
    }
    const QString destinazione = a.value(QStringLiteral("D"), origine);
    return scriviJpeg(img, destinazione.isEmpty() ? origine : destinazione, qualita) ? 0 : 403;
}

int pngToJpg(const QMap<QString, QString>& a)
{
    const QString origine = a.value(QStringLiteral("O")), destinazione = a.value(QStringLiteral("D"));
    if (origine.isEmpty() || destinazione.isEmpty()) return 2;
    QImage img = leggi(origine);
    if (img.isNull()) return 301;
    // JPEG has no transparency: the picture lies on white.
    QImage piatta(img.size(), QImage::Format_RGB32);
    piatta.fill(Qt::white);
    {
        QPainter p(&piatta);
        p.drawImage(0, 0, img);
    }
    return scriviJpeg(piatta, destinazione, 100) ? 0 : 301;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    const QString comando = args[1].toUpper();
    const QMap<QString, QString> a = argomenti(args);
    if (comando == QStringLiteral("WATERMARK")) return watermark(a);
    if (comando == QStringLiteral("PNG_TO_JPG")) return pngToJpg(a);
    return 2;
}
