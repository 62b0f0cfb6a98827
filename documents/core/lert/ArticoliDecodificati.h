#pragma once
// Articles decoded ahead of the rows that will link them (the components of
// a kit about to be written as rows), each as the documents module's
// decoding by code and extension (TDataModuleLert::DecodificaArticolo)
// would decode it, read for all of them by one statement on the same read
// transaction. A row's fill takes its article from here and decodes only
// what is missing.
#include <QHash>
#include <QString>
#include <memory>
#include <utility>

#include "warehouse/data/Prezzi.h"

namespace plat {
class Statement;
}

namespace warf {

class TDataModuleLert;

struct TArticoliDecodificati {
    // By the code and extension (empty: none) a row's fill asks for.
    QHash<std::pair<QString, QString>, TArticolo> Articoli;

    // The article decoded for that code and extension, or null.
    const TArticolo* Trova(const QString& codice, const QString& estensione) const
    {
        const auto i = Articoli.constFind(std::make_pair(codice, estensione));
        return i == Articoli.constEnd() ? nullptr : &*i;
    }
};

// The components on file of the bill of `codice` and `estensione` (as the
// bill stores it: "0" for none), keyed by the code and extension their rows
// carry (the bill's extension, with "0" and a missing one taken as none),
// each decoded as DecodificaArticolo decodes that code and extension, with
// its stock in the current warehouse and opening. A component not on file
// is left out, so that its own decoding gives its message. Runs on `st`
// (kept prepared by its owner across calls), on the archive's read
// transaction. False, and nothing kept, when the statement fails.
bool DecodificaComponentiDistinta(TDataModuleLert& dm, plat::Statement& st, const QString& codice,
                                  const QString& estensione, TArticoliDecodificati& articoli);

} // namespace warf
