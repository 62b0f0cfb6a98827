/*
 * Shows the instalments of one document, lets the user generate or edit them, and on Ok replaces
 * the document's stored rows. The rows are loaded through the data module into TabScadenze, which
 * feeds the grid, while the controls beside it mirror the current row. Typing there puts the row
 * in edit and sets pannello_; posting the row runs scriviPannello, which checks the controls and
 * copies them into it, and caricaPannello goes the other way when the row changes or leaves edit.
 * The buttons touch just this table: the archive is written in salva, in a single transaction.
 */
#include "accounting/instalments/ScadPagForm.h"

#include "framework/context/DirittiUtente.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "accounting/instalments/DMScadPag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/util/Avviso.h"
#include "framework/util/CodiceIntero.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// What differs between the document kinds: the table of their instalments,
// its key generator, and the columns only some tables have.
struct TTabellaScadPag {
    const char* tabella;
    const char* generatore;
    // The two flags decide in salva whether the column is added to the INSERT. Setting one for a
    // table that lacks the column would make the whole save fail, because the statement names it.
    bool giro;         // ID_GIRO_EFFETTO_A_BANCA
    bool alternativo;  // CODICEPERSONAALTERNATIVO
};

// Indexed by the document type in tabellaDi, so the order must follow the values of the tsp
// constants: customer invoice, supplier invoice, customer order, supplier order.
constexpr TTabellaScadPag kTabelle[] = {
    {"SCADCLI", "CODICEINTERNOSCADCLICOUNTER", true, true},
    {"SCADFOR", "CODICEINTERNOSCADFORCOUNTER", false, false},
    {"SCADCLIO", "CODICEINTERNOSCADCLIOCOUNTER", false, true},
    {"SCADFORO", "CODICEINTERNOSCADFOROCOUNTER", false, false},
};

// A type beyond the last known one falls back to the customer invoices, the same choice as the
// default branch of the loading switch in mostraDocumento. The two must agree, or rows read from
// one table would be saved into another.
const TTabellaScadPag& tabellaDi(quint8 tipo) { return kTabelle[tipo <= tspOrdineFornitore ? tipo : 0]; }

// Shown and stored for a document without a line. The filter built in salva spells the same text
// inside its SQL, so the two must change together.
const QString kNoLinea = QStringLiteral("NO LINEA");
const QString kFormatoTotali = QStringLiteral("###,###,##0.00");

// The rows' columns.
namespace C {
const QString NRata = QStringLiteral("NRata");
const QString DataScadenza = QStringLiteral("DataScadenza");
const QString Importo = QStringLiteral("Importo");
const QString CodiceNsBanca = QStringLiteral("CodiceNsBanca");
const QString Note = QStringLiteral("Note");
const QString EmessaRichPagamento = QStringLiteral("EmessaRichPagamento");
const QString Pagato = QStringLiteral("Pagato");
const QString Contabilizzato = QStringLiteral("Contabilizzato");
const QString IDContabilizzato = QStringLiteral("ID_Contabilizzato");
const QString ContabilizzatoIns = QStringLiteral("Contabilizzato_Ins");
const QString IDContabilizzatoIns = QStringLiteral("ID_Contabilizzato_Ins");
const QString ContabilizzatoPagIns = QStringLiteral("Contabilizzato_PagIns");
const QString IDContabilizzatoPagIns = QStringLiteral("ID_Contabilizzato_PagIns");
const QString IDGiro = QStringLiteral("ID_Giro_Effetto_A_Banca");
} // namespace C

const QString kValoreNumerico = QStringLiteral("Specificare un valore numerico valido");
const QString kDataValida = QStringLiteral("Specificare una data valida");
// Counted as QString counts, in UTF-16 units: a note of 255 is accepted and one of 256 is refused
// by scriviPannello.
constexpr int kLunghezzaNote = 255;

// A value typed in a row's control: empty (NULL), a value, or refused.
struct TLettura {
    // Together with valore this tells three cases apart: true with a null value is an empty field,
    // true with a value is a good reading, false is text to refuse. Testing valore alone would
    // turn a typing mistake into a NULL.
    bool valido = true;
    QVariant valore;  // null when empty
};

// Blank text gives NULL, not zero, so a cleared ID or bank code is stored as missing.
TLettura leggiIntero(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return {};
    const std::optional<int> n = CodiceIntero(testo);
    if (!n) return {false, {}};
    return {true, *n};
}

// An amount: digits with at most two decimals after the decimal comma, a
// minus sign allowed; no thousands point (a "1.250" is refused rather than
// read as one and a quarter).
TLettura leggiImporto(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty()) return {};
    // Thirteen digits before the comma and two after it fill the Numeric 15,2 column exactly.
    // "1250,5" passes and becomes 1250.5; "12,345" and "1.250" are refused.
    static const QRegularExpression forma(QStringLiteral("^-?\\d{1,13}(,\\d{1,2})?$"));
    if (!forma.match(t).hasMatch()) return {false, {}};
    return {true, QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble()};
}

TLettura leggiData(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return {};
    QDate d;
    // The text must be understood as a date and the result must also be a valid one; failing
    // either refuses the field instead of emptying it.
    if (!plat::strToDate(testo.trimmed(), d) || !d.isValid()) return {false, {}};
    return {true, d};
}

QVariant nullSeVuoto(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }
// Turns just zero into NULL, so a negative code would pass through; idSePositivo below drops the
// negatives as well.
QVariant nullSeZero(qint32 n) { return n == 0 ? QVariant() : QVariant(n); }
QVariant idSePositivo(qint32 n) { return n > 0 ? QVariant(n) : QVariant(); }

// A stored 0 is shown as "0" and a NULL as an empty field, so reading the field back with
// leggiIntero keeps the two distinct.
QString testoIntero(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

// DataZero() itself counts as no date. Both the loading of the rows and the choice of the start
// date use this test, so such a date is shown as blank.
bool valida(const QDate& d) { return d.isValid() && d > DataZero(); }

// "INSERT INTO t (A, B) VALUES (:A, :B)" for the columns of the values.
QString testoInsert(const QString& tabella, const ParametriSql& valori)
{
    // Names and placeholders are collected in one pass, so the nth column always meets the nth
    // value. The names are joined into the text unquoted and must therefore come from the code, as
    // they do in salva, while the values are bound as parameters.
    QStringList colonne, segnaposto;
    for (const auto& [nome, valore] : valori) {
        colonne << nome;
        segnaposto << QLatin1Char(':') + nome;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabella, colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", ")));
}

QLineEdit* campoSolaLettura(QWidget* padre, int larghezza = 0)
{
    auto* e = new QLineEdit(padre);
    e->setReadOnly(true);
    if (larghezza > 0) e->setMaximumWidth(larghezza);
    return e;
}

} // namespace

// ---------------------------------------------------------------- the record

TScadPagInfo TScadPagInfo::DaValori(const std::map<QString, QVariant>& valori)
{
    // An absent key gives a null QVariant, which the conversions below turn into an empty string,
    // an invalid date or 0. The keys are compared with case, so they must be written exactly as
    // here.
    auto v = [&valori](const char* k) {
        const auto it = valori.find(QLatin1String(k));
        return it == valori.end() ? QVariant() : it->second;
    };
    // Codes may arrive as numbers or as text. An Int or LongLong is taken directly, anything else
    // is read through its text: "12" gives 12, while a missing or unreadable value gives 0, which
    // the form treats as no code.
    auto codice = [&v](const char* k) {
        const QVariant x = v(k);
        if (x.typeId() == QMetaType::Int || x.typeId() == QMetaType::LongLong) return qint32(x.toLongLong());
        return qint32(CodiceIntero(x.toString()).value_or(0));
    };
    TScadPagInfo i;
    i.Tipo = quint8(codice("Tipo"));
    i.DataDocumento = v("DataDocumento").toDate();
    i.NDocumento = v("NDocumento").toString();
    i.Linea = v("Linea").toString();
    i.ID = codice("ID");
    i.TipoDocumento = v("TipoDocumento").toString();
    i.CodicePersona = v("CodicePersona").toString();
    i.TipoPersona = v("TipoPersona").toString();
    i.CodicePagamento = codice("CodicePagamento");
    i.TipoPagamento = codice("TipoPagamento");
    i.CodiceBanca = codice("CodiceBanca");
    i.DescrizioneBanca = v("DescrizioneBanca").toString();
    i.ABI = v("ABI").toString();
    i.CAB = v("CAB").toString();
    i.NContoCorrente = v("NContoCorrente").toString();
    i.TotaleIVA = v("TotaleIVA").toDouble();
    i.TotaleDocumento = v("TotaleDocumento").toDouble();
    i.DecorrenzaPagamento = v("DecorrenzaPagamento").toDate();
    i.NostraBanca = codice("NostraBanca");
    return i;
}

// ---------------------------------------------------------------- opening

TScadPagForm::TScadPagForm(QWidget* owner, TTabXForm** tabX, const TScadPagInfo& info) : plat::Dialog(owner), Info(info)
{
    setObjectName(QStringLiteral("ScadPagForm"));
    // Created before anything else that needs the context: the caption, the icon path and later
    // the rights and the settings all come from it. The form owns the module and deletes it in the
    // destructor.
    modulo_ = new TDataModuleScadPagF(tabX);
    TTabXForm* ctx = modulo_->Contesto();
    setCaption(QStringLiteral("Scadenze pagamenti - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx->Ditta);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/SCADPAG.ICO"));
    setKeyPreview(true);
    // The order matters: preparaTabella binds the grid that costruisci creates, and
    // mostraDocumento fills the fields and rows that the two have set up.
    costruisci();
    preparaTabella();
    try {
        mostraDocumento();
    } catch (const std::exception&) {
        // The window opens anyway, with what could be read.
        plat::showInternalError(plat::exceptionText(std::current_exception()), this);
    }
}

TScadPagForm::~TScadPagForm()
{
    // The timers' handlers look the bank up through modulo_, so they are stopped before it is
    // deleted. As members, the timers themselves outlive this body.
    TimerNsBanca1.stop();
    TimerNsBanca2.stop();
    delete modulo_;
}

void TScadPagForm::costruisci()
{
    auto* l = new QVBoxLayout(this);

    // The document.
    auto* doc = new QGridLayout;
    l->addLayout(doc);
    int col = 0;
    // Places a label and its field at the running column and moves col past them, by 1 + span. In
    // row 0 four pairs of span 1 bring col from 0 to 8, where the document type box is then put.
    // Each new row must set col back to 0, and a widget added without this helper must advance col
    // by hand if something follows it.
    auto coppia = [&](QGridLayout* g, int riga, QWidget* etichetta, QWidget* campo, int span = 1) {
        g->addWidget(etichetta, riga, col);
        g->addWidget(campo, riga, col + 1, 1, span);
        col += 1 + span;
    };
    auto etichetta = [this](const QString& t) { return new QLabel(t, this); };
    EditDataDocumento = campoSolaLettura(this, 90);
    EditNDocumento = campoSolaLettura(this, 110);
    EditLinea = campoSolaLettura(this, 90);
    EditIDDocumento = campoSolaLettura(this, 80);
    coppia(doc, 0, etichetta(QStringLiteral("Data doc.")), EditDataDocumento);
    coppia(doc, 0, etichetta(QStringLiteral("Num. doc.")), EditNDocumento);
    coppia(doc, 0, etichetta(QStringLiteral("Linea")), EditLinea);
    coppia(doc, 0, etichetta(QStringLiteral("ID")), EditIDDocumento);
    RadioTipoDoc = new QGroupBox(QStringLiteral("Tipo doc."), this);
    auto* rt = new QHBoxLayout(RadioTipoDoc);
    RadioFattura = new QRadioButton(QStringLiteral("Fattura"), RadioTipoDoc);
    RadioNotaCredito = new QRadioButton(QStringLiteral("Nota cred."), RadioTipoDoc);
    rt->addWidget(RadioFattura);
    rt->addWidget(RadioNotaCredito);
    doc->addWidget(RadioTipoDoc, 0, col, 2, 2);

    col = 0;
    ButtonPersona = new QPushButton(QStringLiteral("Cliente"), this);
    ButtonPersona->setObjectName(QStringLiteral("ButtonPersona"));
    ButtonPersona->setFocusPolicy(Qt::NoFocus);
    EditCodicePersona = campoSolaLettura(this, 110);
    EditRagSoc = campoSolaLettura(this);
    coppia(doc, 1, ButtonPersona, EditCodicePersona);
    doc->addWidget(EditRagSoc, 1, col, 1, 4);
    col = 0;
    EditCIN = campoSolaLettura(this, 40);
    EditCodiceIBAN = campoSolaLettura(this);
    LabelCodicePersonaAlternativo = new QLabel(QStringLiteral("CLI. SCAD. ALT.:"), this);
    LabelCodicePersonaAlternativo->setStyleSheet(QStringLiteral("background-color: yellow; color: black"));
    EditCodicePersonaAlternativo = campoSolaLettura(this, 110);
    coppia(doc, 2, etichetta(QStringLiteral("CIN")), EditCIN);
    coppia(doc, 2, etichetta(QStringLiteral("IBAN")), EditCodiceIBAN, 3);
    coppia(doc, 2, LabelCodicePersonaAlternativo, EditCodicePersonaAlternativo);

    col = 0;
    EditCodicePagamento = campoSolaLettura(this, 90);
    EditDescrizionePagamento = campoSolaLettura(this);
    EditTipoPagamento = campoSolaLettura(this, 90);
    EditDescrizioneTipoPagamento = campoSolaLettura(this);
    coppia(doc, 3, etichetta(QStringLiteral("Pagamento")), EditCodicePagamento);
    doc->addWidget(EditDescrizionePagamento, 3, col, 1, 3);
    // The description takes three columns outside coppia, so col goes from 2 to 5 by hand before
    // the next pair.
    col += 3;
    coppia(doc, 3, etichetta(QStringLiteral("Tipo pag.")), EditTipoPagamento);
    doc->addWidget(EditDescrizioneTipoPagamento, 3, col, 1, 2);

    col = 0;
    EditCodiceBanca = campoSolaLettura(this, 90);
    EditDescrizioneBanca = campoSolaLettura(this);
    EditABI = campoSolaLettura(this, 90);
    EditCAB = campoSolaLettura(this, 80);
    EditNContoCorrente = campoSolaLettura(this);
    coppia(doc, 4, etichetta(QStringLiteral("Banca")), EditCodiceBanca);
    doc->addWidget(EditDescrizioneBanca, 4, col++, 1, 1);
    coppia(doc, 4, etichetta(QStringLiteral("ABI")), EditABI);
    coppia(doc, 4, etichetta(QStringLiteral("CAB")), EditCAB);
    coppia(doc, 4, etichetta(QStringLiteral("C/C")), EditNContoCorrente);

    col = 0;
    EditTotaleIVA = campoSolaLettura(this, 110);
    EditTotaleDocumento = campoSolaLettura(this, 110);
    EditDecorrenza = campoSolaLettura(this, 90);
    for (QLineEdit* e : {EditTotaleIVA, EditTotaleDocumento}) e->setAlignment(Qt::AlignRight);
    coppia(doc, 5, etichetta(QStringLiteral("Tot. IVA")), EditTotaleIVA);
    coppia(doc, 5, etichetta(QStringLiteral("Tot. doc.")), EditTotaleDocumento);
    coppia(doc, 5, etichetta(QStringLiteral("Decorrenza")), EditDecorrenza);

    // Our bank: the generation's and the current row's, in the same place.
    auto* banca = new QHBoxLayout;
    // Both sets of bank controls go into one row; AbilitaInserimento shows one set and hides the
    // other, so they appear to share a place.
    l->addLayout(banca);
    ButtonNsBanca1 = new QPushButton(QStringLiteral("Ns. &Banca"), this);
    ButtonNsBanca1->setObjectName(QStringLiteral("ButtonNsBanca1"));
    EditNsBanca1 = new QLineEdit(this);
    EditNsBanca1->setObjectName(QStringLiteral("EditNsBanca1"));
    EditNsBanca1->setMaximumWidth(80);
    EditNsBancaDescr1 = campoSolaLettura(this);
    ButtonNsBanca2 = new QPushButton(QStringLiteral("Ns. &Banca"), this);
    ButtonNsBanca2->setObjectName(QStringLiteral("ButtonNsBanca2"));
    EditNsBanca2 = new QLineEdit(this);
    EditNsBanca2->setObjectName(QStringLiteral("EditNsBanca2"));
    EditNsBanca2->setMaximumWidth(80);
    EditNsBancaDescr2 = campoSolaLettura(this);
    // Only the two read-only descriptions get stretch 1; the buttons and the code fields keep
    // their own width.
    for (QWidget* w : {static_cast<QWidget*>(ButtonNsBanca1), static_cast<QWidget*>(EditNsBanca1),
                       static_cast<QWidget*>(EditNsBancaDescr1), static_cast<QWidget*>(ButtonNsBanca2),
                       static_cast<QWidget*>(EditNsBanca2), static_cast<QWidget*>(EditNsBancaDescr2)})
        banca->addWidget(w, qobject_cast<QLineEdit*>(w) && w != EditNsBanca1 && w != EditNsBanca2 ? 1 : 0);
    ButtonGeneraScadenze = new QPushButton(QStringLiteral("&Genera scadenze"), this);
    ButtonGeneraScadenze->setObjectName(QStringLiteral("ButtonGeneraScadenze"));
    banca->addWidget(ButtonGeneraScadenze);
    // Starting a running QTimer restarts it, so with a single shot of 200 ms the bank is looked up
    // once after the typing pauses and not at each key.
    for (QTimer* t : {&TimerNsBanca1, &TimerNsBanca2}) {
        t->setSingleShot(true);
        t->setInterval(200);
    }

    // The rows and the current row's controls.
    auto* centro = new QHBoxLayout;
    l->addLayout(centro, 1);
    GridScadenze = new QTableView(this);
    GridScadenze->setObjectName(QStringLiteral("GridScadenze"));
    GridScadenze->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridScadenze->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridScadenze->setSelectionMode(QAbstractItemView::SingleSelection);
    GridScadenze->verticalHeader()->setDefaultSectionSize(GridScadenze->fontMetrics().height() + 6);
    GridScadenze->setMinimumWidth(600);
    // Every cell black on the window colour.
    QPalette p = GridScadenze->palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, p.color(QPalette::Base));
    GridScadenze->setPalette(p);
    centro->addWidget(GridScadenze, 3);

    auto* riga = new QGridLayout;
    centro->addLayout(riga, 2);
    // These buttons serve as labels that lead to a field. Without focus of their own, a click does
    // not pull the focus away before the handler gives it to the field.
    auto pulsante = [this](const QString& t, const char* nome) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QLatin1String(nome));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    ButtonNRata = pulsante(QStringLiteral("Rata"), "ButtonNRata");
    ButtonDataScadenza = pulsante(QStringLiteral("Scadenza"), "ButtonDataScadenza");
    ButtonImporto = pulsante(QStringLiteral("Importo"), "ButtonImporto");
    ButtonNote = pulsante(QStringLiteral("Note"), "ButtonNote");
    EditNRata = new QLineEdit(this);
    EditNRata->setObjectName(QStringLiteral("EditNRata"));
    EditNRata->setMaximumWidth(60);
    EditDataScadenza = new TEditData(this);
    EditDataScadenza->setObjectName(QStringLiteral("EditDataScadenza"));
    EditDataScadenza->setMaximumWidth(100);
    EditImporto = new QLineEdit(this);
    EditImporto->setObjectName(QStringLiteral("EditImporto"));
    EditImporto->setAlignment(Qt::AlignRight);
    EditImporto->setMaximumWidth(130);
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setTabChangesFocus(true);
    MemoNote->setMaximumHeight(60);
    riga->addWidget(ButtonNRata, 0, 0);
    riga->addWidget(EditNRata, 0, 1);
    riga->addWidget(ButtonDataScadenza, 1, 0);
    riga->addWidget(EditDataScadenza, 1, 1);
    riga->addWidget(ButtonImporto, 2, 0);
    riga->addWidget(EditImporto, 2, 1);
    riga->addWidget(ButtonNote, 3, 0);
    riga->addWidget(MemoNote, 3, 1, 1, 3);
    CheckEmessaRichPag = new QCheckBox(QStringLiteral("Emes. Ric. Pag."), this);
    CheckEmessaRichPag->setObjectName(QStringLiteral("CheckEmessaRichPag"));
    riga->addWidget(CheckEmessaRichPag, 4, 0, 1, 2);
    RadioPagato = new QGroupBox(QStringLiteral("Pagamento"), this);
    RadioPagato->setObjectName(QStringLiteral("RadioPagato"));
    auto* rp = new QGridLayout(RadioPagato);
    GruppoPagato = new QButtonGroup(this);
    const QString voci[] = {QStringLiteral("Da pag."), QStringLiteral("Pagato"), QStringLiteral("Insoluto"),
                            QStringLiteral("Ins. pag.")};
    // The button's id is the value stored in Pagato: 0 to pay, 1 paid, 2 unpaid, 3 unpaid and
    // later paid. Reordering the captions would change the meaning of stored rows. The ids also
    // give the place: 2 goes to row 1, column 0.
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(voci[i], RadioPagato);
        GruppoPagato->addButton(r, i);
        rp->addWidget(r, i / 2, i % 2);
    }
    riga->addWidget(RadioPagato, 5, 0, 1, 4);
    // Builds one line of check box, label and ID field, and returns the two widgets through the
    // reference parameters, so the members are set here.
    auto controllo = [&](int r, QCheckBox*& check, const QString& testo, const char* nome, QLineEdit*& id,
                         const char* nomeId) {
        check = new QCheckBox(testo, this);
        check->setObjectName(QLatin1String(nome));
        id = new QLineEdit(this);
        id->setObjectName(QLatin1String(nomeId));
        id->setMaximumWidth(90);
        riga->addWidget(check, r, 0, 1, 2);
        riga->addWidget(new QLabel(QStringLiteral("ID reg."), this), r, 2);
        riga->addWidget(id, r, 3);
    };
    controllo(6, CheckContabilizzato, QStringLiteral("Contabilizzato"), "CheckContabilizzato", EditIDContabilizzato,
              "EditIDContabilizzato");
    controllo(7, CheckContabIns, QStringLiteral("Contab. Ins."), "CheckContabIns", EditIDContabIns, "EditIDContabIns");
    controllo(8, CheckContPagIns, QStringLiteral("Cont. Pag. Ins."), "CheckContPagIns", EditIDContPagIns,
              "EditIDContPagIns");
    LabelIDGiroEffettoBanca = new QLabel(QStringLiteral("Giro eff. a banca"), this);
    EditIDGiroEffettoBanca = new QLineEdit(this);
    EditIDGiroEffettoBanca->setObjectName(QStringLiteral("EditIDGiroEffettoBanca"));
    EditIDGiroEffettoBanca->setMaximumWidth(90);
    riga->addWidget(LabelIDGiroEffettoBanca, 9, 0, 1, 3);
    riga->addWidget(EditIDGiroEffettoBanca, 9, 3);
    riga->setRowStretch(10, 1);

    // The buttons.
    auto* sotto = new QHBoxLayout;
    l->addLayout(sotto);
    ButtonNuovo = new QPushButton(QStringLiteral("&Nuovo"), this);
    ButtonElimina = new QPushButton(QStringLiteral("&Elimina"), this);
    ButtonAzzeraTutto = new QPushButton(QStringLiteral("A&zzera tutto"), this);
    ButtonMemorizza = new QPushButton(QStringLiteral("&Memorizza"), this);
    ButtonAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // As the default button, Ok would answer Enter from the fields; keyPressed takes Enter first
    // while a row is in edit.
    ButtonOk->setDefault(true);
    for (QPushButton* b : {ButtonNuovo, ButtonElimina, ButtonAzzeraTutto, ButtonMemorizza, ButtonAnnulla}) sotto->addWidget(b);
    sotto->addStretch();
    sotto->addWidget(ButtonOk);
    sotto->addWidget(ButtonCancel);
    ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    ButtonAzzeraTutto->setObjectName(QStringLiteral("ButtonAzzeraTutto"));
    ButtonMemorizza->setObjectName(QStringLiteral("ButtonMemorizza"));
    ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    connect(ButtonGeneraScadenze, &QPushButton::clicked, this, [this] { ButtonGeneraScadenzeClick(); });
    connect(ButtonNuovo, &QPushButton::clicked, this, [this] { ButtonNuovoClick(); });
    connect(ButtonElimina, &QPushButton::clicked, this, [this] { ButtonEliminaClick(); });
    connect(ButtonAzzeraTutto, &QPushButton::clicked, this, [this] { ButtonAzzeraTuttoClick(); });
    connect(ButtonMemorizza, &QPushButton::clicked, this, [this] { ButtonMemorizzaClick(); });
    connect(ButtonAnnulla, &QPushButton::clicked, this, [this] { ButtonAnnullaClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ButtonNsBanca1, &QPushButton::clicked, this, [this] { ButtonNsBanca1Click(); });
    connect(ButtonNsBanca2, &QPushButton::clicked, this, [this] { ButtonNsBanca2Click(); });
    // textEdited fires for the user's typing and not for setText, so filling the field from the
    // code neither clears the description nor starts the timer. The places that set the code from
    // the program must see to the description themselves.
    connect(EditNsBanca1, &QLineEdit::textEdited, this, [this] { EditNsBanca1Change(); });
    connect(EditNsBanca1, &QLineEdit::editingFinished, this, [this] { EditNsBanca1Exit(); });
    connect(&TimerNsBanca1, &QTimer::timeout, this, [this] { TimerNsBanca1Timer(); });
    // EditNsBanca2 is missing from the list of row fields connected further down because its own
    // change handler already calls pannelloModificato.
    connect(EditNsBanca2, &QLineEdit::textEdited, this, [this] { EditNsBanca2Change(); });
    connect(EditNsBanca2, &QLineEdit::editingFinished, this, [this] { EditNsBanca2Exit(); });
    connect(&TimerNsBanca2, &QTimer::timeout, this, [this] { TimerNsBanca2Timer(); });
    connect(ButtonNRata, &QPushButton::clicked, EditNRata, [this] { EditNRata->setFocus(); });
    connect(ButtonDataScadenza, &QPushButton::clicked, EditDataScadenza, [this] { EditDataScadenza->setFocus(); });
    connect(ButtonImporto, &QPushButton::clicked, EditImporto, [this] { EditImporto->setFocus(); });
    connect(ButtonNote, &QPushButton::clicked, MemoNote, [this] { MemoNote->setFocus(); });
    // Whatever the user changes in the row's controls is a pending edit of the row.
    for (QLineEdit* e : {EditNRata, EditDataScadenza, EditImporto, EditIDContabilizzato, EditIDContabIns,
                         EditIDContPagIns, EditIDGiroEffettoBanca})
        connect(e, &QLineEdit::textEdited, this, [this] { gestore([this] { pannelloModificato(); }); });
    // Unlike textEdited, textChanged also fires when the program fills the memo. The caricando_
    // flag set in caricaPannello is what keeps a mere change of row from counting as an edit.
    connect(MemoNote, &QPlainTextEdit::textChanged, this, [this] { gestore([this] { pannelloModificato(); }); });
    for (QCheckBox* c : {CheckEmessaRichPag, CheckContabilizzato, CheckContabIns, CheckContPagIns})
        connect(c, &QCheckBox::clicked, this, [this] { gestore([this] { pannelloModificato(); }); });
    connect(GruppoPagato, &QButtonGroup::idClicked, this, [this] { gestore([this] { pannelloModificato(); }); });
}

void TScadPagForm::preparaTabella()
{
    // The fields must exist before open(), and CaricaScadenze later finds them by name. The last
    // six are data for the controls beside the grid and get no column.
    TabScadenze.addField(C::NRata, plat::FieldType::SmallInt);
    TabScadenze.addField(C::DataScadenza, plat::FieldType::Date);
    TabScadenze.addField(C::Importo, plat::FieldType::Numeric, 15, 2);
    TabScadenze.addField(C::CodiceNsBanca, plat::FieldType::Integer);
    TabScadenze.addField(C::Note, plat::FieldType::Memo);
    TabScadenze.addField(C::EmessaRichPagamento, plat::FieldType::SmallInt);
    TabScadenze.addField(C::Pagato, plat::FieldType::SmallInt);
    TabScadenze.addField(C::Contabilizzato, plat::FieldType::SmallInt);
    TabScadenze.addField(C::IDContabilizzato, plat::FieldType::Integer);
    TabScadenze.addField(C::ContabilizzatoIns, plat::FieldType::SmallInt);
    TabScadenze.addField(C::IDContabilizzatoIns, plat::FieldType::Integer);
    TabScadenze.addField(C::ContabilizzatoPagIns, plat::FieldType::SmallInt);
    TabScadenze.addField(C::IDContabilizzatoPagIns, plat::FieldType::Integer);
    TabScadenze.addField(C::IDGiro, plat::FieldType::Integer);
    TabScadenze.open();
    // A pending edit of the row's controls goes into the row when it is posted,
    // whoever posts it (a button, the grid moving to another row, the save).
    TabScadenze.beforePost = [this](plat::Dataset&) {
        // The flag keeps the controls out of posts that do not come from them: rinumera posts rows
        // with pannello_ false, and its new number must not be overwritten by the text of
        // EditNRata.
        if (pannello_) scriviPannello();
    };
    modello_ = new plat::DatasetModel(&TabScadenze, this);
    // Titles and visibility are set before the grid is bound, so the widths below meet the final
    // columns.
    TabScadenzeAfterOpen();
    plat::bindTableView(GridScadenze, modello_);
    const std::pair<QString, int> larghezze[] = {{C::NRata, 30},          {C::DataScadenza, 70},
                                                 {C::Importo, 80},        {C::CodiceNsBanca, 60},
                                                 {C::Note, 90},           {C::EmessaRichPagamento, 60},
                                                 {C::Pagato, 45},         {C::Contabilizzato, 50}};
    for (const auto& [campo, larghezza] : larghezze)
        if (const int c = modello_->columnOfField(campo); c >= 0) GridScadenze->setColumnWidth(c, larghezza + 10);
    // Three events bring the controls back in line with the row: the cursor moves, the data are
    // reset, or the table returns to browsing after a post or a cancel. caricaPannello ignores
    // those that arrive during a pending edit.
    connect(&TabScadenze, &plat::Dataset::afterScroll, this, [this] { gestore([this] { caricaPannello(); }); });
    connect(&TabScadenze, &plat::Dataset::dataReset, this, [this] { gestore([this] { caricaPannello(); }); });
    connect(&TabScadenze, &plat::Dataset::stateChanged, this, [this] {
        if (TabScadenze.state() == plat::Dataset::Browse) gestore([this] { caricaPannello(); });
    });
}

void TScadPagForm::TabScadenzeAfterOpen()
{
    const std::pair<QString, QString> titoli[] = {
        {C::NRata, QStringLiteral("Rata")},           {C::DataScadenza, QStringLiteral("Scadenza")},
        {C::Importo, QStringLiteral("Importo")},      {C::CodiceNsBanca, QStringLiteral("Ns. Banca")},
        {C::Note, QStringLiteral("Note")},            {C::EmessaRichPagamento, QStringLiteral("Rich. Pag.")},
        {C::Pagato, QStringLiteral("Pagato")},        {C::Contabilizzato, QStringLiteral("Contab.")},
    };
    // Hides everything first, then shows the listed fields, so a field added to the table stays
    // out of the grid until it is given a title here.
    for (int i = 0; i < TabScadenze.fieldCount(); ++i) TabScadenze.field(i)->visible = false;
    for (const auto& [campo, titolo] : titoli) {
        plat::Field& f = TabScadenze.fieldByName(campo);
        f.visible = true;
        f.displayLabel = titolo;
    }
    TabScadenze.fieldByName(C::Importo).displayText = [](const plat::Value& v) {
        return v.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral(",0.00"), v.asFloat());
    };
    // A note may have several lines; the cell shows the first, so "a" and "b" on two lines read
    // "a". The field keeps the full text.
    TabScadenze.fieldByName(C::Note).displayText = [](const plat::Value& v) {
        return v.isNull() ? QString() : v.asString().section(QLatin1Char('\n'), 0, 0);
    };
    // Only 1 reads "Sì". For Pagato this means that the states 2 and 3 read "No" in the grid,
    // while the radio buttons show the exact state.
    for (const QString& c : {C::EmessaRichPagamento, C::Pagato, C::Contabilizzato})
        TabScadenze.fieldByName(c).displayText = [](const plat::Value& v) {
            return !v.isNull() && v.asInt64() == 1 ? QStringLiteral("Sì") : QStringLiteral("No");
        };
    if (modello_) modello_->refreshColumns();
}

QString TScadPagForm::TestoCella(int riga, int colonna) const
{
    return modello_->data(modello_->index(riga, colonna)).toString();
}

void TScadPagForm::mostraDocumento()
{
    TTabXForm* ctx = modulo_->Contesto();
    // Read before the person's register, where it decides whether the customer's INFO10 is taken
    // as the alternative code.
    CodPersAlternativo = ctx->ValoreTabX(QStringLiteral("AbilitaCodPersAlternativo"), false) == QLatin1String("1");
    // A read-only profile consults the instalments: nothing it can change.
    diritti_ = DirittiUtente(ctx);
    for (QPushButton* b : {ButtonGeneraScadenze, ButtonNuovo, ButtonElimina, ButtonAzzeraTutto, ButtonMemorizza, ButtonOk})
        b->setEnabled(!diritti_.SolaLettura());

    EditDataDocumento->setText(Info.DataDocumento.isValid() ? Info.DataDocumento.toString(QStringLiteral("dd/MM/yyyy"))
                                                            : QString());
    EditNDocumento->setText(Info.NDocumento);
    // The field holds the line used from here on: loading and saving both read EditLinea, so an
    // empty line becomes "NO LINEA" in both.
    EditLinea->setText(Info.Linea.isEmpty() ? kNoLinea : Info.Linea);
    if (Info.ID > 0) EditIDDocumento->setText(QString::number(Info.ID));
    RadioTipoDoc->setVisible(!Info.TipoDocumento.isEmpty());
    (Info.TipoDocumento == QLatin1String("NC") ? RadioNotaCredito : RadioFattura)->setChecked(true);
    const bool fornitore = Info.TipoPersona == QLatin1String("F");
    ButtonPersona->setText(fornitore ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
    EditCodicePersona->setText(Info.CodicePersona);
    if (Info.CodicePagamento > 0) EditCodicePagamento->setText(QString::number(Info.CodicePagamento));
    if (Info.TipoPagamento > 0) EditTipoPagamento->setText(QString::number(Info.TipoPagamento));
    if (Info.CodiceBanca > 0) EditCodiceBanca->setText(QString::number(Info.CodiceBanca));
    EditDescrizioneBanca->setText(Info.DescrizioneBanca);
    EditABI->setText(Info.ABI);
    EditCAB->setText(Info.CAB);
    EditNContoCorrente->setText(Info.NContoCorrente);
    // Totals below one cent, zero and negative ones leave the field blank: 0.005 is not shown,
    // 0.01 is. salva uses the same limit to store NULL as the document amount.
    if (Info.TotaleIVA > 0.009) EditTotaleIVA->setText(FormattaNumeroFormato(kFormatoTotali, Info.TotaleIVA));
    if (Info.TotaleDocumento > 0.009) EditTotaleDocumento->setText(FormattaNumeroFormato(kFormatoTotali, Info.TotaleDocumento));

    // The start date: the caller's, else from the payment term.
    Decorrenza = valida(Info.DecorrenzaPagamento) ? Info.DecorrenzaPagamento : QDate();
    if (!Decorrenza.isValid()) {
        try {
            Decorrenza = modulo_->CalcolaDecorrenzaPagamento(Info.CodicePagamento, Info.DataDocumento);
        } catch (const EAvviso& e) {
            Avviso(e.text());
        }
    }
    if (valida(Decorrenza)) EditDecorrenza->setText(Decorrenza.toString(QStringLiteral("dd/MM/yyyy")));
    if (Info.NostraBanca > 0) {
        EditNsBanca1->setText(QString::number(Info.NostraBanca));
        // setText does not emit textEdited, so the lookup of the description has to be started by
        // hand.
        TimerNsBanca1.start();
    }

    // The person's register.
    QString alternativo;
    if (!Info.CodicePersona.isEmpty()) {
        if (fornitore) {
            TFornitore f;
            modulo_->DecodificaFornitore(Info.CodicePersona, f);
            EditRagSoc->setText(f.RAGSOC);
            // CIN and CodiceIBAN come from the person's register, not from Info, and salva writes
            // them into each row. Without a person code they keep their initial value.
            CIN = f.CIN;
            CodiceIBAN = f.CODICEIBAN;
        } else {
            TCliente c;
            modulo_->DecodificaCliente(Info.CodicePersona, c);
            EditRagSoc->setText(c.RAGSOC);
            CIN = c.CIN;
            CodiceIBAN = c.CODICEIBAN;
            // Needs the setting and a person of type C. When it stays empty both label and field
            // are hidden, and salva reads that visibility to store NULL.
            if (CodPersAlternativo && Info.TipoPersona == QLatin1String("C")) alternativo = c.INFO10;
        }
    }
    EditCIN->setText(CIN);
    EditCodiceIBAN->setText(CodiceIBAN);
    EditCodicePersonaAlternativo->setText(alternativo);
    EditCodicePersonaAlternativo->setVisible(!alternativo.isEmpty());
    LabelCodicePersonaAlternativo->setVisible(!alternativo.isEmpty());

    TPagamento pagamento;
    modulo_->DecodificaPagamento(Info.CodicePagamento, pagamento);
    EditDescrizionePagamento->setText(pagamento.DESCRIZIONE);
    if (Info.TipoPagamento != 0) {
        // The read transaction and the statement live in this block, so they are gone before the
        // module loads the instalments.
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT DESCRIZIONE FROM TIPIPAG WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), Info.TipoPagamento);
        s.execQuery();
        if (!s.eof() && !s.field(0).isNull()) EditDescrizioneTipoPagamento->setText(s.field(0).asString());
        s.close();
    }

    // The instalments as stored.
    const QString data = Info.DataDocumento.isValid() ? Info.DataDocumento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const QString linea = EditLinea->text();
    ArrayOfScadenze scadenze;
    // The supplier tables are also searched by person, since two suppliers can give their
    // documents the same number and date. The filter in salva adds the person for suppliers too.
    switch (Info.Tipo) {
    case tspFatturaFornitore: modulo_->CaricaScadForDocumento(data, Info.NDocumento, linea, Info.CodicePersona, scadenze); break;
    case tspOrdineCliente: modulo_->CaricaScadCliODocumento(data, Info.NDocumento, linea, scadenze); break;
    case tspOrdineFornitore: modulo_->CaricaScadForODocumento(data, Info.NDocumento, linea, Info.CodicePersona, scadenze); break;
    default: modulo_->CaricaScadCliDocumento(data, Info.NDocumento, linea, scadenze); break;
    }
    const bool giro = Info.Tipo == tspFatturaCliente;
    EditIDGiroEffettoBanca->setVisible(giro);
    LabelIDGiroEffettoBanca->setVisible(giro);
    // Rows already stored open the window in row editing; with none it opens ready for the
    // generation, with the other set of bank controls.
    if (!scadenze.isEmpty()) {
        CaricaScadenze(scadenze);
        AbilitaInserimento(true);
    } else {
        AbilitaInserimento(false);
    }
}

// ---------------------------------------------------------------- rows

void TScadPagForm::CaricaScadenze(const ArrayOfScadenze& scadenze)
{
    const bool giro = Info.Tipo == tspFatturaCliente;
    std::vector<plat::Dataset::Row> righe;
    for (const TScadenza& s : scadenze) {
        plat::Dataset::Row r(size_t(TabScadenze.fieldCount()));
        // Writes by field name into the row's slot. Whatever is not set stays a null QVariant, so
        // a missing date, bank, note or ID is NULL in the table, not 0 or an empty text.
        auto metti = [&](const QString& campo, const QVariant& v) { r[size_t(TabScadenze.fieldIndex(campo))] = v; };
        metti(C::NRata, s.NUMERORATA);
        // A row without a usable date is loaded anyway with the date blank; salva then refuses to
        // write until it has one.
        if (valida(s.DATASCADENZA)) metti(C::DataScadenza, s.DATASCADENZA);
        metti(C::Importo, s.IMPORTORATA);
        if (s.CODICENSBANCA != 0) metti(C::CodiceNsBanca, s.CODICENSBANCA);
        if (!s.NOTE.isEmpty()) metti(C::Note, s.NOTE);
        metti(C::EmessaRichPagamento, s.EMESSARICHIESTAPAGAMENTO ? 1 : 0);
        metti(C::Pagato, s.PAGATO);
        metti(C::Contabilizzato, s.CONTABILIZZATO ? 1 : 0);
        metti(C::IDContabilizzato, idSePositivo(s.ID_CONTABILIZZATO));
        metti(C::ContabilizzatoIns, s.CONTABILIZZATO_INS ? 1 : 0);
        metti(C::IDContabilizzatoIns, idSePositivo(s.ID_CONTABILIZZATO_INS));
        metti(C::ContabilizzatoPagIns, s.CONTABILIZZATO_PAGINS ? 1 : 0);
        metti(C::IDContabilizzatoPagIns, idSePositivo(s.ID_CONTABILIZZATO_PAGINS));
        if (giro) metti(C::IDGiro, idSePositivo(s.ID_GIRO_EFFETTO_A_BANCA));
        righe.push_back(std::move(r));
    }
    // With nothing to add the table, the cursor and the controls stay as they are. The rows are
    // appended to those present, so callers load into an empty table.
    if (righe.empty()) return;
    TabScadenze.appendRows(std::move(righe));
    TabScadenze.first();
    caricaPannello();
}

void TScadPagForm::AbilitaInserimento(bool abilita)
{
    // inserimento_ chooses between the two states of the window: true for editing rows, with the
    // bank of the current row, false for the generation, with the bank proposed for all the new
    // rows. pannelloModificato and cercaBanca also check it before touching a row.
    inserimento_ = abilita;
    ButtonNsBanca2->setVisible(abilita);
    EditNsBanca2->setVisible(abilita);
    EditNsBancaDescr2->setVisible(abilita);
    ButtonNsBanca1->setVisible(!abilita);
    EditNsBanca1->setVisible(!abilita);
    EditNsBancaDescr1->setVisible(!abilita);
    abilitaPannello();
}

void TScadPagForm::abilitaPannello()
{
    // Three conditions together: row editing on, a row to edit, and a profile that may write. Any
    // change of one of them needs this method again, which is why caricaPannello ends with it.
    // Text fields become read-only rather than disabled, so their content can still be selected
    // and copied.
    const bool si = inserimento_ && !TabScadenze.isEmpty() && !diritti_.SolaLettura();
    for (QLineEdit* e : {EditNRata, EditDataScadenza, EditImporto, EditNsBanca2, EditIDContabilizzato, EditIDContabIns,
                         EditIDContPagIns, EditIDGiroEffettoBanca})
        e->setReadOnly(!si);
    MemoNote->setReadOnly(!si);
    for (QWidget* w : {static_cast<QWidget*>(CheckEmessaRichPag), static_cast<QWidget*>(CheckContabilizzato),
                       static_cast<QWidget*>(CheckContabIns), static_cast<QWidget*>(CheckContPagIns),
                       static_cast<QWidget*>(RadioPagato), static_cast<QWidget*>(ButtonNsBanca2)})
        w->setEnabled(si);
}

void TScadPagForm::caricaPannello()
{
    // With an edit pending the controls hold what the user typed and the row does not yet;
    // reloading now would lose it. ButtonNuovoClick clears pannello_ for a moment just to get past
    // this line.
    if (pannello_ && TabScadenze.isEditing()) return;
    pannello_ = false;
    // Setting the memo's text below emits textChanged; while this flag is true pannelloModificato
    // ignores it.
    caricando_ = true;
    // Without an active table or without rows each field reads as null, so the same code empties
    // the controls.
    const bool riga = TabScadenze.active() && (!TabScadenze.isEmpty());
    auto campo = [&](const QString& c) { return riga ? TabScadenze.fieldByName(c).value() : QVariant(); };
    EditNRata->setText(testoIntero(campo(C::NRata)));
    const QVariant d = campo(C::DataScadenza);
    EditDataScadenza->setText(d.isNull() ? QString() : d.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    const QVariant i = campo(C::Importo);
    // The mask has no thousands separator because the text goes back through leggiImporto, which
    // refuses one: 1250.5 must come out as "1250,5", not "1.250,5".
    EditImporto->setText(i.isNull() ? QString() : FormattaNumeroFormato(QStringLiteral("0.##"), i.toDouble()));
    EditNsBanca2->setText(testoIntero(campo(C::CodiceNsBanca)));
    MemoNote->setPlainText(campo(C::Note).toString());
    CheckEmessaRichPag->setChecked(campo(C::EmessaRichPagamento).toInt() == 1);
    CheckContabilizzato->setChecked(campo(C::Contabilizzato).toInt() == 1);
    CheckContabIns->setChecked(campo(C::ContabilizzatoIns).toInt() == 1);
    CheckContPagIns->setChecked(campo(C::ContabilizzatoPagIns).toInt() == 1);
    EditIDContabilizzato->setText(testoIntero(campo(C::IDContabilizzato)));
    EditIDContabIns->setText(testoIntero(campo(C::IDContabilizzatoIns)));
    EditIDContPagIns->setText(testoIntero(campo(C::IDContabilizzatoPagIns)));
    EditIDGiroEffettoBanca->setText(testoIntero(campo(C::IDGiro)));
    const int pagato = campo(C::Pagato).toInt();
    // An exclusive group does not let its checked button be unchecked. It is released so that with
    // no row all four can go off, then made exclusive again for the user.
    GruppoPagato->setExclusive(false);
    for (QAbstractButton* b : GruppoPagato->buttons()) b->setChecked(riga && GruppoPagato->id(b) == pagato);
    GruppoPagato->setExclusive(true);
    caricando_ = false;
    // A lookup still waiting from the previous row is dropped, and the new row's bank is decoded
    // at once, without a warning if it does not exist.
    TimerNsBanca2.stop();
    decodificaBanca(EditNsBanca2, EditNsBancaDescr2, false);
    abilitaPannello();
}

void TScadPagForm::pannelloModificato()
{
    // Changes made by the program while loading, or with no row to receive them, are not edits.
    // The row is put in edit first and pannello_ raised after it; from then on caricaPannello
    // leaves the controls alone until the row is posted or cancelled.
    if (caricando_ || !inserimento_ || TabScadenze.isEmpty()) return;
    if (!TabScadenze.isEditing()) TabScadenze.edit();
    pannello_ = true;
}

void TScadPagForm::scriviPannello()
{
    // Tells the user, puts the focus on the faulty field and throws Abort. Thrown from beforePost,
    // it stops the post: the row stays in edit, pannello_ stays true and the typed text is kept to
    // be corrected. postaRiga turns it into false.
    auto rifiuta = [this](QWidget* w, const QString& testo) {
        Avviso(testo);
        w->setFocus();
        throw plat::Abort{};
    };
    struct Intero {
        QLineEdit* edit;
        const QString& campo;
    };
    // All readings come before the first setValue, so a refusal in the last field leaves the row
    // untouched and not half written.
    const TLettura data = leggiData(EditDataScadenza->text());
    if (!data.valido) rifiuta(EditDataScadenza, kDataValida);
    const TLettura importo = leggiImporto(EditImporto->text());
    if (!importo.valido) rifiuta(EditImporto, kValoreNumerico);
    // Holds pointers to the column names, which is valid because they refer to the constants of
    // namespace C and not to the temporary list of the loop.
    std::vector<std::pair<const QString*, QVariant>> interi;
    for (const Intero& i : {Intero{EditNRata, C::NRata}, Intero{EditNsBanca2, C::CodiceNsBanca},
                            Intero{EditIDContabilizzato, C::IDContabilizzato},
                            Intero{EditIDContabIns, C::IDContabilizzatoIns},
                            Intero{EditIDContPagIns, C::IDContabilizzatoPagIns}, Intero{EditIDGiroEffettoBanca, C::IDGiro}}) {
        // For the other document types the field is hidden, so its text is neither checked nor
        // allowed to block the post; the column stays as it was.
        if (i.edit == EditIDGiroEffettoBanca && Info.Tipo != tspFatturaCliente) continue;
        const TLettura l = leggiIntero(i.edit->text());
        if (!l.valido) rifiuta(i.edit, kValoreNumerico);
        interi.emplace_back(&i.campo, l.valore);
    }
    const QString note = MemoNote->toPlainText();
    if (note.size() > kLunghezzaNote)
        rifiuta(MemoNote, QStringLiteral("La nota può contenere al massimo %1 caratteri").arg(kLunghezzaNote));
    TabScadenze.fieldByName(C::DataScadenza).setValue(data.valore);
    TabScadenze.fieldByName(C::Importo).setValue(importo.valore);
    for (const auto& [campo, valore] : interi) TabScadenze.fieldByName(*campo).setValue(valore);
    TabScadenze.fieldByName(C::Note).setValue(nullSeVuoto(note));
    TabScadenze.fieldByName(C::EmessaRichPagamento).setValue(CheckEmessaRichPag->isChecked() ? 1 : 0);
    TabScadenze.fieldByName(C::Contabilizzato).setValue(CheckContabilizzato->isChecked() ? 1 : 0);
    TabScadenze.fieldByName(C::ContabilizzatoIns).setValue(CheckContabIns->isChecked() ? 1 : 0);
    TabScadenze.fieldByName(C::ContabilizzatoPagIns).setValue(CheckContPagIns->isChecked() ? 1 : 0);
    // checkedId() is -1 when no button is on; the row then gets 0, to pay.
    TabScadenze.fieldByName(C::Pagato).setValue(std::max(GruppoPagato->checkedId(), 0));
    // Cleared at the very end, once the row holds the values, so that the reload after the post is
    // not taken for one during a pending edit.
    pannello_ = false;
}

bool TScadPagForm::postaRiga()
{
    // With nothing in edit there is nothing to refuse. False means that a field was rejected and
    // the user already told, so callers just stop. Other exceptions pass through to gestore.
    if (!TabScadenze.isEditing()) return true;
    try {
        TabScadenze.post();
    } catch (const plat::Abort&) {
        return false;
    }
    return true;
}

void TScadPagForm::rinumera(int da)
{
    // Gives each row from da on its position plus one. With three rows and da = 1, the rows at 1
    // and 2 become instalments 2 and 3 and the cursor returns to 1. A negative da starts from 0
    // and leaves the cursor on the last row; an empty table does nothing. Callers post the pending
    // row first, since moving the cursor here would otherwise do it.
    for (int i = std::max(da, 0); i < TabScadenze.recordCount(); ++i) {
        TabScadenze.moveTo(i);
        TabScadenze.edit();
        TabScadenze.fieldByName(C::NRata).setValue(i + 1);
        TabScadenze.post();
    }
    if (da >= 0 && da < TabScadenze.recordCount()) TabScadenze.moveTo(da);
}

template <class F>
void TScadPagForm::gestore(F&& f)
{
    // The handlers run their body through here because Qt does not support exceptions leaving a
    // slot. The window is passed on for the guard to use.
    plat::runGuarded(std::forward<F>(f), this);
}

// ---------------------------------------------------------------- buttons

void TScadPagForm::ButtonGeneraScadenzeClick()
{
    if (!VerificaModifica(diritti_)) return;
    gestore([this] { GeneraScadenze(); });
}

void TScadPagForm::GeneraScadenze()
{
    // A row still in edit is settled first: a refused one stops the generation.
    if (!postaRiga()) return;
    if (!TabScadenze.isEmpty()) {
        Informazione(QStringLiteral("Per eseguire la generazione automatica non devono essere già presenti delle scadenze"));
        return;
    }
    if (!Conferma(QStringLiteral("Generare le scadenze?"))) return;
    ArrayOfScadenze scadenze;
    try {
        // The bank comes from the first set of controls, the one visible while there are no rows;
        // text that is not a number counts as 0. The start date is the one worked out in
        // mostraDocumento.
        modulo_->CalcolaScadenze(Info.CodicePagamento, CodiceIntero(EditNsBanca1->text()).value_or(0), Info.TotaleDocumento,
                                 Info.TotaleIVA, Decorrenza, scadenze);
    } catch (const EAvviso& e) {
        Avviso(e.text());
        return;
    } catch (const std::exception&) {
        Avviso(plat::exceptionText(std::current_exception()));
        return;
    }
    // Runs while the table is still empty, so the fields stay read-only at this point;
    // caricaPannello, called once the rows are in, opens them.
    AbilitaInserimento(true);
    CaricaScadenze(scadenze);
    abilitaPannello();
}

void TScadPagForm::ButtonNuovoClick()
{
    if (!VerificaModifica(diritti_)) return;
    gestore([this] {
        if (!postaRiga()) return;
        AbilitaInserimento(true);
        // Counted after the pending row is posted and before the append: with three rows the new
        // one is number 4.
        const int prima = TabScadenze.recordCount();
        TabScadenze.append();
        TabScadenze.fieldByName(C::NRata).setValue(prima + 1);
        TabScadenze.fieldByName(C::EmessaRichPagamento).setValue(0);
        TabScadenze.fieldByName(C::Pagato).setValue(0);
        TabScadenze.fieldByName(C::Contabilizzato).setValue(0);
        // The table is now in edit, and caricaPannello returns early if pannello_ is also true, so
        // it is lowered to load the new row's defaults. It is raised again at once because the row
        // is pending: posting it runs the checks and copies the controls even if the user typed
        // nothing.
        pannello_ = false;
        caricaPannello();
        pannello_ = true;
        EditDataScadenza->setFocus();
    });
}

void TScadPagForm::ButtonEliminaClick()
{
    if (!VerificaModifica(diritti_)) return;
    gestore([this] {
        if (!postaRiga()) return;
        if (TabScadenze.isEmpty()) {
            Informazione(QStringLiteral("Nessuna scadenza da eliminare"));
            return;
        }
        if (!Conferma(QStringLiteral("Eliminare la scadenza selezionata?"), TPredefinito::No)) return;
        TabScadenze.remove();
        // Rows before the cursor keep their number, those from it on close the gap. The deletion
        // concerns the table alone; the archive changes when Ok saves.
        rinumera(TabScadenze.recNo());
        caricaPannello();
    });
}

void TScadPagForm::ButtonAzzeraTuttoClick()
{
    if (!VerificaModifica(diritti_)) return;
    gestore([this] {
        if (TabScadenze.isEmpty()) {
            Informazione(QStringLiteral("Nessuna scadenza da eliminare"));
            return;
        }
        if (!Conferma(QStringLiteral("Cancellare tutte le scadenze?"), TPredefinito::No)) return;
        // The pending edit is thrown away, not posted, so a field with a mistake in it cannot
        // prevent the clearing. With no rows left the window goes back to the generation state.
        pannello_ = false;
        if (TabScadenze.isEditing()) TabScadenze.cancel();
        TabScadenze.emptyTable();
        AbilitaInserimento(false);
        caricaPannello();
    });
}

void TScadPagForm::ButtonMemorizzaClick()
{
    // Posts the current row into the table and nothing more; the archive is written by Ok.
    gestore([this] { postaRiga(); });
}

void TScadPagForm::ButtonAnnullaClick()
{
    gestore([this] {
        pannello_ = false;
        if (TabScadenze.isEditing()) TabScadenze.cancel();
        caricaPannello();
    });
}

void TScadPagForm::ButtonCancelClick() { setModalResult(plat::mrCancel); }

void TScadPagForm::ButtonOkClick()
{
    if (!VerificaModifica(diritti_)) return;
    gestore([this] {
        // The window closes just when salva has committed. A refused field, a missing date, a "no"
        // to the question or a database error leaves it open with its rows.
        if (salva()) setModalResult(plat::mrOk);
    });
}

// ---------------------------------------------------------------- our bank

void TScadPagForm::decodificaBanca(QLineEdit* edit, QLineEdit* descrizione, bool avvisa)
{
    // Cleared first, so text that is not a number, or a code not found, never stays beside the
    // description of another bank. Only a number that is not found can give the warning.
    descrizione->clear();
    const std::optional<int> codice = CodiceIntero(edit->text());
    if (!codice) return;
    TBanca b;
    if (modulo_->DecodificaBanca(*codice, b)) descrizione->setText(b.DESCRIZIONE);
    else if (avvisa) Avviso(QStringLiteral("Attenzione: la ns. banca impostata non esiste"));
}

void TScadPagForm::cercaBanca(QLineEdit* edit, bool riga)
{
    QString codice;
    modulo_->RicercaBanca(edit->text().trimmed(), codice);
    // The result may carry several parts divided by ";", and the code is the first: "7;abc" gives
    // "7". An empty one leaves the field as it was.
    codice = codice.section(QLatin1Char(';'), 0, 0).trimmed();
    if (codice.isEmpty()) return;
    if (riga) {
        if (!inserimento_ || TabScadenze.isEmpty()) return;
        // setText does not emit textEdited, so the pending edit has to be opened by hand. It comes
        // before the text is set: once pannello_ is true, no reload can put the old code back.
        if (!TabScadenze.isEditing()) TabScadenze.edit();
        pannello_ = true;
    }
    edit->setText(codice);
    (riga ? TimerNsBanca2 : TimerNsBanca1).stop();
    decodificaBanca(edit, riga ? EditNsBancaDescr2 : EditNsBancaDescr1, true);
}

void TScadPagForm::ButtonNsBanca1Click()
{
    gestore([this] { cercaBanca(EditNsBanca1, false); });
}

void TScadPagForm::ButtonNsBanca2Click()
{
    gestore([this] { cercaBanca(EditNsBanca2, true); });
}

void TScadPagForm::EditNsBanca1Change()
{
    EditNsBancaDescr1->clear();
    TimerNsBanca1.start();
}

void TScadPagForm::EditNsBanca1Exit()
{
    gestore([this] {
        // Leaving the field replaces the delayed lookup with an immediate one that warns. Stopping
        // the timer avoids a second lookup of the same code.
        TimerNsBanca1.stop();
        decodificaBanca(EditNsBanca1, EditNsBancaDescr1, true);
    });
}

void TScadPagForm::TimerNsBanca1Timer()
{
    TimerNsBanca1.stop();
    // Silent, because after a short pause the code may be half typed: "1" on the way to "12" need
    // not exist.
    gestore([this] { decodificaBanca(EditNsBanca1, EditNsBancaDescr1, false); });
}

void TScadPagForm::EditNsBanca2Change()
{
    gestore([this] { pannelloModificato(); });
    // The old description goes away at the first key, so during the wait no name stands beside a
    // code it does not belong to.
    EditNsBancaDescr2->clear();
    TimerNsBanca2.start();
}

void TScadPagForm::EditNsBanca2Exit()
{
    // When the row cannot be edited the user has no way to correct the code, so passing through
    // the field gives no warning.
    if (EditNsBanca2->isReadOnly()) return;
    gestore([this] {
        TimerNsBanca2.stop();
        decodificaBanca(EditNsBanca2, EditNsBancaDescr2, true);
    });
}

void TScadPagForm::TimerNsBanca2Timer()
{
    TimerNsBanca2.stop();
    gestore([this] { decodificaBanca(EditNsBanca2, EditNsBancaDescr2, false); });
}

// ---------------------------------------------------------------- keys

bool TScadPagForm::keyPressed(QKeyEvent* e)
{
    // Enter on the numeric keypad carries KeypadModifier and must pass this test; combinations
    // with Ctrl, Alt or Shift are left to the normal handling.
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier) return false;
    QWidget* w = focusWidget();
    // A focused button keeps Enter for itself. The cast also accepts a null focus widget.
    if (qobject_cast<QPushButton*>(w)) return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // In the note Enter starts a new line.
        if (w == MemoNote) return false;
        // Enter ends the row's edit, never the window.
        if (TabScadenze.isEditing()) {
            // The key counts as handled even if the post is refused; otherwise it would go on to
            // the default button, Ok.
            gestore([this] { postaRiga(); });
            return true;
        }
        // From the grid, with no edit open, Enter leads to the date of the current row, selected
        // so that typing replaces it.
        if (w == GridScadenze && inserimento_ && !TabScadenze.isEmpty()) {
            EditDataScadenza->setFocus();
            EditDataScadenza->selectAll();
            return true;
        }
        if (w == EditNsBanca1) {
            EditNsBanca1Exit();
            return true;
        }
        return false;
    }
    if (e->key() == Qt::Key_Escape && TabScadenze.isEditing()) {
        // Escape gives up the row's edit first; pressed again it closes.
        ButtonAnnullaClick();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the save

bool TScadPagForm::salva()
{
    // The row in edit must be in the table before the checks below read it.
    if (!postaRiga()) return false;

    // Every row with a date and an amount; our banks that do not exist told.
    bool completo = true;
    {
        TabScadenze.disableControls();
        // Turns the controls back on when the block ends, also when the bank lookup throws.
        struct Riattiva {
            plat::Dataset& d;
            ~Riattiva() { d.enableControls(); }
        } riattiva{TabScadenze};
        // Stops at the first row without date or amount, with one message. A bank that does not
        // exist is told for each such row but does not prevent the save.
        for (int i = 0; i < TabScadenze.recordCount() && completo; ++i) {
            TabScadenze.moveTo(i);
            if (TabScadenze.fieldByName(C::DataScadenza).isNull()) {
                Avviso(QStringLiteral("Attenzione: tutte le scadenze devono avere la data"));
                completo = false;
            } else if (TabScadenze.fieldByName(C::Importo).isNull()) {
                Avviso(QStringLiteral("Attenzione: tutte le scadenze devono avere un importo"));
                completo = false;
            } else if (const plat::Field& b = TabScadenze.fieldByName(C::CodiceNsBanca); !b.isNull()) {
                TBanca banca;
                if (modulo_->DecodificaBanca(qint32(b.asInt64()), banca)) EditNsBancaDescr2->setText(banca.DESCRIZIONE);
                else Avviso(QStringLiteral("Attenzione: la ns. banca \"%1\" non esiste").arg(b.asInt64()));
            }
        }
        if (!TabScadenze.isEmpty()) TabScadenze.first();
    }
    // The cursor has moved over the rows, so the controls are loaded again from the row it ended
    // on.
    caricaPannello();
    if (!completo) return false;

    // The document's rows: its line and "NO LINEA"; for suppliers only theirs.
    const TTabellaScadPag& t = tabellaDi(Info.Tipo);
    const QString tabella = QLatin1String(t.tabella);
    const QString linea = EditLinea->text();
    // Used both by the count of grouped rows and by the DELETE, so the check concerns the rows
    // that would be removed. For line "A" it also takes the rows under "NO LINEA", while the
    // grid's rows are all written back under "A".
    QString filtro = QStringLiteral("DATADOCUMENTO = :DATA AND NUMERODOCUMENTO = :NUMERO AND "
                                    "(LINEADOCUMENTO = :LINEA OR LINEADOCUMENTO = 'NO LINEA')");
    // The date must stay first: the rows below take it as parFiltro[0].
    ParametriSql parFiltro{{QStringLiteral("DATA"), Info.DataDocumento.isValid() ? QVariant(Info.DataDocumento) : QVariant()},
                           {QStringLiteral("NUMERO"), Info.NDocumento},
                           {QStringLiteral("LINEA"), linea}};
    if (Info.TipoPersona == QLatin1String("F")) {
        filtro += QStringLiteral(" AND CODICEPERSONA = :PERSONA");
        parFiltro.emplace_back(QStringLiteral("PERSONA"), Info.CodicePersona);
    }
    TTabXForm* ctx = modulo_->Contesto();
    {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        // COALESCE makes a NULL count as 0. One row in a group is enough to stop, since the save
        // deletes the rows and writes new ones with new internal codes and without the grouping
        // columns.
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND (COALESCE(RAGGRUPPATO, 0) > 0 OR "
                                         "COALESCE(CODICEINTRAGGRUPP, 0) > 0)")
                              .arg(tabella, filtro),
                          parFiltro);
        s.execQuery();
        const qint64 raggruppate = s.field(0).asInt64();
        s.close();
        if (raggruppate > 0) {
            Avviso(QStringLiteral("Attenzione: esistono delle rate raggruppate. Non è pertanto permesso di procedere con "
                                  "il salvataggio delle modifiche"));
            return false;
        }
    }

    if (!Conferma(QStringLiteral("Confermi di voler aggiornare lo scadenzario?"), TPredefinito::No)) return false;

    // The rows to write, in grid order.
    const QVariant importoDocumento = Info.TotaleDocumento > 0.009 ? QVariant(Arrotonda(2, Info.TotaleDocumento)) : QVariant();
    // isVisibleTo tells whether the box is hidden on its own account, whatever the state of the
    // window. Without a document type the box is hidden and the rows count as an invoice, TIPODOC
    // 0.
    const bool notaCredito = RadioTipoDoc->isVisibleTo(this) && RadioNotaCredito->isChecked();
    const QVariant alternativo = Info.TipoPersona == QLatin1String("C")
                                     ? nullSeVuoto(EditCodicePersonaAlternativo->isVisibleTo(this)
                                                       ? EditCodicePersonaAlternativo->text()
                                                       : QString())
                                     : QVariant();
    std::vector<ParametriSql> righe;
    const int totale = TabScadenze.recordCount();
    for (int i = 0; i < totale; ++i) {
        // Reads the row by index without moving the cursor, so building the list causes no scroll
        // and no reload of the controls.
        auto v = [&](const QString& campo) { return TabScadenze.rowValue(i, TabScadenze.fieldIndex(campo)); };
        auto idONull = [&](const QString& campo) {
            const QVariant x = v(campo);
            return x.isNull() ? QVariant() : QVariant(x.toLongLong());
        };
        auto flag = [&](const QString& campo) { return v(campo).toInt(); };
        // CODICEINTERNO must remain the first entry: the save loop fills r[0] with the generated
        // key. The document's data repeat on each row, and TOTALERATE is the number of rows in the
        // grid, so removing one of four writes 3 on those left.
        ParametriSql r{
            {QStringLiteral("CODICEINTERNO"), QVariant()},
            {QStringLiteral("DATADOCUMENTO"), parFiltro[0].second},
            {QStringLiteral("NUMERODOCUMENTO"), Info.NDocumento},
            {QStringLiteral("LINEADOCUMENTO"), linea},
            {QStringLiteral("NUMERORATA"), idONull(C::NRata)},
            {QStringLiteral("IDDOCUMENTO"), nullSeZero(Info.ID)},
            {QStringLiteral("CODICEPERSONA"), Info.CodicePersona},
            {QStringLiteral("TOTALERATE"), totale},
            {QStringLiteral("DATASCADENZA"), v(C::DataScadenza).toDate()},
            {QStringLiteral("CODICEPAGAMENTO"), nullSeZero(Info.CodicePagamento)},
            {QStringLiteral("TIPOPAGAMENTO"), nullSeZero(Info.TipoPagamento)},
            {QStringLiteral("CODICEBANCAAPPOGGIO"), nullSeZero(Info.CodiceBanca)},
            {QStringLiteral("IMPORTORATA"), v(C::Importo).toDouble()},
            {QStringLiteral("IMPORTODOCUMENTO"), importoDocumento},
            {QStringLiteral("DESCRIZIONEBANCA"), nullSeVuoto(Info.DescrizioneBanca)},
            {QStringLiteral("CODICEBANCAABI"), nullSeVuoto(Info.ABI)},
            {QStringLiteral("CODICESPORTELLOCAB"), nullSeVuoto(Info.CAB)},
            {QStringLiteral("NCONTOCORRENTE"), nullSeVuoto(Info.NContoCorrente)},
            {QStringLiteral("NOTE"), nullSeVuoto(v(C::Note).toString())},
            {QStringLiteral("EMESSARICHIESTAPAGAMENTO"), flag(C::EmessaRichPagamento)},
            {QStringLiteral("PAGATO"), flag(C::Pagato)},
            {QStringLiteral("CONTABILIZZATO"), flag(C::Contabilizzato)},
            {QStringLiteral("CODICENSBANCA"), idONull(C::CodiceNsBanca)},
            {QStringLiteral("TIPODOC"), notaCredito ? 1 : 0},
            {QStringLiteral("CIN"), nullSeVuoto(CIN)},
            {QStringLiteral("CODICEIBAN"), nullSeVuoto(CodiceIBAN)},
            {QStringLiteral("ID_CONTABILIZZATO"), idONull(C::IDContabilizzato)},
            {QStringLiteral("CONTABILIZZATO_INS"), flag(C::ContabilizzatoIns)},
            {QStringLiteral("ID_CONTABILIZZATO_INS"), idONull(C::IDContabilizzatoIns)},
            {QStringLiteral("CONTABILIZZATO_PAGINS"), flag(C::ContabilizzatoPagIns)},
            {QStringLiteral("ID_CONTABILIZZATO_PAGINS"), idONull(C::IDContabilizzatoPagIns)},
        };
        // The columns that only some tables have go at the end, which leaves the position of the
        // key unchanged.
        if (t.alternativo) r.emplace_back(QStringLiteral("CODICEPERSONAALTERNATIVO"), alternativo);
        if (t.giro) r.emplace_back(QStringLiteral("ID_GIRO_EFFETTO_A_BANCA"), idONull(C::IDGiro));
        righe.push_back(std::move(r));
    }

    // Delete and inserts in one transaction of their own: rows another
    // session holds make the delete fail at once, and a failure keeps every
    // old row.
    QString sql;
    // Declared outside the try, with sql, and updated before each execution, so the error handler
    // can record the statement that failed with its own values.
    ParametriSql parametri;
    try {
        TransazionePropria tp(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, &tp.tr);
        sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabella, filtro);
        parametri = parFiltro;
        ImpostaIstruzione(s, sql, parametri);
        s.execute();
        for (ParametriSql& r : righe) {
            // The key comes from the table's own generator, one per row. In Firebird generators
            // stand outside the transaction, so a save that fails leaves a gap in the numbers and
            // no duplicate.
            sql = QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QLatin1String(t.generatore));
            parametri.clear();
            ImpostaIstruzione(s, sql, parametri);
            s.execQuery();
            r[0].second = s.field(0).asInt64();
            // The same statement serves the key query and the INSERT, so the cursor is closed
            // before the text changes.
            s.close();
            sql = testoInsert(tabella, r);
            parametri = r;
            ImpostaIstruzione(s, sql, parametri);
            s.execute();
        }
        // Reached when the DELETE and the INSERTs have all succeeded; an exception before it skips
        // the commit.
        tp.tr.commit();
    } catch (const std::exception&) {
        // The message is taken before the attempt to record the error. If recording fails too,
        // that second exception is swallowed, so the user still reads the cause of the failed
        // save.
        const QString testo = plat::exceptionText(std::current_exception());
        try {
            SalvaErroreSql(sql, parametri);
        } catch (const std::exception&) {
        }
        Errore(QStringLiteral("Errore interno durante il salvataggio delle scadenze:\r") + testo);
        if (!TabScadenze.isEmpty()) TabScadenze.first();
        return false;
    }
    return true;
}

} // namespace warf
