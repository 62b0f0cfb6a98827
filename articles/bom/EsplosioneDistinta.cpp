/*
 * Explodes a bill of materials by following each component into the DISTINT rows stored under its
 * own code and extension. A recursive query serves the node list and the count of rows and levels;
 * the grid is a generated EXECUTE BLOCK with one nested loop per level. ComponiRiepilogoDist runs
 * its query and returns the nodes, while ComponiDistinta returns SQL text and parameters for the
 * caller to run. For a multi-level grid it must measure the depth first, since the depth fixes the
 * number of columns and loops.
 */
#include "articles/bom/EsplosioneDistinta.h"

#include <QStringList>

#include "platform/db/Statement.h"

namespace warf::distinta {

// Must agree with the COALESCE(NULLIF(...,''),'0') in the SQL below, which applies the same rule
// to the extension of a component.
QString EstensioneDistint(const QString& estensione) { return estensione.isEmpty() ? QStringLiteral("0") : estensione; }

namespace {

// Zero, a negative or too large a limit all mean the maximum. The limit is also what ends the
// recursion when a component contains itself.
int limiteEffettivo(int limite) { return limite <= 0 || limite > kLivelliMassimi ? kLivelliMassimi : limite; }

// The recursive explosion ESPLOSIONE: LIV, N1 (level 1 row number), L2 ..
// L5 (row numbers as texts, '' when the level is not reached), K2 .. K5
// (the same as numbers, for the node order), the owning article and the
// row's own fields.
QString Cte()
{
    QStringList l;
    // Both halves of the recursive union must give a column the same type, and a bare '' in the
    // first half would leave no room for a row number.
    auto testo = [](const QString& e) { return QStringLiteral("CAST(") + e + QStringLiteral(" AS VARCHAR(6))"); };
    auto intero = [](const QString& e) { return QStringLiteral("CAST(") + e + QStringLiteral(" AS INTEGER)"); };
    const QString campiRiga = QStringLiteral(
        "D.CODICEARTICOLO,D.ESTENSIONECODICE,D.NRIGA,D.CODICECOMPONENTE,D.ESTENSIONECODICECOMP,"
        "D.QUANTITACOMPONENTE,D.UDM,D.DESCRIZIONECOMPONENTE,D.PREZZO,D.NOSTAMPAFT");
    l << QStringLiteral("WITH RECURSIVE ESPLOSIONE (LIV,N1,L2,L3,L4,L5,K2,K3,K4,K5,")
      << QStringLiteral("ARTICOLO,ESTARTICOLO,NRIGA,CODICECOMPONENTE,ESTENSIONECODICECOMP,")
      << QStringLiteral("QUANTITACOMPONENTE,UDM,DESCRIZIONECOMPONENTE,PREZZO,NOSTAMPAFT) AS (");
    QString ancora = QStringLiteral("SELECT ") + intero(QStringLiteral("1")) + QStringLiteral(",") +
                     intero(QStringLiteral("D.NRIGA"));
    for (int i = 2; i <= 5; ++i) ancora += QStringLiteral(",") + testo(QStringLiteral("''"));
    for (int i = 2; i <= 5; ++i) ancora += QStringLiteral(",") + intero(QStringLiteral("0"));
    l << ancora + QStringLiteral(",") + campiRiga << QStringLiteral("FROM DISTINT D")
      << QStringLiteral("WHERE (D.CODICEARTICOLO=:CODICE) AND (D.ESTENSIONECODICE=:ESTENSIONE)")
      << QStringLiteral("UNION ALL");
    QString ricorsivo = QStringLiteral("SELECT ") + intero(QStringLiteral("E.LIV+1")) + QStringLiteral(",E.N1");
    // Only the column of the level being entered takes the new row number; the others are carried
    // along. Row 2 below a level 1 row sets L2='2', and row 5 below that one sets L3='5' and keeps
    // L2.
    for (int i = 2; i <= 5; ++i)
        ricorsivo += QStringLiteral(",") + testo(QStringLiteral("IIF(E.LIV=%1,D.NRIGA,E.L%2)").arg(i - 1).arg(i));
    // The same path as integers, so that in the node order row 10 follows row 9 and not row 1.
    for (int i = 2; i <= 5; ++i)
        ricorsivo += QStringLiteral(",") + intero(QStringLiteral("IIF(E.LIV=%1,D.NRIGA,E.K%2)").arg(i - 1).arg(i));
    // A component without rows of its own finds no match and ends its branch. With a limit of 3,
    // rows of levels 1 and 2 are opened and level 3 is the deepest returned.
    l << ricorsivo + QStringLiteral(",") + campiRiga
      << QStringLiteral("FROM ESPLOSIONE E JOIN DISTINT D ON (D.CODICEARTICOLO=E.CODICECOMPONENTE)")
      << QStringLiteral("AND (D.ESTENSIONECODICE=COALESCE(NULLIF(E.ESTENSIONECODICECOMP,''),'0'))")
      << QStringLiteral("WHERE E.LIV<:LIMITE") << QStringLiteral(")");
    return l.join(QStringLiteral("\r\n"));
}

// For texts built on Cte, which contain :LIMITE. The grid texts have no such parameter and take
// only the first two.
ParametriSql Valori(const QString& codice, const QString& estensione, int limite)
{
    return {{QStringLiteral("CODICE"), codice},
            {QStringLiteral("ESTENSIONE"), EstensioneDistint(estensione)},
            {QStringLiteral("LIMITE"), limiteEffettivo(limite)}};
}

QString RigheProprie(bool conLivello)
{
    QStringList l;
    // With the level, the columns follow the shape of the deeper grid: L1 first and LIVELLO last,
    // here a constant. Without it the row number keeps its name and the linked article's columns
    // are added.
    if (conLivello) {
        l << QStringLiteral("SELECT NRIGA AS L1,CODICECOMPONENTE,ESTENSIONECODICECOMP,")
          << QStringLiteral("QUANTITACOMPONENTE,UDM,DESCRIZIONECOMPONENTE,PREZZO,NOSTAMPAFT,")
          << QStringLiteral("'L1' AS LIVELLO");
    } else {
        l << QStringLiteral("SELECT NRIGA,CODICECOMPONENTE,ESTENSIONECODICECOMP,")
          << QStringLiteral("QUANTITACOMPONENTE,UDM,DESCRIZIONECOMPONENTE,PREZZO,NOSTAMPAFT")
          << QStringLiteral(",ARTCOLLEGATO,ESTENSIONEARTCOLLEGATO");
    }
    l << QStringLiteral("FROM DISTINT") << QStringLiteral("WHERE (CODICEARTICOLO=:CODICE)")
      << QStringLiteral("AND(ESTENSIONECODICE=:ESTENSIONE)") << QStringLiteral("ORDER BY NRIGA");
    return l.join(QStringLiteral("\r\n"));
}

// The bill grid of `livelli` levels (two or more) read depth first: each
// bill's rows (the article's by number, those below by the text of their
// number), each row returned before its own bill is read. The rows come in
// the grid's order as they are fetched, so its first page costs the rows
// it shows and the bills it opens to reach them, not the whole explosion
// sorted.
QString GrigliaInProfondita(int livelli)
{
    const QString campi = QStringLiteral(
        "CODICECOMPONENTE,ESTENSIONECODICECOMP,QUANTITACOMPONENTE,UDM,DESCRIZIONECOMPONENTE,PREZZO,NOSTAMPAFT");
    const QStringList nomi = campi.split(QLatin1Char(','));
    QString uscite, destinazioni;
    for (const QString& n : nomi) {
        // One arg call fills both %1, giving for example ",UDM TYPE OF COLUMN DISTINT.UDM", so
        // each output has the type of its table column.
        uscite += QStringLiteral(",%1 TYPE OF COLUMN DISTINT.%1").arg(n);
        destinazioni += QStringLiteral(",:") + n;
    }
    QStringList l;
    QString righe = QStringLiteral("L1 INTEGER");
    for (int i = 2; i <= livelli; ++i) righe += QStringLiteral(",L%1 VARCHAR(6)").arg(i);
    // The :CODICE and :ESTENSIONE after the equals signs are the parameters bound from outside; in
    // the body the same names mean the block's own inputs.
    l << QStringLiteral("EXECUTE BLOCK (CODICE TYPE OF COLUMN DISTINT.CODICEARTICOLO = :CODICE,")
      << QStringLiteral("ESTENSIONE TYPE OF COLUMN DISTINT.ESTENSIONECODICE = :ESTENSIONE)")
      << QStringLiteral("RETURNS (") + righe + uscite + QStringLiteral(",LIVELLO VARCHAR(2)) AS");
    // All levels fetch into the same output variables, so an inner loop overwrites
    // CODICECOMPONENTE. Each level below the first therefore keeps its key in its own pair of
    // variables.
    for (int i = 2; i <= livelli; ++i)
        l << QStringLiteral("DECLARE C%1 TYPE OF COLUMN DISTINT.CODICEARTICOLO;").arg(i)
          << QStringLiteral("DECLARE E%1 TYPE OF COLUMN DISTINT.ESTENSIONECODICE;").arg(i);
    l << QStringLiteral("BEGIN");
    // Each pass opens a loop inside the previous one and leaves its BEGIN open.
    for (int k = 1; k <= livelli; ++k) {
        if (k == 1) {
            l << QStringLiteral("FOR SELECT NRIGA,") + campi + QStringLiteral(" FROM DISTINT")
              << QStringLiteral("WHERE CODICEARTICOLO=:CODICE AND ESTENSIONECODICE=:ESTENSIONE ORDER BY NRIGA");
        } else {
            l << QStringLiteral("C%1=CODICECOMPONENTE; E%1=COALESCE(NULLIF(ESTENSIONECODICECOMP,''),'0');").arg(k)
              << QStringLiteral("FOR SELECT CAST(NRIGA AS VARCHAR(6)),") + campi + QStringLiteral(" FROM DISTINT")
              << QStringLiteral("WHERE CODICEARTICOLO=:C%1 AND ESTENSIONECODICE=:E%1 ORDER BY 1").arg(k);
        }
        l << QStringLiteral("INTO :L%1").arg(k) + destinazioni + QStringLiteral(" DO BEGIN");
        QString vuoti;
        // Clears the deeper columns, which may still hold the path of a branch already read. With
        // three levels, the first loop emits L2='';L3=''; before LIVELLO='L1'. SUSPEND returns the
        // row before the next loop opens its bill.
        for (int i = k + 1; i <= livelli; ++i) vuoti += QStringLiteral("L%1='';").arg(i);
        l << vuoti + QStringLiteral("LIVELLO='L%1'; SUSPEND;").arg(k);
    }
    // One END for each loop left open above, then one for the block itself.
    for (int k = 1; k <= livelli; ++k) l << QStringLiteral("END");
    l << QStringLiteral("END");
    return l.join(QStringLiteral("\r\n"));
}

} // namespace

std::vector<TNodoDist> ComponiRiepilogoDist(plat::Database& db, plat::Transaction& tr, const QString& codice,
                                            const QString& estensione, int limite, int& livelli)
{
    std::vector<TNodoDist> nodi;
    livelli = 0;
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st,
                      Cte() + QStringLiteral("\r\nSELECT LIV,N1,L2,L3,L4,L5,ARTICOLO,ESTARTICOLO,CODICECOMPONENTE,"
                                             "ESTENSIONECODICECOMP,UDM,NRIGA FROM ESPLOSIONE\r\n"
                                             "ORDER BY LIV,N1,K2,K3,K4,K5"),
                      Valori(codice, estensione, limite));
    st.execQuery();
    while (!st.eof()) {
        TNodoDist n;
        n.Livello = st.fieldByName(QStringLiteral("LIV")).asInteger();
        // L[0] holds the level 1 number and L[1] to L[4] hold L2 to L5, empty for levels below the
        // node.
        n.L[0] = st.fieldByName(QStringLiteral("N1")).asString();
        for (int i = 2; i <= 5; ++i) n.L[i - 1] = st.fieldByName(QStringLiteral("L%1").arg(i)).asString();
        n.Articolo = st.fieldByName(QStringLiteral("ARTICOLO")).asString();
        n.EstensioneArticolo = st.fieldByName(QStringLiteral("ESTARTICOLO")).asString();
        // Turns the stored "0" back into no extension. The component's extension is passed on as
        // stored.
        if (n.EstensioneArticolo == QStringLiteral("0")) n.EstensioneArticolo.clear();
        n.Componente = st.fieldByName(QStringLiteral("CODICECOMPONENTE")).asString();
        n.EstensioneComponente = st.fieldByName(QStringLiteral("ESTENSIONECODICECOMP")).asString();
        n.UDM = st.fieldByName(QStringLiteral("UDM")).asString();
        n.NRiga = st.fieldByName(QStringLiteral("NRIGA")).asString();
        livelli = std::max(livelli, n.Livello);
        nodi.push_back(std::move(n));
        st.next();
    }
    st.close();
    return nodi;
}

TTestoDistinta ComponiDistinta(plat::Database& db, plat::Transaction& tr, const QString& codice,
                               const QString& estensione, int limite, bool multiLivello)
{
    TTestoDistinta r;
    // The single-level text needs no measuring, so nothing is run and Righe and Livelli keep their
    // initial values.
    if (!multiLivello) {
        r.Sql = RigheProprie(false);
        r.Parametri = {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), EstensioneDistint(estensione)}};
        return r;
    }
    r.Parametri = Valori(codice, estensione, limite);
    {
        plat::Statement st(&db, &tr);
        // Counts the rows of all levels within the limit. An empty bill gives 0 for both values.
        ImpostaIstruzione(st, Cte() + QStringLiteral("\r\nSELECT COUNT(*) AS TOT,COALESCE(MAX(LIV),0) AS LIV FROM ESPLOSIONE"),
                          r.Parametri);
        st.execQuery();
        r.Righe = st.fieldByName(QStringLiteral("TOT")).asInteger();
        r.Livelli = st.fieldByName(QStringLiteral("LIV")).asInteger();
        st.close();
    }
    // Covers the empty bill as well as a flat one; GrigliaInProfondita needs at least two levels.
    if (r.Livelli <= 1) {
        r.Sql = RigheProprie(true);
        r.Parametri = {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), EstensioneDistint(estensione)}};
        return r;
    }
    // The limit is already contained in the measured depth: with a limit of 4 and a bill 3 levels
    // deep, the block gets 3 loops. The parameters are therefore set again without LIMITE.
    r.Sql = GrigliaInProfondita(r.Livelli);
    r.Parametri = {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), EstensioneDistint(estensione)}};
    return r;
}

} // namespace warf::distinta
