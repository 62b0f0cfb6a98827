#include "channels/web/SerialiRicezione.h"

#include "documents/core/seriali/SessioniPortale.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"

namespace warf {

ArticoloRicezione ArticoloOrdineFTP(const QString& codice, const QString& tipoRicerca)
{
    ArticoloRicezione a;
    a.codice = codice;
    a.modo = tipoRicerca.trimmed() == QLatin1String("2") ? ArticoloRicezione::Modo::CodiceEstensione
                                                          : ArticoloRicezione::Modo::Codice2;
    return a;
}

ArticoloRicezione ArticoloOrdineWeb(const QString& codice, bool soloPosizioni)
{
    ArticoloRicezione a;
    a.posizioni = RegolaCodiceArticoloWeb(codice, soloPosizioni);
    if (a.posizioni.perCodice2) {
        a.modo = ArticoloRicezione::Modo::Codice2;
        a.codice = a.posizioni.codice2;
    } else {
        a.modo = ArticoloRicezione::Modo::Posizioni;
    }
    return a;
}

QStringList SerialiLiberiRicezione(plat::Database& db, plat::Transaction& tr, qint64 magazzino,
                                   const ArticoloRicezione& articolo, int quanti, const QDate& oggi)
{
    QStringList barcode;
    if (quanti <= 0) return barcode;
    ParametriSql p{{QStringLiteral("MAG"), magazzino}, {QStringLiteral("QUANTI"), quanti}};
    QString condizione;
    switch (articolo.modo) {
    case ArticoloRicezione::Modo::Codice2:
        condizione = QStringLiteral("A.CODICE2 = :COD");
        p.emplace_back(QStringLiteral("COD"), articolo.codice);
        break;
    case ArticoloRicezione::Modo::CodiceEstensione:
        condizione = QStringLiteral("A.CODICE = :COD AND A.ESTENSIONE = :EST");
        p.emplace_back(QStringLiteral("COD"), articolo.codice.left(qMax<qsizetype>(0, articolo.codice.size() - 3)));
        p.emplace_back(QStringLiteral("EST"), articolo.codice.right(3));
        break;
    case ArticoloRicezione::Modo::Posizioni:
        condizione = QStringLiteral(
            "A.CLASSIFICAZIONE1 = :C1 AND A.CLASSIFICAZIONE2 = :C2 AND SUBSTRING(S.CODICEBARCODE FROM 5 FOR 4) = :B1 "
            "AND SUBSTRING(S.CODICEBARCODE FROM 9 FOR 4) = :B2 AND SUBSTRING(S.CODICEBARCODE FROM 14 FOR 3) = :B3");
        p.emplace_back(QStringLiteral("C1"), articolo.posizioni.classificazione1);
        p.emplace_back(QStringLiteral("C2"), articolo.posizioni.classificazione2);
        p.emplace_back(QStringLiteral("B1"), articolo.posizioni.barcode5_8);
        p.emplace_back(QStringLiteral("B2"), articolo.posizioni.barcode9_12);
        p.emplace_back(QStringLiteral("B3"), articolo.posizioni.barcode14_16);
        break;
    }
    const TCondizioneSql presa =
        SerialeInSessionePortale(QStringLiteral("S.CODICEBARCODE"), QStringLiteral("L.MAGAZZINOCOLLEGATO"), oggi);
    p.insert(p.end(), presa.Parametri.begin(), presa.Parametri.end());
    const QString sql =
        QStringLiteral("SELECT FIRST (:QUANTI) DISTINCT S.CODICEBARCODE FROM ANASERMAG S\n"
                       "JOIN ANAMAG A ON A.CODICE = S.CODICEARTICOLO AND COALESCE(A.ESTENSIONE, '') = "
                       "COALESCE(S.ESTENSIONECODICE, '')\n"
                       "JOIN LINEE L ON L.NOME = S.RIFLINEADOCINGRESSO\n"
                       "WHERE S.PRESENTE = 1 AND L.MAGAZZINOCOLLEGATO = :MAG AND ") +
        condizione + QStringLiteral("\nAND NOT ") +
        presa.Testo +
        QStringLiteral("\nORDER BY S.CODICEBARCODE");
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st, sql, p);
    for (st.execQuery(); !st.eof(); st.next()) barcode << st.field(0).asString().trimmed();
    st.close();
    return barcode;
}

} // namespace warf
