#pragma once
// The mail data of a print dialog's mail actions: the sender account of
// the company settings, the check that it is complete, the recipients, the
// subject and the body with the document's date and number, and the path
// of the attached file. The keys of each kind are a policy; the steps are
// the same for every document.
//
// The account password is read into the request's mail data and nowhere
// else: it is never written to a file, a message or a log (a request that
// is kept or shown goes through TRichiestaStampa::TestoSenzaPassword).
#include <QDate>
#include <QString>

#include "printing/core/DescrittoreStampa.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

// The sender account and the mail program switches.
struct TParametriInvioMail {
    QString MittenteNome, MittenteIndirizzo, Utente, Password, Smtp;
    int Porta = 0;
    int AppInvioMail = 0;
    QString ProgrammaMail;
    QString MailPerConoscenza;
    bool PerUtente = false;   // CriteriParMail "U"

    // The report library can send the mail: another application sends it,
    // or a sender and the whole account are set.
    bool Completi() const;
};

// The keys of one document kind.
struct TChiaviMail {
    QString MailDef;          // "MailDefDDT" ...
    QString MailAgg;          // "MailAggDDT", empty where the kind has none
    QString Oggetto, Corpo;   // "OggettoMailDDT", "CorpoMailDDT"
    QString Percorso;         // "PercorsoFilePDFDDT"
    QString NomeFile;         // "NomeFilePDFDDT"
    QString AggNumData;       // "AggNumDataNomeFilePDFDDT", empty where the kind has none
    // An empty invoice or order address falls back on the main one.
    bool RipiegoSuEmail = true;
    // The document type's subject and body come before the company's.
    bool TestiDelTipo = true;
    // The body goes as the setting holds it, its tags not replaced.
    bool CorpoTalQuale = false;
};

const TChiaviMail& ChiaviMailDDT(bool carico);
const TChiaviMail& ChiaviMailFatture(bool acquisto);
const TChiaviMail& ChiaviMailOrdC();
// Supplier orders: the "...ORDF" keys, the number and date in the file's
// name by "AggNumDataNomeFilePDFOrdF".
const TChiaviMail& ChiaviMailOrdF();
// Retail receipts: no fall-back address, no texts by type, the body as set.
const TChiaviMail& ChiaviMailCorr();

// Reads the account and the switches (per user, with the general value as
// fallback, where CriteriParMail is "U").
TParametriInvioMail LeggiParametriInvioMail(TTabXForm* ctx);
// A setting that CriteriParMail "U" reads per user.
QString ValoreMail(TTabXForm* ctx, const TParametriInvioMail& p, const QString& chiave);

// The warning of an incomplete account ("Usa Combit").
QString TestoParametriMailIncompleti();

// The party's address that the rule names: empty or "Mail principale" the
// main address; "Mail fatture" and "Mail ordini" theirs, else (with
// `ripiego`) the main; any other rule none.
QString IndirizzoPerRegola(const QString& regola, const QString& email, const QString& mailFatture, const QString& mailOrdini,
                           bool ripiego = true);
// The list with one more address after ";" (none before the first).
QString AccodaIndirizzo(const QString& lista, const QString& indirizzo);

// The attached file's name with the document's number (made file-safe)
// and date as dd_mm_yyyy before the extension: "Bolla.pdf", "3/D",
// 20/02/2025 give "Bolla_3_D_20_02_2025.pdf".
QString NomeFileConNumeroData(const QString& nome, const QString& numero, const QDate& data);
// The attached file's path: an absolute folder as it is, a relative one
// below `tempDir` (none without it); empty without a name. The spreadsheet
// mail loses a final ".pdf" (any case).
QString ComponiPercorsoFileMail(const QString& cartella, const QString& tempDir, const QString& nome, bool foglio);

// The subject or the body: the type's text when set, else the default,
// with "<DATADOC>" and "<NUMERODOC>" replaced. A "<" or ">" left in it
// empties it and shows the warning naming where to look.
enum class TTestoMail { Oggetto, Corpo };
QString ComponiTestoInvioMail(TDataModuleLert* dm, TTestoMail tipo, const QString& testoTipo, const QString& predefinito,
                              const QDate& data, const QString& numero);

// The mail tags of a request: program, switch, and the account when the
// report library sends the mail itself.
void ImpostaMittenteMail(const TParametriInvioMail& p, TDatiMail& mail);

} // namespace warf
