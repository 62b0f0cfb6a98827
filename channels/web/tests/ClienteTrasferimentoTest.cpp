// The transfer client's protection of the partners' passwords, against the
// local FTP service (with TLS or without) and the local HTTP service: TLS
// asked for and required unless plain transfers are allowed, no password to
// a plain web address, the size of an answer bounded.
#include "channels/web/ClienteTrasferimento.h"

#include <gtest/gtest.h>

#include <QFile>

#include "testing/core/TempDir.h"
#include "testing/servers/ServerFtp.h"
#include "testing/servers/ServerHttp.h"

namespace {

using testing_support::ServerFtp;
using testing_support::TempFolder;
using warf::ClienteFtp;
using warf::ErroreTrasferimento;

const QString kUtente = QStringLiteral("negozio");
const QString kPassword = QStringLiteral("S3greta!x");

struct Ftp {
    // TLS offered (required with `soloTls`) when `tls`.
    Ftp(bool tls, bool soloTls)
        : server(kUtente, kPassword, remoto.path(), [&] {
              ServerFtp::Opzioni o;
              if (tls) o.certificato = chiavi.file(QStringLiteral("server.pem"));
              o.soloTls = soloTls;
              return o;
          }())
    {
        remoto.write(QStringLiteral("ordine.csv"), "uno;1\r\n");
        cliente.Host = server.Host();
        cliente.Utente = kUtente;
        cliente.Password = kPassword;
        cliente.Comando = [this](const QString& c) { comandi << c; };
    }
    QString certificato() { return chiavi.file(QStringLiteral("server.pem")); }
    TempFolder remoto, chiavi;
    ServerFtp server;
    ClienteFtp cliente;
    QStringList comandi;
};

// A partner that offers TLS is always talked to through it: the login and
// the commands, with the data channel asked protected, whether plain
// transfers are allowed or not. (The local service's data connections do
// not complete a TLS handshake with this client: no listing here.)
TEST(ClienteFtpTls, ConIlServerCheOffreTlsTuttoPassaProtetto)
{
    for (const bool inChiaro : {false, true}) {
        SCOPED_TRACE(inChiaro);
        Ftp f(true, true);
        ASSERT_NE(f.server.Porta(), 0) << f.server.Errori().toStdString();
        f.cliente.InChiaroConsentito = inChiaro;
        f.cliente.FileCertificati = f.certificato();
        ASSERT_NO_THROW(f.cliente.Connetti()) << f.comandi.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(f.cliente.Dimensione(QStringLiteral("ordine.csv")), 7);
        f.cliente.Rinomina(QStringLiteral("ordine.csv"), QStringLiteral("letto.csv"));
        EXPECT_TRUE(QFile::exists(f.remoto.file(QStringLiteral("letto.csv"))));
        const qsizetype auth = f.comandi.indexOf(QStringLiteral("AUTH TLS"));
        ASSERT_GE(auth, 0) << f.comandi.join(QLatin1Char('\n')).toStdString();
        EXPECT_LT(auth, f.comandi.indexOf(QStringLiteral("USER negozio")));
        EXPECT_TRUE(f.comandi.contains(QStringLiteral("PROT P")));
    }
}

// A partner without TLS, or one whose certificate is not trusted: the
// password is not sent, and the user reads why; allowed plain, the
// connection goes.
TEST(ClienteFtpTls, SenzaTlsLaPasswordNonPartSeNonConsentito)
{
    struct Caso {
        bool tls;
        const char* testo;
    } casi[] = {
        {false, "non offre una connessione protetta (TLS): la password non è stata inviata"},
        {true, "La connessione protetta con il server"},   // its certificate not among the system's
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tls);
        Ftp f(c.tls, false);
        ASSERT_NE(f.server.Porta(), 0) << f.server.Errori().toStdString();
        try {
            f.cliente.Connetti();
            ADD_FAILURE() << "connected";
        } catch (const ErroreTrasferimento& e) {
            EXPECT_TRUE(e.testo().contains(QString::fromUtf8(c.testo))) << e.testo().toStdString();
        }
        EXPECT_FALSE(f.cliente.Connesso());
        for (const QString& comando : f.comandi) {
            EXPECT_FALSE(comando.startsWith(QLatin1String("USER"))) << comando.toStdString();
            EXPECT_FALSE(comando.startsWith(QLatin1String("PASS"))) << comando.toStdString();
        }
    }
    Ftp f(false, false);
    f.cliente.InChiaroConsentito = true;
    ASSERT_NO_THROW(f.cliente.Connetti());
    EXPECT_EQ(f.cliente.Nomi(), QStringList{QStringLiteral("ordine.csv")});
}

// A web address keeps its scheme: the password goes to an "http://" one
// only when plain transfers are allowed; one without a scheme is asked
// over TLS; an answer larger than the bound is no answer.
TEST(GetHttp, SchemaPasswordEDimensioneDellaRisposta)
{
    testing_support::ServerHttp http;
    warf::RichiestaGet r;
    r.indirizzo = http.Indirizzo(QStringLiteral("/ordini"));
    r.utente = kUtente;
    r.password = kPassword;

    warf::RispostaGet a = warf::GetHttp(r);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.errore.contains(QStringLiteral("non è protetto (http://): la password non è stata inviata")))
        << a.errore.toStdString();
    EXPECT_TRUE(http.Richieste().isEmpty());

    r.inChiaroConsentito = true;
    a = warf::GetHttp(r);
    EXPECT_TRUE(a.ok) << a.errore.toStdString();
    ASSERT_EQ(http.Richieste().size(), 1);
    EXPECT_EQ(http.Richieste()[0].intestazioni.value("authorization"),
              "Basic " + QByteArray(kUtente.toUtf8() + ':' + kPassword.toUtf8()).toBase64());

    r.indirizzo = QStringLiteral("ftp://127.0.0.1/ordini");
    EXPECT_TRUE(warf::GetHttp(r).errore.contains(QStringLiteral("non è un indirizzo web")));

    // The bound of an answer.
    r.indirizzo = http.Indirizzo(QStringLiteral("/grande"));
    r.dimensioneMassima = 1000;
    http.Rispondi(200, QByteArray(1001, 'x'));
    a = warf::GetHttp(r);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.corpo.isEmpty());
    EXPECT_TRUE(a.errore.contains(QStringLiteral("supera la dimensione massima di 0,0 MB"))) << a.errore.toStdString();
    http.Rispondi(200, QByteArray(1000, 'x'));
    a = warf::GetHttp(r);
    EXPECT_TRUE(a.ok) << a.errore.toStdString();
    EXPECT_EQ(a.corpo.size(), 1000);

    // No scheme: TLS, which the plain service does not speak (it waits for
    // a request that never comes: a short time-out).
    r.dimensioneMassima = 0;
    r.indirizzo = QStringLiteral("127.0.0.1:%1/ordini").arg(http.Porta());
    r.timeoutMs = 500;
    const qsizetype prima = http.Richieste().size();
    a = warf::GetHttp(r);
    EXPECT_FALSE(a.ok);
    EXPECT_FALSE(a.errore.contains(QStringLiteral("http://"))) << a.errore.toStdString();
    for (const auto& q : http.Richieste().mid(prima)) EXPECT_NE(q.percorso, QByteArray("/ordini")) << "asked in plain";
}

} // namespace
