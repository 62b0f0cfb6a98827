#pragma once
// What the pages of the document editors share: the customer decoded with
// the block and notice of its invoice holder and the labels that show a
// party, the lines a user may choose, the line's picture, the SERDOC check
// of the QR and photo buttons, the attachments grid beside the record, the
// frames' auxiliary queries and the departure places.
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QTableView;

namespace plat {
class Database;
class DatasetModel;
class Query;
class Statement;
class Transaction;
}

namespace warf {

class TAllegatiForm;
class TDataModuleLert;
class TTabXForm;

// The customer of a document. Block and notice are the customer's own when
// its flag is on, else those of its invoice holder; Segnalazione is the text
// the page shows for them ("Cliente bloccato", "Segnalazione: " + the text,
// or empty).
struct TClienteLista {
    bool Trovato = false;
    QString RagSoc, Indirizzo, NumeroCivico, Cap, Citta, Provincia, Paese;
    QString Segnalazione;
    // The same rule as flags: blocked, a notice, and the notice's text.
    bool Bloccato = false;
    bool ConSegnalazione = false;
    QString TestoSegnalazione;
};
// Read by `q`; with `senzaAvvio`, on the transaction of `q` while it is
// active, else on the attachment's read transaction (none started), `q`
// left on its own transaction afterwards.
TClienteLista LeggiClienteLista(plat::Query& q, const QString& codice, bool senzaAvvio = false);

// The labels a page shows a party with; those left null are not shown.
// The address carries ", " and the house number when ConCivico and the
// party has one.
struct TEtichetteSoggetto {
    QLabel *RagSoc = nullptr, *Indirizzo = nullptr, *Cap = nullptr, *Citta = nullptr, *Provincia = nullptr,
           *Paese = nullptr, *Segnalazione = nullptr;
    bool ConCivico = false;
    void Svuota() const;
    void Visibili(bool visibili) const;
    void Mostra(const TClienteLista& soggetto) const;
};
// The party `codice` of `tabella` (CLIENTI or FORNITO, our constant) into
// the labels, without block or notice; a code not found leaves them as
// they are.
void DecodificaSoggetto(plat::Query& q, const QString& tabella, const QString& codice, const TEtichetteSoggetto& etichette);

// The names of the lines of the kind (LINEE.TIPO) the user may choose,
// sorted; first an empty name (all lines) when the user is barred from none
// of the kind. `perRiga` sees each line's row of the read, which reads NOME
// and the `colonne` given (checked names of LINEE). Read on q's archive as
// LetturaLinee reads.
QStringList LineeUtente(plat::Query& q, TDataModuleLert* modulo, int utente, const QString& tipo,
                        const QStringList& colonne = {},
                        const std::function<void(const plat::Statement&)>& perRiga = {});

// Loads the picture LINEE.IMMAGINE names into the label; any failure, a
// missing file included, leaves the picture shown.
void CaricaImmagineLinea(plat::Query& q, const QString& linea, QLabel* immagine);
// The same for a file name already read.
void MostraImmagineLinea(const QString& file, QLabel* immagine);

// The SERDOC a document of the line should carry: the line and the ID with
// at least five digits.
QString SerDocAtteso(const QString& linea, qint64 id);
// Empty when the stored SERDOC is the one expected; else why not
// ("Documento senza SERDOC" when there is none).
QString ControlloSerDoc(const QString& serDoc, const QString& linea, qint64 id);
// The checks before showing a document's QR or photos: a current document
// (else the warning `senzaDocumento`), a SERDOC and the one expected. False
// after the warning.
bool VerificaSerDoc(bool documentoCorrente, const QString& serDoc, const QString& linea, qint64 id,
                    const QString& senzaDocumento);

// After the attachments window was pointed at a document: the grid shows
// its list, only the file column, by the file's name without the folder.
void MostraFileAllegati(TAllegatiForm& allegati, QTableView* griglia, plat::DatasetModel*& modello);

// A frame's auxiliary queries on the context's archive: `aux1` on the main
// transaction (started when it is not), `aux2` on `snapshot`, ended and set
// anew as concurrency without wait, started by its first statement and
// ended when idle.
void CollegaAusiliari(TTabXForm* contesto, plat::Transaction& snapshot, plat::Query& aux1, plat::Query& aux2);
// A look-up of its own: read committed, no wait, on the context's archive;
// the caller commits it when done.
void AvviaLetturaPropria(TTabXForm* contesto, plat::Transaction& tr);
// A new snapshot for the next look-up, so that a name changed or a party
// added after the frame was set up is found.
void NuovaLettura(plat::Transaction& snapshot, plat::Query& aux2);
// The departure places by description, appended code and description at
// the same positions; read on q's archive as LetturaLinee reads (q closed
// first), or on `db`'s shared read transaction.
void LeggiPartenze(plat::Query& q, QStringList& codici, QStringList& descrizioni);
void LeggiPartenze(plat::Database& db, QStringList& codici, QStringList& descrizioni);
// A short read of the lines' and document types' settings (LINEE, TIPIDOC,
// LINEEUTENTIESCLUSI, PARTENZ: `sql` is our text) on the archive of `q`:
// on the attachment's shared read-only, read-committed transaction, which
// sees what others committed, prepared once for the attachment, so that the
// next window opening reads them without preparing anything. Read it to its
// end or close it. Throws when q has no archive or it is not connected.
plat::Statement& LetturaLinee(plat::Query& q, const QString& sql);

} // namespace warf
