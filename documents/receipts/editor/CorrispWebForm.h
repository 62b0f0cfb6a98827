#pragma once
// The hidden receiver of web receipts of the receipt window: started and
// stopped by the window's "Ricevi web", it imports through the web library
// at once and then on its timer, and counts the received receipts of the
// destination line and type on a transaction of its own. Never shown.
//
// Settings of the user, read when it is created: "WEBLINEACORRISP",
// "WEBTIPOCORRISP" and "WEBINTERVALLOCORRISP" (minutes, 300 when empty or
// not a whole number, at least 60).
#include <QObject>

#include "documents/core/web/RicezioneWeb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

class TCorrispWebForm : public QObject, public TRicezioneWebForm {
    Q_OBJECT
public:
    // Keeps the documents data module of `cella` (not owned) and its call
    // context, and runs Inizializzazione.
    TCorrispWebForm(QObject* owner, TDataModuleLert** cella);
    ~TCorrispWebForm() override;

    plat::Transaction Transazione2;   // "isc_tpb_concurrency", "isc_tpb_nowait"
    plat::Query QueryAux1;            // on Transazione2

    // The receipts the last import counted on the destination (tests, walk).
    int UltimiRicevuti = 0;

    void Inizializzazione();
    // The destination checked (each refusal warned), then receiving on, one
    // import at once and the timer restarted.
    bool InizioRicezioneWeb() override;
    void FineRicezioneWeb() override;
    // One call of the library's ImportCorrispettiviWebE; true when received
    // receipts of the destination were counted in the IDs it answered.
    bool ImportCorrispWeb();
    void TimerWebIntervalloTimer();

private:
    TDataModuleLert** cella_;
    TTabXForm* ctx() const;
};

} // namespace warf
