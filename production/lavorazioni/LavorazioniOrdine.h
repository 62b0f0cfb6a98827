#pragma once
// The work steps of a customer order, without windows: the launch of the
// order's kit heads (one LANCI row and one barcode row per step of each
// kit's cycle) and its check on later openings, and the work units (one
// UNITALAV row per order row and component, one barcode row per step of
// the chain that makes the component) with their reset.
//
// Each build is one no-wait transaction of its own that first takes the
// order's header (an update of the row onto itself): a second user finds
// it held and builds nothing; any failed write rolls the whole build back.
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace plat {
class Database;
}

namespace warf {

class TTabXForm;
struct TCatenaTuvo;

// A build refused or failed: the text for the user, whole.
class ErroreLavorazioni : public std::runtime_error {
public:
    explicit ErroreLavorazioni(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& testo() const { return testo_; }

private:
    QString testo_;
};

inline const QString TestoOrdineInUso = QStringLiteral("Attenzione: il record corrente è in uso da un'altro utente");

// LANCI and IDLANCICOUNTER when the archive lacks them, each committed on a
// transaction of its own; the messages of what could not be created.
QStringList CreaTabellaLanci(plat::Database& db);

enum class TEsitoLancio { Creato, Congruente, NonCongruente };

// Launches the order when it has no LANCI row, else checks the launch
// against its head rows (writing nothing). `avanzamento` gets the percent
// done over the head rows and the phase ("Creazione lanci in corso",
// "Verifica lanci in corso"). Raises ErroreLavorazioni ("Errore interno
// durante la creazione dei lanci:\r" + the engine's text, or the order in
// use) with nothing written.
TEsitoLancio LanciaOrdine(TTabXForm* ctx, qint64 idOrdine,
                          const std::function<void(int, const QString&)>& avanzamento = {});
// The text of a check's outcome.
QString TestoEsitoLancio(TEsitoLancio esito);

// The chain of processings that produces an article (the warehouse data
// module's ComponiCatenaTuvo).
using ComponiCatena = std::function<void(const QString&, TCatenaTuvo&)>;

// Builds the order's work units when it has none; false when it had some
// (nothing written). Raises ErroreLavorazioni ("Errore interno durante la
// popolazione di BARCODEUNICILAV:\r" or "Errore interno durante la
// creazione delle unità di lavorazione:\r" + the engine's text, or the
// order in use) with nothing written.
bool PopolaUnitaLav(TTabXForm* ctx, qint64 idOrdine, const ComponiCatena& catena);
// Deletes the order's steps, then its units, together. Raises
// ErroreLavorazioni ("Errore interno durante l'azzeramento:\r" + text).
void AzzeraUnitaLav(TTabXForm* ctx, qint64 idOrdine);

// The completion letter of each unit of the order ("V", "G", "A", "B"),
// by unit code, read on a transaction of its own.
QStringList LettereUnitaLav(plat::Database& db, qint64 idOrdine, const QList<qint64>& unita);

} // namespace warf
