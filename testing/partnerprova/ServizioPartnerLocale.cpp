// The partner's local order services as a program, for receiving the demo's
// partner orders by hand ("Gestione Ordini Portale", "Ordini FTP" and
// "Ordini ZQF"):
//   ServizioPartnerProva --installazione <demo installation>
// It serves the installation's partner folder (ServizioPartnerProva.h) on the
// ports the demo's settings name, prints the two addresses and runs until
// it is ended.
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>

#include "testing/partnerprova/ServizioPartnerProva.h"

namespace {

std::atomic<bool> fine{false};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QString installazione;
    for (int i = 1; i + 1 < a.size(); ++i)
        if (a[i] == QLatin1String("--installazione")) installazione = a[i + 1];
    if (installazione.isEmpty()) {
        std::fprintf(stderr, "uso: ServizioPartnerProva --installazione <cartella dell'installazione demo>\n");
        return 2;
    }
    partner_prova::ServizioPartnerProva servizio(QDir(installazione).filePath(QStringLiteral("partner")));
    if (!servizio.Errori().isEmpty()) {
        std::fprintf(stderr, "%s\n", servizio.Errori().toUtf8().constData());
        return 1;
    }
    std::printf("FTP %s\nordini %s\n", servizio.HostFtp().toUtf8().constData(),
                servizio.IndirizzoOrdini().toUtf8().constData());
    std::fflush(stdout);
    // Ended by a signal: the services stop with the program.
    std::signal(SIGINT, [](int) { fine = true; });
    std::signal(SIGTERM, [](int) { fine = true; });
    QTimer controllo;
    QObject::connect(&controllo, &QTimer::timeout, &app, [&] {
        if (fine) app.quit();
    });
    controllo.start(200);
    return app.exec();
}
