#pragma once
// The article image window "Anteprima immagini": the picture of one
// article, drawn with the same scaling and centring as the detail page.
// This holds what the preview of the detail page uses (the window, its
// file label and the drawing); the choice and assignment commands come
// with the article image commands.
#include <QLabel>
#include <QPushButton>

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
    QPushButton* ButtonSelezImmagine;   // "&Seleziona immagine"
    QPushButton* ButtonAssImmagine;     // "&Associa immagine"
    QPushButton* ButtonChiudi;

    // Clears the picture area and draws the file when it exists (a failure
    // leaves the area blank).
    void CaricaImmagine(const QString& percorso);

private:
    TDataModuleBase** slot_;
};

} // namespace warf
