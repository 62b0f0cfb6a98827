#pragma once
// The receipt service reached through the helper program ZynOpenAPI, which
// lies in the program folder: one call writes the request file, runs the
// helper with named arguments, waits for it without processing events and
// reads the response file it wrote. Every failure is raised as EAvviso with
// its message; once the helper was about to run, OnAfterCall hears the
// outcome of the call first.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "documents/receipts/ereceipt/OggettiOpenAPI.h"

namespace warf {

// ---- code tables

enum TAmbienteOpenAPI : int { amNessuno = 0, amProduzione, amTest };
// "PRODUZIONE", "TEST"; empty for 0 and any other index.
QString AmbienteText(int indice);
// The index of an environment text, compared without regard to case; 0
// when it is none of them.
int AmbienteFromText(const QString& testo);

enum TOperazioneOpenAPI : int {
    opNessuna = 0,
    opPostConfigurations, opGetConfigurations, opPatchConfigurations,
    opPostReceipts, opGetReceipts,
    opPostToken, opGetToken, opPatchToken,
};
// "POST:IT-Configurations" ... "PATCH:token"; empty outside 1..8.
QString OperazioneText(int indice);

// ---- one run of the helper

class TZynOpenAPIParams {
public:
    QString InputJson;   // the request file
    QString OutputJson;  // the response file the helper must write
    QString Mail;
    QString APIKey;
    QString FiscalId;
    QString Id;          // the service's receipt id
    QString APIToken;
    QString Ambiente;
    QString Operazione;

    void Clear() { *this = TZynOpenAPIParams(); }
    void SetAmbiente(int indice) { Ambiente = AmbienteText(indice); }
    void SetOperazione(int indice) { Operazione = OperazioneText(indice); }

    // The helper's arguments, each "Name=value" as one argument: Operazione
    // always, then InputJson, OutputJson, Mail, APIKey, FiscalId, Id,
    // APIToken, Ambiente when not empty.
    QStringList Argomenti() const;
};

class TZynOpenAPIExe {
public:
    static constexpr int kAttesaPredefinitaMs = 2 * 60 * 1000;

    // ExeFolder: the program folder.
    TZynOpenAPIExe();

    QString ExeFolder;
    TZynOpenAPIParams Params;
    // How long a run may last; a helper still running then is ended and
    // the run fails.
    int AttesaMassimaMs = kAttesaPredefinitaMs;

    static QString NomeProgramma() { return QStringLiteral("ZynOpenAPI"); }
    // The failure of a run that lasted longer than `ms`.
    static QString TestoTempoScaduto(int ms);
    QString ExePath() const;
    // The request file must exist and be free; an existing response file
    // must be free.
    void CheckFiles() const;
    // Runs the helper and waits for its end: standard output is read and
    // dropped, standard error kept; a helper that wrote on standard error
    // fails the run with that text. The exit code is not used.
    void Run();
    void Execute()
    {
        CheckFiles();
        Run();
    }
};

// ---- clients

class TOpenAPIClientCustom;
// Sender, the call's arguments, the outcome's message and success.
using TOnAfterCallOpenAPI =
    std::function<void(TOpenAPIClientCustom& sender, const TZynOpenAPIParams& params, const QString& message, bool success)>;

class TOpenAPIClientCustom {
public:
    TOpenAPIClientCustom() = default;
    virtual ~TOpenAPIClientCustom() = default;
    TOpenAPIClientCustom(const TOpenAPIClientCustom&) = delete;
    TOpenAPIClientCustom& operator=(const TOpenAPIClientCustom&) = delete;

    TZynOpenAPIExe Exe;
    int Environment = amNessuno;
    QString JsonFolder;
    TOnAfterCallOpenAPI OnAfterCall;

    // The arguments of the latest call (until the next PrepareCall).
    const TZynOpenAPIParams& Params() const { return Exe.Params; }

    // JsonFolder/<moment yyyyMMddhhmmsszzz>_<operation with the characters
    // a file name cannot hold as "_">_<kind>.json
    QString ComposeFileName(int operazione, const QString& tipo, const QDateTime& momento) const;
    // Writes the object's JSON to the file, replacing it; a file in use
    // fails ("File %s aperto").
    virtual void WriteRequest(const TDataTransferObject& dati, const QString& file);
    // Reads the file (present, free, a JSON object) into the object.
    virtual void ReadResponse(const QString& file, TDataTransferObject& dati);
    // Clears the arguments and sets environment, operation and the file
    // names of one moment (the request file only with `conRichiesta`).
    virtual void PrepareCall(int operazione, bool conRichiesta);
    void DoAfterCall(bool success, const QString& message);
    // The helper must exist ("File %s non trovato").
    void CheckExe() const;
};

class TOpenAPIInvoiceClient : public TOpenAPIClientCustom {
public:
    QString APIToken;

    void PrepareCall(int operazione, bool conRichiesta) override;
    // A response with success false is returned, not raised.
    std::unique_ptr<TPOSTReceiptResponseDTO> PostReceipt(const TPOSTReceiptRequestDTO& richiesta);
    std::unique_ptr<TGETReceiptResponseDTO> GetReceipt(const QString& id);

private:
    // Runs the helper and reads its response into `risposta`, telling
    // OnAfterCall the outcome in every case.
    void eseguiELeggi(TResponseDTO& risposta);
};

class TOpenAPIITReceiptsClient : public TOpenAPIInvoiceClient {};

} // namespace warf
