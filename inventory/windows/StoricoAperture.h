#pragma once
// What the tools of the opening history share: the openings of a
// warehouse, the zeroing of a closed period's progressives, the articles of
// a period as the closing recalculates them and their recalculation on the
// engine through a batch-run frame, and the lines of the closing-opening
// check.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TElaborazioneFasi;
class TRicalcoloProgMag;

// One row of APERTUREMAG.
struct AperturaMagazzino {
    int magazzino = 0;
    int id = 0;
    QDate apertura;   // null when the row has none
    QDate chiusura;   // DATACHIUSURACOLLEGATA, null when none
};

// "UPDATE PROGMAG SET <computed columns> = 0 ... WHERE MAGAZZINO = :MAG AND
// IDAPERTURA = :IDAP": the closed period's computed columns zeroed, the
// initial values, the reorder settings and the location kept.
QString TestoAzzeramentoProgressivi();

// Raises the engine's lock conflict (a plat::DbError) when another user
// holds a progressive row of (magazzino, opening) with a change not yet
// committed: a read of the rows on a transaction of its own, which writes
// nothing.
void ControllaProgressiviLiberi(plat::Database& db, int magazzino, int idApertura);

// The articles of (magazzino, opening) in order of code and extension: its
// stored rows, the articles moved from `inizio` (null: no bound) to `fine`
// and those with order movements in the warehouse; extensions as '' when
// none.
void ArticoliDelPeriodo(plat::Database& db, plat::Transaction& tr, int magazzino, int idApertura, const QDate& inizio,
                        const QDate& fine, QStringList& codici, QStringList& estensioni);

// Recomputes and stores the listed articles for the engine's period through
// the frame's bar: a large list as one set, a small one article by article;
// false once the user cancelled. A failure of the engine is raised with the rows already
// stored left in its transaction.
bool RicalcolaArticoli(TElaborazioneFasi& f, TRicalcoloProgMag& motore, const QStringList& codici,
                       const QStringList& estensioni);

// One article of the closing-opening check: the closing progressive (A)
// against the closing movements (B), the opening's progressive (C) and the
// opening movements (D); a missing counterpart is nullopt.
struct ConfrontoCheck {
    struct Valori {
        double quantita = 0, prezzo = 0;
    };
    QString codice, estensione;
    Valori chiusura;
    std::optional<Valori> movimentoChiusura, progressivoApertura, movimentoApertura;
};

// Whether two quantities or prices differ by more than 0,1 (to the third
// decimal, the precision they are stored with).
bool DifferisconoOltreSoglia(double a, double b);

// The log lines of one article, in the order B, C, D: a missing line, or a
// quantity and a price line for each value that differs.
QStringList RigheConfrontoCheck(const ConfrontoCheck& c);

} // namespace warf
