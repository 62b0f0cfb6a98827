/*
 * Moves files over FTP and fetches web answers with libcurl, turning its failures into messages
 * for the user. An FTP request is described by an Operazione and run by esegui(), which sets the
 * options on the one handle kept in curl_ and throws ErroreTrasferimento on failure. The current
 * folder is held in cartelle_ and written into the addresses, so changing folder is mostly a
 * change of that list. GetHttp() takes a new handle for each request and reports failures in its
 * result instead of throwing. Both share the progress callback that keeps the window painted.
 */
#include "channels/web/ClienteTrasferimento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

namespace warf {

namespace {

const QByteArray kPassCoperta = "PASS ********";

struct InizioCurl {
    InizioCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

void inizializzaCurl()
{
    static InizioCurl inizio;
}

// The window repaints while a transfer waits; the user's clicks wait for
// it to end, so no second transfer starts on the same connection.
int avanzamento(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Events are processed at most about every 50 ms, as curl may call this far more often.
    // Without an application object there are no events to process. Returning 0 lets the transfer
    // go on.
    auto* orologio = static_cast<QElapsedTimer*>(p);
    if (orologio->elapsed() >= 50 && QCoreApplication::instance()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        orologio->restart();
    }
    return 0;
}

size_t scriviInBuffer(char* dati, size_t dim, size_t n, void* p)
{
    // curl takes a count other than the one it passed as a failed write, so the full size must be
    // returned.
    static_cast<QByteArray*>(p)->append(dati, static_cast<qsizetype>(dim * n));
    return dim * n;
}

// The body of an answer of at most `massimo` bytes (0: any); a larger one
// stops the transfer.
struct CorpoLimitato {
    QByteArray* corpo;
    qint64 massimo;
    bool oltre = false;
};

size_t scriviLimitato(char* dati, size_t dim, size_t n, void* p)
{
    auto* c = static_cast<CorpoLimitato*>(p);
    const qint64 k = static_cast<qint64>(dim * n);
    // Checked before the append, so the body never grows past the limit. With a limit of 100 and
    // 60 bytes held, 40 more are accepted and 41 stop the transfer, because curl takes the 0 as a
    // failed write.
    if (c->massimo > 0 && c->corpo->size() + k > c->massimo) {
        c->oltre = true;
        return 0;
    }
    c->corpo->append(dati, static_cast<qsizetype>(k));
    return dim * n;
}

size_t scriviInFile(char* dati, size_t dim, size_t n, void* p)
{
    // A failed write gives -1, which turns into a huge count; as it differs from the one passed,
    // curl stops the transfer.
    return static_cast<size_t>(static_cast<QIODevice*>(p)->write(dati, static_cast<qint64>(dim * n)));
}

size_t leggiDaFile(char* dati, size_t dim, size_t n, void* p)
{
    // 0 tells curl that the file has ended, so a read error must not come out as 0 and is turned
    // into an abort.
    const qint64 letti = static_cast<QIODevice*>(p)->read(dati, static_cast<qint64>(dim * n));
    return letti < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(letti);
}

// A text that may carry the password, with the password covered.
QString coperto(QString testo, const QString& password)
{
    // An empty text is found between all characters, so replacing it would fill the message with
    // asterisks.
    if (!password.isEmpty()) testo.replace(password, QStringLiteral("********"));
    return testo;
}

} // namespace

namespace {

// What the user reads when the server was never reached: the client's own
// English text says nothing of what to do. Empty for any other failure.
QString ServerNonRaggiunto(CURLcode esito, const QString& server)
{
    switch (esito) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Server %1 non raggiungibile: controllare l'indirizzo nelle impostazioni internet e la "
                              "connessione di rete").arg(server);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Il server %1 non risponde: riprovare più tardi").arg(server);
    default:
        return QString();
    }
}

// What the user reads when the connection could not be protected: the
// password was not sent. Empty for any other failure.
QString ConnessioneNonProtetta(CURLcode esito, const QString& server)
{
    switch (esito) {
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Il server %1 non offre una connessione protetta (TLS): la password non è stata inviata. "
                              "Chiedere al partner di attivare TLS, oppure consentire i trasferimenti in chiaro nelle "
                              "impostazioni internet").arg(server);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("La connessione protetta con il server %1 non è riuscita (certificato non valido o TLS "
                              "rifiutato): la password non è stata inviata").arg(server);
    default:
        return QString();
    }
}

} // namespace

QString DimensioneInMB(qint64 byte)
{
    // 1572864 bytes give "1,5". QString::number writes a dot whatever the locale, so the comma is
    // put in by hand.
    return QString::number(double(byte) / (1024 * 1024), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// One request on the connection: what it adds to the common options.
struct ClienteFtp::Operazione {
    QByteArray url;
    bool soloComandi = false;      // no transfer (NOBODY)
    bool elenco = false;           // NLST
    QList<QByteArray> comandi;     // QUOTE, before the transfer
    QList<QByteArray> preComandi;  // PREQUOTE, just before it
    // The devices belong to the caller and must live until esegui() returns. If both are set the
    // sending one wins; with neither, what arrives goes to corpo.
    QIODevice* invio = nullptr;
    qint64 dimensioneInvio = 0;
    QIODevice* ricezione = nullptr;
    QByteArray corpo;
    // Filled by the debug callback.
    QByteArray ultimaRisposta;
    const ClienteFtp* cliente = nullptr;
};

ClienteFtp::ClienteFtp()
{
    inizializzaCurl();
}

ClienteFtp::~ClienteFtp()
{
    Disconnetti();
}

namespace {

int debugFtp(CURL*, curl_infotype tipo, char* dati, size_t n, void* p)
{
    auto* op = static_cast<ClienteFtp::Operazione*>(p);
    const QByteArray testo(dati, static_cast<qsizetype>(n));
    if (tipo == CURLINFO_HEADER_IN) {
        // In a reply of several lines the last one that is not blank stays, ready for the error
        // text of esegui().
        for (const QByteArray& riga : testo.split('\n'))
            if (!riga.trimmed().isEmpty()) op->ultimaRisposta = riga.trimmed();
    } else if (tipo == CURLINFO_HEADER_OUT && op->cliente && op->cliente->Comando) {
        for (QByteArray riga : testo.split('\n')) {
            riga = riga.trimmed();
            if (riga.isEmpty()) continue;
            // The whole line is replaced, so not even the password's length shows. PASV has a
            // different fourth letter and goes through as it is.
            if (riga.left(4).toUpper() == "PASS") riga = kPassCoperta;
            op->cliente->Comando(coperto(QString::fromUtf8(riga), op->cliente->Password));
        }
    }
    return 0;
}

struct ListaCurl {
    curl_slist* l = nullptr;
    explicit ListaCurl(const QList<QByteArray>& righe)
    {
        // curl_slist_append copies the text, but curl does not copy the list, so a ListaCurl must
        // outlive the request that uses it. From no lines l stays null, and the callers then leave
        // the option unset.
        for (const QByteArray& r : righe) l = curl_slist_append(l, r.constData());
    }
    ~ListaCurl() { curl_slist_free_all(l); }
};

} // namespace

void ClienteFtp::esegui(Operazione& op)
{
    if (!curl_) {
        curl_ = curl_easy_init();
        if (!curl_) throw ErroreTrasferimento(QStringLiteral("Impossibile avviare il client FTP"));
    }
    CURL* c = static_cast<CURL*>(curl_);
    // A reset keeps the open connection: only this request's options go.
    curl_easy_reset(c);
    op.cliente = this;
    char errore[CURL_ERROR_SIZE] = {0};
    QElapsedTimer orologio;
    orologio.start();
    ListaCurl comandi(op.comandi), preComandi(op.preComandi);
    const QByteArray utente = Utente.toUtf8(), password = Password.toUtf8();

    curl_easy_setopt(c, CURLOPT_URL, op.url.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, utente.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errore);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Without verbose mode curl does not call debugFtp, and both the command log and the server's
    // last reply would be lost.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, debugFtp);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &op);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, avanzamento);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &orologio);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    // TLS asked for before the login (AUTH TLS), on the commands and the
    // data; required unless plain transfers are allowed.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(InChiaroConsentito ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    const QByteArray certificati = FileCertificati.toLocal8Bit();
    if (!certificati.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, certificati.constData());
    if (!Passivo) curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    if (TimeoutConnessioneMs > 0) curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(TimeoutConnessioneMs));
    // The limit on the whole request holds only until Connetti() has succeeded; after that a long
    // transfer is not cut off by it.
    if (!connesso_ && TimeoutTotaleMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeoutTotaleMs));
    if (comandi.l) curl_easy_setopt(c, CURLOPT_QUOTE, comandi.l);
    if (preComandi.l) curl_easy_setopt(c, CURLOPT_PREQUOTE, preComandi.l);
    if (op.soloComandi) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (op.elenco) curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
    if (op.invio) {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, leggiDaFile);
        curl_easy_setopt(c, CURLOPT_READDATA, op.invio);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(op.dimensioneInvio));
    } else if (op.ricezione) {
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, scriviInFile);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, op.ricezione);
    } else {
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, scriviInBuffer);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &op.corpo);
    }

    const CURLcode esito = curl_easy_perform(c);
    // Both are set before the early return, so they speak of the latest request even when it
    // succeeds.
    scaduto_ = esito == CURLE_OPERATION_TIMEDOUT;
    nessunServer_ = esito == CURLE_COULDNT_CONNECT || esito == CURLE_COULDNT_RESOLVE_HOST;
    if (esito == CURLE_OK) return;
    // The last reply code, 0 when no reply came. It helps choose the message: after a 530 the
    // server's own last line is shown, with 0 and a timeout the user reads that the server does
    // not answer, and other failures fall back to curl's text. A TLS failure goes before all of
    // them.
    long codice = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codice);
    QString testo;
    // A reply of failure names the fault better than the client's summary.
    if (!ConnessioneNonProtetta(esito, Host).isEmpty()) testo = ConnessioneNonProtetta(esito, Host);
    else if (codice >= 400 && !op.ultimaRisposta.isEmpty()) testo = QString::fromUtf8(op.ultimaRisposta);
    else if (codice == 0 && !ServerNonRaggiunto(esito, Host).isEmpty()) testo = ServerNonRaggiunto(esito, Host);
    else testo = QString::fromUtf8(errore[0] ? errore : curl_easy_strerror(esito));
    throw ErroreTrasferimento(coperto(testo, Password), codice);
}

QByteArray ClienteFtp::url(const QString& nome) const
{
    QByteArray u = "ftp://" + Host.toUtf8() + "/";
    // Each part is encoded on its own, so that a name cannot break the address: folder "in 1" and
    // name "a#2.xml" give "in%201/a%232.xml". The slash after each folder makes an address without
    // a name mean the folder itself.
    for (const QString& c : cartelle_) u += QUrl::toPercentEncoding(c) + "/";
    if (!nome.isEmpty()) u += QUrl::toPercentEncoding(nome);
    return u;
}

QByteArray ClienteFtp::assoluto(const QString& nome) const
{
    // Commands sent through QUOTE run before curl moves to the folder of the address, so they need
    // the full path. It starts from the folder the server gave at login: with ingresso_ "/home/u",
    // cartelle_ holding "in" and name "a.txt" the result is "/home/u/in/a.txt".
    QString p = ingresso_;
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    for (const QString& c : cartelle_) p += c + QLatin1Char('/');
    return (p + nome).toUtf8();
}

QStringList ClienteFtp::percorso(const QString& cartella) const
{
    // Worked out on the text alone, without asking the server. From a/b, "../c" gives a/c and "/x"
    // gives x; ".." at the top stays there. The top is the login folder, since the addresses of
    // url() start from it.
    QStringList r = cartella.startsWith(QLatin1Char('/')) ? QStringList() : cartelle_;
    for (const QString& parte : cartella.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (parte == QLatin1String(".")) continue;
        if (parte == QLatin1String("..")) {
            if (!r.isEmpty()) r.removeLast();
        } else {
            r << parte;
        }
    }
    return r;
}

void ClienteFtp::Connetti()
{
    Disconnetti();
    Operazione op;
    op.url = "ftp://" + Host.toUtf8() + "/";
    op.soloComandi = true;
    esegui(op);
    // Set only now, because a true value would already have lifted the total time limit from the
    // login.
    connesso_ = true;
    // The text belongs to the curl handle, so it is copied and never freed here. Without one the
    // paths start from "/".
    char* ingresso = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(curl_), CURLINFO_FTP_ENTRY_PATH, &ingresso);
    ingresso_ = ingresso ? QString::fromUtf8(ingresso) : QStringLiteral("/");
    cartelle_.clear();
}

void ClienteFtp::Disconnetti()
{
    // The connection's end sends QUIT.
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
    curl_ = nullptr;
    connesso_ = false;
}

void ClienteFtp::CambiaDir(const QString& cartella)
{
    const QStringList prima = cartelle_;
    // url() reads cartelle_, so the new folder must be in place before the request that makes the
    // server enter it. If that fails the old list comes back and the error goes on to the caller,
    // so later requests still use the folder that worked.
    cartelle_ = percorso(cartella);
    Operazione op;
    op.url = url();
    op.soloComandi = true;
    try {
        esegui(op);
    } catch (...) {
        cartelle_ = prima;
        throw;
    }
}

QString ClienteFtp::DirCorrente() const
{
    return QLatin1Char('/') + cartelle_.join(QLatin1Char('/'));
}

void ClienteFtp::quote(const QList<QByteArray>& comandi)
{
    Operazione op;
    op.url = url();
    op.soloComandi = true;
    op.comandi = comandi;
    esegui(op);
}

void ClienteFtp::CreaDir(const QString& cartella)
{
    quote({"MKD " + assoluto(cartella)});
}

void ClienteFtp::EliminaDir(const QString& cartella)
{
    quote({"RMD " + assoluto(cartella)});
}

void ClienteFtp::EliminaFile(const QString& nome)
{
    quote({"DELE " + assoluto(nome)});
}

void ClienteFtp::Rinomina(const QString& da, const QString& a)
{
    // RNTO must come right after RNFR, so both go in one request. curl sends them in order and
    // stops at a refused one, so a missing source never reaches RNTO.
    quote({"RNFR " + assoluto(da), "RNTO " + assoluto(a)});
}

QStringList ClienteFtp::Nomi()
{
    Operazione op;
    op.url = url();
    op.elenco = true;
    esegui(op);
    QStringList nomi;
    for (const QByteArray& riga : op.corpo.split('\n')) {
        QString nome = QString::fromUtf8(riga.trimmed());
        // Some servers answer with the folder's path before each name.
        const int barra = nome.lastIndexOf(QLatin1Char('/'));
        if (barra >= 0) nome = nome.mid(barra + 1);
        if (!nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..")) nomi << nome;
    }
    return nomi;
}

qint64 ClienteFtp::Dimensione(const QString& nome)
{
    Operazione op;
    op.url = url(nome);
    op.soloComandi = true;
    esegui(op);
    // The request asks for no content, so the size comes without fetching the file; -1 means that
    // the server gave none.
    curl_off_t n = -1;
    if (curl_easy_getinfo(static_cast<CURL*>(curl_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &n) != CURLE_OK) return -1;
    return n < 0 ? -1 : static_cast<qint64>(n);
}

void ClienteFtp::Invia(const QString& fileLocale, const QString& nome, bool alloca)
{
    QFile f(fileLocale);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroreTrasferimento(QStringLiteral("Impossibile leggere %1: %2").arg(fileLocale, f.errorString()));
    Operazione op;
    op.url = url(nome);
    op.invio = &f;
    op.dimensioneInvio = f.size();
    if (alloca) op.preComandi = {"ALLO " + QByteArray::number(f.size())};
    esegui(op);
}

void ClienteFtp::Scarica(const QString& nome, const QString& fileLocale)
{
    // QSaveFile writes beside the target and replaces it only at commit(), so a copy already there
    // stays whole until the new one has fully arrived.
    QSaveFile f(fileLocale);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroreTrasferimento(QStringLiteral("Impossibile scrivere %1: %2").arg(fileLocale, f.errorString()));
    Operazione op;
    op.url = url(nome);
    op.ricezione = &f;
    esegui(op);   // a failure drops the partial file with `f`
    if (!f.commit())
        throw ErroreTrasferimento(QStringLiteral("Impossibile scrivere %1: %2").arg(fileLocale, f.errorString()));
}

RispostaGet GetHttp(const RichiestaGet& richiesta)
{
    // A true ok means that the transfer completed, whatever the status: a 404 comes back with ok,
    // its code in stato and its page in corpo. Redirects are not followed, so a 301 is returned as
    // it is.
    inizializzaCurl();
    RispostaGet r;
    // The address keeps the scheme it names; one that names none is asked
    // over TLS.
    QByteArray indirizzo = richiesta.indirizzo.trimmed().toUtf8();
    if (!indirizzo.contains("://")) indirizzo = "https://" + indirizzo;
    const QUrl u(QString::fromUtf8(indirizzo));
    const QString server = u.port() > 0 ? u.host() + QLatin1Char(':') + QString::number(u.port()) : u.host();
    const QString schema = u.scheme().toLower();
    if (schema != QLatin1String("https") && schema != QLatin1String("http")) {
        r.errore = QStringLiteral("L'indirizzo \"%1\" non è un indirizzo web (https:// o http://): correggerlo nelle "
                                  "impostazioni internet")
                       .arg(coperto(richiesta.indirizzo, richiesta.password));
        return r;
    }
    if (schema == QLatin1String("http") && !richiesta.utente.isEmpty() && !richiesta.inChiaroConsentito) {
        r.errore = QStringLiteral("L'indirizzo \"%1\" non è protetto (http://): la password non è stata inviata. Usare "
                                  "l'indirizzo https:// del servizio, oppure consentire i trasferimenti in chiaro nelle "
                                  "impostazioni internet")
                       .arg(coperto(richiesta.indirizzo, richiesta.password));
        return r;
    }
    CURL* c = curl_easy_init();
    if (!c) {
        r.errore = QStringLiteral("Impossibile avviare il client HTTP");
        return r;
    }
    const QByteArray utente = richiesta.utente.toUtf8(), password = richiesta.password.toUtf8();
    QList<QByteArray> righe;
    for (const auto& [nome, valore] : richiesta.intestazioni) righe << nome + ": " + valore;
    ListaCurl intestazioni(righe);
    char errore[CURL_ERROR_SIZE] = {0};
    QElapsedTimer orologio;
    orologio.start();
    CorpoLimitato corpo{&r.corpo, richiesta.dimensioneMassima};

    curl_easy_setopt(c, CURLOPT_URL, indirizzo.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errore);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, scriviLimitato);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &corpo);
    // This stops at once an answer that announces too large a size; scriviLimitato() is still
    // needed for one that announces none.
    if (richiesta.dimensioneMassima > 0)
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(richiesta.dimensioneMassima));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, avanzamento);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &orologio);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(richiesta.timeoutMs));
    if (!utente.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, utente.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    if (intestazioni.l) curl_easy_setopt(c, CURLOPT_HTTPHEADER, intestazioni.l);

    const CURLcode esito = curl_easy_perform(c);
    if (esito == CURLE_OK) {
        r.ok = true;
        // curl writes a long through this pointer, so stato must keep that type.
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.stato);
    } else if (corpo.oltre || esito == CURLE_FILESIZE_EXCEEDED) {
        // The callback writes straight into r.corpo, so the part already received is dropped here.
        // corpo.oltre has to be asked because curl reports a stop by the callback only as a failed
        // write.
        r.corpo.clear();
        r.errore = QStringLiteral("La risposta di %1 supera la dimensione massima di %2 MB: non è stata letta")
                       .arg(server, DimensioneInMB(richiesta.dimensioneMassima));
    } else {
        QString lontano = ConnessioneNonProtetta(esito, server);
        if (lontano.isEmpty()) lontano = ServerNonRaggiunto(esito, server);
        r.errore = coperto(lontano.isEmpty() ? QString::fromUtf8(errore[0] ? errore : curl_easy_strerror(esito)) : lontano,
                           richiesta.password);
    }
    curl_easy_cleanup(c);
    return r;
}

} // namespace warf
