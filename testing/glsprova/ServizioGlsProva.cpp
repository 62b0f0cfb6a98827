/*
 * Turns a posted shipment XML into an <Esito> answer. The HTTP server member calls rispondi
 * through a lambda, which parses the body, then writes either an error or a shipment number with
 * its labels. Scripted answers bypass that parsing: they are handed to the server ready-made.
 */
#include "testing/glsprova/ServizioGlsProva.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <vector>

namespace gls_prova {

// The lambda keeps this, so the object must stay where it was built. numero_ is declared before
// server_, so the counter exists before the server can call back and outlives it.
ServizioGlsProva::ServizioGlsProva(quint16 porta)
    : server_([this](const testing_support::RichiestaHttp& r) { return rispondi(r); }, porta)
{
}

QString ServizioGlsProva::Indirizzo() const { return server_.Indirizzo(QStringLiteral("/spedizioni")); }

void ServizioGlsProva::Rifiuta(const QString& messaggio)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Esito"));
    w.writeTextElement(QStringLiteral("Errore"), messaggio);
    w.writeEndElement();
    w.writeEndDocument();
    // Status 200, because the refusal travels in the body as <Errore>, not as an HTTP failure.
    server_.Rispondi(200, xml, "application/xml");
}

void ServizioGlsProva::Rispondi(int stato, const QByteArray& corpo) { server_.Rispondi(stato, corpo, "application/xml"); }

testing_support::RispostaHttp ServizioGlsProva::rispondi(const testing_support::RichiestaHttp& r)
{
    QString nome, localita, cliente, password;
    std::vector<int> colli;
    QXmlStreamReader x(r.corpo);
    // Malformed XML also ends the loop, since atEnd() turns true on an error; hasError() below
    // tells the two apart.
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        const auto e = x.name();
        if (e == QLatin1String("RagioneSociale")) nome = x.readElementText();
        else if (e == QLatin1String("Localita")) localita = x.readElementText();
        else if (e == QLatin1String("CodiceClienteGls")) cliente = x.readElementText();
        else if (e == QLatin1String("PasswordClienteGls")) password = x.readElementText();
        else if (e == QLatin1String("Collo")) colli.push_back(x.attributes().value(QLatin1String("Numero")).toInt());
    }
    testing_support::RispostaHttp risposta;
    risposta.tipo = "application/xml";
    QXmlStreamWriter w(&risposta.corpo);
    risposta.corpo.clear();
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Esito"));
    if (x.hasError() || r.metodo != "POST") {
        risposta.stato = 400;
        w.writeTextElement(QStringLiteral("Errore"), QStringLiteral("Richiesta non valida"));
    } else if (cliente.trimmed().isEmpty() || password.isEmpty()) {
        w.writeTextElement(QStringLiteral("Errore"), QStringLiteral("Credenziali GLS non valide"));
    } else {
        // Incremented only here, so refused requests use up no number: the first accepted shipment
        // gets 600001.
        w.writeTextElement(QStringLiteral("NumeroSpedizione"), QString::number(++numero_));
        for (const int n : colli) {
            w.writeStartElement(QStringLiteral("Collo"));
            w.writeAttribute(QStringLiteral("Numero"), QString::number(n));
            // The parcel number comes from the request, the total from the parcels read:
            // Numero="2" among three gives "Collo 2/3".
            w.writeTextElement(QStringLiteral("Etichetta"), QStringLiteral("^XA^FO40,40^FD%1 %2^FS^FO40,90^FDCollo %3/%4^FS^XZ")
                                                                 .arg(nome, localita)
                                                                 .arg(n)
                                                                 .arg(colli.size()));
            w.writeEndElement();
        }
    }
    w.writeEndElement();
    w.writeEndDocument();
    return risposta;
}

} // namespace gls_prova
