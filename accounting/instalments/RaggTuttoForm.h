#pragma once
// Grouping every groupable instalment of an editing session at once: the
// plan (one group per starting invoice instalment, in document order, each
// instalment in one group at most), its preview, and the groups made for
// the chosen rows.
//
//     TRaggTuttoForm d(owner, &modulo);
//     if (!d.CaricaAnteprima(sessione, tipo)) ... nothing to group ...
//     else d.showModal();   // OK also after a failed group: some may be made
#include <QDate>
#include <QList>
#include <QVariant>
#include <functional>

#include "accounting/instalments/RaggruppForm.h"

namespace warf {

// One planned group: the starting instalment and those grouped with it.
struct TRaggScadenze {
    qint32 CodiceInterno = 0;
    ArrayOfInteger Compatibili;
};
using ArrayOfRaggScadenze = QList<TRaggScadenze>;

// A session row as the plan reads it: what decides compatibility, and what
// the preview shows of a starting instalment.
struct TRigaPianoRaggruppamento {
    qint32 CodiceInterno = 0;
    QString CodicePersona;
    QDate DataScadenza;
    qint64 BancaAppoggio = 0, NsBanca = 0;  // 0: none
    qint64 TipoDoc = 0, Raggruppato = 0, CodiceIntRaggrupp = 0;
    qint64 Emessa = 0, Pagato = 0, Contabilizzato = 0;
    QVariant DataDocumento, NumeroDocumento, LineaDocumento, ImportoRata, ImportoDocumento, NumeroRata, TotaleRate;
};

// The plan over the rows in document order: each starting candidate (an
// invoice neither grouped nor grouping) not yet among the grouped ones gets
// its compatible rows (as the data module's TrovaScadenzeRaggruppabili
// finds them, ascending) less those already grouped; a group is planned
// when some remain. `avanzamento` gets the rounded percentage of candidates
// reached each time it changes.
ArrayOfRaggScadenze PianificaRaggruppamenti(const QList<TRigaPianoRaggruppamento>& righe,
                                            const std::function<void(int)>& avanzamento = {});

class TRaggTuttoForm : public TAnteprimaRaggruppamento {
    Q_OBJECT
public:
    TRaggTuttoForm(QWidget* owner, TDataModuleScadPagF** modulo);

    ArrayOfRaggScadenze Raggruppamenti;

    // Plans the session's groups and shows one preview row per group (its
    // starting instalment); true when there is at least one.
    bool CaricaAnteprima(qint32 sessione, quint8 tipo);
    void ButtonOkClick() override;

private:
    quint8 tipo_ = 0;
    qint32 sessione_ = 0;
};

} // namespace warf
