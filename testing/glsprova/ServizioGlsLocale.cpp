// The local courier service as a program, for printing courier labels by
// hand against it (the demo's courier address names port 31590):
//   ServizioGlsProva [--porta <port>] (default 31590)
// It prints its address and takes commands on standard input, one a line:
//   rifiuta <message>   the next shipment refused with the message
// and keeps serving after the end of its input, until it is ended.
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "testing/glsprova/ServizioGlsProva.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    quint16 porta = 31590;
    for (int i = 1; i + 1 < a.size(); i += 2)
        if (a[i] == QLatin1String("--porta")) porta = quint16(a[i + 1].toUInt());
    gls_prova::ServizioGlsProva servizio(porta);
    if (servizio.Porta() == 0) {
        std::fprintf(stderr, "porta %u occupata\n", unsigned(porta));
        return 1;
    }
    std::printf("%s\n", servizio.Indirizzo().toUtf8().constData());
    std::fflush(stdout);
    for (std::string riga; std::getline(std::cin, riga);) {
        const QString r = QString::fromStdString(riga).trimmed();
        if (r.startsWith(QLatin1String("rifiuta "))) servizio.Rifiuta(r.mid(8));
        else std::fprintf(stderr, "comando non riconosciuto: %s\n", riga.c_str());
        std::fflush(stderr);
    }
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(60));
}
