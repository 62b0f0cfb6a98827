/*
 * Searches, deletes and merges discount lists, with the SQL for each task. The functions that work
 * on several lists take their ids and bind them one by one through a shared helper, so the id
 * vector must hold at least one element: an empty one would give "IN ()", which is not valid SQL.
 * Grouping is a two-call affair: the check returns an empty text when the lists are alike, and
 * only then can the first list stand for all in the merge. Deleting and merging each write through
 * one scope and confirm once, after their last statement.
 */
#include "pricelists/discounts/ManRapidaLis.h"

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// ":ID0, :ID1, ..." with the ids bound under those names.
QString elencoId(const std::vector<int>& ids, ParametriSql& p, const QString& prefisso = QStringLiteral("ID"))
{
    // Ids 7 and 12 give ":ID0, :ID1" with ID0 = 7 and ID1 = 12. The parameters are added to what p
    // already holds, so p must have no ID names yet; a second list in the same statement needs
    // another prefix.
    QStringList n;
    for (size_t i = 0; i < ids.size(); ++i) {
        const QString nome = prefisso + QString::number(i);
        n << QLatin1Char(':') + nome;
        p.emplace_back(nome, ids[i]);
    }
    return n.join(QStringLiteral(", "));
}

// Turns a field that was read into a value to bind for the copy. Null and empty text both become a
// null value, so an empty string in the old list is written as NULL in the new one.
QVariant valore(const plat::Value& v)
{
    if (v.isNull()) return QVariant();
    if (v.v.typeId() == QMetaType::QString && v.v.toString().isEmpty()) return QVariant();
    return v.v;
}

} // namespace

// Declares the LISTSC columns that the grouping check compares and the merge partly copies; they
// must be in the schema before either runs.
void DichiaraSchemaListiniSconto(Schema& s)
{
    s.addColumns(QStringLiteral("LISTSC"),
                 {Colonna("LISTSCRIF", "INTEGER"), Colonna("CAMPOSEL1", "VARCHAR(30)"), Colonna("CAMPOSEL2", "VARCHAR(30)"),
                  Colonna("CAMPOSEL3", "VARCHAR(30)"), Colonna("DATAINIZIOVALIDITA", "DATE"),
                  Colonna("DATAFINEVALIDITA", "DATE"), Colonna("CLASSIFICAZIONE1", "VARCHAR(40)"),
                  Colonna("CLASSIFICAZIONE2", "VARCHAR(40)")});
}

QString TestoListaListini(const QString& filtro, ParametriSql& p)
{
    // The caller may pass the same list again, so parameters of an earlier search are dropped;
    // without a filter the list stays empty, matching a query that has no placeholder.
    p.clear();
    if (filtro.isEmpty()) return QStringLiteral("SELECT * FROM LISTSC WHERE NOME IS NULL");
    // The merge writes names through the same replacement with the same character, so a filter
    // with an apostrophe finds them. Both sides are in upper case: "rossi" is bound as "ROSSI" and
    // finds "Listino Rossi 2".
    p.emplace_back(QStringLiteral("NOME"), SostituisciApici(filtro, QStringLiteral("\u00B4")).toUpper());
    return QStringLiteral("SELECT * FROM LISTSC WHERE UPPER(NOME) LIKE '%' || CAST(:NOME AS VARCHAR(200)) || '%'");
}

// Builds the text that names the bands in which the lists are used. Grouping by name shows a band
// once even when several of the lists belong to it.
QString RiepilogoFasce(plat::Database& db, plat::Transaction& tr, const std::vector<int>& ids)
{
    ParametriSql p;
    const QString in = elencoId(ids, p);
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT B.NOME FROM FASCESCDT D LEFT JOIN FASCESC B ON D.IDFASCIA = B.ID "
                                     "WHERE D.IDLISTINO IN (") +
                          in + QStringLiteral(") GROUP BY B.NOME ORDER BY B.NOME"),
                      p);
    QStringList nomi;
    // The left join keeps rows whose band has no record; their null name becomes an empty line, so
    // such lists still count as used.
    for (s.execQuery(); !s.eof(); s.next()) nomi << (s.field(0).isNull() ? QString() : s.field(0).asString());
    s.close();
    // Reached only when FASCESCDT has no row at all for these lists.
    if (nomi.isEmpty()) return QStringLiteral("I listini individuati non sono coinvolti in nessuna fascia");
    return QStringLiteral("I listini individuati sono coinvolti nelle seguenti fasce:\n") + nomi.join(QLatin1Char('\n'));
}

void EliminaListini(plat::Database& db, plat::Transaction& tr, const std::vector<int>& ids)
{
    TAmbitoScrittura w(db, tr);
    // The order matters: the rows that carry a list's id go first and LISTSC last, so no step
    // leaves rows pointing at a list already deleted.
    const struct {
        const char* tabella;
        const char* colonna;
    } passi[] = {{"FASCESCDT", "IDLISTINO"}, {"LISTSCDTSCO", "IDLISTSC"}, {"LISTSCDTNET", "IDLISTSC"}, {"LISTSC", "ID"}};
    for (const auto& x : passi) {
        // A new parameter list for each table, because elencoId appends: reusing one would bind
        // ID0 twice.
        ParametriSql p;
        const QString in = elencoId(ids, p);
        w.Esegui(QStringLiteral("DELETE FROM %1 WHERE %2 IN (").arg(QLatin1String(x.tabella), QLatin1String(x.colonna)) +
                     in + QLatin1Char(')'),
                 p);
    }
    // One confirmation for the four deletes; an exception in any of them skips it.
    w.Conferma();
}

// Returns the reason why the lists cannot be grouped, or an empty text when they can. Both tests
// group the rows by the columns that must agree: equal rows collapse into one, so more than one
// result means a difference. GROUP BY also treats nulls as equal, which a comparison with = would
// not.
QString VerificaRaggruppamento(plat::Database& db, plat::Transaction& tr, const std::vector<int>& ids)
{
    plat::Statement s(&db, &tr);
    ParametriSql p;
    const QString in = elencoId(ids, p);
    const QString campi = QStringLiteral(
        "TIPO, LISTSCRIF, CAMPOSEL1, CAMPOSEL2, CAMPOSEL3, DATAINIZIOVALIDITA, DATAFINEVALIDITA, CLASSIFICAZIONE1, "
        "CLASSIFICAZIONE2");
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT ") + campi + QStringLiteral(" FROM LISTSC WHERE ID IN (") + in +
                          QStringLiteral(") GROUP BY ") + campi + QStringLiteral(" ORDER BY TIPO"),
                      p);
    int combinazioni = 0;
    QString tipo;
    for (s.execQuery(); !s.eof(); s.next()) {
        // The first row's type is enough: with a second row the answer is already the message
        // about different lists.
        if (++combinazioni == 1) tipo = s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
    }
    s.close();
    if (combinazioni > 1) return QStringLiteral("I listini non sono raggruppabili");
    // A null type arrives here as empty text and is refused like any type other than S. With no
    // row at all there is no type to test.
    if (combinazioni == 1 && tipo != QLatin1String("S"))
        return QStringLiteral("Sono presenti uno o più listini che non sono di tipo sconto");
    // The rows of all the lists are counted together, so one list with two different discount rows
    // is refused too: discounts 10 and 15 give n = 2.
    const QString condizioni = QStringLiteral(
        "QUANTITASCAGLIONE, DATAINIZIOVALIDITA, SCONTO1, SCONTO2, SCONTO3, VALORESEL1, PROVVIGIONE");
    // The same id list and parameters serve again, since the placeholder names have not changed.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT COUNT(*) FROM (SELECT ") + condizioni +
                          QStringLiteral(" FROM LISTSCDTSCO WHERE IDLISTSC IN (") + in + QStringLiteral(") GROUP BY ") +
                          condizioni + QLatin1Char(')'),
                      p);
    s.execQuery();
    const qint64 n = s.eof() ? 0 : s.field(0).asInt64();
    s.close();
    // Zero is accepted: lists without discount rows have nothing that differs.
    if (n > 1) return QStringLiteral("Le condizioni sconto associate ai listini non sono raggruppabili");
    return QString();
}

// Replaces the lists with a single new one and returns its id. It does not check that they agree,
// so VerificaRaggruppamento must have returned an empty text first. The steps depend on their
// order: the first sets the new id that the next two write, and the old lists go only after their
// bands have been moved.
int RaggruppaListini(plat::Database& db, plat::Transaction& tr, const std::vector<int>& ids, const QString& nome,
                     const QString& descrizione)
{
    const QString acuto = QStringLiteral("\u00B4");
    TAmbitoScrittura w(db, tr);
    plat::Statement s(&db, &tr);
    // Runs one step: a failure of any of its statements, read or write,
    // is the step's message.
    auto passo = [](const QString& messaggio, const auto& lavoro) {
        // Both kinds of error leave as ErroreRaggruppamento, with the step's message and the
        // database's own text. The exception ends the function, so the later steps and the
        // confirmation are not reached.
        try {
            lavoro();
        } catch (const ErroreScrittura& e) {
            throw ErroreRaggruppamento(messaggio, e.testo());
        } catch (const plat::DbError& e) {
            throw ErroreRaggruppamento(messaggio, e.text());
        }
    };
    int nuovo = 1;
    passo(QStringLiteral("Errore interno durante la creazione del listino raggruppato"), [&] {
        s.setSql(QStringLiteral("SELECT MAX(ID) FROM LISTSC"));
        s.clearParams();
        s.execQuery();
        // MAX over an empty table still returns one row, holding null; that case gives 1.
        nuovo = (s.eof() || s.field(0).isNull()) ? 1 : s.field(0).asInteger() + 1;
        s.close();
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT DATAINIZIOVALIDITA, DATAFINEVALIDITA, LISTSCRIF, CAMPOSEL1, "
                                         "CLASSIFICAZIONE1 FROM LISTSC WHERE ID = :ID"),
                          {{QStringLiteral("ID"), ids.front()}});
        s.execQuery();
        ParametriSql p{{QStringLiteral("ID"), nuovo},
                       {QStringLiteral("NOME"), SostituisciApici(nome, acuto)},
                       {QStringLiteral("TIPO"), QStringLiteral("S")}};
        // Fields are read by position, so these names must stay in the order of the SELECT above;
        // swapping two would put values in the wrong columns without an error.
        const char* colonne[] = {"DATAINIZIOVALIDITA", "DATAFINEVALIDITA", "LISTSCRIF", "CAMPOSEL1", "CLASSIFICAZIONE1"};
        for (int i = 0; i < 5; ++i)
            p.emplace_back(QString::fromLatin1(colonne[i]), s.eof() ? QVariant() : valore(s.field(i)));
        s.close();
        QStringList c;
        // The column names come from the parameters themselves, so the INSERT names exactly what
        // is bound.
        for (const auto& x : p) c << x.first;
        w.Esegui(TestoInserimento(QStringLiteral("LISTSC"), c), p);
    });
    passo(QStringLiteral("Errore interno durante la creazione della condizione sconto raggruppata"), [&] {
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT FIRST 1 DATAINIZIOVALIDITA, QUANTITASCAGLIONE, SCONTO1, SCONTO2, SCONTO3, "
                                         "VALORESEL1, PROVVIGIONE FROM LISTSCDTSCO WHERE IDLISTSC = :ID"),
                          {{QStringLiteral("ID"), ids.front()}});
        s.execQuery();
        ParametriSql p{{QStringLiteral("IDLISTSC"), nuovo},
                       {QStringLiteral("DESCRIZIONE"), SostituisciApici(descrizione, acuto)}};
        // As in the step before, the names follow the order of the SELECT. If the first list has
        // no discount row, the copied columns are bound as null.
        const char* colonne[] = {"DATAINIZIOVALIDITA", "QUANTITASCAGLIONE", "SCONTO1", "SCONTO2",
                                 "SCONTO3",            "VALORESEL1",        "PROVVIGIONE"};
        for (int i = 0; i < 7; ++i)
            p.emplace_back(QString::fromLatin1(colonne[i]), s.eof() ? QVariant() : valore(s.field(i)));
        s.close();
        QStringList c;
        for (const auto& x : p) c << x.first;
        w.Esegui(TestoInserimento(QStringLiteral("LISTSCDTSCO"), c), p);
    });
    passo(QStringLiteral("Errore interno durante l'associazione del nuovo listino alle fasce coinvolte dai listini "
                         "raggruppati"),
          [&] {
              ParametriSql p;
              const QString in = elencoId(ids, p);
              ImpostaIstruzione(s,
                                QStringLiteral("SELECT IDLISTINO, IDFASCIA FROM FASCESCDT WHERE IDLISTINO IN (") + in +
                                    QStringLiteral(") ORDER BY IDLISTINO, IDFASCIA, NRIGA"),
                                p);
              // The rows are read in full before the first change: s is needed again for the
              // look-up in the loop, and the changes touch the very table being read.
              std::vector<std::pair<int, int>> righe;
              for (s.execQuery(); !s.eof(); s.next()) righe.emplace_back(s.field(0).asInteger(), s.field(1).asInteger());
              s.close();
              // Moves each band to the new list without entering it twice. With lists 4 and 7 both
              // in band 2 and new list 9, the row of 4 finds nothing on 9 and is moved; the row of
              // 7 then finds it and is deleted.
              for (const auto& [vecchio, fascia] : righe) {
                  // The band's look-up reads this transaction: the rows
                  // moved by the steps before are seen.
                  ImpostaIstruzione(s,
                                    QStringLiteral("SELECT FIRST 1 1 FROM FASCESCDT WHERE IDFASCIA = :FASCIA AND "
                                                   "IDLISTINO = :NUOVO"),
                                    {{QStringLiteral("FASCIA"), fascia}, {QStringLiteral("NUOVO"), nuovo}});
                  s.execQuery();
                  const bool giaSulNuovo = !s.eof();
                  s.close();
                  ParametriSql q{{QStringLiteral("FASCIA"), fascia}, {QStringLiteral("VECCHIO"), vecchio}};
                  if (giaSulNuovo) {
                      w.Esegui(QStringLiteral("DELETE FROM FASCESCDT WHERE IDFASCIA = :FASCIA AND IDLISTINO = :VECCHIO"), q);
                  } else {
                      q.emplace_back(QStringLiteral("NUOVO"), nuovo);
                      // This changes every row of the pair. If the old list was in the band twice,
                      // both rows move now, and the second pass deletes nothing.
                      w.Esegui(QStringLiteral("UPDATE FASCESCDT SET IDLISTINO = :NUOVO WHERE IDFASCIA = :FASCIA AND "
                                              "IDLISTINO = :VECCHIO"),
                               q);
                  }
              }
          });
    // Comes last because the steps above still read the old lists and their band rows.
    passo(QStringLiteral("Errore interno durante l'eliminazione dei listini che sono stati raggruppati"), [&] {
        ParametriSql p;
        const QString in = elencoId(ids, p);
        w.Esegui(QStringLiteral("DELETE FROM LISTSCDTSCO WHERE IDLISTSC IN (") + in + QLatin1Char(')'), p);
        w.Esegui(QStringLiteral("DELETE FROM LISTSC WHERE ID IN (") + in + QLatin1Char(')'), p);
        // Confirms all four steps together. Inside the step, a failure to confirm is reported with
        // this step's message as well.
        w.Conferma();
    });
    return nuovo;
}

} // namespace warf
