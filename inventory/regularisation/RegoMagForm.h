#pragma once
// The article register regularisation window: one-button maintenance jobs
// on the articles and the stock progressives (empty extensions, random
// CODICE3, a fixed weight, duplicate open rows of a net price list, the
// selling price from the base discounts, the total progressive
// recalculation, the articles without image) and the tools it opens (the
// correction of opening prices, the image extension conversion). In the
// image mode only the image search, the total recalculation, the weight and
// the extension conversion are shown.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>

#include "framework/entry/Apertura.h"

namespace warf {

class TDataModuleWarf;
class TElaborazioneFasi;

enum class ModoRegoMag { Completo = 0, SoloImmagini = 1 };

class TRegoMagForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TRegoMagForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TRegoMagForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonTrovaArticoli;
    QPushButton* ButtonRegolarizza;
    QLabel* Label1;   // "(ANAMAG e PROGMAG)"
    QPushButton* ButtonRicalcoloPrVen;
    QPushButton* ButtonPopolaCodice3Random;
    QPushButton* ButtonTrovaArtSenzaImg;
    QPushButton* ButtonVerificaAssMultiListino;
    QPushButton* ButtonListino;
    QLineEdit* EditListino;
    QPushButton* ButtonChiudiAssVecchieListino;
    QPushButton* ButtonCorreggiApe;
    QPushButton* ButtonRicalcoloProgMag;
    QPushButton* ButtonRicalcoloProgMagHelp;
    QPushButton* ButtonAssPeso;
    QPushButton* ButtonValPeso;
    QLineEdit* EditValPeso;
    QPushButton* ButtonConvEstJpg;
    QPushButton* ButtonChiudi;

    ModoRegoMag Modo() const { return modo_; }
    // Mode 1 hides the jobs on the register and the close button and takes
    // the image search's caption.
    void ApplicaModo(ModoRegoMag modo);

    void Inizializzazione();
    void ButtonTrovaArticoliClick();
    void ButtonRegolarizzaClick();
    void ButtonRicalcoloPrVenClick();
    void ButtonPopolaCodice3RandomClick();
    void ButtonTrovaArtSenzaImgClick();
    void ButtonListinoClick();
    void ButtonVerificaAssMultiListinoClick();
    void ButtonChiudiAssVecchieListinoClick();
    void ButtonCorreggiApeClick();
    void ButtonRicalcoloProgMagClick();
    void ButtonRicalcoloProgMagHelpClick();
    void ButtonAssPesoClick();
    void ButtonConvEstJpgClick();
    void ButtonChiudiClick();

    // Seams for tests: the query window of the image search (gets the
    // table's name), the modal tools opened by the buttons, the frame of the
    // total recalculation between chunks.
    std::function<void(const QString&)> OnMostraQuery;
    std::function<void(QWidget&)> OnApriStrumento;
    std::function<void(TElaborazioneFasi&)> OnAvanza;

protected:
    bool canClose() override;
    // Escape closes the window while no job runs.
    bool keyPressed(QKeyEvent* e) override;

private:
    ModoRegoMag modo_ = ModoRegoMag::Completo;
    bool inCorso_ = false;
    // The number of duplicate open groups of the list typed; nullopt after
    // the warning of an empty list.
    std::optional<qint64> contaAssegnazioniMultiple(QString& listino);
    void chiudiAssegnazioni(const QString& listino);
    void ricalcoloProgMag();
    void ricalcoloPrezzi();
    void apriModale(QWidget& w);
};

} // namespace warf
