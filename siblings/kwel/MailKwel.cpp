/*
 * Composes a mail message and either sends it over SMTP or hands its parts to a mail program. Both
 * ways begin with VerificaMessaggio, because addresses, sender and subject end up in commands,
 * headers or program arguments. InviaSmtp then follows a fixed order on one socket: greeting,
 * EHLO, optional STARTTLS, optional login, sender, recipients, and the text built by
 * ComponiMessaggio. Sessione reads one complete reply per command, and its last reply supplies the
 * server's words for the error text.
 */
#include "siblings/kwel/MailKwel.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTimer>
#include <QUuid>

namespace kwel {

namespace {

// Printable ASCII goes out unchanged; anything else becomes a MIME encoded word, since headers are
// ASCII. "Città" gives "=?UTF-8?B?Q2l0dMOg?=".
QByteArray codificaIntestazione(const QString& s)
{
    bool ascii = true;
    for (QChar c : s) ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    if (ascii) return s.toLatin1();
    return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}

// MIME limits base64 lines to 76 characters, that is 57 bytes of data each. 100 bytes encode to
// 136 characters, so one line of 76 and one of 60. Empty data gives no line at all.
QByteArray base64Righe(const QByteArray& dati)
{
    const QByteArray b = dati.toBase64();
    QByteArray out;
    for (int i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
    return out;
}

// One entry may hold several addresses separated by ";" or ",": the entries "a; b" and "c," give
// a, b and c. Blank pieces are dropped, duplicates are kept.
QStringList destinatari(const QStringList& indirizzi)
{
    QStringList out;
    for (const QString& a : indirizzi)
        for (const QString& p : a.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty()) out << p.trimmed();
    return out;
}

// A line-oriented SMTP conversation over a socket, waiting in a local event
// loop.
class Sessione {
public:
    // Keeps a reference to the socket, which must therefore outlive the session.
    Sessione(QSslSocket& s, int attesa) : s_(s), attesa_(attesa) {}

    // Waits for the next socket event or the timeout. True means only that the timer had not run
    // out: an error or a disconnection also ends the wait with true, so callers must check the
    // socket's state again. Other events of the application are handled meanwhile.
    bool attendi()
    {
        QEventLoop loop;
        QTimer t;
        t.setSingleShot(true);
        QObject::connect(&t, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&s_, &QIODevice::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(&s_, &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);
        QObject::connect(&s_, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
        QObject::connect(&s_, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
        // The limit applies to each single wait, not to the whole conversation.
        t.start(attesa_);
        loop.exec();
        return t.isActive();
    }

    // Reads one reply (all its lines); the code, 0 on a failure.
    int risposta(QString* testo = nullptr)
    {
        QString tutto;
        for (;;) {
            while (!s_.canReadLine()) {
                // Tested before waiting, because a closed socket would give no further signal and
                // the wait would last until the timeout. Lines already buffered are still read
                // after a disconnection.
                if (s_.state() != QAbstractSocket::ConnectedState && !s_.canReadLine()) return 0;
                if (!attendi() && !s_.canReadLine()) return 0;
            }
            const QString riga = QString::fromUtf8(s_.readLine()).trimmed();
            tutto += riga + QLatin1Char('\n');
            if (riga.size() < 3) return 0;
            // In a reply of several lines, a hyphen after the code announces more: "250-SIZE"
            // continues, "250 OK" or a bare "250" ends it. ultima_ changes only here, so after a
            // failure it still holds the previous complete reply.
            if (riga.size() == 3 || riga.at(3) == QLatin1Char(' ')) {
                if (testo) *testo = tutto;
                ultima_ = tutto.trimmed();
                return riga.left(3).toInt();
            }
        }
    }

    // Adds the line ending itself, so the command must come without one. Waiting for the reply
    // before returning keeps commands and replies paired.
    int comando(const QByteArray& c, QString* testo = nullptr)
    {
        s_.write(c + "\r\n");
        s_.flush();
        return risposta(testo);
    }

    QString ultima() const { return ultima_; }

private:
    QSslSocket& s_;
    int attesa_;
    QString ultima_;
};

bool haControllo(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < 32 || c.unicode() == 127) return true;
    return false;
}

// The value as it can be shown in a message: control characters as "?".
QString visibile(QString s)
{
    for (QChar& c : s)
        if (c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char('?');
    return s;
}

} // namespace

bool CredenzialiInviabili(bool cifrata, const QHostAddress& server)
{
    return cifrata || server.isLoopback();
}

// One plain address, local@domain, as the mail programs' argument grammars
// take it: no display name, quotes, blanks, commas or semicolons; "=" and
// the other atom characters only in the local part.
static bool indirizzoSemplice(const QString& a)
{
    static const QRegularExpression forma(QStringLiteral(
        "^[A-Za-z0-9!#$%&*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&*+/=?^_`{|}~-]+)*"
        "@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    // 254 characters is the longest address that fits an SMTP path.
    return a.size() <= 254 && forma.match(a).hasMatch();
}

bool VerificaMessaggio(const MessaggioMail& m, QString* errore)
{
    auto rifiuta = [&](const QString& testo) {
        if (errore) *errore = testo + QStringLiteral(": contiene un a capo o un carattere di controllo. Correggere e riprovare.");
        return false;
    };
    // The raw entries are examined before being split, because destinatari trims each piece and
    // would remove a line break at its ends before it could be noticed.
    for (const QString& a : m.indirizzi)
        if (haControllo(a)) return rifiuta(QStringLiteral("Indirizzo \"%1\" non valido").arg(visibile(a)));
    // An empty list passes. InviaSmtp refuses it on its own, while ApriProgrammaMail can open the
    // program with no recipient filled in.
    for (const QString& a : destinatari(m.indirizzi))
        if (!indirizzoSemplice(a)) {
            if (errore)
                *errore = QStringLiteral("Indirizzo \"%1\" non valido: scrivere un indirizzo per volta nella forma "
                                         "nome@dominio, senza virgolette, spazi o virgole. Correggere e riprovare.")
                              .arg(a);
            return false;
        }
    if (haControllo(m.mittenteIndirizzo))
        return rifiuta(QStringLiteral("Indirizzo del mittente \"%1\" non valido").arg(visibile(m.mittenteIndirizzo)));
    if (haControllo(m.mittenteNome))
        return rifiuta(QStringLiteral("Nome del mittente \"%1\" non valido").arg(visibile(m.mittenteNome)));
    // The body is not checked: line breaks belong in it, and ComponiMessaggio encodes it as
    // base64.
    if (haControllo(m.oggetto)) return rifiuta(QStringLiteral("Oggetto \"%1\" non valido").arg(visibile(m.oggetto)));
    return true;
}

QByteArray ComponiMessaggio(const MessaggioMail& m)
{
    // A new random boundary for each message. It also contains characters that base64 never
    // produces, so no encoded part can be mistaken for it.
    const QByteArray confine = "----=_Kwel_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray t;
    t += "From: " + (m.mittenteNome.trimmed().isEmpty() ? m.mittenteIndirizzo.toUtf8()
                                                       : codificaIntestazione(m.mittenteNome.trimmed()) + " <" +
                                                             m.mittenteIndirizzo.trimmed().toUtf8() + ">") + "\r\n";
    t += "To: " + destinatari(m.indirizzi).join(QStringLiteral(", ")).toUtf8() + "\r\n";
    t += "Subject: " + codificaIntestazione(m.oggetto) + "\r\n";
    t += "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss t")).toLatin1() + "\r\n";
    t += "MIME-Version: 1.0\r\n";
    // The empty line after this header closes the message headers; each part below likewise has
    // its own headers, an empty line and its data.
    t += "Content-Type: multipart/mixed; boundary=\"" + confine + "\"\r\n\r\n";
    t += "--" + confine + "\r\n";
    t += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    t += base64Righe(m.corpo.toUtf8());
    QMimeDatabase mime;
    for (const QString& a : m.allegati) {
        QFile f(a);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString nome = QFileInfo(a).fileName();
        const QByteArray tipo = mime.mimeTypeForFile(a).name().toLatin1();
        t += "--" + confine + "\r\n";
        t += "Content-Type: " + tipo + "; name=\"" + codificaIntestazione(nome) + "\"\r\n";
        t += "Content-Transfer-Encoding: base64\r\n";
        t += "Content-Disposition: attachment; filename=\"" + codificaIntestazione(nome) + "\"\r\n\r\n";
        t += base64Righe(f.readAll());
    }
    // The trailing "--" marks the last boundary. The final CRLF matters to InviaSmtp, whose
    // closing "." must stand on a line of its own.
    t += "--" + confine + "--\r\n";
    return t;
}

// Sends the message in one conversation; the first step that fails fills `errore` and returns
// false. Everything that can be checked locally comes before the connection, so a wrong address or
// a missing attachment never reaches the server.
bool InviaSmtp(const ContoSmtp& conto, const MessaggioMail& m, QString* errore, int attesaMs)
{
    auto fallito = [&](const QString& passo, const QString& risposta) {
        if (errore) *errore = risposta.isEmpty() ? passo : passo + QStringLiteral(": ") + risposta;
        return false;
    };
    QString nonValido;
    if (!VerificaMessaggio(m, &nonValido)) return fallito(nonValido, QString());
    const QStringList a = destinatari(m.indirizzi);
    if (a.isEmpty()) return fallito(QStringLiteral("Nessun destinatario"), QString());
    if (conto.server.trimmed().isEmpty()) return fallito(QStringLiteral("Server SMTP non indicato"), QString());
    for (const QString& f : m.allegati)
        if (!QFileInfo(f).isFile()) return fallito(QStringLiteral("Allegato \"%1\" non trovato").arg(f), QString());

    QSslSocket s;
    Sessione sess(s, attesaMs);
    const int porta = conto.porta > 0 ? conto.porta : 25;
    // Port 465 expects TLS from the first byte. Other ports start in clear and may move to TLS
    // through STARTTLS below.
    if (porta == 465 && QSslSocket::supportsSsl()) s.connectToHostEncrypted(conto.server.trimmed(), quint16(porta));
    else s.connectToHost(conto.server.trimmed(), quint16(porta));
    // attendi does not listen for the connected signal. A plain connection wakes it when the
    // server's greeting arrives, an encrypted one at the latest when the handshake ends.
    for (int i = 0; i < 2 && s.state() != QAbstractSocket::ConnectedState; ++i)
        if (!sess.attendi()) break;
    if (s.state() != QAbstractSocket::ConnectedState)
        return fallito(QStringLiteral("Connessione al server %1 non riuscita").arg(conto.server), s.errorString());
    // The server speaks first in SMTP, so its greeting must be read before any command; otherwise
    // each later reply would be matched to the wrong command.
    if (sess.risposta() != 220) return fallito(QStringLiteral("Il server non risponde"), sess.ultima());
    QString ehlo;
    const QByteArray nomeHost = QHostInfo::localHostName().toLatin1().isEmpty() ? QByteArray("localhost") : QHostInfo::localHostName().toLatin1();
    // The EHLO reply lists the server's extensions and is kept for the STARTTLS and AUTH tests. A
    // server that refuses EHLO is greeted with the older HELO.
    if (sess.comando("EHLO " + nomeHost, &ehlo) != 250) {
        if (sess.comando("HELO " + nomeHost) != 250) return fallito(QStringLiteral("Saluto rifiutato"), sess.ultima());
    }
    if (!s.isEncrypted() && ehlo.contains(QLatin1String("STARTTLS"), Qt::CaseInsensitive) && QSslSocket::supportsSsl()) {
        if (sess.comando("STARTTLS") == 220) {
            s.startClientEncryption();
            // A wait can also end on other signals, so the loop tests the encryption itself and
            // gives up only on a timeout.
            while (!s.isEncrypted())
                if (!sess.attendi()) return fallito(QStringLiteral("Cifratura non riuscita"), s.errorString());
            // The greeting must be repeated after TLS starts: the earlier list no longer counts,
            // and servers often offer AUTH only now. `ehlo` is overwritten with the new list.
            if (sess.comando("EHLO " + nomeHost, &ehlo) != 250) return fallito(QStringLiteral("Saluto rifiutato"), sess.ultima());
        }
    }
    // Without a user name the login is skipped and the message is sent unauthenticated.
    if (!conto.utente.isEmpty()) {
        // The password never travels in clear over a network.
        if (!CredenzialiInviabili(s.isEncrypted(), s.peerAddress())) {
            sess.comando("QUIT");
            s.disconnectFromHost();
            return fallito(QStringLiteral("Il server %1 non offre una connessione cifrata (né STARTTLS né la porta 465): "
                                          "nome utente e password non vengono inviati in chiaro. Usare la porta cifrata "
                                          "del server o un server che offra STARTTLS")
                               .arg(conto.server.trimmed()),
                           QString());
        }
        // The search stays within one line of the reply: "250-AUTH LOGIN PLAIN" matches, while a
        // PLAIN on another line does not count.
        const bool plain = ehlo.contains(QRegularExpression(QStringLiteral("AUTH[ =][^\n]*PLAIN"), QRegularExpression::CaseInsensitiveOption));
        bool ok = false;
        if (plain) {
            QByteArray cred;
            // AUTH PLAIN takes three fields separated by NUL bytes: an authorisation identity,
            // left empty here, the user and the password. 235 means accepted.
            cred += '\0';
            cred += conto.utente.toUtf8();
            cred += '\0';
            cred += conto.password.toUtf8();
            ok = sess.comando("AUTH PLAIN " + cred.toBase64()) == 235;
            cred.fill('\0');
        } else if (sess.comando("AUTH LOGIN") == 334 && sess.comando(conto.utente.toUtf8().toBase64()) == 334) {
            ok = sess.comando(conto.password.toUtf8().toBase64()) == 235;
        }
        if (!ok) return fallito(QStringLiteral("Autenticazione rifiutata"), sess.ultima());
    }
    if (sess.comando("MAIL FROM:<" + m.mittenteIndirizzo.trimmed().toUtf8() + ">") != 250)
        return fallito(QStringLiteral("Mittente rifiutato"), sess.ultima());
    // One refused recipient stops the whole send. As DATA has not been given yet, the recipients
    // already accepted receive nothing either. 251 also counts as accepted: the server will
    // forward.
    for (const QString& d : a) {
        const int c = sess.comando("RCPT TO:<" + d.toUtf8() + ">");
        if (c != 250 && c != 251) return fallito(QStringLiteral("Destinatario %1 rifiutato").arg(d), sess.ultima());
    }
    if (sess.comando("DATA") != 354) return fallito(QStringLiteral("Invio rifiutato"), sess.ultima());
    QByteArray corpo = ComponiMessaggio(m);
    // Dot-stuffing: a line beginning with "." gets another one.
    if (corpo.startsWith('.')) corpo.prepend('.');
    corpo.replace("\r\n.", "\r\n..");
    s.write(corpo);
    // The body ends with CRLF, so this "." forms the closing line. The server's verdict on the
    // whole message comes only now.
    if (sess.comando(".") != 250) return fallito(QStringLiteral("Messaggio rifiutato"), sess.ultima());
    // The reply is ignored: the message has already been accepted.
    sess.comando("QUIT");
    s.disconnectFromHost();
    return true;
}

// Starts the program without waiting for it. True means that it started, not that the user sent
// the message.
bool ApriProgrammaMail(const QString& programma, const MessaggioMail& m, QString* errore)
{
    if (!VerificaMessaggio(m, errore)) return false;
    QString prog = programma.trimmed();
    const QStringList a = destinatari(m.indirizzi);
    QStringList argomenti;
    // Any program name or path containing "thunderbird" gets its -compose syntax, a single
    // argument with all the fields; every other one gets the options of xdg-email.
    if (prog.contains(QLatin1String("thunderbird"), Qt::CaseInsensitive)) {
        QStringList file;
        for (const QString& f : m.allegati) file << QStringLiteral("file://") + QFileInfo(f).absoluteFilePath();
        // The apostrophe delimits the fields, so those in subject and body become typographic
        // ones. The four texts are filled in by a single arg() call, so a "%2" typed in the
        // subject remains as written.
        argomenti << QStringLiteral("-compose")
                  << QStringLiteral("to='%1',subject='%2',body='%3',attachment='%4'")
                         .arg(a.join(QLatin1Char(',')), QString(m.oggetto).replace(QLatin1Char('\''), QStringLiteral("’")),
                              QString(m.corpo).replace(QLatin1Char('\''), QStringLiteral("’")), file.join(QLatin1Char(',')));
    } else {
        if (prog.isEmpty()) prog = QStringLiteral("xdg-email");
        argomenti << QStringLiteral("--utf8") << QStringLiteral("--subject") << m.oggetto << QStringLiteral("--body") << m.corpo;
        for (const QString& f : m.allegati) argomenti << QStringLiteral("--attach") << f;
        argomenti << a;
    }
    // Arguments are passed as a list, without a shell, so blanks and quotes need no escaping. On
    // failure `errore` holds just the program's name.
    if (!QProcess::startDetached(prog, argomenti)) {
        if (errore) *errore = prog;
        return false;
    }
    return true;
}

} // namespace kwel
