/*
 * Drives the FTP client and the HTTP GET under the rules of two engines, writing progress lines to
 * a shared memo. Connetti copies the connection fields into the client, so it comes before the
 * folder and file operations, and a connection field changed later counts from the next Connetti.
 * An operation with a memo parameter replaces the shared memo; the others write to the one set
 * last. Connetti turns a failure into false, while elsewhere the engine and the operation decide
 * whether it reaches the caller as ErroreTrasferimento.
 */
#include "channels/web/JovWeb.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Up to 5 seconds for connection and login, 15 for the whole of Connetti. Indy gets 0 for both:
// the library's own time-out and no overall cut.
constexpr int kTimeoutFastNetMs = 5000;
constexpr int kGuardiaFastNetMs = 15000;

} // namespace

TJovWebForm::TJovWebForm(QWidget* owner) : plat::Form(owner)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("JovWebForm"));
    hide();
}

TJovWebForm::~TJovWebForm() = default;

// Without a memo the line is dropped. The pointer is not owned, so a memo must outlive every call
// that may still write to it.
void TJovWebForm::riga(const QString& testo) const
{
    if (MemoMessaggi) MemoMessaggi->appendPlainText(testo);
}

void TJovWebForm::fallito(const char* tipo) const
{
    if (fastNet()) riga(QString::fromLatin1(tipo) + QStringLiteral(" failed"));
}

void TJovWebForm::prepara()
{
    ftp_.Host = HostFTP;
    ftp_.Utente = UserFTP;
    ftp_.Password = PwdFTP;
    ftp_.Passivo = fastNet() ? false : Passivo;
    ftp_.InChiaroConsentito = InChiaroConsentito;
    ftp_.TimeoutConnessioneMs = fastNet() ? kTimeoutFastNetMs : 0;
    ftp_.TimeoutTotaleMs = fastNet() ? kGuardiaFastNetMs : 0;
    // The Indy engine's command log; the client covers the password.
    ftp_.Comando = [this](const QString& comando) {
        // TipoFTP is read at each command, not when the function is set, so a change of engine
        // takes effect on the log at once.
        if (TipoFTP == MotoreIndy) riga(comando);
    };
}

bool TJovWebForm::Connetti(QPlainTextEdit* memo)
{
    MemoMessaggi = memo;
    if (!attivo()) return false;
    prepara();
    if (fastNet()) riga(QStringLiteral("Connessione in corso..."));
    try {
        ftp_.Connetti();
    } catch (const ErroreTrasferimento&) {
        // The time-out is tested first, so a failure flagged both ways shows one dialog. Other
        // FastNet failures, and those of Indy, get just the memo line below.
        if (fastNet() && ftp_.ScadutoTempo()) {
            plat::messageDlg(QStringLiteral("Il server Internet non risponde. Verificare la connessione Internet o "
                                            "riprovare in un secondo momento."),
                             plat::MsgType::Warning, plat::mbOK, 0, this);
        } else if (fastNet() && ftp_.NessunServer()) {
            plat::messageDlg(QStringLiteral("Connessione Internet non riuscita. Verificare i parametri e riprovare"),
                             plat::MsgType::Warning, plat::mbOK, 0, this);
        }
        riga(QStringLiteral("Connessione assente"));
        return false;
    }
    if (fastNet()) riga(QStringLiteral("Connesso"));
    riga(QStringLiteral("Connessione effettuata"));
    return true;
}

void TJovWebForm::CambiaDir(const QString& cartella, QPlainTextEdit* memo)
{
    MemoMessaggi = memo;
    if (!attivo()) return;
    try {
        ftp_.CambiaDir(cartella);
    } catch (const ErroreTrasferimento&) {
        fallito("ChangeDir");
        throw;
    }
}

void TJovWebForm::CreaDir(const QString& cartella, QPlainTextEdit* memo)
{
    MemoMessaggi = memo;
    if (!attivo()) return;
    try {
        ftp_.CreaDir(cartella);
    } catch (const ErroreTrasferimento&) {
        fallito("MakeDir");
        throw;
    }
}

void TJovWebForm::EliminaDir(const QString& cartella)
{
    if (!attivo()) return;
    try {
        ftp_.EliminaDir(cartella);
    } catch (const ErroreTrasferimento&) {
        fallito("RemoveDir");
        // FastNet leaves its memo line and returns normally, while Indy passes the failure on;
        // EliminaFile does the reverse.
        if (!fastNet()) throw;
    }
}

void TJovWebForm::EliminaFile(const QString& nome)
{
    if (!attivo()) return;
    try {
        ftp_.EliminaFile(nome);
    } catch (const ErroreTrasferimento&) {
        fallito("Delete");
        if (fastNet()) throw;
    }
}

// The names are listed first and then deleted one by one. A refused name does not stop the rest:
// Indy's failure ends inside EliminaFile, FastNet's is caught in the loop. A failed listing
// reaches the caller before anything is deleted.
void TJovWebForm::EliminaTuttiFile()
{
    if (!attivo()) return;
    QStringList nomi;
    ElencoTuttiFile(nomi);
    for (const QString& n : nomi) {
        try {
            EliminaFile(n);
        } catch (const ErroreTrasferimento&) {
            if (!fastNet()) throw;
            // FastNet: its line is in the memo; the next name goes on.
        }
    }
}

void TJovWebForm::InviaFiles(const QString& cartella, const QString& maschera, QPlainTextEdit* memo)
{
    MemoMessaggi = memo;
    if (!attivo()) return;
    // Ordinary files only: no folders, no hidden files, no links.
    const QDir dir(cartella);
    const QFileInfoList files =
        dir.entryInfoList({maschera}, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    // The first failure ends the loop: with a, b and c and a failure on b, a stays on the server
    // and c is not tried. FastNet also asks the server to allocate each file's size first.
    for (const QFileInfo& f : files) {
        riga(QStringLiteral("Trasferimento ") + f.fileName());
        try {
            ftp_.Invia(f.absoluteFilePath(), f.fileName(), fastNet());
        } catch (const ErroreTrasferimento&) {
            fallito("Upload");
            throw;
        }
        riga(QStringLiteral("Trasferimento ") + f.fileName() + QStringLiteral(" effettuato"));
    }
}

void TJovWebForm::ElencoFile(QStringList& lista, const QString& estensione)
{
    lista.clear();
    if (!attivo()) return;
    const bool tutti = estensione == QLatin1String(".*");
    if (fastNet()) {
        QStringList nomi;
        try {
            nomi = ftp_.Nomi();
        } catch (const ErroreTrasferimento&) {
            fallito("List");
            throw;
        }
        // Taken before the extension filter, so it tells about the folder and not about `lista`: a
        // folder holding just "a.pdf", listed for ".txt", gives an empty `lista` and false here.
        ultimoElencoVuoto_ = nomi.isEmpty();
        for (const QString& n : nomi) {
            // The extension runs from the last dot and is compared with its case: for ".txt",
            // "a.txt" passes, "A.TXT" and "a.txt.bak" do not.
            const int punto = n.lastIndexOf(QLatin1Char('.'));
            if (tutti || (punto >= 0 && n.mid(punto) == estensione)) lista << n;
        }
        return;
    }
    // The pattern "*" + extension, as a server of the Indy engine matches it.
    const QRegularExpression schema(
        QRegularExpression::wildcardToRegularExpression(QStringLiteral("*") + estensione),
        QRegularExpression::CaseInsensitiveOption);
    QStringList nomi;
    try {
        nomi = ftp_.Nomi();
    } catch (const ErroreTrasferimento& e) {
        // An error reply such as 550 "No files found" means an empty folder, so `lista` stays
        // empty and the call succeeds. Other failures go on with their text alone, and their
        // codice() reads 0.
        if (e.codice() >= 400 && e.testo().toUpper().contains(QLatin1String("NO FILES FOUND"))) return;
        throw ErroreTrasferimento(e.testo());
    }
    // The pattern must cover the whole name, case aside: ".txt" becomes "*.txt", which takes
    // "ORDINI.TXT" and leaves "a.txt.bak".
    for (const QString& n : nomi)
        if (tutti || schema.match(n).hasMatch()) lista << n;
}

void TJovWebForm::ElencoTuttiFile(QStringList& lista)
{
    ElencoFile(lista, QStringLiteral(".*"));
}

bool TJovWebForm::VerificaPresenzaFile()
{
    return fastNet() && ultimoElencoVuoto_;
}

QString TJovWebForm::indirizzoHttp(const QString& indirizzo) const
{
    if (indirizzo.contains(QLatin1String("://"))) return indirizzo;
    if (indirizzo.startsWith(QLatin1Char('/'))) return QStringLiteral("http://") + Host + indirizzo;
    return QStringLiteral("http://") + indirizzo;
}

void TJovWebForm::EseguiPhp(const QString& indirizzo)
{
    if (!attivo()) return;
    RichiestaGet r;
    r.indirizzo = indirizzoHttp(indirizzo);
    const RispostaGet risposta = GetHttp(r);
    if (!risposta.ok) throw ErroreTrasferimento(risposta.errore);
    // An answer is ok whatever its status, so an error page must be turned into a failure here; a
    // 404 throws "HTTP 404" with codice() 404.
    if (risposta.stato >= 400)
        throw ErroreTrasferimento(QStringLiteral("HTTP %1").arg(risposta.stato), risposta.stato);
}

void TJovWebForm::ScaricaPhp(const QString& fileCorpo, const QString& indirizzo, QPlainTextEdit* memo)
{
    MemoMessaggi = memo;
    if (!fastNet()) return;
    riga(QStringLiteral("Scaricamento file contatti..."));
    RichiestaGet r;
    r.indirizzo = indirizzoHttp(indirizzo);
    const RispostaGet risposta = GetHttp(r);
    if (!risposta.ok) throw ErroreTrasferimento(risposta.errore);
    // The file is opened after the answer has arrived, so a failed request leaves an earlier file
    // of that name untouched.
    QFile f(fileCorpo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(risposta.corpo) != risposta.corpo.size())
        throw ErroreTrasferimento(QStringLiteral("Impossibile scrivere %1: %2").arg(fileCorpo, f.errorString()));
    f.close();
    riga(QStringLiteral("Scaricamento file contatti completato"));
}

void TJovWebForm::Disconnetti(QPlainTextEdit* memo)
{
    MemoMessaggi = memo;
    if (!attivo()) return;
    if (fastNet()) {
        // Without a connection FastNet writes no "Disconnected" line; for Indy the client itself
        // does nothing in that case.
        if (!ftp_.Connesso()) return;
        ftp_.Disconnetti();
        riga(QStringLiteral("Disconnected"));
        return;
    }
    ftp_.Disconnetti();
}

} // namespace warf
