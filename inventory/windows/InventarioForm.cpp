/*
 * Lets an operator count stock article by article: a code is typed, scanned, picked from the
 * register or proposed by a virtual list, its stock is read, and the quantity found is stored
 * through scrittura_. A new code raises daVerificare_; leaving the field, Enter or a confirm then
 * runs EditArticoloExit, which tries the secondary codes and lets VerificaInventario load the
 * stock, the log and a proposed quantity. ButtonConfermaClick checks the whole entry again before
 * it writes. The virtual list keeps its position in per-user settings, written by TListaVirtForm
 * and moved on by ButtonGeneraClick, so the two must agree on their format.
 */
#include "inventory/windows/InventarioForm.h"

#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/recalc/NucleoRicalcolo.h"

namespace warf {

namespace {

void avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void errore(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }

// Turns an empty text into a null parameter. The queries compare extensions with IS NOT DISTINCT
// FROM, where null matches null, so an article without extension is found; bound as an empty
// string it would not match a row whose extension is null.
QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

const QString kNonConfigurate = QStringLiteral("Attenzione: impostazioni inventario non configurate.") +
                                QLatin1Char('\n') + QStringLiteral("Andare nell'apposita sezione e controllare");

// The per-user keys of the virtual list.
const QString kOpzListaVirt = QStringLiteral("InventarioOpzListaVirt");
// The first start key holds the article code in mode C and the location in mode U.
// ButtonGeneraClick moves it forward at each proposal and empties it when no further article
// follows, and an empty value is what it reports as an exhausted list.
const QString kListaVirtIni1 = QStringLiteral("InventarioListaVirtIni1");
const QString kListaVirtIni2 = QStringLiteral("InventarioListaVirtIni2");
// In location order the second start key names the article within the
// location: code and extension joined by this mark.
const QChar kSeparatoreArticolo = QLatin1Char('|');

// The button is parented to `owner`, so Qt deletes it and callers keep a plain pointer. The object
// name is set apart from the text, since the text may carry an accelerator mark or change later.
QPushButton* pulsante(QWidget* owner, const QString& t, const QString& nome)
{
    auto* b = new QPushButton(t, owner);
    b->setObjectName(nome);
    return b;
}

} // namespace

// ------------------------------------------------------------------ question

TInfoInventarioForm::TInfoInventarioForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TInfoInventarioForm"));
    setCaption(QStringLiteral("Avviso"));
    setCentredOnScreen(true);
    if (owner) setWindowIcon(owner->window()->windowIcon());
    auto* v = new QVBoxLayout(this);
    LabelMessaggio = new QLabel(QStringLiteral("Attenzione: articolo già inventariato. Proseguire?"), this);
    LabelMessaggio->setObjectName(QStringLiteral("LabelMessaggio"));
    QFont f = LabelMessaggio->font();
    f.setPointSize(16);
    f.setBold(true);
    LabelMessaggio->setFont(f);
    LabelMessaggio->setWordWrap(true);
    v->addWidget(LabelMessaggio);
    auto* riga = new QHBoxLayout;
    ButtonSi = pulsante(this, QStringLiteral("Si"), QStringLiteral("ButtonSi"));
    ButtonNo = pulsante(this, QStringLiteral("No"), QStringLiteral("ButtonNo"));
    for (QPushButton* b : {ButtonSi, ButtonNo}) {
        b->setFont(f);
        b->setMinimumSize(140, 60);
        riga->addWidget(b);
    }
    // Enter answers Si, so the operator goes on with the recount unless No is chosen.
    ButtonSi->setDefault(true);
    v->addLayout(riga);
    setButtonModalResult(ButtonSi, plat::mrOk);
    setButtonModalResult(ButtonNo, plat::mrCancel);
}

// ------------------------------------------------------------------ virtual list

TListaVirtForm::TListaVirtForm(TDataModuleBase** slotModulo, QWidget* owner) : plat::Dialog(owner), slot_(slotModulo)
{
    setObjectName(QStringLiteral("TListaVirtForm"));
    setCaption(QStringLiteral("Impostazioni lista virtuale"));
    setCentredOnScreen(true);
    auto* v = new QVBoxLayout(this);
    RadioOpzioni = new QGroupBox(QStringLiteral(" Opzioni "), this);
    RadioOpzioni->setObjectName(QStringLiteral("RadioOpzioni"));
    // The ids given to the radio buttons are their positions in `opzioni` and are what Opzione
    // returns: 0 no list, 1 by code, 2 by location. Reordering the texts means changing
    // mostraCampi, ButtonConfermaClick and the loading of the settings below as well.
    GruppoOpzioni = new QButtonGroup(this);
    auto* vo = new QVBoxLayout(RadioOpzioni);
    const QStringList opzioni{QStringLiteral("Nessuna lista virtuale"), QStringLiteral("Lista ordinata per codice"),
                              QStringLiteral("Lista ordinata per ubicazione")};
    for (int i = 0; i < opzioni.size(); ++i) {
        auto* rb = new QRadioButton(opzioni[i], RadioOpzioni);
        rb->setObjectName(QStringLiteral("RadioOpzioni%1").arg(i));
        GruppoOpzioni->addButton(rb, i);
        vo->addWidget(rb);
    }
    v->addWidget(RadioOpzioni);
    auto* partenza = new QHBoxLayout;
    ButtonValorePartenza = pulsante(this, QStringLiteral("Valore di partenza"), QStringLiteral("ButtonValorePartenza"));
    ButtonValorePartenza->setFlat(true);
    ButtonValorePartenza->setFocusPolicy(Qt::NoFocus);
    EditPartenza = new QLineEdit(this);
    EditPartenza->setObjectName(QStringLiteral("EditPartenza"));
    EditPartenzaEst = new QLineEdit(this);
    EditPartenzaEst->setObjectName(QStringLiteral("EditPartenzaEst"));
    EditPartenzaEst->setFixedWidth(50);
    EditPartenzaEst->setMaxLength(3);
    // The row keeps its room while a choice hides its fields: the dialog
    // is not resizable.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonValorePartenza, EditPartenza, EditPartenzaEst}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    partenza->addWidget(ButtonValorePartenza);
    partenza->addWidget(EditPartenza);
    partenza->addWidget(EditPartenzaEst);
    partenza->addStretch(1);
    v->addLayout(partenza);
    v->addLayout(plat::RigaConfermaAnnulla(this, ButtonConferma, ButtonChiudi, QStringLiteral("Conferma"),
                                           QStringLiteral("Chiudi")));
    // "Conferma" writes before it closes.
    disconnect(ButtonConferma, nullptr, this, nullptr);
    connect(ButtonConferma, &QPushButton::clicked, this, plat::guarded([this] { ButtonConfermaClick(); }, this));
    connect(ButtonValorePartenza, &QPushButton::clicked, this, [this] { EditPartenza->setFocus(); });
    connect(GruppoOpzioni, &QButtonGroup::idClicked, this, [this](int) { mostraCampi(); });

    // The stored position is shown as the starting value, so the fields follow the progress of the
    // list and not just what was typed last. In mode U the second key is not shown, because it may
    // hold a code and extension joined by the mark. A mode other than C or U counts as no list.
    TTabXForm* ctx = (*slot_)->Contesto();
    const QString modo = ctx->ValoreTabX(kOpzListaVirt, true);
    if (modo == QLatin1String("C")) {
        ImpostaOpzione(1);
        EditPartenza->setText(ctx->ValoreTabX(kListaVirtIni1, true));
        EditPartenzaEst->setText(ctx->ValoreTabX(kListaVirtIni2, true));
    } else if (modo == QLatin1String("U")) {
        ImpostaOpzione(2);
        EditPartenza->setText(ctx->ValoreTabX(kListaVirtIni1, true));
    } else {
        ImpostaOpzione(0);
    }
    // The size is fixed last, once the stored choice has set the visibility and the widths of the
    // fields that sizeHint measures; it is at least 420 wide.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

// checkedId is -1 when no radio button is checked; the lower bound turns that into option 0, no
// list.
int TListaVirtForm::Opzione() const { return std::max(0, GruppoOpzioni->checkedId()); }

// setChecked does not emit idClicked, which comes from clicks, so the fields have to be refreshed
// here explicitly. An id without a button leaves the choice as it was.
void TListaVirtForm::ImpostaOpzione(int opzione)
{
    if (QAbstractButton* b = GruppoOpzioni->button(opzione)) b->setChecked(true);
    mostraCampi();
}

void TListaVirtForm::mostraCampi()
{
    const int o = Opzione();
    ButtonValorePartenza->setVisible(o != 0);
    EditPartenza->setVisible(o != 0);
    EditPartenzaEst->setVisible(o == 1);
    ButtonValorePartenza->setText(o == 2 ? QStringLiteral("Ubicazione") : QStringLiteral("Articolo"));
    EditPartenza->setFixedWidth(o == 2 ? 280 : 200);
}

// Each choice writes all three keys, so nothing of the former mode survives. Confirming mode U
// empties the second key, which restarts the location from its first article: with a stored
// position of location S1 and "B7|01", reopening the dialog and confirming goes back to the start
// of S1. Mode C keeps code and extension as shown. An empty starting value is accepted, and
// ButtonGeneraClick then reports the list as exhausted.
void TListaVirtForm::ButtonConfermaClick()
{
    TTabXForm* ctx = (*slot_)->Contesto();
    switch (Opzione()) {
    case 1:
        ctx->SettaValoreTabX(kOpzListaVirt, QStringLiteral("C"), true);
        ctx->SettaValoreTabX(kListaVirtIni1, EditPartenza->text(), true);
        ctx->SettaValoreTabX(kListaVirtIni2, EditPartenzaEst->text(), true);
        break;
    case 2:
        ctx->SettaValoreTabX(kOpzListaVirt, QStringLiteral("U"), true);
        ctx->SettaValoreTabX(kListaVirtIni1, EditPartenza->text(), true);
        ctx->SettaValoreTabX(kListaVirtIni2, QString(), true);
        break;
    default:
        ctx->SettaValoreTabX(kOpzListaVirt, QStringLiteral("N"), true);
        ctx->SettaValoreTabX(kListaVirtIni1, QString(), true);
        ctx->SettaValoreTabX(kListaVirtIni2, QString(), true);
        break;
    }
    accept();
}

// ------------------------------------------------------------------ window

TInventarioForm::TInventarioForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TInventarioForm"));
    resize(900, 640);
    QFont grande = font();
    grande.setPointSize(14);

    auto* radice = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    auto* campi = new QGridLayout;
    ButtonArticolo = pulsante(this, QStringLiteral("Articolo"), QStringLiteral("ButtonArticolo"));
    ButtonArticolo->setFlat(true);
    ButtonArticolo->setFocusPolicy(Qt::NoFocus);
    EditArticolo = new QLineEdit(this);
    EditArticolo->setObjectName(QStringLiteral("EditArticolo"));
    EditEstensione = new QLineEdit(this);
    EditEstensione->setObjectName(QStringLiteral("EditEstensione"));
    // The extension cannot be typed: it is filled by a secondary code, by the virtual list or by
    // the article search, and cleared along with the article.
    EditEstensione->setReadOnly(true);
    EditEstensione->setFocusPolicy(Qt::NoFocus);
    EditEstensione->setFixedWidth(60);
    EditDescrizione = new QLineEdit(this);
    EditDescrizione->setObjectName(QStringLiteral("EditDescrizione"));
    EditDescrizione->setReadOnly(true);
    EditDescrizione->setFocusPolicy(Qt::NoFocus);
    LabelBarcode = new QLabel(this);
    LabelBarcode->setObjectName(QStringLiteral("LabelBarcode"));
    LabelQtaPresente = new QLabel(this);
    LabelQtaPresente->setObjectName(QStringLiteral("LabelQtaPresente"));
    LabelQtaUtile = new QLabel(this);
    LabelQtaUtile->setObjectName(QStringLiteral("LabelQtaUtile"));
    QPalette rosso = LabelQtaUtile->palette();
    rosso.setColor(QPalette::WindowText, Qt::red);
    LabelQtaUtile->setPalette(rosso);
    ButtonQuantita = pulsante(this, QStringLiteral("Quantità"), QStringLiteral("ButtonQuantita"));
    ButtonQuantita->setFlat(true);
    ButtonQuantita->setFocusPolicy(Qt::NoFocus);
    EditQuantita = new QLineEdit(this);
    EditQuantita->setObjectName(QStringLiteral("EditQuantita"));
    for (QWidget* w : std::initializer_list<QWidget*>{EditArticolo, EditEstensione, EditDescrizione, EditQuantita,
                                                      LabelQtaPresente, LabelQtaUtile, LabelBarcode})
        w->setFont(grande);
    campi->addWidget(ButtonArticolo, 0, 0);
    campi->addWidget(EditArticolo, 0, 1);
    campi->addWidget(EditEstensione, 0, 2);
    campi->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 1, 0);
    campi->addWidget(EditDescrizione, 1, 1, 1, 2);
    campi->addWidget(LabelBarcode, 2, 1, 1, 2);
    campi->addWidget(new QLabel(QStringLiteral("Quantità pres.:"), this), 3, 0);
    campi->addWidget(LabelQtaPresente, 3, 1, 1, 2);
    campi->addWidget(new QLabel(QStringLiteral("Quantità utile:"), this), 4, 0);
    campi->addWidget(LabelQtaUtile, 4, 1, 1, 2);
    campi->addWidget(ButtonQuantita, 5, 0);
    campi->addWidget(EditQuantita, 5, 1, 1, 2);
    sinistra->addLayout(campi);
    sinistra->addWidget(new QLabel(QStringLiteral("Log storico:"), this));
    GridLogInventario = new TZynGrid(this);
    GridLogInventario->setObjectName(QStringLiteral("GridLogInventario"));
    GridLogInventario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sinistra->addWidget(GridLogInventario, 1);
    auto* comandi = new QHBoxLayout;
    ButtonConferma = pulsante(this, QStringLiteral("&Conferma"), QStringLiteral("ButtonConferma"));
    ButtonChiudi = pulsante(this, QStringLiteral("&Chiudi"), QStringLiteral("ButtonChiudi"));
    ButtonListaVirt = pulsante(this, QStringLiteral("Lista virt."), QStringLiteral("ButtonListaVirt"));
    ButtonGenera = pulsante(this, QStringLiteral("Genera"), QStringLiteral("ButtonGenera"));
    ButtonAnaMag = pulsante(this, QStringLiteral("&Ana. Mag."), QStringLiteral("ButtonAnaMag"));
    // "&Conferma" and "&Chiudi" share the letter: Alt+C confirms, Escape
    // closes.
    ButtonChiudi->setText(QStringLiteral("C&hiudi"));
    for (QPushButton* b : {ButtonConferma, ButtonListaVirt, ButtonGenera, ButtonAnaMag, ButtonChiudi}) {
        b->setMinimumHeight(50);
        b->setAutoDefault(true);
        comandi->addWidget(b);
    }
    sinistra->addLayout(comandi);
    radice->addLayout(sinistra, 1);

    auto* tastierino = new QGridLayout;
    const QStringList tasti{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                            QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("."), QStringLiteral("DEL")};
    QFont fTasti = font();
    fTasti.setPointSize(18);
    fTasti.setBold(true);
    for (int i = 0; i < tasti.size(); ++i) {
        // The object name is built from the key's text, except for the point, which becomes
        // ButtonTastoPunto.
        auto* b = pulsante(this, tasti[i], QStringLiteral("ButtonTasto") + (tasti[i] == QLatin1String(".") ? QStringLiteral("Punto") : tasti[i]));
        b->setFixedSize(85, 85);
        b->setFont(fTasti);
        // A key that took the focus would make EditArticolo lose it on the click itself. Without
        // focus of their own the keys leave that to TastoClick, which moves the focus to the
        // quantity.
        b->setFocusPolicy(Qt::NoFocus);
        // Three keys to a row: index 5, the "6", falls in row 1, column 2, and index 9, the "0",
        // in row 3, column 0.
        tastierino->addWidget(b, i / 3, i % 3);
        const QString t = tasti[i];
        connect(b, &QPushButton::clicked, this, plat::guarded([this, t] { TastoClick(t); }, this));
        Tastierino << b;
    }
    auto* destra = new QVBoxLayout;
    destra->addLayout(tastierino);
    destra->addStretch(1);
    radice->addLayout(destra);

    // Each change of the code restarts the 400 ms wait, so the description is looked up once the
    // typing or the scan pauses and not at every character.
    TimerArticolo.setSingleShot(true);
    TimerArticolo.setInterval(400);
    connect(&TimerArticolo, &QTimer::timeout, this, plat::guarded([this] { TimerArticoloTimer(); }, this));
    // textChanged also fires when the code itself sets or clears the field, not just on typing.
    // Any method that clears the article and wants no further check must therefore lower
    // daVerificare_ after the clearing, as VerificaInventario and ButtonConfermaClick do.
    connect(EditArticolo, &QLineEdit::textChanged, this, [this] {
        EditDescrizione->clear();
        daVerificare_ = true;
        TimerArticolo.start();
    });
    connect(EditEstensione, &QLineEdit::textChanged, this, [this] { daVerificare_ = true; });
    connect(EditArticolo, &QLineEdit::returnPressed, this, plat::guarded([this] { EditArticoloInvio(); }, this));
    connect(EditQuantita, &QLineEdit::returnPressed, this, plat::guarded([this] { ButtonConfermaClick(); }, this));
    // The line edit has no signal that tells why the focus left, so the focus events are read in
    // eventFilter.
    EditArticolo->installEventFilter(this);
    connect(ButtonArticolo, &QPushButton::clicked, this, [this] { EditArticolo->setFocus(); });
    connect(ButtonQuantita, &QPushButton::clicked, this, [this] { EditQuantita->setFocus(); });
    connect(ButtonConferma, &QPushButton::clicked, this, plat::guarded([this] { ButtonConfermaClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    connect(ButtonListaVirt, &QPushButton::clicked, this, plat::guarded([this] { ButtonListaVirtClick(); }, this));
    connect(ButtonGenera, &QPushButton::clicked, this, plat::guarded([this] { ButtonGeneraClick(); }, this));
    connect(ButtonAnaMag, &QPushButton::clicked, this, plat::guarded([this] { ButtonAnaMagClick(); }, this));
    // The count writes; finding an article, its stock and the virtual list
    // (the user's own position in it) only look.
    ComandiScrittura({ButtonConferma});
    setKeyPreview(true);
    // Runs last because it fills the caption, ties the grid to its query and opens the log, whose
    // parameters are read from the fields built above.
    Inizializzazione();
}

// The grid is a child widget and is deleted by the base class after the members of this class, so
// it is detached from the query first. The handlers are removed before that, or closing the query
// would call back into the grid. scrittura_ was built on TransazioneInventario and goes before
// that transaction is ended; whatever is still pending there is rolled back. Exceptions stop here,
// since one leaving a destructor would end the program.
TInventarioForm::~TInventarioForm()
{
    QueryLogInventario.beforeOpen = nullptr;
    QueryLogInventario.beforeClose = nullptr;
    GridLogInventario->SetSorgenteDati(nullptr);
    try {
        QueryLogInventario.close();
        scrittura_.reset();
        if (TransazioneLog.inTransaction()) TransazioneLog.commit();
        if (TransazioneInventario.inTransaction()) TransazioneInventario.rollback();
    } catch (...) {
    }
}

TDataModuleWarf* TInventarioForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

plat::Database& TInventarioForm::db() const { return Contesto()->IBDatabase1; }

// A warehouse that does not read as a whole number gives a null value rather than 0, so the log is
// searched for rows without a warehouse and not for a warehouse numbered 0.
QVariant TInventarioForm::magazzino() const
{
    bool ok = false;
    const int m = DM()->MagazzinoCorrente.trimmed().toInt(&ok);
    return ok ? QVariant(m) : QVariant();
}

void TInventarioForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    QString descrizione;
    dm->DescrizioneMagazzinoCorrente(descrizione);
    ImpostaTitolo(QStringLiteral("Inventario magazzino"));
    setCaption(caption() + QStringLiteral(" - Magazzino: ") + dm->MagazzinoCorrente + QStringLiteral(" (") +
               descrizione + QLatin1Char(')'));

    // Read committed lets a transaction that stays open as long as the window see what others
    // commit meanwhile. With nowait a lock conflict is reported at once instead of leaving the
    // window waiting for the other user.
    const QStringList letturaCommitted{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                                       QStringLiteral("isc_tpb_nowait")};
    TransazioneInventario.setDatabase(&ctx->IBDatabase1);
    TransazioneInventario.params = letturaCommitted;
    TransazioneInventario.start();
    TransazioneLog.setDatabase(&ctx->IBDatabase1);
    TransazioneLog.params = letturaCommitted;
    TransazioneLog.start();
    // The writer works inside TransazioneInventario, the same transaction the single-row reads
    // use, so that object must outlive it.
    scrittura_ = std::make_unique<TScritturaInventario>(*dm, TransazioneInventario);

    GridLogInventario->CodiceProgetto = dm->CodiceProgetto;
    GridLogInventario->SetSituazione(dm->SitGridInventario);
    GridLogInventario->Utente = ctx->NumUtente;
    GridLogInventario->NomeTabella = QStringLiteral("LOGINVENTARIO");
    GridLogInventario->TabellaPiccola = true;
    GridLogInventario->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridLogInventario->Ditta = ctx->Ditta;
    // While a search of the grid runs, the query is closed and opened on the grid's behalf. The
    // flag makes the two handlers below stand aside, so that the query's text is not put back to
    // the base one and the layout is not saved in the middle of it.
    GridLogInventario->OnInizioRicerca = [this](TZynGrid&) { ricercaInCorso_ = true; };
    GridLogInventario->OnFineRicerca = [this](TZynGrid&) { ricercaInCorso_ = false; };
    QueryLogInventario.setDatabase(&ctx->IBDatabase1);
    QueryLogInventario.setTransaction(&TransazioneLog);
    const QString sql = QStringLiteral(
        "SELECT * FROM LOGINVENTARIO WHERE NOMEINVENTARIO = :NOME AND CODICEARTICOLO IS NOT DISTINCT FROM :COD "
        "AND ESTENSIONECODICE IS NOT DISTINCT FROM :EST AND NR_MAGAZZINO IS NOT DISTINCT FROM :MAG");
    QueryLogInventario.setSql(sql);
    QueryLogInventario.beforeOpen = [this, sql](plat::Dataset&) {
        if (ricercaInCorso_) return;
        QueryLogInventario.setSql(sql);
        GridLogInventario->SQLIniziale = QStringList{sql};
        GridLogInventario->CaricaAspettoGriglia();
    };
    // The first close, made by RiapriLog before any open, finds the query inactive and saves
    // nothing. A layout that cannot be saved must not prevent the query from closing, so the error
    // is dropped.
    QueryLogInventario.beforeClose = [this](plat::Dataset&) {
        if (ricercaInCorso_ || !QueryLogInventario.active()) return;
        try {
            GridLogInventario->SalvaAspettoGriglia();
        } catch (const std::exception&) {
        }
    };
    GridLogInventario->SetSorgenteDati(&QueryLogInventario);

    // The cleaning rules must be read before RiapriLog, which passes the article field through
    // them.
    Pulizia = TPuliziaCodice::Leggi(*dm);
    RiapriLog();
    // Missing settings do not close the window: articles and their stock can still be looked up,
    // and ButtonConfermaClick repeats the check before it stores a count.
    if (!TImpostazioniRettifiche::Leggi(*dm).Configurate()) avviso(kNonConfigurate, this);
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitInventarioForm;
}

// Shows the counts of the article now in the fields, within the current inventory and warehouse;
// it has to be called while the fields still hold that article. With an empty code COD is null and
// matches just rows without a code, so the list does not fill with the whole inventory. A positive
// `posizionaId` moves the cursor to that row, other values leave it where the open puts it.
void TInventarioForm::RiapriLog(int posizionaId)
{
    TDataModuleWarf* dm = DM();
    QueryLogInventario.close();
    TransazioneLog.commitRetaining();
    QueryLogInventario.setParam(QStringLiteral("NOME"), dm->ValoreTabX(QStringLiteral("NomeInventario"), false));
    QueryLogInventario.setParam(QStringLiteral("COD"), testoONull(FiltraEditArticolo()));
    QueryLogInventario.setParam(QStringLiteral("EST"), testoONull(EditEstensione->text()));
    QueryLogInventario.setParam(QStringLiteral("MAG"), magazzino());
    QueryLogInventario.open();
    if (posizionaId > 0) QueryLogInventario.locate(QStringLiteral("ID"), posizionaId);
}

QString TInventarioForm::FiltraEditArticolo() const { return Pulizia.Applica(EditArticolo->text()); }

// Tells whether the query finds a row and, when `riga` is given, copies the first one as texts,
// keeping null columns as null values. With no row found `riga` is left untouched, so callers must
// test the result before reading it. The transaction is started again if something has ended it.
bool TInventarioForm::letturaSingola(const QString& sql, const ParametriSql& p, QVariantList* riga)
{
    TransazioneInventario.startIfNeeded();
    plat::Statement s(&db(), &TransazioneInventario);
    ImpostaIstruzione(s, sql, p);
    s.execQuery();
    const bool trovato = !s.eof();
    if (trovato && riga) {
        riga->clear();
        for (int i = 0; i < s.fieldCount(); ++i) riga->append(s.field(i).isNull() ? QVariant() : QVariant(s.field(i).asString()));
    }
    s.close();
    return trovato;
}

bool TInventarioForm::VerificaEsistenzaArticolo(const QString& codice, const QString& estensione)
{
    return letturaSingola(QStringLiteral("SELECT FIRST 1 ID FROM ANAMAG WHERE CODICE = :COD AND ESTENSIONE IS NOT "
                                         "DISTINCT FROM :EST"),
                          {{QStringLiteral("COD"), codice}, {QStringLiteral("EST"), testoONull(estensione)}});
}

// The stock on record for the current warehouse and opening. An article without a row there, or
// with a null quantity, counts as 0, so something never moved can still be inventoried.
double TInventarioForm::VerificaQtaPresenteArticolo(const QString& codice, const QString& estensione)
{
    TDataModuleWarf* dm = DM();
    QVariantList riga;
    if (!letturaSingola(QStringLiteral("SELECT FIRST 1 QUANTITAPRESENTE FROM PROGMAG WHERE CODICE = :COD AND "
                                       "ESTENSIONE IS NOT DISTINCT FROM :EST AND MAGAZZINO = :MAG AND IDAPERTURA = :IDAP"),
                        {{QStringLiteral("COD"), codice},
                         {QStringLiteral("EST"), testoONull(estensione)},
                         {QStringLiteral("MAG"), dm->MagazzinoCorrente.trimmed().toInt()},
                         {QStringLiteral("IDAP"), dm->IDAperturaCorrente.trimmed().toInt()}},
                        &riga))
        return 0;
    double v = 0;
    if (!riga.value(0).isNull()) plat::strToFloat(riga.value(0).toString(), v);
    return v;
}

bool TInventarioForm::VerificaPresenzaNelLog(const QString& codice, const QString& estensione)
{
    return scrittura_->GiaInventariato(DM()->ValoreTabX(QStringLiteral("NomeInventario"), false), codice, estensione,
                                       magazzino());
}

// Replaces a secondary code, such as a barcode, with the article it belongs to. A text that is
// itself an article code is left alone, so the main code wins over the others, and CODICE2 wins
// over CODICE3. Typing 8001, held in CODICE2 by article A1 with extension 01, moves 8001 to
// LabelBarcode and puts A1 and 01 in the fields. If several articles share the code, the first by
// code and extension is taken.
bool TInventarioForm::AgganciaCodice()
{
    TDataModuleWarf* dm = DM();
    const bool cerca2 = dm->ValoreTabX(QStringLiteral("CercaInventarioCodice2"), false) == QLatin1String("1");
    const bool cerca3 = dm->ValoreTabX(QStringLiteral("CercaInventarioCodice3"), false) == QLatin1String("1");
    if (!cerca2 && !cerca3) return false;
    const QString codice = ApiceAcuto(FiltraEditArticolo());
    if (codice.isEmpty()) return false;
    if (VerificaEsistenzaArticolo(codice, ApiceAcuto(EditEstensione->text()))) return false;
    auto prova = [&](const char* colonna) {
        QVariantList riga;
        // The column is one of ours: CODICE2 or CODICE3.
        if (!letturaSingola(QStringLiteral("SELECT FIRST 1 CODICE, ESTENSIONE FROM ANAMAG WHERE %1 = :COD ORDER BY CODICE, ESTENSIONE")
                                .arg(QString::fromLatin1(colonna)),
                            {{QStringLiteral("COD"), codice}}, &riga))
            return false;
        LabelBarcode->setText(codice);
        EditArticolo->setText(riga.value(0).toString());
        EditEstensione->setText(riga.value(1).toString());
        return true;
    };
    if (cerca2 && prova("CODICE2")) return true;
    if (cerca3 && prova("CODICE3")) return true;
    return false;
}

void TInventarioForm::VerificaInventario()
{
    // The question box runs its own event loop and setFocus takes the focus from the article
    // field, and both can lead back here through eventFilter. The flag stops that second entry,
    // and the small struct lowers it on every way out, exceptions included.
    if (inVerifica_) return;
    inVerifica_ = true;
    struct Fine {
        bool& f;
        ~Fine() { f = false; }
    } fine{inVerifica_};
    daVerificare_ = false;
    RiapriLog();
    LabelQtaPresente->clear();
    LabelQtaUtile->clear();
    const QString codice = FiltraEditArticolo();
    const QString estensione = EditEstensione->text();
    bool valido = !codice.isEmpty() && VerificaEsistenzaArticolo(codice, estensione);
    bool gia = false;
    if (valido && VerificaPresenzaNelLog(codice, estensione)) {
        gia = true;
        TInfoInventarioForm domanda(this);
        if (!domanda.exec()) {
            EditArticolo->clear();
            EditEstensione->clear();
            LabelBarcode->clear();
            // Clearing the fields has just raised the flag again; left up, it would start another
            // check of an empty article. The log is then reopened because it still lists the
            // article that was refused.
            daVerificare_ = false;
            RiapriLog();
            valido = false;
        }
    }
    articoloValido_ = valido;
    if (!valido) {
        // An empty field lets the focus go: the keypad and the commands stay
        // reachable from the keyboard. A wrong code stays selected, so that
        // the next scan replaces it.
        if (!EditArticolo->text().isEmpty()) {
            EditArticolo->setFocus();
            EditArticolo->selectAll();
        }
        return;
    }
    // The value is kept for ButtonConfermaClick, which stores it as the quantity present without
    // reading it again: 12 on record and 10 typed give Presente 12 and Rilevata 10.
    QtaPresente = VerificaQtaPresenteArticolo(codice, estensione);
    LabelQtaPresente->setText(plat::floatToStr(QtaPresente));
    QString utile;
    DM()->DecodificaQUtile(codice, estensione, utile);
    LabelQtaUtile->setText(utile);
    // A first count proposes the stock on record, a repeated one proposes 0: an article with 12
    // pieces shows 12 the first time and 0 once it is in the log of this inventory.
    EditQuantita->setText(gia ? QStringLiteral("0") : plat::floatToStr(QtaPresente));
    EditQuantita->setFocus();
    // The proposal is selected: the first key typed replaces it.
    EditQuantita->selectAll();
}

// Does nothing when the code has not changed since the last check, so moving in and out of the
// field does not ask the question again or overwrite a typed quantity. The secondary codes are
// tried first, because VerificaInventario knows just the main code.
void TInventarioForm::EditArticoloExit()
{
    if (!daVerificare_ || inVerifica_) return;
    AgganciaCodice();
    VerificaInventario();
}

void TInventarioForm::EditArticoloInvio()
{
    // With a changed code the check itself moves the focus to the quantity; with one already
    // checked Enter just goes there and keeps the quantity typed. After a No to the question the
    // field is empty, which is why the warning below asks for a text in it.
    if (daVerificare_) EditArticoloExit();
    else if (articoloValido_) {
        EditQuantita->setFocus();
        EditQuantita->selectAll();
    }
    // Enter on a code that names no article says so.
    if (!articoloValido_ && !EditArticolo->text().isEmpty() && !inVerifica_)
        avviso(QStringLiteral("L'articolo selezionato non esiste"), this);
}

// A quick preview that leaves the state of the entry alone: without an extension it takes the
// description of any article with that code. When nothing is found the description stays empty, as
// the change of the code left it.
void TInventarioForm::TimerArticoloTimer()
{
    const QString codice = FiltraEditArticolo();
    if (codice.isEmpty()) return;
    QString sql = QStringLiteral("SELECT FIRST 1 DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :COD");
    ParametriSql p{{QStringLiteral("COD"), codice}};
    if (!EditEstensione->text().isEmpty()) {
        sql += QStringLiteral(" AND ESTENSIONE = :EST");
        p.emplace_back(QStringLiteral("EST"), EditEstensione->text());
    }
    QVariantList riga;
    if (letturaSingola(sql, p, &riga)) EditDescrizione->setText(riga.value(0).toString());
}

// The keypad writes in the quantity whichever field has the focus. A selected proposal is replaced
// by the first key: with "12" selected, 7 and then 5 give "7" and "75". The point key types a
// comma, so 1, point, 5 give "1,5". DEL removes the last character and does nothing on an empty
// field.
void TInventarioForm::TastoClick(const QString& tasto)
{
    if (tasto == QLatin1String("DEL")) {
        EditQuantita->setFocus();
        QString t = EditQuantita->text();
        t.chop(1);
        EditQuantita->setText(t);
        return;
    }
    const QString carattere = tasto == QLatin1String(".") ? QStringLiteral(",") : tasto;
    if (EditQuantita->hasSelectedText()) {
        EditQuantita->setText(carattere);
        EditQuantita->setFocus();
        return;
    }
    EditQuantita->setFocus();
    EditQuantita->setText(EditQuantita->text() + carattere);
}

void TInventarioForm::ButtonConfermaClick()
{
    // Enter in the quantity field arrives here without passing through the button, so the
    // permission is tested in the method too.
    if (!ModificaConsentita()) return;
    TDataModuleWarf* dm = DM();
    // A code typed and confirmed at once is selected first.
    if (daVerificare_ && !EditArticolo->text().isEmpty()) {
        // The check fills the quantity with its own proposal, so for a valid article the value
        // tested further down is that proposal. If the operator answers No, the article has been
        // cleared and the confirm ends quietly.
        EditArticoloExit();
        if (EditArticolo->text().isEmpty()) return;
    }
    const QString codice = FiltraEditArticolo();
    const QString estensione = EditEstensione->text();
    if (codice.isEmpty()) {
        avviso(QStringLiteral("Selezionare un articolo"), this);
        EditArticolo->setFocus();
        return;
    }
    if (EditQuantita->text().trimmed().isEmpty()) {
        avviso(QStringLiteral("Specificare una quantità"), this);
        EditQuantita->setFocus();
        return;
    }
    double rilevata = 0;
    if (!plat::strToFloat(EditQuantita->text(), rilevata)) {
        EditQuantita->setText(QStringLiteral("0"));
        EditQuantita->setFocus();
        EditQuantita->selectAll();
        avviso(QStringLiteral("Quantità impostata non valida"), this);
        return;
    }
    if (!VerificaEsistenzaArticolo(codice, estensione)) {
        avviso(QStringLiteral("L'articolo selezionato non esiste"), this);
        EditArticolo->setFocus();
        return;
    }
    // A count needs its inventory and the adjustments their causals.
    const TImpostazioniRettifiche imp = TImpostazioniRettifiche::Leggi(*dm);
    if (!imp.Configurate()) {
        avviso(kNonConfigurate, this);
        return;
    }
    TransazioneInventario.startIfNeeded();
    // An empty text means the settings passed the check; otherwise it is the message to show, and
    // nothing has been written.
    const QString controllo = ControlloRettifiche(db(), TransazioneInventario, imp, true);
    if (!controllo.isEmpty()) {
        avviso(controllo, this);
        return;
    }

    TConteggio c;
    c.NomeInventario = imp.NomeInventario;
    c.Operatore = Contesto()->NumUtente;
    c.Codice = codice;
    c.Estensione = estensione;
    c.Magazzino = magazzino();
    c.Presente = QtaPresente;
    c.Rilevata = rilevata;
    // The clock is read once, so that date and time belong to the same moment even around
    // midnight. The time is cut to whole seconds: 14:05:09.730 is stored as 14:05:09.
    const QDateTime adesso = QDateTime::currentDateTime();
    c.Data = adesso.date();
    c.Ora = QTime(adesso.time().hour(), adesso.time().minute(), adesso.time().second());
    TEsitoConteggio esito;
    try {
        esito = scrittura_->Registra(c, imp);
    } catch (const ErroreConteggio& e) {
        // The method returns before the fields are cleared, so the operator can try the same count
        // again.
        errore(TestoErrore(e.Messaggio(), e.testo()), this);
        return;
    } catch (const TPresaRifiutata& e) {
        // The count stays typed, to be stored once the closing is over.
        avviso(e.testo(), this);
        return;
    }
    // The grid shows the article's counts with the new one, the fields
    // are ready for the next article.
    RiapriLog(esito.ID);
    // The clearing comes after RiapriLog, which filters on these fields; the other way round the
    // new count would not be listed. The flags follow the clearing, because clear raises
    // daVerificare_.
    EditArticolo->clear();
    EditEstensione->clear();
    EditQuantita->clear();
    LabelQtaPresente->clear();
    LabelQtaUtile->clear();
    LabelBarcode->clear();
    QtaPresente = 0;
    daVerificare_ = false;
    articoloValido_ = false;
    EditArticolo->setFocus();
}

void TInventarioForm::ButtonListaVirtClick()
{
    // The result is not needed: the dialog stores its own settings and ButtonGeneraClick reads
    // them again at each press.
    TListaVirtForm d(SlotDataModule, this);
    d.exec();
}

void TInventarioForm::ButtonGeneraClick()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    const QString modo = ctx->ValoreTabX(kOpzListaVirt, true);
    if (modo != QLatin1String("C") && modo != QLatin1String("U")) {
        avviso(QStringLiteral("Nessuna lista impostata"), this);
        return;
    }
    const QString ini1 = ctx->ValoreTabX(kListaVirtIni1, true);
    const QString ini2 = ctx->ValoreTabX(kListaVirtIni2, true);
    if (ini1.isEmpty()) {
        avviso(QStringLiteral("Lista virtuale esaurita"), this);
        return;
    }
    // Two rows are read: the first is the article to propose now, the second the position to store
    // for the next press. Starting from A10 with A11 after it, the press proposes A10 and stores
    // A11. The start is included in the comparison, so an article deleted meanwhile is replaced by
    // the one that follows it.
    QString sql = QStringLiteral(
        "SELECT FIRST 2 A.CODICE, A.ESTENSIONE, P.UBICAZIONE FROM ANAMAG A LEFT JOIN PROGMAG P ON P.CODICE = A.CODICE "
        "AND P.ESTENSIONE IS NOT DISTINCT FROM A.ESTENSIONE AND P.MAGAZZINO = :MAG AND P.IDAPERTURA = :IDAP WHERE ");
    ParametriSql p{{QStringLiteral("MAG"), dm->MagazzinoCorrente.trimmed().toInt()},
                   {QStringLiteral("IDAP"), dm->IDAperturaCorrente.trimmed().toInt()},
                   {QStringLiteral("INI1"), ini1}};
    if (modo == QLatin1String("C")) {
        // Without an extension the list starts from the first article with that code; with one,
        // from that extension on. COALESCE lets a missing extension be compared as an empty text,
        // since a comparison with null would drop the row.
        if (ini2.isEmpty())
            sql += QStringLiteral("A.CODICE >= :INI1");
        else {
            sql += QStringLiteral("(A.CODICE > :INI1 OR (A.CODICE = :INI1 AND COALESCE(A.ESTENSIONE, '') >= :INI2))");
            p.emplace_back(QStringLiteral("INI2"), ini2);
        }
        sql += QStringLiteral(" ORDER BY A.CODICE, A.ESTENSIONE");
    } else {
        // The start is the location and, past the first proposal, the
        // article within it, so that every article of a location comes once.
        const qsizetype segno = ini2.indexOf(kSeparatoreArticolo);
        // No mark means the starting value comes from the dialog, and the location is taken from
        // its beginning. With "B7|01" the mark is at position 2, giving code B7 and extension 01;
        // "B7|" gives an empty extension, which is where an article without one starts. Articles
        // with no location drop out in either case, because their comparison with the start is
        // null.
        if (segno < 0)
            sql += QStringLiteral("P.UBICAZIONE >= :INI1");
        else {
            sql += QStringLiteral("(P.UBICAZIONE > :INI1 OR (P.UBICAZIONE = :INI1 AND (A.CODICE > :COD OR (A.CODICE = "
                                  ":COD AND COALESCE(A.ESTENSIONE, '') >= :EST))))");
            p.emplace_back(QStringLiteral("COD"), ini2.left(segno));
            p.emplace_back(QStringLiteral("EST"), ini2.mid(segno + 1));
        }
        sql += QStringLiteral(" ORDER BY P.UBICAZIONE, A.CODICE, A.ESTENSIONE");
    }
    struct Riga {
        QString codice, estensione, ubicazione;
    };
    std::vector<Riga> righe;
    {
        TransazioneInventario.startIfNeeded();
        plat::Statement s(&db(), &TransazioneInventario);
        ImpostaIstruzione(s, sql, p);
        for (s.execQuery(); !s.eof(); s.next()) {
            auto testo = [&](int i) { return s.field(i).isNull() ? QString() : s.field(i).asString(); };
            righe.push_back({testo(0), testo(1), testo(2)});
        }
        s.close();
    }
    // With one row left the article is still proposed and the emptied start makes the next press
    // report the end of the list; with none the article fields are cleared too. The order of the
    // columns written here must match the comparisons above, or articles would be skipped or
    // repeated.
    if (righe.size() < 2) {
        ctx->SettaValoreTabX(kListaVirtIni1, QString(), true);
        ctx->SettaValoreTabX(kListaVirtIni2, QString(), true);
    } else if (modo == QLatin1String("C")) {
        ctx->SettaValoreTabX(kListaVirtIni1, righe[1].codice, true);
        ctx->SettaValoreTabX(kListaVirtIni2, righe[1].estensione, true);
    } else {
        ctx->SettaValoreTabX(kListaVirtIni1, righe[1].ubicazione, true);
        ctx->SettaValoreTabX(kListaVirtIni2, righe[1].codice + kSeparatoreArticolo + righe[1].estensione, true);
    }
    EditArticolo->setText(righe.empty() ? QString() : righe[0].codice);
    EditEstensione->setText(righe.empty() ? QString() : righe[0].estensione);
    LabelBarcode->clear();
    EditArticolo->setFocus();
    // Setting the fields by code does not load the article. The same step as Enter does it, asking
    // the question if the article was already counted and moving on to the quantity.
    EditArticoloInvio();
}

void TInventarioForm::ButtonAnaMagClick()
{
    TRichiestaApertura r;
    r.SlotContesto = DataModule()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = this;
    r.Modo = QStringLiteral("ConsultazioneConRitorna");
    r.Codice = FiltraEditArticolo();
    r.Estensione = EditEstensione->text();
    // Closing the search without a choice leaves the current entry untouched.
    if (!ApriFinestra(Finestre::RicercaArticolo, r) || !r.Scelto) return;
    EditArticolo->setText(r.Valori[QStringLiteral("CODICE")].toString());
    EditEstensione->setText(r.Valori[QStringLiteral("ESTENSIONE")].toString());
    LabelBarcode->clear();
    EditArticolo->setFocus();
    EditArticoloInvio();
}

void TInventarioForm::ButtonChiudiClick() { close(); }

bool TInventarioForm::keyPressed(QKeyEvent* e)
{
    // Escape counts just without Shift, Ctrl, Alt or Meta; the keypad modifier is ignored. True
    // marks the key as handled.
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & ~Qt::KeypadModifier)) {
        plat::runGuarded([this] { ButtonChiudiClick(); }, this);
        return true;
    }
    return false;
}

bool TInventarioForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditArticolo && e->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(e)->reason();
        // A box of the window taking the focus is no leaving of the field.
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
            plat::runGuarded([this] { EditArticoloExit(); }, this);
    }
    // The event is passed on in every case, so the line edit still handles its own loss of focus.
    return TFinestraModulo::eventFilter(o, e);
}

void TInventarioForm::onClose(plat::CloseAction& action)
{
    // A lookup may still be waiting for its 400 ms; stopping the timer keeps it from querying
    // while the window goes away.
    TimerArticolo.stop();
    TFinestraModulo::onClose(action);
}

} // namespace warf
