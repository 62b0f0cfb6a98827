#pragma once
// The accounting data module as the lower subsystems reach it: the
// accounting library, which lies above them, registers the opener when the
// module library loads; until then there is no in-house accounting and the
// callers say so.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace warf {

class TTabXForm;

// What the document core asks of the accounting data module.
class TModuloContabile {
public:
    virtual ~TModuloContabile() = default;
    // The next registration number of the day `data`, as text.
    virtual void CalcolaNRegistrazione(QString& numero, const QDate& data) = 0;
    // Normalises a typed account code in place (group, account and
    // sub-account left-padded with "0"; an upper level padded with "*") and
    // gives the description of a sub-account; false when no level exists.
    virtual bool DecodificaConto(QString& codice, QString& descrizione) = 0;
    // The sub-account picker, positioned on `inizio`; `codice` is the chosen
    // sub-account, empty when the picker was closed without a choice.
    virtual void RicercaSottoConto(QWidget* owner, const QString& inizio, QString& codice) = 0;
    // The balance of the account since the last accounting closing and its
    // side ("D", "A", empty for none); a failing read throws.
    virtual void CalcolaSaldo(const QString& conto, double& saldo, QString& segno) = 0;
    // Whether the chart of accounts has the code; a failing read throws.
    virtual bool EsisteConto(const QString& conto) = 0;
    // The account dialog of a person (tipo 0 customer, 1 supplier) on its
    // current account: true on OK with the chosen code in `conto`.
    virtual bool ContoPersona(QWidget* owner, const QString& persona, const QString& contoCorrente, int tipo,
                              QString& conto) = 0;
    // The universal search of the accounting causals (CAUSALI), positioned
    // on `inizio`; `codice` is the chosen code, empty when cancelled.
    virtual void RicercaCausale(const QString& inizio, QString& codice) = 0;
};

// Creates the accounting data module on the call context in `slotContesto`.
using TApriModuloContabile = std::function<std::unique_ptr<TModuloContabile>(TTabXForm** slotContesto)>;

// Sets (or, with an empty function, removes) the opener.
void RegistraApriModuloContabile(TApriModuloContabile apri);
// The opener; empty while no accounting library is registered.
const TApriModuloContabile& ApriModuloContabile();

// Shown when an in-house accounting service is asked for and none is there.
inline QString TestoContabilitaNonDisponibile() { return QStringLiteral("Contabilità interna non disponibile"); }

} // namespace warf
