#pragma once
// Collects the articles and serials touched by a batch of movement changes
// and recomputes their progressive rows and serial figures once, at the end,
// inside the caller's transaction (so it sees the movements written there).
// One collector serves one batch: its queues are never emptied.
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/Statement.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

class TTabXForm;

class TRicalcolatoreProgressivi : public QObject {
    Q_OBJECT
public:
    TRicalcolatoreProgressivi(QObject* owner, TTabXForm* contesto, plat::Transaction* transazione);
    ~TRicalcolatoreProgressivi() override;

    // As the engine's operations of the same name.
    void ImpostaApertura(int magazzino, int idApertura, const QDateTime& dataFine);
    void ImpostaAperturaAllaData(int magazzino, const QDateTime& data);
    void ImpostaPeriodo(int magazzino, int idApertura, const QDateTime& dataInizio, const QDateTime& dataFine);

    // Queues the article unless the same code and extension (exactly) are
    // queued; on a first addition, with serials on and not minimised, also
    // queues every serial of the article (no duplicate check).
    void AggiungiArticolo(const QString& codice, const QString& estensione);
    // Queues the serial unless already queued (letter case ignored).
    void AggiungiSeriale(const QString& seriale);

    // Progressives of every queued article, then (serials on) the queued
    // serials. With `commit` each step commits retaining, and a failure
    // rolls back retaining; the failure is raised again in any case. A
    // large queue is computed as a set (TRicalcoloProgMag::
    // CalcolaEMemorizzaArticoli), with the same rows as article by article.
    void EseguiRicalcolo(bool commit);
    // The engine's path for the progressives; by default its own choice.
    void ImpostaPercorso(TRicalcoloProgMag::Percorso percorso) { percorso_ = percorso; }
    // The progressives computed by `motore` (kept by the caller from one
    // batch to the next, its statements prepared once) rather than by the
    // context's: set to the collector's transaction and period at each run.
    // Null: the engine the context keeps for its company archive (made
    // again when the recalculation settings changed since its last batch),
    // or one of the run's own on another archive.
    void ImpostaMotore(TRicalcoloProgMag* motore) { motore_ = motore; }

    bool SerialiAttivi() const { return serialiAttivi_; }
    bool MinimizzaRicalcoloSeriali() const { return minimizza_; }

    const QStringList& Articoli() const { return codici_; }
    const QStringList& Estensioni() const { return estensioni_; }
    const QStringList& Seriali() const { return seriali_; }

private:
    plat::Statement& istruzione(std::unique_ptr<plat::Statement>& s, const QString& sql);

    TTabXForm* contesto_;
    plat::Transaction* tr_;
    int magazzino_ = 0, idApertura_ = 0;
    QDateTime inizio_, fine_;
    bool serialiAttivi_ = false, minimizza_ = false;
    TRicalcoloProgMag::Percorso percorso_ = TRicalcoloProgMag::Percorso::Automatico;
    TRicalcoloProgMag* motore_ = nullptr;
    QStringList codici_, estensioni_, seriali_;
    // Lookup sets beside the ordered queues, so that large batches do not
    // pay a linear search per addition.
    QSet<QString> chiaviArticoli_, chiaviSeriali_;
    std::unique_ptr<plat::Statement> stApertura_, stAperturaAllaData_, stSeriali_;
};

} // namespace warf
