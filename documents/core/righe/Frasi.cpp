/*
 * Keeps the free phrases of the table FRASI: a window lists them, edits them, searches them and
 * also serves as a modal picker. The search frame turns its fields into SQL fragments with bound
 * parameters, which the window appends to its base statement before the list is opened. Opening
 * the list or moving in it refreshes the two frames that show the current row, while the edit
 * frame is filled on its own and writes its values back under a key given by the window. There is
 * one grid, and it moves between the two outer pages as they are shown. Modo, zero when no phrase
 * is being inserted or edited, decides whether the search button and the function keys may change
 * page.
 */
#include "documents/core/righe/Frasi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

// The name becomes the object name. All three frames hold an "EditCodice", so a lookup by name has
// to start from the frame and not from the window.
QLineEdit* campo(QWidget* parent, const char* nome, bool solaLettura)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(solaLettura);
    return e;
}

QPlainTextEdit* memo(QWidget* parent, const char* nome, bool solaLettura)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(solaLettura);
    m->setMinimumHeight(90);
    return m;
}

QLabel* spiegazione(QWidget* parent, const QString& testo)
{
    auto* l = new QLabel(testo, parent);
    l->setWordWrap(true);
    return l;
}

// The two switches and their explanations, under the fields.
void switchConSpiegazioni(QWidget* parent, QGridLayout* g, int riga, QCheckBox*& descAgg, QCheckBox*& esclFatt)
{
    // The pointers are passed by reference, so the calling frame's own members receive the new
    // boxes and are valid only after this call. Both frames pass row 3, which puts the switches on
    // grid rows 3 and 4.
    descAgg = new QCheckBox(QStringLiteral("Riporta il tag desc. agg. nei DDT"), parent);
    descAgg->setObjectName(QStringLiteral("CheckDescAgg"));
    esclFatt = new QCheckBox(QStringLiteral("Riporta il tag escl. fatt. nei DDT"), parent);
    esclFatt->setObjectName(QStringLiteral("CheckEsclFatt"));
    g->addWidget(descAgg, riga, 1);
    g->addWidget(spiegazione(parent, TestoSpiegazioneDescAgg()), riga, 2);
    g->addWidget(esclFatt, riga + 1, 1);
    g->addWidget(spiegazione(parent, TestoSpiegazioneEsclFatt()), riga + 1, 2);
}

// A switch of the current row; off when the list lacks the column.
bool acceso(plat::Query& lista, const char* colonna)
{
    // Only "1" counts as on, once blanks are trimmed; 0, an empty text or any other value reads as
    // off.
    plat::Field* f = lista.findField(QString::fromLatin1(colonna));
    return f && f->asString().trimmed() == QStringLiteral("1");
}

// Read-only check boxes still show their state but take no click.
void soloVisione(QCheckBox* c)
{
    // Shutting out the mouse alone would leave the box reachable with Tab and switchable with the
    // space bar, so the focus is refused as well.
    c->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    c->setFocusPolicy(Qt::NoFocus);
}
} // namespace

QString TestoSpiegazioneDescAgg()
{
    return QStringLiteral("con il tag desc agg è possibile forzare il riporto di una frase libera presente nel DDT "
                          "anche nella fattura");
}

QString TestoSpiegazioneEsclFatt()
{
    return QStringLiteral("con il tag escl fatt è possibile escludere il riporto di una frase libera presente nel DDT "
                          "in fattura quando si sceglie il ribaltamento totale");
}

QString TestoAiutoTagFrasi()
{
    return QStringLiteral("È possibile inserire tag per completamento automatico nel testo delle frasi\r"
                          "<CLIENTI.NOMECAMPO>  Nomecampo è un qualsiasi campo della tabella clienti\r"
                          "<DATADOCUMENTO>  Data fattura\r"
                          "<NDOCUMENTO>    Numero fattura");
}

// ---------------------------------------------------------------- browse frame

TFrameFrasiEdit1::TFrameFrasiEdit1(QWidget* parent) : TFrameRegistroEdit1(parent)
{
    setObjectName(QStringLiteral("FrameFrasiEdit1"));
    ButtonRicerche = new QPushButton(QStringLiteral("&Ricerche"), this);
    ButtonRicerche->setObjectName(QStringLiteral("ButtonRicerche"));
    // The second item of the base frame's layout is taken as its row of buttons, so the base
    // constructor must have built it already. If that item is no box layout the cast gives null
    // and the button is left out of the row.
    if (auto* b = qobject_cast<QBoxLayout*>(layout()->itemAt(1)->layout())) b->insertWidget(0, ButtonRicerche);
    // The order of the browse buttons: Ricerche, Nuovo, Elimina, Edit, Chiudi.
    if (auto* b = qobject_cast<QBoxLayout*>(layout()->itemAt(1)->layout())) {
        // Removed before it is inserted, so that position 2 is counted among the remaining
        // buttons, with Ricerche already at 0.
        b->removeWidget(ButtonElimina);
        b->insertWidget(2, ButtonElimina);
    }
    EditCodice = campo(this, "EditCodice", true);
    EditTitolo = campo(this, "EditTitolo", true);
    MemoFrase = memo(this, "MemoFrase", true);
    LayoutCampi->addWidget(new QLabel(QStringLiteral("Codice"), this), 0, 0);
    LayoutCampi->addWidget(EditCodice, 0, 1);
    LayoutCampi->addWidget(new QLabel(QStringLiteral("Titolo"), this), 1, 0);
    LayoutCampi->addWidget(EditTitolo, 1, 1);
    LayoutCampi->addWidget(new QLabel(QStringLiteral("Frase"), this), 2, 0, Qt::AlignTop);
    LayoutCampi->addWidget(MemoFrase, 2, 1, 1, 2);
    switchConSpiegazioni(this, LayoutCampi, 3, CheckDescAgg, CheckEsclFatt);
    soloVisione(CheckDescAgg);
    soloVisione(CheckEsclFatt);
    LayoutCampi->setColumnStretch(2, 1);
}

// Without a current row every field is emptied and both switches go off, so nothing of the last
// phrase stays in view. The test of riga comes first in each expression and keeps the fields of a
// closed or empty list from being read.
void TFrameFrasiEdit1::Mostra(plat::Query& lista)
{
    const bool riga = lista.active() && !lista.isEmpty();
    EditCodice->setText(riga ? lista.fieldByName(QStringLiteral("CODICE")).asString() : QString());
    EditTitolo->setText(riga ? lista.fieldByName(QStringLiteral("TITOLO")).asString() : QString());
    MemoFrase->setPlainText(riga ? lista.fieldByName(QStringLiteral("MEMOFRASI")).asString() : QString());
    CheckDescAgg->setChecked(riga && acceso(lista, "DESCAGG"));
    CheckEsclFatt->setChecked(riga && acceso(lista, "ESCLFATT"));
}

void TFrameFrasiEdit1::AbilitaControlli(bool on)
{
    TFrameRegistroEdit1::AbilitaControlli(on);
    ButtonRicerche->setEnabled(on);
}

// ---------------------------------------------------------------- edit frame

TFrameFrasiEdit2::TFrameFrasiEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("FrameFrasiEdit2"));
    EditCodice = campo(this, "EditCodice", true);
    // The code is never typed here: the window supplies it, and the field is kept out of the Tab
    // order.
    EditCodice->setFocusPolicy(Qt::NoFocus);
    EditTitolo = campo(this, "EditTitolo", false);
    // The limit applies to texts set by the program as well as to typed ones: a title of 12
    // characters loaded for editing shows its first 10.
    EditTitolo->setMaxLength(10);
    MemoFrase = memo(this, "MemoFrase", false);
    ButtonAiuto = new QPushButton(QStringLiteral("?"), this);
    ButtonAiuto->setObjectName(QStringLiteral("ButtonAiuto"));
    ButtonAiuto->setFixedWidth(28);
    LayoutCampi->addWidget(new QLabel(QStringLiteral("Codice"), this), 0, 0);
    LayoutCampi->addWidget(EditCodice, 0, 1);
    LayoutCampi->addWidget(EtichettaPulsante(QStringLiteral("Titolo"), EditTitolo, this), 1, 0);
    LayoutCampi->addWidget(EditTitolo, 1, 1);
    LayoutCampi->addWidget(EtichettaPulsante(QStringLiteral("Frase"), MemoFrase, this), 2, 0, Qt::AlignTop);
    LayoutCampi->addWidget(MemoFrase, 2, 1, 1, 2);
    LayoutCampi->addWidget(ButtonAiuto, 2, 3, Qt::AlignTop);
    switchConSpiegazioni(this, LayoutCampi, 3, CheckDescAgg, CheckEsclFatt);
    LayoutCampi->setColumnStretch(2, 1);
}

// The frame is reused for each phrase, so what the previous one left is cleared first. The code is
// only displayed: Memorizza takes the key from its own argument and does not read this field.
void TFrameFrasiEdit2::SettaPerInserimento(const QString& codice)
{
    EditTitolo->clear();
    MemoFrase->clear();
    CheckDescAgg->setChecked(false);
    CheckEsclFatt->setChecked(false);
    EditCodice->setText(codice);
    EditTitolo->setFocus();
}

// Needs an open list standing on a row; unlike the browse frame's Mostra it does not test for one.
void TFrameFrasiEdit2::SettaPerEditazione(plat::Query& lista)
{
    EditCodice->setText(lista.fieldByName(QStringLiteral("CODICE")).asString());
    EditTitolo->setText(lista.fieldByName(QStringLiteral("TITOLO")).asString());
    MemoFrase->setPlainText(lista.fieldByName(QStringLiteral("MEMOFRASI")).asString());
    CheckDescAgg->setChecked(acceso(lista, "DESCAGG"));
    CheckEsclFatt->setChecked(acceso(lista, "ESCLFATT"));
    EditTitolo->setFocus();
}

bool TFrameFrasiEdit2::Memorizza(plat::Database& db, plat::Transaction& tr, const QVariant& codice, int modo)
{
    // The names here must match the parameters of the UPDATE below, so a new column goes into
    // both; the key travels apart, as codice. Title and phrase pass through ApiceAcuto, as do the
    // search criteria, so that stored and sought texts are in the same form.
    const std::vector<std::pair<QString, QVariant>> valori{
        {QStringLiteral("TITOLO"), ApiceAcuto(EditTitolo->text())},
        {QStringLiteral("MEMOFRASI"), ApiceAcuto(MemoFrase->toPlainText())},
        {QStringLiteral("DESCAGG"), CheckDescAgg->isChecked() ? 1 : 0},
        {QStringLiteral("ESCLFATT"), CheckEsclFatt->isChecked() ? 1 : 0},
    };
    const QString sql = QStringLiteral("UPDATE FRASI SET TITOLO = :TITOLO, MEMOFRASI = :MEMOFRASI, DESCAGG = :DESCAGG, "
                                       "ESCLFATT = :ESCLFATT WHERE CODICE = :CODICE");
    return MemorizzaRiga(db, tr, QStringLiteral("FRASI"), sql, valori, codice, modo, Colonne, TransazioneBlocco);
}

// ---------------------------------------------------------------- search frame

TFrameFrasiRicerche::TFrameFrasiRicerche(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameFrasiRicerche"));
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    auto* g = new QGridLayout;
    EditCodice = campo(this, "EditCodice", false);
    EditTitolo = campo(this, "EditTitolo", false);
    EditFrase = campo(this, "EditFrase", false);
    // Criteria are bound as texts of at most 1000 characters.
    EditTitolo->setMaxLength(1000);
    EditFrase->setMaxLength(1000);
    g->addWidget(EtichettaPulsante(QStringLiteral("Codice"), EditCodice, this), 0, 0);
    g->addWidget(EditCodice, 0, 1);
    g->addWidget(EtichettaPulsante(QStringLiteral("Titolo"), EditTitolo, this), 1, 0);
    g->addWidget(EditTitolo, 1, 1);
    g->addWidget(EtichettaPulsante(QStringLiteral("Frase"), EditFrase, this), 2, 0);
    g->addWidget(EditFrase, 2, 1);
    EditCodiceCorrente = campo(this, "EditCodiceCorrente", true);
    EditTitoloCorrente = campo(this, "EditTitoloCorrente", true);
    MemoFraseCorrente = memo(this, "MemoFraseCorrente", true);
    // Replaces the minimum of 90 set by memo, which would otherwise win over the maximum of 80 on
    // the next line.
    MemoFraseCorrente->setMinimumHeight(60);
    MemoFraseCorrente->setMaximumHeight(80);
    // These three only show the current row; without focus, Tab goes from one criterion to the
    // next without stopping on them.
    for (QWidget* w : {static_cast<QWidget*>(EditCodiceCorrente), static_cast<QWidget*>(EditTitoloCorrente),
                       static_cast<QWidget*>(MemoFraseCorrente)})
        w->setFocusPolicy(Qt::NoFocus);
    g->addWidget(EditCodiceCorrente, 0, 2);
    g->addWidget(EditTitoloCorrente, 1, 2);
    g->addWidget(MemoFraseCorrente, 0, 3, 3, 1);
    g->setColumnStretch(3, 1);
    h->addLayout(g, 1);
    auto* b = CreaPulsantiRicerche(this, ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi);
    h->addLayout(b);
    v->addLayout(h);
    // Stays empty until MostraPagina moves the grid into it. That method casts the area's layout
    // to a vertical box, so the type of layout created here must not change.
    AreaGriglia = new QWidget(this);
    AreaGriglia->setObjectName(QStringLiteral("AreaGriglia"));
    auto* ag = new QVBoxLayout(AreaGriglia);
    ag->setContentsMargins(0, 0, 0, 0);
    v->addWidget(AreaGriglia, 1);
    InvioAttivaPulsante(ButtonAttivaSel, {EditCodice, EditTitolo, EditFrase});
}

// Each filled field gives one fragment: a condition, its parameter and a piece of the readable
// summary. The conditions start with AND because the base statement already has a WHERE, and
// values are bound, not written into the SQL. With all fields empty the result is empty and the
// list is not narrowed.
std::vector<TFrammentoSql> TFrameFrasiRicerche::AggiungiSQLCriteriDiRicerca()
{
    std::vector<TFrammentoSql> criteri;
    const QString codice = EditCodice->text().trimmed();
    if (!codice.isEmpty()) {
        bool ok = false;
        const qint64 n = codice.toLongLong(&ok);
        // A code that is no whole number is wiped from the field and dropped, while the other
        // criteria still apply. "007" gives the summary "CODICE=7;", whereas "12a" empties the
        // field and adds nothing.
        if (!ok) {
            EditCodice->clear();
        } else {
            criteri.push_back({QStringLiteral("AND(CODICE = :RIC_CODICE)"),
                               {{QStringLiteral("RIC_CODICE"), n}},
                               QStringLiteral("CODICE=") + QString::number(n) + QStringLiteral(";")});
        }
    }
    // Both sides are in capitals, so case does not matter, and the % signs find the text anywhere
    // in the title. A % or _ typed by the user acts as a wildcard too.
    const QString titolo = ApiceAcuto(EditTitolo->text()).toUpper();
    if (!titolo.isEmpty())
        criteri.push_back({QStringLiteral("AND(UPPER(TITOLO) LIKE CAST(:RIC_TITOLO AS VARCHAR(1000)))"),
                           {{QStringLiteral("RIC_TITOLO"), QStringLiteral("%") + titolo + QStringLiteral("%")}},
                           QStringLiteral("UPPER(TITOLO) LIKE %") + titolo + QStringLiteral("%;")});
    // CONTAINING ignores case by itself, so the text is bound without being capitalised; only the
    // summary shows capitals. Unlike LIKE, it takes % and _ literally.
    const QString frase = ApiceAcuto(EditFrase->text());
    if (!frase.isEmpty())
        criteri.push_back({QStringLiteral("AND(MEMOFRASI CONTAINING CAST(:RIC_FRASE AS VARCHAR(1000)))"),
                           {{QStringLiteral("RIC_FRASE"), frase}},
                           QStringLiteral("MEMOFRASI CONTAINING ") + frase.toUpper() + QStringLiteral(";")});
    return criteri;
}

void TFrameFrasiRicerche::AnnullaCriteriDiRicerca()
{
    EditCodice->clear();
    EditTitolo->clear();
    EditFrase->clear();
}

void TFrameFrasiRicerche::Mostra(plat::Query& lista)
{
    const bool riga = lista.active() && !lista.isEmpty();
    EditCodiceCorrente->setText(riga ? lista.fieldByName(QStringLiteral("CODICE")).asString() : QString());
    EditTitoloCorrente->setText(riga ? lista.fieldByName(QStringLiteral("TITOLO")).asString() : QString());
    MemoFraseCorrente->setPlainText(riga ? lista.fieldByName(QStringLiteral("MEMOFRASI")).asString() : QString());
}

// Only the buttons are switched; the criteria keep their texts, so coming back to the page finds
// them as they were left.
void TFrameFrasiRicerche::AbilitaControlli(bool on)
{
    for (QPushButton* p : {ButtonAttivaSel, ButtonAnnullaSel, ButtonRitorna, ButtonChiudi}) p->setEnabled(on);
}

// ---------------------------------------------------------------- window

TFrasiForm::TFrasiForm(QWidget* owner, TDataModuleLert** slotModulo)
    : TFinestraRegistro(reinterpret_cast<TDataModuleBase**>(slotModulo), owner)
{
    setObjectName(QStringLiteral("TFrasiForm"));
    // The slot must already hold a module at this point, because its context and project code are
    // read at once.
    TDataModuleLert* dm = *slotModulo;
    TTabXForm* ctx = dm->Contesto();
    Tabella = QStringLiteral("FRASI");
    CampoChiave = QStringLiteral("CODICE");
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = 17;
    SituazioneGriglia = 18;
    TestoInUso = QStringLiteral("Attenzione: la frase corrente è in uso da un'altro utente");
    TestoCodiceInUso = QStringLiteral("Attenzione: il codice della nuova frase è già in uso, riprovare");
    RitornaDopoPrimoFallito = true;
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    ImpostaTitolo(QStringLiteral("Gestione Frasi"));

    FrameFrasiEdit1 = new TFrameFrasiEdit1(this);
    FrameFrasiEdit2 = new TFrameFrasiEdit2(this);
    // Frame1 and Frame2 point to the same objects as the two typed members; MostraPagina goes
    // through both names.
    Frame1 = FrameFrasiEdit1;
    Frame2 = FrameFrasiEdit2;
    Colonne.SettaEtichetta(QStringLiteral("TITOLO"), QStringLiteral("Titolo"));
    Colonne.SettaEtichetta(QStringLiteral("MEMOFRASI"), QStringLiteral("Frase"));

    // Outer notebook "Pagina 1" (the inner notebook and the list) and
    // "Ricerche" (criteria above the list); the tab set and the selection
    // panel at the bottom.
    auto* l = static_cast<QVBoxLayout*>(layout());
    // Taken out of the window's layout, not deleted. NoteBook finds its new place on Pagina1 just
    // below, while the grid has none until the MostraPagina call near the end of the constructor.
    l->removeWidget(NoteBook);
    l->removeWidget(Griglia);
    NotebookFrasi = new QStackedWidget(this);
    NotebookFrasi->setObjectName(QStringLiteral("NotebookFrasi"));
    l->addWidget(NotebookFrasi, 1);
    Pagina1 = new QWidget(NotebookFrasi);
    Pagina1->setObjectName(QStringLiteral("Pagina 1"));
    auto* l1 = new QVBoxLayout(Pagina1);
    l1->addWidget(NoteBook);
    NotebookFrasi->addWidget(Pagina1);
    PaginaRicercheFrasi = new QWidget(NotebookFrasi);
    PaginaRicercheFrasi->setObjectName(QStringLiteral("Ricerche"));
    auto* l2 = new QVBoxLayout(PaginaRicercheFrasi);
    FrameFrasiRicerche = new TFrameFrasiRicerche(PaginaRicercheFrasi);
    l2->addWidget(FrameFrasiRicerche);
    NotebookFrasi->addWidget(PaginaRicercheFrasi);
    AggiungiPannelloSelezione(l, false);
    TabSetFrasi = new QTabBar(this);
    TabSetFrasi->setObjectName(QStringLiteral("TabSetFrasi"));
    TabSetFrasi->setShape(QTabBar::RoundedSouth);
    // The tabs are added in the order of the stacked pages: 0 is "Pagina 1" and 1 is "Ricerche".
    // MostraPagina uses one number for both, and PaginaEsterna and the function keys rely on it
    // too.
    TabSetFrasi->addTab(QStringLiteral("Pagina 1"));
    TabSetFrasi->addTab(QStringLiteral("Ricerche"));
    l->addWidget(TabSetFrasi);

    // Connected after the tabs are added: adding the first tab to an empty bar emits
    // currentChanged, which would run MostraPagina before the window is ready.
    connect(TabSetFrasi, &QTabBar::currentChanged, this, [this](int p) { MostraPagina(p); });
    connect(FrameFrasiEdit1->ButtonRicerche, &QPushButton::clicked, this, [this] { RicercheClick(); });
    connect(FrameFrasiEdit2->ButtonAiuto, &QPushButton::clicked, this, [this] { AiutoClick(); });
    connect(FrameFrasiRicerche->ButtonAttivaSel, &QPushButton::clicked, this, [this] { AttivaSelezioneClick(); });
    connect(FrameFrasiRicerche->ButtonAnnullaSel, &QPushButton::clicked, this, [this] { AnnullaSelezioneClick(); });
    connect(ButtonAnnullaSelez, &QPushButton::clicked, FrameFrasiRicerche->ButtonAnnullaSel, &QPushButton::click);
    connect(FrameFrasiRicerche->ButtonRitorna, &QPushButton::clicked, this, [this] { RicercheRitornaClick(); });
    connect(FrameFrasiRicerche->ButtonChiudi, &QPushButton::clicked, this, [this] { RicercheChiudiClick(); });

    // The condition on CODICE gives the statement a WHERE, so that every search criterion can
    // simply be appended as an AND line.
    SqlLista = QStringLiteral("SELECT * FROM FRASI\nWHERE (CODICE IS NOT NULL)");
    // Opening the list and moving in it lead to the same refresh. An empty list may bring no
    // scroll, so the opening needs its own handler to clear the frames.
    QueryLista.afterScrollHandler = [this](plat::Dataset&) { mostraCorrente(); };
    QueryLista.afterOpen = [this](plat::Dataset&) { mostraCorrente(); };
    // Every cell on the window's colour.
    Griglia->OnColoreCella = [this](const QModelIndex&) { return palette().color(QPalette::Window); };
    // Done before the list is set up, so that its SELECT * already finds a column added here.
    verificaDescAgg();
    InizializzaRegistro();
    // Codes are whole numbers; an archive that keeps them as text is
    // searched and bound as text.
    QString nonIntero;
    // Converts the sample "1" as a value of CODICE and looks at the type that comes back: a text
    // means a text column, anything else a numeric key. ChiediNuovoCodice chooses its statement by
    // this flag.
    ChiaveNumerica = Colonne.Valore(QStringLiteral("CODICE"), QStringLiteral("1"), nonIntero).typeId() !=
                     QMetaType::QString;
    MostraPagina(0);
    mostraCorrente();
    resize(900, 640);
}

TFrasiForm::~TFrasiForm()
{
    // The handlers capture this. Child widgets are deleted by the QWidget destructor, when this
    // class's own part is already gone, so a repaint or a list event during that time must no
    // longer reach them.
    Griglia->OnColoreCella = nullptr;
    QueryLista.afterScrollHandler = nullptr;
    QueryLista.afterOpen = nullptr;
}

void TFrasiForm::verificaDescAgg()
{
    TTabXForm* ctx = Contesto();
    try {
        // Nothing is done when the table is missing or already has the column. A check that fails
        // is passed over in silence and the window still opens, as acceso reads a missing column
        // as off.
        if (!EsisteTabella(QStringLiteral("FRASI"), ctx->IBDatabase1) ||
            EsisteCampo(ctx->IBDatabase1, QStringLiteral("FRASI"), QStringLiteral("DESCAGG")))
            return;
    } catch (const std::exception&) {
        return;
    }
    plat::messageDlg(QStringLiteral("Campo DESCAGG mancante: verrà aggiunto ora"), plat::MsgType::Information,
                     plat::mbOK);
    try {
        Schema s;
        s.addColumns(QStringLiteral("FRASI"), {ColumnDecl{QStringLiteral("DESCAGG"), QStringLiteral("SMALLINT")}});
        applySchema(ctx->IBDatabase1, s);
        // The list is read on a transaction that sees the new column.
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
    } catch (const std::exception& e) {
        // The failure is shown but not passed on, so the constructor goes on without the column.
        errore(TestoErrore(QStringLiteral("Errore interno durante l'aggiunta del campo"), QString::fromUtf8(e.what())));
    }
}

void TFrasiForm::mostraCorrente()
{
    FrameFrasiEdit1->Mostra(QueryLista);
    FrameFrasiRicerche->Mostra(QueryLista);
}

QString TFrasiForm::CodiceCorrente()
{
    // An empty list answers an empty text, which ScegliFrase takes as no choice.
    return ListaVuota() ? QString() : QueryLista.fieldByName(QStringLiteral("CODICE")).asString();
}

QString TFrasiForm::PaginaEsterna() const
{
    return NotebookFrasi->currentIndex() == 1 ? QStringLiteral("Ricerche") : QStringLiteral("Pagina 1");
}

void TFrasiForm::MostraPagina(int pagina)
{
    // QTabBar reports -1 when it has no current tab; that and any other unknown page are ignored.
    if (pagina != 0 && pagina != 1) return;
    {
        // Moving the tab would emit currentChanged and call this method again from within itself;
        // the inner braces end the block as soon as the tab is set.
        const QSignalBlocker b(TabSetFrasi);
        TabSetFrasi->setCurrentIndex(pagina);
    }
    // The list moves onto the page shown: under the frames on "Pagina 1",
    // under the criteria on "Ricerche".
    QWidget* area = pagina == 0 ? Pagina1 : FrameFrasiRicerche->AreaGriglia;
    Griglia->setParent(area);
    static_cast<QVBoxLayout*>(area->layout())->addWidget(Griglia, 1);
    // Needed because setParent hides the widget it moves.
    Griglia->show();
    NotebookFrasi->setCurrentIndex(pagina);
    // All frames are switched off first, then only the one in view comes back on: the search frame
    // on page 1, otherwise the browse or the edit frame, depending on the inner notebook.
    FrameFrasiEdit1->AbilitaControlli(false);
    FrameFrasiEdit2->AbilitaControlli(false);
    FrameFrasiRicerche->AbilitaControlli(false);
    if (pagina == 1) {
        FrameFrasiRicerche->AbilitaControlli(true);
        FrameFrasiRicerche->EditCodice->setFocus();
    } else if (NoteBook->currentIndex() == 0) {
        FrameFrasiEdit1->AbilitaControlli(true);
        // Must come after AbilitaControlli(true), which would otherwise undo it. Ricerche is not
        // in the list, so a read-only window can still search.
        if (SolaLettura)
            for (QPushButton* b : {Frame1->ButtonNuovo, Frame1->ButtonEdit, Frame1->ButtonElimina}) b->setEnabled(false);
    } else {
        FrameFrasiEdit2->AbilitaControlli(true);
    }
}

// Turns the window into a picker and has to be called before showModal. The tabs are hidden, but
// F11 still leads to "Pagina 1", so a phrase can be inserted or edited from the picker;
// MemorizzaClick and AnnullaClick allow for that.
void TFrasiForm::SettaPerRicerca()
{
    Ricerca = true;
    ModoRitorno = true;
    RicercheClick();
    TabSetFrasi->hide();
}

void TFrasiForm::RicercheClick()
{
    if (Modo != 0) return;
    MostraPagina(1);
}

// Builds the statement from the base text and, with the selection on, one line per criterion,
// gathering parameters and summary in the same order. Code 12 with title "nota" (if ApiceAcuto
// leaves it unchanged) adds two AND lines and shows "CODICE=12;UPPER(TITOLO) LIKE %NOTA%;".
void TFrasiForm::PreparaIstruzioneLista()
{
    QString sql = SqlLista;
    ParametriSql parametri;
    QString riepilogo;
    if (SelezioneAttiva()) {
        for (const TFrammentoSql& c : FrameFrasiRicerche->AggiungiSQLCriteriDiRicerca()) {
            sql += QStringLiteral("\n") + c.Testo;
            parametri.insert(parametri.end(), c.Parametri.begin(), c.Parametri.end());
            riepilogo += c.Riepilogo;
        }
        EditSelezione->setText(riepilogo);
    }
    ImpostaIstruzione(QueryLista, sql, parametri);
    // The grid receives the same statement, criteria included, as one list entry per line.
    Griglia->SQLIniziale = sql.split(QLatin1Char('\n'));
    Griglia->CaricaAspettoGriglia();
}

void TFrasiForm::AttivaSelezioneClick()
{
    // The flag goes first, because PreparaIstruzioneLista adds the criteria only while the
    // selection is active. The empty key means that no particular phrase is asked for after
    // reopening.
    SettaSelezioneAttiva(true);
    RiapriLista(QVariant(), 0);
}

void TFrasiForm::AnnullaSelezioneClick()
{
    // Read before anything is reset, while the list still stands on the phrase, so that the
    // reopened list can be asked to return to it.
    const QVariant codice = ChiaveCorrente();
    FrameFrasiRicerche->AnnullaCriteriDiRicerca();
    SettaSelezioneAttiva(false);
    EditSelezione->clear();
    RiapriLista(codice, 0);
}

// Goes back with the selection still in force, whereas RicercheChiudiClick drops it. In a picker
// it means "chosen": the empty list is refused first, so mrOk is given only with a current phrase.
void TFrasiForm::RicercheRitornaClick()
{
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun record trovato"));
        return;
    }
    if (Ricerca) {
        setModalResult(plat::mrOk);
        return;
    }
    MostraPagina(0);
}

void TFrasiForm::RicercheChiudiClick()
{
    if (Ricerca) {
        setModalResult(plat::mrCancel);
        return;
    }
    AnnullaSelezioneClick();
    MostraPagina(0);
}

void TFrasiForm::AiutoClick()
{
    plat::messageDlg(TestoAiutoTagFrasi(), plat::MsgType::Information, plat::mbOK);
}

// The number is a proposal and nothing reserves it, so two users asking at the same moment can
// receive the same one. On failure the error is shown, codice is left as it was and the answer is
// false.
bool TFrasiForm::ChiediNuovoCodice(QString& codice)
{
    // The largest whole code + 1 (1 on an empty table), whether the archive
    // keeps the codes as numbers or as text.
    qint64 massimo = 0;
    try {
        Transazione2.restart();
        plat::Statement st(&Contesto()->IBDatabase1, &Transazione2);
        if (ChiaveNumerica) {
            st.setSql(QStringLiteral("SELECT MAX(CODICE) FROM FRASI"));
            st.execQuery();
            // MAX on an empty table still returns one row, holding null; the maximum then stays 0
            // and the new code is 1. Negative codes count as 0 too.
            if (!st.eof() && !st.field(0).isNull()) massimo = std::max<qint64>(0, st.field(0).asInt64());
        } else {
            // As texts "9" sorts after "10", so MAX would not give the largest number. Each code
            // is converted and compared instead, and those that are no whole number are skipped:
            // "9", "10" and "A3" lead to 11.
            st.setSql(QStringLiteral("SELECT CODICE FROM FRASI"));
            st.execQuery();
            while (!st.eof()) {
                bool ok = false;
                const qint64 n = st.field(0).asString().trimmed().toLongLong(&ok);
                if (ok && n > massimo) massimo = n;
                st.next();
            }
        }
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"),
                           QString::fromUtf8(e.what())));
        return false;
    }
    codice = QString::number(massimo + 1);
    return true;
}

void TFrasiForm::SettaPerInserimento(const QString& codice) { FrameFrasiEdit2->SettaPerInserimento(codice); }

void TFrasiForm::SettaPerEditazione() { FrameFrasiEdit2->SettaPerEditazione(QueryLista); }

bool TFrasiForm::Memorizza(const QString& codice, int modo)
{
    return FrameFrasiEdit2->Memorizza(Contesto()->IBDatabase1, Contesto()->IBTransaction1, ValoreChiave(codice), modo);
}

void TFrasiForm::MemorizzaClick()
{
    // The base method changes Modo, so its value is kept to tell a store that has just ended from
    // a click with nothing in progress. The key comparison also requires the list to stand on the
    // stored phrase. Closing with mrCancel means that storing a phrase does not choose it:
    // ScegliFrase answers false.
    const int prima = Modo;
    TFinestraRegistro::MemorizzaClick();
    // A picker closes once the phrase is stored (not after a failed store).
    if (Ricerca && prima != 0 && Modo == 0 && !ListaVuota() && ChiaveCorrente().toString() == Codice)
        setModalResult(plat::mrCancel);
}

void TFrasiForm::AnnullaClick()
{
    // Kept for the same reason as in MemorizzaClick: the picker closes only when an insertion or
    // edit was really given up.
    const int prima = Modo;
    TFinestraRegistro::AnnullaClick();
    if (Ricerca && prima != 0) setModalResult(plat::mrCancel);
}

// True means the key was used here. F11 goes from the search page to the grid on "Pagina 1" and
// keeps the selection; F12 goes the other way, but only from a list with rows. Neither acts during
// an insertion or edit.
bool TFrasiForm::keyPressed(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F11:
        if (NotebookFrasi->currentIndex() == 1 && Modo == 0) {
            MostraPagina(0);
            Griglia->setFocus();
            return true;
        }
        return false;
    case Qt::Key_F12:
        if (NotebookFrasi->currentIndex() == 0 && Modo == 0 && !ListaVuota()) {
            MostraPagina(1);
            return true;
        }
        return false;
    default: return false;
    }
}

// Opens the window as a modal picker. The caller's codice is untouched unless the window closes
// with mrOk; the code is read while the window still exists, since its list goes with it.
bool ScegliFrase(QWidget* owner, TDataModuleLert** slotModulo, QString& codice)
{
    TFrasiForm f(owner, slotModulo);
    f.SettaPerRicerca();
    if (f.showModal() != plat::mrOk) return false;
    codice = f.CodiceCorrente();
    return !codice.isEmpty();
}

} // namespace warf
