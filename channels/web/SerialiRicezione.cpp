/*
 * Decides how a partner's article code is to be read, then looks up which barcodes can be given
 * out for it. ArticoloOrdineFTP and ArticoloOrdineWeb store the chosen mode in an
 * ArticoloRicezione, and SerialiLiberiRicezione turns that mode into SQL conditions, first on
 * ANAMAG and then on ANASERMAG. Nothing here reserves a barcode: the same question asked again
 * before a session holds the serials gives the same ones. Database errors pass through to the
 * caller.
 */
#include "channels/web/SerialiRicezione.h"

#include "documents/core/seriali/SessioniPortale.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"

namespace warf {

ArticoloRicezione ArticoloOrdineFTP(const QString& codice, const QString& tipoRicerca)
{
    // The setting is trimmed, so " 2 " counts as "2"; any other value, an empty one included,
    // means the second code.
    ArticoloRicezione a;
    a.codice = codice;
    a.modo = tipoRicerca.trimmed() == QLatin1String("2") ? ArticoloRicezione::Modo::CodiceEstensione
                                                          : ArticoloRicezione::Modo::Codice2;
    return a;
}

ArticoloRicezione ArticoloOrdineWeb(const QString& codice, bool soloPosizioni)
{
    ArticoloRicezione a;
    // The rule's whole result is kept, but its position fields are read only when perCodice2 is
    // false.
    a.posizioni = RegolaCodiceArticoloWeb(codice, soloPosizioni);
    if (a.posizioni.perCodice2) {
        a.modo = ArticoloRicezione::Modo::Codice2;
        a.codice = a.posizioni.codice2;
    } else {
        a.modo = ArticoloRicezione::Modo::Posizioni;
    }
    return a;
}

// The articles the partner's code names come first, by the register's
// indexes on the article's codes; their serials then by the serials' own
// article index, one statement for a group of articles. Left to the
// engine, one join over the whole register may start from every serial.
QStringList SerialiLiberiRicezione(plat::Database& db, plat::Transaction& tr, qint64 magazzino,
                                   const ArticoloRicezione& articolo, int quanti, const QDate& oggi,
                                   TIstruzioniPerTesto* preparate)
{
    QStringList barcode;
    // Asking for zero or fewer pieces ends here, before any transaction is started.
    if (quanti <= 0) return barcode;
    ParametriSql pa;
    // `pa` serves the article query; `ps` holds what the serial query needs for each group of
    // articles.
    ParametriSql ps{{QStringLiteral("MAG"), magazzino}, {QStringLiteral("QUANTI"), quanti}};
    QString condizione, posizioni;
    switch (articolo.modo) {
    case ArticoloRicezione::Modo::Codice2:
        condizione = QStringLiteral("CODICE2 = :COD");
        pa.emplace_back(QStringLiteral("COD"), articolo.codice);
        break;
    case ArticoloRicezione::Modo::CodiceEstensione:
        condizione = QStringLiteral("CODICE = :COD AND ESTENSIONE = :EST");
        // "BORSA042" gives code "BORSA" and extension "042". For a code shorter than three
        // characters the size goes negative, and left() would then return the whole string; the
        // clamp makes the code empty instead.
        pa.emplace_back(QStringLiteral("COD"), articolo.codice.left(qMax<qsizetype>(0, articolo.codice.size() - 3)));
        pa.emplace_back(QStringLiteral("EST"), articolo.codice.right(3));
        break;
    case ArticoloRicezione::Modo::Posizioni:
        condizione = QStringLiteral("CLASSIFICAZIONE1 = :C1 AND CLASSIFICAZIONE2 = :C2");
        pa.emplace_back(QStringLiteral("C1"), articolo.posizioni.classificazione1);
        pa.emplace_back(QStringLiteral("C2"), articolo.posizioni.classificazione2);
        // SQL counts characters from 1. Character 13 of the barcode is not compared.
        posizioni = QStringLiteral(
            " AND SUBSTRING(S.CODICEBARCODE FROM 5 FOR 4) = :B1 AND SUBSTRING(S.CODICEBARCODE FROM 9 FOR 4) = :B2 "
            "AND SUBSTRING(S.CODICEBARCODE FROM 14 FOR 3) = :B3");
        ps.emplace_back(QStringLiteral("B1"), articolo.posizioni.barcode5_8);
        ps.emplace_back(QStringLiteral("B2"), articolo.posizioni.barcode9_12);
        ps.emplace_back(QStringLiteral("B3"), articolo.posizioni.barcode14_16);
        break;
    }
    tr.startIfNeeded();
    // Each statement held by the caller, else for this call alone.
    std::unique_ptr<plat::Statement> propria;
    // Without `preparate` each call destroys the statement made by the call before, so a returned
    // reference must be finished with before the next call.
    auto istruzione = [&](const QString& sql) -> plat::Statement& {
        if (preparate) return IstruzionePerTesto(*preparate, db, tr, sql);
        propria = std::make_unique<plat::Statement>(&db, &tr);
        return *propria;
    };
    QList<std::pair<QString, QString>> articoli;
    {
        // A null extension and an empty one become the same key here, and the serial query folds
        // them likewise, so the two match.
        const QString sql = QStringLiteral("SELECT DISTINCT CODICE, COALESCE(ESTENSIONE, '') FROM ANAMAG WHERE ") + condizione;
        plat::Statement& st = istruzione(sql);
        ImpostaIstruzione(st, sql, pa);
        for (st.execQuery(); !st.eof(); st.next())
            articoli.append({st.field(0).asString(), st.field(1).isNull() ? QString() : st.field(1).asString()});
        st.close();
    }
    // The condition names the aliases S and L, so the query below must keep them.
    const TCondizioneSql presa =
        SerialeInSessionePortale(QStringLiteral("S.CODICEBARCODE"), QStringLiteral("L.MAGAZZINOCOLLEGATO"), oggi);
    ps.insert(ps.end(), presa.Parametri.begin(), presa.Parametri.end());
    // Each group gives its first free ones; the first of all groups are kept.
    constexpr qsizetype kGruppo = 100;
    // 250 articles make groups of 100, 100 and 50. With no article found the loop does not run and
    // the list stays empty.
    for (qsizetype inizio = 0; inizio < articoli.size(); inizio += kGruppo) {
        ParametriSql p = ps;
        QStringList alternative;
        for (qsizetype i = inizio; i < qMin(articoli.size(), inizio + kGruppo); ++i) {
            // Numbering restarts in each group, so full groups share one SQL text and a statement
            // held in `preparate` serves them all.
            const QString n = QString::number(i - inizio);
            alternative << QStringLiteral("(S.CODICEARTICOLO = :A%1 AND COALESCE(S.ESTENSIONECODICE, '') = :E%1)").arg(n);
            p.emplace_back(QStringLiteral("A") + n, articoli.at(i).first);
            p.emplace_back(QStringLiteral("E") + n, articoli.at(i).second);
        }
        const QString sql = QStringLiteral("SELECT FIRST (:QUANTI) S.CODICEBARCODE FROM ANASERMAG S\n"
                                           "JOIN LINEE L ON L.NOME = S.RIFLINEADOCINGRESSO\n"
                                           "WHERE (") +
                            alternative.join(QStringLiteral(" OR ")) +
                            QStringLiteral(")\nAND S.PRESENTE = 1 AND L.MAGAZZINOCOLLEGATO = :MAG") + posizioni +
                            QStringLiteral("\nAND NOT ") + presa.Testo + QStringLiteral("\nORDER BY S.CODICEBARCODE");
        plat::Statement& st = istruzione(sql);
        ImpostaIstruzione(st, sql, p);
        for (st.execQuery(); !st.eof(); st.next()) barcode << st.field(0).asString().trimmed();
        st.close();
    }
    // Each group is sorted only within itself. With `quanti` 2, groups giving A1, A7 and A3, A4
    // become A1, A3, A4, A7 and are cut to A1, A3.
    barcode.sort();
    barcode.removeDuplicates();
    if (barcode.size() > quanti) barcode.resize(quanti);
    return barcode;
}

} // namespace warf
