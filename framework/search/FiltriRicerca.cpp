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

namespace {

bool tipoVirgolaMobile(const QString& tipo)
{
    return tipo == QLatin1String("D_FLOAT") || tipo == QLatin1String("DOUBLE") || tipo == QLatin1String("FLOAT");
}

// Whether every character of the text can stand in a number as the engine
// writes it for the LIKE comparison: digits, "-", the decimal point (typed
// as "," or "."), and for floating columns the exponent ("1.5E+20"); "%"
// and "_" are the comparison's own wildcards. Anything else can never be
// found, and a character outside ASCII makes the engine refuse the
// statement.
bool testoCercabileInNumero(const QString& testo, bool virgolaMobile)
{
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || u == u'-' || u == u'.' || u == u',' || u == u'%' || u == u'_') continue;
        if (virgolaMobile && (u == u'E' || u == u'e' || u == u'+')) continue;
        return false;
    }
    return true;
}

} // namespace

bool TipoCampoNumerico(const QString& tipo)
{
    static const QStringList numerici{QStringLiteral("D_FLOAT"), QStringLiteral("DOUBLE"), QStringLiteral("FLOAT"),
                                      QStringLiteral("INT64"),   QStringLiteral("INTEGER"), QStringLiteral("QUAD"),
                                      QStringLiteral("SMALLINT")};
    return numerici.contains(tipo.trimmed());
}

QString PrepareFilterString(const QString& testo, const QString& tipo, const QString& colonna, bool* testoNonValido)
{
    if (testoNonValido) *testoNonValido = false;
    if (!isPlainIdentifier(colonna)) return QString();
    const QString t = tipo.trimmed();
    if (t == QLatin1String("DATE")) {
        QDate d;
        if (!plat::strToDate(testo.trimmed(), d) || !d.isValid()) {
            if (testoNonValido) *testoNonValido = true;
            return QString();
        }
        // A date written by ReturnDateSQL holds only digits and "-".
        return QStringLiteral(" AND ") + colonna + QStringLiteral(" = '") + ReturnDateSQL(d) + QStringLiteral("' ");
    }
    QString valore = testo;
    if (TipoCampoNumerico(t)) {
        // Blanks around a number are no part of it.
        valore = testo.trimmed();
        if (!testoCercabileInNumero(valore, tipoVirgolaMobile(t))) {
            if (testoNonValido) *testoNonValido = true;
            return QString();
        }
        valore.replace(QLatin1Char(','), QLatin1Char('.'));
    }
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
