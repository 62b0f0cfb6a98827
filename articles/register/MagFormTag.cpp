// "Tag" of the detail page: the notes of the article shown, edited in the
// tag editor and written at once.
#include "articles/dialogs/FormZynTag.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

// Passes the current article's NOTE through the tag editor and writes the result back by ID in the
// context's transaction. It stops before any SQL unless Modo is 0, changes are permitted, the list
// has a row and the editor answers true. A failed write is rolled back and reported on its own,
// while other errors reach the outer handler.
void TMagForm::FrameMagEdit1_1ButtonTagClick()
{
    if (Modo != 0) return;
    if (!ModificaConsentita()) return;
    TTabXForm* ctx = Contesto();
    try {
        if (ListaVuota()) return;
        const qint64 id = QueryMag.fieldByName(QStringLiteral("ID")).asInteger();
        QString note = QueryMag.fieldByName(QStringLiteral("NOTE")).asString();
        if (!ModificaTagNote(this, ctx, note)) return;
        plat::Transaction& tr = ctx->IBTransaction1;
        try {
            tr.startIfNeeded();
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql(QStringLiteral("UPDATE ANAMAG SET NOTE=:NOTE WHERE ID=:ID"));
            // An emptied note is stored as NULL, not as an empty string; other text goes through
            // ApiceAcuto before it is bound.
            st.setParam(QStringLiteral("NOTE"), note.isEmpty() ? QVariant() : QVariant(ApiceAcuto(note)));
            st.setParam(QStringLiteral("ID"), id);
            st.execute();
            tr.commitRetaining();
        } catch (const std::exception&) {
            try { tr.rollbackRetaining(); } catch (const std::exception&) {}
            plat::messageDlg(QStringLiteral("Impossibile salvare i tag"), plat::MsgType::Custom, plat::mbOK);
        }
        // Runs after a failed save too, because the inner catch does not leave the method.
        AggiornaClick();
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())), plat::MsgType::Error,
                         plat::mbOK);
    }
}

} // namespace warf
