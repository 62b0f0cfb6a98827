#pragma once
// The print spooler as the label printers need it, over CUPS.
//
// Label printers are driven by scripts in their own language, so their jobs
// go to the queue as they are: "raw" documents that no filter touches. This
// layer lists the queues, tells which one is the user's default and makes
// another one the default, tells whether a queue takes raw documents, and
// sends raw jobs step by step (create the job, start the document, write the
// bytes, finish), so that a caller can say which step the spooler refused.
//
// The default printer is the user's own: the "Default" line of the user's
// options file (~/.cups/lpoptions, the file lpoptions -d writes), else the
// one of the system's options file, else the server's default queue. It is
// never the system-wide default: changing it touches only the user's file.
//
// The server is the one the client library is set to (CUPS_SERVER,
// client.conf, or setServer()).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

typedef struct _http_s http_t;

namespace plat::print {

// Makes the client library talk to `server` (a socket path or host[:port]);
// an empty text goes back to the usual choice.
void setServer(const QString& server);

struct PrinterInfo {
    QString name;            // queue name as the server spells it
    QString makeAndModel;    // driver description ("Local Raw Printer")
    QString deviceUri;       // where the queue prints, without credentials
    bool acceptingJobs = false;
    bool rawCapable = false; // takes documents of the raw format unchanged
};

// The names of the server's queues; empty with `error` set when the server
// cannot be asked.
QStringList printers(QString* error = nullptr);
// The queue of that name, compared without regard to case, as the server
// spells it; empty when there is none.
QString findPrinter(const QString& name);
// The queue's description; nothing when the queue does not exist or the
// server cannot be asked (`error` says why).
std::optional<PrinterInfo> printerInfo(const QString& name, QString* error = nullptr);
// True when the queue takes raw documents (pass-through of the bytes).
bool isRawCapable(const QString& name);

// The user's options file (~/.cups/lpoptions, from $HOME at each call).
QString userOptionsFile();
// The user's default queue (see above); empty when there is none.
QString defaultPrinter();
// The server's own default queue; empty when it has none.
QString serverDefaultPrinter();
// Makes `name` the user's default queue by rewriting the user's options
// file: the former "Default" line becomes a "Dest" line, options kept.
// False (with `error`) when the queue does not exist or the file cannot be
// written.
bool setDefaultPrinter(const QString& name, QString* error = nullptr);

// A job as the spooler lists it.
struct JobInfo {
    int id = 0;
    QString title;
    QString format;   // document format of the job
};
// The jobs of a queue, finished ones included, oldest first.
std::vector<JobInfo> jobs(const QString& printer, QString* error = nullptr);

// One connection to the spooler for one queue and the raw jobs sent on it.
class RawPrinterConnection {
public:
    RawPrinterConnection() = default;
    ~RawPrinterConnection();
    RawPrinterConnection(const RawPrinterConnection&) = delete;
    RawPrinterConnection& operator=(const RawPrinterConnection&) = delete;

    // Connects to the server and checks that it knows the queue; false
    // (errorText() says why) when it cannot be reached or does not.
    bool open(const QString& printer);
    void close();
    bool isOpen() const { return http_ != nullptr; }
    QString printer() const { return printer_; }

    // The steps of one job. createJob answers the job id, 0 when refused.
    int createJob(const QString& title);
    // Starts the job's only document, of the raw format.
    bool startDocument(const QString& documentName);
    bool write(const QByteArray& bytes);
    // Ends the document and with it the job.
    bool finishDocument();
    // Cancels the job being built (after a failed step).
    void cancelJob();

    int jobId() const { return job_; }
    QString errorText() const { return error_; }

private:
    http_t* http_ = nullptr;
    QString printer_;
    int job_ = 0;
    bool documentOpen_ = false;
    QString error_;
};

// Sends `bytes` as one raw job named `title` to `printer`: all steps on one
// connection. Answers the job id, 0 on failure (with `error`).
int sendRawJob(const QString& printer, const QString& title, const QByteArray& bytes,
               QString* error = nullptr);

} // namespace plat::print
