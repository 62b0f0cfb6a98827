/*
 * Builds the price comparison sheet of one purchase document and saves it as a workbook.
 * FoglioScostamentiRighe runs a single query and copies its records into a TFoglioRighe;
 * EsportaScostamenti calls it inside a read transaction, then passes the sheet to the file writer.
 * Reading and writing fail separately, each with its own message, and the success message is
 * reached only when both have worked.
 */
#include "documents/core/righe/Scostamenti.h"

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// The inner query computes the net price and rounds it to cents; the outer one derives both
// percentages from that rounded figure. A unit price of 100 with discounts 10 and 5 gives 100 *
// 0.90 * 0.95 = 85.50; against a sale price of 114 the margin is 28.50 / 114 = 25.00 and the
// markup 28.50 / 85.50 = 33.33. An article missing from ANAMAG keeps its row, with no sale price
// and so no percentages. Table and column names go in as text because SQL parameters cannot stand
// for identifiers.
TFoglioRighe FoglioScostamentiRighe(plat::Database& db, plat::Transaction& tr, const TRigheScostamenti& righe, qint64 id,
                                    const QString& magazzino, const QString& apertura)
{
    // The percentages are computed in floating point and rounded to cents.
    const QString sql = QStringLiteral(
        "SELECT CODICEARTICOLO, DESCRIZIONE1, PREZZO_VENDITA, PREZZO_ACQUISTO, PREZZO_MEDIO, "
        "CASE WHEN PREZZO_VENDITA = 0 THEN NULL ELSE CAST((CAST(PREZZO_VENDITA AS DOUBLE PRECISION) - PREZZO_ACQUISTO) "
        "/ PREZZO_VENDITA * 100 AS DECIMAL(15,2)) END AS PERC_MARGINE, "
        "CASE WHEN PREZZO_ACQUISTO = 0 THEN NULL ELSE CAST((CAST(PREZZO_VENDITA AS DOUBLE PRECISION) - PREZZO_ACQUISTO) "
        "/ PREZZO_ACQUISTO * 100 AS DECIMAL(15,2)) END AS PERC_RICARICO "
        "FROM (SELECT R.NRIGA, R.CODICEARTICOLO, A.DESCRIZIONE1, A.PREZZOVENDITA AS PREZZO_VENDITA, "
        "CAST(CAST(COALESCE(R.PREZZOUNITARIO, 0) AS DOUBLE PRECISION) * (1 - COALESCE(R.SCONTO, 0) / 100.0) "
        "* (1 - COALESCE(R.SCONTO2, 0) / 100.0) * (1 - COALESCE(R.SCONTO3, 0) / 100.0) AS DECIMAL(15,2)) AS PREZZO_ACQUISTO, "
        "P.PREZZOMEDIO AS PREZZO_MEDIO "
        "FROM %1 R "
        "LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO "
        "AND COALESCE(TRIM(A.ESTENSIONE), '') = COALESCE(TRIM(R.ESTENSIONECODICE), '') "
        "LEFT JOIN PROGMAG P ON P.CODICE = R.CODICEARTICOLO "
        "AND COALESCE(TRIM(P.ESTENSIONE), '') = COALESCE(TRIM(R.ESTENSIONECODICE), '') "
        "AND P.MAGAZZINO = :MAGAZZINO AND P.IDAPERTURA = :APERTURA "
        "WHERE R.%2 = :ID AND CHAR_LENGTH(TRIM(R.CODICEARTICOLO)) > 0) "
        "ORDER BY PERC_MARGINE DESC NULLS LAST, CODICEARTICOLO, NRIGA")
                            .arg(QString::fromLatin1(righe.Tabella), QString::fromLatin1(righe.Documento));
    tr.startIfNeeded();
    plat::Statement s(&db, &tr);
    // Warehouse and opening arrive as text; toLongLong turns text that is not a number into 0
    // rather than failing.
    ImpostaIstruzione(s, sql,
                      {{QStringLiteral("ID"), id},
                       {QStringLiteral("MAGAZZINO"), magazzino.trimmed().toLongLong()},
                       {QStringLiteral("APERTURA"), apertura.trimmed().toLongLong()}});
    s.execQuery();
    TFoglioRighe foglio;
    foglio.Titoli = {QStringLiteral("CODICEARTICOLO"), QStringLiteral("DESCRIZIONE1"),  QStringLiteral("PREZZO_VENDITA"),
                     QStringLiteral("PREZZO_ACQUISTO"), QStringLiteral("PREZZO_MEDIO"), QStringLiteral("PERC_MARGINE"),
                     QStringLiteral("PERC_RICARICO")};
    for (; !s.eof(); s.next()) {
        std::vector<QVariant> r;
        // Column order follows the SELECT and Titoli: two texts, then five numbers. A null stays
        // an empty QVariant, so a missing average cost is not mistaken for a cost of 0.
        for (int i = 0; i < 2; ++i) r.push_back(s.field(i).isNull() ? QVariant() : QVariant(s.field(i).asString().trimmed()));
        for (int i = 2; i < 7; ++i) r.push_back(s.field(i).isNull() ? QVariant() : QVariant(s.field(i).asFloat()));
        foglio.Record.push_back(std::move(r));
    }
    return foglio;
}

void EsportaScostamenti(TTabXForm& ctx, TDataModuleWarf& magazzino, const TRigheScostamenti& righe, qint64 id,
                        const QString& scelto)
{
    const QString percorso = NomeFileExportRighe(scelto, TTipoExportRighe::Excel);
    TFoglioRighe foglio;
    try {
        // The transaction ends with this block, so it is not held open while the file is written.
        TransazioneLettura tr(&ctx.IBDatabase1);
        foglio = FoglioScostamentiRighe(ctx.IBDatabase1, *tr.get(), righe, id, magazzino.MagazzinoCorrente,
                                        magazzino.IDAperturaCorrente);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura delle righe: nessun file scritto"),
                           QString::fromUtf8(e.what())));
        return;
    }
    try {
        ScriviFoglioRighe(percorso, foglio);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QString::fromUtf8(e.what()),
                           QStringLiteral("Scegliere una cartella esistente e scrivibile, poi riprovare.")));
        return;
    }
    Informazione(QStringLiteral("File salvato"));
}

} // namespace warf
