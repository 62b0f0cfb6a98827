/*
 * Sends a receipt to the service, or asks for one, by running an external program that exchanges
 * JSON files with it. PostReceipt and GetReceipt start with PrepareCall, which wipes and refills
 * the shared Exe.Params, so whatever belongs to one call must be set after it. eseguiELeggi then
 * checks the files, runs the program and loads the response into the object to be returned. The
 * parameters stay in place until the next call, which lets OnAfterCall inspect them. A client
 * therefore handles one call at a time.
 */
#include "documents/receipts/ereceipt/ClientOpenAPI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "framework/util/Avviso.h"
#include "framework/util/File.h"
#include "platform/process/Process.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {

// Indexed by TAmbienteOpenAPI, so the order must follow the enum; the empty first entry stands for
// amNessuno.
const char* const kAmbienti[] = {"", "PRODUZIONE", "TEST"};
// Same rule with TOperazioneOpenAPI: opPostReceipts is 4 and finds "POST:IT-Receipts". An entry
// inserted in only one of the two shifts the operations after it.
const char* const kOperazioni[] = {"",
                                   "POST:IT-Configurations", "GET:IT-Configurations", "PATCH:IT-Configurations",
                                   "POST:IT-Receipts",       "GET:IT-Receipts",
                                   "POST:token",             "GET:token",             "PATCH:token"};

QString nonTrovato(const QString& file) { return QStringLiteral("File %1 non trovato").arg(file); }
QString aperto(const QString& file) { return QStringLiteral("File %1 aperto").arg(file); }

// "2 minuti", "1 minuto", "30 secondi", "1 secondo", "500 millisecondi".
QString durata(int ms)
{
    // The largest unit that divides exactly wins: 120000 gives "2 minuti", 90000 gives "90
    // secondi", 1500 stays "1500 millisecondi". Zero divides by everything, so the test on ms
    // sends it to the last line.
    if (ms > 0 && ms % 60000 == 0) {
        const int n = ms / 60000;
        return QString::number(n) + (n == 1 ? QStringLiteral(" minuto") : QStringLiteral(" minuti"));
    }
    if (ms > 0 && ms % 1000 == 0) {
        const int n = ms / 1000;
        return QString::number(n) + (n == 1 ? QStringLiteral(" secondo") : QStringLiteral(" secondi"));
    }
    return QString::number(ms) + QStringLiteral(" millisecondi");
}

QString conBarra(const QString& cartella)
{
    return cartella.endsWith(QLatin1Char('/')) ? cartella : cartella + QLatin1Char('/');
}

} // namespace

QString AmbienteText(int indice) { return indice >= amProduzione && indice <= amTest ? QString::fromLatin1(kAmbienti[indice]) : QString(); }

int AmbienteFromText(const QString& testo)
{
    // Stops before index 0, so an empty text matches no entry and falls through to amNessuno.
    for (int i = amTest; i >= amProduzione; --i)
        if (testo.compare(QLatin1String(kAmbienti[i]), Qt::CaseInsensitive) == 0) return i;
    return amNessuno;
}

QString OperazioneText(int indice)
{
    return indice >= opPostConfigurations && indice <= opPatchToken ? QString::fromLatin1(kOperazioni[indice]) : QString();
}

// ---- TZynOpenAPIParams

QStringList TZynOpenAPIParams::Argomenti() const
{
    // Placed outside the loop below because it is passed even when empty, as "Operazione=".
    QStringList a{QStringLiteral("Operazione=") + Operazione};
    const std::pair<const char*, const QString*> altri[] = {
        {"InputJson", &InputJson}, {"OutputJson", &OutputJson}, {"Mail", &Mail},         {"APIKey", &APIKey},
        {"FiscalId", &FiscalId},   {"Id", &Id},                 {"APIToken", &APIToken}, {"Ambiente", &Ambiente},
    };
    for (const auto& [nome, valore] : altri)
        if (!valore->isEmpty()) a << QLatin1String(nome) + QLatin1Char('=') + *valore;
    return a;
}

// ---- TZynOpenAPIExe

TZynOpenAPIExe::TZynOpenAPIExe() : ExeFolder(plat::programFolder()) {}

QString TZynOpenAPIExe::TestoTempoScaduto(int ms)
{
    return QStringLiteral("Il programma %1 non ha risposto entro %2").arg(NomeProgramma(), durata(ms));
}

QString TZynOpenAPIExe::ExePath() const { return conBarra(ExeFolder) + NomeProgramma(); }

void TZynOpenAPIExe::CheckFiles() const
{
    // A call without a request leaves InputJson empty and skips this block. For the response only
    // a file in use is an obstacle, since a missing one is the normal state before the run.
    if (!Params.InputJson.isEmpty()) {
        if (!TFile::Esiste(Params.InputJson)) throw EAvviso(nonTrovato(Params.InputJson));
        if (TFile::InUso(Params.InputJson)) throw EAvviso(aperto(Params.InputJson));
    }
    if (!Params.OutputJson.isEmpty() && TFile::InUso(Params.OutputJson)) throw EAvviso(aperto(Params.OutputJson));
}

void TZynOpenAPIExe::Run()
{
    plat::ProcessOptions opzioni;
    opzioni.keepEvents = false;  // the counter waits for the service without handling input
    opzioni.timeoutMs = AttesaMassimaMs;
    const plat::ProcessResult r = plat::runProgram(ExePath(), Params.Argomenti(), opzioni);
    if (!r.started) throw EAvviso(QStringLiteral("CreateProcess Error"));
    // Tested before the error output, so a run that was cut short reports the timeout even if it
    // had already written an error text.
    if (r.timedOut) throw EAvviso(TestoTempoScaduto(AttesaMassimaMs));
    const QString errore = QString::fromLocal8Bit(r.errorOutput);
    if (!errore.isEmpty()) throw EAvviso(errore);
}

// ---- TOpenAPIClientCustom

QString TOpenAPIClientCustom::ComposeFileName(int operazione, const QString& tipo, const QDateTime& momento) const
{
    // The folder is joined outside the pattern, so a "%1" in its path is not taken for a
    // placeholder. The milliseconds in the stamp keep calls made in quick succession apart.
    return conBarra(JsonFolder) + QStringLiteral("%1_%2_%3.json")
                                      .arg(momento.toString(QStringLiteral("yyyyMMddhhmmsszzz")),
                                           TFile::SostituisciCaratteriNonValidi(OperazioneText(operazione), QLatin1Char('_')),
                                           tipo);
}

void TOpenAPIClientCustom::WriteRequest(const TDataTransferObject& dati, const QString& file)
{
    if (TFile::InUso(file)) throw EAvviso(aperto(file));
    // The text is built before the file is opened, so a failure while composing it does not
    // truncate an existing file.
    const QByteArray testo = TestoJSONOpenAPI(dati);
    QFile f(file);
    // The flush brings a write error, such as a full disk, to light here, while it can still be
    // reported; closing the file in the destructor would not tell. The file is closed on return,
    // before the helper opens it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(testo) != testo.size() || !f.flush())
        throw EAvviso(QStringLiteral("Impossibile scrivere il file %1: %2").arg(file, f.errorString()));
}

void TOpenAPIClientCustom::ReadResponse(const QString& file, TDataTransferObject& dati)
{
    // A helper that ended without an error text but wrote no response is caught here.
    if (!TFile::Esiste(file)) throw EAvviso(nonTrovato(file));
    if (TFile::InUso(file)) throw EAvviso(aperto(file));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EAvviso(QStringLiteral("Impossibile leggere il file %1: %2").arg(file, f.errorString()));
    // The parser's message does not know the file, so it is raised again with the name in front.
    try {
        LeggiTestoJSONOpenAPI(f.readAll(), dati);
    } catch (const EAvviso& e) {
        throw EAvviso(QStringLiteral("Risposta non valida nel file %1\r\n%2").arg(file, e.text()));
    }
}

void TOpenAPIClientCustom::PrepareCall(int operazione, bool conRichiesta)
{
    // Taken once, so the request and the response of a call carry the same stamp and can be paired
    // by name.
    const QDateTime momento = QDateTime::currentDateTime();
    Exe.Params.Clear();
    Exe.Params.SetAmbiente(Environment);
    Exe.Params.SetOperazione(operazione);
    if (conRichiesta) Exe.Params.InputJson = ComposeFileName(operazione, QStringLiteral("Request"), momento);
    Exe.Params.OutputJson = ComposeFileName(operazione, QStringLiteral("Response"), momento);
}

void TOpenAPIClientCustom::DoAfterCall(bool success, const QString& message)
{
    // The handler receives the live Exe.Params, not a copy: starting another call on the same
    // client from inside it overwrites what it is reading.
    if (OnAfterCall) OnAfterCall(*this, Exe.Params, message, success);
}

void TOpenAPIClientCustom::CheckExe() const
{
    const QString percorso = Exe.ExePath();
    if (!QFileInfo(percorso).isFile()) throw EAvviso(nonTrovato(percorso));
}

// ---- TOpenAPIInvoiceClient

void TOpenAPIInvoiceClient::PrepareCall(int operazione, bool conRichiesta)
{
    // The base version clears the parameters, so the token has to be set after it.
    TOpenAPIClientCustom::PrepareCall(operazione, conRichiesta);
    Exe.Params.APIToken = APIToken;
}

void TOpenAPIInvoiceClient::eseguiELeggi(TResponseDTO& risposta)
{
    // The try block covers only the run and the reading. The final DoAfterCall stays outside it,
    // so an exception thrown by the handler after a completed call is not announced again as a
    // failed call.
    try {
        Exe.Execute();
        ReadResponse(Exe.Params.OutputJson, risposta);
    } catch (const std::exception& e) {
        const QString testo = dynamic_cast<const EAvviso*>(&e) ? static_cast<const EAvviso&>(e).text()
                                                               : QString::fromUtf8(e.what());
        DoAfterCall(false, testo);
        // Rethrows the same exception with its own type, after the handler has heard of it.
        throw;
    }
    DoAfterCall(risposta.Success, risposta.Message);
}

std::unique_ptr<TPOSTReceiptResponseDTO> TOpenAPIInvoiceClient::PostReceipt(const TPOSTReceiptRequestDTO& richiesta)
{
    PrepareCall(opPostReceipts, true);
    // Writing happens before eseguiELeggi, so a failure here reaches the caller without a call to
    // OnAfterCall. The lottery code is not checked on this path; ValidateLotteryCode is up to the
    // caller.
    WriteRequest(richiesta, Exe.Params.InputJson);
    auto risposta = std::make_unique<TPOSTReceiptResponseDTO>();
    eseguiELeggi(*risposta);
    return risposta;
}

std::unique_ptr<TGETReceiptResponseDTO> TOpenAPIInvoiceClient::GetReceipt(const QString& id)
{
    PrepareCall(opGetReceipts, false);
    // Must follow PrepareCall, which empties Id. An empty id is left out of the arguments.
    Exe.Params.Id = id;
    auto risposta = std::make_unique<TGETReceiptResponseDTO>();
    eseguiELeggi(*risposta);
    return risposta;
}

} // namespace warf
