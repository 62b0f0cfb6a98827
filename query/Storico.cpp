/*
 * Saves, reads, compares and deletes query rows and answer layouts under a pair of codes, and
 * copies an answer into a table. The saves and the delete run inside unita, which turns a database
 * error into false plus a text; the readers and the copy let the error reach the caller. Each
 * function works on the caller's transaction, starting it if needed and keeping it open after a
 * commit. The comparison expects both lists in the same row order, which the readers get from
 * their ORDER BY.
 */
#include "query/Storico.h"

#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

const char* const kTabStoInt = "STOINT";
const char* const kTabStoAsp = "STOASP";

namespace {

// These limits mirror the VARCHAR(27) and VARCHAR(255) columns declared in DichiaraSchemaQuery;
// change both together, or the length checks stop matching the tables.
constexpr int kLunghezzaNome = 27;
constexpr int kLunghezzaCondizione = 255;

QString tabella(const char* nome) { return delimitedIdentifier(QString::fromLatin1(nome)); }

void codici(plat::Statement& s, int c1, double c2)
{
    s.setParam(QStringLiteral("C1"), c1);
    s.setParam(QStringLiteral("C2"), c2);
}

// Expects t already delimited, since it goes into the text as it is. It does not commit, so that a
// save can put its inserts in the same unit.
void elimina(plat::Database& db, plat::Transaction& tr, const QString& t, int c1, double c2)
{
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("DELETE FROM ") + t + QLatin1Char('\n') + WhereCodiciStorico());
    codici(s, c1, c2);
    s.execute();
}

// Runs `lavoro` as one unit of work: committed (retaining) when it ends,
// rolled back when it raises.
template <class F> bool unita(plat::Transaction& tr, QString& errore, F&& lavoro)
{
    // Only plat::DbError is turned into false; an exception of another type passes through without
    // the rollback below.
    try {
        tr.startIfNeeded();
        lavoro();
        tr.commitRetaining();
        return true;
    } catch (const plat::DbError& e) {
        // The text is taken before the rollback, so the caller sees the first error even if
        // rolling back fails too.
        errore = e.text();
    }
    try {
        if (tr.inTransaction()) tr.rollbackRetaining();
    } catch (const plat::DbError&) {
        tr.forceEnd();
    }
    return false;
}

} // namespace

void DichiaraSchemaQuery(Schema& s)
{
    TableDecl& i = s.table(QString::fromLatin1(kTabStoInt));
    i.columns = {{QStringLiteral("CODICE1"), QStringLiteral("INTEGER"), true},
                 {QStringLiteral("CODICE2"), QStringLiteral("FLOAT"), true},
                 {QStringLiteral("NUMERO"), QStringLiteral("INTEGER"), true},
                 {QStringLiteral("NOME"), QStringLiteral("VARCHAR(27)")},
                 {QStringLiteral("MOSTRA"), QStringLiteral("INTEGER")},
                 {QStringLiteral("CONDIZIONE"), QStringLiteral("VARCHAR(255)")}};
    // The row number is part of the key, so two rows with the same NUMERO in one save make the
    // insert fail, and unita then brings back the earlier rows.
    i.primaryKey = {QStringLiteral("CODICE1"), QStringLiteral("CODICE2"), QStringLiteral("NUMERO")};
    i.primaryKeyName = QStringLiteral("STOINT_CHIAVEPRIMARIA");
    TableDecl& a = s.table(QString::fromLatin1(kTabStoAsp));
    a.columns = {{QStringLiteral("CODICE1"), QStringLiteral("INTEGER"), true},
                 {QStringLiteral("CODICE2"), QStringLiteral("FLOAT"), true},
                 {QStringLiteral("NCAMPO"), QStringLiteral("INTEGER"), true},
                 {QStringLiteral("NOMECAMPO"), QStringLiteral("VARCHAR(27)")},
                 {QStringLiteral("DIM"), QStringLiteral("INTEGER")},
                 {QStringLiteral("VIS"), QStringLiteral("INTEGER")},
                 {QStringLiteral("POS"), QStringLiteral("INTEGER")},
                 {QStringLiteral("RAGGRUPPA"), QStringLiteral("INTEGER")}};
    a.primaryKey = {QStringLiteral("CODICE1"), QStringLiteral("CODICE2"), QStringLiteral("NCAMPO")};
    a.primaryKeyName = QStringLiteral("STOASP_CHIAVEPRIMARIA");
}

// The marks C1 and C2 are the names codici binds; rename them in both places and in the INSERT
// texts.
QString WhereCodiciStorico() { return QStringLiteral("WHERE (Codice1=:C1)AND\n(Codice2=:C2)"); }

// Fifteen significant digits keep whole numbers of up to 15 digits free of an exponent: 2001 gives
// "2001", while 1e15 gives "1e+15", which LeggiNumeroCatena still reads.
QString TestoNumeroCatena(double numero) { return QString::number(numero, 'g', 15); }

double LeggiNumeroCatena(const QString& testo)
{
    // A decimal comma is accepted: " 12,5 " becomes 12.5. Text such as "1.234,5" turns into
    // "1.234.5", fails to convert and gives 0, as does empty text, so 0 can also mean unreadable.
    QString t = testo.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

std::vector<TRigaQuery> LeggiRigheStorico(plat::Database& db, plat::Transaction& tr, int c1, double c2)
{
    tr.startIfNeeded();
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT NUMERO, NOME, MOSTRA, CONDIZIONE FROM ") + tabella(kTabStoInt) + QLatin1Char('\n') +
             WhereCodiciStorico() + QStringLiteral("\nORDER BY CODICE1,CODICE2,NUMERO"));
    codici(s, c1, c2);
    s.execQuery();
    // Fields are taken by position, so the SELECT list and the member order of TRigaQuery must
    // stay in step. Codes with nothing saved give an empty vector.
    std::vector<TRigaQuery> r;
    for (; !s.eof(); s.next())
        r.push_back({s.field(0).asInteger(), s.field(1).asString(), s.field(2).asInteger(), s.field(3).asString()});
    return r;
}

std::vector<TRigaAspetto> LeggiAspettoStorico(plat::Database& db, plat::Transaction& tr, int c1, double c2)
{
    tr.startIfNeeded();
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT NCAMPO, NOMECAMPO, DIM, VIS, POS, RAGGRUPPA FROM ") + tabella(kTabStoAsp) +
             QLatin1Char('\n') + WhereCodiciStorico() + QStringLiteral("\nORDER BY CODICE1,CODICE2,NCAMPO"));
    codici(s, c1, c2);
    s.execQuery();
    std::vector<TRigaAspetto> r;
    for (; !s.eof(); s.next())
        r.push_back({s.field(0).asInteger(), s.field(1).asString(), s.field(2).asInteger(), s.field(3).asInteger(),
                     s.field(4).asInteger(), s.field(5).asInteger()});
    return r;
}

bool SalvaRigheStorico(plat::Database& db, plat::Transaction& tr, const std::vector<TRigaQuery>& righe, int c1,
                       double c2, QString& errore)
{
    // All rows are checked before the delete, so a refusal touches nothing. A name of 27
    // characters passes and one of 28 is refused.
    for (const TRigaQuery& r : righe) {
        if (r.Nome.size() > kLunghezzaNome) {
            errore = QStringLiteral("Impossibile salvare la query nello storico: il nome della riga %1 supera %2 caratteri")
                         .arg(r.Numero).arg(kLunghezzaNome);
            return false;
        }
        if (r.Condizione.size() > kLunghezzaCondizione) {
            errore = QStringLiteral("Impossibile salvare la query nello storico: la condizione della riga %1 supera %2 "
                                    "caratteri; accorciarla e salvare di nuovo")
                         .arg(r.Numero).arg(kLunghezzaCondizione);
            return false;
        }
    }
    return unita(tr, errore, [&] {
        // The old rows go first because the new ones reuse their keys. With an empty list only the
        // delete runs, so the save clears what these codes held.
        elimina(db, tr, tabella(kTabStoInt), c1, c2);
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("INSERT INTO ") + tabella(kTabStoInt) +
                 QStringLiteral(" (CODICE1, CODICE2, NUMERO, NOME, MOSTRA, CONDIZIONE) VALUES (:C1, :C2, :NUMERO, :NOME, "
                                ":MOSTRA, :CONDIZIONE)"));
        for (const TRigaQuery& r : righe) {
            codici(s, c1, c2);
            s.setParam(QStringLiteral("NUMERO"), r.Numero);
            s.setParam(QStringLiteral("NOME"), r.Nome);
            s.setParam(QStringLiteral("MOSTRA"), r.Mostra);
            s.setParam(QStringLiteral("CONDIZIONE"), r.Condizione);
            s.execute();
        }
    });
}

bool SalvaAspettoStorico(plat::Database& db, plat::Transaction& tr, const std::vector<TRigaAspetto>& righe, int c1,
                         double c2, QString& errore)
{
    // Same check as for the query rows, but the message names the field instead of its row number.
    for (const TRigaAspetto& r : righe)
        if (r.NomeCampo.size() > kLunghezzaNome) {
            errore = QStringLiteral("Impossibile salvare l'aspetto nello storico: il nome del campo %1 supera %2 caratteri")
                         .arg(r.NomeCampo).arg(kLunghezzaNome);
            return false;
        }
    return unita(tr, errore, [&] {
        elimina(db, tr, tabella(kTabStoAsp), c1, c2);
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("INSERT INTO ") + tabella(kTabStoAsp) +
                 QStringLiteral(" (CODICE1, CODICE2, NCAMPO, NOMECAMPO, DIM, VIS, POS, RAGGRUPPA) VALUES (:C1, :C2, "
                                ":NCAMPO, :NOMECAMPO, :DIM, :VIS, :POS, :RAGGRUPPA)"));
        for (const TRigaAspetto& r : righe) {
            codici(s, c1, c2);
            s.setParam(QStringLiteral("NCAMPO"), r.NCampo);
            s.setParam(QStringLiteral("NOMECAMPO"), r.NomeCampo);
            s.setParam(QStringLiteral("DIM"), r.Dim);
            s.setParam(QStringLiteral("VIS"), r.Vis);
            s.setParam(QStringLiteral("POS"), r.Pos);
            s.setParam(QStringLiteral("RAGGRUPPA"), r.Raggruppa);
            s.execute();
        }
    });
}

bool EliminaStorico(plat::Database& db, plat::Transaction& tr, const QString& t, int c1, double c2, QString& errore)
{
    // The name is delimited here because elimina does not do it; passing an already delimited name
    // would quote it twice.
    return unita(tr, errore, [&] { elimina(db, tr, delimitedIdentifier(t), c1, c2); });
}

void CopiaRispostaInTabella(plat::Database& db, plat::Transaction& tr, const QString& tabella,
                            const std::vector<plat::FieldDef>& colonne, const QStringList& righeSql)
{
    const QString ident = delimitedIdentifier(tabella);
    tr.startIfNeeded();
    if (EsisteTabella(tabella, db, &tr)) {
        try {
            plat::Statement d(&db, &tr);
            d.setSql(QStringLiteral("DROP TABLE ") + ident);
            d.execute();
            // The drop is committed on its own, so a later failure to create or fill does not
            // bring the old table back.
            tr.commitRetaining();
        } catch (const plat::DbError&) {
            // A failed drop is not reported here; if the old table is still there, the CREATE
            // below fails on its name and that error reaches the caller.
            tr.rollbackRetaining();
        }
    }
    try {
        QStringList definizioni;
        for (const plat::FieldDef& c : colonne)
            definizioni << delimitedIdentifier(c.name) + QLatin1Char(' ') + TipoSQLDaCampoDataset(c);
        // Raised as a DbError so that it takes the same rollback and rethrow as a failing
        // statement.
        if (definizioni.isEmpty()) throw plat::DbError(QStringLiteral("La risposta non ha colonne da memorizzare"));
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("CREATE TABLE ") + ident + QStringLiteral(" (") + definizioni.join(QStringLiteral(", ")) +
                 QLatin1Char(')'));
        s.execute();
        // Committed before the fill, so a failing INSERT undoes only itself and leaves the new
        // table empty.
        tr.commitRetaining();
        plat::Statement i(&db, &tr);
        // The lines are the user's own statement, where a colon may stand in a literal such as
        // '10:30' and must not be taken for a parameter. The INSERT names no columns, so the
        // statement has to yield them in the number and order of colonne.
        i.paramCheck = false;
        i.setSql(QStringLiteral("INSERT INTO ") + ident + QLatin1Char('\n') + righeSql.join(QLatin1Char('\n')));
        i.execute();
        tr.commitRetaining();
    } catch (const plat::DbError&) {
        if (tr.inTransaction()) tr.rollbackRetaining();
        throw;
    }
}

bool RigheStoricoDiverse(const std::vector<TRigaQuery>& d, const std::vector<TRigaQuery>& s)
{
    // Nothing saved counts as different even when the definition is empty too. The size test also
    // keeps the index below valid for both lists.
    if (s.empty() || s.size() != d.size()) return true;
    // Rows are matched by place, so the same two rows in swapped order count as different, and so
    // do names that differ only in case.
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i].Numero != s[i].Numero || d[i].Nome != s[i].Nome || d[i].Mostra != s[i].Mostra ||
            d[i].Condizione != s[i].Condizione)
            return true;
    return false;
}

} // namespace warf
