#pragma once
// The copy of a customer order into the order table of a customer's
// e-commerce database (MariaDB or MySQL), the order's exported mark
// (ORDC.INFO1 "1") and the call of the customer's completion page. The
// remote rows of one order are written in one remote transaction: all of
// them or none.
#include <QString>

namespace warf {

class TTabXForm;

// A date shown as "dd/mm/yyyy" (with an optional time after a blank) as
// "yyyy-mm-dd" (the time after one blank); empty when it cannot be split.
QString DataRemota(const QString& mostrata);

// What a description row carries for the rows from it on: the factory
// letter of a "Factory" row and the reference of a "Rif. Ord." row (both
// found in any case).
struct TRiferimentiRiga {
    QString Fabbrica;
    QString RifOrdine;
};
void AggiornaRiferimenti(const QString& descrizione, TRiferimentiRiga& r);

class TEsportaWebLunaro {
public:
    // The per-user settings HOSTDB (the server, "host" or "host:port",
    // 3306 unless told), COMMERCEDB, USERDB and PWDDB (kept protected), and
    // HOSTWEBORDINI, the address of the completion page's server ("host",
    // "host:port" or a URL; port 80 unless told). Nothing is opened yet.
    explicit TEsportaWebLunaro(TTabXForm** slotContesto);

    // True when the order was exported or its mark realigned; false when
    // the user stopped, nothing was exported or a failure was shown.
    bool EsportaOrdine(const QString& idOrdine);

private:
    TTabXForm** slot_;
    QString host_, database_, utente_, password_, web_;
    unsigned porta_ = 3306;
};

void RegistraEsportaWebLunaro();

} // namespace warf
