#pragma once
// What the list pages of the document editors share: the customer decoded
// with the block and notice of its invoice holder, the lines a user may
// choose, the line's picture, the SERDOC check of the QR and photo buttons
// and the attachments grid beside the record.
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QTableView;

namespace plat {
class DatasetModel;
class Query;
}

namespace warf {

class TAllegatiForm;
class TDataModuleLert;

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
TClienteLista LeggiClienteLista(plat::Query& q, const QString& codice);

// The names of the lines of the kind (LINEE.TIPO) the user may choose,
// sorted; first an empty name (all lines) when the user is barred from none
// of the kind. `perRiga` sees each line's row of the query, which reads NOME
// and the `colonne` given (checked names of LINEE).
QStringList LineeUtente(plat::Query& q, TDataModuleLert* modulo, int utente, const QString& tipo,
                        const QStringList& colonne = {}, const std::function<void(plat::Query&)>& perRiga = {});

// Loads the picture LINEE.IMMAGINE names into the label; any failure, a
// missing file included, leaves the picture shown.
void CaricaImmagineLinea(plat::Query& q, const QString& linea, QLabel* immagine);

// The SERDOC a document of the line should carry: the line and the ID with
// at least five digits.
QString SerDocAtteso(const QString& linea, qint64 id);
// The checks before showing a document's QR or photos: a current document
// (else the warning `senzaDocumento`), a SERDOC and the one expected. False
// after the warning.
bool VerificaSerDoc(bool documentoCorrente, const QString& serDoc, const QString& linea, qint64 id,
                    const QString& senzaDocumento);

// After the attachments window was pointed at a document: the grid shows
// its list, only the file column, by the file's name without the folder.
void MostraFileAllegati(TAllegatiForm& allegati, QTableView* griglia, plat::DatasetModel*& modello);

} // namespace warf
