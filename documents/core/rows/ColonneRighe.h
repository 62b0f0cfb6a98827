#pragma once
// The column table of a document's rows: one entry per column the row
// editor loads, shows and writes back. The grid's titles, what the user may
// edit, which texts are stored with the quote rule, which amounts are shown
// VAT-inclusive and which columns are recomputed when a column changes all
// come from it; each document kind gives its own table.
#include <QString>
#include <QStringList>
#include <vector>

namespace warf {

// When a column belongs to the rows of a document.
enum TInclusioneColonna : unsigned {
    IncSempre = 0,
    // Only on the outgoing kind of the document (not on the incoming one).
    IncSoloUscita = 1u << 0,
    // Only when the rows carry the number of packages.
    IncSoloConColli = 1u << 1,
};

struct TColonnaRiga {
    QString Nome;
    QString Titolo;
    // A text the user types: a "'" is stored as "´".
    bool Testo = false;
    // Never typed into: written only by the row core (numbering, order links).
    bool SolaLettura = false;
    // A price or amount shown VAT-inclusive when the document shows amounts so.
    bool Ivato = false;
    // TInclusioneColonna flags.
    unsigned Inclusione = IncSempre;
    // The columns computed again when this one changes.
    QStringList Ricalcola;
};

using TColonneRighe = std::vector<TColonnaRiga>;

// The entry of a column, nullptr when the table has none.
inline const TColonnaRiga* TrovaColonna(const TColonneRighe& colonne, const QString& nome)
{
    for (const TColonnaRiga& c : colonne)
        if (c.Nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The columns that belong to the rows of a document of that kind.
inline TColonneRighe ColonneIncluse(const TColonneRighe& colonne, bool carico, bool conColli)
{
    TColonneRighe r;
    for (const TColonnaRiga& c : colonne) {
        if ((c.Inclusione & IncSoloUscita) && carico) continue;
        if ((c.Inclusione & IncSoloConColli) && !conColli) continue;
        r.push_back(c);
    }
    return r;
}

} // namespace warf
