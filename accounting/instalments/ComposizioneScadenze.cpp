/*
 * Turns the criteria of a saved instalment query into one parameterised SELECT and counts the rows
 * it yields. The criteria come from the current row of a dataset or from a header table by ID,
 * with the same defaults on both roads. The composer adds a line of SQL and a bound value for a
 * criterion that is set and nothing for one that is not. The wrappers enclose the finished lines
 * without changing them, so text and values travel together into counts and inserts. No state is
 * kept between calls, and the count works on the caller's transaction.
 */
#include "accounting/instalments/ComposizioneScadenze.h"

#include "framework/db/TransazioneBreve.h"
#include "platform/data/Dataset.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// A null pointer (column missing) and a NULL both give an invalid date, which the composer reads
// as no limit.
QDate data(plat::Field* f) { return !f || f->isNull() ? QDate() : f->asDate(); }

// Keeps NULL apart from 0: a stored 0 becomes a condition "= 0", while an empty optional adds no
// condition.
std::optional<qint32> intero(plat::Field* f)
{
    if (!f || f->isNull()) return std::nullopt;
    return qint32(f->asInt64());
}

// The caller names the value for a missing or NULL column, because 0 is a real choice for some of
// these fields.
int piccolo(plat::Field* f, int mancante) { return !f || f->isNull() ? mancante : f->asInteger(); }

// Trimming makes a column of blanks read as empty, so it does not become a condition on a blank
// code.
QString testo(plat::Field* f) { return !f || f->isNull() ? QString() : f->asString().trimmed(); }

// Works on a value rather than a field pointer, so NULL is the one case tested; the column is
// expected in the result, which the SELECT * of Leggi provides.
QDate dataStatement(const plat::Statement& s, const char* nome)
{
    const plat::Value v = s.fieldByName(QLatin1String(nome));
    return v.isNull() ? QDate() : v.asDate();
}

std::optional<qint32> interoStatement(const plat::Statement& s, const char* nome)
{
    const plat::Value v = s.fieldByName(QLatin1String(nome));
    if (v.isNull()) return std::nullopt;
    return qint32(v.asInt64());
}

int piccoloStatement(const plat::Statement& s, const char* nome, int mancante)
{
    const plat::Value v = s.fieldByName(QLatin1String(nome));
    return v.isNull() ? mancante : v.asInteger();
}

} // namespace

// Must keep the same fields and defaults as Leggi, otherwise one header would give different
// instalments depending on how it was read.
TFiltriInterrogazione TFiltriInterrogazione::DaRiga(plat::Dataset& t)
{
    TFiltriInterrogazione f;
    auto campo = [&t](const char* nome) { return t.findField(QLatin1String(nome)); };
    f.ID = intero(campo("ID")).value_or(0);
    f.DataScadenzaIniziale = data(campo("DATASCADENZAINIZIALE"));
    f.DataScadenzaFinale = data(campo("DATASCADENZAFINALE"));
    f.DataDocumentoIniziale = data(campo("DATADOCUMENTOINIZIALE"));
    f.DataDocumentoFinale = data(campo("DATADOCUMENTOFINALE"));
    f.CodiceCliFor = testo(campo("CODICECLIFOR"));
    f.CodiceBanca = intero(campo("CODICEBANCA"));
    f.CodicePagamento = intero(campo("CODICEPAGAMENTO"));
    f.CodiceTipoPagamento = intero(campo("CODICETIPOPAGAMENTO"));
    f.CodiceNsBanca = intero(campo("CODICENSBANCA"));
    // The defaults 4 and 2 match no branch of the composer, so a NULL choice restricts nothing. A
    // default of 0 for SELEZIONE1 would silently limit the query to TIPODOC 0.
    f.Selezione = piccolo(campo("SELEZIONE"), 4);
    f.Selezione1 = piccolo(campo("SELEZIONE1"), 2);
    f.Ordinamento = piccolo(campo("ORDINAMENTO"), 0);
    return f;
}

// A table name cannot be a bound parameter, so it is joined into the text, while the ID is bound.
bool TFiltriInterrogazione::Leggi(plat::Database& db, const QString& tabella, qint32 id, TFiltriInterrogazione& f)
{
    // Resets the result first, so that when no row is found the caller holds the defaults with ID
    // 0 and not the criteria of an earlier header.
    f = TFiltriInterrogazione();
    return LeggiRiga(db, QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE ID = :ID"),
                     {{QStringLiteral("ID"), id}}, [&f](const plat::Statement& s) {
                         f.ID = interoStatement(s, "ID").value_or(0);
                         f.DataScadenzaIniziale = dataStatement(s, "DATASCADENZAINIZIALE");
                         f.DataScadenzaFinale = dataStatement(s, "DATASCADENZAFINALE");
                         f.DataDocumentoIniziale = dataStatement(s, "DATADOCUMENTOINIZIALE");
                         f.DataDocumentoFinale = dataStatement(s, "DATADOCUMENTOFINALE");
                         f.CodiceCliFor = TestoCampo(s, "CODICECLIFOR");
                         f.CodiceBanca = interoStatement(s, "CODICEBANCA");
                         f.CodicePagamento = interoStatement(s, "CODICEPAGAMENTO");
                         f.CodiceTipoPagamento = interoStatement(s, "CODICETIPOPAGAMENTO");
                         f.CodiceNsBanca = interoStatement(s, "CODICENSBANCA");
                         f.Selezione = piccoloStatement(s, "SELEZIONE", 4);
                         f.Selezione1 = piccoloStatement(s, "SELEZIONE1", 2);
                         f.Ordinamento = piccoloStatement(s, "ORDINAMENTO", 0);
                     });
}

// Only the alias is visible to the outer columns and to `resto`; AA and BB stay inside the
// brackets. With "COUNT(*) AS TOT" and X the result reads SELECT COUNT(*) AS TOT FROM ( ... ) X.
TComposizione TComposizione::ComeTabellaDerivata(const QString& colonne, const QString& alias,
                                                 const QString& resto) const
{
    TComposizione c;
    c.Righe << QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM (");
    c.Righe << Righe;
    c.Righe << QStringLiteral(") ") + alias;
    if (!resto.isEmpty()) c.Righe << resto;
    c.Parametri = Parametri;
    return c;
}

// The columns and the expressions are matched by position, so both lists need the same length and
// order. The expressions refer to the source through the default alias X.
TComposizione TComposizione::ComeOrigineInserimento(const QString& tabella, const QString& colonne,
                                                    const QString& espressioni) const
{
    TComposizione c = ComeTabellaDerivata(espressioni);
    c.Righe.prepend(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + colonne + QLatin1Char(')'));
    return c;
}

TComposizione ComponiSQLInterrogazione(int tipo, bool storico, const TFiltriInterrogazione& f)
{
    TComposizione c;
    // Any type other than 1 is treated as customers.
    const bool fornitori = tipo == 1;
    // A historicised query depends on the header ID alone: its rows are already fixed, so the
    // dates, codes and choices of the header are not applied again.
    if (storico) {
        c.Righe << QStringLiteral("SELECT * FROM ") +
                       (fornitori ? QStringLiteral("STOSCAFORR") : QStringLiteral("STOSCACLIR"));
        c.Righe << QStringLiteral("WHERE CODICETESTATA = :CSI_ID");
        c.Righe << QStringLiteral("ORDER BY NRIGA");
        c.Parametri.emplace_back(QStringLiteral("CSI_ID"), f.ID);
        return c;
    }
    // The left join keeps instalments whose party has no row. Selecting AA.* alone leaves the
    // party's columns out, so the derived table has no repeated column names; BB serves the sort
    // by company name.
    c.Righe << QStringLiteral("SELECT AA.* FROM ") + (fornitori ? QStringLiteral("SCADFOR") : QStringLiteral("SCADCLI")) +
                   QStringLiteral(" AA LEFT JOIN ") + (fornitori ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI")) +
                   QStringLiteral(" BB ON AA.CODICEPERSONA = BB.CODICE");
    // True for every row that has its key; it opens the WHERE so that each later line can begin
    // with AND, whichever criteria are set.
    c.Righe << QStringLiteral("WHERE AA.CODICEINTERNO IS NOT NULL");
    // Adds the text and its value in one step, so the two cannot drift apart. "AA.CODICEPERSONA ="
    // with CSI_CODICECLIFOR becomes "AND AA.CODICEPERSONA = :CSI_CODICECLIFOR".
    auto condizione = [&c](const QString& testo, const QString& nome, const QVariant& valore) {
        c.Righe << QStringLiteral("AND ") + testo + QStringLiteral(" :") + nome;
        c.Parametri.emplace_back(nome, valore);
    };
    // Both limits are inclusive, and a range with just one end set stays open on the other side.
    auto dataDa = [&](const QDate& d, const char* colonna, const char* operatore, const char* nome) {
        if (d.isValid())
            condizione(QStringLiteral("AA.") + QLatin1String(colonna) + QLatin1Char(' ') + QLatin1String(operatore),
                       QLatin1String(nome), d);
    };
    dataDa(f.DataScadenzaIniziale, "DATASCADENZA", ">=", "CSI_DATASCADENZAINIZIALE");
    dataDa(f.DataScadenzaFinale, "DATASCADENZA", "<=", "CSI_DATASCADENZAFINALE");
    dataDa(f.DataDocumentoIniziale, "DATADOCUMENTO", ">=", "CSI_DATADOCUMENTOINIZIALE");
    dataDa(f.DataDocumentoFinale, "DATADOCUMENTO", "<=", "CSI_DATADOCUMENTOFINALE");
    if (!f.CodiceCliFor.isEmpty())
        condizione(QStringLiteral("AA.CODICEPERSONA ="), QStringLiteral("CSI_CODICECLIFOR"), f.CodiceCliFor);
    // Tests whether a code is present, not whether it differs from zero, so code 0 does filter.
    auto codice = [&](const std::optional<qint32>& v, const char* colonna, const char* nome) {
        if (v) condizione(QStringLiteral("AA.") + QLatin1String(colonna) + QStringLiteral(" ="), QLatin1String(nome), *v);
    };
    codice(f.CodiceBanca, "CODICEBANCAAPPOGGIO", "CSI_CODICEBANCA");
    codice(f.CodicePagamento, "CODICEPAGAMENTO", "CSI_CODICEPAGAMENTO");
    codice(f.CodiceTipoPagamento, "TIPOPAGAMENTO", "CSI_CODICETIPOPAGAMENTO");
    codice(f.CodiceNsBanca, "CODICENSBANCA", "CSI_CODICENSBANCA");
    // A NULL TIPODOC counts as 0, so such rows appear among the invoices.
    if (f.Selezione1 == 0) c.Righe << QStringLiteral("AND COALESCE(AA.TIPODOC, 0) = 0");
    else if (f.Selezione1 == 1) c.Righe << QStringLiteral("AND COALESCE(AA.TIPODOC, 0) = 1");
    // A NULL flag counts as not done; a plain "= 0" would drop those rows. The two choices
    // combine: Selezione 2 with Selezione1 0 leaves the unpaid instalments with TIPODOC 0.
    if (f.Selezione == 1) c.Righe << QStringLiteral("AND COALESCE(AA.EMESSARICHIESTAPAGAMENTO, 0) = 0");
    else if (f.Selezione == 2) c.Righe << QStringLiteral("AND COALESCE(AA.PAGATO, 0) = 0");
    else if (f.Selezione == 3) c.Righe << QStringLiteral("AND COALESCE(AA.CONTABILIZZATO, 0) = 0");
    // Ties keep the order in which the instalments were made.
    if (f.Ordinamento == 2) c.Righe << QStringLiteral("ORDER BY BB.RAGSOC, AA.CODICEINTERNO");
    else if (f.Ordinamento == 3) c.Righe << QStringLiteral("ORDER BY AA.NUMERODOCUMENTO, AA.CODICEINTERNO");
    else c.Righe << QStringLiteral("ORDER BY AA.DATASCADENZA, AA.CODICEINTERNO");
    return c;
}

// Counts in the database over the same SELECT that the other uses run, so the number agrees with
// their rows as long as the data does not change in between.
qint64 EditaSca_ConteggioInterrogazione(plat::Database& db, plat::Transaction& tr, const TComposizione& composizione,
                                        bool esclusione)
{
    // With the exclusion, a group code that is NULL, 0 or negative is still counted: codes NULL,
    // 0, -3 and 12 give a count of 3.
    const TComposizione conteggio = composizione.ComeTabellaDerivata(
        QStringLiteral("COUNT(*) AS TOT"), QStringLiteral("X"),
        esclusione ? QStringLiteral("WHERE COALESCE(X.CODICEINTRAGGRUPP, 0) <= 0") : QString());
    tr.startIfNeeded();
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, conteggio.Sql(), conteggio.Parametri);
    s.execQuery();
    const qint64 n = s.eof() ? 0 : s.field(0).asInt64();
    // Closes the statement but leaves the transaction open, since its end belongs to the caller.
    s.close();
    return n;
}

} // namespace warf
