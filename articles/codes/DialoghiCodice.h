#pragma once
// The code dialogs of a new article, opened by "Inserimento articolo":
// the composition from classifications (also for a derivation from an
// existing article), the service code, the assembly of two article codes
// and the carton code. None of them writes: the opener reads the fields
// after OK.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "articles/codes/CatenaClassificazioni.h"
#include "articles/codes/ProposteCodice.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;

// At most `massimo` characters typed into the edit, while a longer text put
// there by the program (a proposal) stays whole and can be shortened.
void LimitaDigitazione(QLineEdit* edit, int massimo);

// The article search request of the code dialogs (ANAMAG, situations 52
// and 53, code, extension and description, returning CODICE); positioned on
// `posizione` when it is not empty.
QString RichiestaRicercaArticoloCodici(TDataModuleWarf* dm, const QString& posizione);
// DESCRIZIONE1 of the first article of that code, whatever its extension;
// false when there is none.
bool DescrizioneArticoloCodice(TDataModuleWarf* dm, const QString& codice, QString& descrizione);

// "Composizione codice" from prefix, customer, classifications 1 .. 7 and ID.
class TCompCodiceForm : public plat::Dialog {
    Q_OBJECT
public:
    TCompCodiceForm(QWidget* owner, TDataModuleWarf* dm);

    QString IDNuovoArticolo;
    int TipoArticolo = 0;
    TParametriCompCodice Parametri;

    QPushButton* ButtonPrefisso;
    QLabel* StaticPrefisso;
    QPushButton* ButtonCliente;
    QLineEdit* EditCliente;
    QLabel* StaticRagSoc;
    QTimer TimerCliente;
    TCatenaClassificazioni* Liste;
    QPushButton* ButtonComponiCodice;
    QLineEdit* EditCodice;
    QPushButton* ButtonDescrizione;
    QLineEdit* EditDescrizione;
    QWidget* PanelDerivato;
    QLineEdit* EditDerivatoCodice;
    QLineEdit* EditDerivatoDescrizione;
    QWidget* PanelTipoDerivazione;
    TGruppoScelte* RadioTipoDerivazione;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // DESCRIZIONE of the chosen row of list k (1 .. 7), empty for none or a hidden list.
    QString Classificazione(int k) const;

    void ButtonComponiCodiceClick();
    void ButtonClienteClick();
    void TimerClienteTimer();
    void ButtonOkClick();

private:
    TDataModuleWarf* dm_;
};

// "Composizione codice" of a service from classifications 7 .. 11.
class TCompCodiceSerForm : public plat::Dialog {
    Q_OBJECT
public:
    TCompCodiceSerForm(QWidget* owner, TDataModuleWarf* dm);

    TCatenaClassificazioni* Liste;
    QPushButton* ButtonComponiCodice;
    QLineEdit* EditCodice;
    QPushButton* ButtonDescrizione;
    QLineEdit* EditDescrizione;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    QString Classificazione(int k) const;
    void ButtonComponiCodiceClick();

private:
    TDataModuleWarf* dm_;
};

// "Assembla codice": two article codes and their descriptions joined.
class TAssemblaCodForm : public plat::Dialog {
    Q_OBJECT
public:
    TAssemblaCodForm(QWidget* owner, TDataModuleWarf* dm);

    QPushButton* ButtonCodice1;
    QLineEdit* EditCodice1;
    QLabel* StaticDescrizione1;
    QPushButton* ButtonCodice2;
    QLineEdit* EditCodice2;
    QLabel* StaticDescrizione2;
    QPushButton* ButtonProponi;
    QPushButton* ButtonCodice;
    QLineEdit* EditCodice;
    QPushButton* ButtonDescrizione;
    QLineEdit* EditDescrizione;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QTimer TimerCodice1, TimerCodice2;

    void ButtonCodiceClick(int n);
    void TimerCodiceTimer(int n);
    void ButtonProponiClick();
    void ButtonOkClick();

private:
    TDataModuleWarf* dm_;
};

// "Inserimento articolo cartone": the packed article and the carton type.
class TInsCodCartForm : public plat::Dialog {
    Q_OBJECT
public:
    TInsCodCartForm(QWidget* owner, TDataModuleWarf* dm);

    QPushButton* ButtonArticolo;
    QLineEdit* EditArticolo;
    QPushButton* ButtonTipoCartone;
    QLineEdit* EditTipoCartone;
    QPushButton* ButtonComponi;
    QPushButton* ButtonCodice;
    QLineEdit* EditCodice;
    QPushButton* ButtonEstensione;
    QLineEdit* EditEstensione;
    QPushButton* ButtonDescrizione;
    QLineEdit* EditDescrizione;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    QString GetCodice() const { return EditCodice->text(); }
    QString GetEstensione() const { return EditEstensione->text(); }
    QString GetDescrizione() const { return EditDescrizione->text(); }

    void ButtonArticoloClick();
    void ButtonTipoCartoneClick();
    void ButtonComponiClick();
    void ButtonOkClick();

private:
    TDataModuleWarf* dm_;
};

// The notice "Impossibile procedere, è obbligatorio inserire una estensione
// codice" when the company makes the extension mandatory and it is empty:
// true when the dialog may close.
bool EstensioneAmmessa(QWidget* owner, TDataModuleWarf* dm, const QString& estensione);

} // namespace warf
