/*
 * Runs the window that pairs the rows of one invoice (upper grid) with rows of other documents
 * (lower grid). The constructor reads the invoice rows and header into corr_ and fattura_, then
 * does a first refresh with empty filters. The elaboration button checks the user's input, stores
 * it in Filtri, fills the exclusion and inclusion session and refreshes again. AggiornaGriglie is
 * the common refresh: it computes on copies, replaces corr_, coll_ and totale_ on success, then
 * rebuilds the in-memory tables that the grids show. Closing stores settings, column layouts and
 * window position, which the next opening reads back.
 */
#include "einvoicing/match/MatchFattureForm.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "documents/core/lert/DMLert.h"
#include "einvoicing/match/ProfiliMatchForm.h"
#include "einvoicing/sales/AnteprimeFTE.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Backgrounds shared by the two colour rules below: green for a settled row, lime for a link not
// yet settled, red for a settled row of the lower grid that is not linked to this invoice.
const QColor kVerde(0, 128, 0), kLime(0, 255, 0), kRosso(255, 0, 0);

// In the row structures 0 stands for "no link"; as a null the cell stays blank instead of showing
// a 0 that looks like an ID.
QVariant idONull(qint64 id) { return id != 0 ? QVariant(id) : QVariant(); }
// The same for text: an empty string is stored as null.
QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// Builds the display mask from the number of decimals: 3 gives "###,###,##0.000", while 0 or a
// negative number gives the mask without a decimal point.
QString formatoImporti(int decimali)
{
    return decimali > 0 ? QStringLiteral("###,###,##0.") + QString(decimali, QLatin1Char('0')) : QStringLiteral("###,###,##0");
}

} // namespace

// The settled mark is tested first, so a row with mark 1 and a linked document is green, not lime.
// An invalid colour tells the model to leave the background alone.
QColor ColoreRigaCorr(int matchRigDoc, qint64 idDocMatch)
{
    if (matchRigDoc == 1) return kVerde;
    if (idDocMatch != 0) return kLime;
    return {};
}

// Here a nonzero mark of whatever value counts as settled, and the linked invoice decides the
// colour. With invoice 50, a marked row linked to 50 is green, one linked to 70 or to none (0) is
// red, and an unmarked row linked to 50 or 70 is lime.
QColor ColoreRigaColl(int matchRigDoc, qint64 idFattMatch, qint64 idFattura)
{
    if (matchRigDoc != 0) return idFattMatch != idFattura ? kRosso : kVerde;
    if (idFattMatch != 0) return kLime;
    return {};
}

// Adds the row colour to what the dataset model gives. Without a ColoreRiga function the model
// behaves like its base class.
QVariant TModelloRigheMatch::data(const QModelIndex& index, int role) const
{
    if (role == Qt::BackgroundRole && ColoreRiga) {
        const QColor c = ColoreRiga(index.row());
        // A null answer makes the view use its normal background; an invalid QColor wrapped in a
        // QVariant would not mean the same.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    // The text is black on uncoloured rows too, because the test looks at whether a rule is set
    // and not at what it returns for this row.
    if (role == Qt::ForegroundRole && ColoreRiga) return QColor(Qt::black);
    return plat::DatasetModel::data(index, role);
}

// Takes the editable flag off whatever the base model grants, so the cells stay read-only even if
// a view enables edit triggers.
Qt::ItemFlags TModelloRigheMatch::flags(const QModelIndex& index) const
{
    return plat::DatasetModel::flags(index) & ~Qt::ItemIsEditable;
}

// ---------------------------------------------------------------- opening

TMatchFattureForm::TMatchFattureForm(QWidget* owner, TDataModuleLert* modulo, const QString& idFattura)
    : plat::Form(owner), IDFattura(idFattura.trimmed()), ModuloDocumenti(modulo)
{
    // The context comes from the document module, so the module must be valid here and must
    // outlive the window: onClose still reaches the database through it.
    TTabXForm* ctx = contesto();
    setCaption(QStringLiteral("Match fatture - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    resize(1100, 760);
    // Must be set before creaTabelle, since impostaCampi builds the amount format from it once.
    // Without a warehouse module two decimals are used.
    decimali_ = ModuloDocumenti->ModuloMagazzino ? ModuloDocumenti->ModuloMagazzino->Decimali : 2;
    // The ID is set before anything is read, because the row and header queries below use it. Text
    // that is not a number becomes 0.
    fattura_.ID = IDFattura.toLongLong();

    // AggiornaGriglie dereferences the session without a check, so it has to exist before the
    // first refresh at the end of this constructor.
    Sessione = std::make_unique<TIncEscDoc>(ModuloDocumenti->SlotContesto);
    // The controls come first because creaTabelle binds its models to the two grids made here.
    creaControlli();
    creaTabelle();

    // What others committed (the editor that just stored the invoice) is
    // read as it stands now.
    TransazioneLettura lettura(&ctx->IBDatabase1);
    // The invoice rows are read once, here. Later refreshes start from a copy of corr_ and renew
    // its marks and pairs, without calling LeggiRigheFattura again.
    corr_ = LeggiRigheFattura(ctx->IBDatabase1, *lettura.get(), fattura_.ID);
    riempiCorr();
    TabDatiCorr.first();
    const int utente = ctx->GetNumUser();
    // The stored layouts are applied after creaTabelle has bound the models, when the grids have
    // columns to arrange. The keys are the same ones onClose saves under.
    CaricaColonneGriglia(ctx->IBDatabase1, utente, ModuloDocumenti->CodiceProgetto, kSituazioneCorr, GridCorr);
    CaricaColonneGriglia(ctx->IBDatabase1, utente, ModuloDocumenti->CodiceProgetto, kSituazioneColl, GridColl);

    TDatiFatturaMatch letti;
    // If the invoice is not found, fattura_ keeps the ID set above with an empty line and
    // supplier, a zero total and an invalid date, so the period fields below stay blank.
    if (LeggiTestataFattura(ctx->IBDatabase1, *lettura.get(), fattura_.ID, letti)) fattura_ = letti;
    LineaFattura = fattura_.Linea;
    CodiceFornitore = fattura_.CodiceFornitore;
    LabelValoreFatt->setText(FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), fattura_.TotaleImponibile));
    // The proposed period runs from the first of the document's month to the document date: an
    // invoice of 17 March gives 1 March to 17 March.
    if (fattura_.DataDocumento.isValid()) {
        const QDate d = fattura_.DataDocumento;
        EditDataInizio->setText(plat::dateToStr(QDate(d.year(), d.month(), 1)));
        EditDataFine->setText(plat::dateToStr(d));
    }

    QString tolleranza;
    // A setting that cannot be read counts as one never stored, and the field shows 0; the window
    // opens either way.
    try {
        tolleranza = ModuloDocumenti->ValoreTabX(QStringLiteral("TolleranzaMatch"), true);
    } catch (const std::exception&) {
        tolleranza.clear();
    }
    EditTolleranza->setText(tolleranza.isEmpty() ? QStringLiteral("0") : tolleranza);

    // With no profile in the filters the first refresh shows just the rows already matched with
    // this invoice; candidates appear after an elaboration. A database failure here leaves the
    // constructor as an exception.
    Filtri = TFiltriMatch{};
    AggiornaGriglie();

    // Stays false, and the box unticked, when the setting cannot be read or holds something other
    // than "1", the text onClose writes for a ticked box.
    bool disabilita = false;
    try {
        disabilita = ModuloDocumenti->ValoreTabX(QStringLiteral("DisabilitaRicalcoliMatch"), true) == QLatin1String("1");
    } catch (const std::exception&) {
    }
    CheckDisabilitaRicalcoli->setChecked(disabilita);
}

// The tables are members and are destroyed right after this body, while the grids and models are
// Qt children and live until the base class destructor. Detaching the models now keeps a grid from
// reading a table that is already gone.
TMatchFattureForm::~TMatchFattureForm()
{
    GridCorr->setModel(nullptr);
    GridColl->setModel(nullptr);
}

TTabXForm* TMatchFattureForm::contesto() const { return ModuloDocumenti->Contesto(); }

// Restores the position that onClose stored for the same user, project and form key.
void TMatchFattureForm::beforeFirstShow()
{
    TTabXForm* ctx = contesto();
    try {
        CaricaPosizioneForm(this, ctx->GetNumUser(), kSituazioneForm, ModuloDocumenti->CodiceProgetto, ctx->IBDatabase1);
    } catch (const std::exception&) {
        // The window opens where the system puts it.
    }
}

// Builds the widgets and connects their signals; it needs no database rows. Widgets, layouts and
// menus belong to the window through their Qt parents, so nothing here is deleted by hand.
void TMatchFattureForm::creaControlli()
{
    auto* l = new QVBoxLayout(this);
    GroupFiltri = new QGroupBox(QStringLiteral("Filtri di selezione documenti di match"), this);
    auto* g = new QGridLayout(GroupFiltri);
    // A button given an edit field works as its label: a click moves the focus there. Those passed
    // nullptr get their handler further down. The edit is the context object of the connection, so
    // the connection ends with it.
    auto pulsante = [&](const char* nome, const QString& testo, QWidget* edit) {
        auto* b = new QPushButton(testo, GroupFiltri);
        b->setObjectName(QLatin1String(nome));
        if (edit) connect(b, &QPushButton::clicked, edit, [edit] { edit->setFocus(); });
        return b;
    };
    EditNProfilo = new QLineEdit(GroupFiltri);
    EditNProfilo->setObjectName(QStringLiteral("EditNProfilo"));
    EditDataInizio = new TEditData(GroupFiltri);
    EditDataInizio->setObjectName(QStringLiteral("EditDataInizio"));
    EditDataFine = new TEditData(GroupFiltri);
    EditDataFine->setObjectName(QStringLiteral("EditDataFine"));
    EditTolleranza = new QLineEdit(QStringLiteral("0"), GroupFiltri);
    EditTolleranza->setObjectName(QStringLiteral("EditTolleranza"));
    ButtonProfilo = pulsante("ButtonProfilo", QStringLiteral("Profilo match"), EditNProfilo);
    DataInizio = pulsante("DataInizio", QStringLiteral("Data inizio"), EditDataInizio);
    ButtonDataFine = pulsante("ButtonDataFine", QStringLiteral("Data fine"), EditDataFine);
    ButtonTolleranza = pulsante("ButtonTolleranza", QStringLiteral("Tolleranza match"), EditTolleranza);
    ButtonProfili = pulsante("ButtonProfili", QStringLiteral("Profili match"), nullptr);
    ButtonAnteprimaFE = pulsante("ButtonAnteprimaFE", QStringLiteral("Anteprima F.E."), nullptr);
    CheckCorrFor = new QCheckBox(QStringLiteral("Corrispondenza fornitore"), GroupFiltri);
    CheckCorrEmittente = new QCheckBox(QStringLiteral("Corrispondenza emittente"), GroupFiltri);
    CheckDisabilitaRicalcoli = new QCheckBox(QStringLiteral("Disabilita ricalcoli dopo aggiornamento valori"), GroupFiltri);
    MemoDocEsclusi = new QPlainTextEdit(GroupFiltri);
    MemoDocEsclusi->setObjectName(QStringLiteral("MemoDocEsclusi"));
    MemoDocInclusi = new QPlainTextEdit(GroupFiltri);
    MemoDocInclusi->setObjectName(QStringLiteral("MemoDocInclusi"));
    for (QPlainTextEdit* m : {MemoDocEsclusi, MemoDocInclusi}) m->setMaximumHeight(70);
    auto* radio = new QGroupBox(GroupFiltri);
    auto* rl = new QVBoxLayout(radio);
    RadioInclusioneAggiunta = new QRadioButton(QStringLiteral("ID inclusi in aggiunta"), radio);
    RadioInclusioneEsclusiva = new QRadioButton(QStringLiteral("ID inclusi in esclusiva"), radio);
    rl->addWidget(RadioInclusioneAggiunta);
    rl->addWidget(RadioInclusioneEsclusiva);
    // One of the two must start checked. The elaboration tests just the exclusive button, so this
    // default means that the listed IDs are added to the search.
    RadioInclusioneAggiunta->setChecked(true);
    Label5 = new QLabel(QStringLiteral("Usare click dx su griglia doc. coll. per aggiungere o togliere esclusioni"), GroupFiltri);

    g->addWidget(ButtonProfilo, 0, 0);
    g->addWidget(EditNProfilo, 0, 1);
    g->addWidget(DataInizio, 0, 2);
    g->addWidget(EditDataInizio, 0, 3);
    g->addWidget(ButtonDataFine, 0, 4);
    g->addWidget(EditDataFine, 0, 5);
    g->addWidget(ButtonProfili, 0, 6);
    g->addWidget(ButtonAnteprimaFE, 0, 7);
    g->addWidget(CheckCorrFor, 1, 0, 1, 2);
    g->addWidget(CheckCorrEmittente, 1, 2, 1, 2);
    g->addWidget(ButtonTolleranza, 1, 4);
    g->addWidget(EditTolleranza, 1, 5);
    g->addWidget(CheckDisabilitaRicalcoli, 1, 6, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("ID Doc. esclusi:"), GroupFiltri), 2, 0);
    g->addWidget(MemoDocEsclusi, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("ID Doc. inclusi:"), GroupFiltri), 2, 4);
    g->addWidget(MemoDocInclusi, 2, 5, 1, 2);
    g->addWidget(radio, 2, 7);
    g->addWidget(Label5, 3, 0, 1, 8);
    l->addWidget(GroupFiltri);

    auto* titoloCorr = new QHBoxLayout;
    titoloCorr->addWidget(new QLabel(QStringLiteral("Dati fattura corrente:"), this));
    titoloCorr->addStretch();
    LabelStatusFattura = new QLabel(QStringLiteral("Status fattura: Non assegnato"), this);
    LabelStatusFattura->setObjectName(QStringLiteral("LabelStatusFattura"));
    LabelStatusFattura->setStyleSheet(QStringLiteral("color: teal; font-weight: bold"));
    titoloCorr->addWidget(LabelStatusFattura);
    titoloCorr->addWidget(new QLabel(QStringLiteral("Valore fatt.:"), this));
    LabelValoreFatt = new QLabel(this);
    LabelValoreFatt->setObjectName(QStringLiteral("LabelValoreFatt"));
    titoloCorr->addWidget(LabelValoreFatt);
    l->addLayout(titoloCorr);
    GridCorr = new QTableView(this);
    GridCorr->setObjectName(QStringLiteral("GridCorr"));
    l->addWidget(GridCorr, 2);
    auto* titoloColl = new QHBoxLayout;
    titoloColl->addWidget(new QLabel(QStringLiteral("Dati documenti collegati:"), this));
    titoloColl->addStretch();
    titoloColl->addWidget(new QLabel(QStringLiteral("Valore righe match:"), this));
    LabelValoreRigheMatch = new QLabel(this);
    LabelValoreRigheMatch->setObjectName(QStringLiteral("LabelValoreRigheMatch"));
    titoloColl->addWidget(LabelValoreRigheMatch);
    l->addLayout(titoloColl);
    GridColl = new QTableView(this);
    GridColl->setObjectName(QStringLiteral("GridColl"));
    l->addWidget(GridColl, 3);

    auto* basso = new QHBoxLayout;
    auto* stato = new QGroupBox(QStringLiteral("Tipo assegnazione status match"), this);
    auto* sl = new QHBoxLayout(stato);
    // The position in this list is the index in RadioTipoAssStatus, so code that reads the choice
    // by index depends on this order. The loop bound has to follow the length of the list.
    const char* tipi[] = {"Tutto", "Solo riga fatt.", "Solo doc. coll.", "Solo riga coll."};
    for (int i = 0; i < 4; ++i) {
        RadioTipoAssStatus[i] = new QRadioButton(QString::fromUtf8(tipi[i]), stato);
        sl->addWidget(RadioTipoAssStatus[i]);
    }
    RadioTipoAssStatus[0]->setChecked(true);
    basso->addWidget(stato);
    basso->addStretch();
    // Adds the button to the bottom bar as it creates it, so the order of the calls below is the
    // order on screen from left to right.
    auto comando = [&](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        basso->addWidget(b);
        return b;
    };
    ButtonElaboraMatch = comando("ButtonElaboraMatch", QStringLiteral("Elabora Match"));
    ButtonSegnaStatus = comando("ButtonSegnaStatus", QStringLiteral("Segna Status Match"));
    ButtonAnnullaStatus = comando("ButtonAnnullaStatus", QStringLiteral("Annulla Status Match"));
    ButtonExcel = comando("ButtonExcel", QStringLiteral("Excel scostamenti"));
    ButtonChiudi = comando("ButtonChiudi", QStringLiteral("Chiudi"));
    l->addLayout(basso);
    connect(ButtonSegnaStatus, &QPushButton::clicked, this, plat::guarded([this] { ButtonSegnaStatusMatchClick(); }, this));
    connect(ButtonAnnullaStatus, &QPushButton::clicked, this,
            plat::guarded([this] { ButtonAnnullaStatusMatchClick(); }, this));
    connect(ButtonExcel, &QPushButton::clicked, this, plat::guarded([this] { ButtonExcelScostamentiClick(); }, this));
    // F4 on the lower grid.
    GridColl->installEventFilter(this);
    // A read-only profile consults the match and the sheet; marks,
    // cancellations and corrections refuse it.
    solaLettura_ = DirittiUtente(contesto()).SolaLettura();
    // Just the two buttons that change the status are switched off; elaboration, preview and the
    // spreadsheet stay available.
    if (solaLettura_)
        for (QPushButton* b : {ButtonSegnaStatus, ButtonAnnullaStatus}) b->setEnabled(false);

    // A point typed in the tolerance is its decimal comma.
    connect(EditTolleranza, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited fires for the user's typing and not for setText, so the replacement below
        // does not call this handler again.
        if (!t.contains(QLatin1Char('.'))) return;
        const int pos = EditTolleranza->cursorPosition();
        // setText sends the cursor to the end, hence the saved position. One character replaces
        // one, so the position still fits: "1.5" with the cursor at 2 becomes "1,5" with the
        // cursor at 2.
        EditTolleranza->setText(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
        EditTolleranza->setCursorPosition(pos);
    });
    connect(ButtonElaboraMatch, &QPushButton::clicked, this, plat::guarded([this] { ButtonElaboraMatchClick(); }, this));
    connect(ButtonAnteprimaFE, &QPushButton::clicked, this, plat::guarded([this] { ButtonAnteprimaFEClick(); }, this));
    connect(ButtonProfili, &QPushButton::clicked, this, plat::guarded([this] { ButtonProfiliClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });

    PopupCorr = new QMenu(this);
    ReimpostaCorr = PopupCorr->addAction(QStringLiteral("Reimposta aspetto base"));
    PopupColl = new QMenu(this);
    ReimpostaColl = PopupColl->addAction(QStringLiteral("Reimposta aspetto base"));
    AggiungiInclusi = PopupColl->addAction(QStringLiteral("Aggiungi a ID Doc. inclusi"));
    AggiungiEsclusi = PopupColl->addAction(QStringLiteral("Aggiungi a ID Doc. esclusi"));
    connect(ReimpostaCorr, &QAction::triggered, this, plat::guarded([this] { ReimpostaAspettoBase(GridCorr); }, this));
    connect(ReimpostaColl, &QAction::triggered, this, plat::guarded([this] { ReimpostaAspettoBase(GridColl); }, this));
    connect(AggiungiInclusi, &QAction::triggered, this, plat::guarded([this] { AggiungiAIDDocInclusiClick(); }, this));
    connect(AggiungiEsclusi, &QAction::triggered, this, plat::guarded([this] { AggiungiAIDDocEsclusiClick(); }, this));
    // Both grids get the same set-up, each paired with its own menu: single selection, no editing,
    // rows of fixed height.
    for (auto [griglia, menu] : {std::pair{GridCorr, PopupCorr}, std::pair{GridColl, PopupColl}}) {
        griglia->setContextMenuPolicy(Qt::CustomContextMenu);
        griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
        griglia->setSelectionMode(QAbstractItemView::SingleSelection);
        // One line per row, as many rows as the grid holds.
        griglia->setWordWrap(false);
        griglia->verticalHeader()->setDefaultSectionSize(griglia->fontMetrics().height() + 6);
        // Plain copies, because a lambda cannot capture the names of a structured binding before
        // C++20.
        QMenu* m = menu;
        QTableView* v = griglia;
        connect(griglia, &QWidget::customContextMenuRequested, this, [m, v](const QPoint& p) {
            // The cell under the pointer becomes current before the menu opens, so a command
            // chosen there works on the row the user clicked. A click below the last row leaves
            // the current row as it was.
            const QModelIndex i = v->indexAt(p);
            if (i.isValid()) v->setCurrentIndex(i);
            m->popup(v->viewport()->mapToGlobal(p));
        });
    }
}

// The order of the fields is a contract: riempiCorr and riempiColl fill the rows by position, not
// by name. A field added, removed or moved here needs the same change there.
void TMatchFattureForm::creaTabelle()
{
    using T = plat::FieldType;
    TabDatiCorr.addField(QStringLiteral("NRiga"), T::Integer);
    TabDatiCorr.addField(QStringLiteral("CodiceArticolo"), T::Text, 20);
    TabDatiCorr.addField(QStringLiteral("CodiceArticoloCliFor"), T::Text, 20);
    TabDatiCorr.addField(QStringLiteral("Descrizione"), T::Text, 50);
    TabDatiCorr.addField(QStringLiteral("Quantita"), T::Numeric, 15, 2);
    TabDatiCorr.addField(QStringLiteral("PrezzoUnitario"), T::Numeric, 15, 3);
    TabDatiCorr.addField(QStringLiteral("Importo"), T::Numeric, 15, 3);
    TabDatiCorr.addField(QStringLiteral("Seriale"), T::Text, 40);
    TabDatiCorr.addField(QStringLiteral("LineaDocMatch"), T::Text, 8);
    TabDatiCorr.addField(QStringLiteral("IDDocMatch"), T::Integer);
    TabDatiCorr.addField(QStringLiteral("RigaDocMatch"), T::Integer);
    TabDatiCorr.addField(QStringLiteral("MatchRigDoc"), T::SmallInt);

    TabDatiColl.addField(QStringLiteral("Linea"), T::Text, 8);
    TabDatiColl.addField(QStringLiteral("DataDocumento"), T::Date);
    TabDatiColl.addField(QStringLiteral("NumeroDocumento"), T::Text, 20);
    TabDatiColl.addField(QStringLiteral("NRiga"), T::Integer);
    TabDatiColl.addField(QStringLiteral("CodiceArticolo"), T::Text, 20);
    TabDatiColl.addField(QStringLiteral("CodiceArticoloCliFor"), T::Text, 20);
    TabDatiColl.addField(QStringLiteral("Descrizione"), T::Text, 50);
    TabDatiColl.addField(QStringLiteral("Quantita"), T::Numeric, 15, 2);
    TabDatiColl.addField(QStringLiteral("Importo"), T::Numeric, 15, 3);
    TabDatiColl.addField(QStringLiteral("Seriale"), T::Text, 40);
    TabDatiColl.addField(QStringLiteral("ID"), T::Integer);
    TabDatiColl.addField(QStringLiteral("LineaFattMatch"), T::Text, 8);
    TabDatiColl.addField(QStringLiteral("IDFattMatch"), T::Integer);
    TabDatiColl.addField(QStringLiteral("RigaFattMatch"), T::Integer);
    TabDatiColl.addField(QStringLiteral("Note"), T::Memo);
    TabDatiColl.addField(QStringLiteral("TipoLinea"), T::Text, 4);
    TabDatiColl.addField(QStringLiteral("MatchRigDoc"), T::Integer);
    TabDatiColl.addField(QStringLiteral("TipoImporto"), T::Text, 20);
    TabDatiColl.addField(QStringLiteral("Sconto1"), T::Numeric, 15, 2);
    TabDatiColl.addField(QStringLiteral("Sconto2"), T::Numeric, 15, 2);
    TabDatiColl.addField(QStringLiteral("Sconto3"), T::Numeric, 15, 2);
    TabDatiCorr.open();
    TabDatiColl.open();
    impostaCampi();

    ModelloCorr = new TModelloRigheMatch(&TabDatiCorr, this);
    ModelloColl = new TModelloRigheMatch(&TabDatiColl, this);
    // The positions are looked up once, since the colour rule runs for each cell painted. They
    // hold as long as no field is added to the table afterwards.
    const int iMatchCorr = TabDatiCorr.fieldIndex(QStringLiteral("MatchRigDoc"));
    const int iIdDoc = TabDatiCorr.fieldIndex(QStringLiteral("IDDocMatch"));
    ModelloCorr->ColoreRiga = [this, iMatchCorr, iIdDoc](int r) {
        // A view may ask for a row while the table is empty or being refilled; such a row simply
        // has no colour.
        if (!TabDatiCorr.active() || TabDatiCorr.isEmpty() || r >= TabDatiCorr.recordCount()) return QColor();
        return ColoreRigaCorr(TabDatiCorr.rowValue(r, iMatchCorr).toInt(), TabDatiCorr.rowValue(r, iIdDoc).toLongLong());
    };
    const int iMatchColl = TabDatiColl.fieldIndex(QStringLiteral("MatchRigDoc"));
    const int iIdFatt = TabDatiColl.fieldIndex(QStringLiteral("IDFattMatch"));
    // The invoice ID is read from fattura_ at painting time through the captured pointer, because
    // the constructor replaces fattura_ after this function has run.
    ModelloColl->ColoreRiga = [this, iMatchColl, iIdFatt](int r) {
        if (!TabDatiColl.active() || TabDatiColl.isEmpty() || r >= TabDatiColl.recordCount()) return QColor();
        return ColoreRigaColl(TabDatiColl.rowValue(r, iMatchColl).toInt(), TabDatiColl.rowValue(r, iIdFatt).toLongLong(),
                              fattura_.ID);
    };
    linkCorr_ = plat::bindTableView(GridCorr, ModelloCorr);
    linkColl_ = plat::bindTableView(GridColl, ModelloColl);
}

void TMatchFattureForm::impostaCampi()
{
    // The format is copied into the function below, so a later change of decimali_ shows up only
    // after this method runs again. It affects the display alone: the stored value keeps its
    // thousandths, and a null shows as blank.
    const QString formato = formatoImporti(decimali_);
    auto importo = [formato](const plat::Value& v) {
        return v.isNull() ? QString() : FormattaNumeroFormato(formato, v.asFloat());
    };
    TabDatiCorr.fieldByName(QStringLiteral("Importo")).displayText = importo;
    TabDatiCorr.fieldByName(QStringLiteral("PrezzoUnitario")).displayText = importo;
    TabDatiColl.fieldByName(QStringLiteral("Importo")).displayText = importo;
    // Hidden from the user but still needed in the table: the colour rule reads this mark on each
    // row.
    TabDatiCorr.fieldByName(QStringLiteral("MatchRigDoc")).visible = false;
    for (const char* n : {"Sconto3", "Sconto2", "Sconto1", "TipoImporto", "MatchRigDoc", "TipoLinea", "Note"})
        TabDatiColl.fieldByName(QLatin1String(n)).visible = false;
}

// ---------------------------------------------------------------- refresh

void TMatchFattureForm::riempiCorr()
{
    // The rows are complete before the table is emptied, so an exception while building them
    // leaves the old content in place.
    std::vector<plat::Dataset::Row> righe;
    righe.reserve(corr_.size());
    // Amounts are held as whole numbers and scaled here: a quantity of 250 hundredths becomes 2.5,
    // an amount of 12345 thousandths becomes 12.345. The linked row number goes blank when the
    // linked ID is 0, whatever number it holds itself.
    for (const TRigaCorr& c : corr_)
        righe.push_back({c.NRiga, c.CodiceArticolo, testoONull(c.CodiceArticoloCliFor), c.Descrizione,
                         double(c.Quantita) / 100.0, double(c.PrezzoUnitario) / 1000.0, double(c.Importo) / 1000.0,
                         testoONull(c.Seriale), testoONull(c.LineaDocMatch), idONull(c.IDDocMatch),
                         c.IDDocMatch != 0 ? QVariant(c.RigaDocMatch) : QVariant(), c.MatchRigDoc});
    TabDatiCorr.emptyTable();
    if (!righe.empty()) TabDatiCorr.appendRows(std::move(righe));
}

// Returns positions in coll_ in display order and leaves coll_ itself in the order the refresh
// gave it. The sorts are stable, so rows with equal keys keep that order.
std::vector<size_t> TMatchFattureForm::ordineColl() const
{
    std::vector<size_t> ordine(coll_.size());
    for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = i;
    // By linked invoice and then by its row. Rows without a link have ID 0 and therefore come
    // before those linked to a positive ID.
    if (indiceColl_ == QLatin1String("Match")) {
        std::stable_sort(ordine.begin(), ordine.end(), [this](size_t a, size_t b) {
            const TRigaColl &x = coll_[a], &y = coll_[b];
            if (x.IDFattMatch != y.IDFattMatch) return x.IDFattMatch < y.IDFattMatch;
            return x.RigaFattMatch < y.RigaFattMatch;
        });
    } else {
        // Any index name other than "Match" ends here: date, number, ID, line and row number. The
        // ID and line keep the rows of two documents with the same date and number from mixing.
        std::stable_sort(ordine.begin(), ordine.end(), [this](size_t a, size_t b) {
            const TRigaColl &x = coll_[a], &y = coll_[b];
            if (x.DataDocumento != y.DataDocumento) return x.DataDocumento < y.DataDocumento;
            if (x.NumeroDocumento != y.NumeroDocumento) return x.NumeroDocumento < y.NumeroDocumento;
            if (x.ID != y.ID) return x.ID < y.ID;
            if (x.Linea != y.Linea) return x.Linea < y.Linea;
            return x.NRiga < y.NRiga;
        });
    }
    return ordine;
}

// Counterpart of riempiCorr for the lower grid, with the rows taken in the order of ordineColl.
void TMatchFattureForm::riempiColl()
{
    const std::vector<size_t> ordine = ordineColl();
    std::vector<plat::Dataset::Row> righe;
    righe.reserve(coll_.size());
    for (size_t i : ordine) {
        const TRigaColl& r = coll_[i];
        // The values follow the field order of creaTabelle. Discounts are in hundredths, so 1050
        // becomes 10.5. An invalid date and an absent link become null.
        righe.push_back({r.Linea, r.DataDocumento.isValid() ? QVariant(r.DataDocumento) : QVariant(), r.NumeroDocumento,
                         r.NRiga, r.CodiceArticolo, testoONull(r.CodiceArticoloCliFor), r.Descrizione,
                         double(r.Quantita) / 100.0, double(r.Importo) / 1000.0, testoONull(r.Seriale), r.ID,
                         testoONull(r.LineaFattMatch), idONull(r.IDFattMatch),
                         r.IDFattMatch != 0 ? QVariant(r.RigaFattMatch) : QVariant(), testoONull(r.Note), r.TipoLinea,
                         r.MatchRigDoc, r.TipoImporto, double(r.Sconto1) / 100.0, double(r.Sconto2) / 100.0,
                         double(r.Sconto3) / 100.0});
    }
    TabDatiColl.emptyTable();
    if (!righe.empty()) TabDatiColl.appendRows(std::move(righe));
}

// Sorts again the rows already in memory, with no database access, and goes to the first one. The
// choice lasts until the next AggiornaGriglie, which sets the index back to "Ordinamento".
void TMatchFattureForm::ImpostaIndiceColl(const QString& indice)
{
    indiceColl_ = indice;
    riempiColl();
    TabDatiColl.first();
}

// Reads the match again and rebuilds both grids, then puts the user back on the same row and
// column where they still exist. Exceptions go on to the caller, so the callers decide how to
// report them.
void TMatchFattureForm::AggiornaGriglie()
{
    // The notice is a local object, so it disappears on a normal end and on an exception alike.
    // The progress bar and the cancel button are hidden because this refresh reports no progress
    // and checks for no cancellation.
    TInfoElabForm info(this);
    info.BarraProgresso->hide();
    info.ButtonAnnulla->hide();
    info.Label2->setAlignment(Qt::AlignCenter);
    info.Label2->setText(QStringLiteral("Aggiornamento griglie"));
    info.show();
    TInfoElabForm::ElaboraEventi();

    // Where the user stood.
    const int rigaCorr = TabDatiCorr.isEmpty() ? 0 : TabDatiCorr.fieldByName(QStringLiteral("NRiga")).asInteger();
    // -1 records that no cell was current, and then no cell is selected afterwards.
    const int colonnaCorr = GridCorr->currentIndex().isValid() ? GridCorr->currentIndex().column() : -1;
    int rigaColl = 0, colonnaColl = -1;
    qint64 idColl = 0;
    QString lineaColl;
    // The rows are rebuilt, so the place is remembered by its key of line, document ID and row
    // number, not by its position. An ID left at 0 means there is nothing to look for.
    if (!TabDatiColl.isEmpty()) {
        rigaColl = TabDatiColl.fieldByName(QStringLiteral("NRiga")).asInteger();
        idColl = TabDatiColl.fieldByName(QStringLiteral("ID")).asInt64();
        lineaColl = TabDatiColl.fieldByName(QStringLiteral("Linea")).asString();
        colonnaColl = GridColl->currentIndex().isValid() ? GridColl->currentIndex().column() : -1;
    }

    TTabXForm* ctx = contesto();
    // A snapshot of the session for the candidate queries. PopolaSessione has to run before this
    // point for new exclusions and inclusions to count.
    TSessioneLetta sessione{Sessione->DataSessione(), Sessione->EsclusiPresenti(), Sessione->InclusiPresenti()};
    // The refresh changes this copy and the separate result. The members are replaced after it
    // returns, so a failure halfway cannot leave corr_ and coll_ out of step with each other.
    std::vector<TRigaCorr> corr = corr_;
    TRisultatoMatch ris;
    // Writes the label from totale_, which still holds the previous total when called from the
    // catch and the new one at the end. It is in thousandths: 1234500 is shown as 1234.5 in the
    // two-decimal format.
    auto ripristina = [&] {
        LabelValoreRigheMatch->setText(FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), double(totale_) / 1000.0));
        LabelValoreRigheMatch->repaint();
    };
    try {
        // The transaction ends with the try block, before the grids are filled from memory.
        TransazioneLettura lettura(&ctx->IBDatabase1);
        AggiornaDatiMatch(ctx->IBDatabase1, *lettura.get(), fattura_, Filtri, sessione, decimali_, corr, ris);
    } catch (...) {
        // The grids stay as the last refresh left them.
        ripristina();
        throw;
    }
    StatusFattura = ris.StatusFattura;
    LabelStatusFattura->setText(StatusFattura != 0 ? QStringLiteral("Status fattura: ") + MatchStatusToStr(StatusFattura)
                                                   : QStringLiteral("Status fattura: Non assegnato"));
    LabelStatusFattura->repaint();
    corr_ = std::move(corr);
    coll_ = std::move(ris.Coll);
    totale_ = ris.Totale;

    // Both tables are refilled with the bound grids suspended, so the views need not follow the
    // emptying and the appended rows one step at a time.
    TabDatiCorr.disableControls();
    TabDatiColl.disableControls();
    // Has to be set before riempiColl, which sorts by it.
    indiceColl_ = QStringLiteral("Ordinamento");
    riempiCorr();
    riempiColl();
    TabDatiCorr.enableControls();
    TabDatiColl.enableControls();

    // The row number identifies an invoice row; if it is no longer there, the first row becomes
    // current.
    if (!TabDatiCorr.locate(QStringLiteral("NRiga"), rigaCorr)) TabDatiCorr.first();
    if (colonnaCorr >= 0 && !TabDatiCorr.isEmpty())
        GridCorr->setCurrentIndex(ModelloCorr->index(TabDatiCorr.recNo(), colonnaCorr));
    // A candidate that the new filters leave out is not found, and the grid goes to its first row.
    if (idColl != 0 && TabDatiColl.locate({QStringLiteral("Linea"), QStringLiteral("ID"), QStringLiteral("NRiga")},
                                          {lineaColl, idColl, rigaColl})) {
        if (colonnaColl >= 0) GridColl->setCurrentIndex(ModelloColl->index(TabDatiColl.recNo(), colonnaColl));
    } else {
        TabDatiColl.first();
    }
    // Called again now that totale_ holds the new value.
    ripristina();
}

// ---------------------------------------------------------------- elaboration

void TMatchFattureForm::ButtonElaboraMatchClick()
{
    // The input is read into local variables and checked first. Filtri is touched only after the
    // last question has been answered, so a refused or cancelled elaboration leaves the previous
    // filters in force.
    const QString profilo = EditNProfilo->text().trimmed();
    if (profilo.isEmpty()) {
        Avviso(QStringLiteral("È necessario indicare un profilo di match"));
        return;
    }
    bool ok = false;
    // ok turns false for text such as "12a" and for a number too large for an int.
    const qint32 numero = profilo.toInt(&ok);
    if (!ok) {
        Avviso(QStringLiteral("È necessario indicare un profilo di match valido"));
        return;
    }
    // An empty date is allowed and leaves its QDate invalid, which means no limit was given on
    // that side; text that is not a date stops the elaboration.
    QDate inizio, fine;
    const QString testoInizio = EditDataInizio->text().trimmed(), testoFine = EditDataFine->text().trimmed();
    if (!testoInizio.isEmpty() && !plat::strToDate(testoInizio, inizio)) {
        Avviso(QStringLiteral("Data inizio non valida"));
        return;
    }
    if (!testoFine.isEmpty() && !plat::strToDate(testoFine, fine)) {
        Avviso(QStringLiteral("Data fine non valida"));
        return;
    }
    // Compared only when both dates are given. Equal dates pass, as a period of one day.
    if (inizio.isValid() && fine.isValid() && inizio > fine) {
        Avviso(QStringLiteral("Il periodo inserito non è valido"));
        return;
    }
    // An empty tolerance counts as 0.
    double tolleranza = 0;
    const QString testoTolleranza = EditTolleranza->text().trimmed();
    if (!testoTolleranza.isEmpty() && !plat::strToFloat(testoTolleranza, tolleranza)) {
        Avviso(QStringLiteral("La tolleranza inserita per il match non è valida"));
        return;
    }

    TTabXForm* ctx = contesto();
    QStringList scartate;
    std::vector<TLineeMatch> linee;
    {
        // The block ends the read transaction before the messages below, so it is not held open
        // while the user reads them.
        TransazioneLettura lettura(&ctx->IBDatabase1);
        linee = LeggiLineeProfilo(ctx->IBDatabase1, *lettura.get(), numero, LineaFattura, &scartate);
    }
    // Rejected lines are a warning, not a stop: with "A" rejected and "B" accepted the message
    // names both, and the elaboration goes on with "B".
    if (!scartate.isEmpty()) {
        QStringList nomi;
        for (const QString& s : scartate) nomi << QLatin1Char('"') + s + QLatin1Char('"');
        QStringList valide;
        for (const TLineeMatch& l : linee) valide << QLatin1Char('"') + l.LineaDocPerMatch + QLatin1Char('"');
        Avviso(QStringLiteral("Attenzione: nel profilo %1 le linee %2 non esistono o non sono di tipo FCAR, DDT, DCAR "
                              "o ORDF e non saranno ricercate.")
                   .arg(numero)
                   .arg(nomi.join(QStringLiteral(", "))) +
               (valide.isEmpty() ? QString() : QStringLiteral("\rLinee ricercate: ") + valide.join(QStringLiteral(", "))));
    }
    // Also reached when every line of the profile was rejected, after the warning above.
    if (linee.empty()) {
        Avviso(QStringLiteral("Non sono state trovate linee di match nel profilo ") + QString::number(numero) +
               QStringLiteral(" in relazione alla linea del doc. corrente \"") + LineaFattura + QLatin1Char('"'));
        return;
    }
    // One missing date is enough to ask. Any answer other than yes ends here, with nothing
    // changed.
    if (!inizio.isValid() || !fine.isValid()) {
        if (plat::messageDlg(QStringLiteral("Attenzione: la mancanza di un intervallo date per la selezione influisce "
                                            "negativamente sui tempi di elaborazione:\rProseguire lo stesso?"),
                             plat::MsgType::Warning, plat::mbYesNo, 0, this) != plat::mrYes)
            return;
    }

    // Filtri outlives this click: later refreshes use the same values, whatever has since been
    // typed in the fields.
    Filtri.NumeroProfilo = numero;
    Filtri.DataIniziale = inizio;
    Filtri.DataFinale = fine;
    Filtri.CorrispondenzaFornitore = CheckCorrFor->isChecked();
    Filtri.CorrispondenzaEmittente = CheckCorrEmittente->isChecked();
    Filtri.Tolleranza = tolleranza;
    Filtri.Inclusione = RadioInclusioneEsclusiva->isChecked() ? TInclusione::InEsclusiva : TInclusione::InAggiunta;
    // linee is empty after the move, so the messages that list it have to come earlier.
    Filtri.LineeProfilo = std::move(linee);

    try {
        // Must come before the refresh, which reads the session's date and its two flags. On
        // failure the message is shown and the grids are not refreshed.
        Sessione->PopolaSessione(MemoDocEsclusi->toPlainText(), MemoDocInclusi->toPlainText());
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Elaborazione interrotta:\r") + TestoErroreMatch(e));
        return;
    }
    AggiornaGriglie();
}

// ---------------------------------------------------------------- commands

void TMatchFattureForm::aggiungiRiferimento(QPlainTextEdit* memo)
{
    // The reference is taken from the current record of the lower table, so without rows there is
    // nothing to add.
    if (!TabDatiColl.active() || TabDatiColl.isEmpty()) {
        Avviso(QStringLiteral("Nessun documento selezionato"));
        return;
    }
    // Line and ID identify the whole document; the row number is left out because exclusions and
    // inclusions work by document.
    const QString linea = TabDatiColl.fieldByName(QStringLiteral("Linea")).asString();
    const QString id = TabDatiColl.fieldByName(QStringLiteral("ID")).asString();
    // A false result is reported as a duplicate. The memo is only text at this point: it takes
    // effect at the next elaboration, when PopolaSessione reads it.
    if (!TIncEscDoc::AggiungiDocumento(linea, id, memo)) Avviso(QStringLiteral("Documento già aggiunto"));
}

void TMatchFattureForm::ReimpostaAspettoBase(QTableView* griglia)
{
    TTabXForm* ctx = contesto();
    // Clears what was stored under the grid's own key, the one the constructor loads from.
    AzzeraColonneGriglia(ctx->IBDatabase1, ctx->GetNumUser(), ModuloDocumenti->CodiceProgetto,
                         griglia == GridCorr ? kSituazioneCorr : kSituazioneColl, griglia);
    // The designed columns: every field in order, the hidden ones hidden.
    QHeaderView* h = griglia->horizontalHeader();
    // Going upwards, each step puts field i in place i and leaves the earlier ones where they are.
    // From the order 2, 0, 1 the first step gives 0, 2, 1 and the second 0, 1, 2.
    for (int i = 0; i < h->count(); ++i) {
        h->moveSection(h->visualIndex(i), i);
        griglia->setColumnHidden(i, false);
    }
    griglia->resizeColumnsToContents();
}

// Filtri holds its own copy of the profile's lines, so changes made in this dialog reach the match
// at the next elaboration, not when it closes.
void TMatchFattureForm::ButtonProfiliClick()
{
    TProfiliMatchForm f(this, ModuloDocumenti);
    f.showModal();
}

void TMatchFattureForm::ButtonAnteprimaFEClick()
{
    // The conditions are checked one after the other, each with its own message, before the
    // preview is attempted: temporary folder, permission, credentials.
    TTabXForm* ctx = contesto();
    const QString temp = ctx->GetV(QStringLiteral("TempDir"));
    if (temp.trimmed().isEmpty()) {
        Avviso(QStringLiteral("Attenzione: il percorso file temporanei non è configurato"));
        return;
    }
    if (!QDir(temp).exists()) {
        Avviso(QStringLiteral("Attenzione: il percorso file temporanei non è stato trovato"));
        return;
    }
    TDataModuleLert* dm = ModuloDocumenti;
    // One of the two settings at "1" is enough; the message appears when neither is.
    if (dm->ValoreTabX(QStringLiteral("FTE_AbilitaInvioRicezione"), true) != QLatin1String("1") &&
        dm->ValoreTabX(QStringLiteral("FTE_AbilitaSoloMostra"), true) != QLatin1String("1")) {
        Avviso(QStringLiteral("Attenzione: l'utente non è abilitato alla visualizzazione dei documenti elettronici"));
        return;
    }
    // Both values are needed here, so a single empty one stops the preview.
    if (dm->ValoreTabX(QStringLiteral("FTE_NomeUtente"), true).isEmpty() ||
        dm->ValoreTabX(QStringLiteral("FTE_Password"), true).isEmpty()) {
        Avviso(QStringLiteral("Attenzione: le credenziali di accesso al portale non sono configurate"));
        return;
    }
    try {
        // If the callback is set it replaces the standard preview. A std::exception from either is
        // shown as a message and the window stays usable.
        if (MostraAnteprimaRicevuto) MostraAnteprimaRicevuto(IDFattura);
        else MostraAnteprimaDocumentoRicevuto(*dm, IDFattura);
    } catch (const std::exception& e) {
        Errore(TestoErroreMatch(e));
    }
}

// ---------------------------------------------------------------- closing

void TMatchFattureForm::onClose(plat::CloseAction& action)
{
    (void)action;
    // The close action is left as received, so nothing in this method holds the window back.
    TTabXForm* ctx = contesto();
    const int utente = ctx->GetNumUser();
    const int progetto = ModuloDocumenti->CodiceProgetto;
    // Each step on its own: a failure of one keeps none of the others from
    // being stored, and none keeps the window open.
    auto passo = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    // Stored as typed, without the check done by the elaboration; the constructor puts the same
    // text back in the field.
    passo([&] { ModuloDocumenti->SettaValoreTabX(QStringLiteral("TolleranzaMatch"), EditTolleranza->text(), true); });
    // The column layouts are saved while the grids still have their models, which the destructor
    // takes away.
    passo([&] { SalvaColonneGriglia(ctx->IBDatabase1, utente, progetto, kSituazioneCorr, GridCorr); });
    passo([&] { SalvaColonneGriglia(ctx->IBDatabase1, utente, progetto, kSituazioneColl, GridColl); });
    // The session ends here and not in the destructor. AggiornaGriglie must not run after this
    // step, because it uses Sessione without a check.
    passo([&] { Sessione.reset(); });
    // Written as "1" or "0"; the constructor ticks the box for "1" alone.
    passo([&] {
        ModuloDocumenti->SettaValoreTabX(QStringLiteral("DisabilitaRicalcoliMatch"),
                                         CheckDisabilitaRicalcoli->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                                         true);
    });
    passo([&] { SalvaPosizioneForm(this, utente, kSituazioneForm, progetto, ctx->IBDatabase1); });
}

} // namespace warf
