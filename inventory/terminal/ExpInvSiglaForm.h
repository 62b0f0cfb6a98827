#pragma once
// The export of the inventory adjustments to the outside accounting
// program: the movements of the increment or of the decrement causal (and
// operation name, when set) written as that program's warehouse movement
// records, one ";" line each under a fixed header, in Windows-1252 with
// CR LF line ends.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "framework/entry/Apertura.h"

namespace warf {

class TDataModuleWarf;

// The text cut to `larghezza` characters, or filled with "0" on the left up
// to it.
QString RiempiSinZero(const QString& testo, int larghezza);

namespace export_sigla {

// The 138 column names of the record, in order.
const QStringList& Colonne();

struct Testata {
    QString Esercizio, Data, Operazione;
};
struct Movimento {
    QString Articolo;
    double Quantita = 0;
};

// The data line of one movement ("IN+" or "IN-"), without the line end.
QString Riga(const Testata& t, const QString& direzione, const QString& riga, const Movimento& m);
// The row numbers of `quante` lines from the first as typed; false when the
// first is not a whole number (and nothing is numbered).
bool NumeriRiga(const QString& primo, int quante, QStringList& numeri);
// The whole file: header, then one line per movement, each ended by CR LF,
// in Windows-1252.
QByteArray File(const Testata& t, const QString& direzione, const QString& primaRiga,
                const std::vector<Movimento>& movimenti);

} // namespace export_sigla

class TExpInvSiglaForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TExpInvSiglaForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);

    TDataModuleWarf* DM() const;

    QPushButton *ButtonCauInvDec, *ButtonCauInvInc, *ButtonTitoloInvDec, *ButtonTitoloInvInc, *ButtonEsercizio,
        *ButtonData, *ButtonOperazione, *ButtonRiga;
    QLineEdit *EditCauInvDec, *EditCauInvInc, *EditTitoloInvDec, *EditTitoloInvInc, *EditEsercizio, *EditData,
        *EditOperazione, *EditRiga;
    QLineEdit *StaticCauInvDec, *StaticCauInvInc;
    QPushButton *ButtonExpRettInvInc, *ButtonExpRettInvDec, *ButtonOk, *ButtonCancel;
    QTimer TimerCauInvDec, TimerCauInvInc;

    // The save dialog: (title, proposed file name) -> the chosen path, empty
    // when cancelled.
    std::function<QString(const QString&, const QString&)> DialogSalva;

    void Inizializzazione();
    // Exports the direction "IN+" or "IN-".
    void ExpRettInv(const QString& direzione);
    QString DecodificaCausale(const QString& codice);
    void ButtonOkClick();
    void ButtonCancelClick();

private:
    QString cartella_;
};

} // namespace warf
