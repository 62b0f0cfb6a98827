#pragma once
// The barcode picking check of a document's goods, without widgets: the
// check rows built from the document's rows (by article, or by location
// class from the location tags the proposal wrote), the scan match, the
// colour of a row, and the notes written back (the saved situation and
// the picks). Every editor's check page stands on these.
#include <QString>
#include <QStringList>
#include <vector>

#include "documents/core/tags/TagPicking.h"

namespace warf {

// One row of the check table.
struct TRigaPicking {
    QString Codice, Estensione, Codice3;
    qint64 Quantita = 0;        // units required (by class: this class's share)
    qint64 QTot = 0;            // by class: the article's whole quantity
    qint64 QuantitaEvasa = 0;   // units picked
    qint64 Ordine = 0;          // sequence of the last pick; 0 never picked
    QString Ubicazione;
    QString ClassUbicazione;    // by class: "R" restock, "S" stock
    QString StoUbicaz;          // by class: the PICK tags chosen
    QString Descrizione, Codice2;   // the article's, for the grid
};

// One group of the document's rows: an article, extension, third code and
// location with the rows' summed quantity and their notes in row order.
struct TGruppoPicking {
    QString Codice, Estensione, Codice3, Ubicazione;
    double Quantita = 0;
    std::vector<QString> Note;
    QString Descrizione, Codice2;
};

// The situation tags and the rebuilt notes are the tag library's.
using tagnote::LeggiInfoPicking;
using tagnote::LeggiInfoVerImb;
using tagnote::NoteConInfoPicking;
using tagnote::NoteConInfoVerImb;
using tagnote::NoteConPick;
using tagnote::TestoInfoPicking;
using tagnote::TestoInfoVerImb;

// The notes the picks of the check rows (by class) give each article, in
// the order of the articles' first rows: the article is rebuilt at its
// first row from `primaNota` (the notes of its first document row), and
// again at a later row of it whose pick came earlier (a sequence below the
// one just written, or the tag just written has none), with `operatore` as
// the user of the situation tag.
struct TNotaArticolo {
    QString Codice, Estensione, Note;
};
std::vector<TNotaArticolo> NoteRiportoPick(const std::vector<TRigaPicking>& righe,
                                           const std::vector<TNotaArticolo>& primaNota, int operatore);

// Check rows by article: one per group, the saved situation read back when
// `ricarica` (the next sequence raised past it). Adds to the totals.
std::vector<TRigaPicking> RighePerArticolo(const std::vector<TGruppoPicking>& gruppi, bool ricarica,
                                            qint64& totale, qint64& prelevati, qint64& prossimaSequenza);
// Check rows by location class: a restock and/or a stock row per group
// from its location tag, the picks saved in the first row's notes read
// back (counted once per group). The groups without a location tag are
// left out and their article codes put in `senzaClasse`.
std::vector<TRigaPicking> RighePerClasse(const std::vector<TGruppoPicking>& gruppi, qint64& totale,
                                          qint64& prelevati, qint64& prossimaSequenza, QStringList& senzaClasse);

// The first row of `righe` among `visibili` (all when empty) whose Codice
// is the scanned text, else the first whose Codice3 is; -1 when none.
int TrovaRigaScansione(const std::vector<TRigaPicking>& righe, const QString& letto,
                       const std::vector<bool>& visibili = {});

// The steps of the check on its rows, the same in every editor's page.
// Each answers the refusal's text (empty when it went through), and the
// totals move with the row.
// One piece scanned on the row (by article): refused when the row is
// complete; otherwise one more piece at the next sequence.
QString ContaPezzo(TRigaPicking& r, qint64& prelevati, qint64& prossimaSequenza);
// Before the manual quantity is asked: refused when everything, or the
// row, is complete.
QString ControlloQuantitaManuale(const TRigaPicking& r, qint64 totale, qint64 prelevati);
// The manual quantity typed for the row: a whole number from 0 up to the
// row's quantity replaces its count, at the next sequence.
QString QuantitaManuale(TRigaPicking& r, const QString& testo, qint64& prelevati, qint64& prossimaSequenza);
// The location list's picks (`testoPick`, total `totale` as the list
// writes it) given to every row of the article: the picked counter moves
// once for the article. The rows changed.
std::vector<int> ApplicaPrelievo(std::vector<TRigaPicking>& righe, const QString& codice, const QString& estensione,
                                 const QString& testoPick, const QString& totale, qint64& prelevati);

// Not started, partly picked, complete, over-picked.
enum class TColoreVerifica { Nessuno, Parziale, Completo, Eccesso };
TColoreVerifica ColoreVerifica(qint64 evasa, qint64 riferimento);

} // namespace warf
