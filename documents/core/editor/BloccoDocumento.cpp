#include "documents/core/editor/BloccoDocumento.h"

#include "documents/core/editor/DescrittoreDocumento.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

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

QString TestoBloccoDocumento(const TDescrittoreDocumento& d)
{
    const QString testata = d.TabellaTestata.trimmed().toUpper();
    const QString righe = d.TabellaRighe.trimmed().toUpper();
    const QString colonna = d.ColonnaDocumento.trimmed().toUpper();
    if (!isPlainIdentifier(testata) || !isPlainIdentifier(righe) || !isPlainIdentifier(colonna)) return QString();
    // Every row updated to itself, as a register's record lock does, in one
    // round trip. The block returns nothing: one that returned a row would
    // run as a select, and a transaction that only read is ended by itself
    // once back in the event loop (platform/db/IdleEnd.h), lock and all.
    return QStringLiteral("EXECUTE BLOCK (ID BIGINT = :ID) AS\nBEGIN\n"
                          "  UPDATE %1 SET ID = ID WHERE ID = :ID;\n"
                          "  UPDATE %2 SET %3 = %3 WHERE %3 = :ID;\nEND")
        .arg(testata, righe, colonna);
}

struct TBloccoDocumento::Istruzioni {
    plat::Statement blocco, numero;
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
    const QString sql = TestoBloccoDocumento(d);
    if (sql.isEmpty()) {
        r.Errore = QStringLiteral("Nome di tabella o di colonna non valido");
        return r;
    }
    plat::Statement& st = istruzioni_->blocco;
    try {
        // Prepared at the first lock and again only on another attachment or
        // another kind of document: the text is the same from one to the next.
        st.setDatabase(trBlocco.database());
        st.setTransaction(&trBlocco);
        st.setSql(sql);
        st.setParam(QStringLiteral("ID"), numero);
        st.execQuery();
        st.close();
        r.Esito = TEsitoBlocco::Bloccato;
        r.Transazione = numeroTransazione(istruzioni_->numero, trBlocco);
        return r;
    } catch (const plat::DbError& e) {
        r.Esito = e.isLockConflict() ? TEsitoBlocco::Conflitto : TEsitoBlocco::Errore;
        if (r.Esito == TEsitoBlocco::Errore) r.Errore = e.text();
    } catch (const std::exception& e) {
        r.Errore = QString::fromUtf8(e.what());
    }
    try {
        st.close();
    } catch (const std::exception&) {
    }
    r.Transazione = 0;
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
