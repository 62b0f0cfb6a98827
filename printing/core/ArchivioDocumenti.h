#pragma once
// The company archive of printed documents: where the file of a document
// goes (a base folder of PERCORSIBASE, a partial path below it, sub-folders
// by date or by party, a name made of the kind, the year and the number),
// whether an existing file is written again, and the attachment records of
// the file (DOCESTERNI, one row per file) and of its link to the document
// (DOCESTERNICOLL). The print dialogs archive their PDF copies through it
// and the transport note its CSV copy; what differs between kinds is the
// policy.
//
// A file's row is found by base folder, partial path and name: two
// parties' files of the same name lie in different folders and have rows
// of their own. The rows a registration inserted can be taken back when
// the file was then not written; an update of an existing row stays.
#include <QDate>
#include <QString>
#include <QStringList>

namespace warf {

class TTabXForm;

// What tells one kind of archived file from another.
struct TPoliticaArchivio {
    QString Prefisso;           // "DDT", "DDTcar", "fattura", "fattcar", "OrdC", "Corr"
    QString Estensione;         // ".pdf", ".csv"
    QString TipoCollegamento;   // 'DDT', 'DDTCar', 'Fatture', 'FattureCar', 'OrdC', 'Corr'
    // Sub-folders year/month/day when the document's setting asks (else
    // always by party).
    bool OrganizzazioneData = true;
    // The failure of a registration: the message and whether the engine's
    // text follows it (after a line break) and "Elaborazione interrotta"
    // after that; whether the statement goes to "Errore.sql".
    QString MessaggioErrore;
    bool ConTestoDatabase = true;
    QString Chiusura;
    bool SalvaErroreSql = false;
};

const TPoliticaArchivio& PoliticaArchivioPDFDDT(bool carico);
const TPoliticaArchivio& PoliticaArchivioPDFFatture(bool acquisto);
const TPoliticaArchivio& PoliticaArchivioCSVDDT();
// Customer orders: "OrdC", link 'OrdC', one folder per customer.
const TPoliticaArchivio& PoliticaArchivioPDFOrdC();
// Retail receipts: "Corr", link 'Corr', one folder per customer.
const TPoliticaArchivio& PoliticaArchivioPDFCorr();
// Supplier orders: "OrdF", link 'OrdF', one folder per supplier.
const TPoliticaArchivio& PoliticaArchivioPDFOrdF();

// The archive settings of a document kind, as read at the dialog's set-up.
struct TImpostazioniArchivio {
    bool Abilitato = false;
    QString IdPercorsoBase;
    QString PercorsoParziale;
    QString Offset;            // days; not a number counts as 0
    bool Organizzazione = false;
    bool RegolaNome = false;
};

// The document being archived.
struct TDocumentoArchivio {
    qint64 Id = 0;
    QDate Data;
    QString Numero;            // as stored ("/" still in it)
    QString CodiceCliente, CodiceFornitore;
    // The party whose code names the sub-folder (the customer's or the
    // supplier's, as the kind says) and its name for the name rule.
    QString CodiceSoggetto;
    QString RagSoc;
};

// ---- pure parts

// "DDT" + yyyy + "_" + number ("/" as "_", its own "_" and "%" as "%5F" and
// "%25": no two numbers share a name) [+ "_" + file-safe name] + ext.
QString NomeFileArchivio(const TPoliticaArchivio& p, const TDocumentoArchivio& d, bool regolaNome);
// The sub-folders below the partial path: yyyy, MM, dd of the document
// date, or the party's code, or none.
QStringList SottoCartelleArchivio(bool organizzazioneData, const TDocumentoArchivio& d);
// Whether an existing file is written again: when the document date lies
// at most `offset` days before today.
bool RiscriviFileArchivio(const QDate& dataDocumento, const QDate& oggi, const QString& offset);
// "Data doc.: dd/MM/yyyy Num. doc.: " + number with "/" as "_".
QString DescrizioneCollegamentoArchivio(const TDocumentoArchivio& d);

// ---- the file's place

struct TPercorsoArchivio {
    int IdBase = 0;
    QString Cartella;           // the full folder, created
    QString Parziale;           // the path below the base recorded for the row
    QString Nome;               // the file name
    QString Percorso;           // folder + "/" + name
    bool Esisteva = false;      // the file was there already
    bool Valido() const { return !Percorso.isEmpty(); }
};

// The place of the document's file: empty when the archive is off, the
// base folder or the partial folder is missing (neither is created), a
// sub-folder cannot be made, or the file exists and is older than the
// offset allows. Silent.
TPercorsoArchivio ComponiPercorsoArchivio(TTabXForm* ctx, const TPoliticaArchivio& p, const TImpostazioniArchivio& imp,
                                          const TDocumentoArchivio& d, const QDate& oggi = QDate::currentDate());

// ---- the records

// What a registration did: the ids of the rows it inserted (0 for none).
struct TRegistrazioneArchivio {
    bool Riuscita = false;
    qint64 IdFile = 0;
    qint64 FileInserito = 0;
    qint64 CollegamentoInserito = 0;
};

// Records the file and its link to the document on the context's main
// transaction, committed (retaining) at the end; a failure rolls it back
// (retaining) and shows the policy's message. The file's row is looked up
// by base, partial path and name: found, it gets its update time and
// operator; else a new row (TIPO 2). The link is added when the file has
// none to this document, numbered after the document's highest link of
// the policy's kind.
TRegistrazioneArchivio RegistraFileArchivio(TTabXForm* ctx, const TPoliticaArchivio& p, const TPercorsoArchivio& percorso,
                                            const TDocumentoArchivio& d);
// Removes what the registration inserted (the link, then the file's row
// when no other link points at it) and commits; failures are silent.
void AnnullaRegistrazioneArchivio(TTabXForm* ctx, const TRegistrazioneArchivio& r);

} // namespace warf
