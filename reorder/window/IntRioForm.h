#pragma once
// The reorder inquiry window: the saved inquiries on the register pattern
// (page "Pagina1": a new inquiry takes its code from CODICEINTRIOCOUNTER,
// edits hold the nowait lock), the calculation of the current inquiry, and
// the proposals of the last calculation (page "Riordino"), reviewed and
// corrected one row at a time. Closing the proposal page empties the
// proposal table; closing the window leaves it as it is.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"

namespace warf {

class TDataModuleWarf;

// The fields of an inquiry, read-only in the browse frame, editable in the
// edit frame. The extended inquiry (`esteso`) shows its analysis kind with
// the two dates, its exposure and display kinds in place of the months, the
// level and the price switches.
class TCampiIntRio : public QWidget {
    Q_OBJECT
public:
    TCampiIntRio(bool modificabile, bool esteso, QWidget* parent = nullptr);
    QLineEdit* EditCodice;
    QLineEdit* EditTitolo;
    QPushButton* ButtonClassificazione1;
    QPushButton* ButtonClassificazione2;
    QComboBox* ComboClassificazione1;   // editable frame: the lists; browse: unused
    QComboBox* ComboClassificazione2;
    QLineEdit* EditClassificazione1;    // browse frame: value and description
    QLineEdit* EditClassificazione2;
    QPushButton* ButtonFornitore;
    QLineEdit* EditFornitore;
    QLabel* LabelRagSoc;
    QComboBox* ComboMesiMonitoraggio;
    QComboBox* ComboMesiAutonomia;
    QLabel* LabelPeriodoMonitoraggio;
    QLabel* LabelPeriodoAutonomia;
    QComboBox* ComboLivello;
    QCheckBox* CheckMostraPrForn[4];
    QTimer* TimerFornitore;
    // The extended inquiry's kinds.
    QRadioButton* RadioAnalisi[3] = {nullptr, nullptr, nullptr};
    QLineEdit* EditDataIniziale = nullptr;
    QLineEdit* EditDataFinale = nullptr;
    QWidget* PannelloDate = nullptr;
    QRadioButton* RadioEsposizione[2] = {nullptr, nullptr};
    QRadioButton* RadioVisualizzazione[2] = {nullptr, nullptr};
    int TipoAnalisi() const;
    // The kinds of the inquiry the list stands on; its dates only for kinds
    // 1 and 2 unless `dateSempre`.
    void MostraTipi(plat::Dataset* ds, bool dateSempre);
    // The analysis kind chosen: the dates shown for kinds 1 and 2 and, when
    // both are empty, filled with yesterday's date.
    void SceltaAnalisi(int tipo);

    // "Periodo dal <today less n months> al <today>"; empty for no months.
    static QString TestoPeriodo(const QString& mesi, const QDate& oggi = QDate::currentDate());
    void AggiornaPeriodi();

private:
    bool modificabile_;
};

class TFrameIntRioEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameIntRioEdit1(QWidget* parent = nullptr, bool esteso = false);
    TCampiIntRio* Campi;
    QPushButton* ButtonCalcola;
    QPushButton* ButtonAiuto;
};

class TFrameIntRioEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameIntRioEdit2(QWidget* parent = nullptr, bool esteso = false);
    TCampiIntRio* Campi;
};

// The proposal frames: the values of the current proposal (read only), and
// in the edit frame the proposed quantity, the supplier and the block.
class TFrameRiordinoEdit1 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameRiordinoEdit1(bool modifica, QWidget* parent = nullptr);
    std::map<QString, QLineEdit*> Campi;   // by column
    QLabel* LabelClasseTrend;
    QLabel* LabelRagSoc;
    QLabel* LabelPreselezionato = nullptr;
    QLabel* LabelMesiAnalizzati = nullptr;
    QRadioButton* RadioFornitorePrincipale = nullptr;
    QRadioButton* RadioFornitorePreselezionato = nullptr;
    QCheckBox* CheckBlocco;
    QLineEdit* EditProposta;
    QLineEdit* EditFornitore;
    QPushButton* ButtonFornitore = nullptr;
    QTimer* TimerFornitore;
    // The names of the alternative suppliers, each after its own delay.
    QLabel* LabelRagSocAlt[3];
    QTimer* TimerFornitoreAlt[3];
    // Browse frame.
    QPushButton *ButtonEdit = nullptr, *ButtonElimina = nullptr, *ButtonStampa = nullptr, *ButtonCreaOrd = nullptr,
                *ButtonAiuto = nullptr, *ButtonChiudi = nullptr;
    // Edit frame.
    QPushButton *ButtonMemorizza = nullptr, *ButtonAnnulla = nullptr;
    void Mostra(plat::Dataset* ds);
    void AbilitaControlli(bool on);
    // The extended inquiry's proposal: the main supplier only, no choice of
    // the orders' supplier.
    void SoloFornitorePrincipale();

private:
    bool modifica_;
    std::map<QString, QLabel*> etichette_;
    QWidget* gruppoOrdini_ = nullptr;
};

// The extended inquiry's frames are the inquiry's, with their parameter.
class TFrameIntRioEEdit1 : public TFrameIntRioEdit1 {
    Q_OBJECT
public:
    explicit TFrameIntRioEEdit1(QWidget* parent = nullptr) : TFrameIntRioEdit1(parent, true) {}
};
class TFrameIntRioEEdit2 : public TFrameIntRioEdit2 {
    Q_OBJECT
public:
    explicit TFrameIntRioEEdit2(QWidget* parent = nullptr) : TFrameIntRioEdit2(parent, true) {}
};

// The supplier page of the extended inquiry: the current supplier of the
// list, its name and its number of proposals.
class TFrameIntRioEFornArt : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameIntRioEFornArt(QWidget* parent = nullptr);
    QLineEdit *EditFornitore, *EditRagSoc, *EditTotArt;
    QPushButton* ButtonChiudi;
    void Mostra(plat::Dataset* ds);
};

class TIntRioForm : public TFinestraRegistro {
    Q_OBJECT
public:
    // `esteso`: the extended inquiry (its kinds, its calculation, its orders
    // and its supplier page).
    explicit TIntRioForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr, bool esteso = false);
    ~TIntRioForm() override;

    TDataModuleWarf* DM() const;

    QTabWidget* Pagine;                 // "Pagina1", "Riordino" and, extended, "FornArt"
    TFrameIntRioEdit1* FrameIntRioEdit1_1;
    TFrameIntRioEdit2* FrameIntRioEdit2_1;
    QStackedWidget* NoteBookRiordino;    // "Consultazione", "Inserimento"
    TFrameRiordinoEdit1* FrameRiordinoEdit1_1;
    TFrameRiordinoEdit1* FrameRiordinoEdit2_1;
    TZynGrid* GridRiordino;
    plat::Query QueryRiordino;
    plat::DataSource SourceRiordino;
    // The extended inquiry's supplier page.
    TFrameIntRioEFornArt* FrameIntRioEFornArt1 = nullptr;
    TZynGrid* GridFornArt = nullptr;
    plat::Query QueryFornArt;

    // The proposal being edited (CODICE, ESTENSIONECODICE) and its mode:
    // 0 browsing, 2 editing.
    int ModoRiordino = 0;
    QString CodiceRiordino, EstensioneRiordino;
    // The supplier of the inquiry last calculated, and its exposure kind.
    QString FornitorePreselezionato;
    int EsposizioneCalcolata = 0;
    bool Esteso() const { return esteso_; }

    // ---- actions
    void CalcolaClick();
    void AiutoClick();
    void RiordinoEditClick();
    void RiordinoEliminaClick();
    void RiordinoChiudiClick();
    void RiordinoMemorizzaClick();
    void RiordinoAnnullaClick();
    // "Crea &Ord.": supplier orders from the proposals (TOrdiniRiordino).
    void CreaOrdClick();
    void ApriRiordino(const QString& codice = QString(), const QString& estensione = QString());
    // "Ch&iudi" of the supplier page: the proposals emptied, back to the inquiries.
    void FornArtChiudiClick();
    // The fill colour of a proposal row: the window colour, the read-only
    // colour when blocked, yellow when an alternative supplier is cheaper.
    static QColor ColoreRiga(const QString& bloccato, double prForn, double prForn1, double prForn2, double prForn3);
    void DisabilitaEditazione() override;

protected:
    bool ChiediNuovoCodice(QString& codice) override;
    void SettaPerInserimento(const QString& codice) override;
    void SettaPerEditazione() override;
    bool Memorizza(const QString& codice, int modo) override;
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;

private:
    bool esteso_;
    void apriFornArt();
    void caricaClassificazioni();
    void mostraInchiesta();
    void settaRiordino(int modo);
    QString ragSoc(const QString& codice);
    // The supplier register as a picker; the chosen code into the field.
    void cercaFornitore(QLineEdit* campo);
    // The rows of the two classification lists, read once.
    struct TVoceClass {
        QString descrizione, descrizione1, codice, collegamento;
    };
    std::vector<TVoceClass> classi_[2];
    // The second list holds the children of the first's choice (CollegaClass1).
    bool collegaClass1_ = false;
    // The edit frame's list n (0, 1): an empty item, then "DESCRIZIONE - DESCRIZIONE1".
    void riempiClassificazione(int n, const QString& codicePadre);
    void classificazioneScelta(int n);
    void cercaClassificazione(int n);
};

// The extended reorder inquiry window.
class TIntRioEForm : public TIntRioForm {
    Q_OBJECT
public:
    explicit TIntRioEForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr)
        : TIntRioForm(slotDataModule, parent, true) {}
};

} // namespace warf
