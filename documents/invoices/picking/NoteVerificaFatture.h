#pragma once
// The saved situation of an invoice's check pages (picking and packing):
// the check pages' situation save on the invoice's rows.
#include "documents/core/rows/NoteVerifica.h"

namespace warf {

inline bool SalvaSituazioneFattura(TTabXForm* ctx, const QString& tabellaRighe, const QString& id,
                                   const std::vector<TTagArticolo>& tag, QString (*componi)(const QString&, const QString&),
                                   const std::function<void()>& rilascia, const std::function<bool()>& blocca)
{
    return SalvaSituazioneVerifica(ctx, tabellaRighe, QStringLiteral("CODICEFATTURA"), id, tag, componi, rilascia, blocca);
}

} // namespace warf
