/*
 * Copies a row by reading its values into a list of field index and value, then opening a new row
 * and writing the list over it. A pending edit is posted before the reading. The copy for document
 * rows stays in edit; the plain one is posted.
 */
#include "documents/core/rows/CopiaRiga.h"

#include <QVariant>
#include <utility>
#include <vector>

#include "documents/core/rows/RigheDocumento.h"
#include "platform/data/Dataset.h"

namespace warf {

namespace {

using Valori = std::vector<std::pair<int, QVariant>>;

Valori leggi(plat::Dataset& ds, const QStringList& escluse)
{
    Valori v;
    for (int i = 0; i < ds.fieldCount(); ++i)
        if (!escluse.contains(ds.field(i)->fieldName(), Qt::CaseInsensitive)) v.emplace_back(i, ds.field(i)->value());
    return v;
}

} // namespace

void DuplicaRigaCorrente(TRigheDocumento& righe, const TCopiaRiga& copia)
{
    plat::MemTable& t = righe.TableTesto;
    if (t.isEditing()) t.post();
    QStringList escluse = copia.Escluse;
    escluse << righe.Impostazioni().ColonnaNumero;
    const Valori valori = leggi(t, escluse);
    // The position is compared as zero-based: with 3 rows, recNo() 2 is already the last, so the
    // copy is appended, there being no following row to insert before.
    if (!copia.SubitoDopo || t.recNo() >= t.recordCount() - 1) {
        if (copia.NuovaRiga)
            copia.NuovaRiga();
        else
            righe.NuovaRiga();
    } else {
        t.next();
        if (copia.InserimentoRiga)
            copia.InserimentoRiga();
        else
            righe.InserimentoRiga();
    }
    // The callbacks may leave the new row in either state, and the values below need it in edit.
    if (!t.isEditing()) t.edit();
    for (const auto& [i, v] : valori) {
        plat::Field* f = t.field(i);
        if (f->readOnly && !copia.CodiceCliForScrivibile &&
            f->fieldName().compare(QLatin1String("CODICEARTICOLOCLIFOR"), Qt::CaseInsensitive) == 0)
            continue;
        f->setValue(v);
    }
}

void DuplicaRecordCorrente(plat::Dataset& ds, TPosizioneCopia posizione)
{
    if (ds.isEditing()) ds.post();
    const Valori valori = leggi(ds, {});
    if (posizione == TPosizioneCopia::PrimaDellaCorrente && !ds.isEmpty())
        ds.insert();
    else
        ds.append();
    for (const auto& [i, v] : valori) ds.field(i)->setValue(v);
    ds.post();
}

} // namespace warf
