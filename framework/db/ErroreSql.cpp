#include "framework/db/ErroreSql.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

void ImpostaIstruzione(plat::Query& q, const QString& sql, const ParametriSql& parametri)
{
    q.close();
    q.setSql(sql);
    q.clearParams();
    for (const auto& p : parametri) q.setParam(p.first, p.second);
}

void ImpostaIstruzione(plat::Statement& s, const QString& sql, const ParametriSql& parametri)
{
    s.close();
    s.setSql(sql);
    s.clearParams();
    for (const auto& p : parametri) s.setParam(p.first, p.second);
}

void SalvaErroreSql(const QString& sql, const ParametriSql& parametri, const QString& cartella)
{
    const QDir dir = cartella.isEmpty() ? QDir::current() : QDir(cartella);
    QFile f(dir.filePath(QStringLiteral("Errore.sql")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    QTextStream out(&f);
    out << sql << '\n';
    for (const auto& p : parametri) {
        const QVariant& v = p.second;
        const QString testo = v.isNull()                        ? QStringLiteral("NULL")
                              : v.typeId() == QMetaType::QDate  ? plat::dateToStr(v.toDate())
                              : v.typeId() == QMetaType::Double ? plat::floatToStr(v.toDouble())
                                                                : v.toString();
        out << "-- :" << p.first << " = " << testo << '\n';
    }
}

} // namespace warf
