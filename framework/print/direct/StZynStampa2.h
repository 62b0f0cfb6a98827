#pragma once
// Direct printing through the report engine (platform/report), without the
// report library: the caller fills two in-memory tables, headers and rows,
// sets the layout file and the mode (1 list, 2 label) and asks for print,
// preview, PDF export or layout editing.
//
// Names handed to the engine: constants as variables "Costanti." + name;
// header fields as variables, row fields as fields, under their names; the
// sums of the numeric row fields as fields "Somme.Parziali." + field and
// "Somme.Totali." + field. Both tables carry "IDTestata": a header gets the
// number of headers + 1, a row the IDTestata of the header being inserted or
// edited, else of the current header, else 1.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <stdexcept>

#include "framework/print/StZynStampa.h"
#include "platform/data/MemTable.h"

class QWidget;

namespace plat::report {
class ReportJob;
}

namespace warf {

class TStampaZynComunicazioneForm;

// An error of a print run that the caller shows (a missing layout file).
class ErroreStampaDiretta : public std::runtime_error {
public:
    explicit ErroreStampaDiretta(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& testo() const { return testo_; }
private:
    QString testo_;
};

class TStZynStampa2 : public QObject {
    Q_OBJECT
public:
    explicit TStZynStampa2(QObject* owner = nullptr);
    ~TStZynStampa2() override;

    TStZynSommatorie Sommatorie;
    TStZynCostanti Costanti;
    plat::MemTable Testate;
    plat::MemTable Righe;

    QString Report;
    int Modalita = 1;   // 1 list, 2 label
    QString DirectoryAnteprima;
    bool MostraOpzioniStampa = false;
    bool MostraAvanzamento = true;
    QString Titolo = QStringLiteral("Stampa");
    // The printer of the run (a device text "name,driver,port" names it
    // first); empty: the user's default. The default is never changed.
    QString Stampante;

    // Called after each step of the progress window (tests, and callers that
    // want to follow the run).
    std::function<void(TStampaZynComunicazioneForm&, int)> OnAvanzamento;

    void DefinisciIDTestata();
    void CreaDataSet();

    bool Stampa() { return EseguiStampa(2, QString(), false); }
    bool Anteprima() { return EseguiStampa(3, QString(), false); }
    bool EditaReport();
    // 2 printer, 3 preview, 7 PDF file `fileExport`. Throws
    // ErroreStampaDiretta when the layout file does not exist.
    bool EseguiStampa(int azione, const QString& fileExport, bool mostraRisultato);

    QWidget* Finestra() const { return finestra_; }

private:
    int tipoProgetto() const { return Modalita == 2 ? 1 : 2; }
    void DefinisciCampi(plat::report::ReportJob& job);
    void DefinisciCostanti(plat::report::ReportJob& job);
    void DefinisciCampiTestata(plat::report::ReportJob& job);
    void DefinisciCampiRiga(plat::report::ReportJob& job);
    void DefinisciSommatorie(plat::report::ReportJob& job);
    bool avanza(TStampaZynComunicazioneForm* f, int& conteggio, int totale);

    QPointer<QWidget> finestra_;
};

} // namespace warf
