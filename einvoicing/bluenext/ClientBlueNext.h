#pragma once
// The intermediary's client programs driven from the module: sending one or
// more XML files (validated, names booked, copied under the booked names,
// zipped, Base64-encoded and sent), showing a file through the viewing
// service, and the newer command-line client with its parameters.
//
// Each service step writes its request as a one-line JSON file, creates the
// empty output file, runs a client program (the older one awaited while
// events are processed, the newer one without) and reads the JSON answer
// the client left in the output file. The programs sit in the client
// folder: "BN.B2B.Library.Servizi.Pres_B2BInterop" (older),
// "BlueNextClient" (newer) and "base64".
#include "einvoicing/bluenext/RisposteBlueNext.h"

#include <QList>
#include <QString>
#include <QStringList>

// One file of a send: its full path and the name (without extension) the
// intermediary booked for it.
struct TFTE_FileDaInviareBlueNext {
    QString FileXML;
    QString NomePrenotato;
};

// The parameters of one run of the newer client.
class TFTE_BlueNextClientParams {
public:
    void Azzera();
    // Index into the environment table: 1 "TEST", 2 "PRODUZIONE".
    void ImpostaAmbiente(int indice);
    void ImpostaServizio(warf::bluenext::Servizio servizio);

    QString Ambiente, Servizio, Input, Output, UserName, Password;
};

// The newer client: "BlueNextClient" of its folder with one argument per
// parameter, "Ambiente=..." to "Password=..." in that order.
class TFTE_BlueNextClientExe {
public:
    // The folder is the program folder.
    TFTE_BlueNextClientExe();

    QString PercorsoEseguibile() const;
    QStringList Argomenti() const;
    // The input file must exist and be free, an existing output file free:
    // raises ErroreFTE "File <path> non trovato" or "File <path> aperto".
    void VerificaFile() const;
    // Runs the client and waits for it without processing events. Raises
    // ErroreFTE when it cannot start, ends abnormally, or writes anything on
    // its standard error (that text).
    void Esegui() const;
    void Avvia() const
    {
        VerificaFile();
        Esegui();
    }

    QString Cartella;  // with trailing "/"
    TFTE_BlueNextClientParams Parametri;
};

class TFTE_InvioBlueNext {
public:
    enum class TipoPrenotazione { XML, ZIP };

    void AggiungiFile(const QString& fileXML);
    void SvuotaElenco() { elenco_.clear(); }
    int NumeroFile() const { return int(elenco_.size()); }
    TFTE_FileDaInviareBlueNext FileDaInviare(int indice) const { return elenco_.value(indice); }
    // The ZIP sent (full path) and the intermediary's archive id, set by a
    // send that got that far.
    QString NomeZip() const { return nomeZip_; }
    QString IdArchivio() const { return idArchivio_; }

    // Starts the program hidden and waits for it while events are
    // processed; its exit code is not examined. Raises ErroreFTE when it
    // cannot start.
    void EseguiProgramma(const QString& programma, const QStringList& argomenti) const;
    // The newer client on the service with the send's credentials.
    void EseguiClient(warf::bluenext::Servizio servizio, const QString& input, const QString& output) const;

    bool Valida(const QString& fileXML, QString& messaggio);
    bool PrenotaNomeFile(const QString& file, TipoPrenotazione tipo, QString& nomePrenotato, QString& messaggio);
    bool InviaFile(const QString& fileZip, const QString& base64, QString& idArchivio, QString& messaggio);
    // The ZIP of every booked copy in the working folder, stored (not
    // compressed) by file name only. Raises ErroreFTE when it cannot be
    // written.
    void CreaZip(const QString& fileZip) const;
    // The whole send; false with the message of the first failing step.
    // Reading or writing a request, answer or text file raises ErroreIO.
    bool Invia(QString& messaggio);

    QString NomeUtente, Password, Mail;
    QString CartellaClient, CartellaLavoro, CartellaInviati;  // each with trailing "/"
    QString CodicePaese, IdFiscale;
    bool ConservaCopia = false;
    bool NuovoClient = false;
    bool Produzione = false;

private:
    // One service step for `file`: request written, client run, answer
    // read and checked.
    bool passo(warf::bluenext::Servizio servizio, warf::bluenext::Passo p, const QString& file,
               const QString& prefisso, const QByteArray& richiesta, QJsonObject& risposta, QString& messaggio);

    QList<TFTE_FileDaInviareBlueNext> elenco_;
    QString nomeZip_, idArchivio_;
};

// Shows a sent or received file through the intermediary's viewing service.
class TFTE_AnteprimaFileBlueNext {
public:
    // Raises ErroreFTE on every failure (the client's, an answer not
    // understood, a refusal with its text); ErroreIO for the request files.
    // Answers the client program that took the file to show it.
    QString Mostra(const QString& file);

    QString NomeUtente, Password;
    QString CartellaClient;      // with trailing "/"
    QString CartellaTemporanea;  // the previews' private request files are made in it
    bool NuovoClient = false;
    bool Produzione = false;
};

namespace warf::bluenext {
// The older client of the folder.
QString ClientPrecedente(const QString& cartellaClient);
} // namespace warf::bluenext
