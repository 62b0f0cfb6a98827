#pragma once
// The account dialog of a customer or supplier: it links the person to a
// sub-account of the chart of accounts, creating it under one of the
// group-and-account codes the company offers ("Mastro1Cli" ... "Mastro5Cli",
// "Mastro1For" ... "Mastro5For") or relinking it to an existing one.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleContabF;
class TTabXForm;

class TContoForm : public plat::Dialog {
    Q_OBJECT
public:
    // On a module of its own, created on the context and freed with the
    // dialog (tipo 0 customer, 1 supplier).
    TContoForm(QWidget* owner, TTabXForm** tabX, const QString& persona, const QString& contoCorrente, int tipo);
    // On the caller's module (it stays the caller's).
    TContoForm(QWidget* owner, TDataModuleContabF* modulo, const QString& persona, const QString& contoCorrente, int tipo);
    ~TContoForm() override;

    QLineEdit* EditPersona;
    QPlainTextEdit* MemoRagSoc;
    QComboBox* ComboMastroConto;
    QLineEdit *EditSottoConto, *EditDescrizione, *EditNatura;
    QLineEdit *EditTotaleAPDare, *EditTotaleAPAvere, *EditProgrDare, *EditProgrAvere, *EditSaldoAperturaDare,
        *EditSaldoAperturaAvere, *EditDataUltimoAgg;
    QPushButton *ButtonMastroConto, *ButtonSottoConto, *ButtonDescrizione;
    QPushButton *ButtonOk, *ButtonCancel;

    // The group-and-account codes of the combo's items (the first empty).
    QStringList CodiciMastroConto;
    QString ContoCorrente;
    int Tipo = 0;

    // The chosen code: the group-and-account left-padded with "0" to 5,
    // then the sub-account left-padded with "0" to 6.
    void ContoSelezionato(QString& codice) const;
    bool CaricaDatiConto(const QString& codice);
    bool VerificaEsistenzaConto(const QString& codice);
    static void LPad(const QString& testo, int lunghezza, QChar carattere, QString& risultato);

    void ButtonOkClick();
    void ButtonCancelClick() { setModalResult(plat::mrCancel); }

private:
    void costruisci(const QString& persona);
    bool creaConto(const QString& codice);
    TDataModuleContabF* modulo_;
    bool proprio_ = false;
};

} // namespace warf
