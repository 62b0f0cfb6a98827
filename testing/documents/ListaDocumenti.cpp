/*
 * Makes a query rebuild its statement whenever it opens, and turns lists and combos into string
 * lists that tests can compare.
 */
#include "testing/documents/ListaDocumenti.h"

#include <QComboBox>
#include <algorithm>

#include "platform/db/Query.h"

namespace testing_support {

void ComponiAdOgniApertura(plat::Query& lista, std::function<void(QStringList&, warf::ParametriSql&)> componi)
{
    // The handler keeps a reference to the query that owns it, and starts from empty text and
    // parameters so nothing piles up between openings.
    lista.beforeOpen = [&lista, componi = std::move(componi)](plat::Dataset&) {
        QStringList sql;
        warf::ParametriSql parametri;
        componi(sql, parametri);
        warf::ImpostaIstruzione(lista, sql.join(QLatin1Char('\n')), parametri);
    };
}

QStringList Elencati(plat::Query& lista, const QString& colonna, bool numerici)
{
    QStringList v;
    for (lista.first(); !lista.eof(); lista.next()) v << lista.fieldByName(colonna).asString();
    // Numeric order puts 9 before 10; text order would reverse them.
    if (numerici)
        std::sort(v.begin(), v.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    else
        std::sort(v.begin(), v.end());
    return v;
}

QStringList NumeriRiaperti(plat::Query& lista)
{
    // Closing first makes open run beforeOpen again, so changed filters take effect.
    lista.close();
    lista.open();
    return Elencati(lista, QStringLiteral("NDOCUMENTO"), false);
}

QStringList Voci(const QComboBox* combo)
{
    QStringList v;
    for (int i = 0; i < combo->count(); ++i) v << combo->itemText(i);
    return v;
}

std::vector<TCasoSerDoc> CasiSerDoc(const QString& linea)
{
    // The number is padded to five digits: 42 needs 00042, while 123456 is longer and stays whole.
    return {{42, linea + QStringLiteral("42"),
             QStringLiteral("Il SerDoc ") + linea + QStringLiteral("42 assegnato al documento non è corretto. Dovrebbe essere ") +
                 linea + QStringLiteral("00042")},
            {43, QString(), QStringLiteral("Documento senza SERDOC")},
            {44, linea + QStringLiteral("00044"), QString()},
            {123456, linea + QStringLiteral("123456"), QString()}};
}

} // namespace testing_support
