#pragma once
// A local courier service for the tests of the courier program: the shared
// local HTTP service (testing/servers/ServerHttp.h) answering as the
// courier's service does. A shipment posted (<Spedizione>) gets its number,
// from 600001 on, and one ZPL label a parcel,
//   "^XA^FO40,40^FD<name> <place>^FS^FO40,90^FDCollo <n>/<parcels>^FS^XZ",
// in <Esito><NumeroSpedizione/><Collo Numero="n"><Etichetta/></Collo></Esito>;
// a shipment without the customer code or the password is refused with
// <Esito><Errore>Credenziali GLS non valide</Errore></Esito>. Scripted
// answers, taken in order, come before the service's own. Every request is
// kept.
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>

#include "testing/servers/ServerHttp.h"

namespace gls_prova {

class ServizioGlsProva {
public:
    // `porta` 0: a free port (see testing_support::ServerHttp).
    explicit ServizioGlsProva(quint16 porta = 0);
    quint16 Porta() const { return server_.Porta(); }
    ServizioGlsProva(const ServizioGlsProva&) = delete;
    ServizioGlsProva& operator=(const ServizioGlsProva&) = delete;

    QString Indirizzo() const;   // "http://127.0.0.1:<port>/spedizioni"
    // The next shipment refused with `messaggio`.
    void Rifiuta(const QString& messaggio);
    // The next answer as given.
    void Rispondi(int stato, const QByteArray& corpo);
    // The next shipment taken and never answered.
    void Taci() { server_.Taci(); }
    QList<testing_support::RichiestaHttp> Richieste() { return server_.Richieste(); }

private:
    testing_support::RispostaHttp rispondi(const testing_support::RichiestaHttp& r);

    std::atomic<int> numero_{600000};
    testing_support::ServerHttp server_;
};

} // namespace gls_prova
