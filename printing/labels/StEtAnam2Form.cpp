/*
 * Runs a window that holds a queue of articles with quantities and prints a label for each unit.
 * Articles enter through AccodaArticolo_2, whether they come from the ANAMAG query or from a
 * supplier order. The queue object Coda and its table TabMemArt are the shared state: the grid
 * shows them, the price and quantity commands change them, and both print paths read them row by
 * row. TipoStampa picks the path: 0 sends single labels through Stampante, 1 to 3 fill a database
 * work table and send a print request that selects from it. Stored settings are applied while the
 * window is built and written back when it closes.
 */
#include "printing/labels/StEtAnam2Form.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "articles/data/ImmagineArticolo.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/db/TabelleLavoro.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/print/RichiestaStampa.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "printing/core/StampaDocumentoForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/register/Registro.h"
#include "printing/labels/StEticArtForm.h"
#include "query/IBLQuery.h"
#include "warehouse/windows/etichette/StEtAnamForm.h"
#include "platform/format/Format.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kACapo = QStringLiteral("\r\n");
// Serves both as the window's CodiceSituazione and as a part of the work table's name, so changing
// it also changes the table that StampaCombit creates and reads.
constexpr int kSituazioneForm = 11;

// The columns of the report-library work table, in their order.
const std::vector<std::pair<const char*, const char*>>& ColonneStampa()
{
    // Built once, at the first call. The same list declares the work table and drives the rows
    // written by StampaCombit, which looks up each name in the queue table, except IMMAGINE, whose
    // value is computed. A new column therefore needs a queue field of the same name or its own
    // case there.
    static const std::vector<std::pair<const char*, const char*>> c = {
        {"ID", "INTEGER"},
        {"CODICE", "VARCHAR(30)"},
        {"CODICE2", "VARCHAR(30)"},
        {"CODICE3", "VARCHAR(30)"},
        {"ESTENSIONE", "VARCHAR(3)"},
        {"DESCRIZIONE1", "VARCHAR(50)"},
        {"DESCRIZIONE2", "VARCHAR(50)"},
        {"CLASSIFICAZIONE1", "VARCHAR(10)"},
        {"CODICEPRECEDENTE", "VARCHAR(30)"},
        {"PREZZOVENDITA", "DECIMAL(15,2)"},
        {"PREZZOVENDITAIVATO", "DECIMAL(15,2)"},
        {"ALIQUOTA", "DECIMAL(15,2)"},
        {"DESCRCLASS1", "VARCHAR(50)"},
        {"DESCRCLASS2", "VARCHAR(50)"},
        {"DESCRCLASS3", "VARCHAR(50)"},
        {"DESCRCLASS4", "VARCHAR(50)"},
        {"DESCRCLASS5", "VARCHAR(50)"},
        {"DESCRCLASS6", "VARCHAR(50)"},
        {"IMMAGINE", "VARCHAR(128)"},
        {"UBICAZIONE", "VARCHAR(12)"},
        {"CLIENTE_DESCR_SINTETICA", "VARCHAR(20)"},
        {"FORNITORE_DESCR_SINTETICA", "VARCHAR(20)"},
        {"INFO7", "VARCHAR(30)"},
    };
    return c;
}

// Only the table name varies between calls; the columns come from ColonneStampa, so the created
// table and the rows written to it cannot drift apart.
TableDecl DichiarazioneStampaEtichette(const QString& nome)
{
    TableDecl t;
    t.name = nome;
    for (const auto& [n, tipo] : ColonneStampa()) t.columns.push_back(Colonna(n, tipo));
    return t;
}

// Null and empty text both become a null of string type, so the work table holds one form of "no
// value" in the columns that pass through here. Any other value comes back as text.
QVariant TestoONull(const QVariant& v)
{
    const QString t = v.isNull() ? QString() : v.toString();
    if (t.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    return t;
}

} // namespace

// Builds the widgets, applies the stored choices, then creates the queue and binds the grid to it.
// The order matters: ImpostaTipoStampa touches widgets from the print group, and the grid needs a
// queue table. With CodaIniziale::Nuova the table is opened without calling Carica.
TStEtAnam2Form::TStEtAnam2Form(TDataModuleBase** slotDataModule, QWidget* parent, CodaIniziale iniziale)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TStEtAnam2Form"));
    TTabXForm* ctx = Contesto();
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Stampa etic. mag."));
    CodiceProgetto = DM()->CodiceProgetto;
    CodiceSituazione = kSituazioneForm;

    auto* l = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    auto* sorgente = new QGroupBox(QStringLiteral("Sorgente PREZZOVENDITA"), this);
    auto* ls = new QVBoxLayout(sorgente);
    RadioSorgentePrVen1 = new QRadioButton(QStringLiteral("Da Ana. Mag."), sorgente);
    RadioSorgentePrVen1->setObjectName(QStringLiteral("RadioSorgentePrVen1"));
    RadioSorgentePrVen2 = new QRadioButton(QStringLiteral("Da fascia personalizzata"), sorgente);
    RadioSorgentePrVen2->setObjectName(QStringLiteral("RadioSorgentePrVen2"));
    RadioSorgentePrVen1->setChecked(true);
    ls->addWidget(RadioSorgentePrVen1);
    ls->addWidget(RadioSorgentePrVen2);
    PanelFascia = new QWidget(sorgente);
    auto* lf = new QHBoxLayout(PanelFascia);
    lf->setContentsMargins(0, 0, 0, 0);
    ButtonFascia = new QPushButton(QStringLiteral("Fascia"), PanelFascia);
    ButtonFascia->setObjectName(QStringLiteral("ButtonFascia"));
    lf->addWidget(ButtonFascia);
    EditFascia1 = new QLineEdit(PanelFascia);
    EditFascia1->setObjectName(QStringLiteral("EditFascia1"));
    EditFascia1->setMaximumWidth(60);
    EditFascia2 = new QLineEdit(PanelFascia);
    EditFascia2->setObjectName(QStringLiteral("EditFascia2"));
    EditFascia2->setReadOnly(true);
    lf->addWidget(EditFascia1);
    lf->addWidget(EditFascia2, 1);
    ls->addWidget(PanelFascia);
    // The first price source is already checked, and the handler that shows or hides this panel is
    // connected further down and runs only on a change, so the starting state has to be set by
    // hand.
    PanelFascia->setVisible(false);
    ButtonAggiornaCodaSt = new QPushButton(QStringLiteral("Aggiorna coda di stampa"), sorgente);
    ButtonAggiornaCodaSt->setObjectName(QStringLiteral("ButtonAggiornaCodaSt"));
    ls->addWidget(ButtonAggiornaCodaSt);
    ls->addStretch();
    alto->addWidget(sorgente, 1);

    auto* stampa = new QGroupBox(QStringLiteral("Tipo stampa"), this);
    auto* lt = new QGridLayout(stampa);
    ComboStampante = new QComboBox(stampa);
    ComboStampante->setObjectName(QStringLiteral("ComboStampante"));
    ComboStampante->setMinimumWidth(260);
    auto* bs = EtichettaPulsante(QStringLiteral("Stampante"), ComboStampante, stampa);
    bs->setObjectName(QStringLiteral("ButtonStampante"));
    lt->addWidget(bs, 0, 0);
    lt->addWidget(ComboStampante, 0, 1, 1, 2);
    // The item index, 0 to 4, is what gets stored as ModelloStEtic and what chooses the template
    // in PercorsoModello. StampaTermica also branches on indexes 1, 2 and 4, so reordering the
    // items changes stored choices and print calls alike.
    RadioModello = new TGruppoScelte(QStringLiteral("Modello"),
                                     {QStringLiteral("Etichetta singola"), QStringLiteral("Etichetta doppia"),
                                      QStringLiteral("Etichetta grande"), QStringLiteral("Etichetta piccola"),
                                      QStringLiteral("Etichetta custom 1")},
                                     {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4")},
                                     stampa);
    RadioModello->setObjectName(QStringLiteral("RadioModello"));
    lt->addWidget(RadioModello, 1, 0, 1, 3);
    CheckRiportaData = new QCheckBox(QStringLiteral("Riporta data di stampa"), stampa);
    CheckRiportaData->setObjectName(QStringLiteral("CheckRiportaData"));
    CheckRiportaData->setChecked(true);
    lt->addWidget(CheckRiportaData, 2, 0, 1, 2);
    // The same 13 is the fallback in Soglia when the text is not a number; keep the two in step.
    EditSoglia = new QLineEdit(QStringLiteral("13"), stampa);
    EditSoglia->setObjectName(QStringLiteral("EditSoglia"));
    EditSoglia->setMaximumWidth(50);
    auto* bso = EtichettaPulsante(QStringLiteral("Soglia"), EditSoglia, stampa);
    bso->setObjectName(QStringLiteral("ButtonSoglia"));
    auto* ls2 = new QHBoxLayout;
    ls2->addWidget(bso);
    ls2->addWidget(EditSoglia);
    ls2->addStretch();
    ButtonHelp = new QPushButton(QStringLiteral("?"), stampa);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setMaximumWidth(30);
    ls2->addWidget(ButtonHelp);
    lt->addLayout(ls2, 3, 0, 1, 3);
    RadioTipoStampaCheck1 = new QRadioButton(QStringLiteral("Stampa su termica"), stampa);
    RadioTipoStampaCheck2 = new QRadioButton(QStringLiteral("Stampa etichetta articolo - CODICE3 EAN 13"), stampa);
    RadioTipoStampaCheck3 = new QRadioButton(QStringLiteral("Stampa etichetta scaffale - CODICE3 EAN 13"), stampa);
    RadioTipoStampaCheck4 = new QRadioButton(QStringLiteral("Stampa etichette articolo codice 128"), stampa);
    // r is the next free grid row and also gives the object names: row 4 becomes
    // RadioTipoStampaCheck1 and row 7 RadioTipoStampaCheck4. After the loop it is 8, the row taken
    // by the check box below.
    int r = 4;
    for (QRadioButton* b : {RadioTipoStampaCheck1, RadioTipoStampaCheck2, RadioTipoStampaCheck3, RadioTipoStampaCheck4}) {
        b->setObjectName(QStringLiteral("RadioTipoStampaCheck%1").arg(r - 3));
        lt->addWidget(b, r++, 0, 1, 3);
        // A change of choice fires twice, once for the button going off and once for the one going
        // on; only the second acts. ImpostaTipoStampa uses CheckStampaSenzaCodice3, created after
        // this loop, so no button may be checked before that box exists.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ImpostaTipoStampa(TipoStampa());
        });
    }
    CheckStampaSenzaCodice3 = new QCheckBox(QStringLiteral("Stampa anche articoli senza CODICE3"), stampa);
    CheckStampaSenzaCodice3->setObjectName(QStringLiteral("CheckStampaSenzaCodice3"));
    lt->addWidget(CheckStampaSenzaCodice3, r, 0, 1, 3);
    alto->addWidget(stampa, 2);

    auto* comandi = new QVBoxLayout;
    ButtonStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    ButtonStampa->setObjectName(QStringLiteral("ButtonStampa"));
    comandi->addWidget(ButtonStampa);
    ButtonAzzeraCoda = new QPushButton(QStringLiteral("&Azzera coda"), this);
    ButtonAzzeraCoda->setObjectName(QStringLiteral("ButtonAzzeraCoda"));
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    comandi->addWidget(ButtonAzzeraCoda);
    ButtonNuovoDaOrdF = new QPushButton(QStringLiteral("Nuovo da &Ord.F."), this);
    ButtonNuovoDaOrdF->setObjectName(QStringLiteral("ButtonNuovoDaOrdF"));
    comandi->addWidget(ButtonNuovoDaOrdF);
    comandi->addWidget(ButtonChiudi);
    comandi->addStretch();
    alto->addLayout(comandi);
    l->addLayout(alto);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Articoli in stampa (F5 per modificare la quantità)"), this));
    riga->addStretch();
    auto* etichettaQuery = new QLabel(QStringLiteral("Seleziona con query articoli da mettere in stampa"), this);
    etichettaQuery->setObjectName(QStringLiteral("LabelRiversa"));
    riga->addWidget(etichettaQuery);
    ButtonRiversa = new QToolButton(this);
    ButtonRiversa->setObjectName(QStringLiteral("ButtonRiversa"));
    ButtonRiversa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ButtonRiversa->setToolTip(QStringLiteral("Seleziona con query articoli da mettere in stampa"));
    riga->addWidget(ButtonRiversa);
    l->addLayout(riga);
    GridMemArt = new TZynGrid(this);
    GridMemArt->setObjectName(QStringLiteral("GridMemArt"));
    // Cells are not edited in place: a quantity changes through F5, caught by the event filter
    // installed on the next line, so that ImpostaQuantitaDigitata can check it.
    GridMemArt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridMemArt->installEventFilter(this);
    l->addWidget(GridMemArt, 1);

    // Each keystroke in EditFascia1 restarts this single-shot timer, so the database is asked for
    // the band name once, 200 ms after the last change, and not at every character.
    TimerFascia = new QTimer(this);
    TimerFascia->setSingleShot(true);
    TimerFascia->setInterval(200);
    connect(TimerFascia, &QTimer::timeout, this, [this] { aggiornaFascia(); });
    connect(EditFascia1, &QLineEdit::textChanged, this, [this] { TimerFascia->start(); });
    connect(RadioSorgentePrVen2, &QRadioButton::toggled, this, [this](bool on) { PanelFascia->setVisible(on); });
    connect(ButtonAggiornaCodaSt, &QPushButton::clicked, this, [this] { ButtonAggiornaCodaStClick(); });
    connect(ButtonAzzeraCoda, &QPushButton::clicked, this, [this] { ButtonAzzeraCodaClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    connect(ButtonStampa, &QPushButton::clicked, this, [this] { ButtonStampaClick(); });
    connect(ButtonRiversa, &QToolButton::clicked, this, [this] { ButtonRiversaClick(); });
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    connect(ButtonNuovoDaOrdF, &QPushButton::clicked, this, [this] { ButtonNuovoDaOrdFClick(); });
    connect(ButtonFascia, &QPushButton::clicked, this, [this] { ButtonFasciaClick(); });
    // These four commands change the queue or its prices. Their handlers also test
    // ModificaConsentita themselves, so the rule holds for calls that do not come from a button.
    // Printing and closing are not in the list.
    ComandiScrittura({ButtonRiversa, ButtonAggiornaCodaSt, ButtonAzzeraCoda, ButtonNuovoDaOrdF});

    // The label printers and the user's choices: the stored printer when it
    // is still listed, the stored label kind (0 when unreadable). Settings
    // as committed now, on the attachment's read transaction (the window's
    // own is not started by its opening).
    Stampante = std::make_unique<TStEticArtForm>(nullptr, DM());
    QStringList stampanti;
    Stampante->RitornaStampanti(stampanti);
    // Sorted before filling the combo box, because IndiceStampante returns a position in this very
    // list and that position is used as the combo index.
    stampanti.sort(Qt::CaseInsensitive);
    ComboStampante->addItems(stampanti);
    try {
        // The setting names the printer by its descriptor or by its name.
        ComboStampante->setCurrentIndex(
            IndiceStampante(stampanti, ctx->ValoreTabX(QStringLiteral("StampanteEtichetteArt"), true)));
        bool ok = false;
        // Text that is not a number and numbers outside the choices both give the first model:
        // with five items, "3" selects index 3 while "7" parses but falls back to 0.
        const int modello = ctx->ValoreTabX(QStringLiteral("ModelloStEtic"), true).toInt(&ok);
        RadioModello->SetItemIndex(ok && modello >= 0 && modello < RadioModello->Count() ? modello : 0);
    } catch (const std::exception&) {
        // Reached also when reading the printer setting fails: in that case the model setting has
        // not been read at all, and the first model is selected.
        RadioModello->SetItemIndex(0);
    }
    // The print mode: "1", "2" and "3" as written, anything else raw.
    int tipo = 0;
    bool senzaCodice3 = false;
    try {
        const QString t = ctx->ValoreTabX(QStringLiteral("TipoStEtic"), true);
        if (t == QStringLiteral("1") || t == QStringLiteral("2") || t == QStringLiteral("3")) tipo = t.toInt();
        senzaCodice3 = ctx->ValoreTabX(QStringLiteral("StampaSenzaCodice3"), true) == QStringLiteral("1");
    } catch (const std::exception&) {
        // Unreadable settings: raw print, articles without CODICE3 skipped.
    }
    // Called even for type 0, since it also enables or disables the options that depend on the
    // print type.
    ImpostaTipoStampa(tipo);
    CheckStampaSenzaCodice3->setChecked(senzaCodice3);

    Coda = std::make_unique<TCodaStEtic>(&ctx->IBDatabase1, ctx->NumUtente);
    // The warehouse, the opening and the work-unit flag are filled in before the table is opened
    // or loaded below.
    Coda->Magazzino = DM()->MagazzinoCorrente.toInt();
    Coda->IDApertura = DM()->IDAperturaCorrente.toInt();
    try {
        Coda->UnitaLavoro = ctx->ValoreTabX(QStringLiteral("AbilitaUnitaLav"), false) == QStringLiteral("1");
    } catch (const std::exception&) {
        // An unreadable setting counts as "not enabled"; the window opens all the same.
        Coda->UnitaLavoro = false;
    }
    try {
        if (iniziale == CodaIniziale::Nuova) Coda->TabMemArt.open();
        else Coda->Carica();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante il caricamento della coda di stampa:") + kACapo + QString::fromUtf8(e.what()));
        // After a failed load the table is opened anyway, because the column lookups and the grid
        // binding that follow need a table to work on.
        Coda->TabMemArt.open();
    }
    GridMemArt->SetSorgenteDati(&Coda->TabMemArt);
    // The four order columns start hidden, as articles queued through AccodaArticolo leave them
    // without a value; SetDicitureSpecialiTestoOrdC shows them again. Their positions are looked
    // up by name, and a name the table lacks is skipped.
    for (const char* c : {"LOTTO", "QFC", "RIF_ORD_CLI", "DATACONSEGNA"}) {
        const int i = Coda->TabMemArt.fieldIndex(QString::fromLatin1(c));
        if (i >= 0) GridMemArt->setColumnHidden(i, true);
    }
    resize(820, 720);
}

TStEtAnam2Form::~TStEtAnam2Form() = default;

// The cast is not checked at run time: the window must be opened on a data module that really is a
// TDataModuleWarf.
TDataModuleWarf* TStEtAnam2Form::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Returns 1 when prices come from the chosen price band and 0 when they come from the article
// record.
int TStEtAnam2Form::GetSorgentePrVen() const { return RadioSorgentePrVen2->isChecked() ? 1 : 0; }

// The band is read from the edit field at each call and not remembered, so editing the field
// changes the price of whatever is priced next.
double TStEtAnam2Form::GetPrVenFascia(const QString& codice, const QString& estensione)
{
    TTabXForm* ctx = Contesto();
    return PrezzoDaFascia(&ctx->IBDatabase1, &ctx->IBTransaction1, EditFascia1->text(), codice, estensione);
}

// False means that no band has this id, and nome is then left untouched. A band whose name is null
// still counts as found, with an empty name. Database errors are passed on, so each caller catches
// them and decides what they mean.
bool TStEtAnam2Form::LoadFascia(int id, QString& nome)
{
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    st.setSql(QStringLiteral("SELECT NOME FROM FASCESC WHERE ID = :ID"));
    st.setParam(QStringLiteral("ID"), id);
    st.execQuery();
    if (st.eof()) return false;
    nome = st.field(0).isNull() ? QString() : st.field(0).asString();
    return true;
}

// Empty text, text that is not a number, zero, an unknown band and a read error all end with an
// empty name. No message is shown, because this runs while the user is still typing.
void TStEtAnam2Form::aggiornaFascia()
{
    QString nome;
    bool ok = false;
    const int id = EditFascia1->text().trimmed().toInt(&ok);
    try {
        if (!ok || id == 0 || !LoadFascia(id, nome)) nome.clear();
    } catch (const std::exception&) {
        nome.clear();
    }
    EditFascia2->setText(nome);
}

// Gives the queue a price callback for the band source, or an empty one for the article's own
// price. AccodaArticolo_2 calls it before each addition, so the radio button as it stands at that
// moment decides.
void TStEtAnam2Form::ImpostaSorgentePrezzo()
{
    if (GetSorgentePrVen() == 1)
        Coda->PrezzoFascia = [this](const QString& c, const QString& e) { return GetPrVenFascia(c, e); };
    else
        Coda->PrezzoFascia = {};
}

// Queues an article with no order data: the delivery date, customer reference, QFC and lot are
// passed as empty texts.
bool TStEtAnam2Form::AccodaArticolo(const QString& id, double quantita)
{
    return AccodaArticolo_2(id, quantita, QString(), QString(), QString(), QString());
}

// The id must be a whole number once trimmed; otherwise nothing is queued and the result is false.
// An error raised by the queue is shown here and also gives false, which the loops over orders and
// query answers take as the signal to stop.
bool TStEtAnam2Form::AccodaArticolo_2(const QString& id, double quantita, const QString& dataConsegna,
                                      const QString& rifOrdCli, const QString& qfc, const QString& lotto)
{
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    if (!ok) return false;
    ImpostaSorgentePrezzo();
    try {
        // The delivery date read once, as every date field reads it (none
        // when it is not one).
        QDate consegna;
        if (!plat::strToDate(dataConsegna, consegna)) consegna = QDate();
        Coda->Accoda(n, quantita, {consegna, rifOrdCli, qfc, lotto});
        return true;
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno nell'aggiunta dell'articolo alla coda di stampa") + kACapo +
               QString::fromUtf8(e.what()));
        return false;
    }
}

// Empties the queue without asking and without testing ModificaConsentita; the button handler does
// both before coming here. Errors are shown and not passed on, so the caller cannot tell a failure
// from a success.
void TStEtAnam2Form::AzzeraCodaDiStampa()
{
    try {
        Coda->Azzera();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante l'azzeramento della coda di stampa") + kACapo +
               QString::fromUtf8(e.what()));
    }
}

// Undoes the hiding done in the constructor. It looks up the same four names, so the two lists
// have to be kept equal.
void TStEtAnam2Form::SetDicitureSpecialiTestoOrdC()
{
    for (const char* c : {"DATACONSEGNA", "RIF_ORD_CLI", "QFC", "LOTTO"}) {
        const int i = Coda->TabMemArt.fieldIndex(QString::fromLatin1(c));
        if (i >= 0) GridMemArt->setColumnHidden(i, false);
    }
}

void TStEtAnam2Form::NascondiQuery()
{
    ButtonRiversa->hide();
    // The caption has no member of its own and is found by object name; renaming LabelRiversa in
    // the constructor would leave it on screen beside a hidden button.
    if (auto* l = findChild<QLabel*>(QStringLiteral("LabelRiversa"))) l->hide();
}

void TStEtAnam2Form::ButtonAzzeraCodaClick()
{
    if (!ModificaConsentita()) return;
    if (!Coda->TabMemArt.active() || Coda->TabMemArt.isEmpty()) {
        Avviso(QStringLiteral("Nessun articolo in coda di stampa"));
        return;
    }
    // The question has No as its default answer, since emptying the queue discards all the
    // articles collected so far.
    if (!Conferma(QStringLiteral("Azzerare la coda di stampa?"), TPredefinito::No)) return;
    AzzeraCodaDiStampa();
}

void TStEtAnam2Form::ButtonAggiornaCodaStClick()
{
    if (!ModificaConsentita()) return;
    if (!Coda->TabMemArt.active() || Coda->TabMemArt.isEmpty()) {
        Avviso(QStringLiteral("Coda di stampa vuota"));
        return;
    }
    // The band is checked before the confirmation, with separate messages for an empty field, text
    // that is not a number and a band that does not exist. Without this, a mistyped band would
    // come to light only while the queue was being priced again.
    if (GetSorgentePrVen() == 1) {
        const QString testo = EditFascia1->text().trimmed();
        if (testo.isEmpty()) {
            Avviso(QStringLiteral("Nessuna fascia specificata"));
            return;
        }
        bool ok = false;
        const int id = testo.toInt(&ok);
        if (!ok) {
            Avviso(QStringLiteral("Fascia specificata non valida"));
            return;
        }
        QString nome;
        bool trovata = false;
        try {
            trovata = LoadFascia(id, nome);
        } catch (const std::exception&) {
            // A read error is treated like a missing band: the user gets the "not found" message
            // and no price is touched.
            trovata = false;
        }
        if (!trovata) {
            Avviso(QStringLiteral("Fascia specificata non trovata"));
            return;
        }
        Coda->PrezzoFascia = [this](const QString& c, const QString& e) { return GetPrVenFascia(c, e); };
    } else {
        Coda->PrezzoFascia = {};
    }
    if (!Conferma(QStringLiteral("Aggiornare la coda di stampa per ri-assegnare il prezzo vendita?"))) return;
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Aggiornamento"));
    // One step per queue row: the callback passed to Riprezza moves the bar forward by one each
    // time it is called.
    info.BarraProgresso->setRange(0, Coda->TabMemArt.recordCount());
    info.show();
    int passo = 0;
    bool riuscito = false;
    try {
        // The callback lets pending events through, which is how a click on the cancel button gets
        // noticed, and returns false once the user has cancelled.
        Coda->Riprezza([&] {
            info.BarraProgresso->setValue(++passo);
            TInfoElabForm::ElaboraEventi();
            return !info.Annullato;
        });
        // Reached only when Riprezza returns without an exception; after an error the completion
        // message below is not shown.
        riuscito = true;
    } catch (const std::exception& e) {
        info.close();
        Errore(QStringLiteral("Aggiornamento fallito:") + kACapo + QString::fromUtf8(e.what()) + kACapo +
               QStringLiteral("Elaborazione interrotta"));
    }
    info.close();
    Coda->TabMemArt.first();
    if (riuscito) Informazione(QStringLiteral("Aggiornamento completato"));
}

// Asks for the new quantity, offering that of the current row. Cancelling the question leaves the
// row as it is; whatever is typed goes to ImpostaQuantitaDigitata, which does the checking.
void TStEtAnam2Form::ModificaQuantita()
{
    if (!Coda->TabMemArt.active() || Coda->TabMemArt.isEmpty()) {
        Avviso(QStringLiteral("Nessun articolo presente in coda"));
        return;
    }
    if (!ModificaConsentita()) return;
    QString valore = Coda->TabMemArt.fieldByName(QStringLiteral("QUANTITA")).asString();
    if (!InputQuery(QStringLiteral("Modifca quantità"), QStringLiteral("Inserire la quantità"), valore, this)) return;
    ImpostaQuantitaDigitata(valore);
}

// Applies a typed quantity to the current queue row. It repeats the permission and empty-queue
// tests of ModificaQuantita, so it can be called without the dialog. Only whole numbers from 1 up
// are accepted: "2,5" gets the "not numeric" message and "0" the "greater than 0" one.
void TStEtAnam2Form::ImpostaQuantitaDigitata(const QString& testo)
{
    if (!ModificaConsentita()) return;
    if (!Coda->TabMemArt.active() || Coda->TabMemArt.isEmpty()) {
        Avviso(QStringLiteral("Nessun articolo presente in coda"));
        return;
    }
    bool ok = false;
    const int q = testo.trimmed().toInt(&ok);
    if (!ok) {
        Avviso(QStringLiteral("Inserire una quantità numerica valida"));
        return;
    }
    if (q < 1) {
        Avviso(QStringLiteral("Inserire una quantità maggiore di 0"));
        return;
    }
    try {
        // The row to change is identified by the article ID under the table's cursor, not by its
        // position in the grid.
        Coda->ImpostaQuantita(Coda->TabMemArt.fieldByName(QStringLiteral("ID")).asInteger(), q);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante la modifica della quantità") + kACapo + QString::fromUtf8(e.what()));
    }
}

// Builds the XML text of the order search and opens nothing itself. The search runs on ORDF and
// returns the order's ID; the document line and the supplier code each carry a second-level search
// of their own. A known last line is used only to position the search.
QString TStEtAnam2Form::RichiestaOrdineFornitore(const QString& ultimaLinea)
{
    // Sets what every search here has in common, with project 200 for both the form and the grid.
    // The first number is the form's situation and the second the grid's, and they can differ, as
    // in 155 and 156 for LINEE.
    const auto finestra = [](TZynRicerca& r, const char* tabella, int form, int griglia) {
        r.NomeTabella = QString::fromLatin1(tabella);
        r.CodiceProgettoForm = 200;
        r.SituazioneForm = form;
        r.CodiceProgetto = 200;
        r.SituazioneZynGrid = griglia;
    };
    TZynRicerca r;
    finestra(r, "ORDF", 152, 152);
    auto linee = std::make_unique<TZynRicercaSecLiv>();
    finestra(*linee, "LINEE", 155, 156);
    linee->CampiRic.Aggiungi(QStringLiteral("NOME"), QStringLiteral("Nome"));
    linee->FocusIniziale = QStringLiteral("NOME");
    linee->CampiRitorno = {QStringLiteral("NOME")};
    // Limits the list of document lines to those whose TIPO is ORDF. The value is enclosed in
    // acute accents, not apostrophes; they lie outside ASCII, hence fromUtf8, as reading these
    // bytes as Latin-1 would garble them.
    auto filtro = std::make_unique<TZynFiltroIn>();
    filtro->CampoFiltro = QStringLiteral("TIPO");
    filtro->Query = QString::fromUtf8("´ORDF´");
    linee->Filtro = std::move(filtro);
    // Ownership of linee passes to the field here and the pointer is left null, so its filter,
    // focus and return field must all be set before this line. The same holds for decodifica and
    // fornitori below.
    r.CampiRic.Aggiungi(NuovoCampoRicCompleto(QStringLiteral("LINEA"), QStringLiteral("Linea"), nullptr, std::move(linee)));
    r.CampiRic.Aggiungi(QStringLiteral("DATADOCUMENTO"), QStringLiteral("Data doc."));
    r.CampiRic.Aggiungi(QStringLiteral("NDOCUMENTO"), QStringLiteral("N. Doc."));
    r.CampiRic.Aggiungi(QStringLiteral("ID"), QStringLiteral("ID"));
    // Describes how a supplier code is shown as a name: the code is matched with FORNITO.CODICE
    // and RAGSOC is what appears under "Rag. Soc.".
    auto decodifica = std::make_unique<TZynDecodifica>();
    decodifica->Etichetta = QStringLiteral("Rag. Soc.");
    decodifica->TabellaCol = QStringLiteral("FORNITO");
    decodifica->CampoCol = QStringLiteral("CODICE");
    decodifica->CampoDec = QStringLiteral("RAGSOC");
    auto fornitori = std::make_unique<TZynRicercaSecLiv>();
    finestra(*fornitori, "FORNITO", 153, 154);
    fornitori->CampiRic.Aggiungi(QStringLiteral("CODICE"), QStringLiteral("Codice"));
    fornitori->CampiRic.Aggiungi(QStringLiteral("RAGSOC"), QStringLiteral("Rag. Soc."));
    fornitori->FocusIniziale = QStringLiteral("RAGSOC");
    fornitori->CampiRitorno = {QStringLiteral("CODICE")};
    r.CampiRic.Aggiungi(NuovoCampoRicCompleto(QStringLiteral("CODICECLIENTE"), QStringLiteral("Cod. Forn."),
                                              std::move(decodifica), std::move(fornitori)));
    r.FocusIniziale = QStringLiteral("DATADOCUMENTO");
    r.CampiRitorno = {QStringLiteral("ID")};
    // With no last line known, no position is added to the request.
    if (!ultimaLinea.isEmpty()) {
        r.PosizionaCampo = std::make_unique<TZynCampoPosList>();
        TZynCampoPos& p = r.PosizionaCampo->Aggiungi();
        p.NomeCampo = QStringLiteral("LINEA");
        p.ValoreCampo = ultimaLinea;
    }
    return GeneraTestoXML(r);
}

// Lets the user pick a supplier order and queues its articles. The last line used is only a
// convenience for the search, so failing to read it just leaves it empty. A search that returns
// false or gives a blank answer ends here without a message.
void TStEtAnam2Form::ButtonNuovoDaOrdFClick()
{
    if (!ModificaConsentita()) return;
    QString linea, risposta;
    try {
        linea = DM()->ValoreTabX(QStringLiteral("UltimaLineaORDF"), true);
    } catch (const std::exception&) {
        linea.clear();
    }
    try {
        if (!RicercaAzinelSostituibile()(RichiestaOrdineFornitore(linea), Contesto()->NumUtente, risposta)) return;
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore nell'accesso alla DLL Azinel"));
        return;
    }
    if (risposta.trimmed().isEmpty()) return;
    // The answer is a list separated by semicolons and the order ID is its first item: "1234;"
    // gives "1234".
    RiportaOrdine(risposta.section(QLatin1Char(';'), 0, 0));
}

// Reads all the order's rows before queuing the first, so the statement is already closed when
// events are let through. An id that is not a number skips the reading and ends with the same
// message as an order without articles. True means that articles were found and the queuing began,
// even if it was then cancelled or stopped.
bool TStEtAnam2Form::RiportaOrdine(const QString& idOrdine)
{
    if (!ModificaConsentita()) return false;
    bool numero = false;
    const qint64 ordine = idOrdine.trimmed().toLongLong(&numero);
    std::vector<std::pair<int, double>> righe;
    if (numero) {
        TTabXForm* ctx = Contesto();
        try {
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            // Order rows are matched with articles on code and extension, with a null extension
            // equal to an empty one; a plain comparison would lose the articles without extension,
            // as null equals nothing in SQL. Rows with an empty code or with no matching article
            // drop out. NRIGA keeps the order's own sequence.
            st.setSql(QStringLiteral("SELECT A.ID, R.QUANTITAINCIFRE FROM RIGHEORDF R JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO "
                                     "AND COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') "
                                     "WHERE R.CODICEDOCUMENTO = :ID AND R.CODICEARTICOLO <> '' ORDER BY R.NRIGA"));
            st.setParam(QStringLiteral("ID"), ordine);
            // A null quantity is read as 0, so the article still reaches the queue and its row can
            // be given a quantity afterwards.
            for (st.execQuery(); !st.eof(); st.next())
                righe.emplace_back(st.field(0).asInteger(), st.field(1).isNull() ? 0.0 : st.field(1).asFloat());
            st.close();
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore interno durante la lettura dell'ordine") + kACapo + QString::fromUtf8(e.what()));
            return false;
        }
    }
    if (righe.empty()) {
        Avviso(QStringLiteral("Non è stato trovato nessun articolo nell'ordine"));
        return false;
    }
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Riversamento degli articoli in corso . . ."));
    info.show();
    const int n = int(righe.size());
    // Cancelling stops before the next article and does not remove those already queued. Progress
    // is by article: with three of them the bar goes to 33, 67 and 100. The list is known not to
    // be empty here, so the division is sound.
    for (int i = 0; i < n && !info.Annullato; ++i) {
        info.Label2->setText(QStringLiteral("Record %1 di %2").arg(i + 1).arg(n));
        info.Avanza(int(std::lround((i + 1) * 100.0 / n)));
        TInfoElabForm::ElaboraEventi();
        // A failed article was told; the rest of the order is not queued.
        if (!AccodaArticolo(QString::number(righe[size_t(i)].first), righe[size_t(i)].second)) break;
    }
    info.close();
    Coda->TabMemArt.first();
    return true;
}

// Lets the user pick a price band by search and puts its ID in the field. Blank answers leave the
// current band unchanged.
void TStEtAnam2Form::ButtonFasciaClick()
{
    TZynRicerca r;
    r.NomeTabella = QStringLiteral("FASCESC");
    r.CodiceProgetto = 200;
    r.SituazioneZynGrid = 27;
    r.SituazioneForm = 26;
    r.CampiRic.Aggiungi(QStringLiteral("ID"), QStringLiteral("ID"));
    r.CampiRic.Aggiungi(QStringLiteral("NOME"), QStringLiteral("Nome"));
    r.CampiRitorno = {QStringLiteral("ID")};
    QString risposta;
    try {
        if (!RicercaAzinelSostituibile()(GeneraTestoXML(r), Contesto()->NumUtente, risposta)) return;
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore nell'accesso alla DLL Azinel"));
        return;
    }
    if (risposta.trimmed().isEmpty()) return;
    EditFascia1->setText(risposta.section(QLatin1Char(';'), 0, 0).trimmed());
    // Setting the text has just started the typing timer. It is stopped and the name looked up at
    // once, which avoids a second, identical query 200 ms later.
    TimerFascia->stop();
    aggiornaFascia();
}

// Opens a query on ANAMAG. The rows chosen do not come back as a result of this call: the query
// window hands its answer table to RiportaRisposta through the callback.
void TStEtAnam2Form::ButtonRiversaClick()
{
    if (!ModificaConsentita()) return;
    try {
        TIBLQueryForm::ApriConRitorno(this, *Contesto(), QStringLiteral("ANAMAG"), QStringLiteral("ButtonRitornaArticoli"),
                                      [this](TIBLQueryForm& f) { return RiportaRisposta(f.TabRispTmp); }, &query_);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante l'apertura della tabella ANAMAG") + kACapo + QString::fromUtf8(e.what()));
    }
}

// Queues every article of a query answer with quantity 1. The user chooses the selected fields
// freely, so the ID column may be absent and is checked first. False means that nothing was
// attempted: not permitted, no rows, no ID, a read error or a refused confirmation.
bool TStEtAnam2Form::RiportaRisposta(plat::Dataset& risposta)
{
    if (!ModificaConsentita()) return false;
    if (!risposta.active() || risposta.isEmpty()) {
        Avviso(QStringLiteral("Nessun articolo da riportare"));
        return false;
    }
    if (!risposta.findField(QStringLiteral("ID"))) {
        Avviso(QStringLiteral("Per riportare gli articoli individuati è necessario includere nella selezione dei campi \"ID\""));
        return false;
    }
    int n = 0;
    try {
        // All rows are fetched before counting, because the count is shown in the question and is
        // the divisor of the progress percentage.
        risposta.fetchAll();
        n = risposta.recordCount();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante la lettura dell'interrogazione") + kACapo + QString::fromUtf8(e.what()));
        return false;
    }
    if (!Conferma(QStringLiteral("Riportare i ") + QString::number(n) + QStringLiteral(" articoli individuati dall'interrogazione?")))
        return false;
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Riversamento degli articoli in corso . . ."));
    info.show();
    int i = 0;
    // The cancel flag is tested before each row, and articles queued up to that point stay in the
    // queue. The progress text moves only after the article has been queued, so it counts finished
    // ones.
    for (risposta.first(); !risposta.eof() && !info.Annullato; risposta.next()) {
        ++i;
        TInfoElabForm::ElaboraEventi();
        // A failed article was told; the rest of the answer is not queued.
        if (!AccodaArticolo(risposta.fieldByName(QStringLiteral("ID")).asString(), 1)) break;
        info.Label2->setText(QStringLiteral("Record %1 di %2").arg(i).arg(n));
        info.Avanza(int(std::lround(i * 100.0 / n)));
    }
    info.close();
    Coda->TabMemArt.first();
    return true;
}

// Returns false when a setting could not be written, which makes onClose ask whether to try again.
// On a second attempt, settings whose stored value already matches are skipped by the same
// comparison.
bool TStEtAnam2Form::SalvaImpostazioni()
{
    TTabXForm* ctx = Contesto();
    // Each value has the form the constructor reads back: the model index, the print type from 0
    // to 3, and "1" or "0" for the check box. A model group with no selection gives a negative
    // index, stored as 0.
    const std::pair<QString, QString> impostazioni[] = {
        {QStringLiteral("ModelloStEtic"), QString::number(std::max(0, RadioModello->ItemIndex()))},
        {QStringLiteral("TipoStEtic"), QString::number(TipoStampa())},
        {QStringLiteral("StampaSenzaCodice3"), CheckStampaSenzaCodice3->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
    };
    try {
        // Each setting written when the user's stored one (as committed
        // now) differs: an unchanged one would cost a commit for nothing.
        // The writes run on a short read-committed transaction of their
        // own, started here: a change another connection committed while
        // the window was open is simply written over, never a conflict
        // with a snapshot taken at the opening.
        std::optional<TransazioneLettura> tr;
        for (const auto& [nome, valore] : impostazioni) {
            if (ctx->ValoreTabX(nome, true) == valore) continue;
            // The transaction is created at the first setting that differs and used again for the
            // others; when nothing has changed, none is started.
            if (!tr) tr.emplace(&ctx->IBDatabase1);
            if (!ScriviTabX(ctx->IBDatabase1, *tr->get(), ctx->GetNumUser(), QStringLiteral("TESTO"), nome, valore, true))
                return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A failed save can delay the closing but cannot prevent it: answering No leaves the loop, and the
// base class then handles the close as usual.
void TStEtAnam2Form::onClose(plat::CloseAction& action)
{
    // A setting that cannot be written (another connection writing the
    // same one at this moment) is said, and may be written again.
    while (!SalvaImpostazioni()) {
        if (!Conferma(QStringLiteral("Attenzione: non è stato possibile salvare le impostazioni di stampa (Modello, Tipo "
                                     "stampa, Stampa anche articoli senza CODICE3): sono in corso di modifica da un'altra "
                                     "finestra o da un altro utente.") +
                      kACapo +
                      QStringLiteral("Riprovare il salvataggio? Rispondendo No la finestra si chiude e restano le impostazioni "
                                     "salvate in precedenza.")))
            break;
    }
    TFinestraModulo::onClose(action);
}

// Text that is not a whole number, such as "12a" or an empty field, gives 13. Zero and negative
// numbers are returned as typed.
int TStEtAnam2Form::Soglia() const
{
    bool ok = false;
    const int s = EditSoglia->text().trimmed().toInt(&ok);
    return ok ? s : 13;
}

// The template depends on the article as well as on the chosen model: the length of its code and
// the threshold both go to NomeModello, so two articles in the same run may use different files.
// ConRifDoc takes part in the choice too.
QString TStEtAnam2Form::PercorsoModello(const QString& codice) const
{
    return PercorsoModelloEtichettaIn(Contesto()->GetV(QStringLiteral("BinDir")),
                                      TStEtAnamForm::NomeModello(RadioModello->ItemIndex(), int(codice.size()), Soglia(),
                                                                 ConRifDoc));
}

void TStEtAnam2Form::ButtonStampaClick()
{
    if (!Coda->TabMemArt.active() || Coda->TabMemArt.isEmpty()) {
        Avviso(QStringLiteral("Nessun articolo nella coda di stampa"));
        return;
    }
    if (!Conferma(QStringLiteral("Stampare le etichette degli articoli riportati?"))) return;
    if (TipoStampa() == 0)
        StampaTermica();
    else
        StampaCombit();
}

// Returns 0 for the first button and also when none is checked, which is the state during
// construction.
int TStEtAnam2Form::TipoStampa() const
{
    if (RadioTipoStampaCheck2->isChecked()) return 1;
    if (RadioTipoStampaCheck3->isChecked()) return 2;
    if (RadioTipoStampaCheck4->isChecked()) return 3;
    return 0;
}

// Selects a print type and sets the options that go with it; anything outside 0 to 3 becomes 0.
// The print date and the model count only for type 0. The choice about articles without CODICE3
// counts only for types 1 and 2, because type 3 prints them regardless.
void TStEtAnam2Form::ImpostaTipoStampa(int tipo)
{
    QRadioButton* voci[] = {RadioTipoStampaCheck1, RadioTipoStampaCheck2, RadioTipoStampaCheck3, RadioTipoStampaCheck4};
    if (tipo < 0 || tipo > 3) tipo = 0;
    // Checking a button fires its toggled handler, which calls this method again with the same
    // type. The test stops it there: on the inner call the button is already checked and only the
    // enabling is repeated.
    if (!voci[tipo]->isChecked()) voci[tipo]->setChecked(true);
    CheckRiportaData->setEnabled(tipo == 0);
    RadioModello->setEnabled(tipo == 0);
    CheckStampaSenzaCodice3->setEnabled(tipo == 1 || tipo == 2);
}

// The name is made of project, window and user, so users printing at the same time have separate
// tables: project 200 and user 7 give ST_200_11_7. The same user gets the same name each time,
// which is why StampaCombit first drops an existing table.
QString TStEtAnam2Form::NomeTabellaStampa() const
{
    return QStringLiteral("ST_%1_%2_%3").arg(DM()->CodiceProgetto).arg(kSituazioneForm).arg(Contesto()->NumUtente);
}

void TStEtAnam2Form::ButtonHelpClick()
{
    QStringList righe;
    // The list of variables comes from Stampante, the object that also prints the raw labels, so
    // the help needs no list of its own here.
    Stampante->ElencoVariabiliEtichetta(righe);
    Informazione(righe.join(kACapo));
}

// Returns the path of an article's picture, or an empty text for no picture. ImmaginiCollegateA
// says what the file is named after: 0 to 2 one of the three codes, 3 to 8 a classification, 9 the
// article's notes. The folder is joined as it is, so the setting must end with a separator.
// Whether the file exists is not tested.
QString TStEtAnam2Form::ImmagineEtichetta(int id, const QString& codice, const QString& codice2, const QString& codice3)
{
    const QString cartella = Contesto()->GetV(QStringLiteral("PercorsoImmagini"));
    if (cartella.isEmpty()) return QString();
    const int modo = DM()->ImmaginiCollegateA;
    if (modo == 0) return cartella + TDataModuleWarf::EscapeNomeFile(codice) + QStringLiteral(".JPG");
    if (modo == 1) return cartella + TDataModuleWarf::EscapeNomeFile(codice2) + QStringLiteral(".JPG");
    if (modo == 2) return cartella + TDataModuleWarf::EscapeNomeFile(codice3) + QStringLiteral(".JPG");
    if (modo < 3 || modo > 9) return QString();
    TTabXForm* ctx = Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The column number is the mode minus 2: mode 3 reads CLASSIFICAZIONE1 and mode 8
    // CLASSIFICAZIONE6.
    st.setSql(modo == 9 ? QStringLiteral("SELECT NOTE FROM ANAMAG WHERE ID = :ID")
                        : QStringLiteral("SELECT CLASSIFICAZIONE%1 FROM ANAMAG WHERE ID = :ID").arg(modo - 2));
    st.setParam(QStringLiteral("ID"), id);
    st.execQuery();
    const QString valore = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString();
    st.close();
    if (modo < 9) return cartella + TDataModuleWarf::EscapeNomeFile(valore) + QStringLiteral(".JPG");
    // In mode 9 the file name is looked for inside the free text of the notes. It is used as
    // found, without escaping or adding .JPG, and notes that contain no name mean no picture.
    bool trovato = false;
    const QString nome = immagine::NomeLibero(valore, &trovato);
    return trovato ? cartella + nome : QString();
}

// Recreates the user's work table, writes one row per label and then sends a print request that
// reads it. False means the table could not be dropped, created or filled, and no request was
// sent. True means the request was sent, even when the call to the print library then failed and
// the user was told.
bool TStEtAnam2Form::StampaCombit()
{
    TTabXForm* ctx = Contesto();
    plat::MemTable& t = Coda->TabMemArt;
    // Reads a queue cell by row number and field name, so the loops below do not depend on the
    // table's current row.
    const auto colonna = [&](int riga, const char* nome) { return t.rowValue(riga, t.fieldIndex(QString::fromLatin1(nome))); };
    const int tipo = TipoStampa();
    // Type 3 takes every article; types 1 and 2 leave out those without CODICE3 unless the box is
    // checked.
    const bool anchSenzaCodice3 = tipo == 3 || CheckStampaSenzaCodice3->isChecked();
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Stampa etichette in corso . . ."));
    info.show();
    // Called on every way out before any message appears, so the progress window is closed by the
    // time the user reads it.
    const auto fine = [&] {
        info.close();
        t.first();
    };
    TTabellaLavoro tabella(ctx->IBDatabase1, DichiarazioneStampaEtichette(NomeTabellaStampa()), qint16(ctx->NumUtente));
    try {
        // A table of this name may remain from an earlier run; dropping it removes its rows and
        // makes the columns match the current declaration.
        if (tabella.Esiste()) tabella.Elimina();
    } catch (const std::exception& e) {
        fine();
        Errore(QStringLiteral("Errore di svuotamento della tabella di appoggio per la stampa") + kACapo + QString::fromUtf8(e.what()));
        return false;
    }
    try {
        tabella.Crea();
    } catch (const std::exception& e) {
        fine();
        Errore(QStringLiteral("Errore di creazione della tabella di appoggio per la stampa") + kACapo + QString::fromUtf8(e.what()));
        return false;
    }

    // One entry per label: its queue row; the image of each row read once.
    std::vector<int> etichette;
    std::vector<QVariant> immagini(size_t(t.recordCount()));
    QStringList colonne;
    for (const auto& c : ColonneStampa()) colonne << QString::fromLatin1(c.first);
    // These columns are passed on as the queue holds them, without the conversion to text that
    // TestoONull makes.
    const QStringList numeriche{QStringLiteral("ID"), QStringLiteral("PREZZOVENDITA"), QStringLiteral("PREZZOVENDITAIVATO"),
                                QStringLiteral("ALIQUOTA")};
    try {
        // Quantities become repeated row numbers: 2, 0 and 1 give the list 0, 0, 2. The picture is
        // looked up once per row, and not at all for rows without labels, since the lookup may
        // cost a query.
        for (int r = 0; r < t.recordCount(); ++r) {
            const int n = colonna(r, "QUANTITA").toInt();
            for (int k = 0; k < n; ++k) etichette.push_back(r);
            if (n > 0)
                immagini[size_t(r)] = TestoONull(ImmagineEtichetta(colonna(r, "ID").toInt(), colonna(r, "CODICE").toString(),
                                                                   colonna(r, "CODICE2").toString(),
                                                                   colonna(r, "CODICE3").toString()));
        }
        const int totale = int(etichette.size());
        // The values of a row's labels, made once per row: its labels are
        // the same row of the work table.
        std::vector<ParametriSql> valoriRiga(size_t(t.recordCount()));
        std::vector<bool> daScrivere(size_t(t.recordCount()), false);
        for (int r = 0; r < t.recordCount(); ++r) {
            const QString codice3 = colonna(r, "CODICE3").toString();
            // A CODICE3 made only of spaces counts as missing. Rows left out keep their entries in
            // etichette, so label numbers and progress still refer to the whole queue.
            daScrivere[size_t(r)] = anchSenzaCodice3 || !codice3.trimmed().isEmpty();
            if (!daScrivere[size_t(r)] || colonna(r, "QUANTITA").toInt() <= 0) continue;
            ParametriSql& v = valoriRiga[size_t(r)];
            for (const QString& c : colonne) {
                if (c == QLatin1String("IMMAGINE")) {
                    v.emplace_back(c, immagini[size_t(r)]);
                    continue;
                }
                // CODICE3 is cut to 12 characters, so 1234567890123 is written as 123456789012,
                // without the thirteenth digit, the check digit of an EAN 13. CODICE stays plain
                // text and is not turned into null when empty, unlike the other text columns.
                const QVariant valore = t.rowValue(r, t.fieldIndex(c));
                if (c == QLatin1String("CODICE3"))
                    v.emplace_back(c, TestoONull(codice3.left(12)));
                else if (c == QLatin1String("CODICE"))
                    v.emplace_back(c, valore.toString());
                else if (numeriche.contains(c))
                    v.emplace_back(c, valore);
                else
                    v.emplace_back(c, TestoONull(valore));
            }
        }
        // Messages are let through every few milliseconds, so that "Annulla"
        // is heard; the flag is read before each label.
        QElapsedTimer eventi;
        eventi.start();
        // Starts at a value no percentage can have, so the first one computed is shown even when
        // it is 0.
        int percentuale = -1;
        // Called for label i, counted from 0; it fills v and answers whether to write the row,
        // skip it or stop. Values are copied from those prepared per article, which keeps the work
        // done for each label small.
        tabella.Scrivi(colonne, totale, [&](int i, ParametriSql& v) {
            if (eventi.elapsed() >= 40) {
                TInfoElabForm::ElaboraEventi();
                eventi.restart();
            }
            if (info.Annullato) return TTabellaLavoro::TPasso::Ferma;
            const int r = etichette[size_t(i)];
            const bool scrivi = daScrivere[size_t(r)];
            if (scrivi) v = valoriRiga[size_t(r)];
            const int p = int(std::lround((i + 1) * 100.0 / totale));
            // The bar is redrawn only when the rounded percentage changes: with 1000 labels, about
            // ten in a row share the same value and cost one redraw.
            if (p != percentuale) info.Avanza(percentuale = p);
            // The article counter moves on the last label of each queue row. The end test has to
            // come first, because at the final label the entry i + 1 does not exist.
            if (i + 1 == totale || etichette[size_t(i + 1)] != r)
                info.Label2->setText(QStringLiteral("Articolo %1 di %2").arg(r + 1).arg(t.recordCount()));
            // An optional hook, called here and in StampaTermica with the number of labels handled
            // so far; here that number includes the skipped ones.
            if (DopoEtichetta) DopoEtichetta(info, i + 1);
            return scrivi ? TTabellaLavoro::TPasso::Scrivi : TTabellaLavoro::TPasso::Salta;
        });
    } catch (const std::exception& e) {
        fine();
        Errore(QStringLiteral("Errore di riversamento dati nella tabella di appoggio per la stampa") + kACapo +
               QString::fromUtf8(e.what()));
        return false;
    }
    fine();

    TRichiestaStampa richiesta;
    richiesta.Imposta(QStringLiteral("SQLStampa"), QStringLiteral("SELECT * FROM ") + tabella.Nome());
    // Type 2 uses the shelf label template; types 1 and 3 share the article one.
    richiesta.Imposta(QStringLiteral("NomeReport"),
                      PercorsoModelloEtichettaIn(ctx->GetV(QStringLiteral("BinDir")),
                                                 tipo == 2 ? QStringLiteral("EticScaEAN.LBL") : QStringLiteral("StEtArt.LBL")));
    richiesta.Imposta(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa etichette"));
    // These entries have no value for labels, but each is still put in the request with an empty
    // text.
    for (const char* tag : {"IndirizzoMail", "OggettoMail", "CorpoMail", "CampoVariazioniSaltoPagina",
                            "UsaApplicativoMailDiDefault", "PercorsoTemporaneo", "EditaReport", "NascondiOpzioniPrint",
                            "NascondiForm"})
        richiesta.Imposta(QString::fromLatin1(tag), QString());
    const TEsitoKwel esito = InvioStampaSostituibile()(ctx->NumUtente, richiesta.Testo());
    // Only a failed call gets a message here; any other outcome passes in silence.
    if (esito.Tipo == TEsitoKwel::ErroreChiamata) Errore(QStringLiteral("Errore nell'accesso alla DLL Kwel"));
    return true;
}

// Sends the queue to the printer one label at a time. It stops at the first failure or when the
// user cancels, and labels sent before that are not taken back. Articles with quantity 0 print
// nothing.
void TStEtAnam2Form::StampaTermica()
{
    plat::MemTable& t = Coda->TabMemArt;
    const auto colonna = [&](int riga, const char* nome) { return t.rowValue(riga, t.fieldIndex(QString::fromLatin1(nome))); };
    int totale = 0;
    for (int r = 0; r < t.recordCount(); ++r) totale += colonna(r, "QUANTITA").toInt();
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Stampa etichette articoli in corso . . ."));
    info.show();
    // Events are let through between labels, so keys could still reach the grid. Disabling it
    // keeps F5 from changing quantities while the loop is reading them by row.
    GridMemArt->setEnabled(false);
    int stampate = 0;
    // Holds the outcome of the run: empty while all goes well, "-" for a failure the user has
    // already been told about, any other text for an error still to be shown. A text in it also
    // ends the loop over the articles.
    QString fallita;
    try {
        for (int r = 0; r < t.recordCount() && !info.Annullato && fallita.isEmpty(); ++r) {
            const QString id = colonna(r, "ID").toString();
            const QString codice = colonna(r, "CODICE").toString();
            const int n = colonna(r, "QUANTITA").toInt();
            for (int k = 0; k < n && !info.Annullato; ++k) {
                TInfoElabForm::ElaboraEventi();
                // The print methods receive only the article's id, so the order data of the row
                // travels in these fields of Stampante. They must be set before each call, or a
                // label would carry the values of the previous article.
                Stampante->QFC = colonna(r, "QFC").toString();
                Stampante->RifOrdCli = colonna(r, "RIF_ORD_CLI").toString();
                Stampante->DataConsegna = colonna(r, "DATACONSEGNA").toDate();
                Stampante->Lotto = colonna(r, "LOTTO").toString();
                const QString modello = PercorsoModello(codice);
                const QString stampante = ComboStampante->currentText();
                const bool data = CheckRiportaData->isChecked();
                const int tipo = RadioModello->ItemIndex();
                bool ok = false;
                // Model 4 has its own print method, with a variant for the document reference.
                // Models 1 and 2 have such a variant of the ordinary method. Models 0 and 3 print
                // the same way with or without a reference, so ConRifDoc makes no difference to
                // the method called for them.
                if (tipo == 4)
                    ok = ConRifDoc ? Stampante->StampaEtichettaArticoloConRifDoc(stampante, modello, id, data, NDoc, DataDoc, CodFor)
                                   : Stampante->StampaEtichettaArticolo(stampante, modello, id, data);
                else if (ConRifDoc && (tipo == 1 || tipo == 2))
                    ok = Stampante->StampaSuTermicaConRifDoc(stampante, modello, id, NDoc, DataDoc, CodFor, data);
                else
                    ok = Stampante->StampaSuTermica(stampante, modello, id, data);
                if (!ok) {
                    // The printer told the user why; the run stops here.
                    fallita = QStringLiteral("-");
                    break;
                }
                // Counts printed labels, not articles, and the bar follows it: 3 labels out of 8
                // show 38.
                ++stampate;
                if (totale > 0) info.Avanza(int(std::lround(stampate * 100.0 / totale)));
                if (DopoEtichetta) DopoEtichetta(info, stampate);
            }
            info.Label2->setText(QStringLiteral("Articolo %1 di %2").arg(r + 1).arg(t.recordCount()));
        }
    } catch (const std::exception& e) {
        // The error text is kept and shown only after the progress window is closed and the grid
        // enabled again, so both happen on every outcome.
        fallita = QString::fromUtf8(e.what());
    }
    info.close();
    GridMemArt->setEnabled(true);
    t.first();
    if (!fallita.isEmpty() && fallita != QStringLiteral("-"))
        Errore(QStringLiteral("Errore durante la stampa delle etichette:") + kACapo + fallita);
}

bool TStEtAnam2Form::eventFilter(QObject* o, QEvent* e)
{
    // F5 pressed and released on the queue changes the quantity: the press
    // is taken here, before the grid reads it as its own search key.
    if (o == GridMemArt && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F5 && k->modifiers() == Qt::NoModifier) {
            // Repeats sent while the key is held down are swallowed, so a long press asks for the
            // quantity once.
            if (k->isAutoRepeat()) return true;
            if (e->type() == QEvent::KeyPress) {
                f5Premuto_ = true;
            } else if (f5Premuto_) {
                // Cleared before the dialog opens, because the dialog handles events of its own
                // and the flag must not still be set while it is up.
                f5Premuto_ = false;
                // Run through runGuarded because Qt does not support exceptions that escape from
                // an event handler, and the table access inside may throw.
                plat::runGuarded([this] { ModificaQuantita(); }, this);
            }
            // Both press and release of a plain F5 stop here. F5 with a modifier and all other
            // keys go on to the base class.
            return true;
        }
    }
    return TFinestraModulo::eventFilter(o, e);
}

} // namespace warf
