/*
 * Keeps the saved catalogue inquiries in a register window and prints the selected one. One panel
 * class serves both frames: the display panel follows the list through mostraCorrente, while the
 * edit panel is filled by SettaPerInserimento or SettaPerEditazione and written back by Memorizza.
 * The edit combos work with code lists kept beside them, so inizializzaListe must run before a
 * record is edited. Printing ignores the panels: StampaClick reads the inquiry from the current
 * list row, builds a work table on a transaction of its own, passes its name to the report library
 * and drops it.
 */
#include "printing/catalogue/StampaCatMagForm.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>

#include "articles/data/ListeClassificazioni.h"
#include "articles/codes/CatenaClassificazioni.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TabellaStampa.h"
#include "framework/print/Kwel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/catalogue/CatalogoMag.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/RigaLista.h"

namespace warf {

namespace {

constexpr int kProgetto = 200;
constexpr int kSituazione = 102;
const QString kTabella = QStringLiteral("STOINTCATMAG");

// The position of a caption is the value stored in QUANTITA and must match TCondizioneQta: 0
// everything, 1 positive, 2 negative, 3 above the quantity of SpinQtaIndicata. Reordering the
// captions would change the meaning of rows already saved.
const QStringList kVociQuantita{QStringLiteral("Q.tà tutto"), QStringLiteral("Q.tà > 0"), QStringLiteral("Q.tà < 0"),
                                QStringLiteral("Q.tà >")};
// Same rule as above, for QUANTITAESPOSTA and TBaseQta: the third caption, index 2, is the stock
// less the serials.
const QStringList kVociEsposta{QStringLiteral("Tutta la giacenza presente"), QStringLiteral("Giacenza - impegnato ord. cli."),
                               QStringLiteral("Giacenza - sito")};
// Positions follow TOrdinamentoCat. The second entry, index 1, does more than sort: it makes
// StampaClick build the size grid instead of the plain catalogue.
const QStringList kVociOrdinamento{
    QStringLiteral("Modello, Variante, Taglia (Classificazione 3, Classificazione 4, Estensione)"),
    QStringLiteral("Modello, Variante, Taglia Operativa (Classificazione 3, Classificazione 4, Classificazione5)"),
    QStringLiteral("Codice articolo"), QStringLiteral("Id inserimento")};

// Gives the texts "0" to n - 1 as the values of a choice group, so a choice's value equals its
// position. The n passed has to equal the number of captions: 4, 3 and 4 for the three groups
// below.
QStringList numeri(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i) l << QString::number(i);
    return l;
}

// A field that cannot be modified is made read-only rather than disabled, so its text can still be
// selected and copied.
QLineEdit* campo(QWidget* padre, const QString& nome, bool modificabile)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nome);
    e->setReadOnly(!modificabile);
    return e;
}

QPushButton* pulsante(QWidget* padre, const QString& nome, const QString& testo)
{
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(nome);
    return b;
}

// A missing column, a NULL and a blank value all come back as an empty string, so callers cannot
// tell them apart. The trimming matters to the look-ups made with the result, which compare it
// with list codes that are trimmed too.
QString testo(plat::Dataset& ds, const QString& c)
{
    plat::Field* f = ds.findField(c);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

} // namespace

// ------------------------------------------------------------------ fields

TCampiStampaCatMag::TCampiStampaCatMag(bool m, QWidget* parent) : QWidget(parent)
{
    // `m` is true for the edit panel and false for the display panel; the layout is the same for
    // both. `r` is the running grid row, and the last widget placed on a row advances it, so a
    // widget added to a row must go before that increment.
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    // Read-only in both panels: the code of an inquiry comes from the generator in
    // ChiediNuovoCodice and is not typed.
    EditCodice = campo(this, QStringLiteral("EditCodice"), false);
    EditTitolo = campo(this, QStringLiteral("EditTitolo"), m);
    EditTitolo->setMaxLength(64);
    g->addWidget(new QLabel(QStringLiteral("Codice"), this), r, 0);
    g->addWidget(EditCodice, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Titolo"), this), r, 2);
    g->addWidget(EditTitolo, r++, 3, 1, 3);

    ButtonCodice1 = pulsante(this, QStringLiteral("ButtonCodice1"), QStringLiteral("&Cod. Art. 1 Inizio"));
    SpeedButton1 = pulsante(this, QStringLiteral("SpeedButton1"), QStringLiteral("&Cod. Art. 1 Fine"));
    EditCodice1Inizio = campo(this, QStringLiteral("EditCodice1Inizio"), m);
    EditEstensione1Inizio = campo(this, QStringLiteral("EditEstensione1Inizio"), m);
    EditCodice1Fine = campo(this, QStringLiteral("EditCodice1Fine"), m);
    EditEstensione1Fine = campo(this, QStringLiteral("EditEstensione1Fine"), m);
    for (QLineEdit* e : {EditCodice1Inizio, EditCodice1Fine}) e->setMaxLength(30);
    for (QLineEdit* e : {EditEstensione1Inizio, EditEstensione1Fine}) {
        e->setMaxLength(3);
        e->setMaximumWidth(60);
    }
    g->addWidget(ButtonCodice1, r, 0);
    g->addWidget(EditCodice1Inizio, r, 1);
    g->addWidget(EditEstensione1Inizio, r, 2);
    g->addWidget(SpeedButton1, r, 3);
    g->addWidget(EditCodice1Fine, r, 4);
    g->addWidget(EditEstensione1Fine, r++, 5);
    ButtonCodice1->setEnabled(m);
    SpeedButton1->setEnabled(m);

    EditDescrizione = campo(this, QStringLiteral("EditDescrizione"), m);
    EditDescrizione->setMaxLength(50);
    g->addWidget(new QLabel(QStringLiteral("Descrizione"), this), r, 0);
    g->addWidget(EditDescrizione, r++, 1, 1, 5);

    // Kept for PosizionaClassificazione, which the window calls on the edit panel after this
    // constructor has ended. The row must be saved here, before `r` moves past the
    // classifications.
    griglia_ = g;
    rigaClassificazioni_ = r;
    // Only the display panel makes its classification fields here. Those of the edit panel come
    // from the TCatenaClassificazioni built by the window, so its buttons and combos cannot be
    // used before the window has placed them.
    if (!m)
        for (int n = 1; n <= 6; ++n) {
            // The classification arrays are indexed by the classification number itself, 1 to 6,
            // not from zero.
            ButtonClassificazione[size_t(n)] =
                pulsante(this, QStringLiteral("ButtonClassificazione%1").arg(n), QStringLiteral("Classificazione %1").arg(n));
            ButtonClassificazione[size_t(n)]->setEnabled(false);
            EditClassificazione[size_t(n)] = campo(this, QStringLiteral("EditClassificazione%1").arg(n), false);
            PosizionaClassificazione(n, ButtonClassificazione[size_t(n)], nullptr);
        }
    // Six classifications at two per row take three rows, skipped in both modes. Without this the
    // groups below would share cells with the lists that the window adds to the edit panel later.
    r += 3;

    RadioGroupQuantita = new TGruppoScelte(QStringLiteral("Quantità"), kVociQuantita, numeri(4), this);
    RadioGroupQuantita->setObjectName(QStringLiteral("RadioGroupQuantita"));
    SpinQtaIndicata = new QSpinBox(this);
    SpinQtaIndicata->setObjectName(QStringLiteral("SpinQtaIndicata"));
    // A QSpinBox starts with the range 0 to 99 and clamps whatever is set on it, so without this a
    // saved quantity of 250 would show as 99 and be saved back as 99.
    SpinQtaIndicata->setRange(-999999, 999999);
    SpinQtaIndicata->setReadOnly(!m);
    RadioGroupQuantitaEsposta = new TGruppoScelte(QStringLiteral("Quantità esposta"), kVociEsposta, numeri(3), this);
    RadioGroupQuantitaEsposta->setObjectName(QStringLiteral("RadioGroupQuantitaEsposta"));
    RadioOrdinamento = new TGruppoScelte(QStringLiteral("Ordinamento"), kVociOrdinamento, numeri(4), this);
    RadioOrdinamento->setObjectName(QStringLiteral("RadioOrdinamento"));
    for (TGruppoScelte* gr : {RadioGroupQuantita, RadioGroupQuantitaEsposta, RadioOrdinamento}) gr->SetSolaLettura(!m);
    auto* qta = new QVBoxLayout;
    qta->addWidget(RadioGroupQuantita);
    qta->addWidget(SpinQtaIndicata);
    // The quantity group and its spin box span two rows, as the orderings on the right do. The
    // middle group takes only the first of them, which leaves room for the warehouse and report
    // lists under it after the increment below.
    g->addLayout(qta, r, 0, 2, 2);
    g->addWidget(RadioGroupQuantitaEsposta, r, 2, 1, 2);
    g->addWidget(RadioOrdinamento, r, 4, 2, 2);
    ++r;
    auto* liste = new QGridLayout;
    liste->addWidget(new QLabel(QStringLiteral("Magazzino"), this), 0, 0);
    liste->addWidget(new QLabel(QStringLiteral("Tipo report"), this), 1, 0);
    // Each panel creates only its own pair: combos when editing, plain decoded text when
    // displaying. Code working on a panel must therefore use the pair that belongs to its mode.
    if (m) {
        ComboMagazzino = new QComboBox(this);
        ComboMagazzino->setObjectName(QStringLiteral("ComboMagazzino"));
        ComboTipoReport = new QComboBox(this);
        ComboTipoReport->setObjectName(QStringLiteral("ComboTipoReport"));
        liste->addWidget(ComboMagazzino, 0, 1);
        liste->addWidget(ComboTipoReport, 1, 1);
    } else {
        EditMagazzino = campo(this, QStringLiteral("EditMagazzino"), false);
        EditTipoReport = campo(this, QStringLiteral("EditTipoReport"), false);
        liste->addWidget(EditMagazzino, 0, 1);
        liste->addWidget(EditTipoReport, 1, 1);
    }
    g->addLayout(liste, r++, 2, 1, 2);

    ButtonCliente = pulsante(this, QStringLiteral("ButtonCliente"), QStringLiteral("Cliente"));
    ButtonCliente->setEnabled(m);
    EditCodCliente = campo(this, QStringLiteral("EditCodCliente"), m);
    EditCodCliente->setMaxLength(10);
    LabelRagSoc = new QLabel(this);
    LabelRagSoc->setObjectName(QStringLiteral("LabelRagSoc"));
    EtichettaDecodifica(LabelRagSoc, 20);
    g->addWidget(ButtonCliente, r, 0);
    g->addWidget(EditCodCliente, r, 1);
    g->addWidget(LabelRagSoc, r++, 2, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Lasciare il campo codice cliente vuoto per non mostrare i prezzi in stampa"), this),
                 r++, 1, 1, 5);
    CheckNascondiQuantita = new QCheckBox(QStringLiteral("Nascondi quantità"), this);
    CheckNascondiQuantita->setObjectName(QStringLiteral("CheckNascondiQuantita"));
    CheckNascondiQuantita->setEnabled(m);
    g->addWidget(CheckNascondiQuantita, r++, 1, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
}

// Places classification n two per row, each as a button followed by a value two columns wide. For
// n = 4 the row offset is 3 / 2 = 1 and the column 1 * 3 = 3, so the button goes in column 3 and
// the value in columns 4 and 5. With a null `lista` the value is EditClassificazione[n], which
// must already exist.
void TCampiStampaCatMag::PosizionaClassificazione(int n, QPushButton* pulsante, QComboBox* lista)
{
    const int riga = rigaClassificazioni_ + (n - 1) / 2, col = ((n - 1) % 2) * 3;
    ButtonClassificazione[size_t(n)] = pulsante;
    griglia_->addWidget(pulsante, riga, col);
    QWidget* valore = lista ? static_cast<QWidget*>(lista) : EditClassificazione[size_t(n)];
    if (lista) ComboClassificazione[size_t(n)] = lista;
    griglia_->addWidget(valore, riga, col + 1, 1, 2);
}

TFrameStampaCatMagEdit1::TFrameStampaCatMagEdit1(QWidget* parent) : TFrameRegistroEdit1(parent)
{
    setObjectName(QStringLiteral("TFrameStampaCatMagEdit1"));
    Campi = new TCampiStampaCatMag(false, AreaCampi);
    LayoutCampi->addWidget(Campi, 0, 0);
    ButtonStampa = AggiungiPulsanti({QStringLiteral("&Stampa")}).value(0);
    ButtonStampa->setObjectName(QStringLiteral("ButtonStampa"));
    ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
}

// The print button follows the controls of the base frame, so it is not offered while they are
// disabled; StampaClick still checks Modo for itself.
void TFrameStampaCatMagEdit1::AbilitaControlli(bool on)
{
    TFrameRegistroEdit1::AbilitaControlli(on);
    ButtonStampa->setEnabled(on);
}

TFrameStampaCatMagEdit2::TFrameStampaCatMagEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("TFrameStampaCatMagEdit2"));
    Campi = new TCampiStampaCatMag(true, AreaCampi);
    LayoutCampi->addWidget(Campi, 0, 0);
    ButtonMemorizza->setObjectName(QStringLiteral("ButtonMemorizza"));
    ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
}

// ------------------------------------------------------------------ window

TStampaCatMagForm::FunzioneStampa& TStampaCatMagForm::InviaRichiesta()
{
    // A function-local static returned by reference: a caller can assign another sender, and that
    // one then serves every window of the process until it is replaced. The default hands the
    // request to the report library's launcher.
    static FunzioneStampa f = [](int utente, const QString& richiesta) {
        LanciaShowKwel11UniFormD(utente, richiesta,
                                 {TMessaggiKwel::TLibreria::Nessuno, TMessaggiKwel::TFunzione::Nessuno,
                                  TMessaggiKwel::TErrore::Semplice});
    };
    return f;
}

TStampaCatMagForm::TStampaCatMagForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraRegistro(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TStampaCatMagForm"));
    TTabXForm* ctx = Contesto();
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    ImpostaTitolo(QStringLiteral("Stampa catalogo da magazzino"));
    // The settings of the register, from the table to the grid, the frames and the labels, are all
    // assigned before InizializzaRegistro runs at the end of the constructor.
    Tabella = kTabella;
    ChiaveNumerica = true;
    SqlLista = QStringLiteral("SELECT * FROM STOINTCATMAG ORDER BY CODICE DESC");
    TestoInUso = QStringLiteral("Attenzione: l'interrogazione corrente è in uso da un'altro utente");
    CodiceProgetto = kProgetto;
    CodiceSituazione = kSituazione;
    SituazioneGriglia = kSituazione;

    // The table and its later columns are made when missing.
    if (ctx->IBDatabase1.connected()) {
        // A failure here is shown and the constructor goes on, so the window still opens. Nothing
        // is tried without a connection.
        try {
            Schema s;
            DichiaraSchemaCatalogoMag(s);
            // A table made now is seen by a transaction started after it.
            if (!applySchema(ctx->IBDatabase1, s).empty() && ctx->IBTransaction1.inTransaction()) {
                ctx->IBTransaction1.commit();
                ctx->IBTransaction1.start();
            }
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("È avvenuto un errore durante la creazione della tabella STOINTCATMAG"),
                               QString::fromUtf8(e.what())));
        }
    }

    FrameStampaCatMagEdit11 = new TFrameStampaCatMagEdit1(this);
    FrameStampaCatMagEdit21 = new TFrameStampaCatMagEdit2(this);
    Frame1 = FrameStampaCatMagEdit11;
    Frame2 = FrameStampaCatMagEdit21;
    Griglia->setObjectName(QStringLiteral("GridStampaCatMag"));
    // The list keeps its own order, the newest inquiry first.
    Griglia->OrderBy = false;
    const std::pair<const char*, const char*> etichette[] = {
        {"TITOLO", "Titolo"}, {"CODICEINIZIO", "Cod. Art. 1 Inizio"}, {"ESTENSIONEINIZIO", "Estensione inizio"},
        {"CODICEFINE", "Cod. Art. 1 Fine"}, {"ESTENSIONEFINE", "Estensione fine"}, {"DESCRIZIONE", "Descrizione"},
        {"CODCLIENTE", "Cliente"}, {"QUANTITAINDICATA", "Q.tà >"}};
    // Column names are plain ASCII, but the captions are UTF-8: "Q.tà >" read as Latin-1 would
    // show a broken accent.
    for (const auto& [c, e] : etichette) Colonne.SettaEtichetta(QString::fromLatin1(c), QString::fromUtf8(e));

    // The edit frame's classification lists: list n linked to list n - 1
    // by "CollegaClass" + (n - 1).
    TCampiStampaCatMag* c2 = FrameStampaCatMagEdit21->Campi;
    // Read once here and captured by value below, so the chain keeps its own copy after the
    // constructor returns. With "CollegaClass1" set to "1", collegata[2] becomes true and list 2
    // depends on list 1. List 1 has no list before it, so its entry stays false.
    std::array<bool, 7> collegata{};
    for (int n = 2; n <= 6; ++n)
        collegata[size_t(n)] = DM()->ValoreTabX(QStringLiteral("CollegaClass%1").arg(n - 1), false) == QLatin1String("1");
    auto* catena = new TCatenaClassificazioni(
        c2, DM(), {1, 2, 3, 4, 5, 6}, [](int n) { return QStringLiteral("Classificazione %1").arg(n); },
        [collegata](int n) { return n >= 2 && n <= 6 && collegata[size_t(n)]; });
    FrameStampaCatMagEdit21->Classificazioni = catena;
    // Has to come after the chain is built, since its buttons and combos are what is placed, and
    // before inizializzaListe, which writes the captions through ButtonClassificazione.
    for (int n = 1; n <= 6; ++n) c2->PosizionaClassificazione(n, catena->lista(n).Bottone, catena->lista(n).Combo);
    inizializzaListe();
    // Wraps a click handler so that it runs through runGuarded with this window. The handler is
    // copied into the returned lambda, so the temporary passed in may go away after the connect.
    auto guardia = [this](auto f) { return [this, f] { plat::runGuarded(f, this); }; };
    connect(FrameStampaCatMagEdit11->ButtonStampa, &QPushButton::clicked, this, guardia([this] { StampaClick(); }));
    connect(c2->ButtonCodice1, &QPushButton::clicked, this,
            guardia([this, c2] { cercaArticolo(c2->EditCodice1Inizio, c2->EditEstensione1Inizio); }));
    connect(c2->SpeedButton1, &QPushButton::clicked, this,
            guardia([this, c2] { cercaArticolo(c2->EditCodice1Fine, c2->EditEstensione1Fine); }));
    connect(c2->ButtonCliente, &QPushButton::clicked, this, guardia([this] { cercaCliente(); }));
    // textChanged also fires when the code is set by program, so the name follows typing and the
    // choice made in cercaCliente alike. Each change runs a look-up. No guard is used, as
    // decodifica turns a database error into an empty name.
    connect(c2->EditCodCliente, &QLineEdit::textChanged, this,
            [this, c2](const QString& t) { c2->LabelRagSoc->setText(ragSoc(t)); });
    // Connected before InizializzaRegistro, so that the display panel already follows the list
    // when the register is initialised.
    SeguiLista(this, &QueryLista, [this] { mostraCorrente(); });
    InizializzaRegistro();
    resize(900, 640);
}

// The base destructor runs after this body, when the members of this class are already destroyed.
// A signal from the list at that point would otherwise call mostraCorrente on an object that is
// half gone.
TStampaCatMagForm::~TStampaCatMagForm()
{
    // The list closes with the register: nothing of this window is shown then.
    QObject::disconnect(&QueryLista, nullptr, this, nullptr);
}

// The cast is unchecked: it holds because the opener of this window creates a TDataModuleWarf. An
// opener that supplied another data module would make every use of DM() undefined.
TDataModuleWarf* TStampaCatMagForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TStampaCatMagForm::inizializzaListe()
{
    TTabXForm* ctx = Contesto();
    TFrameStampaCatMagEdit2* f = FrameStampaCatMagEdit21;
    // Fills a combo and its code list in step: position i of the combo is the row whose code is
    // `codici[i]`. A row with a NULL description still adds an empty item, because skipping it
    // would shift every later code by one. An error is shown and leaves the rows read so far.
    auto riempi = [&](QComboBox* cb, QStringList& codici, const QString& sql) {
        cb->clear();
        codici.clear();
        try {
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            st.setSql(sql);
            for (st.execQuery(); !st.eof(); st.next()) {
                codici << st.field(0).asString().trimmed();
                cb->addItem(st.field(1).isNull() ? QString() : st.field(1).asString());
            }
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), QString::fromUtf8(e.what())));
        }
        // Adding the first item to an empty combo selects it. This takes the selection away, so
        // that the user has to choose and Memorizza can refuse a missing choice.
        cb->setCurrentIndex(-1);
    };
    riempi(f->Campi->ComboMagazzino, f->CodiciMagazzino,
           QStringLiteral("SELECT CODICE, DESCRIZIONE FROM MAGAZZINI ORDER BY CODICE"));
    riempi(f->Campi->ComboTipoReport, f->CodiciTipoReport,
           QStringLiteral("SELECT CODICE, DESCRIZIONE FROM TIPIRPTCATMAG ORDER BY CODICE"));
    // A separate try, so that a failure on the classifications leaves the warehouse and report
    // lists filled above usable.
    try {
        f->Classificazioni->Riempi(std::vector<int>{1, 2, 3, 4, 5, 6});
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), QString::fromUtf8(e.what())));
    }
    // The captions the company gives its classifications.
    for (int n = 1; n <= 6; ++n) {
        const QString t = DM()->ValoreTabX(QStringLiteral("Classificazione%1").arg(n), false);
        // Without a setting the default caption "Classificazione n" stays.
        if (t.isEmpty()) continue;
        // Both panels get the caption, so this needs the edit buttons already placed by the
        // constructor.
        f->Campi->ButtonClassificazione[size_t(n)]->setText(t);
        FrameStampaCatMagEdit11->Campi->ButtonClassificazione[size_t(n)]->setText(t);
    }
    std::vector<int> tutte{1, 2, 3, 4, 5, 6};
    const auto voci = LeggiListeClassificazioni(*ctx, tutte, false);
    // Keyed by the description and not by a code, because the description is what Memorizza stores
    // in the inquiry. mostraCorrente uses the map to add the second description.
    for (const auto& [n, l] : voci)
        for (const TVoceClassificazione& v : l) descrizioniClass_[size_t(n)].emplace(v.Descrizione, v.Descrizione1);
}

// Returns the first column of the first row as text. `sql` must have a :CODICE parameter and
// select the wanted column first. A NULL or empty value answers an empty string without touching
// the database; no row, a NULL result and a database error give the same empty string, so the
// caller cannot tell why nothing was found. Transazione2 is started when needed and not closed
// here.
QString TStampaCatMagForm::decodifica(const QString& sql, const QVariant& valore)
{
    if (valore.isNull() || valore.toString().isEmpty()) return QString();
    TTabXForm* ctx = Contesto();
    try {
        Transazione2.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &Transazione2);
        ImpostaIstruzione(st, sql, {{QStringLiteral("CODICE"), valore}});
        st.execQuery();
        return st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString();
    } catch (const std::exception&) {
        return QString();
    }
}

QString TStampaCatMagForm::ragSoc(const QString& codice)
{
    // Trimmed first, so blanks typed or pasted around the code do not make the look-up fail.
    return decodifica(QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE"), codice.trimmed());
}

void TStampaCatMagForm::mostraCorrente()
{
    TCampiStampaCatMag* c = FrameStampaCatMagEdit11->Campi;
    plat::Dataset* ds = &QueryLista;
    // Reads a column of the current row as text through `testo`.
    auto t = [ds](const char* col) { return TestoRigaCorrente(ds, QString::fromLatin1(col), testo); };
    c->EditCodice->setText(t("CODICE"));
    c->EditTitolo->setText(t("TITOLO"));
    c->EditCodice1Inizio->setText(t("CODICEINIZIO"));
    c->EditEstensione1Inizio->setText(t("ESTENSIONEINIZIO"));
    c->EditCodice1Fine->setText(t("CODICEFINE"));
    c->EditEstensione1Fine->setText(t("ESTENSIONEFINE"));
    c->EditDescrizione->setText(t("DESCRIZIONE"));
    for (int n = 1; n <= 6; ++n) {
        // The row holds the description alone. If it is "ESTATE" and the list gives "Collezione"
        // as its second description, the field shows "ESTATE - Collezione"; a description no
        // longer in the lists is shown as stored.
        const QString v = TestoRigaCorrente(ds, QStringLiteral("CLASSIFICAZIONE%1").arg(n), testo);
        const auto it = descrizioniClass_[size_t(n)].find(v);
        c->EditClassificazione[size_t(n)]->setText(
            it == descrizioniClass_[size_t(n)].end() || v.isEmpty() ? v : v + QStringLiteral(" - ") + it->second);
    }
    // An empty column gives -1, which leaves the group with no choice instead of suggesting that 0
    // was stored.
    auto indice = [&](const char* col) {
        const QString v = t(col);
        return v.isEmpty() ? -1 : v.toInt();
    };
    c->RadioGroupQuantita->SetItemIndex(indice("QUANTITA"));
    c->SpinQtaIndicata->setValue(t("QUANTITAINDICATA").toInt());
    // Unlike the other two groups, a NULL here counts as 0, the whole stock present: the column is
    // a later addition, so older rows may hold nothing in it.
    c->RadioGroupQuantitaEsposta->SetItemIndex(std::max(0, indice("QUANTITAESPOSTA")));
    c->RadioOrdinamento->SetItemIndex(indice("ORDINAMENTO"));
    // The text is turned into a number before it is bound. An empty column becomes a null
    // QVariant, since toInt would make it 0 and start a search for warehouse 0; decodifica answers
    // a null with an empty text.
    c->EditMagazzino->setText(decodifica(QStringLiteral("SELECT DESCRIZIONE FROM MAGAZZINI WHERE CODICE = :CODICE"),
                                         t("MAGAZZINO").isEmpty() ? QVariant() : QVariant(t("MAGAZZINO").toInt())));
    c->EditTipoReport->setText(decodifica(QStringLiteral("SELECT DESCRIZIONE FROM TIPIRPTCATMAG WHERE CODICE = :CODICE"),
                                          t("TIPOREPORT").isEmpty() ? QVariant() : QVariant(t("TIPOREPORT").toInt())));
    c->EditCodCliente->setText(t("CODCLIENTE"));
    c->LabelRagSoc->setText(ragSoc(t("CODCLIENTE")));
    // Only a stored 1 ticks the box; NULL and 0 both mean that the quantities are printed.
    c->CheckNascondiQuantita->setChecked(t("NASCONDIQUANTITA") == QLatin1String("1"));
}

bool TStampaCatMagForm::ChiediNuovoCodice(QString& codice)
{
    // Generators work outside transactions, so a number taken for an inquiry that is then
    // abandoned is not given back, and gaps in the codes are normal. A negative answer counts as a
    // failure: it is shown and `codice` is left untouched.
    const qint64 n = IncrementaGeneratore(Contesto()->IBDatabase1, QStringLiteral("CODICESTOINTCATMAGCOUNTER"), 1);
    if (n < 0) {
        Errore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"));
        return false;
    }
    codice = QString::number(n == 0 ? 1 : n);
    return true;
}

std::vector<std::pair<QString, QVariant>> TStampaCatMagForm::ValoriSegnaposto() const
{
    // 0 is the condition that lets every quantity through, and 1 is the warehouse that an inquiry
    // falls back to when its row holds none.
    return {{QStringLiteral("QUANTITA"), 0}, {QStringLiteral("MAGAZZINO"), 1}};
}

// Clears whatever the previous record left in the edit panel, which is reused from one editing to
// the next.
void TStampaCatMagForm::SettaPerInserimento(const QString& codice)
{
    TCampiStampaCatMag* c = FrameStampaCatMagEdit21->Campi;
    for (QLineEdit* e : {c->EditTitolo, c->EditCodice1Inizio, c->EditEstensione1Inizio, c->EditCodice1Fine,
                         c->EditEstensione1Fine, c->EditDescrizione, c->EditCodCliente})
        e->clear();
    c->LabelRagSoc->clear();
    for (int n = 1; n <= 6; ++n) FrameStampaCatMagEdit21->Classificazioni->MostraValore(n, QString());
    // No choice is proposed for the warehouse and the report type: Memorizza refuses the record
    // until both are picked.
    c->ComboMagazzino->setCurrentIndex(-1);
    c->ComboTipoReport->setCurrentIndex(-1);
    c->SpinQtaIndicata->setValue(0);
    // Index 0 is a real choice in each group: any quantity, the whole stock and the order by size.
    for (TGruppoScelte* g : {c->RadioGroupQuantita, c->RadioGroupQuantitaEsposta, c->RadioOrdinamento}) g->SetItemIndex(0);
    c->CheckNascondiQuantita->setChecked(false);
    c->EditCodice->setText(codice);
    c->EditTitolo->setFocus();
}

void TStampaCatMagForm::SettaPerEditazione()
{
    TFrameStampaCatMagEdit2* f = FrameStampaCatMagEdit21;
    TCampiStampaCatMag* c = f->Campi;
    plat::Dataset& q = QueryLista;
    c->EditCodice->setText(testo(q, QStringLiteral("CODICE")));
    c->EditTitolo->setText(testo(q, QStringLiteral("TITOLO")));
    c->EditCodice1Inizio->setText(testo(q, QStringLiteral("CODICEINIZIO")));
    c->EditEstensione1Inizio->setText(testo(q, QStringLiteral("ESTENSIONEINIZIO")));
    c->EditCodice1Fine->setText(testo(q, QStringLiteral("CODICEFINE")));
    c->EditEstensione1Fine->setText(testo(q, QStringLiteral("ESTENSIONEFINE")));
    c->EditDescrizione->setText(testo(q, QStringLiteral("DESCRIZIONE")));
    // A stored value no longer in its list leaves the list on no choice.
    for (int n = 1; n <= 6; ++n) f->Classificazioni->MostraValore(n, testo(q, QStringLiteral("CLASSIFICAZIONE%1").arg(n)));
    // The stored code is searched in the list that runs parallel to the combo, and its position
    // selects the item. With codes "1", "3", "7" a stored 3 selects position 1. A code that is
    // gone gives -1, no choice, and Memorizza will then ask for a new one.
    c->ComboMagazzino->setCurrentIndex(int(f->CodiciMagazzino.indexOf(testo(q, QStringLiteral("MAGAZZINO")))));
    c->ComboTipoReport->setCurrentIndex(int(f->CodiciTipoReport.indexOf(testo(q, QStringLiteral("TIPOREPORT")))));
    // `vuoto` is what an empty column counts as. Here it is 0, where mostraCorrente shows no
    // choice for some groups, so that an older row opens with a valid selection.
    auto indice = [&q](const char* col, int vuoto) {
        const QString v = testo(q, QString::fromLatin1(col));
        return v.isEmpty() ? vuoto : v.toInt();
    };
    c->RadioGroupQuantita->SetItemIndex(indice("QUANTITA", 0));
    c->SpinQtaIndicata->setValue(indice("QUANTITAINDICATA", 0));
    c->RadioGroupQuantitaEsposta->SetItemIndex(indice("QUANTITAESPOSTA", 0));
    c->RadioOrdinamento->SetItemIndex(indice("ORDINAMENTO", 0));
    c->EditCodCliente->setText(testo(q, QStringLiteral("CODCLIENTE")));
    // Set explicitly because setText emits textChanged only when the text changes: with the same
    // customer code as before, the connected look-up would not run.
    c->LabelRagSoc->setText(ragSoc(c->EditCodCliente->text()));
    c->CheckNascondiQuantita->setChecked(indice("NASCONDIQUANTITA", 0) == 1);
    c->EditTitolo->setFocus();
}

// Checks the two required choices, gathers the fields as column and value pairs, and lets
// MemorizzaRiga write them. False means that nothing more is done here and ChiaveModifica keeps
// its value.
bool TStampaCatMagForm::Memorizza(const QString& codice, int modo)
{
    TFrameStampaCatMagEdit2* f = FrameStampaCatMagEdit21;
    TCampiStampaCatMag* c = f->Campi;
    // Both refusals are told at once.
    bool ok = true;
    if (c->ComboTipoReport->currentIndex() < 0) {
        Avviso(QStringLiteral("Specificare un tipo report"));
        ok = false;
    }
    if (c->ComboMagazzino->currentIndex() < 0) {
        Avviso(QStringLiteral("Specificare un magazzino"));
        ok = false;
    }
    if (!ok) return false;
    // Codes and extensions are trimmed because they are the bounds of the article range, where a
    // stray blank would change the comparison. Title and description are passed as typed.
    ParametriSql v{{QStringLiteral("TITOLO"), TestoONull(c->EditTitolo->text())},
                   {QStringLiteral("CODICEINIZIO"), TestoONull(c->EditCodice1Inizio->text().trimmed())},
                   {QStringLiteral("ESTENSIONEINIZIO"), TestoONull(c->EditEstensione1Inizio->text().trimmed())},
                   {QStringLiteral("CODICEFINE"), TestoONull(c->EditCodice1Fine->text().trimmed())},
                   {QStringLiteral("ESTENSIONEFINE"), TestoONull(c->EditEstensione1Fine->text().trimmed())},
                   {QStringLiteral("DESCRIZIONE"), TestoONull(c->EditDescrizione->text())}};
    for (int n = 1; n <= 6; ++n) {
        // With no selection the optional is empty and an empty text is passed on. What is stored
        // is the description, which is also what MostraValore and mostraCorrente search for when
        // the row is read back.
        const auto scelta = f->Classificazioni->Scelta(n);
        v.emplace_back(QStringLiteral("CLASSIFICAZIONE%1").arg(n), TestoONull(scelta ? scelta->Descrizione : QString()));
    }
    // A group with no choice answers -1, which is not a valid value of the column; it is stored as
    // 0, the first caption.
    v.emplace_back(QStringLiteral("QUANTITA"), std::max(0, c->RadioGroupQuantita->ItemIndex()));
    // Goes back from the combo position to the code. The index is known to be valid, as the checks
    // above returned on a negative one.
    v.emplace_back(QStringLiteral("MAGAZZINO"), f->CodiciMagazzino.value(c->ComboMagazzino->currentIndex()).toInt());
    v.emplace_back(QStringLiteral("TIPOREPORT"), f->CodiciTipoReport.value(c->ComboTipoReport->currentIndex()).toInt());
    v.emplace_back(QStringLiteral("ORDINAMENTO"), std::max(0, c->RadioOrdinamento->ItemIndex()));
    v.emplace_back(QStringLiteral("QUANTITAESPOSTA"), std::max(0, c->RadioGroupQuantitaEsposta->ItemIndex()));
    v.emplace_back(QStringLiteral("CODCLIENTE"), TestoONull(c->EditCodCliente->text().trimmed()));
    v.emplace_back(QStringLiteral("NASCONDIQUANTITA"), c->CheckNascondiQuantita->isChecked() ? 1 : 0);
    v.emplace_back(QStringLiteral("QUANTITAINDICATA"), c->SpinQtaIndicata->value());
    // The column names are taken from `v` itself, so the statement and the bound values cannot
    // drift apart. A new column of the inquiry needs only its pair added above.
    QStringList colonne;
    for (const auto& [nome, valore] : v) colonne << nome;
    TTabXForm* ctx = Contesto();
    const QVariant chiave = codice.toLongLong();
    if (!MemorizzaRiga(ctx->IBDatabase1, ctx->IBTransaction1, kTabella,
                       TestoAggiornamento(kTabella, colonne, {QStringLiteral("CODICE")}), v, chiave, modo, &Colonne,
                       &Transazione2))
        return false;
    // Set only after a successful write, and as a number, like the key passed to MemorizzaRiga.
    ChiaveModifica = QVariantList{chiave};
    return true;
}

// ------------------------------------------------------------------ searches

void TStampaCatMagForm::cercaArticolo(QLineEdit* codice, QLineEdit* estensione)
{
    // Serves both ends of the range: the caller passes the code and extension fields to fill.
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("ANAMAG"), 505, 2, 2,
                   {{QStringLiteral("CODICE"), QStringLiteral("Articolo")},
                    {QStringLiteral("ESTENSIONE"), QStringLiteral("Estensione")},
                    {QStringLiteral("DESCRIZIONE1"), QStringLiteral("Descrizione")},
                    {QStringLiteral("FORNITORE"), QStringLiteral("Fornitore")}},
                   QStringLiteral("CODICE"), QString(), QString());
    // Asks for the extension to be returned along with the code, which the answer carries after a
    // semicolon.
    r.CampiRitorno << QStringLiteral("ESTENSIONE");
    QString risposta;
    // A search that fails, is given up or answers nothing leaves both fields as they were.
    if (!EseguiRicerca(r, Contesto()->NumUtente, risposta) || risposta.isEmpty()) return;
    // An answer "AB12;042" puts "AB12" in the code and "042" in the extension. If there is no
    // second part, value(1) is an empty string and the extension is cleared, so the one of the
    // previous article does not remain.
    const QStringList parti = risposta.split(QLatin1Char(';'));
    codice->setText(parti.value(0));
    estensione->setText(parti.value(1));
}

void TStampaCatMagForm::cercaCliente()
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CLIENTI"), 505, 3, 3,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("CONTO"), QStringLiteral("Conto")},
                    {QStringLiteral("RAGSOC"), QStringLiteral("Rag. Soc.")}},
                   QStringLiteral("CODICE"), QString(), QString());
    QString risposta;
    if (!EseguiRicerca(r, Contesto()->NumUtente, risposta) || risposta.isEmpty()) return;
    // Takes the part before the first semicolon, or the whole answer if there is none. Setting the
    // text also refreshes the customer name, through the textChanged connection.
    FrameStampaCatMagEdit21->Campi->EditCodCliente->setText(risposta.section(QLatin1Char(';'), 0, 0));
}

// ------------------------------------------------------------------ print

void TStampaCatMagForm::StampaClick()
{
    // The print reads the row of the list, not the edit fields, so values being typed would not be
    // in it.
    if (Modo != 0) return;
    if (ListaVuota()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    // Taken before anything else so that the list can be reopened on the same inquiry at the end.
    const QVariant chiave = ChiaveCorrente();
    // Copies the inquiry into a plain structure; the steps that follow no longer depend on the
    // position of the list.
    const TInterrogazioneCatMag q = LeggiInterrogazioneCatMag(QueryLista);
    // The work table is made, filled and dropped on a transaction of its
    // own, started now: on the list's, older, a table another user made
    // since would refuse the creation; and the list stays on screen.
    plat::Transaction tr(&db);
    QString nome;
    try {
        tr.start();
        // If this fails no table exists yet, so the early return has nothing to drop.
        nome = NomeTabellaStampaUtente(db, tr, ctx->NumUtente);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno: generatore KWELCOUNTER non disponibile"), QString::fromUtf8(e.what())));
        return;
    }
    UltimaTabella = nome;
    TAmbienteCatalogo a;
    a.Db = &db;
    a.Tr = &tr;
    // No opening must stay NULL: toInt on an empty string would give 0, which is a value and would
    // be bound as a period.
    a.IdApertura = DM()->IDAperturaCorrente.isEmpty() ? QVariant() : QVariant(DM()->IDAperturaCorrente.toInt());
    a.PercorsoImmagini = ctx->GetV(QStringLiteral("PercorsoImmagini"));
    // Only the order by operative size needs the grid table; the other three orders go to the
    // plain catalogue. Both answer false only when the table was not created, with the message
    // already shown, so nothing is sent to print. A partly failed fill still prints.
    const bool creata = q.Ordinamento == TOrdinamentoCat::TagliaOperativa ? CreaPopolaTabellaTaglieOperative(a, nome, q)
                                                                           : CreaPopolaTabella(a, nome, q);
    if (creata) {
        QString bin = ctx->GetV(QStringLiteral("BinDir"));
        // Accepts the folder with or without its final slash: "/srv/bin" and "/srv/bin/" both lead
        // to "/srv/bin/Report/". An empty setting stays empty, which makes the path relative
        // instead of starting at the root.
        if (!bin.isEmpty() && !bin.endsWith(QLatin1Char('/'))) bin += QLatin1Char('/');
        const QString file = q.TipoReport.isNull()
                                 ? QString()
                                 : decodifica(QStringLiteral("SELECT NOMEFILE FROM TIPIRPTCATMAG WHERE CODICE = :CODICE"),
                                              q.TipoReport);
        try {
            // The request carries the name of the table and not its rows, so the fill has to be
            // committed by now. The table is dropped as soon as this call returns: a sender put in
            // InviaRichiesta must have finished reading it by then.
            InviaRichiesta()(ctx->NumUtente, RichiestaStampaCatalogo(nome, bin + QStringLiteral("Report/") + file.trimmed()));
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore nell'accesso alla DLL Kwel"));
        }
    }
    // The work table goes whatever happened before.
    try {
        // The fill commits retaining, which keeps the same transaction open. Ending it discards
        // whatever a failed step left pending, and the drop starts on a fresh one. EliminaTabella
        // looks the table up first, so this path also serves a run whose table was never created.
        tr.rollback();
        tr.start();
        EliminaTabella(db, tr, nome);
        tr.commit();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'eliminazione della tabella di stampa ") + nome,
                           QString::fromUtf8(e.what())));
    }
    // If the drop failed the transaction may still be active; it is closed here instead of being
    // left to the destructor.
    if (tr.inTransaction()) tr.rollback();
    // Reached after a failed print or drop as well, so the list comes back on the inquiry that was
    // selected.
    RiapriLista(chiave);
}

} // namespace warf
