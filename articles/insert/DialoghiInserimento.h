#pragma once
// The small dialogs of the article register's record flow: the choice
// between base and advanced insertion, the confirmation of a deletion that
// touches net price lists, and the new-article code dialog.
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <array>
#include <functional>

#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;
class TCompCodiceForm;

// "Tipo inserimento": "Inserimento base" (item 0) or "Inserimento avanzato
// (calzature)" (item 1).
class TSceltaInsCodForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TSceltaInsCodForm(QWidget* parent = nullptr);
    TGruppoScelte* RadioTipoInserimento;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
};

// "Conferma eliminazione" of an article linked to net price lists: item 0
// keeps the price-list rows, item 1 deletes them with the article.
class TConfDelMagForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TConfDelMagForm(QWidget* parent = nullptr);
    TGruppoScelte* RadioCancella;
    QPushButton* ButtonSi;
    QPushButton* ButtonNo;
};

// "Inserimento articolo": code, extension and type of a new article. The
// dialog writes nothing: its opener reads the fields after OK and inserts
// the article. The code buttons open the code dialogs of the chosen type,
// whose results fill the fields below.
class TInsCodForm : public plat::Dialog {
    Q_OBJECT
public:
    TInsCodForm(QWidget* owner, TDataModuleWarf* modulo);

    QPushButton* ButtonCodice;
    QLineEdit* EditCodice;
    QPushButton* ButtonEstensione;
    QLineEdit* EditEstensione;
    TGruppoScelte* RadioTipoArticolo;
    QPushButton* ButtonComponiCodice;
    QPushButton* ButtonDeriva;
    QPushButton* ButtonAssemblaCodici;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // Result fields (empty at creation).
    QString IDNuovoArticolo;
    QString Descrizione;
    QString Cliente;
    std::array<QString, 11> Classificazioni;   // lists 1 .. 11 at 0 .. 10
    QString CodicePrecedente;
    QString Fornitore;

    // The opener's closing check: it runs when the dialog closes with OK;
    // an action set to None keeps the dialog open.
    std::function<void(TInsCodForm&, plat::CloseAction&)> OnChiusura;

    // The chosen type item and its preset.
    int TipoArticolo() const { return RadioTipoArticolo->ItemIndex(); }
    void SettaTipoArticolo(int voce);

    void RadioTipoArticoloClick();
    // "&Componi codice": the code dialog of the chosen type; its OK fills
    // code and results and closes this dialog through ChiusuraRitorno.
    void ButtonComponiCodiceClick();
    // "&Deriva da articolo": the composition preset from a searched article.
    void ButtonDerivaClick();
    // "&Assembla codici": two article codes joined.
    void ButtonAssemblaCodiciClick();
    void ButtonOkClick() { ChiusuraRitorno(); }
    void ChiusuraRitorno();

    TDataModuleWarf* Modulo() const { return modulo_; }

protected:
    void onClose(plat::CloseAction& action) override;

private:
    void leggiComposizione(const TCompCodiceForm& c);
    TDataModuleWarf* modulo_;
};

// The type letter of the new-article dialog's item (C, F, L, B, S).
QString TipoArticoloInserimento(int voce);

} // namespace warf
