// Goods departure and arrival dates of documents, and the check of the
// serials an incoming note loaded into the serial register.
#include <QLocale>
#include <QVariant>

#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/DMVelmoMovimentiTipi.h"
#include "documents/elab/ElaborazioneBatch.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

bool TDataModuleVelmoElab::controllaDataMerce(const char* impostazione, const char* tabella, const char* colonna,
                                              const QString& testo, const QString& id)
{
    if (ValoreTabX(QString::fromLatin1(impostazione), false) != QLatin1String("1")) return true;
    TTabXForm& ctx = *Contesto();
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    if (!ok) return true;
    const QString t = QString::fromLatin1(tabella), c = QString::fromLatin1(colonna);
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    ctx.IBTransaction1.startIfNeeded();
    ImpostaIstruzione(st, QStringLiteral("SELECT ") + c + QStringLiteral(" FROM ") + t + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), n}});
    st.execQuery();
    const bool vuota = !st.eof() && st.field(0).isNull();
    st.close();
    if (!vuota) return true;
    try {
        ImpostaIstruzione(st, QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + c +
                                  QStringLiteral(" = CURRENT_DATE WHERE ID = :ID"),
                          {{QStringLiteral("ID"), n}});
        st.execQuery();
        st.close();
        ctx.IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        // Another user moving the document holds its header.
        const auto* k = movimenti::TipoDaTabella(t);
        plat::messageDlg(TElaborazioneBatch::ConflittoConAltroUtente(e) && k
                             ? TElaborazioneBatch::TestoDocumentoOccupato(QString::fromLatin1(k->tipoTesto) + id.trimmed())
                             : testo + id,
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    return true;
}

bool TDataModuleVelmoElab::CheckDataPartenzaCorr(const QString& id)
{
    return controllaDataMerce("CriteriDataPartenza", "CORRISP", "DATAPARTENZAMERCE",
                              QStringLiteral("Errore interno durante il settaggio della data partenza merce per CORRISP.ID="), id);
}

bool TDataModuleVelmoElab::CheckDataPartenzaDDT(const QString& id)
{
    return controllaDataMerce("CriteriDataPartenza", "DDT", "DATAPARTENZAMERCE",
                              QStringLiteral("Errore interno durante il settaggio della data partenza merce per DDT.ID="), id);
}

bool TDataModuleVelmoElab::CheckDataPartenzaFT(const QString& id)
{
    return controllaDataMerce("CriteriDataPartenza", "FATTURE", "DATAPARTENZAMERCE",
                              QStringLiteral("Errore interno durante il settaggio della data partenza merce per FATTURE.ID="), id);
}

bool TDataModuleVelmoElab::CheckDataArrivoDDTCar(const QString& id)
{
    return controllaDataMerce("CriteriDataArrivo", "DDTCAR", "DATAARRIVOMERCE",
                              QStringLiteral("Errore interno durante il settaggio della data arrivo merce per DDTCAR.ID="), id);
}

bool TDataModuleVelmoElab::CheckDataArrivoFTCar(const QString& id)
{
    return controllaDataMerce("CriteriDataArrivo", "FATTURECAR", "DATAARRIVOMERCE",
                              QStringLiteral("Errore interno durante il settaggio della data arrivo merce per FATTURECAR.ID="), id);
}

bool TDataModuleVelmoElab::CheckCaricoAnaSerMagDDTCar(const QString& idDDTCar)
{
    TTabXForm& ctx = *Contesto();
    bool ok = false;
    const qint64 id = idDDTCar.trimmed().toLongLong(&ok);
    plat::Transaction tr(&ctx.IBDatabase1);
    tr.start();
    qint64 tot1 = 0, tot2 = 0;
    {
        plat::Statement st(&ctx.IBDatabase1, &tr);
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT COUNT(R.SERIALE), COUNT(S.CODICEBARCODE) FROM RIGHEDDTCAR R LEFT JOIN ANASERMAG S "
                                         "ON S.CODICEBARCODE = R.SERIALE AND S.RIFIDDOCINGRESSO = :ID WHERE "
                                         "R.CODICEDOCUMENTO = :ID AND R.SERIALE IS NOT NULL"),
                          {{QStringLiteral("ID"), ok ? id : 0}});
        st.execQuery();
        if (!st.eof()) {
            tot1 = st.field(0).asInt64();
            tot2 = st.field(1).asInt64();
        }
        st.close();
    }
    tr.rollback();
    const QLocale it(QLocale::Italian, QLocale::Italy);
    QString testo = QStringLiteral("Totale seriali caricati: ") + it.toString(tot1) +
                    QStringLiteral("\rTotale seriali aggiunti/aggiornati su Ana.Ser.Mag.: ") + it.toString(tot2);
    if (tot1 == tot2) {
        plat::messageDlg(testo, plat::MsgType::Information, plat::mbOK);
        return true;
    }
    testo += QStringLiteral("\r\rAnnullare e ripetere il carico");
    plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK);
    return false;
}

} // namespace warf
