/*
 * Builds the JSON requests for the services and turns their answer files into an outcome plus
 * message text. LeggiJSONRisposta does the raw reading; LeggiRisposta adds the check for success
 * and the wording for the step, and ValidazioneRiuscita then looks inside a validation answer that
 * was already accepted. Messages are appended to the caller's text, never replaced, so callers
 * clear it when they start afresh. The names of steps and services used in messages and client
 * arguments come from the same source.
 */
#include "einvoicing/bluenext/RisposteBlueNext.h"

#include "einvoicing/model/ErroreFTE.h"
#include "einvoicing/model/TestiFTE.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/JsonOrdinato.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace warf::bluenext {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

QString intestazione(const QString& file) { return QStringLiteral("File ") + virgolette(file) + kCRLF; }

} // namespace

QString NomePasso(Passo p)
{
    switch (p) {
    case Passo::Validate: return QStringLiteral("Validate");
    case Passo::BookFileName: return QStringLiteral("BookFileName");
    case Passo::SendFile: return QStringLiteral("SendFile");
    }
    return QString();
}

QString NomeServizio(Servizio s)
{
    // Indexed by the enum's value, so the order must match Servizio: ViewFile is 7 and finds the
    // eighth entry. A new service has to be added at the same position in both.
    static const char* const nomi[] = {"", "ValidateFile", "BookFileName", "SendFile", "ListDocumentV3",
                                       "GetDocumentV3", "MarkDocumentAsRegisteredV4", "ViewFile",
                                       "GetXmlFileSendingState"};
    const int i = int(s);
    return i >= 0 && i < int(std::size(nomi)) ? QLatin1String(nomi[i]) : QString();
}

QString NomeAmbiente(int indice)
{
    return indice == 1 ? QStringLiteral("TEST") : indice == 2 ? QStringLiteral("PRODUZIONE") : QString();
}

QByteArray RichiestaValidazione(const QString& fileXML)
{
    return TOggettoJSON().Testo(QStringLiteral("FullFileName"), fileXML).Json();
}

QByteArray RichiestaPrenotazione(const QString& codicePaese, const QString& idFiscale)
{
    // The order of the calls is the order of the keys in the file, here and in the other requests,
    // and the tests compare the exact bytes.
    return TOggettoJSON().Testo(QStringLiteral("CountryCode"), codicePaese).Testo(QStringLiteral("TaxId"), idFiscale).Json();
}

QByteArray RichiestaInvio(const QString& fileZip, const QString& base64, const QString& mail)
{
    return TOggettoJSON()
        .Intero(QStringLiteral("SendMode"), 0)
        .Testo(QStringLiteral("filename"), fileZip)
        .Testo(QStringLiteral("file"), base64)
        .Oggetto(QStringLiteral("AdditionalInfo"),
                 TOggettoJSON().Testo(QStringLiteral("EMAIL"), mail).Testo(QStringLiteral("APP"), QString()))
        .Json();
}

QByteArray RichiestaVisualizzazione(const QString& file)
{
    return TOggettoJSON().Testo(QStringLiteral("FullFileName"), file).Intero(QStringLiteral("Style"), 0).Json();
}

bool LeggiJSONRisposta(const QString& fileOutput, QJsonObject& risposta)
{
    QFile f(fileOutput);
    if (!f.open(QIODevice::ReadOnly)) throw ErroreIO(QStringLiteral("Impossibile leggere il file ") + fileOutput);
    QString testo;
    // Each line is put back with a line break in front. The text therefore starts with a blank
    // line, which JSON ignores as white space.
    for (QString riga : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);
        // Replaced in the raw text before parsing, so keys and values are both affected: "più"
        // becomes "piu'". An apostrophe needs no escape inside a JSON string, so the text stays
        // parseable.
        for (const auto& [lettera, forma] : {std::pair{u'è', "e'"}, {u'à', "a'"}, {u'ò', "o'"}, {u'ì', "i'"}, {u'ù', "u'"}})
            riga.replace(QChar(lettera), QLatin1String(forma));
        testo += kCRLF + riga;
    }
    const QJsonDocument json = QJsonDocument::fromJson(testo.toUtf8());
    // Also false for an empty file, for broken JSON and for an array at the top level; risposta is
    // then left untouched.
    if (!json.isObject()) return false;
    risposta = json.object();
    return true;
}

bool LeggiRisposta(const QString& fileOutput, const QString& file, Passo passo, QJsonObject& risposta,
                   QString& messaggio)
{
    // Read into a local object, so the caller's risposta changes only when the answer is accepted.
    QJsonObject letta;
    if (!LeggiJSONRisposta(fileOutput, letta)) {
        messaggio += intestazione(file) + QStringLiteral("> Output ") + NomePasso(passo) +
                     QStringLiteral(" non riconosciuto ") + virgolette(fileOutput);
        return false;
    }
    try {
        VerificaRispostaBlueNext(letta);
    } catch (const ErroreFTE& e) {
        // The sending step alone gets the extra words about success; the refusal's own text
        // follows on the next line.
        messaggio += intestazione(file) + QStringLiteral("> ") + NomePasso(passo) +
                     (passo == Passo::SendFile ? QStringLiteral(" fallito (success: false)") : QStringLiteral(" fallito")) +
                     kCRLF + e.text();
        return false;
    }
    risposta = letta;
    return true;
}

bool ValidazioneRiuscita(const QJsonObject& risposta, const QString& file, QString& messaggio)
{
    // Missing keys read as an empty object, false and an empty array. An answer without "Data"
    // therefore fails with the heading alone, while one without "Errors" passes if "Result" is
    // true. "Result" must be a real boolean, since the text "true" reads as false.
    const QJsonObject dati = risposta.value(QStringLiteral("Data")).toObject();
    const QJsonArray errori = dati.value(QStringLiteral("Errors")).toArray();
    if (dati.value(QStringLiteral("Result")).toBool() && errori.isEmpty()) return true;
    messaggio += intestazione(file) + QStringLiteral("> Validate fallito") + kCRLF;
    for (const QJsonValue& e : errori) messaggio += QStringLiteral("> ") + e.toString() + kCRLF;
    return false;
}

} // namespace warf::bluenext
