#pragma once
// The print request text handed to the report library's ShowKwel11UniFormD:
//
//   <ZynForm><Tag>value</Tag><Tag>value</Tag>...</ZynForm>
//
// all on one line, nothing between the elements, values written unchanged
// (no escaping). Each tag occurs at most once (setting a tag again replaces
// its value, in its first place), at most one action tag is written (with
// "1"), and the six Mail_ tags are written only when
// UsaApplicativoMailDiDefault is present and is the number 0. Tags appear in
// the order they were first set; the action stands where its tag was set
// with Imposta (after the tags set before it), or after every tag when it
// was chosen with ImpostaAzione; Variabili come last.
//
// How the library reads it: element after element from the start, each
// value running from its opening tag to the first following closing tag of
// the same name. A value holding "<" or "&" is taken literally; a value that
// holds its own closing tag could not be read back, nor could a NUL in the
// zero-terminated text, so such a request is refused (Testo() throws).
//
// The account password (Mail_Password) is never logged, journaled or saved:
// TestoSenzaPassword gives the text with that value emptied for anyone who
// wants to keep or show a request, and LanciaRichiestaStampa wipes the bytes
// it handed to the library once the call is over.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "framework/print/Kwel.h"

namespace warf {

class TRichiestaStampa {
public:
    enum class TAzione {
        Nessuna,  // the user chooses in the library's window
        AnteprimaDiretta,
        StampaDiretta,
        StampaMultiOpzDiretta,
        EditaReportDiretto,
        MailConPDFDiretta,
        MailConXLSDiretta,
        GeneraSoloPDF,
    };

    // Sets a tag of the request. An action tag set to "1" becomes the action
    // (replacing any other); set to anything else it stops being the action.
    // Throws std::invalid_argument for a tag the request does not know and
    // for "Variabili" (use AggiungiVariabile).
    void Imposta(const QString& tag, const QString& valore);
    void ImpostaIntero(const QString& tag, qint64 valore) { Imposta(tag, QString::number(valore)); }
    // "PercorsoTemporaneo" is written only when the folder exists.
    void ImpostaPercorsoTemporaneo(const QString& cartella);
    void Togli(const QString& tag);
    bool Contiene(const QString& tag) const;
    QString Valore(const QString& tag) const;

    void ImpostaAzione(TAzione azione) { azione_ = azione; posizioneAzione_ = -1; }
    TAzione Azione() const { return azione_; }

    // A named text for the layout (element Variabile with Nome and Testo);
    // a name given again replaces its text.
    void AggiungiVariabile(const QString& nome, const QString& testo);

    // The request text. Throws std::invalid_argument when a value holds its
    // own closing tag or a NUL character.
    QString Testo() const;
    // The same text with the value of Mail_Password emptied.
    QString TestoSenzaPassword() const { return TestoSenzaPassword(Testo()); }
    // Empties the value of every Mail_Password element of a request text.
    static QString TestoSenzaPassword(const QString& testo);

    // The tags a request may hold, the action tags among them.
    static const QStringList& TagAmmessi();
    static QString TagAzione(TAzione azione);

private:
    bool scriveMail() const;
    std::vector<std::pair<QString, QString>> valori_;
    std::vector<std::pair<QString, QString>> variabili_;
    TAzione azione_ = TAzione::Nessuna;
    // The number of tags written before the action; -1: after them all.
    int posizioneAzione_ = -1;
};

// Sends the request to ShowKwel11UniFormD (window-log id 0) and shows the
// caller's messages; a refused request shows "Richiesta di stampa non
// valida:", a line break and the reason. True when the library did it.
// The password never appears in a message: an error text holding it shows
// asterisks in its place.
bool LanciaRichiestaStampa(int numeroUtente, const TRichiestaStampa& richiesta, const TMessaggiKwel& messaggi);

} // namespace warf
