#pragma once
// Copies of a row of a document's in-memory rows: the copy the row
// commands make of the current row (a new row after it or at the end,
// without the columns the command gives values of its own), and the plain
// copy of a record with every column, appended.
#include <QStringList>
#include <functional>

namespace plat {
class Dataset;
}

namespace warf {

class TRigheDocumento;

struct TCopiaRiga {
    // Columns the copy does not take from the row (its number always stays
    // the new row's own).
    QStringList Escluse;
    // Right after the current row, the following rows moving one number up;
    // otherwise appended after the last row.
    bool SubitoDopo = false;
    // The partner's article code is copied even when read-only (incoming
    // and supplier-kind documents); otherwise a read-only one is left out.
    bool CodiceCliForScrivibile = true;
    // How the editor adds a row at the end and before the current row;
    // the row core's own operations when empty.
    std::function<void()> NuovaRiga, InserimentoRiga;
};

// Posts the current row and copies it into a new row placed as `copia`
// says; every column is copied as a value, read-only ones included, but
// the excluded ones, the row number and (see above) the partner's code.
// The copy is left current and in edit, for the caller to complete and post.
void DuplicaRigaCorrente(TRigheDocumento& righe, const TCopiaRiga& copia);

enum class TPosizioneCopia { InCoda, PrimaDellaCorrente };

// Appends a copy of the current record with every field as a value (or
// puts it right before the record) and posts it; the copy becomes the
// current record. Rows of a document core are added only while the
// editor's loading flag is raised.
void DuplicaRecordCorrente(plat::Dataset& ds, TPosizioneCopia posizione = TPosizioneCopia::InCoda);

} // namespace warf
