/*
 * Drives the editable detail of one journal registration: header fields, two in-memory movement
 * tables shown as grids, and the squaring below them. SettaPerInserimento or SettaPerEditazione
 * loads the registration, after Inizializza has filled the currency lists, and AgganciaCausale
 * then decides from the causal which header rows are visible. Movements reach the tables through
 * AggiungiMovimentiSuGriglie and are read back by OttieniMovimentiDaGriglie, which also closes a
 * row still being typed. Posts and deletes in either table recompute the squaring, except while
 * `riempimento_` is set during bulk loading. Look-ups use short read transactions; the withholding
 * check can also record a payment date.
 */
#include "accounting/journal/PartitaEdit2Frame.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

#include "accounting/contab/RitenuteAcconto.h"
#include "accounting/journal/DialoghiContab.h"
#include "accounting/journal/LisFtRAForm.h"
#include "accounting/journal/PartitaForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/ModelloGriglia.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Milliseconds between the last change of a person or payment code and its look-up. Each change
// restarts the timer, so typing "0012" at normal speed causes one query instead of four.
constexpr int kRitardoRicerca = 400;
// This text doubles as a flag: a VAT row carrying it in DescrizioneSupplementare has a tax set by
// hand, and AggiornaImposta leaves that tax alone. The comparison is on the exact text, so rows
// loaded with another wording would be taken as automatically computed.
const QString kArrotondataImposta = QStringLiteral("Arrotondata imposta");
// The bare caption, to which ButtonCalcolaSaldoClick appends the balance. EditContoChange and
// pulisciTestata put it back, so a balance does not stay beside an account it was not computed
// for.
const QString kCalcolaSaldo = QStringLiteral("F7 Calc. saldo");

TColonnaGriglia colonna(const char* nome, const QString& titolo, int larghezza, bool solaLettura = false)
{
    TColonnaGriglia c;
    c.Nome = QLatin1String(nome);
    c.Titolo = titolo;
    c.Larghezza = larghezza;
    c.SolaLettura = solaLettura;
    return c;
}

// The main section's and the VAT section's columns, in grid order.
TColonneGriglia colonneMovimenti1()
{
    TColonnaGriglia conto = colonna("Conto", QStringLiteral("Conto"), 90);
    // `Ricalcola` names the fields that leaving this column can rewrite. For the account these are
    // the description, decoded from the code, and the side, proposed by AgganciaContoMovimenti1
    // when it is still empty; keep the list in step with that method.
    conto.Ricalcola = {QStringLiteral("Descrizione_Conto"), QStringLiteral("DareAvere")};
    TColonnaGriglia da = colonna("DareAvere", QStringLiteral("D/A"), 25);
    // The column lists itself because normalizzaSegno may change the value just typed, for example
    // "d" into "D", or empty it.
    da.Ricalcola = {QStringLiteral("DareAvere")};
    // Read-only: the description follows from the account code and is written by
    // AgganciaContoMovimenti1.
    TColonnaGriglia descrizione = colonna("Descrizione_Conto", QStringLiteral("Descrizione Conto"), 200, true);
    TColonnaGriglia importo = colonna("ImportoTotale", QStringLiteral("Importo/Impon."), 95);
    importo.Formato = QStringLiteral(",0.00");
    TColonnaGriglia suppl = colonna("DescrizioneSupplementare", QStringLiteral("Descrizione Suppl."), 180);
    return {conto, da, descrizione, importo, suppl};
}

TColonneGriglia colonneMovimenti2()
{
    TColonnaGriglia codice = colonna("CodiceIva", QStringLiteral("Cod.Iva"), 50);
    // The chain behind these three names is AgganciaCodIva, which writes the description and the
    // rate, followed by AggiornaImposta, which computes the tax from the new rate.
    codice.Ricalcola = {QStringLiteral("DescrizioneRidotta"), QStringLiteral("Aliquota"), QStringLiteral("Imposta")};
    TColonnaGriglia descrizione = colonna("DescrizioneRidotta", QStringLiteral("Descrizione C.Iva"), 200, true);
    TColonnaGriglia aliquota = colonna("Aliquota", QStringLiteral("%Iva"), 35, true);
    aliquota.Formato = QStringLiteral(",0");
    TColonnaGriglia conto = colonna("Conto", QStringLiteral("Conto"), 90);
    conto.Ricalcola = {QStringLiteral("Conto")};
    TColonnaGriglia da = colonna("DareAvere", QStringLiteral("D/A"), 25);
    da.Ricalcola = {QStringLiteral("DareAvere")};
    TColonnaGriglia imponibile = colonna("Imponibile", QStringLiteral("Imponibile"), 95);
    imponibile.Formato = QStringLiteral(",0.00");
    // The tax depends on the taxable amount as well as on the code, so a new amount runs
    // AggiornaImposta too.
    imponibile.Ricalcola = {QStringLiteral("Imposta")};
    // Not typed in the cell: the tax is computed from the taxable amount and the rate, and F4 on
    // this column opens ModificaImposta to override it. That path sets the mark which protects the
    // override; direct typing would bypass it.
    TColonnaGriglia imposta = colonna("Imposta", QStringLiteral("Imposta"), 95, true);
    imposta.Formato = QStringLiteral(",0.00");
    // Hidden, yet kept among the columns: on VAT rows this field can hold the mark
    // `kArrotondataImposta`, read and written through the table and not through a cell.
    TColonnaGriglia suppl = colonna("DescrizioneSupplementare", QString(), 0);
    suppl.Nascosta = true;
    return {codice, descrizione, aliquota, conto, da, imponibile, imposta, suppl};
}

// The editor of a grid's amount columns turns a typed "." into ",".
class DelegatoImporti : public QStyledItemDelegate {
public:
    // `colonne` holds field names, not positions, so reordering the grid's columns does not affect
    // which editors get the comma conversion.
    DelegatoImporti(QStringList colonne, QObject* parent) : QStyledItemDelegate(parent), colonne_(std::move(colonne)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        auto* m = qobject_cast<const plat::DatasetModel*>(index.model());
        auto* e = qobject_cast<QLineEdit*>(w);
        // The default editor is left as it is for other columns, for a model that is not a
        // DatasetModel, and for editors that are not line edits, such as a spin box the base class
        // may choose by value type.
        if (m && e)
            if (plat::Field* f = m->fieldAt(index.column()); f && colonne_.contains(f->fieldName())) PuntoInVirgola(e);
        return w;
    }

private:
    QStringList colonne_;
};

// A number typed in an entry field ("." already turned into ","); empty
// text counts as 0, `valido` false when it is no number.
double numeroDa(const QString& testo, bool* valido = nullptr)
{
    double d = 0;
    const QString t = testo.trimmed();
    // Empty text succeeds at once without a conversion, which makes a blank amount equal to zero.
    // Typed "1250.50" becomes "1250,50" and then 1250.5. Unreadable text also returns 0, so a
    // caller that must tell the two apart has to pass `valido`, as ButtonMostraMovimentiClick
    // does.
    const bool ok = t.isEmpty() || plat::strToFloat(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')), d);
    if (valido) *valido = ok;
    return ok ? d : 0;
}

// Text that is no date gives an invalid QDate, not an error; callers test isValid() where the
// difference matters, as the protocol check and CheckRitAcc do.
QDate dataDa(const QString& testo)
{
    QDate d;
    return plat::strToDate(testo.trimmed(), d) ? d : QDate();
}

// The plain text of an amount with the decimal comma; empty for null.
QString testoImporto(const plat::Value& v) { return v.isNull() ? QString() : plat::floatToStr(v.asFloat()); }

// An empty or zero value of a movement field.
bool vuoto(const plat::Value& v)
{
    if (v.isNull()) return true;
    switch (v.type) {
    case plat::FieldType::Text:
    case plat::FieldType::FixedText:
    case plat::FieldType::Memo: return v.asString().trimmed().isEmpty();
    // A numeric zero counts as empty because loading and code look-ups write 0 into rate and
    // amounts instead of null. A VAT row with blank texts, rate 0 and amounts 0 is therefore still
    // an empty row, which OttieniMovimentiDaGriglie drops.
    default: return v.asFloat() == 0;
    }
}

} // namespace

// ---------------------------------------------------------------- building

TPartitaEdit2Frame::TPartitaEdit2Frame(QWidget* parent)
    : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FramePartitaEdit2_1"));
    // The order of these three calls matters: costruisci binds models to tables that must already
    // have their fields, and collega connects widgets and selection models that costruisci
    // creates.
    apriTabelle();
    costruisci();
    collega();
    Causale = TCausale();
    // Starts with no causal hooked: the methods here take an empty `Causale.Codice` to mean just
    // that.
    TDataModuleContabF::ResetCausale(Causale);
}

TPartitaEdit2Frame::~TPartitaEdit2Frame()
{
    // No look-up may start once the teardown begins, as it would write into the header fields.
    TimerPersona.stop();
    TimerPagamento.stop();
    // The tables and their sources go before the child widgets that show them.
    EditConto->setDataSource(nullptr);
    ModelloMovimenti1->setDataset(nullptr);
    ModelloMovimenti2->setDataset(nullptr);
    // The hooks capture the frame and lead to ricalcolaQuadratura, which uses both tables and the
    // squaring fields. They are removed so that nothing the tables do while being destroyed can
    // call into a frame already partly gone.
    for (plat::MemTable* t : {&TabMovimenti1, &TabMovimenti2}) {
        t->beforePost = nullptr;
        t->afterPost = nullptr;
        t->afterDelete = nullptr;
    }
}

void TPartitaEdit2Frame::apriTabelle()
{
    using plat::FieldType;
    TabMovimenti1.setObjectName(QStringLiteral("TabMovimenti1"));
    // Eleven characters is the full length of an account code here; costruisci measures eleven
    // zeros to size the account columns, so the two must change together.
    TabMovimenti1.addField(QStringLiteral("Conto"), FieldType::Text, 11);
    TabMovimenti1.addField(QStringLiteral("DareAvere"), FieldType::Text, 1);
    TabMovimenti1.addField(QStringLiteral("Descrizione_Conto"), FieldType::Text, 30);
    TabMovimenti1.addField(QStringLiteral("ImportoTotale"), FieldType::Numeric, 0, 2);
    TabMovimenti1.addField(QStringLiteral("DescrizioneSupplementare"), FieldType::Text, 30);
    TabMovimenti1.open();
    TabMovimenti2.setObjectName(QStringLiteral("TabMovimenti2"));
    // An integer field: a code that is not a number cannot be held, which is why AgganciaCodIva
    // and AggiungiMovimentiSuGriglie write null in that case.
    TabMovimenti2.addField(QStringLiteral("CodiceIva"), FieldType::Integer);
    TabMovimenti2.addField(QStringLiteral("DescrizioneRidotta"), FieldType::Text, 18);
    TabMovimenti2.addField(QStringLiteral("Aliquota"), FieldType::Numeric, 0, 2);
    TabMovimenti2.addField(QStringLiteral("Conto"), FieldType::Text, 11);
    TabMovimenti2.addField(QStringLiteral("DareAvere"), FieldType::Text, 1);
    TabMovimenti2.addField(QStringLiteral("Imponibile"), FieldType::Numeric, 0, 2);
    TabMovimenti2.addField(QStringLiteral("Imposta"), FieldType::Numeric, 0, 2);
    TabMovimenti2.addField(QStringLiteral("DescrizioneSupplementare"), FieldType::Text, 30);
    TabMovimenti2.open();
    SourceMovimenti1.setDataSet(&TabMovimenti1);
    SourceMovimenti2.setDataSet(&TabMovimenti2);
}

void TPartitaEdit2Frame::costruisci()
{
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);
    principale->setSpacing(3);

    auto pulsante = [this](const char* testo, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(QLatin1String(nome));
        // Inside a dialog a push button is auto-default and would react to Return. Return has its
        // own meaning in the causal and person fields and in the grids, so it must not press a
        // button as well.
        b->setAutoDefault(false);
        return b;
    };
    auto campo = [this](const char* nome, bool solaLettura = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(solaLettura);
        return e;
    };

    PanelTestata = new QWidget(this);
    PanelTestata->setObjectName(QStringLiteral("PanelTestata"));
    // The controls are created as children of the frame, but adding them to this layout moves them
    // under PanelTestata. pulisciTestata relies on that: it clears the line edits it finds below
    // this panel, which is why the squaring fields at the bottom are cleared apart.
    auto* g = new QGridLayout(PanelTestata);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);

    ButtonDataNRegistrazione = pulsante("&Data e Numero Reg.", "ButtonDataNRegistrazione");
    EditDataRegistrazione = campo("EditDataRegistrazione", true);
    EditNRegistrazione = campo("EditNRegistrazione", true);
    EditCodiceInterno = campo("EditCodiceInterno", true);
    auto* labelCodice = new QLabel(QStringLiteral("Cod. int."), this);
    g->addWidget(ButtonDataNRegistrazione, 0, 0);
    g->addWidget(EditDataRegistrazione, 0, 1);
    g->addWidget(EditNRegistrazione, 0, 2);
    g->addWidget(labelCodice, 0, 3, Qt::AlignRight);
    g->addWidget(EditCodiceInterno, 0, 4);

    ButtonCausale = pulsante("Ca&usale", "ButtonCausale");
    EditCausale = campo("EditCausale");
    EditDescrizioneCausale = campo("EditDescrizioneCausale", true);
    g->addWidget(ButtonCausale, 1, 0);
    g->addWidget(EditCausale, 1, 1);
    g->addWidget(EditDescrizioneCausale, 1, 2, 1, 3);

    ButtonEsercizio = pulsante("Esercizio", "ButtonEsercizio");
    EditEsercizio = campo("EditEsercizio", true);
    g->addWidget(ButtonEsercizio, 2, 0);
    g->addWidget(EditEsercizio, 2, 1);

    ButtonRegIva = pulsante("Reg. I&va", "ButtonRegIva");
    EditTipoRegIva = campo("EditTipoRegIva", true);
    EditNRegIva = campo("EditNRegIva", true);
    g->addWidget(ButtonRegIva, 3, 0);
    g->addWidget(EditTipoRegIva, 3, 1);
    g->addWidget(EditNRegIva, 3, 2);
    LabelCompLiqIva = new QLabel(QStringLiteral("Competenza liq. IVA"), this);
    LabelCompLiqIva->setObjectName(QStringLiteral("LabelCompLiqIva"));
    ButtonAnnoCompLiqIva = pulsante("Anno", "ButtonAnnoCompLiqIva");
    EditAnnoCompLiqIva = campo("EditAnnoCompLiqIva");
    EditAnnoCompLiqIva->setMaxLength(4);
    ButtonMeseCompLiqIva = pulsante("Mese", "ButtonMeseCompLiqIva");
    EditMeseCompLiqIva = campo("EditMeseCompLiqIva");
    EditMeseCompLiqIva->setMaxLength(2);
    for (QPushButton* b : {ButtonAnnoCompLiqIva, ButtonMeseCompLiqIva}) b->setMaximumWidth(60);
    EditAnnoCompLiqIva->setMaximumWidth(50);
    EditMeseCompLiqIva->setMaximumWidth(32);
    // The VAT settlement period shares grid row 4 with the protocol number but is shown with the
    // register of row 3. It may thus be visible while the protocol controls beside it are hidden.
    auto* competenza = new QHBoxLayout;
    competenza->addStretch(1);
    competenza->addWidget(LabelCompLiqIva);
    competenza->addWidget(ButtonAnnoCompLiqIva);
    competenza->addWidget(EditAnnoCompLiqIva);
    competenza->addWidget(ButtonMeseCompLiqIva);
    competenza->addWidget(EditMeseCompLiqIva);
    g->addLayout(competenza, 4, 2, 1, 3);

    ButtonNProtocollo = pulsante("N. Pro&t.", "ButtonNProtocollo");
    EditNProtocollo = campo("EditNProtocollo", true);
    g->addWidget(ButtonNProtocollo, 4, 0);
    g->addWidget(EditNProtocollo, 4, 1);

    ButtonDataDoc = pulsante("Data doc.", "ButtonDataDoc");
    EditDataDoc = new TEditData(this);
    EditDataDoc->setObjectName(QStringLiteral("EditDataDoc"));
    ButtonNDoc = pulsante("N. doc.", "ButtonNDoc");
    EditNDoc = campo("EditNDoc");
    EditNDoc->setMaxLength(20);
    g->addWidget(ButtonDataDoc, 5, 0);
    g->addWidget(EditDataDoc, 5, 1);
    g->addWidget(ButtonNDoc, 5, 2);
    g->addWidget(EditNDoc, 5, 3, 1, 2);

    ButtonImporto = pulsante("Importo", "ButtonImporto");
    EditImporto = campo("EditImporto");
    ButtonImponibile = pulsante("Imponibile", "ButtonImponibile");
    EditImponibile = campo("EditImponibile");
    g->addWidget(ButtonImporto, 6, 0);
    g->addWidget(EditImporto, 6, 1);
    g->addWidget(ButtonImponibile, 6, 2);
    g->addWidget(EditImponibile, 6, 3, 1, 2);

    ButtonPersona = pulsante("&Cliente", "ButtonPersona");
    EditPersona = campo("EditPersona");
    EditRagSocPersona = campo("EditRagSocPersona", true);
    ButtonEdita = pulsante("&Edita", "ButtonEdita");
    g->addWidget(ButtonPersona, 7, 0);
    g->addWidget(EditPersona, 7, 1);
    g->addWidget(EditRagSocPersona, 7, 2, 1, 2);
    g->addWidget(ButtonEdita, 7, 4, Qt::AlignLeft);

    ButtonPagamento = pulsante("&Pagamento", "ButtonPagamento");
    EditPagamento = campo("EditPagamento");
    EditDescrizionePagamento = campo("EditDescrizionePagamento", true);
    g->addWidget(ButtonPagamento, 8, 0);
    g->addWidget(EditPagamento, 8, 1);
    g->addWidget(EditDescrizionePagamento, 8, 2, 1, 3);

    ButtonDescrSuppl = pulsante("Descrizione supplementare", "ButtonDescrSuppl");
    EditDescrSuppl = campo("EditDescrSuppl", true);
    EditDescrSuppl->setMaxLength(30);
    g->addWidget(ButtonDescrSuppl, 9, 0);
    g->addWidget(EditDescrSuppl, 9, 1, 1, 4);

    ButtonDivisa = pulsante("Divisa", "ButtonDivisa");
    // Three lists filled in parallel by Inizializza: the same index gives a currency's description
    // here, its code in ComboCodDivisa and its rate in ComboCambioDivisa. The last two are hidden
    // and serve as look-up columns, so an entry added to or sorted in one list must be treated
    // alike in all three.
    ComboDivisa = new QComboBox(this);
    ComboDivisa->setObjectName(QStringLiteral("ComboDivisa"));
    ComboCodDivisa = new QComboBox(this);
    ComboCodDivisa->setObjectName(QStringLiteral("ComboCodDivisa"));
    ComboCodDivisa->hide();
    ComboCambioDivisa = new QComboBox(this);
    ComboCambioDivisa->setObjectName(QStringLiteral("ComboCambioDivisa"));
    ComboCambioDivisa->hide();
    ButtonCambio = pulsante("Cambio", "ButtonCambio");
    EditCambio = campo("EditCambio");
    g->addWidget(ButtonDivisa, 10, 0);
    g->addWidget(ComboDivisa, 10, 1, 1, 2);
    g->addWidget(ButtonCambio, 10, 3);
    g->addWidget(EditCambio, 10, 4);
    // The short codes column shows a whole date and "PRECEDENTE".
    g->setColumnMinimumWidth(1, qMax(95, fontMetrics().horizontalAdvance(QStringLiteral("PRECEDENTE")) + 16));
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);
    principale->addWidget(PanelTestata);

    // ---- movements
    PanelMostraMovimenti = new QWidget(this);
    // This panel and PanelMovimenti share the same space and take turns: mostraPannelli shows the
    // grids when either table has rows and this button otherwise.
    PanelMostraMovimenti->setObjectName(QStringLiteral("PanelMostraMovimenti"));
    auto* mm = new QHBoxLayout(PanelMostraMovimenti);
    ButtonMostraMovimenti = pulsante("M&ostra movimenti", "ButtonMostraMovimenti");
    mm->addStretch(1);
    mm->addWidget(ButtonMostraMovimenti);
    mm->addStretch(1);
    principale->addWidget(PanelMostraMovimenti, 1);

    PanelMovimenti = new QWidget(this);
    PanelMovimenti->setObjectName(QStringLiteral("PanelMovimenti"));
    auto* vm = new QVBoxLayout(PanelMovimenti);
    vm->setContentsMargins(0, 0, 0, 0);
    auto* titolo1 = new QHBoxLayout;
    titolo1->addWidget(new QLabel(QStringLiteral("Movimenti: sezione principale"), PanelMovimenti));
    titolo1->addStretch(1);
    ButtonCalcolaSaldo = pulsante("F7 Calc. saldo", "ButtonCalcolaSaldo");
    titolo1->addWidget(ButtonCalcolaSaldo);
    vm->addLayout(titolo1);
    // Never shown to the user. Bound to the account of the current main-section row, it turns a
    // change of row or of account into a textChanged signal, and EditContoChange uses that to drop
    // a balance that no longer applies.
    EditConto = new plat::DBEdit(PanelMovimenti);
    EditConto->setObjectName(QStringLiteral("EditConto"));
    EditConto->setDataSource(&SourceMovimenti1);
    EditConto->setDataField(QStringLiteral("Conto"));
    EditConto->hide();

    auto griglia = [this](const char* nome, plat::MemTable& t, TColonneGriglia colonne, TModelloGriglia*& modello,
                          QStringList importi) {
        auto* v = new QTableView(PanelMovimenti);
        v->setObjectName(QLatin1String(nome));
        v->verticalHeader()->setDefaultSectionSize(20);
        v->verticalHeader()->setFixedWidth(12);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        // AnyKeyPressed lets typing start an edit straight away; the keys that have a command of
        // their own are taken out beforehand by eventFilter.
        v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
        // `modello` is a reference to ModelloMovimenti1 or ModelloMovimenti2, so the member is set
        // here, before collega installs its recalculation handler on it.
        modello = new TModelloGriglia(&t, std::move(colonne), v);
        plat::bindTableView(v, modello);
        modello->ApplicaLarghezze(v);
        // An account code is shown whole whatever the font.
        const int conto = modello->columnOfField(QStringLiteral("Conto"));
        // Widens the account column, never narrows it: the larger of the configured width and
        // eleven digits plus 12 pixels wins. A grid without an account column gets -1 and is
        // skipped.
        if (conto >= 0)
            v->setColumnWidth(conto, qMax(v->columnWidth(conto),
                                          v->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 12));
        // A view does not own its delegate, so the delegate is made a child of the view to be
        // deleted with it.
        v->setItemDelegate(new DelegatoImporti(std::move(importi), v));
        // The row commands (F3, F4, F7, Return, Ctrl+Tab, Ctrl+Delete, Down on the last row) reach
        // the frame through this filter, not through signals of the view.
        v->installEventFilter(this);
        return v;
    };
    GridMovimenti1 = griglia("GridMovimenti1", TabMovimenti1, colonneMovimenti1(), ModelloMovimenti1,
                             {QStringLiteral("ImportoTotale")});
    vm->addWidget(GridMovimenti1, 3);
    vm->addWidget(new QLabel(QStringLiteral("Movimenti: sezione IVA"), PanelMovimenti));
    GridMovimenti2 = griglia("GridMovimenti2", TabMovimenti2, colonneMovimenti2(), ModelloMovimenti2,
                             {QStringLiteral("Imponibile"), QStringLiteral("Imposta")});
    vm->addWidget(GridMovimenti2, 2);
    principale->addWidget(PanelMovimenti, 1);

    // ---- bottom row
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(new QLabel(QStringLiteral("Quadratura"), this));
    EditQuadratura = campo("EditQuadratura", true);
    EditQuadratura->setAlignment(Qt::AlignRight);
    EditSegnoQuadratura = campo("EditSegnoQuadratura", true);
    EditSegnoQuadratura->setMaximumWidth(30);
    fondo->addWidget(EditQuadratura);
    fondo->addWidget(EditSegnoQuadratura);
    fondo->addStretch(1);
    ButtonMemorizza = pulsante("&Memorizza", "ButtonMemorizza");
    ButtonAnnulla = pulsante("&Annulla", "ButtonAnnulla");
    fondo->addWidget(ButtonMemorizza);
    fondo->addWidget(ButtonAnnulla);
    principale->addLayout(fondo);

    // Starts out of sight; the first load or hooked causal lets mostraPannelli choose the panel.
    PanelMovimenti->hide();
    // These six buttons get no click handler in collega and act as captions of their fields.
    // Without focus they stay out of the Tab order, and pressing one does not pull the cursor out
    // of the field being typed.
    for (QPushButton* b : {ButtonEsercizio, ButtonDataDoc, ButtonNDoc, ButtonImporto, ButtonDivisa, ButtonCambio})
        b->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit* e : {EditImporto, EditImponibile, EditCambio}) PuntoInVirgola(e);

    // Single shot, so that each pause in typing leads to one look-up and the timer then rests
    // until the next change.
    TimerPersona.setSingleShot(true);
    TimerPersona.setInterval(kRitardoRicerca);
    TimerPagamento.setSingleShot(true);
    TimerPagamento.setInterval(kRitardoRicerca);
}

void TPartitaEdit2Frame::collega()
{
    // Wraps every handler in plat::runGuarded, since an exception, say from a failed query, must
    // not travel through Qt's signal dispatch. The handler is copied into the slot because the
    // connection outlives this method; capturing it by reference would leave it dangling.
    auto guard = [this](auto f) { return [this, f] { plat::runGuarded(f, this); }; };
    auto click = [&](QPushButton* b, void (TPartitaEdit2Frame::*h)()) {
        connect(b, &QPushButton::clicked, this, guard([this, h] { (this->*h)(); }));
    };
    click(ButtonDataNRegistrazione, &TPartitaEdit2Frame::ButtonDataNRegistrazioneClick);
    click(ButtonCausale, &TPartitaEdit2Frame::ButtonCausaleClick);
    click(ButtonRegIva, &TPartitaEdit2Frame::ButtonRegIvaClick);
    click(ButtonNProtocollo, &TPartitaEdit2Frame::ButtonNProtocolloClick);
    click(ButtonImponibile, &TPartitaEdit2Frame::ButtonImponibileClick);
    click(ButtonPersona, &TPartitaEdit2Frame::ButtonPersonaClick);
    click(ButtonEdita, &TPartitaEdit2Frame::ButtonEditaClick);
    click(ButtonPagamento, &TPartitaEdit2Frame::ButtonPagamentoClick);
    click(ButtonDescrSuppl, &TPartitaEdit2Frame::ButtonDescrSupplClick);
    click(ButtonAnnoCompLiqIva, &TPartitaEdit2Frame::ButtonAnnoCompLiqIvaClick);
    click(ButtonMeseCompLiqIva, &TPartitaEdit2Frame::ButtonMeseCompLiqIvaClick);
    click(ButtonMostraMovimenti, &TPartitaEdit2Frame::ButtonMostraMovimentiClick);
    click(ButtonCalcolaSaldo, &TPartitaEdit2Frame::ButtonCalcolaSaldoClick);
    // textChanged fires for setText in code as well as for typing. Loading a registration thus
    // starts the look-up too, and code that has already shown the name or the description must
    // stop the timer itself.
    connect(EditPersona, &QLineEdit::textChanged, this, guard([this] { EditPersonaChange(); }));
    connect(EditPagamento, &QLineEdit::textChanged, this, guard([this] { EditPagamentoChange(); }));
    connect(&TimerPersona, &QTimer::timeout, this, guard([this] { TimerPersonaTimer(); }));
    connect(&TimerPagamento, &QTimer::timeout, this, guard([this] { TimerPagamentoTimer(); }));
    // `activated` is raised by the user's choice, not by setCurrentIndex. Loading a registration
    // can therefore select its currency without ComboDivisaSelect proposing a rate.
    connect(ComboDivisa, &QComboBox::activated, this, guard([this] { ComboDivisaSelect(); }));
    connect(EditConto, &QLineEdit::textChanged, this, guard([this] { EditContoChange(); }));
    for (QWidget* w : {static_cast<QWidget*>(EditCausale), static_cast<QWidget*>(EditPersona)}) w->installEventFilter(this);

    // Only the main section needs a hook before the post: the side of its first row drives the
    // side proposed for the following ones, and the VAT section proposes none.
    TabMovimenti1.beforePost = [this](plat::Dataset&) { TabMovimenti1BeforePost(); };
    TabMovimenti1.afterPost = [this](plat::Dataset&) { TabMovimenti1AfterPost(); };
    TabMovimenti2.afterPost = [this](plat::Dataset&) { TabMovimenti2AfterPost(); };
    TabMovimenti1.afterDelete = [this](plat::Dataset&) { TabMovimenti1AfterDelete(); };
    TabMovimenti2.afterDelete = [this](plat::Dataset&) { TabMovimenti2AfterDelete(); };

    // Leaving a column: a typed value runs the column's step as it is
    // written; moving to another column of the same row without typing runs
    // it then.
    ModelloMovimenti1->Ricalcola = [this](const QString& c) {
        // Remembers which column's step has just run, so that `uscita` below does not run it a
        // second time when the cell is then left.
        colonna1_ = c;
        GridMovimenti1ColExit(c);
    };
    ModelloMovimenti2->Ricalcola = [this](const QString& c) {
        colonna2_ = c;
        GridMovimenti2ColExit(c);
    };
    auto uscita = [this](QTableView* v, QString& eseguita, void (TPartitaEdit2Frame::*h)(const QString&)) {
        // `eseguita` refers to the member `colonna1_` or `colonna2_`, which lives as long as the
        // frame, so the slot may keep the reference after collega has returned.
        connect(v->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, v, &eseguita, h](const QModelIndex& ora, const QModelIndex& prima) {
                    plat::runGuarded([&] {
                        auto* m = static_cast<plat::DatasetModel*>(v->model());
                        plat::Field* f = prima.isValid() ? m->fieldAt(prima.column()) : nullptr;
                        const QString lasciata = f ? f->fieldName() : QString();
                        const bool giaEseguita = lasciata == eseguita;
                        // The note is used up by one move, whatever follows. Typing an account
                        // sets it to "Conto"; moving to the side column then just clears it. Going
                        // back and leaving "Conto" again without typing finds it empty and runs
                        // the step.
                        eseguita.clear();
                        // Only a move within the row counts. The column steps write to the table's
                        // current record, so after a change of row they would act on the new row
                        // in place of the one just left.
                        if (lasciata.isEmpty() || giaEseguita || !ora.isValid() || ora.row() != prima.row() ||
                            ora.column() == prima.column())
                            return;
                        (this->*h)(lasciata);
                    }, this);
                });
    };
    uscita(GridMovimenti1, colonna1_, &TPartitaEdit2Frame::GridMovimenti1ColExit);
    uscita(GridMovimenti2, colonna2_, &TPartitaEdit2Frame::GridMovimenti2ColExit);
}

// ---------------------------------------------------------------- called by the window

void TPartitaEdit2Frame::Inizializza()
{
    TDataModuleContabF::ResetCausale(Causale);
    TTabXForm& ctx = contesto();
    ComboDivisa->clear();
    ComboCodDivisa->clear();
    ComboCambioDivisa->clear();
    // Index 0 is a blank entry in all three lists, for a registration without currency. It has to
    // be added to each of them or the indexes would no longer match.
    ComboDivisa->addItem(QString());
    ComboCodDivisa->addItem(QString());
    ComboCambioDivisa->addItem(QString());
    try {
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE, CAMBIO FROM DIVISE ORDER BY DESCRIZIONE"));
        s.execQuery();
        for (; !s.eof(); s.next()) {
            ComboDivisa->addItem(s.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
            ComboCodDivisa->addItem(s.fieldByName(QStringLiteral("CODICE")).asString());
            ComboCambioDivisa->addItem(testoImporto(s.fieldByName(QStringLiteral("CAMBIO"))));
        }
    } catch (const std::exception&) {
        plat::showInternalError(plat::exceptionText(std::current_exception()), this);
    }
    // Adding entries to an empty combo selects the first one; -1 takes the selection away, the
    // state pulisciTestata also restores.
    ComboDivisa->setCurrentIndex(-1);
    ContoErarioIvaAcquisti = ctx.ValoreTabX(QStringLiteral("ContoErarioIVAAcq"), false);
    ContoErarioIvaVendite = ctx.ValoreTabX(QStringLiteral("ContoErarioIVAVen"), false);
}

// AgganciaCausale also sets the state of ButtonCausale and ButtonMostraMovimenti, according to
// whether a causal is hooked. Of the two calls the later one decides, so mind the order when
// enabling the page around a load.
void TPartitaEdit2Frame::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonDataNRegistrazione, ButtonCausale, ButtonEsercizio,
                           ButtonRegIva, ButtonNProtocollo, ButtonPersona, ButtonEdita, ButtonPagamento,
                           ButtonMostraMovimenti})
        b->setEnabled(on);
}

void TPartitaEdit2Frame::pulisciTestata()
{
    // The search goes down through nested widgets, so the line edit inside an editable combo box
    // would be found too; the test on the parent leaves it to the combo.
    for (QLineEdit* e : PanelTestata->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget())) e->clear();
    EditQuadratura->clear();
    EditSegnoQuadratura->clear();
    ComboDivisa->setCurrentIndex(-1);
    ButtonCalcolaSaldo->setText(kCalcolaSaldo);
    // Must come last: clearing the person and payment codes fires textChanged, which starts both
    // timers again. Stopping them earlier would leave a look-up pending on an emptied header.
    TimerPersona.stop();
    TimerPagamento.stop();
}

// Expects the registration's row to exist in PNOTA already, and reads back its date, number,
// exercise and causal. When the row is not found those fields stay blank, and the empty causal
// unhooks everything that depends on it.
void TPartitaEdit2Frame::SettaPerInserimento(const QString& codiceInterno)
{
    CodiceInterno = codiceInterno;
    pulisciTestata();
    TTabXForm& ctx = contesto();
    {
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE FROM PNOTA "
                                "WHERE CODICEINTERNO = :CODICEINTERNO"));
        s.setParam(QStringLiteral("CODICEINTERNO"), codiceInterno.toLongLong());
        s.execQuery();
        if (!s.eof()) {
            EditDataRegistrazione->setText(plat::dateToStr(s.fieldByName(QStringLiteral("DATAREGISTRAZIONE")).asDate()));
            EditNRegistrazione->setText(s.fieldByName(QStringLiteral("NREGISTRAZIONE")).asString());
            const QString esercizio = s.fieldByName(QStringLiteral("ESERCIZIO")).asString();
            // "C" reads CORRENTE and "P" reads PRECEDENTE; any other value leaves the field empty.
            EditEsercizio->setText(esercizio == QLatin1String("C")   ? QStringLiteral("CORRENTE")
                                   : esercizio == QLatin1String("P") ? QStringLiteral("PRECEDENTE")
                                                                     : QString());
            EditCausale->setText(s.fieldByName(QStringLiteral("CAUSALE")).asString());
        }
    }
    EditCodiceInterno->setText(codiceInterno);
    NoteRegistrazione.clear();
    CaricaGriglie(codiceInterno);
    // Hooked after the grids are filled, because it finishes by choosing between the grids and the
    // button according to the rows present.
    AgganciaCausale(EditCausale->text().trimmed());
}

void TPartitaEdit2Frame::SettaPerEditazione()
{
    // Uses the source given by the host; without one it climbs the parents to the nearest
    // TPartitaForm and takes its source. With neither, the method behaves as for an empty dataset.
    plat::DataSource* sorgente = SourcePNota;
    if (!sorgente)
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* f = qobject_cast<TPartitaForm*>(w)) {
                sorgente = &f->SourcePNota;
                break;
            }
    plat::Dataset* ds = sorgente ? sorgente->dataSet() : nullptr;
    pulisciTestata();
    NoteRegistrazione.clear();
    // No current registration: the header is already cleared, so what remains is to empty the
    // grids and unhook the causal, which hides the optional rows.
    if (!ds || !ds->active() || ds->isEmpty()) {
        CodiceInterno.clear();
        CaricaGriglie(QString());
        AgganciaCausale(QString());
        return;
    }
    auto campo = [ds](const char* nome) { return ds->fieldByName(QLatin1String(nome)).typed(); };
    CodiceInterno = campo("CODICEINTERNO").asString();
    EditCodiceInterno->setText(CodiceInterno);
    CaricaGriglie(CodiceInterno);
    EditDataRegistrazione->setText(plat::dateToStr(campo("DATAREGISTRAZIONE").asDate()));
    EditNRegistrazione->setText(campo("NREGISTRAZIONE").asString());
    EditCausale->setText(campo("CAUSALE").asString());
    // Has to precede the optional fields below. It fills `Causale`, which tells them whether they
    // apply, and it writes the causal's own VAT register into the header, which the register saved
    // with the registration must then replace.
    AgganciaCausale(EditCausale->text().trimmed());
    const QString esercizio = campo("ESERCIZIO").asString();
    EditEsercizio->setText(esercizio == QLatin1String("C")   ? QStringLiteral("CORRENTE")
                           : esercizio == QLatin1String("P") ? QStringLiteral("PRECEDENTE")
                                                             : QString());

    const TCausale& c = Causale;
    const bool regIva = !c.TipoRegistroIva.isEmpty() && c.TipoRegistroIva != QLatin1String("0");
    // A field the causal does not use is emptied, not left alone, so a value stored under it does
    // not linger in a hidden control.
    auto carica = [&](QLineEdit* e, const char* colonna, bool quando) {
        e->setText(quando ? campo(colonna).asString() : QString());
    };
    carica(EditTipoRegIva, "TIPOREGISTROIVA", regIva);
    carica(EditNRegIva, "NREGISTROIVA", regIva);
    carica(EditNProtocollo, "NPROTOCOLLO", c.NumeroProtocollo);
    carica(EditDataDoc, "DATADOCUMENTO", c.DataDocumento);
    carica(EditNDoc, "NDOCUMENTO", c.NumeroDocumento);
    EditImporto->setText(testoImporto(campo("IMPORTO")));
    EditImponibile->setText(c.Imponibile ? testoImporto(campo("IMPONIBILE")) : QString());
    // The code comes from the customer or the supplier column, according to the causal. Setting it
    // starts TimerPersona, so the name appears after the usual delay unless EseguiTimerInSospeso
    // is called.
    if (c.CliFor == cfCliente)
        EditPersona->setText(campo("CODICECLIENTE").asString());
    else if (c.CliFor == cfFornitore)
        EditPersona->setText(campo("CODICEFORNITORE").asString());
    else
        EditPersona->clear();
    carica(EditPagamento, "PAGAMENTO", c.CodicePagamento);
    carica(EditDescrSuppl, "DESCRIZIONESUPPLEMENTARE", c.DescrizioneAggiuntiva);
    // The full text is held here, while EditDescrSuppl is limited to 30 characters;
    // ButtonDescrSupplClick edits the full text.
    NoteRegistrazione = c.DescrizioneAggiuntiva ? campo("NOTE").asString() : QString();
    if (c.Divisa) {
        const QString divisa = campo("DIVISA").asString();
        // The stored code is looked for in the hidden code list and its index applied to the
        // visible one. A code missing from the list gives -1, the same as no currency.
        int i = divisa.isEmpty() ? -1 : ComboCodDivisa->findText(divisa);
        ComboDivisa->setCurrentIndex(i);
        // The rate saved with the registration, not the current one of the currency table.
        EditCambio->setText(testoImporto(campo("CAMBIO")));
    } else {
        ComboDivisa->setCurrentIndex(-1);
        EditCambio->clear();
    }
    // Loaded whatever the causal; with no VAT register AgganciaCausale has hidden both fields.
    EditAnnoCompLiqIva->setText(campo("ANNOCOMPLIQIVA").asString());
    EditMeseCompLiqIva->setText(campo("MESECOMPLIQIVA").asString());
}

// ---------------------------------------------------------------- causal

bool TPartitaEdit2Frame::AgganciaCausale(const QString& codice)
{
    // Clears the old causal first, so a code that is empty or not a number ends with none hooked
    // and returns false. Such codes are not looked up at all.
    TDataModuleContabF::ResetCausale(Causale);
    bool trovata = false;
    bool numero = false;
    codice.trimmed().toInt(&numero);
    if (!codice.trimmed().isEmpty() && numero) trovata = modulo().DecodificaCausale(codice.trimmed(), Causale);
    // Drops whatever an unsuccessful decoding may have left, because the visibility rules below
    // read `Causale` whether or not the code was found.
    if (!trovata) TDataModuleContabF::ResetCausale(Causale);

    const TCausale& c = Causale;
    // The type "0" stands for no register, just like an empty type; SettaPerEditazione uses the
    // same test, and the two must agree.
    const bool regIva = !c.TipoRegistroIva.isEmpty() && c.TipoRegistroIva != QLatin1String("0");
    EditDescrizioneCausale->setText(c.Descrizione);
    auto mostra = [](std::initializer_list<QWidget*> controlli, bool quando) {
        for (QWidget* w : controlli) w->setVisible(quando);
    };
    mostra({ButtonRegIva, EditTipoRegIva, EditNRegIva, LabelCompLiqIva, ButtonAnnoCompLiqIva, EditAnnoCompLiqIva,
            ButtonMeseCompLiqIva, EditMeseCompLiqIva},
           regIva);
    // Overwrites the register fields with the causal's own. A caller that wants to show a saved
    // register has to set it after this call.
    if (regIva) {
        EditTipoRegIva->setText(c.TipoRegistroIva);
        EditNRegIva->setText(QString::number(c.NRegistroIva));
    }
    // A protocol number needs both the causal's flag and a VAT register, since it is counted
    // within a register.
    mostra({ButtonNProtocollo, EditNProtocollo}, regIva && c.NumeroProtocollo);
    mostra({ButtonDataDoc, EditDataDoc}, c.DataDocumento);
    mostra({ButtonNDoc, EditNDoc}, c.NumeroDocumento);
    mostra({ButtonImponibile, EditImponibile}, c.Imponibile);
    mostra({ButtonPersona, ButtonEdita, EditPersona, EditRagSocPersona}, c.CliFor != cfNessuno);
    // TipoPersona selects the table, CLIENTI or FORNITO, for the name, payment and existence
    // queries. A causal without a person leaves it unchanged, with the row hidden.
    if (c.CliFor == cfCliente) {
        ButtonPersona->setText(QStringLiteral("&Cliente"));
        TipoPersona = 0;
    } else if (c.CliFor == cfFornitore) {
        ButtonPersona->setText(QStringLiteral("&Fornitore"));
        TipoPersona = 1;
    }
    mostra({ButtonPagamento, EditPagamento, EditDescrizionePagamento}, c.CodicePagamento);
    mostra({ButtonDescrSuppl, EditDescrSuppl}, c.DescrizioneAggiuntiva);
    mostra({ButtonDivisa, ComboDivisa, ButtonCambio, EditCambio}, c.Divisa);

    const bool agganciata = !c.Codice.isEmpty();
    // Once hooked, the causal locks its field and button and frees the command that shows the
    // movements. An unknown code leaves the field open, so it can be corrected.
    ButtonCausale->setEnabled(!agganciata);
    EditCausale->setEnabled(!agganciata);
    ButtonMostraMovimenti->setEnabled(agganciata);
    mostraPannelli();
    // Disabling EditCausale takes the focus away from it, so the focus is given a definite place.
    // A caller that wants another one must set it afterwards, as EditCausaleKeyUp does.
    if (ButtonDataNRegistrazione->isEnabled()) ButtonDataNRegistrazione->setFocus();
    return trovata;
}

void TPartitaEdit2Frame::mostraPannelli()
{
    // Rows in either section are enough to show the grids.
    const bool righe = !TabMovimenti1.isEmpty() || !TabMovimenti2.isEmpty();
    PanelMovimenti->setVisible(righe);
    PanelMostraMovimenti->setVisible(!righe);
}

void TPartitaEdit2Frame::ButtonCausaleClick()
{
    QString codice;
    modulo().RicercaCausale(EditCausale->text().trimmed(), codice);
    if (codice.isEmpty()) return;
    // A causal hooked already is replaced by the chosen one.
    EditCausale->setText(codice);
    // Recorded before the hook: the hook moves the focus and disables the field, and a focus-out
    // then finds the text equal to CausaleIniziale and does not hook the same code again.
    CausaleIniziale = codice;
    AgganciaCausale(codice);
}

void TPartitaEdit2Frame::EditCausaleEnter() { CausaleIniziale = EditCausale->text(); }

void TPartitaEdit2Frame::EditCausaleExit()
{
    if (EditCausale->text() == CausaleIniziale) return;
    CausaleIniziale = EditCausale->text();
    AgganciaCausale(EditCausale->text().trimmed());
}

void TPartitaEdit2Frame::EditCausaleKeyUp(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    CausaleIniziale = EditCausale->text();
    // Taken before the hook, which sends the focus to the date button; the focus is then put on
    // the control that follows the causal in the Tab order. A null result leaves it where the hook
    // put it.
    QWidget* dopo = EditCausale->nextInFocusChain();
    AgganciaCausale(EditCausale->text().trimmed());
    if (dopo) dopo->setFocus();
}

// ---------------------------------------------------------------- header commands

void TPartitaEdit2Frame::ButtonDataNRegistrazioneClick()
{
    TDataRegForm f(this, ModuloContabile);
    f.EditDataRegistrazione->setText(EditDataRegistrazione->text());
    if (f.showModal() != plat::mrOk) return;
    const QString testo = f.EditDataRegistrazione->text().trimmed();
    EditDataRegistrazione->setText(testo);
    QString numero;
    // The number depends on the date, so it is recomputed whenever the dialog is confirmed, even
    // with an unchanged date. Text that is no date is passed on as an invalid QDate. Cancelling
    // leaves both fields as they were.
    modulo().CalcolaNRegistrazione(numero, dataDa(testo));
    EditNRegistrazione->setText(numero);
}

void TPartitaEdit2Frame::ButtonRegIvaClick()
{
    QString tipo = EditTipoRegIva->text().trimmed(), numero = EditNRegIva->text().trimmed();
    if (!modulo().RicercaRegIva(tipo, numero)) return;
    // A protocol number belongs to one register, the way the duplicate check below counts it, so
    // choosing another type or number makes the old protocol meaningless.
    if (tipo != EditTipoRegIva->text().trimmed() || numero != EditNRegIva->text().trimmed()) EditNProtocollo->clear();
    EditTipoRegIva->setText(tipo);
    EditNRegIva->setText(numero);
}

// Keeps asking until a number passes every check or the user cancels, and writes the field only in
// the first case.
void TPartitaEdit2Frame::ButtonNProtocolloClick()
{
    QString valore = EditNProtocollo->text();
    for (;;) {
        QString risposta = valore;
        if (!InputQuery(QStringLiteral("Modifica numero protocollo"), QStringLiteral("Impostare il numero di protocollo:"),
                        risposta, this))
            return;
        risposta = risposta.trimmed();
        if (risposta.isEmpty()) {
            Avviso(QStringLiteral("Inserire un numero protocollo"));
            continue;
        }
        bool ok = false;
        const qint64 protocollo = risposta.toLongLong(&ok);
        // Parsed as 64 bits and then held to the range of int, because the query parameter is an
        // int. For example 3000000000 parses but exceeds INT_MAX and is refused instead of being
        // cut.
        if (!ok || protocollo < INT_MIN || protocollo > INT_MAX) {
            Avviso(QStringLiteral("Inserire un numero protocollo valido"));
            continue;
        }
        bool numeroRegistro = false;
        const int registro = EditNRegIva->text().trimmed().toInt(&numeroRegistro);
        const QDate data = dataDa(EditDataRegistrazione->text());
        TTabXForm& ctx = contesto();
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        // Looks for another registration with the same register type, register number,
        // registration year and protocol. The registration's own row is excluded, so confirming
        // its present number is accepted.
        s.setSql(QStringLiteral("SELECT FIRST 1 CODICEINTERNO FROM PNOTA WHERE CODICEINTERNO <> :CODICEINTERNO "
                                "AND TIPOREGISTROIVA = :TIPOREGISTROIVA AND NREGISTROIVA = :NREGISTROIVA "
                                "AND EXTRACT(YEAR FROM DATAREGISTRAZIONE) = :ANNO AND NPROTOCOLLO = :NPROTOCOLLO"));
        s.setParam(QStringLiteral("CODICEINTERNO"), EditCodiceInterno->text().trimmed().toLongLong());
        s.setParam(QStringLiteral("TIPOREGISTROIVA"), EditTipoRegIva->text().trimmed());
        s.setParam(QStringLiteral("NREGISTROIVA"), numeroRegistro ? QVariant(registro) : QVariant());
        // The year comes from the registration date in the header, not from today; today's year is
        // the fallback when the field holds no date.
        s.setParam(QStringLiteral("ANNO"), data.isValid() ? data.year() : QDate::currentDate().year());
        s.setParam(QStringLiteral("NPROTOCOLLO"), int(protocollo));
        s.execQuery();
        const bool usato = !s.eof();
        s.close();
        if (usato) {
            Avviso(QStringLiteral("Attenzione: il numero protocollo inserito è già stato assegnato"));
            // A number already in use is proposed again so that it can be adjusted, while empty or
            // invalid input returns to the previous proposal.
            valore = risposta;
            continue;
        }
        // Writes the parsed number, not the typed text, so "0042" becomes "42".
        EditNProtocollo->setText(QString::number(protocollo));
        return;
    }
}

void TPartitaEdit2Frame::ButtonImponibileClick()
{
    // Proposes a taxable amount only into an empty field, and only when the causal names a VAT
    // code for its automatic movements; a typed amount is never replaced.
    if (!EditImponibile->text().trimmed().isEmpty() || Causale.Codice.isEmpty() || Causale.IvaAutomazioni.isEmpty())
        return;
    double aliquota = 0;
    bool numero = false;
    const int codice = Causale.IvaAutomazioni.trimmed().toInt(&numero);
    if (numero) {
        TTabXForm& ctx = contesto();
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT ALIQUOTA FROM CODIVA WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), codice);
        s.execQuery();
        if (!s.eof()) aliquota = s.fieldByName(QStringLiteral("ALIQUOTA")).asFloat();
    }
    const double importo = numeroDa(EditImporto->text());
    // With a rate of practically zero there is no tax to take out of the amount, so nothing is
    // proposed. An unknown or non-numeric VAT code ends here too, as the rate stays 0.
    if (aliquota <= 0.009) return;
    // Takes the tax out of a gross amount: 122,00 at 22% gives 122 / 1.22 = 100,00.
    EditImponibile->setText(plat::floatToStr(Arrotonda(2, importo / (aliquota / 100 + 1))));
    EditImponibile->setFocus();
}

// ---------------------------------------------------------------- person and payment

void TPartitaEdit2Frame::ButtonPersonaClick()
{
    QString codice;
    if (TipoPersona == 1)
        modulo().RicercaFornitore(EditPersona->text().trimmed(), codice);
    else
        modulo().RicercaCliente(EditPersona->text().trimmed(), codice);
    if (codice.isEmpty()) return;
    EditPersona->setText(codice);
    // Marks the new code as already handled, so the next focus-out does not run cambioPersona, and
    // with it the withholding messages, a second time.
    PersonaIniziale = codice;
    cambioPersona();
}

void TPartitaEdit2Frame::ButtonEditaClick()
{
    const bool fornitore = TipoPersona == 1;
    // The request carries data both ways: the code and mode go in, and `Esito`, `Scelto` and
    // `Valori` come back. `Esito` false is reported as an unknown code, while `Scelto` false just
    // leaves the person unchanged.
    TRichiestaApertura r;
    r.SlotContesto = TabX;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerEditazione");
    r.Codice = EditPersona->text().trimmed();
    if (!ApriFinestra(fornitore ? Finestre::RicercaFornitore : Finestre::RicercaCliente, r)) return;
    if (!r.Esito) {
        Avviso(fornitore ? QStringLiteral("Attenzione: codice fornitore inesistente")
                         : QStringLiteral("Attenzione: codice cliente inesistente"));
        return;
    }
    if (!r.Scelto) return;
    const auto v = r.Valori.find(QStringLiteral("CODICE"));
    if (v == r.Valori.end()) return;
    EditPersona->setText(v->second.toString());
    PersonaIniziale = EditPersona->text();
    cambioPersona();
}

void TPartitaEdit2Frame::EditPersonaChange()
{
    // The name goes at once, before the delayed look-up, so the old name never stands beside a new
    // code.
    EditRagSocPersona->clear();
    TimerPersona.start();
}

void TPartitaEdit2Frame::TimerPersonaTimer()
{
    // Needed because EseguiTimerInSospeso also calls this method directly while the timer is still
    // running; otherwise the look-up would run again at the timeout.
    TimerPersona.stop();
    mostraNomePersona();
}

void TPartitaEdit2Frame::mostraNomePersona()
{
    const QString codice = EditPersona->text().trimmed();
    QString nome;
    // An empty code, a missing context or an unknown code all end with an empty name. The context
    // is tested because a timer can fire before the host has set it.
    if (!codice.isEmpty() && TabX && *TabX) {
        TTabXForm& ctx = contesto();
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(TipoPersona == 1 ? QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :CODICE")
                                  : QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), codice);
        s.execQuery();
        if (!s.eof()) nome = s.fieldByName(QStringLiteral("RAGSOC")).asString();
    }
    EditRagSocPersona->setText(nome);
}

void TPartitaEdit2Frame::EditPersonaEnter() { PersonaIniziale = EditPersona->text(); }

void TPartitaEdit2Frame::EditPersonaExit()
{
    // Acts on a real change only, compared with the text at focus-in or at the last handling.
    // Walking through the field with Tab neither queries nor warns.
    if (EditPersona->text() == PersonaIniziale) return;
    PersonaIniziale = EditPersona->text();
    cambioPersona();
}

// A person chosen or changed: its name at once, its payment term, and the
// withholding check of a supplier.
void TPartitaEdit2Frame::cambioPersona()
{
    // The name is shown right here, so the look-up started by the text change is cancelled.
    // CheckRitAcc comes last because it can open dialogs and overwrite the document fields and the
    // amount.
    TimerPersona.stop();
    mostraNomePersona();
    AgganciaPagamento();
    if (TipoPersona == 1) CheckRitAcc();
}

void TPartitaEdit2Frame::EditPersonaKeyUp(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const QString codice = EditPersona->text().trimmed();
    // Only codes made wholly of digits are padded; one with a letter is left as typed.
    bool numero = !codice.isEmpty();
    for (QChar ch : codice)
        if (!ch.isDigit()) numero = false;
    if (numero) {
        bool ok = false;
        int cifre = contesto().ValoreTabX(QStringLiteral("CaratteriRiempimentoClienti"), false).trimmed().toInt(&ok);
        // Without a usable setting codes are padded to 4 digits: "12" becomes "0012", while
        // "12345" is longer and stays. The same setting serves customers and suppliers.
        if (!ok || cifre <= 0) cifre = 4;
        if (codice.size() < cifre) EditPersona->setText(codice.rightJustified(cifre, QLatin1Char('0')));
    }
    // Return confirms the code without leaving the field. The exit step records the text it
    // handled, so the later focus-out finds no change.
    EditPersonaExit();
}

void TPartitaEdit2Frame::ButtonPagamentoClick()
{
    QString codice;
    modulo().RicercaPagamento(EditPagamento->text().trimmed(), codice);
    if (!codice.isEmpty()) EditPagamento->setText(codice);
}

void TPartitaEdit2Frame::EditPagamentoChange()
{
    EditDescrizionePagamento->clear();
    TimerPagamento.start();
}

void TPartitaEdit2Frame::TimerPagamentoTimer()
{
    TimerPagamento.stop();
    mostraDescrizionePagamento();
}

void TPartitaEdit2Frame::mostraDescrizionePagamento()
{
    bool numero = false;
    // Payment codes are numeric: any other text gives an empty description without a query.
    const int codice = EditPagamento->text().trimmed().toInt(&numero);
    QString descrizione;
    if (numero && TabX && *TabX) {
        TTabXForm& ctx = contesto();
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), codice);
        s.execQuery();
        if (!s.eof()) descrizione = s.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
    }
    EditDescrizionePagamento->setText(descrizione);
}

// For a caller that needs the names and descriptions now, for instance before reading the header:
// it runs the look-ups still waiting and does nothing when none is pending.
void TPartitaEdit2Frame::EseguiTimerInSospeso()
{
    if (TimerPersona.isActive()) TimerPersonaTimer();
    if (TimerPagamento.isActive()) TimerPagamentoTimer();
}

void TPartitaEdit2Frame::AgganciaPagamento()
{
    const QString persona = EditPersona->text().trimmed();
    // The person's usual payment term is a proposal for an empty field; a term already entered
    // stays even when the person changes.
    if (persona.isEmpty() || !EditPagamento->text().trimmed().isEmpty()) return;
    TTabXForm& ctx = contesto();
    QString pagamento;
    {
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(TipoPersona == 1 ? QStringLiteral("SELECT CODICEPAGAMENTO FROM FORNITO WHERE CODICE = :CODICE")
                                  : QStringLiteral("SELECT CODICEPAGAMENTO FROM CLIENTI WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), persona);
        s.execQuery();
        if (!s.eof()) pagamento = s.fieldByName(QStringLiteral("CODICEPAGAMENTO")).asString().trimmed();
    }
    if (pagamento.isEmpty()) return;
    EditPagamento->setText(pagamento);
    // Setting the code has just emptied the description and started the timer; the description is
    // shown at once instead.
    TimerPagamento.stop();
    mostraDescrizionePagamento();
}

// ---------------------------------------------------------------- withholding check

void TPartitaEdit2Frame::impostaDataPagamentoRitenuta(const QString& id, const QDate& dataPagamento,
                                                      const QDate& dataRegistrazione)
{
    // Nothing is written when the recorded payment date already equals the registration date.
    if (dataRegistrazione == dataPagamento) return;
    try {
        TRitenuteAcconto r(ModuloContabile);
        // Runs on the context's shared transaction, unlike the brief read transactions used for
        // look-ups. A failure is caught and shown, so it does not interrupt the entry of the
        // registration.
        r.RegistraPagamento(id, contesto().IBTransaction1, dataRegistrazione);
    } catch (const std::exception& e) {
        const auto* c = dynamic_cast<const ErroreContabilita*>(&e);
        // An accounting error supplies its own text; any other exception goes through the general
        // conversion.
        Errore(QStringLiteral("Errore durante l'aggiornamento della scadenza ritenuta d'acconto:\r") +
               (c ? c->testo() : plat::exceptionText(std::current_exception())));
    }
}

void TPartitaEdit2Frame::CheckRitAcc()
{
    // The check makes sense only with a hooked causal of movement type 1 and a supplier. In all
    // other cases it ends silently, so callers may run it freely.
    if (EditCausale->text().trimmed().isEmpty() || Causale.Codice.isEmpty() || Causale.TipoMovimento != 1 ||
        TipoPersona != 1)
        return;
    const QString fornitore = ApiceAcuto(EditPersona->text().trimmed());
    TTabXForm& ctx = contesto();
    {
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT ESISTERITENUTAACC FROM FORNITO WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), fornitore);
        s.execQuery();
        if (s.eof()) return;
        const plat::Value flag = s.fieldByName(QStringLiteral("ESISTERITENUTAACC"));
        // A supplier without withholding, flag null or 0, needs no further check and gets no
        // message.
        if (flag.isNull() || flag.asString().trimmed().toInt() == 0) return;
    }
    const QString numero = ApiceAcuto(EditNDoc->text().trimmed());
    const QDate dataDoc = dataDa(EditDataDoc->text());
    const double importo = numeroDa(EditImporto->text());
    const QDate dataReg = dataDa(EditDataRegistrazione->text());

    // Two ways from here: with both a document date and a number the invoice is looked up
    // directly, otherwise the user picks one from a list of the supplier's invoices.
    if (dataDoc.isValid() && !numero.isEmpty()) {
        QString id;
        QDate pagamento;
        double daPagare = 0;
        {
            TransazioneLettura tr(&ctx.IBDatabase1);
            plat::Statement s(&ctx.IBDatabase1, tr.get());
            // Restricted to instalment 1, so the invoice totals are read from a single row and not
            // once for each instalment.
            s.setSql(QStringLiteral("SELECT ID, DATAPAGAMENTO, TOTALEFATTURA, IMPORTORITENUTA, IMPORTOENASARCO FROM FATTRA "
                                    "WHERE RATA = 1 AND DATAFATTURA = :DATAFATTURA AND NUMEROFATTURA = :NUMEROFATTURA "
                                    "AND FORNITORE = :FORNITORE"));
            s.setParam(QStringLiteral("DATAFATTURA"), dataDoc);
            s.setParam(QStringLiteral("NUMEROFATTURA"), numero);
            s.setParam(QStringLiteral("FORNITORE"), fornitore);
            s.execQuery();
            if (s.eof()) {
                Avviso(QStringLiteral("Attenzione: il fornitore selezionato ha la ritenuta d'acconto ma nello "
                                      "scadenzario non è stata trovata la fattura indicata nella registrazione"));
                return;
            }
            auto importoDi = [&](const char* c) {
                const plat::Value v = s.fieldByName(QLatin1String(c));
                return v.isNull() ? 0.0 : v.asFloat();
            };
            id = s.fieldByName(QStringLiteral("ID")).asString();
            pagamento = s.fieldByName(QStringLiteral("DATAPAGAMENTO")).asDate();
            // What the supplier is to receive: a total of 1220,00 with 200,00 withheld and no
            // Enasarco contribution leaves 1020,00. Null amounts count as 0.
            daPagare = importoDi("TOTALEFATTURA") - importoDi("IMPORTORITENUTA") - importoDi("IMPORTOENASARCO");
        }
        daPagare = Arrotonda(2, daPagare);
        const QString fattura = numero + QStringLiteral(" del ") + plat::dateToStr(dataDoc);
        const QString testoDaPagare = FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), daPagare);
        const QString prefisso = QStringLiteral("Attenzione: il fornitore selezionato ha la ritenuta d'acconto, ");
        // A missing or zero amount is filled in with the sum due. An amount that differs is only
        // pointed out and stays as typed, and a matching one is confirmed.
        if (Arrotonda(2, importo) == 0) {
            Avviso(prefisso + QStringLiteral("l'importo da pagare per la fattura: ") + fattura + QStringLiteral(" è di ") +
                   testoDaPagare + QStringLiteral(" euro"));
            EditImporto->setText(plat::floatToStr(daPagare));
        } else if (DiversoContabile(Arrotonda(2, importo), daPagare)) {
            Avviso(prefisso + QStringLiteral("l'importo pagato per la fattura: ") + fattura +
                   QStringLiteral(" NON è corretto; dallo scadenzario risulta essere di ") + testoDaPagare +
                   QStringLiteral(" euro"));
        } else {
            Avviso(prefisso + QStringLiteral("l'importo pagato per la fattura: ") + fattura + QStringLiteral(" è corretto"));
        }
        // The payment date is updated in each of the three cases above, also when the amount did
        // not match.
        impostaDataPagamentoRitenuta(id, pagamento, dataReg);
        return;
    }

    TLisFtRAForm lista(this, fornitore, ModuloContabile);
    if (!lista.EsistonoFatture()) {
        Avviso(QStringLiteral("Attenzione: il fornitore selezionato ha la ritenuta d'acconto ma nello scadenzario non "
                              "è stata trovata nessuna fattura da pagare"));
        return;
    }
    if (lista.showModal() != plat::mrOk || !lista.EsistonoFatture()) return;
    // The chosen invoice replaces date, number and amount in the header, including an amount typed
    // before.
    EditDataDoc->setText(plat::dateToStr(lista.OttieniDataFattura()));
    EditNDoc->setText(lista.OttieniNumeroFattura());
    EditImporto->setText(plat::floatToStr(lista.OttieniImportoDaPagare()));
    impostaDataPagamentoRitenuta(lista.OttieniId(), lista.OttieniDataPagamento(), dataReg);
}

// ---------------------------------------------------------------- other header handlers

void TPartitaEdit2Frame::ButtonDescrSupplClick()
{
    // Edits the full text when there is one. Otherwise it starts from the short field, so a
    // description that exists only there is not lost.
    const QString testo = NoteRegistrazione.isEmpty() ? EditDescrSuppl->text() : NoteRegistrazione;
    TNoteContabFForm f(this, QStringLiteral("Impostazione descrizione"),
                       QStringLiteral("Impostare la descrizione supplementare:"), testo, false);
    if (f.showModal() != plat::mrOk) return;
    f.LeggiTesto(NoteRegistrazione);
    // The field shows the first 30 characters; the whole text stays in NoteRegistrazione.
    EditDescrSuppl->setText(NoteRegistrazione.left(30));
}

void TPartitaEdit2Frame::ComboDivisaSelect()
{
    const int i = ComboDivisa->currentIndex();
    // The currency's rate is a proposal for an empty field. A rate typed or loaded is kept even
    // when another currency is chosen.
    if (i < 0 || !EditCambio->text().trimmed().isEmpty()) return;
    EditCambio->setText(ComboCambioDivisa->itemText(i));
}

void TPartitaEdit2Frame::ButtonAnnoCompLiqIvaClick() { EditAnnoCompLiqIva->setFocus(); }

void TPartitaEdit2Frame::ButtonMeseCompLiqIvaClick() { EditMeseCompLiqIva->setFocus(); }

// ---------------------------------------------------------------- movements proposed by the causal

void TPartitaEdit2Frame::ButtonMostraMovimentiClick()
{
    if (Causale.Codice.isEmpty()) {
        Avviso(QStringLiteral("Impostare prima una causale (esistente)"));
        return;
    }
    bool valido = false;
    // A blank amount passes as 0; only text that is no number stops the command. The same holds
    // for the taxable amount below.
    const double importo = numeroDa(EditImporto->text(), &valido);
    if (!valido) {
        Avviso(QStringLiteral("Inserire un importo valido"));
        EditImporto->setFocus();
        return;
    }
    const double imponibile = numeroDa(EditImponibile->text(), &valido);
    if (!valido) {
        Avviso(QStringLiteral("Inserire un imponibile valido"));
        EditImponibile->setFocus();
        return;
    }
    const QString persona = EditPersona->text().trimmed();
    // An empty person is accepted; a code that is filled in must exist in the table chosen by
    // TipoPersona, because it is used to generate the movements.
    if (!persona.isEmpty()) {
        TTabXForm& ctx = contesto();
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(TipoPersona == 1 ? QStringLiteral("SELECT 1 FROM FORNITO WHERE CODICE = :CODICE")
                                  : QStringLiteral("SELECT 1 FROM CLIENTI WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), persona);
        s.execQuery();
        if (s.eof()) {
            s.close();
            Avviso(QStringLiteral("Attenzione: il soggetto impostato non è codificato"));
            EditPersona->setFocus();
            return;
        }
    }
    // Generates only into empty tables, so pressing the button again, or on a registration that
    // already has movements, cannot duplicate or replace rows.
    if (TabMovimenti1.isEmpty() && TabMovimenti2.isEmpty()) {
        TMovimenti movimenti;
        modulo().GeneraPNotaMovCausale(Causale, persona, importo, imponibile, movimenti);
        if (!movimenti.empty()) {
            Informazione(QStringLiteral("Generazione movimenti previsti dalla causale"));
            AggiungiMovimentiSuGriglie(movimenti);
        }
    }
    // Shows the grids explicitly, since mostraPannelli would keep the button when the causal
    // generates no movement and the user is to type them by hand.
    PanelMovimenti->show();
    PanelMostraMovimenti->hide();
    // Giving the focus to an empty grid also opens a first row, through the FocusIn branch of
    // eventFilter.
    if (GridMovimenti1->isVisible()) GridMovimenti1->setFocus();
}

// ---------------------------------------------------------------- grids

bool TPartitaEdit2Frame::RigaVuota(plat::Dataset& tabella)
{
    // A table that is closed or has no record at all counts as empty; a new row not yet posted is
    // judged by its fields. The Down key uses this to avoid piling up blank rows.
    if (!tabella.active() || (tabella.isEmpty() && tabella.state() != plat::Dataset::Insert)) return true;
    for (int i = 0; i < tabella.fieldCount(); ++i)
        if (!vuoto(tabella.field(i)->typed())) return false;
    return true;
}

void TPartitaEdit2Frame::CaricaGriglie(const QString& codiceInterno)
{
    // While this flag is set ricalcolaQuadratura returns at once. Otherwise a hook could collect
    // and post rows while the tables are being emptied.
    riempimento_ = true;
    for (plat::MemTable* t : {&TabMovimenti1, &TabMovimenti2}) {
        // A row being typed is abandoned, not posted: it belongs to the registration that is going
        // away.
        if (t->isEditing()) t->cancel();
        t->emptyTable();
    }
    riempimento_ = false;
    SegnoPrimoMovimento.clear();
    TMovimenti movimenti;
    if (!codiceInterno.trimmed().isEmpty()) modulo().OttieniMovimentiPNota(codiceInterno, movimenti);
    // Called with an empty list too, because it also refreshes the squaring and the choice of
    // panel.
    AggiungiMovimentiSuGriglie(movimenti);
    ricalcolaQuadratura();
}

void TPartitaEdit2Frame::AggiungiMovimentiSuGriglie(const TMovimenti& movimenti)
{
    riempimento_ = true;
    // Lowers the flag even when an append or a post throws; left up, it would silently stop every
    // later update of the squaring.
    struct Fine {
        TPartitaEdit2Frame& f;
        ~Fine() { f.riempimento_ = false; }
    } fine{*this};
    for (plat::MemTable* t : {&TabMovimenti1, &TabMovimenti2})
        if (t->isEditing()) t->post();
    auto testo = [](plat::Dataset& t, const char* c, const QString& v) {
        // Empty text is stored as null.
        t.fieldByName(QLatin1String(c)).setValue(v.isEmpty() ? QVariant() : QVariant(v));
    };
    for (const TPNotaMov& m : movimenti) {
        // A VAT code sends the movement to the VAT section; without one it belongs to the main
        // section.
        if (!m.CodiceIva.trimmed().isEmpty()) {
            plat::MemTable& t = TabMovimenti2;
            t.append();
            bool ok = false;
            const int codice = m.CodiceIva.trimmed().toInt(&ok);
            t.fieldByName(QStringLiteral("CodiceIva")).setValue(ok ? QVariant(codice) : QVariant());
            testo(t, "DescrizioneRidotta", m.DescrizioneIva);
            t.fieldByName(QStringLiteral("Aliquota")).setValue(m.Aliquota);
            testo(t, "Conto", m.Conto);
            testo(t, "DareAvere", m.DareAvere);
            t.fieldByName(QStringLiteral("Imponibile")).setValue(m.Imponibile);
            t.fieldByName(QStringLiteral("Imposta")).setValue(m.Imposta);
            testo(t, "DescrizioneSupplementare", m.DescrizioneSupplementare);
            t.post();
        } else {
            plat::MemTable& t = TabMovimenti1;
            t.append();
            testo(t, "Conto", m.Conto);
            testo(t, "DareAvere", m.DareAvere);
            testo(t, "Descrizione_Conto", m.DescrizioneConto);
            t.fieldByName(QStringLiteral("ImportoTotale")).setValue(m.ImportoTotale);
            testo(t, "DescrizioneSupplementare", m.DescrizioneSupplementare);
            t.post();
            // The first main row gives the side from which AgganciaContoMovimenti1 proposes the
            // opposite for new rows.
            if (SegnoPrimoMovimento.isEmpty()) SegnoPrimoMovimento = m.DareAvere;
        }
    }
    // Lowered by hand, ahead of the guard's destructor, because ricalcolaQuadratura on the next
    // line does nothing while it is up.
    riempimento_ = false;
    ricalcolaQuadratura();
    mostraPannelli();
}

// Not a plain read: it ends the editing in both tables first. Main-section movements come before
// the VAT ones, whatever order they were loaded in.
void TPartitaEdit2Frame::OttieniMovimentiDaGriglie(TMovimenti& movimenti)
{
    movimenti.clear();
    // A row being typed counts as it stands; an untouched new row is dropped.
    for (plat::MemTable* t : {&TabMovimenti1, &TabMovimenti2}) {
        if (t->state() == plat::Dataset::Insert && !t->modified())
            t->cancel();
        else if (t->isEditing())
            t->post();
    }
    using Valore = std::function<plat::Value(const char*)>;
    auto righe = [](plat::MemTable& t, const std::function<void(const Valore&)>& usa) {
        // Rows are read by position, without moving the current record, so the grids keep their
        // place and no look-up is triggered.
        for (int r = 0; r < t.recordCount(); ++r) {
            auto valore = [&t, r](int c) { return plat::Value{t.rowValue(r, c), t.fieldDef(c).type}; };
            bool vuota = true;
            for (int c = 0; c < t.fieldCount() && vuota; ++c)
                if (!vuoto(valore(c))) vuota = false;
            // Rows with nothing but blanks and zeros are passed over in the list; they remain in
            // the grid.
            if (vuota) continue;
            usa([&](const char* campo) { return valore(t.fieldIndex(QLatin1String(campo))); });
        }
    };
    auto numero = [](const plat::Value& v) { return v.isNull() ? 0.0 : v.asFloat(); };
    righe(TabMovimenti1, [&](const Valore& v) {
        TPNotaMov m;
        m.Conto = v("Conto").asString();
        m.DareAvere = v("DareAvere").asString();
        m.DescrizioneConto = v("Descrizione_Conto").asString();
        m.ImportoTotale = numero(v("ImportoTotale"));
        m.DescrizioneSupplementare = v("DescrizioneSupplementare").asString();
        movimenti.push_back(m);
    });
    righe(TabMovimenti2, [&](const Valore& v) {
        TPNotaMov m;
        const plat::Value codice = v("CodiceIva");
        // A null code becomes empty text, not "0", because an empty code is what marks a movement
        // as having no VAT.
        m.CodiceIva = codice.isNull() ? QString() : QString::number(codice.asInt64());
        m.DescrizioneIva = v("DescrizioneRidotta").asString();
        m.Aliquota = numero(v("Aliquota"));
        m.Conto = v("Conto").asString();
        m.DareAvere = v("DareAvere").asString();
        m.Imponibile = numero(v("Imponibile"));
        m.Imposta = numero(v("Imposta"));
        m.DescrizioneSupplementare = v("DescrizioneSupplementare").asString();
        movimenti.push_back(m);
    });
}

void TPartitaEdit2Frame::AggiornaQuadratura(const TQuadratura& q)
{
    EditQuadratura->setText(FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), q.Differenza));
    EditSegnoQuadratura->setText(q.Segno);
}

void TPartitaEdit2Frame::ricalcolaQuadratura()
{
    // During a bulk load this would run once for each posted row, on incomplete data; the loader
    // calls it once at the end.
    if (riempimento_) return;
    TMovimenti movimenti;
    OttieniMovimentiDaGriglie(movimenti);
    TQuadratura q;
    TDataModuleContabF::CalcolaQuadratura(movimenti, q);
    AggiornaQuadratura(q);
}

// Tells whether there is a record to write on: either a stored row or a new one not yet posted,
// which recordCount alone would miss. The column steps test it before touching any field.
bool TPartitaEdit2Frame::inserimentoOppureRighe(plat::MemTable& t) const
{
    return t.recordCount() > 0 || t.state() == plat::Dataset::Insert;
}

// Opens a row in an empty table; with a row already there or being inserted it does nothing, so it
// may be called repeatedly.
void TPartitaEdit2Frame::primaRiga(plat::MemTable& t)
{
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) t.append();
}

static void inModifica(plat::Dataset& t)
{
    // A row already being edited or inserted is left in its state, since calling edit again is
    // needed only from browsing.
    if (!t.isEditing()) t.edit();
}

void TPartitaEdit2Frame::AgganciaContoMovimenti1(const QString& codice, bool proponiSegno)
{
    plat::MemTable& t = TabMovimenti1;
    inModifica(t);
    if (!codice.trimmed().isEmpty()) {
        // Works on a local copy, and the row receives that copy as it stands after the decoding,
        // together with the description.
        QString conto = codice.trimmed(), descrizione;
        modulo().DecodificaConto(conto, descrizione);
        t.fieldByName(QStringLiteral("Conto")).setValue(conto);
        t.fieldByName(QStringLiteral("Descrizione_Conto")).setValue(descrizione);
    } else {
        t.fieldByName(QStringLiteral("Conto")).clear();
        t.fieldByName(QStringLiteral("Descrizione_Conto")).clear();
    }
    // Callers pass true when the row's side is empty, so a side already chosen is never
    // overwritten.
    if (!proponiSegno) return;
    // The first movement is proposed as "D" and remembered. Later ones take the opposite of the
    // first: after a "D" each new row is proposed as "A", after an "A" as "D". This suits one
    // movement balanced by several others.
    if (SegnoPrimoMovimento.isEmpty()) {
        t.fieldByName(QStringLiteral("DareAvere")).setValue(QStringLiteral("D"));
        SegnoPrimoMovimento = QStringLiteral("D");
    } else {
        t.fieldByName(QStringLiteral("DareAvere"))
            .setValue(SegnoPrimoMovimento == QLatin1String("D") ? QStringLiteral("A") : QStringLiteral("D"));
    }
}

// Unlike the main section, this one has no description column for the account and proposes no
// side.
void TPartitaEdit2Frame::AgganciaContoMovimenti2(const QString& codice)
{
    plat::MemTable& t = TabMovimenti2;
    inModifica(t);
    if (!codice.trimmed().isEmpty()) {
        QString conto = codice.trimmed(), descrizione;
        modulo().DecodificaConto(conto, descrizione);
        t.fieldByName(QStringLiteral("Conto")).setValue(conto);
    } else {
        t.fieldByName(QStringLiteral("Conto")).clear();
    }
}

void TPartitaEdit2Frame::AgganciaCodIva(const QString& codice)
{
    const QString c = codice.trimmed();
    // No code, or code 0, leaves the row exactly as it is, with its rate and tax.
    if (c.isEmpty() || c == QLatin1String("0")) return;
    bool numero = false;
    const int chiave = c.toInt(&numero);
    // The description shown for a code that is not found. Its rate stays 0, so the tax becomes 0
    // unless it was set by hand.
    QString descrizione = QStringLiteral("***");
    double aliquota = 0;
    if (numero) {
        TTabXForm& ctx = contesto();
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT ALIQUOTA, DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), chiave);
        s.execQuery();
        if (!s.eof()) {
            descrizione = s.fieldByName(QStringLiteral("DESCRIZIONERIDOTTA")).asString();
            const plat::Value a = s.fieldByName(QStringLiteral("ALIQUOTA"));
            aliquota = a.isNull() ? 0 : a.asFloat();
        }
    }
    plat::MemTable& t = TabMovimenti2;
    inModifica(t);
    t.fieldByName(QStringLiteral("CodiceIva")).setValue(numero ? QVariant(chiave) : QVariant());
    t.fieldByName(QStringLiteral("DescrizioneRidotta")).setValue(descrizione);
    t.fieldByName(QStringLiteral("Aliquota")).setValue(aliquota);
    // Last, because the tax is computed from the rate just written.
    AggiornaImposta();
}

void TPartitaEdit2Frame::AggiornaImposta()
{
    plat::MemTable& t = TabMovimenti2;
    if (!inserimentoOppureRighe(t)) return;
    // A tax set by hand is kept and the user is told so. ModificaImposta can remove the mark,
    // after which the tax follows the amounts again.
    if (t.fieldByName(QStringLiteral("DescrizioneSupplementare")).asString() == kArrotondataImposta) {
        Avviso(QStringLiteral("Attenzione: l'imposta non viene aggiornata in quanto vi sono stati degli arrotondamenti "
                              "manuali"));
        return;
    }
    inModifica(t);
    const double imponibile = t.fieldByName(QStringLiteral("Imponibile")).asFloat();
    const double aliquota = t.fieldByName(QStringLiteral("Aliquota")).asFloat();
    // Taxable 250,50 at 22% gives 55,11. Rounding to two decimals is done once, on the final
    // product.
    t.fieldByName(QStringLiteral("Imposta")).setValue(Arrotonda(2, static_cast<long double>(imponibile) / 100 * aliquota));
}

void TPartitaEdit2Frame::ModificaImposta()
{
    plat::MemTable& t = TabMovimenti2;
    if (!inserimentoOppureRighe(t)) return;
    const double vecchia = t.fieldByName(QStringLiteral("Imposta")).asFloat();
    const QString iniziale = FormattaNumeroFormato(QStringLiteral("########0.00"), vecchia);
    double nuova = 0;
    for (;;) {
        // Every attempt starts again from the tax on the row, not from the rejected text.
        QString risposta = iniziale;
        if (!InputQuery(QStringLiteral("Modifica valore imposta"), QStringLiteral("Impostare il valore:"), risposta, this))
            return;
        risposta = risposta.trimmed().replace(QLatin1Char('.'), QLatin1Char(','));
        // Zero is accepted and a negative value is not; the message appears for negative, empty
        // and unreadable input alike.
        if (!risposta.isEmpty() && plat::strToFloat(risposta, nuova) && nuova >= 0) break;
        Avviso(QStringLiteral("Impostare un valore numerico valido (positivo)"));
    }
    // An unchanged value ends here, without asking for confirmation and without touching the mark.
    if (!DiversoContabile(std::fabs(nuova), vecchia)) return;
    if (!Conferma(QStringLiteral("Confermare modifica imposta?"))) return;
    inModifica(t);
    t.fieldByName(QStringLiteral("Imposta")).setValue(nuova);
    const double calcolata = Arrotonda(2, static_cast<long double>(t.fieldByName(QStringLiteral("Imponibile")).asFloat()) /
                                              100 * t.fieldByName(QStringLiteral("Aliquota")).asFloat());
    // The mark is set only when the tax differs from the computed one. With 100,00 at 22%, typing
    // 22,01 sets it, while typing 22,00 removes it and lets the tax follow the amounts again. Any
    // other text in this field is replaced.
    t.fieldByName(QStringLiteral("DescrizioneSupplementare"))
        .setValue(Arrotonda(2, nuova) != calcolata ? QVariant(kArrotondataImposta) : QVariant());
}

QString TPartitaEdit2Frame::colonnaCorrente(QTableView* griglia) const
{
    auto* m = static_cast<plat::DatasetModel*>(griglia->model());
    if (!m) return {};
    // A grid without rows stands on its first column.
    const QModelIndex i = griglia->currentIndex();
    plat::Field* f = m->fieldAt(i.isValid() ? i.column() : 0);
    return f ? f->fieldName() : QString();
}

// The side typed on the row: upper case, "D" or "A", anything else empty;
// the row is changed only when the value does.
static void normalizzaSegno(plat::Dataset& t)
{
    plat::Field& f = t.fieldByName(QStringLiteral("DareAvere"));
    const QString vecchio = f.asString();
    QString nuovo = vecchio.trimmed().toUpper();
    if (nuovo != QLatin1String("D") && nuovo != QLatin1String("A")) nuovo.clear();
    // A value already in order does not put the row into editing, which would lead to a needless
    // post and a new squaring.
    if (nuovo == vecchio) return;
    inModifica(t);
    f.setValue(nuovo.isEmpty() ? QVariant() : QVariant(nuovo));
}

void TPartitaEdit2Frame::GridMovimenti1ColExit(const QString& colonna)
{
    plat::MemTable& t = TabMovimenti1;
    // An empty argument stands for the column the grid is on.
    const QString c = colonna.isEmpty() ? colonnaCorrente(GridMovimenti1) : colonna;
    if (!inserimentoOppureRighe(t)) return;
    if (c == QLatin1String("DareAvere")) {
        normalizzaSegno(t);
    } else if (c == QLatin1String("Conto")) {
        // A side is proposed only when the row has none yet.
        AgganciaContoMovimenti1(t.fieldByName(QStringLiteral("Conto")).asString(),
                                t.fieldByName(QStringLiteral("DareAvere")).asString().isEmpty());
    }
}

void TPartitaEdit2Frame::GridMovimenti2ColExit(const QString& colonna)
{
    plat::MemTable& t = TabMovimenti2;
    const QString c = colonna.isEmpty() ? colonnaCorrente(GridMovimenti2) : colonna;
    if (!inserimentoOppureRighe(t)) return;
    const bool impostaAMano =
        t.fieldByName(QStringLiteral("DescrizioneSupplementare")).asString() == kArrotondataImposta;
    // While `salvataggio_` is set, a row with a hand-set tax skips the two steps that lead to
    // AggiornaImposta, which would interrupt with its notice for a tax that stays unchanged
    // anyway.
    if (salvataggio_ && impostaAMano && (c == QLatin1String("CodiceIva") || c == QLatin1String("Imponibile"))) return;
    if (c == QLatin1String("DareAvere"))
        normalizzaSegno(t);
    else if (c == QLatin1String("Conto"))
        AgganciaContoMovimenti2(t.fieldByName(QStringLiteral("Conto")).asString());
    else if (c == QLatin1String("CodiceIva"))
        AgganciaCodIva(t.fieldByName(QStringLiteral("CodiceIva")).asString());
    else if (c == QLatin1String("Imponibile"))
        AggiornaImposta();
}

void TPartitaEdit2Frame::GridMovimenti1KeyUp(int key, Qt::KeyboardModifiers modificatori)
{
    plat::MemTable& t = TabMovimenti1;
    const QString c = colonnaCorrente(GridMovimenti1);
    if (key == Qt::Key_Tab && (modificatori & Qt::ControlModifier)) {
        GridMovimenti2->setFocus();
        return;
    }
    // F4 searches for an account, starting from the one on the row; Return decodes the code
    // already there. Both then go through the same step.
    if ((key == Qt::Key_F4 || key == Qt::Key_Return || key == Qt::Key_Enter) && c == QLatin1String("Conto")) {
        QString codice;
        if (key == Qt::Key_F4)
            modulo().RicercaSottoConto(this, t.isEmpty() ? QString() : t.fieldByName(QStringLiteral("Conto")).asString(),
                                       codice);
        else if (!t.isEmpty())
            codice = t.fieldByName(QStringLiteral("Conto")).asString();
        // AgganciaContoMovimenti1 writes on the current record, so an empty grid needs a row
        // first.
        primaRiga(t);
        AgganciaContoMovimenti1(codice, t.fieldByName(QStringLiteral("DareAvere")).asString().isEmpty());
        // Notes the step as done, so leaving the cell does not decode the account again.
        colonna1_ = c;
        return;
    }
    if (key == Qt::Key_F3 && c == QLatin1String("DescrizioneSupplementare") && inserimentoOppureRighe(t)) {
        inModifica(t);
        // F3 copies the header's supplementary description, in its short form, into the row.
        t.fieldByName(QStringLiteral("DescrizioneSupplementare")).setValue(EditDescrSuppl->text());
        return;
    }
    if (key == Qt::Key_F7) ButtonCalcolaSaldoClick();
}

void TPartitaEdit2Frame::GridMovimenti2KeyUp(int key, Qt::KeyboardModifiers modificatori)
{
    plat::MemTable& t = TabMovimenti2;
    const QString c = colonnaCorrente(GridMovimenti2);
    if (key == Qt::Key_Tab && (modificatori & Qt::ControlModifier)) {
        // Ctrl+Tab goes from the main grid to the VAT grid and from here back to the header. The
        // panel itself is the fallback while the date button is disabled.
        if (ButtonDataNRegistrazione->isEnabled()) ButtonDataNRegistrazione->setFocus();
        else PanelTestata->setFocus();
        return;
    }
    const bool f4 = key == Qt::Key_F4, invio = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((f4 || invio) && c == QLatin1String("Conto")) {
        QString codice;
        if (f4)
            modulo().RicercaSottoConto(this, t.isEmpty() ? QString() : t.fieldByName(QStringLiteral("Conto")).asString(),
                                       codice);
        else if (!t.isEmpty())
            codice = t.fieldByName(QStringLiteral("Conto")).asString();
        primaRiga(t);
        AgganciaContoMovimenti2(codice);
        colonna2_ = c;
        return;
    }
    if ((f4 || invio) && c == QLatin1String("CodiceIva")) {
        QString codice;
        if (f4)
            modulo().RicercaCodiceIva(t.isEmpty() ? QString() : t.fieldByName(QStringLiteral("CodiceIva")).asString(),
                                      codice);
        else if (!t.isEmpty())
            codice = t.fieldByName(QStringLiteral("CodiceIva")).asString();
        // Leaves before primaRiga, so a search closed without a choice does not add a blank row.
        if (f4 && codice.isEmpty()) return;
        primaRiga(t);
        AgganciaCodIva(codice);
        colonna2_ = c;
        return;
    }
    // The tax column is read-only, so F4 is the way to change it.
    if (f4 && c == QLatin1String("Imposta")) ModificaImposta();
}

void TPartitaEdit2Frame::ButtonCalcolaSaldoClick()
{
    plat::MemTable& t = TabMovimenti1;
    if (t.isEmpty()) return;
    const QString conto = t.fieldByName(QStringLiteral("Conto")).asString().trimmed();
    if (conto.isEmpty()) return;
    double saldo = 0;
    QString segno;
    modulo().CalcolaSaldo(conto, saldo, segno);
    // Rebuilt from the bare caption each time, so repeated presses do not chain balances. The side
    // follows the amount after "in" and is left out when empty.
    ButtonCalcolaSaldo->setText(kCalcolaSaldo + QStringLiteral(" (") +
                                FormattaNumeroFormato(QStringLiteral("###,###,###,##0.00"), saldo) +
                                (segno.isEmpty() ? QString() : QStringLiteral(" in ") + segno) + QLatin1Char(')'));
}

void TPartitaEdit2Frame::EditContoChange() { ButtonCalcolaSaldo->setText(kCalcolaSaldo); }

void TPartitaEdit2Frame::TabMovimenti1BeforePost()
{
    plat::MemTable& t = TabMovimenti1;
    // True when the row being posted is the only one: either the single stored row under edit, or
    // an insert into a table that still counts no records. Changing the side of that row thus
    // changes what is proposed for the next ones.
    if ((t.recordCount() == 1 && t.state() == plat::Dataset::Edit) ||
        (t.recordCount() == 0 && t.state() == plat::Dataset::Insert))
        SegnoPrimoMovimento = t.fieldByName(QStringLiteral("DareAvere")).asString();
}

void TPartitaEdit2Frame::TabMovimenti1AfterPost() { ricalcolaQuadratura(); }

void TPartitaEdit2Frame::TabMovimenti2AfterPost() { ricalcolaQuadratura(); }

void TPartitaEdit2Frame::TabMovimenti1AfterDelete()
{
    // With no main row left, the next one starts afresh and is proposed as "D".
    if (TabMovimenti1.isEmpty()) SegnoPrimoMovimento.clear();
    ricalcolaQuadratura();
}

void TPartitaEdit2Frame::TabMovimenti2AfterDelete() { ricalcolaQuadratura(); }

// ---------------------------------------------------------------- keys and focus

bool TPartitaEdit2Frame::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type tipo = e->type();
    // These two fields are only watched: their events go on to the normal handling after the step
    // has run.
    if (watched == EditCausale || watched == EditPersona) {
        const bool causale = watched == EditCausale;
        if (tipo == QEvent::FocusIn) {
            plat::runGuarded([&] { causale ? EditCausaleEnter() : EditPersonaEnter(); }, this);
        } else if (tipo == QEvent::FocusOut) {
            plat::runGuarded([&] { causale ? EditCausaleExit() : EditPersonaExit(); }, this);
        } else if (tipo == QEvent::KeyRelease) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            plat::runGuarded([&] { causale ? EditCausaleKeyUp(k) : EditPersonaKeyUp(k); }, this);
        }
        return plat::Frame::eventFilter(watched, e);
    }
    if (watched == GridMovimenti1 || watched == GridMovimenti2) {
        auto* v = static_cast<QTableView*>(watched);
        plat::MemTable& t = watched == GridMovimenti1 ? TabMovimenti1 : TabMovimenti2;
        if (tipo == QEvent::FocusIn) {
            // An empty grid offers a row to type into.
            plat::runGuarded([&] { primaRiga(t); }, this);
        } else if (tipo == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool ctrl = k->modifiers() & Qt::ControlModifier;
            // These keys are swallowed on press, so the view does not edit, move or change focus
            // on its own, and are carried out on release by the KeyUp handlers. A key added there
            // usually has to be added here too.
            if ((k->key() == Qt::Key_Tab && ctrl) || k->key() == Qt::Key_F3 || k->key() == Qt::Key_F4 ||
                k->key() == Qt::Key_F7 || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                return true;
            if (k->key() == Qt::Key_Delete && ctrl) {
                plat::runGuarded([&] {
                    // A new row not yet posted is dropped by cancelling it, as there is no stored
                    // record to remove.
                    if (t.state() == plat::Dataset::Insert)
                        t.cancel();
                    else if (!t.isEmpty())
                        t.remove();
                }, this);
                return true;
            }
            // Down on the last row opens a new one. In a grid with no current cell and no records
            // both sides of the comparison are -1, and the empty-row test below then prevents the
            // append.
            if (k->key() == Qt::Key_Down && !ctrl && v->currentIndex().row() == t.recordCount() - 1 &&
                t.state() != plat::Dataset::Insert) {
                plat::runGuarded([&] {
                    // The row is posted before it is tested, and a new one follows only if it
                    // holds something, so holding Down cannot produce a series of blank rows.
                    if (t.isEditing()) t.post();
                    if (!RigaVuota(t)) t.append();
                }, this);
                return true;
            }
        } else if (tipo == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            const int key = k->key();
            // A cell being typed is written first (its editor commits as it
            // loses the focus).
            if (QWidget* w = QApplication::focusWidget(); w && w != v && v->isAncestorOf(w)) v->setFocus();
            const Qt::KeyboardModifiers m = k->modifiers();
            plat::runGuarded([&] {
                watched == GridMovimenti1 ? GridMovimenti1KeyUp(key, m) : GridMovimenti2KeyUp(key, m);
            }, this);
            // Not consumed: the view still receives the release after the command has run.
            return false;
        }
    }
    return plat::Frame::eventFilter(watched, e);
}

} // namespace warf
