/*
 * Builds the dialog that collects the codes and the supplier for a copy of a price-list row, and
 * lets it close with OK once the input passes its checks. The constructor creates the widgets and
 * loads the description of LISTINO's columns into colonne_. The confirm button takes the trimmed
 * edits from Scelte and tests them against colonne_ before it accepts. No row of LISTINO is
 * written here: the choices are handed over through Scelte.
 */
#include "pricelists/window/ListinoDuplicaForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// This caps what can be typed; whether a value fits its column is a separate check, made in
// BitBtnOkClick against colonne_.
constexpr int kLunghezzaCodici = 20;
const QChar kAccentoAcuto(0x00B4);

// An edit of a code: up to 20 characters, a quote typed or pasted shown as
// "´" at once (the way the code is stored and searched).
QLineEdit* campoCodice(QWidget* parent, const char* nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(kLunghezzaCodici);
    e->setMinimumWidth(180);
    // textEdited fires for the user's changes and not for setText, so the replacement below does
    // not call this handler again. For the same reason, text set by the program has to be
    // converted where it is set.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (!t.contains(QLatin1Char('\''))) return;
        // setText moves the cursor to the end of the edit, so the position is saved and put back.
        // It stays valid because one character replaces one: "D'A" with the cursor at 2 becomes
        // "D´A" with the cursor still at 2.
        const int pos = e->cursorPosition();
        e->setText(QString(t).replace(QLatin1Char('\''), kAccentoAcuto));
        e->setCursorPosition(pos);
    });
    return e;
}

} // namespace

// The dialog also works without a module, a context or a connected price-list archive: the column
// checks then have no column data to rest on, and the rest behaves the same. Both module pointers
// are borrowed and are not deleted here.
TListinoDuplicaForm::TListinoDuplicaForm(QWidget* owner, TDataModuleWarf* modulo, TDataModuleAzinel* azinel)
    : plat::Dialog(owner), modulo_(modulo), azinel_(azinel)
{
    setObjectName(QStringLiteral("ListinoDuplicaForm"));
    setCaption(QStringLiteral("Duplica listino"));
    // A fixed single border with the system menu alone.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setCentredOnScreen(true);
    QFont f = font();
    f.setFamily(QStringLiteral("Tahoma"));
    setFont(f);

    EditCodice1 = campoCodice(this, "EditCodice1");
    EditCodice2 = campoCodice(this, "EditCodice2");
    EditCodice3 = campoCodice(this, "EditCodice3");
    EditCodFornitore = campoCodice(this, "EditCodFornitore");
    ButtonCodice1 = EtichettaPulsante(QStringLiteral("Codice 1"), EditCodice1, this);
    ButtonCodice2 = EtichettaPulsante(QStringLiteral("Codice 2"), EditCodice2, this);
    ButtonCodice3 = EtichettaPulsante(QStringLiteral("Codice 3"), EditCodice3, this);
    ButtonCodFornitore = new QPushButton(QStringLiteral("Codice fornitore"), this);
    // Without a focus policy a click on this button does not take the keyboard focus away from the
    // edit in use.
    ButtonCodFornitore->setFocusPolicy(Qt::NoFocus);
    ButtonCodice1->setObjectName(QStringLiteral("ButtonCodice1"));
    ButtonCodice2->setObjectName(QStringLiteral("ButtonCodice2"));
    ButtonCodice3->setObjectName(QStringLiteral("ButtonCodice3"));
    ButtonCodFornitore->setObjectName(QStringLiteral("ButtonCodFornitore"));

    CheckBoxNoDataFineVal = new QCheckBox(QStringLiteral("Non impostare data fine validità automaticamente"), this);
    CheckBoxNoDataFineVal->setObjectName(QStringLiteral("CheckBoxNoDataFineVal"));
    ButtonHelpDataFineVal = new QPushButton(QStringLiteral("?"), this);
    ButtonHelpDataFineVal->setObjectName(QStringLiteral("ButtonHelpDataFineVal"));
    ButtonHelpDataFineVal->setFixedWidth(28);
    // A push button in a dialog is auto-default unless told otherwise, and would take over Enter
    // while it has the focus. This keeps Enter for the confirm button.
    ButtonHelpDataFineVal->setAutoDefault(false);

    auto* g = new QGridLayout;
    g->addWidget(ButtonCodice1, 0, 0);
    g->addWidget(EditCodice1, 0, 1);
    g->addWidget(ButtonCodice2, 1, 0);
    g->addWidget(EditCodice2, 1, 1);
    g->addWidget(ButtonCodice3, 2, 0);
    g->addWidget(EditCodice3, 2, 1);
    g->addWidget(ButtonCodFornitore, 3, 0);
    g->addWidget(EditCodFornitore, 3, 1);
    auto* riga = new QHBoxLayout;
    riga->addWidget(CheckBoxNoDataFineVal);
    riga->addWidget(ButtonHelpDataFineVal);
    riga->addStretch();

    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(riga);
    l->addLayout(plat::RigaConfermaAnnulla(this, BitBtnOk, BitBtnCancel, QStringLiteral("Duplica"),
                                           QStringLiteral("Annulla")));
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    // The layout fixes the dialog at its size hint, so it follows the fonts and labels and the
    // user cannot resize it.
    l->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(EditCodice1, EditCodice2);
    setTabOrder(EditCodice2, EditCodice3);
    setTabOrder(EditCodice3, EditCodFornitore);
    setTabOrder(EditCodFornitore, CheckBoxNoDataFineVal);

    connect(BitBtnOk, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { BitBtnOkClick(); }); });
    connect(ButtonCodFornitore, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { ButtonCodFornitoreClick(); }); });
    connect(ButtonHelpDataFineVal, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { ButtonHelpDataFineValClick(); }); });

    // The columns the values go into: a value too long for its column is
    // named before anything is written.
    colonne_.SettaEtichetta(QStringLiteral("CODICE"), QStringLiteral("Codice 1"));
    colonne_.SettaEtichetta(QStringLiteral("CODICEART2"), QStringLiteral("Codice 2"));
    colonne_.SettaEtichetta(QStringLiteral("CODICEART3"), QStringLiteral("Codice 3"));
    colonne_.SettaEtichetta(QStringLiteral("CODICEFORN"), QStringLiteral("Codice fornitore"));
    TTabXForm* ctx = modulo_ ? modulo_->Contesto() : nullptr;
    if (ctx && ctx->IBDatabase2.connected()) {
        try {
            // The column data is read in a local transaction that ends at once, so the dialog
            // keeps none open on the archive while the user types.
            plat::Transaction tr(&ctx->IBDatabase2);
            tr.start();
            colonne_.Carica(ctx->IBDatabase2, tr, QStringLiteral("LISTINO"));
            tr.commit();
        } catch (const std::exception&) {
            // Unchecked then: the engine refuses what does not fit.
        }
    }
}

// Blanks around a value are dropped and inner ones kept: "  A 12 " gives "A 12", and a field
// holding only blanks gives an empty string, which BitBtnOkClick counts as not filled.
TScelteDuplicazione TListinoDuplicaForm::Scelte() const
{
    TScelteDuplicazione s;
    s.Codice1 = EditCodice1->text().trimmed();
    s.Codice2 = EditCodice2->text().trimmed();
    s.Codice3 = EditCodice3->text().trimmed();
    s.Fornitore = EditCodFornitore->text().trimmed();
    s.NoDataFineVal = CheckBoxNoDataFineVal->isChecked();
    return s;
}

void TListinoDuplicaForm::showEvent(QShowEvent* e)
{
    plat::Dialog::showEvent(e);
    EditCodice1->setFocus();
    EditCodice1->selectAll();
}

// The supplier alone is not enough: one of the three article codes must be filled. The dialog
// stays open at the first problem found, with the focus on the edit to correct, and accept is
// reached after all the checks pass.
void TListinoDuplicaForm::BitBtnOkClick()
{
    const TScelteDuplicazione s = Scelte();
    if (s.Codice1.isEmpty() && s.Codice2.isEmpty() && s.Codice3.isEmpty()) {
        plat::messageDlg(QStringLiteral("Specificare almeno un codice"), plat::MsgType::Warning, plat::mbOK);
        EditCodice1->setFocus();
        return;
    }
    // An empty field goes to the column check as a null value, not as an empty text, since it
    // means that nothing was typed for that column.
    auto valore = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    const std::pair<QLineEdit*, std::pair<QString, QVariant>> campi[] = {
        {EditCodice1, {QStringLiteral("CODICE"), valore(s.Codice1)}},
        {EditCodice2, {QStringLiteral("CODICEART2"), valore(s.Codice2)}},
        {EditCodice3, {QStringLiteral("CODICEART3"), valore(s.Codice3)}},
        {EditCodFornitore, {QStringLiteral("CODICEFORN"), valore(s.Fornitore)}},
    };
    // The pairs are checked in the order of the edits on screen, and one message is shown at a
    // time: with Codice 2 and the supplier both refused, the user first hears of Codice 2.
    for (const auto& [edit, colonna] : campi) {
        const QString avviso = colonne_.Controlla(colonna.first, colonna.second);
        if (avviso.isEmpty()) continue;
        plat::messageDlg(avviso, plat::MsgType::Warning, plat::mbOK);
        edit->setFocus();
        edit->selectAll();
        return;
    }
    accept();
}

// The look-up starts from the text now in the edit and gives its answer back in the same variable.
// A false result or an exception leaves the edit as it was, and the focus returns to it in every
// case.
void TListinoDuplicaForm::ButtonCodFornitoreClick()
{
    TRichiestaApertura richiesta;
    richiesta.SlotContesto = modulo_ ? modulo_->SlotContesto : nullptr;
    richiesta.SlotModulo = nullptr;
    richiesta.Padre = this;
    QString codice = EditCodFornitore->text();
    try {
        // The text set here does not pass through the textEdited handler, so quotes in the answer
        // are turned into "´" explicitly.
        if (CercaFornitore(richiesta, azinel_, codice))
            EditCodFornitore->setText(QString(codice).replace(QLatin1Char('\''), kAccentoAcuto));
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())),
                         plat::MsgType::Error, plat::mbOK);
    }
    EditCodFornitore->setFocus();
}

// The rule told to the user is not applied in this dialog, which just passes on the state of the
// check box in NoDataFineVal.
void TListinoDuplicaForm::ButtonHelpDataFineValClick()
{
    plat::showMessage(QStringLiteral("La data fine validità viene impostata automaticamente solamente quando si "
                                     "duplica un articolo con stesso cod. fornitore e codice1"),
                      this);
}

} // namespace warf
