#pragma once
// One piece of report work of the library: the data, the layout, the title
// and the options of a request, and the actions on them (preview, print,
// print with options, layout editing, PDF, spreadsheet, mail).
#include <QString>
#include <QStringList>

#include "platform/report/ReportLayout.h"
#include "siblings/kwel/DatiKwel.h"

class QWidget;

namespace plat::report {
class ReportJob;
}

namespace kwel {

enum class AzioneKwel { Finestra, Anteprima, Stampa, StampaMultiOpz, EditaReport, MailPDF, MailXLS, SoloPDF, SoloXLS, SoloCSV };

struct MailKwel {
    QStringList indirizzi;
    QString oggetto, corpo;
    bool usaProgramma = true;
    QString programma;
    QString mittenteNome, mittenteIndirizzo, utente, password, smtp;
    int porta = 25;
    QStringList allegatiExtra;
};

class StampaKwel {
public:
    DatiKwel dati;
    QString report;          // layout file as given
    QString titolo;
    bool etichette = false;  // label print
    bool orizzontale = false;
    QString campoSaltoPagina;
    QString cartellaTemp;
    bool nascondiOpzioni = false;
    bool nascondiFinestra = false;
    QString fileExport;
    QString filePDFStorico;
    bool mostraSubito = false;
    QString stampante;       // the queue of a print job; empty: the default one
    // A document's print: the layout it names must be there, never a plain
    // list in its place.
    bool modelloObbligatorio = false;
    MailKwel mail;

    // The layout file found (also without regard to case), empty when none.
    QString fileReport() const;
    // The layout: the file's, or a plain list of every column under the title.
    plat::report::ReportLayout layout() const;
    // False, with the message, when the print needs its layout and the
    // file named is missing or unreadable.
    bool ModelloDisponibile(QString* errore) const;

    // Does the action; false when it failed or was cancelled (a message has
    // been shown for a failure).
    bool Esegui(AzioneKwel azione);

    // The pages of the print into a job (destination already chosen).
    int Riempi(plat::report::ReportJob& job);
    bool ScriviPDF(const QString& percorso, QString* errore);
    bool ScriviXLS(const QString& percorso, QString* errore);
    bool ScriviCSV(const QString& percorso, QString* errore);

private:
    bool anteprima();
    bool stampa(bool conOpzioni);
    bool editaReport();
    bool inviaMail(bool xls);
    // A new file of the user's private temporary folder, mode 0600, named
    // after the print; throws std::runtime_error when none can be made.
    QString fileTemporaneo(const QString& estensione) const;
    void defineVariabili(plat::report::ReportJob& job) const;
};

// The text a value gives the engine, with its engine type.
std::pair<QString, int> TestoMotore(const QVariant& v, bool numerico);

} // namespace kwel
