/*
 * Turns the rows of a query definition into a SELECT, runs it and finishes the answer.
 * EseguiInterrogazione() is the main entry: it refuses queries that would step a generator, then
 * hands the whole definition, or one block at a time, to Interroga(). That method has
 * CostruisciSelect() build the text, opens the answer and computes in memory the columns SQL does
 * not know, running totals and truncated values. While the text is built, InfoCampo() supplies
 * column types from righeCorrenti_, which therefore has to be loaded first. In copy mode the final
 * text goes to the memo for the clipboard instead of being opened.
 */
#include "query/IBFQuer.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Interroga() reports failure as a plain false, so EseguiInterrogazione() shows this one text
// whatever the cause was.
const QString kErroreSintassi = QStringLiteral("Si prega di verificare la sintassi delle condizioni o dei collegamenti");

bool carattereParola(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The text with every quoted literal ('...' and "...") blanked, so that
// searches for words see only the statement's own words.
QString senzaLetterali(const QString& s)
{
    // Characters are overwritten, not removed, so a position found in the result is valid in the
    // original text too; CondizioneGrezza() and SenzaAlias() depend on that. The quotes themselves
    // stay: A='SUM' becomes A='   '.
    QString r = s;
    QChar dentro;
    for (int i = 0; i < r.size(); ++i) {
        const QChar c = r[i];
        if (dentro.isNull()) {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) dentro = c;
        } else if (c == dentro) {
            dentro = QChar();
        } else {
            r[i] = QLatin1Char(' ');
        }
    }
    return r;
}

// Aliases are one letter long, so a dot in second place means the name already has one: "A.CODICE"
// is returned as it is, while "CODICE" becomes "XX.CODICE", XX being the alias of the main table.
QString qualificato(const QString& nome)
{
    if (nome.size() > 1 && nome[1] == QLatin1Char('.')) return nome;
    return QStringLiteral("XX.") + nome;
}

// The first "(Set)" (any case) written as the main table's column "Set".
QString sostituisciSet(QString e, const QString& tabella)
{
    // The column name needs quotes because SET is a reserved word. The 5 is the length of "(Set)",
    // and just the first occurrence is replaced.
    const int p = e.indexOf(QStringLiteral("(Set)"), 0, Qt::CaseInsensitive);
    if (p >= 0) e.replace(p, 5, QStringLiteral("(") + delimitedIdentifier(tabella) + QStringLiteral(".\"Set\")"));
    return e;
}

QStringList conVirgole(const QStringList& voci)
{
    QStringList r;
    for (int i = 0; i < voci.size(); ++i) r << (i + 1 < voci.size() ? voci[i] + QLatin1Char(',') : voci[i]);
    return r;
}

// The text between the "(" after `parola` and the next ")", without blanks.
QString argomentoDopo(const QString& espressione, const QString& parola)
{
    // A missing word or parenthesis gives an empty result, which later makes colonnaDa() report a
    // field not found. For SOMMAPROG, the text "SOMMAPROG(IMPORTO, DATA) AS PROG" gives
    // "IMPORTO,DATA".
    const int p = espressione.indexOf(parola, 0, Qt::CaseInsensitive);
    if (p < 0) return QString();
    const int a = espressione.indexOf(QLatin1Char('('), p + parola.size());
    if (a < 0) return QString();
    const int c = espressione.indexOf(QLatin1Char(')'), a + 1);
    if (c < 0) return QString();
    QString t = espressione.mid(a + 1, c - a - 1);
    EliminaSpazzi(t);
    return t;
}

} // namespace

// The two tests differ by mqNascosto: a hidden field is not a column of the answer, yet its
// condition still filters and its formula is still added.
bool ERigaCampo(int m) { return m == mqNascosto || m == mqMostrato || m == mqGrigio || m == mqPrimoBlocco; }
bool ERigaMostrata(int m) { return m == mqMostrato || m == mqGrigio || m == mqPrimoBlocco; }

// Takes what follows CALC up to the parenthesis that closes the one before it, counting nested
// pairs. "(CALC SUM(IMPORTO) AS TOT)" gives " SUM(IMPORTO) AS TOT": the first ")" closes SUM and
// is kept, the second finds level 0 and ends the copy. At most 255 characters are taken. True just
// means that CALC was found; the expression may be empty.
bool EstraiCalc(const QString& condizione, QString& espressione)
{
    espressione.clear();
    const int p = condizione.indexOf(QStringLiteral("CALC"), 0, Qt::CaseInsensitive);
    if (p < 0) return false;
    int livello = 0;
    for (int i = p + 4; i < condizione.size() && espressione.size() < 255; ++i) {
        const QChar c = condizione[i];
        if (c == QLatin1Char('(')) ++livello;
        else if (c == QLatin1Char(')')) {
            if (livello == 0) break;
            --livello;
        }
        espressione += c;
    }
    return true;
}

// Unlike a CALC, the whole condition is the expression. It is returned in upper case, quoted texts
// included.
bool EstraiExtract(const QString& condizione, QString& espressione)
{
    espressione.clear();
    if (!condizione.contains(QStringLiteral("EXTRACT"), Qt::CaseInsensitive)) return false;
    espressione = condizione.toUpper();
    return true;
}

// Tells whether an expression holds an aggregate, which makes the SELECT a grouped one. The name
// must stand as a whole word outside quotes: SUM(IMPORTO) counts, while ACCOUNT, SUM_X and 'MAX'
// do not.
bool TestGroupBy(const QString& espressione)
{
    static const QRegularExpression aggregato(QStringLiteral("(?<![\\w$])(SUM|COUNT|MIN|MAX|AVG)(?![\\w$])"));
    return aggregato.match(senzaLetterali(espressione.toUpper())).hasMatch();
}

// Prepares a condition typed as SQL, putting the main alias before the row's own field. With the
// field CODICE, "(CODICE>5 OR CODICE IS NULL)" becomes "(XX.CODICE>5 OR XX.CODICE IS NULL)". A
// condition containing a dot is taken as already qualified and keeps its names. Dates are
// converted in both cases.
QString CondizioneGrezza(const QString& condizione, const QString& nome)
{
    QString r = condizione;
    if (!condizione.contains(QLatin1Char('.')) && !nome.isEmpty()) {
        const QString visibile = senzaLetterali(condizione);
        r.clear();
        int i = 0;
        while (i < condizione.size()) {
            // The match is made on the blanked copy, so the name inside a quoted text is left
            // alone, and both neighbours are checked so that CODICE is not found within CODICE2.
            const bool inizio = visibile.mid(i, nome.size()) == nome && (i == 0 || !carattereParola(visibile[i - 1]))
                                && (i + nome.size() >= visibile.size() || !carattereParola(visibile[i + nome.size()]));
            if (inizio) {
                r += QStringLiteral("XX.") + condizione.mid(i, nome.size());
                i += int(nome.size());
            } else {
                r += condizione[i++];
            }
        }
    }
    return ConvertiDateInSQL(r);
}

// GROUP BY repeats the expression but cannot carry its alias: "EXTRACT(YEAR FROM XX.DATA) AS ANNO"
// is cut to "EXTRACT(YEAR FROM XX.DATA)". The pattern is tied to the end of the text, so the AS
// inside CAST(X AS INTEGER) is not mistaken for an alias.
QString SenzaAlias(const QString& espressione)
{
    static const QRegularExpression alias(QStringLiteral("\\s+AS\\s+(\"[^\"]*\"|[\\w$]+)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString r = espressione;
    const QRegularExpressionMatch m = alias.match(senzaLetterali(r));
    if (m.hasMatch()) r.truncate(int(m.capturedStart()));
    return r;
}

// Builds a "contains" search that ignores case, for a condition typed as plain text. Casting to
// characters lets the same search work on numbers and dates; memo and blob columns are searched
// without the cast.
QString FiltroRicerca(const QString& campo, const QString& testo, const TInfoCampo& info)
{
    QString t = testo;
    // A quote in the typed text has to be doubled or it would end the literal: O'NEIL is written
    // O''NEIL.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (info.Tipo == plat::FieldType::Memo || info.Tipo == plat::FieldType::Blob)
        return QStringLiteral("(UPPER(") + campo + QStringLiteral(") LIKE UPPER('%") + t + QStringLiteral("%'") + QStringLiteral("))");
    // A text longer than 256 characters is cast to its own length: a shorter
    // cast fails on the first longer value.
    const bool testo256 = (info.Tipo == plat::FieldType::Text || info.Tipo == plat::FieldType::FixedText)
                          && info.Dimensione > 256;
    // A text column of 500 is cast to 500 characters; one of 40, a number or a date is cast to
    // 256.
    const int lunghezza = testo256 ? info.Dimensione : 256;
    return QStringLiteral("(UPPER (CAST(") + campo + QStringLiteral(" AS CHARACTER(%1)) ").arg(lunghezza)
           + QStringLiteral(") LIKE UPPER('%") + t + QStringLiteral("%'") + QStringLiteral("))");
}

namespace {

// The significant tokens of a statement text as the engine reads them:
// blanks and comments dropped, quoted texts and quoted names kept whole so
// that nothing inside them counts as a word.
struct TokenSql {
    // Nome and Testo keep their quotes, which OggettoNominato() later strips from names. Numbers
    // are filed under Simbolo, since no search here looks for them.
    enum class Tipo { Parola, Nome, Testo, Simbolo };
    Tipo tipo;
    QString testo;  // a word in upper case, a symbol as typed
};

bool inizioParola(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
// A digit may continue a word but not start one, so RSUCC1 is one word while a leading digit opens
// a number.
bool dentroParola(QChar c) { return inizioParola(c) || c.isDigit(); }

// The closing delimiter of an alternative quoted text q'<...>'.
QChar chiusuraAlternativa(QChar c)
{
    // Brackets close with their partner, and another character closes with itself, as in
    // q'!text!'.
    switch (c.unicode()) {
    case '(': return QLatin1Char(')');
    case '[': return QLatin1Char(']');
    case '{': return QLatin1Char('}');
    case '<': return QLatin1Char('>');
    default: return c;
    }
}

// Reads the text once from left to right, choosing the token by its first character. Comments and
// alternative quotes are tested before the general cases; otherwise "--" would become two symbols
// and the q of q'{...}' a word.
std::vector<TokenSql> tokenSql(const QString& t)
{
    std::vector<TokenSql> out;
    const qsizetype n = t.size();
    qsizetype i = 0;
    // Gives a null character past the end, so the tests that look one character ahead need no
    // bounds check of their own.
    auto a = [&](qsizetype k) { return k < n ? t[k] : QChar(); };
    // A quoted run from i (on the opening quote) to its closing quote; a
    // doubled quote stands for itself. An unclosed one runs to the end.
    auto tra = [&](QChar q) {
        qsizetype j = i + 1;
        while (j < n) {
            if (t[j] == q) {
                if (a(j + 1) == q) {
                    j += 2;
                    continue;
                }
                ++j;
                break;
            }
            ++j;
        }
        const QString r = t.mid(i, j - i);
        i = j;
        return r;
    };
    while (i < n) {
        const QChar c = t[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('/') && a(i + 1) == QLatin1Char('*')) {
            // An unclosed comment swallows the rest of the text.
            const qsizetype fine = t.indexOf(QStringLiteral("*/"), i + 2);
            i = fine < 0 ? n : fine + 2;
        } else if (c == QLatin1Char('-') && a(i + 1) == QLatin1Char('-')) {
            while (i < n && t[i] != QLatin1Char('\n') && t[i] != QLatin1Char('\r')) ++i;
        } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && a(i + 1) == QLatin1Char('\'') && i + 2 < n &&
                   (i == 0 || !dentroParola(t[i - 1]))) {
            // Within q'{it's}' the inner quote ends nothing: the text closes where the closing
            // character and a quote stand together. The minimum keeps an unclosed one from running
            // past the end of the string.
            const QChar chiusa = chiusuraAlternativa(t[i + 2]);
            qsizetype j = i + 3;
            while (j < n && !(t[j] == chiusa && a(j + 1) == QLatin1Char('\''))) ++j;
            j = qMin(n, j + 2);
            out.push_back({TokenSql::Tipo::Testo, t.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('\'')) {
            out.push_back({TokenSql::Tipo::Testo, tra(c)});
        } else if (c == QLatin1Char('"')) {
            out.push_back({TokenSql::Tipo::Nome, tra(c)});
        } else if (inizioParola(c)) {
            qsizetype j = i + 1;
            while (j < n && dentroParola(t[j])) ++j;
            // Unquoted SQL names do not depend on case, so words are compared in upper case.
            out.push_back({TokenSql::Tipo::Parola, t.mid(i, j - i).toUpper()});
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i + 1;
            while (j < n && (t[j].isDigit() || t[j] == QLatin1Char('.'))) ++j;
            out.push_back({TokenSql::Tipo::Simbolo, t.mid(i, j - i)});
            i = j;
        } else {
            out.push_back({TokenSql::Tipo::Simbolo, QString(c)});
            ++i;
        }
    }
    return out;
}

} // namespace

bool MuoveGeneratore(const QString& testo)
{
    const std::vector<TokenSql> k = tokenSql(testo);
    auto parola = [&](size_t i, const char* p) {
        return i < k.size() && k[i].tipo == TokenSql::Tipo::Parola && k[i].testo == QLatin1String(p);
    };
    for (size_t i = 0; i < k.size(); ++i) {
        if (parola(i, "GEN_ID") && i + 1 < k.size() && k[i + 1].tipo == TokenSql::Tipo::Simbolo &&
            k[i + 1].testo == QLatin1String("("))
            return true;
        if (parola(i, "NEXT") && parola(i + 1, "VALUE") && parola(i + 2, "FOR")) return true;
    }
    return false;
}

// Lists the database objects that reach a generator, directly or through other objects. Direct
// users come from the catalogue rows; the others are found by following the dependencies
// backwards.
QStringList OggettiCheMuovonoGeneratori(plat::Database& db, plat::Transaction&)
{
    // Views (1), procedures (5), functions (15), package headers and
    // bodies (18, 19) depending on a generator (14) or on one another.
    // A catalogue read: on the attachment's shared read transaction, which
    // sees every committed change of the metadata, and kept prepared for the
    // next run of the query.
    plat::Statement& st = db.readStatement(
        QStringLiteral("SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME), TRIM(RDB$DEPENDED_ON_NAME), RDB$DEPENDED_ON_TYPE "
                       "FROM RDB$DEPENDENCIES WHERE RDB$DEPENDENT_TYPE IN (1, 5, 15, 18, 19) AND "
                       "RDB$DEPENDED_ON_TYPE IN (1, 5, 14, 15, 18, 19)"));
    // Pairs of an object and the one it depends on, kept aside until the direct users are known,
    // since the rows come in no fixed order.
    std::vector<std::pair<QString, QString>> chiamate;
    QStringList oggetti;
    for (st.execQuery(); !st.eof(); st.next()) {
        const QString dipendente = st.field(0).asString().toUpper();
        if (st.field(2).asInteger() == 14) {
            if (!oggetti.contains(dipendente)) oggetti << dipendente;
        } else {
            chiamate.emplace_back(dipendente, st.field(1).asString().toUpper());
        }
    }
    st.close();
    // Repeats until a pass adds nothing. If view V reads procedure P and P uses a generator, P is
    // in the list from the start and V joins it in the loop. Names are added once, so the loop
    // ends even when objects depend on one another in a circle.
    for (bool nuovi = true; nuovi;) {
        nuovi = false;
        for (const auto& [chi, chiamato] : chiamate)
            if (oggetti.contains(chiamato) && !oggetti.contains(chi)) {
                oggetti << chi;
                nuovi = true;
            }
    }
    return oggetti;
}

// Returns the first listed object that the text names, or an empty string. Quoted texts are not
// considered; quoted names lose their outer quotes, and doubled inner quotes become one, before
// the comparison.
QString OggettoNominato(const QString& testo, const QStringList& oggetti)
{
    if (oggetti.isEmpty()) return QString();
    for (const TokenSql& t : tokenSql(testo)) {
        if (t.tipo == TokenSql::Tipo::Parola && oggetti.contains(t.testo)) return t.testo;
        if (t.tipo == TokenSql::Tipo::Nome && t.testo.size() >= 2) {
            const QString nome = t.testo.mid(1, t.testo.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            if (oggetti.contains(nome)) return nome;
        }
    }
    return QString();
}

// The pointer refers to an element of the vector passed in, so it is valid just as long as that
// vector lives unchanged. Null means that no row steps a generator.
const TRigaQuery* RigaCheMuoveGeneratore(const std::vector<TRigaQuery>& righe)
{
    for (const TRigaQuery& r : righe)
        if (MuoveGeneratore(r.Nome) || MuoveGeneratore(r.Condizione)) return &r;
    return nullptr;
}

// Builds the statement from the rows in the order FROM, WHERE, column list, because a SUMNOGROUP
// in the column list needs the finished FROM and WHERE for its own query. Types and grand totals
// come through the two callbacks, so the function does no database access itself. When Errore is
// set, the result holds no usable statement.
TSelectCostruita CostruisciSelect(const std::vector<TRigaQuery>& righe, const QString& tabellaPrincipale,
                                  const TTipoCampo& tipo,
                                  const std::function<QString(const QString&, const QStringList&)>& sommaNoGroup)
{
    TSelectCostruita out;
    const int n = int(righe.size());
    // Turns a row's condition into a filter, or into an empty string when there is none. CALC and
    // EXTRACT define columns, not filters; a text starting with "(" is SQL; another text is
    // searched for, so ROSSI on RAGSOC becomes a LIKE on XX.RAGSOC.
    auto filtro = [&](const TRigaQuery& r) -> QString {
        QString e;
        if (r.Condizione.isEmpty() || EstraiCalc(r.Condizione, e) || EstraiExtract(r.Condizione, e)) return QString();
        if (r.Condizione.startsWith(QLatin1Char('('))) return CondizioneGrezza(r.Condizione, r.Nome);
        return FiltroRicerca(qualificato(r.Nome), r.Condizione, tipo ? tipo(r.Nome) : TInfoCampo{});
    };

    // FROM with the joins, nested from the left.
    std::vector<bool> diJoinP(size_t(n), false);
    QStringList from{QStringLiteral("FROM "), delimitedIdentifier(tabellaPrincipale) + QStringLiteral(" XX ")};
    int joins = 0, ultimoOn = -1;
    for (int i = 0; i < n; ++i) {
        const TRigaQuery& h = righe[size_t(i)];
        if (h.Mostra != mqLeftJoin && h.Mostra != mqRightJoin) continue;
        // The shortest usable header is one character of table name plus " = " and the letter,
        // five in all.
        if (h.Nome.size() < 5) continue;
        ++joins;
        // From the second join on, what has been built so far is wrapped in parentheses: one opens
        // before the main table and one closes after the latest ON. Three joins give ((XX join A)
        // join B) join C.
        if (joins >= 2) {
            from[1].prepend(QLatin1Char('('));
            from[ultimoOn] += QLatin1Char(')');
        }
        // For "CLIENTI = A" the first part gives the table name CLIENTI and the last two
        // characters give " A", the alias.
        from << (h.Mostra == mqLeftJoin ? QStringLiteral("LEFT JOIN ") : QStringLiteral("RIGHT JOIN "))
                    + delimitedIdentifier(h.Nome.left(h.Nome.size() - 4)) + QLatin1Char(' ') + h.Nome.right(2);
        QStringList termini;
        int j = i + 1;
        for (; j < n && righe[size_t(j)].Mostra == mqLink; ++j) {
            const TRigaQuery& l = righe[size_t(j)];
            // The row "A.CODCLI" with condition "CODICE" gives A.CODCLI=XX.CODICE. A condition
            // with a dot, such as "B.CODICE", points to a table joined earlier and is used as it
            // is.
            termini << l.Nome + QLatin1Char('=')
                           + (l.Condizione.contains(QLatin1Char('.')) ? l.Condizione : QStringLiteral("XX.") + l.Condizione);
        }
        // With "P" the filters of the fields after the links go into ON. On a left join, a main
        // row without a match then stays with empty columns, whereas the same filter in WHERE
        // would drop it. The rows are marked so that the WHERE loop does not apply them again.
        if (h.Condizione.trimmed().compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0) {
            for (; j < n && (righe[size_t(j)].Mostra == mqNascosto || righe[size_t(j)].Mostra == mqMostrato); ++j) {
                diJoinP[size_t(j)] = true;
                const QString f = filtro(righe[size_t(j)]);
                if (!f.isEmpty()) termini << f;
            }
        }
        from << QStringLiteral("ON ((") + termini.join(QStringLiteral(") AND (")) + QStringLiteral("))");
        ultimoOn = int(from.size()) - 1;
    }

    QStringList filtri;
    for (int i = 0; i < n; ++i) {
        const TRigaQuery& r = righe[size_t(i)];
        if (!ERigaCampo(r.Mostra) || diJoinP[size_t(i)]) continue;
        const QString f = filtro(r);
        if (!f.isEmpty()) filtri << f;
    }
    QStringList where;
    if (!filtri.isEmpty()) {
        where << QStringLiteral("WHERE ");
        // The parentheses around a filter keep an OR typed inside it from mixing with the "and"
        // that joins it to the next.
        for (int i = 0; i < filtri.size(); ++i)
            where << QLatin1Char('(') + filtri[i] + (i + 1 < filtri.size() ? QStringLiteral(") and") : QStringLiteral(")"));
    }

    // SELECT list.
    QStringList voci, raggruppa;
    // Counts the columns that can be grouped by: shown fields and EXTRACT expressions. With none,
    // a grouped query has no GROUP BY and gives a single total row.
    int mostrati = 0;
    for (const TRigaQuery& r : righe) {
        if (ERigaMostrata(r.Mostra)) {
            voci << qualificato(r.Nome);
            raggruppa << qualificato(r.Nome);
            ++mostrati;
        }
        if (!ERigaCampo(r.Mostra) || r.Condizione.isEmpty()) continue;
        QString e;
        if (EstraiCalc(r.Condizione, e)) {
            const QString su = e.toUpper();
            // SOMMAPROG and INTEROZYN are not SQL functions. Their expressions are set aside for
            // EseguiSommaProg() and EseguiIntero(), which add the columns once the answer is open.
            if (su.contains(QStringLiteral("SOMMAPROG"))) {
                out.SommaProg = true;
                out.EspressioniSommaProg << e;
                continue;
            }
            if (su.contains(QStringLiteral("INTEROZYN"))) {
                out.Intero = true;
                out.EspressioniIntero << e;
                continue;
            }
            e = sostituisciSet(e, tabellaPrincipale);
            // SUMNOGROUP(x): the grand total of x over the block's rows.
            for (int p; sommaNoGroup && (p = e.indexOf(QStringLiteral("SUMNOGROUP"), 0, Qt::CaseInsensitive)) >= 0;) {
                // Finds the parenthesis that closes SUMNOGROUP, passing over nested pairs; 10 is
                // the length of the word. If either parenthesis is missing, the expression keeps
                // its text and the loop ends, as it would otherwise find the same word again
                // without end.
                const int a = e.indexOf(QLatin1Char('('), p + 10);
                int c = -1, livello = 0;
                for (int k = a + 1; a >= 0 && k < e.size(); ++k) {
                    if (e[k] == QLatin1Char('(')) ++livello;
                    else if (e[k] == QLatin1Char(')')) {
                        if (livello == 0) { c = k; break; }
                        --livello;
                    }
                }
                if (a < 0 || c < 0) break;
                // The total is computed now and written in as a number: with a total of 1500,
                // "IMPORTO*100/SUMNOGROUP(IMPORTO)" becomes "IMPORTO*100/1500". A null result
                // means that the query failed.
                const QString totale = sommaNoGroup(e.mid(a + 1, c - a - 1), from + where);
                if (totale.isNull()) {
                    out.Errore = true;
                    return out;
                }
                e.replace(p, c - p + 1, totale);
            }
            if (TestGroupBy(e)) out.Raggruppata = true;
            if (!e.isEmpty()) voci << e;
        } else if (EstraiExtract(r.Condizione, e)) {
            e = sostituisciSet(e, tabellaPrincipale);
            if (TestGroupBy(e)) out.Raggruppata = true;
            voci << e;
            // The expression is grouped by without its alias, while the column list above keeps
            // it.
            raggruppa << SenzaAlias(e);
            ++mostrati;
        }
    }
    // Keeps one piece per line, so the text stays readable in the memo and the blocks of a union
    // can be joined line by line.
    out.Righe << QStringLiteral("SELECT") << conVirgole(voci) << from << where;
    if (out.Raggruppata && mostrati > 0) out.Righe << QStringLiteral("GROUP BY") << conVirgole(raggruppa);
    return out;
}

// The number is one less than the level, as a level reads what the previous one left: user 7 at
// level 2 gives TMP_RSUCC0007_0001.
QString NomeTabellaSuccessiva(int utente, int livello)
{
    return QStringLiteral("TMP_RSUCC%1_%2").arg(utente, 4, 10, QLatin1Char('0')).arg(livello - 1, 4, 10, QLatin1Char('0'));
}

void EliminaSpazzi(QString& testo) { testo.remove(QLatin1Char(' ')); }

// Takes the column name written after AS, up to a ")" or the end: " SOMMAPROG(IMPORTO) AS PROG"
// gives PROG. Without AS the name is XXXXXX, so two unnamed expressions in one query collide and
// aggiungiColonna() throws.
QString EstraiNomeCampoSommaProg(const QString& espressione, QString& nome)
{
    const int p = espressione.indexOf(QStringLiteral("AS "), 0, Qt::CaseInsensitive);
    if (p < 0) {
        nome = QStringLiteral("XXXXXX");
        return nome;
    }
    int c = espressione.indexOf(QLatin1Char(')'), p + 3);
    nome = c < 0 ? espressione.mid(p + 3) : espressione.mid(p + 3, c - p - 3);
    EliminaSpazzi(nome);
    return nome;
}

// Splits the argument at its first comma. "SOMMAPROG(IMPORTO,DATA,NUMERO)" gives the field IMPORTO
// and the order "DATA,NUMERO"; without a comma the order is empty and the answer keeps the order
// it has.
QString EstraiNomeCampoDaSommare(const QString& espressione, QString& ordine, QString& campo)
{
    const QString t = argomentoDopo(espressione, QStringLiteral("SOMMAPROG"));
    const int v = t.indexOf(QLatin1Char(','));
    campo = v < 0 ? t : t.left(v);
    ordine = v < 0 ? QString() : t.mid(v + 1);
    return campo;
}

QString EstraiNomeCampoDaCalcolareIntero(const QString& espressione, QString& campo)
{
    campo = argomentoDopo(espressione, QStringLiteral("INTEROZYN"));
    return campo;
}

// Reads the hundreds and thousands digits and ignores the others: 1203 gives 12, and 51203 gives
// 12 as well.
int EstraiPosizioneOrdinamento(int codice) { return (codice / 100) % 100; }

// Runs a command and turns an exception into a message box. Abort is the quiet way out and shows
// nothing. The final handler takes whatever is left, so nothing thrown by the command gets past
// this point.
void EseguiProtetto(QWidget* finestra, const std::function<void()>& comando)
{
    const QString interno = QStringLiteral("Errore interno\r\n\r\n");
    try {
        comando();
    } catch (const plat::Abort&) {
    } catch (const plat::DbError& e) {
        plat::messageDlg(interno + e.text(), plat::MsgType::Error, plat::mbOK, 0, finestra);
    } catch (const plat::DatasetError& e) {
        plat::messageDlg(interno + e.text(), plat::MsgType::Error, plat::mbOK, 0, finestra);
    } catch (const std::exception& e) {
        plat::messageDlg(interno + QString::fromStdString(e.what()), plat::MsgType::Error, plat::mbOK, 0, finestra);
    } catch (...) {
        plat::messageDlg(QStringLiteral("Errore interno"), plat::MsgType::Error, plat::mbOK, 0, finestra);
    }
}

// Copies the definition into plain rows, finding the columns by name so that their order in the
// table does not matter. The copy does not follow later edits, which is why callers read it again
// when they need the current state.
std::vector<TRigaQuery> LeggiRighe(plat::MemTable& t)
{
    std::vector<TRigaQuery> r;
    t.fetchAll();
    const int cN = t.fieldIndex(QStringLiteral("Numero")), cNome = t.fieldIndex(QStringLiteral("Nome"));
    const int cM = t.fieldIndex(QStringLiteral("Mostra")), cC = t.fieldIndex(QStringLiteral("Condizione"));
    for (int i = 0; i < t.recordCount(); ++i)
        r.push_back({t.rowValue(i, cN).toInt(), t.rowValue(i, cNome).toString(), t.rowValue(i, cM).toInt(),
                     t.rowValue(i, cC).toString()});
    return r;
}

// ---------------------------------------------------------------- engine

TIBFQuerForm::TIBFQuerForm(QWidget* owner, const QString& dirOverride, const QString& binDir, const QString& ditta,
                           int livello, const QString& workDir, const QString& dirArchivio, plat::Dataset* tabella,
                           const QString& nomeTabella, plat::MemTable* definizione, plat::Database* dbLavoro,
                           plat::Database* dbQuery, int utente)
    : plat::Form(owner), LivelloCorrente(livello), tabella_(tabella), nomeTabella_(nomeTabella),
      definizione_(definizione), dbLavoro_(dbLavoro), dbQuery_(dbQuery),
      dirLavoro_(dirOverride.isEmpty() ? workDir : dirOverride), binDir_(binDir), ditta_(ditta), utente_(utente)
{
    Q_UNUSED(dirArchivio);
    // Without this flag a widget with an owner would be drawn inside it instead of in a window of
    // its own.
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("TIBFQuerForm"));
    setCaption(QStringLiteral("Form di appoggio per funzioni query"));
    resize(435, 300);
    setFont(QFont(QStringLiteral("Tahoma")));
    auto* l = new QVBoxLayout(this);
    MemoPerClipboard = new QPlainTextEdit(this);
    MemoPerClipboard->setObjectName(QStringLiteral("MemoPerClipboard"));
    MemoPerClipboard->setMinimumSize(409, 225);
    // Lines stay as the statement builder made them; wrapping would make one long condition look
    // like several lines.
    MemoPerClipboard->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoPerClipboard->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoPerClipboard->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    l->addWidget(MemoPerClipboard);
    l->addWidget(ButtonOk, 0, Qt::AlignHCenter);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { EseguiProtetto(this, [this] { ButtonOkClick(); }); });
}

// Puts the whole statement on the clipboard and closes. The memo is filled beforehand by
// Interroga() or EseguiInterrogazione() in copy mode.
void TIBFQuerForm::ButtonOkClick()
{
    MemoPerClipboard->selectAll();
    QApplication::clipboard()->setText(MemoPerClipboard->toPlainText());
    setModalResult(plat::mrOk);
}

// Sets up the definition columns but leaves the table closed for the caller to open. Names take up
// to 40 characters and conditions up to 1024, more than in CreaTabIntTmp(). Closing and clearing
// first lets the same table be defined again.
void TIBFQuerForm::DefinisciTabIntTmp(plat::MemTable& t)
{
    t.close();
    t.clearFields();
    t.addField(QStringLiteral("Numero"), plat::FieldType::SmallInt);
    t.addField(QStringLiteral("Nome"), plat::FieldType::Text, 40);
    t.addField(QStringLiteral("Mostra"), plat::FieldType::SmallInt);
    t.addField(QStringLiteral("Condizione"), plat::FieldType::Text, 1024);
}

// Has the same four columns with shorter texts, 27 and 255 characters, and leaves the table open,
// ready for RiempiTabIntTmp().
void TIBFQuerForm::CreaTabIntTmp(plat::MemTable& t)
{
    t.close();
    t.clearFields();
    t.addField(QStringLiteral("Numero"), plat::FieldType::SmallInt);
    t.addField(QStringLiteral("Nome"), plat::FieldType::Text, 27);
    t.addField(QStringLiteral("Mostra"), plat::FieldType::SmallInt);
    t.addField(QStringLiteral("Condizione"), plat::FieldType::Text, 255);
    t.open();
}

// Makes a starting definition with one row per field of the table, numbered from 1 and without
// conditions. Rows already there are not removed, so the table should arrive open and empty.
void TIBFQuerForm::RiempiTabIntTmp(plat::MemTable& d, plat::Dataset& tabella)
{
    for (int i = 0; i < tabella.fieldCount(); ++i) {
        d.append();
        d.fieldByName(QStringLiteral("Numero")).setValue(i + 1);
        d.fieldByName(QStringLiteral("Nome")).setValue(tabella.fieldDef(i).name);
        d.fieldByName(QStringLiteral("Mostra")).setValue(1);
        d.fieldByName(QStringLiteral("Condizione")).setValue(QString());
        d.post();
    }
    d.first();
}


// Level 0 queries the main table; a deeper level queries the temporary table named for the level
// before it.
QString TIBFQuerForm::tabellaCorrente() const
{
    return LivelloCorrente == 0 ? nomeTabella_ : NomeTabellaSuccessiva(utente_, LivelloCorrente);
}

// Finds the type and size of a column so that FiltroRicerca() can choose its cast. A name with an
// alias is traced to its join header and read from the catalogue; a plain name comes from the open
// table at level 0 and from the catalogue otherwise. A column that cannot be found gives the
// default TInfoCampo, not an error.
TInfoCampo TIBFQuerForm::InfoCampo(const QString& nome)
{
    auto daCatalogo = [this](const QString& tabella, const QString& campo) -> TInfoCampo {
        if (!dbLavoro_ || !dbLavoro_->connected()) return {};
        std::unique_ptr<TIBTableDef> def;
        try {
            def = CaricaDefinizioneTabella(*dbLavoro_, tabella);
        } catch (const plat::DbError&) {
            return {};
        }
        if (!def) return {};
        for (int i = 0; i < def->Campi.Count(); ++i) {
            const TIBFieldDef* f = def->Campi[i];
            if (f->Nome.compare(campo, Qt::CaseInsensitive) != 0) continue;
            // Just the character types carry a size, the one thing FiltroRicerca() needs a length
            // for.
            switch (f->Tipo) {
            case fdBlobTesto: return {plat::FieldType::Memo, 0};
            case fdChar: return {plat::FieldType::FixedText, f->Dimensione};
            case fdVarchar: return {plat::FieldType::Text, f->Dimensione};
            case fdDate: return {plat::FieldType::Date, 0};
            case fdTime: return {plat::FieldType::Time, 0};
            case fdTimestamp: return {plat::FieldType::Timestamp, 0};
            case fdSmallint: return {plat::FieldType::SmallInt, 0};
            case fdInteger: return {plat::FieldType::Integer, 0};
            case fdBigint: return {plat::FieldType::BigInt, 0};
            case fdFloat: return {plat::FieldType::Float, 0};
            case fdDouble: return {plat::FieldType::Double, 0};
            case fdDecimal: return {plat::FieldType::Numeric, 0};
            default: return {};
            }
        }
        return {};
    };
    if (nome.size() > 1 && nome[1] == QLatin1Char('.')) {
        int riga = -1;
        // Starts at the field's row and walks up to the nearest join header. For "A.RAGSOC" below
        // "CLIENTI = A" this gives the table CLIENTI and the field RAGSOC, the name without its
        // first two characters. If the row is not found, the walk does not start.
        for (int i = 0; i < int(righeCorrenti_.size()); ++i)
            if (righeCorrenti_[size_t(i)].Nome == nome) { riga = i; break; }
        for (int i = riga; i >= 0; --i) {
            const TRigaQuery& h = righeCorrenti_[size_t(i)];
            if (h.Mostra != mqLeftJoin && h.Mostra != mqRightJoin) continue;
            const int p = h.Nome.indexOf(QStringLiteral(" = "));
            return daCatalogo(p < 0 ? h.Nome : h.Nome.left(p), nome.mid(2));
        }
        return {};
    }
    if (LivelloCorrente == 0 && tabella_ && tabella_->active()) {
        const int i = tabella_->fieldIndex(nome);
        if (i < 0) return {};
        return {tabella_->fieldDef(i).type, tabella_->fieldDef(i).size};
    }
    return daCatalogo(tabellaCorrente(), nome);
}

plat::FieldType TIBFQuerForm::DeterminaTipoCampo(const QString& nome, const QString&)
{
    // Reloads the rows first, since an alias is resolved through them and the definition may have
    // changed since the last run.
    if (definizione_) righeCorrenti_ = LeggiRighe(*definizione_);
    return InfoCampo(nome).Tipo;
}

// Runs the grand total over the same FROM and WHERE as the query being built and returns it as
// text. A null string signals failure, and the message has been shown by then; no row at all
// counts as 0.
QString TIBFQuerForm::TrasformaSUMNOGROUP(const QString& argomento, const QStringList& daWhere)
{
    try {
        plat::Transaction* tr = TransazioneLettura ? TransazioneLettura : dbQuery_->defaultTransaction;
        tr->startIfNeeded();
        plat::Statement st(dbQuery_, tr);
        // The text is typed by the user, so a colon in it must not be read as the start of a
        // parameter.
        st.paramCheck = false;
        st.setSql(QStringLiteral("SELECT SUM(") + argomento + QStringLiteral(")\n") + daWhere.join(QLatin1Char('\n')));
        st.execQuery();
        const double v = st.eof() ? 0.0 : st.field(0).asFloat();
        st.close();
        // QString::number() writes a decimal point whatever the locale, as SQL requires; a comma
        // would split the number into two values. Fifteen significant digits are what a double
        // reliably holds.
        return QString::number(v, 'g', 15);
    } catch (const std::exception&) {
        plat::messageDlg(QStringLiteral("Errore nell' esecuzione di SUMNOGROUP"), plat::MsgType::Error, plat::mbOK, 0, this);
        return QString();
    }
}

// Runs the definition rows numbered from primo to ultimo against one table. The answer is left
// open on success, except in copy mode, where it just holds the SQL text.
bool TIBFQuerForm::Interroga(int primo, int ultimo, const QString& tabellaPrincipale, TRispostaQuery& risposta,
                             plat::MemTable& definizione, const QString&)
{
    std::vector<TRigaQuery> copia;
    for (const TRigaQuery& r : LeggiRighe(definizione))
        if (r.Numero >= primo && r.Numero <= ultimo) copia.push_back(r);
    // The whole definition is kept here, not just the range, because InfoCampo() may need a join
    // header that lies outside it.
    righeCorrenti_ = LeggiRighe(definizione);

    risposta.close();
    risposta.setDatabase(dbQuery_);
    plat::Transaction* tr = TransazioneLettura ? TransazioneLettura : dbQuery_->defaultTransaction;
    risposta.setTransaction(tr);
    risposta.PulisciSql();

    const TSelectCostruita s = CostruisciSelect(
        copia, tabellaPrincipale, [this](const QString& n) { return InfoCampo(n); },
        [this](const QString& a, const QStringList& dw) { return TrasformaSUMNOGROUP(a, dw); });
    if (s.Errore) return false;
    // The rows are checked one by one before the build; the statement as a
    // whole too, where the texts of several rows meet.
    if (MuoveGeneratore(s.Righe.join(QLatin1Char('\n')))) {
        plat::messageDlg(QStringLiteral("L'interrogazione usa GEN_ID o NEXT VALUE FOR: un'interrogazione non può far "
                                        "avanzare i generatori dell'archivio. Togliere la funzione dalle condizioni."),
                         plat::MsgType::Warning, plat::mbOK, 0, this);
        return false;
    }
    // The text is stored before the copy mode test, because EseguiInterrogazione() collects it
    // from the answer to build a union in that mode too.
    risposta.ImpostaRigheSql(s.Righe);
    if (ModalitaCopiaSql) {
        QString testo = s.Righe.join(QLatin1Char('\n'));
        // Quotes are doubled, the form the statement needs when it is placed inside a quoted SQL
        // literal.
        MemoPerClipboard->setPlainText(testo.replace(QLatin1Char('\''), QStringLiteral("''")));
        return true;
    }
    try {
        if (tr) tr->startIfNeeded();
        risposta.open();
    } catch (const plat::DbError&) {
        risposta.close();
        return false;
    }
    try {
        bool ok = true;
        // Running totals come first, as they may reopen the answer with an ORDER BY; truncation
        // then works on the answer they leave.
        if (s.SommaProg) ok = EseguiSommaProg(risposta, s.EspressioniSommaProg);
        if (ok && s.Intero) EseguiIntero(risposta, s.EspressioniIntero);
        return ok;
    } catch (const plat::DatasetError& e) {
        // A missing or duplicate column ends here with its own message; the answer is then closed,
        // so no half-finished result stays on screen.
        plat::messageDlg(e.text(), plat::MsgType::Error, plat::mbOK, 0, this);
    } catch (const plat::DbError& e) {
        plat::messageDlg(e.text(), plat::MsgType::Error, plat::mbOK, 0, this);
    }
    risposta.close();
    return false;
}

// Checks the typed conditions, then the objects they name, and after that runs the query as a
// single statement or as a union of blocks. The checks return before the definition's cursor and
// controls are touched; beyond that point the method has one exit, which restores both.
bool TIBFQuerForm::EseguiInterrogazione(int livello, plat::MemTable& definizione, bool affiancata,
                                        const QString& dirArchivio, TRispostaQuery& risposta, bool storico,
                                        const QString& nomeTabella)
{
    const std::vector<TRigaQuery> scritte = LeggiRighe(definizione);
    if (const TRigaQuery* r = RigaCheMuoveGeneratore(scritte)) {
        plat::messageDlg(QStringLiteral("La condizione del campo %1 usa GEN_ID o NEXT VALUE FOR: un'interrogazione "
                                        "non può far avanzare i generatori dell'archivio. Togliere la funzione dalla condizione.")
                             .arg(r->Nome.trimmed()),
                         plat::MsgType::Warning, plat::mbOK, 0, this);
        return false;
    }
    // The level must be set before the table is chosen, since tabellaCorrente() reads it.
    LivelloCorrente = livello;
    const QString principale = livello == 0 ? (nomeTabella.isEmpty() ? nomeTabella_ : nomeTabella) : tabellaCorrente();
    // A procedure, function or view that steps a generator moves it as
    // surely as GEN_ID typed in a condition.
    if (plat::Transaction* tr = TransazioneLettura ? TransazioneLettura : dbQuery_->defaultTransaction) {
        QString oggetto;
        try {
            const QStringList oggetti = OggettiCheMuovonoGeneratori(*dbQuery_, *tr);
            oggetto = OggettoNominato(principale, oggetti);
            for (const TRigaQuery& r : scritte) {
                if (!oggetto.isEmpty()) break;
                // The line break keeps the end of the name and the start of the condition from
                // merging into one word.
                oggetto = OggettoNominato(r.Nome + QLatin1Char('\n') + r.Condizione, oggetti);
            }
        } catch (const plat::DbError& e) {
            plat::messageDlg(e.text(), plat::MsgType::Error, plat::mbOK, 0, this);
            return false;
        }
        if (!oggetto.isEmpty()) {
            plat::messageDlg(QStringLiteral("L'interrogazione usa %1, che fa avanzare i generatori dell'archivio: "
                                            "un'interrogazione non può far avanzare i generatori. Togliere %1 "
                                            "dall'interrogazione.")
                                 .arg(oggetto),
                             plat::MsgType::Warning, plat::mbOK, 0, this);
            return false;
        }
    }
    // Interroga() and LeggiRighe() read through the same table the user sees. The bookmark and the
    // disabled controls are undone at the end, on success and on failure alike.
    const plat::Dataset::Bookmark segno = definizione.bookmark();
    definizione.disableControls();
    const std::vector<TRigaQuery> righe = LeggiRighe(definizione);
    bool ok = true;
    if (!affiancata) {
        OrdinamentoApplicato = false;
        ok = !righe.empty() && Interroga(righe.front().Numero, righe.back().Numero, principale, risposta,
                                         definizione, dirArchivio);
        // With no rows there is nothing to run: the answer gets a bare skeleton of the statement,
        // and the result stays false.
        if (righe.empty()) {
            risposta.close();
            risposta.PulisciSql();
            risposta.AggiungiRigaSql(QStringLiteral("SELECT"));
            risposta.AggiungiRigaSql(QStringLiteral("FROM "));
            risposta.AggiungiRigaSql(delimitedIdentifier(principale) + QStringLiteral(" XX "));
        }
    } else {
        // Blocks: rows 1 to the first lock row; then each block after its
        // header up to the next lock row or chain marker.
        struct Blocco { int primo, ultimo; QString tabella; };
        std::vector<Blocco> blocchi;
        const int n = int(righe.size());
        int i = 0;
        // Gives the index of the next lock row or chain marker from `da` on, or the last row when
        // there is none.
        auto fine = [&](int da) {
            for (int k = da; k < n; ++k)
                if (righe[size_t(k)].Mostra == mqBlocco || righe[size_t(k)].Mostra == mqCatena) return k;
            return n - 1;
        };
        if (n > 0) {
            int e = n - 1;
            for (int k = 0; k < n; ++k)
                if (righe[size_t(k)].Mostra == mqBlocco) { e = k; break; }
            // With a lock at row 4, a header at row 5 and fields in rows 6 to 8, the blocks are 1
            // to 4 on the main table and 6 to 8 on the header's table. The lock row falls within
            // the first range but, not being a field row, adds nothing to the statement.
            blocchi.push_back({righe[0].Numero, righe[size_t(e)].Numero, principale});
            i = e + 1;
            while (i + 1 < n && (righe[size_t(i)].Mostra == mqLeftJoin || righe[size_t(i)].Mostra == mqRightJoin)) {
                // The name is taken whole here, unlike a join header; when it is empty, the block
                // reads the main table again.
                const QString t = righe[size_t(i)].Nome.trimmed();
                e = fine(i + 1);
                blocchi.push_back({righe[size_t(i + 1)].Numero, righe[size_t(e)].Numero, t.isEmpty() ? principale : t});
                i = e + 1;
            }
        }
        QStringList tutte;
        for (size_t b = 0; b < blocchi.size() && ok; ++b) {
            OrdinamentoApplicato = false;
            // Blocks are run one at a time before the union, so a wrong condition stops at its own
            // block. Outside copy mode this opens the answer once per block and once more for the
            // whole.
            ok = Interroga(blocchi[b].primo, blocchi[b].ultimo, blocchi[b].tabella, risposta, definizione, dirArchivio);
            if (!ok) break;
            // UNION drops duplicate rows, and it needs the blocks to have the same number of
            // columns with compatible types; otherwise the open below fails.
            if (b > 0) tutte << QStringLiteral("UNION");
            tutte << risposta.RigheSql();
        }
        if (ok && !blocchi.empty()) {
            risposta.close();
            risposta.ImpostaRigheSql(tutte);
            if (ModalitaCopiaSql) {
                QString testo = tutte.join(QLatin1Char('\n'));
                MemoPerClipboard->setPlainText(testo.replace(QLatin1Char('\''), QStringLiteral("''")));
            } else {
                try {
                    if (risposta.transaction()) risposta.transaction()->startIfNeeded();
                    risposta.open();
                } catch (const plat::DbError&) {
                    risposta.close();
                    ok = false;
                }
            }
        }
        ok = ok && !blocchi.empty();
    }
    if (!ok) plat::messageDlg(kErroreSintassi, plat::MsgType::Error, plat::mbOK, 0, this);
    // History mode: the saved layout of the query, when it suits the answer.
    if (ok && storico && !ModalitaCopiaSql && EsisteAspettoCompatibile(Codice1Storico, risposta, Codice2Storico))
        RecuperaAspettodaStorico(Codice1Storico, risposta, Codice2Storico);
    if (definizione.bookmarkValid(segno)) definizione.gotoBookmark(segno);
    definizione.enableControls();
    return ok;
}

// ---------------------------------------------------------------- post-processing

namespace {

// The answer's columns and rows, copied value by value.
void copiaRisposta(TRispostaQuery& r, std::vector<plat::FieldDef>& defs, std::vector<plat::Dataset::Row>& righe)
{
    // recordCount() is relied on for the full answer, so the rows must all be fetched first. The
    // copy is needed because columns cannot be added to the result of a SELECT.
    r.fetchAll();
    defs.clear();
    for (int c = 0; c < r.fieldCount(); ++c) defs.push_back(r.fieldDef(c));
    righe.clear();
    righe.reserve(size_t(r.recordCount()));
    for (int i = 0; i < r.recordCount(); ++i) {
        plat::Dataset::Row row;
        for (int c = 0; c < r.fieldCount(); ++c) row.push_back(r.rowValue(i, c));
        righe.push_back(std::move(row));
    }
}

// Adds a column of type Double and returns its index. A name already in the answer, whatever its
// case, throws. Just the definitions grow here; the caller has to widen the rows to match.
int aggiungiColonna(std::vector<plat::FieldDef>& defs, const QString& nome)
{
    for (const plat::FieldDef& d : defs)
        if (d.name.compare(nome, Qt::CaseInsensitive) == 0)
            throw plat::DatasetError(QStringLiteral("Campo ") + nome + QStringLiteral(" già presente nella risposta"));
    plat::FieldDef d;
    d.name = nome;
    d.type = plat::FieldType::Double;
    defs.push_back(d);
    return int(defs.size()) - 1;
}

// An empty name matches no column, so an expression with a badly written argument ends in this
// exception and not on a random column.
int colonnaDa(const std::vector<plat::FieldDef>& defs, const QString& campo)
{
    for (size_t i = 0; i < defs.size(); ++i)
        if (!campo.isEmpty() && defs[i].name.compare(campo, Qt::CaseInsensitive) == 0) return int(i);
    throw plat::DatasetError(QStringLiteral("Campo ") + campo + QStringLiteral(" non trovato"));
}

// A null counts as zero, so an empty cell does not spoil the total of the rows after it.
double numero(const plat::FieldDef& d, const QVariant& v)
{
    return v.isNull() ? 0.0 : plat::Value{v, d.type}.asFloat();
}

} // namespace

// Adds a column to the answer for each SOMMAPROG expression, with the sum of a field from the
// first row to the current one. The order of the rows decides the values, so the answer is sorted
// first when an order is given.
bool TIBFQuerForm::EseguiSommaProg(TRispostaQuery& risposta, const QStringList& espressioni)
{
    QString ordine, campo;
    // An answer has a single order, and the last expression supplies it; those given by the others
    // are not used. The list must not be empty, which SommaProg being set guarantees.
    EstraiNomeCampoDaSommare(espressioni.last(), ordine, campo);
    if (!ordine.isEmpty()) {
        QStringList righe = risposta.RigheSql();
        risposta.ImpostaRigheSql(righe + QStringList{QStringLiteral("ORDER BY"), ordine});
        try {
            risposta.open();
        } catch (const plat::DbError&) {
            plat::messageDlg(QStringLiteral("Errore impostazioni campi ordinamento! Verificare e correggere"),
                             plat::MsgType::Error, plat::mbOK, 0, this);
            // If the order is refused, the query is opened again without it, and the totals follow
            // the order in which the rows arrive.
            risposta.ImpostaRigheSql(righe);
            risposta.open();
        }
    }
    std::vector<plat::FieldDef> defs;
    std::vector<plat::Dataset::Row> righe;
    copiaRisposta(risposta, defs, righe);
    const size_t base = defs.size();
    std::vector<std::pair<int, int>> colonne;   // field to sum, column of the total
    for (const QString& e : espressioni) {
        QString nome, o, f;
        EstraiNomeCampoSommaProg(e, nome);
        EstraiNomeCampoDaSommare(e, o, f);
        // The source is looked up before the new column is added, so a total cannot sum itself but
        // can sum one defined before it.
        const int sorgente = colonnaDa(defs, f);
        colonne.push_back({sorgente, aggiungiColonna(defs, nome)});
    }
    // Rows are widened once, after the last column is known; the loops below write by index and
    // need the cells to exist.
    for (auto& r : righe) r.resize(defs.size());
    // Works column by column, so a total built on an earlier one finds it complete. Values of 10,
    // null and 5 give 10, 10 and 15.
    for (const auto& [sorgente, destinazione] : colonne) {
        double totale = 0;
        for (auto& r : righe) {
            totale += numero(defs[size_t(sorgente)], r[size_t(sorgente)]);
            r[size_t(destinazione)] = totale;
        }
    }
    Q_UNUSED(base);
    risposta.PresentaTabellaLavoro(defs, std::move(righe));
    return true;
}

// Adds a column for each INTEROZYN expression with the field's value cut to a whole number.
// Truncation goes toward zero, so 2.9 gives 2 and -2.9 gives -2; a null gives 0. The new column is
// still of type Double.
void TIBFQuerForm::EseguiIntero(TRispostaQuery& risposta, const QStringList& espressioni)
{
    std::vector<plat::FieldDef> defs;
    std::vector<plat::Dataset::Row> righe;
    copiaRisposta(risposta, defs, righe);
    std::vector<std::pair<int, int>> colonne;
    for (const QString& e : espressioni) {
        QString nome, f;
        EstraiNomeCampoSommaProg(e, nome);
        EstraiNomeCampoDaCalcolareIntero(e, f);
        const int sorgente = colonnaDa(defs, f);
        colonne.push_back({sorgente, aggiungiColonna(defs, nome)});
    }
    for (auto& r : righe) {
        r.resize(defs.size());
        for (const auto& [sorgente, destinazione] : colonne)
            r[size_t(destinazione)] = std::trunc(numero(defs[size_t(sorgente)], r[size_t(sorgente)]));
    }
    risposta.PresentaTabellaLavoro(defs, std::move(righe));
}

// The grouping kind is the units digit of the column's code: 213 gives 3. A column outside 0 to
// 255 gives 0.
int TIBFQuerForm::TipoRaggruppamento(int colonna) const
{
    return colonna >= 0 && colonna < 256 ? CodiciRaggruppa[size_t(colonna)] % 10 : 0;
}

// Replaces the units digit and keeps the rest: 213 with digit 5 becomes 215. A digit above 9 would
// spill into the tens, which ControlloSuTotali() reads, so it is ignored, as is a column out of
// range.
void TIBFQuerForm::AggTipoRaggruppamento(int colonna, int cifra)
{
    if (colonna < 0 || colonna >= 256 || cifra < 0 || cifra > 9) return;
    int& c = CodiciRaggruppa[size_t(colonna)];
    c = c - c % 10 + cifra;
}

// Reads the tens digit of the same code: 213 gives 1 and so true, while 203 gives false.
bool TIBFQuerForm::ControlloSuTotali(int colonna) const
{
    return colonna >= 0 && colonna < 256 && (CodiciRaggruppa[size_t(colonna)] / 10) % 10 == 1;
}

} // namespace warf
