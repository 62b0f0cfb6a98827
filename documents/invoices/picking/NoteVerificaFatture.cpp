/*
 * Saves a check page's situation into an invoice's rows once the user confirms, with the lock
 * released just for the write.
 */
#include "documents/invoices/picking/NoteVerificaFatture.h"

#include "framework/ui/dialogs/Avvisi.h"

namespace warf {

bool SalvaSituazioneFattura(TTabXForm* ctx, const QString& tabellaRighe, const QString& id,
                            const std::vector<TTagArticolo>& tag, QString (*componi)(const QString&, const QString&),
                            const std::function<void()>& rilascia, const std::function<bool()>& blocca)
{
    if (!Conferma(QStringLiteral("Salvare la situazione attuale?"))) return false;
    if (rilascia) rilascia();
    const bool riuscito = ScriviTagRighe(ctx, tabellaRighe, QStringLiteral("CODICEFATTURA"), id.toLongLong(), tag, componi,
                                         QStringLiteral("Errore interno durante il salvataggio della situazione"));
    // Taken again even after a failed write; the result returned tells the caller about the write
    // and not about the lock.
    if (blocca) blocca();
    if (riuscito) Informazione(QStringLiteral("Situazione salvata"));
    return riuscito;
}

} // namespace warf
