#pragma once
// The accessory charges of goods bought: a calculator between the value of
// the goods, the value of the charges and their percentage (the headers of
// incoming notes and purchase invoices), and the charges of every row with
// an amount of one such document, kept as a "<PercOneri=" tag in the row's
// notes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;

class TPercOneriForm : public plat::Dialog {
public:
    explicit TPercOneriForm(QWidget* owner = nullptr);

    QLineEdit* EditValoreMerce;  // read-only
    QLineEdit* EditValoreOneri;
    QLineEdit* EditPercOneri;
    QPushButton* ButtonRicalcola;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The percentage from the two values; the charges from the percentage.
    void ButtonRicalcolaClick();
    void EditPercOneriChange();
    void ButtonOkClick();
};

// The header notes keep the document's percentage as "<PERCONERI=" + the
// percentage + ">": the old tag goes, the new one is appended.
void ScriviPercOneriTestata(QString& note, const QString& percentuale);

class TGestioneOneriForm : public plat::Dialog {
public:
    // Kind 1: an incoming note (RIGHEDDTCAR), 0: a purchase invoice
    // (RIGHEFATTURECAR).
    TGestioneOneriForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& idDocumento, int tipo);
    static TGestioneOneriForm* CreaDaFattura(QWidget* owner, TDataModuleLert** slotModulo, const QString& idFattura)
    {
        return new TGestioneOneriForm(owner, slotModulo, idFattura, 0);
    }

    QLineEdit* EditValoreCorrente;
    QLineEdit* EditPercCorrente;
    QRadioButton* RadioPercentuale;  // "Assegna oneri per percentuale"
    QRadioButton* RadioValore;       // "Assegna oneri per valore"
    QLineEdit* EditPercentuale;
    QLineEdit* EditValore;
    QPushButton* ButtonAggiorna;
    QPushButton* ButtonChiudi;

    bool PercentualeUnica() const { return unica_; }
    void ButtonAggiornaClick();

private:
    struct Riga {
        int nriga;
        double importo;
        QString note;
    };
    std::vector<Riga> righe() const;
    void leggiStato();
    void modoCambiato();

    TDataModuleLert** slot_;
    QString id_;
    int tipo_;
    bool unica_ = true;
};

} // namespace warf
