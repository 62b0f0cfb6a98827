/*
 * Reads and writes the DISTINT rows of one article and extension, every statement being keyed
 * through kDove or the same three columns. A write goes through riparti, esegui and a commit; an
 * exception leads to annulla and a text in `errore`, so callers get a bool and not the exception.
 * The two reads use their own transaction, start it when needed and leave it open, and let
 * exceptions through. The remaining functions convert or check values without touching the
 * database.
 */
#include "articles/bom/DistintaFashion.h"

#include "articles/bom/SupportoDistinta.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf::fashion {

namespace {

// Begins with a blank because it is glued straight onto the SQL before it. The names :ART and :EST
// must stay those that chiave binds.
const QString kDove = QStringLiteral(" WHERE (CODICEARTICOLO=:ART) AND (ESTENSIONECODICE=:EST)");

// The extension passes through EstensioneBill here, so an article without one finds the rows
// stored under "0" in every statement.
ParametriSql chiave(const QString& articolo, const QString& estensione)
{
    return {{QStringLiteral("ART"), articolo}, {QStringLiteral("EST"), EstensioneBill(estensione)}};
}

// A stored text: NULL when empty, the quote rule otherwise.
QVariant testo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(ApiceAcuto(t)); }

void esegui(plat::Database& db, plat::Transaction& tr, const QString& sql, const ParametriSql& p)
{
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st, sql, p);
    st.execute();
}

// Swallows a failing rollback so that the first error is the one reported. The test is needed
// because riparti may fail before a transaction is running.
void annulla(plat::Transaction& tr)
{
    try {
        if (tr.inTransaction()) tr.rollback();
    } catch (const std::exception&) {}
}

// Work still pending in `tr` is committed first and stays committed even if the statement that
// follows fails and is rolled back.
void riparti(plat::Transaction& tr)
{
    if (tr.inTransaction()) tr.commit();
    tr.start();
}

QString messaggio(const QString& testo, const std::exception& e)
{
    return testo + QStringLiteral("\r") + distinta::TestoEccezione(e);
}

} // namespace

QString VoceMacrofamiglia(const QString& codice, const QString& descrizione)
{
    return RiempiDestra(codice, 10) + QStringLiteral(" - ") + descrizione;
}

QString CodiceMacrofamiglia(const QString& voce)
{
    // Matches the fixed width of VoceMacrofamiglia: "ABC" is shown as "ABC", 7 blanks, " - " and
    // the description, and comes back as "ABC". Blanks inside a code are kept, those at its end
    // are lost.
    QString c = voce.left(10);
    while (c.endsWith(QLatin1Char(' '))) c.chop(1);
    return c;
}

QString EstensioneBill(const QString& estensione) { return estensione.isEmpty() ? QStringLiteral("0") : estensione; }

// The limits themselves are stored: 0.00001 stays, 0.000009 becomes NULL. Nothing is rounded, and
// ValoreDistinta counts a NULL as 0.
QVariant QuantitaMemorizzata(double q) { return q < 0.00001 ? QVariant() : QVariant(q); }
QVariant PrezzoMemorizzato(double p) { return p < 0.01 ? QVariant() : QVariant(p); }

int ProssimaRiga(plat::Database& db, plat::Transaction& lettura, const QString& articolo, const QString& estensione)
{
    lettura.startIfNeeded();
    plat::Statement st(&db, &lettura);
    // COALESCE makes the query return a number even on an empty bill. The number is read and not
    // reserved: it is taken once MemorizzaRiga has stored a row under it.
    ImpostaIstruzione(st, QStringLiteral("SELECT COALESCE(MAX(NRIGA),0) FROM DISTINT") + kDove, chiave(articolo, estensione));
    st.execQuery();
    return int(st.field(0).asInt64()) + 1;
}

bool MemorizzaRiga(plat::Database& db, plat::Transaction& scrittura, const QString& articolo, const QString& estensione,
                   const TRigaFashion& riga, const QString& macrofamiglia, QString& errore)
{
    ParametriSql p = chiave(articolo, estensione);
    // The macro-family stored is the parameter; riga.Macrofamiglia is not read. An empty text
    // clears its column to NULL, also on a row that already exists.
    p.insert(p.end(), {{QStringLiteral("NRIGA"), riga.NRiga},
                       {QStringLiteral("COMP"), testo(riga.Componente)},
                       {QStringLiteral("ESTCOMP"), testo(riga.EstensioneComponente)},
                       {QStringLiteral("QTA"), QuantitaMemorizzata(riga.Quantita)},
                       {QStringLiteral("DESCR"), testo(riga.Descrizione)},
                       {QStringLiteral("COMPOS"), testo(riga.Composizione)},
                       {QStringLiteral("POS"), testo(riga.Posizione)},
                       {QStringLiteral("PREZZO"), PrezzoMemorizzato(riga.Prezzo)},
                       {QStringLiteral("UDM"), testo(riga.Udm)},
                       {QStringLiteral("NOSTAMPA"), riga.NoStampaFT},
                       {QStringLiteral("MACRO"), macrofamiglia}});
    // A row already holding this number has the listed columns overwritten, while columns not
    // named here, such as ARTCOLLEGATO, keep their values.
    const QString sql = QStringLiteral(
        "UPDATE OR INSERT INTO DISTINT (CODICEARTICOLO,ESTENSIONECODICE,NRIGA,CODICECOMPONENTE,ESTENSIONECODICECOMP,"
        "QUANTITACOMPONENTE,DESCRIZIONECOMPONENTE,SECONDADESCRIZIONE,POSIZIONECOMPONENTE,PREZZO,UDM,NOSTAMPAFT,"
        "MACROFAMIGLIA) VALUES (:ART,:EST,:NRIGA,:COMP,:ESTCOMP,:QTA,:DESCR,:COMPOS,:POS,:PREZZO,:UDM,:NOSTAMPA,:MACRO) "
        "MATCHING (CODICEARTICOLO,ESTENSIONECODICE,NRIGA)");
    try {
        riparti(scrittura);
        esegui(db, scrittura, sql, p);
        scrittura.commit();
        return true;
    } catch (const std::exception& e) {
        annulla(scrittura);
        errore = messaggio(QStringLiteral("Errore durante il salvataggio della riga"), e);
        return false;
    }
}

bool EliminaRiga(plat::Database& db, plat::Transaction& scrittura, const QString& articolo, const QString& estensione,
                 int nriga, QString& errore)
{
    ParametriSql p = chiave(articolo, estensione);
    p.push_back({QStringLiteral("NRIGA"), nriga});
    // Tells the handler which of the two statements failed; it must change between them.
    QString fase = QStringLiteral("Fallita eliminazione riga");
    try {
        riparti(scrittura);
        // The delete comes first to free the number: with rows 1 to 4 and `nriga` 2, row 3 becomes
        // 2 and row 4 becomes 3. Both statements share `p`, and the single commit below makes them
        // take effect together.
        esegui(db, scrittura, QStringLiteral("DELETE FROM DISTINT") + kDove + QStringLiteral(" AND (NRIGA=:NRIGA)"), p);
        fase = QStringLiteral("Fallita riassegnazione numerazione");
        // In ascending order each row moves into the number just freed, so
        // the key never meets a row still in place.
        esegui(db, scrittura,
               QStringLiteral("UPDATE DISTINT SET NRIGA=NRIGA-1") + kDove + QStringLiteral(" AND (NRIGA>:NRIGA) ORDER BY NRIGA"), p);
        scrittura.commit();
        return true;
    } catch (const std::exception& e) {
        annulla(scrittura);
        errore = messaggio(fase, e);
        return false;
    }
}

bool AzzeraRighe(plat::Database& db, plat::Transaction& scrittura, const QString& articolo, const QString& estensione,
                 QString& errore)
{
    try {
        riparti(scrittura);
        // An empty bill is no error: nothing is deleted and the result is true.
        esegui(db, scrittura, QStringLiteral("DELETE FROM DISTINT") + kDove, chiave(articolo, estensione));
        scrittura.commit();
        return true;
    } catch (const std::exception& e) {
        annulla(scrittura);
        errore = messaggio(QStringLiteral("Fallito azzeramento righe"), e);
        return false;
    }
}

double ValoreDistinta(plat::Database& db, plat::Transaction& lettura, const QString& articolo, const QString& estensione)
{
    lettura.startIfNeeded();
    plat::Statement st(&db, &lettura);
    // A row lacking price or quantity adds 0: 2 at 10.50 plus 3 without a price gives 21. The
    // outer COALESCE covers a bill without rows, where SUM is NULL. Components are not opened into
    // their own bills.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT COALESCE(SUM(COALESCE(PREZZO,0)*COALESCE(QUANTITACOMPONENTE,0)),0) FROM DISTINT") + kDove,
                      chiave(articolo, estensione));
    st.execQuery();
    return st.field(0).asFloat();
}

QString ControlloComponente(const QString& selezionata, bool conComponente, bool trovato,
                            const QString& macrofamigliaComponente)
{
    // The macro-family is required even for a row without a component, which then passes with no
    // further check. Not found is tested before the comparison so that it gets its own message.
    // The comparison is exact, so `selezionata` must be the bare code, without the filling blanks
    // of a page item.
    if (selezionata.isEmpty()) return QStringLiteral("È obbligatorio indicare la macrofamiglia");
    if (!conComponente) return QString();
    if (!trovato) return QStringLiteral("Componente non trovato in Ana.Mag.");
    if (macrofamigliaComponente != selezionata)
        return QStringLiteral("Il componente appartiene alla macro-famiglia \"") + macrofamigliaComponente + QStringLiteral("\"");
    return QString();
}

} // namespace warf::fashion
