/*
 * Works out where the tests' data folders are. The e-invoice functions all start from one
 * normalised path, so the folder that is probed is also the one the skip message names.
 */
#include "testing/core/DatiProva.h"

#include <QDir>
#include <QFileInfo>

namespace testing_support {

namespace {

QString cartellaCercata()
{
    const QString variabile = qEnvironmentVariable("WARF_FATTURAPA_DIR");
    // An empty variable counts as unset; a relative path is resolved against the current
    // directory.
    const QString c = variabile.isEmpty() ? QStringLiteral(WARF_FATTURAPA_PREDEFINITA) : variabile;
    return QDir::cleanPath(QFileInfo(c).absoluteFilePath()) + QLatin1Char('/');
}

} // namespace

// Written by the build into each test program (warf_add_test).
extern const char* const kCartellaTest;

QString CartellaTest() { return QString::fromUtf8(kCartellaTest); }

QString CartellaFatturaPA()
{
    const QString c = cartellaCercata();
    return QFileInfo::exists(c + QStringLiteral("FatturaPA_v1.2.2.xsd")) ? c : QString();
}

QString CartellaCampioniFatturaPA()
{
    const QString c = CartellaFatturaPA();
    // Without this check a missing folder would turn into the relative path "samples/".
    return c.isEmpty() ? QString() : c + QStringLiteral("samples/");
}

QString MotivoSenzaFatturaPA()
{
    return QStringLiteral("Schemi ufficiali della fattura elettronica assenti in %1: controllo saltato "
                          "(WARF_FATTURAPA_DIR indica un'altra cartella)")
        .arg(cartellaCercata());
}

} // namespace testing_support
