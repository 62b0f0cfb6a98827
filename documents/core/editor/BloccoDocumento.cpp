#include "documents/core/editor/BloccoDocumento.h"

#include "documents/core/editor/DescrittoreDocumento.h"
#include "framework/db/Semafori.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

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

// The engine's number of the transaction; 0 when it cannot be read.
qint64 numeroTransazione(plat::Statement& st, plat::Transaction& tr)
{
    try {
        st.setDatabase(tr.database());
        st.setTransaction(&tr);
        if (st.sql().isEmpty()) st.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
        st.execQuery();
        const qint64 n = st.eof() ? 0 : st.field(0).asInt64();
        st.close();
        return n;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

struct TBloccoDocumento::Istruzioni {
    TDBRecordLocker testata, righe;
    plat::Statement numero;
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
        r.Transazione = numeroTransazione(istruzioni_->numero, trBlocco);
        return r;
    }
    try {
        trBlocco.restart();
    } catch (const plat::DbError&) {
    }
    return r;
}

bool TBloccoDocumento::Tenuto(plat::Transaction& trBlocco, const TRisultatoBlocco& blocco)
{
    if (!blocco.Riuscito() || blocco.Transazione == 0 || !trBlocco.inTransaction()) return false;
    return numeroTransazione(istruzioni_->numero, trBlocco) == blocco.Transazione;
}

} // namespace warf
