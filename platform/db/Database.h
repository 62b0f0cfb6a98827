#pragma once
// Firebird attachments and transactions over the fbclient object API.
//
// A plain path opens the file with the embedded engine; "server:path" (or
// "server/port:path") reaches a Firebird server. Texts travel as UTF-8.
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace Firebird {
class IAttachment;
class ITransaction;
}

namespace plat {

// A failure reported by the database: Firebird's error code (the first
// status code), the SQL code and the engine's text.
class DbError : public std::runtime_error {
public:
    DbError(const QString& text, long gdsCode = 0, int sqlCode = 0)
        : std::runtime_error(text.toStdString()), text_(text), gdsCode_(gdsCode), sqlCode_(sqlCode) {}
    const QString& text() const { return text_; }
    long gdsCode() const { return gdsCode_; }
    int sqlCode() const { return sqlCode_; }
    // A row held by another transaction (lock conflict, update conflict,
    // deadlock): what a no-wait transaction reports at once.
    bool isLockConflict() const;
private:
    QString text_;
    long gdsCode_;
    int sqlCode_;
};

// The user exception that a lock kept as a committed row raises (from a
// trigger or a procedure) when a row is written while another transaction
// holds it; its message names that transaction. Reported as the engine's
// own lock conflict, code and text ("lock conflict on no wait transaction",
// then the message), so that every caller telling a row in use from other
// failures tells this one the same way.
inline constexpr const char kLockRowException[] = "BLOCCO_OCCUPATO";

class Transaction;
class Statement;

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // The name handed to the client: a path, or server ":" path.
    QString databaseName;
    // Connection parameter lines, e.g. "user_name=SYSDBA", "password=...".
    QStringList params;
    int sqlDialect = 3;
    Transaction* defaultTransaction = nullptr;

    void connect();                     // throws DbError
    // Creates the database under databaseName (never over an existing file):
    // page size, dialect 3, default character set UTF8; stays connected.
    void create(int pageSize = 4096);
    void disconnect();                  // rolls back open transactions first
    bool connected() const { return att_ != nullptr; }

    Firebird::IAttachment* attachment() const;  // throws when not connected
    // Counts the attachments made: a statement prepared on an earlier one
    // is prepared again.
    quint64 attachmentNumber() const { return attachmentNumber_; }

    // The attachment's read-only, read-committed transaction, started at its
    // first use and kept open: the short reads of settings and layouts share
    // it instead of starting a transaction each. Every statement run in it
    // sees what others committed up to that moment; being read-only and read
    // committed it holds back no garbage collection. Never commit or roll it
    // back: it ends with the attachment (and starts again at the next use).
    // Throws when not connected.
    Transaction& readTransaction();
    // A statement of those short reads, on the read transaction, kept
    // prepared for the attachment's life: the next window reading the same
    // settings prepares nothing. For texts naming only settings, layout and
    // catalogue tables (a kept statement holds its tables in use); read it
    // to its end or close it before the same text is asked for again.
    // Throws when not connected.
    Statement& readStatement(const QString& sql);

    // Used by Transaction.
    void addTransaction(Transaction* t) { transactions_.insert(t); }
    void removeTransaction(Transaction* t) { transactions_.erase(t); }

signals:
    void beforeDisconnect();

private:
    QString paramValue(const QString& key) const;
    Firebird::IAttachment* att_ = nullptr;
    quint64 attachmentNumber_ = 0;
    std::set<Transaction*> transactions_;
    Transaction* read_ = nullptr;   // owned; see readTransaction
    std::map<QString, std::unique_ptr<Statement>> readStatements_;   // see readStatement
};

// Something bound to a transaction that must end (close its cursor) when
// the transaction ends with a hard commit or rollback.
class TransactionClient {
public:
    virtual ~TransactionClient() = default;
    virtual void transactionEnding() = 0;
};

class Transaction : public QObject {
    Q_OBJECT
public:
    explicit Transaction(Database* db = nullptr, QObject* parent = nullptr);
    ~Transaction() override;

    void setDatabase(Database* db);
    Database* database() const { return db_; }

    // Parameter lines as the callers write them: "isc_tpb_concurrency",
    // "isc_tpb_nowait", "read_committed", "rec_version", ... (with or without
    // the "isc_tpb_" prefix). Empty: the server's defaults.
    QStringList params;

    void start();
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    // Rolls back what it held and starts again, so that reads see what
    // others committed.
    void restart();
    bool inTransaction() const { return tra_ != nullptr; }
    void startIfNeeded() { if (!tra_) start(); }

    Firebird::ITransaction* handle() const;  // throws when not started

    void addClient(TransactionClient* c) { clients_.insert(c); }
    void removeClient(TransactionClient* c) { clients_.erase(c); }

    // Ends the transaction without raising (rollback), used on disconnect.
    void forceEnd();
    // The database is being destroyed: end and forget it.
    void databaseGone();

private:
    void endClients();
    Database* db_ = nullptr;
    Firebird::ITransaction* tra_ = nullptr;
    std::set<TransactionClient*> clients_;
};

// The parameter lines of a read-only, read-committed transaction: every
// statement (and every fetch of a cursor) sees what others committed up to
// that moment, and the engine holds back no garbage collection for it,
// however long it stays open with a cursor not read to its end. What lists,
// look-ups and answers a user scrolls read on; a write in it is refused.
QStringList readOnlyCommittedParams();

// Builds the transaction parameter block for the given lines; throws
// DbError for an unknown parameter.
QByteArray transactionParameterBlock(const QStringList& params);

} // namespace plat
