/*
 * Runs the document core's row checks on one customer order and turns the text of the problems
 * found into a yes or no, asking the user just when the caller allows it.
 */
#include "documents/customer_orders/rows/ControlliRigheOrdC.h"

#include "documents/core/controlli/ControlliRigheDocumento.h"

namespace warf {

const TTabelleDocumento& TabelleOrdC()
{
    static const TTabelleDocumento t{QStringLiteral("ORDC"), QStringLiteral("RIGHEORDC")};
    return t;
}

bool ControlliTestoDocOrdC(plat::Database& db, TDataModuleLert& dm, const QString& id, bool chiedi)
{
    // An order without an id has no stored rows to check, so it passes.
    if (id.trimmed().isEmpty()) return true;
    TPoliticaControlliTesto p;
    p.TabellaRighe = TabelleOrdC().Righe;
    p.FineRiga = QStringLiteral("\r\n");
    const QString problemi = ProblemiTestoDocumento(db, dm, p, id.toLongLong());
    if (problemi.isEmpty()) return true;
    return chiedi && ConfermaProblemiTesto(problemi, p.FineRiga);
}

} // namespace warf
