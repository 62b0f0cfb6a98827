#pragma once
// The client of the network label print service: an HTTP service of the
// company network that takes a label script and prints it on one of its
// printers. TSireloVykPrintConf holds the service settings,
// TSireloVykPrintClient posts a label as JSON.
//
// Calls are made from the user interface thread and wait for the answer in a
// local event loop, so that the windows keep being painted meanwhile.
#include <QObject>
#include <QString>

class TSireloVykPrintConf {
public:
    TSireloVykPrintConf() = default;

    QString URL;    // base address of the service
    QString Ditta;  // company name or code known to the service

    // 0 means not set, -1 invalid: negative values are stored as -1.
    int Operatore() const { return operatore_; }
    int NumeroStampante() const { return numeroStampante_; }
    TSireloVykPrintConf& SetOperatore(int valore);
    TSireloVykPrintConf& SetNumeroStampante(int valore);

    // Copies the four values into `altra`.
    void CopiaIn(TSireloVykPrintConf& altra) const;
    // Raises ErroreStampaEtichetta with the first problem found: "URL non
    // impostato", "URL non valido", "Operatore non valido"/"non impostato",
    // "Stampante non valido"/"non impostato".
    void Verifica() const;
    // Posts the label once per copy (nothing for 0 copies); the first failure
    // stops the remaining copies and is raised.
    void StampaEtichetta(const QString& etichetta, int copie) const;

private:
    int operatore_ = 0;
    int numeroStampante_ = 0;
};

class TSireloVykPrintClient : public QObject {
public:
    explicit TSireloVykPrintClient(QObject* owner = nullptr);

    // Copies the given settings into the client's own; nullptr empties them.
    void Impostazioni(const TSireloVykPrintConf* impostazioni);
    QString URL() const { return conf_.URL; }
    int Operatore() const { return conf_.Operatore(); }
    QString Ditta() const { return conf_.Ditta; }
    int NumeroStampante() const { return conf_.NumeroStampante(); }

    // Connect and read time-out in milliseconds (5000 when created).
    int Timeout() const { return timeout_; }
    void SetTimeout(int ms) { timeout_ = ms; }

    // Checks the settings and posts the label; raises ErroreStampaEtichetta
    // with the settings problem, the service's refusal or the HTTP failure.
    void InviaEtichetta(const QString& etichetta);

    // The body posted for a label, and its label text as the service wants
    // it: UTF-8, Base64, in lines of 76 characters each ended by CR LF.
    QByteArray CorpoRichiesta(const QString& etichetta) const;
    static QString StringaEtichetta(const QString& etichetta);

private:
    TSireloVykPrintConf conf_;
    int timeout_ = 5000;
};
