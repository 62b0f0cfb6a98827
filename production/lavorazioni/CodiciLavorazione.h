#pragma once
// The texts of the shop floor's work steps, pure functions: the barcodes of
// launch and work-unit steps, of work units, orders and article serials,
// the head row of a launched article, the wrapping of a destination name
// on two label lines, the rods to cut for a unit, and the completion
// letter of a unit from the states of its steps.
#include <QString>
#include <QStringList>
#include <vector>

namespace warf::lavorazioni {

// The step states the time-recording procedures write; only the first is
// written here.
inline const QString DaIniziare = QStringLiteral("DaIniziare");
inline const QString InLavorazione = QStringLiteral("InLavorazione");
inline const QString Sospesa = QStringLiteral("Sospesa");
inline const QString Chiusa = QStringLiteral("Chiusa");

// "LAV" + the launch id left-padded with "0" to 9 digits.
QString BarcodeLancio(qint64 idLancio);
// "LV" + the step value left-padded with "0" to 10 digits; a longer value is
// written whole.
QString BarcodeStepUnita(qint64 valore);
// "UL" and "PSTK" + the unit code left-padded with "0" to 8 characters.
QString BarcodeUnita(qint64 codiceUnita);
QString BarcodeUnitaPstk(qint64 codiceUnita);
// "ORD" + the order id and "ART" + a serial value, each filled to 9.
QString BarcodeOrdine(qint64 idOrdine);
QString BarcodeArticolo(qint64 valoreSeriale);

// A bill-of-materials head row of an order as the launch reads it.
struct TTestaLancio {
    bool Valida = false;  // starts with "***" and is longer than 3 characters
    QString Codice;       // characters 4 to 18, trimmed
    QString Estensione;   // characters 20 to 22, trimmed; empty for "0" or none
    double Quantita = 0;  // from character 26, decimal comma or point; 0 when no number
};
TTestaLancio LeggiTestaLancio(const QString& descrizione);

// One line of `testo` from `inizio`, at most `larghezza` characters, broken
// at a carriage return (the next line after its line feed), before a word
// that would reach the width (the blank dropped), or inside a word that is
// longer than the line; `prossimo` is where the next line starts.
QString SpezzaRiga(const QString& testo, int inizio, int larghezza, int& prossimo);
// The first two lines at width 32, the rest dropped.
QStringList DueRighe(const QString& testo, int larghezza = 32);

// The rods a unit needs: quantity over pieces per rod, rounded up; 0 when
// there are no pieces per rod.
qint64 TotaleVerghe(qint64 quantita, qint64 pezziPerVerga);

// The completion letter of a unit from its steps' states in chain order:
// "B" nothing started (no step too), "V" all closed, "G" the last started,
// "A" otherwise.
QString LetteraUnita(const QStringList& stati);
// The summary state of an article over its units, each given as its
// first and last step state (empty lists for a unit without steps):
// 0 none started, 3 all closed, 2 some closed, 1 otherwise.
struct TEstremiUnita {
    QString Primo, Ultimo;
};
int StatoCompletamento(const std::vector<TEstremiUnita>& unita);

// The items of a list typed by the user: ";" counts as ",", items are
// separated by commas and blanks, a part in double quotes stays whole.
QStringList ElementiElenco(const QString& testo);

// The picture of a component by the warehouse's ImmaginiCollegateA setting:
// 0..8 the folder + the column's value + ".JPG" (`valori` holds CODICE,
// CODICE2, CODICE3, CLASSIFICAZIONE1..6), 9 the folder + the file named by
// the note's "<Immagine=...>" tag with "´" turned back into "'"; empty
// otherwise.
QString ImmagineComponente(int modo, const QString& cartella, const QStringList& valori, const QString& note);

} // namespace warf::lavorazioni
