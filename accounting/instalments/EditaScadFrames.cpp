/*
 * Shows and edits one instalment of a session through two frames that share a common base. The
 * base builds the controls, loads the payment types and looks up descriptions after a short pause
 * in typing, using one timer per code. The first frame is read only and refills itself whenever
 * its data source changes or moves. The second is filled on request by SettaPerEditazione;
 * Memorizza then checks the fields one by one and writes them to EDITASCA in a single update.
 * Context, data source, kind of party and archive flag have to be set before Inizializza, which
 * adapts captions and visible controls to them.
 */
#include "accounting/instalments/EditaScadFrames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <optional>

#include "accounting/contab/TipiContab.h"
#include "accounting/instalments/DMScadPag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/CodiceIntero.h"
#include "framework/util/CodiciFiscali.h"
#include "framework/util/Testo.h"
#include "parties/iban/IbanForm.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

const QString kSi = QStringLiteral("SI");
const QString kNo = QStringLiteral("NO");

QLineEdit* campo(QWidget* padre, bool solaLettura)
{
    auto* e = new QLineEdit(padre);
    e->setReadOnly(solaLettura);
    e->setMinimumWidth(70);
    return e;
}

QLabel* statico(QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setMinimumWidth(160);
    return l;
}

// The row's field as text: empty for NULL, whole numbers without decimals.
QString testoCampo(plat::Dataset& ds, const char* nome)
{
    // A column that the dataset lacks reads as blank, just like NULL, so the frames can be used on
    // queries that do not select every field.
    plat::Field* f = ds.findField(QLatin1String(nome));
    if (!f || f->isNull()) return QString();
    if (f->isDate()) return plat::dateToStr(f->asDate());
    if (f->dataType() == plat::FieldType::Numeric || f->dataType() == plat::FieldType::Double ||
        f->dataType() == plat::FieldType::Float)
        return plat::floatToStr(f->asFloat());
    return f->asString().trimmed();
}

// NULL and a missing column both give 0. Callers compare flags with 1, so either case counts as
// not set.
int interoCampo(plat::Dataset& ds, const char* nome)
{
    plat::Field* f = ds.findField(QLatin1String(nome));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// Gives the dataset only when it is open and has a row. Callers pass the nullptr on to mean an
// empty form.
plat::Dataset* riga(plat::DataSource* sorgente)
{
    if (!sorgente || !sorgente->dataSet()) return nullptr;
    plat::Dataset* ds = sorgente->dataSet();
    return ds->active() && !ds->isEmpty() ? ds : nullptr;
}

// No value means that the trimmed text was not accepted as an integer. Callers must test for it
// before using the code, since 0 is a valid result.
std::optional<int> intero(const QString& testo) { return CodiceIntero(testo.trimmed()); }

// Buttons of a panel in columns of eight, in the order they are made.
class ColonnePulsanti {
public:
    // The grid layout becomes the panel's own layout, so the panel owns both it and the buttons.
    // This helper can be a local variable.
    explicit ColonnePulsanti(QWidget* pannello) : pannello_(pannello), griglia_(new QGridLayout(pannello)) {}
    QGridLayout* griglia() const { return griglia_; }
    QPushButton* operator()(const QString& testo)
    {
        auto* b = new QPushButton(testo, pannello_);
        // Fills downwards, then to the right: button 0 is at row 0 of column 0, button 7 at row 7,
        // and button 8 starts column 1 at row 0.
        griglia_->addWidget(b, n_ % 8, n_ / 8);
        ++n_;
        return b;
    }

private:
    QWidget* pannello_;
    QGridLayout* griglia_;
    int n_ = 0;
};

} // namespace

// Accepts an optional minus, 1 to 13 digits and an optional comma with decimals. "1234,50" gives
// 1234.5, while "1.234,50", "+5" and ",5" are refused. On refusal valore keeps its previous
// content.
bool LeggiImportoSessione(const QString& testo, double& valore)
{
    static const QRegularExpression forma(QStringLiteral("^-?\\d{1,13}(,\\d+)?$"));
    const QString t = testo.trimmed();
    if (!forma.match(t).hasMatch()) return false;
    valore = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return true;
}

// ---------------------------------------------------------------- shared controls

TEditaScadFrameBase::TEditaScadFrameBase(QWidget* parent) : plat::Frame(parent)
{
    // The common controls live in this inner widget and the frame itself gets no layout here. Each
    // derived frame places the widget next to its own buttons.
    dettaglio_ = new QWidget(this);
    auto* g = new QGridLayout(dettaglio_);
    g->setContentsMargins(2, 2, 2, 2);
    int r = 0;
    // Puts a label and its field in the current row. r is captured by reference, so each ++r below
    // moves the following pairs down. A field with ampiezza 5 in column 0, like the notes, covers
    // columns 1 to 5.
    const auto coppia = [&](const QString& etichetta, QWidget* w, int colonna, int ampiezza = 1) {
        g->addWidget(new QLabel(etichetta, dettaglio_), r, colonna);
        g->addWidget(w, r, colonna + 1, 1, ampiezza);
    };
    EditCodice = campo(dettaglio_, true);
    EditDataDocumento = campo(dettaglio_, true);
    EditNDocumento = campo(dettaglio_, true);
    EditLineaDocumento = campo(dettaglio_, true);
    EditIDDocumento = campo(dettaglio_, true);
    coppia(QStringLiteral("Codice"), EditCodice, 0);
    coppia(QStringLiteral("Data doc."), EditDataDocumento, 2);
    coppia(QStringLiteral("N. doc."), EditNDocumento, 4);
    coppia(QStringLiteral("Linea"), EditLineaDocumento, 6);
    coppia(QStringLiteral("ID doc."), EditIDDocumento, 8);
    ++r;
    ButtonCodicePersona = new QPushButton(QStringLiteral("Cod. Cliente"), dettaglio_);
    EditCodicePersona = campo(dettaglio_, true);
    StaticRagSocPersona = statico(dettaglio_);
    StaticIndirizzoPersona = statico(dettaglio_);
    StaticCittaPersona = statico(dettaglio_);
    g->addWidget(ButtonCodicePersona, r, 0);
    g->addWidget(EditCodicePersona, r, 1);
    g->addWidget(StaticRagSocPersona, r, 2, 1, 3);
    g->addWidget(StaticIndirizzoPersona, r, 5, 1, 2);
    g->addWidget(StaticCittaPersona, r, 7, 1, 2);
    ++r;
    LabelClienteScadenzaAlternativo = new QLabel(QStringLiteral("CLI. SCAD. ALT.:"), dettaglio_);
    LabelClienteScadenzaAlternativo->setStyleSheet(QStringLiteral("background-color: yellow"));
    EditCodicePersonaAlternativo = campo(dettaglio_, true);
    g->addWidget(LabelClienteScadenzaAlternativo, r, 0);
    g->addWidget(EditCodicePersonaAlternativo, r, 1);
    // Both controls stay hidden until EditCodicePersonaAlternativoChange finds a reason to show
    // them.
    LabelClienteScadenzaAlternativo->hide();
    EditCodicePersonaAlternativo->hide();
    EditDataScadenza = new TEditData(dettaglio_);
    EditNRata = campo(dettaglio_, true);
    EditTotRate = campo(dettaglio_, false);
    EditImportoRata = campo(dettaglio_, false);
    EditImportoDoc = campo(dettaglio_, false);
    coppia(QStringLiteral("Data scad."), EditDataScadenza, 2);
    coppia(QStringLiteral("N. rata"), EditNRata, 4);
    coppia(QStringLiteral("Tot. rate"), EditTotRate, 6);
    ++r;
    coppia(QStringLiteral("Importo rata"), EditImportoRata, 0);
    coppia(QStringLiteral("Importo doc."), EditImportoDoc, 2);
    ++r;
    EditCodiceBanca = campo(dettaglio_, false);
    MemoDescrizioneBanca = new QPlainTextEdit(dettaglio_);
    MemoDescrizioneBanca->setMaximumHeight(40);
    coppia(QStringLiteral("Banca"), EditCodiceBanca, 0);
    g->addWidget(MemoDescrizioneBanca, r, 2, 1, 4);
    ++r;
    EditABI = campo(dettaglio_, false);
    EditCAB = campo(dettaglio_, false);
    EditContoCorrente = campo(dettaglio_, false);
    EditCIN = campo(dettaglio_, false);
    EditIBAN = campo(dettaglio_, false);
    coppia(QStringLiteral("ABI"), EditABI, 0);
    coppia(QStringLiteral("CAB"), EditCAB, 2);
    coppia(QStringLiteral("C/C"), EditContoCorrente, 4);
    coppia(QStringLiteral("CIN"), EditCIN, 6);
    coppia(QStringLiteral("IBAN"), EditIBAN, 8);
    ++r;
    EditPagamento = campo(dettaglio_, false);
    StaticPagamento = statico(dettaglio_);
    EditNsBanca = campo(dettaglio_, false);
    StaticNsBanca = statico(dettaglio_);
    coppia(QStringLiteral("Pagamento"), EditPagamento, 0);
    g->addWidget(StaticPagamento, r, 2, 1, 2);
    coppia(QStringLiteral("Cod. Ns. Banca"), EditNsBanca, 4);
    g->addWidget(StaticNsBanca, r, 6, 1, 3);
    ++r;
    MemoNote = new QPlainTextEdit(dettaglio_);
    MemoNote->setMaximumHeight(40);
    coppia(QStringLiteral("Note"), MemoNote, 0, 5);
    ++r;
    RadioTipoDocumento = new TGruppoScelte(QStringLiteral("Tipo doc."),
                                           {QStringLiteral("Fattura"), QStringLiteral("Nota di credito")},
                                           {QStringLiteral("0"), QStringLiteral("1")}, dettaglio_);
    RadioPagato = new TGruppoScelte(QStringLiteral("Pagato"),
                                    {QStringLiteral("Da pagare"), QStringLiteral("Pagato"), QStringLiteral("Insoluto"),
                                     QStringLiteral("Insoluto pagato")},
                                    {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                                    dettaglio_);
    CheckEmessaRichiestaPagamento = new QCheckBox(QStringLiteral("Emessa rich. pag."), dettaglio_);
    CheckRaggruppato = new QCheckBox(QStringLiteral("Raggruppato"), dettaglio_);
    EditCodiceIntRaggrupp = campo(dettaglio_, true);
    g->addWidget(RadioTipoDocumento, r, 0, 3, 2);
    g->addWidget(RadioPagato, r, 2, 3, 2);
    g->addWidget(CheckEmessaRichiestaPagamento, r, 4, 1, 2);
    g->addWidget(CheckRaggruppato, r + 1, 4);
    g->addWidget(EditCodiceIntRaggrupp, r + 1, 5);
    CheckContabilizzato = new QCheckBox(QStringLiteral("Contabilizzato"), dettaglio_);
    CheckContabInsoluto = new QCheckBox(QStringLiteral("Contab. insoluto"), dettaglio_);
    CheckContabPagIns = new QCheckBox(QStringLiteral("Contab. pag. insoluto"), dettaglio_);
    EditIDContabilizzato = campo(dettaglio_, true);
    EditIDContabInsoluto = campo(dettaglio_, true);
    EditIDContabPagIns = campo(dettaglio_, true);
    g->addWidget(new QLabel(QStringLiteral("ID P. Nota"), dettaglio_), r, 7);
    g->addWidget(CheckContabilizzato, r + 1, 6);
    g->addWidget(EditIDContabilizzato, r + 1, 7);
    g->addWidget(CheckContabInsoluto, r + 2, 6);
    g->addWidget(EditIDContabInsoluto, r + 2, 7);
    g->addWidget(CheckContabPagIns, r + 3, 6);
    g->addWidget(EditIDContabPagIns, r + 3, 7);
    // The posting block goes down to r + 3, one row below the radio groups, so the next free row
    // is four further on.
    r += 4;
    LabelIDGiroEffettoBanca = new QLabel(QStringLiteral("Giro effetto a banca"), dettaglio_);
    EditIDGiroEffettoBanca = campo(dettaglio_, true);
    g->addWidget(LabelIDGiroEffettoBanca, r, 6);
    g->addWidget(EditIDGiroEffettoBanca, r, 7);

    // Restarting a single-shot timer cancels its pending run. The lookup therefore takes place
    // once, 200 ms after the last change, and not at every character.
    for (QTimer* t : {&TimerPersona, &TimerNsBanca}) {
        t->setSingleShot(true);
        t->setInterval(200);
    }
    // No interval is set here because the two frames want different pauses: 200 ms in the view and
    // 1000 ms in the form.
    TimerPagamento.setSingleShot(true);
    connect(&TimerPersona, &QTimer::timeout, this, [this] { plat::runGuarded([this] { DecodificaPersona(); }); });
    connect(&TimerPagamento, &QTimer::timeout, this, [this] { plat::runGuarded([this] { DecodificaPagamento(); }); });
    connect(&TimerNsBanca, &QTimer::timeout, this, [this] { plat::runGuarded([this] { DecodificaNsBanca(); }); });
    // The old name is cleared at once, so during the pause it is not seen beside a different code.
    // textChanged also fires when the code sets the text, so loading a row starts the same lookup
    // as typing.
    connect(EditCodicePersona, &QLineEdit::textChanged, this, [this] {
        StaticRagSocPersona->clear();
        StaticIndirizzoPersona->clear();
        StaticCittaPersona->clear();
        TimerPersona.start();
    });
    connect(EditPagamento, &QLineEdit::textChanged, this, [this] {
        StaticPagamento->clear();
        TimerPagamento.start();
    });
    connect(EditNsBanca, &QLineEdit::textChanged, this, [this] {
        StaticNsBanca->clear();
        TimerNsBanca.start();
    });
    connect(EditCodicePersonaAlternativo, &QLineEdit::textChanged, this, [this] { EditCodicePersonaAlternativoChange(); });
}

// Fills two parallel lists, where the same index gives the code and the description of a payment
// type. They are emptied first, so a second call does not double them. Without a context they stay
// empty.
void TEditaScadFrameBase::caricaComune()
{
    CodiciTipoPagamento.clear();
    DescrizioniTipoPagamento.clear();
    TTabXForm* ctx = TabX ? *TabX : nullptr;
    if (!ctx) return;
    try {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM TIPIPAG ORDER BY DESCRIZIONE"));
        for (s.execQuery(); !s.eof(); s.next()) {
            // The codes are later found with an exact indexOf against trimmed text, so they have
            // to be trimmed here as well.
            CodiciTipoPagamento << s.field(0).asString().trimmed();
            DescrizioniTipoPagamento << s.field(1).asString().trimmed();
        }
        s.close();
    } catch (const plat::DbError&) {
        // A read that breaks off halfway is thrown away in both lists, which keeps them the same
        // length. The error is not reported: the payment types simply appear without descriptions.
        CodiciTipoPagamento.clear();
        DescrizioniTipoPagamento.clear();
    }
    // Only the exact text "1" turns the alternative customer code on.
    // EditCodicePersonaAlternativoChange and SettaPerEditazione rely on this being loaded before a
    // row is shown.
    CodPersAlternativoAbilitato = ctx->ValoreTabX(QStringLiteral("AbilitaCodPersAlternativo"), false) == QLatin1String("1");
}

// Clienti() chooses between the customer and the supplier lookup. The code is passed as text,
// unlike payments and banks, which need an integer. An unknown code leaves the labels blank, as
// the textChanged handler cleared them.
void TEditaScadFrameBase::DecodificaPersona()
{
    TimerPersona.stop();
    TDataModuleScadPagF* dm = modulo();
    const QString codice = EditCodicePersona->text().trimmed();
    if (!dm || codice.isEmpty()) return;
    QString ragSoc, indirizzo, citta;
    if (Clienti()) {
        TCliente c;
        if (!dm->DecodificaCliente(codice, c)) return;
        ragSoc = c.RAGSOC, indirizzo = c.INDIRIZZO, citta = c.CITTA;
    } else {
        TFornitore f;
        if (!dm->DecodificaFornitore(codice, f)) return;
        ragSoc = f.RAGSOC, indirizzo = f.INDIRIZZO, citta = f.CITTA;
    }
    StaticRagSocPersona->setText(ragSoc);
    StaticIndirizzoPersona->setText(indirizzo);
    StaticCittaPersona->setText(citta);
}

// Sets the description and nothing else. The payment type is proposed by AgganciaPagamento, when
// the user leaves the field or picks from the search.
void TEditaScadFrameBase::DecodificaPagamento()
{
    TimerPagamento.stop();
    TDataModuleScadPagF* dm = modulo();
    const std::optional<int> codice = intero(EditPagamento->text());
    if (!dm || !codice) return;
    TPagamento p;
    if (dm->DecodificaPagamento(*codice, p)) StaticPagamento->setText(p.DESCRIZIONE);
}

// Runs from the timer and also directly from ButtonNsBancaClick. Stopping the timer first prevents
// a second lookup of the same code.
void TEditaScadFrameBase::DecodificaNsBanca()
{
    TimerNsBanca.stop();
    TDataModuleScadPagF* dm = modulo();
    const std::optional<int> codice = intero(EditNsBanca->text());
    if (!dm || !codice) return;
    TBanca b;
    if (dm->DecodificaBanca(*codice, b)) StaticNsBanca->setText(b.DESCRIZIONE);
}

// Shown when three conditions hold together: the setting is on, a code is present, and the frame
// works on customers. Emptying the text hides both controls again.
void TEditaScadFrameBase::EditCodicePersonaAlternativoChange()
{
    const bool mostra = CodPersAlternativoAbilitato && !EditCodicePersonaAlternativo->text().isEmpty() && Clienti();
    LabelClienteScadenzaAlternativo->setVisible(mostra);
    EditCodicePersonaAlternativo->setVisible(mostra);
}

// Copies a row into the controls; a null ds blanks the texts and clears the check boxes.
// sceltaSenzaRiga is the radio choice in that case: -1 for none in the view, 0 in the form. The
// form asks for unformatted amounts because Memorizza parses them back, and LeggiImportoSessione
// refuses a grouped 1.234,50.
void TEditaScadFrameBase::mostraValori(plat::Dataset* ds, bool importiFormattati, int sceltaSenzaRiga)
{
    const auto t = [&](const char* nome) { return ds ? testoCampo(*ds, nome) : QString(); };
    const auto i = [&](const char* nome) { return ds ? interoCampo(*ds, nome) : 0; };
    const std::pair<QLineEdit*, const char*> testi[] = {
        {EditCodice, "CODICEINTERNO"},          {EditDataDocumento, "DATADOCUMENTO"},
        {EditNDocumento, "NUMERODOCUMENTO"},    {EditLineaDocumento, "LINEADOCUMENTO"},
        {EditIDDocumento, "IDDOCUMENTO"},       {EditCodicePersona, "CODICEPERSONA"},
        {EditDataScadenza, "DATASCADENZA"},     {EditNRata, "NUMERORATA"},
        {EditTotRate, "TOTALERATE"},            {EditCodiceBanca, "CODICEBANCAAPPOGGIO"},
        {EditABI, "CODICEBANCAABI"},            {EditCAB, "CODICESPORTELLOCAB"},
        {EditContoCorrente, "NCONTOCORRENTE"},  {EditCIN, "CIN"},
        {EditIBAN, "CODICEIBAN"},               {EditPagamento, "CODICEPAGAMENTO"},
        {EditNsBanca, "CODICENSBANCA"},         {EditCodiceIntRaggrupp, "CODICEINTRAGGRUPP"},
        {EditIDContabilizzato, "ID_CONTABILIZZATO"}, {EditIDContabInsoluto, "ID_CONTABILIZZATO_INS"},
        {EditIDContabPagIns, "ID_CONTABILIZZATO_PAGINS"}};
    // These assignments raise textChanged wherever the text differs, so the delayed lookups of
    // party, payment and bank follow from here without being called.
    for (const auto& [campo, colonna] : testi) campo->setText(t(colonna));
    // The test for blank text does two jobs. It keeps a NULL amount blank instead of formatting it
    // as zero, and it keeps ds from being dereferenced when there is no row, since t() then gives
    // an empty string.
    for (const auto& [campo, colonna] : {std::pair{EditImportoRata, "IMPORTORATA"}, std::pair{EditImportoDoc, "IMPORTODOCUMENTO"}})
        campo->setText(importiFormattati && !t(colonna).isEmpty()
                           ? FormattaImporto(ds->fieldByName(QLatin1String(colonna)).asFloat())
                           : t(colonna));
    MemoDescrizioneBanca->setPlainText(t("DESCRIZIONEBANCA"));
    MemoNote->setPlainText(t("NOTE"));
    // Any value other than 1 is shown as an invoice, so NULL and 3 both select option 0.
    RadioTipoDocumento->SetItemIndex(ds ? (i("TIPODOC") == 1 ? 1 : 0) : sceltaSenzaRiga);
    // The stored number is used directly as the position of the option. The order of the options
    // in RadioPagato is therefore part of the data format: 2 has to remain Insoluto.
    RadioPagato->SetItemIndex(ds ? i("PAGATO") : sceltaSenzaRiga);
    const std::pair<QCheckBox*, const char*> segni[] = {
        {CheckEmessaRichiestaPagamento, "EMESSARICHIESTAPAGAMENTO"}, {CheckRaggruppato, "RAGGRUPPATO"},
        {CheckContabilizzato, "CONTABILIZZATO"}, {CheckContabInsoluto, "CONTABILIZZATO_INS"},
        {CheckContabPagIns, "CONTABILIZZATO_PAGINS"}};
    for (const auto& [segno, colonna] : segni) segno->setChecked(i(colonna) == 1);
    // Filled for customers alone. TimerCodiceTimer likewise reads this column from SCADCLI and
    // puts a NULL in its place for suppliers.
    EditIDGiroEffettoBanca->setText(TipoPersona == 0 ? t("ID_GIRO_EFFETTO_A_BANCA") : QString());
}

// ---------------------------------------------------------------- the view of a row

TEditaScadEdit1Frame::TEditaScadEdit1Frame(QWidget* parent) : TEditaScadFrameBase(parent)
{
    setObjectName(QStringLiteral("FrameEditaScadEdit1"));
    // Reaches the line edits that the base constructor has already made, whatever flag they were
    // given there. EditTipoPagamento is created further down and gets its read-only state by
    // itself.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->setReadOnly(true);
    MemoDescrizioneBanca->setReadOnly(true);
    MemoNote->setReadOnly(true);
    RadioTipoDocumento->SetSolaLettura(true);
    RadioPagato->SetSolaLettura(true);
    // Shown, never changed by the user.
    for (QCheckBox* c : findChildren<QCheckBox*>()) {
        // The boxes are not disabled, so they keep their normal look. Mouse events pass through
        // them, and without focus the keyboard cannot toggle them.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
    }
    auto* g = static_cast<QGridLayout*>(dettaglio_->layout());
    EditTipoPagamento = campo(dettaglio_, true);
    StaticTipoPagamento = statico(dettaglio_);
    // Takes the first row below the base's controls, so rows added in the base do not collide with
    // this one. The cast above relies on the base giving dettaglio_ a grid layout.
    const int r = g->rowCount();
    g->addWidget(new QLabel(QStringLiteral("Tipo pag."), dettaglio_), r, 0);
    g->addWidget(EditTipoPagamento, r, 1);
    g->addWidget(StaticTipoPagamento, r, 2, 1, 3);

    auto* pulsanti = new QWidget(this);
    ColonnePulsanti pulsante(pulsanti);
    pulsante.griglia()->setContentsMargins(2, 2, 2, 2);
    ButtonEdit = pulsante(QStringLiteral("Edit &X"));
    ButtonEditaBanche = pulsante(QStringLiteral("Edita banche"));
    ButtonRaggruppa = pulsante(QStringLiteral("Raggr&uppa"));
    ButtonRagruppaTutto = pulsante(QStringLiteral("Ragruppa tutto"));
    ButtonTuttoRichiesta = pulsante(QStringLiteral("Segna tutto Em.&Rich."));
    ButtonTuttoPagato = pulsante(QStringLiteral("S&egna tutto Pagato"));
    ButtonContabilizzaPagato = pulsante(QStringLiteral("&Contab.tutto il pag."));
    ButtonSegnaScadPagata = pulsante(QStringLiteral("Segna scad. pagata"));
    ButtonSegnaInsoluto = pulsante(QStringLiteral("Segna Insoluto"));
    ButtonContabilizzaInsoluto = pulsante(QStringLiteral("Contabilizza Insoluto"));
    ButtonSegnaPagInsoluto = pulsante(QStringLiteral("Segna pag. insoluto"));
    ButtonContabPagInsoluto = pulsante(QStringLiteral("Contab. pag. insoluto"));
    ButtonProponiNsBanca = pulsante(QStringLiteral("Proponi Ns. Banca"));
    ButtonGiroEffettiBanca = pulsante(QStringLiteral("Giro effetti a banca"));
    ButtonContabilizzaDistinta = pulsante(QStringLiteral("Contabilizza Distinta"));
    ButtonChiudi = pulsante(QStringLiteral("&Chiudi"));
    // Inizializza shows it again when the frame works on the archive.
    ButtonContabilizzaDistinta->hide();
    LabelTotScad = new QLabel(pulsanti);
    // Sixteen buttons fill rows 0 to 7 of two columns, so row 8 is the first free one. A
    // seventeenth button would open a third column and leave this label where it is.
    pulsante.griglia()->addWidget(LabelTotScad, 8, 0, 1, 2);

    PanelStatusCorrente = new QWidget(this);
    auto* gs = new QGridLayout(PanelStatusCorrente);
    gs->addWidget(new QLabel(QStringLiteral("     STATI CORRENTI     "), PanelStatusCorrente), 0, 0, 1, 2);
    int s = 1;
    // Adds a caption and an empty value label, moves s to the next row and returns the value
    // label. Counting starts from 1 because row 0 holds the title.
    const auto stato = [&](const QString& testo) {
        gs->addWidget(new QLabel(testo, PanelStatusCorrente), s, 0);
        auto* l = new QLabel(PanelStatusCorrente);
        gs->addWidget(l, s++, 1);
        return l;
    };
    LabelEmessaRichiestaPagamento = stato(QStringLiteral("Emessa rich. pag.:"));
    LabelPagato = stato(QStringLiteral("Pagato:"));
    LabelContabilizzato = stato(QStringLiteral("Contabilizzato:"));
    LabelGiroEffettoBanca = stato(QStringLiteral("Giro eff. a banca:"));
    PanelStatusCorrente->hide();

    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(dettaglio_, 1);
    l->addWidget(PanelStatusCorrente);
    l->addWidget(pulsanti);

    TimerCodice.setSingleShot(true);
    TimerCodice.setInterval(200);
    connect(&TimerCodice, &QTimer::timeout, this, [this] { plat::runGuarded([this] { TimerCodiceTimer(); }); });
    // Storico is tested when the text changes, not when the connection is made, so it may be set
    // after construction.
    connect(EditCodice, &QLineEdit::textChanged, this, [this] {
        if (Storico) TimerCodice.start();
    });
    TimerPagamento.setInterval(200);
    // The description comes from the lists already in memory, with no query and no pause. A code
    // that is not in the list clears it.
    connect(EditTipoPagamento, &QLineEdit::textChanged, this, [this] {
        const int i = CodiciTipoPagamento.indexOf(EditTipoPagamento->text().trimmed());
        StaticTipoPagamento->setText(i >= 0 ? DescrizioniTipoPagamento.value(i) : QString());
    });
}

// Meant to run once per frame: each call connects the data source again, and after a second call
// every change would run MostraRiga twice.
void TEditaScadEdit1Frame::Inizializza()
{
    caricaComune();
    const bool clienti = TipoPersona == 0;
    ButtonCodicePersona->setText(clienti ? QStringLiteral("Cod. Cliente") : QStringLiteral("Cod. Fornitore"));
    // The four functions on unpaid instalments are offered for customers and hidden for suppliers,
    // like the bank transfer controls below.
    for (QPushButton* b : {ButtonSegnaInsoluto, ButtonContabilizzaInsoluto, ButtonSegnaPagInsoluto, ButtonContabPagInsoluto})
        b->setVisible(clienti);
    LabelIDGiroEffettoBanca->setVisible(clienti);
    EditIDGiroEffettoBanca->setVisible(clienti);
    ButtonGiroEffettiBanca->setVisible(clienti);
    // In archive mode the buttons that edit, group or mark single rows are disabled, and the panel
    // with the current states appears. AbilitaControlli respects this by leaving those buttons
    // alone when Storico is set.
    if (Storico) {
        for (QPushButton* b : {ButtonEdit, ButtonEditaBanche, ButtonRaggruppa, ButtonRagruppaTutto, ButtonSegnaInsoluto,
                               ButtonContabilizzaInsoluto, ButtonSegnaPagInsoluto, ButtonContabPagInsoluto,
                               ButtonSegnaScadPagata, ButtonProponiNsBanca})
            b->setEnabled(false);
        ButtonContabilizzaDistinta->show();
        PanelStatusCorrente->show();
    }
    // Both signals are needed: one reports changed data on the same row, the other a move to a
    // different row. Without a source the frame is never filled from here.
    if (SourceEditaScad) {
        connect(SourceEditaScad, &plat::DataSource::dataChanged, this, [this] { MostraRiga(); });
        connect(SourceEditaScad, &plat::DataSource::scrolled, this, [this] { MostraRiga(); });
    }
}

// In archive mode only the last two buttons follow abilita. Enabling the others would undo what
// Inizializza has disabled.
void TEditaScadEdit1Frame::AbilitaControlli(bool abilita)
{
    if (!Storico) {
        for (QPushButton* b : {ButtonEdit, ButtonRaggruppa, ButtonTuttoRichiesta, ButtonTuttoPagato, ButtonContabilizzaPagato,
                               ButtonSegnaInsoluto, ButtonContabilizzaInsoluto, ButtonSegnaPagInsoluto,
                               ButtonContabPagInsoluto, ButtonSegnaScadPagata})
            b->setEnabled(abilita);
        if (TipoPersona == 0) ButtonGiroEffettiBanca->setEnabled(abilita);
    }
    ButtonContabilizzaDistinta->setEnabled(abilita);
    ButtonChiudi->setEnabled(abilita);
}

// Counts in the database by wrapping the SQL of the list: "SELECT ... WHERE X" becomes "SELECT
// COUNT(*) FROM (SELECT ... WHERE X) T$". The total does not depend on how many rows have been
// loaded. With no source, a dataset of another type or an empty SQL text, the label shows zero.
void TEditaScadEdit1Frame::SettaTotScadenze()
{
    qint64 n = 0;
    auto* q = SourceEditaScad ? qobject_cast<plat::Query*>(SourceEditaScad->dataSet()) : nullptr;
    if (q && !q->sql().trimmed().isEmpty()) {
        // The count runs on the transaction of the list itself, so it includes changes that are
        // still uncommitted there. If the transaction has to be started, it is left running.
        plat::Transaction* tr = q->transaction();
        if (!tr->inTransaction()) tr->start();
        plat::Statement s(q->database(), tr);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM (%1) T$").arg(q->sql()));
        // The wrapped text holds the same named parameters as the list, and each one needs its
        // value copied before the statement runs.
        for (const QString& p : q->paramNames()) s.setParam(p, q->param(p));
        s.execQuery();
        n = s.field(0).asInt64();
        s.close();
    }
    LabelTotScad->setText(QStringLiteral("Tot. Scad.: ") + FormattaNumeroFormato(QStringLiteral("###,##0"), double(n)));
    // Draws the new total at once, without waiting for the event loop to get its turn.
    LabelTotScad->repaint();
}

// Changes the caption alone; whoever switches the mode has to switch the action behind the button
// as well.
void TEditaScadEdit1Frame::SettaModoGiroEffetti(bool giro)
{
    ButtonContabilizzaPagato->setText(giro ? QStringLiteral("&Contab.tutto emesso") : QStringLiteral("&Contab.tutto il pag."));
}

// Runs at each move or change of the source. The payment type is set apart from the rest because
// its field belongs to this frame and not to the base.
void TEditaScadEdit1Frame::MostraRiga()
{
    plat::Dataset* ds = riga(SourceEditaScad);
    mostraValori(ds, true, -1);
    EditTipoPagamento->setText(ds ? testoCampo(*ds, "TIPOPAGAMENTO") : QString());
}

// In archive mode, reads the state of the displayed instalment from SCADCLI or SCADFOR, looked up
// by its code. The pause of TimerCodice avoids a query for each row when the user scrolls quickly.
void TEditaScadEdit1Frame::TimerCodiceTimer()
{
    TimerCodice.stop();
    if (!Storico) return;
    QLabel* etichette[] = {LabelEmessaRichiestaPagamento, LabelPagato, LabelContabilizzato, LabelGiroEffettoBanca};
    // Cleared before any early return, so the states of the previous instalment do not stay beside
    // a new code.
    for (QLabel* l : etichette) l->clear();
    const std::optional<int> codice = intero(EditCodice->text());
    TTabXForm* ctx = TabX ? *TabX : nullptr;
    if (!codice || !ctx) return;
    const bool clienti = TipoPersona == 0;
    try {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        // Suppliers get a NULL integer as the fourth column, so the positions read below are the
        // same for both tables and the last state comes out as NO.
        s.setSql(QStringLiteral("SELECT EMESSARICHIESTAPAGAMENTO, PAGATO, CONTABILIZZATO, %1 FROM %2 WHERE CODICEINTERNO = :CODICE")
                     .arg(clienti ? QStringLiteral("ID_GIRO_EFFETTO_A_BANCA") : QStringLiteral("CAST(NULL AS INTEGER)"),
                          clienti ? QStringLiteral("SCADCLI") : QStringLiteral("SCADFOR")));
        s.setParam(QStringLiteral("CODICE"), *codice);
        s.execQuery();
        // An instalment that is not found leaves the labels blank, which differs from NO: blank
        // means no answer.
        if (!s.eof()) {
            const auto n = [&](int c) { return s.field(c).isNull() ? 0 : s.field(c).asInt64(); };
            LabelEmessaRichiestaPagamento->setText(n(0) == 1 ? kSi : kNo);
            // States 1 and 3 count as paid, since 3 is an unpaid instalment settled later. State
            // 2, still unpaid, gives NO.
            LabelPagato->setText(n(1) == 1 || n(1) == 3 ? kSi : kNo);
            LabelContabilizzato->setText(n(2) == 1 ? kSi : kNo);
            LabelGiroEffettoBanca->setText(n(3) > 0 ? kSi : kNo);
        }
        s.close();
    } catch (const plat::DbError&) {
        // A failure during the read blanks all four labels, so a half-filled panel is not left on
        // screen.
        for (QLabel* l : etichette) l->clear();
    }
}

// ---------------------------------------------------------------- the form of a row

TEditaScadEdit2Frame::TEditaScadEdit2Frame(QWidget* parent) : TEditaScadFrameBase(parent)
{
    setObjectName(QStringLiteral("FrameEditaScadEdit2"));
    // These are second names for the edits made by the base, not further controls. Memorizza reads
    // the posting IDs through them.
    EditContabilizzato = EditIDContabilizzato;
    EditContabInsoluto = EditIDContabInsoluto;
    EditContabPagIns = EditIDContabPagIns;
    // The identity of the row, its group and the posting IDs cannot be typed. Memorizza still
    // reads them back from these fields, so their text has to stay what mostraValori put there.
    for (QLineEdit* e : {EditCodice, EditCodicePersona, EditNRata, EditDataDocumento, EditNDocumento, EditLineaDocumento,
                         EditIDDocumento, EditCodiceIntRaggrupp, EditIDContabilizzato, EditIDContabInsoluto,
                         EditIDContabPagIns, EditIDGiroEffettoBanca})
        e->setReadOnly(true);
    ButtonCodicePersona->setText(QStringLiteral("Cod. &Cliente"));
    auto* g = static_cast<QGridLayout*>(dettaglio_->layout());
    const int r = g->rowCount();
    ComboTipoPagamento = new QComboBox(dettaglio_);
    g->addWidget(new QLabel(QStringLiteral("Tipo pag."), dettaglio_), r, 0);
    g->addWidget(ComboTipoPagamento, r, 1, 1, 3);
    // The payment state and the posting flags are shown, never changed here.
    PanelPagato = RadioPagato;
    PanelContabilizzato = new QWidget(dettaglio_);
    PanelContabilizzato->hide();
    // Disabled boxes keep their state, and Memorizza writes that state back unchanged.
    for (QCheckBox* c : {CheckContabilizzato, CheckContabInsoluto, CheckContabPagIns}) c->setEnabled(false);

    auto* pulsanti = new QWidget(this);
    ColonnePulsanti pulsante(pulsanti);
    ButtonBanca = pulsante(QStringLiteral("Banca"));
    ButtonPagamento = pulsante(QStringLiteral("Pagamento"));
    ButtonNsBanca = pulsante(QStringLiteral("Ns. Banca"));
    ButtonIBAN = pulsante(QStringLiteral("IBAN"));
    ButtonMemorizza = pulsante(QStringLiteral("&Memorizza"));
    ButtonAnnulla = pulsante(QStringLiteral("&Annulla"));
    // The caption buttons move the focus to their field.
    const auto didascalia = [&](const QString& testo, QWidget* campo) {
        auto* b = new QPushButton(testo, this);
        b->hide();
        // The field serves as the context object, so the connection ends with it. The pointer is
        // copied into the lambda because the parameter is gone when the click arrives.
        connect(b, &QPushButton::clicked, campo, [campo] { campo->setFocus(); });
        return b;
    };
    ButtonDataScadenza = didascalia(QStringLiteral("Data scadenza"), EditDataScadenza);
    ButtonTotRate = didascalia(QStringLiteral("Tot.rate"), EditTotRate);
    ButtonImportoRata = didascalia(QStringLiteral("Importo rata"), EditImportoRata);
    ButtonImportoDoc = didascalia(QStringLiteral("Importo doc."), EditImportoDoc);
    ButtonABI = didascalia(QStringLiteral("ABI"), EditABI);
    ButtonCAB = didascalia(QStringLiteral("CAB"), EditCAB);
    ButtonCIN = didascalia(QStringLiteral("CIN"), EditCIN);
    ButtonContoCorrente = didascalia(QStringLiteral("C/C"), EditContoCorrente);
    ButtonTipoPagamento = didascalia(QStringLiteral("Tipo pagamento"), ComboTipoPagamento);
    ButtonNote = didascalia(QStringLiteral("Note"), MemoNote);

    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(dettaglio_, 1);
    l->addWidget(pulsanti);

    // The payment term's timer runs with a longer pause, from the start.
    TimerPagamento.setInterval(1000);
    TimerPagamento.start();
    connect(ButtonBanca, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonBancaClick(); }); });
    connect(ButtonPagamento, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonPagamentoClick(); }); });
    connect(ButtonNsBanca, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonNsBancaClick(); }); });
    connect(ButtonIBAN, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonIBANClick(); }); });
    // The filter watches focus on these four fields. Bank and payment use both entry and exit, the
    // other two only the exit.
    for (QWidget* w : std::initializer_list<QWidget*>{EditCodiceBanca, EditPagamento, EditNsBanca, EditIBAN})
        w->installEventFilter(this);
}

// caricaComune has to come first, since the combo is filled from its list. The items keep the
// order of that list, so a combo index is also an index into CodiciTipoPagamento.
void TEditaScadEdit2Frame::Inizializza()
{
    caricaComune();
    ComboTipoPagamento->clear();
    ComboTipoPagamento->addItems(DescrizioniTipoPagamento);
    // Adding items to an empty combo selects the first one. Clearing the selection keeps an
    // untouched form from saving a payment type nobody chose.
    ComboTipoPagamento->setCurrentIndex(-1);
    ButtonCodicePersona->setText(Clienti() ? QStringLiteral("Cod. &Cliente") : QStringLiteral("Cod. &Fornitore"));
    PanelPagato->setEnabled(false);
    PanelContabilizzato->setEnabled(false);
    LabelIDGiroEffettoBanca->setVisible(TipoPersona == 0);
    EditIDGiroEffettoBanca->setVisible(TipoPersona == 0);
}

void TEditaScadEdit2Frame::AbilitaControlli(bool abilita)
{
    ButtonMemorizza->setEnabled(abilita);
    ButtonAnnulla->setEnabled(abilita);
}

// Loads the current row for editing. The form does not follow the data source by itself, so this
// has to be called each time a different row is to be edited. Without a row the form is blank with
// the first radio options selected.
void TEditaScadEdit2Frame::SettaPerEditazione()
{
    plat::Dataset* ds = riga(SourceEditaScad);
    const auto t = [&](const char* nome) { return ds ? testoCampo(*ds, nome) : QString(); };
    mostraValori(ds, false, 0);
    // Read for customers with the setting on; in the other cases it is emptied, which also keeps
    // the two controls hidden.
    EditCodicePersonaAlternativo->setText(Clienti() && CodPersAlternativoAbilitato ? t("CODICEPERSONAALTERNATIVO") : QString());
    // An unknown or missing type gives -1, no selection, and AgganciaPagamento may then fill it in
    // from the payment term.
    ComboTipoPagamento->setCurrentIndex(CodiciTipoPagamento.indexOf(t("TIPOPAGAMENTO")));
    // Records the loaded codes as already seen. Leaving the fields untouched then causes no lookup
    // and no filling of other fields.
    ingressoBanca_ = EditCodiceBanca->text();
    ingressoPagamento_ = EditPagamento->text();
}

namespace {

// A refused value: told, its control focused.
bool rifiuta(QWidget* controllo, const QString& testo)
{
    // The message comes first because its window takes the focus; set earlier, the focus on the
    // field could be lost again.
    Avviso(testo);
    controllo->setFocus();
    return false;
}

// The text is cut to lunghezza first and passed through ApiceAcuto afterwards; with the default of
// -1 nothing is cut. An empty result becomes an unset value. With length 1, "AB" is stored as "A".
QVariant testoONull(const QString& t, int lunghezza = -1)
{
    const QString v = ApiceAcuto(lunghezza > 0 ? t.left(lunghezza) : t);
    return v.isEmpty() ? QVariant() : QVariant(v);
}

} // namespace

// Checks the fields in a fixed order and stops at the first refusal with false, before anything is
// written. False also comes back when the data module or the context is missing. A failed write is
// thrown as ErroreContabilita, so callers have to handle both outcomes; true means the update was
// confirmed.
bool TEditaScadEdit2Frame::Memorizza(const QString& sessione, const QString& codiceInterno)
{
    // Moving the focus on makes the current field lose it, so its exit handler runs before the
    // values are read. Otherwise bank details proposed by uscitaCodice would be missing when
    // saving comes straight from that field.
    if (QWidget* f = focusWidget(); f && isAncestorOf(f)) focusNextChild();
    TDataModuleScadPagF* dm = modulo();
    TTabXForm* ctx = TabX ? *TabX : nullptr;
    if (!dm || !ctx) return false;
    const auto vuoto = [](const QLineEdit* e) { return e->text().trimmed().isEmpty(); };

    // Each value stays unset while its field is blank, so a blank field is saved as no value and
    // not as zero or an empty text.
    QVariant dataScadenza, totRate, importoRata, importoDoc, banca, pagamento, nsBanca, idCont, idIns, idPagIns;
    if (!vuoto(EditDataScadenza)) {
        const QDate d = TestoInData(EditDataScadenza->text().trimmed());
        if (!DataImpostata(d)) return rifiuta(EditDataScadenza, QStringLiteral("Attenzione: impostare una data valida per Data scadenza"));
        dataScadenza = d;
    }
    if (!vuoto(EditTotRate)) {
        const std::optional<int> n = intero(EditTotRate->text());
        if (!n) return rifiuta(EditTotRate, QStringLiteral("Attenzione: impostare un numero intero valido per Tot.rate"));
        totRate = *n;
    }
    double v = 0;
    // v serves both amounts. It is copied only after a successful parse, so an old content is not
    // carried over.
    if (!vuoto(EditImportoRata)) {
        if (!LeggiImportoSessione(EditImportoRata->text(), v))
            return rifiuta(EditImportoRata, QStringLiteral("Attenzione: impostare un numero decimale valido per Importo rata"));
        importoRata = v;
    }
    if (!vuoto(EditImportoDoc)) {
        if (!LeggiImportoSessione(EditImportoDoc->text(), v))
            return rifiuta(EditImportoDoc, QStringLiteral("Attenzione: impostare un numero decimale valido per Importo doc."));
        importoDoc = v;
    }
    // A code of 0 stands for none, as the instalments store it.
    TBanca b;
    if (!vuoto(EditCodiceBanca)) {
        const std::optional<int> n = intero(EditCodiceBanca->text());
        if (!n) return rifiuta(EditCodiceBanca, QStringLiteral("Attenzione: impostare un codice valido per Banca"));
        // Code 0 skips the lookup and is stored as 0, whereas a blank field stores no value. The
        // bank loaded into b serves merely to prove that the code exists.
        if (*n != 0 && !dm->DecodificaBanca(*n, b)) return rifiuta(EditCodiceBanca, QStringLiteral("Attenzione: la banca impostata non esiste"));
        banca = *n;
    }
    // Only checked at this point. The text itself is read again from the field when the values are
    // put together.
    if (!vuoto(EditIBAN)) {
        QString messaggio;
        if (!VerificaIban(EditIBAN->text().trimmed(), messaggio)) return rifiuta(EditIBAN, messaggio);
    }
    if (!vuoto(EditPagamento)) {
        const std::optional<int> n = intero(EditPagamento->text());
        if (!n) return rifiuta(EditPagamento, QStringLiteral("Attenzione: impostare un codice valido per Pagamento"));
        TPagamento p;
        if (*n != 0 && !dm->DecodificaPagamento(*n, p))
            return rifiuta(EditPagamento, QStringLiteral("Attenzione: il pagamento impostato non esiste"));
        pagamento = *n;
    }
    if (!vuoto(EditNsBanca)) {
        const std::optional<int> n = intero(EditNsBanca->text());
        if (!n) return rifiuta(EditNsBanca, QStringLiteral("Attenzione: impostare un codice valido per Cod. Ns. Banca"));
        if (*n != 0 && !dm->DecodificaBanca(*n, b)) return rifiuta(EditNsBanca, QStringLiteral("Attenzione: la ns. banca impostata non esiste"));
        nsBanca = *n;
    }
    // A grouped instalment cannot carry state 1, Pagato. The other payment states are not refused
    // here.
    if (CheckRaggruppato->isChecked() && RadioPagato->ItemIndex() == 1)
        return rifiuta(RadioPagato, QStringLiteral(
                                        "Attenzione: non è ammesso settare pagata una scadenza che fa parte di un raggruppamento"));
    // Ties each posting ID to the variable that receives it and to its message, so one loop
    // handles all three. The pointers refer to locals of this call.
    const struct {
        QLineEdit* edit;
        QVariant* valore;
        const char* messaggio;
    } id[] = {
        {EditContabilizzato, &idCont, "Attenzione: ID PNOTA registrazione di contabilizzazione non valido"},
        {EditContabInsoluto, &idIns, "Attenzione: ID PNOTA registrazione di contabilizzazione insoluto non valido"},
        {EditContabPagIns, &idPagIns, "Attenzione: ID PNOTA registrazione di contabilizzazione pagamento insoluto non valido"},
    };
    for (const auto& x : id) {
        if (vuoto(x.edit)) continue;
        const std::optional<int> n = intero(x.edit->text());
        if (!n) return rifiuta(x.edit, QString::fromUtf8(x.messaggio));
        *x.valore = *n;
    }
    // The flag is off but a group code remains, so the user decides. Answering no saves the code
    // as it is. This has to precede the building of the values, which reads the group code from
    // the field.
    if (!CheckRaggruppato->isChecked()) {
        const std::optional<int> gruppo = intero(EditCodiceIntRaggrupp->text());
        if (gruppo && *gruppo > 0 &&
            Conferma(QStringLiteral("Il flag raggruppato risulta deselezionato.\nPosso eliminare il valore in codice "
                                    "raggruppamento?")))
            EditCodiceIntRaggrupp->clear();
    }

    // For fields that are read only: text that is not an integer is saved as no value, without a
    // message, because the user could not correct it.
    const auto interoONull = [&](const QLineEdit* e) -> QVariant {
        const std::optional<int> n = intero(e->text());
        return n ? QVariant(*n) : QVariant();
    };
    const QDate dataDoc = TestoInData(EditDataDocumento->text().trimmed());
    // The index is checked against the list further down, so -1 for no selection becomes a missing
    // payment type.
    const int tipoPag = ComboTipoPagamento->currentIndex();
    // Each name serves both as column and as parameter of the update. Texts beyond their limit are
    // cut without notice, for instance the document number after 15 characters. A payment state
    // with no option selected is -1 and is raised to 0.
    ParametriSql valori{
        {QStringLiteral("DATADOCUMENTO"), DataImpostata(dataDoc) ? QVariant(dataDoc) : QVariant()},
        {QStringLiteral("NUMERODOCUMENTO"), testoONull(EditNDocumento->text(), 15)},
        {QStringLiteral("LINEADOCUMENTO"), testoONull(EditLineaDocumento->text(), 8)},
        {QStringLiteral("NUMERORATA"), interoONull(EditNRata)},
        {QStringLiteral("IDDOCUMENTO"), interoONull(EditIDDocumento)},
        {QStringLiteral("TOTALERATE"), totRate},
        {QStringLiteral("DATASCADENZA"), dataScadenza},
        {QStringLiteral("CODICEPAGAMENTO"), pagamento},
        {QStringLiteral("TIPOPAGAMENTO"),
         tipoPag >= 0 && tipoPag < CodiciTipoPagamento.size() ? QVariant(CodiciTipoPagamento[tipoPag].toInt()) : QVariant()},
        {QStringLiteral("IMPORTORATA"), importoRata},
        {QStringLiteral("IMPORTODOCUMENTO"), importoDoc},
        {QStringLiteral("CODICEBANCAAPPOGGIO"), banca},
        {QStringLiteral("DESCRIZIONEBANCA"), testoONull(MemoDescrizioneBanca->toPlainText(), 55)},
        {QStringLiteral("CODICEBANCAABI"), testoONull(EditABI->text(), 5)},
        {QStringLiteral("CODICESPORTELLOCAB"), testoONull(EditCAB->text(), 5)},
        {QStringLiteral("NCONTOCORRENTE"), testoONull(EditContoCorrente->text(), 12)},
        {QStringLiteral("NOTE"), testoONull(MemoNote->toPlainText())},
        {QStringLiteral("EMESSARICHIESTAPAGAMENTO"), CheckEmessaRichiestaPagamento->isChecked() ? 1 : 0},
        {QStringLiteral("PAGATO"), std::max(0, RadioPagato->ItemIndex())},
        {QStringLiteral("CODICENSBANCA"), nsBanca},
        {QStringLiteral("CONTABILIZZATO"), CheckContabilizzato->isChecked() ? 1 : 0},
        {QStringLiteral("ID_CONTABILIZZATO"), idCont},
        {QStringLiteral("CONTABILIZZATO_INS"), CheckContabInsoluto->isChecked() ? 1 : 0},
        {QStringLiteral("ID_CONTABILIZZATO_INS"), idIns},
        {QStringLiteral("CONTABILIZZATO_PAGINS"), CheckContabPagIns->isChecked() ? 1 : 0},
        {QStringLiteral("ID_CONTABILIZZATO_PAGINS"), idPagIns},
        {QStringLiteral("TIPODOC"), RadioTipoDocumento->ItemIndex() == 1 ? 1 : 0},
        {QStringLiteral("RAGGRUPPATO"), CheckRaggruppato->isChecked() ? 1 : 0},
        {QStringLiteral("CODICEINTRAGGRUPP"), interoONull(EditCodiceIntRaggrupp)},
        {QStringLiteral("CIN"), testoONull(EditCIN->text(), 1)},
        {QStringLiteral("CODICEIBAN"), testoONull(EditIBAN->text(), 27)},
    };
    // Added for customers alone, so the supplier update leaves this column out.
    if (TipoPersona == 0) valori.emplace_back(QStringLiteral("ID_GIRO_EFFETTO_A_BANCA"), interoONull(EditIDGiroEffettoBanca));
    // The column list is taken before the two keys are appended. The keys are passed separately as
    // conditions, so they choose the row and are not themselves rewritten.
    QStringList colonne;
    for (const auto& [nome, valore] : valori) colonne << nome;
    valori.emplace_back(QStringLiteral("CODICESESSIONE"), sessione.toLongLong());
    valori.emplace_back(QStringLiteral("CODICEINTERNO"), codiceInterno.toLongLong());
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        ambito.Esegui(TestoAggiornamento(QStringLiteral("EDITASCA"), colonne,
                                         {QStringLiteral("CODICESESSIONE"), QStringLiteral("CODICEINTERNO")}),
                      valori);
        // The write is confirmed explicitly as the last step in the scope; an error thrown by
        // Esegui skips this line.
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        // The database error is turned into the accounting error type, with the original text
        // appended for the user.
        throw ErroreContabilita(QStringLiteral("Errore interno durante il salvataggio dei dati:\r") + e.testo());
    }
    return true;
}

// Proposes the details of a bank, but only in fields that are still empty, so typed values
// survive. As a result, changing from one bank to another keeps the earlier details until the user
// empties those fields.
void TEditaScadEdit2Frame::AgganciaBanca(const TBanca& banca)
{
    if (MemoDescrizioneBanca->toPlainText().isEmpty()) {
        // Joins description and agency: "Banca" with agency "Roma" gives "Banca Ag. Roma". If the
        // description is empty the text would begin with a blank, which the loop below removes.
        QString d = banca.DESCRIZIONE;
        if (!banca.AGENZIA.trimmed().isEmpty()) d += QStringLiteral(" Ag. ") + banca.AGENZIA;
        while (d.startsWith(QLatin1Char(' '))) d.remove(0, 1);
        MemoDescrizioneBanca->setPlainText(d);
    }
    if (EditABI->text().isEmpty()) EditABI->setText(banca.CODICEBANCAABI);
    if (EditCAB->text().isEmpty()) EditCAB->setText(banca.CODICESPORTELLOCAB);
    if (EditCIN->text().isEmpty()) EditCIN->setText(banca.CODICECIN);
}

// The description is always replaced, while the payment type is proposed only if none is selected.
// The comparison is made on text because the codes are kept as strings.
void TEditaScadEdit2Frame::AgganciaPagamento(const TPagamento& pagamento)
{
    StaticPagamento->setText(pagamento.DESCRIZIONE);
    if (ComboTipoPagamento->currentIndex() < 0)
        ComboTipoPagamento->setCurrentIndex(CodiciTipoPagamento.indexOf(QString::number(pagamento.TIPOPAGAMENTO)));
}

// Opens the search with the present text and puts the choice in the field. An empty result means
// no data module or no choice, and the field is then unchanged. Callers may use modulo() without a
// test after a non-empty result, because it was checked here.
QString TEditaScadEdit2Frame::scegli(QLineEdit* campo, bool banca)
{
    TDataModuleScadPagF* dm = modulo();
    if (!dm) return QString();
    QString scelto;
    if (banca)
        dm->RicercaBanca(campo->text(), scelto);
    else
        dm->RicercaPagamento(campo->text(), scelto);
    if (scelto.isEmpty()) return QString();
    campo->setText(scelto);
    campo->setFocus();
    return scelto;
}

void TEditaScadEdit2Frame::ButtonBancaClick()
{
    const QString scelto = scegli(EditCodiceBanca, true);
    if (scelto.isEmpty()) return;
    // Marks the chosen code as already seen, so leaving the field does not look the bank up a
    // second time.
    ingressoBanca_ = scelto;
    TBanca b;
    if (const std::optional<int> n = intero(scelto); n && modulo()->DecodificaBanca(*n, b)) AgganciaBanca(b);
}

void TEditaScadEdit2Frame::ButtonPagamentoClick()
{
    const QString scelto = scegli(EditPagamento, false);
    if (scelto.isEmpty()) return;
    ingressoPagamento_ = scelto;
    // Writing the choice into the field has started the one-second timer. AgganciaPagamento sets
    // the description right away, so the delayed lookup is not needed.
    TimerPagamento.stop();
    TPagamento p;
    if (const std::optional<int> n = intero(scelto); n && modulo()->DecodificaPagamento(*n, p)) AgganciaPagamento(p);
}

// Calls the lookup directly to show the description without the pause. Unlike the party's bank,
// this one fills in no other field.
void TEditaScadEdit2Frame::ButtonNsBancaClick()
{
    if (!scegli(EditNsBanca, true).isEmpty()) DecodificaNsBanca();
}

// Works on copies: the bank details go into the dialog and return only if it is accepted. On
// cancel the form is as before.
void TEditaScadEdit2Frame::ButtonIBANClick()
{
    TIbanForm f(this);
    f.EditCodiceBancaABI->setText(EditABI->text());
    f.EditCodiceSportelloCAB->setText(EditCAB->text());
    f.EditCIN->setText(EditCIN->text());
    f.EditCodIBAN->setText(EditIBAN->text());
    if (f.exec()) {
        EditABI->setText(f.EditCodiceBancaABI->text());
        EditCAB->setText(f.EditCodiceSportelloCAB->text());
        EditCIN->setText(f.EditCIN->text());
        EditIBAN->setText(f.EditCodIBAN->text());
    }
    // With the focus on the IBAN, a value brought back from the dialog is checked by uscitaIban as
    // soon as the user moves on.
    EditIBAN->setFocus();
}

// Entering bank or payment notes the text, and leaving compares it, so a lookup follows a real
// change only. The event is passed on in every case, and the fields keep their normal focus
// behaviour.
bool TEditaScadEdit2Frame::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == EditCodiceBanca) ingressoBanca_ = EditCodiceBanca->text();
        if (o == EditPagamento) ingressoPagamento_ = EditPagamento->text();
    } else if (e->type() == QEvent::FocusOut) {
        plat::runGuarded([&] {
            if (o == EditCodiceBanca) uscitaCodice(true);
            if (o == EditPagamento) uscitaCodice(false);
            if (o == EditNsBanca) uscitaNsBanca();
            if (o == EditIBAN) uscitaIban();
        });
    }
    return plat::Frame::eventFilter(o, e);
}

// One routine for two codes: the flag selects the field, the remembered text, the lookup and the
// fields filled afterwards.
void TEditaScadEdit2Frame::uscitaCodice(bool banca)
{
    QLineEdit* campo = banca ? EditCodiceBanca : EditPagamento;
    QString& ingresso = banca ? ingressoBanca_ : ingressoPagamento_;
    if (campo->text() == ingresso) return;
    // Updated before the lookup, so a code that does not exist is reported once and not at each
    // later exit. Memorizza still refuses it when saving.
    ingresso = campo->text();
    const std::optional<int> n = intero(ingresso);
    TDataModuleScadPagF* dm = modulo();
    // Zero stands for none and passes silently. Text that is not a number is also let through
    // here, and Memorizza reports it.
    if (!n || *n == 0 || !dm) return;
    TBanca b;
    TPagamento p;
    if (banca ? dm->DecodificaBanca(*n, b) : dm->DecodificaPagamento(*n, p)) {
        if (banca)
            AgganciaBanca(b);
        else
            AgganciaPagamento(p);
    } else {
        Avviso(banca ? QStringLiteral("Attenzione: la banca impostata non esiste")
                     : QStringLiteral("Attenzione: il pagamento impostato non esiste"));
    }
}

// Makes no comparison with the text on entry, so the code is checked at each exit, and an unknown
// one is reported again every time.
void TEditaScadEdit2Frame::uscitaNsBanca()
{
    const std::optional<int> n = intero(EditNsBanca->text());
    TDataModuleScadPagF* dm = modulo();
    if (!n || *n == 0 || !dm) return;
    TBanca b;
    if (dm->DecodificaBanca(*n, b)) {
        // The description is set right here, so the pending delayed lookup is dropped.
        TimerNsBanca.stop();
        StaticNsBanca->setText(b.DESCRIZIONE);
    } else {
        Avviso(QStringLiteral("Attenzione: la ns. banca impostata non esiste"));
    }
}

// A blank IBAN is accepted, so the user can get out of the field by emptying it. A wrong one
// brings the message and then the focus back, in that order, because the message window takes the
// focus.
void TEditaScadEdit2Frame::uscitaIban()
{
    if (EditIBAN->text().trimmed().isEmpty()) return;
    QString messaggio;
    if (!VerificaIban(EditIBAN->text().trimmed(), messaggio)) {
        Avviso(messaggio);
        EditIBAN->setFocus();
    }
}

} // namespace warf
