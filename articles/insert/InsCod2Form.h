#pragma once
// "Inserimento articolo" of a model made in several sizes: code, type, two
// description lines, the six classifications (the fifth carries the
// operative sizes), VAT code, unit, weight, sale price and Info1. "&Componi
// codice" composes the code and the first description line from the
// classifications by the company's composition standard. The dialog writes
// nothing to the articles: its opener writes one article per size.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "articles/codes/CatenaClassificazioni.h"
#include "articles/insert/ArticoloTaglie.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleBase;
class TDataModuleWarf;
class TTabXForm;

class TInsCod2Form : public plat::Dialog {
    Q_OBJECT
public:
    TInsCod2Form(QWidget* owner, TDataModuleBase** slotModulo);

    QPushButton* ButtonCodice;
    QLineEdit* EditCodice;
    TGruppoScelte* RadioTipoArticolo;
    QPushButton* ButtonDescrizione;
    QLineEdit* EditDescrizione1;
    QLineEdit* EditDescrizione2;
    // Classifications 1 .. 6 with their pickers ("CollegaClass1" ..
    // "CollegaClass5" link list n+1 to list n); a linked list whose parent
    // was never chosen holds no item at all.
    TCatenaClassificazioni* Classificazioni;
    // The operative sizes of classification 5 (the extensions) and their labels.
    QComboBox* ComboTaglieOperative;
    QComboBox* ComboTaglieOperativeDescr1;
    QPushButton* ButtonCodIva;
    QLineEdit* EditCodIva;
    QLabel* StaticAliquota;
    QLabel* StaticDescrizioneIva;
    QTimer TimerCodIva;
    QPushButton* ButtonUDM;
    QLineEdit* EditUDM;
    QPushButton* ButtonPeso;
    QLineEdit* EditPeso;
    QPushButton* ButtonPrVendita;
    QLineEdit* EditPrVendita;
    QPushButton* ButtonInfo1;
    QLineEdit* EditInfo1;
    QPushButton* ButtonComponiCodice;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    int StandardComposizione = 0;

    // The stored value (DESCRIZIONE) of the chosen row of classification
    // n (1 .. 6), empty for none; its CODICE likewise.
    QString DescrizioneScelta(int n) const;
    QString CodiceScelto(int n) const;
    void ButtonComponiCodiceClick();
    void ButtonCodIvaClick();
    void DecodificaCodIva();
    void ButtonOkClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDataModuleWarf* DM() const;
    TTabXForm* Contesto() const;
    void taglieOperative();
    void avvisa(const QString& t);
    TDataModuleBase** slot_;
};

// The article the dialog describes, every size alike: the code and the
// two descriptions (quote rule, NULL when empty), classifications 1 to 6,
// the VAT code, today's creation date, the unit and the weight (a decimal
// comma read as the point); `taglie` gets the extensions of the chosen
// size set in their order. The opener adds the type, the status and the
// columns of its own.
TArticoloTaglie ArticoloDelDialogo(const TInsCod2Form& d, QStringList& taglie);

} // namespace warf
