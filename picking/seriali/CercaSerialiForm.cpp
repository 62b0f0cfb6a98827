/*
 * Runs a modal search window over the SERIALI table: the filter edits become one SELECT, the grid
 * lists its rows, and the current row is handed back to the opener. A search is a close and reopen
 * of QueryRicerche, whose beforeOpen hook rebuilds the SQL from the edits. Moving to another row
 * clears the labels and starts a short timer, which then reads the stock and the creating row
 * through letture_. The list works on the context's IBTransaction1, so a recalculation restarts
 * that transaction before reloading. The opener reads the chosen row after the window has closed,
 * so onClose leaves the query open.
 */
#include "picking/seriali/CercaSerialiForm.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/RigaCreazioneSeriale.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "picking/seriali/TracciaSerialeForm.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kSelezionare = QStringLiteral("Selezionare un seriale");

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

} // namespace

// Builds the text and its parameters together, so that a parameter name is in the SQL exactly when
// its value is in p. With Seriale "AB", Lotto "7" and the rest empty, the text gains two AND lines
// and p gains F_SERIALE and F_LOTTO. Values are appended, so the caller passes an empty list.
QString TestoRicercaSeriali(const TFiltriSeriali& f, ParametriSql& p)
{
    // The WHERE on ID lets each later condition start with AND, whichever filters are filled. The
    // LEFT JOIN keeps serials without a lot; once the lot filter is filled they drop out, because
    // CODICELOTTO is null for them. The line breaks count too: apriRicerca splits the text on them
    // for the grid.
    QString sql = QStringLiteral(
        "SELECT SERIALI.ID, SERIALI.SERIALE, SERIALI.DATACREAZIONE, SERIALI.LINEACREAZIONE, SERIALI.IDDOCCREAZIONE, "
        "SERIALI.NRIGACREAZIONE, SERIALI.IDLOTTO, LOTTI.CODICELOTTO, SERIALI.CODICEARTICOLO, SERIALI.ESTENSIONE, "
        "SERIALI.DATADOC, SERIALI.NUMERODOC, SERIALI.CODICECLI, SERIALI.CODICEFORN, SERIALI.RAGSOC, "
        "SERIALI.DESCRIZIONEARTICOLO, SERIALI.NOTE, SERIALI.QUANTITA, SERIALI.QCAR, SERIALI.QSCAR, "
        "SERIALI.CAR_CHIUSO, SERIALI.SCAR_CHIUSO, SERIALI.QCAR_TMP, SERIALI.QSCAR_TMP, SERIALI.ULTIMA_ANOMALIA, "
        "SERIALI.VALORE_INIZIALE, SERIALI.VALORE_TMP, SERIALI.VALORE_DEFINITIVO, SERIALI.V_CHIUSO, "
        "SERIALI.MATERIALEINCONTOLAVORO\n"
        "FROM SERIALI LEFT JOIN LOTTI ON SERIALI.IDLOTTO = LOTTI.ID\n"
        "WHERE SERIALI.ID IS NOT NULL");
    // Ties each filter text to its column and parameter name. A new text filter needs a member in
    // TFiltriSeriali, an edit read by Filtri and a line here. testo is a reference into f, so the
    // table must not outlive this call.
    const struct {
        const QString& testo;
        const char* colonna;
        const char* parametro;
    } condizioni[] = {
        {f.Seriale, "SERIALI.SERIALE", "F_SERIALE"},
        {f.Articolo, "SERIALI.CODICEARTICOLO", "F_ARTICOLO"},
        {f.Descrizione, "SERIALI.DESCRIZIONEARTICOLO", "F_DESCRIZIONE"},
        {f.Lotto, "LOTTI.CODICELOTTO", "F_LOTTO"},
        {f.CodCliente, "SERIALI.CODICECLI", "F_CLIENTE"},
        {f.CodFornitore, "SERIALI.CODICEFORN", "F_FORNITORE"},
        {f.RagSoc, "SERIALI.RAGSOC", "F_RAGSOC"},
    };
    for (const auto& c : condizioni) {
        // Nothing is trimmed: a single space is not empty, so it becomes a condition and keeps
        // just the values that contain a space.
        if (c.testo.isEmpty()) continue;
        // CONTAINING matches anywhere in the column and ignores case, so "b1" finds "AB12". Column
        // and parameter names come from the table above, while the typed text travels as a
        // parameter.
        sql += QStringLiteral("\nAND ") + QLatin1String(c.colonna) + QStringLiteral(" CONTAINING :") +
               QLatin1String(c.parametro);
        p.push_back({QString::fromLatin1(c.parametro), ApiceAcuto(c.testo)});
    }
    // Loaded 5 and unloaded 5 gives 0 and the row is left out; loaded 3 and unloaded 5 gives 2
    // after ABS, so a negative balance stays in the list. A null quantity counts as 0.
    if (f.EscludiGiacenzaNulla)
        sql += QStringLiteral("\nAND ABS(COALESCE(SERIALI.QCAR_TMP,0)-COALESCE(SERIALI.QSCAR_TMP,0))>0");
    return sql;
}

// The steps build on each other: the edits exist before the query hooks that read them, and the
// signals and letture_ are in place before the first search at the end. Moving riapri() higher
// would run the hooks or rigaCambiata on members not yet set.
TCercaSerialiForm::TCercaSerialiForm(QWidget* owner, TDataModuleLert& dm, const QString& magazzino)
    : plat::Dialog(owner), DM(dm)
{
    setObjectName(QStringLiteral("CercaSerialiForm"));
    TTabXForm* ctx = DM.Contesto();
    // The && binds tighter than the ?:, so the current warehouse is taken when the argument is
    // blank and the warehouse module exists. A blank argument without that module stays blank;
    // "01" is kept as passed.
    Magazzino = magazzino.trimmed().isEmpty() && DM.ModuloMagazzino ? DM.ModuloMagazzino->MagazzinoCorrente : magazzino;
    setCaption(QStringLiteral("Cerca Seriali - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);

    // Filters: each caption button only moves the focus to its edit.
    auto* filtri = new QGridLayout;
    // Counts the filters placed so far and gives the next one its cell: four pairs of button and
    // edit to a row, two columns to a pair. The fifth filter has n = 4, hence row 1 and columns 0
    // and 1.
    int n = 0;
    auto filtro = [&](const QString& titolo, const char* nome) {
        auto* b = new QPushButton(titolo, this);
        b->setFocusPolicy(Qt::NoFocus);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        const int riga = n / 4, col = (n % 4) * 2;
        filtri->addWidget(b, riga, col);
        filtri->addWidget(e, riga, col + 1);
        connect(b, &QPushButton::clicked, e, [e] { e->setFocus(); });
        // ButtonAttivaSel is reached through this when Return is pressed, which is why it may be
        // created after the edits.
        connect(e, &QLineEdit::returnPressed, this, [this] { ButtonAttivaSel->click(); });
        ++n;
        return e;
    };
    EditSeriale = filtro(QStringLiteral("Seriale"), "EditSeriale");
    EditArticolo = filtro(QStringLiteral("Articolo"), "EditArticolo");
    EditDescrizioneArt = filtro(QStringLiteral("Descrizione art."), "EditDescrizioneArt");
    EditLotto = filtro(QStringLiteral("Lotto"), "EditLotto");
    EditCodCliente = filtro(QStringLiteral("Cod. Cliente"), "EditCodCliente");
    EditCodFornitore = filtro(QStringLiteral("Cod. Fornitore"), "EditCodFornitore");
    EditRagSoc = filtro(QStringLiteral("Rag. Soc."), "EditRagSoc");
    CheckEscludiGiacenzaNulla = new QCheckBox(QStringLiteral("Escludi giacenza nulla"), this);
    CheckEscludiGiacenzaNulla->setObjectName(QStringLiteral("CheckEscludiGiacenzaNulla"));
    // The seventh edit has n = 6 and sits in row 1, columns 4 and 5, so the check box takes the
    // remaining pair, 6 and 7. An eighth filter would land on the same cells.
    filtri->addWidget(CheckEscludiGiacenzaNulla, 1, 6, 1, 2);
    ButtonAttivaSel = new QPushButton(QStringLiteral("Attiva &Selez."), this);
    ButtonAttivaSel->setObjectName(QStringLiteral("ButtonAttivaSel"));
    ButtonAnnullaSel = new QPushButton(QStringLiteral("&Annulla Selez."), this);
    ButtonAnnullaSel->setObjectName(QStringLiteral("ButtonAnnullaSel"));
    filtri->addWidget(ButtonAttivaSel, 0, 8);
    filtri->addWidget(ButtonAnnullaSel, 1, 8);

    // The list.
    QueryRicerche.setDatabase(&ctx->IBDatabase1);
    QueryRicerche.setTransaction(&ctx->IBTransaction1);
    SourceRicerche = new plat::DataSource(&QueryRicerche, this);
    SourceRicerche->setAutoEdit(false);
    GridRicerca = new TZynGrid(this);
    GridRicerca->setObjectName(QStringLiteral("GridRicerca"));
    GridRicerca->CodiceProgetto = DM.CodiceProgetto;
    GridRicerca->SetSituazione(SituazioneGriglia);
    GridRicerca->Utente = ctx->NumUtente;
    GridRicerca->TabellaPiccola = true;
    GridRicerca->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridRicerca->Ditta = ctx->Ditta;
    // Between these two calls the grid is running a search of its own. ricerca_ makes both query
    // hooks stand aside meanwhile, so that the filter SQL does not replace the grid's and no
    // layout is saved.
    GridRicerca->OnInizioRicerca = [this](TZynGrid&) { ricerca_ = true; };
    GridRicerca->OnFineRicerca = [this](TZynGrid&) { ricerca_ = false; };
    // The hooks tie the SQL and the grid layout to the opening and closing of the dataset, so code
    // that reopens the query needs to do no more than that. They capture this and are detached in
    // the destructor.
    QueryRicerche.beforeOpen = [this](plat::Dataset& ds) { apriRicerca(ds); };
    QueryRicerche.beforeClose = [this](plat::Dataset& ds) { chiudiRicerca(ds); };
    GridRicerca->SetSorgenteDati(&QueryRicerche);

    // Information on the current row.
    auto* info = new QHBoxLayout;
    info->addWidget(new QLabel(QStringLiteral("Descriz:"), this));
    LabelDescrizione = new QLabel(this);
    LabelDescrizione->setObjectName(QStringLiteral("LabelDescrizione"));
    info->addWidget(LabelDescrizione, 1);
    LabelGiacenza = new QLabel(this);
    LabelGiacenza->setObjectName(QStringLiteral("LabelGiacenza"));
    info->addWidget(LabelGiacenza);
    // The builder may run long after the constructor. It keeps a copy of the info pointer, which
    // stays valid because the dialog's main layout takes that row over further down.
    LabelSerialeContoLavoro.setBuild([this, info] {
        auto* l = new QLabel(QStringLiteral("Seriale di un conto lavoro"), this);
        l->setObjectName(QStringLiteral("LabelSerialeContoLavoro"));
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        l->hide();
        info->addWidget(l);
        return l;
    });

    auto pulsante = [this](const QString& t, const char* nome) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    ButtonStorico = pulsante(QStringLiteral("Storico Mov."), "ButtonStorico");
    ButtonAscendenze = pulsante(QStringLiteral("Ascendenze"), "ButtonAscendenze");
    ButtonDipendenze = pulsante(QStringLiteral("Dipendenze"), "ButtonDipendenze");
    ButtonRicalcolaAscendenze = pulsante(QStringLiteral("Ricalcola valore da ascendenze"), "ButtonRicalcolaAscendenze");
    ButtonRicalcolaProduzione = pulsante(QStringLiteral("Ricalcola valore produzione"), "ButtonRicalcolaProduzione");
    ButtonRitorna = pulsante(QStringLiteral("&Ritorna"), "ButtonRitorna");
    ButtonChiudi = pulsante(QStringLiteral("Ch&iudi"), "ButtonChiudi");
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {ButtonStorico, ButtonAscendenze, ButtonDipendenze, ButtonRicalcolaAscendenze,
                           ButtonRicalcolaProduzione})
        pulsanti->addWidget(b);
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonRitorna);
    pulsanti->addWidget(ButtonChiudi);

    auto* l = new QVBoxLayout(this);
    l->addLayout(filtri);
    l->addWidget(GridRicerca, 1);
    l->addLayout(info);
    l->addLayout(pulsanti);
    resize(1100, 640);

    // Every handler that reads the archive shows a failure and leaves the
    // window as it was.
    auto collega = [this](QPushButton* b, void (TCercaSerialiForm::*h)()) {
        // h is captured by value, because the parameter of collega is gone by the time the button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, h] { plat::runGuarded([&] { (this->*h)(); }, this); });
    };
    collega(ButtonAttivaSel, &TCercaSerialiForm::ButtonAttivaSelClick);
    collega(ButtonAnnullaSel, &TCercaSerialiForm::ButtonAnnullaSelClick);
    collega(ButtonStorico, &TCercaSerialiForm::ButtonStoricoClick);
    collega(ButtonAscendenze, &TCercaSerialiForm::ButtonAscendenzeClick);
    collega(ButtonDipendenze, &TCercaSerialiForm::ButtonDipendenzeClick);
    collega(ButtonRicalcolaAscendenze, &TCercaSerialiForm::ButtonRicalcolaAscendenzeClick);
    collega(ButtonRicalcolaProduzione, &TCercaSerialiForm::ButtonRicalcolaProduzioneClick);
    collega(ButtonRitorna, &TCercaSerialiForm::ButtonRitornaClick);
    // Uses clicked, which setChecked does not emit: restoring the stored state below therefore
    // does not start a search of its own.
    connect(CheckEscludiGiacenzaNulla, &QCheckBox::clicked, this,
            [this] { plat::runGuarded([this] { riapri(); }, this); });
    connect(GridRicerca, &QAbstractItemView::doubleClicked, this, [this] { ButtonRitorna->click(); });

    // One shot, started again at each change of row: scrolling through twenty rows faster than 200
    // ms apiece runs the stock lookup once, for the row where the cursor rests.
    TimerID.setSingleShot(true);
    TimerID.setInterval(200);
    connect(&TimerID, &QTimer::timeout, this, [this] { plat::runGuarded([this] { TimerIDTimer(); }, this); });
    // Both signals can report the same row; rigaCambiata compares the ID with the last one and
    // ignores the repeat.
    connect(&QueryRicerche, &plat::Dataset::afterScroll, this, [this] { rigaCambiata(); });
    connect(&QueryRicerche, &plat::Dataset::dataReset, this, [this] { rigaCambiata(); });

    letture_ = std::make_unique<TLettureSeriale>(&ctx->IBDatabase1, &ctx->IBTransaction1);
    plat::runGuarded(
        [this, ctx] {
            // Restored before riapri(), because the first search already reads the check box
            // through Filtri(). onClose stores the same key as "1" or "0".
            CheckEscludiGiacenzaNulla->setChecked(DM.ValoreTabX(QStringLiteral("EscludiGiacenzaNulla"), true) ==
                                                  QStringLiteral("1"));
            riapri();
            CaricaPosizioneForm(this, ctx->NumUtente, Situazione, DM.CodiceProgetto, ctx->IBDatabase1);
        },
        this);
}

// QueryRicerche is a member and dies before the child widgets, which Qt deletes in the base
// destructor. The grid and the data source must therefore let go of it here, while all of them
// still exist.
TCercaSerialiForm::~TCercaSerialiForm()
{
    TimerID.stop();
    // Detached before the close below, which would otherwise reach chiudiRicerca and the grid
    // during destruction. The layout has its own save in onClose.
    QueryRicerche.beforeOpen = nullptr;
    QueryRicerche.beforeClose = nullptr;
    GridRicerca->SetSorgenteDati(nullptr);
    SourceRicerche->setDataSet(nullptr);
    QueryRicerche.close();
}

TFiltriSeriali TCercaSerialiForm::Filtri() const
{
    TFiltriSeriali f;
    f.Seriale = EditSeriale->text();
    f.Articolo = EditArticolo->text();
    f.Descrizione = EditDescrizioneArt->text();
    f.Lotto = EditLotto->text();
    f.CodCliente = EditCodCliente->text();
    f.CodFornitore = EditCodFornitore->text();
    f.RagSoc = EditRagSoc->text();
    f.EscludiGiacenzaNulla = CheckEscludiGiacenzaNulla->isChecked();
    return f;
}

// Runs just before each opening and gives the query its text, parameters and grid layout from the
// current state of the edits. Changing SQL on the query elsewhere has no lasting effect, since the
// next opening outside a grid search overwrites it.
void TCercaSerialiForm::apriRicerca(plat::Dataset&)
{
    if (ricerca_) return;
    ParametriSql p;
    const QString sql = TestoRicercaSeriali(Filtri(), p);
    // The transaction belongs to the context and may already be running, so it is started here
    // just when needed.
    DM.Contesto()->IBTransaction1.startIfNeeded();
    QueryRicerche.setSql(sql);
    // The set of parameters changes with the filters, so the values of the previous search are
    // dropped before the new ones are set.
    QueryRicerche.clearParams();
    for (const auto& v : p) QueryRicerche.setParam(v.first, v.second);
    GridRicerca->SQLIniziale = sql.split(QLatin1Char('\n'));
    GridRicerca->CaricaAspettoGriglia();
}

// Saves the grid layout before the rows go away, so that the reopening in riapri() loads back what
// the user had arranged. Nothing is saved during a grid search, while the layout is being edited,
// or when the dataset is not open.
void TCercaSerialiForm::chiudiRicerca(plat::Dataset& ds)
{
    if (!ricerca_ && !GridRicerca->AspettoInModifica() && ds.active()) GridRicerca->SalvaAspettoGriglia();
}

// The close comes first because the hooks depend on it: closing saves the layout, opening rebuilds
// the SQL from the filters and loads the layout again.
void TCercaSerialiForm::riapri()
{
    QueryRicerche.close();
    QueryRicerche.open();
}

void TCercaSerialiForm::ButtonAttivaSelClick() { riapri(); }

// Empties the seven edits and searches once. The stock check box keeps its state, so serials with
// no balance can still be missing from the list afterwards.
void TCercaSerialiForm::ButtonAnnullaSelClick()
{
    for (QLineEdit* e : {EditSeriale, EditArticolo, EditDescrizioneArt, EditLotto, EditCodCliente, EditCodFornitore,
                         EditRagSoc})
        e->clear();
    riapri();
}

bool TCercaSerialiForm::haRiga() const { return QueryRicerche.active() && !QueryRicerche.isEmpty(); }

// Returns an empty text when there is no row, so a caller cannot tell that case from an empty
// column and asks haRiga() if it matters. The const_cast serves the const getters; the field is
// just read.
QString TCercaSerialiForm::campo(const char* nome) const
{
    if (!haRiga()) return QString();
    auto& q = const_cast<plat::Query&>(QueryRicerche);
    return q.fieldByName(QString::fromLatin1(nome)).asString();
}

QString TCercaSerialiForm::ArticoloSelezionato() const { return campo("CODICEARTICOLO"); }
QString TCercaSerialiForm::SerialeSelezionato() const { return campo("SERIALE"); }
QString TCercaSerialiForm::ValoreTmpSelezionato() const { return campo("VALORE_TMP"); }
QString TCercaSerialiForm::ValoreDefinitivoSelezionato() const { return campo("VALORE_DEFINITIVO"); }

// Does the cheap part of a row change at once and leaves the database reads to the timer. It also
// runs when the list becomes empty.
void TCercaSerialiForm::rigaCambiata()
{
    const QVariant id = haRiga() ? QueryRicerche.fieldByName(QStringLiteral("ID")).value() : QVariant();
    const QString contoLavoro = haRiga() ? campo("MATERIALEINCONTOLAVORO").trimmed() : QString();
    // Touches the label when the flag differs from the last row's, or when there is no row. Going
    // from a row with "1" to an empty list gives an empty flag, which hides the label.
    if (contoLavoro != ultimoContoLavoro_ || !haRiga()) {
        ultimoContoLavoro_ = contoLavoro;
        // Built by the first row that shows it; until then nothing to hide.
        if (contoLavoro == QStringLiteral("1")) LabelSerialeContoLavoro->show();
        else if (QLabel* l = LabelSerialeContoLavoro.ifBuilt()) l->hide();
    }
    // The same row reported again keeps its labels. Without a row the ID is invalid and the code
    // goes on, so that the texts of the last row are cleared; the timer handler then finds no row
    // and returns.
    if (id == ultimoID_ && id.isValid()) return;
    ultimoID_ = id;
    LabelDescrizione->clear();
    LabelGiacenza->clear();
    TimerID.start();
}

// Fills the labels for the row the cursor rests on. The total comes from quantities already in the
// list, while the warehouse stock and the creating row are read from the database.
void TCercaSerialiForm::TimerIDTimer()
{
    // Handlers can also be called directly, so a shot still pending is cancelled rather than
    // repeating the same lookup.
    TimerID.stop();
    // The row may have gone during the 200 ms wait, so it is tested again here.
    if (!haRiga() || QueryRicerche.fieldByName(QStringLiteral("ID")).isNull()) return;
    auto& q = QueryRicerche;
    const double totale = GiacenzaTotaleSeriale(q.fieldByName(QStringLiteral("QCAR_TMP")).value(),
                                                q.fieldByName(QStringLiteral("QSCAR_TMP")).value());
    // The creating row is asked for only when its line, document and number
    // are all filled.
    const QString linea = campo("LINEACREAZIONE").trimmed();
    plat::Field& doc = q.fieldByName(QStringLiteral("IDDOCCREAZIONE"));
    plat::Field& nRiga = q.fieldByName(QStringLiteral("NRIGACREAZIONE"));
    const bool creazione = !linea.isEmpty() && !doc.isNull() && !nRiga.isNull();
    DM.Contesto()->IBTransaction1.startIfNeeded();
    // When one of the three keys is lacking, all three are passed as empty or zero, so no
    // half-filled key reaches the lookup.
    const TInformazioniSeriale i = letture_->Informazioni(campo("SERIALE"), Magazzino, creazione ? linea : QString(),
                                                          creazione ? doc.asInt64() : 0, creazione ? nRiga.asInteger() : 0);
    LabelGiacenza->setText(QStringLiteral("Giacenza mag ") + Magazzino + QStringLiteral(": ") +
                           plat::floatToStr(i.GiacenzaMagazzino) + QStringLiteral("  -  Giacenza tot: ") +
                           plat::floatToStr(totale));
    if (i.Riga.Trovata) LabelDescrizione->setText(i.Riga.Descrizione);
}

// Writes seriale just when it returns true; otherwise the user has already been told and the
// caller simply returns.
bool TCercaSerialiForm::serialeCorrente(QString& seriale)
{
    if (!haRiga()) {
        avviso(kSelezionare);
        return false;
    }
    seriale = campo("SERIALE");
    return true;
}

template <class W>
void TCercaSerialiForm::apriTraccia()
{
    QString seriale;
    if (!serialeCorrente(seriale)) return;
    W w(this, DM, seriale);
    w.showModal();
}

void TCercaSerialiForm::ButtonStoricoClick() { apriTraccia<TStoricoSerialeForm>(); }
void TCercaSerialiForm::ButtonAscendenzeClick() { apriTraccia<TAscendenzeForm>(); }
void TCercaSerialiForm::ButtonDipendenzeClick() { apriTraccia<TDipendenzeForm>(); }

// Both recalculation buttons end here. The checks run from cheapest to last word: a selected row,
// the user's profile, then the confirmation; up to that point no recalculation has been called.
void TCercaSerialiForm::ricalcola(bool produzione)
{
    QString seriale;
    if (!serialeCorrente(seriale)) return;
    // The recalculations write the serials' values: refused to a profile
    // that may only look.
    if (DM.Contesto()->ProfiloSicurezzaUtente() > 100) {
        avviso(QStringLiteral("Il profilo dell'utente consente la sola consultazione: il ricalcolo dei valori non è "
                              "consentito"));
        return;
    }
    if (plat::messageDlg(QStringLiteral("Avviare il ricalcolo?"), plat::MsgType::Confirmation, plat::mbYesNo) !=
        plat::mrYes)
        return;
    bool fatto = false;
    try {
        // The production path starts from the serial itself. The other first collects the serial's
        // ancestry and then recalculates over that collection. Either returns false when there was
        // nothing to recalculate.
        if (produzione)
            fatto = DM.StepCambioValoriSuComandaProduzione(seriale);
        else {
            TCollSeriali ascendenze;
            DM.CalcolaAscendenze(seriale, ascendenze);
            fatto = DM.RicalcolaValoriStep(ascendenze);
        }
    } catch (const ErroreDocumento& e) {
        plat::messageDlg(QStringLiteral("Ricalcolo fallito:\r") + e.text(), plat::MsgType::Error, plat::mbOK);
        return;
    } catch (...) {
        plat::messageDlg(QStringLiteral("Ricalcolo fallito:\r") + plat::exceptionText(std::current_exception()),
                         plat::MsgType::Error, plat::mbOK);
        return;
    }
    if (!fatto) {
        avviso(QStringLiteral("Nessun seriale con i valori da ricalcolare"));
        return;
    }
    // The values were written on transactions of their own: the list's
    // snapshot starts again to see them.
    plat::Transaction& tr = DM.Contesto()->IBTransaction1;
    // The order counts: the query is closed before its transaction ends, and the new transaction
    // is started before the query opens on it.
    QueryRicerche.close();
    if (tr.inTransaction()) tr.rollback();
    tr.start();
    QueryRicerche.open();
    // Reopening loses the cursor position, so the row is found again by the serial text copied
    // before the close.
    QueryRicerche.locate(QStringLiteral("SERIALE"), seriale);
    plat::messageDlg(QStringLiteral("Ricalcolo effettuato"), plat::MsgType::Information, plat::mbOK);
}

void TCercaSerialiForm::ButtonRicalcolaAscendenzeClick() { ricalcola(false); }
void TCercaSerialiForm::ButtonRicalcolaProduzioneClick() { ricalcola(true); }

// Sets the result before closing, and leaves the query open so that the opener can still read the
// current row.
void TCercaSerialiForm::ButtonRitornaClick()
{
    if (!haRiga()) {
        avviso(QStringLiteral("Nessun seriale selezionato"));
        return;
    }
    setModalResult(plat::mrOk);
    close();
}

// Stores the check box, the grid layout and the window position for the next opening. The timer is
// stopped first, so that no lookup starts while the window goes away.
void TCercaSerialiForm::onClose(plat::CloseAction&)
{
    TimerID.stop();
    plat::runGuarded(
        [this] {
            TTabXForm* ctx = DM.Contesto();
            DM.SettaValoreTabX(QStringLiteral("EscludiGiacenzaNulla"),
                               CheckEscludiGiacenzaNulla->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true);
            if (QueryRicerche.active() && !GridRicerca->AspettoInModifica()) GridRicerca->SalvaAspettoGriglia();
            SalvaPosizioneForm(this, ctx->NumUtente, Situazione, DM.CodiceProgetto, ctx->IBDatabase1);
        },
        this);
}

void RegistraCercaSeriali()
{
    RegistraApertura(Finestre::CercaSeriali, [](TRichiestaApertura& r) {
        // Without a context the request is left untouched, Scelto included.
        if (!r.SlotContesto || !*r.SlotContesto) return;
        // Declared before the form, which keeps a reference to it: locals are destroyed in reverse
        // order, so the form goes first.
        TDataModuleLert dm(r.SlotContesto);
        TCercaSerialiForm f(r.Padre, dm, r.Magazzino);
        // A serial wins over the article code: with both given, the code is ignored. The
        // constructor has already run one search, and the click runs a second with the filter set.
        const QString seriale = r.Valori[QStringLiteral("Seriale")].toString().trimmed();
        if (!seriale.isEmpty()) {
            f.EditSeriale->setText(seriale);
            f.ButtonAttivaSel->click();
        } else if (!r.Codice.trimmed().isEmpty()) {
            f.EditArticolo->setText(r.Codice.trimmed());
            f.ButtonAttivaSel->click();
        }
        // The values are copied while the form is still alive. After a cancel, Valori keeps what
        // the opener put there.
        r.Scelto = f.showModal() == plat::mrOk;
        if (r.Scelto) {
            r.Valori[QStringLiteral("Articolo")] = f.ArticoloSelezionato();
            r.Valori[QStringLiteral("Seriale")] = f.SerialeSelezionato();
            r.Valori[QStringLiteral("ValoreTmp")] = f.ValoreTmpSelezionato();
            r.Valori[QStringLiteral("ValoreDefinitivo")] = f.ValoreDefinitivoSelezionato();
        }
    });
}

} // namespace warf
