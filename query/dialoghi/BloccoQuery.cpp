/*
 * Lets the user lock a query, with or without a six-character key, or unlock it, by editing the
 * rows of its definition. A lock is a row of kind mqBlocco whose condition is empty for a simple
 * lock and holds the hash of the key for a keyed one. The constructor reads the current state from
 * those rows, the check boxes express the wanted one, and OK carries out the single transition
 * between the two. Nothing is written to the definition before OK. Both the definition and the
 * locked flag belong to the caller and are changed in place.
 */
#include "query/dialoghi/BloccoQuery.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/data/MemTable.h"
#include "platform/ui/Messages.h"
#include "query/IBFQuer.h"

namespace warf {

namespace {

const QString kNomeBlocco = QStringLiteral("QUERY BLOCCATA");
const QString kUnion = QStringLiteral("UNION");

void avviso(QWidget* w, const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }

int mostra(plat::MemTable& t) { return t.fieldByName(QStringLiteral("Mostra")).asInteger(); }
QString condizione(plat::MemTable& t) { return t.fieldByName(QStringLiteral("Condizione")).asString(); }

} // namespace

TBloccaQForm::TBloccaQForm(QWidget* owner, bool& bloccata, const QString& ditta, plat::MemTable& definizione)
    : plat::Dialog(owner), bloccata_(bloccata), def_(definizione)
{
    setObjectName(QStringLiteral("TBloccaQForm"));
    setCaption(QStringLiteral("Elaborazione Blocco/Sblocco query - Ditta: ") + ditta);
    setFont(QFont(QStringLiteral("Tahoma")));

    // The lock row decides between the two locked states. When the flag says locked but no such
    // row exists, the state is still a simple lock, and TraformaBloccoSemplice allows for the
    // absent row.
    if (bloccata_ && vaiARigaBlocco()) {
        chiaveMemorizzata_ = condizione(def_);
        StatoCorrente = chiaveMemorizzata_.isEmpty() ? Semplice : ConChiave;
    } else if (bloccata_) {
        StatoCorrente = Semplice;
    }

    auto* l = new QVBoxLayout(this);
    CheckBloccata = new QCheckBox(QStringLiteral("Query bloccata"), this);
    CheckBloccata->setObjectName(QStringLiteral("CheckBloccata"));
    CheckChiave = new QCheckBox(QStringLiteral("Blocco con chiave"), this);
    CheckChiave->setObjectName(QStringLiteral("CheckChiave"));
    l->addWidget(CheckBloccata);
    l->addWidget(CheckChiave);
    PanelChiave = new QWidget(this);
    PanelChiave->setObjectName(QStringLiteral("PanelChiave"));
    auto* lp = new QHBoxLayout(PanelChiave);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(new QLabel(QStringLiteral("Chiave:"), PanelChiave));
    EditChiave = new QLineEdit(PanelChiave);
    EditChiave->setObjectName(QStringLiteral("EditChiave"));
    EditChiave->setMaxLength(6);
    EditChiave->setEchoMode(QLineEdit::Password);
    lp->addWidget(EditChiave);
    ButtonAccetta = new QPushButton(QStringLiteral("&Accetta chiave"), PanelChiave);
    ButtonAccetta->setObjectName(QStringLiteral("ButtonAccetta"));
    lp->addWidget(ButtonAccetta);
    l->addWidget(PanelChiave);
    auto* b = new QHBoxLayout;
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);   // Enter confirms, as in the other dialogs
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    b->addStretch();
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addStretch();
    l->addLayout(b);

    // The controls are set before the signals are connected, so the handlers do not run during
    // setup. With a keyed lock both boxes start disabled: the user must have the key accepted,
    // then clear the key box, and only then can clear the lock box.
    CheckBloccata->setChecked(StatoCorrente != Nessuno);
    CheckBloccata->setEnabled(StatoCorrente != ConChiave);
    CheckChiave->setVisible(StatoCorrente != Nessuno);
    CheckChiave->setChecked(StatoCorrente == ConChiave);
    CheckChiave->setEnabled(StatoCorrente != ConChiave);
    PanelChiave->setVisible(StatoCorrente == ConChiave);

    connect(CheckBloccata, &QCheckBox::toggled, this, [this](bool on) { CheckChiave->setVisible(on); });
    connect(CheckChiave, &QCheckBox::toggled, this, [this](bool on) {
        PanelChiave->setVisible(on);
        // While a key is asked for, the lock box stays ticked and disabled, so a key without a
        // lock cannot be chosen.
        CheckBloccata->setEnabled(!on);
        if (on) EditChiave->setFocus();   // the key is what comes next
    });
    connect(ButtonAccetta, &QPushButton::clicked, this, [this] { EseguiProtetto(this, [this] { AccettaChiaveClick(); }); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { EseguiProtetto(this, [this] { OkClick(); }); });
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    setFixedSize(400, 170);   // wide enough for its caption
}

void TBloccaQForm::CriptaChiave(const QString& chiave, QString& testo)
{
    // Gives 64 lowercase hexadecimal digits. This text is what definitions store, so a change of
    // hash, encoding or letter case would make the keys of queries already locked stop matching.
    testo = QString::fromLatin1(QCryptographicHash::hash(chiave.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool TBloccaQForm::ValidaChiave(const QString& chiave) const
{
    QString t;
    CriptaChiave(chiave, t);
    // The stored key is read once, in the constructor. Without one no key is valid, whatever was
    // typed.
    return !chiaveMemorizzata_.isEmpty() && t == chiaveMemorizzata_;
}

// Returns the message for the first rule broken, or an empty string for a usable key. The empty
// test must come first, because front() needs at least one character. "aaaaaa" is refused, since
// its first character occurs six times, while "aaaaab" counts five and passes.
QString TBloccaQForm::erroreChiave(const QString& chiave)
{
    if (chiave.isEmpty()) return QStringLiteral("Inserire una chiave");
    if (chiave.size() != 6) return QStringLiteral("La chiave inserita deve essere composta da sei caratteri!");
    if (chiave.count(chiave.front()) == 6) return QStringLiteral("Impossibile inserire una chiave con tutti i caratteri uguali!");
    return QString();
}

void TBloccaQForm::AccettaChiaveClick()
{
    const QString chiave = EditChiave->text();
    const QString errore = erroreChiave(chiave);
    if (!errore.isEmpty()) {
        avviso(this, errore);
        return;
    }
    // With no keyed lock in place there is nothing to compare with, so this only tells the user
    // that the key is well formed. The field stays editable, which is why the methods that write a
    // key test it again on OK.
    if (StatoCorrente != ConChiave) {
        ChiaveAccettata = true;
        plat::showMessage(QStringLiteral("Nuova chiave corretta"), this);
        return;
    }
    if (!ValidaChiave(chiave)) {
        avviso(this, QStringLiteral("Chiave Errata"));
        return;
    }
    // The right key only opens the way: the key box can now be cleared, but the lock stays until
    // OK. The field is frozen and given the window's colour to show that it is done.
    ChiaveAccettata = true;
    CheckChiave->setEnabled(true);
    EditChiave->setReadOnly(true);
    QPalette p = EditChiave->palette();
    p.setColor(QPalette::Base, QGuiApplication::palette().color(QPalette::Window));
    EditChiave->setPalette(p);
    ButtonAccetta->setEnabled(false);
}

// On success the lock row is left as the current row, and callers read or edit it straight away.
// On failure the cursor is past the last row.
bool TBloccaQForm::vaiARigaBlocco()
{
    // Blocks added later end with kind-7 rows of condition "UNION"; the lock
    // is the first kind-7 row, which need not be the last row (a chain
    // marker may follow it).
    for (def_.first(); !def_.eof(); def_.next())
        if (mostra(def_) == mqBlocco) return true;
    return false;
}

void TBloccaQForm::scriviCondizioneBlocco(const QString& testo)
{
    if (!vaiARigaBlocco()) return;
    def_.edit();
    def_.fieldByName(QStringLiteral("Condizione")).setValue(testo);
    def_.post();
}

// Closes the gaps left by removed rows. Numbers 1, 2, 4 become 1, 2, 3: ++n runs for every row,
// and only the rows whose number differs are rewritten.
void TBloccaQForm::rinumera()
{
    int n = 0;
    for (def_.first(); !def_.eof(); def_.next()) {
        if (def_.fieldByName(QStringLiteral("Numero")).asInteger() == ++n) continue;
        def_.edit();
        def_.fieldByName(QStringLiteral("Numero")).setValue(n);
        def_.post();
    }
}

bool TBloccaQForm::chiaveInCampoValida() { return erroreChiave(EditChiave->text()).isEmpty(); }

void TBloccaQForm::nonValida() { avviso(this, QStringLiteral("Impossibile proseguire: Chiave non valida")); }

void TBloccaQForm::MettiBloccoSemplice()
{
    def_.last();
    // One more than the number in the last row, or 1 for an empty definition. This relies on the
    // rows being in number order, as rinumera leaves them.
    const int numero = def_.isEmpty() ? 1 : def_.fieldByName(QStringLiteral("Numero")).asInteger() + 1;
    def_.append();
    def_.fieldByName(QStringLiteral("Numero")).setValue(numero);
    def_.fieldByName(QStringLiteral("Nome")).setValue(kNomeBlocco);
    def_.fieldByName(QStringLiteral("Mostra")).setValue(mqBlocco);
    def_.fieldByName(QStringLiteral("Condizione")).setValue(QString());
    def_.post();
    bloccata_ = true;
}

bool TBloccaQForm::MettiBloccoConChiave()
{
    // The key is tested before the row is added, so a refused key leaves the definition as it was.
    if (!chiaveInCampoValida()) return false;
    QString t;
    CriptaChiave(EditChiave->text(), t);
    MettiBloccoSemplice();
    // The row just added is still the current one, so the hash goes into it without a search.
    def_.edit();
    def_.fieldByName(QStringLiteral("Condizione")).setValue(t);
    def_.post();
    return true;
}

void TBloccaQForm::TogliBloccoSemplice()
{
    // The loop moves on only when it keeps a row. After a removal the following row takes its
    // place, and calling next() as well would skip it.
    for (def_.first(); !def_.eof();) {
        if (mostra(def_) == mqBlocco) def_.remove();
        else def_.next();
    }
    rinumera();
    bloccata_ = false;
}

bool TBloccaQForm::TogliBloccoConChiave()
{
    if (!ChiaveAccettata) return false;
    for (def_.first(); !def_.eof();) {
        const QString c = condizione(def_);
        // Takes away only rows whose condition holds a key. The chain markers share the kind but
        // have the condition "UNION", and without this test they would be lost with the lock.
        if (mostra(def_) == mqBlocco && !c.isEmpty() && c != kUnion) def_.remove();
        else def_.next();
    }
    rinumera();
    bloccata_ = false;
    return true;
}

bool TBloccaQForm::TraformaBloccoSemplice()
{
    if (!chiaveInCampoValida()) return false;
    QString t;
    CriptaChiave(EditChiave->text(), t);
    // No lock row although the query counts as locked: one is added with the key.
    if (!vaiARigaBlocco()) return MettiBloccoConChiave();
    if (condizione(def_).isEmpty()) scriviCondizioneBlocco(t);
    bloccata_ = true;
    return true;
}

bool TBloccaQForm::TraformaBloccoConChiave()
{
    // ChiaveAccettata is set only after the typed key matched the stored one, since this method
    // runs only from the keyed state. The row stays and its condition is emptied, which turns it
    // into a simple lock.
    if (!ChiaveAccettata) return false;
    if (vaiARigaBlocco() && !condizione(def_).isEmpty()) scriviCondizioneBlocco(QString());
    bloccata_ = true;
    return true;
}

void TBloccaQForm::OkClick()
{
    // The lock box is read first, because the key box may be hidden and then has no say.
    const Stato obiettivo = !CheckBloccata->isChecked() ? Nessuno : CheckChiave->isChecked() ? ConChiave : Semplice;
    bool ok = true;
    // With nothing changed the definition is not touched and the dialog still closes with OK.
    if (obiettivo != StatoCorrente) {
        // Each transition moves the cursor, so the caller's position is kept here and restored
        // below. The row it marks may be one of those removed, hence the validity test.
        const plat::Dataset::Bookmark b = def_.bookmark();
        switch (StatoCorrente) {
        case Nessuno:
            if (obiettivo == Semplice) MettiBloccoSemplice();
            else ok = MettiBloccoConChiave();
            break;
        case Semplice:
            if (obiettivo == Nessuno) TogliBloccoSemplice();
            else ok = TraformaBloccoSemplice();
            break;
        case ConChiave:
            ok = obiettivo == Nessuno ? TogliBloccoConChiave() : TraformaBloccoConChiave();
            break;
        }
        if (def_.bookmarkValid(b)) def_.gotoBookmark(b);
    }
    // The transitions that can fail test the key before they write, so closing as cancelled leaves
    // both the rows and the flag unchanged.
    if (!ok) {
        nonValida();
        setModalResult(plat::mrCancel);
        return;
    }
    setModalResult(plat::mrOk);
}

} // namespace warf
