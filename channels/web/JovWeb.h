#pragma once
// The hidden form of the web channels' transfers: connecting to an FTP
// server, its folders, uploading the local files of a mask, listing and
// deleting remote files, calling or downloading an HTTP page. The caller
// fills the connection fields, picks an engine, runs the operations in
// order and frees the form. Both engines stand on one client
// (ClienteTrasferimento.h) and differ as the memo lines, the listing rule
// and the failures each one lets through; any other engine does nothing.
// Progress goes to the caller's memo, the last one passed.
#include <QString>
#include <QStringList>

#include "channels/web/ClienteTrasferimento.h"
#include "platform/ui/Form.h"

class QPlainTextEdit;

namespace warf {

class TJovWebForm : public plat::Form {
    Q_OBJECT
public:
    // The two engines.
    enum Motore : int { MotoreFastNet = 0, MotoreIndy = 1 };

    explicit TJovWebForm(QWidget* owner);
    ~TJovWebForm() override;

    QPlainTextEdit* MemoMessaggi = nullptr;
    QString Host;      // of the HTTP calls
    QString HostFTP;   // "name" or "name:port"
    QString UserFTP;
    QString PwdFTP;
    int TipoFTP = MotoreFastNet;
    // Passive mode of the Indy engine (the FastNet one is always active).
    bool Passivo = false;
    // The password may cross a plain connection when the server offers no
    // TLS (ClienteFtp::InChiaroConsentito).
    bool InChiaroConsentito = false;

    // True when connected; the failure is a memo line.
    bool Connetti(QPlainTextEdit* memo);
    void CambiaDir(const QString& cartella, QPlainTextEdit* memo);
    void CreaDir(const QString& cartella, QPlainTextEdit* memo);
    void EliminaDir(const QString& cartella);
    void EliminaFile(const QString& nome);
    void EliminaTuttiFile();
    // The ordinary files of `cartella` matching `maschera` (case aside),
    // by name, uploaded under their names into the current remote folder.
    void InviaFiles(const QString& cartella, const QString& maschera, QPlainTextEdit* memo);
    // The names of the current remote folder with extension `estensione`
    // (".*": all of them).
    void ElencoFile(QStringList& lista, const QString& estensione);
    void ElencoTuttiFile(QStringList& lista);
    // FastNet: whether the last listing was empty; Indy: false.
    bool VerificaPresenzaFile();
    // GET of the page, the answer thrown away: "http://" + `indirizzo`, or
    // Host + `indirizzo` when it starts with "/".
    void EseguiPhp(const QString& indirizzo);
    // FastNet only: the page's answer written to `fileCorpo`.
    void ScaricaPhp(const QString& fileCorpo, const QString& indirizzo, QPlainTextEdit* memo);
    void Disconnetti(QPlainTextEdit* memo);

    // The connection itself, for the downloads and renames of the FTP
    // order reception.
    ClienteFtp& IdFTP1() { return ftp_; }

private:
    bool attivo() const { return TipoFTP == MotoreFastNet || TipoFTP == MotoreIndy; }
    bool fastNet() const { return TipoFTP == MotoreFastNet; }
    void riga(const QString& testo) const;
    void prepara();
    // FastNet's line for a failed command of kind `tipo`.
    void fallito(const char* tipo) const;
    QString indirizzoHttp(const QString& indirizzo) const;

    ClienteFtp ftp_;
    bool ultimoElencoVuoto_ = false;
};

} // namespace warf
