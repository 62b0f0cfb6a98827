#pragma once
// A partner's order services on this machine, for receiving partner orders
// by hand on a demo installation: the partner's FTP folder (the shared
// local FTP service, testing/servers/ServerFtp.h) and its order web service
// (the shared local HTTP service), both over one partner folder:
//   accesso           the partner's user on its first line and the digest
//                     of its password on the second (ServerFtp::ImprontaPassword),
//                     never the password itself;
//   ftp/              the FTP root: ordini/ holds the order files, the
//                     receptions move them to elaborati/ or scartati/;
//   ordini-zqf.xml    the web service's answer to GET /ordini?... .
// Both services take the user with a password of that digest only (the web
// service by HTTP basic authentication, 401 otherwise).
#include <QList>
#include <QString>

#include <memory>

#include "testing/servers/ServerHttp.h"

namespace testing_support {
class ServerFtp;
}

namespace partner_prova {

// The ports the demo's settings name.
inline constexpr quint16 kPortaFtp = 2122;
inline constexpr quint16 kPortaOrdini = 31591;

// Writes the partner folder's access file for `utente` and `password` (a
// random salt); false when it cannot be written.
bool ScriviAccesso(const QString& cartellaPartner, const QString& utente, const QString& password);

class ServizioPartnerProva {
public:
    // Ports 0: free ones.
    ServizioPartnerProva(const QString& cartellaPartner, quint16 portaFtp = kPortaFtp, quint16 portaOrdini = kPortaOrdini);
    ~ServizioPartnerProva();
    ServizioPartnerProva(const ServizioPartnerProva&) = delete;
    ServizioPartnerProva& operator=(const ServizioPartnerProva&) = delete;

    // Empty when both services listen; otherwise what went wrong.
    QString Errori() const { return errori_; }
    // "127.0.0.1:<port>", as the FTP settings take it.
    QString HostFtp() const;
    // "http://127.0.0.1:<port>/ordini".
    QString IndirizzoOrdini() const;
    QList<testing_support::RichiestaHttp> Richieste() { return http_->Richieste(); }

private:
    testing_support::RispostaHttp rispondi(const testing_support::RichiestaHttp& r) const;
    QString cartella_, utente_, impronta_, errori_;
    std::unique_ptr<testing_support::ServerFtp> ftp_;
    std::unique_ptr<testing_support::ServerHttp> http_;
};

} // namespace partner_prova
