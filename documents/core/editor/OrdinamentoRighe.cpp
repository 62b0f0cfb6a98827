/*
 * Sorts a document's rows by the order picked in a dialog: pending changes are stored, the
 * caller's loader rereads the rows in that order, and the result is stored again. Cancelling the
 * dialog changes nothing; every return after it calls Riblocca first.
 */
#include "documents/core/editor/OrdinamentoRighe.h"

#include <exception>

#include "documents/core/dialogs/Scelte.h"
#include "documents/core/editor/EditorDocumento.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"

namespace warf {

void OrdinaRigheDocumento(TEditorDocumento& editor, TRigheEditor& righe, const QString& id,
                          const std::function<void(const QString& id, int tipo)>& caricaOrdinato,
                          bool& correlazioniRimosse)
{
    int tipo = 0;
    {
        TOrdinaRigheForm d(&editor);
        if (d.showModal() != plat::mrOk) return;
        tipo = d.ItemIndex();
    }
    ChiudiRigaInCorso(righe.Righe());
    bool& modificato = editor.Stato.RigheModificate;
    // Both flags drop only once the store succeeds, so a failure leaves modificato as it was; a
    // restart that throws does not stop the store.
    auto memorizza = [&] {
        try {
            editor.Transazione2.restart();
        } catch (const std::exception&) {
        }
        if (!righe.Memorizza(id)) return false;
        modificato = false;
        correlazioniRimosse = false;
        return true;
    };
    // The sort reads the stored rows: pending changes go first.
    if (modificato && !memorizza()) {
        editor.Riblocca();
        return;
    }
    bool& caricamento = editor.Stato.CaricamentoRighe;
    caricamento = true;
    try {
        caricaOrdinato(id, tipo);
    } catch (const std::exception& e) {
        // This refers to the editor's own state, so the early return must lower it too, or the
        // editor would stay marked as loading.
        caricamento = false;
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), QString::fromUtf8(e.what())));
        editor.Riblocca();
        return;
    }
    if (editor.GridTesto) righe.PersonalizzaGriglia(*editor.GridTesto);
    caricamento = false;
    // The new order and numbering are stored at once; a failed store keeps
    // them to be stored with the rows.
    modificato = true;
    memorizza();
    editor.Riblocca();
}

} // namespace warf
