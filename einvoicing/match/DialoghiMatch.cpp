/*
 * Builds the three dialogs and, in the third, keeps unit price, discounted price and amount in
 * step. There an event filter records the last focused editable edit in attivo_ and calls
 * Ricalcola when the focus leaves it; the buttons call Ricalcola on the same edit. Ricalcola
 * compares the text with its Ultimo copy, computes in Valori and lets a mostraDa method rewrite
 * the other two edits together with their copies. An accepted dialog leaves its result in its
 * controls.
 */
#include "einvoicing/match/DialoghiMatch.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

void aspettoDialogo(plat::Dialog* d, const QString& titolo, const QString& icona)
{
    d->setCaption(titolo);
    // CustomizeWindowHint drops the default title bar buttons, so the bar shows the title without
    // a close button.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    d->setCentredOnScreen(true);
    if (!icona.isEmpty()) d->setIconFile(icona);
}

} // namespace

// ---------------------------------------------------------------- status

TMatchFattureStatusForm::TMatchFattureStatusForm(QWidget* owner, const QString& icona) : plat::Dialog(owner)
{
    aspettoDialogo(this, QStringLiteral("Assegna status match"), icona);
    auto* l = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    ButtonStatus = new QPushButton(QStringLiteral("Status"), this);
    // Without focus of its own, the button acts as a label that sends the focus to the combo.
    ButtonStatus->setFocusPolicy(Qt::NoFocus);
    ComboStatus = new QComboBox(this);
    ComboStatus->setObjectName(QStringLiteral("ComboStatus"));
    // The first item, FULL, stays current until other code selects a different one.
    ComboStatus->addItems({QStringLiteral("FULL"), QStringLiteral("PART"), QStringLiteral("NULL"), QStringLiteral("ERR")});
    riga->addWidget(ButtonStatus);
    riga->addWidget(ComboStatus, 1);
    l->addLayout(riga);
    // ButtonOk gets its value in this call, so its connect has to follow.
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    connect(ButtonStatus, &QPushButton::clicked, ComboStatus, [this] { ComboStatus->setFocus(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { accept(); });
    setMinimumWidth(300);
}

TMatchFattureAnnStatusForm::TMatchFattureAnnStatusForm(QWidget* owner, const QString& icona) : plat::Dialog(owner)
{
    aspettoDialogo(this, QStringLiteral("Annullamento status match"), icona);
    auto* l = new QVBoxLayout(this);
    auto* gruppo = new QGroupBox(QStringLiteral("Tipo annullamento status match"), this);
    auto* g = new QGridLayout(gruppo);
    // The position of a text is its TAnnullamentoMatch value, which Opzione() casts back: index 2,
    // "Solo riga fatt.", is RigaFatt. Texts and enum must change order together.
    const char* voci[] = {"Tutto", "Solo riga fatt. e riga coll. corrente", "Solo riga fatt.", "Solo riga coll."};
    for (int i = 0; i < 4; ++i) {
        RadioTipoAnnStatus[i] = new QRadioButton(QString::fromUtf8(voci[i]), gruppo);
        // Two columns, filled column by column.
        g->addWidget(RadioTipoAnnStatus[i], i % 2, i / 2);
    }
    // Radio buttons of one parent exclude each other, so with one checked here a click cannot
    // leave the group without a choice.
    RadioTipoAnnStatus[0]->setChecked(true);
    l->addWidget(gruppo);
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { accept(); });
}

TAnnullamentoMatch TMatchFattureAnnStatusForm::Opzione() const
{
    for (int i = 0; i < 4; ++i)
        if (RadioTipoAnnStatus[i]->isChecked()) return TAnnullamentoMatch(i);
    return TAnnullamentoMatch::Tutto;
}

// ---------------------------------------------------------------- value

TMultivalDocForm::TMultivalDocForm(QWidget* owner, double sconto1, double sconto2, double sconto3, double quantita,
                                   double importo, quint8 decimali)
    : plat::Dialog(owner), Decimali(decimali)
{
    aspettoDialogo(this, QStringLiteral("Assegna valore"), QString());
    // Discounts and quantity must be in Valori before DaImporto runs below, since the prices are
    // derived from them.
    Valori.Sconto1 = sconto1;
    Valori.Sconto2 = sconto2;
    Valori.Sconto3 = sconto3;
    Valori.Quantita = quantita;

    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Adds one column, title button above its edit. `edit` refers to the member pointer, so the
    // call also sets the member; only modifiable edits get the event filter and so take part in
    // the recomputation.
    auto colonna = [&](int c, const QString& titolo, QLineEdit*& edit, const char* nome, bool modificabile) {
        auto* b = new QPushButton(titolo, this);
        b->setFocusPolicy(Qt::NoFocus);
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(nome));
        edit->setReadOnly(!modificabile);
        edit->setAlignment(Qt::AlignRight);
        if (modificabile) {
            // The click handler outlives this call, so it captures a copy of the pointer and not
            // the reference parameter.
            QLineEdit* e = edit;
            connect(b, &QPushButton::clicked, e, [e] { e->setFocus(); });
            PuntoInVirgola(edit);
            edit->installEventFilter(this);
        }
        g->addWidget(b, 0, c);
        g->addWidget(edit, 1, c);
        return b;
    };
    ButtonPrezzoUnitario = colonna(0, QStringLiteral("Prezzo unitario"), EditPrezzoUnitario, "EditPrezzoUnitario", true);
    colonna(1, QStringLiteral("% Sc.1"), EditSc1, "EditSc1", false);
    colonna(2, QStringLiteral("% Sc.2"), EditSc2, "EditSc2", false);
    colonna(3, QStringLiteral("% Sc.3"), EditSc3, "EditSc3", false);
    ButtonPrezzoScontato = colonna(4, QStringLiteral("Prezzo scontato"), EditPrezzoScontato, "EditPrezzoScontato", true);
    colonna(5, QString::fromUtf8("Quantità"), EditQuantita, "EditQuantita", false);
    ButtonImporto = colonna(6, QStringLiteral("Importo"), EditImporto, "EditImporto", true);
    l->addLayout(g);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    auto pulsante = [&](const QString& testo) {
        auto* b = new QPushButton(testo, this);
        // The commands work on the edit that had the focus.
        b->setFocusPolicy(Qt::NoFocus);
        comandi->addWidget(b);
        return b;
    };
    ButtonRicalcola = pulsante(QStringLiteral("Ricalcola"));
    ButtonAggiorna = pulsante(QStringLiteral("Aggiorna e chiudi"));
    ButtonAnnulla = pulsante(QStringLiteral("Annulla e chiudi"));
    l->addLayout(comandi);
    connect(ButtonRicalcola, &QPushButton::clicked, this, plat::guarded([this] { ButtonRicalcolaClick(); }, this));
    connect(ButtonAggiorna, &QPushButton::clicked, this, plat::guarded([this] { ButtonAggiornaClick(); }, this));
    connect(ButtonAnnulla, &QPushButton::clicked, this, [this] { reject(); });

    EditSc1->setText(FormattaValore(sconto1, 2));
    EditSc2->setText(FormattaValore(sconto2, 2));
    EditSc3->setText(FormattaValore(sconto3, 2));
    EditQuantita->setText(plat::floatToStr(quantita));
    // Unit and discounted price from the row's amount.
    EditImporto->setText(FormattaValore(importo, Decimali));
    // With the copy equal to the text, leaving the untouched amount recomputes nothing. DaImporto
    // below gets the amount as passed, not the rounded text.
    UltimoImporto = EditImporto->text();
    Valori.DaImporto(importo);
    mostraDaImporto();
    // The dialog is not shown yet, so no FocusIn has arrived; setting the edit here gives the
    // buttons one to work on from the start.
    attivo_ = EditPrezzoUnitario;
    EditPrezzoUnitario->setFocus();
}

bool TMultivalDocForm::eventFilter(QObject* watched, QEvent* e)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && (edit == EditPrezzoUnitario || edit == EditPrezzoScontato || edit == EditImporto)) {
        if (e->type() == QEvent::FocusIn) attivo_ = edit;
        else if (e->type() == QEvent::FocusOut) {
            // Qt does not support exceptions that leave an event handler, so none may pass this
            // point.
            try {
                Ricalcola(edit);
            } catch (...) {
            }
        }
    }
    return plat::Dialog::eventFilter(watched, e);
}

// Leaves the edit the user typed in as it is. The copies are taken from the rewritten edits, so
// that leaving those later does not count as a new entry.
void TMultivalDocForm::mostraDaPrezzoUnitario()
{
    EditPrezzoScontato->setText(plat::floatToStr(Valori.PrezzoScontato));
    EditImporto->setText(FormattaValore(Valori.Importo, Decimali));
    UltimoPrezzoScontato = EditPrezzoScontato->text();
    UltimoImporto = EditImporto->text();
}

void TMultivalDocForm::mostraDaPrezzoScontato()
{
    EditPrezzoUnitario->setText(FormattaValore(Valori.PrezzoUnitario, Decimali));
    EditImporto->setText(FormattaValore(Valori.Importo, Decimali));
    UltimoPrezzoUnitario = EditPrezzoUnitario->text();
    UltimoImporto = EditImporto->text();
}

void TMultivalDocForm::mostraDaImporto()
{
    EditPrezzoScontato->setText(plat::floatToStr(Valori.PrezzoScontato));
    EditPrezzoUnitario->setText(FormattaValore(Valori.PrezzoUnitario, Decimali));
    UltimoPrezzoScontato = EditPrezzoScontato->text();
    UltimoPrezzoUnitario = EditPrezzoUnitario->text();
}

// Returns true also when there is nothing to do, for an unchanged text or an edit that is not one
// of the three.
bool TMultivalDocForm::Ricalcola(QLineEdit* edit)
{
    QString* ultimo = edit == EditPrezzoUnitario   ? &UltimoPrezzoUnitario
                      : edit == EditPrezzoScontato ? &UltimoPrezzoScontato
                      : edit == EditImporto        ? &UltimoImporto
                                                   : nullptr;
    if (!ultimo || edit->text() == *ultimo) return true;
    *ultimo = edit->text();
    double valore = 0;
    // Infinity and NaN are refused as well, since they would spread to the other two values.
    const bool ok = plat::strToFloat(edit->text().trimmed(), valore) && std::isfinite(valore);
    if (!ok) {
        valore = 0;
        Avviso(edit == EditPrezzoUnitario   ? QStringLiteral("Prezzo unitario non valido")
               : edit == EditPrezzoScontato ? QStringLiteral("Prezzo scontato non valido")
                                            : QStringLiteral("Importo non valido"));
    }
    if (edit == EditPrezzoUnitario) {
        Valori.DaPrezzoUnitario(valore);
        mostraDaPrezzoUnitario();
    } else if (edit == EditPrezzoScontato) {
        Valori.DaPrezzoScontato(valore);
        mostraDaPrezzoScontato();
    } else {
        Valori.DaImporto(valore);
        mostraDaImporto();
    }
    return ok;
}

// The button takes no focus, so its click causes no FocusOut and the typed text is still waiting
// to be computed.
void TMultivalDocForm::ButtonRicalcolaClick()
{
    if (attivo_) Ricalcola(attivo_);
}

bool TMultivalDocForm::PrezzoUnitario(double& valore) const
{
    return plat::strToFloat(EditPrezzoUnitario->text().trimmed(), valore) && std::isfinite(valore);
}

void TMultivalDocForm::ButtonAggiornaClick()
{
    if (!attivo_) return;
    // A value refused just now keeps the dialog open, as does a unit price
    // that is not a number.
    if (!Ricalcola(attivo_)) return;
    // Checked after Ricalcola, which may just have rewritten the unit price from one of the other
    // edits.
    double u = 0;
    if (!PrezzoUnitario(u)) {
        Avviso(QStringLiteral("Prezzo unitario non valido"));
        return;
    }
    accept();
}

} // namespace warf
