#pragma once
// Our bank proposed from the register: the instalments of an editing
// session without our bank (CODICENSBANCA) take the one of their customer
// or supplier (NSBANCA). The dialog shows a summary when it is created and
// assigns on OK only; the assignment is all or nothing, committed on the
// context's main transaction (kept open).
//
//     TProponiNsBancForm d(owner, &modulo, sessione, tipo);
//     if (d.showModal() == plat::mrOk) ... session changed ...
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleScadPagF;
class TIntScadForm;
class TTabXForm;

// The counts of the summary (persons: customers or suppliers).
struct TRiepilogoNsBanca {
    qint64 Scadenze = 0;         // rows of the session
    qint64 SenzaBanca = 0;       // rows without our bank
    qint64 Persone = 0;          // distinct persons of those rows
    qint64 PersoneConBanca = 0;  // of them, in the register with NSBANCA
    qint64 PersoneSenzaBanca = 0;  // of them, in the register without NSBANCA
    struct Persona {
        QString Codice, RagSoc;
        qint64 Scadenze = 0;
    };
    QList<Persona> ElencoSenzaBanca;  // by code and name
    bool Proponibile() const { return Scadenze > 0 && SenzaBanca > 0 && PersoneConBanca > 0; }
};

class TProponiNsBancForm : public plat::Dialog {
    Q_OBJECT
public:
    // tipo 0 customers, 1 suppliers.
    TProponiNsBancForm(QWidget* owner, TDataModuleScadPagF** modulo, qint32 sessione, quint8 tipo);

    TDataModuleScadPagF** Modulo;
    const qint32 Sessione;
    const quint8 Tipo;
    TRiepilogoNsBanca Riepilogo;

    QPlainTextEdit* MemoRiepilogo;
    QPushButton *ButtonOk, *ButtonCancel;
    plat::SpeedButton* ButtonChiudi;

    // Assigns, commits and closes with OK; a failure is told, what was
    // assigned undone, and the dialog stays open.
    void ButtonOkClick();

private:
    TTabXForm& contesto() const;
    void leggiRiepilogo();
    void scriviRiepilogo();
};

// The window's "Proponi Ns. Banca" on its open session.
void ProponiNsBanca(TIntScadForm& form);

} // namespace warf
