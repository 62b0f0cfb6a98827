/*
 * Asks in a modal dialog for a customer code and an optional earliest due date. Typing a code
 * clears the shown name and restarts a 200 ms timer, whose expiry reads the name from CLIENTI; the
 * Enter key and the customer search stop the timer and read at once. OK reads the code once more,
 * so the dialog closes with mrOk only for a customer found at that moment. The date comes
 * prefilled from a stored setting and goes back to it on OK.
 */
#include "accounting/journal/InsolutForm.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Read at opening and written on OK: both uses must keep the same key, or the date typed is no
// longer found the next time.
const QString kParametroData = QStringLiteral("DataInizioScadInsoluti");

} // namespace

// TabX is taken through the accounting module, so moduloContabile must already point to a live
// module when the dialog is made.
TInsolutForm::TInsolutForm(QWidget* owner, TDataModuleContabF** moduloContabile)
    : plat::Dialog(owner), ModuloContabile(moduloContabile), TabX((*moduloContabile)->TabX)
{
    setObjectName(QStringLiteral("InsolutForm"));
    TTabXForm& ctx = **TabX;
    setCaption(QStringLiteral("Registrazione insoluti - Utente: ") + ctx.GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx.Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/RENDIXO.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    setCentredOnScreen(true);

    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ButtonCliente = new QPushButton(QStringLiteral("&Cliente"), this);
    EditCliente = new QLineEdit(this);
    EditCliente->setObjectName(QStringLiteral("EditCliente"));
    EditCliente->setMaxLength(10);
    MemoRagSoc = new QPlainTextEdit(this);
    MemoRagSoc->setObjectName(QStringLiteral("MemoRagSoc"));
    MemoRagSoc->setReadOnly(true);
    // Keeps the Tab key out of the name, which is only shown.
    MemoRagSoc->setFocusPolicy(Qt::NoFocus);
    MemoRagSoc->setFixedHeight(44);
    ButtonDataScadInizio = new QPushButton(QStringLiteral("Data scad. inizio"), this);
    EditDataScadInizio = new TEditData(this);
    EditDataScadInizio->setObjectName(QStringLiteral("EditDataScadInizio"));
    g->addWidget(ButtonCliente, 0, 0);
    g->addWidget(EditCliente, 0, 1);
    g->addWidget(MemoRagSoc, 1, 1);
    g->addWidget(ButtonDataScadInizio, 2, 0);
    g->addWidget(EditDataScadInizio, 2, 1);
    l->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    resize(520, 180);

    TimerCliente = new QTimer(this);
    // Single shot and restarted by each change, so a code typed in one go costs one read: with
    // keys at 0, 100 and 200 ms it runs at 400 ms.
    TimerCliente->setSingleShot(true);
    TimerCliente->setInterval(200);

    connect(ButtonCliente, &QPushButton::clicked, this, plat::guarded([this] { ButtonClienteClick(); }, this));
    connect(ButtonDataScadInizio, &QPushButton::clicked, this,
            plat::guarded([this] { ButtonDataScadInizioClick(); }, this));
    connect(EditCliente, &QLineEdit::textChanged, this, plat::guarded([this] { EditClienteChange(); }, this));
    connect(TimerCliente, &QTimer::timeout, this, plat::guarded([this] { TimerClienteTimer(); }, this));
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    EditCliente->installEventFilter(this);

    // A setting that cannot be read leaves the date empty.
    QString data;
    try {
        data = ctx.ValoreTabX(kParametroData, true).trimmed();
    } catch (const std::exception&) {
        data.clear();
    }
    // The stored text goes in unparsed; ButtonOkClick is the place that checks it as a date.
    EditDataScadInizio->setText(data);
}

// Reads in a short transaction of its own and fills the name only when a row is found. An unknown
// code leaves the box as it is, so it relies on EditClienteChange having emptied it when the text
// changed.
bool TInsolutForm::AgganciaCliente(const QString& codice)
{
    if (codice.isEmpty()) return false;
    TTabXForm& ctx = **TabX;
    TransazioneLettura tr(&ctx.IBDatabase1);
    plat::Statement s(&ctx.IBDatabase1, tr.get());
    s.setSql(QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), codice);
    s.execQuery();
    const bool trovato = !s.eof();
    if (trovato) MemoRagSoc->setPlainText(s.fieldByName(QStringLiteral("RAGSOC")).asString());
    s.close();
    return trovato;
}

void TInsolutForm::ButtonClienteClick()
{
    QString codice;
    (*ModuloContabile)->RicercaCliente(EditCliente->text().trimmed(), codice);
    // An empty result leaves the typed code and its name untouched.
    if (codice.isEmpty()) return;
    EditCliente->setText(codice);
    // A changed text has just started the timer through textChanged; the name is read here at
    // once, so the delayed read is dropped.
    TimerCliente->stop();
    AgganciaCliente(codice);
    EditCliente->setFocus();
}

void TInsolutForm::ButtonDataScadInizioClick() { EditDataScadInizio->setFocus(); }

void TInsolutForm::EditClienteChange()
{
    MemoRagSoc->clear();
    TimerCliente->start();
}

void TInsolutForm::TimerClienteTimer()
{
    TimerCliente->stop();
    const QString codice = EditCliente->text().trimmed();
    if (!codice.isEmpty()) AgganciaCliente(codice);
}

void TInsolutForm::EditClienteKeyUp(int tasto)
{
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return;
    TimerCliente->stop();
    // An empty edit gets this warning too, since AgganciaCliente answers false for it.
    if (!AgganciaCliente(EditCliente->text().trimmed())) Avviso(QStringLiteral("Attenzione: codice cliente non trovato"));
}

void TInsolutForm::ButtonOkClick()
{
    const QString codice = EditCliente->text().trimmed();
    if (codice.isEmpty()) {
        Avviso(QStringLiteral("È necessario impostare un cliente"));
        EditCliente->setFocus();
        return;
    }
    // The delayed read may still be pending: OK pressed 100 ms after the last key would otherwise
    // accept a code nobody has looked up.
    if (!AgganciaCliente(codice)) {
        Avviso(QStringLiteral("Codice cliente non trovato"));
        EditCliente->setFocus();
        return;
    }
    const QString testoData = EditDataScadInizio->text().trimmed();
    // The date is optional. When it is empty nothing is stored and the setting keeps its former
    // value.
    if (!testoData.isEmpty()) {
        QDate data;
        if (!plat::strToDate(testoData, data)) {
            Avviso(QStringLiteral("Data scadenza inizio non valida"));
            EditDataScadInizio->setFocus();
            return;
        }
        // The dialog's answer stands even when the date cannot be remembered.
        if (!(*TabX)->SettaValoreTabX(kParametroData, plat::dateToStr(data), true))
            Avviso(QStringLiteral("Attenzione: non è stato possibile memorizzare la data scadenza inizio"));
    }
    // Set here and not through setButtonModalResult as for Cancel, so that each failed check above
    // can return and leave the dialog open.
    setModalResult(plat::mrOk);
}

bool TInsolutForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditCliente && e->type() == QEvent::KeyRelease) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        // Handlers reached from an event filter have no guarded connection around them, so the
        // guard is applied here. The event itself still goes on to the base class.
        plat::runGuarded([this, tasto] { EditClienteKeyUp(tasto); }, this);
    }
    return plat::Dialog::eventFilter(o, e);
}

} // namespace warf
