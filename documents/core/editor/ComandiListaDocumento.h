#pragma once
// The list page's commands that document editors share, on the editor's
// list and the document it stands on: the print window and the direct print
// with the copies confirmed, the total to pay shown or carried into the
// notes with the notes' phrase, the copy and paste of the document through
// the search library, and the instalment check under the document.
#include <QString>
#include <QVariant>
#include <functional>
#include <map>

#include "framework/copypaste/CopiaIncolla.h"

class QLabel;
class QWidget;

namespace warf {

class TDataModuleAzinel;
class TEditorDocumento;

// ---------------------------------------------------------------- print

// The print window of a kind and what runs around it.
struct TStampaDocumento {
    // The opener of the print window (Codice the document ID).
    QString Finestra;
    // The call parameter holding the number of copies ("NCopieOrdF").
    QString ParametroCopie;
    // The attachments window the print window is given (Valori["Allegati"]),
    // when the kind hands it on.
    QWidget* Allegati = nullptr;
    // Before the window: the automatic commitment of the line, told whether
    // this is the view (true) or the print (false).
    std::function<void(bool visualizza)> PrimaDiStampa;
    // Before the window, for the document the list stands on then.
    std::function<void(const QString& id)> PrimaDellaFinestra;
    // An empty list is reloaded after its message.
    bool AggiornaSeVuota = false;
};

// The print window on the list's current document in mode `modo`
// ("Interattivo", "Stampa2"): "Nessun record selezionato" on an empty list;
// the list reopened on the document afterwards. False when no window was
// asked for.
bool VisualizzaDocumento(TEditorDocumento& f, const TStampaDocumento& s,
                         const QString& modo = QStringLiteral("Interattivo"));
// The direct print: the copies of the call parameter confirmed (and kept
// there for the print, Valori["NCopie"] too), the window asked in mode
// "Stampa", the parameter put back to the company setting, the list
// reopened on the document. False when nothing was printed.
bool StampaDocumento(TEditorDocumento& f, const TStampaDocumento& s);

// ---------------------------------------------------------------- total to pay and notes

// "Totale da pagare: " and the total of the list's current document;
// "La tabella è vuota" on an empty list.
void MostraTotaleDaPagare(TEditorDocumento& f, const std::function<double(const QString& id)>& totale);
// The phrase of the company setting `frase` ("Totale da pagare:" when
// unset), a blank and the total appended to the stored notes of the list's
// current document after a carriage return (alone when there are none),
// committed; the list reopened on it. False, with its message, when nothing
// was written.
bool RiportaTotaleDaPagareNelleNote(TEditorDocumento& f, const QString& frase,
                                    const std::function<double(const QString& id)>& totale);
// The phrase asked (by `chiedi` when given, else the input box) and stored
// as the company setting `frase`, quotes in their stored form; an empty
// phrase is refused.
void ImpostaFraseNote(TEditorDocumento& f, const QString& frase, const std::function<bool(QString&)>& chiedi = {});

// ---------------------------------------------------------------- copy and paste

// The copy of the list's current document (none on an empty list).
void CopiaDocumentoLista(TEditorDocumento& f, TRecordCopia record);
// The paste as a new document of the line and type chosen on the list
// (`numero` the next number of the line for today), the list reloaded.
void IncollaDocumentoLista(TEditorDocumento& f, TRecordCopia record, const QString& linea, const QString& tipo,
                           const std::function<QString()>& numero);

// ---------------------------------------------------------------- instalment check

// The instalment total under a document: empty below 0,01; otherwise
// "Scad.: " and the amount, red with " ERRORE" when it exceeds the total to
// pay by more than 0,01.
struct TEtichettaScadenze {
    QString Testo;
    bool Errore = false;
};
TEtichettaScadenze EtichettaScadenze(double totaleScadenze, double daPagare);

// Where the instalments of the kind's documents are read.
struct TControlloScadenze {
    // The company keeps the instalments itself ("ModoContabScad" "1"): the
    // loader `Caricatore` is asked with Valori["DataDocumento"] (a date),
    // ["NDocumento"], ["Linea"] and `Valori`, and answers Valori["Importi"].
    bool ScadenzeInterne = false;
    QString Caricatore;
    std::map<QString, QVariant> Valori;
    // Otherwise, with "CalcolaImportiScadOrdPX" "1", the legacy library's
    // total through the hooks module.
    TDataModuleAzinel* Azinel = nullptr;
    // The amount the instalments are compared with.
    std::function<double(const QString& id)> DaPagare;
};
// The label under the list's current document (cleared first; left empty
// on an empty list and on any failure).
void MostraControlloScadenze(TEditorDocumento& f, QLabel* etichetta, const TControlloScadenze& c);

} // namespace warf
