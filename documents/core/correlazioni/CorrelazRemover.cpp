/*
 * Undoes the serial link of order rows that are being deleted, working from the deleted side
 * towards the other order. RimuoviCorrelazioniRigheEliminate gathers the bound rows of the
 * editor's table, then passes them one by one to a single TCorrelazRemover on a transaction opened
 * for the purpose. The remover writes the text of AnomaliaRimozioneCorrelazione on the registered
 * serial and sets the serial to null on the first matching row of the opposite table. A successful
 * removal is committed before the next begins, so a later failure does not take back the earlier
 * ones.
 */
#include "documents/core/correlazioni/CorrelazRemover.h"

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace warf {

QString AnomaliaRimozioneCorrelazione(const QString& tipoDocumento, const QString& idDocumento, int nriga,
                                      const QDate& oggi, int utente)
{
    // A kind other than "ORDF" and "ORDC" leaves the code empty, and the mark then has two blanks
    // after CANC.
    const QString tipo = tipoDocumento == QLatin1String("ORDF") ? QStringLiteral("OF")
                         : tipoDocumento == QLatin1String("ORDC") ? QStringLiteral("OC")
                                                                  : QString();
    // One arg call fills the five places in a single pass, so a "%1" inside a value is not
    // replaced in turn. The cut drops characters from the end, the user number first: "CANC OC
    // ID345 R12 DEL 07022025-OP7" is 34 characters long and has six to spare.
    return QStringLiteral("CANC %1 ID%2 R%3 DEL %4-OP%5")
        .arg(tipo, idDocumento, QString::number(nriga), oggi.toString(QStringLiteral("ddMMyyyy")), QString::number(utente))
        .left(40);
}

TCorrelazRemover::TCorrelazRemover(TTabXForm* contesto) : contesto_(contesto) {}

void TCorrelazRemover::RimuoviCorrelazione(const QString& idDocumento, int nriga, const QString& seriale)
{
    if (!Database || !Transaction) throw TErroreCorrelazione(QStringLiteral("Archivio non impostato"));
    // The caller may pass a transaction that has not begun; the savepoint below needs a running
    // one.
    Transaction->startIfNeeded();
    // The correlated table: the other side of the link.
    const bool ordineFornitore = TipoDocumento == QLatin1String("ORDF");
    const QString tabella = ordineFornitore ? QStringLiteral("RIGHEORDC") : QStringLiteral("RIGHEORDF");
    // Ties the mark and the clearing together: when the second update fails, rolling back to here
    // also takes away the mark already written, while earlier work in the transaction stays.
    plat::Savepoint sp(*Transaction, QStringLiteral("RIMOZIONE_CORRELAZIONE"));
    plat::Query q(Database, Transaction);
    ImpostaIstruzione(q, QStringLiteral("SELECT FIRST 1 SERIALE FROM SERIALI WHERE SERIALE = :S"), {{QStringLiteral("S"), seriale}});
    q.open();
    const bool registrato = !q.eof();
    q.close();
    plat::Statement st(Database, Transaction);
    // A serial missing from the register is no error: the mark is skipped and the correlated row
    // is cleared all the same.
    if (registrato) {
        try {
            ImpostaIstruzione(st, QStringLiteral("UPDATE SERIALI SET ULTIMA_ANOMALIA = :A WHERE SERIALE = :S"),
                              {{QStringLiteral("A"), AnomaliaRimozioneCorrelazione(TipoDocumento, idDocumento, nriga,
                                                                                   QDate::currentDate(),
                                                                                   contesto_ ? contesto_->NumUtente : 0)},
                               {QStringLiteral("S"), seriale}});
            st.execute();
        } catch (const std::exception& e) {
            sp.rollback();
            throw TErroreCorrelazione(QStringLiteral("Errore durante l'aggiornamento seriale \"") + seriale +
                                      QStringLiteral("\"\r") + QString::fromUtf8(e.what()));
        }
    }
    // The ordering makes the choice repeatable if several rows carry the serial: with 700/2 and
    // 701/1 it is 700/2 that is cleared.
    ImpostaIstruzione(q, QStringLiteral("SELECT FIRST 1 CODICEDOCUMENTO, NRIGA FROM ") + tabella +
                             QStringLiteral(" WHERE SERIALE = :S ORDER BY CODICEDOCUMENTO, NRIGA"),
                      {{QStringLiteral("S"), seriale}});
    q.open();
    if (!q.eof()) {
        const QString documento = q.field(0)->asString();
        const QString riga = q.field(1)->asString();
        q.close();
        try {
            ImpostaIstruzione(st, QStringLiteral("UPDATE ") + tabella +
                                      QStringLiteral(" SET SERIALE = NULL WHERE CODICEDOCUMENTO = :D AND NRIGA = :N"),
                              {{QStringLiteral("D"), documento.toLongLong()}, {QStringLiteral("N"), riga.toInt()}});
            st.execute();
        } catch (const std::exception& e) {
            sp.rollback();
            throw TErroreCorrelazione(QString::fromUtf8("Errore durante l'aggiornamento riga n° ") + riga +
                                      QStringLiteral(" ordine correlato ID ") + documento + QStringLiteral("\r") +
                                      QString::fromUtf8(e.what()));
        }
    }
    q.close();
    sp.release();
    // Commits everything pending on the transaction, not just this removal, and keeps it open for
    // the next call.
    Transaction->commitRetaining();
}

bool RimuoviCorrelazioniRigheEliminate(TTabXForm& contesto, const QString& tipoDocumento, const QString& idDocumento,
                                       plat::MemTable& righe, bool tutte)
{
    if (righe.isEmpty()) return false;
    const int iSeriale = righe.fieldIndex(QStringLiteral("SERIALE")), iRiga = righe.fieldIndex(QStringLiteral("NRIGA"));
    if (iSeriale < 0 || iRiga < 0) return false;
    // The bound rows read first; the removals follow, the rows unmoved.
    std::vector<std::pair<int, QString>> legate;
    // A serial made of blanks counts as no link; the others are trimmed before they are searched
    // for.
    auto aggiungi = [&legate](const QVariant& riga, const QVariant& s) {
        if (!s.isNull() && !s.toString().trimmed().isEmpty()) legate.emplace_back(riga.toInt(), s.toString().trimmed());
    };
    if (tutte) {
        for (int n = 0; n < righe.recordCount(); ++n) aggiungi(righe.rowValue(n, iRiga), righe.rowValue(n, iSeriale));
    } else {
        // The current row as it stands (a row being typed has no link).
        const plat::Field& s = righe.fieldByName(QStringLiteral("SERIALE"));
        aggiungi(righe.fieldByName(QStringLiteral("NRIGA")).asInteger(), s.isNull() ? QVariant() : QVariant(s.asString()));
    }
    if (legate.empty()) return false;
    // On a transaction of its own that reads what is committed: a link made
    // in this opening of the rows page was committed after the window's
    // snapshot began, and its removal must see it.
    plat::Transaction propria(&contesto.IBDatabase1);
    // With nowait a row held by another transaction fails at once and becomes a warning, instead
    // of blocking the editor until the other user ends.
    propria.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    TCorrelazRemover remover(&contesto);
    remover.Database = &contesto.IBDatabase1;
    remover.Transaction = &propria;
    remover.TipoDocumento = tipoDocumento;
    // The failure is caught inside the loop, so that one row that cannot be unlinked does not keep
    // the following ones from their turn.
    for (const auto& [nriga, seriale] : legate) {
        try {
            remover.RimuoviCorrelazione(idDocumento, nriga, seriale);
        } catch (const std::exception& e) {
            const QString quale = tutte ? QStringLiteral("Rimozione correlazione riga ") + QString::number(nriga) +
                                              QStringLiteral(" fallita")
                                        : QStringLiteral("Rimozione correlazione fallita");
            Avviso(quale + QStringLiteral("\r\r") + QString::fromUtf8(e.what()) +
                   QString::fromUtf8("\r\rL'operazione non verrà interrotta"));
        }
    }
    try {
        // Successful removals have already been committed with the transaction retained, which
        // leaves it active; this ends it.
        if (propria.inTransaction()) propria.commit();
    } catch (...) {
        propria.forceEnd();
    }
    return true;
}

} // namespace warf
