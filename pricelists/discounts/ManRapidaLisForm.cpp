/*
 * Builds a three-page window that lists discount lists by name and deletes or groups all the lists
 * shown, whatever row is selected. Pressing Elimina or Raggruppa copies the ids of the open query
 * into IdListini; the confirming button of the next page then works on that copy and not on the
 * grid. Readings go through LeggiListini, whose close and open fire the hooks set in
 * Inizializzazione, and these save the layout, renew the transaction and build the statement. The
 * writes are left to EliminaListini and RaggruppaListini, after which the list is read again and
 * the first page returns.
 */
#include "pricelists/discounts/ManRapidaLisForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/ui/Messages.h"
#include "pricelists/discounts/ManRapidaLis.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The grid and the window share the project code and are told apart by the situation code.
constexpr int kProgetto = 200, kSituazioneForm = 144, kSituazioneGriglia = 145;

void avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void errore(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }
void informazione(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK, 0, w); }

// In a Qt dialog Enter presses the auto-default button that has the focus, so the page change can
// choose what Enter does just by moving the focus.
QPushButton* pulsante(const QString& testo, const char* nome, QWidget* padre)
{
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(true);
    return b;
}

} // namespace

// Widgets, timer and connections must all exist before Inizializzazione, which runs last: it hands
// the grid its source and does the first reading.
TManRapidaLisForm::TManRapidaLisForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TManRapidaLisForm"));
    setKeyPreview(true);
    resize(900, 560);
    auto* v = new QVBoxLayout(this);
    NotebookManRapidaLis = new QStackedWidget(this);
    NotebookManRapidaLis->setObjectName(QStringLiteral("NotebookManRapidaLis"));
    v->addWidget(NotebookManRapidaLis);

    // Page 0: the lists.
    auto* p0 = new QWidget(NotebookManRapidaLis);
    auto* v0 = new QVBoxLayout(p0);
    auto* filtro = new QHBoxLayout;
    ButtonNome = pulsante(QStringLiteral("Nome"), "ButtonNome", p0);
    EditNome = new QLineEdit(p0);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    filtro->addWidget(ButtonNome);
    filtro->addWidget(EditNome, 1);
    v0->addLayout(filtro);
    GridListSc = new TZynGrid(p0);
    GridListSc->setObjectName(QStringLiteral("GridListSc"));
    v0->addWidget(GridListSc, 1);
    auto* b0 = new QHBoxLayout;
    ButtonElimina = pulsante(QStringLiteral("&Elimina"), "ButtonElimina", p0);
    ButtonRaggruppa = pulsante(QStringLiteral("&Raggruppa"), "ButtonRaggruppa", p0);
    ButtonChiudi = pulsante(QStringLiteral("&Chiudi"), "ButtonChiudi", p0);
    b0->addWidget(ButtonElimina);
    b0->addWidget(ButtonRaggruppa);
    b0->addStretch(1);
    b0->addWidget(ButtonChiudi);
    v0->addLayout(b0);
    // The stack numbers its pages in the order they are added, and the enum Pagina relies on it:
    // this one must stay first to be Anteprima (0), then Riepilogo (1) and Nuovo (2).
    NotebookManRapidaLis->addWidget(p0);

    // Page 1: the summary before deleting.
    auto* p1 = new QWidget(NotebookManRapidaLis);
    auto* v1 = new QVBoxLayout(p1);
    v1->addWidget(new QLabel(QStringLiteral("Riepilogo"), p1));
    MemoRiepilogo = new QPlainTextEdit(p1);
    MemoRiepilogo->setObjectName(QStringLiteral("MemoRiepilogo"));
    MemoRiepilogo->setReadOnly(true);
    v1->addWidget(MemoRiepilogo, 1);
    auto* b1 = new QHBoxLayout;
    ButtonOk = pulsante(QStringLiteral("Ok"), "ButtonOk", p1);
    ButtonCancel = pulsante(QStringLiteral("Cancel"), "ButtonCancel", p1);
    b1->addStretch(1);
    b1->addWidget(ButtonOk);
    b1->addWidget(ButtonCancel);
    v1->addLayout(b1);
    NotebookManRapidaLis->addWidget(p1);

    // Page 2: the new list.
    auto* p2 = new QWidget(NotebookManRapidaLis);
    auto* v2 = new QVBoxLayout(p2);
    auto* g2 = new QGridLayout;
    ButtonNomeList = pulsante(QStringLiteral("Nome listino raggruppato"), "ButtonNomeList", p2);
    EditNomeList = new QLineEdit(p2);
    EditNomeList->setObjectName(QStringLiteral("EditNomeList"));
    // The limit counts characters. The grouping turns a quote into "´", one character for one, so
    // the name does not grow past it.
    EditNomeList->setMaxLength(64);
    ButtonDescrSc = pulsante(QStringLiteral("Descrizione condizione sconto unificata"), "ButtonDescrSc", p2);
    EditDescrSc = new QLineEdit(p2);
    EditDescrSc->setObjectName(QStringLiteral("EditDescrSc"));
    EditDescrSc->setMaxLength(64);
    g2->addWidget(ButtonNomeList, 0, 0);
    g2->addWidget(EditNomeList, 0, 1);
    g2->addWidget(ButtonDescrSc, 1, 0);
    g2->addWidget(EditDescrSc, 1, 1);
    v2->addLayout(g2);
    v2->addStretch(1);
    auto* b2 = new QHBoxLayout;
    ButtonOk2 = pulsante(QStringLiteral("Ok"), "ButtonOk2", p2);
    ButtonCancel2 = pulsante(QStringLiteral("Cancel"), "ButtonCancel2", p2);
    b2->addStretch(1);
    b2->addWidget(ButtonOk2);
    b2->addWidget(ButtonCancel2);
    v2->addLayout(b2);
    NotebookManRapidaLis->addWidget(p2);

    setTabOrder(EditNomeList, EditDescrSc);
    setTabOrder(EditDescrSc, ButtonOk2);
    setTabOrder(ButtonOk2, ButtonCancel2);
    MemoRiepilogo->setTabChangesFocus(true);

    TimerListSc = new QTimer(this);
    // Starting a running timer begins its interval again, so the list is read once, 400 ms after
    // the last change: with keys at 0, 150 and 300 ms the single reading comes at 700 ms.
    TimerListSc->setSingleShot(true);
    TimerListSc->setInterval(400);

    connect(ButtonNome, &QPushButton::clicked, this, [this] { EditNome->setFocus(); });
    connect(ButtonNomeList, &QPushButton::clicked, this, [this] { EditNomeList->setFocus(); });
    connect(ButtonDescrSc, &QPushButton::clicked, this, [this] { EditDescrSc->setFocus(); });
    connect(EditNome, &QLineEdit::textChanged, this, [this] { TimerListSc->start(); });
    connect(EditNome, &QLineEdit::returnPressed, this, [this] {
        // Without the stop, the pause begun by the last key would run out after Enter and read the
        // same filter a second time.
        TimerListSc->stop();
        LeggiListini();
    });
    connect(TimerListSc, &QTimer::timeout, this, [this] { LeggiListini(); });
    connect(ButtonElimina, &QPushButton::clicked, this, [this] { ButtonEliminaClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ButtonRaggruppa, &QPushButton::clicked, this, [this] { ButtonRaggruppaClick(); });
    connect(ButtonOk2, &QPushButton::clicked, this, [this] { ButtonOk2Click(); });
    // Both Cancel buttons share one handler. It leaves IdListini filled, which does no harm
    // because raccogliId empties it before either page is shown again.
    connect(ButtonCancel2, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    connect(NotebookManRapidaLis, &QStackedWidget::currentChanged, this,
            [this](int p) { NotebookManRapidaLisPageChanged(p); });
    // These are the buttons that lead to a write; the handler of each also asks ModificaConsentita
    // before doing anything.
    ComandiScrittura({ButtonElimina, ButtonRaggruppa, ButtonOk, ButtonOk2});
    Inizializzazione();
}

// QueryListSc is a member and dies before the child widgets, which the base class deletes later.
// The hook, which uses the grid, is therefore removed and the grid detached while both still
// exist.
TManRapidaLisForm::~TManRapidaLisForm()
{
    QueryListSc.beforeClose = nullptr;
    GridListSc->SetSorgenteDati(nullptr);
}

// The cast is unchecked, so the slot given to the constructor must hold a TDataModuleWarf.
TDataModuleWarf* TManRapidaLisForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// The hooks have to be set before LeggiListini, because the query has no statement until
// beforeOpen gives it one.
void TManRapidaLisForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    ImpostaTitolo(QStringLiteral("Manutenzione rapida listini"));
    QueryListSc.setDatabase(&ctx->IBDatabase1);
    QueryListSc.setTransaction(&ctx->IBTransaction1);
    GridListSc->CodiceProgetto = kProgetto;
    GridListSc->SetSituazione(kSituazioneGriglia);
    GridListSc->Utente = ctx->NumUtente;
    GridListSc->NomeTabella = QStringLiteral("LISTSC");
    GridListSc->TabellaPiccola = true;
    GridListSc->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridListSc->Ditta = ctx->Ditta;
    // Between these two events the query may be closed and opened by the grid's own search; the
    // flag makes both hooks stand aside, so that the transaction, the statement and the layout are
    // left alone.
    GridListSc->OnInizioRicerca = [this](TZynGrid&) { ricercaGriglia_ = true; };
    GridListSc->OnFineRicerca = [this](TZynGrid&) { ricercaGriglia_ = false; };
    // The list shows committed data: each reading starts the company
    // transaction again, then gives the grid its statement and layout.
    QueryListSc.beforeOpen = [this](plat::Dataset&) {
        if (ricercaGriglia_) return;
        TTabXForm* c = Contesto();
        // This is the transaction of the window's context, the same one the deletion and the
        // grouping run on, so a reading commits whatever is still pending there.
        if (c->IBTransaction1.inTransaction()) c->IBTransaction1.commit();
        c->IBTransaction1.start();
        ParametriSql p;
        const QString sql = TestoListaListini(EditNome->text(), p);
        ImpostaIstruzione(QueryListSc, sql, p);
        // The grid receives the text alone; the value of :NOME reaches the query through
        // ImpostaIstruzione.
        GridListSc->SQLIniziale = QStringList{sql};
        GridListSc->CaricaAspettoGriglia();
    };
    QueryListSc.beforeClose = [this](plat::Dataset&) {
        // The next opening loads the layout again, so changes made by the user since the last one
        // would be lost if they were not saved here. A layout still being edited is not saved.
        if (!ricercaGriglia_ && QueryListSc.active() && !GridListSc->AspettoInModifica()) GridListSc->SalvaAspettoGriglia();
    };
    GridListSc->SetSorgenteDati(&QueryListSc);
    CodiceProgetto = kProgetto;
    CodiceSituazione = kSituazioneForm;
    LeggiListini();
    NotebookManRapidaLis->setCurrentIndex(Anteprima);
    // Called by hand because the stack is already on page 0: setCurrentIndex then changes nothing,
    // currentChanged is not emitted, and the buttons and the focus would stay unset.
    NotebookManRapidaLisPageChanged(Anteprima);
}

void TManRapidaLisForm::LeggiListini()
{
    QueryListSc.close();
    QueryListSc.open();
}

// Keeps enabled just the buttons of the visible page. A disabled button ignores click() too, so a
// step cannot be confirmed from the wrong page.
void TManRapidaLisForm::NotebookManRapidaLisPageChanged(int pagina)
{
    for (QPushButton* b : {ButtonElimina, ButtonRaggruppa, ButtonChiudi}) b->setEnabled(pagina == Anteprima);
    for (QPushButton* b : {ButtonOk, ButtonCancel}) b->setEnabled(pagina == Riepilogo);
    for (QPushButton* b : {ButtonOk2, ButtonCancel2}) b->setEnabled(pagina == Nuovo);
    // The summary asks before deleting: Enter goes back, only Ok deletes.
    if (pagina == Riepilogo) ButtonCancel->setFocus();
    else if (pagina == Nuovo) EditNomeList->setFocus();
    else EditNome->setFocus();
}

// Walks the whole query, so the ids come out in grid order; the grouping depends on it, since the
// first id lends its validity, selection and condition.
void TManRapidaLisForm::raccogliId()
{
    IdListini.clear();
    const int ritorno = QueryListSc.recNo();
    for (QueryListSc.first(); !QueryListSc.eof(); QueryListSc.next())
        IdListini.push_back(QueryListSc.fieldByName(QStringLiteral("ID")).asInteger());
    // The position is replayed from the top, counting from zero: 2 means first() and two next(),
    // the third row. A negative position is not restored and the cursor stays at the end.
    if (ritorno >= 0) {
        QueryListSc.first();
        for (int i = 0; i < ritorno && !QueryListSc.eof(); ++i) QueryListSc.next();
    }
}

void TManRapidaLisForm::ButtonEliminaClick()
{
    if (!ModificaConsentita()) return;
    if (!QueryListSc.active() || QueryListSc.isEmpty()) {
        avviso(QStringLiteral("Nessun listino da eliminare"), this);
        return;
    }
    // From here on the ids are fixed. If a filter typed a moment ago is still waiting for its
    // pause, the later reading changes the grid but not what will be deleted.
    raccogliId();
    MemoRiepilogo->clear();
    TTabXForm* ctx = Contesto();
    MemoRiepilogo->setPlainText(RiepilogoFasce(ctx->IBDatabase1, ctx->IBTransaction1, IdListini));
    NotebookManRapidaLis->setCurrentIndex(Riepilogo);
}

void TManRapidaLisForm::ButtonOkClick()
{
    if (!ModificaConsentita()) return;
    TTabXForm* ctx = Contesto();
    try {
        EliminaListini(ctx->IBDatabase1, ctx->IBTransaction1, IdListini);
        informazione(QStringLiteral("Eliminazione effettuata"), this);
    } catch (const ErroreScrittura& e) {
        errore(QStringLiteral("Errore interno durante l'eliminazione dei listini.\nControllare il file Errore.sql\n\n") +
                   e.testo(),
               this);
    }
    // Runs after a failure as well. The new transaction shows what the archive really holds, be it
    // the lists gone or all of them back after the rollback.
    LeggiListini();
    NotebookManRapidaLis->setCurrentIndex(Anteprima);
}

void TManRapidaLisForm::ButtonCancelClick() { NotebookManRapidaLis->setCurrentIndex(Anteprima); }

void TManRapidaLisForm::ButtonRaggruppaClick()
{
    if (!ModificaConsentita()) return;
    if (!QueryListSc.active() || QueryListSc.isEmpty()) {
        avviso(QStringLiteral("Nessun listino da raggruppare"), this);
        return;
    }
    raccogliId();
    TTabXForm* ctx = Contesto();
    // The checks only warn: the grouping may still go ahead.
    const QString v = VerificaRaggruppamento(ctx->IBDatabase1, ctx->IBTransaction1, IdListini);
    if (!v.isEmpty()) avviso(v, this);
    NotebookManRapidaLis->setCurrentIndex(Nuovo);
}

// Whatever the outcome, a missing text included, the window returns to the list page and Raggruppa
// must be pressed again. The two fields are not cleared, so what was typed is still there.
void TManRapidaLisForm::ButtonOk2Click()
{
    if (!ModificaConsentita()) return;
    if (EditNomeList->text().isEmpty()) {
        avviso(QStringLiteral("Attenzione: è necessario specificare il nome da assegnare al listino raggruppato"), this);
    } else if (EditDescrSc->text().isEmpty()) {
        avviso(QStringLiteral("Attenzione: è necessario specificare la descrizione da assegnare alla condizione sconto "
                              "unificata"),
               this);
    } else {
        TTabXForm* ctx = Contesto();
        try {
            RaggruppaListini(ctx->IBDatabase1, ctx->IBTransaction1, IdListini, EditNomeList->text(), EditDescrSc->text());
            informazione(QStringLiteral("Raggruppamento effettuato"), this);
        } catch (const ErroreRaggruppamento& e) {
            errore(e.Messaggio + QStringLiteral("\nControllare il file Errore.sql\n\n") + e.Testo, this);
        }
    }
    LeggiListini();
    NotebookManRapidaLis->setCurrentIndex(Anteprima);
}

// True tells the caller that Escape has been dealt with; other keys are answered with false.
bool TManRapidaLisForm::keyPressed(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Escape) return false;
    // Escape goes back from the summary and the new list, and closes the
    // window from the list.
    if (NotebookManRapidaLis->currentIndex() != Anteprima) ButtonCancelClick();
    else close();
    return true;
}

void TManRapidaLisForm::onClose(plat::CloseAction& action)
{
    if (!chiuso_) {
        // The flag keeps a second close request from saving the layout again. The timer is stopped
        // so that a pending filter does not reopen the query of a window that is going away.
        chiuso_ = true;
        TimerListSc->stop();
        if (QueryListSc.active() && !GridListSc->AspettoInModifica()) GridListSc->SalvaAspettoGriglia();
    }
    TFinestraModulo::onClose(action);
}

} // namespace warf
