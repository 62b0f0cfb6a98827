#pragma once
// The stored grid layouts as the program has read them (the grid layout
// store's own reads, shared by the configurable grid and the plain data
// grids of AspettoDBGrid.cpp). Private to framework/ui/grid.
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace plat {
class Database;
}

namespace warf {

// One stored row of a grid layout (a column: name, width, position, title,
// ordering, visibility, colour, origin).
struct TRigaAspettoGriglia {
    QString nome, titolo, origine;
    int larghezza = 0, posizione = 0, visibile = 1;
    QVariant ordinamento, colore;
    bool operator==(const TRigaAspettoGriglia&) const = default;
};

// The stored layout under `chiave` (a condition on the table's key columns)
// of `tabella`, in the order of its positions. The program keeps what it
// read: while the rows' fingerprint (how many, the sum and the highest of
// their record versions) is the one they had, one aggregate over them (no
// row fetched) stands for reading them again; a layout stored since, by
// this program or another, is read anew. Read in the attachment's shared
// read transaction.
std::shared_ptr<const std::vector<TRigaAspettoGriglia>> RigheAspettoVerificate(plat::Database& db, const QString& tabella,
                                                                              const QString& chiave);

// Forgets what the program read of a stored layout about to be written.
void DimenticaAspettoLetto(const plat::Database& db, const QString& tabella, const QString& chiave);

} // namespace warf
