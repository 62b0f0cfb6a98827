#pragma once
// The timed reception of web-shop orders of the customer-order window: the
// hidden receiver every order window gets (RegistraRicezioneOrdiniWeb). On
// start, and then on its timer, it calls the web library's
// ImportOrdiniWebE, prints each new order through the order's print dialog
// and commits its stock through the processing library, and warns with a
// sound when orders of today are still unprinted. A single order can be
// received again into its own ID.
//
// Only one station at a time calls the library: the lock row of SEMAFORI
// ('VelmoWeb.dll', 'Scarica ordini') is taken in one no-wait transaction
// (an update of a free or expired row, else an insert of the row), so that
// of two stations ticking together one is refused; a lock not taken makes
// the tick do nothing, and the next tick tries again.
//
// Settings of the user, read when it is created: "WEBLINEAORDINI",
// "WEBTIPOORDINI" (destination), "WEBSTAMPAORDINI" and "WEBIMPEGNAORDINI"
// (print and commit unless "0"), "WEBINTERVALLOORDINI" (minutes),
// "WEBSTRESSORDINI" ("1": every 6 seconds), "WEBCONTROLLOORDSTAMP" and
// "WEBSUONOORDINI" (the unprinted check and its wave file), and the B
// series "WEBLINEABORDINI", "WEBTIPOBORDINI", "WEBVORNALINEABRICCLI",
// "WEBVORNALINEABPREFART", "WEBVORNALINEABFORNART" (used when all are set).
#include <QObject>
#include <QStringList>
#include <functional>

#include "documents/customer_orders/editor/OrdiniWeb.h"
#include "framework/db/ErroreSql.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/db/Database.h"

class QWidget;

namespace warf {

class TDataModuleBase;
class TDataModuleLert;
class TTabXForm;

// The minutes between two receptions from the setting's text: 60 when it
// is empty or not a whole number, 1 when it is 0 or less.
int IntervalloOrdiniWeb(const QString& impostazione);

// A setting read as a switch: "0" and "False" off, other numbers and
// "True" on; an empty text is off.
bool ImpostazioneVera(const QString& testo);

class TRicezioneOrdiniWeb : public QObject, public TOrdiniWebForm {
    Q_OBJECT
public:
    // On the order window and its documents data module (not owned); runs
    // Inizializzazione.
    TRicezioneOrdiniWeb(QWidget* owner, TDataModuleLert* modulo);
    ~TRicezioneOrdiniWeb() override;

    // Settings read by Inizializzazione.
    bool Stampa = true, Impegna = true, Stress = false, ControlloStampati = false;
    QString FileSuono;
    // The B series and type, when all five B settings are set.
    bool SerieB = false;
    QString LineaB, TipoDocB;

    // "isc_tpb_concurrency", "isc_tpb_nowait": the lock and the reads.
    plat::Transaction Transazione2;
    plat::AudioPlayer StockAudioPlayer;

    // The orders the last reception printed and committed (tests, walk).
    QStringList UltimiOrdini;

    void Inizializzazione();
    // The destination checked (each refusal warned), then receiving on, one
    // reception at once and the timer restarted.
    bool InizioRicezioneWeb() override;
    // Receiving off, the timer stopped, the lock row released.
    void FineRicezioneWeb() override;
    bool RicezioneWebSingolo(const QString& id, const QString& numeroWeb, const QDate& dataWeb) override;

    // One call of the library and what follows it; true when orders were
    // received and all of them printed and committed as the settings ask.
    bool ImportOrdiniWeb();
    // The order `id` received again: the library's new copy moved onto the
    // old ID, its old header and rows gone, all or nothing; false when
    // nothing changed.
    bool ImportOrdiniWebSingolo(const QString& id, const QString& numeroWeb, const QDate& dataWeb);
    // Takes the lock row; false when another station holds it or the take
    // failed (nothing is held then).
    bool AccediDll();
    // Sets the lock row free ('0').
    void RilasciaDll();
    // Plays the wave file when orders of the destination dated today are
    // still unprinted.
    void ControlloOrdiniNonStampati();
    // The timer's tick: a reception, then the unprinted check when asked.
    void TimerWebIntervalloTimer();

private:
    TTabXForm* ctx() const;
    // The checks of the destination; false after the warning.
    bool verificaDestinazione();
    // Prints and commits order `id`; false after the failure's message.
    bool stampaEImpegna(const QString& id);
    // The library's order function `funzione` run by `chiamata` (given its
    // address and the answer buffer); the answer, empty when nothing came.
    QString chiamaLibreria(const char* funzione, const QString& nelMessaggio,
                           const std::function<int(void*, char*)>& chiamata);
    QString condizioneSerie(const QString& alias, ParametriSql& parametri) const;

    QWidget* owner_;
    TDataModuleLert* modulo_;
    TDataModuleBase* slotModulo_ = nullptr;
};

// Registers the receiver as the one of every customer-order window.
void RegistraRicezioneOrdiniWeb();

} // namespace warf
