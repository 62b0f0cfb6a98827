#pragma once
// Mail of the report library: a message with attachments sent over SMTP
// (plain, STARTTLS when the server offers it, TLS on port 465; AUTH PLAIN or
// LOGIN when an account is given, over an encrypted connection or to this
// machine only), or handed to the mail program.
// The account password is used on the connection only: it is never written
// to a file, a message or a log.
#include <QHostAddress>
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

// Whether the account's name and password may be sent on a connection: only
// when it is encrypted (STARTTLS or the encrypted port), or when the server
// is this machine (a loopback address), where nothing crosses a network.
bool CredenzialiInviabili(bool cifrata, const QHostAddress& server);

// Checks what goes into the commands and headers: an address, the sender's
// name or the subject holding a line break (or another control character)
// would add commands or headers of its own. False, with the reason in
// `errore`, for the first such value.
bool VerificaMessaggio(const MessaggioMail& m, QString* errore);

// Waits for the server while the user interface keeps processing its
// events; false with the reason in `errore`. A message that
// VerificaMessaggio refuses is not sent; the account is used only where
// CredenzialiInviabili allows it, otherwise nothing is sent and `errore`
// says why.
bool InviaSmtp(const ContoSmtp& conto, const MessaggioMail& m, QString* errore, int attesaMs = 30000);
// The message as sent (headers and MIME body, CRLF lines, before
// dot-stuffing).
QByteArray ComponiMessaggio(const MessaggioMail& m);
// Starts the mail program (empty: xdg-email) composing the message.
bool ApriProgrammaMail(const QString& programma, const MessaggioMail& m, QString* errore);

} // namespace kwel
