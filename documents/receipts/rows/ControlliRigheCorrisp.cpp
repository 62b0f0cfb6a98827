/*
 * Runs the document core's row checks on a receipt by giving them one fixed policy and the numeric
 * key of the document. Every check converts the ID first, and one that is not a number passes
 * without reading the database.
 */
#include "documents/receipts/rows/ControlliRigheCorrisp.h"

#include "documents/core/controlli/ControlliRigheDocumento.h"

namespace warf {

namespace {

bool chiave(const QString& id, qint64& numero)
{
    bool ok = false;
    numero = id.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

const TPoliticaControlliTesto& PoliticaControlliCorrisp()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const TPoliticaControlliTesto p = [] {
        TPoliticaControlliTesto c;
        c.TabellaRighe = QStringLiteral("RCORRISP");
        c.FineRiga = QStringLiteral("\r\n");
        c.VociCodiceEstensione = true;
        return c;
    }();
    return p;
}

bool ControlliTestoDocCorrisp(plat::Database& db, TDataModuleLert& dm, const QString& id, bool chiedi)
{
    qint64 numero = 0;
    if (!chiave(id, numero)) return true;
    const TPoliticaControlliTesto& p = PoliticaControlliCorrisp();
    const QString problemi = ProblemiTestoDocumento(db, dm, p, numero);
    if (problemi.isEmpty()) return true;
    // Without chiedi the && stops before the question, and problems found simply give false.
    return chiedi && ConfermaProblemiTesto(problemi, p.FineRiga);
}

bool ControlloCodIvaCorrisp(plat::Database& db, const QString& id)
{
    qint64 numero = 0;
    return !chiave(id, numero) || ControlloCodIvaDocumento(db, PoliticaControlliCorrisp(), numero);
}

bool ControlloQtaPrezzoImportoCorrisp(plat::Database& db, TDataModuleLert& dm, const QString& id)
{
    qint64 numero = 0;
    return !chiave(id, numero) || ControlloQtaPrezzoImportoDocumento(db, dm, PoliticaControlliCorrisp(), numero);
}

} // namespace warf
