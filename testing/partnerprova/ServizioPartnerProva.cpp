/*
 * Serves one partner folder through an FTP process and an HTTP handler. The constructor reads the
 * user and password digest once and gives both services the same pair, so ScriviAccesso must have
 * run before it. A failure does not throw: it leaves a text in errori_, to be looked at before the
 * addresses are used. The orders file is instead opened at each accepted request, so it can be
 * replaced while the service runs.
 */
#include "testing/partnerprova/ServizioPartnerProva.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "testing/servers/ServerFtp.h"

namespace partner_prova {

namespace {

// An unreadable file gives an empty list; the constructor's value(0) and value(1) then yield empty
// strings, which it reports as an error.
QStringList righeAccesso(const QString& cartella)
{
    QFile f(QDir(cartella).filePath(QStringLiteral("accesso")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

bool ScriviAccesso(const QString& cartellaPartner, const QString& utente, const QString& password)
{
    QByteArray sale(16, '\0');
    // A fresh salt on each call, so writing the same password twice gives two different digests.
    for (char& c : sale) c = char(QRandomGenerator::system()->bounded(256));
    QFile f(QDir(cartellaPartner).filePath(QStringLiteral("accesso")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray testo = utente.toUtf8() + '\n' + testing_support::ServerFtp::ImprontaPassword(sale, password).toLatin1() + '\n';
    return f.write(testo) == testo.size();
}

ServizioPartnerProva::ServizioPartnerProva(const QString& cartellaPartner, quint16 portaFtp, quint16 portaOrdini)
    : cartella_(cartellaPartner)
{
    const QStringList accesso = righeAccesso(cartellaPartner);
    utente_ = accesso.value(0).trimmed();
    impronta_ = accesso.value(1).trimmed();
    // Made before the access check, so http_ is set even after the early return below, while ftp_
    // stays null and HostFtp has to test it. The user and digest are already in place because the
    // handler reads them without a lock.
    http_ = std::make_unique<testing_support::ServerHttp>(
        [this](const testing_support::RichiestaHttp& r) { return rispondi(r); }, portaOrdini);
    if (utente_.isEmpty() || !impronta_.startsWith(QLatin1String("sha256:"))) {
        errori_ = QStringLiteral("%1 non contiene l'utente e l'impronta della password").arg(QDir(cartellaPartner).filePath(QStringLiteral("accesso")));
        return;
    }
    testing_support::ServerFtp::Opzioni o;
    o.porta = portaFtp;
    // Tells the FTP service that its second argument is the digest, not a plain password.
    o.impronta = true;
    ftp_ = std::make_unique<testing_support::ServerFtp>(utente_, impronta_, QDir(cartellaPartner).filePath(QStringLiteral("ftp")), o);
    if (ftp_->Porta() == 0) errori_ = QStringLiteral("servizio FTP non avviato sulla porta %1: %2").arg(portaFtp).arg(ftp_->Errori());
    else if (http_->Porta() == 0) errori_ = QStringLiteral("servizio degli ordini non avviato: porta %1 occupata").arg(portaOrdini);
}

// Defined here because the header only declares ServerFtp, and unique_ptr needs the complete type
// to delete it.
ServizioPartnerProva::~ServizioPartnerProva() = default;

QString ServizioPartnerProva::HostFtp() const { return ftp_ ? ftp_->Host() : QString(); }

QString ServizioPartnerProva::IndirizzoOrdini() const { return http_->Indirizzo(QStringLiteral("/ordini")); }

testing_support::RispostaHttp ServizioPartnerProva::rispondi(const testing_support::RichiestaHttp& r) const
{
    testing_support::RispostaHttp a;
    if (r.metodo != "GET" || !(r.percorso == "/ordini" || r.percorso.startsWith("/ordini?"))) {
        a.stato = 404;
        a.corpo = "Not found";
        return a;
    }
    // Basic authentication: the user and a password of the kept digest.
    const QByteArray intestazione = r.intestazioni.value("authorization");
    bool accolto = false;
    if (intestazione.startsWith("Basic ")) {
        const QByteArray coppia = QByteArray::fromBase64(intestazione.mid(6).trimmed());
        // Cut at the first colon, so a password may contain others: "anna:a:b" is user "anna" with
        // password "a:b". An empty user, with the colon at 0, is refused.
        const qsizetype due = coppia.indexOf(':');
        const QStringList parti = impronta_.split(QLatin1Char(':'));
        if (due > 0 && parti.size() == 3 && QString::fromUtf8(coppia.left(due)) == utente_)
            accolto = testing_support::ServerFtp::ImprontaPassword(QByteArray::fromHex(parti[1].toLatin1()),
                                                                  QString::fromUtf8(coppia.mid(due + 1))) == impronta_;
    }
    if (!accolto) {
        a.stato = 401;
        a.corpo = "Unauthorized";
        return a;
    }
    QFile f(QDir(cartella_).filePath(QStringLiteral("ordini-zqf.xml")));
    // Without the file the answer is an empty list of documents, not an error.
    a.corpo = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<?xml version=\"1.0\"?><documenti/>");
    a.tipo = "text/xml";
    return a;
}

} // namespace partner_prova
