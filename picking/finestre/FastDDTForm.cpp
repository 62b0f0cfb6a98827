/*
 * Runs the terminal window that fills a transport note by scanning the articles of an order. Page
 * 0 takes the order's barcode and page 1 the articles; ImpostaPagina switches between them and
 * clears the order's state on the way back. Griglia holds the order's articles and the scan
 * history and shows them in four views, filled from MOVORD. Quantity changes go through
 * AggiungiQuantita and TogliQuantita to one TRigheFastDDT, whose refusals become dialogs. Closing
 * from the article page can start the pre-movement in the VelmoElab library. The small dialogs and
 * the rules in fastddt serve this window.
 */
#include "picking/finestre/FastDDTForm.h"

#include <QBrush>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/terminale/StileTerminale.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/AperturaWarf.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Reads the literal as UTF-8, which the accented texts and the degree sign of the titles depend
// on.
QString S(const char* s) { return QString::fromUtf8(s); }

// Without a context or an icon file the window simply keeps its default icon.
void icona(QWidget* w, TTabXForm* ctx)
{
    const QString file = ctx ? ctx->CartellaProgramma + S("Grafica/VELMOMAG.ICO") : QString();
    if (!file.isEmpty() && QFile::exists(file)) w->setWindowIcon(QIcon(file));
}

// Changes one role in a copy of the label's own palette, so its other colours stay as they are.
void coloreTesto(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The bottom panel of the terminal dialogs: 46 pixels high.
QWidget* pannelloBasso(QWidget* padre, std::initializer_list<QPushButton*> pulsanti)
{
    auto* p = new QWidget(padre);
    p->setObjectName(S("PanelBasso"));
    auto* h = new QHBoxLayout(p);
    h->setContentsMargins(8, 4, 8, 4);
    for (QPushButton* b : pulsanti) h->addWidget(b);
    p->setMinimumHeight(46);
    return p;
}

QPushButton* pulsante(const QString& testo, QWidget* padre, const char* nome)
{
    auto* b = terminale::Pulsante(testo, padre, nome);
    b->setMinimumHeight(28);
    return b;
}

// Every letter typed or scanned arrives in upper case.
class Maiuscole : public QValidator {
public:
    using QValidator::QValidator;
    // The line edit takes over the changed text, so ab12 is shown and read as AB12. The answer is
    // Acceptable for whatever arrives, so no character of a scan is held back.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Callers may have no data module; the scaling then gets 0.
int percentuale(TDataModuleWarf* dm) { return dm ? dm->CoefficienteTerminalino() : 0; }

} // namespace

// ------------------------------------------------------------------ dialogs

TTermDialogForm::TTermDialogForm(QWidget* owner, TDataModuleWarf* dm, const QString& messaggio, int tipo)
    : plat::Dialog(owner)
{
    setObjectName(S("TermDialogForm"));
    setCaption(S("Comunicazione"));
    setCentredOnScreen(true);
    icona(this, dm ? dm->Contesto() : nullptr);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 0);
    LabelMessaggio = new QLabel(messaggio, this);
    LabelMessaggio->setObjectName(S("LabelMessaggio"));
    LabelMessaggio->setAlignment(Qt::AlignCenter);
    LabelMessaggio->setWordWrap(true);
    // Errore alone is red; notices and questions share the dark blue.
    coloreTesto(LabelMessaggio, tipo == Errore ? QColor(Qt::red) : QColor(0, 0, 0x80));
    v->addWidget(LabelMessaggio, 1);
    // All three buttons are created whatever the kind, and the unsuitable ones are hidden below,
    // so the members and the loop over them hold valid pointers in every case.
    ButtonSi = pulsante(S("Si"), this, "ButtonSi");
    ButtonChiudi = pulsante(S("Chiudi"), this, "ButtonChiudi");
    ButtonNo = pulsante(S("No"), this, "ButtonNo");
    v->addWidget(pannelloBasso(this, {ButtonSi, ButtonChiudi, ButtonNo}));
    const bool domanda = tipo == Domanda;
    ButtonSi->setVisible(domanda);
    ButtonNo->setVisible(domanda);
    ButtonChiudi->setVisible(!domanda);
    // A scanner's Enter neither dismisses nor answers: no button is the
    // default or takes the focus; they answer a touch or a click.
    for (QPushButton* b : {ButtonSi, ButtonNo, ButtonChiudi}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    // The buttons need no handlers: each closes the dialog with its result, which ChiediConferma
    // passes on to its caller.
    setButtonModalResult(ButtonSi, plat::mrYes);
    setButtonModalResult(ButtonNo, plat::mrNo);
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    // Scaling comes last, when the labels and buttons it has to deal with exist.
    terminale::ScalaFinestraTerminale(this, percentuale(dm));
}

TFastDDTQtaForm::TFastDDTQtaForm(QWidget* owner, TDataModuleWarf* dm) : plat::Dialog(owner)
{
    setObjectName(S("FastDDTQtaForm"));
    setCaption(S("Comunicazione"));
    setCentredOnScreen(true);
    icona(this, dm ? dm->Contesto() : nullptr);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 0);
    v->addStretch(1);
    auto* titolo = new QLabel(S("Quantità:"), this);
    titolo->setObjectName(S("StaticQuantita"));
    titolo->setAlignment(Qt::AlignCenter);
    v->addWidget(titolo);
    auto* h = new QHBoxLayout;
    ButtonMeno = pulsante(S("-"), this, "ButtonMeno");
    EditQuantita = new QLineEdit(S("0"), this);
    EditQuantita->setObjectName(S("EditQuantita"));
    EditQuantita->setAlignment(Qt::AlignCenter);
    ButtonPiu = pulsante(S("+"), this, "ButtonPiu");
    h->addStretch(1);
    h->addWidget(ButtonMeno);
    h->addWidget(EditQuantita, 2);
    h->addWidget(ButtonPiu);
    h->addStretch(1);
    v->addLayout(h);
    auto* nota = new QLabel(S("Nota: la diminuzione della quantità potrebbe comportare l'eliminazione di righe "
                              "articoli dal documento. Eventuali annotazioni accessorie nel testo però, dovranno "
                              "essere gestite manualmente"),
                            this);
    nota->setObjectName(S("StaticNota"));
    nota->setWordWrap(true);
    v->addWidget(nota, 2);
    ButtonOk = pulsante(S("Ok"), this, "ButtonOk");
    ButtonChiudi = pulsante(S("Chiudi"), this, "ButtonChiudi");
    auto* pannello = pannelloBasso(this, {ButtonOk, ButtonChiudi});
    // The stretch goes in at position 1, between the two buttons, and pushes Ok to the left and
    // Chiudi to the right. The cast holds because pannelloBasso gives its panel a QHBoxLayout.
    static_cast<QHBoxLayout*>(pannello->layout())->insertStretch(1, 1);
    v->addWidget(pannello);
    // Enter in the quantity is "Ok"; the other buttons answer a touch and
    // leave the focus in the quantity.
    ButtonOk->setDefault(true);
    for (QPushButton* b : {ButtonMeno, ButtonPiu, ButtonOk, ButtonChiudi}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(ButtonMeno, &QPushButton::clicked, this, plat::guarded([this] { ButtonMenoClick(); }, this));
    connect(ButtonPiu, &QPushButton::clicked, this, plat::guarded([this] { ButtonPiuClick(); }, this));
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    terminale::ScalaFinestraTerminale(this, percentuale(dm));
    // With the focus here a number can be typed at once, and Enter reaches the default Ok.
    EditQuantita->setFocus();
}

void TFastDDTQtaForm::ImpostaQuantita(int n)
{
    // The text is selected after each change so that typing replaces it: with 5 shown, typing 12
    // gives 12 and not 512.
    EditQuantita->setText(QString::number(n));
    EditQuantita->selectAll();
}

// Lenient reading for the two step buttons: text that is not a number counts as 0, so plus turns
// it into 1 and minus leaves it alone. Ok does not use this method and judges the text itself
// through ValutaQuantita.
int TFastDDTQtaForm::LeggiQuantita() const
{
    bool ok = false;
    const int n = EditQuantita->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TFastDDTQtaForm::ButtonMenoClick()
{
    const int n = LeggiQuantita();
    // Stops at zero: 1 becomes 0, and 0 or a typed negative number stays as it is.
    if (n > 0) ImpostaQuantita(n - 1);
}

void TFastDDTQtaForm::ButtonPiuClick() { ImpostaQuantita(LeggiQuantita() + 1); }

void TFastDDTQtaForm::ButtonOkClick()
{
    // Just a valid quantity closes the dialog; the other two outcomes warn and leave the text in
    // place for correction. The accepted value stays in the field, as n is local.
    int n = 0;
    switch (fastddt::ValutaQuantita(EditQuantita->text(), n)) {
    case fastddt::EsitoQuantita::NonValida:
        plat::messageDlg(S("Specificare una quantità valida"), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    case fastddt::EsitoQuantita::Negativa:
        plat::messageDlg(S("Specificare una quantità positiva"), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    case fastddt::EsitoQuantita::Valida:
        accept();
    }
}

// ------------------------------------------------------------------ rules

namespace fastddt {

// Sorts the text into three outcomes and hands back the number read, which is 0 when the text is
// no integer. Blanks around it are ignored. Zero is valid; -1 is classed with the unreadable
// texts, so "-1" gives NonValida while "-2" gives Negativa.
EsitoQuantita ValutaQuantita(const QString& testo, int& quantita)
{
    bool ok = false;
    quantita = testo.trimmed().toInt(&ok);
    if (!ok || quantita == -1) return EsitoQuantita::NonValida;
    return quantita < 0 ? EsitoQuantita::Negativa : EsitoQuantita::Valida;
}

// Returns the reason to refuse a scanned order, or an empty string to accept it. The first failed
// check decides, and the order matters: later checks and their texts use fields that earlier ones
// have found filled. An order without a destination line, for example, is told so, instead of
// being told that a line with an empty name is not coded.
QString RifiutoOrdine(const TOrdineScansionato& o, const QString& corrente)
{
    const auto tra = [](const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); };
    if (!o.Trovato) return S("Il barcode scansionato non appartiene ad un ordine");
    if (!o.Impegnato) return S("L'ordine non è impegnato");
    if (o.Linea.isEmpty()) return S("L'ordine non ha una linea di riferimento");
    if (!o.LineaCodificata) return S("L'ordine fa riferimento alla linea ") + tra(o.Linea) + S(" che non è codificata");
    if (o.CausaleOrdine.isEmpty())
        return S("L'ordine fa riferimento al tipo doc. ") + tra(o.TipoDocumento) + S(" che non ha una ") +
               S("causale impostata");
    if (o.LineaDestinazione.isEmpty())
        return S("L'ordine fa riferimento alla linea ") + tra(o.Linea) + S(" che non ha una linea DDT di ") +
               S("destinazione");
    if (!o.DestinazioneCodificata)
        return S("La linea DDT di destinazione ") + tra(o.LineaDestinazione) + S(" non è codificata");
    if (o.TipoDocDefault.isEmpty())
        return S("La linea DDT di destinazione ") + tra(o.LineaDestinazione) + S(" non ha un tipo doc. default");
    // An empty warehouse stands for the current one on both sides. With 01 current, an order
    // without a warehouse goes with a line on 01 and is refused for a line on 02; two empty ones
    // agree.
    const QString magOrdine = o.MagazzinoOrdine.isEmpty() ? corrente : o.MagazzinoOrdine;
    const QString magNota = o.MagazzinoNota.isEmpty() ? corrente : o.MagazzinoNota;
    if (magOrdine != magNota)
        return S("L'ordine fa riferimento al magazzino ") + magOrdine + S(", mentre la linea DDT ") +
               S("di destinazione ") + tra(o.LineaDestinazione) + S(" fa riferimento al ") + S("magazzino ") + magNota;
    return QString();
}

} // namespace fastddt

// ------------------------------------------------------------------ grid

void TGrigliaFastDDT::ImpostaVista(int vista)
{
    // The views differ in columns as well as rows, so the model is reset as a whole. Both the view
    // and the list of shown rows change inside the bracket, and its end triggers applicaLarghezze
    // through modelReset.
    beginResetModel();
    vista_ = vista;
    mostrate_ = filtrate();
    endResetModel();
}

// Has to follow any replacement of Art or Crono, since the shown rows are kept as positions in
// Art.
void TGrigliaFastDDT::Aggiorna() { ImpostaVista(vista_); }

// Tells the view about changed quantities at the least cost. True means the same rows are shown,
// so just their values were announced and the current row stays. False means the model was reset
// and the current row is lost. In view 3, going from 3 to 4 scanned of 5 gives true; reaching 5 of
// 5 removes the row and gives false.
bool TGrigliaFastDDT::AggiornaValori()
{
    // The history gains a row with every scan.
    std::vector<int> nuove = filtrate();
    // The empty list needs the reset too, because there is no last row from which to build the
    // dataChanged range.
    if (vista_ == 0 || nuove.empty() || nuove != mostrate_) {
        beginResetModel();
        mostrate_ = std::move(nuove);
        endResetModel();
        return false;
    }
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return true;
}

// Gives positions in Art, in its order, rather than copies of the rows. View 1 takes everything,
// view 2 what has been scanned at all, view 3 what is still short. An article with 3 of 5 scanned
// is therefore in both 2 and 3, while one with 0 ordered and 0 scanned is in view 1 alone.
std::vector<int> TGrigliaFastDDT::filtrate() const
{
    std::vector<int> m;
    if (vista_ == 0) return m;
    for (int i = 0; i < int(Art.size()); ++i) {
        const RigaArt& r = Art[size_t(i)];
        if (vista_ == 2 && r.QtaSparata <= 0) continue;
        if (vista_ == 3 && r.QtaSparata >= r.QtaOrdine) continue;
        m.push_back(i);
    }
    return m;
}

int TGrigliaFastDDT::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, which Qt expects a flat model to state by answering 0 for a valid
    // parent.
    if (parent.isValid()) return 0;
    return vista_ == 0 ? int(Crono.size()) : int(mostrate_.size());
}

int TGrigliaFastDDT::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : (vista_ == 0 ? 2 : 3); }

// Turns a row of the grid into its article, in whatever view is shown; a row out of range, such as
// the -1 of RigaCorrente, gives an empty string. With A, B and C in Art and B complete, view 3
// holds positions 0 and 2, so row 1 gives C.
QString TGrigliaFastDDT::Articolo(int riga) const
{
    if (riga < 0 || riga >= rowCount()) return QString();
    return vista_ == 0 ? Crono[size_t(riga)].Articolo : Art[size_t(mostrate_[size_t(riga)])].Articolo;
}

// The position in Art behind a shown row. The history answers -1, because its rows are scans and
// not entries of Art.
int TGrigliaFastDDT::RigaArticoli(int riga) const
{
    if (vista_ == 0 || riga < 0 || riga >= rowCount()) return -1;
    return mostrate_[size_t(riga)];
}

// The inverse of RigaArticoli: -1 when the view filters the article out, and for the history as
// well, whose list of positions is empty.
int TGrigliaFastDDT::RigaMostrata(int rigaArticoli) const
{
    for (int i = 0; i < int(mostrate_.size()); ++i)
        if (mostrate_[size_t(i)] == rigaArticoli) return i;
    return -1;
}

QVariant TGrigliaFastDDT::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (vista_ == 0) {
        const RigaCrono& r = Crono[size_t(index.row())];
        if (role == Qt::DisplayRole) return index.column() == 0 ? QVariant(r.N) : QVariant(r.Articolo);
        return {};
    }
    // Goes through the list of positions without checking them against Art, which is why that list
    // must be rebuilt when Art changes.
    const RigaArt& r = Art[size_t(mostrate_[size_t(index.row())])];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0) return r.Articolo;
        return index.column() == 1 ? r.QtaOrdine : r.QtaSparata;
    case Qt::BackgroundRole:
        // The articles already scanned stand out.
        return r.QtaSparata > 0 ? QVariant(QBrush(Qt::yellow)) : QVariant();
    case Qt::ForegroundRole:
        // The text is fixed to black because the yellow above is fixed too; a light text colour
        // from the palette would be hard to read on it.
        return QBrush(Qt::black);
    default:
        return {};
    }
}

QVariant TGrigliaFastDDT::headerData(int section, Qt::Orientation o, int role) const
{
    // The vertical header falls to the base class, which numbers the rows.
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
    if (vista_ == 0) return section == 0 ? S("N°") : S("Articolo");
    static const char* const titoli[] = {"Articolo", "Ord.", "Spar."};
    return section >= 0 && section < 3 ? S(titoli[section]) : QVariant();
}

// ------------------------------------------------------------------ window

TFastDDTForm::TFastDDTForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(S("FastDDTForm"));
    setCentredOnScreen(true);
    TDataModuleWarf* dm = DM();
    QString descrizione;
    dm->DescrizioneMagazzinoCorrente(descrizione);
    ImpostaTitolo(S("Fast DDT"));
    // Reads the caption back and extends it, so it has to follow ImpostaTitolo.
    setCaption(caption() + S(" - Magazzino: ") + dm->MagazzinoCorrente + S(" (") + descrizione + QLatin1Char(')'));
    icona(this, Contesto());

    auto* v = new QVBoxLayout(this);
    auto* pagine = new terminale::TPagineTerminale(this);
    PageControl = pagine;
    PageControl->setObjectName(S("PageControl"));
    v->addWidget(PageControl);
    // The order of these two calls gives the pages the indexes 0 and 1 that ImpostaPagina uses.
    pagine->AggiungiPagina(paginaOrdine());
    pagine->AggiungiPagina(paginaArticoli());

    // The setting is off unless its value is exactly 1, blanks aside. It is applied after the
    // pages are built, since both barcode fields must exist.
    maiuscole_ = Contesto()->ValoreTabX(S("FastDDTUpperCase"), false).trimmed() == QLatin1String("1");
    if (maiuscole_)
        for (QLineEdit* e : {Ordine_EditBarcode, Articolo_EditBarcode}) e->setValidator(new Maiuscole(e));

    const int percento = percentuale(dm);
    pagine->ScalaFinestra(this, percento);
    Articolo_Grid->verticalHeader()->setDefaultSectionSize(terminale::Scala(18, percento));
    Articolo_Grid->horizontalHeader()->setFont(font());
    // Gives the grid its first view and heading. The grid is still empty, and entering the article
    // page selects this view again.
    ImpostaVistaGriglia(3);
    // Last, because it clears fields and the grid and puts the focus into the order barcode.
    ImpostaPagina(0);
}

TFastDDTForm::~TFastDDTForm() = default;

// The cast is unchecked: the window must be opened on a slot that holds a warehouse module, as
// ApriFastDDTFormX does through AperturaWarf.
TDataModuleWarf* TFastDDTForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

QWidget* TFastDDTForm::paginaOrdine()
{
    auto* p = new QWidget(PageControl);
    p->setObjectName(S("Ordine"));
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(8, 4, 8, 4);
    Ordine_StaticTitolo = terminale::Etichetta(S("Selezionare un ordine:"), p);
    Ordine_StaticTitolo->setObjectName(S("Ordine_StaticTitolo"));
    v->addWidget(Ordine_StaticTitolo);
    Ordine_EditBarcode = new QLineEdit(p);
    Ordine_EditBarcode->setObjectName(S("Ordine_EditBarcode"));
    v->addWidget(Ordine_EditBarcode);
    v->addStretch(1);
    Ordine_ButtonChiudi = pulsante(S("Chiudi"), p, "Ordine_ButtonChiudi");
    v->addWidget(Ordine_ButtonChiudi, 0, Qt::AlignHCenter);
    terminale::CollegaScansione(Ordine_EditBarcode, [this](const QString& t) { Ordine_EditBarcodeKeyPress(t); });
    // Closing from this page starts no pre-movement, because onClose asks for page 1.
    connect(Ordine_ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    return p;
}

QWidget* TFastDDTForm::paginaArticoli()
{
    auto* p = new QWidget(PageControl);
    p->setObjectName(S("Articoli"));
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(8, 4, 8, 4);
    v->setSpacing(2);
    Articolo_StaticArticoloProposto = terminale::Etichetta(S("Articolo proposto:"), p);
    Articolo_StaticArticoloProposto->setObjectName(S("Articolo_StaticArticoloProposto"));
    v->addWidget(Articolo_StaticArticoloProposto);
    auto* proposta = new QHBoxLayout;
    Articolo_ButtonPropostoPrec = pulsante(S("<"), p, "Articolo_ButtonPropostoPrec");
    Articolo_LabelArticoloProposto = new QLabel(p);
    Articolo_LabelArticoloProposto->setObjectName(S("Articolo_LabelArticoloProposto"));
    Articolo_LabelArticoloProposto->setAlignment(Qt::AlignCenter);
    Articolo_ButtonPropostoSucc = pulsante(S(">"), p, "Articolo_ButtonPropostoSucc");
    // Without focus a touch on the arrows leaves the cursor in the article field, where the next
    // scan is expected.
    for (QPushButton* b : {Articolo_ButtonPropostoPrec, Articolo_ButtonPropostoSucc}) b->setFocusPolicy(Qt::NoFocus);
    proposta->addWidget(Articolo_ButtonPropostoPrec);
    proposta->addWidget(Articolo_LabelArticoloProposto, 1);
    proposta->addWidget(Articolo_ButtonPropostoSucc);
    v->addLayout(proposta);
    Articolo_StaticLetturaCorrente = terminale::Etichetta(S("Lettura corrente:"), p);
    Articolo_StaticLetturaCorrente->setObjectName(S("Articolo_StaticLetturaCorrente"));
    v->addWidget(Articolo_StaticLetturaCorrente);
    Articolo_EditBarcode = new QLineEdit(p);
    Articolo_EditBarcode->setObjectName(S("Articolo_EditBarcode"));
    v->addWidget(Articolo_EditBarcode);
    Articolo_StaticGrid = terminale::Etichetta(QString(), p);
    Articolo_StaticGrid->setObjectName(S("Articolo_StaticGrid"));
    v->addWidget(Articolo_StaticGrid);
    Griglia = new TGrigliaFastDDT(this);
    Articolo_Grid = new QTableView(p);
    Articolo_Grid->setObjectName(S("Articolo_Grid"));
    // Must come before the connection below. Qt runs slots in the order they were connected, so
    // the view and its header deal with a reset first and the widths are applied to the new
    // sections.
    Articolo_Grid->setModel(Griglia);
    // A reload gives the header new sections: the widths are set again.
    connect(Griglia, &QAbstractItemModel::modelReset, this, [this] { applicaLarghezze(); });
    Articolo_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Articolo_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Articolo_Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A touch picks a row; the focus stays in the article field for the scanner.
    Articolo_Grid->setFocusPolicy(Qt::NoFocus);
    Articolo_Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    v->addWidget(Articolo_Grid, 1);
    auto* viste = new QHBoxLayout;
    viste->setSpacing(0);
    Articolo_ButtonCronologia = pulsante(S("Cron."), p, "Articolo_ButtonCronologia");
    Articolo_ButtonTutto = pulsante(S("Tutto"), p, "Articolo_ButtonTutto");
    Articolo_ButtonSparato = pulsante(S("Spar."), p, "Articolo_ButtonSparato");
    Articolo_ButtonNonSparato = pulsante(S("Non Spar."), p, "Articolo_ButtonNonSparato");
    // The number handed to ImpostaVistaGriglia is the button's place in the list below: 0 history,
    // 1 everything, 2 scanned, 3 not complete. Each lambda captures its own copy, so reordering
    // the list would change which view a button opens.
    int vista = 0;
    for (QPushButton* b : {Articolo_ButtonCronologia, Articolo_ButtonTutto, Articolo_ButtonSparato, Articolo_ButtonNonSparato}) {
        // Overrides the 28 pixels given by pulsante, which leaves more height to the grid.
        b->setMinimumHeight(21);
        b->setFocusPolicy(Qt::NoFocus);
        viste->addWidget(b);
        connect(b, &QPushButton::clicked, this, plat::guarded([this, vista] { ImpostaVistaGriglia(vista); }, this));
        ++vista;
    }
    v->addLayout(viste);
    auto* comandi = new QHBoxLayout;
    Articolo_ButtonQta = pulsante(S("Q.tà"), p, "Articolo_ButtonQta");
    Articolo_ButtonElimina = pulsante(S("Elimina"), p, "Articolo_ButtonElimina");
    Articolo_ButtonChiudi = pulsante(S("Chiudi"), p, "Articolo_ButtonChiudi");
    for (QPushButton* b : {Articolo_ButtonQta, Articolo_ButtonElimina, Articolo_ButtonChiudi}) b->setFocusPolicy(Qt::NoFocus);
    comandi->addWidget(Articolo_ButtonQta);
    comandi->addWidget(Articolo_ButtonElimina);
    comandi->addStretch(1);
    comandi->addWidget(Articolo_ButtonChiudi);
    v->addLayout(comandi);

    terminale::CollegaScansione(Articolo_EditBarcode, [this](const QString& t) { Articolo_EditBarcodeKeyPress(t); });
    // Both arrows start from the article now proposed and differ just in the direction.
    connect(Articolo_ButtonPropostoPrec, &QPushButton::clicked, this,
            plat::guarded([this] { PropostaArticolo(ArticoloProposto, false); }, this));
    connect(Articolo_ButtonPropostoSucc, &QPushButton::clicked, this,
            plat::guarded([this] { PropostaArticolo(ArticoloProposto, true); }, this));
    connect(Articolo_ButtonQta, &QPushButton::clicked, this, plat::guarded([this] { Articolo_ButtonQtaClick(); }, this));
    connect(Articolo_ButtonElimina, &QPushButton::clicked, this,
            plat::guarded([this] { Articolo_ButtonEliminaClick(); }, this));
    connect(Articolo_ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    return p;
}

// Page 0 drops everything known about the order and its note, so the next order starts clean; any
// other number means the article page. IdOrdine and CausaleOrdine must be set before moving to the
// articles, because the first proposal is looked up with them.
void TFastDDTForm::ImpostaPagina(int pagina)
{
    if (pagina == 0) {
        IdOrdine.clear();
        IdDDT.clear();
        ArticoloProposto.clear();
        CausaleOrdine.clear();
        LineaDDT.clear();
        TipoDocDDT.clear();
        MagazzinoDDT.clear();
        ClienteOrdine.clear();
        PreMovimento = false;
        Griglia->Crono.clear();
        Griglia->Art.clear();
        // Right after the two lists are emptied, so that no shown row still points into Art.
        Griglia->Aggiorna();
        Ordine_EditBarcode->clear();
        PageControl->setCurrentIndex(0);
        Ordine_EditBarcode->setFocus();
    } else {
        // Pagina still holds the page being left. The default view and the first proposal are set
        // when coming from the order page; a call made while already on the articles keeps both
        // and just readies the field for the next scan.
        if (Pagina == 0) {
            ImpostaVistaGriglia(3);
            PropostaArticolo(QString(), true);
        }
        Articolo_EditBarcode->clear();
        PageControl->setCurrentIndex(1);
        Articolo_EditBarcode->setFocus();
    }
    // Assigned at the end because the branch above needs the previous value.
    Pagina = quint8(pagina);
}

// While scripted messages are active the text goes through messageDlg, and the terminal dialog,
// which would wait for a touch, is not opened. MostraAvviso and ChiediConferma follow the same
// pattern.
void TFastDDTForm::MostraErrore(const QString& testo)
{
    if (plat::ScriptedMessages::current()) {
        plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK, 0, this);
        return;
    }
    TTermDialogForm d(this, DM(), testo, TTermDialogForm::Errore);
    d.showModal();
}

void TFastDDTForm::MostraAvviso(const QString& testo)
{
    if (plat::ScriptedMessages::current()) {
        plat::messageDlg(testo, plat::MsgType::Information, plat::mbOK, 0, this);
        return;
    }
    TTermDialogForm d(this, DM(), testo, TTermDialogForm::Avviso);
    d.showModal();
}

int TFastDDTForm::ChiediConferma(const QString& testo)
{
    if (plat::ScriptedMessages::current())
        return plat::messageDlg(testo, plat::MsgType::Confirmation, plat::mbYesNo, 0, this);
    TTermDialogForm d(this, DM(), testo, TTermDialogForm::Domanda);
    return d.showModal();
}

// Adds up the order's movements by article: what was ordered less what was cancelled, and what was
// already fulfilled, which becomes the starting scanned quantity. Two lines of 10 with 2 cancelled
// and 5 with none show 13 in Ord. COALESCE is needed in the difference, because a NULL cancelled
// quantity would make it NULL and SUM would skip the whole line.
void TFastDDTForm::CaricaArticoliOrdine()
{
    const auto righe = leggi(S("SELECT CODICEARTICOLO, SUM(COALESCE(QUANTITAORDINATA, 0) - "
                                    "COALESCE(QUANTITAANNULLATA, 0)), SUM(COALESCE(QUANTITAEVASA, 0)) FROM MOVORD "
                                    "WHERE RIFIDDOC = :ORDINE AND CAUSALE = :CAUSALE GROUP BY CODICEARTICOLO "
                                    "ORDER BY CODICEARTICOLO"),
                                  {{S("ORDINE"), IdOrdine.toLongLong()}, {S("CAUSALE"), CausaleOrdine}});
    Griglia->Art.clear();
    Griglia->Art.reserve(righe.size());
    for (const QVariantList& r : righe)
        Griglia->Art.push_back({r[0].toString(), qint64(r[1].toDouble()), qint64(r[2].toDouble())});
    Griglia->Aggiorna();
    // The reset done by Aggiorna has cleared the current row, so it is set again.
    VaiARiga(0);
}

// Steps through the order's articles by code and shows the one found. An empty corrente starts
// from the first code, whatever the direction. The step does not look at what is already scanned;
// the sum in the second column concerns the whole order and decides whether it is still open.
void TFastDDTForm::PropostaArticolo(const QString& corrente, bool avanti)
{
    const QString movimenti = S("FROM MOVORD WHERE RIFIDDOC = :ORDINE AND CAUSALE = :CAUSALE");
    QString codice;
    ParametriSql p{{S("ORDINE"), IdOrdine.toLongLong()}, {S("CAUSALE"), CausaleOrdine}};
    if (corrente.isEmpty())
        codice = S("(SELECT MIN(CODICEARTICOLO) ") + movimenti + S(")");
    else {
        // With articles A, C and F and C proposed, forward finds F and back finds A. From F
        // forward nothing is found, and the proposal stays on F.
        codice = avanti ? S("(SELECT MIN(CODICEARTICOLO) ") + movimenti + S(" AND CODICEARTICOLO > :CODICE)")
                        : S("(SELECT MAX(CODICEARTICOLO) ") + movimenti + S(" AND CODICEARTICOLO < :CODICE)");
        // Bound just in this branch, as the text for an empty corrente has no such parameter.
        p.push_back({S("CODICE"), corrente});
    }
    // Both values are subqueries on RDB$DATABASE, Firebird's one-row system table, so a single row
    // comes back even if the order has no movements; the values are then NULL.
    const QString sql = S("SELECT ") + codice +
                        S(", (SELECT SUM(COALESCE(QUANTITAORDINATA, 0) - COALESCE(QUANTITAEVASA, 0) - "
                          "COALESCE(QUANTITAANNULLATA, 0)) ") +
                        movimenti + S(") FROM RDB$DATABASE");
    const auto r = leggi(sql, p);
    const QVariant trovato = r.empty() ? QVariant() : r[0][0];
    // A NULL sum counts as nothing open. With 13 ordered, 10 fulfilled and 3 cancelled the result
    // is 0 as well, and the label says the order is fulfilled while ArticoloProposto keeps its
    // value.
    const double aperta = r.empty() || r[0][1].isNull() ? 0 : r[0][1].toDouble();
    if (aperta == 0) {
        Articolo_LabelArticoloProposto->setText(S("ORDINE EVASO"));
        return;
    }
    if (!trovato.isNull()) ArticoloProposto = trovato.toString();
    Articolo_LabelArticoloProposto->setText(ArticoloProposto);
}

void TFastDDTForm::ImpostaVistaGriglia(int vista)
{
    static const char* const titoli[] = {"Cronologia sparate", "Tutti articoli ordine", "Tutti articoli sparati",
                                         "Tutti articoli non sparati"};
    // Checked before the number is used as an index into the titles.
    if (vista < 0 || vista > 3) return;
    Articolo_StaticGrid->setText(S(titoli[vista]));
    Griglia->ImpostaVista(vista);
    // The reset has cleared the current row. The article views start on their first one, the
    // history is left without.
    if (vista != 0) VaiARiga(0);
}

void TFastDDTForm::applicaLarghezze()
{
    // The article's column takes what the numbers leave, so that the
    // terminal shows every column without scrolling sideways.
    const int vista = Griglia->Vista();
    const int percento = percentuale(DM());
    const QFontMetrics fm(Articolo_Grid->horizontalHeader()->font());
    // Wide enough for the heading or five digits, whichever is wider, plus a margin.
    const int numero = std::max(fm.horizontalAdvance(S("Spar.")), fm.horizontalAdvance(S("00000"))) + 16;
    const int numeri = vista == 0 ? 1 : 2;
    const int spazio = terminale::Scala(217, percento) - Articolo_Grid->verticalHeader()->sizeHint().width() - 4;
    // With 190 pixels of space and number columns of 50, the article gets 90 in the article views
    // and 140 in the history, which has one number column. It is never narrower than its own
    // heading plus the margin, even if the columns then exceed the space.
    const int articolo = std::max(spazio - numeri * numero, fm.horizontalAdvance(S("Articolo")) + 16);
    if (vista == 0)
        larghezze_ = {numero, articolo};
    else
        larghezze_ = {articolo, numero, numero};
    riapplicaLarghezze();
}

void TFastDDTForm::riapplicaLarghezze()
{
    for (int i = 0; i < int(larghezze_.size()); ++i) Articolo_Grid->setColumnWidth(i, larghezze_[size_t(i)]);
}

int TFastDDTForm::RigaCorrente() const
{
    const QModelIndex i = Articolo_Grid->currentIndex();
    // The row is compared with the model as it is now; -1 stands for no current row.
    return i.isValid() && i.row() < Griglia->rowCount() ? i.row() : -1;
}

// Falls back to the first row when the wanted one is out of range, for example row 4 after a
// filter has left three, and does nothing on an empty grid.
void TFastDDTForm::VaiARiga(int riga)
{
    if (riga < 0 || riga >= Griglia->rowCount()) {
        if (Griglia->rowCount() > 0) riga = 0;
        else return;
    }
    Articolo_Grid->setCurrentIndex(Griglia->index(riga, 0));
}

void TFastDDTForm::onClose(plat::CloseAction& action)
{
    // Needs the article page, an existing note and the request for it. It runs guarded and before
    // the base class handles the close, while the note's id is still held.
    if (Pagina == 1 && !IdDDT.isEmpty() && PreMovimento) plat::runGuarded([this] { preMovimento(); }, this);
    TFinestraModulo::onClose(action);
}

// Has the VelmoElab library run its pre-movement for the note, and supplies the texts for a
// missing file, a missing function and a failure. The texts are shown with MostraAvviso, as
// notices and not as errors.
void TFastDDTForm::preMovimento()
{
    TTestiVelmoElab t;
    t.FileMancante = S("PreScarico non consentito: file VelmoElab.dll non trovato");
    t.FunzioneMancante = S("PreScarico non consentito: funzione \"PreMovElabDoc\" non trovata nel file VelmoElab.dll");
    t.Fallita = [](const QString& testo) { return S("PreScarico fallito:") + QLatin1Char('\r') + testo; };
    t.Mostra = [this](const QString& testo) { MostraAvviso(testo); };
    const int32_t utente = Contesto()->GetNumUser();
    // The library's function takes a 32-bit id, so the note's id is narrowed to that.
    const int32_t id = int32_t(IdDDT.toLongLong());
    ChiamaVelmoElab("PreMovElabDoc", t, [&](void* f) {
        using Funzione = int32_t (*)(int32_t, const char*, int32_t);
        // The function arrives as a bare address, so nothing checks this signature: the user, the
        // document kind and the id must match what the library exports, in type and order.
        reinterpret_cast<Funzione>(f)(utente, "DDT", id);
    });
}

// Built anew from the window's fields at each call, so a quantity change works on the order and
// note held at that moment.
TNotaFastDDT TFastDDTForm::nota() const { return {IdOrdine, IdDDT, CausaleOrdine, MagazzinoDDT}; }

// Creates the helper at the first quantity change and keeps it for later ones. The elaboration
// module comes first because the helper is given a plain pointer to it, so elab_ must stay alive
// as long as righe_ is used.
TRigheFastDDT& TFastDDTForm::righe()
{
    if (!righe_) {
        elab_ = std::make_unique<TDataModuleVelmoElab>(DataModule()->SlotContesto);
        righe_ = std::make_unique<TRigheFastDDT>(Contesto(), elab_.get());
    }
    return *righe_;
}

// False means the change was refused and the user has already been told, so a caller need not show
// anything more. Exceptions other than ErroreFastDDT pass through to the caller.
bool TFastDDTForm::AggiungiQuantita(const QString& articolo, int quantita)
{
    try {
        righe().AggiungiQuantita(nota(), articolo, quantita);
        return true;
    } catch (const ErroreFastDDT& e) {
        MostraErrore(e.testo());
        return false;
    }
}

// The result tells whether the removal worked, not whether articles are left. Taking off the last
// ones still returns true, after a notice that the order's articles are gone from the note.
bool TFastDDTForm::TogliQuantita(const QString& articolo, int quantita)
{
    bool restano = false;
    try {
        restano = righe().TogliQuantita(nota(), articolo, quantita);
    } catch (const ErroreFastDDT& e) {
        MostraErrore(e.testo());
        return false;
    }
    if (!restano)
        MostraAvviso(S("Nota: gli articoli dell'ordine sono stati completamente rimossi dal DDT.") + QLatin1Char('\r') +
                     S("Eventuali annotazioni accessorie nel testo però, dovranno essere gestite manualmente"));
    return true;
}

// ------------------------------------------------------------------ export

int ApriFastDDTFormX(int utente)
{
    // The warehouse defaults are taken first and then adjusted, so these assignments must stay
    // between this call and EseguiApertura.
    AperturaFinestra a = AperturaWarf<TFastDDTForm>(false);
    a.modale = true;
    a.scriviRegistro = false;
    a.apertaDaHost = false;
    a.liberaDopoModale = true;
    return EseguiApertura(utente, 0, a);
}

} // namespace warf

// C linkage keeps the exported name unmangled, and the attribute keeps it visible in builds that
// hide symbols by default, so a host can find it by name. The second argument is part of the
// signature but is ignored.
extern "C" __attribute__((visibility("default"))) int32_t ShowFastDDTFormX(int32_t utente, int32_t /*idFinestra*/)
{
    return warf::ApriFastDDTFormX(utente);
}
