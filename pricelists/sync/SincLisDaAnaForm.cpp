/*
 * Builds a two-page window that updates a price list either from the warehouse article register or
 * from the warehouse movements, and runs the chosen update. A click on either run button raises a
 * busy flag, collects the options of its page, checks that both databases are connected, restarts
 * their transactions and hands the work to a TSincListino built for that run. The counts come back
 * in UltimoEsito and are shown in a closing message. The pages share the busy flag, the status
 * label at the foot and the last outcome, but each keeps its own supplier fields. The data module
 * is lent to azinel_ during initialisation and taken back in the destructor.
 */
#include "pricelists/sync/SincLisDaAnaForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void errore(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }

// The parent widget owns the returned field, so no caller deletes it. Fields made with solaLettura
// still accept setText and clear from code, which is how a supplier can be filled in or forgotten
// without being typed.
QLineEdit* campo(const char* nome, QWidget* padre, bool solaLettura)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(solaLettura);
    return e;
}

QLabel* titoloPagina(const QString& t, QWidget* padre)
{
    auto* l = new QLabel(t, padre);
    l->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt"));
    return l;
}

// Scope guard for the busy flag: it holds a reference to the caller's bool, raises it on
// construction and lowers it on destruction, so early returns and exceptions also release it. The
// destructor writes false without restoring an earlier value, so a guard may be created only after
// checking that the flag is down; a nested one would release the outer run too soon.
struct Occupata {
    bool& f;
    explicit Occupata(bool& x) : f(x) { f = true; }
    ~Occupata() { f = false; }
};

} // namespace

TFormSincLisDaAna::TFormSincLisDaAna(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TFormSincLisDaAna"));
    setKeyPreview(true);
    resize(820, 560);
    auto* v = new QVBoxLayout(this);
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    v->addWidget(Notebook, 1);

    // ------------------------------------------------ page 1: the article register
    auto* p1 = new QWidget(Notebook);
    auto* v1 = new QVBoxLayout(p1);
    v1->addWidget(titoloPagina(QStringLiteral("Aggiornamento Listino da Anagrafiche di Magazzino"), p1));
    // The id of the checked button is later cast straight to IncrocioCodice, so the button ids and
    // the enumerator values must stay aligned. Reordering the captions or the enum alone would run
    // a different match from the one displayed. The other two radio groups on this window depend
    // on the same agreement.
    RadioGroupCodice = GruppoRadio(p1, QStringLiteral("Codice di incrocio"),
                                   {QStringLiteral("Codice 1"), QStringLiteral("Codice 2"),
                                    QStringLiteral("Qualsiasi (Codice1 oppure Codice2 deve combaciare - OR)"),
                                    QStringLiteral("Entrambi (Codice1 e Codice2 devono combaciare entrambi - AND)")},
                                   GruppoCodice, "RadioGroupCodice");
    v1->addWidget(RadioGroupCodice);
    auto* filtri = new QGroupBox(QStringLiteral("Filtri Di Aggiornamento"), p1);
    auto* f1 = new QHBoxLayout(filtri);
    ButtonFornitore = PulsanteFinestra(filtri, QStringLiteral("Fornitore"), "ButtonFornitore");
    // Code and name are read-only, so the keyboard cannot produce a code that disagrees with the
    // name beside it.
    StaticIDFornitore = campo("StaticIDFornitore", filtri, true);
    StaticIDFornitore->setMaximumWidth(120);
    StaticFornitore = campo("StaticFornitore", filtri, true);
    f1->addWidget(ButtonFornitore);
    f1->addWidget(StaticIDFornitore);
    f1->addWidget(StaticFornitore, 1);
    v1->addWidget(filtri);
    RadioGroupOperazione =
        GruppoRadio(p1, QStringLiteral("Operazione da eseguire"),
                    {QStringLiteral("Crea prodotto non presente in listino da anamag per fornitore abituale"),
                     QStringLiteral("Crea non presente e agg non val in listino da anamag per for abituale"),
                     QStringLiteral("Agg non val in listino da anamag con ricerca solo per cod di incrocio")},
                    GruppoOperazione, "RadioGroupOperazione");
    v1->addWidget(RadioGroupOperazione);
    CheckBoxZero = new QCheckBox(QStringLiteral("Considera 0 un non valore"), p1);
    CheckBoxZero->setObjectName(QStringLiteral("CheckBoxZero"));
    v1->addWidget(CheckBoxZero);
    v1->addStretch(1);
    SpeedButtonEsegui = PulsanteFinestra(p1, QStringLiteral("Aggiornamento"), "SpeedButtonEsegui");
    auto* r1 = new QHBoxLayout;
    r1->addWidget(SpeedButtonEsegui);
    r1->addStretch(1);
    v1->addLayout(r1);
    // The order of the addWidget calls on Notebook fixes the page numbers: this page is 0 and the
    // movements page is 1. The tabs added at the foot must follow the same order, because the tab
    // index is used directly as the page index.
    Notebook->addWidget(p1);

    // ------------------------------------------------ page 2: the purchase movements
    auto* p2 = new QWidget(Notebook);
    auto* v2 = new QVBoxLayout(p2);
    v2->addWidget(titoloPagina(QStringLiteral("Sincronizza Listino da Movimenti di Magazzino"), p2));
    auto* filtri2 = new QGroupBox(QStringLiteral("Filtri di Aggiornamento"), p2);
    auto* g2 = new QGridLayout(filtri2);
    ButtonFornito = PulsanteFinestra(filtri2, QStringLiteral("Fornitore"), "ButtonFornito");
    EditIDFornitore = campo("EditIDFornitore", filtri2, true);
    EditIDFornitore->setMaximumWidth(120);
    EditFornitore = campo("EditFornitore", filtri2, true);
    ButtonData = PulsanteFinestra(filtri2, QStringLiteral("Data Limite"), "ButtonData");
    EditData = new TEditData(filtri2);
    EditData->setObjectName(QStringLiteral("EditData"));
    EditData->setMaximumWidth(120);
    ButtonCodArt = PulsanteFinestra(filtri2, QStringLiteral("Codice Articolo"), "ButtonCodArt");
    EditCodArt = campo("EditCodArt", filtri2, false);
    EditCodArt->setMaxLength(30);
    ButtonEstCodArt = PulsanteFinestra(filtri2, QStringLiteral("Est. Codice Articolo"), "ButtonEstCodArt");
    EditEstCodArt = campo("EditEstCodArt", filtri2, false);
    EditEstCodArt->setMaxLength(3);
    EditEstCodArt->setMaximumWidth(80);
    g2->addWidget(ButtonFornito, 0, 0);
    g2->addWidget(EditIDFornitore, 0, 1);
    g2->addWidget(EditFornitore, 0, 2);
    g2->addWidget(ButtonData, 1, 0);
    g2->addWidget(EditData, 1, 1);
    g2->addWidget(ButtonCodArt, 2, 0);
    g2->addWidget(EditCodArt, 2, 1, 1, 2);
    g2->addWidget(ButtonEstCodArt, 3, 0);
    g2->addWidget(EditEstCodArt, 3, 1);
    g2->setColumnStretch(2, 1);
    v2->addWidget(filtri2);
    RadioOpMovMag = GruppoRadio(p2, QStringLiteral("Operazione da eseguire"),
                                {QStringLiteral("Aggiorna esistenti in listino per fornitore corrente"),
                                 QStringLiteral("Aggiorna esistenti in listino per tutti i fornitori"),
                                 QStringLiteral("Inserisci mancanti in listino per fornitore corrente"),
                                 QStringLiteral("Inserisci mancanti in listino per tutti i fornitori")},
                                GruppoOpMovMag, "RadioOpMovMag");
    v2->addWidget(RadioOpMovMag);
    v2->addStretch(1);
    ButtonAggiornamento = PulsanteFinestra(p2, QStringLiteral("Aggiornamento"), "ButtonAggiornamento");
    auto* r2 = new QHBoxLayout;
    r2->addWidget(ButtonAggiornamento);
    r2->addStretch(1);
    v2->addLayout(r2);
    Notebook->addWidget(p2);

    // ------------------------------------------------ foot
    TabSet1 = new QTabBar(this);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setShape(QTabBar::RoundedSouth);
    TabSet1->addTab(QStringLiteral("Magazzino"));
    TabSet1->addTab(QStringLiteral("Movimenti Magazzino"));
    auto* piede = new QHBoxLayout;
    piede->addWidget(TabSet1);
    LabelElaborazione = new QLabel(this);
    LabelElaborazione->setObjectName(QStringLiteral("LabelElaborazione"));
    LabelElaborazione->setStyleSheet(QStringLiteral("font-weight: bold"));
    piede->addWidget(LabelElaborazione, 1);
    ButtonClose = PulsanteFinestra(this, QStringLiteral("Chiudi"), "ButtonClose");
    piede->addWidget(ButtonClose);
    v->addLayout(piede);

    // Connected only after the tabs exist: adding the first tab to an empty QTabBar already emits
    // currentChanged, and that early signal needs no handling here.
    connect(TabSet1, &QTabBar::currentChanged, this, [this](int i) { TabSet1Click(i); });
    connect(ButtonFornitore, &QPushButton::clicked, this, [this] { ButtonFornitoreClick(); });
    connect(ButtonFornito, &QPushButton::clicked, this, [this] { ButtonFornitoClick(); });
    // The three caption buttons for date, article code and extension open no search; they only
    // move the focus to the field beside them.
    connect(ButtonData, &QPushButton::clicked, this, [this] { EditData->setFocus(); });
    connect(ButtonCodArt, &QPushButton::clicked, this, [this] { EditCodArt->setFocus(); });
    connect(ButtonEstCodArt, &QPushButton::clicked, this, [this] { EditEstCodArt->setFocus(); });
    connect(SpeedButtonEsegui, &QPushButton::clicked, this, [this] { SpeedButtonEseguiClick(); });
    connect(ButtonAggiornamento, &QPushButton::clicked, this, [this] { ButtonAggiornamentoClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { close(); });
    ComandiScrittura({SpeedButtonEsegui, ButtonAggiornamento});
    // Must stay last: it writes to the tab bar, the stack, the label and the date field, which are
    // null or unset until the code above has created them.
    Inizializzazione();
}

// The loan made in Inizializzazione ends here, in the destructor body, while the base class part
// that DM() relies on still exists.
TFormSincLisDaAna::~TFormSincLisDaAna()
{
    azinel_.Riprendi(DM());
}

// The cast is unchecked, so the slot passed to the constructor must refer to a TDataModuleWarf.
// Any other module type would give undefined behaviour at the first member access.
TDataModuleWarf* TFormSincLisDaAna::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Escape closes the window only when no run is in progress. During a run the key is reported as
// not handled, so the window is not destroyed under a handler that is still using its members.
bool TFormSincLisDaAna::keyPressed(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && !inCorso_) {
        close();
        return true;
    }
    return false;
}

void TFormSincLisDaAna::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    IntestazioneConMagazzino(this, dm, QStringLiteral("Sincronizza listino da anagrafica e movimenti di magazzino"),
                             [this](const QString& t) { ImpostaTitolo(t); });
    azinel_.Presta(dm);
    TabSet1->setCurrentIndex(0);
    // Set explicitly because the tab bar is already at 0 after its first addTab, so setting the
    // same index emits no signal and TabSet1Click is not called.
    Notebook->setCurrentIndex(0);
    LabelElaborazione->setText(QStringLiteral("Imposta i parametri e aggiorna!"));
    // The limit starts at today's date, but the user may change it or leave it blank; the
    // movements handler accepts both.
    EditData->setText(plat::dateToStr(QDate::currentDate()));
}

void TFormSincLisDaAna::TabSet1Click(int indice) { Notebook->setCurrentIndex(indice); }

// Shared by the two pages: the caller chooses which pair of fields goes to the search, so picking
// a supplier on one page leaves the other page's choice alone.
void TFormSincLisDaAna::RicercaFornitore(QLineEdit* codice, QLineEdit* nome)
{
    RicercaFornitoreFinestra(this, DM()->CodiceProgetto, Contesto()->NumUtente, codice, nome);
}

void TFormSincLisDaAna::ButtonFornitoreClick() { RicercaFornitore(StaticIDFornitore, StaticFornitore); }
void TFormSincLisDaAna::ButtonFornitoClick() { RicercaFornitore(EditIDFornitore, EditFornitore); }

// Checks both connections before touching either transaction, so a false result leaves the
// transactions as they were and the user already informed. Callers therefore just clear the label
// and return. On success both transactions are freshly started, which the engine built by motore
// then uses.
bool TFormSincLisDaAna::archiviPronti()
{
    TTabXForm* ctx = Contesto();
    if (!ctx->IBDatabase2.connected()) {
        errore(QStringLiteral("Archivio del listino non connesso: controllare il parametro \"Directory listino\" "
                              "dell'utente"),
               this);
        return false;
    }
    if (!ctx->IBDatabase1.connected()) {
        errore(QStringLiteral("Archivio della ditta non connesso: controllare il parametro \"Archivio\" dell'utente"), this);
        return false;
    }
    // Each run reads what others committed up to its start.
    for (plat::Transaction* t : {&ctx->IBTransaction1, &ctx->IBTransaction2}) {
        // A transaction still open from earlier use is committed, not rolled back, so pending work
        // in it becomes permanent before the new run starts.
        if (t->inTransaction()) t->commit();
        t->start();
    }
    return true;
}

// Builds an engine for a single run over the context's two databases and transactions, with the
// number of decimals the data module holds at that moment. Call it after archiviPronti, which
// starts those transactions.
TSincListino TFormSincLisDaAna::motore(const QString& fileErrori, const QString& messaggio)
{
    TTabXForm* ctx = Contesto();
    TSincListino m(ctx->IBDatabase1, ctx->IBTransaction1, ctx->IBDatabase2, ctx->IBTransaction2, DM()->Decimali);
    m.FileErrori = fileErrori;
    // The message is captured by value because the parameter is a reference that may be gone once
    // motore returns. The window is captured as a raw pointer, so the engine must not outlive it;
    // both handlers keep the engine as a local variable.
    m.OnErrore = [this, messaggio](const plat::DbError& e) { errore(messaggio + QStringLiteral("\n\n") + e.text(), this); };
    return m;
}

// Runs the update from the article register. The permission and busy checks come before the guard,
// so a refused click changes neither the flag nor the label.
void TFormSincLisDaAna::SpeedButtonEseguiClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    Occupata occupata(inCorso_);
    LabelElaborazione->setText(QStringLiteral("Elaborazione in corso"));
    // setText only schedules a paint; repaint draws the label at once, before the work below
    // occupies the event loop.
    LabelElaborazione->repaint();
    if (!archiviPronti()) {
        LabelElaborazione->clear();
        return;
    }
    const auto op = OperazioneSincAnagrafica(GruppoOperazione->checkedId());
    TSincListino m = motore(QString(), QStringLiteral("Errore interno: impossibile inserire completare l'aggiornamento"));
    try {
        // UltimoEsito is assigned only if the call returns. When it throws, the previous run's
        // counts remain, and the handler leaves without showing them.
        UltimoEsito = m.DaAnagrafica(op, IncrocioCodice(GruppoCodice->checkedId()), StaticIDFornitore->text(),
                                     CheckBoxZero->isChecked());
    } catch (const plat::DbError& e) {
        // A read that fails stops the run before its writes.
        LabelElaborazione->clear();
        errore(QStringLiteral("Errore interno durante la lettura degli archivi:\n\n") + e.text(), this);
        return;
    }
    LabelElaborazione->setText(QStringLiteral("Elaborazione completata"));
    LabelElaborazione->repaint();
    const EsitoSinc& e = UltimoEsito;
    QString t = QStringLiteral("Sincronizzazione completata! ");
    // Each operation reports only the counts that concern it. With CreaMancanti, 5 unchanged, 3
    // inserted and 0 errors read "Invariati:5 Inseriti:3 Errori:0".
    switch (op) {
    case OperazioneSincAnagrafica::CreaMancanti:
        t += QStringLiteral("Invariati:%1 Inseriti:%2 Errori:%3").arg(e.Invariati).arg(e.Inseriti).arg(e.Errori);
        break;
    case OperazioneSincAnagrafica::CreaEAggiorna:
        t += QStringLiteral("Inseriti:%1 Aggiornati:%2 Errori:%3").arg(e.Inseriti).arg(e.Aggiornati).arg(e.Errori);
        break;
    case OperazioneSincAnagrafica::AggiornaPerIncrocio:
        t += QStringLiteral("Aggiornati:%1 Errori:%2").arg(e.Aggiornati).arg(e.Errori);
        break;
    }
    avviso(t, this);
}

// Runs the update from the movements. Supplier and date are validated before archiviPronti, so a
// wrong entry never commits or restarts a transaction.
void TFormSincLisDaAna::ButtonAggiornamentoClick()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    Occupata occupata(inCorso_);
    LabelElaborazione->setText(QStringLiteral("Elaborazione in corso"));
    LabelElaborazione->repaint();
    const auto op = OperazioneMovMag(GruppoOpMovMag->checkedId());
    // This flag and aggiorna below split the four operations along two axes: one supplier or all,
    // update or insert. InserisciFornitore, for example, gives perFornitore true and aggiorna
    // false.
    const bool perFornitore = op == OperazioneMovMag::AggiornaFornitore || op == OperazioneMovMag::InserisciFornitore;
    if (perFornitore && EditIDFornitore->text().isEmpty()) {
        LabelElaborazione->setText(QStringLiteral("Devi inserire un Fornitore!"));
        errore(QStringLiteral("Devi inserire un Fornitore!"), this);
        LabelElaborazione->clear();
        return;
    }
    // "All suppliers" forgets the chosen one (its name stays shown).
    if (!perFornitore) EditIDFornitore->clear();

    FiltriMovimenti f;
    // Read after the clear above, so an operation for all suppliers passes an empty code even if
    // one had been picked. Moving this line up would restrict the run to the old choice.
    f.Fornitore = EditIDFornitore->text();
    f.CodiceArticolo = EditCodArt->text();
    f.EstensioneArticolo = EditEstCodArt->text();
    const QString data = EditData->text().trimmed();
    // A blank date skips the parsing and leaves f.Limite as FiltriMovimenti initialised it. Text
    // that does not parse stops the run and returns the focus to the field with its content
    // selected, ready to be retyped.
    if (!data.isEmpty() && !plat::strToDate(data, f.Limite)) {
        LabelElaborazione->clear();
        avviso(QStringLiteral("Specificare una data limite valida"), this);
        EditData->setFocus();
        EditData->selectAll();
        return;
    }
    if (!archiviPronti()) {
        LabelElaborazione->clear();
        return;
    }
    const bool aggiorna = op == OperazioneMovMag::AggiornaFornitore || op == OperazioneMovMag::AggiornaTutti;
    TSincListino m = aggiorna ? motore(QStringLiteral("errore.sql"),
                                       QStringLiteral("Errore nell'aggiornamento, verifica il file errore.sql"))
                              : motore(QStringLiteral("errore.sql"),
                                       QStringLiteral("Errore nell'inserimento in listino, verifica il file errore.sql"));
    try {
        // Both calls take the same filters; only the direction differs. Trovati is then reported
        // as products found in the price list for an update, and as products found in the
        // movements for an insertion.
        UltimoEsito = aggiorna ? m.AggiornaDaMovimenti(f) : m.InserisciDaMovimenti(f);
    } catch (const plat::DbError& e) {
        LabelElaborazione->clear();
        errore(QStringLiteral("Errore interno durante la lettura degli archivi:\n\n") + e.text(), this);
        return;
    }
    LabelElaborazione->clear();
    const EsitoSinc& e = UltimoEsito;
    avviso(aggiorna ? QStringLiteral("Prodotti trovati in listino: %1, Aggiornati in listino: %2 , Errori: %3")
                          .arg(e.Trovati)
                          .arg(e.Aggiornati)
                          .arg(e.Errori)
                    : QStringLiteral("Prodotti trovati in movmag: %1, Inseriti in listino: %2 , Errori: %3")
                          .arg(e.Trovati)
                          .arg(e.Inseriti)
                          .arg(e.Errori),
           this);
}

} // namespace warf
