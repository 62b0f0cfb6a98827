// The courier program, as the module calls it:
//   Corrivo -Crea|-CreaConferma ChiamataId=<id> DatabaseName=<archive>
// It finds the call row, its shipment header and rows through an attachment
// of its own, sends the shipment to the courier's web service (an XML
// document posted to the address of "GLSITA_IndirizzoServizio", with the
// company's courier account of the GLSITA_ settings) and writes what the
// service answers: one label a parcel with its sending time, the shipment
// number and, for "CreaConferma", the confirmation time. The request and the
// answer of each call are kept in the exchange folder
// ("GLSITA_RequestResponseDir"), the password masked.
//
// The service answers 200 with
//   <Esito><NumeroSpedizione>n</NumeroSpedizione>
//          <Collo Numero="1"><Etichetta>...</Etichetta></Collo>...</Esito>
// or, refusing the shipment, <Esito><Errore>text</Errore></Esito>: the call
// row then gets -1 and the text. A service out of reach, another HTTP
// status or an answer without a label for every parcel ends the program
// with exit code 1 and the message on the standard output. A shipment sent
// whose answer never came (a time-out, a connection lost) ends it with
// exit code 2, the message on the standard output and the call row left
// without outcome.
//
// Steered by the environment:
//   CORRIVO_UTENTE     the archive's user (default SYSDBA; the password, if
//                      any, comes from the client's own ISC_PASSWORD)
//   CORRIVO_ATTESA     seconds the service is waited for (default 120)
//   CORRIVO_REGISTRO   file that receives the arguments, one a line (tests)
//   CORRIVO_ESITO      tests only: "uscita1" ends at once with exit code 1
//                      and CORRIVO_MESSAGGIO on the standard output;
//                      "crash" aborts
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/parametri/TabXDati.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

int fallisci(const QString& m)
{
    std::fputs(m.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return 1;
}

const QString kPassword = QStringLiteral("GLSITA_PasswordClienteGls");

// The exit code of a call sent whose answer never came.
constexpr int kSenzaEsito = 2;

struct Collo {
    int numero = 0;
    double peso = 0, contrassegno = 0;
};

QString numero(double v) { return QString::number(v, 'f', 2); }

// The shipment as the service takes it; `password` as written (the clear
// text for the service, a mask for the exchange folder).
QByteArray richiesta(const QString& operazione, const std::map<QString, QString>& impostazioni, const QString& password,
                     const plat::Statement& t, const std::vector<Collo>& colli)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Spedizione"));
    w.writeAttribute(QStringLiteral("Operazione"), operazione);
    auto impostazione = [&](const char* elemento, const char* nome) {
        const auto it = impostazioni.find(QString::fromLatin1(nome));
        w.writeTextElement(QString::fromLatin1(elemento), it == impostazioni.end() ? QString() : it->second.trimmed());
    };
    impostazione("SedeGls", "GLSITA_SedeGls");
    impostazione("CodiceClienteGls", "GLSITA_CodiceClienteGls");
    w.writeTextElement(QStringLiteral("PasswordClienteGls"), password);
    impostazione("CodiceContrattoGls", "GLSITA_CodiceContrattoGls");
    auto campo = [&](const char* elemento, const char* colonna) {
        w.writeTextElement(QString::fromLatin1(elemento), t.fieldByName(QString::fromLatin1(colonna)).asString().trimmed());
    };
    campo("Riferimento", "DOCUMENTO_LINEA");
    campo("Documento", "DOCUMENTO_ID");
    campo("TipoEtichetta", "TIPOETICHETTA");
    campo("RagioneSociale", "RAGIONESOCIALE");
    campo("Indirizzo", "INDIRIZZO");
    campo("Localita", "LOCALITA");
    campo("Zipcode", "ZIPCODE");
    campo("Provincia", "PROVINCIA");
    campo("Email", "EMAIL");
    campo("Cellulare", "CELLULARE1");
    campo("ServiziAccessori", "SERVIZIACCESSORI");
    campo("ModalitaIncasso", "MODALITAINCASSO");
    w.writeTextElement(QStringLiteral("Colli"), QString::number(colli.size()));
    w.writeTextElement(QStringLiteral("PesoTotale"), numero(t.fieldByName(QStringLiteral("PESOTOTALE")).asFloat()));
    w.writeTextElement(QStringLiteral("ContrassegnoTotale"),
                       numero(t.fieldByName(QStringLiteral("CONTRASSEGNOTOTALE")).asFloat()));
    for (const Collo& c : colli) {
        w.writeStartElement(QStringLiteral("Collo"));
        w.writeAttribute(QStringLiteral("Numero"), QString::number(c.numero));
        w.writeAttribute(QStringLiteral("Peso"), numero(c.peso));
        w.writeAttribute(QStringLiteral("Contrassegno"), numero(c.contrassegno));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// What the service answered: a refusal, or the number and the labels.
struct Esito {
    QString errore;
    qint64 numeroSpedizione = 0;
    std::map<int, QString> etichette;
    QString nonValida;   // why the answer cannot be taken
};

Esito leggiEsito(const QByteArray& corpo)
{
    Esito e;
    QXmlStreamReader r(corpo);
    int collo = 0;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        const auto nome = r.name();
        if (nome == QLatin1String("Errore")) e.errore = r.readElementText();
        else if (nome == QLatin1String("NumeroSpedizione")) e.numeroSpedizione = r.readElementText().trimmed().toLongLong();
        else if (nome == QLatin1String("Collo")) collo = r.attributes().value(QLatin1String("Numero")).toInt();
        else if (nome == QLatin1String("Etichetta")) e.etichette[collo] = r.readElementText();
    }
    if (r.hasError()) e.nonValida = QStringLiteral("XML non leggibile (%1)").arg(r.errorString());
    return e;
}

void conserva(const QString& cartella, const QString& nome, const QByteArray& contenuto)
{
    if (cartella.trimmed().isEmpty() || !QDir(cartella).exists()) return;
    QSaveFile f(QDir(cartella).filePath(nome));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(contenuto);
        f.commit();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList argomenti = app.arguments();
    argomenti.removeFirst();
    if (const char* registro = std::getenv("CORRIVO_REGISTRO")) {
        QFile f(QString::fromLocal8Bit(registro));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(argomenti.join(QLatin1Char('\n')).toUtf8());
    }
    const QString esitoProva = qEnvironmentVariable("CORRIVO_ESITO");
    if (esitoProva == QLatin1String("crash")) std::abort();
    if (esitoProva == QLatin1String("uscita1")) return fallisci(qEnvironmentVariable("CORRIVO_MESSAGGIO"));
    QString operazione, archivio;
    int chiamata = 0;
    for (const QString& a : argomenti) {
        if (a == QLatin1String("-Crea") || a == QLatin1String("-CreaConferma")) operazione = a.mid(1);
        else if (a.startsWith(QLatin1String("ChiamataId="))) chiamata = a.mid(11).toInt();
        else if (a.startsWith(QLatin1String("DatabaseName="))) archivio = a.mid(13);
    }
    if (operazione.isEmpty() || chiamata <= 0 || archivio.isEmpty())
        return fallisci(QStringLiteral("Uso: Corrivo -Crea|-CreaConferma ChiamataId=<id> DatabaseName=<archivio>"));
    try {
        plat::Database db;
        db.databaseName = archivio;
        const QString utente = qEnvironmentVariable("CORRIVO_UTENTE", QStringLiteral("SYSDBA"));
        db.params = QStringList{QStringLiteral("user_name=") + utente};
        db.connect();
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        const auto esegui = [&](const QString& sql, const std::vector<std::pair<QString, QVariant>>& p) {
            st.close();
            st.setSql(sql);
            for (const auto& [n, v] : p) st.setParam(n, v);
            st.execQuery();
        };
        esegui(QStringLiteral("SELECT TESTATA FROM GLSITA_CHIAMATE WHERE ID = :ID"), {{QStringLiteral("ID"), chiamata}});
        if (st.eof()) return fallisci(QStringLiteral("Chiamata %1 non trovata").arg(chiamata));
        const int testata = st.fieldByName(QStringLiteral("TESTATA")).asInteger();

        const std::map<QString, QString> impostazioni = warf::LeggiTabXGenerali(
            db, tr, QStringLiteral("TESTO"),
            {QStringLiteral("GLSITA_IndirizzoServizio"), QStringLiteral("GLSITA_SedeGls"),
             QStringLiteral("GLSITA_CodiceClienteGls"), kPassword, QStringLiteral("GLSITA_CodiceContrattoGls"),
             QStringLiteral("GLSITA_RequestResponseDir")});
        const QString indirizzo = impostazioni.at(QStringLiteral("GLSITA_IndirizzoServizio")).trimmed();
        if (indirizzo.isEmpty())
            return fallisci(QStringLiteral("Indirizzo del servizio GLS non impostato: impostare GLSITA_IndirizzoServizio"));
        const QString scambi = impostazioni.at(QStringLiteral("GLSITA_RequestResponseDir"));
        const QString password = warf::ChiaroValore(kPassword, impostazioni.at(kPassword));

        esegui(QStringLiteral("SELECT ID, DOCUMENTO_ID, DOCUMENTO_LINEA, TIPOETICHETTA, RAGIONESOCIALE, INDIRIZZO, "
                              "LOCALITA, ZIPCODE, PROVINCIA, EMAIL, CELLULARE1, SERVIZIACCESSORI, MODALITAINCASSO, "
                              "PESOTOTALE, CONTRASSEGNOTOTALE FROM GLSITA_TESTATE WHERE ID = :ID"),
               {{QStringLiteral("ID"), testata}});
        if (st.eof()) return fallisci(QStringLiteral("Spedizione %1 non trovata").arg(testata));
        plat::Statement righe(&db, &tr);
        righe.setSql(QStringLiteral("SELECT NCOLLO, PESOREALE, IMPORTOCONTRASSEGNO FROM GLSITA_RIGHE WHERE TESTATA = :T "
                                    "ORDER BY NCOLLO"));
        righe.setParam(QStringLiteral("T"), testata);
        std::vector<Collo> colli;
        for (righe.execQuery(); !righe.eof(); righe.next())
            colli.push_back({righe.field(0).asInteger(), righe.field(1).asFloat(), righe.field(2).asFloat()});
        righe.close();
        if (colli.empty()) return fallisci(QStringLiteral("Spedizione %1 senza colli").arg(testata));
        const QByteArray corpo = richiesta(operazione, impostazioni, password, st, colli);
        conserva(scambi, QStringLiteral("Chiamata%1_richiesta.xml").arg(chiamata),
                 richiesta(operazione, impostazioni, QStringLiteral("********"), st, colli));
        st.close();

        QUrl url(indirizzo);
        QNetworkRequest req(url);
        req.setTransferTimeout(qEnvironmentVariableIntValue("CORRIVO_ATTESA") > 0
                                   ? qEnvironmentVariableIntValue("CORRIVO_ATTESA") * 1000
                                   : 120000);
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/xml; charset=utf-8"));
        QNetworkAccessManager rete;
        QNetworkReply* risposta = rete.post(req, corpo);
        QEventLoop attendi;
        QObject::connect(risposta, &QNetworkReply::finished, &attendi, &QEventLoop::quit);
        attendi.exec();
        const int stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray testo = risposta->readAll();
        if (stato == 0) {
            const QNetworkReply::NetworkError errore = risposta->error();
            if (errore == QNetworkReply::ConnectionRefusedError || errore == QNetworkReply::HostNotFoundError)
                return fallisci(QStringLiteral("Servizio GLS non raggiungibile (%1): %2").arg(indirizzo, risposta->errorString()));
            // The shipment went out and no answer came: whether the courier
            // created it is unknown, and the call row says nothing.
            std::fputs(QStringLiteral("Nessuna risposta dal servizio GLS (%1): %2")
                           .arg(indirizzo, risposta->errorString())
                           .toUtf8()
                           .constData(),
                       stdout);
            std::fflush(stdout);
            return kSenzaEsito;
        }
        conserva(scambi, QStringLiteral("Chiamata%1_risposta.xml").arg(chiamata), testo);
        if (stato != 200)
            return fallisci(QStringLiteral("Il servizio GLS ha risposto HTTP %1: %2")
                                .arg(stato)
                                .arg(QString::fromUtf8(testo.left(300)).trimmed()));
        const Esito e = leggiEsito(testo);
        if (e.nonValida.isEmpty() && !e.errore.isEmpty()) {
            esegui(QStringLiteral("UPDATE GLSITA_CHIAMATE SET ESITO_CODICE = -1, ESITO_MESSAGGIO = :M WHERE ID = :ID"),
                   {{QStringLiteral("M"), e.errore}, {QStringLiteral("ID"), chiamata}});
            tr.commit();
            return 0;
        }
        QString nonValida = e.nonValida;
        if (nonValida.isEmpty() && e.numeroSpedizione <= 0) nonValida = QStringLiteral("manca il numero di spedizione");
        for (const Collo& c : colli)
            if (nonValida.isEmpty() && (!e.etichette.count(c.numero) || e.etichette.at(c.numero).trimmed().isEmpty()))
                nonValida = QStringLiteral("manca l'etichetta del collo %1").arg(c.numero);
        if (!nonValida.isEmpty()) return fallisci(QStringLiteral("Risposta del servizio GLS non valida: ") + nonValida);

        const QDateTime ora = QDateTime::currentDateTime();
        for (const Collo& c : colli)
            esegui(QStringLiteral("UPDATE GLSITA_RIGHE SET ETICHETTA = :E, INVIO_DATAORA = :D, CONTATOREPROGRESSIVO = :N "
                                  "WHERE TESTATA = :T AND NCOLLO = :N"),
                   {{QStringLiteral("E"), e.etichette.at(c.numero)},
                    {QStringLiteral("D"), ora},
                    {QStringLiteral("N"), c.numero},
                    {QStringLiteral("T"), testata}});
        const bool conferma = operazione == QLatin1String("CreaConferma");
        std::vector<std::pair<QString, QVariant>> p{{QStringLiteral("NS"), e.numeroSpedizione}, {QStringLiteral("ID"), testata}};
        if (conferma) p.emplace_back(QStringLiteral("D"), ora);
        esegui(QStringLiteral("UPDATE GLSITA_TESTATE SET NUMEROSPEDIZIONE = :NS%1 WHERE ID = :ID")
                   .arg(conferma ? QStringLiteral(", CONFERMA_DATAORA = :D") : QString()),
               p);
        esegui(QStringLiteral("UPDATE GLSITA_CHIAMATE SET ESITO_CODICE = 0 WHERE ID = :ID"), {{QStringLiteral("ID"), chiamata}});
        st.close();
        tr.commit();
        db.disconnect();
        return 0;
    } catch (const std::exception& e) {
        return fallisci(QString::fromUtf8(e.what()));
    }
}
