#pragma once
// The robot's action 5: the outgoing transport note that ships a committed
// production order whole, a row per commitment movement of the order, the
// movements then fulfilled, the progressives of their articles recomputed
// and the order marked fulfilled.
//
// The note (destination) and the fulfilment (origin) are one unit: when
// either fails, neither is kept, so that the order is never left open with
// a note already shipping it.
#include <QString>
#include <QVariant>
#include <functional>

#include "automation/robot/AzimoClasses.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

// The switches of the note, company settings read on the destination.
struct TOpzioniDDTDaOrdProd {
    bool EscludiRifOrd = false;    // "EscludiRifOrdInDDTFT" "1": no reference row
    bool Info1DaOrdine = false;    // "Info1OrdCSuDDT" "1": INFO1 from the order
    bool AgenteDaOrdine = false;   // "AgganciaAgeOrdRiversamentoDDT" "1": the agent (origin's customer only)
};
TOpzioniDDTDaOrdProd LeggiOpzioniDDTDaOrdProd(TTabXForm& destinazione);

// The configuration of the action as its steps read it.
struct TConfigDDTDaOrdProd {
    QString TipoDocumentoDest;
    QString LineaDest;
    int SoggettoDest = 0;   // 1 the order's customer, 3 CodCliDest
    QString CodCliDest;
    TOpzioniDDTDaOrdProd Opzioni;
};

// What the note step learnt of the order, for the fulfilment.
struct TOrdineDaSpedire {
    QString Linea;
    int Magazzino = 0;   // the line's warehouse, else the origin's current one
};

// The text of the note's reference row: the order line's template or the
// standard one, with the order's number and date.
QString RifOrdine(TDataModuleLert& origine, qint64 idOrdine);

// The agent of the note: the order's when it is in AGENTI, else the
// customer's when it is; null when neither.
QVariant AgenteOrdine(TTabXForm& origine, qint64 idOrdine, const QString& codiceCliente);

// The note of a committed, open production order, written in the
// destination's transaction (not committed).
bool CreaDDT(TDataModuleLert& origine, TDataModuleLert& destinazione, qint64 idOrdine,
             const TConfigDDTDaOrdProd& config, TOrdineDaSpedire& ordine, qint64& idCreato, QString& messaggio);

// The order's movements fulfilled, their articles' progressives recomputed
// and the order marked fulfilled, in the origin's transaction (not
// committed).
bool AggiornaEvasione(TTabXForm& origine, qint64 idOrdine, const TOrdineDaSpedire& ordine, QString& messaggio);

// The whole run on one order: both transactions restarted, the note and
// the fulfilment written, then both committed; any failure rolls both back
// and nothing is left. `fase` tells each step as it starts.
bool SpedisciOrdineProduzione(TDataModuleLert& origine, TDataModuleLert& destinazione, qint64 idOrdine,
                              const TConfigDDTDaOrdProd& config, qint64& idCreato, QString& messaggio,
                              const std::function<void(const QString&)>& fase = {});

// ---- The action object of the chain.
class TAzimoAzione_05 : public TAzimoAzione {
public:
    using TAzimoAzione::TAzimoAzione;

    // The base check of the destination type, then the note's switches.
    bool VerificaTipoDocDestinazione(QString& messaggio) override;
    // The note of the production order and the order's fulfilment, one unit.
    bool Esegui(qint64 idDocumento, qint64& idCreato, QString& messaggio) override;

    TOpzioniDDTDaOrdProd Opzioni;
};

} // namespace warf
