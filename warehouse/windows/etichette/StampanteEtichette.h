#pragma once
// The article label printer as the warehouse windows see it: a hidden object
// that fills a raw label template with one article's data and prints it,
// once per call. It lives with the label subsystem (printing/), which
// registers how it is made when the library is initialised; the warehouse
// windows create it through this entry and own what they create.
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace warf {

class TDataModuleWarf;

class TStampanteEtichetteArticolo : public QObject {
public:
    explicit TStampanteEtichetteArticolo(QObject* owner = nullptr) : QObject(owner) {}

    // The label fields: set by the caller before a print, kept between
    // prints. An empty description prints the article's own.
    QString DescrizioneArticolo;
    QString QFC;
    QString RifOrdCli;
    QDate DataConsegna;   // null: none
    QString Lotto;

    // One "name,driver,port" entry per installed printer.
    virtual void RitornaStampanti(QStringList& stampanti) = 0;
    // One label of the article (ANAMAG.ID as text) from the template on the
    // printer entry: raw, or through the print engine's thermal printing.
    // False when nothing was printed (the printer form said why).
    virtual bool StampaSuTermica(const QString& stampante, const QString& modello, const QString& id,
                                 bool stampaData) = 0;
    virtual bool StampaEtichettaArticolo(const QString& stampante, const QString& modello, const QString& id,
                                         bool stampaData) = 0;
    // The help text of the label templates, one entry a line.
    virtual void ElencoVariabiliEtichetta(QStringList& righe) = 0;
};

using TCreaStampanteEtichette = std::function<TStampanteEtichetteArticolo*(QObject* owner, TDataModuleWarf* dm)>;

// Sets (or, with an empty function, removes) how the printer is made.
void RegistraStampanteEtichette(TCreaStampanteEtichette crea);
// A new printer owned by `owner`; null while none is registered.
TStampanteEtichetteArticolo* CreaStampanteEtichette(QObject* owner, TDataModuleWarf* dm);

} // namespace warf
