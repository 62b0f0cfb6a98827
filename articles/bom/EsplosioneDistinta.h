#pragma once
// The explosion of a bill of materials into the bills of its components,
// down to five levels, and the text of the bill grid built on it.
//
// The explosion is one recursive statement: the article's own rows are
// level 1 and each row of level k whose component has a bill of its own
// brings that bill's rows as level k + 1. Its size has no bound of its own
// (a bill with hundreds of rows on a level opens as one with three), and a
// component whose bill holds the article again is exploded again until the
// fifth level ends it. The totals come from one aggregate over it; the grid
// walks the same bills depth first in one selectable block, read lazily row
// by row as it is shown (its rows come in its order, nothing sorted whole).
//
// Reused by every window that shows or explodes a bill (the article
// register, the document editors' kit explosion).
#include <QString>
#include <vector>

#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf::distinta {

// The value of DISTINT.ESTENSIONECODICE for an article's extension: "0"
// for none.
QString EstensioneDistint(const QString& estensione);

// One node of an exploded bill.
struct TNodoDist {
    // The row numbers of the node's row and of its ancestors (L1 .. L5); a
    // node of level k has the first k filled and the rest empty.
    QString L[5];
    // The article whose bill holds the row, as in the bill's key (its
    // extension empty when none).
    QString Articolo, EstensioneArticolo;
    QString Componente, EstensioneComponente, UDM;
    // The row's own number within that bill.
    QString NRiga;
    int Livello = 1;
};

// The deepest level the explosion reaches.
constexpr int kLivelliMassimi = 5;

// The nodes of the explosion of the article's bill down to `limite` levels
// (0: all five), level after level, each level in the order of its parents
// and then of its own row numbers. `livelli` receives the number of levels
// that have nodes. Reads on the given (started) transaction; raises the
// engine's error.
std::vector<TNodoDist> ComponiRiepilogoDist(plat::Database& db, plat::Transaction& tr, const QString& codice,
                                            const QString& estensione, int limite, int& livelli);

// The statement of the bill grid, with its values, and the totals of the
// explosion.
struct TTestoDistinta {
    QString Sql;
    ParametriSql Parametri;
    int Righe = 0;      // nodes of the explosion (0 in single-level mode)
    int Livelli = 1;    // levels with nodes (1 in single-level mode)
};

// Single-level mode: the article's own rows by row number. Multi-level
// mode: the explosion down to `limite` levels (0: all); with one level or
// none, the own rows with LIVELLO "L1"; with more, L1 (a number), L2 .. Ld
// (texts, so that within one parent row 10 comes before row 2), the row's
// fields and LIVELLO "L1" .. "L5", each row before its descendants.
TTestoDistinta ComponiDistinta(plat::Database& db, plat::Transaction& tr, const QString& codice,
                               const QString& estensione, int limite, bool multiLivello);

} // namespace warf::distinta
