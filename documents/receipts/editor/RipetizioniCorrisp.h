#pragma once
// Receipt repetitions: the receipt the list stands on printed, then N - 1
// copies of it (header and rows) made with new IDs and the next numbers of
// its line at its date, each printed once. Each copy is committed before
// it is printed, so that the print reads what is stored and a receipt
// handed to a customer stays in the archive: a run stopped by a failure
// keeps the copies already made and printed, and says how many they are.
// The copies are new receipts, neither printed, unloaded nor invoiced,
// without lottery code, vehicle, fiscal-print or electronic-receipt data.
#include <QDate>
#include <QString>
#include <functional>

namespace warf {

class TCorrispForm;
class TDataModuleLert;
class TTabXForm;

// The receipt to repeat, as the list shows it.
struct TCorrispDaRipetere {
    QString ID;
    QString Linea;
    QDate Data;
};

// What a run did.
struct TEsitoRipetizioni {
    int Stampe = 0;       // prints asked for, the source receipt's included
    int Copie = 0;        // copies stored
    QString UltimoID;     // the receipt printed last (the source when no copy)
    QString Errore;       // the failure that stopped the run; empty when complete
};

// The header and row columns a copy takes from its source.
const QStringList& ColonneCopiaTestataCorrisp();
const QStringList& ColonneCopiaRigheCorrisp();

// Runs the repetitions: `n` prints (n >= 1), the first of the source, the
// others of copies made, numbered and committed one by one on the
// context's main transaction; `stampa` prints one receipt by its ID. The
// call parameter "NCopieCorr" is "1" during the run and the company's
// value after it. A failure of a copy is rolled back and ends the run.
TEsitoRipetizioni RipetiCorrisp(TTabXForm& ctx, TDataModuleLert& dm, const TCorrispDaRipetere& sorgente, int n,
                                const std::function<void(const QString& id)>& stampa);

// "Ri&petizioni" of the list: the number asked ("Ripetizione documento"),
// the run, its failure told with the copies made, the list on the last
// receipt printed.
void FrameCorrispEdit1_1ButtonRipetizioniClick(TCorrispForm& f);

} // namespace warf
