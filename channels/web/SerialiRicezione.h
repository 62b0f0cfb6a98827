#pragma once
// The free serials of an ordered article for a reception of partner
// orders: in stock, come in on a series of the warehouse, held by no
// portal session of that warehouse (documents/core/seriali/SessioniPortale.h),
// the article found as the partner's code names it.
#include <QDate>
#include <QString>
#include <QStringList>

#include "channels/web/LettoriOrdini.h"
#include "framework/db/IstruzioneAlPrimoUso.h"

namespace plat {
class Database;
class Transaction;
} // namespace plat

namespace warf {

struct ArticoloRicezione {
    enum class Modo { Codice2, CodiceEstensione, Posizioni };
    Modo modo = Modo::Codice2;
    QString codice;   // Codice2: the second code; CodiceEstensione: code + 3-character extension
    RicercaArticoloWeb posizioni;   // Posizioni
};
// The FTP reception's rule: with `tipoRicerca` "2" code plus extension,
// otherwise the second code.
ArticoloRicezione ArticoloOrdineFTP(const QString& codice, const QString& tipoRicerca);
// The web service's rule (RegolaCodiceArticoloWeb).
ArticoloRicezione ArticoloOrdineWeb(const QString& codice, bool soloPosizioni);

// At most `quanti` distinct free barcodes, ascending. Raises plat::DbError.
// With `preparate` its statements are held there, prepared once for every
// article the caller asks for.
QStringList SerialiLiberiRicezione(plat::Database& db, plat::Transaction& tr, qint64 magazzino,
                                   const ArticoloRicezione& articolo, int quanti, const QDate& oggi,
                                   TIstruzioniPerTesto* preparate = nullptr);

} // namespace warf
