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

// ---- printer choices as the label windows keep them
//
// A choice is one text: queue name + "," + driver + "," + port, where the
// driver is the queue's make-and-model cut before its first "." and the
// port is its device address (without credentials). It is what a window
// stores as the chosen label printer and compares with the default.

// The choice text of a queue.
QString printerEntry(const PrinterInfo& info);
// The choices of every queue the server lists, sorted; empty with `error`
// set when the server cannot be asked.
QStringList printerEntries(QString* error = nullptr);
// The choice of the user's default queue; empty when there is none.
QString defaultPrinterEntry();
// The queue named by a choice (the text before its first ",").
QString printerOfEntry(const QString& entry);

// Makes a label printer the user's default for the lifetime of the object,
// as the label print needs it for one call into the report library:
// - when the user has no default printer, nothing is set;
// - when the chosen printer already is the default, nothing is set and
//   nothing is put back;
// - otherwise the chosen queue becomes the default, and the destructor puts
//   the user's options file back exactly as it was (or removes it when
//   there was none), so the former default returns with all its options.
class DefaultPrinterSwitch {
public:
    explicit DefaultPrinterSwitch(const QString& chosenEntry);
    ~DefaultPrinterSwitch();
    DefaultPrinterSwitch(const DefaultPrinterSwitch&) = delete;
    DefaultPrinterSwitch& operator=(const DefaultPrinterSwitch&) = delete;

    // The default's choice before the switch (empty: none).
    QString previousEntry() const { return previous_; }
    // True when the chosen printer was made the default (and is put back).
    bool switched() const { return switched_; }
    // False when the switch was due and could not be made (errorText()).
    bool ok() const { return error_.isEmpty(); }
    QString errorText() const { return error_; }
    // Puts the former default back now (once; the destructor then does
    // nothing); false when the options file could not be written back.
    bool restore();

private:
    QString previous_;
    QString error_;
    bool switched_ = false;
    bool hadFile_ = false;
    QByteArray savedFile_;
};

} // namespace plat::print
