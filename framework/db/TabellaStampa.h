#pragma once
// The print of a listing through the ad-hoc query tool: the listing is
// copied into a work table of its own session ("TMP_ST_USER" + user + "_" +
// the next KWELCOUNTER value, so that users printing at once never share
// one), the query tool is opened on it (printing and export are done
// there), and the table is dropped afterwards, also when filling it failed.
// A failed statement is saved in "Errore.sql" and its error shown; the
// transaction is kept (rollback retaining).
#include <QString>

class QWidget;

namespace plat {
class Database;
class FieldDef;
class Query;
class Transaction;
}

namespace warf {

class TTabXForm;

// The name of a user's print work table of one run: "TMP_ST_USER" + user +
// "_" + the next KWELCOUNTER value, drawn on `tr`. Raises the engine's error
// when the generator cannot be read.
QString NomeTabellaStampaUtente(plat::Database& db, plat::Transaction& tr, int utente);

// Column type of the work table for a listing's field.
QString TipoColonnaTabellaStampa(const plat::FieldDef& d);

// "Eseguire prima un'interrogazione" for a listing never opened and
// "Attenzione: l'interrogazione effettuata non ha prodotto risultati" for an
// empty one; otherwise the print above. The work table's name is put in
// `nomeTabella` (empty when none was created).
void StampaConTabellaDiLavoro(plat::Query& lista, plat::Database& db, plat::Transaction& tr, TTabXForm* ctx,
                              QWidget* owner = nullptr, QString* nomeTabella = nullptr);

} // namespace warf
