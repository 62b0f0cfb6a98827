#pragma once
// "Segnalazione negatività": for one article of one document, whether the
// movement leaves the stock negative once the quantity arriving from open
// supplier orders, the quantity the document already moved in advance and
// the authorisation already given are counted; when it does, the user
// records the negative quantity authorised (NEGATIVI) with a
// classification (CLASSNEG) and notes.
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

// The figures of the decision, P + I + A + L - U.
struct TFigureNegativita {
    double Presente = 0;      // P: present quantity
    double Usata = 0;         // U: quantity the document uses
    qint64 InArrivo = 0;      // I: open supplier orders within the lead time
    qint64 Autorizzata = 0;   // A: the authorisation already given
    double PreMovimentata = 0; // L: moved in advance by the document
};

class TInsAutNegForm : public plat::Dialog {
    Q_OBJECT
public:
    // `dataDoc` as "dd/MM/yyyy" (empty when none).
    TInsAutNegForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& linea, const QString& tipoDoc,
                   const QString& dataDoc, const QString& numeroDoc, const QString& codiceArticolo,
                   const QString& estensione, double usata, double presente);

    // True when the movement needs an authorisation (the dialog is then
    // shown); false when none is needed.
    bool DaAutorizzare = false;
    TFigureNegativita Figure;
    // The key of the authorisation already stored, empty when none.
    QString IDAutorizzazione;

    QLabel* LabelArticolo;
    QLabel* LabelQPresente;
    QLabel* LabelQUsata;
    QLabel* LabelQMinima;
    QLabel* LabelQArrivo;
    QLineEdit* EditLinea;
    QLineEdit* EditTipoDoc;
    QLineEdit* EditDataDoc;
    QLineEdit* EditNumDoc;
    QLineEdit* EditCodiceArt;
    QLineEdit* EditEstensione;
    QLineEdit* EditOperatore;
    QLineEdit* EditStatus;
    QLineEdit* EditQNegAutorizzata;
    QComboBox* ComboClassificazione;
    QStringList CodiciClassificazione;   // parallel to the combo's entries
    QPlainTextEdit* MemoNote;
    QPushButton* ButtonAutorizza;
    QPushButton* ButtonAnnulla;

    void ButtonAutorizzaClick();

private:
    void calcola();
    TTabXForm* ctx_;
    TDataModuleLert* dm_;
    QString linea_, tipo_, numero_, codice_, estensione_;
    QDate data_;
    bool dataValida_ = false;
};

} // namespace warf
