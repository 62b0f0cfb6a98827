/*
 * Composes the note that ties an order row to its machine, vehicle and work item, and queries an
 * order for its customer's VAT code and for priced rows lacking such a note. The count recognises
 * a note by its "MACC:" text, so builder and query must change together.
 */
#include "documents/customer_orders/rows/LavorazioniRigheOrdC.h"

#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

QString testo(const plat::Value& v) { return v.isNull() ? QString() : v.asString().trimmed(); }
// Text that is not a number also gives 0, so it drops out of the optional machine parts.
qint64 intero(const QVariant& v) { return v.isNull() || !v.isValid() ? 0 : v.toLongLong(); }


} // namespace

QString NotaLavorazione(const QVariant& macchina, const QVariant& macchina2, const QVariant& macchinaAlt,
                        const QString& veicolo, const QString& lavorazione)
{
    QString n = QStringLiteral("MACC:") + QString::number(intero(macchina));
    // Each optional part is tested alone: machines 4, null and 7 give "MACC:4-7".
    if (intero(macchina2) > 0) n += QLatin1Char('+') + QString::number(intero(macchina2));
    if (intero(macchinaAlt) > 0) n += QLatin1Char('-') + QString::number(intero(macchinaAlt));
    return n + QStringLiteral(";VEIC:") + veicolo + QStringLiteral(";LAVO:") + lavorazione;
}

QString CodIvaAbitualeOrdine(plat::Database& db, plat::Transaction& tr, const QString& idOrdine)
{
    QString r;
    LeggiRigheLavorazioni(db, tr,
          QStringLiteral("SELECT B.CODIVAABITUALE FROM ORDC A LEFT JOIN CLIENTI B ON B.CODICE = A.CODICECLIENTE "
                         "WHERE A.ID = :ID"),
          {{QStringLiteral("ID"), idOrdine.toLongLong()}}, [&](plat::Statement& s) { r = testo(s.field(0)); });
    return r;
}

int RigheLavorazioneSenzaMacchina(plat::Database& db, plat::Transaction& tr, const QString& idOrdine)
{
    int n = 0;
    // COALESCE makes a null note count as lacking a machine; NULL NOT LIKE is unknown in SQL and
    // would leave that row out.
    LeggiRigheLavorazioni(db, tr,
          QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID AND QUANTITAINCIFRE > 0 "
                         "AND PREZZOUNITARIO > 0 AND COALESCE(NOTE, '') NOT LIKE :MACC"),
          {{QStringLiteral("ID"), idOrdine.toLongLong()}, {QStringLiteral("MACC"), QStringLiteral("%MACC:%")}},
          [&](plat::Statement& s) { n = s.field(0).asInteger(); });
    return n;
}

} // namespace warf
