#pragma once
// The raw QR and notes labels of the order print dialogs: the rules (the
// SERDOC an order must carry is the lists' rule, ControlloSerDoc of
// documents/core/lista/PaginaLista.h) - a party's name on one line, the
// notes cut and wrapped to the three lines of a label, the help texts of
// the templates - and the print itself: the order read, its template of the
// program's report folder filled (TStampaTermica, framework/print/label)
// and sent raw to the user's article label printer, one job per label.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QCheckBox;
class QGridLayout;
class QPushButton;
class QSpinBox;
class QWidget;

namespace warf {

// Every CR LF, then every other CR or LF, made one blank.
QString SuUnaRiga(const QString& testo);

// The notes as a label prints them: the first 60 characters wrapped to 20
// columns (a line ends after the last blank, tab, hyphen or full stop
// before its 21st character, or at a CR LF of the notes; a longer run of
// other characters is not cut; nothing is broken inside quotes), the first
// three lines without the blanks and control characters around them; a
// missing line is empty. Always three lines.
QStringList RigheNoteEtichetta(const QString& note);

// The help texts of the three templates.
enum class TEtichettaOrdine { QRCliente, QRFornitore, NoteCliente };
QString AiutoEtichettaOrdine(TEtichettaOrdine tipo);

// The template of a label ("ETICORDCLI.TXT", ...) and the placeholders it
// may hold, in the order they are replaced.
QString ModelloEtichettaOrdine(TEtichettaOrdine tipo);
QStringList SegnapostoEtichettaOrdine(TEtichettaOrdine tipo);

class TDataModuleLert;

// The controls of the raw labels in an order dialog's options, added below
// its rows: "Stampa QRcode" with its "?" and "N° ripetizioni" (1 to 999),
// with `conNote` "Stampa Etic note" with its "?", then the clipboard box.
struct TEtichetteRawOrdine {
    QPushButton* Stampa = nullptr;
    QPushButton* Aiuto = nullptr;
    QSpinBox* Copie = nullptr;
    QPushButton* StampaNote = nullptr;
    QPushButton* AiutoNote = nullptr;
    QCheckBox* Clipboard = nullptr;
};
TEtichetteRawOrdine AggiungiEtichetteRawOrdine(QWidget* padre, QGridLayout* layout, bool conNote);

// Prints the label of order `id` (ORDC, or ORDF for the supplier's QR
// label) `copie` times (1 when below), each a raw job of one label on the
// printer of the user's "StampanteEtichetteArt", the user's default printer
// left alone; with `clipboard` the filled text is also put on the
// clipboard. A missing printer, template, order, SERDOC or notes is told
// and nothing is sent; a sent label is told. True when every job went.
bool StampaEtichettaOrdine(TDataModuleLert* dm, TEtichettaOrdine tipo, qint64 id, int copie, bool clipboard);

} // namespace warf
