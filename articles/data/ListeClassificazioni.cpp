/*
 * Reads classification tables into memory, either several lists at once or a single list with all
 * its descriptions. The several lists are first read with one joined statement, and only if that
 * fails one by one, so a normal opening costs a single query. The table name is built from the
 * list number, and the rows keep the order in which the database returns them.
 */
#include "articles/data/ListeClassificazioni.h"

#include <QStringList>

#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Both "%1" take the number: 3 gives "SELECT 3 AS N ... FROM CLASSIFICAZIONE3", and N later tells
// which list a row belongs to. Without the code a NULL of the same type holds its place, so the
// column positions do not move.
QString selezione(int n, bool conCodice)
{
    // The code as text, so that lists whose codes differ in type can be
    // read together.
    return QStringLiteral("SELECT %1 AS N, %2 AS CODICE, DESCRIZIONE, DESCRIZIONE1 FROM CLASSIFICAZIONE%1")
        .arg(n)
        .arg(conCodice ? QStringLiteral("CAST(CODICE AS VARCHAR(60))") : QStringLiteral("CAST(NULL AS VARCHAR(60))"));
}

void leggi(TTabXForm& ctx, const QString& sql, std::map<int, std::vector<TVoceClassificazione>>& liste)
{
    ctx.IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    st.setSql(sql);
    for (st.execQuery(); !st.eof(); st.next())
        liste[st.field(0).asInteger()].push_back({st.field(1).asString(), st.field(2).asString(), st.field(3).asString()});
    st.close();
}

} // namespace

std::map<int, std::vector<TVoceClassificazione>> LeggiListeClassificazioni(TTabXForm& ctx, const std::vector<int>& numeri,
                                                                           bool conCodice)
{
    std::map<int, std::vector<TVoceClassificazione>> liste;
    if (numeri.empty()) return liste;
    QStringList parti;
    for (int n : numeri) {
        // Creates the empty entry, so that a list without rows is still in the answer.
        liste[n];
        parti << selezione(n, conCodice);
    }
    try {
        // ORDER BY goes by position because it applies to the whole union: first the list number,
        // then DESCRIZIONE.
        leggi(ctx, parti.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 3"), liste);
        return liste;
    } catch (const std::exception&) {
        // One of the tables cannot be read: each list on its own, so that
        // only that one stays empty.
    }
    for (int n : numeri) {
        // The joined read may have failed after storing some rows, which would otherwise appear
        // twice.
        liste[n].clear();
        try {
            leggi(ctx, selezione(n, conCodice) + QStringLiteral(" ORDER BY 3"), liste);
        } catch (const std::exception&) {
            // Drops the rows read before the failure: a list is either whole or empty.
            liste[n].clear();
        }
    }
    return liste;
}

std::vector<TVoceClassificazione> LeggiVociClassificazione(TTabXForm& ctx, plat::Transaction& tr, int n,
                                                           const QString* collegamento)
{
    std::vector<TVoceClassificazione> voci;
    // The number becomes part of the table name, so anything outside 1 to 16 gets an empty list
    // and no query.
    if (n < 1 || n > 16) return voci;
    tr.startIfNeeded();
    plat::Statement st(&ctx.IBDatabase1, &tr);
    st.setSql(QStringLiteral("SELECT CAST(CODICE AS VARCHAR(60)), DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2, DESCRIZIONE3 "
                             "FROM CLASSIFICAZIONE%1%2 ORDER BY DESCRIZIONE")
                  .arg(n)
                  .arg(collegamento ? QStringLiteral(" WHERE CODICECOLLEGAMENTO=:CODICE") : QString()));
    // A null pointer means no filter; a pointer to an empty text still filters, on that empty
    // value.
    if (collegamento) st.setParam(QStringLiteral("CODICE"), *collegamento);
    for (st.execQuery(); !st.eof(); st.next())
        voci.push_back({st.field(0).asString(), st.field(1).asString(), st.field(2).asString(), st.field(3).asString(),
                        st.field(4).asString()});
    return voci;
}

QString TestoVoceClassificazione(const TVoceClassificazione& voce)
{
    return RiempiDestra(voce.Descrizione, 10) + QStringLiteral(" - ") + voce.Descrizione1;
}

} // namespace warf
