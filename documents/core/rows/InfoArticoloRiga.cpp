/*
 * Fills a row editor's information panel with one SQL statement that reads the article's stock
 * row, the usable quantity of the current warehouse and the counterparty's open orders, plus the
 * latest sale when the document is not a purchase. MagazzinoInfoRiga comes first: it finds the
 * warehouse and opening that the caller puts in the request, and DecodificaInfoRiga needs both as
 * numbers. The panel is reset before anything is checked, so an early return leaves no values of
 * the previous article. The transaction is started when needed and left open for the caller.
 */
#include "documents/core/rows/InfoArticoloRiga.h"

#include <QLabel>
#include <optional>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/FrameTestoDocumento.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

void MagazzinoInfoRiga(TDataModuleLert& modulo, const QString& tabella, const QString& id, QString& magazzino,
                       QString& apertura)
{
    magazzino.clear();
    apertura.clear();
    // Without a warehouse module both outputs stay empty; DecodificaInfoRiga then stops, since an
    // empty text is not a number.
    if (!modulo.ModuloMagazzino) return;
    const TDataModuleWarf& m = *modulo.ModuloMagazzino;
    modulo.MagazzinoLinea(QString(), tabella, id, magazzino);
    apertura = magazzino == m.MagazzinoCorrente ? m.IDAperturaCorrente : modulo.AperturaMagazzino(magazzino);
}

bool DecodificaInfoRiga(TInfoArticoloRiga& info, plat::Database& db, plat::Transaction& tr, const TDataModuleWarf& m,
                        const TRichiestaInfoRiga& r, QObject* proprietario)
{
    info.AzzeraInfo();
    const QString& codice = r.Codice;
    const QString& estensione = r.Estensione;
    if (codice.trimmed().isEmpty()) return false;
    bool okMag = false, okAp = false;
    const qint64 magazzino = r.Magazzino.trimmed().toLongLong(&okMag);
    const qint64 apertura = r.Apertura.trimmed().toLongLong(&okAp);
    if (!okMag || !okAp) return false;
    const qint64 magCorrente = m.MagazzinoCorrente.trimmed().toLongLong();
    const qint64 apCorrente = m.IDAperturaCorrente.trimmed().toLongLong();

    // The usable quantity is the current warehouse's, by the warehouse's switches.
    QString utile = QStringLiteral("COALESCE(U.QUANTITAPRESENTE, 0)");
    // Each switch adds or removes one term. With 10 present, 3 in QPRECARICATA and 4 in ORDINICLI,
    // SommaPrecarichi and SottraiOrdC alone give 10 + 3 - 4 = 9. COALESCE is needed because one
    // null term would make the whole sum null.
    if (m.SommaPrecarichi) utile += QStringLiteral(" + COALESCE(U.QPRECARICATA, 0)");
    if (m.SottraiPrescarichi) utile += QStringLiteral(" - COALESCE(U.QPRESCARICATA, 0)");
    if (m.SommaOrdF) utile += QStringLiteral(" + COALESCE(U.ORDINIFOR, 0)");
    if (m.SottraiOrdC) utile += QStringLiteral(" - COALESCE(U.ORDINICLI, 0)");
    if (m.SottraiDifettosi) utile += QStringLiteral(" - COALESCE(U.QUANTITADIFETT, 0)");
    const QString parte = r.Acquisto ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE");
    // Used against both MOVORD and MOVMAG, so each subquery that embeds it must give its table the
    // alias X.
    const QString articolo = QStringLiteral("X.%1 = :PARTE AND X.CODICEARTICOLO = :CODICE AND "
                                            "COALESCE(X.ESTENSIONECODICEART, '') = :EST AND X.MAGAZZINO = :MAG")
                                 .arg(parte);
    // The customer's sales of the article, newest document first.
    const QString vendite = QStringLiteral("FROM MOVMAG X JOIN CAUMAG1 C ON C.CODICE = X.CAUSALE WHERE ") + articolo +
                            QStringLiteral(" AND C.AGGIORNADATAULTIMAVEND = '1' "
                                           "ORDER BY X.RIFDATADOC DESC NULLS LAST, X.RIFIDDOC DESC NULLS LAST");
    // The results are read by position below: 0 to 5 are the stock row, 6 is UTILE, 7 is APERTO. A
    // new column in the middle shifts them all. APERTO is ordered less fulfilled less cancelled:
    // 10, 6 and 1 give 3.
    QString sql =
        QStringLiteral("SELECT P.QUANTITAPRESENTE, P.QUANTITADIFETT, P.ORDINICLI, P.ORDINIFOR, "
                       "P.ULTIMOPREZZOACQUISTO, P.ULTIMADATAACQUISTO, "
                       "(SELECT FIRST 1 %1 FROM PROGMAG U WHERE U.CODICE = :CODICE AND COALESCE(U.ESTENSIONE, '') = :EST "
                       "AND U.MAGAZZINO = :MAGC AND U.IDAPERTURA = :IDAPC) AS UTILE, "
                       "(SELECT SUM(COALESCE(X.QUANTITAORDINATA, 0)) - SUM(COALESCE(X.QUANTITAEVASA, 0)) - "
                       "SUM(COALESCE(X.QUANTITAANNULLATA, 0)) FROM MOVORD X WHERE %2) AS APERTO")
            .arg(utile, articolo);
    // Columns 8 to 10 exist only for sales. The price is looked up through the id of the newest
    // sale document, so date, id and price speak of the same document.
    if (!r.Acquisto)
        sql += QStringLiteral(", (SELECT FIRST 1 X.RIFDATADOC ") + vendite +
               QStringLiteral(") AS ULTIMADATA, (SELECT FIRST 1 X.RIFIDDOC ") + vendite +
               QStringLiteral(") AS ULTIMOID, (SELECT FIRST 1 X.PREZZO FROM MOVMAG X WHERE ") + articolo +
               QStringLiteral(" AND X.RIFIDDOC = (SELECT FIRST 1 X.RIFIDDOC ") + vendite +
               QStringLiteral(")) AS ULTIMOPREZZO");
    sql += QStringLiteral(" FROM PROGMAG P WHERE P.CODICE = :CODICE AND COALESCE(P.ESTENSIONE, '') = :EST "
                          "AND P.MAGAZZINO = :MAG AND P.IDAPERTURA = :IDAP");
    tr.startIfNeeded();
    std::optional<plat::Statement> propria;
    // The values travel as parameters, so the text changes only with the switches and the kind of
    // document, and a kept statement can be reused. Without an owner the statement lives in
    // `propria`, which must outlast `st`.
    plat::Statement& st = proprietario ? IstruzioneTenuta(*proprietario, db, tr, sql) : propria.emplace(&db, &tr);
    ImpostaIstruzione(st, sql,
                      {{QStringLiteral("CODICE"), codice},
                       {QStringLiteral("EST"), estensione},
                       {QStringLiteral("PARTE"), r.Parte},
                       {QStringLiteral("MAG"), magazzino},
                       {QStringLiteral("IDAP"), apertura},
                       {QStringLiteral("MAGC"), magCorrente},
                       {QStringLiteral("IDAPC"), apCorrente}});
    st.execQuery();
    if (st.eof()) {
        st.close();
        return true;
    }
    // Nulls read as 0, including UTILE when the current warehouse has no row for the article and
    // APERTO when no order matches.
    auto numero = [&st](int i) { return st.field(i).isNull() ? 0.0 : st.field(i).asFloat(); };
    const int decimali = m.Decimali;
    const double ordiniCli = numero(2), ordiniFor = numero(3);
    info.ValInfoDisponibili->setText(plat::floatToStr(numero(0)));
    info.ValInfoDifettosi->setText(plat::floatToStr(numero(1)));
    // The two order quantities swap places on a purchase: the first label always shows the
    // counterparty's side.
    info.ValInfoOrdinato->setText(plat::floatToStr(r.Acquisto ? ordiniFor : ordiniCli));
    info.ValInfoOrdinatoFor->setText(plat::floatToStr(r.Acquisto ? ordiniCli : ordiniFor));
    info.ValInfoUtile->setText(plat::floatToStr(numero(6)));
    if (r.Acquisto) {
        if (!st.field(4).isNull()) info.ValInfoUltimoPrezzo->setText(plat::floatToStr(Arrotonda(decimali, numero(4))));
        if (!st.field(5).isNull()) info.ValInfoUltimaData->setText(plat::dateToStr(st.field(5).asDate()));
    }
    // A negative ordered quantity leaves the open quantity, and on sales the last date and price,
    // as the reset set them.
    if ((r.Acquisto ? ordiniFor : ordiniCli) >= 0) {
        info.ValInfoOrdinatoCorrente->setText(plat::floatToStr(numero(7)));
        if (!r.Acquisto && !st.field(8).isNull()) {
            info.ValInfoUltimaData->setText(plat::dateToStr(st.field(8).asDate()));
            if (!st.field(9).isNull() && !st.field(9).asString().trimmed().isEmpty() && !st.field(10).isNull())
                info.ValInfoUltimoPrezzo->setText(plat::floatToStr(Arrotonda(decimali, numero(10))));
        }
    }
    st.close();
    return true;
}

} // namespace warf
