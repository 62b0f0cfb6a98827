/*
 * Talks to CUPS: lists queues and jobs, reads and changes the default printer, and sends bytes as
 * raw print jobs. Queries use the library's default connection; cupsDoRequest frees the request,
 * so they delete only the response. RawPrinterConnection owns a connection and goes through open,
 * createJob, startDocument, write and finishDocument in that order, cancelling a job left
 * unfinished. The default is kept in the user's lpoptions file, which DefaultPrinterSwitch changes
 * for its lifetime and then puts back. Printer choices travel as "name,driver,address" texts.
 */
#include "platform/print/RawPrinter.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QRegularExpression>
#include <QUrl>

#include <cups/cups.h>

namespace plat::print {

namespace {

// Describes the last CUPS call, so it must be read before another request is made.
QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// The name is escaped on the way into the address, so a blank becomes %20. The host is only part
// of the queue's identifier; the connection decides which server is asked.
QByteArray printerUri(const QString& name)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", name.toUtf8().constData());
    return QByteArray(uri);
}

// Looks the attribute up whatever its type and takes its first value. An absent attribute and one
// that is not text both give an empty string.
QString attributeText(ipp_t* response, const char* name)
{
    ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_ZERO);
    if (!a) return QString();
    const char* s = ippGetString(a, 0, nullptr);
    return s ? QString::fromUtf8(s) : QString();
}

// The device address without user name and password.
QString withoutCredentials(const QString& uri)
{
    if (uri.isEmpty()) return uri;
    QUrl u(uri);
    // An address without user data is returned exactly as it came, since toString() could spell it
    // differently.
    if (!u.isValid() || u.userInfo().isEmpty()) return uri;
    u.setUserInfo(QString());
    return u.toString();
}

// A line of an options file split into its kind ("Default"/"Dest"), queue
// name (without instance) and the rest.
struct OptionsLine {
    QString kind;
    QString name;
    QString instance;
};

// "Dest Laser/bozza sides=one-sided" gives kind "Dest", name "Laser" and instance "bozza". The
// options are not returned: setDefaultPrinter takes them from the line itself. Blank lines,
// comments and other keywords give nothing.
std::optional<OptionsLine> parseOptionsLine(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) return std::nullopt;
    const QStringList parts = t.split(QRegularExpression(QStringLiteral("\\s+")));
    if (parts.size() < 2) return std::nullopt;
    const QString kind = parts[0];
    if (kind.compare(QLatin1String("Default"), Qt::CaseInsensitive) != 0
        && kind.compare(QLatin1String("Dest"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    OptionsLine l;
    l.kind = kind;
    const int slash = parts[1].indexOf(QLatin1Char('/'));
    l.name = slash < 0 ? parts[1] : parts[1].left(slash);
    l.instance = slash < 0 ? QString() : parts[1].mid(slash + 1);
    return l;
}

// The queue named by the "Default" line of an options file; empty when none.
QString defaultInOptionsFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const auto l = parseOptionsLine(line);
        if (l && l->kind.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0) return l->name;
    }
    return QString();
}

// The environment variable moves the whole server folder, as it does for CUPS itself.
QString systemOptionsFile()
{
    QString root = qEnvironmentVariable("CUPS_SERVERROOT");
    if (root.isEmpty()) root = QStringLiteral("/etc/cups");
    return root + QStringLiteral("/lpoptions");
}

} // namespace

// An empty name returns to the library's own choice of server. CUPS keeps this setting per thread,
// so it has to be made in the thread that prints.
void setServer(const QString& server)
{
    if (server.isEmpty())
        cupsSetServer(nullptr);
    else
        cupsSetServer(server.toUtf8().constData());
}

QStringList printers(QString* error)
{
    QStringList names;
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // Status codes up to this one are the successful ones; anything above is a refusal or an
    // error.
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        // "not found" is the answer of a server without queues.
        if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND && error) *error = lastError();
        ippDelete(response);
        return names;
    }
    // Each queue comes in its own group with one name attribute, so stepping from name to name
    // visits every queue.
    for (ipp_attribute_t* a = ippFindAttribute(response, "printer-name", IPP_TAG_NAME); a;
         a = ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME)) {
        const char* s = ippGetString(a, 0, nullptr);
        if (s) names << QString::fromUtf8(s);
    }
    ippDelete(response);
    return names;
}

// Returns the server's spelling: "laser" finds the queue "Laser". It asks the server on each call,
// and a failed request gives the same empty answer as an unknown name.
QString findPrinter(const QString& name)
{
    if (name.isEmpty()) return QString();
    const QStringList all = printers();
    for (const QString& p : all)
        if (p.compare(name, Qt::CaseInsensitive) == 0) return p;
    return QString();
}

std::optional<PrinterInfo> printerInfo(const QString& name, QString* error)
{
    if (name.isEmpty()) {
        if (error) *error = QStringLiteral("printer name missing");
        return std::nullopt;
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(name).constData());
    static const char* const wanted[] = {"printer-name", "printer-make-and-model", "device-uri",
                                         "printer-is-accepting-jobs", "document-format-supported"};
    // Naming the attributes keeps the answer small; a field added to PrinterInfo needs its
    // attribute listed here too.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(sizeof wanted / sizeof wanted[0]), nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        if (error) *error = lastError();
        ippDelete(response);
        return std::nullopt;
    }
    PrinterInfo info;
    info.name = attributeText(response, "printer-name");
    // Falls back to the name asked for, so an entry built from this result still names its queue.
    if (info.name.isEmpty()) info.name = name;
    info.makeAndModel = attributeText(response, "printer-make-and-model");
    info.deviceUri = withoutCredentials(attributeText(response, "device-uri"));
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        info.acceptingJobs = ippGetBoolean(a, 0) != 0;
    if (ipp_attribute_t* a = ippFindAttribute(response, "document-format-supported", IPP_TAG_MIMETYPE)) {
        for (int i = 0; i < ippGetCount(a); ++i) {
            const char* s = ippGetString(a, i, nullptr);
            // A queue takes raw data only if the server lists that format by its exact name.
            if (s && qstrcmp(s, CUPS_FORMAT_RAW) == 0) info.rawCapable = true;
        }
    }
    ippDelete(response);
    return info;
}

// A queue that cannot be asked counts as not capable.
bool isRawCapable(const QString& name)
{
    const auto info = printerInfo(name);
    return info && info->rawCapable;
}

// defaultPrinter, setDefaultPrinter and DefaultPrinterSwitch all meet on this path, so HOME must
// stay the same between a switch and its restore.
QString userOptionsFile()
{
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) home = QDir::homePath();
    return home + QStringLiteral("/.cups/lpoptions");
}

// Empty both when the server has no default and when the request fails.
QString serverDefaultPrinter()
{
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString name;
    if (response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        name = attributeText(response, "printer-name");
    ippDelete(response);
    return name;
}

QString defaultPrinter()
{
    // A default named in an options file counts only while the queue exists,
    // as the client library itself does.
    for (const QString& file : {userOptionsFile(), systemOptionsFile()}) {
        const QString name = defaultInOptionsFile(file);
        if (name.isEmpty()) continue;
        const QString found = findPrinter(name);
        if (!found.isEmpty()) return found;
    }
    return serverDefaultPrinter();
}

// Rewrites the user's file line by line. With "Default Laser sides=one-sided" and "Dest Etichette
// media=A6", choosing Etichette gives "Dest Laser sides=one-sided" and "Default Etichette
// media=A6", so both queues keep their options. Comments and unknown lines pass through unchanged.
bool setDefaultPrinter(const QString& name, QString* error)
{
    // The server's spelling is used from here on, because the names in the file are compared
    // exactly.
    const QString queue = findPrinter(name);
    if (queue.isEmpty()) {
        if (error) *error = QStringLiteral("unknown printer: %1").arg(name);
        return false;
    }
    const QString path = userOptionsFile();
    QStringList lines;
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly | QIODevice::Text))
            lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();

    bool placed = false;
    for (QString& line : lines) {
        const auto l = parseOptionsLine(line);
        if (!l) continue;
        // Cuts the keyword by its length, so everything after it, options included, survives the
        // change of keyword.
        const QString rest = line.trimmed().mid(l->kind.size());   // " name[/inst] options"
        const bool isDefault = l->kind.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0;
        // A line for an instance is not the queue itself. With "Default Laser/bozza" and Laser
        // chosen, that line turns into "Dest" and "Default Laser" is added at the end.
        const bool isQueue = l->instance.isEmpty() && l->name == queue;
        // Only the first matching line becomes the default; any later "Default" line is turned
        // into "Dest", so one default is left.
        if (isQueue && !placed) {
            line = QStringLiteral("Default") + rest;
            placed = true;
        } else if (isDefault) {
            line = QStringLiteral("Dest") + rest;
        }
    }
    if (!placed) lines << QStringLiteral("Default ") + queue;

    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes beside the target and replaces it at commit, so a failure on the way leaves
    // the old options in place.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString();
        return false;
    }
    out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!out.commit()) {
        if (error) *error = out.errorString();
        return false;
    }
    return true;
}

std::vector<JobInfo> jobs(const QString& printer, QString* error)
{
    std::vector<JobInfo> list;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(printer).constData());
    // Without this the server would list only jobs that are not yet completed.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char* const wanted[] = {"job-id", "job-name", "document-format"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(sizeof wanted / sizeof wanted[0]), nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        if (error) *error = lastError();
        ippDelete(response);
        return list;
    }
    // The answer holds one group of attributes per job.
    JobInfo current;
    // Stores the job gathered so far and starts an empty one. Id 0 means that nothing was
    // gathered, so repeated calls add no empty entries.
    auto flush = [&] {
        if (current.id != 0) list.push_back(current);
        current = JobInfo();
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        if (ippGetGroupTag(a) != IPP_TAG_JOB) {
            flush();
            continue;
        }
        const char* n = ippGetName(a);
        // An attribute without a name separates two groups, here the end of one job.
        if (!n) {
            flush();
            continue;
        }
        if (qstrcmp(n, "job-id") == 0) current.id = ippGetInteger(a, 0);
        else if (qstrcmp(n, "job-name") == 0) current.title = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (qstrcmp(n, "document-format") == 0)
            current.format = QString::fromUtf8(ippGetString(a, 0, nullptr));
    }
    // No separator follows the last job, so it has to be stored here.
    flush();
    ippDelete(response);
    std::sort(list.begin(), list.end(), [](const JobInfo& x, const JobInfo& y) { return x.id < y.id; });
    return list;
}

// ---- RawPrinterConnection -------------------------------------------------

RawPrinterConnection::~RawPrinterConnection()
{
    close();
}

// Drops any earlier connection first, together with its unfinished job.
bool RawPrinterConnection::open(const QString& printer)
{
    close();
    error_.clear();
    // Connects in blocking mode and gives up after 30000 ms, which is 30 seconds.
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000,
                         nullptr);
    if (!http_) {
        error_ = lastError();
        return false;
    }
    // Reaching the server says nothing about the queue. Asking for one small attribute makes an
    // unknown queue fail here, before a job is created.
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(printer).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state");
    ipp_t* response = cupsDoRequest(http_, request, "/");
    const bool ok = response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    if (!ok) {
        error_ = lastError();
        httpClose(http_);
        http_ = nullptr;
        return false;
    }
    printer_ = printer;
    return true;
}

// Cancelling needs the connection, so it comes before httpClose. After a successful finishDocument
// job_ is 0 and the printed job is left alone.
void RawPrinterConnection::close()
{
    if (job_ != 0) cancelJob();
    if (http_) httpClose(http_);
    http_ = nullptr;
    printer_.clear();
}

int RawPrinterConnection::createJob(const QString& title)
{
    error_.clear();
    if (!http_) {
        error_ = QStringLiteral("not connected");
        return 0;
    }
    // CUPS returns 0 for a failed job, the same value that means "no job" throughout this class.
    job_ = cupsCreateJob(http_, printer_.toUtf8().constData(), title.toUtf8().constData(), 0,
                         nullptr);
    if (job_ == 0) error_ = lastError();
    return job_;
}

bool RawPrinterConnection::startDocument(const QString& documentName)
{
    error_.clear();
    if (!http_ || job_ == 0) {
        error_ = QStringLiteral("no job");
        return false;
    }
    // The final 1 marks this as the job's last document, so the spooler need not wait for more.
    // The raw format asks it to pass the bytes on without converting them.
    const http_status_t st = cupsStartDocument(http_, printer_.toUtf8().constData(), job_,
                                               documentName.toUtf8().constData(), CUPS_FORMAT_RAW, 1);
    // CONTINUE means that the server is ready for data; any other status leaves write() refusing.
    documentOpen_ = st == HTTP_STATUS_CONTINUE;
    if (!documentOpen_) error_ = lastError();
    return documentOpen_;
}

bool RawPrinterConnection::write(const QByteArray& bytes)
{
    error_.clear();
    if (!documentOpen_) {
        error_ = QStringLiteral("no document");
        return false;
    }
    // Empty data succeeds without a call, but only while a document is open.
    if (bytes.isEmpty()) return true;
    if (cupsWriteRequestData(http_, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE) {
        error_ = lastError();
        return false;
    }
    return true;
}

bool RawPrinterConnection::finishDocument()
{
    error_.clear();
    if (!documentOpen_) {
        error_ = QStringLiteral("no document");
        return false;
    }
    // Cleared before the call, because the request ends whether or not the server accepts it.
    // After a failure job_ stays set, so cancelJob or close can still remove the job.
    documentOpen_ = false;
    const ipp_status_t st = cupsFinishDocument(http_, printer_.toUtf8().constData());
    if (st > IPP_STATUS_OK_CONFLICTING) {
        error_ = lastError();
        return false;
    }
    job_ = 0;   // handed to the spooler: no longer ours to cancel
    return true;
}

// Does nothing without a connection or a job, so it can be called twice. The error text from
// before the call is kept, as the cause of the failure matters more than the cancelling.
void RawPrinterConnection::cancelJob()
{
    if (!http_ || job_ == 0) return;
    const QString keep = error_;
    if (documentOpen_) {
        // Close the request under way, so that the connection can carry the
        // cancel request.
        documentOpen_ = false;
        cupsFinishDocument(http_, printer_.toUtf8().constData());
    }
    cupsCancelJob2(http_, printer_.toUtf8().constData(), job_, 0);
    job_ = 0;
    error_ = keep;
}

int sendRawJob(const QString& printer, const QString& title, const QByteArray& bytes, QString* error)
{
    RawPrinterConnection c;
    int id = 0;
    // The chain stops at the first step that fails, and that step's message is the one reported.
    // The title also serves as the document name.
    bool ok = c.open(printer) && (id = c.createJob(title)) != 0 && c.startDocument(title);
    if (ok && !c.write(bytes)) {
        ok = false;
    }
    if (ok) ok = c.finishDocument();
    if (!ok) {
        // Returns 0 on failure and otherwise the job id, which is never 0. The message is taken
        // first, then the half-sent job is cancelled so that it does not stay in the queue.
        if (error) *error = c.errorText();
        c.cancelJob();
        return 0;
    }
    return id;
}


// ---- printer choices

QString printerEntry(const PrinterInfo& info)
{
    QString driver = info.makeAndModel;
    const int dot = driver.indexOf(QLatin1Char('.'));
    if (dot >= 0) driver = driver.left(dot);
    return info.name + QLatin1Char(',') + driver + QLatin1Char(',') + info.deviceUri;
}

QStringList printerEntries(QString* error)
{
    QStringList entries;
    // A local text catches the error even when the caller passes no pointer, so a failed listing
    // is told apart from an empty one.
    QString err;
    const QStringList names = printers(&err);
    if (!err.isEmpty()) {
        if (error) *error = err;
        return entries;
    }
    for (const QString& n : names) {
        // A queue whose details cannot be read stays in the list, with its driver and address
        // empty.
        const auto info = printerInfo(n);
        if (info) entries << printerEntry(*info);
        else entries << n + QStringLiteral(",,");
    }
    entries.sort(Qt::CaseInsensitive);
    return entries;
}

QString defaultPrinterEntry()
{
    const QString name = defaultPrinter();
    if (name.isEmpty()) return QString();
    const auto info = printerInfo(name);
    return info ? printerEntry(*info) : name + QStringLiteral(",,");
}

QString printerOfEntry(const QString& entry)
{
    return entry.section(QLatin1Char(','), 0, 0).trimmed();
}

// Makes the chosen printer the default until restore() or the end of the object. The file's
// content is saved before setDefaultPrinter touches it, and switched_ is set only when all of that
// worked; otherwise restore() has nothing to do.
DefaultPrinterSwitch::DefaultPrinterSwitch(const QString& chosenEntry)
{
    previous_ = defaultPrinterEntry();
    const QString chosen = printerOfEntry(chosenEntry);
    // No default to stand in for, or the chosen one is the default already.
    if (previous_.isEmpty() || chosen.isEmpty()) return;
    // The names are compared as well as the whole entries, since driver or address may differ in
    // an entry stored earlier.
    if (previous_ == chosenEntry || printerOfEntry(previous_).compare(chosen, Qt::CaseInsensitive) == 0) return;
    {
        QFile f(userOptionsFile());
        // With no user file the old default came from the system file or the server, and going
        // back means removing the new file.
        hadFile_ = f.exists();
        if (hadFile_) {
            if (!f.open(QIODevice::ReadOnly)) {
                error_ = f.errorString();
                return;
            }
            // Read as raw bytes, not as text lines, so the file goes back exactly as it was.
            savedFile_ = f.readAll();
        }
    }
    QString err;
    if (!setDefaultPrinter(chosen, &err)) {
        error_ = err.isEmpty() ? QStringLiteral("cannot set the default printer") : err;
        return;
    }
    switched_ = true;
}

DefaultPrinterSwitch::~DefaultPrinterSwitch() { restore(); }

bool DefaultPrinterSwitch::restore()
{
    if (!switched_) return true;
    // Cleared first, so the destructor does not repeat a restore that the caller has already asked
    // for.
    switched_ = false;
    const QString path = userOptionsFile();
    // A file that is already gone counts as restored.
    if (!hadFile_) return QFile::remove(path) || !QFile::exists(path);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(savedFile_);
    return out.commit();
}

} // namespace plat::print
