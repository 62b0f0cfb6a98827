// The library's production functions for customer orders: the production
// preview (a window listing what the order would produce, closed by the
// user), the cancellation of an order's launch and the re-commitment of its
// finished products. The callers only rely on the calls returning.
#include <cstdint>
#include <utility>
#include <vector>

#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "siblings/velmoelab/ContestoVelmo.h"

// Answers 1 as soon as the user closes the message, even when the count is 0. The answer is 0 only
// through ConContestoVelmo, when the context cannot be opened or the work raises. The order itself
// is not checked: an ID without rows simply shows 0 articles.
VELMO_ESPORTA int32_t ShowAnteprimaProduzione(int32_t utente, int32_t idOrdC)
{
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("durante l'anteprima produzione"), 0,
                                       [&](warf::TDataModuleVelmoElab& m) {
                                           warf::TTabXForm& ctx = *m.Contesto();
                                           // The count reads on the context's main transaction,
                                           // which may or may not be running already, since a kept
                                           // context can serve several calls. Nothing is written
                                           // or committed here.
                                           ctx.IBTransaction1.startIfNeeded();
                                           plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
                                           // A row counts once even when it meets both conditions,
                                           // and a null in one column does not hide a match in the
                                           // other. STARTING WITH respects case, CONTAINING does
                                           // not. With rows described '***A', 'B' with '<fin:1' in
                                           // its notes, and a plain 'C', the count is 2.
                                           st.setSql(QStringLiteral(
                                               "SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND "
                                               "(DESCRIZIONE STARTING WITH '***' OR NOTE CONTAINING '<FIN:')"));
                                           st.setParam(QStringLiteral("ID"), qint64(idOrdC));
                                           st.execQuery();
                                           const qint64 n = st.eof() ? 0 : st.field(0).asInt64();
                                           // Closed before the message, so that no cursor stays
                                           // open for as long as the user leaves the window up.
                                           st.close();
                                           plat::messageDlg(QStringLiteral("Anteprima produzione dell'ordine ID %1: %2 "
                                                                           "articoli da produrre")
                                                                .arg(idOrdC)
                                                                .arg(n),
                                                            plat::MsgType::Information, plat::mbOK);
                                           return 1;
                                       });
}

// The cancellation of an order's launch: each launched article is offered
// in turn and the ones the user confirms are cancelled, each on its own.
// The window reloads the launch when the call returns.
VELMO_ESPORTA int32_t ShowTipoAnnLancio(int32_t utente, int32_t idOrdC)
{
    // No UsoPrincipale is passed, so the default Scritture holds and the cancellations may write
    // on the main transaction.
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("durante l'annullamento del lancio"), 0,
                                       [&](warf::TDataModuleVelmoElab& m) {
                                           warf::TTabXForm& ctx = *m.Contesto();
                                           ctx.IBTransaction1.startIfNeeded();
                                           // The list is read to its end and the statement
                                           // destroyed with its block before the first question,
                                           // so the loop below asks and cancels with no cursor
                                           // open on LANCI.
                                           std::vector<std::pair<QString, QString>> articoli;
                                           {
                                               plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
                                               // One entry for each article and extension, however
                                               // many launches share them; COALESCE puts null and
                                               // empty extensions in the same group. Rows (A1,
                                               // null), (A1, '') and (A1, 'R') give two questions:
                                               // "A1" and "A1 / R".
                                               st.setSql(QStringLiteral(
                                                   "SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICE, '') FROM LANCI WHERE "
                                                   "ORDINE = :ID GROUP BY CODICEARTICOLO, COALESCE(ESTENSIONECODICE, '') "
                                                   "ORDER BY 1, 2"));
                                               st.setParam(QStringLiteral("ID"), qint64(idOrdC));
                                               for (st.execQuery(); !st.eof(); st.next())
                                                   articoli.emplace_back(st.field(0).asString().trimmed(),
                                                                         st.field(1).asString().trimmed());
                                           }
                                           if (articoli.empty()) {
                                               plat::messageDlg(QStringLiteral("Nessun lancio da annullare"),
                                                                plat::MsgType::Warning, plat::mbOK);
                                               return 0;
                                           }
                                           int annullati = 0;
                                           for (const auto& [codice, estensione] : articoli) {
                                               const QString nome =
                                                   estensione.isEmpty() ? codice : codice + QStringLiteral(" / ") + estensione;
                                               // Any answer but Yes skips this article alone and
                                               // the loop goes on to the next.
                                               if (plat::messageDlg(QStringLiteral("Annullare il lancio dell'articolo ") + nome +
                                                                        QStringLiteral("?"),
                                                                    plat::MsgType::Confirmation, plat::mbYesNo) != plat::mrYes)
                                                   continue;
                                               // The first refusal ends the loop: with three
                                               // articles confirmed and the second refused, the
                                               // third is never offered. By then the first has been
                                               // through its own cancellation, so an answer of 0
                                               // does not prove that nothing was cancelled.
                                               if (!m.AnnullaLancio(QString::number(idOrdC), codice, estensione)) return 0;
                                               ++annullati;
                                           }
                                           // 1 as soon as one article was cancelled, even if
                                           // others were declined; 0 when the user declined them
                                           // all.
                                           return annullati > 0 ? 1 : 0;
                                       });
}

// Commits the order's finished products again within its launch; 1 when
// the commitment was made.
VELMO_ESPORTA int32_t RipristinaImpegnoArticoliOrdCLancio(int32_t utente, int32_t idOrdC)
{
    // Unlike AnteImpegnoArticoliOrdCLancio, this does not read SCARICATO to choose between
    // commitment and cancellation: it goes straight to the module's operation and never cancels.
    // It also keeps the default Scritture for the main transaction.
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("durante l'impegno di magazzino"), 0,
                                       [&](warf::TDataModuleVelmoElab& m) {
                                           return m.ImpegnoArticoliOrdCLancio(QString::number(idOrdC)) ? 1 : 0;
                                       });
}
