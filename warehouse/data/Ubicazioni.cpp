// Stock by location of the warehouse data module: the row of
// UBICAZIONIGIACENZE of one warehouse, location and article recomputed from
// the stock movements and the open customer-order movements of that
// location (one aggregate statement, then one write), every location of an
// article, and the location of an article carried from an earlier opening.
#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SupportoQuantita.h"

namespace warf {

using namespace quantita;

namespace {

const QString kACapo = QStringLiteral("\r\n");

// The two ways of reading the movements of a location.
struct Regole {
    // Movements without a causal row take part (adding nothing) instead of
    // being left out.
    bool causaleFacoltativa;
    // Matters only when the extension is empty; a given extension is compared for equality in
    // either mode.
    ModoEstensione estensione;
    // Pre-unloads count as unloads when their multiplier is positive (the
    // main-transaction routine) or negative (the caller's-transaction one).
    bool prescaricoPositivoEScarico;
};

// What one aggregate read yields and one write stores. The defaults stand for a location without
// movements: zero quantities and invalid variants, which are written as NULL dates.
struct RigaUbicazione {
    double giacenza = 0;
    double impegnato = 0;
    QVariant ultimoCarico;
    QVariant ultimoScarico;
};

// Stock, last load and unload, and commitment of the location, in one
// statement on the given transaction.
RigaUbicazione calcolaRiga(plat::Database* db, plat::Transaction& tr, const Regole& r, const QString& magazzino,
                           const QString& ubicazione, const QString& codice, const QString& estensione)
{
    Parametri p{{QStringLiteral("MAG"), Codice(magazzino)},
                {QStringLiteral("UBI"), ubicazione},
                {QStringLiteral("COD"), codice}};
    // Building a condition may also add its value to p, so both conditions must be composed before
    // the statement is prepared. The order side uses its own parameter name, ESTO, so that p never
    // holds EST twice.
    const QString condEstMov =
        CondizioneEstensione(QStringLiteral("M.ESTENSIONECODICEART"), estensione, r.estensione, p);
    const QString condEstOrd =
        CondizioneEstensione(QStringLiteral("O.ESTENSIONECODICEART"), estensione, r.estensione, p, QStringLiteral("ESTO"));
    // Without a location, the movements that name none.
    const QString condUbiMov = ubicazione.isEmpty() ? QStringLiteral("COALESCE(M.UBICAZIONE, '') = :UBI")
                                                    : QStringLiteral("M.UBICAZIONE = :UBI");
    // Both forms mention :UBI, so the parameter list is the same whether or not a location is
    // given.
    const QString condUbiOrd = ubicazione.isEmpty() ? QStringLiteral("COALESCE(O.UBICAZIONEMERCE, '') = :UBI")
                                                    : QStringLiteral("O.UBICAZIONEMERCE = :UBI");
    // COALESCE covers a NULL multiplier and, under the LEFT JOIN, a causal row that does not
    // exist; either way the movement adds 0 instead of turning the product into NULL.
    const QString pres = QStringLiteral("COALESCE(C.MOVIMENTAQPRESENTE, 0)");
    const QString prec = QStringLiteral("COALESCE(C.MOVIMENTAQPRECARICATA, 0)");
    const QString presc = QStringLiteral("COALESCE(C.MOVIMENTAQPRESCARICATA, 0)");
    // Affects only the date of the last unload. The stock sum subtracts the pre-unload multiplier
    // whatever its sign.
    const QString scarico = r.prescaricoPositivoEScarico ? presc + QStringLiteral(" > 0") : presc + QStringLiteral(" < 0");

    // One row: the aggregates of the stock movements beside that of the
    // open order movements of the location.
    const QString completo =
        QStringLiteral("SELECT A.GIACENZA, A.CARICO, A.SCARICO, B.IMPEGNATO FROM "
                       "(SELECT COALESCE(SUM(M.QUANTITA * (%1 + %2 - %3)), 0) AS GIACENZA"
                       ", MAX(CASE WHEN %1 > 0 OR %2 > 0 THEN M.DATA END) AS CARICO"
                       ", MAX(CASE WHEN %1 < 0 OR %4 THEN M.DATA END) AS SCARICO")
            .arg(pres, prec, presc, scarico) +
        QStringLiteral(" FROM MOVMAG M ") +
        (r.causaleFacoltativa ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN")) +
        QStringLiteral(" CAUMAG1 C ON C.CODICE = M.CAUSALE WHERE M.MAGAZZINO = :MAG AND M.CODICEARTICOLO = :COD AND ") +
        condEstMov + QStringLiteral(" AND ") + condUbiMov +
        QStringLiteral(") A CROSS JOIN (SELECT COALESCE(SUM((COALESCE(O.QUANTITAORDINATA, 0) - COALESCE(O.QUANTITAEVASA, 0)"
                       " - COALESCE(O.QUANTITAANNULLATA, 0)) * K.INCORDCLICONQORD), 0) AS IMPEGNATO"
                       " FROM MOVORD O JOIN CAUORD K ON K.CODICE = O.CAUSALE"
                       " WHERE O.MAGAZZINO = :MAG AND O.CODICEARTICOLO = :COD AND K.INCORDCLICONQORD > 0 AND ") +
        condEstOrd + QStringLiteral(" AND ") + condUbiOrd + QStringLiteral(") B");
    plat::Statement st(db, &tr);
    Prepara(st, completo, p);
    st.execQuery();
    RigaUbicazione riga;
    if (!st.eof()) {
        riga.giacenza = Numero(st.field(0));
        // A NULL date means no load was found; the variant then stays invalid, so the write clears
        // any date stored before.
        if (!st.field(1).isNull()) riga.ultimoCarico = QVariant(st.field(1).asDate());
        if (!st.field(2).isNull()) riga.ultimoScarico = QVariant(st.field(2).asDate());
        riga.impegnato = Numero(st.field(3));
    }
    st.close();
    return riga;
}

// MATCHING names the four columns that identify a row, so a repeated recalculation overwrites the
// same row instead of adding another. A location whose movements are gone is set to zero, not
// deleted.
const QString kScrittura = QStringLiteral(
    "UPDATE OR INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
    "QUANTITAPRESENTE, QUANTITAIMPEGNATA, DATAULTIMOCARICO, DATAULTIMOSCARICO) "
    "VALUES (:MAG, :UBI, :COD, :EST, :GIACENZA, :IMPEGNATO, :CARICO, :SCARICO) "
    "MATCHING (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE)");

// The parameters of the write: stock and commitment rounded to 2 decimals,
// the dates or NULL.
Parametri parametriScrittura(const QString& magazzino, const QString& ubicazione, const QString& codice,
                             const QString& estensione, const RigaUbicazione& r)
{
    return {{QStringLiteral("MAG"), Codice(magazzino)},
            {QStringLiteral("UBI"), ubicazione},
            {QStringLiteral("COD"), codice},
            {QStringLiteral("EST"), estensione},
            {QStringLiteral("GIACENZA"), Arrotonda(2, r.giacenza)},
            {QStringLiteral("IMPEGNATO"), Arrotonda(2, r.impegnato)},
            {QStringLiteral("CARICO"), r.ultimoCarico},
            {QStringLiteral("SCARICO"), r.ultimoScarico}};
}

// The handlers catch by const reference to std::exception, so the dynamic type survives and the
// database classes can give their own text; other exceptions fall back to what().
QString testoErrore(const std::exception& e)
{
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (auto* d = dynamic_cast<const plat::DatasetError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// The empty check is needed because startsWith is true for an empty prefix: without a configured
// tag, every location would count as not located and be skipped. With the tag "NL", for example,
// "NL01" is skipped and "A01" is not.
bool nonUbicato(const QString& tag, const QString& ubicazione) { return !tag.isEmpty() && ubicazione.startsWith(tag); }

} // namespace

// Works wholly on the caller's transaction and neither commits nor rolls back, so after false the
// caller decides what happens to its pending work. An empty location is accepted here and gathers
// the movements that name none. A skipped pseudo-location returns true, as it is not a failure.
bool TDataModuleWarf::CalcoloUbicazioneGiacenzeV2(const QString& magazzino, const QString& ubicazione,
                                                  const QString& codice, const QString& estensione,
                                                  plat::Transaction& transazione)
{
    // Pseudo-locations of goods not yet located never get a row.
    if (nonUbicato(Contesto()->ValoreTabX(QStringLiteral("TagNonUbicato"), false), ubicazione)) return true;
    try {
        transazione.startIfNeeded();
        const Regole regole{false, ModoEstensione::NullaOVuota, false};
        const RigaUbicazione r =
            calcolaRiga(&Contesto()->IBDatabase1, transazione, regole, magazzino, ubicazione, codice, estensione);
        // The write shares the transaction of the read, so the row is computed from the caller's
        // uncommitted movements and is kept or undone together with them.
        plat::Statement st(&Contesto()->IBDatabase1, &transazione);
        Prepara(st, kScrittura, parametriScrittura(magazzino, ubicazione, codice, estensione, r));
        st.execQuery();
        st.close();
        return true;
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Ricalcolo giacenza ubicazione fallito") + kACapo + testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Writes on the shared IBTransaction1 without ending it; CalcoloGiacenze, for one, commits after
// its last location. Unlike the V2 routine it writes nothing for an empty location and still
// returns true, so a loop over locations goes on.
bool TDataModuleWarf::CalcoloUbicazioneGiacenze(const QString& magazzino, const QString& ubicazione,
                                                const QString& codice, const QString& estensione)
{
    if (ubicazione.isEmpty() ||
        nonUbicato(Contesto()->ValoreTabX(QStringLiteral("TagNonUbicato"), false), ubicazione))
        return true;
    plat::Transaction& tr = Contesto()->IBTransaction1;
    // In order: movements without a causal row are read too, an empty extension matches only NULL,
    // and a positive pre-unload multiplier marks an unload.
    const Regole regole{true, ModoEstensione::SoloNulla, true};
    // Declared outside the try so that the handler can save the values; it is still empty there if
    // the failure came before the write was prepared.
    Parametri p;
    try {
        tr.startIfNeeded();
        const RigaUbicazione r =
            calcolaRiga(&Contesto()->IBDatabase1, tr, regole, magazzino, ubicazione, codice, estensione);
        p = parametriScrittura(magazzino, ubicazione, codice, estensione, r);
        plat::Statement st(&Contesto()->IBDatabase1, &tr);
        Prepara(st, kScrittura, p);
        st.execQuery();
        st.close();
        return true;
    } catch (const std::exception&) {
        SalvaErroreSql(kScrittura, p);
        plat::messageDlg(QStringLiteral("Errore interno SQL. Ricalcolo Ubicazioni Giacenze fallito."),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Collects the article's distinct locations first, then recalculates them one by one and ends the
// transaction once, so the article is updated as a whole. With locations A, B and C and a failure
// on B, C is not tried and the row already written for A is rolled back.
bool TDataModuleWarf::CalcoloGiacenze(const QString& magazzino, const QString& codice, const QString& estensione)
{
    plat::Transaction& tr = Contesto()->IBTransaction1;
    QStringList ubicazioni;
    bool ok = true;
    try {
        tr.startIfNeeded();
        Parametri p{{QStringLiteral("MAG"), Codice(magazzino)}, {QStringLiteral("COD"), codice}};
        // p is taken by reference, so the extension value added while the text is composed is
        // already in it when the binding runs.
        Prepara(QueryAux1,
                QStringLiteral("SELECT DISTINCT M.UBICAZIONE FROM MOVMAG M WHERE M.MAGAZZINO = :MAG "
                               "AND M.CODICEARTICOLO = :COD AND ") +
                    CondizioneEstensione(QStringLiteral("M.ESTENSIONECODICEART"), estensione, ModoEstensione::SoloNulla, p),
                p);
        QueryAux1.open();
        while (!QueryAux1.eof()) {
            ubicazioni << QueryAux1.field(0)->asString();
            QueryAux1.next();
        }
        QueryAux1.close();
    } catch (const std::exception& e) {
        // QueryAux1 is a member also used by other methods, such as RecuperaUbicazione, so it must
        // not stay open after a failure.
        QueryAux1.close();
        plat::messageDlg(QStringLiteral("Errore interno SQL. Ricalcolo Ubicazioni Giacenze fallito.") + kACapo + kACapo +
                             testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        ok = false;
    }
    for (const QString& u : ubicazioni) {
        // Checked before the first location too: a read that failed midway may have left a partial
        // list, which must not be recalculated.
        if (!ok) break;
        ok = CalcoloUbicazioneGiacenze(magazzino, u, codice, estensione);
    }
    try {
        // Commit and rollback act on everything pending in IBTransaction1, including work begun
        // before this call. The retaining forms keep the transaction usable afterwards, and the
        // inTransaction check covers a start that itself failed.
        if (ok)
            tr.commitRetaining();
        else if (tr.inTransaction())
            tr.rollbackRetaining();
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno SQL. Ricalcolo Ubicazioni Giacenze fallito.") + kACapo + kACapo +
                             testoErrore(e),
                         plat::MsgType::Error, plat::mbOK);
        // A failed commit must return false even though every location succeeded and ok is still
        // true.
        return false;
    }
    return ok;
}

// Hands back the location through the last parameter, left empty when no earlier opening has one.
// Nothing is caught here, so a database error or an invalid date text reaches the caller.
void TDataModuleWarf::RecuperaUbicazione(const QString& magazzino, const QString& idApertura,
                                         const QString& dataApertura, const QString& codice,
                                         const QString& estensione, QString& ubicazione)
{
    ubicazione.clear();
    Contesto()->IBTransaction1.startIfNeeded();
    // This may run its own read on QueryAux1, so it has to finish before the main query is set up
    // on the same object.
    const QVariant data = InizioPeriodo(QueryAux1, magazzino, idApertura, dataApertura);
    // The article's rows are those the recalculation reads and writes: an
    // empty extension is a row without extension (NULL).
    Parametri p{{QStringLiteral("MAG"), Codice(magazzino)}, {QStringLiteral("COD"), codice}};
    QString sql = QStringLiteral("SELECT FIRST 1 P.UBICAZIONE FROM PROGMAG P JOIN APERTUREMAG A "
                                 "ON A.MAGAZZINO = P.MAGAZZINO AND A.IDAPERTURA = P.IDAPERTURA "
                                 "WHERE P.MAGAZZINO = :MAG AND P.CODICE = :COD AND ") +
                  CondizioneEstensione(QStringLiteral("P.ESTENSIONE"), estensione, ModoEstensione::SoloNulla, p) +
                  QStringLiteral(" AND P.UBICAZIONE IS NOT NULL AND P.UBICAZIONE <> ''");
    // Strictly earlier, so the opening that starts on that date is left out: from 01/01/2024,
    // openings of 2023 and 2022 qualify and 2023 wins. Without a date there is no bound and the
    // latest opening is taken. The parameter is added only together with its condition, keeping
    // text and values in step.
    if (!data.isNull()) {
        sql += QStringLiteral(" AND A.DATAAPERTURA < :DATA");
        p.emplace_back(QStringLiteral("DATA"), data);
    }
    // NULLS LAST keeps an undated opening from beating a dated one when no bound applies; on equal
    // dates the higher IDAPERTURA wins, which makes FIRST 1 pick predictably between openings.
    sql += QStringLiteral(" ORDER BY A.DATAAPERTURA DESC NULLS LAST, A.IDAPERTURA DESC");
    Prepara(QueryAux1, sql, p);
    QueryAux1.open();
    if (!QueryAux1.eof()) ubicazione = QueryAux1.field(0)->asString();
    QueryAux1.close();
}

} // namespace warf
