#include "documents/core/correlazioni/CorrelazRemover.h"

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace warf {

QString AnomaliaRimozioneCorrelazione(const QString& tipoDocumento, const QString& idDocumento, int nriga,
                                      const QDate& oggi, int utente)
{
    const QString tipo = tipoDocumento == QLatin1String("ORDF") ? QStringLiteral("OF")
                         : tipoDocumento == QLatin1String("ORDC") ? QStringLiteral("OC")
                                                                  : QString();
    return QStringLiteral("CANC %1 ID%2 R%3 DEL %4-OP%5")
        .arg(tipo, idDocumento, QString::number(nriga), oggi.toString(QStringLiteral("ddMMyyyy")), QString::number(utente))
        .left(40);
}

TCorrelazRemover::TCorrelazRemover(TTabXForm* contesto) : contesto_(contesto) {}

void TCorrelazRemover::RimuoviCorrelazione(const QString& idDocumento, int nriga, const QString& seriale)
{
    if (!Database || !Transaction) throw TErroreCorrelazione(QStringLiteral("Archivio non impostato"));
    Transaction->startIfNeeded();
    // The correlated table: the other side of the link.
    const bool ordineFornitore = TipoDocumento == QLatin1String("ORDF");
    const QString tabella = ordineFornitore ? QStringLiteral("RIGHEORDC") : QStringLiteral("RIGHEORDF");
    plat::Savepoint sp(*Transaction, QStringLiteral("RIMOZIONE_CORRELAZIONE"));
    plat::Query q(Database, Transaction);
    ImpostaIstruzione(q, QStringLiteral("SELECT FIRST 1 SERIALE FROM SERIALI WHERE SERIALE = :S"), {{QStringLiteral("S"), seriale}});
    q.open();
    const bool registrato = !q.eof();
    q.close();
    plat::Statement st(Database, Transaction);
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
    Transaction->commitRetaining();
}

} // namespace warf
