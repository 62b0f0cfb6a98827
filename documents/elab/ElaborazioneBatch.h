#pragma once
// The frame of the processing module's batch operations (commitments,
// unloads, cancellations, pre-movements): a progress window with its cancel
// button hidden, a concurrency no-wait transaction of the operation's own,
// the counted row selection, a progressive recalculator per warehouse on
// that transaction, and one final commit that is not retaining. Whatever
// the operation did not commit is rolled back when the runner ends, and the
// runner frees everything it created; it never throws from its destructor.
#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <map>
#include <memory>

#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioneAlPrimoUso.h"
#include "platform/db/Statement.h"

namespace plat {
class Transaction;
}

namespace warf {

class TDataModuleVelmoElab;
class TInfoElabForm;
class TRicalcolatoreProgressivi;
class TRicalcoloProgMag;

class TElaborazioneBatch {
public:
    // Shows the progress window ("Avanzamento", bar at 0) and starts the
    // transaction on the company archive of the module's context.
    explicit TElaborazioneBatch(TDataModuleVelmoElab& modulo);
    ~TElaborazioneBatch();
    TElaborazioneBatch(const TElaborazioneBatch&) = delete;
    TElaborazioneBatch& operator=(const TElaborazioneBatch&) = delete;

    plat::Transaction& Transazione() { return *tr_; }
    TInfoElabForm* Finestra() const { return finestra_; }

    // Between the two a run of the library's calls is open (the library's
    // ApriLottoVelmoElab/ChiudiLottoVelmoElab): its runners share one
    // progress window, shown by the first and left shown for the next, each
    // starting its bar at 0 again; the run's end hides and frees it. A
    // runner's error hides it before its message, as outside a run.
    static void ApriLotto();
    static void ChiudiLotto();

    // The header row of the document the runner works on, taken for its
    // transaction: SCARICATO of `tabella`.ID = id read with a lock, so that
    // the check of the document's state and the final update of the header
    // are one step. Until the transaction ends no other runner takes or
    // changes the row; and since every operation that moves the document
    // takes its header first, what the runner reads of the document after
    // this is what the last of them committed. Another runner holding the
    // row, or having changed it after this runner's snapshot began, makes
    // the runner start its transaction again (nothing has been done on it
    // yet) and read again, for a few seconds; then the user is told, with
    // Occupata. The first statement of the runner: the restart drops
    // whatever the transaction held. `tabella` is one of the module's own
    // header names, never a value from outside.
    struct TTestata {
        enum Esito { Presa, Inesistente, Occupata } esito = Inesistente;
        QString scaricato;  // trimmed text, empty when NULL
        // SCARICATO holds a warehouse: the document is moved (or committed).
        bool Segnata() const { return !scaricato.isEmpty() && scaricato != QLatin1String("0"); }
    };
    TTestata PrendiTestata(const QString& tabella, qint64 id, const QString& documento);
    // The refusal of a document another user is working on now.
    static QString TestoDocumentoOccupato(const QString& documento);
    // The refusal of a document whose articles another user is moving now.
    static QString TestoArticoliOccupati(const QString& documento);
    // Whether a failure is another user's work on the same rows at the same
    // time: a row held or changed meanwhile, or the progressive row of an
    // article another user has just made.
    static bool ConflittoConAltroUtente(const std::exception& e);
    // How long a runner waits for another user's runner on the same
    // document before it gives up (tests shorten it).
    static int AttesaTestataMs;

    // A statement on the runner's transaction, prepared by the caller once
    // and run for every row.
    std::unique_ptr<plat::Statement> Istruzione(const QString& sql);
    // The same by its text, its values cleared: held by the module when it
    // holds statements (TDataModuleVelmoElab::Istruzioni), so that the next
    // runner of the library's call or run finds it prepared, else by the
    // runner. Its user closes it before anything that may run the same text
    // again.
    plat::Statement& IstruzioneTenuta(const QString& sql);
    // Company settings the runner reads (each as the module's ValoreTabX
    // without a user: empty when unset), all by one statement on the
    // runner's transaction, so that a runner starts no transaction but its
    // own and the warehouse hold's.
    std::map<QString, QString> Impostazioni(const QStringList& nomi);
    // "SELECT COUNT(*) AS TOT FROM (" + selection + ")" with its values.
    qint64 Conta(const QString& selezione, const ParametriSql& parametri);

    // The recalculator of the warehouse, created at its first request with
    // its period at the warehouse's newest opening before `oggi`.
    TRicalcolatoreProgressivi& Ricalcolatore(int magazzino);
    // Queues the article (and, where the recalculator recomputes only the
    // serials listed to it, the serial) on the warehouse's recalculator.
    void Accoda(int magazzino, const QString& codice, const QString& estensione, const QString& seriale);
    // Runs every recalculator without committing; a failure is raised.
    void Ricalcola();

    // The bar at done / total x 100 rounded; the user interface processes its
    // events only when the percentage moves.
    void Avanza(qint64 fatti, qint64 totale);
    // Hides the progress window and shows the error with one OK button.
    void Errore(const QString& testo);
    void Nascondi();

    // Commits the transaction (not retaining); afterwards nothing is rolled
    // back.
    void Conferma();

    // Today's date the periods are set from (tests move it).
    static QDate Oggi();

    // Where the last runner's time went, in milliseconds (the benchmarks
    // print it): opening (progress window, transaction), the reads up to
    // the first advance of the bar, the work from there to the
    // recalculation (the writes), the recalculation, the final commit.
    struct Fasi {
        double avvio = 0, lettura = -1, lavoro = 0, ricalcolo = 0, conferma = 0;
    };
    static const Fasi& UltimeFasi();

private:
    TDataModuleVelmoElab& modulo_;
    // The runner's own window, or the run's.
    std::unique_ptr<TInfoElabForm> finestraPropria_;
    TInfoElabForm* finestra_ = nullptr;
    std::unique_ptr<plat::Transaction> tr_;
    std::map<int, std::unique_ptr<TRicalcolatoreProgressivi>> ricalcolatori_;
    // The module's engine the recalculators compute with.
    std::shared_ptr<TRicalcoloProgMag> motore_;
    // IstruzioneTenuta's statements when the module holds none.
    TIstruzioniPerTesto istruzioni_;
    int ultimaPercentuale_ = -1;
    // Since the bar was last shown: it is redrawn a few times a second, not
    // at every percent (each redraw runs the event loop).
    QElapsedTimer ultimoAvanzamento_;
    bool confermato_ = false;
    QElapsedTimer orologio_;
    Fasi fasi_;
};

} // namespace warf
