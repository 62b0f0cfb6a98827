/*
 * Shows the components of an article's bill, lets the user mark some of them and closes with one
 * of eight explosion modes. The constructor builds the controls and then calls Inizializzazione,
 * which defines MemTabDist, loads it through CaricaDistinta, reads the customer's default mode and
 * applies the settings that disable mode buttons. A mode button goes through VerificaDati before
 * its text is put in Scelta and the dialog ends with mrOk. The marks live in the Sel field of
 * MemTabDist as "1" or "0", and the grid shows them as row colour. The two supplier combos are
 * parallel lists: the same index means the same supplier.
 */
#include "documents/core/distinte/RipDistForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QVBoxLayout>

#include "articles/bom/EsplosioneDistinta.h"
#include "documents/core/rows/CampiRiga.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const char* const kTitolo = "Informazione Ripartizione Distinta In Fattura";
// Kept in capitals because ModoEsplosioneDaNote looks for it in the note turned to upper case; a
// small letter here would never match.
const char* const kTag = "<TIPO ESPLOSIONE DISTINTA=";

// What each mode button says and returns, and whether it warns first.
struct TModo {
    const char* nome;
    const char* caption;
    // The text that ends up in Scelta, so changing it changes what the caller receives.
    const char* testo;
    bool avviso;
};
// The position is the mode's number: mode n is entry n - 1, and modi_ and the named button
// pointers follow the same order. Moving an entry would give its text to another number, while the
// numbers stored in customers' notes stay as they are.
const TModo kModi[8] = {
    {"ButtonSoloImpianto", "1. Solo &Impianto", "SOLO IMPIANTO", true},
    {"ButtonEsplodiSenzaPrezzi", "2 .Esplodi &Senza prezzi", "SENZA PREZZI", false},
    {"ButtonEspodiConPrezzi", "3. Esplodi Con &Prezzi", "CON PREZZI", true},
    {"EsplodiSoloDistinta", "4. Esplodi solo &Distinta", "SOLO DISTINTA", true},
    {"ButtonSoloImpiantoConPrezzoImpianto", "5. Solo Impianto prezzo Imp.", "SOLO IMPIANTO PREZZO", true},
    {"ButtonSenzaEsplosione", "6. Prodotto senza Esplosione", "SENZA ESPLOSIONE", true},
    {"ButtonEsplodinoPrScNoEspl", "7. Esplodi senza prezzi / Scarico senza Esplosione", "SENZA PREZZI NO SCARICO ESPL",
     false},
    {"ButtonEsplodiPrScNoEspl", "8. Esplodi con prezzi / Scarico senza Esplosione", "CON PREZZI NO SCARICO ESPL", false},
};

const char* const kAvviso = "Attenzione su Velmora FB la stampa e lo scarico magazzino di questa situazione non sono "
                            "ancora correttamente reimplementati.";

} // namespace

// Mode 3 gives kModi[2].testo, "CON PREZZI"; a number outside 1-8, such as 0 or 9, gives an empty
// string.
QString TestoModoEsplosione(int modo)
{
    return modo >= 1 && modo <= 8 ? QString::fromLatin1(kModi[modo - 1].testo) : QString();
}

// Returns the number between the first tag and the next '>', in whatever case the tag is written:
// "<Tipo esplosione distinta=3>" gives 3. A missing tag, a missing '>' or a text that is not a
// whole number gives 0, which callers read as no default. The range is not checked here, so 12
// comes back as 12 and PulsanteModo has to turn it away.
int ModoEsplosioneDaNote(const QString& note)
{
    const QString testo = note.toUpper();
    const QString tag = QString::fromLatin1(kTag);
    const qsizetype inizio = testo.indexOf(tag);
    if (inizio < 0) return 0;
    const qsizetype da = inizio + tag.size();
    const qsizetype fine = testo.indexOf(QLatin1Char('>'), da);
    if (fine < 0) return 0;
    bool ok = false;
    const int n = testo.mid(da, fine - da).toInt(&ok);
    return ok ? n : 0;
}

// The grid's model: every cell on the window colour, selected records on
// the highlight colour, black text.
class ModelloDist : public plat::DatasetModel {
public:
    // The view is kept as well as passed on, because data() takes the row colours from its
    // palette.
    ModelloDist(plat::Dataset* ds, QWidget* vista) : plat::DatasetModel(ds, vista), vista_(vista) {}
    QVariant data(const QModelIndex& i, int role) const override
    {
        // The colour roles are answered here before the base model is asked, so its own colours
        // for them are not used.
        if (role == Qt::ForegroundRole) return QColor(Qt::black);
        if (role == Qt::BackgroundRole)
            return vista_->palette().color(Selezionato(i.row()) ? QPalette::Highlight : QPalette::Base);
        return plat::DatasetModel::data(i, role);
    }
    // Reads Sel by row number and not from the current record, since the view asks for any row it
    // paints. A row outside the table, or no dataset, counts as not selected.
    bool Selezionato(int row) const
    {
        plat::Dataset* d = dataset();
        if (!d || row < 0 || row >= d->recordCount()) return false;
        return d->rowValue(row, d->fieldIndex(QStringLiteral("Sel"))).toString() == QLatin1String("1");
    }

private:
    QWidget* vista_;
};

// The context is used at once for the icon path, so it must not be null. The extension goes
// through EstensioneDistint here, and CaricaDistinta compares the result with the extension stored
// in DISTINT.
TRipDistForm::TRipDistForm(QWidget* owner, TTabXForm* contesto, const QString& codice, const QString& estensione,
                           const QString& cliente)
    : plat::Dialog(owner), ctx_(contesto), codice_(codice), estensione_(distinta::EstensioneDistint(estensione)),
      cliente_(cliente)
{
    setObjectName(QStringLiteral("RipDistForm"));
    if (owner) setWindowFlags(windowFlags() | Qt::Window);
    setCentredOnScreen(true);
    setIconFile(ctx_->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));

    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameShape(QFrame::StyledPanel);
    // The article's controls are made first, so that they come first in
    // the tab order.
    auto edit = [panel1](const char* nome) {
        auto* e = new QLineEdit(panel1);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    QWidget* genitore = panel1;
    // Captures genitore by reference: buttons made before it is reassigned belong to the panel,
    // later ones to the dialog.
    auto pulsante = [&genitore](const char* nome, const QString& caption) {
        auto* b = new QPushButton(caption, genitore);
        b->setObjectName(QString::fromLatin1(nome));
        // In a dialog, an auto-default button becomes the default one when it has the focus. With
        // this off, Return is left to ButtonRiportoDefault.
        b->setAutoDefault(false);
        return b;
    };

    // The article, quantity and discounts.
    Label1 = new QLabel(QStringLiteral("Articolo: "), panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    EditCodiceArticolo = edit("EditCodiceArticolo");
    EditCodiceArticolo->setReadOnly(true);
    EditEstensioneCodice = edit("EditEstensioneCodice");
    EditEstensioneCodice->setMaximumWidth(60);
    ButtonQuantita = pulsante("ButtonQuantita", QStringLiteral("&Quantità"));
    EditQuantita = edit("EditQuantita");
    ButtonSconto1 = pulsante("ButtonSconto1", QStringLiteral("Sconto&1"));
    EditSconto1 = edit("EditSconto1");
    ButtonSconto2 = pulsante("ButtonSconto2", QStringLiteral("Sconto&2"));
    EditSconto2 = edit("EditSconto2");
    ButtonSconto3 = pulsante("ButtonSconto3", QStringLiteral("Sconto&3"));
    EditSconto3 = edit("EditSconto3");
    ButtonProvvigione = pulsante("ButtonProvvigione", QStringLiteral("Pro&vv."));
    EditProvvigione = edit("EditProvvigione");
    // The commission pair stays in the row's layout but is hidden and disabled, and VerificaDati
    // does not read it.
    for (QWidget* w : {static_cast<QWidget*>(ButtonProvvigione), static_cast<QWidget*>(EditProvvigione)}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    auto* riga1 = new QHBoxLayout(panel1);
    riga1->addWidget(Label1);
    riga1->addWidget(EditCodiceArticolo, 2);
    riga1->addWidget(EditEstensioneCodice);
    const std::pair<QPushButton*, QLineEdit*> coppie[] = {{ButtonQuantita, EditQuantita},
                                                          {ButtonSconto1, EditSconto1},
                                                          {ButtonSconto2, EditSconto2},
                                                          {ButtonSconto3, EditSconto3},
                                                          {ButtonProvvigione, EditProvvigione}};
    for (const auto& [b, e] : coppie) {
        e->setMaximumWidth(90);
        riga1->addWidget(b);
        riga1->addWidget(e);
        // The button serves as a label that moves the focus to its field. The pointer is copied
        // into the lambda by e = e, since a structured binding cannot be captured by name before
        // C++20 and the loop's variables are gone when the click comes.
        connect(b, &QPushButton::clicked, this, [e = e] { e->setFocus(); });
    }

    // The bill.
    genitore = this;
    GridDistint = new QTableView(this);
    GridDistint->setObjectName(QStringLiteral("GridDistint"));
    GridDistint->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDistint->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No selection painting of the view's own: the rows' colour says which
    // components are selected, the focus frame which record is current.
    GridDistint->setSelectionMode(QAbstractItemView::NoSelection);
    // The rows' numbers are measured once for the bill, not again when the
    // dialog is shown (clickable and highlighting the current row's, as a
    // table's own).
    auto* numeri = new plat::RowNumberHeader(GridDistint);
    numeri->setSectionsClickable(true);
    numeri->setHighlightSections(true);
    GridDistint->setVerticalHeader(numeri);
    GridDistint->verticalHeader()->setDefaultSectionSize(GridDistint->fontMetrics().height() + 6);
    GridDistint->horizontalHeader()->setStretchLastSection(true);
    ButtonSelTutto = pulsante("ButtonSelTutto", QStringLiteral("Seleziona Tutto"));
    ButtonDeselTutto = pulsante("ButtonDeselTutto", QStringLiteral("Deseleziona Tutto"));
    ButtonFornitori = pulsante("ButtonFornitori", QStringLiteral("Fornitori"));
    ComboFornitori = new QComboBox(this);
    ComboFornitori->setObjectName(QStringLiteral("ComboFornitori"));
    ComboFornitori->setMinimumWidth(220);
    // Holds the supplier codes behind the names in ComboFornitori, index by index. It is in no
    // layout, so it has to be hidden or it would appear over the other controls.
    ComboCodiceFornitori = new QComboBox(this);
    ComboCodiceFornitori->setObjectName(QStringLiteral("ComboCodiceFornitori"));
    ComboCodiceFornitori->setVisible(false);
    ButtonSelForn = pulsante("ButtonSelForn", QStringLiteral("Seleziona Forn. Corrente"));
    auto* rigaSel = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonSelTutto, ButtonDeselTutto, ButtonFornitori, ComboFornitori,
                                                      ButtonSelForn})
        rigaSel->addWidget(w);
    rigaSel->addStretch();
    connect(ButtonSelTutto, &QPushButton::clicked, this, [this] { SelezionaTutto(true); });
    connect(ButtonDeselTutto, &QPushButton::clicked, this, [this] { SelezionaTutto(false); });
    connect(ButtonFornitori, &QPushButton::clicked, this, [this] { ComboFornitori->setFocus(); });
    connect(ButtonSelForn, &QPushButton::clicked, this, [this] { SelezionaFornitoreCorrente(); });
    // The toggle acts on the table's current record and ignores the index the signal carries.
    connect(GridDistint, &QAbstractItemView::doubleClicked, this, [this] { InvertiSelezioneCorrente(); });

    // The modes.
    auto* colonnaModi = new QVBoxLayout;
    // n is captured by value, so each button keeps its own mode number after the loop has ended.
    for (int n = 1; n <= 8; ++n) {
        QPushButton* b = pulsante(kModi[n - 1].nome, QString::fromUtf8(kModi[n - 1].caption));
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        modi_[size_t(n - 1)] = b;
        colonnaModi->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, n] { ModoClick(n); });
    }
    // These pointers are second names for the buttons in modi_, so the indexes must follow the
    // order of kModi.
    ButtonSoloImpianto = modi_[0];
    ButtonEsplodiSenzaPrezzi = modi_[1];
    ButtonEspodiConPrezzi = modi_[2];
    EsplodiSoloDistinta = modi_[3];
    ButtonSoloImpiantoConPrezzoImpianto = modi_[4];
    ButtonSenzaEsplosione = modi_[5];
    ButtonEsplodinoPrScNoEspl = modi_[6];
    ButtonEsplodiPrScNoEspl = modi_[7];
    colonnaModi->addStretch();
    // Made without caption, hidden and disabled; Inizializzazione fills and shows it if the
    // customer has a default mode. It is the dialog's default button, so Return repeats that mode,
    // and until it is shown Return presses nothing.
    ButtonRiportoDefault = pulsante("ButtonRiportoDefault", QString());
    ButtonRiportoDefault->setDefault(true);
    ButtonRiportoDefault->setVisible(false);
    ButtonRiportoDefault->setEnabled(false);
    ButtonChiudi = pulsante("ButtonChiudi", QStringLiteral("&Annulla"));
    colonnaModi->addWidget(ButtonRiportoDefault);
    colonnaModi->addWidget(ButtonChiudi);
    connect(ButtonRiportoDefault, &QPushButton::clicked, this, [this] { RiportoDefaultClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] {
        // Scelta is given a value here too, so this way out can be told from a mode by the text as
        // well as by the result.
        Scelta = QStringLiteral("CANCEL");
        setModalResult(plat::mrCancel);
    });

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(GridDistint, 1);
    sinistra->addLayout(rigaSel);
    auto* centro = new QHBoxLayout;
    centro->addLayout(sinistra, 1);
    centro->addLayout(colonnaModi);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(panel1);
    tutto->addLayout(centro, 1);
    resize(1000, 480);

    // Must come last: it fills the combos, binds the grid and changes the mode buttons, which all
    // have to exist by then.
    Inizializzazione();
}

TRipDistForm::~TRipDistForm() = default;

// Null for a number outside 1-8. Callers count on it, because the default mode comes from a
// free-text note and may be any number.
QPushButton* TRipDistForm::PulsanteModo(int n) const { return n >= 1 && n <= 8 ? modi_[size_t(n - 1)] : nullptr; }

// Puts controllo first in the tab order and keeps the others in their present sequence. The
// widgets that take Tab are collected first and linked in pairs afterwards, because setTabOrder
// changes the very chain being walked. With A, B, C in the chain and C asked for, the list is C,
// A, B and the links made are C to A and A to B.
void TRipDistForm::PrimoNelTab(QWidget* controllo)
{
    QList<QWidget*> catena{controllo};
    // The focus chain is a ring, so coming back to the dialog ends the walk. Children of controllo
    // are left out, as they would otherwise be linked as separate stops.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w != controllo && (w->focusPolicy() & Qt::TabFocus) && !controllo->isAncestorOf(w)) catena << w;
    for (qsizetype i = 1; i < catena.size(); ++i) QWidget::setTabOrder(catena[i - 1], catena[i]);
}

// The order of the steps matters: the fields are defined before the table opens, the combos get
// their empty entry before the load adds suppliers, and the rows are in place before the model is
// bound to the grid.
void TRipDistForm::Inizializzazione()
{
    setCaption(QString::fromLatin1(kTitolo) + QStringLiteral(" - Ditta: ") + ctx_->Ditta);

    plat::MemTable& m = MemTabDist;
    // Closed and emptied of fields first, so that the definitions below start from nothing and no
    // field is added twice.
    m.close();
    m.clearFields();
    // The component code is as wide as DISTINT's, so that codes longer
    // than 15 characters reach the caller whole.
    m.addField(QStringLiteral("CodiceComponente"), plat::FieldType::Text, 20);
    m.addField(QStringLiteral("EstensioneCodiceComp"), plat::FieldType::Text, 3);
    m.addField(QStringLiteral("QuantitaComponente"), plat::FieldType::Float);
    m.addField(QStringLiteral("DescrizioneComponente"), plat::FieldType::Text, 50);
    m.addField(QStringLiteral("Prezzo"), plat::FieldType::Float);
    m.addField(QStringLiteral("CodiceFornitore"), plat::FieldType::Text, 10);
    m.addField(QStringLiteral("RagSocFornitore"), plat::FieldType::Text, 64);
    m.addField(QStringLiteral("Sel"), plat::FieldType::Text, 1);
    m.addField(QStringLiteral("NoStampaFt"), plat::FieldType::SmallInt);
    m.addField(QStringLiteral("InAnagrafica"), plat::FieldType::SmallInt);
    m.addField(QStringLiteral("CodIvaAnagrafica"), plat::FieldType::Integer);
    m.addField(QStringLiteral("UdmAnagrafica"), plat::FieldType::Text, 2);
    m.open();
    const std::pair<const char*, const char*> titoli[] = {
        {"CodiceComponente", "Codice Comp."}, {"EstensioneCodiceComp", "Est."},      {"QuantitaComponente", "Quantità"},
        {"DescrizioneComponente", "Descrizione"}, {"Prezzo", "Prezzo"}, {"RagSocFornitore", "Fornitore"}};
    for (const auto& [campo, titolo] : titoli)
        m.fieldByName(QString::fromLatin1(campo)).displayLabel = QString::fromUtf8(titolo);
    // These fields stay out of the grid but are kept in the records: CodiceFornitore serves the
    // selection by supplier, and Sel appears as the row's colour.
    for (const char* c : {"CodiceFornitore", "Sel", "NoStampaFt", "InAnagrafica", "CodIvaAnagrafica", "UdmAnagrafica"})
        m.fieldByName(QString::fromLatin1(c)).visible = false;
    // Index 0 is an empty entry in both combos and means no supplier, which
    // SelezionaFornitoreCorrente skips. Adding it to one combo alone would shift each name against
    // its code.
    ComboFornitori->addItem(QString());
    ComboCodiceFornitori->addItem(QString());

    CaricaDistinta();

    modello_ = new ModelloDist(&m, GridDistint);
    modello_->refreshColumns();
    plat::bindTableView(GridDistint, modello_);
    // Loading leaves no promise about the current record, so the dialog places it on the first
    // row.
    m.first();
    // Set before the reading, because LeggiModoDefault leaves it alone when there is no customer
    // or no record for it.
    ModoDefault = 0;
    LeggiModoDefault();

    if (ModoDefault > 0) {
        // The '&' before the number makes the digit the button's shortcut: mode 3 gives "Riporto
        // default: &3", pressed with Alt+3.
        ButtonRiportoDefault->setText(QStringLiteral("Riporto default: &") + QString::number(ModoDefault));
        ButtonRiportoDefault->setEnabled(true);
        ButtonRiportoDefault->setVisible(true);
        // The mode's own button is marked as well, in bold and underlined. The null test covers a
        // note whose number is above 8.
        if (QPushButton* b = PulsanteModo(ModoDefault)) {
            QFont f = b->font();
            f.setBold(true);
            f.setUnderline(true);
            b->setFont(f);
        }
    }

    // The general switch is at index 0 and mode n at index n, so the loop below can use the mode's
    // number directly. The nine settings are asked for in one call.
    QStringList chiavi{QStringLiteral("AbilitaPersPulsantiRipDist")};
    for (int n = 1; n <= 8; ++n) chiavi << QStringLiteral("AbilitaPulsanteRipDist%1").arg(n);
    const std::map<QString, QString> valori = ctx_->ValoriTabX(chiavi);
    auto valore = [&](const QString& k) {
        const auto it = valori.find(k);
        return it == valori.end() ? QString() : it->second;
    };
    // Without the general switch at "1" the mode buttons stay enabled. With it, a mode needs its
    // own "1": a missing setting reads as an empty string and disables the button just as "0"
    // does.
    if (valore(chiavi[0]) == QLatin1String("1"))
        for (int n = 1; n <= 8; ++n) modi_[size_t(n - 1)]->setEnabled(valore(chiavi[n]) == QLatin1String("1"));
}

// Reads the bill in one query, builds the rows in memory and hands them to the table together.
// Along the way it fills the supplier combos, one entry for each different supplier found on file.
void TRipDistForm::CaricaDistinta()
{
    // LeggiModoDefault runs its query in this same transaction without starting it, so it relies
    // on this call having come first.
    ctx_->IBTransaction1.startIfNeeded();
    // Each bill row with its component's first register record (its code,
    // and its extension with a missing one taken as empty), found once and
    // read again by its record key: the main supplier, the VAT code and the
    // unit; and, when the supplier is on file (one row: its code is the
    // key), its name. The context keeps the statement prepared from one
    // explosion to the next.
    const QString sql = QStringLiteral(
            "SELECT X.NRIGA, X.CODICECOMPONENTE, X.ESTENSIONECODICECOMP, X.QUANTITACOMPONENTE, "
            "X.DESCRIZIONECOMPONENTE, X.PREZZO, X.NOSTAMPAFT, A.ID AS ANAGRAFICA, A.FORNITORE, A.CODIVA, A.UDM, "
            "F.CODICE AS FORNITOTROVATO, F.RAGSOC AS RAGSOC FROM ("
            "SELECT D.NRIGA, D.CODICECOMPONENTE, D.ESTENSIONECODICECOMP, D.QUANTITACOMPONENTE, "
            "D.DESCRIZIONECOMPONENTE, D.PREZZO, D.NOSTAMPAFT, "
            "(SELECT FIRST 1 A.RDB$DB_KEY FROM ANAMAG A WHERE A.CODICE = D.CODICECOMPONENTE "
            "AND COALESCE(A.ESTENSIONE, '') = COALESCE(D.ESTENSIONECODICECOMP, '')) AS REGISTRO "
            "FROM DISTINT D WHERE D.CODICEARTICOLO = :CODICE AND COALESCE(D.ESTENSIONECODICE, '0') = :ESTENSIONE) X "
            "LEFT JOIN ANAMAG A ON A.RDB$DB_KEY = X.REGISTRO LEFT JOIN FORNITO F ON F.CODICE = A.FORNITORE "
            "ORDER BY X.NRIGA");
    plat::Statement& q = IstruzioneTenuta(*ctx_, ctx_->IBDatabase1, ctx_->IBTransaction1, sql);
    ImpostaIstruzione(q, sql, {{QStringLiteral("CODICE"), codice_}, {QStringLiteral("ESTENSIONE"), estensione_}});
    q.execQuery();
    // The columns found once for all the rows.
    auto colonna = [&q](const char* c) { return q.requiredFieldIndex(QString::fromLatin1(c)); };
    const int codice = colonna("CODICECOMPONENTE"), estensione = colonna("ESTENSIONECODICECOMP"),
              quantita = colonna("QUANTITACOMPONENTE"), descrizione = colonna("DESCRIZIONECOMPONENTE"),
              prezzo = colonna("PREZZO"), noStampa = colonna("NOSTAMPAFT"), codiceFornitore = colonna("FORNITORE"),
              trovato = colonna("FORNITOTROVATO"), ragSocFornitore = colonna("RAGSOC"),
              anagrafica = colonna("ANAGRAFICA"), codIva = colonna("CODIVA"), udm = colonna("UDM");
    plat::MemTable& m = MemTabDist;
    // The rows in the table's column order, loaded at once.
    auto posto = [&m](const char* c) { return size_t(m.fieldIndex(QString::fromLatin1(c))); };
    const size_t inCodice = posto("CodiceComponente"), inEstensione = posto("EstensioneCodiceComp"),
                 inQuantita = posto("QuantitaComponente"), inDescrizione = posto("DescrizioneComponente"),
                 inPrezzo = posto("Prezzo"), inNoStampa = posto("NoStampaFt"), inFornitore = posto("CodiceFornitore"),
                 inRagSoc = posto("RagSocFornitore"), inSel = posto("Sel"), inAnagrafica = posto("InAnagrafica"),
                 inCodIva = posto("CodIvaAnagrafica"), inUdm = posto("UdmAnagrafica");
    const size_t colonne = size_t(m.fieldCount());
    const QString selezionato = QStringLiteral("1");
    std::vector<plat::Dataset::Row> righe;
    for (; !q.eof(); q.next()) {
        // The row has one cell for each field, and cells not assigned below keep their initial
        // value.
        plat::Dataset::Row r(colonne);
        r[inCodice] = q.field(codice).asString();
        r[inEstensione] = q.field(estensione).asString();
        r[inQuantita] = q.field(quantita).asFloat();
        r[inDescrizione] = q.field(descrizione).asString();
        r[inPrezzo] = q.field(prezzo).asFloat();
        r[inNoStampa] = q.field(noStampa).asInteger();
        const QString fornitore = q.field(codiceFornitore).asString();
        r[inFornitore] = fornitore;
        // FORNITOTROVATO is the supplier's own code from FORNITO, so null means that the supplier
        // is not on file, which an empty name would not prove. The row keeps the code in that
        // case, but without a name and without an entry in the combos.
        if (!fornitore.isEmpty() && !q.field(trovato).isNull()) {
            const QString ragSoc = q.field(ragSocFornitore).asString();
            r[inRagSoc] = ragSoc;
            // Duplicates are judged by code and not by name, so two suppliers with the same name
            // get an entry each. Code and name are added together to keep the two lists in step.
            if (ComboCodiceFornitori->findText(fornitore, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
                ComboCodiceFornitori->addItem(fornitore);
                ComboFornitori->addItem(ragSoc);
            }
        }
        // Components start out selected, so the user takes marks away instead of setting them.
        r[inSel] = selezionato;
        // The record key taken from ANAMAG is null when the component has no register record.
        const bool registro = !q.field(anagrafica).isNull();
        r[inAnagrafica] = registro ? 1 : 0;
        if (registro) {
            const plat::Value iva = q.field(codIva), unita = q.field(udm);
            // A null VAT code leaves the cell unassigned, so a missing code is not turned into
            // code 0; the unit is treated likewise.
            if (!iva.isNull()) r[inCodIva] = iva.asInteger();
            if (!unita.isNull()) r[inUdm] = unita.asString();
        }
        righe.push_back(std::move(r));
    }
    // The statement belongs to the context and will be used again, so it is closed here and not
    // destroyed.
    q.close();
    m.appendRows(std::move(righe));
}

// Takes the default mode from the customer's technical notes. With no customer code, or none
// found, ModoDefault keeps the 0 set by the caller and the default button stays hidden.
void TRipDistForm::LeggiModoDefault()
{
    if (cliente_.isEmpty()) return;
    const QString sql = QStringLiteral("SELECT NOTETECNICHE FROM CLIENTI WHERE CODICE = :CODICE");
    plat::Statement& q = IstruzioneTenuta(*ctx_, ctx_->IBDatabase1, ctx_->IBTransaction1, sql);
    ImpostaIstruzione(q, sql, {{QStringLiteral("CODICE"), cliente_}});
    q.execQuery();
    if (!q.eof()) {
        const plat::Value note = q.fieldByName(QStringLiteral("NOTETECNICHE"));
        ModoDefault = ModoEsplosioneDaNote(note.asString());
    }
    q.close();
}

// Stops at the first wrong field, so the user sees one message at a time. The quantity is
// required; an empty discount is accepted and skipped.
bool TRipDistForm::VerificaDati()
{
    // Always returns false, so a check can report the error, move the focus and leave in a single
    // return.
    auto errore = [this](QLineEdit* e, const QString& messaggio) {
        plat::showMessage(messaggio, this);
        e->setFocus();
        return false;
    };
    double v = 0;
    // An empty, unreadable or zero quantity is refused. A negative one such as -2 passes, since
    // the test is for zero and not for the sign.
    if (EditQuantita->text().isEmpty() || !plat::strToFloat(EditQuantita->text(), v) || v == 0)
        return errore(EditQuantita, QStringLiteral("Errore inserimento Quantità!"));
    const std::pair<QLineEdit*, const char*> sconti[] = {
        {EditSconto1, "Sconto1"}, {EditSconto2, "Sconto2"}, {EditSconto3, "Sconto3"}};
    for (const auto& [e, nome] : sconti) {
        if (e->text().isEmpty()) continue;
        const QString errato = QStringLiteral("Errore inserimento %1!").arg(QLatin1String(nome));
        // Leaves the number in v for the limit below: 100 itself passes, anything above it is
        // refused, and a negative discount is not stopped here.
        if (!plat::strToFloat(e->text(), v)) return errore(e, errato);
        // The rows refuse a typed discount above 100 (it turns the amount
        // negative and the VAT-inclusive total's sign with it): the
        // explosion writes its discounts into the rows and refuses the same.
        if (v > 100) return errore(e, errato + QLatin1Char(' ') + kScontoOltreCento);
    }
    return true;
}

// n must be 1-8, since kModi is read without a range check; the loop that connects the buttons
// passes no other number. If the data are refused, Scelta and the modal result stay as they were
// and the dialog remains open.
void TRipDistForm::ModoClick(int n)
{
    if (!VerificaDati()) return;
    // The warning informs and does not ask: once it is closed the mode goes ahead. Modes 2, 7 and
    // 8 have no warning.
    if (kModi[n - 1].avviso) plat::showMessage(QString::fromUtf8(kAvviso), this);
    // Stored before the modal result, so the caller finds the text ready when the dialog ends.
    Scelta = TestoModoEsplosione(n);
    setModalResult(plat::mrOk);
}

void TRipDistForm::RiportoDefaultClick()
{
    // A mode outside 1-8, or one whose button the settings disabled, does
    // nothing.
    QPushButton* b = PulsanteModo(ModoDefault);
    // Pressing the mode's own button leads to ModoClick, so the same checks and warning apply as
    // for a direct click.
    if (b && b->isEnabled()) b->click();
}

// Writes the same mark in each record. Fields are edited through the current record, so the loop
// has to move it and puts it back at the end, or the user would find the grid on the last row.
void TRipDistForm::SelezionaTutto(bool seleziona)
{
    plat::MemTable& m = MemTabDist;
    // An empty table has no current record to remember or to return to.
    if (m.isEmpty()) return;
    const int corrente = m.recNo();
    const QString valore = seleziona ? QStringLiteral("1") : QStringLiteral("0");
    for (int r = 0; r < m.recordCount(); ++r) {
        m.moveTo(r);
        m.edit();
        m.fieldByName(QStringLiteral("Sel")).setValue(valore);
        m.post();
    }
    m.moveTo(corrente);
}

// Adds the chosen supplier's components to the selection and leaves the other marks alone. To
// select one supplier's components alone, the marks are cleared first with ButtonDeselTutto.
void TRipDistForm::SelezionaFornitoreCorrente()
{
    const int i = ComboFornitori->currentIndex();
    // Index 0 is the empty entry and -1 means that nothing is chosen. The upper limit keeps the
    // index within the list of codes.
    if (i <= 0 || i >= ComboCodiceFornitori->count()) return;
    const QString codice = ComboCodiceFornitori->itemText(i);
    plat::MemTable& m = MemTabDist;
    if (m.isEmpty()) return;
    const int corrente = m.recNo();
    for (int r = 0; r < m.recordCount(); ++r) {
        m.moveTo(r);
        // Rows are compared by supplier code, because two suppliers may share a name.
        if (m.fieldByName(QStringLiteral("CodiceFornitore")).asString() != codice) continue;
        m.edit();
        m.fieldByName(QStringLiteral("Sel")).setValue(QStringLiteral("1"));
        m.post();
    }
    m.moveTo(corrente);
}

void TRipDistForm::InvertiSelezioneCorrente()
{
    plat::MemTable& m = MemTabDist;
    // Without a current record there is nothing to turn over, as when an empty grid is
    // double-clicked.
    if (m.isEmpty() || m.recNo() < 0) return;
    // Anything but "1" counts as not selected and becomes "1", the same test ModelloDist uses for
    // the colour.
    const bool sel = m.fieldByName(QStringLiteral("Sel")).asString() == QLatin1String("1");
    m.edit();
    m.fieldByName(QStringLiteral("Sel")).setValue(sel ? QStringLiteral("0") : QStringLiteral("1"));
    m.post();
}

} // namespace warf
