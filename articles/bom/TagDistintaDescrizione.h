#pragma once
// The texts that mark an exploded kit in the descriptions of document rows:
// the head row that names the kit, and the row that closes the group. One
// composer and one parser, pure text, shared by every document layer that
// writes or reads kits (line editors, order transfer, launch commitment,
// stock unloads, prints).
//
// Layout of a head (positions from 1):
//   1-3   "***" (modes 1, 2, 5) or "<**" (modes 7, 8)
//   4-18  the kit's article code, blank-filled on the right or cut to 15
//   19    "*"
//   20-22 the kit's extension, blank-filled on the right or cut to 3
//   23-25 the marker: "---" (mode 1), "***" (mode 2), "###" (mode 5),
//         "**>" (modes 7, 8)
//   26-   the kit quantity
// A group opened by a "***" head closes with a row that is exactly "***",
// one opened by "<**" with exactly "<*>".
#include <QString>

namespace warf::distinta {

// What a head says of the kit's rows (the marker at 23-25).
enum class TipoTestataKit {
    SoloImpianto,          // "---": mode 1, the kit as a plant only
    SenzaPrezzi,           // "***": mode 2
    SoloImpiantoPrezzo,    // "###": mode 5, the plant with its price
    NoScaricoEsplosione,   // "<**" ... "**>": modes 7 and 8
    Sconosciuto,           // a "***" head with another marker
};

// The head kind written by an explosion mode (1, 2, 5, 7, 8); false for
// the modes that write no marked head.
bool TipoTestataDiModo(int modo, TipoTestataKit& tipo);

// The head of the kind (not Sconosciuto) for the code, extension and the
// quantity as text, written as given.
QString ComponiTestataKit(TipoTestataKit tipo, const QString& codice, const QString& estensione,
                          const QString& quantita);
// As above with the quantity as the shortest decimal text of the number
// (decimal comma, no thousands separator: "2", "2,5").
QString ComponiTestataKit(TipoTestataKit tipo, const QString& codice, const QString& estensione, double quantita);

// The closing row of a group opened by a head of the kind: "<*>" after a
// "<**" head, "***" after the others.
QString ChiusuraKit(TipoTestataKit tipo);

// Whether the description closes a kit group ("***" or "<*>" exactly).
bool EChiusuraKit(const QString& descrizione);

// A description read as a kit head.
struct TTestataKit {
    bool Testata = false;    // longer than 3 characters and opening "***" or "<**"
    TipoTestataKit Tipo = TipoTestataKit::Sconosciuto;
    QString Codice;          // positions 4-18, trimmed
    QString Estensione;      // positions 20-22, trimmed
    QString TestoQuantita;   // from position 26 to the end, as written
    // The quantity when TestoQuantita is one or more digits and nothing
    // else, 0 otherwise ("1,5" gives 0).
    double Quantita = 0;
};

// Reads a row description; Testata is false for anything that is not a
// head (closings included), and the other fields are then empty.
TTestataKit LeggiTestataKit(const QString& descrizione);

// The LIKE pattern that finds mode-2 heads ("SENZA PREZZI") in SQL, for a
// bound parameter: '***_______________*___***%'.
QString MascheraTestataSenzaPrezzi();

} // namespace warf::distinta
