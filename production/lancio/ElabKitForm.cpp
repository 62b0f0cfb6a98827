/*
 * Drives the window over the STOKIT history: a grid on QueryStoKit, a first page that shows the
 * selected row and a second page that fills in a new one. The list is read through the context's
 * IBTransaction1, while writes and runs go through the window's own Transazione2, so ApriLista has
 * to renew the reading transaction before a change shows. Nuovo inserts the row in the table at
 * once; Memorizza then completes it or Annulla deletes it, with CodiceInLavoro carrying its code
 * between them. SettaggioInterfaccia keeps pages, grid and buttons in step with ModoCorrente.
 */
#include "production/lancio/ElabKitForm.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/grid/GrigliaTabella.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "framework/ui/register/WidgetNominati.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "production/lancio/ElaborazioniKit.h"
#include "warehouse/data/AperturaWarf.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Both pages build their choice from kTipiElabKit, so an item's index is its position in that
// table: 0 for Giacenze, 1 for Carichi, 2 for ScarichiProduzioni, 3 for AnalisiImporti. The tests
// on index 3 further down depend on that order.
TGruppoScelte* sceltaTipo(QWidget* padre)
{
    QStringList voci, codici;
    for (const VoceTipoElab& v : kTipiElabKit) {
        voci << QString::fromUtf8(v.Didascalia);
        // The stored value is decoded as Latin-1, the same way TipoDaValore decodes it when it
        // compares; the caption is UTF-8 because it is only shown.
        codici << QString::fromLatin1(v.Valore);
    }
    auto* g = new TGruppoScelte(QStringLiteral("Tipo di elaborazione"), voci, codici, padre);
    g->setObjectName(QStringLiteral("RadioTipoElab"));
    return g;
}

QCheckBox* correggi(QWidget* padre)
{
    auto* c = new QCheckBox(QStringLiteral("Correggi importi movimenti"), padre);
    c->setObjectName(QStringLiteral("CheckCorreggiImporti"));
    return c;
}

void riga(QGridLayout* g, int r, const QString& etichetta, QWidget* campo)
{
    // The label takes the field's parent, so the field must already have one; the grid layout
    // itself is not yet attached to a page at this point.
    g->addWidget(new QLabel(etichetta, campo->parentWidget()), r, 0);
    g->addWidget(campo, r, 1);
}

} // namespace

TFrameElabKitEdit1::TFrameElabKitEdit1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameElabKitEdit1_1"));
    auto* g = new QGridLayout;
    int r = 0;
    // Each call creates the field, stores it in its member and takes the next row number, so a
    // field put in the middle moves the ones below without renumbering.
    riga(g, r++, QStringLiteral("Codice"), EditCodice = CampoSolaLettura("EditCodice", this));
    riga(g, r++, QStringLiteral("Data"), EditData = CampoSolaLettura("EditData", this));
    riga(g, r++, QStringLiteral("Status"), EditStatus = CampoSolaLettura("EditStatus", this));
    riga(g, r++, QStringLiteral("Totale componenti creati"), EditTotCompCreati = CampoSolaLettura("EditTotCompCreati", this));
    riga(g, r++, QStringLiteral("Totale kit creati"), EditTotKitCreati = CampoSolaLettura("EditTotKitCreati", this));
    riga(g, r++, QStringLiteral("Totale componenti movimentati"), EditTotCompMovimentati = CampoSolaLettura("EditTotCompMovimentati", this));
    RadioTipoElab = sceltaTipo(this);
    RadioTipoElab->SetSolaLettura(true);
    CheckCorreggiImporti = correggi(this);
    // A check box has no read-only state, so it is disabled instead; mostraRecord can still set
    // its tick from the record.
    CheckCorreggiImporti->setEnabled(false);
    auto* sinistra = new QVBoxLayout;
    sinistra->addLayout(g);
    sinistra->addWidget(RadioTipoElab);
    sinistra->addWidget(CheckCorreggiImporti);
    sinistra->addStretch();
    auto* comandi = new QVBoxLayout;
    ButtonNuovo = PulsanteNominato(QStringLiteral("&Nuovo"), "ButtonNuovo", this);
    ButtonElimina = PulsanteNominato(QStringLiteral("&Elimina"), "ButtonElimina", this);
    ButtonElabora = PulsanteNominato(QStringLiteral("Elabora"), "ButtonElabora", this);
    ButtonAnnullaElab = PulsanteNominato(QStringLiteral("Annulla elab."), "ButtonAnnullaElab", this);
    ButtonSerialArt = PulsanteNominato(QStringLiteral("Serial. Art."), "ButtonSerialArt", this);
    ButtonRefresh = PulsanteNominato(QStringLiteral("Aggiorna"), "ButtonRefresh", this);
    ButtonChiudi = PulsanteNominato(QStringLiteral("Ch&iudi"), "ButtonChiudi", this);
    // ButtonChiudi is left out because it goes below the stretch, at the bottom of the column,
    // away from the commands that act on the record.
    for (QPushButton* b : {ButtonNuovo, ButtonElimina, ButtonElabora, ButtonAnnullaElab, ButtonSerialArt, ButtonRefresh})
        comandi->addWidget(b);
    comandi->addStretch();
    comandi->addWidget(ButtonChiudi);
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    // RigaAnalisi pads its columns with spaces, and they line up under their heading only in a
    // fixed-pitch font.
    MemoLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MemoLog->setMinimumWidth(520);
    auto* log = new QVBoxLayout;
    log->addWidget(new QLabel(QStringLiteral("Log"), this));
    log->addWidget(MemoLog);
    // Built on the page itself, so it takes the other layouts and their widgets under the page;
    // the log column alone has a stretch factor and gets the spare width.
    auto* h = new QHBoxLayout(this);
    h->addLayout(sinistra);
    h->addLayout(log, 1);
    h->addLayout(comandi);
}

// Includes ButtonChiudi, so the browsing page offers no command at all while a record is being
// inserted.
void TFrameElabKitEdit1::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonNuovo, ButtonElimina, ButtonElabora, ButtonAnnullaElab, ButtonSerialArt, ButtonRefresh,
                           ButtonChiudi})
        b->setEnabled(on);
}

// Index 3 is AnalisiImporti, the last entry of kTipiElabKit. If that table is reordered, this test
// and the one in TFrameElabKitEdit2::RadioTipoElabClick must follow.
void TFrameElabKitEdit1::RadioTipoElabChange() { CheckCorreggiImporti->setVisible(RadioTipoElab->ItemIndex() == 3); }

TFrameElabKitEdit2::TFrameElabKitEdit2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameElabKitEdit2_1"));
    auto* g = new QGridLayout;
    riga(g, 0, QStringLiteral("Codice"), EditCodice = CampoSolaLettura("EditCodice", this));
    riga(g, 1, QStringLiteral("Data"), EditData = CampoSolaLettura("EditData", this));
    RadioTipoElab = sceltaTipo(this);
    CheckCorreggiImporti = correggi(this);
    ButtonMemorizza = PulsanteNominato(QStringLiteral("&Memorizza"), "ButtonMemorizza", this);
    ButtonAnnulla = PulsanteNominato(QStringLiteral("&Annulla"), "ButtonAnnulla", this);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(RadioTipoElab);
    v->addWidget(CheckCorreggiImporti);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ButtonMemorizza);
    b->addWidget(ButtonAnnulla);
    v->addLayout(b);
    v->addStretch();
    // Changing the choice toggles two buttons, the one going off and the one going on, so the
    // handler can run twice. It just reads the index again, and the extra call changes nothing.
    for (int i = 0; i < RadioTipoElab->Count(); ++i)
        connect(RadioTipoElab->Voce(i), &QRadioButton::toggled, this, [this] { RadioTipoElabClick(); });
}

// Clears what a previous insertion left in the page. The date is for display: Memorizza takes the
// current date again when it saves.
void TFrameElabKitEdit2::SettaPerInserimento(const QString& codice)
{
    EditCodice->setText(codice);
    EditData->setText(plat::dateToStr(QDate::currentDate()));
    CheckCorreggiImporti->setChecked(false);
    RadioTipoElab->SetItemIndex(0);
    // Called directly because no toggled signal is due when item 0 was already the chosen one, and
    // the check box must still be shown or hidden to match.
    RadioTipoElabClick();
}

void TFrameElabKitEdit2::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla}) b->setEnabled(on);
}

// Hiding the box does not clear it: a tick set for the analysis and then hidden by another choice
// is still stored as 1. The run reads that value only for the amount analysis.
void TFrameElabKitEdit2::RadioTipoElabClick() { CheckCorreggiImporti->setVisible(RadioTipoElab->ItemIndex() == 3); }

// ---------------------------------------------------------------- window

TElabKitForm::TElabKitForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TElabKitForm"));
    TTabXForm* ctx = Contesto();
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Elaborazioni kit"));
    CodiceProgetto = CodiceProgettoGriglia;
    CodiceSituazione = SituazioneFinestra;
    Transazione2.setDatabase(&ctx->IBDatabase1);
    // A snapshot transaction that does not wait: it keeps seeing the data as it was when it
    // started, and a row locked by another user raises an error at once. Hence the restarts before
    // fresh reads and the rollback in each write handler.
    Transazione2.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    // The list reads on the context's main transaction, apart from Transazione2, so committing or
    // rolling back a write leaves the open list alone.
    QueryStoKit.setDatabase(&ctx->IBDatabase1);
    QueryStoKit.setTransaction(&ctx->IBTransaction1);

    NotebookEdit = new QTabWidget(this);
    NotebookEdit->setObjectName(QStringLiteral("NotebookEdit"));
    // Created without a parent because addTab hands each page over to the notebook, which then
    // owns it.
    FrameElabKitEdit1_1 = new TFrameElabKitEdit1;
    FrameElabKitEdit2_1 = new TFrameElabKitEdit2;
    NotebookEdit->addTab(FrameElabKitEdit1_1, QStringLiteral("Consultazione"));
    NotebookEdit->addTab(FrameElabKitEdit2_1, QStringLiteral("Inserimento"));
    connect(NotebookEdit, &QTabWidget::currentChanged, this, [this](int i) {
        FrameElabKitEdit1_1->AbilitaControlli(i == 0);
        FrameElabKitEdit2_1->AbilitaControlli(i == 1);
    });

    GridStoKit = new TZynGrid(this);
    GridStoKit->setObjectName(QStringLiteral("GridStoKit"));
    ImpostaGrigliaTabella(GridStoKit, QueryStoKit, ctx, CodiceProgettoGriglia, SituazioneGriglia, QStringLiteral("STOKIT"));
    // Moving in the grid moves the dataset, and the first page follows it from here. ApriLista
    // also calls mostraRecord itself, which covers a list that is empty or failed to open.
    connect(&QueryStoKit, &plat::Dataset::afterScroll, this, [this] { mostraRecord(); });

    auto* v = new QVBoxLayout(this);
    v->addWidget(NotebookEdit);
    v->addWidget(GridStoKit, 1);
    resize(980, 640);

    // Connects a button to a member handler through plat::guarded, so the commands that work on
    // the database share one wrapper. ButtonChiudi just calls close() and is connected directly.
    auto collega = [this](QPushButton* b, void (TElabKitForm::*f)()) {
        connect(b, &QPushButton::clicked, this, plat::guarded([this, f] { (this->*f)(); }, this));
    };
    TFrameElabKitEdit1* f1 = FrameElabKitEdit1_1;
    collega(f1->ButtonNuovo, &TElabKitForm::FrameElabKitEdit1_1ButtonNuovoClick);
    collega(f1->ButtonElimina, &TElabKitForm::FrameElabKitEdit1_1ButtonEliminaClick);
    collega(f1->ButtonElabora, &TElabKitForm::FrameElabKitEdit1_1ButtonElaboraClick);
    collega(f1->ButtonAnnullaElab, &TElabKitForm::FrameElabKitEdit1_1ButtonAnnullaElabClick);
    collega(f1->ButtonSerialArt, &TElabKitForm::FrameElabKitEdit1_1ButtonSerialArtClick);
    collega(f1->ButtonRefresh, &TElabKitForm::FrameElabKitEdit1_1ButtonRefreshClick);
    connect(f1->ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    collega(FrameElabKitEdit2_1->ButtonMemorizza, &TElabKitForm::FrameElabKitEdit2_1ButtonMemorizzaClick);
    collega(FrameElabKitEdit2_1->ButtonAnnulla, &TElabKitForm::FrameElabKitEdit2_1ButtonAnnullaClick);
    // The commands that change data, handed together to the base class. Nuovo, Elimina, Elabora
    // and Annulla elab. also ask ModificaConsentita() when pressed.
    ComandiScrittura({f1->ButtonNuovo, f1->ButtonElimina, f1->ButtonElabora, f1->ButtonAnnullaElab,
                      FrameElabKitEdit2_1->ButtonMemorizza});

    Transazione2.start();
    ApriLista();
    // Page 0 is already current here, so currentChanged does not fire; this call gives tabs, grid
    // and buttons their first state.
    SettaggioInterfaccia(Modo::Consultazione);
}

// onClose has normally closed the query already, hence the test on active(). The window's
// transaction is ended explicitly here, while the members are still whole.
TElabKitForm::~TElabKitForm()
{
    if (QueryStoKit.active()) QueryStoKit.close();
    Transazione2.forceEnd();
}

// The cast is not checked at run time: the window has to be opened with a warehouse data module,
// as ApriElabKitFormX does through AperturaWarf.
TDataModuleWarf* TElabKitForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Gives the column of the current row as trimmed text, and an empty string when the list is closed
// or empty, the column is unknown or the value is NULL. Callers can therefore compare with values
// such as ESEGUITA without testing first.
QString TElabKitForm::campo(const char* nome) const
{
    // The cast just lets a const method call the query's lookups; the current row does not move.
    auto& q = const_cast<plat::Query&>(QueryStoKit);
    if (!q.active() || q.isEmpty()) return {};
    plat::Field* f = q.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

QString TElabKitForm::CodiceSelezionato() const { return campo("CODICE"); }

void TElabKitForm::mostraRecord()
{
    TFrameElabKitEdit1* f = FrameElabKitEdit1_1;
    f->EditCodice->setText(campo("CODICE"));
    // DATA goes through the field and not through campo(), to be formatted as a date, so it needs
    // its own test for a closed or empty list and for NULL. A row that Nuovo has just inserted
    // gives no value for DATA.
    const bool conData = QueryStoKit.active() && !QueryStoKit.isEmpty() &&
                         !QueryStoKit.fieldByName(QStringLiteral("DATA")).isNull();
    f->EditData->setText(conData ? plat::dateToStr(QueryStoKit.fieldByName(QStringLiteral("DATA")).asDate()) : QString());
    f->EditStatus->setText(campo("STATUS"));
    f->EditTotCompCreati->setText(campo("TOTCOMPCREATI"));
    f->EditTotKitCreati->setText(campo("TOTKITCREATI"));
    f->EditTotCompMovimentati->setText(campo("TOTCOMPMOVIMENTATI"));
    f->RadioTipoElab->SetCodice(campo("TIPO"));
    f->CheckCorreggiImporti->setChecked(campo("CORREGGIIMPORTI") == QLatin1String("1"));
    // Comes after SetCodice because it reads the index that the record's kind has just selected.
    f->RadioTipoElabChange();
}

// Used after each write and by Aggiorna. An error while reading is shown and not passed on, so
// callers go on in either case.
void TElabKitForm::ApriLista(const QString& codice)
{
    try {
        // A new snapshot, so that the list shows what was just written.
        QueryStoKit.close();
        plat::Transaction& principale = Contesto()->IBTransaction1;
        // Ends the context's main transaction, not one private to this window, so whatever was
        // pending on it is committed too. The query is closed first because it reads on that
        // transaction.
        if (principale.inTransaction()) principale.commit();
        principale.start();
        QueryStoKit.open();
        // If the code is gone, for instance deleted by another user, the list stands on its first
        // row. Annulla elab. relies on this to notice the deletion.
        if (!codice.isEmpty() && !QueryStoKit.locate(QStringLiteral("CODICE"), codice.toLongLong())) QueryStoKit.first();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromStdString(e.what())));
    }
    // Outside the try, so that after a failed opening the page is emptied instead of showing the
    // previous record.
    mostraRecord();
}

// Moves the window between browsing and inserting. The grid is disabled during an insertion, so
// the selected row stays put until the new record is stored or dropped.
void TElabKitForm::SettaggioInterfaccia(Modo modo)
{
    ModoCorrente = modo;
    GridStoKit->setEnabled(modo == Modo::Consultazione);
    // The page is switched before the tabs are enabled or disabled, so the tab being disabled is
    // no longer the current one.
    NotebookEdit->setCurrentIndex(modo == Modo::Consultazione ? 0 : 1);
    NotebookEdit->setTabEnabled(0, modo == Modo::Consultazione);
    NotebookEdit->setTabEnabled(1, modo == Modo::Inserimento);
    // Repeated here although currentChanged does the same, because that signal does not come when
    // the index stays as it was.
    FrameElabKitEdit1_1->AbilitaControlli(modo == Modo::Consultazione);
    FrameElabKitEdit2_1->AbilitaControlli(modo == Modo::Inserimento);
}

bool TElabKitForm::esisteOra(const QString& codice)
{
    // Without the restart the old snapshot would still show a row that another user has deleted
    // since it began.
    Transazione2.restart();
    plat::Statement s(&Contesto()->IBDatabase1, &Transazione2);
    ImpostaIstruzione(s, QStringLiteral("SELECT 1 FROM STOKIT WHERE CODICE = :C"), {{QStringLiteral("C"), codice.toLongLong()}});
    s.execQuery();
    return !s.eof();
}

// Inserts a row holding nothing but its code and commits it before the page opens. A row left in
// that state, without a valid kind, is refused by elabora.
void TElabKitForm::FrameElabKitEdit1_1ButtonNuovoClick()
{
    if (!ModificaConsentita()) return;
    QString codice;
    try {
        // A generator stands outside transactions: if the insertion fails, the code is lost and
        // leaves a gap, but it is not handed out twice.
        codice = Contesto()->ValoreGeneratore(QStringLiteral("CODICESTOKITCOUNTER"));
        Transazione2.restart();
        plat::Statement s(&Contesto()->IBDatabase1, &Transazione2);
        ImpostaIstruzione(s, QStringLiteral("INSERT INTO STOKIT (CODICE) VALUES (:C)"), {{QStringLiteral("C"), codice.toLongLong()}});
        s.execQuery();
        Transazione2.commitRetaining();
    } catch (const std::exception&) {
        // Undoes the failed write but keeps the transaction context open for the next command.
        Transazione2.rollbackRetaining();
        Errore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"));
        return;
    }
    // Set once the row is in the table; Memorizza and Annulla find the row through it, not through
    // the grid's selection.
    CodiceInLavoro = codice;
    FrameElabKitEdit2_1->SettaPerInserimento(codice);
    SettaggioInterfaccia(Modo::Inserimento);
}

void TElabKitForm::FrameElabKitEdit2_1ButtonMemorizzaClick()
{
    TFrameElabKitEdit2* f = FrameElabKitEdit2_1;
    // Statement and parameters are built outside the try so that the catch can pass them to
    // SalvaErroreSql.
    const QString sql = QStringLiteral("UPDATE STOKIT SET DATA = :D, TIPO = :T, CORREGGIIMPORTI = :K WHERE CODICE = :C");
    // TIPO gets the table's text, such as SERIALIZZA DA CARICHI, and CORREGGIIMPORTI the text 1 or
    // 0; mostraRecord and elabora compare it with that same 1.
    const ParametriSql p{{QStringLiteral("D"), QDate::currentDate()},
                         {QStringLiteral("T"), f->RadioTipoElab->Codice()},
                         {QStringLiteral("K"), f->CheckCorreggiImporti->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
                         {QStringLiteral("C"), CodiceInLavoro.toLongLong()}};
    try {
        Transazione2.restart();
        plat::Statement s(&Contesto()->IBDatabase1, &Transazione2);
        ImpostaIstruzione(s, sql, p);
        s.execQuery();
        Transazione2.commitRetaining();
    } catch (const std::exception&) {
        Transazione2.rollbackRetaining();
        SalvaErroreSql(sql, p);
        Errore(QStringLiteral("Errore interno: impossibile memorizzare le modifiche"));
        // The window stays in insertion mode, so the user can try again or press Annulla without
        // losing the choice made.
        return;
    }
    ApriLista(CodiceInLavoro);
    SettaggioInterfaccia(Modo::Consultazione);
}

// Dropping a new record means deleting the row that Nuovo committed. If that fails the window
// still goes back to browsing, and the message gives the code of the row left behind.
void TElabKitForm::FrameElabKitEdit2_1ButtonAnnullaClick()
{
    if (ModoCorrente == Modo::Inserimento) {
        try {
            Transazione2.restart();
            plat::Statement s(&Contesto()->IBDatabase1, &Transazione2);
            ImpostaIstruzione(s, QStringLiteral("DELETE FROM STOKIT WHERE CODICE = :C"),
                              {{QStringLiteral("C"), CodiceInLavoro.toLongLong()}});
            s.execQuery();
            Transazione2.commitRetaining();
        } catch (const std::exception&) {
            Transazione2.rollbackRetaining();
            Errore(QStringLiteral("Errore interno: cancellare manualmente il record con CODICE ") + CodiceInLavoro);
        }
    }
    SettaggioInterfaccia(Modo::Consultazione);
    // The list has not been read again since Nuovo and the grid was disabled, so the selected code
    // is still that of the row current before the insertion.
    ApriLista(CodiceSelezionato());
}

void TElabKitForm::FrameElabKitEdit1_1ButtonEliminaClick()
{
    if (!ModificaConsentita()) return;
    if (QueryStoKit.isEmpty()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    // The test is on ESEGUITA alone, so an annulled record or one not yet run can be deleted. It
    // uses the list as last read; the DELETE repeats it on the database.
    if (campo("STATUS") == QLatin1String("ESEGUITA")) {
        Avviso(QStringLiteral("Non è possibile eliminare un'elaborazione eseguita"));
        return;
    }
    const QString codice = CodiceSelezionato();
    if (!esisteOra(codice)) {
        Avviso(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
        return;
    }
    if (!Conferma(QStringLiteral("Eliminare il record selezionato?"), TPredefinito::No)) return;
    try {
        plat::Statement s(&Contesto()->IBDatabase1, &Transazione2);
        // Only while not run: another user may have run it meanwhile.
        ImpostaIstruzione(s, QStringLiteral("DELETE FROM STOKIT WHERE CODICE = :C AND STATUS IS DISTINCT FROM 'ESEGUITA'"),
                          {{QStringLiteral("C"), codice.toLongLong()}});
        s.execQuery();
        Transazione2.commitRetaining();
    } catch (const std::exception&) {
        Transazione2.rollbackRetaining();
        Errore(QStringLiteral("Errore interno: impossibile eliminare il record selezionato"));
        return;
    }
    // After a deletion the code is not found and the first row is selected. If the DELETE matched
    // nothing because the record had just been run, the row is still there and comes back selected
    // with its new status.
    ApriLista(codice);
}

void TElabKitForm::FrameElabKitEdit1_1ButtonRefreshClick()
{
    ApriLista(CodiceSelezionato());
}

void TElabKitForm::FrameElabKitEdit1_1ButtonElaboraClick()
{
    if (!ModificaConsentita()) return;
    if (QueryStoKit.isEmpty()) {
        Avviso(QStringLiteral("Inserire prima un record nello storico"));
        return;
    }
    elabora(campo("TIPO"));
}

// Turns away the kinds that have no run, asks for confirmation, runs the chosen elaboration with
// the log and progress callbacks set, then reads the list again to show the new status and totals.
void TElabKitForm::elabora(const QString& tipo)
{
    const TipoElabKit t = TipoDaValore(tipo);
    // Kinds with no run of their own: the user is told what to use instead.
    if (t == TipoElabKit::Giacenze) {
        Informazione(QStringLiteral("L'elaborazione \"Serializza da giacenze\" non crea seriali e non modifica nulla.\r"
                                    "I seriali si creano con un'elaborazione \"Serializza da carichi\" o \"Serializza da "
                                    "scarichi e produzioni\": crearla con \"Nuovo\" e premere \"Elabora\"."));
        return;
    }
    if (t == TipoElabKit::Sconosciuto) {
        Avviso(QStringLiteral("Il record selezionato non ha un tipo di elaborazione valido: crearne uno nuovo con \"Nuovo\" "
                              "scegliendo il tipo di elaborazione"));
        return;
    }
    CodiceInLavoro = CodiceSelezionato();
    TDataModuleWarf* dm = DM();
    QPlainTextEdit* log = FrameElabKitEdit1_1->MemoLog;
    log->clear();
    const QString domanda =
        t == TipoElabKit::Carichi ? QStringLiteral("Effettuare la serializzazione dei componenti a partire dai movimenti di carico?")
        : t == TipoElabKit::ScarichiProduzioni
            ? QStringLiteral("Effettuare la serializzazione degli scarichi componenti a partire dai movimenti di carico?")
            : QStringLiteral("Analizzare gli importi dei movimenti di carico?");
    if (!Conferma(domanda)) return;
    TElaborazioniKit e(Contesto(), Contesto()->IBDatabase1, Transazione2, dm->MagazzinoCorrente.toInt(),
                       CodiceInLavoro.toLongLong());
    e.Log = [log](const QString& l) { log->appendPlainText(l); };
    TElaborazioniKit::Esito esito;
    {
        // The block removes the waiting window before the list is read and the outcome shown. The
        // Avanza callback refers to that window while e outlives it, so no run may be started
        // after the block.
        TInfoElabForm attesa(this);
        // The run offers no way to be stopped, so the button is hidden.
        attesa.ButtonAnnulla->hide();
        attesa.show();
        TInfoElabForm::ElaboraEventi();
        e.Avanza = [&attesa](const QString& testo, int p) {
            attesa.Label1->setText(testo);
            attesa.Avanza(p);
        };
        // Called by the amount analysis after each price it corrects: it recalculates that article
        // on the current warehouse and opening up to today, and returns any message through m.
        e.Ricalcola = [dm](const QString& codice, const QString& estensione, QString& m) {
            return dm->RicalcoloProgMag(dm->MagazzinoCorrente, dm->IDAperturaCorrente, QString(),
                                        plat::dateToStr(QDate::currentDate()), codice, estensione, m);
        };
        if (t == TipoElabKit::Carichi) {
            esito = e.SerializzaDaCarichi();
        } else if (t == TipoElabKit::ScarichiProduzioni) {
            esito = e.SerializzaDaScarichiProduzioni();
        } else {
            // Just AnalisiImporti can get here, since Giacenze and Sconosciuto have already
            // returned. The flag comes from the stored record, not from the insertion page.
            esito = e.AnalizzaImportiMovimenti(campo("CORREGGIIMPORTI") == QLatin1String("1"));
        }
    }
    ApriLista(CodiceInLavoro);
    // An empty message means the preliminary check of the kit loads failed; what is lacking is
    // already in the log, so no dialog follows.
    if (esito.Messaggio.isEmpty()) return;
    if (esito.Ok)
        Informazione(esito.Messaggio);
    else
        Errore(esito.Messaggio);
}

void TElabKitForm::FrameElabKitEdit1_1ButtonSerialArtClick()
{
    Informazione(QStringLiteral("La serializzazione di un singolo articolo non è disponibile.\r"
                                "Per creare i seriali dei componenti usare un'elaborazione \"Serializza da carichi\" "
                                "(tutti i carichi non ancora serializzati delle causali impostate) e premere \"Elabora\"."));
}

void TElabKitForm::FrameElabKitEdit1_1ButtonAnnullaElabClick()
{
    if (!ModificaConsentita()) return;
    if (QueryStoKit.isEmpty()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    const QString codice = CodiceSelezionato();
    FrameElabKitEdit1_1ButtonRefreshClick();
    // When the record has gone, the refresh falls back to the first row. With code 57 selected and
    // deleted elsewhere, the list may come back on 12, and the difference reveals it; an emptied
    // list gives an empty code, which differs as well.
    if (CodiceSelezionato() != codice) {
        Avviso(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
        return;
    }
    // Read after the refresh, so the kind is the one now stored.
    const TipoElabKit t = TipoDaValore(campo("TIPO"));
    if (t == TipoElabKit::AnalisiImporti) {
        Avviso(QStringLiteral("Non è possibile annullare questo tipo di elaborazione"));
        return;
    }
    CodiceInLavoro = codice;
    // Avanza and Ricalcola are not set because neither DomandaAnnullamento nor Annulla calls them.
    TElaborazioniKit e(Contesto(), Contesto()->IBDatabase1, Transazione2, DM()->MagazzinoCorrente.toInt(),
                       codice.toLongLong());
    QPlainTextEdit* log = FrameElabKitEdit1_1->MemoLog;
    e.Log = [log](const QString& l) { log->appendPlainText(l); };
    const QString domanda = e.DomandaAnnullamento(t);
    // The question is empty for an unknown kind, and the command then ends without a message. The
    // confirmation starts on No.
    if (domanda.isEmpty() || !Conferma(domanda, TPredefinito::No)) return;
    const TElaborazioniKit::Esito esito = e.Annulla(t);
    ApriLista(codice);
    if (esito.Ok)
        Informazione(esito.Messaggio);
    else
        Errore(esito.Messaggio);
}

// The row being inserted is already in the table, so closing halfway would leave it there
// incomplete; the user has to store or drop it first.
bool TElabKitForm::canClose()
{
    if (ModoCorrente != Modo::Inserimento) return true;
    Avviso(QStringLiteral("Memorizzare o annullare le modifiche in corso prima di chiudere la finestra"));
    return false;
}

void TElabKitForm::onClose(plat::CloseAction& action)
{
    // The query is closed inside its own guard, ahead of the base class's closing steps.
    plat::runGuarded([this] { QueryStoKit.close(); }, this);
    TFinestraModulo::onClose(action);
}

void TElabKitForm::keyPressEvent(QKeyEvent* e)
{
    // F5, F6, F8, F9 on the grid: its pop-up menu's 1st, 2nd, 4th and 5th commands.
    static const std::pair<int, int> tasti[] = {{Qt::Key_F5, 0}, {Qt::Key_F6, 1}, {Qt::Key_F8, 3}, {Qt::Key_F9, 4}};
    // With the focus elsewhere, or with no pop-up menu, these keys go to the base class like the
    // others.
    if (GridStoKit->hasFocus() && GridStoKit->MenuPopup()) {
        for (const auto& [tasto, voce] : tasti) {
            if (e->key() != tasto) continue;
            GridStoKit->PreparaPopup();
            const QList<QAction*> azioni = GridStoKit->MenuPopup()->actions();
            // The position is tested because the menu may hold fewer commands. A missing or
            // disabled one still uses up the key, and the base class does not see it.
            if (voce < azioni.size() && azioni[voce]->isEnabled()) azioni[voce]->trigger();
            return;
        }
    }
    TFinestraModulo::keyPressEvent(e);
}

int ApriElabKitFormX(int utente, int idFinestra)
{
    AperturaFinestra a = AperturaWarf<TElabKitForm>();
    a.parametri = {ParametriChiamata::BinDir};
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

// C linkage and default visibility keep this name unmangled and exported, so the host can find it
// by name in the library; the work is done by ApriElabKitFormX.
extern "C" __attribute__((visibility("default"))) int32_t ShowElabKitFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriElabKitFormX(utente, idFinestra);
}
