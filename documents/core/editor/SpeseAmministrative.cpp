/*
 * Adds a row for administrative fees to a document whose total is below a configured threshold.
 * The settings are read first, then the document, its customer and its rows on a short read
 * transaction. Only when all the conditions hold is the user told and the row written on the
 * caller's transaction. The row and the recalculated totals are confirmed together, so a failure
 * in either leaves neither.
 */
#include "documents/core/editor/SpeseAmministrative.h"

#include "documents/core/lert/DMLert.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A setting as a number, with the decimal comma (thousands points) or the
// point; 0 when it is not one.
double numero(const QString& s)
{
    // Points are dropped only if a comma is present: "1.250,50" becomes "1250.50" and gives
    // 1250.5. Without a comma the original text is restored, so "12.50" gives 12.5 and "1.250" is
    // read as 1.25, not as a thousand.
    QString t = s.trimmed();
    t.remove(QLatin1Char('.'));
    if (!t.contains(QLatin1Char(','))) t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

const QString kErrore = QStringLiteral("Errore interno durante l'applicazione del supplemento spese amministrative");

} // namespace

// True only when the fee row was written and confirmed. False covers both "no fee due" and a
// failure already told, so the caller can't tell them apart from the result.
bool CheckSpeseAmministrative(TDataModuleLert& dm, plat::Database& db, plat::Transaction& tr, const TDocumentoSpese& d,
                              qint64 id)
{
    const double soglia = numero(dm.ValoreTabX(QStringLiteral("SogliaSpeseAmm"), false));
    // A threshold that is missing, zero or not a number switches the fee off before any database
    // access.
    if (soglia == 0) return false;
    const QString articolo = dm.ValoreTabX(QStringLiteral("CodArtSpeseAmm"), false).trimmed();
    if (articolo.isEmpty()) return false;
    const double supplemento = numero(dm.ValoreTabX(QStringLiteral("SupplSpeseAmm"), false));
    const QString testata = checkedIdentifier(d.TabellaTestata);
    const QString righe = checkedIdentifier(d.TabellaRighe);
    const QString documento = checkedIdentifier(d.ColonnaDocumento);
    try {
        TransazioneLettura t(&db);
        plat::Query q(&db, t.get());
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT\n   COALESCE(A.") + checkedIdentifier(d.ColonnaTotale) +
                              QStringLiteral(",0) AS TOTALE,\n   COALESCE(B.INFO4,0) AS INFO4\nFROM\n   ") + testata +
                              QStringLiteral(" A\n   LEFT JOIN CLIENTI B ON\n   (A.CODICECLIENTE=B.CODICE)\nWHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), id}});
        q.open();
        // The total must be strictly below the threshold: with 50, a total of 49.99 is charged and
        // 50 is not. A document that no longer exists ends here as well.
        if (q.isEmpty() || q.fieldByName(QStringLiteral("TOTALE")).asFloat() >= soglia) return false;
        // INFO4 equal to "1" exempts the customer. A document whose customer is not in CLIENTI
        // gets 0 through the join and COALESCE, so it is not exempt.
        if (q.fieldByName(QStringLiteral("INFO4")).asString().trimmed() == QLatin1String("1")) return false;
        q.close();
        // An existing row with the fee article stops the function, so calling it again for the
        // same document does not charge twice.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT COUNT(*) FROM ") + righe + QStringLiteral(" WHERE ") + documento +
                              QStringLiteral(" = :ID AND CODICEARTICOLO = :ARTICOLO"),
                          {{QStringLiteral("ID"), id}, {QStringLiteral("ARTICOLO"), articolo}});
        q.open();
        if (q.field(0)->asInteger() >= 1) return false;
    } catch (const std::exception& e) {
        Errore(TestoErrore(kErrore, testo(e)));
        return false;
    }
    Informazione(QStringLiteral("Al documento corrente verranno addebitate le spese amministrative"));
    try {
        TAmbitoScrittura ambito(db, tr);
        // The SELECT supplies the article's code, description and VAT code, and numbers the row
        // after the highest one: 8 after 7, or 1 in a document without rows. The quantity is 1, so
        // price and amount are both the supplement. An article found only with an extension
        // inserts nothing.
        const qint64 inserite = ambito.Esegui(
            QStringLiteral("INSERT INTO ") + righe + QStringLiteral("(\n") + documento + QStringLiteral(",\nNRIGA,\nCODICEARTICOLO,\nDESCRIZIONE,\n") +
                checkedIdentifier(d.ColonnaQuantita) +
                QStringLiteral(",\nPREZZOUNITARIO,\nIMPORTO,\nCODIVA\n)\nSELECT FIRST 1\n   :ID,\n   (SELECT COALESCE(MAX(R.NRIGA),0)+1 FROM ") +
                righe + QStringLiteral(" R WHERE R.") + documento +
                QStringLiteral(" = :ID),\n   A.CODICE,\n   A.DESCRIZIONE1,\n   1,\n   :PREZZO,\n   :IMPORTO,\n   A.CODIVA\nFROM\n"
                               "   ANAMAG A\nWHERE\n   A.CODICE = :ARTICOLO\n   AND COALESCE(A.ESTENSIONE,'') = ''"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("PREZZO"), supplemento},
             {QStringLiteral("IMPORTO"), supplemento},
             {QStringLiteral("ARTICOLO"), articolo}});
        if (inserite == 0) {
            // No fee article to write: nothing changes (the scope rolls back).
            Avviso(QStringLiteral("Attenzione: l'articolo delle spese amministrative ") + articolo +
                   QStringLiteral(" (senza estensione) non è in anagrafica: le spese non sono state addebitate. "
                                  "Correggere l'impostazione CodArtSpeseAmm o inserire l'articolo."));
            return false;
        }
        // The recalculation must run inside the same scope and before Conferma, so that it sees
        // the new row. If it answers false, the function leaves without confirming and gives no
        // message of its own.
        if (d.Totali && !d.Totali(ambito)) return false;
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        // Handled apart from the general case because its text comes from its own testo() and not
        // from what().
        Errore(kErrore + QStringLiteral("\r") + e.testo());
        return false;
    } catch (const std::exception& e) {
        Errore(kErrore + QStringLiteral("\r") + testo(e));
        return false;
    }
    return true;
}

} // namespace warf
