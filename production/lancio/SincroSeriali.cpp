/*
 * Carries a launch's serials and unit values back into the rows of its document, then recomputes
 * what depends on them. ValutaSincro and EseguiSincro both start from LeggiLancio, which turns the
 * launch code into a document id, a line and the entry naming the tables and columns for that
 * line's type; the SQL text is built from that entry. ValutaSincro reads and refuses by throwing.
 * EseguiSincro does not repeat its row comparison, so the check belongs before the write. The
 * stages of the write run in a fixed order, since amounts use the new prices and totals the new
 * amounts, and one transaction carries them all.
 */
#include "production/lancio/SincroSeriali.h"

#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/RigaCreazioneSeriale.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// What both entry points need to build their SQL. A Lancio returned by LeggiLancio has a real
// document id, a non-empty Linea and a non-null Righe, because the missing cases throw first; the
// defaults 0 and nullptr do not reach the callers.
struct Lancio {
    QString Linea, Tipo;
    qint64 IdDoc = 0;
    const TTabellaRigaCreazione* Righe = nullptr;
};

// The launch's document and the rows table of its series, or the reason
// why there is none.
Lancio LeggiLancio(plat::Database& db, plat::Transaction& tr, qint64 codice)
{
    plat::Statement s(&db, &tr);
    // The LEFT JOIN keeps the launch's row even when its line no longer exists. No row therefore
    // means the launch itself is gone, while a null L.NOME means that only the line is missing,
    // and the two get different messages.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT P.IDDOC, TRIM(P.LINEADOC), TRIM(L.NOME), TRIM(L.TIPO) FROM STOPRODUZ P "
                                     "LEFT JOIN LINEE L ON L.NOME = P.LINEADOC WHERE P.CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    s.execQuery();
    if (s.eof()) throw ErroreDocumento(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
    Lancio l;
    // The fields are copied out before the statement is closed, and the reasons are raised after
    // that, from the most basic to the most specific: no document, no line, line not found, type
    // not recognised.
    const bool senzaDoc = s.field(0).isNull();
    l.IdDoc = senzaDoc ? 0 : s.field(0).asInt64();
    l.Linea = s.field(1).isNull() ? QString() : s.field(1).asString();
    const bool linea = !s.field(2).isNull();
    l.Tipo = s.field(3).isNull() ? QString() : s.field(3).asString();
    s.close();
    if (senzaDoc) throw ErroreDocumento(QStringLiteral("La produzione corrente non ha il riferimento ad un documento"));
    if (l.Linea.isEmpty()) throw ErroreDocumento(QStringLiteral("La produzione corrente non ha il riferimento ad una linea"));
    if (!linea) throw ErroreDocumento(QStringLiteral("La linea \"%1\" non è stata trovata").arg(l.Linea));
    l.Righe = TabellaRigaCreazione(l.Tipo);
    if (!l.Righe) throw ErroreDocumento(QStringLiteral("Tipo linea \"%1\" non riconosciuto").arg(l.Tipo));
    return l;
}

// Name of the column that ties a row to its document. It dereferences Righe, so it needs a Lancio
// that LeggiLancio has completed.
QString Chiave(const Lancio& l) { return QLatin1String(l.Righe->ColonnaDocumento); }

} // namespace

void ValutaSincro(plat::Database& db, plat::Transaction& tr, qint64 codiceLancio)
{
    const Lancio l = LeggiLancio(db, tr, codiceLancio);
    // The document rows with an article and the launch's products, matched
    // by row number.
    const QString sql =
        QStringLiteral("WITH DOC AS (SELECT NRIGA, CODICEARTICOLO AS ARTICOLO, SERIALE FROM ") + QLatin1String(l.Righe->Tabella) +
        QStringLiteral(" WHERE ") + Chiave(l) +
        QStringLiteral(" = :ID AND CODICEARTICOLO IS NOT NULL), "
                       "PRO AS (SELECT NRIGADOC AS NRIGA, ARTICOLO, SERIALE FROM RSTOPRODUZ WHERE CODICEPRODUZ = :C) "
                       "SELECT "
                       "(SELECT COUNT(*) FROM DOC D WHERE NOT EXISTS (SELECT 1 FROM PRO P WHERE P.NRIGA = D.NRIGA)), "
                       "(SELECT COUNT(*) FROM PRO P WHERE NOT EXISTS (SELECT 1 FROM DOC D WHERE D.NRIGA = P.NRIGA)), "
                       "(SELECT COUNT(*) FROM DOC D WHERE NOT EXISTS (SELECT 1 FROM PRO P WHERE P.NRIGA = D.NRIGA AND "
                       "P.ARTICOLO = D.ARTICOLO)), "
                       "(SELECT COUNT(*) FROM PRO P JOIN DOC D ON D.NRIGA = P.NRIGA WHERE P.ARTICOLO IS DISTINCT FROM "
                       "D.ARTICOLO), "
                       "(SELECT COUNT(*) FROM DOC D WHERE COALESCE(TRIM(D.SERIALE), '') <> '') "
                       "FROM RDB$DATABASE");
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, {{QStringLiteral("ID"), l.IdDoc}, {QStringLiteral("C"), codiceLancio}});
    s.execQuery();
    qint64 diversi = 0;
    // The first four counts are document rows without a product, products without a document row,
    // document rows with no product of the same number and article, and matched pairs whose
    // articles differ. One fault may be counted twice: row 3 holding A against a product B gives
    // 0, 0, 1, 1, a sum of 2. Only zero or not zero matters. IS DISTINCT FROM also catches a
    // product with a null article.
    for (int i = 0; i < 4; ++i) diversi += s.field(i).asInt64();
    const qint64 conSeriale = s.field(4).asInt64();
    s.close();
    if (diversi > 0) throw ErroreDocumento(QStringLiteral("Righe documento non corrispondenti con il dettaglio della produzione"));
    if (conSeriale > 0) throw ErroreDocumento(QStringLiteral("Nelle righe documento sono già assegnati dei seriali"));
}

void EseguiSincro(plat::Database& db, TDataModuleLert& dm, qint64 codiceLancio)
{
    TransazionePropria propria(&db);
    plat::Transaction& tr = propria.tr;
    const Lancio l = LeggiLancio(db, tr, codiceLancio);
    const QString righe = QLatin1String(l.Righe->Tabella);
    const ParametriSql doc{{QStringLiteral("ID"), l.IdDoc}};
    // Runs one stage and puts a message for the user before a technical error. An ErroreDocumento
    // already carries its reason, so it passes through unchanged. Either way the exception leaves
    // EseguiSincro before the commit.
    const auto passo = [&](const QString& messaggio, const std::function<void()>& lavoro) {
        try {
            lavoro();
        } catch (const ErroreDocumento&) {
            throw;
        } catch (const std::exception& e) {
            throw ErroreDocumento(messaggio + QLatin1Char('\n') + QString::fromUtf8(e.what()));
        }
    };

    passo(QStringLiteral("Errore di esecuzione script SQL"), [&] {
        plat::Statement prodotti(&db, &tr), riga(&db, &tr);
        ImpostaIstruzione(prodotti,
                          QStringLiteral("SELECT NRIGADOC, SERIALE, VALORE_UNITARIO_DA_COMANDA FROM RSTOPRODUZ WHERE "
                                         "CODICEPRODUZ = :C ORDER BY NRIGADOC, NRIGA"),
                          {{QStringLiteral("C"), codiceLancio}});
        // One UPDATE is prepared and run once per product with fresh parameters. If two products
        // name the same document row, the later one in NRIGA order overwrites the earlier.
        riga.setSql(QStringLiteral("UPDATE ") + righe + QStringLiteral(" SET SERIALE = :S, PREZZOUNITARIO = COALESCE(:V, "
                                                                         "PREZZOUNITARIO) WHERE ") +
                    Chiave(l) + QStringLiteral(" = :ID AND NRIGA = :N"));
        for (prodotti.execQuery(); !prodotti.eof(); prodotti.next()) {
            riga.clearParams();
            // A product without a serial writes NULL into SERIALE, whereas a null value in V
            // leaves PREZZOUNITARIO as it was, through the COALESCE.
            riga.setParam(QStringLiteral("S"), prodotti.field(1).isNull() ? QVariant() : QVariant(prodotti.field(1).asString()));
            riga.setParam(QStringLiteral("V"), prodotti.field(2).isNull() ? QVariant() : prodotti.field(2).v);
            riga.setParam(QStringLiteral("ID"), l.IdDoc);
            riga.setParam(QStringLiteral("N"), prodotti.field(0).isNull() ? QVariant() : QVariant(prodotti.field(0).asInt64()));
            riga.execQuery();
            riga.close();
        }
        prodotti.close();
    });

    passo(QStringLiteral("Errore durante il ricalcolo degli importi righe"), [&] {
        plat::Statement s(&db, &tr);
        // The discounts apply one after the other, not as a sum: price 100, quantity 2 and
        // discounts 10, 5 and 0 give 200 * 0.9 * 0.95 * 1 = 171. Null prices and quantities count
        // as 0, null discounts as no discount. Rows without an article keep their IMPORTO.
        ImpostaIstruzione(s,
                          // (In floating point: the scales of four scaled factors overflow
                          // the engine's exact numbers.)
                          QStringLiteral("UPDATE ") + righe +
                              QStringLiteral(" SET IMPORTO = CAST(COALESCE(PREZZOUNITARIO, 0) AS DOUBLE PRECISION) * COALESCE(") +
                              QLatin1String(l.Righe->ColonnaQuantita) +
                              QStringLiteral(", 0) * ((100 - COALESCE(SCONTO, 0)) / 100e0) * ((100 - COALESCE(SCONTO2, 0)) / 100e0) * "
                                             "((100 - COALESCE(SCONTO3, 0)) / 100e0) WHERE ") +
                              Chiave(l) + QStringLiteral(" = :ID AND CODICEARTICOLO IS NOT NULL"),
                          doc);
        s.execQuery();
        s.close();
    });

    const QString tipo = l.Tipo.toUpper();
    const QString id = QString::number(l.IdDoc);
    bool fatto = true;
    // The data module's computations receive &tr, so they work inside this transaction and see the
    // rows just updated. They report failure by returning false, which becomes an exception below
    // and keeps the commit from being reached.
    if (tipo == QLatin1String("FT")) fatto = dm.CalcolaImportiTotaliFatturaInTransazione(id, false, &tr);
    else if (tipo == QLatin1String("FCAR")) fatto = dm.CalcolaImportiTotaliFatturaCarInTransazione(id, false, &tr);
    else if (tipo == QLatin1String("CORR")) fatto = dm.CalcolaTotIvatoCorrispInTransazione(id, false, &tr);
    else
        passo(QStringLiteral("Errore durante il ricalcolo dell'importo totale documento"), [&] {
            plat::Statement s(&db, &tr);
            // Sums every row of the document, including those without an article that the amount
            // step skipped; a document with no rows gets 0. The single ID value serves both the
            // subquery and the header's WHERE.
            ImpostaIstruzione(s,
                              QStringLiteral("UPDATE ") + QLatin1String(l.Righe->TabellaTestata) +
                                  QStringLiteral(" SET TOTALEIMPONIBILE = (SELECT COALESCE(SUM(IMPORTO), 0) FROM ") + righe +
                                  QStringLiteral(" WHERE ") + Chiave(l) + QStringLiteral(" = :ID) WHERE ID = :ID"),
                              doc);
            s.execQuery();
            s.close();
        });
    if (!fatto) throw ErroreDocumento(QStringLiteral("Sincro fallito"));
    tr.commit();
}

} // namespace warf
