/*
 * Shows six stored settings as rows of button, edit field and, for four of them, a read-only
 * description looked up in the database. The row index ties everything together: the same number
 * selects the stored key, the caption, the widgets and the timer. Loading fills the fields and
 * decodes the codes at once, while later edits decode through a per-row timer. The search buttons
 * just put a code in its field, and the field's change signal does the rest. Ok writes the six
 * values back in row order and closes the window.
 */
#include "inventory/repositioning/ImpoInventarioRiposizForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "inventory/repositioning/Riposizionamento.h"
#include "inventory/windows/ImpoInventarioForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Each setting's caption and how its code is decoded (empty: no decode).
struct Campo {
    const char* caption;
    // The query must take one parameter named C and return the description in its first column. A
    // null pointer here also means that the row gets no description field and no timer.
    const char* decodifica;
    int lunghezza;   // 0: no limit
};
// The order must match ChiaviRiposiz, and other code relies on it by number: the searches use rows
// 2 and 3 for the causals, 4 for the customer and 5 for the supplier. Moving a row means changing
// those as well.
const Campo kCampi[6] = {
    {"Nome riposizionamento", nullptr, 50},
    {"Nome rettifiche riposizionamento", nullptr, 30},
    {"Causale rettifiche decremento", "SELECT DESCRIZIONE FROM CAUMAG1 WHERE CODICE = :C", 0},
    {"Causale rettifiche incremento", "SELECT DESCRIZIONE FROM CAUMAG1 WHERE CODICE = :C", 0},
    {"&Cliente rettifiche decremento", "SELECT RAGSOC FROM CLIENTI WHERE CODICE = :C", 0},
    {"&Fornitore rettifiche incremento", "SELECT RAGSOC FROM FORNITO WHERE CODICE = :C", 0},
};

} // namespace

TImpoInventarioRiposizForm::TImpoInventarioRiposizForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TImpoInventarioRiposizForm"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        const QString chiave = QString::fromLatin1(ChiaviRiposiz[i]);
        Pulsanti[i] = new QPushButton(QString::fromUtf8(kCampi[i].caption), this);
        Pulsanti[i]->setObjectName(QStringLiteral("Button") + chiave);
        Edit[i] = new QLineEdit(this);
        Edit[i]->setObjectName(QStringLiteral("Edit") + chiave);
        // Qt applies the limit to setText too, so a stored name longer than this is cut when it is
        // loaded.
        if (kCampi[i].lunghezza > 0) Edit[i]->setMaxLength(kCampi[i].lunghezza);
        g->addWidget(Pulsanti[i], i, 0);
        // The names take the room the codes leave to their descriptions.
        g->addWidget(Edit[i], i, 1, 1, kCampi[i].decodifica ? 1 : 2);
        // The pointer arrays have no initial value, and Decodifica and Inizializzazione test this
        // entry for null to recognise rows without a description.
        Descrizioni[i] = nullptr;
        if (kCampi[i].decodifica) {
            Descrizioni[i] = new QLineEdit(this);
            Descrizioni[i]->setObjectName(QStringLiteral("EditDescr") + chiave);
            Descrizioni[i]->setReadOnly(true);
            Descrizioni[i]->setFocusPolicy(Qt::NoFocus);
            Descrizioni[i]->setMinimumWidth(220);
            g->addWidget(Descrizioni[i], i, 2);
            // The decode runs 400 ms after the last change.
            Timer[i].setSingleShot(true);
            Timer[i].setInterval(400);
            QLineEdit* descr = Descrizioni[i];
            QTimer* t = &Timer[i];
            // Clearing at once keeps an old description from standing beside a new code. start()
            // restarts a running timer, so changes at 0, 100 and 200 ms lead to a single query at
            // about 600 ms.
            connect(Edit[i], &QLineEdit::textChanged, this, [descr, t] {
                descr->clear();
                t->start();
            });
            // Handlers that reach the database or open a search go through plat::guarded; those
            // that just move the focus or close the window are plain lambdas.
            connect(&Timer[i], &QTimer::timeout, this, plat::guarded([this, i] { Decodifica(i); }, this));
        }
    }
    g->setColumnStretch(2, 1);
    v->addLayout(g);
    v->addStretch(1);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    barra->addWidget(ButtonOk);
    barra->addWidget(ButtonCancel);
    v->addLayout(barra);

    connect(Pulsanti[0], &QPushButton::clicked, this, [this] { Edit[0]->setFocus(); });
    connect(Pulsanti[1], &QPushButton::clicked, this, [this] { Edit[1]->setFocus(); });
    connect(Pulsanti[2], &QPushButton::clicked, this, plat::guarded([this] { CercaCausale(2); }, this));
    connect(Pulsanti[3], &QPushButton::clicked, this, plat::guarded([this] { CercaCausale(3); }, this));
    connect(Pulsanti[4], &QPushButton::clicked, this, plat::guarded([this] { CercaCliente(); }, this));
    connect(Pulsanti[5], &QPushButton::clicked, this, plat::guarded([this] { CercaFornitore(); }, this));
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
    ComandiScrittura({ButtonOk});
    setKeyPreview(true);
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { close(); });
    // Comes last because it writes to the fields, descriptions and timers built above.
    Inizializzazione();
}

// The cast is unchecked: the window must be opened with a TDataModuleWarf in its slot, as the
// exported openers do.
TDataModuleWarf* TImpoInventarioRiposizForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TImpoInventarioRiposizForm::DisabilitaEditazione()
{
    // The settings are shown as stored: nothing to type, nothing to search.
    for (int i = 0; i < 6; ++i) {
        Edit[i]->setReadOnly(true);
        // Buttons 0 and 1 stay enabled because they merely move the focus to their field; from 2
        // on they open a search that would change the code.
        if (i >= 2) Pulsanti[i]->setEnabled(false);
    }
}

void TImpoInventarioRiposizForm::Inizializzazione()
{
    setIconFile(Contesto()->GetV(QStringLiteral("BinDir")) + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Impostazioni riposizionamento"));
    for (int i = 0; i < 6; ++i) {
        Edit[i]->setText(DM()->ValoreTabX(QString::fromLatin1(ChiaviRiposiz[i]), false));
        Edit[i]->setCursorPosition(0);
        if (Descrizioni[i]) {
            // The setText above has fired textChanged and started the timer if the text changed.
            // Stopping it and decoding directly shows the description immediately and avoids a
            // second, identical query 400 ms later.
            Timer[i].stop();
            Decodifica(i);
        }
    }
}

// Reads the code as it stands when called and looks it up in a short transaction of its own. An
// empty code skips the database, and an empty, unknown or null result leaves the description
// blank.
void TImpoInventarioRiposizForm::Decodifica(int indice)
{
    if (!Descrizioni[indice]) return;
    const QString codice = Edit[indice]->text();
    QString testo;
    if (!codice.isEmpty()) {
        plat::Database& db = Contesto()->IBDatabase1;
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement s(&db, &tr);
        // The code is bound as a parameter, so quotes or other characters typed in the field
        // cannot alter the statement.
        ImpostaIstruzione(s, QString::fromLatin1(kCampi[indice].decodifica), {{QStringLiteral("C"), codice}});
        s.execQuery();
        if (!s.eof() && !s.field(0).isNull()) testo = s.field(0).asString();
        s.close();
        tr.commit();
    }
    Descrizioni[indice]->setText(testo);
    Descrizioni[indice]->setCursorPosition(0);
}

void TImpoInventarioRiposizForm::CercaCausale(int indice) { CercaCausaleRettifica(DM(), Contesto(), Edit[indice]); }

void TImpoInventarioRiposizForm::CercaCliente()
{
    TRichiestaApertura r;
    r.SlotContesto = SlotDataModule ? (*SlotDataModule)->SlotContesto : nullptr;
    r.Padre = this;
    QString codice;
    // When a code is chosen, setText triggers the same delayed decode as typing. If ScegliCodice
    // returns false the field is left as it was.
    if (ScegliCodice(Finestre::RicercaCliente, r, codice)) Edit[4]->setText(codice);
}

void TImpoInventarioRiposizForm::CercaFornitore()
{
    TRichiestaApertura r;
    r.SlotContesto = SlotDataModule ? (*SlotDataModule)->SlotContesto : nullptr;
    r.Padre = this;
    QString codice;
    if (ScegliCodice(Finestre::RicercaFornitore, r, codice)) Edit[5]->setText(codice);
}

void TImpoInventarioRiposizForm::ButtonOkClick()
{
    // Checked here as well as through ComandiScrittura because Enter reaches this method through
    // keyPressed, without passing by the button.
    if (!ModificaConsentita()) return;
    // Saved as typed, without checking that the codes exist.
    for (int i = 0; i < 6; ++i)
        if (!DM()->SettaValoreTabX(QString::fromLatin1(ChiaviRiposiz[i]), Edit[i]->text(), false)) {
            plat::messageDlg(QStringLiteral("Errore interno durante il salvataggio dei parametri"), plat::MsgType::Error,
                             plat::mbOK);
            return;
        }
    close();
}

bool TImpoInventarioRiposizForm::keyPressed(QKeyEvent* e)
{
    // The keypad's Enter carries KeypadModifier, so that flag is masked out. Any other modifier,
    // as in Ctrl+Enter or Shift+Escape, leaves the key unhandled here.
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    if (e->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    // With a button focused, Enter is left to that button; otherwise pressing it on Cancel would
    // save the settings.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())) {
        plat::runGuarded([this] { ButtonOkClick(); }, this);
        return true;
    }
    return false;
}

} // namespace warf
