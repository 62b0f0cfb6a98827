#include "warehouse/recalc/RicalcolatoreProgressivi.h"

#include <map>

#include "framework/context/TabXForm.h"
#include "framework/db/IstruzioniTenute.h"
#include "warehouse/recalc/NucleoRicalcolo.h"
#include "warehouse/recalc/RicalcoloSer.h"

namespace warf {

using namespace ricalcolo;

namespace {

// The engine a context keeps for the collectors given none: one of its
// children, so that its statements stay prepared from one batch to the
// next; made again when the company's recalculation settings changed since
// the last batch.
class MotoreTenuto : public QObject {
public:
    explicit MotoreTenuto(QObject* contesto) : QObject(contesto) {}
    std::shared_ptr<TRicalcoloProgMag> motore;
};

// The context's engine, set on `tr` (one of the context's company archive).
TRicalcoloProgMag& motoreDelContesto(TTabXForm& contesto, plat::Transaction& tr)
{
    MotoreTenuto* tenuto = nullptr;
    for (QObject* figlio : contesto.children())
        if ((tenuto = dynamic_cast<MotoreTenuto*>(figlio))) break;
    if (!tenuto) tenuto = new MotoreTenuto(&contesto);
    // Read where an engine of its own reads them, by statements the context
    // keeps.
    tenuto->motore = TRicalcoloProgMag::Tenuto(
        std::move(tenuto->motore), Impostazioni::Leggi(contesto, Politica::Motore(), &IstruzioniTenute(contesto)), tr);
    return *tenuto->motore;
}

} // namespace

TRicalcolatoreProgressivi::TRicalcolatoreProgressivi(QObject* owner, TTabXForm* contesto,
                                                     plat::Transaction* transazione)
    : QObject(owner), contesto_(contesto), tr_(transazione)
{
    const QString seriali = QStringLiteral("AbilitaSerialiKit"), minimizza = QStringLiteral("MinimizzaRicalcSer");
    // On the caller's transaction when it is one of the company archive's
    // and running: a batch job then starts no other transaction for them.
    const bool sullaPropria =
        transazione && transazione->inTransaction() && transazione->database() == &contesto->IBDatabase1;
    const std::map<QString, QString> valori = sullaPropria ? contesto->ValoriTabX({seriali, minimizza}, *transazione)
                                                           : contesto->ValoriTabX({seriali, minimizza});
    serialiAttivi_ = valori.count(seriali) && valori.at(seriali) == QStringLiteral("2");
    minimizza_ = valori.count(minimizza) && valori.at(minimizza) == QStringLiteral("1");
}

TRicalcolatoreProgressivi::~TRicalcolatoreProgressivi() = default;

plat::Statement& TRicalcolatoreProgressivi::istruzione(std::unique_ptr<plat::Statement>& s, const QString& sql)
{
    // On the context's archive the context keeps them, prepared once for
    // every collector of its batches.
    if (tr_->database() == &contesto_->IBDatabase1) return IstruzioneTenuta(*contesto_, contesto_->IBDatabase1, *tr_, sql);
    if (!s) {
        s = std::make_unique<plat::Statement>(tr_->database(), tr_);
        s->setSql(sql);
    }
    return *s;
}

void TRicalcolatoreProgressivi::ImpostaPeriodo(int magazzino, int idApertura, const QDateTime& dataInizio,
                                               const QDateTime& dataFine)
{
    magazzino_ = magazzino;
    idApertura_ = idApertura;
    inizio_ = dataInizio;
    fine_ = dataFine;
}

void TRicalcolatoreProgressivi::ImpostaApertura(int magazzino, int idApertura, const QDateTime& dataFine)
{
    ImpostaPeriodo(magazzino, idApertura, DataApertura(istruzione(stApertura_, SqlDataApertura()), magazzino, idApertura),
                   dataFine);
}

void TRicalcolatoreProgressivi::ImpostaAperturaAllaData(int magazzino, const QDateTime& data)
{
    int id = 0;
    QDateTime inizio;
    AperturaAllaData(istruzione(stAperturaAllaData_, SqlAperturaAllaData()), magazzino, data, id, inizio);
    ImpostaPeriodo(magazzino, id, inizio, data);
}

void TRicalcolatoreProgressivi::AggiungiArticolo(const QString& codice, const QString& estensione)
{
    // Code and extension as one key; the separator cannot occur in either.
    const QString chiave = codice + QChar(0) + estensione;
    if (chiaviArticoli_.contains(chiave)) return;
    chiaviArticoli_.insert(chiave);
    codici_ << codice;
    estensioni_ << estensione;
    if (!serialiAttivi_ || minimizza_) return;
    for (const QString& s : SerialiArticolo(istruzione(stSeriali_, SqlSerialiArticolo()), codice, estensione)) {
        seriali_ << s;
        chiaviSeriali_.insert(s.toUpper());
    }
}

void TRicalcolatoreProgressivi::AggiungiSeriale(const QString& seriale)
{
    const QString chiave = seriale.toUpper();
    if (chiaviSeriali_.contains(chiave)) return;
    chiaviSeriali_.insert(chiave);
    seriali_ << seriale;
}

void TRicalcolatoreProgressivi::EseguiRicalcolo(bool commit)
{
    auto passo = [&](auto&& lavoro) {
        try {
            lavoro();
            if (commit && tr_->inTransaction()) tr_->commitRetaining();
        } catch (...) {
            // Undoes the caller's uncommitted changes too: the batch fails
            // as a whole.
            if (commit && tr_->inTransaction()) {
                try {
                    tr_->rollbackRetaining();
                } catch (...) {
                }
            }
            throw;
        }
    };
    if (!codici_.isEmpty()) {
        passo([&] {
            // Given none, the context's own on its company archive, else
            // one of the run's own.
            std::unique_ptr<TRicalcoloProgMag> proprio;
            const bool delContesto = !motore_ && tr_->database() == &contesto_->IBDatabase1;
            if (!motore_ && !delContesto) proprio = std::make_unique<TRicalcoloProgMag>(nullptr, contesto_, tr_);
            TRicalcoloProgMag& motore = motore_       ? *motore_
                                        : delContesto ? motoreDelContesto(*contesto_, *tr_)
                                                      : *proprio;
            motore.ImpostaTransazione(tr_);
            motore.ImpostaPeriodo(magazzino_, idApertura_, inizio_.isValid() ? inizio_ : InizioNonImpostato(),
                                  fine_.isValid() ? fine_ : FineNonImpostata());
            motore.CalcolaEMemorizzaArticoli(codici_, estensioni_, percorso_);
        });
    }
    if (serialiAttivi_ && !seriali_.isEmpty()) {
        passo([&] {
            TRicalcoloSer motore(nullptr, contesto_, tr_);
            for (const QString& s : seriali_) motore.RicalcolaSeriale(s, false);
        });
    }
}

} // namespace warf
