// The electronic-receipt helper program: one call to the receipt service,
//   ZynOpenAPI Operazione=POST:IT-Receipts InputJson=<file> OutputJson=<file>
//              APIToken=<token> Ambiente=TEST
//   ZynOpenAPI Operazione=GET:IT-Receipts OutputJson=<file> Id=<id> ...
// each named argument one argument "Name=value". The service's address of
// each environment comes from "ZynOpenAPI.ini" beside the program (section
// [PRODUZIONE] or [TEST], key "Indirizzo", an http or https address; key
// "Attesa", the seconds an answer may take, 60 unless set). A send posts the
// request file to <Indirizzo>/IT-receipts, a read gets
// <Indirizzo>/IT-receipts/<Id>, with the token as a bearer authorisation.
//
// The response file is the service's envelope {"success", "message",
// "error", "data"}: its answer as it came when it is one; a JSON object
// without it becomes the envelope's "data"; an answer that is no JSON
// object becomes success false with the HTTP status. A failure that leaves
// no response (wrong arguments, no settings, no answer) writes no file and
// is described on standard error, with exit code 2 (it cannot run) or 3
// (the service did not answer).
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSettings>
#include <QTextStream>
#include <QUrl>

namespace {

int esci(int codice, const QString& messaggio)
{
    QTextStream(stderr) << QStringLiteral("ZynOpenAPI: ") << messaggio;
    return codice;
}

QByteArray busta(bool successo, const QString& messaggio, int errore, const QJsonValue& dati = QJsonValue::Null)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), successo},
                                     {QStringLiteral("message"), messaggio},
                                     {QStringLiteral("error"), errore},
                                     {QStringLiteral("data"), dati}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QMap<QString, QString> arg;
    for (const QString& a : app.arguments().mid(1)) {
        const qsizetype uguale = a.indexOf(QLatin1Char('='));
        if (uguale <= 0) return esci(2, QStringLiteral("argomento non valido: %1").arg(a));
        arg.insert(a.left(uguale).toLower(), a.mid(uguale + 1));
    }
    const QString operazione = arg.value(QStringLiteral("operazione"));
    const QString uscita = arg.value(QStringLiteral("outputjson"));
    const bool invio = operazione.compare(QLatin1String("POST:IT-Receipts"), Qt::CaseInsensitive) == 0;
    const bool lettura = operazione.compare(QLatin1String("GET:IT-Receipts"), Qt::CaseInsensitive) == 0;
    if (!invio && !lettura) return esci(2, QStringLiteral("operazione \"%1\" non gestita").arg(operazione));
    if (uscita.isEmpty()) return esci(2, QStringLiteral("manca il file di risposta (OutputJson)"));

    const QString ambiente = arg.value(QStringLiteral("ambiente")).toUpper();
    const QString impostazioni = QCoreApplication::applicationDirPath() + QStringLiteral("/ZynOpenAPI.ini");
    QSettings ini(impostazioni, QSettings::IniFormat);
    const QUrl base(ini.value(ambiente + QStringLiteral("/Indirizzo")).toString());
    if (ambiente.isEmpty() || !QFileInfo::exists(impostazioni) || !base.isValid() ||
        (base.scheme() != QLatin1String("http") && base.scheme() != QLatin1String("https")))
        return esci(2, QStringLiteral("nessun indirizzo del servizio per l'ambiente \"%1\" in %2").arg(ambiente, impostazioni));
    const int attesa = ini.value(ambiente + QStringLiteral("/Attesa"), 60).toInt();

    QByteArray corpo;
    QString percorso = base.path();
    if (!percorso.endsWith(QLatin1Char('/'))) percorso += QLatin1Char('/');
    percorso += QStringLiteral("IT-receipts");
    if (invio) {
        QFile richiesta(arg.value(QStringLiteral("inputjson")));
        if (!richiesta.open(QIODevice::ReadOnly))
            return esci(2, QStringLiteral("impossibile leggere il file di richiesta \"%1\": %2")
                               .arg(richiesta.fileName(), richiesta.errorString()));
        corpo = richiesta.readAll();
    } else {
        const QString id = arg.value(QStringLiteral("id"));
        if (id.isEmpty()) return esci(2, QStringLiteral("manca l'identificativo dello scontrino (Id)"));
        percorso += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(id));
    }
    QUrl indirizzo = base;
    indirizzo.setPath(percorso, QUrl::StrictMode);

    QNetworkRequest req(indirizzo);
    req.setTransferTimeout(attesa * 1000);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QString token = arg.value(QStringLiteral("apitoken"));
    if (!token.isEmpty()) req.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkAccessManager rete;
    QNetworkReply* risposta = invio ? rete.post(req, corpo) : rete.get(req);
    QEventLoop attendi;
    QObject::connect(risposta, &QNetworkReply::finished, &attendi, &QEventLoop::quit);
    attendi.exec();

    const int stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (stato == 0)
        return esci(3, QStringLiteral("servizio non raggiungibile (%1): %2").arg(indirizzo.toString(), risposta->errorString()));
    QByteArray testo = risposta->readAll();
    if (testo.startsWith("\xEF\xBB\xBF")) testo.remove(0, 3);
    const QJsonDocument doc = QJsonDocument::fromJson(testo);
    QByteArray file;
    if (doc.isObject() && doc.object().contains(QLatin1String("success")))
        file = testo;
    else if (doc.isObject() && stato / 100 == 2)
        file = busta(true, QString(), 0, doc.object());
    else
        file = busta(false, QStringLiteral("Risposta non valida dal servizio (HTTP %1)").arg(stato), stato);

    QSaveFile f(uscita);
    if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size() || !f.commit())
        return esci(2, QStringLiteral("impossibile scrivere il file di risposta \"%1\": %2").arg(uscita, f.errorString()));
    return 0;
}
