// The local exchange service of electronic invoices as a program, for using
// the invoice print by hand against it:
//   ServizioFTEProva [--installazione <program folder>]
// It listens on 127.0.0.1 on a free port, prints its address and, with
// --installazione, names itself in the settings of the sender programs and
// of the intermediary's client of that folder. It then prints a line for
// each invoice it takes or shows, until it is ended.
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "testing/fteprova/ServizioFTEProva.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    fte_prova::ServizioFTEProva servizio([](const QString& riga) {
        std::printf("%s\n", riga.toUtf8().constData());
        std::fflush(stdout);
    });
    std::printf("%s\n", servizio.Indirizzo().toUtf8().constData());
    std::fflush(stdout);
    for (int i = 1; i + 1 < a.size(); i += 2) {
        if (a[i] != QLatin1String("--installazione")) continue;
        QString errore;
        if (!servizio.ScriviImpostazioni(a[i + 1], &errore)) {
            std::fprintf(stderr, "%s\n", errore.toUtf8().constData());
            return 1;
        }
    }
    return app.exec();
}
