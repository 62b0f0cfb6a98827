#pragma once
// Label (thermal) printers: scripts in the printer's own language, kept as
// text templates with placeholders, filled and sent to the printer as they
// are, in raw jobs that no filter touches.
//
// TStampaTermica prints on the user's default printer, or on the printer
// named in Stampante. The label windows used to make the label printer the
// default for the time of a print and put the former default back; here they
// name the printer in Stampante instead, and the default stays as it is.
// TStampaTermica2024 prints on a printer chosen by name.
//
// Texts go to the printer in UTF-8 (the module's code page). With
// ConvertiCaratteri on, the accented letters are first written as the
// printer languages write a character by its code in code page 850.
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/print/RawPrinter.h"
#include <memory>

namespace plat::print { class RawPrinterConnection; }

class TStampaTermica : public QObject {
public:
    explicit TStampaTermica(QObject* owner = nullptr);

    QString NomeFile;               // path of the template
    QString Modello;                // the template text
    bool CopiaSuClipboard = false;  // also put the sent text on the clipboard
    QString Testo;                  // the template with the placeholders replaced so far
    bool ConvertiCaratteri = false; // convert accented letters before sending
    QString Stampante;              // the printer; empty: the user's default printer
    // The failure text of a printer that does not take raw scripts.
    QString TestoSenzaScript = QStringLiteral("Non supporta l'invio di script");

    // Reads the template (up to the end of the file or its first character
    // 26); a missing file gives an empty template. Then Ripristina. With
    // `perRighe` the template is rebuilt line by line, each line (ended by
    // CR LF, LF or CR, or by the end of the file) followed by CR LF, so the
    // text always ends with CR LF. False when the file cannot be opened.
    bool CaricaModello(const QString& path, bool perRighe = false);
    // Testo becomes the template again.
    void Ripristina();
    // Every occurrence of the placeholder in Testo replaced by the value
    // (exact comparison).
    void Sostituisci(const QString& segnaposto, const QString& valore);
    // Sends Testo. Never raises: false with `errore` set.
    bool Stampa(QString& errore);
    bool StampaTesto(const QString& testo, QString& errore);

    // The character conversion applied when ConvertiCaratteri is on.
    static QString Converti(const QString& testo);
    // The name of the print jobs.
    static QString TitoloLavoro();
};

class TStampaTermica2024 : public QObject {
public:
    explicit TStampaTermica2024(QObject* owner = nullptr);
    ~TStampaTermica2024() override;

    // Closes any open printer and opens the named one (found without regard
    // to case). Raises ErroreStampaEtichetta: "Non trovata tra le stampanti
    // di sistema", "Non supporta l'invio di script", "Non raggiungibile dallo
    // spooler di stampa".
    void ApriStampante(const QString& nome);
    void ChiudiStampante();
    bool Aperta() const { return aperta_; }
    QString NomeStampante() const;

    // One raw job "Stampa ZPL" holding the text. Raises
    // ErroreStampaEtichetta with the spooler's refusals.
    void StampaTesto(const QString& testo);
    // StampaTesto once per copy; nothing for 0 copies or less.
    void StampaCopie(const QString& testo, int copie);

private:
    std::unique_ptr<plat::print::RawPrinterConnection> stampante_;
    bool aperta_ = false;
};

// The descriptor of an installed printer as the print dialogs save it:
// name, driver and device joined by commas.
QString DescrittoreStampante(const plat::print::PrinterInfo& info);
// The descriptors of every installed printer; false when the print server
// cannot be asked.
bool DescrittoriStampanti(QStringList& descrittori);
// The place in `descrittori` of the printer `scelta` names (a descriptor
// or a bare name, the name compared without regard to case); -1 when none
// of them is that printer.
int IndiceStampante(const QStringList& descrittori, const QString& scelta);
// The user's default printer as "name,driver,device" (at most 127
// characters); ",,," when there is none.
QString LeggiStampantePredefinita();
// Makes the printer named first in the device text (at most 127 characters)
// the user's default printer. False when the text is too long or names no
// known printer.
bool ImpostaStampantePredefinita(const QString& device);
// True when the default printer takes raw scripts; false when it does not or
// when it cannot be asked.
bool StampantePredefinitaPassthrough();
// The same for the printer named first in `stampante` (a descriptor
// "name,driver,device" or a name, without regard to case); the default
// printer when it names none.
bool StampantePassthrough(const QString& stampante);

// The path of a label template: the file in the folder "Report" of the
// program folder, folder and file looked up without regard to case (the
// callers spell them as "Report\\ETICHETTA.TXT"); the path as spelt when
// nothing matches.
QString PercorsoModelloEtichetta(const QString& nomeFile);
// The same under another folder (the call's "BinDir"): `cartella` +
// "Report/" + the file, folder and file looked up without regard to case;
// an empty folder stands for the program folder.
QString PercorsoModelloEtichettaIn(const QString& cartella, const QString& nomeFile);
