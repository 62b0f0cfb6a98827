// The cancellation of an article's launch in a customer order.
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "platform/ui/Messages.h"

namespace warf {

// The launch is removed from LANCI and from BARCODEUNICILAV as one job. An article with no
// matching rows still gives true, because the number of deleted rows is not looked at; false means
// that an exception was shown to the user.
bool TDataModuleVelmoElab::AnnullaLancio(const QString& idOrdC, const QString& codiceArticolo, const QString& estensione)
{
    TTabXForm* ctx = Contesto();
    // Both statements share these parameters. The extension is trimmed here and a NULL column is
    // compared as empty text, so an article without extension matches either way it was stored.
    const ParametriSql p{{QStringLiteral("ORDINE"), idOrdC.toLongLong()},
                         {QStringLiteral("CODICE"), codiceArticolo},
                         {QStringLiteral("ESTENSIONE"), estensione.trimmed()}};
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        ambito.Esegui(QStringLiteral("DELETE FROM LANCI WHERE ORDINE = :ORDINE AND CODICEARTICOLO = :CODICE AND "
                                     "COALESCE(ESTENSIONECODICE, '') = :ESTENSIONE"),
                      p);
        ambito.Esegui(QStringLiteral("DELETE FROM BARCODEUNICILAV WHERE ORDINE = :ORDINE AND CODICEARTICOLO = :CODICE AND "
                                     "COALESCE(ESTENSIONECODICEARTICOLO, '') = :ESTENSIONE"),
                      p);
        // Reached only when both deletions ran: an exception in either one skips the confirmation.
        ambito.Conferma();
        return true;
    } catch (const ErroreScrittura& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'annullamento del lancio\r") + e.testo(), plat::MsgType::Error,
                         plat::mbOK);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'annullamento del lancio\r") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
    }
    return false;
}

} // namespace warf
