#include "warehouse/recalc/RicalcolatoreProgressivi.h"

#include <map>

#include "framework/context/TabXForm.h"
#include "warehouse/recalc/NucleoRicalcolo.h"
#include "warehouse/recalc/RicalcoloSer.h"

namespace warf {

using namespace ricalcolo;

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
            std::unique_ptr<TRicalcoloProgMag> proprio;
            if (!motore_) proprio = std::make_unique<TRicalcoloProgMag>(nullptr, contesto_, tr_);
            TRicalcoloProgMag& motore = motore_ ? *motore_ : *proprio;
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
