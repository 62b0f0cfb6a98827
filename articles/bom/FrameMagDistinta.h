#pragma once
// The frames and dialogs of the bill-of-materials page of the article
// register: the row viewer (bound to the current row), the row editor with
// its checks and the one update that stores a row, the button bar with the
// multi-level panel, the multiply dialog and the quantity-by-unit dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;
class TTabXForm;

// "###,##0." + decimals "0" + ";;#": zero shown empty.
QString TestoValoreDistinta(double valore, int decimali);
// TABX "DecimaliInDistinta": 2 when it is not a whole number.
int DecimaliDistinta(TTabXForm* ctx);

class TFrameMagDistintaEdit1 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameMagDistintaEdit1(QWidget* parent = nullptr);
    TDataModuleWarf* DM = nullptr;
    plat::DataSource* SourceMag = nullptr;
    plat::DataSource* SourceDistint = nullptr;
    void Inizializza();
    void AbilitaControlli(bool) {}
    void CalcolaValoreDistinta();
    void CalcolaQuantita();
    void EditNRigaChange();

    plat::DBEdit *EditCodice1, *EditEstensione1, *EditDescrizione1;
    plat::DBEdit *EditNRiga, *EditCodiceComponente, *EditEstensioneCodiceComponente, *EditQuantitaComponente,
        *EditUDMComponente, *EditDescrizioneComponente, *EditPrezzo, *EditArticoloCollegato, *EditArticoloCollegatoEst;
    plat::DBCheckBox* CheckNoStampaFT;
    QLabel *LabelValoreDistinta, *LabelQtaPresente, *LabelQtaUtile, *LabelArticoloCollegato;
    QPushButton *ButtonDuplicaDistintaSu, *ButtonMoltiplicaDistintaEstensione, *ButtonSostituzioneComponente;
    QPushButton* ButtonNRiga;
    int Decimali = 2;
    bool MultiLivello = false;

private:
    QString quantitaDi_;   // the article whose stock the labels show
};

class TFrameMagDistintaEdit2 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameMagDistintaEdit2(QWidget* parent = nullptr);
    TDataModuleWarf* DM = nullptr;
    plat::DataSource* SourceMag = nullptr;
    plat::DataSource* SourceDistint = nullptr;
    void Inizializza();
    void AbilitaControlli(bool on);
    void SettaPerInserimento(const QString& nRiga);
    void SettaPerEditazione();
    // Checks the typed values and stores the row with one update; a new row
    // whose update fails is deleted again. False when nothing was stored.
    bool Memorizza(const QString& codice, const QString& estensione, const QString& nRiga, int stato);
    bool DecodificaArticolo();
    void ButtonCodiceComponenteClick();
    void ButtonArticoloCollegatoClick();
    void ButtonQuantitaComponenteClick();

    QLineEdit *EditCodice1, *EditEstensione1, *EditDescrizione1;
    QLineEdit *EditNRiga, *EditCodiceComponente, *EditEstensioneCodiceComponente, *EditQuantitaComponente,
        *EditUDMComponente, *EditDescrizioneComponente, *EditPrezzo, *EditArticoloCollegato, *EditArticoloCollegatoEst;
    QCheckBox* CheckNoStampaFT;
    QPushButton *ButtonNRiga, *ButtonCodiceComponente, *ButtonEstensione, *ButtonQuantitaComponente, *ButtonUDM,
        *ButtonDescrizione, *ButtonPrezzo, *ButtonArticoloCollegato, *ButtonArticoloCollegatoEst;
    bool MultiLivello = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TFrameMagDistintaPulsanti : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameMagDistintaPulsanti(QWidget* parent = nullptr);
    void Inizializza(bool multiLivello);
    void AbilitaControlli(bool on);
    void AbilitaControlli2(bool editazione);
    void DisabilitaEditazione();
    void CompilaComboLivello(int livelli);

    QPushButton *ButtonMemorizza, *ButtonNuovo, *ButtonElimina, *ButtonAnnulla, *ButtonEdita, *ButtonAzzeraTutto,
        *ButtonChiudi;
    QWidget* PanelMultiLivello;
    QPushButton *ButtonTotLivelli, *ButtonTotComponenti, *ButtonLivello;
    QLineEdit *EditTotLivelli, *EditTotComponenti;
    QComboBox* ComboLivello;
    bool SolaLettura = false;
    bool SelezioneLivelloAttiva = true;
};

class TDistintaMoltiplicaForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TDistintaMoltiplicaForm(QWidget* parent = nullptr);
    QTreeWidget* ListView1;
    QCheckBox* CheckBoxSovrascrivi;
    QPushButton *ButtonMoltiplica, *ButtonChiudi;
};

// "Inserimento q.tà": a quantity typed in square feet converted into the
// component's square or linear metres; a plain quantity otherwise.
class TInsQtaUDMForm : public plat::Dialog {
    Q_OBJECT
public:
    TInsQtaUDMForm(QWidget* parent, TDataModuleWarf* dm, const QString& componente, const QString& estensione,
                   const QString& quantita);
    static double SquareFeetToMetriQuadri(double sf) { return sf / 11.11; }
    static double MetriQuadriToSquareFeet(double mq) { return mq * 11.11; }
    static double MetriQuadriToMetri(double mq, double altezza) { return mq / (altezza / 100.0); }
    static double MetriToMetriQuadri(double m, double altezza) { return m * (altezza / 100.0); }
    void ButtonOkClick();
    // The quantity in the component's unit; -1 when none valid was typed.
    double Quantita = -1;
    QPushButton *ButtonPers1, *ButtonPers2, *ButtonPers3, *ButtonPers4, *ButtonOk, *ButtonCancel;
    QLabel* LabelUguale;
    QLineEdit *EditQta1, *EditQta2, *EditQta3, *EditQta4;

private:
    void aggiorna2();
    void aggiorna4();
    QString formato(double v) const;
    int decimali_ = 2;
    double altezza_ = 0;
    bool metri_ = false, quadri_ = false;
};

} // namespace warf
