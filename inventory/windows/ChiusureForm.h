#pragma once
// The warehouse year closing window: the closing of the current warehouse's
// period with its closing movements, the new opening with its opening
// movements and first progressives, both periods recalculated, all in one
// transaction of its own; the undo of the last closing; the history of the
// openings. A closing and its undo run under the hold of the warehouse
// (PresaMagazzino.h): refused while another user writes movements of it,
// and no movement of it is written until they end.
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <functional>

#include "framework/entry/Apertura.h"
#include "framework/ui/dialogs/EditData.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace plat {
class Transaction;
}

namespace warf {

class TDataModuleWarf;
class TElaborazioneFasi;

class TChiusureForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TChiusureForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TChiusureForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonCausaleChiusura;
    QLineEdit* StaticCausaleChiusura;
    QPushButton* ButtonCausaleApertura;
    QLineEdit* StaticCausaleApertura;
    QLabel* Label1;
    QLabel* LabelUltimaDataApertura;
    QPushButton* ButtonStoricoAperture;
    QPushButton* ButtonDataChiusura;
    TEditData* EditDataChiusura;
    QPushButton* ButtonDataApertura;
    TEditData* EditDataApertura;
    QPushButton* ButtonCreaChiusuraRiapertura;
    QPushButton* ButtonEliminaChiusuraRiapertura;
    QLabel* Label2;
    QPlainTextEdit* MemoRiepilogo;
    QPushButton* ButtonChiudi;

    // The causal codes read at start.
    QString CausaleChiusura, CausaleApertura;

    void Inizializzazione();
    void ButtonDataChiusuraClick();
    void ButtonDataAperturaClick();
    void ButtonStoricoApertureClick();
    void ButtonCreaChiusuraRiaperturaClick();
    void ButtonEliminaChiusuraRiaperturaClick();
    void ButtonChiudiClick();

    // Handed to the run's frame (TElaborazioneFasi::OnAvanza) of each
    // command: called between chunks of the recalculation.
    std::function<void(TElaborazioneFasi&)> OnAvanza;

    // Articles recalculated per step of the bar (and per read of the cancel
    // flag) for a period of `articoli` articles.
    static qsizetype ArticoliPerPasso(qsizetype articoli);

protected:
    // Refused while a run is processing events.
    bool canClose() override;

private:
    bool inCorso_ = false;
    void aggiornaUltimaApertura();
    bool creaChiusura();
    bool eliminaChiusura();
    // Phases 3 and 7 and the undo's last: the period of the pass computed
    // and stored through the bar; false when cancelled or failed (after the
    // frame has logged it).
    bool ricalcolaPeriodo(TElaborazioneFasi& f, TRicalcoloProgMag::Passaggio& passaggio, int periodo);
    QList<QWidget*> comandi() const;
};

} // namespace warf
