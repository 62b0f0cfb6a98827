/*
 * Looks up fields by name in the report data, counts its rows, and copies a dataset's fields and
 * rows into the same form. CampiDi and RigheDi walk the columns in the same order, so an index
 * found among the fields also selects the value in a row. That holds only while both lists come
 * from the same dataset layout.
 */
#include "siblings/kwel/DatiKwel.h"

#include "platform/data/Dataset.h"

namespace kwel {

namespace {
// Ignores case; the first of duplicate names wins, and an unknown name gives -1, to be checked
// before indexing.
int indice(const std::vector<CampoKwel>& campi, const QString& nome)
{
    for (size_t i = 0; i < campi.size(); ++i)
        if (campi[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

bool numerico(plat::FieldType t)
{
    using T = plat::FieldType;
    return t == T::SmallInt || t == T::Integer || t == T::BigInt || t == T::Float || t == T::Double ||
           t == T::Numeric || t == T::AutoInc;
}
} // namespace

int DatiKwel::indiceRiga(const QString& nome) const { return indice(campiRighe, nome); }
int DatiKwel::indiceTestata(const QString& nome) const { return indice(campiTestata, nome); }

int DatiKwel::numeroRighe() const
{
    int n = 0;
    for (const auto& t : testate) n += int(t.righe.size());
    return n;
}

std::vector<CampoKwel> CampiDi(plat::Dataset& ds)
{
    std::vector<CampoKwel> out;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const plat::FieldDef& d = ds.fieldDef(i);
        out.push_back(CampoKwel{d.name, numerico(d.type), d.size});
    }
    return out;
}

std::vector<std::vector<QVariant>> RigheDi(plat::Dataset& ds)
{
    std::vector<std::vector<QVariant>> out;
    if (!ds.active()) return out;
    // A pending edit is posted first, so reading can change the dataset.
    if (ds.isEditing()) ds.post();
    ds.fetchAll();
    for (int r = 0; r < ds.recordCount(); ++r) {
        std::vector<QVariant> riga;
        for (int c = 0; c < ds.fieldCount(); ++c) riga.push_back(ds.rowValue(r, c));
        out.push_back(std::move(riga));
    }
    return out;
}

} // namespace kwel
