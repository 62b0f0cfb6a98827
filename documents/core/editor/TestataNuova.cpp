/*
 * Removes one header row by ID inside a write scope, turning any standard exception into a false
 * return that is announced only if the caller asked for it.
 */
#include "documents/core/editor/TestataNuova.h"

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"

namespace warf {

bool EliminaTestataNuova(TTabXForm& contesto, const QString& tabella, const QString& id, TAvvisoTestataNuova avviso)
{
    try {
        // Not confirmed, the scope rolls back when it ends.
        TAmbitoScrittura ambito(contesto.IBDatabase1, contesto.IBTransaction1);
        // A table name cannot be a bound parameter, so it passes checkedIdentifier before joining
        // the text; the ID is bound.
        ambito.Esegui(QStringLiteral("DELETE FROM ") + checkedIdentifier(tabella) + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
        ambito.Conferma();
        return true;
    } catch (const std::exception&) {
        if (avviso == TAvvisoTestataNuova::Messaggio)
            Errore(QStringLiteral("Errore interno: cancellare manualmente il record con ID ") + id);
        return false;
    }
}

} // namespace warf
