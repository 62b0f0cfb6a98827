#pragma once
// The repositioning window of the hand-held terminals: one page per step
// (article, quantity, origin location, destination location), each with
// its edit, a summary of what was entered and its buttons; the move is
// stored when the destination is confirmed, and the window starts again on
// the article. The class dialog of a destination created on the spot lives
// beside it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "framework/entry/Apertura.h"
#include "framework/ui/terminale/StileTerminale.h"
#include "inventory/repositioning/Riposizionamento.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;

// "Class. ubicazione": the location classes by description; the result is
// the chosen class code.
class TInventarioRiposizNUbicazForm : public plat::Dialog {
    Q_OBJECT
public:
    TInventarioRiposizNUbicazForm(QWidget* owner, TDataModuleWarf* dm);

    QComboBox* ComboClassificazione1;
    QPushButton *ButtonOk, *ButtonCancel;
    QStringList Codici;   // parallel to the list's items

    // Ok refuses an empty choice with its warning.
    void ButtonOkClick();
    QString Classe() const;
};

class TInventarioRiposizForm : public TFinestraModulo {
    Q_OBJECT
public:
    enum Passo { Articolo = 0, Quantita = 1, PosizioneOrigine = 2, PosizioneDestinazione = 3 };

    explicit TInventarioRiposizForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TInventarioRiposizForm() override;

    TDataModuleWarf* DM() const;

    terminale::TPagineTerminale* NotebookSituazione;
    // One set per page, by step.
    QLabel* LabelPrompt[4];
    QLabel* LabelRiepilogo[4];
    QLineEdit *Articolo_Edit, *Quantita_Edit, *PosizioneOrigine_Edit, *PosizioneDestinazione_Edit;
    QPushButton* ButtonConferma[4];
    QPushButton* ButtonIndietro[4];   // none on step 0
    QPushButton* ButtonChiudi[4];
    QPushButton *PosizioneOrigine_ButtonProponi, *PosizioneDestinazione_ButtonProponi;

    TImpostazioniRiposiz Impostazioni;
    // What the move has so far.
    QString CodiceArticolo, DescrizioneArticolo;
    int QuantitaMovimento = 0;
    QString Origine;
    bool OrigineNonUbicata = false;
    QString Destinazione;

    void Inizializzazione();
    int Passo() const { return NotebookSituazione->Corrente(); }
    // Enters a step, resetting it.
    void SettaPasso(int passo);
    QLineEdit* EditPasso(int passo) const;

    void ConfermaArticolo();
    void ConfermaQuantita();
    void ConfermaOrigine();
    void ConfermaDestinazione();
    // The stock-by-location list of the article; the chosen location goes
    // into the step's edit (with the tag when it is the article's main
    // location).
    void Proponi(QLineEdit* edit);
    void Indietro();
    void ChiudiClick();

protected:
    bool canClose() override;
    bool keyPressed(QKeyEvent* e) override;

private:
    QWidget* pagina(int passo, const QString& nome, const QString& prompt, QLineEdit*& edit, const char* nomeEdit,
                    QPushButton** proponi);
    QString riepilogo(int finoA) const;
    void avviso(const QString& testo);
    void errore(const QString& testo);
    bool chiusuraConfermata_ = false;
};

} // namespace warf
