/*
 * Runs the FATTRA register: one list shown in a grid, a detail frame to browse it, a second frame
 * to insert or edit a row, and a search page. Stato decides which commands act, and
 * SettaggioInterfaccia is the place where it changes together with the controls. Opening the list
 * goes through the beforeOpen hook, which rebuilds the statement from the filter and the search
 * criteria, so a changed criterion takes effect by reopening. The list reads in its own
 * transaction while inserts and deletes go through the context's, so each write is followed by a
 * reopening. Editing holds a lock on the row named by IdCorrente, which must be released on every
 * way out.
 */
#include "accounting/ritenute/FattRaForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "framework/context/DirittiUtente.h"
#include "accounting/ritenute/FattRaComune.h"
#include "accounting/ritenute/GiroRitenuta.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {
// The two situation numbers keep the saved window position apart from the saved grid layout.
// kProgetto also stands in for the grid's project code when the accounting module has none of its
// own.
constexpr int kProgetto = 519;
constexpr int kSituazioneFinestra = 57;
constexpr int kSituazioneGriglia = 58;

// Columns that get the two-decimal display text when the list is opened. A column not named here
// is shown in its default form.
const char* const kImportiFattRa[] = {"COMPENSI",        "IVA",           "RIMBORSI",        "TOTALEFATTURA",
                                      "ALTRESOMMENONSOGG", "PERCDAASSARITENUTA", "IMPONIBILEIRPEF", "PERCRITENUTA",
                                      "IMPORTORITENUTA", "COMPENSONETTO", "IMPORTODAPAGARE", "PERCENSARCO",
                                      "IMPORTOENASARCO"};

QString testoEccezione(const std::exception& e) { return QString::fromUtf8(e.what()); }
} // namespace

// Takes the address of the caller's module pointer and follows it at each use, so the module must
// already exist here: the rights are read from its context in the first lines. Widgets are built
// and connected first, and the database is touched only at the end, in inizializzazione, which
// runs guarded so that an exception does not leave the constructor.
TFattRaForm::TFattRaForm(QWidget* owner, TDataModuleContabF** moduloContabile)
    : plat::Form(owner), ModuloContabile(moduloContabile)
{
    setObjectName(QStringLiteral("FattRaForm"));
    solaLettura_ = DirittiUtente(Contesto()).SolaLettura();
    auto* l = new QVBoxLayout(this);
    NotebookFattRa = new QStackedWidget(this);
    NotebookFattRa->setObjectName(QStringLiteral("NotebookFattRa"));
    l->addWidget(NotebookFattRa, 1);

    auto* pagina0 = new QWidget(NotebookFattRa);
    auto* l0 = new QVBoxLayout(pagina0);
    l0->setContentsMargins(0, 0, 0, 0);
    NotebookEdit = new QStackedWidget(pagina0);
    NotebookEdit->setObjectName(QStringLiteral("NotebookEdit"));
    FrameFattRaEdit1 = new TFattRaEdit1Frame(NotebookEdit);
    FrameFattRaEdit2 = new TFattRaEdit2Frame(NotebookEdit);
    NotebookEdit->addWidget(FrameFattRaEdit1);
    NotebookEdit->addWidget(FrameFattRaEdit2);
    l0->addWidget(NotebookEdit);
    // The grid exists once and moves between this area and the one on the search page. Both areas
    // need a layout of their own to take it in.
    auto* areaGriglia0 = new QWidget(pagina0);
    areaGriglia0->setObjectName(QStringLiteral("PanelGriglia"));
    (new QVBoxLayout(areaGriglia0))->setContentsMargins(0, 0, 0, 0);
    l0->addWidget(areaGriglia0, 1);
    NotebookFattRa->addWidget(pagina0);

    auto* pagina1 = new QWidget(NotebookFattRa);
    auto* l1 = new QVBoxLayout(pagina1);
    l1->setContentsMargins(0, 0, 0, 0);
    FattRaRicercheFrame1 = new TFattRaRicercheFrame(pagina1);
    l1->addWidget(FattRaRicercheFrame1);
    auto* areaGriglia1 = new QWidget(pagina1);
    areaGriglia1->setObjectName(QStringLiteral("PanelGrigliaRicerche"));
    (new QVBoxLayout(areaGriglia1))->setContentsMargins(0, 0, 0, 0);
    l1->addWidget(areaGriglia1, 1);
    NotebookFattRa->addWidget(pagina1);

    GridFattRa = new TZynGrid(areaGriglia0);
    GridFattRa->setObjectName(QStringLiteral("GridFattRa"));
    GridFattRa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    areaGriglia0->layout()->addWidget(GridFattRa);
    PanelSelezione = CreaPannelloSelezione(this, EditSelezione, ButtonAnnullaSelez);
    PanelSelezione->setVisible(false);
    l->addWidget(PanelSelezione);

    SourceFattRa.setDataSet(&QueryFattRa);
    SourceFattRa.setAutoEdit(false);
    // Each keystroke in the date filter restarts this timer, so the list is reopened once, 200 ms
    // after the last one. Ten characters typed quickly cost one query and not ten.
    TimerFiltro.setSingleShot(true);
    TimerFiltro.setInterval(200);
    setKeyPreview(true);
    resize(980, 640);

    // Moves the single grid to the page being shown. setParent hides a widget, so without the
    // show() the grid would vanish after the first change of page.
    auto aGriglia = [this, areaGriglia0, areaGriglia1](int pagina) {
        QWidget* area = pagina == 0 ? areaGriglia0 : areaGriglia1;
        if (GridFattRa->parentWidget() == area) return;
        GridFattRa->setParent(area);
        area->layout()->addWidget(GridFattRa);
        GridFattRa->show();
    };
    connect(NotebookFattRa, &QStackedWidget::currentChanged, this, aGriglia);

    auto g = [this](auto f) { return plat::guarded(f, this); };
    TFattRaEdit1Frame* f1 = FrameFattRaEdit1;
    connect(f1->ButtonNuovo, &QPushButton::clicked, this, g([this] { NuovoClick(); }));
    connect(f1->ButtonEdit, &QPushButton::clicked, this, g([this] { EditClick(); }));
    connect(f1->ButtonElimina, &QPushButton::clicked, this, g([this] { EliminaClick(); }));
    connect(f1->ButtonRicerche, &QPushButton::clicked, this, g([this] { SettaPagina(1); }));
    connect(f1->ButtonChiudi, &QPushButton::clicked, this, g([this] { close(); }));
    // The state comes first, then whether a handler has been set, and the check of the rights
    // last. The rights are thus not asked about while a row is being edited.
    connect(f1->ButtonGiroRitenuta, &QPushButton::clicked, this, g([this] {
                if (Stato == TStatoFattRa::Consultazione && GiroRitenuta && modificaAmmessa()) GiroRitenuta(*this);
            }));
    connect(f1->ButtonGiroRitenutaMassivo, &QPushButton::clicked, this, g([this] {
                if (Stato == TStatoFattRa::Consultazione && GiroRitenutaMassivo && modificaAmmessa())
                    GiroRitenutaMassivo(*this);
            }));
    connect(f1->EditFiltroDataScadVers, &QLineEdit::textChanged, &TimerFiltro, [this] { TimerFiltro.start(); });
    connect(&TimerFiltro, &QTimer::timeout, this, g([this] {
                TimerFiltro.stop();
                ApriRegistro();
            }));
    connect(FrameFattRaEdit2->ButtonMemorizza, &QPushButton::clicked, this, g([this] { Memorizzazione(); }));
    connect(FrameFattRaEdit2->ButtonAnnulla, &QPushButton::clicked, this, g([this] { AnnullaClick(); }));
    TFattRaRicercheFrame* r = FattRaRicercheFrame1;
    connect(r->ButtonAttivaSel, &QPushButton::clicked, this, g([this] { AttivaSelezClick(); }));
    connect(r->ButtonAnnullaSel, &QPushButton::clicked, this, g([this] { AnnullaSelezClick(); }));
    connect(ButtonAnnullaSelez, &QPushButton::clicked, this, g([this] { AnnullaSelezClick(); }));
    connect(r->ButtonRitorna, &QPushButton::clicked, this, g([this] { RitornaClick(); }));
    connect(r->ButtonChiudi, &QPushButton::clicked, this, g([this] { ChiudiRicercheClick(); }));
    // Both frames show the current row. The list calls this when the cursor moves and also when
    // its data is reset, so the frames follow a reopening as well.
    auto mostra = [this] {
        FrameFattRaEdit1->MostraRiga(&QueryFattRa);
        FattRaRicercheFrame1->MostraRiga(&QueryFattRa);
    };
    connect(&QueryFattRa, &plat::Dataset::afterScroll, this, mostra);
    connect(&QueryFattRa, &plat::Dataset::dataReset, this, mostra);

    CollegaGiroRitenuta(*this);
    plat::runGuarded([this] { inizializzazione(); }, this);
}

// The grid is detached and the hooks are cleared before the list is closed. Otherwise closing
// would call back into a window that is being destroyed, and the beforeClose hook would still use
// the grid to save its layout.
TFattRaForm::~TFattRaForm()
{
    GridFattRa->SetSorgenteDati(nullptr);
    QueryFattRa.beforeOpen = nullptr;
    QueryFattRa.beforeClose = nullptr;
    QueryFattRa.close();
    // A lock still held (the window freed while editing) ends with it.
    if (Stato == TStatoFattRa::Editazione && ModuloContabile && *ModuloContabile)
        (*ModuloContabile)->CheckLockFattRa(IdCorrente, false);
}

TTabXForm* TFattRaForm::Contesto() const { return (*ModuloContabile)->Contesto(); }

bool TFattRaForm::modificaAmmessa() { return VerificaModifica(DirittiUtente(Contesto())); }

void TFattRaForm::inizializzazione()
{
    TTabXForm* ctx = Contesto();
    const QString icona = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Grafica/RENDIXO.ICO"));
    if (QFile::exists(icona)) setWindowIcon(QIcon(icona));
    setCaption(QStringLiteral("Fatture con ritenute d'acconto - Utente: ") + ctx->GetNomeUser() +
               QStringLiteral(" - Ditta: ") + ctx->Ditta);
    // The list gets a transaction of its own, with the same parameters as the context's. Commits
    // made on the context's transaction therefore leave this one running, and the list has to be
    // reopened to show them.
    TransazioneLista.setDatabase(&ctx->IBDatabase1);
    TransazioneLista.params = ctx->IBTransaction1.params;
    QueryFattRa.setDatabase(&ctx->IBDatabase1);
    QueryFattRa.setTransaction(&TransazioneLista);
    GridFattRa->CodiceProgetto = (*ModuloContabile)->CodiceProgetto ? (*ModuloContabile)->CodiceProgetto : kProgetto;
    GridFattRa->SetSituazione(kSituazioneGriglia);
    GridFattRa->Utente = ctx->GetNumUser();
    GridFattRa->NomeTabella = QStringLiteral("FATTRA");
    GridFattRa->TabellaPiccola = true;
    GridFattRa->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridFattRa->Ditta = ctx->Ditta;
    // While the grid runs a search of its own it sets this flag. The open and close hooks then
    // stand aside: the grid's statement is not replaced by the one built here, and the layout is
    // not saved for what is only a passing result.
    GridFattRa->OnInizioRicerca = [this](TZynGrid&) { ricercaGriglia_ = true; };
    GridFattRa->OnFineRicerca = [this](TZynGrid&) { ricercaGriglia_ = false; };
    QueryFattRa.beforeOpen = [this](plat::Dataset&) {
        if (!ricercaGriglia_) preparaIstruzione();
    };
    // The layout is saved on each ordinary close, because the next opening loads it again. Without
    // this a column widened by the user would fall back at the first refresh.
    QueryFattRa.beforeClose = [this](plat::Dataset&) {
        if (!ricercaGriglia_ && QueryFattRa.active()) GridFattRa->SalvaAspettoGriglia();
    };
    // Set again after each opening, on the fields the result actually has: findField passes over a
    // missing column. A null amount is shown blank, so it stays distinct from a stored zero.
    QueryFattRa.afterOpen = [](plat::Dataset& ds) {
        for (const char* c : kImportiFattRa)
            if (plat::Field* f = ds.findField(QLatin1String(c)))
                f->displayText = [](const plat::Value& v) {
                    return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
                };
    };
    GridFattRa->SetSorgenteDati(&QueryFattRa);
    // The frames get the module, and the edit frame also the list, before Inizializza is called on
    // them.
    FrameFattRaEdit1->ModuloContabile = ModuloContabile;
    FrameFattRaEdit2->ModuloContabile = ModuloContabile;
    FrameFattRaEdit2->Registro = &QueryFattRa;
    FattRaRicercheFrame1->ModuloContabile = ModuloContabile;
    FrameFattRaEdit1->Inizializza();
    FrameFattRaEdit2->Inizializza();
    FattRaRicercheFrame1->Inizializza();
    // Page and state are settled before the list is opened, so the first row arrives in an
    // interface that is already in consultation.
    SettaPagina(0);
    SettaggioInterfaccia(TStatoFattRa::Consultazione);
    ApriRegistro();
    if (ctx->IBDatabase1.connected())
        CaricaPosizioneForm(this, ctx->GetNumUser(), kSituazioneFinestra, kProgetto, ctx->IBDatabase1);
}

// Called by beforeOpen, so each ordinary opening uses the criteria as they stand at that moment.
// The condition on ID selects nothing in particular: it gives the statement a WHERE, to which
// further criteria can be added with AND.
void TFattRaForm::preparaIstruzione()
{
    QString sql = QStringLiteral("SELECT * FROM FATTRA WHERE ID IS NOT NULL");
    ParametriSql parametri;
    QString descrizione;
    // Whether the selection is on is kept only in the panel's visibility. isHidden is used because
    // isVisible would also be false while the window itself is not yet shown.
    if (!PanelSelezione->isHidden()) {
        FattRaRicercheFrame1->AggiungiSQLCriteriDiRicerca(sql, parametri, descrizione);
        EditSelezione->setText(descrizione);
    } else {
        EditSelezione->clear();
    }
    // A text that is not yet a date gives an invalid value and adds no condition. The list thus
    // stays unfiltered while the user is still typing.
    const QDate filtro = DataDaTesto(FrameFattRaEdit1->EditFiltroDataScadVers->text());
    if (filtro.isValid()) {
        sql += QStringLiteral(" AND DATASCADENZAVERS = :FILTRO_DATASCADENZAVERS");
        parametri.emplace_back(QStringLiteral("FILTRO_DATASCADENZAVERS"), filtro);
    }
    ImpostaIstruzione(QueryFattRa, sql, parametri);
    // The grid gets the same statement as the query, so its own searches can start from the
    // current selection and not from the whole table.
    GridFattRa->SQLIniziale = QStringList{sql};
    GridFattRa->CaricaAspettoGriglia();
}

// Closing and opening again is what applies new criteria, since both hooks run on the way. A
// failure is reported here and not passed on, so callers must check active() before they use the
// list.
void TFattRaForm::ApriRegistro()
{
    if (!Contesto()->IBDatabase1.connected()) return;
    try {
        Contesto()->IBTransaction1.startIfNeeded();
        QueryFattRa.close();
        QueryFattRa.open();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), testoEccezione(e)));
    }
}

// Reopens the list on the row with this ID. Text that is no number, such as the empty ID of an
// empty list, becomes a null key, so no row is asked for.
void TFattRaForm::RiapriSu(const QString& id)
{
    bool ok = false;
    const qint64 chiave = id.toLongLong(&ok);
    RiapriListaAggiornata(QueryFattRa, QStringLiteral("ID"), ok ? QVariant(chiave) : QVariant());
}

// The empty string means that there is no current row. Callers rely on it after a refresh, when
// the list may have become empty.
QString TFattRaForm::IdRigaCorrente()
{
    if (!QueryFattRa.active() || QueryFattRa.isEmpty()) return {};
    return QueryFattRa.fieldByName(QStringLiteral("ID")).asString();
}

// Lets other code open the register on one row by filling in the search page's ID and switching
// the selection on. The selection stays on afterwards, and the result tells whether a row was
// found.
bool TFattRaForm::SelezionaFattRa(const QString& id)
{
    FattRaRicercheFrame1->EditID->setText(id);
    AttivaSelezClick();
    return QueryFattRa.active() && !QueryFattRa.isEmpty();
}

// Everything is disabled first and then only the frame of the chosen page is enabled. The browsing
// frame comes back only in consultation, so a change of page cannot wake its commands during an
// edit.
void TFattRaForm::SettaPagina(int pagina)
{
    NotebookFattRa->setCurrentIndex(pagina);
    FrameFattRaEdit1->AbilitaControlli(false);
    FrameFattRaEdit2->AbilitaControlli(false);
    FattRaRicercheFrame1->AbilitaControlli(pagina == 1);
    if (pagina == 0) FrameFattRaEdit1->AbilitaControlli(Stato == TStatoFattRa::Consultazione);
}

// For an insertion IdCorrente must be set before the call, because the edit frame is prepared with
// it. The grid is disabled outside consultation so that the current row cannot change under the
// user's edit.
void TFattRaForm::SettaggioInterfaccia(TStatoFattRa stato)
{
    Stato = stato;
    FrameFattRaEdit2->Stato = stato;
    FrameFattRaEdit1->AbilitaControlli(false);
    FrameFattRaEdit2->AbilitaControlli(false);
    switch (stato) {
    case TStatoFattRa::Consultazione:
        GridFattRa->setEnabled(true);
        NotebookEdit->setCurrentIndex(0);
        FrameFattRaEdit1->AbilitaControlli(true);
        // A read-only profile consults: the write commands are off.
        if (solaLettura_)
            for (QPushButton* b : {FrameFattRaEdit1->ButtonNuovo, FrameFattRaEdit1->ButtonEdit,
                                   FrameFattRaEdit1->ButtonElimina, FrameFattRaEdit1->ButtonGiroRitenuta,
                                   FrameFattRaEdit1->ButtonGiroRitenutaMassivo})
                b->setEnabled(false);
        break;
    case TStatoFattRa::Inserimento:
        GridFattRa->setEnabled(false);
        FrameFattRaEdit2->SettaPerInserimento(IdCorrente);
        FrameFattRaEdit2->AbilitaControlli(true);
        NotebookEdit->setCurrentIndex(1);
        break;
    case TStatoFattRa::Editazione:
        GridFattRa->setEnabled(false);
        FrameFattRaEdit2->SettaPerEditazione();
        FrameFattRaEdit2->AbilitaControlli(true);
        NotebookEdit->setCurrentIndex(1);
        break;
    }
    GridFattRa->viewport()->update();
}

void TFattRaForm::AggiornaVisualizzazione()
{
    RiapriSu(IdRigaCorrente());
}

// The new row is inserted and committed with the key data from the dialog, and only then opened
// for the remaining fields. The table thus holds the row before the user has confirmed it, which
// is why AnnullaClick deletes it again in this state.
void TFattRaForm::NuovoClick()
{
    if (Stato != TStatoFattRa::Consultazione) return;
    if (!modificaAmmessa()) return;
    TFattRaInsForm dialogo(this, ModuloContabile);
    if (!dialogo.exec()) return;
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    QString id;
    try {
        id = ctx->ValoreGeneratore(QStringLiteral("IDFATTRACOUNTER"));
        bool ok = false;
        const qint64 chiave = id.toLongLong(&ok);
        // A generator value that is no number is turned into an exception, so it ends in the same
        // error path as a failed insert and no row is written.
        if (!ok) throw std::runtime_error("IDFATTRACOUNTER");
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st,
                          QStringLiteral("INSERT INTO FATTRA (ID, DATAFATTURA, NUMEROFATTURA, RATA, FORNITORE, "
                                         "PERCDAASSARITENUTA, PERCRITENUTA, PERCENSARCO) VALUES (:ID, :DATAFATTURA, "
                                         ":NUMEROFATTURA, :RATA, :FORNITORE, :PERCDAASSARITENUTA, :PERCRITENUTA, "
                                         ":PERCENSARCO)"),
                          {{QStringLiteral("ID"), chiave},
                           {QStringLiteral("DATAFATTURA"), dialogo.DataFattura()},
                           {QStringLiteral("NUMEROFATTURA"), ComeMemorizzato(dialogo.NumeroFattura())},
                           {QStringLiteral("RATA"), dialogo.Rata()},
                           {QStringLiteral("FORNITORE"), ComeMemorizzato(dialogo.Fornitore())},
                           {QStringLiteral("PERCDAASSARITENUTA"), dialogo.PercDaAssRitenuta},
                           {QStringLiteral("PERCRITENUTA"), dialogo.PercRitenuta},
                           {QStringLiteral("PERCENSARCO"), dialogo.PercEnasarco}});
        st.execute();
        // The retaining form commits the work but keeps the transaction open, so datasets that
        // other windows have open on the shared context are not closed.
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // A failure of the rollback itself is swallowed, so that the user sees the error that
        // caused it.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        Errore(QStringLiteral("Errore interno durante l'inserimento della nuova ritenuta d'acconto:\r") +
               testoEccezione(e));
        return;
    }
    // The list is not reopened here. Its cursor stays on the row that was current before, which
    // AnnullaClick uses to find the way back.
    IdCorrente = id;
    SettaggioInterfaccia(TStatoFattRa::Inserimento);
}

void TFattRaForm::EditClick()
{
    if (Stato != TStatoFattRa::Consultazione) return;
    if (!modificaAmmessa()) return;
    if (!QueryFattRa.active() || QueryFattRa.isEmpty()) {
        Avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    const QString id = IdRigaCorrente();
    // The row is locked before it is read again. In the reverse order another user could change it
    // between the reading and the lock, and the edit would start from old values.
    if (!(*ModuloContabile)->CheckLockFattRa(id, true)) {
        Avviso(kTestoInUsoFattRa);
        return;
    }
    IdCorrente = id;
    // Reopens the list so that the edit frame starts from the values stored now. If the row is
    // gone the cursor ends up elsewhere or the list is empty, and the comparison of the IDs below
    // finds that out.
    AggiornaVisualizzazione();
    if (IdRigaCorrente() != id) {
        // Another user deleted it meanwhile.
        (*ModuloContabile)->CheckLockFattRa(id, false);
        Avviso(kTestoInUsoFattRa);
        return;
    }
    SettaggioInterfaccia(TStatoFattRa::Editazione);
}

void TFattRaForm::Memorizzazione()
{
    if (Stato == TStatoFattRa::Consultazione) return;
    (*ModuloContabile)->CheckLockFattRa(IdCorrente, false);
    // On failure the state and the typed values stay as they are, so the user can correct them and
    // try again. An inserted row is not locked again, since NuovoClick takes no lock for it.
    if (!FrameFattRaEdit2->Memorizza(IdCorrente, Stato)) {
        // Still editing: the row is held again while the user corrects.
        if (Stato == TStatoFattRa::Editazione) (*ModuloContabile)->CheckLockFattRa(IdCorrente, true);
        return;
    }
    // The list is reopened on the saved row before the state changes, so the browsing frame comes
    // back with the stored values.
    RiapriSu(IdCorrente);
    SettaggioInterfaccia(TStatoFattRa::Consultazione);
}

void TFattRaForm::AnnullaClick()
{
    if (Stato == TStatoFattRa::Consultazione) return;
    (*ModuloContabile)->CheckLockFattRa(IdCorrente, false);
    if (Stato == TStatoFattRa::Inserimento) {
        TTabXForm* ctx = Contesto();
        plat::Transaction& tr = ctx->IBTransaction1;
        try {
            tr.startIfNeeded();
            plat::Statement st(&ctx->IBDatabase1, &tr);
            ImpostaIstruzione(st, QStringLiteral("DELETE FROM FATTRA WHERE ID = :ID"),
                              {{QStringLiteral("ID"), IdCorrente.toLongLong()}});
            st.execute();
            tr.commitRetaining();
        } catch (const std::exception& e) {
            try { tr.rollbackRetaining(); } catch (const std::exception&) {}
            // The window returns to consultation even when the row could not be deleted. The
            // message gives the ID because the half-filled row is then still in the table.
            Errore(QStringLiteral("Errore interno:\r") + testoEccezione(e) + QStringLiteral("\r\r") +
                   QStringLiteral("cancellare manualmente il record con ID \"") + IdCorrente + QLatin1Char('"'));
        }
    }
    // Worked out before SettaggioInterfaccia overwrites Stato. After an edit the list returns to
    // the edited row. After an insertion that row has been deleted, so the list's own cursor is
    // used, which still stands where it was before the insertion.
    const QString torna = Stato == TStatoFattRa::Editazione ? IdCorrente : IdRigaCorrente();
    SettaggioInterfaccia(TStatoFattRa::Consultazione);
    RiapriSu(torna);
}

void TFattRaForm::EliminaClick()
{
    if (Stato != TStatoFattRa::Consultazione) return;
    if (!modificaAmmessa()) return;
    if (!QueryFattRa.active() || QueryFattRa.isEmpty()) {
        Avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    const QString id = IdRigaCorrente();
    // The position is noted because the ID is of no use once the row is deleted. With row 5 of 8
    // removed, the list is asked to come back at position 5.
    const int riga = QueryFattRa.recNo();
    if (!(*ModuloContabile)->CheckLockFattRa(id, true)) {
        Avviso(kTestoInUsoFattRa);
        return;
    }
    (*ModuloContabile)->CheckLockFattRa(id, false);
    AggiornaVisualizzazione();
    if (!Conferma(QStringLiteral("Confermare l'eliminazione?"))) return;
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, QStringLiteral("DELETE FROM FATTRA WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        st.execute();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        Errore(QStringLiteral("Errore interno durante l'eliminazione:\r") + testoEccezione(e));
    }
    // Runs after a failed deletion too, so the list shows what is stored in either case.
    RiapriListaAggiornata(QueryFattRa, QStringLiteral("ID"), QVariant(), riga);
}

void TFattRaForm::AttivaSelezClick()
{
    // The panel must be visible before the list is opened: preparaIstruzione reads the search
    // criteria only when it is.
    PanelSelezione->setVisible(true);
    ApriRegistro();
}

void TFattRaForm::AnnullaSelezClick()
{
    // Taken before the criteria are cleared, because reopening loses the cursor. The same row is
    // then looked for in the full list.
    const QString id = IdRigaCorrente();
    FattRaRicercheFrame1->AnnullaCriteriDiRicerca();
    PanelSelezione->setHidden(true);
    ApriRegistro();
    if (!id.isEmpty()) {
        try {
            // Finding the row again is only a convenience. If it fails, the list stays open and
            // the cursor is left where it is.
            QueryFattRa.locate(QStringList{QStringLiteral("ID")}, QVariantList{id.toLongLong()});
        } catch (const std::exception&) {
        }
    }
}

// Goes back to the detail page with the selection still on, so the user browses just the rows
// found. ChiudiRicercheClick leaves the same page but drops the selection first.
void TFattRaForm::RitornaClick()
{
    if (!QueryFattRa.active() || QueryFattRa.isEmpty()) {
        Avviso(QStringLiteral("Nessun record trovato"));
        return;
    }
    IdCorrente = IdRigaCorrente();
    SettaPagina(0);
}

void TFattRaForm::ChiudiRicercheClick()
{
    AnnullaSelezClick();
    SettaPagina(0);
}

bool TFattRaForm::canClose()
{
    // Says whether an edit is pending and hands over AnnullaClick as the way to abandon it, so the
    // lock is released and a half-inserted row deleted on this path as well.
    return ConsentiChiusura(Stato != TStatoFattRa::Consultazione, [this] { AnnullaClick(); });
}

void TFattRaForm::onClose(plat::CloseAction& action)
{
    TTabXForm* ctx = Contesto();
    // The layout has to be saved here, while the list is still open: the destructor removes the
    // beforeClose hook before it closes the list. A search in progress is left out for the same
    // reason as in the hook.
    if (!ricercaGriglia_ && QueryFattRa.active()) GridFattRa->SalvaAspettoGriglia();
    if (ctx->IBDatabase1.connected())
        SalvaPosizioneForm(this, ctx->GetNumUser(), kSituazioneFinestra, kProgetto, ctx->IBDatabase1);
    plat::Form::onClose(action);
}

bool TFattRaForm::keyPressed(QKeyEvent* e)
{
    // The function keys belong to the grid, so they act only while it has the focus and no
    // modifier is held. Shift+F5 or F5 in an edit returns false, which marks the key as not
    // handled here.
    if (!GridFattRa->hasFocus() || e->modifiers() != Qt::NoModifier) return false;
    switch (e->key()) {
    case Qt::Key_F5: GridFattRa->RicercaSuCampoCorrente(); return true;
    case Qt::Key_F6: GridFattRa->AnnullaRicerca(); return true;
    case Qt::Key_F8: GridFattRa->RicercaGenerica(); return true;
    case Qt::Key_F9: GridFattRa->DimezzaLarghezzaColonna(); return true;
    default: return false;
    }
}

} // namespace warf
