#pragma once
// The sheet of one work unit: two print tables of its own made for the one
// run (named after the user and a new print-session value), filled with
// the unit's barcodes, customer, product, component, picture and rods and
// one line per step of its chain, handed to the report library with the
// layout "UnitaLav.LST", and dropped again whatever happened.
#include <QString>
#include <utility>

namespace warf {

class TTabXForm;

// "TMP_ST_USER" + user + "_" + value, then "_T" and "_R".
std::pair<QString, QString> NomiTabelleScheda(int utente, qint64 valore);

// The request: interactive shows the library's options, otherwise it prints
// directly with them hidden; the label printer of the user
// (StampanteEtichetteLanci) names the job's queue when set.
QString RichiestaSchedaUnitaLav(TTabXForm* ctx, const QString& testate, const QString& righe, bool interattiva,
                                const QString& stampante);

// Prints the unit's sheet, showing what failed; `modoImmagini` is the
// warehouse's ImmaginiCollegateA. True when the library was called.
bool StampaSchedaUnitaLav(TTabXForm* ctx, qint64 unita, bool interattiva, int modoImmagini);

} // namespace warf
