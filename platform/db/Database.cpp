/*
 * Opens and closes Firebird attachments, runs transactions on them and turns the engine's errors
 * into DbError. A Database holds one attachment and the set of transactions registered with it
 * through setDatabase; a Transaction holds the engine's handle and the set of clients that must
 * end before a hard commit or rollback. Disconnecting goes from the inside out: clients and
 * transactions, then the kept statements, then the attachment. A null att_ or tra_ is what marks a
 * database as not connected or a transaction as not started.
 */
#include "platform/db/Database.h"

#include "platform/db/FbApi.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionClients.h"

#include <ibase.h>
#include <iberror.h>

#include <vector>

extern "C" Firebird::IMaster* fb_get_master_interface();

namespace plat {

namespace fb {

Firebird::IMaster* master()
{
    // Fetched at the first call and kept for the life of the process; a local static is
    // initialised once even when threads make the first call together.
    static Firebird::IMaster* m = fb_get_master_interface();
    return m;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider* provider()
{
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

// Formats the whole status vector as text and takes the first error code from it, leaving 0 when
// the vector does not begin with isc_arg_gds. A user exception named kLockRowException is rebuilt
// as a lock conflict.
DbError toDbError(const Firebird::FbException& e)
{
    const Firebird::IStatus* st = e.getStatus();
    char buf[2048];
    util()->formatStatus(buf, sizeof buf, const_cast<Firebird::IStatus*>(st));
    const intptr_t* v = st->getErrors();
    long gds = 0;
    if (v && v[0] == isc_arg_gds) gds = long(v[1]);
    int sqlCode = int(isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(v)));
    const QString text = QString::fromUtf8(buf);
    if (gds == isc_except) {
        // "exception N", "-NAME", "-message", "-At trigger ...".
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The name is on the second line and the message on the third, so a shorter text stays a
        // plain error. "exception 7", "-BLOCCO_OCCUPATO", "-row in use" gives isc_lock_conflict,
        // SQL code -901 and a text ending in "-row in use".
        if (lines.size() > 2 && lines[1].trimmed() == QLatin1Char('-') + QLatin1String(kLockRowException))
            return DbError(QStringLiteral("lock conflict on no wait transaction\n") + lines[2].trimmed(), isc_lock_conflict,
                           -901);
    }
    return DbError(text, gds, sqlCode);
}

} // namespace fb

// Also true for the kLockRowException case, since toDbError gives it the code isc_lock_conflict.
bool DbError::isLockConflict() const
{
    return gdsCode_ == isc_lock_conflict || gdsCode_ == isc_update_conflict || gdsCode_ == isc_deadlock;
}

// ---------------------------------------------------------------- Database

Database::Database(QObject* parent) : QObject(parent) {}

Database::~Database()
{
    // An exception leaving a destructor would end the program, so whatever disconnect raises stops
    // here and the clean-up goes on.
    try {
        disconnect();
    } catch (...) {
    }
    // The statements point to read_ and go before it. Deleting read_ takes it off transactions_,
    // so the copy made below does not contain it.
    readStatements_.clear();
    delete read_;
    read_ = nullptr;
    std::vector<Transaction*> left(transactions_.begin(), transactions_.end());
    for (Transaction* t : left) t->databaseGone();
}

// The first line with the key wins. Keys are trimmed and compared without regard to case, values
// are kept as written. Only the first "=" splits: "password=a=b" gives "a=b". A missing key gives
// a null string.
QString Database::paramValue(const QString& key) const
{
    for (const QString& line : params) {
        int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
    }
    return QString();
}

Firebird::IAttachment* Database::attachment() const
{
    if (!att_) throw DbError(QStringLiteral("Database non connesso"));
    return att_;
}

namespace {
// Builds the parameters shared by connect and create. An empty user or password is left out of the
// block. The caller must dispose of the builder returned.
Firebird::IXpbBuilder* connectionParams(Firebird::ThrowStatusWrapper* st, const QString& user,
                                        const QString& password)
{
    Firebird::IXpbBuilder* dpb = fb::util()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    if (!user.isEmpty()) dpb->insertString(st, isc_dpb_user_name, user.toUtf8().constData());
    if (!password.isEmpty()) dpb->insertString(st, isc_dpb_password, password.toUtf8().constData());
    dpb->insertString(st, isc_dpb_lc_ctype, "UTF8");
    return dpb;
}
} // namespace

void Database::connect()
{
    // Connecting twice is harmless: the attachment already open is kept, even if databaseName or
    // params have changed since.
    if (att_) return;
    if (databaseName.trimmed().isEmpty()) throw DbError(QStringLiteral("Nome del database non indicato"));
    fb::guarded([&] {
        fb::Status st;
        Firebird::IXpbBuilder* dpb = connectionParams(&st, paramValue(QStringLiteral("user_name")),
                                                      paramValue(QStringLiteral("password")));
        dpb->insertInt(&st, isc_dpb_sql_dialect, sqlDialect);
        try {
            QByteArray name = databaseName.toUtf8();
            // Raised before the attempt, so a failed one uses up a number too; a number is never
            // shared by two attachments of this object.
            ++attachmentNumber_;
            att_ = fb::provider()->attachDatabase(&st, name.constData(), dpb->getBufferLength(&st),
                                                  dpb->getBuffer(&st));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
    });
}

// Unlike connect, it refuses when already connected, and it writes dialect 3 whatever sqlDialect
// says.
void Database::create(int pageSize)
{
    if (att_) throw DbError(QStringLiteral("Database già connesso"));
    fb::guarded([&] {
        fb::Status st;
        Firebird::IXpbBuilder* dpb = connectionParams(&st, paramValue(QStringLiteral("user_name")),
                                                      paramValue(QStringLiteral("password")));
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
        try {
            QByteArray name = databaseName.toUtf8();
            ++attachmentNumber_;
            att_ = fb::provider()->createDatabase(&st, name.constData(), dpb->getBufferLength(&st),
                                                  dpb->getBuffer(&st));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
    });
}

QStringList readOnlyCommittedParams()
{
    return QStringList{QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                       QStringLiteral("nowait")};
}

Transaction& Database::readTransaction()
{
    if (!att_) throw DbError(QStringLiteral("Database non connesso"));
    if (!read_) {
        // Its constructor registers it with this database, so disconnect ends it like the others.
        // The object outlives the disconnect, and startIfNeeded starts it on the next attachment.
        read_ = new Transaction(this);
        read_->params = readOnlyCommittedParams();
    }
    read_->startIfNeeded();
    return *read_;
}

// The exact text is the key, so two texts differing by one space are two statements. Asking for
// the same text again returns the same object with its parameters cleared, which is why two
// readers cannot use it at once.
Statement& Database::readStatement(const QString& sql)
{
    Transaction& tr = readTransaction();
    std::unique_ptr<Statement>& st = readStatements_[sql];
    if (!st) {
        st = std::make_unique<Statement>(this, &tr);
        st->setSql(sql);
    }
    st->clearParams();
    return *st;
}

void Database::disconnect()
{
    if (!att_) return;
    emit beforeDisconnect();
    // A copy, because ending a transaction ends its clients, and their code may add or remove
    // transactions while the loop runs.
    std::vector<Transaction*> open(transactions_.begin(), transactions_.end());
    for (Transaction* t : open) t->forceEnd();
    // Their handles belong to this attachment.
    readStatements_.clear();
    // Cleared before the detach, so the database counts as disconnected even when the detach
    // fails; the handle is then released instead.
    Firebird::IAttachment* a = att_;
    att_ = nullptr;
    try {
        fb::Status st;
        a->detach(&st);
    } catch (const Firebird::FbException&) {
        a->release();
    }
}

// ---------------------------------------------------------------- Transaction

QByteArray transactionParameterBlock(const QStringList& params)
{
    struct Item { const char* name; char code; };
    static const Item items[] = {
        {"consistency", isc_tpb_consistency}, {"concurrency", isc_tpb_concurrency},
        {"shared", isc_tpb_shared}, {"protected", isc_tpb_protected}, {"exclusive", isc_tpb_exclusive},
        {"wait", isc_tpb_wait}, {"nowait", isc_tpb_nowait}, {"read", isc_tpb_read},
        {"write", isc_tpb_write}, {"lock_read", isc_tpb_lock_read}, {"lock_write", isc_tpb_lock_write},
        {"verb_time", isc_tpb_verb_time}, {"commit_time", isc_tpb_commit_time},
        {"ignore_limbo", isc_tpb_ignore_limbo}, {"read_committed", isc_tpb_read_committed},
        {"autocommit", isc_tpb_autocommit}, {"rec_version", isc_tpb_rec_version},
        {"no_rec_version", isc_tpb_no_rec_version}, {"restart_requests", isc_tpb_restart_requests},
        {"no_auto_undo", isc_tpb_no_auto_undo},
    };
    // Each line that is not blank adds one byte after the version byte, in the order given:
    // "isc_tpb_read", " NoWait " gives version3, read, nowait. An empty list gives an empty block,
    // without even the version.
    QByteArray tpb;
    if (params.isEmpty()) return tpb;
    tpb.append(char(isc_tpb_version3));
    for (QString p : params) {
        p = p.trimmed().toLower();
        if (p.isEmpty()) continue;
        if (p.startsWith(QLatin1String("isc_tpb_"))) p = p.mid(8);
        bool found = false;
        for (const Item& it : items) {
            if (p == QLatin1String(it.name)) {
                tpb.append(it.code);
                found = true;
                break;
            }
        }
        if (!found) throw DbError(QStringLiteral("Parametro di transazione sconosciuto: %1").arg(p));
    }
    return tpb;
}

Transaction::Transaction(Database* db, QObject* parent) : QObject(parent) { setDatabase(db); }

Transaction::~Transaction()
{
    // idle_detail hears of the end first, while this object is still whole. The database is told
    // last, since ending the clients may still need it.
    idle_detail::destroyed(this);
    forceEnd();
    // A client whose end raised is still on the list: it forgets this one.
    const std::vector<TransactionClient*> rimasti(clients_.begin(), clients_.end());
    for (TransactionClient* c : rimasti) client_detail::transactionGone(this, c);
    clients_.clear();
    if (db_) db_->removeTransaction(this);
}

// Setting the same database does nothing. An active transaction cannot move, because its handle
// belongs to the attachment it was started on.
void Transaction::setDatabase(Database* db)
{
    if (db == db_) return;
    if (tra_) throw DbError(QStringLiteral("Impossibile cambiare database a una transazione attiva"));
    if (db_) db_->removeTransaction(this);
    db_ = db;
    if (db_) db_->addTransaction(this);
}

Firebird::ITransaction* Transaction::handle() const
{
    if (!tra_) throw DbError(QStringLiteral("Transazione non attiva"));
    return tra_;
}

void Transaction::start()
{
    if (tra_) throw DbError(QStringLiteral("La transazione è già attiva"));
    if (!db_) throw DbError(QStringLiteral("Transazione senza database"));
    // Built before the engine is called, so an unknown parameter raises with nothing started.
    QByteArray tpb = transactionParameterBlock(params);
    Firebird::IAttachment* att = db_->attachment();
    fb::guarded([&] {
        fb::Status st;
        tra_ = att->startTransaction(&st, unsigned(tpb.size()),
                                     reinterpret_cast<const unsigned char*>(tpb.constData()));
    });
    idle_detail::started(this);
}

namespace {

// Ends each client on the list when it began; `comeCapita`: a client whose
// end raises is passed over and the others still end.
void terminaClienti(const std::set<TransactionClient*>& clienti, bool comeCapita)
{
    // The list is walked on a copy because a client may take itself or others off while ending.
    // `clienti` stays the live set, and the test below asks it whether the pointer is still good.
    const std::vector<TransactionClient*> elenco(clienti.begin(), clienti.end());
    for (TransactionClient* c : elenco) {
        // Taken off by the end of one before it (destroyed by it, or closed).
        if (!clienti.count(c)) continue;
        if (!comeCapita) {
            c->transactionEnding();
            continue;
        }
        try {
            c->transactionEnding();
        } catch (...) {
        }
    }
}

} // namespace

void Transaction::endClients() { terminaClienti(clients_, false); }

// Clients end before the engine commits, and one that raises stops the commit. If the commit
// itself fails, tra_ is kept, so the caller can still roll back.
void Transaction::commit()
{
    // With no handle, a transaction that endsWhenIdle accepts has nothing to commit: its remaining
    // clients are ended and no error is raised.
    if (!tra_ && endsWhenIdle(*this)) return endClients();
    if (!tra_) throw DbError(QStringLiteral("Transazione non attiva"));
    endClients();
    fb::guarded([&] {
        fb::Status st;
        tra_->commit(&st);
    });
    tra_ = nullptr;
}

// The handle stays valid and the clients are not ended, so their cursors can go on being read.
void Transaction::commitRetaining()
{
    if (!tra_ && endsWhenIdle(*this)) return;
    if (!tra_) throw DbError(QStringLiteral("Transazione non attiva"));
    fb::guarded([&] {
        fb::Status st;
        tra_->commitRetaining(&st);
    });
    idle_detail::retained(this);
}

// Unlike a failed commit, a failed rollback leaves the transaction inactive: the handle is
// released and forgotten before the error is passed on, so start can be called again.
void Transaction::rollback()
{
    if (!tra_ && endsWhenIdle(*this)) return endClients();
    if (!tra_) throw DbError(QStringLiteral("Transazione non attiva"));
    endClients();
    Firebird::ITransaction* t = tra_;
    try {
        fb::guarded([&] {
            fb::Status st;
            t->rollback(&st);
        });
    } catch (...) {
        t->release();
        tra_ = nullptr;
        throw;
    }
    tra_ = nullptr;
}

void Transaction::rollbackRetaining()
{
    if (!tra_ && endsWhenIdle(*this)) return;
    if (!tra_) throw DbError(QStringLiteral("Transazione non attiva"));
    fb::guarded([&] {
        fb::Status st;
        tra_->rollbackRetaining(&st);
    });
    idle_detail::retained(this);
}

// If the rollback raises, nothing is started and the transaction stays inactive.
void Transaction::restart()
{
    if (tra_) rollback();
    else endClients();   // the queries kept from one that ended by itself
    start();
}

void Transaction::databaseGone()
{
    // Ended while db_ is still set, for clients that reach the database through it. With db_ null
    // afterwards, the destructor does not call a database that is gone.
    forceEnd();
    db_ = nullptr;
}

void Transaction::forceEnd()
{
    terminaClienti(clients_, true);   // the queries kept from one that ended by itself too
    if (!tra_) return;
    Firebird::ITransaction* t = tra_;
    // Forgotten before the rollback, so the transaction is inactive whatever the engine answers; a
    // handle it fails to roll back is released.
    tra_ = nullptr;
    try {
        fb::Status st;
        t->rollback(&st);
    } catch (const Firebird::FbException&) {
        t->release();
    }
}

} // namespace plat
