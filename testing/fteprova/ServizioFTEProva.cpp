/*
 * Answers the invoice programs over local HTTP and keeps a line of text for each invoice received
 * or shown. The server hands each request to rispondi, which chooses by path, has SintesiFTE read
 * the invoice and tells the result through racconta. Requests arrive on the service's thread while
 * a test reads the lines from its own, so the list of lines is used only under the mutex.
 */
#include "testing/fteprova/ServizioFTEProva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QXmlStreamReader>

namespace fte_prova {

using testing_support::RichiestaHttp;
using testing_support::RispostaHttp;

QString SintesiFTE(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    QString numero, data, cliente, totale;
    bool committente = false;
    // readNextStartElement also returns false at an end tag, so the loop goes on until atEnd,
    // which malformed XML reaches too; what was read before the error is kept.
    while (!r.atEnd()) {
        if (!r.readNextStartElement()) continue;
        const QStringView n = r.name();
        // The flag stays set from here on, so a Denominazione met earlier, such as the supplier's,
        // is not taken for the customer's. The isEmpty tests keep the first value of each field.
        if (n == QLatin1String("CessionarioCommittente")) committente = true;
        else if (n == QLatin1String("Numero") && numero.isEmpty()) numero = r.readElementText();
        else if (n == QLatin1String("Data") && data.isEmpty()) data = r.readElementText();
        else if (n == QLatin1String("Denominazione") && committente && cliente.isEmpty()) cliente = r.readElementText();
        else if (n == QLatin1String("ImportoTotaleDocumento") && totale.isEmpty()) totale = r.readElementText();
    }
    if (numero.isEmpty()) return QString();
    // Numero 12, Data 2024-07-01, customer Cliente and total 122.00 give "12 del 2024-07-01,
    // Cliente, totale 122.00".
    return QStringLiteral("%1 del %2, %3, totale %4").arg(numero, data, cliente, totale);
}

// server_ is the last member declared, so the callback, mutex and list exist before a request can
// arrive and outlive the server at destruction.
ServizioFTEProva::ServizioFTEProva(std::function<void(const QString&)> racconta)
    : racconta_(std::move(racconta)), server_([this](const RichiestaHttp& r) { return rispondi(r); })
{
}

void ServizioFTEProva::racconta(const QString& riga)
{
    {
        std::lock_guard<std::mutex> l(mutex_);
        racconto_ << riga;
    }
    // Called after the lock is released: a callback that calls Racconto() would otherwise block on
    // the same mutex.
    if (racconta_) racconta_(riga);
}

QStringList ServizioFTEProva::Racconto()
{
    std::lock_guard<std::mutex> l(mutex_);
    return racconto_;
}

RispostaHttp ServizioFTEProva::rispondi(const RichiestaHttp& r)
{
    // Drops the query string: "/ViewFile?x=1" is handled as "/ViewFile".
    const QByteArray percorso = r.percorso.left(r.percorso.indexOf('?') < 0 ? r.percorso.size() : r.percorso.indexOf('?'));
    if (percorso == "/invio") {
        const QString sintesi = SintesiFTE(r.corpo);
        racconta(QStringLiteral("Ricevuta fattura ") + (sintesi.isEmpty() ? QStringLiteral("(non riconosciuta)") : sintesi));
        return RispostaHttp{200, "OK", "text/plain"};
    }
    auto json = [](const QJsonObject& o) {
        return RispostaHttp{200, QJsonDocument(o).toJson(QJsonDocument::Compact), "application/json"};
    };
    if (percorso == "/ViewFile") {
        // A body that is not a JSON object gives an empty name; the open then fails and the error
        // answer below is sent.
        const QString file = QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("FullFileName")).toString();
        QFile f(file);
        const QString sintesi = f.open(QIODevice::ReadOnly) ? SintesiFTE(f.readAll()) : QString();
        if (sintesi.isEmpty()) {
            const QString errore = QStringLiteral("Documento \"%1\" non leggibile").arg(file);
            racconta(errore);
            // The failure is told in the JSON body, not by an HTTP error status.
            return json({{QStringLiteral("success"), false},
                         {QStringLiteral("Error"), QJsonObject{{QStringLiteral("error"), errore}}}});
        }
        racconta(QStringLiteral("Visualizzata fattura ") + sintesi + QStringLiteral(" (") + QFileInfo(file).fileName() +
                 QLatin1Char(')'));
        return json({{QStringLiteral("success"), true}});
    }
    return json({{QStringLiteral("success"), true}});
}

bool ServizioFTEProva::ScriviImpostazioni(const QString& cartellaProgrammi, QString* errore) const
{
    const struct {
        const char *cartella, *file;
        QString servizio;
    } impostazioni[] = {
        {"TANZO", "Invio.ini", Indirizzo(QStringLiteral("/invio"))},
        {"VIMER", "Invio.ini", Indirizzo(QStringLiteral("/invio"))},
        {"BlueNext", "BlueNext.ini", Indirizzo()},
    };
    for (const auto& i : impostazioni) {
        const QString cartella = QDir(cartellaProgrammi).filePath(QLatin1String(i.cartella));
        // A program whose folder is absent is skipped, so the result is true even when nothing was
        // written.
        if (!QFileInfo(cartella).isDir()) continue;
        QSettings s(QDir(cartella).filePath(QLatin1String(i.file)), QSettings::IniFormat);
        s.setValue(QStringLiteral("Servizio"), i.servizio);
        // QSettings writes lazily; sync forces the write so that status() can report a failure.
        // Files written in earlier rounds stay.
        s.sync();
        if (s.status() != QSettings::NoError) {
            if (errore) *errore = QStringLiteral("Impossibile scrivere %1").arg(s.fileName());
            return false;
        }
    }
    return true;
}

} // namespace fte_prova
