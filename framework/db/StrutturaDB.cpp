/*
 * Reads and changes the structure of an archive through the engine's RDB$ system tables, and
 * supplies the transactions, row counts and generator values used around it. Most catalogue reads
 * pass through onTransaction, which works inside the caller's transaction or opens a short one.
 * Raw type codes read by readColumns are then mapped to the fd or cs kinds, and the fd kinds back
 * to SQL text. Some functions turn a failure into false or -1 while others let the exception out,
 * so check which one you call. A set kept for the life of the process remembers what was already
 * verified on each archive.
 */
#include "framework/db/StrutturaDB.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <set>
#include <sys/stat.h>

#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

// Unquoted names are stored in upper case; other names are looked up as given.
QString catalogueName(const QString& name)
{
    const QString n = name.trimmed();
    // A plain name such as " Clienti " is looked up as CLIENTI; anything else keeps its case.
    return warf::isPlainIdentifier(n) ? n.toUpper() : n;
}

// Runs `work` on the given transaction (started when needed) or, when none
// is given, on a short transaction of its own that is committed afterwards.
template <typename F>
auto onTransaction(plat::Database& db, plat::Transaction* given, F work)
{
    if (given) {
        given->startIfNeeded();
        // The caller's transaction is left open, with neither commit nor rollback, even when work
        // throws; ending it is up to the caller.
        return work(*given);
    }
    plat::Transaction own(&db);
    own.start();
    try {
        // The result is stored before the commit, so work must return a value; ElencoTabelle
        // returns a dummy 0 for this reason.
        auto r = work(own);
        own.commit();
        return r;
    } catch (...) {
        own.forceEnd();
        throw;
    }
}

// The columns of a table with their types and key flag, in position order.
const QString& columnQuery()
{
    // The order of the selected columns is a contract with readColumns, which reads them by
    // position. Scales are stored as zero or negative numbers, hence ABS: -2 comes out as 2.
    // COALESCE turns the attributes that a type doesn't have into 0, and CHIAVE is 1 for a column
    // that belongs to the index behind the primary key.
    static const QString sql = QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME, COALESCE(F.RDB$FIELD_TYPE, 0) AS TIPO, "
        "COALESCE(F.RDB$FIELD_SUB_TYPE, 0) AS SOTTOTIPO, COALESCE(F.RDB$CHARACTER_LENGTH, 0) AS LUNGHEZZA, "
        "COALESCE(F.RDB$FIELD_PRECISION, 0) AS PRECISIONE, ABS(COALESCE(F.RDB$FIELD_SCALE, 0)) AS SCALA, "
        "CASE WHEN EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "WHERE RC.RDB$RELATION_NAME = RF.RDB$RELATION_NAME AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "AND S.RDB$FIELD_NAME = RF.RDB$FIELD_NAME) THEN 1 ELSE 0 END AS CHIAVE "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :TABELLA ORDER BY RF.RDB$FIELD_POSITION");
    return sql;
}

// One column as the catalogue describes it, with the type and subtype still as raw engine codes.
struct ColumnRow {
    QString nome;
    int tipo, sottotipo, lunghezza, precisione, scala;
    bool chiave;
};

// A table that doesn't exist gives an empty vector and no error; the callers take that as "not
// found".
std::vector<ColumnRow> readColumns(plat::Database& db, plat::Transaction& tr, const QString& table)
{
    std::vector<ColumnRow> rows;
    plat::Statement st(&db, &tr);
    st.setSql(columnQuery());
    st.setParam(QStringLiteral("TABELLA"), catalogueName(table));
    for (st.execQuery(); !st.eof(); st.next()) {
        rows.push_back(ColumnRow{st.field(0).asString().trimmed(), st.field(1).asInteger(), st.field(2).asInteger(),
                                 st.field(3).asInteger(), st.field(4).asInteger(), st.field(5).asInteger(),
                                 st.field(6).asInteger() == 1});
    }
    return rows;
}

// The count statement over a statement text: the text as a derived table,
// on lines of its own so that a closing line comment stays harmless.
QString countText(QString text)
{
    // A semicolon inside the derived table would be a syntax error. Trimming again after each cut
    // also handles spaces in between: "SELECT A FROM T; ;" becomes "SELECT A FROM T;" and then
    // "SELECT A FROM T".
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(';'))) text = text.left(text.size() - 1).trimmed();
    return QStringLiteral("SELECT COUNT(*) FROM (\n") + text + QStringLiteral("\n) CONTEGGIO_RIGHE");
}

// Counts on a second statement, so the source, which may be null, is neither executed nor moved.
qint64 countRows(plat::Database& db, plat::Transaction& tr, const QString& text, plat::Statement* source)
{
    plat::Statement st(&db, &tr);
    if (source) st.paramCheck = source->paramCheck;
    st.setSql(countText(text));
    if (source) {
        // The wrapped text has the same parameter names as the source, so the values are copied by
        // name and the count sees the same filter.
        for (const QString& n : source->paramNames()) st.setParam(n, source->param(n));
    }
    st.execQuery();
    // COUNT returns one row even for an empty set, so no row at all is a failure and must not pass
    // for zero.
    if (st.eof()) throw plat::DbError(QStringLiteral("Conteggio delle righe non riuscito"));
    qint64 n = st.field(0).asInt64();
    st.close();
    return n;
}

plat::Database& databaseOf(plat::Transaction& tr)
{
    if (!tr.database()) throw plat::DbError(QStringLiteral("Transazione senza database"));
    return *tr.database();
}

qint64 countStatement(plat::Statement& s)
{
    plat::Transaction* tr = s.transaction();
    if (!tr) throw plat::DbError(QStringLiteral("Istruzione senza transazione"));
    // The statement's own database comes first and the transaction's is the fallback; having
    // neither is an error.
    plat::Database* db = s.database() ? s.database() : tr->database();
    if (!db) throw plat::DbError(QStringLiteral("Istruzione senza database"));
    tr->startIfNeeded();
    return countRows(*db, *tr, s.sql(), &s);
}

} // namespace

// ============================================================ table-definition group

void TIBFieldDefs::Clear()
{
    // Only an owning list deletes its fields. CaricaDefinizioneTabella puts the same object in
    // Campi and in Chiavi, so two owning lists would delete it twice.
    if (possiede_)
        for (TIBFieldDef* d : items_) delete d;
    items_.clear();
}

void TIBTableDef::ElencoNomiCampi(QStringList& Lista) const
{
    // Names are appended; what Lista already holds stays.
    for (int i = 0; i < Campi.Count(); ++i) Lista << Campi[i]->Nome;
}

// The subtype matters for code 16 alone: (16, 2) gives fdDecimal and (16, 0) gives fdBigint. A
// code outside the list becomes fdNessuno, for which TipoSQLCampo refuses to produce a type.
quint8 TipoIBFieldDefDaRDB(int tipo, int sottotipo)
{
    switch (tipo) {
    case 7: return fdSmallint;
    case 8: return fdInteger;
    case 10: return fdFloat;
    case 12: return fdDate;
    case 13: return fdTime;
    case 14: return fdChar;
    case 16: return sottotipo == 2 ? fdDecimal : fdBigint;
    case 27: return fdDouble;
    case 35: return fdTimestamp;
    case 37: return fdVarchar;
    case 261: return fdBlobTesto;
    default: return fdNessuno;
    }
}

// The transaction comes back configured but not started, unlike that of AvviaTransazioneNoWait;
// the caller starts it.
std::unique_ptr<plat::Transaction> NuovaTransazioneNoWait(plat::Database& Database)
{
    auto tr = std::make_unique<plat::Transaction>(&Database);
    tr->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    return tr;
}

bool EsisteCampo(plat::Database& Database, const QString& Tabella, const QString& Campo,
                 plat::Transaction* Transazione)
{
    try {
        return onTransaction(Database, Transazione, [&](plat::Transaction& tr) {
            plat::Statement st(&Database, &tr);
            st.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                                     "WHERE RDB$RELATION_NAME = :TABELLA AND RDB$FIELD_NAME = :CAMPO"));
            st.setParam(QStringLiteral("TABELLA"), catalogueName(Tabella));
            st.setParam(QStringLiteral("CAMPO"), catalogueName(Campo));
            st.execQuery();
            bool found = !st.eof() && st.field(0).asInt64() > 0;
            st.close();
            return found;
        });
    } catch (...) {
        // An error gives false as well, so false means "not found or not readable".
        return false;
    }
}

// Checks and alters in one transaction, then commits while keeping it open, so the caller can go
// on using it. A column that is already there counts as success.
bool AggiungiCampoMancante(plat::Database& Database, plat::Transaction& Transazione, const QString& Tabella,
                           const QString& Campo, const QString& Tipo, bool* aggiunta)
{
    if (aggiunta) *aggiunta = false;
    bool ok = true;
    try {
        if (!Transazione.inTransaction()) Transazione.start();
        if (!EsisteCampo(Database, Tabella, Campo, &Transazione)) {
            plat::Statement st(&Database, &Transazione);
            // Names can't be statement parameters in an ALTER, so they are checked before they
            // enter the text. Tipo goes in as received and must be a complete SQL type.
            st.setSql(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                          .arg(warf::checkedIdentifier(Tabella), warf::checkedIdentifier(Campo), Tipo));
            st.execute();
            st.close();
            // Set when the ALTER has run but before the commit below, so read it together with the
            // return value.
            if (aggiunta) *aggiunta = true;
        }
    } catch (...) {
        ok = false;
    }
    try {
        // This runs after a failed attempt too, and ok then stays false whatever the commit does.
        if (Transazione.inTransaction()) Transazione.commitRetaining();
    } catch (...) {
        ok = false;
        // A rollback that fails as well is ignored: the result is already false.
        try { Transazione.rollbackRetaining(); } catch (...) {}
    }
    return ok;
}

// Gives the value after the step, or -1 on failure, an unusable name included. With the generator
// at 41, a Passo of 1 returns 42, while a Passo of 0 reads 41 without moving it.
qint64 IncrementaGeneratore(plat::Database& Database, const QString& Generatore, qint64 Passo)
{
    try {
        const QString gen = warf::checkedIdentifier(Generatore.trimmed());
        std::unique_ptr<plat::Transaction> tr = NuovaTransazioneNoWait(Database);
        tr->start();
        qint64 value = -1;
        try {
            plat::Statement st(&Database, tr.get());
            st.setSql(QStringLiteral("SELECT GEN_ID(") + gen + QStringLiteral(", ") + QString::number(Passo) +
                      QStringLiteral(") FROM RDB$DATABASE"));
            st.execQuery();
            if (!st.eof()) value = st.field(0).asInt64();
            st.close();
        } catch (...) {
            // The transaction is ended here before the outer handler turns the error into -1.
            tr->forceEnd();
            throw;
        }
        tr->rollback();  // a generator's advance is not undone
        return value;
    } catch (...) {
        return -1;
    }
}

qint64 ContaRigheSQL(const QStringList& Righe, plat::Transaction& Transazione)
{
    try {
        return ContaRecordSQL(Righe, Transazione);
    } catch (...) {
        return -1;
    }
}

// Returns null for a table without columns in the catalogue, but lets errors of the read reach the
// caller.
std::unique_ptr<TIBTableDef> CaricaDefinizioneTabella(plat::Database& Database, const QString& Tabella,
                                                      plat::Transaction* Transazione)
{
    std::vector<ColumnRow> rows = onTransaction(
        Database, Transazione, [&](plat::Transaction& tr) { return readColumns(Database, tr, Tabella); });
    if (rows.empty()) return nullptr;
    auto def = std::make_unique<TIBTableDef>();
    // The name is kept as the caller wrote it, while the column names come from the catalogue.
    def->Nome = Tabella;
    for (const ColumnRow& r : rows) {
        auto* f = new TIBFieldDef;
        f->Nome = r.nome;
        f->Tipo = TipoIBFieldDefDaRDB(r.tipo, r.sottotipo);
        f->Dimensione = qint16(r.lunghezza);
        f->Precisione = qint16(r.precisione);
        f->Scala = qint16(r.scala);
        def->Campi.Add(f);
        // Key columns are the same objects as in Campi, so a change made through one list shows in
        // the other. They follow the column order of the table, not the order within the key.
        if (r.chiave) def->Chiavi.Add(f);
    }
    return def;
}

// The way back from a kind to SQL text: fdDecimal with Precisione 18 and Scala 2 gives
// DECIMAL(18,2), fdVarchar with Dimensione 30 gives VARCHAR(30). For an unknown kind it returns
// false and empties Testo.
bool TipoSQLCampo(const TIBFieldDef& Definizione, QString& Testo)
{
    switch (Definizione.Tipo) {
    case fdSmallint: Testo = QStringLiteral("SMALLINT"); break;
    case fdInteger: Testo = QStringLiteral("INTEGER"); break;
    case fdFloat: Testo = QStringLiteral("FLOAT"); break;
    case fdDate: Testo = QStringLiteral("DATE"); break;
    case fdTime: Testo = QStringLiteral("TIME"); break;
    case fdChar: Testo = QStringLiteral("CHAR(%1)").arg(Definizione.Dimensione); break;
    case fdBigint: Testo = QStringLiteral("BIGINT"); break;
    case fdDouble: Testo = QStringLiteral("DOUBLE PRECISION"); break;
    case fdTimestamp: Testo = QStringLiteral("TIMESTAMP"); break;
    case fdVarchar: Testo = QStringLiteral("VARCHAR(%1)").arg(Definizione.Dimensione); break;
    case fdBlobTesto: Testo = QStringLiteral("BLOB sub_type text"); break;
    case fdDecimal:
        Testo = QStringLiteral("DECIMAL(%1,%2)").arg(Definizione.Precisione).arg(Definizione.Scala);
        break;
    default: Testo.clear(); return false;
    }
    return true;
}

bool DefinizioneSQLCampo(const TIBFieldDef& Definizione, QString& Testo)
{
    QString tipo;
    if (!TipoSQLCampo(Definizione, tipo)) {
        Testo.clear();
        return false;
    }
    // The name is copied unchecked, giving for example "PREZZO DECIMAL(18,2)".
    Testo = Definizione.Nome + QLatin1Char(' ') + tipo;
    return true;
}

void AggiungiCampoTabella(plat::Database& Database, const QString& Tabella, const TIBFieldDef& Definizione,
                          plat::Transaction& Transazione)
{
    QString tipo;
    // A kind without SQL text ends the call silently, before the transaction is touched.
    if (!TipoSQLCampo(Definizione, tipo)) return;
    const QString table = warf::checkedIdentifier(Tabella.trimmed());
    const QString column = warf::checkedIdentifier(Definizione.Nome.trimmed());
    Transazione.startIfNeeded();
    plat::Statement st(&Database, &Transazione);
    st.setSql(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + column + QLatin1Char(' ') + tipo);
    // Nothing is committed here: the new column becomes final when the caller commits Transazione.
    st.execQuery();
}

qint64 ContaRigheIBSQL(plat::Statement& Istruzione)
{
    try {
        return countStatement(Istruzione);
    } catch (...) {
        // The form of ContaRecordIBSQL that doesn't throw; -1 can't be mistaken for a count.
        return -1;
    }
}

// ============================================================ utility group

int TCampoSQLList::IndiceDi(const QString& Nome) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->Nome == Nome) return int(i);
    return -1;
}

TCampoSQL& TCampoSQLList::NuovoCampo()
{
    // Each field is allocated on its own, so the returned reference stays valid while the list
    // grows, until its element is removed.
    items_.push_back(std::make_unique<TCampoSQL>());
    return *items_.back();
}

QStringList ParametriTransazioneTesto(const TParametriTransazione& Insieme)
{
    static const char* const names[] = {
        "consistency", "concurrency", "shared", "protected", "exclusive", "wait", "nowait",
        "read", "write", "lock_read", "lock_write", "verb_time", "commit_time", "ignore_limbo",
        "read_committed", "autocommit", "rec_version", "no_rec_version", "restart_requests", "no_auto_undo",
    };
    QStringList lines;
    // Bits count from 1 and the array from 0, so bit 2 takes names[1] and gives
    // isc_tpb_concurrency.
    for (int bit : Insieme) {  // std::set keeps bit order
        // The range matches the 20 names above; anything else would index outside the array.
        if (bit < 1 || bit > 20)
            throw plat::DbError(QStringLiteral("Parametro di transazione non valido: %1").arg(bit));
        lines << QStringLiteral("isc_tpb_") + QLatin1String(names[bit - 1]);
    }
    return lines;
}

void ImpostaParametriTransazione(plat::Transaction& Transazione, const TParametriTransazione& Insieme)
{
    // The text is built first, so an invalid bit throws before the running transaction is rolled
    // back or its parameters change.
    const QStringList lines = ParametriTransazioneTesto(Insieme);
    // The engine takes the parameters when a transaction starts, so an open one is ended here and
    // its uncommitted work is lost. The caller has to start it again.
    if (Transazione.inTransaction()) Transazione.rollback();
    Transazione.params = lines;
}

std::unique_ptr<plat::Transaction> AvviaTransazione(plat::Database& Database, const TParametriTransazione& Insieme)
{
    auto tr = std::make_unique<plat::Transaction>(&Database);
    ImpostaParametriTransazione(*tr, Insieme);
    tr->start();
    return tr;
}

std::unique_ptr<plat::Transaction> AvviaTransazioneNoWait(plat::Database& Database)
{
    return AvviaTransazione(Database, {tpConcurrency, tpNowait});
}

std::unique_ptr<plat::Transaction> AvviaTransazioneReadCommitted(plat::Database& Database)
{
    // Each statement sees what others have committed up to then, and rec_version makes it read the
    // last committed version of a row that has a pending change.
    return AvviaTransazione(Database, {tpReadCommitted, tpRecVersion});
}

namespace {
// The query must take the name as :NOME and return a count in its first column. Errors go on to
// the caller, unlike in EsisteCampo, so an unreadable catalogue isn't reported as a missing
// object.
bool existsIn(plat::Database& db, plat::Transaction* tr, const QString& sql, const QString& name)
{
    return onTransaction(db, tr, [&](plat::Transaction& t) {
        plat::Statement st(&db, &t);
        st.setSql(sql);
        st.setParam(QStringLiteral("NOME"), catalogueName(name));
        st.execQuery();
        bool found = !st.eof() && st.field(0).asInt64() > 0;
        st.close();
        return found;
    });
}
} // namespace

bool EsisteTabella(const QString& Tabella, plat::Database& Database, plat::Transaction* Transazione)
{
    // RDB$RELATIONS lists views along with tables, so a view of that name is found too.
    return existsIn(Database, Transazione,
                    QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"), Tabella);
}

bool EsisteGeneratore(const QString& Generatore, plat::Database& Database, plat::Transaction* Transazione)
{
    return existsIn(Database, Transazione,
                    QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NOME"),
                    Generatore);
}

namespace {

std::set<QString>& accertati()
{
    // Created at first use and shared by the whole process. Nothing here removes a key, so the key
    // itself must change when the archive does.
    static std::set<QString> s;
    return s;
}

QString chiaveAccertato(const plat::Database& db, const QString& cosa)
{
    QString chiave = cosa + QLatin1Char('|') + db.databaseName;
    struct stat st {};
    // Device and inode join the path, as in "SEMAFORI|/dati/a.fdb|2049:131", so a file recreated
    // under the same path normally gets a new key and is checked again. When stat fails, for
    // instance on a remote name, the path alone identifies the archive.
    if (::stat(QFile::encodeName(db.databaseName).constData(), &st) == 0)
        chiave += QStringLiteral("|%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
    return chiave;
}

} // namespace

bool AccertatoSuArchivio(const plat::Database& db, const QString& cosa)
{
    return accertati().count(chiaveAccertato(db, cosa)) > 0;
}

void AnnotaAccertatoSuArchivio(const plat::Database& db, const QString& cosa)
{
    // To be called after the check or the creation has succeeded, with the same text in cosa that
    // AccertatoSuArchivio receives.
    accertati().insert(chiaveAccertato(db, cosa));
}

// Creates something that another client may be creating at the same moment. A failed crea is
// forgiven if the object then turns up; an error of the first esiste goes straight to the caller.
void CreaSeManca(const std::function<bool()>& esiste, const std::function<void()>& crea)
{
    if (esiste()) return;
    try {
        crea();
    } catch (...) {
        // The other creator's transaction may still be committing.
        for (int tentativo = 0; tentativo < 20; ++tentativo) {
            try {
                // An error of the check counts as "not there yet" and uses up one attempt.
                if (esiste()) return;
            } catch (...) {
            }
            // Twenty pauses of 50 ms make about one second in which the calling thread is blocked.
            QThread::msleep(50);
        }
        // The inner handlers are finished by now, so this throws the original error of crea again
        // and not one from the checks.
        throw;
    }
}

// Differs from IncrementaGeneratore in that it can run inside the caller's transaction and throws
// on failure. The step isn't undone if that transaction is rolled back later.
qint64 ValoreGenID(const QString& Generatore, plat::Database& Database, qint64 Passo, plat::Transaction* Transazione)
{
    const QString gen = warf::checkedIdentifier(Generatore.trimmed());
    return onTransaction(Database, Transazione, [&](plat::Transaction& tr) {
        plat::Statement st(&Database, &tr);
        st.setSql(QStringLiteral("SELECT GEN_ID(") + gen + QStringLiteral(", ") + QString::number(Passo) +
                  QStringLiteral(") FROM RDB$DATABASE"));
        st.execQuery();
        if (st.eof()) throw plat::DbError(QStringLiteral("Generatore %1 non letto").arg(gen));
        qint64 v = st.field(0).asInt64();
        st.close();
        return v;
    });
}

void ElencoTabelleTr(QStringList& Lista, plat::Database& Database, plat::Transaction& Transazione)
{
    Transazione.startIfNeeded();
    plat::Statement st(&Database, &Transazione);
    // The '$' filter leaves out the system tables and with them any other name containing that
    // sign. Views are listed too, and the names are appended to Lista.
    st.setSql(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                             "WHERE RDB$RELATION_NAME NOT CONTAINING '$' ORDER BY RDB$RELATION_NAME"));
    for (st.execQuery(); !st.eof(); st.next()) Lista << st.field(0).asString().trimmed();
}

void ElencoTabelle(QStringList& Lista, plat::Database& Database)
{
    onTransaction(Database, nullptr, [&](plat::Transaction& tr) {
        ElencoTabelleTr(Lista, Database, tr);
        return 0;
    });
}

qint64 ContaRecordSQL(const QStringList& Righe, plat::Transaction& Transazione)
{
    plat::Database& db = databaseOf(Transazione);
    Transazione.startIfNeeded();
    // Joining with line breaks keeps a "--" comment confined to its own line. The transaction is
    // started if needed and then left open.
    return countRows(db, Transazione, Righe.join(QLatin1Char('\n')), nullptr);
}

qint64 ContaRecordIBSQL(plat::Statement& Istruzione) { return countStatement(Istruzione); }

bool CaricaCampiTabella(const QString& Tabella, plat::Database& Database, TCampoSQLList& Lista,
                        plat::Transaction* Transazione)
{
    // Cleared before anything else, so a false result or an exception leaves no fields of a
    // previous table.
    Lista.Clear();
    if (Tabella.trimmed().isEmpty()) return false;
    std::vector<ColumnRow> rows = onTransaction(
        Database, Transazione, [&](plat::Transaction& tr) { return readColumns(Database, tr, Tabella); });
    if (rows.empty()) return false;
    for (const ColumnRow& r : rows) {
        TCampoSQL& c = Lista.NuovoCampo();
        // Names are cut to 31 characters: one of 40 keeps its first 31, and IndiceDi then finds it
        // only by the shortened form.
        c.Nome = r.nome.left(31);
        c.Tipo = TipoCampoSQLDaRDB(r.tipo, r.sottotipo);
        c.Lunghezza = qint16(r.lunghezza);
        c.Precisione = quint8(r.precisione);
        c.Scala = quint8(r.scala);
        c.ChiavePrimaria = r.chiave;
    }
    return true;
}

// Gives a column type able to hold a dataset field. The engine accepts no zero length, so a text
// of size 0 becomes VARCHAR(1). Numeric fields get 18 digits whatever their own precision, so a
// scale of 2 gives NUMERIC(18,2), and kinds not listed end up as BLOB.
QString TipoSQLDaCampoDataset(const plat::FieldDef& d)
{
    using plat::FieldType;
    switch (d.type) {
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(std::max(1, d.size));
    case FieldType::FixedText: return QStringLiteral("CHAR(%1)").arg(std::max(1, d.size));
    case FieldType::SmallInt: return QStringLiteral("SMALLINT");
    case FieldType::Integer: case FieldType::AutoInc: return QStringLiteral("INTEGER");
    case FieldType::BigInt: return QStringLiteral("BIGINT");
    case FieldType::Float: return QStringLiteral("FLOAT");
    case FieldType::Double: return QStringLiteral("DOUBLE PRECISION");
    case FieldType::Numeric: return QStringLiteral("NUMERIC(18,%1)").arg(d.scale);
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Time: return QStringLiteral("TIME");
    case FieldType::Timestamp: return QStringLiteral("TIMESTAMP");
    case FieldType::Memo: return QStringLiteral("BLOB SUB_TYPE TEXT");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    default: return QStringLiteral("BLOB");
    }
}

// Single and double precision merge into csFloat here, while TipoCampoSQLDaRDB keeps csDouble
// apart, so the same DOUBLE PRECISION column can have two kinds depending on the source.
quint8 TipoCampoSQLDaFieldType(plat::FieldType tipo)
{
    using plat::FieldType;
    switch (tipo) {
    case FieldType::Integer:
    case FieldType::AutoInc: return csInteger;
    case FieldType::BigInt: return csBigint;
    case FieldType::SmallInt: return csSmallint;
    // The dataset's floating types (single and double) are the "float" kind.
    case FieldType::Float:
    case FieldType::Double: return csFloat;
    case FieldType::Date: return csDate;
    case FieldType::Time: return csTime;
    case FieldType::Numeric: return csDecimal;
    case FieldType::Timestamp: return csTimestamp;
    case FieldType::Text: return csVarchar;
    case FieldType::Memo:
    case FieldType::Blob: return csBlob;
    default: return csAltro;
    }
}

// The counterpart of TipoIBFieldDefDaRDB for the cs kinds: (16, 2) gives csDecimal, any other
// subtype of 16 csBigint. An unknown code becomes csAltro, so a table with such a column still
// loads in full.
quint8 TipoCampoSQLDaRDB(int tipo, int sottotipo)
{
    switch (tipo) {
    case 8: return csInteger;
    case 16: return sottotipo == 2 ? csDecimal : csBigint;
    case 7: return csSmallint;
    case 10: return csFloat;
    case 12: return csDate;
    case 13: return csTime;
    case 35: return csTimestamp;
    case 37: return csVarchar;
    case 14: return csChar;
    case 27: return csDouble;
    case 261: return csBlob;
    default: return csAltro;
    }
}
