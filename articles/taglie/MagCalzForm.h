#pragma once
// The register of articles kept in sizes: one list row per article code
// (all its sizes), the detail page with the sizes and the stock of each,
// the edit page of the values every size shares, the search page, and the
// creation and deletion of an article with all its sizes. It stands on the
// register template: the list, the edit lock (on every size row of the
// code), the close rule, the grid's layout and the window's position.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <array>
#include <memory>

#include "articles/dialogs/Pag2AnaMagForm.h"
#include "articles/taglie/RegoleTaglie.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/DBControls.h"

namespace warf {

class TCatenaClassificazioni;
class TDataModuleAzinel;
class TDataModuleWarf;

// The 24 size boxes of the detail and edit pages: the size label on a flat
// button above the stock of that size.
class TCaselleTaglie : public QWidget {
    Q_OBJECT
public:
    explicit TCaselleTaglie(QWidget* parent = nullptr);
    std::array<QPushButton*, taglie::kCaselleTaglie> ButtonTaglia{};
    std::array<QLineEdit*, taglie::kCaselleTaglie> EditTaglia{};
    void Svuota();
    // The boxes of the article's sizes: the first 24 rows in the order of
    // its size set, each with the present stock of the current warehouse.
    void Carica(TDataModuleWarf* dm, const QString& codice);
};

// The size rows of an article, first 24 in the order of its set, each with
// its label (empty for a size missing from the set) and present stock.
std::vector<taglie::TRigaTaglia> LeggiTaglie(TDataModuleWarf* dm, const QString& codice);

// The notes of an article kept in sizes (every size holds the same).
QString NoteArticolo(TDataModuleWarf* dm, const QString& codice);

// The page "Consultazione": the current list row, read only.
class TFrameMagCalzEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameMagCalzEdit1(QWidget* parent = nullptr);
    void Inizializza(TDataModuleWarf* dm, plat::DataSource* sorgente, int aspettoPrezzi);
    void AbilitaControlli(bool on) override;
    // The field formats of the list, after each of its openings.
    void FormattaVisualizzazioneCampi();

    plat::DBEdit* EditCodice1;
    plat::DBEdit *EditDescrizione1, *EditDescrizione2;
    std::array<plat::DBEdit*, 6> EditClassificazione{};
    std::array<QLabel*, 6> StaticClassificazione{};
    std::array<QPushButton*, 6> ButtonClassificazione{};
    plat::DBEdit* EditFornitore;
    QLabel* StaticRagSoc;
    plat::DBEdit* EditCodIva;
    QLabel *StaticAliquota, *StaticDescrizioneIva;
    // The notes of the current code (read for the code: the list has none).
    QPlainTextEdit* MemoNote;
    plat::DBEdit *EditPrezzoListinoFornitore, *EditSconto1, *EditSconto2, *EditSconto3;
    QWidget* PanelPrListino;
    plat::DBEdit *EditPrezzoAcquistoNetto, *EditPercRicaricoVendita;
    QWidget* PanelPrNetto;
    plat::DBEdit* EditPrezzoVendita;
    TGruppoScelte* RadioStatus;
    QCheckBox* CheckOpMassiva;
    QLabel* LabelRecordSel;
    QToolButton* ButtonResetOpMassiva;
    QPushButton *ButtonCodice1, *ButtonRicerche, *ButtonPagina2;
    QLabel* ImmagineArticolo;
    TCaselleTaglie* Caselle;
    QMenu* PopupMenuMagEdit1;
    QAction *Immagini1, *Rendinonattivo1;
    QTimer TimerCodice1, TimerFornitore, TimerCodIVA, TimerClassificazioni;

    // The picture of the current row.
    void CaricaImmagine();
    void DecodificaFornitore();
    void DecodificaCodIva();
    void DecodificaClassificazioni();
    bool AbilitaPagina2 = false;
    int AspettoPrezzi = 0;
    TDataModuleBase** SlotModulo = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void rigaCambiata();
    QString campo(const QString& nome) const;
    TDataModuleWarf* dm_ = nullptr;
    plat::DataSource* sorgente_ = nullptr;
    std::array<bool, 6> collegata_{};
    std::map<int, std::map<QString, QString>> descrizioni_;
    QString codiceMostrato_;
};

// The page "Inserimento": the values every size shares.
class TFrameMagCalzEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameMagCalzEdit2(QWidget* parent = nullptr);
    void Inizializza(TDataModuleWarf* dm, int aspettoPrezzi);
    void AbilitaControlli(bool on) override;

    QLineEdit* EditCodice1;
    QLineEdit *EditDescrizione1, *EditDescrizione2;
    TGruppoScelte* RadioStatus;
    TCatenaClassificazioni* Classificazioni = nullptr;
    QLineEdit* EditFornitore;
    QPushButton* ButtonFornitore;
    QLabel* StaticRagSoc;
    QLineEdit *EditPrezzoListinoFornitore, *EditSconto1, *EditSconto2, *EditSconto3;
    QWidget* PanelPrListino;
    QLineEdit *EditPrezzoAcquistoNetto, *EditPercRicaricoVendita;
    QWidget* PanelPrNetto;
    QLineEdit* EditCodIva;
    QPushButton* ButtonCodIva;
    QLabel *StaticAliquota, *StaticDescrizioneIva;
    QPlainTextEdit* MemoNote;
    QLineEdit* EditPrezzoVendita;
    QPushButton *ButtonPrezzoVendita, *ButtonPagina2;
    QLabel* ImmagineArticolo;
    TCaselleTaglie* Caselle;
    QTimer TimerFornitore, TimerCodIVA;

    bool AbilitaPagina2 = false;
    int AspettoPrezzi = 0;
    TDataModuleBase** SlotModulo = nullptr;
    TAnaMag2 RecordPagina2;
    QString PrezzoVenditaIniziale;

    // Loads the current row of the list.
    void SettaPerEditazione(plat::Dataset& lista);
    // Checks and stores every size of `codice`; true when all was written.
    bool Memorizza(const QString& codice);
    // The markup from the net purchase and the sale price.
    void CalcolaRicarico();
    void CaricaImmagine();
    void ButtonFornitoreClick();
    void ButtonCodIvaClick();
    void ButtonPagina2Click();

private:
    TDataModuleWarf* dm_ = nullptr;
    int PrimaRigaClassificazioni = 0;
};

// The page "Ricerche": parts of the code, of the first description and of
// the supplier code.
class TFrameMagCalzRicerche : public TFrameRicercheRegistro {
    Q_OBJECT
public:
    explicit TFrameMagCalzRicerche(QWidget* parent = nullptr);
    void Inizializza(TDataModuleWarf* dm);
    QLineEdit *EditCodice, *EditDescrizione, *EditFornitore;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDataModuleWarf* dm_ = nullptr;
};

class TMagCalzForm : public TFinestraRegistro {
    Q_OBJECT
public:
    explicit TMagCalzForm(TDataModuleBase** slotModulo, QWidget* parent = nullptr);
    ~TMagCalzForm() override;
    TDataModuleWarf* DM() const;

    TFrameMagCalzEdit1* FrameMagCalzEdit1_1;
    TFrameMagCalzEdit2* FrameMagCalzEdit2_1;
    TFrameMagCalzRicerche* FrameMagCalzRicerche1;
    plat::Query& QueryMagCalz;

    int AspettoPrezzi = 0;
    bool AbilitaPagina2 = false;
    QString CodIvaDefault;
    QString CodiceCorrente;
    TDataModuleAzinel* ModuloAzinel = nullptr;

    // The colour of a CODICE cell by type and bill.
    QColor ColoreCella(const QModelIndex& indice) const;
    // The number of size rows selected for a mass operation.
    void AggiornaContatoreOpMassiva();
    void InvertiOpMassiva();
    void ResetOpMassiva();
    // Creates an article with every size of its set; true when written.
    bool InserimentoAvanzato();
    void NuovoArticoloClick();
    void EliminaArticoloClick();
    void ImmaginiClick();
    void RendiNonAttivoClick();
    void Codice1Click();
    // The list reopened on a fresh snapshot and placed on the code.
    void RiapriSuCodice(const QString& codice);

protected:
    void PreparaIstruzioneLista() override;
    bool ChiediNuovoCodice(QString&) override { return false; }
    void SettaPerInserimento(const QString&) override {}
    void SettaPerEditazione() override;
    bool Memorizza(const QString& codice, int modo) override;
    bool keyPressed(QKeyEvent* e) override;
    void onClose(plat::CloseAction& action) override;

private:
    void Inizializzazione();
};

// The opening of the host's call (both archives, the picture folders).
int ApriMagCalzFormX(int utente, int idFinestra);

} // namespace warf
