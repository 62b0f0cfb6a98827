#pragma once
// The one FTP and HTTP client of the web channels, on libcurl. An FTP
// client keeps one logged-in connection from Connetti to Disconnetti and a
// current remote folder; every operation runs on the caller's thread while
// the window keeps repainting. Credentials are given apart from the
// address and never appear in a command line handed out, nor in the text
// of a failure; they cross the network only protected by TLS unless the
// caller allows plain transfers (the setting ImpostazioneInChiaro).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace warf {

// The setting ("1") that lets the partners' passwords go over a plain FTP
// or "http://" connection; without it FTP requires TLS and a password is
// sent to an "http://" address only with it.
inline constexpr char ImpostazioneInChiaro[] = "ConsentiTrasferimentiInChiaro";

// A failed transfer: the server's last reply when it gave one, else the
// client's own text.
class ErroreTrasferimento : public std::runtime_error {
public:
    ErroreTrasferimento(const QString& testo, long codice = 0)
        : std::runtime_error(testo.toStdString()), testo_(testo), codice_(codice) {}
    QString testo() const { return testo_; }
    long codice() const { return codice_; }   // the server's reply code, 0 when none

private:
    QString testo_;
    long codice_;
};

class ClienteFtp {
public:
    ClienteFtp();
    ~ClienteFtp();
    ClienteFtp(const ClienteFtp&) = delete;
    ClienteFtp& operator=(const ClienteFtp&) = delete;

    // "name" or "name:port" (21 when none).
    QString Host;
    QString Utente, Password;
    bool Passivo = true;
    // Without it the connection asks for TLS before logging in and is
    // refused by a server that does not offer it; with it TLS is still
    // asked for and used where the server offers it.
    bool InChiaroConsentito = false;
    // The certificates the server's is checked against, a PEM file; empty
    // for the system's.
    QString FileCertificati;
    // Time-out of the connection and login, 0 for the library's own; the
    // whole of a Connetti is cut after `TimeoutTotaleMs` when not 0.
    int TimeoutConnessioneMs = 0;
    int TimeoutTotaleMs = 0;
    // Every command sent to the server, the password's line as "PASS ********".
    std::function<void(const QString&)> Comando;

    // Logs in; the current folder becomes the login folder.
    void Connetti();
    // Closes the connection (nothing when not connected).
    void Disconnetti();
    bool Connesso() const { return connesso_; }
    // Whether the last failure timed out.
    bool ScadutoTempo() const { return scaduto_; }
    // Whether the last failure found no server to talk to.
    bool NessunServer() const { return nessunServer_; }

    // A folder relative to the current one, "/..." from the login folder,
    // ".." one up; the server is asked, the current folder changes only
    // when it exists.
    void CambiaDir(const QString& cartella);
    QString DirCorrente() const;   // "/" + the folders under the login one
    void CreaDir(const QString& cartella);
    void EliminaDir(const QString& cartella);
    void EliminaFile(const QString& nome);
    void Rinomina(const QString& da, const QString& a);
    // The names of the current folder as the server lists them (NLST).
    QStringList Nomi();
    // The size in bytes of a remote file of the current folder (SIZE), -1
    // when the server does not tell it.
    qint64 Dimensione(const QString& nome);
    // The local file under `nome` into the current folder, replacing one of
    // that name; `alloca` asks the server to allocate its size first.
    void Invia(const QString& fileLocale, const QString& nome, bool alloca);
    // The remote file of the current folder written to `fileLocale` whole
    // (a failure leaves no partial file).
    void Scarica(const QString& nome, const QString& fileLocale);

    // One request on the connection (the library's callbacks fill it).
    struct Operazione;

private:
    void esegui(Operazione& op);
    QByteArray url(const QString& nome = QString()) const;
    QByteArray assoluto(const QString& nome) const;
    QStringList percorso(const QString& cartella) const;
    void quote(const QList<QByteArray>& comandi);

    void* curl_ = nullptr;
    bool connesso_ = false;
    bool scaduto_ = false;
    bool nessunServer_ = false;
    QString ingresso_;     // the login folder, as the server named it
    QStringList cartelle_; // the current folder under it
};

// One HTTP GET.
struct RichiestaGet {
    QString indirizzo;               // "https://..." or "http://..."; "https://" when it names none
    QString utente, password;        // basic authentication when the user is not empty
    QList<QPair<QByteArray, QByteArray>> intestazioni;
    int timeoutMs = 30000;
    // The largest answer read, in bytes (0: any); a larger one is cut off
    // and is no answer.
    qint64 dimensioneMassima = 0;
    // The password may go to an "http://" address; without it such a
    // request is not sent.
    bool inChiaroConsentito = false;
};
struct RispostaGet {
    bool ok = false;       // a complete answer arrived, whatever its status
    long stato = 0;
    QByteArray corpo;
    QString errore;        // why no answer arrived
};
RispostaGet GetHttp(const RichiestaGet& richiesta);

// A size in MB with one decimal, as the messages give it ("20,0").
QString DimensioneInMB(qint64 byte);

} // namespace warf
