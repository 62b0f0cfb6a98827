#include "framework/search/FiltriRicerca.h"

#include "framework/util/Testo.h"

#include "framework/db/Schema.h"
#include "framework/search/RichiestaRicerca.h"
#include "platform/format/Format.h"

namespace warf {

QString NomeTipoCampo(int tipoRdb)
{
    switch (tipoRdb) {
    case 261: return QStringLiteral("BLOB");
    case 14: return QStringLiteral("CHAR");
    case 40: return QStringLiteral("CSTRING");
    case 11: return QStringLiteral("D_FLOAT");
    case 27: return QStringLiteral("DOUBLE");
    case 10: return QStringLiteral("FLOAT");
    case 16: return QStringLiteral("INT64");
    case 8: return QStringLiteral("INTEGER");
    case 9: return QStringLiteral("QUAD");
    case 7: return QStringLiteral("SMALLINT");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 37: return QStringLiteral("VARCHAR");
    default: return QStringLiteral("UNKNOWN");
    }
}

QString ReturnDateSQL(const QDate& data) { return data.toString(QStringLiteral("MM-dd-yyyy")); }

QString PrepareSQLString(const QString& testo)
{
    QString r = testo;
    r.replace(QChar(0x00B4), QLatin1Char('\''));
    return r;
}

QString TestoTraApici(const QString& testo)
{
    return QLatin1Char('\'') + ApiceAcuto(testo) + QLatin1Char('\'');
}

QString PrepareFilterString(const QString& testo, const QString& tipo, const QString& colonna, bool* dataNonValida)
{
    if (dataNonValida) *dataNonValida = false;
    if (!isPlainIdentifier(colonna)) return QString();
    const QString t = tipo.trimmed();
    if (t == QLatin1String("DATE")) {
        QDate d;
        if (!plat::strToDate(testo.trimmed(), d) || !d.isValid()) {
            if (dataNonValida) *dataNonValida = true;
            return QString();
        }
        // A date written by ReturnDateSQL holds only digits and "-".
        return QStringLiteral(" AND ") + colonna + QStringLiteral(" = '") + ReturnDateSQL(d) + QStringLiteral("' ");
    }
    QString valore = testo;
    static const QStringList numerici{QStringLiteral("D_FLOAT"), QStringLiteral("DOUBLE"), QStringLiteral("FLOAT"),
                                      QStringLiteral("INT64"),   QStringLiteral("INTEGER"), QStringLiteral("QUAD"),
                                      QStringLiteral("SMALLINT")};
    if (numerici.contains(t)) valore.replace(QLatin1Char(','), QLatin1Char('.'));
    valore = valore.toUpper();
    valore.replace(QLatin1Char('\''), QChar(0x00B4));
    return QStringLiteral(" AND UPPER(") + colonna + QStringLiteral(") LIKE '%") + valore + QStringLiteral("%' ");
}

namespace {

QString lineaIn(const QDomElement& filtro)
{
    const QString query = TestoFiglio(filtro, QStringLiteral("Query"));
    if (query.isEmpty()) return QString();
    const QString campo = TestoFiglio(filtro, QStringLiteral("CampoFiltro")).trimmed();
    if (!isPlainIdentifier(campo)) return QStringLiteral(" AND 1=0 ");
    return QStringLiteral(" AND ") + campo + QStringLiteral(" IN (") + PrepareSQLString(query) + QStringLiteral(") ");
}

} // namespace

QString LineaFiltroIn(const QDomElement& filtro)
{
    if (filtro.isNull() || filtro.firstChildElement().isNull()) return QString();
    return lineaIn(filtro);
}

QString LineaFiltroRichiesta(const QDomElement& filtro)
{
    if (filtro.isNull() || filtro.firstChildElement().isNull()) return QString();
    const QString raw = TestoFiglio(filtro, QStringLiteral("QueryRaw"));
    if (!raw.isEmpty()) return QStringLiteral(" AND (") + raw + QStringLiteral(")");
    if (!TestoFiglio(filtro, QStringLiteral("Query")).isEmpty()) return lineaIn(filtro);
    const QString campo = TestoFiglio(filtro, QStringLiteral("CampoFiltro")).trimmed();
    if (campo.isEmpty()) return QString();
    if (!isPlainIdentifier(campo)) return QStringLiteral(" AND 1=0 ");
    return QStringLiteral(" AND ") + campo + QStringLiteral(" CONTAINING ") +
           TestoTraApici(TestoFiglio(filtro, QStringLiteral("ValoreContenuto")));
}

} // namespace warf
