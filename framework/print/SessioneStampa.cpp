/*
 * Gives each print a numeric session code and a transaction of its own, and writes its rows under
 * that code so that they can be deleted afterwards. A session draws the code in its constructor,
 * and each writer built on it registers its table there; the list of registered tables is what
 * Pulisci later works through. The writer turns values into what the column can hold, keeps them
 * by position and sends them as one insert when Esegui is called. Tables have to exist before a
 * writer runs its first insert, and rows have to be committed before another connection can read
 * them. Pulisci comes last, or the destructor runs it.
 */
#include "framework/print/SessioneStampa.h"

#include <QRegularExpression>
#include <limits>
#include <utility>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// The platform's two error types carry a ready QString; other exceptions offer just what(), which
// is read as UTF-8.
QString testoErrore(const std::exception& e)
{
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (auto* d = dynamic_cast<const plat::DatasetError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// Firebird stores unquoted names in upper case in its catalogue, so "stampe" is looked up as
// "STAMPE"; without toUpper it would be reported missing.
bool esisteTabella(plat::Database& db, plat::Transaction& tr, const QString& nome)
{
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT COUNT(*) AS TOT FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=:N"));
    st.setParam(QStringLiteral("N"), nome.toUpper());
    st.execQuery();
    return st.fieldByName(QStringLiteral("TOT")).asInteger() > 0;
}

bool esisteTabella(plat::Database& db, const QString& nome)
{
    // A new transaction for each check lets a second call see a table that somebody else committed
    // after the first; PreparaTabelleStampa relies on this.
    plat::Transaction tr(&db);
    tr.start();
    const bool c = esisteTabella(db, tr, nome);
    tr.commit();
    return c;
}

} // namespace

TSessioneStampa::TSessioneStampa(TTabXForm* ctx, TEliminazioneSessione politica)
    : db_(ctx->IBDatabase1), tr_(&ctx->IBDatabase1), politica_(politica)
{
    // The parameters are set before start() because they describe the transaction being started.
    // With nowait a lock conflict raises an error at once instead of holding the print up.
    tr_.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr_.start();
    // Drawn on the session's own transaction (a generator's value is no
    // transaction's): the print begins no other.
    const qint64 codice = ProssimoValoreGeneratore(db_, tr_, QStringLiteral("KWELCOUNTER"));
    // The generator is 64 bits wide but the session column is an INTEGER. A value of 2147483648,
    // one above the maximum, raises here rather than wrapping to a negative code in the cast
    // below.
    if (codice < std::numeric_limits<int>::min() || codice > std::numeric_limits<int>::max())
        throw plat::DatasetError(QStringLiteral("Generatore KWELCOUNTER non disponibile"));
    codice_ = int(codice);
}

TSessioneStampa::~TSessioneStampa()
{
    // An exception leaving a destructor would end the program, so a failed cleanup is dropped
    // here. A caller that wants to know what failed calls Pulisci itself and reads the lists.
    if (!pulito_) {
        try { Pulisci(); } catch (...) {}
    }
    if (tr_.inTransaction()) tr_.forceEnd();
}

bool TSessioneStampa::esiste(plat::Transaction& tr, const QString& nome) { return esisteTabella(db_, tr, nome); }

bool TSessioneStampa::EsisteTabella(const QString& nome) { return esiste(tr_, nome); }

void TSessioneStampa::PreparaTabella(const QString& nome, const QString& ddl)
{
    // The table is registered before it is known to exist, so cleanup covers it whatever happens
    // next; Pulisci skips names the archive does not have.
    UsaTabella(nome);
    try {
        if (EsisteTabella(nome)) return;
        plat::Statement st(&db_, &tr_);
        st.setSql(ddl);
        st.execute();
        // Firebird makes a new table usable by inserts once its creation is committed. This also
        // commits rows the session had pending, while the early return above commits nothing.
        tr_.commitRetaining();
    } catch (...) {
        // A failure of the rollback is swallowed so that the caller receives the error that
        // started it.
        try { tr_.rollbackRetaining(); } catch (...) {}
        throw;
    }
}

void TSessioneStampa::UsaTabella(const QString& nome)
{
    // Several writers may name the same table, and it is listed once. The comparison is
    // case-sensitive, and the order of first use is the order of deletion.
    if (!tabelle_.contains(nome)) tabelle_ << nome;
}

void TSessioneStampa::Conferma(TDopoConferma dopo)
{
    if (dopo == TDopoConferma::Termina) tr_.commit();
    else tr_.commitRetaining();
}

void TSessioneStampa::Annulla() { tr_.rollbackRetaining(); }

bool TSessioneStampa::Pulisci(QStringList* errori, QStringList* testi)
{
    // Set on entry, not on success: the destructor will not try again after a failed cleanup. Call
    // this after the last write, since rows committed later are no longer covered by the
    // destructor.
    pulito_ = true;
    if (tr_.inTransaction()) {
        // The open transaction must end before the start() calls below. Uncommitted rows vanish
        // with the rollback, which leaves the committed ones to delete.
        try { tr_.rollback(); } catch (...) { tr_.forceEnd(); }
    }
    // Needs tr_ already started by the caller. A table name cannot be a bound parameter, so it
    // goes into the text through checkedIdentifier, while the code is bound.
    auto elimina = [&](const QString& t) {
        if (!esiste(tr_, t)) return;
        plat::Statement st(&db_, &tr_);
        st.setSql(QStringLiteral("DELETE FROM ") + checkedIdentifier(t) + QStringLiteral(" WHERE CODICESESSIONE=:S"));
        st.setParam(QStringLiteral("S"), codice_);
        st.execute();
    };
    // Ends the broken transaction first, so that the next table can start a new one, and then
    // records the error in whichever lists were given.
    auto fallita = [&](const QString& t, const std::exception& e) {
        if (tr_.inTransaction()) {
            try { tr_.rollback(); } catch (...) { tr_.forceEnd(); }
        }
        if (errori) errori->append(t + QStringLiteral(": ") + testoErrore(e));
        if (testi) testi->append(testoErrore(e));
    };
    if (politica_ == TEliminazioneSessione::UnaTransazione) {
        // Remembers which table was being handled when an exception arrives. It is still empty if
        // start() fails, and holds the last table if the commit does.
        QString corrente;
        try {
            tr_.start();
            for (const QString& t : tabelle_) {
                corrente = t;
                elimina(t);
            }
            tr_.commit();
            return true;
        } catch (const std::exception& e) {
            fallita(corrente, e);
            return false;
        }
    }
    bool ok = true;
    for (const QString& t : tabelle_) {
        // With three tables and a failure on the second, the first and third are still emptied,
        // errori gets one entry and the result is false.
        try {
            tr_.start();
            elimina(t);
            tr_.commit();
        } catch (const std::exception& e) {
            ok = false;
            fallita(t, e);
        }
    }
    return ok;
}

// ---------------------------------------------------------------- tables

TableDecl TabellaSessioneStampa(const QString& nome, const QString& colonne, bool righe)
{
    TableDecl t;
    t.name = nome;
    t.columns.push_back(Colonna("CODICESESSIONE", "INTEGER", true));
    t.columns.push_back(Colonna("NPAGINA", "INTEGER", true));
    if (righe) t.columns.push_back(Colonna("NRIGA", "INTEGER", true));
    // Entries are split on ';' because types may contain commas. "IMPORTO DECIMAL(15,2)" is cut at
    // its first space into the name IMPORTO and the type DECIMAL(15,2), so each entry needs a
    // space after its name.
    for (const QString& c : colonne.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString s = c.trimmed();
        const qsizetype spazio = s.indexOf(QLatin1Char(' '));
        t.columns.push_back(ColumnDecl{s.left(spazio), s.mid(spazio + 1).trimmed()});
    }
    t.primaryKey = righe ? QStringList{QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA"), QStringLiteral("NRIGA")}
                         : QStringList{QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA")};
    t.primaryKeyName = t.name + QStringLiteral("_PK");
    return t;
}

TEsitoTabelleStampa PreparaTabelleStampa(plat::Database& db, const std::vector<TableDecl>& tabelle, bool aggiorna,
                                         const TMessaggiTabelleStampa& messaggi)
{
    for (const TableDecl& t : tabelle) {
        try {
            // Each missing table gets a Schema of its own, so those created before a failure stay.
            if (esisteTabella(db, t.name)) continue;
            Schema s;
            s.table(t.name) = t;
            applySchema(db, s);
        } catch (const std::exception& e) {
            const QString motivo = testoErrore(e);
            // Another user may have made it meanwhile: then it is there.
            bool fatta = false;
            try { fatta = esisteTabella(db, t.name); } catch (const std::exception&) {}
            if (fatta) continue;
            Errore(messaggi.Creazione + QLatin1Char('\n') + motivo);
            return TEsitoTabelleStampa::CreazioneFallita;
        }
    }
    if (!aggiorna) return TEsitoTabelleStampa::Pronte;
    try {
        Schema s;
        for (const TableDecl& t : tabelle) s.table(t.name) = t;
        applySchema(db, s);
    } catch (const std::exception& e) {
        Errore(messaggi.Aggiornamento + QLatin1Char('\n') + testoErrore(e));
        return TEsitoTabelleStampa::AggiornamentoFallito;
    }
    return TEsitoTabelleStampa::Pronte;
}

// ---------------------------------------------------------------- values

int LunghezzaColonna(const ColumnDecl& colonna)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(VAR)?CHAR(ACTER)?\\s*\\(\\s*(\\d+)\\s*\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    // "VARCHAR(50) NOT NULL" gives 50 from the third group; "DECIMAL(15,2)" does not match and
    // gives 0, which ValoreStampa takes as no limit.
    const auto m = re.match(colonna.type);
    return m.hasMatch() ? m.captured(3).toInt() : 0;
}

bool ColonnaNumerica(const ColumnDecl& colonna)
{
    // Compared by prefix, so "DECIMAL(15,2)" and "DOUBLE PRECISION" both count as numeric.
    const QString t = colonna.type.trimmed().toUpper();
    for (const char* n : {"SMALLINT", "INTEGER", "BIGINT", "DECIMAL", "NUMERIC", "FLOAT", "DOUBLE"})
        if (t.startsWith(QLatin1String(n))) return true;
    return false;
}

QVariant ValoreStampa(const QVariant& valore, const ColumnDecl& colonna, bool apici)
{
    return ValoreStampa(valore, LunghezzaColonna(colonna), ColonnaNumerica(colonna), apici);
}

QVariant ValoreStampa(const QVariant& valore, int lunghezza, bool numerica, bool apici)
{
    if (!valore.isValid() || valore.isNull()) return QVariant();
    const int id = valore.typeId();
    const bool testuale = id == QMetaType::QString || id == QMetaType::QByteArray;
    if (numerica) {
        if (!testuale) return valore;
        // A code kept as text goes into a number column only when it is one.
        QString t = valore.toString().trimmed();
        // "12,50" becomes 12.5. "1.234,56" becomes "1.234.56", which is no number, and so gives
        // NULL.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double n = t.toDouble(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    // Without a length there is no text column to format for, so a date bound for a DATE column
    // keeps its type. For a VARCHAR(10) the same date goes on to become dd/MM/yyyy text.
    if (!testuale && lunghezza == 0) return valore;
    QString testo = id == QMetaType::QTime ? valore.toTime().toString(QStringLiteral("hh:mm:ss"))
                    : id == QMetaType::QDate ? valore.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                             : valore.toString();
    if (testo.isEmpty()) return QVariant();
    // One character replaces one character, so the cut below gives the same length with or without
    // this step.
    if (apici) testo.replace(QLatin1Char('\''), QChar(0x00B4));
    if (lunghezza > 0 && testo.size() > lunghezza) testo.truncate(lunghezza);
    return testo;
}

TScritturaStampa::TScritturaStampa(TSessioneStampa& sessione, const TableDecl& tabella, const QStringList& colonne,
                                   bool apici, TIstruzioniPerTesto* preparate, TColonneNulle nulle)
    : tabella_(tabella), colonne_(colonne), valori_(size_t(colonne.size())), apici_(apici),
      propria_(&sessione.Database(), &sessione.Transazione()), sessione_(sessione), preparate_(preparate), nulle_(nulle),
      eseguite_(size_t(colonne.size()), true)
{
    sessione.UsaTabella(tabella.name);
    for (const QString& c : colonne_) {
        // The first of a name counts, as a search of the list would find it.
        if (!posizioni_.contains(c)) posizioni_.insert(c, lunghezze_.size());
        const ColumnDecl& d = colonna(c);   // refuses a column the table does not declare
        lunghezze_.push_back(LunghezzaColonna(d));
        numeriche_.push_back(ColonnaNumerica(d));
        checkedIdentifier(c);   // refuses a name that is no identifier
    }
    if (nulle_ == TColonneNulle::Omesse) return;
    // eseguite_ is all true here, so the text names every column; in Legate mode it stays that
    // way, which keeps ColonneEseguite complete.
    const QString sql = testo(eseguite_);
    if (preparate) st_ = &IstruzionePerTesto(*preparate, sessione.Database(), sessione.Transazione(), sql);
    else st_->setSql(sql);
}

// Columns A, B, C with marks true, false, true give "(A,C) VALUES (:A,:C)". Names and marks share
// one order, which is what lets Esegui bind by index.
QString TScritturaStampa::testo(const std::vector<bool>& piene) const
{
    QStringList nomi, parametri;
    for (size_t i = 0; i < piene.size(); ++i)
        if (piene[i]) {
            nomi << checkedIdentifier(colonne_[qsizetype(i)]);
            parametri << QLatin1Char(':') + checkedIdentifier(colonne_[qsizetype(i)]);
        }
    return QStringLiteral("INSERT INTO ") + checkedIdentifier(tabella_.name) + QStringLiteral(" (") + nomi.join(QLatin1Char(',')) +
           QStringLiteral(") VALUES (") + parametri.join(QLatin1Char(',')) + QLatin1Char(')');
}

plat::Statement& TScritturaStampa::istruzione(const std::vector<bool>& piene)
{
    std::shared_ptr<plat::Statement>& st = perColonne_[piene];
    if (!st) {
        const QString sql = testo(piene);
        TIstruzioniPerTesto& dove = preparate_ ? *preparate_ : proprie_;
        // This call files the statement under its text; the shared pointer is then fetched from
        // the same map, so later rows with the same set of columns skip composing the text.
        IstruzionePerTesto(dove, sessione_.Database(), sessione_.Transazione(), sql);
        st = dove.value(sql);
    } else {
        // A statement held in preparate can serve several sessions, so it is pointed at this
        // session's transaction again before reuse.
        st->setTransaction(&sessione_.Transazione());
    }
    return *st;
}

QStringList TScritturaStampa::ColonneEseguite() const
{
    QStringList l;
    for (size_t i = 0; i < eseguite_.size(); ++i)
        if (eseguite_[i]) l << colonne_[qsizetype(i)];
    return l;
}

const ColumnDecl& TScritturaStampa::colonna(const QString& nome) const
{
    for (const ColumnDecl& c : tabella_.columns)
        if (c.name.compare(nome, Qt::CaseInsensitive) == 0) return c;
    throw plat::DbError(QStringLiteral("Colonna %1 non dichiarata nella tabella %2").arg(nome, tabella_.name));
}

size_t TScritturaStampa::posizione(const QString& nome)
{
    // If the first row set A, B, C, the memory is 0, 1, 2 and the next row needs one comparison
    // per call. If that row sets A and then C, the second call meets B, cuts the memory to 0,
    // finds C by hash and leaves 0, 2.
    if (chiamata_ < sequenza_.size()) {
        const size_t n = sequenza_[chiamata_];
        if (colonne_[qsizetype(n)] == nome) {
            ++chiamata_;
            return n;
        }
        sequenza_.resize(chiamata_);
    }
    const auto i = posizioni_.constFind(nome);
    if (i == posizioni_.constEnd())
        throw plat::DbError(QStringLiteral("Colonna %1 non prevista dall'inserimento in %2").arg(nome, tabella_.name));
    sequenza_.push_back(*i);
    ++chiamata_;
    return *i;
}

const QVariant& TScritturaStampa::Imposta(const QString& nome, const QVariant& valore)
{
    // Setting a column twice keeps the last value. The returned reference points into valori_, so
    // Esegui resets what it shows.
    const size_t i = posizione(nome);
    return valori_[i] = ValoreStampa(valore, lunghezze_[i], numeriche_[i], apici_);
}

const QVariant& TScritturaStampa::ImpostaSenzaApici(const QString& nome, const QVariant& valore)
{
    const size_t i = posizione(nome);
    return valori_[i] = ValoreStampa(valore, lunghezze_[i], numeriche_[i], false);
}

const QVariant& TScritturaStampa::ImpostaTalQuale(const QString& nome, const QVariant& valore)
{
    return valori_[posizione(nome)] = valore;
}

void TScritturaStampa::Esegui()
{
    // The next row is matched against the remembered order from its start.
    chiamata_ = 0;
    if (nulle_ == TColonneNulle::Omesse) {
        // The columns that hold a value, each one mark of their statement.
        bool alcuna = false;
        // Columns A and C filled out of A, B, C select the statement for true, false, true. An
        // empty selection would compose "() VALUES ()", which is not valid SQL, hence the fallback
        // to all columns.
        for (size_t i = 0; i < valori_.size(); ++i) {
            eseguite_[i] = valori_[i].isValid() && !valori_[i].isNull();
            alcuna = alcuna || eseguite_[i];
        }
        // A row of NULLs alone names them all.
        if (!alcuna) eseguite_.assign(eseguite_.size(), true);
        plat::Statement& st = istruzione(eseguite_);
        int marca = 0;
        // marca counts just the named columns, so A and C take marks 0 and 1. Values are emptied
        // before execute(), so a row refused by the engine does not leak into the next one.
        for (size_t i = 0; i < valori_.size(); ++i) {
            QVariant v = std::exchange(valori_[i], QVariant());
            if (eseguite_[i]) st.setParamAt(marca++, v);
        }
        st.execute();
        return;
    }
    // Each column is one mark of the text, in order.
    for (size_t i = 0; i < valori_.size(); ++i) st_->setParamAt(int(i), std::exchange(valori_[i], QVariant()));
    st_->execute();
}

} // namespace warf
