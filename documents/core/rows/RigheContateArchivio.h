#pragma once
// The stored rows of a document as its totals count them: read in row
// order, the kit groups and the rows without data judged by RigheContate
// (ImportiRighe.h), the kit question asked of the archive. Read by the
// invoice totals and the stamp sum of every writer of invoice rows.
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <vector>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

struct TRigaContataArchivio {
    QVariant CodIva;     // null: none
    double Importo = 0;  // 0 for NULL
    bool Contata = false;
};

// The rows of document `id` in `tabellaRighe` (joined by `colonnaLegame`,
// ordered by NRIGA). Columns the table lacks read as empty. Reads in `tr`
// (started when needed); raises plat::DbError.
std::vector<TRigaContataArchivio> RigheContateInArchivio(plat::Database& db, plat::Transaction& tr,
                                                         const QString& tabellaRighe, const QString& colonnaLegame,
                                                         qint64 id);

} // namespace warf
