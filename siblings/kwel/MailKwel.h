#pragma once
// Mail of the report library: a message with attachments sent over SMTP
// (plain, STARTTLS when the server offers it, TLS on port 465; AUTH PLAIN or
// LOGIN when an account is given), or handed to the mail program.
// The account password is used on the connection only: it is never written
// to a file, a message or a log.
#include <QString>
#include <QStringList>

namespace kwel {

struct MessaggioMail {
    QStringList indirizzi;
    QString oggetto, corpo;
    QStringList allegati;
    QString mittenteNome, mittenteIndirizzo;
};

struct ContoSmtp {
    QString server;
    int porta = 25;
    QString utente, password;
};

// Waits for the server while the user interface keeps processing its
// events; false with the reason in `errore`.
bool InviaSmtp(const ContoSmtp& conto, const MessaggioMail& m, QString* errore, int attesaMs = 30000);
// The message as sent (headers and MIME body, CRLF lines, before
// dot-stuffing).
QByteArray ComponiMessaggio(const MessaggioMail& m);
// Starts the mail program (empty: xdg-email) composing the message.
bool ApriProgrammaMail(const QString& programma, const MessaggioMail& m, QString* errore);

} // namespace kwel
