/*
 * Writes the shared steps of the movement writers: binding a row's values, closing a document, and
 * cancelling its movements. A cancellation reads the movements, deletes them one by one while
 * queuing each article on the batch, then hands over to ConcludiDocumento, which recalculates,
 * updates the document and commits. The batch carries the transaction, the progress and the error
 * text through all of it. A step that fails ends the run before the commit.
 */
#include "documents/elab/MovimentiDocumento.h"

#include <QList>
#include <memory>

#include "platform/db/Database.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

namespace movimenti {

// A DbError brings its own text, so it is tested first; the rest give what(), decoded as UTF-8.
QString TestoErrore(const QString& prefisso, const std::exception& e)
{
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e)) return prefisso + db->text();
    return prefisso + QString::fromUtf8(e.what());
}

// Leaves the statement open on its result, so the caller reads the fields and closes it. The
// extension is bound as it stands, even when empty, while ImpostaRigaMovimento turns an empty one
// into null.
void LeggiArticoloTesta(plat::Statement& st, int magazzino, int apertura, const RigaArticoloDoc& m)
{
    st.setParam(QStringLiteral("MAG"), magazzino);
    st.setParam(QStringLiteral("APE"), apertura);
    st.setParam(QStringLiteral("COD"), m.codice);
    st.setParam(QStringLiteral("EST"), m.estensione);
    st.execQuery();
}

// Only binds; the caller sets the remaining parameters and executes. An empty extension or serial
// goes in as null, not as an empty text.
void ImpostaRigaMovimento(plat::Statement& st, const RigaArticoloDoc& m, const QString& colonnaQuantita, double prezzo)
{
    st.setParam(QStringLiteral("RIFNRIGADOC"), m.nriga);
    st.setParam(QStringLiteral("CODICEARTICOLO"), m.codice);
    st.setParam(QStringLiteral("ESTENSIONECODICEART"), m.estensione.isEmpty() ? QVariant() : QVariant(m.estensione));
    st.setParam(colonnaQuantita, m.quantita);
    st.setParam(QStringLiteral("PREZZO"), prezzo);
    st.setParam(QStringLiteral("NUMEROSERIALE"), Testo(m.seriale).isEmpty() ? QVariant() : m.seriale);
}

bool ConcludiDocumento(TElaborazioneBatch& batch, const QString& erroreRicalcolo,
                       const std::vector<AggiornamentoDocumento>& aggiornamenti, const QString& erroreConferma,
                       const TestoFallimento& testo)
{
    try {
        // Recalculation comes first, so the document's updates and the commit run only on stock
        // figures that could be computed.
        batch.Ricalcola();
    } catch (const std::exception& e) {
        batch.Errore(testo(erroreRicalcolo + QStringLiteral(":\r"), e));
        return false;
    }
    // Updates run in the order given and the first failure stops the rest, told with that update's
    // own text.
    for (const AggiornamentoDocumento& a : aggiornamenti) {
        try {
            plat::Statement& st = batch.IstruzioneTenuta(a.sql);
            for (const auto& [n, v] : a.parametri) st.setParam(n, v);
            st.execQuery();
            st.close();
        } catch (const std::exception& e) {
            batch.Errore(testo(a.fallimento + QStringLiteral(":\r"), e));
            return false;
        }
    }
    try {
        batch.Conferma();
    } catch (const std::exception& e) {
        batch.Errore(testo(erroreConferma + QStringLiteral(":\r"), e));
        return false;
    }
    return true;
}

namespace {

struct Mov {
    qint64 id;
    int magazzino;
    QString codice, estensione, seriale, ubicazione;
};

} // namespace

bool AnnullaMovimenti(TElaborazioneBatch& batch, plat::Database& db, TDataModuleWarf& magazzino, const Annullamento& a,
                      qint64 id, const QVariant& linea)
{
    const QString tabella = QString::fromLatin1(a.tabella);
    // Table and column names cannot be bound as parameters, so they are joined into the text. IS
    // NOT DISTINCT FROM also matches a null line, where "=" would find no row.
    const QString sel = QStringLiteral("SELECT ID, MAGAZZINO, CODICEARTICOLO, ESTENSIONECODICEART, NUMEROSERIALE, ") +
                        QString::fromLatin1(a.colonnaUbicazione) + QStringLiteral(" FROM ") + tabella +
                        QStringLiteral(" WHERE RIFIDDOC = :ID AND RIFLINEADOC IS NOT DISTINCT FROM :LINEA");
    const ParametriSql par{{QStringLiteral("ID"), id}, {QStringLiteral("LINEA"), linea}};
    std::vector<Mov> movs;
    {
        // The rows are copied out and the cursor closed before the first delete touches the same
        // table.
        auto st = batch.Istruzione(sel + QStringLiteral(" ORDER BY CODICEARTICOLO, ESTENSIONECODICEART"));
        for (const auto& [n, v] : par) st->setParam(n, v);
        st->execQuery();
        for (; !st->eof(); st->next()) {
            const int magMov = st->field(1).isNull() ? a.magazzinoSenzaProprio : int(st->field(1).asInt64());
            movs.push_back(Mov{st->field(0).asInt64(), magMov, Testo(st->field(2).v), Testo(st->field(3).v),
                               Testo(st->field(4).v), Testo(st->field(5).v)});
        }
        st->close();
    }
    if (movs.empty()) return false;
    std::unique_ptr<TPresaMagazzino> presa;
    if (a.presaSuiMovimenti) {
        QList<int> magazzini;
        for (const Mov& m : movs) magazzini << m.magazzino;
        // Held until the function returns, so the warehouses stay taken through the deletes, the
        // recalculation and the commit.
        presa = std::make_unique<TPresaMagazzino>(db, magazzini);
    }
    // The bar counts the movements just read: the transaction's snapshot and
    // the header taken keep the selection's rows as they were.
    const qint64 totale = qint64(movs.size());
    auto stDel = batch.Istruzione(QStringLiteral("DELETE FROM ") + tabella + QStringLiteral(" WHERE ID = :ID"));

    qint64 fatti = 0;
    for (const Mov& m : movs) {
        // With three movements the bar shows 0, 1 and 2 of 3 here, and 3 of 3 only after the loop.
        batch.Avanza(fatti, totale);
        try {
            stDel->setParam(QStringLiteral("ID"), m.id);
            stDel->execQuery();
            stDel->close();
            // Each warehouse that lost a movement is recalculated, from its
            // own newest opening.
            batch.Accoda(m.magazzino, m.codice, m.estensione, m.seriale);
            // Runs after the delete and on the batch's transaction, so the location stock is
            // computed without the movement just removed.
            if (a.ubicazioni && !magazzino.CalcoloUbicazioneGiacenzeV2(QString::number(m.magazzino), m.ubicazione, m.codice,
                                                                       m.estensione, batch.Transazione()))
                return false;
        } catch (const std::exception& e) {
            batch.Errore(TestoErrore(a.erroreInterno + QStringLiteral("\r"), e));
            return false;
        }
        ++fatti;
    }
    batch.Avanza(totale, totale);
    // back() needs at least one entry in `aggiornamenti`: a caller must not pass an empty list.
    return ConcludiDocumento(batch, a.erroreRicalcolo, a.aggiornamenti, a.aggiornamenti.back().fallimento);
}

} // namespace movimenti

} // namespace warf
