#pragma once
// The document robot as the editors reach it. The robot (its builder of
// configured chains, its run and its progress window) lives above the
// document kinds; it fills two entries of the registry of openers when its
// library is initialised. While neither is registered no type has chains
// and nothing runs.
//
// "AzimoEsistonoAzioni": Modo the builder's mode as text ("0" chains
// activated by a customer-order commitment, "1" by the stock movement of a
// transport note), Codice the origin document type; Esito true when a chain
// of that mode exists for the type.
//
// "AzimoEsegui": the same Modo and Codice, Valori["ID"] the document ID
// (integer), Padre the window the progress window stands over. The opener
// builds the chain, runs its check pass and, when every action passed, its
// execution, each chained action working on the document the previous one
// created. Answer: Valori["Creazione"] the builder's answer (-1
// configuration error, 0 no chain, 1 run created), Valori["Verificato"] and
// Valori["Eseguito"] (booleans), Valori["Messaggio"] the message of the
// failed phase.
#include <QString>
#include <QStringList>

class QWidget;

namespace warf {

class TTabXForm;

namespace Finestre {
inline const QString AzimoEsistonoAzioni = QStringLiteral("AzimoEsistonoAzioni");
inline const QString AzimoEsegui = QStringLiteral("AzimoEsegui");
} // namespace Finestre

// The builder's modes.
enum class TModoAzimo { ImpegnoOrdineCliente = 0, MovimentazioneDDT = 1 };

// What a run of the robot came to.
struct TEsitoAzimo {
    int Creazione = 0;      // -1 configuration error, 0 no chain, 1 run created
    bool Verificato = false;
    bool Eseguito = false;
    QString Messaggio;
};

// True when chains of the mode exist for the document type; false while
// the robot is not registered (or its answer fails).
bool AzimoAttivo(TTabXForm** slotContesto, TModoAzimo modo, const QString& tipoDocumento);

// What the chains of the mode would create for the type, one line each
// (Valori["Documenti"] of "AzimoEsistonoAzioni"); empty when none or when
// the robot does not tell.
QStringList DocumentiAzimo(TTabXForm** slotContesto, TModoAzimo modo, const QString& tipoDocumento);

// Runs the chain of the type for the document, without messages.
TEsitoAzimo EseguiAzimo(TTabXForm** slotContesto, QWidget* padre, TModoAzimo modo, const QString& tipoDocumento,
                        qint64 idDocumento);

// Runs the chain and tells the user how it went: nothing when the type has
// no chain; a warning naming the failed phase with the robot's message; the
// module's notice when the run completed, after the robot's message when it
// has one (what it completed of an earlier run). The document itself is never
// touched here.
void GestisciAzimo(TTabXForm** slotContesto, QWidget* padre, TModoAzimo modo, const QString& tipoDocumento,
                   qint64 idDocumento);

} // namespace warf
