// The frame, its check table and layouts, the variant dispatch and the
// loaders by article and by location class, the colours, order and filter.
// The scans, the saves and the serial check are in the files beside it.
#include "picking/verifiche/FrameDDTBarcodeVer.h"

#include <QBrush>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <tuple>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/rows/BarraVerifica.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/tags/TagUbicazioni.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The grid layouts of the check, kept per user (project 202).
constexpr int kProgetto = 202;
// Four separate stored layouts: by class 165 with carico and 166 without, by article 152 and 153.
// Loading and saving both take the number from here, so a change for one alone would lose the
// widths a user has stored.
int situazione(bool perClasse, bool carico) { return perClasse ? (carico ? 165 : 166) : (carico ? 152 : 153); }

// The check grid: every cell of a row in the row's colour.
class ModelloVerifica : public plat::DatasetModel {
public:
    // The colour comes from a callback asked at each request of the view, so a row's colour
    // follows its current quantities and is stored nowhere.
    ModelloVerifica(plat::Dataset* ds, std::function<QColor(int)> colore, QObject* parent)
        : plat::DatasetModel(ds, parent), colore_(std::move(colore))
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid()) {
            const QColor c = colore_(index.row());
            // An invalid colour means no colour of its own: the empty value lets the view paint
            // its normal background.
            return c.isValid() ? QVariant(QBrush(c)) : QVariant();
        }
        // Holds for numbers too, which would otherwise follow the base model's alignment.
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
        return plat::DatasetModel::data(index, role);
    }

private:
    std::function<QColor(int)> colore_;
};

// One column of the in-memory table; lunghezza is the text size and is 0 for the integer and memo
// columns.
struct Campo {
    const char* nome;
    plat::FieldType tipo;
    int lunghezza;
};

using plat::FieldType;

// The columns of each layout, built once and shared. For Articolo and Classe the order is binding:
// rigaTabella supplies their values by position, so a column added, removed or moved here must
// change there as well. Code that goes through valore finds columns by name and does not depend on
// the order.
const std::vector<Campo>& campi(TFrameDDTBarcodeVer::TLayout l)
{
    static const std::vector<Campo> articolo{
        {"Codice", FieldType::Text, 30},        {"Estensione", FieldType::Text, 3},  {"Codice3", FieldType::Text, 30},
        {"Descrizione", FieldType::Text, 50},   {"Quantita", FieldType::Integer, 0}, {"QuantitaEvasa", FieldType::Integer, 0},
        {"Ordine", FieldType::Integer, 0},      {"Ubicazione", FieldType::Text, 12}, {"Codice2", FieldType::Text, 30}};
    static const std::vector<Campo> classe{
        {"Codice", FieldType::Text, 30},          {"Estensione", FieldType::Text, 3},   {"Codice3", FieldType::Text, 30},
        {"Descrizione", FieldType::Text, 50},     {"Quantita", FieldType::Integer, 0},  {"QTot", FieldType::Integer, 0},
        {"QuantitaEvasa", FieldType::Integer, 0}, {"Ordine", FieldType::Integer, 0},    {"Ubicazione", FieldType::Text, 12},
        {"ClassUbicazione", FieldType::Text, 1},  {"STO_UBICAZ", FieldType::Memo, 0},  {"Codice2", FieldType::Text, 30}};
    static const std::vector<Campo> seriale{
        {"Codice", FieldType::Text, 30},          {"Estensione", FieldType::Text, 3},       {"Barcode", FieldType::Text, 40},
        {"BarcodeUscito", FieldType::Text, 40},   {"Evaso", FieldType::Integer, 0},         {"InfoPackingList", FieldType::Text, 32},
        {"Ubicazione_Trans", FieldType::Text, 10}};
    static const std::vector<Campo> cartone{
        {"Seriale2Cartone", FieldType::Text, 30}, {"Codice", FieldType::Text, 30},          {"Estensione", FieldType::Text, 3},
        {"Quantita", FieldType::Integer, 0},      {"QuantitaEvasa", FieldType::Integer, 0}, {"Codice2", FieldType::Text, 30}};
    static const std::vector<Campo> nessuno;
    switch (l) {
    case TFrameDDTBarcodeVer::TLayout::Articolo: return articolo;
    case TFrameDDTBarcodeVer::TLayout::Classe: return classe;
    case TFrameDDTBarcodeVer::TLayout::Seriale: return seriale;
    case TFrameDDTBarcodeVer::TLayout::Cartone: return cartone;
    default: return nessuno;
    }
}

// Leaves blanks in place, so a note's text stays as written; callers that read codes trim the
// result themselves.
QString testoCampo(plat::Query& q, int i) { return q.field(i)->isNull() ? QString() : q.field(i)->asString(); }

} // namespace

// Creates the controls of all variants once, with those that belong to particular variants hidden.
// Inizializza and the load later change only what is visible and enabled, so the signal
// connections are made a single time and hold for every note shown in the frame.
TFrameDDTBarcodeVer::TFrameDDTBarcodeVer(QWidget* parent) : TFrameVerificaDDT(parent)
{
    setObjectName(QStringLiteral("FrameDDTBarcodeVer1"));
    auto* principale = new QVBoxLayout(this);

    const TBarraVerifica barra = CostruisciBarraVerifica(this);
    ButtonBarcode = barra.ButtonBarcode;
    EditBarcode = barra.EditBarcode;
    ButtonImpostaQta = barra.ButtonImpostaQta;
    ButtonBSCARUBI = barra.ButtonBSCARUBI;
    GroupOrdinamento = barra.GroupOrdinamento;
    GroupTipoUbicazione = barra.GroupTipoUbicazione;
    RadioOrdinamento = barra.RadioOrdinamento;
    RadioTipoUbicazione = barra.RadioTipoUbicazione;
    ButtonBSCARUBI->hide();
    GroupTipoUbicazione->setEnabled(false);
    principale->addLayout(barra.Riga);

    // The carton pickers, the transit location and the serial options.
    auto* colli = new QHBoxLayout;
    ButtonColloPkList = PulsanteDialogo(this, QStringLiteral("Collo packing list di assegnazione"), "ButtonColloPkList", false);
    ComboColloPkList = new QComboBox(this);
    ComboColloPkList->setObjectName(QStringLiteral("ComboColloPkList"));
    ComboColloPkList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboColloPkList->setMinimumContentsLength(22);
    LabelTipoCartoneTitolo = new QLabel(QStringLiteral("Tipo cartone:"), this);
    LabelTipoCartone = new QLabel(this);
    LabelTipoCartone->setObjectName(QStringLiteral("LabelTipoCartone"));
    LabelTipoCartone->setStyleSheet(QStringLiteral("color: teal"));
    LabelInfoPackingList = new QLabel(QStringLiteral("F4: Edita info packing list\nF5: Compila automaticamente info packing "
                                                     "list senza effettuare la verifica imballo"),
                                      this);
    ButtonUbicazTransCorr = PulsanteDialogo(this, QStringLiteral("Ubicaz. transitoria corr."), "ButtonUbicazTransCorr", false);
    EditUbicazTransCorr = new QLineEdit(this);
    EditUbicazTransCorr->setObjectName(QStringLiteral("EditUbicazTransCorr"));
    EditUbicazTransCorr->setReadOnly(true);
    ButtonUbicazTransCorrHelp = PulsanteDialogo(this, QStringLiteral("?"), "ButtonUbicazTransCorrHelp", false);
    LabelHelpVYK = new QLabel(QStringLiteral("Per creare una nuova etichetta cartone sparare SERDOC su Barcode"), this);
    LabelHelpVYK->setObjectName(QStringLiteral("LabelHelpVYK"));
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonColloPkList, ComboColloPkList, LabelTipoCartoneTitolo, LabelTipoCartone,
                                                      LabelInfoPackingList, ButtonUbicazTransCorr, EditUbicazTransCorr,
                                                      ButtonUbicazTransCorrHelp, LabelHelpVYK}) {
        colli->addWidget(w);
        w->hide();
    }
    colli->addStretch(1);
    principale->addLayout(colli);
    auto* opzioni = new QHBoxLayout;
    CheckBoxAbilitaMovimentazioneSerialiAltriMag =
        new QCheckBox(QStringLiteral("Abilita movimentazione seriali di altri magazzini per seriale uscito"), this);
    CheckAbilitaUbicazTrans = new QCheckBox(QStringLiteral("Abilita gestione ubicazioni transitorie"), this);
    CheckBoxAbilitaMovimentazioneSerialiAltriMag->hide();
    CheckAbilitaUbicazTrans->hide();
    opzioni->addWidget(CheckBoxAbilitaMovimentazioneSerialiAltriMag);
    opzioni->addWidget(CheckAbilitaUbicazTrans);
    opzioni->addStretch(1);
    ButtonNote = PulsanteDialogo(this, QStringLiteral("Note"), "ButtonNote", false);
    opzioni->addWidget(ButtonNote);
    principale->addLayout(opzioni);
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setReadOnly(true);
    MemoNote->setFocusPolicy(Qt::NoFocus);
    MemoNote->setMaximumHeight(60);
    principale->addWidget(MemoNote);

    principale->addWidget(new QLabel(QStringLiteral("Elenco articoli presenti nel testo:"), this));
    GridBarcodeVer = new QTableView(this);
    GridBarcodeVer->setObjectName(QStringLiteral("GridBarcodeVer"));
    GridBarcodeVer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridBarcodeVer->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridBarcodeVer->setSelectionMode(QAbstractItemView::SingleSelection);
    GridBarcodeVer->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The model works directly on the frame's own table, so a change to TabBarcodeVer is what the
    // grid shows; the callback captures the frame, which is also the model's parent.
    modello_ = new ModelloVerifica(&TabBarcodeVer, [this](int r) { return colore(r); }, this);
    plat::bindTableView(GridBarcodeVer, modello_);
    GridBarcodeVer->installEventFilter(this);
    principale->addWidget(GridBarcodeVer, 1);

    const TTotaliVerifica totali = CostruisciTotaliVerifica(this);
    LabelTotArticoli = totali.LabelTotArticoli;
    LabelTotArticoliSparati = totali.LabelTotArticoliSparati;
    ButtonSalvaSituazione = totali.ButtonSalvaSituazione;
    ButtonVisualizza = totali.ButtonVisualizza;
    ButtonVerificaImballo = totali.ButtonVerificaImballo;
    ButtonFine = totali.ButtonFine;
    ButtonStPkList = PulsanteDialogo(this, QStringLiteral("St. Packing list"), "ButtonStPkList", false);
    ButtonStPkList->hide();
    // The carton check's buttons stand where the situation and packing
    // buttons it hides stand; the export type left of the export.
    ButtonStCartoni = PulsanteDialogo(this, QStringLiteral("St. Cartoni"), "ButtonStCartoni", false);
    ButtonStCartoni->hide();
    totali.Riga->insertWidget(totali.Riga->indexOf(ButtonSalvaSituazione) + 1, ButtonStCartoni);
    PanelTipoExportPkList = new QWidget(this);
    PanelTipoExportPkList->setObjectName(QStringLiteral("PanelTipoExportPkList"));
    {
        auto* h = new QHBoxLayout(PanelTipoExportPkList);
        h->setContentsMargins(0, 0, 0, 0);
        EditTipoExportPkList = new QLineEdit(PanelTipoExportPkList);
        EditTipoExportPkList->setObjectName(QStringLiteral("EditTipoExportPkList"));
        EditTipoExportPkList->setMaximumWidth(40);
        // Reached by a click only, so that Tab from the scan box does not send the next scan into
        // the export type.
        EditTipoExportPkList->setFocusPolicy(Qt::ClickFocus);
        h->addWidget(new QLabel(QStringLiteral("Tipo exp. pk list:"), PanelTipoExportPkList));
        h->addWidget(EditTipoExportPkList);
    }
    PanelTipoExportPkList->hide();
    // The panel goes in before the export button because the next line looks up the panel's index.
    // The resulting order is packing button, type panel, export button.
    totali.Riga->insertWidget(totali.Riga->indexOf(ButtonVerificaImballo) + 1, PanelTipoExportPkList);
    totali.Riga->insertWidget(totali.Riga->indexOf(PanelTipoExportPkList) + 1, ButtonStPkList);
    principale->addLayout(totali.Riga);

    // The scanner types into the box: a button clicked leaves the focus
    // there (its mnemonic still presses it).
    for (QPushButton* b : {ButtonBarcode, ButtonImpostaQta, ButtonBSCARUBI, ButtonSalvaSituazione, ButtonVisualizza,
                           ButtonVerificaImballo, ButtonStPkList, ButtonStCartoni, ButtonFine, ButtonNote,
                           ButtonUbicazTransCorrHelp})
        b->setFocusPolicy(Qt::NoFocus);
    connect(ButtonBarcode, &QPushButton::clicked, this, [this] { EditBarcode->setFocus(); });
    connect(ButtonColloPkList, &QPushButton::clicked, this, [this] { ComboColloPkList->setFocus(); });
    connect(EditBarcode, &QLineEdit::returnPressed, this, plat::guarded([this] { EditBarcodeInvio(); }, this));
    // After a button the next scan goes into the box again.
    connect(ButtonImpostaQta, &QPushButton::clicked, this, plat::guarded([this] {
                ButtonImpostaQtaClick();
                EditBarcode->setFocus();
            }, this));
    connect(ButtonBSCARUBI, &QPushButton::clicked, this, plat::guarded([this] {
                ButtonBSCARUBIClick();
                EditBarcode->setFocus();
            }, this));
    connect(ButtonSalvaSituazione, &QPushButton::clicked, this, plat::guarded([this] {
                ButtonSalvaSituazioneClick();
                EditBarcode->setFocus();
            }, this));
    connect(ButtonNote, &QPushButton::clicked, this, plat::guarded([this] {
                TNoteForm n(this, MemoNote->toPlainText(), QStringLiteral("Note"), QStringLiteral("Note:"), true);
                n.showModal();
            }, this));
    connect(ButtonStPkList, &QPushButton::clicked, this, plat::guarded([this] {
                // One button serves two exports. The mode is read at the click and not when
                // connecting, because each load of a note can change it.
                if (ModoVyk) EsportaPackingListVyk();
                else ButtonStPkListClick();
                EditBarcode->setFocus();
            }, this));
    connect(ButtonStCartoni, &QPushButton::clicked, this, plat::guarded([this] {
                ButtonStCartoniClick();
                EditBarcode->setFocus();
            }, this));
    connect(ButtonUbicazTransCorrHelp, &QPushButton::clicked, this, plat::guarded([] {
                Informazione(QStringLiteral("Per assegnare l'ubicazione transitoria corrente sparare il barcode "
                                            "dell'ubicazione desiderata"));
            }, this));
    // The user's choice is kept for the next check (the setting the
    // editor would write when it closes).
    connect(CheckAbilitaUbicazTrans, &QCheckBox::clicked, this, plat::guarded([this] {
                const bool spuntata = CheckAbilitaUbicazTrans->isChecked();
                // Without a document module the choice still acts on this page but is not stored.
                if (ModuloDocumenti)
                    ModuloDocumenti->SettaValoreTabX(QStringLiteral("AbilitaUbicazTrans"),
                                                     spuntata ? QStringLiteral("1") : QStringLiteral("0"), true);
            }, this));
    // toggled also fires when code changes the box, while clicked fires for the user only. So the
    // setChecked in Inizializza refreshes the transit controls without writing the setting back.
    connect(CheckAbilitaUbicazTrans, &QCheckBox::toggled, this, [this](bool) { mostraTrans(); });
    connect(ComboColloPkList, qOverload<int>(&QComboBox::activated), this,
            plat::guarded([this] { ComboColloPkListSelect(); }, this));
    // idClicked fires for the user's clicks only, so the load can reset both radio groups with
    // setChecked without sorting or filtering the rows of the previous note.
    connect(RadioOrdinamento, &QButtonGroup::idClicked, this, plat::guarded([this] { ordina(); }, this));
    connect(RadioTipoUbicazione, &QButtonGroup::idClicked, this, [this](int) { applicaFiltro(); });
}

// Ends the transaction while the query members that read through it still exist.
TFrameDDTBarcodeVer::~TFrameDDTBarcodeVer() { TransazioneVer.forceEnd(); }

// Needs ModuloDocumenti to be set: nearly everything from Inizializza on goes through here or
// through tabX.
TTabXForm* TFrameDDTBarcodeVer::contesto() const { return ModuloDocumenti->Contesto(); }

// The trim matters to the callers, which compare the whole value with "1": a setting stored as "1
// " still counts as on.
QString TFrameDDTBarcodeVer::tabX(const char* nome, bool perUtente) const
{
    return ModuloDocumenti->ValoreTabX(QString::fromLatin1(nome), perUtente).trimmed();
}

int TFrameDDTBarcodeVer::utente() const { return contesto()->GetNumUser(); }

// Has to run before a note is loaded, and after ModoCarico has been set, since the header and row
// tables are chosen from it here. A transaction left from an earlier use is ended before the
// database is assigned and a new one started.
void TFrameDDTBarcodeVer::Inizializza()
{
    ModoVyk = false;
    TransazioneVer.forceEnd();
    TransazioneVer.setDatabase(&contesto()->IBDatabase1);
    // Snapshot isolation without waiting: the reads of one transaction see one committed state,
    // and a conflict with another user's lock fails at once instead of freezing the page until
    // that user is done.
    TransazioneVer.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    TransazioneVer.start();
    TabellaTestata = ModoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    TabellaRighe = ModoCarico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    AssegnaOperatore = false;
    const bool kelv = ModuloDocumenti->ModelloPers().Kelv();
    CheckAbilitaUbicazTrans->setVisible(kelv);
    CheckAbilitaUbicazTrans->setChecked(kelv && tabX("AbilitaUbicazTrans", true) == QLatin1String("1"));
    // setChecked signals only when the state changes, and the box's visibility counts as well, so
    // the transit controls are refreshed explicitly.
    mostraTrans();
}

// Moves the check to a new snapshot. Under the isolation set in Inizializza, what other users
// commit stays unseen until this runs. A transaction that was ended in the meantime is simply
// started.
void TFrameDDTBarcodeVer::restartVer()
{
    if (TransazioneVer.inTransaction()) TransazioneVer.restart();
    else TransazioneVer.start();
}

void TFrameDDTBarcodeVer::AbilitaControlli(bool abilita)
{
    ButtonFine->setEnabled(abilita);
    // Hidden buttons are left alone. In the check by class the save button stays off even when the
    // controls are enabled again, in agreement with the state the load gives it.
    for (QPushButton* b : {ButtonSalvaSituazione, ButtonVerificaImballo, ButtonImpostaQta})
        if (!b->isHidden()) b->setEnabled(abilita && (b != ButtonSalvaSituazione || ModoVerifica != ModoClasse));
}

// ---------------------------------------------------------------- table

void TFrameDDTBarcodeVer::preparaTabella(TLayout layout)
{
    TabBarcodeVer.close();
    TabBarcodeVer.clearFields();
    for (const Campo& c : campi(layout)) TabBarcodeVer.addField(QString::fromLatin1(c.nome), c.tipo, c.lunghezza);
    Layout = layout;
    TabBarcodeVer.open();
    modello_->refreshColumns();
    mostraColonne();
}

void TFrameDDTBarcodeVer::larghezzeColonne()
{
    // Each column as wide as its field holds, then the layout the user
    // stored for the check (by article, by class), which wins.
    const int carattere = GridBarcodeVer->fontMetrics().averageCharWidth();
    for (int c = 0; c < modello_->columnCount(); ++c) {
        const plat::Field* f = modello_->fieldAt(c);
        const int titolo = GridBarcodeVer->fontMetrics().horizontalAdvance(f->fieldName()) + 12;
        // Texts are sized for at most 24 characters, and for 24 when no size is given. With
        // characters 7 pixels wide, a text of 30 gets 24 * 7 + 8 = 176, a text of 3 gets 29 and a
        // number 49; a wider title wins.
        const int testo = f->isText() ? (f->size() > 0 ? std::min(f->size(), 24) : 24) * carattere + 8 : 7 * carattere;
        GridBarcodeVer->setColumnWidth(c, std::max(titolo, testo));
    }
    // Only these two layouts have a number in situazione; the others keep the computed widths.
    if (Layout != TLayout::Articolo && Layout != TLayout::Classe) return;
    try {
        CaricaColonneGriglia(contesto()->IBDatabase1, utente(), kProgetto, situazione(Layout == TLayout::Classe, ModoCarico),
                             GridBarcodeVer);
    } catch (const std::exception&) {
        // No stored layout: the columns as sized above.
    }
}

void TFrameDDTBarcodeVer::mostraColonne()
{
    // The extension column shows in the carton check only; the transit
    // location while transit locations are on.
    for (int c = 0; c < modello_->columnCount(); ++c) {
        const QString n = modello_->fieldAt(c)->fieldName();
        bool nascosta = n == QLatin1String("Estensione") && Layout != TLayout::Cartone;
        if (n == QLatin1String("Ubicazione_Trans")) nascosta = !CheckAbilitaUbicazTrans->isChecked();
        GridBarcodeVer->setColumnHidden(c, nascosta);
    }
}

void TFrameDDTBarcodeVer::mostraTrans()
{
    // isHidden looks at the box's own state. isVisible would also be false while the page itself
    // is not yet on screen, and the transit controls would then stay hidden after Inizializza.
    const bool on = CheckAbilitaUbicazTrans->isChecked() && !CheckAbilitaUbicazTrans->isHidden();
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonUbicazTransCorr, EditUbicazTransCorr, ButtonUbicazTransCorrHelp})
        w->setVisible(on);
    if (modello_) mostraColonne();
}

// A column the current layout lacks gives an invalid value, which reads as an empty text or as 0.
// rigaPicking relies on this: in the layout by article QTot, ClassUbicazione and STO_UBICAZ do not
// exist and come out as 0 and empty.
QVariant TFrameDDTBarcodeVer::valore(int riga, const char* campo) const
{
    const int c = TabBarcodeVer.fieldIndex(QString::fromLatin1(campo));
    return c < 0 ? QVariant() : TabBarcodeVer.rowValue(riga, c);
}

// The write goes through the table's current record, so the table is left positioned on riga.
void TFrameDDTBarcodeVer::impostaValore(int riga, const char* campo, const QVariant& v)
{
    TabBarcodeVer.moveTo(riga);
    TabBarcodeVer.edit();
    TabBarcodeVer.fieldByName(QString::fromLatin1(campo)).setValue(v);
    TabBarcodeVer.post();
}

// The way back from rigaTabella: the row as the picking functions take it. A null Ordine comes
// back as 0, the same value that rigaTabella stores as null.
TRigaPicking TFrameDDTBarcodeVer::rigaPicking(int riga) const
{
    TRigaPicking r;
    auto t = [&](const char* c) { return valore(riga, c).toString(); };
    auto n = [&](const char* c) { return valore(riga, c).toLongLong(); };
    r.Codice = t("Codice");
    r.Estensione = t("Estensione");
    r.Codice3 = t("Codice3");
    r.Descrizione = t("Descrizione");
    r.Codice2 = t("Codice2");
    r.Quantita = n("Quantita");
    r.QTot = n("QTot");
    r.QuantitaEvasa = n("QuantitaEvasa");
    r.Ordine = n("Ordine");
    r.Ubicazione = t("Ubicazione");
    r.ClassUbicazione = t("ClassUbicazione");
    r.StoUbicaz = t("STO_UBICAZ");
    return r;
}

// Returns the rows in table order, those hidden by the location filter included, so index i here
// is row i for scriviRiga. Layouts by serial and by carton have other columns and give an empty
// list.
std::vector<TRigaPicking> TFrameDDTBarcodeVer::RighePicking() const
{
    std::vector<TRigaPicking> r;
    if (Layout != TLayout::Articolo && Layout != TLayout::Classe) return r;
    r.reserve(size_t(TabBarcodeVer.recordCount()));
    for (int i = 0; i < TabBarcodeVer.recordCount(); ++i) r.push_back(rigaPicking(i));
    return r;
}

namespace {

// Values are matched to columns by position, so both lists must follow the order in campi exactly;
// in the layout by class QTot stands between Quantita and QuantitaEvasa.
plat::Dataset::Row rigaTabella(TFrameDDTBarcodeVer::TLayout l, const TRigaPicking& r)
{
    // A row without an order number gets null, so its cell stays blank instead of showing 0.
    auto ordine = [](qint64 o) { return o > 0 ? QVariant(o) : QVariant(); };
    if (l == TFrameDDTBarcodeVer::TLayout::Classe)
        return {r.Codice,        r.Estensione,       r.Codice3,    r.Descrizione,       r.Quantita,    r.QTot,
                r.QuantitaEvasa, ordine(r.Ordine),   r.Ubicazione, r.ClassUbicazione,   r.StoUbicaz,   r.Codice2};
    return {r.Codice, r.Estensione, r.Codice3, r.Descrizione, r.Quantita, r.QuantitaEvasa, ordine(r.Ordine), r.Ubicazione, r.Codice2};
}

} // namespace

// Replaces all rows, for the layout preparaTabella has set. The filter is applied again at the end
// because the grid hides rows by number, and the numbers now belong to other rows.
void TFrameDDTBarcodeVer::riempi(const std::vector<TRigaPicking>& righe)
{
    std::vector<plat::Dataset::Row> r;
    r.reserve(righe.size());
    for (const TRigaPicking& x : righe) r.push_back(rigaTabella(Layout, x));
    TabBarcodeVer.emptyTable();
    TabBarcodeVer.appendRows(std::move(r));
    applicaFiltro();
}

// Writes back only the picked quantity, the order number and, by class, STO_UBICAZ. The other
// members of r are ignored, so codes and requested quantities cannot be changed this way. The
// table is left positioned on riga.
void TFrameDDTBarcodeVer::scriviRiga(int riga, const TRigaPicking& r)
{
    TabBarcodeVer.moveTo(riga);
    TabBarcodeVer.edit();
    TabBarcodeVer.fieldByName(QStringLiteral("QuantitaEvasa")).setValue(r.QuantitaEvasa);
    TabBarcodeVer.fieldByName(QStringLiteral("Ordine")).setValue(r.Ordine > 0 ? QVariant(r.Ordine) : QVariant());
    if (Layout == TLayout::Classe) TabBarcodeVer.fieldByName(QStringLiteral("STO_UBICAZ")).setValue(r.StoUbicaz);
    TabBarcodeVer.post();
}

int TFrameDDTBarcodeVer::RigaCorrente() const { return TabBarcodeVer.isEmpty() ? -1 : TabBarcodeVer.recNo(); }

void TFrameDDTBarcodeVer::ImpostaRigaCorrente(int riga)
{
    // Numbers out of range are ignored, so the -1 that RigaCorrente gives for an empty table can
    // be passed back here.
    if (riga >= 0 && riga < TabBarcodeVer.recordCount()) TabBarcodeVer.moveTo(riga);
}

// Choice 0 shows the rows of class "R", choice 1 those of class "S"; with any other choice, or
// outside the layout by class, each row shows. A row with an empty class is therefore seen only
// when neither 0 nor 1 is chosen.
bool TFrameDDTBarcodeVer::Visibile(int riga) const
{
    const int tipo = RadioTipoUbicazione->checkedId();
    if (Layout != TLayout::Classe || (tipo != 0 && tipo != 1)) return true;
    return valore(riga, "ClassUbicazione").toString() == (tipo == 0 ? QLatin1String("R") : QLatin1String("S"));
}

void TFrameDDTBarcodeVer::applicaFiltro()
{
    // Hides rows in the grid only: the table keeps them, and RighePicking still returns them. Must
    // run again whenever rows are replaced or reordered.
    for (int r = 0; r < modello_->rowCount(); ++r) GridBarcodeVer->setRowHidden(r, !Visibile(r));
}

void TFrameDDTBarcodeVer::AnnullaFiltro()
{
    // Button 2 is the choice that shows all rows. setChecked does not fire idClicked, hence the
    // explicit call below.
    RadioTipoUbicazione->button(2)->setChecked(true);
    applicaFiltro();
}

// Reorders the rows in the table itself and not just in the view: they are copied out, sorted and
// put back. Row numbers taken before the call do not hold after it.
void TFrameDDTBarcodeVer::ordina()
{
    if (TabBarcodeVer.isEmpty()) return;
    const int chiave = TabBarcodeVer.fieldIndex(RadioOrdinamento->checkedId() == 1 ? QStringLiteral("Ubicazione")
                                                                                   : QStringLiteral("Codice"));
    // The layout by carton has no Ubicazione column; asked to sort by it, the rows stay as they
    // are.
    if (chiave < 0) return;
    std::vector<plat::Dataset::Row> righe;
    for (int r = 0; r < TabBarcodeVer.recordCount(); ++r) {
        plat::Dataset::Row x;
        for (int c = 0; c < TabBarcodeVer.fieldCount(); ++c) x.push_back(TabBarcodeVer.rowValue(r, c));
        righe.push_back(std::move(x));
    }
    // The stable sort keeps the earlier order among equal keys: rows loaded by code and then
    // sorted by location stay by code within each location. Keys compare as text without regard to
    // case, so "A10" comes before "A2".
    std::stable_sort(righe.begin(), righe.end(), [chiave](const plat::Dataset::Row& a, const plat::Dataset::Row& b) {
        return a[size_t(chiave)].toString().compare(b[size_t(chiave)].toString(), Qt::CaseInsensitive) < 0;
    });
    TabBarcodeVer.emptyTable();
    TabBarcodeVer.appendRows(std::move(righe));
    applicaFiltro();
}

QColor TFrameDDTBarcodeVer::colore(int riga) const
{
    // A row number beyond the table gets no colour rather than a read outside the rows.
    if (riga < 0 || riga >= TabBarcodeVer.recordCount()) return {};
    if (ModoVyk) return {};
    // A serial is either out or not, so there is no partial or excess colour: green once Evaso is
    // above 0.
    if (Layout == TLayout::Seriale) return valore(riga, "Evaso").toLongLong() > 0 ? QColor(0, 255, 0) : QColor();
    const qint64 evasa = valore(riga, "QuantitaEvasa").toLongLong();
    // By article the picked quantity is measured against the row's Quantita, by class against
    // QTot. In other modes the target is 0.
    const qint64 obiettivo = ModoVerifica == ModoArticolo ? valore(riga, "Quantita").toLongLong()
                             : ModoVerifica == ModoClasse ? valore(riga, "QTot").toLongLong()
                                                          : 0;
    switch (ColoreVerifica(evasa, obiettivo)) {
    case TColoreVerifica::Nessuno: return {};
    case TColoreVerifica::Parziale: return QColor(255, 255, 0);
    case TColoreVerifica::Completo: return QColor(0, 255, 0);
    case TColoreVerifica::Eccesso: return QColor(255, 0, 0);
    }
    return {};
}

void TFrameDDTBarcodeVer::aggiornaEtichette()
{
    LabelTotArticoli->setText(QString::number(TotaleArticoli));
    LabelTotArticoliSparati->setText(QString::number(TotaleSparati));
}

void TFrameDDTBarcodeVer::SalvaAspettoGriglia()
{
    // Takes the same layouts and the same number as larghezzeColonne, and needs the table still in
    // the layout whose widths are being saved.
    if (Layout != TLayout::Articolo && Layout != TLayout::Classe) return;
    try {
        SalvaColonneGriglia(contesto()->IBDatabase1, utente(), kProgetto, situazione(Layout == TLayout::Classe, ModoCarico),
                            GridBarcodeVer);
    } catch (const std::exception&) {
        // The layout is a convenience: a failure keeps the one stored.
    }
}

// ---------------------------------------------------------------- load

void TFrameDDTBarcodeVer::CaricaAnteprimaVerifica(const TNotaVerifica& nota)
{
    // These come from the caller at first; leggiTestata replaces them with the values in the
    // database when it finds the note.
    LineaDocumento = nota.Linea;
    NumeroDocumento = nota.Numero;
    DataDocumento = nota.Data;
    CaricaAnteprimaVerifica(QString::number(nota.Id), nota.ChiediRicarica);
}

// Loads a note from scratch. Filter, order and flags are reset first, then one loader is chosen:
// Kelv before VYK, then by class or by article. Last, the buttons are shown to suit the layout and
// mode that resulted. Inizializza must have run, because the reads use its transaction and table
// names.
void TFrameDDTBarcodeVer::CaricaAnteprimaVerifica(const QString& id, bool chiedi)
{
    IdDocumento = id;
    EditBarcode->clear();
    RadioTipoUbicazione->button(2)->setChecked(true);
    GroupTipoUbicazione->setEnabled(false);
    RadioOrdinamento->button(0)->setChecked(true);
    DieciPaiaConfermato = ModoVyk = false;
    // A read-only user checks the goods and writes nothing; a note taken
    // by another user before is tried again by the editor's lock.
    SolaLettura = contesto()->ProfiloSicurezzaUtente() > 100;
    const bool vyk = ModuloDocumenti->ModelloPers().E(QStringLiteral("VYK"));
    controlliVyk(vyk);
    // Paired with enableControls after the catch, which is reached whether the loader succeeds or
    // throws.
    TabBarcodeVer.disableControls();
    try {
        if (ModuloDocumenti->ModelloPers().Kelv()) {
            caricaKELV2012();
        } else if (vyk) {
            ModoVerifica = ModoArticolo;
            caricaVyk();
        } else {
            ModoVerifica = ModoArticolo;
            // The check by class needs the setting on and a class tag on each article row; a
            // single untagged row sends the whole note to the check by article. The setting is
            // tested first, so the query runs only where it matters.
            if (tabX("AbilitaNonUbicatoVirtuale") == QLatin1String("1") && VerificaClassUbicazioniRighe(id)) {
                // Set before the loader runs, as the colours and buttons depend on it.
                ModoVerifica = ModoClasse;
                caricaTipoUbicazioni();
                GroupTipoUbicazione->setEnabled(true);
            } else {
                caricaBase(chiedi);
            }
        }
    } catch (const std::exception& e) {
        // The failure is shown and the method goes on, so that the buttons, totals and focus below
        // still match whatever the table holds.
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), QString::fromUtf8(e.what())));
    }
    TabBarcodeVer.enableControls();
    larghezzeColonne();
    // Decided by the layout the loader prepared, not by the branch taken. ButtonImpostaQta is the
    // one button not tied to soloArticoli, so it also shows for a VYK note checked by article.
    const bool serie = Layout == TLayout::Seriale;
    const bool soloArticoli = !serie && !vyk;
    ButtonImpostaQta->setVisible(!serie && ModoVerifica == ModoArticolo);
    ButtonBSCARUBI->setVisible(soloArticoli && ModoVerifica == ModoClasse);
    ButtonSalvaSituazione->setVisible(soloArticoli);
    ButtonVerificaImballo->setVisible(soloArticoli);
    GroupOrdinamento->setVisible(soloArticoli);
    ButtonSalvaSituazione->setEnabled(soloArticoli && ModoVerifica == ModoArticolo);
    applicaFiltro();
    // Runs after the user's stored layout has been applied, so the rules on hidden columns have
    // the last word.
    mostraColonne();
    TabBarcodeVer.first();
    aggiornaEtichette();
    EditBarcode->setFocus();
}

// Searches for a counterexample: the first row that has an article but no class tag in its note.
// None found means all are tagged, which is also the answer for a note without article rows. A
// null note counts as untagged.
bool TFrameDDTBarcodeVer::VerificaClassUbicazioniRighe(const QString& id)
{
    TTabXForm* ctx = contesto();
    // A fresh view: what other users committed since the page opened.
    restartVer();
    plat::Query q(&ctx->IBDatabase1, &TransazioneVer);
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT FIRST 1 NRIGA FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID AND "
                                     "COALESCE(CODICEARTICOLO, '') <> '' AND "
                                     "COALESCE(NOTE, '') NOT CONTAINING '<TIPOUBICAZIONE='"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
    q.open();
    const bool tutte = q.isEmpty();
    q.close();
    return tutte;
}

// Also takes the new snapshot that leggiGruppi then reads from, so header and rows belong to the
// same state as long as this is called first.
bool TFrameDDTBarcodeVer::leggiTestata(QString& note, QString& operatore)
{
    TTabXForm* ctx = contesto();
    // A fresh view: what other users committed since the page opened.
    restartVer();
    plat::Query& q = letturaTestata_;
    q.setDatabase(&ctx->IBDatabase1);
    q.setTransaction(&TransazioneVer);
    // A table name cannot be bound as a parameter, so it is joined into the text through
    // checkedIdentifier, while the id is bound. The left join keeps the note even when its line
    // has no row in LINEE.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT T.NOTE, L.OPERATOREDOCUMENTO, T.LINEA, T.NDOCUMENTO, T.DATADOCUMENTO FROM ") +
                          checkedIdentifier(TabellaTestata) +
                          QStringLiteral(" T LEFT JOIN LINEE L ON L.NOME = T.LINEA WHERE T.ID = :ID"),
                      {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    q.open();
    // For an unknown note the two texts and the document's members keep the values they had.
    if (q.isEmpty()) return false;
    note = testoCampo(q, 0);
    operatore = testoCampo(q, 1).trimmed();
    LineaDocumento = testoCampo(q, 2).trimmed();
    NumeroDocumento = testoCampo(q, 3).trimmed();
    DataDocumento = q.field(4)->isNull() ? QDate() : q.field(4)->asDate();
    q.close();
    return true;
}

// Adds up the note's rows into one group per article, extension, codes, description and location,
// in the order in which each group first appears. Each group also collects the notes of its rows.
// conInfo becomes true when at least one row holds saved picking information.
std::vector<TGruppoPicking> TFrameDDTBarcodeVer::leggiGruppi(bool& conInfo)
{
    TTabXForm* ctx = contesto();
    TDataModuleWarf* mag = ModuloDocumenti->ModuloMagazzino;
    // With the setting at "1" the location is the one on the row; otherwise it is the article's
    // default in PROGMAG for the current warehouse and opening.
    const bool dalleRighe = tabX("GestioneUbicazioni") == QLatin1String("1");
    // The view leggiTestata just refreshed.
    plat::Query& q = letturaGruppi_;
    q.setDatabase(&ctx->IBDatabase1);
    q.setTransaction(&TransazioneVer);
    // One statement: the rows with their article data and default location,
    // grouped here in row order.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT R.CODICEARTICOLO, COALESCE(R.ESTENSIONECODICE, ''), A.CODICE3, A.DESCRIZIONE1, "
                                     "A.CODICE2, R.UBICAZIONE, P.UBICAZIONE, R.QUANTITAINCIFRE, R.NOTE FROM ") +
                          checkedIdentifier(TabellaRighe) +
                          QStringLiteral(" R LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND "
                                         "COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') "
                                         "LEFT JOIN PROGMAG P ON P.CODICE = R.CODICEARTICOLO AND "
                                         "COALESCE(P.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') AND "
                                         "P.MAGAZZINO = :MAG AND P.IDAPERTURA = :APERTURA "
                                         "WHERE R.CODICEDOCUMENTO = :ID AND COALESCE(R.CODICEARTICOLO, '') <> '' "
                                         "ORDER BY R.CODICEARTICOLO, R.NRIGA"),
                      {{QStringLiteral("MAG"), mag->MagazzinoCorrente.trimmed().toLongLong()},
                       {QStringLiteral("APERTURA"), mag->IDAperturaCorrente.trimmed().toLongLong()},
                       {QStringLiteral("ID"), IdDocumento.toLongLong()}});
    q.fetchBatch = 1000;
    q.open();
    std::vector<TGruppoPicking> gruppi;
    std::map<std::tuple<QString, QString, QString, QString, QString, QString>, size_t> indice;
    conInfo = false;
    for (; !q.eof(); q.next()) {
        TGruppoPicking g;
        g.Codice = testoCampo(q, 0).trimmed();
        g.Estensione = testoCampo(q, 1).trimmed();
        g.Codice3 = testoCampo(q, 2).trimmed();
        g.Descrizione = testoCampo(q, 3).trimmed();
        g.Codice2 = testoCampo(q, 4).trimmed();
        g.Ubicazione = (dalleRighe ? testoCampo(q, 5) : testoCampo(q, 6)).trimmed();
        const auto k = std::make_tuple(g.Codice, g.Estensione, g.Codice3, g.Descrizione, g.Ubicazione, g.Codice2);
        // The map holds positions and not pointers, because the vector moves its elements as it
        // grows. For a new key the stored position is the current size, where push_back then puts
        // the group. Rows of one article with 5 at location X, 3 at Y and 2 at X give two groups,
        // of 7 and 3.
        auto [it, nuovo] = indice.try_emplace(k, gruppi.size());
        if (nuovo) gruppi.push_back(g);
        TGruppoPicking& x = gruppi[it->second];
        x.Quantita += q.field(7)->isNull() ? 0 : q.field(7)->asFloat();
        const QString nota = testoCampo(q, 8);
        if (nota.contains(QStringLiteral("<InfoPicking>"))) conInfo = true;
        // One entry per row, empty notes included, so a group has as many notes as rows.
        x.Note.push_back(nota);
    }
    q.close();
    return gruppi;
}

void TFrameDDTBarcodeVer::caricaBase(bool chiedi) { caricaGruppi(false, chiedi); }

// The check by class asks no question: caricaGruppi returns on that path before chiedi is looked
// at, so ChiediRicarica has no effect there.
void TFrameDDTBarcodeVer::caricaTipoUbicazioni() { caricaGruppi(true, false); }

void TFrameDDTBarcodeVer::caricaGruppi(bool perClasse, bool chiedi)
{
    TotaleSparati = TotaleArticoli = 0;
    ProssimoOrdine = 1;
    // Done before the reads, so if one of them throws, the grid shows an empty table of the right
    // layout and not the previous note's rows.
    preparaTabella(perClasse ? TLayout::Classe : TLayout::Articolo);
    QString note, operatore;
    leggiTestata(note, operatore);
    MemoNote->setPlainText(note);
    // The operator is that of the note's line, trimmed by leggiTestata; the comparison is exact,
    // upper case included.
    AssegnaOperatore = operatore == QLatin1String("VERIFICHE");
    bool conInfo = false;
    const std::vector<TGruppoPicking> gruppi = leggiGruppi(conInfo);
    if (perClasse) {
        QStringList senza;
        // The totals and the next order number come back through the reference arguments. Articles
        // whose location class cannot be told are collected in senza and reported only once the
        // table is filled.
        riempi(RighePerClasse(gruppi, TotaleArticoli, TotaleSparati, ProssimoOrdine, senza));
        for (const QString& a : senza)
            Avviso(QStringLiteral("Articolo ") + a + QStringLiteral(": impossibile determinare la classificazione dell'ubicazione"));
        return;
    }
    // The question is put only if there is something saved and chiedi is set. Without saved
    // information the answer is no; with it and chiedi false, the saved state is loaded without
    // asking.
    const bool ricarica = conInfo && (!chiedi || DomandaLettore(QStringLiteral("Caricare la situazione precedentemente salvata?"), nullptr, this));
    riempi(RighePerArticolo(gruppi, ricarica, TotaleArticoli, TotaleSparati, ProssimoOrdine));
}

// ---------------------------------------------------------------- lock

void TFrameDDTBarcodeVer::rilascia() { RilasciaNota(); }

bool TFrameDDTBarcodeVer::riblocca() { return RibloccaNota(); }

bool TFrameDDTBarcodeVer::scrivibile() { return Scrivibile(); }

// ---------------------------------------------------------------- opener

void RegistraVerificaBarcodeDDT()
{
    // The opener only creates the frame, with r.Padre as its Qt parent. ModuloDocumenti,
    // ModoCarico and the call to Inizializza are still due before a note is loaded.
    RegistraApertura(Finestre::VerificaBarcodeDDT, [](TRichiestaApertura& r) { r.Finestra = new TFrameDDTBarcodeVer(r.Padre); });
}

} // namespace warf
