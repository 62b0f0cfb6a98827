#pragma once
// The price-list synchronisation window: page "Magazzino" completes the
// supplier price list from the article register, page "Movimenti
// Magazzino" from the purchase movements (TSincListino does the work).
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

#include "framework/entry/Apertura.h"
#include "pricelists/sync/SincListino.h"
#include "pricelists/window/ComponentiFinestra.h"

namespace warf {

class TDataModuleWarf;
class TDataModuleAzinel;
class TEditData;

// The four operations of the movement page.
enum class OperazioneMovMag {
    AggiornaFornitore = 0,
    AggiornaTutti = 1,
    InserisciFornitore = 2,
    InserisciTutti = 3,
};

class TFormSincLisDaAna : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TFormSincLisDaAna(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TFormSincLisDaAna() override;

    TDataModuleWarf* DM() const;

    QTabBar* TabSet1;
    QStackedWidget* Notebook;
    QLabel* LabelElaborazione;
    QPushButton* ButtonClose;

    // Page 1.
    QGroupBox* RadioGroupCodice;
    QButtonGroup* GruppoCodice;
    QPushButton* ButtonFornitore;
    QLineEdit* StaticIDFornitore;
    QLineEdit* StaticFornitore;
    QGroupBox* RadioGroupOperazione;
    QButtonGroup* GruppoOperazione;
    QCheckBox* CheckBoxZero;
    QPushButton* SpeedButtonEsegui;

    // Page 2.
    QPushButton* ButtonFornito;
    QLineEdit* EditIDFornitore;
    QLineEdit* EditFornitore;
    QPushButton* ButtonData;
    TEditData* EditData;
    QPushButton* ButtonCodArt;
    QLineEdit* EditCodArt;
    QPushButton* ButtonEstCodArt;
    QLineEdit* EditEstCodArt;
    QGroupBox* RadioOpMovMag;
    QButtonGroup* GruppoOpMovMag;
    QPushButton* ButtonAggiornamento;

    void Inizializzazione();
    void TabSet1Click(int indice);
    void ButtonFornitoreClick();
    void ButtonFornitoClick();
    void SpeedButtonEseguiClick();
    void ButtonAggiornamentoClick();

    // The counts of the last run of either page.
    EsitoSinc UltimoEsito;

protected:
    bool keyPressed(QKeyEvent* e) override;
    bool canClose() override { return !inCorso_; }

private:
    // The shared supplier search into a code and a name field.
    void RicercaFornitore(QLineEdit* codice, QLineEdit* nome);
    bool archiviPronti();
    TSincListino motore(const QString& fileErrori, const QString& messaggio);

    TAzinelDellaFinestra azinel_;
    bool inCorso_ = false;
};

// The body of ShowSincLisDaAnaFormX.
int ApriSincLisDaAnaFormX(int utente, int idFinestra);

} // namespace warf
