#pragma once
// The checks before a synchronisation of the partner's stock: no customer
// order of the reception series (or of the B series, outside an
// aggregation) left uncommitted, no transport note of the checked series
// left unmoved, no partner order still to receive. Stock that is sold but
// not yet committed would be offered again.
#include <QString>
#include <functional>

namespace plat {
class Database;
class Transaction;
} // namespace plat

namespace warf {

struct ImpostazioniControlloSincro {
    QString linea, lineaB;   // "ZQFLINEARICEVIWEB", "WEBLINEABORDINI"
    QString lineaDDT;        // "LineaDDTControlloZQF"
    bool forzaConOrdini = false;   // "ForzaSincroConOrdNonScar" "1": orders not checked
    bool senzaControlloDDT = false; // "DisabilitaControlloDDTZQF" "1"
};

enum class EsitoControlloSincro : int { Libero = 0, OrdiniNonImpegnati = 1, DDTNonMovimentati = 2, OrdiniDaRicevere = 3 };

// `daRicevere` counts the partner orders still to receive (asked last);
// `log` gets the line of the check that refused.
EsitoControlloSincro ControlloOrdiniSincro(plat::Database& db, plat::Transaction& tr,
                                           const ImpostazioniControlloSincro& imp, const std::function<int()>& daRicevere,
                                           const std::function<void(const QString&)>& log);

} // namespace warf
