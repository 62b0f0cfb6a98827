/*
 * Turns a document's column table into the column list of the shared grid model, entry by entry
 * and in the same order.
 */
#include "documents/core/rows/ModelloRighe.h"

namespace warf {

namespace {

TColonneGriglia colonneGriglia(const TColonneRighe& righe)
{
    TColonneGriglia r;
    r.reserve(righe.size());
    for (const TColonnaRiga& c : righe) {
        TColonnaGriglia g;
        g.Nome = c.Nome;
        g.Titolo = c.Titolo;
        g.SolaLettura = c.SolaLettura;
        g.Ricalcola = c.Ricalcola;
        g.Nascosta = c.Nascosta;
        r.push_back(std::move(g));
    }
    return r;
}

} // namespace

// The base is initialised before colonne_, so colonneGriglia reads the table before it is moved.
TModelloRighe::TModelloRighe(plat::Dataset* righe, TColonneRighe colonne, QObject* parent)
    : TModelloGriglia(righe, colonneGriglia(colonne), parent), colonne_(std::move(colonne))
{
}

} // namespace warf
