#include "documents/core/editor/BloccoDocumento.h"

#include "documents/core/editor/DescrittoreDocumento.h"
#include "framework/db/Semafori.h"
#include "platform/db/Database.h"

namespace warf {

namespace {

// One lock statement; false with the reason when refused.
bool blocca(TDBRecordLocker& locker, plat::Transaction& tr, const QString& tabella, const QString& chiave, qint64 id,
            TRisultatoBlocco& r)
{
    locker.ImpostaTransazione(&tr);
    locker.Tabella = tabella;
    locker.Chiavi = QStringList{chiave};
    locker.Parametro(chiave) = id;
    if (locker.Blocca() != TDBRecordLocker::Rifiutato) return true;
    r.Esito = locker.UltimoConflitto() ? TEsitoBlocco::Conflitto : TEsitoBlocco::Errore;
    r.Errore = locker.UltimoErrore();
    return false;
}

} // namespace

struct TBloccoDocumento::Istruzioni {
    TDBRecordLocker testata, righe;
};

TBloccoDocumento::TBloccoDocumento() : istruzioni_(std::make_unique<Istruzioni>()) {}
TBloccoDocumento::~TBloccoDocumento() = default;

TRisultatoBlocco BloccaDocumento(plat::Transaction& trBlocco, const TDescrittoreDocumento& d, const QString& id)
{
    TBloccoDocumento blocco;
    return blocco.Blocca(trBlocco, d, id);
}

TRisultatoBlocco TBloccoDocumento::Blocca(plat::Transaction& trBlocco, const TDescrittoreDocumento& d, const QString& id)
{
    TRisultatoBlocco r;
    // Whatever the ID, the lock held before is let go.
    try {
        trBlocco.restart();
    } catch (const plat::DbError& e) {
        r.Errore = e.text();
        return r;
    }
    bool ok = false;
    const qint64 numero = id.trimmed().toLongLong(&ok);
    if (!ok) {
        r.Errore = QStringLiteral("Identificativo del documento non valido: ") + id;
        return r;
    }
    if (blocca(istruzioni_->testata, trBlocco, d.TabellaTestata, QStringLiteral("ID"), numero, r) &&
        blocca(istruzioni_->righe, trBlocco, d.TabellaRighe, d.ColonnaDocumento, numero, r)) {
        r.Esito = TEsitoBlocco::Bloccato;
        return r;
    }
    try {
        trBlocco.restart();
    } catch (const plat::DbError&) {
    }
    return r;
}

} // namespace warf
