#pragma once
// The robot's action 4: a virtual customer order passed into production.
// A free serial in stock of the destination warehouse is written on every
// piece of the virtual order ("Simula rapido"), the pieces become an
// agent's order in a new portal session, and the session is confirmed into
// a production order of the destination type, which the processing
// library then commits in stock.
//
// The serials are taken under the situation lock "MAG" /
// "SIMULARAPIDOSIMULA" when the company uses situation locks, so that two
// users never give one serial to two orders. The session, the production
// order and the marks on the virtual order are kept together or not at all.
#include <QString>
#include <functional>

#include "automation/robot/AzimoClasses.h"
#include "framework/db/Semafori.h"
#include "platform/db/Database.h"
#include <memory>

namespace warf {

class TDataModuleLert;
class TTabXForm;

// The configuration of the action as its steps read it.
struct TConfigOrdProd {
    QString TipoDocumentoDest;
    int SoggettoDest = 0;   // 1 the virtual order's customer, 3 CodCliDest
    QString CodCliDest;
    qint16 Agente = 0;
};

// What the destination check found.
struct TDestinazioneOrdProd {
    QString LineaDest;
    int MagazzinoDest = 0;
    QString UsernameAgente;
};

// The destination type's line and warehouse and the agent's portal user
// (destination); with "AbilitaSemaforiSituazioni" "1" on the origin, the
// situation lock taken into `semaforo` (created on the origin's archive
// for its user). The lock is left to the caller also when the check fails.
bool VerificaDestinazioneOrdProd(TDataModuleLert& origine, TDataModuleLert& destinazione, const TConfigOrdProd& config,
                                 TDestinazioneOrdProd& dest, std::unique_ptr<TSemaforiSituazioni>& semaforo,
                                 QString& messaggio);

// One server block on the origin: every piece of the virtual order (an
// article, quantity 1) without a serial gets the first free serial of its
// article and size in the warehouse, in barcode order; then false when a
// piece is left without one. Not committed.
bool ImpegnaSeriali(TTabXForm& origine, qint64 idOrdine, int magazzinoDest, QString& messaggio);

// The portal session of the virtual order's rows (destination), the rows
// with a serial marked with it (origin). Not committed.
bool CreaSessioneWeb(TTabXForm& origine, TTabXForm& destinazione, qint64 idOrdine, const TConfigOrdProd& config,
                     const TDestinazioneOrdProd& dest, qint64& idSessione, QString& messaggio);

// The production order of the session's serialised rows (destination),
// the virtual order marked passed into production (origin), the session
// confirmed. Not committed.
bool CreaOrdineProduzione(TDataModuleLert& origine, TDataModuleLert& destinazione, qint64 idSessione, qint64 idOrdine,
                          const TConfigOrdProd& config, const TDestinazioneOrdProd& dest, qint64& idCreato,
                          QString& messaggio);

// The whole run on one virtual order: the serials taken and committed
// (then the lock released), the session and the production order written
// and committed together, then `impegna` on the new order. Both
// transactions restarted at the end; `fase` tells each step as it starts.
bool PassaInProduzione(TDataModuleLert& origine, TDataModuleLert& destinazione, qint64 idOrdine,
                       const TConfigOrdProd& config, const TDestinazioneOrdProd& dest, TSemaforiSituazioni* semaforo,
                       qint64& idCreato, QString& messaggio,
                       const std::function<bool(qint64 idCreato, QString& messaggio)>& impegna,
                       const std::function<void(const QString&)>& fase = {});

// ---- The action object of the chain.
class TAzimoAzione_04 : public TAzimoAzione {
public:
    using TAzimoAzione::TAzimoAzione;
    // Releases the situation lock when it is still held.
    ~TAzimoAzione_04() override;

    // The destination type's line and warehouse, the agent's portal user,
    // the situation lock taken.
    bool VerificaTipoDocDestinazione(QString& messaggio) override;
    // The base check, then the processing library present; a failed check
    // gives the situation lock back at once.
    bool VerificaDaAzionePrec(QString& messaggio) override;
    // The serials, the session and the production order, then its
    // commitment by the processing library.
    bool Esegui(qint64 idDocumento, qint64& idCreato, QString& messaggio) override;

    int MagazzinoDest = 0;
    QString UsernameAgente;
    std::unique_ptr<TSemaforiSituazioni> Semaforo;

private:
    TConfigOrdProd config() const;
    void liberaSemaforo() noexcept;
};

} // namespace warf
