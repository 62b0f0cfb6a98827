/*
 * Runs one query that pairs the register row of the given barcode with the units sharing its
 * article, extension and incoming series, then walks the rows in serial order until one passes the
 * exclusion list.
 */
#include "documents/core/seriali/SerialeSostituto.h"

#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

QString SerialeSostituto(plat::Database& db, plat::Transaction& tr, const QString& barcode, const QStringList& esclusi)
{
    plat::Statement st(&db, &tr);
    // A is the row of the given barcode, B the candidate. A NULL extension and an empty one count
    // as equal, but the incoming series is compared with a plain =, so a NULL there finds no
    // candidate.
    ImpostaIstruzione(
        st,
        QStringLiteral("SELECT B.CODICEBARCODE FROM ANASERMAG A JOIN ANASERMAG B ON B.CODICEARTICOLO = A.CODICEARTICOLO AND "
                       "COALESCE(B.ESTENSIONECODICE, '') = COALESCE(A.ESTENSIONECODICE, '') AND B.RIFLINEADOCINGRESSO = "
                       "A.RIFLINEADOCINGRESSO WHERE A.CODICEBARCODE = :S AND B.PRESENTE = 1 AND "
                       "COALESCE(B.RIFLINEADOCINGRESSO, '') <> '' AND B.RIFIDDOCINGRESSO IS NOT NULL AND "
                       "B.RIFNRIGADOCINGRESSO IS NOT NULL AND B.RIFIDORDWEB IS NULL AND B.RIFIDORDIMPEGNO IS NULL AND "
                       "B.RIFNRIGAORDIMPEGNO IS NULL AND COALESCE(B.RIFLINEADOCUSCITA, '') = '' AND B.RIFIDDOCUSCITA IS NULL "
                       "AND B.RIFNRIGADOCUSCITA IS NULL AND NOT EXISTS (SELECT 1 FROM RIGHEORDC R WHERE R.SERIALE = "
                       "B.CODICEBARCODE) AND NOT EXISTS (SELECT 1 FROM P_STOINSCAR P WHERE P.CODICEBARCODE = "
                       "B.CODICEBARCODE) ORDER BY B.CODICESERIALE, B.CODICEBARCODE"),
        {{QStringLiteral("S"), barcode}});
    st.execQuery();
    QString trovato;
    while (!st.eof()) {
        const QString b = st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
        // Codes are compared after trimming. With rows S1, S2 and S1 in `esclusi`, S2 is returned.
        if (!b.isEmpty() && !esclusi.contains(b)) {
            trovato = b;
            break;
        }
        st.next();
    }
    st.close();
    return trovato;
}

} // namespace warf
