#pragma once
// The partner orders of "Gestione Ordini Portale": the article PART001
// ("Borsa partner", second code 880100) with six free units PAR0001 ...
// PAR0006, the users' reception settings on the partner's local services
// (build/bin/ServizioPartnerProva over the installation's "partner" folder:
// its FTP folder for admin and lettore, its order web service for
// magazzino; agent 7, orders to ORDC1, plain transfers on this machine), a
// random partner password kept protected in the settings and only as a
// digest in the partner's folder, an order file of a new web customer on
// the FTP folder and two orders of C0001 on the web service.
#include <QString>

namespace plat {
class Database;
}

namespace warfdemo {

// In one transaction (committed; nothing kept and plat::DbError raised when
// a statement fails), the folder written first; once: a demo that has the
// article is left as it is. After CaricaOrdiniWebDemo (agent 7).
void CaricaOrdiniPartnerDemo(plat::Database& ditta, const QString& cartellaInstallazione);

} // namespace warfdemo
