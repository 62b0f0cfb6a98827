/*
 * Runs the packing check of one document: the articles are loaded into TabImballoVer, the operator
 * records the counted pieces by hand or by scanner, and the counts are compared with the document
 * and saved into its rows. Grid row r shows TabImballoVer[r], so code that changes a row repaints
 * it with riempiRiga, and a new order needs mostra. Inizializza has to run before a load, because
 * it creates the transaction and the print object and reads the settings that choose the mode.
 * With packing lists enabled, each row also carries a text that assigns its pieces to cartons; the
 * carton methods edit that text in memory and SalvaDatiPackingListColli stores it.
 */
#include "documents/core/colli/FrameImballoVer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "documents/core/colli/PackingList.h"
#include "documents/core/colli/StampaPackingList.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/NoteVerifica.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/Codici.h"

namespace warf {

namespace {

QString testoEccezione(const std::exception& e) { return QString::fromUtf8(e.what()); }

QLineEdit* casella(QWidget* padre, const char* nome)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

} // namespace

// The descriptor is built on the first call and lives until the program ends, so the returned
// reference stays valid for the frame. The two trailing flags that the DDT descriptor sets to true
// are left out here and take their defaults.
const TDescrittoreImballo& DescrittoreImballoFatture()
{
    static const TDescrittoreImballo d{QStringLiteral("FATTURE"), QStringLiteral("RIGHE"), QStringLiteral("CODICEFATTURA"),
                                       QStringLiteral("QUANTITA")};
    return d;
}

const TDescrittoreImballo& DescrittoreImballoDDT()
{
    static const TDescrittoreImballo d{QStringLiteral("DDT"), QStringLiteral("RIGHEDDT"), QStringLiteral("CODICEDOCUMENTO"),
                                       QStringLiteral("QUANTITAINCIFRE"), true, true};
    return d;
}

// Builds and connects the widgets without touching the database. What depends on the settings
// starts hidden at the end of the constructor and is shown, if at all, by Inizializza.
TFrameImballoVer::TFrameImballoVer(const TDescrittoreImballo& descrittore, QWidget* parent)
    : QWidget(parent), Descrittore(descrittore)
{
    auto* principale = new QVBoxLayout(this);

    PanelPackingList = new QWidget(this);
    PanelPackingList->setObjectName(QStringLiteral("PanelPackingList"));
    auto* sopra = new QHBoxLayout(PanelPackingList);
    ButtonColloPkList = PulsanteDialogo(PanelPackingList, QStringLiteral("Collo packing list di assegnazione"), "ButtonColloPkList", false);
    ComboColloPkList = new QComboBox(PanelPackingList);
    ComboColloPkList->setObjectName(QStringLiteral("ComboColloPkList"));
    ComboColloPkList->setMinimumWidth(180);
    ButtonEliminaCollo = PulsanteDialogo(PanelPackingList, QStringLiteral("Elimina collo"), "ButtonEliminaCollo", false);
    ButtonAggiungiCollo = PulsanteDialogo(PanelPackingList, QStringLiteral("Aggiungi collo"), "ButtonAggiungiCollo", false);
    ButtonSalvaPkList = PulsanteDialogo(PanelPackingList, QStringLiteral("Salva packing list"), "ButtonSalvaPkList", false);
    ButtonAzzeraPkList = PulsanteDialogo(PanelPackingList, QStringLiteral("Azzera packing list"), "ButtonAzzeraPkList", false);
    ButtonF4 = PulsanteDialogo(PanelPackingList, QStringLiteral("F4"), "ButtonF4", false);
    ButtonF5 = PulsanteDialogo(PanelPackingList, QStringLiteral("F5"), "ButtonF5", false);
    sopra->addWidget(ButtonColloPkList);
    sopra->addWidget(ComboColloPkList);
    for (QPushButton* b : {ButtonEliminaCollo, ButtonAggiungiCollo, ButtonSalvaPkList, ButtonAzzeraPkList}) sopra->addWidget(b);
    auto* tasti = new QVBoxLayout;
    auto* f4 = new QHBoxLayout;
    f4->addWidget(ButtonF4);
    f4->addWidget(new QLabel(QStringLiteral("Edita info packing list"), PanelPackingList));
    auto* f5 = new QHBoxLayout;
    f5->addWidget(ButtonF5);
    auto* testoF5 = new QLabel(QStringLiteral("Compila automaticamente info packing list senza effettuare la verifica imballo"),
                               PanelPackingList);
    // Wrapped, so that the page fits a narrow window.
    testoF5->setWordWrap(true);
    f5->addWidget(testoF5, 1);
    tasti->addLayout(f4);
    tasti->addLayout(f5);
    sopra->addLayout(tasti);
    sopra->addStretch(1);
    principale->addWidget(PanelPackingList);

    GridImballoVer = new QTableWidget(this);
    GridImballoVer->setObjectName(QStringLiteral("GridImballoVer"));
    GridImballoVer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridImballoVer->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridImballoVer->setSelectionMode(QAbstractItemView::SingleSelection);
    // While the grid has the focus, key presses reach it before this widget, so the filter is what
    // lets eventFilter pick F4 and F5 out of them.
    GridImballoVer->installEventFilter(this);
    principale->addWidget(GridImballoVer, 1);

    auto* caselle = new QHBoxLayout;
    ButtonArticolo = PulsanteDialogo(this, QStringLiteral("Articolo"), "ButtonArticolo", false);
    ButtonEst = PulsanteDialogo(this, QStringLiteral("Est."), "ButtonEst", false);
    ButtonQuantita = PulsanteDialogo(this, QStringLiteral("Quantità"), "ButtonQuantita", false);
    ButtonDimensioni = PulsanteDialogo(this, QStringLiteral("Dimensioni"), "ButtonDimensioni", false);
    ButtonPeso = PulsanteDialogo(this, QStringLiteral("Peso"), "ButtonPeso", false);
    EditArticolo = casella(this, "EditArticolo");
    EditArticolo->setMaxLength(30);
    EditEstensione = casella(this, "EditEstensione");
    EditEstensione->setMaxLength(3);
    EditEstensione->setMaximumWidth(50);
    EditQuantita = casella(this, "EditQuantita");
    EditQuantita->setMaximumWidth(80);
    EditDimensioni = casella(this, "EditDimensioni");
    EditDimensioni->setMaxLength(kLunghezzaDimensioniPkList);
    EditPeso = casella(this, "EditPeso");
    EditPeso->setMaximumWidth(80);
    const std::vector<std::pair<QPushButton*, QLineEdit*>> coppie{{ButtonArticolo, EditArticolo},
                                                                  {ButtonEst, EditEstensione},
                                                                  {ButtonQuantita, EditQuantita},
                                                                  {ButtonDimensioni, EditDimensioni},
                                                                  {ButtonPeso, EditPeso}};
    for (auto [b, e] : coppie) {
        caselle->addWidget(b);
        caselle->addWidget(e);
        // The edit box is the context object of the connection, so the lambda and its captured
        // pointer are dropped together with the box.
        connect(b, &QPushButton::clicked, e, [e] { e->setFocus(); });
    }
    principale->addLayout(caselle);

    auto* sotto = new QHBoxLayout;
    ButtonAcquisisci = PulsanteDialogo(this, QStringLiteral("&Acquisisci"), "ButtonAcquisisci", false);
    ButtonProponi = PulsanteDialogo(this, QStringLiteral("&Proponi"), "ButtonProponi", false);
    ButtonVerifica = PulsanteDialogo(this, QStringLiteral("&Verifica"), "ButtonVerifica", false);
    ButtonInvertiOrdine = PulsanteDialogo(this, QStringLiteral("&Inverti ordine"), "ButtonInvertiOrdine", false);
    ButtonSalva = PulsanteDialogo(this, QStringLiteral("&Salva situazione"), "ButtonSalva", false);
    ButtonStPackingList = PulsanteDialogo(this, QStringLiteral("St. Packing list"), "ButtonStPackingList", false);
    CheckEditaReport = new QCheckBox(QStringLiteral("Edita report"), this);
    CheckEditaReport->setObjectName(QStringLiteral("CheckEditaReport"));
    ButtonFine = PulsanteDialogo(this, QStringLiteral("&Fine"), "ButtonFine", false);
    ButtonPrimo = PulsanteDialogo(this, QStringLiteral("|<"), "ButtonPrimo", false);
    ButtonPrecedente = PulsanteDialogo(this, QStringLiteral("<"), "ButtonPrecedente", false);
    ButtonSuccessivo = PulsanteDialogo(this, QStringLiteral(">"), "ButtonSuccessivo", false);
    ButtonUltimo = PulsanteDialogo(this, QStringLiteral(">|"), "ButtonUltimo", false);
    for (QPushButton* b : {ButtonPrimo, ButtonPrecedente, ButtonSuccessivo, ButtonUltimo}) {
        b->setMaximumWidth(34);
        sotto->addWidget(b);
    }
    LabelModalitaAutomatica = new QLabel(QStringLiteral("MODALITA' AUTOMATICA"), this);
    LabelModalitaAutomatica->setObjectName(QStringLiteral("LabelModalitaAutomatica"));
    LabelModalitaAutomatica->setStyleSheet(QStringLiteral("color: teal; font-weight: bold;"));
    LabelModalitaAutomatica->hide();
    sotto->addWidget(LabelModalitaAutomatica);
    sotto->addStretch(1);
    for (QPushButton* b : {ButtonAcquisisci, ButtonProponi, ButtonVerifica, ButtonInvertiOrdine, ButtonSalva})
        sotto->addWidget(b);
    sotto->addWidget(ButtonStPackingList);
    sotto->addWidget(CheckEditaReport);
    sotto->addWidget(ButtonFine);
    principale->addLayout(sotto);

    auto collega = [this](QPushButton* b, void (TFrameImballoVer::*h)()) {
        // The member pointer is captured by value because the connection outlives the call to
        // collega. Each click passes through plat::guarded before it reaches the handler.
        connect(b, &QPushButton::clicked, this, plat::guarded([this, h] { (this->*h)(); }, this));
    };
    collega(ButtonAcquisisci, &TFrameImballoVer::ButtonAcquisisciClick);
    collega(ButtonProponi, &TFrameImballoVer::ButtonProponiClick);
    collega(ButtonVerifica, &TFrameImballoVer::ButtonVerificaClick);
    collega(ButtonInvertiOrdine, &TFrameImballoVer::ButtonInvertiOrdineClick);
    collega(ButtonSalva, &TFrameImballoVer::ButtonSalvaClick);
    collega(ButtonAggiungiCollo, &TFrameImballoVer::ButtonAggiungiColloClick);
    collega(ButtonEliminaCollo, &TFrameImballoVer::ButtonEliminaColloClick);
    collega(ButtonSalvaPkList, &TFrameImballoVer::ButtonSalvaPkListClick);
    collega(ButtonAzzeraPkList, &TFrameImballoVer::ButtonAzzeraPkListClick);
    collega(ButtonF4, &TFrameImballoVer::ButtonF4Click);
    collega(ButtonF5, &TFrameImballoVer::ButtonF5Click);
    collega(ButtonStPackingList, &TFrameImballoVer::ButtonStPackingListClick);
    connect(ButtonColloPkList, &QPushButton::clicked, ComboColloPkList, [this] { ComboColloPkList->setFocus(); });
    connect(EditArticolo, &QLineEdit::returnPressed, this, plat::guarded([this] { EditArticoloInvio(); }, this));
    // The same descriptor flag is a precondition of Vorna in Inizializza. Without it a double
    // click on the grid has no handler at all.
    if (Descrittore.PropostaArticolo)
        connect(GridImballoVer, &QTableWidget::cellDoubleClicked, this,
                plat::guarded([this] { GridImballoVerDblClick(); }, this));
    connect(EditEstensione, &QLineEdit::returnPressed, EditQuantita, [this] { EditQuantita->setFocus(); });
    // Enter goes through click() and not straight to the handler: a disabled button ignores
    // click(), so AbilitaControlli(false) blocks recording from the keyboard as well.
    connect(EditQuantita, &QLineEdit::returnPressed, this, plat::guarded([this] { ButtonAcquisisci->click(); }, this));
    // The number selects the move: 0 first, 1 previous, 2 next, 3 last. The result is clamped to
    // the grid: with 5 rows and row 4 current, next computes 5 and stays on 4. With no current row
    // (-1), previous computes -2 and next 0, and both end on row 0.
    auto vai = [this](QPushButton* b, int dove) {
        connect(b, &QPushButton::clicked, this, [this, dove] {
            const int n = GridImballoVer->rowCount();
            if (n == 0) return;
            const int r = GridImballoVer->currentRow();
            const int nuova = dove == 0 ? 0 : dove == 3 ? n - 1 : std::clamp(r + (dove == 1 ? -1 : 1), 0, n - 1);
            GridImballoVer->setCurrentCell(nuova, 0);
        });
    };
    vai(ButtonPrimo, 0);
    vai(ButtonPrecedente, 1);
    vai(ButtonSuccessivo, 2);
    vai(ButtonUltimo, 3);
    PanelPackingList->hide();
    ButtonStPackingList->hide();
    CheckEditaReport->hide();
}

TFrameImballoVer::~TFrameImballoVer()
{
    // tr_ is still null when Inizializza was never called. A transaction left open by an
    // interrupted operation is ended here, before its object is destroyed.
    if (tr_ && tr_->inTransaction()) tr_->forceEnd();
}

// Valid only after Inizializza, which creates the object; before that the pointer is null.
TStampaPackingList& TFrameImballoVer::Stampa() { return *stampa_; }

// One-time setup, to be called before the first load: preparaCarico uses tr_ as soon as
// PackingList is set, and printing uses stampa_. ModuloDocumenti must already give access to its
// context.
void TFrameImballoVer::Inizializza()
{
    TTabXForm* ctx = ModuloDocumenti->Contesto();
    tr_ = std::make_unique<plat::Transaction>(&ctx->IBDatabase1);
    // The concurrency mode gives the transaction a fixed view of the data as of its start, and
    // nowait makes a lock conflict fail at once instead of waiting for the other user.
    tr_->params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    stampa_ = std::make_unique<TStampaPackingList>(ctx);
    try {
        PackingList = ctx->ValoreTabX(QStringLiteral("AbilitaPackingList"), false).trimmed() == QLatin1String("1");
    } catch (const std::exception&) {
        // A setting that cannot be read counts as switched off, so the check remains usable
        // without the carton functions.
        PackingList = false;
    }
    PanelPackingList->setVisible(PackingList);
    Vorna = Descrittore.PropostaArticolo && ModuloDocumenti->ModelloPers().E(QStringLiteral("VORNA"));
    if (Descrittore.AssociazioneAutomatica) {
        try {
            // The visibility of this label is also the state of the automatic mode:
            // ModalitaAutomatica asks isHidden(), which reflects the label's own setting even
            // while the whole page is off screen. If one of the settings read below fails, the
            // handler hides the label again and the mode is off.
            LabelModalitaAutomatica->setVisible(ctx->ValoreTabX(QStringLiteral("TipoAssPkList"), false).trimmed() ==
                                                QLatin1String("A"));
            // The barcode type is read only when virtual serials are enabled, as the second lookup
            // is skipped when the first comparison is false.
            serialiBag_ = ctx->ValoreTabX(QStringLiteral("AbilitaSerialiVirtuali"), false).trimmed() == QLatin1String("1") &&
                          ctx->ValoreTabX(QStringLiteral("TipoBarcode"), false).trimmed() == QLatin1String("BAG");
        } catch (const std::exception&) {
            LabelModalitaAutomatica->hide();
        }
    }
    ButtonStPackingList->setVisible(PackingList);
    CheckEditaReport->setVisible(PackingList);
}

// Covers the buttons of the check itself. The row navigation, the carton panel and the packing
// list print keep their state.
void TFrameImballoVer::AbilitaControlli(bool abilita)
{
    for (QPushButton* b : {ButtonAcquisisci, ButtonInvertiOrdine, ButtonVerifica, ButtonFine, ButtonProponi, ButtonSalva})
        b->setEnabled(abilita);
}

// Without a callback the document counts as writable. Saving, adding or deleting a carton and
// clearing the assignments ask here first and give up on false; ControlloUscita instead lets the
// user leave.
bool TFrameImballoVer::scrivibile() { return !ScritturaConsentita || ScritturaConsentita(); }

// ---------------------------------------------------------------- load

void TFrameImballoVer::preparaCarico(const QString& id, const QString& linea, const QString& data,
                                     const QString& numero)
{
    // Common first step of both loads. The identifiers must be set before CaricaComboColloPkList
    // is called below, because its query takes the document and the line from these members.
    IDDocumento = id;
    LineaDocumento = linea;
    DataDocumento = data;
    NumeroDocumento = numero;
    EditArticolo->clear();
    EditEstensione->clear();
    EditQuantita->clear();
    if (PackingList) {
        PanelPackingList->show();
        ButtonStPackingList->show();
        CheckEditaReport->show();
        CaricaComboColloPkList();
        EditDimensioni->clear();
        EditPeso->clear();
    }
    TabImballoVer.clear();
    // Nothing of the note before stays in sight while the new one is read.
    GridImballoVer->setRowCount(0);
}

// Reads the saved notes and asks once, before any row is built, whether to restore them. An empty
// result tells the caller to restore nothing, either because no note was found or because the user
// did not answer Yes; the rows then start without a counted quantity.
std::vector<std::tuple<QString, QString, QString>> TFrameImballoVer::noteRicarica(const QString& id)
{
    // The notes holding a saved situation, in row order: one statement.
    std::vector<std::tuple<QString, QString, QString>> note;
    try {
        TTabXForm* ctx = ModuloDocumenti->Contesto();
        // This transaction belongs to the context and is shared by the reads of this class, so it
        // is started only if it is not running and is not ended here.
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // Table and column names cannot be bound as parameters, so they are joined into the text
        // after passing checkedIdentifier, while the document number is bound. CONTAINING ignores
        // case, so the tag is found however its letters are written.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICE, ''), NOTE FROM ") +
                              checkedIdentifier(Descrittore.TabellaRighe) + QStringLiteral(" WHERE ") +
                              checkedIdentifier(Descrittore.ColonnaDocumento) +
                              QStringLiteral(" = :ID AND NOTE CONTAINING '<InfoVerImb>' ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        // Code and extension are trimmed because ricaricaQuantita compares them for equality with
        // the row's values, and a padded column would never match. The note text is kept as read.
        for (; !q.eof(); q.next())
            note.emplace_back(q.field(0)->isNull() ? QString() : q.field(0)->asString().trimmed(), q.field(1)->asString().trimmed(),
                              q.field(2)->asString());
        q.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testoEccezione(e)));
    }
    const bool ricarica = !note.empty() && plat::messageDlg(QStringLiteral("Caricare la situazione precedentemente salvata?"),
                                                            plat::MsgType::Warning, plat::mbYesNo) == plat::mrYes;
    if (!ricarica) note.clear();
    return note;
}

namespace {

// The saved quantity of the article from the notes read for the reload.
void ricaricaQuantita(TRigaImballo& n, const std::vector<std::tuple<QString, QString, QString>>& note)
{
    // The first note of the article decides, whether or not a quantity can be read from it. If two
    // rows of the same article hold notes with 5 and 3, the restored quantity is 5 and not 8; if
    // the first is unreadable, the row stays uncounted.
    for (const auto& [c, e, testo] : note) {
        qint64 q = 0;
        if (c != n.Codice || e != n.Estensione) continue;
        if (LeggiInfoVerImb(testo, q)) {
            n.ConQuantita = true;
            n.Quantita = q;
        }
        break;
    }
}

} // namespace

// Last step for a new row in both loads: it adds the stored carton assignment and the restored
// quantity, then appends the row. Code and extension must already be set, since both lookups go by
// them. A failed read of the assignment leaves it empty and does not stop the load.
void TFrameImballoVer::aggiungiRiga(TRigaImballo& n, const std::vector<std::tuple<QString, QString, QString>>& note)
{
    if (PackingList) {
        try {
            ModuloDocumenti->CaricaInfoPackingList(IDDocumento, LineaDocumento, n.Codice, n.Estensione, n.InfoPackingList);
        } catch (const std::exception&) {
            n.InfoPackingList.clear();
        }
        // A stored assignment is kept whole even past 64 characters: cut,
        // the next save would lose its last cartons.
    }
    ricaricaQuantita(n, note);
    TabImballoVer.push_back(n);
}

// Builds the rows from picking data the caller has already read. With perClasse, lines of the same
// code and extension are merged into one row; otherwise each line gets its own. Codice2 and
// Codice3 are not filled on this path, so ConCodici is false and their columns are left out.
void TFrameImballoVer::CaricaAnteprimaVerifica(const QString& id, const QString& linea, const QString& data,
                                               const QString& numero, const std::vector<TRigaPicking>& tab,
                                               bool perClasse)
{
    preparaCarico(id, linea, data, numero);
    ConCodici = false;
    const auto note = noteRicarica(id);
    for (const TRigaPicking& r : tab) {
        if (perClasse) {
            auto it = std::find_if(TabImballoVer.begin(), TabImballoVer.end(), [&](const TRigaImballo& x) {
                return x.Codice == r.Codice && x.Estensione == r.Estensione;
            });
            if (it != TabImballoVer.end()) {
                // Each class row asks for its own pieces, but shows the
                // article's whole picked total: that total, not their sum,
                // is what was picked.
                it->QuantitaTesto += r.Quantita;
                // For example, two class lines ask for 3 and 4 pieces and both show a picked total
                // of 7. QuantitaTesto becomes 3 + 4 = 7, while QuantitaVerBarcode stays max(7, 7)
                // = 7; adding would give 14 and the row could not turn green at the right count.
                it->QuantitaVerBarcode = std::max(it->QuantitaVerBarcode, r.QuantitaEvasa);
                // The merged row takes the lowest positive position: 4 and then 2 gives 2. A zero
                // on either side leaves the position as it was.
                if (it->Ordine > 0 && r.Ordine > 0 && r.Ordine < it->Ordine) it->Ordine = r.Ordine;
                continue;
            }
        }
        TRigaImballo n;
        n.Ordine = r.Ordine;
        n.Codice = r.Codice.left(20);
        n.Estensione = r.Estensione.left(3);
        // The two quantities serve different ends: QuantitaVerBarcode is what riempiRiga compares
        // the count with, while QuantitaTesto is the amount that can be assigned to cartons.
        n.QuantitaVerBarcode = r.QuantitaEvasa;
        n.QuantitaTesto = r.Quantita;
        aggiungiRiga(n, note);
    }
    completaCarico();
}

// Builds the rows from the document's own table, one for each article and extension with the
// quantities summed, and takes the alternative codes and the sales unit from ANAMAG. Scans by
// Codice2 or Codice3 find a row only after this load.
void TFrameImballoVer::CaricaAnteprimaVerificaRighe(const QString& id, const QString& linea, const QString& data,
                                                    const QString& numero)
{
    preparaCarico(id, linea, data, numero);
    ConCodici = true;
    const auto note = noteRicarica(id);
    try {
        TTabXForm* ctx = ModuloDocumenti->Contesto();
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        const QString quantita = checkedIdentifier(Descrittore.ColonnaQuantita);
        // The left join keeps articles that have no ANAMAG record; they get empty alternative
        // codes and a sales unit of 1. IS NOT DISTINCT FROM is needed for articles without
        // extension, because with a plain equals sign two nulls do not match and the join would
        // miss the record.
        ImpostaIstruzione(
            q,
            QStringLiteral("SELECT A.CODICEARTICOLO, COALESCE(A.ESTENSIONECODICE, ''), COALESCE(B.CODICE2, ''), "
                           "COALESCE(B.CODICE3, ''), COALESCE(B.UNITADIVENDITA, 1), SUM(COALESCE(A.") +
                quantita + QStringLiteral(", 0)) FROM ") + checkedIdentifier(Descrittore.TabellaRighe) +
                QStringLiteral(" A LEFT JOIN ANAMAG B ON B.CODICE = A.CODICEARTICOLO AND "
                               "A.ESTENSIONECODICE IS NOT DISTINCT FROM B.ESTENSIONE WHERE A.") +
                checkedIdentifier(Descrittore.ColonnaDocumento) +
                QStringLiteral(" = :ID AND A.CODICEARTICOLO IS NOT NULL GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2"),
            {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        // The position is a running number in order of code and extension, as the grouped rows
        // have no single line number of their own. It gives ordina something to sort by in both
        // directions.
        for (qint64 ordine = 1; !q.eof(); q.next(), ++ordine) {
            TRigaImballo n;
            n.Ordine = ordine;
            n.Codice = q.field(0)->asString().trimmed().left(20);
            n.Estensione = q.field(1)->asString().trimmed().left(3);
            n.Codice2 = q.field(2)->asString().trimmed().left(20);
            n.Codice3 = q.field(3)->asString().trimmed().left(20);
            n.QuantitaIncremento = qint64(std::llround(q.field(4)->asFloat()));
            // Both quantities are the document's total here, since no separate picked amount
            // exists on this path: the row turns green when the count equals the document.
            n.QuantitaTesto = n.QuantitaVerBarcode = qint64(std::llround(q.field(5)->asFloat()));
            aggiungiRiga(n, note);
        }
        q.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testoEccezione(e)));
    }
    completaCarico();
}

// Common last step of both loads. The order is reset to ascending even if the previous document
// was shown inverted, and the focus goes to the article box so that a scan can follow at once.
void TFrameImballoVer::completaCarico()
{
    OrdineAscendente = true;
    ordina();
    mostra();
    if (GridImballoVer->rowCount() > 0) GridImballoVer->setCurrentCell(0, 0);
    EditArticolo->setFocus();
}

// ---------------------------------------------------------------- display

void TFrameImballoVer::ordina()
{
    // The sort is stable, so rows with equal Ordine keep their relative order in either direction.
    // Rows a, b, c with 1, 2, 2 become b, c, a when inverted, not c, b, a. Row indexes held from
    // before the sort are no longer valid.
    const bool su = OrdineAscendente;
    std::stable_sort(TabImballoVer.begin(), TabImballoVer.end(),
                     [su](const TRigaImballo& a, const TRigaImballo& b) { return su ? a.Ordine < b.Ordine : a.Ordine > b.Ordine; });
}

// Rebuilds the whole grid from TabImballoVer, with columns that depend on ConCodici and
// PackingList. The current row is restored by number and not by article, so after a change of
// order it may be a different article; the callers that sort select row 0 themselves.
void TFrameImballoVer::mostra()
{
    const int corrente = GridImballoVer->currentRow();
    QStringList titoli{QStringLiteral("Ordine"), QStringLiteral("Codice")};
    // The titles must follow the same order and the same conditions as the values in riempiRiga,
    // which fills the cells by position. ScansioneVorna also relies on Codice3 being column 3.
    if (ConCodici) titoli << QStringLiteral("Codice2") << QStringLiteral("Codice3");
    titoli << QStringLiteral("Estensione") << QStringLiteral("Quantita");
    if (PackingList) titoli << QStringLiteral("InfoPackingList");
    GridImballoVer->clear();
    GridImballoVer->setColumnCount(int(titoli.size()));
    GridImballoVer->setHorizontalHeaderLabels(titoli);
    GridImballoVer->setRowCount(int(TabImballoVer.size()));
    for (int r = 0; r < int(TabImballoVer.size()); ++r) riempiRiga(r);
    // Codes shown whole (a cut EAN cannot be read against the label).
    GridImballoVer->resizeColumnsToContents();
    // InfoPackingList is the last column. It gets at least 320 pixels, because sizing to the
    // contents would leave it too narrow while the texts are short or empty.
    if (PackingList) GridImballoVer->setColumnWidth(int(titoli.size()) - 1, std::max(320, GridImballoVer->columnWidth(int(titoli.size()) - 1)));
    if (corrente >= 0 && corrente < GridImballoVer->rowCount()) GridImballoVer->setCurrentCell(corrente, 0);
}

// Brings one grid row in line with TabImballoVer[r], which must exist. To be called after each
// change of a row's data, as the grid does not follow the vector by itself.
void TFrameImballoVer::riempiRiga(int r)
{
    const TRigaImballo& v = TabImballoVer[size_t(r)];
    QStringList valori{QString::number(v.Ordine), v.Codice};
    if (ConCodici) valori << v.Codice2 << v.Codice3;
    valori << v.Estensione << (v.ConQuantita ? QString::number(v.Quantita) : QString());
    if (PackingList) valori << v.InfoPackingList;
    // No count gives the normal background, an exact count green, any other count red. With 10
    // expected, 10 is green while 9 and 11 are red. A recorded 0 is a count too: the cell shows 0
    // and the row is coloured, unlike a row not yet counted.
    const QBrush sfondo = !v.ConQuantita                         ? palette().base()
                          : v.Quantita == v.QuantitaVerBarcode ? QBrush(QColor(0, 255, 0))
                                                               : QBrush(Qt::red);
    for (int c = 0; c < valori.size(); ++c) {
        QTableWidgetItem* it = GridImballoVer->item(r, c);
        // mostra removes the cell items, so they are created on the first fill afterwards; later
        // repaints of single rows reuse them.
        if (!it) {
            it = new QTableWidgetItem;
            GridImballoVer->setItem(r, c, it);
        }
        it->setText(valori[c]);
        it->setBackground(sfondo);
        it->setForeground(palette().windowText());
    }
}

int TFrameImballoVer::RigaCorrente() const { return GridImballoVer->currentRow(); }

// An index outside the grid is ignored, so a caller can pass back a saved -1, meaning no current
// row, without checking it.
void TFrameImballoVer::ImpostaRigaCorrente(int riga)
{
    if (riga >= 0 && riga < GridImballoVer->rowCount()) GridImballoVer->setCurrentCell(riga, 0);
}

// Replaces the assignment text of an article after checking it. A refused text changes no row: the
// user is told and the caller gets false, so it can stop before changing anything else. The row
// index must be valid.
bool TFrameImballoVer::impostaInfo(int riga, const QString& testo)
{
    if (!InfoPackingListAmmessa(testo)) {
        Avviso(TestoInfoPackingListTroppoLunga());
        return false;
    }
    // The assignment is the article's: every row of it carries the same.
    const TRigaImballo& a = TabImballoVer[size_t(riga)];
    const QString codice = a.Codice, estensione = a.Estensione;
    for (int r = 0; r < int(TabImballoVer.size()); ++r)
        if (TabImballoVer[size_t(r)].Codice == codice && TabImballoVer[size_t(r)].Estensione == estensione) {
            TabImballoVer[size_t(r)].InfoPackingList = testo;
            riempiRiga(r);
        }
    return true;
}

// ---------------------------------------------------------------- recording

void TFrameImballoVer::ButtonAcquisisciClick()
{
    // All checks come before the first change, so a refused entry leaves the row as it was and
    // puts the focus on the box to correct. The quantity replaces the earlier one: recording 3 and
    // then 5 leaves 5. Scans that add up rely on propostaQuantita having computed the new total
    // beforehand.
    const QString articolo = EditArticolo->text().trimmed();
    const QString estensione = EditEstensione->text().trimmed();
    const QString testoQuantita = EditQuantita->text().trimmed();
    if (articolo.isEmpty()) {
        Avviso(QStringLiteral("Specificare un articolo"));
        EditArticolo->setFocus();
        return;
    }
    if (testoQuantita.isEmpty()) {
        Avviso(QStringLiteral("Specificare una quantità"));
        EditQuantita->setFocus();
        return;
    }
    bool ok = false;
    // The whole text must be an integer, so "2,5" is refused. Zero is accepted and marks the row
    // as counted, although ButtonSalvaClick writes no tag for it.
    const qint64 quantita = testoQuantita.toLongLong(&ok);
    if (!ok || quantita < 0) {
        Avviso(QStringLiteral("Specificare una quantità numerica valida"));
        EditQuantita->setFocus();
        return;
    }
    const int riga = rigaArticolo(articolo, estensione);
    if (riga < 0) {
        Avviso(Vorna && CodiceEAN13Valido(articolo) ? QStringLiteral("Rilevato codice EAN 13\rArticolo non richiesto")
                                                    : QStringLiteral("Artiolo non richiesto"));
        EditArticolo->setFocus();
        return;
    }
    if (PackingList) {
        const int collo = ComboColloPkList->currentIndex();
        QString info = TabImballoVer[size_t(riga)].InfoPackingList;
        // Entry 0 of the combo means no assignment and -1 no selection, so only a positive index
        // replaces the text. With carton 2, quantity 5, dimensions 30x40 and weight 1.5 the result
        // is "2=5;D=30x40;P=1,5;".
        if (collo > 0 && collo < ProgColli.size()) info = ProgColli[collo] + QLatin1Char('=') + QString::number(quantita) + QLatin1Char(';');
        const QString dimensioni = EditDimensioni->text().trimmed(), peso = EditPeso->text().trimmed();
        if (!dimensioni.isEmpty()) info += QStringLiteral("D=") + dimensioni + QLatin1Char(';');
        if (!peso.isEmpty()) {
            double p = 0;
            QString t = peso;
            // Both 1.5 and 1,5 are accepted, and the stored text has the comma in either case,
            // because t and not the typed text is appended below.
            t.replace(QLatin1Char('.'), QLatin1Char(','));
            if (!plat::strToFloat(t, p) || p < 0) {
                Avviso(QStringLiteral("Specificare un peso numerico valido"));
                EditPeso->setFocus();
                return;
            }
            info += QStringLiteral("P=") + t + QLatin1Char(';');
        }
        // The assignment is applied before the count. If the text is too long, the method ends
        // here and the quantity is not recorded either, so the entry can be corrected and repeated
        // as a whole.
        if (!impostaInfo(riga, info)) return;
    }
    TRigaImballo& v = TabImballoVer[size_t(riga)];
    v.ConQuantita = true;
    v.Quantita = quantita;
    riempiRiga(riga);
    EditArticolo->clear();
    EditEstensione->clear();
    EditQuantita->clear();
    if (riga + 1 < GridImballoVer->rowCount()) GridImballoVer->setCurrentCell(riga + 1, 0);
    else GridImballoVer->setCurrentCell(riga, 0);
    EditArticolo->setFocus();
}

// Finds the row for a typed or scanned code, or returns -1. An empty extension matches the first
// row with that code, so the extension is needed to reach another size of the same article.
// Outside Vorna only Codice is compared.
int TFrameImballoVer::rigaArticolo(const QString& articolo, const QString& estensione) const
{
    auto trova = [&](auto&& uguale) {
        for (int r = 0; r < int(TabImballoVer.size()); ++r)
            if (uguale(TabImballoVer[size_t(r)])) return r;
        return -1;
    };
    const auto perCodice = [&](const TRigaImballo& v) {
        return v.Codice == articolo && (estensione.isEmpty() || v.Estensione == estensione);
    };
    if (!Vorna) return trova(perCodice);
    // A valid EAN-13 is looked for in Codice3 alone. Other texts are tried against Codice, then
    // Codice2, then Codice3, each over all rows before the next, so a match on the main code wins
    // even if an earlier row has the text as an alternative code. The extension narrows only the
    // search by Codice.
    if (CodiceEAN13Valido(articolo)) return trova([&](const TRigaImballo& v) { return v.Codice3 == articolo; });
    int r = trova(perCodice);
    if (r < 0) r = trova([&](const TRigaImballo& v) { return !v.Codice2.isEmpty() && v.Codice2 == articolo; });
    if (r < 0) r = trova([&](const TRigaImballo& v) { return !v.Codice3.isEmpty() && v.Codice3 == articolo; });
    return r;
}

// Gives the new total and not the step to add. With a sales unit of 6, an uncounted row proposes
// 6; once that is recorded, the next scan proposes 12.
QString TFrameImballoVer::propostaQuantita(int riga) const
{
    const TRigaImballo& v = TabImballoVer[size_t(riga)];
    return QString::number((v.ConQuantita ? v.Quantita : 0) + v.QuantitaIncremento);
}

// Enter in the article box has three outcomes: automatic association, which comes first if both
// modes are on, a Vorna scan, or a move to the extension box for manual entry. Both scan paths end
// with an empty, focused box, ready for the next code.
void TFrameImballoVer::EditArticoloInvio()
{
    const QString letto = EditArticolo->text().trimmed();
    if (!ModalitaAutomatica() && !Vorna) {
        EditEstensione->setFocus();
        return;
    }
    if (!letto.isEmpty()) {
        if (ModalitaAutomatica()) ScansioneAutomatica(letto);
        else ScansioneVorna(letto);
    }
    EditArticolo->clear();
    EditArticolo->setFocus();
}

// One scan records one more sales unit of the article without further keys. It fills the entry
// boxes and runs ButtonAcquisisciClick, so scanned and typed entries pass the same checks. An
// EAN-13 that matches no row can first be linked to an article through the AbbinaEAN callback.
void TFrameImballoVer::ScansioneVorna(const QString& letto)
{
    const QString estensione = EditEstensione->text().trimmed();
    const bool ean = CodiceEAN13Valido(letto);
    int riga = rigaArticolo(letto, estensione);
    if (riga < 0 && ean) {
        // An EAN-13 code of no row: another article's, or one to give to
        // an article of the document that has none.
        bool altroArticolo = false;
        try {
            TTabXForm* ctx = ModuloDocumenti->Contesto();
            ctx->IBTransaction1.startIfNeeded();
            plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            // Linking is offered only if no ANAMAG record holds the code yet; otherwise the scan
            // belongs to an article that this document does not ask for, and it is reported as
            // such below.
            ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CODICE3 = :C"), {{QStringLiteral("C"), letto}});
            q.open();
            altroArticolo = q.field(0)->asInt64() > 0;
            q.close();
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura dell'articolo"), testoEccezione(e)));
            return;
        }
        QString codice;
        if (altroArticolo) {
            EditQuantita->clear();
        } else if (AbbinaEAN && AbbinaEAN(letto, codice)) {
            // The dialog stored the code on every size of the article.
            for (int r = 0; r < int(TabImballoVer.size()); ++r)
                if (TabImballoVer[size_t(r)].Codice == codice) {
                    TabImballoVer[size_t(r)].Codice3 = letto;
                    riempiRiga(r);
                }
            // The rows now carry the new code, so the same search can succeed without a reload. It
            // still returns -1 if linking was declined or the linked article has no row here.
            riga = rigaArticolo(letto, estensione);
            if (ConCodici) GridImballoVer->resizeColumnToContents(3);
        }
    } else if (riga < 0) {
        EditQuantita->clear();
    }
    // A code of no row is told as such, not as a missing quantity.
    if (riga < 0) {
        Avviso(ean ? QStringLiteral("Rilevato codice EAN 13\rArticolo non richiesto") : QStringLiteral("Artiolo non richiesto"));
        return;
    }
    // ButtonAcquisisciClick takes its input from the boxes, so they are filled first. It looks the
    // row up again from the same code and extension and therefore reaches the row whose total was
    // just computed.
    EditQuantita->setText(propostaQuantita(riga));
    EditArticolo->setText(letto);
    ButtonAcquisisciClick();
}

// Copies the row into the entry boxes; nothing is recorded until the entry is confirmed. In Vorna,
// repeated double clicks on one row add up in the quantity box: with a sales unit of 6 they show
// 6, 12, 18.
void TFrameImballoVer::GridImballoVerDblClick()
{
    const int r = RigaCorrente();
    if (r < 0 || r >= int(TabImballoVer.size())) return;
    const TRigaImballo& v = TabImballoVer[size_t(r)];
    if (Vorna) {
        // This must be compared before the boxes are overwritten below: they still name the
        // previously chosen article, and a different one has to start again from zero instead of
        // adding to the other's quantity.
        if (EditArticolo->text().trimmed() != v.Codice || EditEstensione->text().trimmed() != v.Estensione)
            EditQuantita->clear();
        bool ok = false;
        const qint64 n = EditQuantita->text().trimmed().toLongLong(&ok);
        EditQuantita->setText(QString::number((ok ? n : 0) + v.QuantitaIncremento));
    }
    // The row's size too: by code alone the first size would take it.
    EditArticolo->setText(v.Codice);
    EditEstensione->setText(v.Estensione);
    EditQuantita->setFocus();
}

// Puts the selected row's article into the boxes for manual entry. Unlike the double click in
// Vorna, it proposes no quantity and leaves that box as it is.
void TFrameImballoVer::ButtonProponiClick()
{
    const int r = RigaCorrente();
    if (r < 0 || r >= int(TabImballoVer.size())) {
        Avviso(QStringLiteral("Nessun articolo da proporre"));
        return;
    }
    EditArticolo->setText(TabImballoVer[size_t(r)].Codice);
    EditEstensione->setText(TabImballoVer[size_t(r)].Estensione);
    EditQuantita->setFocus();
}

// Compares the counts with the totals read again from the document rows, not with the picked
// quantities behind the grid colours, so the two can disagree. The first article that does not
// match ends the loop. A failed read gives neither result.
void TFrameImballoVer::ButtonVerificaClick()
{
    bool superata = true;
    try {
        TTabXForm* ctx = ModuloDocumenti->Contesto();
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICE, ''), SUM(") +
                              checkedIdentifier(Descrittore.ColonnaQuantita) + QStringLiteral(") FROM ") +
                              checkedIdentifier(Descrittore.TabellaRighe) + QStringLiteral(" WHERE ") +
                              checkedIdentifier(Descrittore.ColonnaDocumento) +
                              QStringLiteral(" = :ID AND COALESCE(CODICEARTICOLO, '') <> '' GROUP BY 1, 2 ORDER BY 1, 2"),
                          {{QStringLiteral("ID"), IDDocumento.toLongLong()}});
        q.open();
        for (; !q.eof() && superata; q.next()) {
            const QString codice = q.field(0)->asString().trimmed(), estensione = q.field(1)->asString().trimmed();
            const double totale = q.field(2)->isNull() ? 0 : q.field(2)->asFloat();
            auto it = std::find_if(TabImballoVer.begin(), TabImballoVer.end(), [&](const TRigaImballo& v) {
                // A document row without extension is satisfied by the first grid row with its
                // code; with an extension, both must be equal.
                return v.Codice == codice && (estensione.isEmpty() || v.Estensione == estensione);
            });
            // An article that was never counted fails even if its total is 0, because a missing
            // count is not taken as zero.
            if (it == TabImballoVer.end() || !it->ConQuantita || double(it->Quantita) != totale) superata = false;
        }
        q.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testoEccezione(e)));
        return;
    }
    if (superata) Informazione(QStringLiteral("Verifica imballo superata"));
    else Avviso(QStringLiteral("Verifica imballo non superata"));
}

void TFrameImballoVer::ButtonInvertiOrdineClick()
{
    OrdineAscendente = !OrdineAscendente;
    ordina();
    mostra();
    if (GridImballoVer->rowCount() > 0) GridImballoVer->setCurrentCell(0, 0);
}

void TFrameImballoVer::ButtonSalvaClick()
{
    if (!scrivibile()) return;
    std::vector<TTagArticolo> tag;
    // Rows never counted and rows counted as 0 produce no tag. The tag is built from the recorded
    // quantity, not from the expected one.
    for (const TRigaImballo& v : TabImballoVer)
        if (v.ConQuantita && v.Quantita > 0) tag.push_back({v.Codice, v.Estensione, TestoInfoVerImb(v.Quantita)});
    SalvaSituazioneVerifica(ModuloDocumenti->Contesto(), Descrittore.TabellaRighe, Descrittore.ColonnaDocumento, IDDocumento,
                            tag, &NoteConInfoVerImb, RilasciaBlocco, RiprendiBlocco);
    if (GridImballoVer->rowCount() > 0) GridImballoVer->setCurrentCell(0, 0);
}

// ---------------------------------------------------------------- cartons

void TFrameImballoVer::CaricaComboColloPkList()
{
    // The combo, IdColli and ProgColli share one index, so an entry must be added to all three
    // together. Position 0 is the entry for no assignment, with empty strings in both lists; that
    // is why the other methods treat only an index above 0 as a carton.
    ComboColloPkList->clear();
    IdColli = {QString()};
    ProgColli = {QString()};
    ComboColloPkList->addItem(QStringLiteral("Nessuna assegnazione"));
    try {
        // A transaction that is still open would keep showing the cartons as they were when it
        // began, so it is closed and a new one started to read the current list.
        if (tr_->inTransaction()) tr_->commit();
        tr_->start();
        plat::Statement s(&ModuloDocumenti->Contesto()->IBDatabase1, tr_.get());
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT CODICE, PROGINCOLLIDOC, ID FROM PKLISTCOLLI WHERE IDDOC = :IDDOC AND "
                                         "LINEADOC = :LINEADOC AND (ANNULLATO IS NULL OR ANNULLATO = 0) "
                                         "ORDER BY PROGINCOLLIDOC, ID"),
                          {{QStringLiteral("IDDOC"), IDDocumento.toLongLong()}, {QStringLiteral("LINEADOC"), LineaDocumento}});
        for (s.execQuery(); !s.eof(); s.next()) {
            const QString prog = s.field(1).isNull() ? QString() : QString::number(s.field(1).asInt64());
            ComboColloPkList->addItem(QStringLiteral("Collo") + prog + QLatin1Char(' ') + s.field(0).asString());
            ProgColli << prog;
            IdColli << QString::number(s.field(2).asInt64());
        }
        s.close();
        tr_->commit();
    } catch (const std::exception& e) {
        // The transaction must not stay open after a failure, and forceEnd closes it without
        // depending on a successful commit. The selection below then falls back to the entry for
        // no assignment.
        if (tr_->inTransaction()) tr_->forceEnd();
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura dei colli"), testoEccezione(e)));
    }
    ComboColloPkList->setCurrentIndex(0);
}

void TFrameImballoVer::ButtonAggiungiColloClick()
{
    if (!scrivibile()) return;
    if (!Conferma(QStringLiteral("Aggiungere un nuovo collo?"))) return;
    QString nuovo;
    if (!ModuloDocumenti->AggiungiEtichettaPkList(IDDocumento, LineaDocumento, DataDocumento, NumeroDocumento, -1, 1, nuovo))
        return;
    CaricaComboColloPkList();
    // nuovo is searched among the ids of the freshly loaded list, so the list has to be rebuilt
    // first. Both -1, not found, and 0, the entry without a carton, leave the default selection.
    const int i = int(IdColli.indexOf(nuovo));
    if (i > 0) ComboColloPkList->setCurrentIndex(i);
}

void TFrameImballoVer::ButtonEliminaColloClick()
{
    if (ComboColloPkList->count() <= 1) {
        Avviso(QStringLiteral("Nessun collo presente"));
        return;
    }
    const int posizione = ComboColloPkList->currentIndex();
    if (posizione <= 0) {
        Avviso(QStringLiteral("Selezionare un collo"));
        return;
    }
    if (!scrivibile()) return;
    int articoli = 0;
    // The assignments on screen are stored before anything is deleted, because the reload at the
    // end overwrites the text of every row and unsaved changes would be lost. If the save fails,
    // the carton is not touched.
    if (!SalvaDatiPackingListColli(articoli)) return;
    // The id is copied now, as CaricaComboColloPkList rebuilds IdColli and the position may then
    // belong to another carton.
    const QString collo = IdColli.value(posizione);
    const int pezzi = ModuloDocumenti->VerificaColloPkListArticoli(collo);
    const QString domanda = pezzi > 0 ? QStringLiteral("L'eliminazione del collo cancellerà anche il collegamento con il "
                                                       "packing list (%1 articoli associati al collo). Continuare?")
                                            .arg(pezzi)
                                      : QStringLiteral("Eliminare il collo?");
    if (!Conferma(domanda, TPredefinito::No)) return;
    ModuloDocumenti->AnnullaTotColliDocPkListColli(IDDocumento, LineaDocumento);
    if (!ModuloDocumenti->EliminaEtichettaPkList(IDDocumento, LineaDocumento, collo)) return;
    CaricaComboColloPkList();
    // The selection stays at the same position, or moves to the last entry if that position is
    // gone. With entries 0 to 3 and carton 3 deleted, the count is 3 and the result min(3, 2) = 2;
    // when no carton is left it is 0.
    ComboColloPkList->setCurrentIndex(std::min(posizione, ComboColloPkList->count() - 1));
    // If articles were linked to the carton, their texts in memory may still name it, and the next
    // save would send them back as they are. They are therefore read again from the database; a
    // text that cannot be read is emptied.
    if (pezzi > 0) {
        for (int r = 0; r < int(TabImballoVer.size()); ++r) {
            TRigaImballo& v = TabImballoVer[size_t(r)];
            try {
                ModuloDocumenti->CaricaInfoPackingList(IDDocumento, LineaDocumento, v.Codice, v.Estensione, v.InfoPackingList);
            } catch (const std::exception&) {
                v.InfoPackingList.clear();
            }
            riempiRiga(r);
        }
    }
}

// Sends the code, extension and assignment text of all rows, including those with an empty text,
// through the frame's own transaction. articoli is reset first, so it has a defined value even
// when the save returns false.
bool TFrameImballoVer::SalvaDatiPackingListColli(int& articoli)
{
    articoli = 0;
    std::vector<TArticoloPkList> da;
    da.reserve(TabImballoVer.size());
    for (const TRigaImballo& v : TabImballoVer) da.push_back({v.Codice, v.Estensione, v.InfoPackingList});
    return SalvaContenutoPackingList(ModuloDocumenti->Contesto(), *tr_, IDDocumento, LineaDocumento, da, articoli);
}

// Returns whether the page may be left. Assignments are saved on the way out without a question,
// and only a failed save gives false. With packing lists off or no rows loaded there is nothing to
// save.
bool TFrameImballoVer::ControlloUscita()
{
    if (!PackingList || TabImballoVer.empty()) return true;
    // A read-only user leaves without saving (told why).
    if (!scrivibile()) return true;
    int articoli = 0;
    return SalvaDatiPackingListColli(articoli);
}

void TFrameImballoVer::ButtonSalvaPkListClick()
{
    if (!scrivibile()) return;
    int articoli = 0;
    if (SalvaDatiPackingListColli(articoli))
        Informazione(QStringLiteral("Salvataggio effettuato: salvate ") + QString::number(articoli) + QStringLiteral(" righe"));
}

void TFrameImballoVer::ButtonAzzeraPkListClick()
{
    if (!scrivibile()) return;
    // No is the preset answer, as confirming empties the assignment of all rows and not just the
    // selected one.
    if (!Conferma(QStringLiteral("Azzerare le informazioni packing list?"), TPredefinito::No)) return;
    for (int r = 0; r < int(TabImballoVer.size()); ++r) {
        TabImballoVer[size_t(r)].InfoPackingList.clear();
        riempiRiga(r);
    }
    int articoli = 0;
    SalvaDatiPackingListColli(articoli);
    Informazione(QStringLiteral("Azzeramento effettuato"));
}

void TFrameImballoVer::ButtonF4Click()
{
    if (!PackingList || TabImballoVer.empty()) return;
    const int r = RigaCorrente();
    if (r < 0) return;
    // The dialog edits a copy, so cancelling leaves the row as it was. A confirmed text goes
    // through impostaInfo, which checks its length and gives it to the article's other rows too.
    QString testo = TabImballoVer[size_t(r)].InfoPackingList;
    if (!InputQuery(QStringLiteral("Info packing list"), QStringLiteral("Modifica informazioni"), testo, this)) return;
    impostaInfo(r, testo);
}

// Composes the assignment of the selected row to the chosen carton from the document's quantity
// instead of the counted one, so it works on rows not yet counted. Without a current row or a
// carton it ends without a message.
void TFrameImballoVer::ButtonF5Click()
{
    if (!PackingList || TabImballoVer.empty()) return;
    const int r = RigaCorrente();
    const int collo = ComboColloPkList->currentIndex();
    if (r < 0 || collo <= 0 || collo >= ProgColli.size()) return;
    QString peso = EditPeso->text().trimmed();
    peso.replace(QLatin1Char('.'), QLatin1Char(','));
    impostaInfo(r, ComponiInfoPackingList(ProgColli[collo], QString::number(TabImballoVer[size_t(r)].QuantitaTesto),
                                          EditDimensioni->text().trimmed(), peso));
}

void TFrameImballoVer::ButtonStPackingListClick()
{
    if (TabImballoVer.empty()) {
        Avviso(QStringLiteral("Nessun record presente"));
        return;
    }
    if (std::none_of(TabImballoVer.begin(), TabImballoVer.end(),
                     [](const TRigaImballo& v) { return !v.InfoPackingList.trimmed().isEmpty(); })) {
        Avviso(QStringLiteral("Nessuna informazione packing list da stampare"));
        return;
    }
    // A read-only user prints what is stored.
    int articoli = 0;
    // The question is put directly because a read-only user is not turned away here: the print
    // goes ahead from the stored data, without the save that everyone else gets first.
    if (ScritturaConsentita && !ScritturaConsentita()) {
        StampaPackingList();
        return;
    }
    if (SalvaDatiPackingListColli(articoli)) StampaPackingList();
}

// Only the document's keys and options are passed on, none of the rows in memory. Changes on
// screen therefore reach the print only if they were saved first, as ButtonStPackingListClick
// does.
bool TFrameImballoVer::StampaPackingList()
{
    TDocumentoPkList doc;
    doc.IdDoc = IDDocumento;
    doc.LineaDoc = LineaDocumento;
    doc.TabellaTestata = Descrittore.TabellaTestata;
    doc.EditaReport = CheckEditaReport->isChecked();
    return stampa_->Stampa(doc);
}

// ---------------------------------------------------------------- automatic association

bool TFrameImballoVer::ModalitaAutomatica() const { return !LabelModalitaAutomatica->isHidden(); }

// With virtual serials on, the article code is the 10 characters after the first 4 of a
// 23-character barcode: "ABCD1234567890EFGHIJKLM" gives "1234567890". A text of any other length
// is returned unchanged.
QString TFrameImballoVer::serialeVirtuale(const QString& letto) const
{
    return serialiBag_ && letto.size() == 23 ? letto.mid(4, 10) : letto;
}

// Tells whether the whole barcode is registered. Database errors are not caught here or in the
// other methods of the automatic path; they rise to ScansioneAutomatica, which reports them once.
bool TFrameImballoVer::barcodeSpeciale(const QString& letto)
{
    TTabXForm* ctx = ModuloDocumenti->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) FROM BARCODESPECIALI WHERE BARCODE = :B"),
                      {{QStringLiteral("B"), ApiceAcuto(letto)}});
    q.open();
    const bool c = q.field(0)->asInt64() > 0;
    q.close();
    return c;
}

// The order of the tests decides between kinds. The text mark is checked before the query, so
// ordinary scans cost no lookup in BARCODESPECIALI. A marked code that is not registered goes on
// to the later tests. Six digits count as a carton without consulting ANAMAG.
TFrameImballoVer::TTipoBarcode TFrameImballoVer::RiconosciTipoBarcode(const QString& letto)
{
    if (letto.contains(QLatin1String("ZynD")) && barcodeSpeciale(letto)) return TTipoBarcode::Dimensione;
    if (letto.contains(QLatin1String("ZynP")) && barcodeSpeciale(letto)) return TTipoBarcode::Peso;
    if (letto.size() == 6 && std::all_of(letto.begin(), letto.end(), [](QChar c) { return c.isDigit(); }))
        return TTipoBarcode::Cartone;
    TTabXForm* ctx = ModuloDocumenti->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = :C"),
                      {{QStringLiteral("C"), ApiceAcuto(serialeVirtuale(letto))}});
    q.open();
    const bool articolo = q.field(0)->asInt64() > 0;
    q.close();
    return articolo ? TTipoBarcode::Articolo : TTipoBarcode::NonRiconosciuto;
}

void TFrameImballoVer::ScansioneAutomatica(const QString& letto)
{
    try {
        switch (RiconosciTipoBarcode(letto)) {
        case TTipoBarcode::Cartone: SelezionaCartone(letto); break;
        case TTipoBarcode::Articolo: AssociaArticolo(letto); break;
        case TTipoBarcode::Dimensione: AssociaSpeciale(letto, QLatin1Char('D')); break;
        case TTipoBarcode::Peso: AssociaSpeciale(letto, QLatin1Char('P')); break;
        case TTipoBarcode::NonRiconosciuto: Avviso(QStringLiteral("Barcode non riconosciuto")); break;
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del barcode"), testoEccezione(e)));
    }
}

// Makes the scanned carton the target of the following article scans. The code is searched within
// the current document and turned into an id, because the combo entries are matched by id. If the
// carton has no entry, the selection becomes empty and the next article scan asks for a carton.
void TFrameImballoVer::SelezionaCartone(const QString& codice)
{
    TTabXForm* ctx = ModuloDocumenti->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q, QStringLiteral("SELECT ID FROM PKLISTCOLLI WHERE IDDOC = :IDDOC AND CODICE = :CODICE"),
                      {{QStringLiteral("IDDOC"), IDDocumento.toLongLong()}, {QStringLiteral("CODICE"), ApiceAcuto(codice)}});
    q.open();
    if (q.eof()) {
        q.close();
        Avviso(QStringLiteral("Codice cartone non riconosciuto"));
        return;
    }
    const QString id = QString::number(q.field(0)->asInt64());
    q.close();
    // A carton that is no entry (cancelled, another series): none chosen.
    ComboColloPkList->setCurrentIndex(int(IdColli.indexOf(id)));
}

// Each scan assigns one piece of the article to the selected carton. Rows are matched by code
// alone, so the first row with that code is used. The recorded count is not changed: this path
// only edits the assignment text.
void TFrameImballoVer::AssociaArticolo(const QString& letto)
{
    const QString codice = serialeVirtuale(letto);
    const auto it = std::find_if(TabImballoVer.begin(), TabImballoVer.end(), [&](const TRigaImballo& v) { return v.Codice == codice; });
    const int collo = ComboColloPkList->currentIndex();
    const bool senzaCollo = collo <= 0 || collo >= ProgColli.size();
    if (it == TabImballoVer.end()) Avviso(QStringLiteral("Articolo non trovato nell'elenco"));
    if (senzaCollo) Avviso(QStringLiteral("Selezionare un collo"));
    if (it == TabImballoVer.end() || senzaCollo) return;
    // The piece is added to a copy, so the row keeps its text if the article is already complete
    // or the longer text is refused. QuantitaTesto is passed as the amount to be assigned.
    QString info = it->InfoPackingList;
    if (!AggiungiPezzoInfoPackingList(info, ProgColli[collo], it->QuantitaTesto)) {
        Avviso(QStringLiteral("Attenzione: l'articolo ") + codice + QStringLiteral(" è già stato completamente associato"));
        return;
    }
    const int riga = int(it - TabImballoVer.begin());
    if (impostaInfo(riga, info)) GridImballoVer->setCurrentCell(riga, 0);
}

void TFrameImballoVer::AssociaSpeciale(const QString& letto, QChar chiave)
{
    if (!barcodeSpeciale(letto)) {
        Avviso(chiave == QLatin1Char('D') ? QStringLiteral("Attenzione: barcode speciale dimensione non codificato")
                                          : QStringLiteral("Attenzione: barcode speciale peso non codificato"));
        return;
    }
    // The first 4 characters, the length of the mark, are dropped and the rest is the value:
    // "ZynD30x40" with key D gives 30x40.
    ModificaArgomento(letto.mid(4), chiave);
}

// Sets the dimension or weight of the selected carton in the texts of all rows that it changes.
// Each row keeps its own text, so impostaInfo, which gives one text to all rows of an article, is
// not used. A row whose new text would be too long keeps the old one and the loop goes on.
void TFrameImballoVer::ModificaArgomento(const QString& valore, QChar chiave)
{
    const int collo = ComboColloPkList->currentIndex();
    if (collo <= 0 || collo >= ProgColli.size()) {
        Avviso(QStringLiteral("Selezionare un collo"));
        return;
    }
    const int corrente = RigaCorrente();
    for (int r = 0; r < int(TabImballoVer.size()); ++r) {
        TRigaImballo& v = TabImballoVer[size_t(r)];
        const QString nuovo = ImpostaArgomentoInfoPackingList(v.InfoPackingList, ProgColli[collo], chiave, valore);
        if (nuovo == v.InfoPackingList) continue;
        if (!InfoPackingListAmmessa(nuovo)) {
            Avviso(TestoInfoPackingListTroppoLunga());
            continue;
        }
        v.InfoPackingList = nuovo;
        riempiRiga(r);
    }
    ImpostaRigaCorrente(corrente);
}

// ---------------------------------------------------------------- keys

void TFrameImballoVer::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 || e->key() == Qt::Key_F5) {
        // guarded returns a callable, which is run at once by the final parentheses, so the keys
        // get the same wrapping as the button clicks.
        plat::guarded([this, k = e->key()] { k == Qt::Key_F4 ? ButtonF4Click() : ButtonF5Click(); }, this)();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TFrameImballoVer::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridImballoVer && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F4 || k->key() == Qt::Key_F5) {
            keyPressEvent(k);
            // Returning true ends the handling of the key. If the event went on to the grid and
            // was left unaccepted there, Qt would pass it up to this widget and the command would
            // run a second time.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace warf
