/*
 * Cancels a production launch: the units it consumed go back in stock, its kits, serials and stock
 * movements are deleted, the stock totals are recalculated and the header returns to status '0'.
 * AnnullaProduzione first reads the warehouses involved in a short transaction of its own and
 * takes hold of them, then does the rest in one write transaction that commits only at the end, so
 * a failed step leaves the launch as it was. In kit mode controllaKit compares the kits found with
 * those requested before anything is written, and may ask the user for the password that
 * PasswordAnnullamentoForzato reads. Rows are tied to the launch by its bare code, except in
 * MOVMAG, where INFO1 holds it after the prefix RIFL.
 */
#include "production/lancio/LancioProduzione.h"

#include <QDateTime>
#include <QList>
#include <memory>

#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "production/lancio/OperazioniKit.h"
#include "production/lancio/ScritturaLancio.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

namespace warf {

using namespace lancio;

// Gives the highest code among the launches with status '1', or 0 if there is none: MAX over no
// rows still returns one row, holding null. A cancelled launch has status '0' and no longer
// counts, so the next call gives the launched one before it.
qint64 UltimoLancioEffettuato(TTabXForm* ctx)
{
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    // Read-only and read committed with rec_version: the query sees the last committed version of
    // a row and does not stop at one that another transaction is changing.
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")};
    tr.start();
    qint64 r = 0;
    try {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT MAX(CODICE) FROM STOPRODUZ WHERE STATUS = '1'"));
        s.execQuery();
        if (!s.eof() && !s.field(0).isNull()) r = s.field(0).asInt64();
    } catch (...) {
        // The transaction is ended on the error path too, before the exception goes on to the
        // caller.
        tr.forceEnd();
        throw;
    }
    tr.forceEnd();
    return r;
}

// An empty result means that no password is set; controllaKit then refuses the forced cancel
// instead of accepting an empty entry.
QString PasswordAnnullamentoForzato(TTabXForm* ctx)
{
    return ValoreTabXProtetto(ctx, QStringLiteral("PasswordAnnullaKit"));
}

namespace {

// The warehouses of the launch and of its movements, as committed.
QList<int> magazziniLancio(plat::Database& db, qint64 codice, const QString& riferimento)
{
    // This transaction is separate because the list is needed before the hold is taken, and the
    // write transaction may start only after the hold.
    plat::Transaction tr(&db);
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")};
    tr.start();
    QList<int> r;
    try {
        plat::Statement s(&db, &tr);
        // The movements may lie in other warehouses than the header's, so both are read. UNION
        // drops duplicates: a header on 1 with movements in 1 and 2 gives 1 and 2.
        esegui(s,
               QStringLiteral("SELECT MAGAZZINO FROM STOPRODUZ WHERE CODICE = :L AND MAGAZZINO IS NOT NULL UNION SELECT "
                              "MAGAZZINO FROM MOVMAG WHERE INFO1 = :R AND MAGAZZINO IS NOT NULL"),
               {{QStringLiteral("L"), codice}, {QStringLiteral("R"), riferimento}});
        for (; !s.eof(); s.next()) r << s.field(0).asInteger();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
    tr.forceEnd();
    return r;
}

// One product row of the launch. An empty estensione means none, unita is the requested quantity
// as a number of units, and kit holds the serial codes controllaKit finds for the row, which the
// cancel later uses to free the components and delete the kits.
struct ProdottoLanciato {
    QString articolo, estensione;
    int unita = 0;
    std::vector<qint64> kit;
};

// Kit mode: the kits the launch made counted against its products; false
// when the user stops the cancel (No, no password, a wrong one).
bool controllaKit(TTabXForm* ctx, qint64 codice, const QDate& data, std::vector<ProdottoLanciato>& prodotti,
                  plat::Database& db, plat::Transaction& tr, const DialogoAnnullamento& dialogo, QString& messaggio)
{
    const QString lancio = QString::number(codice);
    int richiesti = 0;
    {
        plat::Statement s(&db, &tr);
        esegui(s,
               QStringLiteral("SELECT ARTICOLO, ESTENSIONE, COALESCE(QUANTITARICHIESTA, 0) FROM RSTOPRODUZ WHERE CODICEPRODUZ "
                              "= :L ORDER BY NRIGA"),
               {{QStringLiteral("L"), codice}});
        for (; !s.eof(); s.next()) {
            prodotti.push_back({s.field(0).asString(), s.field(1).asString().trimmed(), UnitaQuantita(s.field(2).asFloat()), {}});
            richiesti += prodotti.back().unita;
        }
    }
    // Counts whatever serials the launch created, whatever their article or creation date, while
    // the loop below looks only for those that match a product row and the launch date. The two
    // can therefore disagree.
    qint64 trovati = 0;
    {
        plat::Statement s(&db, &tr);
        esegui(s, QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE RIFLCREAZIONE = :L"), {{QStringLiteral("L"), codice}});
        trovati = s.field(0).asInt64();
    }
    const QString criteri = QStringLiteral("Criteri per l'individuazione dei kit\nCodice produzione creazione seriali "
                                           "(RIFLCREAZIONE): ") +
                            lancio;
    // Set once a product row has shown a difference, so that the closing notice on the totals does
    // not report it a second time.
    bool detto = false;
    for (ProdottoLanciato& p : prodotti) {
        Parametri pp{{QStringLiteral("L"), codice}, {QStringLiteral("A"), p.articolo}, {QStringLiteral("D"), data}};
        QString sql = QStringLiteral("SELECT CODICESERIALE FROM ANASERMAG WHERE RIFLCREAZIONE = :L AND CODICEARTICOLO = :A AND "
                                     "DATACREAZIONE = :D AND ");
        // A serial without an extension may hold null or an empty string, and a comparison with =
        // would miss the null.
        if (p.estensione.isEmpty()) {
            sql += QStringLiteral("(ESTENSIONECODICE IS NULL OR ESTENSIONECODICE = '')");
        } else {
            sql += QStringLiteral("ESTENSIONECODICE = :E");
            pp.emplace_back(QStringLiteral("E"), p.estensione);
        }
        plat::Statement s(&db, &tr);
        esegui(s, sql + QStringLiteral(" ORDER BY CODICESERIALE"), pp);
        for (; !s.eof(); s.next()) p.kit.push_back(s.field(0).asInt64());
        // With 5 kits requested, 5 found pass silently, 6 give a notice and go on, and 3 need the
        // password.
        if (int(p.kit.size()) == p.unita) continue;
        detto = true;
        QString testo = QStringLiteral("Attenzione: sono stati rilevati %1 kit prodotti a fronte di %2 richiesti dalla "
                                       "produzione.\n\n")
                            .arg(p.kit.size())
                            .arg(p.unita) +
                        criteri + QStringLiteral("\nData creazione seriali (DATACREAZIONE): ") +
                        data.toString(QStringLiteral("dd/MM/yyyy")) +
                        QStringLiteral("\nCodice articolo prodotto (CODICEARTICOLO): ") + p.articolo + QStringLiteral("\n\n");
        // The surplus kits stay in p.kit, so they are deleted with the others.
        if (int(p.kit.size()) > p.unita) {
            if (dialogo.avvisa) dialogo.avvisa(testo + QStringLiteral("L'elaborazione verrà comunque effettuata"));
            continue;
        }
        // Fewer kits than requested: each product row in this state asks for the password again.
        const QString attesa = PasswordAnnullamentoForzato(ctx);
        if (attesa.isEmpty()) {
            messaggio = testo + QStringLiteral("L'annullamento forzato richiede la password di sblocco, che non è impostata: "
                                               "farla impostare nell'impostazione PasswordAnnullaKit e riprovare");
            return false;
        }
        QString password;
        // A caller that supplies no password dialog is treated like a user who declines.
        if (!dialogo.chiediPassword ||
            !dialogo.chiediPassword(testo + QStringLiteral("Procedere lo stesso inserendo la password?"), password)) {
            // False with an empty message tells the caller that the user stopped the cancel, so
            // there is no error to show.
            messaggio.clear();
            return false;
        }
        // The comparison is exact, including upper and lower case, and a wrong entry ends the
        // cancel without another try.
        if (password != attesa) {
            messaggio = QStringLiteral("Password errata");
            return false;
        }
    }
    // Reached when each product row matches but the totals do not: with 2 kits requested and
    // found, a third serial of another article or date created by the launch makes trovati 3
    // against richiesti 2.
    if (trovati != richiesti && !detto && dialogo.avvisa)
        dialogo.avvisa(QStringLiteral("Attenzione: sono stati rilevati %1 kit prodotti a fronte di %2 richiesti dalla "
                                      "produzione.\n\n")
                           .arg(trovati)
                           .arg(richiesti) +
                       criteri + QStringLiteral("\n\nL'elaborazione verrà comunque effettuata"));
    return true;
}

} // namespace

// Returns true only after the commit. On false the launch is unchanged, and messaggio holds the
// reason or is empty if the user declined. With soloLanciato a launch whose status is not '1' is
// refused; without it the status does not matter.
bool AnnullaProduzione(TTabXForm* ctx, qint64 codice, bool soloLanciato, QString& messaggio,
                       const DialogoAnnullamento& dialogo)
{
    messaggio.clear();
    // Launch 14 gives RIFL14, compared as a whole with INFO1, so launch 1 does not pick up the
    // movements of launch 14.
    const QString riferimento = QStringLiteral("RIFL") + QString::number(codice);
    const ModoProduzione modo = ModoProduzione::Da(ctx);
    plat::Database& db = ctx->IBDatabase1;
    // The warehouses of the launch and of its movements held before the
    // transaction starts, until it ends: no closing runs meanwhile, and the
    // recalculation sees the opening a closing that ended before made.
    QList<int> magazzini;
    // Declared outside the try and before the write transaction, so that it outlives both; inside
    // the try the hold would end before the first write.
    std::unique_ptr<TPresaMagazzino> presa;
    try {
        magazzini = magazziniLancio(db, codice, riferimento);
        presa = std::make_unique<TPresaMagazzino>(db, magazzini);
    } catch (const TPresaRifiutata& e) {
        messaggio = e.testo();
        return false;
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Errore interno: impossibile riservare il magazzino\r") + QString::fromUtf8(e.what());
        return false;
    }
    plat::Transaction tr(&db);
    avviaScrittura(tr);
    try {
        // Read inside the write transaction, so the decision and the changes that depend on it
        // belong to the same transaction.
        const QString stato = statoBloccato(db, tr, codice);
        if (soloLanciato && stato != QLatin1String("1"))
            throw Passo(QStringLiteral("La produzione selezionata non è stata lanciata"));
        // Runs one write step. A database error is recorded with its statement and parameters,
        // then becomes a Passo that carries the step's own message and the database text; it
        // leaves the whole cancel, and the outer catch undoes the earlier steps.
        auto passo = [&](const QString& sql, const Parametri& p, const QString& errore) {
            plat::Statement w(&db, &tr);
            try {
                esegui(w, sql, p);
            } catch (const plat::DbError& e) {
                SalvaErroreSql(sql, p);
                throw Passo(errore + QStringLiteral("\n\n") + e.text());
            }
        };
        const Parametri lancio{{QStringLiteral("V"), codice}};
        if (modo.Kit) {
            QDate data;
            {
                plat::Statement s(&db, &tr);
                esegui(s, QStringLiteral("SELECT DATA FROM STOPRODUZ WHERE CODICE = :V"), lancio);
                data = s.field(0).asDate();
            }
            std::vector<ProdottoLanciato> prodotti;
            // Nothing has been written yet, and messaggio is already as the caller should get it.
            if (!controllaKit(ctx, codice, data, prodotti, db, tr, dialogo, messaggio)) {
                tr.forceEnd();
                return false;
            }
            // The component units the launch consumed go back in stock, free:
            // those stitched into its kits, and those it consumed for other
            // unloads while it was verified (with their consumption rows).
            Parametri pc;
            // The condition refers to MOVSERMAG by the alias M and its parameters are collected in
            // pc, so a statement that includes altri must use that alias and append pc to its own
            // parameters.
            const QString altri = CondizioneCausali(
                QStringLiteral("M.CAUSALE"), ListaCausali(ctx->ValoreTabX(QStringLiteral("CausaliAltriScarichi"), false)),
                QStringLiteral("CAU"), pc);
            TOperazioniKit kit(ctx, db, tr, 0);
            // The text ends in AND on purpose: each use adds the extension condition and the kit.
            const QString libera = QStringLiteral(
                "UPDATE ANASERMAG SET STATUS = 0, PRESENTE = 1, CODICEKIT = NULL, CODICEELABSCAR = NULL, RIFLSCARICAMENTO = NULL "
                "WHERE RIFLSCARICAMENTO = :V AND CODICEARTICOLO = :C AND ");
            for (const ProdottoLanciato& p : prodotti) {
                for (const TOperazioniKit::RigaDistinta& c : kit.Distinta(p.articolo, p.estensione)) {
                    // The parameters common to both searches for this component; each search works
                    // on a copy and adds its own, so :K never reaches the query on other unloads.
                    Parametri pp{{QStringLiteral("V"), codice}, {QStringLiteral("C"), c.Componente}};
                    QString est = QStringLiteral("ESTENSIONECODICE IS NULL");
                    if (!c.Estensione.isEmpty()) {
                        est = QStringLiteral("ESTENSIONECODICE = :E");
                        pp.emplace_back(QStringLiteral("E"), c.Estensione);
                    }
                    // Frees the component units stitched into each kit. This also clears their
                    // RIFLSCARICAMENTO, so the search below finds only units the launch consumed
                    // in another way.
                    for (qint64 k : p.kit) {
                        Parametri pk = pp;
                        pk.emplace_back(QStringLiteral("K"), k);
                        passo(libera + est + QStringLiteral(" AND CODICEKIT = :K"), pk, QStringLiteral("Errore interno"));
                    }
                    Parametri pa = pp;
                    pa.insert(pa.end(), pc.begin(), pc.end());
                    // The alias A. is put directly before est, which works because est begins with
                    // the column name in both of its forms.
                    const QString consumati = QStringLiteral(
                                                  "SELECT A.CODICESERIALE FROM ANASERMAG A WHERE A.RIFLSCARICAMENTO = :V AND "
                                                  "A.CODICEARTICOLO = :C AND A.") +
                                              est +
                                              QStringLiteral(" AND EXISTS (SELECT 1 FROM MOVSERMAG M WHERE M.CODICESERIALE = "
                                                             "A.CODICESERIALE AND M.DATA > '2012-12-31' AND ") +
                                              altri + QLatin1Char(')');
                    // The codes are collected before anything is changed, because the updates
                    // clear RIFLSCARICAMENTO, the very column this query selects on.
                    std::vector<qint64> codici;
                    {
                        plat::Statement q(&db, &tr);
                        esegui(q, consumati, pa);
                        for (; !q.eof(); q.next()) codici.push_back(q.field(0).asInt64());
                    }
                    for (qint64 u : codici) {
                        Parametri pu{{QStringLiteral("S"), u}};
                        passo(QStringLiteral("UPDATE ANASERMAG SET STATUS = 0, PRESENTE = 1, CODICEKIT = NULL, CODICEELABSCAR = "
                                             "NULL, RIFLSCARICAMENTO = NULL WHERE CODICESERIALE = :S"),
                              pu, QStringLiteral("Errore interno"));
                        // The causal parameters are added only now: the update above takes just
                        // :S, while the delete also needs those of altri.
                        pu.insert(pu.end(), pc.begin(), pc.end());
                        passo(QStringLiteral("DELETE FROM MOVSERMAG M WHERE M.CODICESERIALE = :S AND M.DATA > '2012-12-31' AND ") +
                                  altri,
                              pu, QStringLiteral("Errore interno"));
                    }
                }
            }
            // Whatever else the launch consumed (the components of a kit
            // that went missing) is given back too.
            passo(QStringLiteral("UPDATE ANASERMAG SET STATUS = 0, PRESENTE = 1, CODICEKIT = NULL, CODICEELABSCAR = NULL, "
                                 "RIFLSCARICAMENTO = NULL WHERE RIFLSCARICAMENTO = :V"),
                  lancio, QStringLiteral("Errore interno"));
            // Removes the serial rows of the kits themselves. Their components are rows of the
            // same table and stay, now free.
            for (const ProdottoLanciato& p : prodotti)
                for (qint64 k : p.kit)
                    passo(QStringLiteral("DELETE FROM ANASERMAG WHERE CODICESERIALE = :K"), {{QStringLiteral("K"), k}},
                          QStringLiteral("Errore interno"));
        }
        // Working on the same transaction, the recalculation sees the deletions before they are
        // committed and is undone with them if a later step fails.
        TRicalcolatoreProgressivi ricalcolo(nullptr, ctx, &tr);
        // The movements are read before they are deleted, since they are what tells which articles
        // and serials need recalculating.
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT MAGAZZINO, CODICEARTICOLO, ESTENSIONECODICEART, NUMEROSERIALE FROM MOVMAG WHERE INFO1 = "
                                ":R ORDER BY ID"));
        esegui(s, {{QStringLiteral("R"), riferimento}});
        bool primo = true;
        for (; !s.eof(); s.next()) {
            // A launch that wrote meanwhile into a warehouse not held.
            if (s.field(0).asInteger() > 0 && !magazzini.contains(s.field(0).asInteger()))
                throw Passo(QStringLiteral("Attenzione: i movimenti della produzione sono cambiati durante l'annullamento: "
                                           "riprovare"));
            // The opening is set once, from the warehouse of the first movement and as of midnight
            // today; the later rows only add articles and serials.
            if (primo)
                ricalcolo.ImpostaAperturaAllaData(s.field(0).asInteger(), QDateTime(QDate::currentDate(), QTime(0, 0)));
            primo = false;
            ricalcolo.AggiungiArticolo(s.field(1).asString(), s.field(2).asString());
            if (!s.field(3).isNull() && ricalcolo.SerialiAttivi()) ricalcolo.AggiungiSeriale(s.field(3).asString().trimmed());
        }
        s.close();
        // The products' serials: only where the register of serials exists.
        plat::Statement c(&db, &tr);
        // Asks the system catalogue first, because a delete on a table that does not exist would
        // fail and undo the whole cancel.
        c.setSql(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SERIALI'"));
        c.execQuery();
        if (!c.eof())
            passo(QStringLiteral("DELETE FROM SERIALI WHERE SERIALE IN (SELECT SERIALE FROM RSTOPRODUZ WHERE CODICEPRODUZ = :V "
                                 "AND SERIALE IS NOT NULL)"),
                  lancio, QStringLiteral("Errore interno durante l'annullamento dei seriali"));
        c.close();
        // Must come before the movements are deleted: the subquery finds the serial movements
        // through the ids in MOVMAG, and afterwards it would match nothing.
        if (modo.Kit)
            passo(QStringLiteral("DELETE FROM MOVSERMAG WHERE CODMOVAGGREGATO IN (SELECT ID FROM MOVMAG WHERE INFO1 = :R)"),
                  {{QStringLiteral("R"), riferimento}}, QStringLiteral("Errore interno durante l'annullamento della produzione"));
        passo(QStringLiteral("DELETE FROM MOVMAG WHERE INFO1 = :R"), {{QStringLiteral("R"), riferimento}},
              QStringLiteral("Errore interno durante l'annullamento della produzione"));
        // Runs after the movements are gone, so the totals come out without them. A failure here
        // becomes a Passo and takes the deletions back too.
        try {
            ricalcolo.EseguiRicalcolo(false);
        } catch (const std::exception& e) {
            throw Passo(QString::fromStdString(e.what()));
        }
        // From here the launch no longer counts as launched: UltimoLancioEffettuato skips it, and
        // another cancel with soloLanciato is refused.
        passo(QStringLiteral("UPDATE STOPRODUZ SET STATUS = '0' WHERE CODICE = :V"), lancio,
              QStringLiteral("Errore interno durante il settaggio dello status del lancio"));
        // Kept after the deletion from SERIALI, which reads the serials from these rows; cleared
        // earlier, they would leave nothing to delete by.
        passo(QStringLiteral("UPDATE RSTOPRODUZ SET LOTTO = NULL, SERIALE = NULL WHERE CODICEPRODUZ = :V"), lancio,
              QStringLiteral("Errore interno durante l'azzeramento di lotto e seriale dal dettaglio produzioni"));
        tr.commit();
        return true;
    } catch (const Passo& p) {
        // A Passo already carries a message written for the user and is shown as it is; other
        // exceptions get a heading first.
        messaggio = p.testo;
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Errore interno durante l'annullamento della produzione\n\n") +
                    QString::fromStdString(e.what());
    }
    // Both kinds of failure end here, where the uncommitted work is dropped.
    tr.forceEnd();
    return false;
}

} // namespace warf
