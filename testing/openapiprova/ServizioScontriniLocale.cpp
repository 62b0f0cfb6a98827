// The local receipt service as a program, for using the receipt windows by
// hand against it:
//   ServizioScontriniProva [--ini <ZynOpenAPI.ini>] [--token <token>]
// It listens on 127.0.0.1 on a free port, prints its address and, with
// --ini, writes it as the test environment's address of the helper's
// settings. It then takes commands on standard input, one a line:
//   stato <id> <status>     the status of a receipt it holds
//   nuovi <status>          the status given to the next receipts sent
//   rifiuta <message>       the next request answered with success false
// and keeps serving after the end of its input, until it is ended.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "testing/openapiprova/ServizioScontriniProva.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QString ini, token = QStringLiteral("tok-prova-0123456789-ABCD");
    for (int i = 1; i + 1 < a.size(); i += 2) {
        if (a[i] == QLatin1String("--ini")) ini = a[i + 1];
        else if (a[i] == QLatin1String("--token")) token = a[i + 1];
    }
    openapi_prova::ServizioScontriniProva servizio(token.toUtf8());
    if (!ini.isEmpty()) {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("TEST/Indirizzo"), servizio.Indirizzo());
        s.setValue(QStringLiteral("TEST/Attesa"), 20);
        s.sync();
    }
    std::printf("%s\n", servizio.Indirizzo().toUtf8().constData());
    std::fflush(stdout);
    for (std::string riga; std::getline(std::cin, riga);) {
        const QStringList p = QString::fromStdString(riga).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (p.size() == 3 && p[0] == QLatin1String("stato")) servizio.ImpostaStatus(p[1], p[2]);
        else if (p.size() == 2 && p[0] == QLatin1String("nuovi")) servizio.StatusNuovi(p[1]);
        else if (p.size() >= 2 && p[0] == QLatin1String("rifiuta")) {
            const QJsonObject o{{QStringLiteral("success"), false},
                                {QStringLiteral("message"), p.mid(1).join(QLatin1Char(' '))},
                                {QStringLiteral("error"), 422},
                                {QStringLiteral("data"), QJsonValue::Null}};
            servizio.RispostaSuccessiva(422, QJsonDocument(o).toJson(QJsonDocument::Compact));
        } else
            std::fprintf(stderr, "comando non riconosciuto: %s\n", riga.c_str());
        std::fflush(stderr);
    }
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(60));
}
