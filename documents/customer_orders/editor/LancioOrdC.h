#pragma once
// What the production commands of the order window compute without an
// archive: the refusal of kits whose work cycle has no terminal step.
#include <QString>
#include <vector>

namespace warf {

// A kit article of the order whose processing steps lack a terminal one;
// the extension empty and Nulla when the steps carry none.
struct TKitSenzaTerminale {
    QString Codice;
    QString Estensione;
    bool EstensioneNulla = true;
};

// The warning listing the kits (in the order given), each on its own line.
QString TestoLavorazioniSenzaTerminale(const std::vector<TKitSenzaTerminale>& kit);

// The LIKE pattern of the kit heads of mode "***": three asterisks, 15
// characters of code, an asterisk, 3 of extension, three asterisks.
inline QString ModelloTestaKit() { return QStringLiteral("***_______________*___***%"); }

} // namespace warf
