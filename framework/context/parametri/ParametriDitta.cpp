// Company settings (TABX), project-scoped parameters and generators of the
// call context.
#include "framework/context/TabXForm.h"

#include <optional>
#include <set>

#include "framework/context/parametri/TabXDati.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// The same mark is written as TIPO by AggiungiParametroInTabX and compared with the Tipo of the
// rows in memory by AggiornaParametriTabX, whose SELECT spells it out as 'TBX'. All of these must
// change together.
const QString kTbx = QStringLiteral("TBX");

// Only the two value columns are ever named in a statement text.
QString colonnaValore(const QString& colonna)
{
    // A column name can't be bound as a parameter, so it is joined into the statement text and has
    // to pass this exact comparison first; "testo" in lower case throws.
    if (colonna == QLatin1String("TESTO") || colonna == QLatin1String("MEMO")) return colonna;
    throw plat::DbError(QStringLiteral("Colonna di TABX non ammessa: ") + colonna);
}

// A few names at a time through one statement of a fixed text: the engine
// prepares a list of names at a cost that grows with its length (over a
// millisecond for the forty names of a window's opening, on the fresh
// attachment every window opens), and the same short text serves every list
// of every window, unused places empty.
constexpr int kNomiPerLettura = 8;

// LeggiTabXGenerali's text for the value column `colonna`, composed once:
// its marks, one per name, are bound by position.
const QString& testoGenerali(const QString& colonna)
{
    auto componi = [](const QString& c) {
        QStringList segnaposti;
        for (int i = 0; i < kNomiPerLettura; ++i) segnaposti << QStringLiteral(":N%1").arg(i);
        return QStringLiteral("SELECT NOME, ") + c + QStringLiteral(", UTENTE FROM TABX WHERE NOME IN (") +
               segnaposti.join(QLatin1Char(',')) + QLatin1Char(')');
    };
    // Both texts are static, so the reference handed out stays valid after the return and the
    // marks :N0 to :N7 are composed once for each column.
    static const QString testo = componi(QStringLiteral("TESTO")), memo = componi(QStringLiteral("MEMO"));
    // The column check runs before the choice, so a name such as "NUMERO" throws instead of
    // falling through to the MEMO text.
    return colonnaValore(colonna) == QLatin1String("TESTO") ? testo : memo;
}

// Empty text stores an empty value; otherwise the text as given.
QVariant testoONullo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// A whole number for the integer columns; empty stores an empty value.
QVariant interoONullo(const QString& s, const char* campo)
{
    // Blanks around the number don't count: " 12 " gives 12 and a text of blanks gives NULL, while
    // "12,5" is refused because toLongLong takes whole numbers only.
    const QString t = s.trimmed();
    if (t.isEmpty()) return QVariant();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) throw plat::DbError(QStringLiteral("Valore non numerico per ") + QLatin1String(campo) + QStringLiteral(": ") + s);
    return QVariant(v);
}

// The number with its decimal comma turned into a point.
QVariant numeroONullo(const QString& s)
{
    QString t = s.trimmed();
    if (t.isEmpty()) return QVariant();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) throw plat::DbError(QStringLiteral("Valore non numerico: ") + s);
    return QVariant(v);
}

// A date given as "dd/MM/yyyy", bound as a real date.
QVariant dataONulla(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty()) return QVariant();
    QDate d;
    // The parsed date is bound rather than the text, so the day and month order doesn't depend on
    // how the server reads date strings.
    if (!plat::strToDate(t, d)) throw plat::DbError(QStringLiteral("Data non valida: ") + s);
    return QVariant(d);
}

} // namespace

// ---------------------------------------------------------------- shared helpers

QString ApiciInAccento(const QString& testo)
{
    QString r = testo;
    // One character replaces one character, so the length stays the same and a second pass changes
    // nothing: "dell'anno" becomes "dell´anno" and stays so.
    r.replace(QLatin1Char('\''), QChar(0x00B4));
    return r;
}

QString LeggiTabX(plat::Database& db, plat::Transaction& tr, int utente, const QString& colonna, const QString& nome,
                  bool perUtente, TIstruzioniPerTesto* preparate)
{
    // Name and user are bound, so the text varies only with the column and with perUtente. That
    // gives four possible texts, few enough to keep prepared.
    QString sql = QStringLiteral("SELECT ") + colonnaValore(colonna) + QStringLiteral(" FROM TABX WHERE NOME = :NOME");
    // Without a user the general row comes first, so that a user's own
    // value never stands for the company's.
    sql += perUtente ? QStringLiteral(" AND UTENTE = :UTENTE") : QStringLiteral(" ORDER BY UTENTE NULLS FIRST");
    std::optional<plat::Statement> propria;
    // The statement is either the caller's kept one or a local one that lives in `propria` until
    // the return. Only the local one needs setSql below, since the kept one is obtained by its
    // text.
    plat::Statement& q = preparate ? IstruzionePerTesto(*preparate, db, tr, sql) : propria.emplace(&db, &tr);
    if (!preparate) q.setSql(sql);
    q.setParam(QStringLiteral("NOME"), nome);
    if (perUtente) q.setParam(QStringLiteral("UTENTE"), utente);
    q.execQuery();
    // Only the first row counts, which is why the ORDER BY above decides the result. A setting
    // without a row gives a null string, which a caller testing isEmpty can't tell from a stored
    // empty text.
    const QString r = q.eof() ? QString() : q.field(0).asString();
    // A kept statement outlives this call, so its cursor is closed here, after the value has been
    // copied out, to leave it ready for the next read.
    q.close();
    return r;
}

std::map<QString, QString> LeggiTabXGenerali(plat::Database& db, plat::Transaction& tr, const QString& colonna,
                                             const QStringList& nomi, TIstruzioniPerTesto* preparate,
                                             std::map<QString, QString>* dellUtente, int utente)
{
    std::map<QString, QString> r;
    // Indexing creates the entry, so every requested name is in the result even without a row, and
    // a name listed twice gives one entry.
    for (const QString& n : nomi) r[n];
    // Entries already in the caller's map keep their value unless a row of the user replaces it,
    // so a map passed in empty holds the results of this call alone.
    if (dellUtente)
        for (const QString& n : nomi) (*dellUtente)[n];
    // Names whose user row has been taken. The first such row wins, as LeggiTabX also reads just
    // one.
    std::set<QString> dellUtenteLetti;
    if (nomi.isEmpty()) return r;
    const QString& sql = testoGenerali(colonna);
    std::optional<plat::Statement> propria;
    plat::Statement& q = preparate ? IstruzionePerTesto(*preparate, db, tr, sql) : propria.emplace(&db, &tr);
    if (!preparate) q.setSql(sql);
    // As LeggiTabX: the general row of a name (no user) first, else the row
    // of the lowest user.
    struct Scelta {
        // The rank of the row whose value currently stands in `r`; `utente` has a meaning only
        // while `generale` is false.
        bool generale = false;
        qint64 utente = 0;
    };
    // Kept across the blocks, so a name that occurs in two of them is still judged against the row
    // chosen earlier.
    std::map<QString, Scelta> scelte;
    // With 20 names the blocks start at 0, 8 and 16; the last one binds names 16 to 19 to the
    // first four marks and NULL to the other four. A NULL inside IN matches no row, so the unused
    // places add nothing.
    for (int da = 0; da < nomi.size(); da += kNomiPerLettura) {
        // All eight marks are bound on every round, because a place left alone could still hold a
        // name from the previous block or from an earlier use of the kept statement.
        for (int i = 0; i < kNomiPerLettura; ++i)
            q.setParamAt(i, da + i < nomi.size() ? QVariant(nomi[da + i]) : QVariant());
        // The text has no ORDER BY, so the rows may come in any order and the ranking is done
        // here, row by row.
        for (q.execQuery(); !q.eof(); q.next()) {
            const QString nome = q.field(0).asString();
            const bool generale = q.field(2).isNull();
            const qint64 utenteRiga = generale ? 0 : q.field(2).asInt64();
            // This must come before the `continue` below: a user's row that loses to the general
            // one for `r` is still the value wanted in `dellUtente`.
            if (dellUtente && !generale && utenteRiga == utente && dellUtenteLetti.insert(nome).second)
                (*dellUtente)[nome] = q.field(1).asString();
            auto it = scelte.find(nome);
            // If one name has rows for users 7, 3, none and 1 in that order, 7 is taken, 3
            // replaces it as the lower user, the general row replaces 3, and 1 is skipped because
            // nothing displaces a general row.
            if (it != scelte.end() && (it->second.generale || (!generale && utenteRiga >= it->second.utente))) continue;
            scelte[nome] = Scelta{generale, utenteRiga};
            r[nome] = q.field(1).asString();
        }
        // The same statement runs again for the next block, so its cursor is closed before new
        // names are bound.
        q.close();
    }
    return r;
}

bool ScriviTabX(plat::Database& db, plat::Transaction& tr, int utente, const QString& colonna, const QString& nome,
                const QString& valore, bool perUtente, const OpzioniScritturaTabX& opzioni)
{
    // The column check is inside the try as well, so a column that isn't allowed gives false here,
    // whereas LeggiTabX throws.
    try {
        const QString col = colonnaValore(colonna);
        // The existence check and the UPDATE share this filter so that both look at the same rows.
        // Without perUtente a single row of user 5 already counts as existing: it is updated and
        // no general row is inserted.
        const QString filtro = perUtente ? QStringLiteral(" AND UTENTE = :UTENTE") : QString();
        bool esiste = false;
        {
            plat::Statement q(&db, &tr);
            q.setSql(QStringLiteral("SELECT FIRST 1 CODICE FROM TABX WHERE NOME = :NOME") + filtro);
            q.setParam(QStringLiteral("NOME"), nome);
            if (perUtente) q.setParam(QStringLiteral("UTENTE"), utente);
            q.execQuery();
            esiste = !q.eof();
        }
        const QString testo = ApiciInAccento(valore);
        plat::Statement w(&db, &tr);
        if (!esiste) {
            // A generator isn't rolled back with the transaction, so an insert that fails
            // afterwards leaves a gap in CODICE, never a value used twice.
            const qint64 codice = ProssimoValoreGeneratore(db, tr, QStringLiteral("CODICETABXCOUNTER"));
            w.setSql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, ") + col +
                     QStringLiteral(", UTENTE) VALUES (:CODICE, :NOME, :VALORE, :UTENTE)"));
            w.setParam(QStringLiteral("CODICE"), codice);
            // A NULL user is what marks the row as general, and it is what the NULLS FIRST order
            // of LeggiTabX relies on.
            w.setParam(QStringLiteral("UTENTE"), perUtente ? QVariant(utente) : QVariant());
        } else {
            w.setSql(QStringLiteral("UPDATE TABX SET ") + col + QStringLiteral(" = :VALORE WHERE NOME = :NOME") + filtro);
            // The mark :UTENTE is in the UPDATE text only when the filter is, so this condition
            // has to follow that of `filtro`.
            if (perUtente) w.setParam(QStringLiteral("UTENTE"), utente);
        }
        w.setParam(QStringLiteral("NOME"), nome);
        // Writing "l'anno" stores "l´anno" in a new row, and in an existing one unless
        // aggiornaTestoInalterato keeps the quote. A null string is turned into an empty one in
        // the last two branches, so that NULL is written only through nuovaRigaVuotaNulla.
        if (testo.isEmpty() && !esiste && opzioni.nuovaRigaVuotaNulla)
            w.setParam(QStringLiteral("VALORE"), QVariant());
        else if (esiste && opzioni.aggiornaTestoInalterato)
            w.setParam(QStringLiteral("VALORE"), valore.isNull() ? QStringLiteral("") : valore);
        else
            w.setParam(QStringLiteral("VALORE"), testo.isNull() ? QStringLiteral("") : testo);
        w.execQuery();
        w.close();
        // The commit covers the whole transaction, so whatever the caller had pending on `tr`
        // becomes permanent too.
        tr.commitRetaining();
        return true;
    } catch (...) {
        // Nothing is rolled back on failure: earlier work on `tr` stays pending and the caller
        // learns of the error from the result alone.
        return false;
    }
}

qint64 ProssimoValoreGeneratore(plat::Database& db, plat::Transaction& tr, const QString& generatore,
                                TIstruzioniPerTesto* preparate)
{
    // The generator's name is part of the text, hence the identifier check. RDB$DATABASE has
    // exactly one row, so GEN_ID runs once per call and the value can be read without testing eof.
    const QString sql =
        QStringLiteral("SELECT GEN_ID(") + checkedIdentifier(generatore) + QStringLiteral(", 1) AS VALORE FROM RDB$DATABASE");
    std::optional<plat::Statement> propria;
    plat::Statement& q = preparate ? IstruzionePerTesto(*preparate, db, tr, sql) : propria.emplace(&db, &tr);
    if (!preparate) q.setSql(sql);
    q.execQuery();
    const qint64 valore = q.field(0).asInt64();
    q.close();
    return valore;
}

// ---------------------------------------------------------------- company settings

// A setting as committed now, on the attachment's read transaction (read
// only, read committed, kept open): a window's opening reads its settings
// without starting the main transaction, and every write of a setting
// (ScriviTabX) commits before it returns, so nothing written is missed.
QString TTabXForm::ValoreTabX(const QString& nome, bool perUtente)
{
    return LeggiTabX(IBDatabase1, IBDatabase1.readTransaction(), GetNumUser(), QStringLiteral("TESTO"), nome, perUtente,
                     &istruzioniTabX_);
}

std::map<QString, QString> TTabXForm::ValoriTabX(const QStringList& nomi, std::map<QString, QString>* dellUtente)
{
    // One pass over the rows fills both the general values and, when `dellUtente` is given, those
    // of the current user.
    return LeggiTabXGenerali(IBDatabase1, IBDatabase1.readTransaction(), QStringLiteral("TESTO"), nomi, &istruzioniTabX_,
                             dellUtente, GetNumUser());
}

std::map<QString, QString> TTabXForm::ValoriTabX(const QStringList& nomi, plat::Transaction& tr)
{
    // Reading on the caller's transaction also shows settings changed there and not yet committed,
    // which the read transaction can't see.
    return LeggiTabXGenerali(IBDatabase1, tr, QStringLiteral("TESTO"), nomi, &istruzioniTabX_);
}

QString TTabXForm::ValoreMTabX(const QString& nome, bool perUtente)
{
    // Unlike ValoreTabX this reads on the main transaction, so it belongs to whatever work is in
    // progress there.
    return LeggiTabX(IBDatabase1, IBTransaction1, GetNumUser(), QStringLiteral("MEMO"), nome, perUtente, &istruzioniTabX_);
}

bool TTabXForm::SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente)
{
    // Success also commits everything else pending on the main transaction, so this call doesn't
    // belong in the middle of work that may have to be undone.
    return ScriviTabX(IBDatabase1, IBTransaction1, GetNumUser(), QStringLiteral("TESTO"), nome, testo, perUtente);
}

bool TTabXForm::SettaValoreMTabX(const QString& nome, const QString& memo, bool perUtente)
{
    return ScriviTabX(IBDatabase1, IBTransaction1, GetNumUser(), QStringLiteral("MEMO"), nome, memo, perUtente);
}

// Answers with the user's own row or, when there is none, with the general value, which is then
// copied into a new row for the user. From then on that copy is found first, so later changes to
// the general row no longer reach this user.
QString TTabXForm::ValoreTabXUserCheckGen(const QString& nome)
{
    {
        plat::Statement q(&IBDatabase1, &IBTransaction1);
        q.setSql(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = :NOME AND UTENTE = :UTENTE"));
        q.setParam(QStringLiteral("NOME"), nome);
        q.setParam(QStringLiteral("UTENTE"), GetNumUser());
        q.execQuery();
        // The row's existence decides, not its content: a user's row with an empty text is
        // answered as empty, without falling back on the general value.
        if (!q.eof()) return q.field(0).asString();
    }
    QString generale;
    {
        plat::Statement g(&IBDatabase1, &IBTransaction1);
        // Strictly the general row: another user's value is not accepted here, while LeggiTabX
        // would take it when no general row exists.
        g.setSql(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"));
        g.setParam(QStringLiteral("NOME"), nome);
        g.execQuery();
        if (!g.eof()) generale = g.field(0).asString();
    }
    // Only the copy is shielded; errors from the two reads above still reach the caller. With no
    // general row the copy is made all the same, with a NULL text, and the next call finds it.
    try {
        const qint64 codice = ProssimoValoreGeneratore(IBDatabase1, IBTransaction1, QStringLiteral("CODICETABXCOUNTER"));
        plat::Statement i(&IBDatabase1, &IBTransaction1);
        i.setSql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (:CODICE, :NOME, :TESTO, :UTENTE)"));
        i.setParam(QStringLiteral("CODICE"), codice);
        i.setParam(QStringLiteral("NOME"), nome);
        i.setParam(QStringLiteral("TESTO"), testoONullo(ApiciInAccento(generale)));
        i.setParam(QStringLiteral("UTENTE"), GetNumUser());
        i.execQuery();
        i.close();
        IBTransaction1.commitRetaining();
    } catch (...) {
        // The user's copy is a convenience: the general value is answered anyway.
    }
    return generale;
}

// ---------------------------------------------------------------- project-scoped parameters

bool TTabXForm::VerificaEsistenzaInTabX(const QString& codProgetto, const QString& codSituazione, const QString& nome)
{
    // Empty codes would be bound as NULL, which equals no row, so the answer is known without a
    // query.
    if (codProgetto.isEmpty() || codSituazione.isEmpty() || nome.isEmpty()) return false;
    plat::Statement q(&IBDatabase1, &IBTransaction1);
    q.setSql(QStringLiteral("SELECT FIRST 1 CODICE FROM TABX WHERE CODPROGETTO = :PROGETTO AND CODSITUAZIONE = :SITUAZIONE "
                            "AND NOME = :NOME AND UTENTE = :UTENTE"));
    // A code that isn't a whole number throws here instead of giving false.
    // AggiungiParametroInTabX and ScriviParametroInTabX call this inside their try, while
    // CaricaParametroDaTabX lets the error through.
    q.setParam(QStringLiteral("PROGETTO"), interoONullo(codProgetto, "CODPROGETTO"));
    q.setParam(QStringLiteral("SITUAZIONE"), interoONullo(codSituazione, "CODSITUAZIONE"));
    q.setParam(QStringLiteral("NOME"), nome);
    q.setParam(QStringLiteral("UTENTE"), GetNumUser());
    q.execQuery();
    return !q.eof();
}

bool TTabXForm::AggiungiParametroInTabX(const QString& codProgetto, const QString& codSituazione, const QString& nome,
                                        const QString& numero, const QString& testo, const QString& data,
                                        const QString& memo, const QString& livello1, const QString& livello2)
{
    // Tested again because VerificaEsistenzaInTabX also answers false for empty arguments, and a
    // false below would lead to an insert.
    if (codProgetto.isEmpty() || codSituazione.isEmpty() || nome.isEmpty()) return false;
    try {
        // An existing parameter counts as success and keeps its stored values; the ones passed in
        // are ignored. ScriviParametroInTabX is the call that changes them.
        if (VerificaEsistenzaInTabX(codProgetto, codSituazione, nome)) return true;
        const qint64 codice = ProssimoValoreGeneratore(IBDatabase1, IBTransaction1, QStringLiteral("CODICETABXCOUNTER"));
        plat::Statement i(&IBDatabase1, &IBTransaction1);
        i.setSql(QStringLiteral("INSERT INTO TABX (CODICE, CODPROGETTO, CODSITUAZIONE, TIPO, NOME, NUMERO, TESTO, DATA, "
                                "MEMO, LIVELLO1, LIVELLO2, UTENTE) VALUES (:CODICE, :PROGETTO, :SITUAZIONE, :TIPO, :NOME, "
                                ":NUMERO, :TESTO, :DATA, :MEMO, :LIVELLO1, :LIVELLO2, :UTENTE)"));
        i.setParam(QStringLiteral("CODICE"), codice);
        i.setParam(QStringLiteral("PROGETTO"), interoONullo(codProgetto, "CODPROGETTO"));
        i.setParam(QStringLiteral("SITUAZIONE"), interoONullo(codSituazione, "CODSITUAZIONE"));
        i.setParam(QStringLiteral("TIPO"), kTbx);
        i.setParam(QStringLiteral("NOME"), nome);
        // A number, date or level that can't be converted throws before execQuery, so the message
        // appears and no row is written, though the key has already been drawn.
        i.setParam(QStringLiteral("NUMERO"), numeroONullo(numero));
        i.setParam(QStringLiteral("TESTO"), testoONullo(ApiciInAccento(testo)));
        i.setParam(QStringLiteral("DATA"), dataONulla(data));
        i.setParam(QStringLiteral("MEMO"), testoONullo(ApiciInAccento(memo)));
        i.setParam(QStringLiteral("LIVELLO1"), interoONullo(livello1, "LIVELLO1"));
        i.setParam(QStringLiteral("LIVELLO2"), interoONullo(livello2, "LIVELLO2"));
        i.setParam(QStringLiteral("UTENTE"), GetNumUser());
        i.execQuery();
        i.close();
        IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception&) {
        plat::messageDlg(QStringLiteral("Errore interno di INSERT: impossibile aggiungere il parametro ") + nome,
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

bool TTabXForm::ScriviParametroInTabX(const QString& codProgetto, const QString& codSituazione, const QString& nome,
                                      const QString& numero, const QString& testo, const QString& data,
                                      const QString& memo)
{
    try {
        // A missing parameter gives false without a message, while a failed write gives false
        // after one. No row is ever added here.
        if (!VerificaEsistenzaInTabX(codProgetto, codSituazione, nome)) return false;
        plat::Statement u(&IBDatabase1, &IBTransaction1);
        u.setSql(QStringLiteral("UPDATE TABX SET NUMERO = :NUMERO, TESTO = :TESTO, DATA = :DATA, MEMO = :MEMO "
                                "WHERE CODPROGETTO = :PROGETTO AND CODSITUAZIONE = :SITUAZIONE AND NOME = :NOME "
                                "AND UTENTE = :UTENTE"));
        // All four values are replaced together: an empty argument stores NULL over the old value,
        // so a caller changing one of them must pass the others again. The two levels stay as they
        // are.
        u.setParam(QStringLiteral("NUMERO"), numeroONullo(numero));
        u.setParam(QStringLiteral("TESTO"), testoONullo(ApiciInAccento(testo)));
        u.setParam(QStringLiteral("DATA"), dataONulla(data));
        u.setParam(QStringLiteral("MEMO"), testoONullo(ApiciInAccento(memo)));
        u.setParam(QStringLiteral("PROGETTO"), interoONullo(codProgetto, "CODPROGETTO"));
        u.setParam(QStringLiteral("SITUAZIONE"), interoONullo(codSituazione, "CODSITUAZIONE"));
        u.setParam(QStringLiteral("NOME"), nome);
        u.setParam(QStringLiteral("UTENTE"), GetNumUser());
        u.execQuery();
        u.close();
        IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception&) {
        plat::messageDlg(QStringLiteral("Errore interno di UPDATE: impossibile settare il parametro ") + nome,
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

// Loads the stored TESTO and MEMO of one parameter into the context through SetV and SetM. The
// unnamed arguments are not used.
bool TTabXForm::CaricaParametroDaTabX(const QString& codProgetto, const QString& codSituazione, const QString& nome,
                                      const QString&, const QString&, const QString&, const QString&, const QString&,
                                      const QString&)
{
    if (!VerificaEsistenzaInTabX(codProgetto, codSituazione, nome)) return false;
    // A negative answer from rigaDi ends the call before the values are read, so nothing is set
    // for that name.
    if (rigaDi(nome) < 0) return false;
    plat::Statement q(&IBDatabase1, &IBTransaction1);
    q.setSql(QStringLiteral("SELECT TESTO, MEMO FROM TABX WHERE CODPROGETTO = :PROGETTO AND CODSITUAZIONE = :SITUAZIONE "
                            "AND NOME = :NOME AND UTENTE = :UTENTE"));
    q.setParam(QStringLiteral("PROGETTO"), interoONullo(codProgetto, "CODPROGETTO"));
    q.setParam(QStringLiteral("SITUAZIONE"), interoONullo(codSituazione, "CODSITUAZIONE"));
    q.setParam(QStringLiteral("NOME"), nome);
    q.setParam(QStringLiteral("UTENTE"), GetNumUser());
    q.execQuery();
    // The existence check was a separate statement, so the row may be gone by now; the values in
    // the context are then left alone.
    if (q.eof()) return false;
    const QString testo = q.field(0).asString();
    const QString memo = q.field(1).asString();
    // Both texts have been copied by now, so the query can be closed before the context is
    // changed.
    q.close();
    SetV(nome, testo);
    SetM(nome, memo);
    return true;
}

// Brings the current user's TBX rows from the archive into MemTabX: a name not yet there is
// inserted, one already there is edited in place. Rows in memory without a counterpart in the
// archive are not removed.
void TTabXForm::AggiornaParametriTabX()
{
    // The rows are first copied as texts, so the query's scope ends before MemTabX is touched.
    struct RigaTbx { QString nome, numero, testo, data, memo, livello1, livello2, utente; };
    std::vector<RigaTbx> righe;
    {
        plat::Statement q(&IBDatabase1, &IBTransaction1);
        // The selection is by user and type, so it brings in the rows of every project and
        // situation.
        q.setSql(QStringLiteral("SELECT NOME, NUMERO, TESTO, DATA, MEMO, LIVELLO1, LIVELLO2, UTENTE FROM TABX "
                                "WHERE UTENTE = :UTENTE AND TIPO = 'TBX'"));
        q.setParam(QStringLiteral("UTENTE"), GetNumUser());
        for (q.execQuery(); !q.eof(); q.next())
            righe.push_back({q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString(),
                             q.field(4).asString(), q.field(5).asString(), q.field(6).asString(), q.field(7).asString()});
    }
    if (!MemTabX.active()) MemTabX.open();
    const int cTipo = MemTabX.fieldIndex(QStringLiteral("Tipo"));
    const int cNome = MemTabX.fieldIndex(QStringLiteral("Nome"));
    for (const RigaTbx& r : righe) {
        // -1 means not found; the loop condition stops the search at the first match.
        int trovata = -1;
        for (int i = 0; i < MemTabX.recordCount() && trovata < 0; ++i)
            if (MemTabX.rowValue(i, cTipo).toString() == kTbx && MemTabX.rowValue(i, cNome).toString() == r.nome)
                trovata = i;
        if (trovata < 0) {
            Inserisci(kTbx, r.nome, r.numero, r.testo, r.data, r.memo, r.livello1, r.livello2, r.utente);
            continue;
        }
        MemTabX.moveTo(trovata);
        MemTabX.edit();
        // An archive row with all four values empty clears the row in memory. Otherwise empty
        // values are skipped: with numero "5" and an empty testo, Numero becomes 5 and Testo keeps
        // what it had in memory.
        const bool tuttiVuoti = r.numero.isEmpty() && r.testo.isEmpty() && r.data.isEmpty() && r.memo.isEmpty();
        // The pointers refer to the strings of `r`, which stay valid because `righe` isn't changed
        // during the loop.
        const std::pair<const char*, const QString*> campi[] = {
            {"Numero", &r.numero}, {"Testo", &r.testo}, {"Data", &r.data}, {"Memo", &r.memo}};
        try {
            for (const auto& [campo, valore] : campi) {
                if (tuttiVuoti) MemTabX.fieldByName(QLatin1String(campo)).clear();
                else if (!valore->isEmpty()) MemTabX.fieldByName(QLatin1String(campo)).setAsString(*valore);
            }
            MemTabX.post();
        } catch (...) {
            // The half-made edit is dropped before the error goes on, so MemTabX isn't left in
            // edit state. Rows posted in earlier rounds keep their new values.
            MemTabX.cancel();
            throw;
        }
    }
}

// ---------------------------------------------------------------- generators

QString TTabXForm::ValoreGeneratore(const QString& generatore)
{
    // Every call uses up a value, even if the caller drops it or rolls back, so the result should
    // be kept rather than asked for twice.
    return QString::number(ProssimoValoreGeneratore(IBDatabase1, IBTransaction1, generatore));
}

} // namespace warf
