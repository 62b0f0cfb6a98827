/*
 * Prepares the company for the receipt service's test environment, in one transaction that is
 * committed at the end. The OPENAPI_INI row is written only when no TEST row exists, then the
 * settings go through Scrittura, which keeps those already there. Just the receipt channel may be
 * overwritten, when the environment variable asks for it.
 */
#include "demo/ScontriniElettroniciDemo.h"

#include <QDir>
#include <QFileInfo>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"

namespace warfdemo {

namespace {

bool esiste(Scrittura& w, const QString& sql, const ParametriSql& p) { return w.riga(sql, p).has_value(); }

// The installation's exchange folder of the receipt helper, beside the
// company folder.
QString cartellaScambi(const plat::Database& ditta)
{
    QString archivio = ditta.databaseName;
    // A colon at index 1 is a drive letter ("C:/dati/x.fdb") and stays; from index 2 on, the text
    // before it is a server name. "srv:/app/ditta/x.fdb" thus gives "/app/tmp/openapi".
    const int duepunti = archivio.indexOf(QLatin1Char(':'));
    if (duepunti > 1) archivio = archivio.mid(duepunti + 1);   // "server:path"
    return QDir::cleanPath(QFileInfo(archivio).absolutePath() + QStringLiteral("/../tmp/openapi"));
}

} // namespace

void PreparaScontriniElettroniciDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (!esiste(w, QStringLiteral("SELECT 1 FROM OPENAPI_INI WHERE AMBIENTE = 'TEST'"), {}))
        // The token the local receipt service of testing/ takes by default.
        w.inserisci("OPENAPI_INI", {{QStringLiteral("AMBIENTE"), QStringLiteral("TEST")},
                                    {QStringLiteral("AZIENDA_NOME"), QStringLiteral("Ditta dimostrativa")},
                                    {QStringLiteral("AZIENDA_FISCALID"), QStringLiteral("01234567897")},
                                    {QStringLiteral("APITOKEN_VALORE"), QStringLiteral("tok-prova-0123456789-ABCD")}});
    const QString scambi = cartellaScambi(ditta);
    QDir().mkpath(scambi);
    w.impostazione(QStringLiteral("OpenAPI_Ambiente"), QStringLiteral("TEST"));
    w.impostazione(QStringLiteral("OpenAPI_DirJson"), scambi);
    const QString canale = qEnvironmentVariable("WARF_DEMO_TIPOSCONTRINI").trimmed();
    // Unset or other text leaves the channel alone; "0" or "1" replaces a stored value.
    if (canale == QLatin1String("0") || canale == QLatin1String("1"))
        w.impostazione(QStringLiteral("TipoScontrini"), canale, QVariant(), true);
    tr.commit();
}

} // namespace warfdemo
