#pragma once
// The robot's action 3: the virtual customer order that mirrors a shipped
// transport note of single pieces, each piece matched to an open row of a
// production order of the same article and size, whose rows are then
// cancelled so that their serials leave the production orders.
//
// The steps work on the action's two documents data modules (the note is
// read through the origin, the order written and the production rows
// released through the destination) and are usable on their own.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "automation/robot/AzimoClasses.h"

namespace warf {

class TDataModuleLert;
class TAnnullaRigheOrdProd;
class TTabXForm;

// What the destination check of the action found.
struct TLineeOrdVirt {
    QString LineaDest;    // line of the virtual order
    int NCifre = 0;       // digits of its numbering, at least 4
    QString LineaProd;    // the series of the production orders
    QString TipoDocProd;
};

// The note's pieces matched to production rows: the i-th serial, the
// production order it belongs to and the note row it covers; the orders
// in the order of their first match.
struct TAbbinamentoOrdProd {
    QStringList Seriali;
    std::vector<qint64> OrdineSeriale;
    QStringList RigheDDT;
    std::vector<qint64> Ordini;

    void Azzera();
    QStringList SerialiOrdine(qint64 idOrdine) const;
    void SerialiERigheOrdine(qint64 idOrdine, QStringList& seriali, QStringList& righe) const;
};

// The configuration of the action as its steps read it.
struct TConfigOrdVirt {
    QString TipoDocumentoDest;
    QString TipoDocComplementare;
    int SoggettoDest = 0;   // 1 the note's customer, 3 CodCliDest
    QString CodCliDest;
};

// The series of production orders for a warehouse and a simulation line
// (the portal's order-series table): false when none applies.
using TCalcolaLineaProd = std::function<bool(int magazzino, const QString& lineaSimulazione, QString& linea,
                                             QString& tipoDoc)>;

// The series as the portal's order reception chooses it on the context
// (CalcolaLineeOrdiniPortale, without building its window): its series of
// a warehouse for a simulation ("SIMULA") from the simulation line; both
// the line and the type must be found.
TCalcolaLineaProd CalcolaLineaPortale(TTabXForm& contesto);

// The destination type's line and numbering, the complementary type's
// warehouse and the production series (on the destination).
bool VerificaDestinazioneOrdVirt(TDataModuleLert& destinazione, const TConfigOrdVirt& config,
                                 const TCalcolaLineaProd& calcolaLinea, TLineeOrdVirt& linee, QString& messaggio);

// Every article row of the note (origin) matched to an open production row
// (destination): the oldest production order first, its last row first,
// each serial taken once.
bool CercaRigheOrdProd(TTabXForm& origine, TTabXForm& destinazione, qint64 idDDT, const TLineeOrdVirt& linee,
                       const TConfigOrdVirt& config, TAbbinamentoOrdProd& abbinamento, QString& messaggio);

// Whether the matched rows of every order may be cancelled. With
// `annullamento` (a cancellation on the same destination, kept by the
// caller) its prepared statements are used and kept, and its transaction
// is ended when the check is done.
bool ControllaLiberazione(TTabXForm& destinazione, const TAbbinamentoOrdProd& abbinamento, QString& messaggio,
                          TAnnullaRigheOrdProd* annullamento = nullptr);

// The matched rows cancelled order by order, the note's id, row numbers and
// line in the deletion log; every order is tried, a failure of one is told.
// `annullamento` as for ControllaLiberazione: each order is checked again
// on a new snapshot.
bool LiberaSeriali(TTabXForm& destinazione, const TAbbinamentoOrdProd& abbinamento, qint64 idDDT,
                   const QString& lineaDDT, QString& messaggio, TAnnullaRigheOrdProd* annullamento = nullptr);

// The virtual order with a row per priced single piece of the note and its
// total, written in the destination's transaction (not committed);
// `lineaDDT` gets the note's line.
bool CreaOrdineVirtuale(TDataModuleLert& origine, TDataModuleLert& destinazione, qint64 idDDT,
                        const TLineeOrdVirt& linee, const TConfigOrdVirt& config, qint64& idCreato,
                        QString& lineaDDT, QString& messaggio);

// INFO1 of a new order: its number's first `nCifre` characters as a whole
// number, 0 when they are not one.
qint64 Info1DaNumero(const QString& numero, int nCifre);

// ---- The action object of the chain.
class TAzimoAzione_03 : public TAzimoAzione {
public:
    TAzimoAzione_03(QObject* owner, TTabXForm** contesto, const TAzimoInfo& info);
    ~TAzimoAzione_03() override;

    // The destination type and line, the complementary type's warehouse
    // and the production series.
    bool VerificaTipoDocDestinazione(QString& messaggio) override;
    // The note's pieces matched and their release checked; the matching is
    // kept for the run on the same note.
    bool Verifica(qint64 idDocumento, QString& messaggio) override;
    // Fresh snapshots and the configuration only (no note yet).
    bool VerificaDaAzionePrec(QString& messaggio) override;
    // The virtual order of the note, committed, then the matched production
    // rows released.
    bool Esegui(qint64 idDocumento, qint64& idCreato, QString& messaggio) override;
    // The virtual order is recorded with the note it came from.
    bool Registrata() const override { return true; }

    void AzzeraDati();

    int NCifre = 0;
    QString LineaProd, TipoDocProd;
    TAbbinamentoOrdProd Abbinamento;
    qint64 IdDDTVerificato = 0;
    QString LineaDDT;
    // The cancellation of the matched production rows on the destination,
    // made by the check and kept for the run.
    std::unique_ptr<TAnnullaRigheOrdProd> Annullamento;

private:
    TConfigOrdVirt config() const;
    TLineeOrdVirt linee() const;
};

} // namespace warf
