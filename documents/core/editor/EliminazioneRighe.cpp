/*
 * Answers whether rows may be deleted and steps through the document list; the deletion itself is
 * left to the caller. In the logged path the order is cause, pending edit, log, DopoLog, and a
 * refusal or exception at any step ends with false. The move works on the editor's QueryLista, and
 * comparing the document's ID before and after it tells whether to show a message.
 */
#include "documents/core/editor/EliminazioneRighe.h"

#include <QStackedWidget>
#include <algorithm>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/logrighe/LogEliminazioneRighe.h"
#include "documents/core/righe/DelRigheConSto.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/data/MemTable.h"

namespace warf {

bool ConfermaEliminazioneRighe(const TEliminazioneConStorico& e, plat::MemTable& righe, bool conStorico, bool tutte)
{
    if (!conStorico) {
        const bool si = Conferma(tutte ? QStringLiteral("Eliminare tutte le righe?")
                                       : QStringLiteral("Confermare eliminazione?"),
                                 TPredefinito::No);
        // Posted only after a yes, so a refusal leaves the row in editing with what was typed.
        if (si && !tutte && righe.isEditing()) righe.post();
        return si;
    }
    QString causale;
    if (!ConfermaEliminazioneConCausale(e.Genitore, e.SlotModulo, e.ChiaveCausale, causale)) return false;
    // A new row nothing was typed in is no row to log.
    if (tutte)
        ChiudiRigaInCorso(righe);
    else if (righe.isEditing())
        righe.post();
    try {
        TLogEliminazRig log(e.Modulo, righe, *e.Log);
        if (tutte)
            log.StoricizzaRighe(e.IdDocumento, causale, true, true);
        else
            log.StoricizzaRiga(e.IdDocumento, causale);
    } catch (const std::exception& x) {
        Errore(QStringLiteral("Fallita storicizzazione eliminazione riga:\r") + QString::fromUtf8(x.what()));
        return false;
    }
    if (e.DopoLog) e.DopoLog();
    return true;
}

void MuoviDocumento(TEditorDocumento& editor, int verso, const std::function<void()>& apriTesto)
{
    const QString prima = editor.Stato.IdCorrente;
    if (!editor.ChiudiRighe() || editor.NoteBook->currentIndex() != TEditorDocumento::PaginaLista || editor.ListaVuota())
        return;
    plat::Query& q = editor.QueryLista;
    switch (verso) {
    case 0: q.first(); break;
    case 1: q.prior(); break;
    case 2: q.next(); break;
    default: q.last(); break;
    }
    // Stepping past the end leaves no current record, so the cursor goes back to the last one.
    // With five documents and the fifth current, `verso` 2 reaches eof, returns to the fifth,
    // finds the same ID and shows messaggi[2].
    if (q.eof() && !q.isEmpty()) q.last();
    const bool stesso = editor.IdListaCorrente() == prima;
    apriTesto();
    if (!stesso) return;
    static const char* const messaggi[] = {"Questo è già il primo record", "Questo è il primo record",
                                           "Questo è l'ultimo record", "Questo è già l'ultimo record"};
    Informazione(QString::fromUtf8(messaggi[std::clamp(verso, 0, 3)]));
}

} // namespace warf
