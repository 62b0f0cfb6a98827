/*
 * Runs the shared document checks on an invoice's stored rows, using a policy that names the
 * tables and columns of its kind, and turns the problems found into a yes or no for the caller.
 */
#include "documents/invoices/rows/ControlliRigheFatture.h"

#include "documents/core/controlli/ControlliRigheDocumento.h"

namespace warf {

TPoliticaControlliTesto PoliticaControlliFatture(bool acquisto)
{
    TPoliticaControlliTesto p;
    p.TabellaRighe = acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
    p.ColonnaDocumento = QStringLiteral("CODICEFATTURA");
    p.ColonnaQuantita = QStringLiteral("QUANTITA");
    p.PresenteSeDiversoDaZero = true;
    p.Fornitore = acquisto;
    p.FineRiga = QStringLiteral("\r\n");
    return p;
}

bool ControlliTestoDocFatture(plat::Database& db, TDataModuleLert& dm, bool acquisto, const QString& id, bool chiedi,
                              TSecondaUnita* udm2, TNegativitaPreparata* negativita)
{
    bool numero = false;
    const qint64 chiave = id.trimmed().toLongLong(&numero);
    // An id that is not a number, such as an empty one, names no stored invoice, so there is
    // nothing to check.
    if (!numero) return true;
    const TPoliticaControlliTesto p = PoliticaControlliFatture(acquisto);
    const QString problemi = ProblemiTestoDocumento(db, dm, p, chiave, udm2, negativita);
    if (problemi.isEmpty()) return true;
    // With `chiedi` false, problems give false without a question.
    return chiedi && ConfermaProblemiTesto(problemi, p.FineRiga);
}

} // namespace warf
