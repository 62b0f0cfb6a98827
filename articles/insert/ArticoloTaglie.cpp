/*
 * Builds and runs the SQL that inserts, updates, checks and deletes an article over its size rows.
 * The three writing functions share one pattern: start the transaction if needed, run the
 * statements, commit retaining at the end, and on an exception roll back through `annulla` and
 * return false with `errore` set. ImpedimentoEliminazioneTaglie only reads, on a transaction of
 * its own choosing by the caller, and is meant to be asked before EliminaArticoloTaglie, which
 * does not look for movements itself. Values travel as parameters, while table and column names
 * are joined into the text and so must come from the program, not from typed input.
 */
#include "articles/insert/ArticoloTaglie.h"

#include <optional>

#include "articles/insert/ScritturaAnaMag2.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Swallows a failure of the rollback itself, so that the calling catch block goes on to report the
// first error and return false instead of throwing.
void annulla(plat::Transaction& tr)
{
    try {
        tr.rollbackRetaining();
    } catch (const std::exception&) {}
}

// "INSERT INTO t (a,b) VALUES (:a,:b)" of the given columns.
QString inserimento(const QString& tabella, const ParametriSql& p)
{
    // Both lists are filled in one pass, so that the n-th placeholder belongs to the n-th column.
    // A column given twice would appear twice in the text, which the engine refuses.
    QStringList colonne, valori;
    for (const auto& [nome, valore] : p) {
        colonne << nome;
        valori << QStringLiteral(":") + nome;
    }
    return QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + colonne.join(',') + QStringLiteral(") VALUES (") +
           valori.join(',') + QStringLiteral(")");
}

// The key column depends on the table: CODICE for ANAMAG, CODICEARTICOLO for the others. FIRST 1
// stops at the first match, as only existence matters.
bool esiste(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QString& codice)
{
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT FIRST 1 1 FROM ") + tabella + QStringLiteral(" WHERE ") +
              (tabella == QStringLiteral("ANAMAG") ? QStringLiteral("CODICE") : QStringLiteral("CODICEARTICOLO")) +
              QStringLiteral("=:CODICE"));
    st.setParam(QStringLiteral("CODICE"), codice);
    st.execQuery();
    return !st.eof();
}

} // namespace

bool InserisciArticoloTaglie(plat::Database& db, plat::Transaction& tr, const TArticoloTaglie& articolo,
                             const QStringList& taglie, bool pagina2, std::vector<qint64>& ids, QString& errore,
                             TIstruzioniPerTesto* tenute)
{
    // A transaction already running is carried on, so the commit or rollback below also covers
    // what the caller did in it earlier.
    tr.startIfNeeded();
    ids.clear();
    // Declared outside the try so that the catch block can still save the statement that failed
    // with its parameters.
    QString sql;
    ParametriSql p;
    try {
        // One statement a table, so that each is prepared once for all sizes
        // (and, kept in `tenute`, for the next articles).
        std::optional<plat::Statement> proprie[2];
        // Slot 0 serves ANAMAG and slot 1 ANAMAG2: the two inserts alternate for each size, and a
        // single statement would change its text at every step. With `tenute` the slot number is
        // not used and the text picks the statement.
        auto istruzione = [&](int tabella, const QString& testo) -> plat::Statement& {
            if (tenute) return IstruzionePerTesto(*tenute, db, tr, testo);
            if (!proprie[tabella]) proprie[tabella].emplace(&db, &tr);
            return *proprie[tabella];
        };
        QString testoAnaMag;
        for (int t = 0; t < taglie.size(); ++t) {
            // An empty size is stored as NULL, not as an empty string. `articolo.Colonne` must not
            // hold CODICE or ESTENSIONE again.
            p = {{QStringLiteral("CODICE"), articolo.Codice},
                 {QStringLiteral("ESTENSIONE"), taglie[t].isEmpty() ? QVariant() : QVariant(taglie[t])}};
            p.insert(p.end(), articolo.Colonne.begin(), articolo.Colonne.end());
            if (articolo.ColonneTaglia) {
                const ParametriSql altre = articolo.ColonneTaglia(t);
                p.insert(p.end(), altre.begin(), altre.end());
            }
            // The ID from the generator, given back by the insert itself. The
            // text is every size's unless sizes have columns of their own.
            if (t == 0 || articolo.ColonneTaglia)
                testoAnaMag = inserimento(QStringLiteral("ANAMAG"), p)
                                  .replace(QStringLiteral("INSERT INTO ANAMAG ("), QStringLiteral("INSERT INTO ANAMAG (ID,"))
                                  .replace(QStringLiteral("VALUES ("), QStringLiteral("VALUES (GEN_ID(IDANAMAGCOUNTER,1),")) +
                              QStringLiteral(" RETURNING ID");
            // Copied because the second page overwrites `sql`, while the next size needs the
            // ANAMAG text intact. For CODICE and ESTENSIONE alone it reads "INSERT INTO ANAMAG
            // (ID,CODICE,ESTENSIONE) VALUES (GEN_ID(IDANAMAGCOUNTER,1),:CODICE,:ESTENSIONE)
            // RETURNING ID".
            sql = testoAnaMag;
            plat::Statement& st = istruzione(0, sql);
            ImpostaIstruzione(st, sql, p);
            st.execute();
            const qint64 id = st.field(0).asInt64();
            ids.push_back(id);
            if (pagina2) {
                TIstruzioneAnaMag2 riga2 = IstruzioneAnaMag2(id, articolo.Codice, taglie[t]);
                // Moved into the shared variables before running, so that a failure here saves the
                // ANAMAG2 statement and not the ANAMAG one.
                sql = std::move(riga2.sql);
                p = std::move(riga2.parametri);
                plat::Statement& st2 = istruzione(1, sql);
                ImpostaIstruzione(st2, sql, p);
                st2.execute();
            }
        }
        // From here a failure can only be the commit's: the empty text keeps the last good insert
        // from being saved as the failed one.
        sql.clear();
        tr.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        annulla(tr);
        if (!sql.isEmpty()) SalvaErroreSql(sql, p);
        errore = QString::fromUtf8(e.what());
        // The rows are gone with the rollback, so their IDs must not reach the caller. The
        // generator does not step back, which leaves a gap in the numbers.
        ids.clear();
        return false;
    }
}

bool SalvaTutteLeTaglie(plat::Database& db, plat::Transaction& tr, const QString& codice, const ParametriSql& anamag,
                        const ParametriSql& anamag2, QString& errore)
{
    tr.startIfNeeded();
    try {
        plat::Statement st(&db, &tr);
        if (!anamag.empty()) {
            QStringList assegna;
            for (const auto& c : anamag) assegna << c.first + QStringLiteral("=:") + c.first;
            ParametriSql p = anamag;
            // The key has a parameter name of its own, so that it cannot clash with the `:CODICE`
            // of a column being assigned.
            p.push_back({QStringLiteral("CODICE_ARTICOLO"), codice});
            ImpostaIstruzione(st, QStringLiteral("UPDATE ANAMAG SET ") + assegna.join(',') +
                                      QStringLiteral(" WHERE CODICE=:CODICE_ARTICOLO"), p);
            st.execute();
        }
        if (!anamag2.empty()) {
            // The sizes are read in full and the query is closed by the inner block before the
            // writes start. A NULL size stays an invalid QVariant, and is written back as NULL.
            std::vector<std::pair<qint64, QVariant>> taglie;
            {
                plat::Statement q(&db, &tr);
                q.setSql(QStringLiteral("SELECT ID,ESTENSIONE FROM ANAMAG WHERE CODICE=:CODICE"));
                q.setParam(QStringLiteral("CODICE"), codice);
                for (q.execQuery(); !q.eof(); q.next())
                    taglie.push_back({q.field(0).asInt64(), q.field(1).isNull() ? QVariant() : QVariant(q.field(1).asString())});
            }
            for (const auto& [id, estensione] : taglie) {
                ParametriSql p = {{QStringLiteral("ID"), id}, {QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}};
                p.insert(p.end(), anamag2.begin(), anamag2.end());
                // The text becomes "UPDATE OR INSERT INTO ANAMAG2 (ID,CODICE,ESTENSIONE,...) ...
                // MATCHING (ID)": a row with that ID is updated in the listed columns only, a
                // missing one is created. ID, CODICE and ESTENSIONE are always supplied here, so
                // `anamag2` must not repeat them.
                ImpostaIstruzione(st, QStringLiteral("UPDATE OR ") + inserimento(QStringLiteral("ANAMAG2"), p) +
                                          QStringLiteral(" MATCHING (ID)"), p);
                st.execute();
            }
        }
        tr.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        annulla(tr);
        errore = QString::fromUtf8(e.what());
        return false;
    }
}

QString ImpedimentoEliminazioneTaglie(plat::Database& db, plat::Transaction& lettura, const QString& codice,
                                      bool& conListini)
{
    // A fresh start lets the checks see what other users have committed meanwhile. Database errors
    // are not caught here and reach the caller.
    lettura.restart();
    conListini = false;
    if (!esiste(db, lettura, QStringLiteral("ANAMAG"), codice))
        return QStringLiteral("L'articolo selezionato è già stato cancellato da un altro utente");
    if (esiste(db, lettura, QStringLiteral("MOVMAG"), codice))
        return QStringLiteral("Attenzione: l'articolo corrente ha dei movimenti di magazzino collegati");
    if (esiste(db, lettura, QStringLiteral("MOVORD"), codice))
        return QStringLiteral("Attenzione: l'articolo corrente ha dei movimenti ordini collegati");
    // Reached only when nothing blocks the deletion; with a reason returned earlier, `conListini`
    // stays false and says nothing about the lists.
    conListini = esiste(db, lettura, QStringLiteral("LISTSCDTNET"), codice);
    return QString();
}

bool EliminaArticoloTaglie(plat::Database& db, plat::Transaction& tr, const QString& codice, bool pagina2,
                           bool pulisciListini, QString& errore)
{
    tr.startIfNeeded();
    // The message follows the step in progress: this one holds for the price lists, and is
    // replaced before the article's own rows are touched. A code without rows is no error, since a
    // DELETE that matches nothing succeeds.
    QString messaggio = QStringLiteral("Errore interno: impossibile eliminare l'articolo selezionato dai listini");
    try {
        plat::Statement st(&db, &tr);
        if (pulisciListini) {
            ImpostaIstruzione(st, QStringLiteral("DELETE FROM LISTSCDTNET WHERE CODICEARTICOLO=:CODICE"), {{QStringLiteral("CODICE"), codice}});
            st.execute();
        }
        messaggio = QStringLiteral("Errore interno: impossibile eliminare l'articolo selezionato");
        if (pagina2) {
            ImpostaIstruzione(st, QStringLiteral("DELETE FROM ANAMAG2 WHERE CODICE=:CODICE"), {{QStringLiteral("CODICE"), codice}});
            st.execute();
        }
        ImpostaIstruzione(st, QStringLiteral("DELETE FROM ANAMAG WHERE CODICE=:CODICE"), {{QStringLiteral("CODICE"), codice}});
        st.execute();
        tr.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        annulla(tr);
        errore = TestoErrore(messaggio, QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace warf
