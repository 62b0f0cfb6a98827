#pragma once
// The request and answer files of the intermediary's services: the
// requests as one-line JSON objects with their keys in the services'
// order, and the reading of an answer file into the step's outcome with
// the message the send accumulates.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace warf::bluenext {

// The services by their index in the intermediary's table (0 none).
enum class Servizio { Nessuno, ValidateFile, BookFileName, SendFile, ListDocumentV3, GetDocumentV3,
                      MarkDocumentAsRegisteredV4, ViewFile, GetXmlFileSendingState };
QString NomeServizio(Servizio s);
// 0 empty, 1 "TEST", 2 "PRODUZIONE".
QString NomeAmbiente(int indice);

QByteArray RichiestaValidazione(const QString& fileXML);
QByteArray RichiestaPrenotazione(const QString& codicePaese, const QString& idFiscale);
QByteArray RichiestaInvio(const QString& fileZip, const QString& base64, const QString& mail);
QByteArray RichiestaVisualizzazione(const QString& file);

// The step a service answers for, as its messages name it.
enum class Passo { Validate, BookFileName, SendFile };
// "Validate", "BookFileName", "SendFile".
QString NomePasso(Passo passo);

// The answer file read as the client leaves it: its lines with the accented
// letters è à ò ì ù written "e'" ..., joined and parsed. False when it is not
// a JSON object; a file that cannot be read raises ErroreIO.
bool LeggiJSONRisposta(const QString& fileOutput, QJsonObject& risposta);

// Reads the answer file of the step run for `file`: its lines with the
// accented letters è à ò ì ù written "e'" ..., joined, parsed and checked
// (VerificaRispostaBlueNext). True with the answer; false with the step's
// text appended to `messaggio`: "non riconosciuto" naming the output file
// when it is not a JSON object, "fallito" with the refusal otherwise. A file
// that cannot be read raises ErroreIO.
bool LeggiRisposta(const QString& fileOutput, const QString& file, Passo passo, QJsonObject& risposta,
                   QString& messaggio);
// A validation answer: false, with "> Validate fallito" and one "> " line
// per error appended, when "Result" is false or "Errors" has an entry.
bool ValidazioneRiuscita(const QJsonObject& risposta, const QString& file, QString& messaggio);

} // namespace warf::bluenext
