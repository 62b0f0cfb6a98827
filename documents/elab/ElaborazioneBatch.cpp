/*
 * Runs one batch operation on warehouse documents inside a transaction of its own, with a progress
 * window showing how far it has got. The constructor picks the window and starts the transaction;
 * the caller then takes the document header, reads and writes rows, queues articles per warehouse,
 * recalculates, and finally commits. An operation that ends before the commit is rolled back by
 * the destructor. The file-level variables outlive a single runner: the window shared by the
 * runners of an open run, and the phase timings of the runner destroyed last.
 */
#include "documents/elab/ElaborazioneBatch.h"

#include <QDateTime>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

namespace warf {

namespace {
TElaborazioneBatch::Fasi ultimeFasi;
// Whether a run is open, and its window, made by its first runner (freed
// by the run's end, never by the process's: no widget outlives the
// application).
bool lottoAperto = false;
TInfoElabForm* finestraLotto = nullptr;

void liberaFinestraLotto()
{
    // The shared pointer is cleared before the window is hidden and deleted, so it never refers to
    // a window being destroyed. With no window this does nothing, so calling it twice is harmless.
    TInfoElabForm* f = finestraLotto;
    finestraLotto = nullptr;
    if (f) f->hide();
    delete f;
}
// Nanoseconds to fractional milliseconds: 1,500,000 ns gives 1.5.
double trascorsi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }
} // namespace

int TElaborazioneBatch::AttesaTestataMs = 4000;

const TElaborazioneBatch::Fasi& TElaborazioneBatch::UltimeFasi() { return ultimeFasi; }

TElaborazioneBatch::TElaborazioneBatch(TDataModuleVelmoElab& modulo) : modulo_(modulo)
{
    // Started before the window is made, so that the opening phase includes the cost of showing
    // it.
    orologio_.start();
    auto nuova = [] {
        auto f = std::make_unique<TInfoElabForm>();
        f->ButtonAnnulla->hide();
        f->Label2->setText(QStringLiteral("Avanzamento"));
        return f;
    };
    if (!lottoAperto) {
        finestraPropria_ = nuova();
        finestra_ = finestraPropria_.get();
    } else {
        // Ownership passes to the file-level pointer; this runner keeps a plain pointer and its
        // destructor leaves the window alone.
        if (!finestraLotto) finestraLotto = nuova().release();
        finestra_ = finestraLotto;
    }
    finestra_->BarraProgresso->setValue(0);
    // A later runner of a run usually finds the window already on screen and skips the repaint and
    // the event processing. After an error has hidden it, the next runner shows it again here.
    if (!finestra_->isVisible()) {
        finestra_->show();
        finestra_->repaint();
        TInfoElabForm::ElaboraEventi();
    }

    tr_ = std::make_unique<plat::Transaction>(&modulo_.Contesto()->IBDatabase1);
    // With no-wait, a row held by another transaction fails at once instead of blocking; the retry
    // loop of PrendiTestata depends on that to keep its own time limit.
    tr_->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr_->start();
    fasi_.avvio = trascorsi(orologio_);
}

TElaborazioneBatch::~TElaborazioneBatch()
{
    // The recalculators hold statements on the transaction: they go first.
    ricalcolatori_.clear();
    // Released after the recalculators, which were given it as a bare pointer.
    motore_.reset();
    istruzioni_.clear();
    try {
        // After a successful Conferma there is no active transaction, so nothing is undone here.
        if (tr_ && tr_->inTransaction()) tr_->rollback();
    } catch (...) {
        // A rollback that fails leaves the transaction to the attachment's end.
    }
    tr_.reset();
    // The run's window stays for the run's next runner.
    if (finestraPropria_) finestraPropria_->hide();
    finestraPropria_.reset();
    finestra_ = nullptr;
    ultimeFasi = fasi_;
}

std::unique_ptr<plat::Statement> TElaborazioneBatch::Istruzione(const QString& sql)
{
    auto st = std::make_unique<plat::Statement>(&modulo_.Contesto()->IBDatabase1, tr_.get());
    st->setSql(sql);
    st->prepare();
    return st;
}

plat::Statement& TElaborazioneBatch::IstruzioneTenuta(const QString& sql)
{
    TIstruzioniPerTesto* tenute = modulo_.Istruzioni();
    plat::Statement& st = IstruzionePerTesto(tenute ? *tenute : istruzioni_, modulo_.Contesto()->IBDatabase1, *tr_, sql);
    // The statement may come back from an earlier use with its cursor open and old values set. Two
    // requests for the same text share one object, so the second ends the reading of the first.
    st.close();
    st.clearParams();
    return st;
}

TElaborazioneBatch::TTestata TElaborazioneBatch::PrendiTestata(const QString& tabella, qint64 id,
                                                              const QString& documento)
{
    TTestata t;
    QElapsedTimer attesa;
    attesa.start();
    for (;;) {
        try {
            // The header locked by an update to itself, which the check of a
            // document held in an editor sees (a select with lock would not).
            plat::Statement& presa =
                IstruzioneTenuta(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET ID = ID WHERE ID = :ID"));
            presa.setParam(QStringLiteral("ID"), id);
            presa.execQuery();
            presa.close();
            plat::Statement& st = IstruzioneTenuta(QStringLiteral("SELECT SCARICATO FROM ") + tabella + QStringLiteral(" WHERE ID = :ID"));
            st.setParam(QStringLiteral("ID"), id);
            st.execQuery();
            // An update that matches no row raises no error, so a missing document shows up here,
            // as an empty result.
            t.esito = st.eof() ? TTestata::Inesistente : TTestata::Presa;
            t.scaricato = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
            st.close();
            return t;
        } catch (const plat::DbError& e) {
            // Failures other than lock conflicts leave the loop at once, since waiting would not
            // cure them.
            if (!e.isLockConflict()) throw;
        }
        // Another runner holds the row or has just committed it: a new
        // snapshot sees what it left once it ends.
        tr_->rollback();
        // Tested after a failed attempt, so even a limit of 0 tries once. The transaction is
        // started again before the message, so that the caller still gets an active one with
        // Occupata.
        if (attesa.elapsed() >= AttesaTestataMs) {
            tr_->start();
            Errore(TestoDocumentoOccupato(documento));
            t.esito = TTestata::Occupata;
            return t;
        }
        // The pause falls between rollback and start, so no snapshot is held while waiting. At 20
        // ms a round, 4000 ms allows at most about 200 attempts.
        QThread::msleep(20);
        tr_->start();
    }
}

QString TElaborazioneBatch::TestoDocumentoOccupato(const QString& documento)
{
    return QStringLiteral("Il documento ") + documento +
           QStringLiteral(" è in elaborazione da parte di un altro utente: riprovare al termine.");
}

QString TElaborazioneBatch::TestoArticoliOccupati(const QString& documento)
{
    return QStringLiteral("Il documento ") + documento +
           QStringLiteral(" non è stato movimentato: un altro utente sta movimentando gli stessi articoli. Riprovare al "
                          "termine.");
}

bool TElaborazioneBatch::ConflittoConAltroUtente(const std::exception& e)
{
    const auto* db = dynamic_cast<const plat::DbError*>(&e);
    if (!db) return false;
    if (db->isLockConflict()) return true;
    const bool chiaveDoppia = db->gdsCode() == 335544665L /* unique_key_violation */ || db->gdsCode() == 335544349L /* no_dup */;
    // A duplicate key counts as a conflict only when the error text names PROGMAG_CHIAVE; a
    // duplicate on another key is reported as an ordinary failure.
    return chiaveDoppia && db->text().contains(QLatin1String("PROGMAG_CHIAVE"));
}

std::map<QString, QString> TElaborazioneBatch::Impostazioni(const QStringList& nomi)
{
    return modulo_.Contesto()->ValoriTabX(nomi, *tr_);
}

qint64 TElaborazioneBatch::Conta(const QString& selezione, const ParametriSql& parametri)
{
    plat::Statement st(&modulo_.Contesto()->IBDatabase1, tr_.get());
    // Counted on the runner's own snapshot, so the total agrees with the rows the same selection
    // then returns, apart from the runner's own changes in between.
    ImpostaIstruzione(st, QStringLiteral("SELECT COUNT(*) AS TOT FROM (") + selezione + QStringLiteral(")"), parametri);
    st.execQuery();
    const qint64 n = st.eof() ? 0 : st.field(0).asInt64();
    st.close();
    return n;
}

TRicalcolatoreProgressivi& TElaborazioneBatch::Ricalcolatore(int magazzino)
{
    auto& r = ricalcolatori_[magazzino];
    if (!r) {
        r = std::make_unique<TRicalcolatoreProgressivi>(nullptr, modulo_.Contesto(), tr_.get());
        // One engine for every warehouse of the job, taken at the first.
        if (!motore_) motore_ = modulo_.MotoreRicalcolo(*tr_);
        r->ImpostaMotore(motore_.get());
        r->ImpostaAperturaAllaData(magazzino, QDateTime(Oggi(), QTime(0, 0)));
    }
    return *r;
}

void TElaborazioneBatch::Accoda(int magazzino, const QString& codice, const QString& estensione, const QString& seriale)
{
    TRicalcolatoreProgressivi& r = Ricalcolatore(magazzino);
    r.AggiungiArticolo(codice, estensione);
    // If any of the three conditions fails, the article alone is queued.
    if (r.SerialiAttivi() && r.MinimizzaRicalcoloSeriali() && !seriale.isEmpty()) r.AggiungiSeriale(seriale);
}

void TElaborazioneBatch::Ricalcola()
{
    const double inizio = trascorsi(orologio_);
    // A negative reading time means the bar never advanced, and counts as 0. With 500 ms elapsed,
    // 30 of opening and 120 of reading, the work phase is 350.
    fasi_.lavoro = inizio - fasi_.avvio - std::max(0.0, fasi_.lettura);
    // Warehouses run in ascending number; an exception from one stops those after it, and the
    // uncommitted work is left to the destructor's rollback.
    for (auto& [magazzino, r] : ricalcolatori_) r->EseguiRicalcolo(false);
    fasi_.ricalcolo = trascorsi(orologio_) - inizio;
}

void TElaborazioneBatch::Avanza(qint64 fatti, qint64 totale)
{
    if (fasi_.lettura < 0) fasi_.lettura = trascorsi(orologio_) - fasi_.avvio;
    // 1 of 3 gives 33 and 2 of 3 gives 67; a total of 0 gives 0 instead of a division by zero.
    // Rounding can reach 100 early: 199 of 200 is 99.5, shown as 100.
    const int p = totale > 0 ? int(std::lround(double(fatti) * 100.0 / double(totale))) : 0;
    if (p == ultimaPercentuale_) return;
    constexpr qint64 kIntervalloMs = 40;
    // A skipped step leaves the last percentage unchanged, so a later call can still show it. 100
    // bypasses the interval, so a quick job still ends with a full bar.
    if (p < 100 && ultimoAvanzamento_.isValid() && ultimoAvanzamento_.elapsed() < kIntervalloMs) return;
    ultimoAvanzamento_.start();
    ultimaPercentuale_ = p;
    if (finestra_) finestra_->Avanza(p);
}

void TElaborazioneBatch::Nascondi()
{
    if (finestra_) finestra_->hide();
}

void TElaborazioneBatch::Errore(const QString& testo)
{
    Nascondi();
    plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK);
}

void TElaborazioneBatch::Conferma()
{
    const double inizio = trascorsi(orologio_);
    // The recalculators hold statements on this transaction, so they go before it ends. If the
    // commit throws, the destructor still tries the rollback.
    ricalcolatori_.clear();
    tr_->commit();
    confermato_ = true;
    fasi_.conferma = trascorsi(orologio_) - inizio;
}

QDate TElaborazioneBatch::Oggi() { return QDate::currentDate(); }

void TElaborazioneBatch::ApriLotto()
{
    // Drops the window of a run that was never closed. Runners using the shared window must be
    // gone before a run is opened or closed, because they keep a plain pointer to it.
    liberaFinestraLotto();
    lottoAperto = true;
}

void TElaborazioneBatch::ChiudiLotto()
{
    // The flag is a single switch, not a counter: runs do not nest, and the first close ends the
    // run.
    lottoAperto = false;
    liberaFinestraLotto();
}

} // namespace warf
