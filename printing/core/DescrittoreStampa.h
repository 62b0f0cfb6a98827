#pragma once
// What tells the print dialogs of the document kinds apart, as data: the
// request each action composes (its tags in order, where each value comes
// from and when a tag is written), the titles, when the document is marked
// printed, which actions check the CSV copy, print labels and print more
// copies. The dialog class (StampaDocumentoForm.h) reads one descriptor;
// a kind adds only its set-up, its filler and its copy wording.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "framework/print/RichiestaStampa.h"

namespace warf {

// The actions of a print dialog.
enum class TAzioneStampa { Anteprima, Stampa, StampaMultiOpz, Edita, MailPDF, MailXLS, ExportPDF, SoloPDF };

// Where a tag's value comes from.
enum class TFonteTag {
    Testo,            // the entry's own text (empty or "1")
    Report, Titolo, TempDir, TabellaTestate, TabellaRighe, Sessione, Orientamento, FilePDFStorico, FileExport,
    MailIndirizzo, MailOggetto, MailCorpo, MailProgramma, MailUsaDefault,
    MailMittenteNome, MailMittenteIndirizzo, MailUtente, MailPassword, MailSmtp, MailPorta,
    MailAllegati,     // the document's attached files, joined by ";"
};

// When a tag is written.
enum class TCondizioneTag {
    Sempre,
    Orizzontale,      // the model prints across the page
    Archivio,         // the document has a PDF archive path
    FileExport,       // there is a file to produce or attach
    SessioneSoloPDF,  // the PDF-only request names the session (not with the model KELV2012)
    Allegati,         // the document has attached files
};

struct TVoceRichiesta {
    const char* Tag;
    TFonteTag Fonte = TFonteTag::Testo;
    const char* Testo = "";
    TCondizioneTag Quando = TCondizioneTag::Sempre;
};
using TSequenzaRichiesta = std::vector<TVoceRichiesta>;

// The mail data of a request (empty where the action does not mail).
struct TDatiMail {
    QString Indirizzo, Oggetto, Corpo, Programma, UsaDefault;
    QString MittenteNome, MittenteIndirizzo, Utente, Password, Smtp, Porta;
    // The file the mail attaches (the request's FileExport); empty: none.
    QString FileAllegato;
    // The document's own attachments sent with it.
    QStringList Allegati;
};

// The values of one request.
struct TDatiRichiesta {
    QString Report, Titolo, TempDir, TabellaTestate, TabellaRighe, Sessione;
    bool Orizzontale = false;
    bool SessioneSoloPDF = true;
    QString FilePDFStorico, FileExport;
    TDatiMail Mail;
};

// The request of a sequence: every tag in order, each action tag where the
// sequence puts it. Throws std::invalid_argument for a tag the request
// does not know.
TRichiestaStampa ComponiRichiesta(const TSequenzaRichiesta& sequenza, const TDatiRichiesta& dati);
// Whether the sequence carries the PDF archive tags.
bool ConArchivio(const TSequenzaRichiesta& sequenza);

// When an action marks the document printed.
enum class TMarcaStampato {
    Mai,
    Prima,          // before the printer is chosen
    Dopo,           // after the request (also when the filling failed)
    DopoSeVisibile, // after the request, when the line lets a preview mark it (DisabilitaStSuVis 0 or 1)
    DopoSeVisibile1,// the same, only when DisabilitaStSuVis is 1
};

struct TRegolaAzione {
    TMarcaStampato Marca = TMarcaStampato::Mai;
    bool ControlloCSV = false;
    bool Etichette = false;   // labels when "Stampa etichetta" is checked
    bool Copie = false;       // one request per copy
};

struct TDescrittoreStampa {
    QString Caption;                                  // the window's title
    std::map<TAzioneStampa, QString> Titoli, TitoliCarico;
    std::map<TAzioneStampa, TSequenzaRichiesta> Sequenze;
    std::map<TAzioneStampa, TRegolaAzione> Regole;
    // The copy wording before every copy whatever the model (else not with
    // the model KELV2012).
    bool DicituraSempre = false;
    // Labels after the session is deleted (else before).
    bool EtichetteDopoEliminazione = false;
    // The PDF-only archive runs as a print: on the job's printer, with the
    // wording of copy 1, and marks the document printed (also when the
    // filling failed).
    bool SoloPDFComeStampa = false;

    QString TitoloDi(TAzioneStampa a, bool carico) const;
    TRegolaAzione RegolaDi(TAzioneStampa a) const;
};

// The descriptors of the transport-note, invoice, customer-order and
// retail-receipt dialogs.
const TDescrittoreStampa& DescrittoreStampaDDT();
const TDescrittoreStampa& DescrittoreStampaFatture();
const TDescrittoreStampa& DescrittoreStampaOrdC();
const TDescrittoreStampa& DescrittoreStampaCorr();
// The supplier order: the customer order's requests with its own titles; a
// preview marks it only where its line says 1; the spreadsheet mail goes
// once per copy.
const TDescrittoreStampa& DescrittoreStampaOrdF();

} // namespace warf
