/*
 * Runs the external image program and turns its outcome into messages for the user. A tool checks
 * its files, builds the argument list, hands it to a TPixaro and translates the code that comes
 * back, where 0 is the only success. Failures travel as EPixaro, so a normal return means that the
 * program reported success. The checks come first, so a wrong path gets its own message without a
 * process being started.
 */
#include "articles/data/Pixaro.h"

#include <QDir>
#include <QFileInfo>

#include "platform/process/Process.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {

QString tra(const QString& t) { return QStringLiteral("\"") + t + QStringLiteral("\""); }

// Tells an empty path from a missing file; a folder at that path is refused too, since isFile is
// false for it.
void controllaImmagine(const QString& immagine)
{
    if (immagine.isEmpty()) throw EPixaro(QStringLiteral("Immagine non specificata"));
    if (!QFileInfo(immagine).isFile()) throw EPixaro(QStringLiteral("Immagine ") + tra(immagine) + QStringLiteral(" non trovata"));
}

// Only the folder has to exist, as the file may be yet to be created. An empty destination passes
// because the watermark then overwrites the picture; the PNG conversion refuses it before calling
// this.
void controllaDestinazione(const QString& destinazione)
{
    if (destinazione.isEmpty()) return;
    const QString cartella = QFileInfo(destinazione).absolutePath();
    if (!QFileInfo(cartella).isDir())
        throw EPixaro(QStringLiteral("Percorso di destinazione ") + tra(cartella) + QStringLiteral(" non trovato"));
}

} // namespace

QString TPixaro::Programma() { return QDir(plat::programFolder()).filePath(QStringLiteral("Pixaro")); }

int TPixaro::Esegui() const
{
    const QString programma = Programma();
    if (!QFileInfo(programma).isFile()) throw EPixaro(QStringLiteral("Utility \"Pixaro.exe\" non trovata"));
    const plat::ProcessResult r = plat::runProgram(programma, Argomenti);
    if (!r.started) throw EPixaro(QStringLiteral("Errore generico durante l'esecuzione di ") + tra(programma));
    // A run that started but did not finish gives -1, which matches no code of the two tools and
    // so ends in their general message.
    if (!r.finished) return -1;
    // An exit status is eight bits here: the helper's codes above 255 arrive
    // as their remainder, read back into the codes the callers know.
    switch (r.exitCode) {
    // The remainders are 145 to 148 for 401 to 404, and 45 for 301. A status of 145 is therefore
    // read as 401, and a new code above 255 needs a case here with a remainder that no other code
    // uses.
    case 401 % 256: return 401;
    case 402 % 256: return 402;
    case 403 % 256: return 403;
    case 404 % 256: return 404;
    case 301 % 256: return 301;
    default: return r.exitCode;
    }
}

QStringList TWatermarkTool::Argomenti() const
{
    QStringList a = {QStringLiteral("WATERMARK"), QStringLiteral("O=") + Immagine, QStringLiteral("W=") + Watermark};
    if (!Destinazione.isEmpty()) a << QStringLiteral("D=") + Destinazione;
    a << QStringLiteral("Q=") + QString::number(Qualita);
    if (PixelAltezza > 0) a << QStringLiteral("H=") + QString::number(PixelAltezza);
    return a;
}

void TWatermarkTool::Esegui() const
{
    controllaImmagine(Immagine);
    if (Watermark.isEmpty()) throw EPixaro(QStringLiteral("Watermark non specificato"));
    if (!QFileInfo(Watermark).isFile()) throw EPixaro(QStringLiteral("Watermark ") + tra(Watermark) + QStringLiteral(" non trovato"));
    controllaDestinazione(Destinazione);
    if (Qualita < 1 || Qualita > 100) throw EPixaro(QStringLiteral("Qualità può assumere un valore da 1 a 100"));
    TPixaro p;
    p.Argomenti = Argomenti();
    switch (p.Esegui()) {
    case 0: return;
    case 401:
        throw EPixaro(QStringLiteral("Fallito il ridimensionamento del watermark ") + tra(Watermark) +
                      QStringLiteral(" per adattarlo all'immagine ") + tra(Immagine));
    case 402:
        throw EPixaro(QStringLiteral("Fallita l'aggiunta del watermark ") + tra(Watermark) + QStringLiteral(" all'immagine ") +
                      tra(Immagine));
    case 403:
        // One code covers both ways of writing: without a destination the picture itself was the
        // target, so the message names that file instead.
        if (!Destinazione.isEmpty()) throw EPixaro(QStringLiteral("Fallita la creazione del file ") + tra(Destinazione));
        throw EPixaro(QStringLiteral("Fallita la sovrascrittura del file ") + tra(Immagine));
    case 404: throw EPixaro(QStringLiteral("Fallito il ridimensionamento dell'immagine ") + tra(Immagine));
    default: throw EPixaro(QStringLiteral("Operazione fallita"));
    }
}

void TPngToJpgTool::Esegui() const
{
    controllaImmagine(Immagine);
    if (Destinazione.isEmpty()) throw EPixaro(QStringLiteral("Destinazione non specificata"));
    controllaDestinazione(Destinazione);
    TPixaro p;
    p.Argomenti = {QStringLiteral("PNG_TO_JPG"), QStringLiteral("O=") + Immagine, QStringLiteral("D=") + Destinazione};
    const int esito = p.Esegui();
    if (esito == 0) return;
    if (esito == 301) throw EPixaro(QStringLiteral("Fallita la conversione del file ") + tra(Immagine));
    throw EPixaro(QStringLiteral("Operazione fallita"));
}

} // namespace warf
