#pragma once
// "Tag note": one caption button and one edit per valued tag of a text,
// in order of appearance; OK gives back the text with only the values
// changed. The first tag whose name holds "immagine" (any case) picks its
// file under the image folder and shows a preview.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <vector>

#include "platform/ui/Form.h"

namespace warf {

class TTabXForm;

class TFormZynTag : public plat::Dialog {
    Q_OBJECT
public:
    explicit TFormZynTag(QWidget* owner = nullptr);

    TTabXForm* Contesto = nullptr;
    QString TestoOriginale;
    QString TestoRisultato;
    QLineEdit* EditImmagine = nullptr;
    QLabel* ImagePreview;
    QPushButton* ButtonOk;
    QPushButton* ButtonAnnulla;
    // One row per tag: the button "B" + name and the edit "IB" + name.
    std::vector<QPushButton*> Pulsanti;
    std::vector<QLineEdit*> Valori;

    void Inizializza(const QString& testo);
    void ButtonOkClick();
    void ButtonImmagineClick();
    // The image folder's file of the value (acute accents back to quotes).
    void MostraAnteprima(const QString& valore);

private:
    QString cartellaImmagini() const;
    QWidget* righe_;
    QScrollArea* area_;
};

// The "Tag" commands of the article pages: the notes normalised when the
// packing tags are on, edited in "Tag note", and on OK given back without
// the empty known tags. False (notes unchanged) on Cancel.
bool ModificaTagNote(QWidget* owner, TTabXForm* contesto, QString& note);

} // namespace warf
