/*
 * Finds the newest inventory date of an article with a single statement shaped by the settings.
 * The constructor decides which parts the SQL has and binds the values that stay fixed;
 * DataUltimoInventario then binds code and extension, runs it and picks the later of the two
 * dates. The flags that shape the text also decide which parameters are bound, so both must change
 * together.
 */
#include "articles/tools/UltimoInventario.h"

#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// The slot must already hold the warehouse data module, and its context's database is used by the
// query for as long as this object lives.
TUltimoInventario::TUltimoInventario(TDataModuleBase** slotModulo, QObject* owner) : QObject(owner), slot_(slotModulo)
{
    auto* dm = static_cast<TDataModuleWarf*>(*slot_);
    TTabXForm* ctx = dm->Contesto();
    auto tabx = [ctx](const char* nome) { return ctx->ValoreTabX(QString::fromLatin1(nome), false); };
    bool ok = false;
    int tipo = tabx("UltimoInvAnaMag_Tipo").trimmed().toInt(&ok);
    if (!ok) tipo = 0;
    if (tipo == 1) {
        // Text that is no valid date leaves DataIniziale null, so the search then has no lower
        // limit.
        QDate d;
        if (plat::strToDate(tabx("UltimoInvAnaMag_DataIni").trimmed(), d) && d.isValid()) DataIniziale = d;
    }
    const QString causaleSca = tabx("CausaleRettificheDecremento");
    const QString causaleCar = tabx("CausaleRettificheIncremento");
    // An adjustment causal counts when its flag is exactly "1" and its code is not empty; an empty
    // code would otherwise be bound as a causal.
    const bool sca = tabx("UltimoInvAnaMag_IncludiDocRettSca") == QStringLiteral("1") && !causaleSca.isEmpty();
    const bool car = tabx("UltimoInvAnaMag_IncludiDocRettCar") == QStringLiteral("1") && !causaleCar.isEmpty();
    ConMovimentiRettifica = sca || car;

    // Every value is bound: the start date, the warehouse and the causals
    // come from the settings, the article from the caller.
    const QString dalGiorno = DataIniziale.isValid() ? QStringLiteral(" AND DATA>=:DATAINI") : QString();
    // Each MAX is a scalar subquery, so an article without rows still yields one row, with NULL in
    // that column. COALESCE makes a NULL extension equal to the empty one, which can be bound as
    // it is.
    QString sql = QStringLiteral("SELECT (SELECT MAX(DATA) FROM LOGINVENTARIO WHERE CODICEARTICOLO=:CODICE "
                                 "AND COALESCE(ESTENSIONECODICE,'')=:ESTENSIONE")
                  + dalGiorno + QStringLiteral(") AS DATA_LOG");
    if (ConMovimentiRettifica) {
        QString causali;
        if (sca && car) causali = QStringLiteral("CAUSALE IN (:CAUSALESCA, :CAUSALECAR)");
        else if (sca) causali = QStringLiteral("CAUSALE=:CAUSALESCA");
        else causali = QStringLiteral("CAUSALE=:CAUSALECAR");
        sql += QStringLiteral(", (SELECT MAX(DATA) FROM MOVMAG WHERE MAGAZZINO=:MAGAZZINO AND CODICEARTICOLO=:CODICE "
                              "AND COALESCE(ESTENSIONECODICEART,'')=:ESTENSIONE AND ")
               + causali + dalGiorno + QStringLiteral(") AS DATA_MOV");
    }
    // RDB$DATABASE holds exactly one row, so the subqueries are evaluated once.
    sql += QStringLiteral(" FROM RDB$DATABASE");
    tr_.setDatabase(&ctx->IBDatabase1);
    // Read committed with record versions: a row being changed elsewhere is read in its last
    // committed version instead of stopping the query.
    tr_.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version")};
    q_ = std::make_unique<plat::Query>(&ctx->IBDatabase1, &tr_);
    q_->setSql(sql);
    if (DataIniziale.isValid()) q_->setParam(QStringLiteral("DATAINI"), DataIniziale);
    if (ConMovimentiRettifica) {
        bool okMag = false;
        const int mag = dm->MagazzinoCorrente.trimmed().toInt(&okMag);
        // A warehouse that is not a number is bound as NULL; MAGAZZINO=NULL matches nothing, so
        // the log date alone decides.
        q_->setParam(QStringLiteral("MAGAZZINO"), okMag ? QVariant(mag) : QVariant());
        if (sca) q_->setParam(QStringLiteral("CAUSALESCA"), causaleSca);
        if (car) q_->setParam(QStringLiteral("CAUSALECAR"), causaleCar);
    }
}

TUltimoInventario::~TUltimoInventario()
{
    q_.reset();
    tr_.forceEnd();
}

QString TUltimoInventario::Sql() const { return q_ ? q_->sql() : QString(); }

QDate TUltimoInventario::DataUltimoInventario(const QString& codice, const QString& estensione)
{
    if (codice.isEmpty()) return QDate();
    q_->close();
    if (tr_.inTransaction()) tr_.commit();
    tr_.start();
    q_->setParam(QStringLiteral("CODICE"), codice);
    q_->setParam(QStringLiteral("ESTENSIONE"), estensione);
    q_->open();
    QDate r;
    if (!q_->eof()) {
        const auto& log = q_->fieldByName(QStringLiteral("DATA_LOG"));
        const QDate dLog = log.isNull() ? QDate() : log.asDate();
        if (!ConMovimentiRettifica) {
            r = dLog;
        } else {
            const auto& mov = q_->fieldByName(QStringLiteral("DATA_MOV"));
            const QDate dMov = mov.isNull() ? QDate() : mov.asDate();
            // A missing date gives way to the other, and two missing ones leave r null. With a log
            // date of 1 March and a movement of 10 May the result is 10 May.
            if (!dLog.isValid()) r = dMov;
            else if (!dMov.isValid()) r = dLog;
            else r = dLog < dMov ? dMov : dLog;   // a tie goes to the log
        }
    }
    q_->close();
    return r;
}

} // namespace warf
