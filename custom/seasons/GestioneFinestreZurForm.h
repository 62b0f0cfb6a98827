#pragma once
// The delivery windows of the seasons' tiers (PS_FINESTRESTAGIONI): a list
// with an edit area below it. The list and its look-ups run on a snapshot
// transaction of the window's own, the lock of the row being edited on a
// second one; both never wait, so a row another user edits is refused at
// once. A new or edited window is stored by posting the list's record and
// committing; a key already taken leaves the edit open. The season, the
// tier and a standard window to copy are chosen through the universal
// search; the descriptions of season and tier follow the fields 400 ms
// after their last change.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "custom/frame/StrumentiCliente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

class TGestioneFinestreZurForm : public TFinestraStrumento {
    Q_OBJECT
public:
    TGestioneFinestreZurForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent = nullptr);
    ~TGestioneFinestreZurForm() override;

    plat::Transaction TransLista, TransBlocco;
    plat::Query QueryStagioni, QueryAux;
    plat::DataSource DataSourceStagioni;
    TZynGrid* ZynGridStagioni;
    plat::DBEdit *EditIDStag, *EditNrScaglione, *EditNrFinestra, *EditDataInizio, *EditDataFine, *EditDescrizione;
    QLabel *LabelDecStagione, *LabelDecScaglione;
    QPushButton *ButtonCercaStagione, *ButtonCercaNrScaglione, *ButtonFinestreStandard;
    QPushButton *ButtonNuovo, *ButtonMemorizza, *ButtonElimina, *ButtonAnnulla, *ButtonEdit, *ButtonChiudi, *ButtonQuery;
    plat::SpeedButton* ButtonAggiorna;
    QTimer TimerDecStagione, TimerDecScaglione;

    // 1 while a new or edited record is pending.
    int Modifica = 0;

    void ButtonNuovoClick();
    void ButtonMemorizzaClick();
    void ButtonEditClick();
    void ButtonAnnullaClick();
    void ButtonEliminaClick();
    void ButtonAggiornaClick();
    void ButtonQueryClick();
    void ButtonCercaStagioneClick();
    void ButtonCercaNrScaglioneClick();
    void ButtonFinestreStandardClick();
    void TimerDecStagioneTimer();
    void TimerDecScaglioneTimer();

    // Stores the pending record; false, with the warning, when it was
    // refused (the edit stays open).
    bool Memorizzazione();
    // Gives the pending record up and reopens the list.
    void Annullamento();
    void SettaggioInterfaccia(bool editing);

    // The three columns of a window's key.
    static const QStringList& ColonneChiave();

protected:
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;

private:
    TTabXForm& ctx() const { return *Contesto(); }
    void Inizializzazione();
    void creaPagina();
    // Ends the lock transaction, releasing the row.
    void rilasciaBlocco();
    // Reopens the list on a fresh snapshot, on the same window.
    void riapri();
    QVariantList chiaveCorrente();
    bool posizionaSu(const QVariantList& chiave);
    QString decodifica(const QString& sql, const ParametriSql& p);

    std::vector<QPushButton*> etichette_;
    TTabXForm::TSegnalibro segnalibro_;
    bool conSegnalibro_ = false;
};

TFinestraModulo* CreaGestioneFinestreZurForm(TDataModuleBase** slot, const TStrumentoCliente& s);

} // namespace warf
