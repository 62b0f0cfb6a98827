#pragma once
// The duplicate of a supplier price-list row: the copy takes the codes and
// the supplier chosen in the duplicate dialog, starts today and keeps the
// source's end only while that end is still ahead; the current row of the
// same code 1 and supplier that it replaces ends today. The copy and the
// closing are written together or not at all.
#include <QDate>
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <utility>
#include <vector>

#include "pricelists/window/ListinoDuplicaForm.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TListinoForm;
struct TRichiestaApertura;

// The row a duplicate copies: its key fields and every column as stored.
struct TRigaDaDuplicare {
    qint64 ID = 0;
    QString Codice, CodiceArt2, CodiceArt3, Fornitore;
    QDate FineValidita;
    std::vector<std::pair<QString, QVariant>> Colonne;
};

// Reads the row `id` of LISTINO on `tr` (started when it is not running);
// false when no row has that id.
bool LeggiRigaDaDuplicare(plat::Database& db, plat::Transaction& tr, qint64 id, TRigaDaDuplicare& riga);

// A duplicate that wrote nothing: the message for the user and the
// engine's explanation.
class ErroreDuplicazione : public std::runtime_error {
public:
    ErroreDuplicazione(const QString& messaggio, const QString& dettaglio)
        : std::runtime_error(messaggio.toStdString()), Messaggio(messaggio), Dettaglio(dettaglio) {}
    QString Messaggio, Dettaglio;
};

struct TEsitoDuplicazione {
    qint64 NuovoID = 0;
    qint64 IDChiuso = 0;    // the row ended today, 0 when none
};

// Writes the duplicate of `sorgente` on `oggi`:
// - the row to replace is looked for only when code 1 was typed, on
//   `trControllo` (restarted): the first still-current row (by ID) of that
//   code and of the source's supplier (no supplier matches no supplier);
// - the copy takes its ID from CONTATOREIDLISTINO and is inserted, and the
//   row to replace is ended today when the copy keeps the source's
//   supplier and `scelte` does not keep the end, in one transaction of its
//   own on the price-list archive that never waits for a row another user
//   holds, committed once.
// A failure rolls everything back, writes the statement to "Errore.sql" and
// raises ErroreDuplicazione; a failure of the search raises it too, before
// anything is written.
TEsitoDuplicazione DuplicaRigaListino(plat::Database& db, plat::Transaction& trControllo,
                                      const TRigaDaDuplicare& sorgente, const TScelteDuplicazione& scelte,
                                      const QDate& oggi);

// The opener of the duplicate for the price-list window `f` and its row
// r.Codice (an ID): reads the row ("Il record selezionato è già stato
// cancellato da un altro utente" when it is gone), shows the dialog on it
// and, on OK, cancels the grid's search and writes the duplicate. Scelto
// with Valori["ID"] when the copy was made; a failure has been shown.
void EseguiDuplicazioneListino(TListinoForm& f, TRichiestaApertura& r);

} // namespace warf
