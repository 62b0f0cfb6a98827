/*
 * Collects the articles that have exceptions into a TIntEccezDocForm and shows it modally, for the
 * rows of a table or for one article. Both ways keep the same order: ContaEccezioni gives the
 * number, AggiungiArticoloInMemoria lists the article when it is above zero, EditArtQChange is
 * called once the list is filled, then showModal, after which DisabilitaEccezioni holds the user's
 * choice.
 */
#include "documents/core/rows/RiepilogoEccezioni.h"

#include <QSet>

#include "documents/core/eccezioni/IntEccezDocForm.h"
#include "platform/data/MemTable.h"

namespace warf {

bool RiepilogoEccezioniRighe(QWidget* padre, TDataModuleLert& dm, plat::MemTable& righe, const QString& persona,
                             const QString& dataDoc, const QString& tipo, bool& disabilitate)
{
    if (righe.isEmpty()) return false;
    TIntEccezDocForm f(padre, dm, persona, dataDoc, tipo);
    const int posizione = righe.recNo();
    int aggiunti = 0;
    QSet<QString> visti;
    righe.disableControls();
    try {
        for (righe.first(); !righe.eof(); righe.next()) {
            const QString codice = righe.fieldByName(QStringLiteral("CODICEARTICOLO")).asString().trimmed();
            const QString est = righe.fieldByName(QStringLiteral("ESTENSIONECODICE")).asString().trimmed();
            // The separator keeps pairs apart that would join to the same text: AB with C, and A
            // with BC.
            const QString chiave = codice + QLatin1Char('\x1f') + est;
            if (codice.isEmpty() || visti.contains(chiave)) continue;
            visti.insert(chiave);
            const int n = f.ContaEccezioni(codice, est);
            if (n > 0) {
                f.AggiungiArticoloInMemoria(codice, est, n);
                ++aggiunti;
            }
        }
    } catch (...) {
        // Position and grid updates are restored on this path too; without it a failed count would
        // leave the grid's updates suspended.
        if (posizione >= 0) righe.moveTo(posizione);
        righe.enableControls();
        throw;
    }
    if (posizione >= 0) righe.moveTo(posizione);
    righe.enableControls();
    if (aggiunti == 0) return false;
    f.EditArtQChange();
    f.showModal();
    // The flag is only raised here, so a true the caller already holds survives.
    if (f.DisabilitaEccezioni) disabilitate = true;
    return true;
}

bool EccezioniArticoloRiga(QWidget* padre, TDataModuleLert& dm, const QString& persona, const QString& dataDoc,
                           const QString& tipo, const QString& codice, const QString& estensione)
{
    TIntEccezDocForm w(padre, dm, persona, dataDoc, tipo);
    w.GridArt->hide();
    w.LabelElencoArt->hide();
    const int n = w.ContaEccezioni(codice, estensione);
    if (n <= 0) return false;
    w.AggiungiArticoloInMemoria(codice, estensione, n);
    w.EditArtQChange();
    w.ButtonDisabilitaEccezioni->show();
    w.showModal();
    return w.DisabilitaEccezioni;
}

} // namespace warf
