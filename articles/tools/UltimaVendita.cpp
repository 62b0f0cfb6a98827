/*
 * Answers when an article last sold, from the movement table MOVMAG. The constructor reads the
 * warehouse, the threshold and the causals from the settings; the first lookup builds the
 * statement from that causal list, and later lookups rebind just the article. Causali must
 * therefore be settled before the first call, since the bound causals are not refreshed
 * afterwards.
 */
#include "articles/tools/UltimaVendita.h"

#include <QRegularExpression>

#include "framework/context/TabXForm.h"
#include "framework/util/Orologio.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

QDate TUltimaVendita::Soglia(const QDate& oggi, int mesi)
{
    if (mesi <= 0) return QDate();
    return oggi.addMonths(-mesi);   // Qt clamps the day to the month's length
}

QStringList TUltimaVendita::ElencoCausali(const QString& testo)
{
    QString t = testo;
    t.replace(QLatin1Char(';'), QLatin1Char(','));
    return t.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
}

TUltimaVendita::TUltimaVendita(TDataModuleBase** slotModulo, QObject* owner) : QObject(owner), slot_(slotModulo)
{
    auto* dm = static_cast<TDataModuleWarf*>(*slot_);
    bool ok = false;
    MagazzinoCorrente = dm->MagazzinoCorrente.trimmed().toInt(&ok);
    if (!ok) MagazzinoCorrente = 0;
    TTabXForm* ctx = dm->Contesto();
    const int mesi = ctx->ValoreTabX(QStringLiteral("UltimaVendita_MesiSoglia"), false).trimmed().toInt(&ok);
    DataSoglia = ok ? Soglia(DataOdierna(), mesi) : QDate();
    Causali = ElencoCausali(ctx->ValoreTabX(QStringLiteral("UltimaVendita_Causali"), false));
}

TUltimaVendita::~TUltimaVendita()
{
    // The query works inside tr_, so it goes before the transaction is ended.
    q_.reset();
    tr_.forceEnd();
}

QDate TUltimaVendita::DataUltimaVendita(const QString& codice, const QString& estensione)
{
    if (MagazzinoCorrente == 0 || Causali.isEmpty()) return QDate();
    TTabXForm* ctx = static_cast<TDataModuleWarf*>(*slot_)->Contesto();
    if (!q_) {
        tr_.setDatabase(&ctx->IBDatabase1);
        q_ = std::make_unique<plat::Query>(&ctx->IBDatabase1, &tr_);
        QStringList causali;
        // One placeholder per causal: two causals give CAUSALE=:CAUSALE0 OR CAUSALE=:CAUSALE1, and
        // the loop below binds them under the same numbers.
        for (int i = 0; i < Causali.size(); ++i) causali << QStringLiteral("    CAUSALE=:CAUSALE%1").arg(i);
        q_->setSql(QStringLiteral("SELECT FIRST 1\n  DATA\nFROM\n  MOVMAG\nWHERE\n  CODICEARTICOLO=:CODICEARTICOLO\n  AND\n"
                                  "  ESTENSIONECODICEART IS NOT DISTINCT FROM :ESTENSIONECODICEART\n  AND\n  (\n") +
                   causali.join(QStringLiteral("\n    OR\n")) + QStringLiteral("\n  )\nORDER BY\n  DATA DESC"));
        for (int i = 0; i < Causali.size(); ++i) q_->setParam(QStringLiteral("CAUSALE%1").arg(i), Causali[i]);
    }
    q_->close();
    // A fresh transaction for each run lets it see movements committed since the previous one.
    if (tr_.inTransaction()) tr_.commit();
    tr_.start();
    q_->setParam(QStringLiteral("CODICEARTICOLO"), codice);
    // No extension is bound as NULL, which IS NOT DISTINCT FROM matches to a NULL column; a plain
    // = would match no row.
    q_->setParam(QStringLiteral("ESTENSIONECODICEART"), estensione.isEmpty() ? QVariant() : QVariant(estensione));
    ++Esecuzioni;
    q_->open();
    QDate r;
    if (!q_->eof() && !q_->fieldByName(QStringLiteral("DATA")).isNull()) r = q_->fieldByName(QStringLiteral("DATA")).asDate();
    q_->close();
    return r;
}

} // namespace warf
