#pragma once
// "Wizard creazione distinta e lavorazione": a finished product made in one
// step from one starting component: the new article, its bill of materials
// with the component as its only row, and a work cycle of one step whose
// only material is the same component. In import mode the component is
// created when missing and an existing finished product gets only the
// bill, the step and the material.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleWarf;

// The fields of the wizard as typed, checked before anything is looked up.
struct TCampiWizard {
    QString Componente, Codice, Descrizione, PrezzoVendita, CodIVA, UDM, Soglia, CodiceAvviamento, Lavorazione;
};
// The first failing check (its message and the field to focus, by object
// name); none when all pass.
struct TControlloWizard {
    QString Messaggio, Campo;
};
std::optional<TControlloWizard> ControllaCampiWizard(const TCampiWizard& c);

class TWizardDistELavForm : public plat::Dialog {
    Q_OBJECT
public:
    TWizardDistELavForm(QWidget* owner, TDataModuleWarf* dm, const QString& codice, const QString& descrizione);

    QPushButton* ButtonCodiceComponente;
    QLineEdit* EditCodiceComponente;
    QPushButton* ButtonCodice;
    QLineEdit* EditCodice;
    QPushButton* ButtonDescrizione;
    QLineEdit* EditDescrizione;
    QPushButton* ButtonPrezzoVendita;
    QLineEdit* EditPrezzoVendita;
    QPushButton* ButtonCodIVA;
    QLineEdit* EditCodIVA;
    QLabel* StaticAliquota;
    QLabel* StaticDescrizioneIVA;
    QPushButton* ButtonUDM;
    QLineEdit* EditUDM;
    QPushButton* ButtonSogliaAvviamento;
    QLineEdit* EditSogliaAvviamento;
    QPushButton* ButtonCodiceAvviamento;
    QLineEdit* EditCodiceAvviamento;
    QPushButton* ButtonNoteArticolo;
    QPlainTextEdit* MemoNoteArticolo;
    QPushButton* ButtonLavorazione;
    QLineEdit* EditLavorazione;
    QLabel* StaticLavorazione;
    QPushButton* ButtonNoteLavoraz;
    QPlainTextEdit* MemoNoteLavoraz;
    QPushButton* ButtonCrea;
    QPushButton* ButtonAnnulla;
    QTimer TimerCodIVA, TimerLavorazione;

    bool DaImportazione = false;
    QString DescrizioneComponente;   // the component's description as last known

    // Raises an error when an article has the code.
    void VerificaProdottoFinito(const QString& codice);
    void ButtonCreaClick();
    void ButtonCodiceComponenteClick();
    void ButtonCodiceAvviamentoClick();
    void ButtonLavorazioneClick();
    void ButtonCodIVAClick();

private:
    void salvaValori();
    TDataModuleWarf* dm_;
};

// Fills the registry's entry of the wizard (the article register's data
// module in SlotModulo, its article in Codice and Valori["Descrizione"]).
// Modo "Importazione" (a customer's order file) also gives the finished
// product's code in Valori["Prodotto"] and its notes in Valori["Note"], and
// runs the wizard in import mode.
void RegistraWizardDistELav();

} // namespace warf
