/*
 * Builds two dialogs that ask how document rows are to be imported and keep the answer in their
 * widgets. In the first, click handlers show, hide or disable options as the choices change,
 * Modo() reduces the tick and the radio group to one value, and canClose() holds back an Ok that
 * lacks a table. The second has no dependent options: its layout number and upper-case tick are
 * read directly.
 */
#include "documents/core/righe/TipoImportOrd.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "platform/ui/Messages.h"

namespace warf {

TTipoImportOrdForm::TTipoImportOrdForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TipoImportOrdForm"));
    setCaption(QStringLiteral("Tipo import documento"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    auto* v = new QVBoxLayout(this);
    // The window follows the layout's size hint, so it grows and shrinks as the panels and the
    // table list are shown or hidden.
    v->setSizeConstraint(QLayout::SetFixedSize);

    PanelModalita = new QWidget(this);
    PanelModalita->setObjectName(QStringLiteral("PanelModalita"));
    auto* lm = new QVBoxLayout(PanelModalita);
    lm->setContentsMargins(0, 0, 0, 0);
    RadioModalita = new TGruppoScelte(QString::fromUtf8(" Modalità import "),
                                      {QStringLiteral("Standard QUDO"), QStringLiteral("Standard base")}, {},
                                      PanelModalita);
    RadioModalita->setObjectName(QStringLiteral("RadioModalita"));
    // Chosen before the signals are connected, so no handler runs here. None is needed:
    // PanelOpzioni starts visible, which is the state that belongs to item 1. While the modality
    // panel stays hidden, this default is what Modo() works from.
    RadioModalita->SetItemIndex(1);
    lm->addWidget(RadioModalita);
    PanelModalita->hide();
    v->addWidget(PanelModalita);

    PanelOpzioni = new QWidget(this);
    PanelOpzioni->setObjectName(QStringLiteral("PanelOpzioni"));
    auto* lo = new QVBoxLayout(PanelOpzioni);
    lo->setContentsMargins(0, 0, 0, 0);
    CheckBoxImportPrezziSconti = new QCheckBox(QStringLiteral("Importa anche colonne Prezzi+sconti"), PanelOpzioni);
    CheckBoxImportPrezziSconti->setObjectName(QStringLiteral("CheckBoxImportPrezziSconti"));
    CheckBoxAssegnaPrezzo = new QCheckBox(QStringLiteral("Assegna automaticamente il prezzo quando manca"), PanelOpzioni);
    CheckBoxAssegnaPrezzo->setObjectName(QStringLiteral("CheckBoxAssegnaPrezzo"));
    CheckImportDaTabella = new QCheckBox(QStringLiteral("Importa da tabella"), PanelOpzioni);
    CheckImportDaTabella->setObjectName(QStringLiteral("CheckImportDaTabella"));
    ComboTabella = new QComboBox(PanelOpzioni);
    ComboTabella->setObjectName(QStringLiteral("ComboTabella"));
    ComboTabella->setEditable(false);
    ComboTabella->setMinimumWidth(220);
    ComboTabella->hide();
    for (QWidget* w : {static_cast<QWidget*>(CheckBoxImportPrezziSconti), static_cast<QWidget*>(CheckBoxAssegnaPrezzo),
                       static_cast<QWidget*>(CheckImportDaTabella), static_cast<QWidget*>(ComboTabella)})
        lo->addWidget(w);
    v->addWidget(PanelOpzioni);

    PulsantiConfermaAnnulla(this, v, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);

    // A change of choice toggles two buttons, the one released and the one pressed; acting only on
    // the pressed one runs the handler once, after the new item is set.
    for (int i = 0; i < RadioModalita->Count(); ++i)
        connect(RadioModalita->Voce(i), &QRadioButton::toggled, this, [this](bool on) {
            if (on) RadioModalitaClick();
        });
    // clicked comes from the user's action, not from setChecked(). Code that ticks one of these
    // boxes itself must also call the matching handler, or the dependent widgets keep their old
    // state.
    connect(CheckBoxImportPrezziSconti, &QCheckBox::clicked, this, [this] { CheckBoxImportPrezziScontiClick(); });
    connect(CheckImportDaTabella, &QCheckBox::clicked, this, [this] { CheckImportDaTabellaClick(); });
}

void TTipoImportOrdForm::RadioModalitaClick() { PanelOpzioni->setVisible(RadioModalita->ItemIndex() == 1); }

void TTipoImportOrdForm::CheckBoxImportPrezziScontiClick()
{
    // Works in one direction and only at the moment of the tick: the user may clear the automatic
    // price afterwards and keep the price columns.
    if (CheckBoxImportPrezziSconti->isChecked()) CheckBoxAssegnaPrezzo->setChecked(true);
}

void TTipoImportOrdForm::CheckImportDaTabellaClick()
{
    const bool tabella = CheckImportDaTabella->isChecked();
    ComboTabella->setVisible(tabella);
    // Disabling leaves the ticks as they were, so they return when the table import is cleared.
    // PrezziSconti() and AssegnaPrezzo() still report them meanwhile; check Modo() first.
    CheckBoxImportPrezziSconti->setEnabled(!tabella);
    CheckBoxAssegnaPrezzo->setEnabled(!tabella);
    // The list was made visible above, since a hidden widget cannot take the focus.
    if (tabella) ComboTabella->setFocus();
}

TModoImportRighe TTipoImportOrdForm::Modo() const
{
    if (CheckImportDaTabella->isChecked()) return TModoImportRighe::Tabella;
    // Item 0 is the customer's file; any other index, including none chosen, counts as the plain
    // file.
    return RadioModalita->ItemIndex() == 0 ? TModoImportRighe::FileCliente : TModoImportRighe::Base;
}

// Only Ok is checked, so Cancel can leave with no table chosen. The text is empty both when the
// caller filled in no tables and when none is selected.
bool TTipoImportOrdForm::canClose()
{
    // A table import needs a table: the dialog stays until one is chosen
    // or the import is cancelled.
    if (modalResult() == plat::mrOk && Modo() == TModoImportRighe::Tabella && ComboTabella->currentText().isEmpty()) {
        plat::messageDlg(QStringLiteral("Selezionare la tabella da cui importare le righe"), plat::MsgType::Warning,
                         plat::mbOK);
        ComboTabella->setFocus();
        return false;
    }
    return plat::Dialog::canClose();
}

TTipoImportDDTForm::TTipoImportDDTForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TipoImportDDTForm"));
    setCaption(QStringLiteral("Tipo import documento"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    auto* v = new QVBoxLayout(this);
    v->setSizeConstraint(QLayout::SetFixedSize);
    // The position of each item is the number Tipo() returns, so new layouts belong at the end:
    // inserting one earlier would renumber those after it for the callers.
    RadioTipoImport = new TGruppoScelte(QStringLiteral(" Tipo import "),
                                        {QStringLiteral("Formato csv Codice - Estensione - Qta"),
                                         QStringLiteral("Formato csv Codice - Estensione - Qta - Prezzo - Sconto - "
                                                        "Sconto2 - Sconto3"),
                                         QStringLiteral("Formato csv Codice - Estensione - Qta - Seriale")},
                                        {}, this);
    RadioTipoImport->setObjectName(QStringLiteral("RadioTipoImport"));
    // A layout is chosen from the start, so Ok pressed at once answers 0.
    RadioTipoImport->SetItemIndex(0);
    v->addWidget(RadioTipoImport);
    CheckMaiuscolo = new QCheckBox(QStringLiteral("Converti tutto in maiuscolo"), this);
    CheckMaiuscolo->setObjectName(QStringLiteral("CheckMaiuscolo"));
    v->addWidget(CheckMaiuscolo);
    PulsantiConfermaAnnulla(this, v, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel, QStringLiteral("Cancel"),
                            "ButtonCancel");
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
}

} // namespace warf

