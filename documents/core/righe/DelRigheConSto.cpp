/*
 * Asks the user to confirm a row deletion and to give a cause that exists in CAUSALIELIMINAZIONE.
 * A cause proposed, typed or picked from the search lands in EditCausale, whose change signal
 * restarts a short timer that looks up the description. The Si button runs the checks and closes
 * with mrYes when they pass. A derived dialog adds two check boxes and joins those checks through
 * ScelteValide. ConfermaEliminazioneConCausale wraps the exchange: it proposes the stored cause
 * before showing the dialog and stores the new one after a yes.
 */
#include "documents/core/righe/DelRigheConSto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
} // namespace

// The slot is dereferenced in the initialiser list, so it must already hold a module. The dialog
// keeps plain pointers to the module and its context, and both must outlive it.
TDelRigheConStoForm::TDelRigheConStoForm(QWidget* owner, TDataModuleLert** slotModulo)
    : plat::Dialog(owner), ctx_((*slotModulo)->Contesto()), dm_(*slotModulo)
{
    setObjectName(QStringLiteral("DelRigheConStoForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCaption(QStringLiteral("Conferma eliminazione"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    auto* v = new QVBoxLayout(this);
    corpo_ = v;
    // The fixed-size constraint makes the window follow the layout's size hint, so it grows by
    // itself when a derived dialog inserts widgets.
    v->setSizeConstraint(QLayout::SetFixedSize);
    LabelConferma = new QLabel(QStringLiteral("Confermare l'eliminazione?"), this);
    QFont f = LabelConferma->font();
    f.setBold(true);
    LabelConferma->setFont(f);
    v->addWidget(LabelConferma, 0, Qt::AlignHCenter);
    EditCausale = new QLineEdit(this);
    EditCausale->setObjectName(QStringLiteral("EditCausale"));
    EditCausale->setMaximumWidth(110);
    EditDescrizione = new QLineEdit(this);
    EditDescrizione->setObjectName(QStringLiteral("EditDescrizione"));
    EditDescrizione->setReadOnly(true);
    EditDescrizione->setFocusPolicy(Qt::NoFocus);
    EditDescrizione->setMinimumWidth(260);
    ButtonCausale = EtichettaPulsante(QStringLiteral("&Causale"), nullptr, this);
    ButtonCausale->setObjectName(QStringLiteral("ButtonCausale"));
    auto* g = new QGridLayout;
    g->addWidget(ButtonCausale, 0, 0);
    g->addWidget(EditCausale, 1, 0);
    g->addWidget(EditDescrizione, 1, 1);
    v->addLayout(g);
    auto* b = new QHBoxLayout;
    ButtonSi = PulsanteDialogo(this, QStringLiteral("Si"), "ButtonSi", true);
    ButtonNo = PulsanteDialogo(this, QStringLiteral("No"), "ButtonNo", false);
    b->addStretch(1);
    b->addWidget(ButtonSi);
    b->addWidget(ButtonNo);
    b->addStretch(1);
    v->addLayout(b);
    connect(ButtonSi, &QPushButton::clicked, this, [this] { ButtonSiClick(); });
    setButtonModalResult(ButtonNo, plat::mrNo);
    connect(ButtonCausale, &QPushButton::clicked, this, [this] { ButtonCausaleClick(); });
    TimerCausale.setSingleShot(true);
    TimerCausale.setInterval(200);
    connect(&TimerCausale, &QTimer::timeout, this, [this] { TimerCausaleTimer(); });
    // Each change clears the description at once, so an old text does not stand beside a new code,
    // and restarts the 200 ms wait. Typing "A", "1", "2" quickly therefore costs one query, for
    // "A12".
    connect(EditCausale, &QLineEdit::textChanged, this, [this] {
        TimerCausale.stop();
        EditDescrizione->clear();
        TimerCausale.start();
    });
    EditCausale->setFocus();
}

// Callers must tell three results apart: negative for a failed read, 0 for an unknown code,
// positive for a known one. SettaCausale keeps its code on a failed read, while ButtonSiClick
// refuses to close.
int TDelRigheConStoForm::conta(const QString& codice)
{
    try {
        TransazioneLettura tr(&ctx_->IBDatabase1);
        plat::Statement st(&ctx_->IBDatabase1, tr.get());
        st.setSql(QStringLiteral("SELECT COUNT(*) AS TOT FROM CAUSALIELIMINAZIONE WHERE CODICE = :CODICE"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execQuery();
        return st.eof() ? 0 : st.field(0).asInteger();
    } catch (const std::exception&) {
        return -1;
    }
}

void TDelRigheConStoForm::SettaCausale(const QString& codice)
{
    QString c = codice;
    // Only a certain 0 drops the code. If "05" has gone from the table, the lowest code replaces
    // it; if the count fails with -1, "05" stays and is judged again on Si.
    if (!c.isEmpty() && conta(c) == 0) c.clear();
    if (c.isEmpty()) {
        try {
            TransazioneLettura tr(&ctx_->IBDatabase1);
            plat::Statement st(&ctx_->IBDatabase1, tr.get());
            st.setSql(QStringLiteral("SELECT FIRST 1 CODICE FROM CAUSALIELIMINAZIONE ORDER BY CODICE"));
            st.execQuery();
            if (!st.eof()) c = st.field(0).asString();
        } catch (const std::exception&) {
            // No cause proposed.
        }
    }
    EditCausale->setText(c);
}

void TDelRigheConStoForm::TimerCausaleTimer()
{
    TimerCausale.stop();
    // Reads the text as it stands when the timer fires. An unknown code leaves the description
    // empty, because textChanged has already cleared it.
    const QString codice = EditCausale->text();
    if (codice.isEmpty()) return;
    try {
        TransazioneLettura tr(&ctx_->IBDatabase1);
        plat::Statement st(&ctx_->IBDatabase1, tr.get());
        st.setSql(QStringLiteral("SELECT DESCRIZIONE FROM CAUSALIELIMINAZIONE WHERE CODICE = :CODICE"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execQuery();
        if (!st.eof()) EditDescrizione->setText(st.field(0).asString());
    } catch (const std::exception&) {
        // The description stays empty.
    }
}

void TDelRigheConStoForm::ButtonCausaleClick()
{
    TZynRicerca r;
    const QString attuale = EditCausale->text();
    PreparaRicerca(r, QStringLiteral("CAUSALIELIMINAZIONE"), dm_->CodiceProgetto, 230, 231,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), attuale.isEmpty() ? QString() : QStringLiteral("DESCRIZIONE"), attuale);
    QString risposta;
    if (!EseguiRicerca(r, ctx_->GetNumUser(), risposta, TRegoleRicercaAzinel{true, QString()})) return;
    // A search that returns false or an empty answer leaves the typed cause untouched.
    if (!risposta.isEmpty()) EditCausale->setText(risposta);
}

void TDelRigheConStoForm::ButtonSiClick()
{
    const QString codice = EditCausale->text();
    if (codice.isEmpty()) {
        avviso(QStringLiteral("Impostare una causale"));
        EditCausale->setFocus();
        return;
    }
    if (!ScelteValide()) return;
    // The cause is counted here whatever the description shows, because Si can be pressed before
    // the timer has run.
    const int n = conta(codice);
    if (n < 0) {
        plat::messageDlg(QStringLiteral("Errore interno durante la lettura delle causali di eliminazione"),
                         plat::MsgType::Error, plat::mbOK);
        return;
    }
    if (n == 0) {
        avviso(QStringLiteral("Causale \"") + codice + QStringLiteral("\" non trovata"));
        EditCausale->setFocus();
        return;
    }
    setModalResult(plat::mrYes);
}

TDelRigheDDTConStoForm::TDelRigheDDTConStoForm(QWidget* owner, TDataModuleLert** slotModulo)
    : TDelRigheConStoForm(owner, slotModulo)
{
    setObjectName(QStringLiteral("DelRigheDDTConStoForm"));
    CheckRifMovOrd = new QCheckBox(QStringLiteral("Eliminare tutte le righe con riferimento ordine"), this);
    CheckRifMovOrd->setObjectName(QStringLiteral("CheckRifMovOrd"));
    CheckRighe = new QCheckBox(QStringLiteral("Eliminare tutte le righe senza riferimento ordine"), this);
    CheckRighe->setObjectName(QStringLiteral("CheckRighe"));
    for (QCheckBox* c : {CheckRifMovOrd, CheckRighe}) c->setChecked(true);
    // Between the cause and the buttons.
    const int pulsanti = Corpo()->count() - 1;
    // The buttons are the last of three items, so the index is 2. CheckRighe goes in first, then
    // CheckRifMovOrd takes the same index and pushes it down, which puts CheckRifMovOrd on top.
    Corpo()->insertWidget(pulsanti, CheckRighe);
    Corpo()->insertWidget(pulsanti, CheckRifMovOrd);
    // The boxes are created after the buttons and Qt's default tab order follows creation, so the
    // chain is set by hand to reach them before Si.
    setTabOrder(EditCausale, CheckRifMovOrd);
    setTabOrder(CheckRifMovOrd, CheckRighe);
    setTabOrder(CheckRighe, ButtonSi);
}

// Works one way: it clears and disables a box but does not restore it. With (true, false)
// CheckRighe alone goes off; with (false, false) no choice remains and ScelteValide refuses every
// Si.
void TDelRigheDDTConStoForm::ImpostaRighePresenti(bool conRiferimento, bool senzaRiferimento)
{
    for (const auto& [c, presenti] : {std::pair{CheckRifMovOrd, conRiferimento}, std::pair{CheckRighe, senzaRiferimento}}) {
        if (presenti) continue;
        c->setChecked(false);
        c->setEnabled(false);
    }
}

bool TDelRigheDDTConStoForm::ScelteValide()
{
    if (CheckRifMovOrd->isChecked() || CheckRighe->isChecked()) return true;
    avviso(QStringLiteral("Nessuna opzione di eliminazione impostata"));
    return false;
}

bool ConfermaEliminazioneConCausale(QWidget* owner, TDataModuleLert** slotModulo, const QString& chiave,
                                    QString& causale)
{
    TTabXForm* ctx = (*slotModulo)->Contesto();
    TDelRigheConStoForm f(owner, slotModulo);
    QString ultima;
    try {
        ultima = ctx->ValoreTabX(chiave, true);
    } catch (const std::exception&) {
    }
    // A failed read leaves `ultima` empty, which makes SettaCausale propose the lowest code.
    f.SettaCausale(ultima);
    if (f.showModal() != plat::mrYes) return false;
    causale = f.LeggiCausale();
    try {
        ctx->SettaValoreTabX(chiave, causale, true);
    } catch (const std::exception&) {
        // The deletion goes on; only the proposal of next time is lost.
    }
    return true;
}

} // namespace warf
