/*
 * Posts label scripts to an HTTP print service and raises ErroreStampaEtichetta for bad settings,
 * failed requests and refusals. For a print, the settings object makes a short-lived client, which
 * works on its own copy of the settings. For each label the client checks that copy, builds the
 * JSON body, posts it, waits in a local event loop and then judges the answer. A call that returns
 * normally means the service answered with Status 1.
 */
#include "framework/print/label/SireloVykPrint.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "framework/print/label/ErroreStampaEtichetta.h"

namespace {

// Used when the answer is not a JSON object, lacks a numeric Status or a text Messaggio, or
// refuses the label with an empty message.
const QString kErroreSconosciuto = QStringLiteral("Stampa non riuscita a causa di un errore sconosciuto");

// A text as a JSON string, quotes included.
QByteArray stringaJson(const QString& s)
{
    // The one-element array lets QJsonDocument do the escaping: a"b gives ["a\"b"], and dropping
    // the first and last byte leaves "a\"b".
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);   // without the brackets of the array
}

} // namespace

// ---- TSireloVykPrintConf ----------------------------------------------------

TSireloVykPrintConf& TSireloVykPrintConf::SetOperatore(int valore)
{
    // All negative values fold into -1, so Verifica can test for exactly -1 and 0: a value of -7
    // is stored as -1.
    operatore_ = valore < 0 ? -1 : valore;
    return *this;
}

TSireloVykPrintConf& TSireloVykPrintConf::SetNumeroStampante(int valore)
{
    numeroStampante_ = valore < 0 ? -1 : valore;
    return *this;
}

void TSireloVykPrintConf::CopiaIn(TSireloVykPrintConf& altra) const
{
    altra.URL = URL;
    altra.SetOperatore(operatore_);
    altra.Ditta = Ditta;
    altra.SetNumeroStampante(numeroStampante_);
}

void TSireloVykPrintConf::Verifica() const
{
    if (URL.isEmpty()) throw ErroreStampaEtichetta(QStringLiteral("URL non impostato"));
    if (!URL.toUpper().contains(QLatin1String("HTTP")) || !URL.contains(QLatin1String(":8080")))
        throw ErroreStampaEtichetta(QStringLiteral("URL non valido"));
    if (operatore_ == -1) throw ErroreStampaEtichetta(QStringLiteral("Operatore non valido"));
    if (operatore_ == 0) throw ErroreStampaEtichetta(QStringLiteral("Operatore non impostato"));
    if (numeroStampante_ == -1) throw ErroreStampaEtichetta(QStringLiteral("Stampante non valido"));
    if (numeroStampante_ == 0) throw ErroreStampaEtichetta(QStringLiteral("Stampante non impostato"));
}

void TSireloVykPrintConf::StampaEtichetta(const QString& etichetta, int copie) const
{
    // One client serves all the copies. Settings are checked inside InviaEtichetta, so with 0
    // copies they are not checked at all.
    TSireloVykPrintClient client;
    client.Impostazioni(this);
    for (int i = 0; i < copie; ++i) client.InviaEtichetta(etichetta);
}

// ---- TSireloVykPrintClient --------------------------------------------------

TSireloVykPrintClient::TSireloVykPrintClient(QObject* owner) : QObject(owner) {}

void TSireloVykPrintClient::Impostazioni(const TSireloVykPrintConf* impostazioni)
{
    // The client keeps no pointer to the caller's object, which may change or go away afterwards
    // without effect here.
    if (impostazioni)
        impostazioni->CopiaIn(conf_);
    else
        conf_ = TSireloVykPrintConf();
}

QString TSireloVykPrintClient::StringaEtichetta(const QString& etichetta)
{
    const QString b64 = QString::fromLatin1(etichetta.toUtf8().toBase64());
    QString righe;
    // Room for the line breaks too: 200 Base64 characters hold two full lines, so 204 are
    // reserved.
    righe.reserve(b64.size() + b64.size() / 76 * 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        const QString riga = b64.mid(i, 76);
        righe += riga;
        // Only a full line gets a break. 160 characters give two lines ended by CR LF and a last
        // one of 8 without it; 152 give two full lines, both ended.
        if (riga.size() == 76) righe += QStringLiteral("\r\n");
    }
    return righe;
}

QByteArray TSireloVykPrintClient::CorpoRichiesta(const QString& etichetta) const
{
    // Members in the order the service documents them.
    QByteArray corpo = "{";
    // Joined by hand, since QJsonObject writes its members sorted by key and would put Ditta
    // first. Texts must pass through stringaJson, which also escapes the CR LF pairs inside the
    // label.
    corpo += "\"Operatore\":" + QByteArray::number(conf_.Operatore());
    corpo += ",\"Ditta\":" + stringaJson(conf_.Ditta);
    corpo += ",\"NumeroStampante\":" + QByteArray::number(conf_.NumeroStampante());
    corpo += ",\"StringaEtichetta\":" + stringaJson(StringaEtichetta(etichetta));
    corpo += ",\"SalvaJSon\":false";
    corpo += ",\"SalvaZPL\":false";
    corpo += "}";
    return corpo;
}

void TSireloVykPrintClient::InviaEtichetta(const QString& etichetta)
{
    // Comes before any network object is made, so unusable settings raise without a request being
    // sent.
    conf_.Verifica();

    const QUrl url(conf_.URL + QStringLiteral("/zplprint/zplprint"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept",
                         "text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,*/*;q=0.8");
    request.setRawHeader("Accept-Charset", "utf-8");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like "
                                     "Gecko) Chrome/52.0.2743.116 Safari/537.36"));
    // Connect and read: no exchange on the connection for that long ends it.
    request.setTransferTimeout(timeout_);

    // The reply is a child of this local manager, so it is destroyed with it at the latest, also
    // when an exception leaves the method.
    QNetworkAccessManager rete;
    QNetworkReply* reply = rete.post(request, CorpoRichiesta(etichetta));
    bool scaduto = false;
    // A guard for the whole call as well, twice the time-out: a service
    // that trickles bytes must not hold the window forever.
    QTimer guardia;
    guardia.setSingleShot(true);
    // Aborting makes the reply emit finished, which ends the wait below. The flag records that the
    // guard was the cause.
    QObject::connect(&guardia, &QTimer::timeout, reply, [&] {
        scaduto = true;
        reply->abort();
    });
    QEventLoop attesa;
    QObject::connect(reply, &QNetworkReply::finished, &attesa, &QEventLoop::quit);
    // With the default of 5000 ms the guard fires after 10000 ms; a zero or negative time-out also
    // gets 10000.
    guardia.start(timeout_ > 0 ? 2 * timeout_ : 10000);
    // A reply that has already finished will not signal again, so entering the loop for it would
    // wait for nothing.
    if (!reply->isFinished()) attesa.exec();
    guardia.stop();

    const QNetworkReply::NetworkError errore = reply->error();
    const QString testoErrore = reply->errorString();
    // HTTP statuses such as 404 or 500 count as errors too, so a message in their body is not
    // read; the user sees Qt's error text instead.
    const QByteArray risposta = errore == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();

    // An expired transfer time-out shows up as a cancelled operation, hence the test for that code
    // beside the guard's flag.
    if (scaduto || errore == QNetworkReply::OperationCanceledError || errore == QNetworkReply::TimeoutError)
        throw ErroreStampaEtichetta(QStringLiteral("Tempo di attesa scaduto (%1 ms): %2")
                                        .arg(timeout_)
                                        .arg(url.toString()));
    if (errore != QNetworkReply::NoError) throw ErroreStampaEtichetta(testoErrore);

    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(risposta, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) throw ErroreStampaEtichetta(kErroreSconosciuto);
    const QJsonObject o = doc.object();
    const QJsonValue status = o.value(QLatin1String("Status"));
    const QJsonValue messaggio = o.value(QLatin1String("Messaggio"));
    if (!status.isDouble() || !messaggio.isString()) throw ErroreStampaEtichetta(kErroreSconosciuto);
    // JSON numbers are read as doubles, so 1 and 1.0 both mean printed. Any other number is a
    // refusal, explained by the service's own message.
    if (status.toDouble() != 1) {
        const QString m = messaggio.toString();
        throw ErroreStampaEtichetta(m.isEmpty() ? kErroreSconosciuto : m);
    }
}
