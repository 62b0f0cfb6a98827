#pragma once
// The article image window "Anteprima immagini": the picture of one
// article, drawn with the same scaling and centring as the detail page,
// and the choice of a picture file and its assignment to the article:
// copied into the image folder under the name of the company's naming
// field, or, with free names, written as the "<Immagine=" tag of the
// article's notes; a watermark stamped on the picture (its unmarked
// original kept in the user's history folder), a scanned picture taken from
// the user's scanner folder, or a photo through the photo chooser.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleBase;

class TArtImmagForm : public plat::Dialog {
    Q_OBJECT
public:
    // `nomeImmagine` is the article's picture name: escaped and followed by
    // ".jpg" in the modes named after a field, as given in the free-name
    // mode. The picture of that name in the image folder is drawn at once.
    TArtImmagForm(TDataModuleBase** slotModulo, const QString& nomeImmagine, QWidget* owner = nullptr);

    QString NomeImmagine;
    QString IDArticolo;
    QWidget* PanelImmagine;
    QLabel* ImmagineArticolo;
    QLabel* LabelFile;
    QCheckBox* CheckSovrascriviTagImmagine; // "Sovrascrivi nome libero+percorso quando esiste" (free names only)
    QPushButton* ButtonSelezImmagine;   // "&Seleziona immagine"
    QPushButton* ButtonAssImmagine;     // "&Associa immagine"
    QPushButton* ButtonWizDoc;          // "&WizDoc"
    QPushButton* ButtonAnteprimaWatermark; // "Anteprima watermark"
    QPushButton* ButtonVykPhoto;        // "Vyk&Photo", shown with "AbilitaVykScanPhoto"
    QPushButton* ButtonChiudi;
    // The watermark settings, the user's own.
    QPushButton* ButtonPercorsoWatermark;   // "Percorso watermark"
    QLineEdit* EditPercorsoWatermark;
    QPushButton* ButtonSelezioneWatermark;  // "Selezione watermark"
    QLineEdit* EditSelezioneWatermark;
    QCheckBox* CheckApplicaWatermark;       // "Applica watermark all'assegnazione immagine"
    QCheckBox* CheckStoricizzaOriginale;    // "Storicizza originale"
    QPushButton* ButtonPixelAltezza;
    QLineEdit* EditPixelAltezza;
    QPushButton* ButtonQualita;
    QSpinBox* SpinQualita;
    QLabel* LabelPercorsoStorico;
    QPushButton* ButtonAiutoStorico;        // "?"

    // The user's scanner and history folders, or "MANCA IMPOSTAZIONE" (no
    // base folder) and "ERRORE IMPOSTAZIONE" (one that cannot be used).
    QString PercorsoScanner, PercorsoStorico;

    // The picture file chooser: given the folder to start in (empty: the
    // dialog's own), the chosen path, empty when cancelled. A Qt open-file
    // dialog for JPEG pictures; tests put their own choice in its place.
    std::function<QString(const QString& cartellaIniziale)> ScegliFile;

    // Clears the picture area and draws the file when it exists (a failure
    // leaves the area blank).
    void CaricaImmagine(const QString& percorso);

    // "&Seleziona immagine": a chosen file goes into LabelFile and is drawn;
    // with free names it must lie under the image folder.
    void ButtonSelezImmagineClick();
    // "&Associa immagine": the file of LabelFile becomes the article's
    // picture (copied under the picture's name, or named by the tag).
    void ButtonAssImmagineClick();
    // Writes "<Immagine=" + nome + ">" into the notes of the article
    // IDArticolo: appended at their very end when they hold no such tag,
    // replacing the one tag there when overwriting is checked. A refusal or
    // a failed write is shown and answers false; the notes stay as they were.
    // With CodiceTaglie set (an article kept in sizes, whose sizes share
    // their notes), the notes read from IDArticolo are written into every
    // size of that code at once.
    bool AssociaTagImmagine(const QString& nome);
    QString CodiceTaglie;

    // Stamps the watermark on the picture of LabelFile into `destinazione`
    // (keeping the unmarked original in the history folder when asked);
    // false after showing why it could not.
    bool GestisciWatermark(const QString& destinazione);
    void ButtonAnteprimaWatermarkClick();
    // "&WizDoc": a scanned picture becomes the article's picture.
    void ButtonWizDocClick();
    void ButtonVykPhotoClick();
    void ButtonPercorsoWatermarkClick();
    void ButtonSelezioneWatermarkClick();
    // The user's folder below the base folder flagged `campo` (SCANNER or
    // STORICOIMMDOC).
    QString CaricaPercorso(const QString& campo);
    QString CaricaPercorsoScanner() { return CaricaPercorso(QStringLiteral("SCANNER")); }
    QString CaricaPercorsoStorico() { return CaricaPercorso(QStringLiteral("STORICOIMMDOC")); }
    // The seven settings written for the user (on every close).
    void SalvaImpostazioni();

protected:
    void onClose(plat::CloseAction& action) override;

private:
    QString cartellaImmagini() const;
    QString fileWatermark() const;
    QString bersaglio_;   // the article's picture file of the last assignment
    QString codiceArticolo() const;
    bool nomeLibero() const;
    TDataModuleBase** slot_;
};

// The double click on an article page's picture: the picture named by the
// company's naming mode from the article's fields (read by `campo`; the
// notes in the free-name mode) opened for viewing only. A field or tag
// missing is named in a warning; a file missing from the first picture
// folder, or `consenti` answering false, opens nothing.
void AnteprimaImmagineArticolo(TDataModuleBase** slotModulo, const std::function<QString(const QString&)>& campo,
                               QWidget* owner, const std::function<bool()>& consenti = {});

} // namespace warf
