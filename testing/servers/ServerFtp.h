#pragma once
// A local FTP service for the tests of the programs that transfer files:
// Debian's python3-pyftpdlib run as a child process on 127.0.0.1 and a free
// port, one user with a password on a root folder the test gives (its
// files are the remote files). Ends with the object.
#include <QProcess>
#include <QString>

namespace testing_support {

class ServerFtp {
public:
    struct Opzioni {
        // An empty folder is listed with "550 No files found." instead of
        // an empty list.
        bool nessunFile550 = false;
        // A folder outside the root: once a file is sent, the file of its
        // name there is appended to it (the partner still writing it).
        QString resti;
        // TLS offered with a certificate for 127.0.0.1 written to this
        // file (a PEM file the clients check the server against); with
        // `soloTls` the login and the transfers need it.
        QString certificato;
        bool soloTls = false;
        // That port instead of a free one (0 from Porta() when it is taken).
        quint16 porta = 0;
        // The password given is "sha256:SALT:DIGEST" (ImprontaPassword): the
        // service takes a password whose digest it is.
        bool impronta = false;
    };
    ServerFtp(const QString& utente, const QString& password, const QString& radice, Opzioni opzioni);
    ServerFtp(const QString& utente, const QString& password, const QString& radice)
        : ServerFtp(utente, password, radice, Opzioni{}) {}
    ~ServerFtp();
    ServerFtp(const ServerFtp&) = delete;
    ServerFtp& operator=(const ServerFtp&) = delete;

    // 0 when the service did not start (its output in Errori()).
    quint16 Porta() const { return porta_; }
    // "127.0.0.1:<port>", the host as the FTP clients take it.
    QString Host() const;
    QString Errori() const { return errori_; }

    // "sha256:SALT:DIGEST", all hexadecimal: the SHA-256 of the salt's
    // bytes followed by the password's UTF-8 bytes.
    static QString ImprontaPassword(const QByteArray& sale, const QString& password);

private:
    QProcess processo_;
    quint16 porta_ = 0;
    QString errori_;
};

} // namespace testing_support
