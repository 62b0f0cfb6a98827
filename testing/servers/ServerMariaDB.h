#pragma once
// A local MariaDB server for the tests of the exports to a customer's
// database: Debian's mariadbd on 127.0.0.1 on a free port, its data in a
// temporary folder, with one database and one user whose password the
// server made up; stopped and its folder removed when the object ends.
// Not Avviato() when the server programs are not installed.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testing_support {

class ServerMariaDB {
public:
    ServerMariaDB();
    ~ServerMariaDB();
    ServerMariaDB(const ServerMariaDB&) = delete;
    ServerMariaDB& operator=(const ServerMariaDB&) = delete;

    bool Avviato() const { return avviato_; }
    // Whether the server programs are there (a server that is there but
    // does not start is a failure, not a reason to skip).
    bool Installato() const { return installato_; }
    // Why it did not start.
    const QString& Motivo() const { return motivo_; }

    quint16 Porta() const { return porta_; }
    QString Database() const { return QStringLiteral("commercio"); }
    QString Utente() const { return QStringLiteral("negozio"); }
    const QString& Password() const { return password_; }

    // Runs `sql` in the database as the administrator; the output rows,
    // tab-separated, one a line. An SQL failure fails the current test.
    QString Esegui(const QString& sql);

private:
    QTemporaryDir cartella_;
    std::unique_ptr<QProcess> server_;
    quint16 porta_ = 0;
    QString password_;
    QString motivo_;
    bool avviato_ = false;
    bool installato_ = false;
};

} // namespace testing_support
