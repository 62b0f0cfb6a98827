#pragma once
// The two windows on the article images: the search of the articles
// without image, with its choice of articles and of image condition, into
// the query window; and the conversion of the upper-case ".JPG"
// extensions of the image folder, with its summary.
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "framework/entry/Apertura.h"

namespace warf {

class TDataModuleWarf;

class TTrovaArticoliSenzaImmagineForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TTrovaArticoliSenzaImmagineForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TTrovaArticoliSenzaImmagineForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonCartellaImmagini;
    QPushButton* ButtonCartellaImmaginiProvv;
    QLineEdit* EditCartellaImmagini;
    QLineEdit* EditCartellaImmaginiProvv;
    QGroupBox* RadioGroupArticoli;
    QRadioButton* RadioTuttiArticoli;       // item 0
    QRadioButton* RadioConGiacenza;         // item 1
    QGroupBox* RadioGroupImmagine;
    QRadioButton* RadioNessunaImmagine;     // item 0
    QRadioButton* RadioSenzaPrincipale;     // item 1
    QRadioButton* RadioSoloProvvisoria;     // item 2
    QPushButton* ButtonInterroga;
    QPushButton* ButtonChiudi;

    void Inizializzazione();
    void ButtonInterrogaClick();

    // Replaces the query window (a seam for tests); gets the table's name.
    std::function<void(const QString&)> OnMostraQuery;

protected:
    // Escape closes the window.
    bool keyPressed(QKeyEvent* e) override;
};

class TConvEstJpgForm : public TFinestraModulo {
    Q_OBJECT
public:
    // On the caller's data module, which it neither creates nor frees.
    explicit TConvEstJpgForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TConvEstJpgForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonElabora;
    QPushButton* ButtonChiudi;
    QPlainTextEdit* MemoRiepilogo;
    QProgressBar* BarraProgresso;

    void ButtonElaboraClick();

protected:
    bool canClose() override;
    // Escape closes the window while no run is going.
    bool keyPressed(QKeyEvent* e) override;

private:
    bool inCorso_ = false;
};

} // namespace warf
