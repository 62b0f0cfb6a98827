#include "siblings/velmoelab/ContestoVelmo.h"

#include <QApplication>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace velmoelab {

namespace {

void mostraErrore(const QString& cosa, const QString& testo)
{
    QString m = QStringLiteral("Errore interno");
    if (!cosa.isEmpty()) m += QLatin1Char(' ') + cosa;
    if (!testo.isEmpty()) m += QStringLiteral("\r\n") + testo;
    plat::messageDlg(m, plat::MsgType::Error, plat::mbOK);
}

} // namespace

int ConContestoVelmo(int utente, const QString& cosa, int seFallisce,
                     const std::function<int(warf::TDataModuleVelmoElab&)>& lavoro)
{
    try {
        plat::setLibraryFormats();
        // The cells the modules read their context and each other through
        // live on this frame; the modules are freed before the context.
        warf::TTabXForm* contesto = nullptr;
        std::unique_ptr<warf::TTabXForm> contestoProprio(new warf::TTabXForm(qApp, 0));
        contesto = contestoProprio.get();
        contesto->SetUserPerNum(utente);
        contesto->Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(),
                            contesto->CaricaParametro(QStringLiteral("Archivio")), QString(), QString(), QString(),
                            QString(), QString::number(utente));
        contesto->Inserisci(QStringLiteral("QRV"), QStringLiteral("BinDir"), QString(),
                            contesto->CaricaParametro(QStringLiteral("Directory bin")), QString(), QString(), QString(),
                            QString(), QString::number(utente));
        contesto->IBDatabase1.disconnect();
        if (!contesto->ConnettiDatabase1(QStringLiteral("Archivio")) || !contesto->IBDatabase1.connected())
            return seFallisce;

        warf::TDataModuleLert* documenti = nullptr;
        auto documentiPropri = std::make_unique<warf::TDataModuleLert>(&contesto);
        documenti = documentiPropri.get();
        auto modulo = std::make_unique<warf::TDataModuleVelmoElab>(&contesto);
        modulo->ModuloDocumenti = &documenti;
        modulo->ModuloMagazzino = &documenti->ModuloMagazzino;
        const int risposta = lavoro(*modulo);
        modulo.reset();
        documentiPropri.reset();
        return risposta;
    } catch (const std::exception& e) {
        mostraErrore(cosa, QString::fromUtf8(e.what()));
    } catch (...) {
        mostraErrore(cosa, QString());
    }
    return seFallisce;
}

} // namespace velmoelab
